/*
 * Checks the context structure from the inside, by reading its fields and calling internal
 * functions instead of GL entry points. Each test builds its own BareContext and works on its ctx,
 * so changes to one context do not carry into the next test. Environment switches are set before
 * the context is built and removed afterwards, because they belong to the whole process. The error
 * codes gathered by the hook are also shared, and must be cleared before use.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "bare_context.h"
#include "context/context.h"

namespace {

// The hook is a plain function that receives only the context and a code, so it records into a
// global.
std::vector<GLenum> g_hookCodes;
void recordError(__glContextRec *, GLenum code) { g_hookCodes.push_back(code); }

}  // namespace

TEST(Context, InitialValuesDifferingFromTheStandardAreKept) {
    BareContext c;
    const rasState &s = c.ctx->state;
    EXPECT_EQ(c.ctx->info.state_h_version, 0x42527FE2u);
    EXPECT_EQ(s.poly_SmoothEnabled, 1);
    EXPECT_EQ(s.color_DitherEnabled, 0);
    for (unsigned char byte : s.polyStippleMask) ASSERT_EQ(byte, 0);
    // Colours are held on a 0 to 255 scale, so full intensity is 255 and not 1.
    EXPECT_EQ(s.current_Color_R, 255.0f);
    EXPECT_EQ(s.current_UserColor_A, 255.0f);
    EXPECT_FLOAT_EQ(s.poly_OffsetR, 2.0f / 16777215.0f);
    EXPECT_EQ(s.drawBuffer, (GLenum)GL_BACK);
    // The two draw buffer fields start out different, so neither can be used in place of the
    // other.
    EXPECT_EQ(s.drawBufferReturn, (GLenum)GL_FRONT);
    EXPECT_EQ(c.ctx->info.textureMaxS, 1024);
    EXPECT_EQ(c.ctx->transform.maxWindowDimension, 2048);
    EXPECT_EQ(c.ctx->renderMode, (GLenum)GL_RENDER);
    EXPECT_EQ(c.ctx->stencilBufferBits, 8);
    EXPECT_EQ(c.ctx->primitive.End, &__glNop);
    EXPECT_EQ(c.ctx->valid.MVPMatrixType, -1);
    // The texture generation checks are spread over units 0 to 3, so setting up the first unit
    // alone would not pass.
    EXPECT_EQ(s.texture_s[2].eyePlaneEquation_X, 1.0f);
    EXPECT_EQ(s.texture_t[3].objectPlaneEquation_Y, 1.0f);
    EXPECT_EQ(s.texture_r[0].eyePlaneEquation_X, 0.0f);
    EXPECT_EQ(s.texture_q[1].mode, (GLenum)GL_EYE_LINEAR);
}

TEST(Context, ClipInfoStartsWithRoomForThirtyTwoRectangles) {
    BareContext c;
    ASSERT_NE(c.ctx->clipInfo, nullptr);
    EXPECT_EQ(c.ctx->clipInfo->clips_allocated, 32u);
    EXPECT_EQ(c.ctx->clipInfo->width, 1);
    EXPECT_FALSE(c.ctx->clipInfo->connected);
}

TEST(Context, FirstErrorIsKeptAndEveryErrorReachesTheHook) {
    BareContext c;
    g_hookCodes.clear();
    c.ctx->methods.error = recordError;
    __glSetError(c.ctx, GL_INVALID_ENUM);
    // The second error must not replace the first in the context, yet the hook still sees both, in
    // order.
    __glSetError(c.ctx, GL_INVALID_VALUE);
    EXPECT_EQ(c.ctx->error, (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(g_hookCodes, (std::vector<GLenum>{GL_INVALID_ENUM, GL_INVALID_VALUE}));
}

TEST(Context, SoftwareStrings) {
    BareContext c;
    __glSetStrings(c.ctx);
    EXPECT_STREQ(c.ctx->info.vendor, "Tarn");
    EXPECT_STREQ(c.ctx->info.version, "1.1");
    EXPECT_STREQ(c.ctx->info.renderer, "V4.1 Software Software");
    EXPECT_STREQ(c.ctx->info.extensions, "GL_EXT_abgr GL_EXT_ABGR GL_ARB_multitexture ");
}

TEST(Context, AcceleratorNamesChangeTheStrings) {
    BareContext c;
    c.ctx->info.hwRenderer = "Rast";
    c.ctx->info.hwGeometry = "Geo";
    __glSetStrings(c.ctx);
    EXPECT_STREQ(c.ctx->info.comboStrings[1], "V4.1 Geo Rast");
    // With both names set, slot 2 stays empty; with only a renderer, as below, it is filled.
    EXPECT_EQ(c.ctx->info.comboStrings[2], nullptr);
    EXPECT_STREQ(c.ctx->info.extensions, "GL_EXT_abgr GL_EXT_ABGR GL_ARB_multitexture ");
    __glSetStrings(c.ctx);  // rebuilding frees the old copies
    c.ctx->info.hwGeometry = nullptr;
    __glSetStrings(c.ctx);
    EXPECT_STREQ(c.ctx->info.comboStrings[1], "V4.1 Software Rast");
    // This compares addresses: both slots must point to one string, and a separate copy with the
    // same text would fail.
    EXPECT_EQ(c.ctx->info.comboStrings[2], c.ctx->info.comboStrings[1]);
}

// A null printed text means that nothing may be announced.
struct DebugCase {
    const char *value;
    int stored;
    const char *printed;
};

class DebugSwitch : public ::testing::TestWithParam<DebugCase> {};

TEST_P(DebugSwitch, ParsesClampsAndAnnounces) {
    const DebugCase &dc = GetParam();
    setenv("ZGL_DEBUG_OTHER", dc.value, 1);
    // Capture begins before the context is built and ends after the inner scope has destroyed it,
    // so the announcement made in between is caught.
    testing::internal::CaptureStderr();
    {
        BareContext c;
        EXPECT_EQ(c.ctx->info.debugOther, dc.stored);
    }
    std::string out = testing::internal::GetCapturedStderr();
    unsetenv("ZGL_DEBUG_OTHER");
    EXPECT_EQ(out.find("ZGL_DEBUG_OTHER enabled at level") != std::string::npos,
              dc.printed != nullptr);
    if (dc.printed) {
        EXPECT_NE(out.find(dc.printed), std::string::npos) << out;
    }
}

// Values above 255 are clamped, and negative or unreadable ones become 0. Prefixes choose the
// base: "0x10" is 16 and "010" is octal 8. Level 0 is silent.
INSTANTIATE_TEST_SUITE_P(
    Levels, DebugSwitch,
    ::testing::Values(DebugCase{"300", 255, "level 255 \n"}, DebugCase{"0", 0, nullptr},
                      DebugCase{"0x10", 16, "level 16 \n"}, DebugCase{"010", 8, "level 8 \n"},
                      DebugCase{"-5", 0, nullptr}, DebugCase{"junk", 0, nullptr}));

TEST(Context, SoftwarePathSwitches) {
    setenv("ZGL_SHOW_SOFTWARE", "1", 1);
    // The variable is present but holds "0", so the switch must follow its value and not its mere
    // presence.
    setenv("ZGL_NO_SOFTWARE", "0", 1);
    {
        BareContext c;
        EXPECT_EQ(c.ctx->software.PathColorEnable, 1);
        EXPECT_EQ(c.ctx->software.PathDisable, 0);
    }
    unsetenv("ZGL_SHOW_SOFTWARE");
    unsetenv("ZGL_NO_SOFTWARE");
}
