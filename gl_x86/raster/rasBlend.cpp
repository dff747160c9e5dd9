// Blending in its general form: every factor pair including the blend colour's, and every
// equation. It computes on byte numerators as the factor-pair routines of the span pipeline do
// (a weight is n / 255), so the two agree exactly where both apply; the blend colour's
// components become numerators rounded to the nearest.
#include "context/context.h"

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
