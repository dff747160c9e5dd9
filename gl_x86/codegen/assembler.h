// Writes 32-bit x86 machine code into caller-given buffers.
//
// Two levels: block operations on a plain byte pointer (copy a code piece, 32-bit jumps and
// calls, 16-byte alignment), and an instruction encoder driven by an asmState. Both check the
// room they are given: an operation that does not fit writes nothing and reports it (null
// from the block operations, asmState::error for the encoder), so the caller can fall back.
#pragma once
#include <stdint.h>

// Register numbers: 0 none; 1..8 the 32-bit registers in encoding order; 9..16 the byte
// registers. An encoder given a byte register emits the byte form of its instruction.
enum {
    ASM_NONE = 0,
    ASM_EAX = 1,
    ASM_ECX,
    ASM_EDX,
    ASM_EBX,
    ASM_ESP,
    ASM_EBP,
    ASM_ESI,
    ASM_EDI,
    ASM_AL = 9,
    ASM_CL,
    ASM_DL,
    ASM_BL,
    ASM_AH,
    ASM_CH,
    ASM_DH,
    ASM_BH,
};

// x87 stack registers ST(0)..ST(7) are numbered 1..8.
#define ASM_ST(i) ((i) + 1)

// Second opcode byte of the 32-bit conditional jumps.
enum {
    ASM_JO = 0x80,
    ASM_JNO,
    ASM_JB,
    ASM_JAE,
    ASM_JE,
    ASM_JNE,
    ASM_JBE,
    ASM_JA,
    ASM_JS,
    ASM_JNS,
    ASM_JP,
    ASM_JNP,
    ASM_JL,
    ASM_JGE,
    ASM_JLE,
    ASM_JG,
};

// asmState::error, the first failure of a routine.
enum {
    ASM_OK = 0,
    ASM_OVERFLOW = 1,     // an instruction did not fit between cursor and limit
    ASM_BAD_OPERAND = 2,  // a register, scale or stack index that has no encoding
};

// One routine being built. With emit 0 nothing is written, but cursor and count advance as if
// it were, so a routine can be measured first. cursor never passes limit; count keeps adding
// up every instruction asked for, so after an overflow it tells the room the routine needs.
struct asmState {
    uint8_t *start;   // first byte of the routine
    uint8_t *cursor;  // where the next byte goes
    int32_t count;    // bytes asked for so far
    int32_t emit;     // non-zero: bytes are written
    uint8_t *limit;   // one past the last byte that may be written
    int32_t error;    // ASM_OK until something fails; later instructions are then dropped
};

// A memory operand: [base + index * scale + disp]. Without base and index, disp is an
// absolute address.
struct asmMem {
    int32_t base;
    int32_t index;
    int32_t scale;  // 1, 2, 4 or 8
    int32_t disp;
};

asmMem asm_Mem(int32_t base, int32_t disp);
asmMem asm_MemIndex(int32_t base, int32_t index, int32_t scale, int32_t disp);
asmMem asm_Abs(const void *address);  // the low 32 bits of the address

// Block operations: each writes at dst and returns the address after what it wrote, or null
// (writing nothing) when dst is null or the bytes would pass limit. Chained calls therefore
// need one null test at the end.
uint8_t *asm_CopyBlock(uint8_t *dst, const uint8_t *limit, const void *start, const void *end);
uint8_t *asm_Jcc(uint8_t *dst, const uint8_t *limit, const void *target, int32_t cond);
uint8_t *asm_Jmp(uint8_t *dst, const uint8_t *limit, const void *target);
uint8_t *asm_Call(uint8_t *dst, const uint8_t *limit, const void *target);
uint8_t *asm_Align(uint8_t *dst, const uint8_t *limit);

// Emitter state over [buffer, buffer + size).
void asm_Begin(asmState *st, void *buffer, int32_t size, int32_t emit);

void asm_PUSH_R(asmState *st, int32_t reg);
void asm_POP(asmState *st, int32_t reg);
void asm_RET(asmState *st);
void asm_MOV_RR(asmState *st, int32_t dst, int32_t src);
void asm_MOV_RI(asmState *st, int32_t reg, int32_t imm);
void asm_MOV_RM(asmState *st, int32_t reg, asmMem mem);
void asm_MOV_MR(asmState *st, int32_t reg, asmMem mem);
void asm_MOVSX_32_8_RM(asmState *st, int32_t reg, asmMem mem);
void asm_MOVSX_32_16_RM(asmState *st, int32_t reg, asmMem mem);
void asm_MOVZX_32_8_RM(asmState *st, int32_t reg, asmMem mem);
void asm_MOVZX_32_16_RM(asmState *st, int32_t reg, asmMem mem);
void asm_ADD_RM(asmState *st, int32_t reg, asmMem mem);
void asm_ADD_RI(asmState *st, int32_t reg, int32_t imm);
void asm_SUB_RI(asmState *st, int32_t reg, int32_t imm);
void asm_IMUL_AR(asmState *st, int32_t reg);
// Shifts right by n filling with the sign bit (the arithmetic shift).
void asm_SHR_RI(asmState *st, int32_t reg, int32_t n);
void asm_CALL_M(asmState *st, asmMem mem);

void asm_FLD_32(asmState *st, asmMem mem);
void asm_FLD_64(asmState *st, asmMem mem);
void asm_FILD_16(asmState *st, asmMem mem);
void asm_FILD_32(asmState *st, asmMem mem);
void asm_FST_32(asmState *st, asmMem mem);
void asm_FSTP_32(asmState *st, asmMem mem);
void asm_FADD_32(asmState *st, asmMem mem);
void asm_FMUL_32(asmState *st, asmMem mem);
void asm_FSTP_R(asmState *st, int32_t i);
void asm_FLD1(asmState *st);
void asm_FLDZ(asmState *st);
void asm_FCOMI(asmState *st, int32_t i);
void asm_FCMOVB(asmState *st, int32_t i);
void asm_FCMOVNB(asmState *st, int32_t i);

// Integer forms beyond the loads and stores: mov mem, imm32 (C7 /0), and reg, imm (/4), shl
// reg, n (C1 /4), or mem, reg (09 /r), cmp reg, mem (3B /r), jmp through memory (FF /4).
void asm_MOV_MI(asmState *st, asmMem mem, int32_t imm);
void asm_AND_RI(asmState *st, int32_t reg, int32_t imm);
void asm_SHL_RI(asmState *st, int32_t reg, int32_t n);
void asm_OR_MR(asmState *st, int32_t reg, asmMem mem);
void asm_CMP_RM(asmState *st, int32_t reg, asmMem mem);
void asm_JMP_M(asmState *st, asmMem mem);
// lea (8D /r), or and and with a memory source (0B, 23 /r), or/cmp reg, imm (/1, /7), xor and
// test of two registers (31, 85 /r), test reg, imm32 (F7 /0), cmovcc reg, reg or mem (0F 40+cc
// /r, cond as for the jumps), call reg (FF /2).
void asm_LEA(asmState *st, int32_t reg, asmMem mem);
void asm_OR_RM(asmState *st, int32_t reg, asmMem mem);
void asm_AND_RM(asmState *st, int32_t reg, asmMem mem);
void asm_OR_RI(asmState *st, int32_t reg, int32_t imm);
void asm_CMP_RI(asmState *st, int32_t reg, int32_t imm);
void asm_XOR_RR(asmState *st, int32_t dst, int32_t src);
void asm_TEST_RR(asmState *st, int32_t a, int32_t b);
void asm_TEST_RI(asmState *st, int32_t reg, int32_t imm);
void asm_CMOV_RR(asmState *st, int32_t cond, int32_t dst, int32_t src);
void asm_CMOV_RM(asmState *st, int32_t cond, int32_t reg, asmMem mem);
void asm_CALL_R(asmState *st, int32_t reg);

// SSE registers XMM0..XMM7 are numbered 1..8. The scalar forms act on the low float and keep
// the others of the destination; the packed forms act on all four.
#define ASM_XMM(i) ((i) + 1)
void asm_MOVSS_RM(asmState *st, int32_t xmm, asmMem mem);
void asm_MOVSS_MR(asmState *st, int32_t xmm, asmMem mem);
// The memory operand of MULPS and ADDPS must be 16-byte aligned; MOVUPS takes any address.
void asm_MOVUPS_RM(asmState *st, int32_t xmm, asmMem mem);
void asm_MULPS_RM(asmState *st, int32_t xmm, asmMem mem);
void asm_ADDPS_RM(asmState *st, int32_t xmm, asmMem mem);
void asm_MULPS_RR(asmState *st, int32_t dst, int32_t src);
void asm_ADDPS_RR(asmState *st, int32_t dst, int32_t src);
void asm_MOVAPS_RR(asmState *st, int32_t dst, int32_t src);
void asm_XORPS_RR(asmState *st, int32_t dst, int32_t src);
void asm_SUBPS_RR(asmState *st, int32_t dst, int32_t src);
// The high two lanes of src into the low two of dst.
void asm_MOVHLPS_RR(asmState *st, int32_t dst, int32_t src);
void asm_SHUFPS_RR(asmState *st, int32_t dst, int32_t src, int32_t order);
// dst := lanes where the predicate (0 eq, 1 lt, 2 le, 3 unord, 4 neq, 5 nlt, 6 nle, 7 ord) of
// dst and src holds, all ones.
void asm_CMPPS_RR(asmState *st, int32_t dst, int32_t src, int32_t predicate);
// Scalar subtract and multiply; comiss sets ZF, PF, CF as an unsigned compare of dst with src
// would (all three when unordered).
void asm_SUBSS_RM(asmState *st, int32_t xmm, asmMem mem);
void asm_MULSS_RR(asmState *st, int32_t dst, int32_t src);
void asm_COMISS_RR(asmState *st, int32_t a, int32_t b);
// The sign bits of the four lanes of xmm into the low bits of a 32-bit register.
void asm_MOVMSKPS(asmState *st, int32_t reg, int32_t xmm);

// Branches with 32-bit displacements at the cursor. A forward branch is written with any
// provisional target, its address taken from asm_Label first, and completed later with
// asm_FixBranch once the target is known.
uint8_t *asm_Label(const asmState *st);
void asm_JMP(asmState *st, const void *target);
void asm_JCC(asmState *st, int32_t cond, const void *target);
void asm_CALL(asmState *st, const void *target);
void asm_FixBranch(asmState *st, uint8_t *branch, const void *target);
// Pads the cursor to a 16-byte boundary with instructions that do nothing.
void asm_ALIGN(asmState *st);
// dec ecx; jnz target: the short jump when its displacement fits in 8 bits. Returns the
// length, 3 or 7.
int32_t asm_LoopBack(asmState *st, const void *target);

// ModRM, SIB and displacement of a memory operand; reg is the register operand or the opcode
// extension + 1.
void write_Addr_bytes(asmState *st, int32_t base, int32_t index, int32_t scale, int32_t reg,
                      int32_t displacement);
