// The span fragment pipeline of the software back-end.
#pragma once
#include "api/glcore.h"
#include "context/state.h"  // __GL_MAX_TEXTURE_UNITS

// Texture coordinates of one unit times w' (linear in window space), and their changes per
// pixel along x and along y; r only for 3D and cube-map textures (0 otherwise).
struct __glTextureCoords {
    GLfloat s, t, qw, r;
};
struct __glTextureGradient {
    GLfloat dsdx, dtdx, dqwdx, dsdy, dtdy, dqwdy, drdx, drdy;
};

// Setup record of one triangle (built by the triangle fill, read by the span procedure).
struct __glShade {
    int16_t mmxDB, mmxDG, mmxDR, mmxDA;
    GLfloat xLeft, xRight;
    int32_t xLeftFixed, xRightFixed;
    GLfloat dxdyLeft, dxdyRight;
    GLfloat yBottom, yTop;
    GLfloat dy;
    int32_t iyBottom, iyTop;
    GLfloat area;
    GLfloat dxAC, dxBC, dyAC, dyBC;
    GLfloat r0, g0, b0, a0;
    GLfloat drdx, dgdx, dbdx, dadx;
    GLfloat drdy, dgdy, dbdy, dady;
    GLfloat drdxdy, dgdxdy, dbdxdy, dadxdy;
    GLfloat z0, dzdy, dzdx, dzdxdy;
    GLfloat f0, dfdy, dfdx, dfdxdy;
    GLfloat dsrdx, dsgdx, dsbdx;  // secondary colour, while the colour sum applies
    GLubyte ccw;
    __glTextureGradient tex[__GL_MAX_TEXTURE_UNITS];  // last: only the used units are set
};

// The start of one span.
struct __glFragment {
    GLfloat color_R, color_G, color_B, color_A;
    GLint x, y;
    GLfloat z;
    __glTextureCoords tex[__GL_MAX_TEXTURE_UNITS];
    GLfloat f;
    GLfloat sec_R, sec_G, sec_B;
};

typedef void (*__glScanlineDepthProc)(GLubyte *mask, GLfloat *depth, GLfloat z0, GLfloat dz,
                                      GLint count);
// Depth test of the n <= 64 pixels first .. first + n - 1 of a span whose row starts at depth
// and whose pixel 0 has depth z0, rising by dz a pixel; bit i of live and of the result stands
// for pixel first + i. Returns the pixels that pass; the storing routines write their depth.
typedef uint64_t (*__glDepthBitsProc)(GLfloat *depth, GLfloat z0, GLfloat dz, GLint first, GLint n,
                                      uint64_t live);
// Blends n source pixels in place with their destinations (B, G, R, A bytes).
typedef void (*__glBlendSpanProc)(const __glContextRec *ctx, GLuint *source, const GLuint *dest,
                                  GLint n);
struct rasTriangleWalk;
// Rows [lo, hi) of a set-up triangle (raster/triangle_walk.h) through the fused span.
typedef void (*__glTriangleRowsProc)(__glContextRec *ctx, const rasTriangleWalk *walk, GLint lo,
                                     GLint hi);
// Draws the filled triangle of batch slots a, b, c (the back face when back is set).
typedef void (*__glTriangleFillProc)(__glContextRec *ctx, GLint a, GLint b, GLint c,
                                     GLboolean back);
typedef void (*__glSpanProc)(__glContextRec *ctx, __glFragment *frag, const __glShade *shade,
                             GLint count);
// Textures n pixels of the row from x0 with one unit.
typedef void (*__glTextureSpanProc)(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                    const __glShade *shade, GLint x0, GLint n);
// The integer span routine for a unit's active texture, or null where only the general path
// applies (the routine itself falls back per span when a level cannot be read directly).
__glTextureSpanProc rasFastTextureSpan(const __glContextRec *ctx, GLint unit);

// Stages of the span pipeline, decided by validation (kept in softScanProcs.processorNeeds).
// A new stage gets its own bit: the fused span takes only the stages it lists.
enum : GLint {
    ST_STIPPLE = 0x01,
    ST_FOG = 0x02,
    ST_ALPHA = 0x04,
    ST_STENCIL = 0x08,
    ST_DEPTH = 0x10,
    ST_BLEND = 0x20,
    ST_LOGIC = 0x40,
    ST_MASK = 0x80,
    ST_COLOR = 0x100,
    ST_TEXTURE = 0x200,
    ST_PRIMARY = 0x400,  // keep the colours from before texturing
    ST_SUM = 0x800
};

// The general blend as lane masks over two pixels' 16-bit lanes (B, G, R, A twice), decided
// with the span routines: per factor (source, destination) a base and the numerator it adds or
// takes away, then the equation of each lane.
#define __GL_BLEND_PLAN_ROWS 19
struct __glBlendPlan {
    alignas(16) GLushort lanes[__GL_BLEND_PLAN_ROWS][8];
};

struct __glSoftScanProcs {
    __glScanlineDepthProc scanlineDepth;
    GLbitfield loadBits;
    GLbitfield storeBits;
    GLubyte valid;
    GLubyte maskEnabled;
    GLubyte colorWriteEnabled;
    GLubyte fastScanline;
    void *processorFuncData;
    __glSpanProc processorFunc;
    GLint processorNeeds;
    __glBlendSpanProc blendSpan;  // chosen for the blend factors and equation
    __glBlendPlan blendPlan;      // what rasBlendSpanPlanned does
    // The units that texture, applied in this order, with their span routines; coordinates of
    // units 0 .. carriedUnits - 1 are interpolated, their r as well when carriesR is set (a 3D
    // or cube-map texture is sampled).
    GLint textureUnits;
    GLubyte textureUnit[__GL_MAX_TEXTURE_UNITS];
    __glTextureSpanProc textureSpan[__GL_MAX_TEXTURE_UNITS];
    GLint carriedUnits;
    GLubyte carriesR;
    __glDepthBitsProc depthBits;  // the depth test to a coverage mask, for the fused span
    // Where the fused span has colour and depth alone to do (no texture unit, no blending),
    // the routine the triangle fill hands its rows to; null otherwise.
    __glTriangleRowsProc directRows;
    __glTriangleFillProc directFill;  // the fill of the same state, with those rows inline
    GLubyte keepPrimary;              // a combining unit reads the colours from before texturing
    GLubyte colorSum;                 // the secondary colour is added after texturing
};

// Whether fragments get the secondary colour added: the separate specular term while lighting,
// the secondary colour under GL_COLOR_SUM_EXT otherwise.
static inline bool __glColorSumActive(const rasState *s) {
    return s->light_LightingEnabled ? s->light_ColorControl == GL_SEPARATE_SPECULAR_COLOR
                                    : s->fog_ColorSumEnabled != 0;
}
// Adds a secondary colour to a colour on the 0..255 scale, saturating.
static inline void __glAddSecondary(GLfloat *c, GLfloat r, GLfloat g, GLfloat b) {
    c[0] += r, c[1] += g, c[2] += b;
    for (int k = 0; k < 3; k++) c[k] = c[k] < 255.0f ? c[k] : 255.0f;
}

void validateSoftScanProcs(__glContextRec *ctx);
// The row's colours from before texturing as a unit reads them: the row itself for the first
// unit that textures, which nothing has changed before it; the kept copy for the later ones.
const GLuint *rasPrimaryRow(const __glContextRec *ctx, GLint unit);
// Picks scanlineDepth and depthBits for the depth function and write mode.
void rasPickDepthProcs(__glContextRec *ctx);
// True when fragments go straight to the colour buffer: no test, texture, fog, blend, logic op or
// write mask applies (polygon stipple aside, which only polygons take).
bool rasColorOnlySpans(__glContextRec *ctx);
void rasProcessScanline(__glContextRec *ctx, __glFragment *frag, const __glShade *shade,
                        GLint count);
// The fused span procedure validation picks instead of rasProcessScanline where it applies
// (softScanProcs.fastScanline): same results, no row staging.
void rasFastScanline(__glContextRec *ctx, __glFragment *frag, const __glShade *shade, GLint count);
// Picks directRows and directFill for the state, or null (validation).
void rasPickDirectRows(__glContextRec *ctx);
// The colours of n pixels from adv pixels into a span whose first pixel has the colour rgba
// (R, G, B, A floats), as B, G, R, A bytes.
void rasSpanColors(GLuint *out, const GLfloat *rgba, const __glShade *shade, GLfloat adv, GLint n);
void rasStorePixel(__glContextRec *ctx, GLint x, GLint y, const GLfloat *colour, GLfloat z);
void rasScanlineDepth(__glContextRec *ctx, GLint x, GLint count, GLfloat z, GLfloat dzdx);
void rasScanlineStencilAndDepth(__glContextRec *ctx, GLint x, GLint count, GLfloat z, GLfloat dzdx);
void rasScanlineFog(__glContextRec *ctx, const __glFragment *frag, const __glShade *shade, GLint x0,
                    GLint count);
void rasScanlineBlend(__glContextRec *ctx, GLint x, GLint count);
// Any factors, the blend colour and every equation (rasBlend.cpp); the span pipeline takes it
// where no routine of a factor pair applies.
void rasBlendSpanGeneral(const __glContextRec *ctx, GLuint *source, const GLuint *dest, GLint n);
// Every factor pair and equation as rasBlendSpanGeneral blends, from the plan of the span
// routines (vector registers; null without them).
extern const __glBlendSpanProc rasBlendSpanPlanned;
// Both equations GL_MIN or GL_MAX (vector registers; null without them).
extern const __glBlendSpanProc rasBlendSpanMinMax;
void rasMakeBlendPlan(const rasState *s, __glBlendPlan *plan);
void rasScanlineLogicOp(__glContextRec *ctx, GLint x, GLint count);

void scanlineDepthNeverNoWrite(GLubyte *mask, GLfloat *depth, GLfloat z0, GLfloat dz, GLint n);
void scanlineDepthRound(GLubyte *mask, GLfloat *depth, GLfloat z0, GLfloat dz, GLint n);

// Fog (fog.cpp)
GLfloat calcFog(__glContextRec *ctx, GLfloat eyeZ);
// The batch array fog is computed from: the fog coordinates or the eye z.
const GLfloat *__glFogDistances(const __glContextRec *ctx);
void __glFogFragmentSlow(__glContextRec *ctx, GLfloat *colour, GLfloat eyeZ);
void __glim_Fogf(__glContextRec *ctx, GLenum pname, GLfloat param);
void __glim_Fogi(__glContextRec *ctx, GLenum pname, GLint param);
void __glim_Fogfv(__glContextRec *ctx, GLenum pname, const GLfloat *params);
void __glim_Fogiv(__glContextRec *ctx, GLenum pname, const GLint *params);
GLint __glFogfv_size(GLenum pname);
GLint __glFogiv_size(GLenum pname);
