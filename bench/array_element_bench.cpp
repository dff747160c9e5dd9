// Per-element cost of the array-element routine for common array layouts, in the C++
// composition (argument 0) and as machine code (argument 1, i386 only). The vertex slots do
// nothing, so only the routine itself is timed.
#include <benchmark/benchmark.h>

#include <vector>

#include "api/handlers.h"
#include "bare_context.h"
#include "transform/vertarr.h"

namespace {

const GLint kElements = 1024;

void noVertex3(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
void noVertex4(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}

enum Layout { V3F, C4UB_V3F, N3F_V3F, T2F_V3F, T2F_C4UB_N3F_V3F, V3S };

// Sets up the arrays of a layout in one interleaved block.
void setArrays(__glContextRec *ctx, Layout layout, std::vector<GLubyte> &block) {
    block.assign(48 * kElements, 0);
    const GLubyte *p = block.data();
    switch (layout) {
    case V3F: return __glim_InterleavedArrays(ctx, GL_V3F, 0, p);
    case C4UB_V3F: return __glim_InterleavedArrays(ctx, GL_C4UB_V3F, 0, p);
    case N3F_V3F: return __glim_InterleavedArrays(ctx, GL_N3F_V3F, 0, p);
    case T2F_V3F: return __glim_InterleavedArrays(ctx, GL_T2F_V3F, 0, p);
    case T2F_C4UB_N3F_V3F:
        __glim_TexCoordPointer(ctx, 2, GL_FLOAT, 36, p);
        __glim_ColorPointer(ctx, 4, GL_UNSIGNED_BYTE, 36, p + 8);
        __glim_NormalPointer(ctx, GL_FLOAT, 36, p + 12);
        __glim_VertexPointer(ctx, 3, GL_FLOAT, 36, p + 24);
        for (GLenum a : {GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_VERTEX_ARRAY})
            __glim_EnableClientState(ctx, a);
        return;
    case V3S:
        __glim_VertexPointer(ctx, 3, GL_SHORT, 0, p);
        return __glim_EnableClientState(ctx, GL_VERTEX_ARRAY);
    }
}

void ArrayElementRoutine(benchmark::State &state) {
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    std::vector<GLubyte> block;
    ctx->vertexArray.drawElementEmit = (GLboolean)state.range(1);
    setArrays(ctx, (Layout)state.range(0), block);
    ctx->immedTable.Vertex3fv = noVertex3;
    ctx->immedTable.Vertex4fv = noVertex4;
    for (auto _ : state)
        for (GLint i = 0; i < kElements; i++) ctx->procTable->ArrayElement(ctx, i);
    state.SetItemsProcessed(state.iterations() * kElements);
}
#if defined(__i386__)
const std::vector<int64_t> kForms = {0, 1};
#else
const std::vector<int64_t> kForms = {0};
#endif
BENCHMARK(ArrayElementRoutine)
    ->ArgNames({"layout", "machine"})
    ->ArgsProduct({{V3F, C4UB_V3F, N3F_V3F, T2F_V3F, T2F_C4UB_N3F_V3F, V3S}, kForms});

}  // namespace
