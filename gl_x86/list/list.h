// Display lists: the per-context list namespace, list blocks and the record writer.
#pragma once
#include "api/glcore.h"

// Chains of the list table.
#define __GL_LIST_CHAINS 1021
// Deepest list-call nesting that still executes.
#define __GL_MAX_LIST_NESTING 64
// Granularity of list block growth.
#define __GL_LIST_BLOCK_STEP 4096
// Space kept free after every record: the largest fixed record (80) plus a Nop.
#define __GL_LIST_RECORD_RESERVE 84

// One contiguous block of records. The records start right after the header, at an 8-byte
// aligned address.
struct __glListItem {
    GLint size;   // bytes of records in use
    GLint space;  // capacity in bytes
};
static_assert(sizeof(__glListItem) == 8, "records start 8 bytes into a list block");

static inline GLubyte *__glListRecords(__glListItem *item) {
    return reinterpret_cast<GLubyte *>(item + 1);
}

// A named list.
struct __glList {
    GLuint index;
    __glList *next;
    __glListItem *listdata;
    GLint running;     // executions of this list in progress
    GLboolean doomed;  // deleted or replaced while running: freed when the last one returns
};

// A run of names in use: [start, start + number).
struct __glListAllocation {
    __glListAllocation *next;
    GLuint start, number;
};

// The namespace of list names.
struct __glListMachineShared {
    __glList **hashBuckets;  // __GL_LIST_CHAINS chains, allocated with the first list installed
    __glListAllocation *allocated;
    GLint refcount;
};

struct __glListMachine {
    void *shared;        // the __glListMachineShared of the context
    __glList *openList;  // the list being compiled, or null
    GLubyte *pc;         // where the next record goes; null when no list is open
    GLenum mode;         // GL_COMPILE or GL_COMPILE_AND_EXECUTE
    GLint nesting;       // depth of list calls during execution
};

// Makes ctx use the display lists of other instead of its own (right after creation).
void __glShareLists(__glContextRec *ctx, __glContextRec *other);

// List storage (list.cpp).
GLubyte *__glMakeSpaceInList(__glContextRec *ctx, GLint n);
GLubyte *__glTakeSpaceInList(__glContextRec *ctx, GLint n);
__glListItem *__glNewItem(__glContextRec *ctx, GLint n);
void __glReclaimListSpace(__glContextRec *ctx);
GLint __glAddItem(__glContextRec *ctx, __glList *list);
__glList *__glLookupList(__glContextRec *ctx, GLuint name);
GLint __glRemoveList(__glContextRec *ctx, GLuint name);
void __glMarkListUsed(__glContextRec *ctx, GLuint name);
// Frees a list record and its block (deferred while the list runs).
void __glReleaseList(__glContextRec *ctx, __glList *list);

// Execution (listcomp.cpp).
GLint __glCallLists_size(GLsizei n, GLenum type);
void DoCallList(__glContextRec *ctx, GLuint name);
void DoCallLists(__glContextRec *ctx, GLsizei n, GLenum type, const GLvoid *lists);

// Recording (g_lcomp.cpp).
void __gllc_Error(__glContextRec *ctx, GLenum code);
