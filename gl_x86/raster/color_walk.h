// The colour walk of a span in one vector register, shared by the span procedures.
#pragma once
#include <stddef.h>

#include "raster/rasScanline.h"
#ifdef __SSE2__
#include <emmintrin.h>

namespace rasColor {

// n pixels of the colour c (lanes b, g, r, a of 16.16 values, as walkLanes converts them).
inline void fillLanes(GLuint *out, GLint n, __m128i c) {
    const __m128i w = _mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_setzero_si128());
    const __m128i v = _mm_shuffle_epi32(_mm_packus_epi16(w, w), 0);
    GLint k = 0;
    for (; k + 4 <= n; k += 4) _mm_storeu_si128((__m128i *)(out + k), v);
    for (; k < n; k++) out[k] = (GLuint)_mm_cvtsi128_si32(v);
}

// Lanes b, g, r, a of 16.16 values: shift out the fraction, then saturate to 16 and to 8 bits;
// four pixels a step, then two, then one. A colour that does not change is filled.
inline void walkLanes(GLuint *out, GLint n, __m128i c, __m128i dc) {
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(dc, _mm_setzero_si128())) == 0xFFFF)
        return fillLanes(out, n, c);
    GLint k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m128i c1 = _mm_add_epi32(c, dc), c2 = _mm_add_epi32(c1, dc);
        const __m128i c3 = _mm_add_epi32(c2, dc);
        const __m128i lo = _mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_srai_epi32(c1, 16));
        const __m128i hi = _mm_packs_epi32(_mm_srai_epi32(c2, 16), _mm_srai_epi32(c3, 16));
        _mm_storeu_si128((__m128i *)(out + k), _mm_packus_epi16(lo, hi));
        c = _mm_add_epi32(c3, dc);
    }
    if (k + 2 <= n) {
        const __m128i c1 = _mm_add_epi32(c, dc);
        const __m128i w = _mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_srai_epi32(c1, 16));
        _mm_storel_epi64((__m128i *)(out + k), _mm_packus_epi16(w, w));
        c = _mm_add_epi32(c1, dc), k += 2;
    }
    if (k < n) {
        const __m128i w = _mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_setzero_si128());
        out[k] = (GLuint)_mm_cvtsi128_si32(_mm_packus_epi16(w, w));
    }
}

// Values in 16.16, and whether each lane's magnitude stays far inside 32 bits.
inline __m128 toFixed16(__m128 x) { return _mm_mul_ps(x, _mm_set1_ps(65536.0f)); }
inline bool fitLanes(__m128 x) {
    const __m128 limit = _mm_set1_ps(536870912.0f);  // 2^29
    return _mm_movemask_ps(_mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), x), limit)) == 15;
}

// The walk straight from the floats (lanes b, g, r, a) when every value it takes stays far
// inside 32-bit lanes: they are scaled and truncated as the 64-bit walk of rasSpanColors does,
// whose limits do not apply then.
inline bool colorWalkVector(GLuint *out, GLint n, __m128 start, __m128 step) {
    const __m128 v = toFixed16(_mm_add_ps(start, _mm_set1_ps(0.5f))), d = toFixed16(step);
    if (!fitLanes(v) || !fitLanes(_mm_mul_ps(d, _mm_set1_ps((GLfloat)n)))) return false;
    walkLanes(out, n, _mm_cvttps_epi32(v), _mm_cvttps_epi32(d));
    return true;
}

// Lanes b, g, r, a of lanes r, g, b, a, or of four consecutive floats R, G, B, A.
inline __m128 bgra(__m128 c) { return _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 1, 2)); }
inline __m128 bgra(const GLfloat *rgba) { return bgra(_mm_loadu_ps(rgba)); }

// The colour steps of the spans of one triangle, worked out once: whether a span of up to
// `widest` pixels stays in the lanes, and the steps in 16.16.
struct TriangleSteps {
    bool fit;
    __m128i d;
};
inline TriangleSteps triangleSteps(const GLfloat *step, GLfloat widest) {
    const __m128 d = toFixed16(bgra(step));
    return {fitLanes(_mm_mul_ps(d, _mm_set1_ps(widest))), _mm_cvttps_epi32(d)};
}
// A span of n <= widest pixels from the colour rgba as colorWalkVector walks it; false (and
// nothing written) where it would not.
inline bool walkSpan(GLuint *out, const GLfloat *rgba, const TriangleSteps &t, GLint n) {
    const __m128 v = toFixed16(_mm_add_ps(bgra(rgba), _mm_set1_ps(0.5f)));
    if (!t.fit || !fitLanes(v)) return false;
    walkLanes(out, n, _mm_cvttps_epi32(v), t.d);
    return true;
}

}  // namespace rasColor

// The colours of n pixels from adv pixels into a span whose first pixel has the colour rgba
// (R, G, B, A floats), as rasSpanColors computes them; false (and nothing written) when the
// values could leave the lanes, which rasSpanColors then walks in 64 bits.
static inline bool rasColorWalkVector(GLuint *out, const GLfloat *rgba, const __glShade *sh,
                                      GLfloat adv, GLint n) {
    static_assert(offsetof(__glShade, dadx) == offsetof(__glShade, drdx) + 12,
                  "the R, G, B, A steps are consecutive floats");
    const __m128 d = _mm_loadu_ps(&sh->drdx);
    const __m128 c = _mm_add_ps(_mm_loadu_ps(rgba), _mm_mul_ps(_mm_set1_ps(adv), d));
    return rasColor::colorWalkVector(out, n, rasColor::bgra(c), rasColor::bgra(d));
}
#endif
