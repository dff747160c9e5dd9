// Fuzzer contexts through the test-context interface.
#include "fuzz_context.h"

#include <vexa/testing.h>

#include "context/context.h"

FuzzHandle fuzzCreateContext(int width, int height, unsigned flags) {
    return vexaTestCreateContext(width, height, flags & VEXA_TEST_ALL);
}

void fuzzMakeCurrent(FuzzHandle ctx) { vexaTestMakeCurrent(ctx); }

void fuzzResize(FuzzHandle ctx, int width, int height) {
    rasResizeBuffers((__glContextRec *)ctx, width, height);
}

void fuzzDestroyContext(FuzzHandle ctx) { vexaTestDestroyContext(ctx); }
