#pragma once
#include "glcore.h"

struct __glSelectMachine {
    GLint reserved;
};

// Installs the selection procedures over the 53 rasterization slots.
void rasSetSelectProcs(__glContextRec *ctx);
