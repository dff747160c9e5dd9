// Viewport, depth range, scissor box, clip box and user clip planes.
#include "context/context.h"
#include "context/invalidate.h"
#include "context/validate.h"
#include "transform/vector.h"

// Turns viewport, depth-range, scissor and clip-plane settings into the derived values that the
// vertex and raster stages read. The viewport and depth-range setters store their state and then
// call __glCalcViewport for the scale and centre; the scissor setter calls __glComputeClipBox,
// which intersects the rectangle with the buffer. Errors are raised before anything is stored, so
// a rejected call leaves the old state in place.
void __glCalcViewport(__glContextRec *ctx) {
    const rasState *s = &ctx->state;
    __glViewportMachine *vp = &ctx->viewport;
    vp->ScaleX = (GLfloat)s->viewport_Width * 0.5f;
    vp->ScaleY = (GLfloat)s->viewport_Height * 0.5f;
    vp->CenterX = (GLfloat)s->viewport_X + vp->ScaleX;
    vp->CenterY = (GLfloat)s->viewport_Y + vp->ScaleY;
    vp->ScaleZ = (s->viewport_ZFar - s->viewport_ZNear) * 0.5f;
    vp->CenterZ = (s->viewport_ZFar + s->viewport_ZNear) * 0.5f;
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_VALUES);
}

static GLint clampDimension(const __glContextRec *ctx, GLsizei v) {
    return v > ctx->transform.maxWindowDimension ? ctx->transform.maxWindowDimension : v;
}

void __glim_Viewport(__glContextRec *ctx, GLint x, GLint y, GLsizei w, GLsizei h) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (w < 0 || h < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    ctx->state.viewport_X = x;
    ctx->state.viewport_Y = y;
    // Sizes above maxWindowDimension are reduced without an error.
    ctx->state.viewport_Width = clampDimension(ctx, w);
    ctx->state.viewport_Height = clampDimension(ctx, h);
    __glCalcViewport(ctx);
}

static GLfloat clamp01(GLdouble v) { return v < 0.0 ? 0.0f : v > 1.0 ? 1.0f : (GLfloat)v; }

// Near may exceed far: (1, 0) gives ScaleZ = -0.5 and CenterZ = 0.5, which reverses depth.
void __glim_DepthRange(__glContextRec *ctx, GLclampd zNear, GLclampd zFar) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    ctx->state.viewport_ZNear = clamp01(zNear);
    ctx->state.viewport_ZFar = clamp01(zFar);
    __glCalcViewport(ctx);
}

static void setClipBox(rasState *s, GLint x0, GLint y0, GLint x1, GLint y1) {
    s->transformClipX0 = x0;
    s->transformClipY0 = y0;
    s->transformClipX1 = x1;
    s->transformClipY1 = y1;
}

// The box is half-open, with X1 and Y1 exclusive, and must be recomputed when the scissor or the
// buffer size changes.
void __glComputeClipBox(__glContextRec *ctx) {
    rasState *s = &ctx->state;
    const GLint W = ctx->buffer.Width, H = ctx->buffer.Height;
    if (!s->scissor_Enabled) return setClipBox(s, 0, 0, W, H);
    // 64-bit sums keep x + width from overflowing a GLint.
    const int64_t x = s->scissor_X, y = s->scissor_Y;
    const int64_t x1 = x + s->scissor_Width, y1 = y + s->scissor_Height;
    // An empty or fully outside rectangle becomes the all-zero box.
    if (x1 < 0 || y1 < 0 || x1 <= x || y1 <= y || x >= W || y >= H)
        return setClipBox(s, 0, 0, 0, 0);
    // For x = -10 and width 50, the box runs from 0 to 40.
    setClipBox(s, x < 0 ? 0 : (GLint)x, y < 0 ? 0 : (GLint)y, x1 > W ? W : (GLint)x1,
               y1 > H ? H : (GLint)y1);
}

void __glim_Scissor(__glContextRec *ctx, GLint x, GLint y, GLsizei w, GLsizei h) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (w < 0 || h < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    ctx->state.scissor_X = x;
    ctx->state.scissor_Y = y;
    ctx->state.scissor_Width = w;
    ctx->state.scissor_Height = h;
    __glComputeClipBox(ctx);
    rasNotify(ctx, ctx->procs.scissorRect, ctx->procs.setScissorState);
}

void __glim_ClipPlane(__glContextRec *ctx, GLenum plane, const GLdouble *equation) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (ctx->valid.All) validateAll(ctx);
    if (plane < GL_CLIP_PLANE0 || plane >= GL_CLIP_PLANE0 + __GL_MAX_CLIP_PLANES)
        return __glSetError(ctx, GL_INVALID_ENUM);
    const GLfloat eq[4] = {(GLfloat)equation[0], (GLfloat)equation[1], (GLfloat)equation[2],
                           (GLfloat)equation[3]};
    // The plane test above keeps this index within 0..__GL_MAX_CLIP_PLANES - 1.
    __glVec4 *dst = &ctx->state.xform_EyeClipPlanes[plane - GL_CLIP_PLANE0];
    GLfloat out[4];
    // The plane is stored in eye space through the current modelview matrix, so later matrix
    // changes do not move it.
    mathVector4XMatrix(out, eq, __glModelViewInverseTranspose(ctx));
    *dst = {out[0], out[1], out[2], out[3]};
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_VALUES);
}
