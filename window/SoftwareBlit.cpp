// The software blit and the exported rectangle converters.
#include "blit.h"

#include <ZDirectGLWindow.h>
#include <string.h>
#include "raster/rasThreads.h"

// Converts 32-bit source pixels to the screen's 16-, 15- or 32-bit layout and writes them into the
// frame buffer or a caller's bitmap. A __glBlitFormat pairs a pixel size with a row converter, so
// the two screen paths and the exported rectangle converters differ only in how they find each
// row. Source images are stored bottom row first and destinations top row first, hence the
// vertical flip in the address sums. The screen paths clip against the window's visible
// rectangles, whose edges are inclusive; the exported converters do no clipping.
void convertTo_RGB16_bulk(void *dst, const GLuint *src, long count) {
    uint32_t *d = (uint32_t *)dst;
    for (long n = count & ~3L; n > 0; n -= 4, src += 4, d += 2) {
        d[0] = (uint32_t)__glPixelTo565(src[0]) | ((uint32_t)__glPixelTo565(src[1]) << 16);
        d[1] = (uint32_t)__glPixelTo565(src[2]) | ((uint32_t)__glPixelTo565(src[3]) << 16);
    }
}

// Each 32-bit store holds two pixels, the earlier one in the low half, which puts them in memory
// order on a little-endian machine. The last count & 3 pixels are left unwritten for the caller.
void convertTo_RGB15_bulk(void *dst, const GLuint *src, long count) {
    uint32_t *d = (uint32_t *)dst;
    for (long n = count & ~3L; n > 0; n -= 4, src += 4, d += 2) {
        d[0] = (uint32_t)__glPixelTo555(src[0]) | ((uint32_t)__glPixelTo555(src[1]) << 16);
        d[1] = (uint32_t)__glPixelTo555(src[2]) | ((uint32_t)__glPixelTo555(src[3]) << 16);
    }
}

template <uint16_t (*pixel)(GLuint), void (*bulk)(void *, const GLuint *, long)>
static void convertRow(void *dst, const GLuint *src, long n) {
    uint16_t *d = (uint16_t *)dst;
    // The bulk step stores 32-bit words, so d must be 4-byte aligned first. With n = 8 and d two
    // bytes past a boundary, one pixel goes here, four in bulk and three in the tail.
    for (; n > 0 && ((uintptr_t)d & 3); n--) *d++ = pixel(*src++);
    long four = n & ~3L;
    // Also keeps a zero or negative n away from the bulk converter.
    if (four >= 4) {
        bulk(d, src, four);
        d += four, src += four, n -= four;
    }
    for (; n > 0; n--) *d++ = pixel(*src++);
}

// Example: 0xFF8040 becomes 0xF800 | 0x0400 | 0x0008 = 0xFC08.
void __glConvertRow16(void *dst, const GLuint *src, long n) {
    convertRow<__glPixelTo565, convertTo_RGB16_bulk>(dst, src, n);
}

// Example: 0xFF8040 becomes 0x7C00 | 0x0200 | 0x0008 = 0x7E08; the top bit stays 0.
void __glConvertRow15(void *dst, const GLuint *src, long n) {
    convertRow<__glPixelTo555, convertTo_RGB15_bulk>(dst, src, n);
}

// The top byte of each pixel is copied too. n must not be negative, since the cast to size_t would
// turn it into a huge length.
void __glCopyRow32(void *dst, const GLuint *src, long n) { memcpy(dst, src, (size_t)n * 4); }

static const __glBlitFormat format565 = {2, __glConvertRow16};
static const __glBlitFormat format555 = {2, __glConvertRow15};
static const __glBlitFormat format32 = {4, __glCopyRow32};

// The result points to a static table entry, so callers must not free it, and they must handle
// null.
const __glBlitFormat *__glBlitFormatFor(uint32_t pixelFormat) {
    switch (pixelFormat) {
    case 0x0005: return &format565;
    case 0x0010:
    case 0x2010: return &format555;
    case 0x0008:
    case 0x2008: return &format32;
    default: return nullptr;
    }
}

static unsigned char *screenAt(const __glClipInfoStruct *ci, GLint x, GLint y, GLint bytes) {
    // Widening to ptrdiff_t before multiplying keeps the offset from being computed in 32 bits
    // where pointers are wider.
    return (unsigned char *)ci->frameBuffer + (ptrdiff_t)y * ci->bytes_per_row +
           (ptrdiff_t)x * bytes;
}

void __glSoftwareBlit(__glContextRec *ctx) {
    rasSync(ctx);
    const __glClipInfoStruct *ci = ctx->clipInfo;
    const GLuint *front = ctx->buffer.ColorFront;
    if (!ci || !ci->connected || !front || !ci->frameBuffer) return;
    const GLint w = ctx->buffer.Width, h = ctx->buffer.Height;
    const GLint glLeft = ctx->buffer.LocX, glTop = ctx->buffer.LocY;
    // Inclusive like the clip rectangles: LocX 10 and Width 100 give glRight 109.
    const GLint glRight = glLeft + w - 1, glBottom = glTop + h - 1;
    for (uint32_t i = 0; i < ci->clip_count; i++) {
        const __glClipRect &c = ci->crl[i];
        GLint left = c.Left > glLeft ? c.Left : glLeft,
              right = c.Right < glRight ? c.Right : glRight;
        GLint top = c.Top > glTop ? c.Top : glTop,
              bottom = c.Bottom < glBottom ? c.Bottom : glBottom;
        // Equal edges still mean one pixel column or row, so only a crossed pair is empty.
        if (left > right || top > bottom) continue;
        const __glBlitFormat *f = __glBlitFormatFor(ci->pixel_format);
        if (!f) continue;
        GLint skipX = left - glLeft, skipY = top - glTop;
        unsigned char *d = screenAt(ci, left, top, f->bytesPerPixel);
        // The top screen row is the last one in the buffer: with h = 4 and skipY = 1, reading
        // starts at buffer row 2.
        const GLuint *s = front + (ptrdiff_t)(h - 1 - skipY) * w + skipX;
        long n = right - left + 1;
        // The destination moves down the screen while the source steps back one row.
        for (GLint y = top; y <= bottom; y++, d += ci->bytes_per_row, s -= w) f->row(d, s, n);
    }
}

void scanlineHandler(__glContextRec *ctx, GLint x1, GLint x2) {
    const __glClipInfoStruct *ci = ctx->clipInfo;
    const GLuint *row = ctx->buffer.ScanlineFBIN;
    if (!ci || !ci->connected || !row || !ci->frameBuffer) return;
    const GLint y = ctx->buffer.LocY + ctx->buffer.Height - 1 - ctx->buffer.ScanlineY;
    const GLint sx1 = x1 + ctx->buffer.LocX, sx2 = x2 + ctx->buffer.LocX;
    for (uint32_t i = 0; i < ci->clip_count; i++) {
        const __glClipRect &c = ci->crl[i];
        if (y < c.Top || y > c.Bottom) continue;
        GLint left = sx1 > c.Left ? sx1 : c.Left;
        // The span excludes its end but c.Right is inclusive, hence the + 1.
        GLint end = sx2 < c.Right + 1 ? sx2 : c.Right + 1;
        if (left >= end) continue;
        const __glBlitFormat *f = __glBlitFormatFor(ci->pixel_format);
        if (!f) continue;
        // The row buffer is indexed by window column. With x1 = 10, LocX = 100 and c.Left = 115,
        // left - sx1 is 5 and reading starts at column 15.
        f->row(screenAt(ci, left, y, f->bytesPerPixel), row + x1 + (left - sx1), end - left);
    }
}

// srcY counts from the top of the image: srcHeight 10 and srcY 2 start at stored row 7. srcWidth
// is the source stride in pixels, dstBytesPerRow the destination stride in bytes. The caller must
// keep the rectangle inside both images.
static void convertRect(const __glBlitFormat &f, void *dst, void *src, long srcX, long srcY,
                        long srcWidth, long dstX, long dstY, long dstBytesPerRow, long width,
                        long height, long srcHeight) {
    // A negative width must not reach __glCopyRow32, which would take it as a huge size.
    if (width <= 0 || height <= 0) return;
    for (long j = 0; j < height; j++) {
        const GLuint *s = (const GLuint *)src + (srcHeight - 1 - srcY - j) * srcWidth + srcX;
        unsigned char *d =
            (unsigned char *)dst + (dstY + j) * dstBytesPerRow + dstX * f.bytesPerPixel;
        f.row(d, s, width);
    }
}

extern "C" void Convert32to16(void *dst, void *src, long srcX, long srcY, long srcWidth, long dstX,
                              long dstY, long dstBytesPerRow, long width, long height,
                              long srcHeight) {
    convertRect(format565, dst, src, srcX, srcY, srcWidth, dstX, dstY, dstBytesPerRow, width,
                height, srcHeight);
}

extern "C" void Convert32to15(void *dst, void *src, long srcX, long srcY, long srcWidth, long dstX,
                              long dstY, long dstBytesPerRow, long width, long height,
                              long srcHeight) {
    convertRect(format555, dst, src, srcX, srcY, srcWidth, dstX, dstY, dstBytesPerRow, width,
                height, srcHeight);
}

extern "C" void Convert32to32(void *dst, void *src, long srcX, long srcY, long srcWidth, long dstX,
                              long dstY, long dstBytesPerRow, long width, long height,
                              long srcHeight) {
    convertRect(format32, dst, src, srcX, srcY, srcWidth, dstX, dstY, dstBytesPerRow, width, height,
                srcHeight);
}
