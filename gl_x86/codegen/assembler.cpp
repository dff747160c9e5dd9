// x86 machine-code writer: block operations and the instruction encoder.
#include "codegen/assembler.h"
#include <string.h>

namespace {

// One instruction being assembled; written to the buffer only when complete.
struct Insn {
    // Sixteen bytes hold the longest content built here, the 15-byte fill of asm_ALIGN; byte()
    // relies on that and checks no bound.
    uint8_t b[16];
    int32_t n = 0;
    // Set when an operand cannot be encoded. Building goes on, but put() then drops the whole
    // instruction, so half-formed bytes never reach the buffer.
    bool bad = false;

    void byte(uint32_t v) { b[n++] = (uint8_t)v; }
    void dword(uint32_t v) {
        for (int i = 0; i < 4; i++) byte(v >> (8 * i));
    }
};

bool isDword(int32_t reg) { return reg >= ASM_EAX && reg <= ASM_EDI; }
bool isByte(int32_t reg) { return reg >= ASM_AL && reg <= ASM_BH; }
bool isReg(int32_t reg) { return isDword(reg) || isByte(reg); }
// Register numbers start at 1, with 0 left for "none", so the three-bit hardware number is reg -
// 1. The mask folds byte registers onto the same 0..7 range, so callers must check the width
// first.
uint32_t field(int32_t reg) { return (uint32_t)(reg - 1) & 7; }

// Little-endian rel32 from the end of a branch of `length` bytes at `at` to `target`.
uint32_t rel32(const uint8_t *at, int32_t length, const void *target) {
    // Unsigned subtraction wraps, so backward targets come out in two's complement: a 5-byte jump
    // to its own start gives -5, 0xFFFFFFFB.
    return (uint32_t)((uintptr_t)target - ((uintptr_t)at + (uintptr_t)length));
}

// ---- Block level ---------------------------------------------------------------------

bool fits(const uint8_t *dst, const uint8_t *limit, int32_t n) {
    return dst && limit && dst <= limit && limit - dst >= n;
}

uint8_t *putBlock(uint8_t *dst, const uint8_t *limit, const uint8_t *bytes, int32_t n) {
    // A null dst fails as well, so a chain of block calls can pass each result on and test for
    // null once at the end.
    if (!fits(dst, limit, n)) return nullptr;
    memcpy(dst, bytes, (size_t)n);
    return dst + n;
}

void branch(Insn &in, const uint8_t *at, int32_t opcode, const void *target) {
    // Opcodes 0x80..0x8F are the second byte of the 0F 8x conditional jumps, 6 bytes long; the
    // others take one opcode byte and are 5 long. The length given to rel32 must match the bytes
    // written, or the branch lands off its target.
    if (opcode >= 0x80 && opcode <= 0x8F) {
        in.byte(0x0F);
        in.byte((uint32_t)opcode);
        in.dword(rel32(at, 6, target));
    } else {
        in.byte((uint32_t)opcode);
        in.dword(rel32(at, 5, target));
    }
}

uint8_t *blockBranch(uint8_t *dst, const uint8_t *limit, int32_t opcode, const void *target) {
    Insn in;
    branch(in, dst, opcode, target);
    return putBlock(dst, limit, in.b, in.n);
}

// ---- Encoder level -------------------------------------------------------------------

void fail(asmState *st, int32_t error) {
    // The first error stays, so later failures that follow from it do not hide the cause.
    if (st->error == ASM_OK) st->error = error;
}

void put(asmState *st, const Insn &in) {
    if (in.bad) {
        fail(st, ASM_BAD_OPERAND);
        return;
    }
    // Counted before the error and space checks, so count goes on totalling the bytes needed after
    // an overflow, while the cursor stays put. With 4 bytes left, a 6-byte instruction sets
    // ASM_OVERFLOW and adds 6 to count; a 1-byte one after it is counted but not written, since
    // the error stands.
    st->count += in.n;
    if (st->error != ASM_OK) return;
    if (!(st->cursor <= st->limit && st->limit - st->cursor >= in.n)) {
        fail(st, ASM_OVERFLOW);
        return;
    }
    // With emit off the cursor still advances, so labels and branch distances come out as in a
    // real pass, but the buffer is untouched.
    if (st->emit) memcpy(st->cursor, in.b, (size_t)in.n);
    st->cursor += in.n;
}

// Picks the shortest displacement: 0 needs no byte, 127 and -128 need one, 128 needs four. The
// single byte is sign-extended by the processor.
int32_t dispSize(int32_t disp) {
    if (disp == 0) return 0;
    return disp >= -128 && disp <= 127 ? 1 : 4;
}

void disp(Insn &in, int32_t size, int32_t value) {
    if (size == 1)
        in.byte((uint32_t)value);
    else if (size == 4)
        in.dword((uint32_t)value);
}

uint32_t scaleBits(Insn &in, int32_t scale) {
    switch (scale) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    }
    in.bad = true;
    return 0;
}

// ModRM [+ SIB] [+ displacement] of [base + index * scale + displacement].
void address(Insn &in, int32_t base, int32_t index, int32_t scale, int32_t reg,
             int32_t displacement) {
    // ESP cannot be an index because its number, 4, means "no index" in the SIB byte. The scale is
    // checked only when there is an index, in scaleBits.
    if ((base && !isDword(base)) || (index && !isDword(index)) || index == ASM_ESP ||
        !(reg >= 1 && reg <= ASM_BH)) {
        in.bad = true;
        return;
    }
    uint32_t r = field(reg) << 3;
    int32_t size = dispSize(displacement);
    if (base == ASM_EBP && size == 0) size = 1;  // mod 00 with EBP means "no base"
    uint32_t mod = size == 0 ? 0x00 : size == 1 ? 0x40 : 0x80;
    if (!index) {
        if (!base) {
            // With no base or index, r/m 5 under mod 00 means a bare 32-bit address, so all four
            // bytes are written even for zero.
            in.byte(0x05 | r);
            in.dword((uint32_t)displacement);
            return;
        }
        // r/m 4 announces a SIB byte, so an ESP base needs one: 0x24 says base ESP, no index. EAX
        // with [ESP + 4] becomes 44 24 04.
        in.byte(mod | r | (base == ASM_ESP ? 4 : field(base)));
        if (base == ASM_ESP) in.byte(0x24);
        disp(in, size, displacement);
        return;
    }
    uint32_t ss = scaleBits(in, scale) << 6;
    if (!base) {
        // Base field 5 under mod 00 means "no base, 32-bit displacement", so the four bytes follow
        // even when it is zero: EAX with [ECX * 4] gives 04 8D 00 00 00 00.
        in.byte(0x04 | r);
        in.byte(ss | field(index) << 3 | 5);
        in.dword((uint32_t)displacement);
        return;
    }
    // For EDX with [EBX + ESI * 4 + 8], ModRM is 0x40 | 0x10 | 4 = 54, SIB is 0x80 | 0x30 | 3 =
    // B3, and the displacement byte is 08.
    in.byte(mod | r | 4);
    in.byte(ss | field(index) << 3 | field(base));
    disp(in, size, displacement);
}

void address(Insn &in, int32_t reg, const asmMem &m) {
    address(in, m.base, m.index, m.scale, reg, m.disp);
}

// opcode(s) /r with a memory operand; `byteOp` is used for a byte register when non-zero.
void memOp(asmState *st, uint32_t op, uint32_t byteOp, int32_t reg, const asmMem &m) {
    Insn in;
    // A zero byteOp means the instruction has no byte form, so a byte register then falls to the
    // next test and is rejected.
    if (isByte(reg) && byteOp)
        op = byteOp;
    else if (!isDword(reg))
        in.bad = true;
    // Two-byte opcodes are passed as one number, high byte first: 0x0FB6 is written as 0F B6.
    if (op > 0xFF) in.byte(op >> 8);
    in.byte(op & 0xFF);
    address(in, reg, m);
    put(st, in);
}

// opcode /ext with a memory operand (x87 loads and stores, indirect call).
void extOp(asmState *st, uint32_t op, int32_t ext, const asmMem &m) {
    Insn in;
    in.byte(op);
    // The extension sits in ModRM's reg field. field() subtracts 1, so ext + 1 makes it come out
    // as ext.
    address(in, ext + 1, m);
    put(st, in);
}

// opcode /ext on a register (ModRM mod 11); `byteOp` for byte registers.
void regOp(Insn &in, uint32_t op, uint32_t byteOp, int32_t ext, int32_t reg) {
    if (!isReg(reg)) {
        in.bad = true;
        return;
    }
    // A caller that passes 0 as byteOp must keep byte registers out itself: arithImm handles them
    // earlier, while asm_TEST_RI and asm_CALL_R mark them bad afterwards.
    in.byte(isByte(reg) ? byteOp : op);
    in.byte(0xC0 | (uint32_t)ext << 3 | field(reg));
}

// add/sub reg, imm: 8-bit immediate when it fits, accumulator forms, byte forms.
void arithImm(asmState *st, int32_t ext, uint32_t accByte, uint32_t accDword, int32_t reg,
              int32_t imm) {
    Insn in;
    bool small = imm >= -128 && imm <= 127;
    // Byte registers come first and take only the low 8 bits of imm. The sign-extended form
    // precedes the EAX form because it is shorter, 3 bytes against 5. SUB ESP, 20 becomes 83 EC
    // 14, while ADD EAX, 200 is out of signed-byte range and becomes 05 C8 00 00 00.
    if (reg == ASM_AL) {
        in.byte(accByte);
        in.byte((uint32_t)imm);
    } else if (isByte(reg)) {
        regOp(in, 0x80, 0x80, ext, reg);
        in.byte((uint32_t)imm);
    } else if (small) {
        regOp(in, 0x83, 0, ext, reg);
        in.byte((uint32_t)imm);
    } else if (reg == ASM_EAX) {
        in.byte(accDword);
        in.dword((uint32_t)imm);
    } else {
        regOp(in, 0x81, 0, ext, reg);
        in.dword((uint32_t)imm);
    }
    put(st, in);
}

// Two-byte x87 register form: first, second + (i - 1) for ST(i - 1).
void x87Reg(asmState *st, uint32_t first, uint32_t second, int32_t i) {
    Insn in;
    // i counts from 1 like the other registers, so 1 is ST(0) and 8 is ST(7); asm_FSTP_R with i =
    // 2 writes DD D9, which stores to ST(1) and pops.
    if (i < 1 || i > 8) in.bad = true;
    in.byte(first);
    in.byte(second + (uint32_t)(i - 1));
    put(st, in);
}

void x87Pair(asmState *st, uint32_t first, uint32_t second) {
    Insn in;
    in.byte(first);
    in.byte(second);
    put(st, in);
}

// Instructions that do nothing, n = 1..15 bytes; returns n.
const uint8_t kFill[16][15] = {
    {},
    {0x90},
    {0x87, 0xF6},
    {0x8D, 0x76, 0x00},
    {0x89, 0xC0, 0x87, 0xF6},
    {0x89, 0xC0, 0x8D, 0x76, 0x00},
    {0x8D, 0xB6, 0x00, 0x00, 0x00, 0x00},
    {0x8D, 0x80, 0x00, 0x00, 0x00, 0x00, 0x90},
    {0x8D, 0x80, 0x00, 0x00, 0x00, 0x00, 0x87, 0xF6},
    {0x8D, 0x80, 0x00, 0x00, 0x00, 0x00, 0x8D, 0x76, 0x00},
    {0x8D, 0x9B, 0x00, 0x00, 0x00, 0x00, 0x89, 0xC0, 0x87, 0xF6},
    {0x8D, 0x9B, 0x00, 0x00, 0x00, 0x00, 0x89, 0xC0, 0x8D, 0x76, 0x00},
    {0x8D, 0x9B, 0x00, 0x00, 0x00, 0x00, 0x8D, 0x80, 0x00, 0x00, 0x00, 0x00},
    {0x8D, 0x9B, 0x00, 0x00, 0x00, 0x00, 0x90, 0x8D, 0xB6, 0x00, 0x00, 0x00, 0x00},
    {0x8D, 0x9B, 0x00, 0x00, 0x00, 0x00, 0x89, 0xC0, 0x8D, 0xB6, 0x00, 0x00, 0x00, 0x00},
    {0x8D, 0x9B, 0x00, 0x00, 0x00, 0x00, 0x8D, 0x40, 0x00, 0x8D, 0xB6, 0x00, 0x00, 0x00, 0x00},
};

// Bytes up to the next 16-byte boundary: an address ending in 5 needs 11, and an aligned one needs
// 0 because the outer mask turns 16 into 0.
int32_t padding(const uint8_t *at) { return (int32_t)((16 - ((uintptr_t)at & 15)) & 15); }

}  // namespace

// ---- Memory operands -------------------------------------------------------------------

asmMem asm_Mem(int32_t base, int32_t disp) { return asmMem{base, ASM_NONE, 1, disp}; }

// Nothing is checked here; a bad base, index or scale shows up as ASM_BAD_OPERAND when the operand
// is encoded.
asmMem asm_MemIndex(int32_t base, int32_t index, int32_t scale, int32_t disp) {
    return asmMem{base, index, scale, disp};
}

asmMem asm_Abs(const void *address) {
    // Only the low 32 bits are kept, so the object's address must fit in them. memcpy carries the
    // bits over unchanged, including addresses from 0x80000000 up.
    uint32_t low = (uint32_t)(uintptr_t)address;
    int32_t disp;
    memcpy(&disp, &low, sizeof disp);
    return asmMem{ASM_NONE, ASM_NONE, 1, disp};
}

// ---- Block operations ------------------------------------------------------------------

uint8_t *asm_CopyBlock(uint8_t *dst, const uint8_t *limit, const void *start, const void *end) {
    const uint8_t *from = (const uint8_t *)start;
    const uint8_t *to = (const uint8_t *)end;
    // The range is half open: start == end copies nothing and returns dst. Bytes are copied
    // unadjusted, so a relative branch leading out of the block would point elsewhere in the copy.
    if (!from || !to || to < from || to - from > INT32_MAX) return nullptr;
    return putBlock(dst, limit, from, (int32_t)(to - from));
}

// cond is the second opcode byte, such as 0x84 for "equal". Without the range check, blockBranch
// would write another value as a one-byte opcode.
uint8_t *asm_Jcc(uint8_t *dst, const uint8_t *limit, const void *target, int32_t cond) {
    if (cond < 0x80 || cond > 0x8F) return nullptr;
    return blockBranch(dst, limit, cond, target);
}

// The distance is measured from dst itself, so the code must run at the address where it is
// written; moving it breaks the branch.
uint8_t *asm_Jmp(uint8_t *dst, const uint8_t *limit, const void *target) {
    return blockBranch(dst, limit, 0xE9, target);
}

uint8_t *asm_Call(uint8_t *dst, const uint8_t *limit, const void *target) {
    return blockBranch(dst, limit, 0xE8, target);
}

uint8_t *asm_Align(uint8_t *dst, const uint8_t *limit) {
    if (!dst) return nullptr;
    // An aligned dst gives n = 0 and comes back unchanged. The fill is made of real instructions
    // that leave the flags alone, so execution may run through it.
    int32_t n = padding(dst);
    return putBlock(dst, limit, kFill[n], n);
}

// ---- Encoder ---------------------------------------------------------------------------

void asm_Begin(asmState *st, void *buffer, int32_t size, int32_t emit) {
    st->start = (uint8_t *)buffer;
    st->cursor = st->start;
    st->count = 0;
    st->emit = emit;
    // limit is one past the last usable byte. A null buffer or a size of zero or less makes it
    // equal start, so the first instruction reports ASM_OVERFLOW while count still totals the
    // routine's length.
    st->limit = st->start && size > 0 ? st->start + size : st->start;
    st->error = ASM_OK;
}

// Emits only the address bytes; the caller must already have written the opcode they belong to.
void write_Addr_bytes(asmState *st, int32_t base, int32_t index, int32_t scale, int32_t reg,
                      int32_t displacement) {
    Insn in;
    address(in, base, index, scale, reg, displacement);
    put(st, in);
}

void asm_PUSH_R(asmState *st, int32_t reg) {
    Insn in;
    in.bad = !isDword(reg);
    in.byte(0x50 + field(reg));
    put(st, in);
}

void asm_POP(asmState *st, int32_t reg) {
    Insn in;
    in.bad = !isDword(reg);
    in.byte(0x58 + field(reg));
    put(st, in);
}

void asm_RET(asmState *st) {
    Insn in;
    in.byte(0xC3);
    put(st, in);
}

void asm_MOV_RR(asmState *st, int32_t dst, int32_t src) {
    Insn in;
    // Both registers must have the same width, since one opcode covers both operands.
    in.bad = !isReg(dst) || isByte(dst) != isByte(src) || !isReg(src);
    in.byte(isByte(dst) ? 0x88 : 0x89);
    // Opcodes 88 and 89 store the reg field into r/m, so src goes in the middle bits: MOV EAX, ESI
    // is 89 F0.
    in.byte(0xC0 | field(src) << 3 | field(dst));
    put(st, in);
}

// Zero gets no shorter XOR form; MOV leaves the flags as they were, so it can stand between a
// compare and its jump.
void asm_MOV_RI(asmState *st, int32_t reg, int32_t imm) {
    Insn in;
    in.bad = !isReg(reg);
    if (isByte(reg)) {
        in.byte(0xB0 + field(reg));
        in.byte((uint32_t)imm);
    } else {
        in.byte(0xB8 + field(reg));
        in.dword((uint32_t)imm);
    }
    put(st, in);
}

void asm_MOV_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x8B, 0x8A, reg, mem); }
// The register comes before the memory operand even though this is a store.
void asm_MOV_MR(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x89, 0x88, reg, mem); }
void asm_MOVSX_32_8_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x0FBE, 0, reg, mem); }
void asm_MOVSX_32_16_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x0FBF, 0, reg, mem); }
void asm_MOVZX_32_8_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x0FB6, 0, reg, mem); }
void asm_MOVZX_32_16_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x0FB7, 0, reg, mem); }
void asm_ADD_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x03, 0x02, reg, mem); }

void asm_ADD_RI(asmState *st, int32_t reg, int32_t imm) { arithImm(st, 0, 0x04, 0x05, reg, imm); }
void asm_SUB_RI(asmState *st, int32_t reg, int32_t imm) { arithImm(st, 5, 0x2C, 0x2D, reg, imm); }

// The one-operand form multiplies EAX by reg and leaves the 64-bit product in EDX:EAX, so EDX is
// overwritten. A byte register multiplies AL and leaves the result in AX.
void asm_IMUL_AR(asmState *st, int32_t reg) {
    Insn in;
    regOp(in, 0xF7, 0xF6, 5, reg);
    put(st, in);
}

void asm_SHR_RI(asmState *st, int32_t reg, int32_t n) {
    Insn in;
    regOp(in, 0xC1, 0xC0, 7, reg);
    in.byte((uint32_t)n);
    put(st, in);
}

void asm_CALL_M(asmState *st, asmMem mem) { extOp(st, 0xFF, 2, mem); }

// Each load pushes onto the eight-deep x87 stack and needs a matching pop later: asm_FSTP_32 pops,
// asm_FST_32 leaves the value in place.
void asm_FLD_32(asmState *st, asmMem mem) { extOp(st, 0xD9, 0, mem); }
void asm_FLD_64(asmState *st, asmMem mem) { extOp(st, 0xDD, 0, mem); }
void asm_FILD_16(asmState *st, asmMem mem) { extOp(st, 0xDF, 0, mem); }
void asm_FILD_32(asmState *st, asmMem mem) { extOp(st, 0xDB, 0, mem); }
void asm_FST_32(asmState *st, asmMem mem) { extOp(st, 0xD9, 2, mem); }
void asm_FSTP_32(asmState *st, asmMem mem) { extOp(st, 0xD9, 3, mem); }
void asm_FADD_32(asmState *st, asmMem mem) { extOp(st, 0xD8, 0, mem); }
void asm_FMUL_32(asmState *st, asmMem mem) { extOp(st, 0xD8, 1, mem); }

void asm_FSTP_R(asmState *st, int32_t i) { x87Reg(st, 0xDD, 0xD8, i); }
void asm_FLD1(asmState *st) { x87Pair(st, 0xD9, 0xE8); }
void asm_FLDZ(asmState *st) { x87Pair(st, 0xD9, 0xEE); }
// Compares ST(0) with the chosen register and sets the processor flags that asm_FCMOVB and
// asm_FCMOVNB read. With i = 2 in both, FCOMI then FCMOVB leaves the larger of ST(0) and ST(1) in
// ST(0); nothing between them may change the flags.
void asm_FCOMI(asmState *st, int32_t i) { x87Reg(st, 0xDB, 0xF0, i); }
void asm_FCMOVB(asmState *st, int32_t i) { x87Reg(st, 0xDA, 0xC0, i); }
void asm_FCMOVNB(asmState *st, int32_t i) { x87Reg(st, 0xDB, 0xC0, i); }

void asm_MOV_MI(asmState *st, asmMem mem, int32_t imm) {
    Insn in;
    in.byte(0xC7);
    // Register number 1 yields the zero extension that opcode C7 needs; the immediate follows the
    // displacement.
    address(in, 1, mem);
    in.dword((uint32_t)imm);
    put(st, in);
}

void asm_AND_RI(asmState *st, int32_t reg, int32_t imm) { arithImm(st, 4, 0x24, 0x25, reg, imm); }

void asm_SHL_RI(asmState *st, int32_t reg, int32_t n) {
    Insn in;
    regOp(in, 0xC1, 0xC0, 4, reg);
    in.byte((uint32_t)n);
    put(st, in);
}

void asm_OR_MR(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x09, 0x08, reg, mem); }
void asm_CMP_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x3B, 0x3A, reg, mem); }
void asm_JMP_M(asmState *st, asmMem mem) { extOp(st, 0xFF, 4, mem); }

void asm_LEA(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x8D, 0, reg, mem); }
void asm_OR_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x0B, 0x0A, reg, mem); }
void asm_AND_RM(asmState *st, int32_t reg, asmMem mem) { memOp(st, 0x23, 0x22, reg, mem); }
void asm_OR_RI(asmState *st, int32_t reg, int32_t imm) { arithImm(st, 1, 0x0C, 0x0D, reg, imm); }
void asm_CMP_RI(asmState *st, int32_t reg, int32_t imm) { arithImm(st, 7, 0x3C, 0x3D, reg, imm); }

namespace {

// op /r between two 32-bit registers: reg field `reg`, r/m field `rm`.
void regReg(asmState *st, uint32_t op, int32_t reg, int32_t rm) {
    Insn in;
    in.bad = !isDword(reg) || !isDword(rm);
    if (op > 0xFF) in.byte(op >> 8);
    in.byte(op & 0xFF);
    in.byte(0xC0 | field(reg) << 3 | field(rm));
    put(st, in);
}

bool isCond(int32_t cond) { return cond >= 0x80 && cond <= 0x8F; }

}  // namespace

// The r/m operand is the one written, so dst is passed last.
void asm_XOR_RR(asmState *st, int32_t dst, int32_t src) { regReg(st, 0x31, src, dst); }
void asm_TEST_RR(asmState *st, int32_t a, int32_t b) { regReg(st, 0x85, b, a); }

void asm_TEST_RI(asmState *st, int32_t reg, int32_t imm) {
    Insn in;
    // TEST has no sign-extended 8-bit form for 32-bit registers, so the immediate is four bytes
    // even for small masks; EAX saves only the ModRM byte.
    if (reg == ASM_EAX)
        in.byte(0xA9);
    else
        regOp(in, 0xF7, 0, 0, reg);
    in.bad = in.bad || !isDword(reg);
    in.dword((uint32_t)imm);
    put(st, in);
}

void asm_CMOV_RR(asmState *st, int32_t cond, int32_t dst, int32_t src) {
    if (!isCond(cond)) return fail(st, ASM_BAD_OPERAND);
    // Conditions use the jump codes 0x80..0x8F; taking away 0x40 gives the matching CMOV opcode,
    // so 0x84 becomes 0F 44.
    regReg(st, 0x0F00 | (uint32_t)(cond - 0x40), dst, src);
}

// The processor reads the memory operand even when the condition is false, so the address must be
// readable either way.
void asm_CMOV_RM(asmState *st, int32_t cond, int32_t reg, asmMem mem) {
    if (!isCond(cond)) return fail(st, ASM_BAD_OPERAND);
    memOp(st, 0x0F00 | (uint32_t)(cond - 0x40), 0, reg, mem);
}

void asm_CALL_R(asmState *st, int32_t reg) {
    Insn in;
    regOp(in, 0xFF, 0, 2, reg);
    in.bad = in.bad || !isDword(reg);
    put(st, in);
}

// ---- SSE -------------------------------------------------------------------------------

namespace {

// XMM numbers also run from 1 to 8, overlapping the 32-bit registers; asm_MOVMSKPS needs this to
// pass its general register through sseReg.
bool isXmm(int32_t reg) { return reg >= 1 && reg <= 8; }

// [prefix] 0F op, then the operand bytes.
void sseOpcode(Insn &in, uint32_t prefix, uint32_t op) {
    // A zero prefix selects the packed form of an opcode and F3 the scalar one: 59 is MULPS
    // without it and MULSS with it.
    if (prefix) in.byte(prefix);
    in.byte(0x0F);
    in.byte(op);
}

void sseMem(asmState *st, uint32_t prefix, uint32_t op, int32_t xmm, const asmMem &m) {
    Insn in;
    in.bad = !isXmm(xmm);
    sseOpcode(in, prefix, op);
    address(in, xmm, m);
    put(st, in);
}

// ModRM mod 11 with reg := the reg field, r/m := the rm register; imm follows when >= 0.
void sseReg(asmState *st, uint32_t prefix, uint32_t op, int32_t reg, int32_t rm, int32_t imm) {
    Insn in;
    in.bad = !isXmm(reg) || !isXmm(rm);
    sseOpcode(in, prefix, op);
    in.byte(0xC0 | field(reg) << 3 | field(rm));
    if (imm >= 0) in.byte((uint32_t)imm);
    put(st, in);
}

}  // namespace

void asm_MOVSS_RM(asmState *st, int32_t xmm, asmMem mem) { sseMem(st, 0xF3, 0x10, xmm, mem); }
void asm_MOVSS_MR(asmState *st, int32_t xmm, asmMem mem) { sseMem(st, 0xF3, 0x11, xmm, mem); }
void asm_MOVUPS_RM(asmState *st, int32_t xmm, asmMem mem) { sseMem(st, 0, 0x10, xmm, mem); }
// MULPS and ADDPS need a 16-byte aligned memory operand and fault otherwise; data of unknown
// alignment must be loaded with asm_MOVUPS_RM first.
void asm_MULPS_RM(asmState *st, int32_t xmm, asmMem mem) { sseMem(st, 0, 0x59, xmm, mem); }
void asm_ADDPS_RM(asmState *st, int32_t xmm, asmMem mem) { sseMem(st, 0, 0x58, xmm, mem); }
void asm_MULPS_RR(asmState *st, int32_t dst, int32_t src) { sseReg(st, 0, 0x59, dst, src, -1); }
void asm_SUBSS_RM(asmState *st, int32_t xmm, asmMem mem) { sseMem(st, 0xF3, 0x5C, xmm, mem); }
void asm_MULSS_RR(asmState *st, int32_t dst, int32_t src) { sseReg(st, 0xF3, 0x59, dst, src, -1); }
// Sets the flags as an unsigned compare does, so "below" and "above" conditions apply, not the
// signed ones.
void asm_COMISS_RR(asmState *st, int32_t a, int32_t b) { sseReg(st, 0, 0x2F, a, b, -1); }
void asm_ADDPS_RR(asmState *st, int32_t dst, int32_t src) { sseReg(st, 0, 0x58, dst, src, -1); }
void asm_MOVAPS_RR(asmState *st, int32_t dst, int32_t src) { sseReg(st, 0, 0x28, dst, src, -1); }
void asm_XORPS_RR(asmState *st, int32_t dst, int32_t src) { sseReg(st, 0, 0x57, dst, src, -1); }
void asm_SUBPS_RR(asmState *st, int32_t dst, int32_t src) { sseReg(st, 0, 0x5C, dst, src, -1); }
void asm_MOVHLPS_RR(asmState *st, int32_t dst, int32_t src) { sseReg(st, 0, 0x12, dst, src, -1); }

void asm_SHUFPS_RR(asmState *st, int32_t dst, int32_t src, int32_t order) {
    // The two low lanes are picked from dst and the two high ones from src, two bits of order
    // each. With dst == src, order 0 copies lane 0 to all four. The mask also keeps the value
    // non-negative, so sseReg writes it.
    sseReg(st, 0, 0xC6, dst, src, order & 0xFF);
}

void asm_CMPPS_RR(asmState *st, int32_t dst, int32_t src, int32_t predicate) {
    // A negative predicate would make sseReg leave out the immediate byte, and the instruction
    // would swallow the next one's first byte.
    if (predicate < 0 || predicate > 7) return fail(st, ASM_BAD_OPERAND);
    sseReg(st, 0, 0xC2, dst, src, predicate);
}

void asm_MOVMSKPS(asmState *st, int32_t reg, int32_t xmm) {
    if (!isDword(reg)) return fail(st, ASM_BAD_OPERAND);
    sseReg(st, 0, 0x50, reg, xmm, -1);
}

// ---- Branches and alignment ------------------------------------------------------------

uint8_t *asm_Label(const asmState *st) { return st->cursor; }

static void stateBranch(asmState *st, int32_t opcode, const void *target) {
    Insn in;
    // The distance is taken from the cursor, where put() will place the instruction. For a forward
    // branch, take asm_Label before emitting it with a provisional target, then pass that label to
    // asm_FixBranch.
    branch(in, st->cursor, opcode, target);
    put(st, in);
}

void asm_JMP(asmState *st, const void *target) { stateBranch(st, 0xE9, target); }
void asm_CALL(asmState *st, const void *target) { stateBranch(st, 0xE8, target); }

void asm_JCC(asmState *st, int32_t cond, const void *target) {
    if (cond < 0x80 || cond > 0x8F) {
        fail(st, ASM_BAD_OPERAND);
        return;
    }
    stateBranch(st, cond, target);
}

// Rewrites the displacement of a jump, conditional jump or call written at `branch` by this
// state. Nothing happens when the routine is only measured or has already failed.
void asm_FixBranch(asmState *st, uint8_t *branch, const void *target) {
    // In a measuring pass the buffer was never written, so the opcode bytes read below would mean
    // nothing.
    if (!st->emit || st->error != ASM_OK) return;
    if (!(branch && st->start <= branch && branch < st->cursor)) {
        fail(st, ASM_BAD_OPERAND);
        return;
    }
    // The opcode already in place selects the form, so the length stays the same and neither
    // cursor nor count moves. A jump at 0x1000 retargeted to 0x1020 gets the distance 0x1B.
    // Anything else, such as the short jump of asm_LoopBack, ends as ASM_BAD_OPERAND.
    uint8_t *done = nullptr;
    if (branch[0] == 0xE9 || branch[0] == 0xE8)
        done = blockBranch(branch, st->cursor, branch[0], target);
    else if (branch[0] == 0x0F && st->cursor - branch >= 6)
        done = asm_Jcc(branch, st->cursor, target, branch[1]);
    if (!done) fail(st, ASM_BAD_OPERAND);
}

void asm_ALIGN(asmState *st) {
    Insn in;
    // The fill depends on the real address, so a measured count holds only for a buffer with the
    // same offset from a 16-byte boundary.
    int32_t n = padding(st->cursor);
    memcpy(in.b, kFill[n], (size_t)n);
    in.n = n;
    put(st, in);
}

int32_t asm_LoopBack(asmState *st, const void *target) {
    Insn in;
    in.byte(0x49);  // dec ecx
    // Tries the short form first: DEC ECX plus a 2-byte JNZ, measured from the end of all 3 bytes.
    // A target 125 bytes before the cursor gives -128 and fits; one at 126 gives -129 and takes
    // the 7-byte form, whose distance is computed anew. The loop body runs before the test, so ECX
    // must not start at zero, or it wraps.
    uint32_t shortRel = rel32(st->cursor, 3, target);
    int32_t rel;
    memcpy(&rel, &shortRel, sizeof rel);
    if (rel >= -128 && rel <= 127) {
        in.byte(0x75);
        in.byte(shortRel);
    } else {
        in.byte(0x0F);
        in.byte(0x85);
        in.dword(rel32(st->cursor, 7, target));
    }
    put(st, in);
    // The length is returned even when put() failed, so st->error still has to be checked.
    return in.n;
}
