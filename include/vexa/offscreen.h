// libVexa off-screen contexts: render with OpenGL into memory, with no window and no X server.
//
//     VexaConfig config = {VEXA_RGBA, 24, 8, 0, 0};
//     VexaContext *ctx = vexaCreateContext(&config, NULL);
//     unsigned char *pixels = malloc(640 * 480 * 4);
//     vexaMakeCurrent(ctx, pixels, GL_UNSIGNED_BYTE, 640, 480, 0, 1);
//     ... OpenGL calls ...
//     glFinish();  // pixels now hold the image, bottom row first
//     vexaDestroyContext(ctx);
//
// A context is current on at most one thread at a time; each thread has its own current context.
// All functions are safe to call with null or stale handles: they fail, they never crash.
#pragma once

#include <GL/gl.h>

#ifndef GL_UNSIGNED_SHORT_5_6_5
#define GL_UNSIGNED_SHORT_5_6_5 0x8363
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define VEXA_API __attribute__((visibility("default")))

typedef struct VexaContext VexaContext;
typedef void (*VexaProc)(void);

// Pixel formats of the caller's colour buffer. RGBA, BGRA, RGB, BGR and ARGB take
// GL_UNSIGNED_BYTE (bytes in that order); RGB_565 takes GL_UNSIGNED_SHORT_5_6_5 (red in the
// high bits).
#define VEXA_RGBA    1
#define VEXA_BGRA    2
#define VEXA_RGB     3
#define VEXA_BGR     4
#define VEXA_RGB_565 5
#define VEXA_ARGB    6

// What a context is created with. Bit counts of 0 mean no such buffer; any positive depth
// count gets the library's depth buffer, a positive stencil count 8 bits, a positive
// accumulation count 16 bits a channel. doubleBuffer gives a back buffer (rendering goes there
// until vexaSwapBuffers); off-screen programs normally leave it 0.
typedef struct VexaConfig {
    int format;  // VEXA_RGBA ... VEXA_ARGB
    int depthBits;
    int stencilBits;
    int accumBits;
    int doubleBuffer;
} VexaConfig;

// Creates a context, sharing display lists and texture objects with share when it is not
// null. Returns null for a bad config or when memory runs out. The context is not made current.
VEXA_API VexaContext *vexaCreateContext(const VexaConfig *config, VexaContext *share);

// Releases the context. If it is current on the calling thread, the thread is left with none;
// a context current on another thread is left alone.
VEXA_API void vexaDestroyContext(VexaContext *ctx);

// Makes ctx current on the calling thread and renders into buffer: width x height pixels of the
// context's format, rowLength pixels from one row to the next (0: width), the bottom row first
// when yUp is non-zero, else the top row first. Buffer and size may change at any call; the
// first call sets the viewport to the buffer's size. With a null buffer the library keeps the
// colour buffers itself at width x height (for window systems; see vexaGetColorBuffer).
// vexaMakeCurrent(NULL, NULL, 0, 0, 0, 0, 0) leaves the thread with no current context.
// Returns 1 on success, 0 for a bad context, type, size (below 1 or above
// VEXA_MAX_BUFFER_SIZE) or a row length below the width, and then nothing changes; 0 too when
// memory for the buffers runs out, which leaves the thread with no current context and ctx
// with no buffers until a make-current succeeds. A single-buffered VEXA_BGRA context renders
// straight into a word-aligned buffer; other formats, and double-buffered contexts (whose front
// buffer the caller's buffer shows from each vexaSwapBuffers), are converted into it at glFlush,
// glFinish and when the context is released or switched to another buffer.
#define VEXA_MAX_BUFFER_SIZE 16384
VEXA_API int vexaMakeCurrent(VexaContext *ctx, void *buffer, unsigned type, int width, int height,
                             int rowLength, int yUp);

// The calling thread's current context, or null.
VEXA_API VexaContext *vexaGetCurrentContext(void);

// The depth buffer: one float per pixel in [0, 1], rows bottom first, width floats apart.
// Returns 0 when the context has none.
VEXA_API int vexaGetDepthBuffer(VexaContext *ctx, int *width, int *height, int *bytesPerValue,
                                void **buffer);

// The address of a gl* or vexa* function this library implements, or null.
VEXA_API VexaProc vexaGetProcAddress(const char *name);

// For window systems. A context made current with a null buffer keeps its colour buffers
// itself: 32-bit pixels 0xAARRGGBB, rows bottom first, *rowPixels apart. which: 0 front, 1 back.
// Returns 0 when there is no such buffer. Valid until the next make-current or resize. For a
// caller's buffer rendered into directly, the front is that buffer's bottom row and *rowPixels
// is negative when its rows run top down.
VEXA_API int vexaGetColorBuffer(VexaContext *ctx, int which, const unsigned **pixels, int *width,
                                int *height, int *rowPixels);
// Exchanges the front and back colour buffers (a double-buffered context); the front then
// holds the frame just finished.
VEXA_API void vexaSwapBuffers(VexaContext *ctx);
// Called at glFlush and glFinish on the thread that made ctx current, after rendering is done
// (null: no hook). Window systems present single-buffered and front-buffer rendering here.
typedef void (*VexaFlushHook)(VexaContext *ctx, void *user);
VEXA_API void vexaSetFlushHook(VexaContext *ctx, VexaFlushHook hook, void *user);
// Copies the state groups of mask (glPushAttrib bits) from src to dst; 0 when dst is current on
// another thread or a handle is bad.
VEXA_API int vexaCopyContext(VexaContext *src, VexaContext *dst, unsigned long mask);
// Records GL_INVALID_OPERATION on the calling thread's current context (a stub of a GL name the
// library does not implement calls it).
VEXA_API void vexaRecordInvalidOperation(void);
// The OpenGL version the contexts of vexaCreateContext report as GL_VERSION (the environment
// variable ZGL_VERSION, 1.1, 1.2 or 1.3, overrides it); window systems refuse to create
// contexts of a higher version.
VEXA_API void vexaGetVersion(int *major, int *minor);

#ifdef __cplusplus
}
#endif
