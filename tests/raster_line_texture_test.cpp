// Textured lines and points (nearest texels, environment modes, perspective-correct
// coordinates, the level of detail along a line) and the colours of polygon outlines under
// two-sided lighting.
#include <math.h>
#include <vector>
#include "texture_fixture.h"

namespace {

struct LineTex : TextureTest {
    void SetUp() override {
        TextureTest::SetUp();
        ctx->state.pixel_unpackModes.Alignment = 1;
        glEnable(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
    void envMode(GLenum mode) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)mode); }
};

// Texel (i, j) of the 8 x 8 image: red 30 i + 10, green 30 j + 20, blue 200.
int texelRed(int i) { return 30 * i + 10; }
int texelGreen(int j) { return 30 * j + 20; }
std::vector<GLubyte> grid8() {
    std::vector<GLubyte> v;
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++)
            v.insert(v.end(), {(GLubyte)texelRed(i), (GLubyte)texelGreen(j), 200});
    return v;
}

// The environment result for the fragment colour (r, g, b) in 0..255 and a texel.
struct EnvCase {
    GLenum mode;
    GLfloat r, g, b;  // fragment colour, 0..1
};
const EnvCase envCases[] = {
    {GL_REPLACE, 1, 1, 1}, {GL_MODULATE, 1, 1, 1}, {GL_MODULATE, 0.5f, 1, 0.25f}};

void expected(const EnvCase &c, int tr, int tg, int tb, int out[3]) {
    const int t[3] = {tr, tg, tb};
    const GLfloat f[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; k++) out[k] = c.mode == GL_REPLACE ? t[k] : (int)((GLfloat)t[k] * f[k]);
}

// A horizontal line runs s over the texture at t = 0.3 (texel row 2); a vertical one runs t at
// s = 0.7 (texel column 5). The coordinates are offset by half a pixel's worth so that no
// pixel centre falls on a texel edge: pixel k along the line samples texel k / 8.
TEST_F(LineTex, AliasedLinesTakeTheNearestTexelThroughTheEnvironment) {
    const std::vector<GLubyte> img = grid8();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    const GLfloat off = 0.5f / 64.0f;
    for (const EnvCase &c : envCases)
        for (bool vertical : {false, true}) {
            envMode(c.mode);
            clear();
            glColor3f(c.r, c.g, c.b);
            glBegin(GL_LINES);
            if (vertical) {
                glTexCoord2f(0.7f, off), glVertex2f(10.5f, 0.5f);
                glTexCoord2f(0.7f, 1 + off), glVertex2f(10.5f, 64.5f);
            } else {
                glTexCoord2f(off, 0.3f), glVertex2f(0.5f, 10.5f);
                glTexCoord2f(1 + off, 0.3f), glVertex2f(64.5f, 10.5f);
            }
            glEnd();
            for (int k = 1; k < 64; k++) {  // a line walked downwards leaves out its last pixel
                const GLuint p = vertical ? pixel(10, k) : pixel(k, 10);
                int want[3];
                expected(c, texelRed(vertical ? 5 : k / 8), texelGreen(vertical ? k / 8 : 2), 200,
                         want);
                ASSERT_NEAR(red(p), want[0], 1)
                    << c.mode << " vertical " << vertical << " at " << k;
                ASSERT_NEAR(green(p), want[1], 1)
                    << c.mode << " vertical " << vertical << " at " << k;
                ASSERT_NEAR(blue(p), want[2], 1)
                    << c.mode << " vertical " << vertical << " at " << k;
            }
        }
}

// Points sample at their own s/q, t/q: every pixel of the square gets the same texel.
TEST_F(LineTex, PointsTakeTheTexelAtTheirOwnCoordinates) {
    const std::vector<GLubyte> img = grid8();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    struct PointCase {
        GLfloat s, t, q, size;
        int i, j;
    };
    const PointCase points[] = {{0.1f, 0.9f, 1, 1, 0, 7},
                                {0.6f, 0.3f, 1, 3, 4, 2},
                                {1.2f, 0.4f, 2, 1, 4, 1},
                                {0.3f, 1.4f, 2, 4, 1, 5}};
    for (const EnvCase &c : envCases)
        for (const PointCase &pc : points) {
            envMode(c.mode);
            clear();
            glPointSize(pc.size);
            glColor3f(c.r, c.g, c.b);
            glBegin(GL_POINTS);
            glTexCoord4f(pc.s, pc.t, 0, pc.q), glVertex2f(20.5f, 20.5f);
            glEnd();
            int want[3];
            expected(c, texelRed(pc.i), texelGreen(pc.j), 200, want);
            int drawn = 0;
            for (int y = 16; y < 26; y++)
                for (int x = 16; x < 26; x++) {
                    const GLuint p = pixel(x, y);
                    if (!p) continue;
                    drawn++;
                    ASSERT_NEAR(red(p), want[0], 1) << c.mode << " point " << pc.s << "," << pc.t;
                    ASSERT_NEAR(green(p), want[1], 1) << c.mode << " point " << pc.s << "," << pc.t;
                    ASSERT_NEAR(blue(p), want[2], 1) << c.mode << " point " << pc.s << "," << pc.t;
                }
            const int n = (int)pc.size;
            EXPECT_EQ(drawn, n * n);
        }
}

// The far end has w = 3: s/q follows the projection, not the window position. Halfway along,
// s is 1/4, where linear interpolation would give 1/2.
TEST_F(LineTex, CoordinatesArePerspectiveCorrectAlongALine) {
    std::vector<GLubyte> img;
    for (int i = 0; i < 64; i++) img.insert(img.end(), {(GLubyte)(4 * i), 0, 0});
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    envMode(GL_REPLACE);
    const GLfloat xa = 0.5f, xb = 64.5f, wa = 1, wb = 3, y = 10.5f;
    glBegin(GL_LINES);
    glTexCoord2f(0, 0), glVertex4f(xa * wa, y * wa, 0, wa);
    glTexCoord2f(1, 0), glVertex4f(xb * wb, y * wb, 0, wb);
    glEnd();
    int checked = 0;
    for (int x = 0; x < 64; x++) {
        const double f = (x + 0.5 - xa) / (xb - xa);
        const double s = (f / wb) / ((1 - f) / wa + f / wb);
        const double u = s * 64;
        if (fabs(u - floor(u + 0.5)) < 0.05) continue;  // too close to a texel edge
        ASSERT_EQ(red(pixel(x, 10)), 4 * (int)u) << x;
        checked++;
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(red(pixel(33, 10)), 4 * 16);  // linear interpolation would give texel 33
}

// The level of detail is the texel change per pixel along the line: a line of 64 pixels
// spanning 1, 8 or 32 repetitions of a 16-texel mipmapped texture draws level 0, 1 or 3.
TEST_F(LineTex, MipmapLevelFollowsTheTexelsPerPixel) {
    const GLuint colours[5] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu, 0x808080FFu};
    for (int l = 0, n = 16; n >= 1; l++, n /= 2) {
        const std::vector<GLubyte> img = solid(n, n, colours[l]);
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    envMode(GL_REPLACE);
    const struct {
        GLfloat s1;
        int level;
    } cases[] = {{1, 0}, {8, 1}, {32, 3}};
    for (const auto &c : cases) {
        clear();
        glBegin(GL_LINES);
        glTexCoord2f(0, 0.5f), glVertex2f(0.5f, 10.5f);
        glTexCoord2f(c.s1, 0.5f), glVertex2f(64.5f, 10.5f);
        glEnd();
        const GLuint want = colours[c.level];
        for (int x = 0; x < 64; x += 7) {
            const GLuint p = pixel(x, 10);
            ASSERT_EQ(red(p), (int)(want >> 24)) << "s to " << c.s1 << " at " << x;
            ASSERT_EQ(green(p), (int)((want >> 16) & 0xFF)) << "s to " << c.s1 << " at " << x;
            ASSERT_EQ(blue(p), (int)((want >> 8) & 0xFF)) << "s to " << c.s1 << " at " << x;
        }
    }
}

TEST_F(LineTex, IncompleteTextureLeavesTheColour) {
    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    glTexCoord2f(0, 0), glVertex2f(0.5f, 10.5f);
    glTexCoord2f(1, 0), glVertex2f(64.5f, 10.5f);
    glEnd();
    EXPECT_EQ(green(pixel(30, 10)), 255);
    EXPECT_EQ(red(pixel(30, 10)), 0);
}

// ---- two-sided outlines ---------------------------------------------------------------------

struct Outline : RasterTest {
    void SetUp() override {
        RasterTest::SetUp();
        const GLfloat zero[4] = {0, 0, 0, 1}, front[4] = {1, 0, 0, 1}, back[4] = {0, 0, 1, 1};
        glEnable(GL_LIGHTING);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
        glMaterialfv(GL_FRONT, GL_EMISSION, front);
        glMaterialfv(GL_BACK, GL_EMISSION, back);
    }
    // A triangle with corners on pixel centres, counter-clockwise (front) or clockwise (back).
    void triangle(GLfloat x, GLfloat y, bool clockwise) {
        const GLfloat v[3][2] = {
            {x + 0.5f, y + 0.5f}, {x + 20.5f, y + 0.5f}, {x + 0.5f, y + 20.5f}};
        glBegin(GL_TRIANGLES);
        glVertex2fv(v[0]);
        glVertex2fv(v[clockwise ? 2 : 1]);
        glVertex2fv(v[clockwise ? 1 : 2]);
        glEnd();
    }
    // Counts the lit pixels of the 24 x 24 square at (x, y) and checks they all have `colour`.
    int litIn(int x0, int y0, GLuint colour) {
        int n = 0;
        for (int y = y0; y < y0 + 24; y++)
            for (int x = x0; x < x0 + 24; x++) {
                const GLuint p = pixel(x, y) & 0xFFFFFFu;
                if (!p) continue;
                n++;
                EXPECT_EQ(p, colour) << "pixel " << x << "," << y;
                if (p != colour) return n;
            }
        return n;
    }
};

const GLuint red24 = 0xFF0000u, blue24 = 0x0000FFu;

TEST_F(Outline, BackFacesOfTwoSidedLightingShowTheBackColour) {
    const struct {
        GLboolean twoSided;
        GLuint backColour;
    } cases[] = {{GL_TRUE, blue24}, {GL_FALSE, red24}};
    for (GLenum mode : {GL_LINE, GL_POINT})
        for (const auto &c : cases) {
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, c.twoSided);
            glPolygonMode(GL_FRONT_AND_BACK, mode);
            glClear(GL_COLOR_BUFFER_BIT);
            triangle(2, 2, false);
            triangle(34, 2, true);
            triangle(2, 34, false);  // a front face after the back one: front colour again
            SCOPED_TRACE(testing::Message() << "mode " << mode << " two-sided " << (int)c.twoSided);
            EXPECT_GT(litIn(0, 0, red24), 2);
            EXPECT_GT(litIn(32, 0, c.backColour), 2);
            EXPECT_GT(litIn(0, 32, red24), 2);
        }
}

// Lines and points of their own primitives always take the front colour.
TEST_F(Outline, LinesAndPointsAfterABackOutlineUseTheFrontColour) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    triangle(34, 2, true);
    glBegin(GL_LINES);
    glVertex2f(2.5f, 40.5f), glVertex2f(22.5f, 40.5f);
    glEnd();
    glBegin(GL_POINTS);
    glVertex2f(40.5f, 40.5f);
    glEnd();
    EXPECT_GT(litIn(32, 0, blue24), 2);
    EXPECT_EQ(litIn(0, 32, red24), 20);
    EXPECT_EQ(litIn(32, 32, red24), 1);
}

}  // namespace
