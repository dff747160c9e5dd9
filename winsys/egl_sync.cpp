// Fence sync objects. The library renders within each GL call, so a fence is signalled as soon
// as it exists and no wait ever blocks.
#include <algorithm>

#include "egl_internal.h"

using namespace egl;

// The fence of a ready display, or null with the error recorded.
static Sync *readySync(EGLDisplay dpy, EGLSync sync) {
    Display *d = readyDisplay(dpy);
    if (!d) return nullptr;
    Sync *s = findSync(d, sync);
    if (!s) return fail(EGL_BAD_PARAMETER, nullptr);
    return s;
}

// Fences go into the stream of the calling thread's context, which must be of this display.
static bool currentContextOn(Display *d) {
    return thread().context && thread().context->display == d && thread().api == EGL_OPENGL_API;
}

EGLSync eglCreateSync(EGLDisplay dpy, EGLenum type, const EGLAttrib *attribs) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_NO_SYNC;
    if (type != EGL_SYNC_FENCE) return fail(EGL_BAD_PARAMETER, EGL_NO_SYNC);
    if (!attribList(attribs).empty()) return fail(EGL_BAD_ATTRIBUTE, EGL_NO_SYNC);
    if (!currentContextOn(d)) return fail(EGL_BAD_MATCH, EGL_NO_SYNC);
    Sync *s = new Sync{d};
    d->syncs.push_back(s);
    return succeed<EGLSync>(s);
}

EGLBoolean eglDestroySync(EGLDisplay dpy, EGLSync sync) {
    std::lock_guard<std::mutex> hold(lock());
    Sync *s = readySync(dpy, sync);
    if (!s) return EGL_FALSE;
    std::vector<Sync *> &list = s->display->syncs;
    list.erase(std::find(list.begin(), list.end(), s));
    delete s;
    return succeed(EGL_TRUE);
}

EGLint eglClientWaitSync(EGLDisplay dpy, EGLSync sync, EGLint, EGLTime) {
    std::lock_guard<std::mutex> hold(lock());
    if (!readySync(dpy, sync)) return EGL_FALSE;
    return succeed<EGLint>(EGL_CONDITION_SATISFIED);
}

EGLBoolean eglWaitSync(EGLDisplay dpy, EGLSync sync, EGLint flags) {
    std::lock_guard<std::mutex> hold(lock());
    Sync *s = readySync(dpy, sync);
    if (!s) return EGL_FALSE;
    if (flags != 0) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    if (!currentContextOn(s->display)) return fail(EGL_BAD_MATCH, EGL_FALSE);
    return succeed(EGL_TRUE);
}

EGLBoolean eglGetSyncAttrib(EGLDisplay dpy, EGLSync sync, EGLint name, EGLAttrib *value) {
    std::lock_guard<std::mutex> hold(lock());
    if (!readySync(dpy, sync)) return EGL_FALSE;
    EGLAttrib v;
    switch (name) {
    case EGL_SYNC_TYPE: v = EGL_SYNC_FENCE; break;
    case EGL_SYNC_STATUS: v = EGL_SIGNALED; break;
    case EGL_SYNC_CONDITION: v = EGL_SYNC_PRIOR_COMMANDS_COMPLETE; break;
    default: return fail(EGL_BAD_ATTRIBUTE, EGL_FALSE);
    }
    if (!value) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    *value = v;
    return succeed(EGL_TRUE);
}
