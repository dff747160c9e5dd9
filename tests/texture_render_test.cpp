// Textured triangles through the whole pipeline: nearest and bilinear texels, every
// environment mode, wrap modes and the border colour, mipmap level choice, 1D textures and
// perspective-correct coordinates.
#include <math.h>
#include <vector>
#include "texture_fixture.h"

namespace {

// Shared start for the render tests: 2D texturing on, tightly packed pixel rows and GL_REPLACE, so
// a pixel read back is the filtered texel itself. A derived fixture has to run this SetUp before
// it uploads its images.
struct TexRender : TextureTest {
    void SetUp() override {
        TextureTest::SetUp();
        // Rows of three-byte texels need not end on a four-byte boundary: a 2 x 2 RGB image has
        // 6-byte rows, and with GL's default alignment of 4 the second row would be read from byte
        // 8.
        ctx->state.pixel_unpackModes.Alignment = 1;
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    void filters(GLenum min, GLenum mag) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLint)mag);
    }
    static void expectRGB(GLuint p, double r, double g, double b, double tol, const char *what) {
        EXPECT_NEAR(red(p), r, tol) << what;
        EXPECT_NEAR(green(p), g, tol) << what;
        EXPECT_NEAR(blue(p), b, tol) << what;
    }
};

// Texel (i, j) of the 4 x 4 test image: red 60 i + 10, green 60 j + 20, blue 100.
static std::vector<GLubyte> grid4() {
    std::vector<GLubyte> v;
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++)
            v.insert(v.end(), {(GLubyte)(60 * i + 10), (GLubyte)(60 * j + 20), 100});
    return v;
}

TEST_F(TexRender, NearestMagnificationPicksTheTexelUnderEachPixelCentre) {
    const std::vector<GLubyte> img = grid4();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    quad(0, 0, 64, 64);
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3) {
            // Whole-number division finds the texel under the centre: x = 18 gives 18.5 / 16 =
            // 1.16, so texel 1 with red 70.
            int i = x / 16, j = y / 16;
            GLuint p = pixel(x, y);
            ASSERT_EQ(red(p), 60 * i + 10) << x << "," << y;
            ASSERT_EQ(green(p), 60 * j + 20) << x << "," << y;
            ASSERT_EQ(blue(p), 100);
        }
}

TEST_F(TexRender, LinearMagnificationBlendsTheFourNearestTexels) {
    const std::vector<GLubyte> img = grid4();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    filters(GL_NEAREST, GL_LINEAR);
    quad(0, 0, 64, 64);
    for (int y = 1; y < 64; y += 5)
        for (int x = 2; x < 64; x += 5) {
            // Texel centres lie at half-integers, hence the - 0.5. For x = 2, u = -0.34375, so i0
            // = -1 and a = 0.65625; red is 0.34375 * 190 + 0.65625 * 10 = 71.875.
            double u = (x + 0.5) / 16.0 - 0.5, v = (y + 0.5) / 16.0 - 0.5;
            // floor is needed below zero, where a bare cast would give 0 and a negative weight.
            int i0 = (int)floor(u), j0 = (int)floor(v);
            double a = u - i0, b = v - j0;
            auto R = [](int i) { return 60.0 * (i & 3) + 10; };
            auto G = [](int j) { return 60.0 * (j & 3) + 20; };
            // Red varies only with i and green only with j, so the four-texel blend splits into
            // one two-texel blend per channel.
            double r = (1 - a) * R(i0) + a * R(i0 + 1), g = (1 - b) * G(j0) + b * G(j0 + 1);
            expectRGB(pixel(x, y), r, g, 100, 1.01, "bilinear with repeat");
        }
}

// One row of the environment table: texel is a single texel in the layout of format, and r, g, b,
// a is the expected pixel in bytes.
struct EnvCase {
    GLenum mode;
    GLint internal;
    GLenum format;
    std::vector<GLubyte> texel;
    int r, g, b, a;
};

TEST_F(TexRender, EnvironmentModesCombineTexelAndFragment) {
    // In bytes this is 51, 102, 153, 204; only the GL_BLEND rows depend on it. For the RGBA row,
    // red is 200 * (1 - 0.8) + 51 * 0.8 = 80.8. The intensity row blends alpha too: 150 * 0.6 +
    // 204 * 0.4 = 171.6.
    const GLfloat envColour[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
    const std::vector<GLubyte> rgba = {204, 102, 51, 153}, rgb = {204, 102, 51}, a = {153},
                               l = {102}, la = {102, 153};
    // Fragment colour (200, 100, 50, 150); texel values 0.8, 0.4, 0.2, 0.6 as given.
    const EnvCase cases[] = {
        {GL_MODULATE, GL_RGBA, GL_RGBA, rgba, 160, 40, 10, 90},
        {GL_REPLACE, GL_RGBA, GL_RGBA, rgba, 204, 102, 51, 153},
        {GL_DECAL, GL_RGBA, GL_RGBA, rgba, 202, 101, 50, 150},
        {GL_BLEND, GL_RGBA, GL_RGBA, rgba, 80, 100, 70, 90},
        {GL_MODULATE, GL_RGB, GL_RGB, rgb, 160, 40, 10, 150},
        {GL_REPLACE, GL_RGB, GL_RGB, rgb, 204, 102, 51, 150},
        {GL_DECAL, GL_RGB, GL_RGB, rgb, 204, 102, 51, 150},
        {GL_BLEND, GL_RGB, GL_RGB, rgb, 80, 100, 70, 150},
        {GL_MODULATE, GL_ALPHA, GL_ALPHA, a, 200, 100, 50, 90},
        {GL_REPLACE, GL_ALPHA, GL_ALPHA, a, 200, 100, 50, 153},
        {GL_DECAL, GL_ALPHA, GL_ALPHA, a, 200, 100, 50, 150},
        {GL_BLEND, GL_ALPHA, GL_ALPHA, a, 200, 100, 50, 90},
        {GL_MODULATE, GL_LUMINANCE, GL_LUMINANCE, l, 80, 40, 20, 150},
        {GL_REPLACE, GL_LUMINANCE, GL_LUMINANCE, l, 102, 102, 102, 150},
        {GL_BLEND, GL_LUMINANCE, GL_LUMINANCE, l, 140, 100, 91, 150},
        {GL_MODULATE, GL_INTENSITY, GL_LUMINANCE, l, 80, 40, 20, 60},
        {GL_REPLACE, GL_INTENSITY, GL_LUMINANCE, l, 102, 102, 102, 102},
        {GL_BLEND, GL_INTENSITY, GL_LUMINANCE, l, 140, 100, 91, 171},
        {GL_MODULATE, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, la, 80, 40, 20, 90},
        {GL_REPLACE, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, la, 102, 102, 102, 153},
        {GL_DECAL, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, la, 141, 101, 81, 150},
    };
    // GL_DECAL weighs by texel alpha and keeps the fragment's alpha: red of the RGBA row is 200 *
    // 0.4 + 204 * 0.6 = 202.4. The table drops such fractions, which the tolerance of 1.01
    // absorbs.
    for (const EnvCase &c : cases) {
        glTexImage2D(GL_TEXTURE_2D, 0, c.internal, 1, 1, 0, c.format, GL_UNSIGNED_BYTE,
                     c.texel.data());
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)c.mode);
        glColor4ub(200, 100, 50, 150);
        quad(0, 0, 64, 64);
        const GLuint p = pixel(32, 32);
        const std::string what = std::to_string(c.mode) + " / " + std::to_string(c.internal);
        expectRGB(p, c.r, c.g, c.b, 1.01, what.c_str());
        EXPECT_NEAR(alpha(p), c.a, 1.01) << what;
    }
}

TEST_F(TexRender, BlendWithWhiteEnvironmentColourGivesFullIntensity) {
    const GLfloat white[4] = {1, 1, 1, 1};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    const GLubyte one = 255;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, &one);
    glColor3ub(10, 20, 30);
    quad(0, 0, 64, 64);
    // With texel and environment colour both 1, the fragment colour is weighted by 0 and must
    // vanish completely, so no tolerance is given.
    expectRGB(pixel(5, 5), 255, 255, 255, 0, "blend");
}

// Two texels across: red on the left, green on the right; s runs from -1 to 3 over the quad.
struct WrapTest : TexRender {
    void SetUp() override {
        TexRender::SetUp();
        const GLubyte img[12] = {255, 0, 0, 0, 255, 0, 255, 0, 0, 0, 255, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, img);
    }
    // One repeat of the texture covers 16 pixels: s = (x + 0.5) / 16 - 1. t stays between the
    // centres of the two rows, so even linear filtering does not reach past them vertically.
    void draw() { quad(0, 0, 64, 64, -1, 0.25f, 3, 0.75f); }
};

TEST_F(WrapTest, RepeatTilesAndClampStretchesTheEdgeTexels) {
    draw();
    for (int x = 0; x < 64; x++)
        EXPECT_EQ(red(pixel(x, 10)), x % 16 < 8 ? 255 : 0) << "repeat at " << x;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    draw();
    // Clamping holds s at 0 up to x = 15; red then goes on through its own half of the texture,
    // until s passes 0.5 at x = 24.
    for (int x = 0; x < 64; x++) EXPECT_EQ(red(pixel(x, 10)), x < 24 ? 255 : 0) << "clamp at " << x;
}

TEST_F(WrapTest, LinearClampBlendsWithTheBorderColour) {
    const GLfloat blue[4] = {0, 0, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, blue);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    filters(GL_LINEAR, GL_LINEAR);
    draw();
    // With s clamped to 0 the sample lies on the image's edge, half a texel from the red centre,
    // so border and texel weigh 0.5 each.
    expectRGB(pixel(0, 10), 127.5, 0, 127.5, 1.01, "left edge: half border");
    expectRGB(pixel(63, 10), 0, 127.5, 127.5, 1.01, "right edge: half border");
    // x = 17 gives s = 0.09375 and the texel position 2 * s - 0.5 = -0.3125, so the border gets
    // 0.3125. x = 20 gives 0.0625, the share of green.
    expectRGB(pixel(17, 10), 255 * 0.6875, 0, 255 * 0.3125, 1.01, "left texel and border");
    expectRGB(pixel(20, 10), 255 * 0.9375, 255 * 0.0625, 0, 1.01, "both texels");
}

// Levels of a 64 x 64 texture in distinct solid colours: level k has red 40 k, green 255 - 40 k.
struct MipmapTest : TexRender {
    void SetUp() override {
        TexRender::SetUp();
        for (int k = 0, s = 64; s >= 1; k++, s /= 2) {
            std::vector<GLubyte> img((size_t)s * s * 3);
            for (size_t i = 0; i < img.size(); i += 3)
                img[i] = (GLubyte)(40 * k), img[i + 1] = (GLubyte)(255 - 40 * k);
            glTexImage2D(GL_TEXTURE_2D, k, GL_RGB, s, s, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
        }
    }
    // The texture minified by 2^lambda (repeated as needed) onto a 32-pixel square; the pixel
    // in its middle.
    GLuint drawAt(double lambda) {
        // Without the clear, a draw that produced nothing would leave the previous case's pixel to
        // be read.
        glClear(GL_COLOR_BUFFER_BIT);
        // 64 * s texels are spread over 32 pixels, so one pixel steps 2 * s texels, which is
        // 2^lambda. lambda = 2 gives s = 2 and 4 texels per pixel.
        GLfloat s = (GLfloat)(0.5 * pow(2.0, lambda));
        quad(0, 0, 32, 32, 0, 0, s, s);
        return pixel(16, 16);
    }
    // Colours are linear in the level, so a fractional k gives the blend of its neighbours: 1.25
    // gives 0.75 * 40 + 0.25 * 80 = 50.
    static double levelRed(double k) { return 40 * k; }
};

TEST_F(MipmapTest, NearestMipmapChoosesTheLevelOfTheScaleFactor) {
    filters(GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST);
    // lambda is rounded to the nearest level, and 9.0 stops at level 6, the last one of the chain.
    struct {
        double lambda;
        int level;
    } cases[] = {{0.3, 0}, {1.25, 1}, {1.75, 2}, {2.0, 2}, {3.2, 3}, {9.0, 6}};
    for (auto c : cases) {
        GLuint p = drawAt(c.lambda);
        EXPECT_EQ(red(p), 40 * c.level) << "lambda " << c.lambda;
        EXPECT_EQ(green(p), 255 - 40 * c.level) << "lambda " << c.lambda;
    }
}

TEST_F(MipmapTest, LinearMipmapWeighsTheTwoLevelsAroundTheScaleFactor) {
    filters(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    struct {
        double lambda;
        double mixed;
    } cases[] = {{1.25, 1.25}, {1.5, 1.5}, {2.0, 2.0}, {7.5, 6.0}};
    for (auto c : cases) {
        GLuint p = drawAt(c.lambda);
        EXPECT_NEAR(red(p), levelRed(c.mixed), 1.5) << "lambda " << c.lambda;
        EXPECT_NEAR(green(p), 255 - levelRed(c.mixed), 1.5) << "lambda " << c.lambda;
    }
}

TEST_F(MipmapTest, MagnifiedFragmentsUseLevelZero) {
    filters(GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST);
    // A step of 0.5 texels is lambda = -1, so the magnification filter applies, and it reads only
    // level 0 whatever the minification filter is.
    quad(0, 0, 64, 64, 0, 0, 0.5f, 0.5f);  // two pixels per texel
    EXPECT_EQ(red(pixel(30, 30)), 0);
    EXPECT_EQ(green(pixel(30, 30)), 255);
}

TEST_F(TexRender, OneDimensionalTexturesIgnoreT) {
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_1D);
    const GLubyte row[4] = {0, 80, 160, 240};
    glTexImage1D(GL_TEXTURE_1D, 0, GL_LUMINANCE, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, row);
    // t runs from -3 to 5 while s covers one repeat, so equal colours in rows 0, 31 and 63 show
    // that t is ignored.
    quad(0, 0, 64, 64, 0, -3, 1, 5);
    for (int x = 0; x < 64; x += 7)
        for (int y : {0, 31, 63}) EXPECT_EQ(red(pixel(x, y)), 80 * (x / 16)) << x << "," << y;
}

TEST_F(TexRender, UnitOneTexturesOnItsOwn) {
    const GLubyte texel[3] = {10, 20, 30};
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    // Back on unit 0 the fixture's 2D enable is removed, leaving unit 1 as the only source. Unit 1
    // still has the default GL_MODULATE, because the fixture set GL_REPLACE on unit 0 alone.
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glDisable(GL_TEXTURE_2D);
    glColor3ub(200, 150, 100);
    quad(0, 0, 64, 64);
    expectRGB(pixel(20, 20), 200 * 10 / 255.0, 150 * 20 / 255.0, 100 * 30 / 255.0, 1,
              "unit 1 modulates");
}

// A rectangle seen in perspective: the near edge (w = 1) spans the bottom row, the far edge
// (w = 2) spans x 16..48 at the top. s runs across the rectangle, t along it.
TEST_F(TexRender, CoordinatesArePerspectiveCorrectAcrossATrapezoid) {
    std::vector<GLubyte> img;
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++)
            img.insert(img.end(), {(GLubyte)(16 + 32 * i), (GLubyte)(16 + 32 * j), 0});
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    // Multiplying x and y by w cancels the later division, so x and y name the spot on screen
    // while w still steers the interpolation of s and t.
    auto vertex = [](GLfloat x, GLfloat y, GLfloat w, GLfloat s, GLfloat t) {
        glTexCoord2f(s, t);
        glVertex4f(x * w, y * w, 0, w);
    };
    glBegin(GL_QUADS);
    vertex(0, 0, 1, 0, 0);
    vertex(64, 0, 1, 1, 0);
    vertex(48, 64, 2, 1, 1);
    vertex(16, 64, 2, 0, 1);
    glEnd();
    int checked = 0;
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3) {
            const double sx = x + 0.5, sy = y + 0.5;
            // Window y is Y / w with w = 1 + Y / 128, solved here for Y. At sy = 32, Y = 42.67 and
            // t = 1/3, where plain screen-space interpolation would give 1/2.
            const double Y = sy / (1.0 - sy / 128.0),
                         w = 1.0 + Y / 128.0;  // the point on the rectangle
            const double t = Y / 128.0, s = (sx - 32.0) * w / 64.0 + 0.5;
            if (s < 0 || s >= 1 || t >= 1) continue;
            const double u = s * 8, v = t * 8;
            // This close to an edge, rounding in the rasterizer could pick either neighbour.
            if (fabs(u - floor(u + 0.5)) < 0.1 || fabs(v - floor(v + 0.5)) < 0.1)
                continue;  // near a texel edge
            const GLuint p = pixel(x, y);
            ASSERT_EQ(red(p), 16 + 32 * (int)u) << x << "," << y;
            ASSERT_EQ(green(p), 16 + 32 * (int)v) << x << "," << y;
            checked++;
        }
    // Enough of the 22 x 22 sampled positions must survive the skips, or the loop would pass
    // without testing anything.
    EXPECT_GT(checked, 100);
}

}  // namespace
