// Blend colour and equations, stencil operations that wrap, and the multisample state, through
// the GL calls.
#include "raster_helpers.h"

#include <stdlib.h>

namespace {

// Adds a one-shot blend and an error check to the raster fixture. Both work on the current
// context, so blendOnce uses whatever equation, factors and blend colour the test set before
// calling it.
struct FragmentOps : RasterTest {
    // Clears to the destination, draws the source over the whole buffer, reads one pixel back.
    GLuint blendOnce(const GLubyte dst[4], const GLubyte src[4]) {
        glDisable(GL_BLEND);
        // Dividing by 255 turns each byte into the float that converts back to the same byte, so
        // the stored destination is exactly dst.
        glClearColor(dst[0] / 255.0f, dst[1] / 255.0f, dst[2] / 255.0f, dst[3] / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glColor4ub(src[0], src[1], src[2], src[3]);
        // The rectangle gives every pixel the same blend, so the one read back below stands for
        // the whole buffer.
        rect(0, 0, 64, 64);
        return pixel(7, 9);
    }
    // Reading the error also clears it, so each check sees just what was raised since the previous
    // one.
    GLenum error() { return glGetError(); }
};

// Each equation with factor pairs, the blend colour's among them, against sums worked out by
// hand from source (200, 100, 50, 128), destination (60, 120, 240, 255) and blend colour
// (0.5, 0.25, 1, 0.75); within one unit of the exact value.
TEST_F(FragmentOps, EquationsAndFactorsGiveTheHandComputedColours) {
    const GLubyte src[4] = {200, 100, 50, 128}, dst[4] = {60, 120, 240, 255};
    // In the first row red is 200 * 0.5 + 60 * 0.5 = 130, green is 100 * 0.25 + 120 * 0.75 = 115,
    // and blue keeps just the source, 50, because its constant is 1. Sums below 0 or above 255 are
    // clamped, as in the rows that end in 0 or 255.
    const struct {
        GLenum equation, sf, df;
        int r, g, b, a;
    } cases[] = {
        {GL_FUNC_ADD, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, 130, 115, 50, 159},
        {GL_FUNC_ADD, GL_ONE_MINUS_CONSTANT_ALPHA, GL_CONSTANT_COLOR, 80, 55, 252, 223},
        {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, 160, 170, 255, 255},
        {GL_FUNC_SUBTRACT, GL_ONE, GL_ONE, 140, 0, 0, 0},
        {GL_FUNC_SUBTRACT, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 70, 0, 0, 0},
        {GL_FUNC_SUBTRACT, GL_ONE, GL_CONSTANT_ALPHA, 155, 10, 0, 0},
        {GL_FUNC_REVERSE_SUBTRACT, GL_ONE, GL_ONE, 0, 20, 190, 127},
        {GL_FUNC_REVERSE_SUBTRACT, GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, 0, 0, 22, 0},
        {GL_FUNC_REVERSE_SUBTRACT, GL_ZERO, GL_DST_ALPHA, 60, 120, 240, 255},
        {GL_MIN, GL_ONE, GL_ONE, 60, 100, 50, 128},  // the factors play no part
        {GL_MIN, GL_ZERO, GL_ZERO, 60, 100, 50, 128},
        {GL_MAX, GL_ZERO, GL_CONSTANT_COLOR, 200, 120, 240, 255},
    };
    // Set once for all rows, because blendOnce changes the clear colour, the current colour and
    // the blend enable but not the blend colour.
    glBlendColor(0.5f, 0.25f, 1.0f, 0.75f);
    for (const auto &c : cases) {
        glBlendEquation(c.equation);
        glBlendFunc(c.sf, c.df);
        // Stops the test here if a pair is refused, since the draw would otherwise run with the
        // previous row's state and give misleading colours.
        ASSERT_EQ(error(), (GLenum)GL_NO_ERROR);
        const GLuint p = blendOnce(dst, src);
        const int want[4] = {c.r, c.g, c.b, c.a}, got[4] = {red(p), green(p), blue(p), alpha(p)};
        // The one-unit allowance covers rounding: the first row's alpha is 128 * 0.75 + 255 * 0.25
        // = 159.75, which may be stored as 159 or 160.
        for (int k = 0; k < 4; k++)
            EXPECT_LE(abs(got[k] - want[k]), 1)
                << std::hex << c.equation << " " << c.sf << "/" << c.df << std::dec << " channel "
                << k << ": got " << got[k] << " want " << want[k];
    }
}

// Points and lines take the same blending as spans.
TEST_F(FragmentOps, PointsBlendByTheEquation) {
    glClearColor(60 / 255.0f, 120 / 255.0f, 240 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Destination minus source tells the operands apart, so a point path that swapped them or fell
    // back to addition would give another colour.
    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4ub(200, 100, 50, 128);
    glBegin(GL_POINTS);
    // The half offsets put the point on the centre of pixel (5, 5), the one read below.
    glVertex2f(5.5f, 5.5f);
    glEnd();
    // As alpha, red, green, blue: 255 - 128 = 0x7F, 60 - 200 clamps to 0, 120 - 100 = 0x14 and 240
    // - 50 = 0xBE.
    EXPECT_EQ(pixel(5, 5), 0x7F0014BEu);
}

TEST_F(FragmentOps, BlendStateQueriesAndDefaults) {
    GLint eq = 0;
    // Starts at ones so that a query that writes nothing cannot pass for the default of zeros.
    GLfloat colour[4] = {1, 1, 1, 1};
    glGetIntegerv(GL_BLEND_EQUATION, &eq);
    glGetFloatv(GL_BLEND_COLOR, colour);
    EXPECT_EQ(eq, GL_FUNC_ADD);
    for (GLfloat c : colour) EXPECT_EQ(c, 0.0f);
    glBlendColor(-1.0f, 0.25f, 2.0f, 0.5f);  // clamped to 0..1
    // The EXT call and the EXT query names reach the same state as the core ones, so the equation
    // set here must come back as GL_MAX.
    glBlendEquationEXT(GL_MAX_EXT);
    glGetIntegerv(GL_BLEND_EQUATION_EXT, &eq);
    glGetFloatv(GL_BLEND_COLOR_EXT, colour);
    EXPECT_EQ(eq, GL_MAX);
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 0.25f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[3], 0.5f);
    GLint ints[4];
    glGetIntegerv(GL_BLEND_COLOR, ints);
    // Integer queries of a colour scale it so that 1.0 becomes the largest GLint; blue was clamped
    // from 2 to 1.
    EXPECT_EQ(ints[2], 2147483647);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_COLOR);
    GLint sf = 0, df = 0;
    glGetIntegerv(GL_BLEND_SRC, &sf);
    glGetIntegerv(GL_BLEND_DST, &df);
    EXPECT_EQ(sf, GL_CONSTANT_ALPHA);
    EXPECT_EQ(df, GL_ONE_MINUS_CONSTANT_COLOR);
    EXPECT_EQ(error(), (GLenum)GL_NO_ERROR);
}

// Alpha blends by factors and an equation of its own; the combined calls set both alike.
TEST_F(FragmentOps, AlphaTakesItsOwnFactorsAndEquation) {
    const GLubyte src[4] = {200, 100, 50, 128}, dst[4] = {60, 120, 40, 100};
    // RGB and alpha differ in factors or equation in each row, so using one setting for both would
    // show. In the fourth row RGB takes the minimum while alpha is 128 - 100 = 28; in the last RGB
    // keeps the destination while alpha is 128 * 0.75 = 96.
    const struct {
        GLenum srcRGB, dstRGB, srcAlpha, dstAlpha, eqRGB, eqAlpha;
        int r, g, b, a;
    } cases[] = {
        {GL_ONE, GL_ONE, GL_ZERO, GL_ONE, GL_FUNC_ADD, GL_FUNC_ADD, 255, 220, 90, 100},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO, GL_FUNC_ADD, GL_FUNC_ADD, 130, 110,
         45, 128},
        {GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_FUNC_REVERSE_SUBTRACT, GL_MAX, 0, 20, 0, 128},
        {GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_MIN, GL_FUNC_SUBTRACT, 60, 100, 40, 28},
        {GL_ZERO, GL_ONE, GL_CONSTANT_ALPHA, GL_ZERO, GL_FUNC_ADD, GL_FUNC_ADD, 60, 120, 40, 96},
    };
    glBlendColor(0.5f, 0.25f, 1.0f, 0.75f);
    for (const auto &c : cases) {
        glBlendFuncSeparateEXT(c.srcRGB, c.dstRGB, c.srcAlpha, c.dstAlpha);
        glBlendEquationSeparate(c.eqRGB, c.eqAlpha);
        ASSERT_EQ(error(), (GLenum)GL_NO_ERROR);
        const GLuint p = blendOnce(dst, src);
        const int want[4] = {c.r, c.g, c.b, c.a}, got[4] = {red(p), green(p), blue(p), alpha(p)};
        for (int k = 0; k < 4; k++)
            EXPECT_LE(abs(got[k] - want[k]), 1)
                << std::hex << c.srcRGB << "/" << c.dstRGB << " " << c.srcAlpha << "/" << c.dstAlpha
                << " " << c.eqRGB << "/" << c.eqAlpha << " channel " << k;
    }
    // These values are what the last row above left behind, so the rows' order matters.
    // GL_BLEND_SRC, the older name, reports the RGB factor and not the alpha one.
    const struct {
        GLenum pname;
        GLint value;
    } queries[] = {{GL_BLEND_SRC, GL_ZERO},
                   {GL_BLEND_SRC_RGB, GL_ZERO},
                   {GL_BLEND_DST_RGB, GL_ONE},
                   {GL_BLEND_SRC_ALPHA, GL_CONSTANT_ALPHA},
                   {GL_BLEND_DST_ALPHA, GL_ZERO},
                   {GL_BLEND_EQUATION_RGB, GL_FUNC_ADD},
                   {GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD}};
    for (const auto &q : queries) {
        GLint v = -1;
        glGetIntegerv(q.pname, &v);
        EXPECT_EQ(v, q.value) << std::hex << q.pname;
    }
    // The combined calls must overwrite the separate alpha settings too; the values differ from
    // those the last row left, so a stale one would be noticed.
    glBlendFunc(GL_DST_ALPHA, GL_SRC_COLOR);
    glBlendEquation(GL_MIN);
    GLint srcAlpha = 0, dstAlpha = 0, eqAlpha = 0;
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eqAlpha);
    EXPECT_EQ(srcAlpha, GL_DST_ALPHA);
    EXPECT_EQ(dstAlpha, GL_SRC_COLOR);
    EXPECT_EQ(eqAlpha, GL_MIN);
}

// Refused calls record their error and change nothing.
TEST_F(FragmentOps, BadBlendArgumentsChangeNothing) {
    // The state every refused call must leave alone. Subtraction and 0.5 are not the defaults, so
    // a call that reset the state would be caught as well.
    glBlendEquation(GL_FUNC_SUBTRACT);
    glBlendColor(0.5f, 0.5f, 0.5f, 0.5f);
    glBlendFunc(GL_ONE, GL_ONE);
    // Lambdas without captures convert to plain function pointers, so each row can hold its own
    // call. The separate forms have one bad argument beside good ones, which must not be stored
    // either.
    const struct {
        void (*call)();
        GLenum error;
    } cases[] = {
        {[] { glBlendEquation(GL_ADD); }, GL_INVALID_ENUM},
        {[] { glBlendEquation(GL_LOGIC_OP); }, GL_INVALID_ENUM},
        {[] { glBlendFunc(GL_ONE, GL_SRC_ALPHA_SATURATE); }, GL_INVALID_ENUM},
        {[] { glBlendFunc(GL_CONSTANT_COLOR, 0x8005); }, GL_INVALID_ENUM},
        {[] { glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_SRC_ALPHA_SATURATE); },
         GL_INVALID_ENUM},
        {[] { glBlendFuncSeparate(GL_SRC_COLOR, GL_ONE, GL_ONE, GL_ONE); }, GL_INVALID_ENUM},
        {[] { glBlendEquationSeparate(GL_FUNC_ADD, GL_ADD); }, GL_INVALID_ENUM},
        {[] { glBlendEquationSeparateEXT(GL_LOGIC_OP, GL_MIN); }, GL_INVALID_ENUM},
        {[] {
             // Both calls are refused between glBegin and glEnd; the first error is kept until
             // read, so one check after glEnd collects it.
             glBegin(GL_POINTS);
             glBlendEquation(GL_MIN);
             glBlendColor(1, 1, 1, 1);
             glEnd();
         },
         GL_INVALID_OPERATION},
    };
    for (const auto &c : cases) {
        c.call();
        EXPECT_EQ(error(), c.error);
        // Read straight from the context's state, because a query could hide a stored value that
        // was wrong. The baseline is not set again between rows.
        EXPECT_EQ(ctx->state.color_BlendEquation, (GLenum)GL_FUNC_SUBTRACT);
        EXPECT_EQ(ctx->state.color_BlendColor_R, 0.5f);
        EXPECT_EQ(ctx->state.color_BlendSrcFunction, (GLenum)GL_ONE);
        EXPECT_EQ(ctx->state.color_BlendDestFunction, (GLenum)GL_ONE);
        EXPECT_EQ(ctx->state.color_BlendDestAlpha, (GLenum)GL_ONE);
        EXPECT_EQ(ctx->state.color_BlendEquationAlpha, (GLenum)GL_FUNC_SUBTRACT);
    }
}

// Lists record the calls; the colour-buffer group saves and restores them.
TEST_F(FragmentOps, ListsAndAttributeStacksCarryBlendState) {
    // GL_COMPILE records without executing, which is why the checks after glEndList still find the
    // defaults.
    glNewList(1, GL_COMPILE);
    glBlendColor(0.25f, 0.5f, 0.75f, 1.0f);
    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    // Recorded after the combined equation call, so on replay alpha ends with GL_MAX and RGB keeps
    // reverse subtraction.
    glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_MAX);
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ZERO, GL_ONE);
    glSampleCoverage(0.25f, GL_TRUE);
    glEndList();
    EXPECT_EQ(ctx->state.color_BlendEquation, (GLenum)GL_FUNC_ADD);
    EXPECT_EQ(ctx->state.color_BlendColor_G, 0.0f);
    EXPECT_EQ(ctx->state.multisample_CoverageValue, 1.0f);
    // Both groups are needed: the blend state belongs to the colour-buffer group, the coverage
    // value and its invert flag to the multisample group.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_MULTISAMPLE_BIT);
    glCallList(1);
    EXPECT_EQ(ctx->state.color_BlendEquation, (GLenum)GL_FUNC_REVERSE_SUBTRACT);
    EXPECT_EQ(ctx->state.color_BlendColor_G, 0.5f);
    EXPECT_EQ(ctx->state.color_BlendEquationAlpha, (GLenum)GL_MAX);
    EXPECT_EQ(ctx->state.color_BlendSrcAlpha, (GLenum)GL_ZERO);
    EXPECT_EQ(ctx->state.multisample_CoverageValue, 0.25f);
    EXPECT_EQ(ctx->state.multisample_CoverageInvert, GL_TRUE);
    glPopAttrib();
    EXPECT_EQ(ctx->state.color_BlendEquation, (GLenum)GL_FUNC_ADD);
    EXPECT_EQ(ctx->state.color_BlendColor_G, 0.0f);
    EXPECT_EQ(ctx->state.color_BlendEquationAlpha, (GLenum)GL_FUNC_ADD);
    EXPECT_EQ(ctx->state.color_BlendSrcAlpha, (GLenum)GL_ONE);
    EXPECT_EQ(ctx->state.multisample_CoverageValue, 1.0f);
    EXPECT_EQ(ctx->state.multisample_CoverageInvert, GL_FALSE);
    // the popped equation reaches the next draw
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glClearColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4ub(0x10, 0x10, 0x10, 0x10);
    rect(0, 0, 64, 64);
    // Addition gives 128 + 16 = 144 = 0x90 in each channel. Reverse subtraction left over from the
    // list would give 0x70 in RGB.
    EXPECT_EQ(pixel(3, 3), 0x90909090u);
    EXPECT_EQ(error(), (GLenum)GL_NO_ERROR);
}

// Wrapping operations at both ends of the 8-bit range, through the pass, depth-fail and
// single-fragment paths, and under a write mask.
TEST_F(FragmentOps, StencilWrapsAtZeroAndMaximum) {
    // A write mask limits which bits of the result are stored: 0 - 1 wraps to 0xFF but mask 0x0F
    // stores just the low half, 0x0F, and 0xFF + 1 wraps to 0 but keeps the high half, 0xF0. The
    // last two rows show the operations that stop at the ends instead.
    const struct {
        GLenum op;
        GLint stored, mask, expected;
    } cases[] = {
        {GL_INCR_WRAP, 255, 0xFF, 0},
        {GL_INCR_WRAP, 0, 0xFF, 1},
        {GL_INCR_WRAP, 127, 0xFF, 128},
        {GL_DECR_WRAP, 0, 0xFF, 255},
        {GL_DECR_WRAP, 5, 0xFF, 4},
        {GL_DECR_WRAP, 0, 0x0F, 0x0F},
        {GL_INCR_WRAP, 0xFF, 0x0F, 0xF0},
        {GL_INCR, 255, 0xFF, 255},
        {GL_DECR, 0, 0xFF, 0},
    };
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.op << " from " << c.stored);
        for (int path = 0; path < 3; path++) {
            // The clear obeys the stencil mask, so it is opened first; otherwise a mask of 0x0F
            // from an earlier row would leave old high bits in place.
            glStencilMask(0xFF);
            glClearStencil(c.stored);
            glClearDepth(path == 1 ? 0.0 : 1.0);  // path 1: every fragment fails the depth test
            glClear(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glStencilMask((GLuint)c.mask);
            if (path == 1) {
                glEnable(GL_DEPTH_TEST);
                // The operation goes in one slot and the others keep, so the value can change just
                // through the path under test.
                glStencilOp(GL_KEEP, c.op, GL_KEEP);
            } else {
                // With the depth test off a fragment counts as passing it, so the third operation
                // applies.
                glDisable(GL_DEPTH_TEST);
                glStencilOp(GL_KEEP, GL_KEEP, c.op);
            }
            if (path == 2) {
                glBegin(GL_POINTS);
                glVertex2f(4.5f, 4.5f);
                glEnd();
            } else {
                rect(0, 0, 64, 64);
            }
            EXPECT_EQ(stencil(4, 4), c.expected) << "path " << path;
            ASSERT_EQ(error(), (GLenum)GL_NO_ERROR);
        }
    }
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR_WRAP);
    // Two past GL_INCR_WRAP is one past GL_DECR_WRAP, so it names no operation. The call must be
    // refused whole, leaving the pass operation set just before.
    glStencilOp(GL_INCR_WRAP + 2, GL_KEEP, GL_KEEP);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    GLint pass = 0;
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &pass);
    EXPECT_EQ(pass, GL_INCR_WRAP);
}

// No sample buffers: the state is kept and reported, and drawing does not change with it.
TEST_F(FragmentOps, MultisampleStateIsStoredOnly) {
    GLint samples = -1, buffers = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(buffers, 0);
    // Multisampling starts enabled even without sample buffers, unlike the three sample modes
    // checked next.
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
    for (GLenum cap : {GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_ALPHA_TO_ONE, GL_SAMPLE_COVERAGE})
        EXPECT_FALSE(glIsEnabled(cap));
    GLfloat value = 0;
    GLboolean invert = GL_TRUE;
    glGetFloatv(GL_SAMPLE_COVERAGE_VALUE, &value);
    glGetBooleanv(GL_SAMPLE_COVERAGE_INVERT, &invert);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(invert, GL_FALSE);

    // Values are clamped to 0..1 when stored. The last row leaves 0 behind, which the final check
    // of this test relies on.
    const struct { GLfloat given, stored; } values[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.25f, 0.0f}};
    for (const auto &v : values) {
        glSampleCoverageARB(v.given, GL_TRUE);
        glGetFloatv(GL_SAMPLE_COVERAGE_VALUE_ARB, &value);
        EXPECT_EQ(value, v.stored);
    }
    glGetBooleanv(GL_SAMPLE_COVERAGE_INVERT, &invert);
    EXPECT_EQ(invert, GL_TRUE);

    // The enable group saves the switches but not the coverage value, so popping it below restores
    // the former and leaves the latter at 0.
    glPushAttrib(GL_ENABLE_BIT);
    for (GLenum cap : {GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_ALPHA_TO_ONE, GL_SAMPLE_COVERAGE})
        glEnable(cap);
    glDisable(GL_MULTISAMPLE);
    glColor4ub(10, 20, 30, 40);
    rect(0, 0, 64, 64);
    EXPECT_EQ(pixel(1, 1), 0x280A141Eu);  // alpha not made one, nothing left uncovered
    glPopAttrib();
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
    EXPECT_FALSE(glIsEnabled(GL_SAMPLE_COVERAGE));

    glBegin(GL_TRIANGLES);
    glSampleCoverage(0.5f, GL_FALSE);
    glEnd();
    EXPECT_EQ(error(), (GLenum)GL_INVALID_OPERATION);
    glGetFloatv(GL_SAMPLE_COVERAGE_VALUE, &value);
    // Still the 0 from the last row of the table, not the 0.5 given between glBegin and glEnd.
    EXPECT_EQ(value, 0.0f);
}

}  // namespace
