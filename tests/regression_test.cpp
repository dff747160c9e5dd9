// Minimal call sequences of faults found from outside: hangs, crashes and memory errors.
#include <string.h>

#include <functional>
#include <vector>

#include "raster_helpers.h"

// ---- vertices after glEnd -------------------------------------------------------------------

// How the primitive before the stray vertices is drawn.
enum class Path { Immediate, DisplayList, NestedBegin, DrawElements };

struct StrayVertexCase {
    GLenum mode;
    Path path;
};

struct StrayVertexTest : RasterTest, ::testing::WithParamInterface<StrayVertexCase> {
    void drawSix(GLenum mode) {
        glBegin(mode);
        for (int i = 0; i < 6; i++) glVertex2f(8.0f + 4 * (i % 3), 8.0f + 4 * (i / 3));
        glEnd();
    }
};

TEST_P(StrayVertexTest, VerticesOutsideBeginEndAreIgnored) {
    const StrayVertexCase c = GetParam();
    static const GLfloat xy[12] = {8, 8, 12, 8, 16, 8, 8, 12, 12, 12, 16, 12};
    static const GLubyte idx[6] = {0, 1, 2, 5, 4, 3};
    switch (c.path) {
    case Path::Immediate: drawSix(c.mode); break;
    case Path::DisplayList:
        glNewList(1, GL_COMPILE);
        drawSix(c.mode);
        glEndList();
        glCallList(1);
        break;
    case Path::NestedBegin:
        glBegin(c.mode);
        glVertex2f(1, 1);
        drawSix(c.mode);  // the second glBegin is an error and restarts the primitive
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
        break;
    case Path::DrawElements:
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, xy);
        glDrawElements(c.mode, 6, GL_UNSIGNED_BYTE, idx);
        glDisableClientState(GL_VERTEX_ARRAY);
        break;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    // Enough stray vertices to wrap the vertex batch several times.
    for (int i = 0; i < 40; i++) glVertex2f(10.0f + (i % 7) * 6, 10.0f + (i % 5) * 9);
    EXPECT_EQ(countIf([](GLuint p) { return (p & 0xFFFFFF) != 0; }), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    rect(40, 40, 48, 48);  // the next primitive still draws
    EXPECT_NE(pixel(44, 44) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixel(20, 20) & 0xFFFFFF, 0u);
}

static std::vector<StrayVertexCase> strayVertexCases() {
    std::vector<StrayVertexCase> cases;
    for (GLenum mode : {GL_TRIANGLE_FAN, GL_LINE_LOOP, GL_POLYGON, GL_TRIANGLE_STRIP, GL_LINES})
        for (Path p : {Path::Immediate, Path::DisplayList, Path::NestedBegin, Path::DrawElements})
            cases.push_back({mode, p});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Regression, StrayVertexTest, ::testing::ValuesIn(strayVertexCases()));

// ---- vector setters check their names before reading ---------------------------------------

using RegressionTest = GLContextTest;

// Each call has a bad name and a null pointer: the error comes first, nothing is read.
TEST_F(RegressionTest, VectorSettersRejectBadNamesWithoutReading) {
    const GLenum bad = 0x1234;
    const std::vector<std::function<void()>> calls = {
        [&] { glFogfv(bad, nullptr); },
        [&] { glFogiv(bad, nullptr); },
        [&] { glTexGenfv(GL_S, bad, nullptr); },
        [&] { glTexGendv(GL_S, bad, nullptr); },
        [&] { glTexGeniv(GL_S, bad, nullptr); },
        [&] { glTexGenfv(bad, GL_OBJECT_PLANE, nullptr); },
        [&] { glTexGeniv(bad, GL_TEXTURE_GEN_MODE, nullptr); },
        [&] { glLightfv(GL_LIGHT0, bad, nullptr); },
        [&] { glLightfv(bad, GL_AMBIENT, nullptr); },
        [&] { glLightiv(bad, GL_POSITION, nullptr); },
        [&] { glMaterialfv(GL_FRONT, bad, nullptr); },
        [&] { glMaterialiv(bad, GL_DIFFUSE, nullptr); },
        [&] { glLightModelfv(bad, nullptr); },
        [&] { glLightModeliv(bad, nullptr); },
        [&] { glTexParameterfv(GL_TEXTURE_2D, bad, nullptr); },
        [&] { glTexParameteriv(bad, GL_TEXTURE_BORDER_COLOR, nullptr); },
        [&] { glTexEnvfv(GL_TEXTURE_ENV, bad, nullptr); },
        [&] { glTexEnviv(bad, GL_TEXTURE_ENV_COLOR, nullptr); },
        [&] { glPixelMapfv(bad, 4, nullptr); },
    };
    for (size_t i = 0; i < calls.size(); i++) {
        calls[i]();
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << "call " << i;
    }
}
