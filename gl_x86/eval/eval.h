// Evaluators: one- and two-dimensional Bezier maps, their grids and meshes.
#pragma once
#include "api/glcore.h"

#define __GL_EVAL_TARGETS   9
#define __GL_MAX_EVAL_ORDER 30

// Target indices (target - GL_MAP1_COLOR_4 or target - GL_MAP2_COLOR_4).
enum {
    __GL_EVAL_COLOR4 = 0,
    __GL_EVAL_INDEX = 1,
    __GL_EVAL_NORMAL = 2,
    __GL_EVAL_TEXTURE1 = 3,
    __GL_EVAL_TEXTURE2 = 4,
    __GL_EVAL_TEXTURE3 = 5,
    __GL_EVAL_TEXTURE4 = 6,
    __GL_EVAL_VERTEX3 = 7,
    __GL_EVAL_VERTEX4 = 8
};

struct __glEvaluator1 {
    GLint k, order;
    GLfloat u1, u2;
};

struct __glEvaluator2 {
    GLint k, majorOrder, minorOrder;  // u order, v order
    GLfloat u1, u2, v1, v2;
};

// Per-context evaluator storage. Control points are compact floats: point i of a 1D map at
// [i * k], point (i, j) of a 2D map at [(i * minorOrder + j) * k].
struct __glEvaluatorMachine {
    __glEvaluator1 eval1[__GL_EVAL_TARGETS];
    __glEvaluator2 eval2[__GL_EVAL_TARGETS];
    GLfloat *eval1Data[__GL_EVAL_TARGETS];
    GLfloat *eval2Data[__GL_EVAL_TARGETS];
    // Bernstein coefficient cache; type 1 = values and derivatives, 2 = values only.
    GLfloat ucoeff[__GL_MAX_EVAL_ORDER], ucoeffDeriv[__GL_MAX_EVAL_ORDER];
    GLfloat vcoeff[__GL_MAX_EVAL_ORDER], vcoeffDeriv[__GL_MAX_EVAL_ORDER];
    GLfloat uvalue, vvalue;
    GLint uorder, vorder;
    GLint utype, vtype;
};

// Mesh row cache entry flags.
#define __GL_EVAL_HAS_COLOR   0x01u
#define __GL_EVAL_HAS_NORMAL  0x02u
#define __GL_EVAL_HAS_TEXTURE 0x04u
#define __GL_EVAL_HAS_VERTEX3 0x08u
#define __GL_EVAL_HAS_VERTEX4 0x10u
#define __GL_EVAL_ROW_CACHE   256

// One evaluated grid point: what it produced, ready to become current and be issued.
struct __glEvalPoint {
    GLuint flags;
    GLfloat color[4], normal[4], texture[4], vertex[4];
};

// Component count of a map target, or -1 for any other enum.
GLint __glEvalComputeK(GLenum target);

__glEvaluator1 *__glSetUpMap1(__glContextRec *ctx, GLenum target, GLint order, GLfloat u1,
                              GLfloat u2);
__glEvaluator2 *__glSetUpMap2(__glContextRec *ctx, GLenum target, GLint uorder, GLint vorder,
                              GLfloat u1, GLfloat u2, GLfloat v1, GLfloat v2);

void __glFillMap1f(GLint k, GLint order, GLint stride, const GLfloat *src, GLfloat *dst);
void __glFillMap1d(GLint k, GLint order, GLint stride, const GLdouble *src, GLfloat *dst);
void __glFillMap2f(GLint k, GLint uorder, GLint vorder, GLint ustride, GLint vstride,
                   const GLfloat *src, GLfloat *dst);
void __glFillMap2d(GLint k, GLint uorder, GLint vorder, GLint ustride, GLint vstride,
                   const GLdouble *src, GLfloat *dst);

GLint __glMap1f_size(GLint k, GLint order);
GLint __glMap1d_size(GLint k, GLint order);
GLint __glMap2f_size(GLint k, GLint uorder, GLint vorder);
GLint __glMap2d_size(GLint k, GLint uorder, GLint vorder);

void __glDoEvalCoord1(__glContextRec *ctx, GLfloat u);
void __glDoEvalCoord2(__glContextRec *ctx, GLfloat u, GLfloat v);
