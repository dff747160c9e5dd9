// Points: the size setter and aliased and smooth points.
#include "context/context.h"
#include "raster/rasThreads.h"
#include "api/handlers.h"
#include "raster/point.h"

#include <math.h>

void __glim_PointSize(__glContextRec *ctx, GLfloat size) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!(size > 0.0f)) return __glSetError(ctx, GL_INVALID_VALUE);
    rasState *s = &ctx->state;
    s->point_SizeRequested = size;
    s->point_SmoothSize = __glQuantizeSmoothWidth(size);
    s->point_AliasedSize = __glRoundAliasedWidth(size);
    if (ctx->procs.SetPointSize) ctx->procs.SetPointSize(ctx);
}

void rasRenderPoint(__glContextRec *ctx, GLint v) {
    rasSync(ctx);  // points are drawn on the calling thread, after the queued triangles
    const rasState *s = &ctx->state;
    // Unclipped bad input (not-a-number coordinates) has no pixel.
    const GLfloat X = ctx->vertices.WindowX[v], Y = ctx->vertices.WindowY[v];
    if (!(fabsf(X) < 1.0e9f && fabsf(Y) < 1.0e9f)) return;
    if (__glPointSizeDerived(s)) {
        GLfloat fade;
        const GLfloat size = __glDerivedPointSize(ctx, v, &fade);
        if (s->point_SmoothEnabled)
            __glRenderSmoothPoint(ctx, v, __glQuantizeSmoothWidth(size), fade);
        else
            __glRenderAliasedPointN(ctx, v, __glRoundAliasedWidth(size), fade);
    } else if (s->point_SizeRequested == 1.0f) {
        __glRenderAliasedPoint1(ctx, v);
    } else if (s->point_SmoothEnabled) {
        __glRenderSmoothPoint(ctx, v, s->point_SmoothSize, 1.0f);
    } else {
        __glRenderAliasedPointN(ctx, v, s->point_AliasedSize, 1.0f);
    }
}

// The shaded colour of vertex v: its colour (front, or back in a back face's outline), each
// unit's texture at the vertex's own coordinates (never minified), then fog.
static inline void pointColour(__glContextRec *ctx, GLint v, GLfloat *c) {
    const GLfloat *rgba[4];
    lineColourArrays(ctx, rgba);
    for (int i = 0; i < 4; i++) c[i] = rgba[i][v];
    if (!ctx->softScanProcs.valid) validateSoftScanProcs(ctx);
    if (ctx->softScanProcs.textureUnits) textureSlotColour(ctx, v, c);
    if (ctx->softScanProcs.colorSum) {
        const GLfloat *sc[3];
        lineSecondaryArrays(ctx, sc);
        __glAddSecondary(c, sc[0][v], sc[1][v], sc[2][v]);
    }
    if (ctx->state.fog_Enabled) __glFogFragmentSlow(ctx, c, __glFogDistances(ctx)[v]);
}

void __glRenderAliasedPoint1(__glContextRec *ctx, GLint v) {
    const __glVerticesMachine *vm = &ctx->vertices;
    GLfloat c[4];
    pointColour(ctx, v, c);
    rasStorePixel(ctx, (GLint)floorf(vm->WindowX[v]), (GLint)floorf(vm->WindowY[v]), c,
                  vm->WindowZ[v]);
}

// An n x n square: centred on the pixel holding the centre for odd n, on the nearest pixel
// corner for even n.
void __glRenderAliasedPointN(__glContextRec *ctx, GLint v, GLint n, GLfloat fade) {
    const __glVerticesMachine *vm = &ctx->vertices;
    const GLfloat bias = (n & 1) ? 0.0f : 0.5f;
    const GLint x0 = (GLint)floorf(vm->WindowX[v] + bias) - n / 2;
    const GLint y0 = (GLint)floorf(vm->WindowY[v] + bias) - n / 2;
    GLfloat c[4];
    pointColour(ctx, v, c);
    c[3] *= fade;
    // Only the part inside the clip rectangle is visited: the square may be 1024 wide.
    const rasState *s = &ctx->state;
    const GLint xa = x0 > s->transformClipX0 ? x0 : s->transformClipX0;
    const GLint xb = x0 + n < s->transformClipX1 ? x0 + n : s->transformClipX1;
    const GLint ya = y0 > s->transformClipY0 ? y0 : s->transformClipY0;
    const GLint yb = y0 + n < s->transformClipY1 ? y0 + n : s->transformClipY1;
    for (GLint y = ya; y < yb; y++)
        for (GLint x = xa; x < xb; x++) rasStorePixel(ctx, x, y, c, vm->WindowZ[v]);
}

// Coverage of the pixel whose centre is (dx, dy) from the point centre: 16 sub-samples.
static GLfloat pointCoverage(GLfloat dx, GLfloat dy, GLfloat r2) {
    static const GLfloat offsets[4] = {-0.375f, -0.125f, 0.125f, 0.375f};
    GLint n = 0;
    for (GLfloat j : offsets)
        for (GLfloat i : offsets) n += (dx + i) * (dx + i) + (dy + j) * (dy + j) <= r2;
    return (GLfloat)n * (1.0f / 16.0f);
}

void __glRenderSmoothPoint(__glContextRec *ctx, GLint v, GLfloat size, GLfloat fade) {
    const __glVerticesMachine *vm = &ctx->vertices;
    const GLfloat X = vm->WindowX[v], Y = vm->WindowY[v];
    const GLfloat r = 0.5f * size, r2 = r * r;
    GLfloat c[4];
    pointColour(ctx, v, c);
    c[3] *= fade;
    const GLint x0 = (GLint)floorf(X - r), x1 = (GLint)floorf(X + r);
    const GLint y0 = (GLint)floorf(Y - r), y1 = (GLint)floorf(Y + r);
    for (GLint y = y0; y <= y1; y++)
        for (GLint x = x0; x <= x1; x++) {
            const GLfloat cov = pointCoverage((GLfloat)x + 0.5f - X, (GLfloat)y + 0.5f - Y, r2);
            if (cov <= 0.0f) continue;
            const GLfloat px[4] = {c[0], c[1], c[2], c[3] * cov};
            rasStorePixel(ctx, x, y, px, vm->WindowZ[v]);
        }
}
