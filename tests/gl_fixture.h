// Test fixture: a current off-screen context for each test.
#pragma once
#include <gtest/gtest.h>
#include <vexa/testing.h>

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
};
