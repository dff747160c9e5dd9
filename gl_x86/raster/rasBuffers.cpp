// Frame-buffer allocation, row staging and clears.
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include "context/context.h"
#include "raster/rasThreads.h"

// Allocates and frees the colour, depth, stencil and accumulation buffers, stages single rows for
// the scanline code, and clears rectangles. The Hardware and External flags decide ownership: they
// tell which whole buffers are allocated and freed here and whether a Scanline pointer is its own
// block or an alias into a whole buffer. A row is handled by setting ScanlineY, calling
// rasLoadScanline, and then rasStoreScanline, which copies the pixels marked in ScanlineV to the
// draw targets. A clear is either queued or, after rasSync, carried out at once by rasClearRows.
#define __GL_BLOCK_SLACK 31  // spare bytes after each block that span code may touch

void memset_dword_f(void *dst, GLuint value, size_t count) {
    GLuint *d = static_cast<GLuint *>(dst);
    // Four equal bytes allow a plain memset: 0xFFFFFFFF passes, since 0xFF * 0x01010101 gives it
    // back. 0x3F800000, the bits of 1.0f, has a low byte of 0 and goes on to the word store.
    if ((value & 0xFFu) * 0x01010101u == value) {
        memset(d, (int)(value & 0xFFu), count * sizeof(GLuint));
        return;
    }
#if defined(__i386__) || defined(__x86_64__)
    // The string store: as fast as the C library's fill on both targets, needing no SSE.
    __asm__ volatile("rep stosl" : "+D"(d), "+c"(count) : "a"(value) : "memory");
#else
    const GLuint block[8] = {value, value, value, value, value, value, value, value};
    size_t i = 0;
    // memcpy makes no assumption about the type stored at dst, which matters because clearDepth
    // sends float memory here. With a count of 19, two blocks cover words 0 to 15 and the tail
    // loop writes the last three.
    for (; i + 8 <= count; i += 8) memcpy(d + i, block, sizeof block);
    for (; i < count; i++) memcpy(d + i, &value, sizeof value);
#endif
}

// Every draw buffer other than GL_BACK selects the front here, GL_FRONT_AND_BACK included, so in
// that mode rasLoadScanline reads the front row while rasColorTargets lists both buffers for
// writing.
GLuint *rasDrawColorBuffer(__glContextRec *ctx) {
    const __glBufferMachine *b = &ctx->buffer;
    if (ctx->state.drawBuffer == GL_BACK) return b->ColorBackHardware ? nullptr : b->ColorBack;
    return b->ColorFrontHardware ? nullptr : b->ColorFront;
}

static GLuint *softwareFront(const __glBufferMachine *b) {
    return b->ColorFrontHardware ? nullptr : b->ColorFront;
}

static GLuint *softwareBack(const __glBufferMachine *b) {
    return b->ColorBackHardware ? nullptr : b->ColorBack;
}

// The software colour buffers that colour writes reach: none for GL_NONE, both for
// GL_FRONT_AND_BACK, otherwise the one buffer the draw buffer selects.
int rasColorTargets(__glContextRec *ctx, GLuint *targets[2]) {
    const __glBufferMachine *b = &ctx->buffer;
    GLuint *candidates[2] = {nullptr, nullptr};
    switch (ctx->state.drawBuffer) {
    case GL_NONE: break;
    case GL_FRONT_AND_BACK:
        candidates[0] = softwareFront(b);
        candidates[1] = softwareBack(b);
        break;
    default: candidates[0] = rasDrawColorBuffer(ctx); break;
    }
    int count = 0;
    // Null candidates are dropped and a buffer that appears twice is listed once. targets[0] is
    // read only when count shows it has been filled.
    for (GLuint *c : candidates)
        if (c && (count == 0 || targets[0] != c)) targets[count++] = c;
    return count;
}

bool rasDrawsToFront(const __glContextRec *ctx) {
    return ctx->state.drawBuffer == GL_FRONT || ctx->state.drawBuffer == GL_FRONT_AND_BACK;
}

// Allocates count zeroed elements of elemSize bytes plus the slack; null when the block could
// not be addressed as one object or the allocator fails.
static void *allocBlock(__glContextRec *ctx, uint64_t count, size_t elemSize) {
    // Dividing the limit keeps the test itself from overflowing, and the cast below is exact once
    // it has passed. With a 32-bit ptrdiff_t, 16-byte elements are limited to 134217726, so a
    // 16384 x 16384 accumulation buffer (268435456 pixels) is refused, while the same size at 4
    // bytes a pixel passes.
    if (count > (uint64_t)(PTRDIFF_MAX - __GL_BLOCK_SLACK) / elemSize) return nullptr;
    return __glCalloc(ctx, 1, (size_t)count * elemSize + __GL_BLOCK_SLACK);
}

// The flags must still describe the buffers as they were allocated, so this runs before
// clearHardwareFlags. Every pointer ends null, freed here or not, which is what lets ensure fill
// the slots again.
static void freeWholeBuffers(__glContextRec *ctx) {
    __glBufferMachine *b = &ctx->buffer;
    if (!b->ColorFrontHardware && !b->ColorFrontExternal) __glFree(ctx, b->ColorFront);
    if (!b->ColorBackHardware) __glFree(ctx, b->ColorBack);
    if (!b->DepthHardware) __glFree(ctx, b->Depth);
    if (!b->AccumHardware) __glFree(ctx, b->Accum);
    if (!b->StencilHardware) __glFree(ctx, b->Stencil);
    b->ColorFront = b->ColorBack = nullptr;
    b->Depth = b->Accum = nullptr;
    b->Stencil = nullptr;
}

// Row buffers of owned buffers are staging blocks; the others alias the whole buffers.
static void freeRowBuffers(__glContextRec *ctx) {
    __glBufferMachine *b = &ctx->buffer;
    __glFree(ctx, b->ScanlineFB);
    __glFree(ctx, b->ScanlineV);
    __glFree(ctx, b->ScanlinePrimary);
    // Without a hardware colour buffer, ScanlineFBIN points into a colour buffer or equals
    // ScanlineFB, which was freed just above, so freeing it too would be an error.
    if (b->ColorFrontHardware || b->ColorBackHardware) __glFree(ctx, b->ScanlineFBIN);
    if (b->AccumHardware) __glFree(ctx, b->ScanlineA);
    if (b->DepthHardware) __glFree(ctx, b->ScanlineZ);
    if (b->StencilHardware) __glFree(ctx, b->ScanlineS);
    b->ScanlineFB = b->ScanlineFBIN = nullptr;
    b->ScanlineA = b->ScanlineZ = nullptr;
    b->ScanlineS = b->ScanlineV = nullptr;
    b->ScanlinePrimary = nullptr;
}

static void clearHardwareFlags(__glBufferMachine *b) {
    b->ColorFrontHardware = b->ColorBackHardware = b->DepthHardware = 0;
    b->AccumHardware = b->StencilHardware = 0;
}

// Allocates `slot` when `wanted` and still empty; false when that fails.
template <typename T>
static bool ensure(__glContextRec *ctx, bool wanted, T *&slot, uint64_t count, size_t elemSize) {
    // A filled slot counts as success and keeps its contents, so allocateBuffers can run again
    // just to add what is missing.
    if (!wanted || slot) return true;
    slot = static_cast<T *>(allocBlock(ctx, count, elemSize));
    return slot != nullptr;
}

static bool allocateBuffers(__glContextRec *ctx) {
    __glBufferMachine *b = &ctx->buffer;
    // The product is taken in 64 bits, as 65536 x 65536 would not fit in 32; allocBlock then
    // judges whether the size is usable.
    const uint64_t W = (uint64_t)b->Width, area = W * (uint64_t)b->Height;
    const bool colorHw = b->ColorFrontHardware || b->ColorBackHardware;
    // After the first failure the && chain skips the remaining allocations but keeps the earlier
    // ones. Callers answer false with rasFreeBuffers, which releases them.
    bool ok = ensure(ctx, !b->ColorFrontHardware && !b->ColorFrontExternal, b->ColorFront, area, 4);
    ok = ok && ensure(ctx, b->ColorBackEnabled && !b->ColorBackHardware, b->ColorBack, area, 4);
    ok = ok && ensure(ctx, b->DepthEnabled && !b->DepthHardware, b->Depth, area, 4);
    ok = ok && ensure(ctx, b->AccumEnabled && !b->AccumHardware, b->Accum, area, 16);
    ok = ok && ensure(ctx, b->StencilEnabled && !b->StencilHardware, b->Stencil, area, 1);
    ok = ok && ensure(ctx, true, b->ScanlineFB, W, 4);
    ok = ok && ensure(ctx, colorHw, b->ScanlineFBIN, W, 4);
    ok = ok && ensure(ctx, b->AccumEnabled && b->AccumHardware, b->ScanlineA, W, 16);
    ok = ok && ensure(ctx, b->DepthEnabled && b->DepthHardware, b->ScanlineZ, W, 4);
    ok = ok && ensure(ctx, b->StencilEnabled && b->StencilHardware, b->ScanlineS, W, 1);
    ok = ok && ensure(ctx, true, b->ScanlineV, W, 1);
    ok = ok && ensure(ctx, true, b->ScanlinePrimary, W, 4);
    return ok;
}

// The flags are cleared only after both free functions have read them to tell owned blocks from
// the rest. The 0 x 0 size left behind makes rasLoadScanline and rasStoreScanline return early.
void rasFreeBuffers(__glContextRec *ctx) {
    rasSync(ctx);
    freeWholeBuffers(ctx);
    freeRowBuffers(ctx);
    ctx->buffer.Width = ctx->buffer.Height = 0;
    ctx->buffer.ColorFrontExternal = 0;
    clearHardwareFlags(&ctx->buffer);
    __glComputeClipBox(ctx);
}

// Fills in buffers missing at an unchanged size (a front buffer after the caller's went away).
static void completeBuffers(__glContextRec *ctx) {
    // An external front buffer keeps the pitch its caller gave. Once it is gone, rows are packed
    // again, so the pitch returns to Width even if it was negative before.
    if (!ctx->buffer.ColorFrontExternal) ctx->buffer.ColorPitch = ctx->buffer.Width;
    if (allocateBuffers(ctx)) return;
    rasFreeBuffers(ctx);
    __glSetError(ctx, GL_OUT_OF_MEMORY);
}

void rasResizeBuffers(__glContextRec *ctx, GLint width, GLint height) {
    rasSync(ctx);
    __glBufferMachine *b = &ctx->buffer;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // An unchanged size keeps the existing buffers and their contents and calls neither viewport
    // procedure.
    if (width == b->Width && height == b->Height) {
        if (width && height) completeBuffers(ctx);
        return;
    }
    // viewportDestroy is called only for a size that was not empty, and before the buffers and the
    // size change.
    if (b->Width && b->Height && ctx->procs.viewportDestroy) ctx->procs.viewportDestroy(ctx);
    freeWholeBuffers(ctx);
    if (width != b->Width) freeRowBuffers(ctx);
    b->Width = width;
    b->Height = height;
    if (!b->ColorFrontExternal) b->ColorPitch = width;
    if (!b->Sized && width && height) {
        // The scissor box starts as the whole window of the context's first size.
        b->Sized = 1;
        ctx->state.scissor_Width = width;
        ctx->state.scissor_Height = height;
    }
    // This comes after the frees, which need the old flags, and before viewportCreate, so that
    // flags set by that procedure are the ones allocateBuffers reads.
    clearHardwareFlags(b);
    if (width && height && ctx->procs.viewportCreate) ctx->procs.viewportCreate(ctx);
    if (!allocateBuffers(ctx)) {
        // The size falls back to 0 x 0, so a later call with the same width and height does not
        // take the unchanged-size path but tries the allocation again.
        rasFreeBuffers(ctx);
        __glSetError(ctx, GL_OUT_OF_MEMORY);
    }
    __glComputeClipBox(ctx);
}

bool rasSetColorTarget(__glContextRec *ctx, GLuint *rowZero, GLint pitch, GLint width,
                       GLint height) {
    rasSync(ctx);
    __glBufferMachine *b = &ctx->buffer;
    // The old pointer is the caller's memory, so it is dropped without a free.
    if (b->ColorFrontExternal)
        b->ColorFront = nullptr;
    else if (rowZero && !b->ColorFrontHardware) {
        // The library's own front buffer has to go now: once ColorFrontExternal is set,
        // freeWholeBuffers no longer frees it.
        __glFree(ctx, b->ColorFront);
        b->ColorFront = nullptr;
    }
    // Set before the resize, so that allocateBuffers makes no front buffer when the caller
    // supplies one, and does make one when rowZero is null.
    b->ColorFrontExternal = rowZero != nullptr;
    rasResizeBuffers(ctx, width, height);
    // Running out of memory leaves 0 x 0, which differs from the size asked for. A negative size
    // also ends here, because the resize raises it to 0.
    if (b->Width != width || b->Height != height) return false;
    if (rowZero) {
        // Stored after the resize, which nulls ColorFront when the size changes and sets
        // ColorPitch itself for an owned buffer.
        b->ColorFront = rowZero;
        b->ColorPitch = pitch;
    }
    return true;
}

void rasLoadScanline(__glContextRec *ctx, GLbitfield bits, GLint x1, GLint x2) {
    __glBufferMachine *b = &ctx->buffer;
    const GLint y = b->ScanlineY;
    if (x1 < 0) x1 = 0;
    if (x2 > b->Width) x2 = b->Width;
    if (x1 >= x2 || y < 0 || y >= b->Height) return;
    if (ctx->procs.bufferLoadScanline) ctx->procs.bufferLoadScanline(ctx, bits, x1, x2);
    // The aliases point at pixel 0 of the row, not at x1, so they are indexed by window x. With
    // Width 640 and y 2 the offset is 1280 pixels, or 5120 floats in the accumulation buffer.
    const size_t row = (size_t)y * (size_t)b->Width;
    if (!b->DepthHardware && b->Depth) b->ScanlineZ = b->Depth + row;
    if (!b->StencilHardware && b->Stencil) b->ScanlineS = b->Stencil + row;
    if (!b->AccumHardware && b->Accum) b->ScanlineA = b->Accum + row * 4;
    GLuint *draw = rasDrawColorBuffer(ctx);
    // With both colour buffers in software the row is read in place, without a copy. If either is
    // hardware, ScanlineFBIN is an owned block that freeRowBuffers will free, so it must not be
    // repointed; the pixels [x1, x2) are copied into it instead.
    if (!b->ColorFrontHardware && !b->ColorBackHardware)
        b->ScanlineFBIN = draw ? rasColorRow(b, draw, y) : b->ScanlineFB;
    else if (draw)
        memcpy(b->ScanlineFBIN + x1, rasColorRow(b, draw, y) + x1,
               (size_t)(x2 - x1) * sizeof(GLuint));
}

void rasStoreScanline(__glContextRec *ctx, GLbitfield bits, GLint x1, GLint x2) {
    __glBufferMachine *b = &ctx->buffer;
    const GLint y = b->ScanlineY;
    if (y < 0 || y >= b->Height) {
        if (ctx->info.debugOther)
            fprintf(stderr, "GLDebug libVexa: Attempted to store a scanline with Y=%i \n", y);
        return;
    }
    if (x1 < 0) x1 = 0;
    if (x2 > b->Width) x2 = b->Width;
    if (x1 >= x2) {
        if (ctx->info.debugOther)
            fprintf(stderr, "GLDebug libVexa: Attempted to store a scanline with X1=%i  X2=%i \n",
                    x1, x2);
        return;
    }
    // This mode marks the whole range valid and replaces its colours with opaque magenta: alpha,
    // red and blue 0xFF, green 0.
    if (ctx->software.PathColorEnable)
        for (GLint x = x1; x < x2; x++) {
            b->ScanlineV[x] = 1;
            b->ScanlineFB[x] = 0xFFFF00FFu;
        }
    if (ctx->procs.bufferStoreScanline) ctx->procs.bufferStoreScanline(ctx, bits, x1, x2);
    // Only colour needs copying back. Software depth, stencil and accumulation rows are aliases of
    // the buffers themselves, so changes made through them are already in place.
    if (!(bits & GL_COLOR_BUFFER_BIT)) return;
    GLuint *targets[2];
    const int count = rasColorTargets(ctx, targets);
    for (int i = 0; i < count; i++) {
        GLuint *dst = rasColorRow(b, targets[i], y);
        for (GLint x = x1; x < x2; x++)
            if (b->ScanlineV[x]) dst[x] = b->ScanlineFB[x];
    }
    // Called after the copy, so a software front buffer already holds the new pixels, and with the
    // range limited to the buffer's width.
    if (rasDrawsToFront(ctx) && ctx->procs.callback_StoreFrontScanline)
        ctx->procs.callback_StoreFrontScanline(ctx, x1, x2);
}

// The pixel rectangle a clear touches: the clip box when scissoring, else the whole buffer.
struct __glClearBox {
    // x1 and y1 are exclusive, so a box with x0 >= x1 or y0 >= y1 is empty.
    GLint x0, y0, x1, y1;
};

// hi itself is allowed because box edges are exclusive: for a width of 640, 700 becomes 640 and -5
// becomes 0.
static GLint clampTo(GLint v, GLint hi) { return v < 0 ? 0 : v > hi ? hi : v; }

static __glClearBox clearBox(const __glContextRec *ctx) {
    const rasState *s = &ctx->state;
    const GLint W = ctx->buffer.Width, H = ctx->buffer.Height;
    if (!s->scissor_Enabled) return {0, 0, W, H};
    return {clampTo(s->transformClipX0, W), clampTo(s->transformClipY0, H),
            clampTo(s->transformClipX1, W), clampTo(s->transformClipY1, H)};
}

// Fills the box of a 32-bit buffer whose rows are pitch words apart; bits outside writeMask
// keep their old value.
static void clearWords(GLuint *buf, GLint W, GLint pitch, const __glClearBox &box, GLuint value,
                       GLuint writeMask) {
    const size_t w = (size_t)(box.x1 - box.x0);
    // One fill can cover all rows only when they are complete and adjacent in memory. A negative
    // or padded pitch fails the test and goes row by row; a full 640 x 480 clear becomes a single
    // fill of 307200 words.
    if (writeMask == 0xFFFFFFFFu && box.x0 == 0 && box.x1 == W && pitch == W) {
        memset_dword_f(buf + (size_t)box.y0 * W, value, w * (size_t)(box.y1 - box.y0));
        return;
    }
    for (GLint y = box.y0; y < box.y1; y++) {
        // The signed product lets a negative pitch step down through memory.
        GLuint *row = buf + (ptrdiff_t)y * pitch + box.x0;
        if (writeMask == 0xFFFFFFFFu) {
            memset_dword_f(row, value, w);
            continue;
        }
        // With a mask of 0x00FF0000, an old word 0x11223344 and the value 0xAABBCCDD give
        // 0x11BB3344.
        for (size_t x = 0; x < w; x++) row[x] = (row[x] & ~writeMask) | (value & writeMask);
    }
}

// Packs blue in the lowest byte, then green, red and alpha, truncating each product: red 1, green
// 0.5, blue 0 and alpha 1 give 0xFFFF7F00, as 127.5 becomes 0x7F. Nothing is limited here, so the
// components must already lie in 0 to 1 or they would spill into neighbouring bytes.
static GLuint clearColorWord(const rasState *s) {
    const GLuint r = (GLuint)(s->color_ClearValue_R * 255.0f);
    const GLuint g = (GLuint)(s->color_ClearValue_G * 255.0f);
    const GLuint b = (GLuint)(s->color_ClearValue_B * 255.0f);
    const GLuint a = (GLuint)(s->color_ClearValue_A * 255.0f);
    return b | (g << 8) | (r << 16) | (a << 24);
}

// Uses the byte order of clearColorWord. All channels enabled gives 0xFFFFFFFF, which opens the
// fast fills in clearWords; none gives 0, on which clearColor stops.
static GLuint colorWriteMask(const rasState *s) {
    return (s->color_BlueWriteEnabled ? 0x000000FFu : 0u) |
           (s->color_GreenWriteEnabled ? 0x0000FF00u : 0u) |
           (s->color_RedWriteEnabled ? 0x00FF0000u : 0u) |
           (s->color_AlphaWriteEnabled ? 0xFF000000u : 0u);
}

// Shows the cleared rows of the front buffer through the window's scanline callback.
static void presentClearedRows(__glContextRec *ctx, GLuint *front, GLuint value,
                               const __glClearBox &box) {
    __glBufferMachine *b = &ctx->buffer;
    GLuint *savedIn = b->ScanlineFBIN;
    const GLint savedY = b->ScanlineY;
    // Without a software front buffer there is no row to show, so one staging row filled with the
    // clear value serves for every y.
    if (!front) memset_dword_f(b->ScanlineFB, value, (size_t)b->Width);
    for (GLint y = box.y0; y < box.y1; y++) {
        b->ScanlineFBIN = front ? rasColorRow(b, front, y) : b->ScanlineFB;
        b->ScanlineY = y;
        ctx->procs.callback_StoreFrontScanline(ctx, box.x0, box.x1);
    }
    // The callback works on ScanlineFBIN and ScanlineY, so both are borrowed for the loop and put
    // back. ScanlineFBIN may be an owned block that freeRowBuffers must still find.
    b->ScanlineFBIN = savedIn;
    b->ScanlineY = savedY;
}

static void clearColor(__glContextRec *ctx, const __glClearBox &box) {
    const GLuint value = clearColorWord(&ctx->state), writeMask = colorWriteMask(&ctx->state);
    if (!writeMask) return;
    GLuint *targets[2];
    const int count = rasColorTargets(ctx, targets);
    for (int i = 0; i < count; i++)
        clearWords(targets[i], ctx->buffer.Width, ctx->buffer.ColorPitch, box, value, writeMask);
    if (rasDrawsToFront(ctx) && ctx->procs.callback_StoreFrontScanline && ctx->buffer.ScanlineFB)
        presentClearedRows(ctx, softwareFront(&ctx->buffer), value, box);
}

static void clearDepth(__glContextRec *ctx, const __glClearBox &box) {
    const __glBufferMachine *b = &ctx->buffer;
    if (b->DepthEnabled != 1 || b->DepthHardware || !b->Depth) return;
    if (!ctx->state.depth_WriteEnabled) return;
    GLuint bits;
    // The float's bit pattern is copied unchanged so that the word fill can store it; 1.0f becomes
    // 0x3F800000. Depth rows are always Width apart, whatever ColorPitch is.
    memcpy(&bits, &ctx->state.depth_ClearValue, sizeof bits);
    clearWords(reinterpret_cast<GLuint *>(b->Depth), b->Width, b->Width, box, bits, 0xFFFFFFFFu);
}

static void clearStencil(__glContextRec *ctx, const __glClearBox &box) {
    const __glBufferMachine *b = &ctx->buffer;
    if (b->StencilEnabled != 1 || b->StencilHardware || !b->Stencil) return;
    // Value and mask are cut to the eight bits a stencil pixel holds, so 0x1FF acts as 0xFF.
    const GLubyte value = (GLubyte)ctx->state.stencil_ClearValue;
    const GLubyte mask = (GLubyte)ctx->state.stencil_WriteMask;
    if (!mask) return;
    const size_t w = (size_t)(box.x1 - box.x0);
    for (GLint y = box.y0; y < box.y1; y++) {
        GLubyte *row = b->Stencil + (size_t)y * b->Width + box.x0;
        if (mask == 0xFF) {
            memset(row, value, w);
            continue;
        }
        // An old value of 0xA5 with mask 0x0F and clear value 0x3C becomes 0xAC: the high half
        // stays and the low half is replaced.
        for (size_t x = 0; x < w; x++) row[x] = (GLubyte)((row[x] & ~mask) | (value & mask));
    }
}

static void clearAccum(__glContextRec *ctx, const __glClearBox &box) {
    const __glBufferMachine *b = &ctx->buffer;
    if (b->AccumEnabled != 1 || b->AccumHardware || !b->Accum) return;
    const rasState *s = &ctx->state;
    const GLfloat c[4] = {s->accum_ClearColor_R, s->accum_ClearColor_G, s->accum_ClearColor_B,
                          s->accum_ClearColor_A};
    for (GLint y = box.y0; y < box.y1; y++) {
        // Each pixel is four floats, so with Width 640, y 1 and x0 10 the row starts at float
        // 2600.
        GLfloat *row = b->Accum + ((size_t)y * b->Width + box.x0) * 4;
        for (GLint x = box.x0; x < box.x1; x++, row += 4) memcpy(row, c, sizeof c);
    }
}

void rasClearBuffers(__glContextRec *ctx, GLbitfield mask) {
    if (ctx->software.PathDisable) return;
    const __glClearBox box = clearBox(ctx);
    // A clear is queued only when no bufferClear procedure is installed. If the queue does not
    // take it, the work is done here in order: rasSync, the procedure, then the software buffers.
    if (!ctx->procs.bufferClear && rasQueueClear(ctx, mask, box.y0, box.y1)) return;
    rasSync(ctx);
    if (ctx->procs.bufferClear) ctx->procs.bufferClear(ctx, mask);
    rasClearRows(ctx, mask, box.y0, box.y1);
}

// The box is computed again from the current state and cut to [y0, y1), so a caller may pass any
// band of rows: a box of rows 100 to 300 and a band of 0 to 128 clear rows 100 to 127.
void rasClearRows(__glContextRec *ctx, GLbitfield mask, GLint y0, GLint y1) {
    __glClearBox box = clearBox(ctx);
    box.y0 = box.y0 > y0 ? box.y0 : y0;
    box.y1 = box.y1 < y1 ? box.y1 : y1;
    // The clear functions turn x1 - x0 into a size_t, where a negative width would become a huge
    // count, so empty and inverted boxes must stop here.
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    if (mask & GL_COLOR_BUFFER_BIT) clearColor(ctx, box);
    if (mask & GL_DEPTH_BUFFER_BIT) clearDepth(ctx, box);
    if (mask & GL_STENCIL_BUFFER_BIT) clearStencil(ctx, box);
    if (mask & GL_ACCUM_BUFFER_BIT) clearAccum(ctx, box);
}
