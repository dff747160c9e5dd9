// Rendered lines against a geometric diamond-exit reference: coverage, joints of strips and
// loops, stipple, width, colour and depth along the line, clipping and polygon line mode.
#include <math.h>
#include <set>
#include <utility>
#include <vector>
#include "raster_helpers.h"

namespace {

// Draws lines, outlines and points through GL and compares the resulting window with pixel sets
// worked out independently on the CPU. Most tests follow one path: clear, draw, collect the
// nonzero pixels with lit(), and compare them with diamondExit() cut to the 64 x 64 window by
// clipped(). Colour, depth, stipple and smooth coverage are checked pixel by pixel instead,
// against formulas. Where an end or an edge falls exactly on a tie, the expected pixels are
// written out by hand, since the geometric reference does not settle ties. GL state persists
// within a test, so loops must clear and reset what they changed before the next case.
typedef std::set<std::pair<int, int>> Pixels;

// Pixels whose diamond |x - cx| + |y - cy| < 1/2 the segment a->b leaves: the segment meets
// the open diamond and does not end inside it.
Pixels diamondExit(double ax, double ay, double bx, double by) {
    // Clips the parameter range t in [0, 1] of a + t (b - a) against the four sides of each
    // candidate diamond. For (0.5, 0.5) -> (4.5, 0.5) and pixel 0, p is 0 and q is +4 or -4, so t1
    // becomes 0.125 and t0 stays 0: the pixel is in. Direction matters, because swapping a and b
    // changes which end pixel is left out.
    Pixels out;
    const double dx = bx - ax, dy = by - ay;
    // The box is one pixel larger on each side than the segment, so rounding at its ends cannot
    // lose a diamond; the extra candidates are rejected by the clipping below.
    const int x0 = (int)floor(fmin(ax, bx)) - 1, x1 = (int)floor(fmax(ax, bx)) + 1;
    const int y0 = (int)floor(fmin(ay, by)) - 1, y1 = (int)floor(fmax(ay, by)) + 1;
    for (int j = y0; j <= y1; j++)
        for (int i = x0; i <= x1; i++) {
            const double cx = i + 0.5, cy = j + 0.5;
            // A segment that ends inside a diamond never leaves it. This drops the last pixel of a
            // line, which is then left for the next segment of a strip to draw. The test is
            // strict, so an end exactly on the diamond's border does not count as inside.
            if (fabs(bx - cx) + fabs(by - cy) < 0.5) continue;
            double t0 = 0, t1 = 1;
            for (int sx = -1; sx <= 1; sx += 2)
                for (int sy = -1; sy <= 1; sy += 2) {
                    // sx (x - cx) + sy (y - cy) < 1/2 along the segment: p + q t < 1/2.
                    double p = sx * (ax - cx) + sy * (ay - cy), q = sx * dx + sy * dy;
                    // The segment runs parallel to this side, so the side limits nothing or
                    // excludes everything; t1 = -1 makes the range empty whatever the other sides
                    // give. Zero-length segments take this path for all four sides and so never
                    // yield a pixel.
                    if (q == 0) {
                        if (p >= 0.5) t1 = -1;
                    } else if (q > 0) {
                        t1 = fmin(t1, (0.5 - p) / q);
                    } else {
                        t0 = fmax(t0, (0.5 - p) / q);
                    }
                }
            // The small threshold rejects a segment that merely touches a corner of the diamond,
            // where t0 and t1 meet apart from rounding error.
            if (t1 - t0 > 1e-9) out.insert({i, j});
        }
    return out;
}

// Keeps the half-open range 0 <= x < w, 0 <= y < h, so the reference can be computed for the whole
// line and cut to the window afterwards.
Pixels clipped(const Pixels &p, int w, int h) {
    Pixels out;
    for (auto &q : p)
        if (q.first >= 0 && q.first < w && q.second >= 0 && q.second < h) out.insert(q);
    return out;
}

struct Lines : RasterTest {
    // Any nonzero value counts, and alpha sits in the top byte, so an opaque black pixel would
    // count as lit too. The result is meaningful after a clear to zero.
    Pixels lit() const {
        Pixels p;
        for (int y = 0; y < height(); y++)
            for (int x = 0; x < width(); x++)
                if (pixel(x, y)) p.insert({x, y});
        return p;
    }
    // With GL_LINE_LOOP the two vertices give a segment there and another one back.
    void line(GLfloat ax, GLfloat ay, GLfloat bx, GLfloat by, GLenum mode = GL_LINES) {
        glBegin(mode);
        glVertex2f(ax, ay);
        glVertex2f(bx, by);
        glEnd();
    }
    // glClear obeys the scissor box, so call this with the scissor test off when the whole window
    // must be empty.
    void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
};

// Directed from a to b; the end at b is the one whose pixel the exit rule leaves out.
struct Segment {
    GLfloat ax, ay, bx, by;
};

// The coordinates are floats, and the same rounded values go to GL and to the reference, so cases
// close to a diamond's border are judged on identical input.
const Segment coverageCases[] = {
    {1.3f, 2.7f, 20.8f, 9.1f},     // shallow, up
    {40.6f, 30.2f, 3.1f, 12.9f},   // shallow, down and left
    {5.2f, 1.6f, 9.7f, 30.3f},     // steep
    {30.4f, 50.7f, 25.1f, 3.3f},   // steep, down
    {2.5f, 2.5f, 12.5f, 12.5f},    // diagonal through centres
    {20.5f, 3.5f, 3.5f, 20.5f},    // anti-diagonal
    {2.0f, 2.25f, 12.0f, 12.25f},  // diagonal, ends outside their diamonds
    {3.3f, 3.1f, 13.4f, 13.9f},    // nearly diagonal, y-major
    {10.5f, 3.5f, 10.5f, 20.5f},   // vertical
    {4.5f, 10.3f, 40.5f, 10.3f},   // horizontal
    {10.2f, 10.9f, 11.7f, 11.2f},  // two pixels long
    {7.9f, 7.1f, 8.1f, 7.2f},      // both ends near one pixel
    {5.5f, 5.5f, 5.5f, 5.5f},      // zero length at a centre
    {5.2f, 5.7f, 5.2f, 5.7f},      // zero length, fractional
    {0.5f, 0.5f, 4.5f, 0.5f},      // pixels 0..3
    {0.5f, 0.5f, 4.2f, 0.5f},      // ends inside pixel 4's diamond: still 0..3
    {63.6f, 40.2f, 0.4f, 1.3f},    // across the whole window
};

TEST_F(Lines, CoverageFollowsTheDiamondExitRule) {
    glColor3f(1, 1, 1);
    for (const Segment &s : coverageCases) {
        clear();
        line(s.ax, s.ay, s.bx, s.by);
        EXPECT_EQ(lit(), clipped(diamondExit(s.ax, s.ay, s.bx, s.by), 64, 64))
            << s.ax << "," << s.ay << " -> " << s.bx << "," << s.by;
    }
}

TEST_F(Lines, EndsOnPixelCornersRoundTowardsTheWalk) {
    glColor3f(1, 1, 1);
    // Along y = 0 the distance to a pixel centre is at least 1/2, so the line enters no open
    // diamond and diamondExit() would return nothing. The pixels are therefore listed by hand.
    line(0, 0, 4, 0);
    EXPECT_EQ(lit(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

// Each joint pixel is drawn exactly once: with ONE/ONE blending a second hit would double it.
struct JointCase {
    GLenum mode;
    int n;
    GLfloat v[6][2];
};
// Joints inside and outside their diamonds; no hairpins, where the exit rule itself may draw a
// pixel from both sides.
const JointCase jointCases[] = {
    {GL_LINE_STRIP,
     6,
     {{3.5f, 3.5f}, {30.3f, 10.6f}, {40.6f, 40.3f}, {12.4f, 50.7f}, {5.1f, 20.1f}, {9.6f, 8.2f}}},
    {GL_LINE_LOOP,
     6,
     {{3.5f, 3.5f}, {30.3f, 10.6f}, {40.6f, 40.3f}, {12.4f, 50.7f}, {5.1f, 20.1f}, {9.6f, 8.2f}}},
    {GL_LINE_LOOP, 4, {{10.1f, 30.1f}, {30.6f, 10.3f}, {50.2f, 30.4f}, {30.4f, 50.6f}}},
    {GL_LINE_LOOP,
     5,
     {{10.1f, 30.1f}, {40.6f, 10.3f}, {55.2f, 30.4f}, {40.4f, 55.6f}, {20.3f, 50.2f}}},
};

TEST_F(Lines, StripAndLoopJointsAreDrawnOnce) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // 64 leaves headroom: a pixel hit twice would show 128 rather than saturate at 255 and hide a
    // third hit.
    glColor3ub(64, 64, 64);
    for (const JointCase &c : jointCases) {
        clear();
        glBegin(c.mode);
        for (int k = 0; k < c.n; k++) glVertex2f(c.v[k][0], c.v[k][1]);
        glEnd();
        Pixels expected;
        size_t total = 0;
        // A loop has one more segment than a strip with the same vertices, and the modulo below
        // leads it from the last vertex back to the first.
        const int segments = c.mode == GL_LINE_LOOP ? c.n : c.n - 1;
        for (int k = 0; k < segments; k++) {
            const GLfloat *a = c.v[k], *b = c.v[(k + 1) % c.n];
            Pixels s = diamondExit(a[0], a[1], b[0], b[1]);
            total += s.size();
            expected.insert(s.begin(), s.end());
        }
        // If two reference segments shared a pixel, the value 64 expected below would be wrong for
        // it. Comparing the sum of the sizes with the size of the union proves that they are
        // disjoint, and a failure stops the test before misleading errors follow.
        ASSERT_EQ(total, expected.size()) << "the reference path itself overlaps";
        EXPECT_EQ(lit(), expected) << "mode " << c.mode;
        for (auto &p : expected)
            EXPECT_EQ(red(pixel(p.first, p.second)), 64) << p.first << "," << p.second;
    }
}

// Stipple: the counter runs over the pixels of a primitive in drawing order.
struct StippleCase {
    GLushort pattern;
    GLint factor;
};
const StippleCase stippleCases[] = {{0x00FF, 2}, {0xAAAA, 1}, {0x0F0F, 3},
                                    {0x8001, 1}, {0xFFFE, 4}, {0x1234, 256}};

// The pattern is read from its lowest bit, each bit lasting factor pixels, and wraps after 16
// bits. With 0x0F0F and factor 3, counters 0 to 11 use bits 0 to 3 and are on, while counter 12
// reaches bit 4 and is off. With 0x1234 and factor 256, a 63-pixel line stays on bit 0, which is
// 0, so nothing is drawn.
bool stippleOn(const StippleCase &c, int counter) {
    return (c.pattern >> ((counter / c.factor) % 16)) & 1;
}

TEST_F(Lines, StipplePatternsWithRepeat) {
    glEnable(GL_LINE_STIPPLE);
    glColor3f(1, 1, 1);
    for (const StippleCase &c : stippleCases) {
        glLineStipple(c.factor, c.pattern);
        clear();
        line(0.5f, 10.5f, 63.5f, 10.5f);  // left to right, pixels 0..62
        line(63.5f, 20.5f, 0.5f, 20.5f);  // right to left, pixels 63..1
        // The same counter i is checked from the left in row 10 and from the right in row 20,
        // which shows that the pattern follows the drawing direction and not the x coordinate.
        for (int i = 0; i < 63; i++) {
            EXPECT_EQ(pixel(i, 10) != 0, stippleOn(c, i))
                << c.pattern << " x" << c.factor << " at " << i;
            EXPECT_EQ(pixel(63 - i, 20) != 0, stippleOn(c, i))
                << c.pattern << " x" << c.factor << " at " << 63 - i;
        }
    }
}

TEST_F(Lines, StippleContinuesAlongAStripAndRestartsPerPrimitiveAndSegment) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x0F0F);
    const StippleCase c = {0x0F0F, 3};
    glColor3f(1, 1, 1);
    for (GLenum mode : {GL_LINE_STRIP, GL_LINES}) {
        clear();
        glBegin(mode);
        glVertex2f(0.5f, 10.5f), glVertex2f(20.5f, 10.5f);
        // GL_LINES needs the corner twice to form the second segment; a strip shares it.
        if (mode == GL_LINES) glVertex2f(20.5f, 10.5f);
        glVertex2f(20.5f, 50.5f);
        glEnd();
        for (int i = 0; i < 20; i++) EXPECT_EQ(pixel(i, 10) != 0, stippleOn(c, i)) << i;
        for (int k = 0; k < 40; k++) {
            // The first segment covers pixels 0 to 19, so in a strip the corner pixel has counter
            // 20. There 20 / 3 = 6 selects an off bit of 0x0F0F, while a restarted counter of 0
            // selects an on bit, so the two modes already differ at k = 0.
            const int counter = mode == GL_LINE_STRIP ? 20 + k : k;
            EXPECT_EQ(pixel(20, 10 + k) != 0, stippleOn(c, counter))
                << "mode " << mode << " row " << 10 + k;
        }
    }
    // A new primitive starts the pattern again.
    clear();
    // The first strip uses up ten counts. If the second carried on, its pixel 2 would have counter
    // 12 and be off, whereas a restart leaves it on.
    line(0.5f, 30.5f, 10.5f, 30.5f, GL_LINE_STRIP);
    line(0.5f, 40.5f, 10.5f, 40.5f, GL_LINE_STRIP);
    for (int i = 0; i < 10; i++) EXPECT_EQ(pixel(i, 40) != 0, stippleOn(c, i)) << i;
}

TEST_F(Lines, StippleFactorIsClampedAndThePatternStored) {
    glLineStipple(0, 0x1234);
    EXPECT_EQ(ctx->state.line_StippleRepeat, 1);
    EXPECT_EQ(ctx->state.line_StippleMask, 0x1234);
    glLineStipple(300, 0xFFFF);
    EXPECT_EQ(ctx->state.line_StippleRepeat, 256);
}

// Wide lines: the width-1 line of the segment moved down (left) by (w - 1) / 2, and a column
// (row) of w pixels upwards (rightwards) from each of its pixels.
const Segment wideCases[] = {
    {4.5f, 10.3f, 40.5f, 10.3f}, {4.5f, 10.3f, 40.5f, 22.1f}, {40.5f, 30.6f, 2.5f, 20.2f},
    {20.3f, 5.5f, 20.3f, 40.5f}, {20.3f, 5.5f, 31.6f, 40.5f}, {50.6f, 60.5f, 44.3f, 8.5f},
};

TEST_F(Lines, WidthsOneToFourDrawColumnsOrRows) {
    glColor3f(1, 1, 1);
    for (const Segment &s : wideCases)
        for (int w = 1; w <= 4; w++) {
            glLineWidth((GLfloat)w);
            clear();
            line(s.ax, s.ay, s.bx, s.by);
            // A tie between the two extents counts as x-major and thus gives columns.
            const bool yMajor = fabsf(s.by - s.ay) > fabsf(s.bx - s.ax);
            // For w = 2 and y = 10.3 the base line moves down by 0.5 to 9.8 and lies in row 9; the
            // two-pixel column then covers rows 9 and 10.
            const GLfloat h = (GLfloat)(w - 1) / 2;
            const Pixels base = yMajor ? diamondExit(s.ax - h, s.ay, s.bx - h, s.by)
                                       : diamondExit(s.ax, s.ay - h, s.bx, s.by - h);
            Pixels expected;
            for (auto &p : base)
                for (int k = 0; k < w; k++)
                    expected.insert(yMajor ? std::make_pair(p.first + k, p.second)
                                           : std::make_pair(p.first, p.second + k));
            EXPECT_EQ(lit(), clipped(expected, 64, 64))
                << "width " << w << " from " << s.ax << "," << s.ay;
        }
}

TEST_F(Lines, WideLinesOnPixelCentres) {
    glColor3f(1, 1, 1);
    // Width 3 moves the line to y = 9.5, a row of centres. Width 2 moves it to y = 10.0, exactly
    // between two rows, where the reference finds no pixel; the expected choice is the upper row
    // as base, hence 10 and 11. The -1 is a filler that matches no tested row.
    const struct { int width, rows[3]; } cases[] = {{3, {9, 10, 11}}, {2, {10, 11, -1}}};
    for (auto &c : cases) {
        glLineWidth((GLfloat)c.width);
        clear();
        line(2.5f, 10.5f, 20.5f, 10.5f);
        for (int y = 5; y < 16; y++) {
            bool want = y == c.rows[0] || y == c.rows[1] || y == c.rows[2];
            EXPECT_EQ(pixel(10, y) != 0, want) << "width " << c.width << " row " << y;
        }
    }
}

struct WidthCase {
    GLfloat requested;
    GLint aliased;
    GLfloat smooth;
};
// The aliased width is the nearest integer but at least 1. The smooth width goes to the nearest
// 1/8 and is kept within 0.5 to 10: 2.6 is 20.8 eighths, which rounds to 21 and gives 2.625, and
// 3.56 is 28.48 eighths, giving 3.5.
const WidthCase widthCases[] = {{2.6f, 3, 2.625f}, {0.2f, 1, 0.5f},    {1.0f, 1, 1.0f},
                                {1.49f, 1, 1.5f},  {12.0f, 12, 10.0f}, {3.56f, 4, 3.5f}};

TEST_F(Lines, WidthAndSizeSettersRoundAndQuantize) {
    for (const WidthCase &c : widthCases) {
        glLineWidth(c.requested);
        glPointSize(c.requested);
        EXPECT_EQ(ctx->state.line_AliasedWidth, c.aliased) << c.requested;
        EXPECT_FLOAT_EQ(ctx->state.line_SmoothWidth, c.smooth) << c.requested;
        EXPECT_EQ(ctx->state.point_AliasedSize, c.aliased) << c.requested;
        EXPECT_FLOAT_EQ(ctx->state.point_SmoothSize, c.smooth) << c.requested;
        EXPECT_FLOAT_EQ(ctx->state.line_RequestedWidth, c.requested);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // glGetError also resets the error, so each setter is tested separately. NAN has to be refused
    // as well, although a plain "width <= 0" comparison is false for it.
    for (GLfloat bad : {0.0f, -1.0f, NAN}) {
        glLineWidth(bad);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
        glPointSize(bad);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    }
    // 3.56 is the last entry of widthCases; refused values must leave it in place. Reordering the
    // table changes this number.
    EXPECT_FLOAT_EQ(ctx->state.line_RequestedWidth, 3.56f);
    glBegin(GL_LINES);
    glLineWidth(2);
    glPointSize(2);
    glLineStipple(2, 0xF0F0);
    glEnd();
    // Read after glEnd, because glGetError is itself not allowed between glBegin and glEnd. One
    // error flag cannot tell which of the setters were refused, so the stored width and pattern
    // are checked too.
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_FLOAT_EQ(ctx->state.line_RequestedWidth, 3.56f);
    EXPECT_EQ(ctx->state.line_StippleMask, 0xFFFF);
}

TEST_F(Lines, ColourAndDepthAlongTheLine) {
    // Depth is not written while the depth test is disabled, so it is enabled with GL_ALWAYS to
    // store every fragment's depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_LINES);
    glColor3ub(0, 200, 40), glVertex3f(0.5f, 10.5f, objZ(0.1f));
    glColor3ub(240, 0, 40), glVertex3f(40.5f, 10.5f, objZ(0.9f));
    glEnd();
    // The line spans 40 pixels, so depth grows by 0.02 and red by 6 per pixel; pixel 10 should
    // hold about 0.3 and 60. The tolerances allow about one step, while the start pixel, whose
    // centre is the vertex itself, is checked much more tightly.
    const float stepZ = 0.8f / 40, stepR = 240.0f / 40;
    for (int i = 0; i < 40; i++) {
        EXPECT_NEAR(depth(i, 10), 0.1f + stepZ * i, stepZ + 1e-4f) << i;
        EXPECT_NEAR(red(pixel(i, 10)), stepR * i, stepR + 1) << i;
        EXPECT_NEAR(green(pixel(i, 10)), 200 - 5.0f * i, 6) << i;
    }
    EXPECT_NEAR(depth(0, 10), 0.1f, 1e-5f);
    EXPECT_EQ(red(pixel(0, 10)), 0);
    EXPECT_EQ(green(pixel(0, 10)), 200);
    EXPECT_EQ(pixel(40, 10), 0u);
}

TEST_F(Lines, DepthTestRejectsTheFarPart) {
    glEnable(GL_DEPTH_TEST);
    rect(0, 0, 64, 64, 0.5f);
    // Clears just the colour, so the rectangle's depth of 0.5 stays behind for the line to be
    // tested against.
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glBegin(GL_LINES);
    glVertex3f(0.5f, 10.5f, objZ(0.1f)), glVertex3f(40.5f, 10.5f, objZ(0.9f));
    glEnd();
    for (int i = 0; i < 40; i++) {
        const float z = 0.1f + 0.02f * i;
        // Skips pixels 19 to 21, whose depths of 0.48 to 0.52 are too close to the rectangle's for
        // a firm expectation.
        if (fabsf(z - 0.5f) < 0.03f) continue;
        EXPECT_EQ(pixel(i, 10) != 0, z < 0.5f) << i;
    }
}

TEST_F(Lines, FlatShadingTakesTheProvokingColourInBothDirections) {
    glShadeModel(GL_FLAT);
    for (bool reverse : {false, true}) {
        clear();
        glBegin(GL_LINES);
        glColor3ub(255, 0, 0), glVertex2f(reverse ? 40.5f : 2.5f, 10.5f);
        glColor3ub(0, 0, 255), glVertex2f(reverse ? 2.5f : 40.5f, 10.5f);
        glEnd();
        // The second vertex of a segment provides the colour, so both directions give blue. Pixels
        // 3 to 39 are common to both; pixels 2 and 40 depend on which end is left out.
        for (int i = 3; i < 40; i++) EXPECT_EQ(pixel(i, 10), 0xFF0000FFu) << i;
    }
    clear();
    glBegin(GL_LINE_LOOP);  // the closing segment takes the first vertex's colour
    glColor3ub(255, 0, 0), glVertex2f(2.5f, 2.5f);
    glColor3ub(0, 255, 0), glVertex2f(40.5f, 2.5f);
    glColor3ub(0, 0, 255), glVertex2f(40.5f, 40.5f);
    glEnd();
    EXPECT_EQ(pixel(20, 2), 0xFF00FF00u);
    EXPECT_EQ(pixel(40, 20), 0xFF0000FFu);
    EXPECT_EQ(pixel(20, 20), 0xFFFF0000u);
}

// Lines crossing the view volume keep the pixels of the unclipped line inside the window.
const Segment clipCases[] = {{-20.3f, 10.4f, 80.2f, 30.7f},
                             {30.6f, -15.2f, 35.1f, 90.3f},
                             {70.2f, 50.6f, -8.7f, 5.3f},
                             {-5.5f, 40.2f, 20.3f, 70.9f}};

TEST_F(Lines, ClippedAtTheWindowEdges) {
    glColor3f(1, 1, 1);
    for (const Segment &s : clipCases)
        for (GLenum mode : {GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP}) {
            clear();
            glBegin(mode);
            glVertex2f(s.ax, s.ay), glVertex2f(s.bx, s.by);
            if (mode == GL_LINE_LOOP)
                glVertex2f(s.bx, s.by);  // closing segment on top of the first
            glEnd();
            Pixels want = clipped(diamondExit(s.ax, s.ay, s.bx, s.by), 64, 64);
            if (mode == GL_LINE_LOOP) {
                Pixels back = clipped(diamondExit(s.bx, s.by, s.ax, s.ay), 64, 64);
                want.insert(back.begin(), back.end());
            }
            EXPECT_EQ(lit(), want) << "mode " << mode << " from " << s.ax << "," << s.ay;
        }
}

TEST_F(Lines, ClippedInDepthAtTheNearAndFarPlanes) {
    glColor3f(1, 1, 1);
    // Object z from 2 to -2 over x 4.5 ... 60.5: inside for x in [18.5, 46.5].
    glBegin(GL_LINES);
    glVertex3f(4.5f, 10.5f, 2.0f), glVertex3f(60.5f, 10.5f, -2.0f);
    glEnd();
    // Clipping puts the ends on the centres of pixels 18 and 46, and the exit rule then applies to
    // them as to ordinary ends: 18 is drawn and 46 is not.
    for (int i = 0; i < 64; i++) EXPECT_EQ(pixel(i, 10) != 0, i >= 18 && i < 46) << i;
}

// Polygon line and point modes draw the edges and vertices whose edge flag is set.
TEST_F(Lines, PolygonModesOutlineATriangleWithEdgeFlags) {
    const GLfloat t[3][2] = {{5.3f, 4.6f}, {50.4f, 12.2f}, {20.6f, 45.3f}};
    glColor3f(1, 1, 1);
    for (GLenum mode : {GL_LINE, GL_POINT}) {
        glPolygonMode(GL_FRONT_AND_BACK, mode);
        clear();
        glBegin(GL_TRIANGLES);
        // A flag must be set before its vertex and governs the edge that starts there. Clearing it
        // for t[1] hides the edge from t[1] to t[2] in line mode and the vertex t[1] in point
        // mode.
        glEdgeFlag(GL_TRUE), glVertex2fv(t[0]);
        glEdgeFlag(GL_FALSE), glVertex2fv(t[1]);
        glEdgeFlag(GL_TRUE), glVertex2fv(t[2]);
        glEnd();
        Pixels want;
        if (mode == GL_LINE) {
            want = diamondExit(t[0][0], t[0][1], t[1][0], t[1][1]);
            Pixels ca = diamondExit(t[2][0], t[2][1], t[0][0], t[0][1]);
            want.insert(ca.begin(), ca.end());
        } else {
            want = {{5, 4}, {20, 45}};
        }
        EXPECT_EQ(lit(), want) << "mode " << mode;
    }
}

TEST_F(Lines, PolygonOffsetMovesLineAndPointModeDepth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    // With a factor of 0 the slope plays no part, and the offset is just the units times the
    // context's smallest depth step.
    glPolygonOffset(0, 50000);
    const GLfloat o = 50000 * ctx->state.poly_OffsetR;
    const struct {
        GLenum mode, cap;
        int x, y;
    } cases[] = {{GL_LINE, GL_POLYGON_OFFSET_LINE, 20, 5},
                 {GL_POINT, GL_POLYGON_OFFSET_POINT, 5, 5}};
    for (auto &c : cases)
        for (bool on : {false, true}) {
            glPolygonMode(GL_FRONT_AND_BACK, c.mode);
            // The line capability is still enabled when the point cases begin, so the first of
            // them also shows that it does not move points.
            on ? glEnable(c.cap) : glDisable(c.cap);
            clear();
            glBegin(GL_TRIANGLES);
            glVertex3f(5.5f, 5.5f, objZ(0.5f)), glVertex3f(40.5f, 5.5f, objZ(0.5f));
            glVertex3f(5.5f, 40.5f, objZ(0.5f));
            glEnd();
            EXPECT_NEAR(depth(c.x, c.y), 0.5f + (on ? o : 0.0f), 1e-5f)
                << "mode " << c.mode << " offset " << on;
        }
}

// Smooth lines: alpha carries the coverage of a 64-sample grid.
TEST_F(Lines, SmoothLineCoverageAndStartColour) {
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    glColor3ub(200, 0, 0), glVertex2f(10.5f, 20.5f);
    glColor3ub(0, 0, 200), glVertex2f(14.5f, 20.5f);
    glEnd();
    for (int y = 18; y < 23; y++)
        for (int x = 8; x < 17; x++) {
            // The line covers x from 10.5 to 14.5 and y from 20 to 21. Pixels 10 and 14 are half
            // covered, 32 of 64 samples, which gives 128. Unlike an aliased line, the end pixel is
            // drawn.
            int want = y != 20 ? 0 : (x >= 11 && x <= 13) ? 255 : (x == 10 || x == 14) ? 128 : 0;
            EXPECT_EQ(alpha(pixel(x, y)), want) << x << "," << y;
        }
    // Coverage goes into alpha and leaves the colour unscaled, so the half-covered start pixel
    // still has the full red of its vertex.
    EXPECT_EQ(red(pixel(10, 20)), 200);
    EXPECT_EQ(blue(pixel(10, 20)), 0);
    EXPECT_EQ(blue(pixel(14, 20)), 200);
}

TEST_F(Lines, SmoothWideSlopedLineCoversItsBand) {
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(3);
    glColor3f(1, 1, 1);
    const double ax = 8.3, ay = 10.2, bx = 50.1, by = 33.7;
    line((GLfloat)ax, (GLfloat)ay, (GLfloat)bx, (GLfloat)by);
    const double len = hypot(bx - ax, by - ay), ux = (bx - ax) / len, uy = (by - ay) / len;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            // Position of the pixel centre in the line's own axes: distance from the start along
            // the direction, and signed distance from the axis.
            const double along = px * ux + py * uy, across = px * uy - py * ux;
            const int a = alpha(pixel(x, y));
            // Centres well inside the band are fully covered; far outside untouched.
            if (along > 1 && along < len - 1 && fabs(across) < 0.7) {
                EXPECT_EQ(a, 255) << x << "," << y;
            }
            if (along < -1.5 || along > len + 1.5 || fabs(across) > 2.3) {
                EXPECT_EQ(a, 0) << x << "," << y;
            }
        }
}

// Not-a-number coordinates must neither crash nor reach undefined conversions (the sanitizer
// build checks the latter); a point there has no pixel.
TEST_F(Lines, NotANumberCoordinatesAreHarmless) {
    glColor3f(1, 1, 1);
    for (bool smooth : {false, true}) {
        smooth ? glEnable(GL_LINE_SMOOTH) : glDisable(GL_LINE_SMOOTH);
        line(NAN, 5.5f, 10.5f, 5.5f);
        line(10.5f, NAN, NAN, NAN, GL_LINE_LOOP);
    }
    // What the lines drew is discarded, since they need only finish; the points that follow must
    // leave the window empty.
    glClear(GL_COLOR_BUFFER_BIT);
    for (GLfloat size : {1.0f, 3.0f}) {
        glPointSize(size);
        glBegin(GL_POINTS);
        glVertex2f(NAN, 5), glVertex2f(5, NAN);
        glEnd();
    }
    EXPECT_EQ(lit(), Pixels());
}

}  // namespace

// Wide lines skip the copies that lie beside the clip box: inside a scissor box every pixel
// and the stipple must be those of the same lines drawn without the box.
TEST_F(Lines, WideLinesInsideAScissorBoxMatchTheUnscissoredLines) {
    const struct {
        GLfloat width;
        Segment first, second;  // one strip: the stipple runs on from the first segment
    } cases[] = {
        {3, {2.3f, 40.1f, 61.7f, 52.6f}, {61.7f, 52.6f, 3.2f, 20.4f}},   // x-major both ways
        {8, {30.2f, 1.4f, 41.9f, 62.3f}, {41.9f, 62.3f, 20.7f, 3.1f}},   // y-major both ways
        {33, {1.1f, 1.3f, 62.8f, 61.4f}, {62.8f, 61.4f, 62.1f, 2.2f}},   // diagonal, vertical
        {1024, {-900, 31.5f, 900, 32.5f}, {900, 32.5f, 30.5f, -900}},    // the widest
        {2, {4.5f, 10.5f, 60.5f, 10.5f}, {60.5f, 10.5f, 60.5f, 58.5f}},  // on pixel centres
    };
    // The boxes include the full window, narrow strips, a corner and one of zero width, in which
    // nothing may appear.
    const GLint boxes[][4] = {{0, 0, 64, 64}, {10, 12, 7, 30}, {0, 50, 64, 3},
                              {45, 0, 2, 64}, {60, 60, 4, 4},  {20, 20, 0, 5}};
    glColor3f(1, 1, 1);
    for (bool stipple : {false, true})
        for (auto &c : cases) {
            if (stipple) glEnable(GL_LINE_STIPPLE), glLineStipple(3, 0x39C5);
            glLineWidth(c.width);
            auto draw = [&] {
                glBegin(GL_LINE_STRIP);
                glVertex2f(c.first.ax, c.first.ay), glVertex2f(c.first.bx, c.first.by);
                glVertex2f(c.second.bx, c.second.by);
                glEnd();
            };
            clear();
            draw();
            // The unscissored picture is the reference, so no geometric model is needed for these
            // widths. A stipple counter that failed to advance over skipped parts would show up as
            // a shifted pattern within a box.
            const Pixels all = lit();
            for (auto &b : boxes) {
                // The clear has to come before the scissor test is enabled, and the test is
                // disabled again after drawing; otherwise pixels of the previous round would
                // survive outside the box and lit() would count them.
                clear();
                glEnable(GL_SCISSOR_TEST);
                glScissor(b[0], b[1], b[2], b[3]);
                draw();
                glDisable(GL_SCISSOR_TEST);
                Pixels want;
                for (auto &p : all)
                    if (p.first >= b[0] && p.first < b[0] + b[2] && p.second >= b[1] &&
                        p.second < b[1] + b[3])
                        want.insert(p);
                EXPECT_EQ(lit(), want) << "width " << c.width << " stipple " << stipple << " box "
                                       << b[0] << "," << b[1];
            }
            glDisable(GL_LINE_STIPPLE);
        }
}
