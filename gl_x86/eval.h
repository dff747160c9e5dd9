#pragma once
#include "glcore.h"

struct __glEvaluatorMachine {
    GLint reserved;
};
