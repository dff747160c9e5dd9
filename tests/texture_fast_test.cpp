// The integer texture span against the general one: the same scene drawn through both over a
// table of formats, environments, filters, wrap modes and projections, for 2D, 3D and cube-map
// textures, within one unit.
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "raster/rasScanline.h"
#include "raster_helpers.h"

namespace {

struct TextureFastTest : RasterTest {
    int width() const override { return 320; }  // room for spans longer than a chunk
    int height() const override { return 40; }
};

// Level-of-detail control: base and maximum level, lambda's range and the unit's bias.
struct Lod {
    GLint baseLevel, maxLevel;
    GLfloat minLod, maxLod, bias;
};

struct State {
    GLenum base, env, minFilter, magFilter, wrap;
    bool perspective;
    GLfloat repeat;  // texture coordinates run 0..repeat across the quad
    Lod lod;
    GLint width, height;  // of level 0; the chain halves them down to 1 x 1
    GLenum target = GL_TEXTURE_2D;
    GLint depth = 1;   // of a 3D texture's level 0
    GLenum wrapR = 0;  // r's wrap mode when not that of s and t
};

// Deterministic texel bytes, different for every level.
std::vector<GLubyte> noise(int bytes, unsigned seed) {
    std::vector<GLubyte> v((size_t)bytes);
    for (auto &b : v) b = (GLubyte)((seed = seed * 1103515245u + 12345u) >> 16);
    return v;
}

int channelsOf(GLenum base) {
    return base == GL_RGBA ? 4 : base == GL_RGB ? 3 : base == GL_LUMINANCE_ALPHA ? 2 : 1;
}

int halved(int n) { return n > 1 ? n / 2 : 1; }

// Every level down to 1 x 1 (x 1): of a 2D or 3D texture, or of each face of a cube map.
void loadImages(const State &s) {
    const int channels = channelsOf(s.base);
    for (int level = 0, w = s.width, h = s.height, d = s.depth;;
         level++, w = halved(w), h = halved(h), d = halved(d)) {
        if (s.target == GL_TEXTURE_3D) {
            const std::vector<GLubyte> img = noise(w * h * d * channels, 7u + level);
            glTexImage3D(GL_TEXTURE_3D, level, (GLint)s.base, w, h, d, 0, s.base, GL_UNSIGNED_BYTE,
                         img.data());
        } else if (s.target == GL_TEXTURE_CUBE_MAP) {
            for (GLenum f = 0; f < 6; f++) {
                const std::vector<GLubyte> img = noise(w * h * channels, 7u + level + 16 * f);
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, level, (GLint)s.base, w, h, 0,
                             s.base, GL_UNSIGNED_BYTE, img.data());
            }
        } else {
            const std::vector<GLubyte> img = noise(w * h * channels, 7u + level);
            glTexImage2D(GL_TEXTURE_2D, level, (GLint)s.base, w, h, 0, s.base, GL_UNSIGNED_BYTE,
                         img.data());
        }
        if (w == 1 && h == 1 && d == 1) break;
    }
}

void loadTexture(const State &s) {
    const GLenum target = s.target;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // the images are tightly packed
    loadImages(s);
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, s.lod.baseLevel);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, s.lod.maxLevel);
    glTexParameterf(target, GL_TEXTURE_MIN_LOD, s.lod.minLod);
    glTexParameterf(target, GL_TEXTURE_MAX_LOD, s.lod.maxLod);
    // Half of the bias on the unit, half on the texture.
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, s.lod.bias / 2);
    glTexParameterf(target, GL_TEXTURE_LOD_BIAS_EXT, s.lod.bias / 2);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, (GLint)s.minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, (GLint)s.magFilter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, (GLint)s.wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, (GLint)s.wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_R, (GLint)(s.wrapR ? s.wrapR : s.wrap));
    const GLfloat border[4] = {0.2f, 0.9f, 0.4f, 0.6f}, envColour[4] = {0.7f, 0.1f, 0.5f, 0.3f};
    glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, border);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)s.env);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
    glEnable(target);
}

// A span of n pixels with random fragment colours and texture coordinates that sweep the
// image from an offset (to cover wrapping), affine or with a changing q.
struct Span {
    __glFragment frag = {};
    __glShade shade = {};
    std::vector<GLuint> colours;
};

Span makeSpan(const State &s, int n, unsigned seed, int unit = 0) {
    Span sp;
    const std::vector<GLubyte> c = noise(n * 4, seed);
    sp.colours.resize((size_t)n);
    memcpy(sp.colours.data(), c.data(), c.size());
    const GLfloat q0 = s.perspective ? 0.5f : 1.0f, dq = s.perspective ? 0.04f : 0.0f;
    __glTextureCoords &t = sp.frag.tex[unit];
    t.s = -0.2f * s.repeat * q0, t.t = 0.3f * s.repeat * q0, t.r = -0.1f * s.repeat * q0;
    t.qw = q0;
    __glTextureGradient &g = sp.shade.tex[unit];
    g.dsdx = s.repeat / (GLfloat)n * q0, g.dtdx = 0.35f * s.repeat / (GLfloat)n * q0;
    g.drdx = 0.6f * s.repeat / (GLfloat)n * q0;
    g.dqwdx = dq, g.dsdy = 0.2f * g.dsdx, g.dtdy = g.dsdx, g.drdy = 0.3f * g.drdx;
    g.dqwdy = 0.5f * dq;
    return sp;
}

std::string describe(const State &s) {
    char text[256];
    snprintf(text, sizeof text,
             "base 0x%x env 0x%x min 0x%x mag 0x%x wrap 0x%x %s repeat %g levels %d..%d lod "
             "%g..%g bias %g size %dx%dx%d target 0x%x wrap r 0x%x",
             s.base, s.env, s.minFilter, s.magFilter, s.wrap,
             s.perspective ? "perspective" : "flat", s.repeat, s.lod.baseLevel, s.lod.maxLevel,
             s.lod.minLod, s.lod.maxLod, s.lod.bias, s.width, s.height, s.depth, s.target, s.wrapR);
    return text;
}

// Every combination of the table's formats, environments, filters, wrap modes, projections,
// repeats, level-of-detail controls and sizes.
std::vector<State> allStates() {
    const GLenum bases[] = {GL_RGBA,  GL_RGB,      GL_LUMINANCE, GL_LUMINANCE_ALPHA,
                            GL_ALPHA, GL_INTENSITY};
    const GLenum envs[] = {GL_MODULATE, GL_REPLACE, GL_DECAL, GL_BLEND, GL_ADD};
    const GLenum filters[][2] = {{GL_NEAREST, GL_NEAREST},
                                 {GL_LINEAR, GL_LINEAR},
                                 {GL_NEAREST, GL_LINEAR},
                                 {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR},
                                 {GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST},
                                 {GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR},
                                 {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR}};
    const GLenum wraps[] = {GL_REPEAT, GL_CLAMP, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
    const Lod lods[] = {{0, 1000, -1000, 1000, 0}, {1, 3, 0.5f, 2.5f, 0}, {0, 1000, -1, 8, 1.25f}};
    const GLint sizes[][2] = {{32, 32}, {24, 20}};
    std::vector<State> states;
    for (GLenum base : bases)
        for (GLenum env : envs)
            for (const auto &f : filters)
                for (GLenum wrap : wraps)
                    for (bool perspective : {false, true})
                        for (GLfloat repeat : {0.1f, 0.6f, 3.0f})
                            for (const Lod &lod : lods)
                                for (const auto &size : sizes)
                                    states.push_back({base, env, f[0], f[1], wrap, perspective,
                                                      repeat, lod, size[0], size[1]});
    return states;
}

// The largest difference of a channel between the two paths' results of one span.
int worstDifference(__glContextRec *ctx, __glTextureSpanProc fast, const Span &span, int n,
                    int unit = 0, __glTextureSpanProc general = rasScanlineRasterTexture_2D) {
    std::vector<GLuint> frames[2];
    const __glTextureSpanProc procs[2] = {fast, general};
    for (int k = 0; k < 2; k++) {
        GLuint *row = ctx->buffer.ScanlineFB;
        memcpy(row, span.colours.data(), (size_t)n * 4);
        procs[k](ctx, unit, &span.frag, &span.shade, 0, n);
        frames[k].assign(row, row + n);
    }
    int worst = 0;
    for (size_t i = 0; i < frames[0].size(); i++)
        for (int k = 0; k < 32; k += 8) {
            const int d = abs((int)(frames[0][i] >> k & 0xFF) - (int)(frames[1][i] >> k & 0xFF));
            worst = d > worst ? d : worst;
        }
    return worst;
}

TEST_F(TextureFastTest, IntegerSpansMatchTheGeneralPath) {
    const std::vector<State> states = allStates();
    for (const State &s : states) {
        loadTexture(s);
        validateSoftScanProcs(ctx);
        const __glTextureSpanProc fast = rasFastTextureSpan(ctx, 0);
        if (!fast) GTEST_SKIP() << "no vector texturing on this target";
        const int n = 40;
        EXPECT_LE(worstDifference(ctx, fast, makeSpan(s, n, 99u), n), 1) << describe(s);
        // Some states again over a span that the integer path samples in several chunks.
        if ((&s - &states[0]) % 11 == 0) {
            EXPECT_LE(worstDifference(ctx, fast, makeSpan(s, 301, 7u), 301), 1) << describe(s);
        }
    }
}

// Unit 1 reads its own texture, coordinates, environment and level-of-detail bias, with a
// different texture and bias on unit 0.
TEST_F(TextureFastTest, SecondUnitMatchesTheGeneralPath) {
    const Lod other = {0, 1000, -1000, 1000, -0.75f};
    loadTexture({GL_RGB, GL_DECAL, GL_NEAREST, GL_NEAREST, GL_CLAMP, false, 1, other, 8, 8});
    glActiveTextureARB(GL_TEXTURE1_ARB);
    for (const State &s : allStates()) {
        if (s.wrap == GL_CLAMP || s.lod.bias == 0.0f) continue;  // a part of the table suffices
        loadTexture(s);
        validateSoftScanProcs(ctx);
        const __glTextureSpanProc fast = rasFastTextureSpan(ctx, 1);
        if (!fast) GTEST_SKIP() << "no vector texturing on this target";
        const int n = 39;  // ends in a pair and a single pixel
        EXPECT_LE(worstDifference(ctx, fast, makeSpan(s, n, 5u, 1), n, 1), 1) << describe(s);
    }
}

// One combiner state: functions, sources, operands and scales.
struct Combiner {
    GLenum rgb, alpha;
    GLenum rgbSource[3], rgbOperand[3], alphaSource[3], alphaOperand[3];
    GLfloat rgbScale, alphaScale;
};

void setCombiner(const Combiner &c) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, (GLint)c.rgb);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, (GLint)c.alpha);
    for (int k = 0; k < 3; k++) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB + k, (GLint)c.rgbSource[k]);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB + k, (GLint)c.rgbOperand[k]);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA + k, (GLint)c.alphaSource[k]);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA + k, (GLint)c.alphaOperand[k]);
    }
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, c.rgbScale);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, c.alphaScale);
}

bool readsPrimary(const Combiner &c) {
    for (int k = 0; k < 3; k++)
        if (c.rgbSource[k] == GL_PRIMARY_COLOR || c.alphaSource[k] == GL_PRIMARY_COLOR) return true;
    return false;
}

// Every RGB function with each source and operand in some argument, the alpha functions
// beside them, and every scale.
std::vector<Combiner> allCombiners() {
    const GLenum rgbFunctions[] = {GL_REPLACE,     GL_MODULATE, GL_ADD,      GL_ADD_SIGNED,
                                   GL_INTERPOLATE, GL_SUBTRACT, GL_DOT3_RGB, GL_DOT3_RGBA};
    const GLenum alphaFunctions[] = {GL_REPLACE,    GL_MODULATE,    GL_ADD,
                                     GL_ADD_SIGNED, GL_INTERPOLATE, GL_SUBTRACT};
    const GLenum sources[] = {GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR, GL_PREVIOUS};
    const GLenum colourOps[] = {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                GL_ONE_MINUS_SRC_ALPHA};
    const GLenum alphaOps[] = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    const GLfloat scales[] = {1, 2, 4};
    std::vector<Combiner> out;
    for (int f = 0; f < 8; f++)
        for (int v = 0; v < 8; v++) {
            Combiner c = {rgbFunctions[f], alphaFunctions[(f + v) % 6], {}, {}, {}, {},
                          scales[v % 3],   scales[(v + f) % 3]};
            for (int k = 0; k < 3; k++) {
                c.rgbSource[k] = sources[(v + k) % 4];
                c.rgbOperand[k] = colourOps[(v / 2 + 3 * k) % 4];
                c.alphaSource[k] = sources[(v + 2 * k + 1) % 4];
                c.alphaOperand[k] = alphaOps[(v + k) % 2];
            }
            out.push_back(c);
        }
    // The common combiners, which have routines of their own, over the previous or the primary
    // colour (the same on the first unit); arguments the functions do not read stay at others.
    const GLenum C = GL_SRC_COLOR, A = GL_SRC_ALPHA, K = GL_CONSTANT, T = GL_TEXTURE;
    for (GLenum X : {GL_PREVIOUS, GL_PRIMARY_COLOR}) {
        const Combiner common[] = {
            {GL_MODULATE, GL_MODULATE, {T, X, K}, {C, C, C}, {T, X, K}, {A, A, A}, 1, 1},
            {GL_MODULATE, GL_REPLACE, {T, X, K}, {C, C, C}, {X, T, K}, {A, A, A}, 2, 1},
            {GL_ADD, GL_MODULATE, {T, X, K}, {C, C, C}, {T, X, K}, {A, A, A}, 1, 2},
            {GL_REPLACE, GL_REPLACE, {T, X, K}, {C, C, C}, {T, X, K}, {A, A, A}, 4, 1},
            {GL_REPLACE, GL_MODULATE, {T, X, K}, {C, A, C}, {T, X, K}, {A, A, A}, 1, 1},
            {GL_INTERPOLATE, GL_MODULATE, {T, X, T}, {C, C, A}, {T, X, K}, {A, A, A}, 1, 1},
            {GL_INTERPOLATE, GL_REPLACE, {T, X, T}, {C, C, A}, {X, T, K}, {A, A, A}, 2, 4}};
        for (Combiner c : common) {
            if (X == GL_PRIMARY_COLOR) c.rgbScale = c.rgbScale == 1 ? 2 : 1;  // scaled or not
            out.push_back(c);
        }
    }
    return out;
}

// The integer span's combiner against the general one, within one unit: on the first unit,
// whose primary colours are the previous ones, and on a second unit, whose primary colours are
// apart from the previous ones.
struct CombinedSpans : TextureFastTest, testing::WithParamInterface<int> {};

TEST_P(CombinedSpans, MatchTheGeneralPath) {
    const GLenum bases[] = {GL_RGBA, GL_RGB, GL_LUMINANCE_ALPHA, GL_ALPHA, GL_INTENSITY};
    const GLenum filters[][2] = {
        {GL_NEAREST, GL_NEAREST}, {GL_LINEAR, GL_LINEAR}, {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR}};
    const int n = 40, unit = GetParam();
    const std::vector<GLubyte> primary = noise(n * 4, 5u);
    if (unit == 1) {
        const Lod lod = {0, 1000, -1000, 1000, 0};
        loadTexture({GL_RGB, GL_MODULATE, GL_NEAREST, GL_NEAREST, GL_REPEAT, false, 1, lod, 8, 8});
        glActiveTextureARB(GL_TEXTURE1_ARB);
    }
    for (const Combiner &cb : allCombiners())
        for (GLenum base : bases)
            for (const auto &f : filters) {
                const State s = {base,      GL_COMBINE, f[0], f[1],
                                 GL_REPEAT, true,       3.0f, {0, 1000, -1000, 1000, 0},
                                 32,        32};
                loadTexture(s);
                setCombiner(cb);
                validateSoftScanProcs(ctx);
                const __glTextureSpanProc fast = rasFastTextureSpan(ctx, unit);
                if (!fast) GTEST_SKIP() << "no vector texturing on this target";
                EXPECT_EQ(ctx->softScanProcs.textureSpan[unit], fast);
                EXPECT_EQ(ctx->softScanProcs.keepPrimary != 0, unit == 1 && readsPrimary(cb));
                memcpy(ctx->buffer.ScanlinePrimary, primary.data(), primary.size());
                EXPECT_LE(worstDifference(ctx, fast, makeSpan(s, n, 99u, unit), n, unit,
                                          rasScanlineRasterTexture_Combine),
                          1)
                    << describe(s) << " combine 0x" << std::hex << cb.rgb << " 0x" << cb.alpha
                    << " sources 0x" << cb.rgbSource[0] << " 0x" << cb.rgbSource[1] << " 0x"
                    << cb.rgbSource[2] << " operands 0x" << cb.rgbOperand[0] << " 0x"
                    << cb.rgbOperand[1] << " 0x" << cb.rgbOperand[2] << std::dec << " scales "
                    << cb.rgbScale << " " << cb.alphaScale;
            }
}

INSTANTIATE_TEST_SUITE_P(Units, CombinedSpans, testing::Values(0, 1));

// Formats, filters and wrap modes (r's own among them) of 3D and cube-map textures; the
// environment, which is shared with 2D textures, varies less.
std::vector<State> volumeStates(GLenum target) {
    const GLenum bases[] = {GL_RGBA,  GL_RGB,      GL_LUMINANCE, GL_LUMINANCE_ALPHA,
                            GL_ALPHA, GL_INTENSITY};
    const GLenum filters[][2] = {{GL_NEAREST, GL_NEAREST},
                                 {GL_LINEAR, GL_LINEAR},
                                 {GL_LINEAR, GL_NEAREST},
                                 {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR},
                                 {GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST},
                                 {GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR},
                                 {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR}};
    const GLenum wraps[][2] = {{GL_REPEAT, 0},
                               {GL_CLAMP, 0},
                               {GL_CLAMP_TO_EDGE, 0},
                               {GL_CLAMP_TO_BORDER, 0},
                               {GL_REPEAT, GL_CLAMP_TO_EDGE},
                               {GL_CLAMP_TO_EDGE, GL_REPEAT}};
    const Lod lods[] = {{0, 1000, -1000, 1000, 0}, {1, 3, 0.5f, 2.5f, 0}, {0, 1000, -1, 8, 1.25f}};
    const GLint sizes[][3] = {{16, 16, 8}, {12, 10, 6}};  // cube faces: width x width
    const bool cube = target == GL_TEXTURE_CUBE_MAP;
    std::vector<State> states;
    int k = 0;
    for (GLenum base : bases)
        for (const auto &f : filters)
            for (const auto &wrap : wraps)
                for (bool perspective : {false, true})
                    for (const Lod &lod : lods)
                        for (const auto &size : sizes) {
                            if (cube && wrap[1]) continue;  // faces read s and t alone
                            const GLenum envs[] = {GL_MODULATE, GL_REPLACE, GL_BLEND, GL_DECAL,
                                                   GL_ADD};
                            State s = {base,    envs[k++ % 5],
                                       f[0],    f[1],
                                       wrap[0], perspective,
                                       3.0f,    lod,
                                       size[0], cube ? size[0] : size[1]};
                            s.target = target, s.wrapR = wrap[1];
                            s.depth = cube ? 1 : size[2];
                            states.push_back(s);
                        }
    return states;
}

// The fast span and the general one of the unit's texture as validation picks them.
__glTextureSpanProc fastProc(__glContextRec *ctx) {
    validateSoftScanProcs(ctx);
    const __glTextureSpanProc fast = rasFastTextureSpan(ctx, 0);
    if (fast) {
        EXPECT_EQ(ctx->softScanProcs.textureSpan[0], fast);
    }
    EXPECT_TRUE(ctx->softScanProcs.carriesR);
    return fast;
}

// 3D textures: the span sweeps s, t and r (across several images and past the depth's edges)
// with a level of detail from all three.
TEST_F(TextureFastTest, VolumeSpansMatchTheGeneralPath) {
    for (const State &s : volumeStates(GL_TEXTURE_3D)) {
        loadTexture(s);
        const __glTextureSpanProc fast = fastProc(ctx);
        if (!fast) GTEST_SKIP() << "no vector texturing on this target";
        for (int n : {40, 37})
            EXPECT_LE(worstDifference(ctx, fast, makeSpan(s, n, 99u + n), n, 0,
                                      rasScanlineRasterTexture_R),
                      1)
                << describe(s) << " n " << n;
    }
}

// A span of directions from `from` to `to` (scaled by q, which changes along it in perspective).
struct Sweep {
    GLfloat from[3], to[3];
};

Span directionSpan(const State &s, const Sweep &w, int n) {
    Span sp = makeSpan(s, n, 31u);
    const GLfloat q0 = s.perspective ? 0.5f : 1.0f;
    __glTextureCoords &t = sp.frag.tex[0];
    __glTextureGradient &g = sp.shade.tex[0];
    GLfloat *c[3] = {&t.s, &t.t, &t.r}, *dx[3] = {&g.dsdx, &g.dtdx, &g.drdx};
    GLfloat *dy[3] = {&g.dsdy, &g.dtdy, &g.drdy};
    for (int a = 0; a < 3; a++) {
        *c[a] = w.from[a] * q0;
        *dx[a] = (w.to[a] - w.from[a]) / (GLfloat)n * q0;
        *dy[a] = 0.4f * *dx[(a + 1) % 3];
    }
    return sp;
}

// Cube maps: sweeps through every face and across its edges and corners, so that the pixels of
// a quad pick different faces.
TEST_F(TextureFastTest, CubeSpansMatchTheGeneralPath) {
    const Sweep sweeps[] = {
        {{1.0f, 0.3f, -2.0f}, {1.0f, -0.2f, 2.0f}},         // -Z, +X, +Z
        {{-1.0f, 0.4f, 2.5f}, {-1.0f, -0.5f, -2.5f}},       // +Z, -X, -Z
        {{0.3f, -3.0f, 0.9f}, {-0.2f, 3.0f, -0.9f}},        // -Y, the sides, +Y
        {{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}},        // through the corners and the centre
        {{0.999f, 1.001f, 0.2f}, {1.001f, 0.999f, -0.2f}},  // along the edge of +X and +Y
    };
    int faceHits[6] = {};
    for (const State &s : volumeStates(GL_TEXTURE_CUBE_MAP)) {
        loadTexture(s);
        const __glTextureSpanProc fast = fastProc(ctx);
        if (!fast) GTEST_SKIP() << "no vector texturing on this target";
        for (const Sweep &w : sweeps) {
            const int n = 38;
            const Span span = directionSpan(s, w, n);
            EXPECT_LE(worstDifference(ctx, fast, span, n, 0, rasScanlineRasterTexture_R), 1)
                << describe(s) << " sweep " << (&w - sweeps);
            const __glTextureCoords &c = span.frag.tex[0];
            const __glTextureGradient &g = span.shade.tex[0];
            for (int k = 0; k < n; k++) {
                const GLfloat v[3] = {c.s + k * g.dsdx, c.t + k * g.dtdx, c.r + k * g.drdx};
                int major = 0;
                for (int a = 1; a < 3; a++)
                    if (fabsf(v[a]) > fabsf(v[major])) major = a;
                faceHits[2 * major + (v[major] < 0)]++;
            }
        }
    }
    for (int f = 0; f < 6; f++) EXPECT_GT(faceHits[f], 0) << "face " << f;
}

}  // namespace
