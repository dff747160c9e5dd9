// Moving client images between application memory (pack and unpack modes) and tight buffers.
#include <string.h>
#include "context/context.h"
#include "pixel/pixel.h"

// Client images move between application memory, laid out by the pack or unpack modes, and tight
// buffers whose rows are whole bytes with no other padding. layoutOf turns one set of modes into a
// row stride and a first-element position; __glFillImage and __glEmptyImage then walk the rows,
// copying whole elements, or single bits for GL_BITMAP. The client byte counts repeat that
// arithmetic with saturation, so a huge image yields UINT64_MAX instead of a wrapped small number.
// The sizes rest on the small switches that classify formats and types.
static constexpr GLubyte reversedBits(unsigned v) {
    unsigned r = 0;
    for (int i = 0; i < 8; i++)
        if (v & (1u << i)) r |= 0x80u >> i;
    return (GLubyte)r;
}

#define R4(n)  reversedBits(n), reversedBits(n + 1), reversedBits(n + 2), reversedBits(n + 3)
#define R16(n) R4(n), R4(n + 4), R4(n + 8), R4(n + 12)
#define R64(n) R16(n), R16(n + 16), R16(n + 32), R16(n + 48)
// The macros pass consecutive indices, so entry n holds n reversed: entry 1 is 0x80 and entry 6
// (00000110) is 0x60.
const GLubyte __glMsbToLsbTable[256] = {R64(0), R64(64), R64(128), R64(192)};
#undef R64
#undef R16
#undef R4

GLint __glPackedComponents(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV:
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV: return 3;
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV: return 4;
    default: return 0;
    }
}

bool __glIsPixelType(GLenum type) {
    // GL_BYTE to GL_FLOAT are consecutive values and GL_BITMAP lies outside them, so a caller that
    // takes bitmaps tests for them separately, as __glDrawPixels_size does.
    return (type >= GL_BYTE && type <= GL_FLOAT) || __glPackedComponents(type) != 0;
}

bool __glIsColorFormat(GLenum format) {
    // The range starts just above GL_DEPTH_COMPONENT, which keeps depth, stencil and colour index
    // out.
    return (format >= GL_RED && format <= GL_LUMINANCE_ALPHA) || format == GL_ABGR_EXT ||
           format == GL_BGR || format == GL_BGRA;
}

GLenum __glPackedFormatError(GLenum format, GLenum type) {
    switch (__glPackedComponents(type)) {
    // GL_BGR is refused here although it has three components too.
    case 3: return format == GL_RGB ? GL_NO_ERROR : GL_INVALID_OPERATION;
    case 4:
        return format == GL_RGBA || format == GL_BGRA || format == GL_ABGR_EXT
                   ? GL_NO_ERROR
                   : GL_INVALID_OPERATION;
    default: return GL_NO_ERROR;
    }
}

GLenum __glByteLayoutType(GLenum type, GLboolean swap) {
    const bool little = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, swapped = swap != GL_FALSE;
    // On a little-endian machine the _REV type keeps its first component in the lowest-addressed
    // byte, so unswapped it reads as plain bytes. Swapping reverses the bytes, and then
    // GL_UNSIGNED_INT_8_8_8_8 qualifies instead.
    if ((type == GL_UNSIGNED_INT_8_8_8_8_REV && little != swapped) ||
        (type == GL_UNSIGNED_INT_8_8_8_8 && little == swapped))
        return GL_UNSIGNED_BYTE;
    return type;
}

GLint __glBytesPerElement(GLenum type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV: return 2;
    case GL_BITMAP: return 0;
    // Unknown values land here as well as the 32-bit types, so the type has to be checked before
    // its size is asked for.
    default: return 4;
    }
}

// GL_ABGR_EXT and GL_BGRA groups are four elements like GL_RGBA; a packed group is one.
GLint __glElementsPerGroup(GLenum format, GLenum type) {
    // Tested before the format because one packed element holds the whole pixel: GL_RGBA as
    // 4_4_4_4 is one element of 2 bytes, not four.
    if (__glPackedComponents(type)) return 1;
    switch (format) {
    case GL_RGB:
    case GL_BGR: return 3;
    case GL_RGBA:
    case GL_BGRA:
    case GL_ABGR_EXT: return 4;
    case GL_LUMINANCE_ALPHA: return 2;
    default: return 1;
    }
}

GLboolean __glIsIndex(GLenum format) {
    return format == GL_COLOR_INDEX || format == GL_STENCIL_INDEX ? GL_TRUE : GL_FALSE;
}

// Bytes of one tight row.
static uint64_t tightRowBytes(GLsizei width, GLenum format, GLenum type) {
    const uint64_t elements =
        (uint64_t)(width > 0 ? width : 0) * (uint64_t)__glElementsPerGroup(format, type);
    // Bitmaps need their own sum because their element size is 0. Ten one-element pixels take (10
    // + 7) / 8 = 2 bytes.
    return type == GL_BITMAP ? (elements + 7) / 8 : elements * (uint64_t)__glBytesPerElement(type);
}

uint64_t __glImageSize(GLsizei width, GLsizei height, GLenum format, GLenum type) {
    return (uint64_t)(height > 0 ? height : 0) * tightRowBytes(width, format, type);
}

GLint __glDrawPixels_size(GLenum format, GLenum type, GLsizei width, GLsizei height) {
    const bool formatOk =
        __glIsColorFormat(format) || __glIsIndex(format) || format == GL_DEPTH_COMPONENT;
    if (!formatOk || !(__glIsPixelType(type) || type == GL_BITMAP)) return -(GLint)GL_INVALID_ENUM;
    const uint64_t size = __glImageSize(width, height, format, type);
    // Clamped because a larger count could turn negative in the cast and be taken for an error
    // code.
    return size > 0x7FFFFFFFu ? 0x7FFFFFFF : (GLint)size;
}

// Where an image lies in application memory under one set of pack or unpack modes.
struct ClientLayout {
    int64_t stride;      // bytes from one row to the next
    int64_t start;       // first element: bytes, or bits for GL_BITMAP
    int64_t rowBytes;    // tight bytes of one row (bits for GL_BITMAP)
    GLint elementBytes;  // 0 for GL_BITMAP
    bool swap, lsbFirst;
};

// Rounds a non-negative v up to a multiple of alignment, which must be positive: 15 at alignment 4
// gives 18 / 4 * 4 = 16.
static int64_t alignUp(int64_t v, GLint alignment) {
    return (v + alignment - 1) / alignment * alignment;
}

static ClientLayout layoutOf(const __glPixelPackModes &m, GLsizei width, GLenum format,
                             GLenum type) {
    ClientLayout l;
    const int64_t g = __glElementsPerGroup(format, type);
    // LineLength replaces the width only for the stride; rowBytes below still covers just width
    // pixels.
    const int64_t rowElements = g * (m.LineLength > 0 ? m.LineLength : width);
    const int64_t skip = g * m.SkipPixels;
    l.elementBytes = __glBytesPerElement(type);
    l.swap = m.SwapEndian && l.elementBytes > 1;
    l.lsbFirst = m.LsbFirst != 0;
    if (type == GL_BITMAP) {
        l.stride = alignUp((rowElements + 7) / 8, m.Alignment);
        // The stride is in bytes but the start in bits. A bitmap 10 wide at alignment 4 has stride
        // 4, so SkipLines 1 and SkipPixels 3 start it at bit 1 * 4 * 8 + 3 = 35.
        l.start = (int64_t)m.SkipLines * l.stride * 8 + skip;
        l.rowBytes = g * width;
    } else {
        // Five GL_RGB byte pixels at alignment 4 fill 15 bytes and get stride 16; SkipLines 1 and
        // SkipPixels 2 then give start 16 + 6 = 22.
        l.stride = alignUp(rowElements * l.elementBytes, m.Alignment);
        l.start = (int64_t)m.SkipLines * l.stride + skip * l.elementBytes;
        l.rowBytes = g * width * l.elementBytes;
    }
    return l;
}

int64_t __glClientRowOffset(const __glPixelPackModes &m, GLsizei width, GLenum format, GLenum type,
                            GLint row) {
    const ClientLayout l = layoutOf(m, width, format, type);
    return l.start + (int64_t)row * l.stride;
}

bool __glImageSliceModes(const __glPixelPackModes &m, GLsizei height, GLint z,
                         __glPixelPackModes *out) {
    const int64_t imageRows = m.ImageHeight > 0 ? m.ImageHeight : height;
    // With height 10, ImageHeight 0, SkipLines 3 and SkipImages 1, image 2 starts at row 3 + (1 +
    // 2) * 10 = 33.
    const int64_t skip = m.SkipLines + ((int64_t)m.SkipImages + z) * imageRows;
    if (skip > 0x7FFFFFFF) return false;
    *out = m;
    out->SkipLines = (GLint)skip;
    // The image skip is now inside SkipLines; left set, it would be counted twice if these modes
    // were used for a 3D image again.
    out->SkipImages = out->ImageHeight = 0;
    return true;
}

static uint64_t addSat(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
static uint64_t mulSat(uint64_t a, uint64_t b) {
    return b && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

// The layout's sums again, saturated: every factor is below 2^36, a product may not be.
uint64_t __glClientImageBytes(const __glPixelPackModes &m, GLsizei width, GLsizei height,
                              GLenum format, GLenum type) {
    if (width <= 0 || height <= 0) return 0;
    const uint64_t g = (uint64_t)__glElementsPerGroup(format, type);
    const uint64_t rowElements = g * (uint64_t)(m.LineLength > 0 ? m.LineLength : width);
    // Full strides count only for the rows before the last, which ends at its last element. Five
    // GL_RGB byte pixels by 2 rows at alignment 4 need 16 + 15 = 31 bytes, not 32.
    const uint64_t lines = (uint64_t)m.SkipLines + (uint64_t)height - 1;
    if (type == GL_BITMAP) {
        const uint64_t stride = (uint64_t)alignUp((int64_t)(rowElements + 7) / 8, m.Alignment);
        const uint64_t bits = g * ((uint64_t)m.SkipPixels + (uint64_t)width);
        return addSat(mulSat(lines, stride), (bits + 7) / 8);
    }
    const uint64_t e = (uint64_t)__glBytesPerElement(type);
    const uint64_t stride = (uint64_t)alignUp((int64_t)(rowElements * e), m.Alignment);
    return addSat(mulSat(lines, stride), g * e * ((uint64_t)m.SkipPixels + (uint64_t)width));
}

uint64_t __glClientImage3DBytes(const __glPixelPackModes &m, GLsizei width, GLsizei height,
                                GLsizei depth, GLenum format, GLenum type) {
    __glPixelPackModes last;
    // Comes before the slice test so that an empty image reports 0 even under skips that reach too
    // far.
    if (depth <= 0 || width <= 0 || height <= 0) return 0;
    // Images follow each other upwards in memory, so the end of the last one bounds them all.
    if (!__glImageSliceModes(m, height, depth - 1, &last)) return UINT64_MAX;
    return __glClientImageBytes(last, width, height, format, type);
}

// Copies one row of elements, reversing each element's bytes when asked.
static void copyElements(GLubyte *dst, const GLubyte *src, int64_t bytes, GLint size, bool swap) {
    if (!swap) {
        memcpy(dst, src, (size_t)bytes);
        return;
    }
    // Needs size above 0, or the loop would not advance; layoutOf sets swap only for elements of
    // more than one byte. The buffers must not overlap, since bytes are read after others were
    // written.
    for (int64_t e = 0; e < bytes; e += size)
        for (GLint k = 0; k < size; k++) dst[e + k] = src[e + size - 1 - k];
}

static bool bitAt(const GLubyte *base, int64_t bit, bool lsbFirst) {
    GLubyte byte = base[bit >> 3];
    // Reversing the byte lets one mask serve both orders: bit 10 is mask 0x20 of byte 1, which is
    // 0x04 of the stored byte when lsbFirst is set.
    if (lsbFirst) byte = __glMsbToLsbTable[byte];
    return (byte & (0x80u >> (bit & 7))) != 0;
}

static void setBit(GLubyte *base, int64_t bit, bool lsbFirst, bool on) {
    const unsigned shift = (unsigned)(bit & 7);
    const GLubyte mask = (GLubyte)(lsbFirst ? 1u << shift : 0x80u >> shift);
    base[bit >> 3] = on ? (GLubyte)(base[bit >> 3] | mask) : (GLubyte)(base[bit >> 3] & ~mask);
}

void __glFillImage(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   const GLvoid *src, GLubyte *dst) {
    if (width <= 0 || height <= 0) return;
    const ClientLayout l = layoutOf(ctx->state.pixel_unpackModes, width, format, type);
    const GLubyte *in = static_cast<const GLubyte *>(src);
    const size_t outRow = (size_t)tightRowBytes(width, format, type);
    for (GLsizei r = 0; r < height; r++, dst += outRow) {
        if (type != GL_BITMAP) {
            copyElements(dst, in + l.start + r * l.stride, l.rowBytes, l.elementBytes, l.swap);
            continue;
        }
        // Only set bits are written below, so the row is cleared first; this also zeroes the
        // unused bits of its last byte.
        memset(dst, 0, outRow);
        const int64_t first = l.start + r * l.stride * 8;
        for (int64_t j = 0; j < l.rowBytes; j++)
            if (bitAt(in, first + j, l.lsbFirst)) setBit(dst, j, false, true);
    }
}

void __glEmptyImage(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format, GLenum type,
                    const GLubyte *src, GLvoid *dst) {
    if (width <= 0 || height <= 0) return;
    const ClientLayout l = layoutOf(ctx->state.pixel_packModes, width, format, type);
    GLubyte *out = static_cast<GLubyte *>(dst);
    const size_t inRow = (size_t)tightRowBytes(width, format, type);
    for (GLsizei r = 0; r < height; r++, src += inRow) {
        if (type != GL_BITMAP) {
            copyElements(out + l.start + r * l.stride, src, l.rowBytes, l.elementBytes, l.swap);
            continue;
        }
        const int64_t first = l.start + r * l.stride * 8;
        // Zeros are written as well as ones, and the row is not cleared first, so application bits
        // outside the image keep their values.
        for (int64_t j = 0; j < l.rowBytes; j++)
            setBit(out, first + j, l.lsbFirst, bitAt(src, j, false));
    }
}
