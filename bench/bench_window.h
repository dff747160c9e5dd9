// A current off-screen context with a pixel-aligned projection, shared by the drawing benchmarks.
#pragma once
#include <GL/gl.h>
#include <vexa/testing.h>

struct BenchWindow {
    void *ctx;
    // depthFunc 0 leaves the depth test off.
    explicit BenchWindow(int size = 512, GLenum depthFunc = GL_ALWAYS) {
        ctx = vexaTestCreateContext(size, size, VEXA_TEST_ALL);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, size, 0, size, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (depthFunc) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(depthFunc);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ~BenchWindow() { vexaTestDestroyContext(ctx); }
    BenchWindow(const BenchWindow &) = delete;
    BenchWindow &operator=(const BenchWindow &) = delete;
};
