// Sync objects and images: none can be created, so every handle is a bad parameter.
#include "egl_internal.h"

using namespace egl;

// The display check every one of these makes first.
static bool displayReady(EGLDisplay dpy) {
    std::lock_guard<std::mutex> hold(lock());
    return readyDisplay(dpy) != nullptr;
}

EGLSync eglCreateSync(EGLDisplay dpy, EGLenum, const EGLAttrib *) {
    if (!displayReady(dpy)) return EGL_NO_SYNC;
    return fail(EGL_BAD_PARAMETER, EGL_NO_SYNC);
}

EGLBoolean eglDestroySync(EGLDisplay dpy, EGLSync) {
    if (!displayReady(dpy)) return EGL_FALSE;
    return fail(EGL_BAD_PARAMETER, EGL_FALSE);
}

EGLint eglClientWaitSync(EGLDisplay dpy, EGLSync, EGLint, EGLTime) {
    if (!displayReady(dpy)) return EGL_FALSE;
    return fail(EGL_BAD_PARAMETER, EGL_FALSE);
}

EGLBoolean eglGetSyncAttrib(EGLDisplay dpy, EGLSync, EGLint, EGLAttrib *) {
    if (!displayReady(dpy)) return EGL_FALSE;
    return fail(EGL_BAD_PARAMETER, EGL_FALSE);
}

EGLBoolean eglWaitSync(EGLDisplay dpy, EGLSync, EGLint) {
    if (!displayReady(dpy)) return EGL_FALSE;
    return fail(EGL_BAD_PARAMETER, EGL_FALSE);
}

EGLImage eglCreateImage(EGLDisplay dpy, EGLContext, EGLenum, EGLClientBuffer, const EGLAttrib *) {
    if (!displayReady(dpy)) return EGL_NO_IMAGE;
    return fail(EGL_BAD_PARAMETER, EGL_NO_IMAGE);
}

EGLBoolean eglDestroyImage(EGLDisplay dpy, EGLImage) {
    if (!displayReady(dpy)) return EGL_FALSE;
    return fail(EGL_BAD_PARAMETER, EGL_FALSE);
}
