// Writers: __glPixel rows to any output layout, and the unsigned-byte colour
// rows used when neither side needs more than eight bits per component.
#include "cv_internal.h"

#include <array>
#include <utility>

namespace cv {

// Writes rows of pixels into a client's memory layout, and moves rows between unsigned-byte
// layouts and R, G, B, A bytes. A separate function is instantiated for each combination of format
// and component variant, or of format, packed type and swapping, so the inner loops make no format
// decisions at run time. Tables built at compile time hold the functions, and rowWriter,
// rowReader8 and rowWriter8 index them with the ids of a format record. A null result means the
// combination is not supported, and callers have to test for it.
template <int V, int F>
static void writeRow(const __glPixel *in, int32_t count, uint8_t *row, int64_t first) {
    using C = typename CodecOf<V>::type;
    constexpr FormatDesc d = formats[F];
    for (int32_t i = 0; i < count; i++) {
        // Positions count elements from the row's start: with 3 elements per pixel, pixel 5 begins
        // at element 15. A byte pointer would not do, since a bitmap element has no byte address
        // of its own.
        const int64_t e = (first + i) * d.elements;
        const __glPixel *p = in + i;
        forEachElement<F>([&](auto k) {
            // The element number arrives in the type of k, so K is a constant and if constexpr
            // keeps just the branch for this channel.
            constexpr int K = decltype(k)::value;
            constexpr Channel ch = (Channel)formats[F].channel[K];
            if constexpr (ch == chR || ch == chL || ch == chI)
                C::put(row, e + K, C::fromFloat(p->R));
            else if constexpr (ch == chG)
                C::put(row, e + K, C::fromFloat(p->G));
            else if constexpr (ch == chB)
                C::put(row, e + K, C::fromFloat(p->B));
            else if constexpr (ch == chA)
                C::put(row, e + K, C::fromFloat(p->A));
            else if constexpr (ch == chD)
                C::put(row, e + K, C::fromFloat(p->D));
            else
                C::put(row, e + K, C::fromIndex(p->Index, p->Fraction));
        });
    }
}

// Packed groups: each component round(c * (2^b - 1)) in its bits.
template <int P, bool Swap, int F>
static void writePackedRow(const __glPixel *in, int32_t count, uint8_t *row, int64_t first) {
    constexpr PackedDesc d = packedTypes[P];
    using T = PackedStorage<d.bytes>;
    for (int32_t i = 0; i < count; i++) {
        // The order matters: ch & 3 below picks from this array, which relies on the low two bits
        // of chR, chG, chB and chA being 0, 1, 2 and 3.
        const float c[4] = {in[i].R, in[i].G, in[i].B, in[i].A};
        uint32_t word = 0;
        forEachElement<F>([&](auto k) {
            constexpr int K = decltype(k)::value;
            constexpr float max = (float)((1u << d.bits[K]) - 1);
            constexpr Channel ch = (Channel)formats[F].channel[K];
            // With 5 bits max is 31, so 0.5 becomes 15.5 + 0.5 = 16 before the shift. Clamping
            // keeps a component inside its bits; a larger value would spill into its neighbours.
            word |= (uint32_t)(clamp01(c[ch & 3]) * max + 0.5f) << d.shift[K];
        });
        // Swapping applies to the whole group, after all components are in place.
        Bytes<T, Swap>::put(row, first + i, (T)word);
    }
}

// Unsigned bytes to R, G, B, A bytes with the missing components 0, 0, 0, 255.
// Colour layouts only.
template <int F>
static void readRow8(const uint8_t *row, int64_t first, int32_t count, uint8_t *rgba) {
    constexpr FormatDesc d = formats[F];
    // Each element is one byte here, so the element offset is also the byte offset.
    const uint8_t *src = row + first * d.elements;
    for (int32_t i = 0; i < count; i++, src += d.elements, rgba += 4) {
        // The defaults go in first and the elements present overwrite them: an alpha-only byte 90
        // reads as 0, 0, 0, 90.
        rgba[0] = rgba[1] = rgba[2] = 0;
        rgba[3] = 255;
        forEachElement<F>([&](auto k) {
            constexpr int K = decltype(k)::value;
            constexpr Channel ch = (Channel)formats[F].channel[K];
            if constexpr (ch == chL)
                rgba[0] = rgba[1] = rgba[2] = src[K];
            else if constexpr (ch == chI)
                rgba[0] = rgba[1] = rgba[2] = rgba[3] = src[K];
            else
                rgba[ch & 3] = src[K];
        });
    }
}

// R, G, B, A bytes to a colour layout; luminance and intensity take R.
template <int F>
static void writeRow8(const uint8_t *rgba, int32_t count, uint8_t *row, int64_t first) {
    constexpr FormatDesc d = formats[F];
    uint8_t *dst = row + first * d.elements;
    for (int32_t i = 0; i < count; i++, dst += d.elements, rgba += 4)
        forEachElement<F>([&](auto k) {
            constexpr int K = decltype(k)::value;
            constexpr Channel ch = (Channel)formats[F].channel[K];
            // For a layout of luminance then alpha, the bytes 10, 20, 30, 40 become 10, 40.
            dst[K] = rgba[ch == chL || ch == chI ? 0 : ch & 3];
        });
}

template <int F, int... V>
constexpr std::array<RowWriteProc, variantCount> writersOf(std::integer_sequence<int, V...>) {
    // Entries follow the numeric order of the variants, so the value from variantOf is the index.
    return {{&writeRow<V, F>...}};
}

template <int... F>
constexpr std::array<std::array<RowWriteProc, variantCount>, formatCount> writerTable(
    std::integer_sequence<int, F...>) {
    return {{writersOf<F>(std::make_integer_sequence<int, variantCount>())...}};
}

template <int P, int F, bool Swap>
constexpr RowWriteProc packedWriter() {
    // A pairing that does not fit gets null, and writePackedRow is not instantiated for it.
    if constexpr (packedFits(P, F))
        return &writePackedRow<P, Swap, F>;
    else
        return nullptr;
}

template <int P, int... F>
constexpr PackedTable<RowWriteProc> packedWritersOf(std::integer_sequence<int, F...>) {
    // The unswapped writer comes first, matching the index swapBytes != 0 in rowWriter.
    return {{{{packedWriter<P, F, false>(), packedWriter<P, F, true>()}}...}};
}

template <int... P>
constexpr std::array<PackedTable<RowWriteProc>, packedCount> packedWriterTable(
    std::integer_sequence<int, P...>) {
    return {{packedWritersOf<P>(std::make_integer_sequence<int, formatCount>())...}};
}

template <int... F>
constexpr std::array<RowRead8Proc, formatCount> reader8Table(std::integer_sequence<int, F...>) {
    // The conditional still names readRow8 for each F, so that template must compile for
    // non-colour formats too, although their entries are null.
    return {{(formats[F].kind == kindColour ? &readRow8<F> : nullptr)...}};
}

template <int... F>
constexpr std::array<RowWrite8Proc, formatCount> writer8Table(std::integer_sequence<int, F...>) {
    return {{(formats[F].kind == kindColour ? &writeRow8<F> : nullptr)...}};
}

static constexpr auto writers = writerTable(std::make_integer_sequence<int, formatCount>());
static constexpr auto readers8 = reader8Table(std::make_integer_sequence<int, formatCount>());
static constexpr auto writers8 = writer8Table(std::make_integer_sequence<int, formatCount>());
static constexpr auto packedWriters =
    packedWriterTable(std::make_integer_sequence<int, packedCount>());

RowWriteProc rowWriter(const FormatRec *f) {
    if (f->formatId < 0) return nullptr;
    // Packed records have to leave here, because variantOf indexes tables that cover only the
    // plain types.
    if (isPacked(f)) return packedWriters[f->packedId][f->formatId][f->swapBytes != 0];
    return writers[f->formatId][variantOf(f)];
}

RowRead8Proc rowReader8(const FormatRec *f) {
    // Testing layoutType instead of the type lets 8-8-8-8 words whose bytes lie in component order
    // use the byte path.
    return f->formatId < 0 || layoutType(f) != GL_UNSIGNED_BYTE ? nullptr : readers8[f->formatId];
}

RowWrite8Proc rowWriter8(const FormatRec *f) {
    return f->formatId < 0 || layoutType(f) != GL_UNSIGNED_BYTE ? nullptr : writers8[f->formatId];
}

}  // namespace cv

using namespace cv;

extern "C" void cvGLWritePixelRow(void *state, const __glPixel *pixels, int32_t count, void *row) {
    RowWriteProc write = rowWriter(&stateOf(state)->out);
    // Writing starts at pixel 0 of the given row, so skipPixels and skipRows are not applied here.
    // An unsupported output format leaves the row untouched.
    if (write && count > 0 && pixels && row) write(pixels, count, static_cast<uint8_t *>(row), 0);
}
