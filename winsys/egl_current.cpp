// The current context of each thread: eglMakeCurrent, the current-object queries, waits.
#include <GL/gl.h>

#include <algorithm>

#include "egl_internal.h"

namespace egl {
namespace {

using GLProc = void (*)(void);
using GetIntegerProc = void (*)(GLenum, GLint *);

// The entry point is looked up at the first call and kept for later ones.
void glFlushNow() {
    static const auto flush = reinterpret_cast<GLProc>(vexaGetProcAddress("glFlush"));
    flush();
}

void glFinishNow() {
    static const auto finish = reinterpret_cast<GLProc>(vexaGetProcAddress("glFinish"));
    finish();
}

// Flushes a context that is about to stop being current and waits until its window shows the
// last frame swapped.
void finishFrames(Context *c) {
    // glFlush acts on the thread's current context, so callers must come here before
    // vexaMakeCurrent switches away from c. The flush also runs presentFront, which lets
    // front-buffer drawing reach the window before the wait.
    glFlushNow();
    if (c->draw && c->draw->kind == SurfaceKind::Window) windowWait(c->draw);
}

// Front-buffer rendering into a window reaches it at glFlush and glFinish.
void presentFront(VexaContext *, void *user) {
    // user is the context that makeCurrent registered with the hook.
    Context *c = static_cast<Context *>(user);
    Surface *s = c->draw;
    if (!s || s->kind != SurfaceKind::Window) return;
    static const auto getInteger =
        reinterpret_cast<GetIntegerProc>(vexaGetProcAddress("glGetIntegerv"));
    // Stays GL_BACK if the query writes nothing, which counts as no front-buffer drawing.
    GLint drawBuffer = GL_BACK;
    getInteger(GL_DRAW_BUFFER, &drawBuffer);
    // windowPresent needs somewhere to put the size, but it is not used here; the buffers follow a
    // resize in eglSwapBuffers. A double-buffered config with GL_FRONT selected presents, with
    // GL_BACK it does not, and a single-buffered config presents at each flush.
    EGLint w, h;
    if (!c->config->base.doubleBuffer || (drawBuffer != GL_BACK && drawBuffer != GL_BACK_LEFT))
        windowPresent(s, false, &w, &h);
}

// Compares buffer layouts, not config identity, so a surface may be used with a context of another
// config when these fields agree.
bool compatible(const Config *a, const Config *b) {
    const VexaConfig &x = a->base.vexa, &y = b->base.vexa;
    return x.format == y.format && x.depthBits == y.depthBits && x.stencilBits == y.stencilBits &&
           x.accumBits == y.accumBits && x.doubleBuffer == y.doubleBuffer;
}

// The size of the buffers a context gets for a surface; 1x1 without one.
EGLint surfaceSize(Surface *s, EGLint *w, EGLint *h) {
    *w = *h = 1;
    if (!s) return EGL_SUCCESS;
    // A window's stored size is refreshed at each bind, while a pbuffer keeps the size it was
    // created with. A width of 0 stays 0 in the surface and only the buffer is raised to 1.
    if (s->kind == SurfaceKind::Window && !windowSize(s, &s->width, &s->height))
        return EGL_BAD_NATIVE_WINDOW;
    *w = std::max(s->width, 1);
    *h = std::max(s->height, 1);
    return EGL_SUCCESS;
}

void detachSurfaces(Context *c) {
    Surface *draw = c->draw, *read = c->read;
    // All links are cut before anything is released, because releaseIfUnused keeps a surface whose
    // boundTo is set.
    c->draw = c->read = nullptr;
    for (Surface *s : {draw, read})
        if (s) s->boundTo = nullptr;
    if (draw) releaseIfUnused(draw);
    // One surface may serve as both draw and read. The first release may have deleted it, so it
    // must not be released twice.
    if (read && read != draw) releaseIfUnused(read);
}

// Leaves the calling thread with no current context, flushing it first unless told not to.
void releaseCurrent(bool flush = true) {
    Context *old = thread().context;
    if (!old) return;
    if (flush) finishFrames(old);
    // The context has to leave the thread before releaseIfUnused below, which may destroy it.
    vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
    thread().context = nullptr;
    thread().display = nullptr;
    detachSurfaces(old);
    // Must be cleared before the release, or a context marked destroyed would be kept. old may be
    // gone after the next line.
    old->current = false;
    releaseIfUnused(old);
}

EGLint checkBinding(Context *c, Surface *draw, Surface *read) {
    // Being current on the calling thread is fine, which allows a context to be bound again with
    // other surfaces.
    if (c->current && c != thread().context) return EGL_BAD_ACCESS;
    for (Surface *s : {draw, read}) {
        if (!s) continue;
        if (s->boundTo && s->boundTo != c) return EGL_BAD_ACCESS;
        if (!compatible(c->config, s->config)) return EGL_BAD_MATCH;
    }
    return EGL_SUCCESS;
}

EGLBoolean makeCurrent(Display *d, Context *c, Surface *draw, Surface *read) {
    // The checks come first, so a refused call leaves the old binding as it was.
    EGLint error = checkBinding(c, draw, read), w, h;
    if (error == EGL_SUCCESS) error = surfaceSize(draw, &w, &h);
    if (error != EGL_SUCCESS) return fail(error, EGL_FALSE);
    Context *old = thread().context;
    if (old && old != c) finishFrames(old);
    // The records of thread, contexts and surfaces change only once this has succeeded.
    if (!vexaMakeCurrent(c->vexa, nullptr, 0, w, h, 0, 1)) return fail(EGL_BAD_ALLOC, EGL_FALSE);
    if (old && old != c) {
        detachSurfaces(old);
        old->current = false;
        releaseIfUnused(old);
    } else if (old) {
        // The same context is being bound again, perhaps to the same surfaces. Those came from
        // findSurface, which hides destroyed ones, so this cannot delete a surface that is about
        // to be bound; boundTo is set again below.
        detachSurfaces(c);
    }
    c->draw = draw;
    c->read = read;
    c->current = true;
    for (Surface *s : {draw, read})
        if (s) s->boundTo = c;
    thread().context = c;
    thread().display = d;
    vexaSetFlushHook(c->vexa, presentFront, c);
    return succeed(EGL_TRUE);
}

}  // namespace

// No flush: at the end of the process the program may have closed its X display already.
void releaseAtThreadExit() {
    std::lock_guard<std::mutex> hold(lock());
    releaseCurrent(false);
}

}  // namespace egl

using namespace egl;

EGLBoolean eglMakeCurrent(EGLDisplay dpy, EGLSurface draw, EGLSurface read, EGLContext ctx) {
    std::lock_guard<std::mutex> hold(lock());
    // Not readyDisplay: a thread must still be able to release its context after eglTerminate.
    Display *d = findDisplay(dpy);
    if (!d) return fail(EGL_BAD_DISPLAY, EGL_FALSE);
    bool release = ctx == EGL_NO_CONTEXT && draw == EGL_NO_SURFACE && read == EGL_NO_SURFACE;
    if (!d->initialized && !release) return fail(EGL_NOT_INITIALIZED, EGL_FALSE);
    if (ctx == EGL_NO_CONTEXT) {
        if (!release) return fail(EGL_BAD_MATCH, EGL_FALSE);
        releaseCurrent();
        return succeed(EGL_TRUE);
    }
    Context *c = findContext(d, ctx);
    if (!c) return fail(EGL_BAD_CONTEXT, EGL_FALSE);
    // Both surfaces or neither; with neither, the context is bound with 1x1 buffers.
    if ((draw == EGL_NO_SURFACE) != (read == EGL_NO_SURFACE)) return fail(EGL_BAD_MATCH, EGL_FALSE);
    Surface *ds = nullptr, *rs = nullptr;
    if (draw != EGL_NO_SURFACE && (!(ds = findSurface(d, draw)) || !(rs = findSurface(d, read))))
        return fail(EGL_BAD_SURFACE, EGL_FALSE);
    return makeCurrent(d, c, ds, rs);
}

// These queries read only the calling thread's own state, so they take no lock.
EGLContext eglGetCurrentContext(void) { return succeed<EGLContext>(thread().context); }

EGLDisplay eglGetCurrentDisplay(void) { return succeed<EGLDisplay>(thread().display); }

EGLSurface eglGetCurrentSurface(EGLint which) {
    if (which != EGL_DRAW && which != EGL_READ) return fail(EGL_BAD_PARAMETER, EGL_NO_SURFACE);
    Context *c = thread().context;
    if (!c) return succeed(EGL_NO_SURFACE);
    return succeed<EGLSurface>(which == EGL_DRAW ? c->draw : c->read);
}

EGLBoolean eglReleaseThread(void) {
    std::lock_guard<std::mutex> hold(lock());
    releaseCurrent();
    // Resets the error and the bound API too. The context must have been released first, or it
    // would stay marked as current with no thread holding it.
    thread() = Thread();
    return EGL_TRUE;
}

// Whether the calling thread's draw surface was destroyed while current.
static bool currentSurfaceLost() {
    // Another thread may mark the surface destroyed, hence the lock. It is dropped on return, so
    // the callers can wait without blocking other EGL calls.
    std::lock_guard<std::mutex> hold(lock());
    Context *c = thread().context;
    return c && c->draw && c->draw->destroyed;
}

// The current context stays alive while current, so the wait itself needs no lock.
EGLBoolean eglWaitClient(void) {
    if (currentSurfaceLost()) return fail(EGL_BAD_CURRENT_SURFACE, EGL_FALSE);
    Context *c = thread().context;
    if (!c) return succeed(EGL_TRUE);
    glFinishNow();
    // glFinish completes the rendering; a frame queued by eglSwapBuffers may still be on its way
    // to the screen.
    if (c->draw && c->draw->kind == SurfaceKind::Window) windowWait(c->draw);
    return succeed(EGL_TRUE);
}

EGLBoolean eglWaitGL(void) { return eglWaitClient(); }

EGLBoolean eglWaitNative(EGLint engine) {
    if (engine != EGL_CORE_NATIVE_ENGINE) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    if (currentSurfaceLost()) return fail(EGL_BAD_CURRENT_SURFACE, EGL_FALSE);
    Context *c = thread().context;
    // Without a draw surface there is no native rendering to wait for, and the call succeeds.
    if (c && c->draw) x11WaitNative(c->display);
    return succeed(EGL_TRUE);
}
