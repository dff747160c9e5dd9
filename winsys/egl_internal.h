// The EGL front end: displays, configs, contexts, surfaces and the per-thread state.
#pragma once

// The egl* functions this library defines are its exports.
#define EGLAPI __attribute__((visibility("default")))
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <mutex>
#include <vector>

#include "config.h"
#include "vexa/offscreen.h"

namespace winsys {
struct Presenter;
}

namespace egl {

enum class Platform { X11, Surfaceless };

struct Display;
struct Context;
struct Surface;

// One EGL config: an entry of the shared config list and what EGL adds to it.
struct Config {
    winsys::Config base;
    EGLint surfaceType;  // EGL_WINDOW_BIT, EGL_PBUFFER_BIT
    EGLint nativeVisualType;
    EGLBoolean nativeRenderable;
};

enum class SurfaceKind { Window, Pbuffer };

struct Surface {
    Display *display;
    const Config *config;
    SurfaceKind kind;
    EGLint width, height;  // as reported; buffers are at least 1x1
    EGLint renderBuffer;   // EGL_BACK_BUFFER or EGL_SINGLE_BUFFER
    EGLint swapBehavior;
    EGLint largestPbuffer;
    EGLint swapInterval;
    unsigned long window;          // the X window of a window surface
    winsys::Presenter *presenter;  // shows a window surface's colour buffer
    Context *boundTo;              // the context it is current with, if any
    bool destroyed;                // released as soon as it is no longer current
};

struct Context {
    Display *display;
    const Config *config;
    VexaContext *vexa;
    EGLint major, minor;
    Surface *draw, *read;
    bool current;
    bool destroyed;
};

// A fence: rendering is done when each GL call returns, so it is signalled from the start.
struct Sync {
    Display *display;
};

struct Display {
    // What the display was asked for: the same request gives the same display.
    Platform requested;
    bool anyPlatform;  // the default display: X11 when a server answers, else surfaceless
    void *native;      // the X display asked for; null: our own, opened at eglInitialize
    int screen;        // -1: the X display's default screen
    // In use once initialised.
    Platform platform;
    void *xdisplay;  // the X connection in use
    int xscreen;     // and its screen
    bool ownsX;      // opened by us
    bool initialized;
    std::vector<Config> configs;
    std::vector<Context *> contexts;
    std::vector<Surface *> surfaces;
    std::vector<Sync *> syncs;
};

void releaseAtThreadExit();

// The calling thread's EGL state. A thread that ends with a context current releases it, so
// that other threads can make it current and destroy it.
struct Thread {
    EGLint error = EGL_SUCCESS;
    EGLenum api = EGL_NONE;  // no OpenGL ES here, so nothing is bound at first
    Display *display = nullptr;
    Context *context = nullptr;
    ~Thread() {
        if (context) releaseAtThreadExit();
    }
};

Thread &thread();
// Every call records its outcome: these store the error and hand back the result.
template <typename T>
T fail(EGLint error, T result) {
    thread().error = error;
    return result;
}
template <typename T>
T succeed(T result) {
    thread().error = EGL_SUCCESS;
    return result;
}

// Guards every display's lists; held for the whole of each call that looks at them.
std::mutex &lock();

// Handle lookups: null when the handle is not a live object of this library.
Display *findDisplay(EGLDisplay handle);
// A display that is ours and initialised; else records EGL_BAD_DISPLAY or EGL_NOT_INITIALIZED.
Display *readyDisplay(EGLDisplay handle);
const Config *findConfig(Display *d, EGLConfig handle);
Context *findContext(Display *d, EGLContext handle);
Surface *findSurface(Display *d, EGLSurface handle);
Sync *findSync(Display *d, EGLSync handle);

// Attribute lists: pairs up to EGL_NONE, from either EGLint or EGLAttrib arrays.
struct Attrib {
    EGLint name;
    EGLAttrib value;
};
std::vector<Attrib> attribList(const EGLint *list);
std::vector<Attrib> attribList(const EGLAttrib *list);

// Configs of a display, built at its first eglInitialize.
void buildConfigs(Display *d);
bool configAttrib(const Config &c, EGLint name, EGLint *value);

// Releases what was marked destroyed and is no longer current.
void releaseIfUnused(Context *c);
void releaseIfUnused(Surface *s);

// The X11 platform.
bool x11Open(Display *d);  // at eglInitialize: connects and checks the screen
void x11Close(Display *d);
std::vector<winsys::VisualDesc> x11Visuals(Display *d);
void x11WaitNative(Display *d);
EGLint windowSurfaceCreate(Surface *s, const void *nativeWindow);  // EGL_SUCCESS or the error
void windowSurfaceDestroy(Surface *s);
bool windowSize(Surface *s, EGLint *width, EGLint *height);  // false once the window is gone
// Shows the front colour buffer of the surface's context; the window's size comes back. False
// once the window is gone. A queued frame is drawn by the server while the next one renders;
// windowWait waits until it is on the screen.
bool windowPresent(Surface *s, bool queue, EGLint *width, EGLint *height);
void windowWait(Surface *s);

}  // namespace egl
