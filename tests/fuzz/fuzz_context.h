// The contexts the fuzzer renders into: off-screen, with a chosen set of buffers.
#pragma once

typedef void *FuzzHandle;

// Flags: bit 0 back buffer, 1 depth, 2 stencil, 3 accumulation; bits 4-6 the pixel format;
// bit 7 the library keeps the colour buffers. The context is made current.
FuzzHandle fuzzCreateContext(int width, int height, unsigned flags);
// Makes ctx current again with its buffer (null: no current context).
void fuzzMakeCurrent(FuzzHandle ctx);
// Gives ctx, current on the calling thread, a new buffer of width x height.
void fuzzResize(FuzzHandle ctx, int width, int height);
void fuzzDestroyContext(FuzzHandle ctx);
