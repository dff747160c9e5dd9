// Helpers of the rasterization tests: a pixel-aligned projection and buffer readers.
#pragma once
#include <GL/gl.h>
#include <math.h>
#include "gl_fixture.h"

// Object x, y are window coordinates; object z = 1 - 2 * window depth.
struct RasterTest : GLContextTest {
    void SetUp() override {
        GLContextTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width(), 0, height(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    GLuint *color() const {
        return ctx->state.drawBuffer == GL_BACK ? ctx->buffer.ColorBack : ctx->buffer.ColorFront;
    }
    GLuint pixel(int x, int y) const { return color()[y * width() + x]; }
    GLfloat depth(int x, int y) const { return ctx->buffer.Depth[y * width() + x]; }
    GLubyte stencil(int x, int y) const { return ctx->buffer.Stencil[y * width() + x]; }
    static int red(GLuint p) { return (p >> 16) & 0xFF; }
    static int green(GLuint p) { return (p >> 8) & 0xFF; }
    static int blue(GLuint p) { return p & 0xFF; }
    static int alpha(GLuint p) { return p >> 24; }
    static GLfloat objZ(GLfloat windowDepth) { return 1.0f - 2.0f * windowDepth; }
    // A rectangle as two triangles at one window depth.
    void rect(GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, GLfloat d = 0.5f) {
        GLfloat z = objZ(d);
        glBegin(GL_QUADS);
        glVertex3f(x0, y0, z);
        glVertex3f(x1, y0, z);
        glVertex3f(x1, y1, z);
        glVertex3f(x0, y1, z);
        glEnd();
    }
    // Pushes every attribute, clears colour and depth to values of their own and applies a
    // state, validated as glBegin would before drawing.
    void pushState(void (*apply)()) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glClearColor(0.3f, 0.6f, 0.1f, 0.5f);
        glClearDepth(0.6);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        apply();
        glBegin(GL_TRIANGLES);
        glEnd();
        validateSoftScanProcs(ctx);
    }
    int countIf(bool (*pred)(GLuint)) const {
        int n = 0;
        for (int i = 0; i < width() * height(); i++) n += pred(color()[i]);
        return n;
    }
};

// Deterministic pseudo-random floats in [lo, hi) for scenes of scattered primitives.
struct ScatterLcg {
    unsigned s;
    GLfloat next(GLfloat lo, GLfloat hi) {
        s = s * 1103515245u + 12345u;
        return lo + (hi - lo) * (GLfloat)((s >> 8) & 0xFFFF) / 65536.0f;
    }
};

// Signed edge function of (px, py) against the edge a->b.
static inline double edgeFn(const double *a, const double *b, double px, double py) {
    return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
}

// Coverage of a pixel centre by triangle t (3 x {x, y}): 1 inside, 0 outside, -1 too close to
// an edge to decide independently of the tie rule.
static inline int centreCoverage(const double t[3][2], int x, int y) {
    double px = x + 0.5, py = y + 0.5;
    double area = edgeFn(t[0], t[1], t[2][0], t[2][1]);
    if (area == 0) return 0;
    bool out = false, near = false;
    for (int k = 0; k < 3; k++) {
        const double *a = t[k], *b = t[(k + 1) % 3];
        double len = hypot(b[0] - a[0], b[1] - a[1]);
        double e = edgeFn(a, b, px, py) / len * (area > 0 ? 1 : -1);
        if (e < -1e-3) out = true;
        if (fabs(e) <= 1e-3) near = true;
    }
    if (out) return 0;
    return near ? -1 : 1;
}
