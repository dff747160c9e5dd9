// Rendered points: aliased squares of sizes 1-4 at fractional centres, smooth coverage,
// depth, and the fragment path they share with everything else.
#include <math.h>
#include "raster_helpers.h"

namespace {

struct Points : RasterTest {
    void point(GLfloat x, GLfloat y, GLfloat d = 0.5f) {
        glBegin(GL_POINTS);
        glVertex3f(x, y, objZ(d));
        glEnd();
    }
    void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
};

// An aliased point of size w covers the pixels whose centres lie within w/2 of the square's
// centre on each axis; the centre is the middle of the pixel holding the point for odd w and
// the nearest pixel corner for even w.
bool inAliasedSquare(GLfloat p, int w, int pixel) {
    const double centre = (w & 1) ? floor(p) + 0.5 : floor(p + 0.5);
    return fabs(pixel + 0.5 - centre) < w / 2.0;
}

const GLfloat centres[][2] = {{10.3f, 10.7f}, {20.5f, 20.5f},  {30.0f, 30.0f},
                              {40.9f, 15.1f}, {5.49f, 50.51f}, {50.01f, 40.99f}};

TEST_F(Points, AliasedSizesOneToFourAtFractionalCentres) {
    glColor3f(1, 1, 1);
    for (int w = 1; w <= 4; w++)
        for (const GLfloat *c : centres) {
            glPointSize((GLfloat)w);
            clear();
            point(c[0], c[1]);
            for (int y = 0; y < 64; y++)
                for (int x = 0; x < 64; x++) {
                    const bool want = inAliasedSquare(c[0], w, x) && inAliasedSquare(c[1], w, y);
                    ASSERT_EQ(pixel(x, y) != 0, want) << "size " << w << " at " << c[0] << ","
                                                      << c[1] << ": pixel " << x << "," << y;
                }
        }
}

TEST_F(Points, DocumentedSquares) {
    glColor3f(1, 1, 1);
    const struct {
        GLfloat size;
        int x0, x1, y0, y1;
    } cases[] = {
        {2, 9, 10, 10, 11}, {3, 9, 11, 9, 11}, {2.6f, 9, 11, 9, 11}, {0.3f, 10, 10, 10, 10}};
    for (auto &c : cases) {
        glPointSize(c.size);
        clear();
        point(10.3f, 10.7f);
        for (int y = 5; y < 16; y++)
            for (int x = 5; x < 16; x++)
                EXPECT_EQ(pixel(x, y) != 0, x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1)
                    << "size " << c.size << " pixel " << x << "," << y;
    }
}

// Smooth points: alpha is the fraction of 16 sub-samples inside the disc.
int smoothAlpha(GLfloat X, GLfloat Y, GLfloat r, int x, int y) {
    int n = 0;
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            double sx = x + 0.125 + 0.25 * i - X, sy = y + 0.125 + 0.25 * j - Y;
            n += sx * sx + sy * sy <= (double)r * r;
        }
    return (int)(255.0 * n / 16 + 0.5);
}

TEST_F(Points, SmoothCoverage) {
    glEnable(GL_POINT_SMOOTH);
    glColor3f(1, 1, 1);
    const struct {
        GLfloat size, x, y;
    } cases[] = {{2, 10.5f, 10.5f}, {3, 20.3f, 30.8f}, {4.5f, 40.1f, 40.6f}, {2.6f, 12.7f, 50.2f}};
    for (auto &c : cases) {
        glPointSize(c.size);
        clear();
        point(c.x, c.y);
        const GLfloat r = 0.5f * ctx->state.point_SmoothSize;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                ASSERT_EQ(alpha(pixel(x, y)), smoothAlpha(c.x, c.y, r, x, y))
                    << "size " << c.size << " pixel " << x << "," << y;
    }
    // The documented size-2 point: full centre, half edges, 1/16 corners.
    glPointSize(2);
    clear();
    point(10.5f, 10.5f);
    EXPECT_EQ(alpha(pixel(10, 10)), 255);
    EXPECT_EQ(alpha(pixel(9, 10)), 128);
    EXPECT_EQ(alpha(pixel(10, 11)), 128);
    EXPECT_EQ(alpha(pixel(9, 9)), 16);
    EXPECT_EQ(alpha(pixel(11, 11)), 16);
    EXPECT_EQ(alpha(pixel(12, 10)), 0);
}

TEST_F(Points, SizeExactlyOneIsOnePixelEvenWhenSmooth) {
    glEnable(GL_POINT_SMOOTH);
    glColor3f(1, 1, 1);
    point(10.9f, 10.1f);
    for (int y = 8; y < 13; y++)
        for (int x = 8; x < 13; x++)
            EXPECT_EQ(pixel(x, y), x == 10 && y == 10 ? 0xFFFFFFFFu : 0u) << x << "," << y;
}

TEST_F(Points, DepthTestAndWrite) {
    glEnable(GL_DEPTH_TEST);
    glPointSize(3);
    glColor3ub(255, 0, 0);
    point(20.5f, 20.5f, 0.25f);
    EXPECT_FLOAT_EQ(depth(20, 20), 0.25f);
    EXPECT_FLOAT_EQ(depth(21, 21), 0.25f);
    glColor3ub(0, 255, 0);
    point(20.5f, 20.5f, 0.75f);  // behind: rejected
    EXPECT_EQ(pixel(20, 20), 0xFFFF0000u);
    point(21.5f, 20.5f, 0.1f);  // in front: drawn
    EXPECT_EQ(pixel(21, 20), 0xFF00FF00u);
    EXPECT_EQ(pixel(19, 20), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(depth(22, 20), 0.1f);
}

TEST_F(Points, OutsideTheViewVolumeAreDropped) {
    glColor3f(1, 1, 1);
    glPointSize(4);
    glBegin(GL_POINTS);
    glVertex2f(-3, 10), glVertex2f(70, 10), glVertex3f(10, 10, 5), glVertex2f(62.5f, 62.5f);
    glEnd();
    int lit = countIf([](GLuint p) { return p != 0; });
    EXPECT_EQ(lit, 9);  // only the corner point, cut by the buffer edge to 3 x 3
    EXPECT_NE(pixel(63, 63), 0u);
}

}  // namespace
