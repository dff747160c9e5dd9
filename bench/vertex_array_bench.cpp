// Small triangles from vertex arrays (glDrawArrays, glDrawElements, glArrayElement), from client
// memory and from buffer objects, against the same triangles in immediate mode, in a 512x512
// window.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <vexa/testing.h>

#include "bench_window.h"

#include <vector>

namespace {

// Scene builds the vertex, colour and index arrays and leaves the GL array pointers aimed at them,
// and each benchmark then submits 36000 vertices per iteration by a different route. BufferScene
// copies the arrays into buffer objects and re-aims the pointers at offsets there, so the same
// draw calls read from buffers instead. Setup stays outside the timed loops, and report() turns
// each run into the same triangles-per-second counter.
const int kTriangles = 12000;

struct Scene : BenchWindow {
    std::vector<GLfloat> xyz;     // 3 floats per vertex
    std::vector<GLubyte> rgba;    // 4 bytes per vertex
    std::vector<GLushort> index;  // 3 per triangle, into a 6000-vertex pool
    Scene() {
        for (int k = 0; k < kTriangles; k++) {
            // Both remainders are at most 508, so with the 3-pixel legs no corner passes 511.
            // Triangle 100 starts at x = 700 % 509 = 191 and y = 1300 % 509 = 282.
            const GLfloat x = (GLfloat)((k * 7) % 509), y = (GLfloat)((k * 13) % 509);
            const GLfloat corner[3][2] = {{x, y}, {x + 3, y}, {x, y + 3}};
            for (int v = 0; v < 3; v++) {
                xyz.insert(xyz.end(), {corner[v][0], corner[v][1], 0.0f});
                rgba.insert(rgba.end(), {(GLubyte)(v == 0 ? 255 : 0), (GLubyte)(v == 1 ? 255 : 0),
                                         (GLubyte)(v == 2 ? 255 : 0), 255});
                // The index wraps to 0 at triangle 2000, so an indexed draw goes over the first
                // 2000 triangles six times, which makes vertices repeat.
                index.push_back((GLushort)((3 * k + v) % 6000));
            }
        }
        // GL keeps these addresses, not copies, so the vectors must not grow from here on.
        glVertexPointer(3, GL_FLOAT, 0, xyz.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, rgba.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
};

void report(benchmark::State &state) {
    state.counters["triangles/s"] =
        benchmark::Counter((double)kTriangles * state.iterations(), benchmark::Counter::kIsRate);
}

void ImmediateSmallTriangles(benchmark::State &state) {
    Scene s;
    for (auto _ : state) {
        glBegin(GL_TRIANGLES);
        for (int v = 0; v < 3 * kTriangles; v++) {
            // The colour comes first because glVertex emits a vertex with whatever colour is
            // current.
            glColor4ubv(&s.rgba[4 * v]);
            glVertex3fv(&s.xyz[3 * v]);
        }
        glEnd();
    }
    report(state);
}
BENCHMARK(ImmediateSmallTriangles);

void DrawArraysSmallTriangles(benchmark::State &state) {
    Scene s;
    for (auto _ : state) glDrawArrays(GL_TRIANGLES, 0, 3 * kTriangles);
    report(state);
}
BENCHMARK(DrawArraysSmallTriangles);

void DrawElementsSmallTriangles(benchmark::State &state) {
    Scene s;
    for (auto _ : state)
        glDrawElements(GL_TRIANGLES, 3 * kTriangles, GL_UNSIGNED_SHORT, s.index.data());
    report(state);
}
BENCHMARK(DrawElementsSmallTriangles);

// The same arrays and indices in buffer objects.
struct BufferScene : Scene {
    GLuint buffers[2] = {0, 0};
    BufferScene() {
        glGenBuffersARB(2, buffers);
        const size_t xyzBytes = xyz.size() * sizeof(GLfloat);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[0]);
        // One buffer holds both arrays: 432000 bytes of positions (36000 x 3 x 4), then 144000
        // bytes of colours.
        glBufferDataARB(GL_ARRAY_BUFFER_ARB, xyzBytes + rgba.size(), nullptr, GL_STATIC_DRAW_ARB);
        glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, xyzBytes, xyz.data());
        glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, xyzBytes, rgba.size(), rgba.data());
        // With a buffer bound, the last argument is a byte offset, so null means the start and the
        // colours begin at xyzBytes. The binding is captured by this call, so the buffer must be
        // bound before it.
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, reinterpret_cast<const GLvoid *>(xyzBytes));
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, buffers[1]);
        glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, index.size() * sizeof(GLushort), index.data(),
                        GL_STATIC_DRAW_ARB);
    }
    ~BufferScene() {
        // Deleting a bound buffer resets its binding to 0, so the pointer calls that follow take
        // client addresses again. The vectors still exist here, as the base class is destroyed
        // afterwards.
        glDeleteBuffersARB(2, buffers);
        glVertexPointer(3, GL_FLOAT, 0, xyz.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, rgba.data());
    }
};

void DrawArraysFromBufferSmallTriangles(benchmark::State &state) {
    BufferScene s;
    for (auto _ : state) glDrawArrays(GL_TRIANGLES, 0, 3 * kTriangles);
    report(state);
}
BENCHMARK(DrawArraysFromBufferSmallTriangles);

void DrawElementsFromBuffersSmallTriangles(benchmark::State &state) {
    BufferScene s;
    // Null is offset 0 in the bound element buffer, not a client address.
    for (auto _ : state) glDrawElements(GL_TRIANGLES, 3 * kTriangles, GL_UNSIGNED_SHORT, nullptr);
    report(state);
}
BENCHMARK(DrawElementsFromBuffersSmallTriangles);

void ArrayElementSmallTriangles(benchmark::State &state) {
    Scene s;
    for (auto _ : state) {
        glBegin(GL_TRIANGLES);
        for (int v = 0; v < 3 * kTriangles; v++) glArrayElement(v);
        glEnd();
    }
    report(state);
}
BENCHMARK(ArrayElementSmallTriangles);

}  // namespace
