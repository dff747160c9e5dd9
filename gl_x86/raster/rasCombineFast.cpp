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

template <int FR, int FA, class Args = StateArgs, bool Unscaled = false>
void run(GLuint *fb, GLint n, const __m128i *texels, const CombineRec &r) {
    combineSpan<FR, FA, Args, Unscaled>(fb, n, texels, r);
}

#define ROW(fr) \
    { run<fr, 0>, run<fr, 1>, run<fr, 2>, run<fr, 3>, run<fr, 4>, run<fr, 5> }
const CombineProc kProcs[8][6] = {ROW(CF_REPLACE),    ROW(CF_MODULATE),    ROW(CF_ADD),
                                  ROW(CF_ADD_SIGNED), ROW(CF_INTERPOLATE), ROW(CF_SUBTRACT),
                                  ROW(CF_DOT3_RGB),   ROW(CF_DOT3_RGBA)};
#undef ROW

// Arguments the functions read.
int argumentsOf(int f) { return f == CF_REPLACE ? 1 : f == CF_INTERPOLATE ? 3 : 2; }

// Common combiners with their arguments fixed at compile time, as codes of fixedArg.
struct FixedCombiner {
    int rgb, alpha;
    int rgbArg[3], alphaArg[3];
    CombineProc scaled, unscaled;  // for any scales; for scales of 1
};

template <int FR, int FA, int R0, int A0, int R1 = 0, int A1 = 0, int R2 = 0, int A2 = 0>
constexpr FixedCombiner fixedCombiner() {
    typedef FixedArgs<R0, A0, R1, A1, R2, A2> Args;
    return {FR, FA, {R0, R1, R2}, {A0, A1, A2}, run<FR, FA, Args>, run<FR, FA, Args, true>};
}

const int T = CS_TEXTURE, C = CS_PREVIOUS, Ta = CS_TEXTURE | kArgAlpha;
const FixedCombiner kFixed[] = {fixedCombiner<CF_MODULATE, CF_MODULATE, T, T, C, C>(),
                                fixedCombiner<CF_MODULATE, CF_REPLACE, T, C, C, C>(),
                                fixedCombiner<CF_ADD, CF_MODULATE, T, T, C, C>(),
                                fixedCombiner<CF_REPLACE, CF_REPLACE, T, T>(),
                                fixedCombiner<CF_REPLACE, CF_MODULATE, T, T, C, C>(),
                                fixedCombiner<CF_INTERPOLATE, CF_MODULATE, T, T, C, C, Ta, T>(),
                                fixedCombiner<CF_INTERPOLATE, CF_REPLACE, T, C, C, C, Ta, T>()};

// The fixed routine of the state's functions and the arguments they read, or null.
CombineProc fixedProcOf(int fr, int fa, const int *rgbArg, const int *alphaArg, bool unscaled) {
    for (const FixedCombiner &f : kFixed) {
        bool same = f.rgb == fr && f.alpha == fa;
        for (int k = 0; same && k < argumentsOf(fr); k++) same = f.rgbArg[k] == rgbArg[k];
        for (int k = 0; same && k < argumentsOf(fa); k++) same = f.alphaArg[k] == alphaArg[k];
        if (same) return unscaled ? f.unscaled : f.scaled;
    }
    return nullptr;
}

}  // namespace

CombineProc combineProcOf(const __glTextureCombine &cb, const __glColor4 &env,
                          bool primaryIsPrevious, CombineRec *r) {
    const int fr = functionOf(cb.rgbFunction), fa = functionOf(cb.alphaFunction);
    // DOT3_RGBA puts the product in alpha too, scaled as the colour is.
    const GLfloat alphaScale = fr == CF_DOT3_RGBA ? cb.rgbScale : cb.alphaScale;
    r->scale = lanes((short)cb.rgbScale, (short)alphaScale);
    const short b = fixed86(env.B), g = fixed86(env.G), red = fixed86(env.R), a = fixed86(env.A);
    r->constant = _mm_setr_epi16(b, g, red, a, b, g, red, a);
    int rgbArg[3], alphaArg[3];
    for (int k = 0; k < 3; k++) {
        r->rgbSource[k] = sourceOf(cb.rgbSource[k], primaryIsPrevious);
        r->alphaSource[k] = sourceOf(cb.alphaSource[k], primaryIsPrevious);
        rgbArg[k] = r->rgbSource[k] | (readsAlpha(cb.rgbOperand[k]) ? kArgAlpha : 0) |
                    (complements(cb.rgbOperand[k]) ? kArgComplement : 0);
        alphaArg[k] = r->alphaSource[k] | (complements(cb.alphaOperand[k]) ? kArgComplement : 0);
    }
    // The fixed routines read only the scales and the constant.
    if (fr != CF_DOT3_RGBA)
        if (const CombineProc fixed =
                fixedProcOf(fr, fa, rgbArg, alphaArg, cb.rgbScale == 1.0f && alphaScale == 1.0f))
            return fixed;
    for (int k = 0; k < 3; k++) {
        r->rgbAlpha[k] = lanes(rgbArg[k] & kArgAlpha ? -1 : 0, 0);
        r->complement[k] =
            lanes(rgbArg[k] & kArgComplement ? -1 : 0, alphaArg[k] & kArgComplement ? -1 : 0);
    }
    return kProcs[fr][fa > CF_SUBTRACT ? CF_MODULATE : fa];
}

}  // namespace rasTexel
#endif
