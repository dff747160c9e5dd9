/*
 * Holds the flag that triangle fill checks before using span procedures.
 */
#pragma once
#include "glcore.h"

struct __glSoftScanProcs {
    GLboolean valid;
};
