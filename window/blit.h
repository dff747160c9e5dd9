// The software blit: the front colour buffer, converted to the screen format, into the
// window's visible rectangles.
#pragma once
#include "context/context.h"

// One run of n pixels from 32-bit source pixels to the screen format.
typedef void (*__glBlitRowProc)(void *dst, const GLuint *src, long n);

struct __glBlitFormat {
    GLint bytesPerPixel;
    __glBlitRowProc row;
};

// The conversion for a screen pixel_format code, or null when the format is not drawn.
const __glBlitFormat *__glBlitFormatFor(uint32_t pixelFormat);

// Scalar conversions of one source pixel.
static inline uint16_t __glPixelTo565(GLuint p) {
    return (uint16_t)(((p & 0xF80000) >> 8) | ((p & 0xFC00) >> 5) | ((p & 0xF8) >> 3));
}
static inline uint16_t __glPixelTo555(GLuint p) {
    return (uint16_t)(((p & 0xF80000) >> 9) | ((p & 0xF800) >> 6) | ((p & 0xF8) >> 3));
}

// Row conversions: the destination aligned to 4 bytes pixel by pixel, the bulk four pixels a
// step, the last 0-3 pixels one by one.
void __glConvertRow16(void *dst, const GLuint *src, long n);
void __glConvertRow15(void *dst, const GLuint *src, long n);
void __glCopyRow32(void *dst, const GLuint *src, long n);

// Bulk conversions of count & ~3 pixels (count at least 4), four pixels a step.
void convertTo_RGB16_bulk(void *dst, const GLuint *src, long count);
void convertTo_RGB15_bulk(void *dst, const GLuint *src, long count);

// Copies the whole front buffer to the screen; the caller holds the window's lock.
void __glSoftwareBlit(__glContextRec *ctx);

// Shows columns [x1, x2) of row buffer.ScanlineY, taken from buffer.ScanlineFBIN.
void scanlineHandler(__glContextRec *ctx, GLint x1, GLint x2);
