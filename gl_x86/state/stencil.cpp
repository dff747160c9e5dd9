// Stencil state; all values are kept to 8 bits.
#include "state/setterutil.h"
#include "api/handlers.h"

// Sets the stencil state, refusing calls between glBegin and glEnd and bad enums before any field
// is written. Values are reduced to 8 bits on the way in, and the driver hooks are told after the
// store.
void __glim_ClearStencil(__glContextRec *ctx, GLint s) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Takes the low 8 bits instead of clamping: 256 becomes 0 and -1 becomes 255.
    ctx->state.stencil_ClearValue = s & 0xFF;
    rasNotify(ctx, ctx->procs.stencilClear, ctx->procs.setStencilState);
}

void __glim_StencilMask(__glContextRec *ctx, GLuint mask) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    ctx->state.stencil_WriteMask = (GLint)(mask & 0xFF);
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);  // decides whether spans store stencil
    rasNotify(ctx, ctx->procs.stencilMask, ctx->procs.setStencilState);
}

void __glim_StencilFunc(__glContextRec *ctx, GLenum func, GLint ref, GLuint mask) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!__glIsCompareFunc(func)) return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.stencil_Function = (GLint)func;
    // The reference is clamped, unlike the masks: 300 becomes 255 and -5 becomes 0, where masking
    // would give 44 and 251.
    ctx->state.stencil_Refrence = ref < 0 ? 0 : ref > 255 ? 255 : ref;
    ctx->state.stencil_FunctionMask = (GLint)(mask & 0xFF);
    rasNotify(ctx, ctx->procs.stencilFunc, ctx->procs.setStencilState);
}

static bool isStencilOp(GLenum op) {
    switch (op) {
    case GL_ZERO:
    case GL_INVERT:
    case GL_KEEP:
    case GL_REPLACE:
    case GL_INCR:
    case GL_DECR:
    case GL_INCR_WRAP:
    case GL_DECR_WRAP: return true;
    default: return false;
    }
}

void __glim_StencilOp(__glContextRec *ctx, GLenum fail, GLenum zfail, GLenum zpass) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // All three operations must be good before one is stored, so a refused call cannot leave a
    // mixed set.
    if (!isStencilOp(fail) || !isStencilOp(zfail) || !isStencilOp(zpass))
        return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.stencil_FailOp = (GLint)fail;
    ctx->state.stencil_DepthFailOp = (GLint)zfail;
    ctx->state.stencil_DepthPassOp = (GLint)zpass;
    rasNotify(ctx, ctx->procs.stencilOp, ctx->procs.setStencilState);
}
