// Blending in its general form: every factor pair including the blend colour's, and every
// equation. It computes on byte numerators as the factor-pair routines of the span pipeline do
// (a weight is n / 255), so the two agree exactly where both apply; the blend colour's
// components become numerators rounded to the nearest.
#include "context/context.h"

#include <string.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Numerators of the blend colour, channels B, G, R, A.
struct ConstantNumerators {
    GLuint n[4];
};

GLuint numeratorOf(GLfloat v) { return (GLuint)(v * 255.0f + 0.5f); }

ConstantNumerators constantNumerators(const rasState &s) {
    return {{numeratorOf(s.color_BlendColor_B), numeratorOf(s.color_BlendColor_G),
             numeratorOf(s.color_BlendColor_R), numeratorOf(s.color_BlendColor_A)}};
}

// Numerator of factor f on channel c (0 B, 1 G, 2 R, 3 A).
GLuint factorNumerator(GLenum f, const GLuint s[4], const GLuint d[4], const GLuint k[4], int c) {
    switch (f) {
    case GL_ONE: return 255;
    case GL_SRC_COLOR: return s[c];
    case GL_ONE_MINUS_SRC_COLOR: return 255 - s[c];
    case GL_DST_COLOR: return d[c];
    case GL_ONE_MINUS_DST_COLOR: return 255 - d[c];
    case GL_SRC_ALPHA: return s[3];
    case GL_ONE_MINUS_SRC_ALPHA: return 255 - s[3];
    case GL_DST_ALPHA: return d[3];
    case GL_ONE_MINUS_DST_ALPHA: return 255 - d[3];
    case GL_SRC_ALPHA_SATURATE: return c == 3 ? 255 : (s[3] < 255 - d[3] ? s[3] : 255 - d[3]);
    case GL_CONSTANT_COLOR: return k[c];
    case GL_ONE_MINUS_CONSTANT_COLOR: return 255 - k[c];
    case GL_CONSTANT_ALPHA: return k[3];
    case GL_ONE_MINUS_CONSTANT_ALPHA: return 255 - k[3];
    default: return 0;
    }
}

// One channel: the equation over the weighted terms, then / 255 truncated and limited to 255.
// Alpha (c = 3) takes factors and an equation of its own.
GLuint blendChannel(const rasState &st, const GLuint s[4], const GLuint d[4], const GLuint k[4],
                    int c) {
    const bool a = c == 3;
    const GLuint x =
        s[c] * factorNumerator(a ? st.color_BlendSrcAlpha : st.color_BlendSrcFunction, s, d, k, c);
    const GLuint y =
        d[c] *
        factorNumerator(a ? st.color_BlendDestAlpha : st.color_BlendDestFunction, s, d, k, c);
    GLuint v;
    switch (a ? st.color_BlendEquationAlpha : st.color_BlendEquation) {
    case GL_MIN: return s[c] < d[c] ? s[c] : d[c];
    case GL_MAX: return s[c] > d[c] ? s[c] : d[c];
    case GL_FUNC_SUBTRACT: v = x > y ? x - y : 0; break;
    case GL_FUNC_REVERSE_SUBTRACT: v = y > x ? y - x : 0; break;
    default: v = x + y; break;
    }
    return v < 255u * 255u ? v / 255u : 255u;
}

}  // namespace

void rasBlendSpanGeneral(const __glContextRec *ctx, GLuint *fb, const GLuint *in, GLint n) {
    const rasState &st = ctx->state;
    const ConstantNumerators k = constantNumerators(st);
    for (GLint i = 0; i < n; i++) {
        const GLuint sp = fb[i], dp = in[i];
        const GLuint s[4] = {sp & 0xFF, (sp >> 8) & 0xFF, (sp >> 16) & 0xFF, sp >> 24};
        const GLuint d[4] = {dp & 0xFF, (dp >> 8) & 0xFF, (dp >> 16) & 0xFF, dp >> 24};
        GLuint out = 0;
        for (int c = 0; c < 4; c++) out |= blendChannel(st, s, d, k.n, c) << (8 * c);
        fb[i] = out;
    }
}

// ---- the plan: the same blend in lanes -------------------------------------------------------

namespace {

// Rows of a factor's part of the plan: the base numerator, a mask that negates the selected
// term, and one mask per term (source, destination, their alphas, the saturation).
enum { P_BASE, P_NEG, P_S, P_D, P_AS, P_AD, P_SAT, P_FACTOR_ROWS };
// Rows of the equations, after the two factors'.
enum { P_ADD = 2 * P_FACTOR_ROWS, P_SUB, P_REV, P_MIN, P_MAX, P_ROWS };
static_assert(P_ROWS == __GL_BLEND_PLAN_ROWS, "plan rows");

const GLushort kAll = 0xFFFF;

struct FactorRow {
    GLuint base;
    bool neg;
    int term;  // P_S .. P_SAT, or -1
};

// Factor f on channel c (0 B, 1 G, 2 R, 3 A) with the constant numerators k.
FactorRow factorRow(GLenum f, int c, const GLuint k[4]) {
    switch (f) {
    case GL_ONE: return {255, false, -1};
    case GL_SRC_COLOR: return {0, false, P_S};
    case GL_ONE_MINUS_SRC_COLOR: return {255, true, P_S};
    case GL_DST_COLOR: return {0, false, P_D};
    case GL_ONE_MINUS_DST_COLOR: return {255, true, P_D};
    case GL_SRC_ALPHA: return {0, false, P_AS};
    case GL_ONE_MINUS_SRC_ALPHA: return {255, true, P_AS};
    case GL_DST_ALPHA: return {0, false, P_AD};
    case GL_ONE_MINUS_DST_ALPHA: return {255, true, P_AD};
    case GL_SRC_ALPHA_SATURATE:
        return c == 3 ? FactorRow{255, false, -1} : FactorRow{0, false, P_SAT};
    case GL_CONSTANT_COLOR: return {k[c], false, -1};
    case GL_ONE_MINUS_CONSTANT_COLOR: return {255 - k[c], false, -1};
    case GL_CONSTANT_ALPHA: return {k[3], false, -1};
    case GL_ONE_MINUS_CONSTANT_ALPHA: return {255 - k[3], false, -1};
    default: return {0, false, -1};
    }
}

int equationRow(GLenum e) {
    switch (e) {
    case GL_MIN: return P_MIN;
    case GL_MAX: return P_MAX;
    case GL_FUNC_SUBTRACT: return P_SUB;
    case GL_FUNC_REVERSE_SUBTRACT: return P_REV;
    default: return P_ADD;
    }
}

void planLane(GLushort (*rows)[8], int lane, GLenum src, GLenum dst, GLenum equation,
              const GLuint k[4]) {
    const int c = lane & 3;
    const FactorRow f[2] = {factorRow(src, c, k), factorRow(dst, c, k)};
    for (int i = 0; i < 2; i++) {
        GLushort(*r)[8] = rows + i * P_FACTOR_ROWS;
        r[P_BASE][lane] = (GLushort)f[i].base;
        r[P_NEG][lane] = f[i].neg ? kAll : 0;
        if (f[i].term >= 0) r[f[i].term][lane] = kAll;
    }
    rows[equationRow(equation)][lane] = kAll;
}

}  // namespace

void rasMakeBlendPlan(const rasState *s, __glBlendPlan *plan) {
    const ConstantNumerators k = constantNumerators(*s);
    memset(plan, 0, sizeof *plan);
    for (int lane = 0; lane < 8; lane++) {
        const bool a = (lane & 3) == 3;
        planLane(plan->lanes, lane, a ? s->color_BlendSrcAlpha : s->color_BlendSrcFunction,
                 a ? s->color_BlendDestAlpha : s->color_BlendDestFunction,
                 a ? s->color_BlendEquationAlpha : s->color_BlendEquation, k.n);
    }
}

#ifdef __SSE2__
namespace {

inline __m128i alphaLanes(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}

// A factor's numerators: base + or - the selected term.
inline __m128i numerators(const __m128i *p, const __m128i (&term)[P_FACTOR_ROWS]) {
    __m128i x = _mm_setzero_si128();
    for (int t = P_S; t <= P_SAT; t++) x = _mm_or_si128(x, _mm_and_si128(p[t], term[t]));
    x = _mm_sub_epi16(_mm_xor_si128(x, p[P_NEG]), p[P_NEG]);
    return _mm_add_epi16(p[P_BASE], x);
}

// Two pixels' blended lanes: the equation over the weighted terms, / 255 truncated and limited
// to 255, or the lanes' minimum or maximum.
inline __m128i blendLanes(const __m128i *p, __m128i s, __m128i d) {
    const __m128i ad = alphaLanes(d);
    __m128i term[P_FACTOR_ROWS];
    term[P_S] = s, term[P_D] = d, term[P_AS] = alphaLanes(s), term[P_AD] = ad;
    term[P_SAT] = _mm_min_epi16(term[P_AS], _mm_sub_epi16(_mm_set1_epi16(255), ad));
    const __m128i x = _mm_mullo_epi16(s, numerators(p, term));
    const __m128i y = _mm_mullo_epi16(d, numerators(p + P_FACTOR_ROWS, term));
    __m128i v = _mm_and_si128(p[P_ADD], _mm_adds_epu16(x, y));
    v = _mm_or_si128(v, _mm_and_si128(p[P_SUB], _mm_subs_epu16(x, y)));
    v = _mm_or_si128(v, _mm_and_si128(p[P_REV], _mm_subs_epu16(y, x)));
    v = _mm_sub_epi16(v, _mm_subs_epu16(v, _mm_set1_epi16((short)(255 * 255))));
    v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
    v = _mm_or_si128(v, _mm_and_si128(p[P_MIN], _mm_min_epi16(s, d)));
    return _mm_or_si128(v, _mm_and_si128(p[P_MAX], _mm_max_epi16(s, d)));
}

void blendSpanPlanned(const __glContextRec *ctx, GLuint *fb, const GLuint *in, GLint n) {
    __m128i p[P_ROWS];
    for (int r = 0; r < P_ROWS; r++)
        p[r] = _mm_load_si128((const __m128i *)ctx->softScanProcs.blendPlan.lanes[r]);
    const __m128i zero = _mm_setzero_si128();
    GLint k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m128i s = _mm_loadu_si128((const __m128i *)(fb + k));
        const __m128i d = _mm_loadu_si128((const __m128i *)(in + k));
        const __m128i lo = blendLanes(p, _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blendLanes(p, _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128((__m128i *)(fb + k), _mm_packus_epi16(lo, hi));
    }
    for (; k < n; k++) {
        const __m128i s = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)fb[k]), zero);
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)in[k]), zero);
        const __m128i v = blendLanes(p, s, d);
        fb[k] = (GLuint)_mm_cvtsi128_si32(_mm_packus_epi16(v, v));
    }
}

// Both equations a minimum or a maximum: no factor applies, the bytes compare as they are.
void blendSpanMinMax(const __glContextRec *ctx, GLuint *fb, const GLuint *in, GLint n) {
    const rasState &st = ctx->state;
    const GLuint maxBytes = (st.color_BlendEquation == GL_MAX ? 0x00FFFFFFu : 0u) |
                            (st.color_BlendEquationAlpha == GL_MAX ? 0xFF000000u : 0u);
    const __m128i takeMax = _mm_set1_epi32((int)maxBytes);
    const auto blend = [&](__m128i s, __m128i d) {
        return _mm_or_si128(_mm_and_si128(takeMax, _mm_max_epu8(s, d)),
                            _mm_andnot_si128(takeMax, _mm_min_epu8(s, d)));
    };
    GLint k = 0;
    for (; k + 4 <= n; k += 4)
        _mm_storeu_si128((__m128i *)(fb + k), blend(_mm_loadu_si128((const __m128i *)(fb + k)),
                                                    _mm_loadu_si128((const __m128i *)(in + k))));
    for (; k < n; k++)
        fb[k] = (GLuint)_mm_cvtsi128_si32(
            blend(_mm_cvtsi32_si128((int)fb[k]), _mm_cvtsi32_si128((int)in[k])));
}

}  // namespace

const __glBlendSpanProc rasBlendSpanPlanned = blendSpanPlanned;
const __glBlendSpanProc rasBlendSpanMinMax = blendSpanMinMax;
#else
const __glBlendSpanProc rasBlendSpanPlanned = nullptr;
const __glBlendSpanProc rasBlendSpanMinMax = nullptr;
#endif
