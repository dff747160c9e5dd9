// The config list: which visuals get configs, and what each config has.
#include <gtest/gtest.h>
#include <X11/X.h>

#include "config.h"

namespace {

using winsys::Config;
using winsys::VisualDesc;

// Checks the configs that buildConfigs derives from X visuals, with no server needed because the
// visuals are written out by hand. These three are the usable ones: the first test feeds them in
// together and checks the fields, the order and the lookup by id. The second test passes visuals
// with other classes or mask layouts and expects an empty list.
const VisualDesc kRgb24 = {0x21, 24, TrueColor, 0xFF0000, 0xFF00, 0xFF};
const VisualDesc kArgb32 = {0x5e, 32, TrueColor, 0xFF0000, 0xFF00, 0xFF};
const VisualDesc kRgb565 = {0x22, 16, TrueColor, 0xF800, 0x7E0, 0x1F};

TEST(WinsysConfig, SixConfigsForEachUsableVisual) {
    std::vector<Config> list = winsys::buildConfigs({kRgb24, kRgb565, kArgb32});
    ASSERT_EQ(list.size(), 18u);
    for (size_t i = 0; i < list.size(); i++) {
        const Config &c = list[i];
        // Ids are the list position plus one, so 18 configs take 1 to 18, and 0 and 19 find
        // nothing below.
        EXPECT_EQ(c.id, (int)i + 1);
        // Addresses are compared: the lookup must point into this list, not at a copy.
        EXPECT_EQ(winsys::findConfig(list, c.id), &c);
        // Depth 24 is expected to carry 8 alpha bits just like depth 32, so both add up to 32
        // buffer bits and kRgb565 to 16.
        bool wide = c.visualDepth != 16;
        EXPECT_EQ(c.redBits, wide ? 8 : 5);
        EXPECT_EQ(c.greenBits, wide ? 8 : 6);
        EXPECT_EQ(c.blueBits, wide ? 8 : 5);
        EXPECT_EQ(c.alphaBits, wide ? 8 : 0);
        EXPECT_EQ(c.bufferBits, c.redBits + c.greenBits + c.blueBits + c.alphaBits);
        EXPECT_EQ(c.vexa.format, wide ? VEXA_BGRA : VEXA_RGB_565);
        EXPECT_EQ(c.vexa.doubleBuffer, c.doubleBuffer ? 1 : 0);
        EXPECT_EQ(c.vexa.depthBits, c.depthBits);
        EXPECT_EQ(c.vexa.stencilBits, c.stencilBits);
        EXPECT_EQ(c.vexa.accumBits, c.accumBits);
        EXPECT_TRUE(c.depthBits == 0 || c.depthBits == winsys::kDepthBits);
        EXPECT_EQ(c.stencilBits, c.depthBits ? winsys::kStencilBits : 0);
        if (c.accumBits) {
            EXPECT_EQ(c.depthBits, winsys::kDepthBits);
        }
    }
    // Per visual: single then double, each without, with depth/stencil, with accumulation too.
    for (int v = 0; v < 3; v++)
        for (int k = 0; k < 6; k++) {
            // For example list[8] is v = 1, k = 2: kRgb565, single buffered, with depth, stencil
            // and accumulation.
            const Config &c = list[v * 6 + k];
            EXPECT_EQ(c.visualId, (v == 0 ? kRgb24 : v == 1 ? kRgb565 : kArgb32).visualId);
            EXPECT_EQ(c.doubleBuffer, k >= 3);
            EXPECT_EQ(c.depthBits != 0, k % 3 != 0);
            EXPECT_EQ(c.accumBits != 0, k % 3 == 2);
        }
    EXPECT_EQ(winsys::findConfig(list, 0), nullptr);
    EXPECT_EQ(winsys::findConfig(list, 19), nullptr);
}

TEST(WinsysConfig, VisualsThePresenterCannotWriteGetNone) {
    const VisualDesc unusable[] = {
        {0x30, 24, DirectColor, 0xFF0000, 0xFF00, 0xFF},  // not TrueColor
        {0x31, 24, TrueColor, 0xFF, 0xFF00, 0xFF0000},    // blue in the high bits
        {0x32, 16, TrueColor, 0x7C00, 0x3E0, 0x1F},       // 5-5-5
        {0x33, 8, TrueColor, 0xE0, 0x1C, 0x3},
        {0x34, 30, TrueColor, 0x3FF00000, 0xFFC00, 0x3FF},
    };
    for (const VisualDesc &v : unusable)
        EXPECT_TRUE(winsys::buildConfigs({v}).empty()) << std::hex << v.visualId;
    EXPECT_TRUE(winsys::buildConfigs({}).empty());
}

}  // namespace
