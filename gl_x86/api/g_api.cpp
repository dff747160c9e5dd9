// The exported GL entry points. Each loads the calling thread's current context and either
// calls a slot of its dispatch table, calls an immediate handler directly, or converts its
// arguments to a slot's form first. A thread without a current context gets no effect and a
// zero result.
#include "api/g_api.h"
#include <host/OS.h>
#include "api/handlers.h"
#include "api/queue_keepers.h"
#include "raster/rasThreads.h"
#include "texture/texture_image.h"

int32_t __gl_tlIndex = -1;

// Loads the current context into ctx; returns `result` from the entry when there is none.
// Calls of state the rasterizer's snapshot holds have the next queued primitive take a new one;
// the others, but for intake, wait for its worker threads first.
#define __GL_SETUP_AS(name, result)                    \
    __glContextRec *ctx = __glGetCurrentContext();     \
    if (!ctx) return result;                           \
    if constexpr (__glQueueKeepers::restates(#name))   \
        rasRestate(ctx);                               \
    else if constexpr (__glQueueKeepers::waits(#name)) \
    rasSync(ctx)
#define __GL_SETUP(result) __GL_SETUP_AS(, result)

// Values passed to a slot as a temporary array of one component type.
template <typename T, size_t N>
struct __glComponents {
    T v[N];
};
template <typename T, typename... A>
static inline __glComponents<T, sizeof...(A)> __glMakeComponents(A... values) {
    return {{values...}};
}
#define __GL_COMPONENTS(type, ...) __glMakeComponents<type>(__VA_ARGS__).v

// gl<name> for the slots that take the call's own arguments.
#define __GL_SLOT_ENTRY_E(name, ret, params, args)      \
    ret gl##name params {                               \
        __GL_SETUP_AS(name, (ret)0);                    \
        return ctx->procTable->name __GL_CTX_ARGS args; \
    }
#define __GL_SLOT_ENTRY_I(name, ret, params, args)
#define __GL_SLOT_ENTRY(index, name, ret, params, args, shape, record) \
    __GL_SLOT_ENTRY_##shape(name, ret, params, args)

#define __GL_DIRECT_ENTRY(name, ret, params, args) \
    ret gl##name params {                          \
        __GL_SETUP_AS(name, (ret)0);               \
        return __glim_##name __GL_CTX_ARGS args;   \
    }

#define __GL_CONVERTING_ENTRY(name, params, slot, args) \
    void gl##name params {                              \
        __GL_SETUP_AS(name, );                          \
        ctx->procTable->slot __GL_CTX_ARGS args;        \
    }

// The vector forms of glMultiTexCoord read nothing for a target that names no unit.
#define __GL_UNIT_VECTOR_ENTRY(name, params, slot, args) \
    void gl##name params {                               \
        __GL_SETUP_AS(name, );                           \
        if (!__glNamesTextureUnit(target)) return;       \
        ctx->procTable->slot __GL_CTX_ARGS args;         \
    }

extern "C" {

__GL_RECORDED_SLOTS(__GL_SLOT_ENTRY)
__GL_CONVERTING_ENTRIES(__GL_CONVERTING_ENTRY)
__GL_UNIT_VECTOR_ENTRIES(__GL_UNIT_VECTOR_ENTRY)
__GL_DIRECT_CALLS(__GL_DIRECT_ENTRY)

// The entries of their own shape (__GL_OWN_ENTRIES).

// Extension names of core calls: the same functions.
void glBlendColorEXT(GLclampf, GLclampf, GLclampf, GLclampf) __attribute__((alias("glBlendColor")));
void glBlendEquationEXT(GLenum) __attribute__((alias("glBlendEquation")));
void glSampleCoverageARB(GLclampf, GLboolean) __attribute__((alias("glSampleCoverage")));
void glBlendFuncSeparateEXT(GLenum, GLenum, GLenum, GLenum)
    __attribute__((alias("glBlendFuncSeparate")));
void glBlendEquationSeparateEXT(GLenum, GLenum) __attribute__((alias("glBlendEquationSeparate")));

// Not through its slot: the choice between running and recording is made here.
void glCallList(GLuint list) {
    __GL_SETUP_AS(CallList, );
    if (ctx->isRendering)
        __glim_CallList(ctx, list);
    else
        __gllc_CallList(ctx, list);
}

// Compressed images: the target decides whether a call being compiled is recorded.
void glCompressedTexImage1D(GLenum target, GLint, GLenum, GLsizei, GLint, GLsizei, const GLvoid *) {
    __GL_SETUP();
    __glCompressedTexImage(ctx, target);
}

void glCompressedTexImage2D(GLenum target, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei,
                            const GLvoid *) {
    __GL_SETUP();
    __glCompressedTexImage(ctx, target);
}

void glCompressedTexImage3D(GLenum target, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei,
                            const GLvoid *) {
    __GL_SETUP();
    __glCompressedTexImage(ctx, target);
}

void glCompressedTexSubImage1D(GLenum target, GLint, GLint, GLsizei, GLenum, GLsizei,
                               const GLvoid *) {
    __GL_SETUP();
    __glCompressedTexImage(ctx, target);
}

void glCompressedTexSubImage2D(GLenum target, GLint, GLint, GLint, GLsizei, GLsizei, GLenum,
                               GLsizei, const GLvoid *) {
    __GL_SETUP();
    __glCompressedTexImage(ctx, target);
}

void glCompressedTexSubImage3D(GLenum target, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei,
                               GLenum, GLsizei, const GLvoid *) {
    __GL_SETUP();
    __glCompressedTexImage(ctx, target);
}

// The core names of the two array pointer calls.
void glSecondaryColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP_AS(SecondaryColorPointer, );
    __glim_SecondaryColorPointerEXT(ctx, size, type, stride, pointer);
}

void glFogCoordPointer(GLenum type, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP_AS(FogCoordPointer, );
    __glim_FogCoordPointerEXT(ctx, type, stride, pointer);
}

void glClientActiveTextureARB(GLenum texture) {
    __GL_SETUP_AS(ClientActiveTextureARB, );
    __glClientActiveTexture(ctx, texture);
}

// The extension's name of the OpenGL 1.2 call.
void glDrawRangeElementsEXT(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                            const GLvoid *indices) {
    __GL_SETUP_AS(DrawRangeElementsEXT, );
    __glim_DrawRangeElements(ctx, mode, start, end, count, type, indices);
}

}  // extern "C"
