// Display lists: small coloured triangles drawn from a compiled list against the same calls
// in immediate mode, in a 512x512 window.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <vexa/testing.h>

#include "bench_window.h"

namespace {

const int kTriangles = 12000;

typedef BenchWindow ListWindow;

// Triangles of about 4 pixels each, spread over the window.
void drawTriangles() {
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < kTriangles; k++) {
        GLfloat x = (GLfloat)((k * 7) % 509), y = (GLfloat)((k * 13) % 509);
        glColor3f(1, 0, 0), glVertex3f(x, y, 0);
        glColor3f(0, 1, 0), glVertex3f(x + 3, y, 0);
        glColor3f(0, 0, 1), glVertex3f(x, y + 3, 0);
    }
    glEnd();
}

void setRate(benchmark::State &state) {
    state.counters["triangles/s"] =
        benchmark::Counter((double)kTriangles * state.iterations(), benchmark::Counter::kIsRate);
}

void ListSmallTrianglesImmediate(benchmark::State &state) {
    ListWindow w;
    for (auto _ : state) drawTriangles();
    setRate(state);
}
BENCHMARK(ListSmallTrianglesImmediate);

void ListSmallTrianglesCalled(benchmark::State &state) {
    ListWindow w;
    glNewList(1, GL_COMPILE);
    drawTriangles();
    glEndList();
    for (auto _ : state) glCallList(1);
    setRate(state);
}
BENCHMARK(ListSmallTrianglesCalled);

// Compiling alone: the cost of recording the calls.
void ListSmallTrianglesCompile(benchmark::State &state) {
    ListWindow w;
    for (auto _ : state) {
        glNewList(1, GL_COMPILE);
        drawTriangles();
        glEndList();
    }
    setRate(state);
}
BENCHMARK(ListSmallTrianglesCompile);

}  // namespace
