// Texels of four pixels at once in SSE2 registers: coordinates wrapped to texel indices,
// texels read by a vector of four offsets and filtered in 16-bit lanes of 8.6 fixed point
// (a texel byte t is t << 6), with weights of 15 bits. Every wrap mode gives the indices the
// scalar routines of texture_wrap.h give for the same coordinates.
#pragma once
#ifdef __SSE2__
#include <emmintrin.h>
#include <string.h>

#include "api/glcore.h"

namespace rasTexel {

// The quads' steps inline into their span loops, whose registers then hold the coordinates.
#define RAS_TEXEL_INLINE inline __attribute__((always_inline))

// One axis of one level: its size and wrap mode.
struct Axis {
    GLint n;
    GLfloat fn;
    GLenum mode;
};

// A level without a border as the quads read it (r: the images of a 3D level).
struct Level {
    const GLubyte *data;
    Axis s, t, r;
};

// Four pixels' texels (or colours), channel lanes of 16 bits: pixels 0, 1 and pixels 2, 3.
struct Quad {
    __m128i lo, hi;
};

// Wrapping: REPEAT of power-of-two sizes as a mask (chosen for the whole span), each axis by its
// own mode, or CLAMP_TO_EDGE on every axis.
enum Wrap { kRepeatPow2, kAnyWrap, kClampToEdge };

inline __m128i floor4(__m128 x) {
    const __m128i i = _mm_cvttps_epi32(x);
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(i))));
}

// NaN to 0 and the rest into -65536..65536, as rasTameCoord.
inline __m128 tame4(__m128 s) {
    s = _mm_and_ps(s, _mm_cmpord_ps(s, s));
    return _mm_min_ps(_mm_max_ps(s, _mm_set1_ps(-65536.0f)), _mm_set1_ps(65536.0f));
}

inline __m128i select16(__m128i m, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}

// i modulo n for any size: exact while |i| < 2^24; the caller keeps indices further out
// inside the level.
inline __m128i repeatIndex(__m128i i, const Axis &ax) {
    const __m128 fi = _mm_cvtepi32_ps(i), fn = _mm_set1_ps(ax.fn);
    const __m128 q = _mm_cvtepi32_ps(floor4(_mm_mul_ps(fi, _mm_set1_ps(1.0f / ax.fn))));
    const __m128i r = _mm_cvttps_epi32(_mm_sub_ps(fi, _mm_mul_ps(q, fn)));
    const __m128i n = _mm_set1_epi32(ax.n), zero = _mm_setzero_si128();
    const __m128i up = _mm_add_epi32(r, _mm_and_si128(_mm_cmplt_epi32(r, zero), n));
    return _mm_sub_epi32(up, _mm_andnot_si128(_mm_cmplt_epi32(up, n), n));
}

// Weights 0..1 of four pixels as 15-bit lanes (32 bits each).
inline __m128i weights15(__m128 a) {
    return _mm_cvttps_epi32(_mm_mul_ps(a, _mm_set1_ps(32768.0f)));
}

// The texel columns (or rows) of four coordinates along one axis: i0 for nearest filtering,
// i0 and i1 = i0 + 1 and the 15-bit weight w of i1 for linear, wrapped except for the border
// modes.
struct AxisQuad {
    __m128i i0, i1, w;
};

template <int W, bool Linear>
RAS_TEXEL_INLINE AxisQuad axisQuad(__m128 s, const Axis &ax) {
    const __m128 fn = _mm_set1_ps(ax.fn);
    __m128 u = _mm_mul_ps(s, fn);
    if (W == kAnyWrap && Linear && ax.mode == GL_CLAMP)
        u = _mm_min_ps(_mm_max_ps(u, _mm_setzero_ps()), fn);
    if (Linear) u = _mm_sub_ps(u, _mm_set1_ps(0.5f));
    AxisQuad r;
    r.i0 = floor4(u);
    r.i1 = _mm_add_epi32(r.i0, _mm_set1_epi32(1));
    r.w = Linear ? weights15(_mm_sub_ps(u, _mm_cvtepi32_ps(r.i0))) : _mm_setzero_si128();
    if (W == kRepeatPow2) {
        const __m128i mask = _mm_set1_epi32(ax.n - 1);
        r.i0 = _mm_and_si128(r.i0, mask), r.i1 = _mm_and_si128(r.i1, mask);
    } else if (W == kAnyWrap && ax.mode == GL_REPEAT) {
        r.i0 = repeatIndex(r.i0, ax);
        if (Linear) r.i1 = repeatIndex(r.i1, ax);
    }
    return r;
}

// One axis of an affine span that repeats over a power-of-two size n: (u - 1/2) / n modulo 1
// of four pixels in 0.32 fixed point (u in texels), its change over four pixels, and the
// shifts that leave the texel index (32 - log2 n) and its 15-bit weight.
struct FixedAxis {
    __m128i u, du, index, weight;
    GLint n;
};

// The same as axisQuad for linear filtering on such an axis.
inline AxisQuad fixedAxisQuad(const FixedAxis &a) {
    const __m128i i0 = _mm_srl_epi32(a.u, a.index);
    return {i0, _mm_and_si128(_mm_add_epi32(i0, _mm_set1_epi32(1)), _mm_set1_epi32(a.n - 1)),
            _mm_and_si128(_mm_srl_epi32(a.u, a.weight), _mm_set1_epi32(0x7FFF))};
}

// The indices of an axis as 16-bit lanes (i0 of the four pixels, then i1), clamped as the mode
// clamps them, and those naming the border; the indices stay inside the level.
struct Indices {
    __m128i at, border;
};

template <bool Linear>
RAS_TEXEL_INLINE Indices boundIndices(const AxisQuad &q, const Axis &ax) {
    const __m128i v = _mm_packs_epi32(q.i0, q.i1), zero = _mm_setzero_si128();
    const __m128i last = _mm_set1_epi16((short)(ax.n - 1));
    const bool edge =
        ax.mode == GL_REPEAT || ax.mode == GL_CLAMP_TO_EDGE || (ax.mode == GL_CLAMP && !Linear);
    const __m128i lo = edge ? zero : _mm_set1_epi16(-1);
    const __m128i hi = edge ? last : _mm_set1_epi16((short)ax.n);
    const __m128i b = _mm_min_epi16(_mm_max_epi16(v, lo), hi);
    return {_mm_min_epi16(_mm_max_epi16(b, zero), last),
            _mm_or_si128(_mm_cmplt_epi16(b, zero), _mm_cmpgt_epi16(b, last))};
}

// Both index vectors of an axis clamped to its edges, which leave the border unread.
inline Indices edgeIndices(const AxisQuad &q, const Axis &ax) {
    const __m128i v = _mm_packs_epi32(q.i0, q.i1), last = _mm_set1_epi16((short)(ax.n - 1));
    return {_mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), last), _mm_setzero_si128()};
}

// Both index vectors of an axis inside the level with no border (power-of-two REPEAT).
inline Indices packedIndices(const AxisQuad &q) {
    return {_mm_packs_epi32(q.i0, q.i1), _mm_setzero_si128()};
}

// The offsets j * w + i of the texels in the low four lanes of i and of j (1 and w in the
// halves of every lane of row).
inline __m128i offsetsOf(__m128i i, __m128i j, __m128i row) {
    return _mm_madd_epi16(_mm_unpacklo_epi16(i, j), row);
}

inline __m128i highHalf(__m128i v) { return _mm_unpackhi_epi64(v, v); }

// The stored texel at p as bytes R, G, B, A, expanded as the general path expands it.
template <GLenum Base>
inline GLuint loadTexel(const GLubyte *p) {
    if constexpr (Base == GL_RGBA) {
        GLuint v;
        memcpy(&v, p, 4);
        return v;
    }
    if constexpr (Base == GL_RGB)
        return 0xFF000000u | (GLuint)p[2] << 16 | (GLuint)p[1] << 8 | p[0];
    if constexpr (Base == GL_LUMINANCE) return 0xFF000000u | p[0] * 0x010101u;
    if constexpr (Base == GL_LUMINANCE_ALPHA) return (GLuint)p[1] << 24 | p[0] * 0x010101u;
    if constexpr (Base == GL_ALPHA) return (GLuint)p[0] << 24;
    return p[0] * 0x01010101u;  // GL_INTENSITY
}

template <GLenum Base>
constexpr GLint bytesOf() {
    return Base == GL_RGBA ? 4 : Base == GL_RGB ? 3 : Base == GL_LUMINANCE_ALPHA ? 2 : 1;
}

// Byte offsets of texels at texel offsets v.
template <GLenum Base>
inline __m128i bytesAt(__m128i v) {
    const GLint b = bytesOf<Base>();
    if (b == 4) return _mm_slli_epi32(v, 2);
    if (b == 3) return _mm_add_epi32(_mm_slli_epi32(v, 1), v);
    return b == 2 ? _mm_slli_epi32(v, 1) : v;
}

// The texels at four offsets, one 32-bit lane each.
template <GLenum Base>
inline __m128i gather(const GLubyte *data, __m128i offsets) {
    alignas(16) GLuint o[4];
    _mm_store_si128((__m128i *)o, bytesAt<Base>(offsets));
    return _mm_setr_epi32((int)loadTexel<Base>(data + o[0]), (int)loadTexel<Base>(data + o[1]),
                          (int)loadTexel<Base>(data + o[2]), (int)loadTexel<Base>(data + o[3]));
}

// The texels at four offsets and their right neighbours (RGBA), as 16-bit lanes.
RAS_TEXEL_INLINE void gatherPairs(const GLubyte *data, const GLuint *o, Quad *left, Quad *right) {
    const auto pair = [data](GLuint at) { return _mm_loadl_epi64((const __m128i *)(data + at)); };
    const __m128i zero = _mm_setzero_si128();
    // Left texels of pixels 0 and 1, then their right ones; the same for pixels 2 and 3.
    const __m128i a = _mm_unpacklo_epi32(pair(o[0]), pair(o[1]));
    const __m128i b = _mm_unpacklo_epi32(pair(o[2]), pair(o[3]));
    *left = {_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)};
    *right = {_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)};
}

// Where the texels of a 2D level lie: rows of w texels (1 and w in the halves of every lane of
// row).
struct PlaneAt {
    const GLubyte *data;
    __m128i row;
    __m128i offsets(__m128i i, __m128i j) const { return offsetsOf(i, j, row); }
    __m128i outside(__m128i bi, __m128i bj) const { return _mm_or_si128(bi, bj); }
    __m128i border() const { return _mm_setzero_si128(); }
};

inline PlaneAt planeAt(const Level &l) { return {l.data, _mm_set1_epi32(l.s.n << 16 | 1)}; }

// Where the texels of one image per pixel of a 3D level lie: images k (low four lanes, inside
// the level; bk where they name the border) of h rows of w texels. The offsets (k h + j) w + i
// stay below 2^24 (images of at most 256 texels a side), k h + j below 2^16.
struct SliceAt {
    const GLubyte *data;
    __m128i k, bk, h, w;
    __m128i offsets(__m128i i, __m128i j) const {
        const __m128i row = _mm_add_epi16(_mm_mullo_epi16(k, h), j);
        const __m128i rw = _mm_unpacklo_epi16(_mm_mullo_epi16(row, w), _mm_mulhi_epu16(row, w));
        return _mm_add_epi32(rw, _mm_unpacklo_epi16(i, _mm_setzero_si128()));
    }
    __m128i outside(__m128i bi, __m128i bj) const { return _mm_or_si128(_mm_or_si128(bi, bj), bk); }
    __m128i border() const { return _mm_unpacklo_epi64(bk, bk); }
};

inline SliceAt sliceAt(const Level &l, __m128i k, __m128i bk) {
    return {l.data, k, bk, _mm_set1_epi16((short)l.t.n), _mm_set1_epi16((short)l.s.n)};
}

// The RGBA texels of four pixels from columns i, i + 1 of rows j (low lanes of j) and the high
// lanes of j, which are mostly the rows below: then read at the same offsets one row further.
template <class At>
RAS_TEXEL_INLINE void gatherSquares(const At &a, GLint w, __m128i i, __m128i j, Quad *t) {
    alignas(16) GLuint o[4];
    const __m128i j1 = highHalf(j);
    _mm_store_si128((__m128i *)o, _mm_slli_epi32(a.offsets(i, j), 2));
    gatherPairs(a.data, o, &t[0], &t[1]);
    const __m128i below = _mm_cmpeq_epi16(j1, _mm_add_epi16(j, _mm_set1_epi16(1)));
    if ((_mm_movemask_epi8(below) & 0xFF) == 0xFF)
        return gatherPairs(a.data + (size_t)w * 4, o, &t[2], &t[3]);
    _mm_store_si128((__m128i *)o, _mm_slli_epi32(a.offsets(i, j1), 2));
    gatherPairs(a.data, o, &t[2], &t[3]);
}

// The texels at i and j (low four lanes), the border colour where either names the border.
template <GLenum Base, int W, class At>
inline __m128i texelsAt(const At &a, __m128i i, __m128i j, __m128i border, __m128i bi, __m128i bj) {
    const __m128i t = gather<Base>(a.data, a.offsets(i, j));
    if (W != kAnyWrap) return t;  // no border
    const __m128i out = a.outside(bi, bj);
    return select16(_mm_unpacklo_epi16(out, out), border, t);
}

// Bytes of four texels to 16-bit lanes.
inline Quad widen(__m128i bytes) {
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(bytes, zero), _mm_unpackhi_epi8(bytes, zero)};
}

// a + (b - a) * w for 8.6 values and weights w of 15 bits.
inline __m128i lerp16(__m128i a, __m128i b, __m128i w) {
    return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(b, a), 1), w));
}
RAS_TEXEL_INLINE Quad lerp(const Quad &a, const Quad &b, const Quad &w) {
    return {lerp16(a.lo, b.lo, w.lo), lerp16(a.hi, b.hi, w.hi)};
}

// The same for bytes a and b, giving 8.6 values.
inline __m128i lerpBytes16(__m128i a, __m128i b, __m128i w) {
    return _mm_add_epi16(_mm_slli_epi16(a, 6),
                         _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(b, a), 7), w));
}
RAS_TEXEL_INLINE Quad lerpBytes(const Quad &a, const Quad &b, const Quad &w) {
    return {lerpBytes16(a.lo, b.lo, w.lo), lerpBytes16(a.hi, b.hi, w.hi)};
}

// Bytes of four texels to 8.6 fixed point.
inline Quad widen86(__m128i bytes) {
    const Quad q = widen(bytes);
    return {_mm_slli_epi16(q.lo, 6), _mm_slli_epi16(q.hi, 6)};
}

// The weights of the low (or high) four 16-bit lanes spread over each pixel's channels.
inline Quad spread(__m128i w16, bool high) {
    const __m128i d = high ? _mm_unpackhi_epi16(w16, w16) : _mm_unpacklo_epi16(w16, w16);
    return {_mm_unpacklo_epi32(d, d), _mm_unpackhi_epi32(d, d)};
}

// Bilinear filtering of four pixels whose texel squares lie inside the level: columns i, i + 1
// and rows j, j + 1 of the RGBA texels, with i in the low four lanes of ij and j in the high
// ones, weighted by ws along s and wt along t.
RAS_TEXEL_INLINE Quad squaresQuad(const Level &l, __m128i ij, const Quad &ws, const Quad &wt) {
    alignas(16) GLuint o[4];
    Quad t[4];  // t00, t10, t01, t11
    _mm_store_si128((__m128i *)o, _mm_slli_epi32(planeAt(l).offsets(ij, highHalf(ij)), 2));
    gatherPairs(l.data, o, &t[0], &t[1]);
    gatherPairs(l.data + (size_t)l.s.n * 4, o, &t[2], &t[3]);
    return lerp(lerpBytes(t[0], t[1], ws), lerpBytes(t[2], t[3], ws), wt);
}

// Bilinear filtering of four pixels that read the one RGBA texel square whose top left texel
// is at byte o of the level (inside it), weighted by ws along s and wt along t.
RAS_TEXEL_INLINE Quad squareQuad(const Level &l, size_t o, const Quad &ws, const Quad &wt) {
    const __m128i zero = _mm_setzero_si128();
    const auto pair = [zero](const GLubyte *p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i *)p), zero);
    };
    const __m128i top = pair(l.data + o), bottom = pair(l.data + o + (size_t)l.s.n * 4);
    // The left and the right texel of a pair in both pixels of each half.
    const auto left = [](__m128i v) {
        return Quad{_mm_unpacklo_epi64(v, v), _mm_unpacklo_epi64(v, v)};
    };
    const auto right = [](__m128i v) {
        return Quad{_mm_unpackhi_epi64(v, v), _mm_unpackhi_epi64(v, v)};
    };
    return lerp(lerpBytes(left(top), right(top), ws), lerpBytes(left(bottom), right(bottom), ws),
                wt);
}

template <int W, bool Linear>
RAS_TEXEL_INLINE Indices indicesOf(const AxisQuad &q, const Axis &ax) {
    if (W == kRepeatPow2) return packedIndices(q);
    if (W == kClampToEdge) return edgeIndices(q, ax);
    return boundIndices<Linear>(q, ax);
}

// Nearest filtering of four pixels at tamed coordinates (s, t).
template <GLenum Base, int W>
RAS_TEXEL_INLINE Quad nearestQuad(const Level &l, __m128 s, __m128 t, __m128i border) {
    const Indices i = indicesOf<W, false>(axisQuad<W, false>(s, l.s), l.s);
    const Indices j = indicesOf<W, false>(axisQuad<W, false>(t, l.t), l.t);
    return widen86(texelsAt<Base, W>(planeAt(l), i.at, j.at, border, i.border, j.border));
}

// The same for a 3D level at (s, t, r).
template <GLenum Base, int W>
RAS_TEXEL_INLINE Quad nearestVolume(const Level &l, __m128 s, __m128 t, __m128 r, __m128i border) {
    const Indices i = indicesOf<W, false>(axisQuad<W, false>(s, l.s), l.s);
    const Indices j = indicesOf<W, false>(axisQuad<W, false>(t, l.t), l.t);
    const Indices k = indicesOf<W, false>(axisQuad<W, false>(r, l.r), l.r);
    const SliceAt at = sliceAt(l, k.at, k.border);
    return widen86(texelsAt<Base, W>(at, i.at, j.at, border, i.border, j.border));
}

// Whether every pixel's second column is its first one's right neighbour, and no texel is
// on the border (of i, j or the lanes of b).
inline bool adjacent(const Indices &i, const Indices &j, __m128i b) {
    const __m128i next = _mm_cmpeq_epi16(highHalf(i.at), _mm_add_epi16(i.at, _mm_set1_epi16(1)));
    const __m128i out = _mm_or_si128(_mm_or_si128(i.border, j.border), b);
    const __m128i inside = _mm_cmpeq_epi16(out, _mm_setzero_si128());
    return (_mm_movemask_epi8(_mm_and_si128(next, inside)) & 0xFF) == 0xFF &&
           _mm_movemask_epi8(inside) == 0xFFFF;
}

// Bilinear filtering of four pixels between columns i and rows j (the indices of both texels
// of each) of rows of w texels, weighted by ws and wt.
template <GLenum Base, int W, class At>
RAS_TEXEL_INLINE Quad bilinearTexels(const At &a, GLint w, const Indices &i, const Indices &j,
                                     const Quad &ws, const Quad &wt, __m128i border) {
    if (Base == GL_RGBA && adjacent(i, j, a.border())) {
        Quad t[4];  // t00, t10, t01, t11
        gatherSquares(a, w, i.at, j.at, t);
        return lerp(lerpBytes(t[0], t[1], ws), lerpBytes(t[2], t[3], ws), wt);
    }
    const __m128i i1 = highHalf(i.at), j1 = highHalf(j.at);
    const __m128i bi1 = highHalf(i.border), bj1 = highHalf(j.border);
    const Quad t00 = widen(texelsAt<Base, W>(a, i.at, j.at, border, i.border, j.border));
    const Quad t10 = widen(texelsAt<Base, W>(a, i1, j.at, border, bi1, j.border));
    const Quad t01 = widen(texelsAt<Base, W>(a, i.at, j1, border, i.border, bj1));
    const Quad t11 = widen(texelsAt<Base, W>(a, i1, j1, border, bi1, bj1));
    return lerp(lerpBytes(t00, t10, ws), lerpBytes(t01, t11, ws), wt);
}

// Bilinear filtering of four pixels between the columns of x and the rows of y.
template <GLenum Base, int W>
RAS_TEXEL_INLINE Quad bilinearAt(const Level &l, const AxisQuad &x, const AxisQuad &y,
                                 __m128i border) {
    const Indices i = indicesOf<W, true>(x, l.s), j = indicesOf<W, true>(y, l.t);
    const __m128i w = _mm_packs_epi32(x.w, y.w);
    return bilinearTexels<Base, W>(planeAt(l), l.s.n, i, j, spread(w, false), spread(w, true),
                                   border);
}

// Trilinear filtering of four pixels of a 3D level at tamed coordinates (s, t, r): the
// bilinear texels of the two images about r, blended.
template <GLenum Base, int W>
RAS_TEXEL_INLINE Quad trilinearQuad(const Level &l, __m128 s, __m128 t, __m128 r, __m128i border) {
    const AxisQuad x = axisQuad<W, true>(s, l.s), y = axisQuad<W, true>(t, l.t);
    const AxisQuad z = axisQuad<W, true>(r, l.r);
    const Indices i = indicesOf<W, true>(x, l.s), j = indicesOf<W, true>(y, l.t);
    const Indices k = indicesOf<W, true>(z, l.r);
    const __m128i w = _mm_packs_epi32(x.w, y.w);
    const Quad ws = spread(w, false), wt = spread(w, true);
    const Quad wr = spread(_mm_packs_epi32(z.w, z.w), false);
    const SliceAt at = sliceAt(l, k.at, k.border);
    const Quad near = bilinearTexels<Base, W>(at, l.s.n, i, j, ws, wt, border);
    const SliceAt beyond = sliceAt(l, highHalf(k.at), highHalf(k.border));
    return lerp(near, bilinearTexels<Base, W>(beyond, l.s.n, i, j, ws, wt, border), wr);
}

// Bilinear filtering of four pixels at tamed coordinates (s, t).
template <GLenum Base, int W>
RAS_TEXEL_INLINE Quad bilinearQuad(const Level &l, __m128 s, __m128 t, __m128i border) {
    return bilinearAt<Base, W>(l, axisQuad<W, true>(s, l.s), axisQuad<W, true>(t, l.t), border);
}

}  // namespace rasTexel
#endif
