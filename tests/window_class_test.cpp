// ZDirectGLWindow: creation, the direct connection, presentation and its small operations.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "blit.h"
#include "window_test_support.h"

namespace {

// ZRect edges are inclusive, so the width is 83 - 20 + 1 = 64 and the height 57 - 10 + 1 = 48.
const ZRect kFrame(20, 10, 83, 57);  // 64 x 48 at (20, 10)

// win and ctx stay null until a test calls open; tests that build their own window skip it.
struct WindowClass : WindowTest {
    ZDirectGLWindow *win = nullptr;
    __glContextRec *ctx = nullptr;
    TestColorBuffers buffers;

    void open(uint32_t color = 0x20000 | 8, bool show = true, ZRect frame = kFrame) {
        win = new ZDirectGLWindow(frame, "test", Z_TITLED_WINDOW, 0);
        // A failed ASSERT returns from open alone, so the test body still runs on.
        ASSERT_EQ(win->InitializeGL(0, color, 1, 0, 0), 0);
        win->MakeCurrent();
        ctx = currentContext();
        ASSERT_NE(ctx, nullptr);
        // Buffers go in under the current lock and before Show, so there is a front buffer by the
        // time the window appears.
        buffers.attach(ctx);
        win->ReleaseCurrent();
        if (show) {
            win->Show();
            // Tests read the connection state straight after open, so it must not return before
            // the window has caught up.
            win->Sync();
        }
    }
    void TearDown() override {
        if (!win) return;
        win->MakeCurrent();
        // The context borrows the vectors' storage. Detaching before the delete keeps the window
        // from being destroyed with pointers it does not own.
        buffers.detach(ctx);
        win->ReleaseCurrent();
        delete win;
    }
    void fill(GLuint *buffer, GLuint value) {
        for (int i = 0; i < ctx->buffer.Width * ctx->buffer.Height; i++) buffer[i] = value;
    }
};

TEST_F(WindowClass, InitializeGLSetsUpTheContext) {
    // Capturing starts before open because the message is printed during initialisation.
    testing::internal::CaptureStderr();
    open(0x20000 | 8, false);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Init done \n"), std::string::npos);
    EXPECT_TRUE(ctx->buffer.ColorBackEnabled);
    EXPECT_TRUE(ctx->buffer.DepthEnabled);
    EXPECT_FALSE(ctx->buffer.StencilEnabled);
    EXPECT_FALSE(ctx->buffer.AccumEnabled);
    EXPECT_EQ(ctx->buffer.Width, 64);
    EXPECT_EQ(ctx->buffer.Height, 48);
    EXPECT_EQ(ctx->window.DirectWindow, (void *)win);
    EXPECT_EQ(ctx->procs.callback_StoreFrontScanline, scanlineHandler);
    EXPECT_EQ((uintptr_t)ctx % 32, 0u);
    // open gave the lock back, so this thread must not count as current.
    EXPECT_FALSE(win->IsCurrent());
}

TEST_F(WindowClass, ErrorHookPrintsEveryError) {
    open(0x20000, false);
    win->MakeCurrent();
    // Capture begins after open, which keeps the initialisation message out of the exact
    // comparison below.
    testing::internal::CaptureStderr();
    __glSetError(ctx, GL_INVALID_ENUM);
    __glSetError(ctx, GL_INVALID_VALUE);
    std::string out = testing::internal::GetCapturedStderr();
    win->ReleaseCurrent();
    EXPECT_EQ(out,
              "\nGLDebug libVexa: OpenGL error code=0x500 \n\n"
              "\nGLDebug libVexa: OpenGL error code=0x501 \n\n");
    // GL keeps the first error until it is queried, so the second call is printed but does not
    // replace the recorded code.
    EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_ENUM);
}

TEST_F(WindowClass, ShownWindowIsConnectedWithItsPosition) {
    open();
    win->MakeCurrent();
    const __glClipInfoStruct *ci = ctx->clipInfo;
    EXPECT_TRUE(ci->connected);
    EXPECT_EQ(ci->bits_per_pixel, 32);
    EXPECT_EQ(ci->pixel_format, (uint32_t)Z_RGB32);
    EXPECT_EQ(ctx->buffer.LocX, 20);
    EXPECT_EQ(ctx->buffer.LocY, 10);
    EXPECT_EQ(ci->width, 64);
    EXPECT_EQ(ci->height, 48);
    ASSERT_EQ(ci->clip_count, 1u);
    EXPECT_EQ(ci->crl[0].Left, 20);
    EXPECT_EQ(ci->crl[0].Top, 10);
    // Clip edges are inclusive screen positions: 20 + 64 - 1 = 83, and 10 + 48 - 1 = 57 for the
    // bottom.
    EXPECT_EQ(ci->crl[0].Right, 83);
    EXPECT_EQ(ci->crl[0].Bottom, 57);
    win->ReleaseCurrent();
}

TEST_F(WindowClass, SwapBuffersShowsTheBackBuffer) {
    open();
    win->MakeCurrent();
    GLuint *back = ctx->buffer.ColorBack;
    fill(back, 0x00FF8000);
    win->SwapBuffers(false);
    // The swap exchanges pointers instead of copying pixels: the old back buffer is now the front.
    EXPECT_EQ(ctx->buffer.ColorFront, back);
    win->ReleaseCurrent();
    // readWindow takes the current lock itself, so the test releases it first.
    for (uint32_t p : readWindow(win, 64, 48)) ASSERT_EQ(p, 0x00FF8000u);
}

TEST_F(WindowClass, SwapBuffersOnSingleBufferedWindowDoesNothing) {
    // Without ColorBackEnabled, attach leaves ColorBack alone. The swap must keep both pointers,
    // whatever they are.
    open(0x10000 | 8);
    win->MakeCurrent();
    GLuint *front = ctx->buffer.ColorFront, *back = ctx->buffer.ColorBack;
    fill(front, 0x00FFFFFF);
    win->SwapBuffers(true);
    EXPECT_EQ(ctx->buffer.ColorFront, front);
    EXPECT_EQ(ctx->buffer.ColorBack, back);
    win->ReleaseCurrent();
}

TEST_F(WindowClass, CoveredPartsReceiveNothing) {
    open();
    ZWindow cover(ZRect(40, 20, 59, 39), "cover", Z_TITLED_WINDOW, 0);  // 20 x 20 over the middle
    cover.Show();
    win->Sync();
    win->MakeCurrent();
    // The lock is held from this fill through the swap, so a repaint by the refresh thread cannot
    // come in between.
    zhost_fill_screen(0x00123456);  // the cover does not draw itself
    // A window with a hole in its middle cannot be described by one rectangle.
    EXPECT_GT(ctx->clipInfo->clip_count, 1u);
    fill(ctx->buffer.ColorBack, 0x00FFFFFF);
    win->SwapBuffers(false);
    win->ReleaseCurrent();
    std::vector<uint32_t> px = readWindow(win, 64, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) {
            // Window pixels are shifted by (20, 10) to screen positions, so the cover hides window
            // columns 20..39 and rows 10..29.
            bool covered = x + 20 >= 40 && x + 20 <= 59 && y + 10 >= 20 && y + 10 <= 39;
            ASSERT_EQ(px[y * 64 + x], covered ? 0x00123456u : 0x00FFFFFFu) << x << "," << y;
        }
}

TEST_F(WindowClass, EightBitScreenIsNeverDrawn) {
    // This replaces the fixture's 32-bit screen and must come before open, so that the window
    // connects to the 8-bit one.
    ASSERT_TRUE(zhost_use_offscreen_screen(SW, SH, Z_CMAP8));
    zhost_fill_screen(0x77);
    open();
    win->MakeCurrent();
    EXPECT_FALSE(ctx->clipInfo->connected);
    fill(ctx->buffer.ColorBack, 0x00FFFFFF);
    win->SwapBuffers(false);
    win->ReleaseCurrent();
    std::vector<unsigned char> screen(SW * SH);
    ASSERT_TRUE(zhost_read_screen(screen.data(), SW));
    for (unsigned char b : screen) ASSERT_EQ(b, 0x77);
}

TEST_F(WindowClass, MoveCopiesClipsAndPositionWithoutResize) {
    open();
    win->MakeCurrent();
    fill(ctx->buffer.ColorFront, 0x000000FF);
    win->ReleaseCurrent();
    win->MoveTo(50, 30);
    win->Sync();
    win->MakeCurrent();
    EXPECT_EQ(ctx->buffer.LocX, 50);
    EXPECT_EQ(ctx->buffer.LocY, 30);
    EXPECT_EQ(ctx->buffer.Width, 64);
    EXPECT_EQ(ctx->buffer.Height, 48);
    // At its new place the window spans 50..113 by 30..77, still wholly on the 160 x 120 screen,
    // so one rectangle is enough.
    ASSERT_EQ(ctx->clipInfo->clip_count, 1u);
    EXPECT_EQ(ctx->clipInfo->crl[0].Left, 50);
    EXPECT_EQ(ctx->clipInfo->crl[0].Bottom, 77);
    win->ReleaseCurrent();
}

TEST_F(WindowClass, SizeChangesAreAppliedByTheNextMakeCurrent) {
    open(0x20000, true);
    // The attached vectors keep their first size, so they must leave the context before it is
    // resized.
    buffers.detach(ctx);  // sizes change below
    struct {
        float w, h;
        int gw, gh;
    } sizes[] = {{63, 20, 64, 21}, {30, 20, 31, 21}, {30, 59, 31, 60}};
    for (const auto &s : sizes) {
        win->ResizeTo(s.w, s.h);
        win->Sync();
        win->MakeCurrent();
        EXPECT_EQ(ctx->buffer.Width, s.gw);
        EXPECT_EQ(ctx->buffer.Height, s.gh);
        win->ReleaseCurrent();
    }
}

// A connection with more rectangles than the record holds grows it to the count plus 16.
TEST_F(WindowClass, LongClipListRegrowsTheRecord) {
    // The window stays hidden, and the connection is then made by hand.
    open(0x20000, false);
    const uint32_t n = 40;
    // The rectangles follow the header in the same block, so room for all n is added to its size.
    std::vector<unsigned char> storage(sizeof(direct_buffer_info) + n * sizeof(clipping_rect));
    direct_buffer_info *info = (direct_buffer_info *)storage.data();
    std::vector<uint32_t> screen(100 * 100);
    info->buffer_state = Z_DIRECT_MODIFY | Z_CLIPPING_MODIFIED;
    info->bits = screen.data();
    info->bytes_per_row = 400;
    info->bits_per_pixel = 32;
    info->pixel_format = Z_RGB32;
    info->window_bounds = {0, 0, 64, 48};
    info->clip_list_count = n;
    // Each rectangle is one column wide, so Left alone tells whether the order survived the copy.
    for (uint32_t i = 0; i < n; i++) info->clip_list[i] = {(int32_t)i, 0, (int32_t)i, 47};
    info->clip_bounds = {0, 0, 39, 47};
    win->DirectConnected(info);
    win->MakeCurrent();
    EXPECT_EQ(ctx->clipInfo->clips_allocated, 56u);
    ASSERT_EQ(ctx->clipInfo->clip_count, n);
    for (uint32_t i = 0; i < n; i++) EXPECT_EQ(ctx->clipInfo->crl[i].Left, (int32_t)i);
    EXPECT_TRUE(ctx->clipInfo->connected);
    win->ReleaseCurrent();
    // The stop must arrive while screen and storage still exist, since the connection points into
    // them.
    info->buffer_state = Z_DIRECT_STOP;
    win->DirectConnected(info);
}

TEST_F(WindowClass, HiddenWindowIsDisconnected) {
    open();
    win->Hide();
    win->MakeCurrent();
    EXPECT_FALSE(ctx->clipInfo->connected);
    win->ReleaseCurrent();
}

TEST_F(WindowClass, DirectConnectedBeforeInitializeGLIsIgnored) {
    // This window never gets a context, so the connection caused by Show must be ignored without
    // touching one.
    ZDirectGLWindow w(kFrame, "plain", Z_TITLED_WINDOW, 0);
    w.Show();
    w.Sync();
    EXPECT_FALSE(w.IsCurrent());
}

TEST_F(WindowClass, CompareInfo) {
    ZDirectGLWindow w(kFrame, "compare", Z_TITLED_WINDOW, 0);
    struct {
        // The first four values are the request, the last four what is on offer, in the same
        // order. An offer may exceed the request: 16 against 24 passes, 16 against 8 fails, and 9
        // against 9 passes.
        uint32_t c, d, s, a, ac, ad, as, aa;
        bool ok;
    } cases[] = {
        {0x20008, 16, 0, 0, 0x20008, 24, 8, 0, true},
        {0x20008, 16, 0, 0, 0x20008, 8, 8, 0, false},
        {0x10008, 0, 0, 0, 0x20008, 0, 0, 0, false},       // class bits differ
        {0x20010, 0, 0, 0, 0x20008, 0, 0, 0, false},       // colour depth too small
        {0x20100, 256, 256, 256, 0x20000, 0, 0, 0, true},  // above 255 asks for nothing
        {0x20000, 0, 1, 0, 0x20000, 0, 0, 0, false},
        {0x20000, 0, 0, 9, 0x20000, 0, 0, 9, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(w.CompareInfo(c.c, c.d, c.s, c.a, c.ac, c.ad, c.as, c.aa), c.ok)
            << std::hex << c.c << " " << c.d << " " << c.s << " " << c.a;
}

TEST_F(WindowClass, SaveDebuggingInfoWritesStampAndRecord) {
    open(0x20000, false);
    char path[] = "/tmp/vexa_debug_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    win->SaveDebuggingInfo(path);
    FILE *f = fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    // The buffer has 4 bytes more than the expected file, so a file that is too long shows up in
    // n.
    std::vector<unsigned char> data(sizeof(__glContextRec) + 8);
    size_t n = fread(data.data(), 1, data.size(), f);
    fclose(f);
    // The file is removed before the content checks, so a failing one leaves nothing behind.
    unlink(path);
    ASSERT_EQ(n, 4 + sizeof(__glContextRec));
    EXPECT_EQ(data[0], 0xE2);
    EXPECT_EQ(data[1], 0x7F);
    EXPECT_EQ(data[2], 0x52);
    EXPECT_EQ(data[3], 0x42);
    win->SaveDebuggingInfo("/nonexistent-dir/x");  // unwritable: nothing happens
}

}  // namespace
