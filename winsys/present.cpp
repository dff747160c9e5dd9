// The presenter: one conversion pass from the colour buffer into an X image, then one request.
// A window on a local server with shared memory gets a connection of the presenter's own: its
// frames are queued there without a round trip, its size comes from ConfigureNotify events,
// and its X errors never reach the program.
#include "present.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <ZDirectGLWindow.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "xerror.h"
// Last: it defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace winsys {

typedef void (*ConvertRect)(void *, void *, long, long, long, long, long, long, long, long, long);

struct Presenter {
    Display *dpy;  // the connection every request goes through
    bool own;      // dpy is the presenter's own connection
    Drawable drawable;
    Visual *visual;
    int depth;
    ConvertRect convert;
    GC gc;
    bool shmWanted;
    XImage *image;  // sized to the last frame
    XShmSegmentInfo shm;
    bool shmAttached;
    // On an own connection:
    int completionType;  // the ShmCompletion event
    bool inFlight;       // a frame the server may still be reading from the image
    bool gone;           // the window was destroyed
    int width, height;   // the window's size as the events tell it
    int error;           // the first X error not yet looked at
};

namespace {

// The presenters with a connection of their own, whose errors the error hook takes.
std::mutex ownLock;
std::vector<Presenter *> ownPresenters;

// Every error of an own connection stops here.
int ownError(Display *dpy, xError *err, XExtCodes *, int *result) {
    std::lock_guard<std::mutex> hold(ownLock);
    for (Presenter *p : ownPresenters)
        if (p->dpy == dpy && !p->error) p->error = err->errorCode;
    *result = 0;
    return 1;  // handled: the program's handler never sees it
}

// The X errors of a run of requests: trapped on the program's connection, taken by the hook on
// an own one.
class Requests {
public:
    explicit Requests(Presenter *p) : p_(p) {
        if (!p->own) trap_ = new ErrorTrap(p->dpy);
    }
    ~Requests() { delete trap_; }
    // Waits for the server's answers; the first error code (0: none).
    int sync() {
        if (trap_) return trap_->sync();
        XSync(p_->dpy, False);
        return takeError();
    }
    // After a request with a reply.
    int answered() {
        if (trap_) {
            trap_->roundTripDone();
            return trap_->error();
        }
        return takeError();
    }

private:
    int takeError() {
        std::lock_guard<std::mutex> hold(ownLock);
        int e = p_->error;
        p_->error = 0;
        return e;
    }
    Presenter *p_;
    ErrorTrap *trap_ = nullptr;
};

bool localDisplay(Display *dpy) {
    const char *name = DisplayString(dpy);
    return name && (name[0] == ':' || strncmp(name, "unix:", 5) == 0);
}

Visual *findVisual(Display *dpy, unsigned long visualId, int depth) {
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
int pixelBits(Display *dpy, int depth) {
    int n = 0, bits = 0;
    XPixmapFormatValues *formats = XListPixmapFormats(dpy, &n);
    for (int i = 0; i < n; i++)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bits;
}

void releaseImage(Presenter *p) {
    if (!p->image) return;
    if (p->shmAttached) {
        Requests r(p);
        XShmDetach(p->dpy, &p->shm);
        r.sync();  // the server lets go of the segment before we do
        shmdt(p->shm.shmaddr);
        p->shmAttached = false;
        p->inFlight = false;
    }
    XDestroyImage(p->image);  // frees the data of a plain image; a shared one has none left
    p->image = nullptr;
}

// A shared-memory image, or null when the server cannot attach the segment.
XImage *shmImage(Presenter *p, int width, int height) {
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
        Requests r(p);
        attached = XShmAttach(p->dpy, &p->shm) && r.sync() == 0;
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

XImage *plainImage(Presenter *p, int width, int height) {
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

bool sizeImage(Presenter *p, int width, int height) {
    if (p->image && p->image->width == width && p->image->height == height) return true;
    releaseImage(p);
    if (p->shmWanted) p->image = shmImage(p, width, height);
    if (!p->image) p->image = plainImage(p, width, height);
    return p->image != nullptr;
}

bool geometry(Display *dpy, Drawable d, int *width, int *height) {
    Window root;
    int x, y;
    unsigned w = 0, h = 0, border, depth;
    if (!XGetGeometry(dpy, d, &root, &x, &y, &w, &h, &border, &depth)) return false;
    if (width) *width = (int)w;
    if (height) *height = (int)h;
    return true;
}

// A connection of the presenter's own to the window's server, watching the window's size;
// null when the drawable is no window or the server cannot be reached again.
Display *ownConnection(Display *dpy, Drawable window, int *width, int *height) {
    XWindowAttributes wa;
    {
        ErrorTrap trap(dpy);
        Status ok = XGetWindowAttributes(dpy, window, &wa);
        trap.roundTripDone();
        if (!ok || trap.error()) return nullptr;  // a pixmap, or nothing
    }
    Display *own = XOpenDisplay(DisplayString(dpy));
    if (!own) return nullptr;
    XExtCodes *codes = XAddExtension(own);
    if (!codes || !XShmQueryExtension(own)) {
        XCloseDisplay(own);
        return nullptr;
    }
    XESetError(own, codes->extension, ownError);
    XSelectInput(own, window, StructureNotifyMask);
    *width = wa.width;
    *height = wa.height;
    return own;
}

// Takes in the events of an own connection that have arrived.
void readEvents(Presenter *p) {
    while (XPending(p->dpy)) {
        XEvent e;
        XNextEvent(p->dpy, &e);
        if (e.type == ConfigureNotify && e.xconfigure.window == p->drawable) {
            p->width = e.xconfigure.width;
            p->height = e.xconfigure.height;
        } else if (e.type == DestroyNotify && e.xdestroywindow.window == p->drawable) {
            p->gone = true;
        } else if (e.type == p->completionType) {
            p->inFlight = false;
        }
    }
}

// Until the server has read the image of the last frame queued.
void waitForImage(Presenter *p) {
    if (!p->own) return;
    readEvents(p);
    if (!p->inFlight) return;
    Requests r(p);
    int error = r.sync();
    if (error == BadDrawable || error == BadWindow) p->gone = true;
    readEvents(p);
    p->inFlight = false;
}

bool put(Presenter *p, const unsigned *pixels, int width, int height, int rowPixels) {
    if (!p || !pixels || width < 1 || height < 1 || rowPixels < width) return false;
    waitForImage(p);
    if (p->gone || !sizeImage(p, width, height)) return false;
    XImage *img = p->image;
    p->convert(img->data, (void *)pixels, 0, 0, rowPixels, 0, 0, img->bytes_per_line, width, height,
               height);
    if (p->shmAttached) {
        XShmPutImage(p->dpy, p->drawable, p->gc, img, 0, 0, 0, 0, width, height, p->own);
        p->inFlight = p->own;
    } else {
        XPutImage(p->dpy, p->drawable, p->gc, img, 0, 0, 0, 0, width, height);
        if (p->own) XSync(p->dpy, False);  // no completion event to wait for later
    }
    return true;
}

void tellSize(const Presenter *p, int *width, int *height) {
    if (width) *width = p->width;
    if (height) *height = p->height;
}

}  // namespace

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
    if (p->shmWanted) {
        if (Display *own = ownConnection(dpy, drawable, &p->width, &p->height)) {
            std::lock_guard<std::mutex> hold(ownLock);
            p->dpy = own;
            p->own = true;
            p->completionType = XShmGetEventBase(own) + ShmCompletion;
            ownPresenters.push_back(p);
        }
    }
    {
        Requests r(p);
        p->gc = XCreateGC(p->dpy, drawable, 0, nullptr);
        if (r.sync() == 0) return p;
    }
    presenterDestroy(p);
    return nullptr;
}

void presenterDestroy(Presenter *p) {
    if (!p) return;
    {
        Requests r(p);  // the drawable, and with it the GC, may be gone
        releaseImage(p);
        if (p->gc) XFreeGC(p->dpy, p->gc);
    }
    if (p->own) XCloseDisplay(p->dpy);
    {
        std::lock_guard<std::mutex> hold(ownLock);
        auto it = std::find(ownPresenters.begin(), ownPresenters.end(), p);
        if (it != ownPresenters.end()) ownPresenters.erase(it);
    }
    delete p;
}

bool presenterUsesShm(const Presenter *p) { return p && p->shmAttached; }

bool presenterShow(Presenter *p, const unsigned *pixels, int width, int height, int rowPixels,
                   int *drawableWidth, int *drawableHeight) {
    if (!presenterQueue(p, pixels, width, height, rowPixels, drawableWidth, drawableHeight))
        return false;
    presenterWait(p);
    return !p->gone;
}

bool presenterQueue(Presenter *p, const unsigned *pixels, int width, int height, int rowPixels,
                    int *drawableWidth, int *drawableHeight) {
    if (!p) return false;
    if (p->own) {
        if (!put(p, pixels, width, height, rowPixels)) return false;
        XFlush(p->dpy);
        readEvents(p);
        tellSize(p, drawableWidth, drawableHeight);
        return !p->gone;
    }
    Requests r(p);
    if (!put(p, pixels, width, height, rowPixels)) return false;
    // The reply also tells that the server is done with the shared image.
    bool alive = geometry(p->dpy, p->drawable, &p->width, &p->height);
    tellSize(p, drawableWidth, drawableHeight);
    return alive && r.answered() == 0;
}

void presenterWait(Presenter *p) {
    if (p) waitForImage(p);
}

bool drawableSize(Display *dpy, unsigned long drawable, int *width, int *height) {
    if (!dpy) return false;
    ErrorTrap trap(dpy);
    bool alive = geometry(dpy, drawable, width, height);
    trap.roundTripDone();
    return alive && trap.error() == 0;
}

}  // namespace winsys
