// Execute handlers: each performs one list record through the handler the direct call reaches
// (the context's immediate table) and returns the bytes of arguments it used.
#include <string.h>

#include "raster/bitmap.h"
#include "api/handlers.h"
#include "transform/lighting.h"
#include "list/listrec.h"
#include "pixel/pixel.h"
#include "raster/point.h"
#include "raster/rasScanline.h"
#include "texture/texture2.h"

using namespace __gllist;

// Names a table slot as a pointer to member, which can be a template argument. Each instantiation
// is tied to one slot, but the handler in it is read from ctx->immedTable when the record runs, so
// a table changed since then is respected.
#define SLOT(name) &__glProcTable::name

// Left undefined on purpose of the matching below: a slot whose signature fits neither
// specialisation fails to compile instead of being replayed with a wrong element type.
template <typename F>
struct VectorSlot;
template <typename T>
struct VectorSlot<void (*)(__glContextRec *, const T *)> {
    using Element = T;
};
// Handlers that take two vectors of the same type, as the rectangle calls do; see replayRect.
template <typename T>
struct VectorSlot<void (*)(__glContextRec *, const T *, const T *)> {
    using Element = T;
};

// The calls whose record is their own arguments (record P in api/calls.h).
#define __GL_EXECUTE_P(name)                                        \
    GLint __glle_##name(__glContextRec *ctx, const GLubyte *args) { \
        return replay<SLOT(name)>(ctx, args);                       \
    }
// Vector records: the handler reads the values in place.
template <auto Slot, GLint N>
static inline GLint replayVector(__glContextRec *ctx, const GLubyte *args) {
    using T = typename VectorSlot<SlotType<Slot>>::Element;
    (ctx->immedTable.*Slot)(ctx, reinterpret_cast<const T *>(args));
    // The size depends on type and count alone. One GLshort takes 2 bytes and is padded to 4;
    // three GLfloats take 12 and need no padding.
    return (GLint)__glPad4(N * (GLint)sizeof(T));
}

// The vector records of n values (record Vn in api/calls.h).
#define __GL_EXECUTE_VECTOR(name, n)                                \
    GLint __glle_##name(__glContextRec *ctx, const GLubyte *args) { \
        return replayVector<SLOT(name), n>(ctx, args);              \
    }
#define __GL_EXECUTE_V2(name) __GL_EXECUTE_VECTOR(name, 2)
#define __GL_EXECUTE_V3(name) __GL_EXECUTE_VECTOR(name, 3)
#define __GL_EXECUTE_V4(name) __GL_EXECUTE_VECTOR(name, 4)
// Expands to nothing, so a slot marked C needs a handler written by hand below. Writing one by
// hand for a slot with any other mark would define the same function twice.
#define __GL_EXECUTE_C(name)
// Only name and record matter here: the record mark is pasted onto the macro name, so a mark of V3
// selects __GL_EXECUTE_V3.
#define __GL_EXECUTE(index, name, ret, params, a, shape, record) __GL_EXECUTE_##record(name)
__GL_RECORDED_SLOTS(__GL_EXECUTE)

template <auto Slot>
static inline GLint replayRect(__glContextRec *ctx, const GLubyte *args) {
    using T = typename VectorSlot<SlotType<Slot>>::Element;
    // The two corners lie back to back, so the second starts two elements in. For Rectsv, the
    // first corner is bytes 0 to 3, the second bytes 4 to 7, and 8 is returned.
    const T *v = reinterpret_cast<const T *>(args);
    (ctx->immedTable.*Slot)(ctx, v, v + 2);
    return (GLint)__glPad4(4 * (GLint)sizeof(T));
}

// Parameter vectors: one or two enums, then as many values as the parameter name takes.
template <typename F>
struct ParameterSlot;
// Takes the handler's signature apart: Element gives the value size, enums the number of leading
// 4-byte words, and call unpacks both into the handler's arguments.
template <typename T>
struct ParameterSlot<void (*)(__glContextRec *, GLenum, const T *)> {
    using Element = T;
    static constexpr GLint enums = 1;
    template <typename Fn>
    static void call(Fn fn, __glContextRec *ctx, const GLubyte *p) {
        fn(ctx, get<GLenum>(p), reinterpret_cast<const T *>(p + 4));
    }
};
template <typename T>
struct ParameterSlot<void (*)(__glContextRec *, GLenum, GLenum, const T *)> {
    using Element = T;
    // With two enums the values start at byte 8 instead of 4; enums and the offsets in call must
    // agree, because replayParameters computes the record size from enums.
    static constexpr GLint enums = 2;
    template <typename Fn>
    static void call(Fn fn, __glContextRec *ctx, const GLubyte *p) {
        fn(ctx, get<GLenum>(p), get<GLenum>(p + 4), reinterpret_cast<const T *>(p + 8));
    }
};

// Count must be the size function that belongs to Slot: it decides how far the replay advances,
// while the handler decides for itself how many values it reads.
template <auto Slot, GLint (*Count)(GLenum)>
static inline GLint replayParameters(__glContextRec *ctx, const GLubyte *args) {
    using P = ParameterSlot<SlotType<Slot>>;
    // The parameter name is the last enum before the values: at byte 0 when there is one enum, at
    // byte 4 when a light, face, target or coordinate comes first.
    const GLint n = Count(get<GLenum>(args + 4 * (P::enums - 1)));
    P::call(ctx->immedTable.*Slot, ctx, args);
    // No padding is applied, since the element types used here are 4 or 8 bytes wide. Two enums
    // and four floats give 8 + 16 = 24; two enums and four doubles give 8 + 32 = 40.
    return 4 * P::enums + n * (GLint)sizeof(typename P::Element);
}

// ---- records of scalar arguments -------------------------------------------------------------

GLint __glle_ActiveTextureARB(__glContextRec *ctx, const GLubyte *args) {
    return replay<SLOT(ActiveTextureARB)>(ctx, args);
}

// ---- vector records --------------------------------------------------------------------------

GLint __glle_Indexdv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(Indexdv), 1>(ctx, args);
}
GLint __glle_Indexfv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(Indexfv), 1>(ctx, args);
}
GLint __glle_Indexiv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(Indexiv), 1>(ctx, args);
}
GLint __glle_Indexsv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(Indexsv), 1>(ctx, args);
}
// One byte of index still occupies four bytes in the record, because replayVector pads its result.
GLint __glle_Indexubv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(Indexubv), 1>(ctx, args);
}
// Sixteen values: 64 bytes as floats here, 128 as doubles in the LoadMatrixd and MultMatrixd
// records.
GLint __glle_LoadMatrixf(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(LoadMatrixf), 16>(ctx, args);
}
GLint __glle_LoadMatrixd(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(LoadMatrixd), 16>(ctx, args);
}
GLint __glle_MultMatrixf(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(MultMatrixf), 16>(ctx, args);
}
GLint __glle_MultMatrixd(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(MultMatrixd), 16>(ctx, args);
}
GLint __glle_EvalCoord1dv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(EvalCoord1dv), 1>(ctx, args);
}
GLint __glle_EvalCoord1fv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(EvalCoord1fv), 1>(ctx, args);
}
GLint __glle_EvalCoord2dv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(EvalCoord2dv), 2>(ctx, args);
}
GLint __glle_EvalCoord2fv(__glContextRec *ctx, const GLubyte *args) {
    return replayVector<SLOT(EvalCoord2fv), 2>(ctx, args);
}

GLint __glle_Rectdv(__glContextRec *ctx, const GLubyte *args) {
    return replayRect<SLOT(Rectdv)>(ctx, args);
}
GLint __glle_Rectfv(__glContextRec *ctx, const GLubyte *args) {
    return replayRect<SLOT(Rectfv)>(ctx, args);
}
GLint __glle_Rectiv(__glContextRec *ctx, const GLubyte *args) {
    return replayRect<SLOT(Rectiv)>(ctx, args);
}
GLint __glle_Rectsv(__glContextRec *ctx, const GLubyte *args) {
    return replayRect<SLOT(Rectsv)>(ctx, args);
}

// ---- parameter vectors ----------------------------------------------------------------------

GLint __glle_Fogfv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(Fogfv), __glFogfv_size>(ctx, args);
}
GLint __glle_PointParameterfvARB(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(PointParameterfvARB), __glPointParameterfv_size>(ctx, args);
}
GLint __glle_Fogiv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(Fogiv), __glFogiv_size>(ctx, args);
}
GLint __glle_Lightfv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(Lightfv), __glLightfv_size>(ctx, args);
}
GLint __glle_Lightiv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(Lightiv), __glLightiv_size>(ctx, args);
}
GLint __glle_LightModelfv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(LightModelfv), __glLightModelfv_size>(ctx, args);
}
GLint __glle_LightModeliv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(LightModeliv), __glLightModeliv_size>(ctx, args);
}
GLint __glle_Materialfv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(Materialfv), __glMaterialfv_size>(ctx, args);
}
GLint __glle_Materialiv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(Materialiv), __glMaterialiv_size>(ctx, args);
}
GLint __glle_TexParameterfv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(TexParameterfv), __glTexParameterfv_size>(ctx, args);
}
GLint __glle_TexParameteriv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(TexParameteriv), __glTexParameteriv_size>(ctx, args);
}
GLint __glle_TexEnvfv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(TexEnvfv), __glTexEnvfv_size>(ctx, args);
}
GLint __glle_TexEnviv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(TexEnviv), __glTexEnviv_size>(ctx, args);
}
GLint __glle_TexGendv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(TexGendv), __glTexGendv_size>(ctx, args);
}
GLint __glle_TexGenfv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(TexGenfv), __glTexGenfv_size>(ctx, args);
}
GLint __glle_TexGeniv(__glContextRec *ctx, const GLubyte *args) {
    return replayParameters<SLOT(TexGeniv), __glTexGeniv_size>(ctx, args);
}

// ---- records of their own layout ------------------------------------------------------------

GLint __glle_CallList(__glContextRec *ctx, const GLubyte *args) {
    // Goes straight to DoCallList and not through the immediate table, unlike the handlers above.
    DoCallList(ctx, get<GLuint>(args));
    return 4;
}

// The count and type take 8 bytes and the list names follow in the caller's own type. Three
// GL_UNSIGNED_BYTE names take 3 bytes, padded to 4, so 12 are used in all.
GLint __glle_CallLists(__glContextRec *ctx, const GLubyte *args) {
    const GLsizei n = get<GLsizei>(args);
    const GLenum type = get<GLenum>(args + 4);
    DoCallLists(ctx, n, type, args + 8);
    return 8 + (GLint)__glPad4(__glCallLists_size(n, type));
}

// Never written: double colours are recorded as floats.
GLint __glle_Color3dv(__glContextRec *ctx, const GLubyte *args) {
    GLdouble v[3];
    // Copying gives the handler an aligned array of doubles whatever the alignment of args; the
    // record itself is 24 bytes.
    memcpy(v, args, sizeof v);
    ctx->immedTable.Color3dv(ctx, v);
    return (GLint)sizeof v;
}

GLint __glle_Color4dv(__glContextRec *ctx, const GLubyte *args) {
    GLdouble v[4];
    memcpy(v, args, sizeof v);
    ctx->immedTable.Color4dv(ctx, v);
    return (GLint)sizeof v;
}

// Never written: two-component vertices are recorded with z = 0.
GLint __glle_Vertex2fv(__glContextRec *ctx, const GLubyte *args) {
    // This table entry takes x, y and z by value despite its name, so the two stored floats are
    // passed one by one and the missing z is supplied here. Only the 8 stored bytes count as used.
    ctx->immedTable.Vertex3fv(ctx, get<GLfloat>(args), get<GLfloat>(args + 4), 0.0f);
    return 8;
}

GLint __glle_EdgeFlagv(__glContextRec *ctx, const GLubyte *args) {
    // The flag is stored as a full 4-byte integer and narrowed here. The handler wants a pointer,
    // so it gets the address of this local, which is valid only during the call.
    const GLboolean flag = (GLboolean)get<GLint>(args);
    ctx->immedTable.EdgeFlagv(ctx, &flag);
    return 4;
}

GLint __glle_ClipPlane(__glContextRec *ctx, const GLubyte *args) {
    // The order differs from the call's: the four plane doubles fill bytes 0 to 31 and the plane
    // enum follows at 32.
    ctx->immedTable.ClipPlane(ctx, get<GLenum>(args + 32),
                              reinterpret_cast<const GLdouble *>(args));
    return 36;
}

GLint __glle_ColorMask(__glContextRec *ctx, const GLubyte *args) {
    // The four flags are single bytes packed into one word, so they are read by index and not with
    // get.
    ctx->immedTable.ColorMask(ctx, args[0], args[1], args[2], args[3]);
    return 4;
}

GLint __glle_PrioritizeTextures(__glContextRec *ctx, const GLubyte *args) {
    const GLsizei n = get<GLsizei>(args);
    // All n names come first, then all n priorities. With n = 3 the names start at byte 4, the
    // priorities at 16, and the record is 4 + 24 = 28 bytes; with n = 0 only the count is used.
    ctx->immedTable.PrioritizeTextures(
        ctx, n, reinterpret_cast<const GLuint *>(args + 4),
        reinterpret_cast<const GLclampf *>(args + 4 + 4 * (size_t)n));
    return 4 + 8 * n;
}

// What a call reads is stored in its record, images tight: while it is handed on, no pixel
// unpack buffer is bound and the unpack modes are those of a tight image.
struct __glTightUnpack {
    __glContextRec *ctx;
    __glPixelPackModes saved;
    GLuint savedBuffer;
    // Takes copies of both settings before overwriting them. The guard must be constructed before
    // the handler is called: with an unpack buffer still bound, the pointer into the record would
    // be taken as an offset into that buffer.
    explicit __glTightUnpack(__glContextRec *c)
        : ctx(c), saved(c->state.pixel_unpackModes), savedBuffer(c->state.pixel_UnpackBuffer) {
        ctx->state.pixel_unpackModes = {GL_FALSE, GL_FALSE, 0, 0, 0, 1, 0, 0};
        ctx->state.pixel_UnpackBuffer = 0;
    }
    // Runs when the handler's scope ends, on whichever path it leaves, so the application's own
    // unpack state is back before the next record executes.
    ~__glTightUnpack() {
        ctx->state.pixel_unpackModes = saved;
        ctx->state.pixel_UnpackBuffer = savedBuffer;
    }
};

template <typename F>
struct PixelMapSlot;
template <typename T>
struct PixelMapSlot<void (*)(__glContextRec *, GLenum, GLsizei, const T *)> {
    using Element = T;
};

// Layout is map enum, count, then the values from byte 8. Five GLushort entries take 10 bytes,
// padded to 12, so 20 are used.
template <auto Slot>
static GLint replayPixelMap(__glContextRec *ctx, const GLubyte *args) {
    using T = typename PixelMapSlot<SlotType<Slot>>::Element;
    const GLsizei n = get<GLsizei>(args + 4);
    // Pixel map calls also read through a bound unpack buffer, so they need the same guard as
    // images although their values have no rows.
    __glTightUnpack stored(ctx);
    (ctx->immedTable.*Slot)(ctx, get<GLenum>(args), n, reinterpret_cast<const T *>(args + 8));
    // The product is formed in 64 bits, so it cannot overflow before padding.
    return 8 + (GLint)__glPad4((int64_t)n * (int64_t)sizeof(T));
}

GLint __glle_PixelMapfv(__glContextRec *ctx, const GLubyte *args) {
    return replayPixelMap<SLOT(PixelMapfv)>(ctx, args);
}
GLint __glle_PixelMapuiv(__glContextRec *ctx, const GLubyte *args) {
    return replayPixelMap<SLOT(PixelMapuiv)>(ctx, args);
}
GLint __glle_PixelMapusv(__glContextRec *ctx, const GLubyte *args) {
    return replayPixelMap<SLOT(PixelMapusv)>(ctx, args);
}

// Raises a stored error code when the list is executed, in its place among the other records.
GLint __glle_Error(__glContextRec *ctx, const GLubyte *args) {
    __glSetError(ctx, get<GLenum>(args));
    return 4;
}

// Uses no argument bytes, so the replay advances by nothing beyond what the caller itself accounts
// for.
GLint __glle_Nop(__glContextRec *, const GLubyte *) { return 0; }

// ---- images ---------------------------------------------------------------------------------

static GLint paddedImage(GLsizei width, GLsizei height, GLenum format, GLenum type) {
    // Padding is added once after the whole image, not after each row; the image inside is tight.
    return (GLint)__glPad4((int64_t)__glImageSize(width, height, format, type));
}

// The 24-byte header holds the size, then origin and movement as four floats, and the bits follow.
// A 10 by 3 bitmap has 2 bytes per row, so 6 bytes padded to 8, and 32 are used.
GLint __glle_Bitmap(__glContextRec *ctx, const GLubyte *args) {
    const __glBitmap b = {get<GLint>(args),        get<GLint>(args + 4),
                          get<GLfloat>(args + 8),  get<GLfloat>(args + 12),
                          get<GLfloat>(args + 16), get<GLfloat>(args + 20)};
    // The bitmap is rendered through ctx->methods and not through the immediate table, so the
    // check for being between Begin and End has to be made here.
    if (__glInsideBeginEnd(ctx))
        __glSetError(ctx, GL_INVALID_OPERATION);
    else
        ctx->methods.renderBitmap(ctx, &b, args + 24);
    // Computed on the error path too: the replay must still step over the image to find the next
    // record.
    return 24 + paddedImage(b.width, b.height, GL_COLOR_INDEX, GL_BITMAP);
}

GLint __glle_DrawPixels(__glContextRec *ctx, const GLubyte *args) {
    const GLsizei width = get<GLsizei>(args), height = get<GLsizei>(args + 4);
    const GLenum format = get<GLenum>(args + 8), type = get<GLenum>(args + 12);
    __glTightUnpack tight(ctx);
    ctx->immedTable.DrawPixels(ctx, width, height, format, type, args + 16);
    // A 3 by 2 GL_RGB image of GL_UNSIGNED_BYTE takes 18 bytes, padded to 20, which makes 36 with
    // the header.
    return 16 + paddedImage(width, height, format, type);
}

// A texture image recorded without bytes came from a null pointer.
static const GLubyte *texels(const GLubyte *image, GLint bytes) { return bytes ? image : nullptr; }

GLint __glle_TexImage1D(__glContextRec *ctx, const GLubyte *args) {
    // The image size is stored in the record and not worked out from the dimensions, because a
    // texture defined with a null pointer has dimensions but no bytes. The count is added to the
    // result as it stands, so it must already include any padding.
    const GLint bytes = get<GLint>(args + 28);
    __glTightUnpack tight(ctx);
    ctx->immedTable.TexImage1D(ctx, get<GLenum>(args), get<GLint>(args + 4), get<GLint>(args + 8),
                               get<GLsizei>(args + 12), get<GLint>(args + 16),
                               get<GLenum>(args + 20), get<GLenum>(args + 24),
                               texels(args + 32, bytes));
    return 32 + bytes;
}

// As for TexImage1D, with height adding one word: the byte count moves to 32 and the image to 36.
// A count of zero passes a null pointer on and returns 36.
GLint __glle_TexImage2D(__glContextRec *ctx, const GLubyte *args) {
    const GLint bytes = get<GLint>(args + 32);
    __glTightUnpack tight(ctx);
    ctx->immedTable.TexImage2D(ctx, get<GLenum>(args), get<GLint>(args + 4), get<GLint>(args + 8),
                               get<GLsizei>(args + 12), get<GLsizei>(args + 16),
                               get<GLint>(args + 20), get<GLenum>(args + 24),
                               get<GLenum>(args + 28), texels(args + 36, bytes));
    return 36 + bytes;
}

// The byte count at 24 sits between the call's arguments and the image; it is not handed on and
// only sets the distance to the next record. Unlike TexImage1D, a count of zero does not turn the
// pointer into null.
GLint __glle_TexSubImage1D(__glContextRec *ctx, const GLubyte *args) {
    __glTightUnpack tight(ctx);
    ctx->immedTable.TexSubImage1D(ctx, get<GLenum>(args), get<GLint>(args + 4),
                                  get<GLint>(args + 8), get<GLsizei>(args + 12),
                                  get<GLenum>(args + 16), get<GLenum>(args + 20), args + 28);
    return 28 + get<GLint>(args + 24);
}

GLint __glle_TexSubImage2D(__glContextRec *ctx, const GLubyte *args) {
    __glTightUnpack tight(ctx);
    ctx->immedTable.TexSubImage2D(ctx, get<GLenum>(args), get<GLint>(args + 4),
                                  get<GLint>(args + 8), get<GLint>(args + 12),
                                  get<GLsizei>(args + 16), get<GLsizei>(args + 20),
                                  get<GLenum>(args + 24), get<GLenum>(args + 28), args + 36);
    return 36 + get<GLint>(args + 32);
}

static GLint padded3DImage(GLsizei width, GLsizei height, GLsizei depth, GLenum format,
                           GLenum type) {
    // Slices follow each other without gaps and only the end is padded. For 3 by 1 by 2 GL_RGB
    // unsigned bytes, each slice is 9 bytes, the total 18, padded to 20. Widening before the
    // multiplication keeps the product by depth from overflowing 32 bits.
    return (GLint)__glPad4((int64_t)__glImageSize(width, height, format, type) * depth);
}

// This record has no byte count, so the size follows from dimensions, format and type, and the
// image pointer is passed on without a null case. The layout therefore differs from the 1D and 2D
// records.
GLint __glle_TexImage3D(__glContextRec *ctx, const GLubyte *args) {
    const GLsizei width = get<GLsizei>(args + 12), height = get<GLsizei>(args + 16),
                  depth = get<GLsizei>(args + 20);
    const GLenum format = get<GLenum>(args + 28), type = get<GLenum>(args + 32);
    __glTightUnpack tight(ctx);
    ctx->immedTable.TexImage3D(ctx, get<GLenum>(args), get<GLint>(args + 4), get<GLint>(args + 8),
                               width, height, depth, get<GLint>(args + 24), format, type,
                               args + 36);
    return 36 + padded3DImage(width, height, depth, format, type);
}

// Three offsets precede the dimensions, which puts width at 20 and the image at 40.
GLint __glle_TexSubImage3D(__glContextRec *ctx, const GLubyte *args) {
    const GLsizei width = get<GLsizei>(args + 20), height = get<GLsizei>(args + 24),
                  depth = get<GLsizei>(args + 28);
    const GLenum format = get<GLenum>(args + 32), type = get<GLenum>(args + 36);
    __glTightUnpack tight(ctx);
    ctx->immedTable.TexSubImage3D(
        ctx, get<GLenum>(args), get<GLint>(args + 4), get<GLint>(args + 8), get<GLint>(args + 12),
        get<GLint>(args + 16), width, height, depth, format, type, args + 40);
    return 40 + padded3DImage(width, height, depth, format, type);
}

GLint __glle_PolygonStipple(__glContextRec *ctx, const GLubyte *args) {
    __glTightUnpack tight(ctx);
    ctx->immedTable.PolygonStipple(ctx, args);
    // A stipple is always 32 by 32 bits, which is 4 bytes for each of 32 rows.
    return 128;
}

// ---- evaluator maps: compact float coefficients, handed on with their compact strides --------

template <typename T>
static GLint map1(__glContextRec *ctx, const GLubyte *args) {
    const GLenum target = get<GLenum>(args);
    const GLint order = get<GLint>(args + 4), k = __glEvalComputeK(target);
    // T is the type of the domain limits only; the coefficients are floats in both forms. They
    // start at byte 24 when the limits are doubles and at 16 when they are floats.
    const GLubyte *points = args + 8 + 2 * sizeof(T);
    // Map1d records also end up in Map1f, with the limits narrowed. The stride is k because the
    // points are packed, whatever stride the application used.
    ctx->immedTable.Map1f(ctx, target, (GLfloat)get<T>(args + 8),
                          (GLfloat)get<T>(args + 8 + sizeof(T)), k, order,
                          reinterpret_cast<const GLfloat *>(points));
    // With k = 3 and order 4 there are 12 floats, or 48 bytes: 72 in all for a Map1d record and 64
    // for Map1f.
    return (GLint)(points - args) + 4 * k * order;
}

template <typename T>
static GLint map2(__glContextRec *ctx, const GLubyte *args) {
    // The four limits start at byte 12, after target and both orders, in the order u1, u2, v1, v2.
    // The coefficients follow at byte 44 for doubles and at 28 for floats.
    const GLenum target = get<GLenum>(args);
    const GLint uorder = get<GLint>(args + 4), vorder = get<GLint>(args + 8),
                k = __glEvalComputeK(target);
    const GLubyte *d = args + 12, *points = d + 4 * sizeof(T);
    // The v direction varies fastest, so a step in v is k floats and a step in u is a whole row of
    // k * vorder. With k = 3, uorder 2 and vorder 4 the strides are 12 and 3, and 24 floats take
    // 96 bytes.
    ctx->immedTable.Map2f(ctx, target, (GLfloat)get<T>(d), (GLfloat)get<T>(d + sizeof(T)),
                          k * vorder, uorder, (GLfloat)get<T>(d + 2 * sizeof(T)),
                          (GLfloat)get<T>(d + 3 * sizeof(T)), k, vorder,
                          reinterpret_cast<const GLfloat *>(points));
    return (GLint)(points - args) + 4 * k * uorder * vorder;
}

GLint __glle_Map1d(__glContextRec *ctx, const GLubyte *args) { return map1<GLdouble>(ctx, args); }
GLint __glle_Map1f(__glContextRec *ctx, const GLubyte *args) { return map1<GLfloat>(ctx, args); }
GLint __glle_Map2d(__glContextRec *ctx, const GLubyte *args) { return map2<GLdouble>(ctx, args); }
GLint __glle_Map2f(__glContextRec *ctx, const GLubyte *args) { return map2<GLfloat>(ctx, args); }

// ---- vertex arrays --------------------------------------------------------------------------

struct __glArrayRecord {
    GLenum mode;
    GLsizei count;
    // Number of arrays captured, and of valid items in entry and block; it must not exceed
    // __GL_MAX_CAPTURED_ARRAYS.
    GLint n;
    __glArrayEntry entry[__GL_MAX_CAPTURED_ARRAYS];
    // Start of each array's elements. These point into the record and are not copies, so they hold
    // only as long as the args bytes do.
    const GLubyte *block[__GL_MAX_CAPTURED_ARRAYS];
    // Bytes used by the whole record, header included; the handlers return it unchanged.
    GLint length;
};

// Unpacks a 16-byte header, n entries, then n data blocks. The word at byte 4 is not read here.
static void readArrays(const GLubyte *args, __glArrayRecord *r) {
    r->mode = get<GLenum>(args);
    r->count = get<GLsizei>(args + 8);
    r->n = get<GLint>(args + 12);
    const GLubyte *p = args + 16;
    for (GLint k = 0; k < r->n; k++, p += sizeof(__glArrayEntry))
        memcpy(&r->entry[k], p, sizeof(__glArrayEntry));
    // Needs a second loop because the first block starts only after the last entry.
    for (GLint k = 0; k < r->n; k++) {
        r->block[k] = p;
        // Each block is padded as a whole. Three elements of 6 bytes take 18, so the next block
        // starts 20 bytes on, while elements within a block stay 6 apart.
        p += __glPad4((int64_t)r->entry[k].elementBytes * r->count);
    }
    r->length = (GLint)(p - args);
}

// Calls each array's fetch for element v, in the order the entries are stored. The offset is
// widened before multiplying, and an element's stride is its unpadded size.
static inline void deliverElement(__glContextRec *ctx, const __glArrayRecord &r, GLsizei v) {
    for (GLint k = 0; k < r.n; k++)
        r.entry[k].fetch(ctx, r.block[k] + (ptrdiff_t)v * r.entry[k].elementBytes);
}

GLint __glle_ArrayElement(__glContextRec *ctx, const GLubyte *args) {
    __glArrayRecord r;
    readArrays(args, &r);
    // The record's first element is the one delivered, not the index the application gave. No
    // Begin or End is issued, so the values go into whatever primitive is open.
    deliverElement(ctx, r, 0);
    return r.length;
}

// DrawArrays and DrawElements records hold their elements in drawing order.
static GLint drawArrays(__glContextRec *ctx, const GLubyte *args) {
    __glArrayRecord r;
    // Has to come before the Begin check, since the error path also returns the record's length.
    readArrays(args, &r);
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return r.length;
    }
    // Declared ahead of Begin and destroyed when the function returns, so its lifetime covers
    // every element and End.
    __glHeldCurrentValues held(ctx);
    // The primitive is replayed as immediate mode through the current table. With a count of zero
    // the loop is skipped but Begin and End are still called.
    ctx->immedTable.Begin(ctx, r.mode);
    for (GLsizei v = 0; v < r.count; v++) deliverElement(ctx, r, v);
    ctx->immedTable.End(ctx);
    return r.length;
}

GLint __glle_DrawArrays(__glContextRec *ctx, const GLubyte *args) { return drawArrays(ctx, args); }
// Can share the routine because the indices were resolved when the record was made: elements are
// read as 0, 1, 2 and so on, and a vertex used twice is stored twice.
GLint __glle_DrawElements(__glContextRec *ctx, const GLubyte *args) {
    return drawArrays(ctx, args);
}
