#pragma once
#include "glcore.h"

struct __glSelectMachine {
    GLint reserved;
};
