// The public off-screen interface: caller buffers of every format and orientation, switching
// buffers and sizes, library-owned buffers, sharing, copying state and bad input.
#include <gtest/gtest.h>
#include <string.h>
#include <vexa/offscreen.h>

#include <thread>
#include <vector>

namespace {

// Draws small pictures through ordinary GL calls and checks the exact bytes that reach caller
// memory or the buffers the library hands out. The parameterised CallerBuffer test draws one scene
// into a library-owned buffer, draws it again into a caller buffer, and compares the two pixel by
// pixel after converting the first to the caller's format. The Offscreen tests create their own
// contexts, mostly from kPlain, and vary one aspect each. GL calls act on the calling thread's
// current context, so a make-current has to come before any drawing or query. Contexts are
// destroyed by hand, and a failed ASSERT returns before that happens.
const VexaConfig kPlain = {VEXA_BGRA, 0, 0, 0, 0};

VexaConfig configFor(int format) {
    VexaConfig c = kPlain;
    c.format = format;
    return c;
}

// The type has to agree with the format, because make-current refuses a mismatch: the 5-6-5 type
// with a BGRA context is one of the failing cases in BadInputFailsAndChangesNothing.
unsigned typeFor(int format) {
    return format == VEXA_RGB_565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE;
}

int bytesFor(int format) {
    switch (format) {
    case VEXA_RGBA:
    case VEXA_BGRA:
    case VEXA_ARGB: return 4;
    case VEXA_RGB:
    case VEXA_BGR: return 3;
    default: return 2;
    }
}

// An asymmetric picture: a clear colour and a blended triangle in the lower left corner, whose
// spans end at the buffer's last pixel.
void drawScene(int w, int h) {
    glViewport(0, 0, w, h);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One GL unit becomes one pixel with the origin at the bottom left, so the vertices below read
    // as pixel positions.
    glOrtho(0, w, 0, h, -1, 1);
    // Half-transparent, so the blend gives four different channel values, about 132, 164, 30 and
    // 191 for r, g, b and a. Any two channels swapped by a conversion therefore show up.
    glColor4ub(10, 200, 60, 128);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0);
    // The corner lies outside the viewport so that the lowest spans are cut at the right edge. At
    // 13 by 7 the slanted side crosses x = 13 at y = 1.75, so the two bottom rows are covered over
    // their full width while the top row keeps the clear colour.
    glVertex2f((GLfloat)w * 1.5f, 0);
    glVertex2f(0, (GLfloat)h * 0.75f);
    glEnd();
    glDisable(GL_BLEND);
}

// The picture as the library keeps it: 0xAARRGGBB words, bottom row first.
std::vector<unsigned> referencePicture(int w, int h) {
    VexaConfig config = kPlain;
    VexaContext *c = vexaCreateContext(&config, nullptr);
    // A null buffer makes the library allocate its own, which is why the type can be 0 here.
    EXPECT_TRUE(vexaMakeCurrent(c, nullptr, 0, w, h, 0, 1));
    drawScene(w, h);
    glFinish();
    const unsigned *pixels = nullptr;
    int bw = 0, bh = 0, pitch = 0;
    EXPECT_TRUE(vexaGetColorBuffer(c, 0, &pixels, &bw, &bh, &pitch));
    std::vector<unsigned> out;
    // The pitch counts pixels and may differ from w, so rows are copied one at a time. The copy
    // has to be made before the context is destroyed, since the pixels belong to it.
    for (int y = 0; y < h; y++) out.insert(out.end(), pixels + y * pitch, pixels + y * pitch + w);
    vexaDestroyContext(c);
    return out;
}

// One library pixel in the caller's format, as bytes.
std::vector<unsigned char> expectedBytes(unsigned p, int format) {
    const unsigned char b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF, a = p >> 24;
    switch (format) {
    case VEXA_RGBA: return {r, g, b, a};
    case VEXA_BGRA: return {b, g, r, a};
    case VEXA_RGB: return {r, g, b};
    case VEXA_BGR: return {b, g, r};
    case VEXA_ARGB: return {a, r, g, b};
    default: {
        // Low bits are cut off, not rounded. For r = 255, g = 128, b = 0 this gives 31 << 11 | 32
        // << 5 | 0 = 0xFC00.
        const unsigned short v = (unsigned short)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        // Low byte first, which is how a little-endian machine stores the 16-bit pixel; 0xFC00 is
        // expected as 00 FC.
        return {(unsigned char)v, (unsigned char)(v >> 8)};
    }
    }
}

// A rowLength of 0 means rows as long as the picture is wide. With yUp set the first row in memory
// is the bottom one, otherwise the top one.
struct Layout {
    int format, rowLength, yUp;
};

// Odd sizes leave three-byte rows unaligned: 13 pixels take 39 bytes, so a row start rounded up to
// four bytes would fail the comparison.
const int kW = 13, kH = 7;

class CallerBuffer : public ::testing::TestWithParam<Layout> {};

TEST_P(CallerBuffer, HoldsThePictureAfterFinish) {
    const Layout l = GetParam();
    const std::vector<unsigned> ref = referencePicture(kW, kH);
    // If both corners had the same colour, a picture stored upside down could be harder to notice.
    ASSERT_NE(ref.front(), ref.back()) << "the picture tells the corners apart";
    const int rowLength = l.rowLength ? l.rowLength : kW, bpp = bytesFor(l.format);
    const unsigned char kGuard = 0xA5;
    // A guard before the buffer; the allocation ends with it, for the address checker.
    std::vector<unsigned char> memory((size_t)rowLength * kH * bpp + 32, kGuard);
    unsigned char *buffer = memory.data() + 32;
    VexaConfig config = configFor(l.format);
    VexaContext *c = vexaCreateContext(&config, nullptr);
    ASSERT_TRUE(vexaMakeCurrent(c, buffer, typeFor(l.format), kW, kH, l.rowLength, l.yUp));
    drawScene(kW, kH);
    glFinish();
    for (int y = 0; y < kH; y++) {
        // y counts from the bottom as in the reference. In a top-down buffer picture row 0 is
        // therefore memory row 6, and row 6 is memory row 0.
        const unsigned char *row = buffer + (size_t)(l.yUp ? y : kH - 1 - y) * rowLength * bpp;
        for (int x = 0; x < kW; x++) {
            std::vector<unsigned char> got(row + x * bpp, row + (x + 1) * bpp);
            ASSERT_EQ(got, expectedBytes(ref[y * kW + x], l.format)) << x << "," << y;
        }
        // Only a rowLength of 16 leaves padding here: three pixels, or 12 bytes in a four-byte
        // format, which must still hold the guard value.
        for (int x = kW * bpp; x < rowLength * bpp; x++)
            ASSERT_EQ(row[x], kGuard) << "padding of row " << y << " is left alone";
    }
    for (int i = 0; i < 32; i++) ASSERT_EQ(memory[i], kGuard);
    vexaDestroyContext(c);
}

// Six layouts for each format. Row lengths 0 and kW describe the same memory, so both spellings
// must give the same result. The loop walks the constants by value, so a new format is covered
// only if it lies between VEXA_RGBA and VEXA_ARGB.
std::vector<Layout> allLayouts() {
    std::vector<Layout> out;
    for (int format = VEXA_RGBA; format <= VEXA_ARGB; format++)
        for (int rowLength : {0, kW, kW + 3})
            for (int yUp : {0, 1}) out.push_back({format, rowLength, yUp});
    return out;
}

INSTANTIATE_TEST_SUITE_P(FormatsOrientationsRowLengths, CallerBuffer,
                         ::testing::ValuesIn(allLayouts()));

TEST(Offscreen, MatchingFormatRendersStraightIntoTheCallerBuffer) {
    for (int yUp : {1, 0}) {
        // Four rows of eight pixels for a picture six wide, which leaves two pixels of padding at
        // the end of each row.
        std::vector<unsigned> buffer(8 * 4, 0);
        VexaContext *c = vexaCreateContext(&kPlain, nullptr);
        ASSERT_TRUE(vexaMakeCurrent(c, buffer.data(), GL_UNSIGNED_BYTE, 6, 4, 8, yUp));
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(buffer[0], 0xFF0000FFu) << "no glFinish needed";
        // The scissor limits the second clear to GL pixel (0, 0), so the one red pixel shows which
        // memory row is the bottom: index 0 when yUp is set, 3 * 8 = 24 when it is not.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(buffer[yUp ? 0 : 3 * 8], 0xFFFF0000u) << "the bottom row, yUp " << yUp;
        EXPECT_EQ(buffer[6], 0u) << "row padding untouched";
        const unsigned *front = nullptr;
        int w = 0, h = 0, pitch = 0;
        ASSERT_TRUE(vexaGetColorBuffer(c, 0, &front, &w, &h, &pitch));
        EXPECT_EQ(front, buffer.data() + (yUp ? 0 : 3 * 8));
        // The returned pointer addresses the bottom row and the pitch leads upwards. In a top-down
        // buffer that means starting at index 24 and stepping by -8 until the top row at index 0.
        EXPECT_EQ(pitch, yUp ? 8 : -8);
        vexaDestroyContext(c);
    }
}

TEST(Offscreen, CopyTexImageAndReadPixelsReadTopDownCallerRows) {
    std::vector<unsigned> buffer(4 * 4, 0);
    VexaContext *c = vexaCreateContext(&kPlain, nullptr);
    ASSERT_TRUE(vexaMakeCurrent(c, buffer.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 0));
    buffer[3 * 4] = 0xFF112233u;  // bottom-left pixel: last row of a top-down buffer
    unsigned char pixel[4] = {};
    // The pixel was stored straight into caller memory, so the read must look there and not in a
    // copy kept by the library. Red 0x11 and blue 0x33 also confirm the channel order.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0x11);
    EXPECT_EQ(pixel[2], 0x33);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0);
    unsigned char texels[4 * 4 * 4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    EXPECT_EQ(texels[0], 0x11);
    EXPECT_EQ(texels[3], 0xFF);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    vexaDestroyContext(c);
}

TEST(Offscreen, SwitchingBuffersPublishesTheOldOneAndKeepsTheViewport) {
    VexaConfig config = configFor(VEXA_RGBA);
    VexaContext *c = vexaCreateContext(&config, nullptr);
    std::vector<unsigned char> a(16 * 8 * 4, 0), b(4 * 6 * 4, 0);
    ASSERT_TRUE(vexaMakeCurrent(c, a.data(), GL_UNSIGNED_BYTE, 16, 8, 0, 1));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(a[1], 0) << "converted formats wait for glFlush or glFinish";
    ASSERT_TRUE(vexaMakeCurrent(c, b.data(), GL_UNSIGNED_BYTE, 4, 6, 0, 1));
    // Byte (128 - 1) * 4 + 1 = 509 is the green of the very last pixel, so the whole frame must
    // have been converted, without any flush from the caller.
    EXPECT_EQ(a[(16 * 8 - 1) * 4 + 1], 255) << "the switch publishes the last frame";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 16) << "only the first make-current sets the viewport";
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    EXPECT_EQ(b[(4 * 6 - 1) * 4 + 2], 255);
    ASSERT_TRUE(vexaMakeCurrent(c, nullptr, 0, 5, 3, 0, 1));
    const unsigned *front = nullptr;
    int w = 0, h = 0, pitch = 0;
    ASSERT_TRUE(vexaGetColorBuffer(c, 0, &front, &w, &h, &pitch));
    // Packs three checks into one number: width 5, height 3 and a pitch equal to the width give
    // 500 + 30 + 1 = 531.
    EXPECT_EQ(w * 100 + h * 10 + (pitch == w), 531);
    // The clear colour is context state and survives the change of buffer, so this clears to the
    // blue set earlier.
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(front[5 * 3 - 1], 0xFF0000FFu);
    EXPECT_EQ(b[1], 0) << "the old caller buffer is no longer written";
    ASSERT_TRUE(vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0));
    EXPECT_EQ(vexaGetCurrentContext(), nullptr);
    vexaDestroyContext(c);
}

TEST(Offscreen, DoubleBufferedContextSwapsAndCallsTheFlushHook) {
    VexaConfig config = kPlain;
    config.doubleBuffer = 1;
    VexaContext *c = vexaCreateContext(&config, nullptr);
    ASSERT_TRUE(vexaMakeCurrent(c, nullptr, 0, 4, 4, 0, 1));
    struct Seen {
        VexaContext *ctx = nullptr;
        int calls = 0;
    } seen;
    // The lambda captures nothing, since only then does it convert to a plain function pointer;
    // its state travels through the user pointer, so seen has to outlive the hook.
    vexaSetFlushHook(
        c,
        [](VexaContext *ctx, void *user) {
            static_cast<Seen *>(user)->ctx = ctx;
            static_cast<Seen *>(user)->calls++;
        },
        &seen);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    glFinish();
    // One call for glFlush and one for glFinish.
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.ctx, c);
    const unsigned *front = nullptr, *back = nullptr;
    int w, h, pitch;
    ASSERT_TRUE(vexaGetColorBuffer(c, 1, &back, &w, &h, &pitch));
    EXPECT_EQ(back[0], 0xFFFF0000u);
    vexaSwapBuffers(c);
    ASSERT_TRUE(vexaGetColorBuffer(c, 0, &front, &w, &h, &pitch));
    // The swap exchanges the two buffers without copying: the address that was the back buffer is
    // now the front. Pointers fetched before a swap therefore change their role.
    EXPECT_EQ(front, back);
    vexaSetFlushHook(c, nullptr, nullptr);
    glFlush();
    EXPECT_EQ(seen.calls, 2);
    vexaDestroyContext(c);
}

TEST(Offscreen, DoubleBufferedCallerBufferShowsEachSwappedFrame) {
    // Covers both a format that matches the library's own and one that needs conversion. Green is
    // byte 1 and alpha byte 3 in either, so the same indices serve both.
    for (int format : {VEXA_BGRA, VEXA_RGBA}) {
        VexaConfig config = configFor(format);
        config.doubleBuffer = 1;
        VexaContext *c = vexaCreateContext(&config, nullptr);
        std::vector<unsigned char> pixels(3 * 2 * 4, 0);
        ASSERT_TRUE(vexaMakeCurrent(c, pixels.data(), GL_UNSIGNED_BYTE, 3, 2, 0, 1));
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        EXPECT_EQ(pixels[1], 0) << "the back buffer is not shown before the swap";
        vexaSwapBuffers(c);
        EXPECT_EQ(pixels[1], 255) << format;
        EXPECT_EQ(pixels[3], 255) << format;
        vexaDestroyContext(c);
    }
}

TEST(Offscreen, DepthBufferReadsBack) {
    VexaConfig config = kPlain;
    config.depthBits = 24;
    VexaContext *c = vexaCreateContext(&config, nullptr);
    std::vector<unsigned> pixels(3 * 2);
    ASSERT_TRUE(vexaMakeCurrent(c, pixels.data(), GL_UNSIGNED_BYTE, 3, 2, 0, 1));
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    int w = 0, h = 0, bytes = 0;
    void *depth = nullptr;
    ASSERT_TRUE(vexaGetDepthBuffer(c, &w, &h, &bytes, &depth));
    EXPECT_EQ(w * 10 + h, 32);
    EXPECT_EQ(bytes, 4);
    // Depth is stored as floats here, and element 5 is the last of the 3 * 2 values. The OSMesa
    // interface hands out unsigned integers instead.
    EXPECT_FLOAT_EQ(static_cast<float *>(depth)[5], 0.25f);
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    EXPECT_GT(bits, 0);
    VexaContext *none = vexaCreateContext(&kPlain, nullptr);
    // This context asked for no depth bits and was never made current, so there is no depth buffer
    // to return.
    EXPECT_FALSE(vexaGetDepthBuffer(none, &w, &h, &bytes, &depth));
    vexaDestroyContext(none);
    vexaDestroyContext(c);
}

TEST(Offscreen, SharedContextsSeeTheSameListsAndTextures) {
    std::vector<unsigned> pixels(4 * 4);
    VexaContext *a = vexaCreateContext(&kPlain, nullptr);
    ASSERT_TRUE(vexaMakeCurrent(a, pixels.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1));
    GLuint list = glGenLists(1);
    // GL_COMPILE records the clear colour without applying it, so the green seen at the end can
    // only come from calling the list in b.
    glNewList(list, GL_COMPILE);
    glClearColor(0, 1, 0, 1);
    glEndList();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    // glGenTextures merely reserves a name; the first bind creates the object, and without it
    // glIsTexture would be false in b.
    glBindTexture(GL_TEXTURE_2D, tex);
    VexaContext *b = vexaCreateContext(&kPlain, a);
    VexaContext *alone = vexaCreateContext(&kPlain, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(vexaMakeCurrent(b, pixels.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1));
    EXPECT_TRUE(glIsList(list));
    EXPECT_TRUE(glIsTexture(tex));
    GLuint next = 0;
    glGenTextures(1, &next);
    EXPECT_NE(next, tex) << "one name space";
    glDeleteTextures(1, &tex);
    ASSERT_TRUE(vexaMakeCurrent(a, pixels.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "deleting in one context unbinds in every sharer";
    ASSERT_TRUE(vexaMakeCurrent(alone, pixels.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1));
    EXPECT_FALSE(glIsList(list));
    vexaDestroyContext(a);
    ASSERT_TRUE(vexaMakeCurrent(b, pixels.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1));
    glCallList(list);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixels[0], 0xFF00FF00u) << "the lists outlive the context that made them";
    vexaDestroyContext(b);
    vexaDestroyContext(alone);
}

TEST(Offscreen, CopyContextCopiesTheGroupsOfTheMask) {
    std::vector<unsigned> pixels(2 * 2);
    VexaContext *src = vexaCreateContext(&kPlain, nullptr);
    VexaContext *dst = vexaCreateContext(&kPlain, nullptr);
    ASSERT_TRUE(vexaMakeCurrent(src, pixels.data(), GL_UNSIGNED_BYTE, 2, 2, 0, 1));
    glClearColor(0, 0, 1, 1);
    glLineWidth(3);
    // The line width of 3 is left out of this mask, so dst must keep its default of 1 while taking
    // over the clear colour.
    EXPECT_TRUE(vexaCopyContext(src, dst, GL_COLOR_BUFFER_BIT));
    VexaContext *sharer = vexaCreateContext(&kPlain, src);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    EXPECT_TRUE(vexaCopyContext(src, sharer, GL_TEXTURE_BIT));
    // dst shares no objects with src, so the copied binding refers to a name that dst does not
    // have. The copy still succeeds and falls back to texture 0.
    EXPECT_TRUE(vexaCopyContext(src, dst, GL_TEXTURE_BIT));
    GLint bound = -1;
    ASSERT_TRUE(vexaMakeCurrent(sharer, pixels.data(), GL_UNSIGNED_BYTE, 2, 2, 0, 1));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, (GLint)tex) << "a sharing context binds the same object";
    vexaDestroyContext(sharer);
    ASSERT_TRUE(vexaMakeCurrent(dst, pixels.data(), GL_UNSIGNED_BYTE, 2, 2, 0, 1));
    GLfloat clear[4] = {}, width = 0;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(clear[2], 1.0f);
    EXPECT_EQ(width, 1.0f) << "the line group was not in the mask";
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "a name dst does not know binds its default texture";
    EXPECT_FALSE(vexaCopyContext(src, src, GL_ALL_ATTRIB_BITS));
    vexaDestroyContext(src);
    EXPECT_FALSE(vexaCopyContext(src, dst, GL_ALL_ATTRIB_BITS)) << "stale source";
    vexaDestroyContext(dst);
}

TEST(Offscreen, BadInputFailsAndChangesNothing) {
    const VexaConfig badFormat = {9, 0, 0, 0, 0}, badDepth = {VEXA_RGBA, -1, 0, 0, 0};
    EXPECT_EQ(vexaCreateContext(nullptr, nullptr), nullptr);
    EXPECT_EQ(vexaCreateContext(&badFormat, nullptr), nullptr);
    EXPECT_EQ(vexaCreateContext(&badDepth, nullptr), nullptr);
    VexaContext *c = vexaCreateContext(&kPlain, nullptr);
    std::vector<unsigned> pixels(8 * 8);
    struct Case {
        const char *what;
        unsigned type;
        int w, h, rowLength;
    } cases[] = {
        {"wrong type", GL_UNSIGNED_SHORT_5_6_5, 8, 8, 0},
        {"zero width", GL_UNSIGNED_BYTE, 0, 8, 0},
        {"negative height", GL_UNSIGNED_BYTE, 8, -1, 0},
        {"too wide", GL_UNSIGNED_BYTE, VEXA_MAX_BUFFER_SIZE + 1, 1, 0},
        {"short rows", GL_UNSIGNED_BYTE, 8, 8, 7},
    };
    for (const Case &k : cases)
        EXPECT_FALSE(vexaMakeCurrent(c, pixels.data(), k.type, k.w, k.h, k.rowLength, 1)) << k.what;
    EXPECT_EQ(vexaGetCurrentContext(), nullptr);
    EXPECT_FALSE(vexaMakeCurrent(nullptr, pixels.data(), GL_UNSIGNED_BYTE, 8, 8, 0, 1));
    VexaContext *other = vexaCreateContext(&kPlain, nullptr);
    // The handle points at ordinary pixel memory, so creation must tell real contexts from
    // arbitrary addresses and fail without making an unshared context instead.
    EXPECT_EQ(vexaCreateContext(&kPlain, reinterpret_cast<VexaContext *>(&pixels[0])), nullptr)
        << "a share handle that is no context";
    vexaDestroyContext(other);
    EXPECT_FALSE(vexaMakeCurrent(other, pixels.data(), GL_UNSIGNED_BYTE, 8, 8, 0, 1)) << "stale";
    EXPECT_FALSE(vexaGetColorBuffer(other, 0, nullptr, nullptr, nullptr, nullptr));
    // These calls return nothing to check; the test passes if they come back when given a stale or
    // null handle.
    vexaSwapBuffers(other);
    vexaSetFlushHook(other, nullptr, nullptr);
    vexaDestroyContext(other);
    vexaDestroyContext(nullptr);
    vexaDestroyContext(c);
}

TEST(Offscreen, ContextCurrentOnAnotherThreadCannotBeTaken) {
    VexaContext *c = vexaCreateContext(&kPlain, nullptr);
    std::vector<unsigned> mine(4 * 4), theirs(4 * 4);
    ASSERT_TRUE(vexaMakeCurrent(c, mine.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1));
    // Starting at -1 tells a refusal, which is 0, from a call that never stored its result.
    int taken = -1, copied = -1;
    std::thread([&] {
        taken = vexaMakeCurrent(c, theirs.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1);
        VexaContext *src = vexaCreateContext(&kPlain, nullptr);
        copied = vexaCopyContext(src, c, GL_ALL_ATTRIB_BITS);
        vexaDestroyContext(c);  // refused: current elsewhere
        vexaDestroyContext(src);
        EXPECT_EQ(vexaGetCurrentContext(), nullptr);
    }).join();
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(vexaGetCurrentContext(), c);
    // Releasing the context here is what allows the second thread to take it. That thread releases
    // it again before it ends, so the main thread can destroy it.
    ASSERT_TRUE(vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0));
    std::thread([&] {
        taken = vexaMakeCurrent(c, theirs.data(), GL_UNSIGNED_BYTE, 4, 4, 0, 1);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
    }).join();
    EXPECT_EQ(taken, 1) << "released contexts move between threads";
    EXPECT_EQ(theirs[15], 0xFFFFFFFFu);
    vexaDestroyContext(c);
}

TEST(Offscreen, ProcAddressesAndRecordedErrors) {
    EXPECT_EQ(vexaGetProcAddress("glBegin"), reinterpret_cast<VexaProc>(glBegin));
    EXPECT_EQ(vexaGetProcAddress("glActiveTextureARB"),
              reinterpret_cast<VexaProc>(glActiveTextureARB));
    EXPECT_EQ(vexaGetProcAddress("vexaMakeCurrent"), reinterpret_cast<VexaProc>(vexaMakeCurrent));
    // A GL function the library does not offer, a name from another interface, an empty name and
    // one in the wrong case: lookup is exact and yields null.
    for (const char *name : {"glCreateShader", "glXGetProcAddress", "", "glbegin"})
        EXPECT_EQ(vexaGetProcAddress(name), nullptr) << name;
    EXPECT_EQ(vexaGetProcAddress(nullptr), nullptr);
    vexaRecordInvalidOperation();  // no current context: nothing happens
    VexaContext *c = vexaCreateContext(&kPlain, nullptr);
    std::vector<unsigned> pixels(4);
    ASSERT_TRUE(vexaMakeCurrent(c, pixels.data(), GL_UNSIGNED_BYTE, 2, 2, 0, 1));
    vexaRecordInvalidOperation();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    // Reading the error clears it, so the second query finds none.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    vexaDestroyContext(c);
    EXPECT_EQ(vexaGetCurrentContext(), nullptr);
}

}  // namespace
