// The X11 platform: the connection, the screen's visuals, window surfaces and presentation.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <string.h>

#include "egl_internal.h"
#include "present.h"
#include "xerror.h"

namespace egl {

// Gives an EGL display its X connection, adopted from the program or opened here, and ties window
// surfaces to X windows through a presenter. x11Open has to succeed first, since the surface calls
// work on the connection it stores in d->xdisplay. windowSurfaceCreate then checks the window and
// attaches a presenter, windowPresent hands it the pixels of the bound context, and
// windowSurfaceDestroy releases it.
static ::Display *xdisplay(const Display *d) { return static_cast<::Display *>(d->xdisplay); }

// Connects once; a terminated display that kept window surfaces keeps its connection.
bool x11Open(Display *d) {
    if (d->xdisplay) return true;
    ::Display *x = d->native ? static_cast<::Display *>(d->native) : XOpenDisplay(nullptr);
    if (!x) return false;
    int screen = d->screen < 0 ? DefaultScreen(x) : d->screen;
    if (screen >= ScreenCount(x)) {
        // A connection the program supplied stays open. Nothing in d has been written yet, so a
        // failed open leaves it unchanged.
        if (!d->native) XCloseDisplay(x);
        return false;
    }
    d->xdisplay = x;
    d->xscreen = screen;
    d->ownsX = !d->native;
    return true;
}

void x11Close(Display *d) {
    if (d->ownsX && d->xdisplay) XCloseDisplay(xdisplay(d));
    d->xdisplay = nullptr;
    d->ownsX = false;
}

std::vector<winsys::VisualDesc> x11Visuals(Display *d) {
    return winsys::screenVisuals(xdisplay(d), d->xscreen);
}

void x11WaitNative(Display *d) {
    // False keeps events that arrive during the round trip in the queue for the program.
    if (d->xdisplay) XSync(xdisplay(d), False);
}

static bool windowTaken(const Display *d, Window w) {
    // A surface already marked destroyed does not count, so its window can get a new one.
    for (const Surface *s : d->surfaces)
        if (s->kind == SurfaceKind::Window && !s->destroyed && s->window == w) return true;
    return false;
}

EGLint windowSurfaceCreate(Surface *s, const void *nativeWindow) {
    if (!nativeWindow) return EGL_BAD_NATIVE_WINDOW;
    Window w;
    memcpy(&w, nativeWindow, sizeof w);
    ::Display *x = xdisplay(s->display);
    XWindowAttributes attrs;
    {
        // The id comes from the program and may name no window. Without the trap the X error would
        // reach the process's error handler, which by default exits.
        winsys::ErrorTrap trap(x);
        Status ok = XGetWindowAttributes(x, w, &attrs);
        trap.roundTripDone();
        if (!ok || trap.error()) return EGL_BAD_NATIVE_WINDOW;
    }
    const winsys::Config &c = s->config->base;
    if (XVisualIDFromVisual(attrs.visual) != c.visualId) return EGL_BAD_MATCH;
    if (windowTaken(s->display, w)) return EGL_BAD_ALLOC;
    s->presenter = winsys::presenterCreate(x, w, c.visualId, c.visualDepth);
    if (!s->presenter) return EGL_BAD_NATIVE_WINDOW;
    s->window = w;
    s->width = attrs.width;
    s->height = attrs.height;
    return EGL_SUCCESS;
}

void windowSurfaceDestroy(Surface *s) { winsys::presenterDestroy(s->presenter); }

bool windowSize(Surface *s, EGLint *width, EGLint *height) {
    return winsys::drawableSize(xdisplay(s->display), s->window, width, height);
}

bool windowPresent(Surface *s, bool queue, EGLint *width, EGLint *height) {
    const unsigned *pixels;
    int w, h, row;
    // Needs s->boundTo set. Without a colour buffer nothing is shown, but the window's size is
    // still reported.
    if (!vexaGetColorBuffer(s->boundTo->vexa, 0, &pixels, &w, &h, &row))
        return windowSize(s, width, height);
    auto show = queue ? winsys::presenterQueue : winsys::presenterShow;
    return show(s->presenter, pixels, w, h, row, width, height);
}

void windowWait(Surface *s) { winsys::presenterWait(s->presenter); }

}  // namespace egl
