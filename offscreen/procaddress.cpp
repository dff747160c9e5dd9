// Function addresses by name: every exported gl* entry point and the vexa* interface.
#include <GL/gl.h>
#include <vexa/offscreen.h>

#include "api/calls.h"
#include "offscreen/named_procs.h"

// The entry points by the lists of api/calls.h, so that every call added there is found.
extern "C" {
// The lists give names without their prefix, which is pasted on here: an entry Begin would declare
// glBegin.
#define VEXA_DECLARE(name, ret, params)        ret gl##name params;
#define VEXA_DECLARE_SLOT_E(name, ret, params) VEXA_DECLARE(name, ret, params)
#define VEXA_DECLARE_SLOT_I(name, ret, params)
// Pasting the shape argument onto the macro name makes the choice, so a new shape needs a macro in
// both sets.
#define VEXA_DECLARE_SLOT(index, name, ret, params, args, shape, record) \
    VEXA_DECLARE_SLOT_##shape(name, ret, params)
#define VEXA_DECLARE_DIRECT(name, ret, params, args)      VEXA_DECLARE(name, ret, params)
// Converting entries list no return type, so void is filled in.
#define VEXA_DECLARE_CONVERTING(name, params, slot, args) VEXA_DECLARE(name, void, params)
// The table below expands the same five lists; a list added there must be declared here too.
__GL_RECORDED_SLOTS(VEXA_DECLARE_SLOT)
__GL_DIRECT_CALLS(VEXA_DECLARE_DIRECT)
__GL_CONVERTING_ENTRIES(VEXA_DECLARE_CONVERTING)
__GL_UNIT_VECTOR_ENTRIES(VEXA_DECLARE_CONVERTING)
__GL_OWN_ENTRIES(VEXA_DECLARE)
}

namespace {

#define VEXA_PROC(name)      NAMED_PROC(VexaProc, name)
// The cast drops the real signature, so a caller must cast back to it before calling.
#define VEXA_GL(name)        {"gl" #name, reinterpret_cast<VexaProc>(gl##name)},
#define VEXA_GL_SLOT_E(name) VEXA_GL(name)
#define VEXA_GL_SLOT_I(name)
#define VEXA_GL_SLOT(index, name, ret, params, args, shape, record) VEXA_GL_SLOT_##shape(name)
#define VEXA_GL_DIRECT(name, ret, params, args)                     VEXA_GL(name)
#define VEXA_GL_CONVERTING(name, params, slot, args)                VEXA_GL(name)
#define VEXA_GL_OWN(name, ret, params)                              VEXA_GL(name)
// The core names of the GL_ARB_multitexture calls: the same functions.
#define VEXA_CORE(name) {#name, reinterpret_cast<VexaProc>(name##ARB)},
// For n = 2 and t = f this gives glMultiTexCoord2f and glMultiTexCoord2fv, which lead to
// glMultiTexCoord2fARB and glMultiTexCoord2fvARB.
#define VEXA_CORE_TEXCOORD(n, t) \
    VEXA_CORE(glMultiTexCoord##n##t) VEXA_CORE(glMultiTexCoord##n##t##v)
// Makes eight entries for one size: four types, each with its plain and its v form.
#define VEXA_CORE_TEXCOORDS(n) \
    VEXA_CORE_TEXCOORD(n, d)   \
    VEXA_CORE_TEXCOORD(n, f) VEXA_CORE_TEXCOORD(n, i) VEXA_CORE_TEXCOORD(n, s)
const NamedProc<VexaProc> kProcs[] = {
    __GL_RECORDED_SLOTS(VEXA_GL_SLOT) __GL_DIRECT_CALLS(VEXA_GL_DIRECT)
        __GL_CONVERTING_ENTRIES(VEXA_GL_CONVERTING) __GL_UNIT_VECTOR_ENTRIES(VEXA_GL_CONVERTING)
            __GL_OWN_ENTRIES(VEXA_GL_OWN) VEXA_CORE(glActiveTexture)
                VEXA_CORE(glClientActiveTexture) VEXA_CORE_TEXCOORDS(1) VEXA_CORE_TEXCOORDS(2)
                    VEXA_CORE_TEXCOORDS(3) VEXA_CORE_TEXCOORDS(4)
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

}  // namespace

// A null name gives null without a search.
extern "C" VEXA_API VexaProc vexaGetProcAddress(const char *name) {
    return name ? lookUpProc(kProcs, name) : nullptr;
}
