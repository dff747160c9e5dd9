// The primitive processors of the triangle types as machine code: prepared pieces written once
// per process with the encoder, copied whole into a 4096-byte code slot and joined with jumps
// and calls. The pieces reach every field through the context pointer, so they suit every
// context. In the joined routine ESI holds the context, EBX the loop slot i, EAX ECX EDX the
// slots of the primitive in facing order, EDI the setup selector (strips and fans: 0 until an
// indexed call was made) or the fourth slot of a quad, EBP is scratch (kept by the callees).
// A 44-byte frame keeps the stack 16-byte aligned at the calls and holds their arguments, the
// clip list and the OR of the clip codes.
#include "codegen/prim_processor_x86.h"

#include <stddef.h>
#include <stdint.h>

#include <initializer_list>

#include "context/context.h"
#include "primitive/polyclip.h"

#if defined(__i386__)
#include "codegen/assembler.h"

namespace {

enum Kind { FILL, LINE, POINT };
enum Face { FRONT, BACK };
// The eight procedures of a (kind, face) group, in table order.
enum Variant { BASE, ODD3, ODD1, EVEN3, EVEN1, FAN3, FAN1, UNORDERED };
// The mode pieces' shapes: separate triangles, odd and even strip triangles, fan triangles,
// separate quads, quad-strip quads and polygon triangles.
enum Shape { TRIANGLE, ODD, EVEN, FAN, QUAD, QUAD_STRIP, POLYGON, SHAPES };

enum Piece {
    Prologue,
    Epilogue,
    EnterStrip3,
    EnterStrip4,
    EnterFan,
    FirstEdge,
    InitTriangles,
    InitStrip,
    InitFan,
    InitQuadStrip,
    LoopTriangles,
    LoopOdd,
    LoopEven,
    LoopFan,
    LoopQuads,
    LoopQuadStrip,
    LoopPolygon,
    LoopPolygonEnd,
    PolygonEdges,
    PolygonRestore,
    ProvokingEcx,
    ProvokingEdx,
    ProvokingEdi,
    ProvokingFirst,
    ClipOr3,
    ClipOr4,
    Facing3,
    Facing4,
    FacingLess,
    GroupI,
    GroupI2,
    GroupI2Ring,
    GroupI3Ring,
    GroupSucc,
    GroupZero,
    CompleteFront,
    CompleteBack,
    ResetSelector,
    ClipAnd3,
    ClipAnd4,
    List3,
    List4,
    GetUnordered,  // + kind * 2 + face
    PutFront = GetUnordered + 6,
    PutBack,
    ClipArgs3,
    ClipArgs4,
    FinishReset,
    FinishCount,
    FinishFan,
    Mode,  // + (shape * 3 + kind) * 2 + face
    PieceCount = Mode + SHAPES * 6
};

GLint modePiece(GLint shape, GLint kind, GLint face) {
    return Mode + (shape * 3 + kind) * 2 + face;
}

// Frame offsets from ESP once the prologue has run: the arguments of the calls, the clip list,
// the OR of the clip codes, a polygon triangle's closing edge flag.
const int32_t kFrame = 44, kList = 16, kOr = 32, kClosing = 36, kContext = kFrame + 16 + 4;

struct Fields {
    int32_t current, callSize, count, starting, provoking, polyFront, polyBack;
    int32_t code, edge, has, windowX, windowY;
    int32_t completeFront, completeBack;
    int32_t procs;  // the first triangle slot of the back end
};

int32_t at(const __glContextRec *ctx, const void *field) { return __glContextOffset(ctx, field); }

Fields fieldsOf(const __glContextRec *ctx) {
    const __glPrimitiveMachine &p = ctx->primitive;
    const __glVerticesMachine &v = ctx->vertices;
    Fields f;
    f.current = at(ctx, &p.CurrentVertex), f.callSize = at(ctx, &p.CallSize);
    f.count = at(ctx, &p.Count), f.starting = at(ctx, &p.Starting);
    f.provoking = at(ctx, &p.Provoking);
    f.polyFront = at(ctx, &p.ClippedPolyProcFront), f.polyBack = at(ctx, &p.ClippedPolyProcBack);
    f.code = at(ctx, v.ClipCode), f.edge = at(ctx, v.Edge), f.has = at(ctx, v.Has);
    f.windowX = at(ctx, v.WindowX), f.windowY = at(ctx, v.WindowY);
    f.completeFront = at(ctx, &ctx->asmProc_EWNT_Front);
    f.completeBack = at(ctx, &ctx->asmProc_EWNT_Back);
    f.procs = at(ctx, &ctx->procs.triangleFillFront);
    return f;
}

// The groups follow each other, kind by kind, front before back, eight slots each.
static_assert(offsetof(__glDriverProcs, triangleFillFrontUnordered) ==
                  offsetof(__glDriverProcs, triangleFillFront) + 7 * sizeof(__glTriangleProc),
              "eight procedures per group");
static_assert(offsetof(__glDriverProcs, trianglePointBack) ==
                  offsetof(__glDriverProcs, triangleFillFront) + 40 * sizeof(__glTriangleProc),
              "six groups in kind and face order");

int32_t proc(const Fields &f, GLint kind, GLint face, Variant v) {
    return f.procs + ((kind * 2 + face) * 8 + v) * (int32_t)sizeof(__glTriangleProc);
}

asmMem ctxField(int32_t offset) { return asm_Mem(ASM_ESI, offset); }
asmMem slotOf(int32_t array, int32_t reg, int32_t extra = 0) {
    return asm_MemIndex(ASM_ESI, reg, 4, array + 4 * extra);
}
asmMem frame(int32_t offset) { return asm_Mem(ASM_ESP, offset); }

// A forward branch inside a piece, completed by `land` at its target.
uint8_t *branchAhead(asmState *st, int32_t cond) {
    uint8_t *b = asm_Label(st);
    asm_JCC(st, cond, b);
    return b;
}
void land(asmState *st, uint8_t *branch) { asm_FixBranch(st, branch, asm_Label(st)); }

// reg := (EBX + n) mod 16.
void ring(asmState *st, int32_t reg, int32_t n) {
    asm_LEA(st, reg, asm_Mem(ASM_EBX, n));
    asm_AND_RI(st, reg, 15);
}

// reg := the successor of `from` on the fan ring (12 becomes 4).
void successor(asmState *st, int32_t reg, int32_t from = ASM_EBX) {
    asm_LEA(st, reg, asm_Mem(from, 1));
    asm_CMP_RI(st, reg, 12);
    uint8_t *inRing = branchAhead(st, ASM_JNE);
    asm_MOV_RI(st, reg, 4);
    land(st, inRing);
}

void prologue(asmState *st) {
    for (int32_t r : {ASM_EBP, ASM_EBX, ASM_ESI, ASM_EDI}) asm_PUSH_R(st, r);
    asm_SUB_RI(st, ASM_ESP, kFrame);
    asm_MOV_RM(st, ASM_ESI, frame(kContext));
}

void epilogue(asmState *st) {
    asm_ADD_RI(st, ASM_ESP, kFrame);
    for (int32_t r : {ASM_EDI, ASM_ESI, ASM_EBX, ASM_EBP}) asm_POP(st, r);
    asm_RET(st);
}

// Before the prologue, with the context in ECX: CurrentVertex mod 16, CallSize := that + 4;
// return at once while the strip has fewer than `minimum` vertices.
void enterStrip(asmState *st, const Fields &f, int32_t minimum) {
    asm_MOV_RM(st, ASM_ECX, asm_Mem(ASM_ESP, 4));
    asm_MOV_RM(st, ASM_EAX, asm_Mem(ASM_ECX, f.current));
    asm_AND_RI(st, ASM_EAX, 15);
    asm_MOV_MR(st, ASM_EAX, asm_Mem(ASM_ECX, f.current));
    asm_LEA(st, ASM_EDX, asm_Mem(ASM_EAX, 4));
    asm_MOV_MR(st, ASM_EDX, asm_Mem(ASM_ECX, f.callSize));
    asm_MOV_RM(st, ASM_EDX, asm_Mem(ASM_ECX, f.count));
    asm_TEST_RR(st, ASM_EDX, ASM_EDX);
    uint8_t *begun = branchAhead(st, ASM_JNE);
    asm_CMP_RI(st, ASM_EAX, minimum);
    uint8_t *enough = branchAhead(st, ASM_JGE);
    asm_RET(st);
    land(st, begun);
    land(st, enough);
}

// Before the prologue: return while the fan has two vertices or fewer; slot 12 becomes 4,
// CallSize := CurrentVertex + 4.
void enterFan(asmState *st, const Fields &f) {
    asm_MOV_RM(st, ASM_ECX, asm_Mem(ASM_ESP, 4));
    asm_MOV_RM(st, ASM_EAX, asm_Mem(ASM_ECX, f.current));
    asm_CMP_RI(st, ASM_EAX, 2);
    uint8_t *enough = branchAhead(st, ASM_JG);
    asm_RET(st);
    land(st, enough);
    asm_CMP_RI(st, ASM_EAX, 12);
    uint8_t *inRing = branchAhead(st, ASM_JNE);
    asm_MOV_RI(st, ASM_EAX, 4);
    asm_MOV_MR(st, ASM_EAX, asm_Mem(ASM_ECX, f.current));
    land(st, inRing);
    asm_ADD_RI(st, ASM_EAX, 4);
    asm_MOV_MR(st, ASM_EAX, asm_Mem(ASM_ECX, f.callSize));
}

// The first vertex's edge flag is set once a strip or fan draws.
void firstEdge(asmState *st, const Fields &f) {
    asm_MOV_RM(st, ASM_EAX, ctxField(f.starting));
    asm_TEST_RR(st, ASM_EAX, ASM_EAX);
    uint8_t *started = branchAhead(st, ASM_JE);
    asm_MOV_MI(st, ctxField(f.edge), 1);
    asm_MOV_MI(st, ctxField(f.starting), 0);
    land(st, started);
}

// Loop pieces: the next primitive's slots into EAX, ECX, EDX (EDI), ending in the compare that
// the exit branch tests.
void loopTriangles(asmState *st, const Fields &f) {
    asm_ADD_RI(st, ASM_EBX, 3);
    asm_MOV_RR(st, ASM_EAX, ASM_EBX);
    asm_LEA(st, ASM_ECX, asm_Mem(ASM_EBX, 1));
    asm_LEA(st, ASM_EDX, asm_Mem(ASM_EBX, 2));
    asm_CMP_RM(st, ASM_EDX, ctxField(f.current));
}

// Strip triangles: i, j, k = i + 1, i + 2 on the ring; odd ones (i, j, k), even ones (i, k, j).
void loopStrip(asmState *st, const Fields &f, bool even) {
    ring(st, ASM_EBX, 1);
    asm_MOV_RR(st, ASM_EAX, ASM_EBX);
    const int32_t j = even ? ASM_EDX : ASM_ECX, k = even ? ASM_ECX : ASM_EDX;
    ring(st, j, 1);
    ring(st, k, 2);
    asm_CMP_RM(st, k, ctxField(f.current));
}

void loopFan(asmState *st, const Fields &f) {
    successor(st, ASM_EBX);
    successor(st, ASM_EDX);
    asm_XOR_RR(st, ASM_EAX, ASM_EAX);
    asm_MOV_RR(st, ASM_ECX, ASM_EBX);
    asm_CMP_RM(st, ASM_EDX, ctxField(f.current));
}

void loopQuads(asmState *st, const Fields &f) {
    asm_XOR_RR(st, ASM_EAX, ASM_EAX);
    asm_MOV_RI(st, ASM_ECX, 1);
    asm_MOV_RI(st, ASM_EDX, 2);
    asm_MOV_RI(st, ASM_EDI, 3);
    asm_CMP_RM(st, ASM_EDI, ctxField(f.current));
}

// Quad (i, i + 1, m, k) with k, m = i + 2, i + 3 on the ring; leaves with ZF set when k or m
// is CurrentVertex.
void loopQuadStrip(asmState *st, const Fields &f) {
    ring(st, ASM_EBX, 2);
    asm_MOV_RR(st, ASM_EAX, ASM_EBX);
    asm_LEA(st, ASM_ECX, asm_Mem(ASM_EBX, 1));
    ring(st, ASM_EDI, 2);
    ring(st, ASM_EDX, 3);
    asm_CMP_RM(st, ASM_EDX, ctxField(f.current));
    uint8_t *done = branchAhead(st, ASM_JE);
    asm_CMP_RM(st, ASM_EDI, ctxField(f.current));
    land(st, done);
}

// Polygon triangle (0, i, j) with j the successor of i. The batch processor also leaves before
// the last triangle (j's successor is CurrentVertex), which only the end handler draws. The
// slot 0 is set without touching the flags of the exit test.
void loopPolygon(asmState *st, const Fields &f, bool atEnd) {
    successor(st, ASM_EBX);
    successor(st, ASM_EDX);
    asm_CMP_RM(st, ASM_EDX, ctxField(f.current));
    if (!atEnd) {
        uint8_t *done = branchAhead(st, ASM_JE);
        successor(st, ASM_ECX, ASM_EDX);
        asm_CMP_RM(st, ASM_ECX, ctxField(f.current));
        land(st, done);
    }
    asm_MOV_RI(st, ASM_EAX, 0);
    asm_MOV_RR(st, ASM_ECX, ASM_EBX);
}

// Only the polygon's boundary edges: j's flag is kept for the triangle after this one unless
// this is the last; slot 0's flag only for the first triangle.
void polygonEdges(asmState *st, const Fields &f) {
    asm_MOV_RM(st, ASM_EBP, slotOf(f.edge, ASM_EDX));
    asm_MOV_MR(st, ASM_EBP, frame(kClosing));
    successor(st, ASM_EBP, ASM_EDX);
    asm_CMP_RM(st, ASM_EBP, ctxField(f.current));
    uint8_t *last = branchAhead(st, ASM_JE);
    asm_MOV_MI(st, slotOf(f.edge, ASM_EDX), 0);
    land(st, last);
    asm_CMP_RI(st, ASM_EBX, 1);
    uint8_t *second = branchAhead(st, ASM_JE);
    asm_MOV_MI(st, ctxField(f.edge), 0);
    land(st, second);
}

// j's flag back as it was.
void polygonRestore(asmState *st, const Fields &f) {
    successor(st, ASM_EDX);
    asm_MOV_RM(st, ASM_EAX, frame(kClosing));
    asm_MOV_MR(st, ASM_EAX, slotOf(f.edge, ASM_EDX));
}

const int32_t kSlots[4] = {ASM_EAX, ASM_ECX, ASM_EDX, ASM_EDI};

// EBP := the OR (and: the AND) of the clip codes of the n slots.
void clipCodes(asmState *st, const Fields &f, GLint n, bool both) {
    asm_MOV_RM(st, ASM_EBP, slotOf(f.code, kSlots[0]));
    for (GLint q = 1; q < n; q++)
        (both ? asm_AND_RM : asm_OR_RM)(st, ASM_EBP, slotOf(f.code, kSlots[q]));
}

// XMM0, XMM1 := the two products of the signed area, compared: above for the positive class.
// Scalar SSE, single precision in the composition's order (x87 would round differently).
void facing(asmState *st, const Fields &f, bool quad) {
    const int32_t x = f.windowX, y = f.windowY;
    const int32_t a = ASM_EAX, b = ASM_ECX, c = ASM_EDX, d = ASM_EDI;
    const int32_t x0 = ASM_XMM(0), x1 = ASM_XMM(1), x2 = ASM_XMM(2);
    // Triangle: (xb - xa)(yc - ya) against (xc - xa)(yb - ya); quad: (xc - xa)(yd - yb)
    // against (yc - ya)(xd - xb).
    struct Term {
        int32_t array, from, minus;
    };
    const Term t[4] = {quad ? Term{x, c, a} : Term{x, b, a}, quad ? Term{y, d, b} : Term{y, c, a},
                       quad ? Term{y, c, a} : Term{x, c, a}, quad ? Term{x, d, b} : Term{y, b, a}};
    for (GLint p = 0; p < 2; p++) {
        const int32_t r = p == 0 ? x0 : x1, s = p == 0 ? x1 : x2;
        asm_MOVSS_RM(st, r, slotOf(t[2 * p].array, t[2 * p].from));
        asm_SUBSS_RM(st, r, slotOf(t[2 * p].array, t[2 * p].minus));
        asm_MOVSS_RM(st, s, slotOf(t[2 * p + 1].array, t[2 * p + 1].from));
        asm_SUBSS_RM(st, s, slotOf(t[2 * p + 1].array, t[2 * p + 1].minus));
        asm_MULSS_RR(st, r, s);
    }
    asm_COMISS_RR(st, x0, x1);
}

// Completion of the group of the slot in EAX for one face, unless done.
void complete(asmState *st, const Fields &f, GLint face) {
    const int32_t bit = face == BACK ? (int32_t)__GL_HAS_BACK : (int32_t)__GL_HAS_FRONT;
    asm_AND_RI(st, ASM_EAX, -4);
    asm_MOV_RM(st, ASM_EBP, slotOf(f.has, ASM_EAX));
    asm_TEST_RI(st, ASM_EBP, bit);
    uint8_t *done = branchAhead(st, ASM_JNE);
    asm_OR_RI(st, ASM_EBP, bit);
    asm_MOV_MR(st, ASM_EBP, slotOf(f.has, ASM_EAX));
    asm_MOV_MR(st, ASM_ESI, frame(0));
    asm_MOV_MR(st, ASM_EAX, frame(4));
    asm_CALL_M(st, ctxField(face == BACK ? f.completeBack : f.completeFront));
    land(st, done);
}

// Saves the OR, then EBP := the AND of the clip codes.
void clipAnd(asmState *st, const Fields &f, GLint n) {
    asm_MOV_MR(st, ASM_EBP, frame(kOr));
    clipCodes(st, f, n, true);
}

void clipList(asmState *st, GLint n) {
    for (GLint q = 0; q < n; q++) asm_MOV_MR(st, kSlots[q], frame(kList + 4 * q));
}

// The arguments of the polygon clipper: context, list, count, OR.
void clipArgs(asmState *st, GLint n) {
    asm_MOV_MR(st, ASM_ESI, frame(0));
    asm_LEA(st, ASM_EAX, frame(kList));
    asm_MOV_MR(st, ASM_EAX, frame(4));
    asm_MOV_MI(st, frame(8), n);
    asm_MOV_RM(st, ASM_EAX, frame(kOr));
    asm_MOV_MR(st, ASM_EAX, frame(12));
}

// ---- mode pieces ----------------------------------------------------------------------------

struct ModeWriter {
    asmState *st;
    const Fields &f;
    GLint kind, face;

    void call(Variant v) {
        asm_MOV_MR(st, ASM_ESI, frame(0));
        asm_CALL_M(st, ctxField(proc(f, kind, face, v)));
    }
    void callAt(Variant v, int32_t reg) {
        asm_MOV_MR(st, reg, frame(4));
        call(v);
    }
    void callAtSlot(Variant v, int32_t slot) {
        asm_MOV_MI(st, frame(4), slot);
        call(v);
    }
    // The 3- or 1-variant by the setup selector, which then says 1.
    void callIndexed(Variant three) {
        asm_MOV_MR(st, ASM_ESI, frame(0));
        asm_MOV_MR(st, ASM_EBX, frame(4));
        asm_MOV_RM(st, ASM_EAX, ctxField(proc(f, kind, face, (Variant)(three + 1))));
        asm_TEST_RR(st, ASM_EDI, ASM_EDI);
        asm_CMOV_RM(st, ASM_JE, ASM_EAX, ctxField(proc(f, kind, face, three)));
        asm_CALL_R(st, ASM_EAX);
        asm_MOV_RI(st, ASM_EDI, 1);
    }
    void edge(int32_t reg, GLint value, int32_t extra = 0) {
        asm_MOV_MI(st, slotOf(f.edge, reg, extra), value);
    }
    void edgeAt(GLint slot, GLint value) { asm_MOV_MI(st, ctxField(f.edge + 4 * slot), value); }
    // Edge[to] := Edge[from]; EAX is used.
    void copyEdge(int32_t to, int32_t from, int32_t extraTo = 0) {
        asm_MOV_RM(st, ASM_EAX, slotOf(f.edge, from));
        asm_MOV_MR(st, ASM_EAX, slotOf(f.edge, to, extraTo));
    }

    void oddTriangle() {
        if (kind == FILL) return callIndexed(ODD3);
        ring(st, ASM_ECX, 1), ring(st, ASM_EDX, 2);
        if (kind == LINE)
            edge(ASM_ECX, 1);
        else
            copyEdge(ASM_ECX, ASM_EBX);
        edge(ASM_EDX, 1);
        callAt(ODD3, ASM_EBX);
    }
    void evenTriangle() {
        if (kind == FILL) return callIndexed(EVEN3);
        ring(st, ASM_ECX, 1), ring(st, ASM_EDX, 2);
        if (kind == LINE) {
            edge(ASM_EBX, 1), edge(ASM_EDX, 1), edge(ASM_ECX, 0);
            callAt(EVEN3, ASM_EBX);
            ring(st, ASM_ECX, 1);
            edge(ASM_ECX, 0);
        } else {
            edge(ASM_EBX, 0), edge(ASM_ECX, 0), edge(ASM_EDX, 1);
            callAt(EVEN3, ASM_EBX);
        }
    }
    void fanTriangle() {
        if (kind != FILL) {
            successor(st, ASM_ECX);
            if (kind == LINE) {
                edge(ASM_EBX, 1);
            } else {
                asm_MOV_RM(st, ASM_EAX, ctxField(f.edge));
                asm_MOV_MR(st, ASM_EAX, slotOf(f.edge, ASM_EBX));
            }
            edge(ASM_ECX, 1);
        }
        callIndexed(FAN3);
        if (kind != FILL) edgeAt(0, 0);
    }
    void quad() {
        if (kind == FILL) {
            callAtSlot(FAN3, 1), callAtSlot(FAN1, 2);
            return;
        }
        asm_MOV_RM(st, ASM_EBP, ctxField(f.edge + 8));
        edgeAt(2, 0);
        callAtSlot(FAN3, 1);
        edgeAt(0, 0);
        asm_MOV_MR(st, ASM_EBP, ctxField(f.edge + 8));
        callAtSlot(FAN1, 2);
    }
    void secondHalf() {
        asm_LEA(st, ASM_EAX, asm_Mem(ASM_EBX, 1));
        callAt(EVEN1, ASM_EAX);
    }
    void quadStripQuad() {
        if (kind == FILL) {
            callAt(ODD3, ASM_EBX);
            return secondHalf();
        }
        const bool line = kind == LINE;
        if (line)
            edge(ASM_EBX, 0, 1);
        else
            copyEdge(ASM_EBX, ASM_EBX, 1);
        ring(st, ASM_ECX, 2);
        edge(ASM_ECX, line ? 1 : 0);
        callAt(ODD3, ASM_EBX);
        edge(ASM_EBX, line ? 1 : 0, 1);
        ring(st, ASM_EDX, 3);
        ring(st, ASM_ECX, 2);
        if (line)
            edge(ASM_EDX, 1), edge(ASM_ECX, 0);
        else
            edge(ASM_ECX, 1), edge(ASM_EDX, 1);
        secondHalf();
        ring(st, ASM_ECX, 2);
        edge(ASM_ECX, 0);
    }
    void write(GLint shape) {
        switch (shape) {
        case TRIANGLE: return callAt(BASE, ASM_EBX);
        case ODD: return oddTriangle();
        case EVEN: return evenTriangle();
        case FAN: return fanTriangle();
        case QUAD: return quad();
        case QUAD_STRIP: return quadStripQuad();
        case POLYGON: return callIndexed(FAN3);  // with the edge flags the loop has set
        }
    }
};

void writePiece(asmState *st, const Fields &f, GLint p) {
    if (p >= Mode) {
        const GLint k = p - Mode;
        ModeWriter{st, f, (k / 2) % 3, k % 2}.write(k / 6);
        return;
    }
    if (p >= GetUnordered && p < PutFront) {
        const GLint k = p - GetUnordered;
        asm_MOV_RM(st, ASM_EAX, ctxField(proc(f, k / 2, k % 2, UNORDERED)));
        return;
    }
    switch (p) {
    case Prologue: return prologue(st);
    case Epilogue: return epilogue(st);
    case EnterStrip3: return enterStrip(st, f, 3);
    case EnterStrip4: return enterStrip(st, f, 4);
    case EnterFan: return enterFan(st, f);
    case FirstEdge: return firstEdge(st, f);
    case InitTriangles: return asm_MOV_RI(st, ASM_EBX, -3);
    case InitStrip:
    case InitFan:
        asm_XOR_RR(st, ASM_EDI, ASM_EDI);
        asm_MOV_RM(st, ASM_EBX, ctxField(f.count));
        if (p == InitStrip) asm_ADD_RI(st, ASM_EBX, -1);
        return;
    case InitQuadStrip:
        asm_MOV_RM(st, ASM_EBX, ctxField(f.count));
        return asm_ADD_RI(st, ASM_EBX, -2);
    case LoopTriangles: return loopTriangles(st, f);
    case LoopOdd: return loopStrip(st, f, false);
    case LoopEven: return loopStrip(st, f, true);
    case LoopFan: return loopFan(st, f);
    case LoopQuads: return loopQuads(st, f);
    case LoopQuadStrip: return loopQuadStrip(st, f);
    case LoopPolygon: return loopPolygon(st, f, false);
    case LoopPolygonEnd: return loopPolygon(st, f, true);
    case PolygonEdges: return polygonEdges(st, f);
    case PolygonRestore: return polygonRestore(st, f);
    case ProvokingEcx: return asm_MOV_MR(st, ASM_ECX, ctxField(f.provoking));
    case ProvokingEdx: return asm_MOV_MR(st, ASM_EDX, ctxField(f.provoking));
    case ProvokingEdi: return asm_MOV_MR(st, ASM_EDI, ctxField(f.provoking));
    case ProvokingFirst: return asm_MOV_MI(st, ctxField(f.provoking), 0);
    case ClipOr3: return clipCodes(st, f, 3, false);
    case ClipOr4: return clipCodes(st, f, 4, false);
    case Facing3: return facing(st, f, false);
    case Facing4: return facing(st, f, true);
    case FacingLess: return asm_COMISS_RR(st, ASM_XMM(1), ASM_XMM(0));
    case GroupI: return asm_MOV_RR(st, ASM_EAX, ASM_EBX);
    case GroupI2: return asm_LEA(st, ASM_EAX, asm_Mem(ASM_EBX, 2));
    case GroupI2Ring: return ring(st, ASM_EAX, 2);
    case GroupI3Ring: return ring(st, ASM_EAX, 3);
    case GroupSucc: return successor(st, ASM_EAX);
    case GroupZero: return asm_XOR_RR(st, ASM_EAX, ASM_EAX);
    case CompleteFront: return complete(st, f, FRONT);
    case CompleteBack: return complete(st, f, BACK);
    case ResetSelector: return asm_XOR_RR(st, ASM_EDI, ASM_EDI);
    case ClipAnd3: return clipAnd(st, f, 3);
    case ClipAnd4: return clipAnd(st, f, 4);
    case List3: return clipList(st, 3);
    case List4: return clipList(st, 4);
    case PutFront: return asm_MOV_MR(st, ASM_EAX, ctxField(f.polyFront));
    case PutBack: return asm_MOV_MR(st, ASM_EAX, ctxField(f.polyBack));
    case ClipArgs3: return clipArgs(st, 3);
    case ClipArgs4: return clipArgs(st, 4);
    case FinishReset: return asm_MOV_MI(st, ctxField(f.current), 0);
    case FinishCount: return asm_MOV_MR(st, ASM_EBX, ctxField(f.count));
    case FinishFan:
        asm_LEA(st, ASM_EAX, asm_Mem(ASM_EBX, -1));
        return asm_MOV_MR(st, ASM_EAX, ctxField(f.count));
    }
}

// The pieces back to back: piece k is [start[k], start[k + 1]).
struct Pieces {
    uint8_t bytes[6144];
    const uint8_t *start[PieceCount + 1];
    bool ok;
};

const Pieces &pieces(const __glContextRec *ctx) {
    static Pieces *p = [ctx] {
        static Pieces table;
        const Fields f = fieldsOf(ctx);  // the same offsets in every context
        asmState st;
        asm_Begin(&st, table.bytes, (int32_t)sizeof table.bytes, 1);
        for (GLint k = 0; k < PieceCount; k++) {
            table.start[k] = asm_Label(&st);
            writePiece(&st, f, k);
        }
        table.start[PieceCount] = asm_Label(&st);
        table.ok = st.error == ASM_OK;
        return &table;
    }();
    return *p;
}

// ---- joining --------------------------------------------------------------------------------

// What a triangle type's processor is made of; -1 where a type has no such piece.
struct TypePlan {
    GLint enter, init, firstEdge, flatInit;
    GLint copies, loop[2], exitCond, provoking[2], edges, shape[2], restore;
    bool loops;     // false: the body runs once (GL_QUADS)
    bool selector;  // EDI is the setup selector
    GLint vertices, groups[3], groupCount, finish;
};

// clang-format off
const TypePlan kPlans[] = {
    // GL_TRIANGLES
    {-1, InitTriangles, -1, -1, 1, {LoopTriangles}, ASM_JGE, {ProvokingEdx}, -1, {TRIANGLE}, -1,
     true, false, 3, {GroupI, GroupI2}, 2, FinishReset},
    // GL_TRIANGLE_STRIP: an odd and an even copy of the body
    {EnterStrip3, InitStrip, FirstEdge, -1, 2, {LoopOdd, LoopEven}, ASM_JE,
     {ProvokingEdx, ProvokingEcx}, -1, {ODD, EVEN}, -1, true, true, 3, {GroupI, GroupI2Ring}, 2,
     FinishCount},
    // GL_TRIANGLE_FAN
    {EnterFan, InitFan, FirstEdge, -1, 1, {LoopFan}, ASM_JE, {ProvokingEdx}, -1, {FAN}, -1, true,
     true, 3, {GroupSucc, GroupI, GroupZero}, 3, FinishFan},
    // GL_QUADS
    {-1, -1, -1, -1, 1, {LoopQuads}, ASM_JGE, {ProvokingEdi}, -1, {QUAD}, -1, false, false, 4,
     {GroupZero}, 1, FinishReset},
    // GL_QUAD_STRIP
    {EnterStrip4, InitQuadStrip, FirstEdge, -1, 1, {LoopQuadStrip}, ASM_JE, {ProvokingEdx}, -1,
     {QUAD_STRIP}, -1, true, false, 4, {GroupI, GroupI3Ring}, 2, FinishCount},
    // GL_POLYGON: the batch processor, which keeps the last triangle back, and the end handler
    {EnterFan, InitFan, -1, ProvokingFirst, 1, {LoopPolygon}, ASM_JE, {-1}, PolygonEdges,
     {POLYGON}, PolygonRestore, true, true, 3, {GroupSucc, GroupI, GroupZero}, 3, FinishFan},
    {EnterFan, InitFan, -1, ProvokingFirst, 1, {LoopPolygonEnd}, ASM_JE, {-1}, PolygonEdges,
     {POLYGON}, PolygonRestore, true, true, 3, {GroupSucc, GroupI, GroupZero}, 3, FinishFan},
};
// clang-format on
const GLint kPolygonEnd = 6;

// The machine code covers the triangle types whatever the needs, unless everything is culled
// (those processors only keep the bookkeeping).
bool covers(GLuint needs, GLint mode) {
    return mode >= GL_TRIANGLES && mode <= GL_POLYGON && !(needs & __GL_PRIM_CULL_ALL);
}

GLint kindOf(GLuint needs, GLuint fill, GLuint line) {
    return (needs & fill) ? FILL : ((needs & line) ? LINE : POINT);
}

// A block: completion and mode piece of one kind and face; -1 culled.
GLint block(GLint kind, GLint face) { return kind * 2 + face; }

enum Label { FINISH, RESTORE, TOP, CLIP = TOP + 2, BLOCKS = CLIP + 2, LABELS = BLOCKS + 2 * 6 };

// Writes into [at, limit): pieces, branches to labels (completed once they are bound), calls.
struct Joiner {
    const Pieces &p;
    uint8_t *at;
    const uint8_t *limit;
    Joiner(const Pieces &pieces, uint8_t *dst, const uint8_t *end)
        : p(pieces), at(dst), limit(end) {}
    uint8_t *labels[LABELS] = {};
    struct Fix {
        uint8_t *where;
        GLint label, cond;
    } fixes[48] = {};
    GLint fixCount = 0;
    bool failed = false;

    void copy(GLint piece) {
        if (piece < 0 || !at) return;
        at = asm_CopyBlock(at, limit, p.start[piece], p.start[piece + 1]);
    }
    void align() { at = asm_Align(at, limit); }
    void bind(GLint label) { labels[label] = at; }
    // cond 0: an unconditional jump.
    static uint8_t *branch(uint8_t *dst, const uint8_t *limit, GLint cond, const void *target) {
        return cond ? asm_Jcc(dst, limit, target, cond) : asm_Jmp(dst, limit, target);
    }
    void jump(GLint cond, GLint label) {
        if (!at) return;
        if (!labels[label]) {
            if (fixCount == (GLint)(sizeof fixes / sizeof fixes[0])) return (void)(failed = true);
            fixes[fixCount++] = {at, label, cond};
        }
        at = branch(at, limit, cond, labels[label] ? labels[label] : at);
    }
    void call(const void *target) { at = at ? asm_Call(at, limit, target) : nullptr; }
    bool finish() {
        for (GLint k = 0; k < fixCount && at; k++) {
            const Fix &x = fixes[k];
            if (!labels[x.label] || !branch(x.where, at, x.cond, labels[x.label])) failed = true;
        }
        return at && !failed;
    }
};

struct Processor {
    Joiner &j;
    const TypePlan &plan;
    GLuint needs;
    GLint frontKind, backKind, twoSided;

    bool has(GLuint bit) const { return (needs & bit) != 0; }
    GLint next(GLint copy) const {
        if (plan.restore >= 0) return RESTORE;
        return plan.loops ? TOP + (copy + 1) % plan.copies : FINISH;
    }

    void groupsThen(GLint face) {
        for (GLint g = 0; g < plan.groupCount; g++) {
            j.copy(plan.groups[g]);
            j.copy(face == BACK ? CompleteBack : CompleteFront);
        }
    }
    void emitBlock(GLint copy, GLint b) {
        j.bind(BLOCKS + 6 * copy + b);
        if (has(__GL_PRIM_COMPLETION)) groupsThen(b % 2);
        j.copy(modePiece(plan.shape[copy], b / 2, b % 2));
        j.jump(0, next(copy));
    }
    GLint target(GLint copy, GLint b) const { return b < 0 ? next(copy) : BLOCKS + 6 * copy + b; }

    // The blocks of the three facing classes (positive, negative, zero area).
    void classes(GLint cls[3]) const {
        GLint front = block(frontKind, FRONT), back = block(backKind, twoSided ? BACK : FRONT);
        if (has(__GL_PRIM_CULL_FRONT)) front = -1;
        if (has(__GL_PRIM_CULL_BACK)) back = -1;
        const bool ccw = has(__GL_PRIM_CCW);
        cls[0] = ccw ? front : back;
        cls[1] = ccw ? back : front;
        cls[2] = has(__GL_PRIM_CULL_FRONT | __GL_PRIM_CULL_BACK) ? -1 : back;
        if (!has(__GL_PRIM_FACING)) cls[1] = cls[2] = cls[0];
    }

    void body(GLint copy) {
        j.align();
        j.bind(TOP + copy);
        j.copy(plan.loop[copy]);
        j.jump(plan.exitCond, FINISH);
        if (has(__GL_PRIM_FLAT)) j.copy(plan.provoking[copy]);
        j.copy(plan.edges);
        j.copy(plan.vertices == 4 ? ClipOr4 : ClipOr3);
        j.jump(ASM_JNE, CLIP + copy);
        GLint cls[3];
        classes(cls);
        // One block for every class needs no facing test.
        if (cls[0] != cls[1] || cls[1] != cls[2]) {
            j.copy(plan.vertices == 4 ? Facing4 : Facing3);
            j.jump(ASM_JA, target(copy, cls[0]));
            j.copy(FacingLess);
            j.jump(ASM_JA, target(copy, cls[1]));
        }
        // The zero-area class falls through; the blocks of the others follow.
        if (cls[2] < 0) j.jump(0, next(copy));
        bool done[6] = {};
        for (GLint c : {cls[2], cls[0], cls[1]})
            if (c >= 0 && !done[c]) done[c] = true, emitBlock(copy, c);
        clipped(copy);
    }

    // The clipped path: dropped when all vertices are outside one plane, otherwise the clipper
    // with the Unordered procedures of both faces.
    void clipped(GLint copy) {
        const bool quad = plan.vertices == 4;
        j.align();
        j.bind(CLIP + copy);
        if (plan.selector) j.copy(ResetSelector);
        j.copy(quad ? ClipAnd4 : ClipAnd3);
        j.jump(ASM_JNE, next(copy));
        j.copy(quad ? List4 : List3);
        j.copy(GetUnordered + block(frontKind, FRONT));
        j.copy(PutFront);
        j.copy(GetUnordered + block(backKind, twoSided ? BACK : FRONT));
        j.copy(PutBack);
        if (has(__GL_PRIM_COMPLETION))
            for (GLint g = 0; g < plan.groupCount; g++)
                for (GLint face : {FRONT, BACK}) {
                    j.copy(plan.groups[g]);
                    j.copy(face == BACK ? CompleteBack : CompleteFront);
                }
        j.copy(quad ? ClipArgs4 : ClipArgs3);
        j.call((const void *)__glDoPolygonClip);
        j.jump(0, next(copy));
    }

    void write() {
        j.copy(plan.enter);
        j.copy(Prologue);
        j.copy(plan.firstEdge);
        j.copy(plan.init);
        if (has(__GL_PRIM_FLAT)) j.copy(plan.flatInit);
        for (GLint copy = 0; copy < plan.copies; copy++) body(copy);
        if (plan.restore >= 0) {
            j.bind(RESTORE);
            j.copy(plan.restore);
            j.jump(0, TOP);
        }
        j.align();
        j.bind(FINISH);
        j.copy(plan.finish);
        j.copy(Epilogue);
    }
};

// Writes the routine of `plan` at `at`; returns the byte after it, null when it does not fit.
uint8_t *writeRoutine(const Pieces &p, uint8_t *at, const uint8_t *limit, const TypePlan &plan,
                      GLuint needs) {
    Joiner j(p, at, limit);
    Processor{j,
              plan,
              needs,
              kindOf(needs, __GL_PRIM_FRONT_FILL, __GL_PRIM_FRONT_LINE),
              kindOf(needs, __GL_PRIM_BACK_FILL, __GL_PRIM_BACK_LINE),
              (needs & __GL_PRIM_TWO_SIDED) ? 1 : 0}
        .write();
    return j.finish() ? j.at : nullptr;
}

}  // namespace

bool __glJoinPrimitiveProcessor(__glContextRec *ctx, GLuint needs, GLint mode, GLint slot,
                                __glCtxProc *entry, __glCtxProc *end) {
    __glPrimitiveMachine &m = ctx->primitive;
    if (!m.joinCode || !covers(needs, mode)) return false;
    const Pieces &p = pieces(ctx);
    if (!p.ok) return false;
    uint8_t *code = __glOpenCodeSlot(&m.codeSlots, __GL_PRIM_CACHE_SLOTS, slot);
    if (!code) return false;
    const uint8_t *limit = code + __GL_CODE_SLOT_BYTES;
    uint8_t *after = writeRoutine(p, code, limit, kPlans[mode - GL_TRIANGLES], needs), *last = code;
    // The polygon's end handler follows its batch processor.
    if (mode == GL_POLYGON && after) {
        last = asm_Align(after, limit);
        after = last ? writeRoutine(p, last, limit, kPlans[kPolygonEnd], needs) : nullptr;
    }
    if (!__glCloseCodeSlots(&m.codeSlots) || !after) return false;
    *entry = (__glCtxProc)(void *)code;
    *end = (__glCtxProc)(void *)last;
    return true;
}

void __glFreePrimitiveProcessorCode(__glContextRec *ctx) {
    __glFreeCodeSlots(&ctx->primitive.codeSlots);
}

#else

bool __glJoinPrimitiveProcessor(__glContextRec *, GLuint, GLint, GLint, __glCtxProc *,
                                __glCtxProc *) {
    return false;
}
void __glFreePrimitiveProcessorCode(__glContextRec *) {}

#endif
