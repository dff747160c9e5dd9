#pragma once
#include "glcore.h"

struct __glLineMachine {
    GLint reserved;
};
