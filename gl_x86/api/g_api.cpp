// The exported GL entry points. Each loads the calling thread's current context and either
// calls a slot of its dispatch table, calls an immediate handler directly, or converts its
// arguments to a slot's form first. A thread without a current context gets no effect and a
// zero result.
#include "api/g_api.h"
#include <host/OS.h>
#include "api/handlers.h"

int32_t __gl_tlIndex = -1;

// Loads the current context into ctx; returns `result` from the entry when there is none.
#define __GL_SETUP(result)                         \
    __glContextRec *ctx = __glGetCurrentContext(); \
    if (!ctx) return result

extern "C" {

// Fast entries: straight into the per-vertex slots.

void glArrayElement(GLint i) {
    __GL_SETUP();
    ctx->procTable->ArrayElement(ctx, i);
}

void glBegin(GLenum mode) {
    __GL_SETUP();
    ctx->procTable->Begin(ctx, mode);
}

void glEnd(void) {
    __GL_SETUP();
    ctx->procTable->End(ctx);
}

void glMultiTexCoord1fARB(GLenum target, GLfloat s) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, s);
}

void glMultiTexCoord1fvARB(GLenum target, const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, v[0]);
}

void glMultiTexCoord2fARB(GLenum target, GLfloat s, GLfloat t) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, s, t);
}

void glMultiTexCoord2fvARB(GLenum target, const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, v[0], v[1]);
}

void glMultiTexCoord3fARB(GLenum target, GLfloat s, GLfloat t, GLfloat r) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, s, t, r);
}

void glMultiTexCoord3fvARB(GLenum target, const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, v[0], v[1], v[2]);
}

void glMultiTexCoord4fARB(GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, s, t, r, q);
}

void glMultiTexCoord4fvARB(GLenum target, const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, v[0], v[1], v[2], v[3]);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, s, t);
}

void glTexCoord2fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, v[0], v[1]);
}

void glVertex2f(GLfloat x, GLfloat y) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, x, y, 0.0f);
}

void glVertex2fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, v[0], v[1], 0.0f);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, x, y, z);
}

void glVertex3fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, v[0], v[1], v[2]);
}

// Converting entries: build the slot's argument form, then call the slot.

void glColor3b(GLbyte red, GLbyte green, GLbyte blue) {
    __GL_SETUP();
    const GLbyte c[3] = {red, green, blue};
    ctx->procTable->Color3bv(ctx, c);
}

void glColor3bv(const GLbyte *v) {
    __GL_SETUP();
    ctx->procTable->Color3bv(ctx, v);
}

void glColor3d(GLdouble red, GLdouble green, GLdouble blue) {
    __GL_SETUP();
    const GLfloat c[3] = {(GLfloat)red, (GLfloat)green, (GLfloat)blue};
    ctx->procTable->Color3fv(ctx, c);
}

void glColor3dv(const GLdouble *v) {
    __GL_SETUP();
    const GLfloat c[3] = {(GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]};
    ctx->procTable->Color3fv(ctx, c);
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    __GL_SETUP();
    const GLfloat c[3] = {red, green, blue};
    ctx->procTable->Color3fv(ctx, c);
}

void glColor3fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->Color3fv(ctx, v);
}

void glColor3i(GLint red, GLint green, GLint blue) {
    __GL_SETUP();
    const GLint c[3] = {red, green, blue};
    ctx->procTable->Color3iv(ctx, c);
}

void glColor3iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->Color3iv(ctx, v);
}

void glColor3s(GLshort red, GLshort green, GLshort blue) {
    __GL_SETUP();
    const GLshort c[3] = {red, green, blue};
    ctx->procTable->Color3sv(ctx, c);
}

void glColor3sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->Color3sv(ctx, v);
}

void glColor3ub(GLubyte red, GLubyte green, GLubyte blue) {
    __GL_SETUP();
    const GLubyte c[3] = {red, green, blue};
    ctx->procTable->Color3ubv(ctx, c);
}

void glColor3ubv(const GLubyte *v) {
    __GL_SETUP();
    ctx->procTable->Color3ubv(ctx, v);
}

void glColor3ui(GLuint red, GLuint green, GLuint blue) {
    __GL_SETUP();
    const GLuint c[3] = {red, green, blue};
    ctx->procTable->Color3uiv(ctx, c);
}

void glColor3uiv(const GLuint *v) {
    __GL_SETUP();
    ctx->procTable->Color3uiv(ctx, v);
}

void glColor3us(GLushort red, GLushort green, GLushort blue) {
    __GL_SETUP();
    const GLushort c[3] = {red, green, blue};
    ctx->procTable->Color3usv(ctx, c);
}

void glColor3usv(const GLushort *v) {
    __GL_SETUP();
    ctx->procTable->Color3usv(ctx, v);
}

void glColor4b(GLbyte red, GLbyte green, GLbyte blue, GLbyte alpha) {
    __GL_SETUP();
    const GLbyte c[4] = {red, green, blue, alpha};
    ctx->procTable->Color4bv(ctx, c);
}

void glColor4bv(const GLbyte *v) {
    __GL_SETUP();
    ctx->procTable->Color4bv(ctx, v);
}

void glColor4d(GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha) {
    __GL_SETUP();
    const GLfloat c[4] = {(GLfloat)red, (GLfloat)green, (GLfloat)blue, (GLfloat)alpha};
    ctx->procTable->Color4fv(ctx, c);
}

void glColor4dv(const GLdouble *v) {
    __GL_SETUP();
    const GLfloat c[4] = {(GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]};
    ctx->procTable->Color4fv(ctx, c);
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    __GL_SETUP();
    const GLfloat c[4] = {red, green, blue, alpha};
    ctx->procTable->Color4fv(ctx, c);
}

void glColor4fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->Color4fv(ctx, v);
}

void glColor4i(GLint red, GLint green, GLint blue, GLint alpha) {
    __GL_SETUP();
    const GLint c[4] = {red, green, blue, alpha};
    ctx->procTable->Color4iv(ctx, c);
}

void glColor4iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->Color4iv(ctx, v);
}

void glColor4s(GLshort red, GLshort green, GLshort blue, GLshort alpha) {
    __GL_SETUP();
    const GLshort c[4] = {red, green, blue, alpha};
    ctx->procTable->Color4sv(ctx, c);
}

void glColor4sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->Color4sv(ctx, v);
}

void glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) {
    __GL_SETUP();
    const GLubyte c[4] = {red, green, blue, alpha};
    ctx->procTable->Color4ubv(ctx, c);
}

void glColor4ubv(const GLubyte *v) {
    __GL_SETUP();
    ctx->procTable->Color4ubv(ctx, v);
}

void glColor4ui(GLuint red, GLuint green, GLuint blue, GLuint alpha) {
    __GL_SETUP();
    const GLuint c[4] = {red, green, blue, alpha};
    ctx->procTable->Color4uiv(ctx, c);
}

void glColor4uiv(const GLuint *v) {
    __GL_SETUP();
    ctx->procTable->Color4uiv(ctx, v);
}

void glColor4us(GLushort red, GLushort green, GLushort blue, GLushort alpha) {
    __GL_SETUP();
    const GLushort c[4] = {red, green, blue, alpha};
    ctx->procTable->Color4usv(ctx, c);
}

void glColor4usv(const GLushort *v) {
    __GL_SETUP();
    ctx->procTable->Color4usv(ctx, v);
}

void glMultiTexCoord1dARB(GLenum target, GLdouble s) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, (GLfloat)s);
}

void glMultiTexCoord1dvARB(GLenum target, const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, (GLfloat)v[0]);
}

void glMultiTexCoord1iARB(GLenum target, GLint s) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, (GLfloat)s);
}

void glMultiTexCoord1ivARB(GLenum target, const GLint *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, (GLfloat)v[0]);
}

void glMultiTexCoord1sARB(GLenum target, GLshort s) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, (GLfloat)s);
}

void glMultiTexCoord1svARB(GLenum target, const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord1fvARB(ctx, target, (GLfloat)v[0]);
}

void glMultiTexCoord2dARB(GLenum target, GLdouble s, GLdouble t) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, (GLfloat)s, (GLfloat)t);
}

void glMultiTexCoord2dvARB(GLenum target, const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1]);
}

void glMultiTexCoord2iARB(GLenum target, GLint s, GLint t) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, (GLfloat)s, (GLfloat)t);
}

void glMultiTexCoord2ivARB(GLenum target, const GLint *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1]);
}

void glMultiTexCoord2sARB(GLenum target, GLshort s, GLshort t) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, (GLfloat)s, (GLfloat)t);
}

void glMultiTexCoord2svARB(GLenum target, const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord2fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1]);
}

void glMultiTexCoord3dARB(GLenum target, GLdouble s, GLdouble t, GLdouble r) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, (GLfloat)s, (GLfloat)t, (GLfloat)r);
}

void glMultiTexCoord3dvARB(GLenum target, const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glMultiTexCoord3iARB(GLenum target, GLint s, GLint t, GLint r) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, (GLfloat)s, (GLfloat)t, (GLfloat)r);
}

void glMultiTexCoord3ivARB(GLenum target, const GLint *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glMultiTexCoord3sARB(GLenum target, GLshort s, GLshort t, GLshort r) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, (GLfloat)s, (GLfloat)t, (GLfloat)r);
}

void glMultiTexCoord3svARB(GLenum target, const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord3fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glMultiTexCoord4dARB(GLenum target, GLdouble s, GLdouble t, GLdouble r, GLdouble q) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, (GLfloat)s, (GLfloat)t, (GLfloat)r,
                                        (GLfloat)q);
}

void glMultiTexCoord4dvARB(GLenum target, const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2],
                                        (GLfloat)v[3]);
}

void glMultiTexCoord4iARB(GLenum target, GLint s, GLint t, GLint r, GLint q) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, (GLfloat)s, (GLfloat)t, (GLfloat)r,
                                        (GLfloat)q);
}

void glMultiTexCoord4ivARB(GLenum target, const GLint *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2],
                                        (GLfloat)v[3]);
}

void glMultiTexCoord4sARB(GLenum target, GLshort s, GLshort t, GLshort r, GLshort q) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, (GLfloat)s, (GLfloat)t, (GLfloat)r,
                                        (GLfloat)q);
}

void glMultiTexCoord4svARB(GLenum target, const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->MultiTexCoord4fvARB(ctx, target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2],
                                        (GLfloat)v[3]);
}

void glNormal3b(GLbyte nx, GLbyte ny, GLbyte nz) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, __glNormalFromByte(nx), __glNormalFromByte(ny),
                              __glNormalFromByte(nz));
}

void glNormal3bv(const GLbyte *v) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, __glNormalFromByte(v[0]), __glNormalFromByte(v[1]),
                              __glNormalFromByte(v[2]));
}

void glNormal3d(GLdouble nx, GLdouble ny, GLdouble nz) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, (GLfloat)nx, (GLfloat)ny, (GLfloat)nz);
}

void glNormal3dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glNormal3f(GLfloat nx, GLfloat ny, GLfloat nz) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, nx, ny, nz);
}

void glNormal3fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, v[0], v[1], v[2]);
}

void glNormal3i(GLint nx, GLint ny, GLint nz) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, __glNormalFromInt(nx), __glNormalFromInt(ny),
                              __glNormalFromInt(nz));
}

void glNormal3iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, __glNormalFromInt(v[0]), __glNormalFromInt(v[1]),
                              __glNormalFromInt(v[2]));
}

void glNormal3s(GLshort nx, GLshort ny, GLshort nz) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, __glNormalFromShort(nx), __glNormalFromShort(ny),
                              __glNormalFromShort(nz));
}

void glNormal3sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->Normal3fv(ctx, __glNormalFromShort(v[0]), __glNormalFromShort(v[1]),
                              __glNormalFromShort(v[2]));
}

void glTexCoord1d(GLdouble s) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, (GLfloat)s);
}

void glTexCoord1dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, (GLfloat)v[0]);
}

void glTexCoord1f(GLfloat s) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, s);
}

void glTexCoord1fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, v[0]);
}

void glTexCoord1i(GLint s) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, (GLfloat)s);
}

void glTexCoord1iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, (GLfloat)v[0]);
}

void glTexCoord1s(GLshort s) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, (GLfloat)s);
}

void glTexCoord1sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord1fv(ctx, (GLfloat)v[0]);
}

void glTexCoord2d(GLdouble s, GLdouble t) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, (GLfloat)s, (GLfloat)t);
}

void glTexCoord2dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, (GLfloat)v[0], (GLfloat)v[1]);
}

void glTexCoord2i(GLint s, GLint t) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, (GLfloat)s, (GLfloat)t);
}

void glTexCoord2iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, (GLfloat)v[0], (GLfloat)v[1]);
}

void glTexCoord2s(GLshort s, GLshort t) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, (GLfloat)s, (GLfloat)t);
}

void glTexCoord2sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord2fv(ctx, (GLfloat)v[0], (GLfloat)v[1]);
}

void glTexCoord3d(GLdouble s, GLdouble t, GLdouble r) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, (GLfloat)s, (GLfloat)t, (GLfloat)r);
}

void glTexCoord3dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glTexCoord3f(GLfloat s, GLfloat t, GLfloat r) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, s, t, r);
}

void glTexCoord3fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, v[0], v[1], v[2]);
}

void glTexCoord3i(GLint s, GLint t, GLint r) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, (GLfloat)s, (GLfloat)t, (GLfloat)r);
}

void glTexCoord3iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glTexCoord3s(GLshort s, GLshort t, GLshort r) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, (GLfloat)s, (GLfloat)t, (GLfloat)r);
}

void glTexCoord3sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glTexCoord4d(GLdouble s, GLdouble t, GLdouble r, GLdouble q) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, (GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q);
}

void glTexCoord4dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]);
}

void glTexCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, s, t, r, q);
}

void glTexCoord4fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, v[0], v[1], v[2], v[3]);
}

void glTexCoord4i(GLint s, GLint t, GLint r, GLint q) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, (GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q);
}

void glTexCoord4iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]);
}

void glTexCoord4s(GLshort s, GLshort t, GLshort r, GLshort q) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, (GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q);
}

void glTexCoord4sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->TexCoord4fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]);
}

void glVertex2d(GLdouble x, GLdouble y) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)x, (GLfloat)y, 0.0f);
}

void glVertex2dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], 0.0f);
}

void glVertex2i(GLint x, GLint y) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)x, (GLfloat)y, 0.0f);
}

void glVertex2iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], 0.0f);
}

void glVertex2s(GLshort x, GLshort y) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)x, (GLfloat)y, 0.0f);
}

void glVertex2sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], 0.0f);
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z);
}

void glVertex3dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glVertex3i(GLint x, GLint y, GLint z) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z);
}

void glVertex3iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glVertex3s(GLshort x, GLshort y, GLshort z) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z);
}

void glVertex3sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->Vertex3fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

void glVertex4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z, (GLfloat)w);
}

void glVertex4dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]);
}

void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, x, y, z, w);
}

void glVertex4fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, v[0], v[1], v[2], v[3]);
}

void glVertex4i(GLint x, GLint y, GLint z, GLint w) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z, (GLfloat)w);
}

void glVertex4iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]);
}

void glVertex4s(GLshort x, GLshort y, GLshort z, GLshort w) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z, (GLfloat)w);
}

void glVertex4sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->Vertex4fv(ctx, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]);
}

// Table dispatch: the slot of the same name.

void glAccum(GLenum op, GLfloat value) {
    __GL_SETUP();
    ctx->procTable->Accum(ctx, op, value);
}

void glAlphaFunc(GLenum func, GLclampf ref) {
    __GL_SETUP();
    ctx->procTable->AlphaFunc(ctx, func, ref);
}

void glBindTexture(GLenum target, GLuint texture) {
    __GL_SETUP();
    ctx->procTable->BindTexture(ctx, target, texture);
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte *bitmap) {
    __GL_SETUP();
    ctx->procTable->Bitmap(ctx, width, height, xorig, yorig, xmove, ymove, bitmap);
}

void glBlendFunc(GLenum sfactor, GLenum dfactor) {
    __GL_SETUP();
    ctx->procTable->BlendFunc(ctx, sfactor, dfactor);
}

void glCallLists(GLsizei n, GLenum type, const GLvoid *lists) {
    __GL_SETUP();
    ctx->procTable->CallLists(ctx, n, type, lists);
}

void glClear(GLbitfield mask) {
    __GL_SETUP();
    ctx->procTable->Clear(ctx, mask);
}

void glClearAccum(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    __GL_SETUP();
    ctx->procTable->ClearAccum(ctx, red, green, blue, alpha);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    __GL_SETUP();
    ctx->procTable->ClearColor(ctx, red, green, blue, alpha);
}

void glClearDepth(GLclampd depth) {
    __GL_SETUP();
    ctx->procTable->ClearDepth(ctx, depth);
}

void glClearIndex(GLfloat c) {
    __GL_SETUP();
    ctx->procTable->ClearIndex(ctx, c);
}

void glClearStencil(GLint s) {
    __GL_SETUP();
    ctx->procTable->ClearStencil(ctx, s);
}

void glClipPlane(GLenum plane, const GLdouble *equation) {
    __GL_SETUP();
    ctx->procTable->ClipPlane(ctx, plane, equation);
}

void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    __GL_SETUP();
    ctx->procTable->ColorMask(ctx, red, green, blue, alpha);
}

void glColorMaterial(GLenum face, GLenum mode) {
    __GL_SETUP();
    ctx->procTable->ColorMaterial(ctx, face, mode);
}

void glCopyPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum type) {
    __GL_SETUP();
    ctx->procTable->CopyPixels(ctx, x, y, width, height, type);
}

void glCopyTexImage1D(GLenum target, GLint level, GLenum internalformat, GLint x, GLint y,
                      GLsizei width, GLint border) {
    __GL_SETUP();
    ctx->procTable->CopyTexImage1D(ctx, target, level, internalformat, x, y, width, border);
}

void glCopyTexImage2D(GLenum target, GLint level, GLenum internalformat, GLint x, GLint y,
                      GLsizei width, GLsizei height, GLint border) {
    __GL_SETUP();
    ctx->procTable->CopyTexImage2D(ctx, target, level, internalformat, x, y, width, height, border);
}

void glCopyTexSubImage1D(GLenum target, GLint level, GLint xoffset, GLint x, GLint y,
                         GLsizei width) {
    __GL_SETUP();
    ctx->procTable->CopyTexSubImage1D(ctx, target, level, xoffset, x, y, width);
}

void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                         GLsizei width, GLsizei height) {
    __GL_SETUP();
    ctx->procTable->CopyTexSubImage2D(ctx, target, level, xoffset, yoffset, x, y, width, height);
}

void glCullFace(GLenum mode) {
    __GL_SETUP();
    ctx->procTable->CullFace(ctx, mode);
}

void glDepthFunc(GLenum func) {
    __GL_SETUP();
    ctx->procTable->DepthFunc(ctx, func);
}

void glDepthMask(GLboolean flag) {
    __GL_SETUP();
    ctx->procTable->DepthMask(ctx, flag);
}

void glDepthRange(GLclampd zNear, GLclampd zFar) {
    __GL_SETUP();
    ctx->procTable->DepthRange(ctx, zNear, zFar);
}

void glDisable(GLenum cap) {
    __GL_SETUP();
    ctx->procTable->Disable(ctx, cap);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    __GL_SETUP();
    ctx->procTable->DrawArrays(ctx, mode, first, count);
}

void glDrawBuffer(GLenum mode) {
    __GL_SETUP();
    ctx->procTable->DrawBuffer(ctx, mode);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid *indices) {
    __GL_SETUP();
    ctx->procTable->DrawElements(ctx, mode, count, type, indices);
}

void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid *pixels) {
    __GL_SETUP();
    ctx->procTable->DrawPixels(ctx, width, height, format, type, pixels);
}

void glEdgeFlag(GLboolean flag) {
    __GL_SETUP();
    ctx->procTable->EdgeFlag(ctx, flag);
}

void glEdgeFlagv(const GLboolean *flag) {
    __GL_SETUP();
    ctx->procTable->EdgeFlagv(ctx, flag);
}

void glEnable(GLenum cap) {
    __GL_SETUP();
    ctx->procTable->Enable(ctx, cap);
}

void glEvalCoord1d(GLdouble u) {
    __GL_SETUP();
    ctx->procTable->EvalCoord1d(ctx, u);
}

void glEvalCoord1dv(const GLdouble *u) {
    __GL_SETUP();
    ctx->procTable->EvalCoord1dv(ctx, u);
}

void glEvalCoord1f(GLfloat u) {
    __GL_SETUP();
    ctx->procTable->EvalCoord1f(ctx, u);
}

void glEvalCoord1fv(const GLfloat *u) {
    __GL_SETUP();
    ctx->procTable->EvalCoord1fv(ctx, u);
}

void glEvalCoord2d(GLdouble u, GLdouble v) {
    __GL_SETUP();
    ctx->procTable->EvalCoord2d(ctx, u, v);
}

void glEvalCoord2dv(const GLdouble *u) {
    __GL_SETUP();
    ctx->procTable->EvalCoord2dv(ctx, u);
}

void glEvalCoord2f(GLfloat u, GLfloat v) {
    __GL_SETUP();
    ctx->procTable->EvalCoord2f(ctx, u, v);
}

void glEvalCoord2fv(const GLfloat *u) {
    __GL_SETUP();
    ctx->procTable->EvalCoord2fv(ctx, u);
}

void glEvalMesh1(GLenum mode, GLint i1, GLint i2) {
    __GL_SETUP();
    ctx->procTable->EvalMesh1(ctx, mode, i1, i2);
}

void glEvalMesh2(GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2) {
    __GL_SETUP();
    ctx->procTable->EvalMesh2(ctx, mode, i1, i2, j1, j2);
}

void glEvalPoint1(GLint i) {
    __GL_SETUP();
    ctx->procTable->EvalPoint1(ctx, i);
}

void glEvalPoint2(GLint i, GLint j) {
    __GL_SETUP();
    ctx->procTable->EvalPoint2(ctx, i, j);
}

void glFogf(GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->Fogf(ctx, pname, param);
}

void glFogfv(GLenum pname, const GLfloat *params) {
    __GL_SETUP();
    ctx->procTable->Fogfv(ctx, pname, params);
}

void glFogi(GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->Fogi(ctx, pname, param);
}

void glFogiv(GLenum pname, const GLint *params) {
    __GL_SETUP();
    ctx->procTable->Fogiv(ctx, pname, params);
}

void glFrontFace(GLenum mode) {
    __GL_SETUP();
    ctx->procTable->FrontFace(ctx, mode);
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
               GLdouble zFar) {
    __GL_SETUP();
    ctx->procTable->Frustum(ctx, left, right, bottom, top, zNear, zFar);
}

void glHint(GLenum target, GLenum mode) {
    __GL_SETUP();
    ctx->procTable->Hint(ctx, target, mode);
}

void glIndexMask(GLuint mask) {
    __GL_SETUP();
    ctx->procTable->IndexMask(ctx, mask);
}

void glIndexd(GLdouble c) {
    __GL_SETUP();
    ctx->procTable->Indexd(ctx, c);
}

void glIndexdv(const GLdouble *c) {
    __GL_SETUP();
    ctx->procTable->Indexdv(ctx, c);
}

void glIndexf(GLfloat c) {
    __GL_SETUP();
    ctx->procTable->Indexf(ctx, c);
}

void glIndexfv(const GLfloat *c) {
    __GL_SETUP();
    ctx->procTable->Indexfv(ctx, c);
}

void glIndexi(GLint c) {
    __GL_SETUP();
    ctx->procTable->Indexi(ctx, c);
}

void glIndexiv(const GLint *c) {
    __GL_SETUP();
    ctx->procTable->Indexiv(ctx, c);
}

void glIndexs(GLshort c) {
    __GL_SETUP();
    ctx->procTable->Indexs(ctx, c);
}

void glIndexsv(const GLshort *c) {
    __GL_SETUP();
    ctx->procTable->Indexsv(ctx, c);
}

void glIndexub(GLubyte c) {
    __GL_SETUP();
    ctx->procTable->Indexub(ctx, c);
}

void glIndexubv(const GLubyte *c) {
    __GL_SETUP();
    ctx->procTable->Indexubv(ctx, c);
}

void glInitNames(void) {
    __GL_SETUP();
    ctx->procTable->InitNames(ctx);
}

void glLightModelf(GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->LightModelf(ctx, pname, param);
}

void glLightModelfv(GLenum pname, const GLfloat *params) {
    __GL_SETUP();
    ctx->procTable->LightModelfv(ctx, pname, params);
}

void glLightModeli(GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->LightModeli(ctx, pname, param);
}

void glLightModeliv(GLenum pname, const GLint *params) {
    __GL_SETUP();
    ctx->procTable->LightModeliv(ctx, pname, params);
}

void glLightf(GLenum light, GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->Lightf(ctx, light, pname, param);
}

void glLightfv(GLenum light, GLenum pname, const GLfloat *params) {
    __GL_SETUP();
    ctx->procTable->Lightfv(ctx, light, pname, params);
}

void glLighti(GLenum light, GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->Lighti(ctx, light, pname, param);
}

void glLightiv(GLenum light, GLenum pname, const GLint *params) {
    __GL_SETUP();
    ctx->procTable->Lightiv(ctx, light, pname, params);
}

void glLineStipple(GLint factor, GLushort pattern) {
    __GL_SETUP();
    ctx->procTable->LineStipple(ctx, factor, pattern);
}

void glLineWidth(GLfloat width) {
    __GL_SETUP();
    ctx->procTable->LineWidth(ctx, width);
}

void glListBase(GLuint base) {
    __GL_SETUP();
    ctx->procTable->ListBase(ctx, base);
}

void glLoadIdentity(void) {
    __GL_SETUP();
    ctx->procTable->LoadIdentity(ctx);
}

void glLoadMatrixd(const GLdouble *m) {
    __GL_SETUP();
    ctx->procTable->LoadMatrixd(ctx, m);
}

void glLoadMatrixf(const GLfloat *m) {
    __GL_SETUP();
    ctx->procTable->LoadMatrixf(ctx, m);
}

void glLoadName(GLuint name) {
    __GL_SETUP();
    ctx->procTable->LoadName(ctx, name);
}

void glLogicOp(GLenum opcode) {
    __GL_SETUP();
    ctx->procTable->LogicOp(ctx, opcode);
}

void glMap1d(GLenum target, GLdouble u1, GLdouble u2, GLint stride, GLint order,
             const GLdouble *points) {
    __GL_SETUP();
    ctx->procTable->Map1d(ctx, target, u1, u2, stride, order, points);
}

void glMap1f(GLenum target, GLfloat u1, GLfloat u2, GLint stride, GLint order,
             const GLfloat *points) {
    __GL_SETUP();
    ctx->procTable->Map1f(ctx, target, u1, u2, stride, order, points);
}

void glMap2d(GLenum target, GLdouble u1, GLdouble u2, GLint ustride, GLint uorder, GLdouble v1,
             GLdouble v2, GLint vstride, GLint vorder, const GLdouble *points) {
    __GL_SETUP();
    ctx->procTable->Map2d(ctx, target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points);
}

void glMap2f(GLenum target, GLfloat u1, GLfloat u2, GLint ustride, GLint uorder, GLfloat v1,
             GLfloat v2, GLint vstride, GLint vorder, const GLfloat *points) {
    __GL_SETUP();
    ctx->procTable->Map2f(ctx, target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points);
}

void glMapGrid1d(GLint un, GLdouble u1, GLdouble u2) {
    __GL_SETUP();
    ctx->procTable->MapGrid1d(ctx, un, u1, u2);
}

void glMapGrid1f(GLint un, GLfloat u1, GLfloat u2) {
    __GL_SETUP();
    ctx->procTable->MapGrid1f(ctx, un, u1, u2);
}

void glMapGrid2d(GLint un, GLdouble u1, GLdouble u2, GLint vn, GLdouble v1, GLdouble v2) {
    __GL_SETUP();
    ctx->procTable->MapGrid2d(ctx, un, u1, u2, vn, v1, v2);
}

void glMapGrid2f(GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2) {
    __GL_SETUP();
    ctx->procTable->MapGrid2f(ctx, un, u1, u2, vn, v1, v2);
}

void glMaterialf(GLenum face, GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->Materialf(ctx, face, pname, param);
}

void glMaterialfv(GLenum face, GLenum pname, const GLfloat *params) {
    __GL_SETUP();
    ctx->procTable->Materialfv(ctx, face, pname, params);
}

void glMateriali(GLenum face, GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->Materiali(ctx, face, pname, param);
}

void glMaterialiv(GLenum face, GLenum pname, const GLint *params) {
    __GL_SETUP();
    ctx->procTable->Materialiv(ctx, face, pname, params);
}

void glMatrixMode(GLenum mode) {
    __GL_SETUP();
    ctx->procTable->MatrixMode(ctx, mode);
}

void glMultMatrixd(const GLdouble *m) {
    __GL_SETUP();
    ctx->procTable->MultMatrixd(ctx, m);
}

void glMultMatrixf(const GLfloat *m) {
    __GL_SETUP();
    ctx->procTable->MultMatrixf(ctx, m);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
             GLdouble zFar) {
    __GL_SETUP();
    ctx->procTable->Ortho(ctx, left, right, bottom, top, zNear, zFar);
}

void glPassThrough(GLfloat token) {
    __GL_SETUP();
    ctx->procTable->PassThrough(ctx, token);
}

void glPixelMapfv(GLenum map, GLsizei mapsize, const GLfloat *values) {
    __GL_SETUP();
    ctx->procTable->PixelMapfv(ctx, map, mapsize, values);
}

void glPixelMapuiv(GLenum map, GLsizei mapsize, const GLuint *values) {
    __GL_SETUP();
    ctx->procTable->PixelMapuiv(ctx, map, mapsize, values);
}

void glPixelMapusv(GLenum map, GLsizei mapsize, const GLushort *values) {
    __GL_SETUP();
    ctx->procTable->PixelMapusv(ctx, map, mapsize, values);
}

void glPixelTransferf(GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->PixelTransferf(ctx, pname, param);
}

void glPixelTransferi(GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->PixelTransferi(ctx, pname, param);
}

void glPixelZoom(GLfloat xfactor, GLfloat yfactor) {
    __GL_SETUP();
    ctx->procTable->PixelZoom(ctx, xfactor, yfactor);
}

void glPointSize(GLfloat size) {
    __GL_SETUP();
    ctx->procTable->PointSize(ctx, size);
}

void glPolygonMode(GLenum face, GLenum mode) {
    __GL_SETUP();
    ctx->procTable->PolygonMode(ctx, face, mode);
}

void glPolygonOffset(GLfloat factor, GLfloat units) {
    __GL_SETUP();
    ctx->procTable->PolygonOffset(ctx, factor, units);
}

void glPolygonStipple(const GLubyte *mask) {
    __GL_SETUP();
    ctx->procTable->PolygonStipple(ctx, mask);
}

void glPopAttrib(void) {
    __GL_SETUP();
    ctx->procTable->PopAttrib(ctx);
}

void glPopMatrix(void) {
    __GL_SETUP();
    ctx->procTable->PopMatrix(ctx);
}

void glPopName(void) {
    __GL_SETUP();
    ctx->procTable->PopName(ctx);
}

void glPrioritizeTextures(GLsizei n, const GLuint *textures, const GLclampf *priorities) {
    __GL_SETUP();
    ctx->procTable->PrioritizeTextures(ctx, n, textures, priorities);
}

void glPushAttrib(GLbitfield mask) {
    __GL_SETUP();
    ctx->procTable->PushAttrib(ctx, mask);
}

void glPushMatrix(void) {
    __GL_SETUP();
    ctx->procTable->PushMatrix(ctx);
}

void glPushName(GLuint name) {
    __GL_SETUP();
    ctx->procTable->PushName(ctx, name);
}

void glRasterPos2d(GLdouble x, GLdouble y) {
    __GL_SETUP();
    ctx->procTable->RasterPos2d(ctx, x, y);
}

void glRasterPos2dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos2dv(ctx, v);
}

void glRasterPos2f(GLfloat x, GLfloat y) {
    __GL_SETUP();
    ctx->procTable->RasterPos2f(ctx, x, y);
}

void glRasterPos2fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos2fv(ctx, v);
}

void glRasterPos2i(GLint x, GLint y) {
    __GL_SETUP();
    ctx->procTable->RasterPos2i(ctx, x, y);
}

void glRasterPos2iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos2iv(ctx, v);
}

void glRasterPos2s(GLshort x, GLshort y) {
    __GL_SETUP();
    ctx->procTable->RasterPos2s(ctx, x, y);
}

void glRasterPos2sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos2sv(ctx, v);
}

void glRasterPos3d(GLdouble x, GLdouble y, GLdouble z) {
    __GL_SETUP();
    ctx->procTable->RasterPos3d(ctx, x, y, z);
}

void glRasterPos3dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos3dv(ctx, v);
}

void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) {
    __GL_SETUP();
    ctx->procTable->RasterPos3f(ctx, x, y, z);
}

void glRasterPos3fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos3fv(ctx, v);
}

void glRasterPos3i(GLint x, GLint y, GLint z) {
    __GL_SETUP();
    ctx->procTable->RasterPos3i(ctx, x, y, z);
}

void glRasterPos3iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos3iv(ctx, v);
}

void glRasterPos3s(GLshort x, GLshort y, GLshort z) {
    __GL_SETUP();
    ctx->procTable->RasterPos3s(ctx, x, y, z);
}

void glRasterPos3sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos3sv(ctx, v);
}

void glRasterPos4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w) {
    __GL_SETUP();
    ctx->procTable->RasterPos4d(ctx, x, y, z, w);
}

void glRasterPos4dv(const GLdouble *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos4dv(ctx, v);
}

void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    __GL_SETUP();
    ctx->procTable->RasterPos4f(ctx, x, y, z, w);
}

void glRasterPos4fv(const GLfloat *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos4fv(ctx, v);
}

void glRasterPos4i(GLint x, GLint y, GLint z, GLint w) {
    __GL_SETUP();
    ctx->procTable->RasterPos4i(ctx, x, y, z, w);
}

void glRasterPos4iv(const GLint *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos4iv(ctx, v);
}

void glRasterPos4s(GLshort x, GLshort y, GLshort z, GLshort w) {
    __GL_SETUP();
    ctx->procTable->RasterPos4s(ctx, x, y, z, w);
}

void glRasterPos4sv(const GLshort *v) {
    __GL_SETUP();
    ctx->procTable->RasterPos4sv(ctx, v);
}

void glReadBuffer(GLenum mode) {
    __GL_SETUP();
    ctx->procTable->ReadBuffer(ctx, mode);
}

void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) {
    __GL_SETUP();
    ctx->procTable->Rectd(ctx, x1, y1, x2, y2);
}

void glRectdv(const GLdouble *v1, const GLdouble *v2) {
    __GL_SETUP();
    ctx->procTable->Rectdv(ctx, v1, v2);
}

void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
    __GL_SETUP();
    ctx->procTable->Rectf(ctx, x1, y1, x2, y2);
}

void glRectfv(const GLfloat *v1, const GLfloat *v2) {
    __GL_SETUP();
    ctx->procTable->Rectfv(ctx, v1, v2);
}

void glRecti(GLint x1, GLint y1, GLint x2, GLint y2) {
    __GL_SETUP();
    ctx->procTable->Recti(ctx, x1, y1, x2, y2);
}

void glRectiv(const GLint *v1, const GLint *v2) {
    __GL_SETUP();
    ctx->procTable->Rectiv(ctx, v1, v2);
}

void glRects(GLshort x1, GLshort y1, GLshort x2, GLshort y2) {
    __GL_SETUP();
    ctx->procTable->Rects(ctx, x1, y1, x2, y2);
}

void glRectsv(const GLshort *v1, const GLshort *v2) {
    __GL_SETUP();
    ctx->procTable->Rectsv(ctx, v1, v2);
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    __GL_SETUP();
    ctx->procTable->Rotated(ctx, angle, x, y, z);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    __GL_SETUP();
    ctx->procTable->Rotatef(ctx, angle, x, y, z);
}

void glScaled(GLdouble x, GLdouble y, GLdouble z) {
    __GL_SETUP();
    ctx->procTable->Scaled(ctx, x, y, z);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    __GL_SETUP();
    ctx->procTable->Scalef(ctx, x, y, z);
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    __GL_SETUP();
    ctx->procTable->Scissor(ctx, x, y, width, height);
}

void glShadeModel(GLenum mode) {
    __GL_SETUP();
    ctx->procTable->ShadeModel(ctx, mode);
}

void glStencilFunc(GLenum func, GLint ref, GLuint mask) {
    __GL_SETUP();
    ctx->procTable->StencilFunc(ctx, func, ref, mask);
}

void glStencilMask(GLuint mask) {
    __GL_SETUP();
    ctx->procTable->StencilMask(ctx, mask);
}

void glStencilOp(GLenum fail, GLenum zfail, GLenum zpass) {
    __GL_SETUP();
    ctx->procTable->StencilOp(ctx, fail, zfail, zpass);
}

void glTexEnvf(GLenum target, GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->TexEnvf(ctx, target, pname, param);
}

void glTexEnvfv(GLenum target, GLenum pname, const GLfloat *params) {
    __GL_SETUP();
    ctx->procTable->TexEnvfv(ctx, target, pname, params);
}

void glTexEnvi(GLenum target, GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->TexEnvi(ctx, target, pname, param);
}

void glTexEnviv(GLenum target, GLenum pname, const GLint *params) {
    __GL_SETUP();
    ctx->procTable->TexEnviv(ctx, target, pname, params);
}

void glTexGend(GLenum coord, GLenum pname, GLdouble param) {
    __GL_SETUP();
    ctx->procTable->TexGend(ctx, coord, pname, param);
}

void glTexGendv(GLenum coord, GLenum pname, const GLdouble *params) {
    __GL_SETUP();
    ctx->procTable->TexGendv(ctx, coord, pname, params);
}

void glTexGenf(GLenum coord, GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->TexGenf(ctx, coord, pname, param);
}

void glTexGenfv(GLenum coord, GLenum pname, const GLfloat *params) {
    __GL_SETUP();
    ctx->procTable->TexGenfv(ctx, coord, pname, params);
}

void glTexGeni(GLenum coord, GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->TexGeni(ctx, coord, pname, param);
}

void glTexGeniv(GLenum coord, GLenum pname, const GLint *params) {
    __GL_SETUP();
    ctx->procTable->TexGeniv(ctx, coord, pname, params);
}

void glTexImage1D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLint border,
                  GLenum format, GLenum type, const GLvoid *pixels) {
    __GL_SETUP();
    ctx->procTable->TexImage1D(ctx, target, level, internalformat, width, border, format, type,
                               pixels);
}

void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid *pixels) {
    __GL_SETUP();
    ctx->procTable->TexImage2D(ctx, target, level, internalformat, width, height, border, format,
                               type, pixels);
}

void glTexParameterf(GLenum target, GLenum pname, GLfloat param) {
    __GL_SETUP();
    ctx->procTable->TexParameterf(ctx, target, pname, param);
}

void glTexParameterfv(GLenum target, GLenum pname, const GLfloat *params) {
    __GL_SETUP();
    ctx->procTable->TexParameterfv(ctx, target, pname, params);
}

void glTexParameteri(GLenum target, GLenum pname, GLint param) {
    __GL_SETUP();
    ctx->procTable->TexParameteri(ctx, target, pname, param);
}

void glTexParameteriv(GLenum target, GLenum pname, const GLint *params) {
    __GL_SETUP();
    ctx->procTable->TexParameteriv(ctx, target, pname, params);
}

void glTexSubImage1D(GLenum target, GLint level, GLint xoffset, GLsizei width, GLenum format,
                     GLenum type, const GLvoid *pixels) {
    __GL_SETUP();
    ctx->procTable->TexSubImage1D(ctx, target, level, xoffset, width, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                     GLsizei height, GLenum format, GLenum type, const GLvoid *pixels) {
    __GL_SETUP();
    ctx->procTable->TexSubImage2D(ctx, target, level, xoffset, yoffset, width, height, format, type,
                                  pixels);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    __GL_SETUP();
    ctx->procTable->Translated(ctx, x, y, z);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    __GL_SETUP();
    ctx->procTable->Translatef(ctx, x, y, z);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    __GL_SETUP();
    ctx->procTable->Viewport(ctx, x, y, width, height);
}

// Direct calls of the immediate handler; these run at once even while compiling a list.

GLboolean glAreTexturesResident(GLsizei n, const GLuint *textures, GLboolean *residences) {
    __GL_SETUP(GL_FALSE);
    return __glim_AreTexturesResident(ctx, n, textures, residences);
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP();
    __glim_ColorPointer(ctx, size, type, stride, pointer);
}

void glDeleteLists(GLuint list, GLsizei range) {
    __GL_SETUP();
    __glim_DeleteLists(ctx, list, range);
}

void glDeleteTextures(GLsizei n, const GLuint *textures) {
    __GL_SETUP();
    __glim_DeleteTextures(ctx, n, textures);
}

void glDisableClientState(GLenum array) {
    __GL_SETUP();
    __glim_DisableClientState(ctx, array);
}

void glEdgeFlagPointer(GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP();
    __glim_EdgeFlagPointer(ctx, stride, pointer);
}

void glEnableClientState(GLenum array) {
    __GL_SETUP();
    __glim_EnableClientState(ctx, array);
}

void glEndList(void) {
    __GL_SETUP();
    __glim_EndList(ctx);
}

void glFeedbackBuffer(GLsizei size, GLenum type, GLfloat *buffer) {
    __GL_SETUP();
    __glim_FeedbackBuffer(ctx, size, type, buffer);
}

void glFinish(void) {
    __GL_SETUP();
    __glim_Finish(ctx);
}

void glFlush(void) {
    __GL_SETUP();
    __glim_Flush(ctx);
}

GLuint glGenLists(GLsizei range) {
    __GL_SETUP(0);
    return __glim_GenLists(ctx, range);
}

void glGenTextures(GLsizei n, GLuint *textures) {
    __GL_SETUP();
    __glim_GenTextures(ctx, n, textures);
}

void glGetBooleanv(GLenum pname, GLboolean *params) {
    __GL_SETUP();
    __glim_GetBooleanv(ctx, pname, params);
}

void glGetClipPlane(GLenum plane, GLdouble *equation) {
    __GL_SETUP();
    __glim_GetClipPlane(ctx, plane, equation);
}

void glGetDoublev(GLenum pname, GLdouble *params) {
    __GL_SETUP();
    __glim_GetDoublev(ctx, pname, params);
}

GLenum glGetError(void) {
    __GL_SETUP(0);
    return __glim_GetError(ctx);
}

void glGetFloatv(GLenum pname, GLfloat *params) {
    __GL_SETUP();
    __glim_GetFloatv(ctx, pname, params);
}

void glGetIntegerv(GLenum pname, GLint *params) {
    __GL_SETUP();
    __glim_GetIntegerv(ctx, pname, params);
}

void glGetLightfv(GLenum light, GLenum pname, GLfloat *params) {
    __GL_SETUP();
    __glim_GetLightfv(ctx, light, pname, params);
}

void glGetLightiv(GLenum light, GLenum pname, GLint *params) {
    __GL_SETUP();
    __glim_GetLightiv(ctx, light, pname, params);
}

void glGetMapdv(GLenum target, GLenum query, GLdouble *v) {
    __GL_SETUP();
    __glim_GetMapdv(ctx, target, query, v);
}

void glGetMapfv(GLenum target, GLenum query, GLfloat *v) {
    __GL_SETUP();
    __glim_GetMapfv(ctx, target, query, v);
}

void glGetMapiv(GLenum target, GLenum query, GLint *v) {
    __GL_SETUP();
    __glim_GetMapiv(ctx, target, query, v);
}

void glGetMaterialfv(GLenum face, GLenum pname, GLfloat *params) {
    __GL_SETUP();
    __glim_GetMaterialfv(ctx, face, pname, params);
}

void glGetMaterialiv(GLenum face, GLenum pname, GLint *params) {
    __GL_SETUP();
    __glim_GetMaterialiv(ctx, face, pname, params);
}

void glGetPixelMapfv(GLenum map, GLfloat *values) {
    __GL_SETUP();
    __glim_GetPixelMapfv(ctx, map, values);
}

void glGetPixelMapuiv(GLenum map, GLuint *values) {
    __GL_SETUP();
    __glim_GetPixelMapuiv(ctx, map, values);
}

void glGetPixelMapusv(GLenum map, GLushort *values) {
    __GL_SETUP();
    __glim_GetPixelMapusv(ctx, map, values);
}

void glGetPointerv(GLenum pname, GLvoid **params) {
    __GL_SETUP();
    __glim_GetPointerv(ctx, pname, params);
}

void glGetPolygonStipple(GLubyte *mask) {
    __GL_SETUP();
    __glim_GetPolygonStipple(ctx, mask);
}

const GLubyte *glGetString(GLenum name) {
    __GL_SETUP(nullptr);
    return __glim_GetString(ctx, name);
}

void glGetTexEnvfv(GLenum target, GLenum pname, GLfloat *params) {
    __GL_SETUP();
    __glim_GetTexEnvfv(ctx, target, pname, params);
}

void glGetTexEnviv(GLenum target, GLenum pname, GLint *params) {
    __GL_SETUP();
    __glim_GetTexEnviv(ctx, target, pname, params);
}

void glGetTexGendv(GLenum coord, GLenum pname, GLdouble *params) {
    __GL_SETUP();
    __glim_GetTexGendv(ctx, coord, pname, params);
}

void glGetTexGenfv(GLenum coord, GLenum pname, GLfloat *params) {
    __GL_SETUP();
    __glim_GetTexGenfv(ctx, coord, pname, params);
}

void glGetTexGeniv(GLenum coord, GLenum pname, GLint *params) {
    __GL_SETUP();
    __glim_GetTexGeniv(ctx, coord, pname, params);
}

void glGetTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid *pixels) {
    __GL_SETUP();
    __glim_GetTexImage(ctx, target, level, format, type, pixels);
}

void glGetTexLevelParameterfv(GLenum target, GLint level, GLenum pname, GLfloat *params) {
    __GL_SETUP();
    __glim_GetTexLevelParameterfv(ctx, target, level, pname, params);
}

void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint *params) {
    __GL_SETUP();
    __glim_GetTexLevelParameteriv(ctx, target, level, pname, params);
}

void glGetTexParameterfv(GLenum target, GLenum pname, GLfloat *params) {
    __GL_SETUP();
    __glim_GetTexParameterfv(ctx, target, pname, params);
}

void glGetTexParameteriv(GLenum target, GLenum pname, GLint *params) {
    __GL_SETUP();
    __glim_GetTexParameteriv(ctx, target, pname, params);
}

void glIndexPointer(GLenum type, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP();
    __glim_IndexPointer(ctx, type, stride, pointer);
}

void glInterleavedArrays(GLenum format, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP();
    __glim_InterleavedArrays(ctx, format, stride, pointer);
}

GLboolean glIsEnabled(GLenum cap) {
    __GL_SETUP(GL_FALSE);
    return __glim_IsEnabled(ctx, cap);
}

GLboolean glIsList(GLuint list) {
    __GL_SETUP(GL_FALSE);
    return __glim_IsList(ctx, list);
}

GLboolean glIsTexture(GLuint texture) {
    __GL_SETUP(GL_FALSE);
    return __glim_IsTexture(ctx, texture);
}

void glNewList(GLuint list, GLenum mode) {
    __GL_SETUP();
    __glim_NewList(ctx, list, mode);
}

void glNormalPointer(GLenum type, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP();
    __glim_NormalPointer(ctx, type, stride, pointer);
}

void glPixelStoref(GLenum pname, GLfloat param) {
    __GL_SETUP();
    __glim_PixelStoref(ctx, pname, param);
}

void glPixelStorei(GLenum pname, GLint param) {
    __GL_SETUP();
    __glim_PixelStorei(ctx, pname, param);
}

void glPopClientAttrib(void) {
    __GL_SETUP();
    __glim_PopClientAttrib(ctx);
}

void glPushClientAttrib(GLbitfield mask) {
    __GL_SETUP();
    __glim_PushClientAttrib(ctx, mask);
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  GLvoid *pixels) {
    __GL_SETUP();
    __glim_ReadPixels(ctx, x, y, width, height, format, type, pixels);
}

GLint glRenderMode(GLenum mode) {
    __GL_SETUP(0);
    return __glim_RenderMode(ctx, mode);
}

void glSelectBuffer(GLsizei size, GLuint *buffer) {
    __GL_SETUP();
    __glim_SelectBuffer(ctx, size, buffer);
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP();
    __glim_TexCoordPointer(ctx, size, type, stride, pointer);
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer) {
    __GL_SETUP();
    __glim_VertexPointer(ctx, size, type, stride, pointer);
}

// Handled in the entry point itself.

void glActiveTextureARB(GLenum texture) {
    __GL_SETUP();
    ctx->procTable->ActiveTextureARB(ctx, texture);
}

void glBlendColorEXT(GLclampf, GLclampf, GLclampf, GLclampf) {
    // Accepted and ignored.
}

void glBlendEquationEXT(GLenum) {
    // Accepted and ignored.
}

void glCallList(GLuint list) {
    __GL_SETUP();
    if (ctx->isRendering)
        __glim_CallList(ctx, list);
    else
        __gllc_CallList(ctx, list);
}

void glClientActiveTextureARB(GLenum texture) {
    __GL_SETUP();
    __glClientActiveTexture(ctx, texture);
}

}  // extern "C"
