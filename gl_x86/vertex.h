// The vertex batch: one array of 36 slots per attribute.
#pragma once
#include "glcore.h"

#define __GL_BATCH_SLOTS 36
#define __GL_BATCH_RASTERPOS 32

struct __glVerticesMachine {
    GLfloat WindowX[__GL_BATCH_SLOTS], WindowY[__GL_BATCH_SLOTS], WindowZ[__GL_BATCH_SLOTS],
        WindowW[__GL_BATCH_SLOTS];
};
