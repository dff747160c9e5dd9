// The span fragment pipeline: colour walk, stipple, fog, alpha, stencil and depth tests,
// blending or logical operation, colour mask and the masked store of the row.
#include "context/context.h"
#include "raster/color_walk.h"
#include "raster/span_clip.h"
#include <stddef.h>
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// ---- depth tests with a rounding back end and with stencil ----------------------------------

static bool depthPassesBy(GLenum f, GLfloat z, GLfloat d) {
    // z is the incoming depth and d the stored one. This scalar form serves pixels taken one at a
    // time: under stencil, with a rounding back end, or from rasStorePixel. GL_NEVER and unknown
    // values reach the default and fail.
    switch (f) {
    case GL_LESS: return z < d;
    case GL_LEQUAL: return z <= d;
    case GL_EQUAL: return z == d;
    case GL_NOTEQUAL: return z != d;
    case GL_GEQUAL: return z >= d;
    case GL_GREATER: return z > d;
    case GL_ALWAYS: return true;
    default: return false;
    }
}

// Declared ahead because validateSoftScanProcs calls it, while its definition has to follow the
// routine tables it picks from.
static __glBlendSpanProc pickBlendSpan(const rasState *s);

// ---- validation -----------------------------------------------------------------------------

static bool readsPrimary(const __glTextureCombine &c) {
    // Looks at all three arguments whatever the combine function is, so a source the function does
    // not read still counts. With GL_REPLACE and GL_PRIMARY_COLOR as argument 2 the result is
    // true; the cost is one extra row copy.
    for (int k = 0; k < 3; k++)
        if (c.rgbSource[k] == GL_PRIMARY_COLOR || c.alphaSource[k] == GL_PRIMARY_COLOR) return true;
    return false;
}

// The texture reads the r coordinate: a 3D or cube-map texture.
static bool readsR(const __glTexture *tex) { return tex->dim == 3 || tex->dim == __GL_DIM_CUBE; }

// The span routine of a unit's active texture and environment.
static __glTextureSpanProc textureSpanOf(__glContextRec *ctx, GLint u) {
    // The order decides ties: a specialised routine wins, then the r coordinate, then the
    // environment. A 3D texture with GL_COMBINE therefore gets the R routine, not the Combine one.
    // The caller has already checked that the unit's active texture is not null.
    if (const __glTextureSpanProc fast = rasFastTextureSpan(ctx, u)) return fast;
    if (readsR(ctx->texture.Active[u])) return rasScanlineRasterTexture_R;
    if (ctx->state.texture_EnvMode[u] == GL_COMBINE) return rasScanlineRasterTexture_Combine;
    return ctx->texture.Active[u]->dim == 2 ? rasScanlineRasterTexture_2D
                                            : rasScanlineRasterTexture_1D;
}

// The texturing units in order 0..3 with the span routine of each one's active texture.
static void pickTextureSpans(__glContextRec *ctx) {
    __glSoftScanProcs *p = &ctx->softScanProcs;
    // The counts restart from zero since the loop adds to them. With units 0 and 2 enabled,
    // textureUnits ends as 2, textureUnit holds 0 and 2, and carriedUnits is 3, one past the
    // highest unit in use.
    p->textureUnits = 0;
    p->carriedUnits = 0;
    p->keepPrimary = 0;
    p->carriesR = 0;
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        const __glTexture *tex = ctx->texture.Active[u];
        // A unit that is enabled but has no active texture takes no slot, so the following unit
        // may become the first one.
        if (!ctx->texture.Enabled[u] || !tex) continue;
        p->textureUnit[p->textureUnits] = (GLubyte)u;
        p->textureSpan[p->textureUnits++] = textureSpanOf(ctx, u);
        p->carriedUnits = u + 1;
        // The first unit's previous colours are the primary ones.
        if (p->textureUnits > 1 && ctx->state.texture_EnvMode[u] == GL_COMBINE &&
            readsPrimary(ctx->state.texture_Combine[u]))
            p->keepPrimary = 1;
        if (readsR(tex)) p->carriesR = 1;
    }
}

const GLuint *rasPrimaryRow(const __glContextRec *ctx, GLint unit) {
    // At the first texturing unit ScanlineFB still holds the interpolated colours, so no copy is
    // needed. Later units find that row overwritten and read ScanlinePrimary, which
    // rasProcessScanline fills under ST_PRIMARY. This has to agree with the textureUnits > 1
    // condition in pickTextureSpans.
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    return p->textureUnits && p->textureUnit[0] == unit ? ctx->buffer.ScanlineFB
                                                        : ctx->buffer.ScanlinePrimary;
}

// What the fused span handles, and only that: the depth test against a depth buffer in memory,
// the colour walk, the texture units and blending, into the one colour buffer in memory that
// the draw buffer names, with no add-on hook on the rows. Every other stage (and any stage
// added later) keeps the general pipeline.
static bool fastSpansApply(const __glContextRec *ctx, GLint stages) {
    // A stage bit outside this set, such as ST_FOG or ST_MASK, turns the fused span down, so a new
    // stage bit is rejected until it is added here. A span without ST_COLOR is turned down as
    // well.
    const GLint handled = ST_DEPTH | ST_COLOR | ST_TEXTURE | ST_BLEND | ST_PRIMARY;
    if ((stages & ~handled) || !(stages & ST_COLOR)) return false;
    const __glBufferMachine *b = &ctx->buffer;
    const __glDriverProcs &procs = ctx->procs;
    if (procs.roundZValue || procs.bufferLoadScanline || procs.bufferStoreScanline) return false;
    // The depth buffer matters only when the depth stage runs; without it a missing or hardware
    // depth buffer does not rule the fused span out.
    if (ctx->software.PathColorEnable || ((stages & ST_DEPTH) && (b->DepthHardware || !b->Depth)))
        return false;
    const GLenum draw = ctx->state.drawBuffer;
    // GL_NONE names no colour buffer and GL_FRONT_AND_BACK names two, while the fused span writes
    // exactly one. Of the remaining values, GL_BACK is checked against the back buffer and the
    // others against the front one.
    if (draw == GL_NONE || draw == GL_FRONT_AND_BACK) return false;
    if (draw == GL_BACK ? b->ColorBackHardware || !b->ColorBack
                        : b->ColorFrontHardware || !b->ColorFront)
        return false;
    return !(rasDrawsToFront(ctx) && procs.callback_StoreFrontScanline);
}

// Turns the current state into the flags, stage bits and routine pointers that the span code
// reads. It runs lazily: rasColorOnlySpans, rasProcessScanline and rasStorePixel call it when
// valid is zero, so a state change takes effect there only once valid has been cleared.
void validateSoftScanProcs(__glContextRec *ctx) {
    __glSoftScanProcs *p = &ctx->softScanProcs;
    const rasState *s = &ctx->state;
    const __glBufferMachine *b = &ctx->buffer;
    p->valid = 1;
    rasPickDepthProcs(ctx);
    bool allColor = s->color_RedWriteEnabled && s->color_GreenWriteEnabled &&
                    s->color_BlueWriteEnabled && s->color_AlphaWriteEnabled;
    p->colorWriteEnabled = s->color_RedWriteEnabled || s->color_GreenWriteEnabled ||
                           s->color_BlueWriteEnabled || s->color_AlphaWriteEnabled;
    p->maskEnabled = !allColor;
    const bool depth = b->DepthEnabled && s->depth_TestEnabled;
    const bool stencil = b->StencilEnabled && s->stencil_TestEnabled;
    // Load bits name the rows whose old contents a span needs. Blending, a logical operation or a
    // partial colour mask read the destination colour; plain overwriting does not. With blending
    // and a depth test but depth writes off, colour and depth are loaded and colour alone is
    // stored.
    p->loadBits = 0;
    if (s->color_BlendEnabled || s->color_LogicOpEnabled || !allColor)
        p->loadBits |= GL_COLOR_BUFFER_BIT;
    if (depth) p->loadBits |= GL_DEPTH_BUFFER_BIT;
    if (stencil) p->loadBits |= GL_STENCIL_BUFFER_BIT;
    p->storeBits = 0;
    if (p->colorWriteEnabled) p->storeBits |= GL_COLOR_BUFFER_BIT;
    if (depth && s->depth_WriteEnabled) p->storeBits |= GL_DEPTH_BUFFER_BIT;
    if (stencil && s->stencil_WriteMask != 0) p->storeBits |= GL_STENCIL_BUFFER_BIT;
    GLint st = 0;
    if (s->poly_StippleEnabled) st |= ST_STIPPLE;
    // Has to come before the next two conditions, which read the textureUnits and keepPrimary
    // values it sets.
    pickTextureSpans(ctx);
    if (p->textureUnits) st |= ST_TEXTURE;
    if (p->keepPrimary) st |= ST_PRIMARY;
    p->colorSum = __glColorSumActive(s);
    if (s->fog_Enabled) st |= ST_FOG;
    if (s->alpha_TestEnabled) st |= ST_ALPHA;
    if (stencil) st |= ST_STENCIL;
    if (depth) st |= ST_DEPTH;
    if (s->color_LogicOpEnabled)
        st |= ST_LOGIC;  // in RGBA mode the logical operation replaces blending
    else if (s->color_BlendEnabled)
        st |= ST_BLEND;
    if (p->maskEnabled) st |= ST_MASK;
    // Colours are computed when a channel is written or when the alpha test needs them. A pass
    // that writes depth alone without an alpha test skips the colour walk and, through the check
    // in rasProcessScanline, the texturing too.
    if (p->colorWriteEnabled || s->alpha_TestEnabled) st |= ST_COLOR;
    if (p->colorSum && (st & ST_COLOR)) st |= ST_SUM;  // only where colours are computed
    p->processorNeeds = st;
    rasMakeBlendPlan(s, &p->blendPlan);
    p->blendSpan = pickBlendSpan(s);
    // Needs the finished stage bits: a bit added to st after this call would escape the check for
    // the fused span.
    p->fastScanline = fastSpansApply(ctx, st);
    p->processorFunc = p->fastScanline ? rasFastScanline : rasProcessScanline;
    rasPickDirectRows(ctx);
}

bool rasColorOnlySpans(__glContextRec *ctx) {
    // Stipple is ignored because it just clears mask bytes. ST_COLOR with ST_STIPPLE gives true;
    // ST_COLOR with ST_DEPTH, or stipple without colour, gives false.
    __glSoftScanProcs *p = &ctx->softScanProcs;
    if (!p->valid) validateSoftScanProcs(ctx);
    return (p->processorNeeds & ~ST_STIPPLE) == ST_COLOR;
}

// ---- colour walk ----------------------------------------------------------------------------

static inline GLint clampChannel(GLint v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// 16.16 start and step of one channel; the start is rounded to the nearest unit.
static inline int64_t fixedStart(GLfloat c) {
    // The comparison is negated so that a NaN also takes the lower limit instead of reaching the
    // integer conversion. The half added below makes the later shift by 16 round: 100.25 becomes
    // 100.75 and yields 100, 100.6 becomes 101.1 and yields 101.
    if (!(c > -32768.0f)) return -((int64_t)32768 << 16);
    if (c > 32768.0f) return (int64_t)32768 << 16;
    return (int64_t)((c + 0.5f) * 65536.0f);
}
static inline int64_t fixedStep(GLfloat d) {
    // Same NaN handling as the start. No half is added here, since it would accumulate with each
    // pixel; the one in the start is enough for the whole span.
    if (!(d > -65536.0f)) return -((int64_t)65536 << 16);
    if (d > 65536.0f) return (int64_t)65536 << 16;
    return (int64_t)(d * 65536.0f);
}

// Start and step come in R, G, B, A order and the pixels leave with blue in the low byte and alpha
// in the high one. The accumulators themselves are not clamped, just the output, so a channel that
// leaves 0..255 and returns shows the right value again.
static void colorWalk(GLuint *out, GLint n, const GLfloat start[4], const GLfloat step[4]) {
    int64_t v[4], d[4];
    bool narrow = true;
    for (int c = 0; c < 4; c++) {
        v[c] = fixedStart(start[c]), d[c] = fixedStep(step[c]);
        // The walk is linear, so bounding its first value and the value after n steps bounds all
        // between. The limit of 2^30 is 16384 in 16.16. Start 200 with step 10 over 100 pixels
        // ends near 1200 and is narrow; start 0 with step 300 over 64 ends near 19200 and takes
        // the 64-bit loop.
        int64_t end = v[c] + d[c] * n;
        narrow = narrow && end > -(1LL << 30) && end < (1LL << 30) && v[c] > -(1LL << 30) &&
                 v[c] < (1LL << 30);
    }
    if (narrow) {  // 32-bit lanes cannot overflow over this span
#ifdef __SSE2__
        // _mm_set_epi32 takes its highest lane first, so this puts blue in lane 0, then green, red
        // and alpha, matching the byte order of a packed pixel.
        rasColor::walkLanes(out, n, _mm_set_epi32((int)v[3], (int)v[0], (int)v[1], (int)v[2]),
                            _mm_set_epi32((int)d[3], (int)d[0], (int)d[1], (int)d[2]));
        return;
#endif
        int32_t r = (int32_t)v[0], g = (int32_t)v[1], b = (int32_t)v[2], a = (int32_t)v[3];
        const int32_t dr = (int32_t)d[0], dg = (int32_t)d[1], db = (int32_t)d[2],
                      da = (int32_t)d[3];
        for (GLint k = 0; k < n; k++) {
            out[k] = (GLuint)clampChannel(b >> 16) | ((GLuint)clampChannel(g >> 16) << 8) |
                     ((GLuint)clampChannel(r >> 16) << 16) | ((GLuint)clampChannel(a >> 16) << 24);
            r += dr, g += dg, b += db, a += da;
        }
        return;
    }
    // Reached when a channel starts or ends outside the narrow range; the 64-bit accumulators hold
    // what a 32-bit lane could not.
    for (GLint k = 0; k < n; k++) {
        out[k] = (GLuint)clampChannel((GLint)(v[2] >> 16)) |
                 ((GLuint)clampChannel((GLint)(v[1] >> 16)) << 8) |
                 ((GLuint)clampChannel((GLint)(v[0] >> 16)) << 16) |
                 ((GLuint)clampChannel((GLint)(v[3] >> 16)) << 24);
        for (int c = 0; c < 4; c++) v[c] += d[c];
    }
}

// adv is the distance in pixels from the fragment's x to the first pixel written, so a clipped
// span begins with the colour it would have had there: red 10 with step 2 and adv 3 starts at 16.
// The vector walk is tried first, and its false result falls through to the fixed-point one.
void rasSpanColors(GLuint *out, const GLfloat *rgba, const __glShade *sh, GLfloat adv, GLint n) {
#ifdef __SSE2__
    if (rasColorWalkVector(out, rgba, sh, adv, n)) return;
#endif
    const GLfloat step[4] = {sh->drdx, sh->dgdx, sh->dbdx, sh->dadx};
    const GLfloat start[4] = {rgba[0] + adv * step[0], rgba[1] + adv * step[1],
                              rgba[2] + adv * step[2], rgba[3] + adv * step[3]};
    colorWalk(out, n, start, step);
}

// Adds the secondary colour walk to n pixels of the row from x0, saturating each channel.
static void colorSumSpan(__glContextRec *ctx, const __glFragment *frag, const __glShade *sh,
                         GLint x0, GLint n) {
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    GLfloat r = frag->sec_R + adv * sh->dsrdx, g = frag->sec_G + adv * sh->dsgdx,
            b = frag->sec_B + adv * sh->dsbdx;
    GLuint *fb = ctx->buffer.ScanlineFB + x0;
    for (GLint k = 0; k < n; k++, r += sh->dsrdx, g += sh->dsgdx, b += sh->dsbdx) {
        const GLuint p = fb[k];
        const GLint cr = (GLint)((p >> 16) & 0xFF) + (GLint)(r + 0.5f);
        const GLint cg = (GLint)((p >> 8) & 0xFF) + (GLint)(g + 0.5f);
        const GLint cb = (GLint)(p & 0xFF) + (GLint)(b + 0.5f);
        // Alpha is carried over unchanged because the secondary colour has none. The sum is
        // limited per channel so that it cannot spill into its neighbour: red 200 plus 80 gives
        // 255, not 280.
        fb[k] = (p & 0xFF000000u) | (GLuint)clampChannel(cr) << 16 | (GLuint)clampChannel(cg) << 8 |
                (GLuint)clampChannel(cb);
    }
}

// ---- tests ----------------------------------------------------------------------------------

static void stippleSpan(__glContextRec *ctx, GLint y, GLint x0, GLint n) {
    // The pattern is 32 by 32 bits, four bytes a row with the leftmost pixel in the high bit, and
    // is indexed by window position, so it stays put when a span starts elsewhere. For x 37, y 33
    // it reads row 1, byte 0, bit 0x04. A zero bit clears the mask byte; a one bit leaves it
    // alone.
    const GLubyte *row = &ctx->state.polyStippleMask[(y & 31) * 4];
    GLubyte *mask = ctx->buffer.ScanlineV;
    for (GLint x = x0; x < x0 + n; x++)
        if (!(row[(x >> 3) & 3] & (0x80 >> (x & 7)))) mask[x] = 0;
}

// Compares whole bytes, a being the fragment's alpha and ref the result of alphaReference.
// GL_NEVER and unknown functions fail through the default.
static inline bool alphaPasses(GLenum f, GLint a, GLint ref) {
    switch (f) {
    case GL_LESS: return a < ref;
    case GL_EQUAL: return a == ref;
    case GL_LEQUAL: return a <= ref;
    case GL_GREATER: return a > ref;
    case GL_NOTEQUAL: return a != ref;
    case GL_GEQUAL: return a >= ref;
    case GL_ALWAYS: return true;
    default: return false;
    }
}

static GLint alphaReference(const rasState *s) {
    // The reference is truncated to a byte, not rounded: 0.5 gives 127.5 and then 127, so
    // GL_GREATER passes from alpha 128 and GL_GEQUAL from 127. Values out of range are limited to
    // 0 or 255, and a NaN becomes 0.
    GLfloat r = s->alpha_TestValue * 255.0f;
    return r > 0.0f ? (r < 255.0f ? (GLint)r : 255) : 0;
}

static void alphaSpan(__glContextRec *ctx, GLint x0, GLint n) {
    const GLenum f = ctx->state.alpha_TestFunction;
    const GLint ref = alphaReference(&ctx->state);
    // Reads the alpha left in the colour row by texturing and fog, so it must run after them and
    // before blending replaces that row. It only clears mask bytes, which keeps earlier rejections
    // in force.
    const GLuint *fb = ctx->buffer.ScanlineFB;
    GLubyte *mask = ctx->buffer.ScanlineV;
    for (GLint x = x0; x < x0 + n; x++)
        if (!alphaPasses(f, (GLint)(fb[x] >> 24), ref)) mask[x] = 0;
}

static inline bool stencilPasses(const rasState *s, GLubyte stored) {
    // Both sides are masked before the comparison, and the reference stands on the left: GL_LESS
    // passes when the reference is below the stored value. With mask 0x0F, reference 0x13 and
    // stored 0x23 both become 3, and GL_EQUAL passes.
    GLuint m = (GLuint)s->stencil_FunctionMask;
    GLuint ref = (GLuint)s->stencil_Refrence & m, v = stored & m;
    switch (s->stencil_Function) {
    case GL_LESS: return ref < v;
    case GL_LEQUAL: return ref <= v;
    case GL_GREATER: return ref > v;
    case GL_GEQUAL: return ref >= v;
    case GL_EQUAL: return ref == v;
    case GL_NOTEQUAL: return ref != v;
    case GL_ALWAYS: return true;
    default: return false;
    }
}

static inline GLubyte stencilApply(const rasState *s, GLenum op, GLubyte v) {
    // GL_KEEP and unknown operations fall to the default and leave the value as it was. GL_INCR
    // and GL_DECR stop at 255 and 0, while their WRAP forms go round.
    GLuint n = v;
    switch (op) {
    case GL_ZERO: n = 0; break;
    case GL_REPLACE: n = (GLuint)s->stencil_Refrence & 0xFF; break;
    case GL_INCR: n = v < 255 ? v + 1u : 255u; break;
    case GL_DECR: n = v > 0 ? v - 1u : 0u; break;
    case GL_INCR_WRAP: n = (v + 1u) & 0xFFu; break;
    case GL_DECR_WRAP: n = (v - 1u) & 0xFFu; break;
    case GL_INVERT: n = (GLubyte)~v; break;
    default: break;
    }
    // Bits outside the write mask keep their stored value. Incrementing 0x5F gives 0x60; with
    // write mask 0x0F the low digit becomes 0 and the high digit stays 5, so 0x50 is stored.
    GLuint w = (GLuint)s->stencil_WriteMask;
    return (GLubyte)((n & w) | (v & ~w));
}

static void stencilOnlySpan(__glContextRec *ctx, GLint x0, GLint n) {
    const rasState *s = &ctx->state;
    GLubyte *mask = ctx->buffer.ScanlineV, *st = ctx->buffer.ScanlineS;
    for (GLint x = x0; x < x0 + n; x++) {
        // A pixel already rejected by stipple or the alpha test must not touch the stencil row.
        // With no depth test a stencil pass counts as a depth pass, hence the depth-pass operation
        // below.
        if (!mask[x]) continue;
        if (stencilPasses(s, st[x])) {
            st[x] = stencilApply(s, (GLenum)s->stencil_DepthPassOp, st[x]);
        } else {
            st[x] = stencilApply(s, (GLenum)s->stencil_FailOp, st[x]);
            mask[x] = 0;
        }
    }
}

// Stencil then depth for one pixel; false when it fails either.
static inline bool stencilDepthPixel(__glContextRec *ctx, GLint x, GLfloat z) {
    const rasState *s = &ctx->state;
    GLubyte *st = ctx->buffer.ScanlineS;
    GLfloat *depth = ctx->buffer.ScanlineZ;
    if (!stencilPasses(s, st[x])) {
        st[x] = stencilApply(s, (GLenum)s->stencil_FailOp, st[x]);
        return false;
    }
    // Only the comparison uses the rounded depth; the row receives z as it came. rasScanlineDepth
    // and rasStorePixel make the same split, so the three routes leave equal values in the row.
    GLfloat zr = ctx->procs.roundZValue ? ctx->procs.roundZValue(ctx, z) : z;
    if (!depthPassesBy(s->depth_TestFunction, zr, depth[x])) {
        st[x] = stencilApply(s, (GLenum)s->stencil_DepthFailOp, st[x]);
        return false;
    }
    if (s->depth_WriteEnabled) depth[x] = z;
    st[x] = stencilApply(s, (GLenum)s->stencil_DepthPassOp, st[x]);
    return true;
}

void rasScanlineStencilAndDepth(__glContextRec *ctx, GLint x, GLint n, GLfloat z, GLfloat dzdx) {
    GLubyte *mask = ctx->buffer.ScanlineV;
    // Depth is accumulated in double and narrowed per pixel, so rounding of repeated float
    // additions does not build up along the span.
    double zz = z;
    for (GLint k = x; k < x + n; k++, zz += dzdx)
        if (mask[k] && !stencilDepthPixel(ctx, k, (GLfloat)zz)) mask[k] = 0;
}

void rasScanlineDepth(__glContextRec *ctx, GLint x, GLint n, GLfloat z, GLfloat dzdx) {
    // Pixels left of column 0 are dropped before the rows are indexed. x is zeroed last because
    // the other two adjustments need it: x -3, n 10, z 0.5 and slope 0.01 become x 0, n 7 and z
    // 0.53.
    if (x < 0) n += x, z -= (GLfloat)x * dzdx, x = 0;
    GLubyte *mask = ctx->buffer.ScanlineV + x;
    GLfloat *depth = ctx->buffer.ScanlineZ + x;
    // This condition must match rasPickDepthProcs. With a rounding back end the installed routine
    // is the empty scanlineDepthRound, and calling it would let the whole span through untested.
    if (!ctx->procs.roundZValue) {
        ctx->softScanProcs.scanlineDepth(mask, depth, z, dzdx, n);
        return;
    }
    const rasState *s = &ctx->state;
    double zz = z;
    for (GLint k = 0; k < n; k++, zz += dzdx) {
        if (!mask[k]) continue;
        GLfloat zf = (GLfloat)zz;
        if (!depthPassesBy(s->depth_TestFunction, ctx->procs.roundZValue(ctx, zf), depth[k]))
            mask[k] = 0;
        else if (s->depth_WriteEnabled)
            depth[k] = zf;
    }
}

// ---- blending, logical operations, colour mask ----------------------------------------------

// Blending works on byte numerators: a weight w in 0..1 is n / 255 with n in 0..255, and each
// channel becomes min((S * ns + D * nd) / 255, 255), the quotient truncated. This is exactly the
// truncated sum of the two single precision terms S * (ns * 1/255) + D * (nd * 1/255) for every
// pair of bytes and numerators.
enum BlendWeightKind {
    // The order of these values matters: blendUniform tests for ranges, expecting ZERO and ONE
    // first and the four alpha weights next to one another.
    BW_ZERO,
    BW_ONE,
    BW_SRC,
    BW_ONE_MINUS_SRC,
    BW_DST,
    BW_ONE_MINUS_DST,
    BW_SRC_ALPHA,
    BW_ONE_MINUS_SRC_ALPHA,
    BW_DST_ALPHA,
    BW_ONE_MINUS_DST_ALPHA,
    BW_SATURATE
};

// Numerator of channel C (0 B, 1 G, 2 R, 3 A) of the weight W for source s and destination d.
template <int W, int C>
static inline GLuint blendNumerator(const GLuint s[4], const GLuint d[4]) {
    if constexpr (W == BW_ZERO) return 0;
    if constexpr (W == BW_ONE) return 255;
    if constexpr (W == BW_SRC) return s[C];
    if constexpr (W == BW_ONE_MINUS_SRC) return 255 - s[C];
    if constexpr (W == BW_DST) return d[C];
    if constexpr (W == BW_ONE_MINUS_DST) return 255 - d[C];
    if constexpr (W == BW_SRC_ALPHA) return s[3];
    if constexpr (W == BW_ONE_MINUS_SRC_ALPHA) return 255 - s[3];
    if constexpr (W == BW_DST_ALPHA) return d[3];
    if constexpr (W == BW_ONE_MINUS_DST_ALPHA) return 255 - d[3];
    // Colour channels take the smaller of source alpha and the room left in destination alpha; the
    // alpha channel takes 1. With source alpha 200 and destination alpha 100 the numerators are
    // 155 for colour and 255 for alpha.
    if constexpr (W == BW_SATURATE) {
        if constexpr (C == 3) return 255;
        return s[3] < 255 - d[3] ? s[3] : 255 - d[3];
    }
    return 0;
}

// min(x / 255, 255) for x in 0..2 * 255 * 255.
static inline GLuint blendQuotient(GLuint x) {
    // Multiplying by 0x8081 and shifting right by 23 gives the exact truncated quotient by 255 for
    // 16-bit values: 1000 gives 3. From 255 * 255 upwards the result is the limit itself.
    return x < 255u * 255u ? (x * 0x8081u) >> 23 : 255u;
}

// The equations the factor-pair routines take: the sum, source less destination, and
// destination less source (negative differences become 0).
enum BlendEquationKind { BE_ADD, BE_SUB, BE_REV };

template <int SW, int DW, int E, int C>
static inline GLuint blendChannel(const GLuint s[4], const GLuint d[4]) {
    // For S 200 with numerator 128 and D 100 with 127, the terms are 25600 and 12700: the sum
    // 38300 gives 150 and the difference 12900 gives 50. Differences are compared before
    // subtracting because the terms are unsigned and would wrap; they need no upper limit, since
    // neither term exceeds 255 * 255.
    const GLuint x = s[C] * blendNumerator<SW, C>(s, d), y = d[C] * blendNumerator<DW, C>(s, d);
    if constexpr (E == BE_SUB) return (x > y ? (x - y) * 0x8081u >> 23 : 0u) << (8 * C);
    if constexpr (E == BE_REV) return (y > x ? (y - x) * 0x8081u >> 23 : 0u) << (8 * C);
    return blendQuotient(x + y) << (8 * C);
}

// Two channels of a pixel in the 16-bit lanes of a word: B and R (shift 0), or G and A (shift 8).
static inline GLuint laneWord(GLuint p, int shift) { return (p >> shift) & 0x00FF00FFu; }
// x / 255 in both lanes, each at most 255 * 255.
static inline GLuint laneQuotient(GLuint x) {
    // Computes (x + 1 + (x >> 8)) >> 8 per lane: 509 gives 1 and 510 gives 2. At the largest
    // permitted input, 65025, the sum is 65280, which still fits 16 bits, so nothing carries from
    // the lower lane into the upper.
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}
// Both lanes limited to 255, each below 512.
static inline GLuint laneSaturate(GLuint x) {
    // Bit 8 of a lane marks a sum above 255; times 0xFF it fills the lane's low byte. 200 + 100 is
    // 300, or 0x12C, whose bit 8 turns the byte into 255.
    return (x | ((x >> 8) & 0x00010001u) * 0xFFu) & 0x00FF00FFu;
}

constexpr bool blendUniform(int w) {
    // Excludes the colour weights, which differ per channel, and BW_SATURATE, whose alpha
    // numerator is not that of the colours.
    return w <= BW_ONE || (w >= BW_SRC_ALPHA && w <= BW_ONE_MINUS_DST_ALPHA);
}
constexpr bool blendComplement(int a, int b) {
    // The two numerators of such a pair add up to 255, so the blended sum is a weighted mean and
    // cannot pass 255 * 255.
    return (a == BW_SRC_ALPHA && b == BW_ONE_MINUS_SRC_ALPHA) ||
           (a == BW_ONE_MINUS_SRC_ALPHA && b == BW_SRC_ALPHA) ||
           (a == BW_DST_ALPHA && b == BW_ONE_MINUS_DST_ALPHA) ||
           (a == BW_ONE_MINUS_DST_ALPHA && b == BW_DST_ALPHA);
}
// The same weight on every channel and S * ns + D * nd never above 255 * 255: two channels fit
// one word.
constexpr bool blendPacked(int sw, int dw) {
    // With one weight zero a single product remains, at most 255 * 255. ONE with ONE fails this
    // condition, as its sum can reach twice that, and has its own saturating branch in blendPixel.
    return blendUniform(sw) && blendUniform(dw) &&
           (sw == BW_ZERO || dw == BW_ZERO || blendComplement(sw, dw));
}

template <int SW, int DW, int E>
static inline GLuint blendPixel(GLuint sp, GLuint dp) {
    const GLuint s[4] = {sp & 0xFF, (sp >> 8) & 0xFF, (sp >> 16) & 0xFF, sp >> 24};
    const GLuint d[4] = {dp & 0xFF, (dp >> 8) & 0xFF, (dp >> 16) & 0xFF, dp >> 24};
    // Weights of 1 need no division, so the bytes are added directly. The branch is chosen at
    // compile time, and the three forms differ in speed, not in result.
    if constexpr (E == BE_ADD && SW == BW_ONE && DW == BW_ONE) {  // saturating add
        return laneSaturate(laneWord(sp, 0) + laneWord(dp, 0)) |
               laneSaturate(laneWord(sp, 8) + laneWord(dp, 8)) << 8;
    } else if constexpr (E == BE_ADD && blendPacked(SW, DW)) {  // two channels per word
        // Channel 0's numerators serve the whole pixel because blendPacked admits just weights
        // that are equal on every channel.
        const GLuint ns = blendNumerator<SW, 0>(s, d), nd = blendNumerator<DW, 0>(s, d);
        return laneQuotient(laneWord(sp, 0) * ns + laneWord(dp, 0) * nd) |
               laneQuotient(laneWord(sp, 8) * ns + laneWord(dp, 8) * nd) << 8;
    } else {
        return blendChannel<SW, DW, E, 0>(s, d) | blendChannel<SW, DW, E, 1>(s, d) |
               blendChannel<SW, DW, E, 2>(s, d) | blendChannel<SW, DW, E, 3>(s, d);
    }
}

#ifdef __SSE2__
// Numerators of weight W for two pixels in 16-bit lanes (B, G, R, A, B, G, R, A).
template <int W>
static inline __m128i blendNumerators(__m128i s, __m128i d) {
    const __m128i full = _mm_set1_epi16(255);
    // Shuffle code 0xFF copies lane 3 over its half of the register, spreading each pixel's alpha
    // across that pixel's four lanes.
    const __m128i as = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i ad = _mm_shufflehi_epi16(_mm_shufflelo_epi16(d, 0xFF), 0xFF);
    if constexpr (W == BW_ONE) return full;
    if constexpr (W == BW_SRC) return s;
    if constexpr (W == BW_ONE_MINUS_SRC) return _mm_sub_epi16(full, s);
    if constexpr (W == BW_DST) return d;
    if constexpr (W == BW_ONE_MINUS_DST) return _mm_sub_epi16(full, d);
    if constexpr (W == BW_SRC_ALPHA) return as;
    if constexpr (W == BW_ONE_MINUS_SRC_ALPHA) return _mm_sub_epi16(full, as);
    if constexpr (W == BW_DST_ALPHA) return ad;
    if constexpr (W == BW_ONE_MINUS_DST_ALPHA) return _mm_sub_epi16(full, ad);
    if constexpr (W == BW_SATURATE) {
        // Sets the two alpha lanes, so that they receive 255 while the colour lanes receive the
        // minimum.
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        const __m128i m = _mm_min_epi16(as, _mm_sub_epi16(full, ad));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, m), _mm_and_si128(alphaLanes, full));
    }
    return _mm_setzero_si128();
}

// min((S * ns + D * nd) / 255, 255) for two pixels in 16-bit lanes, or the difference of the
// terms under a subtracting equation; every product fits a lane, the sum saturates and is then
// limited to 255 * 255.
template <int SW, int DW, int E>
static inline __m128i blendLanes(__m128i s, __m128i d) {
    __m128i x = _mm_setzero_si128();
    if constexpr (SW != BW_ZERO) x = _mm_mullo_epi16(s, blendNumerators<SW>(s, d));
    if constexpr (E == BE_ADD) {
        if constexpr (DW != BW_ZERO)
            x = _mm_adds_epu16(x, _mm_mullo_epi16(d, blendNumerators<DW>(s, d)));
        // Subtracting the excess over 65025 gives an unsigned minimum, which SSE2 lacks for 16-bit
        // lanes. Terms 65025 and 25500 saturate to 65535, the excess is 510, and 65025 remains,
        // which divides to 255.
        x = _mm_sub_epi16(x, _mm_subs_epu16(x, _mm_set1_epi16((short)(255 * 255))));
    } else {
        const __m128i y = _mm_mullo_epi16(d, blendNumerators<DW>(s, d));
        x = E == BE_SUB ? _mm_subs_epu16(x, y) : _mm_subs_epu16(y, x);
    }
    // The same division as laneQuotient. It depends on the limit above: from 65535 the added terms
    // would wrap the lane and give a small result instead of 255.
    x = _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(x, 8);
}

// Four pixels at a time; returns how many were blended.
template <int SW, int DW, int E>
static inline GLint blendWide(GLuint *fb, const GLuint *in, GLint n) {
    const __m128i zero = _mm_setzero_si128();
    GLint k = 0;
    // Handles whole groups of four and leaves the rest to the caller: for n 10 it blends 8 and
    // returns 8. Unaligned loads are used because a span may begin at any column.
    for (; k + 4 <= n; k += 4) {
        const __m128i s = _mm_loadu_si128((const __m128i *)(fb + k));
        const __m128i d = _mm_loadu_si128((const __m128i *)(in + k));
        const __m128i lo =
            blendLanes<SW, DW, E>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi =
            blendLanes<SW, DW, E>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128((__m128i *)(fb + k), _mm_packus_epi16(lo, hi));
    }
    return k;
}
#else
template <int SW, int DW, int E>
static inline GLint blendWide(GLuint *, const GLuint *, GLint) {
    // Reporting zero pixels done makes blendSpan run its scalar loop over the whole span.
    return 0;
}
#endif

template <int SW, int DW, int E = BE_ADD>
static void blendSpan(const __glContextRec *, GLuint *fb, const GLuint *in, GLint n) {
    // fb holds the source on entry and the result on return, while in holds the destination. The
    // vector and scalar forms give the same bytes, so a pixel's colour does not depend on whether
    // it falls in the tail.
    for (GLint k = blendWide<SW, DW, E>(fb, in, n); k < n; k++)
        fb[k] = blendPixel<SW, DW, E>(fb[k], in[k]);
}

// The factors glBlendFunc accepts, in table order, with their weights.
static const GLenum blendSrcFactors[9] = {GL_ZERO,
                                          GL_ONE,
                                          GL_DST_COLOR,
                                          GL_ONE_MINUS_DST_COLOR,
                                          GL_SRC_ALPHA,
                                          GL_ONE_MINUS_SRC_ALPHA,
                                          GL_DST_ALPHA,
                                          GL_ONE_MINUS_DST_ALPHA,
                                          GL_SRC_ALPHA_SATURATE};
static const GLenum blendDstFactors[8] = {GL_ZERO,      GL_ONE,
                                          GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                          GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                          GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
// Entry i must be the weight of entry i in blendSrcFactors, and likewise for the destination pair
// below. They are constexpr because BLEND_ROW uses them as template arguments.
constexpr int blendSrcWeights[9] = {BW_ZERO,      BW_ONE,
                                    BW_DST,       BW_ONE_MINUS_DST,
                                    BW_SRC_ALPHA, BW_ONE_MINUS_SRC_ALPHA,
                                    BW_DST_ALPHA, BW_ONE_MINUS_DST_ALPHA,
                                    BW_SATURATE};
constexpr int blendDstWeights[8] = {BW_ZERO,      BW_ONE,
                                    BW_SRC,       BW_ONE_MINUS_SRC,
                                    BW_SRC_ALPHA, BW_ONE_MINUS_SRC_ALPHA,
                                    BW_DST_ALPHA, BW_ONE_MINUS_DST_ALPHA};

#define BLEND_ROW(i)                                           \
    {                                                          \
        blendSpan<blendSrcWeights[i], blendDstWeights[0]>,     \
            blendSpan<blendSrcWeights[i], blendDstWeights[1]>, \
            blendSpan<blendSrcWeights[i], blendDstWeights[2]>, \
            blendSpan<blendSrcWeights[i], blendDstWeights[3]>, \
            blendSpan<blendSrcWeights[i], blendDstWeights[4]>, \
            blendSpan<blendSrcWeights[i], blendDstWeights[5]>, \
            blendSpan<blendSrcWeights[i], blendDstWeights[6]>, \
            blendSpan<blendSrcWeights[i], blendDstWeights[7]>  \
    }
// Indexed by source position, then destination position. Entry [4][5], for example, is
// GL_SRC_ALPHA with GL_ONE_MINUS_SRC_ALPHA. A factor added to the lists needs a new row or column
// here as well.
static const __glBlendSpanProc blendSpanProcs[9][8] = {BLEND_ROW(0), BLEND_ROW(1), BLEND_ROW(2),
                                                       BLEND_ROW(3), BLEND_ROW(4), BLEND_ROW(5),
                                                       BLEND_ROW(6), BLEND_ROW(7), BLEND_ROW(8)};
#undef BLEND_ROW

// Factor pairs common under the subtracting equations, with their routines.
struct SubtractPair {
    // Factors are kept as GL names for the search. subtract computes source less destination,
    // reverse the opposite, under the same weights.
    GLenum src, dst;
    __glBlendSpanProc subtract, reverse;
};
#define SUBTRACT_PAIR(s, d, ws, wd) \
    { s, d, blendSpan<ws, wd, BE_SUB>, blendSpan<ws, wd, BE_REV> }
static const SubtractPair subtractPairs[] = {
    SUBTRACT_PAIR(GL_ONE, GL_ONE, BW_ONE, BW_ONE),
    SUBTRACT_PAIR(GL_SRC_ALPHA, GL_ONE, BW_SRC_ALPHA, BW_ONE),
    SUBTRACT_PAIR(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, BW_ONE, BW_ONE_MINUS_SRC_ALPHA),
    SUBTRACT_PAIR(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, BW_SRC_ALPHA, BW_ONE_MINUS_SRC_ALPHA),
    SUBTRACT_PAIR(GL_ONE, GL_SRC_ALPHA, BW_ONE, BW_SRC_ALPHA),
    SUBTRACT_PAIR(GL_DST_COLOR, GL_ONE, BW_DST, BW_ONE)};
#undef SUBTRACT_PAIR

// The routine of a subtracting equation over the same factors in every channel, or null.
static __glBlendSpanProc subtractSpanOf(const rasState *s) {
    const GLenum e = s->color_BlendEquation;
    // These routines apply one equation and one factor pair to all four channels, so the alpha
    // settings must equal the colour ones. Otherwise null sends the choice back to pickBlendSpan.
    if ((e != GL_FUNC_SUBTRACT && e != GL_FUNC_REVERSE_SUBTRACT) ||
        s->color_BlendEquationAlpha != e || s->color_BlendSrcAlpha != s->color_BlendSrcFunction ||
        s->color_BlendDestAlpha != s->color_BlendDestFunction)
        return nullptr;
    for (const SubtractPair &p : subtractPairs)
        if (p.src == s->color_BlendSrcFunction && p.dst == s->color_BlendDestFunction)
            return e == GL_FUNC_SUBTRACT ? p.subtract : p.reverse;
    return nullptr;
}

// Position of f in the list, or -1.
static int blendFactorIndex(const GLenum *list, int count, GLenum f) {
    for (int i = 0; i < count; i++)
        if (list[i] == f) return i;
    return -1;
}

// The routine of the factor pair when it adds; the planned (else the general) form for the
// blend colour, the other equations and alpha's own factors.
static __glBlendSpanProc pickBlendSpan(const rasState *s) {
    // A factor missing from its list gives -1 and leads to the general form. That includes
    // GL_SRC_COLOR as a source factor, which just the destination list holds.
    const int sf = blendFactorIndex(blendSrcFactors, 9, s->color_BlendSrcFunction);
    const int df = blendFactorIndex(blendDstFactors, 8, s->color_BlendDestFunction);
    const __glBlendSpanProc general =
        rasBlendSpanPlanned ? rasBlendSpanPlanned : rasBlendSpanGeneral;
    const auto minMax = [](GLenum e) { return e == GL_MIN || e == GL_MAX; };
    // Comes before the factor checks, so min and max get their own routine whatever the factors
    // are. Both equations must be one of the two, though they may differ from each other.
    if (rasBlendSpanMinMax && minMax(s->color_BlendEquation) && minMax(s->color_BlendEquationAlpha))
        return rasBlendSpanMinMax;
    if (const __glBlendSpanProc subtract = subtractSpanOf(s)) return subtract;
    // Must precede the table lookup, since sf or df of -1 would index outside it.
    if (s->color_BlendEquation != GL_FUNC_ADD || sf < 0 || df < 0) return general;
    if (s->color_BlendEquationAlpha != GL_FUNC_ADD ||
        s->color_BlendSrcAlpha != s->color_BlendSrcFunction ||
        s->color_BlendDestAlpha != s->color_BlendDestFunction)
        return general;
    return blendSpanProcs[sf][df];
}

void rasScanlineBlend(__glContextRec *ctx, GLint x, GLint n) {
    // The row at ScanlineFBIN is the destination; validateSoftScanProcs requests its load whenever
    // blending is enabled.
    ctx->softScanProcs.blendSpan(ctx, ctx->buffer.ScanlineFB + x, ctx->buffer.ScanlineFBIN + x, n);
}

static inline GLuint logicOp(GLenum op, GLuint s, GLuint d) {
    // Works on the whole packed pixel at once, alpha included. An unknown operation behaves like
    // GL_COPY.
    switch (op) {
    case GL_CLEAR: return 0;
    case GL_AND: return s & d;
    case GL_AND_REVERSE: return s & ~d;
    case GL_COPY: return s;
    case GL_AND_INVERTED: return ~s & d;
    case GL_NOOP: return d;
    case GL_XOR: return s ^ d;
    case GL_OR: return s | d;
    case GL_NOR: return ~(s | d);
    case GL_EQUIV: return ~(s ^ d);
    case GL_INVERT: return ~d;
    case GL_OR_REVERSE: return s | ~d;
    case GL_COPY_INVERTED: return ~s;
    case GL_OR_INVERTED: return ~s | d;
    case GL_NAND: return ~(s & d);
    case GL_SET: return 0xFFFFFFFFu;
    default: return s;
    }
}

void rasScanlineLogicOp(__glContextRec *ctx, GLint x, GLint n) {
    const GLenum op = ctx->state.color_LogicOp;
    GLuint *fb = ctx->buffer.ScanlineFB;
    const GLuint *in = ctx->buffer.ScanlineFBIN;
    for (GLint k = x; k < x + n; k++) fb[k] = logicOp(op, fb[k], in[k]);
}

static GLuint writeMask(const rasState *s) {
    // The constants follow the packed layout: blue in the low byte, then green, red and alpha.
    return (s->color_BlueWriteEnabled ? 0x000000FFu : 0u) |
           (s->color_GreenWriteEnabled ? 0x0000FF00u : 0u) |
           (s->color_RedWriteEnabled ? 0x00FF0000u : 0u) |
           (s->color_AlphaWriteEnabled ? 0xFF000000u : 0u);
}

static void maskSpan(__glContextRec *ctx, GLint x, GLint n) {
    // Protected channels are taken back from the destination row, so this must be the last colour
    // step. With red alone enabled, 0xFF804020 over 0x11223344 stores 0x11803344.
    const GLuint w = writeMask(&ctx->state);
    GLuint *fb = ctx->buffer.ScanlineFB;
    const GLuint *in = ctx->buffer.ScanlineFBIN;
    for (GLint k = x; k < x + n; k++) fb[k] = (fb[k] & w) | (in[k] & ~w);
}

// ---- the span procedure ---------------------------------------------------------------------

// Whether any of the n mask bytes is set; spans are short, so eight bytes a step inline.
static inline bool anyPassed(const GLubyte *mask, GLint n) {
    GLint k = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t word;
        // memcpy permits a load from an unaligned address, and byte order is irrelevant to a test
        // for nonzero. An empty span gives false.
        memcpy(&word, mask + k, 8);
        if (word) return true;
    }
    for (; k < n; k++)
        if (mask[k]) return true;
    return false;
}

static void depthAndStencilSpan(__glContextRec *ctx, GLint st, GLint x0, GLint n, GLfloat z,
                                GLfloat dzdx) {
    // With both tests on, they run pixel by pixel, because the stencil operation depends on the
    // depth result. With neither, the mask is left as it is.
    if (st & ST_STENCIL) {
        if (st & ST_DEPTH)
            rasScanlineStencilAndDepth(ctx, x0, n, z, dzdx);
        else
            stencilOnlySpan(ctx, x0, n);
    } else if (st & ST_DEPTH) {
        rasScanlineDepth(ctx, x0, n, z, dzdx);
    }
}

void rasProcessScanline(__glContextRec *ctx, __glFragment *frag, const __glShade *sh, GLint count) {
    const GLint y = ctx->buffer.ScanlineY;
    GLint x0, x1;
    if (!rasClipSpan(ctx, frag, count, &x0, &x1)) return;
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    const GLint n = x1 - x0;
    __glSoftScanProcs *p = &ctx->softScanProcs;
    // Has to precede the reads of processorNeeds and loadBits, which are stale while valid is
    // zero.
    if (!p->valid) validateSoftScanProcs(ctx);
    const GLint st = p->processorNeeds;
    rasLoadScanline(ctx, (GLbitfield)p->loadBits, x0, x1);
    GLubyte *valid = ctx->buffer.ScanlineV + x0;
    // The span starts with every pixel passing, and the tests only clear bytes. Setting them here
    // also removes what an earlier span left in this row.
    memset(valid, 1, (size_t)n);
    if (st & ST_STIPPLE) stippleSpan(ctx, y, x0, n);
    const GLfloat z = frag->z + adv * sh->dzdx;
    // Without an alpha test nothing before depth and stencil discards fragments, so they decide
    // first, and a span they reject whole skips colour and texturing.
    const bool early = !(st & ST_ALPHA);
    if (early) {
        depthAndStencilSpan(ctx, st, x0, n, z, sh->dzdx);
        // The store still runs when no pixel passed, because the stencil operations for failed
        // pixels may have changed the stencil row.
        if ((st & (ST_DEPTH | ST_STENCIL)) && !anyPassed(valid, n))
            return rasStoreScanline(ctx, (GLbitfield)p->storeBits, x0, x1);
    }
    if (st & ST_COLOR) rasSpanColors(ctx->buffer.ScanlineFB + x0, &frag->color_R, sh, adv, n);
    // Taken before the texture loop, whose first unit replaces the interpolated colours in
    // ScanlineFB.
    if (st & ST_PRIMARY)
        memcpy(ctx->buffer.ScanlinePrimary + x0, ctx->buffer.ScanlineFB + x0, (size_t)n * 4);
    // Units run in ascending order since each takes the colour row left by the one before. The
    // secondary colour is added after them, and fog follows that sum.
    if ((st & (ST_TEXTURE | ST_COLOR)) == (ST_TEXTURE | ST_COLOR))
        for (GLint k = 0; k < p->textureUnits; k++)
            p->textureSpan[k](ctx, p->textureUnit[k], frag, sh, x0, n);
    if (st & ST_SUM) colorSumSpan(ctx, frag, sh, x0, n);
    if (st & ST_FOG) rasScanlineFog(ctx, frag, sh, x0, n);
    if (st & ST_ALPHA) alphaSpan(ctx, x0, n);
    // With an alpha test, depth and stencil wait until it has cleared its pixels, so a fragment it
    // discards changes neither buffer.
    if (!early) depthAndStencilSpan(ctx, st, x0, n, z, sh->dzdx);
    if (st & ST_LOGIC) rasScanlineLogicOp(ctx, x0, n);
    if (st & ST_BLEND) rasScanlineBlend(ctx, x0, n);
    if (st & ST_MASK) maskSpan(ctx, x0, n);
    rasStoreScanline(ctx, (GLbitfield)p->storeBits, x0, x1);
}

// ---- single fragments -----------------------------------------------------------------------

static inline GLuint packColor(const GLfloat *c) {
    GLuint r[4];
    for (int k = 0; k < 4; k++) {
        // Channels are expected on a 0..255 scale and rounded to the nearest: 127.5 gives 128.
        // Testing v > 0 first sends negatives and NaN to 0 before the conversion to unsigned.
        GLfloat v = c[k] + 0.5f;
        r[k] = v > 0.0f ? (v < 255.0f ? (GLuint)v : 255u) : 0u;
    }
    return r[2] | (r[1] << 8) | (r[0] << 16) | (r[3] << 24);
}

// Stores one finished fragment through the same tests and colour steps as a span of length 1.
// Stipple, texturing, colour sum and fog are not applied, so the caller's colour must already
// include them.
void rasStorePixel(__glContextRec *ctx, GLint x, GLint y, const GLfloat *colour, GLfloat z) {
    const rasState *s = &ctx->state;
    if (x < s->transformClipX0 || x >= s->transformClipX1 || y < s->transformClipY0 ||
        y >= s->transformClipY1)
        return;
    __glSoftScanProcs *p = &ctx->softScanProcs;
    if (!p->valid) validateSoftScanProcs(ctx);
    // The unrounded depth is kept for two uses: it is the value written to the row, and
    // stencilDepthPixel rounds its argument itself, so it must not be given one already rounded.
    const GLfloat zin = z;
    if (ctx->procs.roundZValue) z = ctx->procs.roundZValue(ctx, z);
    // The load and store calls below are given columns but no y, so the row has to be set first.
    ctx->buffer.ScanlineY = y;
    const GLuint packed = packColor(colour);
    // Tested before the load, so a fragment rejected here reads and writes no buffer.
    if (s->alpha_TestEnabled &&
        !alphaPasses(s->alpha_TestFunction, (GLint)(packed >> 24), alphaReference(s)))
        return;
    rasLoadScanline(ctx, (GLbitfield)p->loadBits, x, x + 1);
    const GLint st = p->processorNeeds;
    bool pass = true;
    if (st & ST_STENCIL) {
        if (st & ST_DEPTH)
            pass = stencilDepthPixel(ctx, x, zin);
        else if (stencilPasses(s, ctx->buffer.ScanlineS[x]))
            ctx->buffer.ScanlineS[x] =
                stencilApply(s, (GLenum)s->stencil_DepthPassOp, ctx->buffer.ScanlineS[x]);
        else
            ctx->buffer.ScanlineS[x] =
                stencilApply(s, (GLenum)s->stencil_FailOp, ctx->buffer.ScanlineS[x]),
            pass = false;
    } else if (st & ST_DEPTH) {
        pass = depthPassesBy(s->depth_TestFunction, z, ctx->buffer.ScanlineZ[x]);
        if (pass && s->depth_WriteEnabled) ctx->buffer.ScanlineZ[x] = zin;
    }
    // A failed pixel goes on to the store with its mask byte at 0, since its stencil value may
    // have changed and still has to be written back.
    ctx->buffer.ScanlineV[x] = pass;
    ctx->buffer.ScanlineFB[x] = packed;
    if (st & ST_LOGIC) rasScanlineLogicOp(ctx, x, 1);
    if (st & ST_BLEND) rasScanlineBlend(ctx, x, 1);
    if (st & ST_MASK) maskSpan(ctx, x, 1);
    rasStoreScanline(ctx, (GLbitfield)p->storeBits, x, x + 1);
}
