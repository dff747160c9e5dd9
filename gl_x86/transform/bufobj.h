// Buffer objects (GL_ARB_vertex_buffer_object): storage that vertex arrays and element indices
// are read from, named in a namespace that shared contexts have in common.
#pragma once
#include "api/glcore.h"
#include "texture/hashMap.h"

struct __glClientArray;

struct __glBufferObject {
    GLuint name;
    GLubyte *data;  // never null once created: at least one byte
    GLsizeiptrARB size;
    GLenum usage, access;
    GLboolean mapped;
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

// glGet of the buffer bindings; false for another pname.
bool __glGetBufferBinding(const __glContextRec *ctx, GLenum pname, GLint *value);
