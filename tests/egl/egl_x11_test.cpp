// EGL on a real X server of the test's own: configs against the screen's visuals, window
// surfaces read back from the server, and programs that use EGL run against the drop-in.
#include "egl_test_support.h"
#include "winsys/x11_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Runs EGL against an X server that the fixture opens for itself and compares what EGL reports and
// draws with what that server says. SetUp hands the server's connection to EGL and picks a window
// config with depth; a test then makes a window with the config's visual, wraps it in a surface,
// makes a context current, draws, and reads the window back over the same connection. TearDown
// ends EGL before it destroys the windows that its surfaces refer to. Two tests start separate
// programs through Program instead, which find the server by DISPLAY and are judged by their
// output or their window.
struct X11Test : ::testing::Test {
    // Destroyed with the fixture object, after TearDown has run, so TearDown can still use the
    // connection.
    XServerFixture xs;
    ::Display *x = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    // Filled by makeWindow and destroyed in TearDown. A test that destroys a window itself must
    // take it out of here, or TearDown would name a dead id and raise an X error.
    std::vector<Window> windows;

    void SetUp() override {
        OPEN_X_SERVER(xs);
        x = xs.dpy;
        display = eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, x, nullptr);
        ASSERT_NE(display, EGL_NO_DISPLAY);
        ASSERT_TRUE(eglInitialize(display, nullptr, nullptr));
        // The depth argument of 1 asks for at least one depth bit, which rules out configs without
        // a depth buffer.
        config = chooseConfig(display, EGL_WINDOW_BIT, 1);
        ASSERT_NE(config, nullptr);
    }
    void TearDown() override {
        // x is still null if SetUp ended before it took over the connection; there is then nothing
        // to undo.
        if (!x) return;
        // A context that is still current outlives eglTerminate until it is released, so it is
        // released first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(display);
        for (Window w : windows) XDestroyWindow(x, w);
    }

    // A mapped window with the visual of the config.
    Window makeWindow(EGLConfig c, int w, int h) {
        // With VisualIDMask the id is the one field XGetVisualInfo compares, so the rest can stay
        // zero.
        XVisualInfo want = {};
        want.visualid = configAttrib(display, c, EGL_NATIVE_VISUAL_ID);
        int n = 0;
        XVisualInfo *vi = XGetVisualInfo(x, VisualIDMask, &want, &n);
        EXPECT_EQ(n, 1);
        // EXPECT_EQ does not end the function, so a visual that was not found needs its own way
        // out before vi is used.
        if (!vi) return 0;
        Window root = RootWindow(x, vi->screen);
        XSetWindowAttributes attrs = {};
        // The visual may differ from the root window's. A colormap and a border inherited from the
        // root would then make XCreateWindow fail with BadMatch, so both are set; the border pixel
        // is the 0 from the initialiser.
        attrs.colormap = XCreateColormap(x, root, vi->visual, AllocNone);
        Window win = XCreateWindow(x, root, 0, 0, w, h, 0, vi->depth, InputOutput, vi->visual,
                                   CWColormap | CWBorderPixel, &attrs);
        XFree(vi);
        XMapWindow(x, win);
        // Waits until the server has handled the creation and the mapping, so the window exists
        // before EGL is given its id.
        XSync(x, False);
        windows.push_back(win);
        return win;
    }

    // The window's pixels as 0xRRGGBB, top row first.
    std::vector<unsigned long> readWindow(Window win, int w, int h) {
        std::vector<unsigned long> px = xs.read(win, w, h);
        // Bits above the 24 colour bits may hold alpha or padding and would spoil comparisons with
        // 0xRRGGBB.
        for (unsigned long &p : px) p &= 0xFFFFFF;
        return px;
    }

    // The largest window another program mapped, or 0.
    Window largestOtherWindow() {
        Window root = DefaultRootWindow(x), parent, *children = nullptr, best = 0;
        unsigned n = 0;
        long bestArea = 0;
        // Lists the direct children of the root, which are the top-level windows. children stays
        // null if there are none.
        XQueryTree(x, root, &root, &parent, &children, &n);
        for (unsigned i = 0; i < n; i++) {
            XWindowAttributes a;
            // An unmapped window has a size too, so the map state has to be checked before the
            // area.
            if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
            if (long(a.width) * a.height > bestArea) {
                best = children[i];
                bestArea = long(a.width) * a.height;
            }
        }
        if (children) XFree(children);
        return best;
    }
};

// RGB triples for clearHalves, which adds alpha 1. Red reads back as 0xFF0000FF from readPixels
// and as 0xFF0000 from readWindow.
const GLfloat kRed[3] = {1, 0, 0}, kBlue[3] = {0, 0, 1}, kGreen[3] = {0, 1, 0};

TEST_F(X11Test, ConfigsMatchTheScreensVisuals) {
    EGLint n = 0;
    // With a null array the call just counts the configs; the second call fills an array of that
    // size.
    ASSERT_TRUE(eglGetConfigs(display, nullptr, 0, &n));
    std::vector<EGLConfig> configs(n);
    ASSERT_TRUE(eglGetConfigs(display, configs.data(), n, &n));
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_GT(n, 0);
    std::set<EGLint> ids;
    for (EGLConfig c : configs) {
        XVisualInfo want = {};
        want.visualid = configAttrib(display, c, EGL_NATIVE_VISUAL_ID);
        int count = 0;
        XVisualInfo *vi = XGetVisualInfo(x, VisualIDMask, &want, &count);
        // Must be an ASSERT: vi is dereferenced next and is null when nothing matched.
        ASSERT_EQ(count, 1) << "config " << configAttrib(display, c, EGL_CONFIG_ID);
        EXPECT_EQ(vi->c_class, TrueColor);
        EXPECT_EQ(configAttrib(display, c, EGL_NATIVE_VISUAL_TYPE), TrueColor);
        // A 16-bit visual has 16 colour bits. Visuals of depth 24 and 32 both have 24, since alpha
        // is not part of this sum.
        EXPECT_EQ(configAttrib(display, c, EGL_RED_SIZE) +
                      configAttrib(display, c, EGL_GREEN_SIZE) +
                      configAttrib(display, c, EGL_BLUE_SIZE),
                  vi->depth == 16 ? 16 : 24);
        EXPECT_EQ(configAttrib(display, c, EGL_SURFACE_TYPE), EGL_WINDOW_BIT | EGL_PBUFFER_BIT);
        XFree(vi);
        // insert() reports false in second for an id already in the set, so two configs with one
        // id fail here.
        EXPECT_TRUE(ids.insert(configAttrib(display, c, EGL_CONFIG_ID)).second);
    }
}

TEST_F(X11Test, WindowSurfaceShowsTheSwappedFrame) {
    const int w = 64, h = 48;
    Window win = makeWindow(config, w, h);
    // The platform call takes a pointer to the Window, whereas eglCreateWindowSurface in the later
    // tests takes the Window itself.
    EGLSurface s = eglCreatePlatformWindowSurface(display, config, &win, nullptr);
    ASSERT_NE(s, EGL_NO_SURFACE) << std::hex << eglGetError();
    EGLint v = 0;
    ASSERT_TRUE(eglQuerySurface(display, s, EGL_WIDTH, &v));
    EXPECT_EQ(v, w);
    EGLContext ctx = makeContext(display, config);
    ASSERT_TRUE(eglMakeCurrent(display, s, s, ctx));
    EXPECT_TRUE(eglSwapInterval(display, 1));
    clearHalves(w, h, kRed, kBlue);
    ASSERT_TRUE(eglSwapBuffers(display, s));
    ASSERT_TRUE(eglWaitClient());  // the frame is on the screen
    std::vector<unsigned long> px = readWindow(win, w, h);
    ASSERT_EQ(px.size(), size_t(w) * h);
    // X counts rows from the top and GL from the bottom, so the first pixel read from the server
    // lies in GL's upper half, which is blue.
    EXPECT_EQ(px[0], 0x0000FFu);                  // top: the upper half
    EXPECT_EQ(px[size_t(w) * h - 1], 0xFF0000u);  // bottom: the lower half
    glReadBuffer(GL_FRONT);                       // the front holds what was shown
    // readPixels starts at the bottom row, so its first pixel is the red lower half: alpha FF,
    // blue 00, green 00, red FF.
    EXPECT_EQ(readPixels(w, h)[0], 0xFF0000FFu);
}

TEST_F(X11Test, ResizedWindowGetsBuffersOfItsNewSize) {
    Window win = makeWindow(config, 32, 32);
    EGLSurface s = eglCreateWindowSurface(display, config, win, nullptr);
    ASSERT_NE(s, EGL_NO_SURFACE);
    ASSERT_TRUE(eglMakeCurrent(display, s, s, makeContext(display, config)));
    XResizeWindow(x, win, 80, 60);
    XSync(x, False);
    // A swap notices the new size once the server has told it, for the next frame.
    EGLint v = 0;
    // Tries for about a second, 50 times 20 ms, and stops at the first swap after which the
    // surface reports the new width.
    for (int i = 0; i < 50 && v != 80; i++) {
        ASSERT_TRUE(eglSwapBuffers(display, s));
        ASSERT_TRUE(eglQuerySurface(display, s, EGL_WIDTH, &v));
        if (v != 80) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(v, 80);
    // The viewport keeps the size it got when the context first became current and does not follow
    // the window. Clears obey the scissor box, which clearHalves sets itself.
    glViewport(0, 0, 80, 60);
    clearHalves(80, 60, kRed, kGreen);
    ASSERT_TRUE(eglSwapBuffers(display, s));
    ASSERT_TRUE(eglWaitClient());
    std::vector<unsigned long> px = readWindow(win, 80, 60);
    EXPECT_EQ(px[0], 0x00FF00u);
    EXPECT_EQ(px.back(), 0xFF0000u);
}

TEST_F(X11Test, FrontBufferRenderingReachesTheWindowAtFlush) {
    Window win = makeWindow(config, 24, 24);
    EGLSurface s = eglCreateWindowSurface(display, config, win, nullptr);
    ASSERT_TRUE(eglMakeCurrent(display, s, s, makeContext(display, config)));
    glDrawBuffer(GL_FRONT);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    // Read with neither a swap nor eglWaitClient before it, so glFlush alone has to bring the
    // front buffer to the window.
    EXPECT_EQ(readWindow(win, 24, 24)[0], 0x00FF00u);
}

TEST_F(X11Test, BadWindowsGetTheirErrors) {
    Window win = makeWindow(config, 16, 16);
    EXPECT_EQ(eglCreateWindowSurface(display, config, 0x7fffff0, nullptr), EGL_NO_SURFACE);
    EXPECT_EQ(eglGetError(), EGL_BAD_NATIVE_WINDOW);
    EXPECT_EQ(eglCreatePlatformWindowSurface(display, config, nullptr, nullptr), EGL_NO_SURFACE);
    EXPECT_EQ(eglGetError(), EGL_BAD_NATIVE_WINDOW);
    // EGL_RENDER_BUFFER takes the back or the single buffer value. The window is valid here, so
    // the attribute is the sole reason to refuse.
    const EGLint single[] = {EGL_RENDER_BUFFER, 0x7777, EGL_NONE};
    EXPECT_EQ(eglCreateWindowSurface(display, config, win, single), EGL_NO_SURFACE);
    EXPECT_EQ(eglGetError(), EGL_BAD_ATTRIBUTE);
    // Succeeds only if the refused attempt above did not leave the window marked as taken.
    EGLSurface s = eglCreateWindowSurface(display, config, win, nullptr);
    ASSERT_NE(s, EGL_NO_SURFACE);
    EXPECT_EQ(eglCreateWindowSurface(display, config, win, nullptr), EGL_NO_SURFACE);
    EXPECT_EQ(eglGetError(), EGL_BAD_ALLOC);  // one surface per window
    // A window of another visual does not match the config.
    EGLint n = 0;
    std::vector<EGLConfig> all(64);
    ASSERT_TRUE(eglGetConfigs(display, all.data(), 64, &n));
    // Tries the first config whose visual differs from the window's, then stops. The window
    // already has a surface, so this also shows that the mismatch is reported ahead of
    // EGL_BAD_ALLOC.
    for (int i = 0; i < n; i++) {
        if (configAttrib(display, all[i], EGL_NATIVE_VISUAL_ID) ==
            configAttrib(display, config, EGL_NATIVE_VISUAL_ID))
            continue;
        EXPECT_EQ(eglCreateWindowSurface(display, all[i], win, nullptr), EGL_NO_SURFACE);
        EXPECT_EQ(eglGetError(), EGL_BAD_MATCH);
        break;
    }
    // The window goes away under a current surface: the swap says so, nothing crashes.
    ASSERT_TRUE(eglMakeCurrent(display, s, s, makeContext(display, config)));
    XDestroyWindow(x, win);
    // The window is gone, so TearDown must not destroy it again.
    windows.clear();
    XSync(x, False);
    bool swapped = true;  // frames go out without a round trip: the loss shows within a few
    for (int i = 0; i < 50 && swapped; i++) {
        swapped = eglSwapBuffers(display, s);
        if (swapped) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(swapped);
    // The loop ends right after the failing swap with no EGL call in between, so the error read
    // here is that swap's.
    EXPECT_EQ(eglGetError(), EGL_BAD_NATIVE_WINDOW);
}

TEST_F(X11Test, PbufferOnTheX11Display) {
    EGLSurface pb = makePbuffer(display, config, 20, 10);
    ASSERT_NE(pb, EGL_NO_SURFACE);
    ASSERT_TRUE(eglMakeCurrent(display, pb, pb, makeContext(display, config)));
    clearHalves(20, 10, kGreen, kBlue);
    // The lower half is green, so the bottom-left pixel is alpha FF, blue 00, green FF, red 00.
    EXPECT_EQ(readPixels(20, 10)[0], 0xFF00FF00u);
}

// A program of its own, on the test's server and with the drop-in first on the library path;
// its output goes to a file. Stopped by the destructor.
struct Program {
    pid_t pid = -1;
    std::string output;
    Program(const std::string &display, std::vector<const char *> argv) {
        // Built before the fork, so parent and child agree on the name. The test's process id
        // keeps test processes that run side by side apart.
        output = "/tmp/vexa-egl-test-" + std::to_string(getpid()) + ".out";
        // execv needs a null pointer at the end of the list.
        argv.push_back(nullptr);
        pid = fork();
        // The parent leaves here, and so does a failed fork with pid -1, which running() and the
        // destructor take as no child. What follows runs in the child.
        if (pid != 0) return;
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        setenv("DISPLAY", display.c_str(), 1);
        // Replaces an inherited path instead of extending it.
        setenv("LD_LIBRARY_PATH", VEXA_PRIVATE_LIBDIR, 1);
        execv(argv[0], const_cast<char *const *>(argv.data()));
        // Reached when execv failed. _exit skips the exit handlers and buffers copied from the
        // test process; 127 is the status shells use for a command they could not run.
        _exit(127);
    }
    // The exit status, or -1 when it is still running after the timeout.
    int wait(int seconds) {
        // Twenty polls of 50 ms make a second, so wait(30) polls up to 600 times.
        for (int i = 0; i < seconds * 20; i++) {
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // The child has been reaped and its id may be reused, so the destructor must not
                // signal it.
                pid = -1;
                // Death by a signal is reported as shells do it: signal 11 gives 139.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    bool running() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    std::string text() const {
        std::ifstream in(output);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    ~Program() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        // The output goes with the object, so text() has to be called while the Program still
        // exists.
        unlink(output.c_str());
    }
};

TEST_F(X11Test, EglInfoPrintsStringsAndConfigs) {
    Program info(xs.server.display, {VEXA_EGLINFO, "x11"});
    ASSERT_EQ(info.wait(30), 0) << info.text();
    std::string out = info.text();
    // These are substrings of what eglinfo.cpp prints. "window pbuffer" comes from the last column
    // of a config row that has both surface bits.
    for (const char *line : {"platform: x11", "EGL_CLIENT_APIS: OpenGL", "EGL_VENDOR: Tarn",
                             "window pbuffer", "GL_VERSION: 1.3"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " not in\n" << out;
}

// A screen saver of Debian's xscreensaver-gl binds GL through EGL and draws in its window.
TEST_F(X11Test, ScreenSaverDrawsThroughTheDropIn) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a program built without the sanitizer cannot load the sanitized drop-in";
#endif
    const char *saver = "/usr/libexec/xscreensaver/gears";
    if (access(saver, X_OK) != 0) GTEST_SKIP() << "no " << saver << " (package xscreensaver-gl)";
    // The names carry a leading slash for the path; lib + 1 skips it in the message.
    for (const char *lib : {"/libGL.so.1", "/libOpenGL.so.0"})
        if (access((std::string(VEXA_PRIVATE_LIBDIR) + lib).c_str(), R_OK) != 0)
            GTEST_SKIP() << "this build has no " << lib + 1;
    Program program(xs.server.display, {saver, "-window", "-geometry", "320x240", "-no-wander"});
    size_t drawn = 0, area = 0;
    // Ends once more than one pixel in fifty is not black, which for 320x240 means more than 1536
    // of 76800. Both counts start at 0, so the loop is entered, and after about ten seconds
    // without a window the final check fails on 0 > 0.
    for (int tries = 0; tries < 40 && drawn * 50 <= area; tries++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ASSERT_TRUE(program.running()) << program.text();
        Window win = largestOtherWindow();
        XWindowAttributes a;
        if (!win || !XGetWindowAttributes(x, win, &a)) continue;
        int edge = a.border_width;  // only what is on the screen
        // a.x is the outer corner of the border, so the interior starts one border width further
        // in. On a screen 1024 wide, a window at x 800 with border 1 and width 320 is cut to 223.
        int w = std::min(a.width, DisplayWidth(x, 0) - a.x - edge);
        int h = std::min(a.height, DisplayHeight(x, 0) - a.y - edge);
        std::vector<unsigned long> px = readWindow(win, w, h);
        area = px.size();
        drawn = 0;
        for (unsigned long p : px) drawn += p != 0;
    }
    EXPECT_GT(drawn * 50, area) << drawn << " of " << area << " pixels drawn\n" << program.text();
}

}  // namespace
