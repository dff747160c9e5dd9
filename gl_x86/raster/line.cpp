// Lines: the width and stipple setters and the set-up of aliased and smooth lines.
#include "context/context.h"
#include "raster/rasThreads.h"
#include "raster/rasTriangle.h"
#include "api/handlers.h"

#include <math.h>
#include <stdlib.h>

// Width or size on the 1/8 grid used by smooth lines and points: 0.5 ... 10.
GLfloat __glQuantizeSmoothWidth(GLfloat w) {
    if (w <= 0.5f) return 0.5f;
    if (w >= 10.0f) return 10.0f;
    return (GLfloat)(GLint)((w - 0.5f) * 8.0f + 0.5f) * 0.125f + 0.5f;
}

// Width or size used by aliased lines and points: rounded, at least 1 (and bounded, so that
// absurd requests neither overflow nor draw for minutes).
GLint __glRoundAliasedWidth(GLfloat w) {
    if (w < 1.0f) return 1;
    return w < __GL_MAX_ALIASED_WIDTH ? (GLint)(w + 0.5f) : (GLint)__GL_MAX_ALIASED_WIDTH;
}

void __glim_LineWidth(__glContextRec *ctx, GLfloat width) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!(width > 0.0f)) return __glSetError(ctx, GL_INVALID_VALUE);
    rasState *s = &ctx->state;
    s->line_RequestedWidth = width;
    s->line_AliasedWidth = __glRoundAliasedWidth(width);
    s->line_SmoothWidth = __glQuantizeSmoothWidth(width);
    if (ctx->procs.SetLineWidth) ctx->procs.SetLineWidth(ctx);
}

void __glim_LineStipple(__glContextRec *ctx, GLint factor, GLushort pattern) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    ctx->state.line_StippleRepeat = factor < 1 ? 1 : (factor > 256 ? 256 : factor);
    ctx->state.line_StippleMask = pattern;
}

void __glRenderLineUnordered(__glContextRec *ctx, GLint a, GLint b) {
    rasSync(ctx);  // lines are drawn on the calling thread, after the queued triangles
    if (ctx->state.line_SmoothEnabled)
        __glRenderAntiAliasLine(ctx, a, b);
    else
        __glRenderAliasLine(ctx, a, b);
}

// ---- aliased lines --------------------------------------------------------------------------

// Window coordinate to 16.16, kept well inside the 32-bit range (not-a-number included).
static inline int32_t toFixed(GLfloat v) {
    double f = (double)v * 65536.0 + 0.5;
    if (f > 1073741824.0) f = 1073741824.0;
    if (!(f > -1073741824.0)) f = -1073741824.0;
    return (int32_t)f;
}

// Inside the diamond of its pixel: |fx - 1/2| + |fy - 1/2| < 1/2.
static inline bool inDiamond(int32_t x, int32_t y) {
    int32_t fx = x & 0xFFFF, fy = y & 0xFFFF;
    return abs(fx - 0x8000) + abs(fy - 0x8000) <= 0x7FFF;
}

// First or last major-axis pixel of an end: its own pixel inside the diamond, otherwise the
// first pixel centre beyond it in the direction of the walk.
static inline int32_t majorPixel(int32_t p, bool inside, int64_t delta) {
    if (!inside) p += delta > 0 ? 0x8000 : -0x8000;
    return p >> 16;
}

// Indices [*first, *end) of the walk's pixels whose major coordinate lies in [lo, hi); pixel i
// of the walk is at c0 + i going up, c0 - i going down.
static void majorRange(int32_t c0, bool up, GLint count, GLint lo, GLint hi, GLint *first,
                       GLint *end) {
    const int64_t from = up ? (int64_t)lo - c0 : (int64_t)c0 - (hi - 1);
    const int64_t to = up ? (int64_t)hi - c0 : (int64_t)c0 - lo + 1;
    *first = (GLint)(from < 0 ? 0 : from < count ? from : count);
    *end = (GLint)(to < *first ? *first : to < count ? to : count);
}

// The copies of a wide line (0 .. width-1, one pixel apart across the major axis) whose pixels
// over steps [first, end) can fall inside the clip rectangle's minor extent [lo, hi).
static void copyRange(int32_t n0, int32_t nStep, GLint first, GLint end, GLint lo, GLint hi,
                      GLint width, GLint *from, GLint *to) {
    if (end <= first) {
        *from = *to = 0;
        return;
    }
    const int64_t a = (int64_t)first * nStep, b = (int64_t)(end - 1) * nStep;
    const int64_t low = ((int64_t)n0 + (a < b ? a : b)) >> 16;
    const int64_t high = ((int64_t)n0 + (a < b ? b : a)) >> 16;
    const int64_t c0 = (int64_t)lo - high, c1 = (int64_t)hi - low;  // copies c0 .. c1 - 1
    *from = (GLint)(c0 < 0 ? 0 : c0 < width ? c0 : width);
    *to = (GLint)(c1 < *from ? *from : c1 < width ? c1 : width);
}

void __glRenderAliasLine(__glContextRec *ctx, GLint a, GLint b) {
    const __glVerticesMachine *v = &ctx->vertices;
    const int32_t xa = toFixed(v->WindowX[a]), ya = toFixed(v->WindowY[a]);
    const int32_t xb = toFixed(v->WindowX[b]), yb = toFixed(v->WindowY[b]);
    // Differences of clamped ends need 32 bits and a sign: keep them in 64.
    const int64_t dx = (int64_t)xb - xa, dy = (int64_t)yb - ya;
    const bool aIn = inDiamond(xa, ya), bIn = inDiamond(xb, yb);
    FastLineWalk w;
    w.yMajor = llabs(dx) < llabs(dy);
    // Major (m) and minor (n) coordinates of the two ends.
    const int32_t ma = w.yMajor ? ya : xa, mb = w.yMajor ? yb : xb;
    const int64_t dm = (int64_t)mb - ma, dn = w.yMajor ? dx : dy;
    const int32_t na = w.yMajor ? xa : ya;
    const int32_t c0 = majorPixel(ma, aIn, dm), c1 = majorPixel(mb, bIn, dm);
    if (c0 == c1) return;
    const GLint width = ctx->state.line_AliasedWidth;
    const double slope = (double)dn / (double)dm;
    const int32_t h = ((width - 1) * 65536) / 2;
    const int32_t m0 = c0 * 65536 + 0x8000;
    const int32_t n0 = (int32_t)(slope * ((double)m0 - (double)ma) + (double)na - (double)h);
    const int32_t mStep = c1 > c0 ? 0x10000 : -0x10000;
    const int32_t nStep = (int32_t)(slope * (double)mStep);
    const GLint count = abs(c1 - c0);
    // Only the pixels inside the clip rectangle's major extent are visited; the walk skips
    // the others (a line may reach far outside the window).
    const rasState *s = &ctx->state;
    GLint first, end;
    majorRange(c0, c1 > c0, count, w.yMajor ? s->transformClipY0 : s->transformClipX0,
               w.yMajor ? s->transformClipY1 : s->transformClipX1, &first, &end);
    const GLfloat L =
        w.yMajor ? fabsf(v->WindowY[b] - v->WindowY[a]) : fabsf(v->WindowX[b] - v->WindowX[a]);
    LineAttributes start;
    lineAttributesSetup(ctx, a, b, L, &start);
    GLint from, to;
    copyRange(n0, nStep, first, end, w.yMajor ? s->transformClipX0 : s->transformClipY0,
              w.yMajor ? s->transformClipX1 : s->transformClipY1, width, &from, &to);
    const __glLineMachine saved = ctx->line;
    for (GLint copy = from; copy < to; copy++) {
        ctx->line = saved;
        w.attr = start;
        const int32_t n = n0 + copy * 0x10000;
        w.x = w.yMajor ? n : m0, w.y = w.yMajor ? m0 : n;
        w.xStep = w.yMajor ? nStep : mStep, w.yStep = w.yMajor ? mStep : nStep;
        SkipFastLine(ctx, &w, first);
        w.count = end - first;
        RenderFastLine(ctx, &w);
        SkipFastLine(ctx, &w, count - end);
    }
    ctx->line = saved;  // the stipple moves on by the whole line, drawn or not
    SkipLineStipple(ctx, count);
}

// ---- smooth lines ---------------------------------------------------------------------------

void __glRenderAntiAliasLine(__glContextRec *ctx, GLint a, GLint b) {
    const __glVerticesMachine *v = &ctx->vertices;
    const GLfloat dx = v->WindowX[b] - v->WindowX[a], dy = v->WindowY[b] - v->WindowY[a];
    if (dx == 0.0f && dy == 0.0f) return;
    const GLfloat far = rasMaxCoordinate;  // NaN fails these too
    if (!(fabsf(v->WindowX[a]) <= far && fabsf(v->WindowY[a]) <= far &&
          fabsf(v->WindowX[b]) <= far && fabsf(v->WindowY[b]) <= far))
        return;
    SlowLineWalk w;
    w.sx = dx > 0.0f ? 1.0f : -1.0f;
    w.sy = dy > 0.0f ? 1.0f : -1.0f;
    w.Xa = v->WindowX[a], w.Ya = v->WindowY[a];
    w.yMajor = fabsf(dx) < fabsf(dy);
    const GLfloat m = w.yMajor ? fabsf(dx / dy) : fabsf(dy / dx);
    w.minorStep = m * (w.yMajor ? w.sx : w.sy);
    const GLfloat M = w.yMajor ? fabsf(dy) : fabsf(dx);
    const GLfloat theta = atanf(m), c = cosf(theta), sn = sinf(theta);
    w.halfWidth = 0.5f * ctx->state.line_SmoothWidth;
    w.length = sqrtf(dx * dx + dy * dy);
    w.dirx = dx / w.length, w.diry = dy / w.length;
    w.steps = M + 1.0f + 2.0f * w.halfWidth * sn / c;
    const GLfloat A = w.halfWidth + 1.0f;
    const GLfloat x0 = w.yMajor ? w.Xa + c * w.sx * A : w.Xa - sn * w.sx * A;
    const GLfloat y0 = w.yMajor ? w.Ya - sn * w.sy * A : w.Ya + c * w.sy * A;
    LineAttributes start;
    lineAttributesSetup(ctx, a, b, M, &start);
    const __glLineMachine saved = ctx->line;
    const GLfloat passes = 2.0f * (w.halfWidth / c + 2.0f);
    for (GLint p = 0; (GLfloat)p < passes; p++) {
        w.attr = start;
        w.started = 0;
        ctx->line = saved;
        w.x = w.yMajor ? x0 - (GLfloat)p * w.sx : x0;
        w.y = w.yMajor ? y0 : y0 - (GLfloat)p * w.sy;
        RenderSlowLine(ctx, &w);
    }
}
