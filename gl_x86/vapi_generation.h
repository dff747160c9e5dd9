#pragma once
#include "glcore.h"

struct __glVertexMachine {
    void *CacheAllocation;
    GLuint XformNeeds;
    GLuint VapiNeeds;
};
