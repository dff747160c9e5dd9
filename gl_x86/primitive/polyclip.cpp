// Polygon clipping against the user planes (eye space) and the frustum planes (clip space),
// then the fan split, facing, culling and drawing of the pieces. New vertices go into the
// batch temporaries 16..31.
#include "context/context.h"
#include "primitive/polyclip.h"

// ---- interpolation routines -----------------------------------------------------------------

static inline void lerp(__glBatchFloat &a, GLint o, GLint i, GLint n, double t) {
    // i is the inside vertex and o the outside one, so t = 0 yields i and t = 1 yields o. The sum
    // is done in double and rounded once.
    a[n] = (GLfloat)((double)a[i] + t * ((double)a[o] - (double)a[i]));
}
static inline void lerpClip(__glVerticesMachine *v, GLint o, GLint i, GLint n, double t) {
    lerp(v->ClipX, o, i, n, t), lerp(v->ClipY, o, i, n, t);
    lerp(v->ClipZ, o, i, n, t), lerp(v->ClipW, o, i, n, t);
}
static inline void lerpFront(__glVerticesMachine *v, GLint o, GLint i, GLint n, double t) {
    lerp(v->FrontColorR, o, i, n, t), lerp(v->FrontColorG, o, i, n, t);
    lerp(v->FrontColorB, o, i, n, t), lerp(v->FrontColorA, o, i, n, t);
}
static inline void lerpBack(__glVerticesMachine *v, GLint o, GLint i, GLint n, double t) {
    lerp(v->BackColorR, o, i, n, t), lerp(v->BackColorG, o, i, n, t);
    lerp(v->BackColorB, o, i, n, t), lerp(v->BackColorA, o, i, n, t);
}
static inline void lerpSecondary(__glVerticesMachine *v, GLint o, GLint i, GLint n, double t,
                                 bool back) {
    lerp(v->FrontSecondaryR, o, i, n, t), lerp(v->FrontSecondaryG, o, i, n, t);
    lerp(v->FrontSecondaryB, o, i, n, t);
    if (back)
        lerp(v->BackSecondaryR, o, i, n, t), lerp(v->BackSecondaryG, o, i, n, t),
            lerp(v->BackSecondaryB, o, i, n, t);
}
// Texture coordinates of units 0 .. N-1.
template <int N>
static inline void lerpTex(__glVerticesMachine *v, GLint o, GLint i, GLint n, double t) {
    for (int u = 0; u < N; u++) {
        const __glTextureArrays &a = __glTextureArraysOf[u];
        lerp(v->*a.s, o, i, n, t), lerp(v->*a.t, o, i, n, t);
        lerp(v->*a.r, o, i, n, t), lerp(v->*a.q, o, i, n, t);
    }
}

// Bits for the template mask M; L_B also decides whether the back secondary colour follows when
// L_S is set.
enum { L_C = 1, L_B = 2, L_F = 4, L_S = 8 };

// M: the colours, fog and secondary colours interpolated; N: the texture units interpolated.
template <unsigned M, int N>
static void clipParam(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat tf) {
    __glVerticesMachine *v = &ctx->vertices;
    double t = tf;
    lerpClip(v, o, i, n, t);
    if constexpr ((M & L_C) != 0) lerpFront(v, o, i, n, t);
    if constexpr ((M & L_B) != 0) lerpBack(v, o, i, n, t);
    // Fog needs EyeZ even when only frustum planes cut, and those stages do not interpolate eye
    // coordinates themselves.
    if constexpr ((M & L_F) != 0) lerp(v->EyeZ, o, i, n, t), lerp(v->FogCoord, o, i, n, t);
    if constexpr ((M & L_S) != 0) lerpSecondary(v, o, i, n, t, (M & L_B) != 0);
    lerpTex<N>(v, o, i, n, t);
}

#define __GL_CLIP_ROW(m) \
    { clipParam<m, 0>, clipParam<m, 1>, clipParam<m, 2>, clipParam<m, 3>, clipParam<m, 4> }
// The row is 0 for no colour, 1 for front, 2 for front and back, plus 3 with fog; the column is
// the number of texture units. The table after this one keeps the same order.
const __glClipParamProc __glClipParamProcs[__GL_CLIP_VARIANTS][__GL_MAX_TEXTURE_UNITS + 1] = {
    __GL_CLIP_ROW(0),   __GL_CLIP_ROW(L_C),       __GL_CLIP_ROW(L_C | L_B),
    __GL_CLIP_ROW(L_F), __GL_CLIP_ROW(L_C | L_F), __GL_CLIP_ROW(L_C | L_B | L_F)};
const __glClipParamProc __glClipParamSumProcs[__GL_CLIP_VARIANTS][__GL_MAX_TEXTURE_UNITS + 1] = {
    __GL_CLIP_ROW(L_S),       __GL_CLIP_ROW(L_C | L_S),       __GL_CLIP_ROW(L_C | L_B | L_S),
    __GL_CLIP_ROW(L_F | L_S), __GL_CLIP_ROW(L_C | L_F | L_S), __GL_CLIP_ROW(L_C | L_B | L_F | L_S)};
#undef __GL_CLIP_ROW

// ---- stages ---------------------------------------------------------------------------------

static const GLfloat frustumPlanes[6][4] = {{1, 0, 0, 1},  {0, 1, 0, 1},  {0, 0, 1, 1},
                                            {-1, 0, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}};

// Zero or more means inside: row 0 of frustumPlanes gives x + w, row 3 gives w - x.
static inline double clipDistance(const __glVerticesMachine *v, const GLfloat *p, GLint s) {
    return (double)p[0] * v->ClipX[s] + (double)p[1] * v->ClipY[s] + (double)p[2] * v->ClipZ[s] +
           (double)p[3] * v->ClipW[s];
}
static inline double eyeDistance(const __glVerticesMachine *v, const __glVec4 &p, GLint s) {
    return (double)p.X * v->EyeX[s] + (double)p.Y * v->EyeY[s] + (double)p.Z * v->EyeZ[s] +
           (double)p.W * v->EyeW[s];
}

static inline void lerpEye(__glVerticesMachine *v, GLint o, GLint i, GLint n, double t) {
    lerp(v->EyeX, o, i, n, t), lerp(v->EyeY, o, i, n, t);
    lerp(v->EyeZ, o, i, n, t), lerp(v->EyeW, o, i, n, t);
}

// One Sutherland-Hodgman stage. Returns the number of slots written, 0 when the polygon is
// dropped (a third crossing, or no temporary slot left).
template <bool Eye>
static GLint clipStage(__glContextRec *ctx, const GLint *in, GLint n, GLint *out, GLint plane) {
    __glVerticesMachine *v = &ctx->vertices;
    const GLfloat *fp = frustumPlanes[Eye ? 0 : plane];
    const __glVec4 &ep = ctx->state.xform_EyeClipPlanes[Eye ? plane : 0];
    auto dist = [&](GLint s) { return Eye ? eyeDistance(v, ep, s) : clipDistance(v, fp, s); };
    // Temporaries are counted locally and stored back only when the stage succeeds.
    GLint next = ctx->nextClipTemp, created = 0, m = 0;
    // Starting from the last vertex makes the closing edge the first one tested, so n must be at
    // least 1.
    GLint p = in[n - 1];
    double dp = dist(p);
    bool pin = dp >= 0.0;
    for (GLint q = 0; q < n; q++) {
        GLint s = in[q];
        double ds = dist(s);
        bool sin = ds >= 0.0;
        if (pin != sin) {
            // A convex polygon crosses a plane at most twice, so a third crossing means the
            // outline can't be trusted as convex.
            if (++created == 3 || next > __GL_BATCH_LAST_TEMP) return 0;
            GLint r = next++;
            // Ends are chosen by side, not by direction of travel, so neighbours sharing an edge
            // cut it from the same end. Distances 1 inside and -3 outside give t = 1 / 4.
            GLint o = sin ? p : s, i = sin ? s : p;
            double di = sin ? ds : dp, dout = sin ? dp : ds;
            double t = di / (di - dout);
            GLfloat tf = (GLfloat)t;
            ctx->polyClipParam(ctx, o, i, r, Eye ? tf : (GLfloat)t);
            // Later user planes measure the new vertex in eye space, so it needs all four eye
            // coordinates.
            if (Eye) lerpEye(v, o, i, r, tf);
            // A vertex's flag belongs to the edge that leaves it. On entry the new vertex starts
            // the rest of edge p-s and inherits p's flag; on exit it starts the edge along the
            // plane, which takes s's flag for a user plane and 1 for a frustum plane.
            v->Edge[r] = sin ? v->Edge[p] : (Eye ? v->Edge[s] : 1u);
            out[m++] = r;
        }
        if (sin) out[m++] = s;
        p = s, dp = ds, pin = sin;
    }
    ctx->nextClipTemp = next;
    return m;
}

GLint clipToPlane(__glContextRec *ctx, const GLint *in, GLint n, GLint *out, GLint plane) {
    return clipStage<false>(ctx, in, n, out, plane);
}
GLint clipToPlaneEye(__glContextRec *ctx, const GLint *in, GLint n, GLint *out, GLint plane) {
    return clipStage<true>(ctx, in, n, out, plane);
}

#define __GL_CLIP_LIST 32

// Runs the polygon through one stage per plane named in clipOr, swapping two lists between stages,
// and draws what is left. Two crossings add two vertices but drop at least one, so a stage grows
// the list by one at most; with twelve planes, up to 20 input vertices fit the 32 entries.
void __glDoPolygonClip(__glContextRec *ctx, const GLint *list, GLint n, GLuint clipOr) {
    GLint a[__GL_CLIP_LIST], b[__GL_CLIP_LIST];
    GLint *cur = a, *out = b;
    for (GLint q = 0; q < n; q++) a[q] = list[q];
    // Each polygon starts over at the first temporary, so the pieces of the previous one must be
    // finished with by now.
    ctx->nextClipTemp = __GL_BATCH_FIRST_TEMP;
    // User planes have to come first: vertices made by the frustum stages get no full eye
    // coordinates to measure.
    for (GLint p = 0; p < 6; p++) {
        if (!(clipOr & (__GL_CLIP_USER0 << p))) continue;
        n = clipToPlaneEye(ctx, cur, n, out, p);
        // Catches both a dropped polygon (0) and one with nothing left inside.
        if (n < 3) return;
        GLint *t = cur;
        cur = out, out = t;
    }
    for (GLint k = 0; k < 6; k++) {
        if (!(clipOr & (1u << k))) continue;
        n = clipToPlane(ctx, cur, n, out, k);
        if (n < 3) return;
        GLint *t = cur;
        cur = out, out = t;
    }
    validatePostClipWindow(ctx, cur, n);
}

// ---- window coordinates, fan split, culling -------------------------------------------------

static inline bool drawClipped(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    const __glVerticesMachine *v = &ctx->vertices;
    const __glPrimitiveMachine *pm = &ctx->primitive;
    GLfloat xa = v->WindowX[a], ya = v->WindowY[a];
    // Twice the signed window area: (0,0), (4,0), (0,3) gives 4 * 3 - 0 * 0 = 12. Zero area counts
    // as not positive.
    GLfloat area =
        (v->WindowX[b] - xa) * (v->WindowY[c] - ya) - (v->WindowX[c] - xa) * (v->WindowY[b] - ya);
    GLuint front = (GLuint)(area > 0.0f) ^ pm->FacingXorMask;
    // With CullAndMask 0 nothing is culled; with CullAndMask 1 and CullXorMask 0 the triangles
    // whose front is 1 are.
    if (pm->CullAndMask & (front ^ pm->CullXorMask)) return false;
    (front ? pm->ClippedPolyProcFront : pm->ClippedPolyProcBack)(ctx, a, b, c);
    return true;
}

// Needs n of at least 3. The polygon is drawn as a fan around L[0]: five vertices give (0,1,2),
// (0,2,3) and (0,3,4). Edge flags are rewritten between the triangles so that the inner diagonals
// are not marked as edges.
void validatePostClipWindow(__glContextRec *ctx, GLint *L, GLint n) {
    __glVerticesMachine *v = &ctx->vertices;
    const __glViewportMachine &vp = ctx->viewport;
    for (GLint q = 0; q < n; q++) {
        GLint s = L[q];
        // Original batch vertices keep the window coordinates they have; only the new ones are
        // projected.
        if (s < __GL_BATCH_FIRST_TEMP) continue;
        GLfloat r = 1.0f / v->ClipW[s];
        v->WindowX[s] = v->ClipX[s] * vp.ScaleX * r + vp.CenterX;
        v->WindowY[s] = v->ClipY[s] * vp.ScaleY * r + vp.CenterY;
        v->WindowZ[s] = v->ClipZ[s] * vp.ScaleZ * r + vp.CenterZ;
        v->WindowW[s] = r;
    }
    GLuint *e = v->Edge;
    // f carries the real flag of the vertex whose slot is zeroed while its outgoing side is a
    // diagonal.
    GLuint f = e[L[2]];
    if (n > 3) e[L[2]] = 0;
    drawClipped(ctx, L[0], L[1], L[2]);
    // From the second triangle on, the side leaving L[0] is a diagonal.
    e[L[0]] = 0;
    for (GLint k = 2; k < n - 2; k++) {
        GLuint saved[3] = {e[L[k]], e[L[k + 1]], f};
        e[L[k]] = f;
        f = saved[1];
        e[L[k + 1]] = 0;
        if (!drawClipped(ctx, L[0], L[k], L[k + 1])) {
            e[L[k]] = saved[0], e[L[k + 1]] = saved[1], f = saved[2];
        }
    }
    if (n > 3) {
        GLuint saved = e[L[n - 2]];
        // The last triangle gets the real flag back for L[n - 2], and L[n - 1] keeps its own
        // because its side to L[0] is a true polygon edge.
        e[L[n - 2]] = f;
        if (!drawClipped(ctx, L[0], L[n - 2], L[n - 1])) e[L[n - 2]] = saved;
    }
}
