// Times the drawing scenes shown in an X window through any libEGL loaded at run time, each
// frame ending with eglSwapBuffers, so that one binary measures libVexa's EGL and others alike.
// Usage: DISPLAY=... vexa_egl_frames LIBEGL [SCENE...]; prints "scene ms-per-frame" lines.
#include <EGL/egl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdio.h>

#include "scenes.h"

namespace {

// The program fills a table of EGL entry points from the library named on the command line, then
// draws each wanted scene in a fresh window, surface and context. main initialises one display for
// the whole run, and per scene it calls open(), lookUp(), timeScene() and close() in that order.
// The Frame carries the per-scene handles and is also what timeScene() hands back to swap() for
// presenting. Scene GL functions are fetched through the loaded library too, so no call depends on
// a linked GL.
struct Egl {
// One list produces both the member pointers and their lookups, so a function added here is
// declared and loaded together.
#define EGL_FUNCTIONS(X)                                                                     \
    X(EGLDisplay, GetDisplay, (EGLNativeDisplayType))                                        \
    X(EGLBoolean, Initialize, (EGLDisplay, EGLint *, EGLint *))                              \
    X(EGLBoolean, ChooseConfig, (EGLDisplay, const EGLint *, EGLConfig *, EGLint, EGLint *)) \
    X(EGLBoolean, GetConfigAttrib, (EGLDisplay, EGLConfig, EGLint, EGLint *))                \
    X(EGLBoolean, BindAPI, (EGLenum))                                                        \
    X(EGLContext, CreateContext, (EGLDisplay, EGLConfig, EGLContext, const EGLint *))        \
    X(EGLSurface, CreateWindowSurface,                                                       \
      (EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint *))                          \
    X(EGLBoolean, MakeCurrent, (EGLDisplay, EGLSurface, EGLSurface, EGLContext))             \
    X(EGLBoolean, SwapBuffers, (EGLDisplay, EGLSurface))                                     \
    X(EGLBoolean, SwapInterval, (EGLDisplay, EGLint))                                        \
    X(EGLBoolean, DestroySurface, (EGLDisplay, EGLSurface))                                  \
    X(EGLBoolean, DestroyContext, (EGLDisplay, EGLContext))                                  \
    X(EGLBoolean, Terminate, (EGLDisplay))                                                   \
    X(__eglMustCastToProperFunctionPointerType, GetProcAddress, (const char *))
#define EGL_MEMBER(ret, name, args) ret(*name) args;
    EGL_FUNCTIONS(EGL_MEMBER)
#undef EGL_MEMBER
};

bool load(const char *path, Egl *egl) {
    // RTLD_NOW makes unresolved symbols fail here rather than in a timed frame, and RTLD_LOCAL
    // keeps the library's symbols out of the global scope. The handle stays open because the table
    // points into the library.
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fprintf(stderr, "vexa_egl_frames: cannot load %s: %s\n", path, dlerror());
        return false;
    }
    bool ok = true;
// For GetDisplay this looks up "eglGetDisplay". A missing name clears ok without stopping, so one
// run reports them all.
#define EGL_LOOKUP(ret, name, args)                      \
    egl->name = (ret(*) args)dlsym(handle, "egl" #name); \
    if (!egl->name) fprintf(stderr, "vexa_egl_frames: no egl" #name "\n"), ok = false;
    EGL_FUNCTIONS(EGL_LOOKUP)
#undef EGL_LOOKUP
    return ok;
}

bool lookUp(const Egl &egl, SceneGL *gl) {
    bool ok = true;
#define SCENE_GL_LOOKUP(ret, name, args)                    \
    gl->name = (ret(*) args)egl.GetProcAddress("gl" #name); \
    if (!gl->name) fprintf(stderr, "vexa_egl_frames: no gl" #name "\n"), ok = false;
    SCENE_GL_FUNCTIONS(SCENE_GL_LOOKUP)
#undef SCENE_GL_LOOKUP
    return ok;
}

// A window of the config's visual, a surface on it and a current context.
struct Frame {
    // Borrowed from main, whose table must outlive the frame.
    const Egl *egl;
    EGLDisplay display;
    Window window = 0;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

bool open(::Display *x, const Egl &egl, EGLDisplay d, Frame *f) {
    // The sizes are minimums, so the chosen config may have more bits than asked for.
    const EGLint want[] = {EGL_SURFACE_TYPE,
                           EGL_WINDOW_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_DEPTH_SIZE,
                           16,
                           EGL_STENCIL_SIZE,
                           8,
                           EGL_NONE};
    EGLConfig config;
    EGLint n = 0, visualId = 0;
    // eglChooseConfig can succeed with no match, hence the separate test of n.
    if (!egl.ChooseConfig(d, want, &config, 1, &n) || n < 1) return false;
    egl.GetConfigAttrib(d, config, EGL_NATIVE_VISUAL_ID, &visualId);
    XVisualInfo vt = {};
    vt.visualid = visualId;
    XVisualInfo *vi = XGetVisualInfo(x, VisualIDMask, &vt, &n);
    if (!vi) return false;
    Window root = DefaultRootWindow(x);
    XSetWindowAttributes attrs = {};
    attrs.colormap = XCreateColormap(x, root, vi->visual, AllocNone);
    // The visual may differ from the root's. X then rejects a window that inherits its parent's
    // border pixmap or colormap, so both are given explicitly.
    f->window = XCreateWindow(x, root, 0, 0, kSceneSize, kSceneSize, 0, vi->depth, InputOutput,
                              vi->visual, CWColormap | CWBorderPixel, &attrs);
    XFree(vi);
    XMapWindow(x, f->window);
    // Makes the server process the window's creation before EGL is handed its id.
    XSync(x, False);
    f->egl = &egl;
    f->display = d;
    f->surface = egl.CreateWindowSurface(d, config, f->window, nullptr);
    // EGL starts with OpenGL ES as the current API, so this must precede the context's creation to
    // get desktop GL.
    egl.BindAPI(EGL_OPENGL_API);
    f->context = egl.CreateContext(d, config, EGL_NO_CONTEXT, nullptr);
    // The swap interval applies to the current surface, so it is set last. Zero keeps swaps from
    // waiting for the display's refresh, which would otherwise cap the measured rate.
    return f->surface && f->context && egl.MakeCurrent(d, f->surface, f->surface, f->context) &&
           egl.SwapInterval(d, 0);
}

void close(::Display *x, Frame *f) {
    // EGL puts off destroying a surface or context that is still current, so both are released
    // first. The window goes last because the surface is built on it.
    f->egl->MakeCurrent(f->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    f->egl->DestroySurface(f->display, f->surface);
    f->egl->DestroyContext(f->display, f->context);
    XDestroyWindow(x, f->window);
}

void swap(void *user) {
    Frame *f = static_cast<Frame *>(user);
    f->egl->SwapBuffers(f->display, f->surface);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: DISPLAY=... vexa_egl_frames LIBEGL [SCENE...]\n");
        return 2;
    }
    Egl egl;
    if (!load(argv[1], &egl)) return 1;
    ::Display *x = XOpenDisplay(nullptr);
    if (!x) {
        fprintf(stderr, "vexa_egl_frames: cannot open the X display\n");
        return 1;
    }
    EGLDisplay d = egl.GetDisplay(x);
    if (!d || !egl.Initialize(d, nullptr, nullptr)) {
        fprintf(stderr, "vexa_egl_frames: eglInitialize failed\n");
        return 1;
    }
    int status = 0;
    // The table ends at an entry with a null name.
    for (const Scene *scene = kScenes; scene->name; scene++) {
        if (!sceneWanted(scene->name, argc - 2, argv + 2)) continue;
        Frame frame;
        SceneGL gl;
        if (!open(x, egl, d, &frame) || !lookUp(egl, &gl)) {
            fprintf(stderr, "vexa_egl_frames: no window surface for %s\n", scene->name);
            return 1;
        }
        const double ms = timeScene(gl, *scene, swap, &frame);
        // Must be read before close(), while the scene's context is still current. An error marks
        // the exit status, but the time is still printed and later scenes still run.
        const GLenum error = gl.GetError();
        if (error != GL_NO_ERROR) {
            fprintf(stderr, "vexa_egl_frames: %s: GL error 0x%x\n", scene->name, error);
            status = 1;
        }
        printf("%s %.3f\n", scene->name, ms);
        // Gets each result out at once, even when output goes to a pipe and a later scene ends the
        // program.
        fflush(stdout);
        close(x, &frame);
    }
    egl.Terminate(d);
    XCloseDisplay(x);
    return status;
}
