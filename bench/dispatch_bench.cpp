// Per-call cost of table-dispatched per-vertex entry points into a trivial slot.
#include <benchmark/benchmark.h>
#include <vexa/testing.h>

#include "context/context.h"

namespace {

// Times glColor3f, glNormal3f and glTexCoord2f with slots that merely store their arguments, which
// leaves the cost of the dispatch. Each benchmark builds a CurrentContext, which puts a patched
// table into the context, and then calls one entry point in a loop. The slots share this array,
// and its contents are never checked.
GLfloat sink[4];

// This slot takes a pointer to the components, while the other two take them by value.
void storeColor(__glContextRec *, const GLfloat *v) {
    sink[0] = v[0];
    sink[1] = v[1];
    sink[2] = v[2];
}
void storeNormal(__glContextRec *, GLfloat x, GLfloat y, GLfloat z) {
    sink[0] = x;
    sink[1] = y;
    sink[2] = z;
}
void storeTexCoord(__glContextRec *, GLfloat s, GLfloat t) {
    sink[0] = s;
    sink[1] = t;
}

// A current context whose Color3fv, Normal3fv and TexCoord2fv slots only store their arguments.
struct CurrentContext {
    __glContextRec *ctx = static_cast<__glContextRec *>(vexaTestCreateContext(16, 16, 0));
    // A copy, so slots not replaced below keep their entries. It must be declared after ctx, which
    // its initialiser reads.
    __glProcTable table = ctx->immedTable;
    CurrentContext() {
        table.Color3fv = storeColor;
        table.Normal3fv = storeNormal;
        table.TexCoord2fv = storeTexCoord;
        // The context now points into this object, so the object must stay in place until the
        // context is destroyed.
        ctx->procTable = &table;
    }
    ~CurrentContext() { vexaTestDestroyContext(ctx); }
    CurrentContext(const CurrentContext &) = delete;
    CurrentContext &operator=(const CurrentContext &) = delete;
};

void BM_Color3f(benchmark::State &state) {
    CurrentContext current;
    for (auto _ : state) {
        glColor3f(0.5f, 0.25f, 0.125f);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Color3f);

void BM_Normal3f(benchmark::State &state) {
    CurrentContext current;
    for (auto _ : state) {
        glNormal3f(0.0f, 0.0f, 1.0f);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Normal3f);

void BM_TexCoord2f(benchmark::State &state) {
    CurrentContext current;
    for (auto _ : state) {
        glTexCoord2f(0.5f, 0.75f);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TexCoord2f);

}  // namespace
