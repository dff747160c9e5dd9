// Pixel buffer objects (images read from and written to buffer objects) and mapping buffer
// ranges, through the GL API.
#include <functional>
#include <vector>

#include "raster_helpers.h"

namespace {

using Bytes = std::vector<GLubyte>;

// While a buffer is bound to the pack or unpack target, GL takes the pointer argument of a pixel
// command as a byte offset into it, so at(16) names byte 16 and is never dereferenced here.
const void *at(uintptr_t offset) { return reinterpret_cast<const void *>(offset); }

// A pixel command that reads client memory, and how to see what it did.
struct UnpackCase {
    const char *what;
    size_t bytes;  // of its image under the default unpack modes
    // The same call serves both sources: a client address with no unpack buffer bound, an offset
    // from at() with one bound.
    std::function<void(const void *)> call;
    // Returns a copy of the state the command changes, so results taken before and after a reset
    // can be compared.
    std::function<Bytes()> observe;
    bool floats = false;  // the image is floats in [0, 1]
};

// A pixel command that writes client memory.
struct PackCase {
    const char *what;
    size_t bytes;
    // Takes a client address or, with a pack buffer bound, an offset; the pointer is not const
    // because the command writes through it.
    std::function<void(void *)> call;
};

// Owns one buffer name and one 2D texture for the whole test. Both are made after the base set-up
// and deleted before the base tear-down, so their GL calls fall inside the base fixture's
// lifetime.
struct PixelBufferTest : RasterTest {
    // One name is enough for nearly all tests, because makeBuffer gives it a new store of the
    // wanted size each time.
    GLuint buffer = 0;
    void SetUp() override {
        RasterTest::SetUp();
        glGenBuffersARB(1, &buffer);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glRasterPos2i(2, 2);
    }
    void TearDown() override {
        glDeleteBuffersARB(1, &buffer);
        glDeleteTextures(1, &texture);
        RasterTest::TearDown();
    }
    GLuint texture = 0;

    // A buffer of `size` bytes bound to target: `fill` everywhere, data at `offset`.
    void makeBuffer(GLenum target, size_t size, GLubyte fill, const Bytes &data = {},
                    size_t offset = 0) {
        // Data that does not fit is cut off, which the one-byte-short tests need: size 79, offset
        // 16 and 64 bytes of data copy only the first 63.
        Bytes contents(size, fill);
        for (size_t i = 0; i < data.size() && offset + i < size; i++)
            contents[offset + i] = data[i];
        glBindBufferARB(target, buffer);
        // The buffer stays bound to target afterwards. Callers count on that for the command they
        // run next and must unbind it before passing client pointers again.
        glBufferDataARB(target, (GLsizeiptrARB)size, contents.data(), GL_STREAM_DRAW_ARB);
    }
    // Reads the buffer bound to target, which must not be mapped: glGetBufferSubDataARB fails on a
    // mapped buffer, so the tests unmap first.
    Bytes bufferContents(GLenum target, size_t size) {
        Bytes out(size);
        glGetBufferSubDataARB(target, 0, (GLsizeiptrARB)size, out.data());
        return out;
    }

    // The state the unpack cases change, set to a known start.
    void resetState() {
        // Has to come first. With an unpack buffer still bound, the zeros.data() pointers below
        // would be taken as offsets into it.
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2i(2, 2);
        // 256 zero bytes cover the largest user below: the 4x4 image takes 64, the 2x2x2 image 32
        // and the stipple 128.
        const Bytes zeros(4 * 4 * 4 * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
        glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, 2, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     zeros.data());
        glPolygonStipple(zeros.data());
        const GLfloat one = 0.0f;
        // A map of one entry, so that the pixel map case, which loads four, changes the size as
        // well as the values.
        glPixelMapfv(GL_PIXEL_MAP_I_TO_R, 1, &one);
    }
    // Copies the whole colour buffer, not just the drawn area, so a pixel written in the wrong
    // place also shows up in a comparison.
    Bytes picture() const {
        const GLubyte *p = reinterpret_cast<const GLubyte *>(color());
        return Bytes(p, p + 4 * width() * height());
    }
    // The caller gives the size of level 0 as RGBA bytes, such as 4 * 4 * 4 = 64 for a 4x4 image;
    // too small a value would let GL write past the vector. No pack buffer may be bound, or
    // out.data() would count as an offset.
    static Bytes texImage(GLenum target, size_t bytes) {
        Bytes out(bytes);
        glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    // Pairs each command with the observer of the state it writes. Sizes follow the default
    // alignment of 4 and leave out padding after the last row, since no byte there is read. The
    // framebuffer observer captures this, so the cases must not outlive the fixture.
    std::vector<UnpackCase> unpackCases() {
        auto framebuffer = [this] { return picture(); };
        auto tex2D = [] { return texImage(GL_TEXTURE_2D, 64); };
        auto tex3D = [] { return texImage(GL_TEXTURE_3D, 32); };
        return {
            {"draw pixels", 4 * 4 * 4,
             [](const void *p) { glDrawPixels(4, 4, GL_RGBA, GL_UNSIGNED_BYTE, p); }, framebuffer},
            {"bitmap", 4 * 4 + 2,  // rows of 2 bytes, 4 apart
             [](const void *p) { glBitmap(16, 5, 0, 0, 0, 0, static_cast<const GLubyte *>(p)); },
             framebuffer},
            {"texture image", 4 * 4 * 4,
             [](const void *p) {
                 glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
             },
             tex2D},
            {"texture sub-image", 3 * 2 * 4,
             [](const void *p) {
                 // Replaces 3x2 texels at (1, 1) of the 4x4 image from resetState; the observer
                 // returns all 16 texels, so the ones around the rectangle are checked too.
                 glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, p);
             },
             tex2D},
            {"3D texture image", 2 * 2 * 2 * 4,
             [](const void *p) {
                 glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, 2, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
             },
             tex3D},
            {"3D texture sub-image", 2 * 1 * 2 * 4,
             [](const void *p) {
                 // Replaces the row y = 1 in both slices of the 2x2x2 image, 4 texels or 16 bytes.
                 glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 1, 0, 2, 1, 2, GL_RGBA, GL_UNSIGNED_BYTE, p);
             },
             tex3D},
            {"polygon stipple", 128,
             [](const void *p) { glPolygonStipple(static_cast<const GLubyte *>(p)); },
             [] {
                 Bytes out(128);
                 glGetPolygonStipple(out.data());
                 return out;
             }},
            {"pixel map", 4 * sizeof(GLfloat),
             [](const void *p) {
                 glPixelMapfv(GL_PIXEL_MAP_I_TO_R, 4, static_cast<const GLfloat *>(p));
             },
             [] {
                 // The size is asked for first because it differs: one entry (4 bytes) after
                 // resetState, four (16 bytes) after the call. Vectors of unequal length compare
                 // unequal.
                 GLint n = 0;
                 glGetIntegerv(GL_PIXEL_MAP_I_TO_R_SIZE, &n);
                 Bytes out(n * sizeof(GLfloat));
                 glGetPixelMapfv(GL_PIXEL_MAP_I_TO_R, reinterpret_cast<GLfloat *>(out.data()));
                 return out;
             },
             true},
        };
    }
};

// Distinct bytes; as floats for the pixel map, values in [0, 1].
Bytes pattern(size_t n, bool floats) {
    Bytes b(n);
    // 37 is odd, so the values modulo 256 do not repeat within 256 bytes: 11, 48, 85 and so on. A
    // shifted or misplaced copy therefore shows.
    for (size_t i = 0; i < n; i++) b[i] = (GLubyte)(i * 37 + 11);
    if (floats)
        for (size_t i = 0; i + 4 <= n; i += 4) {
            // For n = 16 the floats are 1/16, 5/16, 9/16 and 13/16. Staying within [0, 1] matters
            // because glPixelMapfv clamps colour map entries to that range.
            const GLfloat f = (GLfloat)(i + 1) / (GLfloat)n;
            memcpy(&b[i], &f, 4);
        }
    return b;
}

// Each reading command takes its image from the unpack buffer as from client memory; one that
// reaches a byte past the end, or reads a mapped buffer, gets GL_INVALID_OPERATION and does
// nothing; a list keeps what the buffer held when it was compiled.
TEST_F(PixelBufferTest, UnpackCommandsReadTheBoundBuffer) {
    // Not zero, so a command that ignored the offset would read the wrong bytes, and a multiple of
    // 4, so the floats of the pixel map stay aligned.
    const size_t offset = 16;
    for (const UnpackCase &c : unpackCases()) {
        SCOPED_TRACE(c.what);
        const Bytes src = pattern(c.bytes, c.floats);
        resetState();
        const Bytes untouched = c.observe();
        // The reference result comes from client memory, with no unpack buffer bound; the buffer
        // runs below are held against it.
        c.call(src.data());
        const Bytes expected = c.observe();
        // If the command changed nothing, the later comparisons with expected and untouched could
        // not tell success from failure.
        ASSERT_NE(expected, untouched);

        resetState();
        // The buffer ends exactly with the image, 16 + 64 = 80 bytes for the draw, so this also
        // checks that the last byte may be used.
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, offset + c.bytes, 0, src, offset);
        c.call(at(offset));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        EXPECT_EQ(c.observe(), expected);

        resetState();
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, offset + c.bytes - 1, 0, src, offset);
        c.call(at(offset));
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "one byte short";
        // Tests the bounds check for wrap-around: UINTPTR_MAX plus 64 wraps to 63, which a plain
        // sum would find inside the 79-byte buffer.
        c.call(at(UINTPTR_MAX));
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "offset past the end";
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        EXPECT_EQ(c.observe(), untouched);

        resetState();
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, offset + c.bytes, 0, src, offset);
        // Even a read-only mapping has to block the command, although the command itself only
        // reads.
        glMapBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, GL_READ_ONLY_ARB);
        c.call(at(offset));
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "mapped";
        // Unmapped before the next makeBuffer and before observing, so the mapping does not reach
        // into later steps.
        glUnmapBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB);
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        EXPECT_EQ(c.observe(), untouched);

        // Compiled from the buffer; run later with other contents bound there.
        resetState();
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, offset + c.bytes, 0, src, offset);
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        c.call(at(offset));
        glEndList();
        // Same buffer, same size, now all zeros and still bound. A list that had kept the offset
        // instead of the image would draw zeros below.
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, offset + c.bytes, 0);
        glCallList(list);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
        EXPECT_EQ(c.observe(), expected) << "list";
        // A list compiled past the end reports the error when it runs.
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, offset, 0);
        // Reuses the list name, which replaces the earlier contents. The buffer now holds only 16
        // bytes, so an image at offset 16 has none at all.
        glNewList(list, GL_COMPILE);
        c.call(at(offset));
        glEndList();
        // Compiling must stay silent; the error belongs to glCallList.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glCallList(list);
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "list past the end";
        glDeleteLists(list, 1);
    }
}

// Each writing command writes its bytes at the offset into the pack buffer and nothing around
// them; one that would write past the end, or into a mapped buffer, writes nothing.
TEST_F(PixelBufferTest, PackCommandsWriteTheBoundBuffer) {
    const Bytes image = pattern(128, false);  // as a stipple too
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // Lands at the raster position (2, 2) from SetUp, the same rectangle the read pixels case
    // fetches. No unpack buffer is bound, so these set-up calls take client pointers.
    glDrawPixels(4, 4, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glPolygonStipple(image.data());
    const GLfloat map[2] = {0.25f, 0.75f};
    glPixelMapfv(GL_PIXEL_MAP_I_TO_G, 2, map);
    const PackCase cases[] = {
        {"read pixels", 4 * 4 * 4,
         [](void *p) { glReadPixels(2, 2, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, p); }},
        {"texture image", 4 * 4 * 4,
         [](void *p) { glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p); }},
        {"polygon stipple", 128, [](void *p) { glGetPolygonStipple(static_cast<GLubyte *>(p)); }},
        {"pixel map", 2 * sizeof(GLfloat),
         [](void *p) { glGetPixelMapfv(GL_PIXEL_MAP_I_TO_G, static_cast<GLfloat *>(p)); }},
    };
    const size_t offset = 8;
    for (const PackCase &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes expected(c.bytes, 0xEE);
        // With no pack buffer bound this fills client memory and gives the reference bytes. The
        // unbinding at the end of the loop keeps that true for the next case.
        c.call(expected.data());
        // The whole buffer as it should look afterwards: 8 guard bytes of 0xEE, the image, 8 more
        // guard bytes; 80 bytes for a 64-byte image.
        Bytes around(offset + c.bytes + 8, 0xEE);
        for (size_t i = 0; i < c.bytes; i++) around[offset + i] = expected[i];

        makeBuffer(GL_PIXEL_PACK_BUFFER_ARB, around.size(), 0xEE);
        c.call(const_cast<void *>(at(offset)));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(bufferContents(GL_PIXEL_PACK_BUFFER_ARB, around.size()), around);

        // 8 + 64 - 1 = 71 bytes for the 4x4 images. The check that follows wants every byte still
        // 0xEE, so a partial write before the error also fails.
        makeBuffer(GL_PIXEL_PACK_BUFFER_ARB, offset + c.bytes - 1, 0xEE);
        c.call(const_cast<void *>(at(offset)));
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "one byte short";
        EXPECT_EQ(bufferContents(GL_PIXEL_PACK_BUFFER_ARB, offset + c.bytes - 1),
                  Bytes(offset + c.bytes - 1, 0xEE));

        makeBuffer(GL_PIXEL_PACK_BUFFER_ARB, around.size(), 0xEE);
        glMapBufferARB(GL_PIXEL_PACK_BUFFER_ARB, GL_WRITE_ONLY_ARB);
        c.call(const_cast<void *>(at(offset)));
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "mapped";
        // Must precede bufferContents, which cannot read a mapped buffer.
        glUnmapBufferARB(GL_PIXEL_PACK_BUFFER_ARB);
        EXPECT_EQ(bufferContents(GL_PIXEL_PACK_BUFFER_ARB, around.size()),
                  Bytes(around.size(), 0xEE));
        glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
    }
}

// The bytes an image reaches under the unpack modes: a buffer of exactly that many is enough,
// one byte fewer is not.
TEST_F(PixelBufferTest, ImageExtentFollowsTheUnpackModes) {
    // The six integers are unpack modes in the order the loop sets them; bytes is the smallest
    // buffer that holds the image starting at offset 0.
    struct Case {
        const char *what;
        GLint alignment, rowLength, skipPixels, skipRows, skipImages, imageHeight;
        std::function<void()> call;
        size_t bytes;
    };
    // Rows are padded except the last. RGB, 3 wide: 9 bytes padded to 12, so 12 + 9 = 21. Row
    // length 5 with skips: 15 skipped, 15 for a row, then 3 + 9, giving 42. 5-6-5: 6 padded to 8,
    // so 8 + 6 = 14. Bitmap: 3 + 10 bits need 2 bytes, times 3 rows. 3D: images lie 3 rows of 8
    // apart, so 24 + 24 + 16 = 64.
    const Case cases[] = {
        {"rgba rows", 4, 0, 0, 0, 0, 0,
         [] { glDrawPixels(3, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }, 24},
        {"rgb rows padded to 4", 4, 0, 0, 0, 0, 0,
         [] { glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr); }, 21},
        {"row length and skips", 1, 5, 1, 1, 0, 0,
         [] { glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr); }, 42},
        {"packed 5-6-5", 4, 0, 0, 0, 0, 0,
         [] { glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr); }, 14},
        {"bitmap with skipped bits", 1, 0, 3, 0, 0, 0, [] { glBitmap(10, 3, 0, 0, 0, 0, nullptr); },
         6},
        {"3D images skipped and spaced", 4, 0, 0, 0, 1, 3,
         [] {
             glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, 2, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          nullptr);
         },
         64},
        {"image modes ignored in 2D", 4, 0, 0, 0, 5, 9,
         [] {
             glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
         },
         16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case sets all six modes, so none carries over from the case before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, c.alignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, c.rowLength);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, c.skipPixels);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, c.skipRows);
        glPixelStorei(GL_UNPACK_SKIP_IMAGES, c.skipImages);
        glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, c.imageHeight);
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, c.bytes, 0x55);
        // The null pointers in the cases mean offset 0 here, because a buffer is bound.
        c.call();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, c.bytes - 1, 0x55);
        c.call();
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    }
    // A 2D image skips no images: its texels come from the start of the buffer.
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 1);
    // Zero means the image's own height, so a skipped image would be 16 bytes and the read would
    // start at the end of the 16-byte buffer. The other modes are the last case's: alignment 4, no
    // row length, no skips.
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    const Bytes texels = pattern(16, false);
    makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 16, 0, texels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The unpack buffer can stay bound, since glGetTexImage goes by the pack binding.
    EXPECT_EQ(texImage(GL_TEXTURE_2D, 16), texels);
}

// The bindings: queries, deletion and the client pixel-store attribute group.
TEST_F(PixelBufferTest, BindingsAreClientPixelStoreState) {
    // A second name gives the two bindings different values, so a query that mixed up pack and
    // unpack would fail.
    GLuint other = 0;
    glGenBuffersARB(1, &other);
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, buffer);
    glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, other);
    GLint pack = -1, unpack = -1;
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING_ARB, &pack);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING_ARB, &unpack);
    EXPECT_EQ(pack, (GLint)buffer);
    EXPECT_EQ(unpack, (GLint)other);
    // Saves both bindings; they are then set to 0 so that the pop has something to restore.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
    glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
    glPopClientAttrib();
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING_ARB, &pack);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING_ARB, &unpack);
    EXPECT_EQ(pack, (GLint)buffer);
    EXPECT_EQ(unpack, (GLint)other);
    // Deleting a bound buffer sets its binding in the current context back to 0, which the next
    // query checks.
    glDeleteBuffersARB(1, &other);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING_ARB, &unpack);
    EXPECT_EQ(unpack, 0);
    // With the binding gone, a null pointer is client memory again: no image.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This is the test's first glGetError, and GL keeps an error until it is read, so it also
    // covers the calls above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// glMapBufferRange: every flag combination the extension allows maps the range; every other
// gets its error and leaves the buffer unmapped.
TEST_F(PixelBufferTest, MapBufferRangeFlagsAndErrors) {
    const GLbitfield R = GL_MAP_READ_BIT, W = GL_MAP_WRITE_BIT, IR = GL_MAP_INVALIDATE_RANGE_BIT,
                     IB = GL_MAP_INVALIDATE_BUFFER_BIT, FE = GL_MAP_FLUSH_EXPLICIT_BIT,
                     U = GL_MAP_UNSYNCHRONIZED_BIT;
    // accessQuery is the value GL_BUFFER_ACCESS_ARB should report; it is 0 and not looked at in
    // rows that expect an error.
    struct Case {
        GLintptr offset;
        GLsizeiptr length;
        GLbitfield access;
        GLenum error, accessQuery;
    };
    // Offsets and lengths are for a 16-byte buffer: {16, 0} is an empty range at the end and
    // allowed, {8, 9} reaches 17 and {17, 0} starts beyond the end. A bit outside the six flags is
    // an invalid value. Flag mixes fail as invalid operations when neither read nor write is set,
    // when read meets an invalidate or unsynchronized flag, or when explicit flush comes without
    // write.
    const Case cases[] = {
        {0, 16, R, GL_NO_ERROR, GL_READ_ONLY_ARB},
        {4, 8, W, GL_NO_ERROR, GL_WRITE_ONLY_ARB},
        {16, 0, R | W, GL_NO_ERROR, GL_READ_WRITE_ARB},
        {2, 3, W | IR | IB | FE | U, GL_NO_ERROR, GL_WRITE_ONLY_ARB},
        {0, 4, R | W | FE, GL_NO_ERROR, GL_READ_WRITE_ARB},
        {-1, 4, R, GL_INVALID_VALUE, 0},
        {0, -1, R, GL_INVALID_VALUE, 0},
        {8, 9, R, GL_INVALID_VALUE, 0},
        {17, 0, R, GL_INVALID_VALUE, 0},
        {0, 4, R | 0x40, GL_INVALID_VALUE, 0},
        {0, 4, 0, GL_INVALID_OPERATION, 0},
        {0, 4, IR | IB, GL_INVALID_OPERATION, 0},
        {0, 4, R | IR, GL_INVALID_OPERATION, 0},
        {0, 4, R | IB, GL_INVALID_OPERATION, 0},
        {0, 4, R | U, GL_INVALID_OPERATION, 0},
        {0, 4, R | FE, GL_INVALID_OPERATION, 0},
    };
    const Bytes data = pattern(16, false);
    // Filled once for the whole table, so the byte checks after the invalidating row expect the
    // contents to be kept.
    makeBuffer(GL_ARRAY_BUFFER_ARB, 16, 0, data);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.offset << " " << c.length << " 0x" << std::hex << c.access);
        void *p = glMapBufferRange(GL_ARRAY_BUFFER_ARB, c.offset, c.length, c.access);
        EXPECT_EQ(glGetError(), c.error);
        GLint mapped = -1, access = 0;
        glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_MAPPED_ARB, &mapped);
        EXPECT_EQ(mapped, c.error == GL_NO_ERROR);
        if (c.error != GL_NO_ERROR) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        void *reported = nullptr;
        glGetBufferPointervARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_MAP_POINTER_ARB, &reported);
        EXPECT_EQ(reported, p);
        glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_ACCESS_ARB, &access);
        EXPECT_EQ((GLenum)access, c.accessQuery);
        // An empty range has no byte to look at, and a write-only mapping must not be read.
        if (c.length && (c.access & R)) {
            EXPECT_EQ(*static_cast<GLubyte *>(p), data[c.offset]);
        }
        // A second map must fail and leave the first in place, which the successful unmap then
        // confirms. That unmap also frees the buffer for the next row.
        EXPECT_EQ(glMapBufferRange(GL_ARRAY_BUFFER_ARB, 0, 1, R), nullptr);
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "mapped twice";
        EXPECT_TRUE(glUnmapBufferARB(GL_ARRAY_BUFFER_ARB));
    }
    // Writes through a range land at its offset.
    GLubyte *p = static_cast<GLubyte *>(glMapBufferRange(GL_ARRAY_BUFFER_ARB, 5, 2, W | IR));
    ASSERT_NE(p, nullptr);
    // The pointer is to the start of the range, so p[0] is byte 5 of the buffer and p[1] byte 6.
    p[0] = 200, p[1] = 201;
    glUnmapBufferARB(GL_ARRAY_BUFFER_ARB);
    Bytes expected = data;
    expected[5] = 200, expected[6] = 201;
    EXPECT_EQ(bufferContents(GL_ARRAY_BUFFER_ARB, 16), expected);
    // Bad targets and no buffer.
    glMapBufferRange(GL_TEXTURE_2D, 0, 1, R);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
    // A valid target, but this test binds nothing to it, hence an invalid operation and not an
    // invalid enum.
    glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER_ARB, 0, 1, R);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
}

// glFlushMappedBufferRange takes a range of an explicitly flushed mapping, relative to it.
TEST_F(PixelBufferTest, FlushMappedBufferRange) {
    makeBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 16, 0);
    const GLenum T = GL_PIXEL_UNPACK_BUFFER_ARB;
    glFlushMappedBufferRange(T, 0, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "not mapped";
    // Mapped for writing but without GL_MAP_FLUSH_EXPLICIT_BIT, so the flush is refused although
    // the range fits.
    glMapBufferRange(T, 0, 16, GL_MAP_WRITE_BIT);
    glFlushMappedBufferRange(T, 0, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "not explicit";
    glUnmapBufferARB(T);
    // Maps bytes 4 to 11. With a length of 8 inside a 16-byte buffer, limits taken from the
    // mapping and from the buffer give different answers.
    glMapBufferRange(T, 4, 8, GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT);
    // {2, 7} ends at 9 and {9, 0} starts at 9, both past the mapped 8 though still inside the
    // buffer, so they fail only if the range is measured against the mapping. {8, 0} is empty at
    // its very end and allowed.
    struct Case {
        GLintptr offset;
        GLsizeiptr length;
        GLenum error;
    } const cases[] = {{0, 8, GL_NO_ERROR},      {7, 1, GL_NO_ERROR},
                       {8, 0, GL_NO_ERROR},      {2, 7, GL_INVALID_VALUE},
                       {9, 0, GL_INVALID_VALUE}, {-1, 1, GL_INVALID_VALUE},
                       {0, -1, GL_INVALID_VALUE}};
    for (const Case &c : cases) {
        glFlushMappedBufferRange(T, c.offset, c.length);
        EXPECT_EQ(glGetError(), c.error) << c.offset << " " << c.length;
    }
    // Refused flushes must leave the mapping intact, so the unmap still succeeds.
    EXPECT_TRUE(glUnmapBufferARB(T));
    glFlushMappedBufferRange(GL_TEXTURE_2D, 0, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
}

}  // namespace
