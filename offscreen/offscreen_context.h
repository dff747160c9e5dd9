// The record behind a VexaContext handle: the core's context and what the caller bound it to.
#pragma once
#include <pthread.h>
#include <vexa/offscreen.h>

#include "context/context.h"

struct VexaContext {
    __glContextRec gc;  // first, so the core's record and the handle convert both ways
    VexaConfig config;
    void *allocation;
    // The caller's buffer (null: the library keeps the colour buffers).
    void *target;
    int width, height, rowLength, yUp;
    bool direct;  // the caller's buffer is the front buffer itself
    bool sized;   // the viewport has been set once
    bool bound;   // current on owner
    pthread_t owner;
    VexaFlushHook hook;
    void *hookUser;
};

// Writes the front buffer into the caller's buffer when it needs converting.
void vexaPublishFrame(VexaContext *c);
// Bytes of one pixel of a format, 0 for an unknown format.
int vexaFormatBytes(int format);
