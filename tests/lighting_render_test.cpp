// Lighting through the whole pipeline: lit flat-shaded pixels, two-sided back faces, and
// no lighting work for culled or rejected primitives.
#include "raster_helpers.h"

namespace {

struct LitRender : RasterTest {
    void SetUp() override {
        RasterTest::SetUp();
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glShadeModel(GL_FLAT);
        const GLfloat none[4] = {0, 0, 0, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    }
    // A triangle around (32, 32), counter-clockwise unless reversed.
    void triangle(bool reversed, GLfloat dx = 0) {
        glBegin(GL_TRIANGLES);
        glNormal3f(0, 0, 1);
        glVertex3f(20 + dx, 20, 0);
        if (reversed) {
            glVertex3f(32 + dx, 44, 0);
            glVertex3f(44 + dx, 20, 0);
        } else {
            glVertex3f(44 + dx, 20, 0);
            glVertex3f(32 + dx, 44, 0);
        }
        glEnd();
    }
};

TEST_F(LitRender, FlatShadedPixelHasTheLitColour) {
    const GLfloat dif[4] = {0.5f, 0.25f, 1.0f, 1.0f}, emi[4] = {0.1f, 0.2f, 0.0f, 1.0f};
    const GLfloat dir[4] = {0, 0.6f, 0.8f, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, dif);
    glMaterialfv(GL_FRONT, GL_EMISSION, emi);
    triangle(false);
    const GLuint p = pixel(32, 28);
    EXPECT_NEAR(red(p), 255 * (0.1 + 0.8 * 0.5), 1.0);
    EXPECT_NEAR(green(p), 255 * (0.2 + 0.8 * 0.25), 1.0);
    EXPECT_NEAR(blue(p), 255 * 0.8, 1.0);
}

TEST_F(LitRender, TwoSidedBackFaceUsesTheBackMaterial) {
    const GLfloat back[4] = {0, 1, 0, 1}, toward[4] = {0, 0, -1, 0};
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightfv(GL_LIGHT0, GL_POSITION, toward);
    glMaterialfv(GL_BACK, GL_DIFFUSE, back);
    triangle(true);  // seen from behind: its normal, negated, faces the light
    const GLuint p = pixel(32, 28);
    EXPECT_EQ(red(p), 0);
    EXPECT_NEAR(green(p), 255, 1.0);
}

TEST_F(LitRender, TurningTwoSidedLightingOnBetweenDrawsUsesTheBackMaterial) {
    const GLfloat back[4] = {0, 1, 0, 1}, toward[4] = {0, 0, -1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, toward);
    glMaterialfv(GL_BACK, GL_DIFFUSE, back);
    triangle(true);  // one-sided: the back face takes the front material, facing away
    EXPECT_EQ(green(pixel(32, 28)), 0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    triangle(true);
    EXPECT_EQ(red(pixel(32, 28)), 0);
    EXPECT_NEAR(green(pixel(32, 28)), 255, 1.0);
}

TEST_F(LitRender, CulledAndRejectedTrianglesAreNotLit) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    GLuint before = ctx->light.ProbeGroups;
    triangle(true);        // back-facing, culled
    triangle(false, 500);  // outside the view volume
    EXPECT_EQ(ctx->light.ProbeGroups, before);
    EXPECT_EQ(pixel(32, 28), 0u);
    triangle(false);
    EXPECT_GT(ctx->light.ProbeGroups, before);
    EXPECT_NE(pixel(32, 28), 0u);
}

}  // namespace

namespace {

// A popped lighting group lights as before the push: light, material and light model.
TEST_F(LitRender, PoppedLightingGroupLightsAsBeforeThePush) {
    const GLfloat dif[4] = {0.5f, 0.25f, 1.0f, 1.0f}, red[4] = {1, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, dif);
    triangle(false);
    const GLuint before = pixel(32, 28);
    glPushAttrib(GL_LIGHTING_BIT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, red);
    glMaterialfv(GL_FRONT, GL_EMISSION, red);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, red);
    triangle(false);
    EXPECT_NE(pixel(32, 28), before);
    glPopAttrib();
    triangle(false);
    EXPECT_EQ(pixel(32, 28), before);
}

// Materials given between the vertices of one primitive, and alternating between draws.
TEST_F(LitRender, MaterialChangesBetweenVerticesAndDrawsAreLit) {
    const GLfloat r[4] = {1, 0, 0, 1}, g[4] = {0, 1, 0, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, r);
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    glVertex3f(2, 2, 0), glVertex3f(20, 2, 0), glVertex3f(2, 20, 0);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, g);
    glVertex3f(40, 40, 0), glVertex3f(60, 40, 0), glVertex3f(40, 60, 0);
    glEnd();
    EXPECT_NEAR(red(pixel(5, 5)), 255, 1);
    EXPECT_EQ(green(pixel(5, 5)), 0);
    EXPECT_NEAR(green(pixel(43, 43)), 255, 1);
    EXPECT_EQ(red(pixel(43, 43)), 0);
    for (int k = 0; k < 3; k++) {
        glMaterialfv(GL_FRONT, GL_DIFFUSE, k % 2 ? g : r);
        triangle(false);
        EXPECT_NEAR(k % 2 ? green(pixel(32, 28)) : red(pixel(32, 28)), 255, 1) << k;
        EXPECT_EQ(k % 2 ? red(pixel(32, 28)) : green(pixel(32, 28)), 0) << k;
    }
}

// Under colour material every vertex's colour is its material, draw after draw.
TEST_F(LitRender, ColorMaterialFollowsTheColourOfEachVertex) {
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    for (int k = 0; k < 4; k++) {
        const GLfloat c = k % 2 ? 1.0f : 0.0f;
        glColor3f(c, 1 - c, 0);
        triangle(false);
        EXPECT_NEAR(red(pixel(32, 28)), 255 * c, 1) << k;
        EXPECT_NEAR(green(pixel(32, 28)), 255 * (1 - c), 1) << k;
    }
}

}  // namespace
