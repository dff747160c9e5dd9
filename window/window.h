// Pieces of the window class that live in other units.
#pragma once
#include <GL/gl.h>

// Device list of the software renderer (built once per process by the first window).
void InitDeviceList();

// The device list's entries: the software device first (empty path), then the display's.
int32_t DeviceListCount();
const char *DeviceListPath(int32_t index);
