// Display-list names, the list table, list blocks and the glNewList/glEndList switch.
#include <stdint.h>

#include "context/context_init.h"
#include "api/handlers.h"
#include "list/listrec.h"

// ---- namespace ------------------------------------------------------------------------------

void *__glNewListShared(__glContextRec *ctx) {
    __glListMachineShared *s =
        static_cast<__glListMachineShared *>(__glCalloc(ctx, 1, sizeof(__glListMachineShared)));
    // The count of 1 stands for the creating context. On a failed allocation the caller gets null,
    // and the other functions here treat a null namespace as one without lists.
    if (s) s->refcount = 1;
    ctx->list.openList = nullptr;
    ctx->list.pc = nullptr;
    ctx->list.nesting = 0;
    return s;
}

static void freeItemAndRecord(__glContextRec *ctx, __glList *list) {
    __glFree(ctx, list->listdata);
    __glFree(ctx, list);
}

void __glReleaseList(__glContextRec *ctx, __glList *list) {
    // A running list only gets marked, because its records are still being read. Callers unlink
    // the record from its chain first, so no later lookup can find it.
    if (list->running) {
        list->doomed = GL_TRUE;
        return;
    }
    freeItemAndRecord(ctx, list);
}

void __glFreeListState(__glContextRec *ctx) {
    __glListMachineShared *s = __glListShared(ctx);
    // The open list is not in the table until closeList installs it, so the table walk below would
    // miss it.
    if (ctx->list.openList) {
        freeItemAndRecord(ctx, ctx->list.openList);
        ctx->list.openList = nullptr;
        ctx->list.pc = nullptr;
    }
    ctx->list.shared = nullptr;
    if (!s) return;
    // Other contexts still use the namespace, so only this context's reference goes. The last
    // holder frees the tables.
    if (s->refcount >= 2) {
        s->refcount--;
        return;
    }
    if (s->hashBuckets) {
        for (GLint c = 0; c < __GL_LIST_CHAINS; c++) {
            for (__glList *l = s->hashBuckets[c], *next; l; l = next) {
                next = l->next;
                freeItemAndRecord(ctx, l);
            }
        }
        __glFree(ctx, s->hashBuckets);
    }
    for (__glListAllocation *r = s->allocated, *next; r; r = next) {
        next = r->next;
        __glFree(ctx, r);
    }
    __glFree(ctx, s);
}

void __glShareLists(__glContextRec *ctx, __glContextRec *other) {
    __glListMachineShared *s = __glListShared(other);
    // Sharing the namespace already in use must stop here: with a count of 1, the release below
    // would free the very object about to be adopted.
    if (!s || ctx->list.shared == s) return;
    __glFreeListState(ctx);
    s->refcount++;
    ctx->list.shared = s;
}

// ---- the list table -------------------------------------------------------------------------

static inline GLuint chainOf(GLuint name) { return name % __GL_LIST_CHAINS; }

// Puts the list at the head of its chain without looking for a duplicate name, so the caller
// removes the old list first. On 0 the caller still owns the record.
GLint __glAddItem(__glContextRec *ctx, __glList *list) {
    __glListMachineShared *s = __glListShared(ctx);
    if (!s) return 0;
    if (!s->hashBuckets) {
        s->hashBuckets =
            static_cast<__glList **>(__glCalloc(ctx, __GL_LIST_CHAINS, sizeof(__glList *)));
        if (!s->hashBuckets) return 0;
    }
    __glList **chain = &s->hashBuckets[chainOf(list->index)];
    list->next = *chain;
    *chain = list;
    return 1;
}

__glList *__glLookupList(__glContextRec *ctx, GLuint name) {
    __glListMachineShared *s = __glListShared(ctx);
    if (!s || !s->hashBuckets) return nullptr;
    __glList **chain = &s->hashBuckets[chainOf(name)];
    for (__glList **at = chain; *at; at = &(*at)->next) {
        __glList *l = *at;
        if (l->index != name) continue;
        *at = l->next;  // move to the front
        // Names that differ by a multiple of 1021 share a chain, such as 5 and 1026. Moving the
        // hit forward makes repeated calls cheap, but it also means that a lookup writes to the
        // table. If the hit is already first, at equals chain, and these steps put it back
        // unchanged.
        l->next = *chain;
        *chain = l;
        return l;
    }
    return nullptr;
}

// Touches only the table. The name stays in its run, so it still counts as in use until
// __glim_DeleteLists cuts it out.
GLint __glRemoveList(__glContextRec *ctx, GLuint name) {
    __glListMachineShared *s = __glListShared(ctx);
    if (!s || !s->hashBuckets) return 0;
    for (__glList **at = &s->hashBuckets[chainOf(name)]; *at; at = &(*at)->next) {
        __glList *l = *at;
        if (l->index != name) continue;
        *at = l->next;
        l->next = nullptr;
        __glReleaseList(ctx, l);
        return 1;
    }
    return 0;
}

// ---- name runs ------------------------------------------------------------------------------

static __glListAllocation *newRun(__glContextRec *ctx, GLuint start, GLuint number,
                                  __glListAllocation *next) {
    __glListAllocation *r =
        static_cast<__glListAllocation *>(__glMalloc(ctx, sizeof(__glListAllocation)));
    if (!r) return nullptr;
    *r = {next, start, number};
    return r;
}

// Runs ending at `name` or touching it from above merge with it.
void __glMarkListUsed(__glContextRec *ctx, GLuint name) {
    __glListMachineShared *s = __glListShared(ctx);
    if (!s) return;
    // Runs are kept sorted, with gaps between them. A name that lies below the first run without
    // touching it gets a new head run: with [5, 8) first, 3 goes in front while 4 falls through
    // and extends the run. The start > 0 test keeps the subtraction from wrapping.
    if (!s->allocated || (s->allocated->start > 0 && name < s->allocated->start - 1)) {
        if (__glListAllocation *r = newRun(ctx, name, 1, s->allocated)) s->allocated = r;
        return;
    }
    __glListAllocation *r = s->allocated;
    // Stops at the run that holds or touches the name, or else at the one it must follow. With [1,
    // 4) and [10, 12), name 4 stays at the first run, 9 moves to the second, and 6 stays at the
    // first and gets a run of its own after it.
    while (r->next && (uint64_t)r->start + r->number < name && r->next->start <= (uint64_t)name + 1)
        r = r->next;
    const uint64_t end = (uint64_t)r->start + r->number;
    if (name >= r->start && name < end) return;
    // The run before cannot touch the name as well, since the loop would have stopped there, so
    // growing downwards needs no merge.
    if (r->start > 0 && name == r->start - 1) {
        r->start--, r->number++;
    } else if (name == end) {
        r->number++;
        // The name may have filled the last gap: with [1, 4) and [5, 8), adding 4 gives one run
        // [1, 8).
        if (__glListAllocation *n = r->next; n && (uint64_t)name + 1 == n->start) {
            r->number += n->number;
            r->next = n->next;
            __glFree(ctx, n);
        }
    } else if (__glListAllocation *n = newRun(ctx, name, 1, r->next)) {
        r->next = n;
    }
}

GLuint __glim_GenLists(__glContextRec *ctx, GLsizei range) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), 0;
    if (range < 0) return __glSetError(ctx, GL_INVALID_VALUE), 0;
    __glListMachineShared *s = __glListShared(ctx);
    if (range == 0 || !s) return 0;
    if (!s->allocated) {
        // Numbering starts at 1 because 0 is not a valid list name; __glim_NewList rejects it.
        s->allocated = newRun(ctx, 1, (GLuint)range, nullptr);
        if (!s->allocated) return __glSetError(ctx, GL_OUT_OF_MEMORY), 0;
        return 1;
    }
    // First fit, trying only the names right after each run. With [1, 4) and [10, 12), a range of
    // 6 fills the gap exactly, returns 4 and leaves [1, 12). A range of 7 does not fit there, so
    // it returns 12 and leaves [1, 4) and [10, 19).
    for (__glListAllocation *r = s->allocated; r; r = r->next) {
        const uint64_t c = (uint64_t)r->start + r->number;
        // Later runs lie higher still, so once one candidate passes the limit the search can end.
        if (c + (uint64_t)range - 1 > 0x7FFFFFFFu) return 0;  // names exhausted
        __glListAllocation *n = r->next;
        if (n && c + (uint64_t)range > n->start) continue;
        if (n && c + (uint64_t)range == n->start) {
            r->number += (GLuint)range + n->number;
            r->next = n->next;
            __glFree(ctx, n);
        } else {
            r->number += (GLuint)range;
        }
        return (GLuint)c;
    }
    return 0;
}

GLboolean __glim_IsList(__glContextRec *ctx, GLuint list) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), GL_FALSE;
    const __glListMachineShared *s = __glListShared(ctx);
    // Looks at the runs, not the table, so names reserved by __glim_GenLists count even before a
    // list is compiled. Sorted runs let the walk stop early, and start <= list keeps the unsigned
    // subtraction below from wrapping.
    for (const __glListAllocation *r = s ? s->allocated : nullptr; r && r->start <= list;
         r = r->next)
        if (list - r->start < r->number) return GL_TRUE;
    return GL_FALSE;
}

// Removes the lists of [lo, hi) from the table: name by name for short ranges, else by
// walking the chains.
static void removeLists(__glContextRec *ctx, uint64_t lo, uint64_t hi) {
    if (hi - lo <= __GL_LIST_CHAINS) {
        for (uint64_t name = lo; name < hi; name++) __glRemoveList(ctx, (GLuint)name);
        return;
    }
    __glListMachineShared *s = __glListShared(ctx);
    if (!s->hashBuckets) return;
    for (GLint c = 0; c < __GL_LIST_CHAINS; c++) {
        for (__glList **at = &s->hashBuckets[c]; *at;) {
            __glList *l = *at;
            // The link moves on only past a list that stays. After a removal it already points to
            // the next candidate.
            if (l->index < lo || l->index >= hi) {
                at = &l->next;
                continue;
            }
            *at = l->next;
            l->next = nullptr;
            __glReleaseList(ctx, l);
        }
    }
}

void __glim_DeleteLists(__glContextRec *ctx, GLuint list, GLsizei range) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (range < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    __glListMachineShared *s = __glListShared(ctx);
    if (range == 0 || !s) return;
    // Computed in 64 bits because list + range can pass the top of the 32-bit name space.
    const uint64_t end = (uint64_t)list + (uint64_t)range;
    __glListAllocation **link = &s->allocated;
    while (__glListAllocation *r = *link) {
        const uint64_t rs = r->start, re = rs + r->number;
        if (rs >= end) break;
        if (list >= re) {
            link = &r->next;
            continue;
        }
        // The part of this run to delete. For run [1, 11) with list 4 and range 3, lo is 4 and hi
        // is 7: the run shrinks to [1, 4) and a new run [7, 11) takes the tail. A list still being
        // compiled is not in the table and is left alone.
        const uint64_t lo = list > rs ? list : rs, hi = end < re ? end : re;
        removeLists(ctx, lo, hi);
        if (lo > rs) {
            r->number = (GLuint)(lo - rs);
            if (hi < re)
                if (__glListAllocation *n = newRun(ctx, (GLuint)hi, (GLuint)(re - hi), r->next))
                    r->next = n;
            link = &r->next;
        } else if (hi < re) {
            r->start = (GLuint)hi;
            r->number = (GLuint)(re - hi);
            link = &r->next;
        } else {
            *link = r->next;
            __glFree(ctx, r);
        }
    }
}

void __glim_ListBase(__glContextRec *ctx, GLuint base) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    ctx->state.list_ListBase = base;
}

// ---- list blocks ----------------------------------------------------------------------------

static int64_t roundToStep(int64_t n) {
    // Rounds up to a whole step: 4096 stays 4096 and 4097 becomes 8192. 64-bit arithmetic leaves
    // room for the addition.
    return (n + __GL_LIST_BLOCK_STEP - 1) / __GL_LIST_BLOCK_STEP * __GL_LIST_BLOCK_STEP;
}

// Largest block the 32-bit size fields describe.
#define __GL_LIST_MAX_SPACE 0x7FFFF000

__glListItem *__glNewItem(__glContextRec *ctx, GLint n) {
    const GLint space = n > __GL_LIST_BLOCK_STEP ? n : __GL_LIST_BLOCK_STEP;
    __glListItem *item =
        static_cast<__glListItem *>(__glMalloc(ctx, sizeof(__glListItem) + (size_t)space));
    if (!item) return nullptr;
    item->size = 0;
    item->space = space;
    return item;
}

static inline __glListItem *openItem(__glContextRec *ctx) { return ctx->list.openList->listdata; }

// Ends the open list as it stands: installs it and returns to immediate execution.
static void closeList(__glContextRec *ctx) {
    __glList *list = ctx->list.openList;
    // The old list of this name must go first, as __glAddItem does not check for duplicates. If it
    // is running, it is only marked and its last execution frees it.
    __glRemoveList(ctx, list->index);
    __glMarkListUsed(ctx, list->index);
    // Works on the open list, so openList may be cleared only afterwards. It can also move the
    // block, which is why listdata is read from the record again below.
    __glReclaimListSpace(ctx);
    if (!__glAddItem(ctx, list)) {
        __glFree(ctx, list->listdata);
        __glFree(ctx, list);
    }
    ctx->list.openList = nullptr;
    ctx->list.pc = nullptr;
    __glSetToImmedTable(ctx);
}

// Grows the block so that `n` more bytes fit; false when it cannot.
static bool growBlock(__glContextRec *ctx, int64_t n) {
    __glListItem *item = openItem(ctx);
    if ((int64_t)item->space - item->size >= n) return true;
    const int64_t want = roundToStep((int64_t)item->size + n);
    // Tested on the rounded size, before it is narrowed to the 32-bit space field.
    if (want > __GL_LIST_MAX_SPACE) return false;
    __glListItem *grown =
        static_cast<__glListItem *>(__glRealloc(ctx, item, sizeof(__glListItem) + (size_t)want));
    if (!grown) return false;
    grown->space = (GLint)want;
    // The block may have moved, so earlier pointers into it, pc included, are stale until
    // makeSpace sets pc again.
    ctx->list.openList->listdata = grown;
    return true;
}

// Grows the open block for a record of n bytes; when it cannot, ends the list as it stands and
// returns null.
static GLubyte *makeSpace(__glContextRec *ctx, int64_t n) {
    if (growBlock(ctx, n)) {
        __glListItem *item = openItem(ctx);
        // The space is only made available here. The size stays as it is until __glTakeSpaceInList
        // counts the bytes written.
        return ctx->list.pc = __glListRecords(item) + item->size;
    }
    __glSetError(ctx, __glInsideBeginEnd(ctx) ? GL_INVALID_OPERATION : GL_OUT_OF_MEMORY);
    // The records finished so far become the list. After this openList is null, so a following
    // __glim_EndList reports GL_INVALID_OPERATION.
    closeList(ctx);
    return nullptr;
}

GLubyte *__glMakeSpaceInList(__glContextRec *ctx, GLint n) { return makeSpace(ctx, n); }

GLubyte *__glTakeSpaceInList(__glContextRec *ctx, GLint n) {
    __glListItem *item = openItem(ctx);
    if (n > item->space - item->size)
        __glImplementationError(ctx, "__glTakeSpaceInList: too much space taken");
    item->size += n;
    return ctx->list.pc = __glListRecords(item) + item->size;
}

void __glReclaimListSpace(__glContextRec *ctx) {
    __glListItem *item = openItem(ctx);
    if (item->space == item->size) return;
    __glListItem *shrunk = static_cast<__glListItem *>(
        __glRealloc(ctx, item, sizeof(__glListItem) + (size_t)item->size));
    // A failed shrink does no harm: the list keeps its larger block, with space still correct.
    if (!shrunk) return;
    shrunk->space = shrunk->size;
    ctx->list.openList->listdata = shrunk;
    ctx->list.pc = __glListRecords(shrunk) + shrunk->size;
}

// Returns where to write the record, or null when no list is open or space ran out. On null the
// caller must write nothing and skip __glEndRecord, which needs an open list. The 4 extra bytes
// leave room for the Nop.
GLubyte *__glBeginRecord(__glContextRec *ctx, int64_t bytes, bool doubles) {
    if (!ctx->list.openList) return nullptr;
    GLubyte *p = makeSpace(ctx, bytes + 4);
    if (!p) return nullptr;
    // A Nop moves the record to an address 4 past a multiple of 8, so data 4 bytes into it is
    // 8-byte aligned. At offset 16 the Nop takes 16 to 19, the record starts at 20 and its data at
    // 24.
    if (doubles && ((uintptr_t)p & 7) == 0) {
        __gllist::put(p, (GLint)__GL_OP_Nop);
        p = __glTakeSpaceInList(ctx, 4);
    }
    return p;
}

void __glEndRecord(__glContextRec *ctx, GLint bytes) { __glTakeSpaceInList(ctx, bytes); }

// ---- opening and closing --------------------------------------------------------------------

void __glim_NewList(__glContextRec *ctx, GLuint list, GLenum mode) {
    if (__glInsideBeginEnd(ctx) || ctx->list.openList)
        return __glSetError(ctx, GL_INVALID_OPERATION);
    if (list == 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)
        return __glSetError(ctx, GL_INVALID_ENUM);
    __glList *record = static_cast<__glList *>(__glCalloc(ctx, 1, sizeof(__glList)));
    // Both allocations come before any context state changes, so running out of memory leaves the
    // context in immediate execution.
    __glListItem *block = record ? __glNewItem(ctx, 0) : nullptr;
    if (!block) {
        __glFree(ctx, record);
        return __glSetError(ctx, GL_OUT_OF_MEMORY);
    }
    ctx->isRendering = 0;
    ctx->list.mode = mode;
    record->index = list;
    record->listdata = block;
    // The record is not yet in the table, so an existing list of the same name stays callable
    // until this one is closed.
    ctx->list.openList = record;
    ctx->list.pc = __glListRecords(block);
    ctx->procTable = &__glLCompTable;
}

void __glim_EndList(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx) || !ctx->list.openList)
        return __glSetError(ctx, GL_INVALID_OPERATION);
    closeList(ctx);
}
