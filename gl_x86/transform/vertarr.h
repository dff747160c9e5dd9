// Client vertex arrays: pointer calls, the per-element fetch entries, the array-element
// routine cache and the drawing calls.
#pragma once
#include "api/glcore.h"
#include "codegen/code_slots.h"
#include "context/state.h"
#include "transform/locked_arrays.h"

// Delivers one array element (at `element`) as the matching per-vertex call would.
typedef void (*__glArrayFetch)(__glContextRec *ctx, const GLubyte *element);

// One step of an element routine: a fetch entry and where its array's pointer and skip live
// in the context (read each time the step runs, so moving a pointer rebuilds nothing).
struct __glArrayStep {
    __glArrayFetch fetch;
    const GLvoid *const *pointer;
    const GLint *skip;
};

// A built array-element routine: edge flag, texture units 0 to 3, colour, normal, vertex.
#define __GL_ARRAY_ROUTINE_STEPS 8
struct __glArrayRoutine {
    GLint count;
    __glArrayStep step[__GL_ARRAY_ROUTINE_STEPS];
};

#define __GL_ARRAY_CACHE_SLOTS 8
// drawElementNeeds of a slot not yet built: matches no needs value.
#define __GL_ARRAY_NEEDS_NONE 0xFFFFFFFFu

struct __glVertexArrayMachine {
    __glArrayFetch vertexCall, normalCall, colorCall, indexCall, edgeFlagCall;
    __glArrayFetch texCoordCall[4];  // per client texture unit, delivering to that unit
    GLint vertexSkip, normalSkip, colorSkip, indexSkip;
    GLint texCoordSkip[4];
    GLint edgeFlagSkip;
    __glArrayFetch secondaryColorCall, fogCoordCall;
    GLint secondaryColorSkip, fogCoordSkip;
    __glArrayRoutine drawElementCode[__GL_ARRAY_CACHE_SLOTS];
    GLuint drawElementNeeds[__GL_ARRAY_CACHE_SLOTS];
    GLuint drawElementAge[__GL_ARRAY_CACHE_SLOTS];
    GLuint drawElementCurrentNeeds;
    GLuint drawElementBuilds;  // routines built so far (diagnostics)
    // Entry of each slot: its machine code where that was written, else the composition.
    void (*drawElementEntry[__GL_ARRAY_CACHE_SLOTS])(__glContextRec *, GLint);
    GLboolean drawElementEmit;   // write machine code where it covers the arrays (default 1)
    __glCodeSlots codeSlots;     // the machine-code slots
    GLint lockFirst, lockCount;  // glLockArraysEXT's range; count 0 when unlocked
    __glLockedVertices locked;   // the locked range's finished vertices
};

// Address of element `index` of an array; formed as an integer: an array never set (null) is
// only read when a vertex is drawn, which is the caller's fault, but its address is formed
// for every draw.
static inline const GLubyte *__glElementAt(const GLvoid *base, GLint skip, int64_t index) {
    return (const GLubyte *)((uintptr_t)base + (uintptr_t)(index * skip));
}

// Delivers element `index` of every array of the steps.
static inline void __glRunArraySteps(__glContextRec *ctx, const __glArrayStep *steps, GLint count,
                                     int64_t index) {
    for (GLint k = 0; k < count; k++)
        steps[k].fetch(ctx, __glElementAt(*steps[k].pointer, *steps[k].skip, index));
}

// Brings the array-element routine up to date with the enabled arrays.
void __gl_MakeArrawElement_Slow(__glContextRec *ctx);
// The key of the array-element routine for the current enables, types and sizes.
GLuint __gl_GetMakeArrayNeeds(__glContextRec *ctx);
void __glInitVertexArrayState(__glContextRec *ctx);
// glClientActiveTextureARB: selects the client texture unit; GL_INVALID_ENUM beyond the units.
void __glClientActiveTexture(__glContextRec *ctx, GLenum texture);
// Re-derives every array's fetch entry and skip from the stored array state (after a pop).
void __glRecomputeArrayFetches(__glContextRec *ctx);
// Bytes per component of a validated array type.
// Private one-byte element type that list capture uses for edge flags.
#define __GL_EDGE_FLAG_TYPE 0x13FF
GLint __glTypeSize(GLenum type);
// Bytes per element of GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_INDEX_ARRAY or
// GL_EDGE_FLAG_ARRAY.
GLint __glBytesPerVAElement(__glContextRec *ctx, GLenum array);
// Copies count elements starting at `first` into a packed buffer; returns the bytes written.
GLint __glFillArray(GLint first, GLint components, GLenum type, GLsizei stride, GLsizei count,
                    const GLvoid *source, GLvoid *destination);
// The highest of count indices of a validated index type.
int64_t __glHighestIndex(GLenum type, const GLvoid *indices, GLsizei count);
// A cleared 92-byte array snapshot for list capture; the caller frees it.
void *__glAllocVertexArrays(__glContextRec *ctx);

// Holds the current normal, colours, texture coordinates and edge flag across a drawing call:
// glDrawArrays and glDrawElements leave them as they were (glArrayElement does change them).
struct __glHeldCurrentValues {
    __glContextRec *ctx;
    GLfloat normal[3], userColor[4], color[4];
    __glVec4 texture[__GL_MAX_TEXTURE_UNITS];
    GLfloat secondary[3], fogCoord;
    GLint edge;
    explicit __glHeldCurrentValues(__glContextRec *c);
    ~__glHeldCurrentValues();
};
