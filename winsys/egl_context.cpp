// Client APIs and contexts: eglBindAPI, eglCreateContext and its attributes, queries.
#include "egl_internal.h"

namespace egl {
namespace {

// What eglCreateContext is asked for.
struct ContextRequest {
    // An attribute list that leaves the version out, a null list included, asks for 1.0.
    EGLint major = 1, minor = 0;
    EGLint flags = 0;  // EGL_CONTEXT_OPENGL_*_BIT_KHR
    // Each of these can be asked for in two ways, as a boolean attribute here or as a bit in
    // flags; checkRequest merges the two.
    bool robust = false, forwardCompatible = false;
};

// Takes the full EGLAttrib, so the test is made on the value before it is narrowed to EGLint.
bool isBoolean(EGLAttrib v) { return v == EGL_TRUE || v == EGL_FALSE; }

// EGL_BAD_ATTRIBUTE for a name or value EGL does not define here, else EGL_SUCCESS.
EGLint parseAttrib(const Attrib &a, ContextRequest *r) {
    EGLint v = static_cast<EGLint>(a.value);
    switch (a.name) {
    // Stored unchecked, because the minor version may come later in the list. A major of 7 is
    // therefore refused by checkRequest with EGL_BAD_MATCH, not here with EGL_BAD_ATTRIBUTE. When
    // a name is repeated, the last value wins.
    case EGL_CONTEXT_MAJOR_VERSION: r->major = v; return EGL_SUCCESS;
    case EGL_CONTEXT_MINOR_VERSION: r->minor = v; return EGL_SUCCESS;
    case EGL_CONTEXT_OPENGL_PROFILE_MASK: return EGL_SUCCESS;  // no profiles before 3.2
    case EGL_CONTEXT_OPENGL_DEBUG:
        if (!isBoolean(a.value)) return EGL_BAD_ATTRIBUTE;
        return EGL_SUCCESS;  // accepted; errors are reported the same way
    case EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE:
        if (!isBoolean(a.value)) return EGL_BAD_ATTRIBUTE;
        r->forwardCompatible = v == EGL_TRUE;
        return EGL_SUCCESS;
    case EGL_CONTEXT_OPENGL_ROBUST_ACCESS:
        if (!isBoolean(a.value)) return EGL_BAD_ATTRIBUTE;
        r->robust = v == EGL_TRUE;
        return EGL_SUCCESS;
    case EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY:  // the context is never reset
        return v == EGL_NO_RESET_NOTIFICATION || v == EGL_LOSE_CONTEXT_ON_RESET ? EGL_SUCCESS
                                                                                : EGL_BAD_ATTRIBUTE;
    case EGL_CONTEXT_FLAGS_KHR:
        // Only the low three bits may be set: 8 is refused here, and so is a negative number,
        // while 5 is stored and left to checkRequest to judge.
        if (v & ~7) return EGL_BAD_ATTRIBUTE;
        r->flags = v;
        return EGL_SUCCESS;
    default: return EGL_BAD_ATTRIBUTE;
    }
}

// A version OpenGL has: 1.0-1.5, 2.0-2.1, 3.0-3.3, 4.0-4.6.
bool isGLVersion(EGLint major, EGLint minor) {
    static const EGLint lastMinor[] = {5, 1, 3, 6};
    // The range test on major has to come before the table lookup, which major - 1 would otherwise
    // leave. 3.3 passes because lastMinor[2] is 3; 2.2 fails because lastMinor[1] is 1.
    return major >= 1 && major <= 4 && minor >= 0 && minor <= lastMinor[major - 1];
}

// Runs after the whole list is parsed, since it judges combinations. versionOffered is asked only
// about versions that exist.
EGLint checkRequest(const ContextRequest &r) {
    if (!isGLVersion(r.major, r.minor)) return EGL_BAD_MATCH;
    if (!winsys::versionOffered(r.major, r.minor)) return EGL_BAD_MATCH;
    bool forward = r.forwardCompatible || (r.flags & EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE_BIT_KHR);
    bool robust = r.robust || (r.flags & EGL_CONTEXT_OPENGL_ROBUST_ACCESS_BIT_KHR);
    if (forward || robust) return EGL_BAD_MATCH;  // forward-compatible needs 3.0; no robustness
    return EGL_SUCCESS;
}

// A pbuffer reports a back buffer even with a single-buffered config; a window follows its config.
// Without a draw surface there is no buffer to name.
EGLint renderBufferOf(const Context *c) {
    if (!c->draw) return EGL_NONE;
    return c->draw->kind == SurfaceKind::Pbuffer || c->config->base.doubleBuffer
               ? EGL_BACK_BUFFER
               : EGL_SINGLE_BUFFER;
}

}  // namespace
}  // namespace egl

using namespace egl;

EGLBoolean eglBindAPI(EGLenum api) {
    if (api != EGL_OPENGL_API) return fail(EGL_BAD_PARAMETER, EGL_FALSE);  // no ES, no VG
    thread().api = api;
    return succeed(EGL_TRUE);
}

EGLenum eglQueryAPI(void) { return succeed(thread().api); }

EGLContext eglCreateContext(EGLDisplay dpy, EGLConfig config, EGLContext share,
                            const EGLint *attribs) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_NO_CONTEXT;
    const Config *cfg = findConfig(d, config);
    if (!cfg) return fail(EGL_BAD_CONFIG, EGL_NO_CONTEXT);
    // A thread starts with EGL_NONE bound, so it must call eglBindAPI before it can create a
    // context.
    if (thread().api != EGL_OPENGL_API) return fail(EGL_BAD_MATCH, EGL_NO_CONTEXT);
    Context *shared = nullptr;
    // findContext hides destroyed contexts, so one that lives on only because it is current cannot
    // be shared with.
    if (share != EGL_NO_CONTEXT && !(shared = findContext(d, share)))
        return fail(EGL_BAD_CONTEXT, EGL_NO_CONTEXT);
    ContextRequest r;
    for (const Attrib &a : attribList(attribs)) {
        EGLint error = parseAttrib(a, &r);
        if (error != EGL_SUCCESS) return fail(error, EGL_NO_CONTEXT);
    }
    EGLint error = checkRequest(r);
    if (error != EGL_SUCCESS) return fail(error, EGL_NO_CONTEXT);
    // Created after all the checks, so no error path below has to destroy it.
    VexaContext *v = vexaCreateContext(&cfg->base.vexa, shared ? shared->vexa : nullptr);
    if (!v) return fail(EGL_BAD_ALLOC, EGL_NO_CONTEXT);
    // The values follow the field order of Context: no surfaces, not current, not destroyed.
    Context *c = new Context{d, cfg, v, r.major, r.minor, nullptr, nullptr, false, false};
    d->contexts.push_back(c);
    return succeed<EGLContext>(c);
}

EGLBoolean eglDestroyContext(EGLDisplay dpy, EGLContext ctx) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_FALSE;
    Context *c = findContext(d, ctx);
    if (!c) return fail(EGL_BAD_CONTEXT, EGL_FALSE);
    // The mark must come first, as releaseIfUnused ignores unmarked contexts. A context that is
    // current somewhere survives until it is released there, but its handle stops working now.
    c->destroyed = true;
    releaseIfUnused(c);
    return succeed(EGL_TRUE);
}

EGLBoolean eglQueryContext(EGLDisplay dpy, EGLContext ctx, EGLint name, EGLint *value) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_FALSE;
    Context *c = findContext(d, ctx);
    if (!c) return fail(EGL_BAD_CONTEXT, EGL_FALSE);
    EGLint v;
    switch (name) {
    case EGL_CONFIG_ID: v = c->config->base.id; break;
    case EGL_CONTEXT_CLIENT_TYPE: v = EGL_OPENGL_API; break;
    case EGL_CONTEXT_CLIENT_VERSION: v = c->major; break;
    case EGL_RENDER_BUFFER: v = renderBufferOf(c); break;
    default: return fail(EGL_BAD_ATTRIBUTE, EGL_FALSE);
    }
    // Tested after the switch, so an unknown name gives EGL_BAD_ATTRIBUTE even when value is null.
    if (!value) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    *value = v;
    return succeed(EGL_TRUE);
}
