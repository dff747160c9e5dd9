// glHint.
#include "state/setterutil.h"
#include "api/handlers.h"

// Stores a hint mode in the context field that belongs to its target. hintSlot turns the target
// into the address of that field, and the setter writes through it and invalidates the picked
// state.
static GLenum *hintSlot(__glContextRec *ctx, GLenum target) {
    rasState *s = &ctx->state;
    switch (target) {
    case GL_PERSPECTIVE_CORRECTION_HINT: return &s->hint_PerspectiveCorrection;
    case GL_POINT_SMOOTH_HINT: return &s->hint_PointSmooth;
    case GL_LINE_SMOOTH_HINT: return &s->hint_LineSmooth;
    case GL_POLYGON_SMOOTH_HINT: return &s->hint_PolygonSmooth;
    case GL_FOG_HINT: return &s->hint_Fog;
    case GL_GENERATE_MIPMAP_HINT_SGIS: return &s->hint_GenerateMipmap;
    case GL_TEXTURE_COMPRESSION_HINT: return &s->hint_TextureCompression;
    default: return nullptr;
    }
}

void __glim_Hint(__glContextRec *ctx, GLenum target, GLenum mode) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (mode != GL_DONT_CARE && mode != GL_FASTEST && mode != GL_NICEST)
        return __glSetError(ctx, GL_INVALID_ENUM);
    // Both enums are checked before the write, so a refused call leaves the hints as they were.
    GLenum *slot = hintSlot(ctx, target);
    if (!slot) return __glSetError(ctx, GL_INVALID_ENUM);
    *slot = mode;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}
