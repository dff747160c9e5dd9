// Function addresses by name: every exported gl* entry point and the vexa* interface.
#include <GL/gl.h>
#include <vexa/offscreen.h>

#include "offscreen/named_procs.h"

namespace {

#define VEXA_PROC(name) NAMED_PROC(VexaProc, name)
// The core names of the GL_ARB_multitexture calls: the same functions.
#define VEXA_CORE(name) {#name, reinterpret_cast<VexaProc>(name##ARB)},
#define VEXA_CORE_TEXCOORD(n, t) \
    VEXA_CORE(glMultiTexCoord##n##t) VEXA_CORE(glMultiTexCoord##n##t##v)
#define VEXA_CORE_TEXCOORDS(n) \
    VEXA_CORE_TEXCOORD(n, d)   \
    VEXA_CORE_TEXCOORD(n, f) VEXA_CORE_TEXCOORD(n, i) VEXA_CORE_TEXCOORD(n, s)
const NamedProc<VexaProc> kProcs[] = {
#include "gl_entry_points.inc"
    VEXA_CORE(glActiveTexture) VEXA_CORE(glClientActiveTexture) VEXA_CORE_TEXCOORDS(1)
        VEXA_CORE_TEXCOORDS(2) VEXA_CORE_TEXCOORDS(3) VEXA_CORE_TEXCOORDS(4)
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
    VEXA_PROC(vexaGetVersion)
    // clang-format on
};
#undef VEXA_PROC
#undef VEXA_CORE
#undef VEXA_CORE_TEXCOORD
#undef VEXA_CORE_TEXCOORDS

}  // namespace

extern "C" VEXA_API VexaProc vexaGetProcAddress(const char *name) {
    return name ? lookUpProc(kProcs, name) : nullptr;
}
