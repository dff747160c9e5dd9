#pragma once
#include "glcore.h"

// Computes the final texture coordinates of one batch slot.
typedef void (*__glTexGenProc)(__glContextRec *ctx, GLint slot);

struct __glTextureMachine {
    GLint ActiveUnits;
    __glTexGenProc GenProc[4];  // entry 0 is the current procedure
};

// Re-chooses each unit's active texture object.
void __glPickActiveTexture(__glContextRec *ctx);

// Texture-coordinate procedures (texture generation and the texture matrix).
void __glCalcTexture(__glContextRec *ctx, GLint slot);
void __glCalcEyeLinear(__glContextRec *ctx, GLint slot);
void __glCalcObjectLinear(__glContextRec *ctx, GLint slot);
void __glCalcSphereMap(__glContextRec *ctx, GLint slot);
void __glCalcMixedTexture(__glContextRec *ctx, GLint slot);
