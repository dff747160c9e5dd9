// Line and point throughput of the software back-end in a 512x512 window, depth-tested.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <vexa/testing.h>

#include "bench_window.h"

namespace {

// Gives the line and point benchmarks a window whose depth test can fail, unlike the default
// GL_ALWAYS. Each benchmark sets its width, size or smoothing once and then times whole batches.
// Positions come from modular steps that scatter the primitives while keeping them inside the
// window.
struct LineWindow : BenchWindow {
    LineWindow() : BenchWindow(512, GL_LEQUAL) {}
};

// Separate lines of about 10 pixels in all directions, smooth colour, spread over the window.
// Arguments: line width, stipple on.
void ShortLines(benchmark::State &state) {
    LineWindow w;
    glLineWidth((GLfloat)state.range(0));
    if (state.range(1)) {
        glEnable(GL_LINE_STIPPLE);
        // Each pattern bit lasts 2 pixels, giving 8 on and 8 off. The pattern restarts for each
        // separate line, so a 10-pixel horizontal line draws 8 pixels and skips 2.
        glLineStipple(2, 0x0F0F);
    }
    const int perBatch = 12000;
    static const GLfloat dir[8][2] = {{10, 0},  {7, 7},   {0, 10},  {-7, 7},
                                      {-10, 0}, {-7, -7}, {0, -10}, {7, -7}};
    for (auto _ : state) {
        glBegin(GL_LINES);
        for (int k = 0; k < perBatch; k++) {
            // Starts lie between 12.3 and 498.6, so 10 pixels in any direction stay within the
            // window and no line is clipped.
            GLfloat x = 12.3f + (GLfloat)((k * 7) % 487), y = 12.6f + (GLfloat)((k * 13) % 487);
            const GLfloat *d = dir[k & 7];
            // The ends get opposite depths, so depth must be interpolated along the line: k = 1
            // runs from -0.13 to 0.13.
            GLfloat z = (GLfloat)((k * 37) % 100) * 0.01f - 0.5f;
            glColor3f(1, 0, 0), glVertex3f(x, y, z);
            glColor3f(0, 0, 1), glVertex3f(x + d[0], y + d[1], -z);
        }
        glEnd();
    }
    state.counters["lines/s"] =
        benchmark::Counter((double)perBatch * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(ShortLines)->Args({1, 0})->Args({1, 1})->Args({3, 0});

void ShortSmoothLines(benchmark::State &state) {
    LineWindow w;
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    // Smoothing scales alpha by the pixel's coverage, so without this blend the soft edges would
    // not show.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const int perBatch = 2000;
    for (auto _ : state) {
        glBegin(GL_LINES);
        for (int k = 0; k < perBatch; k++) {
            GLfloat x = 12.3f + (GLfloat)((k * 7) % 487), y = 12.6f + (GLfloat)((k * 13) % 487);
            // An offset of (8, 6) makes each line exactly 10 pixels long.
            glVertex2f(x, y), glVertex2f(x + 8, y + 6);
        }
        glEnd();
    }
    state.counters["lines/s"] =
        benchmark::Counter((double)perBatch * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(ShortSmoothLines);

// Points of size 1 and 3.
void Points(benchmark::State &state) {
    LineWindow w;
    glPointSize((GLfloat)state.range(0));
    const int perBatch = 12000;
    for (auto _ : state) {
        glBegin(GL_POINTS);
        // The added 0.5 puts points on pixel centres. They lie between 2.5 and 508.5, so a point
        // of size 3 fits in the window as well.
        for (int k = 0; k < perBatch; k++)
            glVertex3f(2.5f + (GLfloat)((k * 7) % 507), 2.5f + (GLfloat)((k * 13) % 507), 0);
        glEnd();
    }
    state.counters["points/s"] =
        benchmark::Counter((double)perBatch * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(Points)->Arg(1)->Arg(3);

}  // namespace
