// Buffer objects: names, binding, storage, mapping and the queries of
// GL_ARB_vertex_buffer_object, GL_ARB_pixel_buffer_object and GL_ARB_map_buffer_range. The
// commands run at once, also while a list is compiled.
#include "transform/bufobj.h"

#include <stdint.h>
#include <string.h>

#include "context/context.h"

// ---- the namespace --------------------------------------------------------------------------

static void joinShared(__glContextRec *ctx, __glBufferShared *shared) {
    // The count is the number of contexts that hold this table. A fresh table is zeroed, so its
    // first join makes it 1.
    shared->refcount++;
    ctx->bufferObjects.shared = shared;
}

void __glInitBufferObjects(__glContextRec *ctx) {
    __glBufferShared *shared = (__glBufferShared *)__glCalloc(ctx, 1, sizeof(*shared));
    // Cleared before the allocation is tested, so after a failure the context has a null table.
    // Lookups then find nothing, and generating names or binding a non-zero one reports
    // GL_OUT_OF_MEMORY.
    ctx->bufferObjects.shared = nullptr;
    if (!shared) return;
    __hmap_Init(&shared->objects);
    joinShared(ctx, shared);
}

// The storage goes first because its address is kept in the record freed after it. Removing the
// map entry is left to the caller.
static void freeBuffer(__glContextRec *ctx, __glBufferObject *b) {
    __glFree(ctx, b->data);
    __glFree(ctx, b);
}

// Adapts freeBuffer to the map walk; data is the context handed to __hmap_ForEach.
static void freeEntry(void *value, void *data) {
    freeBuffer((__glContextRec *)data, (__glBufferObject *)value);
}

// Gives up this context's hold on the table. The pointer is cleared first, so a second call does
// nothing. With two contexts sharing, the first call takes the count from 2 to 1 and returns, and
// the second reaches 0 and frees everything.
void __glFreeBufferObjects(__glContextRec *ctx) {
    __glBufferShared *shared = ctx->bufferObjects.shared;
    ctx->bufferObjects.shared = nullptr;
    if (!shared || --shared->refcount > 0) return;
    // The walk frees the objects while the map still lists them; the entries, whose pointers are
    // stale by then, are dropped right after.
    __hmap_ForEach(&shared->objects, freeEntry, ctx);
    __hmap_RemoveAll(&shared->objects);
    __glFree(ctx, shared);
}

void __glShareBuffers(__glContextRec *ctx, __glContextRec *other) {
    __glBufferShared *theirs = other->bufferObjects.shared;
    // Returning when both tables are the same is essential: releasing it first could free the very
    // table that is joined next. Otherwise the context gives up its own table and the buffers it
    // named there.
    if (!theirs || theirs == ctx->bufferObjects.shared) return;
    __glFreeBufferObjects(ctx);
    joinShared(ctx, theirs);
}

// Name 0 means no buffer and is never looked up. A null result also covers a missing table and a
// name that was generated but not yet bound, or already deleted.
__glBufferObject *__glLookUpBuffer(const __glContextRec *ctx, GLuint name) {
    const __glBufferShared *shared = ctx->bufferObjects.shared;
    if (!name || !shared) return nullptr;
    return (__glBufferObject *)__hmap_Lookup(&shared->objects, name);
}

// ---- targets --------------------------------------------------------------------------------

// The binding a target names, or null (GL_INVALID_ENUM recorded).
static GLuint *targetBinding(__glContextRec *ctx, GLenum target) {
    // Returns the address of the field in the context state, so that binding can write through it
    // while other commands read the name or just test the target.
    rasState &s = ctx->state;
    if (target == GL_ARRAY_BUFFER_ARB) return &s.vertexArray_ArrayBuffer;
    if (target == GL_ELEMENT_ARRAY_BUFFER_ARB) return &s.vertexArray_ElementBuffer;
    if (target == GL_PIXEL_PACK_BUFFER_ARB) return &s.pixel_PackBuffer;
    if (target == GL_PIXEL_UNPACK_BUFFER_ARB) return &s.pixel_UnpackBuffer;
    __glSetError(ctx, GL_INVALID_ENUM);
    return nullptr;
}

// The buffer bound to target for a command on it; null after recording the error (a bad
// target, no buffer bound, or a call between glBegin and glEnd).
static __glBufferObject *boundBuffer(__glContextRec *ctx, GLenum target) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), nullptr;
    GLuint *binding = targetBinding(ctx, target);
    if (!binding) return nullptr;
    // The name is looked up anew on every command, because a context sharing the table may have
    // deleted the buffer. Such a leftover name gives the same error as no binding.
    __glBufferObject *b = __glLookUpBuffer(ctx, *binding);
    if (!b) __glSetError(ctx, GL_INVALID_OPERATION);
    return b;
}

// Needs a table, which the caller has checked. The zeroed record gives size 0 and no mapping; the
// fields set at the end are those whose initial value is not zero.
static __glBufferObject *createBuffer(__glContextRec *ctx, GLuint name) {
    __glBufferObject *b = (__glBufferObject *)__glCalloc(ctx, 1, sizeof(*b));
    // One byte stands in for the storage of an empty buffer, so data is non-null from the start
    // and mapping an empty buffer still returns an address.
    GLubyte *data = (GLubyte *)__glCalloc(ctx, 1, 1);
    // Adding to the map comes last of the three steps that can fail, so a failure has only the two
    // blocks to release and no entry to take back.
    if (!b || !data || !__hmap_Add(&ctx->bufferObjects.shared->objects, name, b)) {
        __glFree(ctx, data);
        __glFree(ctx, b);
        __glSetError(ctx, GL_OUT_OF_MEMORY);
        return nullptr;
    }
    b->name = name;
    b->data = data;
    b->usage = GL_STATIC_DRAW_ARB;
    b->access = GL_READ_WRITE_ARB;
    return b;
}

// Ends a mapping (or records a new one of flags over [offset, offset + length)).
static void setMapping(__glBufferObject *b, GLbitfield flags, GLsizeiptrARB offset,
                       GLsizeiptrARB length) {
    // Only these two bits decide the access value; the other flags are kept in mapFlags for the
    // flush check.
    const GLbitfield rw = flags & (GL_MAP_READ_BIT | GL_MAP_WRITE_BIT);
    b->mapped = flags != 0;
    b->mapFlags = flags;
    b->mapOffset = offset;
    b->mapLength = length;
    // Without read or write bits, as when a mapping ends, access keeps its last value: after a
    // read-only mapping is undone, the query still answers GL_READ_ONLY_ARB.
    if (rw)
        b->access = rw == GL_MAP_READ_BIT    ? GL_READ_ONLY_ARB
                    : rw == GL_MAP_WRITE_BIT ? GL_WRITE_ONLY_ARB
                                             : GL_READ_WRITE_ARB;
}

// ---- names ----------------------------------------------------------------------------------

void __glim_GenBuffersARB(__glContextRec *ctx, GLsizei n, GLuint *buffers) {
    // Only hands out numbers; the objects are created at the first bind. The counter lies in the
    // shared table, so contexts sharing it draw from one sequence.
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (n < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    __glBufferShared *shared = ctx->bufferObjects.shared;
    if (!shared) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    for (GLsizei i = 0; i < n; i++) {
        GLuint name;
        // With lastName at 4 and buffer 5 bound without being generated, the first pass gives 5,
        // which is taken, and the second gives 6. The test for 0 matters when the unsigned counter
        // wraps.
        do name = ++shared->lastName;  // past names bound without glGenBuffers
        while (name == 0 || __hmap_Lookup(&shared->objects, name));
        buffers[i] = name;
    }
}

GLboolean __glim_IsBufferARB(__glContextRec *ctx, GLuint buffer) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), GL_FALSE;
    // A name from __glim_GenBuffersARB answers false here until it is bound, since no object
    // exists before that.
    return __glLookUpBuffer(ctx, buffer) != nullptr;
}

void __glim_BindBufferARB(__glContextRec *ctx, GLenum target, GLuint buffer) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    GLuint *binding = targetBinding(ctx, target);
    if (!binding) return;
    // Guards createBuffer, which uses the table without testing it. Binding 0 needs no table and
    // is let through.
    if (buffer && !ctx->bufferObjects.shared) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    // The first bind of an unused name creates its object. If that fails, the error is already
    // recorded and the old binding stays in place.
    if (buffer && !__glLookUpBuffer(ctx, buffer) && !createBuffer(ctx, buffer)) return;
    *binding = buffer;
}

// Bindings of this context to a deleted buffer go back to 0. The arrays keep the name, so
// that an array specified in it reads nothing; their binding queries answer 0.
static void unbind(__glContextRec *ctx, GLuint name) {
    rasState &s = ctx->state;
    if (s.vertexArray_ArrayBuffer == name) s.vertexArray_ArrayBuffer = 0;
    if (s.vertexArray_ElementBuffer == name) s.vertexArray_ElementBuffer = 0;
    if (s.pixel_PackBuffer == name) s.pixel_PackBuffer = 0;
    if (s.pixel_UnpackBuffer == name) s.pixel_UnpackBuffer = 0;
}

void __glim_DeleteBuffersARB(__glContextRec *ctx, GLsizei n, const GLuint *buffers) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (n < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; i++) {
        // A name listed twice is harmless: the first pass removes it from the map, so the second
        // finds nothing and moves on.
        __glBufferObject *b = __glLookUpBuffer(ctx, buffers[i]);
        if (!b) continue;  // 0 and unused names are ignored
        // The name is read from the record here and in the next step, so the record has to be
        // freed last.
        unbind(ctx, b->name);
        __hmap_Remove(&ctx->bufferObjects.shared->objects, b->name);
        freeBuffer(ctx, b);
    }
}

// ---- storage --------------------------------------------------------------------------------

static bool isUsage(GLenum usage) {
    // The usage selects no behaviour in these commands; it is checked, stored and returned by the
    // parameter query.
    switch (usage) {
    case GL_STREAM_DRAW_ARB:
    case GL_STREAM_READ_ARB:
    case GL_STREAM_COPY_ARB:
    case GL_STATIC_DRAW_ARB:
    case GL_STATIC_READ_ARB:
    case GL_STATIC_COPY_ARB:
    case GL_DYNAMIC_DRAW_ARB:
    case GL_DYNAMIC_READ_ARB:
    case GL_DYNAMIC_COPY_ARB: return true;
    default: return false;
    }
}

void __glim_BufferDataARB(__glContextRec *ctx, GLenum target, GLsizeiptrARB size,
                          const GLvoid *data, GLenum usage) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Called only for its check, so that a bad target is reported ahead of a bad size or usage.
    // boundBuffer repeats it below and adds the error for a target with nothing bound.
    if (!targetBinding(ctx, target)) return;
    if (size < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (!isUsage(usage)) return __glSetError(ctx, GL_INVALID_ENUM);
    __glBufferObject *b = boundBuffer(ctx, target);
    if (!b) return;
    // Keeps the extra byte of the next line from wrapping: with a 32-bit size_t, a size of
    // 4294967295 plus 1 would ask for 0 bytes.
    if ((uint64_t)size > SIZE_MAX - 1) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    // The added byte gives a buffer of size 0 a real block too. The new block is obtained before
    // the old one is released, so running out of memory leaves the buffer with its former
    // contents.
    GLubyte *storage = (GLubyte *)__glMalloc(ctx, (size_t)size + 1);
    if (!storage) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    if (data)
        memcpy(storage, data, (size_t)size);
    else
        memset(storage, 0, (size_t)size);
    __glFree(ctx, b->data);  // a mapping of the old storage ends with it
    b->data = storage;
    b->size = size;
    b->usage = usage;
    setMapping(b, 0, 0, 0);
    // Set by hand because setMapping without flags leaves access as the last mapping had it.
    b->access = GL_READ_WRITE_ARB;
}

// The buffer for a sub-range command, or null after recording the error.
static __glBufferObject *rangeBuffer(__glContextRec *ctx, GLenum target, GLintptrARB offset,
                                     GLsizeiptrARB size) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), nullptr;
    if (!targetBinding(ctx, target)) return nullptr;
    __glBufferObject *b = boundBuffer(ctx, target);
    if (!b) return nullptr;
    // Compares against the room left instead of adding, so large values cannot overflow. In a
    // buffer of 100 bytes, offset 90 with size 20 fails since 20 > 10, while offset 100 with size
    // 0 passes.
    if (offset < 0 || size < 0 || offset > b->size || size > b->size - offset)
        return __glSetError(ctx, GL_INVALID_VALUE), nullptr;
    // Comes after the range test, so a bad range on a mapped buffer reports GL_INVALID_VALUE.
    if (b->mapped) return __glSetError(ctx, GL_INVALID_OPERATION), nullptr;
    return b;
}

void __glim_BufferSubDataARB(__glContextRec *ctx, GLenum target, GLintptrARB offset,
                             GLsizeiptrARB size, const GLvoid *data) {
    __glBufferObject *b = rangeBuffer(ctx, target, offset, size);
    // A size of 0 skips the copy, so data may then be null. After an error b is null and the
    // buffer stays unchanged.
    if (b && size) memcpy(b->data + offset, data, (size_t)size);
}

void __glim_GetBufferSubDataARB(__glContextRec *ctx, GLenum target, GLintptrARB offset,
                                GLsizeiptrARB size, GLvoid *data) {
    __glBufferObject *b = rangeBuffer(ctx, target, offset, size);
    if (b && size) memcpy(data, b->data + offset, (size_t)size);
}

// ---- mapping --------------------------------------------------------------------------------

GLvoid *__glim_MapBufferARB(__glContextRec *ctx, GLenum target, GLenum access) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), nullptr;
    if (!targetBinding(ctx, target)) return nullptr;
    // The access value is checked before the binding, so a bad one gives GL_INVALID_ENUM even when
    // no buffer is bound.
    if (access != GL_READ_ONLY_ARB && access != GL_WRITE_ONLY_ARB && access != GL_READ_WRITE_ARB)
        return __glSetError(ctx, GL_INVALID_ENUM), nullptr;
    __glBufferObject *b = boundBuffer(ctx, target);
    if (!b) return nullptr;
    if (b->mapped) return __glSetError(ctx, GL_INVALID_OPERATION), nullptr;
    // Translated to range flags so that both ways of mapping share setMapping, which turns them
    // back into the same access value for the query.
    const GLbitfield flags = access == GL_READ_ONLY_ARB    ? GL_MAP_READ_BIT
                             : access == GL_WRITE_ONLY_ARB ? GL_MAP_WRITE_BIT
                                                           : GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
    setMapping(b, flags, 0, b->size);
    return b->data;
}

static const GLbitfield kMapFlags = GL_MAP_READ_BIT | GL_MAP_WRITE_BIT |
                                    GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT |
                                    GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;

// The error glMapBufferRange gives for a range and flags on b, or GL_NO_ERROR.
static GLenum mapRangeError(const __glBufferObject *b, GLintptr offset, GLsizeiptr length,
                            GLbitfield access) {
    // All value errors are tested ahead of the state errors below, so a range past the end reports
    // GL_INVALID_VALUE even if the buffer is already mapped.
    if (offset < 0 || length < 0 || offset > b->size || length > b->size - offset ||
        (access & ~kMapFlags))
        return GL_INVALID_VALUE;
    const GLbitfield readOnlyConflicts =
        GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    // A mapping must ask to read, write or both. Reading excludes the invalidate and
    // unsynchronised bits, even when writing is asked for as well, and explicit flushing needs the
    // write bit: write with flush passes, read with flush does not.
    if (b->mapped || !(access & (GL_MAP_READ_BIT | GL_MAP_WRITE_BIT)) ||
        ((access & GL_MAP_READ_BIT) && (access & readOnlyConflicts)) ||
        ((access & GL_MAP_FLUSH_EXPLICIT_BIT) && !(access & GL_MAP_WRITE_BIT)))
        return GL_INVALID_OPERATION;
    return GL_NO_ERROR;
}

// The storage stays where it is, so invalidating, unsynchronised and explicitly flushed
// mappings all address the buffer itself; invalidated contents keep their old values.
GLvoid *__glim_MapBufferRange(__glContextRec *ctx, GLenum target, GLintptr offset,
                              GLsizeiptr length, GLbitfield access) {
    // The target check inside boundBuffer is enough here, since there is no enum argument whose
    // error would have to come before that of a missing binding.
    __glBufferObject *b = boundBuffer(ctx, target);
    if (!b) return nullptr;
    if (GLenum e = mapRangeError(b, offset, length, access)) return __glSetError(ctx, e), nullptr;
    // Stores the complete flags, not just read and write, because __glim_FlushMappedBufferRange
    // later looks for the explicit flush bit.
    setMapping(b, access, offset, length);
    return b->data + offset;
}

void __glim_FlushMappedBufferRange(__glContextRec *ctx, GLenum target, GLintptr offset,
                                   GLsizeiptr length) {
    // The rest only validates. Writes through the mapped pointer land in the storage itself, so a
    // successful flush has nothing to copy.
    __glBufferObject *b = boundBuffer(ctx, target);
    if (!b) return;
    // The offset counts from the start of the mapping, not of the buffer. For a mapping of 32
    // bytes at offset 64, flushing 16 bytes at 16 passes and 17 bytes at 16 does not. An unmapped
    // buffer skips the length test, so it gets GL_INVALID_OPERATION below.
    if (offset < 0 || length < 0 ||
        (b->mapped && (offset > b->mapLength || length > b->mapLength - offset)))
        return __glSetError(ctx, GL_INVALID_VALUE);
    if (!b->mapped || !(b->mapFlags & GL_MAP_FLUSH_EXPLICIT_BIT))
        return __glSetError(ctx, GL_INVALID_OPERATION);
}

GLboolean __glim_UnmapBufferARB(__glContextRec *ctx, GLenum target) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), GL_FALSE;
    if (!targetBinding(ctx, target)) return GL_FALSE;
    __glBufferObject *b = boundBuffer(ctx, target);
    if (!b) return GL_FALSE;
    if (!b->mapped) return __glSetError(ctx, GL_INVALID_OPERATION), GL_FALSE;
    // Resets the flags, offset and length, which allows sub-range commands and a new mapping
    // again.
    setMapping(b, 0, 0, 0);
    return GL_TRUE;  // the storage is never lost
}

// ---- queries --------------------------------------------------------------------------------

void __glim_GetBufferParameterivARB(__glContextRec *ctx, GLenum target, GLenum pname,
                                    GLint *params) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!targetBinding(ctx, target)) return;
    // Only these four names get past this point, so the default case of the switch below can only
    // be GL_BUFFER_MAPPED_ARB.
    if (pname != GL_BUFFER_SIZE_ARB && pname != GL_BUFFER_USAGE_ARB &&
        pname != GL_BUFFER_ACCESS_ARB && pname != GL_BUFFER_MAPPED_ARB)
        return __glSetError(ctx, GL_INVALID_ENUM);
    const __glBufferObject *b = boundBuffer(ctx, target);
    if (!b) return;
    switch (pname) {
    // The result is a 32-bit integer, so larger sizes are clamped: a buffer of 3 GiB reports
    // 2147483647 and not a negative number.
    case GL_BUFFER_SIZE_ARB: *params = b->size > INT32_MAX ? INT32_MAX : (GLint)b->size; break;
    case GL_BUFFER_USAGE_ARB: *params = (GLint)b->usage; break;
    case GL_BUFFER_ACCESS_ARB: *params = (GLint)b->access; break;
    default: *params = b->mapped; break;
    }
}

void __glim_GetBufferPointervARB(__glContextRec *ctx, GLenum target, GLenum pname,
                                 GLvoid **params) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!targetBinding(ctx, target)) return;
    if (pname != GL_BUFFER_MAP_POINTER_ARB) return __glSetError(ctx, GL_INVALID_ENUM);
    const __glBufferObject *b = boundBuffer(ctx, target);
    // Rebuilds the address the mapping call returned. An unmapped buffer gives null, while an
    // error leaves *params untouched.
    if (b) *params = b->mapped ? b->data + b->mapOffset : nullptr;
}

// The binding name a query reports: 0 once the buffer is deleted.
static GLint liveName(const __glContextRec *ctx, GLuint name) {
    return __glLookUpBuffer(ctx, name) ? (GLint)name : 0;
}

// Returns false for a name that is no buffer binding, with no error recorded and *value untouched.
// The array cases only pick the array, and the shared tail reads its buffer name.
bool __glGetBufferBinding(const __glContextRec *ctx, GLenum pname, GLint *value) {
    const rasState &s = ctx->state;
    const __glClientArray *a;
    switch (pname) {
    case GL_ARRAY_BUFFER_BINDING_ARB:
        *value = liveName(ctx, s.vertexArray_ArrayBuffer);
        return true;
    case GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB:
        *value = liveName(ctx, s.vertexArray_ElementBuffer);
        return true;
    case GL_PIXEL_PACK_BUFFER_BINDING_ARB: *value = liveName(ctx, s.pixel_PackBuffer); return true;
    case GL_PIXEL_UNPACK_BUFFER_BINDING_ARB:
        *value = liveName(ctx, s.pixel_UnpackBuffer);
        return true;
    case GL_VERTEX_ARRAY_BUFFER_BINDING_ARB: a = &s.vertexArray_Vertex; break;
    case GL_NORMAL_ARRAY_BUFFER_BINDING_ARB: a = &s.vertexArray_Normal; break;
    case GL_COLOR_ARRAY_BUFFER_BINDING_ARB: a = &s.vertexArray_Color; break;
    case GL_INDEX_ARRAY_BUFFER_BINDING_ARB: a = &s.vertexArray_Index; break;
    case GL_EDGE_FLAG_ARRAY_BUFFER_BINDING_ARB: a = &s.vertexArray_EdgeFlag; break;
    case GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING_ARB:
        // The mask keeps the index within 0 to 3; a selected unit of 5 would read entry 1.
        a = &s.vertexArray_TexCoord[s.vertexArray_SelectedTextureUnit & 3];
        break;
    default: return false;
    }
    *value = liveName(ctx, a->buffer);
    return true;
}

// ---- reading arrays, indices and images -----------------------------------------------------

const GLubyte *__glArrayBase(__glContextRec *ctx, const __glClientArray &a, GLint skip,
                             GLint elementBytes, int64_t *limit) {
    *limit = INT64_MAX;
    // Without a buffer the pointer is a client address of unknown extent, so the limit stays at
    // INT64_MAX and bounds nothing.
    if (!a.buffer) return (const GLubyte *)a.pointer;
    const __glBufferObject *b = __glLookUpBuffer(ctx, a.buffer);
    if (!b || b->mapped) return __glSetError(ctx, GL_INVALID_OPERATION), nullptr;
    // For an array in a buffer, the pointer field holds a byte offset into the storage.
    const uint64_t offset = (uintptr_t)a.pointer;
    // Bytes left from the offset on, or -1 if it lies past the end. With 100 bytes, offset 4, skip
    // 16 and elements of 12 bytes, room is 96 and the limit (96 - 12) / 16 + 1 = 6: element 5 ends
    // at byte 96, element 6 would end at 112. skip must not be 0, as it is the divisor.
    const int64_t room = offset > (uint64_t)b->size ? -1 : b->size - (int64_t)offset;
    // The elements k with offset + k * skip + elementBytes <= size.
    *limit = room < elementBytes ? 0 : (room - elementBytes) / skip + 1;
    // An offset past the end yields the start of the storage, so no address outside the block is
    // formed; the limit is 0 in that case.
    return room < 0 ? b->data : b->data + offset;
}

const GLvoid *__glElementBase(__glContextRec *ctx, GLsizei count, GLenum type,
                              const GLvoid *indices) {
    const GLuint name = ctx->state.vertexArray_ElementBuffer;
    // With no element buffer the indices are a client address and are returned unchecked.
    if (!name) return indices;
    const __glBufferObject *b = __glLookUpBuffer(ctx, name);
    const uint64_t offset = (uintptr_t)indices;
    // Widened before multiplying, so a large count cannot overflow 32 bits. Six GL_UNSIGNED_SHORT
    // indices need 12 bytes.
    const uint64_t bytes = (uint64_t)count * (uint64_t)__glTypeSize(type);
    // Unlike __glArrayBase, which returns a limit, this refuses the call unless all the indices
    // fit. The order matters: b is tested before use, and the offset before it is subtracted from
    // the size.
    if (!b || b->mapped || offset > (uint64_t)b->size || bytes > (uint64_t)b->size - offset)
        return __glSetError(ctx, GL_INVALID_OPERATION), nullptr;
    return b->data + offset;
}

bool __glPixelBufferData(const __glContextRec *ctx, GLenum target, uint64_t bytes,
                         const GLvoid **pixels) {
    const rasState &s = ctx->state;
    // Every target other than the pack buffer is taken as unpack, so callers should pass one of
    // these two.
    const GLuint name =
        target == GL_PIXEL_PACK_BUFFER_ARB ? s.pixel_PackBuffer : s.pixel_UnpackBuffer;
    // True with *pixels unchanged: it is a client address, and bytes is not checked against
    // anything.
    if (!name) return true;
    const __glBufferObject *b = __glLookUpBuffer(ctx, name);
    const uint64_t offset = (uintptr_t)*pixels;
    // Records no error itself, so the caller has to do so when it gets false. *pixels then still
    // holds the offset and must not be used as an address.
    if (!b || b->mapped || offset > (uint64_t)b->size || bytes > (uint64_t)b->size - offset)
        return false;
    *pixels = b->data + offset;
    return true;
}
