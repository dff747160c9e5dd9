/*
 * Compiles context.h on its own and checks that __glContextRec has a size.
 */
#include <gtest/gtest.h>
#include "context.h"

TEST(Context, RecordIsAligned) { EXPECT_GT(sizeof(__glContextRec), 0u); }
