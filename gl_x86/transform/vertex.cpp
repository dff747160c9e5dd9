// Immediate-mode vertex intake: current colour, normal and edge flag, glBegin/glEnd and the
// raster position.
#include "context/context.h"
#include "primitive/polyclip.h"
#include <math.h>
#include <stddef.h>

// Keeps the current attributes that vertices pick up, the begin/end state of the primitive
// machine, and the raster position. Colour calls end in storeColor, which stores the colour as
// given beside a working copy that may be clamped; __glPickColorMaterialProcs decides which colour
// handlers the context's table holds for the lighting and colour-material state. __glim_Begin
// loads the processors cached for a mode, and __glim_End runs the end procedure and puts the
// machine back to idle, the state __glInitVertexState also sets up. The glRasterPos forms all go
// through __glRasterPos, which fills one reserved batch slot from the current state and transforms
// it.
const GLint __glCallSize[10] = {4, 4, 4, 4, 12, 4, 4, 4, 4, 4};

// ---- colours -------------------------------------------------------------------------------

static inline GLfloat clamp255(GLfloat v) { return v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v); }

// Stores a colour already on the 0..255 scale; `clamp` selects the clamped current colour.
static inline void storeColor(__glContextRec *ctx, GLfloat r, GLfloat g, GLfloat b, GLfloat a,
                              bool clamp) {
    rasState *s = &ctx->state;
#ifdef __SSE2__
    // Each _mm_storeu_ps below writes 16 bytes starting at an R member, so A has to sit exactly 12
    // bytes after R or the store would run into other state.
    static_assert(
        offsetof(rasState, current_UserColor_A) == offsetof(rasState, current_UserColor_R) + 12 &&
            offsetof(rasState, current_Color_A) == offsetof(rasState, current_Color_R) + 12,
        "the R, G, B, A of a colour are consecutive floats");
    const __m128 c = _mm_setr_ps(r, g, b, a);
    // The colour as given is kept whatever `clamp` says, because __glPickColorMaterialProcs
    // derives the working colour from it again when lighting is switched.
    _mm_storeu_ps(&s->current_UserColor_R, c);
    // max(0, c) keeps a NaN as clamp255 does; so does min(255, .).
    const __m128 clamped = _mm_min_ps(_mm_set1_ps(255.0f), _mm_max_ps(_mm_setzero_ps(), c));
    _mm_storeu_ps(&s->current_Color_R, clamp ? clamped : c);
#else
    s->current_UserColor_R = r;
    s->current_UserColor_G = g;
    s->current_UserColor_B = b;
    s->current_UserColor_A = a;
    // With clamping, 300 is stored as 255 and -20 as 0; without it both go in unchanged.
    s->current_Color_R = clamp ? clamp255(r) : r;
    s->current_Color_G = clamp ? clamp255(g) : g;
    s->current_Color_B = clamp ? clamp255(b) : b;
    s->current_Color_A = clamp ? clamp255(a) : a;
#endif
}

// Signed components map to [-1, 1] by (2c + 1) / (2^b - 1); unsigned ones to [0, 1] by their
// top byte. Both land on the 0..255 scale.
static inline GLfloat fromByte(GLbyte v) { return (GLfloat)(2 * v + 1); }
// -32768 gives -65535 * 255 / 65535 = -255 and 32767 gives 255; zero lands slightly above 0, at
// about 0.004.
static inline GLfloat fromShort(GLshort v) { return (GLfloat)((2.0 * v + 1.0) * 255.0 / 65535.0); }
// The low byte is dropped, so 0x80FF gives 128 and 65535 gives 255.
static inline GLfloat fromUShort(GLushort v) { return (GLfloat)(v >> 8); }
// The arithmetic is in double because 2v + 1 reaches 4294967295, which overflows a GLint and has
// more bits than a float's 24-bit significand can hold.
static inline GLfloat fromInt(GLint v) { return (GLfloat)((2.0 * v + 1.0) * 255.0 / 4294967295.0); }
// Only the top 8 bits count, so 0xFFFFFFFF gives exactly 255 and no clamping is needed.
static inline GLfloat fromUInt(GLuint v) { return (GLfloat)(v >> 24); }

// A three-component colour gets alpha 255, which is 1.0 on this scale; a component of 0.5 is
// stored as 127.5.
void __glim_Color3fv(__glContextRec *ctx, const GLfloat *v) {
    storeColor(ctx, v[0] * 255.0f, v[1] * 255.0f, v[2] * 255.0f, 255.0f, true);
}
void __glim_Color4fv(__glContextRec *ctx, const GLfloat *v) {
    storeColor(ctx, v[0] * 255.0f, v[1] * 255.0f, v[2] * 255.0f, v[3] * 255.0f, true);
}
// Components are narrowed to float before scaling, so a double gives the same result as the float
// form called with the narrowed value.
void __glim_Color3dv(__glContextRec *ctx, const GLdouble *v) {
    storeColor(ctx, (GLfloat)v[0] * 255.0f, (GLfloat)v[1] * 255.0f, (GLfloat)v[2] * 255.0f, 255.0f,
               true);
}
void __glim_Color4dv(__glContextRec *ctx, const GLdouble *v) {
    storeColor(ctx, (GLfloat)v[0] * 255.0f, (GLfloat)v[1] * 255.0f, (GLfloat)v[2] * 255.0f,
               (GLfloat)v[3] * 255.0f, true);
}
// Out-of-range input survives here: 1.5 becomes 382.5 in the working colour as well as in the user
// colour.
void __Color3fv_Unclamped(__glContextRec *ctx, const GLfloat *v) {
    storeColor(ctx, v[0] * 255.0f, v[1] * 255.0f, v[2] * 255.0f, 255.0f, false);
}
void __Color4fv_Unclamped(__glContextRec *ctx, const GLfloat *v) {
    storeColor(ctx, v[0] * 255.0f, v[1] * 255.0f, v[2] * 255.0f, v[3] * 255.0f, false);
}
void __Color3dv_Unclamped(__glContextRec *ctx, const GLdouble *v) {
    storeColor(ctx, (GLfloat)v[0] * 255.0f, (GLfloat)v[1] * 255.0f, (GLfloat)v[2] * 255.0f, 255.0f,
               false);
}
void __Color4dv_Unclamped(__glContextRec *ctx, const GLdouble *v) {
    storeColor(ctx, (GLfloat)v[0] * 255.0f, (GLfloat)v[1] * 255.0f, (GLfloat)v[2] * 255.0f,
               (GLfloat)v[3] * 255.0f, false);
}

// The two integer colour forms of one component type; unsigned forms stay within 0..255,
// signed ones reach -255 and are clamped where the float forms are.
#define __GL_INT_COLOR(linkage, c3, c4, type, conv, clamp)                      \
    linkage void c3(__glContextRec *ctx, const type *v) {                       \
        storeColor(ctx, conv(v[0]), conv(v[1]), conv(v[2]), 255.0f, clamp);     \
    }                                                                           \
    linkage void c4(__glContextRec *ctx, const type *v) {                       \
        storeColor(ctx, conv(v[0]), conv(v[1]), conv(v[2]), conv(v[3]), clamp); \
    }
// For GLubyte, `conv` is a cast rather than a function and expands to (GLfloat)(v[0]), as bytes
// are already on the 0..255 scale. An empty `linkage` gives the handlers external linkage; the
// signed unclamped forms further down pass `static`.
__GL_INT_COLOR(, __glim_Color3ubv, __glim_Color4ubv, GLubyte, (GLfloat), false)
__GL_INT_COLOR(, __glim_Color3usv, __glim_Color4usv, GLushort, fromUShort, false)
__GL_INT_COLOR(, __glim_Color3uiv, __glim_Color4uiv, GLuint, fromUInt, false)
__GL_INT_COLOR(, __glim_Color3bv, __glim_Color4bv, GLbyte, fromByte, true)
__GL_INT_COLOR(, __glim_Color3sv, __glim_Color4sv, GLshort, fromShort, true)
__GL_INT_COLOR(, __glim_Color3iv, __glim_Color4iv, GLint, fromInt, true)
__GL_INT_COLOR(static, __Color3bv_Unclamped, __Color4bv_Unclamped, GLbyte, fromByte, false)
__GL_INT_COLOR(static, __Color3sv_Unclamped, __Color4sv_Unclamped, GLshort, fromShort, false)
__GL_INT_COLOR(static, __Color3iv_Unclamped, __Color4iv_Unclamped, GLint, fromInt, false)
#undef __GL_INT_COLOR

// Colour-material variants: the unclamped or integer form, then the material update; under
// lighting (_Lit) the tracking alone, the current colour staying unclamped.
#define __GL_MAT_COLOR(form, type, base)                                     \
    static void __Color##form##_Mat(__glContextRec *ctx, const type *v) {    \
        base(ctx, v);                                                        \
        __glChangeMaterialColor(ctx);                                        \
    }                                                                        \
    static void __Color##form##_MatLit(__glContextRec *ctx, const type *v) { \
        base(ctx, v);                                                        \
        ctx->light.colorMaterial.Track(ctx);                                 \
    }
__GL_MAT_COLOR(3bv, GLbyte, __Color3bv_Unclamped)
__GL_MAT_COLOR(3dv, GLdouble, __Color3dv_Unclamped)
__GL_MAT_COLOR(3fv, GLfloat, __Color3fv_Unclamped)
__GL_MAT_COLOR(3iv, GLint, __Color3iv_Unclamped)
__GL_MAT_COLOR(3sv, GLshort, __Color3sv_Unclamped)
__GL_MAT_COLOR(3ubv, GLubyte, __glim_Color3ubv)
__GL_MAT_COLOR(3uiv, GLuint, __glim_Color3uiv)
__GL_MAT_COLOR(3usv, GLushort, __glim_Color3usv)
__GL_MAT_COLOR(4bv, GLbyte, __Color4bv_Unclamped)
__GL_MAT_COLOR(4dv, GLdouble, __Color4dv_Unclamped)
__GL_MAT_COLOR(4fv, GLfloat, __Color4fv_Unclamped)
__GL_MAT_COLOR(4iv, GLint, __Color4iv_Unclamped)
__GL_MAT_COLOR(4sv, GLshort, __Color4sv_Unclamped)
__GL_MAT_COLOR(4ubv, GLubyte, __glim_Color4ubv)
__GL_MAT_COLOR(4uiv, GLuint, __glim_Color4uiv)
__GL_MAT_COLOR(4usv, GLushort, __glim_Color4usv)
#undef __GL_MAT_COLOR

// The 16 colour handlers of one variant, in table order.
struct ColorProcs {
    // The four tables below are initialised by position, so a change in the member order has to be
    // made in each of them too.
    void (*c3bv)(__glContextRec *, const GLbyte *);
    void (*c3dv)(__glContextRec *, const GLdouble *);
    void (*c3fv)(__glContextRec *, const GLfloat *);
    void (*c3iv)(__glContextRec *, const GLint *);
    void (*c3sv)(__glContextRec *, const GLshort *);
    void (*c3ubv)(__glContextRec *, const GLubyte *);
    void (*c3uiv)(__glContextRec *, const GLuint *);
    void (*c3usv)(__glContextRec *, const GLushort *);
    // The 3 and 4 forms of one component type share a signature, so swapping c3bv and c4bv in a
    // table still compiles; the 3 form would then ignore the caller's alpha, and the 4 form would
    // read a fourth component that may not exist.
    void (*c4bv)(__glContextRec *, const GLbyte *);
    void (*c4dv)(__glContextRec *, const GLdouble *);
    void (*c4fv)(__glContextRec *, const GLfloat *);
    void (*c4iv)(__glContextRec *, const GLint *);
    void (*c4sv)(__glContextRec *, const GLshort *);
    void (*c4ubv)(__glContextRec *, const GLubyte *);
    void (*c4uiv)(__glContextRec *, const GLuint *);
    void (*c4usv)(__glContextRec *, const GLushort *);
};

// Used with both lighting and colour material off: float and signed colours are clamped as they
// arrive.
static const ColorProcs colorProcsPlain = {
    __glim_Color3bv, __glim_Color3dv,  __glim_Color3fv,  __glim_Color3iv,
    __glim_Color3sv, __glim_Color3ubv, __glim_Color3uiv, __glim_Color3usv,
    __glim_Color4bv, __glim_Color4dv,  __glim_Color4fv,  __glim_Color4iv,
    __glim_Color4sv, __glim_Color4ubv, __glim_Color4uiv, __glim_Color4usv};
// Used with lighting on and colour material off. The unsigned entries are the plain handlers,
// since their conversions cannot leave 0..255.
static const ColorProcs colorProcsLit = {
    __Color3bv_Unclamped, __Color3dv_Unclamped, __Color3fv_Unclamped, __Color3iv_Unclamped,
    __Color3sv_Unclamped, __glim_Color3ubv,     __glim_Color3uiv,     __glim_Color3usv,
    __Color4bv_Unclamped, __Color4dv_Unclamped, __Color4fv_Unclamped, __Color4iv_Unclamped,
    __Color4sv_Unclamped, __glim_Color4ubv,     __glim_Color4uiv,     __glim_Color4usv};
// Used with colour material on and lighting off: each colour call also runs
// __glChangeMaterialColor after the store.
static const ColorProcs colorProcsMat = {
    __Color3bv_Mat, __Color3dv_Mat,  __Color3fv_Mat,  __Color3iv_Mat,
    __Color3sv_Mat, __Color3ubv_Mat, __Color3uiv_Mat, __Color3usv_Mat,
    __Color4bv_Mat, __Color4dv_Mat,  __Color4fv_Mat,  __Color4iv_Mat,
    __Color4sv_Mat, __Color4ubv_Mat, __Color4uiv_Mat, __Color4usv_Mat};
// Used with both on: each colour call runs the Track procedure in light.colorMaterial, read from
// the context at call time, so a new tracking procedure takes effect without a new table.
static const ColorProcs colorProcsMatLit = {
    __Color3bv_MatLit, __Color3dv_MatLit,  __Color3fv_MatLit,  __Color3iv_MatLit,
    __Color3sv_MatLit, __Color3ubv_MatLit, __Color3uiv_MatLit, __Color3usv_MatLit,
    __Color4bv_MatLit, __Color4dv_MatLit,  __Color4fv_MatLit,  __Color4iv_MatLit,
    __Color4sv_MatLit, __Color4ubv_MatLit, __Color4uiv_MatLit, __Color4usv_MatLit};

// Selects one of four handler tables from the two enable flags, copies it into immedTable slot by
// slot, then derives the working colour again. It has to run after either flag changes, or later
// colour calls would follow the old clamping and material rules.
void __glPickColorMaterialProcs(__glContextRec *ctx) {
    __glComputeColorMaterial(ctx);
    const ColorProcs *p = &colorProcsPlain;
    if (ctx->state.light_ColorMaterialEnabled)
        p = ctx->state.light_LightingEnabled ? &colorProcsMatLit : &colorProcsMat;
    else if (ctx->state.light_LightingEnabled)
        p = &colorProcsLit;
    __glProcTable *t = &ctx->immedTable;
    t->Color3bv = p->c3bv, t->Color3dv = p->c3dv, t->Color3fv = p->c3fv, t->Color3iv = p->c3iv;
    t->Color3sv = p->c3sv, t->Color3ubv = p->c3ubv, t->Color3uiv = p->c3uiv,
    t->Color3usv = p->c3usv;
    t->Color4bv = p->c4bv, t->Color4dv = p->c4dv, t->Color4fv = p->c4fv, t->Color4iv = p->c4iv;
    t->Color4sv = p->c4sv, t->Color4ubv = p->c4ubv, t->Color4uiv = p->c4uiv,
    t->Color4usv = p->c4usv;
    // The current colour is clamped exactly when lighting is off, also for a colour given
    // while it was on.
    const rasState &s = ctx->state;
    // The arguments are read from the unclamped user colour and passed by value, so rewriting the
    // same fields is harmless. A red given as 1.5 under lighting is 382.5; once lighting goes off
    // the working colour becomes 255, and turning lighting on again brings back 382.5.
    storeColor(ctx, s.current_UserColor_R, s.current_UserColor_G, s.current_UserColor_B,
               s.current_UserColor_A, !s.light_LightingEnabled);
}

// ---- normal, edge flag, colour index --------------------------------------------------------

void __glim_Normal3fv(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    // The normal is stored as given, whatever its length; __glVertexCalcNormal rescales it after
    // the transform when xform_Normalize is set.
    ctx->state.current_Normal_X = x;
    ctx->state.current_Normal_Y = y;
    ctx->state.current_Normal_Z = z;
}

// The secondary colour is kept as given, on the 0..255 scale; vertices take it clamped.
void __glim_SecondaryColor3fEXT(__glContextRec *ctx, GLfloat r, GLfloat g, GLfloat b) {
    rasState *s = &ctx->state;
    s->current_Secondary_R = r * 255.0f;
    s->current_Secondary_G = g * 255.0f;
    s->current_Secondary_B = b * 255.0f;
}

void __glim_FogCoordfEXT(__glContextRec *ctx, GLfloat coord) {
    // The coordinate is stored without clamping, and __glRasterPosSecondary copies it to the
    // raster position.
    ctx->state.current_FogCoord = coord;
}

// The flag lives in the primitive machine rather than in rasState, unlike the colour and the
// normal.
void __glim_EdgeFlag(__glContextRec *ctx, GLboolean flag) { ctx->primitive.EdgeTag = flag; }
void __glim_EdgeFlagv(__glContextRec *ctx, const GLboolean *flag) {
    ctx->primitive.EdgeTag = *flag;
}

// Contexts are RGBA only: no colour index is kept, so the index calls have no effect.
void __glim_Indexd(__glContextRec *, GLdouble) {}
void __glim_Indexdv(__glContextRec *, const GLdouble *) {}
void __glim_Indexf(__glContextRec *, GLfloat) {}
void __glim_Indexfv(__glContextRec *, const GLfloat *) {}
void __glim_Indexi(__glContextRec *, GLint) {}
void __glim_Indexiv(__glContextRec *, const GLint *) {}
void __glim_Indexs(__glContextRec *, GLshort) {}
void __glim_Indexsv(__glContextRec *, const GLshort *) {}
void __glim_Indexub(__glContextRec *, GLubyte) {}
void __glim_Indexubv(__glContextRec *, const GLubyte *) {}

// ---- glBegin / glEnd ------------------------------------------------------------------------

void __glim_Begin(__glContextRec *ctx, GLenum mode) {
    // Valid modes are 0..9, GL_POLYGON being 9, and they index the ten-entry tables below. The
    // signed cast turns values from 0x80000000 upwards negative, so the first test catches them.
    if ((GLint)mode < 0 || (GLint)mode > (GLint)GL_POLYGON) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    // A second glBegin is an error; the new primitive still starts, dropping the pending one.
    if (__glInsideBeginEnd(ctx)) __glSetError(ctx, GL_INVALID_OPERATION);
    // Pending state changes are worked out before the processor for the mode is chosen.
    if (ctx->valid.All) validateAll(ctx);
    __glPrimitiveMachine *pm = &ctx->primitive;
    // Processors are made on first use per mode; a null CacheProcess entry marks one still to be
    // made. CacheRecord and CacheEnd are read only after this step.
    if (!pm->CacheProcess[mode]) makePrimitiveProcessor(ctx, (GLint)mode);
    pm->Current = pm->CacheRecord[mode];
    pm->GroupProcessor = pm->CacheProcess[mode];
    pm->End = pm->CacheEnd[mode];
    // The starting size is 12 for GL_TRIANGLES (mode 4) and 4 for the other modes. Twelve vertices
    // are both four whole triangles and three whole groups of four.
    pm->CallSize = __glCallSize[mode];
    // Resetting the slot index is what discards vertices still pending from an unfinished
    // primitive.
    pm->CurrentVertex = 0;
    pm->Count = 0;
    pm->Starting = 1;
    // The stipple pattern starts afresh with each glBegin.
    __glResetLineStipple(&ctx->line);
}

// Group processor outside glBegin/glEnd: vertices there have no effect, so the batch is dropped.
static void dropBatch(__glContextRec *ctx) { ctx->primitive.CurrentVertex = 0; }

// Leaves the primitive machine as it is before any glBegin.
static void endPrimitive(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    // __glNop in End is the mark of the idle state: __glim_End compares against it to detect a
    // glEnd with no glBegin.
    pm->End = __glNop;
    pm->GroupProcessor = dropBatch;
    // CallSize must be valid outside a primitive too, as stray vertices still enter the batch
    // until dropBatch empties it.
    pm->CallSize = 4;
    pm->CurrentVertex = 0;
}

void __glim_End(__glContextRec *ctx) {
    // The pointer is copied first because the field is overwritten before the call.
    __glCtxProc end = ctx->primitive.End;
    if (end == __glNop) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return;
    }
    // End goes back to __glNop before the end procedure runs, so code it calls finds the idle mark
    // already in place.
    ctx->primitive.End = __glNop;
    end(ctx);
    // The full reset comes last, since the end procedure may still need CurrentVertex and the
    // group processor to finish the pending vertices.
    endPrimitive(ctx);
}

// ---- raster position ------------------------------------------------------------------------

// One point through a matrix, computed in T.
template <typename T>
static inline void transformRow(const __glExpandedMatrix *m, T x, T y, T z, T w, T *out) {
    // The point is a row vector multiplied from the left, so the translation sits in M30, M31 and
    // M32 and is scaled by w. With w = 0 the translation drops out, as it should for a direction.
    out[0] = x * m->M00[0] + y * m->M10[0] + z * m->M20[0] + w * m->M30[0];
    out[1] = x * m->M01[0] + y * m->M11[0] + z * m->M21[0] + w * m->M31[0];
    out[2] = x * m->M02[0] + y * m->M12[0] + z * m->M22[0] + w * m->M32[0];
    out[3] = x * m->M03[0] + y * m->M13[0] + z * m->M23[0] + w * m->M33[0];
}

// Replaces the object-space normal in slot i by its transformed value, using the object position
// of the same slot. The result overwrites the input, so a second call without reloading the normal
// would transform it twice.
void __glVertexCalcNormal(__glContextRec *ctx, GLint i) {
    __glVerticesMachine *v = &ctx->vertices;
    GLfloat nx = v->NormalX[i], ny = v->NormalY[i], nz = v->NormalZ[i];
    GLfloat w = v->ObjW[i];
    // The normal is extended to the plane through the vertex: d is chosen so that n·p + d·w = 0.
    // For normal (0, 0, 1) and vertex (0, 0, 5, 1), d is -5. A vertex with w = 0 takes d = 0,
    // which avoids the division.
    GLfloat d = w == 0.0f ? 0.0f : -(nx * v->ObjX[i] + ny * v->ObjY[i] + nz * v->ObjZ[i]) / w;
    GLfloat out[4];
    transformRow<GLfloat>(&ctx->invModel, nx, ny, nz, d, out);
    if (ctx->state.xform_Normalize) {
        GLfloat len2 = out[0] * out[0] + out[1] * out[1] + out[2] * out[2];
        // A zero-length normal stays zero instead of being divided by zero. For (0, 3, 4) len2 is
        // 25, k is 0.2 and the result is (0, 0.6, 0.8).
        if (len2 > 0.0f) {
            GLfloat k = (GLfloat)(1.0 / sqrt((double)len2));
            out[0] *= k, out[1] *= k, out[2] *= k;
        }
    }
    v->NormalX[i] = out[0];
    v->NormalY[i] = out[1];
    v->NormalZ[i] = out[2];
}

// Computes clip coordinates and the clip code for slot i, and window coordinates if the code is
// zero. Bit 0x01 of flags adds the eye position and bit 0x02 the transformed normal. The object
// position, and the normal for 0x02, have to be in the slot beforehand.
void __glVertexCalcAll(__glContextRec *ctx, GLint i, GLuint flags) {
    // The matrices and the viewport used below depend on validated state.
    if (ctx->valid.All) validateAll(ctx);
    __glVerticesMachine *v = &ctx->vertices;
    // In double, so that a position meant to land on a pixel corner (x.0) does not come out a
    // hair below it and move a bitmap or an image by a whole pixel.
    double c[4];
    transformRow<double>(&ctx->mvp, v->ObjX[i], v->ObjY[i], v->ObjZ[i], v->ObjW[i], c);
    v->ClipX[i] = (GLfloat)c[0], v->ClipY[i] = (GLfloat)c[1];
    v->ClipZ[i] = (GLfloat)c[2], v->ClipW[i] = (GLfloat)c[3];
    // The code is taken from the rounded floats, not from the doubles in c, so it agrees with the
    // clip coordinates stored in the slot.
    GLuint code = __glFrustumClipCode(v->ClipX[i], v->ClipY[i], v->ClipZ[i], v->ClipW[i]);
    v->ClipCode[i] = code;
    if (flags & 0x01) {
        GLfloat e[4];
        transformRow<GLfloat>(&ctx->model, v->ObjX[i], v->ObjY[i], v->ObjZ[i], v->ObjW[i], e);
        v->EyeX[i] = e[0], v->EyeY[i] = e[1], v->EyeZ[i] = e[2], v->EyeW[i] = e[3];
    }
    // A slot outside the frustum keeps its old window coordinates, so readers have to check
    // ClipCode before using them.
    if (code == 0) {
        const __glViewportMachine *vp = &ctx->viewport;
        const double r = 1.0 / c[3];
        // Divides by w, then scales and shifts into the viewport. For a viewport 640 wide at x =
        // 0, ScaleX and CenterX are both 320, so clip x = 1 with w = 2 gives 0.5 * 320 + 320 =
        // 480.
        v->WindowX[i] = (GLfloat)(c[0] * r * vp->ScaleX + vp->CenterX);
        v->WindowY[i] = (GLfloat)(c[1] * r * vp->ScaleY + vp->CenterY);
        v->WindowZ[i] = (GLfloat)(c[2] * r * vp->ScaleZ + vp->CenterZ);
        // WindowW holds 1/w, not w.
        v->WindowW[i] = (GLfloat)r;
    }
    if (flags & 0x02) __glVertexCalcNormal(ctx, i);
}

void __glStoreSecondary(__glContextRec *ctx, GLint i) {
    __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    // Clamping happens on the copy only: a secondary red of 382.5 goes into the slot as 255 while
    // the current value keeps 382.5.
    v->FrontSecondaryR[i] = clamp255(s->current_Secondary_R);
    v->FrontSecondaryG[i] = clamp255(s->current_Secondary_G);
    v->FrontSecondaryB[i] = clamp255(s->current_Secondary_B);
}

void __glRasterPosSecondary(__glContextRec *ctx) {
    __glStoreSecondary(ctx, __GL_BATCH_RASTERPOS);
    ctx->vertices.FogCoord[__GL_BATCH_RASTERPOS] = ctx->state.current_FogCoord;
}

// Loads the raster slot with the position and the current attributes, transforms it, and then runs
// the texture generation procedures. The slot keeps these values, so later changes to the current
// colour or texture coordinates do not alter the raster position.
void __glRasterPos(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    // The error return comes before any write, so the previous raster position survives.
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return;
    }
    const GLint i = __GL_BATCH_RASTERPOS;
    __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    v->ObjX[i] = x, v->ObjY[i] = y, v->ObjZ[i] = z, v->ObjW[i] = w;
    v->NormalX[i] = s->current_Normal_X;
    v->NormalY[i] = s->current_Normal_Y;
    v->NormalZ[i] = s->current_Normal_Z;
    // The working colour is copied as it stands, so under lighting it may lie outside 0..255.
    v->FrontColorR[i] = s->current_Color_R;
    v->FrontColorG[i] = s->current_Color_G;
    v->FrontColorB[i] = s->current_Color_B;
    v->FrontColorA[i] = s->current_Color_A;
    __glRasterPosSecondary(ctx);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        const __glTextureArrays &a = __glTextureArraysOf[u];
        const __glVec4 &t = s->current_Texture[u];
        (v->*a.s)[i] = t.X, (v->*a.t)[i] = t.Y, (v->*a.r)[i] = t.Z, (v->*a.q)[i] = t.W;
    }
    // 0x01 and 0x02 are forced on, so the eye position and normal are computed even if XformNeeds
    // does not ask for them. This precedes the GenProc calls, which can then use them; validation
    // inside the call also comes before GenProc is read.
    __glVertexCalcAll(ctx, i, ctx->vertex.XformNeeds | 0x01 | 0x02 | 0x04 | 0x08 | 0x20 | 0x40);
    // Every unit's coordinates are generated and transformed as a vertex's would be.
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) ctx->texture.GenProc[u](ctx, i);
    // In selection mode only a raster position inside the frustum is passed on as a point.
    if (ctx->renderMode == GL_SELECT && v->ClipCode[i] == 0) __glSelectPoint(ctx, i);
}

#define F(a) ((GLfloat)(a))
// The two-component forms supply z = 0 and w = 1, the three-component forms w = 1.
void __glim_RasterPos2d(__glContextRec *c, GLdouble x, GLdouble y) {
    __glRasterPos(c, F(x), F(y), 0, 1);
}
void __glim_RasterPos2dv(__glContextRec *c, const GLdouble *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), 0, 1);
}
void __glim_RasterPos2f(__glContextRec *c, GLfloat x, GLfloat y) { __glRasterPos(c, x, y, 0, 1); }
void __glim_RasterPos2fv(__glContextRec *c, const GLfloat *v) {
    __glRasterPos(c, v[0], v[1], 0, 1);
}
// Integers above 2^24 in magnitude may be rounded by the conversion: 16777217 becomes 16777216.
void __glim_RasterPos2i(__glContextRec *c, GLint x, GLint y) { __glRasterPos(c, F(x), F(y), 0, 1); }
void __glim_RasterPos2iv(__glContextRec *c, const GLint *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), 0, 1);
}
void __glim_RasterPos2s(__glContextRec *c, GLshort x, GLshort y) {
    __glRasterPos(c, F(x), F(y), 0, 1);
}
void __glim_RasterPos2sv(__glContextRec *c, const GLshort *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), 0, 1);
}
void __glim_RasterPos3d(__glContextRec *c, GLdouble x, GLdouble y, GLdouble z) {
    __glRasterPos(c, F(x), F(y), F(z), 1);
}
void __glim_RasterPos3dv(__glContextRec *c, const GLdouble *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), F(v[2]), 1);
}
void __glim_RasterPos3f(__glContextRec *c, GLfloat x, GLfloat y, GLfloat z) {
    __glRasterPos(c, x, y, z, 1);
}
void __glim_RasterPos3fv(__glContextRec *c, const GLfloat *v) {
    __glRasterPos(c, v[0], v[1], v[2], 1);
}
void __glim_RasterPos3i(__glContextRec *c, GLint x, GLint y, GLint z) {
    __glRasterPos(c, F(x), F(y), F(z), 1);
}
void __glim_RasterPos3iv(__glContextRec *c, const GLint *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), F(v[2]), 1);
}
void __glim_RasterPos3s(__glContextRec *c, GLshort x, GLshort y, GLshort z) {
    __glRasterPos(c, F(x), F(y), F(z), 1);
}
void __glim_RasterPos3sv(__glContextRec *c, const GLshort *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), F(v[2]), 1);
}
// w is passed on as given; the division by w waits until the position has been through the matrix.
void __glim_RasterPos4d(__glContextRec *c, GLdouble x, GLdouble y, GLdouble z, GLdouble w) {
    __glRasterPos(c, F(x), F(y), F(z), F(w));
}
void __glim_RasterPos4dv(__glContextRec *c, const GLdouble *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), F(v[2]), F(v[3]));
}
void __glim_RasterPos4f(__glContextRec *c, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    __glRasterPos(c, x, y, z, w);
}
void __glim_RasterPos4fv(__glContextRec *c, const GLfloat *v) {
    __glRasterPos(c, v[0], v[1], v[2], v[3]);
}
void __glim_RasterPos4i(__glContextRec *c, GLint x, GLint y, GLint z, GLint w) {
    __glRasterPos(c, F(x), F(y), F(z), F(w));
}
void __glim_RasterPos4iv(__glContextRec *c, const GLint *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), F(v[2]), F(v[3]));
}
void __glim_RasterPos4s(__glContextRec *c, GLshort x, GLshort y, GLshort z, GLshort w) {
    __glRasterPos(c, F(x), F(y), F(z), F(w));
}
void __glim_RasterPos4sv(__glContextRec *c, const GLshort *v) {
    __glRasterPos(c, F(v[0]), F(v[1]), F(v[2]), F(v[3]));
}
#undef F

// ---- initial state --------------------------------------------------------------------------

void __glInitVertexState(__glContextRec *ctx) {
    const GLint i = __GL_BATCH_RASTERPOS;
    __glVerticesMachine *v = &ctx->vertices;
    v->WindowX[i] = v->WindowY[i] = 0.0f;
    // A zero clip code marks the raster position as valid, so with the zero window coordinates
    // above it starts out usable at (0, 0).
    v->ClipCode[i] = 0;
    v->ClipW[i] = 1.0f;
    // q starts at 1 for each unit, the neutral divisor for s, t and r.
    for (const __glTextureArrays &a : __glTextureArraysOf) (v->*a.q)[i] = 1.0f;
    // The raster colour starts white on the pipeline's 0..255 scale.
    v->FrontColorR[i] = v->FrontColorG[i] = v->FrontColorB[i] = v->FrontColorA[i] = 255.0f;
    ctx->polyClipParam = __glClipParamProcs[__GL_CLIP_C][0];
    ctx->methods.lineClipParam = __glClipParamProcs[__GL_CLIP_C][0];
    // Puts __glNop in End, so a glEnd before the first glBegin is reported as an error.
    endPrimitive(ctx);
}
