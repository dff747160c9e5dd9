// The list record format shared by the compile and execute handlers: a 32-bit opcode, then
// the arguments. Scalars take 4 bytes each (narrower integers widened), doubles 8 bytes and
// come first; a record holding doubles starts at 4 mod 8 so that its doubles are aligned.
#pragma once
#include <stddef.h>
#include <string.h>

#include <type_traits>
#include <utility>

#include "context/context.h"
#include "list/list.h"

static inline __glListMachineShared *__glListShared(__glContextRec *ctx) {
    return static_cast<__glListMachineShared *>(ctx->list.shared);
}

// Opcodes by name: __GL_OP_<name>.
enum __glListOpcode : GLint {
#define __GL_OPCODE_ENUM(op, name) __GL_OP_##name = op,
    __GL_LIST_OPCODE_NAMES(__GL_OPCODE_ENUM)
#undef __GL_OPCODE_ENUM
};

// Where a record of `bytes` (opcode included) goes, after a Nop when it holds doubles and
// would start 8-aligned; null when the list could not grow and has been ended.
GLubyte *__glBeginRecord(__glContextRec *ctx, int64_t bytes, bool doubles);
// Accounts a record of `bytes` written at the address __glBeginRecord returned.
void __glEndRecord(__glContextRec *ctx, GLint bytes);

// Multiples of 4, as variable record parts are padded.
static inline int64_t __glPad4(int64_t n) { return (n + 3) & ~(int64_t)3; }

namespace __gllist {

template <typename T>
constexpr bool isDouble = std::is_same<T, GLdouble>::value;
template <typename T>
constexpr size_t slotBytes() {
    return isDouble<T> ? 8 : 4;
}

// Bytes of the arguments A... in a record.
template <typename... A>
constexpr GLint argBytes() {
    return (GLint)(0 + ... + slotBytes<A>());
}

// Offset of argument i of A...: the doubles first in their order, then the others.
template <typename... A>
constexpr size_t argOffset(size_t i) {
    constexpr bool d[] = {false, isDouble<A>...};
    size_t doubles = 0;
    for (size_t k = 1; k < sizeof(d); k++) doubles += d[k];
    size_t offset = d[i + 1] ? 0 : 8 * doubles;
    for (size_t k = 0; k < i; k++)
        if (d[k + 1] == d[i + 1]) offset += d[k + 1] ? 8 : 4;
    return offset;
}

template <typename T>
inline void put(GLubyte *p, T v) {
    if constexpr (sizeof(T) >= 4) {
        memcpy(p, &v, sizeof(T));
    } else {
        const GLint wide = (GLint)v;
        memcpy(p, &wide, 4);
    }
}

template <typename T>
inline T get(const GLubyte *p) {
    if constexpr (sizeof(T) >= 4) {
        T v;
        memcpy(&v, p, sizeof(T));
        return v;
    } else {
        GLint wide;
        memcpy(&wide, p, 4);
        return (T)wide;
    }
}

// Writes one record of opcode and scalar arguments.
template <typename... A>
inline void record(__glContextRec *ctx, GLint opcode, A... a) {
    constexpr GLint n = 4 + argBytes<A...>();
    GLubyte *p = __glBeginRecord(ctx, n, (false || ... || isDouble<A>));
    if (!p) return;
    put(p, opcode);
    size_t i = 0;
    (put(p + 4 + argOffset<A...>(i++), a), ...);
    __glEndRecord(ctx, n);
}

// Decodes the arguments of a handler type from a record and calls it.
template <typename F>
struct Signature;
template <typename... A>
struct Signature<void (*)(__glContextRec *, A...)> {
    static constexpr GLint bytes = argBytes<A...>();
    template <typename Fn, size_t... I>
    static void apply(Fn fn, __glContextRec *ctx, const GLubyte *p, std::index_sequence<I...>) {
        (void)p;
        fn(ctx, get<A>(p + argOffset<A...>(I))...);
    }
    template <typename Fn>
    static GLint run(Fn fn, __glContextRec *ctx, const GLubyte *p) {
        apply(fn, ctx, p, std::index_sequence_for<A...>{});
        return bytes;
    }
};

template <auto Slot>
using SlotType = std::remove_reference_t<decltype(std::declval<__glProcTable &>().*Slot)>;

// Replays a scalar record through the context's immediate table slot.
template <auto Slot>
inline GLint replay(__glContextRec *ctx, const GLubyte *p) {
    return Signature<SlotType<Slot>>::run(ctx->immedTable.*Slot, ctx, p);
}

}  // namespace __gllist

// Vertex-array records (ArrayElement, DrawArrays, DrawElements): mode, first, count and the
// number of captured arrays; one entry per array; then per array its count elements, tightly
// packed and padded to 4 bytes.
#define __GL_MAX_CAPTURED_ARRAYS (7 + __GL_MAX_TEXTURE_UNITS)
struct __glArrayEntry {
    __glArrayFetch fetch;  // delivers one element as the per-vertex call would
    GLint elementBytes;
};
