// The texture combiner and the blend forms beyond a factor pair that adds: full-window quads in
// a 512x512 window, each against the plain form it extends.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <vector>
#include <vexa/testing.h>

#include "bench_window.h"

namespace {

// Each benchmark passes fill a small function that sets GL state; fill opens a fresh Window,
// applies that state once, then times the same quad over and over. State cannot leak between
// benchmarks, because the context dies with the Window. PlainModulate is the baseline for the
// combiner forms and BlendAlpha for the blend forms, so a difference in rate comes from the state
// alone.
const int kSize = 512;

struct Window : BenchWindow {
    Window() : BenchWindow(kSize, 0) {
        std::vector<GLubyte> img(256 * 256 * 4);
        // The product wraps to a byte, so neighbouring values differ: i = 6 gives 222 and i = 7
        // gives 259 - 256 = 3.
        for (size_t i = 0; i < img.size(); i++) img[i] = (GLubyte)(i * 37);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
        // The default minification filter needs mipmaps, and with level 0 alone the texture would
        // be incomplete and not applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLfloat env[4] = {0.2f, 0.4f, 0.6f, 0.5f};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
        glBlendColor(0.3f, 0.5f, 0.7f, 0.25f);
    }
    // Maps 256 texels onto 512 pixels each way, so the linear filter really interpolates. The
    // corner colours and alphas differ to make the primary colour vary across the quad.
    static void quad() {
        glBegin(GL_QUADS);
        glColor4f(1, 0.5f, 0.25f, 0.75f), glTexCoord2f(0, 0), glVertex2f(0, 0);
        glColor4f(0.5f, 1, 0.25f, 0.5f), glTexCoord2f(1, 0), glVertex2f(kSize, 0);
        glColor4f(0.25f, 0.5f, 1, 0.25f), glTexCoord2f(1, 1), glVertex2f(kSize, kSize);
        glColor4f(1, 1, 1, 1), glTexCoord2f(0, 1), glVertex2f(0, kSize);
        glEnd();
    }
};

void fill(benchmark::State &state, void (*set)()) {
    // The window comes first because set makes GL calls, which need a current context.
    Window w;
    set();
    for (auto _ : state) Window::quad();
    state.counters["Mpixels/s"] = benchmark::Counter(
        (double)kSize * kSize * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void combine(GLenum rgb, GLenum alpha) {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, (GLint)rgb);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, (GLint)alpha);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_CONSTANT);
    // The third argument is the constant's alpha, 0.5, so GL_INTERPOLATE gives texture * 0.5 +
    // primary * 0.5. Modes with two arguments ignore it.
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
}

void blend(GLenum equation, GLenum src, GLenum dst) {
    glEnable(GL_BLEND);
    glBlendEquation(equation);
    glBlendFunc(src, dst);
}

void PlainModulate(benchmark::State &s) {
    fill(s, [] {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    });
}
void CombineModulate(benchmark::State &s) {
    fill(s, [] { combine(GL_MODULATE, GL_MODULATE); });
}
void CombineInterpolate(benchmark::State &s) {
    fill(s, [] { combine(GL_INTERPOLATE, GL_REPLACE); });
}
void CombineAddSigned(benchmark::State &s) {
    fill(s, [] { combine(GL_ADD_SIGNED, GL_ADD); });
}
void BlendAlpha(benchmark::State &s) {
    fill(s, [] { blend(GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); });
}
void BlendSubtract(benchmark::State &s) {
    // Computes destination - source * source alpha, clamped at zero, so repeated quads darken the
    // window.
    fill(s, [] { blend(GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE); });
}
void BlendMax(benchmark::State &s) {
    // GL_MAX ignores the blend factors.
    fill(s, [] { blend(GL_MAX, GL_ONE, GL_ONE); });
}
void BlendConstant(benchmark::State &s) {
    // With the blend colour set in Window, red becomes source * 0.3 + destination * 0.7.
    fill(s, [] { blend(GL_FUNC_ADD, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR); });
}
BENCHMARK(PlainModulate);
BENCHMARK(CombineModulate);
BENCHMARK(CombineInterpolate);
BENCHMARK(CombineAddSigned);
BENCHMARK(BlendAlpha);
BENCHMARK(BlendSubtract);
BENCHMARK(BlendMax);
BENCHMARK(BlendConstant);

}  // namespace
