// The vertex transform processor as machine code: prepared pieces copied whole, one after the
// other, into a 4096-byte code slot. The pieces are written once per process with the encoder;
// they reach every field through the context pointer, so they suit every context and need no
// patching. Between pieces: ECX the context, EAX the batch slot, XMM4 the four clip
// coordinates; x, y, z stay in the arguments. Each lane does the C++ composition's
// arithmetic, single precision in the same order, so both store the same values.
#include "codegen/vertex_processor_x86.h"

#include <stddef.h>
#include <stdint.h>

#include "context/context.h"

#if defined(__i386__)
#include "codegen/assembler.h"

namespace {

const GLuint kCovered = __GL_VAPI_ALWAYS | __GL_VAPI_TEXTURE1 | __GL_VAPI_COLOR | __GL_VAPI_EDGE;
const int32_t kOne = 0x3F800000;  // 1.0f

// Three-component vertices under an affine combined matrix. With the division (projective
// matrices, four components) the composition measures faster; normals, materials, units 1..3,
// the colour sum, fog coordinates and user clip planes stay with it too.
bool covers(GLuint needs, GLint size) { return size == 3 && (needs & ~kCovered) == 0; }

enum Piece {
    Prefix,
    CopyTexture1,
    CopyColor,
    CopyEdgeFlag,
    ClipCoord,
    ClipCode,
    Window,
    Finish,
    PieceCount
};

// Offsets of the fields the pieces use from the context.
struct Fields {
    int32_t obj, clip, texture, color, window, code, edge, has;  // batch arrays
    int32_t curTexture, curColor, edgeTag, rows, center;
    int32_t current, callSize, group;
};

int32_t at(const __glContextRec *ctx, const void *field) { return __glContextOffset(ctx, field); }

Fields fieldsOf(const __glContextRec *ctx) {
    const __glVerticesMachine &v = ctx->vertices;
    const __glPrimitiveMachine &p = ctx->primitive;
    Fields f;
    f.obj = at(ctx, v.ObjX), f.clip = at(ctx, v.ClipX), f.texture = at(ctx, v.TextureX);
    f.color = at(ctx, v.FrontColorR), f.window = at(ctx, v.WindowX);
    f.code = at(ctx, v.ClipCode), f.edge = at(ctx, v.Edge), f.has = at(ctx, v.Has);
    f.curTexture = at(ctx, &ctx->state.current_Texture[0]);
    f.curColor = at(ctx, &ctx->state.current_Color_R);
    f.edgeTag = at(ctx, &p.EdgeTag), f.rows = at(ctx, ctx->vertex.mvpRows);
    f.center = at(ctx, &ctx->viewport.CenterX);
    static_assert(
        offsetof(__glViewportMachine, ScaleZ) == offsetof(__glViewportMachine, CenterX) + 20,
        "centre x, y, z and scale x, y, z are consecutive floats");
    f.current = at(ctx, &p.CurrentVertex), f.callSize = at(ctx, &p.CallSize);
    f.group = at(ctx, &p.GroupProcessor);
    return f;
}

const int32_t kBatchStride = (int32_t)sizeof(__glBatchFloat);  // one attribute array to the next
// XMM4 the clip coordinates, XMM3 a term, XMM7 clip w in every lane, XMM6 scratch.
const int32_t C = ASM_XMM(4), T = ASM_XMM(3), W = ASM_XMM(7), S = ASM_XMM(6);

// Element i (EAX) of attribute array `first` + k.
asmMem slot(int32_t first, GLint k) {
    return asm_MemIndex(ASM_ECX, ASM_EAX, 4, first + k * kBatchStride);
}
asmMem ctxField(int32_t offset) { return asm_Mem(ASM_ECX, offset); }
asmMem argument(GLint k) { return asm_Mem(ASM_ESP, 4 + 4 * k); }  // 0 the context

// The next n floats from `from` into attribute arrays `first`..: a 32-bit copy each.
void copyFloats(asmState *st, int32_t from, int32_t first, GLint n) {
    for (GLint k = 0; k < n; k++) {
        asm_MOV_RM(st, ASM_EDX, ctxField(from + 4 * k));
        asm_MOV_MR(st, ASM_EDX, slot(first, k));
    }
}

// Obj := x, y, z, 1.
void prefix(asmState *st, const Fields &f) {
    asm_MOV_RM(st, ASM_ECX, argument(0));
    asm_MOV_RM(st, ASM_EAX, ctxField(f.current));
    for (GLint k = 0; k < 3; k++) {
        asm_MOV_RM(st, ASM_EDX, argument(1 + k));
        asm_MOV_MR(st, ASM_EDX, slot(f.obj, k));
    }
    asm_MOV_MI(st, slot(f.obj, 3), kOne);
}

// XMM4 := ((x row0 + y row1) + z row2) + row3: lane j is clip coordinate j, each lane the sum
// the composition forms.
void clipCoords(asmState *st, const Fields &f) {
    for (GLint k = 0; k < 3; k++) {
        const int32_t r = k == 0 ? C : T;
        asm_MOVSS_RM(st, r, argument(1 + k));
        asm_SHUFPS_RR(st, r, r, 0);
        asm_MULPS_RM(st, r, ctxField(f.rows + 16 * k));
        if (k > 0) asm_ADDPS_RR(st, C, T);
    }
    asm_ADDPS_RM(st, C, ctxField(f.rows + 48));
}

// Lanes 0, 1, 2 of xmm (destroyed) into three attribute arrays from `first`.
void storeThree(asmState *st, int32_t xmm, int32_t first) {
    asm_MOVSS_MR(st, xmm, slot(first, 0));
    asm_MOVAPS_RR(st, S, xmm);
    asm_SHUFPS_RR(st, S, S, 0x55);
    asm_MOVSS_MR(st, S, slot(first, 1));
    asm_MOVHLPS_RR(st, xmm, xmm);
    asm_MOVSS_MR(st, xmm, slot(first, 2));
}

// Stores the clip coordinates and the six frustum bits: lanes x, y, z compared with -w for
// the low three, with w for the high three (a NaN sets those).
void clipCode(asmState *st, const Fields &f) {
    const int32_t clip = ASM_XMM(2), outside = ASM_XMM(1), minusW = ASM_XMM(0);
    asm_MOVAPS_RR(st, W, C);
    asm_SHUFPS_RR(st, W, W, 0xFF);
    asm_MOVSS_MR(st, W, slot(f.clip, 3));
    asm_MOVAPS_RR(st, clip, C);
    storeThree(st, clip, f.clip);
    asm_MOVAPS_RR(st, outside, C);
    asm_CMPPS_RR(st, outside, W, 6);  // not less or equal
    asm_XORPS_RR(st, minusW, minusW);
    asm_SUBPS_RR(st, minusW, W);  // 0 - w compares as -w does
    asm_MOVAPS_RR(st, clip, C);
    asm_CMPPS_RR(st, clip, minusW, 1);  // less
    asm_MOVMSKPS(st, ASM_EDX, clip);
    asm_AND_RI(st, ASM_EDX, 7);
    asm_MOV_MR(st, ASM_EDX, slot(f.code, 0));
    asm_MOVMSKPS(st, ASM_EDX, outside);
    asm_AND_RI(st, ASM_EDX, 7);
    asm_SHL_RI(st, ASM_EDX, 3);
    asm_OR_MR(st, ASM_EDX, slot(f.code, 0));
}

// Window k := clip k * scale k + centre k; window w := 1.
void window(asmState *st, const Fields &f) {
    const int32_t v = ASM_XMM(0), t = ASM_XMM(1);
    asm_MOVAPS_RR(st, v, C);
    // centre z, scale x, y, z turned to scale x, y, z, x; then centre x, y, z, scale x: every
    // lane a value of the viewport.
    asm_MOVUPS_RM(st, t, ctxField(f.center + 8));
    asm_SHUFPS_RR(st, t, t, 0x79);
    asm_MULPS_RR(st, v, t);
    asm_MOVUPS_RM(st, t, ctxField(f.center));
    asm_ADDPS_RR(st, v, t);
    storeThree(st, v, f.window);
    asm_MOV_MI(st, slot(f.window, 3), kOne);
}

// Has := 0; the next slot; the primitive processor, entered with this call's arguments, once
// the batch holds CallSize vertices.
void finish(asmState *st, const Fields &f) {
    asm_MOV_MI(st, slot(f.has, 0), 0);
    asm_ADD_RI(st, ASM_EAX, 1);
    asm_MOV_MR(st, ASM_EAX, ctxField(f.current));
    asm_CMP_RM(st, ASM_EAX, ctxField(f.callSize));
    uint8_t *full = asm_Label(st);
    asm_JCC(st, ASM_JGE, full);
    asm_RET(st);
    asm_FixBranch(st, full, asm_Label(st));
    asm_JMP_M(st, ctxField(f.group));
}

void writePiece(asmState *st, const Fields &f, Piece p) {
    switch (p) {
    case Prefix: return prefix(st, f);
    case CopyTexture1: return copyFloats(st, f.curTexture, f.texture, 4);
    case CopyColor: return copyFloats(st, f.curColor, f.color, 4);
    case CopyEdgeFlag: return copyFloats(st, f.edgeTag, f.edge, 1);
    case ClipCoord: return clipCoords(st, f);
    case ClipCode: return clipCode(st, f);
    case Window: return window(st, f);
    case Finish: return finish(st, f);
    case PieceCount: break;
    }
}

// The pieces back to back: piece k is [start[k], start[k + 1]).
struct Pieces {
    uint8_t bytes[2048];
    const uint8_t *start[PieceCount + 1];
    bool ok;
};

void writePieces(Pieces *p, const Fields &f) {
    asmState st;
    asm_Begin(&st, p->bytes, (int32_t)sizeof p->bytes, 1);
    for (GLint k = 0; k < PieceCount; k++) {
        p->start[k] = asm_Label(&st);
        writePiece(&st, f, (Piece)k);
    }
    p->start[PieceCount] = asm_Label(&st);
    p->ok = st.error == ASM_OK;
}

const Pieces &pieces(const __glContextRec *ctx) {
    static Pieces *p = [ctx] {
        static Pieces table;
        writePieces(&table, fieldsOf(ctx));  // the same offsets in every context
        return &table;
    }();
    return *p;
}

// The pieces of a processor in order; returns how many.
GLint choosePieces(GLuint needs, Piece *list) {
    GLint n = 0;
    list[n++] = Prefix;
    if (needs & __GL_VAPI_TEXTURE1) list[n++] = CopyTexture1;
    if (needs & __GL_VAPI_COLOR) list[n++] = CopyColor;
    if (needs & __GL_VAPI_EDGE) list[n++] = CopyEdgeFlag;
    list[n++] = ClipCoord;
    list[n++] = ClipCode;
    list[n++] = Window;
    list[n++] = Finish;
    return n;
}

}  // namespace

const void *__glJoinVertexProcessor(__glContextRec *ctx, GLuint needs, GLint slot, GLint size) {
    __glVertexMachine &m = ctx->vertex;
    // The rows are read with aligned loads.
    if (!m.joinCode || !covers(needs, size) || ((uintptr_t)m.mvpRows & 15)) return nullptr;
    const Pieces &p = pieces(ctx);
    if (!p.ok) return nullptr;
    uint8_t *code = __glOpenCodeSlot(&m.codeSlots, __GL_VAPI_CACHE_SLOTS, slot);
    if (!code) return nullptr;
    Piece list[PieceCount];
    const GLint n = choosePieces(needs, list);
    uint8_t *end = code;
    for (GLint k = 0; k < n; k++)
        end =
            asm_CopyBlock(end, code + __GL_CODE_SLOT_BYTES, p.start[list[k]], p.start[list[k] + 1]);
    if (!__glCloseCodeSlots(&m.codeSlots) || !end) return nullptr;
    return code;
}

void __glFreeVertexProcessorCode(__glContextRec *ctx) { __glFreeCodeSlots(&ctx->vertex.codeSlots); }

#else

const void *__glJoinVertexProcessor(__glContextRec *, GLuint, GLint, GLint) { return nullptr; }
void __glFreeVertexProcessorCode(__glContextRec *) {}

#endif
