// Images: none can be created, so every handle is a bad parameter.
#include "egl_internal.h"

using namespace egl;

// The display check both make first.
static bool displayReady(EGLDisplay dpy) {
    std::lock_guard<std::mutex> hold(lock());
    return readyDisplay(dpy) != nullptr;
}

EGLImage eglCreateImage(EGLDisplay dpy, EGLContext, EGLenum, EGLClientBuffer, const EGLAttrib *) {
    if (!displayReady(dpy)) return EGL_NO_IMAGE;
    return fail(EGL_BAD_PARAMETER, EGL_NO_IMAGE);
}

EGLBoolean eglDestroyImage(EGLDisplay dpy, EGLImage) {
    if (!displayReady(dpy)) return EGL_FALSE;
    return fail(EGL_BAD_PARAMETER, EGL_FALSE);
}
