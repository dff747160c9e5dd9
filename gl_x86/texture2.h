#pragma once
#include "glcore.h"

struct __glTextureMachine {
    GLint ActiveUnits;
};
