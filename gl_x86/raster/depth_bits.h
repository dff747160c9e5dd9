// The depth test of up to 64 pixels of a span into a coverage mask of bits, four pixels at a
// time where SSE2 is there, for every function and write mode.
#pragma once
#include <float.h>

#include "api/glcore.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rasDepth {

template <GLenum F>
inline bool depthPasses(GLfloat z, GLfloat d) {
    if constexpr (F == GL_LESS) return z < d;
    if constexpr (F == GL_LEQUAL) return z <= d;
    if constexpr (F == GL_EQUAL) return z == d;
    if constexpr (F == GL_NOTEQUAL) return z != d;
    if constexpr (F == GL_GEQUAL) return z >= d;
    if constexpr (F == GL_GREATER) return z > d;
    if constexpr (F == GL_ALWAYS) return true;
    return false;
}

// The depth of pixel j of a span: the product taken in double and rounded once to a float,
// so nothing accumulates along the span. On x87 the value is forced out of the wider register,
// so the one compared is the one stored.
inline GLfloat depthAt(GLfloat z0, GLfloat dz, GLint j) {
#if FLT_EVAL_METHOD != 0
    volatile GLfloat z = (GLfloat)((double)z0 + (double)j * (double)dz);
    return z;
#else
    return (GLfloat)((double)z0 + (double)j * (double)dz);
#endif
}

#ifdef __SSE2__
template <GLenum F>
inline __m128 depthCompare(__m128 z, __m128 d) {
    if constexpr (F == GL_LESS) return _mm_cmplt_ps(z, d);
    if constexpr (F == GL_LEQUAL) return _mm_cmple_ps(z, d);
    if constexpr (F == GL_EQUAL) return _mm_cmpeq_ps(z, d);
    if constexpr (F == GL_NOTEQUAL) return _mm_cmpneq_ps(z, d);
    if constexpr (F == GL_GEQUAL) return _mm_cmpge_ps(z, d);
    if constexpr (F == GL_GREATER) return _mm_cmpgt_ps(z, d);
    if constexpr (F == GL_ALWAYS) return _mm_castsi128_ps(_mm_set1_epi32(-1));
    return _mm_setzero_ps();
}

// Lane masks for the 16 patterns of four bits.
struct QuadMasks {
    alignas(16) GLuint lane[16][4];
    constexpr QuadMasks() : lane() {
        for (int b = 0; b < 16; b++)
            for (int i = 0; i < 4; i++) lane[b][i] = (b >> i & 1) ? 0xFFFFFFFFu : 0u;
    }
};
inline constexpr QuadMasks quadMasks;

// The first n of four depths (n 1 to 3), the other lanes 0; and their store.
inline __m128 loadLanes(const GLfloat *d, GLint n) {
    if (n == 1) return _mm_load_ss(d);
    const __m128 two = _mm_castsi128_ps(_mm_loadl_epi64((const __m128i *)d));
    return n == 2 ? two : _mm_movelh_ps(two, _mm_load_ss(d + 2));
}
inline void storeLanes(GLfloat *d, __m128 v, GLint n) {
    if (n == 1) return _mm_store_ss(d, v);
    _mm_storel_epi64((__m128i *)d, _mm_castps_si128(v));
    if (n == 3) _mm_store_ss(d + 2, _mm_movehl_ps(v, v));
}

// The depths a quad leaves where the pixels of pass pass: the new depth there, the old elsewhere.
inline __m128 quadKept(__m128 z, __m128 old, GLuint pass) {
    const __m128 m = _mm_load_ps(reinterpret_cast<const float *>(quadMasks.lane[pass]));
    return _mm_or_ps(_mm_and_ps(m, z), _mm_andnot_ps(m, old));
}

// The four pixels whose indices are in lo and hi (the bits of `want`); returns the bits of
// those that pass. Only the first `lanes` pixels are read and written: past the span they may
// be another thread's.
template <GLenum F, bool Write>
inline GLuint depthQuad(GLfloat *d, __m128d z0, __m128d dz, __m128d lo, __m128d hi, GLuint want,
                        GLint lanes) {
    const __m128 z = _mm_movelh_ps(_mm_cvtpd_ps(_mm_add_pd(z0, _mm_mul_pd(lo, dz))),
                                   _mm_cvtpd_ps(_mm_add_pd(z0, _mm_mul_pd(hi, dz))));
    if (lanes >= 4) {
        const __m128 old = _mm_loadu_ps(d);
        const GLuint pass = (GLuint)_mm_movemask_ps(depthCompare<F>(z, old)) & want;
        if (Write && pass) _mm_storeu_ps(d, quadKept(z, old, pass));
        return pass;
    }
    const __m128 old = loadLanes(d, lanes);
    const GLuint pass = (GLuint)_mm_movemask_ps(depthCompare<F>(z, old)) & want;
    if (Write && pass) storeLanes(d, quadKept(z, old, pass), lanes);
    return pass;
}
#endif

// The depth test of __glDepthBitsProc for one function and write mode. Without SSE2 callers
// share one out-of-line copy, so that on x87 both pipelines decide alike.
template <GLenum F, bool Write>
inline uint64_t testBits(GLfloat *row, GLfloat z0, GLfloat dz, GLint first, GLint n,
                         uint64_t live) {
    uint64_t pass = 0;
    GLint i = 0;
#ifdef __SSE2__
    const __m128d z0d = _mm_set1_pd((double)z0), dzd = _mm_set1_pd((double)dz);
    const __m128d two = _mm_set1_pd(2.0), four = _mm_set1_pd(4.0);
    if (n < 64) live &= ((uint64_t)1 << n) - 1;
    // A register of mask bits at a time, so that 32-bit processors shift in one register too;
    // a word ends at its last live quad.
    typedef size_t Word;
    const GLint wordBits = (GLint)sizeof(Word) * 8;
    for (; i < n; i += wordBits) {
        __m128d lo = _mm_set_pd((double)(first + i) + 1, (double)(first + i));
        __m128d hi = _mm_add_pd(lo, two);
        Word got = 0;
        GLint j = 0;
        for (Word word = (Word)(live >> i); word; word >>= 4, j += 4) {
            if (const GLuint want = (GLuint)word & 15u)
                got |= (Word)depthQuad<F, Write>(row + first + i + j, z0d, dzd, lo, hi, want,
                                                 n - (i + j))
                       << j;
            lo = _mm_add_pd(lo, four), hi = _mm_add_pd(hi, four);
        }
        pass |= (uint64_t)got << i;
    }
    return pass;
#else
    for (; i < n; i++) {
        if (!(live >> i & 1)) continue;
        const GLint j = first + i;
        const GLfloat z = depthAt(z0, dz, j);
        if (!depthPasses<F>(z, row[j])) continue;
        pass |= (uint64_t)1 << i;
        if (Write) row[j] = z;
    }
    return pass;
#endif
}

#ifdef __SSE2__
// testBits of the first n <= 4 pixels of a span, all live: one quad.
template <GLenum F, bool Write>
inline uint64_t testQuadBits(GLfloat *row, GLfloat z0, GLfloat dz, GLint n) {
    const __m128d z0d = _mm_set1_pd((double)z0), dzd = _mm_set1_pd((double)dz);
    return depthQuad<F, Write>(row, z0d, dzd, _mm_set_pd(1.0, 0.0), _mm_set_pd(3.0, 2.0),
                               (1u << n) - 1, n);
}
#endif

}  // namespace rasDepth
