// Whole-row glReadPixels and glDrawPixels of 8-bit colour: the same bytes as the per-pixel path,
// under every pack mode and clipping.
#include <vector>

#include "raster_helpers.h"

namespace {

struct PixelRowsTest : RasterTest {
    int width() const override { return 13; }
    int height() const override { return 9; }
};

// The sum wraps modulo 256: level(12, 8, 3) is 652, stored as 140. Expected values have to come
// from this same function, cast included.
GLubyte level(int x, int y, int c) { return (GLubyte)(x * 17 + y * 29 + c * 71 + 3); }

// Channel c (0 red ... 3 alpha) of byte k of a pixel in the client format.
int channelOf(GLenum format, int k) { return format == GL_RGBA ? k : 3 - k; }

struct PackCase {
    GLint alignment, rowLength, skipPixels, skipRows;
};

const PackCase kPackCases[] = {{4, 0, 0, 0}, {8, 0, 0, 0}, {1, 17, 2, 1}, {2, 0, 3, 2}};

// Where pixel (i, l) of a w-wide image starts under the case's modes.
size_t clientOffset(const PackCase &m, int w, int i, int l) {
    // A row length of 0 means the image's own width. A 7-wide row is 28 bytes, and alignment 8
    // rounds it up to a stride of (28 + 7) / 8 * 8 = 32.
    const size_t rowBytes = (size_t)(m.rowLength ? m.rowLength : w) * 4;
    const size_t stride = (rowBytes + m.alignment - 1) / m.alignment * m.alignment;
    return (size_t)(m.skipRows + l) * stride + (size_t)(m.skipPixels + i) * 4;
}

// Row h would start just past the image; the extra 64 bytes take in what a last row wider than
// rowLength overhangs. For case {1, 17, 2, 1} at 19 by 14 the image ends at byte 1036 of 1028 + 64
// = 1092.
size_t clientBytes(const PackCase &m, int w, int h) { return clientOffset(m, w, 0, h) + 64; }

// pack is both the alignment name to set and the choice between pack and unpack names for the
// other three modes.
void setModes(GLenum pack, const PackCase &m) {
    const bool p = pack == GL_PACK_ALIGNMENT;
    glPixelStorei(pack, m.alignment);
    glPixelStorei(p ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, m.rowLength);
    glPixelStorei(p ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, m.skipPixels);
    glPixelStorei(p ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, m.skipRows);
}

struct Rect {
    int x, y, w, h;
};

TEST_F(PixelRowsTest, ReadRowsGiveEveryPixelAndTouchNothingElse) {
    for (int y = 0; y < height(); y++)
        for (int x = 0; x < width(); x++)
            color()[y * width() + x] = (GLuint)level(x, y, 3) << 24 | (GLuint)level(x, y, 0) << 16 |
                                       (GLuint)level(x, y, 1) << 8 | level(x, y, 2);
    // In order: wholly inside, overhanging the window on four sides, wholly to its right, and
    // exactly the window.
    const Rect rects[] = {{2, 1, 7, 5}, {-3, -2, 19, 14}, {15, 0, 3, 2}, {0, 0, 13, 9}};
    for (GLenum format : {GL_RGBA, GL_ABGR_EXT})
        for (const PackCase &m : kPackCases)
            for (const Rect &r : rects) {
                setModes(GL_PACK_ALIGNMENT, m);
                // Both buffers start as 0xCD, so a write into skipped pixels, row padding or the
                // tail shows up as a difference.
                std::vector<GLubyte> got(clientBytes(m, r.w, r.h), 0xCD), want = got;
                // Rows are filled in ascending order because they can overlap: with rowLength 17
                // and width 19, pixels 17 and 18 of a row share bytes with pixels 0 and 1 of the
                // next, and the later row must win.
                for (int l = 0; l < r.h; l++)
                    for (int i = 0; i < r.w; i++) {
                        const int x = r.x + i, y = r.y + l;
                        // Pixels outside the window are expected as written zeros, not as bytes
                        // left at 0xCD.
                        const bool inside = x >= 0 && x < width() && y >= 0 && y < height();
                        for (int k = 0; k < 4; k++)
                            want[clientOffset(m, r.w, i, l) + k] =
                                inside ? level(x, y, channelOf(format, k)) : 0;
                    }
                glReadPixels(r.x, r.y, r.w, r.h, format, GL_UNSIGNED_BYTE, got.data());
                ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
                EXPECT_EQ(got, want)
                    << "format 0x" << std::hex << format << std::dec << " alignment " << m.alignment
                    << " rect " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            }
}

TEST_F(PixelRowsTest, ReadRowsHonourTheTransferState) {
    color()[0] = 0xFF804020u;  // a 255, r 128, g 64, b 32
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    GLubyte p[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    // Red 128 halved gives 64, while green and alpha keep their 64 and 255.
    EXPECT_EQ(p[0], 64);
    EXPECT_EQ(p[1], 64);
    EXPECT_EQ(p[3], 255);
}

// An image of distinct levels in the client format, laid out under the case's unpack modes.
std::vector<GLubyte> clientImage(GLenum format, const PackCase &m, int w, int h) {
    std::vector<GLubyte> img(clientBytes(m, w, h), 0);
    for (int l = 0; l < h; l++)
        for (int i = 0; i < w; i++)
            for (int k = 0; k < 4; k++)
                img[clientOffset(m, w, i, l) + k] = level(i, l, channelOf(format, k));
    return img;
}

// Every state a drawn image meets is drawn once plainly and once with a blend that gives the
// same colours but takes the per-pixel path; the frames must be equal.
TEST_F(PixelRowsTest, DrawnRowsMatchThePerPixelPath) {
    struct State {
        const char *name;
        void (*apply)();
    };
    const State states[] = {
        {"plain", [] {}},
        {"scissor", [] { glEnable(GL_SCISSOR_TEST), glScissor(3, 2, 6, 4); }},
        {"colour mask", [] { glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE); }},
        {"front buffer", [] { glDrawBuffer(GL_FRONT); }},
    };
    const Rect places[] = {{1, 1, 6, 4}, {-2, -3, 9, 8}, {8, 5, 9, 7}};
    for (GLenum format : {GL_RGBA, GL_ABGR_EXT})
        for (const PackCase &m : kPackCases)
            for (const State &s : states)
                for (const Rect &r : places) {
                    std::vector<GLuint> frames[2];
                    for (int general = 0; general < 2; general++) {
                        glPushAttrib(GL_ALL_ATTRIB_BITS);
                        // The state goes on before the clear, so scissor and mask limit the clear
                        // too. Pixels or channels they shield keep what earlier draws left, which
                        // is the same in both passes.
                        s.apply();
                        glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
                        glClear(GL_COLOR_BUFFER_BIT);
                        if (general) glEnable(GL_BLEND), glBlendFunc(GL_ONE, GL_ZERO);
                        setModes(GL_UNPACK_ALIGNMENT, m);
                        const std::vector<GLubyte> img = clientImage(format, m, r.w, r.h);
                        glRasterPos2i(0, 0);
                        // An empty bitmap moves the raster position by its last two offsets.
                        // Setting (-2, -3) directly with glRasterPos would make the position
                        // invalid, and nothing would be drawn.
                        glBitmap(0, 0, 0, 0, (GLfloat)r.x, (GLfloat)r.y, nullptr);
                        glDrawPixels(r.w, r.h, format, GL_UNSIGNED_BYTE, img.data());
                        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
                        frames[general].assign(color(), color() + width() * height());
                        glPopAttrib();
                    }
                    EXPECT_EQ(frames[0], frames[1]) << s.name << " at " << r.x << "," << r.y;
                }
}

}  // namespace
