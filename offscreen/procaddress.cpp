// Function addresses by name: every exported gl* entry point and the vexa* interface.
#include <string.h>

#include <GL/gl.h>
#include <vexa/offscreen.h>

namespace {

struct NamedProc {
    const char *name;
    VexaProc proc;
};

#define VEXA_PROC(name) {#name, reinterpret_cast<VexaProc>(name)},
const NamedProc kProcs[] = {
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
    if (!name) return nullptr;
    for (const NamedProc &p : kProcs)
        if (strcmp(p.name, name) == 0) return p.proc;
    return nullptr;
}
