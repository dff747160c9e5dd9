// Four floats computed side by side: one SSE register where the target has SSE2, a plain array
// elsewhere. Comparisons give lane masks; select() picks per lane. NaN compares false, as in
// scalar code.
#pragma once
#include <math.h>

#include "api/glcore.h"

#ifdef __SSE2__
#include <emmintrin.h>

struct F4 {
    __m128 v;
};
struct M4 {
    __m128 m;
};

static inline F4 load4(const GLfloat *p) { return {_mm_loadu_ps(p)}; }
static inline void store4(GLfloat *p, F4 a) { _mm_storeu_ps(p, a.v); }
static inline F4 splat4(GLfloat x) { return {_mm_set1_ps(x)}; }
static inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
static inline F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
static inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
static inline F4 operator/(F4 a, F4 b) { return {_mm_div_ps(a.v, b.v)}; }
static inline F4 sqrt4(F4 a) { return {_mm_sqrt_ps(a.v)}; }
static inline M4 operator>(F4 a, F4 b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
static inline M4 operator<(F4 a, F4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
static inline F4 select4(M4 m, F4 a, F4 b) {
    return {_mm_or_ps(_mm_and_ps(m.m, a.v), _mm_andnot_ps(m.m, b.v))};
}

#else

struct F4 {
    GLfloat v[4];
};
struct M4 {
    bool m[4];
};

#define F4_LANES(expr)                         \
    F4 r;                                      \
    for (int k = 0; k < 4; k++) r.v[k] = expr; \
    return r;

static inline F4 load4(const GLfloat *p) { F4_LANES(p[k]) }
static inline void store4(GLfloat *p, F4 a) {
    for (int k = 0; k < 4; k++) p[k] = a.v[k];
}
static inline F4 splat4(GLfloat x) { F4_LANES(x) }
static inline F4 operator+(F4 a, F4 b) { F4_LANES(a.v[k] + b.v[k]) }
static inline F4 operator-(F4 a, F4 b) { F4_LANES(a.v[k] - b.v[k]) }
static inline F4 operator*(F4 a, F4 b) { F4_LANES(a.v[k] * b.v[k]) }
static inline F4 operator/(F4 a, F4 b) { F4_LANES(a.v[k] / b.v[k]) }
static inline F4 sqrt4(F4 a) { F4_LANES(sqrtf(a.v[k])) }
static inline F4 select4(M4 m, F4 a, F4 b) { F4_LANES(m.m[k] ? a.v[k] : b.v[k]) }
#undef F4_LANES
static inline M4 operator>(F4 a, F4 b) {
    M4 r;
    for (int k = 0; k < 4; k++) r.m[k] = a.v[k] > b.v[k];
    return r;
}
static inline M4 operator<(F4 a, F4 b) { return b > a; }

#endif

// Bytes 0..3 of w as lanes 0..3 (0..255).
static inline F4 bytesToF4(GLuint w) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)w), zero);
    return {_mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero))};
#else
    F4 r;
    for (int k = 0; k < 4; k++) r.v[k] = (GLfloat)((w >> (8 * k)) & 0xFFu);
    return r;
#endif
}

// Lanes 0 and 2 exchanged.
static inline F4 swapLanes02(F4 a) {
#ifdef __SSE2__
    return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(3, 0, 1, 2))};
#else
    return {{a.v[2], a.v[1], a.v[0], a.v[3]}};
#endif
}

// Lane K of a.
template <int K>
static inline GLfloat lane(F4 a) {
#ifdef __SSE2__
    return _mm_cvtss_f32(_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(K, K, K, K)));
#else
    return a.v[K];
#endif
}

// Lanes 1, 2, 3, 1 of a.
static inline F4 lanes1231(F4 a) {
#ifdef __SSE2__
    return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(1, 3, 2, 1))};
#else
    return {{a.v[1], a.v[2], a.v[3], a.v[1]}};
#endif
}

// A lane mask from four flags.
static inline M4 mask4(bool m0, bool m1, bool m2, bool m3) {
#ifdef __SSE2__
    return {_mm_castsi128_ps(_mm_set_epi32(m3 ? -1 : 0, m2 ? -1 : 0, m1 ? -1 : 0, m0 ? -1 : 0))};
#else
    return {{m0, m1, m2, m3}};
#endif
}

// Lanes below lo or NaN become lo; lanes above hi become hi.
static inline F4 clamp4(F4 a, F4 lo, F4 hi) { return select4(a > lo, select4(a < hi, a, hi), lo); }

// Lanes 0..3 as bytes 0..3 of a word: clamped to 0..255 (NaN to 0), then truncated.
static inline GLuint f4ToBytes(F4 a) {
    a = clamp4(a, splat4(0.0f), splat4(255.0f));
#ifdef __SSE2__
    const __m128i i = _mm_cvttps_epi32(a.v);
    const __m128i w = _mm_packs_epi32(i, i);
    return (GLuint)_mm_cvtsi128_si32(_mm_packus_epi16(w, w));
#else
    GLuint r = 0;
    for (int k = 0; k < 4; k++) r |= (GLuint)a.v[k] << (8 * k);
    return r;
#endif
}

// Lane masks combined and tested; x != y is true for NaN lanes.
#ifdef __SSE2__
static inline M4 operator&(M4 a, M4 b) { return {_mm_and_ps(a.m, b.m)}; }
static inline M4 operator|(M4 a, M4 b) { return {_mm_or_ps(a.m, b.m)}; }
static inline M4 operator!=(F4 a, F4 b) { return {_mm_cmpneq_ps(a.v, b.v)}; }
static inline M4 operator==(F4 a, F4 b) { return {_mm_cmpeq_ps(a.v, b.v)}; }
static inline M4 operator>=(F4 a, F4 b) { return {_mm_cmpge_ps(a.v, b.v)}; }
static inline M4 operator<=(F4 a, F4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
static inline bool any4(M4 a) { return _mm_movemask_ps(a.m) != 0; }
static inline bool all4(M4 a) { return _mm_movemask_ps(a.m) == 0xF; }
// About 12 bits of 1/sqrt(a); finite only for positive normal a.
static inline F4 rsqrtEstimate4(F4 a) { return {_mm_rsqrt_ps(a.v)}; }
#else
#define M4_LANES(expr)                         \
    M4 r;                                      \
    for (int k = 0; k < 4; k++) r.m[k] = expr; \
    return r;
static inline M4 operator&(M4 a, M4 b) { M4_LANES(a.m[k] && b.m[k]) }
static inline M4 operator|(M4 a, M4 b) { M4_LANES(a.m[k] || b.m[k]) }
static inline M4 operator!=(F4 a, F4 b) { M4_LANES(a.v[k] != b.v[k]) }
static inline M4 operator==(F4 a, F4 b) { M4_LANES(a.v[k] == b.v[k]) }
static inline M4 operator>=(F4 a, F4 b) { M4_LANES(a.v[k] >= b.v[k]) }
static inline M4 operator<=(F4 a, F4 b) { M4_LANES(a.v[k] <= b.v[k]) }
#undef M4_LANES
static inline bool any4(M4 a) { return a.m[0] || a.m[1] || a.m[2] || a.m[3]; }
static inline bool all4(M4 a) { return a.m[0] && a.m[1] && a.m[2] && a.m[3]; }
static inline F4 rsqrtEstimate4(F4 a) { return splat4(1.0f) / sqrt4(a); }
#endif

// The larger and the smaller of two lanes; b where either is NaN.
#ifdef __SSE2__
static inline F4 max4(F4 a, F4 b) { return {_mm_max_ps(a.v, b.v)}; }
static inline F4 min4(F4 a, F4 b) { return {_mm_min_ps(a.v, b.v)}; }
#else
static inline F4 max4(F4 a, F4 b) { return select4(a > b, a, b); }
static inline F4 min4(F4 a, F4 b) { return select4(a < b, a, b); }
#endif

// Entries of a 256-entry table at indices x, truncated after clamping to 0..255 (NaN to 0).
static inline F4 lookup4(const GLubyte *table, F4 x) {
    x = clamp4(x, splat4(0.0f), splat4(255.0f));
#ifdef __SSE2__
    const __m128i i = _mm_cvttps_epi32(x.v);
    const int k0 = _mm_cvtsi128_si32(i), k1 = _mm_cvtsi128_si32(_mm_srli_si128(i, 4));
    const int k2 = _mm_cvtsi128_si32(_mm_srli_si128(i, 8)),
              k3 = _mm_cvtsi128_si32(_mm_srli_si128(i, 12));
    return {_mm_set_ps(table[k3], table[k2], table[k1], table[k0])};
#else
    F4 r;
    for (int k = 0; k < 4; k++) r.v[k] = table[(int)x.v[k]];
    return r;
#endif
}

// Lanes s^e for s in [0, 1] (0 and below give at most 2e-38, and 0^0 1) and e in [0, 128],
// within 1e-5 relative and 3e-7 absolute, as 2^(e log2 s) in single precision. The logarithm
// takes the exponent bits and an odd series in t = (m - 1) / (m + 1) of the mantissa m brought into
// [sqrt(1/2), sqrt(2)); the power of 2 a rounded integer part n and a series of the rest in [-1/2,
// 1/2], then n added to the exponent bits (n held above -126, where the result is below 2e-38
// anyway).
static inline F4 pow4(F4 s, GLfloat e) {
#ifdef __SSE2__
    const __m128i bits = _mm_castps_si128(_mm_max_ps(s.v, _mm_setzero_ps()));
    __m128i n = _mm_sub_epi32(_mm_srli_epi32(bits, 23), _mm_set1_epi32(127));
    const __m128i mantissa = _mm_and_si128(bits, _mm_set1_epi32(0x007FFFFF));
    F4 m = {_mm_castsi128_ps(_mm_or_si128(mantissa, _mm_set1_epi32(0x3F800000)))};
    const M4 high = m > splat4(1.41421356f);
    m = select4(high, m * splat4(0.5f), m);
    n = _mm_sub_epi32(n, _mm_castps_si128(high.m));  // the mask is -1 where m was halved
    const F4 t = (m - splat4(1.0f)) / (m + splat4(1.0f)), t2 = t * t;
    // 2 / (k ln 2) for k = 1, 3, 5, 7, 9
    const F4 series =
        splat4(2.88539008f) + t2 * (splat4(0.961796693f) +
                                    t2 * (splat4(0.577078016f) +
                                          t2 * (splat4(0.412198583f) + t2 * splat4(0.320598898f))));
    const F4 log2s = F4{_mm_cvtepi32_ps(n)} + t * series;
    const F4 y = max4(splat4(e) * log2s, splat4(-125.0f));
    const __m128i k = _mm_cvtps_epi32(y.v);  // rounded to nearest
    const F4 f = (y - F4{_mm_cvtepi32_ps(k)}) * splat4(0.693147181f);
    // e^f for f in [-ln 2 / 2, ln 2 / 2]: the series to f^6 / 6!
    const F4 p =
        splat4(1.0f) +
        f * (splat4(1.0f) +
             f * (splat4(0.5f) +
                  f * (splat4(1.0f / 6) + f * (splat4(1.0f / 24) + f * (splat4(1.0f / 120) +
                                                                        f * splat4(1.0f / 720))))));
    return {_mm_castsi128_ps(_mm_add_epi32(_mm_castps_si128(p.v), _mm_slli_epi32(k, 23)))};
#else
    F4 r;
    for (int k = 0; k < 4; k++) {
        const GLfloat x = s.v[k] > 0.0f ? s.v[k] : 0.0f;
        r.v[k] = e == 0.0f ? 1.0f : x == 0.0f ? 0.0f : exp2f(e * log2f(x));
    }
    return r;
#endif
}
