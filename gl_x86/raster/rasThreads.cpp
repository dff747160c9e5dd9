// The worker pool of deferred rasterization: a ring of triangle slots filled by the calling
// thread and read, in order, by every worker; each worker keeps its own read position and its
// own copy of the context. Each slot names the snapshot of the raster state it was set up with,
// one of a ring of snapshots retired once every worker has passed their last slot. Positions
// count slots and wrap modulo 2^32.
#include "raster/rasThreads.h"
#include "raster/rasBuffers.h"
#include <host/OS.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const GLint kMaxWorkers = 16;
const uint32_t kSlots = 2048;            // a power of two
const GLint kBandShift = 1;              // bands of 2 rows
const int64_t kWaitMicroseconds = 2000;  // a wait rechecks this often, whatever it was told
const GLint kPolls = 400;                // looks at the head before an idle worker sleeps
const uint32_t kPublishEvery = 16;       // filled slots are handed to the workers so many at a time
const GLint kTallRows = 32;              // or at once after a triangle of so many rows
const uint32_t kProgressEvery = 64;      // a busy worker tells a waiting thread so often
const uint32_t kShortRun = 64;    // shorter triangles in a row are drawn on the calling thread
const uint32_t kSnapshots = 128;  // a power of two
// The pixels drawn on the calling thread after each synchronisation before the workers take
// over: fewer cost less to draw than to wait for; a clear's pixel counts for a triangle's eighth.
const GLfloat kQuietPixels = 32768.0f;
const GLint kClearWeight = 8;

// The parts of the context the workers read, which a snapshot holds: the fragment state, the
// buffers, the span and back-end routines, the debugging switches and the units' textures. Texture
// objects and images are read where they are: the calls that change them wait for the workers.
struct Part {
    size_t offset, size;
};
#define RAS_PART(member) \
    { offsetof(__glContextRec, member), sizeof(((__glContextRec *)nullptr)->member) }
constexpr Part kParts[] = {RAS_PART(state),         RAS_PART(buffer),   RAS_PART(procs),
                           RAS_PART(softScanProcs), RAS_PART(software), RAS_PART(info),
                           RAS_PART(texture.Active)};
#undef RAS_PART

constexpr size_t partBytes() {
    size_t n = 0;
    for (const Part &p : kParts) n += (p.size + 7) & ~(size_t)7;
    return n;
}

struct Snapshot {
    uint32_t lastUse;  // the position after the last slot queued with it
    alignas(8) unsigned char parts[partBytes()];
};

// Copies the parts between a context and a snapshot's bytes, either way.
template <bool Take>
void copyParts(__glContextRec *ctx, unsigned char *bytes) {
    for (const Part &p : kParts) {
        unsigned char *c = reinterpret_cast<unsigned char *>(ctx) + p.offset;
        memcpy(Take ? bytes : c, Take ? c : bytes, p.size);
        bytes += (p.size + 7) & ~(size_t)7;
    }
}

enum SlotKind : uint32_t { kTriangle, kClear };

struct SlotHeader {
    GLint yLo, yHi;       // the rows it may touch
    uint32_t generation;  // of the snapshot it was set up with
    uint32_t snapshot;    // its index
    SlotKind kind;
    GLbitfield mask;  // of a clear
};
const size_t kJobOffset = 64;

inline void pause() {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

inline uint32_t load(const uint32_t *p) { return __atomic_load_n(p, __ATOMIC_SEQ_CST); }
inline void store(uint32_t *p, uint32_t v) { __atomic_store_n(p, v, __ATOMIC_SEQ_CST); }
inline uint32_t exchange(uint32_t *p, uint32_t v) {
    return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST);
}

struct Worker {
    __glRasterQueue *queue;
    rasBands bands;
    thread_id thread;
    sem_id wake;
    alignas(64) uint32_t tail;  // slots done; written by the worker only
    uint32_t sleeping;
    alignas(64) __glContextRec *ctx;      // the worker's copy of the context
    uint32_t generation;                  // of the copy; 0: none yet
    uint32_t answeredWait, answeredTail;  // the last wait told of, at which position
    GLint rowPixels;                      // the size of the row buffers below
    GLuint *rowColors, *rowPrimary;
    GLubyte *rowValid;
};

}  // namespace

struct __glRasterQueue {
    // The calling thread's own.
    GLint workers;
    size_t slotBytes;
    unsigned char *ring;
    uint32_t next;        // slots filled
    uint32_t freeTail;    // the slowest worker's position when last looked at
    uint32_t generation;  // of the current snapshot
    uint32_t current;     // the index of the current snapshot
    uint32_t oldest;      // the index of the oldest one slots may still name
    uint32_t waits;       // waits for the workers so far
    bool stale;           // the current snapshot no longer shows the context
    bool pending;         // slots were queued since the last synchronisation
    bool started;         // the workers run
    bool shortDirect;     // short triangles are drawn on the calling thread
    uint32_t shortRun;    // short triangles queued in a row
    bool quiet;           // nothing queued since the last synchronisation
    GLfloat quietPixels;  // drawn on the calling thread since then
    GLfloat quietLimit;   // after which the workers draw
    Snapshot *snapshots;
    sem_id done;
    // Shared, each on a line of its own.
    alignas(64) uint32_t head;      // slots the workers may take
    alignas(64) uint32_t wantDone;  // the number of the wait for the workers going on; 0: none
    uint32_t quit;
    alignas(64) Worker worker[kMaxWorkers];
};

namespace {

inline unsigned char *slotAt(const __glRasterQueue *q, uint32_t pos) {
    return q->ring + (size_t)(pos & (kSlots - 1)) * q->slotBytes;
}

// Whether rows [lo, hi) meet one of the worker's bands.
bool meetsBands(const rasBands *b, GLint lo, GLint hi) {
    if (lo >= hi) return false;
    const GLint first = lo >> b->shift, last = (hi - 1) >> b->shift;
    if (last - first + 1 >= b->count) return true;
    for (GLint band = first; band <= last; band++)
        if (band % b->count == b->index) return true;
    return false;
}

// Row buffers of the worker's own for a buffer width; false when memory runs out.
bool sizeRows(Worker *w, GLint width) {
    if (width <= w->rowPixels) return true;
    free(w->rowColors), free(w->rowPrimary), free(w->rowValid);
    const size_t n = (size_t)width;
    w->rowColors = (GLuint *)calloc(n, sizeof(GLuint));
    w->rowPrimary = (GLuint *)calloc(n, sizeof(GLuint));
    w->rowValid = (GLubyte *)calloc(n, 1);
    const bool ok = w->rowColors && w->rowPrimary && w->rowValid;
    w->rowPixels = ok ? width : 0;
    return ok;
}

// Takes the slot's snapshot into the worker's context, with the worker's own row buffers.
bool adoptSnapshot(Worker *w, const SlotHeader *h) {
    copyParts<false>(w->ctx, w->queue->snapshots[h->snapshot].parts);
    w->generation = h->generation;
    __glBufferMachine *b = &w->ctx->buffer;
    if (!sizeRows(w, b->Width)) return false;
    b->ScanlineFB = b->ScanlineFBIN = w->rowColors;
    b->ScanlinePrimary = w->rowPrimary;
    b->ScanlineV = w->rowValid;
    return true;
}

void runSlot(Worker *w, const unsigned char *slot) {
    const SlotHeader *h = reinterpret_cast<const SlotHeader *>(slot);
    if (!meetsBands(&w->bands, h->yLo, h->yHi)) return;
    if (h->generation != w->generation && !adoptSnapshot(w, h)) return;
    if (h->kind == kClear)
        return rasForBandRows(&w->bands, h->yLo, h->yHi,
                              [&](GLint y0, GLint y1) { rasClearRows(w->ctx, h->mask, y0, y1); });
    const rasTriangleJob *job = reinterpret_cast<const rasTriangleJob *>(slot + kJobOffset);
    rasForBandRows(&w->bands, h->yLo, h->yHi,
                   [&](GLint y0, GLint y1) { job->rows(w->ctx, &job->walk, y0, y1); });
}

// Tells a thread waiting for the workers that this one is idle at tail, once per wait and
// position.
void answer(Worker *w, uint32_t tail) {
    __glRasterQueue *q = w->queue;
    const uint32_t wait = load(&q->wantDone);
    if (!wait || (wait == w->answeredWait && tail == w->answeredTail)) return;
    w->answeredWait = wait, w->answeredTail = tail;
    release_sem(q->done);
}

// Waits until the head moves or the queue stops, polling for a while before sleeping (the
// calling thread then need not wake it for every triangle); false once the queue stops.
bool idle(Worker *w, uint32_t tail) {
    __glRasterQueue *q = w->queue;
    for (GLint k = 0; k < kPolls; k++) {
        answer(w, tail);
        if (load(&q->head) != tail || load(&q->quit)) return !load(&q->quit);
        pause();
    }
    store(&w->sleeping, 1);
    answer(w, tail);
    if (load(&q->head) == tail && !load(&q->quit)) acquire_sem(w->wake);
    store(&w->sleeping, 0);
    return !load(&q->quit);
}

int32_t workerMain(void *data) {
    Worker *w = static_cast<Worker *>(data);
    __glRasterQueue *q = w->queue;
    uint32_t tail = load(&w->tail);
    for (;;) {
        const uint32_t head = load(&q->head);
        if (head == tail) {
            if (!idle(w, tail)) return 0;
            continue;
        }
        for (; tail != head; tail++) {
            runSlot(w, slotAt(q, tail));
            store(&w->tail, tail + 1);
            if ((tail & (kProgressEvery - 1)) == 0) answer(w, tail + 1);  // to a full ring
        }
    }
}

void wakeWorker(Worker *w) {
    if (load(&w->sleeping) && exchange(&w->sleeping, 0)) release_sem(w->wake);
}

// Hands the filled slots to the workers and wakes those that sleep.
void publish(__glRasterQueue *q) {
    store(&q->head, q->next);
    for (GLint k = 0; k < q->workers; k++) wakeWorker(&q->worker[k]);
}

// Waits until the workers' positions satisfy done(q); the workers tell when they go idle.
template <typename Done>
void waitForWorkers(__glRasterQueue *q, Done done) {
    if (q->head != q->next) publish(q);
    if (done(q)) return;
    if (++q->waits == 0) q->waits = 1;
    store(&q->wantDone, q->waits);
    for (GLint k = 0; k < q->workers; k++) wakeWorker(&q->worker[k]);  // those that slept since
    for (GLint k = 0; k < kPolls && !done(q); k++) pause();
    while (!done(q)) acquire_sem_timeout(q->done, kWaitMicroseconds);
    store(&q->wantDone, 0);
}

// The slowest worker's position.
uint32_t slowestTail(__glRasterQueue *q) {
    uint32_t slowest = q->next;
    for (GLint k = 0; k < q->workers; k++) {
        const uint32_t t = load(&q->worker[k].tail);
        if (q->next - t > q->next - slowest) slowest = t;
    }
    return slowest;
}

// Waits until every worker has done the queued slots; no slot names a snapshot then.
void waitIdle(__glRasterQueue *q) {
    waitForWorkers(q, [](__glRasterQueue *r) { return slowestTail(r) == r->next; });
    q->freeTail = q->next;
    q->oldest = q->current;
}

// Retires the snapshots every worker has passed the last slot of; true if one is free then.
bool retireSnapshots(__glRasterQueue *q) {
    const uint32_t slowest = slowestTail(q), queued = q->next - slowest;
    // A snapshot is in use while its last slot lies in the queued ones.
    for (; q->oldest != q->current; q->oldest = (q->oldest + 1) & (kSnapshots - 1))
        if (q->snapshots[q->oldest].lastUse - slowest - 1 < queued) break;
    return ((q->current + 1) & (kSnapshots - 1)) != q->oldest;
}

// Waits for a free slot.
void waitForRoom(__glRasterQueue *q) {
    waitForWorkers(q, [](__glRasterQueue *r) {
        return r->next - (r->freeTail = slowestTail(r)) <= kSlots - kSlots / 4;
    });
}

// Stops and joins the first n workers.
void stopWorkers(__glRasterQueue *q, GLint n) {
    store(&q->quit, 1);
    for (GLint k = 0; k < n; k++) {
        release_sem(q->worker[k].wake);
        wait_for_thread(q->worker[k].thread, nullptr);
        delete_sem(q->worker[k].wake);
    }
}

// Starts every worker, or none.
bool startWorkers(__glRasterQueue *q) {
    for (GLint k = 0; k < q->workers; k++) {
        Worker *w = &q->worker[k];
        w->wake = create_sem(0, "zgl raster wake");
        w->thread = w->wake >= 0 ? spawn_thread(workerMain, "zgl raster", Z_NORMAL_PRIORITY, w)
                                 : Z_NO_MORE_THREADS;
        if (w->thread < 0) {
            if (w->wake >= 0) delete_sem(w->wake);
            stopWorkers(q, k);
            return false;
        }
        resume_thread(w->thread);
    }
    return true;
}

// Whether the workers may take triangles drawn in the context's present state: not where the
// back end reads or writes rows itself or a window is shown row by row.
bool deferrable(const __glContextRec *ctx) {
    const __glBufferMachine *b = &ctx->buffer;
    const __glDriverProcs *p = &ctx->procs;
    return ctx->renderMode == GL_RENDER && b->Width > 0 && !b->ColorFrontHardware &&
           !b->ColorBackHardware && !b->DepthHardware && !b->StencilHardware && !b->AccumHardware &&
           !p->bufferLock && !p->bufferLoadScanline && !p->bufferStoreScanline &&
           !(p->callback_StoreFrontScanline && rasDrawsToFront(ctx));
}

GLint cpuCount(void) {
    const int32_t n = available_cpus();
    return n < 1 ? 1 : n;
}

}  // namespace

GLint rasThreadCount(void) {
    GLint n = cpuCount() - 1;  // the calling thread keeps a processor of its own
    const char *env = getenv("ZGL_THREADS");
    if (env && *env) {
        char *end;
        const long v = strtol(env, &end, 10);
        if (*end == '\0' && v >= 1)
            n = v > kMaxWorkers ? kMaxWorkers : (GLint)v;
        else
            fprintf(stderr, "ZGL_THREADS=\"%s\" ignored: a number of threads from 1 is wanted\n",
                    env);
    }
    return n < 1 ? 1 : (n > kMaxWorkers ? kMaxWorkers : n);
}

void __glInitRasterQueue(__glContextRec *ctx) {
    ctx->rasQueue = nullptr;
    const GLint n = rasThreadCount();
    if (n <= 1) return;
    __glRasterQueue *q = static_cast<__glRasterQueue *>(aligned_alloc(64, sizeof(__glRasterQueue)));
    if (!q) return;
    memset((void *)q, 0, sizeof *q);
    q->workers = n;
    q->slotBytes = (kJobOffset + sizeof(rasTriangleJob) + 63) & ~(size_t)63;
    q->stale = true;
    q->quiet = true;
    q->quietLimit = kQuietPixels;
    q->done = -1;
    for (GLint k = 0; k < n; k++) {
        Worker *w = &q->worker[k];
        w->queue = q;
        w->bands = {kBandShift, n, k};
        w->wake = -1;
    }
    ctx->rasQueue = q;
}

void rasSetQuietPixels(__glContextRec *ctx, GLfloat pixels) {
    if (ctx->rasQueue) ctx->rasQueue->quietLimit = pixels;
}

void rasRestateQueue(__glContextRec *ctx) { ctx->rasQueue->stale = true; }

bool rasQueueEmpty(const __glContextRec *ctx) { return !ctx->rasQueue || !ctx->rasQueue->pending; }

void rasSyncQueue(__glContextRec *ctx) {
    __glRasterQueue *q = ctx->rasQueue;
    if (q->pending) waitIdle(q);
    q->pending = false;
    q->stale = true;
    q->quiet = true, q->quietPixels = 0.0f;
}

void rasDestroyQueue(__glContextRec *ctx) {
    __glRasterQueue *q = ctx->rasQueue;
    if (!q) return;
    ctx->rasQueue = nullptr;
    if (q->pending) waitIdle(q);
    stopWorkers(q, q->workers);
    if (q->done >= 0) delete_sem(q->done);
    for (GLint k = 0; k < kMaxWorkers; k++) {
        Worker *w = &q->worker[k];
        free(w->ctx), free(w->rowColors), free(w->rowPrimary), free(w->rowValid);
    }
    free(q->snapshots);
    free(q->ring);
    free(q);
}

// Allocates the ring, the snapshots, the workers' copies of the context and the threads on first
// use; false if that fails (the context then draws on its own thread). What the snapshots do
// not hold the workers take from the context as it is now.
static bool start(__glContextRec *ctx, __glRasterQueue *q) {
    q->started = true;
    q->ring = static_cast<unsigned char *>(aligned_alloc(64, kSlots * q->slotBytes));
    q->snapshots = static_cast<Snapshot *>(calloc(kSnapshots, sizeof(Snapshot)));
    q->done = create_sem(0, "zgl raster done");
    bool ok = q->ring && q->snapshots && q->done >= 0;
    for (GLint k = 0; ok && k < q->workers; k++) {
        __glContextRec *copy = static_cast<__glContextRec *>(malloc(sizeof(__glContextRec)));
        if (copy) memcpy((void *)copy, (const void *)ctx, sizeof(__glContextRec));
        if (copy) copy->rasQueue = nullptr;
        q->worker[k].ctx = copy;
        ok = copy != nullptr;
    }
    return ok && startWorkers(q);
}

// Whether `pixels` more are drawn on the calling thread as the first after a synchronisation: a
// program that reads the buffers back after a few small draws never waits for the workers.
static bool staysQuiet(__glRasterQueue *q, GLfloat pixels) {
    if (!q->quiet) return false;
    q->quietPixels += pixels;
    q->quiet = q->quietPixels < q->quietLimit;
    return q->quiet;
}

// Whether a triangle of `rows` rows and about `pixels` pixels is drawn on the calling thread:
// the first few pixels after a synchronisation are, and a run of short triangles costs more to
// hand over than to draw, so after such a run the queue is emptied and short triangles are
// drawn at once until a tall one comes.
static bool drawsDirectly(__glContextRec *ctx, __glRasterQueue *q, GLint rows, GLfloat pixels) {
    if (rows >= kTallRows) {
        q->shortRun = 0, q->shortDirect = false;
    } else if (!q->shortDirect && ++q->shortRun >= kShortRun) {
        rasSyncQueue(ctx);
        q->shortDirect = true;
    }
    return q->shortDirect || staysQuiet(q, pixels);
}

// Takes a new snapshot of the context, once one is free.
static void takeSnapshot(__glContextRec *ctx, __glRasterQueue *q) {
    if (!retireSnapshots(q)) waitForWorkers(q, retireSnapshots);
    q->current = (q->current + 1) & (kSnapshots - 1);
    copyParts<true>(ctx, q->snapshots[q->current].parts);
    if (++q->generation == 0) q->generation = 1;
    q->stale = false;
}

// The next free slot, with a new snapshot where the state changed; null where the workers
// cannot take the present state (the queue is emptied then, for the calling thread to draw).
static unsigned char *reserveSlot(__glContextRec *ctx, __glRasterQueue *q) {
    if (q->stale) {
        if (!deferrable(ctx)) {
            rasSyncQueue(ctx);
            return nullptr;
        }
        if (!q->started && !start(ctx, q)) q->workers = 0;
        if (q->workers == 0) return nullptr;
        takeSnapshot(ctx, q);
    }
    if (q->next - q->freeTail >= kSlots) waitForRoom(q);
    return slotAt(q, q->next);
}

// Queues the filled slot.
static void commitSlot(__glRasterQueue *q, SlotKind kind, GLint yLo, GLint yHi, GLbitfield mask) {
    SlotHeader *h = reinterpret_cast<SlotHeader *>(slotAt(q, q->next));
    h->yLo = yLo, h->yHi = yHi, h->generation = q->generation, h->snapshot = q->current;
    h->kind = kind, h->mask = mask;
    q->next++;
    q->snapshots[q->current].lastUse = q->next;
    q->pending = true;
    // Tall triangles are worth handing over at once; small ones wait for company.
    if (q->next - q->head >= kPublishEvery || yHi - yLo >= kTallRows) publish(q);
}

rasTriangleJob *rasReserveTriangle(__glContextRec *ctx, GLint rows, GLfloat pixels) {
    __glRasterQueue *q = ctx->rasQueue;
    if (!q) return nullptr;
    // What the triangle may draw inside the clip box (the scissor box).
    const rasState *s = &ctx->state;
    const GLint boxRows = s->transformClipY1 - s->transformClipY0;
    const GLfloat box = (GLfloat)(s->transformClipX1 - s->transformClipX0) * (GLfloat)boxRows;
    if (drawsDirectly(ctx, q, rows < boxRows ? rows : boxRows, pixels < box ? pixels : box))
        return nullptr;
    unsigned char *slot = reserveSlot(ctx, q);
    return slot ? reinterpret_cast<rasTriangleJob *>(slot + kJobOffset) : nullptr;
}

void rasQueueTriangle(__glContextRec *ctx, GLint yLo, GLint yHi) {
    commitSlot(ctx->rasQueue, kTriangle, yLo, yHi, 0);
}

bool rasQueueClear(__glContextRec *ctx, GLbitfield mask, GLint yLo, GLint yHi) {
    __glRasterQueue *q = ctx->rasQueue;
    // Where short triangles are drawn at once, so is the clear; a window shown row by row
    // sees the cleared rows from the calling thread. A clear alone starts no worker: it takes
    // less time than waking them.
    if (!q || q->shortDirect || ctx->procs.callback_StoreFrontScanline) return false;
    if (staysQuiet(q, (GLfloat)(yHi - yLo) * (GLfloat)ctx->buffer.Width / kClearWeight) ||
        !q->started)
        return false;
    if (!reserveSlot(ctx, q)) return false;
    commitSlot(q, kClear, yLo, yHi, mask);
    return true;
}
