// The GLX front end: per-display records, contexts, drawables and the calling thread's
// current binding.
#pragma once

// clang-format off
#define GLX_GLXEXT_PROTOTYPES
#include <GL/glx.h>
// clang-format on

#include <mutex>
#include <vector>

#include "config.h"
#include "present.h"
#include "vexa/offscreen.h"

#define GLX_EXPORT extern "C" __attribute__((visibility("default")))

namespace glx {

// GLX protocol request numbers, reported as the minor code of the errors of each call.
enum Request {
    kRenderNone = 0,
    kCreateContext = 3,
    kDestroyContext = 4,
    kMakeCurrent = 5,
    kIsDirect = 6,
    kWaitGL = 8,
    kWaitX = 9,
    kCopyContext = 10,
    kSwapBuffers = 11,
    kUseXFont = 12,
    kCreateGLXPixmap = 13,
    kGetVisualConfigs = 14,
    kDestroyGLXPixmap = 15,
    kQueryContext = 25,
    kMakeContextCurrent = 26,
    kCreatePbuffer = 27,
    kDestroyPbuffer = 28,
    kChangeDrawableAttributes = 30,
    kGetDrawableAttributes = 29,
    kCreateWindow = 31,
    kDestroyWindow = 32,
    kCreatePixmap = 22,
    kDestroyPixmap = 23,
    kCreateNewContext = 24,
    kCreateContextAttribsARB = 34,
};

struct ScreenRec {
    int number;
    std::vector<winsys::Config> configs;
};

struct DisplayRec {
    ::Display *dpy;
    bool serverHasGlx;
    int majorOpcode, errorBase, eventBase;
    std::vector<ScreenRec> screens;
    // The config each visual stands for in the GLX 1.2 calls: the last one a program chose.
    std::vector<std::pair<VisualID, const winsys::Config *>> visualConfigs;
};

struct Context;

enum class DrawableKind { Window, GlxWindow, GlxPixmap, Pbuffer };

struct DrawableRec {
    DisplayRec *display;
    XID id;         // what the program calls it
    XID xdrawable;  // the X window or pixmap shown into; 0 for a pbuffer
    DrawableKind kind;
    const winsys::Config *config;
    int width, height;  // the size last seen
    winsys::Presenter *presenter;
    unsigned long eventMask;
    bool preserved, largest;
    Context *boundContext;  // whose buffers hold its picture
};

struct Context {
    DisplayRec *display;
    const winsys::Config *config;
    VexaContext *vexa;
    int renderType;
    bool current;       // on some thread
    bool destroyed;     // released once no thread has it current
    DrawableRec *draw;  // while current
    int width, height;  // the size of its buffers
};

// The calling thread's binding.
struct Current {
    Context *context = nullptr;
    ::Display *dpy = nullptr;
    GLXDrawable draw = 0, read = 0;
};
Current &current();

// Guards every record; held only while records are looked up or changed.
std::mutex &lock();

// The record of an X display, made on first use; null for a null display.
DisplayRec *display(::Display *dpy);
const ScreenRec *screen(DisplayRec *d, int number);
// The config behind a GLXFBConfig handle of d, or null.
const winsys::Config *config(DisplayRec *d, GLXFBConfig handle);
int screenOf(DisplayRec *d, const winsys::Config *c);
// The config that stands for a visual (see visualConfigs); null for a visual of no config.
const winsys::Config *visualConfig(DisplayRec *d, VisualID visual, int screen);
void chooseVisualConfig(DisplayRec *d, const winsys::Config *c);
XVisualInfo *visualInfo(DisplayRec *d, const winsys::Config *c);

// An X resource id for a GLX drawable, unique among the program's X resources.
XID newResourceId(::Display *dpy);

// Reports a GLX error (code: GLXBadContext ...) or a core X error (BadMatch ...) through the
// program's X error handler, as a server would.
void glxError(DisplayRec *d, int glxCode, Request request, XID resource = 0);
void xError(DisplayRec *d, int code, Request request, XID resource = 0);

// Live contexts and drawables; the caller holds lock().
Context *findContext(GLXContext handle);
void addContext(Context *c);
void removeContext(Context *c);  // and frees it
DrawableRec *findDrawable(DisplayRec *d, GLXDrawable id);
DrawableRec *addDrawable(DisplayRec *d, XID id, XID xdrawable, DrawableKind kind,
                         const winsys::Config *c);
void removeDrawable(DrawableRec *dr);  // and frees it
// At XCloseDisplay: the display's drawables and contexts go.
void forgetDisplay(DisplayRec *d);

// Config attributes and attribute-list matching.
bool configAttrib(DisplayRec *d, const winsys::Config &c, int attribute, int *value);
std::vector<const winsys::Config *> chooseConfigs(DisplayRec *d, int screen, const int *attribs,
                                                  bool *valid);
const winsys::Config *chooseVisualConfigFor(DisplayRec *d, int screen, const int *attribs);

// A new context of config c (already checked) sharing with shareList; reports the errors of
// request and returns null when it fails.
GLXContext createContext(DisplayRec *d, const winsys::Config *c, int renderType,
                         GLXContext shareList, Request request);

// Presentation of a context's buffer (0 front, 1 back) into its drawable, queued or drawn by
// the time it returns; updates the drawable's size and the current context's buffers.
void presentBuffer(Context *c, int which, bool queue);

}  // namespace glx
