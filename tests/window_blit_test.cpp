// The software blit: pixel formulas, row conversion, clip lists, the scanline path and the
// exported rectangle converters.
#include <gtest/gtest.h>
#include <string.h>

#include <ZDirectGLWindow.h>
#include <vector>

#include "bare_context.h"
#include "blit.h"

namespace {

// The code goes into the clip record as pixel_format and the size as bits_per_pixel, bytes * 8.
// The two must agree, because screenAt reads back exactly that many bytes for each pixel.
struct FormatCase {
    uint32_t code;
    int bytes;
};

// Some tests pick kFormats[3] by index as a 4-byte format whose pixels are copied unchanged, so
// keep that entry in its place when adding others.
const FormatCase kFormats[] = {{0x0005, 2}, {0x0010, 2}, {0x2010, 2}, {0x0008, 4}, {0x2008, 4}};

// The screen value the blit must write for source pixel p.
uint32_t expected(uint32_t code, uint32_t p) {
    // Channels are truncated, not rounded. For p = 0x00808080, code 0x0005 gives 0x8000 | 0x0400 |
    // 0x0010 = 0x8410, and code 0x0010 gives 0x4000 | 0x0200 | 0x0010 = 0x4210. The 4-byte codes
    // keep p whole, top byte included.
    switch (code) {
    case 0x0005: return ((p & 0xF80000) >> 8) | ((p & 0xFC00) >> 5) | ((p & 0xF8) >> 3);
    case 0x0010:
    case 0x2010: return ((p & 0xF80000) >> 9) | ((p & 0xF800) >> 6) | ((p & 0xF8) >> 3);
    default: return p;
    }
}

uint32_t sourcePixel(int x, int y) {
    // The product and remainder are taken before the OR, and the remainder stays below 0xFFFFFF,
    // so the top byte remains 0xA5. Pixel (1, 0) is 37 * 0x010203 = 0x254A6F, giving 0xA5254A6F. A
    // 4-byte blit that drops the top byte is therefore noticed.
    return 0xA5000000u | (uint32_t)(x * 37 + y * 101) * 0x010203u % 0xFFFFFF;
}

TEST(WindowBlit, KnownPixelValues) {
    struct {
        uint32_t code, in, out;
    } cases[] = {
        {0x0005, 0x00FFFFFF, 0xFFFF},     {0x0010, 0x00FFFFFF, 0x7FFF},
        {0x2010, 0x00FFFFFF, 0x7FFF},     {0x0005, 0x00808080, 0x8410},
        {0x0010, 0x00808080, 0x4210},     {0x0005, 0xFF000000, 0x0000},
        {0x0005, 0x00F80000, 0xF800},     {0x0005, 0x0000FC00, 0x07E0},
        {0x0005, 0x000000F8, 0x001F},     {0x0010, 0x00F80000, 0x7C00},
        {0x0010, 0x0000F800, 0x03E0},     {0x0010, 0x00070707, 0x0000},
        {0x0008, 0x12345678, 0x12345678}, {0x2008, 0xFF808080, 0xFF808080},
    };
    for (const auto &c : cases) {
        const __glBlitFormat *f = __glBlitFormatFor(c.code);
        ASSERT_NE(f, nullptr);
        // A 2-byte format fills only half of this word. The zero start makes the comparison cover
        // the other half too, on a little-endian machine.
        uint32_t out = 0;
        GLuint in = c.in;
        f->row(&out, &in, 1);
        EXPECT_EQ(out, c.out) << std::hex << "format " << c.code << " pixel " << c.in;
    }
    // These codes have no converter and must yield null;
    // NothingDrawnWhenNotConnectedOrUnknownFormat relies on that for 0x0004.
    for (uint32_t code : {0x0000u, 0x0004u, 0x0006u, 0x1008u})
        EXPECT_EQ(__glBlitFormatFor(code), nullptr) << code;
}

// Every run length at both 16-bit alignments converts every pixel and nothing beyond.
TEST(WindowBlit, RowConversionAtEveryLengthAndAlignment) {
    GLuint src[16];
    for (int i = 0; i < 16; i++) src[i] = sourcePixel(i, 3 * i);
    for (uint32_t code : {0x0005u, 0x0010u}) {
        const __glBlitFormat *f = __glBlitFormatFor(code);
        // dst is aligned to 8 bytes, so offset 1 starts the run 2 bytes past a boundary, in the
        // middle of a 32-bit word.
        for (int offset = 0; offset < 2; offset++)
            for (long n = 0; n <= 13; n++) {
                // The longest run ends at element 1 + 13 = 14, which leaves at least six guard
                // elements behind it. With offset 1, element 0 also guards the front.
                alignas(8) uint16_t dst[20];
                for (uint16_t &d : dst) d = 0xBEEF;
                f->row(dst + offset, src, n);
                for (int i = 0; i < 20; i++) {
                    // With offset 1 and n = 3, elements 1..3 must hold src[0..2], while 0 and
                    // 4..19 must still read 0xBEEF. With n = 0 nothing may change.
                    bool inside = i >= offset && i < offset + n;
                    uint16_t want = inside ? (uint16_t)expected(code, src[i - offset]) : 0xBEEF;
                    ASSERT_EQ(dst[i], want)
                        << "code " << code << " offset " << offset << " n " << n << " i " << i;
                }
            }
    }
}

TEST(WindowBlit, BulkRoutinesMatchScalarFormula) {
    std::vector<GLuint> src(64);
    // The unsigned product wraps around, which spreads values over all 32 bits, including the top
    // byte that the 16-bit formulas ignore.
    for (size_t i = 0; i < src.size(); i++) src[i] = (GLuint)(i * 0x9E3779B9u);
    alignas(8) uint16_t a[64], b[64];
    convertTo_RGB16_bulk(a, src.data(), 63);  // 60 pixels
    convertTo_RGB15_bulk(b, src.data(), 63);
    // Only the first 60 results are compared. The arrays start uninitialised, so reading beyond
    // what the routines wrote would compare garbage.
    for (int i = 0; i < 60; i++) {
        EXPECT_EQ(a[i], expected(0x0005, src[i])) << i;
        EXPECT_EQ(b[i], expected(0x0010, src[i])) << i;
    }
}

// A context with a front buffer and a screen in memory.
struct WindowBlitScreen : ::testing::Test {
    // The 8 x 6 window lies well inside the 40 x 24 screen, so there are screen pixels on all four
    // sides to show a stray write.
    static constexpr int W = 8, H = 6, SW = 40, SH = 24, LOCX = 10, LOCY = 5;
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    std::vector<GLuint> front = std::vector<GLuint>(W * H);
    std::vector<unsigned char> screen;
    int bpr = 0;

    void SetUp() override {
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) front[y * W + x] = sourcePixel(x, y);
        ctx->buffer.ColorFront = front.data();
        ctx->buffer.Width = W;
        ctx->buffer.Height = H;
        ctx->buffer.LocX = LOCX;
        ctx->buffer.LocY = LOCY;
    }
    // Members are destroyed in reverse order, so front goes before bare. Without this the context
    // would still point into freed memory while bare is destroyed.
    void TearDown() override { ctx->buffer.ColorFront = nullptr; }

    void connect(const FormatCase &f, std::vector<__glClipRect> clips, bool connected = true) {
        // Four spare bytes per row make the stride differ from the pixel width: 84 instead of 80
        // for 2-byte formats. Code that steps rows by width alone would drift and fail.
        bpr = SW * f.bytes + 4;
        // This resets every byte, so no case sees pixels of the one before. It may also move the
        // storage, so frameBuffer has to be set afterwards.
        screen.assign((size_t)bpr * SH, 0x5A);
        __glClipInfoStruct *ci = ctx->clipInfo;
        ASSERT_NE(ci, nullptr);
        // The list is written straight into crl without growing the record, so it must fit. A
        // failed ASSERT here leaves only connect; the calling test goes on.
        ASSERT_LE(clips.size(), ci->clips_allocated);
        ci->connected = connected;
        ci->frameBuffer = screen.data();
        ci->bytes_per_row = bpr;
        ci->bits_per_pixel = f.bytes * 8;
        ci->pixel_format = f.code;
        ci->clip_count = (uint32_t)clips.size();
        for (size_t i = 0; i < clips.size(); i++) ci->crl[i] = clips[i];
    }

    uint32_t screenAt(const FormatCase &f, int x, int y) const {
        uint32_t v = 0;
        memcpy(&v, screen.data() + (size_t)y * bpr + (size_t)x * f.bytes, f.bytes);
        return v;
    }
    uint32_t untouched(const FormatCase &f) const { return f.bytes == 2 ? 0x5A5A : 0x5A5A5A5A; }

    // What a screen pixel must hold after a blit through clips.
    uint32_t model(const FormatCase &f, const std::vector<__glClipRect> &clips, int x,
                   int y) const {
        bool inGL = x >= LOCX && x < LOCX + W && y >= LOCY && y < LOCY + H;
        // Clip edges are inclusive, and overlapping clips are harmless because the value depends
        // only on the position. Buffer rows run bottom up: screen pixel (12, 7) is row 6 - 1 - 2 =
        // 3, column 2, so front[26].
        for (const __glClipRect &c : clips)
            if (inGL && x >= c.Left && x <= c.Right && y >= c.Top && y <= c.Bottom)
                return expected(f.code, front[(H - 1 - (y - LOCY)) * W + (x - LOCX)]);
        return untouched(f);
    }

    void expectScreen(const FormatCase &f, const std::vector<__glClipRect> &clips,
                      const char *what) {
        // The whole screen is compared, not just the window, so writes outside the clips fail as
        // well.
        for (int y = 0; y < SH; y++)
            for (int x = 0; x < SW; x++)
                ASSERT_EQ(screenAt(f, x, y), model(f, clips, x, y))
                    << what << " format " << std::hex << f.code << std::dec << " at " << x << ","
                    << y;
    }
};

// GL rectangle on screen: columns 10..17, rows 5..10.
const struct ClipCase {
    const char *name;
    // Screen coordinates with inclusive edges, so {12, 7, 12, 7} is a single pixel.
    std::vector<__glClipRect> clips;
} kClipCases[] = {
    {"covers the whole window", {{0, 0, 39, 23}}},
    {"exactly the window", {{10, 5, 17, 10}}},
    {"cuts 3 columns on the left", {{13, 0, 39, 23}}},
    {"cuts 2 columns on the right", {{0, 0, 15, 23}}},
    {"cuts the top row", {{0, 6, 39, 23}}},
    {"cuts 4 rows at the bottom", {{0, 0, 39, 6}}},
    {"two pieces around a covering window", {{10, 5, 17, 6}, {10, 9, 17, 10}}},
    {"L shape with odd widths", {{11, 5, 13, 10}, {14, 8, 16, 9}}},
    {"one pixel", {{12, 7, 12, 7}}},
    {"outside the window", {{20, 0, 30, 4}}},
    {"no clip rectangles", {}},
};

TEST_F(WindowBlitScreen, SoftwareBlitThroughClipLists) {
    for (const FormatCase &f : kFormats)
        for (const ClipCase &c : kClipCases) {
            connect(f, c.clips);
            __glSoftwareBlit(ctx);
            expectScreen(f, c.clips, c.name);
        }
}

TEST_F(WindowBlitScreen, TopScreenRowShowsTopBufferRow) {
    connect(kFormats[3], {{0, 0, 39, 23}});
    __glSoftwareBlit(ctx);
    // These expectations are written out without model(), so a wrong row flip there could not hide
    // the same mistake in the blit.
    for (int x = 0; x < W; x++) {
        EXPECT_EQ(screenAt(kFormats[3], LOCX + x, LOCY), front[(H - 1) * W + x]);
        EXPECT_EQ(screenAt(kFormats[3], LOCX + x, LOCY + H - 1), front[x]);
    }
}

TEST_F(WindowBlitScreen, NothingDrawnWhenNotConnectedOrUnknownFormat) {
    const std::vector<__glClipRect> all = {{0, 0, 39, 23}};
    // The connection is marked as live here, so the unknown format alone has to stop both drawing
    // paths.
    connect({0x0004, 1}, all, true);  // 8-bit screen
    __glSoftwareBlit(ctx);
    scanlineHandler(ctx, 0, W);
    for (unsigned char b : screen) ASSERT_EQ(b, 0x5A);
    connect(kFormats[3], all, false);
    __glSoftwareBlit(ctx);
    // A valid source row makes the connected flag the only reason for the handler to draw nothing.
    ctx->buffer.ScanlineFBIN = front.data();
    scanlineHandler(ctx, 0, W);
    for (unsigned char b : screen) ASSERT_EQ(b, 0x5A);
}

TEST_F(WindowBlitScreen, ScanlinePathMatchesBlitRow) {
    struct {
        // y is a buffer row counted from the bottom; x1 is included and x2 is not, so {1, 5, 5} is
        // an empty span that must draw nothing.
        int y, x1, x2;
    } spans[] = {{0, 0, W}, {5, 0, W}, {2, 1, 7}, {3, 3, 4}, {1, 5, 5}};
    for (const FormatCase &f : kFormats)
        for (const ClipCase &c : kClipCases)
            for (const auto &sp : spans) {
                connect(f, c.clips);
                ctx->buffer.ScanlineY = sp.y;
                // This points at the start of the row, not at x1, so the handler has to add x1
                // itself.
                ctx->buffer.ScanlineFBIN = front.data() + sp.y * W;
                scanlineHandler(ctx, sp.x1, sp.x2);
                // Buffer row 2 lands on screen row 5 + 6 - 1 - 2 = 8; with x from 1 to 7 the span
                // covers columns 11..16, and clips may cut it further.
                int row = LOCY + H - 1 - sp.y;
                for (int y = 0; y < SH; y++)
                    for (int x = 0; x < SW; x++) {
                        bool inSpan = y == row && x >= LOCX + sp.x1 && x < LOCX + sp.x2;
                        uint32_t want = inSpan ? model(f, c.clips, x, y) : untouched(f);
                        ASSERT_EQ(screenAt(f, x, y), want)
                            << c.name << " format " << std::hex << f.code << std::dec << " span y "
                            << sp.y << " [" << sp.x1 << "," << sp.x2 << ") at " << x << "," << y;
                    }
            }
}

TEST(WindowBlit, RectangleConvertersFlipRows) {
    const long srcW = 9, srcH = 7;
    std::vector<GLuint> src(srcW * srcH);
    for (long i = 0; i < srcW * srcH; i++) src[i] = (GLuint)(i * 0x01030507u + 0x00402010u);
    struct {
        void (*fn)(void *, void *, long, long, long, long, long, long, long, long, long);
        uint32_t code;
        int bytes;
    } convs[] = {
        {Convert32to16, 0x0005, 2}, {Convert32to15, 0x0010, 2}, {Convert32to32, 0x0008, 4}};
    // sy counts rows from the top of the flipped source. Destination (3, 2) takes src[(7 - 1 - 1)
    // * 9 + 2] = src[47], and each row further down reads one source row earlier.
    const long sx = 2, sy = 1, dx = 3, dy = 2, w = 5, h = 4, dbpr = 64;
    for (const auto &c : convs) {
        std::vector<unsigned char> dst(dbpr * 10, 0x11);
        c.fn(dst.data(), src.data(), sx, sy, srcW, dx, dy, dbpr, w, h, srcH);
        for (long y = 0; y < 10; y++)
            for (long x = 0; x < dbpr / c.bytes; x++) {
                uint32_t got = 0;
                memcpy(&got, dst.data() + y * dbpr + x * c.bytes, c.bytes);
                bool inside = x >= dx && x < dx + w && y >= dy && y < dy + h;
                uint32_t want = c.bytes == 2 ? 0x1111 : 0x11111111;
                if (inside)
                    want = expected(c.code, src[(srcH - 1 - sy - (y - dy)) * srcW + sx + (x - dx)]);
                ASSERT_EQ(got, want) << "code " << c.code << " at " << x << "," << y;
            }
    }
}

}  // namespace
