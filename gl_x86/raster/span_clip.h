// Clipping of a span to the buffer and the clip box, shared by the span procedures.
#pragma once
#include "context/context.h"

// The span [x0, x1) of row buffer.ScanlineY that lies in the buffer and the clip box; false when
// it is empty.
static inline bool rasClipSpan(const __glContextRec *ctx, const __glFragment *frag, GLint count,
                               GLint *x0, GLint *x1) {
    const GLint y = ctx->buffer.ScanlineY;
    if (y < 0 || y >= ctx->buffer.Height || count <= 0) return false;
    const rasState *s = &ctx->state;
    *x0 = frag->x > s->transformClipX0 ? frag->x : s->transformClipX0;
    const int64_t end = (int64_t)frag->x + count;
    *x1 = end < s->transformClipX1 ? (GLint)end : s->transformClipX1;
    return *x0 < *x1;
}
