#pragma once
#include "glcore.h"

struct __glFeedbackMachine {
    GLint reserved;
};

// Installs the feedback procedures over the 53 rasterization slots.
void rasSetFeedbackProcs(__glContextRec *ctx);
