// Per-vertex cost of the vertex transform processor for common states, in the C++ composition
// (machine 0) and joined from machine-code pieces (machine 1, i386 only). The primitive
// processor only starts the batch again, so the processor itself is timed.
#include <benchmark/benchmark.h>

#include <vector>

#include "bare_context.h"
#include "context/validate.h"
#include "transform/vapi_generation.h"

namespace {

// Each run puts a bare context into one vertex layout, has vapi_MakeTransformer prepare the
// processor for it, then sends 1024 vertices per iteration through the slot functions. The matrix,
// viewport, needs and join flag are set before that call, and the slots are fetched after it.
const GLint kVertices = 1024;

void restart(__glContextRec *ctx) { ctx->primitive.CurrentVertex = 0; }

enum Layout { COLOR, TEXTURE_COLOR, PROJECTIVE_COLOR, FOUR_COLOR, EDGE_COLOR, LIT };

// Indexed by Layout, so the order must match the enum. FOUR_COLOR has the same needs as COLOR and
// differs only in its four-coordinate vertices.
const GLuint kNeeds[] = {
    __GL_VAPI_ALWAYS | __GL_VAPI_COLOR,
    __GL_VAPI_ALWAYS | __GL_VAPI_COLOR | __GL_VAPI_TEXTURE1,
    __GL_VAPI_ALWAYS | __GL_VAPI_COLOR | __GL_VAPI_PROJECTIVE,
    __GL_VAPI_ALWAYS | __GL_VAPI_COLOR,
    __GL_VAPI_ALWAYS | __GL_VAPI_COLOR | __GL_VAPI_EDGE,
    __GL_VAPI_ALWAYS | __GL_VAPI_NORMAL | __GL_VAPI_FRONT_MATERIAL | __GL_VAPI_BACK_MATERIAL,
};

void VertexProcessor(benchmark::State &state) {
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    const Layout layout = (Layout)state.range(0);
    const GLint size = layout == FOUR_COLOR ? 4 : 3;
    GLfloat *m = ctx->transform.modelView->matrix.m;  // the projection is the identity
    // In GL's column order this gives w = 2 - z. With z from -0.8 to 0.8, w runs from 1.2 to 2.8,
    // so it varies per vertex but stays positive.
    m[0] = m[5] = m[10] = 0.5f, m[11] = -1.0f, m[14] = 0.25f, m[15] = 2.0f;
    validateMVPMatrix(ctx);
    ctx->viewport.ScaleX = ctx->viewport.ScaleY = 256.0f, ctx->viewport.ScaleZ = 0.5f;
    ctx->primitive.GroupProcessor = restart;
    ctx->primitive.CallSize = 12;
    ctx->vertex.joinCode = (GLboolean)state.range(1);
    ctx->vertex.VapiNeeds = kNeeds[layout];
    vapi_MakeTransformer(ctx, size);
    std::vector<GLfloat> xyz(3 * kVertices);
    // The values cycle through 17 steps from -0.8 to 0.8. As 17 is not a multiple of 3, the cycle
    // shifts against the x, y, z grouping.
    for (GLint i = 0; i < 3 * kVertices; i++) xyz[i] = (GLfloat)(i % 17) * 0.1f - 0.8f;
    const __glVertex3Proc v3 = __glGetVertex3Slot(ctx);
    const __glVertex4Proc v4 = __glGetVertex4Slot(ctx);
    for (auto _ : state)
        for (GLint i = 0; i < kVertices; i++) {
            const GLfloat *p = &xyz[3 * i];
            if (size == 3)
                v3(ctx, p[0], p[1], p[2]);
            else
                v4(ctx, p[0], p[1], p[2], 1.0f);
        }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
#if defined(__i386__)
const std::vector<int64_t> kForms = {0, 1};
#else
const std::vector<int64_t> kForms = {0};
#endif
// Every layout is paired with every form, which makes 12 runs on i386 and 6 elsewhere.
BENCHMARK(VertexProcessor)
    ->ArgNames({"layout", "machine"})
    ->ArgsProduct({{COLOR, TEXTURE_COLOR, PROJECTIVE_COLOR, FOUR_COLOR, EDGE_COLOR, LIT}, kForms});

}  // namespace
