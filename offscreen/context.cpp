// Off-screen contexts: creation, binding to a buffer on a thread, and release.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <set>

#include "api/g_api.h"
#include "api/handlers.h"
#include "raster/rasThreads.h"
#include "context/version.h"
#include "offscreen/offscreen_context.h"

#include <host/OS.h>

namespace {

// Tracks the live contexts and ties each to one thread and to a colour target, either the caller's
// memory or buffers the library keeps. Functions given a handle look it up in the live set under
// one lock before they use it; helpers ending in Locked expect that lock to be held already. A
// thread slot holds the address of the current core record, which is also the handle's address.
// Binding checks its arguments, publishes the outgoing frame, sets the new target and only then
// fills the slot.
std::mutex gLock;  // guards gLive and every context's binding
std::set<VexaContext *> gLive;

// Compares the pointer without dereferencing it, so a stale handle can be tested after its memory
// is freed.
bool isLive(VexaContext *c) { return c && gLive.count(c); }

// The calling thread's off-screen context, or null (none, or a window's context).
VexaContext *currentLocked() {
    const int32_t slot = __glThreadSlot();
    if (slot < 0) return nullptr;
    VexaContext *c = reinterpret_cast<VexaContext *>(tls_get(slot));
    return isLive(c) ? c : nullptr;
}

// Installed as the core's flush callback. The frame is published first so that the hook finds the
// caller's buffer up to date. No lock is taken here, which lets the hook call functions that take
// it, such as vexaGetColorBuffer().
void publishHook(__glContextRec *gc) {
    VexaContext *c = reinterpret_cast<VexaContext *>(gc);
    vexaPublishFrame(c);
    if (c->hook) c->hook(c, c->hookUser);
}

bool configOk(const VexaConfig *config) {
    return config && vexaFormatBytes(config->format) && config->depthBits >= 0 &&
           config->stencilBits >= 0 && config->accumBits >= 0;
}

VexaContext *allocateContext() {
    void *memory = nullptr;
    if (posix_memalign(&memory, 64, sizeof(VexaContext))) return nullptr;
    // Zeroing leaves the context unbound, without target or hook, and with its viewport still to
    // be set.
    memset(memory, 0, sizeof(VexaContext));
    VexaContext *c = static_cast<VexaContext *>(memory);
    c->allocation = memory;
    return c;
}

void setUpBuffers(VexaContext *c) {
    __glBufferMachine &b = c->gc.buffer;
    b.ColorBackEnabled = c->config.doubleBuffer != 0;
    b.DepthEnabled = c->config.depthBits > 0;
    b.StencilEnabled = c->config.stencilBits > 0;
    b.AccumEnabled = c->config.accumBits > 0;
    // A requested buffer keeps the bit count already in the record, so depthBits of 1 and 24 give
    // the same depth. This is why __glInitContext() has to run before this function.
    b.bitsDepth = b.DepthEnabled ? b.bitsDepth : 0;
    b.bitsStencil = b.StencilEnabled ? b.bitsStencil : 0;
    if (!b.AccumEnabled) b.bitsAccumRed = b.bitsAccumGreen = b.bitsAccumBlue = 0;
    if (!b.AccumEnabled) b.bitsAccumAlpha = 0;
    __glSetDefaultDrawBuffer(&c->gc);
}

// Leaves the thread with no current context after publishing the frame of the one it had.
void releaseLocked(VexaContext *current) {
    if (current) {
        rasSync(&current->gc);  // another thread may take the context next
        vexaPublishFrame(current);
        current->bound = false;
    }
    if (__glThreadSlot() >= 0) tls_set(__glThreadSlot(), nullptr);
}

bool typeOk(int format, unsigned type) {
    return type == (format == VEXA_RGB_565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE);
}

// Expects a rowLength of 0 to have been replaced by the width already; a 0 that gets here fails.
bool sizeOk(int width, int height, int rowLength) {
    if (width < 1 || height < 1 || width > VEXA_MAX_BUFFER_SIZE || height > VEXA_MAX_BUFFER_SIZE)
        return false;
    return rowLength >= width && rowLength <= VEXA_MAX_BUFFER_SIZE;
}

// The caller's BGRA buffer is the front buffer itself when single-buffered and word aligned.
bool canRenderDirect(const VexaContext *c, const void *buffer) {
    // Rows are written as 32-bit words, hence the alignment test. On a little-endian machine the
    // bytes B, G, R, A read as the word 0xAARRGGBB, the library's own pixel layout, so no
    // conversion is needed.
    return buffer && c->config.format == VEXA_BGRA && !c->config.doubleBuffer &&
           ((uintptr_t)buffer & 3) == 0;
}

bool bindBuffers(VexaContext *c, void *buffer, int width, int height, int rowLength, int yUp) {
    const bool direct = canRenderDirect(c, buffer);
    GLuint *rowZero = nullptr;
    GLint pitch = 0;
    if (direct) {
        GLuint *words = static_cast<GLuint *>(buffer);
        // Row zero is the bottom row. For 640 x 480 stored top down with a row length of 640, it
        // starts at word 479 * 640 = 306560 and the pitch is -640, so going up the image moves
        // back in memory.
        rowZero = yUp ? words : words + (size_t)(height - 1) * (size_t)rowLength;
        pitch = yUp ? rowLength : -rowLength;
    }
    // A null rowZero makes the library keep the buffers. The binding is recorded only after this
    // succeeds, so a failure leaves the old fields in place.
    if (!rasSetColorTarget(&c->gc, rowZero, pitch, width, height)) return false;
    c->target = buffer;
    c->direct = direct;
    c->width = width;
    c->height = height;
    c->rowLength = rowLength;
    c->yUp = yUp;
    return true;
}

}  // namespace

extern "C" VEXA_API VexaContext *vexaCreateContext(const VexaConfig *config, VexaContext *share) {
    if (!configOk(config)) return nullptr;
    std::lock_guard<std::mutex> hold(gLock);
    if (share && !isLive(share)) return nullptr;
    VexaContext *c = allocateContext();
    if (!c) return nullptr;
    __glInitContext(&c->gc);
    c->config = *config;
    setUpBuffers(c);
    c->gc.info.apiContext = GL_TRUE;
    c->gc.info.textureMaxS = c->gc.info.textureMaxT = __GL_API_TEXTURE_SIZE;
    __glSetStrings(&c->gc);
    if (share) {
        __glShareLists(&c->gc, &share->gc);
        __glShareTextures(&c->gc, &share->gc);
        __glShareBuffers(&c->gc, &share->gc);
    }
    // A null table means its storage could not be had. The context is not in gLive yet, so it is
    // torn down directly.
    if (!c->gc.list.shared || !c->gc.texture.shared || !c->gc.bufferObjects.shared) {
        __glDestroyContext(&c->gc);
        free(c->allocation);
        return nullptr;
    }
    c->gc.window.flushed = publishHook;
    // Inserted last, so no other call accepts the handle before it is complete.
    gLive.insert(c);
    return c;
}

extern "C" VEXA_API void vexaDestroyContext(VexaContext *c) {
    std::lock_guard<std::mutex> hold(gLock);
    if (!isLive(c)) return;
    if (c->bound && !pthread_equal(c->owner, pthread_self())) return;  // in use elsewhere
    // The release must come before the memory is freed: it publishes the last frame and clears the
    // slot that points into this record.
    if (currentLocked() == c) releaseLocked(c);
    gLive.erase(c);
    __glDestroyContext(&c->gc);
    free(c->allocation);
}

extern "C" VEXA_API int vexaMakeCurrent(VexaContext *c, void *buffer, unsigned type, int width,
                                        int height, int rowLength, int yUp) {
    const int32_t slot = __glEnsureThreadSlot();
    std::lock_guard<std::mutex> hold(gLock);
    VexaContext *current = currentLocked();
    if (!c) {
        if (buffer) return 0;
        releaseLocked(current);
        return 1;
    }
    if (!isLive(c) || (c->bound && !pthread_equal(c->owner, pthread_self()))) return 0;
    if (rowLength == 0) rowLength = width;
    // This and the other argument checks come before any change, so a refused call leaves the
    // current binding as it was.
    if (!sizeOk(width, height, rowLength)) return 0;
    if (buffer && !typeOk(c->config.format, type)) return 0;
    if (current && current != c) releaseLocked(current);
    // Must precede bindBuffers(), which overwrites the target that this frame belongs to.
    if (current == c) vexaPublishFrame(c);  // the old buffer gets its last frame
    if (!bindBuffers(c, buffer, width, height, rowLength, yUp ? 1 : 0)) {
        releaseLocked(c);  // out of memory: no buffers to render into
        return 0;
    }
    c->bound = true;
    c->owner = pthread_self();
    tls_set(slot, &c->gc);
    // Done only on the first successful bind. A context first bound at 640 x 480 and later at 800
    // x 600 keeps its 640 x 480 viewport until the program changes it.
    if (!c->sized) __glim_Viewport(&c->gc, 0, 0, width, height);
    c->sized = true;
    return 1;
}

extern "C" VEXA_API VexaContext *vexaGetCurrentContext(void) {
    std::lock_guard<std::mutex> hold(gLock);
    return currentLocked();
}

// Runs fn on a live context under the lock; false for a bad handle.
template <typename Fn>
static bool withContext(VexaContext *c, Fn fn) {
    // The mutex is not recursive, so fn must not call an exported function that takes gLock.
    std::lock_guard<std::mutex> hold(gLock);
    if (!isLive(c)) return false;
    rasSync(&c->gc);  // fn reads or changes the buffers
    fn(c);
    return true;
}

extern "C" VEXA_API void vexaSetFlushHook(VexaContext *c, VexaFlushHook hook, void *user) {
    withContext(c, [&](VexaContext *x) {
        x->hook = hook;
        x->hookUser = user;
    });
}

extern "C" VEXA_API int vexaGetDepthBuffer(VexaContext *c, int *width, int *height,
                                           int *bytesPerValue, void **buffer) {
    int ok = 0;
    withContext(c, [&](VexaContext *x) {
        const __glBufferMachine &b = x->gc.buffer;
        // Depth storage can still be null on a context that has never been bound, even if its
        // config asks for depth.
        if (!b.DepthEnabled || !b.Depth) return;
        if (width) *width = b.Width;
        if (height) *height = b.Height;
        if (bytesPerValue) *bytesPerValue = (int)sizeof(GLfloat);
        if (buffer) *buffer = b.Depth;
        ok = 1;
    });
    return ok;
}

extern "C" VEXA_API int vexaGetColorBuffer(VexaContext *c, int which, const unsigned **pixels,
                                           int *width, int *height, int *rowPixels) {
    int ok = 0;
    withContext(c, [&](VexaContext *x) {
        const __glBufferMachine &b = x->gc.buffer;
        // A which other than 0 or 1 selects null and so makes the call fail.
        const GLuint *buffer = which == 0 ? b.ColorFront : which == 1 ? b.ColorBack : nullptr;
        if (!buffer || b.ColorFrontHardware || b.ColorBackHardware) return;
        if (pixels) *pixels = buffer;
        if (width) *width = b.Width;
        if (height) *height = b.Height;
        if (rowPixels) *rowPixels = b.ColorPitch;
        ok = 1;
    });
    return ok;
}

extern "C" VEXA_API void vexaSwapBuffers(VexaContext *c) {
    withContext(c, [](VexaContext *x) {
        __glBufferMachine &b = x->gc.buffer;
        // A front buffer that is external is not exchanged, and a single-buffered context has
        // nothing to exchange.
        if (!b.ColorBackEnabled || !b.ColorBack || b.ColorFrontExternal) return;
        GLuint *front = b.ColorFront;
        b.ColorFront = b.ColorBack;
        b.ColorBack = front;
        // Published after the exchange, so the caller's buffer receives the frame just finished.
        vexaPublishFrame(x);
    });
}

extern "C" VEXA_API void vexaRecordInvalidOperation(void) {
    __glContextRec *gc = __glGetCurrentContext();
    if (gc) __glSetError(gc, GL_INVALID_OPERATION);
}

extern "C" VEXA_API void vexaGetVersion(int *major, int *minor) {
    __glVersion v = __glReportedVersion(true);
    if (major) *major = v.major;
    if (minor) *minor = v.minor;
}

extern "C" VEXA_API int vexaCopyContext(VexaContext *src, VexaContext *dst, unsigned long mask) {
    std::lock_guard<std::mutex> hold(gLock);
    if (!isLive(src) || !isLive(dst) || src == dst) return 0;
    if (dst->bound && !pthread_equal(dst->owner, pthread_self())) return 0;
    __glCopyAttributes(&dst->gc, &src->gc, (GLbitfield)mask);
    return 1;
}
