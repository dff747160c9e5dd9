// Texturing of spans for two-dimensional textures of 8-bit texels without a border, four pixels
// at a time in integers: coordinates and the level of detail in float lanes (the same operations
// as the general path, so the same texels and levels), texels filtered in 16-bit lanes and the
// environment applied to the row's colours in a second pass over each chunk of 64 pixels. The
// wrap modes, filters and environment are chosen once per span; 1D textures, borders and other
// storage stay on the general path.
#include "context/context.h"
#include "raster/rasScanline.h"
#include "raster/texel_quad.h"
#include "raster/texture_combine_fixed.h"
#include "raster/texture_env_fixed.h"
#include "raster/texture_lod.h"
#include "raster/texture_wrap.h"

#include <math.h>

#include <type_traits>

#ifdef __SSE2__
namespace {

using namespace rasTexel;

// What a span of one unit reads: levels from the base level on, filters, the level-of-detail
// adjustments and the border colour.
struct Sampler {
    Level level[__GL_MAX_TEXTURE_LEVELS];
    GLint last;  // the last usable level
    __glLodRange lod;
    bool mipmap, blendLevels;   // a mipmap filter; one that blends two levels
    bool minLinear, magLinear;  // bilinear within a level
    GLfloat magLimit;           // lambda at or below which the texture is magnified
    __m128i border;             // bytes R, G, B, A in every lane
};

// The level (or two levels and the weight of the second, of 15 bits) an affine span samples
// at: one level of detail for all its pixels.
struct AffineLevels {
    GLint d0, d1;  // d1 < 0: one level
    GLint w;
};

// The coordinates of one level along an affine span, carried from chunk to chunk.
struct FixedCoords {
    FixedAxis s, t;
};

// Where a span of one unit starts and how its coordinates change per pixel.
struct SpanCoords {
    GLfloat s, t, q;
    const __glTextureGradient *g;
    AffineLevels levels;   // for affine spans
    FixedCoords fixed[2];  // of levels d0 and d1
};

// ---- level of detail ------------------------------------------------------------------------

// rasFastLog2 of four lanes.
inline __m128 log2Quad(__m128 x) {
    const __m128i bits = _mm_castps_si128(x);
    const __m128 e = _mm_cvtepi32_ps(_mm_sub_epi32(_mm_srli_epi32(bits, 23), _mm_set1_epi32(127)));
    const __m128i mantissa =
        _mm_or_si128(_mm_and_si128(bits, _mm_set1_epi32(0x007FFFFF)), _mm_set1_epi32(0x3F800000));
    const __m128 f = _mm_sub_ps(_mm_castsi128_ps(mantissa), _mm_set1_ps(1.0f));
    const auto term = [f](__m128 inner, GLfloat c) {
        return _mm_add_ps(_mm_set1_ps(c), _mm_mul_ps(f, inner));
    };
    __m128 p = term(_mm_set1_ps(0.04587895f), -0.19440832f);
    p = term(p, 0.41541119f);
    p = term(p, -0.70867891f);
    p = term(p, 1.44182550f);
    return _mm_add_ps(e, _mm_mul_ps(f, p));
}

// rasTextureScale2, rasTextureLambda and rasAdjustLambda of four pixels.
inline __m128 lambdaQuad(const Sampler &sp, const __glTextureGradient &g, __m128 sq, __m128 tq,
                         __m128 iq) {
    const __m128 wi = _mm_mul_ps(_mm_set1_ps(sp.level[0].s.fn), iq);
    const __m128 hi = _mm_mul_ps(_mm_set1_ps(sp.level[0].t.fn), iq);
    const auto d = [](__m128 scale, GLfloat dc, __m128 c, GLfloat dq) {
        return _mm_mul_ps(scale, _mm_sub_ps(_mm_set1_ps(dc), _mm_mul_ps(c, _mm_set1_ps(dq))));
    };
    const __m128 dudx = d(wi, g.dsdx, sq, g.dqwdx), dvdx = d(hi, g.dtdx, tq, g.dqwdx);
    const __m128 dudy = d(wi, g.dsdy, sq, g.dqwdy), dvdy = d(hi, g.dtdy, tq, g.dqwdy);
    const __m128 ax = _mm_add_ps(_mm_mul_ps(dudx, dudx), _mm_mul_ps(dvdx, dvdx));
    const __m128 ay = _mm_add_ps(_mm_mul_ps(dudy, dudy), _mm_mul_ps(dvdy, dvdy));
    const __m128 rho2 = _mm_max_ps(ax, ay);
    __m128 l = _mm_mul_ps(_mm_set1_ps(0.5f), log2Quad(rho2));
    const __m128 huge = _mm_cmpgt_ps(rho2, _mm_set1_ps(1e30f));
    l = _mm_or_ps(_mm_and_ps(huge, _mm_set1_ps(1000.0f)), _mm_andnot_ps(huge, l));
    const __m128 some = _mm_cmpgt_ps(rho2, _mm_set1_ps(1e-30f));
    l = _mm_or_ps(_mm_and_ps(some, l), _mm_andnot_ps(some, _mm_set1_ps(-1000.0f)));
    l = _mm_max_ps(_mm_add_ps(l, _mm_set1_ps(sp.lod.bias)), _mm_set1_ps(sp.lod.lo));
    return _mm_min_ps(l, _mm_set1_ps(sp.lod.hi));
}

// The level of each minified lane and the weight of the next level, as the general path picks
// them.
struct LevelChoice {
    __m128i d;
    __m128 w;
};

inline LevelChoice levelsOf(const Sampler &sp, __m128 lambda) {
    const __m128i last = _mm_set1_epi32(sp.last);
    if (!sp.mipmap) return {_mm_setzero_si128(), _mm_setzero_ps()};
    if (!sp.blendLevels) {  // ceil(lambda + 1/2) - 1, 0 up to 1/2
        const __m128 up = _mm_sub_ps(_mm_setzero_ps(), _mm_add_ps(lambda, _mm_set1_ps(0.5f)));
        __m128i d =
            _mm_sub_epi32(_mm_setzero_si128(), _mm_add_epi32(floor4(up), _mm_set1_epi32(1)));
        d = _mm_andnot_si128(_mm_castps_si128(_mm_cmple_ps(lambda, _mm_set1_ps(0.5f))), d);
        return {select16(_mm_cmpgt_epi32(d, last), last, d), _mm_setzero_ps()};
    }
    const __m128 beyond = _mm_cmpge_ps(lambda, _mm_set1_ps((GLfloat)sp.last));
    const __m128i d = _mm_cvttps_epi32(lambda);
    const __m128 w = _mm_sub_ps(lambda, _mm_cvtepi32_ps(d));
    return {select16(_mm_castps_si128(beyond), last, d), _mm_andnot_ps(beyond, w)};
}

// ---- texels of a quad -----------------------------------------------------------------------

template <GLenum Base, int W>
Quad levelQuad(const Sampler &sp, GLint d, bool linear, __m128 s, __m128 t) {
    const Level &l = sp.level[d];
    return linear ? bilinearQuad<Base, W>(l, s, t, sp.border)
                  : nearestQuad<Base, W>(l, s, t, sp.border);
}

// Minified lanes at level d, blended with the next level by w under a filter that blends.
template <GLenum Base, int W>
Quad minQuad(const Sampler &sp, GLint d, const Quad &w, __m128 s, __m128 t) {
    const Quad near = levelQuad<Base, W>(sp, d, sp.minLinear, s, t);
    if (!sp.blendLevels || d >= sp.last) return near;
    return lerp(near, levelQuad<Base, W>(sp, d + 1, sp.minLinear, s, t), w);
}

// The channel lanes of the pixels in the four bits of lanes.
inline Quad laneMask(int lanes) {
    const auto m = [lanes](int k) { return (lanes >> k & 1) ? -1 : 0; };
    return {_mm_set_epi32(m(1), m(1), m(0), m(0)), _mm_set_epi32(m(3), m(3), m(2), m(2))};
}

// Four pixels at their levels of detail: one level (pair) for all of them when they agree,
// else each group of lanes at its own.
template <GLenum Base, int W>
Quad lodQuad(const Sampler &sp, __m128 lambda, __m128 s, __m128 t) {
    const int mag = _mm_movemask_ps(_mm_cmple_ps(lambda, _mm_set1_ps(sp.magLimit)));
    if (mag == 0xF) return levelQuad<Base, W>(sp, 0, sp.magLinear, s, t);
    const LevelChoice c = levelsOf(sp, lambda);
    const Quad w = spread(_mm_packs_epi32(weights15(c.w), _mm_setzero_si128()), false);
    alignas(16) GLint d[4];
    _mm_store_si128((__m128i *)d, c.d);
    if (mag == 0 && d[0] == d[1] && d[0] == d[2] && d[0] == d[3])
        return minQuad<Base, W>(sp, d[0], w, s, t);
    Quad out = {_mm_setzero_si128(), _mm_setzero_si128()};
    for (int left = 0xF; left;) {
        const int k = __builtin_ctz((unsigned)left);
        int lanes = left & mag;
        Quad part;
        if (mag >> k & 1) {
            part = levelQuad<Base, W>(sp, 0, sp.magLinear, s, t);
        } else {
            lanes = 0;
            for (int j = 0; j < 4; j++)
                if ((left & ~mag) >> j & 1 && d[j] == d[k]) lanes |= 1 << j;
            part = minQuad<Base, W>(sp, d[k], w, s, t);
        }
        const Quad m = laneMask(lanes);
        out = {select16(m.lo, part.lo, out.lo), select16(m.hi, part.hi, out.hi)};
        left &= ~lanes;
    }
    return out;
}

// Texels R, G, B, A to the colours' order B, G, R, A.
inline __m128i swapRB(__m128i v) {
    const int order = _MM_SHUFFLE(3, 0, 1, 2);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, order), order);
}

// The texels of pixels k0 .. k0 + n - 1 of the span (from pixel 0 of c), two pixels a vector
// (rounded up to whole quads): at their level of detail (Filter 2) or magnified at the base
// level with the nearest (0) or linear (1) filter.
template <GLenum Base, int W, int Filter>
void sampleSpan(const Sampler &sp, SpanCoords &c, GLint k0, GLint n, __m128i *out) {
    const __glTextureGradient &g = *c.g;
    // Copies, which the texel stores (that may alias anything) leave in registers.
    [[maybe_unused]] const Level l0 = sp.level[0];
    [[maybe_unused]] const __m128i border = sp.border;
    const __m128 ds = _mm_set1_ps(g.dsdx), dt = _mm_set1_ps(g.dtdx), dq = _mm_set1_ps(g.dqwdx);
    const __m128 s0 = _mm_set1_ps(c.s), t0 = _mm_set1_ps(c.t), q0 = _mm_set1_ps(c.q);
    __m128 k = _mm_add_ps(_mm_set1_ps((GLfloat)k0), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
    for (GLint x = 0; x < n; x += 4, k = _mm_add_ps(k, _mm_set1_ps(4.0f))) {
        const __m128 iq = _mm_div_ps(_mm_set1_ps(1.0f), _mm_add_ps(q0, _mm_mul_ps(k, dq)));
        const __m128 sq = _mm_mul_ps(_mm_add_ps(s0, _mm_mul_ps(k, ds)), iq);
        const __m128 tq = _mm_mul_ps(_mm_add_ps(t0, _mm_mul_ps(k, dt)), iq);
        const __m128 s = tame4(sq), t = tame4(tq);
        Quad q;
        if (Filter == 2)
            q = lodQuad<Base, W>(sp, lambdaQuad(sp, g, sq, tq, iq), s, t);
        else if (Filter == 1)
            q = bilinearQuad<Base, W>(sp.level[0], s, t, sp.border);
        else
            q = nearestQuad<Base, W>(sp.level[0], s, t, sp.border);
        out[x / 2] = swapRB(q.lo), out[x / 2 + 1] = swapRB(q.hi);
    }
}

// ---- affine spans ---------------------------------------------------------------------------

// A span whose q does not change, repeating over power-of-two sizes with linear filters, steps
// its texel coordinates in 0.32 fixed point from the general path's coordinates at its first
// pixel, within 2^-20 texels of them over the longest span.

// x modulo 1 in 0.32 fixed point (to 2^-31), for |x| < 2^31.
inline GLuint fraction32(double x) {
    const GLint i = (GLint)x;
    const double f = x - (double)(x < (double)i ? i - 1 : i);
    return f < 1.0 ? (GLuint)(GLint)(f * 2147483648.0) << 1 : 0u;  // 1 - 2^-60 rounds to 1
}

// An axis of n texels whose texel coordinate u - 1/2 is u at pixel 0, changing by du a pixel.
FixedAxis fixedAxis(GLfloat u, GLfloat du, GLint n) {
    const GLuint u0 = fraction32((double)u / n), d = fraction32((double)du / n);
    const GLint index = 32 - __builtin_ctz((unsigned)n);  // n is a power of two
    return {_mm_setr_epi32((int)u0, (int)(u0 + d), (int)(u0 + 2 * d), (int)(u0 + 3 * d)),
            _mm_set1_epi32((int)(4 * d)), _mm_cvtsi32_si128(index), _mm_cvtsi32_si128(index - 15),
            n};
}

FixedCoords fixedCoords(const Level &l, const SpanCoords &c) {
    const __glTextureGradient &g = *c.g;
    const GLfloat iq = 1.0f / c.q;
    return {fixedAxis(c.s * iq * l.s.fn - 0.5f, g.dsdx * iq * l.s.fn, l.s.n),
            fixedAxis(c.t * iq * l.t.fn - 0.5f, g.dtdx * iq * l.t.fn, l.t.n)};
}

template <GLenum Base>
RAS_TEXEL_INLINE Quad fixedQuad(const Level &l, __m128i border, FixedCoords *f) {
    const Quad q =
        bilinearAt<Base, kRepeatPow2>(l, fixedAxisQuad(f->s), fixedAxisQuad(f->t), border);
    f->s.u = _mm_add_epi32(f->s.u, f->s.du), f->t.u = _mm_add_epi32(f->t.u, f->t.du);
    return q;
}

// The texels of level l for n pixels into out (Blend: blended by w over those in out; Swap: in
// the colours' order). The level and the coordinates are copied so that the stores of texels
// (which may alias anything) leave them in registers.
template <GLenum Base, bool Blend, bool Swap>
void affineLevel(const Level &level, __m128i border, FixedCoords *coords, const Quad &w, GLint n,
                 __m128i *out) {
    const Level l = level;
    FixedCoords f = *coords;
    for (GLint x = 0; x < n; x += 4, out += 2) {
        Quad q = fixedQuad<Base>(l, border, &f);
        if (Blend) q = lerp({out[0], out[1]}, q, w);
        out[0] = Swap ? swapRB(q.lo) : q.lo, out[1] = Swap ? swapRB(q.hi) : q.hi;
    }
    *coords = f;
}

// One level, or two blended: the second in a pass of its own, which leaves each pass enough
// registers.
template <GLenum Base, bool Two>
void affineSpan(const Sampler &sp, SpanCoords &c, GLint, GLint n, __m128i *out) {
    const AffineLevels &lv = c.levels;
    const Quad w = {_mm_set1_epi16((short)lv.w), _mm_set1_epi16((short)lv.w)};
    affineLevel<Base, false, !Two>(sp.level[lv.d0], sp.border, &c.fixed[0], w, n, out);
    if (Two) affineLevel<Base, true, true>(sp.level[lv.d1], sp.border, &c.fixed[1], w, n, out);
}

inline bool inRange(GLfloat v) { return v >= -65536.0f && v <= 65536.0f; }

// Whether the n pixels of the span keep q and stay within the range the general path tames
// coordinates to (so neither is infinite or not a number).
bool affine(const SpanCoords &c, GLint n) {
    const __glTextureGradient &g = *c.g;
    if (g.dqwdx != 0.0f || !(c.q != 0.0f)) return false;
    const GLfloat iq = 1.0f / c.q, k = (GLfloat)(n - 1);
    return inRange(iq) && inRange(c.s * iq) && inRange(c.t * iq) &&
           inRange((c.s + k * g.dsdx) * iq) && inRange((c.t + k * g.dtdx) * iq);
}

// The levels of an affine span (filter 1: magnified, bilinear; 2: by the level of detail, the
// same at every pixel since q does not change), as the general path picks them; false when
// they are not filtered linearly.
bool affineLevels(const Sampler &sp, const SpanCoords &c, int filter, AffineLevels *out) {
    *out = {0, -1, 0};
    if (filter == 1) return true;
    if (filter == 0) return false;
    const GLfloat iq = 1.0f / c.q, W = sp.level[0].s.fn, H = sp.level[0].t.fn;
    const GLfloat rho2 = rasTextureScale2(c.s * iq, c.t * iq, iq, *c.g, W, H);
    const GLfloat lambda = rasAdjustLambda(rasTextureLambda(rho2), sp.lod);
    if (lambda <= sp.magLimit) return sp.magLinear;
    if (!sp.minLinear) return false;
    const LevelChoice l = levelsOf(sp, _mm_set1_ps(lambda));
    const GLint d = _mm_cvtsi128_si32(l.d);
    *out = {d, sp.blendLevels && d < sp.last ? d + 1 : -1, _mm_cvtsi128_si32(weights15(l.w))};
    return true;
}

typedef void (*SampleProc)(const Sampler &sp, SpanCoords &c, GLint k0, GLint n, __m128i *out);

// The sampling of a span of n pixels (for an affine one, its levels and coordinates in c).
template <GLenum Base>
SampleProc sampleProcOf(const Sampler &sp, const __glTexture *tex, SpanCoords *c, GLint n) {
    static const SampleProc procs[2][3] = {
        {sampleSpan<Base, kRepeatPow2, 0>, sampleSpan<Base, kRepeatPow2, 1>,
         sampleSpan<Base, kRepeatPow2, 2>},
        {sampleSpan<Base, kAnyWrap, 0>, sampleSpan<Base, kAnyWrap, 1>,
         sampleSpan<Base, kAnyWrap, 2>}};
    const GLint w = sp.level[0].s.n, h = sp.level[0].t.n;
    const bool pow2 = (w & (w - 1)) == 0 && (h & (h - 1)) == 0;
    const int wrap = tex->sWrapMode == GL_REPEAT && tex->tWrapMode == GL_REPEAT && pow2 ? 0 : 1;
    // The level of detail matters only when minification filters differently.
    const GLenum minFilter = tex->minFilter, magFilter = tex->magFilter;
    const int filter = sp.mipmap || minFilter != magFilter ? 2 : magFilter == GL_LINEAR ? 1 : 0;
    if (wrap == 0 && affine(*c, n) && affineLevels(sp, *c, filter, &c->levels)) {
        c->fixed[0] = fixedCoords(sp.level[c->levels.d0], *c);
        if (c->levels.d1 < 0) return affineSpan<Base, false>;
        c->fixed[1] = fixedCoords(sp.level[c->levels.d1], *c);
        return affineSpan<Base, true>;
    }
    return procs[wrap][filter];
}

// ---- environment ----------------------------------------------------------------------------

struct EnvRec {
    __m128i main, alpha, colour;
};

typedef void (*EnvProc)(GLuint *fb, GLint n, const __m128i *texels, const EnvRec &e);

template <class F, bool Full>
void envRun(GLuint *fb, GLint n, const __m128i *texels, const EnvRec &e) {
    F f{};
    if constexpr (std::is_same<F, EnvBlend>::value) f.colour = e.colour;
    envSpan(fb, n, texels, EnvLanes<F, Full>{f, e.main, e.alpha});
}

// Lanes B, G, R, A of two pixels.
inline __m128i lanes(bool rgb, bool a) {
    const short c = rgb ? -1 : 0, x = a ? -1 : 0;
    return _mm_setr_epi16(c, c, c, x, c, c, c, x);
}

template <class F>
EnvProc envOf(bool rgb, bool a, EnvRec *e) {
    e->main = lanes(rgb, a);
    return rgb && a ? envRun<F, true> : envRun<F, false>;
}

// The environment of the unit for a base format, its lanes in e.
EnvProc envProcOf(const __glContextRec *ctx, GLint unit, GLenum base, EnvRec *e) {
    const bool rgb = base != GL_ALPHA, intensity = base == GL_INTENSITY;
    const bool a = base == GL_ALPHA || base == GL_LUMINANCE_ALPHA || base == GL_RGBA || intensity;
    e->alpha = lanes(false, a && !intensity);
    switch (ctx->state.texture_EnvMode[unit]) {
    case GL_MODULATE: e->alpha = lanes(false, false); return envOf<EnvModulate>(rgb, a, e);
    case GL_REPLACE: e->alpha = lanes(false, false); return envOf<EnvReplace>(rgb, a, e);
    case GL_DECAL:
        e->alpha = lanes(false, false);
        if (base == GL_RGB || base == GL_LUMINANCE) return envOf<EnvReplace>(true, false, e);
        return envOf<EnvDecal>(rgb && a, false, e);
    case GL_ADD: return envOf<EnvAdd>(rgb, intensity, e);
    default: {
        const __glColor4 &c = ctx->state.texture_EnvColor[unit];
        const auto fixed = [](GLfloat v) { return (short)(GLint)(v * 255.0f * 256.0f + 0.5f); };
        const short b = fixed(c.B), g = fixed(c.G), r = fixed(c.R), al = fixed(c.A);
        e->colour = _mm_setr_epi16(b, g, r, al, b, g, r, al);
        return envOf<EnvBlend>(rgb, intensity, e);
    }
    }
}

// ---- spans ----------------------------------------------------------------------------------

inline GLuint wordOf(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    const auto byte = [](GLfloat v) {
        const GLfloat x = v * 255.0f + 0.5f;
        return x > 0.0f ? (x < 255.0f ? (GLuint)x : 255u) : 0u;
    };
    return byte(a) << 24 | byte(b) << 16 | byte(g) << 8 | byte(r);
}

bool isMipmap(GLenum f) { return f != GL_NEAREST && f != GL_LINEAR; }

Axis axisOf(GLint n, GLenum mode) { return {n, (GLfloat)n, mode}; }

bool makeSampler(const __glContextRec *ctx, GLint unit, const __glTexture *tex, Sampler *sp) {
    const GLint levels = tex->activeLevels > 0 ? tex->activeLevels : 1;
    for (GLint k = 0; k < levels; k++) {
        const __glTextureLevel &l = tex->level[tex->baseLevel + k];
        if (!l.data || l.border != 0) return false;
        sp->level[k] = {l.data, axisOf(l.width2, tex->sWrapMode),
                        axisOf(l.height2, tex->tWrapMode)};
    }
    sp->last = levels - 1;
    sp->lod =
        rasLodRange(ctx->state.texture_LodBias[unit] + tex->lodBias, tex->minLod, tex->maxLod);
    const GLenum m = tex->minFilter;
    sp->mipmap = isMipmap(m);
    sp->blendLevels = m == GL_NEAREST_MIPMAP_LINEAR || m == GL_LINEAR_MIPMAP_LINEAR;
    sp->minLinear = m == GL_LINEAR || m == GL_LINEAR_MIPMAP_NEAREST || m == GL_LINEAR_MIPMAP_LINEAR;
    sp->magLinear = tex->magFilter == GL_LINEAR;
    sp->magLimit =
        sp->magLinear && (m == GL_NEAREST_MIPMAP_NEAREST || m == GL_NEAREST_MIPMAP_LINEAR) ? 0.5f
                                                                                           : 0.0f;
    GLfloat b[4];
    rasBorderTexel(tex, tex->level[tex->baseLevel].baseFormat, b);
    sp->border = _mm_set1_epi32((int)wordOf(b[0], b[1], b[2], b[3]));
    return true;
}

// Pixels of a span sampled before the environment runs over them.
const GLint kChunk = 64;

// Samples the span a chunk at a time and hands each chunk's texels to the environment.
template <class Apply>
void eachChunk(const Sampler &sp, SpanCoords &c, SampleProc sample, GLuint *fb, GLint n,
               const Apply &apply) {
    __m128i texels[kChunk / 2];
    for (GLint k = 0; k < n; k += kChunk) {
        const GLint m = n - k < kChunk ? n - k : kChunk;
        sample(sp, c, k, m, texels);
        apply(fb + k, m, texels);
    }
}

template <GLenum Base>
void fastSpan(__glContextRec *ctx, GLint unit, const __glFragment *frag, const __glShade *sh,
              GLint x0, GLint n) {
    const __glTexture *tex = ctx->texture.Active[unit];
    Sampler sp;
    if (!makeSampler(ctx, unit, tex, &sp))
        return rasScanlineRasterTexture_2D(ctx, unit, frag, sh, x0, n);
    const __glTextureCoords &c0 = frag->tex[unit];
    const __glTextureGradient &g = sh->tex[unit];
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    SpanCoords c = {c0.s + adv * g.dsdx, c0.t + adv * g.dtdx, c0.qw + adv * g.dqwdx, &g, {}, {}};
    const SampleProc sample = sampleProcOf<Base>(sp, tex, &c, n);
    GLuint *fb = ctx->buffer.ScanlineFB + x0;
    if (ctx->state.texture_EnvMode[unit] == GL_COMBINE) {
        CombineRec r;
        const CombineProc combine =
            combineProcOf(ctx->state.texture_Combine[unit], ctx->state.texture_EnvColor[unit], &r);
        r.fb = fb, r.primary = ctx->buffer.ScanlinePrimary + x0;
        return eachChunk(sp, c, sample, fb, n,
                         [&](GLuint *f, GLint m, const __m128i *t) { combine(f, m, t, r); });
    }
    EnvRec e;
    const EnvProc env = envProcOf(ctx, unit, Base, &e);
    eachChunk(sp, c, sample, fb, n, [&](GLuint *f, GLint m, const __m128i *t) { env(f, m, t, e); });
}

}  // namespace
#endif

__glTextureSpanProc rasFastTextureSpan(const __glContextRec *ctx, GLint unit) {
#ifndef __SSE2__
    // Without vector registers the general path is as fast.
    (void)ctx, (void)unit;
    return nullptr;
#else
    const __glTexture *tex = ctx->texture.Active[unit];
    if (!tex || tex->dim != 2) return nullptr;
    const __glTextureLevel &base = tex->level[tex->baseLevel];
    if (base.internalType != GL_UNSIGNED_BYTE) return nullptr;
    switch (base.baseFormat) {
    case GL_RGBA: return fastSpan<GL_RGBA>;
    case GL_RGB: return fastSpan<GL_RGB>;
    case GL_LUMINANCE: return fastSpan<GL_LUMINANCE>;
    case GL_LUMINANCE_ALPHA: return fastSpan<GL_LUMINANCE_ALPHA>;
    case GL_ALPHA: return fastSpan<GL_ALPHA>;
    case GL_INTENSITY: return fastSpan<GL_INTENSITY>;
    default: return nullptr;
    }
#endif
}
