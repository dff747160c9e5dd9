// Test fixture: a current off-screen context for each test.
#pragma once
#include <gtest/gtest.h>
#include <string.h>
#include <vexa/testing.h>

#include <vector>

#include "context/context.h"

struct GLContextTest : ::testing::Test {
    __glContextRec *ctx = nullptr;
    virtual int width() const { return 64; }
    virtual int height() const { return 64; }
    virtual unsigned flags() const { return VEXA_TEST_ALL; }
    void SetUp() override {
        ctx = (__glContextRec *)vexaTestCreateContext(width(), height(), flags());
        ASSERT_NE(ctx, nullptr);
    }
    void TearDown() override { vexaTestDestroyContext(ctx); }
    // The depth buffer as bit patterns: comparable with == whatever floats it holds.
    std::vector<uint32_t> depthBits() const {
        std::vector<uint32_t> bits((size_t)ctx->buffer.Width * ctx->buffer.Height);
        memcpy(bits.data(), ctx->buffer.Depth, bits.size() * sizeof(uint32_t));
        return bits;
    }
};
