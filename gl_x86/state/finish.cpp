// glFinish and glFlush: the software back end is synchronous; an accelerator may be told, and
// the window link publishes the frame.
#include "api/handlers.h"
#include "context/context.h"

void __glim_Finish(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (ctx->procs.finish) ctx->procs.finish(ctx);
    if (ctx->window.flushed) ctx->window.flushed(ctx);
}

void __glim_Flush(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (ctx->procs.flush) ctx->procs.flush(ctx);
    if (ctx->window.flushed) ctx->window.flushed(ctx);
}
