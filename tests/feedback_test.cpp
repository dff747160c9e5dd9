// Feedback render mode: token streams, vertex data by type, clipping, polygon modes, pixel
// tokens, overflow, errors and the render-mode switch.
#include <GL/gl.h>
#include <math.h>
#include <string.h>
#include <vector>
#include "gl_fixture.h"

namespace {

// One parsed entry of the feedback stream. A polygon's vertex count is not kept apart: it is the
// size of vertices. A line, with or without reset, has two vertices, and the point and pixel
// tokens have one.
struct Record {
    GLenum token;
    std::vector<std::vector<GLfloat>> vertices;  // pass-through: one "vertex" holding the value
};

// Viewport not at the origin; projection and model-view identity, so object = NDC.
struct FeedbackTest : GLContextTest {
    // Offset and size differ between x and y, so a swapped axis or a dropped origin changes the
    // result. NDC (0.5, -0.25) maps to x = 8 + 1.5 * 48 / 2 = 44 and y = 4 + 0.75 * 40 / 2 = 19.
    static constexpr int VX = 8, VY = 4, VW = 48, VH = 40;
    // The fill value marks floats nothing has written, and the tests look for it past the end of
    // the data. GL keeps the pointer from glFeedbackBuffer until the mode is left, so the vector
    // must not grow or be reassigned to a new size during a test.
    std::vector<GLfloat> buf = std::vector<GLfloat>(512, -12345.0f);
    void SetUp() override {
        GLContextTest::SetUp();
        glViewport(VX, VY, VW, VH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Any draw buffer other than GL_BACK yields the front buffer.
    GLuint *colorBuf() const {
        return ctx->state.drawBuffer == GL_BACK ? ctx->buffer.ColorBack : ctx->buffer.ColorFront;
    }
    static GLfloat wx(GLfloat x) { return VX + (x + 1) * VW / 2; }
    static GLfloat wy(GLfloat y) { return VY + (y + 1) * VH / 2; }
    // Holds for the default depth range 0..1, which the fixture leaves alone: NDC z 0.5 becomes
    // 0.75.
    static GLfloat wz(GLfloat z) { return (z + 1) / 2; }
    // The buffer has to be given before the mode switch, since GL refuses feedback mode without
    // one and refuses a new buffer once in it. The returned 0 shows that the context was in render
    // mode. A failed ASSERT here leaves only this helper, and the test goes on.
    void start(GLenum type, GLsizei size = 512) {
        glFeedbackBuffer(size, type, buf.data());
        ASSERT_EQ(glRenderMode(GL_FEEDBACK), 0);
    }
    // Floats per vertex: x and y, then z, then four for RGBA (3 + 4 = 7), then four for the
    // texture coordinates (11). The default is GL_4D_COLOR_TEXTURE, which adds clip w for 12.
    static int valuesPerVertex(GLenum type) {
        switch (type) {
        case GL_2D: return 2;
        case GL_3D: return 3;
        case GL_3D_COLOR: return 7;
        case GL_3D_COLOR_TEXTURE: return 11;
        default: return 12;
        }
    }
    // Ends feedback and splits the stream into records; fails on a malformed stream.
    std::vector<Record> finish(GLenum type) {
        // Leaving feedback mode returns the number of floats written, or a negative value on
        // overflow. In that case the loop below does not run and the result is empty.
        GLint n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0);
        std::vector<Record> out;
        const int k = valuesPerVertex(type);
        int i = 0;
        while (i < n) {
            Record r{(GLenum)buf[i++], {}};
            // Starts as one vertex of the full size, which the point and pixel tokens keep; the
            // other tokens change the count or the size.
            int count = 1, size = k;
            switch (r.token) {
            case GL_PASS_THROUGH_TOKEN: size = 1; break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN: count = 2; break;
            // Only polygons carry their vertex count in the stream. A GL_2D triangle moves i from
            // 0 to 2 past token and count, then to 8 past three pairs.
            case GL_POLYGON_TOKEN: count = (int)buf[i++]; break;
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN: break;
            // The length of an unknown record cannot be told, so there is no way to find the next
            // one; the records read so far are returned.
            default: ADD_FAILURE() << "bad token " << buf[i - 1] << " at " << i - 1; return out;
            }
            for (int v = 0; v < count; v++, i += size)
                r.vertices.emplace_back(buf.begin() + i, buf.begin() + i + size);
            out.push_back(r);
        }
        // The index advances by whole records, so a last record shorter than its token promises
        // leaves i beyond n.
        EXPECT_EQ(i, n) << "record cut at the end";
        return out;
    }
    static std::vector<GLenum> tokens(const std::vector<Record> &rs) {
        std::vector<GLenum> t;
        for (const Record &r : rs) t.push_back(r.token);
        return t;
    }
    static void expectXY(const std::vector<GLfloat> &v, GLfloat x, GLfloat y) {
        EXPECT_NEAR(v[0], wx(x), 1e-3);
        EXPECT_NEAR(v[1], wy(y), 1e-3);
    }
};

TEST_F(FeedbackTest, VertexDataOfEachTypeInOrder) {
    // Texturing stays disabled: the coordinates must be reported all the same.
    struct Case {
        GLenum type;
        // Colour follows the position and texture coordinates follow colour. The 4D type inserts
        // clip w after z, which moves all later values up by one.
        std::vector<GLfloat> expected;
    } cases[] = {
        {GL_2D, {wx(0.5f), wy(-0.25f)}},
        {GL_3D, {wx(0.5f), wy(-0.25f), wz(0.5f)}},
        {GL_3D_COLOR, {wx(0.5f), wy(-0.25f), wz(0.5f), 1, 0.5f, 0, 1}},
        {GL_3D_COLOR_TEXTURE,
         {wx(0.5f), wy(-0.25f), wz(0.5f), 1, 0.5f, 0, 1, 0.25f, 0.5f, 0.75f, 2}},
        {GL_4D_COLOR_TEXTURE,
         {wx(0.5f), wy(-0.25f), wz(0.5f), 2, 1, 0.5f, 0, 1, 0.25f, 0.5f, 0.75f, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        start(c.type);
        glColor4f(1, 0.5f, 0, 1);
        // The q of 2 must come back undivided: s is expected as 0.25, not 0.125.
        glTexCoord4f(0.25f, 0.5f, 0.75f, 2);
        glBegin(GL_POINTS);
        glVertex4f(1.0f, -0.5f, 1.0f, 2.0f);  // NDC (0.5, -0.25, 0.5), clip w 2
        glEnd();
        auto rs = finish(c.type);
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].token, (GLenum)GL_POINT_TOKEN);
        ASSERT_EQ(rs[0].vertices[0].size(), c.expected.size());
        for (size_t k = 0; k < c.expected.size(); k++)
            EXPECT_NEAR(rs[0].vertices[0][k], c.expected[k], 1e-4) << "value " << k;
    }
}

TEST_F(FeedbackTest, TextureMatrixAppliesToReportedCoordinates) {
    glMatrixMode(GL_TEXTURE);
    glScalef(2, 4, 1);
    glMatrixMode(GL_MODELVIEW);
    start(GL_3D_COLOR_TEXTURE);
    // The scale gives s = 0.25 * 2 and t = 0.125 * 4, both 0.5. They are read at 7 and 8, after
    // three position and four colour values.
    glTexCoord2f(0.25f, 0.125f);
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    auto rs = finish(GL_3D_COLOR_TEXTURE);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_FLOAT_EQ(rs[0].vertices[0][7], 0.5f);
    EXPECT_FLOAT_EQ(rs[0].vertices[0][8], 0.5f);
}

TEST_F(FeedbackTest, TokenStreamsOfEachPrimitiveType) {
    const GLenum P = GL_POINT_TOKEN, L = GL_LINE_TOKEN, R = GL_LINE_RESET_TOKEN,
                 T = GL_POLYGON_TOKEN;
    // Five vertices of a convex pentagon, counter-clockwise (front facing).
    const GLfloat pent[5][2] = {
        {0, -0.8f}, {0.8f, -0.2f}, {0.5f, 0.7f}, {-0.5f, 0.7f}, {-0.8f, -0.2f}};
    // Separate lines each begin with a reset token, while a strip or loop resets only at its first
    // segment. Shared vertices are repeated in each segment, so a strip of four vertices reports
    // six. A polygon is reported as a fan of triangles around vertex 0, five vertices making three
    // records.
    struct Case {
        GLenum mode;
        int vertices;
        std::vector<GLenum> tokens;
        // An empty list means that the order is not checked, only the tokens and the three
        // vertices per polygon.
        std::vector<int> order;  // batch order of the reported vertices, by pentagon index
    } cases[] = {
        {GL_POINTS, 3, {P, P, P}, {0, 1, 2}},
        {GL_LINES, 4, {R, R}, {0, 1, 2, 3}},
        {GL_LINE_STRIP, 4, {R, L, L}, {0, 1, 1, 2, 2, 3}},
        {GL_LINE_LOOP, 3, {R, L, L}, {0, 1, 1, 2, 2, 0}},
        {GL_TRIANGLES, 3, {T}, {0, 1, 2}},
        {GL_POLYGON, 5, {T, T, T}, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {GL_TRIANGLE_FAN, 4, {T, T}, {0, 1, 2, 0, 2, 3}},
        {GL_QUADS, 4, {T, T}, {}},
        {GL_TRIANGLE_STRIP, 4, {T, T}, {}},
        {GL_QUAD_STRIP, 4, {T, T}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        start(GL_2D);
        glBegin(c.mode);
        for (int k = 0; k < c.vertices; k++) glVertex2f(pent[k][0], pent[k][1]);
        glEnd();
        auto rs = finish(GL_2D);
        EXPECT_EQ(tokens(rs), c.tokens);
        std::vector<std::vector<GLfloat>> got;
        for (const Record &r : rs) {
            if (r.token == T) {
                EXPECT_EQ(r.vertices.size(), 3u);
            }
            got.insert(got.end(), r.vertices.begin(), r.vertices.end());
        }
        if (c.order.empty()) continue;
        ASSERT_EQ(got.size(), c.order.size());
        for (size_t k = 0; k < got.size(); k++)
            expectXY(got[k], pent[c.order[k]][0], pent[c.order[k]][1]);
    }
}

// Reads the raw buffer without the parser: token, count, then three x, y pairs make 8. The second
// vertex starts at index 4, the y of the third is at index 7, and index 8 must still hold the fill
// value.
TEST_F(FeedbackTest, OneTriangleInTwoDimensionsIsEightFloats) {
    start(GL_2D);
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0), glVertex2f(0.5f, 0), glVertex2f(0, 0.5f);
    glEnd();
    EXPECT_EQ(glRenderMode(GL_RENDER), 8);
    EXPECT_EQ(buf[0], (GLfloat)GL_POLYGON_TOKEN);
    EXPECT_EQ(buf[1], 3.0f);
    EXPECT_NEAR(buf[4], wx(0.5f), 1e-4);
    EXPECT_NEAR(buf[7], wy(0.5f), 1e-4);
    EXPECT_EQ(buf[8], -12345.0f);
}

TEST_F(FeedbackTest, ClippedPrimitivesReportOnlyTheirVisibleParts) {
    start(GL_3D);
    glBegin(GL_LINES);  // crosses x = 1 at z = 0
    // The line reaches x = 1 halfway along, where z has gone from -0.5 to 0; both the position and
    // the interpolated depth of the cut end are checked below.
    glVertex3f(0, 0, -0.5f), glVertex3f(2, 0, 0.5f);
    glEnd();
    glBegin(GL_TRIANGLES);  // one corner past the right plane: a clipped quadrilateral
    // The edges to the corner at x = 1.5 cross x = 1 after two thirds of their length, at y = -0.5
    // + 1/3 = -1/6 and, by symmetry, 1/6. The remaining quadrilateral is reported as two
    // triangles.
    glVertex2f(0, -0.5f), glVertex2f(1.5f, 0), glVertex2f(0, 0.5f);
    glEnd();
    glBegin(GL_TRIANGLES);  // wholly outside
    glVertex2f(2, 0), glVertex2f(3, 0), glVertex2f(2, 1);
    glEnd();
    auto rs = finish(GL_3D);
    ASSERT_EQ(tokens(rs),
              (std::vector<GLenum>{GL_LINE_RESET_TOKEN, GL_POLYGON_TOKEN, GL_POLYGON_TOKEN}));
    const auto &line = rs[0].vertices;
    expectXY(line[0], 0, 0);
    EXPECT_NEAR(line[0][2], wz(-0.5f), 1e-5);
    expectXY(line[1], 1, 0);
    EXPECT_NEAR(line[1][2], wz(0), 1e-5);
    // The clipped triangle: every vertex inside the viewport, two of them on its right edge.
    int onEdge = 0;
    for (int r = 1; r < 3; r++)
        for (const auto &v : rs[r].vertices) {
            EXPECT_LE(v[0], wx(1) + 1e-3);
            EXPECT_GE(v[0], wx(0) - 1e-3);
            onEdge += fabsf(v[0] - wx(1)) < 1e-3 &&
                      (fabsf(v[1] - wy(1 / 6.0f)) < 1e-3 || fabsf(v[1] - wy(-1 / 6.0f)) < 1e-3);
        }
    // A lower bound, because the two triangles share a diagonal and a corner on the edge may be
    // reported in both.
    EXPECT_GE(onEdge, 2);
}

TEST_F(FeedbackTest, CulledPolygonsAreNotReported) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    start(GL_2D);
    glBegin(GL_TRIANGLES);  // clockwise: back facing
    glVertex2f(0, 0), glVertex2f(0, 0.5f), glVertex2f(0.5f, 0);
    glEnd();
    // Zero rather than -1: nothing was written, and nothing overflowed.
    EXPECT_EQ(glRenderMode(GL_RENDER), 0);
}

// An edge flag belongs to the edge that starts at its vertex. With the flag of vertex 1 cleared,
// line mode drops the edge from 1 to 2 and point mode drops vertex 1. The edge from 2 to 0 then
// still comes as a plain line token, since the reset was given by the first edge.
TEST_F(FeedbackTest, LineAndPointPolygonModesFollowEdgeFlags) {
    const GLenum R = GL_LINE_RESET_TOKEN, L = GL_LINE_TOKEN, P = GL_POINT_TOKEN;
    const GLfloat tri[3][2] = {{0, 0}, {0.5f, 0}, {0, 0.5f}};
    struct Case {
        GLenum mode;
        bool middleEdge;
        std::vector<GLenum> tokens;
        std::vector<int> order;
    } cases[] = {
        {GL_LINE, true, {R, L, L}, {0, 1, 1, 2, 2, 0}},
        {GL_LINE, false, {R, L}, {0, 1, 2, 0}},
        {GL_POINT, true, {P, P, P}, {0, 1, 2}},
        {GL_POINT, false, {P, P}, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " middle " << c.middleEdge);
        glPolygonMode(GL_FRONT_AND_BACK, c.mode);
        start(GL_2D);
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 3; k++) {
            // The flag is current state that glVertex picks up, so it must be set before the
            // vertex it is meant for.
            glEdgeFlag(k == 1 ? c.middleEdge : GL_TRUE);
            glVertex2f(tri[k][0], tri[k][1]);
        }
        glEnd();
        glEdgeFlag(GL_TRUE);
        auto rs = finish(GL_2D);
        EXPECT_EQ(tokens(rs), c.tokens);
        std::vector<std::vector<GLfloat>> got;
        for (const Record &r : rs) got.insert(got.end(), r.vertices.begin(), r.vertices.end());
        ASSERT_EQ(got.size(), c.order.size());
        for (size_t k = 0; k < got.size(); k++)
            expectXY(got[k], tri[c.order[k]][0], tri[c.order[k]][1]);
    }
}

TEST_F(FeedbackTest, QuadInLineModeOmitsTheInnerDiagonal) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    start(GL_2D);
    glBegin(GL_QUADS);
    glVertex2f(0, 0), glVertex2f(0.5f, 0), glVertex2f(0.5f, 0.5f), glVertex2f(0, 0.5f);
    glEnd();
    auto rs = finish(GL_2D);
    // The two triangles of the quad have six edges; leaving out the shared diagonal in both gives
    // four.
    ASSERT_EQ(rs.size(), 4u);
    for (const Record &r : rs) {
        // No edge runs corner to opposite corner.
        bool dx = fabsf(r.vertices[0][0] - r.vertices[1][0]) > 1e-3;
        // The sides run along the axes, so a segment that changes in both x and y can only be the
        // diagonal.
        bool dy = fabsf(r.vertices[0][1] - r.vertices[1][1]) > 1e-3;
        EXPECT_FALSE(dx && dy);
    }
}

// For separate lines the provoking vertex is the last one, so both ends must report green although
// the first was given red. Values 3 and 4 are red and green, after x, y, z.
TEST_F(FeedbackTest, FlatShadedLineReportsTheProvokingColour) {
    glShadeModel(GL_FLAT);
    start(GL_3D_COLOR);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0), glVertex2f(0, 0);
    glColor3f(0, 1, 0), glVertex2f(0.5f, 0);
    glEnd();
    auto rs = finish(GL_3D_COLOR);
    ASSERT_EQ(rs.size(), 1u);
    for (const auto &v : rs[0].vertices) {
        EXPECT_FLOAT_EQ(v[3], 0);
        EXPECT_FLOAT_EQ(v[4], 1);
    }
}

// Ambient and diffuse are black and no light is enabled, so the emission alone sets the colour:
// red for front faces, green for back faces. The second triangle is clockwise because its last
// vertex lies below the x axis.
TEST_F(FeedbackTest, BackFacesUnderTwoSidedLightingReportTheBackColour) {
    const GLfloat none[4] = {0, 0, 0, 1}, red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, none);
    glMaterialfv(GL_FRONT, GL_EMISSION, red);
    glMaterialfv(GL_BACK, GL_EMISSION, green);
    glEnable(GL_LIGHTING);
    start(GL_3D_COLOR);
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0), glVertex2f(0.5f, 0), glVertex2f(0, 0.5f);   // front
    glVertex2f(0, 0), glVertex2f(0.5f, 0), glVertex2f(0, -0.5f);  // back
    glEnd();
    auto rs = finish(GL_3D_COLOR);
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_FLOAT_EQ(rs[0].vertices[0][3], 1);
    EXPECT_FLOAT_EQ(rs[0].vertices[0][4], 0);
    EXPECT_FLOAT_EQ(rs[1].vertices[0][3], 0);
    EXPECT_FLOAT_EQ(rs[1].vertices[0][4], 1);
}

TEST_F(FeedbackTest, PassThroughOnlyInFeedbackMode) {
    glPassThrough(7.0f);  // render mode: ignored, no error
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    start(GL_3D);
    glPassThrough(5.0f);
    glBegin(GL_POINTS);
    glPassThrough(6.0f);  // inside Begin/End: error, nothing written
    glVertex2f(0, 0);
    glEnd();
    // Read only after glEnd, because glGetError is itself not allowed between glBegin and glEnd.
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    auto rs = finish(GL_3D);
    ASSERT_EQ(tokens(rs), (std::vector<GLenum>{GL_PASS_THROUGH_TOKEN, GL_POINT_TOKEN}));
    EXPECT_EQ(rs[0].vertices[0][0], 5.0f);
}

TEST_F(FeedbackTest, PixelOperationsReportTheirTokenAtTheRasterPosition) {
    const std::vector<GLubyte> bits(32, 0xFF);  // 8 rows of 4 bytes (unpack alignment 4)
    const GLubyte pixels[16] = {};
    start(GL_3D_COLOR);
    // Must precede glRasterPos, which stores the current colour with the raster position; that
    // stored colour is the one reported.
    glColor4f(0, 0, 1, 1);
    glRasterPos3f(-0.5f, 0.25f, 0.5f);
    // The token reports the position before the move. This bitmap is at window (20, 29), and the
    // following operations are at (23, 31), as neither a bitmap with zero move nor glDrawPixels or
    // glCopyPixels moves it.
    glBitmap(8, 8, 0, 0, 3, 2, bits.data());
    glBitmap(8, 8, 0, 0, 0, 0, bits.data());
    glDrawPixels(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glCopyPixels(0, 0, 2, 2, GL_COLOR);
    glRasterPos2f(3, 3);  // outside: invalid, no tokens
    glBitmap(8, 8, 0, 0, 0, 0, bits.data());
    glDrawPixels(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glCopyPixels(0, 0, 2, 2, GL_COLOR);
    auto rs = finish(GL_3D_COLOR);
    ASSERT_EQ(tokens(rs), (std::vector<GLenum>{GL_BITMAP_TOKEN, GL_BITMAP_TOKEN,
                                               GL_DRAW_PIXEL_TOKEN, GL_COPY_PIXEL_TOKEN}));
    expectXY(rs[0].vertices[0], -0.5f, 0.25f);
    EXPECT_NEAR(rs[0].vertices[0][2], wz(0.5f), 1e-5);
    EXPECT_FLOAT_EQ(rs[0].vertices[0][5], 1);  // blue
    // The first bitmap moved the raster position by (3, 2).
    EXPECT_NEAR(rs[1].vertices[0][0], wx(-0.5f) + 3, 1e-3);
    EXPECT_NEAR(rs[1].vertices[0][1], wy(0.25f) + 2, 1e-3);
    EXPECT_NEAR(rs[3].vertices[0][0], wx(-0.5f) + 3, 1e-3);
}

// The 11 floats are a token, a count and three vertices of three values. The sizes cover no room
// at all, a cut after the token, after the count and within the vertices, and a buffer one float
// short.
TEST_F(FeedbackTest, OverflowReturnsMinusOneAndWritesNothingPastTheEnd) {
    // One GL_3D triangle needs 11 floats; every shorter buffer overflows.
    for (GLsizei size : {0, 1, 2, 5, 10}) {
        SCOPED_TRACE(size);
        // Clears what the previous round wrote, so that each size is judged on its own output.
        std::fill(buf.begin(), buf.end(), -12345.0f);
        start(GL_3D, size);
        glBegin(GL_TRIANGLES);
        glVertex2f(0, 0), glVertex2f(0.5f, 0), glVertex2f(0, 0.5f);
        glEnd();
        // A further token after the overflow must neither be written past the end nor clear the
        // overflow state.
        glPassThrough(1.0f);
        EXPECT_EQ(glRenderMode(GL_RENDER), -1);
        for (size_t k = size; k < buf.size(); k++)
            ASSERT_EQ(buf[k], -12345.0f) << "written at " << k;
        if (size > 0) {
            // What fits of the cut record is still stored, starting with its token.
            EXPECT_EQ(buf[0], (GLfloat)GL_POLYGON_TOKEN);
        }
    }
    // Exactly enough fits.
    start(GL_3D, 11);
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0), glVertex2f(0.5f, 0), glVertex2f(0, 0.5f);
    glEnd();
    // A completely full buffer is not an overflow.
    EXPECT_EQ(glRenderMode(GL_RENDER), 11);
}

TEST_F(FeedbackTest, RenderModeInFeedbackRestartsTheBuffer) {
    start(GL_2D);
    glPassThrough(1.0f);
    // Asking for feedback mode again returns the count so far, a token and a value, and starts
    // over at the front of the same buffer. The next pass-through therefore overwrites buf[1] and
    // the count is 2 again, not 4.
    EXPECT_EQ(glRenderMode(GL_FEEDBACK), 2);
    glPassThrough(2.0f);
    EXPECT_EQ(glRenderMode(GL_RENDER), 2);
    EXPECT_EQ(buf[1], 2.0f);
    // Leaving render mode has no count to report.
    EXPECT_EQ(glRenderMode(GL_RENDER), 0);
}

TEST_F(FeedbackTest, ErrorsChangeNothing) {
    struct Case {
        const char *what;
        // The lambdas capture nothing so that they convert to a plain function pointer; the buffer
        // therefore comes in as an argument.
        void (*call)(GLfloat *);
        GLenum error;
    } cases[] = {
        {"bad type", [](GLfloat *b) { glFeedbackBuffer(8, GL_RGB, b); }, GL_INVALID_ENUM},
        {"negative size", [](GLfloat *b) { glFeedbackBuffer(-1, GL_2D, b); }, GL_INVALID_VALUE},
        {"inside Begin/End",
         [](GLfloat *b) {
             glBegin(GL_POINTS);
             glFeedbackBuffer(8, GL_2D, b);
             glEnd();
         },
         GL_INVALID_OPERATION},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.call(buf.data());
        EXPECT_EQ(glGetError(), c.error);
        // Starts as a non-null address, so that the null found below must have been written by
        // glGetPointerv. These cases have to run before the first successful glFeedbackBuffer,
        // while the stored pointer is still null.
        GLvoid *p = &p;
        glGetPointerv(GL_FEEDBACK_BUFFER_POINTER, &p);
        EXPECT_EQ(p, nullptr);
    }
    // Feedback without a buffer.
    EXPECT_EQ(glRenderMode(GL_FEEDBACK), 0);
    // The 0 returned above is also what a successful switch from render mode returns; only the
    // error and the unchanged mode tell the two apart.
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER);
    EXPECT_EQ(glRenderMode(GL_RGB), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    // A new buffer while in feedback mode.
    start(GL_2D, 16);
    // Differs from the current buffer in size and type but not in address, so the size and type
    // queries are the ones that show the call was refused.
    glFeedbackBuffer(32, GL_3D, buf.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    GLint size = 0, type = 0;
    glGetIntegerv(GL_FEEDBACK_BUFFER_SIZE, &size);
    glGetIntegerv(GL_FEEDBACK_BUFFER_TYPE, &type);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(type, GL_2D);
    GLvoid *p = nullptr;
    glGetPointerv(GL_FEEDBACK_BUFFER_POINTER, &p);
    EXPECT_EQ(p, buf.data());
    // Render mode inside Begin/End.
    glPassThrough(3.0f);
    glBegin(GL_POINTS);
    EXPECT_EQ(glRenderMode(GL_RENDER), 0);
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_FEEDBACK);
    // The refused switch kept both the mode and the two floats of the pass-through; the
    // glBegin/glEnd pair without vertices added none.
    EXPECT_EQ(glRenderMode(GL_RENDER), 2);
}

TEST_F(FeedbackTest, NothingIsDrawnAndRenderingResumesAfterwards) {
    const size_t slots = 53 * sizeof(void (*)(void));
    std::vector<unsigned char> before(slots);
    // Copies the leading slots of the context's procedure table before feedback starts. The
    // comparison after the return to render mode demands that they are the same again, byte for
    // byte.
    memcpy(before.data(), &ctx->procs, slots);
    const int n = width() * height();
    std::vector<GLuint> colour(colorBuf(), colorBuf() + n);
    const std::vector<uint32_t> depth = depthBits();
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    start(GL_2D);
    // Clears are ignored in feedback mode, so both buffers must keep their old contents.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 0, 0);
    // The three modes send the same quad through polygon, line and point reporting; the later
    // lines and points cover the direct primitives.
    for (GLenum mode : {GL_FILL, GL_LINE, GL_POINT}) {
        glPolygonMode(GL_FRONT_AND_BACK, mode);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1), glVertex2f(1, -1), glVertex2f(1, 1), glVertex2f(-1, 1);
        glEnd();
    }
    glBegin(GL_LINES);
    glVertex2f(-1, 0), glVertex2f(1, 0);
    glEnd();
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    EXPECT_GT(glRenderMode(GL_RENDER), 0);
    // Compares the whole buffers, so a write outside the viewport would be found too.
    EXPECT_EQ(std::vector<GLuint>(colorBuf(), colorBuf() + n), colour);
    EXPECT_EQ(depthBits(), depth);
    EXPECT_EQ(memcmp(before.data(), &ctx->procs, slots), 0);
    // Back in render mode the quad is drawn.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The loop above left the mode at GL_POINT, which would draw only the corners. The red colour
    // set during feedback is still current and is used here.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1), glVertex2f(1, -1), glVertex2f(1, 1), glVertex2f(-1, 1);
    glEnd();
    // Samples a pixel 10 in from the viewport's corner, well inside the quad; the mask leaves out
    // alpha.
    EXPECT_EQ(colorBuf()[(VY + 10) * width() + VX + 10] & 0xFFFFFFu, 0xFF0000u);
}

}  // namespace
