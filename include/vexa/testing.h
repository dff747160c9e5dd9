// Off-screen contexts for tests and tools: a context with its buffers but no window.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define VEXA_TEST_BACK    0x1u
#define VEXA_TEST_DEPTH   0x2u
#define VEXA_TEST_STENCIL 0x4u
#define VEXA_TEST_ACCUM   0x8u
#define VEXA_TEST_ALL     (VEXA_TEST_BACK | VEXA_TEST_DEPTH | VEXA_TEST_STENCIL | VEXA_TEST_ACCUM)

// Creates a context of width x height with the requested buffers and makes it current on the
// calling thread. Returns null when storage cannot be had or the size is not positive.
__attribute__((visibility("default"))) void *vexaTestCreateContext(int width, int height,
                                                                   unsigned flags);
// Makes ctx current on the calling thread (null: no current context).
__attribute__((visibility("default"))) void vexaTestMakeCurrent(void *ctx);
// Releases everything the context owns and its storage; clears the thread slot if it was current.
__attribute__((visibility("default"))) void vexaTestDestroyContext(void *ctx);

#ifdef __cplusplus
}
#endif
