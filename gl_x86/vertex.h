// The vertex batch: one array of 36 slots per attribute.
#pragma once
#include "glcore.h"

#define __GL_BATCH_SLOTS 36
#define __GL_BATCH_RASTERPOS 32

// Completion flags kept in Has at the first slot of a group of four.
#define __GL_HAS_FRONT 0x1u
#define __GL_HAS_BACK 0x2u
#define __GL_HAS_EYE 0x4u

typedef GLfloat __glBatchFloat[__GL_BATCH_SLOTS];
typedef GLuint __glBatchWord[__GL_BATCH_SLOTS];

struct __glVerticesMachine {
    GLfloat WindowX[__GL_BATCH_SLOTS], WindowY[__GL_BATCH_SLOTS], WindowZ[__GL_BATCH_SLOTS],
        WindowW[__GL_BATCH_SLOTS];
    // ---- arrays read and written by lighting and texture generation (vertex owner keeps them)
    __glBatchFloat ObjX, ObjY, ObjZ, ObjW;
    __glBatchFloat TextureX, TextureY, TextureZ, TextureW;
    __glBatchFloat FrontColorR, FrontColorG, FrontColorB, FrontColorA;
    __glBatchFloat NormalX, NormalY, NormalZ;
    __glBatchFloat EyeX, EyeY, EyeZ, EyeW;
    __glBatchFloat BackColorR, BackColorG, BackColorB, BackColorA;
    __glBatchWord Has;
    __glBatchFloat FrontAmbientR, FrontAmbientG, FrontAmbientB, FrontAmbientA;
    __glBatchFloat FrontDiffuseR, FrontDiffuseG, FrontDiffuseB, FrontDiffuseA;
    __glBatchFloat FrontSpecularR, FrontSpecularG, FrontSpecularB, FrontSpecularA;
    __glBatchFloat FrontSceneR, FrontSceneG, FrontSceneB, FrontSceneA;
    __glBatchFloat FrontSpecExp;
    __glBatchFloat BackAmbientR, BackAmbientG, BackAmbientB, BackAmbientA;
    __glBatchFloat BackDiffuseR, BackDiffuseG, BackDiffuseB, BackDiffuseA;
    __glBatchFloat BackSpecularR, BackSpecularG, BackSpecularB, BackSpecularA;
    __glBatchFloat BackSceneR, BackSceneG, BackSceneB, BackSceneA;
    __glBatchFloat BackSpecExp;
    // ---- end of the lighting block
};

// Chooses the colour handlers of the context's table for the colour-material state.
void __glPickColorMaterialProcs(__glContextRec *ctx);
// Chooses the intake handlers affected by the vertex-intake hints.
void __glSetVapiOptProcs(__glContextRec *ctx);
