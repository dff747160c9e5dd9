/*
 * Checks off-screen contexts made for tests: creation leaves the new context current, so GL calls
 * can follow at once, a width or height below one yields null, and destroying the context leaves
 * none current.
 */
#include <host/OS.h>

#include "gl_fixture.h"

#include "api/g_api.h"

TEST_F(GLContextTest, FixtureContextIsCurrentAndAligned) {
    EXPECT_EQ(__glGetCurrentContext(), ctx);
    EXPECT_EQ((uintptr_t)ctx % 32, 0u);
    EXPECT_TRUE(ctx->buffer.ColorBackEnabled);
    EXPECT_STREQ(ctx->info.renderer, "V4.1 Software Software");
}

TEST(OffscreenContext, RejectsBadSizesAndClearsTheSlotOnDestroy) {
    EXPECT_EQ(vexaTestCreateContext(0, 10, 0), nullptr);
    EXPECT_EQ(vexaTestCreateContext(10, -1, 0), nullptr);
    void *c = vexaTestCreateContext(8, 8, 0);
    ASSERT_NE(c, nullptr);
    vexaTestDestroyContext(c);
    EXPECT_EQ(__glGetCurrentContext(), nullptr);
    vexaTestDestroyContext(nullptr);
}

TEST(OffscreenContext, SingleBufferedContextDrawsToTheFrontBuffer) {
    void *c = vexaTestCreateContext(8, 8, VEXA_TEST_DEPTH);
    ASSERT_NE(c, nullptr);
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_FRONT);
    glClearColor(0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Blue sits in the low byte, so blue with alpha 0 reads as 0x000000FF.
    EXPECT_EQ(((__glContextRec *)c)->buffer.ColorFront[0], 0xFFu);
    vexaTestDestroyContext(c);
}
