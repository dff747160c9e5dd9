// Texturing of spans for 2D, 3D and cube-map textures of 8-bit texels without a border, four
// pixels at a time in integers: coordinates, cube faces and the level of detail in float lanes
// (the same operations as the general path, so the same faces, texels and levels), texels
// filtered in 16-bit lanes and the environment applied to the row's colours in a second pass
// over each chunk of 64 pixels. The wrap modes, filters and environment are chosen once per
// span; 1D textures, borders and other storage stay on the general path.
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
    const Sampler *faces;       // a cube map's six faces, this one first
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
    GLfloat s, t, r, q;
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

// rasTextureLambda and rasAdjustLambda of four squared scale factors.
inline __m128 lambdaOf(const Sampler &sp, __m128 rho2) {
    __m128 l = _mm_mul_ps(_mm_set1_ps(0.5f), log2Quad(rho2));
    const __m128 huge = _mm_cmpgt_ps(rho2, _mm_set1_ps(1e30f));
    l = _mm_or_ps(_mm_and_ps(huge, _mm_set1_ps(1000.0f)), _mm_andnot_ps(huge, l));
    const __m128 some = _mm_cmpgt_ps(rho2, _mm_set1_ps(1e-30f));
    l = _mm_or_ps(_mm_and_ps(some, l), _mm_andnot_ps(some, _mm_set1_ps(-1000.0f)));
    l = _mm_max_ps(_mm_add_ps(l, _mm_set1_ps(sp.lod.bias)), _mm_set1_ps(sp.lod.lo));
    return _mm_min_ps(l, _mm_set1_ps(sp.lod.hi));
}

// The level of detail of four pixels from the derivatives of their texel coordinates, as
// rasTextureScale2 (Dim 2) or the general path's volume scale (Dim 3, r at rq) give them.
template <int Dim>
inline __m128 lambdaQuad(const Sampler &sp, const __glTextureGradient &g, __m128 sq, __m128 tq,
                         __m128 rq, __m128 iq) {
    const __m128 wi = _mm_mul_ps(_mm_set1_ps(sp.level[0].s.fn), iq);
    const __m128 hi = _mm_mul_ps(_mm_set1_ps(sp.level[0].t.fn), iq);
    const auto d = [](__m128 scale, GLfloat dc, __m128 c, GLfloat dq) {
        return _mm_mul_ps(scale, _mm_sub_ps(_mm_set1_ps(dc), _mm_mul_ps(c, _mm_set1_ps(dq))));
    };
    const __m128 dudx = d(wi, g.dsdx, sq, g.dqwdx), dvdx = d(hi, g.dtdx, tq, g.dqwdx);
    const __m128 dudy = d(wi, g.dsdy, sq, g.dqwdy), dvdy = d(hi, g.dtdy, tq, g.dqwdy);
    __m128 ax = _mm_add_ps(_mm_mul_ps(dudx, dudx), _mm_mul_ps(dvdx, dvdx));
    __m128 ay = _mm_add_ps(_mm_mul_ps(dudy, dudy), _mm_mul_ps(dvdy, dvdy));
    if constexpr (Dim == 3) {
        const __m128 di = _mm_mul_ps(_mm_set1_ps(sp.level[0].r.fn), iq);
        const __m128 dwdx = d(di, g.drdx, rq, g.dqwdx), dwdy = d(di, g.drdy, rq, g.dqwdy);
        ax = _mm_add_ps(ax, _mm_mul_ps(dwdx, dwdx)), ay = _mm_add_ps(ay, _mm_mul_ps(dwdy, dwdy));
    }
    return lambdaOf(sp, _mm_max_ps(ax, ay));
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

// Texels of four pixels at a level of a 2D or 3D texture (Dim 2: r is not read), filtered
// linearly or not.
template <GLenum Base, int W, int Dim, bool Linear>
RAS_TEXEL_INLINE Quad filteredQuad(const Level &l, __m128i border, __m128 s, __m128 t, __m128 r) {
    if (Dim == 3)
        return Linear ? trilinearQuad<Base, W>(l, s, t, r, border)
                      : nearestVolume<Base, W>(l, s, t, r, border);
    return Linear ? bilinearQuad<Base, W>(l, s, t, border) : nearestQuad<Base, W>(l, s, t, border);
}

template <GLenum Base, int W, int Dim>
Quad levelQuad(const Sampler &sp, GLint d, bool linear, __m128 s, __m128 t, __m128 r) {
    const Level &l = sp.level[d];
    return linear ? filteredQuad<Base, W, Dim, true>(l, sp.border, s, t, r)
                  : filteredQuad<Base, W, Dim, false>(l, sp.border, s, t, r);
}

// Minified lanes at level d, blended with the next level by w under a filter that blends.
template <GLenum Base, int W, int Dim>
Quad minQuad(const Sampler &sp, GLint d, const Quad &w, __m128 s, __m128 t, __m128 r) {
    const Quad near = levelQuad<Base, W, Dim>(sp, d, sp.minLinear, s, t, r);
    if (!sp.blendLevels || d >= sp.last) return near;
    return lerp(near, levelQuad<Base, W, Dim>(sp, d + 1, sp.minLinear, s, t, r), w);
}

// The channel lanes of the pixels in the four bits of lanes.
inline Quad laneMask(int lanes) {
    const auto m = [lanes](int k) { return (lanes >> k & 1) ? -1 : 0; };
    return {_mm_set_epi32(m(1), m(1), m(0), m(0)), _mm_set_epi32(m(3), m(3), m(2), m(2))};
}

// The pixels in the four bits of lanes taken from part.
inline void keepLanes(Quad *out, const Quad &part, int lanes) {
    const Quad m = laneMask(lanes);
    *out = {select16(m.lo, part.lo, out->lo), select16(m.hi, part.hi, out->hi)};
}

// Four pixels at their levels of detail: one level (pair) for all of them when they agree,
// else each group of lanes at its own.
template <GLenum Base, int W, int Dim>
Quad lodQuad(const Sampler &sp, __m128 lambda, __m128 s, __m128 t, __m128 r) {
    const int mag = _mm_movemask_ps(_mm_cmple_ps(lambda, _mm_set1_ps(sp.magLimit)));
    if (mag == 0xF) return levelQuad<Base, W, Dim>(sp, 0, sp.magLinear, s, t, r);
    const LevelChoice c = levelsOf(sp, lambda);
    const Quad w = spread(_mm_packs_epi32(weights15(c.w), _mm_setzero_si128()), false);
    alignas(16) GLint d[4];
    _mm_store_si128((__m128i *)d, c.d);
    if (mag == 0 && d[0] == d[1] && d[0] == d[2] && d[0] == d[3])
        return minQuad<Base, W, Dim>(sp, d[0], w, s, t, r);
    Quad out = {_mm_setzero_si128(), _mm_setzero_si128()};
    for (int left = 0xF; left;) {
        const int k = __builtin_ctz((unsigned)left);
        int lanes = left & mag;
        Quad part;
        if (mag >> k & 1) {
            part = levelQuad<Base, W, Dim>(sp, 0, sp.magLinear, s, t, r);
        } else {
            lanes = 0;
            for (int j = 0; j < 4; j++)
                if ((left & ~mag) >> j & 1 && d[j] == d[k]) lanes |= 1 << j;
            part = minQuad<Base, W, Dim>(sp, d[k], w, s, t, r);
        }
        keepLanes(&out, part, lanes);
        left &= ~lanes;
    }
    return out;
}

// Texels R, G, B, A to the colours' order B, G, R, A.
inline __m128i swapRB(__m128i v) {
    const int order = _MM_SHUFFLE(3, 0, 1, 2);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, order), order);
}

// The texels of pixels k0 .. k0 + n - 1 of the span (from pixel 0 of c) of a 2D or 3D texture,
// two pixels a vector (rounded up to whole quads): at their level of detail (Filter 2) or
// magnified at the base level with the nearest (0) or linear (1) filter.
template <GLenum Base, int W, int Filter, int Dim>
void sampleSpan(const Sampler &sp, SpanCoords &c, GLint k0, GLint n, __m128i *out) {
    const __glTextureGradient &g = *c.g;
    // Copies, which the texel stores (that may alias anything) leave in registers.
    [[maybe_unused]] const Level l0 = sp.level[0];
    [[maybe_unused]] const __m128i border = sp.border;
    const __m128 ds = _mm_set1_ps(g.dsdx), dt = _mm_set1_ps(g.dtdx), dq = _mm_set1_ps(g.dqwdx);
    const __m128 s0 = _mm_set1_ps(c.s), t0 = _mm_set1_ps(c.t), q0 = _mm_set1_ps(c.q);
    [[maybe_unused]] const __m128 dr = _mm_set1_ps(g.drdx), r0 = _mm_set1_ps(c.r);
    __m128 k = _mm_add_ps(_mm_set1_ps((GLfloat)k0), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
    for (GLint x = 0; x < n; x += 4, k = _mm_add_ps(k, _mm_set1_ps(4.0f))) {
        const __m128 iq = _mm_div_ps(_mm_set1_ps(1.0f), _mm_add_ps(q0, _mm_mul_ps(k, dq)));
        const __m128 sq = _mm_mul_ps(_mm_add_ps(s0, _mm_mul_ps(k, ds)), iq);
        const __m128 tq = _mm_mul_ps(_mm_add_ps(t0, _mm_mul_ps(k, dt)), iq);
        const __m128 rq =
            Dim == 3 ? _mm_mul_ps(_mm_add_ps(r0, _mm_mul_ps(k, dr)), iq) : _mm_setzero_ps();
        const __m128 s = tame4(sq), t = tame4(tq), r = Dim == 3 ? tame4(rq) : rq;
        Quad q;
        if (Filter == 2)
            q = lodQuad<Base, W, Dim>(sp, lambdaQuad<Dim>(sp, g, sq, tq, rq, iq), s, t, r);
        else
            q = filteredQuad<Base, W, Dim, Filter == 1>(sp.level[0], sp.border, s, t, r);
        out[x / 2] = swapRB(q.lo), out[x / 2 + 1] = swapRB(q.hi);
    }
}

// ---- cube maps ------------------------------------------------------------------------------

inline __m128 absQuad(__m128 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }

inline __m128 selectPs(__m128 m, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b));
}

// The major axes of four directions as the general path picks them (x before y before z where
// they tie): masks of the lanes whose axis is x, is y (else z), and whose face is the negative
// one.
struct MajorAxis {
    __m128 x, y, neg;
};

inline MajorAxis majorAxis(__m128 x, __m128 y, __m128 z) {
    const __m128 ax = absQuad(x), ay = absQuad(y), az = absQuad(z);
    const __m128 mx = _mm_and_ps(_mm_cmpge_ps(ax, ay), _mm_cmpge_ps(ax, az));
    const __m128 my = _mm_andnot_ps(mx, _mm_cmpge_ps(ay, az));
    const __m128 major = selectPs(mx, x, selectPs(my, y, z));
    return {mx, my, _mm_cmpnge_ps(major, _mm_setzero_ps())};
}

// The faces of the lanes: 0 .. 5 for +X, -X, +Y, -Y, +Z, -Z.
inline __m128i faceIndices(const MajorAxis &m) {
    const __m128i x = _mm_and_si128(_mm_castps_si128(m.x), _mm_set1_epi32(4));
    const __m128i y = _mm_and_si128(_mm_castps_si128(m.y), _mm_set1_epi32(2));
    const __m128i axis = _mm_sub_epi32(_mm_set1_epi32(4), _mm_or_si128(x, y));
    return _mm_sub_epi32(axis, _mm_castps_si128(m.neg));
}

// The (s, t) of four directions on the faces of m: (sc / |ma| + 1) / 2 and (tc / |ma| + 1) / 2
// with sc, tc and ma as OpenGL 1.3 assigns them per face.
inline void faceCoordsQuad(const MajorAxis &m, __m128 x, __m128 y, __m128 z, __m128 *s, __m128 *t) {
    const __m128 sign = _mm_set1_ps(-0.0f), flip = _mm_and_ps(m.neg, sign);
    // sc: -z on +X, z on -X, x on +-Y and +Z, -x on -Z; tc: z on +Y, -z on -Y, else -y.
    const __m128 sc =
        selectPs(m.x, _mm_xor_ps(z, _mm_xor_ps(sign, flip)), selectPs(m.y, x, _mm_xor_ps(x, flip)));
    const __m128 tc = selectPs(m.y, _mm_xor_ps(z, flip), _mm_xor_ps(y, sign));
    const __m128 ma = absQuad(selectPs(m.x, x, selectPs(m.y, y, z)));
    const __m128 k =
        _mm_and_ps(_mm_cmpneq_ps(ma, _mm_setzero_ps()), _mm_div_ps(_mm_set1_ps(0.5f), ma));
    const __m128 half = _mm_set1_ps(0.5f);
    *s = _mm_add_ps(_mm_mul_ps(sc, k), half), *t = _mm_add_ps(_mm_mul_ps(tc, k), half);
}

// The level of detail of four pixels at unprojected coordinates (x, y, z, q), (s, t) on their
// faces m: the change of the face coordinates to the neighbours along x and along y, on the
// pixel's own face, as the general path takes it.
inline __m128 cubeLambda(const Sampler &sp, const __glTextureGradient &g, const MajorAxis &m,
                         const __m128 (&c)[4], __m128 s, __m128 t) {
    const auto change = [&](GLfloat ds, GLfloat dt, GLfloat dr, GLfloat dq) {
        const __m128 i = _mm_div_ps(_mm_set1_ps(1.0f), _mm_add_ps(c[3], _mm_set1_ps(dq)));
        const auto at = [i](__m128 v, GLfloat d) {
            return _mm_mul_ps(_mm_add_ps(v, _mm_set1_ps(d)), i);
        };
        __m128 sn, tn;
        faceCoordsQuad(m, at(c[0], ds), at(c[1], dt), at(c[2], dr), &sn, &tn);
        const __m128 a = _mm_sub_ps(sn, s), b = _mm_sub_ps(tn, t);
        return _mm_add_ps(_mm_mul_ps(a, a), _mm_mul_ps(b, b));
    };
    const __m128 ax = change(g.dsdx, g.dtdx, g.drdx, g.dqwdx);
    const __m128 ay = change(g.dsdy, g.dtdy, g.drdy, g.dqwdy);
    const __m128 n = _mm_set1_ps(sp.level[0].s.fn);
    return lambdaOf(sp, _mm_mul_ps(_mm_mul_ps(_mm_max_ps(ax, ay), n), n));
}

template <GLenum Base, int W, int Filter>
RAS_TEXEL_INLINE Quad faceQuad(const Sampler &f, __m128 lambda, __m128 s, __m128 t) {
    const __m128 r = _mm_setzero_ps();
    if (Filter == 2) return lodQuad<Base, W, 2>(f, lambda, s, t, r);
    return filteredQuad<Base, W, 2, Filter == 1>(f.level[0], f.border, s, t, r);
}

// Four pixels of faces f: each face some lane picks sampled for all four, kept in its lanes.
template <GLenum Base, int W, int Filter>
__attribute__((noinline)) Quad mixedFaces(const Sampler *faces, const GLint *f, __m128 lambda,
                                          __m128 s, __m128 t) {
    Quad out = {_mm_setzero_si128(), _mm_setzero_si128()};
    for (int left = 0xF; left;) {
        const int k = __builtin_ctz((unsigned)left);
        int lanes = 0;
        for (int j = 0; j < 4; j++)
            if (left >> j & 1 && f[j] == f[k]) lanes |= 1 << j;
        keepLanes(&out, faceQuad<Base, W, Filter>(faces[f[k]], lambda, s, t), lanes);
        left &= ~lanes;
    }
    return out;
}

// Four pixels on their faces, mostly one.
template <GLenum Base, int W, int Filter>
RAS_TEXEL_INLINE Quad cubeQuad(const Sampler *faces, __m128i face, __m128 lambda, __m128 s,
                               __m128 t) {
    alignas(16) GLint f[4];
    _mm_store_si128((__m128i *)f, face);
    if (f[0] == f[1] && f[0] == f[2] && f[0] == f[3])
        return faceQuad<Base, W, Filter>(faces[f[0]], lambda, s, t);
    return mixedFaces<Base, W, Filter>(faces, f, lambda, s, t);
}

// sampleSpan for a cube map: each pixel on the face its direction points at.
template <GLenum Base, int W, int Filter>
void sampleCube(const Sampler &sp, SpanCoords &c, GLint k0, GLint n, __m128i *out) {
    const __glTextureGradient &g = *c.g;
    const __m128 d[4] = {_mm_set1_ps(g.dsdx), _mm_set1_ps(g.dtdx), _mm_set1_ps(g.drdx),
                         _mm_set1_ps(g.dqwdx)};
    const __m128 c0[4] = {_mm_set1_ps(c.s), _mm_set1_ps(c.t), _mm_set1_ps(c.r), _mm_set1_ps(c.q)};
    __m128 k = _mm_add_ps(_mm_set1_ps((GLfloat)k0), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
    // Where q does not change, neither does 1 / q (k 0 = 0 at every pixel).
    const bool affineQ = g.dqwdx == 0.0f;
    const __m128 iq0 = _mm_div_ps(_mm_set1_ps(1.0f), _mm_add_ps(c0[3], _mm_mul_ps(k, d[3])));
    for (GLint x = 0; x < n; x += 4, k = _mm_add_ps(k, _mm_set1_ps(4.0f))) {
        __m128 v[4];
        for (int a = 0; a < 4; a++) v[a] = _mm_add_ps(c0[a], _mm_mul_ps(k, d[a]));
        const __m128 iq = affineQ ? iq0 : _mm_div_ps(_mm_set1_ps(1.0f), v[3]);
        const __m128 px = _mm_mul_ps(v[0], iq), py = _mm_mul_ps(v[1], iq),
                     pz = _mm_mul_ps(v[2], iq);
        const MajorAxis m = majorAxis(px, py, pz);
        __m128 s, t;
        faceCoordsQuad(m, px, py, pz, &s, &t);
        const __m128 lambda = Filter == 2 ? cubeLambda(sp, g, m, v, s, t) : _mm_setzero_ps();
        const Quad q =
            cubeQuad<Base, W, Filter>(sp.faces, faceIndices(m), lambda, tame4(s), tame4(t));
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

// Whether a quad's columns or rows wrap: i0 (or j0) is the level's last.
inline bool wrapsAt(const AxisQuad &x, const AxisQuad &y, const Level &l) {
    const __m128i lastS = _mm_cmpeq_epi32(x.i0, _mm_set1_epi32(l.s.n - 1));
    const __m128i lastT = _mm_cmpeq_epi32(y.i0, _mm_set1_epi32(l.t.n - 1));
    return _mm_movemask_epi8(_mm_or_si128(lastS, lastT)) != 0;
}

// Whether the four pixels read one texel square.
inline bool oneSquare(const AxisQuad &x, const AxisQuad &y) {
    const __m128i sx = _mm_cmpeq_epi32(x.i0, _mm_shuffle_epi32(x.i0, 0));
    const __m128i sy = _mm_cmpeq_epi32(y.i0, _mm_shuffle_epi32(y.i0, 0));
    return _mm_movemask_epi8(_mm_and_si128(sx, sy)) == 0xFFFF;
}

// Shared: the level is magnified so much that the pixels of a quad mostly read one square.
template <GLenum Base, bool Shared>
RAS_TEXEL_INLINE Quad fixedQuad(const Level &l, __m128i border, FixedCoords *f) {
    const AxisQuad x = fixedAxisQuad(f->s), y = fixedAxisQuad(f->t);
    f->s.u = _mm_add_epi32(f->s.u, f->s.du), f->t.u = _mm_add_epi32(f->t.u, f->t.du);
    if (Base != GL_RGBA || wrapsAt(x, y, l)) return bilinearAt<Base, kRepeatPow2>(l, x, y, border);
    // Every texel square lies inside the level: its rows are consecutive.
    const __m128i w = _mm_packs_epi32(x.w, y.w);
    const Quad ws = spread(w, false), wt = spread(w, true);
    if (Shared && oneSquare(x, y)) {
        const size_t i = (size_t)_mm_cvtsi128_si32(x.i0), j = (size_t)_mm_cvtsi128_si32(y.i0);
        return squareQuad(l, (j * (size_t)l.s.n + i) * 4, ws, wt);
    }
    return squaresQuad(l, _mm_packs_epi32(x.i0, y.i0), ws, wt);
}

// The texels of level l for n pixels into out (Blend: blended by w over those in out; Swap: in
// the colours' order). The level and the coordinates are copied so that the stores of texels
// (which may alias anything) leave them in registers.
template <GLenum Base, bool Blend, bool Swap, bool Shared>
void affineLevel(const Level &level, __m128i border, FixedCoords *coords, const Quad &w, GLint n,
                 __m128i *out) {
    const Level l = level;
    FixedCoords f = *coords;
    for (GLint x = 0; x < n; x += 4, out += 2) {
        Quad q = fixedQuad<Base, Shared>(l, border, &f);
        if (Blend) q = lerp({out[0], out[1]}, q, w);
        out[0] = Swap ? swapRB(q.lo) : q.lo, out[1] = Swap ? swapRB(q.hi) : q.hi;
    }
    *coords = f;
}

// One level, or two blended: the second in a pass of its own, which leaves each pass enough
// registers.
template <GLenum Base, bool Two, bool Shared = false>
void affineSpan(const Sampler &sp, SpanCoords &c, GLint, GLint n, __m128i *out) {
    const AffineLevels &lv = c.levels;
    const Quad w = {_mm_set1_epi16((short)lv.w), _mm_set1_epi16((short)lv.w)};
    affineLevel<Base, false, !Two, Shared>(sp.level[lv.d0], sp.border, &c.fixed[0], w, n, out);
    if (Two)
        affineLevel<Base, true, true, Shared>(sp.level[lv.d1], sp.border, &c.fixed[1], w, n, out);
}

// Whether four pixels of an affine span move less than half a texel of level l.
bool closeUp(const Level &l, const SpanCoords &c) {
    const GLfloat iq = 1.0f / c.q;
    return fabsf(c.g->dsdx * iq * l.s.fn) <= 0.125f && fabsf(c.g->dtdx * iq * l.t.fn) <= 0.125f;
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

template <GLenum Base, int W, int Filter, int Dim>
constexpr SampleProc spanProc() {
    if constexpr (Dim == __GL_DIM_CUBE) return sampleCube<Base, W, Filter>;
    return sampleSpan<Base, W, Filter, Dim>;
}

inline bool isPow2(GLint n) { return (n & (n - 1)) == 0; }

// The sampling of a span of n pixels of a 2D, 3D or cube-map texture (for an affine 2D one,
// its levels and coordinates in c).
template <GLenum Base, int Dim>
SampleProc sampleProcOf(const Sampler &sp, const __glTexture *tex, SpanCoords *c, GLint n) {
    static const SampleProc procs[3][3] = {
        {spanProc<Base, kRepeatPow2, 0, Dim>(), spanProc<Base, kRepeatPow2, 1, Dim>(),
         spanProc<Base, kRepeatPow2, 2, Dim>()},
        {spanProc<Base, kAnyWrap, 0, Dim>(), spanProc<Base, kAnyWrap, 1, Dim>(),
         spanProc<Base, kAnyWrap, 2, Dim>()},
        {spanProc<Base, kClampToEdge, 0, Dim>(), spanProc<Base, kClampToEdge, 1, Dim>(),
         spanProc<Base, kClampToEdge, 2, Dim>()}};
    const Level &l = sp.level[0];
    const bool volume = Dim == 3;
    const bool pow2 = isPow2(l.s.n) && isPow2(l.t.n) && (!volume || isPow2(l.r.n));
    const auto all = [tex, volume](GLenum mode) {
        return tex->sWrapMode == mode && tex->tWrapMode == mode &&
               (!volume || tex->rWrapMode == mode);
    };
    const int wrap = all(GL_REPEAT) && pow2 ? 0 : all(GL_CLAMP_TO_EDGE) ? 2 : 1;
    // The level of detail matters only when minification filters differently.
    const GLenum minFilter = tex->minFilter, magFilter = tex->magFilter;
    const int filter = sp.mipmap || minFilter != magFilter ? 2 : magFilter == GL_LINEAR ? 1 : 0;
    if (Dim == 2 && wrap == 0 && affine(*c, n) && affineLevels(sp, *c, filter, &c->levels)) {
        const Level &l0 = sp.level[c->levels.d0];
        c->fixed[0] = fixedCoords(l0, *c);
        const bool shared = Base == GL_RGBA && closeUp(l0, *c);
        if (c->levels.d1 < 0)
            return shared ? affineSpan<Base, false, true> : affineSpan<Base, false>;
        c->fixed[1] = fixedCoords(sp.level[c->levels.d1], *c);
        return shared ? affineSpan<Base, true, true> : affineSpan<Base, true>;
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
        const Axis r = tex->dim == 3 ? axisOf(l.depth2, tex->rWrapMode) : axisOf(1, GL_REPEAT);
        sp->level[k] = {l.data, axisOf(l.width2, tex->sWrapMode), axisOf(l.height2, tex->tWrapMode),
                        r};
    }
    sp->faces = nullptr;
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

// The sampler of a texture, or of each face of a cube map.
bool makeSamplers(const __glContextRec *ctx, GLint unit, const __glTexture *tex, Sampler *sp) {
    if (!tex->faces) return makeSampler(ctx, unit, tex, sp);
    for (GLint f = 0; f < __GL_CUBE_FACES; f++)
        if (!makeSampler(ctx, unit, &tex->faces[f], &sp[f])) return false;
    sp[0].faces = sp;
    return true;
}

// One level of an affine span modulating every channel: each quad's texels go through the
// environment as soon as they are filtered, with no chunk of texels in between.
template <GLenum Base, bool Shared>
void affineModulated(const Sampler &sp, SpanCoords &c, GLuint *fb, GLint n) {
    const Level l = sp.level[c.levels.d0];
    const __m128i border = sp.border, none = _mm_setzero_si128();
    const EnvLanes<EnvModulate, true> env = {{}, none, none};
    FixedCoords f = c.fixed[0];
    GLint x = 0;
    for (; x + 4 <= n; x += 4) {
        const Quad q = fixedQuad<Base, Shared>(l, border, &f);
        envQuad(fb + x, swapRB(q.lo), swapRB(q.hi), env);
    }
    if (x < n) {
        const Quad q = fixedQuad<Base, Shared>(l, border, &f);
        const __m128i t[2] = {swapRB(q.lo), swapRB(q.hi)};
        envSpan(fb + x, n - x, t, env);
    }
}

// Pixels of a span sampled before the environment runs over them.
const GLint kChunk = 256;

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

template <GLenum Base, int Dim>
void fastSpan(__glContextRec *ctx, GLint unit, const __glFragment *frag, const __glShade *sh,
              GLint x0, GLint n) {
    const __glTexture *tex = ctx->texture.Active[unit];
    Sampler samplers[Dim == __GL_DIM_CUBE ? __GL_CUBE_FACES : 1];
    const Sampler &sp = samplers[0];
    if (!makeSamplers(ctx, unit, tex, samplers))
        return Dim == 2 ? rasScanlineRasterTexture_2D(ctx, unit, frag, sh, x0, n)
                        : rasScanlineRasterTexture_R(ctx, unit, frag, sh, x0, n);
    const __glTextureCoords &c0 = frag->tex[unit];
    const __glTextureGradient &g = sh->tex[unit];
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    SpanCoords c = {c0.s + adv * g.dsdx,
                    c0.t + adv * g.dtdx,
                    c0.r + adv * g.drdx,
                    c0.qw + adv * g.dqwdx,
                    &g,
                    {},
                    {}};
    const SampleProc sample = sampleProcOf<Base, Dim>(sp, tex, &c, n);
    GLuint *fb = ctx->buffer.ScanlineFB + x0;
    if (ctx->state.texture_EnvMode[unit] == GL_COMBINE) {
        CombineRec r;
        const GLuint *primary = rasPrimaryRow(ctx, unit);
        const CombineProc combine =
            combineProcOf(ctx->state.texture_Combine[unit], ctx->state.texture_EnvColor[unit],
                          primary == ctx->buffer.ScanlineFB, &r);
        r.fb = fb, r.primary = primary + x0;
        return eachChunk(sp, c, sample, fb, n,
                         [&](GLuint *f, GLint m, const __m128i *t) { combine(f, m, t, r); });
    }
    EnvRec e;
    const EnvProc env = envProcOf(ctx, unit, Base, &e);
    if (env == envRun<EnvModulate, true>) {
        if (sample == affineSpan<Base, false>) return affineModulated<Base, false>(sp, c, fb, n);
        if (sample == affineSpan<Base, false, true>)
            return affineModulated<Base, true>(sp, c, fb, n);
    }
    eachChunk(sp, c, sample, fb, n, [&](GLuint *f, GLint m, const __m128i *t) { env(f, m, t, e); });
}

template <int Dim>
__glTextureSpanProc spanOfFormat(const __glTextureLevel &base) {
    if (base.internalType != GL_UNSIGNED_BYTE) return nullptr;
    switch (base.baseFormat) {
    case GL_RGBA: return fastSpan<GL_RGBA, Dim>;
    case GL_RGB: return fastSpan<GL_RGB, Dim>;
    case GL_LUMINANCE: return fastSpan<GL_LUMINANCE, Dim>;
    case GL_LUMINANCE_ALPHA: return fastSpan<GL_LUMINANCE_ALPHA, Dim>;
    case GL_ALPHA: return fastSpan<GL_ALPHA, Dim>;
    case GL_INTENSITY: return fastSpan<GL_INTENSITY, Dim>;
    default: return nullptr;
    }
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
    if (!tex) return nullptr;
    switch (tex->dim) {
    case 2: return spanOfFormat<2>(__glBaseLevel(tex));
    case 3: return spanOfFormat<3>(__glBaseLevel(tex));
    case __GL_DIM_CUBE: return spanOfFormat<__GL_DIM_CUBE>(__glBaseLevel(tex));
    default: return nullptr;
    }
#endif
}
