// The primitive machine: processor caches, cull masks, edge flag, provoking vertex.
#pragma once
#include "glcore.h"

struct __glPrimitiveMachine {
    void (*End)(__glContextRec *ctx);
    GLubyte EdgeTag;
    GLubyte CullAndMask;
    GLubyte CullXorMask;
    GLubyte FacingXorMask;
    void *CacheAllocation;
    GLuint CacheCurrentNeeds;
    __glCtxProc CacheProcess[10];  // per primitive type, or null
    __glCtxProc CacheEnd[10];
};

#define __GL_PRIMITIVE_TYPES 10

// The primitive processors' needs mask for the current state.
GLuint calcPrimitiveProcessorNeeds(__glContextRec *ctx);
