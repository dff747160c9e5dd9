// Costs of the kernel services on the GL call path and the current lock.
#include <host/OS.h>
#include <benchmark/benchmark.h>

static void BM_TlsGet(benchmark::State &state) {
    static const int32_t slot = tls_allocate();
    int value = 0;
    tls_set(slot, &value);
    for (auto _ : state) benchmark::DoNotOptimize(tls_get(slot));
}
BENCHMARK(BM_TlsGet);

// The uncontended current lock: one atomic add each way.
static void BM_AtomicAddPair(benchmark::State &state) {
    volatile int32_t count = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(atomic_add(&count, 1));
        benchmark::DoNotOptimize(atomic_add(&count, -1));
    }
}
BENCHMARK(BM_AtomicAddPair);

static void BM_SemReleaseAcquire(benchmark::State &state) {
    sem_id sem = create_sem(0, "bench");
    for (auto _ : state) {
        release_sem(sem);
        acquire_sem(sem);
    }
    delete_sem(sem);
}
BENCHMARK(BM_SemReleaseAcquire);
