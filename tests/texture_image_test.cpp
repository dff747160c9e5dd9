// Texture image intake: formats, types and internal formats, the unpack modes and pixel
// transfer, sub-images, copies from the read buffer, and reading an image back.
#include <string.h>
#include <vector>
#include "texture_fixture.h"

namespace {

using Bytes = std::vector<GLubyte>;

// The tests here feed tiny client images or frame-buffer pixels to the GL upload and copy calls,
// then compare bytes with hand-worked values, either straight from the level's stored data or as
// glGetTexImage returns them. Cases that differ just in parameters sit in tables, and a loop
// respecifies the same level for each row. Pixel-store and transfer modes are written directly
// into the context state and stay set until the test changes them again or the fixture's SetUp
// resets them. TexCopyTest paints the back buffer so that a pixel's colour tells its own
// coordinates, which makes a misplaced copy show up as a wrong number.
template <class T>
static Bytes raw(std::initializer_list<T> v) {
    Bytes b(v.size() * sizeof(T));
    memcpy(b.data(), std::data(v), b.size());
    return b;
}

// One row of the intake table. The length of `expected` is checked as well as its bytes, so it
// also states how many components the internal format stores: two texels of format 3 take 6 bytes.
struct IntakeCase {
    const char *name;
    GLenum format, type;
    // This is a GLint because glTexImage2D takes either a sized or base format or the old
    // component counts 1 to 4; the table mixes both kinds.
    GLint internal;
    Bytes source;    // two pixels
    Bytes expected;  // two stored texels
};

// The images are a single row of two pixels, so the unpack alignment of 4 left by the fixture has
// no effect even on 6-byte RGB rows.
TEST_F(TextureTest, IntakeConvertsEachFormatAndTypeToTheInternalLayout) {
    // Components missing from the source become 0 for colour and 255 for alpha, and luminance or
    // intensity keeps red alone. Wider types are scaled to 0..255 after clamping: float 2.0 gives
    // 255, -1.0 gives 0 and 0.2 gives 51, while signed byte -128 is negative and ends at 0.
    const IntakeCase cases[] = {
        {"rgba ubyte",
         GL_RGBA,
         GL_UNSIGNED_BYTE,
         GL_RGBA8,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"rgb ubyte",
         GL_RGB,
         GL_UNSIGNED_BYTE,
         3,
         {10, 20, 30, 40, 50, 60},
         {10, 20, 30, 40, 50, 60}},
        {"rgba to rgb",
         GL_RGBA,
         GL_UNSIGNED_BYTE,
         GL_RGB,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 5, 6, 7}},
        {"rgb to rgba",
         GL_RGB,
         GL_UNSIGNED_BYTE,
         GL_RGBA,
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"luminance", GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, {7, 9}, {7, 9}},
        {"luminance alpha", GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2, {7, 8, 9, 10}, {7, 8, 9, 10}},
        {"rgb to luminance takes red",
         GL_RGB,
         GL_UNSIGNED_BYTE,
         GL_LUMINANCE8,
         {70, 1, 2, 90, 3, 4},
         {70, 90}},
        {"rgba to intensity takes red",
         GL_RGBA,
         GL_UNSIGNED_BYTE,
         GL_INTENSITY,
         {70, 1, 2, 3, 90, 3, 4, 5},
         {70, 90}},
        {"alpha", GL_ALPHA, GL_UNSIGNED_BYTE, GL_ALPHA, {33, 44}, {33, 44}},
        {"rgba to alpha", GL_RGBA, GL_UNSIGNED_BYTE, GL_ALPHA8, {1, 2, 3, 4, 5, 6, 7, 8}, {4, 8}},
        {"red to rgb", GL_RED, GL_UNSIGNED_BYTE, GL_RGB, {200, 100}, {200, 0, 0, 100, 0, 0}},
        {"abgr",
         GL_ABGR_EXT,
         GL_UNSIGNED_BYTE,
         GL_RGBA,
         {4, 3, 2, 1, 8, 7, 6, 5},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"rgb float",
         GL_RGB,
         GL_FLOAT,
         GL_RGB,
         raw<GLfloat>({1.0f, 0.0f, 0.5f, 2.0f, -1.0f, 0.2f}),
         {255, 0, 128, 255, 0, 51}},
        {"luminance ushort",
         GL_LUMINANCE,
         GL_UNSIGNED_SHORT,
         GL_LUMINANCE,
         raw<GLushort>({65535, 0x8080}),
         {255, 128}},
        {"luminance byte", GL_LUMINANCE, GL_BYTE, GL_LUMINANCE, raw<GLbyte>({127, -128}), {255, 0}},
        {"rgb uint",
         GL_RGB,
         GL_UNSIGNED_INT,
         GL_RGB,
         raw<GLuint>({0xFFFFFFFFu, 0, 0x80000000u, 0, 0, 0}),
         {255, 0, 128, 0, 0, 0}},
    };
    for (const IntakeCase &c : cases) {
        glTexImage2D(GL_TEXTURE_2D, 0, c.internal, 2, 1, 0, c.format, c.type, c.source.data());
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.name;
        const __glTextureLevel &l = level(GL_TEXTURE_2D, 0);
        // The size has to be asserted before the byte loop, which would otherwise index past the
        // end of a smaller allocation.
        ASSERT_EQ((size_t)l.allocationSize, c.expected.size()) << c.name;
        // A difference of 1 is allowed because some inputs fall halfway: 0.5 and 0x80000000 both
        // scale to about 127.5, where rounding and truncating disagree.
        for (size_t k = 0; k < c.expected.size(); k++)
            EXPECT_NEAR(l.data[k], c.expected[k], 1) << c.name << " byte " << k;
    }
}

// One layout of the source image. A rowLength of 0 means that rows are as long as the uploaded
// width, here 2 pixels.
struct UnpackCase {
    const char *name;
    GLenum format;
    GLint elements;  // bytes per source pixel (unsigned bytes)
    GLint rowLength, skipPixels, skipRows, alignment;
};

// A 2 x 2 image cut out of a larger source laid out by the unpack modes; the source pixel
// at (x, y) has first byte 10 * y + x + 1.
TEST_F(TextureTest, IntakeHonoursEveryUnpackMode) {
    const UnpackCase cases[] = {
        {"tight rgb", GL_RGB, 3, 0, 0, 0, 1},
        {"rgb rows padded to 4", GL_RGB, 3, 0, 0, 0, 4},
        {"rgb row length 5 into luminance", GL_RGB, 3, 5, 0, 0, 1},
        {"rgb row length, skips, alignment 8", GL_RGB, 3, 5, 2, 1, 8},
        {"luminance alpha row length 3 skip 1", GL_LUMINANCE_ALPHA, 2, 3, 1, 2, 2},
        {"rgba skips", GL_RGBA, 4, 4, 1, 1, 4},
    };
    for (const UnpackCase &c : cases) {
        const GLint rowPixels = c.rowLength > 0 ? c.rowLength : 2;
        GLint rowBytes = rowPixels * c.elements;
        // Rows start on multiples of the alignment, so the length is rounded up: 2 RGB pixels take
        // 6 bytes and become 8 at alignment 4; 5 pixels take 15 and become 16 at alignment 8.
        rowBytes = (rowBytes + c.alignment - 1) / c.alignment * c.alignment;
        // Bytes outside the cut-out stay 0xEE, a value no expected texel has, so reading from a
        // wrong offset fails the comparison.
        Bytes src((size_t)rowBytes * (c.skipRows + 2), 0xEE);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 2; x++) {
                // With row length 5, skips of 2 pixels and 1 row and alignment 8, the first RGB
                // pixel starts at byte 1 * 16 + 2 * 3 = 22.
                GLubyte *p =
                    &src[(size_t)(c.skipRows + y) * rowBytes + (c.skipPixels + x) * c.elements];
                // Later components are 50 apart, so taking green instead of red would give 51
                // where 1 is expected. The largest value, 12 + 150, still fits a byte.
                for (int e = 0; e < c.elements; e++) p[e] = (GLubyte)(10 * y + x + 1 + 50 * e);
            }
        // The structure holds skipRows before skipPixels, the reverse of their order in
        // UnpackCase, so the two must not be copied across by position.
        ctx->state.pixel_unpackModes =
            __glPixelPackModes{0, 0, c.rowLength, c.skipRows, c.skipPixels, c.alignment, 0, 0};
        // Storing as luminance keeps the first component of RGB, RGBA and luminance-alpha pixels
        // alike, so one set of four expected bytes serves the whole table.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 2, 2, 0, c.format, GL_UNSIGNED_BYTE,
                     src.data());
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.name;
        const GLubyte *d = level(GL_TEXTURE_2D, 0).data;
        const GLubyte expect[4] = {1, 2, 11, 12};
        for (int k = 0; k < 4; k++) EXPECT_EQ(d[k], expect[k]) << c.name << " texel " << k;
    }
}

TEST_F(TextureTest, IntakeAppliesPixelTransferAndSwapsBytes) {
    // Red is halved, 200 to 100, and green is shifted by 0.25 * 255, 0 to about 64. Blue keeps
    // scale 1 and bias 0 and must come through exactly.
    ctx->state.pixel_transferMode.ScaleR = 0.5f;
    ctx->state.pixel_transferMode.BiasG = 0.25f;
    const GLubyte px[3] = {200, 0, 10};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, px);
    const GLubyte *d = level(GL_TEXTURE_2D, 0).data;
    EXPECT_NEAR(d[0], 100, 1);
    EXPECT_NEAR(d[1], 64, 1);
    EXPECT_EQ(d[2], 10);
    // The transfer values go back to identity first, so that the next upload shows the effect of
    // byte swapping alone. Unswapped, 0x00FF would be stored as about 1.
    ctx->state.pixel_transferMode.ScaleR = 1.0f, ctx->state.pixel_transferMode.BiasG = 0.0f;
    ctx->state.pixel_unpackModes.SwapEndian = 1;
    const GLushort lum[1] = {0x00FF};  // reads as 0xFF00 once swapped
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_SHORT, lum);
    EXPECT_EQ(level(GL_TEXTURE_2D, 0).data[0], 254);  // round(255 * 0xFF00 / 0xFFFF)
}

TEST_F(TextureTest, SubImagesLandAtTheirOffsetBorderIncluded) {
    // The 2 x 2 sub-image has 2-byte rows. Under alignment 4 its second row would be fetched from
    // byte 4, past the end of `two`.
    ctx->state.pixel_unpackModes.Alignment = 1;
    // The sizes include the border, so the interior is 2 x 2. The zeros expected later rely on a
    // null image leaving the texels at 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 4, 4, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    const GLubyte two[4] = {1, 2, 3, 4};
    // Offsets count from the interior, so -1 is the first border texel. Offset (x, y) is stored at
    // (y + 1) * 4 + x + 1: this upload fills bytes 0, 1, 4 and 5, and the next one bytes 6 and 7.
    glTexSubImage2D(GL_TEXTURE_2D, 0, -1, -1, 2, 2, GL_LUMINANCE, GL_UNSIGNED_BYTE, two);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 0, 2, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, two);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const GLubyte *d = level(GL_TEXTURE_2D, 0).data;  // 4 x 4 stored, border included
    const GLubyte expect[16] = {1, 2, 0, 0, 3, 4, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 16; k++) EXPECT_EQ(d[k], expect[k]) << k;

    const GLubyte row[3] = {9, 8, 7};
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    // The source has one byte per texel but the level stores three, so offset 1 lands at byte 3
    // and the value 9 spreads over red, green and blue.
    glTexSubImage1D(GL_TEXTURE_1D, 0, 1, 3, GL_LUMINANCE, GL_UNSIGNED_BYTE, row);
    const GLubyte *r = level(GL_TEXTURE_1D, 0).data;
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[3], 9);
    EXPECT_EQ(r[11], 7);
}

TEST_F(TextureTest, RespecifyingALevelReplacesItsTexelsAndSize) {
    const GLubyte a[2] = {5, 6}, b[2] = {7, 8};
    glTexImage1D(GL_TEXTURE_1D, 0, 1, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, a);
    // The second upload has the same size as the first, so new texels must arrive even though the
    // storage need not grow.
    glTexImage1D(GL_TEXTURE_1D, 0, 1, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, b);
    EXPECT_EQ(level(GL_TEXTURE_1D, 0).data[1], 8);
    Bytes big(64 * 64 * 4, 3);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    EXPECT_EQ(level(GL_TEXTURE_2D, 0).allocationSize, 16);
    // A zero-sized image is legal: it leaves the level without storage and the texture not valid.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    EXPECT_EQ(level(GL_TEXTURE_2D, 0).data, nullptr);
    EXPECT_FALSE(bound(GL_TEXTURE_2D)->isValid);
}

// ---- copies from the read buffer ------------------------------------------------------------

struct TexCopyTest : TextureTest {
    void SetUp() override {
        TextureTest::SetUp();
        // Pixels are packed with alpha in the top byte, then red, green and blue. Red holds x,
        // green holds y and alpha is 0x80, which works while the buffer is at most 256 pixels a
        // side.
        GLuint *fb = ctx->buffer.ColorBack;  // the initial read buffer of a double-buffered context
        for (int y = 0; y < height(); y++)
            for (int x = 0; x < width(); x++)
                fb[y * width() + x] = 0x80000000u | ((GLuint)x << 16) | ((GLuint)y << 8);
    }
};

TEST_F(TexCopyTest, CopyTexImageReadsTheReadBuffer) {
    // The power-of-two rule of these limits is what makes the width of 3 at the end of the test an
    // error.
    useWindowClassLimits();
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 5, 4, 2, 0);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const GLubyte *d = level(GL_TEXTURE_2D, 0).data;
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 4; i++) {
            const GLubyte *t = d + (j * 4 + i) * 4;
            EXPECT_EQ(t[0], 3 + i);
            EXPECT_EQ(t[1], 5 + j);
            EXPECT_EQ(t[2], 0);
            EXPECT_EQ(t[3], 0x80);
        }
    // The pixels (40, 50) and (41, 50) go to texels 1 and 2 of the second row. The pointer `d` is
    // used again afterwards, so a sub-image copy has to write into the existing storage.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 40, 50, 2, 1);
    EXPECT_EQ(d[(4 + 1) * 4], 40);
    EXPECT_EQ(d[(4 + 2) * 4 + 1], 50);
    EXPECT_EQ(d[4 * 4], 3);                                         // untouched
    // Columns 62 to 65 are asked for; 62 and 63 exist and arrive as red, and texels beyond the
    // right edge become 0.
    glCopyTexImage1D(GL_TEXTURE_1D, 0, GL_LUMINANCE, 62, 7, 4, 0);  // half outside the buffer
    const GLubyte *r = level(GL_TEXTURE_1D, 0).data;
    EXPECT_EQ(r[0], 62);
    EXPECT_EQ(r[1], 63);
    EXPECT_EQ(r[2], 0);
    glCopyTexSubImage1D(GL_TEXTURE_1D, 0, 2, 9, 9, 2);
    EXPECT_EQ(r[3], 10);
    // Proxy targets hold no texels and are refused as a copy destination.
    glCopyTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 3, 4, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
}

TEST_F(TexCopyTest, CopyFollowsTheReadBuffer) {
    // The back buffer holds red 1, green 2 and blue 0 at this same pixel, so a copy that ignored
    // glReadBuffer would be noticed.
    ctx->buffer.ColorFront[2 * width() + 1] = 0xFF112233u;
    glReadBuffer(GL_FRONT);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 2, 1, 1, 0);
    const GLubyte *d = level(GL_TEXTURE_2D, 0).data;
    EXPECT_EQ(d[0], 0x11);
    EXPECT_EQ(d[1], 0x22);
    EXPECT_EQ(d[2], 0x33);
}

// ---- reading back -----------------------------------------------------------------------------

TEST_F(TextureTest, GetTexImageWritesTheLevelUnderThePackModes) {
    const GLubyte lum[4] = {10, 20, 30, 40};
    // The source rows are 2 bytes long; alignment 2 keeps them tight, where the fixture's 4 would
    // run past the array.
    ctx->state.pixel_unpackModes.Alignment = 2;
    glTexImage2D(GL_TEXTURE_2D, 1, GL_LUMINANCE, 2, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, lum);
    ctx->state.pixel_packModes.Alignment = 8;
    GLubyte out[16];
    // A row of two RGB pixels takes 6 bytes and is padded to 8. The filler shows that bytes 6 and
    // 7 are skipped, not written.
    memset(out, 0xAA, sizeof(out));
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGB, GL_UNSIGNED_BYTE, out);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Luminance reads back as red with green and blue 0, not copied into all three.
    const GLubyte expect[14] = {10, 0, 0, 20, 0, 0, 0xAA, 0xAA, 30, 0, 0, 40, 0, 0};
    for (int k = 0; k < 14; k++) EXPECT_EQ(out[k], expect[k]) << k;
    GLfloat f[8];
    ctx->state.pixel_packModes.Alignment = 4;
    // Luminance lands in the first float of a pixel and the absent alpha reads as 1. Four pixels
    // of two floats fill `f` exactly.
    glGetTexImage(GL_TEXTURE_2D, 1, GL_LUMINANCE_ALPHA, GL_FLOAT, f);
    EXPECT_NEAR(f[0], 10 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(f[1], 1.0f);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_COLOR_INDEX, GL_UNSIGNED_BYTE, out);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glGetTexImage(GL_PROXY_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, out);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
}

}  // namespace
