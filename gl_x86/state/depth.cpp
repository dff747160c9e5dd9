// Depth buffer state: clear value, write mask and test function.
#include "state/setterutil.h"
#include "api/handlers.h"

// Stores the depth-buffer settings in the context, refusing changes between glBegin and glEnd, and
// then tells the back end through rasNotify, which gets the setting's own procedure and the shared
// setDepthState.
void __glim_ClearDepth(__glContextRec *ctx, GLclampd depth) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Compared as a double and then narrowed: 2.5 is stored as 1 and -1 as 0.
    ctx->state.depth_ClearValue = depth < 0.0 ? 0.0f : depth > 1.0 ? 1.0f : (GLfloat)depth;
    rasNotify(ctx, ctx->procs.depthClear, ctx->procs.setDepthState);
}

void __glim_DepthMask(__glContextRec *ctx, GLboolean flag) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    ctx->state.depth_WriteEnabled = __glBool(flag);
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);  // the span depth routine depends on it
    rasNotify(ctx, ctx->procs.depthMask, ctx->procs.setDepthState);
}

void __glim_DepthFunc(__glContextRec *ctx, GLenum func) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Checked before the store, so a bad enum changes nothing.
    if (!__glIsCompareFunc(func)) return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.depth_TestFunction = func;
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);
    rasNotify(ctx, ctx->procs.depthFunc, ctx->procs.setDepthState);
}
