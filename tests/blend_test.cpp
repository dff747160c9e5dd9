// Span blending: every factor pair against a reference computed here, and the factors reaching
// the next draw.
#include "raster_helpers.h"
#include "raster/rasScanline.h"

#include <vector>

namespace {

const GLenum blendSources[] = {GL_ZERO,
                               GL_ONE,
                               GL_DST_COLOR,
                               GL_ONE_MINUS_DST_COLOR,
                               GL_SRC_ALPHA,
                               GL_ONE_MINUS_SRC_ALPHA,
                               GL_DST_ALPHA,
                               GL_ONE_MINUS_DST_ALPHA,
                               GL_SRC_ALPHA_SATURATE};
const GLenum blendDests[] = {GL_ZERO,      GL_ONE,
                             GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                             GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                             GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};

// Rounds to single precision even where the compiler would keep more.
static GLfloat single(GLfloat v) {
    volatile GLfloat r = v;
    return r;
}

// The weight of one channel in 0..1 as the pipeline forms it: a byte numerator times the single
// precision 1/255, except for the exact weights 0 and 1.
static GLfloat weight(GLenum f, const int s[4], const int d[4], int c) {
    const GLfloat k = 0.003921568859368563f;
    int num;
    switch (f) {
    case GL_ZERO: return 0.0f;
    case GL_ONE: return 1.0f;
    case GL_SRC_COLOR: num = s[c]; break;
    case GL_ONE_MINUS_SRC_COLOR: num = 255 - s[c]; break;
    case GL_DST_COLOR: num = d[c]; break;
    case GL_ONE_MINUS_DST_COLOR: num = 255 - d[c]; break;
    case GL_SRC_ALPHA: num = s[3]; break;
    case GL_ONE_MINUS_SRC_ALPHA: num = 255 - s[3]; break;
    case GL_DST_ALPHA: num = d[3]; break;
    case GL_ONE_MINUS_DST_ALPHA: num = 255 - d[3]; break;
    case GL_SRC_ALPHA_SATURATE:
        if (c == 3) return 1.0f;
        num = s[3] < 255 - d[3] ? s[3] : 255 - d[3];
        break;
    default: return -1.0f;
    }
    return single((GLfloat)num * k);
}

// Channels in B, G, R, A byte order; the sum of the two single precision terms, truncated and
// limited to 255.
static GLuint referenceBlend(GLenum sf, GLenum df, GLuint src, GLuint dst) {
    int s[4], d[4];
    for (int c = 0; c < 4; c++) s[c] = (src >> (8 * c)) & 0xFF, d[c] = (dst >> (8 * c)) & 0xFF;
    GLuint out = 0;
    for (int c = 0; c < 4; c++) {
        GLfloat a = single((GLfloat)s[c] * weight(sf, s, d, c));
        GLfloat b = single((GLfloat)d[c] * weight(df, s, d, c));
        GLfloat v = single(a + b);
        out |= (v < 255.0f ? (GLuint)v : 255u) << (8 * c);
    }
    return out;
}

// Pixels whose channels take the edge bytes, half intensity and its neighbours, then a
// deterministic pseudo-random tail.
static std::vector<GLuint> samplePixels(GLuint seed, size_t total) {
    const GLuint bytes[] = {0, 1, 2, 51, 85, 127, 128, 129, 170, 204, 253, 254, 255};
    std::vector<GLuint> px;
    for (GLuint a : bytes)
        for (GLuint c : bytes)
            px.push_back(c | (((c * 7 + 3) & 0xFF) << 8) | ((255 - c) << 16) | (a << 24));
    GLuint r = seed;
    while (px.size() < total) {
        r = r * 1664525u + 1013904223u;
        px.push_back(r ^ (r >> 13));
    }
    return px;
}

struct Blending : RasterTest {
    int width() const override { return 256; }
    int height() const override { return 4; }
    // Points the row buffers at row 0: the destination row is the draw buffer's.
    void loadRow() {
        ctx->buffer.ScanlineY = 0;
        rasLoadScanline(ctx, GL_COLOR_BUFFER_BIT, 0, width());
    }
};

// Runs the span blend of the context over whole rows of source and destination pixels.
TEST_F(Blending, EveryFactorPairMatchesTheReferenceBitForBit) {
    const std::vector<GLuint> src = samplePixels(12345u, 4096), dst = samplePixels(777u, 4096);
    const GLint row = width();
    glEnable(GL_BLEND);
    for (GLenum sf : blendSources)
        for (GLenum df : blendDests) {
            glBlendFunc(sf, df);
            if (!ctx->softScanProcs.valid) validateSoftScanProcs(ctx);
            loadRow();
            int wrong = 0;
            // every source against several destinations: each row pairs src[i] with dst[i + shift]
            for (size_t shift = 0; shift < 4; shift++)
                for (size_t base = 0; base < src.size(); base += (size_t)row) {
                    for (GLint x = 0; x < row; x++) {
                        ctx->buffer.ScanlineFB[x] = src[base + (size_t)x];
                        ctx->buffer.ScanlineFBIN[x] =
                            dst[(base + (size_t)x + shift * 613) % dst.size()];
                    }
                    // spans of 1 to 7 pixels: wide steps and single pixels alike
                    for (GLint x = 0, len = 1; x < row; x += len, len = len % 7 + 1)
                        rasScanlineBlend(ctx, x, len < row - x ? len : row - x);
                    for (GLint x = 0; x < row && wrong < 5; x++) {
                        GLuint s = src[base + (size_t)x],
                               d = dst[(base + (size_t)x + shift * 613) % dst.size()];
                        GLuint want = referenceBlend(sf, df, s, d);
                        if (ctx->buffer.ScanlineFB[x] == want) continue;
                        wrong++;
                        ADD_FAILURE()
                            << std::hex << "factors " << sf << "/" << df << " src " << s << " dst "
                            << d << ": got " << ctx->buffer.ScanlineFB[x] << " want " << want;
                    }
                }
        }
}

// The pairs that have routines of their own under the subtracting equations.
bool subtractRoutine(GLenum sf, GLenum df) {
    const GLenum pairs[][2] = {{GL_ONE, GL_ONE},
                               {GL_SRC_ALPHA, GL_ONE},
                               {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                               {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                               {GL_ONE, GL_SRC_ALPHA},
                               {GL_DST_COLOR, GL_ONE}};
    for (const auto &p : pairs)
        if (p[0] == sf && p[1] == df) return true;
    return false;
}

// The routine of each factor pair and equation computes what the general form computes; the
// sums and the common differences have routines of their own.
TEST_F(Blending, FactorPairRoutinesAgreeWithTheGeneralForm) {
    const std::vector<GLuint> src = samplePixels(4242u, 2049), dst = samplePixels(99u, 2049);
    glEnable(GL_BLEND);
    for (GLenum e : {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT})
        for (GLenum sf : blendSources)
            for (GLenum df : blendDests) {
                glBlendEquation(e);
                glBlendFunc(sf, df);
                validateSoftScanProcs(ctx);
                const __glBlendSpanProc chosen = ctx->softScanProcs.blendSpan;
                if (e == GL_FUNC_ADD || subtractRoutine(sf, df)) {
                    EXPECT_NE(chosen, rasBlendSpanGeneral)
                        << std::hex << e << " " << sf << "/" << df;
                    EXPECT_NE(chosen, rasBlendSpanPlanned)
                        << std::hex << e << " " << sf << "/" << df;
                }
                std::vector<GLuint> fast = src, general = src;
                chosen(ctx, fast.data(), dst.data(), (GLint)fast.size());
                rasBlendSpanGeneral(ctx, general.data(), dst.data(), (GLint)general.size());
                for (size_t i = 0; i < src.size(); i++)
                    ASSERT_EQ(fast[i], general[i]) << std::hex << e << " " << sf << "/" << df
                                                   << " src " << src[i] << " dst " << dst[i];
            }
}

// Blending a span starting at any column, and of any length, touches exactly that range.
TEST_F(Blending, OnlyTheGivenRangeIsBlended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    validateSoftScanProcs(ctx);
    loadRow();
    const struct { GLint x, n; } ranges[] = {{0, 1}, {3, 5}, {7, 17}, {1, 254}, {255, 1}, {0, 256}};
    for (const auto &r : ranges) {
        for (GLint x = 0; x < width(); x++)
            ctx->buffer.ScanlineFB[x] = 0x80FF4020u, ctx->buffer.ScanlineFBIN[x] = 0xFF0080C0u;
        rasScanlineBlend(ctx, r.x, r.n);
        const GLuint blended =
            referenceBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0x80FF4020u, 0xFF0080C0u);
        for (GLint x = 0; x < width(); x++)
            EXPECT_EQ(ctx->buffer.ScanlineFB[x], x >= r.x && x < r.x + r.n ? blended : 0x80FF4020u)
                << "range " << r.x << "+" << r.n << " column " << x;
    }
}

struct BlendDraw : RasterTest {};

// glBlendFunc between two draws, blending staying enabled, changes the second draw; each step
// would give another pixel under the previous step's factors.
TEST_F(BlendDraw, ChangedFactorsReachTheNextDraw) {
    const struct {
        GLenum sf, df;
        GLuint expected;
    } steps[] = {
        {GL_ONE, GL_ZERO, 0x80402060u},                // the source
        {GL_ONE, GL_ONE, 0xFF8040C0u},                 // twice the source, alpha saturated
        {GL_ZERO, GL_ONE, 0xFF8040C0u},                // the destination kept
        {GL_ZERO, GL_ZERO, 0u},                        // cleared
        {GL_SRC_ALPHA_SATURATE, GL_ONE, 0x80201030u},  // colour times 128/255, alpha kept
        {GL_DST_COLOR, GL_ZERO, 0x40080212u},          // the product with the destination
    };
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    GLuint previous = 0;
    for (const auto &st : steps) {
        glBlendFunc(st.sf, st.df);
        glColor4ub(0x40, 0x20, 0x60, 0x80);
        rect(0, 0, 64, 64);
        const GLuint got = pixel(10, 10);
        EXPECT_EQ(got, st.expected) << std::hex << st.sf << "/" << st.df;
        EXPECT_EQ(got, referenceBlend(st.sf, st.df, 0x80402060u, previous))
            << std::hex << st.sf << "/" << st.df;
        previous = got;
    }
}

// The planned blend (every factor, equation and the blend colour in vector lanes), and the
// routine the span pipeline picks, against the general per-channel form, over a table of states and
// pixel pairs that reach every byte value.
const GLenum kEquations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                             GL_MAX};
const GLenum kConstantFactors[] = {GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR,
                                   GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA};

// The factors each side accepts, the blend colour's included.
template <size_t N>
std::vector<GLenum> withConstants(const GLenum (&factors)[N]) {
    std::vector<GLenum> v(factors, factors + N);
    v.insert(v.end(), kConstantFactors, kConstantFactors + 4);
    return v;
}

// Source and destination pixels: every byte in every channel against spread partners, and
// an odd count so the last pixels take the single-pixel form.
void pixelPairs(std::vector<GLuint> &src, std::vector<GLuint> &dst) {
    uint32_t x = 12345;
    for (GLuint v = 0; v < 256; v++)
        for (GLuint w = 0; w < 256; w += 15) {
            x = x * 1103515245u + 12345u;
            const GLuint mix = x >> 8;
            src.push_back(v * 0x01010101u ^ (mix & 0x00FF0000u));
            dst.push_back(w * 0x01010101u ^ (mix & 0x0000FF00u));
        }
    src.push_back(0xFF00FF00u), dst.push_back(0x00FF00FFu);
}

TEST_F(Blending, PlannedFormMatchesTheGeneralForm) {
    if (!rasBlendSpanPlanned) GTEST_SKIP() << "no vector registers";
    const std::vector<GLenum> kSources = withConstants(blendSources),
                              kDests = withConstants(blendDests);
    const int kSourceCount = (int)kSources.size(), kDestCount = (int)kDests.size();
    std::vector<GLuint> src, dst;
    pixelPairs(src, dst);
    const GLint n = (GLint)src.size();
    const GLfloat colours[2][4] = {{0.3f, 0.5f, 0.7f, 0.25f}, {1.0f, 0.0f, 0.502f, 0.998f}};
    for (int e = 0; e < 5; e++)
        for (int f = 0; f < kSourceCount; f++) {
            // Alpha takes other factors and another equation, so each lane is planned alone.
            const GLenum sRGB = kSources[f], dRGB = kDests[(f * 7 + e) % kDestCount];
            const GLenum sA = kSources[(f + 5) % kSourceCount];
            const GLenum dA = kDests[(f * 3 + 2 * e + 1) % kDestCount];
            const GLenum eA = kEquations[(e + f) % 5];
            const GLfloat *k = colours[(e + f) % 2];
            SCOPED_TRACE(testing::Message()
                         << std::hex << "rgb " << kEquations[e] << " " << sRGB << " " << dRGB
                         << ", alpha " << eA << " " << sA << " " << dA);
            glBlendColor(k[0], k[1], k[2], k[3]);
            glBlendEquationSeparate(kEquations[e], eA);
            glBlendFuncSeparate(sRGB, dRGB, sA, dA);
            ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            validateSoftScanProcs(ctx);
            std::vector<GLuint> general = src, planned = src, chosen = src;
            rasBlendSpanGeneral(ctx, general.data(), dst.data(), n);
            rasBlendSpanPlanned(ctx, planned.data(), dst.data(), n);
            ctx->softScanProcs.blendSpan(ctx, chosen.data(), dst.data(), n);
            ASSERT_EQ(planned, general);
            ASSERT_EQ(chosen, general);
        }
}

// The plan holds the blend colour: a new colour reaches the next draw.
TEST_F(BlendDraw, NewBlendColourReachesTheNextDraw) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_MAX);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
    glBlendFunc(GL_CONSTANT_COLOR, GL_ZERO);
    glColor4f(1, 1, 1, 1);
    glBlendColor(1, 0, 0.5f, 1);
    rect(0, 0, 8, 8);
    EXPECT_EQ(pixel(4, 4) & 0xFFFFFFu, 0xFF0080u);
    glBlendColor(0, 1, 0, 1);
    rect(0, 0, 8, 8);
    EXPECT_EQ(pixel(4, 4) & 0xFFFFFFu, 0x00FF00u);
}

}  // namespace
