/*
 * Keeps two separate 16-entry pointer stacks, each with its own position pointer.
 */
#pragma once
#include "glcore.h"

struct __glAttributeMachine {
    void *stack[16];
    void **stackPointer;
    void *clientStack[16];
    void **clientStackPointer;
};
