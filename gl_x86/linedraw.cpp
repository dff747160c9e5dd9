// Line walks: the aliased fixed-point walk, the sub-sampled smooth walk and the line pixel.
#include "context.h"

#include <math.h>

// Starts every attribute at vertex a and gives it a step per pixel along the major axis, so that
// majorLength steps arrive at vertex b.
void lineAttributesSetup(__glContextRec *ctx, GLint a, GLint b, GLfloat majorLength,
                         LineAttributes *attr) {
    const __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    // A line of no length gets k = 0, so all steps are zero and nothing is divided by zero.
    const GLfloat k = majorLength > 0.0f ? 1.0f / majorLength : 0.0f;
    *attr = LineAttributes();
    attr->a = a;
    attr->b = b;
    attr->coverage = 1.0f;
    // The start values of z and f are set even when depth test or fog is off; only their steps
    // depend on the enables.
    attr->z = v->WindowZ[a];
    attr->f = v->EyeZ[a];
    if (s->depth_TestEnabled) attr->dz = k * (v->WindowZ[b] - v->WindowZ[a]);
    if (s->fog_Enabled) attr->dfog = k * (v->EyeZ[b] - v->EyeZ[a]);
    if (s->light_ShadingModel != GL_FLAT) {
        attr->R = v->FrontColorR[a], attr->G = v->FrontColorG[a];
        attr->B = v->FrontColorB[a], attr->A = v->FrontColorA[a];
        attr->dR = k * (v->FrontColorR[b] - attr->R), attr->dG = k * (v->FrontColorG[b] - attr->G);
        attr->dB = k * (v->FrontColorB[b] - attr->B), attr->dA = k * (v->FrontColorA[b] - attr->A);
    } else {
        // Flat shading takes the colour of the provoking vertex; the colour steps keep the zeros
        // from the reset above.
        const GLint p = ctx->primitive.Provoking;
        attr->R = v->FrontColorR[p], attr->G = v->FrontColorG[p];
        attr->B = v->FrontColorB[p], attr->A = v->FrontColorA[p];
    }
}

// Disabled attributes have zero steps, so every attribute advances unconditionally.
static inline void advance(LineAttributes *at) {
    at->R += at->dR, at->G += at->dG, at->B += at->dB, at->A += at->dA;
    at->z += at->dz;
    at->f += at->dfog;
}

// Fog is blended first, then coverage scales alpha alone, so a partly covered pixel keeps its
// fogged colour. With the depth test off, the pixel is stored with z = 0.
void LinePixel(__glContextRec *ctx, GLint x, GLint y, const LineAttributes *at) {
    const rasState *s = &ctx->state;
    GLfloat colour[4] = {at->R, at->G, at->B, at->A};
    if (s->fog_Enabled) __glFogFragmentSlow(ctx, colour, at->f);
    if (s->line_SmoothEnabled) colour[3] *= at->coverage;
    rasStorePixel(ctx, x, y, colour, s->depth_TestEnabled ? at->z : 0.0f);
}

// Stipple: true when the current pixel is drawn; the machine moves one pixel on.
static inline bool stippleStep(__glLineMachine *m, const rasState *s) {
    // Pattern bits are used from bit 0 upwards, each for line_StippleRepeat pixels. With mask
    // 0x00FF and repeat 2, 16 pixels are drawn and the next 16 skipped.
    bool on = (s->line_StippleMask >> m->stipplePosition) & 1;
    if (++m->repeat >= s->line_StippleRepeat) {
        m->repeat = 0;
        m->stipplePosition = (m->stipplePosition + 1) & 15;
    }
    return on;
}

void RenderFastLine(__glContextRec *ctx, FastLineWalk *w) {
    const rasState *s = &ctx->state;
    const bool stipple = s->line_StippleEnabled;
    for (GLint n = 0; n < w->count; n++) {
        // x and y are 16.16 fixed point, so the shift gives the pixel. Without stipple the machine
        // is left untouched; a pixel the stipple drops still advances attributes and position
        // below.
        if (!stipple || stippleStep(&ctx->line, s)) LinePixel(ctx, w->x >> 16, w->y >> 16, &w->attr);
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
        // Samples sit at the centres of the 8 x 8 cells: 0.0625, 0.1875, up to 0.9375 within the
        // pixel, taken relative to (Xa, Ya).
        const GLfloat Y = (GLfloat)iy + 0.0625f + 0.125f * (GLfloat)j - w->Ya;
        for (int i = 0; i < 8; i++) {
            const GLfloat X = (GLfloat)ix + 0.0625f + 0.125f * (GLfloat)i - w->Xa;
            // Rotates the sample into line space: distance along the direction, and signed
            // distance from the centre line.
            const GLfloat along = X * w->dirx + Y * w->diry;
            const GLfloat across = X * w->diry - Y * w->dirx;
            if (along < 0.0f || along >= w->length || across <= -w->halfWidth ||
                across >= w->halfWidth)
                continue;
            *touched = true;
            if (stipple) {
                // Example: offset 17, repeat 3 and along 4.2 give (4 + 17) / 3 = 7, so bit 7
                // decides. The repeat must be at least 1.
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
    // Pixels already consumed of the pattern. It stays fixed during the walk, because each sample
    // adds its own distance along the line.
    const GLint offset = stipple ? m->stipplePosition * s->line_StippleRepeat + m->repeat : 0;
    GLfloat px, py;
    if (w->yMajor)
        px = w->x - w->minorStep, py = w->y - w->sy;
    else
        px = w->x - w->sx, py = w->y - w->minorStep;
    // The walk begins one major step early and ends late enough to reach partly covered pixels at
    // both ends: steps = 10 gives 12 iterations.
    for (GLint k = 0; (GLfloat)k < w->steps + 2.0f; k++) {
        const GLint ix = (GLint)floorf(px), iy = (GLint)floorf(py);
        bool touched = false;
        w->attr.coverage = sampleLinePixel(s, w, ix, iy, offset, &touched);
        if (touched) w->started = 1;
        if (w->attr.coverage > 0.0f) LinePixel(ctx, ix, iy, &w->attr);
        // Attributes wait until the first touched pixel, then advance on each step, through
        // stipple gaps too.
        if (w->started) advance(&w->attr);
        if (w->yMajor)
            px += w->minorStep, py += w->sy;
        else
            px += w->sx, py += w->minorStep;
    }
    if (stipple) {
        const GLint repeat = s->line_StippleRepeat;
        // Both stipple fields are read before either changes. With length 10, repeat 3, position 5
        // and count 2, n = 10 + 15 + 2 = 27, which leaves position 9 and count 0.
        const GLint n = (GLint)(w->length + 0.999f) + repeat * m->stipplePosition + m->repeat;
        m->stipplePosition = (n / repeat) & 15;
        m->repeat = n % repeat;
    }
}
