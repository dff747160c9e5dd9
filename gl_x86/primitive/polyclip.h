// Clipping of polygons and lines against the frustum and the user clip planes.
#pragma once
#include "api/glcore.h"
#include "context/state.h"                        // __GL_MAX_TEXTURE_UNITS
#include "primitive/prim_processor_generation.h"  // __glClipParamProc

void __glDoPolygonClip(__glContextRec *ctx, const GLint *list, GLint n, GLuint clipOr);
GLint clipToPlane(__glContextRec *ctx, const GLint *in, GLint n, GLint *out, GLint plane);
GLint clipToPlaneEye(__glContextRec *ctx, const GLint *in, GLint n, GLint *out, GLint plane);
void validatePostClipWindow(__glContextRec *ctx, GLint *list, GLint n);
void __glClipLine(__glContextRec *ctx, GLint a, GLint b);

// The interpolation routines by variant (what besides the clip coordinates they carry: nothing,
// front colour, both colours, fog, front colour and fog, both colours and fog) and by the
// number of texture units whose coordinates they carry (0 .. 4).
enum {
    __GL_CLIP_PLAIN,
    __GL_CLIP_C,
    __GL_CLIP_BC,
    __GL_CLIP_F,
    __GL_CLIP_CF,
    __GL_CLIP_BCF,
    __GL_CLIP_VARIANTS
};
extern const __glClipParamProc __glClipParamProcs[__GL_CLIP_VARIANTS][__GL_MAX_TEXTURE_UNITS + 1];
// The same variants that also carry the secondary colours (of the faces they carry colours of).
extern const __glClipParamProc __glClipParamSumProcs[__GL_CLIP_VARIANTS]
                                                    [__GL_MAX_TEXTURE_UNITS + 1];
