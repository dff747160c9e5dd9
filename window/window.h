// Pieces of the window class that live in other units.
#pragma once
#include <GL/gl.h>

// Device list of the software renderer (built once per process by the first window).
void InitDeviceList();


