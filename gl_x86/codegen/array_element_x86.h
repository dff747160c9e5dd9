// The array-element routine written as 32-bit x86 machine code (i386 builds).
#pragma once
#include "api/glcore.h"
#include "context/state.h"

typedef void (*__glArrayElementProc)(__glContextRec *ctx, GLint index);

// Writes the routine for the current arrays (key `needs`) into code slot `slot` of the
// context and returns it; null when the machine code does not cover needs or code memory
// cannot be had, and the C++ composition serves instead. Always null on other processors.
__glArrayElementProc __glEmitArrayElement(__glContextRec *ctx, GLuint needs, GLint slot);
// Releases the context's code slots.
void __glFreeArrayElementCode(__glContextRec *ctx);
