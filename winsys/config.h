// Framebuffer configurations shared by the window-system front ends: one list per screen,
// built from the screen's visuals, each entry saying what a context of it is created with.
#pragma once

#include <vector>

#include "vexa/offscreen.h"

struct _XDisplay;

namespace winsys {

// A screen visual as far as the config list needs it.
struct VisualDesc {
    unsigned long visualId;  // 0 when there is no X screen
    int depth;
    int visualClass;  // the X visual class; only TrueColor (4) gets configs
    unsigned long redMask, greenMask, blueMask;
};

struct Config {
    int id;  // 1, 2, ... in list order
    unsigned long visualId;
    int visualDepth;  // 16, 24 or 32
    int redBits, greenBits, blueBits, alphaBits, bufferBits;
    int depthBits, stencilBits;
    int accumBits;  // each of the four channels
    bool doubleBuffer;
    VexaConfig vexa;  // what a context of this config is created with
};

// The bit counts a libVexa context reports for its buffers.
constexpr int kDepthBits = 32;
constexpr int kStencilBits = 8;
constexpr int kAccumBits = 32;

// The configs for the visuals whose pixels the presenter can write (24/32-bit 8-8-8 and 16-bit
// 5-6-5 TrueColor); other visuals get none, and so does a visual with the same pixels as an
// earlier one. For each visual that has configs, in order: single- then
// double-buffered, each without ancillary buffers, with depth and stencil, and with depth,
// stencil and accumulation.
std::vector<Config> buildConfigs(const std::vector<VisualDesc> &visuals);

// The TrueColor visuals of an X screen.
std::vector<VisualDesc> screenVisuals(_XDisplay *dpy, int screen);

// The config with that id, or null.
const Config *findConfig(const std::vector<Config> &configs, int id);

// Whether a context request for OpenGL major.minor (a version OpenGL defines) is honoured: up to
// the version the contexts report, and up to 1.3 even while they report less, because programs
// of that era ask for 1.3 and run on what they get. A request for less gets the library's own.
bool versionOffered(int major, int minor);

}  // namespace winsys
