// Immediate-mode throughput and fill rate of the software pipeline in a 512x512 window.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <math.h>
#include <vexa/testing.h>

#include "bench_window.h"

namespace {

// Each benchmark opens its own window, sets its state and then times whole glBegin/glEnd batches,
// so per-vertex calls, set-up and filling are all measured together. The cases shift the weight
// between these stages: tiny separate or strip triangles, culled ones, window-sized ones and ones
// outside the view. Rates count the triangles or pixels submitted, not those that end up visible.
typedef BenchWindow Window;

// Small triangles of about 4 pixels each, spread over the window.
void SmallTriangles(benchmark::State &state) {
    Window w;
    const int perBatch = 12000;
    for (auto _ : state) {
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < perBatch; k++) {
            // The multipliers scatter consecutive triangles: k = 100 gives x = 700 % 509 = 191 and
            // y = 1300 % 509 = 282. The largest coordinate is 508, and 508 + 3 = 511 still lies
            // inside the window, so nothing is clipped.
            GLfloat x = (GLfloat)((k * 7) % 509), y = (GLfloat)((k * 13) % 509);
            glColor3f(1, 0, 0), glVertex3f(x, y, 0);
            glColor3f(0, 1, 0), glVertex3f(x + 3, y, 0);
            glColor3f(0, 0, 1), glVertex3f(x, y + 3, 0);
        }
        glEnd();
    }
    state.counters["triangles/s"] =
        benchmark::Counter((double)perBatch * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SmallTriangles);

void SmallTriangleStrip(benchmark::State &state) {
    Window w;
    const int rows = 170, perRow = 170;
    for (auto _ : state) {
        for (int r = 0; r < rows; r++) {
            glBegin(GL_TRIANGLE_STRIP);
            // A strip of v vertices makes v - 2 triangles. Here 170 / 2 + 1 = 86 pairs give 172
            // vertices and so the 170 triangles that the rate counts.
            for (int k = 0; k < perRow / 2 + 1; k++) {
                GLfloat x = (GLfloat)(k * 3), y = (GLfloat)(r * 3);
                glColor3f(1, 0, 0), glVertex3f(x, y, 0);
                glColor3f(0, 0, 1), glVertex3f(x, y + 3, 0);
            }
            glEnd();
        }
    }
    state.counters["triangles/s"] =
        benchmark::Counter((double)rows * perRow * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SmallTriangleStrip);

// A closed mesh (a grid wrapped into both faces of a slab): with culling half is discarded.
void ClosedMesh(benchmark::State &state) {
    Window w;
    const bool cull = state.range(0) != 0;
    if (cull) glEnable(GL_CULL_FACE);
    const int n = 128;
    for (auto _ : state) {
        glBegin(GL_TRIANGLES);
        for (int face = 0; face < 2; face++)
            for (int j = 0; j < n; j++)
                for (int i = 0; i < n; i++) {
                    // Cells of 4 pixels, 128 to a side, cover the 512-pixel window exactly.
                    GLfloat x0 = 4.0f * i, y0 = 4.0f * j, x1 = x0 + 4, y1 = y0 + 4;
                    GLfloat z = face ? -0.5f : 0.5f;
                    glColor3f(1, 1, 1);
                    // Face 0 runs counter-clockwise on screen, which is front-facing by default.
                    // Face 1 swaps the last two vertices of each triangle, so it is the one
                    // GL_CULL_FACE drops.
                    if (face == 0) {
                        glVertex3f(x0, y0, z), glVertex3f(x1, y0, z), glVertex3f(x1, y1, z);
                        glVertex3f(x0, y0, z), glVertex3f(x1, y1, z), glVertex3f(x0, y1, z);
                    } else {  // the other side: wound the other way
                        glVertex3f(x0, y0, z), glVertex3f(x1, y1, z), glVertex3f(x1, y0, z);
                        glVertex3f(x0, y0, z), glVertex3f(x0, y1, z), glVertex3f(x1, y1, z);
                    }
                }
        glEnd();
    }
    // Two faces of n * n cells with two triangles each make 65,536, and culled triangles are
    // counted too.
    state.counters["triangles/s"] =
        benchmark::Counter(4.0 * n * n * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(ClosedMesh)->Arg(0)->Arg(1)->ArgName("cull");

// Large smooth-shaded depth-tested triangles covering the window many times.
void FillRate(benchmark::State &state) {
    Window w;
    // Replaces the GL_ALWAYS set by the window's constructor, so the depth comparison can now
    // reject pixels.
    glDepthFunc(GL_LEQUAL);
    if (state.range(0)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const int layers = 8;
    for (auto _ : state) {
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < layers; k++) {
            GLfloat z = 0.9f - 0.2f * k;
            // The two triangles share the diagonal from (0, 0) to (512, 512) and have equal
            // colours at its ends, so the shading is continuous across it.
            glColor4f(1, 0, 0, 0.5f), glVertex3f(0, 0, z);
            glColor4f(0, 1, 0, 0.5f), glVertex3f(512, 0, z);
            glColor4f(0, 0, 1, 0.5f), glVertex3f(512, 512, z);
            glColor4f(1, 0, 0, 0.5f), glVertex3f(0, 0, z);
            glColor4f(0, 0, 1, 0.5f), glVertex3f(512, 512, z);
            glColor4f(0, 1, 0, 0.5f), glVertex3f(0, 512, z);
        }
        glEnd();
    }
    // Counts the area of all 8 layers, 2,097,152 pixels an iteration, whether or not a pixel
    // passes the depth test.
    state.counters["Mpixels/s"] = benchmark::Counter(
        512.0 * 512 * layers * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(FillRate)->Arg(0)->Arg(1)->ArgName("blend");

// Triangles entirely outside the view volume: rejected by their clip codes.
void RejectedTriangles(benchmark::State &state) {
    Window w;
    const int perBatch = 12000;
    for (auto _ : state) {
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < perBatch; k++) {
            // x is 600 or more, past the right edge at 512, for all three vertices. They therefore
            // lie outside the same plane, and the triangle can be dropped without being clipped.
            GLfloat x = 600.0f + (GLfloat)(k % 100);
            glColor3f(1, 1, 1), glVertex3f(x, 10, 0), glVertex3f(x + 3, 10, 0),
                glVertex3f(x, 13, 0);
        }
        glEnd();
    }
    state.counters["triangles/s"] =
        benchmark::Counter((double)perBatch * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(RejectedTriangles);

}  // namespace
