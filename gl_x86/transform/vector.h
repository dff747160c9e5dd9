// Small matrix and vector library. Matrices are 16 floats (see matrix4x4); products treat
// the array as a row-major matrix multiplying row vectors, i.e. element [i][j] is m[4*i + j].
#pragma once
#include "api/glcore.h"

struct __glExpandedMatrix;

void mathIdentityMatrix(GLfloat *m);
void mathCopyMatrix(const GLfloat *src, GLfloat *dst);
// d[i][j] = sum_k a[i][k] * b[k][j]; in OpenGL terms D = B.A. Destinations may alias sources.
void mathMultMatrix3(const GLfloat *a, const GLfloat *b, GLfloat *d);
// b = a.b in place (OpenGL: B = B.A, the post-multiplication of glMultMatrix).
void mathMultMatrix2(const GLfloat *a, GLfloat *b);
void mathTransposeMatrix2(const GLfloat *src, GLfloat *dst);
// Gauss-Jordan inverse; a singular source leaves dst partially reduced.
void mathInvertMatrix2(const GLfloat *src, GLfloat *dst);
bool mathMatrixIsIdent(const GLfloat *m);
void __expandMatrix(__glExpandedMatrix *dst, const GLfloat *src);

// d[j] = sum_i v[i] * m[i][j] (OpenGL: d = M.v); the variants differ in the inputs used and
// in what goes to d[3].
void mathVector4XMatrix(GLfloat *d, const GLfloat *v, const GLfloat *m);
void mathVector4XMatrixW(GLfloat *d, const GLfloat *v, const GLfloat *m);
void mathVector3XMatrix(GLfloat *d, const GLfloat *v, const GLfloat *m);
void mathVector3XMatrixW(GLfloat *d, const GLfloat *v, const GLfloat *m);
void mathVector2XMatrix(GLfloat *d, const GLfloat *v, const GLfloat *m);
void mathVector2XMatrixW(GLfloat *d, const GLfloat *v, const GLfloat *m);

// Normalise a 3-vector; return the factor used (0 for a zero vector).
GLfloat mathVectorNormalize2(const GLfloat *src, GLfloat *dst);
GLfloat mathVectorNormalize1(GLfloat *v);
GLfloat mathVectorNormalizeAprox2(const GLfloat *src, GLfloat *dst);
GLfloat mathVectorNormalizeAprox1(GLfloat *v);
void mathVectorCross3(const GLfloat *a, const GLfloat *b, GLfloat *d);
