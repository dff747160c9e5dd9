// Clipping of polygons and lines against the view volume and the user planes.
#pragma once
#include "glcore.h"

// Interpolates the attributes of new vertex n between o and i at t.
typedef void (*__glClipParamProc)(__glContextRec *ctx, GLint o, GLint i, GLint n, GLfloat t);

// C front colour, B back colour, F fog, T texture.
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
