// Matrix stacks, expanded matrices and the transform and viewport machines.
#pragma once
#include "api/glcore.h"
#include "context/state.h"  // __GL_MAX_TEXTURE_UNITS

// 16 floats in glLoadMatrixf order: element (column c, row r) is m[4*c + r].
struct matrix4x4 {
    GLfloat m[16];
};

// Each element of a 4x4 matrix stored four times side by side: one load fills four lanes.
struct __glExpandedMatrix {
    GLfloat M00[4], M01[4], M02[4], M03[4];
    GLfloat M10[4], M11[4], M12[4], M13[4];
    GLfloat M20[4], M21[4], M22[4], M23[4];
    GLfloat M30[4], M31[4], M32[4], M33[4];
};
typedef __glExpandedMatrix __glMatrixSIMD;

// One matrix stack entry.
struct __glTransform {
    matrix4x4 matrix;
    matrix4x4 inverseTranspose;  // modelview entries only
    matrix4x4 mvp;               // modelview entries only: combined with the projection
    GLint sequence;              // projection stamp
};

#define __GL_MODELVIEW_STACK_DEPTH  32
#define __GL_PROJECTION_STACK_DEPTH 10
#define __GL_TEXTURE_STACK_DEPTH    10
#define __GL_MAX_WINDOW_DIMENSION   2048

struct __glTransformMachine {
    GLint maxWindowDimension;
    __glTransform modelViewStack[__GL_MODELVIEW_STACK_DEPTH];
    __glTransform *modelView;
    __glTransform projectionStack[__GL_PROJECTION_STACK_DEPTH];
    __glTransform *projection;
    GLint projectionSequence;
    // one texture stack per texture unit
    __glTransform textureStack[__GL_MAX_TEXTURE_UNITS][__GL_TEXTURE_STACK_DEPTH];
    __glTransform *texture[__GL_MAX_TEXTURE_UNITS];
    GLboolean matrixIsIdent[__GL_MAX_TEXTURE_UNITS];
};

// Window coordinates: x_w = x_ndc * ScaleX + CenterX (likewise y and z).
struct __glViewportMachine {
    GLfloat CenterX, CenterY, CenterZ;
    GLfloat ScaleX, ScaleY, ScaleZ;
};

// Context creation: stacks, identity matrices, depth range, viewport transform.
void __glInitTransformState(__glContextRec *ctx);
// Recomputes the clip box from the scissor state and the buffer size.
void __glComputeClipBox(__glContextRec *ctx);
// Recomputes the viewport transform from the stored viewport and depth range.
void __glCalcViewport(__glContextRec *ctx);
// Refreshes and returns the inverse transpose of the top modelview matrix (valid with or
// without lighting); for clip planes, spot directions and eye-linear planes.
const GLfloat *__glModelViewInverseTranspose(__glContextRec *ctx);

// Shared work of the float and double matrix handlers.
void __glDoLoadMatrix(__glContextRec *ctx, const GLfloat *m);
void __glDoMultMatrix(__glContextRec *ctx, const GLfloat *m);
void __glDoRotate(__glContextRec *ctx, GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void __glDoScale(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glDoTranslate(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glDoPushMatrix(__glContextRec *ctx);
void __glDoPopMatrix(__glContextRec *ctx);
