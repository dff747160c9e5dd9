// Textured fill rate: a 256x256 RGBA texture over full-window quads in a 512x512 window.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <vector>
#include <vexa/testing.h>

#include "bench_window.h"

namespace {

// The constructor loads one texture and sets its filter and environment mode once, so the timed
// loop holds nothing but calls to quad(). Each run builds its own window, and the three registered
// cases differ only in filter or mode. The GL calls here and in quad() rely on the base class
// being constructed first and staying alive.
struct TexturedWindow : BenchWindow {
    static const int size = 512;
    TexturedWindow(GLenum filter, GLenum mode) : BenchWindow(size, 0) {
        std::vector<GLubyte> img(256 * 256 * 4);
        // Since 37 is odd, the bytes pass through all 256 values before repeating: 0, 37, 74, and
        // at i = 7, 259 wraps to 3.
        for (size_t i = 0; i < img.size(); i++) img[i] = (GLubyte)(i * 37);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
        // Only level 0 is loaded, and GL's default minifying filter wants mipmaps, so without this
        // call the texture would be incomplete and not applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLint)filter);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)mode);
        glEnable(GL_TEXTURE_2D);
    }
    static void quad() {
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(0, 0);
        glTexCoord2f(1, 0), glVertex2f(size, 0);
        glTexCoord2f(1, 1), glVertex2f(size, size);
        glTexCoord2f(0, 1), glVertex2f(0, size);
        glEnd();
    }
};

void TexturedFill(benchmark::State &state, GLenum filter, GLenum mode) {
    TexturedWindow w(filter, mode);
    for (auto _ : state) TexturedWindow::quad();
    state.counters["Mpixels/s"] = benchmark::Counter(
        (double)TexturedWindow::size * TexturedWindow::size * state.iterations() / 1e6,
        benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(TexturedFill, NearestModulate, GL_NEAREST, GL_MODULATE);
BENCHMARK_CAPTURE(TexturedFill, LinearModulate, GL_LINEAR, GL_MODULATE);
BENCHMARK_CAPTURE(TexturedFill, NearestReplace, GL_NEAREST, GL_REPLACE);

}  // namespace
