// The OSMesa interface of libOSMesa.so.8, over libVexa's off-screen contexts.
#include <GL/osmesa.h>
#include <stdlib.h>
#include <string.h>
#include <vexa/offscreen.h>

#include <mutex>
#include <set>

#include "offscreen/named_procs.h"

// Gives OSMesa callers rendering contexts by wrapping a VexaContext together with the settings
// OSMesa keeps for it. The create calls fill in a Request and share one path that checks it, makes
// the Vexa context and enters the wrapper in gLive; destroying takes it out again. Handles are
// looked up in gLive before they are dereferenced, so one that is not in the set is refused.
// Binding records the buffer and its layout in the wrapper, because OSMesaPixelStore has to bind
// again with the same values. The current context is noted per thread, while gLive is shared under
// gLock.
struct osmesa_context {
    VexaContext *vexa;
    GLenum format;  // the OSMESA_* format
    // The buffer of the last make-current, and the pixel-store settings it is bound with.
    void *buffer;
    GLenum type;
    GLsizei width, height;
    GLint rowLength, yUp;
    GLuint *depth;  // OSMesaGetDepthBuffer's copy, depthCount values
    size_t depthCount;
};

namespace {

// Guards gLive only; the fields of a context are used without it.
std::mutex gLock;
std::set<OSMesaContext> gLive;
// May name a context that another thread has destroyed since, so current() checks it again before
// use.
thread_local OSMesaContext tCurrent;

// Looks the pointer up by value and never reads through it, so null and unknown pointers may be
// passed.
bool isLive(OSMesaContext c) {
    std::lock_guard<std::mutex> hold(gLock);
    return c && gLive.count(c);
}

// A result of 0 makes create refuse the request; the format table in publish.cpp leaves index 0
// unused.
int vexaFormat(GLenum format) {
    switch (format) {
    case OSMESA_RGBA: return VEXA_RGBA;
    case OSMESA_BGRA: return VEXA_BGRA;
    case OSMESA_ARGB: return VEXA_ARGB;
    case OSMESA_RGB: return VEXA_RGB;
    case OSMESA_BGR: return VEXA_BGR;
    case OSMESA_RGB_565: return VEXA_RGB_565;
    default: return 0;  // colour index and unknown formats
    }
}

// The defaults apply to whatever the caller leaves out: OSMesaCreateContext sets just the format
// and so asks for 24 depth bits, 8 stencil bits and no accumulation buffer.
struct Request {
    GLenum format = OSMESA_RGBA;
    GLint depthBits = 24, stencilBits = 8, accumBits = 0;
    GLint profile = OSMESA_COMPAT_PROFILE, major = 1, minor = 0;
};

// 1.0 up to the version the contexts report.
bool versionOffered(int major, int minor) {
    int topMajor = 0, topMinor = 0;
    vexaGetVersion(&topMajor, &topMinor);
    // If the contexts report 1.3, then 1.0 to 1.3 pass and 1.4 fails. The minor number is held
    // against topMinor only when major is not below topMajor.
    return major == 1 && minor >= 0 && (major < topMajor || minor <= topMinor);
}

OSMesaContext create(const Request &r, OSMesaContext share) {
    const int format = vexaFormat(r.format);
    if (!format || r.profile != OSMESA_COMPAT_PROFILE) return nullptr;
    if (!versionOffered(r.major, r.minor)) return nullptr;
    // This must come before share->vexa is read below; a null share simply means no sharing.
    if (share && !isLive(share)) return nullptr;
    // Negative bit counts are passed on as 0.
    const VexaConfig config = {format, r.depthBits > 0 ? r.depthBits : 0,
                               r.stencilBits > 0 ? r.stencilBits : 0,
                               r.accumBits > 0 ? r.accumBits : 0, 0};
    VexaContext *vexa = vexaCreateContext(&config, share ? share->vexa : nullptr);
    if (!vexa) return nullptr;
    // The parentheses zero the struct: a null buffer means never bound, and depthCount 0 matches
    // the null depth pointer.
    OSMesaContext c = new osmesa_context();
    c->vexa = vexa;
    c->format = r.format;
    // With yUp 1 vexaPublishFrame writes frame row y to buffer row y; the zeroed value would turn
    // the image over.
    c->yUp = 1;
    std::lock_guard<std::mutex> hold(gLock);
    gLive.insert(c);
    return c;
}

// Reads one name/value pair of an attribute list into r; false for an unknown name.
bool readAttribute(Request &r, int name, int value) {
    // Values are stored as given; create turns down a bad format, profile or version.
    switch (name) {
    case OSMESA_FORMAT: r.format = (GLenum)value; return true;
    case OSMESA_DEPTH_BITS: r.depthBits = value; return true;
    case OSMESA_STENCIL_BITS: r.stencilBits = value; return true;
    case OSMESA_ACCUM_BITS: r.accumBits = value; return true;
    case OSMESA_PROFILE: r.profile = value; return true;
    case OSMESA_CONTEXT_MAJOR_VERSION: r.major = value; return true;
    case OSMESA_CONTEXT_MINOR_VERSION: r.minor = value; return true;
    default: return false;
    }
}

// Takes row length and orientation from c, so a caller changes those first. The other fields are
// recorded only once vexaMakeCurrent has succeeded, so after a failure they still describe the
// last good binding.
bool bind(OSMesaContext c, void *buffer, GLenum type, GLsizei width, GLsizei height) {
    if (!vexaMakeCurrent(c->vexa, buffer, type, width, height, c->rowLength, c->yUp)) return false;
    c->buffer = buffer;
    c->type = type;
    c->width = width;
    c->height = height;
    tCurrent = c;
    return true;
}

// The current context, if the caller has not switched away from it through another interface.
OSMesaContext current() {
    // isLive has to come before tCurrent->vexa is read, as the context may be gone by now.
    return tCurrent && isLive(tCurrent) && vexaGetCurrentContext() == tCurrent->vexa ? tCurrent
                                                                                     : nullptr;
}

// The table entries stand without separators, so NAMED_PROC has to supply the comma.
#define OSMESA_PROC(name) NAMED_PROC(OSMESAproc, name)
// An OSMesa function left out here could not be found by name, since the fallback in
// OSMesaGetProcAddress takes gl names only.
const NamedProc<OSMESAproc> kProcs[] = {
    // clang-format off
    OSMESA_PROC(OSMesaCreateContext)
    OSMESA_PROC(OSMesaCreateContextExt)
    OSMESA_PROC(OSMesaCreateContextAttribs)
    OSMESA_PROC(OSMesaDestroyContext)
    OSMESA_PROC(OSMesaMakeCurrent)
    OSMESA_PROC(OSMesaGetCurrentContext)
    OSMESA_PROC(OSMesaPixelStore)
    OSMESA_PROC(OSMesaGetIntegerv)
    OSMESA_PROC(OSMesaGetDepthBuffer)
    OSMESA_PROC(OSMesaGetColorBuffer)
    OSMESA_PROC(OSMesaGetProcAddress)
    OSMESA_PROC(OSMesaColorClamp)
    OSMESA_PROC(OSMesaPostprocess)
    // clang-format on
};
#undef OSMESA_PROC

}  // namespace

OSMesaContext OSMesaCreateContext(GLenum format, OSMesaContext sharelist) {
    Request r;
    r.format = format;
    return create(r, sharelist);
}

OSMesaContext OSMesaCreateContextExt(GLenum format, GLint depthBits, GLint stencilBits,
                                     GLint accumBits, OSMesaContext sharelist) {
    Request r;
    r.format = format;
    r.depthBits = depthBits;
    r.stencilBits = stencilBits;
    r.accumBits = accumBits;
    return create(r, sharelist);
}

OSMesaContext OSMesaCreateContextAttribs(const int *attribList, OSMesaContext sharelist) {
    Request r;
    // The list is pairs ended by a 0 name: {OSMESA_FORMAT, OSMESA_BGRA, 0} sets the format, steps
    // by two and stops. A null list gives the defaults, and one unknown name refuses the whole
    // request.
    for (const int *a = attribList; a && a[0]; a += 2)
        if (!readAttribute(r, a[0], a[1])) return nullptr;
    return create(r, sharelist);
}

void OSMesaDestroyContext(OSMesaContext c) {
    {
        std::lock_guard<std::mutex> hold(gLock);
        // Erasing under the lock both tests and claims the handle: if two threads destroy the same
        // context, just one gets past this line.
        if (!c || !gLive.erase(c)) return;
    }
    // Clears this thread's note only; other threads notice through isLive in current().
    if (tCurrent == c) tCurrent = nullptr;
    vexaDestroyContext(c->vexa);
    // The depth copy belongs to the context and goes with it, whereas c->buffer is the caller's
    // and is left alone.
    free(c->depth);
    delete c;
}

GLboolean OSMesaMakeCurrent(OSMesaContext c, void *buffer, GLenum type, GLsizei width,
                            GLsizei height) {
    // Null for both releases the current context; null for just one of them is refused further
    // down.
    if (!c && !buffer) {
        tCurrent = nullptr;
        return vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0) ? GL_TRUE : GL_FALSE;
    }
    if (!isLive(c) || !buffer) return GL_FALSE;
    return bind(c, buffer, type, width, height) ? GL_TRUE : GL_FALSE;
}

OSMesaContext OSMesaGetCurrentContext(void) { return current(); }

void OSMesaPixelStore(GLint pname, GLint value) {
    OSMesaContext c = current();
    if (!c) return;
    const GLint oldRowLength = c->rowLength, oldYUp = c->yUp;
    // A negative row length matches neither branch and ends in the plain return.
    if (pname == OSMESA_ROW_LENGTH && value >= 0)
        c->rowLength = value;
    else if (pname == OSMESA_Y_UP)
        c->yUp = value ? 1 : 0;
    else
        return;
    // Vexa receives these settings only through bind, so the same buffer is bound again to make a
    // change count.
    if (bind(c, c->buffer, c->type, c->width, c->height)) return;
    c->rowLength = oldRowLength;  // a row length the buffer cannot take changes nothing
    c->yUp = oldYUp;
}

// The size limits are answered without a current context. In the other cases, having no context or
// an unknown name leaves *value as it was.
void OSMesaGetIntegerv(GLint pname, GLint *value) {
    OSMesaContext c = current();
    if (!value) return;
    if (pname == OSMESA_MAX_WIDTH || pname == OSMESA_MAX_HEIGHT) {
        *value = VEXA_MAX_BUFFER_SIZE;
        return;
    }
    if (!c) return;
    switch (pname) {
    case OSMESA_WIDTH: *value = c->width; break;
    case OSMESA_HEIGHT: *value = c->height; break;
    case OSMESA_FORMAT: *value = (GLint)c->format; break;
    case OSMESA_TYPE: *value = (GLint)c->type; break;
    case OSMESA_ROW_LENGTH: *value = c->rowLength; break;
    case OSMESA_Y_UP: *value = c->yUp; break;
    default: break;
    }
}

GLboolean OSMesaGetDepthBuffer(OSMesaContext c, GLint *width, GLint *height, GLint *bytesPerValue,
                               void **buffer) {
    int w = 0, h = 0, bytes = 0;
    void *depth = nullptr;
    if (!isLive(c) || !vexaGetDepthBuffer(c->vexa, &w, &h, &bytes, &depth)) {
        if (width) *width = 0;
        if (height) *height = 0;
        if (bytesPerValue) *bytesPerValue = 0;
        if (buffer) *buffer = nullptr;
        return GL_FALSE;
    }
    const float *values = static_cast<const float *>(depth);
    const size_t count = (size_t)w * (size_t)h;
    // The block is kept while the number of values stays the same, so 64x32 and 32x64 share one,
    // and a pointer returned earlier sees the new values. Another count frees it and ends the life
    // of that pointer.
    if (count != c->depthCount) {
        free(c->depth);
        c->depth = static_cast<GLuint *>(malloc(count * sizeof(GLuint)));
        c->depthCount = c->depth ? count : 0;
        if (!c->depth) return GL_FALSE;
    }
    // Stretches 0..1 over the whole 32-bit range: 1.0 gives 4294967295, and 0.5 gives 2147483647
    // after the fraction is cut. The product is taken in double because a float would round
    // 4294967295 up to 2^32, which no GLuint holds.
    for (size_t i = 0; i < count; i++) c->depth[i] = (GLuint)((double)values[i] * 4294967295.0);
    if (width) *width = w;
    if (height) *height = h;
    if (bytesPerValue) *bytesPerValue = (GLint)sizeof(GLuint);
    if (buffer) *buffer = c->depth;
    return GL_TRUE;
}

GLboolean OSMesaGetColorBuffer(OSMesaContext c, GLint *width, GLint *height, GLint *format,
                               void **buffer) {
    if (!isLive(c) || !c->buffer) {
        if (width) *width = 0;
        if (height) *height = 0;
        if (format) *format = 0;
        if (buffer) *buffer = nullptr;
        return GL_FALSE;
    }
    if (width) *width = c->width;
    if (height) *height = c->height;
    if (format) *format = (GLint)c->format;
    // This is the caller's own memory from the last bind, not a copy as with the depth values.
    if (buffer) *buffer = c->buffer;
    return GL_TRUE;
}

OSMESAproc OSMesaGetProcAddress(const char *funcName) {
    if (!funcName) return nullptr;
    if (OSMESAproc own = lookUpProc(kProcs, funcName)) return own;
    // vexaGetProcAddress also knows the vexa* functions; this test keeps them from being found
    // through the OSMesa interface.
    if (strncmp(funcName, "gl", 2) != 0) return nullptr;
    return reinterpret_cast<OSMESAproc>(vexaGetProcAddress(funcName));
}

void OSMesaColorClamp(GLboolean) {}

void OSMesaPostprocess(OSMesaContext, const char *, GLuint) {}
