// Queries, errors and strings as OpenGL 1.1 defines them, checked through the GL entry points.
#include <GL/gl.h>
#include <string.h>

#include <string>

#include "raster_helpers.h"

namespace {

struct ConformanceQuery : RasterTest {};

// True when the blank-separated list holds the name as a whole word.
bool hasToken(const char *list, const char *name) {
    const size_t n = strlen(name);
    // A hit inside a longer word is skipped and the search resumes after it. Looking for
    // "GL_EXT_abgr" in "GL_EXT_abgrx GL_EXT_abgr" rejects the first hit because an x follows, then
    // accepts the second. The name must not be empty, because its length is the step.
    for (const char *p = list; (p = strstr(p, name)) != nullptr; p += n) {
        // The first test guards the read of p[-1], which would fall before the list when the match
        // is at its start.
        bool starts = p == list || p[-1] == ' ';
        bool ends = p[n] == ' ' || p[n] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

TEST_F(ConformanceQuery, IntegerFormsOfColoursSpanTheWholeRange) {
    const GLfloat white[4] = {1, 1, 1, 1}, half[4] = {0.5f, 0, 1, 1};
    glClearColor(1, 0, 0.5f, 1);
    glColor4f(1, 0, 0.5f, 1);
    glFogfv(GL_FOG_COLOR, half);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
    struct Case {
        const char *what;
        void (*get)(GLint *);
        GLint expect[4];
    };
    // Floats map to integers by ((2^32 - 1) * c - 1) / 2. So 1 gives 2147483647, 0.5 gives
    // 1073741823.25, kept as 1073741823, and 0 gives -0.5, expected back as 0.
    const GLint one = 2147483647, mid = 1073741823;
    const Case cases[] = {
        {"clear colour",
         [](GLint *v) { glGetIntegerv(GL_COLOR_CLEAR_VALUE, v); },
         {one, 0, mid, one}},
        {"current colour",
         [](GLint *v) { glGetIntegerv(GL_CURRENT_COLOR, v); },
         {one, 0, mid, one}},
        {"fog colour", [](GLint *v) { glGetIntegerv(GL_FOG_COLOR, v); }, {mid, 0, one, one}},
        {"scene ambient",
         [](GLint *v) { glGetIntegerv(GL_LIGHT_MODEL_AMBIENT, v); },
         {one, one, one, one}},
        {"light 0 diffuse",
         [](GLint *v) { glGetLightiv(GL_LIGHT0, GL_DIFFUSE, v); },
         {one, one, one, one}},
        {"material specular",
         [](GLint *v) { glGetMaterialiv(GL_FRONT, GL_SPECULAR, v); },
         {one, one, one, one}},
        {"environment colour",
         [](GLint *v) { glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, v); },
         {one, one, one, one}},
    };
    for (const Case &c : cases) {
        // No expected component is negative, so one the query leaves unwritten shows up as -1.
        // Light 0's diffuse colour is never set here and relies on its initial white.
        GLint v[4] = {-1, -1, -1, -1};
        c.get(v);
        for (int i = 0; i < 4; i++) EXPECT_EQ(v[i], c.expect[i]) << c.what << " [" << i << "]";
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(ConformanceQuery, SelectionDepthsReachTheWholeUnsignedRange) {
    struct Case {
        GLfloat depth;
        GLuint expect;
    };
    // Depths are scaled by 2^32 - 1. Half of that is 2147483647.5, and dropping the fraction gives
    // 0x7FFFFFFF.
    const Case cases[] = {{0.0f, 0u}, {1.0f, 0xFFFFFFFFu}, {0.5f, 0x7FFFFFFFu}};
    for (const Case &c : cases) {
        GLuint buf[8] = {};
        // The buffer must be given before selection mode starts, and the name stack calls must
        // come after it, since they are ignored in other modes.
        glSelectBuffer(8, buf);
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(7);
        glBegin(GL_POINTS);
        glVertex3f(10, 10, objZ(c.depth));
        glEnd();
        ASSERT_EQ(glRenderMode(GL_RENDER), 1) << c.depth;
        // A hit record holds the name count, the smallest depth, the largest depth and then the
        // names. One point is the whole primitive, so both depths are equal.
        EXPECT_EQ(buf[1], c.expect) << c.depth;
        EXPECT_EQ(buf[2], c.expect) << c.depth;
    }
}

TEST_F(ConformanceQuery, PolygonOffsetEnablesAreQueryableState) {
    const GLenum caps[] = {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT};
    for (GLenum cap : caps) {
        // 9 is neither GL_FALSE nor GL_TRUE, so a query that rejects the enum and writes nothing
        // fails the comparison.
        GLboolean b = 9;
        glGetBooleanv(cap, &b);
        EXPECT_EQ(b, GL_FALSE) << std::hex << cap;
        glEnable(cap);
        GLint i = 9;
        glGetIntegerv(cap, &i);
        EXPECT_EQ(i, 1) << std::hex << cap;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << std::hex << cap;
    }
}

TEST_F(ConformanceQuery, BadTextureBordersAndFormatsAreInvalidValues) {
    struct Case {
        const char *what;
        void (*call)();
    };
    // A null image pointer is legal and just leaves the texels undefined, so the border or
    // internal format is what each call gets wrong. Component counts 1 to 4 are accepted by
    // glTexImage but not by glCopyTexImage, hence the 3 and 4 in the copy cases.
    const Case cases[] = {
        {"2D border 2",
         [] { glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 2, GL_RGBA, GL_UNSIGNED_BYTE, 0); }},
        {"1D border -1",
         [] { glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, -1, GL_RGBA, GL_UNSIGNED_BYTE, 0); }},
        {"proxy border 3",
         [] {
             // A proxy target reports an image that is too large by zeroing its state, but a bad
             // border must still raise an error.
             glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 4, 4, 3, GL_RGBA, GL_UNSIGNED_BYTE, 0);
         }},
        {"copy border 2", [] { glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 2); }},
        {"copy into 3 components", [] { glCopyTexImage2D(GL_TEXTURE_2D, 0, 3, 0, 0, 4, 4, 0); }},
        {"copy into 4 components", [] { glCopyTexImage1D(GL_TEXTURE_1D, 0, 4, 0, 0, 4, 0); }},
        {"internal format 5",
         [] { glTexImage2D(GL_TEXTURE_2D, 0, 5, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0); }},
    };
    for (const Case &c : cases) {
        c.call();
        // Reading the error also clears it, so each case starts with no error pending.
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << c.what;
    }
}

TEST_F(ConformanceQuery, ScissorBoxStartsAsTheWindow) {
    GLint box[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], width());
    EXPECT_EQ(box[3], height());
    // With the scissor test on, the clear reaches only the box. White in both opposite corners
    // shows that the initial box really covers the window, beyond what the query reports.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(width() - 1, height() - 1), 0xFFFFFFFFu);
}

TEST_F(ConformanceQuery, ExtensionsListBothSpellingsEachFollowedByABlank) {
    const char *ext = (const char *)glGetString(GL_EXTENSIONS);
    ASSERT_NE(ext, nullptr);
    // The comparison is case-sensitive, so the two spellings are separate words and neither can
    // stand in for the other.
    EXPECT_TRUE(hasToken(ext, "GL_EXT_abgr")) << ext;
    EXPECT_TRUE(hasToken(ext, "GL_EXT_ABGR")) << ext;
    const size_t n = strlen(ext);
    // Stops the test on an empty string, where n - 1 would wrap round and index far outside it.
    ASSERT_GT(n, 0u);
    EXPECT_EQ(ext[n - 1], ' ');
    EXPECT_EQ(strstr(ext, "  "), nullptr);
}

TEST(ConformanceContext, SingleBufferedContextReadsTheFrontBuffer) {
    // No fixture is used here: the test makes its own context, and the GL calls that follow act on
    // it until it is destroyed.
    void *ctx = vexaTestCreateContext(8, 8, VEXA_TEST_DEPTH);
    ASSERT_NE(ctx, nullptr);
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_BUFFER, &read);
    glGetIntegerv(GL_DRAW_BUFFER, &draw);
    EXPECT_EQ(read, GL_FRONT);
    EXPECT_EQ(draw, GL_FRONT);
    // A single-buffered context has no back buffer, so naming it is an invalid operation although
    // GL_BACK is a valid enum.
    glReadBuffer(GL_BACK);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    vexaTestDestroyContext(ctx);
}

TEST(ConformanceContext, DestroyMessageGoesToStandardError) {
    void *ctx = vexaTestCreateContext(8, 8, VEXA_TEST_ALL);
    ASSERT_NE(ctx, nullptr);
    // Capture starts after creation, so only what destruction prints is examined.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    vexaTestDestroyContext(ctx);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("***** __glDestroyContext"), std::string::npos);
}

TEST(ConformanceRasterPos, PixelCornerPositionsStayOnTheirPixel) {
    void *ctx = vexaTestCreateContext(400, 400, VEXA_TEST_ALL);
    ASSERT_NE(ctx, nullptr);
    glViewport(0, 0, 400, 400);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, which is still the identity in a new context, so no
    // glLoadIdentity is needed.
    glOrtho(0, 400, 0, 400, -1, 1);
    // The scale 2 / 400 has no exact binary form, so a transformed corner could land just below
    // its integer and belong to the previous pixel. y runs down as x runs up, which tries all 400
    // values on both axes.
    for (int x = 0; x < 400; x++) {
        glRasterPos2f((GLfloat)x, (GLfloat)(399 - x));
        GLfloat p[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, p);
        // Equality is exact on purpose: a tolerance would accept 9.9999 for 10, which truncates to
        // pixel 9.
        ASSERT_EQ(p[0], (GLfloat)x);
        ASSERT_EQ(p[1], (GLfloat)(399 - x));
    }
    vexaTestDestroyContext(ctx);
}
