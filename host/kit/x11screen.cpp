// The X11 screen: every window is an X window with an image of its own as its direct buffer.
// The image goes through the shared-memory extension when the server offers it, through
// XPutImage otherwise. All X calls run on the display server thread.
#include "server.h"

#if VEXA_HOST_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#if VEXA_HOST_XSHM
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace zkit {

namespace {

// Each kit window gets an X window and a client-side image that the application draws into
// directly. Passes call buffer, delivered and release to create, swap and free these, while idle
// polls for X events or a wake byte and then copies every image to its window. Because drawing
// gives no notice, that copy repeats at least about every 16 milliseconds while the thread is
// idle. User resizes and close requests go back to the server as changes for the next pass. A
// build without X11 keeps only stubs that report the screen as unavailable.
struct XImageBuffer {
    XImage *image = nullptr;
    int32_t w = 0, h = 0;
#if VEXA_HOST_XSHM
    XShmSegmentInfo shm = {};
    bool shared = false;
#endif
};

// Two images, because a resize makes the new one before the window has heard of it and may still
// be drawing into the old.
struct XWin {
    Window window = 0;
    XImageBuffer current, retired;
};

// Owns the display connection and all windows and images made on it. Its map is touched only in
// calls that hold the server lock.
class X11Screen : public KitScreen {
public:
    X11Screen(Display *dpy) : fDisplay(dpy) {
        fScreen = DefaultScreen(dpy);
        fVisual = DefaultVisual(dpy, fScreen);
        fDepth = DefaultDepth(dpy, fScreen);
        fGC = DefaultGC(dpy, fScreen);
        // Registering this atom on a window makes the window manager send a message on close,
        // which can be refused, in place of cutting the connection.
        fDelete = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
#if VEXA_HOST_XSHM
        // The variable only has to exist; even an empty value turns shared memory off.
        fShm = XShmQueryExtension(dpy) && !getenv("ZHOST_X11_NO_SHM");
#endif
        // Without a pipe, wake does nothing and new requests wait for the poll timeout.
        if (pipe(fWake) != 0) fWake[0] = fWake[1] = -1;
        int bpp = fDepth > 16 ? 32 : 16;
        // Depth 24 gives Z_RGB32 at 32 bits, and depth 15 gives Z_RGB15 at 16 bits. A depth with
        // no match here, such as 8, has no color space and counts as 8 bits.
        fFormat = fDepth == 24 || fDepth == 32 ? Z_RGB32
                  : fDepth == 16               ? Z_RGB16
                  : fDepth == 15               ? Z_RGB15
                                               : Z_NO_COLOR_SPACE;
        fBpp = fFormat == Z_NO_COLOR_SPACE ? 8 : bpp;
    }

    ~X11Screen() override {
        // Windows and images go first, since freeing them still needs the open display.
        for (auto &entry : fWins) destroy(entry.second);
        XCloseDisplay(fDisplay);
        if (fWake[0] >= 0) {
            close(fWake[0]);
            close(fWake[1]);
        }
    }

    ZScreenInfo info() override {
        return {DisplayWidth(fDisplay, fScreen),
                DisplayHeight(fDisplay, fScreen),
                0,
                (int32_t)fBpp,
                fFormat,
                true};
    }

    // The display as one device with its one mode.
    ZScreenDevice device() override {
        ZScreenDevice d = {};
        snprintf(d.name, sizeof(d.name), "X11");
        d.mode_count = 1;
        d.modes[0] = {DisplayWidth(fDisplay, fScreen), DisplayHeight(fDisplay, fScreen), fFormat};
        return d;
    }

    KitBuffer buffer(KitWindow &k) override {
        XWin &xw = fWins[&k];
        if (!xw.window) create(k, xw);
        if (xw.current.w != k.w || xw.current.h != k.h) {
            // There is one retired slot, so a leftover is freed before it is reused. Windows that
            // are not direct never get a delivered call, and this is where their old image goes.
            freeImage(xw.retired);
            xw.retired = xw.current;  // still drawn into until the window hears of the new one
            xw.current = XImageBuffer();
            makeImage(xw.current, k.w, k.h);
        }
        KitBuffer b;
        b.own = true;
        // If no image could be made, the buffer keeps null bits and a row size of 0.
        if (xw.current.image) {
            b.bits = xw.current.image->data;
            b.bytes_per_row = xw.current.image->bytes_per_line;
            b.bits_per_pixel = fBpp;
            b.pixel_format = fFormat;
        }
        return b;
    }

    void delivered(KitWindow &k) override {
        auto it = fWins.find(&k);
        if (it != fWins.end()) freeImage(it->second.retired);
    }

    void release(KitWindow &k) override {
        auto it = fWins.find(&k);
        // A pass releases hidden windows each time, so one without an entry is normal.
        if (it == fWins.end()) return;
        destroy(it->second);
        fWins.erase(it);
        XFlush(fDisplay);
    }

    void idle(Server &server, std::unique_lock<std::mutex> &lock) override {
        // Other threads need the lock to make requests while this one sleeps in poll.
        lock.unlock();
        struct pollfd fds[2] = {{ConnectionNumber(fDisplay), POLLIN, 0}, {fWake[0], POLLIN, 0}};
        // Events that Xlib has already read no longer make the socket readable, so its queue is
        // checked before sleeping. With no pipe only the first entry is polled, and the second
        // keeps its zero revents.
        if (!XPending(fDisplay)) poll(fds, fWake[0] >= 0 ? 2 : 1, 16);
        if (fds[1].revents & POLLIN) {
            // Takes up to 64 wake bytes at once, so a burst of requests costs few wake-ups.
            char buf[64];
            if (read(fWake[0], buf, sizeof buf) < 0) {}
        }
        lock.lock();
        while (XPending(fDisplay)) {
            XEvent ev;
            XNextEvent(fDisplay, &ev);
            handle(server, ev);
        }
        present();
    }

    void wake() override {
        if (fWake[1] >= 0 && write(fWake[1], "w", 1) < 0) {}
    }

    void present() override {
        for (auto &entry : fWins) put(entry.second);
        // Waiting for the X server to catch up keeps copies from piling up faster than it can draw
        // them.
        XSync(fDisplay, False);
    }

    bool readWindow(KitWindow &k, uint32_t *dst, int32_t width, int32_t height) override {
        auto it = fWins.find(&k);
        if (it == fWins.end()) return false;
        // Sends the latest drawing first, so the pixels read back include it.
        put(it->second);
        XSync(fDisplay, False);
        XImage *img =
            XGetImage(fDisplay, it->second.window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!img) return false;
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++) {
                unsigned long p = XGetPixel(img, x, y);
                dst[(size_t)y * width + x] = toRGB(p, img);
            }
        XDestroyImage(img);
        return true;
    }

private:
    // Scales a color field of any width to 0 to 255 with rounding. With mask 0xF800 the field has
    // 5 bits: 31 becomes 255, and 16 becomes (16 * 255 + 15) / 31 = 132. A zero mask must return
    // early, as it has no lowest bit and would divide by zero.
    static uint32_t channel(unsigned long p, unsigned long mask) {
        if (!mask) return 0;
        int shift = __builtin_ctzl(mask);
        unsigned long v = (p & mask) >> shift, max = mask >> shift;
        return (uint32_t)((v * 255 + max / 2) / max);
    }
    static uint32_t toRGB(unsigned long p, XImage *img) {
        return (channel(p, img->red_mask) << 16) | (channel(p, img->green_mask) << 8) |
               channel(p, img->blue_mask);
    }

    void create(KitWindow &k, XWin &xw) {
        XSetWindowAttributes attrs = {};
        attrs.background_pixel = BlackPixel(fDisplay, fScreen);
        // Structure events bring the size changes that handle looks for. Exposed areas need no
        // handling there, because every idle round repaints the whole window.
        attrs.event_mask = StructureNotifyMask | ExposureMask;
        xw.window = XCreateWindow(fDisplay, RootWindow(fDisplay, fScreen), k.x, k.y, k.w, k.h, 0,
                                  fDepth, InputOutput, fVisual, CWBackPixel | CWEventMask, &attrs);
        XStoreName(fDisplay, xw.window, k.window->Title());
        XSetWMProtocols(fDisplay, xw.window, &fDelete, 1);
        XMapWindow(fDisplay, xw.window);
        XFlush(fDisplay);
    }

    void destroy(XWin &xw) {
        freeImage(xw.current);
        freeImage(xw.retired);
        if (xw.window) XDestroyWindow(fDisplay, xw.window);
        xw.window = 0;
    }

    // Tries shared memory first and falls through to an ordinary image if any step up to the local
    // attach fails.
    void makeImage(XImageBuffer &b, int32_t w, int32_t h) {
        b.w = w;
        b.h = h;
#if VEXA_HOST_XSHM
        if (fShm) {
            b.image = XShmCreateImage(fDisplay, fVisual, fDepth, ZPixmap, nullptr, &b.shm, w, h);
            if (b.image) {
                b.shm.shmid =
                    shmget(IPC_PRIVATE, (size_t)b.image->bytes_per_line * h, IPC_CREAT | 0600);
                b.shm.shmaddr =
                    b.shm.shmid >= 0 ? (char *)shmat(b.shm.shmid, nullptr, 0) : (char *)-1;
                if (b.shm.shmaddr != (char *)-1) {
                    b.image->data = b.shm.shmaddr;
                    b.shm.readOnly = False;
                    XShmAttach(fDisplay, &b.shm);
                    // The X server must have attached before the segment is marked for removal.
                    // Once marked, it goes away when the last user detaches, even if this process
                    // dies.
                    XSync(fDisplay, False);
                    shmctl(b.shm.shmid, IPC_RMID, nullptr);
                    b.shared = true;
                    return;
                }
                if (b.shm.shmid >= 0) shmctl(b.shm.shmid, IPC_RMID, nullptr);
                // The image has no data yet, so this frees only its header.
                XDestroyImage(b.image);
                b.image = nullptr;
            }
        }
#endif
        int pad = fBpp;
        b.image = XCreateImage(fDisplay, fVisual, fDepth, ZPixmap, 0, nullptr, w, h, pad, 0);
        // Allocated with calloc because XDestroyImage releases the data with free; the zeros also
        // make a new window start black on RGB visuals.
        if (b.image) b.image->data = (char *)calloc((size_t)b.image->bytes_per_line, (size_t)h);
    }

    // Does nothing for an empty slot, so callers need not check. The slot is reset afterwards, and
    // its 0 by 0 size can match no window.
    void freeImage(XImageBuffer &b) {
        if (!b.image) return;
#if VEXA_HOST_XSHM
        if (b.shared) {
            // The X server lets go first and the sync confirms it. Clearing data then keeps
            // XDestroyImage away from memory that only shmdt may release.
            XShmDetach(fDisplay, &b.shm);
            XSync(fDisplay, False);
            b.image->data = nullptr;
            XDestroyImage(b.image);
            shmdt(b.shm.shmaddr);
            b = XImageBuffer();
            return;
        }
#endif
        XDestroyImage(b.image);  // frees the data too
        b = XImageBuffer();
    }

    void put(XWin &xw) {
        XImageBuffer &b = xw.current;
        if (!b.image || !xw.window) return;
#if VEXA_HOST_XSHM
        if (b.shared) {
            XShmPutImage(fDisplay, xw.window, fGC, b.image, 0, 0, 0, 0, b.w, b.h, False);
            return;
        }
#endif
        XPutImage(fDisplay, xw.window, fGC, b.image, 0, 0, 0, 0, b.w, b.h);
    }

    KitWindow *owner(Window w) {
        for (auto &entry : fWins)
            if (entry.second.window == w) return entry.first;
        return nullptr;
    }

    void handle(Server &server, XEvent &ev) {
        KitWindow *k = owner(ev.xany.window);
        // Events can still be queued for a window already destroyed, and these are dropped.
        if (!k) return;
        // This event also reports moves; nativeResized ignores it when the size is the same.
        if (ev.type == ConfigureNotify)
            server.nativeResized(*k, ev.xconfigure.width, ev.xconfigure.height);
        else if (ev.type == ClientMessage && (Atom)ev.xclient.data.l[0] == fDelete)
            server.nativeCloseRequested(*k);
    }

    Display *fDisplay;
    int fScreen, fDepth;
    Visual *fVisual;
    GC fGC;
    Atom fDelete;
    bool fShm = false;
    int fWake[2];
    uint32_t fFormat, fBpp;
    // Keyed by record address, which works because list nodes stay put and pass calls release
    // before it erases a record.
    std::map<KitWindow *, XWin> fWins;
};

}  // namespace

// A null name lets Xlib use DISPLAY. The screen returned owns the connection and closes it when
// deleted.
KitScreen *newX11Screen(const char *display) {
    Display *dpy = XOpenDisplay(display);
    if (!dpy) {
        fprintf(stderr, "libvexahost: cannot open X display %s\n",
                display ? display : (getenv("DISPLAY") ? getenv("DISPLAY") : "(DISPLAY unset)"));
        return nullptr;
    }
    return new X11Screen(dpy);
}

bool x11Built() { return true; }

}  // namespace zkit

#else

#include <cstdio>

namespace zkit {

// Null makes ensureStarted fall back to the off-screen screen.
KitScreen *newX11Screen(const char *) {
    fprintf(stderr, "libvexahost: built without X11; only the off-screen screen is available\n");
    return nullptr;
}

bool x11Built() { return false; }

}  // namespace zkit

#endif
