// glReadPixels and glDrawPixels of a 512x512 GL_RGBA / GL_UNSIGNED_BYTE image, in pixels per
// second.
#include <benchmark/benchmark.h>
#include <vexa/testing.h>

#include <GL/gl.h>
#include <vector>

static const int kSize = 512;

// A current double-buffered context of kSize x kSize with a window-aligned projection.
struct PixelBenchContext {
    void *ctx = vexaTestCreateContext(kSize, kSize, VEXA_TEST_BACK | VEXA_TEST_DEPTH);
    PixelBenchContext() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kSize, 0, kSize, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~PixelBenchContext() { vexaTestDestroyContext(ctx); }
};

static void setRate(benchmark::State &state) {
    state.counters["Mpixels/s"] = benchmark::Counter(
        (double)kSize * kSize * (double)state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

static void ReadPixelsRGBA8(benchmark::State &state) {
    PixelBenchContext c;
    std::vector<GLubyte> image((size_t)kSize * kSize * 4);
    for (auto _ : state) {
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    setRate(state);
}
BENCHMARK(ReadPixelsRGBA8)->Unit(benchmark::kMillisecond);

static void DrawPixelsRGBA8(benchmark::State &state) {
    PixelBenchContext c;
    std::vector<GLubyte> image((size_t)kSize * kSize * 4);
    for (size_t i = 0; i < image.size(); i++) image[i] = (GLubyte)(i * 7);
    glRasterPos2i(0, 0);
    for (auto _ : state) {
        glDrawPixels(kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        benchmark::ClobberMemory();
    }
    setRate(state);
}
BENCHMARK(DrawPixelsRGBA8)->Unit(benchmark::kMillisecond);
