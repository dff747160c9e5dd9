// Software triangles: setup of edges and attribute gradients, walking the two halves into
// spans for the fragment pipeline, and the line- and point-mode triangles.
#include "context/context.h"
#include "raster/rasTriangle.h"
#include <math.h>
#include <stddef.h>
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Window coordinates beyond this are not rasterized (the fixed-point edges would overflow).
static const GLfloat maxCoordinate = 16777216.0f;

// Attribute indices of the walk: s, t, q of unit 0 before fog and those of units 1..3 after it,
// so that a walk without fog or further units stops at the shortest range; the r of every unit
// after them, taken only when a 3D or cube-map texture reads it; the secondary colour last,
// taken only when the colour sum applies.
enum {
    AR,
    AG,
    AB,
    AA,
    AZ,
    AS,
    AT,
    AQ,
    AF,
    AS1,
    ATEXR = AS1 + 3 * (__GL_MAX_TEXTURE_UNITS - 1),
    ASR = ATEXR + __GL_MAX_TEXTURE_UNITS,
    ASG,
    ASB,
    NATTR
};

// Index of the s attribute of texture unit u.
static inline GLint sAttr(GLint u) { return u == 0 ? AS : AS1 + 3 * (u - 1); }

// What one triangle interpolates (decided once per triangle from the state). Every attribute
// is taken from its plane at the first pixel centre of each span, so no error accumulates
// along the edges.
struct Walk {
    GLfloat u[3][NATTR];  // per sorted vertex
    double dx[NATTR], dy[NATTR];
    double x0, y0;  // vertex a, the origin of the planes
    GLint last;     // attributes AR .. last - 1 are interpolated
    GLint units;    // texture units 0 .. units - 1 interpolated
    bool color, depth, fog, r, secondary;
    const GLfloat *fogDistance;  // per slot: the fog coordinate or the eye z
};

// Edge positions in 32.32 fixed point, biased by just under one half so that the integer part
// is the first pixel whose centre is at or right of the edge.
static const int64_t fixedOne = (int64_t)1 << 32;
static const int64_t fixedBias = fixedOne / 2 - 1;

struct EdgeWalk {
    int64_t xl, xr, stepl, stepr;
};

// Rounding to the nearest integer, ties to even, inline where the instruction set has it.
static inline int64_t roundToInt64(double x) {
#ifdef __x86_64__
    return _mm_cvtsd_si64(_mm_set_sd(x));
#else
    return (int64_t)llrint(x);
#endif
}

static inline int64_t toFixed(double x) {
    const double limit = 4611686018427387904.0;  // 2^62
    if (!(x > -limit)) return -((int64_t)1 << 62);
    if (x > limit) return (int64_t)1 << 62;
    return roundToInt64(x);
}

static inline GLint roundEven(GLfloat y) {
#ifdef __SSE2__
    return _mm_cvtss_si32(_mm_set_ss(y));
#else
    return (GLint)lrintf(y);
#endif
}

// The edge through (x, y) with slope dx/dy, at the centre of row iy.
static inline void startEdge(int64_t *pos, int64_t *step, GLfloat x, GLfloat y, GLfloat slope,
                             GLint iy) {
    *pos = toFixed(((double)x + ((double)iy + 0.5 - (double)y) * slope) * (double)fixedOne) +
           fixedBias;
    *step = toFixed((double)slope * (double)fixedOne);
}

#ifdef __SSE2__
// Two consecutive floats in the low lanes.
static inline __m128 load2(const GLfloat *p) {
    return _mm_castsi128_ps(_mm_loadl_epi64((const __m128i *)p));
}
#endif

static inline GLfloat plane(const Walk *w, GLint q, double px, double py) {
    return (GLfloat)((double)w->u[0][q] + px * w->dx[q] + py * w->dy[q]);
}

// The attributes at (px, py) from vertex a: each u + px dx + py dy in double, rounded once;
// the colour two channels a step.
static inline void evalPlanes(const Walk *w, double px, double py, GLfloat *at) {
#ifdef __SSE2__
    const __m128d x = _mm_set1_pd(px), y = _mm_set1_pd(py);
    for (GLint q = AR; q < AZ; q += 2) {
        const __m128d u = _mm_add_pd(
            _mm_add_pd(_mm_cvtps_pd(load2(&w->u[0][q])), _mm_mul_pd(x, _mm_loadu_pd(&w->dx[q]))),
            _mm_mul_pd(y, _mm_loadu_pd(&w->dy[q])));
        _mm_storel_epi64((__m128i *)&at[q], _mm_castps_si128(_mm_cvtpd_ps(u)));
    }
#else
    for (GLint q = AR; q < AZ; q++) at[q] = plane(w, q, px, py);
#endif
    at[AZ] = plane(w, AZ, px, py);
    for (GLint q = AS; q < w->last; q++) at[q] = plane(w, q, px, py);
}

// Walks rows [iy0, iy1) and leaves the edges at row iy1, drawn or not.
static void walkRows(__glContextRec *ctx, __glShade *sh, EdgeWalk *e, const Walk *w, GLint iy0,
                     GLint iy1) {
    const rasState *s = &ctx->state;
    GLint lo = iy0 > s->transformClipY0 ? iy0 : s->transformClipY0;
    GLint hi = iy1 < s->transformClipY1 ? iy1 : s->transformClipY1;
    const int64_t xl0 = e->xl, xr0 = e->xr, rows = (int64_t)iy1 - iy0;
    if (lo < hi) {
        e->xl += e->stepl * (lo - iy0), e->xr += e->stepr * (lo - iy0);
        const GLint clipX0 = s->transformClipX0, clipX1 = s->transformClipX1;
        __glSpanProc span = ctx->softScanProcs.processorFunc;
        // Rows go straight to the fused span when it has only colour and depth to do.
        const __glDirectSpanProc direct =
            span == rasFastScanline ? ctx->softScanProcs.directSpan : nullptr;
        __glFragment frag;
        // Zeroed up to the r coordinates: they and the secondary colour are read only when the walk
        // sets them.
        GLfloat at[NATTR];
        memset(at, 0, ATEXR * sizeof(GLfloat));
        for (GLint iy = lo; iy < hi; iy++) {
            int64_t x0 = e->xl >> 32, x1 = e->xr >> 32;
            if (x1 > x0 && x1 > clipX0 && x0 < clipX1) {
                if (x0 < clipX0) x0 = clipX0;
                if (x1 > clipX1) x1 = clipX1;
                const double px = (double)x0 + 0.5 - w->x0, py = (double)iy + 0.5 - w->y0;
                evalPlanes(w, px, py, at);
                if (direct) {
                    direct(ctx, sh, at, (GLint)x0, iy, (GLint)(x1 - x0));
                } else {
                    frag.color_R = at[AR], frag.color_G = at[AG], frag.color_B = at[AB],
                    frag.color_A = at[AA];
                    frag.z = at[AZ], frag.f = at[AF];
                    if (w->secondary)
                        frag.sec_R = at[ASR], frag.sec_G = at[ASG], frag.sec_B = at[ASB];
                    for (GLint u = 0; u < w->units; u++) {
                        const GLint a = sAttr(u);
                        frag.tex[u] = {at[a], at[a + 1], at[a + 2], w->r ? at[ATEXR + u] : 0.0f};
                    }
                    frag.x = (GLint)x0, frag.y = iy;
                    ctx->buffer.ScanlineY = iy;
                    span(ctx, &frag, sh, (GLint)(x1 - x0));
                }
            }
            e->xl += e->stepl, e->xr += e->stepr;
        }
    }
    e->xl = xl0 + e->stepl * rows, e->xr = xr0 + e->stepr * rows;
}

// Colour and depth of sorted vertex k (the colour from colorSlot, which flat shading makes the
// provoking vertex).
static inline void loadVertex(const __glVerticesMachine *v, Walk *w, GLint k, GLint slot,
                              GLint colorSlot, bool back) {
    GLfloat *u = w->u[k];
    if (back)
        u[AR] = v->BackColorR[colorSlot], u[AG] = v->BackColorG[colorSlot],
        u[AB] = v->BackColorB[colorSlot], u[AA] = v->BackColorA[colorSlot];
    else
        u[AR] = v->FrontColorR[colorSlot], u[AG] = v->FrontColorG[colorSlot],
        u[AB] = v->FrontColorB[colorSlot], u[AA] = v->FrontColorA[colorSlot];
    u[AZ] = v->WindowZ[slot];
}

// Texture coordinates and fog of sorted vertex k, for walks that go past depth.
static void loadExtras(__glContextRec *ctx, Walk *w, GLint k, GLint slot) {
    const __glVerticesMachine *v = &ctx->vertices;
    GLfloat *u = w->u[k];
    const GLfloat ww = v->WindowW[slot];
    if (w->units)
        u[AS] = v->TextureX[slot] * ww, u[AT] = v->TextureY[slot] * ww,
        u[AQ] = v->TextureW[slot] * ww;
    else
        u[AS] = u[AT] = u[AQ] = 0.0f;  // walked on the way to fog, never read
    for (GLint k = 1; k < w->units; k++) {
        const __glTextureArrays &t = __glTextureArraysOf[k];
        GLfloat *st = &u[sAttr(k)];
        st[0] = (v->*t.s)[slot] * ww, st[1] = (v->*t.t)[slot] * ww, st[2] = (v->*t.q)[slot] * ww;
    }
    if (w->r) {  // the walk then spans the unused units' attributes too
        for (GLint q = sAttr(w->units > 0 ? w->units : 1); q < ATEXR; q++) u[q] = 0.0f;
        for (GLint k = 0; k < w->units; k++)
            u[ATEXR + k] = (v->*__glTextureArraysOf[k].r)[slot] * ww;
    }
    if (w->fog) {
        const GLfloat d = w->fogDistance[slot];
        u[AF] = ctx->state.hint_Fog == GL_NICEST ? d : calcFog(ctx, d);
    } else {
        u[AF] = 0.0f;
    }
}

// The secondary colour of sorted vertex k, which closes the range: the coordinates not
// interpolated before it are zero.
static void loadSecondary(__glContextRec *ctx, Walk *w, GLint k, GLint colorSlot, bool back) {
    const __glVerticesMachine *v = &ctx->vertices;
    GLfloat *u = w->u[k];
    const GLint unused = w->r ? ATEXR + w->units : (w->units > 1 ? sAttr(w->units) : AS1);
    for (GLint q = unused; q < ASR; q++) u[q] = 0.0f;
    u[ASR] = back ? v->BackSecondaryR[colorSlot] : v->FrontSecondaryR[colorSlot];
    u[ASG] = back ? v->BackSecondaryG[colorSlot] : v->FrontSecondaryG[colorSlot];
    u[ASB] = back ? v->BackSecondaryB[colorSlot] : v->FrontSecondaryB[colorSlot];
}

// The gradients of the attributes from the differences to vertex c; the colour two channels a
// step, with the same arithmetic.
static inline void planeGradients(Walk *w, double P, double Q, double R, double S) {
    GLint q = AR;
#ifdef __SSE2__
    const __m128d p2 = _mm_set1_pd(P), q2 = _mm_set1_pd(Q), r2 = _mm_set1_pd(R),
                  s2 = _mm_set1_pd(S);
    for (; q < AZ; q += 2) {
        const __m128d c = _mm_cvtps_pd(load2(&w->u[2][q]));
        const __m128d ua = _mm_sub_pd(_mm_cvtps_pd(load2(&w->u[0][q])), c);
        const __m128d ub = _mm_sub_pd(_mm_cvtps_pd(load2(&w->u[1][q])), c);
        _mm_storeu_pd(&w->dx[q], _mm_sub_pd(_mm_mul_pd(p2, ua), _mm_mul_pd(q2, ub)));
        _mm_storeu_pd(&w->dy[q], _mm_sub_pd(_mm_mul_pd(s2, ub), _mm_mul_pd(r2, ua)));
    }
#endif
    for (; q < w->last; q++) {
        const double ua = (double)w->u[0][q] - w->u[2][q], ub = (double)w->u[1][q] - w->u[2][q];
        w->dx[q] = P * ua - Q * ub;
        w->dy[q] = S * ub - R * ua;
    }
}

static inline bool usable(GLfloat x, GLfloat y) {
    return fabsf(x) <= maxCoordinate && fabsf(y) <= maxCoordinate;  // false for NaN too
}

void rasDrawTriangleFill(__glContextRec *ctx, GLint a, GLint b, GLint c, GLboolean back) {
    if (!ctx->softScanProcs.valid) validateSoftScanProcs(ctx);
    __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    if (v->WindowY[b] < v->WindowY[a]) {
        GLint t = a;
        a = b;
        b = t;
    }
    if (v->WindowY[c] < v->WindowY[b]) {
        GLint t = c;
        if (v->WindowY[c] < v->WindowY[a])
            c = b, b = a, a = t;
        else
            c = b, b = t;
    }
    const GLfloat xa = v->WindowX[a], ya = v->WindowY[a], xb = v->WindowX[b], yb = v->WindowY[b];
    const GLfloat xc = v->WindowX[c], yc = v->WindowY[c];
    if (!usable(xa, ya) || !usable(xb, yb) || !usable(xc, yc)) return;

    GLfloat za = v->WindowZ[a], zb = v->WindowZ[b], zc = v->WindowZ[c];
    const bool offset = s->poly_OffsetFillEnabled;
    if (offset) {
        GLfloat o = rasGetPolyOffset(ctx, a, b, c);
        v->WindowZ[a] = za + o, v->WindowZ[b] = zb + o, v->WindowZ[c] = zc + o;
    }

    // The span procedures read the gradients set below and nothing else of the record.
    __glShade sh;
    const double dxAC = (double)xa - xc, dxBC = (double)xb - xc, dyAC = (double)ya - yc,
                 dyBC = (double)yb - yc;
    const double area = dyBC * dxAC - dxBC * dyAC;
    sh.dxAC = (GLfloat)dxAC, sh.dxBC = (GLfloat)dxBC, sh.dyAC = (GLfloat)dyAC,
    sh.dyBC = (GLfloat)dyBC;
    sh.area = (GLfloat)area;
    sh.ccw = area > 0.0;
    if (area != 0.0 && isfinite(area)) {
        Walk w;
        w.color = true;
        w.depth = s->depth_TestEnabled;
        w.units = ctx->softScanProcs.carriedUnits;
        w.fog = s->fog_Enabled;
        w.r = ctx->softScanProcs.carriesR;
        w.fogDistance = w.fog ? __glFogDistances(ctx) : nullptr;
        w.secondary = ctx->softScanProcs.colorSum;
        w.last = w.units > 1 ? sAttr(w.units) : (w.fog ? AF + 1 : (w.units ? AF : AS));
        if (w.r) w.last = ATEXR + w.units;
        if (w.secondary) w.last = NATTR;
        w.x0 = xa, w.y0 = ya;
        const bool flat = s->light_ShadingModel == GL_FLAT;
        const GLint p = ctx->primitive.Provoking;
        const GLint slots[3] = {a, b, c};
        for (GLint k = 0; k < 3; k++) loadVertex(v, &w, k, slots[k], flat ? p : slots[k], back);
        if (w.last > AS)
            for (GLint k = 0; k < 3; k++) loadExtras(ctx, &w, k, slots[k]);
        if (w.secondary)
            for (GLint k = 0; k < 3; k++) loadSecondary(ctx, &w, k, flat ? p : slots[k], back);

        // Gradients in double precision: the planes are evaluated far from the vertices.
        const double kk = 1.0 / area;
        const double P = dyBC * kk, Q = dyAC * kk, R = dxBC * kk, S = dxAC * kk;
        planeGradients(&w, P, Q, R, S);
        if (!w.fog) w.dx[AF] = w.dy[AF] = 0.0;  // the only gradient past the range still read
        if (flat)
            w.dx[AR] = w.dx[AG] = w.dx[AB] = w.dx[AA] = 0.0,
            w.dy[AR] = w.dy[AG] = w.dy[AB] = w.dy[AA] = 0.0;
        sh.drdx = (GLfloat)w.dx[AR], sh.dgdx = (GLfloat)w.dx[AG], sh.dbdx = (GLfloat)w.dx[AB],
        sh.dadx = (GLfloat)w.dx[AA];
        sh.drdy = (GLfloat)w.dy[AR], sh.dgdy = (GLfloat)w.dy[AG], sh.dbdy = (GLfloat)w.dy[AB],
        sh.dady = (GLfloat)w.dy[AA];
        sh.dzdx = (GLfloat)w.dx[AZ], sh.dzdy = (GLfloat)w.dy[AZ];
        for (GLint u = 0; u < w.units; u++) {
            const GLint a = sAttr(u);
            sh.tex[u] = {(GLfloat)w.dx[a],
                         (GLfloat)w.dx[a + 1],
                         (GLfloat)w.dx[a + 2],
                         (GLfloat)w.dy[a],
                         (GLfloat)w.dy[a + 1],
                         (GLfloat)w.dy[a + 2],
                         0.0f,
                         0.0f};
            if (w.r)
                sh.tex[u].drdx = (GLfloat)w.dx[ATEXR + u],
                sh.tex[u].drdy = (GLfloat)w.dy[ATEXR + u];
        }
        sh.dfdx = (GLfloat)w.dx[AF], sh.dfdy = (GLfloat)w.dy[AF];
        if (w.secondary)
            sh.dsrdx = (GLfloat)w.dx[ASR], sh.dsgdx = (GLfloat)w.dx[ASG],
            sh.dsbdx = (GLfloat)w.dx[ASB];

        // Every edge starts at its lower vertex on the first row at or above it and is stepped
        // in whole rows from there, so an edge shared by two triangles lands on the same
        // positions in both.
        const GLfloat sAC = sh.dxAC / sh.dyAC;
        const GLfloat sAB = ya != yb ? (xa - xb) / (ya - yb) : 0.0f;
        const GLfloat sBC = yb != yc ? sh.dxBC / sh.dyBC : 0.0f;
        const GLint iya = roundEven(ya), iyb = roundEven(yb), iyc = roundEven(yc);
        if (ctx->procs.bufferLock) ctx->procs.bufferLock(ctx);
        EdgeWalk e;
        int64_t longPos, longStep;
        startEdge(&longPos, &longStep, xa, ya, sAC, iya);
        if (iya != iyb) {
            int64_t shortPos, shortStep;
            startEdge(&shortPos, &shortStep, xa, ya, sAB, iya);
            e.xl = sh.ccw ? longPos : shortPos, e.stepl = sh.ccw ? longStep : shortStep;
            e.xr = sh.ccw ? shortPos : longPos, e.stepr = sh.ccw ? shortStep : longStep;
            walkRows(ctx, &sh, &e, &w, iya, iyb);
            longPos = sh.ccw ? e.xl : e.xr;  // the long edge at row iyb
        }
        if (iyb != iyc) {
            int64_t shortPos, shortStep;
            startEdge(&shortPos, &shortStep, xb, yb, sBC, iyb);
            e.xl = sh.ccw ? longPos : shortPos, e.stepl = sh.ccw ? longStep : shortStep;
            e.xr = sh.ccw ? shortPos : longPos, e.stepr = sh.ccw ? shortStep : longStep;
            walkRows(ctx, &sh, &e, &w, iyb, iyc);
        }
        if (ctx->procs.bufferUnlock) ctx->procs.bufferUnlock(ctx);
    }
    if (offset) v->WindowZ[a] = za, v->WindowZ[b] = zb, v->WindowZ[c] = zc;
}

void rasDrawTriangleFillFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    rasDrawTriangleFill(ctx, a, b, c, GL_FALSE);
}
void rasDrawTriangleFillBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    rasDrawTriangleFill(ctx, a, b, c, GL_TRUE);
}

// Line- and point-mode triangles draw the edges / vertices whose edge flag is set, with the
// window z offset for the duration when the mode's polygon offset is enabled. A back face's
// outline takes the back colours.
static void outline(__glContextRec *ctx, GLint a, GLint b, GLint c, bool lines, bool back) {
    __glVerticesMachine *v = &ctx->vertices;
    const bool offset =
        lines ? ctx->state.poly_OffsetLineEnabled : ctx->state.poly_OffsetPointEnabled;
    GLfloat za = v->WindowZ[a], zb = v->WindowZ[b], zc = v->WindowZ[c];
    if (offset) {
        GLfloat o = rasGetPolyOffset(ctx, a, b, c);
        v->WindowZ[a] = za + o, v->WindowZ[b] = zb + o, v->WindowZ[c] = zc + o;
    }
    ctx->line.backFace = back;
    if (lines) {
        if (v->Edge[a]) ctx->procs.lineUnordered(ctx, a, b);
        if (v->Edge[b]) ctx->procs.lineUnordered(ctx, b, c);
        if (v->Edge[c]) ctx->procs.lineUnordered(ctx, c, a);
    } else {
        if (v->Edge[a]) ctx->procs.pointUnordered(ctx, a);
        if (v->Edge[b]) ctx->procs.pointUnordered(ctx, b);
        if (v->Edge[c]) ctx->procs.pointUnordered(ctx, c);
    }
    ctx->line.backFace = GL_FALSE;
    if (offset) v->WindowZ[a] = za, v->WindowZ[b] = zb, v->WindowZ[c] = zc;
}

void rasDrawTriangleLineFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, true, false);
}
void rasDrawTriangleLineBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, true, true);
}
void rasDrawTrianglePointFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, false, false);
}
void rasDrawTrianglePointBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, false, true);
}
