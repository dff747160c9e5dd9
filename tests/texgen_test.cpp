// Texture-coordinate generation: setter checks, each mode against an independent computation,
// eye planes taken through the modelview current at glTexGen time, the texture matrix after.
#include <math.h>

#include "gl_fixture.h"
#include "api/handlers.h"

namespace {

struct TexGenTest : GLContextTest {
    // Reading the error also resets it, so each check starts clean and a second call in a row
    // would return GL_NO_ERROR.
    GLenum error() { return __glim_GetError(ctx); }

    // Slot 0 of a group, completed the way a drawn primitive completes it.
    void run(const GLfloat obj[4], const GLfloat normal[3], const GLfloat tex[4], GLfloat out[4]) {
        ctx->state.texture_Enabled2D[0] = GL_TRUE;  // unit 0's coordinates are computed
        // Has to follow the unit's enable and the test's own texgen and matrix calls, since the
        // procedure is chosen from that state. Tests read the choice back from texture.GenProc[0].
        __glPickTextureProcs(ctx);
        validateAll(ctx);
        __glVerticesMachine &v = ctx->vertices;
        // All four slots get the same vertex, so nothing left by an earlier run can sit beside
        // slot 0. Texture coordinates need refilling each time because the results are written
        // over them.
        for (int i = 0; i < 4; i++) {
            v.ObjX[i] = obj[0], v.ObjY[i] = obj[1], v.ObjZ[i] = obj[2], v.ObjW[i] = obj[3];
            v.NormalX[i] = normal[0], v.NormalY[i] = normal[1], v.NormalZ[i] = normal[2];
            v.TextureX[i] = tex[0], v.TextureY[i] = tex[1], v.TextureZ[i] = tex[2],
            v.TextureW[i] = tex[3];
        }
        // Cleared so that a second run in the same test is computed afresh and not taken as
        // already done.
        v.Has[0] = 0;
        calc_ent(ctx, 0);
        out[0] = v.TextureX[0], out[1] = v.TextureY[0], out[2] = v.TextureZ[0],
        out[3] = v.TextureW[0];
    }
    // Multiplies onto the current texture matrix, so calls add up: 2 and then 3 would scale by 6.
    // The fourth coordinate is not scaled. Modelview is selected again because the tests go on to
    // move the object.
    void textureScale(GLfloat s) {
        __glim_MatrixMode(ctx, GL_TEXTURE);
        __glim_Scalef(ctx, s, s, s);
        __glim_MatrixMode(ctx, GL_MODELVIEW);
    }
};

const GLfloat kObj[4] = {0.5f, -0.25f, 2.0f, 1.0f};
// Unit length, as 0.36 + 0.64 = 1, so normalising it would change nothing.
const GLfloat kNormal[3] = {0.0f, 0.6f, 0.8f};
// Differs from kObj in each component, so a generated coordinate can't be mistaken for one passed
// through.
const GLfloat kTex[4] = {0.1f, 0.2f, 0.3f, 0.9f};

TEST_F(TexGenTest, SetterChecks) {
    const GLfloat plane[4] = {1, 2, 3, 4};
    // Sphere mapping is defined for S and T alone; the refusal must leave R at its initial mode.
    __glim_TexGeni(ctx, GL_R, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(ctx->state.texture_r[0].mode, (GLenum)GL_EYE_LINEAR);
    // The float is cut, not rounded: 9217 is GL_OBJECT_LINEAR, while rounding up would give 9218,
    // which is GL_SPHERE_MAP.
    __glim_TexGenf(ctx, GL_S, GL_TEXTURE_GEN_MODE, 9217.9f);
    EXPECT_EQ(error(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(ctx->state.texture_s[0].mode, (GLenum)GL_OBJECT_LINEAR);
    // A plane needs four values, so the scalar form refuses it.
    __glim_TexGenf(ctx, GL_S, GL_EYE_PLANE, 1.0f);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    __glim_TexGenfv(ctx, GL_S + 4, GL_OBJECT_PLANE, plane);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    // Far outside the integer range, where a plain C++ conversion is undefined; the setter must
    // still answer with an error.
    __glim_TexGend(ctx, GL_T, GL_TEXTURE_GEN_MODE, 1e30);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    ctx->primitive.End = [](__glContextRec *) {};
    __glim_TexGenfv(ctx, GL_Q, GL_OBJECT_PLANE, plane);
    // Restored before error() is called, as glGetError is itself not allowed between glBegin and
    // glEnd.
    ctx->primitive.End = __glNop;
    EXPECT_EQ(error(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(ctx->state.texture_q[0].objectPlaneEquation_X, 0.0f);
    const GLint iplane[4] = {5, 6, 7, 8};
    __glim_TexGeniv(ctx, GL_Q, GL_OBJECT_PLANE, iplane);
    EXPECT_EQ(ctx->state.texture_q[0].objectPlaneEquation_W, 8.0f);
}

// The initial planes are (1, 0, 0, 0) for S and (0, 1, 0, 0) for T, so s and t become object x and
// y: 0.5 and -0.25. Doubling by the texture matrix then gives 1 and -0.5, and r goes from 0.3 to
// 0.6 while q stays 0.9.
TEST_F(TexGenTest, ObjectLinearWithInitialPlanesThenTextureMatrix) {
    __glim_TexGeni(ctx, GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    __glim_TexGeni(ctx, GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    __glim_Enable(ctx, GL_TEXTURE_GEN_S);
    __glim_Enable(ctx, GL_TEXTURE_GEN_T);
    __glim_Translatef(ctx, 3, 3, 3);  // object planes ignore the modelview
    GLfloat t[4];
    run(kObj, kNormal, kTex, t);
    EXPECT_EQ(ctx->texture.GenProc[0], __glTexGenProcs[__GL_TEXGEN_OBJECT][0]);
    EXPECT_FLOAT_EQ(t[0], kObj[0]);
    EXPECT_FLOAT_EQ(t[1], kObj[1]);
    EXPECT_FLOAT_EQ(t[2], kTex[2]);
    EXPECT_FLOAT_EQ(t[3], kTex[3]);
    textureScale(2);
    run(kObj, kNormal, kTex, t);
    EXPECT_FLOAT_EQ(t[0], 2 * kObj[0]);
    EXPECT_FLOAT_EQ(t[1], 2 * kObj[1]);
    EXPECT_FLOAT_EQ(t[2], 2 * kTex[2]);
    EXPECT_FLOAT_EQ(t[3], kTex[3]);
}

TEST_F(TexGenTest, EyePlaneTakesTheModelviewOfItsTime) {
    const GLfloat sPlane[4] = {1, 2, 0.5f, 1}, tPlane[4] = {0, 1, -1, 0.25f};
    __glim_Translatef(ctx, 0, 0, -5);
    __glim_Rotatef(ctx, 30, 0, 1, 0);
    // The plane is stored multiplied by the inverse of the modelview current here, so the matrix
    // must be set up before this call.
    __glim_TexGenfv(ctx, GL_S, GL_EYE_PLANE, sPlane);
    __glim_TexGenfv(ctx, GL_T, GL_EYE_PLANE, tPlane);
    __glim_Enable(ctx, GL_TEXTURE_GEN_S);
    __glim_Enable(ctx, GL_TEXTURE_GEN_T);
    GLfloat t[4];
    run(kObj, kNormal, kTex, t);
    EXPECT_EQ(ctx->texture.GenProc[0], __glTexGenProcs[__GL_TEXGEN_EYE][0]);
    // drawn under the same matrix, plane . eye equals the given plane . object coordinates
    auto dot = [](const GLfloat *p, const GLfloat *v) {
        return (double)p[0] * v[0] + (double)p[1] * v[1] + (double)p[2] * v[2] +
               (double)p[3] * v[3];
    };
    // Because the matrix hasn't changed since, it cancels out: s is 0.5 - 0.5 + 1 + 1 = 2 and t is
    // -0.25 - 2 + 0.25 = -2.
    EXPECT_NEAR(t[0], dot(sPlane, kObj), 1e-5);
    EXPECT_NEAR(t[1], dot(tPlane, kObj), 1e-5);
    EXPECT_FLOAT_EQ(t[2], kTex[2]);
}

TEST_F(TexGenTest, SphereMapAgainstIndependentReflection) {
    __glim_TexGeni(ctx, GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    __glim_TexGeni(ctx, GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    __glim_Enable(ctx, GL_TEXTURE_GEN_S);
    __glim_Enable(ctx, GL_TEXTURE_GEN_T);
    __glim_Rotatef(ctx, 40, 1, 0, 0);  // lighting is off: normals still go to eye space
    GLfloat t[4];
    run(kObj, kNormal, kTex, t);
    EXPECT_EQ(ctx->texture.GenProc[0], __glTexGenProcs[__GL_TEXGEN_SPHERE][0]);
    const double c = cos(40 * M_PI / 180), s = sin(40 * M_PI / 180);
    // The same function serves positions and normals, which holds because the matrix is a pure
    // rotation and so equals its own inverse transpose.
    auto rot = [&](const double *v, double *o) {
        o[0] = v[0], o[1] = c * v[1] - s * v[2], o[2] = s * v[1] + c * v[2];
    };
    const double obj[3] = {kObj[0], kObj[1], kObj[2]},
                 nrm[3] = {kNormal[0], kNormal[1], kNormal[2]};
    double e[3], n[3];
    rot(obj, e), rot(nrm, n);
    const double el = sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    // The eye is at the origin, so the normalised position is the direction from the eye to the
    // vertex.
    for (double &x : e) x /= el;
    const double d = e[0] * n[0] + e[1] * n[1] + e[2] * n[2];
    double r[3];
    // Reflection of that direction about the normal: r = e - 2 (e . n) n.
    for (int k = 0; k < 3; k++) r[k] = e[k] - 2 * d * n[k];
    const double m = 2 * sqrt(r[0] * r[0] + r[1] * r[1] + (r[2] + 1) * (r[2] + 1));
    EXPECT_NEAR(t[0], r[0] / m + 0.5, 1e-5);
    EXPECT_NEAR(t[1], r[1] / m + 0.5, 1e-5);
    EXPECT_FLOAT_EQ(t[3], kTex[3]);
    // straight ahead, facing the eye: the centre of the map
    __glim_LoadIdentity(ctx);
    // Here e . n is -1, so r is (0, 0, 1) and m is 2 * sqrt(4) = 4; both coordinates come to 0 / 4
    // + 0.5.
    const GLfloat ahead[4] = {0, 0, -1, 1}, facing[3] = {0, 0, 1};
    run(ahead, facing, kTex, t);
    EXPECT_FLOAT_EQ(t[0], 0.5f);
    EXPECT_FLOAT_EQ(t[1], 0.5f);
}

TEST_F(TexGenTest, MixedGenerationPassesTheOthersThrough) {
    const GLfloat qPlane[4] = {0, 0, 1, 2};
    __glim_TexGeni(ctx, GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    __glim_Enable(ctx, GL_TEXTURE_GEN_S);
    textureScale(3);
    GLfloat t[4];
    run(kObj, kNormal, kTex, t);
    EXPECT_EQ(ctx->texture.GenProc[0], __glTexGenProcs[__GL_TEXGEN_MIXED][0]);
    // The texture matrix applies to generated and passed-through coordinates alike: s is 3 * 0.5
    // and t is 3 * 0.2.
    EXPECT_FLOAT_EQ(t[0], 3 * kObj[0]);
    EXPECT_FLOAT_EQ(t[1], 3 * kTex[1]);
    EXPECT_FLOAT_EQ(t[2], 3 * kTex[2]);
    EXPECT_FLOAT_EQ(t[3], kTex[3]);
    __glim_Disable(ctx, GL_TEXTURE_GEN_S);
    __glim_TexGenfv(ctx, GL_Q, GL_EYE_PLANE, qPlane);
    __glim_Enable(ctx, GL_TEXTURE_GEN_Q);
    __glim_Translatef(ctx, 0, 0, 1);  // after the plane: eye z = object z + 1
    run(kObj, kNormal, kTex, t);
    // Eye z is 2 + 1 = 3 and the plane adds 2, giving 5. The scale by 3 is still in force but
    // doesn't touch q.
    EXPECT_FLOAT_EQ(t[3], (kObj[2] + 1) + 2);
    EXPECT_FLOAT_EQ(t[2], 3 * kTex[2]);
    EXPECT_FLOAT_EQ(t[0], 3 * kTex[0]);
}

TEST_F(TexGenTest, NoGenerationWithIdentityMatrixLeavesCoordinates) {
    GLfloat t[4];
    run(kObj, kNormal, kTex, t);
    EXPECT_EQ(ctx->texture.GenProc[0], __glTexGenProcs[__GL_TEXGEN_MATRIX][0]);
    // Compared exactly, not within a tolerance: an identity matrix must not disturb a single bit.
    for (int k = 0; k < 4; k++) EXPECT_EQ(t[k], kTex[k]);
    textureScale(0.5f);
    run(kObj, kNormal, kTex, t);
    EXPECT_FLOAT_EQ(t[1], 0.5f * kTex[1]);
}

}  // namespace

TEST_F(TexGenTest, EnablesBelongToTheSelectedUnit) {
    // Sets the mode on unit 0 but never enables it there. If unit 1's enable leaked across, s
    // would become 0.5 and not the 0.1 passed in.
    __glim_TexGeni(ctx, GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    __glim_Enable(ctx, GL_TEXTURE_GEN_S);
    EXPECT_TRUE(__glim_IsEnabled(ctx, GL_TEXTURE_GEN_S));
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_FALSE(__glim_IsEnabled(ctx, GL_TEXTURE_GEN_S));
    GLfloat t[4];
    run(kObj, kNormal, kTex, t);
    EXPECT_FLOAT_EQ(t[0], kTex[0]) << "unit 1's generation leaves unit 0 alone";
}
