// What the GLX layer says of itself, and procedure addresses.
#include <string.h>

#include "glx_internal.h"
#include "offscreen/named_procs.h"

using namespace glx;

namespace {

// These strings have static storage, so the pointers handed out stay valid and callers must not
// free them.
const char kVendor[] = "Tarn";
// Must agree with the numbers glXQueryVersion writes, 1 and 4.
const char kVersion[] = "1.4";
const char kExtensions[] =
    "GLX_ARB_create_context GLX_ARB_create_context_profile GLX_ARB_get_proc_address ";

// Serves both the client and the server query, so the two give the same answer for a name. An
// unknown name gives null.
const char *string(int name) {
    switch (name) {
    case GLX_VENDOR: return kVendor;
    case GLX_VERSION: return kVersion;
    case GLX_EXTENSIONS: return kExtensions;
    default: return nullptr;
    }
}

#define GLX_PROC(name) NAMED_PROC(__GLXextFuncPtr, name)
// The table glXGetProcAddressARB searches for names that begin with glX. A new entry point has to
// be added here as well as defined, or a lookup by name will not reach it.
const NamedProc<__GLXextFuncPtr> kGlxProcs[] = {
    // clang-format off
    GLX_PROC(glXChooseVisual) GLX_PROC(glXCreateContext) GLX_PROC(glXDestroyContext)
    GLX_PROC(glXMakeCurrent) GLX_PROC(glXCopyContext) GLX_PROC(glXSwapBuffers)
    GLX_PROC(glXCreateGLXPixmap) GLX_PROC(glXDestroyGLXPixmap) GLX_PROC(glXQueryExtension)
    GLX_PROC(glXQueryVersion) GLX_PROC(glXIsDirect) GLX_PROC(glXGetConfig)
    GLX_PROC(glXGetCurrentContext) GLX_PROC(glXGetCurrentDrawable) GLX_PROC(glXWaitGL)
    GLX_PROC(glXWaitX) GLX_PROC(glXUseXFont) GLX_PROC(glXQueryExtensionsString)
    GLX_PROC(glXQueryServerString) GLX_PROC(glXGetClientString) GLX_PROC(glXGetCurrentDisplay)
    GLX_PROC(glXGetFBConfigs) GLX_PROC(glXChooseFBConfig) GLX_PROC(glXGetFBConfigAttrib)
    GLX_PROC(glXGetVisualFromFBConfig) GLX_PROC(glXCreateWindow) GLX_PROC(glXDestroyWindow)
    GLX_PROC(glXCreatePixmap) GLX_PROC(glXDestroyPixmap) GLX_PROC(glXCreatePbuffer)
    GLX_PROC(glXDestroyPbuffer) GLX_PROC(glXQueryDrawable) GLX_PROC(glXCreateNewContext)
    GLX_PROC(glXMakeContextCurrent) GLX_PROC(glXGetCurrentReadDrawable)
    GLX_PROC(glXQueryContext) GLX_PROC(glXSelectEvent) GLX_PROC(glXGetSelectedEvent)
    GLX_PROC(glXGetProcAddress) GLX_PROC(glXGetProcAddressARB)
    GLX_PROC(glXCreateContextAttribsARB)
    // clang-format on
};
#undef GLX_PROC

}  // namespace

// Either pointer may be null. When the display has no record the result is False and neither is
// written.
GLX_EXPORT Bool glXQueryExtension(::Display *dpy, int *errorBase, int *eventBase) {
    DisplayRec *d = display(dpy);
    if (!d) return False;
    if (errorBase) *errorBase = d->errorBase;
    if (eventBase) *eventBase = d->eventBase;
    return True;
}

GLX_EXPORT Bool glXQueryVersion(::Display *dpy, int *major, int *minor) {
    if (!display(dpy)) return False;
    if (major) *major = 1;
    if (minor) *minor = 4;
    return True;
}

// The screen is looked up only once the display is known, as screen() is given its record; failing
// either gives null.
GLX_EXPORT const char *glXQueryExtensionsString(::Display *dpy, int screenNumber) {
    DisplayRec *d = display(dpy);
    return d && screen(d, screenNumber) ? kExtensions : nullptr;
}

GLX_EXPORT const char *glXQueryServerString(::Display *dpy, int screenNumber, int name) {
    DisplayRec *d = display(dpy);
    return d && screen(d, screenNumber) ? string(name) : nullptr;
}

// Ignores the display, so unlike the server query it answers even for a null one.
GLX_EXPORT const char *glXGetClientString(::Display *, int name) { return string(name); }

GLX_EXPORT __GLXextFuncPtr glXGetProcAddressARB(const GLubyte *procName) {
    const char *name = reinterpret_cast<const char *>(procName);
    // Rejects null and foreign names first: "eglInitialize" stops here, as it does not start with
    // "gl".
    if (!name || strncmp(name, "gl", 2) != 0) return nullptr;
    // Splits the rest by the third letter: "glClear" goes to vexaGetProcAddress, "glXWaitX" to the
    // table above. The order matters, since a glX name also passes the "gl" test.
    if (strncmp(name, "glX", 3) != 0)
        return reinterpret_cast<__GLXextFuncPtr>(vexaGetProcAddress(name));
    return lookUpProc(kGlxProcs, name);
}

// Both spellings share one lookup, so they return the same pointer for the same name.
GLX_EXPORT __GLXextFuncPtr glXGetProcAddress(const GLubyte *procName) {
    return glXGetProcAddressARB(procName);
}
