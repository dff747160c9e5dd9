// Displays: getting one for a platform, initialising and terminating it.
#include "egl_internal.h"

namespace egl {

// Displays live as long as the process, as EGL handles do; the list is never destroyed.
std::vector<Display *> &displays() {
    static std::vector<Display *> *list = new std::vector<Display *>;
    return *list;
}

static Display *displayFor(Platform platform, void *native, int screen, bool anyPlatform = false) {
    for (Display *d : displays())
        if (d->requested == platform && d->anyPlatform == anyPlatform && d->native == native &&
            d->screen == screen)
            return d;
    Display *d = new Display();
    d->requested = d->platform = platform;
    d->anyPlatform = anyPlatform;
    d->native = native;
    d->screen = screen;
    displays().push_back(d);
    return d;
}

// The screen attribute of an X11 display, or -1 for the display's default screen.
static bool x11Attribs(const std::vector<Attrib> &attribs, int *screen) {
    *screen = -1;
    for (const Attrib &a : attribs) {
        if (a.name != EGL_PLATFORM_X11_SCREEN_KHR || a.value < 0) return false;
        *screen = static_cast<int>(a.value);
    }
    return true;
}

static EGLDisplay platformDisplay(EGLenum platform, void *native,
                                  const std::vector<Attrib> &attribs) {
    std::lock_guard<std::mutex> hold(lock());
    if (platform == EGL_PLATFORM_SURFACELESS_MESA) {
        if (native) return fail(EGL_BAD_PARAMETER, EGL_NO_DISPLAY);
        if (!attribs.empty()) return fail(EGL_BAD_ATTRIBUTE, EGL_NO_DISPLAY);
        return succeed<EGLDisplay>(displayFor(Platform::Surfaceless, nullptr, -1));
    }
    if (platform != EGL_PLATFORM_X11_KHR) return fail(EGL_BAD_PARAMETER, EGL_NO_DISPLAY);
    int screen;
    if (!x11Attribs(attribs, &screen)) return fail(EGL_BAD_ATTRIBUTE, EGL_NO_DISPLAY);
    return succeed<EGLDisplay>(displayFor(Platform::X11, native, screen));
}

EGLDisplay getPlatformDisplayEXT(EGLenum platform, void *native, const EGLint *attribs) {
    return platformDisplay(platform, native, attribList(attribs));
}

// Connects the platform; the default display falls back to surfaceless without an X server.
static bool platformOpen(Display *d) {
    if (d->requested == Platform::X11 && x11Open(d)) {
        d->platform = Platform::X11;
        return true;
    }
    if (d->requested == Platform::X11 && !d->anyPlatform) return false;
    d->platform = Platform::Surfaceless;
    return true;
}

static void platformClose(Display *d) {
    if (d->platform == Platform::X11) x11Close(d);
}

// Releases the objects of a terminated display that no thread has current.
static void dropObjects(Display *d) {
    for (Sync *s : d->syncs) delete s;
    d->syncs.clear();
    for (Context *c : std::vector<Context *>(d->contexts)) {
        c->destroyed = true;
        releaseIfUnused(c);
    }
    for (Surface *s : std::vector<Surface *>(d->surfaces)) {
        s->destroyed = true;
        releaseIfUnused(s);
    }
}

}  // namespace egl

using namespace egl;

EGLDisplay eglGetPlatformDisplay(EGLenum platform, void *native, const EGLAttrib *attribs) {
    return platformDisplay(platform, native, attribList(attribs));
}

// A native display is an X display. The default display is the X server of $DISPLAY, or the
// surfaceless platform without one.
EGLDisplay eglGetDisplay(EGLNativeDisplayType native) {
    std::lock_guard<std::mutex> hold(lock());
    return succeed<EGLDisplay>(displayFor(Platform::X11, native, -1, !native));
}

EGLBoolean eglInitialize(EGLDisplay dpy, EGLint *major, EGLint *minor) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = findDisplay(dpy);
    if (!d) return fail(EGL_BAD_DISPLAY, EGL_FALSE);
    if (!d->initialized) {
        if (!platformOpen(d)) return fail(EGL_NOT_INITIALIZED, EGL_FALSE);
        if (d->configs.empty()) buildConfigs(d);
        d->initialized = true;
    }
    if (major) *major = 1;
    if (minor) *minor = 5;
    return succeed(EGL_TRUE);
}

EGLBoolean eglTerminate(EGLDisplay dpy) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = findDisplay(dpy);
    if (!d) return fail(EGL_BAD_DISPLAY, EGL_FALSE);
    if (d->initialized) {
        d->initialized = false;
        dropObjects(d);
        if (d->surfaces.empty()) platformClose(d);
    }
    return succeed(EGL_TRUE);
}
