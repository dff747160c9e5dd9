// glXGetFBConfigs, glXChooseFBConfig, glXGetFBConfigAttrib, glXGetVisualFromFBConfig and the
// GLX 1.2 visual calls.
#include <stdlib.h>

#include "glx_internal.h"

using namespace glx;

namespace {

// A list the program frees with XFree.
GLXFBConfig *handleList(const std::vector<const winsys::Config *> &configs, int *count) {
    *count = (int)configs.size();
    // An empty list is null with a count of 0, so there is nothing for the program to free.
    if (configs.empty()) return nullptr;
    // XFree releases with free, so the array has to come from malloc, not new. Its entries are the
    // addresses of the configs themselves; freeing the array leaves those alone.
    GLXFBConfig *out = (GLXFBConfig *)malloc(configs.size() * sizeof(GLXFBConfig));
    if (!out) {
        *count = 0;
        return nullptr;
    }
    for (size_t i = 0; i < configs.size(); i++)
        out[i] = reinterpret_cast<GLXFBConfig>(const_cast<winsys::Config *>(configs[i]));
    return out;
}

}  // namespace

GLX_EXPORT GLXFBConfig *glXGetFBConfigs(::Display *dpy, int screenNumber, int *nelements) {
    int unused;
    // A null count pointer is redirected to a local, so the code below can write the count without
    // testing it.
    if (!nelements) nelements = &unused;
    *nelements = 0;
    DisplayRec *d = display(dpy);
    const ScreenRec *s = d ? screen(d, screenNumber) : nullptr;
    if (!s) return nullptr;
    std::vector<const winsys::Config *> all;
    for (const winsys::Config &c : s->configs) all.push_back(&c);
    return handleList(all, nelements);
}

GLX_EXPORT GLXFBConfig *glXChooseFBConfig(::Display *dpy, int screenNumber, const int *attribList,
                                          int *nitems) {
    int unused;
    if (!nitems) nitems = &unused;
    *nitems = 0;
    DisplayRec *d = display(dpy);
    if (!d) return nullptr;
    bool valid;
    std::vector<const winsys::Config *> found = chooseConfigs(d, screenNumber, attribList, &valid);
    // A bad attribute list and a list that matches nothing look the same to the program: null and
    // a count of 0.
    return valid ? handleList(found, nitems) : nullptr;
}

GLX_EXPORT int glXGetFBConfigAttrib(::Display *dpy, GLXFBConfig handle, int attribute, int *value) {
    DisplayRec *d = display(dpy);
    if (!d) return GLX_NO_EXTENSION;
    const winsys::Config *c = config(d, handle);
    int v;
    // An unknown handle and an unknown attribute give the same code. The value goes through v, so
    // the program's variable is written only on success.
    if (!c || !configAttrib(d, *c, attribute, &v)) return GLX_BAD_ATTRIBUTE;
    if (value) *value = v;
    return Success;
}

GLX_EXPORT XVisualInfo *glXGetVisualFromFBConfig(::Display *dpy, GLXFBConfig handle) {
    DisplayRec *d = display(dpy);
    const winsys::Config *c = d ? config(d, handle) : nullptr;
    if (!c) return nullptr;
    // The config is passed to chooseVisualConfig before its visual is handed out, as in
    // glXChooseVisual.
    chooseVisualConfig(d, c);
    return visualInfo(d, c);
}

GLX_EXPORT XVisualInfo *glXChooseVisual(::Display *dpy, int screenNumber, int *attribList) {
    DisplayRec *d = display(dpy);
    if (!d) return nullptr;
    const winsys::Config *c = chooseVisualConfigFor(d, screenNumber, attribList);
    if (!c) return nullptr;
    chooseVisualConfig(d, c);
    return visualInfo(d, c);
}

GLX_EXPORT int glXGetConfig(::Display *dpy, XVisualInfo *visual, int attrib, int *value) {
    DisplayRec *d = display(dpy);
    if (!d) return GLX_NO_EXTENSION;
    if (!visual || !value) return GLX_BAD_VALUE;
    // The program passes a visual, not a config handle, so the config is looked up by visual id
    // and screen.
    const winsys::Config *c = visualConfig(d, visual->visualid, visual->screen);
    if (!c) {
        if (attrib == GLX_USE_GL) {  // a visual without GL
            *value = False;
            return Success;
        }
        // Having no config can mean a visual without one or a screen that does not exist; looking
        // up the screen tells which.
        return screen(d, visual->screen) ? GLX_BAD_VISUAL : GLX_BAD_SCREEN;
    }
    return configAttrib(d, *c, attrib, value) ? Success : GLX_BAD_ATTRIBUTE;
}
