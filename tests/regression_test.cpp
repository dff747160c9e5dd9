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

// ---- client memory exactly as far as the pixel-store modes say -----------------------------

// Texel (x, y) of an 8 x 64 RGBA image whose rows are 4 pixels apart (they overlap).
static GLubyte overlappedByte(const std::vector<GLubyte> &src, int x, int y, int c) {
    return src[(size_t)(y * 16 + x * 4 + c)];
}

static std::vector<GLubyte> patternBytes(size_t n) {
    std::vector<GLubyte> v(n);
    for (size_t i = 0; i < n; i++) v[i] = (GLubyte)(i * 7 + 3);
    return v;
}

// Heap buffers of exactly the size the modes give, so the sanitizer sees any byte beyond.
TEST_F(RegressionTest, TextureImagesReadRowsRowLengthApart) {
    const std::vector<GLubyte> src = patternBytes(63 * 16 + 8 * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 4);
    for (bool sub : {false, true}) {
        if (sub) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 8, 64, GL_RGBA, GL_UNSIGNED_BYTE, src.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         src.data());
        }
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        std::vector<GLubyte> out(8 * 64 * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        for (int y = 0; y < 64; y += 9)
            for (int x = 0; x < 8; x += 3)
                EXPECT_EQ(out[(size_t)(y * 32 + x * 4 + 1)], overlappedByte(src, x, y, 1))
                    << "sub " << sub << " texel " << x << "," << y;
    }
}

TEST_F(RegressionTest, OneDimensionalImagesSkipRowsRowLengthApart) {
    const std::vector<GLubyte> src = patternBytes(2 * 16 + 8 * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 4);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 2);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, src.data());
    glTexSubImage1D(GL_TEXTURE_1D, 0, 0, 8, GL_RGBA, GL_UNSIGNED_BYTE, src.data());
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<GLubyte> out(8 * 4);
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    EXPECT_EQ(out[0], src[32]);
    EXPECT_EQ(out[31], src[63]);
}

TEST_F(RegressionTest, GetTexImageWritesRowsPackRowLengthApart) {
    const std::vector<GLubyte> src = patternBytes(8 * 64 * 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, src.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 4);
    std::vector<GLubyte> out(63 * 16 + 8 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Each row overwrites the second half of the one before; the last row is whole.
    for (int x = 0; x < 8; x++)
        EXPECT_EQ(out[(size_t)(63 * 16 + x * 4)], src[(size_t)(63 * 32 + x * 4)]);
    EXPECT_EQ(out[0], src[0]);
}

// A 32 x 32 stipple whose rows are one byte apart: 31 + 4 bytes, one more per skipped row.
TEST_F(RegressionTest, PolygonStippleFollowsPixelStoreModes) {
    for (GLint skipRows : {0, 1}) {
        const std::vector<GLubyte> src = patternBytes(35 + (size_t)skipRows);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 8);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
        glPolygonStipple(src.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        GLubyte tight[128];
        glGetPolygonStipple(tight);
        for (int row = 0; row < 32; row++)
            for (int b = 0; b < 4; b++)
                EXPECT_EQ(tight[row * 4 + b], src[(size_t)(skipRows + row + b)])
                    << "skip " << skipRows << " row " << row;
        // The same layout on the pack side writes exactly 35 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 8);
        std::vector<GLubyte> packed(35, 0);
        glGetPolygonStipple(packed.data());
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        EXPECT_EQ(packed[34], src[(size_t)skipRows + 34]);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
}

// A stipple compiled into a list is replayed as stored, whatever the unpack modes then.
TEST_F(RegressionTest, CompiledPolygonStippleIgnoresLaterUnpackModes) {
    const std::vector<GLubyte> src = patternBytes(128);
    glNewList(1, GL_COMPILE);
    glPolygonStipple(src.data());
    glEndList();
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 3);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    glCallList(1);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    GLubyte tight[128];
    glGetPolygonStipple(tight);
    EXPECT_EQ(memcmp(tight, src.data(), 128), 0);
}

// Sizes near the integer limits are refused before any arithmetic on them.
TEST_F(RegressionTest, HugeTextureSizesAreInvalidValues) {
    struct {
        GLsizei width, height;
        GLint border;
    } cases[] = {{-2147483647, 1, 1},
                 {-2147483647 - 1, 2, 1},
                 {2147483647, 1, 1},
                 {4, -2147483647, 1},
                 {2147483647, 2147483647, 0}};
    for (const auto &c : cases) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, c.width, c.height, c.border, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << c.width << "x" << c.height;
        if (c.width == 4) continue;  // a valid 1D width
        glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, c.width, c.border, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << c.width;
    }
}

// ---- found by the fuzzer --------------------------------------------------------------------

// Enum values given as floats outside the integer range name nothing (no conversion overflow).
TEST_F(RegressionTest, HugeFloatEnumValuesAreInvalidEnums) {
    for (GLfloat v : {1e30f, -2.4e30f, 3e9f, NAN, INFINITY}) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, v);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << v;
        const GLfloat border[4] = {v, 0, 0, 0};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << v;
        glFogf(GL_FOG_MODE, v);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << v;
        glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, v);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << v;
    }
}

// An enabled array that was never given a pointer is not touched when no vertex is drawn.
TEST_F(RegressionTest, EmptyDrawWithUnsetArrayReadsNothing) {
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_LINES, 36, 0);
    const GLuint none = 0;
    glDrawElements(GL_LINES, 0, GL_UNSIGNED_INT, &none);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A rectangle reaching past the integer range reads the part outside the window as nothing.
TEST_F(RegressionTest, ReadPixelsNearTheIntegerLimit) {
    std::vector<GLubyte> out(64 * 3 * 4);
    glReadPixels(2147483646, 2147483646, 64, 3, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Rows and columns of a bitmap outside the window are not visited one by one.
TEST_F(RegressionTest, TallBitmapOutsideTheWindowReturnsAtOnce) {
    const GLubyte row[1] = {0xFF};
    glRasterPos2i(0, 0);
    glBitmap(0, 2147483647, 0, 0, 1, 0, row);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<GLubyte> tall(1 << 20, 0xFF);  // 8 x 2^20, one byte a row
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(8, 1 << 20, 0, 0, 0, 0, tall.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A raster position with w = 0 has no window coordinates: images and bitmaps there draw nothing.
TEST_F(RegressionTest, ImagesAtARasterPositionWithZeroW) {
    const GLint pos[4] = {0, 0, 0, 0};
    glRasterPos4iv(pos);
    std::vector<GLubyte> image(19 * 4 * 4, 0xFF);
    glDrawPixels(19, 4, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBitmap(8, 8, 0, 0, 0, 0, image.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Source rectangles starting at the most negative coordinate are clipped without overflow.
TEST_F(RegressionTest, CopyPixelsFromTheIntegerLimit) {
    glRasterPos2i(1, 1);
    glCopyPixels(5, -2147483647 - 1, 92, 8, GL_COLOR);
    glCopyPixels(-2147483647 - 1, 0, 8, 8, GL_COLOR);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Only the part of a huge bitmap inside the window is unpacked and drawn.
TEST_F(RegressionTest, HugeBitmapUnpacksTheVisiblePartOnly) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 8);  // one byte a row: the rows overlap
    std::vector<GLubyte> bits(65534 + 8192, 0xFF);
    glRasterPos2i(0, 0);
    glBitmap(65535, 65535, 100000.0f, 3.0f, 0, 0, bits.data());  // all left of the window
    glBitmap(65535, 65535, 8.0f, 8.0f, 0, 0, bits.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    GLubyte rgba[4] = {0, 0, 0, 0};
    glReadPixels(40, 40, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);  // the raster position is (32, 32)
    EXPECT_EQ(rgba[0], 255);
}

// Clamped colours that are not numbers are stored as 0, so clearing converts numbers only.
TEST_F(RegressionTest, NaNClearColourClearsToZero) {
    glClearColor(NAN, 0.5f, 1.6e-27f, NAN);
    glClear(GL_COLOR_BUFFER_BIT);
    GLfloat c[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[3], 0.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A negative first element is refused before any array is read, drawn or compiled.
TEST_F(RegressionTest, DrawArraysFromANegativeFirstElementIsInvalid) {
    std::vector<GLfloat> colours(16, 1.0f), vertices(12, 0.0f);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_LINES, -2, 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glNewList(1, GL_COMPILE);
    glDrawArrays(GL_LINES, -2, 1);
    glEndList();
    glCallList(1);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
}

// A texture image from a null pointer is compiled without texels, however large its size: the
// list stays open and the sizes are judged when it runs.
TEST_F(RegressionTest, CompiledNullTextureImagesStoreNoTexels) {
    glNewList(1, GL_COMPILE);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 1 << 29, 0, GL_RGBA, GL_FLOAT, nullptr);  // 8 GiB
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1 << 15, 1 << 15, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glEndList();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glCallList(1);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
}

// ---- multitexture coordinates for a target that names no unit ------------------------------

// OpenGL names no error for such a target: the call reads nothing and changes nothing, at once,
// inside glBegin/glEnd and in a list.
TEST_F(RegressionTest, MultiTexCoordWithABadTargetIsIgnored) {
    const std::vector<std::function<void(GLenum)>> calls = {
        [](GLenum t) { glMultiTexCoord1dvARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord1fvARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord2ivARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord2svARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord3fvARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord3dvARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord4ivARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord4svARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord4fvARB(t, nullptr); },
        [](GLenum t) { glMultiTexCoord2fARB(t, 5, 6); },
        [](GLenum t) { glMultiTexCoord4dARB(t, 5, 6, 7, 8); },
    };
    for (GLenum u = GL_TEXTURE0_ARB; u <= GL_TEXTURE3_ARB; u++)
        glMultiTexCoord4fARB(u, 1, 2, 3, (GLfloat)u);
    glNewList(1, GL_COMPILE_AND_EXECUTE);
    for (GLenum bad : {(GLenum)GL_TEXTURE0_ARB + 4, (GLenum)GL_TEXTURE31_ARB,
                       (GLenum)GL_TEXTURE0_ARB - 1, (GLenum)0})
        for (size_t i = 0; i < calls.size(); i++) {
            calls[i](bad);
            glBegin(GL_POINTS);
            calls[i](bad);
            glEnd();
            EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << "call " << i << " target " << bad;
        }
    glEndList();
    glCallList(1);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (GLenum u = GL_TEXTURE0_ARB; u <= GL_TEXTURE3_ARB; u++) {
        glActiveTextureARB(u);
        GLfloat t[4] = {};
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, t);
        EXPECT_EQ(t[0], 1.0f);
        EXPECT_EQ(t[3], (GLfloat)u);
    }
}

// ---- lines and points reaching far outside the window
// ------------------------------------------------

using OutsideTheWindowTest = RasterTest;

// Only the part inside the window is walked; the stipple and the colours there go on as if the
// whole line had been: pixel x is the (x + 1000)th of a line starting at window x = -1000.
TEST_F(OutsideTheWindowTest, LineFromFarOutsideKeepsStippleAndColours) {
    glViewport(-1000, 0, 2048, 64);  // object x 0 ... 64 is window x -1000 ... 1048
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x00FF);
    glShadeModel(GL_SMOOTH);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex2f(0.0f, 10.5f);
    glColor3f(0, 0, 1);
    glVertex2f(33.0f, 10.5f);  // window x 56
    glEnd();
    for (int x = 0; x < 56; x++) {
        const GLuint p = pixel(x, 10);
        const int step = x + 1000;
        EXPECT_EQ(p != 0, step % 16 < 8) << x;
        if (p) {
            EXPECT_NEAR(blue(p), 255.0 * step / 1056.0, 2.0) << x;
        }
    }
    EXPECT_EQ(pixel(60, 10), 0u);
}

// Found by the fuzzer: lines with an end that is not a number were walked 16,384 pixels each,
// outside the window. Now only the pixels inside are visited.
TEST_F(OutsideTheWindowTest, LinesToAnEndThatIsNotANumber) {
    glLineWidth(4.0f);
    glBegin(GL_LINES);
    for (int i = 0; i < 4000; i++) {
        glVertex4f(0.5f, 0.5f, 0, 1);
        glVertex4f(NAN, 0.25f, 0, 1);
    }
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Wide points are visited only where they meet the clip rectangle: a 1024-pixel square drawn
// 200 times covers the window, a 9-pixel one at a corner its 5 x 5 inside part.
TEST_F(OutsideTheWindowTest, WidePointsCoverOnlyTheirPartInside) {
    glPointSize(1024.0f);
    glColor3f(0, 1, 0);
    glBegin(GL_POINTS);
    for (int i = 0; i < 200; i++) glVertex2f(32.0f, 32.0f);
    glEnd();
    EXPECT_EQ(countIf([](GLuint p) { return green(p) == 255; }), 64 * 64);
    glClear(GL_COLOR_BUFFER_BIT);
    glPointSize(9.0f);
    glBegin(GL_POINTS);
    glVertex2f(0.5f, 63.5f);
    glEnd();
    EXPECT_EQ(countIf([](GLuint p) { return green(p) == 255; }), 25);
    EXPECT_EQ(green(pixel(4, 59)), 255);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
