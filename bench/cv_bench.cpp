// Costs of the pixel-conversion library: whole images through each converter
// path, and the per-texel set-up, pick and extraction of a texture fetch.
#include <GL/gl.h>
#include <host/cvlib.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Setup {
    cvConversionState st;
    cvPixelFormat in, out;
    Setup(GLenum inFormat, GLenum inType, GLenum outFormat, GLenum outType) {
        cvInitState(&st);
        cvInitPixelFormat(&in);
        cvInitPixelFormat(&out);
        cvGLSetFormatAndType(&in, inFormat, inType);
        cvGLSetFormatAndType(&out, outFormat, outType);
        cvSetInputFormat(&st, &in);
        cvSetOutputFormat(&st, &out);
    }
};

// A 256 x 256 image; args: 0 = byte path, 1 = general path (scaled), 2 = block copy.
void BM_Convert256(benchmark::State &state) {
    const int n = 256;
    int path = (int)state.range(0);
    Setup s(GL_RGBA, GL_UNSIGNED_BYTE, path == 2 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE);
    if (path == 1) cvGLSetScaleBias(&s.st, GL_RED_SCALE, 0.5f);
    std::vector<uint8_t> src((size_t)n * n * 4, 100), dst((size_t)n * n * 4);
    for (auto _ : state) {
        cviPixelConverter_C(&s.st, src.data(), n, n, 0, 0, 0, dst.data(), 0, 0, 0);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_Convert256)->Arg(0)->Arg(1)->Arg(2);

void BM_ConvertFloatToBytes256(benchmark::State &state) {
    const int n = 256;
    Setup s(GL_RGBA, GL_FLOAT, GL_RGBA, GL_UNSIGNED_BYTE);
    std::vector<float> src((size_t)n * n * 4, 0.25f);
    std::vector<uint8_t> dst((size_t)n * n * 4);
    for (auto _ : state) {
        cviPixelConverter_C(&s.st, src.data(), n, n, 0, 0, 0, dst.data(), 0, 0, 0);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_ConvertFloatToBytes256);

// What one texel fetch costs: format set-up, pick and one extraction.
void BM_TexelFetch(benchmark::State &state) {
    cvConversionState st;
    cvPixelFormat rec;
    cvInitState(&st);
    cvInitPixelFormat(&rec);
    std::vector<uint8_t> texels(64 * 64 * 3, 77);
    __glPixel p;
    int i = 0;
    for (auto _ : state) {
        cvGLSetFormatAndType(&rec, GL_RGB, GL_UNSIGNED_BYTE);
        cvSetInputFormat(&st, &rec);
        cvGLPickPixelExtractor(&st, 64, 64);
        cvStateExtractor (&st)(&st, i & 63, (i >> 6) & 63, texels.data(), &p);
        benchmark::DoNotOptimize(p);
        i++;
    }
}
BENCHMARK(BM_TexelFetch);

// The extractor alone, as glDrawPixels calls it once per pixel.
void BM_ExtractPixel(benchmark::State &state) {
    Setup s(GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE);
    std::vector<uint8_t> img(64 * 64 * 4, 10);
    cvGLPickPixelExtractor(&s.st, 64, 64);
    cvPixelExtractorProc extract = cvStateExtractor(&s.st);
    __glPixel p;
    int i = 0;
    for (auto _ : state) {
        extract(&s.st, i & 63, (i >> 6) & 63, img.data(), &p);
        benchmark::DoNotOptimize(p);
        i++;
    }
}
BENCHMARK(BM_ExtractPixel);

}  // namespace
