// The contexts the fuzzer renders into: off-screen, with a chosen set of buffers.
#pragma once

typedef void *FuzzHandle;

// Flags: bit 0 back buffer, 1 depth, 2 stencil, 3 accumulation. The context is made current.
FuzzHandle fuzzCreateContext(int width, int height, unsigned flags);
void fuzzMakeCurrent(FuzzHandle ctx);
// Gives the current context new buffers of width x height.
void fuzzResize(FuzzHandle ctx, int width, int height);
void fuzzDestroyContext(FuzzHandle ctx);
