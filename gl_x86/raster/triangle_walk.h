// A filled triangle once set up: the planes of its attributes and its edges, and the walk of
// its rows into spans, shared by the triangle fill and the span procedures that take rows
// straight from it.
#pragma once
#include <math.h>

#include "context/context.h"
#include "raster/rasTriangle.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// One edge in 32.32 fixed point: its position at the centre of its first row, biased by just
// under one half so that the integer part is the first pixel whose centre is at or right of
// the edge, and its change per row.
struct rasEdge {
    int64_t pos, step;
};

// Where a triangle's rows are: rows iya .. iyc - 1, the upper edge below row iyb and the lower
// one from it on; the long edge (a to c) is on the left when ccw is set.
struct rasTriangleRows {
    GLint iya, iyb, iyc;
    bool ccw;
    rasEdge longEdge, upper, lower;
};

// What one triangle interpolates (decided once per triangle from the state) and where its rows
// are. Every attribute is taken from its plane at the first pixel centre of each span, so no
// error accumulates along the edges.
struct rasTriangleWalk {
    __glShade sh;
    GLfloat u[3][NATTR];  // per sorted vertex; the planes start from u[0]
    double dx[NATTR], dy[NATTR];
    double x0, y0;  // vertex a, the origin of the planes
    GLint last;     // attributes AR .. last - 1 are interpolated
    GLint units;    // texture units 0 .. units - 1 interpolated
    bool fog, r, secondary;
    const GLfloat *fogDistance;  // per slot: the fog coordinate or the eye z
    rasTriangleRows rows;
};

// A triangle as the fill hands it to its set-up: the batch slots of its vertices sorted by
// window y (a lowest), their window coordinates, the differences to vertex c and twice the
// signed area (finite, not 0), and the face drawn.
struct rasSortedTriangle {
    GLint slots[3];
    GLfloat xa, ya, xb, yb, xc, yc;
    double dxAC, dxBC, dyAC, dyBC, area;
    bool back;
};

// Whether all three vertices are within rasMaxCoordinate (false for a NaN too).
static inline bool rasUsable(GLfloat xa, GLfloat ya, GLfloat xb, GLfloat yb, GLfloat xc,
                             GLfloat yc) {
#ifdef __SSE2__
    const __m128 sign = _mm_set1_ps(-0.0f), limit = _mm_set1_ps(rasMaxCoordinate);
    const __m128 ab = _mm_andnot_ps(sign, _mm_setr_ps(xa, ya, xb, yb));
    const __m128 c = _mm_andnot_ps(sign, _mm_setr_ps(xc, yc, 0.0f, 0.0f));
    return _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(ab, limit), _mm_cmple_ps(c, limit))) == 15;
#else
    return fabsf(xa) <= rasMaxCoordinate && fabsf(ya) <= rasMaxCoordinate &&
           fabsf(xb) <= rasMaxCoordinate && fabsf(yb) <= rasMaxCoordinate &&
           fabsf(xc) <= rasMaxCoordinate && fabsf(yc) <= rasMaxCoordinate;
#endif
}

// Sorts the triangle of batch slots a, b, c by window y into t; false where it draws nothing:
// a vertex past the coordinate limit, or no area.
__attribute__((always_inline)) static inline bool rasSortTriangle(const __glVerticesMachine *v,
                                                                  GLint a, GLint b, GLint c,
                                                                  bool back, rasSortedTriangle *t) {
    if (v->WindowY[b] < v->WindowY[a]) {
        const GLint s = a;
        a = b, b = s;
    }
    if (v->WindowY[c] < v->WindowY[b]) {
        const GLint s = c;
        if (v->WindowY[c] < v->WindowY[a])
            c = b, b = a, a = s;
        else
            c = b, b = s;
    }
    t->xa = v->WindowX[a], t->ya = v->WindowY[a], t->xb = v->WindowX[b], t->yb = v->WindowY[b];
    t->xc = v->WindowX[c], t->yc = v->WindowY[c];
    if (!rasUsable(t->xa, t->ya, t->xb, t->yb, t->xc, t->yc)) return false;
    t->dxAC = (double)t->xa - t->xc, t->dxBC = (double)t->xb - t->xc;
    t->dyAC = (double)t->ya - t->yc, t->dyBC = (double)t->yb - t->yc;
    t->area = t->dyBC * t->dxAC - t->dxBC * t->dyAC;
    t->slots[0] = a, t->slots[1] = b, t->slots[2] = c;
    t->back = back;
    return t->area != 0.0 && isfinite(t->area);
}

static inline GLfloat rasPlane(const rasTriangleWalk *w, GLint q, double px, double py) {
    return (GLfloat)((double)w->u[0][q] + px * w->dx[q] + py * w->dy[q]);
}

#ifdef __SSE2__
// Two consecutive floats in the low lanes.
static inline __m128 rasLoad2(const GLfloat *p) {
    return _mm_castsi128_ps(_mm_loadl_epi64((const __m128i *)p));
}
#endif

// Attributes AR .. last - 1 at the centre of pixel (x, y): each u + px dx + py dy in double from
// vertex a, rounded once; the colour two channels a step.
static inline void rasEvalPlanes(const rasTriangleWalk *w, GLint last, GLint x, GLint y,
                                 GLfloat *at) {
    const double px = (double)x + 0.5 - w->x0, py = (double)y + 0.5 - w->y0;
#ifdef __SSE2__
    const __m128d vx = _mm_set1_pd(px), vy = _mm_set1_pd(py);
    for (GLint q = AR; q < AZ; q += 2) {
        const __m128d u = _mm_add_pd(_mm_add_pd(_mm_cvtps_pd(rasLoad2(&w->u[0][q])),
                                                _mm_mul_pd(vx, _mm_loadu_pd(&w->dx[q]))),
                                     _mm_mul_pd(vy, _mm_loadu_pd(&w->dy[q])));
        _mm_storel_epi64((__m128i *)&at[q], _mm_castps_si128(_mm_cvtpd_ps(u)));
    }
#else
    for (GLint q = AR; q < AZ; q++) at[q] = rasPlane(w, q, px, py);
#endif
    at[AZ] = rasPlane(w, AZ, px, py);
    for (GLint q = AS; q < last; q++) at[q] = rasPlane(w, q, px, py);
}

static const int64_t rasFixedOne = (int64_t)1 << 32;

// Rounding to the nearest integer, ties to even, inline where the instruction set has it.
static inline int64_t rasRoundToInt64(double x) {
#ifdef __x86_64__
    return _mm_cvtsd_si64(_mm_set_sd(x));
#elif defined(__i386__)
    // SSE2 has no 64-bit conversion here; the x87 store rounds by its control word, which
    // is left at round to nearest even.
    int64_t r;
    __asm__("fistpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
#else
    return (int64_t)llrint(x);
#endif
}

static inline int64_t rasToFixed(double x) {
    const double limit = 4611686018427387904.0;  // 2^62
    if (!(x > -limit)) return -((int64_t)1 << 62);
    if (x > limit) return (int64_t)1 << 62;
    return rasRoundToInt64(x);
}

static inline GLint rasRoundEven(GLfloat y) {
#ifdef __SSE2__
    return _mm_cvtss_si32(_mm_set_ss(y));
#else
    return (GLint)lrintf(y);
#endif
}

// The edge through (x, y) with slope dx/dy, from the centre of row iy.
static inline rasEdge rasStartEdge(GLfloat x, GLfloat y, GLfloat slope, GLint iy) {
    return {rasToFixed(((double)x + ((double)iy + 0.5 - (double)y) * slope) * (double)rasFixedOne) +
                rasFixedOne / 2 - 1,
            rasToFixed((double)slope * (double)rasFixedOne)};
}

// The rows and edges of a sorted triangle. Every edge starts at its lower vertex on the first
// row at or above it and is stepped in whole rows from there, so an edge shared by two
// triangles lands on the same positions in both.
__attribute__((always_inline)) static inline void rasSetUpRows(rasTriangleRows *w,
                                                               const rasSortedTriangle &t) {
    const GLfloat dxAC = (GLfloat)t.dxAC, dyAC = (GLfloat)t.dyAC;
    const GLfloat dxBC = (GLfloat)t.dxBC, dyBC = (GLfloat)t.dyBC;
    const GLfloat sAC = dxAC / dyAC;
    const GLfloat sAB = t.ya != t.yb ? (t.xa - t.xb) / (t.ya - t.yb) : 0.0f;
    const GLfloat sBC = t.yb != t.yc ? dxBC / dyBC : 0.0f;
    w->iya = rasRoundEven(t.ya), w->iyb = rasRoundEven(t.yb), w->iyc = rasRoundEven(t.yc);
    w->ccw = t.area > 0.0;
    w->longEdge = rasStartEdge(t.xa, t.ya, sAC, w->iya);
    w->upper = w->iya != w->iyb ? rasStartEdge(t.xa, t.ya, sAB, w->iya) : rasEdge{0, 0};
    w->lower = w->iyb != w->iyc ? rasStartEdge(t.xb, t.yb, sBC, w->iyb) : rasEdge{0, 0};
}

// Calls span(y, x0, n) for each non-empty span of rows [lo, hi) of the triangle inside the clip
// box. An edge's position on a row is its start plus whole steps, so an edge shared by two
// triangles lands on the same pixels in both.
template <typename Span>
static inline void rasForEachSpan(const __glContextRec *ctx, const rasTriangleRows *w, GLint lo,
                                  GLint hi, Span span) {
    const rasState *s = &ctx->state;
    if (lo < w->iya) lo = w->iya;
    if (lo < s->transformClipY0) lo = s->transformClipY0;
    if (hi > w->iyc) hi = w->iyc;
    if (hi > s->transformClipY1) hi = s->transformClipY1;
    if (lo >= hi) return;
    const int64_t clipX0 = s->transformClipX0, clipX1 = s->transformClipX1;
    const GLint iyb = w->iyb;
    const rasEdge longer = {w->longEdge.pos + w->longEdge.step * (lo - w->iya), w->longEdge.step};
    const rasEdge &e = lo < iyb ? w->upper : w->lower;
    const rasEdge shorter = {e.pos + e.step * (lo - (lo < iyb ? w->iya : iyb)), e.step};
    rasEdge left = w->ccw ? longer : shorter, right = w->ccw ? shorter : longer;
    for (GLint y = lo; y < hi; y++, left.pos += left.step, right.pos += right.step) {
        if (y == iyb) (w->ccw ? right : left) = w->lower;  // the short edge changes
        int64_t x0 = left.pos >> 32, x1 = right.pos >> 32;
        if (x0 < clipX0) x0 = clipX0;
        if (x1 > clipX1) x1 = clipX1;
        if (x0 < x1) span(y, (GLint)x0, (GLint)(x1 - x0));
    }
}
