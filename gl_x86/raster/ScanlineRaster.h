// The back-end procedure table (__glDriverProcs): 138 slots in a fixed order, filled by an
// accelerator add-on and, for the rasterization slots still empty, by the software back end.
#pragma once
#include "api/glcore.h"

struct __glTexture;
struct __glTextureLevel;

typedef void (*__glTriangleProc)(__glContextRec *ctx, GLint v);
typedef void (*__glTriangleUnorderedProc)(__glContextRec *ctx, GLint a, GLint b, GLint c);
typedef void (*__glLineProc)(__glContextRec *ctx, GLint v);
typedef void (*__glLineUnorderedProc)(__glContextRec *ctx, GLint a, GLint b);
typedef void (*__glPointProc)(__glContextRec *ctx, GLint v);
typedef GLint (*__glTextureTypeProc)(__glContextRec *ctx, __glTextureLevel *level);
typedef void (*__glBufferRowProc)(__glContextRec *ctx, GLbitfield bits, GLint x1, GLint x2);

// Eight variants of one (kind, face) triangle group.
#define __GL_TRIANGLE_GROUP(name)                                                        \
    __glTriangleProc name, name##Odd3, name##Odd1, name##Even3, name##Even1, name##Fan3, \
        name##Fan1;                                                                      \
    __glTriangleUnorderedProc name##Unordered

struct __glDriverProcs {
    // triangles: kind (Fill, Line, Point) x face (Front, Back) x variant
    __GL_TRIANGLE_GROUP(triangleFillFront);
    __GL_TRIANGLE_GROUP(triangleFillBack);
    __GL_TRIANGLE_GROUP(triangleLineFront);
    __GL_TRIANGLE_GROUP(triangleLineBack);
    __GL_TRIANGLE_GROUP(trianglePointFront);
    __GL_TRIANGLE_GROUP(trianglePointBack);
    // lines and points
    __glLineProc line, lineLoop;
    __glLineUnorderedProc lineUnordered;
    __glPointProc point, pointUnordered;
    // state notifications
    __glCtxProc depthTestEnable, depthClear, depthFunc, depthMask, setDepthState;
    __glCtxProc fogEnable, fogColor, setFogState;
    __glCtxProc alphaTestEnable, alphaFunc, blendEnable, blendFunc, colorClear, colorMask,
        colorDrawBuffer, setColorState;
    __glCtxProc polyStippleEnable, polyStippleMask, setPolyStippleState;
    __glCtxProc scissorTestEnable, scissorRect, setScissorState;
    __glCtxProc stencilTestEnable, stencilMask, stencilFunc, stencilOp, stencilClear,
        setStencilState;
    __glCtxProc textureEnable, textureSWrapMode, textureTWrapMode, textureMinFilter,
        textureMagFilter, textureBorderColor, textureEnvMode, textureEnvColor, setTextureState;
    // texture objects and images
    __glCtxProc textureSelect;
    void (*textureDelete)(__glContextRec *ctx, __glTexture *texture);
    __glTextureTypeProc textureProxyGetType1D, textureProxyGetType2D, textureProxyGetType3D,
        textureGetType1D, textureGetType2D, textureGetType3D;
    void (*textureImage1D)(__glContextRec *ctx, GLint level, const GLvoid *pixels);
    void (*textureImage2D)(__glContextRec *ctx, GLint level, const GLvoid *pixels);
    __glCtxProc textureImage3D;  // reserved
    void (*textureSubImage1D)(__glContextRec *ctx, GLint level, GLint xoffset, GLsizei width,
                              const GLvoid *pixels);
    void (*textureSubImage2D)(__glContextRec *ctx, GLint level, GLint xoffset, GLint yoffset,
                              GLsizei width, GLsizei height, const GLvoid *pixels);
    __glCtxProc textureSubImage3D, textureExtractPixel1D, textureExtractPixel2D,
        textureExtractPixel3D, textureIsResident;  // reserved
    // lifecycle and buffers
    __glCtxProc shutdown, viewportCreate, viewportDestroy;
    void (*bufferClear)(__glContextRec *ctx, GLbitfield mask);
    void (*bufferSwap)(__glContextRec *ctx, GLint flag);
    __glCtxProc bufferLock, bufferUnlock;
    __glBufferRowProc bufferLoadScanline, bufferStoreScanline;
    __glCtxProc flush, finish;
    // polygon, line and point state (polySmoothEnabled and polyOffset are reserved)
    __glCtxProc polySmoothEnabled, polyOffset, polyOffsetFillEnable, polyOffsetLineEnable,
        polyOffsetPointEnable, SetPolyState, SetLineWidth, SetPointSize;
    // miscellaneous
    __glCtxProc resetRasterProcs, setShadeMode;
    GLfloat (*roundZValue)(__glContextRec *ctx, GLfloat z);
    __glCtxProc abort, lockClipList, unlockClipList, processThreadEvent;
    // callbacks offered by the core
    void (*callback_StoreFrontScanline)(__glContextRec *ctx, GLint x1, GLint x2);
    __glCtxProc callback_ProcChange;
    GLfloat (*callback_GetOffsetBias)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    __glCtxProc callback_Perform;  // reserved
};
#undef __GL_TRIANGLE_GROUP

#define __GL_DRIVER_PROC_SLOTS 138
#define __GL_RASTER_PROC_SLOTS 53
static_assert(sizeof(__glDriverProcs) == __GL_DRIVER_PROC_SLOTS * sizeof(void (*)(void)),
              "back-end table has 138 slots");

// Tells the back end about a state change: the specific slot if supplied, else the group's.
static inline void rasNotify(__glContextRec *ctx, __glCtxProc specific, __glCtxProc group) {
    if (specific)
        specific(ctx);
    else if (group)
        group(ctx);
}

// Fills the empty rasterization slots with the software fallbacks.
void rasPickTriangleProcs(__glContextRec *ctx);
// Empties the 53 rasterization slots.
void rasClearTriangleProcs(__glContextRec *ctx);
// Depth offset of a triangle (polygon offset).
GLfloat rasGetPolyOffset(__glContextRec *ctx, GLint a, GLint b, GLint c);

// Software fallbacks: forward ordered slots to the Unordered slot of their kind and face.
void rasTriangleFallbackFillFront(__glContextRec *ctx, GLint v);
void rasTriangleFallbackFillFrontFan(__glContextRec *ctx, GLint v);
void rasTriangleFallbackFillBack(__glContextRec *ctx, GLint v);
void rasTriangleFallbackFillBackFan(__glContextRec *ctx, GLint v);
void rasTriangleFallbackLineFrontOdd(__glContextRec *ctx, GLint v);
void rasTriangleFallbackLineFrontEven(__glContextRec *ctx, GLint v);
void rasTriangleFallbackLineFrontFan(__glContextRec *ctx, GLint v);
void rasTriangleFallbackLineBackOdd(__glContextRec *ctx, GLint v);
void rasTriangleFallbackLineBackEven(__glContextRec *ctx, GLint v);
void rasTriangleFallbackLineBackFan(__glContextRec *ctx, GLint v);
void rasTriangleFallbackPointFront(__glContextRec *ctx, GLint v);
void rasTriangleFallbackPointFrontFan(__glContextRec *ctx, GLint v);
void rasTriangleFallbackPointBack(__glContextRec *ctx, GLint v);
void rasTriangleFallbackPointBackFan(__glContextRec *ctx, GLint v);
void rasLineFallback(__glContextRec *ctx, GLint v);
void rasLineFallbackLoop(__glContextRec *ctx, GLint v);
void rasPointFallback(__glContextRec *ctx, GLint v);
