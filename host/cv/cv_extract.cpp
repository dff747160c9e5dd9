// Extractors: rows and single pixels of any input layout to __glPixel values,
// with the pixel-transfer scale, bias, index shift and offset applied.
#include "cv_internal.h"

#include <array>
#include <utility>

namespace cv {

// Index + Fraction as fixed point with 16 fraction bits, shifted (left for a
// positive shift, arithmetically right for a negative one), then offset.
static inline void transferIndex(const Transfer *t, int32_t index, int32_t frac, __glPixel *p) {
    // 64 bits hold any 32-bit index with its fraction: index 1 with fraction 32768 becomes 98304,
    // that is 1.5.
    int64_t fx = (int64_t)index * 65536 + frac;
    int32_t s = t->indexShift;
    // The left shift is done unsigned because shifting a negative or overflowing signed value is
    // undefined. Shifts of 64 or more, equally undefined, give 0.
    if (s > 0)
        fx = s < 64 ? (int64_t)((uint64_t)fx << s) : 0;
    else if (s < 0)
        fx = fx >> (s > -63 ? -s : 63);
    // The offset is added to the whole part only and wraps modulo 2^32. Index 3 with shift -1 and
    // offset 10 goes 196608, 98304, then Index 11 and Fraction 32768.
    p->Index = (int32_t)((uint32_t)((uint64_t)fx >> 16) + (uint32_t)t->indexOffset);
    p->Fraction = (int32_t)(fx & 0xFFFF);
}

// Colour components after scale and bias, clamped.
static inline void transferColour(const Transfer *t, const float v[4], __glPixel *p) {
    p->R = clamp01(v[0] * t->scale[0] + t->bias[0]);
    p->G = clamp01(v[1] * t->scale[1] + t->bias[1]);
    p->B = clamp01(v[2] * t->scale[2] + t->bias[2]);
    p->A = clamp01(v[3] * t->scale[3] + t->bias[3]);
    // Fields that do not apply to colour are zeroed so that a writer never meets stale values in a
    // reused pixel buffer.
    p->D = 0.0f;
    p->Index = p->Fraction = 0;
}

// Reads count pixels starting at pixel first. V fixes the element codec and F the format, so the
// kind and channel choices below are settled at compile time and leave no tests in the loop.
template <int V, int F>
static void readRow(const Transfer *t, const uint8_t *row, int64_t first, int32_t count,
                    __glPixel *out) {
    using C = typename CodecOf<V>::type;
    constexpr FormatDesc d = formats[F];
    for (int32_t i = 0; i < count; i++) {
        // Elements, not bytes, are counted here, because the codec scales by its own size: pixel 2
        // of a three-element format starts at element 6.
        const int64_t e = (first + i) * d.elements;
        __glPixel *p = out + i;
        p->Format = d.pixelFormat;
        if constexpr (d.kind == kindColour) {
            // Channels the format lacks keep these defaults, so GL_RED yields green and blue 0 and
            // alpha 1.
            float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            forEachElement<F>([&](auto k) {
                constexpr Channel ch = (Channel)formats[F].channel[decltype(k)::value];
                float c = C::toFloat(C::get(row, e + decltype(k)::value));
                // Luminance fills R, G and B and leaves alpha to its default or its own element;
                // intensity fills all four. The remaining colour channels number 0 to 3 and index
                // v directly, which also puts the reversed orders of GL_ABGR_EXT and GL_BGR right.
                if constexpr (ch == chL)
                    v[0] = v[1] = v[2] = c;
                else if constexpr (ch == chI)
                    v[0] = v[1] = v[2] = v[3] = c;
                else
                    v[ch & 3] = c;
            });
            transferColour(t, v, p);
        } else if constexpr (d.kind == kindDepth) {
            p->R = p->G = p->B = 0.0f;
            p->A = 1.0f;
            p->D = clamp01(C::toFloat(C::get(row, e)) * t->depthScale + t->depthBias);
            p->Index = p->Fraction = 0;
        } else {
            // Colour indices map through the one-entry default maps to 0.
            p->R = p->G = p->B = p->A = 0.0f;
            p->D = 0.0f;
            int32_t frac;
            // Only the float codecs produce a fraction: 2.25 gives index 2 and frac 16384.
            int32_t index = C::toIndex(C::get(row, e), &frac);
            transferIndex(t, index, frac, p);
        }
    }
}

// Packed groups: one element per pixel, each component c of b bits read as c / (2^b - 1).
template <int P, bool Swap, int F>
static void readPackedRow(const Transfer *t, const uint8_t *row, int64_t first, int32_t count,
                          __glPixel *out) {
    constexpr PackedDesc d = packedTypes[P];
    using C = Bytes<PackedStorage<d.bytes>, Swap>;
    for (int32_t i = 0; i < count; i++) {
        // The whole group is one element, so the pixel number is the element number, and any byte
        // swap is done before the fields are cut out.
        const uint32_t word = C::get(row, first + i);
        float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        forEachElement<F>([&](auto k) {
            constexpr int K = decltype(k)::value;
            constexpr uint32_t max = (1u << d.bits[K]) - 1;
            constexpr Channel ch = (Channel)formats[F].channel[K];
            // With GL_UNSIGNED_SHORT_5_6_5 the word 0xF800 has 31 in its first field and 0 in the
            // others. That reads as pure red for GL_RGB and pure blue for GL_BGR, as the format's
            // element order names the channels.
            v[ch & 3] = (float)((word >> d.shift[K]) & max) * (1.0f / (float)max);
        });
        out[i].Format = GL_RGBA;
        transferColour(t, v, out + i);
    }
}

// Wraps a row reader as a one-pixel call. Read is a template argument, so each layout gets its own
// function of the public extractor type and needs no second lookup per pixel.
template <RowReadProc Read>
static void extractPixel(void *state, int32_t x, int32_t y, const void *image, __glPixel *pixel) {
    const StateRec *s = stateOf(state);
    const ExtractPick &ex = s->ex;
    if (!image) {
        defaultPixel(pixel);
        return;
    }
    // Coordinates outside the picked image take the nearest edge pixel. This relies on width and
    // height being at least 1, which cvGLPickPixelExtractor ensures before installing.
    x = x < 0 ? 0 : (x >= ex.width ? ex.width - 1 : x);
    y = y < 0 ? 0 : (y >= ex.height ? ex.height - 1 : y);
    const uint8_t *row = static_cast<const uint8_t *>(image) + (ex.originRow + y) * ex.stride;
    Read(&s->transfer, row, ex.originPixel + x, 1, pixel);
}

// The expansion runs in the order of the Variant enum, so variantOf's result indexes the array
// directly.
template <int F, int... V>
constexpr std::array<RowReadProc, variantCount> readersOf(std::integer_sequence<int, V...>) {
    return {{&readRow<V, F>...}};
}

template <int F, int... V>
constexpr std::array<cvPixelExtractorProc, variantCount> extractorsOf(
    std::integer_sequence<int, V...>) {
    return {{&extractPixel<&readRow<V, F>>...}};
}

// Packed readers and extractors by [packed type][format][swap], for the pairs that fit.
template <int P, int F, bool Swap>
constexpr RowReadProc packedReader() {
    // The discarded branch is never instantiated. That matters because a component the packed type
    // lacks has 0 bits, which would make max 0 and the scale 1 / 0.
    if constexpr (packedFits(P, F))
        return &readPackedRow<P, Swap, F>;
    else
        return nullptr;
}

template <int P, int F, bool Swap>
constexpr cvPixelExtractorProc packedExtractor() {
    if constexpr (packedFits(P, F))
        return &extractPixel<&readPackedRow<P, Swap, F>>;
    else
        return nullptr;
}

template <int P, int... F>
constexpr PackedTable<RowReadProc> packedReadersOf(std::integer_sequence<int, F...>) {
    // Each pair holds the unswapped procedure first, matching the swapBytes != 0 index used at
    // lookup.
    return {{{{packedReader<P, F, false>(), packedReader<P, F, true>()}}...}};
}

template <int P, int... F>
constexpr PackedTable<cvPixelExtractorProc> packedExtractorsOf(std::integer_sequence<int, F...>) {
    return {{{{packedExtractor<P, F, false>(), packedExtractor<P, F, true>()}}...}};
}

template <int... P>
constexpr std::array<PackedTable<RowReadProc>, packedCount> packedReaderTable(
    std::integer_sequence<int, P...>) {
    return {{packedReadersOf<P>(std::make_integer_sequence<int, formatCount>())...}};
}

template <int... P>
constexpr std::array<PackedTable<cvPixelExtractorProc>, packedCount> packedExtractorTable(
    std::integer_sequence<int, P...>) {
    return {{packedExtractorsOf<P>(std::make_integer_sequence<int, formatCount>())...}};
}

template <int... F>
constexpr std::array<std::array<RowReadProc, variantCount>, formatCount> readerTable(
    std::integer_sequence<int, F...>) {
    return {{readersOf<F>(std::make_integer_sequence<int, variantCount>())...}};
}

template <int... F>
constexpr std::array<std::array<cvPixelExtractorProc, variantCount>, formatCount> extractorTable(
    std::integer_sequence<int, F...>) {
    return {{extractorsOf<F>(std::make_integer_sequence<int, variantCount>())...}};
}

// The tables are built at compile time. Plain ones are indexed [format][variant], packed ones
// [packed type][format][swap], and an empty packed entry means the format does not fit.
static constexpr auto readers = readerTable(std::make_integer_sequence<int, formatCount>());
static constexpr auto extractors = extractorTable(std::make_integer_sequence<int, formatCount>());
static constexpr auto packedReaders =
    packedReaderTable(std::make_integer_sequence<int, packedCount>());
static constexpr auto packedExtractors =
    packedExtractorTable(std::make_integer_sequence<int, packedCount>());

RowReadProc rowReader(const FormatRec *f) {
    if (f->formatId < 0) return nullptr;
    // A packed type that layoutType reports as unsigned bytes fails isPacked and is read through
    // the plain table instead.
    if (isPacked(f)) return packedReaders[f->packedId][f->formatId][f->swapBytes != 0];
    return readers[f->formatId][variantOf(f)];
}

// Must choose by the same rules as rowReader, or single pixels and whole rows of one layout would
// be read differently.
cvPixelExtractorProc extractorFor(const FormatRec *f) {
    if (f->formatId < 0) return nullptr;
    if (isPacked(f)) return packedExtractors[f->packedId][f->formatId][f->swapBytes != 0];
    return extractors[f->formatId][variantOf(f)];
}

}  // namespace cv

using namespace cv;

extern "C" void cvGLPickPixelExtractor(void *state, int32_t width, int32_t height) {
    StateRec *s = stateOf(state);
    cvPixelExtractorProc proc = extractorFor(&s->in);
    if (!proc || width <= 0 || height <= 0) {
        dropExtractor(s);
        return;
    }
    s->ex.width = width;
    s->ex.height = height;
    // Size, stride and skips are copied at the pick, so later changes to the input format need a
    // new pick to reach the extractor. The transfer is not copied; extractPixel reads it on each
    // call.
    s->ex.stride = rowStride(&s->in, s->in.rowLength > 0 ? s->in.rowLength : width, 0);
    s->ex.originRow = s->in.skipRows;
    s->ex.originPixel = s->in.skipPixels;
    s->procs.extractor = proc;
}
