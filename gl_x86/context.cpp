// Context lifecycle: initialisation, strings, errors, debug switches, checksums.
#include "context.h"

void __glNop(__glContextRec *) {}

void __glSetError(__glContextRec *ctx, GLenum code) {
    if (ctx->error == 0) ctx->error = code;
    ctx->methods.error(ctx, code);
}
