// The direct fill of narrow triangles (colour and depth alone, set up and drawn in one routine)
// against the general pipeline: a table of triangle scenes, each drawn both ways under a table
// of depth states, must leave the same colour and depth buffers bit for bit. And the fill on
// its own hits each pixel of a long thin fan once.
#include <array>
#include <vector>

#include "raster/rasScanline.h"
#include "raster_helpers.h"

namespace {

struct DirectFillTest : RasterTest {
    int width() const override { return 96; }
    int height() const override { return 48; }
};

void vertex(ScatterLcg &r, GLfloat x, GLfloat y, GLfloat depth) {
    glColor4f(r.next(0, 1), r.next(0, 1), r.next(0, 1), r.next(0, 1));
    glVertex3f(x, y, 1.0f - 2.0f * depth);
}

// Triangles of legs up to `size` pixels over the buffer and past its sides, twice over so that
// equal depths meet.
void scatter(GLfloat size, unsigned seed) {
    for (int pass = 0; pass < 2; pass++) {
        ScatterLcg r = {seed + (unsigned)pass}, at = {seed * 7u};
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 150; k++) {
            const GLfloat x = at.next(-6, 100), y = at.next(-6, 52), d = at.next(0.1f, 0.9f);
            vertex(r, x, y, d), vertex(r, x + at.next(-size, size), y + at.next(0, 1), d + 0.05f);
            vertex(r, x + at.next(-size, size), y + at.next(0.3f, size), d - 0.05f);
        }
        glEnd();
    }
}

// A fan of long thin triangles from a point on the left to a rim of close vertices; across
// the thinnest, the colour changes by more per pixel than the vector walk takes.
void thinFan() {
    ScatterLcg r = {3u};
    glBegin(GL_TRIANGLE_FAN);
    vertex(r, 30.37f, 2.3f, 0.4f);
    for (int k = 0; k <= 60; k++) vertex(r, 88.6f - 0.013f * (GLfloat)k, 1.9f + 0.737f * k, 0.6f);
    glEnd();
}

struct Scene {
    const char *name;
    void (*draw)();
};
const Scene scenes[] = {
    {"spans of 1 to 4 pixels", [] { scatter(4, 11u); }},
    {"spans up to 40 pixels", [] { scatter(40, 12u); }},
    {"long thin fan", thinFan},
    {"strip along the right side",
     [] {
         ScatterLcg r = {5u};
         glBegin(GL_TRIANGLE_STRIP);
         for (int k = 0; k <= 30; k++)
             vertex(r, 90.4f + (GLfloat)(k % 2) * 5.9f, 0.7f + 1.55f * k, 0.3f + 0.01f * k);
         glEnd();
     }},
};

struct DepthState {
    const char *name;
    void (*apply)();
};
void depthTest(GLenum f, GLboolean write) {
    glEnable(GL_DEPTH_TEST), glDepthFunc(f), glDepthMask(write);
}
const DepthState states[] = {
    {"no test", [] {}},
    {"less", [] { depthTest(GL_LESS, GL_TRUE); }},
    {"lequal", [] { depthTest(GL_LEQUAL, GL_TRUE); }},
    {"equal", [] { depthTest(GL_EQUAL, GL_TRUE); }},
    {"greater, no write", [] { depthTest(GL_GREATER, GL_FALSE); }},
    {"notequal", [] { depthTest(GL_NOTEQUAL, GL_TRUE); }},
    {"always", [] { depthTest(GL_ALWAYS, GL_TRUE); }},
    {"never", [] { depthTest(GL_NEVER, GL_TRUE); }},
    {"flat, lequal", [] { glShadeModel(GL_FLAT), depthTest(GL_LEQUAL, GL_TRUE); }},
    {"scissor, less",
     [] { depthTest(GL_LESS, GL_TRUE), glEnable(GL_SCISSOR_TEST), glScissor(9, 5, 70, 33); }},
    {"offset, less",
     [] {
         depthTest(GL_LESS, GL_TRUE);
         glEnable(GL_POLYGON_OFFSET_FILL), glPolygonOffset(1.5f, 3.0f);
     }},
};

TEST_F(DirectFillTest, LeavesWhatTheGeneralPipelineLeaves) {
    for (const Scene &scene : scenes)
        for (const DepthState &s : states) {
            std::vector<GLuint> colour[2];
            std::vector<uint32_t> depth[2];
            for (int way = 0; way < 2; way++) {
                pushState(s.apply);
                __glSoftScanProcs &p = ctx->softScanProcs;
                ASSERT_TRUE(p.directFill != nullptr && ctx->rasQueue == nullptr) << s.name;
                if (way == 0) p.processorFunc = rasProcessScanline;
                scene.draw();
                const int n = width() * height();
                colour[way].assign(color(), color() + n);
                depth[way] = depthBits();
                glPopAttrib();
            }
            EXPECT_TRUE(colour[0] == colour[1]) << scene.name << ", " << s.name;
            EXPECT_TRUE(depth[0] == depth[1]) << scene.name << ", " << s.name;
        }
}

// Each triangle of the fan drawn alone through the direct fill: every pixel is hit by at most
// one of them, and every pixel centre well inside the fan by one.
TEST_F(DirectFillTest, HitsEachPixelOfALongThinFanOnce) {
    const GLfloat centre[2] = {30.37f, 2.3f};
    std::vector<std::array<GLfloat, 2>> rim;
    for (int k = 0; k <= 60; k++) rim.push_back({88.6f - 0.013f * (GLfloat)k, 1.9f + 0.737f * k});
    std::vector<int> hits((size_t)width() * height());
    for (size_t k = 0; k + 1 < rim.size(); k++) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_TRIANGLES);
        glVertex2f(centre[0], centre[1]);
        glVertex2f(rim[k][0], rim[k][1]);
        glVertex2f(rim[k + 1][0], rim[k + 1][1]);
        glEnd();
        ASSERT_TRUE(ctx->softScanProcs.directFill != nullptr);
        for (size_t i = 0; i < hits.size(); i++) hits[i] += color()[i] != 0;
    }
    for (int y = 0; y < height(); y++)
        for (int x = 0; x < width(); x++) {
            const int h = hits[(size_t)y * width() + x];
            ASSERT_LE(h, 1) << "hit twice at " << x << "," << y;
            for (size_t k = 0; k + 1 < rim.size(); k++) {
                const double t[3][2] = {
                    {centre[0], centre[1]}, {rim[k][0], rim[k][1]}, {rim[k + 1][0], rim[k + 1][1]}};
                if (centreCoverage(t, x, y) == 1) {
                    ASSERT_EQ(h, 1) << "gap at " << x << "," << y;
                }
            }
        }
}

}  // namespace
