// Triangles whose rows go straight into the buffers (colour and depth alone): the rows
// procedures of a set-up record, and the direct fill of narrow triangles drawn on the calling
// thread, which sets up and walks one triangle in registers with the arithmetic of the record's
// set-up and rows, so that both leave the same pixels.
#include "context/context.h"
#include "raster/direct_rows.h"
#include "raster/triangle_walk.h"

namespace {

template <GLenum F, bool Write>
void directRows(__glContextRec *ctx, const rasTriangleWalk *w, GLint lo, GLint hi) {
    rasDirect::rows<F, Write>(ctx, w, lo, hi);
}

#ifdef __SSE2__
// The colour and depth planes of a triangle in pairs of doubles, (b, g), (r, a) and (z, z),
// from vertex a: the values rasEvalPlanes evaluates, in the same order of operations, with
// the colour in the order of the pixels' bytes.
struct Planes {
    __m128d u[3], dx[3], dy[3];
    double x0, y0;
};

// The pairs of batch slot `slot`, with its colour from colorSlot.
__attribute__((always_inline)) inline void vertexPairs(const __glVerticesMachine *v, bool back,
                                                       GLint slot, GLint colorSlot, __m128d *out) {
    const GLint i = colorSlot;
    if (back)
        out[0] = _mm_set_pd(v->BackColorG[i], v->BackColorB[i]),
        out[1] = _mm_set_pd(v->BackColorA[i], v->BackColorR[i]);
    else
        out[0] = _mm_set_pd(v->FrontColorG[i], v->FrontColorB[i]),
        out[1] = _mm_set_pd(v->FrontColorA[i], v->FrontColorR[i]);
    out[2] = _mm_set1_pd(v->WindowZ[slot]);
}

// The planes of the sorted triangle, as setupPlanes and planeGradients make them.
__attribute__((always_inline)) inline void setUpPlanes(const __glContextRec *ctx,
                                                       const rasSortedTriangle &t, Planes *pl) {
    const bool flat = ctx->state.light_ShadingModel == GL_FLAT;
    const GLint p = ctx->primitive.Provoking;
    __m128d c[3], ub[3];
    vertexPairs(&ctx->vertices, t.back, t.slots[0], flat ? p : t.slots[0], pl->u);
    vertexPairs(&ctx->vertices, t.back, t.slots[1], flat ? p : t.slots[1], ub);
    vertexPairs(&ctx->vertices, t.back, t.slots[2], flat ? p : t.slots[2], c);
    const double kk = 1.0 / t.area;
    const __m128d P = _mm_set1_pd(t.dyBC * kk), Q = _mm_set1_pd(t.dyAC * kk),
                  R = _mm_set1_pd(t.dxBC * kk), S = _mm_set1_pd(t.dxAC * kk);
#pragma GCC unroll 3
    for (int k = 0; k < 3; k++) {
        const __m128d a = _mm_sub_pd(pl->u[k], c[k]), b = _mm_sub_pd(ub[k], c[k]);
        pl->dx[k] = _mm_sub_pd(_mm_mul_pd(P, a), _mm_mul_pd(Q, b));
        pl->dy[k] = _mm_sub_pd(_mm_mul_pd(S, b), _mm_mul_pd(R, a));
    }
    if (flat) pl->dx[0] = pl->dx[1] = pl->dy[0] = pl->dy[1] = _mm_setzero_pd();
    pl->x0 = t.xa, pl->y0 = t.ya;
}

// One pair of planes at the offsets vx, vy from vertex a.
__attribute__((always_inline)) inline __m128 evalPair(const Planes &pl, int k, __m128d vx,
                                                      __m128d vy) {
    return _mm_cvtpd_ps(
        _mm_add_pd(_mm_add_pd(pl.u[k], _mm_mul_pd(vx, pl.dx[k])), _mm_mul_pd(vy, pl.dy[k])));
}

// Colour (B, G, R, A) and depth at the centre of pixel (x, y).
__attribute__((always_inline)) inline __m128 evalPlanes(const Planes &pl, GLint x, GLint y,
                                                        GLfloat *z) {
    const __m128d vx = _mm_set1_pd((double)x + 0.5 - pl.x0);
    const __m128d vy = _mm_set1_pd((double)y + 0.5 - pl.y0);
    *z = _mm_cvtss_f32(evalPair(pl, 2, vx, vy));
    return _mm_movelh_ps(evalPair(pl, 0, vx, vy), evalPair(pl, 1, vx, vy));
}

// The colours of a span the vector walk does not take, as rasSpanColors walks them.
__attribute__((noinline)) void wideColors(GLuint *dst, const GLfloat *rgba, const GLfloat *step,
                                          GLint n) {
    __glShade sh = {};
    sh.drdx = step[0], sh.dgdx = step[1], sh.dbdx = step[2], sh.dadx = step[3];
    rasSpanColors(dst, rgba, &sh, 0.0f, n);
}

// The depths of the quads of a span from that of its first pixel, z0 + j dz for j 0 .. 7
// rounded once, as the depth routines take them; the offsets j dz are the triangle's.
struct QuadDepth {
    __m128d offset[4];  // pixels (0, 1), (2, 3), (4, 5), (6, 7)
    explicit QuadDepth(GLfloat dz) {
        const __m128d d = _mm_set1_pd((double)dz);
        for (int k = 0; k < 4; k++) offset[k] = _mm_mul_pd(_mm_set_pd(2.0 * k + 1.0, 2.0 * k), d);
    }
    __m128 at(__m128d z0, int quad) const {
        return _mm_movelh_ps(_mm_cvtpd_ps(_mm_add_pd(z0, offset[2 * quad])),
                             _mm_cvtpd_ps(_mm_add_pd(z0, offset[2 * quad + 1])));
    }
};

// Pixels c, c + d, c + 2d, c + 3d of the colour walk (16.16 lanes b, g, r, a) as bytes; c
// becomes the walk's next pixel.
__attribute__((always_inline)) inline __m128i walkQuad(__m128i &c, __m128i d) {
    const __m128i c1 = _mm_add_epi32(c, d), c2 = _mm_add_epi32(c1, d);
    const __m128i c3 = _mm_add_epi32(c2, d);
    const __m128i px =
        _mm_packus_epi16(_mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_srai_epi32(c1, 16)),
                         _mm_packs_epi32(_mm_srai_epi32(c2, 16), _mm_srai_epi32(c3, 16)));
    c = _mm_add_epi32(c3, d);
    return px;
}

// Stores the pixels of px whose bits are set in keep (four bits), the others left as they are.
__attribute__((always_inline)) inline void storeQuad(GLuint *dst, __m128i px, GLuint keep) {
    const __m128i m = _mm_load_si128((const __m128i *)rasDepth::quadMasks.lane[keep]);
    const __m128i old = _mm_loadu_si128((const __m128i *)dst);
    _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(m, px), _mm_andnot_si128(m, old)));
}

// A span of n <= 4 Quads pixels whose quads lie in its rows of both buffers, tested and stored a
// whole quad at a time: the lanes past the span are read and written back unchanged (only the
// calling thread draws here). bgra is the colour of its first pixel, z its depth.
template <GLenum F, bool Write, int Quads>
__attribute__((always_inline)) inline void quadSpan(GLuint *dst, GLfloat *depth, __m128 bgra,
                                                    GLfloat z, GLint n, const QuadDepth &dz,
                                                    const rasDirect::ColorSteps &steps,
                                                    const GLfloat *step) {
    const GLuint live = (1u << n) - 1;
    GLuint pass = live;
    if constexpr (F != 0) {
        const __m128d z0 = _mm_set1_pd((double)z);
        pass = 0;
        for (int q = 0; q < Quads; q++) {
            const __m128 zq = dz.at(z0, q), old = _mm_loadu_ps(depth + 4 * q);
            const GLuint p =
                (GLuint)_mm_movemask_ps(rasDepth::depthCompare<F>(zq, old)) & (live >> 4 * q & 15);
            if (Write && p) _mm_storeu_ps(depth + 4 * q, rasDepth::quadKept(zq, old, p));
            pass |= p << 4 * q;
        }
        if (!pass) return;
    }
    const __m128 v = rasColor::toFixed16(_mm_add_ps(bgra, _mm_set1_ps(0.5f)));
    if (steps.fit && rasColor::fitLanes(v)) {
        __m128i c = _mm_cvttps_epi32(v);
        for (int q = 0; q < Quads; q++) {
            const __m128i px = walkQuad(c, steps.d);
            if (const GLuint keep = pass >> 4 * q & 15) storeQuad(dst + 4 * q, px, keep);
        }
        return;
    }
    GLfloat rgba[4];
    GLuint eight[8] = {};
    _mm_storeu_ps(rgba, rasColor::bgra(bgra));
    wideColors(eight, rgba, step, n);
    for (int q = 0; q < Quads; q++)
        if (const GLuint keep = pass >> 4 * q & 15)
            storeQuad(dst + 4 * q, _mm_loadu_si128((const __m128i *)(eight + 4 * q)), keep);
}

// A span of the triangle the quad does not take, as the direct rows draw it.
template <GLenum F, bool Write>
__attribute__((always_inline)) inline void anySpan(GLuint *dst, GLfloat *depth, __m128 bgra,
                                                   GLfloat z, GLfloat dz, GLint n,
                                                   const rasDirect::ColorSteps &steps,
                                                   const GLfloat *step) {
    uint64_t cover = rasDirect::wordOfAll(n);
    if constexpr (F != 0) {
        cover = n <= 4 ? rasDepth::testQuadBits<F, Write>(depth, z, dz, n)
                       : rasDepth::testBits<F, Write>(depth, z, dz, 0, n, cover);
        if (!cover) return;
    }
    GLfloat rgba[4];
    _mm_storeu_ps(rgba, rasColor::bgra(bgra));
    GLuint part[64];
    GLuint *out = cover == rasDirect::wordOfAll(n) ? dst : part;
    if (!rasDirect::walkColors(out, rgba, steps, n)) wideColors(out, rgba, step, n);
    if (out == part) rasDirect::storeCovered(dst, part, &cover, n);
}

// A narrow triangle (rasDirectFillApplies) for one depth function and write mode (F 0: no
// depth test), set up and drawn at once: what setUpAndDraw and the direct rows do with a
// record.
template <GLenum F, bool Write>
__attribute__((always_inline)) inline void fillNarrow(__glContextRec *ctx,
                                                      const rasSortedTriangle *t) {
    Planes pl;
    setUpPlanes(ctx, *t, &pl);
    GLfloat step[4];  // R, G, B, A
    _mm_storeu_ps(step,
                  rasColor::bgra(_mm_movelh_ps(_mm_cvtpd_ps(pl.dx[0]), _mm_cvtpd_ps(pl.dx[1]))));
    const GLfloat dz = (GLfloat)_mm_cvtsd_f64(pl.dx[2]), zeroStep = 0.0f * dz;
    const QuadDepth quadDz(dz);
    const rasDirect::ColorSteps steps =
        rasDirect::colorSteps((GLfloat)t->dxAC, (GLfloat)t->dxBC, step);
    rasTriangleRows rows;
    rasSetUpRows(&rows, *t);

    if (ctx->procs.bufferLock) ctx->procs.bufferLock(ctx);
    const __glBufferMachine *b = &ctx->buffer;
    GLuint *const color = ctx->state.drawBuffer == GL_BACK ? b->ColorBack : b->ColorFront;
    GLfloat *const depths = b->Depth;
    const ptrdiff_t pitch = b->ColorPitch, depthPitch = b->Width;
    const GLint width = b->Width;
    const GLint lo = rows.iya > 0 ? rows.iya : 0;  // rows outside the buffer draw nothing
    const GLint hi = rows.iyc < b->Height ? rows.iyc : b->Height;
    rasForEachSpan(ctx, &rows, lo, hi, [&](GLint y, GLint x0, GLint n) {
        GLfloat z;
        const __m128 bgra = evalPlanes(pl, x0, y, &z);
        GLuint *dst = color + y * pitch + x0;
        GLfloat *depth = F != 0 ? depths + y * depthPitch + x0 : nullptr;
        if (n <= 4 && x0 + 4 <= width)  // its quads inside the row
            quadSpan<F, Write, 1>(dst, depth, bgra, z + zeroStep, n, quadDz, steps, step);
        else if (n <= 8 && x0 + 8 <= width)
            quadSpan<F, Write, 2>(dst, depth, bgra, z + zeroStep, n, quadDz, steps, step);
        else
            anySpan<F, Write>(dst, depth, bgra, z + zeroStep, dz, n, steps, step);
    });
    if (ctx->procs.bufferUnlock) ctx->procs.bufferUnlock(ctx);
}

// A triangle of the direct rows' state drawn on the calling thread without polygon offset:
// narrow ones here, the others through a record.
template <GLenum F, bool Write>
void directFill(__glContextRec *ctx, GLint a, GLint b, GLint c, GLboolean back) {
    rasSortedTriangle t;
    if (!rasSortTriangle(&ctx->vertices, a, b, c, back, &t)) return;
    if (rasDirectFillApplies(ctx, t))
        fillNarrow<F, Write>(ctx, &t);
    else
        rasFillDirectRows(ctx, &t);
}
#endif

struct DirectProcs {
    __glTriangleRowsProc rows;
    __glTriangleFillProc fill;
};
#ifdef __SSE2__
#define DIRECT(f, write) \
    { directRows<f, write>, directFill<f, write> }
#else
#define DIRECT(f, write) \
    { directRows<f, write>, nullptr }
#endif
#define DIRECT_PAIR(f) \
    { DIRECT(f, false), DIRECT(f, true) }
// [no test, then function - GL_NEVER + 1][write]
const DirectProcs directProcs[9][2] = {
    DIRECT_PAIR(0),           DIRECT_PAIR(GL_NEVER),  DIRECT_PAIR(GL_LESS),
    DIRECT_PAIR(GL_EQUAL),    DIRECT_PAIR(GL_LEQUAL), DIRECT_PAIR(GL_GREATER),
    DIRECT_PAIR(GL_NOTEQUAL), DIRECT_PAIR(GL_GEQUAL), DIRECT_PAIR(GL_ALWAYS)};
#undef DIRECT_PAIR
#undef DIRECT

const DirectProcs *directProcsOf(const __glContextRec *ctx) {
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    if (!p->fastScanline || (p->processorNeeds & (ST_TEXTURE | ST_BLEND))) return nullptr;
    if (!(p->processorNeeds & ST_DEPTH)) return &directProcs[0][0];
    const GLuint f = ctx->state.depth_TestFunction - GL_NEVER;
    return &directProcs[f < 8 ? f + 1 : 1][ctx->state.depth_WriteEnabled ? 1 : 0];
}

}  // namespace

void rasPickDirectRows(__glContextRec *ctx) {
    const DirectProcs *d = directProcsOf(ctx);
    ctx->softScanProcs.directRows = d ? d->rows : nullptr;
    ctx->softScanProcs.directFill = d ? d->fill : nullptr;
}
