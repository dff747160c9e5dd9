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
};
