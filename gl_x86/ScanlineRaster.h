// The back-end procedure table (__glDriverProcs).
#pragma once
#include "glcore.h"

// Each entry takes the context explicitly, so the table holds no state of its own. Only the
// triangle fill takes further arguments.
struct __glDriverProcs {
    void (*triangleFillFrontUnordered)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*lockClipList)(__glContextRec *ctx);
    void (*unlockClipList)(__glContextRec *ctx);
    void (*callback_StoreFrontScanline)(__glContextRec *ctx);
    void (*callback_ProcChange)(__glContextRec *ctx);
    void (*callback_GetOffsetBias)(__glContextRec *ctx);
};
