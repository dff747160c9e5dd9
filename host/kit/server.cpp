// The display server thread: stacking order, connections, DirectConnected delivery.
#include "server.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zkit {

// Callers on other threads edit window records under one lock and raise a request count; a single
// background thread answers with passes that compare each record with what its window was last
// told and call the window's hooks for the differences. A pass collects its work under the lock,
// runs the hooks without it, then locks again to record what was delivered. Showing and removing
// wait until a pass has covered the request, while moving, resizing and activating return at once.
// The screen behind supplies buffers and the idle wait between passes.
Server &Server::get() {
    static Server *server = new Server();  // lives as long as the process
    return *server;
}

Server::Server() {}

// Takes the lock by reference to show that the caller holds it, which keeps two first callers from
// both starting a thread. The new thread blocks on fLock in loop until the caller lets go. If the
// X11 screen is not asked for or cannot be opened, a 1024 by 768 off-screen one takes its place.
void Server::ensureStarted(std::unique_lock<std::mutex> &) {
    if (fStarted) return;
    fStarted = true;
    const char *which = getenv("ZHOST_SCREEN");
    if (which && strcmp(which, "x11") == 0) fScreen = newX11Screen(nullptr);
    if (!fScreen) fScreen = newOffscreenScreen(1024, 768, Z_RGB32);
    fThread = std::thread([this] { loop(); });
    fThread.detach();
}

// The result points into a list that a pass may erase from, so it must be looked up again after
// anything that releases the lock. Records marked removed are skipped, which makes a second remove
// of the same window do nothing.
KitWindow *Server::find(const ZWindow *w) {
    for (KitWindow &k : fWindows)
        if (k.window == w && !k.removed) return &k;
    return nullptr;
}

void Server::request(std::unique_lock<std::mutex> &lock) {
    ensureStarted(lock);
    fRequested++;
    // Both kinds of idle thread must be reached: one sleeping in waitForWork listens on fDone,
    // while the X11 screen sleeps in poll and needs wake.
    fDone.notify_all();
    fScreen->wake();
}

// The generation is a copy of fRequested taken by the caller, so later requests do not lengthen
// the wait.
void Server::waitFor(std::unique_lock<std::mutex> &lock, uint64_t generation) {
    if (std::this_thread::get_id() == fThread.get_id())
        return;  // a hook running on the server thread: the change follows after it returns
    fDone.wait(lock, [&] { return fCompleted >= generation; });
}

static int32_t pixels(float extent) { return (int32_t)std::ceil(extent) + 1; }

// The record starts hidden, so no pass is requested: there is nothing to tell the window until
// show.
void Server::add(ZWindow *w, ZRect frame) {
    std::unique_lock<std::mutex> lock(fLock);
    ensureStarted(lock);
    KitWindow k;
    k.window = w;
    k.x = (int32_t)std::floor(frame.left);
    k.y = (int32_t)std::floor(frame.top);
    k.w = std::max(1, pixels(frame.Width()));
    k.h = std::max(1, pixels(frame.Height()));
    k.z = fNextZ++;
    fWindows.push_back(k);
}

void Server::setDirect(ZWindow *w) {
    std::unique_lock<std::mutex> lock(fLock);
    if (KitWindow *k = find(w)) k->direct = true;
}

void Server::remove(ZWindow *w) {
    std::unique_lock<std::mutex> lock(fLock);
    KitWindow *k = find(w);
    if (!k) return;
    k->removed = true;
    request(lock);
    waitFor(lock, fRequested);
}

void Server::show(ZWindow *w, bool shown) {
    std::unique_lock<std::mutex> lock(fLock);
    KitWindow *k = find(w);
    if (!k || k->shown == shown) return;
    k->shown = shown;
    // Showing a window also raises it above the others. A call that does not change the shown
    // state has already returned and leaves the order alone.
    if (shown) k->z = fNextZ++;
    request(lock);
    waitFor(lock, fRequested);
}

void Server::moveTo(ZWindow *w, int32_t x, int32_t y) {
    std::unique_lock<std::mutex> lock(fLock);
    if (KitWindow *k = find(w)) {
        k->x = x;
        k->y = y;
        request(lock);
    }
}

void Server::resizeTo(ZWindow *w, int32_t width, int32_t height) {
    std::unique_lock<std::mutex> lock(fLock);
    if (KitWindow *k = find(w)) {
        k->w = std::max(1, width);
        k->h = std::max(1, height);
        request(lock);
    }
}

void Server::activate(ZWindow *w) {
    std::unique_lock<std::mutex> lock(fLock);
    if (KitWindow *k = find(w)) {
        k->z = fNextZ++;
        request(lock);
    }
}

ZRect Server::frame(const ZWindow *w) {
    std::unique_lock<std::mutex> lock(fLock);
    KitWindow *k = find(w);
    if (!k) return ZRect();
    // Turns position and size back into inclusive edges: x 10 and width 100 give left 10 and right
    // 109.
    return ZRect(k->x, k->y, k->x + k->w - 1, k->y + k->h - 1);
}

bool Server::hidden(const ZWindow *w) {
    std::unique_lock<std::mutex> lock(fLock);
    KitWindow *k = find(w);
    return !k || !k->shown;
}

void Server::sync() {
    std::unique_lock<std::mutex> lock(fLock);
    ensureStarted(lock);
    waitFor(lock, fRequested);
}

// Runs on the server thread inside idle, so raising the count is enough: loop tests it as soon as
// idle returns and no notification is needed. The early return stops reports of an unchanged size
// from causing passes.
void Server::nativeResized(KitWindow &w, int32_t width, int32_t height) {
    if (w.w == width && w.h == height) return;
    w.w = std::max(1, width);
    w.h = std::max(1, height);
    fRequested++;
}

void Server::nativeCloseRequested(KitWindow &w) {
    w.closeRequested = true;
    fRequested++;
}

// Takes ownership of the screen; the one it replaces is deleted at the end of a pass. Raising
// fScreenGen makes that pass send connected windows a buffer reset even if their geometry is
// unchanged.
bool Server::useScreen(KitScreen *screen) {
    if (!screen) return false;
    std::unique_lock<std::mutex> lock(fLock);
    ensureStarted(lock);
    fRetired.push_back(fScreen);  // windows may still draw into it until they are told
    fScreen = screen;
    fScreenGen++;
    request(lock);
    waitFor(lock, fRequested);
    return true;
}

ZScreenInfo Server::screenInfo() {
    std::unique_lock<std::mutex> lock(fLock);
    ensureStarted(lock);
    return fScreen->info();
}

ZScreenDevice Server::screenDevice() {
    std::unique_lock<std::mutex> lock(fLock);
    ensureStarted(lock);
    return fScreen->device();
}

bool Server::readScreen(void *dst, int32_t dstBytesPerRow) {
    std::unique_lock<std::mutex> lock(fLock);
    ensureStarted(lock);
    ZScreenInfo si = fScreen->info();
    const unsigned char *src = (const unsigned char *)fScreen->offscreenBits();
    if (!src) return false;
    // Only the visible pixels of a row are copied, since source and destination may have different
    // strides. At 1024 pixels of 32 bits this is 4096 bytes.
    size_t rowBytes = (size_t)si.width * (size_t)si.bits_per_pixel / 8;
    for (int32_t y = 0; y < si.height; y++)
        memcpy((unsigned char *)dst + (size_t)y * dstBytesPerRow,
               src + (size_t)y * si.bytes_per_row, rowBytes);
    return true;
}

void Server::fillScreen(uint32_t pixel) {
    std::unique_lock<std::mutex> lock(fLock);
    ensureStarted(lock);
    ZScreenInfo si = fScreen->info();
    unsigned char *bits = (unsigned char *)fScreen->offscreenBits();
    if (!bits) return;
    int32_t bytes = si.bits_per_pixel / 8;
    for (int32_t y = 0; y < si.height; y++)
        for (int32_t x = 0; x < si.width; x++)
            memcpy(bits + (size_t)y * si.bytes_per_row + (size_t)x * bytes, &pixel, bytes);
}

bool Server::readWindow(const ZWindow *w, uint32_t *dst, int32_t width, int32_t height) {
    std::unique_lock<std::mutex> lock(fLock);
    // Waiting comes before the lookup because it releases the lock, and a pass in between may
    // erase the record.
    waitFor(lock, fRequested);
    KitWindow *k = find(w);
    if (!k || !k->shown || !fScreen) return false;
    return fScreen->readWindow(*k, dst, width, height);
}

// Cuts each overlapped rectangle into at most four pieces around b. Taking {3,3,5,5} from
// {0,0,9,9} leaves {0,0,9,2} above, {0,6,9,9} below, {0,3,2,5} left and {6,3,9,5} right: 91
// pixels, which is 100 minus 9. A rectangle fully covered by b leaves nothing.
void subtractRect(std::vector<clipping_rect> &region, const clipping_rect &b) {
    std::vector<clipping_rect> out;
    for (const clipping_rect &a : region) {
        if (b.left > a.right || b.right < a.left || b.top > a.bottom || b.bottom < a.top) {
            out.push_back(a);
            continue;
        }
        // The side pieces use only the rows that the upper and lower pieces did not take, so no
        // pixel lands in two pieces.
        int32_t top = a.top, bottom = a.bottom;
        if (b.top > a.top) {
            out.push_back({a.left, a.top, a.right, b.top - 1});
            top = b.top;
        }
        if (b.bottom < a.bottom) {
            out.push_back({a.left, b.bottom + 1, a.right, a.bottom});
            bottom = b.bottom;
        }
        if (b.left > a.left) out.push_back({a.left, top, b.left - 1, bottom});
        if (b.right < a.right) out.push_back({b.right + 1, top, a.right, bottom});
    }
    region.swap(out);
}

// The visible parts of a window on a shared screen: its content clipped to the screen, minus
// every shown window in front of it.
void Server::clipList(const KitWindow &w, std::vector<clipping_rect> &out) {
    ZScreenInfo si = fScreen->info();
    // Edges are inclusive, hence the minus one: a window at x -10 with width 100 keeps columns 0
    // to 89. A window wholly off the screen yields left > right and an empty list.
    clipping_rect r = {std::max(w.x, 0), std::max(w.y, 0), std::min(w.x + w.w, si.width) - 1,
                       std::min(w.y + w.h, si.height) - 1};
    out.clear();
    if (r.left > r.right || r.top > r.bottom) return;
    out.push_back(r);
    for (const KitWindow &o : fWindows)
        if (&o != &w && o.shown && !o.removed && o.z > w.z)
            subtractRect(out, {o.x, o.y, o.x + o.w - 1, o.y + o.h - 1});
}

// A window with its own buffer is described from (0, 0) with a single clip; one on a shared screen
// is described in screen coordinates with the clips left by the windows in front.
void Server::connection(KitWindow &w, std::vector<unsigned char> &out) {
    KitBuffer buf = fScreen->buffer(w);
    std::vector<clipping_rect> clips;
    clipping_rect bounds;
    if (buf.own) {
        bounds = {0, 0, w.w, w.h};
        clips.push_back({0, 0, w.w - 1, w.h - 1});
    } else {
        bounds = {w.x, w.y, w.x + w.w, w.y + w.h};
        clipList(w, clips);
    }
    size_t n = clips.size();
    // The size grows with the clip count, with room for one rectangle even when there are none.
    // Zero filling matters because sameConnection compares raw bytes, unset ones included.
    out.assign(offsetof(direct_buffer_info, clip_list) + (n + 1) * sizeof(clipping_rect), 0);
    direct_buffer_info *info = (direct_buffer_info *)out.data();
    info->bits = buf.bits;
    info->bytes_per_row = buf.bytes_per_row;
    info->bits_per_pixel = buf.bits_per_pixel;
    info->pixel_format = buf.pixel_format;
    info->layout = Z_BUFFER_NONINTERLEAVED;
    info->orientation = Z_BUFFER_TOP_TO_BOTTOM;
    info->window_bounds = bounds;
    info->clip_list_count = (uint32_t)n;
    clipping_rect cb = {0, 0, -1, -1};
    for (size_t i = 0; i < n; i++) {
        info->clip_list[i] = clips[i];
        // The first clip replaces the empty start value; otherwise (0, 0) would be drawn into the
        // bounds of a window far from the corner.
        if (i == 0) cb = clips[i];
        cb.left = std::min(cb.left, clips[i].left);
        cb.top = std::min(cb.top, clips[i].top);
        cb.right = std::max(cb.right, clips[i].right);
        cb.bottom = std::max(cb.bottom, clips[i].bottom);
    }
    info->clip_bounds = cb;
}

// One window's share of a pass, carried over the stretch without the lock. The pointer stays good
// because list nodes do not move and pass is what erases them.
struct Delivery {
    KitWindow *w;
    std::vector<unsigned char> info;
    bool moved, resized, close;
};

// Compares two connections without their state word.
static bool sameConnection(const std::vector<unsigned char> &a,
                           const std::vector<unsigned char> &b) {
    // The stored copy holds the flags it was sent with and the fresh one still has zero there, so
    // this word would look like a change.
    size_t skip = sizeof(uint32_t);
    return a.size() == b.size() && memcmp(a.data() + skip, b.data() + skip, a.size() - skip) == 0;
}

// Three steps: gather differences under the lock, call hooks without it, then store the result and
// clean up under it again.
void Server::pass(std::unique_lock<std::mutex> &lock) {
    std::vector<Delivery> todo;
    for (KitWindow &k : fWindows) {
        bool visible = k.shown && !k.removed;
        Delivery d = {&k, {}, false, false, k.closeRequested && visible};
        k.closeRequested = false;
        if (visible) {
            // Done for windows that are not direct as well, because asking the screen for a buffer
            // is also what creates a native window.
            connection(k, d.info);
            direct_buffer_info *info = (direct_buffer_info *)d.info.data();
            // The order of tests matters: an unconnected window has no last record to compare, and
            // a new screen must force a reset even when the bytes happen to match.
            if (!k.connected) {
                info->buffer_state = Z_DIRECT_START | Z_CLIPPING_MODIFIED;
            } else if (k.screenGen != fScreenGen) {
                info->buffer_state = Z_DIRECT_MODIFY | Z_CLIPPING_MODIFIED | Z_BUFFER_RESET;
            } else if (!sameConnection(k.last, d.info)) {
                const direct_buffer_info *old = (const direct_buffer_info *)k.last.data();
                info->buffer_state = Z_DIRECT_MODIFY | Z_CLIPPING_MODIFIED;
                if (old->window_bounds.left != info->window_bounds.left ||
                    old->window_bounds.top != info->window_bounds.top)
                    info->buffer_state |= Z_BUFFER_MOVED;
            } else {
                d.info.clear();
            }
            d.moved = k.hookX != k.x || k.hookY != k.y;
            // The remembered size starts at 0 while real sizes are at least 1, so the first
            // visible pass always reports a resize.
            d.resized = k.hookW != k.w || k.hookH != k.h;
            k.hookX = k.x, k.hookY = k.y, k.hookW = k.w, k.hookH = k.h;
        } else if (k.connected) {
            d.info.assign(sizeof(direct_buffer_info), 0);
            ((direct_buffer_info *)d.info.data())->buffer_state = Z_DIRECT_STOP;
        }
        // Windows that are not direct therefore never become connected, and the cast to
        // ZDirectWindow below is reached only for records marked direct.
        if (!k.direct) d.info.clear();
        if (!d.info.empty() || d.moved || d.resized || d.close) todo.push_back(std::move(d));
    }
    // Hooks may call back into methods such as frame, which take fLock; std::mutex cannot be
    // locked twice by one thread.
    lock.unlock();
    for (Delivery &d : todo) {
        ZWindow *win = d.w->window;
        if (!d.info.empty())
            static_cast<ZDirectWindow *>(win)->DirectConnected((direct_buffer_info *)d.info.data());
        if (d.moved) win->FrameMoved(ZPoint(d.w->x, d.w->y));
        if (d.resized) win->FrameResized(d.w->w - 1, d.w->h - 1);
        if (d.close && win->QuitRequested()) win->Quit();
    }
    lock.lock();
    for (Delivery &d : todo) {
        if (d.info.empty()) continue;
        KitWindow &k = *d.w;
        bool stop = (((direct_buffer_info *)d.info.data())->buffer_state & Z_DIRECT_MODE_MASK) ==
                    Z_DIRECT_STOP;
        k.connected = !stop;
        k.screenGen = fScreenGen;
        if (stop)
            k.last.clear();
        else
            k.last.swap(d.info);
        // Comes after DirectConnected has returned, so the screen may drop the buffer that the new
        // one replaced.
        fScreen->delivered(k);
    }
    for (auto it = fWindows.begin(); it != fWindows.end();) {
        // Hidden windows reach this on every pass, so release must accept a window it has already
        // let go.
        if (!it->shown || it->removed) fScreen->release(*it);
        // A window removed while the hooks ran may still be connected; its record stays for the
        // next pass, which sends the stop.
        if (it->removed && !it->connected)
            it = fWindows.erase(it);
        else
            ++it;
    }
    for (KitScreen *s : fRetired) delete s;
    fRetired.clear();
}

void Server::waitForWork(std::unique_lock<std::mutex> &lock, int timeoutMs) {
    // The condition is needed because fDone also signals finished passes, which are no work for
    // this thread.
    auto work = [&] { return fCompleted < fRequested; };
    if (timeoutMs < 0)
        fDone.wait(lock, work);
    else
        fDone.wait_for(lock, std::chrono::milliseconds(timeoutMs), work);
}

void Server::loop() {
    std::unique_lock<std::mutex> lock(fLock);
    for (;;) {
        if (fCompleted < fRequested) {
            // Read before the pass because hooks run unlocked and may request more. If 5 becomes 6
            // meanwhile, only 5 is marked complete and the loop makes another pass.
            uint64_t generation = fRequested;
            pass(lock);
            fCompleted = generation;
            fDone.notify_all();
            continue;
        }
        fScreen->idle(*this, lock);
    }
}

}  // namespace zkit
