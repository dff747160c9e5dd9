// Immediate handlers of the fixed-function raster state, enables and matrices.
#pragma once
#include "glcore.h"

// raster
void __glim_DrawBuffer(__glContextRec *ctx, GLenum mode);
void __glim_Clear(__glContextRec *ctx, GLbitfield mask);
void __glim_ClearIndex(__glContextRec *ctx, GLfloat c);
void __glim_IndexMask(__glContextRec *ctx, GLuint mask);
void __glim_ClearColor(__glContextRec *ctx, GLclampf r, GLclampf g, GLclampf b, GLclampf a);
void __glim_ColorMask(__glContextRec *ctx, GLboolean r, GLboolean g, GLboolean b, GLboolean a);
// The comparison affects fragments only while GL_ALPHA_TEST is enabled through __glim_Enable.
void __glim_AlphaFunc(__glContextRec *ctx, GLenum func, GLclampf ref);
void __glim_BlendFunc(__glContextRec *ctx, GLenum sfactor, GLenum dfactor);
void __glim_LogicOp(__glContextRec *ctx, GLenum opcode);
// depth
void __glim_ClearDepth(__glContextRec *ctx, GLclampd depth);
// `flag` goes through __glBool before it is stored, and the span state is invalidated with it.
void __glim_DepthMask(__glContextRec *ctx, GLboolean flag);
// A value that fails __glIsCompareFunc raises GL_INVALID_ENUM and leaves the previous function in
// force.
void __glim_DepthFunc(__glContextRec *ctx, GLenum func);
// stencil
void __glim_ClearStencil(__glContextRec *ctx, GLint s);
void __glim_StencilMask(__glContextRec *ctx, GLuint mask);
// `mask` is ANDed with both the reference and the stored stencil value before they are compared:
// with mask 0x0F, a reference of 0x13 compares as 3.
void __glim_StencilFunc(__glContextRec *ctx, GLenum func, GLint ref, GLuint mask);
void __glim_StencilOp(__glContextRec *ctx, GLenum fail, GLenum zfail, GLenum zpass);
// polygon
void __glim_CullFace(__glContextRec *ctx, GLenum mode);
void __glim_FrontFace(__glContextRec *ctx, GLenum mode);
void __glim_PolygonMode(__glContextRec *ctx, GLenum face, GLenum mode);
void __glim_PolygonStipple(__glContextRec *ctx, const GLubyte *mask);
// Has an effect only for the polygon modes whose GL_POLYGON_OFFSET_* cap is enabled.
void __glim_PolygonOffset(__glContextRec *ctx, GLfloat factor, GLfloat units);
// hints, finish
void __glim_Hint(__glContextRec *ctx, GLenum target, GLenum mode);
void __glim_Finish(__glContextRec *ctx);
void __glim_Flush(__glContextRec *ctx);
// enables
void __glim_Enable(__glContextRec *ctx, GLenum cap);
void __glim_Disable(__glContextRec *ctx, GLenum cap);
// GL_FALSE is also the result when an error is raised, for an unknown cap or a call between
// glBegin and glEnd.
GLboolean __glim_IsEnabled(__glContextRec *ctx, GLenum cap);
// Takes array caps only, while __glim_Enable takes these and the other caps as well.
void __glim_EnableClientState(__glContextRec *ctx, GLenum array);
void __glim_DisableClientState(__glContextRec *ctx, GLenum array);
// matrices and transform state
void __glim_MatrixMode(__glContextRec *ctx, GLenum mode);
void __glim_LoadIdentity(__glContextRec *ctx);
// Sixteen values in column-major order, so a translation sits in m[12], m[13] and m[14].
void __glim_LoadMatrixf(__glContextRec *ctx, const GLfloat *m);
void __glim_LoadMatrixd(__glContextRec *ctx, const GLdouble *m);
void __glim_MultMatrixf(__glContextRec *ctx, const GLfloat *m);
void __glim_MultMatrixd(__glContextRec *ctx, const GLdouble *m);
// The angle is in degrees; 90 about (0, 0, 1) turns the +x axis onto +y.
void __glim_Rotatef(__glContextRec *ctx, GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void __glim_Rotated(__glContextRec *ctx, GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void __glim_Scalef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glim_Scaled(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
void __glim_Translatef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glim_Translated(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
// Both depth distances must be positive, unlike those of __glim_Ortho.
void __glim_Frustum(__glContextRec *ctx, GLdouble left, GLdouble right, GLdouble bottom,
                    GLdouble top, GLdouble zNear, GLdouble zFar);
void __glim_Ortho(__glContextRec *ctx, GLdouble left, GLdouble right, GLdouble bottom,
                  GLdouble top, GLdouble zNear, GLdouble zFar);
void __glim_PushMatrix(__glContextRec *ctx);
void __glim_PopMatrix(__glContextRec *ctx);
void __glim_Viewport(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height);
// `zNear` may be greater than `zFar`, which reverses the direction of window depth.
void __glim_DepthRange(__glContextRec *ctx, GLclampd zNear, GLclampd zFar);
void __glim_Scissor(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height);
// Takes four coefficients; the plane clips only once its own GL_CLIP_PLANE0 + i cap is enabled.
void __glim_ClipPlane(__glContextRec *ctx, GLenum plane, const GLdouble *equation);
