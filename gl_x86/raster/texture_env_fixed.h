// The texture environment in integers: fragment colours C of bytes (16-bit lanes, B, G, R, A)
// and filtered texels T of 8.6 fixed point in the same order. Products are truncated as the
// general path truncates its float results: C * T / 255 is floor(floor(C * T) / 255).
#pragma once
#ifdef __SSE2__
#include <emmintrin.h>

#include "raster/texel_quad.h"

namespace rasTexel {

const short kOne86 = 255 << 6;

// floor(m / 255) of 16-bit m: m * 0x8081 >> 23.
inline __m128i div255(__m128i m) {
    return _mm_srli_epi16(_mm_mulhi_epu16(m, _mm_set1_epi16((short)0x8081)), 7);
}

// floor(c * t) of colours c8 (bytes c in the high halves, c << 8) and 8.6 values t.
inline __m128i product(__m128i c8, __m128i t) { return _mm_mulhi_epu16(c8, _mm_slli_epi16(t, 2)); }

// floor(t * u) of two 8.6 values.
inline __m128i product86(__m128i t, __m128i u) {
    return _mm_mulhi_epu16(_mm_slli_epi16(t, 2), _mm_slli_epi16(u, 2));
}

inline __m128i times(__m128i c8, __m128i t) { return div255(product(c8, t)); }

// Each environment maps colours c8 (c << 8) and texels t to the new colours (bytes, saturated
// when packed).
struct EnvModulate {
    __m128i operator()(__m128i c8, __m128i t) const { return times(c8, t); }
};
struct EnvReplace {
    __m128i operator()(__m128i, __m128i t) const { return _mm_srli_epi16(t, 6); }
};
struct EnvAdd {
    __m128i operator()(__m128i c8, __m128i t) const {
        return _mm_add_epi16(_mm_srli_epi16(c8, 8), _mm_srli_epi16(t, 6));
    }
};
struct EnvDecal {  // the texel over the colour by the texel's alpha
    __m128i operator()(__m128i c8, __m128i t) const {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xFF), 0xFF);
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(kOne86), a);
        return div255(_mm_add_epi16(product(c8, rest), product86(t, a)));
    }
};
struct EnvBlend {    // the environment colour over the colour by the texel
    __m128i colour;  // the environment colour's bytes (two pixels, B, G, R, A), 8.8 fixed point
    __m128i operator()(__m128i c8, __m128i t) const {
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(kOne86), t);
        const __m128i mix = _mm_mulhi_epu16(_mm_slli_epi16(t, 2), colour);
        return div255(_mm_add_epi16(mix, product(c8, rest)));
    }
};

// An environment over the lanes it changes: the lanes of main take F, those of alpha (the alpha
// a base format modulates under GL_ADD and GL_BLEND) the product, the others keep the colour.
// Full: F changes every lane.
template <class F, bool Full>
struct EnvLanes {
    F f;
    __m128i main, alpha;
    __m128i operator()(__m128i c8, __m128i t) const {
        const __m128i r = f(c8, t);
        if (Full) return r;
        return select16(main, r, select16(alpha, times(c8, t), _mm_srli_epi16(c8, 8)));
    }
};

// Four colours of fb through env with their texels t0 (pixels 0, 1) and t1 (pixels 2, 3).
template <class Env>
RAS_TEXEL_INLINE void envQuad(GLuint *fb, __m128i t0, __m128i t1, const Env &env) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = _mm_loadu_si128((const __m128i *)fb);
    const __m128i lo = env(_mm_unpacklo_epi8(zero, c), t0);
    const __m128i hi = env(_mm_unpackhi_epi8(zero, c), t1);
    _mm_storeu_si128((__m128i *)fb, _mm_packus_epi16(lo, hi));
}

// The n colours of fb through env with their texels (two pixels a vector), four pixels at a
// time.
template <class Env>
void envSpan(GLuint *fb, GLint n, const __m128i *texels, const Env &env) {
    const __m128i zero = _mm_setzero_si128();
    for (; n >= 4; n -= 4, fb += 4, texels += 2) envQuad(fb, texels[0], texels[1], env);
    if (n >= 2) {
        const __m128i r =
            env(_mm_unpacklo_epi8(zero, _mm_loadl_epi64((const __m128i *)fb)), *texels);
        _mm_storel_epi64((__m128i *)fb, _mm_packus_epi16(r, r));
        n -= 2, fb += 2, texels++;
    }
    if (n) {
        const __m128i r = env(_mm_unpacklo_epi8(zero, _mm_cvtsi32_si128((int)*fb)), *texels);
        *fb = (GLuint)_mm_cvtsi128_si32(_mm_packus_epi16(r, r));
    }
}

}  // namespace rasTexel
#endif
