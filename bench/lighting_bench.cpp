// Immediate-mode small-triangle throughput with lighting on, a normal per vertex.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <vexa/testing.h>

#include "bench_window.h"

namespace {

// Opens a window with lighting on but no light enabled; each benchmark then adds its lights and
// hands over to the shared drawTriangles. The triangles are the same each time, so the rates
// differ by the cost of the lights. Lights must be set up after the window exists and before
// drawing starts.
struct LitWindow : BenchWindow {
    LitWindow() { glEnable(GL_LIGHTING); }
};

void drawTriangles(benchmark::State &state) {
    const int perBatch = 12000;
    for (auto _ : state) {
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < perBatch; k++) {
            GLfloat x = (GLfloat)((k * 7) % 509), y = (GLfloat)((k * 13) % 509);
            glNormal3f(0, 0, 1), glVertex3f(x, y, 0);
            // The tilted normals are about 1.02 long and GL_NORMALIZE is off, so they are used at
            // that length. Differing normals also give each vertex its own lighting result.
            glNormal3f(0.2f, 0, 1), glVertex3f(x + 3, y, 0);
            glNormal3f(0, 0.2f, 1), glVertex3f(x, y + 3, 0);
        }
        glEnd();
    }
    state.counters["triangles/s"] =
        benchmark::Counter((double)perBatch * state.iterations(), benchmark::Counter::kIsRate);
}

void LitSmallTrianglesOneDirectional(benchmark::State &state) {
    LitWindow w;
    // Light 0 needs no set-up: by default it is white and directional, shining along the z axis.
    glEnable(GL_LIGHT0);
    drawTriangles(state);
}
BENCHMARK(LitSmallTrianglesOneDirectional);

void LitSmallTrianglesEightPositionalTwoSided(benchmark::State &state) {
    LitWindow w;
    // Two-sided lighting also needs a colour for the back, computed with the reversed normal.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    for (int i = 0; i < 8; i++) {
        // A w of 1 makes the light positional, so its direction must be found anew for each
        // vertex. The diffuse colour is set because lights other than 0 default to black.
        const GLfloat pos[4] = {(GLfloat)(64 * i), 256, 50, 1}, dif[4] = {0.2f, 0.2f, 0.2f, 1};
        glLightfv(GL_LIGHT0 + i, GL_POSITION, pos);
        glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, dif);
        glEnable(GL_LIGHT0 + i);
    }
    drawTriangles(state);
}
BENCHMARK(LitSmallTrianglesEightPositionalTwoSided);

// Four spot lights of exponent 20 above the frame, pointing down at it.
void LitSmallTrianglesFourSpots(benchmark::State &state) {
    LitWindow w;
    for (int i = 0; i < 4; i++) {
        const GLfloat pos[4] = {(GLfloat)(128 * i + 64), 256, 200, 1}, dir[3] = {0, 0, -1};
        glLightfv(GL_LIGHT0 + i, GL_POSITION, pos);
        glLightfv(GL_LIGHT0 + i, GL_SPOT_DIRECTION, dir);
        // From a height of 200, a 60 degree cutoff lights a circle of radius 200 * tan(60) = 346
        // or so at z = 0.
        glLightf(GL_LIGHT0 + i, GL_SPOT_CUTOFF, 60);
        glLightf(GL_LIGHT0 + i, GL_SPOT_EXPONENT, 20);
        glEnable(GL_LIGHT0 + i);
    }
    drawTriangles(state);
}
BENCHMARK(LitSmallTrianglesFourSpots);

}  // namespace
