// Deferred rasterization over worker threads. The calling thread sets triangles up and queues
// them; each worker owns interleaved bands of rows and rasterizes, in submission order, the
// rows of every queued triangle that fall in its bands, so every pixel sees its fragments in
// the order one thread gives them. Each queued triangle or clear names a snapshot of the raster
// state it was set up with: a call that changes that state only has the next one take a new
// snapshot (rasRestate); everything that touches the buffers outside the rasterizer or changes
// texture objects synchronises first (rasSync). api/queue_keepers.h tells which call does what.
#pragma once
#include "context/context.h"
#include "raster/triangle_walk.h"

struct __glRasterQueue;

// A set-up triangle and the routine that draws rows of it.
struct rasTriangleJob {
    rasTriangleWalk walk;
    __glTriangleRowsProc rows;
};

// Which rows a walk takes: those of the bands index, index + count, ... of 1 << shift rows
// each (count 1: every row).
struct rasBands {
    GLint shift, count, index;
};

// Calls f(y0, y1) for each run of rows of [lo, hi) in the bands, bottom up.
template <typename F>
inline void rasForBandRows(const rasBands *bands, GLint lo, GLint hi, F f) {
    if (lo >= hi) return;
    if (bands->count == 1) return f(lo, hi);
    GLint band = lo >> bands->shift;
    band += ((bands->index - band % bands->count) + bands->count) % bands->count;
    for (; (band << bands->shift) < hi; band += bands->count) {
        const GLint b0 = band << bands->shift, b1 = b0 + (1 << bands->shift);
        f(b0 > lo ? b0 : lo, b1 < hi ? b1 : hi);
    }
}

// The number of workers a new context gets: ZGL_THREADS, or one fewer than the processors
// this process may run on, at most 16; 1 means no workers.
GLint rasThreadCount(void);

// Gives a context of more than one thread its queue (context creation); the workers start
// with the first queued triangle.
void __glInitRasterQueue(__glContextRec *ctx);

// Waits until every queued triangle is drawn, then marks the copy the workers read stale.
// Any thread that changes state or reaches the buffers calls it first; cheap when nothing is
// queued.
void rasSyncQueue(__glContextRec *ctx);
static inline void rasSync(__glContextRec *ctx) {
    if (__builtin_expect(ctx->rasQueue != nullptr, 0)) rasSyncQueue(ctx);
}
// The pixels a context draws on the calling thread after each synchronisation before the
// workers take over (tests set 0 to have the workers draw everything).
void rasSetQuietPixels(__glContextRec *ctx, GLfloat pixels);

// Has the next queued triangle or clear take a new snapshot of the state (a state change);
// queued ones keep theirs.
void rasRestateQueue(__glContextRec *ctx);
static inline void rasRestate(__glContextRec *ctx) {
    if (__builtin_expect(ctx->rasQueue != nullptr, 0)) rasRestateQueue(ctx);
}
// Whether nothing is queued, so that the calling thread may draw a triangle itself (one thread:
// always).
bool rasQueueEmpty(const __glContextRec *ctx);
// Stops the workers and frees the queue (context destruction).
void rasDestroyQueue(__glContextRec *ctx);

// A slot for a triangle of about `rows` rows and `pixels` pixels, or null where it is drawn on
// the calling thread (one thread, a state the workers do not take, the first few pixels after a
// synchronisation, or a run of short triangles). A slot is filled and then queued with
// rasQueueTriangle.
rasTriangleJob *rasReserveTriangle(__glContextRec *ctx, GLint rows, GLfloat pixels);
void rasQueueTriangle(__glContextRec *ctx, GLint yLo, GLint yHi);
// Queues a clear of rows [yLo, yHi) of the buffers in mask (the clear box of the present
// state); false where the calling thread is to clear them itself, after rasSync.
bool rasQueueClear(__glContextRec *ctx, GLbitfield mask, GLint yLo, GLint yHi);
