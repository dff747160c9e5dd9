// eglQueryString, eglGetError and eglGetProcAddress.
#include <string.h>

#include "egl_internal.h"

namespace egl {

// Defined in the display and surface sources and absent from the shared header; declared here so
// that kProcs can take their addresses.
EGLDisplay getPlatformDisplayEXT(EGLenum platform, void *native, const EGLint *attribs);
EGLSurface createPlatformWindowSurfaceEXT(EGLDisplay dpy, EGLConfig config, void *win,
                                          const EGLint *attribs);
EGLSurface createPlatformPixmapSurfaceEXT(EGLDisplay dpy, EGLConfig config, void *pixmap,
                                          const EGLint *attribs);

namespace {

// What eglQueryString returns for EGL_NO_DISPLAY. The literals are joined as they stand, so each
// line but the last needs its trailing space to keep two names apart.
const char kClientExtensions[] =
    "EGL_EXT_client_extensions EGL_EXT_platform_base EGL_KHR_client_get_all_proc_addresses "
    "EGL_KHR_platform_x11 EGL_EXT_platform_x11 EGL_MESA_platform_surfaceless";
const char kDisplayExtensions[] =
    "EGL_KHR_create_context EGL_KHR_get_all_proc_addresses EGL_KHR_surfaceless_context";
// The number at the front has to agree with the major and minor version that eglInitialize
// reports.
const char kVersion[] = "1.5 libVexa";

struct NamedProc {
    const char *name;
    __eglMustCastToProperFunctionPointerType proc;
};

// Makes the name from the function itself, so the two cannot drift apart.
#define PROC(f) \
    { #f, reinterpret_cast < __eglMustCastToProperFunctionPointerType>(f) }
// For functions whose public name differs from their name in this namespace.
#define PROC_AS(name, f) \
    { name, reinterpret_cast<__eglMustCastToProperFunctionPointerType>(f) }

// The EGL functions that do something; the unsupported ones are left out on purpose.
const NamedProc kProcs[] = {
    PROC(eglBindAPI),
    PROC(eglChooseConfig),
    PROC(eglClientWaitSync),
    PROC(eglCreateContext),
    PROC(eglCreatePbufferSurface),
    PROC(eglCreatePlatformWindowSurface),
    PROC(eglCreateSync),
    PROC(eglCreateWindowSurface),
    PROC(eglDestroyContext),
    PROC(eglDestroySurface),
    PROC(eglDestroySync),
    PROC(eglGetConfigAttrib),
    PROC(eglGetConfigs),
    PROC(eglGetCurrentContext),
    PROC(eglGetCurrentDisplay),
    PROC(eglGetCurrentSurface),
    PROC(eglGetDisplay),
    PROC(eglGetError),
    PROC(eglGetPlatformDisplay),
    PROC(eglGetProcAddress),
    PROC(eglGetSyncAttrib),
    PROC(eglInitialize),
    PROC(eglMakeCurrent),
    PROC(eglQueryAPI),
    PROC(eglQueryContext),
    PROC(eglQueryString),
    PROC(eglQuerySurface),
    PROC(eglReleaseThread),
    PROC(eglSurfaceAttrib),
    PROC(eglSwapBuffers),
    PROC(eglSwapInterval),
    PROC(eglTerminate),
    PROC(eglWaitClient),
    PROC(eglWaitGL),
    PROC(eglWaitNative),
    PROC(eglWaitSync),
    PROC_AS("eglGetPlatformDisplayEXT", getPlatformDisplayEXT),
    PROC_AS("eglCreatePlatformWindowSurfaceEXT", createPlatformWindowSurfaceEXT),
    PROC_AS("eglCreatePlatformPixmapSurfaceEXT", createPlatformPixmapSurfaceEXT),
};

}  // namespace
}  // namespace egl

using namespace egl;

const char *eglQueryString(EGLDisplay dpy, EGLint name) {
    // These strings belong to no display, so they can be asked for before eglInitialize and need
    // no lock.
    if (dpy == EGL_NO_DISPLAY) {
        if (name == EGL_EXTENSIONS) return succeed(kClientExtensions);
        if (name == EGL_VERSION) return succeed(kVersion);
        return fail(EGL_BAD_DISPLAY, nullptr);
    }
    std::lock_guard<std::mutex> hold(lock());
    // readyDisplay has already recorded which error it was.
    if (!readyDisplay(dpy)) return nullptr;
    switch (name) {
    // Each string returned here is static, so it stays valid after the lock is dropped and the
    // display is terminated.
    case EGL_CLIENT_APIS: return succeed("OpenGL");
    case EGL_EXTENSIONS: return succeed(kDisplayExtensions);
    case EGL_VENDOR: return succeed("Tarn");
    case EGL_VERSION: return succeed(kVersion);
    default: return fail(EGL_BAD_PARAMETER, nullptr);
    }
}

// Reading the error clears it: after one failed call, the first eglGetError returns the error and
// a second returns EGL_SUCCESS.
EGLint eglGetError(void) {
    EGLint error = thread().error;
    thread().error = EGL_SUCCESS;
    return error;
}

// Leaves the thread's error untouched, whether or not the name is found.
__eglMustCastToProperFunctionPointerType eglGetProcAddress(const char *name) {
    if (!name) return nullptr;
    // "glFlush" goes to the GL library, while "eglInitialize" starts with an e and is looked up in
    // kProcs.
    if (strncmp(name, "gl", 2) == 0)
        return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(vexaGetProcAddress(name));
    for (const NamedProc &p : kProcs)
        if (strcmp(p.name, name) == 0) return p.proc;
    // This includes EGL functions that are defined but left out of the table, such as
    // eglCopyBuffers.
    return nullptr;
}
