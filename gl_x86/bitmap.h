// Bitmaps.
#pragma once
#include "glcore.h"

// The render-bitmap method (methods.renderBitmap).
void __glRenderBitmap(__glContextRec *ctx);
