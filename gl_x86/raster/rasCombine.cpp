// The texture combiner (environment GL_COMBINE): per unit, a function of three arguments for
// RGB and one for alpha, each argument an operand of a source colour, the results scaled and
// clamped.
#include "context/context.h"

namespace {

const GLfloat kOver255 = 1.0f / 255.0f;

inline GLfloat clamp01(GLfloat v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// The sources, each four floats 0..1.
struct Sources {
    const GLfloat *texel;
    GLfloat constant[4], primary[4], previous[4];
    const GLfloat *of(GLenum source) const {
        switch (source) {
        case GL_TEXTURE: return texel;
        case GL_CONSTANT: return constant;
        case GL_PRIMARY_COLOR: return primary;
        default: return previous;
        }
    }
};

// Channel c of an argument; alpha operands read the alpha whatever c is.
inline GLfloat operand(GLenum op, const GLfloat *src, int c) {
    switch (op) {
    case GL_SRC_COLOR: return src[c];
    case GL_ONE_MINUS_SRC_COLOR: return 1.0f - src[c];
    case GL_SRC_ALPHA: return src[3];
    default: return 1.0f - src[3];
    }
}

inline GLfloat combine(GLenum f, GLfloat a0, GLfloat a1, GLfloat a2) {
    switch (f) {
    case GL_REPLACE: return a0;
    case GL_ADD: return a0 + a1;
    case GL_ADD_SIGNED: return a0 + a1 - 0.5f;
    case GL_INTERPOLATE: return a0 * a2 + a1 * (1.0f - a2);
    case GL_SUBTRACT: return a0 - a1;
    default: return a0 * a1;  // GL_MODULATE
    }
}

// Argument k of channel c: RGB channels (c < 3) by the RGB source and operand, alpha by its own.
inline GLfloat argument(const __glTextureCombine &cb, const Sources &src, int k, int c) {
    if (c < 3) return operand(cb.rgbOperand[k], src.of(cb.rgbSource[k]), c);
    return operand(cb.alphaOperand[k], src.of(cb.alphaSource[k]), 3);
}

// 4 ((r0 - 1/2)(r1 - 1/2) + (g0 - 1/2)(g1 - 1/2) + (b0 - 1/2)(b1 - 1/2)).
inline GLfloat dot3(const __glTextureCombine &cb, const Sources &src) {
    GLfloat d = 0.0f;
    for (int c = 0; c < 3; c++)
        d += (argument(cb, src, 0, c) - 0.5f) * (argument(cb, src, 1, c) - 0.5f);
    return 4.0f * d;
}

}  // namespace

void rasCombineEnvironment(const __glTextureCombine &cb, const GLfloat *texel,
                           const __glColor4 &env, const GLfloat *primary, GLfloat *colour) {
    Sources src = {texel, {env.R, env.G, env.B, env.A}, {}, {}};
    for (int c = 0; c < 4; c++)
        src.primary[c] = primary[c] * kOver255, src.previous[c] = colour[c] * kOver255;
    GLfloat out[4];
    const bool dot = cb.rgbFunction == GL_DOT3_RGB || cb.rgbFunction == GL_DOT3_RGBA;
    if (dot) {
        out[0] = out[1] = out[2] = dot3(cb, src);
    } else {
        for (int c = 0; c < 3; c++)
            out[c] = combine(cb.rgbFunction, argument(cb, src, 0, c), argument(cb, src, 1, c),
                             argument(cb, src, 2, c));
    }
    // DOT3_RGBA puts the product in alpha too, scaled as the colour is.
    if (cb.rgbFunction == GL_DOT3_RGBA)
        out[3] = out[0] * cb.rgbScale;
    else
        out[3] = combine(cb.alphaFunction, argument(cb, src, 0, 3), argument(cb, src, 1, 3),
                         argument(cb, src, 2, 3)) *
                 cb.alphaScale;
    for (int c = 0; c < 3; c++) colour[c] = clamp01(out[c] * cb.rgbScale) * 255.0f;
    colour[3] = clamp01(out[3]) * 255.0f;
}
