// Declarations of the GL call handlers: __glim_* run a call at once, __gllc_* record it into
// the open display list, __glle_* execute one list record. All take the context first.
#pragma once
#include "api/g_tab.h"

#define __GL_IMMED_DECL(index, name, ret, params, args, shape, record) \
    ret __glim_##name __GL_CTX_PARAMS params;
#define __GL_COMPILE_DECL(index, name, ret, params, args, shape, record) \
    ret __gllc_##name __GL_CTX_PARAMS params;
#define __GL_DIRECT_DECL(name, ret, params, args) ret __glim_##name __GL_CTX_PARAMS params;
#define __GL_EXECUTE_DECL(opcode, name) \
    GLint __glle_##name(__glContextRec *ctx, const GLubyte *args);

// Immediate handlers of the table slots and of the direct calls.
__GL_RECORDED_SLOTS(__GL_IMMED_DECL)
__GL_DIRECT_CALLS(__GL_DIRECT_DECL)

// Compile handlers of the recorded slots.
__GL_RECORDED_SLOTS(__GL_COMPILE_DECL)

// Execute handlers of the list opcodes.
__GL_LIST_OPCODE_NAMES(__GL_EXECUTE_DECL)

#undef __GL_IMMED_DECL
#undef __GL_COMPILE_DECL
#undef __GL_DIRECT_DECL
#undef __GL_EXECUTE_DECL
