// The presenter writes the colour buffer into windows and pixmaps, bottom row first in memory,
// converted to the visual's pixels, through shared memory or XPutImage.
#include "x11_fixture.h"

#include "present.h"

namespace {

using winsys::PresentPath;

// Shows known buffers through the presenter on a real X server and reads the drawable back to
// compare pixels. The parameterised test runs the same picture through several pairings of screen
// depth, transfer path and drawable kind; the other tests cover vanished drawables, refused
// arguments and queued frames. Each test opens its own server, and the presenter is destroyed
// before the fixture closes the connection it uses.
struct PresentCase {
    const char *screen;
    PresentPath path;
    bool window;
};

class PresentTest : public ::testing::TestWithParam<PresentCase> {};

// A buffer whose every pixel differs, with rows longer than the picture.
std::vector<unsigned> pattern(int width, int height, int rowPixels) {
    // The filler stays in the columns past the width, so a presenter that ignored the row length
    // would put it on screen.
    std::vector<unsigned> px((size_t)rowPixels * height, 0xDEADBEEF);
    // For the 37 by 21 picture red reaches 144, green 80 and blue 112, so no channel spills into
    // its neighbour.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            px[(size_t)y * rowPixels + x] = 0xFF000000u | (unsigned)(x * 4) << 16 |
                                            (unsigned)(y * 4) << 8 | (unsigned)((x + y) * 2);
    return px;
}

// Gives the pixel value the server should hold. Depth 16 keeps the top 5, 6 and 5 bits: the
// pattern's last pixel, 0xFF905070, becomes 0x9000 | 0x280 | 0xE = 0x928E. Other depths only drop
// the top byte.
unsigned long expected(unsigned p, int depth) {
    if (depth == 16) return ((p & 0xF80000) >> 8) | ((p & 0xFC00) >> 5) | ((p & 0xF8) >> 3);
    return p & 0xFFFFFF;
}

TEST_P(PresentTest, ShowsTheBufferTopRowLast) {
    const PresentCase &c = GetParam();
    XServerFixture x;
    OPEN_X_SERVER(x, c.screen);
    XVisualInfo vis = x.defaultVisual();
    // Width, height and row length all differ, so mixing up two of them changes the result.
    const int w = 37, h = 21, row = 40;
    // The window is larger than the picture, which lets the size checks below tell the drawable's
    // size from the picture's.
    Drawable d = c.window ? x.window(w + 10, h + 5)
                          : XCreatePixmap(x.dpy, DefaultRootWindow(x.dpy), w, h, vis.depth);
    winsys::Presenter *p = winsys::presenterCreate(x.dpy, d, vis.visualid, vis.depth, c.path);
    ASSERT_NE(p, nullptr);
    std::vector<unsigned> px = pattern(w, h, row);
    int dw = 0, dh = 0;
    for (int frame = 0; frame < 2; frame++) {  // the second frame reuses the image
        ASSERT_TRUE(winsys::presenterShow(p, px.data(), w, h, row, &dw, &dh));
        std::vector<unsigned long> got = x.read(d, w, h);
        ASSERT_EQ(got.size(), (size_t)w * h);
        // Screen row 0 is compared with buffer row 20, and screen row 20 with buffer row 0.
        for (int y = 0; y < h; y++)
            for (int xx = 0; xx < w; xx++)
                ASSERT_EQ(got[(size_t)y * w + xx],
                          expected(px[(size_t)(h - 1 - y) * row + xx], vis.depth))
                    << xx << "," << y;
    }
    EXPECT_EQ(dw, c.window ? w + 10 : w);
    EXPECT_EQ(dh, c.window ? h + 5 : h);
    // A silent fall back from shared memory to XPutImage would still show the right pixels, so the
    // path is checked on its own.
    EXPECT_EQ(winsys::presenterUsesShm(p), c.path == PresentPath::Auto);
    winsys::presenterDestroy(p);
}

INSTANTIATE_TEST_SUITE_P(Screens, PresentTest,
                         ::testing::Values(PresentCase{"800x600x24", PresentPath::Auto, true},
                                           PresentCase{"800x600x24", PresentPath::PutImage, true},
                                           PresentCase{"800x600x24", PresentPath::Auto, false},
                                           PresentCase{"800x600x16", PresentPath::Auto, true},
                                           PresentCase{"800x600x16", PresentPath::PutImage, false}),
                         [](const ::testing::TestParamInfo<PresentCase> &info) {
                             // The screen strings all start with the eight characters "800x600x",
                             // which leaves "24" or "16". Test names must be unique and may hold
                             // only letters, digits and underscores.
                             std::string depth = std::string(info.param.screen).substr(8);
                             return "Depth" + depth +
                                    (info.param.path == PresentPath::Auto ? "Shm" : "PutImage") +
                                    (info.param.window ? "Window" : "Pixmap");
                         });

int programErrors = 0;
// Counts and carries on, where Xlib's default handler would end the process.
int countErrors(Display *, XErrorEvent *) { return ++programErrors, 0; }

TEST(Present, AGoneDrawableFailsWithoutReachingTheProgramsHandler) {
    XServerFixture x;
    OPEN_X_SERVER(x);
    XSetErrorHandler(countErrors);
    programErrors = 0;
    XVisualInfo vis = x.defaultVisual();
    Window win = x.window(16, 16);
    winsys::Presenter *p = winsys::presenterCreate(x.dpy, win, vis.visualid, vis.depth);
    ASSERT_NE(p, nullptr);
    std::vector<unsigned> px(16 * 16, 0x00FF00);
    ASSERT_TRUE(winsys::presenterShow(p, px.data(), 16, 16, 16, nullptr, nullptr));
    XDestroyWindow(x.dpy, win);
    // The round trip makes sure the window is gone on the server before the next frame is tried.
    XSync(x.dpy, False);
    EXPECT_FALSE(winsys::presenterShow(p, px.data(), 16, 16, 16, nullptr, nullptr));
    int w, h;
    EXPECT_FALSE(winsys::drawableSize(x.dpy, win, &w, &h));
    winsys::presenterDestroy(p);
    EXPECT_EQ(winsys::presenterCreate(x.dpy, win, vis.visualid, vis.depth), nullptr);
    EXPECT_EQ(winsys::presenterCreate(x.dpy, DefaultRootWindow(x.dpy), 0x7777, vis.depth), nullptr);
    // X errors arrive asynchronously; without this a late one could turn up after the zero check.
    XSync(x.dpy, False);
    EXPECT_EQ(programErrors, 0);
    // Errors of the program's own requests still reach its handler.
    XDestroyWindow(x.dpy, win);
    XSync(x.dpy, False);
    EXPECT_EQ(programErrors, 1);
    // The handler is shared by the whole process, so the default one is put back for the tests
    // that follow.
    XSetErrorHandler(nullptr);
}

TEST(Present, BadArgumentsShowNothing) {
    XServerFixture x;
    OPEN_X_SERVER(x);
    XVisualInfo vis = x.defaultVisual();
    Window win = x.window(8, 8);
    winsys::Presenter *p = winsys::presenterCreate(x.dpy, win, vis.visualid, vis.depth);
    ASSERT_NE(p, nullptr);
    std::vector<unsigned> px(64);
    EXPECT_FALSE(winsys::presenterShow(p, nullptr, 8, 8, 8, nullptr, nullptr));
    EXPECT_FALSE(winsys::presenterShow(p, px.data(), 0, 8, 8, nullptr, nullptr));
    // A row length of 4 is shorter than the width of 8.
    EXPECT_FALSE(winsys::presenterShow(p, px.data(), 8, 8, 4, nullptr, nullptr));
    EXPECT_FALSE(winsys::presenterShow(nullptr, px.data(), 8, 8, 8, nullptr, nullptr));
    EXPECT_EQ(winsys::presenterCreate(nullptr, win, vis.visualid, vis.depth), nullptr);
    winsys::presenterDestroy(p);
    winsys::presenterDestroy(nullptr);
}

}  // namespace

namespace {

TEST(Present, QueuedFramesArriveInOrderAndTellTheNewSize) {
    XServerFixture x;
    OPEN_X_SERVER(x);
    XVisualInfo vis = x.defaultVisual();
    Window win = x.window(24, 16);
    winsys::Presenter *p = winsys::presenterCreate(x.dpy, win, vis.visualid, vis.depth);
    ASSERT_NE(p, nullptr);
    std::vector<unsigned> px(24 * 16);
    int w = 0, h = 0;
    for (unsigned frame = 1; frame <= 20; frame++) {
        // No channel carries into the next: frame 19 is 0xBED1E4 and frame 20 is 0xC8DCF0, so a
        // stale frame is recognised.
        std::fill(px.begin(), px.end(), frame * 0x0A0B0C);
        ASSERT_TRUE(winsys::presenterQueue(p, px.data(), 24, 16, 24, &w, &h));
    }
    // Queued frames may still be on their way, so they are waited for before the window is read.
    winsys::presenterWait(p);
    std::vector<unsigned long> got = x.read(win, 24, 16);
    for (unsigned long v : got) ASSERT_EQ(v, (20 * 0x0A0B0Cu) & 0xFFFFFF);
    EXPECT_EQ(w, 24);
    XResizeWindow(x.dpy, win, 50, 40);
    XSync(x.dpy, False);
    // The picture is still 24 by 16; the size handed back is the window's new one.
    ASSERT_TRUE(winsys::presenterQueue(p, px.data(), 24, 16, 24, &w, &h));
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 40);
    XDestroyWindow(x.dpy, win);
    XSync(x.dpy, False);
    EXPECT_FALSE(winsys::presenterQueue(p, px.data(), 24, 16, 24, &w, &h));
    // Waiting must also return after a frame that failed.
    winsys::presenterWait(p);
    winsys::presenterDestroy(p);
}

}  // namespace
