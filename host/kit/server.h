// The display server of the windowing kit: one process-wide server thread that keeps the
// stacking order of windows, computes each direct window's connection and delivers it through
// DirectConnected, and a screen behind it (off-screen memory or X11).
#pragma once
#include <host/Screen.h>

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace zkit {

// The server's record of one window.
struct KitWindow {
    ZWindow *window = nullptr;
    bool direct = false;
    bool shown = false;
    bool removed = false;
    bool closeRequested = false;
    int32_t x = 0, y = 0, w = 1, h = 1;  // content position on screen and size in pixels
    uint64_t z = 0;                      // stacking order: larger is in front
    // What was last delivered.
    bool connected = false;
    uint32_t screenGen = 0;
    std::vector<unsigned char> last;  // the last direct_buffer_info (empty when none)
    int32_t hookX = 0, hookY = 0, hookW = 0, hookH = 0;
};

// The buffer a window draws into.
struct KitBuffer {
    void *bits = nullptr;
    int32_t bytes_per_row = 0;
    uint32_t bits_per_pixel = 0;
    uint32_t pixel_format = Z_NO_COLOR_SPACE;
    bool own = false;  // the window has a buffer of its own at (0, 0), clip list = whole window
};

class Server;

// A screen. Every call runs on the server thread with the server lock held, except idle.
class KitScreen {
public:
    virtual ~KitScreen() {}
    virtual ZScreenInfo info() = 0;
    virtual ZScreenDevice device() = 0;
    virtual KitBuffer buffer(KitWindow &w) = 0;  // creates the native window when needed
    virtual void release(KitWindow &) {}         // the window is hidden or removed
    virtual void delivered(KitWindow &) {}       // after the window saw its new connection
    // Waits for work: returns when woken or, for screens with events, after handling them.
    virtual void idle(Server &server, std::unique_lock<std::mutex> &lock) = 0;
    virtual void wake() {}
    virtual bool readWindow(KitWindow &w, uint32_t *dst, int32_t width, int32_t height) = 0;
    virtual void *offscreenBits() { return nullptr; }
    virtual void present() {}
};

KitScreen *newOffscreenScreen(int32_t width, int32_t height, uint32_t pixel_format);
KitScreen *newX11Screen(const char *display);  // null when not available
bool x11Built();

class Server {
public:
    static Server &get();

    void add(ZWindow *w, ZRect frame);
    void setDirect(ZWindow *w);
    void remove(ZWindow *w);
    void show(ZWindow *w, bool shown);
    void moveTo(ZWindow *w, int32_t x, int32_t y);
    void resizeTo(ZWindow *w, int32_t width, int32_t height);
    void activate(ZWindow *w);
    ZRect frame(const ZWindow *w);
    bool hidden(const ZWindow *w);
    void sync();

    bool useScreen(KitScreen *screen);
    ZScreenInfo screenInfo();
    ZScreenDevice screenDevice();
    bool readScreen(void *dst, int32_t dstBytesPerRow);
    void fillScreen(uint32_t pixel);
    bool readWindow(const ZWindow *w, uint32_t *dst, int32_t width, int32_t height);

    // Called by screens from idle (lock held): the user resized, moved or closed a window.
    void nativeResized(KitWindow &w, int32_t width, int32_t height);
    void nativeCloseRequested(KitWindow &w);
    std::list<KitWindow> &windows() { return fWindows; }
    // Waits (lock held) until a change is requested, or at most timeoutMs when not negative.
    void waitForWork(std::unique_lock<std::mutex> &lock, int timeoutMs);

private:
    Server();
    void ensureStarted(std::unique_lock<std::mutex> &lock);
    void loop();
    void pass(std::unique_lock<std::mutex> &lock);
    void request(std::unique_lock<std::mutex> &lock);
    void waitFor(std::unique_lock<std::mutex> &lock, uint64_t generation);
    KitWindow *find(const ZWindow *w);
    void connection(KitWindow &w, std::vector<unsigned char> &out);
    void clipList(const KitWindow &w, std::vector<clipping_rect> &out);

    std::mutex fLock;
    std::condition_variable fDone;
    std::thread fThread;
    bool fStarted = false;
    uint64_t fRequested = 0, fCompleted = 0;
    uint64_t fNextZ = 1;
    std::list<KitWindow> fWindows;
    KitScreen *fScreen = nullptr;
    std::vector<KitScreen *> fRetired;
    uint32_t fScreenGen = 1;
};

// Subtracts rectangle b from every rectangle in region (all inclusive).
void subtractRect(std::vector<clipping_rect> &region, const clipping_rect &b);

}  // namespace zkit
