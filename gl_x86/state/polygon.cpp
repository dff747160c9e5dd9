// Polygon state: culling, facing, modes, stipple and offset.
#include <string.h>
#include "state/setterutil.h"
#include "api/handlers.h"
#include "pixel/pixel.h"
#include "transform/bufobj.h"

// Sets the polygon state of the context, refusing calls between glBegin and glEnd and bad enums
// before anything is written. Culling and facing are also turned into XOR masks for the primitive
// code, and stipple changes are passed to the driver hooks.
static bool isFace(GLenum f) { return f == GL_FRONT || f == GL_BACK || f == GL_FRONT_AND_BACK; }

void __glim_CullFace(__glContextRec *ctx, GLenum mode) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!isFace(mode)) return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.poly_Cull = mode;
    // GL_FRONT gives 0 and GL_BACK gives 1, while GL_FRONT_AND_BACK gives 0x10, which lies outside
    // the bit the other two use.
    ctx->primitive.CullXorMask = mode == GL_FRONT ? 0 : mode == GL_BACK ? 1 : 0x10;
    __glInvalidate(ctx, __GL_CHANGE_PRIMITIVE_STATE);
}

void __glim_FrontFace(__glContextRec *ctx, GLenum mode) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (mode != GL_CW && mode != GL_CCW) return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.poly_FrontFaceDirection = mode;
    ctx->primitive.FacingXorMask = mode == GL_CW ? 1 : 0;
    __glInvalidate(ctx, __GL_CHANGE_PRIMITIVE_STATE);
}

void __glim_PolygonMode(__glContextRec *ctx, GLenum face, GLenum mode) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (mode != GL_POINT && mode != GL_LINE && mode != GL_FILL)
        return __glSetError(ctx, GL_INVALID_ENUM);
    if (!isFace(face)) return __glSetError(ctx, GL_INVALID_ENUM);
    // GL_FRONT_AND_BACK passes both tests and sets both modes; GL_FRONT skips the second and
    // GL_BACK the first.
    if (face != GL_BACK) ctx->state.poly_FrontMode = mode;
    if (face != GL_FRONT) ctx->state.poly_BackMode = mode;
    __glInvalidate(ctx, __GL_CHANGE_PROCESSOR_STATE);
}

void __glim_PolygonStipple(__glContextRec *ctx, const GLubyte *mask) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    const uint64_t bytes =
        __glClientImageBytes(ctx->state.pixel_unpackModes, 32, 32, GL_COLOR_INDEX, GL_BITMAP);
    // The local pointer is passed by address so that it can be replaced before the read. On
    // failure the old stipple stays.
    if (!__glUnpackAddress(ctx, bytes, &mask)) return;
    // A 32 x 32 bitmap read under the unpack modes, stored tight with the first bit highest.
    __glFillImage(ctx, 32, 32, GL_COLOR_INDEX, GL_BITMAP, mask, ctx->state.polyStippleMask);
    rasNotify(ctx, ctx->procs.polyStippleMask, ctx->procs.setPolyStippleState);
}

void __glim_PolygonOffset(__glContextRec *ctx, GLfloat factor, GLfloat units) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    ctx->state.poly_OffsetFactor = factor;
    ctx->state.poly_OffsetUnit = units;
}
