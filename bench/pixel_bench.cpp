// glReadPixels and glDrawPixels of a 512x512 image in several layouts, in pixels per second.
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

// The layouts timed: the row paths (8-bit RGBA, and BGRA as bytes or as 8-8-8-8 words, the
// frame buffer's own order) and a packed type of the general path.
struct Layout {
    GLenum format, type;
    int bytes;
};
static const Layout kLayouts[] = {{GL_RGBA, GL_UNSIGNED_BYTE, 4},
                                  {GL_BGRA, GL_UNSIGNED_BYTE, 4},
                                  {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4},
                                  {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2}};

static void ReadPixels(benchmark::State &state) {
    const Layout &l = kLayouts[state.range(0)];
    PixelBenchContext c;
    std::vector<GLubyte> image((size_t)kSize * kSize * (size_t)l.bytes);
    for (auto _ : state) {
        glReadPixels(0, 0, kSize, kSize, l.format, l.type, image.data());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    setRate(state);
}
BENCHMARK(ReadPixels)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

static void DrawPixels(benchmark::State &state) {
    const Layout &l = kLayouts[state.range(0)];
    PixelBenchContext c;
    std::vector<GLubyte> image((size_t)kSize * kSize * (size_t)l.bytes);
    for (size_t i = 0; i < image.size(); i++) image[i] = (GLubyte)(i * 7);
    glRasterPos2i(0, 0);
    for (auto _ : state) {
        glDrawPixels(kSize, kSize, l.format, l.type, image.data());
        benchmark::ClobberMemory();
    }
    setRate(state);
}
BENCHMARK(DrawPixels)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
