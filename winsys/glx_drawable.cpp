// GLX windows, pixmaps and pbuffers, and their attributes.
#include "glx_internal.h"
#include "xerror.h"

using namespace glx;

namespace {

// The depth of an X drawable; 0 (the X error trapped) when there is none.
int drawableDepth(::Display *dpy, XID xdrawable) {
    // A real drawable has a depth of at least 1, which leaves 0 free to mean failure.
    Window root;
    int x, y;
    unsigned w, h, border, depth = 0;
    // XGetGeometry waits for its reply, so an error for a bad id has already arrived when
    // trap.error() is read.
    winsys::ErrorTrap trap(dpy);
    Status ok = XGetGeometry(dpy, xdrawable, &root, &x, &y, &w, &h, &border, &depth);
    trap.roundTripDone();
    return ok && !trap.error() ? (int)depth : 0;
}

bool noAttributes(const int *attribs) { return !attribs || attribs[0] == None; }

// A GLX window or pixmap over an X one of config c's depth.
XID wrap(::Display *dpy, GLXFBConfig handle, XID xdrawable, const int *attribs, DrawableKind kind,
         Request request) {
    // The checks run in the order config, X drawable, depth, attributes, and the first to fail
    // decides the error. All of them come before lock() is taken, because reporting an error can
    // run the program's handler.
    DisplayRec *d = display(dpy);
    if (!d) return None;
    const winsys::Config *c = config(d, handle);
    if (!c) {
        glxError(d, GLXBadFBConfig, request);
        return None;
    }
    int depth = drawableDepth(dpy, xdrawable);
    if (!depth) {
        if (kind == DrawableKind::GlxWindow)
            xError(d, BadWindow, request, xdrawable);
        else
            xError(d, BadPixmap, request, xdrawable);
        return None;
    }
    if (depth != c->visualDepth) {
        xError(d, BadMatch, request, xdrawable);
        return None;
    }
    // No attribute is accepted for windows or pixmaps, so the first name in a list that is not
    // empty is reported as the bad value.
    if (!noAttributes(attribs)) {
        xError(d, BadValue, request, (XID)attribs[0]);
        return None;
    }
    std::lock_guard<std::mutex> hold(lock());
    // The GLX drawable gets an id of its own, distinct from xdrawable. The size is not set here:
    // refreshSize() and glXQueryDrawable() ask the server for it.
    DrawableRec *dr = addDrawable(d, newResourceId(dpy), xdrawable, kind, c);
    // A pixmap has no visual of its own, so the config's is used for both kinds.
    dr->presenter = winsys::presenterCreate(dpy, xdrawable, c->visualId, c->visualDepth);
    return dr->id;
}

// Destroys a GLX drawable of that kind; the error when id is not one.
void unwrap(::Display *dpy, XID id, DrawableKind kind, int glxCode, Request request) {
    DisplayRec *d = display(dpy);
    if (!d) return;
    std::unique_lock<std::mutex> hold(lock());
    DrawableRec *dr = findDrawable(d, id);
    // An id of another kind counts as unknown: glXDestroyPixmap on a pbuffer reports GLXBadPixmap
    // and leaves the pbuffer in place.
    if (!dr || dr->kind != kind) {
        hold.unlock();
        glxError(d, glxCode, request, id);
        return;
    }
    removeDrawable(dr);
}

}  // namespace

GLX_EXPORT GLXWindow glXCreateWindow(::Display *dpy, GLXFBConfig config, Window win,
                                     const int *attribList) {
    return wrap(dpy, config, win, attribList, DrawableKind::GlxWindow, kCreateWindow);
}

GLX_EXPORT void glXDestroyWindow(::Display *dpy, GLXWindow win) {
    unwrap(dpy, win, DrawableKind::GlxWindow, GLXBadWindow, kDestroyWindow);
}

GLX_EXPORT GLXPixmap glXCreatePixmap(::Display *dpy, GLXFBConfig config, Pixmap pixmap,
                                     const int *attribList) {
    return wrap(dpy, config, pixmap, attribList, DrawableKind::GlxPixmap, kCreatePixmap);
}

GLX_EXPORT void glXDestroyPixmap(::Display *dpy, GLXPixmap pixmap) {
    unwrap(dpy, pixmap, DrawableKind::GlxPixmap, GLXBadPixmap, kDestroyPixmap);
}

GLX_EXPORT GLXPixmap glXCreateGLXPixmap(::Display *dpy, XVisualInfo *visual, Pixmap pixmap) {
    DisplayRec *d = display(dpy);
    if (!d) return None;
    // This call names a visual, not a config, so it gets the config last chosen for that visual,
    // or the fallback of visualConfig(). A null visual ends in the same BadValue, with resource 0.
    const winsys::Config *c = visual ? visualConfig(d, visual->visualid, visual->screen) : nullptr;
    if (!c) {
        xError(d, BadValue, kCreateGLXPixmap, visual ? visual->visualid : 0);
        return None;
    }
    // The cast only makes the pointer fit the handle type; wrap() looks it up again through
    // config() and treats it as const.
    GLXFBConfig handle = reinterpret_cast<GLXFBConfig>(const_cast<winsys::Config *>(c));
    return wrap(dpy, handle, pixmap, nullptr, DrawableKind::GlxPixmap, kCreateGLXPixmap);
}

GLX_EXPORT void glXDestroyGLXPixmap(::Display *dpy, GLXPixmap pixmap) {
    unwrap(dpy, pixmap, DrawableKind::GlxPixmap, GLXBadPixmap, kDestroyGLXPixmap);
}

GLX_EXPORT GLXPbuffer glXCreatePbuffer(::Display *dpy, GLXFBConfig handle, const int *attribList) {
    DisplayRec *d = display(dpy);
    if (!d) return None;
    const winsys::Config *c = config(d, handle);
    if (!c) {
        glxError(d, GLXBadFBConfig, kCreatePbuffer);
        return None;
    }
    // These defaults stand for whatever the list leaves out. When a name is repeated, the last
    // value wins.
    int width = 0, height = 0;
    bool preserved = true, largest = false;
    for (const int *a = attribList; a && a[0] != None; a += 2) {
        switch (a[0]) {
        case GLX_PBUFFER_WIDTH: width = a[1]; break;
        case GLX_PBUFFER_HEIGHT: height = a[1]; break;
        case GLX_PRESERVED_CONTENTS: preserved = a[1] != False; break;
        case GLX_LARGEST_PBUFFER: largest = a[1] != False; break;
        default: xError(d, BadValue, kCreatePbuffer, (XID)a[0]); return None;
        }
    }
    // Zero is allowed: makeCurrent() raises a side below 1 to 1 when it sizes the buffers.
    if (width < 0 || height < 0) {
        xError(d, BadValue, kCreatePbuffer);
        return None;
    }
    // Without GLX_LARGEST_PBUFFER an oversized request fails. With it each side is cut on its own,
    // so a request 100 over the limit in width and 50 high keeps its height of 50.
    if (width > VEXA_MAX_BUFFER_SIZE || height > VEXA_MAX_BUFFER_SIZE) {
        if (!largest) {
            xError(d, BadAlloc, kCreatePbuffer);
            return None;
        }
        width = width > VEXA_MAX_BUFFER_SIZE ? VEXA_MAX_BUFFER_SIZE : width;
        height = height > VEXA_MAX_BUFFER_SIZE ? VEXA_MAX_BUFFER_SIZE : height;
    }
    std::lock_guard<std::mutex> hold(lock());
    // There is no X drawable to ask, and refreshSize() skips pbuffers, so the size stored below is
    // the one makeCurrent() uses.
    DrawableRec *dr = addDrawable(d, newResourceId(dpy), 0, DrawableKind::Pbuffer, c);
    dr->width = width;
    dr->height = height;
    // glXQueryDrawable() answers from these two fields.
    dr->preserved = preserved;
    dr->largest = largest;
    return dr->id;
}

GLX_EXPORT void glXDestroyPbuffer(::Display *dpy, GLXPbuffer pbuf) {
    unwrap(dpy, pbuf, DrawableKind::Pbuffer, GLXBadPbuffer, kDestroyPbuffer);
}

GLX_EXPORT void glXQueryDrawable(::Display *dpy, GLXDrawable draw, int attribute,
                                 unsigned int *value) {
    DisplayRec *d = display(dpy);
    if (!d) return;
    std::unique_lock<std::mutex> hold(lock());
    DrawableRec *dr = findDrawable(d, draw);
    int w = 0, h = 0;
    // A window that was never made current has no record. It still answers with its size from the
    // server, and with 0 for the other known attributes.
    bool window = !dr && winsys::drawableSize(dpy, draw, &w, &h);
    if (!dr && !window) {
        hold.unlock();
        glxError(d, GLXBadDrawable, kGetDrawableAttributes, draw);
        return;
    }
    // The server's size goes straight into the record, which is why lock() is still held during
    // this request.
    if (dr && dr->kind != DrawableKind::Pbuffer)
        winsys::drawableSize(dpy, dr->xdrawable, &dr->width, &dr->height);
    unsigned v;
    switch (attribute) {
    case GLX_WIDTH: v = dr ? dr->width : w; break;
    case GLX_HEIGHT: v = dr ? dr->height : h; break;
    case GLX_PRESERVED_CONTENTS: v = dr ? dr->preserved : False; break;
    case GLX_LARGEST_PBUFFER: v = dr ? dr->largest : False; break;
    case GLX_FBCONFIG_ID: v = dr && dr->config ? dr->config->id : 0; break;
    case GLX_EVENT_MASK: v = dr ? (unsigned)dr->eventMask : 0; break;
    // An unknown attribute leaves *value untouched, and the lock is dropped before the error is
    // raised.
    default:
        hold.unlock();
        xError(d, BadValue, kGetDrawableAttributes, (XID)attribute);
        return;
    }
    // A null value pointer is accepted; the checks above have still reported their errors.
    if (value) *value = v;
}

namespace {

// The event mask of a GLX drawable, or null with GLXBadDrawable reported.
unsigned long *eventMaskOf(::Display *dpy, GLXDrawable draw, Request request) {
    DisplayRec *d = display(dpy);
    if (!d) return nullptr;
    std::unique_lock<std::mutex> hold(lock());
    DrawableRec *dr = findDrawable(d, draw);
    // A plain X window has a record once it has been bound, but it is refused here just like an
    // unknown id.
    if (dr && dr->kind != DrawableKind::Window) return &dr->eventMask;
    hold.unlock();
    glxError(d, GLXBadDrawable, request, draw);
    return nullptr;
}

}  // namespace

// The mask is stored as given, without checking its bits, so that glXGetSelectedEvent() and
// GLX_EVENT_MASK can return it.
GLX_EXPORT void glXSelectEvent(::Display *dpy, GLXDrawable draw, unsigned long eventMask) {
    // The buffers are never clobbered, so no event is ever sent.
    if (unsigned long *mask = eventMaskOf(dpy, draw, kChangeDrawableAttributes)) *mask = eventMask;
}

// After an error *eventMask keeps its old value.
GLX_EXPORT void glXGetSelectedEvent(::Display *dpy, GLXDrawable draw, unsigned long *eventMask) {
    unsigned long *mask = eventMaskOf(dpy, draw, kGetDrawableAttributes);
    if (mask && eventMask) *eventMask = *mask;
}
