/*
 * Checks what the state queries return for each result type, and what they do when they fail.
 * Tests on the bare context write state fields directly and call the __glim_ functions with an
 * explicit context, so stored and returned values can be compared; those on GLContextTest go
 * through the public gl calls and the current context. A recorded error stays until it is read, so
 * a test that provokes one reads it back before provoking the next.
 */
#include <gtest/gtest.h>
#include <math.h>

#include "bare_context.h"
#include "gl_fixture.h"
#include "context/get.h"
#include "api/handlers.h"

namespace {

struct Get : ::testing::Test {
    // Must stay declared before ctx, whose initializer reads it; members are initialized in
    // declaration order.
    BareContext c;
    __glContextRec *ctx = c.ctx;
};

}  // namespace

TEST_F(Get, ColorClassMapsOneToTheLargestInteger) {
    ctx->state.color_ClearValue_R = 1.0f;
    ctx->state.color_ClearValue_G = 0.0f;
    ctx->state.color_ClearValue_B = 0.5f;
    ctx->state.color_ClearValue_A = 0.0f;
    GLint v[4];
    __glim_GetIntegerv(ctx, GL_COLOR_CLEAR_VALUE, v);
    EXPECT_EQ(v[0], 2147483647);
    EXPECT_EQ(v[1], 0);
    // Half of 2147483647 is 1073741823.5 and the fraction is dropped. Scaling in single precision
    // would give 1073741824, since a float cannot hold 2147483647.
    EXPECT_EQ(v[2], 1073741823);
    EXPECT_EQ(v[3], 0);
}

TEST_F(Get, FloatClassRoundsForIntegers) {
    ctx->state.line_RequestedWidth = 1.5f;
    GLfloat f = 0;
    GLint i = 0;
    __glim_GetFloatv(ctx, GL_LINE_WIDTH, &f);
    __glim_GetIntegerv(ctx, GL_LINE_WIDTH, &i);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(i, 2);
    // Adding 0.5 and truncating would turn -1.2 into 0, so this value tells true rounding from
    // that shortcut.
    ctx->state.fog_Start = -1.2f;  // negative values round to nearest too
    ctx->state.fog_End = 1e30f;    // and huge ones saturate
    __glim_GetIntegerv(ctx, GL_FOG_START, &i);
    EXPECT_EQ(i, -1);
    __glim_GetIntegerv(ctx, GL_FOG_END, &i);
    EXPECT_EQ(i, INT32_MAX);
}

TEST_F(Get, CurrentColorReadsBackOnTheUnitScale) {
    GLfloat v[4] = {};
    __glim_GetFloatv(ctx, GL_CURRENT_COLOR, v);
    // Colours are stored multiplied by 255, so a query that forgot to scale back would return 255
    // here.
    for (GLfloat x : v) EXPECT_EQ(x, 1.0f);
}

TEST_F(Get, LimitsAndConstants) {
    struct Case {
        GLenum pname;
        GLint expect[2];
        // How many elements of expect are compared; the second is just a filler zero when this is
        // 1.
        int count;
    };
    const Case cases[] = {
        {GL_MAX_TEXTURE_SIZE, {1024}, 1}, {GL_MAX_VIEWPORT_DIMS, {2048, 2048}, 2},
        {GL_MAX_LIGHTS, {8}, 1},          {GL_MAX_MODELVIEW_STACK_DEPTH, {32}, 1},
        {GL_DEPTH_BITS, {32}, 1},         {GL_STENCIL_BITS, {8}, 1},
        {GL_AUX_BUFFERS, {0}, 1},         {GL_SUBPIXEL_BITS, {3}, 1},
    };
    for (const Case &k : cases) {
        // No expected value is -7, so a query that writes nothing fails even where the answer is
        // 0, as for GL_AUX_BUFFERS.
        GLint v[2] = {-7, -7};
        __glim_GetIntegerv(ctx, k.pname, v);
        for (int i = 0; i < k.count; i++) EXPECT_EQ(v[i], k.expect[i]) << std::hex << k.pname;
    }
    GLboolean b[2] = {9, 9};
    __glim_GetBooleanv(ctx, GL_RGBA_MODE, b);
    EXPECT_EQ(b[0], GL_TRUE);
    GLdouble d[2];
    __glim_GetDoublev(ctx, GL_LINE_WIDTH_RANGE, d);
    EXPECT_EQ(d[0], 0.5);
    EXPECT_EQ(d[1], 10.0);
    // The aliased ranges start at a whole pixel, unlike the 0.5 of GL_LINE_WIDTH_RANGE above.
    for (GLenum aliased : {GL_ALIASED_POINT_SIZE_RANGE, GL_ALIASED_LINE_WIDTH_RANGE}) {
        __glim_GetDoublev(ctx, aliased, d);
        EXPECT_EQ(d[0], 1.0);
        EXPECT_EQ(d[1], (double)__GL_MAX_ALIASED_WIDTH);
    }
}

TEST_F(Get, FailuresLeaveTheResultUntouched) {
    GLfloat v[4] = {7, 7, 7, 7};
    GLboolean b = 9;
    __glim_GetBooleanv(ctx, 0x8500, &b);  // a private intake hint
    // Reading the error also clears it, so the second GL_INVALID_ENUM below can come only from the
    // second query.
    EXPECT_EQ(__glim_GetError(ctx), (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(b, 9);
    __glim_GetFloatv(ctx, 0xFFFF, v);
    EXPECT_EQ(__glim_GetError(ctx), (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(v[0], 7.0f);
}

// Does nothing: the context counts as inside glBegin/glEnd as long as primitive.End is something
// other than __glNop.
static void fakeEnd(__glContextRec *) {}

TEST_F(Get, InsideBeginEnd) {
    ctx->primitive.End = fakeEnd;
    GLint v = -1;
    __glim_GetIntegerv(ctx, GL_MAX_LIGHTS, &v);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(__glim_GetString(ctx, GL_VENDOR), nullptr);
    EXPECT_EQ(__glim_GetError(ctx), 0u);  // returns 0 and records a new error
    // The error can be read only after leaving the primitive. Three calls failed inside it, yet a
    // single GL_INVALID_OPERATION comes out and the next read finds none.
    ctx->primitive.End = __glNop;
    EXPECT_EQ(__glim_GetError(ctx), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(__glim_GetError(ctx), (GLenum)GL_NO_ERROR);
}

TEST_F(Get, StringsAndUnknownName) {
    __glSetStrings(ctx);
    EXPECT_STREQ((const char *)__glim_GetString(ctx, GL_RENDERER), "V4.1 Software Software");
    // GL_LINE_WIDTH is a valid name for the numeric queries but not for strings, so it must be
    // refused here.
    EXPECT_EQ(__glim_GetString(ctx, GL_LINE_WIDTH), nullptr);
    EXPECT_EQ(__glim_GetError(ctx), (GLenum)GL_INVALID_ENUM);
}

TEST(GetMatrices, TopsAndDepthsOfTheThreeStacks) {
    BareContext c;
    __glContextRec *ctx = c.ctx;
    __glim_MatrixMode(ctx, GL_MODELVIEW);
    __glim_PushMatrix(ctx);
    __glim_Translatef(ctx, 1, 2, 3);
    __glim_MatrixMode(ctx, GL_TEXTURE);
    __glim_Scalef(ctx, 2, 2, 2);
    GLfloat m[16];
    // The matrix mode is still GL_TEXTURE: the query picks its stack by the name given, not by the
    // mode. Matrices are column-major, which puts the translation in elements 12 to 14.
    __glim_GetFloatv(ctx, GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m[14], 3.0f);
    EXPECT_EQ(m[0], 1.0f);
    GLdouble d[16];
    __glim_GetDoublev(ctx, GL_TEXTURE_MATRIX, d);
    EXPECT_EQ(d[0], 2.0);
    EXPECT_EQ(d[15], 1.0);
    __glim_GetFloatv(ctx, GL_PROJECTION_MATRIX, m);
    // Multiples of 5 (0, 5, 10, 15) are the diagonal, so this expects the identity.
    for (int i = 0; i < 16; i++) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    GLint depth[3];
    __glim_GetIntegerv(ctx, GL_MODELVIEW_STACK_DEPTH, &depth[0]);
    __glim_GetIntegerv(ctx, GL_PROJECTION_STACK_DEPTH, &depth[1]);
    __glim_GetIntegerv(ctx, GL_TEXTURE_STACK_DEPTH, &depth[2]);
    // The depth counts the matrix in use, so one push gives 2 and an untouched stack gives 1.
    EXPECT_EQ(depth[0], 2);
    EXPECT_EQ(depth[1], 1);
    EXPECT_EQ(depth[2], 1);
    EXPECT_EQ(ctx->error, 0u);
}

TEST_F(GLContextTest, RasterPositionQueries) {
    glColor3f(1, 0, 0);
    glTexCoord2f(0.25f, 0.5f);
    glRasterPos3f(0, 0, 0.5f);
    GLfloat p[4], c[4], t[4], d = -1;
    GLboolean valid = 0;
    glGetFloatv(GL_CURRENT_RASTER_POSITION, p);
    glGetFloatv(GL_CURRENT_RASTER_COLOR, c);
    glGetFloatv(GL_CURRENT_RASTER_TEXTURE_COORDS, t);
    glGetFloatv(GL_CURRENT_RASTER_DISTANCE, &d);
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    // With identity matrices the origin lands in the middle of the window, and z = 0.5 maps from
    // -1..1 to 0..1 as 0.5 * 0.5 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(p[0], width() / 2.0f);
    EXPECT_FLOAT_EQ(p[1], height() / 2.0f);
    EXPECT_FLOAT_EQ(p[2], 0.75f);
    EXPECT_FLOAT_EQ(p[3], 1.0f);
    EXPECT_EQ(valid, GL_TRUE);
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[1], 0.0f);
    EXPECT_FLOAT_EQ(c[3], 1.0f);
    EXPECT_FLOAT_EQ(t[0], 0.25f);
    EXPECT_FLOAT_EQ(t[1], 0.5f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    glRasterPos3f(0, 0, 2.0f);  // beyond the far plane
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    // A clipped position is marked invalid but is not an error, as the last check confirms.
    EXPECT_EQ(valid, GL_FALSE);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(GLContextTest, TextureBindingsOfTheSelectedUnit) {
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    EXPECT_EQ(name, 0);
    glBindTexture(GL_TEXTURE_2D, 7);
    glBindTexture(GL_TEXTURE_1D, 9);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    EXPECT_EQ(name, 7);
    glGetIntegerv(GL_TEXTURE_BINDING_1D, &name);
    EXPECT_EQ(name, 9);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    // Bindings belong to a unit: texture 7 stays bound on unit 0 while unit 1 still has the
    // default texture 0.
    EXPECT_EQ(name, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(GLContextTest, ClipPlaneAndStippleQueries) {
    const GLdouble plane[4] = {1, 0, 0, -0.5};
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(2, 0, 0);  // stored in eye space: x - 2.5 >= 0 in eye space
    // The modelview matrix in force at this call transforms the plane, so the translation must
    // come first. The object point x = 0.5 on the plane lies at eye x = 2.5, hence the -2.5 read
    // back.
    glClipPlane(GL_CLIP_PLANE3, plane);
    GLdouble e[4] = {9, 9, 9, 9};
    glGetClipPlane(GL_CLIP_PLANE3, e);
    EXPECT_DOUBLE_EQ(e[0], 1.0);
    EXPECT_DOUBLE_EQ(e[1], 0.0);
    EXPECT_DOUBLE_EQ(e[3], -2.5);
    glGetClipPlane(GL_CLIP_PLANE0 + 6, e);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    GLubyte in[128], out[128] = {};
    // Since 7 is odd, the 128 bytes all differ modulo 256, so swapped rows or bytes would show.
    for (int i = 0; i < 128; i++) in[i] = (GLubyte)(i * 7 + 1);
    glPolygonStipple(in);
    glGetPolygonStipple(out);
    EXPECT_EQ(memcmp(in, out, 128), 0);
}

// The colour given is kept as it is; the one vertices take is clamped to 0..255 without lighting
// and taken as given with it. A NaN stays a NaN in both.
TEST_F(Get, CurrentColourKeepsTheGivenValueAndClampsTheOneVerticesTake) {
    const GLfloat given[4] = {-0.5f, 2.0f, NAN, 0.25f};
    // The given values times 255: -0.5 becomes -127.5, 2 becomes 510 and 0.25 becomes 63.75.
    const GLfloat user[4] = {-127.5f, 510.0f, NAN, 63.75f};
    const GLfloat clamped[4] = {0.0f, 255.0f, NAN, 63.75f};
    for (bool lit : {false, true}) {
        ctx->state.light_LightingEnabled = lit;
        // The lighting flag was written straight into the state, so the procs that depend on it
        // are picked again before the colour is given.
        __glPickColorMaterialProcs(ctx);
        ctx->immedTable.Color4fv(ctx, given);
        const rasState &s = ctx->state;
        const GLfloat gotUser[4] = {s.current_UserColor_R, s.current_UserColor_G,
                                    s.current_UserColor_B, s.current_UserColor_A};
        const GLfloat got[4] = {s.current_Color_R, s.current_Color_G, s.current_Color_B,
                                s.current_Color_A};
        for (int k = 0; k < 4; k++) {
            // NaN compares unequal even to itself, so this channel needs isnan instead of
            // EXPECT_EQ.
            if (k == 2) {
                EXPECT_TRUE(isnan(gotUser[k]) && isnan(got[k])) << "lit " << lit;
                continue;
            }
            EXPECT_EQ(gotUser[k], user[k]) << "lit " << lit << " channel " << k;
            EXPECT_EQ(got[k], lit ? user[k] : clamped[k]) << "lit " << lit << " channel " << k;
        }
    }
}
