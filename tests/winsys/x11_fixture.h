// An Xvfb of a test's own and a connection to it.
#pragma once
// gtest first: Xlib's macros (None, Bool, ...) break its headers.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "virtual_server.h"

struct XServerFixture {
    VirtualServer server;
    Display *dpy = nullptr;

    // Returns an empty string on success, else why the test cannot run.
    std::string open(const std::string &screen = "800x600x24",
                     const std::vector<std::string> &extra = {}) {
        std::string xvfb;
        if (!findXvfb(&xvfb)) return "Xvfb is not installed (Debian package xvfb)";
        if (!server.start(xvfb, screen, extra)) return "Xvfb did not start";
        dpy = XOpenDisplay(server.display.c_str());
        return dpy ? "" : "cannot open " + server.display;
    }
    ~XServerFixture() {
        if (dpy) XCloseDisplay(dpy);
    }

    XVisualInfo defaultVisual() const {
        XVisualInfo want = {};
        want.visualid = XVisualIDFromVisual(DefaultVisual(dpy, DefaultScreen(dpy)));
        int n = 0;
        XVisualInfo *list = XGetVisualInfo(dpy, VisualIDMask, &want, &n);
        XVisualInfo v = *list;
        XFree(list);
        return v;
    }
    // A mapped top-level window of the default visual.
    Window window(int width, int height) {
        Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, width, height, 0, 0, 0);
        XMapWindow(dpy, w);
        XSync(dpy, False);
        return w;
    }
    // The pixel values of a drawable, top row first.
    std::vector<unsigned long> read(Drawable d, int width, int height) {
        std::vector<unsigned long> out;
        XImage *img = XGetImage(dpy, d, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!img) return out;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) out.push_back(XGetPixel(img, x, y));
        XDestroyImage(img);
        return out;
    }
};

#define OPEN_X_SERVER(fixture, ...)                    \
    do {                                               \
        std::string why = (fixture).open(__VA_ARGS__); \
        if (!why.empty()) GTEST_SKIP() << why;         \
    } while (0)
