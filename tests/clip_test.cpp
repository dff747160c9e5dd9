// Clipping: nothing outside the clip region is drawn and nothing inside is lost.
#include "raster_helpers.h"

namespace {

// Draws into a 32x32 viewport in the middle of the 64x64 buffer.
struct Clipping : RasterTest {
    // The base SetUp runs first because the GL calls need its context. Identity matrices make
    // vertex coordinates serve directly as clip coordinates, and white makes any drawn pixel
    // nonzero.
    void SetUp() override {
        RasterTest::SetUp();
        glViewport(16, 16, 32, 32);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 1, 1);
    }
    // Window position of clip-space x (the viewport maps [-1, 1] onto [16, 48]).
    static double win(double ndc) { return 16 + (ndc + 1) * 16; }
    // Compares the image with the unclipped triangle: a pixel must be drawn exactly when its
    // centre is inside the triangle, the viewport and the given region. The vertices in w may lie
    // far outside the window, for example x = -3 maps to -16, so a clipper that bends an edge is
    // caught.
    void expectRegion(const double t[3][2], bool (*inside)(double, double)) {
        double w[3][2];
        for (int k = 0; k < 3; k++) w[k][0] = win(t[k][0]), w[k][1] = win(t[k][1]);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                bool drawn = pixel(x, y) != 0;
                double px = x + 0.5, py = y + 0.5;
                bool inView = px > 16 && px < 48 && py > 16 && py < 48;
                if (!inView || !inside(px, py)) {
                    if (px < 15.9 || px > 48.1 || py < 15.9 || py > 48.1 || !inside(px, py)) {
                        ASSERT_FALSE(drawn) << "outside at " << x << "," << y;
                    }
                    continue;
                }
                // A negative coverage makes no claim about the pixel, so it is not compared; 1
                // means it must be drawn and 0 that it must not.
                int c = centreCoverage(w, x, y);
                if (c >= 0 && px > 16.1 && px < 47.9 && py > 16.1 && py < 47.9) {
                    ASSERT_EQ(drawn, c == 1) << x << "," << y;
                }
            }
    }
};

// Adds no limit of its own, leaving the viewport as the only clip region.
static bool everywhere(double, double) { return true; }

struct PlaneCase {
    const char *name;
    double t[3][2];
};
// Each of the first four triangles has one vertex beyond the plane it is named after; the last
// crosses all four at once.
const PlaneCase sideCases[] = {
    {"left", {{-3.0, -0.4}, {0.6, -0.7}, {0.3, 0.8}}},
    {"right", {{-0.6, -0.5}, {3.1, 0.1}, {-0.2, 0.7}}},
    {"bottom", {{-0.5, -2.9}, {0.7, 0.2}, {-0.4, 0.6}}},
    {"top", {{-0.7, -0.3}, {0.6, -0.2}, {0.1, 4.3}}},
    {"all four", {{-5.1, -4.3}, {6.2, -3.9}, {0.2, 7.7}}},
};

TEST_F(Clipping, TrianglesAcrossEverySidePlane) {
    for (const PlaneCase &c : sideCases) {
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLES);
        for (auto &v : c.t) glVertex2f((GLfloat)v[0], (GLfloat)v[1]);
        glEnd();
        SCOPED_TRACE(c.name);
        expectRegion(c.t, everywhere);
        // Guards against a clipper that discards the whole triangle.
        EXPECT_NE(pixel(32, 32), 0u);
    }
}

TEST_F(Clipping, NearAndFarPlanesCutByDepth) {
    // z runs from -3 at the left to 3 at the right: only the middle third is inside
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, -3), glVertex3f(1, -1, 3), glVertex3f(1, 1, 3), glVertex3f(-1, 1, -3);
    glEnd();
    for (int x = 16; x < 48; x++) {
        // Depth at the pixel centre. Column 25 gives about -1.22 and must be empty, column 26
        // gives -1.03 and is skipped as too close to the plane, column 27 gives -0.84 and must be
        // drawn.
        double z = -3 + 6 * (x + 0.5 - 16) / 32;
        if (fabs(fabs(z) - 1) < 0.1) continue;
        EXPECT_EQ(pixel(x, 30) != 0, fabs(z) < 1) << x;
    }
}

TEST_F(Clipping, TwoUserPlanes) {
    // x < 0.5 and y < 0.25 in eye space, that is window x < 40 and y < 36
    const GLdouble p0[4] = {-1, 0, 0, 0.5}, p1[4] = {0, -1, 0, 0.25};
    // GL transforms a plane by the inverse modelview matrix when it is specified; that matrix is
    // identity here, so the coefficients apply unchanged.
    glClipPlane(GL_CLIP_PLANE0, p0);
    glClipPlane(GL_CLIP_PLANE1, p1);
    glEnable(GL_CLIP_PLANE0);
    glEnable(GL_CLIP_PLANE1);
    const double t[3][2] = {{-0.9, -0.8}, {0.95, -0.6}, {-0.3, 0.9}};
    glBegin(GL_TRIANGLES);
    for (auto &v : t) glVertex2f((GLfloat)v[0], (GLfloat)v[1]);
    glEnd();
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            double px = x + 0.5, py = y + 0.5;
            if (px > 39.9 && pixel(x, y)) FAIL() << "beyond plane 0 at " << x << "," << y;
            if (py > 35.9 && pixel(x, y)) FAIL() << "beyond plane 1 at " << x << "," << y;
        }
    EXPECT_NE(pixel(30, 26), 0u);
}

TEST_F(Clipping, ManyPlanesNeverWritePastTheTemporaries) {
    glRasterPos2f(0.25f, -0.5f);
    // Slot 32 of the vertex arrays holds the raster position. Saved here, it reveals any clipping
    // temporary written over it.
    const GLfloat rx = ctx->vertices.WindowX[32], ry = ctx->vertices.WindowY[32];
    for (int p = 0; p < 6; p++) {  // six planes cutting corners of a star
        double a = p * M_PI / 3;
        // Keeps the points with cos(a) * x + sin(a) * y <= 0.6, a limit the polygon of radius 3
        // crosses in every one of the six directions.
        const GLdouble eq[4] = {-cos(a), -sin(a), 0, 0.6};
        glClipPlane(GL_CLIP_PLANE0 + p, eq);
        glEnable(GL_CLIP_PLANE0 + p);
    }
    glBegin(GL_POLYGON);
    for (int k = 0; k < 4; k++) {
        double a = k * M_PI / 2 + 0.3;
        // Depth alternates between -3 and 3, so the polygon also crosses the near and far planes
        // besides the four sides and six user planes, twelve in all.
        glVertex3f((GLfloat)(3 * cos(a)), (GLfloat)(3 * sin(a)), (GLfloat)(k % 2 ? 3 : -3));
    }
    glEnd();
    EXPECT_EQ(ctx->vertices.WindowX[32], rx);
    EXPECT_EQ(ctx->vertices.WindowY[32], ry);
}

TEST_F(Clipping, RasterPositionValidity) {
    glRasterPos2f(0.5f, 0.5f);
    EXPECT_EQ(ctx->vertices.ClipCode[32], 0u);
    EXPECT_FLOAT_EQ(ctx->vertices.WindowX[32], 40);
    // x = 1.5 exceeds w = 1, so the position is invalid and sets a clip bit.
    glRasterPos2f(1.5f, 0);
    EXPECT_NE(ctx->vertices.ClipCode[32], 0u);
    EXPECT_FLOAT_EQ(ctx->vertices.WindowX[32], 40);  // kept from the last valid position
    glRasterPos2f(1.0f, -1.0f);                      // on the boundary: inside
    EXPECT_EQ(ctx->vertices.ClipCode[32], 0u);
}

struct CodeCase {
    GLfloat x, y, z, w;
    GLuint code;
};
// Bits 0x01, 0x02, 0x04 mean x, y, z below -w, and 0x08, 0x10, 0x20 mean above w. A NaN in x alone
// sets all three upper bits, 0x38. With w = -1, zero is both below 1 and above -1 on each axis,
// giving 0x3F.
const CodeCase codeCases[] = {{1, 1, 1, 1, 0},      {-1, -1, -1, 1, 0},  {-1.5f, 0, 0, 1, 0x01},
                              {0, -2, 0, 1, 0x02},  {0, 0, -2, 1, 0x04}, {2, 0, 0, 1, 0x08},
                              {0, 2, 0, 1, 0x10},   {0, 0, 2, 1, 0x20},  {NAN, 0, 0, 1, 0x38},
                              {0, 0, 0, NAN, 0x38}, {1, 0, 0, 0, 0x08},  {0, 0, 0, 0, 0},
                              {0, 0, 0, -1, 0x3F}};

TEST_F(Clipping, ClipCodesAreStrictAndCountNaNAsGreater) {
    for (const CodeCase &c : codeCases) {
        // Restarts the vertex arrays so that the next vertex lands in slot 0, where its code is
        // read before glEnd.
        ctx->primitive.CurrentVertex = 0;
        glBegin(GL_POINTS);
        glVertex4f(c.x, c.y, c.z, c.w);
        EXPECT_EQ(ctx->vertices.ClipCode[0], c.code)
            << c.x << " " << c.y << " " << c.z << " " << c.w;
        glEnd();
    }
}

TEST_F(Clipping, UserPlaneBitsJoinTheFrustumBits) {
    const GLdouble eq[4] = {1, 0, 0, 0};  // keeps x >= 0
    glClipPlane(GL_CLIP_PLANE2, eq);
    glEnable(GL_CLIP_PLANE2);
    glBegin(GL_POINTS);
    glVertex2f(-2, 0);
    // x = -2 is below -w, which sets 0x01, and fails x >= 0 for plane 2, which sets 0x100.
    EXPECT_EQ(ctx->vertices.ClipCode[0], 0x01u | 0x100u);
    glEnd();
}

}  // namespace
