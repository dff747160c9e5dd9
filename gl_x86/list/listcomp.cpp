// Executing display lists: glCallList, glCallLists and the record loop.
#include <math.h>
#include <stdint.h>

#include "api/handlers.h"
#include "list/listrec.h"
#include "api/queue_keepers.h"
#include "raster/rasThreads.h"

// Runs display lists: a call checks its arguments, resets the nesting count and looks up each
// name, whose block is then walked record by record. DoCallLists reads names from the caller's
// array and hands each to DoCallList, which takes the list's records and passes them to
// runRecords. __glCallLists_size validates n and type first and returns either the array's bytes,
// capped at 0x7FFFFFFF, or a negated GL error. Nested calls share the one nesting count in the
// context.
GLint __glCallLists_size(GLsizei n, GLenum type) {
    if (n < 0) return -(GLint)GL_INVALID_VALUE;
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return n;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_2_BYTES: return n > 0x3FFFFFFF ? 0x7FFFFFFF : 2 * n;
    case GL_3_BYTES: return n > 0x2AAAAAAA ? 0x7FFFFFFF : 3 * n;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_4_BYTES: return n > 0x1FFFFFFF ? 0x7FFFFFFF : 4 * n;
    }
    return -(GLint)GL_INVALID_ENUM;
}

// What each record does to the rasterizer's queue (as its call does).
#define __GL_RESTATES(opcode, name) __glQueueKeepers::restates(#name),
#define __GL_WAITS(opcode, name)    __glQueueKeepers::waits(#name),
// The macros drop the opcode number, so entry k describes the kth name; the name list has to run
// in opcode order without gaps.
static constexpr bool restatesQueue[__GL_LIST_OPCODES] = {__GL_LIST_OPCODE_NAMES(__GL_RESTATES)};
static constexpr bool waitsQueue[__GL_LIST_OPCODES] = {__GL_LIST_OPCODE_NAMES(__GL_WAITS)};
#undef __GL_RESTATES
#undef __GL_WAITS

// Walks the records of one block.
static void runRecords(__glContextRec *ctx, const GLubyte *p, const GLubyte *end) {
    while (p < end) {
        GLint opcode;
        memcpy(&opcode, p, 4);
        p += 4;
        // Done before the handler runs; a record flagged both ways is only restated.
        if (restatesQueue[opcode])
            rasRestate(ctx);
        else if (waitsQueue[opcode])
            rasSync(ctx);
        // The handler returns its argument bytes; the opcode's 4 were skipped above, so 12
        // argument bytes move p by 16 in all.
        p += __glListExecTable[opcode](ctx, p);
    }
}

void DoCallList(__glContextRec *ctx, GLuint name) {
    __glList *list = __glLookupList(ctx, name);
    // Counted even when the call is refused or the name unknown, so the decrement at the end
    // balances on each path.
    if (++ctx->list.nesting <= __GL_MAX_LIST_NESTING && list) {
        // The block is kept alive while it runs, even if the list is deleted or replaced.
        list->running++;
        __glListItem *item = list->listdata;
        const GLubyte *start = __glListRecords(item);
        runRecords(ctx, start, start + item->size);
        // A list that calls itself keeps running above zero, so the outermost run does the
        // release.
        if (--list->running == 0 && list->doomed) __glReleaseList(ctx, list);
    }
    ctx->list.nesting--;
}

static inline GLuint bytesToName(const GLubyte *b, GLint count) {
    GLuint v = 0;
    // Most significant byte first: bytes 1, 2 give 0x0102, which is 258.
    for (GLint k = 0; k < count; k++) v = (v << 8) | b[k];
    return v;
}

template <typename T>
static inline T load(const GLubyte *p) {
    T v;
    memcpy(&v, p, sizeof v);
    return v;
}

// Name of element i of a glCallLists array; false when a float element names no list.
static bool elementName(GLuint base, GLenum type, const GLubyte *lists, GLsizei i, GLuint *name) {
    switch (type) {
    case GL_BYTE: *name = base + (GLuint)(GLint)(GLbyte)lists[i]; return true;
    case GL_UNSIGNED_BYTE: *name = base + lists[i]; return true;
    case GL_SHORT: *name = base + (GLuint)(GLint)load<GLshort>(lists + 2 * (size_t)i); return true;
    case GL_UNSIGNED_SHORT: *name = base + load<GLushort>(lists + 2 * (size_t)i); return true;
    case GL_INT:
    case GL_UNSIGNED_INT: *name = base + load<GLuint>(lists + 4 * (size_t)i); return true;
    case GL_2_BYTES: *name = base + bytesToName(lists + 2 * (size_t)i, 2); return true;
    case GL_3_BYTES: *name = base + bytesToName(lists + 3 * (size_t)i, 3); return true;
    case GL_4_BYTES: *name = base + bytesToName(lists + 4 * (size_t)i, 4); return true;
    case GL_FLOAT: {
        const GLfloat sum = (GLfloat)base + load<GLfloat>(lists + 4 * (size_t)i);
        // Written as a negated test so that NaN is refused too.
        if (!(fabsf(sum) < 4294967296.0f)) return false;
        *name = (GLuint)(int64_t)sum;
        return true;
    }
    }
    return false;
}

void DoCallLists(__glContextRec *ctx, GLsizei n, GLenum type, const GLvoid *lists) {
    const GLubyte *bytes = static_cast<const GLubyte *>(lists);
    for (GLsizei i = 0; i < n; i++) {
        GLuint name;
        // The base is read per element: a called list may change it.
        if (elementName(ctx->state.list_ListBase, type, bytes, i, &name)) DoCallList(ctx, name);
    }
}

void __glim_CallList(__glContextRec *ctx, GLuint list) {
    ctx->list.nesting = 0;
    DoCallList(ctx, list);
}

void __glim_CallLists(__glContextRec *ctx, GLsizei n, GLenum type, const GLvoid *lists) {
    const GLint size = __glCallLists_size(n, type);
    if (size < 0) return __glSetError(ctx, (GLenum)-size);
    if (n == 0) return;
    ctx->list.nesting = 0;
    DoCallLists(ctx, n, type, lists);
}
