// The triangle-type primitive processors joined from machine-code pieces (i386) against the C++
// composition: for random primitive types, culling, facing, polygon modes, shading, lighting,
// completion, edge flags, clip codes and vertex counts both make the same calls to the back
// end, the completion procedures and the clipper, and leave the same batch and record.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

#include "bare_context.h"
#include "primitive/polyclip.h"

#if defined(__i386__)

namespace {

// One call seen by a recorder, with the edge flags and the provoking slot at that moment.
struct Event {
    // Unused arguments are -1. An event for a processor's return reuses a, b and c for
    // CurrentVertex, CallSize and Count and leaves edges zero.
    GLint what, a, b, c, provoking;
    std::array<GLuint, __GL_BATCH_SLOTS> edges;
    bool operator==(const Event &o) const {
        return what == o.what && a == o.a && b == o.b && c == o.c && provoking == o.provoking &&
               edges == o.edges;
    }
};
// Recorders are plain function pointers that get only the context, so the log is global; run()
// clears it at the start.
std::vector<Event> gEvents;

void record(__glContextRec *ctx, GLint what, GLint a, GLint b, GLint c) {
    Event e{what, a, b, c, ctx->primitive.Provoking, {}};
    // The flags are copied in full at the moment of the call, so a processor that changes an edge
    // flag between two calls must do so at the same point in both forms.
    memcpy(e.edges.data(), ctx->vertices.Edge, sizeof ctx->vertices.Edge);
    gEvents.push_back(e);
}

// what: 0..41 the ordered triangle slots, 50..55 the Unordered ones, 60/61 the completions of
// the front and back, 70 the processor's return.
template <int N>
void ordered(__glContextRec *ctx, GLint v) {
    record(ctx, N, v, -1, -1);
}
template <int N>
void unordered(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    record(ctx, 50 + N, a, b, c);
}
template <int N>
void completion(__glContextRec *ctx, GLint first) {
    record(ctx, 60 + N, first, (GLint)ctx->vertices.Has[first], -1);
}

// Seven slots per group, so a recorded number splits into group what / 7 and variant what % 7: 17
// is group 2, variant 3, or triangleLineFrontEven3. The order here fixes the numbering in the log.
#define GROUP(p)                                                                           \
    &__glDriverProcs::p, &__glDriverProcs::p##Odd3, &__glDriverProcs::p##Odd1,             \
        &__glDriverProcs::p##Even3, &__glDriverProcs::p##Even1, &__glDriverProcs::p##Fan3, \
        &__glDriverProcs::p##Fan1
__glTriangleProc __glDriverProcs::*const kOrdered[42] = {
    GROUP(triangleFillFront), GROUP(triangleFillBack),   GROUP(triangleLineFront),
    GROUP(triangleLineBack),  GROUP(trianglePointFront), GROUP(trianglePointBack)};
#undef GROUP
__glTriangleUnorderedProc __glDriverProcs::*const kUnordered[6] = {
    &__glDriverProcs::triangleFillFrontUnordered,  &__glDriverProcs::triangleFillBackUnordered,
    &__glDriverProcs::triangleLineFrontUnordered,  &__glDriverProcs::triangleLineBackUnordered,
    &__glDriverProcs::trianglePointFrontUnordered, &__glDriverProcs::trianglePointBackUnordered};

template <size_t... I>
std::array<__glTriangleProc, sizeof...(I)> orderedRecorders(std::index_sequence<I...>) {
    return {ordered<(int)I>...};
}
template <size_t... I>
std::array<__glTriangleUnorderedProc, sizeof...(I)> unorderedRecorders(std::index_sequence<I...>) {
    return {unordered<(int)I>...};
}

struct Vertex {
    GLfloat window[2], clip[4];
    GLuint edge;
};

struct Outcome {
    std::vector<Event> events;
    std::vector<GLuint> vertices;
    std::vector<GLint> record;
};

// Frustum bits as the vertex processor sets them.
GLuint clipCode(const GLfloat *c) {
    // Bits 0 to 2 mark x, y and z below -w, bits 3 to 5 mark them above w. Clip (-2, 0, 2.5, 1)
    // gives 1 | 32 = 33.
    GLuint code = 0;
    for (GLint k = 0; k < 3; k++) {
        if (c[k] < -c[3]) code |= 1u << k;
        if (c[k] > c[3]) code |= 8u << k;
    }
    return code;
}

class PrimitiveProcessorCode : public ::testing::Test {
protected:
    // bare has to stay declared before ctx, which is initialised from it.
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    // The fixed seed makes a failing trial number repeat on the next run.
    std::mt19937 rng{2718};

    GLint pick(GLint n) { return (GLint)(rng() % (GLuint)n); }
    GLfloat real(GLfloat lo, GLfloat hi) {
        return std::uniform_real_distribution<GLfloat>(lo, hi)(rng);
    }

    void SetUp() override {
        const auto o = orderedRecorders(std::make_index_sequence<42>{});
        const auto u = unorderedRecorders(std::make_index_sequence<6>{});
        // The triangle procedures are replaced by recorders, so these calls draw nothing and are
        // only logged.
        for (GLint k = 0; k < 42; k++) ctx->procs.*kOrdered[k] = o[k];
        for (GLint k = 0; k < 6; k++) ctx->procs.*kUnordered[k] = u[k];
        ctx->polyClipParam = __glClipParamProcs[1][1];
        __glViewportMachine &vp = ctx->viewport;
        vp.ScaleX = vp.ScaleY = 16.0f, vp.ScaleZ = 0.5f;
        vp.CenterX = vp.CenterY = 16.0f, vp.CenterZ = 0.5f;
    }

    // Random state through the needs computation; completions are recorded.
    GLuint randomNeeds() {
        static const GLenum kModes[] = {GL_FILL, GL_LINE, GL_POINT};
        static const GLenum kCull[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
        rasState &s = ctx->state;
        s.poly_CullFaceEnabled = pick(2);
        s.poly_Cull = kCull[pick(3)];
        s.poly_FrontMode = kModes[pick(3)];
        // Two thirds of the trials get equal modes for both faces: one half by the copy and a
        // third of the other half by chance.
        s.poly_BackMode = pick(2) ? s.poly_FrontMode : kModes[pick(3)];
        s.poly_FrontFaceDirection = pick(2) ? GL_CCW : GL_CW;
        s.light_ShadingModel = pick(2) ? GL_FLAT : GL_SMOOTH;
        s.light_LightingEnabled = pick(2);
        s.light_TwoSidedEnabled = pick(2);
        ctx->vertex.XformNeeds = (GLuint)pick(8);
        // The needs are computed from the state set above, so this has to come after it; the
        // completions are installed only when the needs ask for them.
        const GLuint needs = calcPrimitiveProcessorNeeds(ctx);
        if (needs & __GL_PRIM_COMPLETION)
            ctx->asmProc_EWNT_Front = completion<0>, ctx->asmProc_EWNT_Back = completion<1>;
        return needs;
    }

    // A vertex on a small grid (zero areas are common), now and then not a number; mostly
    // inside the frustum.
    Vertex randomVertex() {
        Vertex v;
        for (GLfloat &w : v.window) w = pick(16) ? (GLfloat)pick(4) * 8.0f : NAN;
        // With w = 1 the frustum is -1 to 1, so the common range is inside it and the one draw in
        // sixteen from -3 to 3 may leave it. Window and clip coordinates are drawn independently,
        // not projected from one another.
        for (GLint k = 0; k < 3; k++) v.clip[k] = pick(16) ? real(-0.9f, 0.9f) : real(-3, 3);
        v.clip[3] = 1.0f;
        v.edge = (GLuint)pick(2);
        return v;
    }

    // Builds the processor of `mode` afresh in the form asked for and begins a primitive.
    __glCtxProc begin(GLuint needs, GLint mode, bool machineCode) {
        __glPrimitiveMachine &p = ctx->primitive;
        // joinCode, the needs and the emptied cache have to be in place before
        // makePrimitiveProcessor, whose results for this mode are then copied into the current
        // fields.
        p.joinCode = machineCode;
        p.CacheCurrentNeeds = needs;
        for (GLuint &code : p.CacheCode) code = 0;
        for (GLuint &age : p.CacheAge) age = 0;
        makePrimitiveProcessor(ctx, mode);
        p.Current = p.CacheRecord[mode];
        p.GroupProcessor = p.CacheProcess[mode];
        p.End = p.CacheEnd[mode];
        p.CallSize = __glCallSize[mode];
        p.CurrentVertex = p.Count = 0;
        p.Starting = 1;
        return p.GroupProcessor;
    }

    // Logs the state the processor leaves after a batch, so a wrong restart slot or count shows at
    // the batch that caused it, not only in the final record.
    void returned() {
        const __glPrimitiveMachine &p = ctx->primitive;
        gEvents.push_back({70, p.CurrentVertex, p.CallSize, p.Count, p.Provoking, {}});
    }

    // The vertex intake's part: fill the next slot, call the processor when the batch is full.
    Outcome run(const std::vector<Vertex> &stream) {
        gEvents.clear();
        __glPrimitiveMachine &p = ctx->primitive;
        __glVerticesMachine &v = ctx->vertices;
        for (const Vertex &x : stream) {
            // The processor decides where the next vertex goes: nothing here resets CurrentVertex
            // after a call, so both forms have to leave the right slot for the rest of the stream.
            const GLint s = p.CurrentVertex;
            v.WindowX[s] = x.window[0], v.WindowY[s] = x.window[1];
            v.ClipX[s] = x.clip[0], v.ClipY[s] = x.clip[1];
            v.ClipZ[s] = x.clip[2], v.ClipW[s] = x.clip[3];
            v.ClipCode[s] = clipCode(x.clip);
            v.Edge[s] = x.edge;
            v.Has[s] = 0;
            if (++p.CurrentVertex >= p.CallSize) p.GroupProcessor(ctx), returned();
        }
        // End runs after a partial batch and after none; a stream of no vertices tests End alone.
        p.End(ctx);
        returned();
        Outcome o;
        o.events = gEvents;
        // The arrays are kept as integer words, so equal NaN bit patterns compare equal, which
        // floats would not.
        o.vertices = contextWords(&ctx->vertices, sizeof ctx->vertices);
        // Pointers fit a GLint here because this code is built for i386 only.
        o.record = {p.Count,
                    p.CurrentVertex,
                    p.CallSize,
                    p.Provoking,
                    p.Starting,
                    ctx->nextClipTemp,
                    (GLint)(intptr_t)p.ClippedPolyProcFront,
                    (GLint)(intptr_t)p.ClippedPolyProcBack};
        return o;
    }
};

TEST_F(PrimitiveProcessorCode, MatchesTheCompositionOverRandomStates) {
    std::vector<GLubyte> saved(sizeof(__glContextRec));
    // Indexed by mode, from GL_TRIANGLES (4) to GL_POLYGON (9).
    GLint joined[10] = {};
    for (GLint trial = 0; trial < 4000; trial++) {
        const GLint mode = GL_TRIANGLES + pick(6);
        const GLuint needs = randomNeeds();
        std::vector<Vertex> stream((size_t)pick(40));
        for (Vertex &v : stream) v = randomVertex();
        const __glCtxProc composed = begin(needs, mode, false);
        // Saved after begin and before the run, so restoring the raw bytes gives the second form
        // the same starting vertex arrays and clip state. The restore has to come before the
        // second begin, whose setup it would otherwise overwrite.
        memcpy(saved.data(), (const void *)ctx, saved.size());
        const Outcome expected = run(stream);
        memcpy((void *)ctx, saved.data(), saved.size());
        if (begin(needs, mode, true) == composed) continue;  // left to the composition
        // About 667 trials fall to a mode. Culling is on in half and takes both faces in a third
        // of those, which leaves about 556, so the floor of 400 below has room for chance.
        joined[mode]++;
        const Outcome got = run(stream);
        const auto where = [&] {
            return ::testing::Message()
                   << "trial " << trial << " mode " << mode << " needs " << std::hex << needs
                   << std::dec << " vertices " << stream.size();
        };
        // Equal lengths first, so the loop can index both logs.
        ASSERT_EQ(got.events.size(), expected.events.size()) << where();
        for (size_t k = 0; k < got.events.size(); k++) {
            const Event &g = got.events[k], &e = expected.events[k];
            ASSERT_TRUE(g == e) << where() << " call " << k << ": " << g.what << "(" << g.a << ", "
                                << g.b << ", " << g.c << ") provoking " << g.provoking
                                << " instead of " << e.what << "(" << e.a << ", " << e.b << ", "
                                << e.c << ") provoking " << e.provoking;
        }
        for (size_t k = 0; k < got.vertices.size(); k++)
            ASSERT_EQ(got.vertices[k], expected.vertices[k])
                << where() << ": array " << k / __GL_BATCH_SLOTS << " slot "
                << k % __GL_BATCH_SLOTS;
        ASSERT_EQ(got.record, expected.record) << where();
    }
    // Every triangle type is joined unless everything is culled.
    for (GLint mode = GL_TRIANGLES; mode <= GL_POLYGON; mode++)
        EXPECT_GT(joined[mode], 400) << mode;
}

}  // namespace

#endif
