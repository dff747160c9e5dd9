// Texture environments GL_ADD and GL_COMBINE through the GL calls: every combiner function with
// every source and operand in each argument against the formulas worked out here, the dot
// products, the scales, every path that textures (spans, points, lines), and the state itself.
#include <stdlib.h>

#include <functional>
#include <vector>

#include "raster_helpers.h"

namespace {

// Colours as floats 0..1 of byte values, so that what the pipeline stores is exact.
struct Colour {
    // Red, green, blue, alpha in that order: the array goes straight to glColor4fv, glTexEnvfv and
    // glTexImage2D, and index 3 is read as alpha by operandValue.
    GLfloat c[4];
};
Colour bytes(int r, int g, int b, int a) {
    return {{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}};
}

// Unit 0 replaces the fragment colour with texture A (the previous colour of unit 1); unit 1
// combines texture B, the environment colour and the primary colour (the vertex colour).
const Colour kTextureA = bytes(40, 180, 220, 90), kTextureB = bytes(200, 100, 30, 160),
             kPrimary = bytes(120, 60, 250, 200), kConstant = bytes(70, 240, 130, 20);

// SetUp leaves unit 1 active, so a test's glTexEnvi calls, setArgs included, reach the combiner
// until the test selects another unit. The four colours differ in each channel, which lets a wrong
// source show up in the result.
struct TextureEnv : RasterTest {
    GLuint tex[2] = {0, 0};

    void SetUp() override {
        RasterTest::SetUp();
        glGenTextures(2, tex);
        const Colour *images[2] = {&kTextureA, &kTextureB};
        for (int k = 0; k < 2; k++) {
            glActiveTextureARB(GL_TEXTURE0_ARB + k);
            glBindTexture(GL_TEXTURE_2D, tex[k]);
            // One texel makes the sample independent of the texture coordinates, so the tests draw
            // without setting any.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_FLOAT, images[k]->c);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glEnable(GL_TEXTURE_2D);
        }
        glActiveTextureARB(GL_TEXTURE0_ARB);
        // Replacing with an RGBA texture drops the vertex colour from the fragment. GL_PREVIOUS on
        // unit 1 then reads texture A, while GL_PRIMARY_COLOR still reads the vertex colour.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, kConstant.c);
        // Reading the error here also means that an error found later in a test comes from the
        // test's own calls.
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }

    // A small quad in the vertex colour; the pixel in its middle.
    GLuint drawQuad() {
        glColor4fv(kPrimary.c);
        rect(0, 0, 4, 4);
        return pixel(2, 2);
    }
};

// ---- the reference ----------------------------------------------------------------------------

struct Args {
    // Index k is the combiner's argument k. A function that takes fewer than three arguments
    // ignores the rest, but setArgs still sends them, so they must hold legal values.
    GLenum source[3], operand[3];
};

// A source without a case falls through to texture A, so a new source needs a case of its own or
// it is silently taken for the previous colour.
const GLfloat *sourceColour(GLenum source) {
    switch (source) {
    case GL_TEXTURE: return kTextureB.c;
    case GL_CONSTANT: return kConstant.c;
    case GL_PRIMARY_COLOR: return kPrimary.c;
    default: return kTextureA.c;  // GL_PREVIOUS
    }
}

// The channel c matters only to the two colour operands; the alpha operands give the same value
// for each channel. With texture B, GL_ONE_MINUS_SRC_ALPHA is 1 - 160/255 = 95/255 throughout.
GLfloat operandValue(GLenum op, const GLfloat *s, int c) {
    switch (op) {
    case GL_SRC_COLOR: return s[c];
    case GL_ONE_MINUS_SRC_COLOR: return 1 - s[c];
    case GL_SRC_ALPHA: return s[3];
    default: return 1 - s[3];
    }
}

// Results are left unclamped, below 0 or above 1, because the scale has to be applied first;
// expected() does both. The dot products need three channels at once and are worked out there too.
// An unknown function gives -1, which clamps to 0.
double function(GLenum f, double a0, double a1, double a2) {
    switch (f) {
    case GL_REPLACE: return a0;
    case GL_MODULATE: return a0 * a1;
    case GL_ADD: return a0 + a1;
    // The red of textures A and B gives 40/255 + 200/255 - 0.5 = 0.441, or 112.5 as a byte.
    case GL_ADD_SIGNED: return a0 + a1 - 0.5;
    // The third argument is the weight of the first: at a2 = 1 the result is a0, at 0 it is a1.
    case GL_INTERPOLATE: return a0 * a2 + a1 * (1 - a2);
    case GL_SUBTRACT: return a0 - a1;
    default: return -1;
    }
}

double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Channel c (0..2 colour, 3 alpha) of the combiner's result, 0..255.
double expected(GLenum f, const Args &a, int c, double scale) {
    double v;
    // The dot product sums over red, green and blue whatever c is, so c has no effect here and the
    // result is the same for each channel. Only the first two arguments take part.
    if (f == GL_DOT3_RGB || f == GL_DOT3_RGBA) {
        v = 0;
        for (int k = 0; k < 3; k++)
            v += (operandValue(a.operand[0], sourceColour(a.source[0]), k) - 0.5) *
                 (operandValue(a.operand[1], sourceColour(a.source[1]), k) - 0.5);
        // Each factor lies in -0.5..0.5, so a single product reaches at most 0.25; times 4, two
        // equal full-length vectors give 1.
        v *= 4;
    } else {
        double x[3];
        for (int k = 0; k < 3; k++) x[k] = operandValue(a.operand[k], sourceColour(a.source[k]), c);
        v = function(f, x[0], x[1], x[2]);
    }
    // Scaling comes before clamping: 200 * 120 / 255 = 94.1 at scale 4 is 376, which clamps to
    // 255. The result is not rounded, so callers compare with a tolerance.
    return clamp01(v * scale) * 255;
}

// Adding k to the base relies on the three source names, and likewise the three operand names,
// having consecutive values. The calls change the active unit.
void setArgs(GLenum sourceBase, GLenum operandBase, const Args &a) {
    for (int k = 0; k < 3; k++) {
        glTexEnvi(GL_TEXTURE_ENV, sourceBase + k, (GLint)a.source[k]);
        glTexEnvi(GL_TEXTURE_ENV, operandBase + k, (GLint)a.operand[k]);
    }
}

const GLenum kSources[] = {GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR, GL_PREVIOUS};
const GLenum kColourOperands[] = {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                  GL_ONE_MINUS_SRC_ALPHA};
// Alpha arguments accept only the alpha operands; DefaultsAndBadValues checks that the colour ones
// are refused.
const GLenum kAlphaOperands[] = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const GLenum kFunctions[] = {GL_REPLACE,     GL_MODULATE, GL_ADD,      GL_ADD_SIGNED,
                             GL_INTERPOLATE, GL_SUBTRACT, GL_DOT3_RGB, GL_DOT3_RGBA};

// Every argument position takes every source with every operand; the other two arguments keep
// sources and operands of their own that differ from it.
template <size_t N>
std::vector<Args> argumentTable(const GLenum (&operands)[N]) {
    // The table has 3 * 4 * N rows: 48 for the four colour operands, 24 for the two alpha ones.
    std::vector<Args> table;
    for (int k = 0; k < 3; k++)
        for (size_t s = 0; s < 4; s++)
            for (size_t o = 0; o < N; o++) {
                Args a;
                // The remainder wraps the rotation round the lists: with s = 3, slot 2 takes
                // source (3 + 2) % 4 = 1, GL_CONSTANT.
                for (int j = 0; j < 3; j++)
                    a.source[j] = kSources[(s + (size_t)j) % 4],
                    a.operand[j] = operands[(o + (size_t)j) % N];
                // Slot k is set last, so that it holds exactly the pair (s, o) whatever the
                // rotation put there.
                a.source[k] = kSources[s], a.operand[k] = operands[o];
                table.push_back(a);
            }
    return table;
}

// Pixels are packed with alpha in the top byte, then red, green and blue. The shift 16 - 8 * c
// gives 16, 8 and 0 for the colours; for alpha it would be negative, hence the separate 24.
int channel(GLuint p, int c) { return (int)((p >> (c == 3 ? 24 : 16 - 8 * c)) & 0xFF); }

// ---- tests ----------------------------------------------------------------------------------

TEST_F(TextureEnv, EveryColourFunctionSourceAndOperand) {
    // alpha: the texture's alpha alone
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    for (GLenum f : kFunctions)
        for (const Args &a : argumentTable(kColourOperands)) {
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, (GLint)f);
            setArgs(GL_SOURCE0_RGB, GL_OPERAND0_RGB, a);
            const GLuint p = drawQuad();
            for (int c = 0; c < 4; c++) {
                // GL_DOT3_RGBA also writes its product to alpha, overriding the alpha combiner;
                // otherwise alpha is texture B's 160. The remainder turns channel 3 into 0, a
                // valid index that the dot product ignores.
                const double want = c < 3 || f == GL_DOT3_RGBA ? expected(f, a, c % 3, 1.0) : 160;
                // The tolerance leaves room for rounding inside the pipeline, as the exact result
                // may fall between two bytes, such as 112.5.
                EXPECT_LE(fabs(channel(p, c) - want), 1.5)
                    << std::hex << "function " << f << " sources " << a.source[0] << " "
                    << a.source[1] << " " << a.source[2] << " operands " << a.operand[0] << " "
                    << a.operand[1] << " " << a.operand[2] << std::dec << " channel " << c;
            }
        }
    // GL keeps an error until it is read, so one check after the loops covers all the calls in
    // them.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(TextureEnv, EveryAlphaFunctionSourceAndOperand) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);  // colour: the texture's
    for (GLenum f : kFunctions) {
        // The dot products are not legal alpha functions and would record GL_INVALID_ENUM.
        if (f == GL_DOT3_RGB || f == GL_DOT3_RGBA) continue;
        for (const Args &a : argumentTable(kAlphaOperands)) {
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, (GLint)f);
            setArgs(GL_SOURCE0_ALPHA, GL_OPERAND0_ALPHA, a);
            const GLuint p = drawQuad();
            // Texture B's red: the alpha settings must not leak into the colour result.
            EXPECT_EQ(red(p), 200);
            EXPECT_LE(fabs(alpha(p) - expected(f, a, 3, 1.0)), 1.5)
                << std::hex << "function " << f << " sources " << a.source[0] << " " << a.source[1]
                << " " << a.source[2] << " operands " << a.operand[0] << " " << a.operand[1] << " "
                << a.operand[2];
        }
    }
}

// The dot product of two colours read as vectors: opposite, orthogonal and equal directions.
TEST_F(TextureEnv, Dot3IsTheScaledProductOfTheVectors) {
    // Here a is the vertex colour and b the environment colour. The byte 128 is 0.502, not quite
    // the zero of a vector component, which is why the orthogonal pair gives 4 * 2 * 0.5 * 0.002 =
    // 0.008, or 2 as a byte.
    const struct {
        Colour a, b;
        int result;
    } cases[] = {
        {bytes(255, 128, 128, 0), bytes(255, 128, 128, 0), 255},  // 4 * 0.5 * 0.5: one, clamped
        {bytes(255, 128, 128, 0), bytes(0, 128, 128, 0), 0},      // opposite: negative, clamped
        {bytes(192, 128, 128, 0), bytes(192, 128, 128, 0), 64},   // 4 * 0.25^2 = 0.25
        {bytes(255, 128, 128, 0), bytes(128, 255, 128, 0), 2},    // orthogonal: about zero
    };
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGBA);
    setArgs(GL_SOURCE0_RGB, GL_OPERAND0_RGB,
            Args{{GL_PRIMARY_COLOR, GL_CONSTANT, GL_TEXTURE},
                 {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_COLOR}});
    for (const auto &c : cases) {
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c.b.c);
        glColor4fv(c.a.c);
        rect(0, 0, 4, 4);
        const GLuint p = pixel(1, 1);
        // Alpha is compared as well, since GL_DOT3_RGBA puts the product in all four channels.
        for (int k = 0; k < 4; k++) EXPECT_LE(abs(channel(p, k) - c.result), 1) << k;
    }
}

// RGB_SCALE and ALPHA_SCALE multiply the results before they are clamped; other values are
// refused.
TEST_F(TextureEnv, ScalesMultiplyTheResults) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    // GL_MODULATE reads only the first two arguments; the third is filled in with legal values for
    // setArgs.
    const Args a = {{GL_TEXTURE, GL_PRIMARY_COLOR, GL_CONSTANT},
                    {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA}};
    setArgs(GL_SOURCE0_RGB, GL_OPERAND0_RGB, a);
    const Args alphaArgs = {{GL_TEXTURE, GL_PRIMARY_COLOR, GL_CONSTANT},
                            {GL_SRC_ALPHA, GL_SRC_ALPHA, GL_SRC_ALPHA}};
    setArgs(GL_SOURCE0_ALPHA, GL_OPERAND0_ALPHA, alphaArgs);
    // The scales cover results on both sides of the clamp: green is 23.5, 47.1 and 94.1, while
    // alpha is 125.5, 251 and then clamped to 255. One scale goes through the float call and the
    // other through the integer call.
    for (GLfloat scale : {1.0f, 2.0f, 4.0f}) {
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, scale);
        glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, (GLint)scale);
        const GLuint p = drawQuad();
        for (int c = 0; c < 3; c++)
            EXPECT_LE(fabs(channel(p, c) - expected(GL_MODULATE, a, c, scale)), 1.0) << scale;
        EXPECT_LE(fabs(alpha(p) - expected(GL_MODULATE, alphaArgs, 3, scale)), 1.0) << scale;
    }
    for (GLfloat bad : {0.0f, 0.5f, 3.0f, 8.0f, -1.0f}) {
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, bad);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << bad;
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, bad);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << bad;
    }
    // The loop above ended at scale 4, so reading 4 back shows that the refused values were not
    // stored.
    GLfloat rgbScale = 0;
    GLint alphaScale = 0;
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &rgbScale);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_ALPHA_SCALE, &alphaScale);
    EXPECT_EQ(rgbScale, 4.0f);
    EXPECT_EQ(alphaScale, 4);
}

// Spans, points and lines combine alike, the primary colour included, whatever comes first.
TEST_F(TextureEnv, PointsLinesAndSpansCombineAlike) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_SUBTRACT);
    setArgs(GL_SOURCE0_RGB, GL_OPERAND0_RGB,
            Args{{GL_PRIMARY_COLOR, GL_PREVIOUS, GL_TEXTURE},
                 {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA}});
    setArgs(GL_SOURCE0_ALPHA, GL_OPERAND0_ALPHA,
            Args{{GL_PRIMARY_COLOR, GL_TEXTURE, GL_CONSTANT},
                 {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA}});
    const GLuint quad = drawQuad();
    glBegin(GL_POINTS);
    // Half coordinates put the point on the centre of pixel (10, 10); the line below runs along
    // the centres of row 20 in the same way. Both use the colour drawQuad left current.
    glVertex2f(10.5f, 10.5f);
    glEnd();
    glBegin(GL_LINES);
    glVertex2f(20, 20.5f);
    glVertex2f(30, 20.5f);
    glEnd();
    const GLfloat *p = kPrimary.c, *A = kTextureA.c, *B = kTextureB.c;
    for (int c = 0; c < 4; c++) {
        EXPECT_LE(abs(channel(pixel(10, 10), c) - channel(quad, c)), 1) << "point " << c;
        EXPECT_LE(abs(channel(pixel(25, 20), c) - channel(quad, c)), 1) << "line " << c;
    }
    for (int c = 0; c < 3; c++) {
        // Texture B's alpha weighs the vertex colour against the inverse of texture A. Red: 120 *
        // 160/255 + 215 * 95/255 = 155.4.
        const double want = 255 * clamp01(p[c] * B[3] + (1 - A[c]) * (1 - B[3]));
        EXPECT_LE(fabs(channel(quad, c) - want), 1.0) << c;
    }
    // The subtraction in bytes is 200 - (255 - 160) = 105.
    EXPECT_LE(fabs(alpha(quad) - 255 * clamp01(p[3] - (1 - B[3]))), 1.0);
}

// GL_ADD for every base format: colour adds the texel, alpha multiplies it, and intensity adds
// to alpha as well.
TEST_F(TextureEnv, AddForEveryBaseFormat) {
    glActiveTextureARB(GL_TEXTURE1_ARB);
    // With unit 1 off, the result of unit 0 is what reaches the pixel, and its incoming fragment
    // colour is the vertex colour.
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    // One array serves all the formats, each reading as many bytes as it has components: luminance
    // takes the 100, luminance-alpha the 100 and the 30.
    const GLubyte texel[4] = {100, 30, 200, 128};
    const int f[4] = {120, 60, 250, 200};  // the vertex colour
    const struct {
        GLenum base;
        int r, g, b, a;
    } cases[] = {
        {GL_ALPHA, 120, 60, 250, 78},             // alpha times 100/255
        {GL_LUMINANCE, 220, 160, 255, 200},       // plus 100, alpha kept
        {GL_LUMINANCE_ALPHA, 220, 160, 255, 23},  // plus 100, alpha times 30/255
        {GL_INTENSITY, 220, 160, 255, 255},       // plus 100 everywhere
        {GL_RGB, 220, 90, 255, 200},              // plus the texel
        {GL_RGBA, 220, 90, 255, 100},             // plus the texel, alpha times 128/255
    };
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const auto &c : cases) {
        // GL_INTENSITY names an internal format, not a layout of client pixels, so its texel is
        // supplied as luminance.
        const GLenum format = c.base == GL_INTENSITY ? GL_LUMINANCE : c.base;
        glTexImage2D(GL_TEXTURE_2D, 0, (GLint)c.base, 1, 1, 0, format, GL_UNSIGNED_BYTE, texel);
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        glColor4ub((GLubyte)f[0], (GLubyte)f[1], (GLubyte)f[2], (GLubyte)f[3]);
        rect(0, 0, 4, 4);
        const GLuint p = pixel(1, 1);
        const int want[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; k++)
            EXPECT_LE(abs(channel(p, k) - want[k]), 1) << std::hex << c.base << " channel " << k;
    }
}

// Refused values record their error and leave the combiner as it was; the defaults read back.
TEST_F(TextureEnv, DefaultsAndBadValues) {
    const struct {
        GLenum pname;
        GLint value;
    } defaults[] = {
        {GL_COMBINE_RGB, GL_MODULATE},
        {GL_COMBINE_ALPHA, GL_MODULATE},
        {GL_SOURCE0_RGB, GL_TEXTURE},
        {GL_SOURCE1_RGB, GL_PREVIOUS},
        {GL_SOURCE2_RGB, GL_CONSTANT},
        {GL_SOURCE0_ALPHA, GL_TEXTURE},
        {GL_SOURCE1_ALPHA, GL_PREVIOUS},
        {GL_SOURCE2_ALPHA, GL_CONSTANT},
        {GL_OPERAND0_RGB, GL_SRC_COLOR},
        {GL_OPERAND1_RGB, GL_SRC_COLOR},
        {GL_OPERAND2_RGB, GL_SRC_ALPHA},
        {GL_OPERAND0_ALPHA, GL_SRC_ALPHA},
        {GL_OPERAND1_ALPHA, GL_SRC_ALPHA},
        {GL_OPERAND2_ALPHA, GL_SRC_ALPHA},
        {GL_RGB_SCALE, 1},
        {GL_ALPHA_SCALE, 1},
    };
    glActiveTextureARB(GL_TEXTURE2_ARB);  // a unit no test has touched
    for (const auto &d : defaults) {
        // Starting from -1, which is no default in the table, makes a query that writes nothing
        // fail.
        GLint v = -1;
        glGetTexEnviv(GL_TEXTURE_ENV, d.pname, &v);
        EXPECT_EQ(v, d.value) << std::hex << d.pname;
    }
    const struct {
        GLenum pname;
        GLint value;
        GLenum error;
    } bad[] = {
        {GL_COMBINE_RGB, GL_DECAL, GL_INVALID_ENUM},
        {GL_COMBINE_ALPHA, GL_DOT3_RGB, GL_INVALID_ENUM},
        {GL_COMBINE_ALPHA, GL_DOT3_RGBA, GL_INVALID_ENUM},
        {GL_SOURCE0_RGB, GL_TEXTURE0_ARB, GL_INVALID_ENUM},  // no crossbar
        {GL_SOURCE2_ALPHA, GL_ZERO, GL_INVALID_ENUM},
        {GL_OPERAND0_ALPHA, GL_SRC_COLOR, GL_INVALID_ENUM},
        {GL_OPERAND2_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_INVALID_ENUM},
        {GL_OPERAND1_RGB, GL_ONE, GL_INVALID_ENUM},
        {GL_RGB_SCALE, 3, GL_INVALID_VALUE},
        {GL_TEXTURE_ENV_MODE, GL_ADD_SIGNED, GL_INVALID_ENUM},
        {GL_SOURCE2_RGB + 1, GL_TEXTURE, GL_INVALID_ENUM},  // not a parameter
    };
    for (const auto &b : bad) {
        glTexEnvi(GL_TEXTURE_ENV, b.pname, b.value);
        // Reading the error clears it, so each row is judged on its own call.
        EXPECT_EQ(glGetError(), b.error) << std::hex << b.pname << " " << b.value;
    }
    // The second pass catches a call that records its error but stores the value all the same.
    for (const auto &d : defaults) {
        GLint v = -1;
        glGetTexEnviv(GL_TEXTURE_ENV, d.pname, &v);
        EXPECT_EQ(v, d.value) << std::hex << d.pname;
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
}

// GL_TEXTURE_BIT saves the environments of every unit; lists record the combiner parameters.
TEST_F(TextureEnv, AttributeStackAndListsCarryTheCombiner) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_SUBTRACT);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_CONSTANT);
    // Unit 1 is active both here and at the pop, so the calls after the pop address it again.
    glPushAttrib(GL_TEXTURE_BIT);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD_SIGNED);
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 2.0f);
    glPopAttrib();
    // A reference to the live state, not a copy: the checks after glCallList see the new values
    // through it.
    const __glTextureCombine &c = ctx->state.texture_Combine[1];
    EXPECT_EQ(c.rgbFunction, (GLenum)GL_SUBTRACT);
    EXPECT_EQ(c.alphaSource[1], (GLenum)GL_CONSTANT);
    EXPECT_EQ(c.rgbScale, 1.0f);
    EXPECT_EQ(ctx->state.texture_EnvMode[0], (GLenum)GL_REPLACE);
    // the restored environment is the one drawn with
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    // The restored GL_SUBTRACT takes texture A from texture B, giving red 200 - 40 = 160 and green
    // 100 - 180, clamped to 0.
    const GLuint before = drawQuad();

    // GL_COMPILE records without executing, so the function must still be GL_SUBTRACT until the
    // list is called.
    glNewList(1, GL_COMPILE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    // An enum passed through the float call must survive recording and playback as the same enum.
    glTexEnvf(GL_TEXTURE_ENV, GL_SOURCE0_RGB, (GLfloat)GL_CONSTANT);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 2.0f);
    glEndList();
    EXPECT_EQ(c.rgbFunction, (GLenum)GL_SUBTRACT);
    glCallList(1);
    EXPECT_EQ(c.rgbFunction, (GLenum)GL_REPLACE);
    EXPECT_EQ(c.rgbSource[0], (GLenum)GL_CONSTANT);
    EXPECT_EQ(c.alphaScale, 2.0f);
    const GLuint after = drawQuad();
    EXPECT_NE(after, before);
    // The list's replace function now reads the constant colour, whose red and green are 70 and
    // 240.
    EXPECT_EQ(red(after), 70);
    EXPECT_EQ(green(after), 240);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

}  // namespace
