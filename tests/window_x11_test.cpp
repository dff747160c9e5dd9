// A real X11 window on a virtual X server started for the test: draw, swap, read back.
#include "virtual_server.h"
#include "window_test_support.h"

namespace {

// Runs one software-drawn frame end to end against a private X server. The host is pointed at that
// server first, then a window gets a context, its back buffer is filled by hand, and a swap sends
// the picture to the server, from where it is read back and compared. The window lives in an inner
// scope so that it is destroyed before the display is closed.
TEST(WindowX11, DrawSwapAndReadBackFromTheServer) {
    if (!zhost_x11_available()) GTEST_SKIP() << "this flavour is built without X11";
    std::string xvfb;
    if (!findXvfb(&xvfb)) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    VirtualServer server;
    ASSERT_TRUE(server.start(xvfb)) << "Xvfb did not start";
    ASSERT_TRUE(zhost_use_x11_screen(server.display.c_str()));
    EXPECT_TRUE(zhost_screen_info().is_x11);
    ZScreenDevice device = zhost_screen_device();  // the display's own device and mode
    EXPECT_STREQ(device.name, "X11");
    ASSERT_EQ(device.mode_count, 1);
    EXPECT_EQ(device.modes[0].width, 800);
    EXPECT_EQ(device.modes[0].height, 600);
    EXPECT_EQ(device.modes[0].pixel_format, zhost_screen_info().pixel_format);
    {
        const int w = 96, h = 64;
        ZDirectGLWindow win(ZRect(10, 10, 10 + w - 1, 10 + h - 1), "x11 test", Z_TITLED_WINDOW, 0);
        // Bit 17 of the colour word, 0x20000, turns the back buffer on; without it SwapBuffers
        // returns at once and no pixel would reach the window.
        ASSERT_EQ(win.InitializeGL(0, 0x20000 | 8, 0, 0, 0), 0);
        win.Show();
        win.Sync();
        win.MakeCurrent();
        __glContextRec *ctx = currentContext();
        TestColorBuffers buffers;
        buffers.attach(ctx);
        ASSERT_TRUE(ctx->clipInfo->connected);
        ASSERT_EQ(ctx->buffer.Width, w);
        // Two halves of different colour make a vertical flip visible, which a single colour would
        // hide.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                ctx->buffer.ColorBack[y * w + x] = y < h / 2 ? 0x00FF0000 : 0x000000FF;
        win.SwapBuffers(false);
        win.ReleaseCurrent();
        std::vector<uint32_t> px(w * h);
        ASSERT_TRUE(zhost_read_window(&win, px.data(), w, h));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)  // buffer row 0 is the bottom row on screen
                ASSERT_EQ(px[y * w + x], y < h / 2 ? 0x000000FFu : 0x00FF0000u) << x << "," << y;
        win.MakeCurrent();
        buffers.detach(ctx);
        win.ReleaseCurrent();
    }
    ASSERT_TRUE(zhost_use_offscreen_screen(64, 64, Z_RGB32));  // closes the display
}

}  // namespace
