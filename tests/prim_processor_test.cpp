// Primitive processors seen from the back end: which triangles, lines and points each primitive
// type sends, facing and culling, polygon modes with edge flags, provoking vertices, and
// robustness against bad input.
#include <GL/gl.h>
#include <math.h>
#include <string.h>
#include <algorithm>
#include <vector>
#include "gl_fixture.h"
#include "raster/rasTriangle.h"

namespace {

// v keeps the order in which the vertices were passed, which the line loop test relies on; of()
// sorts copies.
struct Call {
    char kind;  // 'F' fill, 'L' line, 'P' point, 'l' line segment, 'p' point
    bool back;
    std::vector<int> v;  // application vertex numbers
};

// The fixture puts its own static procedures into the driver slots and logs what arrives. The
// callbacks get only the context, so they reach the running test through self, which SetUp sets
// and TearDown clears.
struct Recorder : GLContextTest {
    static Recorder *self;
    std::vector<Call> calls;
    // One batch slot per triangle call, not a vertex number; decode() has to read it while the
    // slot still holds that vertex.
    std::vector<int> provoking;
    int vertexCount = 0;

    void SetUp() override {
        GLContextTest::SetUp();
        self = this;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // decode() takes positions back from window coordinates, so the projection must keep them
        // equal to what glVertex2f was given.
        glOrtho(0, 64, 0, 64, -1, 1);
        __glDriverProcs *p = &ctx->procs;
        p->triangleFillFrontUnordered = tri<'F', false>;
        p->triangleFillBackUnordered = tri<'F', true>;
        p->triangleLineFrontUnordered = tri<'L', false>;
        p->triangleLineBackUnordered = tri<'L', true>;
        p->trianglePointFrontUnordered = tri<'P', false>;
        p->trianglePointBackUnordered = tri<'P', true>;
        p->lineUnordered = seg;
        p->pointUnordered = pt;
    }
    void TearDown() override {
        self = nullptr;
        GLContextTest::TearDown();
    }
    // Vertex n sits at a position that encodes n.
    static GLfloat vx(int n) { return 2.0f + (GLfloat)(n % 8) * 7.5f; }
    // Eight columns by eight rows, 7.5 apart: vertex 9 sits at (9.5, 9.5). Positions repeat from
    // 64 on, so tests that check vertex numbers have to stay below that.
    static GLfloat vy(int n) { return 2.0f + (GLfloat)((n / 8) % 8) * 7.5f; }
    // Inverts vx and vy, rounding to the nearest cell so that small errors in the transform don't
    // matter: (9.5, 9.5) gives column 1 and row 1, so 1 * 8 + 1 = 9.
    static int decode(__glContextRec *ctx, int slot) {
        int col = (int)lrintf((ctx->vertices.WindowX[slot] - 2.0f) / 7.5f);
        int row = (int)lrintf((ctx->vertices.WindowY[slot] - 2.0f) / 7.5f);
        return row * 8 + col;
    }
    template <char K, bool B>
    static void tri(__glContextRec *ctx, GLint a, GLint b, GLint c) {
        self->calls.push_back({K, B, {decode(ctx, a), decode(ctx, b), decode(ctx, c)}});
        self->provoking.push_back(ctx->primitive.Provoking);
        // After logging, line and point triangles go on to the rasterizer's own code, which splits
        // them into the edges and corners that seg and pt log. Back faces use the front versions
        // as well, the side being already recorded from B.
        if (K == 'L') rasDrawTriangleLineFrontUnordered(ctx, a, b, c);
        if (K == 'P') rasDrawTrianglePointFrontUnordered(ctx, a, b, c);
    }
    static void seg(__glContextRec *ctx, GLint a, GLint b) {
        self->calls.push_back({'l', false, {decode(ctx, a), decode(ctx, b)}});
    }
    static void pt(__glContextRec *ctx, GLint a) {
        self->calls.push_back({'p', false, {decode(ctx, a)}});
    }

    void vertex(int n) { glVertex2f(vx(n), vy(n)); }
    void draw(GLenum mode, int n) {
        glBegin(mode);
        for (int k = 0; k < n; k++) vertex(k);
        glEnd();
    }
    // Calls of one kind, each as its sorted set of vertices (the processor has decided the face;
    // the fill fallbacks pass even strip triangles in strip order).
    std::vector<std::vector<int>> of(char kind) const {
        std::vector<std::vector<int>> out;
        for (const Call &c : calls) {
            if (c.kind != kind) continue;
            std::vector<int> v = c.v;
            std::sort(v.begin(), v.end());
            out.push_back(v);
        }
        return out;
    }
};
Recorder *Recorder::self = nullptr;

typedef std::vector<std::vector<int>> Tris;

// What OpenGL draws for n vertices of a triangle type.
static Tris expectedTriangles(GLenum mode, int n) {
    // Incomplete groups at the end are dropped: 7 vertices of GL_TRIANGLES give (0,1,2) and
    // (3,4,5), and vertex 6 yields nothing. Corners are sorted to match of(), so winding is not
    // compared.
    Tris t;
    auto add = [&](int a, int b, int c) {
        std::vector<int> v = {a, b, c};
        std::sort(v.begin(), v.end());
        t.push_back(v);
    };
    switch (mode) {
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3) add(i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; i++) (i % 2) ? add(i + 1, i, i + 2) : add(i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        for (int i = 1; i + 1 < n; i++) add(0, i, i + 1);
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4) add(i, i + 1, i + 2), add(i, i + 2, i + 3);
        break;
    case GL_QUAD_STRIP:
        // The diagonal joins the second and third vertices, where GL_QUADS joins the first and
        // third: 0 to 3 give (0,1,2) and (1,3,2), and the next quad starts at vertex 2.
        for (int i = 0; i + 3 < n; i += 2) add(i, i + 1, i + 2), add(i + 1, i + 3, i + 2);
        break;
    }
    return t;
}

TEST_F(Recorder, EveryTriangleTypeSendsItsTrianglesInOrder) {
    const GLenum modes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN,
                            GL_POLYGON,   GL_QUADS,          GL_QUAD_STRIP};
    for (GLenum mode : modes)
        for (int n = 0; n <= 40; n++) {
            calls.clear();
            draw(mode, n);
            EXPECT_EQ(of('F'), expectedTriangles(mode, n)) << "mode " << mode << " with " << n;
            EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        }
}

// Segments are pairs with the smaller number first, in sorted order. A loop of 2 gives {0,1}
// twice, out and back, and a loop of 1 gives nothing.
static Tris expectedSegments(GLenum mode, int n) {
    Tris s;
    auto add = [&](int a, int b) { s.push_back({std::min(a, b), std::max(a, b)}); };
    if (mode == GL_LINES)
        for (int i = 0; i + 1 < n; i += 2) add(i, i + 1);
    if (mode == GL_LINE_STRIP || mode == GL_LINE_LOOP)
        for (int i = 0; i + 1 < n; i++) add(i, i + 1);
    if (mode == GL_LINE_LOOP && n >= 2) add(n - 1, 0);
    std::sort(s.begin(), s.end());
    return s;
}

TEST_F(Recorder, EveryLineTypeAndPoints) {
    for (GLenum mode : {GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP})
        for (int n = 0; n <= 30; n++) {
            calls.clear();
            draw(mode, n);
            Tris got = of('l');
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expectedSegments(mode, n)) << "mode " << mode << " with " << n;
        }
    for (int n = 0; n <= 20; n++) {
        calls.clear();
        draw(GL_POINTS, n);
        ASSERT_EQ((int)of('p').size(), n);
        for (int k = 0; k < n; k++) EXPECT_EQ(of('p')[k][0], k);
    }
}

// Every segment runs forward, the closing one last, so the stipple continues around the loop
// and each joint is the end of one segment and the start of the next.
TEST_F(Recorder, LineLoopSegmentsRunForwardAndCloseLast) {
    // With 2 vertices the segments are 0-1 and 1-0. calls is read directly, since of() would sort
    // away the direction.
    for (int n : {2, 3, 12, 13, 20}) {
        calls.clear();
        draw(GL_LINE_LOOP, n);
        ASSERT_EQ((int)calls.size(), n) << n;
        for (int k = 0; k < n; k++)
            EXPECT_EQ(calls[k].v, (std::vector<int>{k, (k + 1) % n}))
                << n << " vertices, segment " << k;
    }
}

// What should reach the fill procedures for one counter-clockwise and one clockwise triangle. With
// GL_CW in front and GL_BACK culled, the counter-clockwise one is a back face and vanishes, while
// the clockwise one is drawn.
struct FacingCase {
    GLenum frontFace;
    bool cull;
    GLenum cullFace;
    bool ccwDrawn, ccwBack, cwDrawn, cwBack;
};
const FacingCase facingCases[] = {
    {GL_CCW, false, GL_BACK, true, false, true, false},  // no facing needed: all front
    {GL_CCW, true, GL_BACK, true, false, false, false},
    {GL_CCW, true, GL_FRONT, false, false, true, false},
    {GL_CW, true, GL_BACK, false, false, true, false},
    {GL_CW, true, GL_FRONT, true, false, false, false},
    {GL_CCW, true, GL_FRONT_AND_BACK, false, false, false, false},
    {GL_CW, true, GL_FRONT_AND_BACK, false, false, false, false}};

TEST_F(Recorder, CullingWithBothFrontFaceDirections) {
    for (const FacingCase &c : facingCases) {
        glFrontFace(c.frontFace);
        glCullFace(c.cullFace);
        c.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        for (bool ccw : {true, false}) {
            calls.clear();
            glBegin(GL_TRIANGLES);
            // Vertices 0, 1, 9 run right, then up, hence counter-clockwise; swapping the last two
            // reverses the winding.
            vertex(0), ccw ? (vertex(1), vertex(9)) : (vertex(9), vertex(1));
            glEnd();
            bool drawn = ccw ? c.ccwDrawn : c.cwDrawn;
            SCOPED_TRACE(testing::Message() << "front " << std::hex << c.frontFace << " cull "
                                            << c.cull << " " << c.cullFace << " ccw " << ccw);
            EXPECT_EQ(of('F').size(), drawn ? 1u : 0u);
        }
    }
}

TEST_F(Recorder, PolygonModesPerFace) {
    glPolygonMode(GL_FRONT, GL_LINE);
    glPolygonMode(GL_BACK, GL_FILL);
    for (GLenum face : {GL_CCW, GL_CW}) {
        glFrontFace(face);
        calls.clear();
        glBegin(GL_TRIANGLES);
        vertex(0), vertex(1), vertex(9);   // counter-clockwise
        vertex(2), vertex(11), vertex(3);  // clockwise
        glEnd();
        Tris lines = of('L'), fills = of('F');
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(fills.size(), 1u);
        // Sorted lists begin with 0 for the counter-clockwise triangle and 2 for the clockwise
        // one. When GL_CCW is front, the first is outlined and the second filled; GL_CW swaps
        // them.
        EXPECT_EQ(lines[0][0], face == GL_CCW ? 0 : 2);
        EXPECT_EQ(fills[0][0], face == GL_CCW ? 2 : 0);
    }
}

TEST_F(Recorder, ZeroAreaIsBackFacingAndCulledByEitherMode) {
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_LINE);
    glBegin(GL_TRIANGLES);
    // Vertices 0, 1 and 2 lie in one row, so the area is zero. The triangle takes the back mode,
    // GL_LINE, yet below it must also vanish when front faces are culled.
    vertex(0), vertex(1), vertex(2);
    glEnd();
    EXPECT_EQ(of('L').size(), 1u);
    for (GLenum cull : {GL_FRONT, GL_BACK}) {
        calls.clear();
        glEnable(GL_CULL_FACE);
        glCullFace(cull);
        glBegin(GL_TRIANGLES);
        vertex(0), vertex(1), vertex(2);
        glEnd();
        EXPECT_TRUE(calls.empty());
    }
}

// Line mode: the outline of each primitive, each edge once, never a diagonal.
struct EdgeCase {
    GLenum mode;
    int n;
    std::vector<std::vector<int>> edges;
};

TEST_F(Recorder, LineModeDrawsOutlinesWithoutDiagonals) {
    // Repeated edges count in the comparison. The strip's triangles (0,1,8) and (1,8,9) share 1-8,
    // which must come once, and the quad strip's two quads share 8-9 the same way.
    const EdgeCase cases[] = {
        {GL_QUADS, 4, {{0, 1}, {1, 9}, {8, 9}, {0, 8}}},
        {GL_TRIANGLE_STRIP, 4, {{1, 8}, {1, 9}, {8, 9}, {0, 8}, {0, 1}}},
        {GL_QUAD_STRIP, 6, {{0, 1}, {1, 9}, {8, 9}, {0, 8}, {9, 17}, {16, 17}, {8, 16}}},
    };
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const int pos[] = {0, 1, 8, 9, 16, 17};  // a 2-wide column of vertices
    for (const EdgeCase &c : cases) {
        calls.clear();
        glBegin(c.mode);
        if (c.mode == GL_QUADS)
            vertex(0), vertex(1), vertex(9), vertex(8);
        else
            for (int k = 0; k < c.n; k++) vertex(pos[k]);
        glEnd();
        Tris got = of('l'), want = c.edges;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "mode " << c.mode;
    }
}

// An edge belongs to the vertex that starts it: the flag off at vertex 1 hides 1-9 alone. In point
// mode the flag hides the vertex itself, so 9 is missing. The flag is current state and has to be
// switched back on before the next vertex.
TEST_F(Recorder, EdgeFlagsHideQuadEdgesInLineAndPointMode) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBegin(GL_QUADS);
    vertex(0);
    glEdgeFlag(GL_FALSE);
    vertex(1);
    glEdgeFlag(GL_TRUE);
    vertex(9), vertex(8);
    glEnd();
    Tris got = of('l');
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Tris{{0, 1}, {0, 8}, {8, 9}}));
    calls.clear();
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    glBegin(GL_QUADS);
    vertex(0), vertex(1);
    glEdgeFlag(GL_FALSE);
    vertex(9);
    glEdgeFlag(GL_TRUE);
    vertex(8);
    glEnd();
    got = of('p');
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Tris{{0}, {1}, {8}}));
}

TEST_F(Recorder, FlatShadingProvokingVertices) {
    ctx->state.light_ShadingModel = GL_FLAT;  // as glShadeModel stores it
    // The field is written directly, without glShadeModel, so the two valid fields are set by
    // hand.
    ctx->valid.PrimProcessor = ctx->valid.All = 1;
    draw(GL_TRIANGLE_STRIP, 5);
    ASSERT_EQ(provoking.size(), 3u);
    for (int k = 0; k < 3; k++) EXPECT_EQ(decode(ctx, provoking[k]), k + 2);
    provoking.clear();
    draw(GL_QUADS, 4);
    ASSERT_EQ(provoking.size(), 2u);
    // A quad's provoking vertex is its last, so even the triangle (0,1,2), sent first, names
    // vertex 3, which is not one of its corners.
    EXPECT_EQ(decode(ctx, provoking[0]), 3);
}

TEST_F(Recorder, LongFanReusesTheRing) {
    // The fan's 12 triangles run from (0,1,2) to (0,12,13), so vertex 0 must stay available while
    // later vertices replace earlier ones.
    draw(GL_TRIANGLE_FAN, 14);
    EXPECT_EQ(of('F'), expectedTriangles(GL_TRIANGLE_FAN, 14));
}

TEST_F(Recorder, SecondBeginRestartsAndEndOutsideIsHarmless) {
    glBegin(GL_TRIANGLES);
    vertex(0), vertex(1);
    // The second Begin raises GL_INVALID_OPERATION, drops vertices 0 and 1 and starts over,
    // leaving one triangle of 2, 3 and 4.
    glBegin(GL_TRIANGLES);
    vertex(2), vertex(3), vertex(4);
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    ASSERT_EQ(of('F').size(), 1u);
    EXPECT_EQ(of('F')[0], (std::vector<int>{2, 3, 4}));
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glBegin(10);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    EXPECT_FALSE(__glInsideBeginEnd(ctx));
}

TEST_F(Recorder, MoreThanAMillionVerticesInOneStrip) {
    const int n = (1 << 20) + 7;
    glBegin(GL_TRIANGLE_STRIP);
    // The vertices cycle through the four corners of one cell, and three in a row are distinct
    // corners, so no triangle has zero area. 1048583 vertices give 1048581 triangles.
    for (int k = 0; k < n; k++) glVertex2f(vx(k % 2), vy(k % 4 < 2 ? 0 : 8));
    glEnd();
    EXPECT_EQ((int)of('F').size(), n - 2);
}

TEST_F(Recorder, BadCoordinatesNeverCrash) {
    // The table covers NaN, infinities, w of 0 and values that overflow on division: 1e30 / 1e-30
    // is beyond float. Good vertices are mixed in so that primitives join both kinds. The test
    // asks only that the calls return and leave no GL error.
    const GLfloat inf = INFINITY, nan = NAN;
    const GLfloat bad[][4] = {{nan, 1, 0, 1}, {inf, 2, 0, 1},        {-inf, 0, inf, 1},
                              {1, 1, 0, 0},   {1e30f, -1e30f, 0, 1}, {3, 4, 0, nan},
                              {0, 0, 0, 0},   {5, 5, 1e30f, 1e-30f}};
    for (GLenum mode :
         {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_POLYGON, GL_QUADS, GL_LINE_LOOP, GL_POINTS})
        for (const auto &b : bad) {
            glBegin(mode);
            glVertex4fv(b);
            vertex(1);
            glVertex4f(b[1], b[0], b[2], b[3]);
            vertex(9);
            glVertex4fv(b);
            vertex(2);
            glEnd();
        }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(PrimitiveCache, TheLeastRecentlyFetchedProcessorIsEvicted) {
    void *c = vexaTestCreateContext(16, 16, VEXA_TEST_ALL);
    __glContextRec *ctx = (__glContextRec *)c;
    // 33 (type, needs) combinations: ten types under three needs values, three under a fourth
    struct Combo {
        GLenum face, mode, prim;
    };
    std::vector<Combo> combos;
    for (GLenum face : {GL_CCW, GL_CW})
        for (GLenum mode : {GL_FILL, GL_LINE})
            for (GLenum prim = GL_POINTS; prim <= GL_POLYGON; prim++)
                if (combos.size() < 33) combos.push_back({face, mode, prim});
    auto fetch = [&](const Combo &k) {  // true when the processor had to be generated
        glFrontFace(k.face);
        glPolygonMode(GL_FRONT_AND_BACK, k.mode);
        // A generated processor changes the cache codes while a hit leaves them as they are, so
        // comparing with this copy tells the two apart.
        GLuint before[__GL_PRIM_CACHE_SLOTS];
        memcpy(before, ctx->primitive.CacheCode, sizeof before);
        glBegin(k.prim);
        glEnd();
        // the needs changed with every combination, so each Begin fetches
        ctx->primitive.CacheProcess[k.prim] = nullptr;
        return memcmp(before, ctx->primitive.CacheCode, sizeof before) != 0;
    };
    for (const Combo &k : combos) EXPECT_TRUE(fetch(k));
    // Fetching combination 0 again pushes out combination 1, by then the least recently fetched,
    // so the loop below starts at 2.
    EXPECT_TRUE(fetch(combos[0]));  // evicted by the 33rd
    for (size_t k = 2; k < combos.size(); k++) EXPECT_FALSE(fetch(combos[k])) << k;
    vexaTestDestroyContext(c);
}

}  // namespace
