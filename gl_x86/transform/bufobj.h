// Buffer objects (GL_ARB_vertex_buffer_object, GL_ARB_pixel_buffer_object): storage that vertex
// arrays, element indices and pixel images are read from or written to, named in a namespace
// that shared contexts have in common.
#pragma once
#include "api/glcore.h"
#include <stdint.h>

#include "texture/hashMap.h"

struct __glClientArray;

struct __glBufferObject {
    GLuint name;
    GLubyte *data;  // never null once created: at least one byte
    GLsizeiptrARB size;
    GLenum usage, access;
    GLboolean mapped;
    GLbitfield mapFlags;  // of glMapBufferRange; read and write for glMapBufferARB
    GLsizeiptrARB mapOffset, mapLength;
};

// The buffer objects by name, freed with the last context that uses them.
struct __glBufferShared {
    GLint refcount;
    GLuint lastName;
    __glHashMap objects;
};

struct __glBufferObjectMachine {
    __glBufferShared *shared;
};

void __glInitBufferObjects(__glContextRec *ctx);
// Leaves the namespace; the last user frees every buffer.
void __glFreeBufferObjects(__glContextRec *ctx);
// ctx takes other's namespace for its own (at creation, before any buffer is made).
void __glShareBuffers(__glContextRec *ctx, __glContextRec *other);

// The live buffer of a name, or null (name 0, or a deleted name).
__glBufferObject *__glLookUpBuffer(const __glContextRec *ctx, GLuint name);

// Where an array's elements start: its pointer in client memory, or its offset into the
// buffer it was specified with. limit receives how many elements the buffer holds (INT64_MAX
// for client memory). Null, with GL_INVALID_OPERATION recorded, when the buffer is gone or
// mapped.
const GLubyte *__glArrayBase(__glContextRec *ctx, const __glClientArray &a, GLint skip,
                             GLint elementBytes, int64_t *limit);

// Where count indices of type start: the pointer itself, or its offset into the element buffer.
// Null, with GL_INVALID_OPERATION recorded, when the element buffer is mapped or the indices
// reach past its end.
const GLvoid *__glElementBase(__glContextRec *ctx, GLsizei count, GLenum type,
                              const GLvoid *indices);

// Where `bytes` of a pixel command's client memory are. With no buffer bound to target
// (GL_PIXEL_PACK_BUFFER_ARB or GL_PIXEL_UNPACK_BUFFER_ARB), *pixels is the client pointer and
// stays; otherwise it is an offset into the bound buffer and becomes the address there. False
// (nothing recorded) when the buffer is gone or mapped or the bytes reach past its end.
bool __glPixelBufferData(const __glContextRec *ctx, GLenum target, uint64_t bytes,
                         const GLvoid **pixels);

// The same for a pixel command: GL_INVALID_OPERATION goes to `report` when it fails (the error
// itself, or the error record of a list being compiled).
template <typename T>
inline bool __glPixelAddress(__glContextRec *ctx, GLenum target, uint64_t bytes, T **pixels,
                             void (*report)(__glContextRec *, GLenum) = __glSetError) {
    const GLvoid *p = *pixels;
    if (!__glPixelBufferData(ctx, target, bytes, &p))
        return report(ctx, GL_INVALID_OPERATION), false;
    *pixels = static_cast<T *>(const_cast<GLvoid *>(p));
    return true;
}
template <typename T>
inline bool __glUnpackAddress(__glContextRec *ctx, uint64_t bytes, const T **pixels) {
    return __glPixelAddress(ctx, GL_PIXEL_UNPACK_BUFFER_ARB, bytes, pixels);
}
template <typename T>
inline bool __glPackAddress(__glContextRec *ctx, uint64_t bytes, T **pixels) {
    return __glPixelAddress(ctx, GL_PIXEL_PACK_BUFFER_ARB, bytes, pixels);
}

// glGet of the buffer bindings; false for another pname.
bool __glGetBufferBinding(const __glContextRec *ctx, GLenum pname, GLint *value);
