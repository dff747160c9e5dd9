// Selection render mode: hit records, depth ranges, the name stack, picking and overflow.
#include <GL/gl.h>
#include <algorithm>
#include <vector>
#include "gl_fixture.h"

namespace {

// Drives selection mode through the GL entry points and checks the hit records it leaves in a
// client buffer. The fixture fills the buffer with a marker word, enters selection, lets the test
// draw under a name stack, then leaves selection and decodes the raw words into hits. A buffer
// must be set before selection is entered, and the records may be read only after it is left.
// Tests that expect overflow or a mode error call glRenderMode themselves, because the decoder
// expects a count that is not negative.
struct Hit {
    std::vector<GLuint> names;
    GLuint zmin, zmax;
};

// Identity matrices, full viewport: object coordinates are normalized device coordinates.
struct SelectTest : GLContextTest {
    std::vector<GLuint> buf = std::vector<GLuint>(256, 0xDEADBEEFu);
    void SetUp() override {
        GLContextTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The marker is written again on each start, so words left by an earlier session can't pass
    // for new ones. Entering from render mode returns 0 because no hits are pending.
    void start(GLsizei size = 256) {
        std::fill(buf.begin(), buf.end(), 0xDEADBEEFu);
        glSelectBuffer(size, buf.data());
        ASSERT_EQ(glRenderMode(GL_SELECT), 0);
    }
    // Window depth of object z, scaled as hit records hold it.
    static GLuint scaled(GLfloat z) {
        // This assumes the default depth range: z = -1 gives 0, z = 0 gives 2147483647 and z = 1
        // gives 4294967295. The product is taken in double because a float would round 4294967295
        // up to 2^32, which doesn't fit a GLuint.
        GLfloat d = (z + 1) * 0.5f;
        return (GLuint)((double)d * 4294967295.0);
    }
    // Leaving selection returns the number of records. Each one is a name count, the smallest and
    // largest depth, then the names from the bottom of the stack up, so the next record starts 3 +
    // count words later. The marker check at the end needs at least one unused word in the buffer.
    std::vector<Hit> finish() {
        GLint n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0);
        std::vector<Hit> hits;
        size_t i = 0;
        for (GLint h = 0; h < n; h++) {
            GLuint count = buf[i];
            Hit hit{{}, buf[i + 1], buf[i + 2]};
            hit.names.assign(buf.begin() + i + 3, buf.begin() + i + 3 + count);
            i += 3 + count;
            hits.push_back(hit);
        }
        EXPECT_EQ(buf[i], 0xDEADBEEFu) << "words after the last record";
        return hits;
    }
    static void triangle(GLfloat x, GLfloat y, GLfloat z0, GLfloat z1, GLfloat z2,
                         GLfloat s = 0.2f) {
        glBegin(GL_TRIANGLES);
        glVertex3f(x, y, z0), glVertex3f(x + s, y, z1), glVertex3f(x, y + s, z2);
        glEnd();
    }
};

// The name stack doesn't change between the two triangles, so both hits go into one record whose
// range grows to cover z from -0.4 to 0.6. The tolerance of 512 is two float steps for depths
// between 0.5 and 1, where one step is 2^-24, or 256 after scaling.
TEST_F(SelectTest, TrianglesUnderOneNameWidenOneRecord) {
    start();
    glInitNames();
    glPushName(7);
    triangle(0, 0, 0.2f, -0.4f, 0.1f);
    triangle(0.3f, 0, 0.6f, 0.0f, 0.5f);
    auto hits = finish();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].names, std::vector<GLuint>{7});
    EXPECT_NEAR((double)hits[0].zmin, (double)scaled(-0.4f), 512.0);
    EXPECT_NEAR((double)hits[0].zmax, (double)scaled(0.6f), 512.0);
}

TEST_F(SelectTest, NameStackChangesOpenNewRecords) {
    start();
    // No glInitNames is needed first, since entering selection empties the stack.
    glPushName(1);
    triangle(0, 0, 0.5f, 0.5f, 0.5f);
    glLoadName(2);
    triangle(0, 0, -0.5f, -0.5f, -0.5f);
    glPushName(3);  // nested names, bottom first
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0), glVertex3f(0.5f, 0, 0);
    glEnd();
    // The pop closes the record for {2, 3}. The next hit is again under {2} but gets a record of
    // its own, because records with equal names are not merged.
    glPopName();
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0.25f);
    glEnd();
    glInitNames();
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
    auto hits = finish();
    ASSERT_EQ(hits.size(), 5u);
    const std::vector<std::vector<GLuint>> names = {{1}, {2}, {2, 3}, {2}, {}};
    for (size_t k = 0; k < hits.size(); k++) EXPECT_EQ(hits[k].names, names[k]) << k;
    EXPECT_GT(hits[0].zmin, hits[1].zmax);  // the first object lies behind the second
    EXPECT_EQ(hits[3].zmin, hits[3].zmax);
}

// Pushing a name without a hit must write nothing either; with no records, the decoder finds the
// marker still in the first word.
TEST_F(SelectTest, RejectedAndCulledPrimitivesAreNoHits) {
    glEnable(GL_CULL_FACE);
    start();
    glPushName(1);
    triangle(2, 2, 0, 0, 0);  // outside the view volume
    glBegin(GL_TRIANGLES);    // clockwise: culled
    glVertex2f(0, 0), glVertex2f(0, 0.5f), glVertex2f(0.5f, 0);
    glEnd();
    glRasterPos2f(3, 0);  // invalid raster position
    EXPECT_TRUE(finish().empty());
}

TEST_F(SelectTest, RasterPositionAndExtremeDepths) {
    start();
    glPushName(4);
    // A valid raster position counts as a hit by itself, with no drawing, so name 4 gets a record
    // with a single depth.
    glRasterPos3f(0, 0, 0.5f);
    glLoadName(5);
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 1), glVertex3f(0, 0, -1);
    glEnd();
    auto hits = finish();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].zmin, hits[0].zmax);
    EXPECT_NEAR((double)hits[0].zmin, (double)scaled(0.5f), 512.0);
    // Points exactly on the near and far planes count as inside and reach both ends of the range,
    // so these comparisons are exact.
    EXPECT_EQ(hits[1].zmin, 0u);
    EXPECT_EQ(hits[1].zmax, 0xFFFFFFFFu);
}

TEST_F(SelectTest, ClippedTriangleDepthsComeFromItsVisiblePart) {
    start();
    // Crosses the far plane: the part beyond it must not widen the range past depth 1.
    glBegin(GL_TRIANGLES);
    glVertex3f(0, 0, 0), glVertex3f(0.5f, 0, 3), glVertex3f(0, 0.5f, 0);
    glEnd();
    auto hits = finish();
    ASSERT_EQ(hits.size(), 1u);
    // A hit under an empty name stack still makes a record, with a name count of 0.
    EXPECT_EQ(hits[0].names.size(), 0u);
    EXPECT_NEAR((double)hits[0].zmin, (double)scaled(0), 512.0);
    EXPECT_NEAR((double)hits[0].zmax, 4294967295.0, 512.0);
}

TEST_F(SelectTest, LineModePolygonHitsThroughAllVerticesWhateverItsEdgeFlags) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    start();
    glBegin(GL_TRIANGLES);
    glEdgeFlag(GL_TRUE), glVertex3f(0, 0, 0);
    glEdgeFlag(GL_FALSE), glVertex3f(0.5f, 0, 0.8f);  // its edge is not drawn, its depth counts
    // Neither edge meeting at this vertex is drawn, yet it supplies the smallest depth, 0.1 before
    // scaling.
    glEdgeFlag(GL_FALSE), glVertex3f(0, 0.5f, -0.8f);
    glEnd();
    auto hits = finish();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR((double)hits[0].zmin, (double)scaled(-0.8f), 512.0);
    EXPECT_NEAR((double)hits[0].zmax, (double)scaled(0.8f), 512.0);
}

// A projection that maps a small window region around (x, y) onto the whole view volume.
static void pickMatrix(double x, double y, double w, double h, const GLint vp[4]) {
    glTranslatef((GLfloat)((vp[2] - 2 * (x - vp[0])) / w), (GLfloat)((vp[3] - 2 * (y - vp[1])) / h),
                 0);
    glScalef((GLfloat)(vp[2] / w), (GLfloat)(vp[3] / h), 1);
}

TEST_F(SelectTest, PickingFindsTheObjectsUnderTheCursor) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // Three squares in window units: two overlap at (20, 20), one alone at (48, 48).
    struct Square {
        GLuint name;
        GLfloat x0, y0, x1, y1, depth;
    } squares[] = {
        {10, 10, 10, 30, 30, 0.25f}, {11, 15, 15, 25, 25, 0.75f}, {12, 40, 40, 56, 56, 0.5f}};
    struct Case {
        double x, y;
        std::vector<GLuint> names;
    } cases[] = {{20, 20, {10, 11}}, {12, 12, {10}}, {48, 48, {12}}, {35, 5, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        pickMatrix(c.x, c.y, 2, 2, vp);
        glOrtho(0, width(), 0, height(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        start();
        glInitNames();
        // glLoadName replaces the top name and is an error on an empty stack, so a placeholder is
        // pushed first.
        glPushName(0);
        for (const Square &s : squares) {
            glLoadName(s.name);
            // glOrtho with -1 and 1 negates z, so depth 0.25 needs z = 0.5, which becomes -0.5 and
            // then (-0.5 + 1) / 2 = 0.25.
            GLfloat z = 1 - 2 * s.depth;
            glBegin(GL_QUADS);
            glVertex3f(s.x0, s.y0, z), glVertex3f(s.x1, s.y0, z), glVertex3f(s.x1, s.y1, z),
                glVertex3f(s.x0, s.y1, z);
            glEnd();
        }
        auto hits = finish();
        std::vector<GLuint> got;
        for (const Hit &h : hits) {
            ASSERT_EQ(h.names.size(), 1u);
            got.push_back(h.names[0]);
            const Square &s = *std::find_if(std::begin(squares), std::end(squares),
                                            [&](const Square &q) { return q.name == h.names[0]; });
            EXPECT_NEAR(h.zmin / 4294967295.0, s.depth, 1e-5);
            EXPECT_EQ(h.zmin, h.zmax);
        }
        // Records come in the order of drawing, so at (20, 20) name 10 precedes 11.
        EXPECT_EQ(got, c.names);
    }
}

TEST_F(SelectTest, NameStackErrors) {
    struct Case {
        const char *what;
        void (*call)();
        GLenum selectError;  // in select mode; render mode ignores them all
    } cases[] = {
        {"load on empty", [] { glLoadName(1); }, GL_INVALID_OPERATION},
        {"pop on empty", [] { glPopName(); }, GL_STACK_UNDERFLOW},
        {"push past 128",
         [] {
             // This makes 129 pushes, and only the last one overflows.
             for (int k = 0; k <= 128; k++) glPushName(k);
         },
         GL_STACK_OVERFLOW},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        GLint depth = -1;
        glGetIntegerv(GL_NAME_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 0);
        start();
        c.call();
        EXPECT_EQ(glGetError(), c.selectError);
        glRenderMode(GL_RENDER);
    }
    // A full stack keeps its 128 names.
    start();
    for (int k = 0; k < 130; k++) glPushName(k);
    EXPECT_EQ(glGetError(), (GLenum)GL_STACK_OVERFLOW);
    GLint depth = 0;
    glGetIntegerv(GL_NAME_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 128);
    // Name calls between glBegin and glEnd are refused before they act: the push reports an
    // invalid operation although the stack is also full, and glInitNames leaves all 128 names in
    // place.
    glBegin(GL_POINTS);
    glPushName(1);
    glInitNames();
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glGetIntegerv(GL_NAME_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 128);
    glRenderMode(GL_RENDER);
}

TEST_F(SelectTest, OverflowCutsTheRecordAndWritesNothingPastTheBuffer) {
    // One hit under two names needs 5 words.
    for (GLsizei size : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(size);
        start(size);
        glPushName(8), glPushName(9);
        triangle(0, 0, 0, 0, 0);
        glLoadName(10);
        triangle(0, 0, 0, 0, 0);
        EXPECT_EQ(glRenderMode(GL_RENDER), -1);
        for (size_t k = size; k < buf.size(); k++)
            ASSERT_EQ(buf[k], 0xDEADBEEFu) << "written at " << k;
        if (size > 0) {
            // The first word holds the full name count even when the names themselves were cut
            // off.
            EXPECT_EQ(buf[0], 2u);
        }
    }
    // Exactly 5 words hold the count, two depths and names 8 and 9, so a record that just fills
    // the buffer is no overflow.
    start(5);
    glPushName(8), glPushName(9);
    triangle(0, 0, 0, 0, 0);
    EXPECT_EQ(glRenderMode(GL_RENDER), 1);
    EXPECT_EQ(buf[4], 9u);
}

TEST_F(SelectTest, RenderModeSwitchingAndBufferErrors) {
    EXPECT_EQ(glRenderMode(GL_SELECT), 0);  // no buffer yet
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER);
    glSelectBuffer(-1, buf.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    start(64);
    // The buffer can't be replaced during selection; the refused call leaves the size at 64 and
    // the pointer unchanged.
    glSelectBuffer(32, buf.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    GLint size = 0;
    glGetIntegerv(GL_SELECTION_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 64);
    GLvoid *p = nullptr;
    glGetPointerv(GL_SELECTION_BUFFER_POINTER, &p);
    EXPECT_EQ(p, buf.data());
    glPushName(1);
    triangle(0, 0, 0, 0, 0);
    // Re-entering restarts the buffer and empties the name stack.
    EXPECT_EQ(glRenderMode(GL_SELECT), 1);
    GLint depth = -1;
    glGetIntegerv(GL_NAME_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 0);
    triangle(0, 0, 0, 0, 0);
    // The refused switch returns 0 but doesn't use up the pending hit, which the next switch to
    // render mode still reports.
    EXPECT_EQ(glRenderMode(GL_FEEDBACK), 0);  // no feedback buffer: stays in selection
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(glRenderMode(GL_RENDER), 1);
    EXPECT_EQ(buf[0], 0u);  // the restarted record has no names
}

TEST_F(SelectTest, NothingIsDrawnInSelectMode) {
    const int n = width() * height();
    GLuint *colour =
        ctx->state.drawBuffer == GL_BACK ? ctx->buffer.ColorBack : ctx->buffer.ColorFront;
    // The copies are taken before selection starts. The white clear colour would make a clear that
    // went through visible in the comparison.
    std::vector<GLuint> before(colour, colour + n);
    const std::vector<uint32_t> depth = depthBits();
    const std::vector<GLubyte> bits(32, 0xFF);  // 8 rows of 4 bytes (unpack alignment 4)
    glClearColor(1, 1, 1, 1);
    start();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1), glVertex2f(1, -1), glVertex2f(1, 1), glVertex2f(-1, 1);
    glEnd();
    glBegin(GL_LINES);
    glVertex2f(-1, 0), glVertex2f(1, 0);
    glEnd();
    glRasterPos2f(0, 0);
    glBitmap(8, 8, 0, 0, 0, 0, bits.data());
    // The name stack never changes, so everything that hits here shares one record.
    EXPECT_EQ(glRenderMode(GL_RENDER), 1);
    EXPECT_EQ(std::vector<GLuint>(colour, colour + n), before);
    EXPECT_EQ(depthBits(), depth);
}

}  // namespace
