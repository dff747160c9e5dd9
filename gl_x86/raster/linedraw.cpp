// Line walks: the aliased fixed-point walk, the sub-sampled smooth walk and the line pixel.
#include "context/context.h"

#include <math.h>

// The colour arrays lines and points take: the back ones while a back face is outlined.
void lineColourArrays(const __glContextRec *ctx, const GLfloat *rgba[4]) {
    const __glVerticesMachine *v = &ctx->vertices;
    // Read when the arrays are picked, so backFace has to be set before a line's attributes are
    // set up or a point is coloured. Only array pointers are handed out; callers index them by
    // vertex number.
    const bool back = ctx->line.backFace;
    rgba[0] = back ? v->BackColorR : v->FrontColorR,
    rgba[1] = back ? v->BackColorG : v->FrontColorG;
    rgba[2] = back ? v->BackColorB : v->FrontColorB,
    rgba[3] = back ? v->BackColorA : v->FrontColorA;
}

// The secondary colour arrays, chosen as lineColourArrays chooses the colours.
void lineSecondaryArrays(const __glContextRec *ctx, const GLfloat *rgb[3]) {
    const __glVerticesMachine *v = &ctx->vertices;
    const bool back = ctx->line.backFace;
    rgb[0] = back ? v->BackSecondaryR : v->FrontSecondaryR;
    rgb[1] = back ? v->BackSecondaryG : v->FrontSecondaryG;
    rgb[2] = back ? v->BackSecondaryB : v->FrontSecondaryB;
}

// n channels from their arrays at the first vertex and, smooth, their steps towards b.
static void channelsSetup(const GLfloat *const *arrays, int n, GLint first, GLint b, GLfloat k,
                          bool smooth, GLfloat *const *value, GLfloat *const *step) {
    for (int i = 0; i < n; i++) {
        *value[i] = arrays[i][first];
        // Flat shading leaves the step at the zero the caller initialised, so the value from the
        // provoking vertex holds along the whole line.
        if (smooth) *step[i] = k * (arrays[i][b] - *value[i]);
    }
}

// Starts every attribute at vertex a and derives its change per major-axis pixel as k times the
// difference between the ends. For majorLength 10 and red going from 0 to 250, k is 0.1 and dR is
// 25. A zero length gives k = 0, hence constant attributes instead of a division by zero.
void lineAttributesSetup(__glContextRec *ctx, GLint a, GLint b, GLfloat majorLength,
                         LineAttributes *attr) {
    const __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    const GLfloat k = majorLength > 0.0f ? 1.0f / majorLength : 0.0f;
    *attr = LineAttributes();
    attr->a = a;
    attr->b = b;
    attr->coverage = 1.0f;
    attr->z = v->WindowZ[a];
    const GLfloat *fog = __glFogDistances(ctx);
    attr->f = fog[a];
    // With the depth test or fog off, dz or dfog keeps the zero from the initialisation above, so
    // the walks need no test of their own.
    if (s->depth_TestEnabled) attr->dz = k * (v->WindowZ[b] - v->WindowZ[a]);
    if (s->fog_Enabled) attr->dfog = k * (fog[b] - fog[a]);
    const GLfloat *c[4];
    lineColourArrays(ctx, c);
    const bool smooth = s->light_ShadingModel != GL_FLAT;
    const GLint first = smooth ? a : ctx->primitive.Provoking;
    GLfloat *const colour[4] = {&attr->R, &attr->G, &attr->B, &attr->A};
    GLfloat *const step[4] = {&attr->dR, &attr->dG, &attr->dB, &attr->dA};
    channelsSetup(c, 4, first, b, k, smooth, colour, step);
    // colorSum and carriedUnits below are read from this state, so it must be brought up to date
    // first.
    if (!ctx->softScanProcs.valid) validateSoftScanProcs(ctx);
    if (ctx->softScanProcs.colorSum) {
        const GLfloat *sc[3];
        lineSecondaryArrays(ctx, sc);
        GLfloat *const sv[3] = {&attr->SR, &attr->SG, &attr->SB};
        GLfloat *const ss[3] = {&attr->dSR, &attr->dSG, &attr->dSB};
        channelsSetup(sc, 3, first, b, k, smooth, sv, ss);
    }
    attr->units = ctx->softScanProcs.carriedUnits;
    const GLfloat wa = v->WindowW[a], wb = v->WindowW[b];
    for (GLint u = 0; u < attr->units; u++) {
        const __glTextureArrays &t = __glTextureArraysOf[u];
        // Multiplying by each end's own w makes the products linear in window space. The per-pixel
        // division by q, which carries the same factor, then restores perspective-correct
        // coordinates.
        attr->s[u] = (v->*t.s)[a] * wa, attr->t[u] = (v->*t.t)[a] * wa;
        attr->q[u] = (v->*t.q)[a] * wa, attr->r[u] = (v->*t.r)[a] * wa;
        attr->ds[u] = k * ((v->*t.s)[b] * wb - attr->s[u]);
        attr->dt[u] = k * ((v->*t.t)[b] * wb - attr->t[u]);
        attr->dq[u] = k * ((v->*t.q)[b] * wb - attr->q[u]);
        attr->dr[u] = k * ((v->*t.r)[b] * wb - attr->r[u]);
    }
}

// Disabled attributes have zero steps, so every attribute advances unconditionally.
static inline void advance(LineAttributes *at) {
    at->R += at->dR, at->G += at->dG, at->B += at->dB, at->A += at->dA;
    at->SR += at->dSR, at->SG += at->dSG, at->SB += at->dSB;
    at->z += at->dz;
    at->f += at->dfog;
    for (GLint u = 0; u < at->units; u++)
        at->s[u] += at->ds[u], at->t[u] += at->dt[u], at->q[u] += at->dq[u], at->r[u] += at->dr[u];
}

// Textures a line colour at the current coordinates with every texturing unit in order. The
// scale factor is the change of the projected coordinates over one step along the major axis,
// in texels.
static void textureLinePixel(__glContextRec *ctx, const LineAttributes *at, GLfloat *colour) {
    const __glSoftScanProcs &p = ctx->softScanProcs;
    // Texturing rewrites colour unit by unit; this copy keeps the untextured colour available to
    // every unit.
    const GLfloat primary[4] = {colour[0], colour[1], colour[2], colour[3]};
    for (GLint k = 0; k < p.textureUnits; k++) {
        const GLint u = p.textureUnit[k];
        const __glTexture *tex = ctx->texture.Active[u];
        const GLfloat iq = 1.0f / at->q[u];
        const GLfloat s = at->s[u] * iq, t = at->t[u] * iq;
        const __glTextureLevel &base = __glBaseLevel(tex);
        const GLfloat W = (GLfloat)base.width2;
        // A one-dimensional texture has no extent in t, so a zero height removes dv from the scale
        // factor.
        const GLfloat H = tex->dim == 1 ? 0.0f : (GLfloat)base.height2;
        // Quotient rule: s/q changes by (ds - (s/q) * dq) / q per step. With W = 64, q = 1, dq = 0
        // and ds = 1/32, du is 2 texels. The sum passed on is the squared length, 4 in that case
        // when dv is 0.
        const GLfloat du = W * (at->ds[u] - s * at->dq[u]) * iq,
                      dv = H * (at->dt[u] - t * at->dq[u]) * iq;
        textureFragment(ctx, u, du * du + dv * dv, s, t, at->r[u] * iq, colour, primary);
    }
}

// The order matters: the secondary colour is added after texturing so that textures do not alter
// it, and fog then acts on the sum. Coverage scales alpha alone, leaving the colour itself for
// blending.
void LinePixel(__glContextRec *ctx, GLint x, GLint y, const LineAttributes *at) {
    const rasState *s = &ctx->state;
    GLfloat colour[4] = {at->R, at->G, at->B, at->A};
    if (at->units) textureLinePixel(ctx, at, colour);
    if (ctx->softScanProcs.colorSum) __glAddSecondary(colour, at->SR, at->SG, at->SB);
    if (s->fog_Enabled) __glFogFragmentSlow(ctx, colour, at->f);
    if (s->line_SmoothEnabled) colour[3] *= at->coverage;
    rasStorePixel(ctx, x, y, colour, s->depth_TestEnabled ? at->z : 0.0f);
}

// Stipple: true when the current pixel is drawn; the machine moves one pixel on.
static inline bool stippleStep(__glLineMachine *m, const rasState *s) {
    bool on = (s->line_StippleMask >> m->stipplePosition) & 1;
    // Testing with >= also ends a repeat count left over from a larger factor, since setting a new
    // factor does not reset the machine.
    if (++m->repeat >= s->line_StippleRepeat) {
        m->repeat = 0;
        m->stipplePosition = (m->stipplePosition + 1) & 15;
    }
    return on;
}

// Same result as n calls of stippleStep, without the loop. With factor 3, bit 15 and 2 pixels
// already drawn, skipping 5 gives repeats = 7: two bits on wraps to bit 1, with 1 pixel drawn.
void SkipLineStipple(__glContextRec *ctx, GLint n) {
    const rasState *s = &ctx->state;
    if (n <= 0 || !s->line_StippleEnabled) return;
    __glLineMachine *m = &ctx->line;
    const GLint repeats = m->repeat + n;
    m->stipplePosition = (m->stipplePosition + repeats / s->line_StippleRepeat) & 15;
    m->repeat = repeats % s->line_StippleRepeat;
}

void SkipFastLine(__glContextRec *ctx, FastLineWalk *w, GLint n) {
    if (n <= 0) return;
    SkipLineStipple(ctx, n);
    LineAttributes *at = &w->attr;
    const GLfloat k = (GLfloat)n;
    at->R += k * at->dR, at->G += k * at->dG, at->B += k * at->dB, at->A += k * at->dA;
    at->z += k * at->dz;
    at->f += k * at->dfog;
    for (GLint u = 0; u < at->units; u++)
        at->s[u] += k * at->ds[u], at->t[u] += k * at->dt[u], at->q[u] += k * at->dq[u];
    // The product is formed in 64 bits: 40000 pixels at a step of 0x10000 make 2621440000, beyond
    // a signed 32-bit value.
    w->x = (int32_t)((int64_t)w->x + (int64_t)n * w->xStep);
    w->y = (int32_t)((int64_t)w->y + (int64_t)n * w->yStep);
}

void RenderFastLine(__glContextRec *ctx, FastLineWalk *w) {
    const rasState *s = &ctx->state;
    const bool stipple = s->line_StippleEnabled;
    for (GLint n = 0; n < w->count; n++) {
        // The stipple machine moves only when stippling is on. A pixel it rejects still advances
        // the attributes and position below, so gaps do not shift colours or depth.
        if (!stipple || stippleStep(&ctx->line, s))
            LinePixel(ctx, w->x >> 16, w->y >> 16, &w->attr);
        advance(&w->attr);
        w->x += w->xStep;
        w->y += w->yStep;
    }
}

// Sub-samples one pixel on an 8 x 8 grid; returns the coverage, sets *touched when any sample
// lies inside the band (whether or not the stipple keeps it).
static GLfloat sampleLinePixel(const rasState *s, const SlowLineWalk *w, GLint ix, GLint iy,
                               GLint stippleOffset, bool *touched) {
    const bool stipple = s->line_StippleEnabled;
    const GLint repeat = s->line_StippleRepeat;
    GLint counted = 0;
    for (int j = 0; j < 8; j++) {
        // Samples sit at the centres of the eighths, 1/16, 3/16 ... 15/16, measured from the first
        // vertex.
        const GLfloat Y = (GLfloat)iy + 0.0625f + 0.125f * (GLfloat)j - w->Ya;
        for (int i = 0; i < 8; i++) {
            const GLfloat X = (GLfloat)ix + 0.0625f + 0.125f * (GLfloat)i - w->Xa;
            // Projections on the line's unit direction and on its normal. The range along the line
            // is half open, so a sample exactly at the far end is left out.
            const GLfloat along = X * w->dirx + Y * w->diry;
            const GLfloat across = X * w->diry - Y * w->dirx;
            if (along < 0.0f || along >= w->length || across <= -w->halfWidth ||
                across >= w->halfWidth)
                continue;
            *touched = true;
            if (stipple) {
                // The pattern is addressed by whole pixels of distance along the line, not by
                // major steps. With offset 5, factor 2 and along = 3.7, the bit is (3 + 5) / 2 =
                // 4.
                const GLint bit = (((GLint)along + stippleOffset) / repeat) & 15;
                if (!((s->line_StippleMask >> bit) & 1)) continue;
            }
            counted++;
        }
    }
    return (GLfloat)counted * (1.0f / 64.0f);
}

void RenderSlowLine(__glContextRec *ctx, SlowLineWalk *w) {
    const rasState *s = &ctx->state;
    __glLineMachine *m = &ctx->line;
    const bool stipple = s->line_StippleEnabled;
    // Pixels already consumed in the pattern: bit 3, factor 2 and 1 pixel drawn give 7. The
    // machine stays put during the walk, as samples find their bit from this offset.
    const GLint offset = stipple ? m->stipplePosition * s->line_StippleRepeat + m->repeat : 0;
    GLfloat px, py;
    // Begins one major step before the pass start; together with the 2 extra steps in the loop
    // this leaves a margin at both ends of the band.
    if (w->yMajor)
        px = w->x - w->minorStep, py = w->y - w->sy;
    else
        px = w->x - w->sx, py = w->y - w->minorStep;
    for (GLint k = 0; (GLfloat)k < w->steps + 2.0f; k++) {
        const GLint ix = (GLint)floorf(px), iy = (GLint)floorf(py);
        bool touched = false;
        w->attr.coverage = sampleLinePixel(s, w, ix, iy, offset, &touched);
        if (touched) w->started = 1;
        if (w->attr.coverage > 0.0f) LinePixel(ctx, ix, iy, &w->attr);
        // Attributes hold the first vertex's values until the band is first touched, then advance
        // at each step. Since touched ignores the stipple, a line that begins in a gap still
        // starts advancing at the right pixel.
        if (w->started) advance(&w->attr);
        if (w->yMajor)
            px += w->minorStep, py += w->sy;
        else
            px += w->sx, py += w->minorStep;
    }
    if (stipple) {
        const GLint repeat = s->line_StippleRepeat;
        // Moves the stipple on by the length rounded up: 10.2 counts as 11. From bit 3 with factor
        // 2 and 1 pixel drawn, n is 11 + 6 + 1 = 18, giving bit 9 and no pixels drawn. Each pass
        // does this, so the caller restores the machine before every pass and the line counts
        // once.
        const GLint n = (GLint)(w->length + 0.999f) + repeat * m->stipplePosition + m->repeat;
        m->stipplePosition = (n / repeat) & 15;
        m->repeat = n % repeat;
    }
}
