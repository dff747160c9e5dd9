// Client vertex arrays. Every element is delivered through the same dispatch slots as the
// matching immediate-mode call, so drawing from arrays gives exactly the immediate results.
#include "transform/vertarr.h"

#include <assert.h>
#include <stdio.h>
#include <string.h>

#include "api/g_api.h"
#include "api/handlers.h"
#include "context/invalidate.h"
#include "codegen/array_element_x86.h"
#include "transform/bufobj.h"

// ---- fetch entries -------------------------------------------------------------------------

// Reads N components of type T (any alignment).
template <typename T, int N>
static inline void loadRaw(const GLubyte *p, T *out) {
    memcpy(out, p, sizeof(T) * N);
}

// Converts by plain value, so a GLshort 5 becomes 5.0 with no scaling to a unit range. Only the
// first N floats of v are written; the caller's defaults stay in the rest.
template <typename T, int N>
static inline void loadFloats(const GLubyte *p, GLfloat *v) {
    T c[N];
    loadRaw<T, N>(p, c);
    for (int k = 0; k < N; k++) v[k] = (GLfloat)c[k];
}

// Two-component positions keep the default z of 0 and go through the three-component slot. Only N
// == 4 passes w on, so the other sizes never reach the four-component slot.
template <typename T, int N>
struct VertexEntry {
    static void fetch(__glContextRec *ctx, const GLubyte *p) {
        GLfloat v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        loadFloats<T, N>(p, v);
        if (N == 4)
            ctx->procTable->Vertex4fv(ctx, v[0], v[1], v[2], v[3]);
        else
            ctx->procTable->Vertex3fv(ctx, v[0], v[1], v[2]);
    }
};

// Normal and secondary colour components: signed integers to [-1, 1], unsigned ones to [0, 1],
// as their entry points take them.
static inline GLfloat unitComponent(GLbyte c) { return __glNormalFromByte(c); }
static inline GLfloat unitComponent(GLubyte c) { return __glUnitFromUByte(c); }
static inline GLfloat unitComponent(GLshort c) { return __glNormalFromShort(c); }
static inline GLfloat unitComponent(GLushort c) { return __glUnitFromUShort(c); }
static inline GLfloat unitComponent(GLint c) { return __glNormalFromInt(c); }
static inline GLfloat unitComponent(GLuint c) { return __glUnitFromUInt(c); }
// Floating-point components pass without scaling or clamping; doubles are only narrowed.
static inline GLfloat unitComponent(GLfloat c) { return c; }
static inline GLfloat unitComponent(GLdouble c) { return (GLfloat)c; }

// Three components delivered through a slot that takes them as floats.
template <void (*__glProcTable::*Slot)(__glContextRec *, GLfloat, GLfloat, GLfloat)>
struct TripleOf {
    // N is not used, since three components are always read. It is there so that E has the
    // template shape byType and bySize expect.
    template <typename T, int N>
    struct E {
        static void fetch(__glContextRec *ctx, const GLubyte *p) {
            T c[3];
            loadRaw<T, 3>(p, c);
            (ctx->procTable->*Slot)(ctx, unitComponent(c[0]), unitComponent(c[1]),
                                    unitComponent(c[2]));
        }
    };
};
typedef TripleOf<&__glProcTable::Normal3fv> NormalEntries;
typedef TripleOf<&__glProcTable::SecondaryColor3fEXT> SecondaryColorEntries;

// Reads one component whatever N is; N only makes the template fit bySize.
template <typename T, int N>
struct FogCoordEntry {
    static void fetch(__glContextRec *ctx, const GLubyte *p) {
        GLfloat f;
        loadFloats<T, 1>(p, &f);
        ctx->procTable->FogCoordfEXT(ctx, f);
    }
};

// The colour and colour-index slots of each component type.
template <typename T>
struct TypedSlots;
// Maps a component type to its colour and index slots. Colours are handed over as a typed pointer,
// so the conversion is left to the slot. A null index entry marks a type that __glim_IndexPointer
// refuses.
#define __GL_TYPED_SLOTS(T, c3, c4, idx)                                   \
    template <>                                                            \
    struct TypedSlots<T> {                                                 \
        typedef void (*Proc)(__glContextRec *, const T *);                 \
        static constexpr Proc __glProcTable::*color3 = &__glProcTable::c3; \
        static constexpr Proc __glProcTable::*color4 = &__glProcTable::c4; \
        static constexpr Proc __glProcTable::*index = idx;                 \
    };
__GL_TYPED_SLOTS(GLbyte, Color3bv, Color4bv, nullptr)
__GL_TYPED_SLOTS(GLubyte, Color3ubv, Color4ubv, &__glProcTable::Indexubv)
__GL_TYPED_SLOTS(GLshort, Color3sv, Color4sv, &__glProcTable::Indexsv)
__GL_TYPED_SLOTS(GLushort, Color3usv, Color4usv, nullptr)
__GL_TYPED_SLOTS(GLint, Color3iv, Color4iv, &__glProcTable::Indexiv)
__GL_TYPED_SLOTS(GLuint, Color3uiv, Color4uiv, nullptr)
__GL_TYPED_SLOTS(GLfloat, Color3fv, Color4fv, &__glProcTable::Indexfv)
__GL_TYPED_SLOTS(GLdouble, Color3dv, Color4dv, &__glProcTable::Indexdv)
#undef __GL_TYPED_SLOTS

template <typename T, int N>
struct ColorEntry {
    static void fetch(__glContextRec *ctx, const GLubyte *p) {
        // Cleared so that the fourth component has a defined value when only three are read.
        // bySize also instantiates N of 1 and 2, although __glim_ColorPointer accepts only 3 and
        // 4.
        T c[4] = {};
        loadRaw<T, (N < 4 ? N : 4)>(p, c);
        const auto slot = N == 4 ? TypedSlots<T>::color4 : TypedSlots<T>::color3;
        (ctx->procTable->*slot)(ctx, c);
    }
};

template <typename T, int N>
struct IndexEntry {
    static void fetch(__glContextRec *ctx, const GLubyte *p) {
        T c[1];
        loadRaw<T, 1>(p, c);
        // byType instantiates this for all eight types, including those without an index slot. For
        // these the call is compiled out and the fetch delivers nothing, instead of calling
        // through a null member pointer.
        if constexpr (TypedSlots<T>::index != nullptr)
            (ctx->procTable->*TypedSlots<T>::index)(ctx, c);
    }
};

// Texture coordinates of unit U: unit 0 through the TexCoord slots (so the intake hints
// apply as in immediate mode), the others through the MultiTexCoord slots of their unit.
template <int U>
struct TexEntryOf {
    template <typename T, int N>
    struct E {
        static void fetch(__glContextRec *ctx, const GLubyte *p) {
            GLfloat v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            loadFloats<T, N>(p, v);
            const __glProcTable *t = ctx->procTable;
            const GLenum unit = GL_TEXTURE0_ARB + U;
            // Folds unit and size into one selector: unit 0 uses cases 1 to 4, other units 5 to 8.
            // Two components give 2 on unit 0 and 2 + 4 = 6 on unit 1. Both values are
            // compile-time constants, so one case remains per instantiation.
            switch (N + 4 * (U != 0)) {
            case 1: return t->TexCoord1fv(ctx, v[0]);
            case 2: return t->TexCoord2fv(ctx, v[0], v[1]);
            case 3: return t->TexCoord3fv(ctx, v[0], v[1], v[2]);
            case 4: return t->TexCoord4fv(ctx, v[0], v[1], v[2], v[3]);
            case 5: return t->MultiTexCoord1fvARB(ctx, unit, v[0]);
            case 6: return t->MultiTexCoord2fvARB(ctx, unit, v[0], v[1]);
            case 7: return t->MultiTexCoord3fvARB(ctx, unit, v[0], v[1], v[2]);
            default: return t->MultiTexCoord4fvARB(ctx, unit, v[0], v[1], v[2], v[3]);
            }
        }
    };
};

// In the array-element routine a one-component float array on unit 0 goes through the
// two-component slot, which writes the batch directly under the intake hints.
static void fetchTex0FloatPair(__glContextRec *ctx, const GLubyte *p) {
    // The second component is passed as 0, the value a one-component coordinate has by default, so
    // the resulting coordinate is the same.
    GLfloat s;
    loadRaw<GLfloat, 1>(p, &s);
    ctx->procTable->TexCoord2fv(ctx, s, 0.0f);
}

// Units 2 and 3 in the array-element routine: the fetch entry their pointer call chose.
template <int U>
static void fetchTexThroughEntry(__glContextRec *ctx, const GLubyte *p) {
    // The entry is looked up at each call, so a new type or size for the unit takes effect without
    // rebuilding the routine. The needs value therefore holds just one enable bit for each of
    // these units.
    ctx->vertexArray.texCoordCall[U](ctx, p);
}

static void fetchEdgeFlag(__glContextRec *ctx, const GLubyte *p) {
    ctx->procTable->EdgeFlagv(ctx, p);
}

// ---- choosing fetch entries by type and size -------------------------------------------------

template <typename T, template <typename, int> class E>
static __glArrayFetch bySize(GLint size) {
    // Turns the run-time size into a template argument. Anything but 1, 2 or 3 is treated as 4, so
    // callers must have checked the size.
    switch (size) {
    case 1: return E<T, 1>::fetch;
    case 2: return E<T, 2>::fetch;
    case 3: return E<T, 3>::fetch;
    default: return E<T, 4>::fetch;
    }
}

template <template <typename, int> class E>
static __glArrayFetch byType(GLenum type, GLint size) {
    // Every type not listed is read as GL_DOUBLE; the pointer calls reject unsupported types
    // before they get here.
    switch (type) {
    case GL_BYTE: return bySize<GLbyte, E>(size);
    case GL_UNSIGNED_BYTE: return bySize<GLubyte, E>(size);
    case GL_SHORT: return bySize<GLshort, E>(size);
    case GL_UNSIGNED_SHORT: return bySize<GLushort, E>(size);
    case GL_INT: return bySize<GLint, E>(size);
    case GL_UNSIGNED_INT: return bySize<GLuint, E>(size);
    case GL_FLOAT: return bySize<GLfloat, E>(size);
    default: return bySize<GLdouble, E>(size);
    }
}

// The unit becomes a template argument, so the chosen fetch needs no unit parameter when it runs.
// Any unit other than 0 to 2 is handled as unit 3.
static __glArrayFetch texCoordFetch(GLint unit, GLenum type, GLint size) {
    switch (unit) {
    case 0: return byType<TexEntryOf<0>::E>(type, size);
    case 1: return byType<TexEntryOf<1>::E>(type, size);
    case 2: return byType<TexEntryOf<2>::E>(type, size);
    default: return byType<TexEntryOf<3>::E>(type, size);
    }
}

// Type codes of the array needs.
static const GLenum kCoordTypes[4] = {GL_SHORT, GL_INT, GL_FLOAT, GL_DOUBLE};
// The position in a list is the type code packed into the needs value by __gl_GetMakeArrayNeeds
// and unpacked by buildRoutine, so reordering a list changes what a needs value means. The pointer
// calls also use these lists to decide which types are legal.
static const GLenum kColorTypes[8] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT,
                                      GL_INT,  GL_UNSIGNED_INT,  GL_FLOAT, GL_DOUBLE};
static const GLenum kNormalTypes[5] = {GL_BYTE, GL_SHORT, GL_INT, GL_FLOAT, GL_DOUBLE};
static const GLenum kIndexTypes[5] = {GL_UNSIGNED_BYTE, GL_SHORT, GL_INT, GL_FLOAT, GL_DOUBLE};

// Position of type in a list, or -1.
template <size_t N>
static GLint typeCode(const GLenum (&types)[N], GLenum type) {
    for (size_t k = 0; k < N; k++)
        if (types[k] == type) return (GLint)k;
    return -1;
}

// Size in bytes of one component. An unknown type stops at the assert, or gives 0 where asserts
// are compiled out.
GLint __glTypeSize(GLenum type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case __GL_EDGE_FLAG_TYPE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT: return 4;
    case GL_DOUBLE: return 8;
    }
    assert(0);
    return 0;
}

// Bytes of data in one element, without any stride padding. Only the arrays in the switch are
// known; another one, such as the texture coordinate array, ends at the assert.
GLint __glBytesPerVAElement(__glContextRec *ctx, GLenum array) {
    const rasState &s = ctx->state;
    switch (array) {
    case GL_VERTEX_ARRAY:
        return s.vertexArray_Vertex.size * __glTypeSize(s.vertexArray_Vertex.type);
    case GL_NORMAL_ARRAY: return 3 * __glTypeSize(s.vertexArray_Normal.type);
    case GL_COLOR_ARRAY: return s.vertexArray_Color.size * __glTypeSize(s.vertexArray_Color.type);
    case GL_INDEX_ARRAY: return __glTypeSize(s.vertexArray_Index.type);
    case GL_EDGE_FLAG_ARRAY: return 1;
    }
    assert(0);
    return 0;
}

// ---- pointer calls -------------------------------------------------------------------------

// Client state may not change inside glBegin/glEnd: true (and the error recorded) there.
static bool refusedInsideBeginEnd(__glContextRec *ctx) {
    if (!__glInsideBeginEnd(ctx)) return false;
    __glSetError(ctx, GL_INVALID_OPERATION);
    return true;
}

// Stores pointer, skip and the array buffer bound now; size, type and stride too, reporting
// whether they or the choice between client memory and a buffer changed.
static bool storeArray(__glContextRec *ctx, __glClientArray &a, GLint &skip, GLint size,
                       GLenum type, GLsizei stride, const GLvoid *pointer, GLint elementBytes) {
    const GLuint buffer = ctx->state.vertexArray_ArrayBuffer;
    // Only a move between client memory and a buffer counts. Going from one buffer to another
    // leaves the needs value as it was, because that value records just whether an enabled array
    // is in a buffer.
    const bool moved = (a.buffer != 0) != (buffer != 0);
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_VALUES);
    a.pointer = pointer;
    a.buffer = buffer;
    // A stride of 0 means tightly packed: three GL_FLOAT components give a skip of 12 bytes. The
    // stride itself is stored as passed.
    skip = stride ? stride : elementBytes;
    // Pointer and skip are already stored here. Routine steps hold the addresses of these two
    // fields, so a call that changes only the pointer is picked up by the existing routine and
    // needs no rebuild.
    if (!moved && a.size == size && a.type == type && a.stride == stride) return false;
    a.size = size, a.type = type, a.stride = stride;
    return true;
}

void __glim_VertexPointer(__glContextRec *ctx, GLint size, GLenum type, GLsizei stride,
                          const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    // The checks come before any store, so a refused call leaves the array as it was.
    if (size < 2 || size > 4 || stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (typeCode(kCoordTypes, type) < 0) return __glSetError(ctx, GL_INVALID_ENUM);
    __glVertexArrayMachine &m = ctx->vertexArray;
    // The fetch entry depends only on type and size, not on the buffer or stride.
    // __glim_ArrayElement and the drawing loops use it; the built routine picks its own entry from
    // the needs bits.
    m.vertexCall = byType<VertexEntry>(type, size);
    if (storeArray(ctx, ctx->state.vertexArray_Vertex, m.vertexSkip, size, type, stride, pointer,
                   size * __glTypeSize(type)))
        __gl_MakeArrawElement_Slow(ctx);
}

void __glim_NormalPointer(__glContextRec *ctx, GLenum type, GLsizei stride, const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (typeCode(kNormalTypes, type) < 0) return __glSetError(ctx, GL_INVALID_ENUM);
    __glVertexArrayMachine &m = ctx->vertexArray;
    m.normalCall = byType<NormalEntries::E>(type, 3);
    storeArray(ctx, ctx->state.vertexArray_Normal, m.normalSkip, 3, type, stride, pointer,
               3 * __glTypeSize(type));
    // Called even when storeArray reports no change; with equal needs it returns at once.
    __gl_MakeArrawElement_Slow(ctx);
}

void __glim_ColorPointer(__glContextRec *ctx, GLint size, GLenum type, GLsizei stride,
                         const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (size < 3 || size > 4 || stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (typeCode(kColorTypes, type) < 0) return __glSetError(ctx, GL_INVALID_ENUM);
    __glVertexArrayMachine &m = ctx->vertexArray;
    m.colorCall = byType<ColorEntry>(type, size);
    if (storeArray(ctx, ctx->state.vertexArray_Color, m.colorSkip, size, type, stride, pointer,
                   size * __glTypeSize(type)))
        __gl_MakeArrawElement_Slow(ctx);
}

// An index has a single component, so the size is fixed at 1 and the default skip is the size of
// the type.
void __glim_IndexPointer(__glContextRec *ctx, GLenum type, GLsizei stride, const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (typeCode(kIndexTypes, type) < 0) return __glSetError(ctx, GL_INVALID_ENUM);
    __glVertexArrayMachine &m = ctx->vertexArray;
    m.indexCall = byType<IndexEntry>(type, 1);
    if (storeArray(ctx, ctx->state.vertexArray_Index, m.indexSkip, 1, type, stride, pointer,
                   __glTypeSize(type)))
        __gl_MakeArrawElement_Slow(ctx);
}

void __glim_TexCoordPointer(__glContextRec *ctx, GLint size, GLenum type, GLsizei stride,
                            const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (size < 1 || size > 4 || stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (typeCode(kCoordTypes, type) < 0) return __glSetError(ctx, GL_INVALID_ENUM);
    __glVertexArrayMachine &m = ctx->vertexArray;
    // The pointer applies to the unit chosen by __glClientActiveTexture. The mask keeps the
    // subscript within the four units.
    const GLint unit = ctx->state.vertexArray_SelectedTextureUnit & 3;
    m.texCoordCall[unit] = texCoordFetch(unit, type, size);
    if (storeArray(ctx, ctx->state.vertexArray_TexCoord[unit], m.texCoordSkip[unit], size, type,
                   stride, pointer, size * __glTypeSize(type)))
        __gl_MakeArrawElement_Slow(ctx);
}

// Flags are one byte each and there is no type argument, so a fixed one-byte type is stored and
// only the stride or a move to or from a buffer can count as a change.
void __glim_EdgeFlagPointer(__glContextRec *ctx, GLsizei stride, const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    __glVertexArrayMachine &m = ctx->vertexArray;
    m.edgeFlagCall = fetchEdgeFlag;
    if (storeArray(ctx, ctx->state.vertexArray_EdgeFlag, m.edgeFlagSkip, 1, GL_UNSIGNED_BYTE,
                   stride, pointer, 1))
        __gl_MakeArrawElement_Slow(ctx);
}

void __glim_SecondaryColorPointerEXT(__glContextRec *ctx, GLint size, GLenum type, GLsizei stride,
                                     const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (size != 3 || stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (typeCode(kColorTypes, type) < 0) return __glSetError(ctx, GL_INVALID_ENUM);
    __glVertexArrayMachine &m = ctx->vertexArray;
    // The type of this array is not part of the needs value. While the array is enabled, elements
    // go through __glim_ArrayElement, which reads this entry at each call, so a change of type is
    // seen there directly.
    m.secondaryColorCall = byType<SecondaryColorEntries::E>(type, 3);
    if (storeArray(ctx, ctx->state.vertexArray_SecondaryColor, m.secondaryColorSkip, 3, type,
                   stride, pointer, 3 * __glTypeSize(type)))
        __gl_MakeArrawElement_Slow(ctx);
}

void __glim_FogCoordPointerEXT(__glContextRec *ctx, GLenum type, GLsizei stride,
                               const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (stride < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (type != GL_FLOAT && type != GL_DOUBLE) return __glSetError(ctx, GL_INVALID_ENUM);
    __glVertexArrayMachine &m = ctx->vertexArray;
    m.fogCoordCall = byType<FogCoordEntry>(type, 1);
    if (storeArray(ctx, ctx->state.vertexArray_FogCoord, m.fogCoordSkip, 1, type, stride, pointer,
                   __glTypeSize(type)))
        __gl_MakeArrawElement_Slow(ctx);
}

void __glClientActiveTexture(__glContextRec *ctx, GLenum texture) {
    const GLint u = __glTextureUnitOf(ctx, texture);
    // A negative unit leaves the current selection alone.
    if (u >= 0) ctx->state.vertexArray_SelectedTextureUnit = u;
}

// ---- initial state -------------------------------------------------------------------------

static inline GLint skipOf(const __glClientArray &a, GLint elementBytes) {
    return a.stride ? a.stride : elementBytes;
}

static inline GLint elementBytes(const __glClientArray &a) { return a.size * __glTypeSize(a.type); }

// Derives the fetch entries and skips again from the types, sizes and strides held in the state.
// Pointers, cached routines and the ArrayElement slot are left untouched, so this alone does not
// switch to another routine.
void __glRecomputeArrayFetches(__glContextRec *ctx) {
    const rasState &s = ctx->state;
    __glVertexArrayMachine &m = ctx->vertexArray;
    const __glClientArray &v = s.vertexArray_Vertex, &n = s.vertexArray_Normal;
    const __glClientArray &c = s.vertexArray_Color, &i = s.vertexArray_Index;
    m.vertexCall = byType<VertexEntry>(v.type, v.size), m.vertexSkip = skipOf(v, elementBytes(v));
    m.normalCall = byType<NormalEntries::E>(n.type, 3),
    m.normalSkip = skipOf(n, 3 * __glTypeSize(n.type));
    m.colorCall = byType<ColorEntry>(c.type, c.size), m.colorSkip = skipOf(c, elementBytes(c));
    m.indexCall = byType<IndexEntry>(i.type, 1), m.indexSkip = skipOf(i, __glTypeSize(i.type));
    m.edgeFlagCall = fetchEdgeFlag, m.edgeFlagSkip = skipOf(s.vertexArray_EdgeFlag, 1);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        const __glClientArray &t = s.vertexArray_TexCoord[u];
        m.texCoordCall[u] = texCoordFetch(u, t.type, t.size),
        m.texCoordSkip[u] = skipOf(t, elementBytes(t));
    }
    const __glClientArray &sc = s.vertexArray_SecondaryColor, &f = s.vertexArray_FogCoord;
    m.secondaryColorCall = byType<SecondaryColorEntries::E>(sc.type, 3),
    m.secondaryColorSkip = skipOf(sc, elementBytes(sc));
    m.fogCoordCall = byType<FogCoordEntry>(f.type, 1), m.fogCoordSkip = skipOf(f, elementBytes(f));
}

void __glInitVertexArrayState(__glContextRec *ctx) {
    rasState &s = ctx->state;
    __glVertexArrayMachine &m = ctx->vertexArray;
    // Also clears the ages, build counter and entries of the routine cache. It must come before
    // __glRecomputeArrayFetches, whose results it would otherwise wipe.
    memset(&m, 0, sizeof m);
    s.vertexArray_SelectedTextureUnit = 0;
    s.vertexArray_VertexArrayEnabled = s.vertexArray_NormalArrayEnabled = 0;
    s.vertexArray_ColorArrayEnabled = s.vertexArray_IndexArrayEnabled = 0;
    s.vertexArray_EdgeFlagArrayEnabled = 0;
    s.vertexArray_Vertex = {4, GL_FLOAT, 0, nullptr, 0};
    s.vertexArray_Normal = {3, GL_FLOAT, 0, nullptr, 0};
    s.vertexArray_Color = {4, GL_FLOAT, 0, nullptr, 0};
    s.vertexArray_Index = {1, GL_FLOAT, 0, nullptr, 0};
    s.vertexArray_EdgeFlag = {1, GL_UNSIGNED_BYTE, 0, nullptr, 0};
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        s.vertexArray_TexCoord[u] = {4, GL_FLOAT, 0, nullptr, 0};
        s.vertexArray_TexCoordArrayEnabled[u] = 0;
    }
    s.vertexArray_SecondaryColor = {3, GL_FLOAT, 0, nullptr, 0};
    s.vertexArray_FogCoord = {1, GL_FLOAT, 0, nullptr, 0};
    s.vertexArray_SecondaryColorArrayEnabled = s.vertexArray_FogCoordArrayEnabled = 0;
    // Fetch entries as if each pointer call had been made with the initial values, so an
    // enabled array always has one.
    __glRecomputeArrayFetches(ctx);
    // The memset left 0 here, which is a real needs value: no arrays enabled. Without this marker
    // a lookup for 0 would match an empty slot and install its null entry.
    for (GLuint &n : m.drawElementNeeds) n = __GL_ARRAY_NEEDS_NONE;
    // Equals the needs of the state set above, so __gl_MakeArrawElement_Slow keeps the present
    // ArrayElement slot until an enabled array changes the value.
    m.drawElementCurrentNeeds = 0;
    m.drawElementEmit = 1;
}

// One step for each array gatherEnabled can add: edge flag, four texture units, colour, secondary
// colour, fog coordinate, index, normal and vertex, so 1 + 4 + 6 = 11. A new kind of array needs a
// larger count, as the step and base arrays are sized by it.
#define __GL_ARRAY_LOOP_STEPS 11

// ---- array needs and the array-element routine ----------------------------------------------

static inline bool isOn(GLboolean flag) { return flag == 1; }

// 4t + s of a texture array: its coordinate type code and size.
static GLuint texNeeds(const __glClientArray &a) {
    // Two GL_FLOAT components give 4 * 2 + 2 = 10. The result runs from 1 to 16, which fits a
    // five-bit field and leaves 0 to mean that the array is off.
    return (GLuint)(4 * typeCode(kCoordTypes, a.type) + a.size);
}

// Arrays read from buffers are found where the buffer's storage is at each call; elements
// are then delivered by the general routine, as they are for the secondary colour and fog
// coordinate arrays, which the built routines do not know.
#define __GL_ARRAY_NEEDS_BUFFER (1u << 25)

// A disabled array does not count, even if its pointer was set while a buffer was bound.
static bool anyEnabledInBuffer(const rasState &s) {
    const auto in = [](GLboolean on, const __glClientArray &a) { return isOn(on) && a.buffer; };
    bool any = in(s.vertexArray_VertexArrayEnabled, s.vertexArray_Vertex) ||
               in(s.vertexArray_NormalArrayEnabled, s.vertexArray_Normal) ||
               in(s.vertexArray_ColorArrayEnabled, s.vertexArray_Color) ||
               in(s.vertexArray_IndexArrayEnabled, s.vertexArray_Index) ||
               in(s.vertexArray_EdgeFlagArrayEnabled, s.vertexArray_EdgeFlag);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
        any = any || in(s.vertexArray_TexCoordArrayEnabled[u], s.vertexArray_TexCoord[u]);
    return any;
}

// Packs the array setup into one cache key. Bit 0 is the edge flag, bits 1-5 and 6-10 texture
// units 0 and 1, 11-15 colour, 16-18 normal, 19-22 vertex, 23 and 24 units 2 and 3, and bit 25
// asks for the general routine. A field of 0 means the array is off. buildRoutine unpacks the same
// layout, so both must change together.
GLuint __gl_GetMakeArrayNeeds(__glContextRec *ctx) {
    const rasState &s = ctx->state;
    GLuint needs = 0;
    if (isOn(s.vertexArray_EdgeFlagArrayEnabled)) needs |= 1;
    if (isOn(s.vertexArray_TexCoordArrayEnabled[0]))
        needs |= texNeeds(s.vertexArray_TexCoord[0]) << 1;
    if (isOn(s.vertexArray_TexCoordArrayEnabled[1]))
        needs |= texNeeds(s.vertexArray_TexCoord[1]) << 6;
    // units 2 and 3 by their enables alone: their steps fetch through the array's own entry
    if (isOn(s.vertexArray_TexCoordArrayEnabled[2])) needs |= 1u << 23;
    if (isOn(s.vertexArray_TexCoordArrayEnabled[3])) needs |= 1u << 24;
    if (isOn(s.vertexArray_ColorArrayEnabled)) {
        const __glClientArray &c = s.vertexArray_Color;
        // Three-component colours use codes 1 to 8, four-component ones 9 to 16. Four
        // GL_UNSIGNED_BYTE components give 1 + 1 + 8 = 10, stored as 0x5000.
        needs |= (GLuint)(typeCode(kColorTypes, c.type) + 1 + (c.size == 4 ? 8 : 0)) << 11;
    }
    if (isOn(s.vertexArray_NormalArrayEnabled))
        needs |= (GLuint)(typeCode(kNormalTypes, s.vertexArray_Normal.type) + 1) << 16;
    if (isOn(s.vertexArray_VertexArrayEnabled)) {
        const __glClientArray &v = s.vertexArray_Vertex;
        // Three GL_FLOAT components give 4 * 1 + 2 + 1 = 7, stored as 0x380000. The largest code,
        // four GL_DOUBLE components, is 12 and fits the four bits.
        needs |= (GLuint)(4 * (v.size - 2) + typeCode(kCoordTypes, v.type) + 1) << 19;
    }
    if (anyEnabledInBuffer(s) || isOn(s.vertexArray_SecondaryColorArrayEnabled) ||
        isOn(s.vertexArray_FogCoordArrayEnabled))
        needs |= __GL_ARRAY_NEEDS_BUFFER;
    return needs;
}

static void addStep(__glArrayRoutine &r, __glArrayFetch fetch, const __glClientArray &a,
                    const GLint &skip) {
    // Keeps the addresses of the pointer and the skip, not their values, so a cached routine
    // follows later pointer calls. Both objects must therefore outlive the routine; buildRoutine
    // passes fields of the context.
    r.step[r.count++] = {fetch, &a.pointer, &skip};
}

// Composes the routine for a needs value; the pieces are picked by the needs bits alone.
static void buildRoutine(__glContextRec *ctx, __glArrayRoutine &r, GLuint needs) {
    const rasState &s = ctx->state;
    const __glVertexArrayMachine &m = ctx->vertexArray;
    // The old steps of a reused cache slot are dropped by resetting the count. Steps are then
    // added with the vertex last, because a vertex call takes the attributes that are current at
    // that moment.
    r.count = 0;
    if (needs & 1) addStep(r, fetchEdgeFlag, s.vertexArray_EdgeFlag, m.edgeFlagSkip);
    for (GLint u = 0; u < 2; u++) {
        const GLuint code = (needs >> (u ? 6 : 1)) & 31;
        if (!code) continue;
        // Reverses texNeeds: code 10 gives type index 9 / 4 = 2, which is GL_FLOAT, and size 9 % 4
        // + 1 = 2.
        const GLenum type = kCoordTypes[(code - 1) / 4];
        const GLint size = (GLint)(code - 1) % 4 + 1;
        const bool pair = u == 0 && type == GL_FLOAT && size == 1;
        addStep(r, pair ? fetchTex0FloatPair : texCoordFetch(u, type, size),
                s.vertexArray_TexCoord[u], m.texCoordSkip[u]);
    }
    static const __glArrayFetch kUnitFetch[2] = {fetchTexThroughEntry<2>, fetchTexThroughEntry<3>};
    for (GLint u = 2; u < 4; u++)
        if (needs & (1u << (21 + u)))
            addStep(r, kUnitFetch[u - 2], s.vertexArray_TexCoord[u], m.texCoordSkip[u]);
    if (const GLuint code = (needs >> 11) & 31) {
        // Code 10 is above 8, so the size is 4 and the type index is 10 - 9 = 1, GL_UNSIGNED_BYTE.
        // Code 2 gives the same type with size 3.
        const GLint size = code > 8 ? 4 : 3;
        addStep(r, byType<ColorEntry>(kColorTypes[code - (code > 8 ? 9 : 1)], size),
                s.vertexArray_Color, m.colorSkip);
    }
    if (const GLuint code = (needs >> 16) & 7)
        addStep(r, byType<NormalEntries::E>(kNormalTypes[code - 1], 3), s.vertexArray_Normal,
                m.normalSkip);
    if (const GLuint code = (needs >> 19) & 15) {
        // Code 7 gives size 6 / 4 + 2 = 3 and type index 6 % 4 = 2, GL_FLOAT.
        const GLint size = (GLint)(code - 1) / 4 + 2;
        addStep(r, byType<VertexEntry>(kCoordTypes[(code - 1) % 4], size), s.vertexArray_Vertex,
                m.vertexSkip);
    }
    ctx->vertexArray.drawElementBuilds++;
}

// The ArrayElement slot entry of each cache slot.
template <int K>
static void runCachedRoutine(__glContextRec *ctx, GLint i) {
    // The ArrayElement slot passes only the context and the element number, so the cache slot is
    // fixed as a template argument, with one function for each.
    const __glArrayRoutine &r = ctx->vertexArray.drawElementCode[K];
    __glRunArraySteps(ctx, r.step, r.count, i);
}

// Entry K must run cache slot K. If __GL_ARRAY_CACHE_SLOTS grows, this list has to grow with it,
// or the added entries stay null.
static void (*const kSlotEntry[__GL_ARRAY_CACHE_SLOTS])(__glContextRec *, GLint) = {
    runCachedRoutine<0>, runCachedRoutine<1>, runCachedRoutine<2>, runCachedRoutine<3>,
    runCachedRoutine<4>, runCachedRoutine<5>, runCachedRoutine<6>, runCachedRoutine<7>,
};

// The highest age marks the slot unused for the longest time, and the lowest index wins a tie.
// From a fresh start this fills the slots in order: the ages are all 1 at the first build, so slot
// 0 is taken; at the second they are 1, 2, 2 and so on, so slot 1 is next.
static GLint findVictim(const __glVertexArrayMachine &m) {
    GLint victim = 0;
    for (GLint k = 1; k < __GL_ARRAY_CACHE_SLOTS; k++)
        if (m.drawElementAge[k] > m.drawElementAge[victim]) victim = k;
    return victim;
}

// Points the ArrayElement slot at a routine that fits the enabled arrays: the general one, a
// cached one or a newly built one. It has to run after any change that can alter the needs value.
void __gl_MakeArrawElement_Slow(__glContextRec *ctx) {
    __glVertexArrayMachine &m = ctx->vertexArray;
    const GLuint needs = __gl_GetMakeArrayNeeds(ctx);
    if (needs == m.drawElementCurrentNeeds) return;
    m.drawElementCurrentNeeds = needs;
    // The general routine finds buffer addresses at each call, which a cached step list cannot do.
    // The cache and its ages are left alone, so earlier routines are still there when the arrays
    // return to client memory.
    if (needs & __GL_ARRAY_NEEDS_BUFFER) {
        ctx->immedTable.ArrayElement = __glim_ArrayElement;
        return;
    }
    // Every slot ages once per lookup; the slot that is hit or rebuilt goes back to 0.
    for (GLuint &age : m.drawElementAge) age++;
    for (GLint k = 0; k < __GL_ARRAY_CACHE_SLOTS; k++) {
        if (m.drawElementNeeds[k] != needs) continue;
        m.drawElementAge[k] = 0;
        ctx->immedTable.ArrayElement = m.drawElementEntry[k];
        return;
    }
    if (ctx->info.debugOther)
        fprintf(stderr, "GLDebug libVexa: __gl_MakeArrawElement_Slow  needs = %x \n", needs);
    const GLint victim = findVictim(m);
    if (ctx->info.debugOther)
        fprintf(stderr, "GLDebug libVexa: __gl_MakeArrawElement_Slow  index = %x \n", victim);
    m.drawElementAge[victim] = 0;
    m.drawElementNeeds[victim] = needs;
    // The step list is filled whether or not machine code follows, because runCachedRoutine needs
    // it when the emitter gives null.
    buildRoutine(ctx, m.drawElementCode[victim], needs);
    const __glArrayElementProc code = __glEmitArrayElement(ctx, needs, victim);
    // The entry is remembered with the slot, so a later hit installs the same machine code or step
    // runner without building again.
    m.drawElementEntry[victim] = code ? code : kSlotEntry[victim];
    ctx->immedTable.ArrayElement = m.drawElementEntry[victim];
}

// ---- the loop routes ------------------------------------------------------------------------

// The enabled arrays in delivery order: edge flag, texture units 0..3, colour, secondary
// colour, fog coordinate, index, normal, vertex. Each texture unit delivers to its own unit. An
// array read from a buffer gets its address in base[k]; limit receives how many elements every
// array holds (INT64_MAX when none is in a buffer). -1 when a buffer cannot be read (the error is
// recorded).
static GLint gatherEnabled(__glContextRec *ctx, __glArrayStep *steps,
                           const GLvoid *(&base)[__GL_ARRAY_LOOP_STEPS], int64_t *limit) {
    const rasState &s = ctx->state;
    const __glVertexArrayMachine &m = ctx->vertexArray;
    GLint n = 0;
    // One unreadable buffer does not end the gathering; the remaining arrays are still visited and
    // the failure is reported in the return value.
    bool readable = true;
    *limit = INT64_MAX;
    auto add = [&](GLboolean on, __glArrayFetch f, const __glClientArray &a, const GLint &skip,
                   GLint bytes) {
        if (!isOn(on)) return;
        // A client array's step points at the pointer in the state, while a buffered one points
        // into the caller's base array. That array must therefore live as long as the steps, and
        // base[k] is set only for buffered arrays.
        if (!a.buffer) {
            steps[n++] = {f, &a.pointer, &skip};
            return;
        }
        int64_t held;
        base[n] = __glArrayBase(ctx, a, skip, bytes, &held);
        readable = readable && base[n];
        // The smallest array decides: with buffers holding 100 and 40 elements, only 0 to 39 lie
        // in both.
        if (held < *limit) *limit = held;
        steps[n] = {f, &base[n], &skip};
        n++;
    };
    add(s.vertexArray_EdgeFlagArrayEnabled, m.edgeFlagCall, s.vertexArray_EdgeFlag, m.edgeFlagSkip,
        1);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
        add(s.vertexArray_TexCoordArrayEnabled[u], m.texCoordCall[u], s.vertexArray_TexCoord[u],
            m.texCoordSkip[u], elementBytes(s.vertexArray_TexCoord[u]));
    add(s.vertexArray_ColorArrayEnabled, m.colorCall, s.vertexArray_Color, m.colorSkip,
        elementBytes(s.vertexArray_Color));
    add(s.vertexArray_SecondaryColorArrayEnabled, m.secondaryColorCall,
        s.vertexArray_SecondaryColor, m.secondaryColorSkip,
        elementBytes(s.vertexArray_SecondaryColor));
    add(s.vertexArray_FogCoordArrayEnabled, m.fogCoordCall, s.vertexArray_FogCoord, m.fogCoordSkip,
        elementBytes(s.vertexArray_FogCoord));
    add(s.vertexArray_IndexArrayEnabled, m.indexCall, s.vertexArray_Index, m.indexSkip,
        __glTypeSize(s.vertexArray_Index.type));
    add(s.vertexArray_NormalArrayEnabled, m.normalCall, s.vertexArray_Normal, m.normalSkip,
        3 * __glTypeSize(s.vertexArray_Normal.type));
    add(s.vertexArray_VertexArrayEnabled, m.vertexCall, s.vertexArray_Vertex, m.vertexSkip,
        elementBytes(s.vertexArray_Vertex));
    return readable ? n : -1;
}

// Elements [low, high] lie in every array (buffers hold only so many).
static inline bool inArrays(int64_t low, int64_t high, int64_t limit) {
    // With no array in a buffer there is no known size, so any range passes, even a negative
    // element. Otherwise a limit of 40 admits 39 as the highest element.
    return limit == INT64_MAX || (low >= 0 && high < limit);
}

// Gathers the arrays afresh for each element, so it depends on no cached routine. An element
// outside a buffer is skipped without an error being recorded here, unlike in the drawing calls.
void __glim_ArrayElement(__glContextRec *ctx, GLint i) {
    __glArrayStep steps[__GL_ARRAY_LOOP_STEPS];
    const GLvoid *base[__GL_ARRAY_LOOP_STEPS];
    int64_t limit;
    const GLint n = gatherEnabled(ctx, steps, base, &limit);
    if (n >= 0 && inArrays(i, i, limit)) __glRunArraySteps(ctx, steps, n, i);
}

// The checks shared by the drawing calls; true when the call may go ahead.
static bool drawChecks(__glContextRec *ctx, GLenum mode, GLsizei count) {
    // The comma expression records the error and then yields false. The first failed check wins,
    // so a bad mode is reported even if the count is negative too.
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), false;
    if (mode > GL_POLYGON) return __glSetError(ctx, GL_INVALID_ENUM), false;
    if (count < 0) return __glSetError(ctx, GL_INVALID_VALUE), false;
    return true;
}

// Saves the current values that array elements overwrite on their way through the immediate-mode
// slots. The copies starting at an R component take the whole array size, so the components must
// stay adjacent in the state.
__glHeldCurrentValues::__glHeldCurrentValues(__glContextRec *c) : ctx(c) {
    const rasState &s = c->state;
    normal[0] = s.current_Normal_X, normal[1] = s.current_Normal_Y, normal[2] = s.current_Normal_Z;
    memcpy(userColor, &s.current_UserColor_R, sizeof userColor);
    memcpy(color, &s.current_Color_R, sizeof color);
    memcpy(texture, s.current_Texture, sizeof texture);
    memcpy(secondary, &s.current_Secondary_R, sizeof secondary);
    fogCoord = s.current_FogCoord;
    edge = c->primitive.EdgeTag;
}

// Puts the values back when the object goes out of scope, which in the drawing calls is after End.
// The colour is restored before the material update that depends on it.
__glHeldCurrentValues::~__glHeldCurrentValues() {
    rasState &s = ctx->state;
    s.current_Normal_X = normal[0], s.current_Normal_Y = normal[1], s.current_Normal_Z = normal[2];
    memcpy(&s.current_UserColor_R, userColor, sizeof userColor);
    memcpy(&s.current_Color_R, color, sizeof color);
    memcpy(s.current_Texture, texture, sizeof texture);
    memcpy(&s.current_Secondary_R, secondary, sizeof secondary);
    s.current_FogCoord = fogCoord;
    ctx->primitive.EdgeTag = edge;
    // A tracked material follows the colour back.
    if (s.light_ColorMaterialEnabled) __glChangeMaterialColor(ctx);
}

void __glim_DrawArrays(__glContextRec *ctx, GLenum mode, GLint first, GLsizei count) {
    if (!drawChecks(ctx, mode, count)) return;
    // A negative first element would be read from before the arrays' start.
    if (first < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    __glArrayStep steps[__GL_ARRAY_LOOP_STEPS];
    const GLvoid *base[__GL_ARRAY_LOOP_STEPS];
    int64_t limit;
    // Addresses and limits are settled before Begin, so a failure can still leave the call without
    // opening a primitive.
    const GLint n = gatherEnabled(ctx, steps, base, &limit);
    if (n < 0) return;
    // Elements past a buffer's end: nothing is drawn.
    if (count && !inArrays(first, (int64_t)first + count - 1, limit))
        return __glSetError(ctx, GL_INVALID_OPERATION);
    // True means the locked path has handled the run. It is tried before the current values are
    // saved, as that is needed only for the loop below.
    if (__glDrawLockedRun(ctx, mode, steps, n, first, count)) return;
    __glHeldCurrentValues held(ctx);
    const GLubyte *at[__GL_ARRAY_LOOP_STEPS];
    GLint skip[__GL_ARRAY_LOOP_STEPS];
    // Each array gets a running address that starts at element first, and its skip is copied once.
    // The loop then only adds the skip, instead of locating each element from its number as
    // __glRunArraySteps must for scattered indices.
    for (GLint k = 0; k < n; k++) {
        skip[k] = *steps[k].skip;
        at[k] = __glElementAt(*steps[k].pointer, skip[k], first);
    }
    ctx->procTable->Begin(ctx, mode);
    for (GLsizei v = 0; v < count; v++) {
        // Steps run in gathering order, so the vertex array comes last and its call picks up the
        // attributes just delivered.
        for (GLint k = 0; k < n; k++) {
            steps[k].fetch(ctx, at[k]);
            at[k] += skip[k];
        }
    }
    ctx->procTable->End(ctx);
}

template <typename T>
static T loadIndex(const GLubyte *p) {
    T index;
    // memcpy allows index lists that are not aligned for their type.
    memcpy(&index, p, sizeof index);
    return index;
}

template <typename T>
static void drawIndexed(__glContextRec *ctx, const __glArrayStep *steps, GLint n, GLsizei count,
                        const GLvoid *indices) {
    const GLubyte *p = (const GLubyte *)indices;
    // Widening to 64 bits keeps a GL_UNSIGNED_INT index above 0x7FFFFFFF positive.
    for (GLsizei v = 0; v < count; v++, p += sizeof(T))
        __glRunArraySteps(ctx, steps, n, (int64_t)loadIndex<T>(p));
}

template <typename T>
static int64_t highestIndex(const GLvoid *indices, GLsizei count) {
    const GLubyte *p = (const GLubyte *)indices;
    // An empty list gives 0, the same as a list holding only index 0, so callers have to test the
    // count themselves.
    T high = 0;
    for (GLsizei v = 0; v < count; v++, p += sizeof(T)) {
        const T index = loadIndex<T>(p);
        if (index > high) high = index;
    }
    return (int64_t)high;
}

// Any type other than the two tested is read as GL_UNSIGNED_INT, so the type must have been
// checked before.
int64_t __glHighestIndex(GLenum type, const GLvoid *indices, GLsizei count) {
    if (type == GL_UNSIGNED_BYTE) return highestIndex<GLubyte>(indices, count);
    if (type == GL_UNSIGNED_SHORT) return highestIndex<GLushort>(indices, count);
    return highestIndex<GLuint>(indices, count);
}

static inline bool isIndexType(GLenum type) {
    return type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_SHORT || type == GL_UNSIGNED_INT;
}

void __glim_DrawElements(__glContextRec *ctx, GLenum mode, GLsizei count, GLenum type,
                         const GLvoid *indices) {
    if (!drawChecks(ctx, mode, count)) return;
    if (!isIndexType(type)) return __glSetError(ctx, GL_INVALID_ENUM);
    __glArrayStep steps[__GL_ARRAY_LOOP_STEPS];
    const GLvoid *base[__GL_ARRAY_LOOP_STEPS];
    int64_t limit;
    const GLint n = gatherEnabled(ctx, steps, base, &limit);
    // __glElementBase replaces the caller's indices with an address that can be read; null ends
    // the call before anything is drawn.
    if (n < 0 || !(indices = __glElementBase(ctx, count, type, indices))) return;
    // The index list is scanned only if some array lies in a buffer. Indices are unsigned, so
    // checking the highest is enough: with 40 elements held, an index of 40 refuses the whole
    // call.
    if (limit != INT64_MAX && count && __glHighestIndex(type, indices, count) >= limit)
        return __glSetError(ctx, GL_INVALID_OPERATION);
    if (__glDrawLockedElements(ctx, mode, steps, n, count, type, indices)) return;
    __glHeldCurrentValues held(ctx);
    ctx->procTable->Begin(ctx, mode);
    if (type == GL_UNSIGNED_BYTE)
        drawIndexed<GLubyte>(ctx, steps, n, count, indices);
    else if (type == GL_UNSIGNED_SHORT)
        drawIndexed<GLushort>(ctx, steps, n, count, indices);
    else
        drawIndexed<GLuint>(ctx, steps, n, count, indices);
    ctx->procTable->End(ctx);
}

// The range only promises where the indices lie; they are read as glDrawElements reads them.
void __glim_DrawRangeElements(__glContextRec *ctx, GLenum mode, GLuint start, GLuint end,
                              GLsizei count, GLenum type, const GLvoid *indices) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (mode > GL_POLYGON || !isIndexType(type)) return __glSetError(ctx, GL_INVALID_ENUM);
    if (count < 0 || end < start) return __glSetError(ctx, GL_INVALID_VALUE);
    // Uses the dispatch slot, so whichever DrawElements handler is installed receives the call.
    // start and end are not passed on; beyond the order test they have no effect.
    ctx->procTable->DrawElements(ctx, mode, count, type, indices);
}

// ---- interleaved arrays ---------------------------------------------------------------------

// One interleaved format: sizes of the texture, colour and vertex blocks (0: absent), whether
// a normal is present, the colour type, block offsets and the natural stride, in bytes.
struct __glInterleavedFormat {
    GLint texSize, colorSize, vertexSize;
    bool normal;
    GLenum colorType;
    // The texture block has no offset because it comes first when present. Offsets of absent
    // blocks are 0 and are not used.
    GLint colorOffset, normalOffset, vertexOffset, stride;
};

// Indexed by format - GL_V2F, so the rows must keep the order of the format constants. In
// GL_T2F_C4F_N3F_V3F the blocks take 8, 16, 12 and 12 bytes, which gives offsets 8, 24 and 36 and
// a stride of 48.
static const __glInterleavedFormat kInterleaved[14] = {
    {0, 0, 2, false, GL_FLOAT, 0, 0, 0, 8},            // GL_V2F
    {0, 0, 3, false, GL_FLOAT, 0, 0, 0, 12},           // GL_V3F
    {0, 4, 2, false, GL_UNSIGNED_BYTE, 0, 0, 4, 12},   // GL_C4UB_V2F
    {0, 4, 3, false, GL_UNSIGNED_BYTE, 0, 0, 4, 16},   // GL_C4UB_V3F
    {0, 3, 3, false, GL_FLOAT, 0, 0, 12, 24},          // GL_C3F_V3F
    {0, 0, 3, true, GL_FLOAT, 0, 0, 12, 24},           // GL_N3F_V3F
    {0, 4, 3, true, GL_FLOAT, 0, 16, 28, 40},          // GL_C4F_N3F_V3F
    {2, 0, 3, false, GL_FLOAT, 0, 0, 8, 20},           // GL_T2F_V3F
    {4, 0, 4, false, GL_FLOAT, 0, 0, 16, 32},          // GL_T4F_V4F
    {2, 4, 3, false, GL_UNSIGNED_BYTE, 8, 0, 12, 24},  // GL_T2F_C4UB_V3F
    {2, 3, 3, false, GL_FLOAT, 8, 0, 20, 32},          // GL_T2F_C3F_V3F
    {2, 0, 3, true, GL_FLOAT, 0, 8, 20, 32},           // GL_T2F_N3F_V3F
    {2, 4, 3, true, GL_FLOAT, 8, 24, 36, 48},          // GL_T2F_C4F_N3F_V3F
    {4, 4, 4, true, GL_FLOAT, 16, 32, 44, 60},         // GL_T4F_C4F_N3F_V4F
};

// Enables or disables a client array as glEnableClientState / glDisableClientState would.
static void setClientArray(__glContextRec *ctx, GLenum array, bool on) {
    if (on)
        __glim_EnableClientState(ctx, array);
    else
        __glim_DisableClientState(ctx, array);
}

void __glim_InterleavedArrays(__glContextRec *ctx, GLenum format, GLsizei stride,
                              const GLvoid *pointer) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (format < GL_V2F || format > GL_T4F_C4F_N3F_V4F) return __glSetError(ctx, GL_INVALID_ENUM);
    const __glInterleavedFormat &f = kInterleaved[format - GL_V2F];
    const GLubyte *base = (const GLubyte *)pointer;
    // The natural stride must be filled in here, because a pointer call takes 0 to mean its own
    // block size. For GL_C4UB_V3F the colours would then advance by 4 bytes instead of 16.
    if (stride == 0) stride = f.stride;
    // No format carries edge flags or indices, so both arrays are switched off. The secondary
    // colour and fog coordinate arrays are not touched.
    setClientArray(ctx, GL_EDGE_FLAG_ARRAY, false);
    setClientArray(ctx, GL_INDEX_ARRAY, false);
    // Affects the currently selected client texture unit only; the arrays of the other units stay
    // as they are.
    setClientArray(ctx, GL_TEXTURE_COORD_ARRAY, f.texSize != 0);
    if (f.texSize) __glim_TexCoordPointer(ctx, f.texSize, GL_FLOAT, stride, base);
    setClientArray(ctx, GL_COLOR_ARRAY, f.colorSize != 0);
    if (f.colorSize)
        __glim_ColorPointer(ctx, f.colorSize, f.colorType, stride, base + f.colorOffset);
    setClientArray(ctx, GL_NORMAL_ARRAY, f.normal);
    if (f.normal) __glim_NormalPointer(ctx, GL_FLOAT, stride, base + f.normalOffset);
    setClientArray(ctx, GL_VERTEX_ARRAY, true);
    __glim_VertexPointer(ctx, f.vertexSize, GL_FLOAT, stride, base + f.vertexOffset);
}

// ---- queries and list-capture helpers -------------------------------------------------------

void __glim_GetPointerv(__glContextRec *ctx, GLenum pname, GLvoid **params) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    const rasState &s = ctx->state;
    const __glClientArray *a;
    switch (pname) {
    case GL_VERTEX_ARRAY_POINTER: a = &s.vertexArray_Vertex; break;
    case GL_NORMAL_ARRAY_POINTER: a = &s.vertexArray_Normal; break;
    case GL_COLOR_ARRAY_POINTER: a = &s.vertexArray_Color; break;
    case GL_INDEX_ARRAY_POINTER: a = &s.vertexArray_Index; break;
    case GL_EDGE_FLAG_ARRAY_POINTER: a = &s.vertexArray_EdgeFlag; break;
    case GL_TEXTURE_COORD_ARRAY_POINTER:
        // Reports the array of the selected client unit, the same one __glim_TexCoordPointer sets.
        a = &s.vertexArray_TexCoord[s.vertexArray_SelectedTextureUnit & 3];
        break;
    case GL_SECONDARY_COLOR_ARRAY_POINTER_EXT: a = &s.vertexArray_SecondaryColor; break;
    case GL_FOG_COORDINATE_ARRAY_POINTER_EXT: a = &s.vertexArray_FogCoord; break;
    // The feedback and selection buffers are not client arrays, so their addresses are returned
    // directly. An unknown name leaves *params unwritten.
    case GL_FEEDBACK_BUFFER_POINTER: *params = ctx->feedback.resultBase; return;
    case GL_SELECTION_BUFFER_POINTER: *params = ctx->select.resultBase; return;
    default: return __glSetError(ctx, GL_INVALID_ENUM);
    }
    *params = const_cast<GLvoid *>(a->pointer);
}

// Packs count elements, beginning at element first, without gaps and returns the bytes written.
// Three GL_FLOAT components with stride 16 and count 4 are copied as 12 bytes each, 48 in all. The
// destination must have room for that.
GLint __glFillArray(GLint first, GLint components, GLenum type, GLsizei stride, GLsizei count,
                    const GLvoid *source, GLvoid *destination) {
    const GLint e = components * __glTypeSize(type);
    const GLint step = stride ? stride : e;
    const GLubyte *from = __glElementAt(source, step, first);
    GLubyte *to = (GLubyte *)destination;
    // Packed data, whether from stride 0 or a stride equal to the element size, is copied in one
    // block. Otherwise only e bytes of each element are read, so the padding after the last one is
    // never touched.
    if (step == e) {
        memcpy(to, from, (size_t)e * (size_t)count);
    } else {
        for (GLsizei k = 0; k < count; k++, from += step, to += e) memcpy(to, from, (size_t)e);
    }
    return e * count;
}

#define __GL_ARRAY_SNAPSHOT_BYTES 92

// Returns a zero-filled block of fixed size; no pointer to it is kept here.
void *__glAllocVertexArrays(__glContextRec *ctx) {
    return __glCalloc(ctx, 1, __GL_ARRAY_SNAPSHOT_BYTES);
}
