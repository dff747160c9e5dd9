// Pixel storage, transfer and map state, and the packing of client images.
#pragma once
#include <stdint.h>
#include "api/glcore.h"

// Largest table glPixelMap accepts (reported as GL_MAX_PIXEL_MAP_TABLE).
#define __GL_MAX_PIXEL_MAP_TABLE 65536

// Each byte with its bit order reversed.
extern const GLubyte __glMsbToLsbTable[256];

void __glInitDefaultPixelMap(__glContextRec *ctx, GLenum map);

// Element and group sizes of client images. GL_BITMAP elements are 1/8 byte (0 here); a
// packed pixel (OpenGL 1.2 packed types) is one element.
GLint __glBytesPerElement(GLenum type);
GLint __glElementsPerGroup(GLenum format, GLenum type);
// Components a packed type holds (3 or 4); 0 for the other types.
GLint __glPackedComponents(GLenum type);
// The client pixel types but GL_BITMAP: GL_BYTE ... GL_FLOAT and the packed types.
bool __glIsPixelType(GLenum type);
// The colour formats of client images: GL_RED ... GL_LUMINANCE_ALPHA, GL_ABGR_EXT, GL_BGR(A).
bool __glIsColorFormat(GLenum format);
// GL_INVALID_OPERATION for a packed type with a format of another component count, or with
// one that is no format at all: the calls check this before the format itself.
GLenum __glPackedFormatError(GLenum format, GLenum type);
// GL_UNSIGNED_BYTE for an 8-8-8-8 type whose bytes lie in component order under the swap mode
// (on this machine's byte order); otherwise the type itself.
GLenum __glByteLayoutType(GLenum type, GLboolean swap);
GLboolean __glIsIndex(GLenum format);
// Bytes of a tightly packed image; rows are whole bytes, otherwise unpadded.
uint64_t __glImageSize(GLsizei width, GLsizei height, GLenum format, GLenum type);
// Bytes glDrawPixels reads, or -GL_INVALID_ENUM for a bad format or type.
GLint __glDrawPixels_size(GLenum format, GLenum type, GLsizei width, GLsizei height);

// Unpacks an application image (unpack modes) into a tight buffer of __glImageSize bytes.
void __glFillImage(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   const GLvoid *src, GLubyte *dst);
// Byte offset of the first pixel of `row` of an image in application memory under the modes m
// (not for GL_BITMAP).
int64_t __glClientRowOffset(const __glPixelPackModes &m, GLsizei width, GLenum format, GLenum type,
                            GLint row);
// The modes that address image z of a 3D client image of `height` rows as a 2D image: its rows
// start (skip images + z) images of image-height rows later. False when no image reaches there.
bool __glImageSliceModes(const __glPixelPackModes &m, GLsizei height, GLint z,
                         __glPixelPackModes *out);
// Bytes from the pointer of a client image under the modes m to the end of its last element
// (0 for an empty image; UINT64_MAX when it reaches beyond any memory). The 3D form counts
// depth images of `height` rows under the image modes as well.
uint64_t __glClientImageBytes(const __glPixelPackModes &m, GLsizei width, GLsizei height,
                              GLenum format, GLenum type);
uint64_t __glClientImage3DBytes(const __glPixelPackModes &m, GLsizei width, GLsizei height,
                                GLsizei depth, GLenum format, GLenum type);
// Packs a tight buffer into application memory (pack modes).
void __glEmptyImage(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format, GLenum type,
                    const GLubyte *src, GLvoid *dst);

// Colour map lookup: value 0..1 scaled to the table and clamped to it.
GLfloat __glMapComponent(__glContextRec *ctx, GLenum map, GLfloat value);
// Index map lookup of the fixed-point index Index + fraction / 65536 (rounded, then masked).
GLint __glMapIndex(__glContextRec *ctx, GLenum map, GLint index, GLint fraction);
// Colour-index map lookup (I_TO_R ... I_TO_A tables, float result).
GLfloat __glMapIndexToColor(__glContextRec *ctx, GLenum map, GLint index, GLint fraction);
// The RGBA of an extracted pixel after the colour maps, clamped to 0..1: a colour index through
// I_TO_R ... I_TO_A, a colour through R_TO_R ... A_TO_A when GL_MAP_COLOR is on.
struct __glPixel;
void __glMapPixelColor(__glContextRec *ctx, bool index, const __glPixel &p, GLfloat v[4]);
