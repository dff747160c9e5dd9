// Selection render mode: the name stack and hit records written eagerly into the buffer.
#include "context/context.h"
#include "context/context_init.h"
#include "api/handlers.h"
#include "select/feedback.h"
#include "select/select.h"

// Implements selection mode by writing hit records straight into the application's buffer while
// primitives are processed. Points, lines and triangles reduce to one __glSelectHit per vertex:
// the first hit after a name-stack change opens a record, and later ones widen its two depth words
// in place. A successful name command clears `hit`, so the next hit starts another record. The
// buffer has to be given before the mode is entered; with none, the length of zero makes the first
// hit overflow and __glSelectResult return -1.
void __glInitSelectState(__glContextRec *ctx) {
    __glSelectMachine *s = &ctx->select;
    s->overFlowed = GL_FALSE;
    s->hit = GL_FALSE;
    s->resultBase = s->result = nullptr;
    s->resultLength = 0;
    s->hits = 0;
    s->z = nullptr;
    s->sp = s->stack;
}

// Double arithmetic matters here: as a float, 4294967295 would round up to 2^32, which a GLuint
// cannot hold. A depth of 0.5 gives 2147483647.5, truncated to 2147483647.
GLuint __glSelectDepth(GLfloat windowZ) {
    // Out-of-range and NaN depths are clamped so the conversion is always defined.
    if (!(windowZ > 0.0f)) return 0;
    if (windowZ >= 1.0f) windowZ = 1.0f;
    // 1.0 maps to the largest unsigned value, 2^32 - 1.
    return (GLuint)((double)windowZ * 4294967295.0);
}

// Appends one word; on a full buffer marks the overflow and leaves `result` at the end.
static bool append(__glSelectMachine *s, GLuint word) {
    if (s->result - s->resultBase < s->resultLength) {
        *s->result++ = word;
        return true;
    }
    s->overFlowed = GL_TRUE;
    s->result = s->resultBase + s->resultLength;
    return false;
}

// The layout is name count, minimum depth, maximum depth, then the names from the bottom: names 7
// and 9 hit at depth 100 give 2, 100, 100, 7, 9.
static void openRecord(__glSelectMachine *s, GLuint z) {
    s->hit = GL_TRUE;
    if (!append(s, (GLuint)(s->sp - s->stack))) return;
    s->hits++;
    s->z = s->result;
    if (!append(s, z) || !append(s, z)) return;
    for (const GLuint *n = s->stack; n < s->sp; n++)
        if (!append(s, *n)) return;
}

void __glSelectHit(__glContextRec *ctx, GLuint z) {
    __glSelectMachine *s = &ctx->select;
    // Tested first because after an overflow `z` may refer to an earlier record or to words past
    // the buffer's end.
    if (s->overFlowed) return;
    if (!s->hit) return openRecord(s, z);
    if (z < s->z[0]) s->z[0] = z;
    if (z > s->z[1]) s->z[1] = z;
}

void __glSelectPoint(__glContextRec *ctx, GLint v) {
    __glSelectHit(ctx, __glSelectDepth(ctx->vertices.WindowZ[v]));
}

void __glSelectLine(__glContextRec *ctx, GLint a, GLint b) {
    __glSelectPoint(ctx, a);
    __glSelectPoint(ctx, b);
}

void __glSelectTriangle(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    __glSelectPoint(ctx, a);
    __glSelectPoint(ctx, b);
    __glSelectPoint(ctx, c);
}

void rasSetSelectProcs(__glContextRec *ctx) {
    // One triangle procedure fills six slots, since a hit depends on depth alone and not on facing
    // or polygon mode.
    static const __glRenderModeProcs procs = {
        __glSelectTriangle, __glSelectTriangle, __glSelectTriangle, __glSelectTriangle,
        __glSelectTriangle, __glSelectTriangle, __glSelectLine,     __glSelectPoint,
    };
    __glInstallRenderModeProcs(ctx, &procs);
}

void __glEnterSelectMode(__glContextRec *ctx) {
    __glSelectMachine *s = &ctx->select;
    s->result = s->resultBase;
    s->overFlowed = GL_FALSE;
    s->sp = s->stack;
    s->hit = GL_FALSE;
    s->hits = 0;
    s->z = nullptr;
}

GLint __glSelectResult(const __glContextRec *ctx) {
    return ctx->select.overFlowed ? -1 : ctx->select.hits;
}

// ---- GL calls -----------------------------------------------------------------------------

void __glim_SelectBuffer(__glContextRec *ctx, GLsizei size, GLuint *buffer) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (size < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    // Changing buffers during the mode would leave `z` pointing into the old one.
    if (ctx->renderMode == GL_SELECT) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glSelectMachine *s = &ctx->select;
    s->overFlowed = GL_FALSE;
    s->resultBase = s->result = buffer;
    s->resultLength = size;
}

// Name-stack commands act only in selection mode; each change closes the open record.
static bool nameStackActive(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return false;
    }
    // Outside selection mode the command is ignored without an error.
    return ctx->renderMode == GL_SELECT;
}

void __glim_InitNames(__glContextRec *ctx) {
    if (!nameStackActive(ctx)) return;
    ctx->select.sp = ctx->select.stack;
    ctx->select.hit = GL_FALSE;
}

void __glim_LoadName(__glContextRec *ctx, GLuint name) {
    if (!nameStackActive(ctx)) return;
    __glSelectMachine *s = &ctx->select;
    // An empty stack has no top to replace; the early return also leaves an open record open.
    if (s->sp == s->stack) return __glSetError(ctx, GL_INVALID_OPERATION);
    s->sp[-1] = name;
    s->hit = GL_FALSE;
}

void __glim_PushName(__glContextRec *ctx, GLuint name) {
    if (!nameStackActive(ctx)) return;
    __glSelectMachine *s = &ctx->select;
    if (s->sp == s->stack + __GL_NAME_STACK_DEPTH) return __glSetError(ctx, GL_STACK_OVERFLOW);
    *s->sp++ = name;
    s->hit = GL_FALSE;
}

void __glim_PopName(__glContextRec *ctx) {
    if (!nameStackActive(ctx)) return;
    __glSelectMachine *s = &ctx->select;
    if (s->sp == s->stack) return __glSetError(ctx, GL_STACK_UNDERFLOW);
    s->sp--;
    s->hit = GL_FALSE;
}
