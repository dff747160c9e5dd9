// Frame buffers: colour (front/back), depth, stencil and accumulation.
#pragma once
#include "glcore.h"

struct __glBufferMachine {
    GLfloat ColorScale_R, ColorScale_G, ColorScale_B, ColorScale_A;
    GLint bitsRed, bitsGreen, bitsBlue, bitsAlpha, bitsDepth, bitsStencil;
    GLint bitsAccumRed, bitsAccumGreen, bitsAccumBlue, bitsAccumAlpha;
    GLboolean ColorBackEnabled, DepthEnabled, StencilEnabled, AccumEnabled;
    GLint Width, Height;
};
