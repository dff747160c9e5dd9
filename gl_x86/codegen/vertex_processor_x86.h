// The vertex transform processor joined from prepared machine-code pieces (i386 builds).
#pragma once
#include "api/glcore.h"

// Joins the processor for needs and size (3 or 4) into code slot `slot` of the context and
// returns its entry; null when the pieces do not cover needs or code memory cannot be had, and
// the C++ composition serves instead. Always null on other processors.
const void *__glJoinVertexProcessor(__glContextRec *ctx, GLuint needs, GLint slot, GLint size);
// Releases the context's code slots.
void __glFreeVertexProcessorCode(__glContextRec *ctx);
