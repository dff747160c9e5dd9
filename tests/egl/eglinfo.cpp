// Prints what EGL offers on a platform: its strings, its configs and the GL strings of a
// context made current without a surface.
//     vexa_eglinfo [x11|surfaceless|default]     (default: x11)
// "default" is eglGetDisplay(EGL_DEFAULT_DISPLAY): the X server of $DISPLAY, else surfaceless.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <stdio.h>
#include <string.h>

#include <vector>

// Prints what EGL offers on one platform and turns the outcome into an exit status. main picks a
// display from its argument, initialises it and prints its strings, then hands it to printConfigs
// and printGL, both of which need it initialised. A step that stops the run goes through failed,
// which reports the pending EGL error on stderr and gives status 1; an unknown platform gives 2.
static int failed(const char *what) {
    fprintf(stderr, "vexa_eglinfo: %s failed (EGL error 0x%x)\n", what, eglGetError());
    return 1;
}

static EGLint attrib(EGLDisplay d, EGLConfig c, EGLint name) {
    // A failed query leaves this 0, which is then what the table shows.
    EGLint v = 0;
    eglGetConfigAttrib(d, c, name, &v);
    return v;
}

static void printConfigs(EGLDisplay d) {
    EGLint n = 0;
    // The first call fetches the count that sizes the array for the second.
    eglGetConfigs(d, nullptr, 0, &n);
    std::vector<EGLConfig> configs(n);
    eglGetConfigs(d, configs.data(), n, &n);
    printf("%d configs:\n  id  visual  buffer  r  g  b  a  depth  stencil  surfaces\n", n);
    for (EGLConfig c : configs) {
        EGLint surfaces = attrib(d, c, EGL_SURFACE_TYPE);
        printf("%4d  0x%04x  %6d %2d %2d %2d %2d  %5d  %7d  %s%s\n", attrib(d, c, EGL_CONFIG_ID),
               attrib(d, c, EGL_NATIVE_VISUAL_ID), attrib(d, c, EGL_BUFFER_SIZE),
               attrib(d, c, EGL_RED_SIZE), attrib(d, c, EGL_GREEN_SIZE),
               attrib(d, c, EGL_BLUE_SIZE), attrib(d, c, EGL_ALPHA_SIZE),
               attrib(d, c, EGL_DEPTH_SIZE), attrib(d, c, EGL_STENCIL_SIZE),
               surfaces & EGL_WINDOW_BIT ? "window " : "",
               surfaces & EGL_PBUFFER_BIT ? "pbuffer" : "");
    }
}

static int printGL(EGLDisplay d) {
    const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                           EGL_NONE};
    EGLConfig config;
    EGLint n = 0;
    if (!eglChooseConfig(d, want, &config, 1, &n) || n < 1) return failed("eglChooseConfig");
    if (!eglBindAPI(EGL_OPENGL_API)) return failed("eglBindAPI");
    EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, nullptr);
    if (!ctx) return failed("eglCreateContext");
    // Both surfaces are absent, so this works only where EGL supports contexts without a surface.
    // glGetString below needs a current context.
    if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) return failed("eglMakeCurrent");
    printf("GL_VENDOR: %s\nGL_RENDERER: %s\nGL_VERSION: %s\n", glGetString(GL_VENDOR),
           glGetString(GL_RENDERER), glGetString(GL_VERSION));
    // A context that is still current would outlive eglDestroyContext, so it is released first.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, ctx);
    return 0;
}

int main(int argc, char **argv) {
    const char *platform = argc > 1 ? argv[1] : "x11";
    EGLDisplay d;
    printf("client extensions: %s\n", eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS));
    if (strcmp(platform, "x11") == 0) {
        d = eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, EGL_DEFAULT_DISPLAY, nullptr);
    } else if (strcmp(platform, "surfaceless") == 0) {
        d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    } else if (strcmp(platform, "default") == 0) {
        d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    } else {
        fprintf(stderr, "usage: vexa_eglinfo [x11|surfaceless|default]\n");
        return 2;
    }
    if (d == EGL_NO_DISPLAY) return failed("eglGetPlatformDisplay");
    EGLint major, minor;
    if (!eglInitialize(d, &major, &minor)) return failed("eglInitialize");
    printf("platform: %s\nEGL %d.%d\n", platform, major, minor);
    // names and labels run in parallel: an entry added to one needs its partner in the other, and
    // the loop bound of 4 has to follow.
    const EGLint names[] = {EGL_VERSION, EGL_VENDOR, EGL_CLIENT_APIS, EGL_EXTENSIONS};
    const char *labels[] = {"EGL_VERSION", "EGL_VENDOR", "EGL_CLIENT_APIS", "EGL_EXTENSIONS"};
    for (int i = 0; i < 4; i++) printf("%s: %s\n", labels[i], eglQueryString(d, names[i]));
    printConfigs(d);
    // Kept until after eglTerminate, so the display is shut down even when printGL fails. Its
    // early returns leave a context behind for eglTerminate to clean up.
    int status = printGL(d);
    eglTerminate(d);
    return status;
}
