// Deferred validation and procedure picking.
#include <math.h>
#include <string.h>

#include "gl_fixture.h"
#include "api/handlers.h"
#include "context/invalidate.h"
#include "transform/vector.h"

namespace {

// Starts each test from a validated context, so a dirty mark seen later comes from the calls the
// test makes. The base SetUp has to run first, because validateAll is handed ctx straight
// afterwards.
struct ValidateTest : GLContextTest {
    void SetUp() override {
        GLContextTest::SetUp();
        validateAll(ctx);
    }
    // Checks both ends of a deferred validation: the calls before it must have marked the context
    // dirty, and the pass must clear that mark. A failed ASSERT_TRUE leaves only this helper, and
    // the test carries on after it.
    void validate() {
        ASSERT_TRUE(ctx->valid.All);
        validateAll(ctx);
        EXPECT_EQ(ctx->valid.All, 0);
    }
};

TEST_F(ValidateTest, MatrixCallsExpandOnceAtTheNextValidation) {
    __glim_Translatef(ctx, 1, 2, 3);
    __glim_Rotatef(ctx, 45, 0, 1, 0);
    __glim_Scalef(ctx, 2, 2, 2);
    // The translation puts 1 in m[12], and the rotation and scale multiplied in after it leave
    // that element alone. Reading 1 here would mean that the expanded copy had been refreshed
    // before validation.
    EXPECT_NE(ctx->model.M30[0], 1.0f) << "nothing expanded by the calls themselves";
    validate();
    const GLfloat *m = ctx->transform.modelView->matrix.m;
    EXPECT_EQ(ctx->model.M30[0], m[12]);
    EXPECT_EQ(ctx->model.M00[0], m[0]);
    EXPECT_EQ(ctx->valid.ModelMatrix, 0);
    // A second validation with nothing dirty leaves the expanded copy alone.
    ctx->model.M00[0] = 99.0f;
    // Setting only All makes validateAll run while ModelMatrix is still 0. The 99 planted in the
    // copy survives only if the pass looks at that separate mark before expanding.
    ctx->valid.All = 1;
    validateAll(ctx);
    EXPECT_EQ(ctx->model.M00[0], 99.0f);
}

// Sphere mapping needs eye normals with lighting off, so the inverse follows the modelview.
TEST_F(ValidateTest, InverseTransposeFollowsTheModelviewWithLightingOff) {
    __glim_Scalef(ctx, 2, 4, 8);
    // The -7 is a marker that no result here can equal. The inverse transpose of a scale by 2, 4
    // and 8 has 1/2, 1/4 and 1/8 on its diagonal.
    ctx->invModel.M00[0] = -7.0f;
    validate();
    EXPECT_FLOAT_EQ(ctx->invModel.M00[0], 0.5f);
    EXPECT_FLOAT_EQ(ctx->invModel.M11[0], 0.25f);
    EXPECT_FLOAT_EQ(ctx->invModel.M22[0], 0.125f);
}

TEST_F(ValidateTest, CombinedMatrixIsProjectionTimesModelview) {
    __glim_MatrixMode(ctx, GL_PROJECTION);
    __glim_Frustum(ctx, -1, 1, -1, 1, 1, 10);
    __glim_MatrixMode(ctx, GL_MODELVIEW);
    __glim_Translatef(ctx, 0, 0, -5);
    validate();
    // A point at the object origin lands at eye z = -5.
    const GLfloat v[4] = {0, 0, 0, 1};
    GLfloat clip[4];
    mathVector4XMatrix(clip, v, ctx->transform.modelView->mvp.m);
    // With near 1 and far 10, clip w is -z = 5 and clip z is 11/9 * 5 - 20/9 = 35/9. Multiplying
    // the matrices in the wrong order would not give this pair.
    EXPECT_FLOAT_EQ(clip[3], 5.0f);
    EXPECT_FLOAT_EQ(clip[2], (GLfloat)(-(11.0 / 9.0) * -5 - 20.0 / 9.0));
    EXPECT_EQ(ctx->mvp.M23[0], -1.0f);
}

TEST_F(ValidateTest, OrthographicAndPerspectiveFlipTheCombinedType) {
    EXPECT_EQ(ctx->valid.MVPMatrixType, 1);
    // Type 1 stands for orthographic and 0 for perspective, and the identity projection at the
    // start counts as 1. Each kind comes twice in a row, so the vertex routine must be marked for
    // revalidation when the type flips and left alone when only the far plane moves.
    const struct {
        const char *name;
        bool perspective;
        GLdouble farPlane;
        GLint type;
        bool revalidatesVertexRoutine;
    } steps[] = {{"perspective", true, 3, 0, true},
                 {"another perspective", true, 7, 0, false},
                 {"orthographic", false, 1, 1, true},
                 {"another orthographic", false, 5, 1, false}};
    for (const auto &s : steps) {
        __glim_MatrixMode(ctx, GL_PROJECTION);
        __glim_LoadIdentity(ctx);
        if (s.perspective)
            __glim_Frustum(ctx, -1, 1, -1, 1, 1, s.farPlane);
        else
            __glim_Ortho(ctx, -2, 2, -2, 2, -1, s.farPlane);
        // Cleared by hand so that a nonzero value afterwards can come only from the
        // validateMVPMatrix call below.
        ctx->valid.VapiProcessor = 0;
        validateMVPMatrix(ctx);
        EXPECT_EQ(ctx->valid.MVPMatrixType, s.type) << s.name;
        EXPECT_EQ(ctx->valid.VapiProcessor != 0, s.revalidatesVertexRoutine) << s.name;
        // Runs the rest of the validation, so that the next step does not begin with work left
        // over from this one.
        ctx->valid.All = 1;
        validateAll(ctx);
    }
}

TEST_F(ValidateTest, TextureCoordinateProcedureFollowsGeneration) {
    rasState &s = ctx->state;
    // A specialised procedure is expected only when S and T are both generated in the same mode
    // and R is off. Adding R to two eye-linear coordinates, or generating S alone, falls back to
    // the mixed one, and no generation at all gives the matrix one.
    const struct {
        bool S, T, R;
        GLenum sMode, tMode;
        __glTexGenProc want;
    } cases[] = {
        {false, false, false, GL_EYE_LINEAR, GL_EYE_LINEAR, __glTexGenProcs[__GL_TEXGEN_MATRIX][0]},
        {true, true, false, GL_EYE_LINEAR, GL_OBJECT_LINEAR, __glTexGenProcs[__GL_TEXGEN_MIXED][0]},
        {true, true, false, GL_SPHERE_MAP, GL_SPHERE_MAP, __glTexGenProcs[__GL_TEXGEN_SPHERE][0]},
        {true, true, false, GL_OBJECT_LINEAR, GL_OBJECT_LINEAR,
         __glTexGenProcs[__GL_TEXGEN_OBJECT][0]},
        {true, true, false, GL_EYE_LINEAR, GL_EYE_LINEAR, __glTexGenProcs[__GL_TEXGEN_EYE][0]},
        {true, true, true, GL_EYE_LINEAR, GL_EYE_LINEAR, __glTexGenProcs[__GL_TEXGEN_MIXED][0]},
        {true, false, false, GL_EYE_LINEAR, GL_EYE_LINEAR, __glTexGenProcs[__GL_TEXGEN_MIXED][0]},
    };
    for (const auto &c : cases) {
        s.texture_GenEnabled[0] = c.S;
        s.texture_GenEnabled[1] = c.T;
        s.texture_GenEnabled[2] = c.R;
        s.texture_s[0].mode = c.sMode;
        s.texture_t[0].mode = c.tMode;
        // The procedure is compared with no validateAll in between, so the pick has to happen
        // inside __glInvalidate.
        __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
        EXPECT_EQ(ctx->texture.GenProc[0], c.want) << c.S << c.T << c.R << " " << c.sMode;
    }
}

TEST_F(ValidateTest, ClipProceduresAndTransformNeedsFollowTheState) {
    rasState &s = ctx->state;
// The second index is the highest enabled texture unit plus one, not the number of enabled units:
// unit 3 alone gives 4. In C(C, 0) the inner C is pasted onto __GL_CLIP_ and is not expanded as
// the macro.
#define C(variant, units) __glClipParamProcs[__GL_CLIP_##variant][units]
    const struct {
        const char *name;
        void (*set)(rasState &);
        __glClipParamProc line, poly;
        // The expected masks build on 0x40: lighting adds 0x02, texturing 0x04, fog 0x21, and a
        // positional light or a clip plane 0x01. Lighting, fog and texturing together therefore
        // give 0x67.
        GLuint needs;
    } cases[] = {
        {"nothing", [](rasState &) {}, C(C, 0), C(C, 0), 0x40},
        // The default light is at infinity: normals without eye coordinates.
        {"two-sided lighting",
         [](rasState &r) { r.light_LightingEnabled = r.light_TwoSidedEnabled = 1; }, C(C, 0),
         C(BC, 0), 0x42},
        {"one-sided lighting", [](rasState &r) { r.light_LightingEnabled = 1; }, C(C, 0), C(C, 0),
         0x42},
        {"positional light",
         [](rasState &r) {
             r.light_LightingEnabled = 1;
             // A nonzero W makes the light positional, which is what adds 0x01 to the needs
             // compared with plain lighting.
             r.light_light[0].Enabled = 1, r.light_light[0].PositionEye_W = 1;
         },
         C(C, 0), C(C, 0), 0x43},
        {"fog", [](rasState &r) { r.fog_Enabled = 1; }, C(CF, 0), C(CF, 0), 0x61},
        {"texture on unit 1", [](rasState &r) { r.texture_Enabled2D[1] = 1; }, C(C, 2), C(C, 2),
         0x44},
        {"texture on unit 3 only", [](rasState &r) { r.texture_Enabled2D[3] = 1; }, C(C, 4),
         C(C, 4), 0x44},
        {"everything",
         [](rasState &r) {
             r.light_LightingEnabled = r.light_TwoSidedEnabled = r.fog_Enabled = 1;
             r.texture_Enabled1D[0] = 1;
         },
         C(CF, 1), C(BCF, 1), 0x67},
        {"sphere-map S with texturing",
         [](rasState &r) {
             r.texture_Enabled2D[0] = 1;
             r.texture_GenEnabled[0] = 1;
             r.texture_s[0].mode = GL_SPHERE_MAP;
         },
         C(C, 1), C(C, 1), 0x47},
        {"sphere-map T on unit 2",
         [](rasState &r) {
             r.texture_Enabled2D[2] = 1;
             // The enables are stored four to a unit in the order S, T, R, Q, so T of unit 2 is
             // entry 2 * 4 + 1 = 9.
             r.texture_GenEnabled[2 * 4 + 1] = 1;
             r.texture_t[2].mode = GL_SPHERE_MAP;
         },
         C(C, 3), C(C, 3), 0x47},
        {"user clip plane", [](rasState &r) { r.xform_ClipPlanesMask = 4; }, C(C, 0), C(C, 0),
         0x41},
    };
    // The setters only switch things on, so every case starts again from this copy. Without it the
    // fog case would still have the lights of the cases before it.
    const rasState clean = s;
    for (const auto &c : cases) {
        s = clean;
        c.set(s);
        __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
        EXPECT_EQ(ctx->methods.lineClipParam, c.line) << c.name;
        EXPECT_EQ(ctx->polyClipParam, c.poly) << c.name;
        EXPECT_EQ(ctx->vertex.XformNeeds, c.needs) << c.name;
    }
#undef C
    // The loop never validates, so the marks left by the invalidations must still be standing
    // here.
    EXPECT_EQ(ctx->valid.All, 1);
    EXPECT_EQ(ctx->valid.VertexProcs, 1);
    EXPECT_EQ(ctx->softScanProcs.valid, 0);
}

}  // namespace
