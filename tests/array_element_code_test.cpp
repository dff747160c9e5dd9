// The array-element routine written as machine code (i386) against the C++ composition: for
// random array states and element streams both leave the same current values, the same batch
// and the same calls of the vertex slots.
#include <gtest/gtest.h>
#include <string.h>

#include <random>
#include <vector>

#include "api/handlers.h"
#include "bare_context.h"
#include "transform/vertarr.h"
#include "transform/vertex.h"

#if defined(__i386__)

namespace {

// A vertex slot call and the current values it would read.
struct VertexCall {
    const __glContextRec *ctx;
    GLint components;
    GLfloat v[4];
    GLfloat normal[3], color[4], userColor[4];
    __glVec4 texture[2];
    GLint edge;
    // Compares bit for bit, padding included, so 0.0 and -0.0 differ. This relies on record
    // clearing the whole struct before filling it.
    bool operator==(const VertexCall &o) const { return memcmp(this, &o, sizeof o) == 0; }
};
// Global because the slot functions receive nothing but the context and coordinates; it has to be
// cleared before each run.
std::vector<VertexCall> gCalls;

void record(__glContextRec *ctx, GLint n, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    VertexCall c;
    memset(&c, 0, sizeof c);
    const rasState &s = ctx->state;
    c.ctx = ctx, c.components = n, c.v[0] = x, c.v[1] = y, c.v[2] = z, c.v[3] = w;
    // The current values are copied at the moment of the call, so an array applied after the
    // vertex instead of before it shows up as a difference.
    c.normal[0] = s.current_Normal_X, c.normal[1] = s.current_Normal_Y;
    c.normal[2] = s.current_Normal_Z;
    // Copies four floats from the red one on, which needs R, G, B and A to lie side by side in
    // rasState.
    memcpy(c.color, &s.current_Color_R, sizeof c.color);
    memcpy(c.userColor, &s.current_UserColor_R, sizeof c.userColor);
    memcpy(c.texture, s.current_Texture, sizeof c.texture);
    c.edge = ctx->primitive.EdgeTag;
    gCalls.push_back(c);
}
// The missing w is recorded as 0; the component count tells this apart from a four-component call
// whose w is 0.
void vertex3(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) { record(ctx, 3, x, y, z, 0); }
void vertex4(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    record(ctx, 4, x, y, z, w);
}

const GLenum kCoordTypes[] = {GL_SHORT, GL_INT, GL_FLOAT, GL_DOUBLE};
const GLenum kColorTypes[] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT,
                              GL_INT,  GL_UNSIGNED_INT,  GL_FLOAT, GL_DOUBLE};
// Three of the five are integer types, which the machine code leaves to the composition when the
// normal array is enabled.
const GLenum kNormalTypes[] = {GL_FLOAT, GL_DOUBLE, GL_BYTE, GL_SHORT, GL_INT};

// Element indices in the random streams stay below this, within the filled storage.
const GLint kElements = 64;

// One array's storage: kElements elements of random typed components, a random stride.
struct ArrayData {
    std::vector<GLubyte> bytes;
    GLint stride = 0;
    void fill(std::mt19937 &rng, GLenum type, GLint size) {
        const GLint e = size * __glTypeSize(type);
        // About two times in three the stride is 0, which GL takes as tightly packed. Otherwise up
        // to 12 bytes of gap follow an element: three floats take 12 bytes, so the stride is 12 to
        // 24.
        stride = rng() % 3 ? 0 : e + (GLint)(rng() % 13);
        const GLint step = stride ? stride : e;
        bytes.resize((size_t)step * kElements + 8);
        // Integer types use these random bytes as they are. Floats and doubles are overwritten
        // below, since random bits could form NaNs or huge values.
        for (GLubyte &b : bytes) b = (GLubyte)rng();
        std::uniform_real_distribution<double> real(-3.0, 3.0);
        for (GLint i = 0; i < kElements; i++)
            for (GLint k = 0; k < size; k++) {
                // Odd strides can leave a component unaligned, hence the memcpy into place.
                GLubyte *p = &bytes[(size_t)(i * step + k * __glTypeSize(type))];
                if (type == GL_FLOAT) {
                    const GLfloat f = (GLfloat)real(rng);
                    memcpy(p, &f, sizeof f);
                } else if (type == GL_DOUBLE) {
                    const GLdouble d = real(rng) * (rng() % 2 ? 1.0 : 1e-3);
                    memcpy(p, &d, sizeof d);
                }
            }
    }
};

// What a run leaves behind for comparison; the edge tag is held separately because it lies in
// ctx->primitive, outside state and vertices.
struct Outcome {
    std::vector<VertexCall> calls;
    std::vector<GLubyte> state, vertices;
    GLint edge;
};

class ArrayElementCode : public ::testing::Test {
protected:
    // Must be declared before ctx, whose initialiser reads it.
    BareContext bare;
    __glContextRec *ctx = bare.ctx;
    ArrayData data[5];  // edge flag, unit 0, unit 1, colour, normal; vertex below
    ArrayData vertexData;

    // The pointer calls receive addresses inside the data vectors, so an array must be filled
    // before its pointer is set and not resized while it is in use.
    void randomState(std::mt19937 &rng) {
        rasState &s = ctx->state;
        auto enable = [&](GLenum array, bool on) {
            if (on)
                __glim_EnableClientState(ctx, array);
            else
                __glim_DisableClientState(ctx, array);
        };
        const bool edge = rng() % 3 == 0;
        data[0].fill(rng, GL_UNSIGNED_BYTE, 1);
        __glim_EdgeFlagPointer(ctx, data[0].stride, data[0].bytes.data());
        enable(GL_EDGE_FLAG_ARRAY, edge);
        for (GLint u = 0; u < 2; u++) {
            const GLenum type = kCoordTypes[rng() % 4];
            const GLint size = (GLint)(rng() % 4) + 1;
            data[1 + u].fill(rng, type, size);
            // The pointer and enable calls that follow act on the texture unit chosen here.
            __glClientActiveTexture(ctx, GL_TEXTURE0_ARB + u);
            __glim_TexCoordPointer(ctx, size, type, data[1 + u].stride, data[1 + u].bytes.data());
            enable(GL_TEXTURE_COORD_ARRAY, rng() % 2 == 0);
        }
        const GLenum ctype = kColorTypes[rng() % 8];
        const GLint csize = (GLint)(rng() % 2) + 3;
        data[3].fill(rng, ctype, csize);
        __glim_ColorPointer(ctx, csize, ctype, data[3].stride, data[3].bytes.data());
        enable(GL_COLOR_ARRAY, rng() % 3 != 0);
        const GLenum ntype = kNormalTypes[rng() % 5];
        data[4].fill(rng, ntype, 3);
        __glim_NormalPointer(ctx, ntype, data[4].stride, data[4].bytes.data());
        enable(GL_NORMAL_ARRAY, rng() % 2 == 0);
        const GLenum vtype = kCoordTypes[rng() % 4];
        const GLint vsize = (GLint)(rng() % 3) + 2;
        vertexData.fill(rng, vtype, vsize);
        __glim_VertexPointer(ctx, vsize, vtype, vertexData.stride, vertexData.bytes.data());
        // Off in about one trial of six, so elements that carry no vertex are tried as well.
        enable(GL_VERTEX_ARRAY, rng() % 6 != 0);
        s.opt_UseTempTex[0] = rng() % 2, s.opt_Tex2[0] = rng() % 2, s.opt_Tex3[0] = rng() % 2;
        __glSetVapiOptProcs(ctx);
        s.light_LightingEnabled = rng() % 2;
        s.light_ColorMaterialEnabled = rng() % 3 == 0;
        __glPickColorMaterialProcs(ctx);
        ctx->primitive.CurrentVertex = (GLint)(rng() % 16);
        // The recorders go in after the other setup calls, so none of those can replace them.
        ctx->immedTable.Vertex3fv = vertex3;
        ctx->immedTable.Vertex4fv = vertex4;
    }

    // Builds the routine afresh in the form asked for; returns the installed entry.
    void (*rebuild(bool machineCode))(__glContextRec *, GLint) {
        __glVertexArrayMachine &m = ctx->vertexArray;
        m.drawElementEmit = machineCode;
        // Forgets what earlier routines were built for, so that the call below builds a new one
        // instead of taking one up again.
        for (GLuint &n : m.drawElementNeeds) n = __GL_ARRAY_NEEDS_NONE;
        for (GLuint &age : m.drawElementAge) age = 0;  // slot 0 takes it
        m.drawElementCurrentNeeds = __GL_ARRAY_NEEDS_NONE;
        __gl_MakeArrawElement_Slow(ctx);
        return ctx->immedTable.ArrayElement;
    }

    Outcome run(const std::vector<GLint> &stream) {
        gCalls.clear();
        for (GLint i : stream) ctx->procTable->ArrayElement(ctx, i);
        Outcome o;
        o.calls = gCalls;
        const GLubyte *s = (const GLubyte *)&ctx->state;
        o.state.assign(s, s + sizeof ctx->state);
        const GLubyte *v = (const GLubyte *)&ctx->vertices;
        o.vertices.assign(v, v + sizeof ctx->vertices);
        o.edge = ctx->primitive.EdgeTag;
        return o;
    }
};

TEST_F(ArrayElementCode, MatchesTheCompositionOverRandomStates) {
    // The fixed seed makes a failing trial number repeatable.
    std::mt19937 rng(1234);
    std::vector<GLubyte> saved(sizeof(__glContextRec));
    // Counts the trials that really compared machine code; without it the test could pass with
    // every trial skipped.
    GLint emitted = 0;
    for (GLint trial = 0; trial < 4000; trial++) {
        randomState(rng);
        std::vector<GLint> stream(8);
        for (GLint &i : stream) i = (GLint)(rng() % kElements);
        const auto composed = rebuild(false);
        // Taken after the state is set up and before the first run changes it. Restoring it gives
        // the second run the same start, and the machine code must be built after that, or the
        // restore would wipe out its installation.
        memcpy(saved.data(), (const void *)ctx, saved.size());
        const Outcome expected = run(stream);
        memcpy((void *)ctx, saved.data(), saved.size());
        const auto code = rebuild(true);
        if (code == composed) continue;  // a state the machine code leaves to the composition
        emitted++;
        const Outcome got = run(stream);
        // The sizes must agree first, as the loop indexes both lists by the same k.
        ASSERT_EQ(got.calls.size(), expected.calls.size()) << "trial " << trial;
        for (size_t k = 0; k < got.calls.size(); k++)
            ASSERT_TRUE(got.calls[k] == expected.calls[k]) << "trial " << trial << " call " << k;
        ASSERT_TRUE(got.state == expected.state) << "trial " << trial;
        ASSERT_TRUE(got.vertices == expected.vertices) << "trial " << trial;
        ASSERT_EQ(got.edge, expected.edge) << "trial " << trial;
    }
    // Most states are covered (integer normals go to the composition).
    EXPECT_GT(emitted, 2000) << emitted;
}

// Units 2 and 3 and integer normals stay with the composition, which still works.
TEST_F(ArrayElementCode, LeavesUncoveredStatesToTheComposition) {
    static const GLfloat xyz[3] = {1, 2, 3};
    // Signed bytes map to (2c + 1) / 255: 127 gives 255 / 255 = 1 and -128 gives -255 / 255 = -1,
    // the values checked below.
    static const GLbyte n[3] = {127, -128, 0};
    ctx->immedTable.Vertex3fv = vertex3;
    __glim_VertexPointer(ctx, 3, GL_FLOAT, 0, xyz);
    __glim_EnableClientState(ctx, GL_VERTEX_ARRAY);
    __glim_NormalPointer(ctx, GL_BYTE, 0, n);
    __glim_EnableClientState(ctx, GL_NORMAL_ARRAY);
    // Equal entries mean the request for machine code fell back to the composition. The two calls
    // may run in either order, as both then install the same routine.
    EXPECT_EQ(rebuild(true), rebuild(false));
    gCalls.clear();
    ctx->procTable->ArrayElement(ctx, 0);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].normal[0], 1.0f);
    EXPECT_EQ(gCalls[0].normal[1], -1.0f);
    __glim_DisableClientState(ctx, GL_NORMAL_ARRAY);
    // With the normal array off the entries differ, which shows that the byte normals alone caused
    // the fallback.
    EXPECT_NE(rebuild(true), rebuild(false));
}

}  // namespace

#endif
