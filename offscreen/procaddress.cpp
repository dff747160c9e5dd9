// Function addresses by name: every exported gl* entry point and the vexa* interface.
#include <GL/gl.h>
#include <vexa/offscreen.h>

#include "offscreen/named_procs.h"

namespace {

#define VEXA_PROC(name) NAMED_PROC(VexaProc, name)
const NamedProc<VexaProc> kProcs[] = {
#include "gl_entry_points.inc"
    // clang-format off
    VEXA_PROC(vexaCreateContext)
    VEXA_PROC(vexaDestroyContext)
    VEXA_PROC(vexaMakeCurrent)
    VEXA_PROC(vexaGetCurrentContext)
    VEXA_PROC(vexaGetDepthBuffer)
    VEXA_PROC(vexaGetProcAddress)
    VEXA_PROC(vexaGetColorBuffer)
    VEXA_PROC(vexaSwapBuffers)
    VEXA_PROC(vexaSetFlushHook)
    VEXA_PROC(vexaCopyContext)
    VEXA_PROC(vexaRecordInvalidOperation)
    // clang-format on
};
#undef VEXA_PROC

}  // namespace

extern "C" VEXA_API VexaProc vexaGetProcAddress(const char *name) {
    return name ? lookUpProc(kProcs, name) : nullptr;
}
