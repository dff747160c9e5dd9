// The vertex transform processor joined from machine-code pieces (i386) against the C++
// composition: for random needs, sizes, matrices, viewports and vertex streams both leave the
// same batch, the same primitive record and the same calls of the primitive processor.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <random>
#include <vector>

#include "bare_context.h"
#include "context/validate.h"
#include "transform/vapi_generation.h"

#if defined(__i386__)

namespace {

// A call of the primitive processor and the record it saw.
struct GroupCall {
    const __glContextRec *ctx;
    GLint current, callSize;
    bool operator==(const GroupCall &o) const {
        return ctx == o.ctx && current == o.current && callSize == o.callSize;
    }
};
std::vector<GroupCall> gCalls;

// Moves on as the processors of the ring and the separate types do, by turns.
void groupProcessor(__glContextRec *ctx) {
    __glPrimitiveMachine &p = ctx->primitive;
    gCalls.push_back({ctx, p.CurrentVertex, p.CallSize});
    p.CurrentVertex = gCalls.size() % 2 ? 0 : p.CurrentVertex % 16;
    p.CallSize = p.CurrentVertex + 1 + p.CurrentVertex % 4;
}

struct Vertex {
    GLfloat v[4];
};

struct Outcome {
    std::vector<GroupCall> calls;
    std::vector<GLuint> vertices;
    std::vector<GLubyte> primitive;
};

bool isNaN(GLuint bits) { return (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x7FFFFFu); }

// Equal words, or two NaNs: which operand's NaN an operation passes on is not fixed.
bool sameWord(GLuint a, GLuint b) { return a == b || (isNaN(a) && isNaN(b)); }

const GLuint kCoveredBits[] = {__GL_VAPI_TEXTURE1, __GL_VAPI_COLOR, __GL_VAPI_EDGE,
                               __GL_VAPI_PROJECTIVE};
const GLuint kOtherBits[] = {__GL_VAPI_NORMAL,         __GL_VAPI_USER_CLIP, __GL_VAPI_TEXTURE2,
                             __GL_VAPI_FRONT_MATERIAL, __GL_VAPI_SECONDARY, __GL_VAPI_FOG_COORD};

class VertexProcessorCode : public ::testing::Test {
protected:
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    std::mt19937 rng{4321};

    GLfloat real(GLfloat lo, GLfloat hi) {
        return std::uniform_real_distribution<GLfloat>(lo, hi)(rng);
    }
    // Mostly ordinary values; now and then one on a boundary or not finite.
    GLfloat coordinate() {
        static const GLfloat special[] = {0.0f, -0.0f,    1.0f,      -1.0f, 0.5f,
                                          2.0f, INFINITY, -INFINITY, NAN};
        return rng() % 8 ? real(-3, 3) : special[rng() % 9];
    }

    void randomState(GLuint needs) {
        // The identity puts x = w exactly on the boundary for the special coordinates.
        const bool identity = rng() % 4 == 0;
        GLfloat *m = ctx->transform.modelView->matrix.m;
        for (GLint k = 0; k < 16; k++)
            m[k] = identity ? (k % 5 == 0 ? 1.0f : 0.0f) : (rng() % 6 ? real(-2, 2) : 0.0f);
        validateMVPMatrix(ctx);  // the projection is the identity
        __glViewportMachine &vp = ctx->viewport;
        vp.ScaleX = real(-400, 400), vp.ScaleY = real(-400, 400), vp.ScaleZ = real(0, 1);
        vp.CenterX = real(0, 800), vp.CenterY = real(0, 600), vp.CenterZ = real(0, 1);
        rasState &s = ctx->state;
        s.current_Color_R = real(0, 255), s.current_Color_G = real(0, 255);
        s.current_Color_B = real(0, 255), s.current_Color_A = real(0, 255);
        __glVec4 &t = s.current_Texture[0];
        t.X = coordinate(), t.Y = coordinate(), t.Z = coordinate(), t.W = coordinate();
        __glPrimitiveMachine &p = ctx->primitive;
        p.EdgeTag = (GLint)(rng() % 2);
        p.CurrentVertex = (GLint)(rng() % 16);
        p.CallSize = p.CurrentVertex + 1 + (GLint)(rng() % 4);
        p.GroupProcessor = groupProcessor;
        ctx->vertex.VapiNeeds = needs;
    }

    // Builds the processor afresh in the form asked for into cache slot 0.
    void rebuild(GLint size, bool machineCode) {
        __glVertexMachine &m = ctx->vertex;
        m.joinCode = machineCode;
        for (GLuint &code : m.TransformerCacheCode) code = 0;
        for (GLuint &age : m.TransformerCacheAge) age = 0;
        vapi_MakeTransformer(ctx, size);
    }
    const void *entry(GLint size) {
        return size == 3 ? (const void *)__glGetVertex3Slot(ctx)
                         : (const void *)__glGetVertex4Slot(ctx);
    }

    Outcome run(GLint size, const std::vector<Vertex> &stream) {
        gCalls.clear();
        for (const Vertex &v : stream)
            if (size == 3)
                __glGetVertex3Slot(ctx)(ctx, v.v[0], v.v[1], v.v[2]);
            else
                __glGetVertex4Slot(ctx)(ctx, v.v[0], v.v[1], v.v[2], v.v[3]);
        Outcome o;
        o.calls = gCalls;
        o.vertices = contextWords(&ctx->vertices, sizeof ctx->vertices);
        const GLubyte *p = (const GLubyte *)&ctx->primitive;
        o.primitive.assign(p, p + sizeof ctx->primitive);
        return o;
    }
};

TEST_F(VertexProcessorCode, MatchesTheCompositionOverRandomStates) {
    std::vector<GLubyte> saved(sizeof(__glContextRec));
    GLint joined = 0;
    for (GLint trial = 0; trial < 4000; trial++) {
        GLuint needs = __GL_VAPI_ALWAYS;
        for (GLuint bit : kCoveredBits)
            if (rng() % 2) needs |= bit;
        if (rng() % 8 == 0) needs |= kOtherBits[rng() % 6];
        const GLint size = rng() % 3 ? 3 : 4;
        randomState(needs);
        std::vector<Vertex> stream(20);
        for (Vertex &v : stream)
            for (GLfloat &c : v.v) c = coordinate();
        rebuild(size, false);
        const void *composed = entry(size);
        memcpy(saved.data(), (const void *)ctx, saved.size());
        const Outcome expected = run(size, stream);
        memcpy((void *)ctx, saved.data(), saved.size());
        rebuild(size, true);
        if (entry(size) == composed) continue;  // a state the pieces leave to the composition
        joined++;
        const Outcome got = run(size, stream);
        ASSERT_EQ(got.calls.size(), expected.calls.size()) << "trial " << trial;
        for (size_t k = 0; k < got.calls.size(); k++)
            ASSERT_TRUE(got.calls[k] == expected.calls[k]) << "trial " << trial << " call " << k;
        for (size_t k = 0; k < got.vertices.size(); k++)
            ASSERT_TRUE(sameWord(got.vertices[k], expected.vertices[k]))
                << "trial " << trial << " needs " << std::hex << needs << " size " << size
                << ": array " << std::dec << k / __GL_BATCH_SLOTS << " slot "
                << k % __GL_BATCH_SLOTS << " " << std::hex << got.vertices[k] << " instead of "
                << expected.vertices[k];
        ASSERT_TRUE(got.primitive == expected.primitive) << "trial " << trial;
    }
    // Every three-component state without the projective and the other bits is joined.
    EXPECT_GT(joined, 1000) << joined;
}

// The pieces stay out of states they do not cover, and the cache keeps both forms apart.
TEST_F(VertexProcessorCode, LeavesUncoveredStatesToTheComposition) {
    for (GLuint bit : kOtherBits) {
        randomState(__GL_VAPI_ALWAYS | __GL_VAPI_COLOR | bit);
        rebuild(3, false);
        const void *composed = entry(3);
        rebuild(3, true);
        EXPECT_EQ(entry(3), composed) << std::hex << bit;
    }
    for (GLint size : {3, 4}) {
        randomState(__GL_VAPI_ALWAYS | __GL_VAPI_COLOR | (size == 3 ? __GL_VAPI_PROJECTIVE : 0));
        rebuild(size, false);
        const void *composed = entry(size);
        rebuild(size, true);
        EXPECT_EQ(entry(size), composed) << size;
    }
    randomState(__GL_VAPI_ALWAYS | __GL_VAPI_COLOR);
    rebuild(3, false);
    const void *composed = entry(3);
    rebuild(3, true);
    EXPECT_NE(entry(3), composed);
}

}  // namespace

#endif
