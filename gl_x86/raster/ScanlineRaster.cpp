// Software fallbacks of the back-end table, procedure picking and the polygon offset.
#include <math.h>
#include <string.h>
#include "context/context.h"
#include "select/feedback.h"
#include "raster/line.h"
#include "raster/point.h"
#include "raster/rasTriangle.h"
#include "select/select.h"
#include "transform/vector.h"

// Ring successor used by fans, polygons and line loops: 4..11, then 4 again.
static inline GLint fanNext(GLint v) { return v + 1 == 12 ? 4 : v + 1; }
// Strip slots wrap at 16: a triangle starting at 14 uses 14, 15 and 0.
static inline GLint strip(GLint v) { return v & 15; }

// Serves odd and even strip triangles alike. The software fill sorts its vertices and takes flat
// colour from the provoking slot, so argument order does not matter to it.
void rasTriangleFallbackFillFront(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleFillFrontUnordered(ctx, v, strip(v + 1), strip(v + 2));
}
// Slot 0 is the vertex shared by the whole fan, and the other two come from the ring, so v = 11
// draws 0, 11, 4.
void rasTriangleFallbackFillFrontFan(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleFillFrontUnordered(ctx, 0, v, fanNext(v));
}
void rasTriangleFallbackFillBack(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleFillBackUnordered(ctx, v, strip(v + 1), strip(v + 2));
}
void rasTriangleFallbackFillBackFan(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleFillBackUnordered(ctx, 0, v, fanNext(v));
}
void rasTriangleFallbackLineFrontOdd(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleLineFrontUnordered(ctx, v, strip(v + 1), strip(v + 2));
}
// Swaps the last two vertices, so v = 4 draws 4, 6, 5. This reverses the winding, and the flag of
// vertex 4 now governs edge 4-6 instead of 4-5.
void rasTriangleFallbackLineFrontEven(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleLineFrontUnordered(ctx, v, strip(v + 2), strip(v + 1));
}
void rasTriangleFallbackLineFrontFan(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleLineFrontUnordered(ctx, 0, v, fanNext(v));
}
void rasTriangleFallbackLineBackOdd(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleLineBackUnordered(ctx, v, strip(v + 1), strip(v + 2));
}
void rasTriangleFallbackLineBackEven(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleLineBackUnordered(ctx, v, strip(v + 2), strip(v + 1));
}
void rasTriangleFallbackLineBackFan(__glContextRec *ctx, GLint v) {
    ctx->procs.triangleLineBackUnordered(ctx, 0, v, fanNext(v));
}
// One routine covers odd and even: each point depends on its own vertex's flag, so order does not
// change which points appear.
void rasTriangleFallbackPointFront(__glContextRec *ctx, GLint v) {
    ctx->procs.trianglePointFrontUnordered(ctx, v, strip(v + 1), strip(v + 2));
}
void rasTriangleFallbackPointFrontFan(__glContextRec *ctx, GLint v) {
    ctx->procs.trianglePointFrontUnordered(ctx, 0, v, fanNext(v));
}
void rasTriangleFallbackPointBack(__glContextRec *ctx, GLint v) {
    ctx->procs.trianglePointBackUnordered(ctx, v, strip(v + 1), strip(v + 2));
}
void rasTriangleFallbackPointBackFan(__glContextRec *ctx, GLint v) {
    ctx->procs.trianglePointBackUnordered(ctx, 0, v, fanNext(v));
}
void rasLineFallback(__glContextRec *ctx, GLint v) {
    ctx->procs.lineUnordered(ctx, v, strip(v + 1));
}
// Follows the ring and not the 16-slot wrap, so the line from 11 ends at 4.
void rasLineFallbackLoop(__glContextRec *ctx, GLint v) {
    ctx->procs.lineUnordered(ctx, v, fanNext(v));
}
void rasPointFallback(__glContextRec *ctx, GLint v) { ctx->procs.pointUnordered(ctx, v); }

// Keeps a slot that is already set. Both parameters deduce P, so a fallback with the wrong
// signature does not compile.
template <typename P>
static void fillEmpty(P &slot, P proc) {
    if (!slot) slot = proc;
}

// An empty base slot means the whole group is the software back end's.
#define FILL_GROUP(name, odd, even, fan)               \
    if (!p->name) {                                    \
        p->name = p->name##Odd3 = p->name##Odd1 = odd; \
        p->name##Even3 = p->name##Even1 = even;        \
        p->name##Fan3 = p->name##Fan1 = fan;           \
    }

// Each group is judged by its base slot alone: whoever sets it must supply the Odd, Even and Fan
// variants too, since they are not filled individually. Unordered slots are checked one by one.
void rasPickTriangleProcs(__glContextRec *ctx) {
    __glDriverProcs *p = &ctx->procs;
    FILL_GROUP(triangleFillFront, rasTriangleFallbackFillFront, rasTriangleFallbackFillFront,
               rasTriangleFallbackFillFrontFan)
    FILL_GROUP(triangleFillBack, rasTriangleFallbackFillBack, rasTriangleFallbackFillBack,
               rasTriangleFallbackFillBackFan)
    FILL_GROUP(triangleLineFront, rasTriangleFallbackLineFrontOdd, rasTriangleFallbackLineFrontEven,
               rasTriangleFallbackLineFrontFan)
    FILL_GROUP(triangleLineBack, rasTriangleFallbackLineBackOdd, rasTriangleFallbackLineBackEven,
               rasTriangleFallbackLineBackFan)
    FILL_GROUP(trianglePointFront, rasTriangleFallbackPointFront, rasTriangleFallbackPointFront,
               rasTriangleFallbackPointFrontFan)
    FILL_GROUP(trianglePointBack, rasTriangleFallbackPointBack, rasTriangleFallbackPointBack,
               rasTriangleFallbackPointBackFan)
    if (!p->triangleFillFrontUnordered) {
        // The test must see this slot before it is filled, because it also selects the renderer
        // string. Call rasClearTriangleProcs before picking again, or the software routine left
        // from the last pick counts as a supplied one.
        p->triangleFillFrontUnordered = rasDrawTriangleFillFrontUnordered;
        ctx->info.renderer = ctx->info.comboStrings[0];
    } else {
        ctx->info.renderer = ctx->info.comboStrings[1];
    }
    fillEmpty(p->triangleFillBackUnordered, rasDrawTriangleFillBackUnordered);
    fillEmpty(p->triangleLineFrontUnordered, rasDrawTriangleLineFrontUnordered);
    fillEmpty(p->triangleLineBackUnordered, rasDrawTriangleLineBackUnordered);
    fillEmpty(p->trianglePointFrontUnordered, rasDrawTrianglePointFrontUnordered);
    fillEmpty(p->trianglePointBackUnordered, rasDrawTrianglePointBackUnordered);
    fillEmpty(p->line, rasLineFallback);
    fillEmpty(p->lineLoop, rasLineFallbackLoop);
    fillEmpty(p->lineUnordered, __glRenderLineUnordered);
    fillEmpty(p->point, rasPointFallback);
    fillEmpty(p->pointUnordered, rasRenderPoint);
    // Comes last, so what these calls install is not mistaken for a supplied back end by the tests
    // above.
    if (ctx->renderMode == GL_FEEDBACK)
        rasSetFeedbackProcs(ctx);
    else if (ctx->renderMode == GL_SELECT)
        rasSetSelectProcs(ctx);
}

// Six triangle groups of eight slots plus five line and point slots make 53. Moving a slot across
// depthTestEnable would change what rasClearTriangleProcs wipes.
static_assert(offsetof(__glDriverProcs, depthTestEnable) ==
                  __GL_RASTER_PROC_SLOTS * sizeof(void (*)(void)),
              "rasterization slots lead the table");

void rasClearTriangleProcs(__glContextRec *ctx) {
    // The 53 rasterization slots are the leading part of the table.
    static const __glDriverProcs empty = {};
    // Copies null pointers over the leading slots only; state notifications, texture and buffer
    // procedures after them keep their values.
    memcpy(&ctx->procs, &empty, offsetof(__glDriverProcs, depthTestEnable));
}

// Reads the current WindowZ, so callers must ask before they add the offset to it.
GLfloat rasGetPolyOffset(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    const __glVerticesMachine *vx = &ctx->vertices;
    const GLfloat u[3] = {vx->WindowX[a] - vx->WindowX[b], vx->WindowY[a] - vx->WindowY[b],
                          vx->WindowZ[a] - vx->WindowZ[b]};
    const GLfloat v[3] = {vx->WindowX[c] - vx->WindowX[b], vx->WindowY[c] - vx->WindowY[b],
                          vx->WindowZ[c] - vx->WindowZ[b]};
    GLfloat n[3];
    mathVectorCross3(u, v, n);
    // The small term keeps an edge-on triangle, whose n[2] is 0, from dividing by zero; its slope
    // comes out very large instead.
    const double d = (double)n[2] + 1e-7;
    // Depth slopes along x and y from the plane normal. Edges (1, 0, 0.5) and (0, 1, 0) give n =
    // (-0.5, 0, 1), so gx is about 0.5 and gy is 0. The absolute values make winding irrelevant.
    const GLfloat gx = (GLfloat)fabs(n[0] / d), gy = (GLfloat)fabs(n[1] / d);
    const GLfloat m = (gx > gy ? gx : gy) * (1.0f / 16777216.0f);
    // The steeper slope, scaled by 2^-24, is weighted by the factor; the unit term is added
    // whatever the slope, so a triangle of constant depth gets only that.
    return m * ctx->state.poly_OffsetFactor + ctx->state.poly_OffsetR * ctx->state.poly_OffsetUnit;
}
