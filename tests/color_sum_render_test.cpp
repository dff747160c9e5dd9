// The colour sum and the fog coordinate drawn: separate specular colour with and without
// texture, the secondary colour when lighting is off (immediate, arrays, lists, clipped, flat
// and smooth, on triangles, lines and points), and fog from the fog coordinate against fog
// from the fragment depth.
#include <GL/gl.h>
#include <math.h>
#include <string.h>

#include "raster_helpers.h"

namespace {

struct ColorSum : RasterTest {
    // A triangle covering pixel (32, 28) with the secondary colours of its three vertices.
    void triangle(const GLfloat (*sec)[3]) {
        glBegin(GL_TRIANGLES);
        glNormal3f(0, 0, 1);
        glSecondaryColor3fvEXT(sec[0]);
        glVertex3f(20, 20, 0);
        glSecondaryColor3fvEXT(sec[1]);
        glVertex3f(44, 20, 0);
        glSecondaryColor3fvEXT(sec[2]);
        glVertex3f(32, 44, 0);
        glEnd();
    }
    void expectColour(GLuint p, int r, int g, int b, int tolerance = 1) {
        EXPECT_NEAR(red(p), r, tolerance);
        EXPECT_NEAR(green(p), g, tolerance);
        EXPECT_NEAR(blue(p), b, tolerance);
    }
    // A 2 x 2 grey texture on unit 0 in modulate mode.
    void greyTexture() {
        static const GLubyte texels[16] = {128, 128, 128, 255, 128, 128, 128, 255,
                                           128, 128, 128, 255, 128, 128, 128, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glEnable(GL_TEXTURE_2D);
    }
};

const GLfloat kNoSecondary[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

// A red diffuse and a green specular material under a light straight ahead: the specular term
// is added after texturing only under GL_SEPARATE_SPECULAR_COLOR.
TEST_F(ColorSum, SeparateSpecularWithAndWithoutTexture) {
    const struct {
        bool texture;
        GLenum control;
        int r, g;
    } cases[] = {
        {false, GL_SINGLE_COLOR, 128, 128},
        {false, GL_SEPARATE_SPECULAR_COLOR, 128, 128},
        {true, GL_SINGLE_COLOR, 64, 64},
        {true, GL_SEPARATE_SPECULAR_COLOR, 64, 128},
    };
    const GLfloat none[4] = {0, 0, 0, 1}, dif[4] = {0.5f, 0, 0, 1}, spe[4] = {0, 0.5f, 0, 1};
    const GLfloat ahead[4] = {0, 0, 1, 0};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_POSITION, ahead);
    glMaterialfv(GL_FRONT, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, dif);
    glMaterialfv(GL_FRONT, GL_SPECULAR, spe);
    glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
    greyTexture();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "texture " << c.texture << " control " << c.control);
        if (c.texture)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, c.control);
        glClear(GL_COLOR_BUFFER_BIT);
        triangle(kNoSecondary);
        expectColour(pixel(32, 28), c.r, c.g, 0, 2);
    }
    // The secondary colour given by the program is not summed while lighting.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_SUM_EXT);
    const GLfloat blue[3][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    triangle(blue);
    expectColour(pixel(32, 28), 128, 128, 0, 2);
}

// Two-sided lighting keeps the back face's specular term apart too.
TEST_F(ColorSum, SeparateSpecularOfBackFaces) {
    const GLfloat none[4] = {0, 0, 0, 1}, spe[4] = {0, 0, 0.5f, 1}, behind[4] = {0, 0, -1, 0};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glLightfv(GL_LIGHT0, GL_POSITION, behind);
    glMaterialfv(GL_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_BACK, GL_DIFFUSE, none);
    glMaterialfv(GL_BACK, GL_SPECULAR, spe);
    glBegin(GL_TRIANGLES);  // clockwise: seen from behind
    glNormal3f(0, 0, 1);
    glVertex3f(20, 20, 0);
    glVertex3f(32, 44, 0);
    glVertex3f(44, 20, 0);
    glEnd();
    expectColour(pixel(32, 28), 0, 0, 128, 2);
}

// Without lighting, GL_COLOR_SUM_EXT adds the secondary colour, saturating; smooth shading
// interpolates it, flat shading takes the provoking (last) vertex's.
TEST_F(ColorSum, SecondaryColourOnTrianglesWhenLightingIsOff) {
    const GLfloat sec[3][3] = {{0.5f, 0, 0.9f}, {0.5f, 0, 0.9f}, {0.5f, 0, 0.9f}};
    glColor3f(0.2f, 0.2f, 0.2f);
    triangle(sec);
    expectColour(pixel(32, 28), 51, 51, 51);
    glEnable(GL_COLOR_SUM_EXT);
    triangle(sec);
    expectColour(pixel(32, 28), 51 + 128, 51, 255);

    glColor3f(0, 0, 0);
    const GLfloat ramp[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    triangle(ramp);
    // at (32.5, 28.5): barycentric weights of (20,20), (44,20), (32,44)
    const double l2 = (28.5 - 20) / 24, l1 = (32.5 - 20 - 12 * l2) / 24;
    expectColour(pixel(32, 28), (int)lround(255 * l1), 0, (int)lround(255 * l2), 2);
    glShadeModel(GL_FLAT);
    triangle(ramp);
    expectColour(pixel(32, 28), 0, 0, 255);
}

TEST_F(ColorSum, SecondaryColourOnLinesAndPoints) {
    glEnable(GL_COLOR_SUM_EXT);
    glColor3f(0, 0.5f, 0);
    glBegin(GL_LINES);
    glSecondaryColor3f(1, 0, 0);
    glVertex2f(10, 10.5f);
    glSecondaryColor3f(0, 0, 1);
    glVertex2f(50, 10.5f);
    glEnd();
    const GLuint mid = pixel(30, 10);
    EXPECT_NEAR(red(mid), 128, 8);
    EXPECT_NEAR(blue(mid), 128, 8);
    EXPECT_NEAR(green(mid), 128, 1);
    glBegin(GL_POINTS);
    glSecondaryColor3f(0.5f, 0, 0);
    glVertex2f(20.5f, 40.5f);
    glEnd();
    expectColour(pixel(20, 40), 128, 128, 0);
    glDisable(GL_COLOR_SUM_EXT);
    glBegin(GL_POINTS);
    glVertex2f(21.5f, 40.5f);
    glEnd();
    expectColour(pixel(21, 40), 0, 128, 0);
}

// The secondary colour array, a display list and clipping give what immediate calls give.
TEST_F(ColorSum, ArraysListsAndClippingCarryTheSecondaryColour) {
    glEnable(GL_COLOR_SUM_EXT);
    glColor3f(0, 0, 0);
    const GLfloat ramp[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle(ramp);
    const GLuint want = pixel(32, 28);
    EXPECT_NE(want & 0xFFFFFF, 0u);

    const GLfloat verts[3][3] = {{20, 20, 0}, {44, 20, 0}, {32, 44, 0}};
    const GLubyte bytes[3][4] = {{0, 0, 0, 9}, {255, 0, 0, 9}, {0, 255, 0, 9}};
    glVertexPointer(3, GL_FLOAT, 0, verts);
    glSecondaryColorPointerEXT(3, GL_UNSIGNED_BYTE, 4, bytes);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_SECONDARY_COLOR_ARRAY_EXT);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_EQ(pixel(32, 28), want);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 3; k++) glArrayElement(k);
    glEnd();
    EXPECT_EQ(pixel(32, 28), want);
    // A list keeps the array's values as they were when it was compiled.
    GLubyte later[3][4];
    memcpy(later, bytes, sizeof later);
    glSecondaryColorPointerEXT(3, GL_UNSIGNED_BYTE, 4, later);
    glNewList(2, GL_COMPILE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEndList();
    memset(later, 0, sizeof later);
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(2);
    EXPECT_EQ(pixel(32, 28), want);
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY_EXT);
    glDisableClientState(GL_VERTEX_ARRAY);

    glNewList(1, GL_COMPILE);
    triangle(ramp);
    glEndList();
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(1);
    EXPECT_EQ(pixel(32, 28), want);

    // A band from x = -64 to 128 with red rising from 0 to 1: the part inside is drawn from
    // clipped vertices and must keep the ramp.
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glSecondaryColor3f(0, 0, 0);
    glVertex2f(-64, 10);
    glSecondaryColor3f(1, 0, 0);
    glVertex2f(128, 10);
    glVertex2f(128, 20);
    glSecondaryColor3f(0, 0, 0);
    glVertex2f(-64, 20);
    glEnd();
    for (int x : {0, 16, 40, 63})
        EXPECT_NEAR(red(pixel(x, 15)), 255.0 * (x + 0.5 + 64) / 192, 1.5) << x;
}

// Linear fog from 0 to 10 towards white on black geometry: the fog coordinate c gives the fog
// the fragment depth gives at eye distance c, on triangles, lines and points, from immediate
// calls and the array.
struct FogCoord : RasterTest {
    void SetUp() override {
        RasterTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 64, 0, 64, 0, 20);
        glMatrixMode(GL_MODELVIEW);
        const GLfloat white[4] = {1, 1, 1, 1};
        glFogfv(GL_FOG_COLOR, white);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 0);
        glFogf(GL_FOG_END, 10);
        glEnable(GL_FOG);
        glColor3f(0, 0, 0);
    }
    void quad(GLfloat eyeZ, GLfloat coord) {
        glFogCoordfEXT(coord);
        glBegin(GL_QUADS);
        glVertex3f(10, 10, -eyeZ);
        glVertex3f(30, 10, -eyeZ);
        glVertex3f(30, 30, -eyeZ);
        glVertex3f(10, 30, -eyeZ);
        glEnd();
    }
};

TEST_F(FogCoord, CoordinateFogMatchesDepthFog) {
    for (GLfloat c : {1.0f, 2.5f, 5.0f, 7.5f, 10.0f}) {
        SCOPED_TRACE(c);
        glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FRAGMENT_DEPTH_EXT);
        glClear(GL_COLOR_BUFFER_BIT);
        quad(c, 0.0f);
        const GLuint byDepth = pixel(20, 20);
        EXPECT_NEAR(red(byDepth), 255 * c / 10, 1.5);
        glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FOG_COORDINATE_EXT);
        glClear(GL_COLOR_BUFFER_BIT);
        quad(1.0f, c);
        EXPECT_EQ(pixel(20, 20), byDepth);
    }
}

TEST_F(FogCoord, CoordinatesAreInterpolatedOnEveryPrimitive) {
    glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FOG_COORDINATE_EXT);
    glHint(GL_FOG_HINT, GL_NICEST);
    glBegin(GL_QUADS);
    glFogCoordf(0);
    glVertex3f(0, 10, -1);
    glFogCoordf(10);
    glVertex3f(64, 10, -1);
    glVertex3f(64, 20, -1);
    glFogCoordf(0);
    glVertex3f(0, 20, -1);
    glEnd();
    for (int x : {0, 20, 40, 63}) EXPECT_NEAR(red(pixel(x, 15)), 255 * (x + 0.5) / 64, 1.5) << x;
    glBegin(GL_LINES);
    glFogCoordf(0);
    glVertex3f(0, 40.5f, -1);
    glFogCoordf(10);
    glVertex3f(64, 40.5f, -1);
    glEnd();
    EXPECT_NEAR(red(pixel(32, 40)), 128, 6);
    glBegin(GL_POINTS);
    glFogCoordf(5);
    glVertex3f(10.5f, 50.5f, -1);
    glEnd();
    EXPECT_NEAR(red(pixel(10, 50)), 128, 1.5);

    const GLfloat verts[4][3] = {{0, 10, -1}, {64, 10, -1}, {64, 20, -1}, {0, 20, -1}};
    const GLdouble coords[4] = {10, 0, 0, 10};
    glVertexPointer(3, GL_FLOAT, 0, verts);
    glFogCoordPointerEXT(GL_DOUBLE, 0, coords);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_FOG_COORDINATE_ARRAY_EXT);
    glDrawArrays(GL_QUADS, 0, 4);
    for (int x : {0, 20, 40, 63})
        EXPECT_NEAR(red(pixel(x, 15)), 255 * (1 - (x + 0.5) / 64), 1.5) << x;
    glDisableClientState(GL_FOG_COORDINATE_ARRAY_EXT);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace
