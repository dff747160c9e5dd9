// Pixel path: DrawPixels/ReadPixels round trips, packing, transfer, maps, state and errors.
#include <host/cvlib.h>
#include <functional>
#include "pixel_helpers.h"

namespace {

// The element types that colour images accept. GL_BITMAP is left out because it is refused with a
// format such as GL_RGBA, as ArgumentErrors checks.
const GLenum kTypes[] = {GL_UNSIGNED_BYTE, GL_BYTE, GL_UNSIGNED_SHORT, GL_SHORT,
                         GL_UNSIGNED_INT,  GL_INT,  GL_FLOAT};
// The levels must be odd because encodeLevel halves k - 1 for signed types: 51 becomes byte 25,
// which stands for (2 * 25 + 1) / 255 = 51 / 255. An even level would lose its last bit.
const int kLevels[] = {1, 51, 127, 153, 203, 255, 85, 17};  // odd 8-bit levels

// The number of elements per pixel. The default of 1 serves the single-channel formats.
int groupSize(GLenum format) {
    switch (format) {
    case GL_RGB: return 3;
    case GL_RGBA:
    case GL_ABGR_EXT: return 4;
    case GL_LUMINANCE_ALPHA: return 2;
    default: return 1;
    }
}

// Fills a width x height image of `format`/`type` under packing p; element e of pixel i gets
// level kLevels[(i * 3 + e) % 8]. Returns the buffer (padding bytes 0xCD).
std::vector<unsigned char> makeImage(const Packing &p, int w, int h, GLenum format, GLenum type) {
    const int g = groupSize(format);
    // The offset of row h, one past the last, gives the size including skipped rows and pixels.
    // This needs a row length of 0 or at least w. The extra 64 bytes are padding too.
    std::vector<unsigned char> buf(elementOffset(p, w, g, type, 0, h, 0) + 64, 0xCD);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            for (int e = 0; e < g; e++) {
                const size_t at = elementOffset(p, w, g, type, c, r, e);
                // The step of 3 gives neighbouring pixels different levels: element 0 is 1 in
                // pixel 0 and 153 in pixel 1, so a shifted or swapped pixel shows up.
                putElement(buf, at, type, encodeLevel(type, kLevels[((r * w + c) * 3 + e) % 8]));
                // Reversed after writing, so that the unpack swap restores the value; for one-byte
                // types this changes nothing.
                if (p.swap) swapElement(buf, at, type);
            }
    return buf;
}

struct RoundTripCase {
    GLenum format;
    const char *name;
};

// The luminance formats are absent because they do not come back as drawn: a read returns R + G +
// B. They have their own test below.
const RoundTripCase kRoundTrips[] = {
    {GL_RGBA, "RGBA"},   {GL_RGB, "RGB"},   {GL_ABGR_EXT, "ABGR"}, {GL_RED, "RED"},
    {GL_GREEN, "GREEN"}, {GL_BLUE, "BLUE"}, {GL_ALPHA, "ALPHA"},
};

// Draws an image with packing `unpack` and reads it back with `pack`; every element must come
// back and every padding byte of the read buffer must stay untouched.
void roundTrip(GLenum format, GLenum type, const Packing &unpack, const Packing &pack) {
    // A width of 5 makes a tight RGB byte row 15 bytes long, so alignments above 1 need padding.
    const int w = 5, h = 3, g = groupSize(format);
    std::vector<unsigned char> src = makeImage(unpack, w, h, format, type);
    setPacking(unpack, false);
    // The same corner as in the glReadPixels call below; the two must agree for the image to line
    // up.
    glRasterPos2i(4, 6);
    glDrawPixels(w, h, format, type, src.data());
    std::vector<unsigned char> dst(elementOffset(pack, w, g, type, 0, h, 0) + 64, 0xCD);
    // Starts as a copy of the buffer before the read. The loop then takes over the image elements
    // from dst, so the last comparison sees differences in the padding alone.
    std::vector<unsigned char> untouched = dst;
    setPacking(pack, true);
    glReadPixels(4, 6, w, h, format, type, dst.data());
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            for (int e = 0; e < g; e++) {
                size_t in = elementOffset(unpack, w, g, type, c, r, e);
                size_t out = elementOffset(pack, w, g, type, c, r, e);
                // Swapping works on copies, because src and dst must keep their raw bytes for the
                // other elements and for the padding check.
                std::vector<unsigned char> a = src, b = dst;
                if (unpack.swap) swapElement(a, in, type);
                if (pack.swap) swapElement(b, out, type);
                // Compares element values rather than bytes, since the two images can differ in
                // byte order and 32-bit types lose precision.
                EXPECT_NEAR(getElement(b, out, type), getElement(a, in, type), tolerance(type))
                    << "pixel " << c << "," << r << " element " << e;
                // Copies the raw bytes from dst, not the swapped ones in b, because the final
                // comparison is made on dst.
                memcpy(&untouched[out], &dst[out], (size_t)elementBytes(type));
            }
    EXPECT_EQ(dst, untouched) << "bytes outside the image were written";
}

struct PixelRoundTrip : PixelTest {};

TEST_F(PixelRoundTrip, EveryColourFormatAndTypeComesBack) {
    for (const RoundTripCase &f : kRoundTrips)
        for (GLenum type : kTypes) {
            SCOPED_TRACE(testing::Message() << f.name << " type 0x" << std::hex << type);
            // Clears the last image, so that a draw that did nothing cannot pass on old pixels.
            glClear(GL_COLOR_BUFFER_BIT);
            // Packing{1} sets alignment 1 and leaves the rest at its defaults, so the rows are
            // tight.
            roundTrip(f.format, type, Packing{1}, Packing{1});
        }
}

TEST_F(PixelRoundTrip, PackAndUnpackModes) {
    // The fields are alignment, row length, skipped rows, skipped pixels and swap. In the second
    // case an RGB row of 9 pixels is 27 bytes, padded to 28 by alignment 2; one skipped row and
    // two skipped pixels put the first element at 28 + 6 = 34.
    struct Case {
        Packing unpack, pack;
        GLenum type;
    } cases[] = {
        {{4, 0, 0, 0, false}, {8, 0, 0, 0, false}, GL_UNSIGNED_BYTE},
        {{2, 9, 1, 2, false}, {4, 7, 2, 1, false}, GL_UNSIGNED_BYTE},
        {{1, 0, 0, 0, true}, {1, 0, 0, 0, false}, GL_UNSIGNED_SHORT},
        {{8, 6, 0, 1, false}, {2, 0, 1, 0, true}, GL_SHORT},
        {{4, 0, 2, 3, true}, {8, 11, 0, 2, true}, GL_FLOAT},
        {{1, 0, 0, 0, false}, {4, 0, 0, 0, true}, GL_UNSIGNED_INT},
    };
    // The two group sizes pad differently. In the first case RGB rows of 15 bytes become 16 on
    // both sides, while RGBA rows of 20 stay 20 when drawn and become 24 when read.
    const GLenum formats[] = {GL_RGB, GL_RGBA};
    for (const Case &c : cases)
        for (GLenum format : formats) {
            SCOPED_TRACE(testing::Message()
                         << "unpack align " << c.unpack.alignment << " row " << c.unpack.rowLength
                         << " pack align " << c.pack.alignment << " type 0x" << std::hex << c.type
                         << " format 0x" << format);
            glClear(GL_COLOR_BUFFER_BIT);
            roundTrip(format, c.type, c.unpack, c.pack);
        }
}

TEST_F(PixelRoundTrip, LuminanceSpreadsOnDrawAndSumsOnRead) {
    const GLubyte lum[2] = {40, 200};
    glRasterPos2i(0, 0);
    glDrawPixels(2, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, lum);
    std::vector<GLubyte> rgba = readRGBA(0, 0, 2, 1);
    // Luminance goes to red, green and blue alike, and alpha becomes 255.
    const GLubyte expect[8] = {40, 40, 40, 255, 200, 200, 200, 255};
    EXPECT_EQ(0, memcmp(rgba.data(), expect, 8));
    GLubyte readLum[2] = {0, 0};
    glReadPixels(0, 0, 2, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, readLum);
    // 3 * 40 = 120, while 3 * 200 = 600 exceeds the byte range.
    EXPECT_EQ(readLum[0], 120);  // R + G + B
    EXPECT_EQ(readLum[1], 255);  // clamped
    const GLubyte la[4] = {30, 77, 90, 5};
    // Drawn over the first image, since the raster position has not moved.
    glDrawPixels(2, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, la);
    GLubyte readLa[4];
    glReadPixels(0, 0, 2, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, readLa);
    // The sums are 3 * 30 = 90 and 3 * 90 = 270, clamped to 255; alpha 77 and 5 come back as they
    // are.
    const GLubyte expectLa[4] = {90, 77, 255, 5};
    EXPECT_EQ(0, memcmp(readLa, expectLa, 4));
}

TEST_F(PixelRoundTrip, DepthComponent) {
    glEnable(GL_DEPTH_TEST);
    // Depth images pass through the depth test, which must be on for depth to be written.
    // GL_ALWAYS lets even 1.0 through.
    glDepthFunc(GL_ALWAYS);
    const GLfloat depths[6] = {0.0f, 0.125f, 0.5f, 0.75f, 0.3f, 1.0f};
    glRasterPos2i(10, 10);
    glDrawPixels(3, 2, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
    GLfloat back[6] = {};
    glReadPixels(10, 10, 3, 2, GL_DEPTH_COMPONENT, GL_FLOAT, back);
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(back[i], depths[i]) << i;
    GLushort us[6] = {};
    glReadPixels(10, 10, 3, 2, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, us);
    // 0.5 * 65535 = 32767.5, rounded up.
    EXPECT_EQ(us[2], 32768);
    EXPECT_EQ(us[5], 65535);
    // The colour of depth fragments is the raster colour.
    EXPECT_EQ(pixel(10, 10), bgra(255, 255, 255, 255));
}

TEST_F(PixelRoundTrip, StencilIndexWritesWithoutTheStencilTestAndHonoursTheWriteMask) {
    const GLubyte values[4] = {5, 200, 0x3C, 255};
    glRasterPos2i(1, 1);
    // The stencil test stays disabled throughout, yet the values are stored.
    glDrawPixels(4, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, values);
    GLubyte back[4] = {};
    glReadPixels(1, 1, 4, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(0, memcmp(back, values, 4));
    EXPECT_EQ(pixel(1, 1), 0u) << "stencil images make no colour fragments";
    glStencilMask(0x0F);
    const GLubyte ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    glDrawPixels(4, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, ones);
    // Only the low four bits are replaced: 200 is 0xC8 and becomes 0xCF.
    for (int i = 0; i < 4; i++) EXPECT_EQ(stencil(1 + i, 1), (values[i] & 0xF0) | 0x0F) << i;
}

TEST_F(PixelRoundTrip, StencilIndexFromBitmapAndWithShiftOffsetAndMap) {
    const GLubyte bits[1] = {0xA0};  // 1 0 1 0
    glRasterPos2i(0, 0);
    glDrawPixels(4, 1, GL_STENCIL_INDEX, GL_BITMAP, bits);
    EXPECT_EQ(stencil(0, 0), 1);
    EXPECT_EQ(stencil(1, 0), 0);
    EXPECT_EQ(stencil(2, 0), 1);
    // The offset is added before the map lookup, so both settings act on the draw below.
    glPixelTransferi(GL_INDEX_OFFSET, 2);
    glPixelTransferi(GL_MAP_STENCIL, GL_TRUE);
    // The entries are 10 plus their index, so the stored stencil value tells which entry was used.
    // The table size is a power of two, and an index is masked with size - 1.
    const GLuint map[4] = {10, 11, 12, 13};
    glPixelMapuiv(GL_PIXEL_MAP_S_TO_S, 4, map);
    const GLubyte v[2] = {1, 3};
    glDrawPixels(2, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, v);
    EXPECT_EQ(stencil(0, 0), 13);  // 1 + 2
    EXPECT_EQ(stencil(1, 0), 11);  // (3 + 2) & 3
}

// ---- reads ----------------------------------------------------------------------------------

TEST_F(PixelTest, ReadConvertsStoredValuesByType) {
    put(0, 0, bgra(0x80, 255, 128, 0));
    put(1, 0, bgra(5, 0, 0, 0));
    GLubyte ub;
    GLbyte b;
    GLuint ui;
    GLint i;
    glReadPixels(0, 0, 1, 1, GL_RED, GL_UNSIGNED_BYTE, &ub);
    glReadPixels(0, 0, 1, 1, GL_RED, GL_BYTE, &b);
    EXPECT_EQ(ub, 0x80);
    // As a signed byte, 128 / 255 becomes (128 - 1) / 2 = 63.5, which rounds to 64.
    EXPECT_EQ(b, 64);
    glReadPixels(0, 0, 1, 1, GL_GREEN, GL_UNSIGNED_INT, &ui);
    glReadPixels(0, 0, 1, 1, GL_GREEN, GL_INT, &i);
    // Full intensity must reach the exact maximum of both 32-bit types.
    EXPECT_EQ(ui, 4294967295u);
    EXPECT_EQ(i, 2147483647);
    put(2, 0, bgra(128, 128, 128, 255));
    GLfloat lum;
    glReadPixels(2, 0, 1, 1, GL_LUMINANCE, GL_FLOAT, &lum);
    // 3 * 128 / 255 is about 1.5, so the sum is clamped to 1.0 for floats as well.
    EXPECT_EQ(lum, 1.0f);
}

TEST_F(PixelTest, ReadStencilAsFloatWithNegativeShift) {
    ctx->buffer.Stencil[3] = 5;
    // A negative shift divides: 5 / 2 = 2.5, and a float result keeps the fraction. The shift of 2
    // below gives 5 * 4 = 20.
    glPixelTransferi(GL_INDEX_SHIFT, -1);
    GLfloat f = 0;
    glReadPixels(3, 0, 1, 1, GL_STENCIL_INDEX, GL_FLOAT, &f);
    EXPECT_FLOAT_EQ(f, 2.5f);
    glPixelTransferi(GL_INDEX_SHIFT, 2);
    GLushort us = 0;
    glReadPixels(3, 0, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_SHORT, &us);
    EXPECT_EQ(us, 20);
}

TEST_F(PixelTest, ReadIsBottomRowFirstAndPixelsOutsideTheBufferAreZero) {
    put(0, 0, bgra(10, 0, 0, 0));
    put(0, 1, bgra(20, 0, 0, 0));
    // Filled with 1 so that a 0 in the result must have been written by the read.
    GLubyte red[4] = {1, 1, 1, 1};
    // Column 0 of the result is x = -1, outside the buffer. The fixture's pack alignment of 1
    // keeps the two-byte rows together, so both fit in four bytes.
    glReadPixels(-1, 0, 2, 2, GL_RED, GL_UNSIGNED_BYTE, red);
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(red[1], 10);
    EXPECT_EQ(red[2], 0);
    EXPECT_EQ(red[3], 20);
    GLubyte far[4] = {1, 1, 1, 1};
    // Of these four pixels only the first lies inside the buffer; the last is outside in both
    // directions.
    glReadPixels(width() - 1, height() - 1, 2, 2, GL_RED, GL_UNSIGNED_BYTE, far);
    EXPECT_EQ(far[3], 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Each buffer gets its own colour, so the colour read back tells which one was read.
TEST_F(PixelTest, ReadBufferSelectsFrontOrBack) {
    glDrawBuffer(GL_FRONT);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLint rb = 0;
    glGetIntegerv(GL_READ_BUFFER, &rb);
    // The back buffer is the default here; no glReadBuffer call has been made yet.
    EXPECT_EQ(rb, GL_BACK);
    EXPECT_EQ(readRGBA(5, 5, 1, 1), (std::vector<GLubyte>{0, 0, 255, 255}));
    glReadBuffer(GL_FRONT);
    EXPECT_EQ(readRGBA(5, 5, 1, 1), (std::vector<GLubyte>{255, 0, 0, 255}));
    glGetIntegerv(GL_READ_BUFFER, &rb);
    EXPECT_EQ(rb, GL_FRONT);
    glReadBuffer(GL_FRONT_LEFT);
    glGetIntegerv(GL_READ_BUFFER, &rb);
    // The query returns the name that was set, not GL_FRONT for the same buffer.
    EXPECT_EQ(rb, GL_FRONT_LEFT);
}

// ---- transfer and maps ----------------------------------------------------------------------

TEST_F(PixelTest, TransferScaleAndBiasApplyToDrawsAndReads) {
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glPixelTransferf(GL_GREEN_BIAS, 0.25f);
    glPixelTransferf(GL_ALPHA_SCALE, 0.0f);
    glPixelTransferf(GL_ALPHA_BIAS, 0.6f);
    const GLubyte src[4] = {200, 100, 30, 255};
    glRasterPos2i(0, 0);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, src);
    // Red is 200 * 0.5 = 100, green 100 + 0.25 * 255 = 163.75, stored as 164, and alpha 0 * 1 +
    // 0.6, stored as 153.
    EXPECT_EQ(pixel(0, 0), bgra(100, 164, 30, 153));
    glPixelTransferf(GL_RED_SCALE, 2.0f);
    glPixelTransferf(GL_GREEN_BIAS, 0.0f);
    glPixelTransferf(GL_ALPHA_SCALE, 1.0f);
    glPixelTransferf(GL_ALPHA_BIAS, 0.0f);
    glPixelTransferf(GL_BLUE_BIAS, -1.0f);
    // The read applies the new values to the stored pixel: red 100 * 2 = 200, while the blue bias
    // of -1 takes 30 below zero, where it is clamped.
    EXPECT_EQ(readRGBA(0, 0, 1, 1), (std::vector<GLubyte>{200, 164, 0, 153}));
}

TEST_F(PixelTest, TransferStateIsHandedOverOnEveryDraw) {
    const GLubyte src[4] = {255, 255, 255, 255};
    glRasterPos2i(0, 0);
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, src);
    // Half of 255 is 127.5, stored as 128. This shows that the scale reached the first draw.
    EXPECT_EQ(red(pixel(0, 0)), 128);
    glPixelTransferf(GL_RED_SCALE, 1.0f);
    // Another user of the shared conversion state (the texture image calls) leaves its own values.
    cvGLSetScaleBias(ctx->weaverPixelState, GL_GREEN_SCALE, 0.0f);
    // These values must not survive into the next draws, which have to use the context's own
    // transfer settings: green would otherwise be 0 and the stencil index 3 + 7 = 10.
    cvGLSetTransferParam(ctx->weaverPixelState, GL_INDEX_OFFSET, 7);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, src);
    EXPECT_EQ(pixel(0, 0), bgra(255, 255, 255, 255));
    const GLubyte index = 3;
    glDrawPixels(1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &index);
    EXPECT_EQ(stencil(0, 0), 3);
}

TEST_F(PixelTest, DepthScaleAndBiasApplyToDrawsAndReads) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glPixelTransferf(GL_DEPTH_SCALE, 0.5f);
    glPixelTransferf(GL_DEPTH_BIAS, 0.25f);
    const GLfloat d = 0.5f;
    glRasterPos2i(0, 0);
    glDrawPixels(1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    // Scale and bias give 0.5 * 0.5 + 0.25 = 0.5 on the draw, and the same again on the read.
    EXPECT_FLOAT_EQ(depth(0, 0), 0.5f);
    GLfloat r = 0;
    glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &r);
    EXPECT_FLOAT_EQ(r, 0.5f);
}

TEST_F(PixelTest, ColourMapsApplyWhenEnabled) {
    // With two entries, level 0 selects the first and 255 the second, which turns one into the
    // other.
    const GLfloat invert[2] = {1.0f, 0.0f};
    const GLushort half[1] = {32768};
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, invert);
    // A table of one entry gives the same output for every blue level: 32768 / 65535 is about 0.5,
    // stored as 128.
    glPixelMapusv(GL_PIXEL_MAP_B_TO_B, 1, half);
    const GLubyte src[8] = {255, 10, 0, 255, 0, 20, 255, 255};
    glRasterPos2i(0, 0);
    glDrawPixels(2, 1, GL_RGBA, GL_UNSIGNED_BYTE, src);
    EXPECT_EQ(pixel(0, 0), bgra(255, 10, 0, 255)) << "maps are off by default";
    glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
    glDrawPixels(2, 1, GL_RGBA, GL_UNSIGNED_BYTE, src);
    // R_TO_R inverts, B_TO_B is one entry 0.5; G and A keep their one-entry default 0.
    EXPECT_EQ(pixel(0, 0), bgra(0, 0, 128, 0));
    EXPECT_EQ(pixel(1, 0), bgra(255, 0, 128, 0));
    // Reads map too.
    put(2, 0, bgra(255, 0, 0, 0));
    // The stored red 255 reads as 0 and blue 0 as 128; green and alpha take the default entry 0.
    EXPECT_EQ(readRGBA(2, 0, 1, 1), (std::vector<GLubyte>{0, 0, 128, 0}));
}

TEST_F(PixelTest, ColourIndexImagesLookUpTheIndexToColourMaps) {
    const GLfloat r[4] = {0.0f, 0.2f, 0.6f, 1.0f}, g[4] = {1, 1, 0, 0}, b[1] = {0.4f},
                  a[2] = {1.0f, 0.5f};
    glPixelMapfv(GL_PIXEL_MAP_I_TO_R, 4, r);
    glPixelMapfv(GL_PIXEL_MAP_I_TO_G, 4, g);
    glPixelMapfv(GL_PIXEL_MAP_I_TO_B, 1, b);
    glPixelMapfv(GL_PIXEL_MAP_I_TO_A, 2, a);
    glPixelTransferi(GL_INDEX_OFFSET, 1);
    const GLubyte idx[3] = {0, 1, 6};  // +1: 1, 2, 7 -> masked per table
    glRasterPos2i(0, 0);
    glDrawPixels(3, 1, GL_COLOR_INDEX, GL_UNSIGNED_BYTE, idx);
    // Index 0 + 1 = 1 selects red 0.2 = 51, green 255 and alpha 0.5 = 128. The single blue entry
    // gives 0.4 = 102 for each pixel.
    EXPECT_EQ(pixel(0, 0), bgra(51, 255, 102, 128));
    EXPECT_EQ(pixel(1, 0), bgra(153, 0, 102, 255));
    // Index 6 + 1 = 7 is masked to 3 in the four-entry tables and to 1 in the two-entry alpha
    // table.
    EXPECT_EQ(pixel(2, 0), bgra(255, 0, 102, 128));
}

// ---- state setters and queries --------------------------------------------------------------

TEST_F(PixelTest, PixelStoreChecksAndRounds) {
    GLint v = 0;
    // Alignment may be 1, 2, 4 or 8; a refused value must leave the old one in place.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 3);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &v);
    EXPECT_EQ(v, 1);  // as set by the fixture
    // A float is rounded to the nearest integer, here 3. The negative value below is refused and
    // must leave that 3 alone.
    glPixelStoref(GL_PACK_ROW_LENGTH, 2.5f);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &v);
    EXPECT_EQ(v, 3);
    glPixelStoref(GL_PACK_ROW_LENGTH, -2.5f);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &v);
    EXPECT_EQ(v, 3);
    // A boolean setting tests for nonzero instead of rounding, since 0.25 would round to 0 and
    // give false.
    glPixelStoref(GL_UNPACK_LSB_FIRST, 0.25f);
    GLboolean lsb = GL_FALSE;
    glGetBooleanv(GL_UNPACK_LSB_FIRST, &lsb);
    EXPECT_EQ(lsb, GL_TRUE);
    glPixelTransferf(GL_INDEX_SHIFT, 2.6f);
    glGetIntegerv(GL_INDEX_SHIFT, &v);
    EXPECT_EQ(v, 3);
}

TEST_F(PixelTest, PixelMapsStoreAndQueryInEveryForm) {
    const GLfloat f[3] = {0.0f, 0.5f, 1.0f};
    // Tables looked up by an index need a power-of-two size, because the index is masked. A colour
    // table such as R_TO_R accepts 3 entries.
    glPixelMapfv(GL_PIXEL_MAP_I_TO_R, 3, f);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 3, f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    GLint size = 0;
    glGetIntegerv(GL_PIXEL_MAP_R_TO_R_SIZE, &size);
    EXPECT_EQ(size, 3);
    GLushort us[3];
    glGetPixelMapusv(GL_PIXEL_MAP_R_TO_R, us);
    EXPECT_EQ(us[1], 32768);
    EXPECT_EQ(us[2], 65535);
    GLuint ui[3];
    glGetPixelMapuiv(GL_PIXEL_MAP_R_TO_R, ui);
    EXPECT_EQ(ui[2], 4294967295u);
    // I_TO_I holds indices, so its entries are rounded to integers and not scaled to the integer
    // range as colours are.
    const GLfloat indices[2] = {2.4f, 7.6f};
    glPixelMapfv(GL_PIXEL_MAP_I_TO_I, 2, indices);
    GLuint ii[2];
    glGetPixelMapuiv(GL_PIXEL_MAP_I_TO_I, ii);
    EXPECT_EQ(ii[0], 2u);
    EXPECT_EQ(ii[1], 8u);
    const GLuint full = 4294967295u;
    // For colour tables the largest unsigned integer stands for 1.0.
    glPixelMapuiv(GL_PIXEL_MAP_A_TO_A, 1, &full);
    GLfloat a = 0;
    glGetPixelMapfv(GL_PIXEL_MAP_A_TO_A, &a);
    EXPECT_EQ(a, 1.0f);
    // Preset to -1, so the 0 checked below must have come from the default one-entry table.
    GLfloat dflt = -1;
    glGetPixelMapfv(GL_PIXEL_MAP_G_TO_G, &dflt);
    EXPECT_EQ(dflt, 0.0f);
}

// ---- errors ---------------------------------------------------------------------------------

struct ErrorCase {
    const char *name;
    std::function<void()> call;
    GLenum expected;
};

TEST_F(PixelTest, ArgumentErrors) {
    // Static, so that the lambdas can use it without a capture.
    static GLubyte buf[64];
    // An empty image is legal, so the zero width expects no error. The same pair of GL_RGBA and
    // GL_BITMAP is an invalid enum for a draw but an invalid operation for a read.
    const ErrorCase cases[] = {
        {"draw negative", [] { glDrawPixels(-1, 1, GL_RGBA, GL_UNSIGNED_BYTE, buf); },
         GL_INVALID_VALUE},
        {"draw bad format", [] { glDrawPixels(1, 1, GL_INTENSITY, GL_UNSIGNED_BYTE, buf); },
         GL_INVALID_ENUM},
        {"draw bad type", [] { glDrawPixels(1, 1, GL_RGBA, GL_DOUBLE, buf); }, GL_INVALID_ENUM},
        {"draw rgba bitmap", [] { glDrawPixels(1, 1, GL_RGBA, GL_BITMAP, buf); }, GL_INVALID_ENUM},
        {"draw zero", [] { glDrawPixels(0, 3, GL_RGBA, GL_UNSIGNED_BYTE, buf); }, GL_NO_ERROR},
        {"read negative", [] { glReadPixels(0, 0, 1, -2, GL_RGBA, GL_UNSIGNED_BYTE, buf); },
         GL_INVALID_VALUE},
        {"read colour index",
         [] { glReadPixels(0, 0, 1, 1, GL_COLOR_INDEX, GL_UNSIGNED_BYTE, buf); },
         GL_INVALID_OPERATION},
        {"read bad format", [] { glReadPixels(0, 0, 1, 1, GL_INTENSITY, GL_UNSIGNED_BYTE, buf); },
         GL_INVALID_ENUM},
        {"read bitmap", [] { glReadPixels(0, 0, 1, 1, GL_RGBA, GL_BITMAP, buf); },
         GL_INVALID_OPERATION},
        {"read bad type", [] { glReadPixels(0, 0, 1, 1, GL_RGBA, GL_2_BYTES, buf); },
         GL_INVALID_ENUM},
        {"copy negative", [] { glCopyPixels(0, 0, -1, 1, GL_COLOR); }, GL_INVALID_VALUE},
        {"copy bad type", [] { glCopyPixels(0, 0, 1, 1, GL_RGBA); }, GL_INVALID_ENUM},
        {"bitmap negative", [] { glBitmap(1, -1, 0, 0, 0, 0, buf); }, GL_INVALID_VALUE},
        {"store bad name", [] { glPixelStorei(GL_PACK_SWAP_BYTES + 6, 1); }, GL_INVALID_ENUM},
        {"transfer bad name", [] { glPixelTransferi(GL_ZOOM_X, 1); }, GL_INVALID_ENUM},
        {"map bad name",
         [] {
             // A_TO_A is the last of the map names, so adding 1 steps just past the range; the
             // I_TO_I - 1 case steps below its start.
             const GLfloat v = 0;
             glPixelMapfv(GL_PIXEL_MAP_A_TO_A + 1, 1, &v);
         },
         GL_INVALID_ENUM},
        {"map zero size",
         [] {
             // The map name is valid here, so it is the size of 0 that is refused.
             const GLfloat v = 0;
             glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 0, &v);
         },
         GL_INVALID_VALUE},
        {"get map bad name",
         [] {
             GLfloat v;
             glGetPixelMapfv(GL_PIXEL_MAP_I_TO_I - 1, &v);
         },
         GL_INVALID_ENUM},
        {"read buffer right", [] { glReadBuffer(GL_FRONT_RIGHT); }, GL_INVALID_OPERATION},
        {"read buffer aux", [] { glReadBuffer(GL_AUX0); }, GL_INVALID_OPERATION},
        {"read buffer bad", [] { glReadBuffer(GL_FRONT_AND_BACK + 100); }, GL_INVALID_ENUM},
    };
    for (const ErrorCase &c : cases) {
        c.call();
        // glGetError also resets the error, so each case starts without the one before it.
        EXPECT_EQ(glGetError(), c.expected) << c.name;
    }
}

TEST_F(PixelTest, InsideBeginEndEveryCallIsAnInvalidOperation) {
    static GLubyte buf[64];
    const std::function<void()> calls[] = {
        [] { glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, buf); },
        [] { glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, buf); },
        [] { glCopyPixels(0, 0, 1, 1, GL_COLOR); },
        [] { glBitmap(1, 1, 0, 0, 0, 0, buf); },
        [] { glRectf(0, 0, 1, 1); },
        [] { glPixelStorei(GL_PACK_ALIGNMENT, 2); },
        [] { glPixelTransferf(GL_RED_SCALE, 2); },
        [] { glPixelZoom(2, 2); },
        [] {
            const GLfloat v = 1;
            glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 1, &v);
        },
        [] { glReadBuffer(GL_FRONT); },
    };
    int i = 0;
    for (const auto &call : calls) {
        glBegin(GL_POINTS);
        call();
        // The pair is closed before the error is read, because glGetError is itself not allowed
        // between glBegin and glEnd.
        glEnd();
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << "call " << i++;
    }
    GLint align = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &align);
    // Still the fixture's value: the refused glPixelStorei call must not have stored its 2.
    EXPECT_EQ(align, 1);
    EXPECT_EQ(buf[0], 0) << "ReadPixels inside Begin/End wrote";
}

struct NoStencilNoDepth : PixelTest {
    // Asks for a back buffer alone, which leaves the context without depth and stencil buffers.
    unsigned flags() const override { return VEXA_TEST_BACK; }
};

TEST_F(NoStencilNoDepth, MissingBuffersAreInvalidOperations) {
    GLubyte buf[4];
    glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, buf);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glReadPixels(0, 0, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, buf);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    // buf is not initialised; that does not matter because the call has to be refused before it
    // uses the data.
    glDrawPixels(1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, buf);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glCopyPixels(0, 0, 1, 1, GL_DEPTH);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glCopyPixels(0, 0, 1, 1, GL_STENCIL);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    const GLfloat d = 0.5f;
    // Unlike a read or a copy, drawing a depth image needs no depth buffer: its fragments still
    // carry the raster colour, so there is no error.
    glDrawPixels(1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

struct SingleBuffered : PixelTest {
    // Leaves out the back buffer, so the front one is the only colour buffer to draw to or read
    // from.
    unsigned flags() const override { return VEXA_TEST_DEPTH; }
};

TEST_F(SingleBuffered, ReadsTheFrontBufferAndRefusesTheBack) {
    glDrawBuffer(GL_FRONT);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The read buffer has not been set at this point, so this checks that the default is the front
    // buffer.
    EXPECT_EQ(readRGBA(1, 1, 1, 1), (std::vector<GLubyte>{0, 255, 0, 255}));
    glReadBuffer(GL_BACK);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
}

}  // namespace
