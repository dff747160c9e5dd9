/*
 * Holds the display-list machine, whose whole state is one untyped pointer.
 */
#pragma once
#include "glcore.h"

struct __glListMachine {
    void *shared;
};
