#pragma once
#include "glcore.h"

struct __glLightMachine {
    GLint reserved;
};
