// The presenter: one conversion pass from the colour buffer into an X image, then one request.
#include "present.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <ZDirectGLWindow.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "xerror.h"

namespace winsys {

typedef void (*ConvertRect)(void *, void *, long, long, long, long, long, long, long, long, long);

struct Presenter {
    Display *dpy;
    Drawable drawable;
    Visual *visual;
    int depth;
    ConvertRect convert;
    GC gc;
    bool shmWanted;
    XImage *image;  // sized to the last frame
    XShmSegmentInfo shm;
    bool shmAttached;
};

static bool localDisplay(Display *dpy) {
    const char *name = DisplayString(dpy);
    return name && (name[0] == ':' || strncmp(name, "unix:", 5) == 0);
}

static Visual *findVisual(Display *dpy, unsigned long visualId, int depth) {
    XVisualInfo want = {};
    want.visualid = visualId;
    want.depth = depth;
    int n = 0;
    XVisualInfo *list = XGetVisualInfo(dpy, VisualIDMask | VisualDepthMask, &want, &n);
    Visual *v = n > 0 ? list[0].visual : nullptr;
    if (list) XFree(list);
    return v;
}

// Bits per pixel of the server's images of that depth.
static int pixelBits(Display *dpy, int depth) {
    int n = 0, bits = 0;
    XPixmapFormatValues *formats = XListPixmapFormats(dpy, &n);
    for (int i = 0; i < n; i++)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bits;
}

static void releaseImage(Presenter *p) {
    if (!p->image) return;
    if (p->shmAttached) {
        ErrorTrap trap(p->dpy);
        XShmDetach(p->dpy, &p->shm);
        trap.sync();  // the server lets go of the segment before we do
        shmdt(p->shm.shmaddr);
        p->shmAttached = false;
    }
    XDestroyImage(p->image);  // frees the data of a plain image; a shared one has none left
    p->image = nullptr;
}

// A shared-memory image, or null when the server cannot attach the segment.
static XImage *shmImage(Presenter *p, int width, int height) {
    XImage *img =
        XShmCreateImage(p->dpy, p->visual, p->depth, ZPixmap, nullptr, &p->shm, width, height);
    if (!img) return nullptr;
    p->shm.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * height, IPC_CREAT | 0600);
    if (p->shm.shmid < 0) {
        XDestroyImage(img);
        return nullptr;
    }
    p->shm.shmaddr = img->data = (char *)shmat(p->shm.shmid, nullptr, 0);
    p->shm.readOnly = False;
    bool attached = false;
    if (p->shm.shmaddr != (char *)-1) {
        ErrorTrap trap(p->dpy);
        attached = XShmAttach(p->dpy, &p->shm) && trap.sync() == 0;
    }
    shmctl(p->shm.shmid, IPC_RMID, nullptr);  // gone once both sides detach
    if (!attached) {
        if (p->shm.shmaddr != (char *)-1) shmdt(p->shm.shmaddr);
        img->data = nullptr;
        XDestroyImage(img);
        p->shmWanted = false;
        return nullptr;
    }
    p->shmAttached = true;
    return img;
}

static XImage *plainImage(Presenter *p, int width, int height) {
    XImage *img =
        XCreateImage(p->dpy, p->visual, p->depth, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!img) return nullptr;
    img->data = (char *)malloc((size_t)img->bytes_per_line * height);
    if (!img->data) {
        XDestroyImage(img);
        return nullptr;
    }
    img->byte_order = LSBFirst;  // the converters write this machine's order; Xlib swaps
    return img;
}

static bool sizeImage(Presenter *p, int width, int height) {
    if (p->image && p->image->width == width && p->image->height == height) return true;
    releaseImage(p);
    if (p->shmWanted) p->image = shmImage(p, width, height);
    if (!p->image) p->image = plainImage(p, width, height);
    return p->image != nullptr;
}

Presenter *presenterCreate(Display *dpy, unsigned long drawable, unsigned long visualId, int depth,
                           PresentPath path) {
    if (!dpy) return nullptr;
    int bits = pixelBits(dpy, depth);
    ConvertRect convert = bits == 32 ? Convert32to32 : bits == 16 ? Convert32to16 : nullptr;
    Visual *visual = findVisual(dpy, visualId, depth);
    if (!convert || !visual) return nullptr;
    Presenter *p = new Presenter();
    p->dpy = dpy;
    p->drawable = drawable;
    p->visual = visual;
    p->depth = depth;
    p->convert = convert;
    p->shmWanted = path == PresentPath::Auto && localDisplay(dpy) && XShmQueryExtension(dpy);
    ErrorTrap trap(dpy);
    p->gc = XCreateGC(dpy, drawable, 0, nullptr);
    if (trap.sync() != 0) {
        presenterDestroy(p);
        return nullptr;
    }
    return p;
}

void presenterDestroy(Presenter *p) {
    if (!p) return;
    {
        ErrorTrap trap(p->dpy);  // the drawable, and with it the GC, may be gone
        releaseImage(p);
        if (p->gc) XFreeGC(p->dpy, p->gc);
    }
    delete p;
}

bool presenterUsesShm(const Presenter *p) { return p && p->shmAttached; }

static bool geometry(Display *dpy, Drawable d, int *width, int *height) {
    Window root;
    int x, y;
    unsigned w = 0, h = 0, border, depth;
    if (!XGetGeometry(dpy, d, &root, &x, &y, &w, &h, &border, &depth)) return false;
    if (width) *width = (int)w;
    if (height) *height = (int)h;
    return true;
}

bool presenterShow(Presenter *p, const unsigned *pixels, int width, int height, int rowPixels,
                   int *drawableWidth, int *drawableHeight) {
    if (!p || !pixels || width < 1 || height < 1 || rowPixels < width) return false;
    if (!sizeImage(p, width, height)) return false;
    XImage *img = p->image;
    p->convert(img->data, (void *)pixels, 0, 0, rowPixels, 0, 0, img->bytes_per_line, width, height,
               height);
    ErrorTrap trap(p->dpy);
    if (p->shmAttached)
        XShmPutImage(p->dpy, p->drawable, p->gc, img, 0, 0, 0, 0, width, height, False);
    else
        XPutImage(p->dpy, p->drawable, p->gc, img, 0, 0, 0, 0, width, height);
    // The reply also tells that the server is done with the shared image.
    bool alive = geometry(p->dpy, p->drawable, drawableWidth, drawableHeight);
    trap.roundTripDone();
    return alive && trap.error() == 0;
}

bool drawableSize(Display *dpy, unsigned long drawable, int *width, int *height) {
    if (!dpy) return false;
    ErrorTrap trap(dpy);
    bool alive = geometry(dpy, drawable, width, height);
    trap.roundTripDone();
    return alive && trap.error() == 0;
}

}  // namespace winsys
