// Software triangles: setup of edges and attribute gradients, walking the two halves into
// spans for the fragment pipeline, and the line- and point-mode triangles.
#include "context.h"
#include "rasTriangle.h"
#include <math.h>

// Window coordinates beyond this are not rasterized (the fixed-point edges would overflow).
static const GLfloat maxCoordinate = 16777216.0f;

// Attribute indices of the walk.
enum { AR, AG, AB, AA, AZ, AS, AT, AQ, AF, NATTR };

// What one triangle interpolates (decided once per triangle from the state).
struct Walk {
    // Indexed by position after the sort on window y: 0 is the lowest y, 2 the highest.
    GLfloat u[3][NATTR];  // per sorted vertex
    // Change of each attribute per pixel step in x and per row step in y.
    GLfloat dx[NATTR], dy[NATTR];
    // Half-open range [first, last) of the attribute enum. Optional attributes sit at its tail, so
    // one upper bound drops them.
    GLint first, last;     // range of interpolated attributes
    bool color, depth, texture, fog;
};

// Edge positions are 16.16 fixed point held in 64 bits. The attributes follow the left edge only;
// spans extend them to the right with Walk::dx.
struct EdgeWalk {
    int64_t xl, xr, stepl, stepr;
    GLfloat u[NATTR], dudxdy[NATTR];
};

// Clamps to 2^40, which is 16777216 pixels in 16.16 form, so a nearly horizontal edge with a huge
// slope still converts to a defined integer. The negated comparison sends NaN to the lower bound.
static inline int64_t toFixed(double x) {
    if (!(x > -1099511627776.0)) return -1099511627776LL;
    if (x > 1099511627776.0) return 1099511627776LL;
    return (int64_t)llrint(x);
}

// In the default rounding mode ties go to the even row: 2.5 gives 2 and 3.5 gives 4. Triangles
// sharing a vertex get the same row from it, so the row where one stops is the row where the other
// starts.
static inline GLint roundEven(GLfloat y) { return (GLint)lrintf(y); }

// Draws rows iy0 up to but not including iy1 and leaves the stepped edges in e, which the caller
// reuses for the second half of the triangle.
static void walkRows(__glContextRec *ctx, __glShade *sh, EdgeWalk *e, const Walk *w, GLint iy0,
                     GLint iy1) {
    const rasState *s = &ctx->state;
    GLint lo = iy0 > s->transformClipY0 ? iy0 : s->transformClipY0;
    GLint hi = iy1 < s->transformClipY1 ? iy1 : s->transformClipY1;
    if (lo > iy0) {  // rows below the clip box are stepped over at once
        int64_t k = lo - iy0;
        e->xl += e->stepl * k, e->xr += e->stepr * k;
        for (GLint q = w->first; q < w->last; q++) e->u[q] += e->dudxdy[q] * (GLfloat)k;
    }
    const GLint clipX0 = s->transformClipX0, clipX1 = s->transformClipX1;
    __glSpanProc span = ctx->softScanProcs.processorFunc;
    __glFragment frag;
    for (GLint iy = lo; iy < hi; iy++) {
        int64_t x0 = e->xl >> 16, x1 = e->xr >> 16;
        // Both ends are compared with the clip box before any trimming, so spans wholly outside it
        // cost no attribute setup.
        if (x1 > x0 && x1 > clipX0 && x0 < clipX1) {
            // Distance from the exact edge to the centre of the first pixel. For an edge at x =
            // 10.25, xl is 704511, x0 is 10 and j is 16384 / 65536 = 0.25, which is 10.5 - 10.25.
            GLfloat j = (GLfloat)((e->xl & ~(int64_t)0xFFFF) - e->xl + 0xFFFF) * (1.0f / 65536.0f);
            // Pixels cut off at the left still count towards the attribute distance, so j must
            // grow before x0 is moved.
            if (x0 < clipX0) j += (GLfloat)(clipX0 - x0), x0 = clipX0;
            if (x1 > clipX1) x1 = clipX1;
            GLfloat at[NATTR];
            for (GLint q = w->first; q < w->last; q++) at[q] = e->u[q] + j * w->dx[q];
            frag.color_R = at[AR], frag.color_G = at[AG], frag.color_B = at[AB], frag.color_A = at[AA];
            frag.z = at[AZ], frag.s = at[AS], frag.t = at[AT], frag.qw = at[AQ], frag.f = at[AF];
            frag.x = (GLint)x0, frag.y = iy;
            ctx->buffer.ScanlineY = iy;
            span(ctx, &frag, sh, (GLint)(x1 - x0));
        }
        // Stepping happens for rows without a span too; otherwise the edges would fall behind iy.
        e->xl += e->stepl, e->xr += e->stepr;
        for (GLint q = w->first; q < w->last; q++) e->u[q] += e->dudxdy[q];
    }
}

// Starts the left edge at vertex `from`, pre-stepped by dy along slope sl.
static void startLeft(EdgeWalk *e, const Walk *w, GLint from, GLfloat x, GLfloat dy, GLfloat sl) {
    // The bias of just under half a pixel makes the later shift pick the first pixel whose centre
    // is on or right of the edge: 10.5 gives 10 and 10.6 gives 11. The right edge uses the same
    // bias but is exclusive, so a pixel centre on a shared edge is drawn by one triangle only.
    e->xl = toFixed(((double)x + (double)dy * sl) * 65536.0) + 0x7FFF;
    e->stepl = toFixed((double)sl * 65536.0);
    for (GLint q = w->first; q < w->last; q++) {
        // One row down also moves the edge sl pixels sideways, so the step combines both
        // gradients. With sl = 2 it is 2 * dx + dy.
        e->dudxdy[q] = sl * w->dx[q] + w->dy[q];
        e->u[q] = w->u[from][q] + dy * e->dudxdy[q];
    }
}
static void startRight(EdgeWalk *e, GLfloat x, GLfloat dy, GLfloat sr) {
    e->xr = toFixed(((double)x + (double)dy * sr) * 65536.0) + 0x7FFF;
    e->stepr = toFixed((double)sr * 65536.0);
}

// Fills sorted position k. Colour has its own slot because flat shading takes it from the
// provoking vertex while depth and texture still come from the vertex itself.
static void loadVertex(__glContextRec *ctx, Walk *w, GLint k, GLint slot, GLint colorSlot, bool back) {
    const __glVerticesMachine *v = &ctx->vertices;
    GLfloat *u = w->u[k];
    u[AR] = back ? v->BackColorR[colorSlot] : v->FrontColorR[colorSlot];
    u[AG] = back ? v->BackColorG[colorSlot] : v->FrontColorG[colorSlot];
    u[AB] = back ? v->BackColorB[colorSlot] : v->FrontColorB[colorSlot];
    u[AA] = back ? v->BackColorA[colorSlot] : v->FrontColorA[colorSlot];
    u[AZ] = v->WindowZ[slot];
    GLfloat ww = v->WindowW[slot];
    // All three carry the same WindowW factor, so dividing the interpolated s and t by the
    // interpolated qw cancels it.
    u[AS] = v->TextureX[slot] * ww, u[AT] = v->TextureY[slot] * ww, u[AQ] = v->TextureW[slot] * ww;
    // With GL_NICEST eye z itself is interpolated; otherwise calcFog runs once per vertex and its
    // result is interpolated.
    if (w->fog)
        u[AF] = ctx->state.hint_Fog == GL_NICEST ? v->EyeZ[slot] : calcFog(ctx, v->EyeZ[slot]);
    else
        u[AF] = 0.0f;
}

static inline bool usable(GLfloat x, GLfloat y) {
    return fabsf(x) <= maxCoordinate && fabsf(y) <= maxCoordinate;  // false for NaN too
}

// Sorts the vertices by y, solves the attribute gradients, then walks the part above and the part
// below the middle vertex as two runs of rows. Winding is not used for culling here, and `back`
// only selects the colour arrays.
void rasDrawTriangleFill(__glContextRec *ctx, GLint a, GLint b, GLint c, GLboolean back) {
    if (!ctx->softScanProcs.valid) validateSoftScanProcs(ctx);
    __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    if (v->WindowY[b] < v->WindowY[a]) { GLint t = a; a = b; b = t; }
    // a and b are already in order here. If c precedes both, the three rotate: y values 5, 9, 2
    // become 2, 5, 9. Otherwise c and b swap.
    if (v->WindowY[c] < v->WindowY[b]) {
        GLint t = c;
        if (v->WindowY[c] < v->WindowY[a]) c = b, b = a, a = t;
        else c = b, b = t;
    }
    const GLfloat xa = v->WindowX[a], ya = v->WindowY[a], xb = v->WindowX[b], yb = v->WindowY[b];
    const GLfloat xc = v->WindowX[c], yc = v->WindowY[c];
    // This return comes before WindowZ is modified, so there is nothing to restore.
    if (!usable(xa, ya) || !usable(xb, yb) || !usable(xc, yc)) return;

    GLfloat za = v->WindowZ[a], zb = v->WindowZ[b], zc = v->WindowZ[c];
    const bool offset = s->poly_OffsetFillEnabled;
    // loadVertex reads z from the shared vertex arrays, so the offset is written there for the
    // duration. The originals go back at the end, or neighbouring triangles using these slots
    // would add it again.
    if (offset) {
        GLfloat o = rasGetPolyOffset(ctx, a, b, c);
        v->WindowZ[a] = za + o, v->WindowZ[b] = zb + o, v->WindowZ[c] = zc + o;
    }

    __glShade sh = {};
    sh.dxAC = xa - xc, sh.dxBC = xb - xc, sh.dyAC = ya - yc, sh.dyBC = yb - yc;
    // Twice the signed area of the sorted triangle. For a = (0,0), b = (4,4), c = (0,8) it is 32;
    // positive means b lies to the right of edge AC. Because of the sort, ccw describes that side
    // and not the caller's winding.
    sh.area = sh.dyBC * sh.dxAC - sh.dxBC * sh.dyAC;
    sh.ccw = sh.area > 0.0f;
    // A nonzero area also guarantees ya != yc, which the division for sAC relies on.
    if (sh.area != 0.0f && isfinite(sh.area)) {
        Walk w;
        w.color = true;
        w.depth = s->depth_TestEnabled;
        w.texture = ctx->texture.Enabled[0];
        w.fog = s->fog_Enabled;
        w.first = AR;
        // The bound is 5 for colour and depth alone, 8 with texture and 9 with fog. Fog is last in
        // the enum, so enabling it carries the texture attributes along.
        w.last = w.fog ? NATTR : (w.texture ? AF : AS);
        const bool flat = s->light_ShadingModel == GL_FLAT;
        const GLint p = ctx->primitive.Provoking;
        const GLint slots[3] = {a, b, c};
        for (GLint k = 0; k < 3; k++) loadVertex(ctx, &w, k, slots[k], flat ? p : slots[k], back);

        // Solves the plane through the three values. In the triangle above, with an attribute
        // equal to x (0, 4, 0), P = -0.125 and Q = -0.25, giving dx = 1 and dy = 0.
        const GLfloat kk = 1.0f / sh.area;
        const GLfloat P = sh.dyBC * kk, Q = sh.dyAC * kk, R = sh.dxBC * kk, S = sh.dxAC * kk;
        for (GLint q = w.first; q < w.last; q++) {
            GLfloat ua = w.u[0][q] - w.u[2][q], ub = w.u[1][q] - w.u[2][q];
            w.dx[q] = P * ua - Q * ub;
            w.dy[q] = S * ub - R * ua;
        }
        if (flat) w.dx[AR] = w.dx[AG] = w.dx[AB] = w.dx[AA] = 0.0f,
                  w.dy[AR] = w.dy[AG] = w.dy[AB] = w.dy[AA] = 0.0f;
        sh.drdx = w.dx[AR], sh.dgdx = w.dx[AG], sh.dbdx = w.dx[AB], sh.dadx = w.dx[AA];
        sh.drdy = w.dy[AR], sh.dgdy = w.dy[AG], sh.dbdy = w.dy[AB], sh.dady = w.dy[AA];
        sh.dzdx = w.dx[AZ], sh.dzdy = w.dy[AZ];
        sh.dsdx = w.dx[AS], sh.dtdx = w.dx[AT], sh.dqwdx = w.dx[AQ];
        sh.dsdy = w.dy[AS], sh.dtdy = w.dy[AT], sh.dqwdy = w.dy[AQ];
        sh.dfdx = w.dx[AF], sh.dfdy = w.dy[AF];

        const GLfloat sAC = sh.dxAC / sh.dyAC;
        // The zero is a placeholder for a horizontal edge; the half that would use it is skipped
        // below.
        const GLfloat sAB = ya != yb ? (xa - xb) / (ya - yb) : 0.0f;
        const GLfloat sBC = yb != yc ? sh.dxBC / sh.dyBC : 0.0f;
        if (ctx->procs.bufferLock) ctx->procs.bufferLock(ctx);
        EdgeWalk e;
        bool upperDrawn = false;
        if (ya != yb) {
            GLint iy0 = roundEven(ya), iy1 = roundEven(yb);
            // Distance from the vertex to the first row centre: ya = 2.2 gives row 2 and dy = 0.3.
            GLfloat dy = (GLfloat)iy0 + 0.5f - ya;
            // Equal rows mean no row centre falls in this half, as with 2.2 and 2.4. AC then stays
            // unstarted and the lower half must start it.
            if (iy0 != iy1) {
                GLfloat sl = sh.ccw ? sAC : sAB, sr = sh.ccw ? sAB : sAC;
                startLeft(&e, &w, 0, xa, dy, sl);
                startRight(&e, xa, dy, sr);
                walkRows(ctx, &sh, &e, &w, iy0, iy1);
                upperDrawn = true;
            }
        }
        if (yb != yc) {
            GLint iy0 = roundEven(yb), iy1 = roundEven(yc);
            GLfloat dy = (GLfloat)iy0 + 0.5f - yb;
            // The x of edge AC at the height of b, so that AC can be started with the same dy as
            // BC.
            GLfloat xm = xc + sh.dxAC * sh.dyBC / sh.dyAC;
            if (sh.ccw) {
                // AC is the left edge. If the upper half ran, e still holds it as walkRows left
                // it, and only the right edge changes to BC.
                if (!upperDrawn) startLeft(&e, &w, 0, xa, dy + yb - ya, sAC);
                startRight(&e, xb, dy, sBC);
            } else {
                // BC is now the left edge, so the attributes restart from b as well.
                startLeft(&e, &w, 1, xb, dy, sBC);
                if (!upperDrawn) startRight(&e, xm, dy, sAC);
            }
            if (iy0 != iy1) walkRows(ctx, &sh, &e, &w, iy0, iy1);
        }
        if (ctx->procs.bufferUnlock) ctx->procs.bufferUnlock(ctx);
    }
    // Outside the area test, so degenerate triangles get their depths back too.
    if (offset) v->WindowZ[a] = za, v->WindowZ[b] = zb, v->WindowZ[c] = zc;
}

void rasDrawTriangleFillFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    rasDrawTriangleFill(ctx, a, b, c, GL_FALSE);
}
void rasDrawTriangleFillBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    rasDrawTriangleFill(ctx, a, b, c, GL_TRUE);
}

// Line- and point-mode triangles draw the edges / vertices whose edge flag is set, with the
// window z offset for the duration when the mode's polygon offset is enabled.
static void outline(__glContextRec *ctx, GLint a, GLint b, GLint c, bool lines) {
    __glVerticesMachine *v = &ctx->vertices;
    const bool offset = lines ? ctx->state.poly_OffsetLineEnabled : ctx->state.poly_OffsetPointEnabled;
    GLfloat za = v->WindowZ[a], zb = v->WindowZ[b], zc = v->WindowZ[c];
    if (offset) {
        // Computed from the unmodified depths and applied to all three vertices, so the outline
        // shifts without tilting. The line and point procedures receive only slot numbers, hence
        // the change in the arrays.
        GLfloat o = rasGetPolyOffset(ctx, a, b, c);
        v->WindowZ[a] = za + o, v->WindowZ[b] = zb + o, v->WindowZ[c] = zc + o;
    }
    if (lines) {
        // A vertex's flag governs the edge that leaves it in argument order, so the order of a, b
        // and c decides which edges appear.
        if (v->Edge[a]) ctx->procs.lineUnordered(ctx, a, b);
        if (v->Edge[b]) ctx->procs.lineUnordered(ctx, b, c);
        if (v->Edge[c]) ctx->procs.lineUnordered(ctx, c, a);
    } else {
        if (v->Edge[a]) ctx->procs.pointUnordered(ctx, a);
        if (v->Edge[b]) ctx->procs.pointUnordered(ctx, b);
        if (v->Edge[c]) ctx->procs.pointUnordered(ctx, c);
    }
    if (offset) v->WindowZ[a] = za, v->WindowZ[b] = zb, v->WindowZ[c] = zc;
}

void rasDrawTriangleLineFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, true);
}
// Same drawing as the front version: outline takes no face, and neither do the procedures it
// calls.
void rasDrawTriangleLineBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, true);
}
void rasDrawTrianglePointFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, false);
}
void rasDrawTrianglePointBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    outline(ctx, a, b, c, false);
}
