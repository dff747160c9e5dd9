// The vertex transform processor: a per-vertex routine composed for the current needs.
#pragma once
#include "api/glcore.h"
#include "codegen/code_slots.h"

#define __GL_VAPI_CACHE_SLOTS 16

// Vertex needs bits.
#define __GL_VAPI_TEXTURE1       0x001u
#define __GL_VAPI_COLOR          0x002u
#define __GL_VAPI_NORMAL         0x004u
#define __GL_VAPI_EDGE           0x008u
#define __GL_VAPI_PROJECTIVE     0x010u
#define __GL_VAPI_USER_CLIP      0x040u
#define __GL_VAPI_FRONT_MATERIAL 0x080u
#define __GL_VAPI_BACK_MATERIAL  0x100u
#define __GL_VAPI_TEXTURE2       0x200u
#define __GL_VAPI_TEXTURE3       0x400u
#define __GL_VAPI_TEXTURE4       0x800u
#define __GL_VAPI_SECONDARY      0x1000u
#define __GL_VAPI_FOG_COORD      0x2000u
#define __GL_VAPI_ALWAYS         0x40000000u
#define __GL_VAPI_SIZE4          0x01000000u

typedef void (*__glVertex3Proc)(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
typedef void (*__glVertex4Proc)(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
// A copy piece acting on batch slot i.
typedef void (*__glVapiPiece)(__glContextRec *ctx, GLint i);

#define __GL_VAPI_MAX_EXTRA 8

// One built processor: the composed routine and the copy pieces it runs from its list.
struct __glVapiProcessor {
    __glVertex3Proc proc3;
    __glVertex4Proc proc4;
    __glVapiPiece extra[__GL_VAPI_MAX_EXTRA + 1];  // null-terminated
};

struct __glVertexMachine {
    GLuint TransformerCacheAge[__GL_VAPI_CACHE_SLOTS];
    GLuint TransformerCacheCode[__GL_VAPI_CACHE_SLOTS];
    GLuint VapiNeeds;
    GLuint XformNeeds;
    void *CacheAllocation;  // 16 processor records (__glVapiProcessor)
    const __glVapiProcessor *Installed3, *Installed4;
    // The rows of the combined matrix (element j of row k is Mkj), for the four-lane product.
    alignas(16) GLfloat mvpRows[16];
    GLboolean joinCode;  // join machine-code pieces where they cover the needs (i386)
    __glCodeSlots codeSlots;
};

GLuint calcVapiNeeds(__glContextRec *ctx);
void vapi_MakeTransformer(__glContextRec *ctx, GLint size);
void vapi_makeTransform(__glContextRec *ctx, GLuint needs, GLint slot, GLint size);
GLuint __glComputeUserClipCodes(__glContextRec *ctx, GLint slot, GLuint mask);

// The vertex slots of the context's own dispatch table.
void __glSetVertex3Slot(__glContextRec *ctx, __glVertex3Proc proc);
void __glSetVertex4Slot(__glContextRec *ctx, __glVertex4Proc proc);
__glVertex3Proc __glGetVertex3Slot(__glContextRec *ctx);
__glVertex4Proc __glGetVertex4Slot(__glContextRec *ctx);
