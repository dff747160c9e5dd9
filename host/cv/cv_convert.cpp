// Image addressing and rectangle conversion: the picked converter and
// cviPixelConverter_C share one row loop that takes, per call, a block copy,
// an unsigned-byte colour path or the general path through __glPixel rows.
#include "cv_internal.h"

namespace cv {

// Rows pass through a stack buffer in pieces of at most this many pixels; a 300-pixel row runs as
// 128, 128 and 44.
enum { chunkPixels = 128 };

// Bytes of one pixel group (0 for GL_BITMAP); a packed group is one element.
int64_t groupBytes(const FormatRec *f) {
    return f->packedId >= 0 ? f->typeBytes : (int64_t)formats[f->formatId].elements * f->typeBytes;
}

int64_t rowBytes(const FormatRec *f, int64_t pixels) {
    // With typeBytes 0 each element is one bit, so the bits round up to whole bytes: 10
    // one-element pixels take (10 + 7) / 8 = 2.
    if (f->typeBytes) return pixels * groupBytes(f);
    return (pixels * formats[f->formatId].elements + 7) / 8;
}

// Bytes from one row to the next: the row's bytes plus padding, rounded up
// to the alignment.
int64_t rowStride(const FormatRec *f, int64_t pixels, int64_t padding) {
    // Negative padding counts as 0. Five 3-byte pixels with alignment 4 give 15 bytes and a stride
    // of 18 / 4 * 4 = 16. The alignment must not be 0, since it divides.
    int64_t bytes = rowBytes(f, pixels) + (padding > 0 ? padding : 0);
    int64_t a = f->alignment;
    return (bytes + a - 1) / a * a;
}

static bool isUnsignedInteger(uint32_t type) {
    return type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_SHORT || type == GL_UNSIGNED_INT;
}

// Identical layouts whose values pass unchanged when the transfer is identity.
static int32_t copyBytesOf(const FormatRec *in, const FormatRec *out) {
    const uint32_t type = layoutType(in);
    if (in->formatId != out->formatId || type != layoutType(out) || in->typeBytes == 0) return 0;
    // Byte order matters only for elements wider than one byte. A packed type may have typeBytes
    // above 1 and still have GL_UNSIGNED_BYTE as its layout type; differing swap flags do not rule
    // out its copy.
    if (type != GL_UNSIGNED_BYTE && in->typeBytes > 1 && in->swapBytes != out->swapBytes) return 0;
    Kind kind = formats[in->formatId].kind;
    // A block copy must give what the general path would. That path clamps colour and depth to
    // 0..1, which changes negative signed values and out-of-range floats, and it cuts float
    // indices to 16 fraction bits, so those types are refused.
    bool exact =
        kind == kindIndex ? type != GL_FLOAT : isUnsignedInteger(type) || in->packedId >= 0;
    return exact ? (int32_t)groupBytes(in) : 0;
}

void pickRows(StateRec *s) {
    RowProcs &r = s->rows;
    // Clearing first keeps byte procedures and copyBytes of an earlier pick from surviving the
    // early return below.
    r = RowProcs{};
    r.read = rowReader(&s->in);
    r.write = rowWriter(&s->out);
    if (!r.read || !r.write) return;
    r.kind = formats[s->in.formatId].kind;
    r.read8 = rowReader8(&s->in);
    r.write8 = r.read8 ? rowWriter8(&s->out) : nullptr;
    // The byte procedures are kept or dropped as a pair, so convertRect needs to test only read8.
    if (!r.write8) r.read8 = nullptr;
    r.copyBytes = copyBytesOf(&s->in, &s->out);
}

static bool colourIdentity(const Transfer *t) {
    for (int i = 0; i < 4; i++)
        if (t->scale[i] != 1.0f || t->bias[i] != 0.0f) return false;
    return true;
}

// Only the transfer values that act on this kind count: a colour scale does not keep a depth image
// from being copied.
static bool identity(const Transfer *t, Kind kind) {
    switch (kind) {
    case kindColour: return colourIdentity(t);
    case kindDepth: return t->depthScale == 1.0f && t->depthBias == 0.0f;
    default: return t->indexShift == 0 && t->indexOffset == 0;
    }
}

// X counts pixels, Y counts rows and the strides count bytes. The skips are already added into X
// and Y.
struct Rect {
    const uint8_t *src;
    int64_t srcStride, srcX, srcY;
    uint8_t *dst;
    int64_t dstStride, dstX, dstY;
};

// One group size serves both sides because copyBytes is non-zero only for identical layouts.
static void copyRows(const StateRec *s, const Rect &q, int32_t w, int32_t h) {
    const int64_t g = s->rows.copyBytes;
    for (int32_t r = 0; r < h; r++)
        memmove(q.dst + (q.dstY + r) * q.dstStride + q.dstX * g,
                q.src + (q.srcY + r) * q.srcStride + q.srcX * g, (size_t)(w * g));
}

static void byteRows(const StateRec *s, const Rect &q, int32_t w, int32_t h) {
    uint8_t rgba[chunkPixels * 4];
    for (int32_t r = 0; r < h; r++) {
        const uint8_t *srow = q.src + (q.srcY + r) * q.srcStride;
        uint8_t *drow = q.dst + (q.dstY + r) * q.dstStride;
        for (int32_t i = 0; i < w; i += chunkPixels) {
            int32_t n = w - i < chunkPixels ? w - i : chunkPixels;
            s->rows.read8(srow, q.srcX + i, n, rgba);
            s->rows.write8(rgba, n, drow, q.dstX + i);
        }
    }
}

static void pixelRows(const StateRec *s, const Rect &q, int32_t w, int32_t h) {
    __glPixel px[chunkPixels];
    for (int32_t r = 0; r < h; r++) {
        const uint8_t *srow = q.src + (q.srcY + r) * q.srcStride;
        uint8_t *drow = q.dst + (q.dstY + r) * q.dstStride;
        for (int32_t i = 0; i < w; i += chunkPixels) {
            int32_t n = w - i < chunkPixels ? w - i : chunkPixels;
            s->rows.read(&s->transfer, srow, q.srcX + i, n, px);
            s->rows.write(px, n, drow, q.dstX + i);
        }
    }
}

static void convertRect(const StateRec *s, const Rect &q, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0 || !q.src || !q.dst || !s->rows.read) return;
    // The transfer is tested on each call, not at pick time, so a scale set after the pick takes
    // effect. The copy and byte paths take no Transfer and are valid only when it is the identity.
    bool plain = identity(&s->transfer, s->rows.kind);
    if (plain && s->rows.copyBytes)
        copyRows(s, q, w, h);
    else if (plain && s->rows.read8)
        byteRows(s, q, w, h);
    else
        pixelRows(s, q, w, h);
}

static void convertPicked(void *state, int32_t width, int32_t height, const void *source,
                          int32_t sourceX, int32_t sourceY, void *destination, int32_t destinationX,
                          int32_t destinationY) {
    const StateRec *s = stateOf(state);
    const FormatRec &in = s->in, &out = s->out;
    Rect q;
    q.src = static_cast<const uint8_t *>(source);
    // Without a row length the stride comes from the width given at the pick, not from this call's
    // width. After a pick of 64, a call for 16 pixels therefore converts part of a 64-pixel-wide
    // image.
    q.srcStride = rowStride(&in, in.rowLength > 0 ? in.rowLength : s->cv.width, 0);
    // Widening before the addition keeps a large skip plus offset from overflowing 32 bits.
    q.srcX = (int64_t)in.skipPixels + sourceX;
    q.srcY = (int64_t)in.skipRows + sourceY;
    q.dst = static_cast<uint8_t *>(destination);
    q.dstStride = rowStride(&out, out.rowLength > 0 ? out.rowLength : s->cv.destinationWidth, 0);
    q.dstX = (int64_t)out.skipPixels + destinationX;
    q.dstY = (int64_t)out.skipRows + destinationY;
    convertRect(s, q, width, height);
}

}  // namespace cv

using namespace cv;

extern "C" void cvGLPickConverter(void *state, int32_t width, int32_t destinationWidth) {
    StateRec *s = stateOf(state);
    dropConverter(s);
    pickRows(s);
    if (!s->rows.read || width < 0 || destinationWidth < 0) {
        dropConverter(s);
        return;
    }
    s->cv.width = width;
    s->cv.destinationWidth = destinationWidth;
    // Installed last, once the row procedures and both widths that convertPicked reads are in
    // place.
    s->procs.converter = convertPicked;
}

extern "C" void cviPixelConverter_C(void *state, const void *source, int32_t width, int32_t height,
                                    int32_t sourceSkipPixels, int32_t sourceSkipRows,
                                    int32_t sourceRowPadding, void *destination,
                                    int32_t destinationX, int32_t destinationY,
                                    int32_t destinationRowPadding) {
    StateRec *s = stateOf(state);
    // Picks the rows afresh on each call, into the same s->rows that convertPicked uses, but
    // leaves the installed converter alone.
    pickRows(s);
    if (!s->rows.read || width <= 0 || height <= 0) return;
    Rect q;
    q.src = static_cast<const uint8_t *>(source);
    // Skips and padding come from the arguments here; the records' row length and skips are not
    // used, though their alignment is. Width 5 at 3 bytes with padding 3 and alignment 4 gives 18,
    // rounded up to 20.
    q.srcStride = rowStride(&s->in, width, sourceRowPadding);
    q.srcX = sourceSkipPixels > 0 ? sourceSkipPixels : 0;
    q.srcY = sourceSkipRows > 0 ? sourceSkipRows : 0;
    q.dst = static_cast<uint8_t *>(destination);
    q.dstStride = rowStride(&s->out, width, destinationRowPadding);
    q.dstX = destinationX > 0 ? destinationX : 0;
    q.dstY = destinationY > 0 ? destinationY : 0;
    convertRect(s, q, width, height);
}
