// Matrix stacks, matrix operations against a double-precision reference, viewport, depth
// range, scissor and clip box, clip planes, and the vector helpers.
#include <math.h>

#include <functional>

#include "gl_fixture.h"
#include "api/handlers.h"
#include "transform/vector.h"

namespace {

// Column-major 4x4 in double, as OpenGL writes it: element (row r, column c) is m[4c + r].
struct M4 {
    double m[16];
};

// The diagonal sits at 0, 5, 10 and 15, hence the step of 5.
M4 identity() {
    M4 r{};
    for (int i = 0; i < 4; i++) r.m[5 * i] = 1.0;
    return r;
}

M4 mul(const M4 &a, const M4 &b) {  // a * b in OpenGL notation
    // The braces zero the result, which the innermost loop needs because it accumulates.
    M4 r{};
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++)
            for (int k = 0; k < 4; k++) r.m[4 * col + row] += a.m[4 * k + row] * b.m[4 * col + k];
    return r;
}

// Axis-angle formula with the axis normalised first, so (0, 0, 2) gives the same matrix as (0, 0,
// 1). The axis must not be zero here, as its length is a divisor; the zero-axis case has its own
// test with explicit values.
M4 rotation(double deg, double x, double y, double z) {
    const double l = sqrt(x * x + y * y + z * z);
    x /= l, y /= l, z /= l;
    const double a = deg * M_PI / 180.0, c = cos(a), s = sin(a), k = 1 - c;
    M4 r = identity();
    // row-major thinking: R[row][col]
    const double R[3][3] = {{x * x * k + c, x * y * k - z * s, x * z * k + y * s},
                            {y * x * k + z * s, y * y * k + c, y * z * k - x * s},
                            {z * x * k - y * s, z * y * k + x * s, z * z * k + c}};
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 3; col++) r.m[4 * col + row] = R[row][col];
    return r;
}

// For (-1, 2, -0.5, 1.5, 0.5, 50) this gives m[0] = 1/3, m[8] = 1/3, m[5] = 0.5 and m[9] = 0.5.
// The -1 in m[11] puts the negated eye z into w, and m[15] has to stay 0, so the matrix starts
// from zeros and not from identity.
M4 frustum(double l, double r, double b, double t, double n, double f) {
    M4 m{};
    m.m[0] = 2 * n / (r - l);
    m.m[5] = 2 * n / (t - b);
    m.m[8] = (r + l) / (r - l);
    m.m[9] = (t + b) / (t - b);
    m.m[10] = -(f + n) / (f - n);
    m.m[11] = -1;
    m.m[14] = -2 * f * n / (f - n);
    return m;
}

// Starts from identity because m[15] must stay 1. For (-3, 1, -2, 4, -1, 7): m[0] = 2 / 4 = 0.5,
// m[12] = 0.5, m[10] = -2 / 8 = -0.25 and m[14] = -6 / 8 = -0.75.
M4 ortho(double l, double r, double b, double t, double n, double f) {
    M4 m = identity();
    m.m[0] = 2 / (r - l);
    m.m[5] = 2 / (t - b);
    m.m[10] = -2 / (f - n);
    m.m[12] = -(r + l) / (r - l);
    m.m[13] = -(t + b) / (t - b);
    m.m[14] = -(f + n) / (f - n);
    return m;
}

M4 fromFloats(const GLfloat *f) {
    M4 r;
    for (int i = 0; i < 16; i++) r.m[i] = f[i];
    return r;
}

void expectNear(const GLfloat *got, const M4 &want, const char *what, double rel) {
    for (int i = 0; i < 16; i++) {
        // Adding 1 makes the tolerance absolute near zero and relative for large elements: with
        // rel 2e-6, a wanted 3 allows 8e-6 and a wanted 0 still allows 2e-6.
        const double tol = rel * (1.0 + fabs(want.m[i]));
        EXPECT_NEAR(got[i], want.m[i], tol) << what << " element " << i;
    }
}

// Affine, with translation (1.5, -2, 3) in the last column, and not symmetric, so a transposed
// matrix or a product in the wrong order does not match by accident.
const GLfloat kStart[16] = {0.9f,  0.1f, -0.2f, 0.0f, 0.3f, 1.1f,  0.4f, 0.0f,
                            -0.5f, 0.2f, 0.8f,  0.0f, 1.5f, -2.0f, 3.0f, 1.0f};

using MatrixTest = GLContextTest;

// Every operation post-multiplies the current matrix: M' = M * Op.
TEST_F(MatrixTest, OperationsMatchDoublePrecisionReference) {
    // op runs the handler under test on the context; operand is the matrix that the handler should
    // have multiplied in, built independently in double.
    struct Case {
        const char *name;
        std::function<void(__glContextRec *)> op;
        M4 operand;
        double tolerance;  // rotations go through the approximate axis normaliser
    };
    M4 scale = identity(), translate = identity();
    scale.m[0] = 2, scale.m[5] = -3, scale.m[10] = 0.5;
    translate.m[12] = 4, translate.m[13] = -5, translate.m[14] = 6;
    // Column-major like the rest, so the first column is (1, 2, 0, 0). The lambda below captures a
    // copy of it.
    const GLdouble multd[16] = {1, 2, 0, 0, 0, 1, 3, 0, 0.5, 0, 1, 0, 1, 1, 1, 1};
    M4 mult;
    for (int i = 0; i < 16; i++) mult.m[i] = multd[i];
    const Case cases[] = {
        {"rotatef", [](__glContextRec *c) { __glim_Rotatef(c, 30, 1, 2, 3); },
         rotation(30, 1, 2, 3), 2e-5},
        {"rotated", [](__glContextRec *c) { __glim_Rotated(c, -115, 0, 0, 2); },
         rotation(-115, 0, 0, 1), 2e-5},
        {"scalef", [](__glContextRec *c) { __glim_Scalef(c, 2, -3, 0.5f); }, scale, 2e-6},
        {"translated", [](__glContextRec *c) { __glim_Translated(c, 4, -5, 6); }, translate, 2e-6},
        {"frustum", [](__glContextRec *c) { __glim_Frustum(c, -1, 2, -0.5, 1.5, 0.5, 50); },
         frustum(-1, 2, -0.5, 1.5, 0.5, 50), 2e-6},
        {"ortho", [](__glContextRec *c) { __glim_Ortho(c, -3, 1, -2, 4, -1, 7); },
         ortho(-3, 1, -2, 4, -1, 7), 2e-6},
        {"multd", [multd](__glContextRec *c) { __glim_MultMatrixd(c, multd); }, mult, 2e-6},
    };
    for (GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE})
        for (const Case &tc : cases) {
            __glim_MatrixMode(ctx, mode);
            // Reloaded for each case, so results do not build on one another and an error in one
            // operation stays with its name.
            __glim_LoadMatrixf(ctx, kStart);
            tc.op(ctx);
            // Each mode has its own stack pointer; the texture matrix checked is that of unit 0.
            const __glTransform *top = mode == GL_MODELVIEW    ? ctx->transform.modelView
                                       : mode == GL_PROJECTION ? ctx->transform.projection
                                                               : ctx->transform.texture[0];
            expectNear(top->matrix.m, mul(fromFloats(kStart), tc.operand), tc.name, tc.tolerance);
        }
    EXPECT_EQ(ctx->error, 0u);
}

TEST_F(MatrixTest, RotationAboutZeroAxisKeepsOnlyTheCosineDiagonal) {
    // The test relies on the modelview being identity at the start. With a zero axis the terms
    // holding x, y or z vanish and only the cosine remains, 0.5 for 60 degrees.
    __glim_Rotatef(ctx, 60, 0, 0, 0);
    const GLfloat *m = ctx->transform.modelView->matrix.m;
    const float c = (float)cos(60 * M_PI / 180);
    for (int i = 0; i < 16; i++) {
        // Element 15 is tested first because 15 % 5 is also 0, and the corner must stay 1 and not
        // become the cosine.
        const double want = i == 15 ? 1.0 : (i % 5 == 0 ? c : 0.0);
        EXPECT_NEAR(m[i], want, 1e-6) << i;
    }
}

TEST_F(MatrixTest, DegenerateVolumesAreRejectedAndChangeNothing) {
    struct Case {
        const char *name;
        std::function<void(__glContextRec *)> op;
        GLenum error;
    };
    // The orthographic case with both planes negative is the counterexample: it is legal, expects
    // error 0, and is therefore left out of the unchanged-matrix check below.
    const Case cases[] = {
        {"frustum near = far", [](__glContextRec *c) { __glim_Frustum(c, -1, 1, -1, 1, 2, 2); },
         GL_INVALID_VALUE},
        {"frustum near = 0", [](__glContextRec *c) { __glim_Frustum(c, -1, 1, -1, 1, 0, 2); },
         GL_INVALID_VALUE},
        {"frustum far < 0", [](__glContextRec *c) { __glim_Frustum(c, -1, 1, -1, 1, 1, -2); },
         GL_INVALID_VALUE},
        {"frustum left = right", [](__glContextRec *c) { __glim_Frustum(c, 1, 1, -1, 1, 1, 2); },
         GL_INVALID_VALUE},
        {"ortho near = far", [](__glContextRec *c) { __glim_Ortho(c, -1, 1, -1, 1, 3, 3); },
         GL_INVALID_VALUE},
        {"ortho bottom = top", [](__glContextRec *c) { __glim_Ortho(c, -1, 1, 2, 2, 0, 1); },
         GL_INVALID_VALUE},
        {"ortho negative planes", [](__glContextRec *c) { __glim_Ortho(c, -1, 1, -1, 1, -5, -2); },
         0},
        {"bad matrix mode", [](__glContextRec *c) { __glim_MatrixMode(c, GL_COLOR); },
         GL_INVALID_ENUM},
    };
    for (const Case &tc : cases) {
        __glim_LoadMatrixf(ctx, kStart);
        // Cleared by hand so that an error left by the previous case cannot satisfy this one.
        ctx->error = 0;
        tc.op(ctx);
        EXPECT_EQ(ctx->error, tc.error) << tc.name;
        if (tc.error) {
            // 64 bytes are the 16 floats; the comparison is bitwise because a rejected call must
            // not touch the matrix at all.
            EXPECT_EQ(memcmp(ctx->transform.modelView->matrix.m, kStart, 64), 0) << tc.name;
        }
    }
    // The last case asked for a bad mode, so this shows that the mode survived it.
    EXPECT_EQ(ctx->state.xform_MatrixMode, (GLenum)GL_MODELVIEW);
}

TEST_F(MatrixTest, StacksOverflowAndUnderflowAtTheirDepths) {
    const struct {
        GLenum mode;
        int depth;
    } stacks[] = {{GL_MODELVIEW, 32}, {GL_PROJECTION, 10}, {GL_TEXTURE, 10}};
    for (const auto &s : stacks) {
        __glim_MatrixMode(ctx, s.mode);
        ctx->error = 0;
        // At the bottom of the stack there is nothing to return to, so a single pop must
        // underflow.
        __glim_PopMatrix(ctx);
        EXPECT_EQ(ctx->error, (GLenum)GL_STACK_UNDERFLOW) << s.mode;
        ctx->error = 0;
        // A stack of depth n takes n - 1 pushes, as the bottom entry is already in use: 31 for
        // modelview, 9 for the others. Translating before each push gives the levels different
        // contents.
        for (int i = 1; i < s.depth; i++) {
            __glim_Translatef(ctx, (GLfloat)i, 0, 0);
            __glim_PushMatrix(ctx);
        }
        EXPECT_EQ(ctx->error, 0u) << s.mode;
        __glim_PushMatrix(ctx);
        EXPECT_EQ(ctx->error, (GLenum)GL_STACK_OVERFLOW) << s.mode;
        // As many pops as there were successful pushes; the pointer checks after the loop confirm
        // that each stack is back at its first entry.
        for (int i = 1; i < s.depth; i++) __glim_PopMatrix(ctx);
        EXPECT_EQ(ctx->error, (GLenum)GL_STACK_OVERFLOW) << "pops succeed " << s.mode;
    }
    EXPECT_EQ(ctx->transform.modelView, &ctx->transform.modelViewStack[0]);
    EXPECT_EQ(ctx->transform.projection, &ctx->transform.projectionStack[0]);
    EXPECT_EQ(ctx->transform.texture[0], &ctx->transform.textureStack[0][0]);
    // The first translation, by 1, happens before the first push and so belongs to the bottom
    // entry. Later ones act on pushed copies: the second level holds 1 + 2 = 3.
    EXPECT_EQ(ctx->transform.modelView->matrix.m[12], 1.0f) << "bottom keeps its own matrix";
}

TEST_F(MatrixTest, PushCopiesTheTopAndPopRestoresIt) {
    __glim_LoadMatrixf(ctx, kStart);
    __glim_PushMatrix(ctx);
    EXPECT_EQ(memcmp(ctx->transform.modelView->matrix.m, kStart, 64), 0);
    // Scales the pushed copy only; if push shared storage with the level below, the comparison
    // after the pop would fail.
    __glim_Scalef(ctx, 2, 2, 2);
    __glim_PopMatrix(ctx);
    EXPECT_EQ(memcmp(ctx->transform.modelView->matrix.m, kStart, 64), 0);
    EXPECT_EQ(ctx->valid.ModelMatrix, 1);
}

TEST_F(MatrixTest, TextureIdentityFlagFollowsTheTopMatrix) {
    __glim_MatrixMode(ctx, GL_TEXTURE);
    // Zeroed so that a later 1 can only come from the operation under test. A scale by 1 leaves
    // the matrix identity and must not set it.
    ctx->valid.PrimProcessor = 0;
    __glim_Scalef(ctx, 1, 1, 1);
    EXPECT_TRUE(ctx->transform.matrixIsIdent[0]);
    EXPECT_EQ(ctx->valid.PrimProcessor, 0) << "no change, no invalidation";
    __glim_PushMatrix(ctx);
    __glim_Translatef(ctx, 0.5f, 0, 0);
    EXPECT_FALSE(ctx->transform.matrixIsIdent[0]);
    EXPECT_EQ(ctx->valid.PrimProcessor, 1);
    ctx->valid.PrimProcessor = 0;
    // The top goes from a translated matrix back to identity, so the pop has to update the flag
    // and invalidate just as the translation did.
    __glim_PopMatrix(ctx);
    EXPECT_TRUE(ctx->transform.matrixIsIdent[0]);
    EXPECT_EQ(ctx->valid.PrimProcessor, 1);
}

TEST_F(MatrixTest, ProjectionStampsRenumberWhenTheCounterWraps) {
    __glim_MatrixMode(ctx, GL_PROJECTION);
    __glim_PushMatrix(ctx);
    // Puts the counter just before zero, so the next projection change wraps it. The ten stack
    // entries are then stamped 1 to 10 and the counter moves on to 11.
    ctx->transform.projectionSequence = -1;
    __glim_Ortho(ctx, -1, 1, -1, 1, -1, 1);
    for (int i = 0; i < 10; i++) EXPECT_EQ(ctx->transform.projectionStack[i].sequence, i + 1);
    EXPECT_EQ(ctx->transform.projectionSequence, 11);
    EXPECT_EQ(ctx->transform.modelView->sequence, ctx->transform.projection->sequence);
    // A pop that finds stale stamps re-forms the combined matrix.
    __glim_PopMatrix(ctx);
    const __glTransform *mv = ctx->transform.modelView;
    // Before the pop the modelview carried stamp 2, that of the second projection entry. The
    // bottom entry has stamp 1, and the mismatch makes the pop recompute mvp.
    EXPECT_EQ(mv->sequence, 1);
    GLfloat want[16];
    // Modelview comes first and projection second. The bitwise comparison below holds only if the
    // expected value uses the same float routine and order.
    mathMultMatrix3(mv->matrix.m, ctx->transform.projection->matrix.m, want);
    EXPECT_EQ(memcmp(mv->mvp.m, want, 64), 0);
}

TEST_F(MatrixTest, InverseOfAGeneralMatrixAndASingularOne) {
    GLfloat inv[16], prod[16];
    mathInvertMatrix2(kStart, inv);
    mathMultMatrix3(kStart, inv, prod);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(prod[i], i % 5 == 0 ? 1.0 : 0.0, 1e-5) << i;
    // The second column is twice the first, so the determinant is 0 and no inverse exists; only
    // finite output is asked for.
    const GLfloat singular[16] = {1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    mathInvertMatrix2(singular, inv);  // partially reduced, no crash, finite
    for (float v : inv) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(MatrixTest, NormalisersAgree) {
    // Lengths run from about 0.0055 to about 374, which is why the returned values are compared
    // with a tolerance scaled by the exact one.
    const GLfloat vs[][3] = {{3, 4, 0}, {1e-3f, 2e-3f, -5e-3f}, {100, -200, 300}, {0, 0, 1}};
    for (const auto &v : vs) {
        GLfloat a[3], e[3];
        const GLfloat fa = mathVectorNormalizeAprox2(v, a), fe = mathVectorNormalize2(v, e);
        EXPECT_NEAR(fa, fe, 1e-5 * fe);  // two Newton steps from a bit-level estimate
        for (int i = 0; i < 3; i++) EXPECT_NEAR(a[i], e[i], 1e-5);
        EXPECT_NEAR(e[0] * e[0] + e[1] * e[1] + e[2] * e[2], 1.0, 1e-6);
    }
    GLfloat zero[3] = {0, 0, 0};
    // A zero vector has no direction; the routine must return 0 for it.
    EXPECT_EQ(mathVectorNormalizeAprox1(zero), 0.0f);
}

TEST_F(MatrixTest, ViewportIsClampedAndCentred) {
    __glim_Viewport(ctx, 0, 0, 5000, 5000);
    EXPECT_EQ(ctx->state.viewport_Width, 2048);
    EXPECT_EQ(ctx->state.viewport_Height, 2048);
    __glim_Viewport(ctx, -10, -20, 100, 100);
    // The centre is origin plus half the size: -10 + 50 = 40 and -20 + 50 = 30. The origin may be
    // negative, and only the size is limited.
    EXPECT_EQ(ctx->viewport.CenterX, 40.0f);
    EXPECT_EQ(ctx->viewport.CenterY, 30.0f);
    EXPECT_EQ(ctx->viewport.ScaleX, 50.0f);
    __glim_Viewport(ctx, 0, 0, -1, 5);
    EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_VALUE);
    // The rejected call leaves the width of the previous viewport, 100, in place.
    EXPECT_EQ(ctx->state.viewport_Width, 100);
    __glim_DepthRange(ctx, -1, 2);
    EXPECT_EQ(ctx->state.viewport_ZNear, 0.0f);
    EXPECT_EQ(ctx->state.viewport_ZFar, 1.0f);
    __glim_DepthRange(ctx, 0.25, 0.75);
    // Half the depth span, (0.75 - 0.25) / 2, with the centre halfway between the two ends.
    EXPECT_EQ(ctx->viewport.ScaleZ, 0.25f);
    EXPECT_EQ(ctx->viewport.CenterZ, 0.5f);
}

TEST_F(MatrixTest, ClipBoxFromScissor) {
    // Scissor rectangle, then the expected box with exclusive upper edges: x = 4 with width 10
    // ends at 14. An empty intersection is expected as four zeros, wherever the rectangle lay. In
    // the last row x + w exceeds the int range, so a plain sum would wrap.
    const struct {
        GLint x, y, w, h;
        GLint x0, y0, x1, y1;
    } cases[] = {
        {4, 5, 10, 20, 4, 5, 14, 25},    // inside the 64 x 64 buffer
        {-5, -6, 20, 30, 0, 0, 15, 24},  // partly outside: clamped
        {50, 60, 100, 100, 50, 60, 64, 64},
        {10, 10, 0, 5, 0, 0, 0, 0},                  // zero width
        {64, 0, 10, 10, 0, 0, 0, 0},                 // wholly right of the buffer
        {0, 70, 10, 10, 0, 0, 0, 0},                 // wholly above
        {-30, 0, 10, 10, 0, 0, 0, 0},                // wholly left
        {0x7FFFFFF0, 0, 0x7FFFFFFF, 5, 0, 0, 0, 0},  // no overflow
    };
    __glim_Enable(ctx, GL_SCISSOR_TEST);
    for (const auto &c : cases) {
        __glim_Scissor(ctx, c.x, c.y, c.w, c.h);
        const rasState &s = ctx->state;
        EXPECT_EQ(s.transformClipX0, c.x0) << c.x << "," << c.y;
        EXPECT_EQ(s.transformClipY0, c.y0) << c.x << "," << c.y;
        EXPECT_EQ(s.transformClipX1, c.x1) << c.x << "," << c.y;
        EXPECT_EQ(s.transformClipY1, c.y1) << c.x << "," << c.y;
    }
    __glim_Disable(ctx, GL_SCISSOR_TEST);
    // The last scissor was empty, so a full 64 x 64 box here shows that disabling the test drops
    // the rectangle.
    EXPECT_EQ(ctx->state.transformClipX1, 64);
    EXPECT_EQ(ctx->state.transformClipY1, 64);
    EXPECT_EQ(ctx->error, 0u);
}

TEST_F(MatrixTest, ClipPlaneUsesTheInverseOfTheCurrentModelview) {
    // The plane has to come out right with lighting off, so the case makes sure of that before it
    // begins.
    ASSERT_FALSE(ctx->state.light_LightingEnabled);
    __glim_Translatef(ctx, 0, 0, -5);
    const GLdouble eq[4] = {0, 0, 1, 0};  // z >= 0 in object space
    __glim_ClipPlane(ctx, GL_CLIP_PLANE2, eq);
    // In eye space the plane is z >= -5: (0, 0, 1, 5).
    const __glVec4 &p = ctx->state.xform_EyeClipPlanes[2];
    EXPECT_NEAR(p.X, 0, 1e-6);
    EXPECT_NEAR(p.Z, 1, 1e-6);
    EXPECT_NEAR(p.W, 5, 1e-6);
    // Planes 0 to 5 exist, so 6 is the first invalid name.
    __glim_ClipPlane(ctx, GL_CLIP_PLANE0 + 6, eq);
    EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_ENUM);
}

TEST_F(MatrixTest, HandlersInsideBeginEndOnlyRecordAnError) {
    // The handlers take an End pointer other than __glNop as being between glBegin and glEnd, so
    // an empty lambda is enough to simulate it without starting a primitive.
    ctx->primitive.End = [](__glContextRec *) {};
    __glim_LoadMatrixf(ctx, kStart);
    __glim_Viewport(ctx, 1, 2, 3, 4);
    __glim_MatrixMode(ctx, GL_PROJECTION);
    EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_OPERATION);
    ctx->primitive.End = __glNop;
    // The modelview is still identity, which shows that kStart was not loaded; the mode and the
    // viewport origin likewise keep their earlier values.
    EXPECT_TRUE(mathMatrixIsIdent(ctx->transform.modelView->matrix.m));
    EXPECT_EQ(ctx->state.xform_MatrixMode, (GLenum)GL_MODELVIEW);
    EXPECT_EQ(ctx->state.viewport_X, 0);
}

}  // namespace
