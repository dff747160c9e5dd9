// Converting the library's 32-bit rows (0xAARRGGBB) into the caller's pixel format.
#include <string.h>

#include "blit.h"
#include "offscreen/offscreen_context.h"
#include "raster/rasThreads.h"

typedef void (*RowProc)(void *dst, const GLuint *src, long n);

// Byte orders of the 8-bit formats: the shifts of the channels taken in order.
template <int S0, int S1, int S2>
static void threeBytes(void *dst, const GLuint *src, long n) {
    unsigned char *d = (unsigned char *)dst;
    for (long i = 0; i < n; i++, d += 3) {
        d[0] = (unsigned char)(src[i] >> S0);
        d[1] = (unsigned char)(src[i] >> S1);
        d[2] = (unsigned char)(src[i] >> S2);
    }
}

// Four-byte formats a word at a time (the bytes of a little-endian word, lowest first), so
// that the compiler can take several pixels a step.
template <GLuint (*Swizzle)(GLuint)>
static void fourBytes(void *dst, const GLuint *src, long n) {
    unsigned char *d = (unsigned char *)dst;
    for (long i = 0; i < n; i++) {
        const GLuint p = Swizzle(src[i]);
        memcpy(d + i * 4, &p, 4);
    }
}

// 0xAARRGGBB to the bytes R, G, B, A: red and blue change places.
static GLuint toRGBA(GLuint p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}
// 0xAARRGGBB to the bytes A, R, G, B: every byte changes place.
static GLuint toARGB(GLuint p) { return __builtin_bswap32(p); }

struct FormatInfo {
    int bytes;
    RowProc row;
};

static const FormatInfo kFormats[] = {
    {0, nullptr},               // unused
    {4, fourBytes<toRGBA>},     // VEXA_RGBA
    {4, __glCopyRow32},         // VEXA_BGRA
    {3, threeBytes<16, 8, 0>},  // VEXA_RGB
    {3, threeBytes<0, 8, 16>},  // VEXA_BGR
    {2, __glConvertRow16},      // VEXA_RGB_565
    {4, fourBytes<toARGB>},     // VEXA_ARGB
};

int vexaFormatBytes(int format) {
    if (format < VEXA_RGBA || format > VEXA_ARGB) return 0;
    return kFormats[format].bytes;
}

void vexaPublishFrame(VexaContext *c) {
    rasSync(&c->gc);
    const __glBufferMachine *b = &c->gc.buffer;
    if (!c->target || c->direct || !b->ColorFront || b->Width != c->width || b->Height != c->height)
        return;
    const FormatInfo &f = kFormats[c->config.format];
    const size_t pitch = (size_t)c->rowLength * (size_t)f.bytes;
    unsigned char *base = (unsigned char *)c->target;
    for (int y = 0; y < c->height; y++) {
        const int row = c->yUp ? y : c->height - 1 - y;
        f.row(base + (size_t)row * pitch, rasColorRow(b, b->ColorFront, y), c->width);
    }
}
