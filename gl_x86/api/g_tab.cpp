// The static dispatch tables and the switch back to immediate execution.
#include <stddef.h>
#include "context/context.h"
#include "api/handlers.h"

#define __GL_IMMED_ENTRY(index, name, ...)   __glim_##name,
#define __GL_COMPILE_ENTRY(index, name, ...) __gllc_##name,
// The opcode argument is dropped, so a handler's place in __glListExecTable comes from its row's
// position in the list alone.
#define __GL_EXEC_ENTRY(opcode, name)        __glle_##name,
#define __GL_CHECK_SLOT(index, name, ...)                                         \
    static_assert(offsetof(__glProcTable, name) == (index) * sizeof(__glCtxProc), \
                  "slot " #name " is at index " #index);

__GL_RECORDED_SLOTS(__GL_CHECK_SLOT)

const __glProcTable __glImmedTable = {__GL_RECORDED_SLOTS(__GL_IMMED_ENTRY)};

const __glProcTable __glLCompTable = {__GL_RECORDED_SLOTS(__GL_COMPILE_ENTRY)};

const __glListExecProc __glListExecTable[__GL_LIST_OPCODES] = {
    __GL_LIST_OPCODE_NAMES(__GL_EXEC_ENTRY)};

void __glSetToImmedTable(__glContextRec *ctx) {
    // Selects the context's own table, not the shared __glImmedTable.
    ctx->procTable = &ctx->immedTable;
    // Must change together with procTable: glCallList tests this flag instead of going through its
    // slot, and with 0 here it would call the recording handler.
    ctx->isRendering = 1;
}
