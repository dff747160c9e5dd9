// Polygons as OpenGL 1.1 draws them: one flat colour from the first vertex, outlines of the
// boundary edges their flags allow (clipped or not), and strips and fans that ignore edge flags.
#include <GL/gl.h>
#include <math.h>

#include <set>
#include <utility>
#include <vector>

#include "raster_helpers.h"

namespace {

struct Pt {
    GLfloat x, y;
};

// A convex n-gon around (32, 32); shifted by dx it crosses the window's left edge.
std::vector<Pt> hexagon(GLfloat dx, GLfloat radius = 20, int n = 6) {
    std::vector<Pt> v;
    for (int k = 0; k < n; k++) {
        // Vertices run counter-clockwise, which the inside test in
        // ClippedOutlinesDrawNoInteriorEdge depends on. The turn of 0.2 radians keeps edges of the
        // 6- and 20-sided shapes from being exactly horizontal or vertical.
        double a = k * 2 * M_PI / n + 0.2;
        v.push_back({(GLfloat)(32 + dx + radius * cos(a)), (GLfloat)(32 + radius * sin(a))});
    }
    return v;
}

struct ConformancePolygon : RasterTest {
    // Large enough for every outline here: a 2D line record takes 5 floats, so twenty edges need
    // 100.
    std::vector<GLfloat> fb = std::vector<GLfloat>(1024);
    void polygon(const std::vector<Pt> &v, unsigned flags = ~0u) {
        glBegin(GL_POLYGON);
        for (size_t k = 0; k < v.size(); k++) {
            // Bit k of flags belongs to vertex k and governs the edge from it to the next vertex.
            // The flag is current state, so it must be set before glVertex2f.
            glEdgeFlag((flags >> k) & 1 ? GL_TRUE : GL_FALSE);
            // Vertex 0 gets (40, 200, 90), the colour the flat shading test looks for. Red and
            // green stay within a byte for up to six vertices: the sixth gets 240 and 50.
            glColor3ub((GLubyte)(40 * k + 40), (GLubyte)(200 - 30 * k), 90);
            glVertex2f(v[k].x, v[k].y);
        }
        glEnd();
        // The edge flag outlives glEnd, so it is put back to keep a cleared last flag from
        // reaching later drawing.
        glEdgeFlag(GL_TRUE);
    }
    // The vertex of v at window position (x, y), or -1.
    static int vertexAt(const std::vector<Pt> &v, GLfloat x, GLfloat y) {
        // Window positions have been through the transforms in floating point, so they are matched
        // within a thousandth of a pixel. Points made by clipping match no vertex and give -1.
        for (size_t k = 0; k < v.size(); k++)
            if (fabsf(v[k].x - x) < 1e-3f && fabsf(v[k].y - y) < 1e-3f) return (int)k;
        return -1;
    }
    // Feedback of one call in 2D: line records as (from, to) vertex pairs, point records as
    // (vertex, vertex).
    std::multiset<std::pair<int, int>> feedback(const std::vector<Pt> &v, void (*draw)()) {
        // The buffer has to be set before entering feedback mode. GL_2D records carry only x and
        // y, which fixes the steps of 2 and 4 floats used below.
        glFeedbackBuffer((GLsizei)fb.size(), GL_2D, fb.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // An overflowing buffer makes this negative; the loop is then skipped and the result is
        // empty.
        const GLint n = glRenderMode(GL_RENDER);
        // A multiset keeps duplicates, so an edge drawn twice does not compare equal to one drawn
        // once.
        std::multiset<std::pair<int, int>> out;
        for (GLint i = 0; i < n;) {
            const GLenum token = (GLenum)fb[i++];
            if (token == GL_POINT_TOKEN) {
                int a = vertexAt(v, fb[i], fb[i + 1]);
                out.insert({a, a});
                i += 2;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                out.insert({vertexAt(v, fb[i], fb[i + 1]), vertexAt(v, fb[i + 2], fb[i + 3])});
                i += 4;
            } else {
                // The length of an unknown record is not known, so the next token cannot be found
                // and parsing stops.
                ADD_FAILURE() << "unexpected token " << token;
                break;
            }
        }
        return out;
    }
};

// The polygon being fed back by the draw callbacks below.
std::vector<Pt> gShape;
// The callbacks capture nothing, so their input travels through globals. This holds edge flag bits
// in one test and the primitive mode in another.
unsigned gFlags;

}  // namespace

TEST_F(ConformancePolygon, FlatShadingTakesTheFirstVertexColourClippedOrNot) {
    glShadeModel(GL_FLAT);
    for (GLfloat dx : {0.0f, -25.0f}) {
        glClear(GL_COLOR_BUFFER_BIT);
        polygon(hexagon(dx));
        int lit = 0, other = 0;
        for (int y = 0; y < height(); y++)
            for (int x = 0; x < width(); x++) {
                GLuint p = pixel(x, y);
                if (!p) continue;
                lit++;
                // The match is exact, so even a slight blend with another vertex's colour counts
                // as wrong.
                other += !(red(p) == 40 && green(p) == 200 && blue(p) == 90);
            }
        // Keeps the colour check from passing on an empty window. The whole hexagon covers about
        // 1039 pixels, and the shifted one still shows more than half of that.
        EXPECT_GT(lit, 300) << dx;
        EXPECT_EQ(other, 0) << "pixels not in the first vertex's colour, shift " << dx;
    }
}

TEST_F(ConformancePolygon, OutlinesDrawOnlyFlaggedBoundaryEdgesAndVertices) {
    struct Case {
        int n;
        unsigned flags;
    };
    // Six vertices fit the batch; twenty run its vertex ring round twice.
    const Case cases[] = {{6, 0x3F}, {6, 0x3E},     {6, 0x3B},     {6, 0x1F},     {6, 0x15},
                          {6, 0},    {20, 0xFFFFF}, {20, 0x5A5A5}, {20, 0x7FFFF}, {20, 0xFFFFE}};
    for (GLenum mode : {GL_LINE, GL_POINT}) {
        glPolygonMode(GL_FRONT_AND_BACK, mode);
        for (const Case &c : cases) {
            gShape = hexagon(0, 20, c.n);
            gFlags = c.flags;
            auto got = feedback(gShape, [] {
                glBegin(GL_POLYGON);
                for (size_t k = 0; k < gShape.size(); k++) {
                    glEdgeFlag((gFlags >> k) & 1 ? GL_TRUE : GL_FALSE);
                    glVertex2f(gShape[k].x, gShape[k].y);
                }
                glEnd();
                glEdgeFlag(GL_TRUE);
            });
            std::multiset<std::pair<int, int>> expect;
            // Flags 0x1F with six vertices clear bit 5, so the closing edge 5 to 0 is missing and
            // edges 0 to 1 through 4 to 5 remain. In point mode the same flags leave vertices 0 to
            // 4. Line pairs are ordered, so direction is checked too.
            for (int k = 0; k < c.n; k++)
                if ((c.flags >> k) & 1) expect.insert({k, mode == GL_LINE ? (k + 1) % c.n : k});
            EXPECT_EQ(got, expect) << "mode " << std::hex << mode << " flags " << c.flags;
        }
    }
}

TEST_F(ConformancePolygon, ClippedOutlinesDrawNoInteriorEdge) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The centre lies at x = 10 with radius 28, so the left part is cut off and clipping adds
    // vertices that the caller never sent.
    const std::vector<Pt> v = hexagon(-22, 28);
    polygon(v);
    // Pixels well inside the polygon and away from the window's edge must stay clear.
    int inner = 0, stray = 0;
    for (int y = 3; y < height() - 3; y++)
        for (int x = 3; x < width() - 3; x++) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = true;
            for (size_t k = 0; k < v.size() && inside; k++) {
                const Pt &a = v[k], &b = v[(k + 1) % v.size()];
                double ex = b.x - a.x, ey = b.y - a.y;
                // Signed distance from the edge's line, positive on the inner side of a
                // counter-clockwise polygon. For an edge from (0, 0) to (10, 0), the point (5, 4)
                // gives 40 / 10 = 4 and counts as inside; anything within 3 pixels of an edge is
                // left out.
                double d = (ex * (py - a.y) - ey * (px - a.x)) / hypot(ex, ey);
                inside = d > 3;
            }
            if (!inside) continue;
            inner++;
            stray += pixel(x, y) != 0;
        }
    // Without enough inner pixels the stray count would be zero for no good reason.
    EXPECT_GT(inner, 100);
    EXPECT_EQ(stray, 0);
    EXPECT_GT(countIf([](GLuint p) { return p != 0; }), 40) << "the boundary is drawn";
}

TEST_F(ConformancePolygon, StripsAndFansIgnoreEdgeFlags) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gShape = {{10, 10}, {30, 12}, {12, 30}, {32, 34}};
    struct Case {
        GLenum mode;
        std::pair<int, int> firstEdge;
    };
    const Case cases[] = {
        {GL_TRIANGLE_STRIP, {0, 1}},
        {GL_TRIANGLE_FAN, {0, 1}},
        {GL_QUAD_STRIP, {0, 1}},
    };
    for (const Case &c : cases) {
        gFlags = c.mode;
        auto got = feedback(gShape, [] {
            // Every vertex is sent with the flag off, which would hide all edges of a GL_POLYGON;
            // strips and fans must still draw theirs.
            glEdgeFlag(GL_FALSE);
            glBegin((GLenum)gFlags);
            for (const Pt &p : gShape) glVertex2f(p.x, p.y);
            glEnd();
            glEdgeFlag(GL_TRUE);
        });
        // Either direction is accepted, since the test is about whether the edge appears and not
        // about the order of its ends.
        const auto reversed = std::make_pair(c.firstEdge.second, c.firstEdge.first);
        EXPECT_TRUE(got.count(c.firstEdge) + got.count(reversed) > 0)
            << "first edge of mode " << c.mode;
    }
}
