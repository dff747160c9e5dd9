// Machine-code writer: instruction bytes, branches and fills, room checks, and (on i386)
// generated routines run from a code area.
#include "codegen/assembler.h"
#include <host/OS.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

// Comparing these strings instead of the vectors makes a failed check print both byte sequences.
// The bytes 0x0F 0xB6 become "0F B6 ", with a trailing space on both sides of a comparison, and an
// empty vector becomes an empty string.
std::string hex(const Bytes &b) {
    std::string s;
    // Two digits, the space and the terminating zero fill these four bytes exactly, so a longer
    // format needs a larger array.
    char tmp[4];
    for (uint8_t v : b) {
        snprintf(tmp, sizeof tmp, "%02X ", v);
        s += tmp;
    }
    return s;
}

// Runs `emit` into a 256-byte buffer and returns the bytes it wrote.
template <typename F>
Bytes assemble(F emit, asmState *out = nullptr) {
    // The bytes are copied into the returned vector because this buffer ends with the call. The
    // start and cursor pointers left in *out refer to it, so after the return only the plain
    // values there, such as count and error, may be used.
    alignas(16) uint8_t buffer[256];
    memset(buffer, 0xCC, sizeof buffer);
    asmState st;
    // The last argument 1 makes the emitter store bytes; MeasuringWritesNothing passes 0 for the
    // same calls.
    asm_Begin(&st, buffer, sizeof buffer, 1);
    emit(&st);
    EXPECT_EQ(st.error, ASM_OK);
    // This equality holds while everything fits. After an overflow the count keeps growing and the
    // cursor stays behind, as OverflowWritesNothingPastTheBuffer checks, so a case larger than 256
    // bytes would fail here as well.
    EXPECT_EQ(st.cursor - st.start, st.count);
    if (out) *out = st;
    return Bytes(buffer, buffer + st.count);
}

// One row serves two tests: the expected bytes are compared after writing, and their number is
// compared after measuring. The emit member is a plain function pointer, so the lambdas in the
// table cannot capture anything and must take what they need from the state.
struct EncodingCase {
    const char *what;
    void (*emit)(asmState *);
    Bytes expected;
};

// In "mov ebx, ecx" the byte 0xCB is 11 001 011 in binary: register form, source 1 (ecx),
// destination 3 (ebx). A base of esp takes the extra byte 0x24, and a base of ebp without
// displacement takes a zero byte. Branch rows name their target through s->cursor or s->start, so
// the expected displacement does not depend on where the buffer lies. "loop short at +127" aims
// 130 bytes ahead, less its own 3 bytes; at 131 the long form of 7 bytes leaves 124, or 0x7C.
const EncodingCase kEncodings[] = {
    // Registers: every 32-bit and byte register as operand and as base.
    {"mov ebx, ecx", [](asmState *s) { asm_MOV_RR(s, ASM_EBX, ASM_ECX); }, {0x89, 0xCB}},
    {"mov eax, edi", [](asmState *s) { asm_MOV_RR(s, ASM_EAX, ASM_EDI); }, {0x89, 0xF8}},
    {"mov esp, ebp", [](asmState *s) { asm_MOV_RR(s, ASM_ESP, ASM_EBP); }, {0x89, 0xEC}},
    {"mov al, bh", [](asmState *s) { asm_MOV_RR(s, ASM_AL, ASM_BH); }, {0x88, 0xF8}},
    {"mov dh, cl", [](asmState *s) { asm_MOV_RR(s, ASM_DH, ASM_CL); }, {0x88, 0xCE}},
    {"mov eax, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_EAX, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x00}},
    {"mov ecx, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x08}},
    {"mov edx, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_EDX, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x10}},
    {"mov ebx, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_EBX, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x18}},
    {"mov esp, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_ESP, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x20}},
    {"mov ebp, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_EBP, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x28}},
    {"mov esi, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_ESI, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x30}},
    {"mov edi, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_EDI, asm_Mem(ASM_EAX, 0)); }, {0x8B, 0x38}},
    {"mov al, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_AL, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x00}},
    {"mov cl, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_CL, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x08}},
    {"mov dl, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_DL, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x10}},
    {"mov bl, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_BL, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x18}},
    {"mov ah, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_AH, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x20}},
    {"mov ch, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_CH, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x28}},
    {"mov dh, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_DH, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x30}},
    {"mov bh, [eax]", [](asmState *s) { asm_MOV_RM(s, ASM_BH, asm_Mem(ASM_EAX, 0)); }, {0x8A, 0x38}},
    {"mov [eax+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_EAX, 4)); }, {0x89, 0x50, 0x04}},
    {"mov [ecx+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_ECX, 4)); }, {0x89, 0x51, 0x04}},
    {"mov [edx+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_EDX, 4)); }, {0x89, 0x52, 0x04}},
    {"mov [ebx+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_EBX, 4)); }, {0x89, 0x53, 0x04}},
    {"mov [esp+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_ESP, 4)); }, {0x89, 0x54, 0x24, 0x04}},
    {"mov [ebp+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_EBP, 4)); }, {0x89, 0x55, 0x04}},
    {"mov [esi+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_ESI, 4)); }, {0x89, 0x56, 0x04}},
    {"mov [edi+4], edx", [](asmState *s) { asm_MOV_MR(s, ASM_EDX, asm_Mem(ASM_EDI, 4)); }, {0x89, 0x57, 0x04}},
    {"mov [ebx], ch", [](asmState *s) { asm_MOV_MR(s, ASM_CH, asm_Mem(ASM_EBX, 0)); }, {0x88, 0x2B}},
    // Addressing forms and displacement sizes.
    {"mov ecx, [esp+8]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_ESP, 8)); }, {0x8B, 0x4C, 0x24, 0x08}},
    {"mov ecx, [esp]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_ESP, 0)); }, {0x8B, 0x0C, 0x24}},
    {"mov ecx, [esp-4]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_ESP, -4)); }, {0x8B, 0x4C, 0x24, 0xFC}},
    {"mov ecx, [esp+0x200]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_ESP, 0x200)); },
     {0x8B, 0x8C, 0x24, 0x00, 0x02, 0x00, 0x00}},
    {"mov eax, [ebp]", [](asmState *s) { asm_MOV_RM(s, ASM_EAX, asm_Mem(ASM_EBP, 0)); }, {0x8B, 0x45, 0x00}},
    {"mov ecx, [ebp-8]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_EBP, -8)); }, {0x8B, 0x4D, 0xF8}},
    {"mov ecx, [eax+127]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_EAX, 127)); }, {0x8B, 0x48, 0x7F}},
    {"mov ecx, [eax+128]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_EAX, 128)); },
     {0x8B, 0x88, 0x80, 0x00, 0x00, 0x00}},
    {"mov ecx, [eax-128]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_EAX, -128)); }, {0x8B, 0x48, 0x80}},
    {"mov ecx, [eax-129]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_Mem(ASM_EAX, -129)); },
     {0x8B, 0x88, 0x7F, 0xFF, 0xFF, 0xFF}},
    {"mov edi, [0x12345678]", [](asmState *s) { asm_MOV_RM(s, ASM_EDI, asm_Mem(ASM_NONE, 0x12345678)); },
     {0x8B, 0x3D, 0x78, 0x56, 0x34, 0x12}},
    {"mov eax, [0]", [](asmState *s) { asm_MOV_RM(s, ASM_EAX, asm_Mem(ASM_NONE, 0)); },
     {0x8B, 0x05, 0x00, 0x00, 0x00, 0x00}},
    {"mov ecx, [ebx+esi*4]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_MemIndex(ASM_EBX, ASM_ESI, 4, 0)); },
     {0x8B, 0x0C, 0xB3}},
    {"mov ecx, [edx+ecx*8+16]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_MemIndex(ASM_EDX, ASM_ECX, 8, 16)); },
     {0x8B, 0x4C, 0xCA, 0x10}},
    {"mov ecx, [esi+edi-200]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_MemIndex(ASM_ESI, ASM_EDI, 1, -200)); },
     {0x8B, 0x8C, 0x3E, 0x38, 0xFF, 0xFF, 0xFF}},
    {"mov ecx, [esp+eax]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_MemIndex(ASM_ESP, ASM_EAX, 1, 0)); },
     {0x8B, 0x0C, 0x04}},
    // EBP as base with an index and no displacement still needs an 8-bit zero.
    {"mov ecx, [ebp+eax*2]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_MemIndex(ASM_EBP, ASM_EAX, 2, 0)); },
     {0x8B, 0x4C, 0x45, 0x00}},
    {"mov ecx, [ecx*4+0x1000]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_MemIndex(ASM_NONE, ASM_ECX, 4, 0x1000)); },
     {0x8B, 0x0C, 0x8D, 0x00, 0x10, 0x00, 0x00}},
    {"mov ecx, [eax*2]", [](asmState *s) { asm_MOV_RM(s, ASM_ECX, asm_MemIndex(ASM_NONE, ASM_EAX, 2, 0)); },
     {0x8B, 0x0C, 0x45, 0x00, 0x00, 0x00, 0x00}},
    {"addr [ebx+ecx*2+0x100], edx", [](asmState *s) { write_Addr_bytes(s, ASM_EBX, ASM_ECX, 2, ASM_EDX, 0x100); },
     {0x94, 0x4B, 0x00, 0x01, 0x00, 0x00}},
    // Integer instructions.
    {"push eax", [](asmState *s) { asm_PUSH_R(s, ASM_EAX); }, {0x50}},
    {"push edi", [](asmState *s) { asm_PUSH_R(s, ASM_EDI); }, {0x57}},
    {"pop ebx", [](asmState *s) { asm_POP(s, ASM_EBX); }, {0x5B}},
    {"pop ebp", [](asmState *s) { asm_POP(s, ASM_EBP); }, {0x5D}},
    {"ret", [](asmState *s) { asm_RET(s); }, {0xC3}},
    {"mov ecx, -1", [](asmState *s) { asm_MOV_RI(s, ASM_ECX, -1); }, {0xB9, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"mov ah, 0x12", [](asmState *s) { asm_MOV_RI(s, ASM_AH, 0x12); }, {0xB4, 0x12}},
    {"movzx edx, byte [eax]", [](asmState *s) { asm_MOVZX_32_8_RM(s, ASM_EDX, asm_Mem(ASM_EAX, 0)); },
     {0x0F, 0xB6, 0x10}},
    {"movzx ebx, word [esp+4]", [](asmState *s) { asm_MOVZX_32_16_RM(s, ASM_EBX, asm_Mem(ASM_ESP, 4)); },
     {0x0F, 0xB7, 0x5C, 0x24, 0x04}},
    {"movsx eax, byte [ecx+2]", [](asmState *s) { asm_MOVSX_32_8_RM(s, ASM_EAX, asm_Mem(ASM_ECX, 2)); },
     {0x0F, 0xBE, 0x41, 0x02}},
    {"movsx esi, word [edx]", [](asmState *s) { asm_MOVSX_32_16_RM(s, ASM_ESI, asm_Mem(ASM_EDX, 0)); },
     {0x0F, 0xBF, 0x32}},
    {"add eax, [esp+8]", [](asmState *s) { asm_ADD_RM(s, ASM_EAX, asm_Mem(ASM_ESP, 8)); }, {0x03, 0x44, 0x24, 0x08}},
    {"add cl, [ebx]", [](asmState *s) { asm_ADD_RM(s, ASM_CL, asm_Mem(ASM_EBX, 0)); }, {0x02, 0x0B}},
    // Immediate forms: 8-bit when it fits, accumulator forms, byte registers.
    {"add edx, 16", [](asmState *s) { asm_ADD_RI(s, ASM_EDX, 16); }, {0x83, 0xC2, 0x10}},
    {"add eax, 0x1000", [](asmState *s) { asm_ADD_RI(s, ASM_EAX, 0x1000); }, {0x05, 0x00, 0x10, 0x00, 0x00}},
    {"add edx, 0x8000", [](asmState *s) { asm_ADD_RI(s, ASM_EDX, 0x8000); }, {0x81, 0xC2, 0x00, 0x80, 0x00, 0x00}},
    {"sub esp, 16", [](asmState *s) { asm_SUB_RI(s, ASM_ESP, 16); }, {0x83, 0xEC, 0x10}},
    {"add edx, -128", [](asmState *s) { asm_ADD_RI(s, ASM_EDX, -128); }, {0x83, 0xC2, 0x80}},
    {"add edx, -129", [](asmState *s) { asm_ADD_RI(s, ASM_EDX, -129); }, {0x81, 0xC2, 0x7F, 0xFF, 0xFF, 0xFF}},
    {"add edx, 127", [](asmState *s) { asm_ADD_RI(s, ASM_EDX, 127); }, {0x83, 0xC2, 0x7F}},
    {"add edx, 128", [](asmState *s) { asm_ADD_RI(s, ASM_EDX, 128); }, {0x81, 0xC2, 0x80, 0x00, 0x00, 0x00}},
    {"add eax, 0", [](asmState *s) { asm_ADD_RI(s, ASM_EAX, 0); }, {0x83, 0xC0, 0x00}},
    {"add eax, 5", [](asmState *s) { asm_ADD_RI(s, ASM_EAX, 5); }, {0x83, 0xC0, 0x05}},
    {"sub eax, 0x1000", [](asmState *s) { asm_SUB_RI(s, ASM_EAX, 0x1000); }, {0x2D, 0x00, 0x10, 0x00, 0x00}},
    {"sub edi, 0x12345", [](asmState *s) { asm_SUB_RI(s, ASM_EDI, 0x12345); }, {0x81, 0xEF, 0x45, 0x23, 0x01, 0x00}},
    {"add al, 5", [](asmState *s) { asm_ADD_RI(s, ASM_AL, 5); }, {0x04, 0x05}},
    {"add al, 200", [](asmState *s) { asm_ADD_RI(s, ASM_AL, 200); }, {0x04, 0xC8}},
    {"sub al, -1", [](asmState *s) { asm_SUB_RI(s, ASM_AL, -1); }, {0x2C, 0xFF}},
    {"add bl, 3", [](asmState *s) { asm_ADD_RI(s, ASM_BL, 3); }, {0x80, 0xC3, 0x03}},
    {"sub ch, 0x40", [](asmState *s) { asm_SUB_RI(s, ASM_CH, 0x40); }, {0x80, 0xED, 0x40}},
    {"imul ecx", [](asmState *s) { asm_IMUL_AR(s, ASM_ECX); }, {0xF7, 0xE9}},
    {"imul bl", [](asmState *s) { asm_IMUL_AR(s, ASM_BL); }, {0xF6, 0xEB}},
    {"sar eax, 3", [](asmState *s) { asm_SHR_RI(s, ASM_EAX, 3); }, {0xC1, 0xF8, 0x03}},
    {"sar dl, 1", [](asmState *s) { asm_SHR_RI(s, ASM_DL, 1); }, {0xC0, 0xFA, 0x01}},
    {"call [eax+8]", [](asmState *s) { asm_CALL_M(s, asm_Mem(ASM_EAX, 8)); }, {0xFF, 0x50, 0x08}},
    {"call [0x401000]", [](asmState *s) { asm_CALL_M(s, asm_Mem(ASM_NONE, 0x401000)); },
     {0xFF, 0x15, 0x00, 0x10, 0x40, 0x00}},
    // x87.
    {"fld dword [esp+4]", [](asmState *s) { asm_FLD_32(s, asm_Mem(ASM_ESP, 4)); }, {0xD9, 0x44, 0x24, 0x04}},
    {"fld qword [eax]", [](asmState *s) { asm_FLD_64(s, asm_Mem(ASM_EAX, 0)); }, {0xDD, 0x00}},
    {"fild word [ecx]", [](asmState *s) { asm_FILD_16(s, asm_Mem(ASM_ECX, 0)); }, {0xDF, 0x01}},
    {"fild dword [ebp-4]", [](asmState *s) { asm_FILD_32(s, asm_Mem(ASM_EBP, -4)); }, {0xDB, 0x45, 0xFC}},
    {"fst dword [edx]", [](asmState *s) { asm_FST_32(s, asm_Mem(ASM_EDX, 0)); }, {0xD9, 0x12}},
    {"fstp dword [edi+8]", [](asmState *s) { asm_FSTP_32(s, asm_Mem(ASM_EDI, 8)); }, {0xD9, 0x5F, 0x08}},
    {"fmul dword [esi]", [](asmState *s) { asm_FMUL_32(s, asm_Mem(ASM_ESI, 0)); }, {0xD8, 0x0E}},
    {"fadd dword [ebx]", [](asmState *s) { asm_FADD_32(s, asm_Mem(ASM_EBX, 0)); }, {0xD8, 0x03}},
    {"fmul dword [eax+ecx*4+0x400]", [](asmState *s) { asm_FMUL_32(s, asm_MemIndex(ASM_EAX, ASM_ECX, 4, 0x400)); },
     {0xD8, 0x8C, 0x88, 0x00, 0x04, 0x00, 0x00}},
    {"fstp st(0)", [](asmState *s) { asm_FSTP_R(s, ASM_ST(0)); }, {0xDD, 0xD8}},
    {"fstp st(1)", [](asmState *s) { asm_FSTP_R(s, 2); }, {0xDD, 0xD9}},
    {"fstp st(7)", [](asmState *s) { asm_FSTP_R(s, ASM_ST(7)); }, {0xDD, 0xDF}},
    {"fld1", [](asmState *s) { asm_FLD1(s); }, {0xD9, 0xE8}},
    {"fldz", [](asmState *s) { asm_FLDZ(s); }, {0xD9, 0xEE}},
    {"fcomi st(1)", [](asmState *s) { asm_FCOMI(s, 2); }, {0xDB, 0xF1}},
    {"fcomi st(7)", [](asmState *s) { asm_FCOMI(s, ASM_ST(7)); }, {0xDB, 0xF7}},
    {"fcmovb st(0)", [](asmState *s) { asm_FCMOVB(s, ASM_ST(0)); }, {0xDA, 0xC0}},
    {"fcmovb st(1)", [](asmState *s) { asm_FCMOVB(s, ASM_ST(1)); }, {0xDA, 0xC1}},
    {"fcmovnb st(3)", [](asmState *s) { asm_FCMOVNB(s, ASM_ST(3)); }, {0xDB, 0xC3}},
    // Further integer forms.
    {"mov dword [ecx+eax*4+0x200], 1.0f", [](asmState *s) { asm_MOV_MI(s, asm_MemIndex(ASM_ECX, ASM_EAX, 4, 0x200), 0x3F800000); },
     {0xC7, 0x84, 0x81, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F}},
    {"and edx, 7", [](asmState *s) { asm_AND_RI(s, ASM_EDX, 7); }, {0x83, 0xE2, 0x07}},
    {"and eax, 0x1000", [](asmState *s) { asm_AND_RI(s, ASM_EAX, 0x1000); }, {0x25, 0x00, 0x10, 0x00, 0x00}},
    {"shl edx, 3", [](asmState *s) { asm_SHL_RI(s, ASM_EDX, 3); }, {0xC1, 0xE2, 0x03}},
    {"or [ecx+eax*4+8], edx", [](asmState *s) { asm_OR_MR(s, ASM_EDX, asm_MemIndex(ASM_ECX, ASM_EAX, 4, 8)); },
     {0x09, 0x54, 0x81, 0x08}},
    {"cmp eax, [ecx+0x1234]", [](asmState *s) { asm_CMP_RM(s, ASM_EAX, asm_Mem(ASM_ECX, 0x1234)); },
     {0x3B, 0x81, 0x34, 0x12, 0x00, 0x00}},
    {"jmp [ecx+16]", [](asmState *s) { asm_JMP_M(s, asm_Mem(ASM_ECX, 16)); }, {0xFF, 0x61, 0x10}},
    {"lea ecx, [ebx+1]", [](asmState *s) { asm_LEA(s, ASM_ECX, asm_Mem(ASM_EBX, 1)); }, {0x8D, 0x4B, 0x01}},
    {"or ebp, [esi+ecx*4+0x400]", [](asmState *s) { asm_OR_RM(s, ASM_EBP, asm_MemIndex(ASM_ESI, ASM_ECX, 4, 0x400)); },
     {0x0B, 0xAC, 0x8E, 0x00, 0x04, 0x00, 0x00}},
    {"and ebp, [esi+edx*4]", [](asmState *s) { asm_AND_RM(s, ASM_EBP, asm_MemIndex(ASM_ESI, ASM_EDX, 4, 0)); },
     {0x23, 0x2C, 0x96}},
    {"or ebp, 2", [](asmState *s) { asm_OR_RI(s, ASM_EBP, 2); }, {0x83, 0xCD, 0x02}},
    {"cmp ebx, 12", [](asmState *s) { asm_CMP_RI(s, ASM_EBX, 12); }, {0x83, 0xFB, 0x0C}},
    {"cmp eax, 0x100", [](asmState *s) { asm_CMP_RI(s, ASM_EAX, 0x100); }, {0x3D, 0x00, 0x01, 0x00, 0x00}},
    {"xor edi, edi", [](asmState *s) { asm_XOR_RR(s, ASM_EDI, ASM_EDI); }, {0x31, 0xFF}},
    {"xor eax, ecx", [](asmState *s) { asm_XOR_RR(s, ASM_EAX, ASM_ECX); }, {0x31, 0xC8}},
    {"test edi, edi", [](asmState *s) { asm_TEST_RR(s, ASM_EDI, ASM_EDI); }, {0x85, 0xFF}},
    {"test ebp, 1", [](asmState *s) { asm_TEST_RI(s, ASM_EBP, 1); }, {0xF7, 0xC5, 0x01, 0x00, 0x00, 0x00}},
    {"test eax, 2", [](asmState *s) { asm_TEST_RI(s, ASM_EAX, 2); }, {0xA9, 0x02, 0x00, 0x00, 0x00}},
    {"cmove ebx, ebp", [](asmState *s) { asm_CMOV_RR(s, ASM_JE, ASM_EBX, ASM_EBP); }, {0x0F, 0x44, 0xDD}},
    {"cmovz eax, [esi+8]", [](asmState *s) { asm_CMOV_RM(s, ASM_JE, ASM_EAX, asm_Mem(ASM_ESI, 8)); },
     {0x0F, 0x44, 0x46, 0x08}},
    {"cmovg edx, ecx", [](asmState *s) { asm_CMOV_RR(s, ASM_JG, ASM_EDX, ASM_ECX); }, {0x0F, 0x4F, 0xD1}},
    {"call eax", [](asmState *s) { asm_CALL_R(s, ASM_EAX); }, {0xFF, 0xD0}},
    // SSE.
    {"movss xmm0, [esp+8]", [](asmState *s) { asm_MOVSS_RM(s, ASM_XMM(0), asm_Mem(ASM_ESP, 8)); },
     {0xF3, 0x0F, 0x10, 0x44, 0x24, 0x08}},
    {"movss [ecx+eax*4+0x90], xmm7", [](asmState *s) { asm_MOVSS_MR(s, ASM_XMM(7), asm_MemIndex(ASM_ECX, ASM_EAX, 4, 0x90)); },
     {0xF3, 0x0F, 0x11, 0xBC, 0x81, 0x90, 0x00, 0x00, 0x00}},
    {"movups xmm1, [ecx+0x30]", [](asmState *s) { asm_MOVUPS_RM(s, ASM_XMM(1), asm_Mem(ASM_ECX, 0x30)); },
     {0x0F, 0x10, 0x49, 0x30}},
    {"mulps xmm4, [ecx+0x1000]", [](asmState *s) { asm_MULPS_RM(s, ASM_XMM(4), asm_Mem(ASM_ECX, 0x1000)); },
     {0x0F, 0x59, 0xA1, 0x00, 0x10, 0x00, 0x00}},
    {"addps xmm4, [ecx]", [](asmState *s) { asm_ADDPS_RM(s, ASM_XMM(4), asm_Mem(ASM_ECX, 0)); }, {0x0F, 0x58, 0x21}},
    {"mulps xmm0, xmm3", [](asmState *s) { asm_MULPS_RR(s, ASM_XMM(0), ASM_XMM(3)); }, {0x0F, 0x59, 0xC3}},
    {"addps xmm4, xmm3", [](asmState *s) { asm_ADDPS_RR(s, ASM_XMM(4), ASM_XMM(3)); }, {0x0F, 0x58, 0xE3}},
    {"movaps xmm5, xmm1", [](asmState *s) { asm_MOVAPS_RR(s, ASM_XMM(5), ASM_XMM(1)); }, {0x0F, 0x28, 0xE9}},
    {"xorps xmm7, xmm7", [](asmState *s) { asm_XORPS_RR(s, ASM_XMM(7), ASM_XMM(7)); }, {0x0F, 0x57, 0xFF}},
    {"subps xmm7, xmm1", [](asmState *s) { asm_SUBPS_RR(s, ASM_XMM(7), ASM_XMM(1)); }, {0x0F, 0x5C, 0xF9}},
    {"movhlps xmm2, xmm2", [](asmState *s) { asm_MOVHLPS_RR(s, ASM_XMM(2), ASM_XMM(2)); }, {0x0F, 0x12, 0xD2}},
    {"shufps xmm1, xmm1, 0", [](asmState *s) { asm_SHUFPS_RR(s, ASM_XMM(1), ASM_XMM(1), 0); }, {0x0F, 0xC6, 0xC9, 0x00}},
    {"cmpltps xmm0, xmm7", [](asmState *s) { asm_CMPPS_RR(s, ASM_XMM(0), ASM_XMM(7), 1); }, {0x0F, 0xC2, 0xC7, 0x01}},
    {"cmpnleps xmm2, xmm1", [](asmState *s) { asm_CMPPS_RR(s, ASM_XMM(2), ASM_XMM(1), 6); }, {0x0F, 0xC2, 0xD1, 0x06}},
    {"subss xmm1, [esi+eax*4+0x40]", [](asmState *s) { asm_SUBSS_RM(s, ASM_XMM(1), asm_MemIndex(ASM_ESI, ASM_EAX, 4, 0x40)); },
     {0xF3, 0x0F, 0x5C, 0x4C, 0x86, 0x40}},
    {"mulss xmm0, xmm1", [](asmState *s) { asm_MULSS_RR(s, ASM_XMM(0), ASM_XMM(1)); }, {0xF3, 0x0F, 0x59, 0xC1}},
    {"comiss xmm1, xmm0", [](asmState *s) { asm_COMISS_RR(s, ASM_XMM(1), ASM_XMM(0)); }, {0x0F, 0x2F, 0xC8}},
    {"movmskps edx, xmm2", [](asmState *s) { asm_MOVMSKPS(s, ASM_EDX, ASM_XMM(2)); }, {0x0F, 0x50, 0xD2}},
    // Branches: displacements count from the end of the branch.
    {"jmp to itself", [](asmState *s) { asm_JMP(s, s->cursor); }, {0xE9, 0xFB, 0xFF, 0xFF, 0xFF}},
    {"jne to the next byte", [](asmState *s) { asm_JCC(s, ASM_JNE, s->cursor + 6); }, {0x0F, 0x85, 0, 0, 0, 0}},
    {"jl backwards", [](asmState *s) { asm_RET(s); asm_JCC(s, ASM_JL, s->start); },
     {0xC3, 0x0F, 0x8C, 0xF9, 0xFF, 0xFF, 0xFF}},
    {"call forwards", [](asmState *s) { asm_CALL(s, s->cursor + 0x25); }, {0xE8, 0x20, 0x00, 0x00, 0x00}},
    {"loop to itself", [](asmState *s) { asm_LoopBack(s, s->cursor); }, {0x49, 0x75, 0xFD}},
    {"loop short at +127", [](asmState *s) { asm_LoopBack(s, s->cursor + 130); }, {0x49, 0x75, 0x7F}},
    {"loop long at +128", [](asmState *s) { asm_LoopBack(s, s->cursor + 131); },
     {0x49, 0x0F, 0x85, 0x7C, 0x00, 0x00, 0x00}},
};

// A mismatch is reported with the row's text and the loop goes on, so one run lists all the wrong
// encodings. The error and count checks inside assemble apply to each row too, though their
// messages do not name it.
TEST(AssemblerEncoding, InstructionBytes) {
    for (const EncodingCase &c : kEncodings) {
        Bytes got = assemble(c.emit);
        EXPECT_EQ(hex(got), hex(c.expected)) << c.what;
    }
}

// A caller can emit a routine once to learn its length and again to store it, which works only if
// both passes choose the same instruction forms. The rows are therefore run a second time with
// writing off and their lengths compared with the expected bytes.
TEST(AssemblerEncoding, MeasuringWritesNothing) {
    for (const EncodingCase &c : kEncodings) {
        uint8_t buffer[256];
        memset(buffer, 0xCC, sizeof buffer);
        asmState st;
        // With 0 as the last argument the cursor still advances. Labels and branch distances come
        // out as in a writing pass, so asm_LoopBack picks the same short or long form.
        asm_Begin(&st, buffer, sizeof buffer, 0);
        c.emit(&st);
        EXPECT_EQ(st.error, ASM_OK) << c.what;
        EXPECT_EQ(st.count, (int32_t)c.expected.size()) << c.what;
        EXPECT_EQ(st.cursor, buffer + c.expected.size()) << c.what;
        // ASSERT leaves the whole test at the first changed byte, which avoids up to 256 messages
        // for one bad row but also skips the rows after it.
        for (uint8_t b : buffer) ASSERT_EQ(b, 0xCC) << c.what;
    }
}

// A refused operand must leave no partial instruction and must keep the error set for the calls
// that follow. Examples are esp as index, whose code in the index field means "no index", and a
// scale of 3, where the field can express only 1, 2, 4 and 8. The x87 operands are the stack
// position plus one, so 0 stands for st(-1) and 9 for st(8). The value 0x75 is the opcode of the
// short jne, while asm_JCC writes the long form 0F 85.
TEST(AssemblerEncoding, OperandsWithoutEncodingAreReported) {
    struct Case {
        const char *what;
        void (*emit)(asmState *);
    } cases[] = {
        {"esp as index",
         [](asmState *s) { asm_MOV_RM(s, ASM_EAX, asm_MemIndex(ASM_EAX, ASM_ESP, 1, 0)); }},
        {"scale 3",
         [](asmState *s) { asm_MOV_RM(s, ASM_EAX, asm_MemIndex(ASM_EAX, ASM_ECX, 3, 0)); }},
        {"byte register as base", [](asmState *s) { asm_MOV_RM(s, ASM_EAX, asm_Mem(ASM_AL, 4)); }},
        {"no register", [](asmState *s) { asm_MOV_RM(s, ASM_NONE, asm_Mem(ASM_EAX, 4)); }},
        {"push al", [](asmState *s) { asm_PUSH_R(s, ASM_AL); }},
        {"pop 17", [](asmState *s) { asm_POP(s, 17); }},
        {"movzx into a byte register",
         [](asmState *s) { asm_MOVZX_32_8_RM(s, ASM_CL, asm_Mem(ASM_EAX, 0)); }},
        {"mov between sizes", [](asmState *s) { asm_MOV_RR(s, ASM_EAX, ASM_BL); }},
        {"fstp st(-1)", [](asmState *s) { asm_FSTP_R(s, 0); }},
        {"fcomi st(8)", [](asmState *s) { asm_FCOMI(s, 9); }},
        {"short condition", [](asmState *s) { asm_JCC(s, 0x75, s->cursor); }},
    };
    for (const Case &c : cases) {
        uint8_t buffer[32];
        memset(buffer, 0xCC, sizeof buffer);
        asmState st;
        asm_Begin(&st, buffer, sizeof buffer, 1);
        c.emit(&st);
        asm_RET(&st);  // dropped after the failure
        // The ret emitted just before is valid by itself, yet it neither clears nor replaces the
        // first error. A caller can thus emit a whole routine and look at the error once at the
        // end.
        EXPECT_EQ(st.error, ASM_BAD_OPERAND) << c.what;
        // A cursor still at the start shows that the bad instruction and the ret after it were
        // both left out.
        EXPECT_EQ(st.cursor, buffer) << c.what;
        for (uint8_t b : buffer) ASSERT_EQ(b, 0xCC) << c.what;
    }
}

// ---- Block operations ----------------------------------------------------------------

// The fill that asm_Align writes for each remainder of the address modulo 16.
const Bytes kFills[16] = {
    {},
    {0x8D, 0x9B, 0, 0, 0, 0, 0x8D, 0x40, 0x00, 0x8D, 0xB6, 0, 0, 0, 0},
    {0x8D, 0x9B, 0, 0, 0, 0, 0x89, 0xC0, 0x8D, 0xB6, 0, 0, 0, 0},
    {0x8D, 0x9B, 0, 0, 0, 0, 0x90, 0x8D, 0xB6, 0, 0, 0, 0},
    {0x8D, 0x9B, 0, 0, 0, 0, 0x8D, 0x80, 0, 0, 0, 0},
    {0x8D, 0x9B, 0, 0, 0, 0, 0x89, 0xC0, 0x8D, 0x76, 0x00},
    {0x8D, 0x9B, 0, 0, 0, 0, 0x89, 0xC0, 0x87, 0xF6},
    {0x8D, 0x80, 0, 0, 0, 0, 0x8D, 0x76, 0x00},
    {0x8D, 0x80, 0, 0, 0, 0, 0x87, 0xF6},
    {0x8D, 0x80, 0, 0, 0, 0, 0x90},
    {0x8D, 0xB6, 0, 0, 0, 0},
    {0x89, 0xC0, 0x8D, 0x76, 0x00},
    {0x89, 0xC0, 0x87, 0xF6},
    {0x8D, 0x76, 0x00},
    {0x87, 0xF6},
    {0x90},
};

// Row r of kFills holds 16 - r bytes, and none for r = 0. The fills are instructions such as lea
// ebx, [ebx+0], mov eax, eax and nop, which change neither registers nor flags, so execution may
// run straight through them. The test checks the pointer form asm_Align and then the emitter form
// asm_ALIGN against the same table.
TEST(AssemblerBlocks, AlignFillsToTheNextBoundary) {
    alignas(16) uint8_t buffer[48];
    for (int r = 0; r < 16; r++) {
        memset(buffer, 0xCC, sizeof buffer);
        // The buffer is 16-byte aligned, so r is the address modulo 16. Starting 16 bytes in
        // leaves a byte in front to check even when r is 0.
        uint8_t *at = buffer + 16 + r;
        uint8_t *end = asm_Align(at, buffer + sizeof buffer);
        // An aligned position comes back unchanged and is not moved on by a full 16 bytes. For r =
        // 5 the fill is 11 bytes and ends at offset 32.
        ASSERT_EQ(end, r == 0 ? at : buffer + 32) << r;
        EXPECT_EQ(hex(Bytes(at, end)), hex(kFills[r])) << r;
        // The bytes on both sides of the fill must keep the pattern: offset 32 just after it and
        // offset 15 + r just before it.
        EXPECT_EQ(buffer[32], 0xCC) << r;
        EXPECT_EQ(buffer[16 + r - 1], 0xCC) << r;

        asmState st;
        asm_Begin(&st, buffer, sizeof buffer, 1);
        // Moving the cursor by hand does not touch the count, so the count checked below is the
        // length of the fill alone and not the distance from the start of the buffer.
        st.cursor = at;
        asm_ALIGN(&st);
        EXPECT_EQ(st.cursor, end) << r;
        EXPECT_EQ(st.count, (int32_t)kFills[r].size()) << r;
    }
}

// These functions keep no state. Each takes a position and a limit and returns the position after
// what it wrote, which the next call takes as its start. The pieces here end at offsets 6, 11, 16
// and 21, and the displacements follow from those offsets.
TEST(AssemblerBlocks, BranchesAndCopies) {
    alignas(16) uint8_t buffer[64];
    memset(buffer, 0xCC, sizeof buffer);
    uint8_t *limit = buffer + sizeof buffer;
    const uint8_t piece[] = {0x8B, 0x44, 0x24, 0x04, 0xC3};

    // The target is the end of this 6-byte branch, so the displacement is zero.
    uint8_t *p = asm_Jcc(buffer, limit, buffer + 6, 0x85);
    ASSERT_EQ(p, buffer + 6);
    EXPECT_EQ(hex(Bytes(buffer, p)), hex({0x0F, 0x85, 0, 0, 0, 0}));

    // The jump targets its own first byte, and the displacement counts from its end, giving -5, or
    // FB FF FF FF.
    uint8_t *q = asm_Jmp(p, limit, p);
    ASSERT_EQ(q, p + 5);
    EXPECT_EQ(hex(Bytes(p, q)), hex({0xE9, 0xFB, 0xFF, 0xFF, 0xFF}));

    uint8_t *r = asm_Call(q, limit, buffer);  // back to the start: -(11 + 5)
    ASSERT_EQ(r, q + 5);
    EXPECT_EQ(hex(Bytes(q, r)), hex({0xE8, 0xF0, 0xFF, 0xFF, 0xFF}));

    // The source is a half-open range: the byte at the end pointer is not copied, and the check of
    // *s below confirms that nothing was written beyond the five bytes.
    uint8_t *s = asm_CopyBlock(r, limit, piece, piece + sizeof piece);
    ASSERT_EQ(s, r + sizeof piece);
    EXPECT_EQ(memcmp(r, piece, sizeof piece), 0);
    EXPECT_EQ(*s, 0xCC);

    // A forward branch: reserve with a provisional target, then write again over it.
    uint8_t *fix = s;
    // A null target is accepted as a placeholder. The branch takes 6 bytes whatever the target is,
    // so the second write covers the first exactly and code already placed after it need not move.
    // The branch runs from offset 21 to 27, and the target at 40 gives 40 - 27 = 13, or 0x0D.
    uint8_t *after = asm_Jcc(fix, limit, nullptr, 0x84);
    ASSERT_EQ(asm_Jcc(fix, limit, buffer + 40, 0x84), after);
    EXPECT_EQ(hex(Bytes(fix, after)), hex({0x0F, 0x84, 0x0D, 0x00, 0x00, 0x00}));
}

// The back-edge is a dec ecx followed by a jne, 3 bytes with the short jump and 7 with the long
// one. Its own length counts towards the distance: 125 bytes of body give -(125 + 3) = -128, the
// lowest value an 8-bit displacement holds. With 126 the short form would need -129, so the long
// form is taken with -(126 + 7) = -133.
TEST(AssemblerBlocks, LoopBackTakesTheShortJumpWhenItFits) {
    struct {
        int32_t before;  // bytes between the target and the loop back-edge
        Bytes expected;
    } cases[] = {
        {125, {0x49, 0x75, 0x80}},                          // -128
        {126, {0x49, 0x0F, 0x85, 0x7B, 0xFF, 0xFF, 0xFF}},  // -133 in the long form
    };
    for (const auto &c : cases) {
        uint8_t buffer[256];
        asmState st;
        asm_Begin(&st, buffer, sizeof buffer, 1);
        // A ret is a single byte, so the number of calls equals the distance in bytes. The code is
        // not run.
        for (int32_t i = 0; i < c.before; i++) asm_RET(&st);
        // The return value is the length of the back-edge, which tells the caller which form was
        // chosen.
        EXPECT_EQ(asm_LoopBack(&st, buffer), (int32_t)c.expected.size());
        EXPECT_EQ(hex(Bytes(buffer + c.before, st.cursor)), hex(c.expected)) << c.before;
    }
}

// A forward branch is emitted before its target is known, and its address is kept so that it can
// be completed later. The je covers offsets 0 to 5, the jmp 6 to 10 and the add 11 to 13, which
// puts the target at 14. The displacements are then 14 - 6 = 8 and 14 - 11 = 3.
TEST(AssemblerBlocks, ForwardBranchThroughTheEmitter) {
    alignas(16) uint8_t buffer[64];
    asmState st;
    asm_Begin(&st, buffer, sizeof buffer, 1);
    // The label has to be taken before the branch is emitted, because asm_FixBranch needs the
    // address of the branch's first opcode byte.
    uint8_t *jz = asm_Label(&st);
    asm_JCC(&st, ASM_JE, nullptr);
    uint8_t *jmp = asm_Label(&st);
    asm_JMP(&st, nullptr);
    asm_ADD_RI(&st, ASM_EAX, 1);
    uint8_t *target = asm_Label(&st);
    asm_RET(&st);
    // Fixing a branch rewrites its displacement in place and leaves the cursor at the end of the
    // code, so the order of the two fixes does not matter.
    asm_FixBranch(&st, jz, target);
    asm_FixBranch(&st, jmp, target);
    ASSERT_EQ(st.error, ASM_OK);
    EXPECT_EQ(hex(Bytes(buffer, st.cursor)),
              hex({0x0F, 0x84, 0x08, 0, 0, 0, 0xE9, 0x03, 0, 0, 0, 0x83, 0xC0, 0x01, 0xC3}));

    // Offset 13 is the immediate byte 0x01 of the add. Offering it shows that the bytes at the
    // address are examined before anything is patched.
    asm_FixBranch(&st, buffer + 13, target);  // not a branch
    EXPECT_EQ(st.error, ASM_BAD_OPERAND);

    // A branch cut short by the end of the written code is refused, not read past.
    asm_Begin(&st, buffer, sizeof buffer, 1);
    // This instruction is two bytes long, so the written code ends at buffer + 2. Overwriting its
    // second byte with 0x0F leaves the first half of a long conditional branch as the last written
    // byte, with the rest of the branch outside the code although still inside the buffer.
    asm_MOV_RR(&st, ASM_EAX, ASM_EAX);
    buffer[1] = 0x0F;
    asm_FixBranch(&st, buffer + 1, target);
    // The error can only come from the last fix: asm_Begin has cleared the one left by the refused
    // fix above, and the mov is valid.
    EXPECT_EQ(st.error, ASM_BAD_OPERAND);
    EXPECT_EQ(buffer[1], 0x0F);
}

// ---- Room checks ---------------------------------------------------------------------

// A routine of 1 + 4 + 6 + 3 + 5 + 1 = 20 bytes.
void sampleRoutine(asmState *st) {
    // The instruction lengths run from one to six bytes, so a shrinking buffer cuts the routine at
    // different points within an instruction. The routine is only written and measured here; if
    // run, the call to its own start would recurse without end.
    asm_PUSH_R(st, ASM_EBX);
    asm_MOV_RM(st, ASM_EAX, asm_Mem(ASM_ESP, 8));
    asm_ADD_RI(st, ASM_EDX, 0x8000);
    asm_FSTP_32(st, asm_Mem(ASM_EAX, 4));
    asm_CALL(st, st->start);
    asm_RET(st);
}
// This length and the ends below are worked out by hand from sampleRoutine, so a change to an
// instruction there needs both brought up to date. The last end equals the length.
const int32_t kSampleLength = 20;
const int32_t kSampleEnds[] = {1, 5, 11, 14, 19, 20};  // end of each instruction

// Buffer sizes from 0 to 20 are tried, which puts the end of the buffer before, inside and after
// each instruction. An instruction that does not fit is dropped whole, and so are those that
// follow it, while the count goes on to the full length.
TEST(AssemblerRoom, OverflowWritesNothingPastTheBuffer) {
    alignas(16) uint8_t full[32];
    asmState st;
    // This copy has ample room and gives the reference bytes for the shorter runs.
    asm_Begin(&st, full, sizeof full, 1);
    sampleRoutine(&st);
    ASSERT_EQ(st.error, ASM_OK);
    ASSERT_EQ(st.count, kSampleLength);

    for (int32_t size = 0; size <= kSampleLength; size++) {
        alignas(16) uint8_t area[64];
        memset(area, 0xA5, sizeof area);
        uint8_t *buffer = area + 16;  // guard bytes on both sides
        asm_Begin(&st, buffer, size, 1);
        sampleRoutine(&st);
        // Only the exact length of 20 succeeds; with 19 the final one-byte ret is missing and the
        // error is set.
        EXPECT_EQ(st.error, size < kSampleLength ? ASM_OVERFLOW : ASM_OK) << size;
        EXPECT_EQ(st.count, kSampleLength) << size;  // the room the routine needs
        // The expected cursor is the last instruction end that still fits. For size 12 that is 11:
        // the 3-byte fstp would end at 14 and is dropped. The ret at the end would fit into the
        // one free byte but is dropped too, because the overflow persists.
        int32_t whole = 0;
        for (int32_t end : kSampleEnds)
            if (end <= size) whole = end;
        EXPECT_EQ(st.cursor, buffer + whole) << size;
        for (int32_t i = 0; i < 64; i++) {
            // Bytes between the last whole instruction and the end of the buffer must also keep
            // the pattern, not just the guard bytes. This catches an instruction that was partly
            // stored before its room was checked.
            bool written = i >= 16 && i < 16 + whole;
            if (!written) {
                ASSERT_EQ(area[i], 0xA5) << "size " << size << " byte " << i;
            }
        }
        // Whole instructions only; the call is left out, its displacement depends on the buffer.
        EXPECT_EQ(memcmp(buffer, full, (size_t)std::min(whole, 14)), 0) << size;
    }
}

// The limit is the address after the last usable byte. A function that lacks room returns null and
// writes nothing, so the position p stays usable and the next attempt can start from it again.
TEST(AssemblerRoom, BlockOperationsStopAtTheLimit) {
    alignas(16) uint8_t area[48];
    memset(area, 0xA5, sizeof area);
    uint8_t *buffer = area + 16;
    const uint8_t *limit = buffer + 8;
    const uint8_t piece[4] = {1, 2, 3, 4};

    uint8_t *p = asm_CopyBlock(buffer, limit, piece, piece + 4);
    ASSERT_EQ(p, buffer + 4);
    EXPECT_EQ(asm_Jmp(p, limit, buffer), nullptr);  // 5 bytes, 4 left
    EXPECT_EQ(asm_Jcc(p, limit, buffer, 0x85), nullptr);
    EXPECT_EQ(asm_Call(p, limit, buffer), nullptr);
    // Four bytes into the four remaining ones is an exact fit, so the result equals the limit and
    // counts as success.
    EXPECT_EQ(asm_CopyBlock(p, limit, piece, piece + 4), limit);
    EXPECT_EQ(asm_Align(buffer + 9, limit), nullptr);     // past the limit already
    // The next 16-byte boundary is at buffer + 16, beyond the limit at buffer + 8. No shorter fill
    // is written in place of the full one.
    EXPECT_EQ(asm_Align(buffer + 1, limit), nullptr);     // 15 bytes needed
    // Because a null position gives null again, a chain of these calls can be checked once, at its
    // end.
    EXPECT_EQ(asm_Jmp(nullptr, limit, buffer), nullptr);  // a failed chain stays failed
    // A source range whose end lies before its start is refused and is not taken as a very large
    // length.
    EXPECT_EQ(asm_CopyBlock(buffer, limit, piece + 4, piece), nullptr);
    // Just the two successful copies are present, so none of the refused calls left a byte behind.
    EXPECT_EQ(hex(Bytes(buffer, buffer + 8)), hex({1, 2, 3, 4, 1, 2, 3, 4}));
    for (int i = 0; i < 48; i++) {
        if (i < 16 || i >= 24) {
            ASSERT_EQ(area[i], 0xA5) << i;
        }
    }
}

// ---- Code areas ----------------------------------------------------------------------

// Permissions of the mapping holding `address`, as /proc/self/maps shows them ("r-xp").
std::string mappingPermissions(const void *address) {
    // The result is an empty string when the file cannot be opened or no mapping holds the
    // address. It matches neither "rw-p" nor "r-xp", so the tests then fail and do not pass
    // unnoticed.
    FILE *maps = fopen("/proc/self/maps", "r");
    if (!maps) return "";
    char line[512];
    std::string result;
    uintptr_t at = (uintptr_t)address;
    while (fgets(line, sizeof line, maps)) {
        unsigned long long lo, hi;
        char perms[8];
        // A line begins like "08048000-08056000 r-xp", and the upper address is the first one
        // outside the mapping, hence the strict comparison. Lines that do not yield all three
        // fields are skipped. The width 7 leaves room for the terminator in perms.
        if (sscanf(line, "%llx-%llx %7s", &lo, &hi, perms) == 3 && at >= lo && at < hi) {
            result = perms;
            break;
        }
    }
    fclose(maps);
    return result;
}

// An area starts out writable and is switched as a whole between writing and executing. The actual
// state is read back from the system's map after each switch, so a call that reports success
// without changing the pages would be noticed.
TEST(HostCodeArea, WritableOrExecutableNeverBoth) {
    void *base = nullptr;
    // An id above zero means success. Failures come back through the same return value as status
    // codes, as the refused requests at the end of this test show.
    area_id area = create_code_area(100, &base);
    ASSERT_GT(area, 0);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(mappingPermissions(base), "rw-p");
    size_t page = (size_t)sysconf(_SC_PAGESIZE);
    memset(base, 0xC3, page);  // the size is rounded up to whole pages
    ASSERT_EQ(protect_code_area(area, Z_CODE_EXECUTABLE), Z_OK);
    EXPECT_EQ(mappingPermissions(base), "r-xp");
    // Switching the protection keeps the contents. The last byte of the page is looked at because
    // it lies far beyond the 100 bytes asked for.
    EXPECT_EQ(((uint8_t *)base)[page - 1], 0xC3);
    ASSERT_EQ(protect_code_area(area, Z_CODE_WRITABLE), Z_OK);
    EXPECT_EQ(mappingPermissions(base), "rw-p");
    // A request for both permissions at once is refused, and the check after it shows that the
    // area keeps the permissions it had.
    EXPECT_EQ(protect_code_area(area, Z_CODE_WRITABLE | Z_CODE_EXECUTABLE), Z_BAD_VALUE);
    EXPECT_EQ(mappingPermissions(base), "rw-p");
    EXPECT_EQ(delete_code_area(area), Z_OK);
    // An id is dead once its area has been deleted, and using it again gives an error for deleting
    // as well as for protecting.
    EXPECT_EQ(delete_code_area(area), Z_BAD_AREA_ID);
    EXPECT_EQ(protect_code_area(area, Z_CODE_EXECUTABLE), Z_BAD_AREA_ID);
    EXPECT_EQ(create_code_area(0, &base), Z_BAD_VALUE);
    EXPECT_EQ(create_code_area(16, nullptr), Z_BAD_VALUE);
    // Rounding SIZE_MAX up to whole pages would wrap around to zero, so this case guards against a
    // huge request turning into a tiny area.
    EXPECT_EQ(create_code_area(SIZE_MAX, &base), Z_NO_MEMORY);
}

#if defined(__i386__)

// ---- Generated routines run on the processor -----------------------------------------

struct CodeAreaTest : ::testing::Test {
    // The test framework builds a new fixture for each test, so no code carries over from one to
    // the next. A test emits through st, calls finish and then calls the returned pointer. To
    // write again it must first make the area writable and call asm_Begin.
    area_id area = 0;
    uint8_t *base = nullptr;
    asmState st;

    void SetUp() override {
        void *address = nullptr;
        area = create_code_area(4096, &address);
        // A fatal failure here keeps the test body from running, so no test emits through a null
        // base.
        ASSERT_GT(area, 0);
        base = (uint8_t *)address;
        asm_Begin(&st, base, 4096, 1);
    }
    // Function pointers obtained from finish point into this area and must not be called after
    // this.
    void TearDown() override { delete_code_area(area); }

    // Makes the routine runnable and returns it as F.
    template <typename F>
    F finish() {
        // These are EXPECT checks because ASSERT returns without a value and cannot be used in a
        // function that returns F.
        EXPECT_EQ(st.error, ASM_OK);
        EXPECT_EQ(protect_code_area(area, Z_CODE_EXECUTABLE), Z_OK);
        // The type F is not checked against the code. The routine has to follow the i386 C
        // convention: arguments on the stack from [esp+4] upwards, an integer result in eax, a
        // float result in st(0), and ebx, esi, edi and ebp preserved.
        return reinterpret_cast<F>(base);
    }
};

TEST_F(CodeAreaTest, IntegerAdd) {
    // At entry [esp] holds the return address, so the first argument is at esp + 4 and the second
    // at esp + 8.
    asm_MOV_RM(&st, ASM_EAX, asm_Mem(ASM_ESP, 4));
    asm_ADD_RM(&st, ASM_EAX, asm_Mem(ASM_ESP, 8));
    asm_RET(&st);
    auto add = finish<int32_t (*)(int32_t, int32_t)>();
    // The third case wraps from the largest integer to the smallest. The addition happens in the
    // generated code, where wrapping is defined, and not in C++, where signed overflow is not.
    const int32_t cases[][3] = {{2, 3, 5}, {-7, 4, -3}, {0x7FFFFFFF, 1, INT32_MIN}, {0, 0, 0}};
    for (const auto &c : cases) EXPECT_EQ(add(c[0], c[1]), c[2]) << c[0] << " + " << c[1];

    // Written again in place: writable, rewritten, executable.
    ASSERT_EQ(protect_code_area(area, Z_CODE_WRITABLE), Z_OK);
    // Starting again at base puts the cursor back and overwrites the first routine. The pointer
    // add has the same address and from here on no longer leads to an addition.
    asm_Begin(&st, base, 4096, 1);
    asm_MOV_RM(&st, ASM_EAX, asm_Mem(ASM_ESP, 8));
    asm_SUB_RI(&st, ASM_EAX, 1000);
    asm_RET(&st);
    auto second = finish<int32_t (*)(int32_t, int32_t)>();
    // The new routine ignores its first argument and gives 1234 - 1000 = 234. A stale copy of the
    // old code would return 1239.
    EXPECT_EQ(second(5, 1234), 234);
}

TEST_F(CodeAreaTest, MultiplyAndShiftKeepTheSign) {
    // The caller expects ebx to be preserved, so it is saved first. The push moves the stack by 4
    // bytes, which is why the arguments are read at 8 and 12 here and not at 4 and 8.
    asm_PUSH_R(&st, ASM_EBX);
    asm_MOV_RM(&st, ASM_EAX, asm_Mem(ASM_ESP, 8));
    asm_MOV_RM(&st, ASM_EBX, asm_Mem(ASM_ESP, 12));
    // The one-operand form multiplies eax by ebx and spreads the 64-bit product over edx and eax.
    // Only the low half is used, and edx may be overwritten because the caller does not rely on
    // it.
    asm_IMUL_AR(&st, ASM_EBX);
    // Despite its name this emits sar, which copies the sign bit downwards: -3 * 32 = -96 becomes
    // -6. It rounds towards minus infinity, so -1 stays -1 where a division by 16 would give 0.
    asm_SHR_RI(&st, ASM_EAX, 4);
    // The pop has to come before the ret, which would otherwise take the saved ebx as its return
    // address.
    asm_POP(&st, ASM_EBX);
    asm_RET(&st);
    auto f = finish<int32_t (*)(int32_t, int32_t)>();
    EXPECT_EQ(f(-3, 32), -6);
    EXPECT_EQ(f(100, 100), 625);
    EXPECT_EQ(f(-1, 1), -1);
}

// The value is built up in st(0), which is also where a float result is returned, so no store is
// needed. The inputs and results are exactly representable, so comparing with == is sound: 2.5 * 4
// + 0.25 = 10.25.
TEST_F(CodeAreaTest, FloatMultiplyAdd) {
    asm_FLD_32(&st, asm_Mem(ASM_ESP, 4));
    asm_FMUL_32(&st, asm_Mem(ASM_ESP, 8));
    asm_FADD_32(&st, asm_Mem(ASM_ESP, 12));
    asm_RET(&st);
    auto fma = finish<float (*)(float, float, float)>();
    EXPECT_EQ(fma(2.5f, 4.0f, 0.25f), 10.25f);
    EXPECT_EQ(fma(-1.5f, 2.0f, 3.0f), 0.0f);
}

TEST_F(CodeAreaTest, ConditionalMoveMaximum) {
    // The second argument is loaded first so that the first ends up on top: st(0) is then a and
    // st(1) is b, the order that the comparison and the conditional move rely on.
    asm_FLD_32(&st, asm_Mem(ASM_ESP, 8));  // b
    asm_FLD_32(&st, asm_Mem(ASM_ESP, 4));  // a, b
    // The comparison sets the processor's carry flag when st(0) is below st(1), and the
    // conditional move after it tests that flag. For equal values such as -5 and -5 the flag is
    // clear and a is kept.
    asm_FCOMI(&st, ASM_ST(1));
    asm_FCMOVB(&st, ASM_ST(1));  // a < b: take b
    // Storing st(0) into st(1) and popping removes b and leaves the result alone on the register
    // stack. A leftover value would take up a slot after each call until the eight registers ran
    // out.
    asm_FSTP_R(&st, ASM_ST(1));
    asm_RET(&st);
    auto maximum = finish<float (*)(float, float)>();
    const float cases[][3] = {{1, 2, 2}, {3, -1, 3}, {-5, -5, -5}, {-0.5f, -0.25f, -0.25f}};
    for (const auto &c : cases) EXPECT_EQ(maximum(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
}

// Sum of n ints; `padding` no-op adds stretch the loop past the short back jump.
void emitSum(asmState *st, int padding, int32_t *backEdge) {
    // The loop uses edx as the array address, ecx as the number of elements left and eax as the
    // sum. All three may be overwritten under the C convention, so nothing has to be saved.
    asm_MOV_RM(st, ASM_EDX, asm_Mem(ASM_ESP, 4));
    asm_MOV_RM(st, ASM_ECX, asm_Mem(ASM_ESP, 8));
    asm_MOV_RI(st, ASM_EAX, 0);
    // A mov does not change the flags, so a subtraction of zero is needed to test the count before
    // the je.
    asm_SUB_RI(st, ASM_ECX, 0);  // sets the zero flag for n == 0
    uint8_t *skip = asm_Label(st);
    asm_JCC(st, ASM_JE, nullptr);
    // The fill is executed once on the way into the loop, which is harmless because its
    // instructions leave edx, ecx and eax as they are. The loop label is taken after it, so the
    // back jump does not repeat it.
    asm_ALIGN(st);
    uint8_t *loop = asm_Label(st);
    // The count doubles as the index and runs from n down to 1, so the displacement -4 makes it
    // address the elements n - 1 down to 0. For n = 2 it adds -2 and then 5.
    asm_ADD_RM(st, ASM_EAX, asm_MemIndex(ASM_EDX, ASM_ECX, 4, -4));
    // These adds change the flags but not the sum. They may stand before the back-edge because its
    // jne tests the result of its own decrement.
    for (int i = 0; i < padding; i++) asm_ADD_RI(st, ASM_EAX, 0);
    *backEdge = asm_LoopBack(st, loop);
    // An empty array must skip the loop: the decrement would turn a count of 0 into -1 and the
    // loop would go on reading memory.
    asm_FixBranch(st, skip, asm_Label(st));
    asm_RET(st);
}

TEST_F(CodeAreaTest, LoopWithBackJump) {
    const int32_t values[] = {5, -2, 100, 7, 0, 1000};
    struct {
        int padding;
        int32_t backEdge;
    } cases[] = {{0, 3}, {45, 7}};
    // The add in the loop is 4 bytes and each padding add is 3. Without padding the back jump
    // spans 4 + 3 = 7 bytes and takes the short form; 45 adds make the body 139 bytes, more than
    // the 125 the short form can reach, so the 7-byte form is used.
    for (const auto &c : cases) {
        // On the first pass the area is still writable and the call succeeds without effect. On
        // the second it is required, because finish has left the area executable and not writable.
        ASSERT_EQ(protect_code_area(area, Z_CODE_WRITABLE), Z_OK);
        asm_Begin(&st, base, 4096, 1);
        int32_t backEdge = 0;
        emitSum(&st, c.padding, &backEdge);
        EXPECT_EQ(backEdge, c.backEdge);
        auto sum = finish<int32_t (*)(const int32_t *, int32_t)>();
        EXPECT_EQ(sum(values, 6), 1110) << c.padding;
        EXPECT_EQ(sum(values, 2), 3) << c.padding;
        EXPECT_EQ(sum(values, 0), 0) << c.padding;
    }
}

int32_t triple(int32_t x) { return 3 * x; }
int32_t addSeven(int32_t x) { return x + 7; }
// The memory form of call reads its target from an address, so the function pointer needs a place
// of its own. At namespace scope it has static lifetime, and the address built into the code stays
// valid.
int32_t (*const addSevenPointer)(int32_t) = addSeven;

TEST_F(CodeAreaTest, CallsCFunctions) {
    // The stack stays 16-byte aligned at each call.
    asm_SUB_RI(&st, ASM_ESP, 8);
    // The first argument was at esp + 4 on entry and is at esp + 12 after the 8-byte subtraction.
    // At entry the stack pointer is 4 below a multiple of 16; the 8 bytes here and the 4 of the
    // push bring it down to the next one.
    asm_MOV_RM(&st, ASM_EAX, asm_Mem(ASM_ESP, 12));
    asm_PUSH_R(&st, ASM_EAX);
    asm_CALL(&st, (const void *)triple);
    // The result of triple overwrites the argument slot and becomes the argument of the second
    // call. Another push would shift the stack and lose the alignment.
    asm_MOV_MR(&st, ASM_EAX, asm_Mem(ASM_ESP, 0));
    // The operand is the address of the pointer variable, not of the function: the processor loads
    // the target from there.
    asm_CALL_M(&st, asm_Abs((const void *)&addSevenPointer));
    // This removes the 8 reserved bytes and the 4 pushed ones, so that ret finds its return
    // address. The result in eax is not affected.
    asm_ADD_RI(&st, ASM_ESP, 12);
    asm_RET(&st);
    auto f = finish<int32_t (*)(int32_t)>();
    // The value goes through both functions: 3 * 5 = 15, then 15 + 7 = 22.
    EXPECT_EQ(f(5), 22);
    EXPECT_EQ(f(-4), -5);
}

#endif  // __i386__

}  // namespace
