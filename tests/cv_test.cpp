// Pixel-conversion library: extraction, transfer, packing and conversion.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <host/cvlib.h>

#include "gl_fixture.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Alignment defaults to 1, where GL itself starts at 4, so rows are tightly packed unless a test
// asks for padding.
struct Packing {
    int swap = 0, lsb = 0, rowLength = 0, skipRows = 0, skipPixels = 0, alignment = 1;
};

// Writes the whole record: all six packing values are set on each call, so a record reused by the
// next case keeps no packing from the last one.
void setRecord(cvPixelFormat *f, GLenum format, GLenum type, const Packing &p = Packing()) {
    cvInitPixelFormat(f);
    cvGLSetPacking(f, GL_UNPACK_SWAP_BYTES, p.swap);
    cvGLSetPacking(f, GL_UNPACK_LSB_FIRST, p.lsb);
    cvGLSetPacking(f, GL_UNPACK_ROW_LENGTH, p.rowLength);
    cvGLSetPacking(f, GL_UNPACK_SKIP_ROWS, p.skipRows);
    cvGLSetPacking(f, GL_UNPACK_SKIP_PIXELS, p.skipPixels);
    cvGLSetPacking(f, GL_UNPACK_ALIGNMENT, p.alignment);
    cvGLSetFormatAndType(f, format, type);
}

// Bytes of one element, least significant first (the test hosts are little-endian).
template <class T>
void putElement(std::vector<uint8_t> &buf, size_t offset, T v, bool bigEndian = false) {
    // The copy through b reads the value's bytes without an aliasing problem. The caller must
    // leave offset + sizeof(T) bytes in buf, since nothing here grows or checks it. For the 16-bit
    // value 0x1234, b holds 34 12; the big-endian branch stores 12 34.
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    for (size_t i = 0; i < sizeof(T); i++)
        buf[offset + i] = bigEndian ? b[sizeof(T) - 1 - i] : b[i];
}

// One conversion state plus the two layout records handed to it. The records are members beside
// st, so the addresses given to the library stay valid for the whole test. Scale, bias and index
// settings stay in st until set again, so loops that vary them must set them in each round.
struct CvTest : ::testing::Test {
    cvConversionState st;
    cvPixelFormat in, out;
    void SetUp() override {
        cvInitConversionLib();
        cvInitState(&st);
    }
    void useInput(GLenum format, GLenum type, const Packing &p = Packing()) {
        setRecord(&in, format, type, p);
        cvSetInputFormat(&st, &in);
    }
    void useOutput(GLenum format, GLenum type, const Packing &p = Packing()) {
        setRecord(&out, format, type, p);
        cvSetOutputFormat(&st, &out);
    }
    // Picks an extractor afresh on each call, for the input layout in force and an image of w x h
    // pixels, then reads one pixel with it. useInput has to come first. The size matters twice: w
    // gives the row width when no row length is set, and x and y are clamped to it.
    __glPixel extract(const void *image, int x = 0, int y = 0, int w = 1, int h = 1) {
        cvGLPickPixelExtractor(&st, w, h);
        __glPixel p;
        // The pattern makes a field the extractor leaves unwritten visible: Index would read
        // 0x5A5A5A5A instead of a plausible 0.
        std::memset(&p, 0x5A, sizeof p);
        cvStateExtractor (&st)(&st, x, y, image, &p);
        return p;
    }
    // Both arrays are in red, green, blue, alpha order, and all eight values are written, so a
    // second call fully replaces the first.
    void setScaleBias(const float scale[4], const float bias[4]) {
        const GLenum s[4] = {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE};
        const GLenum b[4] = {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS};
        for (int i = 0; i < 4; i++) {
            cvGLSetScaleBias(&st, s[i], scale[i]);
            cvGLSetScaleBias(&st, b[i], bias[i]);
        }
    }
};

// The tolerance absorbs float rounding but still catches an element wrong by one step in 8 or 16
// bits: 1/65535 is about 1.5e-5. It can't see one step of a 32-bit element.
void expectColour(const __glPixel &p, double r, double g, double b, double a) {
    EXPECT_EQ(p.Format, (uint32_t)GL_RGBA);
    EXPECT_NEAR(p.R, r, 1e-6);
    EXPECT_NEAR(p.G, g, 1e-6);
    EXPECT_NEAR(p.B, b, 1e-6);
    EXPECT_NEAR(p.A, a, 1e-6);
}

// The pixel's fields are 4 bytes each. R at 4 and A at 16 leave exactly the 8 bytes for G and B,
// so reordering or widening a field moves one of the offsets checked here.
TEST(CvLayout, PublicSizesAndPixelOrder) {
    EXPECT_EQ(sizeof(cvConversionState), 4896u);
    EXPECT_EQ(sizeof(cvPixelFormat), 64u);
    EXPECT_EQ(offsetof(__glPixel, Format), 0u);
    EXPECT_EQ(offsetof(__glPixel, R), 4u);
    EXPECT_EQ(offsetof(__glPixel, A), 16u);
    EXPECT_EQ(offsetof(__glPixel, D), 20u);
    EXPECT_EQ(offsetof(__glPixel, Index), 24u);
    EXPECT_EQ(offsetof(__glPixel, Fraction), 28u);
}

// ---- component conversion of every type --------------------------------------

struct TypeCase {
    GLenum type;
    // 64 bits wide so that one column can hold both 4294967295 and -2147483648.
    int64_t raw;
    double expected;  // OpenGL 1.1: unsigned c/(2^b-1), signed (2c+1)/(2^b-1)
};

// The values are chosen to give simple fractions: 13107 is 65535 / 5 and 858993459 is 4294967295 /
// 5, so both read as 0.2. For the signed types, byte 63 gives (2 * 63 + 1) / 255 = 127 / 255. The
// float 0.375 is exact in binary.
const TypeCase typeCases[] = {
    {GL_UNSIGNED_BYTE, 0, 0.0},
    {GL_UNSIGNED_BYTE, 51, 0.2},
    {GL_UNSIGNED_BYTE, 255, 1.0},
    {GL_BYTE, 127, 1.0},
    {GL_BYTE, 63, 127.0 / 255.0},
    {GL_BYTE, -1, 0.0},  // (2*-1+1)/255 < 0, clamped
    {GL_UNSIGNED_SHORT, 13107, 0.2},
    {GL_UNSIGNED_SHORT, 65535, 1.0},
    {GL_SHORT, 16383, 32767.0 / 65535.0},
    {GL_SHORT, 32767, 1.0},
    {GL_UNSIGNED_INT, 858993459, 0.2},
    {GL_UNSIGNED_INT, 4294967295LL, 1.0},
    {GL_INT, 1073741823, 2147483647.0 / 4294967295.0},
    {GL_INT, -2147483647 - 1, 0.0},
    {GL_FLOAT, 0, 0.375},  // raw unused for floats
};

// Builds the memory image of one element. GL_FLOAT takes its value from f and ignores raw; the
// integer types do the opposite. A type not listed gives zeros. The result is 8 bytes whatever the
// type, so callers must know the element size themselves.
std::vector<uint8_t> encode(GLenum type, int64_t raw, double f, bool bigEndian = false) {
    std::vector<uint8_t> b(8, 0);
    switch (type) {
    case GL_UNSIGNED_BYTE: b[0] = (uint8_t)raw; break;
    // Going through int8_t keeps the two's complement bits: -3 is stored as 0xFD.
    case GL_BYTE: b[0] = (uint8_t)(int8_t)raw; break;
    case GL_UNSIGNED_SHORT: putElement(b, 0, (uint16_t)raw, bigEndian); break;
    case GL_SHORT: putElement(b, 0, (int16_t)raw, bigEndian); break;
    case GL_UNSIGNED_INT: putElement(b, 0, (uint32_t)raw, bigEndian); break;
    case GL_INT: putElement(b, 0, (int32_t)raw, bigEndian); break;
    case GL_FLOAT: putElement(b, 0, (float)f, bigEndian); break;
    }
    return b;
}

// The same flag reverses the encoded bytes and asks the library to swap them back, so both rounds
// expect the same value. One-byte types have nothing to reverse and must ignore the flag.
TEST_F(CvTest, ExtractsEveryTypeAsNormalisedComponent) {
    for (bool swapped : {false, true})
        for (const TypeCase &c : typeCases) {
            SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type << " raw "
                                              << std::dec << c.raw << " swapped " << swapped);
            Packing p;
            p.swap = swapped;
            // Green is neither the first nor the last channel, so a component put in the wrong
            // place shows up as a nonzero red or blue or a wrong alpha.
            useInput(GL_GREEN, c.type, p);
            std::vector<uint8_t> img = encode(c.type, c.raw, c.expected, swapped);
            __glPixel px = extract(img.data());
            expectColour(px, 0.0, c.expected, 0.0, 1.0);
            EXPECT_EQ(px.Index, 0);
        }
}

// ---- format expansion ----------------------------------------------------------

struct FormatCase {
    GLenum format;
    // Given as byte values and divided by 255 in the test. A 255 in a stands for the full alpha
    // that a format without alpha receives.
    double r, g, b, a;  // from elements 10, 20, 30, 40 (unsigned bytes)
};

const FormatCase formatCases[] = {
    {GL_RED, 10, 0, 0, 255},
    {GL_GREEN, 0, 10, 0, 255},
    {GL_BLUE, 0, 0, 10, 255},
    {GL_ALPHA, 0, 0, 0, 10},
    {GL_RGB, 10, 20, 30, 255},
    {GL_RGBA, 10, 20, 30, 40},
    {GL_BGR, 30, 20, 10, 255},
    {GL_BGRA, 30, 20, 10, 40},
    {GL_ABGR_EXT, 40, 30, 20, 10},
    {GL_LUMINANCE, 10, 10, 10, 255},
    {GL_LUMINANCE_ALPHA, 10, 10, 10, 20},
    {GL_INTENSITY, 10, 10, 10, 10},
};

// All formats read the same four bytes. Those with fewer elements must ignore the tail:
// GL_LUMINANCE_ALPHA takes 10 as luminance and 20 as alpha and never touches 30.
TEST_F(CvTest, ExpandsEveryColourFormatToRGBA) {
    const uint8_t img[4] = {10, 20, 30, 40};
    for (const FormatCase &c : formatCases) {
        SCOPED_TRACE(::testing::Message() << "format 0x" << std::hex << c.format);
        useInput(c.format, GL_UNSIGNED_BYTE);
        expectColour(extract(img), c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    }
}

// ---- packing ------------------------------------------------------------------

struct PackCase {
    GLenum format, type;
    int groupBytes, width, rowLength, skipRows, skipPixels, alignment;
    int stride;  // worked out by hand from the unpack rules
};

// Stride is the row length, or the width when that is 0, times the group size, rounded up to the
// alignment. With 3-byte groups, width 5 gives 15, or 16 at alignment 4; row length 7 overrides
// the width and gives 21, which becomes 22 at alignment 2 and 24 at alignment 8.
const PackCase packCases[] = {
    {GL_RGB, GL_UNSIGNED_BYTE, 3, 5, 0, 0, 0, 4, 16},
    {GL_RGB, GL_UNSIGNED_BYTE, 3, 5, 0, 0, 0, 1, 15},
    {GL_RGB, GL_UNSIGNED_BYTE, 3, 5, 7, 1, 2, 2, 22},
    {GL_RGB, GL_UNSIGNED_BYTE, 3, 5, 7, 2, 1, 8, 24},
    {GL_LUMINANCE, GL_UNSIGNED_SHORT, 2, 3, 0, 1, 1, 4, 8},
    {GL_LUMINANCE, GL_UNSIGNED_SHORT, 2, 3, 0, 0, 0, 2, 6},
    {GL_LUMINANCE_ALPHA, GL_SHORT, 4, 3, 0, 3, 0, 8, 16},
    {GL_RGBA, GL_FLOAT, 16, 3, 5, 1, 4, 8, 80},
    {GL_RED, GL_UNSIGNED_BYTE, 1, 3, 10, 0, 0, 8, 16},
};

TEST_F(CvTest, AddressesPixelsByRowLengthSkipsAndAlignment) {
    for (const PackCase &c : packCases) {
        SCOPED_TRACE(::testing::Message()
                     << "format 0x" << std::hex << c.format << " type 0x" << c.type << std::dec
                     << " align " << c.alignment << " row length " << c.rowLength);
        Packing p;
        p.rowLength = c.rowLength;
        p.skipRows = c.skipRows;
        p.skipPixels = c.skipPixels;
        p.alignment = c.alignment;
        useInput(c.format, c.type, p);
        std::vector<uint8_t> img(1024, 0);
        const int x = 1, y = 2;
        // The skips add to the coordinates before scaling. In the third case this is (1 + 2) * 22
        // + (2 + 1) * 3 = 75.
        size_t at = (size_t)((c.skipRows + y) * c.stride + (c.skipPixels + x) * c.groupBytes);
        // 65535 is cut to 255 for bytes, so it is full scale for both unsigned types. For GL_SHORT
        // it would become -1 and read as 0, hence the separate 32767.
        std::vector<uint8_t> one = encode(c.type, c.type == GL_SHORT ? 32767 : 65535, 1.0);
        // Only the first element of the group is set, which is the one that ends up in R for the
        // formats listed.
        std::memcpy(&img[at], one.data(),
                    (size_t)(c.type == GL_FLOAT ? 4 : (c.type == GL_UNSIGNED_BYTE ? 1 : 2)));
        // The picked size of 4 rows keeps y = 2 in range, so clamping can't hide an addressing
        // error.
        EXPECT_NEAR(extract(img.data(), x, y, c.width, 4).R, 1.0, 1e-6);
        // Signed zero reads as 1 / (2^b - 1): "near zero" is enough here.
        EXPECT_LT(extract(img.data(), x - 1, y, c.width, 4).R, 0.01);
        // The left and upper neighbours must stay dark, which shows that the marked element was
        // reached by its own address and not by reads that land on one place.
        EXPECT_LT(extract(img.data(), x, y - 1, c.width, 4).R, 0.01);
    }
}

// The byte is row * stride + bit / 8, and the mask is 0x80 >> (bit % 8), or 1 << (bit % 8) when
// the lowest bit comes first; the bit is skipPixels + x. In the last case 5 + 4 = 9, so byte 1 and
// mask 0x02.
struct BitmapCase {
    int lsb, alignment, rowLength, skipPixels, skipRows, x, y;
    size_t byte;
    uint8_t mask;
};

const BitmapCase bitmapCases[] = {
    {0, 4, 0, 3, 1, 6, 1, 9, 0x40},  // bit 9 of row 2 (rows of 2 bytes padded to 4)
    {1, 4, 0, 3, 1, 6, 1, 9, 0x02},  {0, 1, 0, 0, 0, 2, 1, 2, 0x20},
    {0, 8, 20, 0, 0, 1, 1, 8, 0x40},  // 20 bits: 3 bytes padded to 8
    {1, 2, 0, 5, 0, 4, 0, 1, 0x02},
};

TEST_F(CvTest, ReadsBitmapsMsbOrLsbFirstAcrossBytes) {
    for (const BitmapCase &c : bitmapCases) {
        SCOPED_TRACE(::testing::Message() << "lsb " << c.lsb << " byte " << c.byte);
        Packing p;
        p.lsb = c.lsb;
        p.alignment = c.alignment;
        p.rowLength = c.rowLength;
        p.skipPixels = c.skipPixels;
        p.skipRows = c.skipRows;
        useInput(GL_STENCIL_INDEX, GL_BITMAP, p);
        std::vector<uint8_t> img(32, 0);
        img[c.byte] = c.mask;
        // The width of 10 bits sets the row size when the row length is 0: 2 bytes before
        // alignment.
        __glPixel px = extract(img.data(), c.x, c.y, 10, 3);
        EXPECT_EQ(px.Format, (uint32_t)GL_STENCIL_INDEX);
        EXPECT_EQ(px.Index, 1);
        EXPECT_EQ(extract(img.data(), c.x - 1, c.y, 10, 3).Index, 0);
        EXPECT_EQ(extract(img.data(), c.x + 1, c.y, 10, 3).Index, 0);
        // Now each bit of the byte is set except the one asked for, so a read that tests the whole
        // byte instead of one bit fails here.
        img[c.byte] = (uint8_t)~c.mask;
        EXPECT_EQ(extract(img.data(), c.x, c.y, 10, 3).Index, 0);
    }
}

// ---- pixel transfer -------------------------------------------------------------

TEST_F(CvTest, AppliesScaleAndBiasThenClamps) {
    // The order of the steps shows in red: 0.2 * 2 + 0.1 = 0.5, while adding the bias first would
    // give 0.6. Blue is -0.6 + 1.2 = 0.6, and alpha is 0.8 + 0.5 = 1.3, clamped to 1.
    const float scale[4] = {2.0f, 0.5f, -1.0f, 1.0f};
    const float bias[4] = {0.1f, 0.0f, 1.2f, 0.5f};
    setScaleBias(scale, bias);
    const uint8_t rgba[4] = {51, 102, 153, 204};  // 0.2, 0.4, 0.6, 0.8
    useInput(GL_RGBA, GL_UNSIGNED_BYTE);
    expectColour(extract(rgba), 0.5, 0.2, 0.6, 1.0);
    // Luminance expands first; the missing alpha (1) is scaled and biased too.
    useInput(GL_LUMINANCE, GL_UNSIGNED_BYTE);
    // All three colours start from the luminance 0.2 and then part: 0.5, 0.1 and -0.2 + 1.2 = 1.0.
    expectColour(extract(rgba), 0.5, 0.1, 1.0, 1.0);
    // Above, the filled-in alpha ended at 1 through clamping, which could also mean it was left
    // alone. Halving it without a bias gives 0.5 and settles the matter.
    const float half[4] = {1.0f, 1.0f, 1.0f, 0.5f}, none[4] = {0, 0, 0, 0};
    setScaleBias(half, none);
    useInput(GL_RGB, GL_UNSIGNED_BYTE);
    expectColour(extract(rgba), 0.2, 0.4, 0.6, 0.5);
}

struct IndexCase {
    GLenum format, type;
    int64_t raw;
    double f;
    int shift, offset;
    // The result is split into a whole part rounded down and a fraction in 1/65536 units that is
    // never negative, so -1.5 is -2 plus 32768.
    int32_t index, fraction;
};

// A positive shift multiplies by a power of two and a negative one divides; the offset is added
// after it. So 5 shifted by -1 is 2.5, stored as 2 and 32768, and -1.5 shifted by -1 is -0.75,
// stored as -1 and 16384. 4294967295 plus 1 wraps to 0, and 100000 shifted by 4 must survive
// without overflow.
const IndexCase indexCases[] = {
    {GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 5, 0, -1, 0, 2, 32768},
    {GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 5, 0, 2, 1, 21, 0},
    {GL_STENCIL_INDEX, GL_BYTE, -3, 0, 0, 10, 7, 0},
    {GL_STENCIL_INDEX, GL_SHORT, -2, 0, 3, 0, -16, 0},
    {GL_STENCIL_INDEX, GL_UNSIGNED_SHORT, 0x8001, 0, -16, 0, 0, 0x8001},
    {GL_STENCIL_INDEX, GL_UNSIGNED_INT, 4294967295LL, 0, 0, 1, 0, 0},
    {GL_COLOR_INDEX, GL_INT, 100000, 0, 4, -5, 1599995, 0},
    {GL_COLOR_INDEX, GL_FLOAT, 0, 2.5, 1, 0, 5, 0},
    {GL_COLOR_INDEX, GL_FLOAT, 0, -1.5, 0, 0, -2, 32768},
    {GL_COLOR_INDEX, GL_FLOAT, 0, -1.5, -1, 0, -1, 16384},
};

TEST_F(CvTest, ShiftsAndOffsetsIndicesAsFixedPoint) {
    for (const IndexCase &c : indexCases) {
        SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type << std::dec << " raw "
                                          << c.raw << " f " << c.f << " shift " << c.shift);
        // Both settings stay in the state, so each case sets both, even when they are 0.
        cvGLSetTransferParam(&st, GL_INDEX_SHIFT, c.shift);
        cvGLSetTransferParam(&st, GL_INDEX_OFFSET, c.offset);
        useInput(c.format, c.type);
        std::vector<uint8_t> img = encode(c.type, c.raw, c.f);
        __glPixel px = extract(img.data());
        EXPECT_EQ(px.Format, (uint32_t)c.format);
        EXPECT_EQ(px.Index, c.index);
        EXPECT_EQ(px.Fraction, c.fraction);
        // Colour indices draw through the one-entry default maps: all zero.
        if (c.format == GL_COLOR_INDEX) {
            // Had the maps written nothing, the 0x5A fill would still be there and the sum would
            // be huge.
            EXPECT_EQ(px.R + px.G + px.B + px.A, 0.0f);
        }
    }
}

struct DepthCase {
    GLenum type;
    int64_t raw;
    double f;
    float scale, bias;
    double expected;
};

// Scale, then bias, then clamp to 0..1: 0.25 * 2 + 0.1 = 0.6, an unscaled 1.5 stops at 1, and 0 -
// 0.5 stops at 0. The clamp applies to float sources too.
const DepthCase depthCases[] = {
    {GL_UNSIGNED_INT, 4294967295LL, 0, 1, 0, 1.0},
    {GL_UNSIGNED_SHORT, 32768, 0, 1, 0, 32768.0 / 65535.0},
    {GL_FLOAT, 0, 0.25, 2, 0.1f, 0.6},
    {GL_FLOAT, 0, 1.5, 1, 0, 1.0},
    {GL_UNSIGNED_BYTE, 0, 0, 1, -0.5f, 0.0},
};

TEST_F(CvTest, ExtractsDepthWithDepthScaleAndBias) {
    for (const DepthCase &c : depthCases) {
        SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type);
        cvGLSetScaleBias(&st, GL_DEPTH_SCALE, c.scale);
        cvGLSetScaleBias(&st, GL_DEPTH_BIAS, c.bias);
        useInput(GL_DEPTH_COMPONENT, c.type);
        std::vector<uint8_t> img = encode(c.type, c.raw, c.f);
        __glPixel px = extract(img.data());
        EXPECT_EQ(px.Format, (uint32_t)GL_DEPTH_COMPONENT);
        EXPECT_NEAR(px.D, c.expected, 1e-6);
    }
}

// ---- conversion back --------------------------------------------------------------

struct WriteCase {
    GLenum type;
    float c;
    int64_t raw;  // expected element (integer types)
    float f;      // expected element (GL_FLOAT)
};

// Unsigned types round to nearest: 0.5 * 255 + 0.5 gives 128. Signed types round down from c *
// (2^b - 1) / 2: 0.5 * 127.5 = 63.75 gives 63. Clamping comes first, so -0.5 is stored as 0 in a
// signed byte and the float 1.5 as 1.
const WriteCase writeCases[] = {
    {GL_UNSIGNED_BYTE, 0.5f, 128, 0},
    {GL_UNSIGNED_BYTE, 0.2f, 51, 0},
    {GL_UNSIGNED_BYTE, 1.0f, 255, 0},
    {GL_BYTE, 0.5f, 63, 0},
    {GL_BYTE, 1.0f, 127, 0},
    {GL_BYTE, -0.5f, 0, 0},
    {GL_UNSIGNED_SHORT, 0.5f, 32768, 0},
    {GL_SHORT, 0.5f, 16383, 0},
    {GL_SHORT, 1.0f, 32767, 0},
    {GL_UNSIGNED_INT, 0.5f, 2147483648LL, 0},
    {GL_UNSIGNED_INT, 1.0f, 4294967295LL, 0},
    {GL_INT, 1.0f, 2147483647, 0},
    {GL_INT, 0.5f, 1073741823, 0},
    {GL_FLOAT, 0.3f, 0, 0.3f},
    {GL_FLOAT, 1.5f, 0, 1.0f},
};

TEST_F(CvTest, ConvertsBackWithClampAndRounding) {
    for (bool swapped : {false, true})
        for (const WriteCase &c : writeCases) {
            SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type << std::dec
                                              << " c " << c.c << " swapped " << swapped);
            // A red float is the source throughout, since luminance output is taken from red; the
            // value then reaches the element type with no other channel involved.
            useInput(GL_RED, GL_FLOAT);
            Packing p;
            p.swap = swapped;
            useOutput(GL_LUMINANCE, c.type, p);
            // A converter belongs to the formats in force, so it is picked after both have been
            // set.
            cvGLPickConverter(&st, 1, 1);
            float src = c.c;
            std::vector<uint8_t> dst(8, 0xEE);
            cvStateConverter (&st)(&st, 1, 1, &src, 0, 0, dst.data(), 0, 0);
            std::vector<uint8_t> want = encode(c.type, c.raw, c.f, swapped);
            size_t n = c.type == GL_UNSIGNED_BYTE || c.type == GL_BYTE
                           ? 1
                           : (c.type == GL_SHORT || c.type == GL_UNSIGNED_SHORT ? 2 : 4);
            for (size_t i = 0; i < n; i++) EXPECT_EQ(dst[i], want[i]) << "byte " << i;
            // The byte right after the element must still hold the fill, which catches a write
            // that is too wide. n is at most 4, so the index stays inside the 8 bytes.
            EXPECT_EQ(dst[n], 0xEE);
        }
}

// GL's formulas, written out for the round trips below.
double reference(GLenum type, double c) {
    // c must already be in 0..1. A signed type can't hold 0 exactly: through GL_BYTE, 0 becomes
    // element 0 and returns as 1/255. 51/255 becomes floor(25.5) = 25 and returns as 51/255.
    switch (type) {
    case GL_UNSIGNED_BYTE: return std::floor(c * 255 + 0.5) / 255;
    case GL_UNSIGNED_SHORT: return std::floor(c * 65535 + 0.5) / 65535;
    case GL_UNSIGNED_INT: return std::floor(c * 4294967295.0 + 0.5) / 4294967295.0;
    case GL_BYTE: return (2 * std::floor(c * 127.5) + 1) / 255;
    case GL_SHORT: return (2 * std::floor(c * 32767.5) + 1) / 65535;
    case GL_INT: return (2 * std::floor(c * 2147483647.5) + 1) / 4294967295.0;
    default: return c;
    }
}

struct KeepCase {
    GLenum format;
    int keep[4];  // the source channel each output channel comes back from; -1 missing
};

// Orderings such as GL_BGR have the same row as GL_RGB because writing and reading back undo each
// other. Luminance and intensity carry red alone, which returns in each channel they feed.
const KeepCase keepCases[] = {
    {GL_RED, {0, -1, -1, -1}},
    {GL_GREEN, {-1, 1, -1, -1}},
    {GL_BLUE, {-1, -1, 2, -1}},
    {GL_ALPHA, {-1, -1, -1, 3}},
    {GL_RGB, {0, 1, 2, -1}},
    {GL_BGR, {0, 1, 2, -1}},
    {GL_RGBA, {0, 1, 2, 3}},
    {GL_BGRA, {0, 1, 2, 3}},
    {GL_ABGR_EXT, {0, 1, 2, 3}},
    {GL_LUMINANCE, {0, 0, 0, -1}},
    {GL_LUMINANCE_ALPHA, {0, 0, 0, 3}},
    {GL_INTENSITY, {0, 0, 0, 0}},
};

const GLenum allTypes[] = {GL_UNSIGNED_BYTE, GL_BYTE, GL_UNSIGNED_SHORT, GL_SHORT,
                           GL_UNSIGNED_INT,  GL_INT,  GL_FLOAT};

TEST_F(CvTest, RoundTripsEveryColourFormatAndType) {
    const uint8_t src[12] = {0, 90, 180, 255, 17, 34, 51, 68, 250, 5, 128, 1};
    // What a channel reads as when the middle format didn't carry it: no colour, full alpha.
    const uint8_t missing[4] = {0, 0, 0, 255};
    for (const KeepCase &k : keepCases)
        for (GLenum type : allTypes) {
            SCOPED_TRACE(::testing::Message()
                         << "format 0x" << std::hex << k.format << " type 0x" << type);
            // Three pixels of four 4-byte elements is the largest middle image, so one size serves
            // each format and type.
            std::vector<uint8_t> mid(3 * 4 * 4, 0), back(12, 0xEE);
            useInput(GL_RGBA, GL_UNSIGNED_BYTE);
            useOutput(k.format, type);
            cvGLPickConverter(&st, 3, 3);
            cvStateConverter (&st)(&st, 3, 1, src, 0, 0, mid.data(), 0, 0);
            useInput(k.format, type);
            useOutput(GL_RGBA, GL_UNSIGNED_BYTE);
            // Both formats have changed for the way back, so a second pick is needed before
            // converting.
            cvGLPickConverter(&st, 3, 3);
            cvStateConverter (&st)(&st, 3, 1, mid.data(), 0, 0, back.data(), 0, 0);
            for (int px = 0; px < 3; px++)
                for (int ch = 0; ch < 4; ch++) {
                    int from = k.keep[ch];
                    // The reference result is scaled back to 0..255 and rounded to nearest below,
                    // as the final unsigned byte output does.
                    double want =
                        from < 0 ? missing[ch] : reference(type, src[px * 4 + from] / 255.0) * 255;
                    EXPECT_EQ(back[px * 4 + ch], (uint8_t)std::floor(want + 0.5))
                        << "pixel " << px << " channel " << ch;
                }
        }
}

struct LayoutCase {
    const char *what;
    GLenum inFormat, inType;
    int inSwap;
    GLenum outFormat, outType;
    int outSwap;
    // The length of expected also sets how many output bytes are compared and how large the output
    // buffer is.
    std::vector<uint8_t> source, expected;
};

std::vector<uint8_t> floats(std::initializer_list<float> v) {
    std::vector<uint8_t> b(v.size() * 4);
    size_t i = 0;
    for (float f : v) putElement(b, 4 * i++, f);
    return b;
}

TEST_F(CvTest, ConvertsBetweenLayouts) {
    // In the swap cases a swap on one side reverses the bytes and a swap on both cancels out.
    // "index from float" shows that indices wrap where colours clamp: 258.5 loses its fraction and
    // keeps the low 8 bits of 258, which is 2. Depth rounds as colours do: 0.5 * 255 + 0.5 gives
    // 128.
    const LayoutCase cases[] = {
        {"swap on output",
         GL_LUMINANCE,
         GL_UNSIGNED_SHORT,
         0,
         GL_LUMINANCE,
         GL_UNSIGNED_SHORT,
         1,
         {0x12, 0x34},
         {0x34, 0x12}},
        {"swap on both",
         GL_LUMINANCE,
         GL_UNSIGNED_SHORT,
         1,
         GL_LUMINANCE,
         GL_UNSIGNED_SHORT,
         1,
         {0x12, 0x34},
         {0x12, 0x34}},
        {"swapped int",
         GL_RED,
         GL_UNSIGNED_INT,
         1,
         GL_RED,
         GL_UNSIGNED_BYTE,
         0,
         {0xFF, 0xFF, 0xFF, 0xFF},
         {0xFF}},
        {"luminance to rgba",
         GL_LUMINANCE,
         GL_UNSIGNED_BYTE,
         0,
         GL_RGBA,
         GL_UNSIGNED_BYTE,
         0,
         {7},
         {7, 7, 7, 255}},
        {"rgba to luminance takes red",
         GL_RGBA,
         GL_UNSIGNED_BYTE,
         0,
         GL_LUMINANCE,
         GL_UNSIGNED_BYTE,
         0,
         {1, 2, 3, 4},
         {1}},
        {"rgba to abgr",
         GL_RGBA,
         GL_UNSIGNED_BYTE,
         0,
         GL_ABGR_EXT,
         GL_UNSIGNED_BYTE,
         0,
         {1, 2, 3, 4},
         {4, 3, 2, 1}},
        {"bgra to rgb",
         GL_BGRA,
         GL_UNSIGNED_BYTE,
         0,
         GL_RGB,
         GL_UNSIGNED_BYTE,
         0,
         {1, 2, 3, 4},
         {3, 2, 1}},
        {"rgb to intensity",
         GL_RGB,
         GL_UNSIGNED_BYTE,
         0,
         GL_INTENSITY,
         GL_UNSIGNED_BYTE,
         0,
         {9, 2, 3},
         {9}},
        {"stencil widened",
         GL_STENCIL_INDEX,
         GL_UNSIGNED_BYTE,
         0,
         GL_STENCIL_INDEX,
         GL_UNSIGNED_INT,
         0,
         {200},
         {200, 0, 0, 0}},
        {"index from float",
         GL_COLOR_INDEX,
         GL_FLOAT,
         0,
         GL_COLOR_INDEX,
         GL_UNSIGNED_BYTE,
         0,
         floats({258.5f}),
         {2}},
        {"depth narrowed",
         GL_DEPTH_COMPONENT,
         GL_UNSIGNED_INT,
         0,
         GL_DEPTH_COMPONENT,
         GL_UNSIGNED_SHORT,
         0,
         {0xFF, 0xFF, 0xFF, 0xFF},
         {0xFF, 0xFF}},
        {"depth float to byte",
         GL_DEPTH_COMPONENT,
         GL_FLOAT,
         0,
         GL_DEPTH_COMPONENT,
         GL_UNSIGNED_BYTE,
         0,
         floats({0.5f}),
         {128}},
        {"bytes to floats",
         GL_RGBA,
         GL_UNSIGNED_BYTE,
         0,
         GL_RGBA,
         GL_FLOAT,
         0,
         {0, 51, 255, 102},
         floats({0.0f, 0.2f, 1.0f, 0.4f})},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.what);
        Packing pi, po;
        pi.swap = c.inSwap;
        po.swap = c.outSwap;
        useInput(c.inFormat, c.inType, pi);
        useOutput(c.outFormat, c.outType, po);
        cvGLPickConverter(&st, 1, 1);
        // One byte more than the result needs, kept at 0xEE to catch a write past the end.
        std::vector<uint8_t> dst(c.expected.size() + 1, 0xEE);
        cvStateConverter (&st)(&st, 1, 1, c.source.data(), 0, 0, dst.data(), 0, 0);
        for (size_t i = 0; i < c.expected.size(); i++)
            EXPECT_EQ(dst[i], c.expected[i]) << "byte " << i;
        EXPECT_EQ(dst.back(), 0xEE);
    }
}

TEST_F(CvTest, WritesBitmapsIntoExistingBytes) {
    const uint8_t bits[5] = {1, 0, 1, 1, 0};
    for (int lsb : {0, 1}) {
        useInput(GL_STENCIL_INDEX, GL_UNSIGNED_BYTE);
        Packing p;
        p.lsb = lsb;
        useOutput(GL_STENCIL_INDEX, GL_BITMAP, p);
        // The source is 5 pixels wide and the destination 16, so a destination row takes 2 bytes.
        cvGLPickConverter(&st, 5, 16);
        // Alternating bits let the test see both ones and zeros being preserved around the written
        // ones.
        uint8_t dst[3] = {0x55, 0x55, 0x55};
        cvStateConverter (&st)(&st, 5, 1, bits, 0, 0, dst, 3, 0);
        // The five bits go to x = 3..7. With the highest bit first, the leading 010 of 0x55 stays
        // and 10110 follows: 0x56. With the lowest bit first, the low bits 101 stay and the new
        // ones fill bits 3 to 7 upwards: 01101 above 101, which is 0x6D.
        EXPECT_EQ(dst[0], lsb ? 0x6D : 0x56) << "lsb " << lsb;
        EXPECT_EQ(dst[1], 0x55);
    }
}

// ---- rectangles ---------------------------------------------------------------------

// Source: RGB bytes, rows of 6 pixels padded to 20 bytes (alignment 4), skip 1 row
// and 2 pixels. Destination: RGBA bytes, rows of 5 pixels (20 bytes, padded to 24
// by alignment 8), skip 1 pixel. A 2 x 2 block from (1, 0) goes to (2, 1).
TEST_F(CvTest, PickedConverterHonoursPackingOnBothSides) {
    for (float alphaScale : {1.0f, 0.5f}) {  // the second takes the general path
        SCOPED_TRACE(::testing::Message() << "alpha scale " << alphaScale);
        cvGLSetScaleBias(&st, GL_ALPHA_SCALE, alphaScale);
        Packing pi, po;
        pi.rowLength = 6;
        pi.skipRows = 1;
        pi.skipPixels = 2;
        pi.alignment = 4;
        po.skipPixels = 1;
        po.alignment = 8;
        useInput(GL_RGB, GL_UNSIGNED_BYTE, pi);
        useOutput(GL_RGBA, GL_UNSIGNED_BYTE, po);
        // The source width of 3 has no effect because the row length of 6 replaces it; the
        // destination has no row length, so its 5 does set the stride.
        cvGLPickConverter(&st, 3, 5);
        std::vector<uint8_t> src(200), dst(200, 0xEE), want(200, 0xEE);
        // Multiplying by an odd number keeps all 200 bytes different modulo 256, so a pixel
        // fetched from the wrong place can't match by chance.
        for (size_t i = 0; i < src.size(); i++) src[i] = (uint8_t)(i * 7 + 1);
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                // Each sum is packing skip, then the block's start, then the position in the
                // block. The first pixel is read from 1 * 20 + 3 * 3 = 29 and written to 1 * 24 +
                // 3 * 4 = 36.
                size_t from = (size_t)((1 + 0 + j) * 20 + (2 + 1 + i) * 3);
                size_t to = (size_t)((0 + 1 + j) * 24 + (1 + 2 + i) * 4);
                std::memcpy(&want[to], &src[from], 3);
                want[to + 3] = alphaScale == 1.0f ? 255 : 128;
            }
        cvStateConverter (&st)(&st, 2, 2, src.data(), 1, 0, dst.data(), 2, 1);
        // The whole buffers are compared, so a write into row padding or a neighbouring pixel
        // fails as well.
        EXPECT_EQ(dst, want);
    }
}

// A texture-style call: RGBA floats read from rows of 8 pixels (padding of 4
// pixels) at skip (2, 1), written into RGB bytes of a 6-texel-wide level at (1, 1).
TEST_F(CvTest, PixelConverterUsesSkipsAndPaddings) {
    useInput(GL_RGBA, GL_FLOAT);
    useOutput(GL_RGB, GL_UNSIGNED_BYTE);
    const int w = 4, h = 2;
    std::vector<float> src(8 * 4 * 4, 0.0f);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 8; x++)
            for (int c = 0; c < 4; c++)
                src[(size_t)((y * 8 + x) * 4 + c)] = (float)(y * 8 + x) / 64.0f + (float)c / 256.0f;
    // want is copied from dst, so it must stay after it in the declaration. The extra byte guards
    // the end.
    std::vector<uint8_t> dst(6 * 4 * 3 + 1, 0xEE), want(dst);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int c = 0; c < 3; c++) {
                float v = src[(size_t)(((1 + y) * 8 + (2 + x)) * 4 + c)];
                want[(size_t)(((1 + y) * 6 + (1 + x)) * 3 + c)] =
                    (uint8_t)std::floor(v * 255.0 + 0.5);
            }
    // Called directly, without a pick. Skips are in pixels and rows, paddings in bytes: 4 unused
    // pixels of 16 bytes are 64 in the source, and 2 texels of 3 bytes are 6 in the destination.
    // The first texel comes from source pixel 10, value 10/64, and is written as 40 at byte 21.
    cviPixelConverter_C(&st, src.data(), w, h, 2, 1, (8 - w) * 16, dst.data(), 1, 1, (6 - w) * 3);
    EXPECT_EQ(dst, want);
}

TEST_F(CvTest, SourceRowsOfPixelConverterFollowTheAlignment) {
    Packing p;
    p.alignment = 4;
    useInput(GL_RGB, GL_UNSIGNED_BYTE, p);  // 5 pixels: 15 bytes, rows 16 apart
    useOutput(GL_RED, GL_UNSIGNED_BYTE);
    std::vector<uint8_t> src(32, 0), dst(10, 0xEE);
    // Red of the first and fifth pixels in the second row. If rows were taken 15 bytes apart, byte
    // 16 would be a green element and the 9 would be lost.
    src[16] = 9;
    src[16 + 12] = 4;
    cviPixelConverter_C(&st, src.data(), 5, 2, 0, 0, 0, dst.data(), 0, 0, 0);
    const uint8_t want[10] = {0, 0, 0, 0, 0, 9, 0, 0, 0, 4};
    EXPECT_EQ(0, std::memcmp(dst.data(), want, 10));
}

TEST_F(CvTest, UnpickedOrUnknownLayoutsDoNothingHarmful) {
    const uint8_t img[4] = {200, 200, 200, 200};
    __glPixel px;
    // No format has been set and nothing picked, yet the state must already hold a callable
    // extractor, one that yields opaque black whatever the image holds.
    cvStateExtractor (&st)(&st, 0, 0, img, &px);
    expectColour(px, 0, 0, 0, 1);
    uint8_t dst[4] = {1, 2, 3, 4};
    cvStateConverter (&st)(&st, 1, 1, img, 0, 0, dst, 0, 0);
    EXPECT_EQ(dst[0], 1);

    useInput(GL_RGBA, 0x1234);
    expectColour(extract(img), 0, 0, 0, 1);
    useInput(0x4321, GL_UNSIGNED_BYTE);
    useOutput(GL_RGBA, GL_UNSIGNED_BYTE);
    cvGLPickConverter(&st, 1, 1);
    // With an unknown input format both routes, the direct call and the picked converter, must
    // leave the destination as it was.
    cviPixelConverter_C(&st, img, 1, 1, 0, 0, 0, dst, 0, 0, 0);
    cvStateConverter (&st)(&st, 1, 1, img, 0, 0, dst, 0, 0);
    EXPECT_EQ(dst[0], 1);

    // A new input format drops the extractor picked for the old one.
    useInput(GL_RED, GL_UNSIGNED_BYTE);
    cvGLPickPixelExtractor(&st, 1, 1);
    // Setting the very same record again is enough to drop it, so each cvSetInputFormat has to be
    // followed by a new pick. Otherwise red would read 200/255 here.
    cvSetInputFormat(&st, &in);
    cvStateExtractor (&st)(&st, 0, 0, img, &px);
    expectColour(px, 0, 0, 0, 1);
}

TEST_F(CvTest, ExtractorClampsCoordinatesToThePickedSize) {
    const uint8_t img[4] = {10, 20, 30, 40};  // 2 x 2 luminance
    useInput(GL_LUMINANCE, GL_UNSIGNED_BYTE);
    // x = 5 becomes 1 and y = -3 becomes 0, which is the second byte, 20. Below, (-1, 9) becomes
    // (0, 1), the third byte, 30.
    EXPECT_NEAR(extract(img, 5, -3, 2, 2).R, 20 / 255.0, 1e-6);
    EXPECT_NEAR(extract(img, -1, 9, 2, 2).R, 30 / 255.0, 1e-6);
}

// The context's conversion blocks are set up by the library itself: an
// extractor picked on the texture state reads a texel straight away.
struct CvContextTest : GLContextTest {};

TEST_F(CvContextTest, ContextStatesAreReadyForUse) {
    const uint8_t texel[2] = {51, 204};
    // The record is filled in, then given to the state, and only then is the extractor picked. No
    // cvInitState is called on these states.
    cvGLSetFormatAndType(ctx->weaverTextureFormat, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
    cvSetInputFormat(ctx->weaverTextureState, ctx->weaverTextureFormat);
    cvGLPickPixelExtractor(ctx->weaverTextureState, 1, 1);
    ASSERT_NE(cvStateExtractor(ctx->weaverTextureState), nullptr);
    __glPixel p;
    cvStateExtractor(ctx->weaverTextureState)(ctx->weaverTextureState, 0, 0, texel, &p);
    expectColour(p, 0.2, 0.2, 0.2, 0.8);
    ASSERT_NE(cvStateConverter(ctx->weaverPixelState), nullptr);
}

}  // namespace
