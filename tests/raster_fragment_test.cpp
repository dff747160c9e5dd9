// The span fragment pipeline: depth, stencil, alpha, blending, logical operations, masks,
// scissor and fog, each against expectations computed here.
#include "raster_helpers.h"
#include "raster/rasScanline.h"

namespace {

// Draws small scenes and compares colour, depth and stencil read back from the buffers with
// expected values held in tables or computed beside the draw. Tests start from the base SetUp,
// which maps object coordinates to window pixels and clears colour to 0, depth to 1 and stencil to
// 0. GL state set in a loop stays set for the next pass, so each pass sets again what its
// expectation depends on before it draws. A few fog and pixel-store tests skip drawing and call
// the rasterizer functions directly with hand-built values.
struct Fragments : RasterTest {};

struct DepthCase {
    GLenum func;
    bool less, equal, greater;  // passes when incoming <, =, > stored
};
const DepthCase depthCases[] = {{GL_NEVER, false, false, false},  {GL_LESS, true, false, false},
                                {GL_EQUAL, false, true, false},   {GL_LEQUAL, true, true, false},
                                {GL_GREATER, false, false, true}, {GL_NOTEQUAL, true, false, true},
                                {GL_GEQUAL, false, true, true},   {GL_ALWAYS, true, true, true}};

// Incoming depths lie below, at and above the stored 0.5. All three values, and the object z that
// objZ makes of them (0.5, 0, -0.5), are exact in binary, so the equal case is a true equality and
// needs no tolerance.
TEST_F(Fragments, EveryDepthFunctionWithAndWithoutWrites) {
    for (const DepthCase &c : depthCases)
        for (GLboolean write : {GL_TRUE, GL_FALSE})
            for (GLfloat incoming : {0.25f, 0.5f, 0.75f}) {
                // glClear obeys the depth mask, and the previous pass may have left it at
                // GL_FALSE. Without this line the stored depth would not go back to 0.5.
                glDepthMask(GL_TRUE);
                glClearDepth(0.5);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(c.func);
                glDepthMask(write);
                glColor3f(1, 1, 1);
                rect(8, 8, 40, 40, incoming);
                bool pass = incoming < 0.5f ? c.less : (incoming == 0.5f ? c.equal : c.greater);
                SCOPED_TRACE(testing::Message() << std::hex << c.func << std::dec << " write "
                                                << (int)write << " z " << incoming);
                EXPECT_EQ(pixel(20, 20) != 0, pass);
                // Depth changes only if the test passes and writes are on: GL_GREATER with 0.75
                // stores 0.75 when write is GL_TRUE and leaves 0.5 when it is GL_FALSE, though the
                // colour is drawn both times.
                EXPECT_FLOAT_EQ(depth(20, 20), pass && write ? incoming : 0.5f);
                // The rectangle ends at 40, so this pixel must still hold the clear colour.
                EXPECT_EQ(pixel(50, 50), 0u);
            }
}

// Setters whose state the span routines are chosen by must take effect without an enable in
// between.
TEST_F(Fragments, DepthFunctionAndMasksReachTheNextSpan) {
    glEnable(GL_DEPTH_TEST);
    glClearDepth(0.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // The depth function is still the GL default, GL_LESS, so 0.75 against 0.5 is rejected. This
    // draw also makes the renderer pick its routines for that state before the setters below
    // change it.
    rect(8, 8, 40, 40, 0.75f);
    EXPECT_EQ(pixel(20, 20), 0u);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    rect(8, 8, 40, 40, 0.75f);
    EXPECT_NE(pixel(20, 20), 0u);
    EXPECT_FLOAT_EQ(depth(20, 20), 0.5f);
    glDepthMask(GL_TRUE);
    // The masked draw before this left 0.5 in the buffer, so 0.75 still passes GL_GREATER. Had it
    // written depth, this draw would fail as 0.75 > 0.75.
    rect(8, 8, 40, 40, 0.75f);
    EXPECT_FLOAT_EQ(depth(20, 20), 0.75f);
}

// GL puts the reference on the left of the comparison: GL_LESS passes when ref < stored, so ref 1
// passes against stored 2 and fails against stored 0.
struct StencilCase {
    GLenum func;
    GLint ref;
    GLubyte stored;
    bool pass;
};
const StencilCase stencilCases[] = {
    {GL_NEVER, 1, 1, false},   {GL_ALWAYS, 1, 0, true},   {GL_LESS, 1, 2, true},
    {GL_LESS, 1, 0, false},    {GL_LEQUAL, 1, 1, true},   {GL_LEQUAL, 2, 1, false},
    {GL_GREATER, 2, 1, true},  {GL_GREATER, 1, 1, false}, {GL_GEQUAL, 1, 1, true},
    {GL_GEQUAL, 0, 1, false},  {GL_EQUAL, 3, 3, true},    {GL_EQUAL, 3, 2, false},
    {GL_NOTEQUAL, 3, 2, true}, {GL_NOTEQUAL, 3, 3, false}};

TEST_F(Fragments, EveryStencilFunction) {
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (const StencilCase &c : stencilCases) {
        // The stored value is planted through the clear, which works because the stencil write
        // mask is still at its default of all ones.
        glClearStencil(c.stored);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glStencilFunc(c.func, c.ref, 0xFF);
        glColor3f(1, 1, 1);
        rect(0, 0, 64, 64);
        EXPECT_EQ(pixel(7, 7) != 0, c.pass)
            << std::hex << c.func << " ref " << c.ref << " stored " << (int)c.stored;
    }
}

// The expected byte is (stored & ~writeMask) | (result & writeMask). Replacing 0xF0 by the
// reference 0x35 under mask 0x0F keeps the high half and takes the low one, giving 0xF5. GL_INCR
// and GL_DECR clamp, so 255 and 0 stay where they are.
struct StencilOpCase {
    GLenum op;
    GLuint writeMask;
    GLubyte stored, expected;
};
const StencilOpCase stencilOpCases[] = {{GL_KEEP, 0xFF, 7, 7},       {GL_ZERO, 0xFF, 7, 0},
                                        {GL_REPLACE, 0xFF, 7, 0x35}, {GL_REPLACE, 0x0F, 0xF0, 0xF5},
                                        {GL_REPLACE, 0x00, 7, 7},    {GL_INCR, 0xFF, 7, 8},
                                        {GL_INCR, 0xFF, 255, 255},   {GL_DECR, 0xFF, 7, 6},
                                        {GL_DECR, 0xFF, 0, 0},       {GL_INVERT, 0xFF, 0x0F, 0xF0}};

TEST_F(Fragments, StencilOperationsOnPassFailAndDepthFail) {
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    for (const StencilOpCase &c : stencilOpCases)
        for (int which = 0; which < 3; which++) {  // 0 stencil fails, 1 depth fails, 2 both pass
            // The stencil clear is subject to the write mask, so the mask is opened here and
            // narrowed to the case's value only after the clear.
            glStencilMask(0xFF);
            glClearStencil(c.stored);
            glClearDepth(0.5);
            glClear(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glStencilMask(c.writeMask);
            glStencilFunc(which == 0 ? GL_NEVER : GL_ALWAYS, 0x35, 0xFF);
            GLenum keep = GL_KEEP;
            // The operation goes into just the slot for the chosen outcome and the other two keep
            // the value, so for a row that changes the stencil, a wrong slot shows up as an
            // unchanged byte.
            glStencilOp(which == 0 ? c.op : keep, which == 1 ? c.op : keep,
                        which == 2 ? c.op : keep);
            // Against the stored 0.5 under GL_LESS, 0.75 makes the depth test fail and 0.25 makes
            // it pass. When the stencil test fails the depth is not reached.
            rect(0, 0, 64, 64, which == 1 ? 0.75f : 0.25f);
            EXPECT_EQ(stencil(9, 9), c.expected) << std::hex << c.op << " case " << which;
        }
}

struct BlendCase {
    GLenum src, dst;
};
// Reference blend factor for channel c (0 to 2 colour, 3 alpha), with S and D scaled to 0..1. The
// alpha factors ignore c, except that GL_SRC_ALPHA_SATURATE is 1 for alpha itself. For the colours
// used below it is min(160, 255 - 90) / 255 = 160/255.
static double factor(GLenum f, const double S[4], const double D[4], int c) {
    switch (f) {
    case GL_ZERO: return 0;
    case GL_ONE: return 1;
    case GL_SRC_COLOR: return S[c];
    case GL_ONE_MINUS_SRC_COLOR: return 1 - S[c];
    case GL_DST_COLOR: return D[c];
    case GL_ONE_MINUS_DST_COLOR: return 1 - D[c];
    case GL_SRC_ALPHA: return S[3];
    case GL_ONE_MINUS_SRC_ALPHA: return 1 - S[3];
    case GL_DST_ALPHA: return D[3];
    case GL_ONE_MINUS_DST_ALPHA: return 1 - D[3];
    case GL_SRC_ALPHA_SATURATE: return c == 3 ? 1 : fmin(S[3], 1 - D[3]);
    }
    // Reached only for a factor outside the switch; the lists used below stay within it.
    return -1;
}

TEST_F(Fragments, EveryBlendFactorPair) {
    const GLenum srcs[] = {GL_ZERO,
                           GL_ONE,
                           GL_DST_COLOR,
                           GL_ONE_MINUS_DST_COLOR,
                           GL_SRC_ALPHA,
                           GL_ONE_MINUS_SRC_ALPHA,
                           GL_DST_ALPHA,
                           GL_ONE_MINUS_DST_ALPHA,
                           GL_SRC_ALPHA_SATURATE};
    const GLenum dsts[] = {GL_ZERO,      GL_ONE,
                           GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                           GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                           GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
    const double S[4] = {200 / 255.0, 100 / 255.0, 40 / 255.0, 160 / 255.0};
    const double D[4] = {60 / 255.0, 120 / 255.0, 240 / 255.0, 90 / 255.0};
    glEnable(GL_BLEND);
    for (GLenum sf : srcs)
        for (GLenum df : dsts) {
            glClearColor((GLfloat)D[0], (GLfloat)D[1], (GLfloat)D[2], (GLfloat)D[3]);
            glClear(GL_COLOR_BUFFER_BIT);
            // The destination is read back because the buffer holds bytes: the expectation must
            // start from the values the blender really sees, not from D before rounding.
            const GLuint cleared = pixel(5, 5);
            glBlendFunc(sf, df);
            glColor4ub(200, 100, 40, 160);
            rect(0, 0, 64, 64);
            GLuint p = pixel(5, 5);
            const int got[4] = {red(p), green(p), blue(p), alpha(p)};
            double dst[4];
            const int db[4] = {red(cleared), green(cleared), blue(cleared), alpha(cleared)};
            for (int c = 0; c < 4; c++) dst[c] = db[c] / 255.0;
            for (int c = 0; c < 4; c++) {
                // Sums above full scale saturate: GL_ONE/GL_ONE gives red 200 + 60 = 260, expected
                // as 255. The tolerance leaves one step for rounding:
                // GL_SRC_ALPHA/GL_ONE_MINUS_SRC_ALPHA gives red 125.49 + 22.35 = 147.84, so 147
                // and 148 both pass.
                double e = 255 * (S[c] * factor(sf, S, dst, c) + dst[c] * factor(df, S, dst, c));
                EXPECT_NEAR(got[c], fmin(e, 255), 1.01)
                    << std::hex << sf << "/" << df << " channel " << c;
            }
        }
}

TEST_F(Fragments, LogicalOperationsReplaceBlending) {
    glClearColor(0x0F / 255.0f, 0xF0 / 255.0f, 0x55 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    glColor4ub(0xFF, 0xFF, 0x0F, 0xFF);
    rect(0, 0, 64, 64);
    // Channel by channel: 0x0F ^ 0xFF = 0xF0, 0xF0 ^ 0xFF = 0x0F, 0x55 ^ 0x0F = 0x5A, and alpha
    // 0xFF ^ 0xFF = 0. Additive blending would have given 0xFF, 0xFF, 0x64, 0xFF instead.
    EXPECT_EQ(pixel(3, 3), 0x00F00F5Au);
}

struct AlphaCase {
    GLenum func;
    bool below, equal, above;
};
const AlphaCase alphaCases[] = {{GL_NEVER, false, false, false},  {GL_LESS, true, false, false},
                                {GL_EQUAL, false, true, false},   {GL_LEQUAL, true, true, false},
                                {GL_GREATER, false, false, true}, {GL_NOTEQUAL, true, false, true},
                                {GL_GEQUAL, false, true, true},   {GL_ALWAYS, true, true, true}};

TEST_F(Fragments, EveryAlphaFunctionLeavesDepthAloneOnFailure) {
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_DEPTH_TEST);
    // Depth accepts everything, so only the alpha test can reject a fragment here.
    glDepthFunc(GL_ALWAYS);
    for (const AlphaCase &c : alphaCases)
        for (int a : {100, 128, 200}) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // The reference is the same fraction that alpha byte 128 converts to, which the equal
            // column relies on.
            glAlphaFunc(c.func, 128 / 255.0f);
            glColor4ub(255, 255, 255, (GLubyte)a);
            rect(0, 0, 64, 64, 0.25f);
            bool pass = a < 128 ? c.below : (a == 128 ? c.equal : c.above);
            EXPECT_EQ(pixel(1, 1) != 0, pass) << std::hex << c.func << " alpha " << std::dec << a;
            // A fragment rejected by alpha must not reach the depth write, so the cleared 1.0
            // remains.
            EXPECT_FLOAT_EQ(depth(1, 1), pass ? 0.25f : 1.0f);
        }
}

TEST_F(Fragments, ColourAndDepthWriteMasks) {
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Kept as stored bytes, so the masked channels can be compared exactly, whatever rounding the
    // clear applied.
    const GLuint before = pixel(0, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glColor4f(1, 1, 1, 1);
    rect(0, 0, 64, 64, 0.25f);
    GLuint p = pixel(10, 10);
    EXPECT_EQ(red(p), 255);
    EXPECT_EQ(green(p), green(before));
    EXPECT_EQ(blue(p), 255);
    EXPECT_EQ(alpha(p), alpha(before));
    // The depth test is on and passes, but the mask blocks the write, leaving the 1.0 cleared in
    // SetUp.
    EXPECT_FLOAT_EQ(depth(10, 10), 1.0f);
}

// Every primitive type, with wide lines and large points, writes only inside the scissor box.
TEST_F(Fragments, ScissorBoxBoundsEveryWrite) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(10, 12, 20, 7);
    glColor3f(1, 1, 1);
    glLineWidth(4);
    glPointSize(4);
    for (GLenum mode : {GL_TRIANGLES, GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP}) {
        // The scissor limits this clear too. Pixels outside the box are still zero from SetUp, and
        // stay so as long as no mode writes there; the ASSERT below ends the test at the first one
        // that does.
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(mode);
        if (mode == GL_TRIANGLES) {
            // The slanted side is x + y = 65, and the far corner of the box is 30 + 19 = 49, so
            // the triangle covers the whole box and all 20 * 7 pixels must be drawn.
            glVertex2f(-5, -5), glVertex2f(70, -5), glVertex2f(-5, 70);
        } else {
            // The vertices zigzag from x 1.5 to 63.6 and y 4.5 to 20.9, so they cross the box and
            // leave it on every side. Their even count lets GL_LINES use them all.
            for (int k = 0; k < 24; k++) glVertex2f(1.5f + 2.7f * k, 4.5f + (k % 5) * 4.1f);
        }
        glEnd();
        int inside = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                bool in = x >= 10 && x < 30 && y >= 12 && y < 19;
                if (!in) {
                    ASSERT_EQ(pixel(x, y), 0u) << "mode " << mode << " at " << x << "," << y;
                }
                inside += pixel(x, y) != 0;
            }
        EXPECT_GT(inside, 0) << "mode " << mode;
        if (mode == GL_TRIANGLES) {
            EXPECT_EQ(inside, 20 * 7);
        }
    }
}

TEST_F(Fragments, LastColumnAndRowAreDrawn) {
    glColor3f(1, 1, 1);
    // The far edges lie on the window border. Pixel 63 has its centre at 63.5 and is inside, while
    // 59 at 59.5 is not.
    rect(60, 60, 64, 64);
    EXPECT_NE(pixel(63, 63), 0u);
    EXPECT_NE(pixel(60, 60), 0u);
    EXPECT_EQ(pixel(59, 59), 0u);
}

// Fog factors from eye z.
struct FogCase {
    GLenum mode;
    GLfloat density, start, end, eyeZ, factor;
};
// The distance is the absolute value of eye z, so both signs appear. Linear is (end - |z|) / (end
// - start), clamped to 0..1: (10 - 6) / 8 = 0.5, while 12 gives -0.25, hence 0, and 1 gives 9/8,
// hence 1. Equal start and end count as full fog. The exponential rows all come to e^-1, as 0.5 *
// 2 = 1 and (0.25 * 4)^2 = 1.
const FogCase fogCases[] = {
    {GL_LINEAR, 1, 2, 10, -6, 0.5f},        {GL_LINEAR, 1, 2, 10, 12, 0.0f},
    {GL_LINEAR, 1, 2, 10, 1, 1.0f},         {GL_LINEAR, 1, 5, 5, 3, 0.0f},
    {GL_EXP, 0.5f, 0, 1, -2, 0.36787944f},  {GL_EXP2, 0.5f, 0, 1, 2, 0.36787944f},
    {GL_EXP2, 0.25f, 0, 1, -4, 0.36787944f}};

TEST_F(Fragments, FogFactorsForEveryMode) {
    for (const FogCase &c : fogCases) {
        glFogi(GL_FOG_MODE, (GLint)c.mode);
        glFogf(GL_FOG_DENSITY, c.density);
        glFogf(GL_FOG_START, c.start);
        glFogf(GL_FOG_END, c.end);
        EXPECT_NEAR(calcFog(ctx, c.eyeZ), c.factor, 1e-6)
            << std::hex << c.mode << std::dec << " z " << c.eyeZ;
    }
}

TEST_F(Fragments, FogSettersCheckTheirArguments) {
    glFogf(GL_FOG_DENSITY, -1);
    // Reading the error also clears it, so each check sees only the call just before it.
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glFogi(GL_FOG_MODE, GL_ONE);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    // The colour needs four components, so the scalar setter refuses it; the vector form below
    // accepts it and clamps 2 to 1 and -1 to 0.
    glFogf(GL_FOG_COLOR, 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    const GLfloat colour[4] = {2, -1, 0.5f, 1};
    glFogfv(GL_FOG_COLOR, colour);
    EXPECT_FLOAT_EQ(ctx->state.fog_Color_R, 1.0f);
    EXPECT_FLOAT_EQ(ctx->state.fog_Color_G, 0.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Fragments, SpanFogBlendsTowardsTheFogColour) {
    glEnable(GL_FOG);
    const GLfloat colour[4] = {0, 0, 1, 1};
    glFogfv(GL_FOG_COLOR, colour);
    // a span whose fog factor runs from 1 (no fog) to 0 (all fog)
    __glShade sh = {};
    // The factor drops by 1/32 per pixel, a step exact in binary, so it is 1 at pixel 0, 0.5 at 16
    // and 0 at 32. The span needs 33 pixels to include both ends.
    sh.dfdx = -1.0f / 32;
    __glFragment f = {};
    // Fragment colours run from 0 to 255, unlike the fog colour, which is set in 0..1. The row
    // does not come from the fragment but from ScanlineY, set next.
    f.color_R = 255, f.color_A = 255, f.x = 0, f.f = 1.0f;
    ctx->buffer.ScanlineY = 3;
    rasProcessScanline(ctx, &f, &sh, 33);
    EXPECT_EQ(pixel(0, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixel(32, 3) & 0xFFFFFF, 0x0000FFu);
    // Halfway each channel is 127.5, so either neighbouring byte is accepted.
    EXPECT_NEAR(red(pixel(16, 3)), 127, 1);
    EXPECT_NEAR(blue(pixel(16, 3)), 127, 1);
}

TEST_F(Fragments, LinearFogWithEqualStartAndEndGivesTheFogColour) {
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 3);
    glFogf(GL_FOG_END, 3);
    const GLfloat fogColour[4] = {0, 1, 0, 1};
    glFogfv(GL_FOG_COLOR, fogColour);
    GLfloat c[4] = {255, 0, 0, 255};
    // With start equal to end the linear formula would divide by zero; the result must be the
    // plain fog colour, scaled to the fragment's range, so green 1 becomes 255.
    __glFogFragmentSlow(ctx, c, -7);
    EXPECT_FLOAT_EQ(c[0], 0);
    EXPECT_FLOAT_EQ(c[1], 255);
}

TEST_F(Fragments, StoredPixelsPassTheTests) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    // The threshold 0.5 lies at 127.5 on the byte scale, so 128 is the lowest alpha that passes
    // and 127 the highest that fails.
    const GLfloat half[4] = {255, 255, 255, 128}, low[4] = {255, 255, 255, 127};
    rasStorePixel(ctx, 4, 4, half, 0.5f);
    rasStorePixel(ctx, 5, 4, low, 0.5f);
    rasStorePixel(ctx, 64, 4, half, 0.5f);  // outside the clip box: dropped
    EXPECT_NE(pixel(4, 4), 0u);
    EXPECT_EQ(pixel(5, 4), 0u);
}

}  // namespace
