// Handle lookups, the per-thread state and the release of destroyed objects.
#include <algorithm>

#include "egl_internal.h"

namespace egl {

std::vector<Display *> &displays();

Thread &thread() {
    static thread_local Thread state;
    return state;
}

// Not recursive: code that holds it must not call a function that takes it. The lookups and
// releaseIfUnused leave the locking to their callers.
std::mutex &lock() {
    static std::mutex m;
    return m;
}

// Compares addresses without following the handle, so a stale or foreign pointer can be tested.
template <typename T>
static bool contains(const std::vector<T *> &list, const void *handle) {
    return std::find(list.begin(), list.end(), static_cast<const T *>(handle)) != list.end();
}

Display *findDisplay(EGLDisplay handle) {
    return contains(displays(), handle) ? static_cast<Display *>(handle) : nullptr;
}

Display *readyDisplay(EGLDisplay handle) {
    Display *d = findDisplay(handle);
    if (!d) return fail(EGL_BAD_DISPLAY, nullptr);
    if (!d->initialized) return fail(EGL_NOT_INITIALIZED, nullptr);
    return d;
}

// A config handle is the address of a vector element, so configs must not grow or be rebuilt once
// handles are out.
const Config *findConfig(Display *d, EGLConfig handle) {
    for (const Config &c : d->configs)
        if (&c == handle) return &c;
    return nullptr;
}

Context *findContext(Display *d, EGLContext handle) {
    if (!contains(d->contexts, handle)) return nullptr;
    // The handle may be followed only now that the list is known to hold it.
    Context *c = static_cast<Context *>(handle);
    return c->destroyed ? nullptr : c;
}

Surface *findSurface(Display *d, EGLSurface handle) {
    if (!contains(d->surfaces, handle)) return nullptr;
    Surface *s = static_cast<Surface *>(handle);
    return s->destroyed ? nullptr : s;
}

Sync *findSync(Display *d, EGLSync handle) {
    return contains(d->syncs, handle) ? static_cast<Sync *>(handle) : nullptr;
}

template <typename T>
static void forget(std::vector<T *> &list, T *item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Takes c off its display's list before deleting it, so a caller walking that list needs a copy. c
// may be dangling afterwards.
void releaseIfUnused(Context *c) {
    if (!c->destroyed || c->current) return;
    vexaDestroyContext(c->vexa);
    forget(c->display->contexts, c);
    delete c;
}

void releaseIfUnused(Surface *s) {
    if (!s->destroyed || s->boundTo) return;
    if (s->kind == SurfaceKind::Window) windowSurfaceDestroy(s);
    forget(s->display->surfaces, s);
    delete s;
}

// A null list is empty. Only names are compared with EGL_NONE, so a value that equals it does not
// end the list.
template <typename T>
static std::vector<Attrib> pairs(const T *list) {
    std::vector<Attrib> out;
    for (; list && list[0] != EGL_NONE; list += 2)
        out.push_back({static_cast<EGLint>(list[0]), static_cast<EGLAttrib>(list[1])});
    return out;
}

std::vector<Attrib> attribList(const EGLint *list) { return pairs(list); }
std::vector<Attrib> attribList(const EGLAttrib *list) { return pairs(list); }

}  // namespace egl
