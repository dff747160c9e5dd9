// Surfaces: windows and pbuffers, their attributes, queries and swaps.
#include <algorithm>

#include "egl_internal.h"

namespace egl {
namespace {

// The surface is not on the display's list yet. Creators add it once nothing can fail any more, so
// until then no handle to it is valid.
Surface *newSurface(Display *d, const Config *c, SurfaceKind kind) {
    // The values follow the field order of Surface: size 0x0, back buffer, contents lost at a
    // swap, no largest-pbuffer request, swap interval 1, no window or presenter, not bound, not
    // destroyed.
    return new Surface{
        d, c, kind,    0,       0,    EGL_BACK_BUFFER, EGL_BUFFER_DESTROYED, EGL_FALSE,
        1, 0, nullptr, nullptr, false};
}

// Attributes both kinds take: the colour space and OpenVG's, which only have their defaults.
EGLint commonAttrib(const Attrib &a) {
    // Tells two refusals apart: a value EGL defines but this library cannot provide is
    // EGL_BAD_MATCH, and a value EGL does not define is EGL_BAD_ATTRIBUTE. EGL_GL_COLORSPACE_SRGB
    // gives the first, an arbitrary number the second.
    switch (a.name) {
    case EGL_GL_COLORSPACE:
        if (a.value == EGL_GL_COLORSPACE_LINEAR) return EGL_SUCCESS;
        return a.value == EGL_GL_COLORSPACE_SRGB ? EGL_BAD_MATCH : EGL_BAD_ATTRIBUTE;
    case EGL_VG_COLORSPACE:
        if (a.value == EGL_VG_COLORSPACE_sRGB) return EGL_SUCCESS;
        return a.value == EGL_VG_COLORSPACE_LINEAR ? EGL_BAD_MATCH : EGL_BAD_ATTRIBUTE;
    case EGL_VG_ALPHA_FORMAT:
        if (a.value == EGL_VG_ALPHA_FORMAT_NONPRE) return EGL_SUCCESS;
        return a.value == EGL_VG_ALPHA_FORMAT_PRE ? EGL_BAD_MATCH : EGL_BAD_ATTRIBUTE;
    default: return EGL_BAD_ATTRIBUTE;
    }
}

EGLint windowAttrib(Surface *s, const Attrib &a) {
    if (a.name != EGL_RENDER_BUFFER) return commonAttrib(a);
    if (a.value != EGL_BACK_BUFFER && a.value != EGL_SINGLE_BUFFER) return EGL_BAD_ATTRIBUTE;
    // Kept for eglQuerySurface to report. Whether a swap exchanges buffers depends on the config's
    // doubleBuffer, not on this.
    s->renderBuffer = static_cast<EGLint>(a.value);
    return EGL_SUCCESS;
}

EGLint pbufferAttrib(Surface *s, const Attrib &a) {
    EGLint v = static_cast<EGLint>(a.value);
    switch (a.name) {
    case EGL_WIDTH:
    case EGL_HEIGHT:
        // Zero is allowed. The upper limit is checked in eglCreatePbufferSurface, because
        // EGL_LARGEST_PBUFFER may come after the size in the list.
        if (v < 0) return EGL_BAD_PARAMETER;
        (a.name == EGL_WIDTH ? s->width : s->height) = v;
        return EGL_SUCCESS;
    case EGL_LARGEST_PBUFFER: s->largestPbuffer = v ? EGL_TRUE : EGL_FALSE; return EGL_SUCCESS;
    case EGL_TEXTURE_FORMAT:
    case EGL_TEXTURE_TARGET:
    case EGL_MIPMAP_TEXTURE: return EGL_BAD_ATTRIBUTE;  // only for OpenGL ES configs
    default: return commonAttrib(a);
    }
}

// parse is windowAttrib or pbufferAttrib. Parsing stops at the first error and leaves the surface
// partly filled in, so the caller has to delete it.
template <typename Parse>
EGLint parseSurfaceAttribs(Surface *s, const std::vector<Attrib> &attribs, Parse parse) {
    for (const Attrib &a : attribs) {
        EGLint error = parse(s, a);
        if (error != EGL_SUCCESS) return error;
    }
    return EGL_SUCCESS;
}

// The display and config of a surface to be created, with the surface type the config needs.
const Config *creationConfig(EGLDisplay dpy, EGLConfig config, EGLint type, Display **d) {
    *d = readyDisplay(dpy);
    // readyDisplay has recorded the error, so callers only pass the failure on.
    if (!*d) return nullptr;
    const Config *c = findConfig(*d, config);
    if (!c) return fail(EGL_BAD_CONFIG, nullptr);
    // type is a single bit, so any overlap means the config supports that kind of surface.
    if (!(c->surfaceType & type)) return fail(EGL_BAD_MATCH, nullptr);
    return c;
}

// window points to the native window handle and is not the handle itself; the entry points below
// bring their argument into this form. The lock is taken here, so they must not hold it.
EGLSurface createWindow(EGLDisplay dpy, EGLConfig config, const void *window,
                        const std::vector<Attrib> &attribs) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d;
    const Config *c = creationConfig(dpy, config, EGL_WINDOW_BIT, &d);
    if (!c) return EGL_NO_SURFACE;
    Surface *s = newSurface(d, c, SurfaceKind::Window);
    EGLint error = parseSurfaceAttribs(s, attribs, windowAttrib);
    // Comes after the attributes, so a bad list is refused before the native window is looked at.
    if (error == EGL_SUCCESS) error = windowSurfaceCreate(s, window);
    if (error != EGL_SUCCESS) {
        // Never listed, so no other thread can have found it.
        delete s;
        return fail(error, EGL_NO_SURFACE);
    }
    d->surfaces.push_back(s);
    return succeed<EGLSurface>(s);
}

// Pixmaps are not supported: no config has EGL_PIXMAP_BIT.
EGLSurface createPixmap(EGLDisplay dpy, EGLConfig config) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d;
    // Called for the error it records: a bad display or config is reported as such, and a good one
    // ends in EGL_BAD_MATCH for want of the pixmap bit.
    creationConfig(dpy, config, EGL_PIXMAP_BIT, &d);
    return EGL_NO_SURFACE;
}

// Pbuffer-only attributes leave the value alone when asked of a window, as EGL says.
bool pbufferQuery(const Surface *s, EGLint name, EGLint *value) {
    // True with value untouched: the name is valid, so eglQuerySurface succeeds and the caller's
    // variable keeps what it held.
    if (s->kind != SurfaceKind::Pbuffer) return true;
    switch (name) {
    case EGL_LARGEST_PBUFFER: *value = s->largestPbuffer; return true;
    case EGL_TEXTURE_FORMAT:
    case EGL_TEXTURE_TARGET: *value = EGL_NO_TEXTURE; return true;
    case EGL_MIPMAP_TEXTURE: *value = EGL_FALSE; return true;
    case EGL_MIPMAP_LEVEL: *value = 0; return true;
    default: return false;
    }
}

// False means the name is unknown, which eglQuerySurface turns into EGL_BAD_ATTRIBUTE.
bool surfaceQuery(const Surface *s, EGLint name, EGLint *value) {
    switch (name) {
    case EGL_CONFIG_ID: *value = s->config->base.id; return true;
    // The size last stored, not asked of the window here. Binding the surface and swapping it
    // refresh the size, so a resize shows up after one of those.
    case EGL_WIDTH: *value = s->width; return true;
    case EGL_HEIGHT: *value = s->height; return true;
    case EGL_RENDER_BUFFER: *value = s->renderBuffer; return true;
    case EGL_SWAP_BEHAVIOR: *value = s->swapBehavior; return true;
    case EGL_MULTISAMPLE_RESOLVE: *value = EGL_MULTISAMPLE_RESOLVE_DEFAULT; return true;
    case EGL_HORIZONTAL_RESOLUTION:
    case EGL_VERTICAL_RESOLUTION:
    case EGL_PIXEL_ASPECT_RATIO: *value = EGL_UNKNOWN; return true;
    case EGL_GL_COLORSPACE: *value = EGL_GL_COLORSPACE_LINEAR; return true;
    case EGL_VG_ALPHA_FORMAT: *value = EGL_VG_ALPHA_FORMAT_NONPRE; return true;
    case EGL_VG_COLORSPACE: *value = EGL_VG_COLORSPACE_sRGB; return true;
    case EGL_LARGEST_PBUFFER:
    case EGL_TEXTURE_FORMAT:
    case EGL_TEXTURE_TARGET:
    case EGL_MIPMAP_TEXTURE:
    case EGL_MIPMAP_LEVEL: return pbufferQuery(s, name, value);
    default: return false;
    }
}

// Stores nothing. The accepted swap and resolve values are the ones already in force, and a mipmap
// level on a pbuffer is accepted without effect.
EGLint surfaceAttrib(Surface *s, EGLint name, EGLint value) {
    switch (name) {
    case EGL_SWAP_BEHAVIOR:
        if (value == EGL_BUFFER_DESTROYED) return EGL_SUCCESS;
        return value == EGL_BUFFER_PRESERVED ? EGL_BAD_MATCH : EGL_BAD_PARAMETER;
    case EGL_MULTISAMPLE_RESOLVE:
        if (value == EGL_MULTISAMPLE_RESOLVE_DEFAULT) return EGL_SUCCESS;
        return value == EGL_MULTISAMPLE_RESOLVE_BOX ? EGL_BAD_MATCH : EGL_BAD_PARAMETER;
    case EGL_MIPMAP_LEVEL: return s->kind == SurfaceKind::Pbuffer ? EGL_SUCCESS : EGL_BAD_MATCH;
    default: return EGL_BAD_ATTRIBUTE;
    }
}

// A surface of a ready display, or null with the error recorded.
Surface *readySurface(EGLDisplay dpy, EGLSurface surface) {
    Display *d = readyDisplay(dpy);
    if (!d) return nullptr;
    // A destroyed surface is not found, even while it is still current somewhere.
    Surface *s = findSurface(d, surface);
    if (!s) return fail(EGL_BAD_SURFACE, nullptr);
    return s;
}

// Follows a resized window: the buffers take the new size for the next frame.
void followWindowSize(Surface *s, EGLint w, EGLint h) {
    // The usual case, an unchanged size, costs neither the lock nor a new bind.
    if (w == s->width && h == s->height) return;
    {
        // Other threads may read the size through eglQuerySurface. The caller must not hold the
        // lock, which cannot be taken twice by one thread.
        std::lock_guard<std::mutex> hold(lock());
        s->width = w;
        s->height = h;
    }
    // Binding the same context again with a new size is what resizes its buffers. A window
    // reported as 0x50 gets 1x50 buffers, while the surface still records a width of 0.
    vexaMakeCurrent(s->boundTo->vexa, nullptr, 0, std::max(w, 1), std::max(h, 1), 0, 1);
}

}  // namespace
}  // namespace egl

using namespace egl;

EGLSurface eglCreateWindowSurface(EGLDisplay dpy, EGLConfig config, EGLNativeWindowType win,
                                  const EGLint *attribs) {
    // win is passed by value here, so its address is handed on; the platform variants already
    // receive a pointer to the window.
    return createWindow(dpy, config, &win, attribList(attribs));
}

EGLSurface eglCreatePlatformWindowSurface(EGLDisplay dpy, EGLConfig config, void *win,
                                          const EGLAttrib *attribs) {
    return createWindow(dpy, config, win, attribList(attribs));
}

namespace egl {
EGLSurface createPlatformWindowSurfaceEXT(EGLDisplay dpy, EGLConfig config, void *win,
                                          const EGLint *attribs) {
    return createWindow(dpy, config, win, attribList(attribs));
}
EGLSurface createPlatformPixmapSurfaceEXT(EGLDisplay dpy, EGLConfig config, void *,
                                          const EGLint *) {
    return createPixmap(dpy, config);
}
}  // namespace egl

EGLSurface eglCreatePixmapSurface(EGLDisplay dpy, EGLConfig config, EGLNativePixmapType,
                                  const EGLint *) {
    return createPixmap(dpy, config);
}

EGLSurface eglCreatePlatformPixmapSurface(EGLDisplay dpy, EGLConfig config, void *,
                                          const EGLAttrib *) {
    return createPixmap(dpy, config);
}

EGLSurface eglCreatePbufferSurface(EGLDisplay dpy, EGLConfig config, const EGLint *attribs) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d;
    const Config *c = creationConfig(dpy, config, EGL_PBUFFER_BIT, &d);
    if (!c) return EGL_NO_SURFACE;
    Surface *s = newSurface(d, c, SurfaceKind::Pbuffer);
    // Runs to the end of the list before the size is judged, so the order of width, height and
    // EGL_LARGEST_PBUFFER does not matter.
    EGLint error = parseSurfaceAttribs(s, attribList(attribs), pbufferAttrib);
    bool tooLarge = s->width > VEXA_MAX_BUFFER_SIZE || s->height > VEXA_MAX_BUFFER_SIZE;
    // One pixel over the limit fails, unless the largest possible pbuffer was asked for; then the
    // size is cut down below. An earlier attribute error is kept.
    if (error == EGL_SUCCESS && tooLarge && !s->largestPbuffer) error = EGL_BAD_ALLOC;
    if (error != EGL_SUCCESS) {
        delete s;
        return fail(error, EGL_NO_SURFACE);
    }
    // Each side is clipped on its own, so the proportions asked for may change.
    s->width = std::min(s->width, EGLint(VEXA_MAX_BUFFER_SIZE));
    s->height = std::min(s->height, EGLint(VEXA_MAX_BUFFER_SIZE));
    d->surfaces.push_back(s);
    return succeed<EGLSurface>(s);
}

// Only OpenVG buffers can back a pbuffer, and there is no OpenVG.
EGLSurface eglCreatePbufferFromClientBuffer(EGLDisplay dpy, EGLenum, EGLClientBuffer,
                                            EGLConfig config, const EGLint *) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_NO_SURFACE;
    // The display and the config are checked first so that their errors take precedence; after
    // that every buffer is refused.
    if (!findConfig(d, config)) return fail(EGL_BAD_CONFIG, EGL_NO_SURFACE);
    return fail(EGL_BAD_PARAMETER, EGL_NO_SURFACE);
}

EGLBoolean eglDestroySurface(EGLDisplay dpy, EGLSurface surface) {
    std::lock_guard<std::mutex> hold(lock());
    Surface *s = readySurface(dpy, surface);
    if (!s) return EGL_FALSE;
    // A surface still bound to a context is only marked and hidden from lookups. detachSurfaces
    // releases it when that context lets it go.
    s->destroyed = true;
    releaseIfUnused(s);
    return succeed(EGL_TRUE);
}

EGLBoolean eglQuerySurface(EGLDisplay dpy, EGLSurface surface, EGLint name, EGLint *value) {
    std::lock_guard<std::mutex> hold(lock());
    Surface *s = readySurface(dpy, surface);
    if (!s) return EGL_FALSE;
    // Must come before surfaceQuery, which writes through value directly.
    if (!value) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    if (!surfaceQuery(s, name, value)) return fail(EGL_BAD_ATTRIBUTE, EGL_FALSE);
    return succeed(EGL_TRUE);
}

EGLBoolean eglSurfaceAttrib(EGLDisplay dpy, EGLSurface surface, EGLint name, EGLint value) {
    std::lock_guard<std::mutex> hold(lock());
    Surface *s = readySurface(dpy, surface);
    if (!s) return EGL_FALSE;
    EGLint error = surfaceAttrib(s, name, value);
    return error == EGL_SUCCESS ? succeed(EGL_TRUE) : fail(error, EGL_FALSE);
}

// No surface can be bound as a texture: none has a texture format.
static EGLBoolean texImage(EGLDisplay dpy, EGLSurface surface, EGLint buffer) {
    std::lock_guard<std::mutex> hold(lock());
    if (!readySurface(dpy, surface)) return EGL_FALSE;
    // Even the valid buffer name ends in an error, but a different one, so callers can tell a
    // wrong argument from an unsuitable surface.
    if (buffer != EGL_BACK_BUFFER) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    return fail(EGL_BAD_MATCH, EGL_FALSE);
}

EGLBoolean eglBindTexImage(EGLDisplay dpy, EGLSurface surface, EGLint buffer) {
    return texImage(dpy, surface, buffer);
}

EGLBoolean eglReleaseTexImage(EGLDisplay dpy, EGLSurface surface, EGLint buffer) {
    return texImage(dpy, surface, buffer);
}

EGLBoolean eglCopyBuffers(EGLDisplay dpy, EGLSurface surface, EGLNativePixmapType) {
    std::lock_guard<std::mutex> hold(lock());
    // Display and surface errors come first; with both in order, any pixmap is refused.
    if (!readySurface(dpy, surface)) return EGL_FALSE;
    return fail(EGL_BAD_NATIVE_PIXMAP, EGL_FALSE);
}

EGLBoolean eglSwapBuffers(EGLDisplay dpy, EGLSurface surface) {
    Surface *s;
    {
        // Held only for the lookup. Presenting can take time and would block other threads, and
        // followWindowSize takes the lock itself.
        std::lock_guard<std::mutex> hold(lock());
        s = readySurface(dpy, surface);
        if (!s) return EGL_FALSE;
        // The null test is needed: an unbound surface has a null boundTo, which would otherwise
        // equal the missing context of a thread that has none.
        if (!thread().context || s->boundTo != thread().context)
            return fail(EGL_BAD_SURFACE, EGL_FALSE);
    }
    // Bound to this thread's context, the surface stays alive until this thread lets it go.
    if (s->kind != SurfaceKind::Window) return succeed(EGL_TRUE);
    Context *c = s->boundTo;
    // windowPresent shows the front buffer, so the finished back buffer must be moved there first.
    // A single-buffered config has drawn into the front buffer already.
    if (c->config->base.doubleBuffer) vexaSwapBuffers(c->vexa);
    EGLint w, h;
    if (!windowPresent(s, true, &w, &h)) return fail(EGL_BAD_NATIVE_WINDOW, EGL_FALSE);
    // Comes after the present, so the finished frame is shown before the buffers change size.
    followWindowSize(s, w, h);
    return succeed(EGL_TRUE);
}

EGLBoolean eglSwapInterval(EGLDisplay dpy, EGLint interval) {
    std::lock_guard<std::mutex> hold(lock());
    if (!readyDisplay(dpy)) return EGL_FALSE;
    Context *c = thread().context;
    // The interval belongs to the current draw surface, so the current context has to be one of
    // this display's.
    if (!c || c->display != findDisplay(dpy)) return fail(EGL_BAD_CONTEXT, EGL_FALSE);
    // A context may be current without surfaces, and then there is nothing to set the interval on.
    if (!c->draw) return fail(EGL_BAD_SURFACE, EGL_FALSE);
    // Values outside the supported range are clamped, not refused: 5 becomes 1 and -1 becomes 0.
    c->draw->swapInterval = std::clamp(interval, 0, 1);
    return succeed(EGL_TRUE);
}
