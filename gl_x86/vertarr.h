#pragma once
#include "glcore.h"

struct __glVertexArrayMachine {
    GLint reserved;
};

// Brings the array-element routine up to date with the enabled arrays.
void __gl_MakeArrawElement_Slow(__glContextRec *ctx);
