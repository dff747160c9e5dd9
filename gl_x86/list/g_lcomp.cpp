// Compile handlers: each appends one record to the open list and, in GL_COMPILE_AND_EXECUTE
// mode, first performs the call as in immediate mode. Everything a call points to is copied
// into the record, images already unpacked through the pixel-store modes.
#include <string.h>

#include <initializer_list>

#include "raster/bitmap.h"
#include "api/handlers.h"
#include "transform/lighting.h"
#include "list/listrec.h"
#include "pixel/pixel.h"
#include "raster/point.h"
#include "raster/rasScanline.h"
#include "texture/texture2.h"
#include "texture/texture_image.h"
#include "transform/bufobj.h"
#include "transform/vertarr.h"

using namespace __gllist;

// A pointer to a dispatch-table member. As a template argument it fixes at compile time which
// immediate entry a handler runs.
#define SLOT(name) &__glProcTable::name

// Performs the call at once in GL_COMPILE_AND_EXECUTE mode. Everything it reaches goes through
// the immediate table, so that only the call's own record is written.
template <auto Slot, typename... A>
static inline void runNow(__glContextRec *ctx, A... a) {
    // In plain GL_COMPILE mode the call has no effect now; the caller goes on to write its record.
    if (ctx->list.mode != GL_COMPILE_AND_EXECUTE) return;
    // The current table must be switched as well: a call that dispatches further calls through
    // ctx->procTable would otherwise land in the compile handlers and record those too.
    ctx->procTable = &ctx->immedTable;
    (ctx->immedTable.*Slot)(ctx, a...);
    // Puts the compile table back, so that the application's next call is recorded again.
    ctx->procTable = &__glLCompTable;
}

// Runs the call, then writes the opcode followed by the same arguments in the same order.
template <auto Slot, typename... A>
static inline void plain(__glContextRec *ctx, GLint opcode, A... a) {
    runNow<Slot>(ctx, a...);
    record(ctx, opcode, a...);
}

// The calls whose record is their own arguments (record P in api/calls.h).
template <auto Slot, GLint Opcode, typename... A>
static inline void plainRecord(__glContextRec *ctx, A... a) {
    plain<Slot>(ctx, Opcode, a...);
}
// Builds one public handler. Slot and opcode come from the same name, so the call run now and the
// call recorded cannot drift apart. `params` and `args` arrive with their own parentheses.
#define __GL_COMPILE_P(name, params, args)                          \
    void __gllc_##name __GL_CTX_PARAMS params {                     \
        plainRecord<SLOT(name), __GL_OP_##name> __GL_CTX_ARGS args; \
    }
// Copies `bytes` of data (null: zeros) and zeroes the padding up to the next multiple of 4.
static GLubyte *putData(GLubyte *p, const void *data, int64_t bytes) {
    // Six bytes of data are followed by two zero bytes, and the returned pointer is p + 8. Since
    // each block ends on a multiple of 4, the next one can start there directly.
    if (data)
        memcpy(p, data, (size_t)bytes);
    else
        memset(p, 0, (size_t)bytes);
    memset(p + bytes, 0, (size_t)(__glPad4(bytes) - bytes));
    return p + __glPad4(bytes);
}

// A record of leading 4-byte words followed by `bytes` of data; returns where the data goes,
// or null. Finish with __glEndRecord(ctx, *length).
static GLubyte *openData(__glContextRec *ctx, GLint opcode, std::initializer_list<GLint> words,
                         int64_t bytes, bool doubles, GLint *length) {
    // The whole record counts: 4 bytes of opcode, 4 per word and the padded data. The sum is
    // 64-bit so that a huge image is seen by __glBeginRecord as too large and does not wrap.
    const int64_t n = 4 + 4 * (int64_t)words.size() + __glPad4(bytes);
    GLubyte *p = __glBeginRecord(ctx, n, doubles);
    // *length is not set on this path, so a caller must return at once on null without ending the
    // record.
    if (!p) return nullptr;
    put(p, opcode);
    p += 4;
    // The words go in the order listed, which is therefore the layout that the code playing the
    // list has to read.
    for (GLint w : words) put(p, w), p += 4;
    *length = (GLint)n;
    return p;
}

// A record of n values of T, padded to 4 bytes.
template <typename T>
static void recordVector(__glContextRec *ctx, GLint opcode, const T *v, GLint n) {
    // Three GLshorts are 6 bytes, padded to 8, so with the opcode the record is 12 bytes long.
    // Arrays of doubles are announced to openData through isDouble.
    GLint length;
    GLubyte *p = openData(ctx, opcode, {}, (int64_t)sizeof(T) * n, isDouble<T>, &length);
    if (!p) return;
    putData(p, v, (int64_t)sizeof(T) * n);
    __glEndRecord(ctx, length);
}

// The values are copied before the handler returns, so the application may change or free its
// array afterwards.
template <auto Slot, typename T>
static inline void vector(__glContextRec *ctx, GLint opcode, const T *v, GLint n) {
    runNow<Slot>(ctx, v);
    recordVector(ctx, opcode, v, n);
}

// The vector calls whose record is their n values (record Vn in api/calls.h).
#define __GL_COMPILE_VECTOR(name, params, args, n)                     \
    void __gllc_##name __GL_CTX_PARAMS params {                        \
        vector<SLOT(name)>(ctx, __GL_OP_##name, __GL_UNPAREN args, n); \
    }
// The number in Vn is the count of values, not of bytes; the element type follows from the pointer
// in `args`.
#define __GL_COMPILE_V2(name, params, args) __GL_COMPILE_VECTOR(name, params, args, 2)
#define __GL_COMPILE_V3(name, params, args) __GL_COMPILE_VECTOR(name, params, args, 3)
#define __GL_COMPILE_V4(name, params, args) __GL_COMPILE_VECTOR(name, params, args, 4)
// Calls marked C expand to nothing here, because their handlers are written out by hand.
#define __GL_COMPILE_C(name, params, args)
// Pastes the record kind of a slot onto __GL_COMPILE_ to choose one of the macros above. The
// index, return type and shape columns are not used.
#define __GL_COMPILE(index, name, ret, params, args, shape, record) \
    __GL_COMPILE_##record(name, params, args)
// Expands the whole slot list, defining a handler for each slot whose record kind is not C.
__GL_RECORDED_SLOTS(__GL_COMPILE)

// A parameter-vector record: the enums, then n values (n < 0: the negated error).
template <typename T, typename... E>
static void parameters(__glContextRec *ctx, GLint opcode, GLint n, const T *values, E... enums) {
    // The size functions return either a count or a negated error: -GL_INVALID_ENUM is -0x500, and
    // 0x500 is what gets recorded. The check comes first because n is used as a size below.
    if (n < 0) return __gllc_Error(ctx, (GLenum)-n);
    GLint length;
    GLubyte *p =
        openData(ctx, opcode, {(GLint)enums...}, (int64_t)sizeof(T) * n, isDouble<T>, &length);
    if (!p) return;
    putData(p, values, (int64_t)sizeof(T) * n);
    __glEndRecord(ctx, length);
}

// Stores the error as a record, so it is raised when the list runs and not while it is compiled.
// The signature also lets it serve as the error callback of __glPixelAddress.
void __gllc_Error(__glContextRec *ctx, GLenum code) { record(ctx, __GL_OP_Error, code); }

// ---- calls recorded with their own arguments ------------------------------------------------

// A unit beyond the four is an error when the list runs, as the call itself reports it.
void __gllc_ActiveTextureARB(__glContextRec *ctx, GLenum texture) {
    plain<SLOT(ActiveTextureARB)>(ctx, __GL_OP_ActiveTextureARB, texture);
}
// Stores the name of the list and not its contents, so playback uses whatever that list holds at
// that time.
void __gllc_CallList(__glContextRec *ctx, GLuint list) {
    plain<SLOT(CallList)>(ctx, __GL_OP_CallList, list);
}

// ---- vector calls ---------------------------------------------------------------------------

void __gllc_Indexdv(__glContextRec *ctx, const GLdouble *c) {
    vector<SLOT(Indexdv)>(ctx, __GL_OP_Indexdv, c, 1);
}
void __gllc_Indexfv(__glContextRec *ctx, const GLfloat *c) {
    vector<SLOT(Indexfv)>(ctx, __GL_OP_Indexfv, c, 1);
}
void __gllc_Indexiv(__glContextRec *ctx, const GLint *c) {
    vector<SLOT(Indexiv)>(ctx, __GL_OP_Indexiv, c, 1);
}
void __gllc_Indexsv(__glContextRec *ctx, const GLshort *c) {
    vector<SLOT(Indexsv)>(ctx, __GL_OP_Indexsv, c, 1);
}
// A single byte takes a full word: one byte of value and three of zero padding, 8 bytes with the
// opcode.
void __gllc_Indexubv(__glContextRec *ctx, const GLubyte *c) {
    vector<SLOT(Indexubv)>(ctx, __GL_OP_Indexubv, c, 1);
}
// The 16 values are copied in the order given, without transposing: 64 bytes of floats here, 128
// bytes in the double forms.
void __gllc_LoadMatrixf(__glContextRec *ctx, const GLfloat *m) {
    vector<SLOT(LoadMatrixf)>(ctx, __GL_OP_LoadMatrixf, m, 16);
}
void __gllc_LoadMatrixd(__glContextRec *ctx, const GLdouble *m) {
    vector<SLOT(LoadMatrixd)>(ctx, __GL_OP_LoadMatrixd, m, 16);
}
void __gllc_MultMatrixf(__glContextRec *ctx, const GLfloat *m) {
    vector<SLOT(MultMatrixf)>(ctx, __GL_OP_MultMatrixf, m, 16);
}
void __gllc_MultMatrixd(__glContextRec *ctx, const GLdouble *m) {
    vector<SLOT(MultMatrixd)>(ctx, __GL_OP_MultMatrixd, m, 16);
}
void __gllc_EvalCoord1dv(__glContextRec *ctx, const GLdouble *u) {
    vector<SLOT(EvalCoord1dv)>(ctx, __GL_OP_EvalCoord1dv, u, 1);
}
void __gllc_EvalCoord1fv(__glContextRec *ctx, const GLfloat *u) {
    vector<SLOT(EvalCoord1fv)>(ctx, __GL_OP_EvalCoord1fv, u, 1);
}
// Both coordinates travel as one two-value vector, the same layout the scalar EvalCoord2d writes.
void __gllc_EvalCoord2dv(__glContextRec *ctx, const GLdouble *u) {
    vector<SLOT(EvalCoord2dv)>(ctx, __GL_OP_EvalCoord2dv, u, 2);
}
void __gllc_EvalCoord2fv(__glContextRec *ctx, const GLfloat *u) {
    vector<SLOT(EvalCoord2fv)>(ctx, __GL_OP_EvalCoord2fv, u, 2);
}

// The scalar forms record the vector opcode.
void __gllc_Indexd(__glContextRec *ctx, GLdouble c) {
    // A local array is enough, since its content is copied into the record before the function
    // returns. The immediate call made in execute mode is the vector form too, so playback takes
    // the same path.
    const GLdouble values[1] = {c};
    vector<SLOT(Indexdv)>(ctx, __GL_OP_Indexdv, values, 1);
}
void __gllc_Indexf(__glContextRec *ctx, GLfloat c) {
    const GLfloat values[1] = {c};
    vector<SLOT(Indexfv)>(ctx, __GL_OP_Indexfv, values, 1);
}
void __gllc_Indexi(__glContextRec *ctx, GLint c) {
    const GLint values[1] = {c};
    vector<SLOT(Indexiv)>(ctx, __GL_OP_Indexiv, values, 1);
}
void __gllc_Indexs(__glContextRec *ctx, GLshort c) {
    const GLshort values[1] = {c};
    vector<SLOT(Indexsv)>(ctx, __GL_OP_Indexsv, values, 1);
}
// The value keeps its unsigned byte type, so any conversion is left to the Indexubv call.
void __gllc_Indexub(__glContextRec *ctx, GLubyte c) {
    const GLubyte values[1] = {c};
    vector<SLOT(Indexubv)>(ctx, __GL_OP_Indexubv, values, 1);
}
// Two values are recorded as two; the missing z and w are not filled in here but left to the
// two-component call.
void __gllc_RasterPos2d(__glContextRec *ctx, GLdouble x, GLdouble y) {
    const GLdouble values[2] = {x, y};
    vector<SLOT(RasterPos2dv)>(ctx, __GL_OP_RasterPos2dv, values, 2);
}
void __gllc_RasterPos2f(__glContextRec *ctx, GLfloat x, GLfloat y) {
    const GLfloat values[2] = {x, y};
    vector<SLOT(RasterPos2fv)>(ctx, __GL_OP_RasterPos2fv, values, 2);
}
void __gllc_RasterPos2i(__glContextRec *ctx, GLint x, GLint y) {
    const GLint values[2] = {x, y};
    vector<SLOT(RasterPos2iv)>(ctx, __GL_OP_RasterPos2iv, values, 2);
}
// Two shorts fill one word exactly, so this record needs no padding.
void __gllc_RasterPos2s(__glContextRec *ctx, GLshort x, GLshort y) {
    const GLshort values[2] = {x, y};
    vector<SLOT(RasterPos2sv)>(ctx, __GL_OP_RasterPos2sv, values, 2);
}
void __gllc_RasterPos3d(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z) {
    const GLdouble values[3] = {x, y, z};
    vector<SLOT(RasterPos3dv)>(ctx, __GL_OP_RasterPos3dv, values, 3);
}
void __gllc_RasterPos3f(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    const GLfloat values[3] = {x, y, z};
    vector<SLOT(RasterPos3fv)>(ctx, __GL_OP_RasterPos3fv, values, 3);
}
void __gllc_RasterPos3i(__glContextRec *ctx, GLint x, GLint y, GLint z) {
    const GLint values[3] = {x, y, z};
    vector<SLOT(RasterPos3iv)>(ctx, __GL_OP_RasterPos3iv, values, 3);
}
// Three shorts leave half a word over, which putData fills with zeros.
void __gllc_RasterPos3s(__glContextRec *ctx, GLshort x, GLshort y, GLshort z) {
    const GLshort values[3] = {x, y, z};
    vector<SLOT(RasterPos3sv)>(ctx, __GL_OP_RasterPos3sv, values, 3);
}
// The largest raster position: four doubles, 32 bytes, kept in double precision in the record.
void __gllc_RasterPos4d(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z, GLdouble w) {
    const GLdouble values[4] = {x, y, z, w};
    vector<SLOT(RasterPos4dv)>(ctx, __GL_OP_RasterPos4dv, values, 4);
}
void __gllc_RasterPos4f(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    const GLfloat values[4] = {x, y, z, w};
    vector<SLOT(RasterPos4fv)>(ctx, __GL_OP_RasterPos4fv, values, 4);
}
void __gllc_RasterPos4i(__glContextRec *ctx, GLint x, GLint y, GLint z, GLint w) {
    const GLint values[4] = {x, y, z, w};
    vector<SLOT(RasterPos4iv)>(ctx, __GL_OP_RasterPos4iv, values, 4);
}
void __gllc_RasterPos4s(__glContextRec *ctx, GLshort x, GLshort y, GLshort z, GLshort w) {
    const GLshort values[4] = {x, y, z, w};
    vector<SLOT(RasterPos4sv)>(ctx, __GL_OP_RasterPos4sv, values, 4);
}
// Recorded under the same opcode as EvalCoord1dv, so the player needs one case for both forms.
void __gllc_EvalCoord1d(__glContextRec *ctx, GLdouble u) {
    const GLdouble values[1] = {u};
    vector<SLOT(EvalCoord1dv)>(ctx, __GL_OP_EvalCoord1dv, values, 1);
}
void __gllc_EvalCoord1f(__glContextRec *ctx, GLfloat u) {
    const GLfloat values[1] = {u};
    vector<SLOT(EvalCoord1fv)>(ctx, __GL_OP_EvalCoord1fv, values, 1);
}
void __gllc_EvalCoord2d(__glContextRec *ctx, GLdouble u, GLdouble v) {
    const GLdouble values[2] = {u, v};
    vector<SLOT(EvalCoord2dv)>(ctx, __GL_OP_EvalCoord2dv, values, 2);
}
void __gllc_EvalCoord2f(__glContextRec *ctx, GLfloat u, GLfloat v) {
    const GLfloat values[2] = {u, v};
    vector<SLOT(EvalCoord2fv)>(ctx, __GL_OP_EvalCoord2fv, values, 2);
}

// ---- parameter vectors ----------------------------------------------------------------------

void __gllc_Fogfv(__glContextRec *ctx, GLenum pname, const GLfloat *params) {
    runNow<SLOT(Fogfv)>(ctx, pname, params);
    parameters(ctx, __GL_OP_Fogfv, __glFogfv_size(pname), params, pname);
}
// The count comes from the size function of this call, so a pname it rejects is recorded as an
// error without reading params.
void __gllc_PointParameterfvARB(__glContextRec *ctx, GLenum pname, const GLfloat *params) {
    runNow<SLOT(PointParameterfvARB)>(ctx, pname, params);
    parameters(ctx, __GL_OP_PointParameterfvARB, __glPointParameterfv_size(pname), params, pname);
}
// The integers are stored unconverted under their own opcode, so the integer call applies its
// conversion rules at playback.
void __gllc_Fogiv(__glContextRec *ctx, GLenum pname, const GLint *params) {
    runNow<SLOT(Fogiv)>(ctx, pname, params);
    parameters(ctx, __GL_OP_Fogiv, __glFogiv_size(pname), params, pname);
}
// Two enums lead this record. With four values it is 4 + 8 + 16 = 28 bytes. A light position is
// stored as given, so the modelview matrix current at playback transforms it.
void __gllc_Lightfv(__glContextRec *ctx, GLenum light, GLenum pname, const GLfloat *params) {
    runNow<SLOT(Lightfv)>(ctx, light, pname, params);
    parameters(ctx, __GL_OP_Lightfv, __glLightfv_size(pname), params, light, pname);
}
void __gllc_Lightiv(__glContextRec *ctx, GLenum light, GLenum pname, const GLint *params) {
    runNow<SLOT(Lightiv)>(ctx, light, pname, params);
    parameters(ctx, __GL_OP_Lightiv, __glLightiv_size(pname), params, light, pname);
}
// Only pname leads the values here, as for fog, since a light model has no light or face to
// select.
void __gllc_LightModelfv(__glContextRec *ctx, GLenum pname, const GLfloat *params) {
    runNow<SLOT(LightModelfv)>(ctx, pname, params);
    parameters(ctx, __GL_OP_LightModelfv, __glLightModelfv_size(pname), params, pname);
}
void __gllc_LightModeliv(__glContextRec *ctx, GLenum pname, const GLint *params) {
    runNow<SLOT(LightModeliv)>(ctx, pname, params);
    parameters(ctx, __GL_OP_LightModeliv, __glLightModeliv_size(pname), params, pname);
}
// Face and pname are stored in that order. The size depends on pname alone, so a bad face does not
// stop the record from being written.
void __gllc_Materialfv(__glContextRec *ctx, GLenum face, GLenum pname, const GLfloat *params) {
    runNow<SLOT(Materialfv)>(ctx, face, pname, params);
    parameters(ctx, __GL_OP_Materialfv, __glMaterialfv_size(pname), params, face, pname);
}
void __gllc_Materialiv(__glContextRec *ctx, GLenum face, GLenum pname, const GLint *params) {
    runNow<SLOT(Materialiv)>(ctx, face, pname, params);
    parameters(ctx, __GL_OP_Materialiv, __glMaterialiv_size(pname), params, face, pname);
}
// The target goes into the record unchecked; pname alone decides whether a parameter record or an
// error record is written.
void __gllc_TexParameterfv(__glContextRec *ctx, GLenum target, GLenum pname,
                           const GLfloat *params) {
    runNow<SLOT(TexParameterfv)>(ctx, target, pname, params);
    parameters(ctx, __GL_OP_TexParameterfv, __glTexParameterfv_size(pname), params, target, pname);
}
void __gllc_TexParameteriv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params) {
    runNow<SLOT(TexParameteriv)>(ctx, target, pname, params);
    parameters(ctx, __GL_OP_TexParameteriv, __glTexParameteriv_size(pname), params, target, pname);
}
// An environment colour needs four values where a mode needs one, so the count must come from
// pname and cannot be fixed.
void __gllc_TexEnvfv(__glContextRec *ctx, GLenum target, GLenum pname, const GLfloat *params) {
    runNow<SLOT(TexEnvfv)>(ctx, target, pname, params);
    parameters(ctx, __GL_OP_TexEnvfv, __glTexEnvfv_size(pname), params, target, pname);
}
void __gllc_TexEnviv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params) {
    runNow<SLOT(TexEnviv)>(ctx, target, pname, params);
    parameters(ctx, __GL_OP_TexEnviv, __glTexEnviv_size(pname), params, target, pname);
}
// Doubles stay doubles here, unlike the double colours below, which are narrowed. An eye plane is
// stored as given and transformed by the modelview matrix at playback.
void __gllc_TexGendv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLdouble *params) {
    runNow<SLOT(TexGendv)>(ctx, coord, pname, params);
    parameters(ctx, __GL_OP_TexGendv, __glTexGendv_size(pname), params, coord, pname);
}
void __gllc_TexGenfv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLfloat *params) {
    runNow<SLOT(TexGenfv)>(ctx, coord, pname, params);
    parameters(ctx, __GL_OP_TexGenfv, __glTexGenfv_size(pname), params, coord, pname);
}
// The integer form keeps its own opcode and is not folded onto TexGenfv.
void __gllc_TexGeniv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLint *params) {
    runNow<SLOT(TexGeniv)>(ctx, coord, pname, params);
    parameters(ctx, __GL_OP_TexGeniv, __glTexGeniv_size(pname), params, coord, pname);
}

// ---- calls folded onto another record -------------------------------------------------------

void __gllc_Color3dv(__glContextRec *ctx, const GLdouble *v) {
    // The immediate call gets the original doubles. The record keeps floats under the Color3fv
    // opcode, 16 bytes in place of 28.
    runNow<SLOT(Color3dv)>(ctx, v);
    const GLfloat f[3] = {(GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]};
    recordVector(ctx, __GL_OP_Color3fv, f, 3);
}

void __gllc_Color4dv(__glContextRec *ctx, const GLdouble *v) {
    // Narrowed as in Color3dv; all four components are kept, so alpha survives under the Color4fv
    // opcode.
    runNow<SLOT(Color4dv)>(ctx, v);
    const GLfloat f[4] = {(GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]};
    recordVector(ctx, __GL_OP_Color4fv, f, 4);
}

// Takes two scalars despite the v in its name. The record is a three-component vertex with z = 0,
// so two- and three-component vertices share one opcode.
void __gllc_Vertex2fv(__glContextRec *ctx, GLfloat x, GLfloat y) {
    runNow<SLOT(Vertex2fv)>(ctx, x, y);
    record(ctx, __GL_OP_Vertex3fv, x, y, 0.0f);
}

// The flag is widened to a whole word, and both edge-flag forms write this same record.
void __gllc_EdgeFlag(__glContextRec *ctx, GLboolean flag) {
    runNow<SLOT(EdgeFlag)>(ctx, flag);
    record(ctx, __GL_OP_EdgeFlagv, (GLint)flag);
}

// The flag is read through the pointer now; the record holds its value, not the address.
void __gllc_EdgeFlagv(__glContextRec *ctx, const GLboolean *flag) {
    runNow<SLOT(EdgeFlagv)>(ctx, flag);
    record(ctx, __GL_OP_EdgeFlagv, (GLint)*flag);
}

// The two corners one after the other.
template <auto Slot, typename T>
static void rect(__glContextRec *ctx, GLint opcode, const T *v1, const T *v2) {
    // The immediate call gets the two original pointers. The corners are then joined because they
    // may lie apart in the application's memory, while the record is one block.
    runNow<Slot>(ctx, v1, v2);
    const T v[4] = {v1[0], v1[1], v2[0], v2[1]};
    recordVector(ctx, opcode, v, 4);
}

// The four scalars form one array, and v and v + 2 are its two corners, so scalar and vector forms
// give identical records.
void __gllc_Rectd(__glContextRec *ctx, GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) {
    const GLdouble v[4] = {x1, y1, x2, y2};
    rect<SLOT(Rectdv)>(ctx, __GL_OP_Rectdv, v, v + 2);
}
void __gllc_Rectdv(__glContextRec *ctx, const GLdouble *v1, const GLdouble *v2) {
    rect<SLOT(Rectdv)>(ctx, __GL_OP_Rectdv, v1, v2);
}
void __gllc_Rectf(__glContextRec *ctx, GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
    const GLfloat v[4] = {x1, y1, x2, y2};
    rect<SLOT(Rectfv)>(ctx, __GL_OP_Rectfv, v, v + 2);
}
void __gllc_Rectfv(__glContextRec *ctx, const GLfloat *v1, const GLfloat *v2) {
    rect<SLOT(Rectfv)>(ctx, __GL_OP_Rectfv, v1, v2);
}
void __gllc_Recti(__glContextRec *ctx, GLint x1, GLint y1, GLint x2, GLint y2) {
    const GLint v[4] = {x1, y1, x2, y2};
    rect<SLOT(Rectiv)>(ctx, __GL_OP_Rectiv, v, v + 2);
}
void __gllc_Rectiv(__glContextRec *ctx, const GLint *v1, const GLint *v2) {
    rect<SLOT(Rectiv)>(ctx, __GL_OP_Rectiv, v1, v2);
}
// Four shorts make 8 bytes, so the record is 12 bytes with no padding.
void __gllc_Rects(__glContextRec *ctx, GLshort x1, GLshort y1, GLshort x2, GLshort y2) {
    const GLshort v[4] = {x1, y1, x2, y2};
    rect<SLOT(Rectsv)>(ctx, __GL_OP_Rectsv, v, v + 2);
}
void __gllc_Rectsv(__glContextRec *ctx, const GLshort *v1, const GLshort *v2) {
    rect<SLOT(Rectsv)>(ctx, __GL_OP_Rectsv, v1, v2);
}

// Unlike the parameter records, the enum follows the values: 32 bytes of equation directly after
// the opcode, then the plane at offset 32. That makes 36 bytes of data and a 40-byte record. The
// player must read them in this order.
void __gllc_ClipPlane(__glContextRec *ctx, GLenum plane, const GLdouble *equation) {
    runNow<SLOT(ClipPlane)>(ctx, plane, equation);
    GLint length;
    GLubyte *p = openData(ctx, __GL_OP_ClipPlane, {}, 36, true, &length);
    if (!p) return;
    memcpy(p, equation, 32);
    put(p + 32, plane);
    __glEndRecord(ctx, length);
}

// The four flags are packed as bytes into one word, in the order red, green, blue, alpha, so the
// record is 8 bytes.
void __gllc_ColorMask(__glContextRec *ctx, GLboolean red, GLboolean green, GLboolean blue,
                      GLboolean alpha) {
    runNow<SLOT(ColorMask)>(ctx, red, green, blue, alpha);
    const GLboolean mask[4] = {red, green, blue, alpha};
    recordVector(ctx, __GL_OP_ColorMask, mask, 4);
}

// ---- name arrays ----------------------------------------------------------------------------

void __gllc_CallLists(__glContextRec *ctx, GLsizei n, GLenum type, const GLvoid *lists) {
    runNow<SLOT(CallLists)>(ctx, n, type, lists);
    const GLint bytes = __glCallLists_size(n, type);
    // As with the parameter sizes, a negative value is a negated error and must not reach
    // openData.
    if (bytes < 0) return __gllc_Error(ctx, (GLenum)-bytes);
    GLint length;
    // The type is recorded with the count, since the player cannot tell the width of the names
    // without it.
    GLubyte *p = openData(ctx, __GL_OP_CallLists, {n, (GLint)type}, bytes, false, &length);
    if (!p) return;
    putData(p, lists, bytes);
    __glEndRecord(ctx, length);
}

void __gllc_PrioritizeTextures(__glContextRec *ctx, GLsizei n, const GLuint *textures,
                               const GLclampf *priorities) {
    runNow<SLOT(PrioritizeTextures)>(ctx, n, textures, priorities);
    // A negative count would give a negative data size below; n = 0 is allowed and gives a record
    // with the count alone.
    if (n < 0) return __gllc_Error(ctx, GL_INVALID_VALUE);
    GLint length;
    GLubyte *p = openData(ctx, __GL_OP_PrioritizeTextures, {n}, 8 * (int64_t)n, false, &length);
    if (!p) return;
    // The inner call returns the end of the names, which is where the priorities begin. With n = 3
    // the names fill bytes 0 to 11 and the priorities bytes 12 to 23.
    putData(putData(p, textures, 4 * (int64_t)n), priorities, 4 * (int64_t)n);
    __glEndRecord(ctx, length);
}

// What a recorded call reads is read while the list is compiled, from the pixel unpack buffer
// when one is bound; false, with the error recorded, when that buffer cannot be read.
template <typename T>
static bool listSource(__glContextRec *ctx, uint64_t bytes, const T **pixels) {
    // *pixels goes in as the application passed it and may come back as another address, so
    // callers must copy from the updated pointer. Passing __gllc_Error turns a failure into a
    // record.
    return __glPixelAddress(ctx, GL_PIXEL_UNPACK_BUFFER_ARB, bytes, pixels, __gllc_Error);
}

// The same for a client image of width x height (x depth images for a 3D one).
template <typename T>
static bool listImage(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                      GLenum type, const T **pixels) {
    // The byte count follows the unpack modes, which describe the layout in the source. It can
    // differ from the size of the tight image that is stored.
    const __glPixelPackModes &u = ctx->state.pixel_unpackModes;
    return listSource(ctx, __glClientImageBytes(u, width, height, format, type), pixels);
}
static bool listImage3D(__glContextRec *ctx, GLsizei width, GLsizei height, GLsizei depth,
                        GLenum format, GLenum type, const GLvoid **pixels) {
    // As for 2D images, with the depth included, so that the check spans all slices.
    const __glPixelPackModes &u = ctx->state.pixel_unpackModes;
    return listSource(ctx, __glClientImage3DBytes(u, width, height, depth, format, type), pixels);
}

template <auto Slot, typename T>
static void pixelMap(__glContextRec *ctx, GLint opcode, GLenum map, GLsizei n, const T *values) {
    // Must come before listSource changes `values`: with an unpack buffer bound, the immediate
    // call expects the application's original offset.
    runNow<Slot>(ctx, map, n, values);
    // The range is checked before n is multiplied or used as a length, and an oversized map is
    // recorded as an error without reading it.
    if (n < 0 || n > __GL_MAX_PIXEL_MAP_TABLE) return __gllc_Error(ctx, GL_INVALID_VALUE);
    if (!listSource(ctx, (uint64_t)n * sizeof(T), &values)) return;
    GLint length;
    GLubyte *p = openData(ctx, opcode, {(GLint)map, n}, (int64_t)sizeof(T) * n, false, &length);
    if (!p) return;
    putData(p, values, (int64_t)sizeof(T) * n);
    __glEndRecord(ctx, length);
}

void __gllc_PixelMapfv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLfloat *values) {
    pixelMap<SLOT(PixelMapfv)>(ctx, __GL_OP_PixelMapfv, map, mapsize, values);
}
void __gllc_PixelMapuiv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLuint *values) {
    pixelMap<SLOT(PixelMapuiv)>(ctx, __GL_OP_PixelMapuiv, map, mapsize, values);
}
// An odd number of 16-bit entries leaves two bytes over, which putData zeroes.
void __gllc_PixelMapusv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLushort *values) {
    pixelMap<SLOT(PixelMapusv)>(ctx, __GL_OP_PixelMapusv, map, mapsize, values);
}

// ---- images ---------------------------------------------------------------------------------

// Writes the application's image unpacked into a tight image (zeros for a null pointer);
// returns the end of the padded image.
static GLubyte *putImage(__glContextRec *ctx, GLubyte *p, GLsizei width, GLsizei height,
                         GLenum format, GLenum type, const GLvoid *pixels) {
    // This is the size after unpacking, and p must have room for it rounded up to a multiple of 4.
    const int64_t bytes = (int64_t)__glImageSize(width, height, format, type);
    if (pixels)
        __glFillImage(ctx, width, height, format, type, pixels, p);
    else
        memset(p, 0, (size_t)bytes);
    // Clears the one to three bytes between the image and the next word, so that no stale memory
    // ends up in the record.
    memset(p + bytes, 0, (size_t)(__glPad4(bytes) - bytes));
    return p + __glPad4(bytes);
}

// Image sizes above this cannot be recorded; asking for them ends the list as out of storage.
static int64_t imageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type) {
    // 0x7FFFFFFC is the largest multiple of 4 that a GLint holds. Anything larger becomes
    // 0x80000000, a length no GLint can express, and the cap also keeps a huge unsigned size from
    // turning negative when cast.
    const uint64_t size = __glImageSize(width, height, format, type);
    return size > 0x7FFFFFFCu ? (int64_t)0x7FFFFFFC + 4 : (int64_t)size;
}

static void imageRecord(__glContextRec *ctx, GLint opcode, std::initializer_list<GLint> words,
                        GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const GLvoid *pixels) {
    GLint length;
    // The space is reserved with the same size function that putImage uses, so the unpacked image
    // fits the record exactly. Callers must have checked sizes, format and type.
    GLubyte *p =
        openData(ctx, opcode, words, imageBytes(width, height, format, type), false, &length);
    if (!p) return;
    putImage(ctx, p, width, height, format, type, pixels);
    __glEndRecord(ctx, length);
}

// Layout after the opcode: six 4-byte fields, 24 bytes, then the unpacked bits. The image uses the
// GL_COLOR_INDEX and GL_BITMAP path, as a bitmap has no format arguments.
void __gllc_Bitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                   GLfloat xmove, GLfloat ymove, const GLubyte *bitmap) {
    runNow<SLOT(Bitmap)>(ctx, width, height, xorig, yorig, xmove, ymove, bitmap);
    // Negative sizes must be turned away before listImage, which computes a byte count from them.
    if (width < 0 || height < 0) return __gllc_Error(ctx, GL_INVALID_VALUE);
    if (!listImage(ctx, width, height, GL_COLOR_INDEX, GL_BITMAP, &bitmap)) return;
    const __glBitmap b = {width, height, xorig, yorig, xmove, ymove};
    GLint length;
    // The fields are counted as data and not as leading words, because four of them are floats and
    // the word list takes GLints.
    GLubyte *p =
        openData(ctx, __GL_OP_Bitmap, {}, 24 + imageBytes(width, height, GL_COLOR_INDEX, GL_BITMAP),
                 false, &length);
    if (!p) return;
    put(p, b.width), put(p + 4, b.height), put(p + 8, b.Xbo), put(p + 12, b.Ybo);
    put(p + 16, b.Xbi), put(p + 20, b.Ybi);
    // A null bitmap is stored as zero bits. The fields before it still carry the raster-position
    // move.
    putImage(ctx, p + 24, width, height, GL_COLOR_INDEX, GL_BITMAP, bitmap);
    __glEndRecord(ctx, length);
}

// The size is fixed at 32 x 32 bits, so no size words are recorded: the player can rely on 128
// bytes of mask.
void __gllc_PolygonStipple(__glContextRec *ctx, const GLubyte *mask) {
    runNow<SLOT(PolygonStipple)>(ctx, mask);
    if (!listImage(ctx, 32, 32, GL_COLOR_INDEX, GL_BITMAP, &mask)) return;
    imageRecord(ctx, __GL_OP_PolygonStipple, {}, 32, 32, GL_COLOR_INDEX, GL_BITMAP, mask);
}

// GL_BITMAP is accepted with index formats alone, because it carries one bit per pixel and no
// colour components.
static bool isDrawPixelsType(GLenum format, GLenum type) {
    return __glIsPixelType(type) || (type == GL_BITMAP && __glIsIndex(format));
}

void __gllc_DrawPixels(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                       GLenum type, const GLvoid *pixels) {
    runNow<SLOT(DrawPixels)>(ctx, width, height, format, type, pixels);
    if (width < 0 || height < 0) return __gllc_Error(ctx, GL_INVALID_VALUE);
    // Packed types are checked against the format first, so a mismatch is recorded with its own
    // error and not as GL_INVALID_ENUM from the check below.
    if (GLenum e = __glPackedFormatError(format, type)) return __gllc_Error(ctx, e);
    // Called with a size of 0 x 0, so that the result says just whether the format and type are
    // known.
    if (__glDrawPixels_size(format, type, 0, 0) < 0 || !isDrawPixelsType(format, type))
        return __gllc_Error(ctx, GL_INVALID_ENUM);
    if (!listImage(ctx, width, height, format, type, &pixels)) return;
    // The unpack modes are not recorded. The image is already tight, so the player must read it
    // without applying the pixel-store modes again.
    imageRecord(ctx, __GL_OP_DrawPixels, {width, height, (GLint)format, (GLint)type}, width, height,
                format, type, pixels);
}

// Bytes of a texture record's image, padded; its last word, so that it can be skipped. A texture
// image from a null pointer is recorded with no rows: its texels are undefined.
static GLint paddedBytes(GLsizei width, GLsizei height, GLenum format, GLenum type) {
    // Computed from the same imageBytes as the record itself, so the skip distance matches the
    // data that follows. 10 bytes of image give 12.
    return (GLint)__glPad4(imageBytes(width, height, format, type));
}

// The format and type checks of the texture image calls; 0 when the record can be built.
static GLenum texImageError(GLsizei width, GLsizei height, GLenum format, GLenum type) {
    // Sizes come first because later steps multiply them. The 1D calls pass a height of 1, which
    // leaves the width as the one size under test.
    if (width < 0 || height < 0) return GL_INVALID_VALUE;
    if (GLenum e = __glPackedFormatError(format, type)) return e;
    if (!__glIsTexImageFormat(format) || !__glIsTexImageType(format, type)) return GL_INVALID_ENUM;
    return 0;
}

void __gllc_TexImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels) {
    // Proxy calls are queries about whether an image would fit. They run at once in both list
    // modes and leave no record.
    if (target == GL_PROXY_TEXTURE_1D)
        return ctx->immedTable.TexImage1D(ctx, target, level, internalformat, width, border, format,
                                          type, pixels);
    runNow<SLOT(TexImage1D)>(ctx, target, level, internalformat, width, border, format, type,
                             pixels);
    // The immediate call above has already run with the same arguments, so in execute mode it can
    // report the error now, and this record raises it again at playback.
    if (target != GL_TEXTURE_1D) return __gllc_Error(ctx, GL_INVALID_ENUM);
    if (GLenum e = texImageError(width, 1, format, type)) return __gllc_Error(ctx, e);
    if (!listImage(ctx, width, 1, format, type, &pixels)) return;
    // Tested after listImage, because with an unpack buffer bound a null pointer is offset 0 and
    // becomes a real address there. With no rows the data is empty and the last word is 0.
    const GLsizei rows = pixels ? 1 : 0;
    imageRecord(ctx, __GL_OP_TexImage1D,
                {(GLint)target, level, internalformat, width, border, (GLint)format, (GLint)type,
                 paddedBytes(width, rows, format, type)},
                width, rows, format, type, pixels);
}

void __gllc_TexImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels) {
    // Both the 2D and the cube-map proxy come through this call, so both are run at once and left
    // out of the list.
    if (target == GL_PROXY_TEXTURE_2D || target == GL_PROXY_TEXTURE_CUBE_MAP)
        return ctx->immedTable.TexImage2D(ctx, target, level, internalformat, width, height, border,
                                          format, type, pixels);
    runNow<SLOT(TexImage2D)>(ctx, target, level, internalformat, width, height, border, format,
                             type, pixels);
    // The accepted targets are the plain 2D one and the single cube faces.
    if (target != GL_TEXTURE_2D && !__glIsCubeFaceTarget(target))
        return __gllc_Error(ctx, GL_INVALID_ENUM);
    if (GLenum e = texImageError(width, height, format, type)) return __gllc_Error(ctx, e);
    if (!listImage(ctx, width, height, format, type, &pixels)) return;
    // The height word below keeps the requested height; `rows` affects just the data. A 64 x 64
    // image from a null pointer is recorded as 64 x 64 with 0 bytes of texels.
    const GLsizei rows = pixels ? height : 0;
    imageRecord(ctx, __GL_OP_TexImage2D,
                {(GLint)target, level, internalformat, width, height, border, (GLint)format,
                 (GLint)type, paddedBytes(width, rows, format, type)},
                width, rows, format, type, pixels);
}

void __gllc_TexSubImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLsizei width, GLenum format, GLenum type, const GLvoid *pixels) {
    if (target == GL_PROXY_TEXTURE_1D)
        return ctx->immedTable.TexSubImage1D(ctx, target, level, xoffset, width, format, type,
                                             pixels);
    // The immediate call must see the application's pointer before listImage replaces it.
    runNow<SLOT(TexSubImage1D)>(ctx, target, level, xoffset, width, format, type, pixels);
    if (GLenum e = texImageError(width, 1, format, type)) return __gllc_Error(ctx, e);
    if (!listImage(ctx, width, 1, format, type, &pixels)) return;
    // The row count stays 1 even for a null pointer, so a missing sub-image is stored as zeros,
    // unlike in TexImage1D.
    imageRecord(ctx, __GL_OP_TexSubImage1D,
                {(GLint)target, level, xoffset, width, (GLint)format, (GLint)type,
                 paddedBytes(width, 1, format, type)},
                width, 1, format, type, pixels);
}

void __gllc_TexSubImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                          const GLvoid *pixels) {
    if (target == GL_PROXY_TEXTURE_2D)
        return ctx->immedTable.TexSubImage2D(ctx, target, level, xoffset, yoffset, width, height,
                                             format, type, pixels);
    // In execute mode the texture is updated here from the application's memory; the record is
    // built separately from the same source.
    runNow<SLOT(TexSubImage2D)>(ctx, target, level, xoffset, yoffset, width, height, format, type,
                                pixels);
    if (GLenum e = texImageError(width, height, format, type)) return __gllc_Error(ctx, e);
    if (!listImage(ctx, width, height, format, type, &pixels)) return;
    // Both offsets come before the sizes. Eight argument words and the padded byte count make a
    // 40-byte head including the opcode.
    imageRecord(ctx, __GL_OP_TexSubImage2D,
                {(GLint)target, level, xoffset, yoffset, width, height, (GLint)format, (GLint)type,
                 paddedBytes(width, height, format, type)},
                width, height, format, type, pixels);
}

// Bytes of a tight 3D image: depth tight 2D images (limited as imageBytes is).
static int64_t image3DBytes(GLsizei width, GLsizei height, GLsizei depth, GLenum format,
                            GLenum type) {
    // The depth must not be negative, as the cast would turn it into an enormous number; both
    // callers check it first.
    const uint64_t size = __glImageSize(width, height, format, type) * (uint64_t)depth;
    return size > 0x7FFFFFFCu ? (int64_t)0x7FFFFFFC + 4 : (int64_t)size;
}

// Records a 3D image tightly, image by image under the unpack modes.
static void image3DRecord(__glContextRec *ctx, GLint opcode, std::initializer_list<GLint> words,
                          GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type,
                          const GLvoid *pixels) {
    GLint length;
    const int64_t bytes = image3DBytes(width, height, depth, format, type);
    GLubyte *p = openData(ctx, opcode, words, bytes, false, &length);
    if (!p) return;
    // A reference to the live unpack modes, which the loop rewrites for each slice because
    // __glFillImage reads them from the context.
    __glPixelPackModes &m = ctx->state.pixel_unpackModes;
    const __glPixelPackModes saved = m;
    const int64_t slice = (int64_t)__glImageSize(width, height, format, type);
    // Clearing everything first covers the padding, a null pointer and any slice the loop does not
    // fill.
    memset(p, 0, (size_t)__glPad4(bytes));
    // Each slice is unpacked as a 2D image into its place: with 48-byte slices, slice 2 starts at
    // byte 96. The modes are derived from the saved copy each time, so changes do not add up from
    // slice to slice.
    for (GLsizei z = 0; z < depth && pixels; z++)
        if (__glImageSliceModes(saved, height, z, &m))
            __glFillImage(ctx, width, height, format, type, pixels, p + z * slice);
    // Without this the application's pixel-store settings would remain those of the last slice.
    m = saved;
    __glEndRecord(ctx, length);
}

void __gllc_TexImage3D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLsizei height, GLsizei depth, GLint border, GLenum format,
                       GLenum type, const GLvoid *pixels) {
    if (target == GL_PROXY_TEXTURE_3D)
        return ctx->immedTable.TexImage3D(ctx, target, level, internalformat, width, height, depth,
                                          border, format, type, pixels);
    runNow<SLOT(TexImage3D)>(ctx, target, level, internalformat, width, height, depth, border,
                             format, type, pixels);
    if (target != GL_TEXTURE_3D) return __gllc_Error(ctx, GL_INVALID_ENUM);
    // Checked apart from the other sizes, since texImageError knows just width and height, and
    // before the depth enters any size.
    if (depth < 0) return __gllc_Error(ctx, GL_INVALID_VALUE);
    if (GLenum e = texImageError(width, height, format, type)) return __gllc_Error(ctx, e);
    if (!listImage3D(ctx, width, height, depth, format, type, &pixels)) return;
    // No padded byte count ends the words here, unlike in the 1D and 2D records. A null pointer
    // still stores the full depth of zeros.
    image3DRecord(ctx, __GL_OP_TexImage3D,
                  {(GLint)target, level, internalformat, width, height, depth, border,
                   (GLint)format, (GLint)type},
                  width, height, depth, format, type, pixels);
}

void __gllc_TexSubImage3D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLint yoffset, GLint zoffset, GLsizei width, GLsizei height,
                          GLsizei depth, GLenum format, GLenum type, const GLvoid *pixels) {
    if (target == GL_PROXY_TEXTURE_3D)
        return ctx->immedTable.TexSubImage3D(ctx, target, level, xoffset, yoffset, zoffset, width,
                                             height, depth, format, type, pixels);
    runNow<SLOT(TexSubImage3D)>(ctx, target, level, xoffset, yoffset, zoffset, width, height, depth,
                                format, type, pixels);
    // The checks follow the immediate call and precede listImage3D, which needs valid sizes to
    // compute how much is read.
    if (depth < 0) return __gllc_Error(ctx, GL_INVALID_VALUE);
    if (GLenum e = texImageError(width, height, format, type)) return __gllc_Error(ctx, e);
    if (!listImage3D(ctx, width, height, depth, format, type, &pixels)) return;
    image3DRecord(ctx, __GL_OP_TexSubImage3D,
                  {(GLint)target, level, xoffset, yoffset, zoffset, width, height, depth,
                   (GLint)format, (GLint)type},
                  width, height, depth, format, type, pixels);
}

// ---- evaluator maps -------------------------------------------------------------------------

// Stores uorder x vorder points of k values compactly as floats, point (i, j) read at
// i * ustride + j * vstride.
template <typename T>
static void putMap(GLubyte *p, GLint k, GLint uorder, GLint vorder, GLint ustride, GLint vstride,
                   const T *points) {
    // v varies fastest, matching the evaluator's own layout. With k = 3, vorder = 4, ustride = 20
    // and vstride = 4, point (1, 2) is read from value 28 and stored as value (1 * 4 + 2) * 3 =
    // 18. p moves 4 bytes per value even when the source is double.
    for (GLint i = 0; i < uorder; i++)
        for (GLint j = 0; j < vorder; j++)
            for (GLint c = 0; c < k; c++, p += 4)
                put(p, (GLfloat)points[(ptrdiff_t)i * ustride + (ptrdiff_t)j * vstride + c]);
}

template <auto Slot, typename T>
static void map1(__glContextRec *ctx, GLint opcode, GLenum target, T u1, T u2, GLint stride,
                 GLint order, const T *points) {
    runNow<Slot>(ctx, target, u1, u2, stride, order, points);
    // k is the number of values per point and is negative for a target that is no map, so it must
    // be tested before any size is built from it.
    const GLint k = __glEvalComputeK(target);
    if (k < 0) return __gllc_Error(ctx, GL_INVALID_ENUM);
    // A stride below k would make points overlap, and u1 == u2 would leave a domain of zero width
    // to divide by. The limit of 30 keeps the order within the coefficient arrays.
    if (order > 30 || stride < k || order < 1 || u1 == u2)
        return __gllc_Error(ctx, GL_INVALID_VALUE);
    GLint length;
    // The domain keeps the type T while the points become floats. For k = 3 and order 4, a float
    // map has 8 + 48 = 56 bytes of data and a double map 16 + 48 = 64.
    GLubyte *p = openData(ctx, opcode, {(GLint)target, order},
                          2 * (int64_t)sizeof(T) + 4 * k * order, false, &length);
    if (!p) return;
    put(p, u1), put(p + sizeof(T), u2);
    // A curve is stored as a surface with a single v point, so its stride is the u stride and the
    // v stride is not used.
    putMap(p + 2 * sizeof(T), k, order, 1, stride, 0, points);
    __glEndRecord(ctx, length);
}

template <auto Slot, typename T>
static void map2(__glContextRec *ctx, GLint opcode, GLenum target, T u1, T u2, GLint ustride,
                 GLint uorder, T v1, T v2, GLint vstride, GLint vorder, const T *points) {
    runNow<Slot>(ctx, target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points);
    const GLint k = __glEvalComputeK(target);
    if (k < 0) return __gllc_Error(ctx, GL_INVALID_ENUM);
    // The same rules as for a curve, applied to each direction by itself. Both strides are
    // measured in values of T, not in bytes.
    if (uorder > 30 || ustride < k || uorder < 1 || u1 == u2 || vstride < k || vorder > 30 ||
        vorder < 1 || v1 == v2)
        return __gllc_Error(ctx, GL_INVALID_VALUE);
    GLint length;
    // The strides are left out, since the stored points are compact and the orders give their
    // layout. A 4 x 4 float map with k = 3 takes 16 + 192 = 208 bytes of data.
    GLubyte *p = openData(ctx, opcode, {(GLint)target, uorder, vorder},
                          4 * (int64_t)sizeof(T) + 4 * k * uorder * vorder, false, &length);
    if (!p) return;
    // The domain is stored as u1, u2, v1, v2, without the strides and orders that stand between
    // them in the argument list.
    put(p, u1), put(p + sizeof(T), u2), put(p + 2 * sizeof(T), v1), put(p + 3 * sizeof(T), v2);
    putMap(p + 4 * sizeof(T), k, uorder, vorder, ustride, vstride, points);
    __glEndRecord(ctx, length);
}

void __gllc_Map1d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint stride,
                  GLint order, const GLdouble *points) {
    map1<SLOT(Map1d)>(ctx, __GL_OP_Map1d, target, u1, u2, stride, order, points);
}
void __gllc_Map1f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint stride,
                  GLint order, const GLfloat *points) {
    map1<SLOT(Map1f)>(ctx, __GL_OP_Map1f, target, u1, u2, stride, order, points);
}
void __gllc_Map2d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint ustride,
                  GLint uorder, GLdouble v1, GLdouble v2, GLint vstride, GLint vorder,
                  const GLdouble *points) {
    // The argument order of the GL call is kept up to here; map2 alone rearranges it for the
    // record.
    map2<SLOT(Map2d)>(ctx, __GL_OP_Map2d, target, u1, u2, ustride, uorder, v1, v2, vstride, vorder,
                      points);
}
void __gllc_Map2f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint ustride,
                  GLint uorder, GLfloat v1, GLfloat v2, GLint vstride, GLint vorder,
                  const GLfloat *points) {
    map2<SLOT(Map2f)>(ctx, __GL_OP_Map2f, target, u1, u2, ustride, uorder, v1, v2, vstride, vorder,
                      points);
}

// ---- vertex arrays --------------------------------------------------------------------------

// An enabled client array while it is captured.
struct __glCapturedArray {
    // The call that delivers one element of this array; it is copied into the record's entry for
    // use at playback.
    __glArrayFetch fetch;
    // Points into the context's state, so it is valid just while the record is being built.
    const __glClientArray *array;
    GLint components;
    GLenum type;
    // The tight size of an element, components times type size, whatever stride the source uses.
    GLint elementBytes;
    const GLubyte *base;  // where element 0 is read: client memory or a buffer's storage
};

// The enabled client arrays in the order the drawing calls deliver them; limit receives how
// many elements each holds (see __glArrayBase). -1 when a buffer cannot be read.
static GLint enabledArrays(__glContextRec *ctx, __glCapturedArray *out, int64_t *limit) {
    const rasState &s = ctx->state;
    const __glVertexArrayMachine &m = ctx->vertexArray;
    GLint n = 0;
    // Goes false when any enabled array has no readable base. The remaining arrays are still
    // visited, and the caller learns of it through -1.
    bool readable = true;
    *limit = INT64_MAX;
    auto add = [&](GLboolean on, __glArrayFetch fetch, const __glClientArray &a, GLint components,
                   GLenum type) {
        if (on != 1) return;
        // A stride of 0 means tightly packed, so three floats then advance by 12 bytes. The
        // effective stride is needed to work out how many elements fit in a buffer.
        const GLint bytes = components * __glTypeSize(type);
        int64_t held;
        const GLubyte *base = __glArrayBase(ctx, a, a.stride ? a.stride : bytes, bytes, &held);
        readable = readable && base;
        // The smallest array sets the limit, because an element is read from all enabled arrays.
        // INT64_MAX stands for no limit.
        if (held < *limit) *limit = held;
        out[n++] = {fetch, &a, components, type, bytes, base};
    };
    // Edge flags have no type or size of their own to choose, so they are captured as single
    // unsigned bytes.
    add(s.vertexArray_EdgeFlagArrayEnabled, m.edgeFlagCall, s.vertexArray_EdgeFlag, 1,
        GL_UNSIGNED_BYTE);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
        add(s.vertexArray_TexCoordArrayEnabled[u], m.texCoordCall[u], s.vertexArray_TexCoord[u],
            s.vertexArray_TexCoord[u].size, s.vertexArray_TexCoord[u].type);
    add(s.vertexArray_ColorArrayEnabled, m.colorCall, s.vertexArray_Color, s.vertexArray_Color.size,
        s.vertexArray_Color.type);
    // The component count is fixed at 3 here and for normals, and at 1 for fog coordinates and
    // indices; the other arrays supply their own size.
    add(s.vertexArray_SecondaryColorArrayEnabled, m.secondaryColorCall,
        s.vertexArray_SecondaryColor, 3, s.vertexArray_SecondaryColor.type);
    add(s.vertexArray_FogCoordArrayEnabled, m.fogCoordCall, s.vertexArray_FogCoord, 1,
        s.vertexArray_FogCoord.type);
    add(s.vertexArray_IndexArrayEnabled, m.indexCall, s.vertexArray_Index, 1,
        s.vertexArray_Index.type);
    add(s.vertexArray_NormalArrayEnabled, m.normalCall, s.vertexArray_Normal, 3,
        s.vertexArray_Normal.type);
    // Vertices must come last: delivering a vertex issues it with the current attributes, so all
    // of those have to be set before.
    add(s.vertexArray_VertexArrayEnabled, m.vertexCall, s.vertexArray_Vertex,
        s.vertexArray_Vertex.size, s.vertexArray_Vertex.type);
    return readable ? n : -1;
}

// Writes an array record: the snapshot head, one entry per captured array, then for each array
// the elements `element(v)` for v in [0, count), tightly packed and padded to 4 bytes.
template <typename ElementOf>
static void arrayRecord(__glContextRec *ctx, GLint opcode, GLenum mode, GLint first, GLsizei count,
                        ElementOf element) {
    __glCapturedArray arrays[__GL_MAX_CAPTURED_ARRAYS];
    int64_t limit;
    // With no array enabled n is 0, and a record with the head alone is still written.
    const GLint n = enabledArrays(ctx, arrays, &limit);
    if (n < 0) return;
    // Elements past a buffer's end are not read: nothing is recorded.
    for (GLsizei v = 0; limit != INT64_MAX && v < count; v++)
        if (element(v) < 0 || element(v) >= limit) return __gllc_Error(ctx, GL_INVALID_OPERATION);
    // Each array is padded by itself. Three elements of 3-byte colours take 9 bytes, stored as 12,
    // and three float positions take 36, so the sum is 48.
    int64_t data = 0;
    for (GLint k = 0; k < n; k++) data += __glPad4((int64_t)arrays[k].elementBytes * count);
    GLint length;
    GLubyte *p = openData(ctx, opcode, {(GLint)mode, first, count, n},
                          (int64_t)n * (int64_t)sizeof(__glArrayEntry) + data, false, &length);
    if (!p) return;
    // All entries precede all data, so the player can work out from element sizes and count where
    // each array begins. memcpy is used because p need not be aligned for a pointer.
    for (GLint k = 0; k < n; k++, p += sizeof(__glArrayEntry)) {
        const __glArrayEntry e = {arrays[k].fetch, arrays[k].elementBytes};
        memcpy(p, &e, sizeof e);
    }
    for (GLint k = 0; k < n; k++) {
        const __glCapturedArray &a = arrays[k];
        const int64_t bytes = (int64_t)a.elementBytes * count;
        // Elements are fetched one by one, since `element` may return any order or repeat an
        // index; in the record they lie side by side in drawing order.
        for (GLsizei v = 0; v < count; v++)
            __glFillArray(element(v), a.components, a.type, a.array->stride, 1, a.base,
                          p + (ptrdiff_t)v * a.elementBytes);
        // Matches the padding counted in `data` above; the two must agree or the record would
        // overrun its reserved length.
        memset(p + bytes, 0, (size_t)(__glPad4(bytes) - bytes));
        p += __glPad4(bytes);
    }
    __glEndRecord(ctx, length);
}

void __gllc_ArrayElement(__glContextRec *ctx, GLint i) {
    runNow<SLOT(ArrayElement)>(ctx, i);
    // A snapshot of one element. The mode word is 0 as a filler, since a single element has no
    // primitive mode, and the index is kept in `first`.
    arrayRecord(ctx, __GL_OP_ArrayElement, 0, i, 1, [i](GLsizei) { return i; });
}

void __gllc_DrawArrays(__glContextRec *ctx, GLenum mode, GLint first, GLsizei count) {
    runNow<SLOT(DrawArrays)>(ctx, mode, first, count);
    // The primitive modes run without gaps from 0 to GL_POLYGON, and GLenum is unsigned, so one
    // comparison covers the range.
    if (mode > GL_POLYGON) return __gllc_Error(ctx, GL_INVALID_ENUM);
    if (count < 0 || first < 0) return __gllc_Error(ctx, GL_INVALID_VALUE);
    // The data is captured now, so later changes to the client arrays or their enables do not
    // alter the list. With first = 5 and count = 3, elements 5, 6 and 7 are stored.
    arrayRecord(ctx, __GL_OP_DrawArrays, mode, first, count,
                [first](GLsizei v) { return first + v; });
}

template <typename T>
static GLint indexAt(const GLvoid *indices, GLsizei v) {
    T index;
    // The index array may start at any byte address, so the value is copied out and not read
    // through a typed pointer.
    memcpy(&index, static_cast<const GLubyte *>(indices) + (size_t)v * sizeof(T), sizeof index);
    return (GLint)index;
}

void __gllc_DrawElements(__glContextRec *ctx, GLenum mode, GLsizei count, GLenum type,
                         const GLvoid *indices) {
    runNow<SLOT(DrawElements)>(ctx, mode, count, type, indices);
    if (mode > GL_POLYGON) return __gllc_Error(ctx, GL_INVALID_ENUM);
    if (count < 0) return __gllc_Error(ctx, GL_INVALID_VALUE);
    // Chooses the reader for the index type once, before the loop; a null result marks a type that
    // glDrawElements does not accept.
    GLint (*at)(const GLvoid *, GLsizei) = type == GL_UNSIGNED_BYTE    ? indexAt<GLubyte>
                                           : type == GL_UNSIGNED_SHORT ? indexAt<GLushort>
                                           : type == GL_UNSIGNED_INT   ? indexAt<GLuint>
                                                                       : nullptr;
    if (!at) return __gllc_Error(ctx, GL_INVALID_ENUM);
    // Replaces the index pointer by the address to read from, which has to happen after the
    // immediate call used the original. On null nothing more is recorded here.
    if (!(indices = __glElementBase(ctx, count, type, indices))) return;
    // Indices are resolved while compiling and are not stored. The list 0, 1, 2, 2, 1, 3 gives six
    // consecutive elements with 1 and 2 stored twice, so `first` is 0 and playback can walk
    // straight through.
    arrayRecord(ctx, __GL_OP_DrawElements, mode, 0, count,
                [at, indices](GLsizei v) { return at(indices, v); });
}
