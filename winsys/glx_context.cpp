// Creating, copying, querying and destroying contexts; what is current on this thread.
#include "glx_internal.h"

using namespace glx;

namespace {

// Manages the life of GLX contexts, each wrapping a rendering context, and shows front-buffer
// drawing when a context is flushed. Both creation calls find a config and end in createContext,
// which registers the context and installs flushed as its flush hook. Handles are looked up under
// the shared lock, and error paths release it before reporting. A context that is current when
// destroyed is only marked, and stays until it is released.
void flushed(VexaContext *, void *user);

}  // namespace

// The caller has to pass a config that is not null. The share context is looked up and used under
// one hold of the lock, so glXDestroyContext cannot remove it in between.
GLXContext glx::createContext(DisplayRec *d, const winsys::Config *c, int renderType,
                              GLXContext shareList, Request request) {
    std::unique_lock<std::mutex> hold(lock());
    Context *share = nullptr;
    if (shareList) {
        share = findContext(shareList);
        if (!share || share->display != d) {
            hold.unlock();
            glxError(d, GLXBadContext, request);
            return nullptr;
        }
    }
    VexaContext *vexa = vexaCreateContext(&c->vexa, share ? share->vexa : nullptr);
    if (!vexa) {
        hold.unlock();
        xError(d, BadAlloc, request);
        return nullptr;
    }
    Context *ctx = new Context();
    ctx->display = d;
    ctx->config = c;
    ctx->vexa = vexa;
    ctx->renderType = renderType;
    // The context is its own user pointer, which is how flushed finds its drawable. It is added to
    // the list last, once its fields are filled in.
    vexaSetFlushHook(vexa, flushed, ctx);
    addContext(ctx);
    return reinterpret_cast<GLXContext>(ctx);
}

namespace {

// The buffer a flush shows: the front one when it is drawn to, and on a pixmap whichever is
// drawn to; -1 for none.
int shownAtFlush(Context *c) {
    if (!c->config->doubleBuffer) return 0;
    // Stays GL_BACK if the query writes nothing, so a failed query does not show the front buffer.
    GLint buffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    if (buffer == GL_FRONT || buffer == GL_FRONT_LEFT || buffer == GL_LEFT ||
        buffer == GL_FRONT_AND_BACK)
        return 0;
    // Reached when drawing goes elsewhere than the front. A pixmap then shows buffer 1, the back
    // one, while other drawables show nothing until a swap.
    return c->draw->kind == DrawableKind::GlxPixmap ? 1 : -1;
}

// At glFlush and glFinish: front-buffer rendering reaches the drawable.
void flushed(VexaContext *, void *user) {
    Context *c = static_cast<Context *>(user);
    // A context without a drawable, or whose drawable has no presenter, has nowhere to show
    // pixels. The test also guards shownAtFlush, which reads c->draw.
    if (!c->draw || !c->draw->presenter) return;
    int which = shownAtFlush(c);
    if (which >= 0) presentBuffer(c, which, false);
}

}  // namespace

GLX_EXPORT GLXContext glXCreateContext(::Display *dpy, XVisualInfo *vis, GLXContext shareList,
                                       Bool) {
    DisplayRec *d = display(dpy);
    if (!d) return nullptr;
    const winsys::Config *c = vis ? visualConfig(d, vis->visualid, vis->screen) : nullptr;
    if (!c) {
        // The error carries the visual id that was not found, or 0 when no visual was given.
        xError(d, BadValue, kCreateContext, vis ? vis->visualid : 0);
        return nullptr;
    }
    return createContext(d, c, GLX_RGBA_TYPE, shareList, kCreateContext);
}

GLX_EXPORT GLXContext glXCreateNewContext(::Display *dpy, GLXFBConfig handle, int renderType,
                                          GLXContext shareList, Bool) {
    DisplayRec *d = display(dpy);
    if (!d) return nullptr;
    const winsys::Config *c = config(d, handle);
    if (!c) {
        glxError(d, GLXBadFBConfig, kCreateNewContext);
        return nullptr;
    }
    // Only RGBA rendering is accepted, in line with the single GLX_RGBA_BIT that configs report.
    if (renderType != GLX_RGBA_TYPE) {
        xError(d, BadValue, kCreateNewContext, (XID)renderType);
        return nullptr;
    }
    return createContext(d, c, renderType, shareList, kCreateNewContext);
}

GLX_EXPORT void glXDestroyContext(::Display *dpy, GLXContext handle) {
    DisplayRec *d = display(dpy);
    if (!d) return;
    std::unique_lock<std::mutex> hold(lock());
    Context *c = findContext(handle);
    // A context whose display is null can be destroyed through any display; otherwise the two have
    // to agree.
    if (!c || (c->display && c->display != d)) {
        hold.unlock();
        glxError(d, GLXBadContext, kDestroyContext);
        return;
    }
    // Freeing a current context would leave a thread rendering into released memory, so it is only
    // marked here.
    if (c->current)
        c->destroyed = true;  // goes when released
    else
        removeContext(c);
}

GLX_EXPORT void glXCopyContext(::Display *dpy, GLXContext src, GLXContext dst, unsigned long mask) {
    DisplayRec *d = display(dpy);
    if (!d) return;
    std::unique_lock<std::mutex> hold(lock());
    Context *from = findContext(src), *to = findContext(dst);
    if (!from || !to || from->display != d || to->display != d) {
        hold.unlock();
        glxError(d, GLXBadContext, kCopyContext);
        return;
    }
    // The target may not be current anywhere. Copying a context onto itself is reported as
    // BadMatch, even if it is current as well.
    if (to->current || from == to) {
        hold.unlock();
        xError(d, from == to ? BadMatch : BadAccess, kCopyContext);
        return;
    }
    VexaContext *a = from->vexa, *b = to->vexa;
    // Released before glFlush, which can enter flushed and present from there.
    hold.unlock();
    // Only the calling thread's own context can be flushed here, so that its pending commands take
    // effect before the state is copied.
    if (current().context == from) glFlush();
    if (!vexaCopyContext(a, b, mask)) xError(d, BadAccess, kCopyContext);
}

GLX_EXPORT int glXQueryContext(::Display *dpy, GLXContext handle, int attribute, int *value) {
    DisplayRec *d = display(dpy);
    if (!d) return GLX_NO_EXTENSION;
    std::unique_lock<std::mutex> hold(lock());
    Context *c = findContext(handle);
    if (!c || c->display != d) {
        hold.unlock();
        glxError(d, GLXBadContext, kQueryContext);
        return GLX_BAD_CONTEXT;
    }
    int v;
    switch (attribute) {
    case GLX_FBCONFIG_ID: v = c->config->id; break;
    case GLX_RENDER_TYPE: v = c->renderType; break;
    case GLX_SCREEN: v = screenOf(d, c->config); break;
    // An unknown attribute is reported by the return code alone, with no X error, and the
    // program's value stays as it was.
    default: return GLX_BAD_ATTRIBUTE;
    }
    if (value) *value = v;
    return Success;
}

GLX_EXPORT Bool glXIsDirect(::Display *dpy, GLXContext handle) {
    DisplayRec *d = display(dpy);
    if (!d) return False;
    std::unique_lock<std::mutex> hold(lock());
    if (findContext(handle)) return True;  // rendering is always in this process
    hold.unlock();
    glxError(d, GLXBadContext, kIsDirect);
    return False;
}

GLX_EXPORT GLXContext glXGetCurrentContext(void) {
    // Null when this thread has no current context. No lock is taken, as with the three queries
    // below.
    return reinterpret_cast<GLXContext>(current().context);
}

GLX_EXPORT GLXDrawable glXGetCurrentDrawable(void) { return current().draw; }

GLX_EXPORT GLXDrawable glXGetCurrentReadDrawable(void) { return current().read; }

GLX_EXPORT ::Display *glXGetCurrentDisplay(void) { return current().dpy; }
