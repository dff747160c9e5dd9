#pragma once
#include "glcore.h"

struct __glLightMachine {
    GLint reserved;
};

// Stores the current colour into the colour-material property.
void __glChangeMaterialColor(__glContextRec *ctx);
// Rebuilds the active-light list and the derived light state.
void __glValidateLighting(__glContextRec *ctx);
// Rebuilds only the active-light list.
void LinkLights(__glContextRec *ctx);
