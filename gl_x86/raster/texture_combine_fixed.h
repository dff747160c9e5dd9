// The texture combiner (GL_COMBINE) in integers, beside the other environments of
// texture_env_fixed.h: the sources (texel, previous and primary colour, environment colour) as
// 8.6 fixed point in 16-bit lanes (B, G, R, A of two pixels), each argument picked and
// complemented by what the unit's state decided for the span, the RGB and alpha functions
// chosen for the span, the results limited, scaled and rounded to bytes as the general path
// rounds them.
#pragma once
#ifdef __SSE2__
#include <emmintrin.h>

#include "context/state.h"
#include "raster/texel_quad.h"

namespace rasTexel {

// The sources an argument can name, as indices into a pixel pair's source vectors.
enum { CS_TEXTURE, CS_PREVIOUS, CS_PRIMARY, CS_CONSTANT };
// The functions, as template arguments.
enum {
    CF_REPLACE,
    CF_MODULATE,
    CF_ADD,
    CF_ADD_SIGNED,
    CF_INTERPOLATE,
    CF_SUBTRACT,
    CF_DOT3_RGB,
    CF_DOT3_RGBA
};

const short kCombineOne = 255 << 6;  // 1 in 8.6

struct CombineRec {
    int rgbSource[3], alphaSource[3];  // CS_*
    __m128i rgbAlpha[3];               // RGB lanes that read their source's alpha
    __m128i complement[3];             // lanes that take one minus the value
    __m128i scale;                     // 1, 2 or 4 in each lane
    __m128i constant;                  // the environment colour, 8.6
    const GLuint *fb, *primary;        // the span's first pixel; its colour before texturing
};

inline __m128i alphaOf(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}
inline __m128i alphaLane() { return _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1); }

// a * b of two 8.6 values in 0..1.
inline __m128i mul86(__m128i a, __m128i b) {
    const __m128i x = _mm_mulhi_epu16(_mm_slli_epi16(a, 2), b);
    return _mm_add_epi16(x, _mm_srli_epi16(x, 8));
}

// 4 ((r0 - 1/2)(r1 - 1/2) + (g0 - 1/2)(g1 - 1/2) + (b0 - 1/2)(b1 - 1/2)) of each pixel, in all
// of its lanes, limited to the 16-bit range.
inline __m128i dot3(__m128i a0, __m128i a1) {
    const __m128i half = _mm_set1_epi16(kCombineOne / 2);
    const __m128i x = _mm_andnot_si128(alphaLane(), _mm_sub_epi16(a0, half));
    const __m128i p = _mm_madd_epi16(x, _mm_sub_epi16(a1, half));
    const __m128i s = _mm_add_epi32(p, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 3, 0, 1)));
    // 4 s / (255 * 64) in 8.6
    const __m128i d = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(s), _mm_set1_ps(1.0f / 4080.0f)));
    const __m128i d16 = _mm_packs_epi32(d, d);
    return _mm_unpacklo_epi32(d16, d16);
}

template <int F>
inline __m128i combineLanes(__m128i a0, __m128i a1, __m128i a2) {
    if constexpr (F == CF_REPLACE) return a0;
    if constexpr (F == CF_MODULATE) return mul86(a0, a1);
    if constexpr (F == CF_ADD) return _mm_add_epi16(a0, a1);
    if constexpr (F == CF_ADD_SIGNED)
        return _mm_sub_epi16(_mm_add_epi16(a0, a1), _mm_set1_epi16(kCombineOne / 2));
    if constexpr (F == CF_INTERPOLATE)
        return _mm_add_epi16(mul86(a0, a2),
                             mul86(a1, _mm_sub_epi16(_mm_set1_epi16(kCombineOne), a2)));
    if constexpr (F == CF_SUBTRACT) return _mm_sub_epi16(a0, a1);
    return dot3(a0, a1);
}

// Functions whose results stay within 0..1.
constexpr bool bounded(int f) { return f == CF_REPLACE || f == CF_MODULATE || f == CF_INTERPOLATE; }

// Limited to 0..1 (unless the functions keep them there), scaled (unless every scale is 1),
// limited again and rounded to bytes.
template <bool Bounded, bool Unscaled>
inline __m128i combineResult(__m128i x, __m128i scale) {
    const __m128i one = _mm_set1_epi16(kCombineOne);
    if (!Bounded) x = _mm_min_epi16(_mm_max_epi16(x, _mm_setzero_si128()), one);
    if (!Unscaled) {
        x = _mm_mullo_epi16(x, scale);
        x = _mm_sub_epi16(x, _mm_subs_epu16(x, one));
    }
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_set1_epi16(32)), 6);
}

// The arguments as the unit's state picks them, from the sources t, c, p and the constant.
struct StateArgs {
    static void pick(const CombineRec &r, const __m128i *source, __m128i *a) {
        for (int k = 0; k < 3; k++) {
            const __m128i rgb = source[r.rgbSource[k]];
            __m128i x = select16(r.rgbAlpha[k], alphaOf(rgb), rgb);
            x = select16(alphaLane(), source[r.alphaSource[k]], x);
            // one minus x: ~x + 1 + one
            const __m128i m = r.complement[k];
            a[k] = _mm_add_epi16(_mm_xor_si128(x, m),
                                 _mm_and_si128(m, _mm_set1_epi16(kCombineOne + 1)));
        }
    }
};

// An argument fixed at compile time: for the RGB lanes a source (CS_*), plus kArgAlpha where
// they read its alpha, plus kArgComplement where they take one minus it; for the alpha lane a
// source, plus kArgComplement.
enum { kArgAlpha = 4, kArgComplement = 8 };

template <int R, int A>
inline __m128i fixedArg(const __m128i *source) {
    const __m128i rgb = (R & kArgAlpha) ? alphaOf(source[R & 3]) : source[R & 3];
    // The alpha lane of a source's alpha is its alpha.
    const __m128i x = (R & 3) == (A & 3) ? rgb : select16(alphaLane(), source[A & 3], rgb);
    constexpr bool cr = R & kArgComplement, ca = A & kArgComplement;
    if (!cr && !ca) return x;
    const __m128i one = _mm_set1_epi16(kCombineOne);
    if (cr && ca) return _mm_sub_epi16(one, x);
    return select16(ca ? alphaLane() : _mm_xor_si128(alphaLane(), _mm_set1_epi16(-1)),
                    _mm_sub_epi16(one, x), x);
}

template <int R0, int A0, int R1, int A1, int R2, int A2>
struct FixedArgs {
    static void pick(const CombineRec &, const __m128i *source, __m128i *a) {
        a[0] = fixedArg<R0, A0>(source);
        a[1] = fixedArg<R1, A1>(source);
        a[2] = fixedArg<R2, A2>(source);
    }
};

// Two pixels' combined colours (bytes in 16-bit lanes) from their texels t and the 8.6 forms of
// their colours c and primary colours p.
template <int FR, int FA, class Args, bool Unscaled>
inline __m128i combinePixels(const CombineRec &r, __m128i t, __m128i c, __m128i p) {
    const __m128i source[4] = {t, c, p, r.constant};
    __m128i a[3];
    Args::pick(r, source, a);
    __m128i v = combineLanes<FR>(a[0], a[1], a[2]);
    if constexpr (FR != CF_DOT3_RGBA && FA != FR)
        v = select16(alphaLane(), combineLanes<FA>(a[0], a[1], a[2]), v);
    return combineResult < bounded(FR) && bounded(FA), Unscaled > (v, r.scale);
}

// The n colours of fb through the combiner with their texels, two pixels a lane vector; four
// pixels a step, then two, then one.
template <int FR, int FA, class Args, bool Unscaled = false>
void combineSpan(GLuint *fb, GLint n, const __m128i *texels, const CombineRec &r) {
    const __m128i zero = _mm_setzero_si128();
    const GLuint *primary = r.primary + (fb - r.fb);
    const auto low = [zero](__m128i b) { return _mm_slli_epi16(_mm_unpacklo_epi8(b, zero), 6); };
    const auto high = [zero](__m128i b) { return _mm_slli_epi16(_mm_unpackhi_epi8(b, zero), 6); };
    const auto pixels = combinePixels<FR, FA, Args, Unscaled>;
    GLint x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i c = _mm_loadu_si128((const __m128i *)(fb + x));
        const __m128i p = _mm_loadu_si128((const __m128i *)(primary + x));
        const __m128i lo = pixels(r, texels[x / 2], low(c), low(p));
        const __m128i hi = pixels(r, texels[x / 2 + 1], high(c), high(p));
        _mm_storeu_si128((__m128i *)(fb + x), _mm_packus_epi16(lo, hi));
    }
    if (x + 2 <= n) {
        const __m128i c = _mm_loadl_epi64((const __m128i *)(fb + x));
        const __m128i v =
            pixels(r, texels[x / 2], low(c), low(_mm_loadl_epi64((const __m128i *)(primary + x))));
        _mm_storel_epi64((__m128i *)(fb + x), _mm_packus_epi16(v, v));
        x += 2;
    }
    if (x < n) {
        const __m128i v = pixels(r, texels[x / 2], low(_mm_cvtsi32_si128((int)fb[x])),
                                 low(_mm_cvtsi32_si128((int)primary[x])));
        fb[x] = (GLuint)_mm_cvtsi128_si32(_mm_packus_epi16(v, v));
    }
}

typedef void (*CombineProc)(GLuint *fb, GLint n, const __m128i *texels, const CombineRec &r);

// The unit's combiner for the span: its record in r (the caller sets fb and primary). Where
// the primary colours are the previous ones (the first unit), arguments read the previous.
CombineProc combineProcOf(const __glTextureCombine &cb, const __glColor4 &env,
                          bool primaryIsPrevious, CombineRec *r);

}  // namespace rasTexel
#endif
