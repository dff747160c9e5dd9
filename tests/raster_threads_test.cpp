// Rasterization over worker threads: every scene gives the colour, depth and stencil buffers one
// thread gives, bit for bit, whatever the number of workers; contexts with queued work are
// resized, destroyed and moved to other threads without a hang.
#include <GL/gl.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <thread>
#include <vector>

#include "gl_fixture.h"
#include "raster/rasThreads.h"

namespace {

const int W = 97, H = 141;  // odd sizes: the last band is partial

// Sets ZGL_THREADS while it lives (the programme sets 1 otherwise, one_thread_default.cpp).
struct ThreadCount {
    std::string saved;
    explicit ThreadCount(int n) {
        const char *old = getenv("ZGL_THREADS");
        saved = old ? old : "";
        setenv("ZGL_THREADS", std::to_string(n).c_str(), 1);
    }
    ~ThreadCount() {
        if (saved.empty())
            unsetenv("ZGL_THREADS");
        else
            setenv("ZGL_THREADS", saved.c_str(), 1);
    }
};

void pixelProjection() {
    glViewport(0, 0, W, H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, W, 0, H, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A small deterministic generator, so every run draws the same.
struct Random {
    uint32_t s = 12345;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    float unit() { return (float)(next() >> 8) / 16777216.0f; }
    float coord(float range) { return unit() * (range + 20) - 10; }
};

void randomTriangles(Random &r, int n, GLenum mode = GL_TRIANGLES) {
    glBegin(mode);
    for (int k = 0; k < 3 * n; k++) {
        glColor4f(r.unit(), r.unit(), r.unit(), r.unit());
        glTexCoord2f(r.unit() * 2, r.unit() * 2);
        glVertex3f(r.coord(W), r.coord(H), r.unit() * 2 - 1);
    }
    glEnd();
}

void everyPrimitive(Random &r) {
    const GLenum modes[] = {GL_TRIANGLES,  GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,
                            GL_QUAD_STRIP, GL_POLYGON,        GL_LINES,        GL_LINE_STRIP,
                            GL_LINE_LOOP,  GL_POINTS};
    glEnable(GL_DEPTH_TEST);
    for (GLenum mode : modes) {
        glPointSize(1 + r.unit() * 4);
        glLineWidth(1 + r.unit() * 3);
        randomTriangles(r, 4, mode);
    }
    glRectf(5, 7, 60, 90);
}

void blending(Random &r) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    randomTriangles(r, 40);
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    randomTriangles(r, 20, GL_TRIANGLE_STRIP);
    glBlendFunc(GL_ONE, GL_ONE);
    randomTriangles(r, 20, GL_QUADS);
}

void stencil(Random &r) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_INCR, GL_INCR);
    randomTriangles(r, 40);
    glStencilFunc(GL_EQUAL, 2, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    randomTriangles(r, 20);
    glStencilFunc(GL_LESS, 1, 0x03);
    glStencilOp(GL_DECR, GL_ZERO, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
    randomTriangles(r, 20);
}

void depthFunctions(Random &r) {
    glEnable(GL_DEPTH_TEST);
    for (GLenum f = GL_NEVER; f <= GL_ALWAYS; f++) {
        glDepthFunc(f);
        glDepthMask((f & 1) ? GL_TRUE : GL_FALSE);
        randomTriangles(r, 6);
    }
}

void logicOps(Random &r) {
    glEnable(GL_COLOR_LOGIC_OP);
    for (GLenum op : {GL_XOR, GL_OR_REVERSE, GL_EQUIV, GL_AND}) {
        glLogicOp(op);
        randomTriangles(r, 10);
    }
}

// A mipmapped texture, bilinear and trilinear, over two units; the image changes while
// triangles that read it are queued.
void textures(Random &r) {
    std::vector<GLubyte> img(64 * 64 * 4);
    for (size_t i = 0; i < img.size(); i++) img[i] = (GLubyte)(r.next() >> 24);
    for (int level = 0, size = 64; size >= 1; level++, size /= 2)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    randomTriangles(r, 20);
    for (size_t i = 0; i < img.size(); i++) img[i] = (GLubyte)~img[i];
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    randomTriangles(r, 20);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, 3);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    randomTriangles(r, 20);
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

void polygonOffsetAndModes(Random &r) {
    glEnable(GL_DEPTH_TEST);
    randomTriangles(r, 10);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glDepthFunc(GL_LEQUAL);
    randomTriangles(r, 10);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_POLYGON_OFFSET_LINE);
    randomTriangles(r, 10);
    glPolygonMode(GL_FRONT, GL_POINT);
    glPolygonMode(GL_BACK, GL_FILL);
    randomTriangles(r, 10);
}

// Scissor boxes and clears between the triangles, with fog and flat shading on the way.
void scissorAndClears(Random &r) {
    glEnable(GL_DEPTH_TEST);
    randomTriangles(r, 10);
    glEnable(GL_SCISSOR_TEST);
    for (int k = 0; k < 4; k++) {
        glScissor((GLint)r.coord(W / 2), (GLint)r.coord(H / 2), 40, 50);
        glClearColor(r.unit(), r.unit(), r.unit(), 1);
        glClear(k & 1 ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        randomTriangles(r, 8);
    }
    glDisable(GL_SCISSOR_TEST);
    glShadeModel(GL_FLAT);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    randomTriangles(r, 10);
}

// A change of state before every triangle, some of it inside display lists.
void stateBetweenEveryPrimitive(Random &r) {
    const GLenum factors[] = {GL_ONE, GL_ZERO, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR};
    glNewList(1, GL_COMPILE);
    glBlendFunc(GL_ONE, GL_ONE);
    randomTriangles(r, 2);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    randomTriangles(r, 2);
    glEndList();
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    for (int k = 0; k < 60; k++) {
        glBlendFunc(factors[r.next() % 5], factors[r.next() % 5]);
        glDepthFunc(GL_NEVER + r.next() % 8);
        glColorMask(r.next() & 1, r.next() & 1, 1, r.next() & 1);
        if (k % 7 == 0) glCallList(1);
        if (k % 11 == 0) {
            GLubyte bits[8 * 4];  // rows of 8 bits, four bytes apart (the unpack alignment)
            for (int k = 0; k < 32; k++) bits[k] = (GLubyte)(0x81 ^ (k * 37));
            glRasterPos2f(r.coord(W), r.coord(H));
            glBitmap(8, 8, 0, 0, 3, 2, bits);
        }
        randomTriangles(r, 1);
    }
}

// Every kind of state the workers' snapshot holds, changed at random before every primitive:
// each queued triangle and clear must draw with the state it was given, not the one after it.
void randomState(Random &r) {
    const GLenum factors[] = {
        GL_ONE,       GL_ZERO,           GL_SRC_ALPHA,          GL_ONE_MINUS_SRC_ALPHA,
        GL_DST_COLOR, GL_CONSTANT_COLOR, GL_ONE_MINUS_DST_ALPHA};
    const GLenum funcs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    const GLenum caps[] = {GL_BLEND,      GL_DEPTH_TEST,          GL_STENCIL_TEST,
                           GL_ALPHA_TEST, GL_SCISSOR_TEST,        GL_FOG,
                           GL_CULL_FACE,  GL_COLOR_LOGIC_OP,      GL_POLYGON_STIPPLE,
                           GL_DITHER,     GL_POLYGON_OFFSET_FILL, GL_TEXTURE_2D};
    const GLenum envs[] = {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE, GL_ADD};
    auto pick = [&](auto &table) { return table[r.next() % (sizeof table / sizeof table[0])]; };
    switch (r.next() % 16) {
    case 0: glBlendFunc(pick(factors), pick(factors)); break;
    case 1: glBlendColor(r.unit(), r.unit(), r.unit(), r.unit()); break;
    case 2: glBlendEquation(r.next() & 1 ? GL_FUNC_ADD : GL_FUNC_REVERSE_SUBTRACT); break;
    case 3: glDepthFunc(pick(funcs)), glDepthMask(r.next() & 1); break;
    case 4: glColorMask(r.next() & 1, r.next() & 1, r.next() & 1, r.next() & 1); break;
    case 5:
        glStencilFunc(pick(funcs), (GLint)(r.next() & 3), 0xFF);
        glStencilOp(GL_KEEP, GL_INCR, r.next() & 1 ? GL_INVERT : GL_REPLACE);
        glStencilMask(r.next() & 1 ? 0xFF : 0x0F);
        break;
    case 6: glAlphaFunc(pick(funcs), r.unit()); break;
    case 7: glLogicOp(GL_CLEAR + r.next() % 16); break;
    case 8: glScissor((GLint)r.coord(W / 2), (GLint)r.coord(H / 2), 30 + r.next() % 60, 40); break;
    case 9:
        glFogi(GL_FOG_MODE, r.next() & 1 ? GL_LINEAR : GL_EXP);
        glFogf(GL_FOG_DENSITY, r.unit() * 3);
        glFogfv(GL_FOG_COLOR, std::vector<GLfloat>{r.unit(), r.unit(), r.unit(), 1}.data());
        break;
    case 10:
        glShadeModel(r.next() & 1 ? GL_FLAT : GL_SMOOTH), glFrontFace(GL_CW + r.next() % 2);
        break;
    case 11:
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, pick(envs));
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR,
                   std::vector<GLfloat>{r.unit(), r.unit(), r.unit(), r.unit()}.data());
        break;
    case 12: glBindTexture(GL_TEXTURE_2D, 1 + r.next() % 3); break;
    case 13:
        glPolygonOffset(r.unit() * 4, r.unit() * 4),
            glDrawBuffer(r.next() & 1 ? GL_FRONT : GL_BACK);
        break;
    case 14:
        glClearColor(r.unit(), r.unit(), r.unit(), r.unit());
        glClearStencil((GLint)(r.next() & 3));
        glClear(GL_COLOR_BUFFER_BIT | (r.next() & 1 ? GL_STENCIL_BUFFER_BIT : 0));
        break;
    default: (r.next() & 1 ? glEnable : glDisable)(pick(caps)); break;
    }
}

// Three textures to bind between the triangles, a polygon stipple, and many primitives each
// after a change of state, far more than there are snapshots.
void statePerPrimitive(Random &r) {
    std::vector<GLubyte> img(16 * 16 * 4);
    for (GLuint name = 1; name <= 3; name++) {
        for (GLubyte &b : img) b = (GLubyte)(r.next() >> 24);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, name == 2 ? GL_NEAREST : GL_LINEAR);
    }
    GLubyte stipple[128];
    for (GLubyte &b : stipple) b = (GLubyte)(r.next() >> 24) | 0x11;
    glPolygonStipple(stipple);
    const GLenum modes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_QUADS, GL_POLYGON};
    for (int k = 0; k < 600; k++) {
        randomState(r);
        randomTriangles(r, 1, modes[k % 4]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The buffers change size under queued triangles, and back: the workers draw into the new ones.
VexaContext *drawing;  // the context render() draws with

void resizes(Random &r) {
    VexaContext *c = drawing;
    glEnable(GL_DEPTH_TEST);
    randomTriangles(r, 20);
    vexaMakeCurrent(c, 0, 0, W * 2, H + 30, 0, 1);
    randomTriangles(r, 20);
    vexaMakeCurrent(c, 0, 0, W, H, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    randomTriangles(r, 20);
}

// Pixel rectangles read and write what queued triangles draw.
void pixelRectangles(Random &r) {
    randomTriangles(r, 20);
    glRasterPos2i(30, 40);
    glCopyPixels(0, 0, 40, 50, GL_COLOR);
    std::vector<GLuint> block(20 * 20, 0x80FF4020u);
    glRasterPos2i(3, 70);
    glDrawPixels(20, 20, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    randomTriangles(r, 20);
    glReadPixels(10, 10, 20, 20, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    glRasterPos2i(60, 100);
    glDrawPixels(20, 20, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    glAccum(GL_LOAD, 0.5f);
    randomTriangles(r, 10);
    glAccum(GL_ACCUM, 0.5f);
    glAccum(GL_RETURN, 1.0f);
}

struct Scene {
    const char *name;
    void (*draw)(Random &r);
};
const Scene kScenes[] = {{"every primitive", everyPrimitive},
                         {"blending", blending},
                         {"stencil", stencil},
                         {"depth functions", depthFunctions},
                         {"logic ops", logicOps},
                         {"textures", textures},
                         {"polygon offset and modes", polygonOffsetAndModes},
                         {"scissor and clears", scissorAndClears},
                         {"state between every primitive", stateBetweenEveryPrimitive},
                         {"every kind of state per primitive", statePerPrimitive},
                         {"resizes", resizes},
                         {"pixel rectangles", pixelRectangles}};

struct Buffers {
    std::vector<GLuint> front, back;
    std::vector<GLfloat> depth;
    std::vector<GLubyte> stencil;
};

Buffers copyBuffers(const __glContextRec *ctx) {
    const __glBufferMachine &b = ctx->buffer;
    const size_t n = (size_t)b.Width * b.Height;
    Buffers out;
    out.front.assign(b.ColorFront, b.ColorFront + n);
    out.back.assign(b.ColorBack, b.ColorBack + n);
    out.depth.assign(b.Depth, b.Depth + n);
    out.stencil.assign(b.Stencil, b.Stencil + n);
    return out;
}

// The buffers after the scene with `threads` workers; draws into the back buffer and then the
// front one. The workers take every triangle and clear, or (quiet) only those past the first
// few pixels after each synchronisation, as programs get them.
Buffers render(const Scene &scene, int threads, bool quiet = false) {
    ThreadCount count(threads);
    void *c = vexaTestCreateContext(W, H, VEXA_TEST_ALL);
    __glContextRec *ctx = (__glContextRec *)c;
    drawing = (VexaContext *)c;
    if (!quiet) rasSetQuietPixels(ctx, 0.0f);
    pixelProjection();
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Random r;
    scene.draw(r);
    glDrawBuffer(GL_FRONT);
    scene.draw(r);
    glFinish();
    Buffers out = copyBuffers(ctx);
    vexaTestDestroyContext(c);
    return out;
}

// Worker counts, and whether the first pixels after each synchronisation stay on the calling
// thread.
struct WorkerRun {
    int threads;
    bool quiet;
};
const WorkerRun kRuns[] = {{2, false}, {3, false}, {16, false}, {3, true}};

TEST(RasterThreads, EveryWorkerCountGivesTheBuffersOfOneThread) {
    for (const Scene &scene : kScenes) {
        const Buffers one = render(scene, 1);
        for (const WorkerRun &run : kRuns) {
            const Buffers many = render(scene, run.threads, run.quiet);
            const std::string name = scene.name + std::string(run.quiet ? ", quiet" : "");
            const int threads = run.threads;
            EXPECT_TRUE(many.back == one.back) << name << ", back colour, " << threads;
            EXPECT_TRUE(many.front == one.front) << name << ", front colour, " << threads;
            EXPECT_TRUE(memcmp(many.depth.data(), one.depth.data(), one.depth.size() * 4) == 0)
                << name << ", depth, " << threads;
            EXPECT_TRUE(many.stencil == one.stencil) << name << ", stencil, " << threads;
        }
    }
}

// Queued triangles when the buffers change size, when the context moves to another thread and
// when it is destroyed: each waits for the workers (no hang, nothing drawn into freed memory).
TEST(RasterThreads, ResizeMoveAndDestroyWaitForQueuedWork) {
    ThreadCount count(4);
    void *c = vexaTestCreateContext(W, H, VEXA_TEST_ALL);
    __glContextRec *ctx = (__glContextRec *)c;
    ASSERT_NE(ctx->rasQueue, nullptr);
    pixelProjection();
    Random r;
    randomTriangles(r, 200);
    vexaMakeCurrent((VexaContext *)c, 0, 0, W * 2, H + 30, 0, 1);  // resize
    randomTriangles(r, 200);
    vexaMakeCurrent(0, 0, 0, 0, 0, 0, 0);
    std::thread other([&] {
        vexaMakeCurrent((VexaContext *)c, 0, 0, W, H, 0, 1);
        randomTriangles(r, 200);
        vexaMakeCurrent(0, 0, 0, 0, 0, 0, 0);
    });
    other.join();
    vexaTestMakeCurrent(c);
    randomTriangles(r, 200);
    vexaTestDestroyContext(c);
}

TEST(RasterThreads, OneThreadStartsNoQueue) {
    ThreadCount count(1);
    void *c = vexaTestCreateContext(W, H, VEXA_TEST_ALL);
    EXPECT_EQ(((__glContextRec *)c)->rasQueue, nullptr);
    vexaTestDestroyContext(c);
}

}  // namespace
