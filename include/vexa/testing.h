// Off-screen contexts for tests and tools, in one call each: a context of a given size with the
// buffers the flags ask for, its colour buffers kept by the library, current on the calling
// thread. A thin layer over <vexa/offscreen.h>.
#pragma once
#include <vexa/offscreen.h>

#define VEXA_TEST_BACK    0x1u
#define VEXA_TEST_DEPTH   0x2u
#define VEXA_TEST_STENCIL 0x4u
#define VEXA_TEST_ACCUM   0x8u
#define VEXA_TEST_ALL     (VEXA_TEST_BACK | VEXA_TEST_DEPTH | VEXA_TEST_STENCIL | VEXA_TEST_ACCUM)

// Makes ctx current on the calling thread at its present size (null: no current context).
static inline void vexaTestMakeCurrent(void *ctx) {
    VexaContext *c = (VexaContext *)ctx;
    int width = 0, height = 0;
    if (c && vexaGetColorBuffer(c, 0, 0, &width, &height, 0))
        vexaMakeCurrent(c, 0, 0, width, height, 0, 1);
    else
        vexaMakeCurrent(0, 0, 0, 0, 0, 0, 0);
}

// Creates a context of width x height with the requested buffers and makes it current on the
// calling thread. Returns null when storage cannot be had or the size is not positive.
static inline void *vexaTestCreateContext(int width, int height, unsigned flags) {
    VexaConfig config = {VEXA_BGRA, (flags & VEXA_TEST_DEPTH) ? 24 : 0,
                         (flags & VEXA_TEST_STENCIL) ? 8 : 0, (flags & VEXA_TEST_ACCUM) ? 16 : 0,
                         (flags & VEXA_TEST_BACK) ? 1 : 0};
    VexaContext *c = vexaCreateContext(&config, 0);
    if (c && !vexaMakeCurrent(c, 0, 0, width, height, 0, 1)) {
        vexaDestroyContext(c);
        c = 0;
    }
    return c;
}

// Releases everything the context owns; clears the thread slot if it was current.
static inline void vexaTestDestroyContext(void *ctx) { vexaDestroyContext((VexaContext *)ctx); }
