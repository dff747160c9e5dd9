// The vertex batch and immediate-mode vertex intake.
// The batch is a structure of arrays: 87 arrays of one 32-bit value per slot.
// Slots 0..15 hold application vertices, 16..31 clipper temporaries, 32 the raster position.
#pragma once
#include "api/glcore.h"
#ifdef __SSE2__
#include <xmmintrin.h>
#endif

#define __GL_BATCH_SLOTS      36
#define __GL_BATCH_RASTERPOS  32
#define __GL_BATCH_FIRST_TEMP 16
#define __GL_BATCH_LAST_TEMP  31

// Clip code bits.
#define __GL_CLIP_LEFT   0x001u
#define __GL_CLIP_BOTTOM 0x002u
#define __GL_CLIP_NEAR   0x004u
#define __GL_CLIP_RIGHT  0x008u
#define __GL_CLIP_TOP    0x010u
#define __GL_CLIP_FAR    0x020u
#define __GL_CLIP_USER0  0x040u

// Completion flags kept in Has at the first slot of a group of four.
#define __GL_HAS_FRONT 0x1u
#define __GL_HAS_BACK  0x2u
#define __GL_HAS_EYE   0x4u

typedef GLfloat __glBatchFloat[__GL_BATCH_SLOTS];
typedef GLuint __glBatchWord[__GL_BATCH_SLOTS];

struct __glVerticesMachine {
    __glBatchFloat ObjX, ObjY, ObjZ, ObjW;
    __glBatchFloat ClipX, ClipY, ClipZ, ClipW;
    __glBatchFloat TextureX, TextureY, TextureZ, TextureW;
    __glBatchFloat FrontColorR, FrontColorG, FrontColorB, FrontColorA;
    __glBatchFloat NormalX, NormalY, NormalZ;
    __glBatchFloat WindowX, WindowY, WindowZ, WindowW;
    __glBatchFloat EyeX, EyeY, EyeZ, EyeW;
    __glBatchFloat BackColorR, BackColorG, BackColorB, BackColorA;
    __glBatchFloat Texture2X, Texture2Y, Texture2Z, Texture2W;
    __glBatchFloat Texture3X, Texture3Y, Texture3Z, Texture3W;
    __glBatchFloat Texture4X, Texture4Y, Texture4Z, Texture4W;
    __glBatchWord ClipCode;
    __glBatchWord Edge;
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
    // The secondary colours the colour sum adds (0..255) and the fog coordinate.
    __glBatchFloat FrontSecondaryR, FrontSecondaryG, FrontSecondaryB;
    __glBatchFloat BackSecondaryR, BackSecondaryG, BackSecondaryB;
    __glBatchFloat FogCoord;
};
static_assert(sizeof(__glVerticesMachine) == 87 * __GL_BATCH_SLOTS * 4, "87 arrays of 36 slots");

// The s, t, r and q arrays of each texture unit in the batch.
struct __glTextureArrays {
    __glBatchFloat __glVerticesMachine::*s, __glVerticesMachine::*t, __glVerticesMachine::*r,
        __glVerticesMachine::*q;
};
typedef __glVerticesMachine __glVM;
inline constexpr __glTextureArrays __glTextureArraysOf[4] = {
    {&__glVM::TextureX, &__glVM::TextureY, &__glVM::TextureZ, &__glVM::TextureW},
    {&__glVM::Texture2X, &__glVM::Texture2Y, &__glVM::Texture2Z, &__glVM::Texture2W},
    {&__glVM::Texture3X, &__glVM::Texture3Y, &__glVM::Texture3Z, &__glVM::Texture3W},
    {&__glVM::Texture4X, &__glVM::Texture4Y, &__glVM::Texture4Z, &__glVM::Texture4W}};

// Initial CallSize per primitive mode 0..9.
extern const GLint __glCallSize[10];

// Variants the pickers install into the slots (the plain handlers are in handlers.h).
void __Color3fv_Unclamped(__glContextRec *ctx, const GLfloat *v);
void __Color4fv_Unclamped(__glContextRec *ctx, const GLfloat *v);
void __Color3dv_Unclamped(__glContextRec *ctx, const GLdouble *v);
void __Color4dv_Unclamped(__glContextRec *ctx, const GLdouble *v);
void __glim_TexCoord2_4Temp(__glContextRec *ctx, GLfloat s, GLfloat t);
void __glim_TexCoord2_3Temp(__glContextRec *ctx, GLfloat s, GLfloat t);
void __glim_TexCoord2_2Temp(__glContextRec *ctx, GLfloat s, GLfloat t);
void __glim_SafeVertex4(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w);

void __glRasterPos(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
// Slot i takes the current secondary colour, clamped.
void __glStoreSecondary(__glContextRec *ctx, GLint i);
// The raster position's secondary colour and fog coordinate: the current ones.
void __glRasterPosSecondary(__glContextRec *ctx);
void __glVertexCalcAll(__glContextRec *ctx, GLint slot, GLuint flags);
void __glVertexCalcNormal(__glContextRec *ctx, GLint slot);
void __glInitVertexState(__glContextRec *ctx);

// Writes the colour slots of the context's table for the lighting/colour-material state.
void __glPickColorMaterialProcs(__glContextRec *ctx);
// Writes the TexCoord2fv slot for the vertex-intake hints.
void __glSetVapiOptProcs(__glContextRec *ctx);

// Frustum bits of the clip code; strict comparisons, a NaN counts as greater.
static inline GLuint __glFrustumClipCode(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
#ifdef __SSE2__
    const __m128 v = _mm_setr_ps(x, y, z, 0.0f), vw = _mm_set1_ps(w);
    const GLuint below =
        (GLuint)_mm_movemask_ps(_mm_cmplt_ps(v, _mm_xor_ps(vw, _mm_set1_ps(-0.0f))));
    const GLuint above = (GLuint)_mm_movemask_ps(_mm_cmpnle_ps(v, vw));
    return (below & 7u) | (above & 7u) << 3;
#else
    GLfloat nw = -w;
    return (GLuint)(x < nw) | ((GLuint)(y < nw) << 1) | ((GLuint)(z < nw) << 2) |
           ((GLuint) !(x <= w) << 3) | ((GLuint) !(y <= w) << 4) | ((GLuint) !(z <= w) << 5);
#endif
}
