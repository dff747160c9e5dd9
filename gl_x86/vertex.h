// The vertex batch: one array of 36 slots per attribute.
#pragma once
#include "glcore.h"

#define __GL_BATCH_SLOTS 36
#define __GL_BATCH_RASTERPOS 32

struct __glVerticesMachine {
    GLfloat WindowX[__GL_BATCH_SLOTS], WindowY[__GL_BATCH_SLOTS], WindowZ[__GL_BATCH_SLOTS],
        WindowW[__GL_BATCH_SLOTS];
};

// Chooses the colour handlers of the context's table for the colour-material state.
void __glPickColorMaterialProcs(__glContextRec *ctx);
// Chooses the intake handlers affected by the vertex-intake hints.
void __glSetVapiOptProcs(__glContextRec *ctx);
