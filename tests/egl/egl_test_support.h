// Shared steps of the EGL tests: a display, a config, a context and a pbuffer.
#pragma once
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

inline EGLDisplay surfacelessDisplay() {
    return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// The first config for OpenGL with the surface type and at least that many depth bits.
inline EGLConfig chooseConfig(EGLDisplay d, EGLint surfaceType, EGLint depth = 0) {
    const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, surfaceType,
                           EGL_DEPTH_SIZE,      depth,          EGL_NONE};
    EGLConfig config = nullptr;
    EGLint n = 0;
    if (!eglChooseConfig(d, want, &config, 1, &n) || n < 1) return nullptr;
    return config;
}

inline EGLint configAttrib(EGLDisplay d, EGLConfig c, EGLint name) {
    EGLint v = -12345;
    EXPECT_TRUE(eglGetConfigAttrib(d, c, name, &v)) << std::hex << name;
    return v;
}

inline EGLSurface makePbuffer(EGLDisplay d, EGLConfig c, EGLint w, EGLint h) {
    const EGLint size[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
    return eglCreatePbufferSurface(d, c, size);
}

inline EGLContext makeContext(EGLDisplay d, EGLConfig c, EGLContext share = EGL_NO_CONTEXT) {
    eglBindAPI(EGL_OPENGL_API);
    return eglCreateContext(d, c, share, nullptr);
}

// Pixels read back from the current context as 0xAABBGGRR words, bottom row first.
inline std::vector<GLuint> readPixels(int w, int h) {
    std::vector<GLuint> px(size_t(w) * h);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Clears the lower half to one colour and the upper half to another.
inline void clearHalves(int w, int h, const GLfloat lower[3], const GLfloat upper[3]) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, w, h / 2);
    glClearColor(lower[0], lower[1], lower[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, h / 2, w, h - h / 2);
    glClearColor(upper[0], upper[1], upper[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// An initialised surfaceless display with a pbuffer config, for each test.
struct SurfacelessTest : ::testing::Test {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    void SetUp() override {
        display = surfacelessDisplay();
        ASSERT_NE(display, EGL_NO_DISPLAY);
        ASSERT_TRUE(eglInitialize(display, nullptr, nullptr));
        config = chooseConfig(display, EGL_PBUFFER_BIT, 1);
        ASSERT_NE(config, nullptr);
    }
    void TearDown() override {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(display);
    }
};
