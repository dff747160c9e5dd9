#pragma once
#include "glcore.h"

struct __glLineMachine {
    GLint reserved;
};

// Draws the line between batch vertices a and b (the lineUnordered slot).
void __glRenderLineUnordered(__glContextRec *ctx, GLint a, GLint b);
