// Private layouts and element codecs of the pixel-conversion library.
#pragma once
#include <GL/gl.h>
#include <host/cvlib.h>

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <array>
#include <type_traits>
#include <utility>

namespace cv {

// ---- formats ---------------------------------------------------------------

enum Channel : uint8_t { chR, chG, chB, chA, chL, chI, chD, chIndex };
enum Kind : uint8_t { kindColour, kindDepth, kindIndex };

struct FormatDesc {
    uint32_t gl;         // the GL format
    int32_t elements;    // elements per group
    uint8_t channel[4];  // what each element holds
    Kind kind;
    uint32_t pixelFormat;  // __glPixel::Format the extractor reports
};

enum { formatCount = 15 };

inline constexpr FormatDesc formats[formatCount] = {
    {GL_COLOR_INDEX, 1, {chIndex}, kindIndex, GL_COLOR_INDEX},
    {GL_STENCIL_INDEX, 1, {chIndex}, kindIndex, GL_STENCIL_INDEX},
    {GL_DEPTH_COMPONENT, 1, {chD}, kindDepth, GL_DEPTH_COMPONENT},
    {GL_RED, 1, {chR}, kindColour, GL_RGBA},
    {GL_GREEN, 1, {chG}, kindColour, GL_RGBA},
    {GL_BLUE, 1, {chB}, kindColour, GL_RGBA},
    {GL_ALPHA, 1, {chA}, kindColour, GL_RGBA},
    {GL_RGB, 3, {chR, chG, chB}, kindColour, GL_RGBA},
    {GL_RGBA, 4, {chR, chG, chB, chA}, kindColour, GL_RGBA},
    {GL_LUMINANCE, 1, {chL}, kindColour, GL_RGBA},
    {GL_LUMINANCE_ALPHA, 2, {chL, chA}, kindColour, GL_RGBA},
    {GL_ABGR_EXT, 4, {chA, chB, chG, chR}, kindColour, GL_RGBA},
    {GL_INTENSITY, 1, {chI}, kindColour, GL_RGBA},
    {GL_BGR, 3, {chB, chG, chR}, kindColour, GL_RGBA},
    {GL_BGRA, 4, {chB, chG, chR, chA}, kindColour, GL_RGBA},
};

// Packed pixel types: a whole group is one element of `bytes` bytes whose component k (in the
// format's element order) takes `bits[k]` bits from bit `shift[k]` up.
struct PackedDesc {
    uint32_t gl;
    int32_t bytes;
    int32_t components;
    uint8_t shift[4];
    uint8_t bits[4];
};

enum { packedCount = 12 };

inline constexpr PackedDesc packedTypes[packedCount] = {
    {GL_UNSIGNED_BYTE_3_3_2, 1, 3, {5, 2, 0}, {3, 3, 2}},
    {GL_UNSIGNED_BYTE_2_3_3_REV, 1, 3, {0, 3, 6}, {3, 3, 2}},
    {GL_UNSIGNED_SHORT_5_6_5, 2, 3, {11, 5, 0}, {5, 6, 5}},
    {GL_UNSIGNED_SHORT_5_6_5_REV, 2, 3, {0, 5, 11}, {5, 6, 5}},
    {GL_UNSIGNED_SHORT_4_4_4_4, 2, 4, {12, 8, 4, 0}, {4, 4, 4, 4}},
    {GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, 4, {0, 4, 8, 12}, {4, 4, 4, 4}},
    {GL_UNSIGNED_SHORT_5_5_5_1, 2, 4, {11, 6, 1, 0}, {5, 5, 5, 1}},
    {GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, 4, {0, 5, 10, 15}, {5, 5, 5, 1}},
    {GL_UNSIGNED_INT_8_8_8_8, 4, 4, {24, 16, 8, 0}, {8, 8, 8, 8}},
    {GL_UNSIGNED_INT_8_8_8_8_REV, 4, 4, {0, 8, 16, 24}, {8, 8, 8, 8}},
    {GL_UNSIGNED_INT_10_10_10_2, 4, 4, {22, 12, 2, 0}, {10, 10, 10, 2}},
    {GL_UNSIGNED_INT_2_10_10_10_REV, 4, 4, {0, 10, 20, 30}, {10, 10, 10, 2}},
};

// The element type of a packed group of `Bytes` bytes.
template <int Bytes>
using PackedStorage =
    std::conditional_t<Bytes == 1, uint8_t, std::conditional_t<Bytes == 2, uint16_t, uint32_t>>;

// A packed type fits a colour format with one element per component.
constexpr bool packedFits(int p, int f) {
    return formats[f].kind == kindColour && formats[f].elements == packedTypes[p].components;
}

// Calls fn(std::integral_constant<int, k>) for k = 0 .. N-1, unrolled at compile
// time so that per-element choices on the format are made by the compiler.
template <class Fn, int... K>
inline void forEachElementOf(Fn &&fn, std::integer_sequence<int, K...>) {
    (fn(std::integral_constant<int, K>()), ...);
}

template <int F, class Fn>
inline void forEachElement(Fn &&fn) {
    forEachElementOf(fn, std::make_integer_sequence<int, formats[F].elements>());
}

// ---- element codecs --------------------------------------------------------
// Each codec reads and writes element number `e` of a row, converts it to a
// normalised float and back, and to an index and back.

// Clamp to 0..1 (NaN -> 0), written so that it compiles to min/max instructions.
inline float clamp01(float v) {
    v = v > 0.0f ? v : 0.0f;
    return v < 1.0f ? v : 1.0f;
}

template <class T, bool Swap>
struct Bytes {
    static T get(const uint8_t *row, int64_t e) {
        uint8_t b[sizeof(T)];
        memcpy(b, row + e * (int64_t)sizeof(T), sizeof(T));
        if (Swap)
            for (size_t i = 0; i < sizeof(T) / 2; i++) {
                uint8_t t = b[i];
                b[i] = b[sizeof(T) - 1 - i];
                b[sizeof(T) - 1 - i] = t;
            }
        T v;
        memcpy(&v, b, sizeof(T));
        return v;
    }
    static void put(uint8_t *row, int64_t e, T v) {
        uint8_t b[sizeof(T)];
        memcpy(b, &v, sizeof(T));
        if (Swap)
            for (size_t i = 0; i < sizeof(T) / 2; i++) {
                uint8_t t = b[i];
                b[i] = b[sizeof(T) - 1 - i];
                b[sizeof(T) - 1 - i] = t;
            }
        memcpy(row + e * (int64_t)sizeof(T), b, sizeof(T));
    }
};

// Unsigned integers: c / (2^b - 1) and round(c * (2^b - 1)).
template <class T, bool Swap>
struct Unsigned : Bytes<T, Swap> {
    static constexpr double max = (double)(T) ~(T)0;
    static constexpr double scale = 1.0 / max;
    static float toFloat(T v) { return (float)(v * scale); }
    static T fromFloat(float c) {
        if constexpr (sizeof(T) <= 2)
            return (T)(clamp01(c) * (float)max + 0.5f);
        else
            return (T)(clamp01(c) * max + 0.5);
    }
    static int32_t toIndex(T v, int32_t *frac) {
        *frac = 0;
        return (int32_t)(uint32_t)v;
    }
    static T fromIndex(int32_t i, int32_t) { return (T)(uint32_t)i; }
};

// Signed integers: (2c + 1) / (2^b - 1) and floor(c * (2^b - 1) / 2).
template <class T, class U, bool Swap>
struct Signed : Bytes<T, Swap> {
    static constexpr double max = (double)(U) ~(U)0;
    static constexpr double scale = 1.0 / max;
    static float toFloat(T v) { return (float)((2.0 * v + 1.0) * scale); }
    static T fromFloat(float c) {
        if constexpr (sizeof(T) <= 2)
            return (T)(clamp01(c) * (float)(max * 0.5));
        else
            return (T)(clamp01(c) * max * 0.5);
    }
    static int32_t toIndex(T v, int32_t *frac) {
        *frac = 0;
        return (int32_t)v;
    }
    static T fromIndex(int32_t i, int32_t) { return (T)(U)(uint32_t)i; }
};

template <bool Swap>
struct Float : Bytes<float, Swap> {
    static float toFloat(float v) { return v; }
    static float fromFloat(float c) { return clamp01(c); }
    static int32_t toIndex(float v, int32_t *frac) {
        if (!(v > -2147483648.0f)) v = -2147483648.0f;  // NaN too
        if (v > 2147483520.0f) v = 2147483520.0f;
        float whole = floorf(v);
        int32_t f = (int32_t)((v - whole) * 65536.0f);
        *frac = f > 65535 ? 65535 : f;
        return (int32_t)whole;
    }
    static float fromIndex(int32_t i, int32_t frac) {
        return (float)i + (float)frac * (1.0f / 65536.0f);
    }
};

// One bit per element, most or least significant bit first in each byte.
template <bool Lsb>
struct Bit {
    static uint8_t mask(int64_t e) {
        return Lsb ? (uint8_t)(1u << (e & 7)) : (uint8_t)(0x80u >> (e & 7));
    }
    static uint8_t get(const uint8_t *row, int64_t e) { return (row[e >> 3] & mask(e)) ? 1 : 0; }
    static void put(uint8_t *row, int64_t e, uint8_t v) {
        if (v)
            row[e >> 3] |= mask(e);
        else
            row[e >> 3] &= (uint8_t)~mask(e);
    }
    static float toFloat(uint8_t v) { return (float)v; }
    static uint8_t fromFloat(float c) { return c >= 0.5f ? 1 : 0; }
    static int32_t toIndex(uint8_t v, int32_t *frac) {
        *frac = 0;
        return v;
    }
    static uint8_t fromIndex(int32_t i, int32_t) { return (uint8_t)(i & 1); }
};

// Element codec variants: the seven byte types, their byte-swapped forms and
// the two bit orders.
enum Variant {
    vU8,
    vS8,
    vU16,
    vS16,
    vU32,
    vS32,
    vF32,
    vU16s,
    vS16s,
    vU32s,
    vS32s,
    vF32s,
    vBitMsb,
    vBitLsb,
    variantCount
};

template <int V>
struct CodecOf;
template <>
struct CodecOf<vU8> {
    using type = Unsigned<uint8_t, false>;
};
template <>
struct CodecOf<vS8> {
    using type = Signed<int8_t, uint8_t, false>;
};
template <>
struct CodecOf<vU16> {
    using type = Unsigned<uint16_t, false>;
};
template <>
struct CodecOf<vS16> {
    using type = Signed<int16_t, uint16_t, false>;
};
template <>
struct CodecOf<vU32> {
    using type = Unsigned<uint32_t, false>;
};
template <>
struct CodecOf<vS32> {
    using type = Signed<int32_t, uint32_t, false>;
};
template <>
struct CodecOf<vF32> {
    using type = Float<false>;
};
template <>
struct CodecOf<vU16s> {
    using type = Unsigned<uint16_t, true>;
};
template <>
struct CodecOf<vS16s> {
    using type = Signed<int16_t, uint16_t, true>;
};
template <>
struct CodecOf<vU32s> {
    using type = Unsigned<uint32_t, true>;
};
template <>
struct CodecOf<vS32s> {
    using type = Signed<int32_t, uint32_t, true>;
};
template <>
struct CodecOf<vF32s> {
    using type = Float<true>;
};
template <>
struct CodecOf<vBitMsb> {
    using type = Bit<false>;
};
template <>
struct CodecOf<vBitLsb> {
    using type = Bit<true>;
};

// ---- records ---------------------------------------------------------------

struct FormatRec {
    uint32_t format, type;  // GL values as given
    int32_t formatId;       // index into `formats`, -1 without a valid format
    int32_t packedId;       // index into `packedTypes`, -1 for the other types
    int32_t typeBytes;      // bytes per element, 0 for GL_BITMAP
    int32_t swapBytes, lsbFirst, rowLength, skipRows, skipPixels, alignment;
};

struct Transfer {
    float scale[4], bias[4];  // R, G, B, A
    float depthScale, depthBias;
    int32_t indexShift, indexOffset, mapColor, mapStencil;
};

typedef void (*RowReadProc)(const Transfer *t, const uint8_t *row, int64_t first, int32_t count,
                            __glPixel *out);
typedef void (*RowWriteProc)(const __glPixel *in, int32_t count, uint8_t *row, int64_t first);
typedef void (*RowRead8Proc)(const uint8_t *row, int64_t first, int32_t count, uint8_t *rgba);
typedef void (*RowWrite8Proc)(const uint8_t *rgba, int32_t count, uint8_t *row, int64_t first);

// Row procedures for one input/output pair, chosen once per pick.
struct RowProcs {
    RowReadProc read;
    RowWriteProc write;
    RowRead8Proc read8;  // both set: unsigned-byte colour on both sides
    RowWrite8Proc write8;
    int32_t copyBytes;  // non-zero: identical layouts, bytes per group
    Kind kind;          // kind of the input
};

struct ExtractPick {
    int32_t width, height;
    int64_t stride, originRow, originPixel;
};

struct ConvertPick {
    int32_t width, destinationWidth;
};

struct StateRec {
    cvStateProcs procs;  // public head
    FormatRec in, out;
    Transfer transfer;
    ExtractPick ex;
    ConvertPick cv;
    RowProcs rows;
};

static_assert(sizeof(FormatRec) <= CV_FORMAT_SIZE, "format record too large");
static_assert(sizeof(StateRec) <= CV_STATE_SIZE, "conversion state too large");
static_assert(alignof(FormatRec) <= alignof(cvPixelFormat), "format record alignment");
static_assert(alignof(StateRec) <= alignof(cvConversionState), "conversion state alignment");

// Procedures of the packed types by [format][swap bytes].
template <class Proc>
using PackedTable = std::array<std::array<Proc, 2>, formatCount>;

inline StateRec *stateOf(void *p) { return static_cast<StateRec *>(p); }
inline FormatRec *formatOf(void *p) { return static_cast<FormatRec *>(p); }

// ---- shared procedures -----------------------------------------------------

int variantOf(const FormatRec *f);
uint32_t layoutType(const FormatRec *f);
// A packed type that is not read as unsigned bytes.
inline bool isPacked(const FormatRec *f) {
    return f->packedId >= 0 && layoutType(f) != GL_UNSIGNED_BYTE;
}
int64_t groupBytes(const FormatRec *f);
int64_t rowBytes(const FormatRec *f, int64_t pixels);
int64_t rowStride(const FormatRec *f, int64_t pixels, int64_t padding);
void defaultPixel(__glPixel *p);
void dropExtractor(StateRec *s);
void dropConverter(StateRec *s);
void dropPicks(StateRec *s);

RowReadProc rowReader(const FormatRec *f);
RowWriteProc rowWriter(const FormatRec *f);
RowRead8Proc rowReader8(const FormatRec *f);
RowWrite8Proc rowWriter8(const FormatRec *f);
cvPixelExtractorProc extractorFor(const FormatRec *f);
void pickRows(StateRec *s);

}  // namespace cv
