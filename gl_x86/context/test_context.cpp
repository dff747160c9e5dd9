// The test-context API: off-screen contexts for the test suite.
#include "context/context.h"
#include "api/handlers.h"

#include <stdlib.h>

#include <host/OS.h>
#include <vexa/testing.h>

// Off-screen contexts: the record's storage is kept just before the aligned record.
struct OffscreenHeader {
    // Holds the pointer malloc returned. The aligned context pointer cannot be passed to free, so
    // vexaTestDestroyContext reads this one back.
    void *allocation;
};

static void ensureThreadSlot() {
    if (__gl_tlIndex == -1) __gl_tlIndex = tls_allocate();
}

extern "C" VEXA_EXPORT void vexaTestMakeCurrent(void *ctx) {
    ensureThreadSlot();
    tls_set(__gl_tlIndex, ctx);
}

extern "C" VEXA_EXPORT void *vexaTestCreateContext(int width, int height, unsigned flags) {
    if (width <= 0 || height <= 0) return NULL;
    // The extra 31 bytes let the record start on a 32-byte boundary wherever malloc places the
    // block.
    size_t bytes = sizeof(__glContextRec) + sizeof(OffscreenHeader) + 31;
    unsigned char *memory = (unsigned char *)malloc(bytes);
    if (!memory) return NULL;
    // Room for the header is added before rounding, so it fits below the record. With 8-byte
    // pointers, a block at 0x1008 gives 0x102F, rounded down to 0x1020.
    uintptr_t aligned = ((uintptr_t)memory + sizeof(OffscreenHeader) + 31) & ~(uintptr_t)31;
    __glContextRec *ctx = (__glContextRec *)aligned;
    __glInitContext(ctx);
    ((OffscreenHeader *)ctx)[-1].allocation = memory;
    ctx->buffer.ColorBackEnabled = (flags & VEXA_TEST_BACK) != 0;
    ctx->buffer.DepthEnabled = (flags & VEXA_TEST_DEPTH) != 0;
    ctx->buffer.StencilEnabled = (flags & VEXA_TEST_STENCIL) != 0;
    ctx->buffer.AccumEnabled = (flags & VEXA_TEST_ACCUM) != 0;
    __glSetDefaultDrawBuffer(ctx);
    __glSetStrings(ctx);
    // The new context stays current on the calling thread after return, replacing whatever was
    // current there.
    vexaTestMakeCurrent(ctx);
    __glim_Viewport(ctx, 0, 0, width, height);
    rasResizeBuffers(ctx, width, height);
    return ctx;
}

extern "C" VEXA_EXPORT void vexaTestDestroyContext(void *handle) {
    if (!handle) return;
    __glContextRec *ctx = (__glContextRec *)handle;
    // Only the calling thread's slot is cleared, so the context must not be current on another
    // thread.
    if (__gl_tlIndex != -1 && tls_get(__gl_tlIndex) == ctx) tls_set(__gl_tlIndex, NULL);
    void *memory = ((OffscreenHeader *)ctx)[-1].allocation;
    __glDestroyContext(ctx);
    free(memory);
}
