// Evaluators: map definition and storage, Bernstein evaluation with its coefficient cache,
// glEvalCoord/glEvalPoint, the meshes and the map queries.
#include "context/context.h"
#include "context/context_init.h"
#include "api/handlers.h"
#include "transform/vector.h"

#include <limits.h>
#include <math.h>
#include <stdint.h>

namespace {

// One row serves both the 1D and the 2D map of a kind: its index, its component count k and its
// single initial control point. Only the first k entries of value are used.
struct DefaultMap {
    GLint index, k;
    GLfloat value[4];
};

// The argument checks look rows up by the target's offset, while __glInitEvaluatorState goes by
// the index stored in the row, so each row's position must equal its index.
const DefaultMap defaultMaps[__GL_EVAL_TARGETS] = {
    {__GL_EVAL_COLOR4, 4, {1, 1, 1, 1}},   {__GL_EVAL_INDEX, 1, {1, 0, 0, 0}},
    {__GL_EVAL_NORMAL, 3, {0, 0, 1, 0}},   {__GL_EVAL_TEXTURE1, 1, {0, 0, 0, 0}},
    {__GL_EVAL_TEXTURE2, 2, {0, 0, 0, 0}}, {__GL_EVAL_TEXTURE3, 3, {0, 0, 0, 0}},
    {__GL_EVAL_TEXTURE4, 4, {0, 0, 0, 1}}, {__GL_EVAL_VERTEX3, 3, {0, 0, 0, 0}},
    {__GL_EVAL_VERTEX4, 4, {0, 0, 0, 1}},
};

// Index of target among the nine maps starting at base, or -1.
GLint targetIndex(GLenum target, GLenum base) {
    // The subtraction is unsigned, so a target below base wraps to a huge number and one
    // comparison rejects both ends: base + 2 gives 2, base - 1 gives -1.
    const GLuint i = target - base;
    return i < __GL_EVAL_TARGETS ? (GLint)i : -1;
}

// Records the error itself, so a caller only has to return when this yields true.
bool refusedInsideBeginEnd(__glContextRec *ctx) {
    if (!__glInsideBeginEnd(ctx)) return false;
    __glSetError(ctx, GL_INVALID_OPERATION);
    return true;
}

// The order is the number of control points along one direction, one more than the degree; order 1
// is a constant map.
bool validOrder(GLint order) { return order >= 1 && order <= __GL_MAX_EVAL_ORDER; }

// The checks of glMap1 in their order; false after recording the error.
bool map1Acceptable(__glContextRec *ctx, GLenum target, GLint order, GLfloat u1, GLfloat u2,
                    GLint stride) {
    if (refusedInsideBeginEnd(ctx)) return false;
    const GLint index = targetIndex(target, GL_MAP1_COLOR_4);
    if (index < 0) return __glSetError(ctx, GL_INVALID_ENUM), false;
    // Equal ends are refused because evalMap1 divides by u2 - u1; a reversed domain (u1 > u2) is
    // accepted. A stride below k would make neighbouring control points overlap.
    if (!validOrder(order) || u1 == u2 || stride < defaultMaps[index].k)
        return __glSetError(ctx, GL_INVALID_VALUE), false;
    return true;
}

bool map2Acceptable(__glContextRec *ctx, GLenum target, GLint uorder, GLint vorder, GLfloat u1,
                    GLfloat u2, GLfloat v1, GLfloat v2, GLint ustride, GLint vstride) {
    if (refusedInsideBeginEnd(ctx)) return false;
    const GLint index = targetIndex(target, GL_MAP2_COLOR_4);
    if (index < 0) return __glSetError(ctx, GL_INVALID_ENUM), false;
    const GLint k = defaultMaps[index].k;
    // Both directions must pass before anything is stored, and either stride has to cover the k
    // components of a point.
    if (!validOrder(uorder) || !validOrder(vorder) || u1 == u2 || v1 == v2 || ustride < k ||
        vstride < k)
        return __glSetError(ctx, GL_INVALID_VALUE), false;
    return true;
}

// Resizes a control-point block; the old block stays when memory runs out.
bool resizeBlock(__glContextRec *ctx, GLfloat **block, GLint count) {
    GLfloat *p = (GLfloat *)__glRealloc(ctx, *block, (size_t)count * sizeof(GLfloat));
    if (!p) return __glSetError(ctx, GL_OUT_OF_MEMORY), false;
    *block = p;
    return true;
}

template <typename T>
void fillMap2(GLint k, GLint uorder, GLint vorder, GLint ustride, GLint vstride, const T *src,
              GLfloat *dst) {
    // The output is packed with components fastest, then v, then u: component c of point (i, j)
    // lands at (i * vorder + j) * k + c, which is the layout evalMap2 reads.
    for (GLint i = 0; i < uorder; i++)
        for (GLint j = 0; j < vorder; j++) {
            // Strides count elements of T, not bytes. With ustride 12 and vstride 3, point (1, 2)
            // starts at src + 18. Widening to size_t first keeps large strides from overflowing
            // GLint.
            const T *p = src + (size_t)i * (size_t)ustride + (size_t)j * (size_t)vstride;
            for (GLint c = 0; c < k; c++) *dst++ = (GLfloat)p[c];
        }
}

}  // namespace

// ---- map storage ------------------------------------------------------------------------------

GLint __glEvalComputeK(GLenum target) {
    // Accepts 1D and 2D targets alike, so a result other than -1 does not tell which of the two
    // the target is.
    GLint index = targetIndex(target, GL_MAP1_COLOR_4);
    if (index < 0) index = targetIndex(target, GL_MAP2_COLOR_4);
    return index < 0 ? -1 : defaultMaps[index].k;
}

// These sizes count GLfloats, not bytes. The double forms give the same numbers because the fill
// functions convert GLdouble points to GLfloat as they store them.
GLint __glMap1f_size(GLint k, GLint order) { return k * order; }
GLint __glMap1d_size(GLint k, GLint order) { return k * order; }
GLint __glMap2f_size(GLint k, GLint uorder, GLint vorder) { return k * uorder * vorder; }
GLint __glMap2d_size(GLint k, GLint uorder, GLint vorder) { return k * uorder * vorder; }

void __glFillMap1f(GLint k, GLint order, GLint stride, const GLfloat *src, GLfloat *dst) {
    // A 1D map is filled as a 2D map with one column: the inner loop runs once with j = 0, so the
    // v stride of 0 has no effect.
    fillMap2(k, order, 1, stride, 0, src, dst);
}
void __glFillMap1d(GLint k, GLint order, GLint stride, const GLdouble *src, GLfloat *dst) {
    fillMap2(k, order, 1, stride, 0, src, dst);
}
void __glFillMap2f(GLint k, GLint uorder, GLint vorder, GLint ustride, GLint vstride,
                   const GLfloat *src, GLfloat *dst) {
    fillMap2(k, uorder, vorder, ustride, vstride, src, dst);
}
void __glFillMap2d(GLint k, GLint uorder, GLint vorder, GLint ustride, GLint vstride,
                   const GLdouble *src, GLfloat *dst) {
    fillMap2(k, uorder, vorder, ustride, vstride, src, dst);
}

// Checks the arguments, sizes the storage and records order and domain, but writes no control
// points. The caller must fill eval1Data before the map is evaluated.
__glEvaluator1 *__glSetUpMap1(__glContextRec *ctx, GLenum target, GLint order, GLfloat u1,
                              GLfloat u2) {
    const GLint k = __glEvalComputeK(target);
    // Passing k as the stride makes the stride test succeed for a valid target. For an unknown
    // target k is -1, but the target check fails before the stride is looked at. A 2D target is
    // refused here too.
    if (!map1Acceptable(ctx, target, order, u1, u2, k)) return nullptr;
    const GLint index = (GLint)(target - GL_MAP1_COLOR_4);
    // Storage is resized before the record changes, so running out of memory leaves the old order,
    // domain and points matching each other.
    if (!resizeBlock(ctx, &ctx->evaluator.eval1Data[index], __glMap1f_size(k, order)))
        return nullptr;
    __glEvaluator1 *e = &ctx->evaluator.eval1[index];
    // The component count e->k is not written here; it keeps the value __glInitEvaluatorState gave
    // it, and that depends only on the target.
    e->order = order;
    e->u1 = u1;
    e->u2 = u2;
    return e;
}

__glEvaluator2 *__glSetUpMap2(__glContextRec *ctx, GLenum target, GLint uorder, GLint vorder,
                              GLfloat u1, GLfloat u2, GLfloat v1, GLfloat v2) {
    const GLint k = __glEvalComputeK(target);
    if (!map2Acceptable(ctx, target, uorder, vorder, u1, u2, v1, v2, k, k)) return nullptr;
    const GLint index = (GLint)(target - GL_MAP2_COLOR_4);
    // As for 1D maps, a failed resize returns before the orders and the domain are touched. A
    // bicubic map with four components needs 4 * 4 * 4 = 64 floats.
    if (!resizeBlock(ctx, &ctx->evaluator.eval2Data[index], __glMap2f_size(k, uorder, vorder)))
        return nullptr;
    __glEvaluator2 *e = &ctx->evaluator.eval2[index];
    // The major order belongs to u and the minor order to v; swapping them would break the row
    // stepping in evalMap2 for maps that are not square.
    e->majorOrder = uorder;
    e->minorOrder = vorder;
    e->u1 = u1, e->u2 = u2, e->v1 = v1, e->v2 = v2;
    return e;
}

void __glInitEvaluatorState(__glContextRec *ctx) {
    __glEvaluatorMachine *m = &ctx->evaluator;
    for (const DefaultMap &d : defaultMaps) {
        // Order 1 over the domain 0 to 1 makes each map a constant: the only Bernstein coefficient
        // is 1, so evaluation returns the default point for every parameter.
        m->eval1[d.index] = {d.k, 1, 0.0f, 1.0f};
        m->eval2[d.index] = {d.k, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f};
        m->eval1Data[d.index] = (GLfloat *)__glMalloc(ctx, sizeof d.value);
        m->eval2Data[d.index] = (GLfloat *)__glMalloc(ctx, sizeof d.value);
        for (GLint c = 0; c < d.k; c++) {
            // Allocation may fail during creation, so each block is tested before the defaults are
            // written.
            if (m->eval1Data[d.index]) m->eval1Data[d.index][c] = d.value[c];
            if (m->eval2Data[d.index]) m->eval2Data[d.index][c] = d.value[c];
        }
    }
    // No accepted map has order 0, so a cached order of 0 marks both coefficient sides as empty
    // and the first lookup has to compute.
    m->uorder = m->vorder = 0;
    m->utype = m->vtype = 0;
    rasState *s = &ctx->state;
    // Each grid starts as a single segment from 0 to 1.
    s->evaluator_u1 = s->evaluator_u2 = s->evaluator_v2 = {1, 0.0f, 1.0f};
    for (GLint i = 0; i < __GL_EVAL_TARGETS; i++)
        s->evaluator_Map1Enabled[i] = s->evaluator_Map2Enabled[i] = GL_FALSE;
    s->evaluator_AutonormalEnabled = GL_FALSE;
}

void __glFreeEvaluatorState(__glContextRec *ctx) {
    __glEvaluatorMachine *m = &ctx->evaluator;
    for (GLint i = 0; i < __GL_EVAL_TARGETS; i++) {
        __glFree(ctx, m->eval1Data[i]);
        __glFree(ctx, m->eval2Data[i]);
        // Clearing the pointers keeps the freed blocks from being reached through the machine
        // again.
        m->eval1Data[i] = m->eval2Data[i] = nullptr;
    }
}

// ---- glMap ------------------------------------------------------------------------------------

template <typename T>
static void defineMap1(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint stride,
                       GLint order, const T *points) {
    // The caller's stride is checked here, since __glSetUpMap1 only sees the packed one. Null
    // points return without an error of their own, after the argument checks, and leave the old
    // map as it was.
    if (!map1Acceptable(ctx, target, order, u1, u2, stride) || !points) return;
    const __glEvaluator1 *e = __glSetUpMap1(ctx, target, order, u1, u2);
    if (!e) return;
    // The points are copied into packed storage, so the caller's array and stride are not needed
    // after the call.
    fillMap2(e->k, order, 1, stride, 0, points, ctx->evaluator.eval1Data[target - GL_MAP1_COLOR_4]);
}

template <typename T>
static void defineMap2(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint ustride,
                       GLint uorder, GLfloat v1, GLfloat v2, GLint vstride, GLint vorder,
                       const T *points) {
    // The test for null points comes last, so bad arguments still record their error; in either
    // case the existing map is kept.
    if (!map2Acceptable(ctx, target, uorder, vorder, u1, u2, v1, v2, ustride, vstride) || !points)
        return;
    const __glEvaluator2 *e = __glSetUpMap2(ctx, target, uorder, vorder, u1, u2, v1, v2);
    if (!e) return;
    fillMap2(e->k, uorder, vorder, ustride, vstride, points,
             ctx->evaluator.eval2Data[target - GL_MAP2_COLOR_4]);
}

void __glim_Map1f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint stride,
                  GLint order, const GLfloat *points) {
    defineMap1(ctx, target, u1, u2, stride, order, points);
}
void __glim_Map1d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint stride,
                  GLint order, const GLdouble *points) {
    // The domain is narrowed before it is checked. Ends that differ only beyond GLfloat precision,
    // such as 1.0 and 1.0 + 1e-12, become equal and are refused with GL_INVALID_VALUE.
    defineMap1(ctx, target, (GLfloat)u1, (GLfloat)u2, stride, order, points);
}
void __glim_Map2f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint ustride,
                  GLint uorder, GLfloat v1, GLfloat v2, GLint vstride, GLint vorder,
                  const GLfloat *points) {
    defineMap2(ctx, target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points);
}
void __glim_Map2d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint ustride,
                  GLint uorder, GLdouble v1, GLdouble v2, GLint vstride, GLint vorder,
                  const GLdouble *points) {
    defineMap2(ctx, target, (GLfloat)u1, (GLfloat)u2, ustride, uorder, (GLfloat)v1, (GLfloat)v2,
               vstride, vorder, points);
}

// ---- grids ------------------------------------------------------------------------------------

void __glim_MapGrid1f(__glContextRec *ctx, GLint n, GLfloat u1, GLfloat u2) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (n <= 0) return __glSetError(ctx, GL_INVALID_VALUE);
    // Unlike a map's domain, a grid may have equal ends; all its points then share one parameter.
    ctx->state.evaluator_u1 = {n, u1, u2};
}
void __glim_MapGrid1d(__glContextRec *ctx, GLint n, GLdouble u1, GLdouble u2) {
    __glim_MapGrid1f(ctx, n, (GLfloat)u1, (GLfloat)u2);
}
void __glim_MapGrid2f(__glContextRec *ctx, GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1,
                      GLfloat v2) {
    if (refusedInsideBeginEnd(ctx)) return;
    // Both counts are tested before either grid is stored, so a refused call changes neither
    // direction.
    if (un <= 0 || vn <= 0) return __glSetError(ctx, GL_INVALID_VALUE);
    ctx->state.evaluator_u2 = {un, u1, u2};
    ctx->state.evaluator_v2 = {vn, v1, v2};
}
void __glim_MapGrid2d(__glContextRec *ctx, GLint un, GLdouble u1, GLdouble u2, GLint vn,
                      GLdouble v1, GLdouble v2) {
    __glim_MapGrid2f(ctx, un, (GLfloat)u1, (GLfloat)u2, vn, (GLfloat)v1, (GLfloat)v2);
}

// Parameter of grid index i: exactly the finish at i = n, else start + i * (finish - start) / n.
static GLfloat gridParam(const __glEvalGrid &g, int64_t i) {
    // Returning the finish itself avoids rounding, so meshes that share an edge value meet
    // exactly. Other indices are not limited to 0..n: on a grid of 4 from 0 to 1, index 1 gives
    // 0.25 and index 5 gives 1.25.
    if (i == g.n) return g.finish;
    // Keeps the division below from running with a zero count.
    if (g.n == 0) return g.start;
    const double step = ((double)g.finish - (double)g.start) / (double)g.n;
    return (GLfloat)((double)g.start + (double)i * step);
}

// ---- Bernstein basis --------------------------------------------------------------------------

// Raises the m coefficients in c to m + 1 in place.
static void raiseDegree(GLfloat *c, GLint m, GLfloat t) {
    // Each new coefficient is t times its old left neighbour plus (1 - t) times its old self. At t
    // = 0.25, {0.75, 0.25} becomes {0.5625, 0.375, 0.0625}, which still sums to 1.
    const GLfloat s = 1.0f - t;
    c[m] = t * c[m - 1];
    // Runs downwards so that c[j - 1] still holds the old value when c[j] is formed; an upward
    // loop would mix both degrees.
    for (GLint j = m - 1; j > 0; j--) c[j] = t * c[j - 1] + s * c[j];
    c[0] = s * c[0];
}

// The n coefficients at t, and with d their derivatives (by t, without the factor n - 1).
static void bernstein(GLfloat t, GLint n, GLfloat *c, GLfloat *d) {
    c[0] = 1.0f;
    // The derivatives of n coefficients are differences of the n - 1 coefficients one degree
    // lower, so with d the loop stops one step early and the last raise follows after d is filled.
    const GLint stop = d ? n - 1 : n;
    for (GLint m = 1; m < stop; m++) raiseDegree(c, m, t);
    if (!d) return;
    // A constant has derivative 0. Returning here also matters because the code below would index
    // c[-1] for n = 1.
    if (n == 1) {
        d[0] = 0.0f;
        return;
    }
    // For n = 3 and t = 0.25, c holds {0.75, 0.25} at this point and d becomes {-0.75, 0.5, 0.25}.
    // Derivative weights sum to 0, so a map whose control points are all equal gets no slope.
    d[0] = -c[0];
    for (GLint j = 1; j < n - 1; j++) d[j] = c[j - 1] - c[j];
    d[n - 1] = c[n - 2];
    // Must come after the differences, because it overwrites the lower-degree coefficients they
    // are taken from.
    raiseDegree(c, n - 1, t);
}

// One side (u or v) of the coefficient cache.
struct CoeffSide {
    // The members point into the evaluator machine, so writing through a const CoeffSide still
    // updates the cache.
    GLfloat *coeff, *deriv, *value;
    // The type is 1 when the derivatives are stored too and 2 when only the coefficients are; an
    // order of 0 means nothing is cached.
    GLint *order, *type;
};

static void ensureCoefficients(const CoeffSide &side, GLfloat t, GLint n, bool withDeriv) {
    // The key is the order and the exact normalised parameter. Control points are not part of it
    // because the coefficients do not depend on them, so redefining a map needs no flush. An entry
    // with derivatives also serves a request without them, but not the reverse.
    const bool valid = *side.order == n && *side.value == t && (*side.type == 1 || !withDeriv);
    if (valid) return;
    // Maps with the same order and domain share this result, so a colour map matching the vertex
    // map costs only the weighted sum.
    bernstein(t, n, side.coeff, withDeriv ? side.deriv : nullptr);
    *side.value = t;
    *side.order = n;
    *side.type = withDeriv ? 1 : 2;
}

// The u side serves 1D maps as well as the u direction of 2D maps, so each kind of evaluation may
// replace the other's entry.
static CoeffSide uSide(__glEvaluatorMachine *m) {
    return {m->ucoeff, m->ucoeffDeriv, &m->uvalue, &m->uorder, &m->utype};
}
static CoeffSide vSide(__glEvaluatorMachine *m) {
    return {m->vcoeff, m->vcoeffDeriv, &m->vvalue, &m->vorder, &m->vtype};
}

// ---- evaluating maps --------------------------------------------------------------------------

static void evalMap1(__glContextRec *ctx, GLint index, GLfloat u, GLfloat *out) {
    __glEvaluatorMachine *m = &ctx->evaluator;
    const __glEvaluator1 &e = m->eval1[index];
    const GLfloat *p = m->eval1Data[index];
    // Maps the domain onto 0 to 1: for a domain from 2 to 6, u = 3 gives t = 0.25. Nothing is
    // clamped, so a parameter outside the domain extrapolates the polynomial.
    const GLfloat t = (u - e.u1) / (e.u2 - e.u1);
    ensureCoefficients(uSide(m), t, e.order, false);
    for (GLint c = 0; c < e.k; c++) {
        GLfloat sum = 0.0f;
        // Weighted sum over the control points: with order 3 and t = 0.25 the weights are 0.5625,
        // 0.375 and 0.0625.
        for (GLint i = 0; i < e.order; i++) sum += m->ucoeff[i] * p[i * e.k + c];
        out[c] = sum;
    }
}

// Evaluates a 2D map at (u, v); du and dv, when given, receive the partial derivatives.
static void evalMap2(__glContextRec *ctx, GLint index, GLfloat u, GLfloat v, GLfloat *out,
                     GLfloat *du, GLfloat *dv) {
    __glEvaluatorMachine *m = &ctx->evaluator;
    const __glEvaluator2 &e = m->eval2[index];
    const GLfloat *p = m->eval2Data[index];
    // Derivatives are computed only when both outputs are given; a single one is left unwritten.
    const bool deriv = du && dv;
    // The normalised parameters are also what the derivatives refer to: they lack the factors
    // order - 1 and 1 / (u2 - u1), or the same for v. evalAutoNormal needs only the direction and
    // corrects the sign for reversed domains.
    ensureCoefficients(uSide(m), (u - e.u1) / (e.u2 - e.u1), e.majorOrder, deriv);
    ensureCoefficients(vSide(m), (v - e.v1) / (e.v2 - e.v1), e.minorOrder, deriv);
    for (GLint c = 0; c < e.k; c++) {
        GLfloat sum = 0.0f, sumU = 0.0f, sumV = 0.0f;
        for (GLint i = 0; i < e.majorOrder; i++) {
            // Points at component c of the first control point in row i. With minorOrder 4 and k
            // 3, row 1 starts 12 floats in, and j = 2 reads 6 floats further.
            const GLfloat *row = p + (size_t)i * e.minorOrder * e.k + c;
            GLfloat r = 0.0f, rv = 0.0f;
            for (GLint j = 0; j < e.minorOrder; j++) {
                r += m->vcoeff[j] * row[j * e.k];
                if (deriv) rv += m->vcoeffDeriv[j] * row[j * e.k];
            }
            sum += m->ucoeff[i] * r;
            // Each row is first reduced along v, once with values and once with derivatives. The u
            // partial then weights the row values by u derivatives, and the v partial weights the
            // row derivatives by u values.
            if (deriv) sumU += m->ucoeffDeriv[i] * r, sumV += m->ucoeff[i] * rv;
        }
        out[c] = sum;
        if (deriv) du[c] = sumU, dv[c] = sumV;
    }
}

// Colour and the first enabled of the texture maps 4, 3, 2, 1, through eval(index, out).
template <typename Eval>
static void evalColorAndTexture(const GLboolean *on, Eval eval, __glEvalPoint *p) {
    if (on[__GL_EVAL_COLOR4]) {
        eval(__GL_EVAL_COLOR4, p->color);
        p->flags |= __GL_EVAL_HAS_COLOR;
    }
    // Counts down through the texture indices, which therefore have to be consecutive, and stops
    // at the first enabled map, so a map with more coordinates hides those with fewer.
    for (GLint index = __GL_EVAL_TEXTURE4; index >= __GL_EVAL_TEXTURE1; index--) {
        if (!on[index]) continue;
        // Supplies the coordinates a smaller map does not write: a two-component map sets the
        // first two and leaves the others at 0 and 1.
        p->texture[0] = p->texture[1] = p->texture[2] = 0.0f;
        p->texture[3] = 1.0f;
        eval(index, p->texture);
        p->flags |= __GL_EVAL_HAS_TEXTURE;
        break;
    }
}

// The enabled normal map and the vertex map (four components win over three).
template <typename Eval>
static void evalNormalAndVertex(const GLboolean *on, Eval eval, __glEvalPoint *p) {
    if (on[__GL_EVAL_NORMAL]) {
        eval(__GL_EVAL_NORMAL, p->normal);
        p->flags |= __GL_EVAL_HAS_NORMAL;
    }
    if (on[__GL_EVAL_VERTEX4]) {
        eval(__GL_EVAL_VERTEX4, p->vertex);
        p->flags |= __GL_EVAL_HAS_VERTEX4;
    } else if (on[__GL_EVAL_VERTEX3]) {
        // Only three components are written here, so vertex[3] stays unset; the flag makes
        // issuePoint take the three-component path, which does not read it.
        eval(__GL_EVAL_VERTEX3, p->vertex);
        p->flags |= __GL_EVAL_HAS_VERTEX3;
    }
}

static void computePoint1(__glContextRec *ctx, GLfloat u, __glEvalPoint *p) {
    const GLboolean *on = ctx->state.evaluator_Map1Enabled;
    auto eval = [ctx, u](GLint index, GLfloat *out) { evalMap1(ctx, index, u, out); };
    // The caller passes an uninitialised point, so the flags must start at 0; a member is
    // meaningful only when its flag is set.
    p->flags = 0;
    evalColorAndTexture(on, eval, p);
    evalNormalAndVertex(on, eval, p);
}

// The vertex with the normal of the surface: du x dv, from the projected derivatives for a
// four-component map, turned so that it points along dp/du x dp/dv when a domain runs backwards.
static void evalAutoNormal(__glContextRec *ctx, GLfloat u, GLfloat v, __glEvalPoint *p) {
    const GLboolean *on = ctx->state.evaluator_Map2Enabled;
    const GLint index = on[__GL_EVAL_VERTEX4]   ? __GL_EVAL_VERTEX4
                        : on[__GL_EVAL_VERTEX3] ? __GL_EVAL_VERTEX3
                                                : -1;
    // Without an enabled vertex map there is no surface to take a normal from, and the point gets
    // neither a normal nor a vertex.
    if (index < 0) return;
    GLfloat du[4], dv[4];
    evalMap2(ctx, index, u, v, p->vertex, du, dv);
    if (index == __GL_EVAL_VERTEX4) {
        const GLfloat *q = p->vertex;
        for (GLint c = 0; c < 3; c++) {
            // This is the numerator of the quotient rule for x / w. The divisor w * w is dropped
            // because it is positive and only the direction counts. With x = 2, w = 2 and both
            // derivatives 1, the result is 2 * 1 - 1 * 2 = 0, as x / w is momentarily constant.
            du[c] = q[3] * du[c] - du[3] * q[c];
            dv[c] = q[3] * dv[c] - dv[3] * q[c];
        }
    }
    mathVectorCross3(du, dv, p->normal);
    const __glEvaluator2 &e = ctx->evaluator.eval2[index];
    // A reversed domain flips the sign of its own derivative. Two flips cancel in the cross
    // product, so the normal is negated only when exactly one domain is reversed, such as u from 1
    // to 0 with v from 0 to 1.
    if ((e.u2 < e.u1) != (e.v2 < e.v1))
        for (GLint c = 0; c < 3; c++) p->normal[c] = -p->normal[c];
    mathVectorNormalizeAprox1(p->normal);
    p->flags |= __GL_EVAL_HAS_NORMAL |
                (index == __GL_EVAL_VERTEX4 ? __GL_EVAL_HAS_VERTEX4 : __GL_EVAL_HAS_VERTEX3);
}

static void computePoint2(__glContextRec *ctx, GLfloat u, GLfloat v, __glEvalPoint *p) {
    const rasState *s = &ctx->state;
    const GLboolean *on = s->evaluator_Map2Enabled;
    auto eval = [ctx, u, v](GLint index, GLfloat *out) {
        evalMap2(ctx, index, u, v, out, nullptr, nullptr);
    };
    p->flags = 0;
    if (s->evaluator_AutonormalEnabled) {
        // With automatic normals on, an enabled normal map is not evaluated at all; the vertex map
        // supplies both the vertex and the normal.
        evalAutoNormal(ctx, u, v, p);
    } else {
        evalNormalAndVertex(on, eval, p);
    }
    // Running this after the vertex lets colour and texture maps of the same order and domain
    // reuse coefficients cached with derivatives. In the opposite order, evalAutoNormal would have
    // to compute them again.
    evalColorAndTexture(on, eval, p);
}

// ---- feeding the vertex pipeline --------------------------------------------------------------

struct SavedCurrent {
    // Holds the current values that issuePoint overwrites, because evaluated colours, normals and
    // texture coordinates must not remain current after the evaluator call.
    GLfloat color[4], userColor[4], normal[4];
    // One texture coordinate is enough, as evaluation writes only the entry for unit 0.
    __glVec4 texture;
};

static SavedCurrent saveCurrent(const __glContextRec *ctx) {
    const rasState &s = ctx->state;
    // The initialisers follow the member order of SavedCurrent; reordering its members would
    // silently exchange values here.
    return {{s.current_Color_R, s.current_Color_G, s.current_Color_B, s.current_Color_A},
            {s.current_UserColor_R, s.current_UserColor_G, s.current_UserColor_B,
             s.current_UserColor_A},
            {s.current_Normal_X, s.current_Normal_Y, s.current_Normal_Z, s.current_Normal_W},
            s.current_Texture[0]};
}

static void restoreCurrent(__glContextRec *ctx, const SavedCurrent &v) {
    // Writes the saved values straight back, without scaling or clamping them again, so they
    // return exactly as they were.
    rasState &s = ctx->state;
    s.current_Color_R = v.color[0], s.current_Color_G = v.color[1];
    s.current_Color_B = v.color[2], s.current_Color_A = v.color[3];
    s.current_UserColor_R = v.userColor[0], s.current_UserColor_G = v.userColor[1];
    s.current_UserColor_B = v.userColor[2], s.current_UserColor_A = v.userColor[3];
    s.current_Normal_X = v.normal[0], s.current_Normal_Y = v.normal[1];
    s.current_Normal_Z = v.normal[2], s.current_Normal_W = v.normal[3];
    s.current_Texture[0] = v.texture;
}

static inline GLfloat clampScale(GLfloat v, GLfloat scale) {
    // The upper limit is the channel's scale, not 1, because the value has already been scaled.
    return v < 0.0f ? 0.0f : v > scale ? scale : v;
}

// Stores an evaluated 0..1 colour as glColor4fv does: scaled, clamped without lighting.
static void storeEvalColor(__glContextRec *ctx, const GLfloat *c) {
    rasState &s = ctx->state;
    const __glBufferMachine &b = ctx->buffer;
    const GLfloat r = c[0] * b.ColorScale_R, g = c[1] * b.ColorScale_G;
    const GLfloat bl = c[2] * b.ColorScale_B, a = c[3] * b.ColorScale_A;
    // The user colour keeps the scaled value unclamped. With a scale of 255, an evaluated 1.2 is
    // stored here as 306, while the current colour becomes 255 when lighting is off.
    s.current_UserColor_R = r, s.current_UserColor_G = g;
    s.current_UserColor_B = bl, s.current_UserColor_A = a;
    const bool clamp = !s.light_LightingEnabled;
    s.current_Color_R = clamp ? clampScale(r, b.ColorScale_R) : r;
    s.current_Color_G = clamp ? clampScale(g, b.ColorScale_G) : g;
    s.current_Color_B = clamp ? clampScale(bl, b.ColorScale_B) : bl;
    s.current_Color_A = clamp ? clampScale(a, b.ColorScale_A) : a;
}

// Makes the point's values current and issues its vertex through the dispatch table.
static void issuePoint(__glContextRec *ctx, const __glEvalPoint *p) {
    rasState &s = ctx->state;
    // Attributes have to be stored before the vertex call at the end, which is what issues the
    // vertex with the values current at that moment.
    if (p->flags & __GL_EVAL_HAS_COLOR) storeEvalColor(ctx, p->color);
    if (p->flags & __GL_EVAL_HAS_TEXTURE)
        s.current_Texture[0] = {p->texture[0], p->texture[1], p->texture[2], p->texture[3]};
    if (p->flags & __GL_EVAL_HAS_NORMAL) {
        // Only three components come from the map; current_Normal_W is left alone.
        s.current_Normal_X = p->normal[0];
        s.current_Normal_Y = p->normal[1];
        s.current_Normal_Z = p->normal[2];
    }
    const GLfloat *v = p->vertex;
    // A point without a vertex map issues nothing, and its attributes are undone when the caller
    // restores the saved values.
    if (p->flags & __GL_EVAL_HAS_VERTEX4)
        ctx->procTable->Vertex4fv(ctx, v[0], v[1], v[2], v[3]);
    else if (p->flags & __GL_EVAL_HAS_VERTEX3)
        ctx->procTable->Vertex3fv(ctx, v[0], v[1], v[2]);
}

void __glDoEvalCoord1(__glContextRec *ctx, GLfloat u) {
    // Saving and restoring surround a single point here; the mesh functions do it once around the
    // whole mesh instead.
    const SavedCurrent saved = saveCurrent(ctx);
    __glEvalPoint p;
    computePoint1(ctx, u, &p);
    issuePoint(ctx, &p);
    restoreCurrent(ctx, saved);
}

void __glDoEvalCoord2(__glContextRec *ctx, GLfloat u, GLfloat v) {
    const SavedCurrent saved = saveCurrent(ctx);
    __glEvalPoint p;
    computePoint2(ctx, u, v, &p);
    issuePoint(ctx, &p);
    restoreCurrent(ctx, saved);
}

// The EvalCoord and EvalPoint entry points reach the evaluator through the context's ec1 and ec2
// pointers, so a function installed there receives all of these calls. Double arguments are
// narrowed first.
void __glim_EvalCoord1f(__glContextRec *ctx, GLfloat u) { ctx->methods.ec1(ctx, u); }
void __glim_EvalCoord1d(__glContextRec *ctx, GLdouble u) { ctx->methods.ec1(ctx, (GLfloat)u); }
void __glim_EvalCoord1fv(__glContextRec *ctx, const GLfloat *u) { ctx->methods.ec1(ctx, u[0]); }
void __glim_EvalCoord1dv(__glContextRec *ctx, const GLdouble *u) {
    ctx->methods.ec1(ctx, (GLfloat)u[0]);
}
void __glim_EvalCoord2f(__glContextRec *ctx, GLfloat u, GLfloat v) { ctx->methods.ec2(ctx, u, v); }
void __glim_EvalCoord2d(__glContextRec *ctx, GLdouble u, GLdouble v) {
    ctx->methods.ec2(ctx, (GLfloat)u, (GLfloat)v);
}
void __glim_EvalCoord2fv(__glContextRec *ctx, const GLfloat *u) {
    ctx->methods.ec2(ctx, u[0], u[1]);
}
void __glim_EvalCoord2dv(__glContextRec *ctx, const GLdouble *u) {
    ctx->methods.ec2(ctx, (GLfloat)u[0], (GLfloat)u[1]);
}

void __glim_EvalPoint1(__glContextRec *ctx, GLint i) {
    // The index is not checked against the grid, so one outside 0..n evaluates at an extrapolated
    // parameter.
    ctx->methods.ec1(ctx, gridParam(ctx->state.evaluator_u1, i));
}
void __glim_EvalPoint2(__glContextRec *ctx, GLint i, GLint j) {
    ctx->methods.ec2(ctx, gridParam(ctx->state.evaluator_u2, i),
                     gridParam(ctx->state.evaluator_v2, j));
}

// ---- meshes -----------------------------------------------------------------------------------
// Loop counters are 64-bit so that a range ending at INT_MAX terminates.

static void issueGridPoint1(__glContextRec *ctx, int64_t i) {
    // Leaves the evaluated attributes current, so the caller must hold a SavedCurrent and restore
    // it after the last point.
    __glEvalPoint p;
    computePoint1(ctx, gridParam(ctx->state.evaluator_u1, i), &p);
    issuePoint(ctx, &p);
}

static void evalGridPoint2(__glContextRec *ctx, int64_t i, int64_t j, __glEvalPoint *p) {
    computePoint2(ctx, gridParam(ctx->state.evaluator_u2, i), gridParam(ctx->state.evaluator_v2, j),
                  p);
}

static void issueGridPoint2(__glContextRec *ctx, int64_t i, int64_t j) {
    __glEvalPoint p;
    evalGridPoint2(ctx, i, j, &p);
    issuePoint(ctx, &p);
}

void __glim_EvalMesh1(__glContextRec *ctx, GLenum mode, GLint i1, GLint i2) {
    if (refusedInsideBeginEnd(ctx)) return;
    if (mode != GL_POINT && mode != GL_LINE) return __glSetError(ctx, GL_INVALID_ENUM);
    // An unusable grid returns before Begin, so no primitive is left open.
    if (ctx->state.evaluator_u1.n <= 0) return;
    const SavedCurrent saved = saveCurrent(ctx);
    ctx->procTable->Begin(ctx, mode == GL_POINT ? GL_POINTS : GL_LINE_STRIP);
    // When i1 is greater than i2 the loop does not run and an empty Begin/End pair is issued.
    for (int64_t i = i1; i <= i2; i++) issueGridPoint1(ctx, i);
    ctx->procTable->End(ctx);
    restoreCurrent(ctx, saved);
}

static void meshPoints2(__glContextRec *ctx, GLint i1, GLint i2, GLint j1, GLint j2) {
    ctx->procTable->Begin(ctx, GL_POINTS);
    // Here u varies fastest, and all points share one primitive.
    for (int64_t j = j1; j <= j2; j++)
        for (int64_t i = i1; i <= i2; i++) issueGridPoint2(ctx, i, j);
    ctx->procTable->End(ctx);
}

// One strip along u for each row j, then one strip along v for each column i.
static void meshLines2(__glContextRec *ctx, GLint i1, GLint i2, GLint j1, GLint j2) {
    // Indices 0..2 by 0..1 give two strips of three points here and then three strips of two
    // points below. Each grid point is evaluated once for each direction.
    for (int64_t j = j1; j <= j2; j++) {
        ctx->procTable->Begin(ctx, GL_LINE_STRIP);
        for (int64_t i = i1; i <= i2; i++) issueGridPoint2(ctx, i, j);
        ctx->procTable->End(ctx);
    }
    for (int64_t i = i1; i <= i2; i++) {
        ctx->procTable->Begin(ctx, GL_LINE_STRIP);
        for (int64_t j = j1; j <= j2; j++) issueGridPoint2(ctx, i, j);
        ctx->procTable->End(ctx);
    }
}

// One quad strip per row j with the pairs (i, j), (i, j + 1); row j + 1 is kept in the row
// cache and replayed as the first point of each pair of the next strip.
static void meshFill2(__glContextRec *ctx, GLint i1, GLint i2, GLint j1, GLint j2) {
    // Slot c holds the point of column i1 + c. Columns past the end of the cache are still drawn,
    // but their first point is evaluated again in each row.
    __glEvalPoint rowCache[__GL_EVAL_ROW_CACHE];
    // The comparison is strict because a strip spans rows j and j + 1; with j1 equal to j2 nothing
    // is drawn.
    for (int64_t j = j1; j < j2; j++) {
        ctx->procTable->Begin(ctx, GL_QUAD_STRIP);
        for (int64_t i = i1; i <= i2; i++) {
            const int64_t column = i - i1;
            const bool cached = column < __GL_EVAL_ROW_CACHE;
            __glEvalPoint p;
            // The first row has no earlier strip to replay, so its cache slots are still unset and
            // must not be read.
            if (j > j1 && cached) {
                issuePoint(ctx, &rowCache[column]);
            } else {
                evalGridPoint2(ctx, i, j, &p);
                issuePoint(ctx, &p);
            }
            evalGridPoint2(ctx, i, j + 1, &p);
            issuePoint(ctx, &p);
            // The slot is overwritten only after its old point, from row j, has been issued. For
            // three rows and two columns, the second strip replays two points, making 6
            // evaluations instead of 8.
            if (cached) rowCache[column] = p;
        }
        ctx->procTable->End(ctx);
    }
}

void __glim_EvalMesh2(__glContextRec *ctx, GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2) {
    if (refusedInsideBeginEnd(ctx)) return;
    void (*mesh)(__glContextRec *, GLint, GLint, GLint, GLint) = mode == GL_POINT  ? meshPoints2
                                                                 : mode == GL_LINE ? meshLines2
                                                                 : mode == GL_FILL ? meshFill2
                                                                                   : nullptr;
    // The mode is checked before the grids, so a bad mode reports its error even when there is
    // nothing to draw.
    if (!mesh) return __glSetError(ctx, GL_INVALID_ENUM);
    if (ctx->state.evaluator_u2.n <= 0 || ctx->state.evaluator_v2.n <= 0) return;
    const SavedCurrent saved = saveCurrent(ctx);
    mesh(ctx, i1, i2, j1, j2);
    restoreCurrent(ctx, saved);
}

// ---- glGetMap ---------------------------------------------------------------------------------

namespace {

// The values a map query reads: coefficients, orders and domain of one map.
struct MapView {
    // Points into the evaluator's own storage, so a view must not be kept across a call that
    // redefines or frees the map.
    const GLfloat *coeff;
    GLint coeffCount;
    GLint order[2], orderCount;
    GLfloat domain[4];
    GLint domainCount;
};

bool viewMap(const __glContextRec *ctx, GLenum target, MapView *v) {
    const __glEvaluatorMachine &m = ctx->evaluator;
    // The 1D targets are tried first, then the 2D ones; false means the target names neither, and
    // v is left unset.
    GLint index = targetIndex(target, GL_MAP1_COLOR_4);
    if (index >= 0) {
        const __glEvaluator1 &e = m.eval1[index];
        *v = {m.eval1Data[index], e.k * e.order, {e.order, 0}, 1, {e.u1, e.u2, 0, 0}, 2};
        return true;
    }
    index = targetIndex(target, GL_MAP2_COLOR_4);
    if (index < 0) return false;
    const __glEvaluator2 &e = m.eval2[index];
    *v = {m.eval2Data[index],           e.k * e.majorOrder * e.minorOrder,
          {e.majorOrder, e.minorOrder}, 2,
          {e.u1, e.u2, e.v1, e.v2},     4};
    return true;
}

template <typename T>
T fromFloat(GLfloat f) {
    // Used for GLfloat and GLdouble results, where the conversion loses nothing; GLint has its own
    // version below.
    return (T)f;
}

// Nearest integer, saturated at the ends of the range.
template <>
GLint fromFloat<GLint>(GLfloat f) {
    // Only NaN differs from itself. It has no integer value and would pass both range tests below,
    // so it becomes 0.
    if (!(f == f)) return 0;
    // A GLfloat cannot hold 2147483647, so the constant is really 2147483648. Testing with >=
    // catches that first value too large for GLint.
    if (f >= 2147483647.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    // Halves round upwards: 2.5 gives 3 and -2.5 gives -2. Adding in double matters for inputs
    // just below one half, which a float sum could push up to 1. After floor, lrint has nothing
    // left to round.
    return (GLint)lrint(floor((double)f + 0.5));
}

template <typename T>
void getMap(__glContextRec *ctx, GLenum target, GLenum query, T *out) {
    if (refusedInsideBeginEnd(ctx)) return;
    MapView v;
    if (!viewMap(ctx, target, &v)) return __glSetError(ctx, GL_INVALID_ENUM);
    switch (query) {
    case GL_COEFF:
        // Returns the points as stored, packed and in GLfloat precision, not with the stride they
        // were defined with. The caller's array must hold k * order values, or k * uorder * vorder
        // for a 2D map.
        for (GLint i = 0; i < v.coeffCount; i++) out[i] = fromFloat<T>(v.coeff[i]);
        return;
    case GL_ORDER:
        // Writes one value for a 1D map and two, u before v, for a 2D map.
        for (GLint i = 0; i < v.orderCount; i++) out[i] = (T)v.order[i];
        return;
    case GL_DOMAIN:
        // Writes u1 and u2, followed by v1 and v2 for a 2D map. Integer queries round, so a domain
        // end of 0.5 reads back as 1.
        for (GLint i = 0; i < v.domainCount; i++) out[i] = fromFloat<T>(v.domain[i]);
        return;
    default: __glSetError(ctx, GL_INVALID_ENUM);
    }
}

}  // namespace

void __glim_GetMapfv(__glContextRec *ctx, GLenum target, GLenum query, GLfloat *v) {
    // The type of v selects the conversion in getMap, so the three query functions differ only in
    // their pointer type.
    getMap(ctx, target, query, v);
}
void __glim_GetMapdv(__glContextRec *ctx, GLenum target, GLenum query, GLdouble *v) {
    getMap(ctx, target, query, v);
}
void __glim_GetMapiv(__glContextRec *ctx, GLenum target, GLenum query, GLint *v) {
    getMap(ctx, target, query, v);
}
