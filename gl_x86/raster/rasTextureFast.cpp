// Texturing of spans for two-dimensional textures of 8-bit texels without a border, four
// channels at a time: texels are loaded straight from the level (expanded as they are read),
// filtered and combined with the fragment colour in one vector register, with the wrap mode,
// filter and environment chosen once per span. It computes what the general path computes, in
// the same order; 1D textures, borders and other storage stay on the general path.
#include "context/context.h"
#include "raster/rasScanline.h"
#include "raster/texture_lod.h"
#include "raster/texture_wrap.h"
#include "transform/lanes.h"
#include <math.h>
#include <string.h>

namespace {

// ---- texels ---------------------------------------------------------------------------------

// The stored texel at p as a word of bytes R, G, B, A, expanded as the general path expands it.
template <GLenum Base>
inline GLuint loadTexel(const GLubyte *p);
template <>
inline GLuint loadTexel<GL_RGBA>(const GLubyte *p) {
    GLuint v;
    memcpy(&v, p, 4);
    return v;
}
template <>
inline GLuint loadTexel<GL_RGB>(const GLubyte *p) {
    return 0xFF000000u | (GLuint)p[2] << 16 | (GLuint)p[1] << 8 | p[0];
}
template <>
inline GLuint loadTexel<GL_LUMINANCE>(const GLubyte *p) {
    return 0xFF000000u | p[0] * 0x010101u;
}
template <>
inline GLuint loadTexel<GL_LUMINANCE_ALPHA>(const GLubyte *p) {
    return (GLuint)p[1] << 24 | p[0] * 0x010101u;
}
template <>
inline GLuint loadTexel<GL_ALPHA>(const GLubyte *p) {
    return (GLuint)p[0] << 24;
}
template <>
inline GLuint loadTexel<GL_INTENSITY>(const GLubyte *p) {
    return p[0] * 0x01010101u;
}

template <GLenum Base>
constexpr GLint bytesOf() {
    return Base == GL_RGBA ? 4 : Base == GL_RGB ? 3 : Base == GL_LUMINANCE_ALPHA ? 2 : 1;
}

// One level as the span reads it.
struct Level {
    const GLubyte *data;
    GLint w, h;
};

// What a span of one unit reads: levels from the base level on, wrap modes, filters, the
// level-of-detail adjustments and the border colour.
struct Sampler {
    Level level[__GL_MAX_TEXTURE_LEVELS];
    GLint last;  // the last usable level
    __glLodRange lod;
    GLenum wrapS, wrapT;
    GLenum minFilter, magFilter;
    GLfloat magLimit;  // lambda at or below which the texture is magnified
    GLuint border;     // bytes R, G, B, A
};

// Repeat: both axes repeat over sizes that are powers of two, so indices are masked and every
// one is inside the level; otherwise the axes wrap by their modes and may reach the border.
template <GLenum Base, bool Repeat>
inline F4 texelAt(const Sampler &sp, const Level &l, GLint i, GLint j) {
    if (!Repeat && ((GLuint)i >= (GLuint)l.w || (GLuint)j >= (GLuint)l.h))
        return bytesToF4(sp.border);
    return bytesToF4(
        loadTexel<Base>(l.data + ((size_t)j * (size_t)l.w + (size_t)i) * bytesOf<Base>()));
}

template <bool Repeat>
inline GLint nearestAxis(GLfloat s, GLint n, GLenum wrap) {
    if (Repeat) return rasFloor(s * (GLfloat)n) & (n - 1);
    return rasWrapNearest(wrap, s, n);
}

template <bool Repeat>
inline __glAxisTexels linearAxis(GLfloat s, GLint n, GLenum wrap) {
    if (!Repeat) return rasWrapLinear(wrap, s, n);
    __glAxisTexels x = rasAxisPair(s * (GLfloat)n);
    x.i0 &= n - 1, x.i1 &= n - 1;
    return x;
}

// The wrap modes of the sampler, not read at all when both axes repeat (which keeps the
// sampler out of the repeating routines' calls).
#define WRAP_S (Repeat ? GL_REPEAT : sp.wrapS)
#define WRAP_T (Repeat ? GL_REPEAT : sp.wrapT)

template <GLenum Base, bool Repeat>
F4 nearest(const Sampler &sp, const Level &l, GLfloat s, GLfloat t) {
    return texelAt<Base, Repeat>(sp, l, nearestAxis<Repeat>(s, l.w, WRAP_S),
                                 nearestAxis<Repeat>(t, l.h, WRAP_T));
}

// Not cloned (by gcc; clang has no such clones): a clone would take the level's fields one by
// one, loaded before every call.
#if defined(__GNUC__) && !defined(__clang__)
#define NOT_CLONED __attribute__((noclone))
#else
#define NOT_CLONED
#endif

template <GLenum Base, bool Repeat>
NOT_CLONED F4 bilinear(const Sampler &sp, const Level &l, GLfloat s, GLfloat t) {
    const __glAxisTexels x = linearAxis<Repeat>(s, l.w, WRAP_S);
    const __glAxisTexels y = linearAxis<Repeat>(t, l.h, WRAP_T);
    const GLfloat a = x.a, b = y.a;
    const GLfloat w00 = (1 - a) * (1 - b), w10 = a * (1 - b), w01 = (1 - a) * b, w11 = a * b;
    return texelAt<Base, Repeat>(sp, l, x.i0, y.i0) * splat4(w00) +
           texelAt<Base, Repeat>(sp, l, x.i1, y.i0) * splat4(w10) +
           texelAt<Base, Repeat>(sp, l, x.i0, y.i1) * splat4(w01) +
           texelAt<Base, Repeat>(sp, l, x.i1, y.i1) * splat4(w11);
}

template <GLenum Base, bool Repeat>
inline F4 filtered(const Sampler &sp, GLenum filter, GLint level, GLfloat s, GLfloat t) {
    const bool linear = filter == GL_LINEAR || filter == GL_LINEAR_MIPMAP_NEAREST ||
                        filter == GL_LINEAR_MIPMAP_LINEAR;
    return linear ? bilinear<Base, Repeat>(sp, sp.level[level], s, t)
                  : nearest<Base, Repeat>(sp, sp.level[level], s, t);
}

// The texel at level of detail lambda, chosen as the general path chooses it.
template <GLenum Base, bool Repeat>
F4 sample(const Sampler &sp, GLfloat lambda, GLfloat s, GLfloat t) {
    if (lambda <= sp.magLimit) return filtered<Base, Repeat>(sp, sp.magFilter, 0, s, t);
    const GLenum f = sp.minFilter;
    if (f == GL_NEAREST || f == GL_LINEAR) return filtered<Base, Repeat>(sp, f, 0, s, t);
    if (f == GL_NEAREST_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_NEAREST) {
        const GLint d = lambda <= 0.5f ? 0 : (GLint)ceilf(lambda + 0.5f) - 1;
        return filtered<Base, Repeat>(sp, f, d < sp.last ? d : sp.last, s, t);
    }
    if (lambda >= (GLfloat)sp.last) return filtered<Base, Repeat>(sp, f, sp.last, s, t);
    const GLint d = (GLint)lambda;
    const GLfloat w = lambda - (GLfloat)d;
    return filtered<Base, Repeat>(sp, f, d, s, t) * splat4(1.0f - w) +
           filtered<Base, Repeat>(sp, f, d + 1, s, t) * splat4(w);
}

// ---- environment ----------------------------------------------------------------------------

// Colours are lanes B, G, R, A (the frame buffer's byte order) of 0..255; texels T of 0..255.
const GLfloat kOver255 = 1.0f / 255.0f;

// The lanes (B, G, R, A) an environment changes for a base format.
struct EnvLanes {
    M4 colour, all, decal, blend;
    bool alphaTimes;  // GL_BLEND multiplies alpha
};

EnvLanes envLanes(GLenum base) {
    const bool rgb = base != GL_ALPHA;
    const bool a =
        base == GL_ALPHA || base == GL_LUMINANCE_ALPHA || base == GL_RGBA || base == GL_INTENSITY;
    const bool decal = base == GL_RGB || base == GL_LUMINANCE || (rgb && a);
    const bool intensity = base == GL_INTENSITY;
    return {mask4(rgb, rgb, rgb, false), mask4(rgb, rgb, rgb, a), mask4(decal, decal, decal, false),
            mask4(rgb, rgb, rgb, intensity), a && !intensity};
}

struct EnvModulate {
    M4 lanes;
    F4 operator()(F4 C, F4 T) const { return select4(lanes, C * (T * splat4(kOver255)), C); }
};
struct EnvReplace {
    M4 lanes;
    F4 operator()(F4 C, F4 T) const { return select4(lanes, T, C); }
};
struct EnvDecal {  // a texture with alpha over the fragment colour
    M4 lanes;
    F4 operator()(F4 C, F4 T) const {
        GLfloat t[4];
        store4(t, T);
        const F4 a = splat4(t[3] * kOver255);
        return select4(lanes, (splat4(1.0f) - a) * C + a * T, C);
    }
};
struct EnvAdd {  // colour lanes add the texel, alpha lanes multiply or add it
    M4 add, times;
    F4 operator()(F4 C, F4 T) const {
        return select4(add, C + T, select4(times, C * (T * splat4(kOver255)), C));
    }
};
struct EnvBlend {
    M4 lanes, alpha;
    F4 colour;  // the environment colour, 0..255
    F4 operator()(F4 C, F4 T) const {
        const F4 t = T * splat4(kOver255);
        const F4 out = select4(lanes, t * colour + (splat4(1.0f) - t) * C, C);
        return select4(alpha, C * t, out);
    }
};

// ---- spans ----------------------------------------------------------------------------------

inline GLuint wordOf(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    const auto byte = [](GLfloat v) {
        const GLfloat x = v * 255.0f + 0.5f;
        return x > 0.0f ? (x < 255.0f ? (GLuint)x : 255u) : 0u;
    };
    return byte(a) << 24 | byte(b) << 16 | byte(g) << 8 | byte(r);
}

bool isMipmap(GLenum f) { return f != GL_NEAREST && f != GL_LINEAR; }

bool makeSampler(const __glContextRec *ctx, GLint unit, const __glTexture *tex, Sampler *sp) {
    const GLint levels = tex->activeLevels > 0 ? tex->activeLevels : 1;
    for (GLint k = 0; k < levels; k++) {
        const __glTextureLevel &l = tex->level[tex->baseLevel + k];
        if (!l.data || l.border != 0) return false;
        sp->level[k] = {l.data, l.width2, l.height2};
    }
    sp->last = levels - 1;
    sp->lod =
        rasLodRange(ctx->state.texture_LodBias[unit] + tex->lodBias, tex->minLod, tex->maxLod);
    sp->wrapS = tex->sWrapMode;
    sp->wrapT = tex->tWrapMode;
    sp->minFilter = tex->minFilter;
    sp->magFilter = tex->magFilter;
    const GLenum m = tex->minFilter;
    sp->magLimit = tex->magFilter == GL_LINEAR &&
                           (m == GL_NEAREST_MIPMAP_NEAREST || m == GL_NEAREST_MIPMAP_LINEAR)
                       ? 0.5f
                       : 0.0f;
    sp->border =
        wordOf(tex->borderColor_R, tex->borderColor_G, tex->borderColor_B, tex->borderColor_A);
    return true;
}

// Where a span of one unit starts and how its coordinates step.
struct SpanCoords {
    GLfloat s, t, q;
    const __glTextureGradient *g;
};

// The span's pixels textured at their level of detail (Filter 2) or magnified at the base
// level with the nearest (0) or linear (1) filter.
template <GLenum Base, bool Repeat, int Filter, typename Env>
void texturePixels(GLuint *fb, GLint n, const Sampler &sp, SpanCoords c, const Env &env) {
    const __glTextureGradient &g = *c.g;
    const GLfloat W = (GLfloat)sp.level[0].w, H = (GLfloat)sp.level[0].h;
    for (GLint x = 0; x < n; x++) {
        const GLfloat iq = 1.0f / c.q, sq = c.s * iq, tq = c.t * iq;
        F4 T;
        if (Filter == 2) {
            const GLfloat lambda = rasTextureLambda(rasTextureScale2(sq, tq, iq, g, W, H));
            T = sample<Base, Repeat>(sp, rasAdjustLambda(lambda, sp.lod), rasTameCoord(sq),
                                     rasTameCoord(tq));
        } else if (Filter == 1)
            T = bilinear<Base, Repeat>(sp, sp.level[0], rasTameCoord(sq), rasTameCoord(tq));
        else
            T = nearest<Base, Repeat>(sp, sp.level[0], rasTameCoord(sq), rasTameCoord(tq));
        fb[x] = f4ToBytes(env(bytesToF4(fb[x]), swapLanes02(T)));
        c.s += g.dsdx, c.t += g.dtdx, c.q += g.dqwdx;
    }
}

template <GLenum Base, bool Repeat, typename Env>
void textureWith(GLuint *fb, GLint n, const Sampler &sp, const SpanCoords &c, const Env &env) {
    // The level of detail matters only when minification filters differently.
    if (isMipmap(sp.minFilter) || sp.minFilter != sp.magFilter)
        return texturePixels<Base, Repeat, 2>(fb, n, sp, c, env);
    if (sp.magFilter == GL_LINEAR) return texturePixels<Base, Repeat, 1>(fb, n, sp, c, env);
    texturePixels<Base, Repeat, 0>(fb, n, sp, c, env);
}

template <GLenum Base, typename Env>
void textureWith(GLuint *fb, GLint n, const Sampler &sp, const SpanCoords &c, const Env &env) {
    const Level &l = sp.level[0];
    const bool pow2 = (l.w & (l.w - 1)) == 0 && (l.h & (l.h - 1)) == 0;
    if (sp.wrapS == GL_REPEAT && sp.wrapT == GL_REPEAT && pow2)
        return textureWith<Base, true>(fb, n, sp, c, env);
    textureWith<Base, false>(fb, n, sp, c, env);
}

template <GLenum Base>
void fastSpan(__glContextRec *ctx, GLint unit, const __glFragment *frag, const __glShade *sh,
              GLint x0, GLint n) {
    const __glTexture *tex = ctx->texture.Active[unit];
    Sampler sp;
    if (!makeSampler(ctx, unit, tex, &sp))
        return rasScanlineRasterTexture_2D(ctx, unit, frag, sh, x0, n);
    const __glTextureCoords &c0 = frag->tex[unit];
    const __glTextureGradient &g = sh->tex[unit];
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    const SpanCoords c = {c0.s + adv * g.dsdx, c0.t + adv * g.dtdx, c0.qw + adv * g.dqwdx, &g};
    GLuint *fb = ctx->buffer.ScanlineFB + x0;
    const EnvLanes m = envLanes(Base);
    switch (ctx->state.texture_EnvMode[unit]) {
    case GL_MODULATE: return textureWith<Base>(fb, n, sp, c, EnvModulate{m.all});
    case GL_REPLACE: return textureWith<Base>(fb, n, sp, c, EnvReplace{m.all});
    case GL_DECAL:
        if (Base == GL_RGB || Base == GL_LUMINANCE)
            return textureWith<Base>(fb, n, sp, c, EnvReplace{m.decal});
        return textureWith<Base>(fb, n, sp, c, EnvDecal{m.decal});
    case GL_ADD: {
        const bool rgb = Base != GL_ALPHA;
        const M4 add = mask4(rgb, rgb, rgb, Base == GL_INTENSITY);
        const M4 times = mask4(false, false, false, m.alphaTimes);
        return textureWith<Base>(fb, n, sp, c, EnvAdd{add, times});
    }
    default: {
        const __glColor4 &e = ctx->state.texture_EnvColor[unit];
        const GLfloat colour[4] = {e.B * 255.0f, e.G * 255.0f, e.R * 255.0f, e.A * 255.0f};
        const M4 alpha = mask4(false, false, false, m.alphaTimes);
        return textureWith<Base>(fb, n, sp, c, EnvBlend{m.blend, alpha, load4(colour)});
    }
    }
}

}  // namespace

__glTextureSpanProc rasFastTextureSpan(const __glContextRec *ctx, GLint unit) {
#ifndef __SSE2__
    // Without vector registers the lanes are memory arrays and x87 conversions, slower than the
    // general path.
    (void)ctx, (void)unit;
    return nullptr;
#endif
    const __glTexture *tex = ctx->texture.Active[unit];
    if (!tex || tex->dim != 2) return nullptr;
    if (ctx->state.texture_EnvMode[unit] == GL_COMBINE) return nullptr;
    const __glTextureLevel &base = tex->level[tex->baseLevel];
    if (base.internalType != GL_UNSIGNED_BYTE) return nullptr;
    switch (base.baseFormat) {
    case GL_RGBA: return fastSpan<GL_RGBA>;
    case GL_RGB: return fastSpan<GL_RGB>;
    case GL_LUMINANCE: return fastSpan<GL_LUMINANCE>;
    case GL_LUMINANCE_ALPHA: return fastSpan<GL_LUMINANCE_ALPHA>;
    case GL_ALPHA: return fastSpan<GL_ALPHA>;
    case GL_INTENSITY: return fastSpan<GL_INTENSITY>;
    default: return nullptr;
    }
}
