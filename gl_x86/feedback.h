#pragma once
#include "glcore.h"

struct __glFeedbackMachine {
    GLint reserved;
};
