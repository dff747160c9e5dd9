// The combiner of the integer texture span: a unit's GL_COMBINE state as the lane masks, source
// indices and scales of a span record, and the routine of its pair of functions.
#include "raster/texture_combine_fixed.h"

#ifdef __SSE2__
namespace rasTexel {

namespace {

int sourceOf(GLenum source, bool primaryIsPrevious) {
    switch (source) {
    case GL_TEXTURE: return CS_TEXTURE;
    case GL_CONSTANT: return CS_CONSTANT;
    case GL_PRIMARY_COLOR: return primaryIsPrevious ? CS_PREVIOUS : CS_PRIMARY;
    default: return CS_PREVIOUS;
    }
}

int functionOf(GLenum f) {
    switch (f) {
    case GL_REPLACE: return CF_REPLACE;
    case GL_ADD: return CF_ADD;
    case GL_ADD_SIGNED: return CF_ADD_SIGNED;
    case GL_INTERPOLATE: return CF_INTERPOLATE;
    case GL_SUBTRACT: return CF_SUBTRACT;
    case GL_DOT3_RGB: return CF_DOT3_RGB;
    case GL_DOT3_RGBA: return CF_DOT3_RGBA;
    default: return CF_MODULATE;
    }
}

bool complements(GLenum op) { return op == GL_ONE_MINUS_SRC_COLOR || op == GL_ONE_MINUS_SRC_ALPHA; }
bool readsAlpha(GLenum op) { return op == GL_SRC_ALPHA || op == GL_ONE_MINUS_SRC_ALPHA; }

// Lanes B, G, R of two pixels set to c, alpha lanes to a.
__m128i lanes(short c, short a) { return _mm_setr_epi16(c, c, c, a, c, c, c, a); }

short fixed86(GLfloat v) { return (short)(GLint)(v * 255.0f * 64.0f + 0.5f); }

template <int FR, int FA>
void run(GLuint *fb, GLint n, const __m128i *texels, const CombineRec &r) {
    combineSpan<FR, FA>(fb, n, texels, r);
}

#define ROW(fr) \
    { run<fr, 0>, run<fr, 1>, run<fr, 2>, run<fr, 3>, run<fr, 4>, run<fr, 5> }
const CombineProc kProcs[8][6] = {ROW(CF_REPLACE),    ROW(CF_MODULATE),    ROW(CF_ADD),
                                  ROW(CF_ADD_SIGNED), ROW(CF_INTERPOLATE), ROW(CF_SUBTRACT),
                                  ROW(CF_DOT3_RGB),   ROW(CF_DOT3_RGBA)};
#undef ROW

}  // namespace

CombineProc combineProcOf(const __glTextureCombine &cb, const __glColor4 &env,
                          bool primaryIsPrevious, CombineRec *r) {
    for (int k = 0; k < 3; k++) {
        r->rgbSource[k] = sourceOf(cb.rgbSource[k], primaryIsPrevious);
        r->alphaSource[k] = sourceOf(cb.alphaSource[k], primaryIsPrevious);
        r->rgbAlpha[k] = lanes(readsAlpha(cb.rgbOperand[k]) ? -1 : 0, 0);
        r->complement[k] =
            lanes(complements(cb.rgbOperand[k]) ? -1 : 0, complements(cb.alphaOperand[k]) ? -1 : 0);
    }
    const int fr = functionOf(cb.rgbFunction), fa = functionOf(cb.alphaFunction);
    // DOT3_RGBA puts the product in alpha too, scaled as the colour is.
    const GLfloat alphaScale = fr == CF_DOT3_RGBA ? cb.rgbScale : cb.alphaScale;
    r->scale = lanes((short)cb.rgbScale, (short)alphaScale);
    const short b = fixed86(env.B), g = fixed86(env.G), red = fixed86(env.R), a = fixed86(env.A);
    r->constant = _mm_setr_epi16(b, g, red, a, b, g, red, a);
    return kProcs[fr][fa > CF_SUBTRACT ? CF_MODULATE : fa];
}

}  // namespace rasTexel
#endif
