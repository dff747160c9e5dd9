// GLX tests run against libGL.so.1 under an Xvfb of their own, once with the server's GLX
// extension and once without it.
#pragma once
#include "x11_fixture.h"
// clang-format off
#include <GL/glx.h>
// clang-format on

#include <vector>

struct GlxTest : ::testing::TestWithParam<bool> {  // the server has GLX
    XServerFixture x;
    std::vector<XErrorEvent> errors;
    int errorBase = 0, eventBase = 0;

    static inline GlxTest *self = nullptr;
    static int onError(Display *, XErrorEvent *e) {
        self->errors.push_back(*e);
        return 0;
    }

    void SetUp() override {
        std::vector<std::string> extra;
        if (!GetParam()) extra = {"-extension", "GLX"};
        std::string why = x.open("800x600x24", extra);
        if (!why.empty()) GTEST_SKIP() << why;
        self = this;
        XSetErrorHandler(onError);
        ASSERT_TRUE(glXQueryExtension(x.dpy, &errorBase, &eventBase));
    }
    void TearDown() override {
        if (x.dpy) glXMakeCurrent(x.dpy, None, nullptr);
        XSetErrorHandler(nullptr);
    }

    // The error codes the program's handler received since the last call.
    std::vector<int> takeErrors() {
        XSync(x.dpy, False);
        std::vector<int> codes;
        for (const XErrorEvent &e : errors) codes.push_back(e.error_code);
        errors.clear();
        return codes;
    }
    int glxCode(int error) const { return errorBase + error; }

    GLXFBConfig config(std::vector<int> attribs) {
        attribs.push_back(None);
        int n = 0;
        GLXFBConfig *list = glXChooseFBConfig(x.dpy, DefaultScreen(x.dpy), attribs.data(), &n);
        GLXFBConfig c = n > 0 ? list[0] : nullptr;
        XFree(list);
        return c;
    }
    // A mapped window of the config's visual at (left, 0).
    Window window(GLXFBConfig c, int width, int height, int left = 0) {
        XVisualInfo *vi = glXGetVisualFromFBConfig(x.dpy, c);
        XSetWindowAttributes wa = {};
        wa.colormap = XCreateColormap(x.dpy, DefaultRootWindow(x.dpy), vi->visual, AllocNone);
        Window w =
            XCreateWindow(x.dpy, DefaultRootWindow(x.dpy), left, 0, width, height, 0, vi->depth,
                          InputOutput, vi->visual, CWColormap | CWBorderPixel, &wa);
        XFree(vi);
        XMapWindow(x.dpy, w);
        XSync(x.dpy, False);
        return w;
    }
    // True when every pixel of the w x h corner of the drawable is rgb.
    bool all(Drawable d, int w, int h, unsigned long rgb) {
        glXWaitGL();  // X after GL: swaps are drawn while the next frame renders
        std::vector<unsigned long> px = x.read(d, w, h);
        if (px.size() != (size_t)w * h) return false;
        for (unsigned long p : px)
            if ((p & 0xFFFFFF) != rgb) return false;
        return true;
    }
};

inline std::string serverName(const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "ServerGlx" : "NoServerGlx";
}

#define GLX_TEST_SUITE(suite) \
    INSTANTIATE_TEST_SUITE_P(Servers, suite, ::testing::Values(true, false), serverName)
