#pragma once
#include "glcore.h"

struct __glSelectMachine {
    GLint reserved;
};

// Installs the selection procedures over the 53 rasterization slots.
void rasSetSelectProcs(__glContextRec *ctx);
// Reports the point at batch slot `slot` to selection.
void __glSelectPoint(__glContextRec *ctx, GLint slot);
