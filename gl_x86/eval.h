#pragma once
#include "glcore.h"

struct __glEvaluatorMachine {
    GLint reserved;
};

// Component count of a map target, or -1 for an enum that names no map.
GLint __glEvalComputeK(GLenum target);
