// Declarations of the GL call handlers: __glim_* run a call at once, __gllc_* record it into
// the open display list, __glle_* execute one list record. All take the context first.
#pragma once
#include "api/glcore.h"

// Immediate handlers of the table slots.
void __glim_Color3bv(__glContextRec *ctx, const GLbyte *v);
void __glim_Color3dv(__glContextRec *ctx, const GLdouble *v);
void __glim_Color3fv(__glContextRec *ctx, const GLfloat *v);
void __glim_Color3iv(__glContextRec *ctx, const GLint *v);
void __glim_Color3sv(__glContextRec *ctx, const GLshort *v);
void __glim_Color3ubv(__glContextRec *ctx, const GLubyte *v);
void __glim_Color3uiv(__glContextRec *ctx, const GLuint *v);
void __glim_Color3usv(__glContextRec *ctx, const GLushort *v);
void __glim_Color4bv(__glContextRec *ctx, const GLbyte *v);
void __glim_Color4dv(__glContextRec *ctx, const GLdouble *v);
void __glim_Color4fv(__glContextRec *ctx, const GLfloat *v);
void __glim_Color4iv(__glContextRec *ctx, const GLint *v);
void __glim_Color4sv(__glContextRec *ctx, const GLshort *v);
void __glim_Color4ubv(__glContextRec *ctx, const GLubyte *v);
void __glim_Color4uiv(__glContextRec *ctx, const GLuint *v);
void __glim_Color4usv(__glContextRec *ctx, const GLushort *v);
void __glim_Normal3fv(__glContextRec *ctx, GLfloat nx, GLfloat ny, GLfloat nz);
void __glim_TexCoord1fv(__glContextRec *ctx, GLfloat s);
void __glim_TexCoord2fv(__glContextRec *ctx, GLfloat s, GLfloat t);
void __glim_TexCoord3fv(__glContextRec *ctx, GLfloat s, GLfloat t, GLfloat r);
void __glim_TexCoord4fv(__glContextRec *ctx, GLfloat s, GLfloat t, GLfloat r, GLfloat q);
void __glim_Vertex2fv(__glContextRec *ctx, GLfloat x, GLfloat y);
void __glim_Vertex3fv(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glim_Vertex4fv(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
void __glim_Begin(__glContextRec *ctx, GLenum mode);
void __glim_End(__glContextRec *ctx);
void __glim_CallList(__glContextRec *ctx, GLuint list);
void __glim_CallLists(__glContextRec *ctx, GLsizei n, GLenum type, const GLvoid *lists);
void __glim_ListBase(__glContextRec *ctx, GLuint base);
void __glim_Bitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                   GLfloat xmove, GLfloat ymove, const GLubyte *bitmap);
void __glim_EdgeFlag(__glContextRec *ctx, GLboolean flag);
void __glim_EdgeFlagv(__glContextRec *ctx, const GLboolean *flag);
void __glim_Indexd(__glContextRec *ctx, GLdouble c);
void __glim_Indexdv(__glContextRec *ctx, const GLdouble *c);
void __glim_Indexf(__glContextRec *ctx, GLfloat c);
void __glim_Indexfv(__glContextRec *ctx, const GLfloat *c);
void __glim_Indexi(__glContextRec *ctx, GLint c);
void __glim_Indexiv(__glContextRec *ctx, const GLint *c);
void __glim_Indexs(__glContextRec *ctx, GLshort c);
void __glim_Indexsv(__glContextRec *ctx, const GLshort *c);
void __glim_Indexub(__glContextRec *ctx, GLubyte c);
void __glim_Indexubv(__glContextRec *ctx, const GLubyte *c);
void __glim_RasterPos2d(__glContextRec *ctx, GLdouble x, GLdouble y);
void __glim_RasterPos2dv(__glContextRec *ctx, const GLdouble *v);
void __glim_RasterPos2f(__glContextRec *ctx, GLfloat x, GLfloat y);
void __glim_RasterPos2fv(__glContextRec *ctx, const GLfloat *v);
void __glim_RasterPos2i(__glContextRec *ctx, GLint x, GLint y);
void __glim_RasterPos2iv(__glContextRec *ctx, const GLint *v);
void __glim_RasterPos2s(__glContextRec *ctx, GLshort x, GLshort y);
void __glim_RasterPos2sv(__glContextRec *ctx, const GLshort *v);
void __glim_RasterPos3d(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
void __glim_RasterPos3dv(__glContextRec *ctx, const GLdouble *v);
void __glim_RasterPos3f(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glim_RasterPos3fv(__glContextRec *ctx, const GLfloat *v);
void __glim_RasterPos3i(__glContextRec *ctx, GLint x, GLint y, GLint z);
void __glim_RasterPos3iv(__glContextRec *ctx, const GLint *v);
void __glim_RasterPos3s(__glContextRec *ctx, GLshort x, GLshort y, GLshort z);
void __glim_RasterPos3sv(__glContextRec *ctx, const GLshort *v);
void __glim_RasterPos4d(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z, GLdouble w);
void __glim_RasterPos4dv(__glContextRec *ctx, const GLdouble *v);
void __glim_RasterPos4f(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
void __glim_RasterPos4fv(__glContextRec *ctx, const GLfloat *v);
void __glim_RasterPos4i(__glContextRec *ctx, GLint x, GLint y, GLint z, GLint w);
void __glim_RasterPos4iv(__glContextRec *ctx, const GLint *v);
void __glim_RasterPos4s(__glContextRec *ctx, GLshort x, GLshort y, GLshort z, GLshort w);
void __glim_RasterPos4sv(__glContextRec *ctx, const GLshort *v);
void __glim_Rectd(__glContextRec *ctx, GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2);
void __glim_Rectdv(__glContextRec *ctx, const GLdouble *v1, const GLdouble *v2);
void __glim_Rectf(__glContextRec *ctx, GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2);
void __glim_Rectfv(__glContextRec *ctx, const GLfloat *v1, const GLfloat *v2);
void __glim_Recti(__glContextRec *ctx, GLint x1, GLint y1, GLint x2, GLint y2);
void __glim_Rectiv(__glContextRec *ctx, const GLint *v1, const GLint *v2);
void __glim_Rects(__glContextRec *ctx, GLshort x1, GLshort y1, GLshort x2, GLshort y2);
void __glim_Rectsv(__glContextRec *ctx, const GLshort *v1, const GLshort *v2);
void __glim_ClipPlane(__glContextRec *ctx, GLenum plane, const GLdouble *equation);
void __glim_ColorMaterial(__glContextRec *ctx, GLenum face, GLenum mode);
void __glim_CullFace(__glContextRec *ctx, GLenum mode);
void __glim_Fogf(__glContextRec *ctx, GLenum pname, GLfloat param);
void __glim_Fogfv(__glContextRec *ctx, GLenum pname, const GLfloat *params);
void __glim_Fogi(__glContextRec *ctx, GLenum pname, GLint param);
void __glim_Fogiv(__glContextRec *ctx, GLenum pname, const GLint *params);
void __glim_FrontFace(__glContextRec *ctx, GLenum mode);
void __glim_Hint(__glContextRec *ctx, GLenum target, GLenum mode);
void __glim_Lightf(__glContextRec *ctx, GLenum light, GLenum pname, GLfloat param);
void __glim_Lightfv(__glContextRec *ctx, GLenum light, GLenum pname, const GLfloat *params);
void __glim_Lighti(__glContextRec *ctx, GLenum light, GLenum pname, GLint param);
void __glim_Lightiv(__glContextRec *ctx, GLenum light, GLenum pname, const GLint *params);
void __glim_LightModelf(__glContextRec *ctx, GLenum pname, GLfloat param);
void __glim_LightModelfv(__glContextRec *ctx, GLenum pname, const GLfloat *params);
void __glim_LightModeli(__glContextRec *ctx, GLenum pname, GLint param);
void __glim_LightModeliv(__glContextRec *ctx, GLenum pname, const GLint *params);
void __glim_LineStipple(__glContextRec *ctx, GLint factor, GLushort pattern);
void __glim_LineWidth(__glContextRec *ctx, GLfloat width);
void __glim_Materialf(__glContextRec *ctx, GLenum face, GLenum pname, GLfloat param);
void __glim_Materialfv(__glContextRec *ctx, GLenum face, GLenum pname, const GLfloat *params);
void __glim_Materiali(__glContextRec *ctx, GLenum face, GLenum pname, GLint param);
void __glim_Materialiv(__glContextRec *ctx, GLenum face, GLenum pname, const GLint *params);
void __glim_PointSize(__glContextRec *ctx, GLfloat size);
void __glim_PolygonMode(__glContextRec *ctx, GLenum face, GLenum mode);
void __glim_PolygonStipple(__glContextRec *ctx, const GLubyte *mask);
void __glim_Scissor(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height);
void __glim_ShadeModel(__glContextRec *ctx, GLenum mode);
void __glim_TexParameterf(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat param);
void __glim_TexParameterfv(__glContextRec *ctx, GLenum target, GLenum pname, const GLfloat *params);
void __glim_TexParameteri(__glContextRec *ctx, GLenum target, GLenum pname, GLint param);
void __glim_TexParameteriv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params);
void __glim_TexImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels);
void __glim_TexImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels);
void __glim_TexEnvf(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat param);
void __glim_TexEnvfv(__glContextRec *ctx, GLenum target, GLenum pname, const GLfloat *params);
void __glim_TexEnvi(__glContextRec *ctx, GLenum target, GLenum pname, GLint param);
void __glim_TexEnviv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params);
void __glim_TexGend(__glContextRec *ctx, GLenum coord, GLenum pname, GLdouble param);
void __glim_TexGendv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLdouble *params);
void __glim_TexGenf(__glContextRec *ctx, GLenum coord, GLenum pname, GLfloat param);
void __glim_TexGenfv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLfloat *params);
void __glim_TexGeni(__glContextRec *ctx, GLenum coord, GLenum pname, GLint param);
void __glim_TexGeniv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLint *params);
void __glim_InitNames(__glContextRec *ctx);
void __glim_LoadName(__glContextRec *ctx, GLuint name);
void __glim_PassThrough(__glContextRec *ctx, GLfloat token);
void __glim_PopName(__glContextRec *ctx);
void __glim_PushName(__glContextRec *ctx, GLuint name);
void __glim_DrawBuffer(__glContextRec *ctx, GLenum mode);
void __glim_Clear(__glContextRec *ctx, GLbitfield mask);
void __glim_ClearAccum(__glContextRec *ctx, GLfloat red, GLfloat green, GLfloat blue,
                       GLfloat alpha);
void __glim_ClearIndex(__glContextRec *ctx, GLfloat c);
void __glim_ClearColor(__glContextRec *ctx, GLclampf red, GLclampf green, GLclampf blue,
                       GLclampf alpha);
void __glim_ClearStencil(__glContextRec *ctx, GLint s);
void __glim_ClearDepth(__glContextRec *ctx, GLclampd depth);
void __glim_StencilMask(__glContextRec *ctx, GLuint mask);
void __glim_ColorMask(__glContextRec *ctx, GLboolean red, GLboolean green, GLboolean blue,
                      GLboolean alpha);
void __glim_DepthMask(__glContextRec *ctx, GLboolean flag);
void __glim_IndexMask(__glContextRec *ctx, GLuint mask);
void __glim_Accum(__glContextRec *ctx, GLenum op, GLfloat value);
void __glim_Disable(__glContextRec *ctx, GLenum cap);
void __glim_Enable(__glContextRec *ctx, GLenum cap);
void __glim_PopAttrib(__glContextRec *ctx);
void __glim_PushAttrib(__glContextRec *ctx, GLbitfield mask);
void __glim_Map1d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint stride,
                  GLint order, const GLdouble *points);
void __glim_Map1f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint stride,
                  GLint order, const GLfloat *points);
void __glim_Map2d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint ustride,
                  GLint uorder, GLdouble v1, GLdouble v2, GLint vstride, GLint vorder,
                  const GLdouble *points);
void __glim_Map2f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint ustride,
                  GLint uorder, GLfloat v1, GLfloat v2, GLint vstride, GLint vorder,
                  const GLfloat *points);
void __glim_MapGrid1d(__glContextRec *ctx, GLint un, GLdouble u1, GLdouble u2);
void __glim_MapGrid1f(__glContextRec *ctx, GLint un, GLfloat u1, GLfloat u2);
void __glim_MapGrid2d(__glContextRec *ctx, GLint un, GLdouble u1, GLdouble u2, GLint vn,
                      GLdouble v1, GLdouble v2);
void __glim_MapGrid2f(__glContextRec *ctx, GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1,
                      GLfloat v2);
void __glim_EvalCoord1d(__glContextRec *ctx, GLdouble u);
void __glim_EvalCoord1dv(__glContextRec *ctx, const GLdouble *u);
void __glim_EvalCoord1f(__glContextRec *ctx, GLfloat u);
void __glim_EvalCoord1fv(__glContextRec *ctx, const GLfloat *u);
void __glim_EvalCoord2d(__glContextRec *ctx, GLdouble u, GLdouble v);
void __glim_EvalCoord2dv(__glContextRec *ctx, const GLdouble *u);
void __glim_EvalCoord2f(__glContextRec *ctx, GLfloat u, GLfloat v);
void __glim_EvalCoord2fv(__glContextRec *ctx, const GLfloat *u);
void __glim_EvalMesh1(__glContextRec *ctx, GLenum mode, GLint i1, GLint i2);
void __glim_EvalPoint1(__glContextRec *ctx, GLint i);
void __glim_EvalMesh2(__glContextRec *ctx, GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2);
void __glim_EvalPoint2(__glContextRec *ctx, GLint i, GLint j);
void __glim_AlphaFunc(__glContextRec *ctx, GLenum func, GLclampf ref);
void __glim_BlendFunc(__glContextRec *ctx, GLenum sfactor, GLenum dfactor);
void __glim_LogicOp(__glContextRec *ctx, GLenum opcode);
void __glim_StencilFunc(__glContextRec *ctx, GLenum func, GLint ref, GLuint mask);
void __glim_StencilOp(__glContextRec *ctx, GLenum fail, GLenum zfail, GLenum zpass);
void __glim_DepthFunc(__glContextRec *ctx, GLenum func);
void __glim_PixelZoom(__glContextRec *ctx, GLfloat xfactor, GLfloat yfactor);
void __glim_PixelTransferf(__glContextRec *ctx, GLenum pname, GLfloat param);
void __glim_PixelTransferi(__glContextRec *ctx, GLenum pname, GLint param);
void __glim_PixelMapfv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLfloat *values);
void __glim_PixelMapuiv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLuint *values);
void __glim_PixelMapusv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLushort *values);
void __glim_ReadBuffer(__glContextRec *ctx, GLenum mode);
void __glim_CopyPixels(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height,
                       GLenum type);
void __glim_DrawPixels(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                       GLenum type, const GLvoid *pixels);
void __glim_DepthRange(__glContextRec *ctx, GLclampd zNear, GLclampd zFar);
void __glim_Frustum(__glContextRec *ctx, GLdouble left, GLdouble right, GLdouble bottom,
                    GLdouble top, GLdouble zNear, GLdouble zFar);
void __glim_LoadIdentity(__glContextRec *ctx);
void __glim_LoadMatrixf(__glContextRec *ctx, const GLfloat *m);
void __glim_LoadMatrixd(__glContextRec *ctx, const GLdouble *m);
void __glim_MatrixMode(__glContextRec *ctx, GLenum mode);
void __glim_MultMatrixf(__glContextRec *ctx, const GLfloat *m);
void __glim_MultMatrixd(__glContextRec *ctx, const GLdouble *m);
void __glim_Ortho(__glContextRec *ctx, GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                  GLdouble zNear, GLdouble zFar);
void __glim_PopMatrix(__glContextRec *ctx);
void __glim_PushMatrix(__glContextRec *ctx);
void __glim_Rotated(__glContextRec *ctx, GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void __glim_Rotatef(__glContextRec *ctx, GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void __glim_Scaled(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
void __glim_Scalef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glim_Translated(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
void __glim_Translatef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __glim_Viewport(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height);
void __glim_PolygonOffset(__glContextRec *ctx, GLfloat factor, GLfloat units);
void __glim_ArrayElement(__glContextRec *ctx, GLint i);
void __glim_DrawArrays(__glContextRec *ctx, GLenum mode, GLint first, GLsizei count);
void __glim_DrawElements(__glContextRec *ctx, GLenum mode, GLsizei count, GLenum type,
                         const GLvoid *indices);
void __glim_TexSubImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLsizei width, GLenum format, GLenum type, const GLvoid *pixels);
void __glim_TexSubImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                          const GLvoid *pixels);
void __glim_CopyTexImage1D(__glContextRec *ctx, GLenum target, GLint level, GLenum internalformat,
                           GLint x, GLint y, GLsizei width, GLint border);
void __glim_CopyTexImage2D(__glContextRec *ctx, GLenum target, GLint level, GLenum internalformat,
                           GLint x, GLint y, GLsizei width, GLsizei height, GLint border);
void __glim_CopyTexSubImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                              GLint x, GLint y, GLsizei width);
void __glim_CopyTexSubImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                              GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height);
void __glim_BindTexture(__glContextRec *ctx, GLenum target, GLuint texture);
void __glim_PrioritizeTextures(__glContextRec *ctx, GLsizei n, const GLuint *textures,
                               const GLclampf *priorities);
void __glim_MultiTexCoord1fvARB(__glContextRec *ctx, GLenum target, GLfloat s);
void __glim_MultiTexCoord2fvARB(__glContextRec *ctx, GLenum target, GLfloat s, GLfloat t);
void __glim_MultiTexCoord3fvARB(__glContextRec *ctx, GLenum target, GLfloat s, GLfloat t,
                                GLfloat r);
void __glim_MultiTexCoord4fvARB(__glContextRec *ctx, GLenum target, GLfloat s, GLfloat t, GLfloat r,
                                GLfloat q);
void __glim_ActiveTextureARB(__glContextRec *ctx, GLenum texture);

// Immediate handlers called straight from their entry points, also while compiling a list.
GLboolean __glim_AreTexturesResident(__glContextRec *ctx, GLsizei n, const GLuint *textures,
                                     GLboolean *residences);
void __glim_ColorPointer(__glContextRec *ctx, GLint size, GLenum type, GLsizei stride,
                         const GLvoid *pointer);
void __glim_DeleteLists(__glContextRec *ctx, GLuint list, GLsizei range);
void __glim_DeleteTextures(__glContextRec *ctx, GLsizei n, const GLuint *textures);
void __glim_DisableClientState(__glContextRec *ctx, GLenum array);
void __glim_EdgeFlagPointer(__glContextRec *ctx, GLsizei stride, const GLvoid *pointer);
void __glim_EnableClientState(__glContextRec *ctx, GLenum array);
void __glim_EndList(__glContextRec *ctx);
void __glim_FeedbackBuffer(__glContextRec *ctx, GLsizei size, GLenum type, GLfloat *buffer);
void __glim_Finish(__glContextRec *ctx);
void __glim_Flush(__glContextRec *ctx);
GLuint __glim_GenLists(__glContextRec *ctx, GLsizei range);
void __glim_GenTextures(__glContextRec *ctx, GLsizei n, GLuint *textures);
void __glim_GetBooleanv(__glContextRec *ctx, GLenum pname, GLboolean *params);
void __glim_GetClipPlane(__glContextRec *ctx, GLenum plane, GLdouble *equation);
void __glim_GetDoublev(__glContextRec *ctx, GLenum pname, GLdouble *params);
GLenum __glim_GetError(__glContextRec *ctx);
void __glim_GetFloatv(__glContextRec *ctx, GLenum pname, GLfloat *params);
void __glim_GetIntegerv(__glContextRec *ctx, GLenum pname, GLint *params);
void __glim_GetLightfv(__glContextRec *ctx, GLenum light, GLenum pname, GLfloat *params);
void __glim_GetLightiv(__glContextRec *ctx, GLenum light, GLenum pname, GLint *params);
void __glim_GetMapdv(__glContextRec *ctx, GLenum target, GLenum query, GLdouble *v);
void __glim_GetMapfv(__glContextRec *ctx, GLenum target, GLenum query, GLfloat *v);
void __glim_GetMapiv(__glContextRec *ctx, GLenum target, GLenum query, GLint *v);
void __glim_GetMaterialfv(__glContextRec *ctx, GLenum face, GLenum pname, GLfloat *params);
void __glim_GetMaterialiv(__glContextRec *ctx, GLenum face, GLenum pname, GLint *params);
void __glim_GetPixelMapfv(__glContextRec *ctx, GLenum map, GLfloat *values);
void __glim_GetPixelMapuiv(__glContextRec *ctx, GLenum map, GLuint *values);
void __glim_GetPixelMapusv(__glContextRec *ctx, GLenum map, GLushort *values);
void __glim_GetPointerv(__glContextRec *ctx, GLenum pname, GLvoid **params);
void __glim_GetPolygonStipple(__glContextRec *ctx, GLubyte *mask);
const GLubyte *__glim_GetString(__glContextRec *ctx, GLenum name);
void __glim_GetTexEnvfv(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat *params);
void __glim_GetTexEnviv(__glContextRec *ctx, GLenum target, GLenum pname, GLint *params);
void __glim_GetTexGendv(__glContextRec *ctx, GLenum coord, GLenum pname, GLdouble *params);
void __glim_GetTexGenfv(__glContextRec *ctx, GLenum coord, GLenum pname, GLfloat *params);
void __glim_GetTexGeniv(__glContextRec *ctx, GLenum coord, GLenum pname, GLint *params);
void __glim_GetTexImage(__glContextRec *ctx, GLenum target, GLint level, GLenum format, GLenum type,
                        GLvoid *pixels);
void __glim_GetTexLevelParameterfv(__glContextRec *ctx, GLenum target, GLint level, GLenum pname,
                                   GLfloat *params);
void __glim_GetTexLevelParameteriv(__glContextRec *ctx, GLenum target, GLint level, GLenum pname,
                                   GLint *params);
void __glim_GetTexParameterfv(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat *params);
void __glim_GetTexParameteriv(__glContextRec *ctx, GLenum target, GLenum pname, GLint *params);
void __glim_IndexPointer(__glContextRec *ctx, GLenum type, GLsizei stride, const GLvoid *pointer);
void __glim_InterleavedArrays(__glContextRec *ctx, GLenum format, GLsizei stride,
                              const GLvoid *pointer);
GLboolean __glim_IsEnabled(__glContextRec *ctx, GLenum cap);
GLboolean __glim_IsList(__glContextRec *ctx, GLuint list);
GLboolean __glim_IsTexture(__glContextRec *ctx, GLuint texture);
void __glim_NewList(__glContextRec *ctx, GLuint list, GLenum mode);
void __glim_NormalPointer(__glContextRec *ctx, GLenum type, GLsizei stride, const GLvoid *pointer);
void __glim_PixelStoref(__glContextRec *ctx, GLenum pname, GLfloat param);
void __glim_PixelStorei(__glContextRec *ctx, GLenum pname, GLint param);
void __glim_PopClientAttrib(__glContextRec *ctx);
void __glim_PushClientAttrib(__glContextRec *ctx, GLbitfield mask);
void __glim_ReadPixels(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height,
                       GLenum format, GLenum type, GLvoid *pixels);
GLint __glim_RenderMode(__glContextRec *ctx, GLenum mode);
void __glim_SelectBuffer(__glContextRec *ctx, GLsizei size, GLuint *buffer);
void __glim_TexCoordPointer(__glContextRec *ctx, GLint size, GLenum type, GLsizei stride,
                            const GLvoid *pointer);
void __glim_VertexPointer(__glContextRec *ctx, GLint size, GLenum type, GLsizei stride,
                          const GLvoid *pointer);

// Compile handlers of the recorded slots.
void __gllc_Color3bv(__glContextRec *ctx, const GLbyte *v);
void __gllc_Color3dv(__glContextRec *ctx, const GLdouble *v);
void __gllc_Color3fv(__glContextRec *ctx, const GLfloat *v);
void __gllc_Color3iv(__glContextRec *ctx, const GLint *v);
void __gllc_Color3sv(__glContextRec *ctx, const GLshort *v);
void __gllc_Color3ubv(__glContextRec *ctx, const GLubyte *v);
void __gllc_Color3uiv(__glContextRec *ctx, const GLuint *v);
void __gllc_Color3usv(__glContextRec *ctx, const GLushort *v);
void __gllc_Color4bv(__glContextRec *ctx, const GLbyte *v);
void __gllc_Color4dv(__glContextRec *ctx, const GLdouble *v);
void __gllc_Color4fv(__glContextRec *ctx, const GLfloat *v);
void __gllc_Color4iv(__glContextRec *ctx, const GLint *v);
void __gllc_Color4sv(__glContextRec *ctx, const GLshort *v);
void __gllc_Color4ubv(__glContextRec *ctx, const GLubyte *v);
void __gllc_Color4uiv(__glContextRec *ctx, const GLuint *v);
void __gllc_Color4usv(__glContextRec *ctx, const GLushort *v);
void __gllc_Normal3fv(__glContextRec *ctx, GLfloat nx, GLfloat ny, GLfloat nz);
void __gllc_TexCoord1fv(__glContextRec *ctx, GLfloat s);
void __gllc_TexCoord2fv(__glContextRec *ctx, GLfloat s, GLfloat t);
void __gllc_TexCoord3fv(__glContextRec *ctx, GLfloat s, GLfloat t, GLfloat r);
void __gllc_TexCoord4fv(__glContextRec *ctx, GLfloat s, GLfloat t, GLfloat r, GLfloat q);
void __gllc_Vertex2fv(__glContextRec *ctx, GLfloat x, GLfloat y);
void __gllc_Vertex3fv(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __gllc_Vertex4fv(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
void __gllc_Begin(__glContextRec *ctx, GLenum mode);
void __gllc_End(__glContextRec *ctx);
void __gllc_CallList(__glContextRec *ctx, GLuint list);
void __gllc_CallLists(__glContextRec *ctx, GLsizei n, GLenum type, const GLvoid *lists);
void __gllc_ListBase(__glContextRec *ctx, GLuint base);
void __gllc_Bitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                   GLfloat xmove, GLfloat ymove, const GLubyte *bitmap);
void __gllc_EdgeFlag(__glContextRec *ctx, GLboolean flag);
void __gllc_EdgeFlagv(__glContextRec *ctx, const GLboolean *flag);
void __gllc_Indexd(__glContextRec *ctx, GLdouble c);
void __gllc_Indexdv(__glContextRec *ctx, const GLdouble *c);
void __gllc_Indexf(__glContextRec *ctx, GLfloat c);
void __gllc_Indexfv(__glContextRec *ctx, const GLfloat *c);
void __gllc_Indexi(__glContextRec *ctx, GLint c);
void __gllc_Indexiv(__glContextRec *ctx, const GLint *c);
void __gllc_Indexs(__glContextRec *ctx, GLshort c);
void __gllc_Indexsv(__glContextRec *ctx, const GLshort *c);
void __gllc_Indexub(__glContextRec *ctx, GLubyte c);
void __gllc_Indexubv(__glContextRec *ctx, const GLubyte *c);
void __gllc_RasterPos2d(__glContextRec *ctx, GLdouble x, GLdouble y);
void __gllc_RasterPos2dv(__glContextRec *ctx, const GLdouble *v);
void __gllc_RasterPos2f(__glContextRec *ctx, GLfloat x, GLfloat y);
void __gllc_RasterPos2fv(__glContextRec *ctx, const GLfloat *v);
void __gllc_RasterPos2i(__glContextRec *ctx, GLint x, GLint y);
void __gllc_RasterPos2iv(__glContextRec *ctx, const GLint *v);
void __gllc_RasterPos2s(__glContextRec *ctx, GLshort x, GLshort y);
void __gllc_RasterPos2sv(__glContextRec *ctx, const GLshort *v);
void __gllc_RasterPos3d(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
void __gllc_RasterPos3dv(__glContextRec *ctx, const GLdouble *v);
void __gllc_RasterPos3f(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __gllc_RasterPos3fv(__glContextRec *ctx, const GLfloat *v);
void __gllc_RasterPos3i(__glContextRec *ctx, GLint x, GLint y, GLint z);
void __gllc_RasterPos3iv(__glContextRec *ctx, const GLint *v);
void __gllc_RasterPos3s(__glContextRec *ctx, GLshort x, GLshort y, GLshort z);
void __gllc_RasterPos3sv(__glContextRec *ctx, const GLshort *v);
void __gllc_RasterPos4d(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z, GLdouble w);
void __gllc_RasterPos4dv(__glContextRec *ctx, const GLdouble *v);
void __gllc_RasterPos4f(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
void __gllc_RasterPos4fv(__glContextRec *ctx, const GLfloat *v);
void __gllc_RasterPos4i(__glContextRec *ctx, GLint x, GLint y, GLint z, GLint w);
void __gllc_RasterPos4iv(__glContextRec *ctx, const GLint *v);
void __gllc_RasterPos4s(__glContextRec *ctx, GLshort x, GLshort y, GLshort z, GLshort w);
void __gllc_RasterPos4sv(__glContextRec *ctx, const GLshort *v);
void __gllc_Rectd(__glContextRec *ctx, GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2);
void __gllc_Rectdv(__glContextRec *ctx, const GLdouble *v1, const GLdouble *v2);
void __gllc_Rectf(__glContextRec *ctx, GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2);
void __gllc_Rectfv(__glContextRec *ctx, const GLfloat *v1, const GLfloat *v2);
void __gllc_Recti(__glContextRec *ctx, GLint x1, GLint y1, GLint x2, GLint y2);
void __gllc_Rectiv(__glContextRec *ctx, const GLint *v1, const GLint *v2);
void __gllc_Rects(__glContextRec *ctx, GLshort x1, GLshort y1, GLshort x2, GLshort y2);
void __gllc_Rectsv(__glContextRec *ctx, const GLshort *v1, const GLshort *v2);
void __gllc_ClipPlane(__glContextRec *ctx, GLenum plane, const GLdouble *equation);
void __gllc_ColorMaterial(__glContextRec *ctx, GLenum face, GLenum mode);
void __gllc_CullFace(__glContextRec *ctx, GLenum mode);
void __gllc_Fogf(__glContextRec *ctx, GLenum pname, GLfloat param);
void __gllc_Fogfv(__glContextRec *ctx, GLenum pname, const GLfloat *params);
void __gllc_Fogi(__glContextRec *ctx, GLenum pname, GLint param);
void __gllc_Fogiv(__glContextRec *ctx, GLenum pname, const GLint *params);
void __gllc_FrontFace(__glContextRec *ctx, GLenum mode);
void __gllc_Hint(__glContextRec *ctx, GLenum target, GLenum mode);
void __gllc_Lightf(__glContextRec *ctx, GLenum light, GLenum pname, GLfloat param);
void __gllc_Lightfv(__glContextRec *ctx, GLenum light, GLenum pname, const GLfloat *params);
void __gllc_Lighti(__glContextRec *ctx, GLenum light, GLenum pname, GLint param);
void __gllc_Lightiv(__glContextRec *ctx, GLenum light, GLenum pname, const GLint *params);
void __gllc_LightModelf(__glContextRec *ctx, GLenum pname, GLfloat param);
void __gllc_LightModelfv(__glContextRec *ctx, GLenum pname, const GLfloat *params);
void __gllc_LightModeli(__glContextRec *ctx, GLenum pname, GLint param);
void __gllc_LightModeliv(__glContextRec *ctx, GLenum pname, const GLint *params);
void __gllc_LineStipple(__glContextRec *ctx, GLint factor, GLushort pattern);
void __gllc_LineWidth(__glContextRec *ctx, GLfloat width);
void __gllc_Materialf(__glContextRec *ctx, GLenum face, GLenum pname, GLfloat param);
void __gllc_Materialfv(__glContextRec *ctx, GLenum face, GLenum pname, const GLfloat *params);
void __gllc_Materiali(__glContextRec *ctx, GLenum face, GLenum pname, GLint param);
void __gllc_Materialiv(__glContextRec *ctx, GLenum face, GLenum pname, const GLint *params);
void __gllc_PointSize(__glContextRec *ctx, GLfloat size);
void __gllc_PolygonMode(__glContextRec *ctx, GLenum face, GLenum mode);
void __gllc_PolygonStipple(__glContextRec *ctx, const GLubyte *mask);
void __gllc_Scissor(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height);
void __gllc_ShadeModel(__glContextRec *ctx, GLenum mode);
void __gllc_TexParameterf(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat param);
void __gllc_TexParameterfv(__glContextRec *ctx, GLenum target, GLenum pname, const GLfloat *params);
void __gllc_TexParameteri(__glContextRec *ctx, GLenum target, GLenum pname, GLint param);
void __gllc_TexParameteriv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params);
void __gllc_TexImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels);
void __gllc_TexImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels);
void __gllc_TexEnvf(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat param);
void __gllc_TexEnvfv(__glContextRec *ctx, GLenum target, GLenum pname, const GLfloat *params);
void __gllc_TexEnvi(__glContextRec *ctx, GLenum target, GLenum pname, GLint param);
void __gllc_TexEnviv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params);
void __gllc_TexGend(__glContextRec *ctx, GLenum coord, GLenum pname, GLdouble param);
void __gllc_TexGendv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLdouble *params);
void __gllc_TexGenf(__glContextRec *ctx, GLenum coord, GLenum pname, GLfloat param);
void __gllc_TexGenfv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLfloat *params);
void __gllc_TexGeni(__glContextRec *ctx, GLenum coord, GLenum pname, GLint param);
void __gllc_TexGeniv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLint *params);
void __gllc_InitNames(__glContextRec *ctx);
void __gllc_LoadName(__glContextRec *ctx, GLuint name);
void __gllc_PassThrough(__glContextRec *ctx, GLfloat token);
void __gllc_PopName(__glContextRec *ctx);
void __gllc_PushName(__glContextRec *ctx, GLuint name);
void __gllc_DrawBuffer(__glContextRec *ctx, GLenum mode);
void __gllc_Clear(__glContextRec *ctx, GLbitfield mask);
void __gllc_ClearAccum(__glContextRec *ctx, GLfloat red, GLfloat green, GLfloat blue,
                       GLfloat alpha);
void __gllc_ClearIndex(__glContextRec *ctx, GLfloat c);
void __gllc_ClearColor(__glContextRec *ctx, GLclampf red, GLclampf green, GLclampf blue,
                       GLclampf alpha);
void __gllc_ClearStencil(__glContextRec *ctx, GLint s);
void __gllc_ClearDepth(__glContextRec *ctx, GLclampd depth);
void __gllc_StencilMask(__glContextRec *ctx, GLuint mask);
void __gllc_ColorMask(__glContextRec *ctx, GLboolean red, GLboolean green, GLboolean blue,
                      GLboolean alpha);
void __gllc_DepthMask(__glContextRec *ctx, GLboolean flag);
void __gllc_IndexMask(__glContextRec *ctx, GLuint mask);
void __gllc_Accum(__glContextRec *ctx, GLenum op, GLfloat value);
void __gllc_Disable(__glContextRec *ctx, GLenum cap);
void __gllc_Enable(__glContextRec *ctx, GLenum cap);
void __gllc_PopAttrib(__glContextRec *ctx);
void __gllc_PushAttrib(__glContextRec *ctx, GLbitfield mask);
void __gllc_Map1d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint stride,
                  GLint order, const GLdouble *points);
void __gllc_Map1f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint stride,
                  GLint order, const GLfloat *points);
void __gllc_Map2d(__glContextRec *ctx, GLenum target, GLdouble u1, GLdouble u2, GLint ustride,
                  GLint uorder, GLdouble v1, GLdouble v2, GLint vstride, GLint vorder,
                  const GLdouble *points);
void __gllc_Map2f(__glContextRec *ctx, GLenum target, GLfloat u1, GLfloat u2, GLint ustride,
                  GLint uorder, GLfloat v1, GLfloat v2, GLint vstride, GLint vorder,
                  const GLfloat *points);
void __gllc_MapGrid1d(__glContextRec *ctx, GLint un, GLdouble u1, GLdouble u2);
void __gllc_MapGrid1f(__glContextRec *ctx, GLint un, GLfloat u1, GLfloat u2);
void __gllc_MapGrid2d(__glContextRec *ctx, GLint un, GLdouble u1, GLdouble u2, GLint vn,
                      GLdouble v1, GLdouble v2);
void __gllc_MapGrid2f(__glContextRec *ctx, GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1,
                      GLfloat v2);
void __gllc_EvalCoord1d(__glContextRec *ctx, GLdouble u);
void __gllc_EvalCoord1dv(__glContextRec *ctx, const GLdouble *u);
void __gllc_EvalCoord1f(__glContextRec *ctx, GLfloat u);
void __gllc_EvalCoord1fv(__glContextRec *ctx, const GLfloat *u);
void __gllc_EvalCoord2d(__glContextRec *ctx, GLdouble u, GLdouble v);
void __gllc_EvalCoord2dv(__glContextRec *ctx, const GLdouble *u);
void __gllc_EvalCoord2f(__glContextRec *ctx, GLfloat u, GLfloat v);
void __gllc_EvalCoord2fv(__glContextRec *ctx, const GLfloat *u);
void __gllc_EvalMesh1(__glContextRec *ctx, GLenum mode, GLint i1, GLint i2);
void __gllc_EvalPoint1(__glContextRec *ctx, GLint i);
void __gllc_EvalMesh2(__glContextRec *ctx, GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2);
void __gllc_EvalPoint2(__glContextRec *ctx, GLint i, GLint j);
void __gllc_AlphaFunc(__glContextRec *ctx, GLenum func, GLclampf ref);
void __gllc_BlendFunc(__glContextRec *ctx, GLenum sfactor, GLenum dfactor);
void __gllc_LogicOp(__glContextRec *ctx, GLenum opcode);
void __gllc_StencilFunc(__glContextRec *ctx, GLenum func, GLint ref, GLuint mask);
void __gllc_StencilOp(__glContextRec *ctx, GLenum fail, GLenum zfail, GLenum zpass);
void __gllc_DepthFunc(__glContextRec *ctx, GLenum func);
void __gllc_PixelZoom(__glContextRec *ctx, GLfloat xfactor, GLfloat yfactor);
void __gllc_PixelTransferf(__glContextRec *ctx, GLenum pname, GLfloat param);
void __gllc_PixelTransferi(__glContextRec *ctx, GLenum pname, GLint param);
void __gllc_PixelMapfv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLfloat *values);
void __gllc_PixelMapuiv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLuint *values);
void __gllc_PixelMapusv(__glContextRec *ctx, GLenum map, GLsizei mapsize, const GLushort *values);
void __gllc_ReadBuffer(__glContextRec *ctx, GLenum mode);
void __gllc_CopyPixels(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height,
                       GLenum type);
void __gllc_DrawPixels(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                       GLenum type, const GLvoid *pixels);
void __gllc_DepthRange(__glContextRec *ctx, GLclampd zNear, GLclampd zFar);
void __gllc_Frustum(__glContextRec *ctx, GLdouble left, GLdouble right, GLdouble bottom,
                    GLdouble top, GLdouble zNear, GLdouble zFar);
void __gllc_LoadIdentity(__glContextRec *ctx);
void __gllc_LoadMatrixf(__glContextRec *ctx, const GLfloat *m);
void __gllc_LoadMatrixd(__glContextRec *ctx, const GLdouble *m);
void __gllc_MatrixMode(__glContextRec *ctx, GLenum mode);
void __gllc_MultMatrixf(__glContextRec *ctx, const GLfloat *m);
void __gllc_MultMatrixd(__glContextRec *ctx, const GLdouble *m);
void __gllc_Ortho(__glContextRec *ctx, GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                  GLdouble zNear, GLdouble zFar);
void __gllc_PopMatrix(__glContextRec *ctx);
void __gllc_PushMatrix(__glContextRec *ctx);
void __gllc_Rotated(__glContextRec *ctx, GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void __gllc_Rotatef(__glContextRec *ctx, GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void __gllc_Scaled(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
void __gllc_Scalef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __gllc_Translated(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z);
void __gllc_Translatef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z);
void __gllc_Viewport(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height);
void __gllc_PolygonOffset(__glContextRec *ctx, GLfloat factor, GLfloat units);
void __gllc_ArrayElement(__glContextRec *ctx, GLint i);
void __gllc_DrawArrays(__glContextRec *ctx, GLenum mode, GLint first, GLsizei count);
void __gllc_DrawElements(__glContextRec *ctx, GLenum mode, GLsizei count, GLenum type,
                         const GLvoid *indices);
void __gllc_TexSubImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLsizei width, GLenum format, GLenum type, const GLvoid *pixels);
void __gllc_TexSubImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                          const GLvoid *pixels);
void __gllc_CopyTexImage1D(__glContextRec *ctx, GLenum target, GLint level, GLenum internalformat,
                           GLint x, GLint y, GLsizei width, GLint border);
void __gllc_CopyTexImage2D(__glContextRec *ctx, GLenum target, GLint level, GLenum internalformat,
                           GLint x, GLint y, GLsizei width, GLsizei height, GLint border);
void __gllc_CopyTexSubImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                              GLint x, GLint y, GLsizei width);
void __gllc_CopyTexSubImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                              GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height);
void __gllc_BindTexture(__glContextRec *ctx, GLenum target, GLuint texture);
void __gllc_PrioritizeTextures(__glContextRec *ctx, GLsizei n, const GLuint *textures,
                               const GLclampf *priorities);

// Execute handlers of the list opcodes.
GLint __glle_CallList(__glContextRec *ctx, const GLubyte *args);
GLint __glle_CallLists(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ListBase(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Begin(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Bitmap(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3bv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3dv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3iv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3sv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3ubv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3uiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color3usv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4bv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4dv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4iv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4sv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4ubv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4uiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Color4usv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EdgeFlagv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_End(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Indexdv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Indexfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Indexiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Indexsv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Indexubv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Normal3fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos2dv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos2fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos2iv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos2sv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos3dv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos3fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos3iv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos3sv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos4dv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos4fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos4iv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_RasterPos4sv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Rectdv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Rectfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Rectiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Rectsv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexCoord1fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexCoord2fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexCoord3fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexCoord4fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Vertex2fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Vertex3fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Vertex4fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ClipPlane(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ColorMaterial(__glContextRec *ctx, const GLubyte *args);
GLint __glle_CullFace(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Fogf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Fogfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Fogi(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Fogiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_FrontFace(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Hint(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Lightf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Lightfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Lighti(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Lightiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LightModelf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LightModelfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LightModeli(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LightModeliv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LineStipple(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LineWidth(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Materialf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Materialfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Materiali(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Materialiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PointSize(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PolygonMode(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PolygonStipple(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Scissor(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ShadeModel(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexParameterf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexParameterfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexParameteri(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexParameteriv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexImage1D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexImage2D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexEnvf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexEnvfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexEnvi(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexEnviv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexGend(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexGendv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexGenf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexGenfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexGeni(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexGeniv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_InitNames(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LoadName(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PassThrough(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PopName(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PushName(__glContextRec *ctx, const GLubyte *args);
GLint __glle_DrawBuffer(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Clear(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ClearAccum(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ClearIndex(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ClearColor(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ClearStencil(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ClearDepth(__glContextRec *ctx, const GLubyte *args);
GLint __glle_StencilMask(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ColorMask(__glContextRec *ctx, const GLubyte *args);
GLint __glle_DepthMask(__glContextRec *ctx, const GLubyte *args);
GLint __glle_IndexMask(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Accum(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Disable(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Enable(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PopAttrib(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PushAttrib(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Map1d(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Map1f(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Map2d(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Map2f(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MapGrid1d(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MapGrid1f(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MapGrid2d(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MapGrid2f(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalCoord1dv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalCoord1fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalCoord2dv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalCoord2fv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalMesh1(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalPoint1(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalMesh2(__glContextRec *ctx, const GLubyte *args);
GLint __glle_EvalPoint2(__glContextRec *ctx, const GLubyte *args);
GLint __glle_AlphaFunc(__glContextRec *ctx, const GLubyte *args);
GLint __glle_BlendFunc(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LogicOp(__glContextRec *ctx, const GLubyte *args);
GLint __glle_StencilFunc(__glContextRec *ctx, const GLubyte *args);
GLint __glle_StencilOp(__glContextRec *ctx, const GLubyte *args);
GLint __glle_DepthFunc(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PixelZoom(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PixelTransferf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PixelTransferi(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PixelMapfv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PixelMapuiv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PixelMapusv(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ReadBuffer(__glContextRec *ctx, const GLubyte *args);
GLint __glle_CopyPixels(__glContextRec *ctx, const GLubyte *args);
GLint __glle_DrawPixels(__glContextRec *ctx, const GLubyte *args);
GLint __glle_DepthRange(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Frustum(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LoadIdentity(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LoadMatrixf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_LoadMatrixd(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MatrixMode(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MultMatrixf(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MultMatrixd(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Ortho(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PopMatrix(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PushMatrix(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Rotated(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Rotatef(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Scaled(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Scalef(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Translated(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Translatef(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Viewport(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PolygonOffset(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ArrayElement(__glContextRec *ctx, const GLubyte *args);
GLint __glle_DrawArrays(__glContextRec *ctx, const GLubyte *args);
GLint __glle_DrawElements(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexSubImage1D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_TexSubImage2D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_CopyTexImage1D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_CopyTexImage2D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_CopyTexSubImage1D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_CopyTexSubImage2D(__glContextRec *ctx, const GLubyte *args);
GLint __glle_BindTexture(__glContextRec *ctx, const GLubyte *args);
GLint __glle_PrioritizeTextures(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Error(__glContextRec *ctx, const GLubyte *args);
GLint __glle_Nop(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MultiTexCoord1fvARB(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MultiTexCoord2fvARB(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MultiTexCoord3fvARB(__glContextRec *ctx, const GLubyte *args);
GLint __glle_MultiTexCoord4fvARB(__glContextRec *ctx, const GLubyte *args);
GLint __glle_ActiveTextureARB(__glContextRec *ctx, const GLubyte *args);
