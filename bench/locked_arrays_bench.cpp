// A lit mesh of shared vertices drawn as several glDrawElements per frame (two passes of eight
// bands), with the arrays locked for the frame and without. The "culled" forms cull every
// triangle, leaving the vertex work alone; s/vertex divides the time by the indices drawn.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <math.h>

#include <vector>

#include "bench_window.h"

namespace {

// Mesh builds a bumpy grid of vertices, splits its triangles into index bands and points the GL
// arrays at its own vectors. frame then draws all bands in each pass, optionally between a lock
// and an unlock, and lockedMesh times frames and turns them into a cost per index. Because grid
// neighbours share vertices and the passes repeat them, a locked run has vertex results it could
// reuse. The named benchmarks come in pairs that differ in the lock alone.
const int kSide = 128;  // kSide x kSide vertices over the window
const int kBands = 8;
const int kPasses = 2;

struct Mesh : BenchWindow {
    // GL keeps the addresses of these vectors, so they must not be resized or moved after the
    // constructor sets the pointers.
    std::vector<GLfloat> xyz, normal;
    std::vector<GLubyte> rgba;
    std::vector<std::vector<GLushort>> bands;
    GLsizei indices = 0;
    Mesh(bool lit, bool culled) {
        for (int r = 0; r < kSide; r++)
            for (int c = 0; c < kSide; c++) {
                // Dividing by kSide - 1 makes u and w reach exactly 1 at the last vertex, so
                // positions run from 4 to 508.
                const GLfloat u = c / (GLfloat)(kSide - 1), w = r / (GLfloat)(kSide - 1);
                const GLfloat bump = sinf(9 * u) * cosf(7 * w);
                xyz.insert(xyz.end(), {4 + 504 * u, 4 + 504 * w, 0.3f * bump});
                const GLfloat n[3] = {-0.4f * bump, 0.3f, 1.0f};
                const GLfloat len = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                normal.insert(normal.end(), {n[0] / len, n[1] / len, n[2] / len});
                rgba.insert(rgba.end(), {(GLubyte)(255 * u), (GLubyte)(255 * w), 128, 255});
            }
        // Splits 127 rows of cells into bands of 127 / 8 + 1 = 16. The last band would reach row
        // 128, so the loop below stops it early at 15 rows.
        const int rows = (kSide - 1) / kBands + 1;
        for (int b = 0; b < kBands; b++) {
            std::vector<GLushort> idx;
            for (int r = b * rows; r < (b + 1) * rows && r < kSide - 1; r++)
                for (int c = 0; c < kSide - 1; c++) {
                    // The largest index used is 128 * 128 - 1 = 16383, which fits in a GLushort.
                    const GLushort i = (GLushort)(r * kSide + c);
                    idx.insert(idx.end(),
                               {i, (GLushort)(i + 1), (GLushort)(i + kSide), (GLushort)(i + 1),
                                (GLushort)(i + kSide + 1), (GLushort)(i + kSide)});
                }
            // Totals one pass: 127 * 127 cells of 6 indices make 96,774.
            indices += (GLsizei)idx.size();
            bands.push_back(idx);
        }
        glVertexPointer(3, GL_FLOAT, 0, xyz.data());
        glNormalPointer(GL_FLOAT, 0, normal.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, rgba.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        if (lit) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            // Lets the colour array drive the ambient and diffuse material, so colours still
            // matter with lighting on.
            glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        }
        if (culled) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT_AND_BACK);
        }
    }
    void frame(bool lock) {
        // The range must cover every index drawn until the unlock, and here it spans all 16,384
        // vertices.
        if (lock) glLockArraysEXT(0, kSide * kSide);
        for (int pass = 0; pass < kPasses; pass++)
            for (const std::vector<GLushort> &b : bands)
                glDrawElements(GL_TRIANGLES, (GLsizei)b.size(), GL_UNSIGNED_SHORT, b.data());
        // Unlocking ends the frame's lock, as locking arrays that are already locked is an error.
        if (lock) glUnlockArraysEXT();
        // Finishing inside the timed frame counts any work still pending.
        glFinish();
    }
};

void lockedMesh(benchmark::State &state, bool lit, bool culled, bool lock) {
    Mesh m(lit, culled);
    for (auto _ : state) m.frame(lock);
    // The inverted rate gives seconds per index. A shared vertex counts once for each index naming
    // it, so a frame counts 2 * 96,774 = 193,548.
    state.counters["s/vertex"] =
        benchmark::Counter((double)kPasses * m.indices * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LockedMeshLitCulled(benchmark::State &s) { lockedMesh(s, true, true, true); }
void UnlockedMeshLitCulled(benchmark::State &s) { lockedMesh(s, true, true, false); }
void LockedMeshUnlitCulled(benchmark::State &s) { lockedMesh(s, false, true, true); }
void UnlockedMeshUnlitCulled(benchmark::State &s) { lockedMesh(s, false, true, false); }
void LockedMeshLit(benchmark::State &s) { lockedMesh(s, true, false, true); }
void UnlockedMeshLit(benchmark::State &s) { lockedMesh(s, true, false, false); }
BENCHMARK(LockedMeshLitCulled);
BENCHMARK(UnlockedMeshLitCulled);
BENCHMARK(LockedMeshUnlitCulled);
BENCHMARK(UnlockedMeshUnlitCulled);
BENCHMARK(LockedMeshLit);
BENCHMARK(UnlockedMeshLit);

}  // namespace
