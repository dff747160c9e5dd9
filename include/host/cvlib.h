// Host pixel-conversion library: reads and writes images in every OpenGL 1.2
// pixel layout (format, type and packing) and converts between them.
//
// Usage: a format record (CV_FORMAT_SIZE bytes) describes one layout; a
// conversion state (CV_STATE_SIZE bytes) holds an input and an output layout
// (copied in by cvSetInputFormat/cvSetOutputFormat), the pixel-transfer values
// and, after a pick, the extractor and converter procedures at its head.
// The caller allocates both blocks (any malloc'ed block or the unions below).
//
// Defaults: a fresh record has no format and tight packing (alignment 1, no
// row length, no skips, no byte swapping, most significant bit first); a
// fresh state has scales 1, biases 0, index shift and offset 0, and nothing
// picked: its extractor yields the default pixel and its converter does
// nothing. Setting the input or output format drops both picks.
//
// Extraction follows OpenGL 1.1: unsigned integers c become c / (2^b - 1),
// signed ones (2c + 1) / (2^b - 1), floats pass; luminance goes to R, G and
// B, intensity to R, G, B and A, missing components are 0, 0, 0, 1; then
// c * scale + bias, clamped to 0..1. Depth: D * depth scale + depth bias,
// clamped. Indices (GL_COLOR_INDEX, GL_STENCIL_INDEX) come out as the
// fixed-point value Index + Fraction / 65536, shifted by the index shift and
// offset by the index offset; colour-index pixels have R = G = B = A = 0 (the
// colour the one-entry default maps give). GL_BITMAP reads one bit per
// element (0 or 1). Packed types (OpenGL 1.2) hold a whole group in one
// element, its components in the format's order; a component c of b bits
// reads as c / (2^b - 1) and is written as round(c * (2^b - 1)). A packed type
// with a format of another component count leaves the record without a
// format. The maps (GL_MAP_COLOR, GL_MAP_STENCIL) are recorded only.
//
// Writing converts back: colours and depth clamped to 0..1, unsigned types
// round(c * (2^b - 1)), signed types floor(c * (2^b - 1) / 2), floats as they
// are; GL_LUMINANCE and GL_INTENSITY take R (texture image rule); indices
// store their low bits (floats Index + Fraction / 65536).
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef GL_BGR
#define GL_BGR 0x80E0
#endif
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

enum { CV_STATE_SIZE = 4896, CV_FORMAT_SIZE = 64 };

// One pixel in transit between the GL pixel path and this library.
typedef struct __glPixel {
    uint32_t Format;   // GL_RGBA, GL_DEPTH_COMPONENT, GL_STENCIL_INDEX or GL_COLOR_INDEX
    float R, G, B, A;  // 0..1
    float D;           // depth 0..1
    int32_t Index;     // integer part of the index
    int32_t Fraction;  // index fraction in 1/65536 (0..65535)
} __glPixel;

// Fills `pixel` from column x, row y (row 0 first in memory) of `image`.
typedef void (*cvPixelExtractorProc)(void *state, int32_t x, int32_t y, const void *image,
                                     __glPixel *pixel);
// Converts width x height pixels from (sourceX, sourceY) of `source` to
// (destinationX, destinationY) of `destination`.
typedef void (*cvPixelConverterProc)(void *state, int32_t width, int32_t height, const void *source,
                                     int32_t sourceX, int32_t sourceY, void *destination,
                                     int32_t destinationX, int32_t destinationY);

// The public head of every conversion state: the procedures the last picks chose.
typedef struct cvStateProcs {
    cvPixelExtractorProc extractor;
    cvPixelConverterProc converter;
} cvStateProcs;

typedef union cvConversionState {
    cvStateProcs procs;
    unsigned char bytes[CV_STATE_SIZE];
    double align_;
} cvConversionState;

typedef union cvPixelFormat {
    unsigned char bytes[CV_FORMAT_SIZE];
    double align_;
} cvPixelFormat;

void cvInitConversionLib(void);
void cvInitState(void *state);
void cvInitPixelFormat(void *record);

// pname: GL_UNPACK_* or GL_PACK_* (SWAP_BYTES, LSB_FIRST, ROW_LENGTH,
// SKIP_ROWS, SKIP_PIXELS, ALIGNMENT). Negative lengths and skips and
// alignments other than 1, 2, 4, 8 are ignored.
void cvGLSetPacking(void *record, uint32_t pname, int32_t value);
// An unknown format or type leaves the record without a format.
void cvGLSetFormatAndType(void *record, uint32_t format, uint32_t type);
void cvSetInputFormat(void *state, const void *record);
void cvSetOutputFormat(void *state, const void *record);

// GL_RED_SCALE ... GL_ALPHA_BIAS, GL_DEPTH_SCALE, GL_DEPTH_BIAS.
void cvGLSetScaleBias(void *state, uint32_t pname, float value);
// GL_INDEX_SHIFT, GL_INDEX_OFFSET, GL_MAP_COLOR, GL_MAP_STENCIL.
void cvGLSetTransferParam(void *state, uint32_t pname, int32_t value);

// Picks the extractor for input images of width x height pixels addressed by
// the input record's packing; coordinates outside are clamped to the image.
void cvGLPickPixelExtractor(void *state, int32_t width, int32_t height);
// Picks the converter for input images whose rows are `width` pixels and
// output images whose rows are `destinationWidth` pixels, each addressed by
// its record's packing (row length, skips and alignment apply on both sides).
void cvGLPickConverter(void *state, int32_t width, int32_t destinationWidth);

// Writes `count` pixels to the start of `row` in the output record's format and type (its
// swap-bytes and LSB-first modes apply; row addressing is the caller's).
void cvGLWritePixelRow(void *state, const __glPixel *pixels, int32_t count, void *row);

// Converts a width x height image without a prior pick. The source starts at
// (sourceSkipPixels, sourceSkipRows); its rows are width pixels followed by
// sourceRowPadding bytes, rounded up to the input record's alignment. The
// destination rows are width pixels followed by destinationRowPadding bytes,
// rounded up to the output record's alignment. The records' row lengths and
// skips are not used here; their swap-bytes and LSB-first modes are.
void cviPixelConverter_C(void *state, const void *source, int32_t width, int32_t height,
                         int32_t sourceSkipPixels, int32_t sourceSkipRows, int32_t sourceRowPadding,
                         void *destination, int32_t destinationX, int32_t destinationY,
                         int32_t destinationRowPadding);

static inline cvPixelExtractorProc cvStateExtractor(const void *state) {
    return ((const cvStateProcs *)state)->extractor;
}

static inline cvPixelConverterProc cvStateConverter(const void *state) {
    return ((const cvStateProcs *)state)->converter;
}

#ifdef __cplusplus
}
#endif
