// Making contexts current, swapping and presenting. Each context keeps its colour buffers at
// its drawable's size: made at the first make-current, resized after a frame shows that the
// drawable's size changed.
#include "glx_internal.h"
#include "xerror.h"

using namespace glx;

namespace {

// Why a drawable cannot be bound: an X error code, or a GLX one.
struct Fault {
    int code = 0;
    bool glx = false;
    XID resource = 0;
};

void report(DisplayRec *d, const Fault &f, Request request) {
    if (f.glx)
        glxError(d, f.code, request, f.resource);
    else
        xError(d, f.code, request, f.resource);
}

// The drawable record for an id a program binds: its GLX drawable, or a window seen for the
// first time. Null, with the fault, when it cannot be bound with config c.
DrawableRec *bindable(DisplayRec *d, GLXDrawable id, const winsys::Config *c, Fault *fault) {
    DrawableRec *dr = findDrawable(d, id);
    if (dr) {
        if (dr->config && dr->config->visualDepth != c->visualDepth) {
            *fault = {BadMatch, false, id};
            return nullptr;
        }
        return dr;
    }
    XWindowAttributes wa;
    Status ok;
    {
        winsys::ErrorTrap trap(d->dpy);
        ok = XGetWindowAttributes(d->dpy, id, &wa);
        trap.roundTripDone();
        if (trap.error()) ok = 0;
    }
    if (!ok) {
        *fault = {GLXBadDrawable, true, id};
        return nullptr;
    }
    if (wa.depth != c->visualDepth) {
        *fault = {BadMatch, false, id};
        return nullptr;
    }
    dr = addDrawable(d, id, id, DrawableKind::Window, c);
    dr->width = wa.width;
    dr->height = wa.height;
    dr->presenter = winsys::presenterCreate(d->dpy, id, XVisualIDFromVisual(wa.visual), wa.depth);
    return dr;
}

// The drawable's size now; the last one known when it cannot be asked.
void refreshSize(DrawableRec *dr) {
    if (dr->kind == DrawableKind::Pbuffer) return;
    int w, h;
    if (winsys::drawableSize(dr->display->dpy, dr->xdrawable, &w, &h)) {
        dr->width = w;
        dr->height = h;
    }
}

// Gives the current context c buffers of its drawable's size.
bool followSize(Context *c) {
    DrawableRec *dr = c->draw;
    if (!dr) return true;
    int w = dr->width < 1 ? 1 : dr->width, h = dr->height < 1 ? 1 : dr->height;
    if (w == c->width && h == c->height) return true;
    if (!vexaMakeCurrent(c->vexa, nullptr, 0, w, h, 0, 1)) return false;
    c->width = w;
    c->height = h;
    return true;
}

// Leaves the calling thread with no context, flushing the one it had.
void release() {
    Current &cur = current();
    Context *c = cur.context;
    if (!c) return;
    glFlush();
    if (c->draw) winsys::presenterWait(c->draw->presenter);
    vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
    std::lock_guard<std::mutex> hold(lock());
    c->current = false;
    c->draw = nullptr;
    if (c->destroyed) removeContext(c);
    cur = Current();
}

Bool makeCurrent(::Display *dpy, GLXDrawable draw, GLXDrawable read, GLXContext handle,
                 Request request) {
    DisplayRec *d = display(dpy);
    if (!d) return False;
    Current &cur = current();
    if (!handle) {
        if (draw != None || read != None) {
            xError(d, BadMatch, request);
            return False;
        }
        release();
        return True;
    }
    std::unique_lock<std::mutex> hold(lock());
    Context *c = findContext(handle);
    if (!c || c->display != d) {
        hold.unlock();
        glxError(d, GLXBadContext, request);
        return False;
    }
    if (c->current && cur.context != c) {
        hold.unlock();
        xError(d, BadAccess, request);
        return False;
    }
    if (draw == None || read == None) {
        hold.unlock();
        xError(d, BadMatch, request);
        return False;
    }
    Fault fault;
    DrawableRec *dr = bindable(d, draw, c->config, &fault);
    if (!dr || (read != draw && !bindable(d, read, c->config, &fault))) {
        hold.unlock();
        report(d, fault, request);
        return False;
    }
    refreshSize(dr);
    c->current = true;  // claimed: no other thread can take it now
    hold.unlock();
    if (cur.context && cur.context != c) release();
    int w = dr->width < 1 ? 1 : dr->width, h = dr->height < 1 ? 1 : dr->height;
    if (!vexaMakeCurrent(c->vexa, nullptr, 0, w, h, 0, 1)) {
        hold.lock();
        c->current = false;
        hold.unlock();
        xError(d, BadAlloc, request);
        return False;
    }
    hold.lock();
    c->draw = dr;
    c->width = w;
    c->height = h;
    dr->boundContext = c;
    cur.context = c;
    cur.dpy = dpy;
    cur.draw = draw;
    cur.read = read;
    return True;
}

}  // namespace

namespace glx {

void presentBuffer(Context *c, int which, bool queue) {
    DrawableRec *dr = c->draw;
    if (!dr || !dr->presenter) return;
    const unsigned *pixels;
    int w, h, row;
    if (!vexaGetColorBuffer(c->vexa, which, &pixels, &w, &h, &row)) return;
    int dw, dh;
    auto show = queue ? winsys::presenterQueue : winsys::presenterShow;
    if (show(dr->presenter, pixels, w, h, row, &dw, &dh)) {
        dr->width = dw;
        dr->height = dh;
    }
    if (current().context == c) followSize(c);
}

}  // namespace glx

GLX_EXPORT Bool glXMakeCurrent(::Display *dpy, GLXDrawable drawable, GLXContext ctx) {
    return makeCurrent(dpy, drawable, drawable, ctx, kMakeCurrent);
}

GLX_EXPORT Bool glXMakeContextCurrent(::Display *dpy, GLXDrawable draw, GLXDrawable read,
                                      GLXContext ctx) {
    return makeCurrent(dpy, draw, read, ctx, kMakeContextCurrent);
}

GLX_EXPORT void glXSwapBuffers(::Display *dpy, GLXDrawable drawable) {
    DisplayRec *d = display(dpy);
    if (!d) return;
    std::unique_lock<std::mutex> hold(lock());
    DrawableRec *dr = findDrawable(d, drawable);
    Context *c = dr ? dr->boundContext : nullptr;
    bool elsewhere = c && c->current && current().context != c;
    hold.unlock();
    if (!dr) {
        int w, h;  // a window no context was made current on yet has nothing to show
        if (!winsys::drawableSize(dpy, drawable, &w, &h))
            glxError(d, GLXBadDrawable, kSwapBuffers, drawable);
        return;
    }
    if (!c || elsewhere) return;
    if (current().context == c) glFlush();
    if (!c->config->doubleBuffer) return;
    vexaSwapBuffers(c->vexa);
    DrawableRec *shown = c->draw;
    c->draw = dr;  // the swapped drawable, even when the context is not bound to it now
    presentBuffer(c, 0, true);  // drawn while the next frame renders
    c->draw = shown;
}

GLX_EXPORT void glXWaitGL(void) {
    Context *c = current().context;
    if (!c) return;
    glFinish();
    if (c->draw) winsys::presenterWait(c->draw->presenter);
}

GLX_EXPORT void glXWaitX(void) {
    if (current().dpy) XSync(current().dpy, False);
}
