// State changes that only mark dirty, validation after a typical change, and glClear
// against a plain memset of the same bytes.
#include <benchmark/benchmark.h>
#include <string.h>
#include <vexa/testing.h>

#include <vector>

#include "context/context.h"
#include "api/handlers.h"

namespace {

struct Context {
    __glContextRec *ctx;
    Context(int w, int h, unsigned flags)
        : ctx((__glContextRec *)vexaTestCreateContext(w, h, flags)) {}
    ~Context() { vexaTestDestroyContext(ctx); }
};

void BM_EnableDisablePair(benchmark::State &state) {
    Context c(64, 64, VEXA_TEST_ALL);
    for (auto _ : state) {
        __glim_Enable(c.ctx, GL_CULL_FACE);
        __glim_Disable(c.ctx, GL_CULL_FACE);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EnableDisablePair);

void BM_DirtyMarkingSetters(benchmark::State &state) {
    Context c(64, 64, VEXA_TEST_ALL);
    for (auto _ : state) {
        __glim_DepthFunc(c.ctx, GL_LEQUAL);
        __glim_BlendFunc(c.ctx, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        __glim_ClearColor(c.ctx, 0.2f, 0.3f, 0.4f, 1.0f);
        __glim_FrontFace(c.ctx, GL_CW);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_DirtyMarkingSetters);

// A rotate of the modelview followed by validation, as a frame with a moving object does.
void BM_ValidateAfterModelviewChange(benchmark::State &state) {
    Context c(64, 64, VEXA_TEST_ALL);
    __glim_Enable(c.ctx, GL_LIGHTING);
    validateAll(c.ctx);
    for (auto _ : state) {
        __glim_Rotatef(c.ctx, 1.0f, 0, 1, 0);
        validateAll(c.ctx);
    }
}
BENCHMARK(BM_ValidateAfterModelviewChange);

void BM_ValidateAfterEnableChange(benchmark::State &state) {
    Context c(64, 64, VEXA_TEST_ALL);
    validateAll(c.ctx);
    GLboolean on = 0;
    for (auto _ : state) {
        on = !on;
        on ? __glim_Enable(c.ctx, GL_CULL_FACE) : __glim_Disable(c.ctx, GL_CULL_FACE);
        validateAll(c.ctx);
    }
}
BENCHMARK(BM_ValidateAfterEnableChange);

const int kW = 1024, kH = 768;

// Colour + depth of 1024 x 768; the clear colour is not byte-uniform, as in most programs.
void BM_ClearColorDepth(benchmark::State &state) {
    Context c(kW, kH, VEXA_TEST_BACK | VEXA_TEST_DEPTH);
    __glim_ClearColor(c.ctx, 0.2f, 0.3f, 0.4f, 1.0f);
    __glim_ClearDepth(c.ctx, 1.0);
    for (auto _ : state) {
        __glim_Clear(c.ctx, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        benchmark::DoNotOptimize(c.ctx->buffer.ColorBack[0]);
    }
    state.counters["Mpixels/s"] =
        benchmark::Counter((double)state.iterations() * kW * kH / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearColorDepth);

// The same bytes written by the C library's memset: the reference for the ratio.
void BM_MemsetSameBytes(benchmark::State &state) {
    std::vector<unsigned char> color((size_t)kW * kH * 4 + 31), depth((size_t)kW * kH * 4 + 31);
    for (auto _ : state) {
        memset(color.data(), 0x33, (size_t)kW * kH * 4);
        memset(depth.data(), 0x3F, (size_t)kW * kH * 4);
        benchmark::DoNotOptimize(color.data());
        benchmark::DoNotOptimize(depth.data());
    }
    state.counters["Mpixels/s"] =
        benchmark::Counter((double)state.iterations() * kW * kH / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemsetSameBytes);

}  // namespace
