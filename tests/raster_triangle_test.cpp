// Triangle rasterization: coverage, shared edges, interpolation of colour and depth.
#include "raster_helpers.h"
#include "raster/rasTriangle.h"
#include <stdlib.h>

#include <array>
#include <vector>

namespace {

struct TriangleCoverage : RasterTest {};

// Deterministic pseudo-random coordinates in [lo, hi).
struct Lcg {
    // The seed is fixed and each test builds its own generator, so a failing trial number names
    // the same triangle in the next run.
    unsigned s = 12345;
    double next(double lo, double hi) {
        s = s * 1103515245u + 12345u;
        // Bits 8 to 23 are used because the low bits of a generator modulo 2^32 repeat after short
        // periods. The quotient stays below 1, so hi is not reached: next(-8, 72) with sixteen
        // bits of 0x8000 gives -8 + 80 * 0.5 = 32.
        return lo + (hi - lo) * ((s >> 8) & 0xFFFF) / 65536.0;
    }
};

TEST_F(TriangleCoverage, PixelCentresInsideAreCoveredAndNoOthers) {
    Lcg rng;
    for (int trial = 0; trial < 40; trial++) {
        glClear(GL_COLOR_BUFFER_BIT);
        double t[3][2];
        // The range goes 8 pixels past the 64 x 64 buffer on each side, so triangles cut by the
        // buffer edges can occur too.
        for (auto &v : t) v[0] = rng.next(-8, 72), v[1] = rng.next(-8, 72);
        glColor3f(1, 1, 1);
        glBegin(GL_TRIANGLES);
        for (auto &v : t) glVertex2f((GLfloat)v[0], (GLfloat)v[1]);
        glEnd();
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                int want = centreCoverage(t, x, y);
                // A negative result leaves the pixel undecided, so either outcome passes; 1
                // demands a drawn pixel and 0 an untouched one.
                if (want < 0) continue;
                ASSERT_EQ(pixel(x, y) != 0, want == 1)
                    << "trial " << trial << " at " << x << "," << y;
            }
    }
}

// Every pixel of a fan or strip is hit at most once, and every pixel inside is hit.
struct SharedEdges : RasterTest {
    void SetUp() override {
        RasterTest::SetUp();
        glEnable(GL_BLEND);
        // Additive blending turns red into a hit counter: one hit leaves 16, two leave 32, and a
        // gap leaves 0. The tests built on this fixture must draw with this colour and start from
        // a buffer whose red is 0.
        glBlendFunc(GL_ONE, GL_ONE);
        glColor4ub(16, 0, 0, 0);
    }
    // Only the sign of inside() matters, with a margin of 1e-3. Positive demands exactly one hit
    // and negative demands none; near zero the pixel may be hit or not, but still not twice.
    void expectOnce(double (*inside)(double, double)) {
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                int r = red(pixel(x, y));
                ASSERT_LE(r, 16) << "hit twice at " << x << "," << y;
                double d = inside(x + 0.5, y + 0.5);
                if (d > 1e-3) {
                    ASSERT_EQ(r, 16) << "gap at " << x << "," << y;
                }
                if (d < -1e-3) {
                    ASSERT_EQ(r, 0) << "outside at " << x << "," << y;
                }
            }
    }
};

static const double fanRadius = 29.3;
static double insideDisc(double x, double y) {
    // signed distance to the inscribed polygon is approximated by the inner circle
    double r = hypot(x - 32.1, y - 31.7);
    // The result is 1, -1 or 0, not a distance. The 37-sided rim lies between radius 29.3 * cos(pi
    // / 37), about 29.19, and 29.3. With the 0.05 margins, centres between about 29.14 and 29.35
    // give 0 and are left undecided.
    return fanRadius * cos(M_PI / 37) - 0.05 - r > 0 ? 1 : (r > fanRadius + 0.05 ? -1 : 0);
}

TEST_F(SharedEdges, FanOfManyTriangles) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(32.1f, 31.7f);
    // The loop includes k = 37, whose angle is a full turn, so the last rim vertex falls on the
    // first and the 37th triangle closes the disc.
    for (int k = 0; k <= 37; k++) {
        double a = 2 * M_PI * k / 37;
        glVertex2f((GLfloat)(32.1 + fanRadius * cos(a)), (GLfloat)(31.7 + fanRadius * sin(a)));
    }
    glEnd();
    expectOnce(insideDisc);
}

// Long thin triangles: a fan from a point near one side to a rim on the far side whose
// vertices are a fraction of a pixel apart, so most rows of a triangle hold no pixel centre.
TEST_F(SharedEdges, LongThinFan) {
    const double centre[2] = {1.37, 30.3};
    std::vector<std::array<double, 2>> rim;
    for (int k = 0; k <= 90; k++) rim.push_back({62.6 - 0.013 * k, 1.9 + 0.6137 * k});
    // The rim is rounded to GLfloat before use, so that centreCoverage judges the very coordinates
    // glVertex2f receives. Otherwise, on slivers this thin, the rounding could decide which side
    // of an edge a centre is on.
    for (auto &v : rim) v[0] = (GLfloat)v[0], v[1] = (GLfloat)v[1];
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f((GLfloat)centre[0], (GLfloat)centre[1]);
    for (const auto &v : rim) glVertex2f((GLfloat)v[0], (GLfloat)v[1]);
    glEnd();
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const int r = red(pixel(x, y));
            ASSERT_LE(r, 16) << "hit twice at " << x << "," << y;
            // Each pixel is tried against all 90 triangles, and lying inside one of them is enough
            // to demand a hit. Pixels outside the fan are only checked for double hits.
            for (size_t k = 0; k + 1 < rim.size(); k++) {
                const double t[3][2] = {{(GLfloat)centre[0], (GLfloat)centre[1]},
                                        {rim[k][0], rim[k][1]},
                                        {rim[k + 1][0], rim[k + 1][1]}};
                if (centreCoverage(t, x, y) == 1) {
                    ASSERT_EQ(r, 16) << "gap at " << x << "," << y;
                }
            }
        }
}

TEST_F(SharedEdges, StripWithIrregularVertices) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int k = 0; k <= 24; k++) {
        GLfloat x = 3.3f + (60.7f - 3.3f) * k / 24;
        glVertex2f(x, 10.2f);
        // The top vertices shift by -0.37, 0 or 0.37 in turn, and the last factor cancels the
        // shift at both ends, keeping the outer sides vertical. The columns are about 2.39 apart,
        // so shifted vertices stay in order and no triangle folds over.
        glVertex2f(x + ((k % 3) - 1) * 0.37f * (k > 0 && k < 24), 50.6f);
    }
    glEnd();
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) ASSERT_LE(red(pixel(x, y)), 16) << x << "," << y;
    // the interior away from the jittered top edge is covered once
    for (int y = 11; y < 49; y++)
        for (int x = 5; x < 59; x++) ASSERT_EQ(red(pixel(x, y)), 16) << x << "," << y;
}

TEST_F(SharedEdges, QuadsSharingEdges) {
    glBegin(GL_QUADS);
    for (int k = 0; k < 6; k++) {
        // The right edge of one quad and the left edge of the next come from different sums and
        // may differ by a rounding step. The shared edges, at 12.15, 22.05 and so on to 51.75, are
        // far enough from pixel centres for that not to matter.
        GLfloat x0 = 2.25f + 9.9f * k, x1 = x0 + 9.9f;
        glVertex2f(x0, 4.6f), glVertex2f(x1, 4.6f), glVertex2f(x1, 58.4f), glVertex2f(x0, 58.4f);
    }
    glEnd();
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            // The quads span x 2.25 to 61.65 and y 4.6 to 58.4, so the covered centres run from
            // 2.5 to 61.5 and from 5.5 to 57.5: 60 columns by 53 rows.
            bool in = x + 0.5 > 2.25 && x + 0.5 < 2.25 + 59.4 && y + 0.5 > 4.6 && y + 0.5 < 58.4;
            ASSERT_EQ(red(pixel(x, y)), in ? 16 : 0) << x << "," << y;
        }
}

// Two triangles of a quad whose lower vertices fall on one row, so that one of them has no
// upper half and starts its long edge at the middle vertex's row.
TEST_F(SharedEdges, PairsWithAnEmptyUpperHalf) {
    Lcg rng;
    for (int trial = 0; trial < 60; trial++) {
        glClear(GL_COLOR_BUFFER_BIT);
        // y1 is less than half a pixel above y0, so often no row of pixel centres lies between the
        // two lower vertices.
        double y0 = rng.next(2, 20), y1 = y0 + rng.next(0.01, 0.45);
        double q[4][2] = {{rng.next(0, 30), y0},
                          {rng.next(34, 64), y1},
                          {rng.next(34, 64), rng.next(44, 62)},
                          {rng.next(0, 30), rng.next(44, 62)}};
        for (auto &v : q) v[0] = (GLfloat)v[0], v[1] = (GLfloat)v[1];
        glBegin(GL_TRIANGLES);
        // Both triangles use vertices 1 and 3, so the diagonal between them is the shared edge
        // under test.
        for (int k : {0, 1, 3, 1, 2, 3}) glVertex2f((GLfloat)q[k][0], (GLfloat)q[k][1]);
        glEnd();
        const double t0[3][2] = {{q[0][0], q[0][1]}, {q[1][0], q[1][1]}, {q[3][0], q[3][1]}};
        const double t1[3][2] = {{q[1][0], q[1][1]}, {q[2][0], q[2][1]}, {q[3][0], q[3][1]}};
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                int r = red(pixel(x, y));
                ASSERT_LE(r, 16) << "trial " << trial << ": hit twice at " << x << "," << y;
                int c0 = centreCoverage(t0, x, y), c1 = centreCoverage(t1, x, y);
                if (c0 == 1 || c1 == 1) {
                    ASSERT_EQ(r, 16) << "trial " << trial << ": gap at " << x << "," << y;
                }
            }
    }
}

// Colour and depth follow the plane through the three vertices.
struct Interpolation : RasterTest {};

TEST_F(Interpolation, ColourAndDepthMatchThePlaneEquation) {
    const double t[3][2] = {{3.2, 2.7}, {61.1, 9.4}, {20.6, 60.3}};
    const double rgb[3][3] = {{1, 0, 0}, {0, 1, 0.2}, {0.1, 0.3, 1}};
    const double d[3] = {0.1, 0.9, 0.4};
    glEnable(GL_DEPTH_TEST);
    // Depth is written only while the depth test is enabled, and GL_ALWAYS lets each fragment
    // through whatever the buffer held.
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 3; k++) {
        glColor3f((GLfloat)rgb[k][0], (GLfloat)rgb[k][1], (GLfloat)rgb[k][2]);
        glVertex3f((GLfloat)t[k][0], (GLfloat)t[k][1], objZ((GLfloat)d[k]));
    }
    glEnd();
    double area = edgeFn(t[0], t[1], t[2][0], t[2][1]);
    int checked = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            if (centreCoverage(t, x, y) != 1) continue;
            double px = x + 0.5, py = y + 0.5;
            // Each weight is the edge function of the side opposite its vertex, divided by the
            // value at that vertex: w0 is 1 at t[0] and 0 along t[1]-t[2]. The three weights sum
            // to 1, which gives w2.
            double w0 = edgeFn(t[1], t[2], px, py) / area, w1 = edgeFn(t[2], t[0], px, py) / area;
            double w2 = 1 - w0 - w1;
            double ez = w0 * d[0] + w1 * d[1] + w2 * d[2];
            EXPECT_NEAR(depth(x, y), ez, 2e-5) << x << "," << y;
            GLuint p = pixel(x, y);
            const int got[3] = {red(p), green(p), blue(p)};
            for (int c = 0; c < 3; c++) {
                double e = 255 * (w0 * rgb[0][c] + w1 * rgb[1][c] + w2 * rgb[2][c]);
                EXPECT_NEAR(got[c], e, 1.01) << "channel " << c << " at " << x << "," << y;
            }
            checked++;
        }
    // The triangle's area is about 1609 pixels; this keeps the test from passing because nearly
    // every pixel was skipped.
    EXPECT_GT(checked, 1000);
}

TEST_F(Interpolation, SmoothShadingDoesNotDependOnPolygonSmooth) {
    glDisable(GL_POLYGON_SMOOTH);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0), glVertex2f(0, 0);
    glColor3f(0, 0, 1), glVertex2f(64, 0);
    glColor3f(0, 0, 1), glVertex2f(0, 64);
    glEnd();
    // Red falls as 1 - (x + y) / 64. At centre (1.5, 1.5) that is about 243 of 255; at (50.5, 2.5)
    // it is about 44, with blue at about 211.
    EXPECT_GT(red(pixel(1, 1)), 240);
    EXPECT_LT(red(pixel(50, 2)), 60);
    EXPECT_GT(blue(pixel(50, 2)), 190);
}

TEST_F(Interpolation, FlatShadingTakesTheProvokingColour) {
    // glShadeModel belongs to the lighting unit; set the state it would store
    ctx->state.light_ShadingModel = GL_FLAT;
    // Writing the state directly bypasses glShadeModel, so the test has to set these flags itself
    // before drawing.
    ctx->valid.PrimProcessor = ctx->valid.All = 1;
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0), glVertex2f(0, 0);
    glColor3f(0, 1, 0), glVertex2f(64, 0);
    glColor3f(0, 0, 1), glVertex2f(0, 64);
    glEnd();
    // For GL_TRIANGLES the provoking vertex is the last one, hence blue everywhere; the mask
    // leaves alpha out of the comparison.
    for (int k : {1, 20, 40}) EXPECT_EQ(pixel(k, 2) & 0xFFFFFF, 0x0000FFu) << k;
}

TEST_F(Interpolation, PolygonOffsetMovesDepthAndRestoresTheBatch) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, 4);
    rect(0, 0, 64, 64, 0.5f);
    // With factor 0 only the 4 units count, a shift of about 4.8e-7. The tolerance is smaller than
    // that, so an unmoved depth would fail.
    EXPECT_NEAR(depth(10, 10), 0.5 + 4 * 2.0 / 16777215.0, 1e-7);
    // The batch must hold its original depth again, or a vertex used by a second triangle would be
    // offset twice.
    EXPECT_FLOAT_EQ(ctx->vertices.WindowZ[0], 0.5f);
}

TEST_F(Interpolation, DegenerateTrianglesDrawNothing) {
    glBegin(GL_TRIANGLES);
    // This line runs exactly through pixel centres such as (10.5, 10.5), so a fill that counted
    // both edges as inside would light pixels here.
    glVertex2f(3, 3), glVertex2f(30, 30), glVertex2f(60, 60);    // collinear
    glVertex2f(10, 10), glVertex2f(10, 10), glVertex2f(10, 10);  // a point
    glVertex2f(5, 20), glVertex2f(50, 20), glVertex2f(25, 20);   // horizontal
    glEnd();
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 0);
}

// A triangle with a window coordinate past 2^24 in magnitude, or a NaN, at any of its six
// places is not drawn; one reaching 2^24 is.
TEST_F(Interpolation, TrianglesPastTheCoordinateLimitAreNotDrawn) {
    const GLfloat inside[6] = {2, 2, 60, 5, 20, 50};
    __glVerticesMachine *v = &ctx->vertices;
    for (int k = 0; k < 6; k++)
        for (GLfloat far : {33554432.0f, -33554432.0f, NAN, 16777216.0f}) {
            glClear(GL_COLOR_BUFFER_BIT);
            GLfloat at[6];
            for (int i = 0; i < 6; i++) at[i] = i == k ? far : inside[i];
            for (int i = 0; i < 3; i++) {
                // Window coordinates go straight into the batch, without transformation or
                // clipping, so the fill itself meets the extreme values. Even k replaces an x and
                // odd k a y: k = 3 is WindowY[1].
                v->WindowX[i] = at[2 * i], v->WindowY[i] = at[2 * i + 1], v->WindowZ[i] = 0.5f;
                v->FrontColorR[i] = v->FrontColorA[i] = 255.0f;
                v->FrontColorG[i] = v->FrontColorB[i] = 0.0f;
            }
            rasDrawTriangleFill(ctx, 0, 1, 2, GL_FALSE);
            // NaN equals nothing, so its case expects an empty buffer, as do both values of
            // magnitude 2^25.
            EXPECT_EQ(countIf([](GLuint p) { return p != 0; }) > 0, far == 16777216.0f)
                << "place " << k << " value " << far;
        }
}

TEST_F(Interpolation, StippleKeepsOnlyMarkedPixels) {
    GLubyte pattern[128];
    for (int r = 0; r < 32; r++)
        for (int b = 0; b < 4; b++) pattern[r * 4 + b] = (r & 1) ? 0xAA : 0x0F;
    glPolygonStipple(pattern);
    glEnable(GL_POLYGON_STIPPLE);
    glColor3f(1, 1, 1);
    rect(0, 0, 64, 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            // The pattern repeats every 32 pixels both ways, and the highest bit of a byte is its
            // leftmost pixel. Pixel (13, 0) reads byte 1, 0x0F, with mask 0x80 >> 5 = 0x04, so it
            // is drawn; pixel (8, 0) has mask 0x80 and is not.
            GLubyte byte = pattern[(y % 32) * 4 + (x / 8) % 4];
            ASSERT_EQ(pixel(x, y) != 0, (byte & (0x80 >> (x % 8))) != 0) << x << "," << y;
        }
}

}  // namespace
