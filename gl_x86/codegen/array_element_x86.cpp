// The array-element routine built instruction by instruction. The context and the index stay
// in EBX and ESI; every context field is reached by its absolute address, so a routine belongs
// to its context. Components are converted to floats on the x87 stack (integers and doubles)
// or copied (floats) into the call arguments or straight into the current values. Slots that
// can behave differently at run time (vertex, colour, the hinted unit-0 pair) are called
// through the table pointer the context holds when the routine runs.
#include "codegen/array_element_x86.h"

#include <stddef.h>
#include <string.h>

#include "context/context.h"

#if defined(__i386__)
#include "codegen/assembler.h"

namespace {

const GLint kSlots = 8;
// Outgoing arguments: the context and up to four floats, keeping ESP 16-byte aligned at calls
// (entry 12 mod 16, two pushes, this).
const int32_t kFrame = 20;

// Needs bits this form covers: edge flag, texture units 0 and 1, colour, normal, vertex.
// Units 2 and 3, buffer-held arrays and anything added later go to the C++ composition.
const GLuint kCovered = (1u << 23) - 1;

// Normal codes of the needs: 4 GL_FLOAT, 5 GL_DOUBLE. The integer normals' scaling would
// round differently on the x87 stack, so they stay with the C++ composition.
bool covers(GLuint needs) {
    const GLuint normal = (needs >> 16) & 7;
    return (needs & ~kCovered) == 0 && (normal == 0 || normal >= 4);
}

// EAX := pointer + index * skip, both read from the context now.
void elementAddress(asmState *st, const __glClientArray &a, const GLint &skip) {
    asm_MOV_RR(st, ASM_EAX, ASM_ESI);
    asm_MOV_RM(st, ASM_ECX, asm_Abs(&skip));
    asm_IMUL_AR(st, ASM_ECX);
    asm_ADD_RM(st, ASM_EAX, asm_Abs(&a.pointer));
}

// Component k of the element at EAX, as a float, into dst.
void component(asmState *st, GLenum type, GLint k, asmMem dst) {
    switch (type) {
    case GL_FLOAT:
        asm_MOV_RM(st, ASM_EDX, asm_Mem(ASM_EAX, 4 * k));
        asm_MOV_MR(st, ASM_EDX, dst);
        return;
    case GL_SHORT: asm_FILD_16(st, asm_Mem(ASM_EAX, 2 * k)); break;
    case GL_INT: asm_FILD_32(st, asm_Mem(ASM_EAX, 4 * k)); break;
    default: asm_FLD_64(st, asm_Mem(ASM_EAX, 8 * k)); break;
    }
    asm_FSTP_32(st, dst);
}

void constant(asmState *st, GLfloat value, asmMem dst) {
    int32_t bits;
    memcpy(&bits, &value, sizeof bits);
    asm_MOV_RI(st, ASM_EDX, bits);
    asm_MOV_MR(st, ASM_EDX, dst);
}

// size components, then the defaults of the missing ones, into count floats at dst[0..].
void components(asmState *st, GLenum type, GLint size, GLint count, const GLfloat *defaults,
                asmMem (*at)(void *, GLint), void *base) {
    for (GLint k = 0; k < count; k++)
        if (k < size)
            component(st, type, k, at(base, k));
        else
            constant(st, defaults[k], at(base, k));
}

asmMem argument(void *, GLint k) { return asm_Mem(ASM_ESP, 4 + 4 * k); }
asmMem field(void *base, GLint k) { return asm_Abs((GLfloat *)base + k); }

// Calls the slot at `offset` of the table in use, the context as first argument.
void callSlot(asmState *st, __glContextRec *ctx, size_t offset) {
    asm_MOV_MR(st, ASM_EBX, asm_Mem(ASM_ESP, 0));
    asm_MOV_RM(st, ASM_EAX, asm_Abs(&ctx->procTable));
    asm_CALL_M(st, asm_Mem(ASM_EAX, (int32_t)offset));
}

const GLfloat kTexDefaults[4] = {0.0f, 0.0f, 0.0f, 1.0f};

void edgeFlag(asmState *st, __glContextRec *ctx) {
    elementAddress(st, ctx->state.vertexArray_EdgeFlag, ctx->vertexArray.edgeFlagSkip);
    asm_MOVZX_32_8_RM(st, ASM_EDX, asm_Mem(ASM_EAX, 0));
    asm_MOV_MR(st, ASM_EDX, asm_Abs(&ctx->primitive.EdgeTag));
}

// Unit 0 pairs of any type and single floats go through the TexCoord2fv slot, which the intake
// hints point at the batch (as glTexCoord2 does); everything else is stored into the unit's
// current coordinates.
void texture(asmState *st, __glContextRec *ctx, GLint unit) {
    const __glClientArray &a = ctx->state.vertexArray_TexCoord[unit];
    elementAddress(st, a, ctx->vertexArray.texCoordSkip[unit]);
    if (unit == 0 && (a.size == 2 || (a.size == 1 && a.type == GL_FLOAT))) {
        components(st, a.type, a.size, 2, kTexDefaults, argument, nullptr);
        return callSlot(st, ctx, offsetof(__glProcTable, TexCoord2fv));
    }
    components(st, a.type, a.size, 4, kTexDefaults, field, &ctx->state.current_Texture[unit]);
}

size_t colorSlot(GLenum type, GLint size) {
    static const size_t kThree[8] = {
        offsetof(__glProcTable, Color3bv), offsetof(__glProcTable, Color3ubv),
        offsetof(__glProcTable, Color3sv), offsetof(__glProcTable, Color3usv),
        offsetof(__glProcTable, Color3iv), offsetof(__glProcTable, Color3uiv),
        offsetof(__glProcTable, Color3fv), offsetof(__glProcTable, Color3dv)};
    static const size_t kFour[8] = {
        offsetof(__glProcTable, Color4bv), offsetof(__glProcTable, Color4ubv),
        offsetof(__glProcTable, Color4sv), offsetof(__glProcTable, Color4usv),
        offsetof(__glProcTable, Color4iv), offsetof(__glProcTable, Color4uiv),
        offsetof(__glProcTable, Color4fv), offsetof(__glProcTable, Color4dv)};
    const GLint k = type == GL_DOUBLE ? 7 : (GLint)(type - GL_BYTE);
    return size == 4 ? kFour[k] : kThree[k];
}

// The colour slot in place does the conversion, clamping and colour material.
void color(asmState *st, __glContextRec *ctx) {
    const __glClientArray &a = ctx->state.vertexArray_Color;
    elementAddress(st, a, ctx->vertexArray.colorSkip);
    asm_MOV_MR(st, ASM_EAX, asm_Mem(ASM_ESP, 4));
    callSlot(st, ctx, colorSlot(a.type, a.size));
}

void normal(asmState *st, __glContextRec *ctx) {
    const __glClientArray &a = ctx->state.vertexArray_Normal;
    rasState &s = ctx->state;
    elementAddress(st, a, ctx->vertexArray.normalSkip);
    component(st, a.type, 0, asm_Abs(&s.current_Normal_X));
    component(st, a.type, 1, asm_Abs(&s.current_Normal_Y));
    component(st, a.type, 2, asm_Abs(&s.current_Normal_Z));
}

void vertex(asmState *st, __glContextRec *ctx) {
    const __glClientArray &a = ctx->state.vertexArray_Vertex;
    elementAddress(st, a, ctx->vertexArray.vertexSkip);
    const GLint count = a.size == 4 ? 4 : 3;
    components(st, a.type, a.size, count, kTexDefaults, argument, nullptr);
    callSlot(st, ctx,
             count == 4 ? offsetof(__glProcTable, Vertex4fv) : offsetof(__glProcTable, Vertex3fv));
}

bool on(GLboolean flag) { return flag == 1; }

void writeRoutine(asmState *st, __glContextRec *ctx) {
    const rasState &s = ctx->state;
    asm_PUSH_R(st, ASM_EBX);
    asm_PUSH_R(st, ASM_ESI);
    asm_MOV_RM(st, ASM_EBX, asm_Mem(ASM_ESP, 12));
    asm_MOV_RM(st, ASM_ESI, asm_Mem(ASM_ESP, 16));
    asm_SUB_RI(st, ASM_ESP, kFrame);
    if (on(s.vertexArray_EdgeFlagArrayEnabled)) edgeFlag(st, ctx);
    for (GLint u = 0; u < 2; u++)
        if (on(s.vertexArray_TexCoordArrayEnabled[u])) texture(st, ctx, u);
    if (on(s.vertexArray_ColorArrayEnabled)) color(st, ctx);
    if (on(s.vertexArray_NormalArrayEnabled)) normal(st, ctx);
    if (on(s.vertexArray_VertexArrayEnabled)) vertex(st, ctx);
    asm_ADD_RI(st, ASM_ESP, kFrame);
    asm_POP(st, ASM_ESI);
    asm_POP(st, ASM_EBX);
    asm_RET(st);
}

}  // namespace

__glArrayElementProc __glEmitArrayElement(__glContextRec *ctx, GLuint needs, GLint slot) {
    __glVertexArrayMachine &m = ctx->vertexArray;
    if (!m.drawElementEmit || !covers(needs)) return nullptr;
    uint8_t *code = __glOpenCodeSlot(&m.codeSlots, kSlots, slot);
    if (!code) return nullptr;
    asmState st;
    asm_Begin(&st, code, __GL_CODE_SLOT_BYTES, 1);
    writeRoutine(&st, ctx);
    if (!__glCloseCodeSlots(&m.codeSlots) || st.error != ASM_OK) return nullptr;
    __glArrayElementProc proc;
    memcpy(&proc, &code, sizeof proc);
    return proc;
}

void __glFreeArrayElementCode(__glContextRec *ctx) {
    __glFreeCodeSlots(&ctx->vertexArray.codeSlots);
}

#else

__glArrayElementProc __glEmitArrayElement(__glContextRec *, GLuint, GLint) { return nullptr; }
void __glFreeArrayElementCode(__glContextRec *) {}

#endif
