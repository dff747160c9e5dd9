#pragma once
#include "glcore.h"

struct __glVertexArrayMachine {
    GLint reserved;
};
