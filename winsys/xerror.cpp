// One error handler in front of the program's while any trap lives.
#include "xerror.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace winsys {

struct TrapRegistry {
    std::mutex lock;
    std::vector<ErrorTrap *> traps;
    // The handler that was in place when the first trap was set; events no trap covers go there.
    XErrorHandler previous = nullptr;

    static int handler(Display *dpy, XErrorEvent *event);
    // The innermost live trap that covers the event; null if none.
    ErrorTrap *owner(Display *dpy, const XErrorEvent *event) {
        // Walks from the newest trap back, so nested traps on one display resolve to the inner
        // one. With traps starting at serials 10 and 40, an error for request 25 skips the second
        // and lands in the first.
        for (auto it = traps.rbegin(); it != traps.rend(); ++it)
            if ((*it)->dpy_ == dpy && event->serial >= (*it)->firstSerial_) return *it;
        return nullptr;
    }
};

static TrapRegistry &registry() {
    static TrapRegistry r;
    return r;
}

int TrapRegistry::handler(Display *dpy, XErrorEvent *event) {
    TrapRegistry &r = registry();
    XErrorHandler previous;
    {
        std::lock_guard<std::mutex> hold(r.lock);
        if (ErrorTrap *t = r.owner(dpy, event)) {
            // Keeps the first error; later ones are swallowed without replacing it.
            if (!t->error_) t->error_ = event->error_code;
            return 0;
        }
        // Copied out so that the call below runs without the lock, which is not recursive: a
        // handler that sets a trap itself would otherwise deadlock.
        previous = r.previous;
    }
    return previous ? previous(dpy, event) : 0;
}

ErrorTrap::ErrorTrap(Display *dpy) : dpy_(dpy), firstSerial_(NextRequest(dpy)) {
    TrapRegistry &r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    // Only the first trap swaps handlers. A second swap would store our own handler as the
    // previous one, and it would then call itself.
    if (r.traps.empty()) r.previous = XSetErrorHandler(TrapRegistry::handler);
    r.traps.push_back(this);
}

ErrorTrap::~ErrorTrap() {
    // Must come before the lock is taken: XSync can deliver errors to the handler, which takes the
    // same lock.
    if (!synced_) XSync(dpy_, False);
    TrapRegistry &r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    // Searched for, not popped, as traps of different threads can end in any order.
    r.traps.erase(std::find(r.traps.begin(), r.traps.end(), this));
    if (r.traps.empty()) XSetErrorHandler(r.previous);
}

int ErrorTrap::sync() {
    XSync(dpy_, False);
    synced_ = true;
    return error_;
}

void raiseError(Display *dpy, int code, int majorOpcode, int minorOpcode, unsigned long resource) {
    TrapRegistry &r = registry();
    XErrorHandler program;
    {
        std::lock_guard<std::mutex> hold(r.lock);
        if (r.traps.empty()) {
            // Xlib only tells the handler when one is set; ours stands in meanwhile.
            r.previous = XSetErrorHandler(TrapRegistry::handler);
            // Puts the program's handler straight back; the swap serves only to read it.
            XSetErrorHandler(r.previous);
        }
        program = r.previous;
    }
    XErrorEvent e = {};
    e.type = 0;  // X_Error
    e.display = dpy;
    e.resourceid = resource;
    // The serial of the last request sent, since NextRequest is the one still to come.
    e.serial = NextRequest(dpy) - 1;
    e.error_code = (unsigned char)code;
    e.request_code = (unsigned char)majorOpcode;
    e.minor_code = (unsigned char)minorOpcode;
    if (program) program(dpy, &e);
}

}  // namespace winsys
