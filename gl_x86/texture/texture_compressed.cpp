// Texture compression without compressed formats: the generic compressed internal formats are
// stored uncompressed by the image calls, no specific format is offered, so every compressed
// image call is refused and no stored image can be read back compressed.
#include "texture/texture_image.h"
#include "api/handlers.h"
#include "list/list.h"

// The format of a compressed image must be a specific compressed one, and there is none.
static void refuseImage(__glContextRec *ctx) {
    __glSetError(ctx, __glInsideBeginEnd(ctx) ? GL_INVALID_OPERATION : GL_INVALID_ENUM);
}

// Inside a list being compiled the refusal is recorded and reported when the list runs; proxy
// targets are never recorded.
void __glCompressedTexImage(__glContextRec *ctx, GLenum target) {
    if (ctx->isRendering || __glIsProxyTarget(target)) return refuseImage(ctx);
    if (ctx->list.mode == GL_COMPILE_AND_EXECUTE) refuseImage(ctx);
    __gllc_Error(ctx, GL_INVALID_ENUM);
}

void __glim_GetCompressedTexImage(__glContextRec *ctx, GLenum target, GLint level, GLvoid *) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (__glIsProxyTarget(target) || !__glLookUpTexture(ctx, target))
        return __glSetError(ctx, GL_INVALID_ENUM);
    if (level < 0 || level >= __glTextureLevelCount(ctx))
        return __glSetError(ctx, GL_INVALID_VALUE);
    __glSetError(ctx, GL_INVALID_OPERATION);
}
