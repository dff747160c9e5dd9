// A 1024x768 SwapBuffers blit to 32-, 16- and 15-bit screens, in pixels per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "bare_context.h"
#include "blit.h"

// Points a bare context's front buffer and clip info at two heap arrays and times __glSoftwareBlit
// copying one to the other, so no real window takes part. The blit is handed nothing but the
// context, so those pointers must stay valid for the whole loop.
static void BlitToScreen(benchmark::State &state) {
    const int W = 1024, H = 768;
    const uint32_t format = (uint32_t)state.range(0);
    // Format 0x0008 takes 4 bytes a pixel and the others 2, so a row is 4096 or 2048 bytes.
    const int bytes = format == 0x0008 ? 4 : 2;
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    std::vector<GLuint> front((size_t)W * H);
    for (size_t i = 0; i < front.size(); i++) front[i] = (GLuint)(i * 2654435761u);
    std::vector<unsigned char> screen((size_t)W * H * bytes);
    ctx->buffer.ColorFront = front.data();
    ctx->buffer.Width = W;
    ctx->buffer.Height = H;
    __glClipInfoStruct *ci = ctx->clipInfo;
    ci->connected = true;
    ci->frameBuffer = screen.data();
    ci->bytes_per_row = W * bytes;
    ci->bits_per_pixel = bytes * 8;
    ci->pixel_format = format;
    ci->clip_count = 1;
    ci->crl[0] = {0, 0, W - 1, H - 1};
    for (auto _ : state) {
        __glSoftwareBlit(ctx);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    // The vector is destroyed before the context, so the borrowed pointer is dropped first.
    ctx->buffer.ColorFront = nullptr;
    state.counters["Mpixels/s"] =
        benchmark::Counter((double)W * H * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BlitToScreen)->Arg(0x0008)->Arg(0x0005)->Arg(0x0010)->ArgName("format");
