// Long runs: many contexts made and released, and many frames on one context. The sanitizer
// flavour's leak checker fails the run on anything left behind.
#include <gtest/gtest.h>

#include "long_run.h"

TEST(LongRuns, TenThousandContextsWithTexturesAndLists) {
    int failed = 0;
    for (int i = 0; i < 10000; i++) failed += longrun::contextCycle() ? 0 : 1;
    EXPECT_EQ(failed, 0);
}

TEST(LongRuns, HundredThousandSmallFrames) {
    const VexaConfig config = {VEXA_RGBA, 24, 0, 0, 0};
    unsigned char pixels[8 * 8 * 4];
    VexaContext *c = vexaCreateContext(&config, nullptr);
    ASSERT_TRUE(c && vexaMakeCurrent(c, pixels, GL_UNSIGNED_BYTE, 8, 8, 0, 1));
    for (int k = 0; k < 100000; k++) longrun::smallFrame(k);
    EXPECT_EQ(pixels[1], 128);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    vexaDestroyContext(c);
}
