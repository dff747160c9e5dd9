// Per-display records: the screens' configs, what the server's GLX extension says, and the
// GLX errors reported through the program's error handler.
#include <algorithm>

#include "glx_internal.h"
#include "xerror.h"
// Last: it defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace glx {

namespace {

// Callers hold lock() while they use this list. The records are allocated one by one, so a
// DisplayRec pointer stays valid when the vector grows.
std::vector<DisplayRec *> &displays() {
    static std::vector<DisplayRec *> list;
    return list;
}

// Error and event numbers when the server has no GLX: past every extension the server has.
void chooseCodes(DisplayRec *d) {
    int count = 0, highestError = 128, highestEvent = 64;
    char **names = XListExtensions(d->dpy, &count);
    for (int i = 0; i < count; i++) {
        int opcode, event, error;
        if (!XQueryExtension(d->dpy, names[i], &opcode, &event, &error)) continue;
        // An extension whose errors start at 150 moves the base to at least 182. One that defines
        // no errors answers 0, and 0 + 32 stays below the starting 128, where extension errors
        // begin.
        highestError = std::max(highestError, error + 32);
        highestEvent = std::max(highestEvent, event + 16);
    }
    if (names) XFreeExtensionList(names);
    d->majorOpcode = 0;
    // An X error code is one byte and event types stop at 127, so the caps keep base plus GLX code
    // within those ranges.
    d->errorBase = std::min(highestError, 255 - __GLX_NUMBER_ERRORS);
    d->eventBase = std::min(highestEvent, 127 - __GLX_NUMBER_EVENTS);
}

// Xlib calls this from XCloseDisplay, through the hook set in open(). The record must go, or a
// later Display at the same address would be matched to the old one by display().
int closeDisplay(::Display *dpy, XExtCodes *) {
    std::lock_guard<std::mutex> hold(lock());
    auto &list = displays();
    auto it = std::find_if(list.begin(), list.end(), [&](DisplayRec *d) { return d->dpy == dpy; });
    if (it == list.end()) return 0;
    DisplayRec *d = *it;
    list.erase(it);
    forgetDisplay(d);
    delete d;
    return 0;
}

// Runs with lock() held by display(), so two threads that meet a new display get one record.
// Nothing called from here may take lock() again.
DisplayRec *open(::Display *dpy) {
    DisplayRec *d = new DisplayRec();
    d->dpy = dpy;
    d->serverHasGlx =
        XQueryExtension(dpy, "GLX", &d->majorOpcode, &d->eventBase, &d->errorBase) == True;
    if (!d->serverHasGlx) chooseCodes(d);
    for (int s = 0; s < ScreenCount(dpy); s++) {
        std::vector<winsys::VisualDesc> visuals = winsys::screenVisuals(dpy, s);
        // The screen's default visual first: it wins the ties of the choosing calls.
        VisualID preferred = XVisualIDFromVisual(DefaultVisual(dpy, s));
        // The stable form keeps the other visuals in order: 5, 7, 9 with default 7 becomes 7, 5,
        // 9.
        std::stable_partition(visuals.begin(), visuals.end(),
                              [&](const winsys::VisualDesc &v) { return v.visualId == preferred; });
        // A GLXFBConfig is the address of an element of this array, so the array must not be
        // resized once the record is in use.
        d->screens.push_back({s, winsys::buildConfigs(visuals)});
    }
    // This only reserves a slot inside Xlib for the close hook, so it works without GLX on the
    // server too.
    XExtCodes *codes = XAddExtension(dpy);
    if (codes) XESetCloseDisplay(dpy, codes->extension, closeDisplay);
    return d;
}

}  // namespace

Current &current() {
    static thread_local Current c;
    return c;
}

// The mutex is not recursive. display(), visualConfig() and chooseVisualConfig() take it
// themselves, so call them without holding it.
std::mutex &lock() {
    static std::mutex m;
    return m;
}

DisplayRec *display(::Display *dpy) {
    if (!dpy) return nullptr;
    std::lock_guard<std::mutex> hold(lock());
    for (DisplayRec *d : displays())
        if (d->dpy == dpy) return d;
    displays().push_back(open(dpy));
    return displays().back();
}

const ScreenRec *screen(DisplayRec *d, int number) {
    for (const ScreenRec &s : d->screens)
        if (s.number == number) return &s;
    return nullptr;
}

// The handle is only compared as an address with each screen's array, never read, so one from
// another display gives null.
const winsys::Config *config(DisplayRec *d, GLXFBConfig handle) {
    const winsys::Config *c = reinterpret_cast<const winsys::Config *>(handle);
    for (const ScreenRec &s : d->screens)
        if (!s.configs.empty() && c >= s.configs.data() && c < s.configs.data() + s.configs.size())
            return c;
    return nullptr;
}

// 0 also comes back for a config of no screen, so pass only configs that belong to d.
int screenOf(DisplayRec *d, const winsys::Config *c) {
    for (const ScreenRec &s : d->screens)
        if (!s.configs.empty() && c >= s.configs.data() && c < s.configs.data() + s.configs.size())
            return s.number;
    return 0;
}

const winsys::Config *visualConfig(DisplayRec *d, VisualID visual, int screenNumber) {
    std::lock_guard<std::mutex> hold(lock());
    for (auto &vc : d->visualConfigs)
        if (vc.first == visual && screenOf(d, vc.second) == screenNumber) return vc.second;
    const ScreenRec *s = screen(d, screenNumber);
    if (!s) return nullptr;
    // Not chosen yet: the config of that visual with the most buffers.
    const winsys::Config *best = nullptr;
    // Each match replaces the one before, so the choice depends on the order in which buildConfigs
    // lists a visual's configs.
    for (const winsys::Config &c : s->configs)
        if (c.visualId == visual) best = &c;
    return best;
}

void chooseVisualConfig(DisplayRec *d, const winsys::Config *c) {
    std::lock_guard<std::mutex> hold(lock());
    int s = screenOf(d, c);
    for (auto &vc : d->visualConfigs)
        if (vc.first == c->visualId && screenOf(d, vc.second) == s) {
            vc.second = c;
            return;
        }
    d->visualConfigs.push_back({c->visualId, c});
}

// Null when the server has no such visual; otherwise the caller frees the result with XFree.
XVisualInfo *visualInfo(DisplayRec *d, const winsys::Config *c) {
    XVisualInfo want = {};
    want.visualid = c->visualId;
    want.screen = screenOf(d, c);
    int n = 0;
    return XGetVisualInfo(d->dpy, VisualIDMask | VisualScreenMask, &want, &n);
}

XID newResourceId(::Display *dpy) {
    LockDisplay(dpy);
    XID id = XAllocID(dpy);
    UnlockDisplay(dpy);
    XNoOp(dpy);  // Xlib fetches the next free id only after a request
    return id;
}

// With an errorBase of 150, GLX code 2 is raised as 152. Do not hold lock() here: the program's
// handler may call GLX again and would wait for its own thread.
void glxError(DisplayRec *d, int glxCode, Request request, XID resource) {
    winsys::raiseError(d->dpy, d->errorBase + glxCode, d->majorOpcode, request, resource);
}

void xError(DisplayRec *d, int code, Request request, XID resource) {
    winsys::raiseError(d->dpy, code, d->majorOpcode, request, resource);
}

}  // namespace glx
