// glXCreateContextAttribsARB (GLX_ARB_create_context and _profile): compatibility contexts for
// the OpenGL versions winsys::versionOffered honours.
#include "glx_internal.h"

using namespace glx;

namespace {

// What the attribute list asks for.
struct Asked {
    int major = 1, minor = 0;
    int flags = 0;
    int profile = GLX_CONTEXT_CORE_PROFILE_BIT_ARB;
    int renderType = GLX_RGBA_TYPE;
};

// Reads one pair; false for a name or value the extensions do not define.
bool readAttrib(Asked *r, int name, int value) {
    switch (name) {
    case GLX_CONTEXT_MAJOR_VERSION_ARB: r->major = value; return true;
    case GLX_CONTEXT_MINOR_VERSION_ARB: r->minor = value; return true;
    case GLX_CONTEXT_FLAGS_ARB:
        r->flags = value;
        return (value & ~(GLX_CONTEXT_DEBUG_BIT_ARB | GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB)) == 0;
    case GLX_CONTEXT_PROFILE_MASK_ARB: r->profile = value; return true;
    case GLX_RENDER_TYPE:
        r->renderType = value;
        return value == GLX_RGBA_TYPE || value == GLX_COLOR_INDEX_TYPE;
    default: return false;
    }
}

// A version OpenGL defines: 1.0-1.5, 2.0-2.1, 3.0-3.3, 4.0-4.6.
bool isGLVersion(int major, int minor) {
    static const int lastMinor[] = {5, 1, 3, 6};
    return major >= 1 && major <= 4 && minor >= 0 && minor <= lastMinor[major - 1];
}

bool isOneProfile(int mask) {
    return mask == GLX_CONTEXT_CORE_PROFILE_BIT_ARB ||
           mask == GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
}

// The error the request earns (BadMatch ... GLXBadProfileARB), or Success. glxCode tells a
// GLX error from a core X one.
int check(const Asked &r, bool *glxCode) {
    *glxCode = false;
    bool forward = r.flags & GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB;
    // Forward-compatible contexts start at 3.0; colour index has no version here.
    if (!isGLVersion(r.major, r.minor) || (forward && r.major < 3) || r.renderType != GLX_RGBA_TYPE)
        return BadMatch;
    *glxCode = true;
    if (!isOneProfile(r.profile)) return GLXBadProfileARB;
    // Below 3.2 the profile changes nothing; a version above ours is one no config supports.
    if (!winsys::versionOffered(r.major, r.minor)) return GLXBadFBConfig;
    return Success;
}

}  // namespace

GLX_EXPORT GLXContext glXCreateContextAttribsARB(::Display *dpy, GLXFBConfig handle,
                                                 GLXContext shareList, Bool, const int *attribs) {
    DisplayRec *d = display(dpy);
    if (!d) return nullptr;
    const winsys::Config *c = config(d, handle);
    if (!c) {
        glxError(d, GLXBadFBConfig, kCreateContextAttribsARB);
        return nullptr;
    }
    Asked r;
    for (const int *a = attribs; a && a[0] != None; a += 2) {
        if (!readAttrib(&r, a[0], a[1])) {
            xError(d, BadValue, kCreateContextAttribsARB, (XID)a[0]);
            return nullptr;
        }
    }
    bool glxCode = false;
    int error = check(r, &glxCode);
    if (error != Success) {
        if (glxCode)
            glxError(d, error, kCreateContextAttribsARB);
        else
            xError(d, error, kCreateContextAttribsARB);
        return nullptr;
    }
    return createContext(d, c, r.renderType, shareList, kCreateContextAttribsARB);
}
