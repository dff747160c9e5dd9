// State queries.
#pragma once
#include "context/context.h"

// Value classes of a query, and the result kinds the glGet* calls ask for.
enum __glGetClass {
    __GL_GET_INT,
    __GL_GET_FLOAT,
    __GL_GET_BOOL,
    __GL_GET_COLOR,
    __GL_GET_PLAIN_COLOR
};
enum __glGetKind {
    __GL_KIND_FLOAT = 1,
    __GL_KIND_DOUBLE = 2,
    __GL_KIND_INT = 3,
    __GL_KIND_BOOL = 4
};

// Integer form of a 0..1 colour component (1.0 reads back as 2^31 - 1).
GLint __glUnScaleColori(GLfloat f);

void __glConvertResult(__glContextRec *ctx, int valueClass, const void *values, int kind,
                       void *result, int count);
void __glDoGet(__glContextRec *ctx, GLenum pname, void *result, int kind);

GLenum __glim_GetError(__glContextRec *ctx);
const GLubyte *__glim_GetString(__glContextRec *ctx, GLenum name);
void __glim_GetBooleanv(__glContextRec *ctx, GLenum pname, GLboolean *result);
void __glim_GetIntegerv(__glContextRec *ctx, GLenum pname, GLint *result);
void __glim_GetFloatv(__glContextRec *ctx, GLenum pname, GLfloat *result);
void __glim_GetDoublev(__glContextRec *ctx, GLenum pname, GLdouble *result);
GLboolean __glim_IsEnabled(__glContextRec *ctx, GLenum cap);
