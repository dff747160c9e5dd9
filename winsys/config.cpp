// The config list of a screen.
#include "config.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace winsys {

namespace {

// Turns a screen's TrueColor visuals into a numbered list of framebuffer configs and looks entries
// up again by number. screenVisuals gathers the descriptions from X, and buildConfigs keeps the
// first visual of each supported pixel layout and expands it into six configs. An id is the list
// position plus one, which findConfig relies on, so the list must not be reordered or filtered
// before it is searched there.
bool is888(const VisualDesc &v) {
    return (v.depth == 24 || v.depth == 32) && v.redMask == 0xFF0000 && v.greenMask == 0xFF00 &&
           v.blueMask == 0xFF;
}

bool is565(const VisualDesc &v) {
    return v.depth == 16 && v.redMask == 0xF800 && v.greenMask == 0x7E0 && v.blueMask == 0x1F;
}

struct Ancillary {
    int depth, stencil, accum;
};

// The order here decides the order of the ids within a visual.
const Ancillary kAncillary[] = {
    {0, 0, 0}, {kDepthBits, kStencilBits, 0}, {kDepthBits, kStencilBits, kAccumBits}};

// Leaves id at 0; buildConfigs numbers the entry once it is in the list.
Config makeConfig(const VisualDesc &v, bool doubleBuffer, const Ancillary &a) {
    Config c = {};
    c.visualId = v.visualId;
    c.visualDepth = v.depth;
    // Depth 24 counts as wide too, so it reports 8 alpha bits and a 32-bit buffer; depth 16 gives
    // 5 + 6 + 5 + 0 = 16.
    bool wide = v.depth != 16;
    c.redBits = c.blueBits = wide ? 8 : 5;
    c.greenBits = wide ? 8 : 6;
    c.alphaBits = wide ? 8 : 0;
    c.bufferBits = c.redBits + c.greenBits + c.blueBits + c.alphaBits;
    c.depthBits = a.depth;
    c.stencilBits = a.stencil;
    c.accumBits = a.accum;
    c.doubleBuffer = doubleBuffer;
    c.vexa.format = wide ? VEXA_BGRA : VEXA_RGB_565;
    c.vexa.depthBits = a.depth;
    c.vexa.stencilBits = a.stencil;
    c.vexa.accumBits = a.accum;
    c.vexa.doubleBuffer = doubleBuffer;
    return c;
}

// visualId is left out on purpose: visuals that differ only in their id count as duplicates.
bool samePixels(const VisualDesc &a, const VisualDesc &b) {
    return a.visualClass == b.visualClass && a.depth == b.depth && a.redMask == b.redMask &&
           a.greenMask == b.greenMask && a.blueMask == b.blueMask;
}

}  // namespace

std::vector<Config> buildConfigs(const std::vector<VisualDesc> &visuals) {
    std::vector<Config> out;
    for (size_t i = 0; i < visuals.size(); i++) {
        const VisualDesc &v = visuals[i];
        if (v.visualClass != TrueColor || !(is888(v) || is565(v))) continue;
        bool seen = false;  // one visual of each kind is enough
        for (size_t j = 0; j < i && !seen; j++) seen = samePixels(visuals[j], v);
        if (seen) continue;
        for (bool doubleBuffer : {false, true})
            for (const Ancillary &a : kAncillary) {
                out.push_back(makeConfig(v, doubleBuffer, a));
                // Taken after the push, so the first id is 1; a second accepted visual starts at
                // 7.
                out.back().id = (int)out.size();
            }
    }
    return out;
}

std::vector<VisualDesc> screenVisuals(_XDisplay *dpy, int screen) {
    std::vector<VisualDesc> out;
    XVisualInfo want = {};
    want.screen = screen;
    want.c_class = TrueColor;
    int n = 0;
    XVisualInfo *list = XGetVisualInfo(dpy, VisualScreenMask | VisualClassMask, &want, &n);
    for (int i = 0; i < n; i++)
        out.push_back({list[i].visualid, list[i].depth, list[i].c_class, list[i].red_mask,
                       list[i].green_mask, list[i].blue_mask});
    // With no match the list is null and n stays 0, so the result is empty.
    if (list) XFree(list);
    return out;
}

const Config *findConfig(const std::vector<Config> &configs, int id) {
    if (id < 1 || id > (int)configs.size()) return nullptr;
    return &configs[id - 1];
}

bool versionOffered(int major, int minor) {
    int topMajor = 0, topMinor = 0;
    vexaGetVersion(&topMajor, &topMinor);
    // If the library reports 1.1, a request for 1.3 passes and one for 1.4 fails.
    if (topMajor == 1 && topMinor < 3) topMinor = 3;
    return major < topMajor || (major == topMajor && minor <= topMinor);
}

}  // namespace winsys
