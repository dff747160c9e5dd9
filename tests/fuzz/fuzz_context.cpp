// Fuzzer contexts through the public off-screen interface. Each renders into a buffer the
// fuzzer owns (or one the library keeps), in one of the pixel formats, with rows that may be
// longer than the width and either row order.
#include "fuzz_context.h"

#include <GL/gl.h>
#include <stdlib.h>
#include <string.h>
#include <vexa/offscreen.h>

namespace {

struct FuzzContext {
    VexaContext *context;
    int format;
    bool ownBuffer;  // else the library keeps the colour buffers
    void *pixels;
    int width, height, rowLength;
};

int bytesOf(int format) {
    return format == VEXA_RGB_565 ? 2 : (format == VEXA_RGB || format == VEXA_BGR) ? 3 : 4;
}

bool makeCurrent(const FuzzContext *f) {
    const unsigned type = f->format == VEXA_RGB_565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE;
    return vexaMakeCurrent(f->context, f->pixels, type, f->width, f->height, f->rowLength,
                           f->height & 1) != 0;
}

// Binds a fresh buffer of width x height on the calling thread; the old one is freed after.
void bind(FuzzContext *f, int width, int height) {
    void *old = f->pixels;
    f->width = width, f->height = height;
    f->rowLength = f->ownBuffer ? width + (height & 3) : 0;
    f->pixels = nullptr;
    if (f->ownBuffer) {
        const size_t bytes = (size_t)f->rowLength * (size_t)height * (size_t)bytesOf(f->format);
        f->pixels = malloc(bytes);
        memset(f->pixels, 0x5A, bytes);
    }
    if (!makeCurrent(f)) abort();  // a good config and size must bind
    free(old);
}

}  // namespace

FuzzHandle fuzzCreateContext(int width, int height, unsigned flags) {
    FuzzContext *f = new FuzzContext{
        nullptr, 1 + (int)((flags >> 4) & 7) % 5, !(flags & 0x80), nullptr, 0, 0, 0};
    const VexaConfig config = {f->format, (flags & 2) ? 24 : 0, (flags & 4) ? 8 : 0,
                               (flags & 8) ? 16 : 0, (flags & 1) ? 1 : 0};
    f->context = vexaCreateContext(&config, nullptr);
    if (!f->context) abort();
    bind(f, width, height);
    return f;
}

void fuzzMakeCurrent(FuzzHandle ctx) {
    const FuzzContext *f = static_cast<const FuzzContext *>(ctx);
    if (!f)
        vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
    else if (!makeCurrent(f))
        abort();
}

void fuzzResize(FuzzHandle ctx, int width, int height) {
    bind(static_cast<FuzzContext *>(ctx), width, height);
}

void fuzzDestroyContext(FuzzHandle ctx) {
    FuzzContext *f = static_cast<FuzzContext *>(ctx);
    vexaDestroyContext(f->context);
    free(f->pixels);
    delete f;
}
