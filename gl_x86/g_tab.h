// The dispatch table: 209 slots, one per recordable GL call.
#pragma once
#include "glcore.h"

#define __GL_PROC_TABLE_SLOTS 209

struct __glProcTable {
    void (*slot[__GL_PROC_TABLE_SLOTS])(void);
};
