// Texture image intake helpers shared by the image calls and the queries.
#pragma once
#include "context/context.h"

// Elements per pixel group of a client format (0 for an unknown format).
GLint __glFormatElements(GLenum format);
bool __glIsProxyTarget(GLenum target);
// The six faces of a cube map (GL_TEXTURE_CUBE_MAP_POSITIVE_X ... NEGATIVE_Z).
bool __glIsCubeFaceTarget(GLenum target);
// Whether (format, type) may be given to the texture image calls.
bool __glIsTexImageFormat(GLenum format);
bool __glIsTexImageType(GLenum format, GLenum type);
// Stores the pack or unpack modes into a fresh conversion record for (format, type).
void __glSetupPixelRecord(void *record, GLenum format, GLenum type, const __glPixelPackModes &m,
                          bool pack);
// Describes a level of a requested internal format and size (border included), leaving its
// image as it is.
void __glDescribeLevel(__glTextureLevel *l, GLint internalformat, GLint width, GLint height,
                       GLint border);
// Gives the level a zeroed software block for its size; false after recording
// GL_OUT_OF_MEMORY.
bool __glAllocateLevel(__glContextRec *ctx, __glTextureLevel *l, GLint dim);
// glCompressedTexImage* and glCompressedTexSubImage*: no compressed format is offered, so each
// call is refused (GL_INVALID_ENUM), at once or when the list being compiled runs.
void __glCompressedTexImage(__glContextRec *ctx, GLenum target);
