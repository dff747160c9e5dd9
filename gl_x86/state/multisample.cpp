// Multisampling state. There are no sample buffers, so it is stored and reported only.
#include "state/setterutil.h"
#include "api/handlers.h"

void __glim_SampleCoverage(__glContextRec *ctx, GLclampf value, GLboolean invert) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    ctx->state.multisample_CoverageValue = __glClamp01f(value);
    ctx->state.multisample_CoverageInvert = __glBool(invert);
}
