// Colours as OpenGL 1.1 converts and clamps them: signed integer forms in every path that
// carries them, and clamped colours in feedback.
#include <GL/gl.h>

#include <vector>

#include "raster_helpers.h"

namespace {

// Every case draws over the same square and reads one pixel well inside it, so rules about edge
// coverage cannot affect the colour compared.
struct ConformanceColor : RasterTest {
    // Draws a square in the current colour and returns its centre pixel.
    GLuint square() {
        rect(8, 8, 24, 24);
        return pixel(16, 16);
    }
    // The tolerance of 1 absorbs rounding to 8 bits: short 16384 is 32769 / 65535, or 127.502 on a
    // scale of 255, so a pixel of 127 or 128 passes.
    void expectRGB(GLuint p, int r, int g, int b, const char *what) {
        EXPECT_NEAR(red(p), r, 1) << what;
        EXPECT_NEAR(green(p), g, 1) << what;
        EXPECT_NEAR(blue(p), b, 1) << what;
    }
};

// The call is a plain function pointer, so the same entry can run immediately or while a display
// list is being compiled. The expected components are on a 0 to 255 scale.
struct SignedCase {
    const char *what;
    void (*color)();
    int r, g, b;
};

// (2c + 1) / (2^b - 1), clamped to [0, 1]: 0 is black, the largest value full, negative 0.
const SignedCase kSignedCases[] = {
    {"3b zero", [] { glColor3b(0, 0, 0); }, 0, 0, 0},
    {"3b mixed", [] { glColor3b(-100, 64, 127); }, 0, 129, 255},
    {"4b full", [] { glColor4b(127, -128, 0, 127); }, 255, 0, 0},
    {"3s zero", [] { glColor3s(0, 0, 0); }, 0, 0, 0},
    {"3s mixed", [] { glColor3s(-32768, 16384, 32767); }, 0, 128, 255},
    {"3i zero", [] { glColor3i(0, 0, 0); }, 0, 0, 0},
    {"3i mixed", [] { glColor3i(-2147483647 - 1, 1073741824, 2147483647); }, 0, 128, 255},
    {"3ub", [] { glColor3ub(0, 128, 255); }, 0, 128, 255},
};

}  // namespace

TEST_F(ConformanceColor, SignedIntegerColoursImmediate) {
    for (const SignedCase &c : kSignedCases) {
        c.color();
        expectRGB(square(), c.r, c.g, c.b, c.what);
    }
}

TEST_F(ConformanceColor, SignedIntegerColoursInDisplayLists) {
    for (const SignedCase &c : kSignedCases) {
        // GL_COMPILE records the call without running it, so grey stays current until glCallList.
        // A list that lost its colour would leave the square grey, which matches no case.
        glColor3f(0.5f, 0.5f, 0.5f);
        glNewList(1, GL_COMPILE);
        c.color();
        glEndList();
        glCallList(1);
        expectRGB(square(), c.r, c.g, c.b, c.what);
    }
}

TEST_F(ConformanceColor, SignedIntegerColoursInArrays) {
    const GLfloat quad[] = {8, 8, 24, 8, 24, 24, 8, 24};
    // All four vertices share one colour, so interpolation cannot alter it. Byte -100 gives -199 /
    // 255, clamped to 0, and 64 gives 129 / 255.
    const GLbyte bytes[] = {-100, 64, 127, -100, 64, 127, -100, 64, 127, -100, 64, 127};
    const GLshort shorts[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const GLint ints[] = {0, 2147483647, 0, 0, 2147483647, 0, 0, 2147483647, 0, 0, 2147483647, 0};
    struct Case {
        const char *what;
        GLenum type;
        const void *data;
        int r, g, b;
    };
    const Case cases[] = {
        {"bytes", GL_BYTE, bytes, 0, 129, 255},
        {"shorts", GL_SHORT, shorts, 0, 0, 0},
        {"ints", GL_INT, ints, 0, 255, 0},
    };
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    // The square is not cleared between cases, but each expected colour differs from the one
    // before, so a draw that did nothing would fail.
    for (const Case &c : cases) {
        glColorPointer(3, c.type, 0, c.data);
        glDrawArrays(GL_QUADS, 0, 4);
        expectRGB(pixel(16, 16), c.r, c.g, c.b, c.what);
    }
}

TEST_F(ConformanceColor, FeedbackReportsClampedColours) {
    GLfloat buf[16] = {};
    glEnable(GL_LIGHTING);
    // The out-of-range colour is set while lighting is on and used after it is off, so clamping
    // must still happen by the time the vertex is output.
    glColor3f(2, -1, 0.5f);
    glDisable(GL_LIGHTING);
    glFeedbackBuffer(16, GL_3D_COLOR, buf);
    glRenderMode(GL_FEEDBACK);
    glBegin(GL_POINTS);
    glVertex2f(4, 4);
    glEnd();
    // Leaving feedback mode returns the number of values written: one token, three coordinates and
    // four colour components make 8. glColor3f supplies the alpha of 1 found in buf[7].
    ASSERT_EQ(glRenderMode(GL_RENDER), 8);
    EXPECT_EQ(buf[0], (GLfloat)GL_POINT_TOKEN);
    EXPECT_FLOAT_EQ(buf[4], 1.0f);
    EXPECT_FLOAT_EQ(buf[5], 0.0f);
    EXPECT_FLOAT_EQ(buf[6], 0.5f);
    EXPECT_FLOAT_EQ(buf[7], 1.0f);
    // The rendered colour is the clamped one too.
    expectRGB(square(), 255, 0, 128, "drawn after lighting was turned off");
}
