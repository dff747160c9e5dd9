// Windows on the off-screen screen for the window tests.
#pragma once
#include <gtest/gtest.h>
#include <host/Screen.h>

#include <ZDirectGLWindow.h>
#include <vector>

#include "context/context.h"

// The context current on the calling thread.
inline __glContextRec *currentContext() {
    const int32_t slot = __glThreadSlot();
    return slot < 0 ? nullptr : (__glContextRec *)tls_get(slot);
}

// Colour buffers for a window whose buffers the core does not allocate yet; the core's own are
// used when it does. Call attach and detach with the context current.
struct TestColorBuffers {
    std::vector<GLuint> front, back;
    bool own = false;
    void attach(__glContextRec *ctx) {
        if (ctx->buffer.ColorFront) return;
        size_t n = (size_t)ctx->buffer.Width * ctx->buffer.Height;
        front.assign(n, 0);
        back.assign(n, 0);
        ctx->buffer.ColorFront = front.data();
        if (ctx->buffer.ColorBackEnabled) ctx->buffer.ColorBack = back.data();
        own = true;
    }
    void detach(__glContextRec *ctx) {
        if (!own) return;
        ctx->buffer.ColorFront = ctx->buffer.ColorBack = nullptr;
        own = false;
    }
};

// A fresh off-screen screen per test.
struct WindowTest : ::testing::Test {
    static constexpr int SW = 160, SH = 120;
    void SetUp() override {
        ASSERT_TRUE(zhost_use_offscreen_screen(SW, SH, Z_RGB32));
        zhost_fill_screen(0x00123456);
    }
    std::vector<uint32_t> readWindow(const ZWindow *w, int width, int height) {
        std::vector<uint32_t> px((size_t)width * height);
        EXPECT_TRUE(zhost_read_window(w, px.data(), width, height));
        return px;
    }
    // The refresh thread repaints a window of the class while holding its current lock; reading
    // under the lock too never sees half a repaint.
    std::vector<uint32_t> readWindow(ZDirectGLWindow *w, int width, int height) {
        w->MakeCurrent();
        std::vector<uint32_t> px = readWindow(static_cast<const ZWindow *>(w), width, height);
        w->ReleaseCurrent();
        return px;
    }
};
