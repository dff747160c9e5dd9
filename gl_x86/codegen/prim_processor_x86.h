// The primitive processors of the triangle types joined from prepared machine-code pieces
// (i386 builds).
#pragma once
#include "api/glcore.h"

// Joins the processor of `mode` for needs into code slot `slot` of the context and stores its
// entry and end handler; false when the pieces do not cover the type and needs or code memory
// cannot be had, and the C++ composition serves instead. Always false on other processors.
bool __glJoinPrimitiveProcessor(__glContextRec *ctx, GLuint needs, GLint mode, GLint slot,
                                __glCtxProc *entry, __glCtxProc *end);
// Releases the context's code slots.
void __glFreePrimitiveProcessorCode(__glContextRec *ctx);
