// Software point rasterization.
#pragma once
#include "api/glcore.h"

// Draws the point at batch vertex v (the pointUnordered slot).
void rasRenderPoint(__glContextRec *ctx, GLint v);
void __glRenderAliasedPoint1(__glContextRec *ctx, GLint v);
void __glRenderAliasedPointN(__glContextRec *ctx, GLint v);
void __glRenderSmoothPoint(__glContextRec *ctx, GLint v);
