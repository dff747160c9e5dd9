// Frame buffers: clears with scissor, masks and draw buffers; resizing; row staging.
#include <string.h>

#include <vector>

#include "gl_fixture.h"
#include "api/handlers.h"

namespace {

// The 16 by 8 size is deliberately not square, so a row taken for a column lands on the wrong
// pixel. px() strides by width(), not by the buffer's current Width, so it only suits buffers that
// still have the fixture's size.
struct BuffersTest : GLContextTest {
    int width() const override { return 16; }
    int height() const override { return 8; }
    GLuint px(const GLuint *buf, int x, int y) const { return buf[y * width() + x]; }
    // Writes memory directly instead of calling __glim_Clear, so both colour buffers are zeroed
    // whatever the current draw buffer, masks or scissor are.
    void zeroColourBuffers() {
        const size_t bytes = (size_t)width() * height() * 4;
        memset(ctx->buffer.ColorFront, 0, bytes);
        memset(ctx->buffer.ColorBack, 0, bytes);
    }
    // The upper bounds are exclusive: a scissor of origin (3, 2) and size 5 by 4 becomes inBox(x,
    // y, 3, 2, 8, 6), columns 3 to 7 and rows 2 to 5.
    bool inBox(int x, int y, int x0, int y0, int x1, int y1) const {
        return x >= x0 && x < x1 && y >= y0 && y < y1;
    }
};

struct FrontRow {
    GLint y, x1, x2;
    std::vector<GLuint> pixels;
};
// Global because the scanline callback receives only the context and a column range. Tests empty
// it before each clear they measure.
std::vector<FrontRow> gFrontRows;

void recordFrontRow(__glContextRec *ctx, GLint x1, GLint x2) {
    // ScanlineFBIN is indexed by absolute column, so the range starts at in + x1. The pixels are
    // copied because the row in memory may be overwritten after the callback returns.
    const GLuint *in = ctx->buffer.ScanlineFBIN;
    gFrontRows.push_back({ctx->buffer.ScanlineY, x1, x2, std::vector<GLuint>(in + x1, in + x2)});
}

TEST_F(BuffersTest, ScissoredClearTouchesOnlyTheClipBoxOfEveryBuffer) {
    // An unscissored clear first gives the colour, depth and stencil buffers known values that
    // differ from the second clear, so a write outside the box shows up.
    __glim_ClearColor(ctx, 0, 0, 0, 0);
    __glim_ClearDepth(ctx, 0.25);
    __glim_ClearStencil(ctx, 9);
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    __glim_ClearColor(ctx, 1.0f, 0.5f, 0.0f, 1.0f);  // 0xFF FF 7F 00
    __glim_ClearDepth(ctx, 0.75);
    // Wider than the 8-bit stencil on purpose: only the low byte 0xA5 is expected to be stored.
    __glim_ClearStencil(ctx, 0x1A5);
    ctx->state.accum_ClearColor_R = 0.5f;
    __glim_Enable(ctx, GL_SCISSOR_TEST);
    __glim_Scissor(ctx, 3, 2, 5, 4);
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                          GL_ACCUM_BUFFER_BIT);
    const __glBufferMachine &b = ctx->buffer;
    for (int y = 0; y < height(); y++)
        for (int x = 0; x < width(); x++) {
            const bool in = inBox(x, y, 3, 2, 8, 6);
            const size_t i = (size_t)y * width() + x;
            // Colours are packed alpha, red, green, blue from the high byte down. Green 0.5 scales
            // to 127.5 and is expected as 0x7F, so conversion truncates.
            EXPECT_EQ(px(b.ColorBack, x, y), in ? 0xFFFF7F00u : 0u) << x << "," << y;
            EXPECT_EQ(b.Depth[i], in ? 0.75f : 0.25f) << x << "," << y;
            EXPECT_EQ(b.Stencil[i], in ? 0xA5 : 9) << x << "," << y;
            // Accumulation is checked only inside the box because the first clear left that buffer
            // out. Each pixel has four floats, so i * 4 is its red component.
            if (in) {
                EXPECT_EQ(b.Accum[i * 4], 0.5f);
            }
        }
}

TEST_F(BuffersTest, ClearHonoursTheWriteMasks) {
    __glim_ClearColor(ctx, 0, 0, 0, 0);
    __glim_ClearDepth(ctx, 0.5);
    __glim_ClearStencil(ctx, 0);
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The masks are set only after the baseline clear, which needs every bit writable. Red and
    // alpha stay enabled, so white over zero gives 0xFFFF0000; depth keeps 0.5; stencil 0xFF
    // through mask 0x0F over 0 gives 0x0F.
    __glim_ColorMask(ctx, 1, 0, 0, 1);
    __glim_DepthMask(ctx, 0);
    __glim_StencilMask(ctx, 0x0F);
    __glim_ClearColor(ctx, 1, 1, 1, 1);
    __glim_ClearDepth(ctx, 1.0);
    __glim_ClearStencil(ctx, 0xFF);
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (int i = 0; i < width() * height(); i++) {
        EXPECT_EQ(ctx->buffer.ColorBack[i], 0xFFFF0000u) << i;
        EXPECT_EQ(ctx->buffer.Depth[i], 0.5f) << i;
        EXPECT_EQ(ctx->buffer.Stencil[i], 0x0F) << i;
    }
}

// Which colour buffers each draw buffer writes.
struct DrawBufferCase {
    GLenum mode;
    bool front, back;
};
// Shared by the clear test and the row store test, so both paths are held to the same routing of
// draw buffer modes.
const DrawBufferCase kDrawBufferCases[] = {{GL_BACK, false, true},
                                           {GL_FRONT, true, false},
                                           {GL_FRONT_AND_BACK, true, true},
                                           {GL_NONE, false, false}};

TEST_F(BuffersTest, EachDrawBufferClearsItsColourBuffer) {
    for (const DrawBufferCase &tc : kDrawBufferCases) {
        zeroColourBuffers();
        __glim_DrawBuffer(ctx, tc.mode);
        // Blue 1 with alpha 0 packs to 0x000000FF, which differs from the zeroed background in a
        // single byte.
        __glim_ClearColor(ctx, 0, 0, 1, 0);
        __glim_Clear(ctx, GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(ctx->buffer.ColorFront[5], tc.front ? 0xFFu : 0u) << tc.mode;
        EXPECT_EQ(ctx->buffer.ColorBack[5], tc.back ? 0xFFu : 0u) << tc.mode;
    }
}

TEST_F(BuffersTest, StoredRowsReachTheBuffersTheDrawBufferSelects) {
    for (const DrawBufferCase &tc : kDrawBufferCases) {
        zeroColourBuffers();
        __glim_DrawBuffer(ctx, tc.mode);
        // The row must be chosen before rasLoadScanline, which aims the scanline pointers at row
        // ScanlineY.
        ctx->buffer.ScanlineY = 3;
        rasLoadScanline(ctx, GL_COLOR_BUFFER_BIT, 0, width());
        // With the whole mask cleared after the load, column 4 becomes the only one marked valid.
        // Column 5 then shows that unmarked pixels are not stored.
        memset(ctx->buffer.ScanlineV, 0, (size_t)width());
        ctx->buffer.ScanlineFB[4] = 0x11223344u;
        ctx->buffer.ScanlineV[4] = 1;
        rasStoreScanline(ctx, GL_COLOR_BUFFER_BIT, 0, width());
        EXPECT_EQ(px(ctx->buffer.ColorFront, 4, 3), tc.front ? 0x11223344u : 0u) << tc.mode;
        EXPECT_EQ(px(ctx->buffer.ColorBack, 4, 3), tc.back ? 0x11223344u : 0u) << tc.mode;
        EXPECT_EQ(px(ctx->buffer.ColorFront, 5, 3), 0u) << "unmarked pixels stay";
    }
}

TEST_F(BuffersTest, FrontBufferClearPresentsEveryClearedRow) {
    ctx->procs.callback_StoreFrontScanline = recordFrontRow;
    __glim_DrawBuffer(ctx, GL_FRONT);
    __glim_ClearColor(ctx, 0, 1, 0, 0);
    gFrontRows.clear();
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT);
    // A fatal assertion, because the loop below indexes gFrontRows by row and would read past its
    // end if rows were lacking.
    ASSERT_EQ(gFrontRows.size(), (size_t)height());
    for (int y = 0; y < height(); y++) {
        EXPECT_EQ(gFrontRows[y].y, y);
        EXPECT_EQ(gFrontRows[y].x1, 0) << "column 0 included";
        EXPECT_EQ(gFrontRows[y].x2, width());
        for (GLuint p : gFrontRows[y].pixels) EXPECT_EQ(p, 0x0000FF00u);
    }
    __glim_Enable(ctx, GL_SCISSOR_TEST);
    __glim_Scissor(ctx, 2, 3, 4, 2);
    gFrontRows.clear();
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT);
    // The scissor box at (2, 3) of size 4 by 2 covers rows 3 and 4 and columns 2 to 5, reported as
    // x1 = 2 and the exclusive x2 = 6.
    ASSERT_EQ(gFrontRows.size(), 2u);
    EXPECT_EQ(gFrontRows[0].y, 3);
    EXPECT_EQ(gFrontRows[1].y, 4);
    EXPECT_EQ(gFrontRows[0].x1, 2);
    EXPECT_EQ(gFrontRows[0].x2, 6);
    ctx->procs.callback_StoreFrontScanline = nullptr;
}

TEST_F(BuffersTest, ClearIsSkippedOutsideRenderModeAndWhenSoftwareIsDisabled) {
    __glim_ClearColor(ctx, 1, 1, 1, 1);
    ctx->renderMode = GL_SELECT;
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(ctx->error, 0u);
    ctx->renderMode = GL_RENDER;
    ctx->software.PathDisable = 1;
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT);
    // The unknown bit 0x8000 must raise the error even while PathDisable is set, so the mask is
    // validated before the clear is skipped.
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | 0x8000);
    EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_VALUE);
    ctx->software.PathDisable = 0;
    // A marker that the white clear colour would overwrite with 0xFFFFFFFF, even though the
    // rejected mask also holds a valid colour bit.
    ctx->buffer.ColorBack[0] = 0x12345678u;
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | 0x8000);
    EXPECT_EQ(ctx->buffer.ColorBack[0], 0x12345678u) << "a rejected clear clears nothing";
}

TEST_F(BuffersTest, RowsAreStagedBottomToTopThroughTheValidMask) {
    memset(ctx->buffer.ColorBack, 0, (size_t)width() * height() * 4);
    __glBufferMachine &b = ctx->buffer;
    b.ScanlineY = 2;
    rasLoadScanline(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, 0, width());
    // These pointers lead straight into the whole buffers at row 2, that is element 32, or 128 for
    // accumulation with its four floats per pixel.
    EXPECT_EQ(b.ScanlineFBIN, b.ColorBack + 2 * width());
    EXPECT_EQ(b.ScanlineZ, b.Depth + 2 * width());
    EXPECT_EQ(b.ScanlineS, b.Stencil + 2 * width());
    EXPECT_EQ(b.ScanlineA, b.Accum + 2 * width() * 4);
    for (int x = 0; x < width(); x++) {
        b.ScanlineFB[x] = 0xAA000000u + x;
        b.ScanlineV[x] = x % 2;
    }
    // A pixel is written only if it lies in the half-open range and is marked valid: columns 1 to
    // 6 with odd columns marked leave 1, 3 and 5.
    rasStoreScanline(ctx, GL_COLOR_BUFFER_BIT, 1, 7);
    for (int x = 0; x < width(); x++) {
        const bool written = x >= 1 && x < 7 && x % 2;
        EXPECT_EQ(px(b.ColorBack, x, 2), written ? 0xAA000000u + x : 0u) << x;
    }
    // Out of range rows and empty ranges change nothing.
    const std::vector<GLuint> before(b.ColorBack, b.ColorBack + width() * height());
    // Every column is marked valid, so only the row and range checks can hold back the stores that
    // follow.
    for (int x = 0; x < width(); x++) b.ScanlineV[x] = 1;
    // Rows -1 and 8 sit just outside rows 0 to 7. The other ranges start at the right edge, are
    // empty, or end at column 0, so none contains a column of the buffer.
    const struct {
        GLint y, x1, x2;
    } rejected[] = {{-1, 0, 16}, {8, 0, 16}, {3, 16, 20}, {3, 5, 5}, {3, -4, 0}};
    for (const auto &r : rejected) {
        b.ScanlineY = r.y;
        rasStoreScanline(ctx, GL_COLOR_BUFFER_BIT, r.x1, r.x2);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), b.ColorBack));
}

TEST_F(BuffersTest, ShowSoftwarePaintsStoredPixelsMagenta) {
    ctx->software.PathColorEnable = 1;
    ctx->buffer.ScanlineY = 0;
    // The valid mask is all zero, yet the four pixels must turn magenta: with PathColorEnable set,
    // the store paints its range regardless of the mask.
    memset(ctx->buffer.ScanlineV, 0, (size_t)width());
    rasStoreScanline(ctx, GL_COLOR_BUFFER_BIT, 0, 4);
    for (int x = 0; x < 4; x++) EXPECT_EQ(ctx->buffer.ColorBack[x], 0xFFFF00FFu);
}

int gCreates, gDestroys;
void countCreate(__glContextRec *) { gCreates++; }
void countDestroy(__glContextRec *) { gDestroys++; }

TEST_F(BuffersTest, ResizeReallocatesOnlyWhatChanged) {
    ctx->procs.viewportCreate = countCreate;
    ctx->procs.viewportDestroy = countDestroy;
    // Zeroed after the callbacks are installed, so the counts cover only the resizes below.
    gCreates = gDestroys = 0;
    rasResizeBuffers(ctx, width(), height());
    EXPECT_EQ(gCreates + gDestroys, 0) << "same size: nothing";
    GLuint *rowFB = ctx->buffer.ScanlineFB;
    GLubyte *rowV = ctx->buffer.ScanlineV;
    // The staging rows depend on the width alone, so a new height must keep their addresses while
    // the viewport is destroyed and created once.
    rasResizeBuffers(ctx, width(), 20);
    EXPECT_EQ(ctx->buffer.ScanlineFB, rowFB) << "height-only change keeps the rows";
    EXPECT_EQ(ctx->buffer.ScanlineV, rowV);
    EXPECT_EQ(gCreates, 1);
    EXPECT_EQ(gDestroys, 1);
    rasResizeBuffers(ctx, 40, 20);
    EXPECT_EQ(ctx->buffer.Width, 40);
    __glim_ClearColor(ctx, 1, 1, 1, 1);
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                          GL_ACCUM_BUFFER_BIT);
    // The last pixel of the 40 by 20 buffer, index 799, shows that the clear reaches the far
    // corner of the new size.
    EXPECT_EQ(ctx->buffer.ColorBack[40 * 20 - 1], 0xFFFFFFFFu);
    EXPECT_EQ(ctx->state.transformClipX1, 40) << "clip box follows the buffer";
    ctx->procs.viewportCreate = ctx->procs.viewportDestroy = nullptr;
}

// Every whole buffer is zero at creation and after a resize, whatever the heap held before.
TEST_F(BuffersTest, NewBuffersStartZeroed) {
    const __glBufferMachine &b = ctx->buffer;
    for (int round = 0; round < 2; round++) {
        // Rebuilt each round because a resize may move the buffers. Sizes are bytes per pixel:
        // accumulation takes 16 for its four floats, stencil 1.
        const struct {
            const char *name;
            void *data;
            size_t elemSize;
        } blocks[] = {{"front", b.ColorFront, 4},
                      {"back", b.ColorBack, 4},
                      {"depth", b.Depth, 4},
                      {"accum", b.Accum, 16},
                      {"stencil", b.Stencil, 1}};
        for (const auto &k : blocks) {
            ASSERT_NE(k.data, nullptr) << k.name;
            const size_t bytes = (size_t)b.Width * b.Height * k.elemSize;
            const std::vector<unsigned char> zero(bytes, 0);
            EXPECT_EQ(memcmp(k.data, zero.data(), bytes), 0) << k.name << " round " << round;
            // Dirties the old memory before it is released, so a block the heap hands back
            // unzeroed fails the comparison in the next round.
            memset(k.data, 0xA5, bytes);
        }
        // Height goes to 9 after the first round and back to 8 after the second, so each call is a
        // real change of size.
        rasResizeBuffers(ctx, width(), height() + 1 - round);
    }
}

TEST_F(BuffersTest, AllocationFailureLeavesEmptyConsistentBuffers) {
    __glim_Enable(ctx, GL_SCISSOR_TEST);
    __glim_Scissor(ctx, 0, 0, 100, 100);
    // About 2^62 pixels, a size no allocation can satisfy.
    rasResizeBuffers(ctx, 0x7FFFFFFF, 0x7FFFFFFF);
    const __glBufferMachine &b = ctx->buffer;
    EXPECT_EQ(ctx->error, (GLenum)GL_OUT_OF_MEMORY);
    EXPECT_EQ(b.Width, 0);
    EXPECT_EQ(b.Height, 0);
    EXPECT_EQ(b.ColorFront, nullptr);
    EXPECT_EQ(b.ColorBack, nullptr);
    EXPECT_EQ(b.Depth, nullptr);
    EXPECT_EQ(b.ScanlineFB, nullptr);
    // The 100 by 100 scissor box is still enabled, so the clip box must have been cut down to the
    // empty buffer.
    EXPECT_EQ(ctx->state.transformClipX1, 0);
    // Rendering into the empty buffers is skipped.
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                          GL_ACCUM_BUFFER_BIT);
    // Repeats the clear without the scissor, so both ways of forming the clip box meet a buffer of
    // size zero.
    __glim_Disable(ctx, GL_SCISSOR_TEST);
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ctx->buffer.ScanlineY = 0;
    rasLoadScanline(ctx, GL_COLOR_BUFFER_BIT, 0, 10);
    rasStoreScanline(ctx, GL_COLOR_BUFFER_BIT, 0, 10);
    // A later sensible size works again.
    rasResizeBuffers(ctx, 8, 4);
    ASSERT_NE(b.ColorBack, nullptr);
    __glim_Clear(ctx, GL_COLOR_BUFFER_BIT);
    // Index 31 is the last pixel of the 8 by 4 buffer.
    EXPECT_EQ(b.ColorBack[31], 0u);
}

}  // namespace
