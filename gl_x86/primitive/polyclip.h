// Clipping of polygons and lines against the frustum and the user clip planes.
#pragma once
#include "api/glcore.h"
#include "primitive/prim_processor_generation.h"  // __glClipParamProc

void __glDoPolygonClip(__glContextRec *ctx, const GLint *list, GLint n, GLuint clipOr);
GLint clipToPlane(__glContextRec *ctx, const GLint *in, GLint n, GLint *out, GLint plane);
GLint clipToPlaneEye(__glContextRec *ctx, const GLint *in, GLint n, GLint *out, GLint plane);
void validatePostClipWindow(__glContextRec *ctx, GLint *list, GLint n);
void __glClipLine(__glContextRec *ctx, GLint a, GLint b);

// The twelve interpolation routines, in table order.
void Clip(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipC(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipBC(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipF(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipCF(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipBCF(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipT(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipCT(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipBCT(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipFT(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipCFT(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
void ClipBCFT(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);
extern const __glClipParamProc __glClipParamProcs[12];
