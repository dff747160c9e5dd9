// Primitive processors: one routine per primitive type and needs value, cached per context.
#pragma once
#include "api/glcore.h"
#include "codegen/code_slots.h"
#include "transform/lighting.h"

#define __GL_PRIM_CACHE_SLOTS 32
#define __GL_PRIMITIVE_TYPES  10

// Primitive needs bits.
#define __GL_PRIM_CULL_ALL    0x0001u
#define __GL_PRIM_FACING      0x0002u
#define __GL_PRIM_CULL_FRONT  0x0004u
#define __GL_PRIM_CULL_BACK   0x0008u
#define __GL_PRIM_CCW         0x0010u
#define __GL_PRIM_FRONT_FILL  0x0020u
#define __GL_PRIM_FRONT_LINE  0x0040u
#define __GL_PRIM_FRONT_POINT 0x0080u
#define __GL_PRIM_BACK_FILL   0x0100u
#define __GL_PRIM_BACK_LINE   0x0200u
#define __GL_PRIM_BACK_POINT  0x0400u
#define __GL_PRIM_COMPLETION  0x0800u
#define __GL_PRIM_FLAT        0x1000u
#define __GL_PRIM_TWO_SIDED   0x2000u

// Clip interpolation routine: new slot n := i + t * (o - i) over the arrays it covers.
typedef void (*__glClipParamProc)(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);

// Completion procedure: finishes eye data / lighting of the group of four starting at `first`.
typedef void (*__glCompletionProc)(__glContextRec *ctx, GLint first);

// The composed form of one cached processor: the type's loop (chosen by the needs bits it
// tests) and the pieces chosen for the needs. A mode piece draws one primitive of the type in
// one polygon mode and face; its arguments are the slots of the type's loop.
typedef void (*__glPrimModeProc)(__glContextRec *ctx, GLint i, GLint j, GLint k, GLint m, GLint *s);
typedef void (*__glTriangleUnorderedSlot)(__glContextRec *ctx, GLint a, GLint b, GLint c);

struct __glPrimBlock {
    __glPrimModeProc draw[2];  // first and second copy of the loop body (strips); 0 = culled
    GLint back;                // complete the back face (two-sided back block)
};

struct __glPrimProcessor {
    __glCtxProc entry;       // the group processor
    __glCtxProc end;         // the end handler
    __glPrimBlock block[3];  // by the sign of the area: positive, negative, zero
    GLint clipFrontKind, clipBackKind, clipBackFace;  // Unordered slots the clipper draws with
    GLuint needs;
    GLint mode;
};

struct __glPrimitiveMachine {
    GLint Count;
    __glCtxProc GroupProcessor;
    __glCtxProc End;
    GLuint CacheCurrentNeeds;
    __glCtxProc CacheProcess[10];
    __glCtxProc CacheEnd[10];
    GLuint CacheCode[__GL_PRIM_CACHE_SLOTS];
    GLuint CacheAge[__GL_PRIM_CACHE_SLOTS];
    __glCtxProc CacheProcessPtrs[__GL_PRIM_CACHE_SLOTS];
    void *CacheAllocation;  // 32 processor records (__glPrimProcessor)
    void (*ClippedPolyProcFront)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*ClippedPolyProcBack)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    GLint EdgeTag;
    GLint Starting;  // set by glBegin until a strip or fan has begun drawing
    GLubyte CullAndMask, CullXorMask, FacingXorMask;
    GLint Provoking;
    GLint CallSize;
    GLint CurrentVertex;
    __glPrimProcessor *CacheRecord[10];  // record of each type's processor, beside CacheProcess
    __glPrimProcessor *Current;          // the record of the primitive being drawn
    GLboolean joinCode;  // join machine-code pieces where they cover the type and needs (i386)
    __glCodeSlots codeSlots;
};

GLuint calcPrimitiveProcessorNeeds(__glContextRec *ctx);
void makePrimitiveProcessor(__glContextRec *ctx, GLint mode);
GLint makePointsProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeLinesProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeLineLoopProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeLineStripProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeTrianglesProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeTriangleStripProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeFanProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeQuadsProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makeQuadStripProcessor(__glContextRec *ctx, GLuint needs, GLint slot);
GLint makePolygonProcessor(__glContextRec *ctx, GLuint needs, GLint slot);

// Completion procedures: calc_ here, the lighting and texture-generation ones in lighting.h.
void calc_(__glContextRec *ctx, GLint first);

// End handler of GL_QUADS: the vertices of an incomplete quad are dropped.
void popNop(__glContextRec *ctx);
