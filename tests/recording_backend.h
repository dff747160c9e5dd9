// A back end that records which of its notification slots were called, in order.
#pragma once
#include <string>
#include <vector>

#include "context/context.h"

// Keeps one log of slot names, shared by every user of the header, and fills it from small
// callbacks that are generated by a macro and placed in a context's procs table. The log is a
// static inside the accessor, so it is built on first use. Installing the callbacks also empties
// it, so the order is install, make the GL calls, then read the log.
struct RecordingBackend {
    static std::vector<std::string> &calls() {
        static std::vector<std::string> log;
        return log;
    }
};

#define RECORDER(slot) \
    static void record_##slot(__glContextRec *) { RecordingBackend::calls().push_back(#slot); }
RECORDER(depthFunc)
RECORDER(setDepthState)
RECORDER(colorClear)
RECORDER(setColorState)
RECORDER(stencilFunc)
RECORDER(setStencilState)
RECORDER(polyStippleMask)
RECORDER(setPolyStippleState)
RECORDER(blendEnable)
RECORDER(SetPolyState)
RECORDER(scissorRect)
RECORDER(setScissorState)
RECORDER(setTextureState)
RECORDER(setFogState)
RECORDER(finish)
RECORDER(flush)
#undef RECORDER

// Some specific slots and some group slots; the rest stay empty.
static inline void installRecordingBackend(__glContextRec *ctx) {
    __glDriverProcs &p = ctx->procs;
    p.depthFunc = record_depthFunc;
    p.setDepthState = record_setDepthState;
    p.colorClear = record_colorClear;
    p.setColorState = record_setColorState;
    p.stencilFunc = record_stencilFunc;
    p.setStencilState = record_setStencilState;
    p.polyStippleMask = record_polyStippleMask;
    p.setPolyStippleState = record_setPolyStippleState;
    p.blendEnable = record_blendEnable;
    p.SetPolyState = record_SetPolyState;
    p.scissorRect = record_scissorRect;
    p.setScissorState = record_setScissorState;
    p.setTextureState = record_setTextureState;
    p.setFogState = record_setFogState;
    p.finish = record_finish;
    p.flush = record_flush;
    // The log outlives any single context, so names from an earlier run would otherwise stay in
    // front of the new ones.
    RecordingBackend::calls().clear();
}
