// Resident memory of the long runs: the growth from after the first 100 cycles to the end of
// 10,000 context cycles and of 100,000 frames (counters in KiB; the bound is 1 MiB).
#include <benchmark/benchmark.h>

#include "long_run.h"

namespace {

void BM_ContextCyclesResidentGrowth(benchmark::State &state) {
    for (auto _ : state) {
        for (int i = 0; i < 100; i++) longrun::contextCycle();
        const long early = longrun::residentBytes();
        for (int i = 100; i < 10000; i++) longrun::contextCycle();
        state.counters["growth_KiB"] = (double)(longrun::residentBytes() - early) / 1024.0;
    }
}
BENCHMARK(BM_ContextCyclesResidentGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SmallFramesResidentGrowth(benchmark::State &state) {
    const VexaConfig config = {VEXA_RGBA, 24, 0, 0, 0};
    unsigned char pixels[8 * 8 * 4];
    VexaContext *c = vexaCreateContext(&config, nullptr);
    vexaMakeCurrent(c, pixels, GL_UNSIGNED_BYTE, 8, 8, 0, 1);
    for (auto _ : state) {
        for (int k = 0; k < 100; k++) longrun::smallFrame(k);
        const long early = longrun::residentBytes();
        for (int k = 100; k < 100000; k++) longrun::smallFrame(k);
        state.counters["growth_KiB"] = (double)(longrun::residentBytes() - early) / 1024.0;
    }
    vexaDestroyContext(c);
}
BENCHMARK(BM_SmallFramesResidentGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
