// Per-triangle cost of the primitive processors for common states, in the C++ composition
// (machine 0) and joined from machine-code pieces (machine 1, i386 only). The back end and the
// completions do nothing, so the processor itself is timed: its loop, clip-code tests, facing,
// culling and calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bare_context.h"

namespace {

void nothing(__glContextRec *, GLint) {}

enum State { PLAIN, CULLED, LIT, FLAT_LINES };

// A small grid of window positions: neighbouring triangles of a strip face alternate ways only
// through the order the processor gives them.
void fillBatch(__glContextRec *ctx) {
    __glVerticesMachine &v = ctx->vertices;
    for (GLint s = 0; s < 16; s++) {
        v.WindowX[s] = (GLfloat)((s / 2) * 8 + (s % 3));
        v.WindowY[s] = (GLfloat)((s % 2) * 8 + (s % 5));
        v.ClipCode[s] = 0;
        v.Edge[s] = 1;
    }
}

GLuint needsOf(__glContextRec *ctx, State state) {
    rasState &s = ctx->state;
    s.poly_FrontMode = s.poly_BackMode = state == FLAT_LINES ? GL_LINE : GL_FILL;
    s.poly_FrontFaceDirection = GL_CCW;
    s.poly_CullFaceEnabled = state == CULLED;
    s.poly_Cull = GL_BACK;
    s.light_LightingEnabled = state == LIT;
    s.light_ShadingModel = state == FLAT_LINES ? GL_FLAT : GL_SMOOTH;
    ctx->vertex.XformNeeds = 0;
    const GLuint needs = calcPrimitiveProcessorNeeds(ctx);
    ctx->asmProc_EWNT_Front = ctx->asmProc_EWNT_Back = nothing;
    return needs;
}

void PrimitiveProcessor(benchmark::State &state) {
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    const GLint mode = (GLint)state.range(0);
    __glDriverProcs &d = ctx->procs;
    for (__glTriangleProc *p :
         {&d.triangleFillFront, &d.triangleFillFrontOdd3, &d.triangleFillFrontOdd1,
          &d.triangleFillFrontEven3, &d.triangleFillFrontEven1, &d.triangleFillFrontFan3,
          &d.triangleFillFrontFan1, &d.triangleLineFront, &d.triangleLineFrontOdd3,
          &d.triangleLineFrontOdd1, &d.triangleLineFrontEven3, &d.triangleLineFrontEven1,
          &d.triangleLineFrontFan3, &d.triangleLineFrontFan1})
        *p = nothing;
    __glPrimitiveMachine &p = ctx->primitive;
    p.joinCode = (GLboolean)state.range(2);
    p.CacheCurrentNeeds = needsOf(ctx, (State)state.range(1));
    makePrimitiveProcessor(ctx, mode);
    fillBatch(ctx);
    const GLint kVertices = 1200;
    // Triangles in the stream, drawn or culled; quads count as two.
    const GLint triangles = mode == GL_TRIANGLES ? kVertices / 3
                            : mode == GL_QUADS   ? kVertices / 2
                                                 : kVertices - 2;
    for (auto _ : state) {
        p.Current = p.CacheRecord[mode];
        p.GroupProcessor = p.CacheProcess[mode];
        p.CallSize = __glCallSize[mode];
        p.CurrentVertex = p.Count = 0;
        p.Starting = 1;
        for (GLint i = 0; i < kVertices; i++)
            if (++p.CurrentVertex >= p.CallSize) p.GroupProcessor(ctx);
        p.CacheEnd[mode](ctx);
    }
    state.SetItemsProcessed(state.iterations() * triangles);
}
#if defined(__i386__)
const std::vector<int64_t> kForms = {0, 1};
#else
const std::vector<int64_t> kForms = {0};
#endif
BENCHMARK(PrimitiveProcessor)
    ->ArgNames({"mode", "state", "machine"})
    ->ArgsProduct({{GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS, GL_QUAD_STRIP,
                    GL_POLYGON},
                   {PLAIN, CULLED, LIT, FLAT_LINES},
                   kForms});

}  // namespace
