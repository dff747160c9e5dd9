// Software triangles: setup of edges and attribute gradients, walking the rows into spans for
// the fragment pipeline, and the line- and point-mode triangles.
#include "context/context.h"
#include "raster/direct_rows.h"
#include "raster/rasTriangle.h"
#include "raster/rasThreads.h"
#include "raster/triangle_walk.h"
#include <math.h>
#include <stddef.h>
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The rows of a set-up triangle through the span procedure of the state.
static void walkSpans(__glContextRec *ctx, const rasTriangleWalk *w, GLint lo, GLint hi) {
    const __glSpanProc span = ctx->softScanProcs.processorFunc;
    const __glShade *sh = &w->sh;
    __glFragment frag;
    // Zeroed up to the r coordinates: they and the secondary colour are read only when the walk
    // sets them.
    GLfloat at[NATTR];
    memset(at, 0, ATEXR * sizeof(GLfloat));
    rasForEachSpan(ctx, &w->rows, lo, hi, [&](GLint y, GLint x0, GLint n) {
        rasEvalPlanes(w, w->last, x0, y, at);
        frag.color_R = at[AR], frag.color_G = at[AG], frag.color_B = at[AB], frag.color_A = at[AA];
        frag.z = at[AZ], frag.f = at[AF];
        if (w->secondary) frag.sec_R = at[ASR], frag.sec_G = at[ASG], frag.sec_B = at[ASB];
        for (GLint u = 0; u < w->units; u++) {
            const GLint a = sAttr(u);
            frag.tex[u] = {at[a], at[a + 1], at[a + 2], w->r ? at[ATEXR + u] : 0.0f};
        }
        frag.x = x0, frag.y = y;
        ctx->buffer.ScanlineY = y;
        span(ctx, &frag, sh, n);
    });
}

// Which attributes the walk interpolates, from the state; colour and depth alone when the rows
// go straight to the fused span (Plain).
template <bool Plain>
static inline void planWalk(__glContextRec *ctx, rasTriangleWalk *w) {
    if constexpr (Plain) {
        w->units = 0, w->fog = w->r = w->secondary = false, w->fogDistance = nullptr;
        w->last = AS;
        return;
    }
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    w->units = p->carriedUnits;
    w->fog = ctx->state.fog_Enabled;
    w->r = p->carriesR;
    w->fogDistance = w->fog ? __glFogDistances(ctx) : nullptr;
    w->secondary = p->colorSum;
    w->last = w->units > 1 ? sAttr(w->units) : (w->fog ? AF + 1 : (w->units ? AF : AS));
    if (w->r) w->last = ATEXR + w->units;
    if (w->secondary) w->last = NATTR;
}

// Colour and depth of the sorted vertices, the colour from colorSlots (all the provoking vertex
// under flat shading) and of the face drawn.
static inline void loadColorsAndDepth(const __glVerticesMachine *v, rasTriangleWalk *w,
                                      const GLint *slots, const GLint *colorSlots, bool back) {
    const GLfloat *r = back ? v->BackColorR : v->FrontColorR;
    const GLfloat *g = back ? v->BackColorG : v->FrontColorG;
    const GLfloat *b = back ? v->BackColorB : v->FrontColorB;
    const GLfloat *a = back ? v->BackColorA : v->FrontColorA;
    for (GLint k = 0; k < 3; k++) {
        GLfloat *u = w->u[k];
        const GLint i = colorSlots[k];
        u[AR] = r[i], u[AG] = g[i], u[AB] = b[i], u[AA] = a[i];
        u[AZ] = v->WindowZ[slots[k]];
    }
}

// Texture coordinates and fog of sorted vertex k, for walks that go past depth.
static void loadExtras(__glContextRec *ctx, rasTriangleWalk *w, GLint k, GLint slot) {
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
static void loadSecondary(__glContextRec *ctx, rasTriangleWalk *w, GLint k, GLint colorSlot,
                          bool back) {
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
static inline void planeGradients(rasTriangleWalk *w, GLint last, double P, double Q, double R,
                                  double S) {
    GLint q = AR;
#ifdef __SSE2__
    const __m128d p2 = _mm_set1_pd(P), q2 = _mm_set1_pd(Q), r2 = _mm_set1_pd(R),
                  s2 = _mm_set1_pd(S);
    for (; q < AZ; q += 2) {
        const __m128d c = _mm_cvtps_pd(rasLoad2(&w->u[2][q]));
        const __m128d ua = _mm_sub_pd(_mm_cvtps_pd(rasLoad2(&w->u[0][q])), c);
        const __m128d ub = _mm_sub_pd(_mm_cvtps_pd(rasLoad2(&w->u[1][q])), c);
        _mm_storeu_pd(&w->dx[q], _mm_sub_pd(_mm_mul_pd(p2, ua), _mm_mul_pd(q2, ub)));
        _mm_storeu_pd(&w->dy[q], _mm_sub_pd(_mm_mul_pd(s2, ub), _mm_mul_pd(r2, ua)));
    }
#endif
    for (; q < last; q++) {
        const double ua = (double)w->u[0][q] - w->u[2][q], ub = (double)w->u[1][q] - w->u[2][q];
        w->dx[q] = P * ua - Q * ub;
        w->dy[q] = S * ub - R * ua;
    }
}

// Every attribute of the sorted vertices a, b, c and its gradients, in double precision: the
// planes are evaluated far from the vertices.
template <bool Plain>
static inline void setupPlanes(__glContextRec *ctx, rasTriangleWalk *w,
                               const rasSortedTriangle &d) {
    const GLint *slots = d.slots;
    const bool back = d.back;
    planWalk<Plain>(ctx, w);
    const bool flat = ctx->state.light_ShadingModel == GL_FLAT;
    const GLint p = ctx->primitive.Provoking;
    const GLint provoking[3] = {p, p, p};
    const GLint *colorSlots = flat ? provoking : slots;
    loadColorsAndDepth(&ctx->vertices, w, slots, colorSlots, back);
    if constexpr (!Plain) {
        if (w->last > AS)
            for (GLint k = 0; k < 3; k++) loadExtras(ctx, w, k, slots[k]);
        if (w->secondary)
            for (GLint k = 0; k < 3; k++) loadSecondary(ctx, w, k, colorSlots[k], back);
    }

    const double kk = 1.0 / d.area;
    const double P = d.dyBC * kk, Q = d.dyAC * kk, R = d.dxBC * kk, S = d.dxAC * kk;
    planeGradients(w, Plain ? AS : w->last, P, Q, R, S);
    if (!w->fog) w->dx[AF] = w->dy[AF] = 0.0;  // the only gradient past the range still read
    if (flat)
        w->dx[AR] = w->dx[AG] = w->dx[AB] = w->dx[AA] = 0.0,
        w->dy[AR] = w->dy[AG] = w->dy[AB] = w->dy[AA] = 0.0;
}

// The span procedures' copy of the gradients, in single precision.
template <bool Plain>
static inline void shadeGradients(rasTriangleWalk *w) {
    __glShade &sh = w->sh;
    sh.drdx = (GLfloat)w->dx[AR], sh.dgdx = (GLfloat)w->dx[AG], sh.dbdx = (GLfloat)w->dx[AB],
    sh.dadx = (GLfloat)w->dx[AA];
    sh.drdy = (GLfloat)w->dy[AR], sh.dgdy = (GLfloat)w->dy[AG], sh.dbdy = (GLfloat)w->dy[AB],
    sh.dady = (GLfloat)w->dy[AA];
    sh.dzdx = (GLfloat)w->dx[AZ], sh.dzdy = (GLfloat)w->dy[AZ];
    if constexpr (Plain) return;
    for (GLint u = 0; u < w->units; u++) {
        const GLint a = sAttr(u);
        sh.tex[u] = {(GLfloat)w->dx[a],
                     (GLfloat)w->dx[a + 1],
                     (GLfloat)w->dx[a + 2],
                     (GLfloat)w->dy[a],
                     (GLfloat)w->dy[a + 1],
                     (GLfloat)w->dy[a + 2],
                     0.0f,
                     0.0f};
        if (w->r)
            sh.tex[u].drdx = (GLfloat)w->dx[ATEXR + u], sh.tex[u].drdy = (GLfloat)w->dy[ATEXR + u];
    }
    sh.dfdx = (GLfloat)w->dx[AF], sh.dfdy = (GLfloat)w->dy[AF];
    if (w->secondary)
        sh.dsrdx = (GLfloat)w->dx[ASR], sh.dsgdx = (GLfloat)w->dx[ASG],
        sh.dsbdx = (GLfloat)w->dx[ASB];
}

// Every attribute the state reads, each row through the span procedure; or colour and depth
// alone, the rows straight into the buffers (Plain, rows the state's direct rows). The triangle
// is set up into a slot of the rasterizer's queue, or into a record of its own that is drawn
// here.
template <bool Plain>
static void setUpAndDraw(__glContextRec *ctx, const rasSortedTriangle &t,
                         __glTriangleRowsProc rows) {
    rasTriangleJob local;
    rasTriangleJob *queued = ctx->rasQueue
                                 ? rasReserveTriangle(ctx, rasRoundEven(t.yc) - rasRoundEven(t.ya),
                                                      (GLfloat)fabs(t.area) * 0.5f)
                                 : nullptr;
    rasTriangleJob *job = queued ? queued : &local;
    rasTriangleWalk &w = job->walk;
    __glShade &sh = w.sh;  // the span procedures read the gradients and nothing else of it
    sh.dxAC = (GLfloat)t.dxAC, sh.dxBC = (GLfloat)t.dxBC, sh.dyAC = (GLfloat)t.dyAC,
    sh.dyBC = (GLfloat)t.dyBC;
    sh.area = (GLfloat)t.area;
    sh.ccw = t.area > 0.0;
    w.x0 = t.xa, w.y0 = t.ya;
    setupPlanes<Plain>(ctx, &w, t);
    shadeGradients<Plain>(&w);
    rasSetUpRows(&w.rows, t);
    const rasTriangleRows &r = w.rows;
    if (queued) {
        const rasState *s = &ctx->state;
        job->rows = rows;
        rasQueueTriangle(ctx, r.iya > s->transformClipY0 ? r.iya : s->transformClipY0,
                         r.iyc < s->transformClipY1 ? r.iyc : s->transformClipY1);
        return;
    }
    if (ctx->procs.bufferLock) ctx->procs.bufferLock(ctx);
    rows(ctx, &w, r.iya, r.iyc);
    if (ctx->procs.bufferUnlock) ctx->procs.bufferUnlock(ctx);
}

void rasFillDirectRows(__glContextRec *ctx, const rasSortedTriangle *t) {
    setUpAndDraw<true>(ctx, *t, ctx->softScanProcs.directRows);
}

void rasDrawTriangleFill(__glContextRec *ctx, GLint a, GLint b, GLint c, GLboolean back) {
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    if (!p->valid) {
        rasRestate(ctx);  // queued triangles keep the snapshot they were set up with
        validateSoftScanProcs(ctx);
    }
    // Rows go straight to the buffers when the fused span has only colour and depth to do; the
    // direct fill takes the triangles without polygon offset while nothing is queued.
    const bool direct = p->processorFunc == rasFastScanline && p->directRows;
    if (direct && p->directFill && !ctx->state.poly_OffsetFillEnabled && rasQueueEmpty(ctx))
        return p->directFill(ctx, a, b, c, back);
    rasSortedTriangle t;
    __glVerticesMachine *v = &ctx->vertices;
    if (!rasSortTriangle(v, a, b, c, back, &t)) return;
    a = t.slots[0], b = t.slots[1], c = t.slots[2];
    const GLfloat za = v->WindowZ[a], zb = v->WindowZ[b], zc = v->WindowZ[c];
    const bool offset = ctx->state.poly_OffsetFillEnabled;
    if (offset) {
        GLfloat o = rasGetPolyOffset(ctx, a, b, c);
        v->WindowZ[a] = za + o, v->WindowZ[b] = zb + o, v->WindowZ[c] = zc + o;
    }
    if (direct)
        setUpAndDraw<true>(ctx, t, p->directRows);
    else
        setUpAndDraw<false>(ctx, t, walkSpans);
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
