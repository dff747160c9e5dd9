// A real X11 window on a virtual X server started for the test: draw, swap, read back.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "window_test_support.h"

namespace {

bool findXvfb(std::string *path) {
    const char *env = getenv("PATH");
    std::string dirs = env ? env : "/usr/bin:/bin";
    dirs += ":/usr/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) {
            *path = candidate;
            return true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

bool exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// An Xvfb on the first free display number from 90 on; stopped by the destructor.
struct VirtualServer {
    pid_t pid = -1;
    std::string display;

    bool start(const std::string &xvfb) {
        for (int n = 90; n < 160; n++) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (exists(lock) || exists(socket)) continue;
            display = ":" + std::to_string(n);
            pid = fork();
            if (pid == 0) {
                int null = open("/dev/null", O_WRONLY);
                if (null >= 0) {
                    dup2(null, 1);
                    dup2(null, 2);
                }
                execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "800x600x24",
                      "-nolisten", "tcp", (char *)nullptr);
                _exit(127);
            }
            if (pid < 0) return false;
            for (int i = 0; i < 200; i++) {
                if (exists(socket)) return true;
                int status;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    pid = -1;
                    break;  // lost the race for this number; try the next
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid > 0) return false;
        }
        return false;
    }
    ~VirtualServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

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
        ASSERT_EQ(win.InitializeGL(0, 0x20000 | 8, 0, 0, 0), 0);
        win.Show();
        win.Sync();
        win.MakeCurrent();
        __glContextRec *ctx = currentContext();
        TestColorBuffers buffers;
        buffers.attach(ctx);
        ASSERT_TRUE(ctx->clipInfo->connected);
        ASSERT_EQ(ctx->buffer.Width, w);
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
