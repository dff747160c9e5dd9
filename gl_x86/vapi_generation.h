#pragma once
#include "glcore.h"

struct __glVertexMachine {
    void *CacheAllocation;
    GLuint XformNeeds;
    GLuint VapiNeeds;
};

// The vertex transform processor's needs for the current state.
GLuint calcVapiNeeds(__glContextRec *ctx);
// Finds or builds the processor for vertex.VapiNeeds and size (3 or 4) and installs it.
void vapi_MakeTransformer(__glContextRec *ctx, GLint size);
