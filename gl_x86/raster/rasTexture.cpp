// Texture sampling in the software back-end: per-pixel coordinates and level of detail over
// a span, nearest, bilinear and trilinear texels in every wrap mode, mipmap selection, cube-map
// face selection, and the texture environment.
#include "context/context.h"
#include <math.h>
#include "raster/texture_lod.h"
#include "raster/texture_wrap.h"

// ---- texels ---------------------------------------------------------------------------------

// Four floats 0..1 of a stored texel; luminance and intensity fill R, G and B (and A).
static inline void decodeTexel(GLenum base, const GLubyte *p, GLfloat *out) {
    const GLfloat k = 1.0f / 255.0f;
    switch (base) {
    case GL_LUMINANCE: out[0] = out[1] = out[2] = p[0] * k, out[3] = 1.0f; return;
    case GL_LUMINANCE_ALPHA: out[0] = out[1] = out[2] = p[0] * k, out[3] = p[1] * k; return;
    case GL_RGB: out[0] = p[0] * k, out[1] = p[1] * k, out[2] = p[2] * k, out[3] = 1.0f; return;
    case GL_RGBA:
        out[0] = p[0] * k, out[1] = p[1] * k, out[2] = p[2] * k, out[3] = p[3] * k;
        return;
    case GL_ALPHA: out[0] = out[1] = out[2] = 0.0f, out[3] = p[0] * k; return;
    case GL_INTENSITY: out[0] = out[1] = out[2] = out[3] = p[0] * k; return;
    default: out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f; return;
    }
}

void rasBorderTexel(const __glTexture *tex, GLenum base, GLfloat out[4]) {
    const GLfloat r = tex->borderColor_R, g = tex->borderColor_G, b = tex->borderColor_B,
                  a = tex->borderColor_A;
    switch (base) {
    case GL_LUMINANCE: out[0] = out[1] = out[2] = r, out[3] = 1.0f; return;
    case GL_LUMINANCE_ALPHA: out[0] = out[1] = out[2] = r, out[3] = a; return;
    case GL_RGB: out[0] = r, out[1] = g, out[2] = b, out[3] = 1.0f; return;
    case GL_ALPHA: out[0] = out[1] = out[2] = 0.0f, out[3] = a; return;
    case GL_INTENSITY: out[0] = out[1] = out[2] = out[3] = r; return;
    default: out[0] = r, out[1] = g, out[2] = b, out[3] = a; return;
    }
}

// Texel (i, j, k) of the level's image without its border; -1 and the size address the border
// (the stored border texels, or the border colour when the level has none).
void extractTexel(__glContextRec *, const __glTexture *tex, GLint level, GLint i, GLint j, GLint k,
                  GLfloat *out) {
    const __glTextureLevel &l = tex->level[level];
    if (!l.data) return rasBorderTexel(tex, l.baseFormat, out);
    const GLint b = l.border, rows = tex->dim >= 2 ? l.height : 1;
    const GLint images = tex->dim == 3 ? l.depth : 1;
    GLint si = i + b, sj = tex->dim >= 2 ? j + b : 0, sk = tex->dim == 3 ? k + b : 0;
    if (si < 0 || si >= l.width || sj < 0 || sj >= rows || sk < 0 || sk >= images) {
        if (b == 0) return rasBorderTexel(tex, l.baseFormat, out);
        si = rasClampIndex(si, 0, l.width - 1), sj = rasClampIndex(sj, 0, rows - 1);
        sk = rasClampIndex(sk, 0, images - 1);
    }
    const size_t texel = ((size_t)sk * rows + sj) * l.width + si;
    decodeTexel(l.baseFormat, l.data + texel * l.bytesPerTexel, out);
}

void extractNearestTexel(__glContextRec *ctx, const __glTexture *tex, GLint level, GLfloat s,
                         GLfloat t, GLfloat r, GLfloat *out) {
    const __glTextureLevel &l = tex->level[level];
    GLint i = rasWrapNearest(tex->sWrapMode, rasTameCoord(s), l.width2);
    GLint j = tex->dim >= 2 ? rasWrapNearest(tex->tWrapMode, rasTameCoord(t), l.height2) : 0;
    GLint k = tex->dim == 3 ? rasWrapNearest(tex->rWrapMode, rasTameCoord(r), l.depth2) : 0;
    extractTexel(ctx, tex, level, i, j, k, out);
}

// The bilinear texel of image k between the columns of x and the rows of y.
static void bilinearTexel(__glContextRec *ctx, const __glTexture *tex, GLint level,
                          const __glAxisTexels &x, const __glAxisTexels &y, GLint k, GLfloat *out) {
    GLfloat t00[4], t10[4], t01[4], t11[4];
    extractTexel(ctx, tex, level, x.i0, y.i0, k, t00);
    extractTexel(ctx, tex, level, x.i1, y.i0, k, t10);
    extractTexel(ctx, tex, level, x.i0, y.i1, k, t01);
    extractTexel(ctx, tex, level, x.i1, y.i1, k, t11);
    const GLfloat a = x.a, b = y.a;
    const GLfloat w00 = (1 - a) * (1 - b), w10 = a * (1 - b), w01 = (1 - a) * b, w11 = a * b;
    for (int c = 0; c < 4; c++) out[c] = w00 * t00[c] + w10 * t10[c] + w01 * t01[c] + w11 * t11[c];
}

// Bilinear within an image; for 3D textures trilinear, the bilinear texels of two images
// weighted along r.
void extractLinearTexel(__glContextRec *ctx, const __glTexture *tex, GLint level, GLfloat s,
                        GLfloat t, GLfloat r, GLfloat *out) {
    const __glTextureLevel &l = tex->level[level];
    const __glAxisTexels x = rasWrapLinear(tex->sWrapMode, rasTameCoord(s), l.width2);
    const __glAxisTexels y = tex->dim >= 2
                                 ? rasWrapLinear(tex->tWrapMode, rasTameCoord(t), l.height2)
                                 : __glAxisTexels{0, 0, 0.0f};
    if (tex->dim != 3) return bilinearTexel(ctx, tex, level, x, y, 0, out);
    const __glAxisTexels z = rasWrapLinear(tex->rWrapMode, rasTameCoord(r), l.depth2);
    GLfloat far[4];
    bilinearTexel(ctx, tex, level, x, y, z.i0, out);
    bilinearTexel(ctx, tex, level, x, y, z.i1, far);
    for (int c = 0; c < 4; c++) out[c] = (1.0f - z.a) * out[c] + z.a * far[c];
}

// ---- filters --------------------------------------------------------------------------------

typedef void (*TexelProc)(__glContextRec *, const __glTexture *, GLint, GLfloat, GLfloat, GLfloat,
                          GLfloat *);

static inline TexelProc filterProc(GLenum f) {
    return f == GL_LINEAR || f == GL_LINEAR_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_LINEAR
               ? extractLinearTexel
               : extractNearestTexel;
}

// Minification with a mipmap filter at level of detail lambda > 0, over the levels from the
// base level on.
static void mipmapTexel(__glContextRec *ctx, const __glTexture *tex, GLfloat lambda, GLfloat s,
                        GLfloat t, GLfloat r, GLfloat *out) {
    const GLenum f = tex->minFilter;
    const TexelProc fetch = filterProc(f);
    const GLint base = tex->baseLevel;
    const GLint last = tex->activeLevels > 0 ? tex->activeLevels - 1 : 0;
    if (f == GL_NEAREST_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_NEAREST) {
        GLint d = lambda <= 0.5f ? 0 : (GLint)ceilf(lambda + 0.5f) - 1;
        return fetch(ctx, tex, base + (d < last ? d : last), s, t, r, out);
    }
    if (lambda >= (GLfloat)last) return fetch(ctx, tex, base + last, s, t, r, out);
    const GLint d = (GLint)floorf(lambda);
    const GLfloat w = lambda - (GLfloat)d;
    GLfloat t1[4], t2[4];
    fetch(ctx, tex, base + d, s, t, r, t1);
    fetch(ctx, tex, base + d + 1, s, t, r, t2);
    for (int c = 0; c < 4; c++) out[c] = (1.0f - w) * t1[c] + w * t2[c];
}

static bool isMipmapFilter(GLenum f) {
    return f == GL_NEAREST_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_NEAREST ||
           f == GL_NEAREST_MIPMAP_LINEAR || f == GL_LINEAR_MIPMAP_LINEAR;
}

// The filtered texel at level of detail lambda (biased and clamped): magnification when
// lambda <= c.
static void filteredTexel(__glContextRec *ctx, const __glTexture *tex, GLfloat lambda, GLfloat s,
                          GLfloat t, GLfloat r, GLfloat *out) {
    const GLenum minf = tex->minFilter;
    const GLfloat c = tex->magFilter == GL_LINEAR && (minf == GL_NEAREST_MIPMAP_NEAREST ||
                                                      minf == GL_NEAREST_MIPMAP_LINEAR)
                          ? 0.5f
                          : 0.0f;
    if (lambda <= c) return filterProc(tex->magFilter)(ctx, tex, tex->baseLevel, s, t, r, out);
    if (isMipmapFilter(minf)) return mipmapTexel(ctx, tex, lambda, s, t, r, out);
    filterProc(minf)(ctx, tex, tex->baseLevel, s, t, r, out);
}

// ---- cube maps ------------------------------------------------------------------------------

// The face a direction points at: the major axis, x before y before z where they tie.
static inline GLint majorFace(GLfloat x, GLfloat y, GLfloat z) {
    const GLfloat ax = fabsf(x), ay = fabsf(y), az = fabsf(z);
    if (ax >= ay && ax >= az) return x >= 0.0f ? 0 : 1;
    if (ay >= az) return y >= 0.0f ? 2 : 3;
    return z >= 0.0f ? 4 : 5;
}

// The (s, t) of a direction on one face: (sc / |ma| + 1) / 2 and (tc / |ma| + 1) / 2 with sc,
// tc and ma per face as OpenGL 1.3 assigns them.
static inline void faceCoords(GLint face, GLfloat x, GLfloat y, GLfloat z, GLfloat *s, GLfloat *t) {
    GLfloat sc, tc, ma;
    switch (face) {
    case 0: sc = -z, tc = -y, ma = x; break;
    case 1: sc = z, tc = -y, ma = -x; break;
    case 2: sc = x, tc = z, ma = y; break;
    case 3: sc = x, tc = -z, ma = -y; break;
    case 4: sc = x, tc = -y, ma = z; break;
    default: sc = -x, tc = -y, ma = -z; break;
    }
    const GLfloat k = ma != 0.0f ? 0.5f / fabsf(ma) : 0.0f;
    *s = sc * k + 0.5f, *t = tc * k + 0.5f;
}

const __glTextureLevel &__glBaseLevel(const __glTexture *tex) {
    const __glTexture *t = tex->faces ? &tex->faces[0] : tex;
    return t->level[t->baseLevel < __GL_MAX_TEXTURE_LEVELS ? t->baseLevel : 0];
}

// ---- environment ----------------------------------------------------------------------------

static inline GLfloat clamp255(GLfloat v) { return v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f; }

static void applyEnvironment(GLenum mode, GLenum base, const GLfloat *T, const __glColor4 &env,
                             GLfloat *C) {
    const GLfloat k = 255.0f;
    const bool hasRGB = base != GL_ALPHA, hasA = base == GL_ALPHA || base == GL_LUMINANCE_ALPHA ||
                                                 base == GL_RGBA || base == GL_INTENSITY;
    const GLfloat Cc[4] = {env.R, env.G, env.B, env.A};
    switch (mode) {
    case GL_MODULATE:
        if (hasRGB) C[0] *= T[0], C[1] *= T[1], C[2] *= T[2];
        if (hasA) C[3] *= T[3];
        return;
    case GL_REPLACE:
        if (hasRGB) C[0] = T[0] * k, C[1] = T[1] * k, C[2] = T[2] * k;
        if (hasA) C[3] = T[3] * k;
        return;
    case GL_DECAL:
        if (base == GL_RGB || base == GL_LUMINANCE)
            C[0] = T[0] * k, C[1] = T[1] * k, C[2] = T[2] * k;
        else if (hasRGB && hasA)
            for (int c = 0; c < 3; c++) C[c] = (1.0f - T[3]) * C[c] + T[3] * T[c] * k;
        return;
    case GL_BLEND:
        if (base == GL_INTENSITY) {
            for (int c = 0; c < 4; c++) C[c] = T[c] * Cc[c] * k + (1.0f - T[c]) * C[c];
            return;
        }
        if (hasRGB)
            for (int c = 0; c < 3; c++) C[c] = T[c] * Cc[c] * k + (1.0f - T[c]) * C[c];
        if (hasA) C[3] *= T[3];
        return;
    case GL_ADD:
        if (base == GL_INTENSITY) {
            for (int c = 0; c < 4; c++) C[c] = clamp255(C[c] + T[c] * k);
            return;
        }
        if (hasRGB)
            for (int c = 0; c < 3; c++) C[c] = clamp255(C[c] + T[c] * k);
        if (hasA) C[3] *= T[3];
        return;
    default: return;
    }
}

void textureFragment(__glContextRec *ctx, GLint unit, GLfloat rho2, GLfloat s, GLfloat t, GLfloat r,
                     GLfloat *colour, const GLfloat *primary) {
    const __glTexture *tex = ctx->texture.Active[unit];
    if (tex->faces) {  // a cube map samples the face (s, t, r) points at
        const GLint face = majorFace(s, t, r);
        faceCoords(face, s, t, r, &s, &t);
        tex = &tex->faces[face];
    }
    const __glLodRange range =
        rasLodRange(ctx->state.texture_LodBias[unit] + tex->lodBias, tex->minLod, tex->maxLod);
    GLfloat T[4];
    filteredTexel(ctx, tex, rasAdjustLambda(rasTextureLambda(rho2), range), s, t, r, T);
    const rasState &st = ctx->state;
    if (st.texture_EnvMode[unit] == GL_COMBINE)
        return rasCombineEnvironment(st.texture_Combine[unit], T, st.texture_EnvColor[unit],
                                     primary, colour);
    applyEnvironment(st.texture_EnvMode[unit], tex->level[tex->baseLevel].baseFormat, T,
                     st.texture_EnvColor[unit], colour);
}

void textureSlotColour(__glContextRec *ctx, GLint slot, GLfloat *colour) {
    const __glSoftScanProcs &p = ctx->softScanProcs;
    const __glVerticesMachine *v = &ctx->vertices;
    const GLfloat primary[4] = {colour[0], colour[1], colour[2], colour[3]};
    for (GLint k = 0; k < p.textureUnits; k++) {
        const GLint u = p.textureUnit[k];
        const __glTextureArrays &a = __glTextureArraysOf[u];
        const GLfloat iq = 1.0f / (v->*a.q)[slot];
        textureFragment(ctx, u, 0.0f, (v->*a.s)[slot] * iq, (v->*a.t)[slot] * iq,
                        (v->*a.r)[slot] * iq, colour, primary);
    }
}

// ---- spans ----------------------------------------------------------------------------------

static inline GLuint packByte(GLfloat v) { return v > 0.0f ? (v < 255.0f ? (GLuint)v : 255u) : 0u; }

// A pixel's bytes as four floats R, G, B, A, and back (truncated).
static inline void unpackColour(GLuint p, GLfloat *c) {
    c[0] = (GLfloat)((p >> 16) & 0xFF), c[1] = (GLfloat)((p >> 8) & 0xFF);
    c[2] = (GLfloat)(p & 0xFF), c[3] = (GLfloat)(p >> 24);
}
// The combiner's sums and scales carry their inputs' rounding further: its results are rounded
// to the nearest byte, as single fragments' colours are; the other environments truncate.
static inline GLuint packColour(const GLfloat *c, bool combined) {
    const GLfloat r = combined ? 0.5f : 0.0f;
    return packByte(c[2] + r) | (packByte(c[1] + r) << 8) | (packByte(c[0] + r) << 16) |
           (packByte(c[3] + r) << 24);
}

// Textures the row's pixels x0 .. x0 + n - 1 in place with one unit; a combining unit also
// reads the row's colours from before texturing.
template <bool Combine>
static void textureSpan(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                        const __glShade *sh, GLint x0, GLint n, bool twoD) {
    const __glTexture *tex = ctx->texture.Active[unit];
    const __glTextureCoords &c0 = frag->tex[unit];
    const __glTextureGradient &g = sh->tex[unit];
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    const GLfloat s0 = c0.s + adv * g.dsdx, t0 = c0.t + adv * g.dtdx, q0 = c0.qw + adv * g.dqwdx;
    const __glTextureLevel &base = tex->level[tex->baseLevel];
    const GLfloat W = (GLfloat)base.width2, H = twoD ? (GLfloat)base.height2 : 0.0f;
    // The level of detail matters only when minification filters differently.
    const bool lod = isMipmapFilter(tex->minFilter) || tex->minFilter != tex->magFilter;
    GLuint *fb = ctx->buffer.ScanlineFB;
    const GLuint *before = rasPrimaryRow(ctx, unit);
    for (GLint x = x0; x < x0 + n; x++) {
        GLfloat c[4], primary[4];
        unpackColour(fb[x], c);
        if (Combine) unpackColour(before[x], primary);
        // Coordinates at pixel k of the span as s0 + k ds (no error carried from pixel to
        // pixel), as the vector span computes them.
        const GLfloat k = (GLfloat)(x - x0);
        const GLfloat iq = 1.0f / (q0 + k * g.dqwdx);
        const GLfloat sq = (s0 + k * g.dsdx) * iq, tq = twoD ? (t0 + k * g.dtdx) * iq : 0.0f;
        const GLfloat rho2 = lod ? rasTextureScale2(sq, tq, iq, g, W, H) : 0.0f;
        textureFragment(ctx, unit, rho2, sq, tq, 0.0f, c, Combine ? primary : c);
        fb[x] = packColour(c, Combine);
    }
}

// Squared scale factor of a 3D texture of W x H x D texels at a pixel (as rasTextureScale2,
// with the change of r as a third term).
static GLfloat volumeScale2(const GLfloat *p, GLfloat iq, const __glTextureGradient &g,
                            const GLfloat *size) {
    const GLfloat dx[3] = {g.dsdx, g.dtdx, g.drdx}, dy[3] = {g.dsdy, g.dtdy, g.drdy};
    GLfloat ax = 0.0f, ay = 0.0f;
    for (int k = 0; k < 3; k++) {
        const GLfloat ux = size[k] * iq * (dx[k] - p[k] * g.dqwdx),
                      uy = size[k] * iq * (dy[k] - p[k] * g.dqwdy);
        ax += ux * ux, ay += uy * uy;
    }
    return ax > ay ? ax : ay;
}

// Squared scale factor on a cube face of n x n texels: the change of the face coordinates of
// the pixel's neighbours along x and along y, projected on the pixel's face.
static GLfloat cubeScale2(const GLfloat *c, const __glTextureGradient &g, GLfloat n) {
    const GLfloat iq = 1.0f / c[3], ix = 1.0f / (c[3] + g.dqwdx), iy = 1.0f / (c[3] + g.dqwdy);
    const GLint face = majorFace(c[0] * iq, c[1] * iq, c[2] * iq);
    GLfloat s0, t0, sx, tx, sy, ty;
    faceCoords(face, c[0] * iq, c[1] * iq, c[2] * iq, &s0, &t0);
    faceCoords(face, (c[0] + g.dsdx) * ix, (c[1] + g.dtdx) * ix, (c[2] + g.drdx) * ix, &sx, &tx);
    faceCoords(face, (c[0] + g.dsdy) * iy, (c[1] + g.dtdy) * iy, (c[2] + g.drdy) * iy, &sy, &ty);
    const GLfloat ax = (sx - s0) * (sx - s0) + (tx - t0) * (tx - t0),
                  ay = (sy - s0) * (sy - s0) + (ty - t0) * (ty - t0);
    return (ax > ay ? ax : ay) * n * n;
}

// 3D and cube-map textures, in any environment (a combining unit reads the row's colours from
// before texturing).
void rasScanlineRasterTexture_R(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                const __glShade *sh, GLint x0, GLint n) {
    const __glTexture *tex = ctx->texture.Active[unit];
    const __glTextureCoords &c0 = frag->tex[unit];
    const __glTextureGradient &g = sh->tex[unit];
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    const GLfloat start[4] = {c0.s + adv * g.dsdx, c0.t + adv * g.dtdx, c0.r + adv * g.drdx,
                              c0.qw + adv * g.dqwdx};
    const GLfloat step[4] = {g.dsdx, g.dtdx, g.drdx, g.dqwdx};
    const __glTextureLevel &l0 = __glBaseLevel(tex);
    const GLfloat size[3] = {(GLfloat)l0.width2, (GLfloat)l0.height2, (GLfloat)l0.depth2};
    const bool lod = isMipmapFilter(tex->minFilter) || tex->minFilter != tex->magFilter;
    const bool combine = ctx->state.texture_EnvMode[unit] == GL_COMBINE;
    GLuint *fb = ctx->buffer.ScanlineFB;
    const GLuint *before = rasPrimaryRow(ctx, unit);
    for (GLint x = x0; x < x0 + n; x++) {
        GLfloat colour[4], primary[4];
        unpackColour(fb[x], colour);
        if (combine) unpackColour(before[x], primary);
        // At pixel k as start + k step, as the vector span computes them.
        const GLfloat k = (GLfloat)(x - x0);
        GLfloat c[4];
        for (int a = 0; a < 4; a++) c[a] = start[a] + k * step[a];
        const GLfloat iq = 1.0f / c[3], p[3] = {c[0] * iq, c[1] * iq, c[2] * iq};
        GLfloat rho2 = 0.0f;
        if (lod) rho2 = tex->faces ? cubeScale2(c, g, size[0]) : volumeScale2(p, iq, g, size);
        textureFragment(ctx, unit, rho2, p[0], p[1], p[2], colour, combine ? primary : colour);
        fb[x] = packColour(colour, combine);
    }
}

void rasScanlineRasterTexture_2D(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                 const __glShade *shade, GLint x0, GLint count) {
    textureSpan<false>(ctx, unit, frag, shade, x0, count, true);
}

void rasScanlineRasterTexture_1D(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                 const __glShade *shade, GLint x0, GLint count) {
    textureSpan<false>(ctx, unit, frag, shade, x0, count, false);
}

void rasScanlineRasterTexture_Combine(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                      const __glShade *shade, GLint x0, GLint count) {
    textureSpan<true>(ctx, unit, frag, shade, x0, count, ctx->texture.Active[unit]->dim == 2);
}
