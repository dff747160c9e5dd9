// The GL calls, each written once. Every list is an X-macro; the dispatch table, the handler
// declarations and the exported entry points are all produced from these lists.
//
// Slots of the dispatch table, in table order:
//   X(index, name, return, params, args, shape, record).
// params and args leave out the context, which every handler takes first. shape E: the exported
// gl<name> has the slot's own arguments and calls the slot; shape I: the slot has an internal
// form (floats by value, one colour type) that converting entry points feed. record P: the
// list record holds the call's own arguments; Vn: the n values its pointer argument points to;
// for both, the compile and execute handlers are produced (list/g_lcomp.cpp, list/g_lexec.cpp).
// record C: they are written there by hand.
#pragma once

// A parenthesised parameter or argument list with the context put first.
#define __GL_CTX_PARAMS(...) (__glContextRec * ctx __VA_OPT__(, ) __VA_ARGS__)
// Written directly before a parenthesised args column, so that the column becomes this macro's own
// argument list: for Begin, (mode) gives (ctx, mode). __VA_OPT__ drops the comma when the list is
// empty, so End's () gives (ctx) and not the ill-formed (ctx, ). The result names ctx literally,
// so a variable of that name must be in scope wherever this is expanded.
#define __GL_CTX_ARGS(...)   (ctx __VA_OPT__(, ) __VA_ARGS__)
// Removes the outer parentheses of a list. The lists keep params and args in parentheses so that
// their commas do not split the arguments of X; this turns such a column back into bare items that
// can be joined to others. Only the outer pair goes: ((GLfloat)s, (GLfloat)t) becomes (GLfloat)s,
// (GLfloat)t with the casts intact. An empty () becomes nothing, so code that puts a comma next to
// the result must handle that case itself.
#define __GL_UNPAREN(...)    __VA_ARGS__

// clang-format off

// Every slot is recorded into display lists.
#define __GL_RECORDED_SLOTS(X) \
    X(0, Color3bv, void, (const GLbyte *v), (v), E, V3) \
    X(1, Color3dv, void, (const GLdouble *v), (v), I, C) \
    X(2, Color3fv, void, (const GLfloat *v), (v), E, V3) \
    X(3, Color3iv, void, (const GLint *v), (v), E, V3) \
    X(4, Color3sv, void, (const GLshort *v), (v), E, V3) \
    X(5, Color3ubv, void, (const GLubyte *v), (v), E, V3) \
    X(6, Color3uiv, void, (const GLuint *v), (v), E, V3) \
    X(7, Color3usv, void, (const GLushort *v), (v), E, V3) \
    X(8, Color4bv, void, (const GLbyte *v), (v), E, V4) \
    X(9, Color4dv, void, (const GLdouble *v), (v), I, C) \
    X(10, Color4fv, void, (const GLfloat *v), (v), E, V4) \
    X(11, Color4iv, void, (const GLint *v), (v), E, V4) \
    X(12, Color4sv, void, (const GLshort *v), (v), E, V4) \
    X(13, Color4ubv, void, (const GLubyte *v), (v), E, V4) \
    X(14, Color4uiv, void, (const GLuint *v), (v), E, V4) \
    X(15, Color4usv, void, (const GLushort *v), (v), E, V4) \
    X(16, Normal3fv, void, (GLfloat nx, GLfloat ny, GLfloat nz), (nx, ny, nz), I, P) \
    X(17, TexCoord1fv, void, (GLfloat s), (s), I, P) \
    X(18, TexCoord2fv, void, (GLfloat s, GLfloat t), (s, t), I, P) \
    X(19, TexCoord3fv, void, (GLfloat s, GLfloat t, GLfloat r), (s, t, r), I, P) \
    X(20, TexCoord4fv, void, (GLfloat s, GLfloat t, GLfloat r, GLfloat q), (s, t, r, q), I, P) \
    X(21, Vertex2fv, void, (GLfloat x, GLfloat y), (x, y), I, C) \
    X(22, Vertex3fv, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), I, P) \
    X(23, Vertex4fv, void, (GLfloat x, GLfloat y, GLfloat z, GLfloat w), (x, y, z, w), I, P) \
    X(24, Begin, void, (GLenum mode), (mode), E, P) \
    X(25, End, void, (), (), E, P) \
    X(26, CallList, void, (GLuint list), (list), I, C) \
    X(27, CallLists, void, (GLsizei n, GLenum type, const GLvoid *lists), (n, type, lists), E, C) \
    X(28, ListBase, void, (GLuint base), (base), E, P) \
    X(29, Bitmap, void, (GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte *bitmap), (width, height, xorig, yorig, xmove, ymove, bitmap), E, C) \
    X(30, EdgeFlag, void, (GLboolean flag), (flag), E, C) \
    X(31, EdgeFlagv, void, (const GLboolean *flag), (flag), E, C) \
    X(32, Indexd, void, (GLdouble c), (c), E, C) \
    X(33, Indexdv, void, (const GLdouble *c), (c), E, C) \
    X(34, Indexf, void, (GLfloat c), (c), E, C) \
    X(35, Indexfv, void, (const GLfloat *c), (c), E, C) \
    X(36, Indexi, void, (GLint c), (c), E, C) \
    X(37, Indexiv, void, (const GLint *c), (c), E, C) \
    X(38, Indexs, void, (GLshort c), (c), E, C) \
    X(39, Indexsv, void, (const GLshort *c), (c), E, C) \
    X(40, Indexub, void, (GLubyte c), (c), E, C) \
    X(41, Indexubv, void, (const GLubyte *c), (c), E, C) \
    X(42, RasterPos2d, void, (GLdouble x, GLdouble y), (x, y), E, C) \
    X(43, RasterPos2dv, void, (const GLdouble *v), (v), E, V2) \
    X(44, RasterPos2f, void, (GLfloat x, GLfloat y), (x, y), E, C) \
    X(45, RasterPos2fv, void, (const GLfloat *v), (v), E, V2) \
    X(46, RasterPos2i, void, (GLint x, GLint y), (x, y), E, C) \
    X(47, RasterPos2iv, void, (const GLint *v), (v), E, V2) \
    X(48, RasterPos2s, void, (GLshort x, GLshort y), (x, y), E, C) \
    X(49, RasterPos2sv, void, (const GLshort *v), (v), E, V2) \
    X(50, RasterPos3d, void, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), E, C) \
    X(51, RasterPos3dv, void, (const GLdouble *v), (v), E, V3) \
    X(52, RasterPos3f, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), E, C) \
    X(53, RasterPos3fv, void, (const GLfloat *v), (v), E, V3) \
    X(54, RasterPos3i, void, (GLint x, GLint y, GLint z), (x, y, z), E, C) \
    X(55, RasterPos3iv, void, (const GLint *v), (v), E, V3) \
    X(56, RasterPos3s, void, (GLshort x, GLshort y, GLshort z), (x, y, z), E, C) \
    X(57, RasterPos3sv, void, (const GLshort *v), (v), E, V3) \
    X(58, RasterPos4d, void, (GLdouble x, GLdouble y, GLdouble z, GLdouble w), (x, y, z, w), E, C) \
    X(59, RasterPos4dv, void, (const GLdouble *v), (v), E, V4) \
    X(60, RasterPos4f, void, (GLfloat x, GLfloat y, GLfloat z, GLfloat w), (x, y, z, w), E, C) \
    X(61, RasterPos4fv, void, (const GLfloat *v), (v), E, V4) \
    X(62, RasterPos4i, void, (GLint x, GLint y, GLint z, GLint w), (x, y, z, w), E, C) \
    X(63, RasterPos4iv, void, (const GLint *v), (v), E, V4) \
    X(64, RasterPos4s, void, (GLshort x, GLshort y, GLshort z, GLshort w), (x, y, z, w), E, C) \
    X(65, RasterPos4sv, void, (const GLshort *v), (v), E, V4) \
    X(66, Rectd, void, (GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2), (x1, y1, x2, y2), E, C) \
    X(67, Rectdv, void, (const GLdouble *v1, const GLdouble *v2), (v1, v2), E, C) \
    X(68, Rectf, void, (GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2), (x1, y1, x2, y2), E, C) \
    X(69, Rectfv, void, (const GLfloat *v1, const GLfloat *v2), (v1, v2), E, C) \
    X(70, Recti, void, (GLint x1, GLint y1, GLint x2, GLint y2), (x1, y1, x2, y2), E, C) \
    X(71, Rectiv, void, (const GLint *v1, const GLint *v2), (v1, v2), E, C) \
    X(72, Rects, void, (GLshort x1, GLshort y1, GLshort x2, GLshort y2), (x1, y1, x2, y2), E, C) \
    X(73, Rectsv, void, (const GLshort *v1, const GLshort *v2), (v1, v2), E, C) \
    X(74, ClipPlane, void, (GLenum plane, const GLdouble *equation), (plane, equation), E, C) \
    X(75, ColorMaterial, void, (GLenum face, GLenum mode), (face, mode), E, P) \
    X(76, CullFace, void, (GLenum mode), (mode), E, P) \
    X(77, Fogf, void, (GLenum pname, GLfloat param), (pname, param), E, P) \
    X(78, Fogfv, void, (GLenum pname, const GLfloat *params), (pname, params), E, C) \
    X(79, Fogi, void, (GLenum pname, GLint param), (pname, param), E, P) \
    X(80, Fogiv, void, (GLenum pname, const GLint *params), (pname, params), E, C) \
    X(81, FrontFace, void, (GLenum mode), (mode), E, P) \
    X(82, Hint, void, (GLenum target, GLenum mode), (target, mode), E, P) \
    X(83, Lightf, void, (GLenum light, GLenum pname, GLfloat param), (light, pname, param), E, P) \
    X(84, Lightfv, void, (GLenum light, GLenum pname, const GLfloat *params), (light, pname, params), E, C) \
    X(85, Lighti, void, (GLenum light, GLenum pname, GLint param), (light, pname, param), E, P) \
    X(86, Lightiv, void, (GLenum light, GLenum pname, const GLint *params), (light, pname, params), E, C) \
    X(87, LightModelf, void, (GLenum pname, GLfloat param), (pname, param), E, P) \
    X(88, LightModelfv, void, (GLenum pname, const GLfloat *params), (pname, params), E, C) \
    X(89, LightModeli, void, (GLenum pname, GLint param), (pname, param), E, P) \
    X(90, LightModeliv, void, (GLenum pname, const GLint *params), (pname, params), E, C) \
    X(91, LineStipple, void, (GLint factor, GLushort pattern), (factor, pattern), E, P) \
    X(92, LineWidth, void, (GLfloat width), (width), E, P) \
    X(93, Materialf, void, (GLenum face, GLenum pname, GLfloat param), (face, pname, param), E, P) \
    X(94, Materialfv, void, (GLenum face, GLenum pname, const GLfloat *params), (face, pname, params), E, C) \
    X(95, Materiali, void, (GLenum face, GLenum pname, GLint param), (face, pname, param), E, P) \
    X(96, Materialiv, void, (GLenum face, GLenum pname, const GLint *params), (face, pname, params), E, C) \
    X(97, PointSize, void, (GLfloat size), (size), E, P) \
    X(98, PolygonMode, void, (GLenum face, GLenum mode), (face, mode), E, P) \
    X(99, PolygonStipple, void, (const GLubyte *mask), (mask), E, C) \
    X(100, Scissor, void, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height), E, P) \
    X(101, ShadeModel, void, (GLenum mode), (mode), E, P) \
    X(102, TexParameterf, void, (GLenum target, GLenum pname, GLfloat param), (target, pname, param), E, P) \
    X(103, TexParameterfv, void, (GLenum target, GLenum pname, const GLfloat *params), (target, pname, params), E, C) \
    X(104, TexParameteri, void, (GLenum target, GLenum pname, GLint param), (target, pname, param), E, P) \
    X(105, TexParameteriv, void, (GLenum target, GLenum pname, const GLint *params), (target, pname, params), E, C) \
    X(106, TexImage1D, void, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLint border, GLenum format, GLenum type, const GLvoid *pixels), (target, level, internalformat, width, border, format, type, pixels), E, C) \
    X(107, TexImage2D, void, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const GLvoid *pixels), (target, level, internalformat, width, height, border, format, type, pixels), E, C) \
    X(108, TexEnvf, void, (GLenum target, GLenum pname, GLfloat param), (target, pname, param), E, P) \
    X(109, TexEnvfv, void, (GLenum target, GLenum pname, const GLfloat *params), (target, pname, params), E, C) \
    X(110, TexEnvi, void, (GLenum target, GLenum pname, GLint param), (target, pname, param), E, P) \
    X(111, TexEnviv, void, (GLenum target, GLenum pname, const GLint *params), (target, pname, params), E, C) \
    X(112, TexGend, void, (GLenum coord, GLenum pname, GLdouble param), (coord, pname, param), E, P) \
    X(113, TexGendv, void, (GLenum coord, GLenum pname, const GLdouble *params), (coord, pname, params), E, C) \
    X(114, TexGenf, void, (GLenum coord, GLenum pname, GLfloat param), (coord, pname, param), E, P) \
    X(115, TexGenfv, void, (GLenum coord, GLenum pname, const GLfloat *params), (coord, pname, params), E, C) \
    X(116, TexGeni, void, (GLenum coord, GLenum pname, GLint param), (coord, pname, param), E, P) \
    X(117, TexGeniv, void, (GLenum coord, GLenum pname, const GLint *params), (coord, pname, params), E, C) \
    X(118, InitNames, void, (), (), E, P) \
    X(119, LoadName, void, (GLuint name), (name), E, P) \
    X(120, PassThrough, void, (GLfloat token), (token), E, P) \
    X(121, PopName, void, (), (), E, P) \
    X(122, PushName, void, (GLuint name), (name), E, P) \
    X(123, DrawBuffer, void, (GLenum mode), (mode), E, P) \
    X(124, Clear, void, (GLbitfield mask), (mask), E, P) \
    X(125, ClearAccum, void, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha), E, P) \
    X(126, ClearIndex, void, (GLfloat c), (c), E, P) \
    X(127, ClearColor, void, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha), (red, green, blue, alpha), E, P) \
    X(128, ClearStencil, void, (GLint s), (s), E, P) \
    X(129, ClearDepth, void, (GLclampd depth), (depth), E, P) \
    X(130, StencilMask, void, (GLuint mask), (mask), E, P) \
    X(131, ColorMask, void, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha), E, C) \
    X(132, DepthMask, void, (GLboolean flag), (flag), E, P) \
    X(133, IndexMask, void, (GLuint mask), (mask), E, P) \
    X(134, Accum, void, (GLenum op, GLfloat value), (op, value), E, P) \
    X(135, Disable, void, (GLenum cap), (cap), E, P) \
    X(136, Enable, void, (GLenum cap), (cap), E, P) \
    X(137, PopAttrib, void, (), (), E, P) \
    X(138, PushAttrib, void, (GLbitfield mask), (mask), E, P) \
    X(139, Map1d, void, (GLenum target, GLdouble u1, GLdouble u2, GLint stride, GLint order, const GLdouble *points), (target, u1, u2, stride, order, points), E, C) \
    X(140, Map1f, void, (GLenum target, GLfloat u1, GLfloat u2, GLint stride, GLint order, const GLfloat *points), (target, u1, u2, stride, order, points), E, C) \
    X(141, Map2d, void, (GLenum target, GLdouble u1, GLdouble u2, GLint ustride, GLint uorder, GLdouble v1, GLdouble v2, GLint vstride, GLint vorder, const GLdouble *points), (target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points), E, C) \
    X(142, Map2f, void, (GLenum target, GLfloat u1, GLfloat u2, GLint ustride, GLint uorder, GLfloat v1, GLfloat v2, GLint vstride, GLint vorder, const GLfloat *points), (target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points), E, C) \
    X(143, MapGrid1d, void, (GLint un, GLdouble u1, GLdouble u2), (un, u1, u2), E, P) \
    X(144, MapGrid1f, void, (GLint un, GLfloat u1, GLfloat u2), (un, u1, u2), E, P) \
    X(145, MapGrid2d, void, (GLint un, GLdouble u1, GLdouble u2, GLint vn, GLdouble v1, GLdouble v2), (un, u1, u2, vn, v1, v2), E, P) \
    X(146, MapGrid2f, void, (GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2), (un, u1, u2, vn, v1, v2), E, P) \
    X(147, EvalCoord1d, void, (GLdouble u), (u), E, C) \
    X(148, EvalCoord1dv, void, (const GLdouble *u), (u), E, C) \
    X(149, EvalCoord1f, void, (GLfloat u), (u), E, C) \
    X(150, EvalCoord1fv, void, (const GLfloat *u), (u), E, C) \
    X(151, EvalCoord2d, void, (GLdouble u, GLdouble v), (u, v), E, C) \
    X(152, EvalCoord2dv, void, (const GLdouble *u), (u), E, C) \
    X(153, EvalCoord2f, void, (GLfloat u, GLfloat v), (u, v), E, C) \
    X(154, EvalCoord2fv, void, (const GLfloat *u), (u), E, C) \
    X(155, EvalMesh1, void, (GLenum mode, GLint i1, GLint i2), (mode, i1, i2), E, P) \
    X(156, EvalPoint1, void, (GLint i), (i), E, P) \
    X(157, EvalMesh2, void, (GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2), (mode, i1, i2, j1, j2), E, P) \
    X(158, EvalPoint2, void, (GLint i, GLint j), (i, j), E, P) \
    X(159, AlphaFunc, void, (GLenum func, GLclampf ref), (func, ref), E, P) \
    X(160, BlendFunc, void, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor), E, P) \
    X(161, LogicOp, void, (GLenum opcode), (opcode), E, P) \
    X(162, StencilFunc, void, (GLenum func, GLint ref, GLuint mask), (func, ref, mask), E, P) \
    X(163, StencilOp, void, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass), E, P) \
    X(164, DepthFunc, void, (GLenum func), (func), E, P) \
    X(165, PixelZoom, void, (GLfloat xfactor, GLfloat yfactor), (xfactor, yfactor), E, P) \
    X(166, PixelTransferf, void, (GLenum pname, GLfloat param), (pname, param), E, P) \
    X(167, PixelTransferi, void, (GLenum pname, GLint param), (pname, param), E, P) \
    X(168, PixelMapfv, void, (GLenum map, GLsizei mapsize, const GLfloat *values), (map, mapsize, values), E, C) \
    X(169, PixelMapuiv, void, (GLenum map, GLsizei mapsize, const GLuint *values), (map, mapsize, values), E, C) \
    X(170, PixelMapusv, void, (GLenum map, GLsizei mapsize, const GLushort *values), (map, mapsize, values), E, C) \
    X(171, ReadBuffer, void, (GLenum mode), (mode), E, P) \
    X(172, CopyPixels, void, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum type), (x, y, width, height, type), E, P) \
    X(173, DrawPixels, void, (GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid *pixels), (width, height, format, type, pixels), E, C) \
    X(174, DepthRange, void, (GLclampd zNear, GLclampd zFar), (zNear, zFar), E, P) \
    X(175, Frustum, void, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar), (left, right, bottom, top, zNear, zFar), E, P) \
    X(176, LoadIdentity, void, (), (), E, P) \
    X(177, LoadMatrixf, void, (const GLfloat *m), (m), E, C) \
    X(178, LoadMatrixd, void, (const GLdouble *m), (m), E, C) \
    X(179, MatrixMode, void, (GLenum mode), (mode), E, P) \
    X(180, MultMatrixf, void, (const GLfloat *m), (m), E, C) \
    X(181, MultMatrixd, void, (const GLdouble *m), (m), E, C) \
    X(182, Ortho, void, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar), (left, right, bottom, top, zNear, zFar), E, P) \
    X(183, PopMatrix, void, (), (), E, P) \
    X(184, PushMatrix, void, (), (), E, P) \
    X(185, Rotated, void, (GLdouble angle, GLdouble x, GLdouble y, GLdouble z), (angle, x, y, z), E, P) \
    X(186, Rotatef, void, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z), E, P) \
    X(187, Scaled, void, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), E, P) \
    X(188, Scalef, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), E, P) \
    X(189, Translated, void, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), E, P) \
    X(190, Translatef, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), E, P) \
    X(191, Viewport, void, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height), E, P) \
    X(192, PolygonOffset, void, (GLfloat factor, GLfloat units), (factor, units), E, P) \
    X(193, ArrayElement, void, (GLint i), (i), E, C) \
    X(194, DrawArrays, void, (GLenum mode, GLint first, GLsizei count), (mode, first, count), E, C) \
    X(195, DrawElements, void, (GLenum mode, GLsizei count, GLenum type, const GLvoid *indices), (mode, count, type, indices), E, C) \
    X(196, TexSubImage1D, void, (GLenum target, GLint level, GLint xoffset, GLsizei width, GLenum format, GLenum type, const GLvoid *pixels), (target, level, xoffset, width, format, type, pixels), E, C) \
    X(197, TexSubImage2D, void, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid *pixels), (target, level, xoffset, yoffset, width, height, format, type, pixels), E, C) \
    X(198, CopyTexImage1D, void, (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLint border), (target, level, internalformat, x, y, width, border), E, P) \
    X(199, CopyTexImage2D, void, (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height, GLint border), (target, level, internalformat, x, y, width, height, border), E, P) \
    X(200, CopyTexSubImage1D, void, (GLenum target, GLint level, GLint xoffset, GLint x, GLint y, GLsizei width), (target, level, xoffset, x, y, width), E, P) \
    X(201, CopyTexSubImage2D, void, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height), (target, level, xoffset, yoffset, x, y, width, height), E, P) \
    X(202, BindTexture, void, (GLenum target, GLuint texture), (target, texture), E, P) \
    X(203, PrioritizeTextures, void, (GLsizei n, const GLuint *textures, const GLclampf *priorities), (n, textures, priorities), E, C) \
    X(204, MultiTexCoord1fvARB, void, (GLenum target, GLfloat s), (target, s), I, P) \
    X(205, MultiTexCoord2fvARB, void, (GLenum target, GLfloat s, GLfloat t), (target, s, t), I, P) \
    X(206, MultiTexCoord3fvARB, void, (GLenum target, GLfloat s, GLfloat t, GLfloat r), (target, s, t, r), I, P) \
    X(207, MultiTexCoord4fvARB, void, (GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q), (target, s, t, r, q), I, P) \
    X(208, ActiveTextureARB, void, (GLenum texture), (texture), E, C) \
    X(209, BlendColor, void, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha), (red, green, blue, alpha), E, P) \
    X(210, BlendEquation, void, (GLenum mode), (mode), E, P) \
    X(211, SampleCoverage, void, (GLclampf value, GLboolean invert), (value, invert), E, P) \
    X(212, TexImage3D, void, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLsizei depth, GLint border, GLenum format, GLenum type, const GLvoid *pixels), (target, level, internalformat, width, height, depth, border, format, type, pixels), E, C) \
    X(213, TexSubImage3D, void, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type, const GLvoid *pixels), (target, level, xoffset, yoffset, zoffset, width, height, depth, format, type, pixels), E, C) \
    X(214, CopyTexSubImage3D, void, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLint x, GLint y, GLsizei width, GLsizei height), (target, level, xoffset, yoffset, zoffset, x, y, width, height), E, P) \
    X(215, BlendFuncSeparate, void, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha), (srcRGB, dstRGB, srcAlpha, dstAlpha), E, P) \
    X(216, BlendEquationSeparate, void, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha), E, P) \
    X(217, WindowPos3fARB, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), I, P) \
    X(218, PointParameterfARB, void, (GLenum pname, GLfloat param), (pname, param), E, P) \
    X(219, PointParameterfvARB, void, (GLenum pname, const GLfloat *params), (pname, params), E, C) \
    X(220, SecondaryColor3fEXT, void, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue), I, P) \
    X(221, FogCoordfEXT, void, (GLfloat coord), (coord), I, P)
// Calls that are not table slots: the entry point calls the immediate handler directly, also
// while a list is being compiled. X(name, return, params, args).
#define __GL_DIRECT_CALLS(X) \
    X(AreTexturesResident, GLboolean, (GLsizei n, const GLuint *textures, GLboolean *residences), (n, textures, residences)) \
    X(BindBufferARB, void, (GLenum target, GLuint buffer), (target, buffer)) \
    X(BufferDataARB, void, (GLenum target, GLsizeiptrARB size, const GLvoid *data, GLenum usage), (target, size, data, usage)) \
    X(BufferSubDataARB, void, (GLenum target, GLintptrARB offset, GLsizeiptrARB size, const GLvoid *data), (target, offset, size, data)) \
    X(ColorPointer, void, (GLint size, GLenum type, GLsizei stride, const GLvoid *pointer), (size, type, stride, pointer)) \
    X(DeleteBuffersARB, void, (GLsizei n, const GLuint *buffers), (n, buffers)) \
    X(DeleteLists, void, (GLuint list, GLsizei range), (list, range)) \
    X(DeleteTextures, void, (GLsizei n, const GLuint *textures), (n, textures)) \
    X(DisableClientState, void, (GLenum array), (array)) \
    X(DrawRangeElements, void, (GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const GLvoid *indices), (mode, start, end, count, type, indices)) \
    X(EdgeFlagPointer, void, (GLsizei stride, const GLvoid *pointer), (stride, pointer)) \
    X(EnableClientState, void, (GLenum array), (array)) \
    X(EndList, void, (), ()) \
    X(FeedbackBuffer, void, (GLsizei size, GLenum type, GLfloat *buffer), (size, type, buffer)) \
    X(Finish, void, (), ()) \
    X(Flush, void, (), ()) \
    X(GenBuffersARB, void, (GLsizei n, GLuint *buffers), (n, buffers)) \
    X(GenLists, GLuint, (GLsizei range), (range)) \
    X(GenTextures, void, (GLsizei n, GLuint *textures), (n, textures)) \
    X(GetBooleanv, void, (GLenum pname, GLboolean *params), (pname, params)) \
    X(GetBufferParameterivARB, void, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(GetBufferPointervARB, void, (GLenum target, GLenum pname, GLvoid **params), (target, pname, params)) \
    X(GetBufferSubDataARB, void, (GLenum target, GLintptrARB offset, GLsizeiptrARB size, GLvoid *data), (target, offset, size, data)) \
    X(GetClipPlane, void, (GLenum plane, GLdouble *equation), (plane, equation)) \
    X(GetDoublev, void, (GLenum pname, GLdouble *params), (pname, params)) \
    X(GetError, GLenum, (), ()) \
    X(GetFloatv, void, (GLenum pname, GLfloat *params), (pname, params)) \
    X(GetIntegerv, void, (GLenum pname, GLint *params), (pname, params)) \
    X(GetLightfv, void, (GLenum light, GLenum pname, GLfloat *params), (light, pname, params)) \
    X(GetLightiv, void, (GLenum light, GLenum pname, GLint *params), (light, pname, params)) \
    X(GetMapdv, void, (GLenum target, GLenum query, GLdouble *v), (target, query, v)) \
    X(GetMapfv, void, (GLenum target, GLenum query, GLfloat *v), (target, query, v)) \
    X(GetMapiv, void, (GLenum target, GLenum query, GLint *v), (target, query, v)) \
    X(GetMaterialfv, void, (GLenum face, GLenum pname, GLfloat *params), (face, pname, params)) \
    X(GetMaterialiv, void, (GLenum face, GLenum pname, GLint *params), (face, pname, params)) \
    X(GetPixelMapfv, void, (GLenum map, GLfloat *values), (map, values)) \
    X(GetPixelMapuiv, void, (GLenum map, GLuint *values), (map, values)) \
    X(GetPixelMapusv, void, (GLenum map, GLushort *values), (map, values)) \
    X(GetPointerv, void, (GLenum pname, GLvoid **params), (pname, params)) \
    X(GetPolygonStipple, void, (GLubyte *mask), (mask)) \
    X(GetString, const GLubyte *, (GLenum name), (name)) \
    X(GetTexEnvfv, void, (GLenum target, GLenum pname, GLfloat *params), (target, pname, params)) \
    X(GetTexEnviv, void, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(GetTexGendv, void, (GLenum coord, GLenum pname, GLdouble *params), (coord, pname, params)) \
    X(GetTexGenfv, void, (GLenum coord, GLenum pname, GLfloat *params), (coord, pname, params)) \
    X(GetTexGeniv, void, (GLenum coord, GLenum pname, GLint *params), (coord, pname, params)) \
    X(GetCompressedTexImage, void, (GLenum target, GLint level, GLvoid *img), (target, level, img)) \
    X(GetTexImage, void, (GLenum target, GLint level, GLenum format, GLenum type, GLvoid *pixels), (target, level, format, type, pixels)) \
    X(GetTexLevelParameterfv, void, (GLenum target, GLint level, GLenum pname, GLfloat *params), (target, level, pname, params)) \
    X(GetTexLevelParameteriv, void, (GLenum target, GLint level, GLenum pname, GLint *params), (target, level, pname, params)) \
    X(GetTexParameterfv, void, (GLenum target, GLenum pname, GLfloat *params), (target, pname, params)) \
    X(GetTexParameteriv, void, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(IndexPointer, void, (GLenum type, GLsizei stride, const GLvoid *pointer), (type, stride, pointer)) \
    X(InterleavedArrays, void, (GLenum format, GLsizei stride, const GLvoid *pointer), (format, stride, pointer)) \
    X(IsBufferARB, GLboolean, (GLuint buffer), (buffer)) \
    X(IsEnabled, GLboolean, (GLenum cap), (cap)) \
    X(IsList, GLboolean, (GLuint list), (list)) \
    X(IsTexture, GLboolean, (GLuint texture), (texture)) \
    X(LockArraysEXT, void, (GLint first, GLsizei count), (first, count)) \
    X(MapBufferARB, GLvoid *, (GLenum target, GLenum access), (target, access)) \
    X(MapBufferRange, GLvoid *, (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access), (target, offset, length, access)) \
    X(FlushMappedBufferRange, void, (GLenum target, GLintptr offset, GLsizeiptr length), (target, offset, length)) \
    X(NewList, void, (GLuint list, GLenum mode), (list, mode)) \
    X(NormalPointer, void, (GLenum type, GLsizei stride, const GLvoid *pointer), (type, stride, pointer)) \
    X(PixelStoref, void, (GLenum pname, GLfloat param), (pname, param)) \
    X(PixelStorei, void, (GLenum pname, GLint param), (pname, param)) \
    X(PopClientAttrib, void, (), ()) \
    X(PushClientAttrib, void, (GLbitfield mask), (mask)) \
    X(ReadPixels, void, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid *pixels), (x, y, width, height, format, type, pixels)) \
    X(RenderMode, GLint, (GLenum mode), (mode)) \
    X(SelectBuffer, void, (GLsizei size, GLuint *buffer), (size, buffer)) \
    X(TexCoordPointer, void, (GLint size, GLenum type, GLsizei stride, const GLvoid *pointer), (size, type, stride, pointer)) \
    X(UnlockArraysEXT, void, (), ()) \
    X(UnmapBufferARB, GLboolean, (GLenum target), (target)) \
    X(VertexPointer, void, (GLint size, GLenum type, GLsizei stride, const GLvoid *pointer), (size, type, stride, pointer)) \
    X(SecondaryColorPointerEXT, void, (GLint size, GLenum type, GLsizei stride, const GLvoid *pointer), (size, type, stride, pointer)) \
    X(FogCoordPointerEXT, void, (GLenum type, GLsizei stride, const GLvoid *pointer), (type, stride, pointer))
// Entry points that convert their arguments to a slot's form: X(name, params, slot, args).
// __GL_COMPONENTS(type, values...) passes the values as a temporary array of that type.
#define __GL_CONVERTING_ENTRIES(X) \
    X(MultiTexCoord1fARB, (GLenum target, GLfloat s), MultiTexCoord1fvARB, (target, s)) \
    X(MultiTexCoord2fARB, (GLenum target, GLfloat s, GLfloat t), MultiTexCoord2fvARB, (target, s, t)) \
    X(MultiTexCoord3fARB, (GLenum target, GLfloat s, GLfloat t, GLfloat r), MultiTexCoord3fvARB, (target, s, t, r)) \
    X(MultiTexCoord4fARB, (GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q), MultiTexCoord4fvARB, (target, s, t, r, q)) \
    X(TexImage3DEXT, (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLsizei depth, GLint border, GLenum format, GLenum type, const GLvoid *pixels), TexImage3D, (target, level, (GLint)internalformat, width, height, depth, border, format, type, pixels)) \
    X(TexSubImage3DEXT, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type, const GLvoid *pixels), TexSubImage3D, (target, level, xoffset, yoffset, zoffset, width, height, depth, format, type, pixels)) \
    X(TexCoord2f, (GLfloat s, GLfloat t), TexCoord2fv, (s, t)) \
    X(TexCoord2fv, (const GLfloat *v), TexCoord2fv, (v[0], v[1])) \
    X(Vertex2f, (GLfloat x, GLfloat y), Vertex3fv, (x, y, 0.0f)) \
    X(Vertex2fv, (const GLfloat *v), Vertex3fv, (v[0], v[1], 0.0f)) \
    X(Vertex3f, (GLfloat x, GLfloat y, GLfloat z), Vertex3fv, (x, y, z)) \
    X(Vertex3fv, (const GLfloat *v), Vertex3fv, (v[0], v[1], v[2])) \
    X(Color3b, (GLbyte red, GLbyte green, GLbyte blue), Color3bv, (__GL_COMPONENTS(GLbyte, red, green, blue))) \
    X(Color3d, (GLdouble red, GLdouble green, GLdouble blue), Color3fv, (__GL_COMPONENTS(GLfloat, (GLfloat)red, (GLfloat)green, (GLfloat)blue))) \
    X(Color3dv, (const GLdouble *v), Color3fv, (__GL_COMPONENTS(GLfloat, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]))) \
    X(Color3f, (GLfloat red, GLfloat green, GLfloat blue), Color3fv, (__GL_COMPONENTS(GLfloat, red, green, blue))) \
    X(Color3i, (GLint red, GLint green, GLint blue), Color3iv, (__GL_COMPONENTS(GLint, red, green, blue))) \
    X(Color3s, (GLshort red, GLshort green, GLshort blue), Color3sv, (__GL_COMPONENTS(GLshort, red, green, blue))) \
    X(Color3ub, (GLubyte red, GLubyte green, GLubyte blue), Color3ubv, (__GL_COMPONENTS(GLubyte, red, green, blue))) \
    X(Color3ui, (GLuint red, GLuint green, GLuint blue), Color3uiv, (__GL_COMPONENTS(GLuint, red, green, blue))) \
    X(Color3us, (GLushort red, GLushort green, GLushort blue), Color3usv, (__GL_COMPONENTS(GLushort, red, green, blue))) \
    X(Color4b, (GLbyte red, GLbyte green, GLbyte blue, GLbyte alpha), Color4bv, (__GL_COMPONENTS(GLbyte, red, green, blue, alpha))) \
    X(Color4d, (GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha), Color4fv, (__GL_COMPONENTS(GLfloat, (GLfloat)red, (GLfloat)green, (GLfloat)blue, (GLfloat)alpha))) \
    X(Color4dv, (const GLdouble *v), Color4fv, (__GL_COMPONENTS(GLfloat, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]))) \
    X(Color4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), Color4fv, (__GL_COMPONENTS(GLfloat, red, green, blue, alpha))) \
    X(Color4i, (GLint red, GLint green, GLint blue, GLint alpha), Color4iv, (__GL_COMPONENTS(GLint, red, green, blue, alpha))) \
    X(Color4s, (GLshort red, GLshort green, GLshort blue, GLshort alpha), Color4sv, (__GL_COMPONENTS(GLshort, red, green, blue, alpha))) \
    X(Color4ub, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha), Color4ubv, (__GL_COMPONENTS(GLubyte, red, green, blue, alpha))) \
    X(Color4ui, (GLuint red, GLuint green, GLuint blue, GLuint alpha), Color4uiv, (__GL_COMPONENTS(GLuint, red, green, blue, alpha))) \
    X(Color4us, (GLushort red, GLushort green, GLushort blue, GLushort alpha), Color4usv, (__GL_COMPONENTS(GLushort, red, green, blue, alpha))) \
    X(MultiTexCoord1dARB, (GLenum target, GLdouble s), MultiTexCoord1fvARB, (target, (GLfloat)s)) \
    X(MultiTexCoord1iARB, (GLenum target, GLint s), MultiTexCoord1fvARB, (target, (GLfloat)s)) \
    X(MultiTexCoord1sARB, (GLenum target, GLshort s), MultiTexCoord1fvARB, (target, (GLfloat)s)) \
    X(MultiTexCoord2dARB, (GLenum target, GLdouble s, GLdouble t), MultiTexCoord2fvARB, (target, (GLfloat)s, (GLfloat)t)) \
    X(MultiTexCoord2iARB, (GLenum target, GLint s, GLint t), MultiTexCoord2fvARB, (target, (GLfloat)s, (GLfloat)t)) \
    X(MultiTexCoord2sARB, (GLenum target, GLshort s, GLshort t), MultiTexCoord2fvARB, (target, (GLfloat)s, (GLfloat)t)) \
    X(MultiTexCoord3dARB, (GLenum target, GLdouble s, GLdouble t, GLdouble r), MultiTexCoord3fvARB, (target, (GLfloat)s, (GLfloat)t, (GLfloat)r)) \
    X(MultiTexCoord3iARB, (GLenum target, GLint s, GLint t, GLint r), MultiTexCoord3fvARB, (target, (GLfloat)s, (GLfloat)t, (GLfloat)r)) \
    X(MultiTexCoord3sARB, (GLenum target, GLshort s, GLshort t, GLshort r), MultiTexCoord3fvARB, (target, (GLfloat)s, (GLfloat)t, (GLfloat)r)) \
    X(MultiTexCoord4dARB, (GLenum target, GLdouble s, GLdouble t, GLdouble r, GLdouble q), MultiTexCoord4fvARB, (target, (GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q)) \
    X(MultiTexCoord4iARB, (GLenum target, GLint s, GLint t, GLint r, GLint q), MultiTexCoord4fvARB, (target, (GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q)) \
    X(MultiTexCoord4sARB, (GLenum target, GLshort s, GLshort t, GLshort r, GLshort q), MultiTexCoord4fvARB, (target, (GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q)) \
    X(Normal3b, (GLbyte nx, GLbyte ny, GLbyte nz), Normal3fv, (__glNormalFromByte(nx), __glNormalFromByte(ny), __glNormalFromByte(nz))) \
    X(Normal3bv, (const GLbyte *v), Normal3fv, (__glNormalFromByte(v[0]), __glNormalFromByte(v[1]), __glNormalFromByte(v[2]))) \
    X(Normal3d, (GLdouble nx, GLdouble ny, GLdouble nz), Normal3fv, ((GLfloat)nx, (GLfloat)ny, (GLfloat)nz)) \
    X(Normal3dv, (const GLdouble *v), Normal3fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(Normal3f, (GLfloat nx, GLfloat ny, GLfloat nz), Normal3fv, (nx, ny, nz)) \
    X(Normal3fv, (const GLfloat *v), Normal3fv, (v[0], v[1], v[2])) \
    X(Normal3i, (GLint nx, GLint ny, GLint nz), Normal3fv, (__glNormalFromInt(nx), __glNormalFromInt(ny), __glNormalFromInt(nz))) \
    X(Normal3iv, (const GLint *v), Normal3fv, (__glNormalFromInt(v[0]), __glNormalFromInt(v[1]), __glNormalFromInt(v[2]))) \
    X(Normal3s, (GLshort nx, GLshort ny, GLshort nz), Normal3fv, (__glNormalFromShort(nx), __glNormalFromShort(ny), __glNormalFromShort(nz))) \
    X(Normal3sv, (const GLshort *v), Normal3fv, (__glNormalFromShort(v[0]), __glNormalFromShort(v[1]), __glNormalFromShort(v[2]))) \
    X(TexCoord1d, (GLdouble s), TexCoord1fv, ((GLfloat)s)) \
    X(TexCoord1dv, (const GLdouble *v), TexCoord1fv, ((GLfloat)v[0])) \
    X(TexCoord1f, (GLfloat s), TexCoord1fv, (s)) \
    X(TexCoord1fv, (const GLfloat *v), TexCoord1fv, (v[0])) \
    X(TexCoord1i, (GLint s), TexCoord1fv, ((GLfloat)s)) \
    X(TexCoord1iv, (const GLint *v), TexCoord1fv, ((GLfloat)v[0])) \
    X(TexCoord1s, (GLshort s), TexCoord1fv, ((GLfloat)s)) \
    X(TexCoord1sv, (const GLshort *v), TexCoord1fv, ((GLfloat)v[0])) \
    X(TexCoord2d, (GLdouble s, GLdouble t), TexCoord2fv, ((GLfloat)s, (GLfloat)t)) \
    X(TexCoord2dv, (const GLdouble *v), TexCoord2fv, ((GLfloat)v[0], (GLfloat)v[1])) \
    X(TexCoord2i, (GLint s, GLint t), TexCoord2fv, ((GLfloat)s, (GLfloat)t)) \
    X(TexCoord2iv, (const GLint *v), TexCoord2fv, ((GLfloat)v[0], (GLfloat)v[1])) \
    X(TexCoord2s, (GLshort s, GLshort t), TexCoord2fv, ((GLfloat)s, (GLfloat)t)) \
    X(TexCoord2sv, (const GLshort *v), TexCoord2fv, ((GLfloat)v[0], (GLfloat)v[1])) \
    X(TexCoord3d, (GLdouble s, GLdouble t, GLdouble r), TexCoord3fv, ((GLfloat)s, (GLfloat)t, (GLfloat)r)) \
    X(TexCoord3dv, (const GLdouble *v), TexCoord3fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(TexCoord3f, (GLfloat s, GLfloat t, GLfloat r), TexCoord3fv, (s, t, r)) \
    X(TexCoord3fv, (const GLfloat *v), TexCoord3fv, (v[0], v[1], v[2])) \
    X(TexCoord3i, (GLint s, GLint t, GLint r), TexCoord3fv, ((GLfloat)s, (GLfloat)t, (GLfloat)r)) \
    X(TexCoord3iv, (const GLint *v), TexCoord3fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(TexCoord3s, (GLshort s, GLshort t, GLshort r), TexCoord3fv, ((GLfloat)s, (GLfloat)t, (GLfloat)r)) \
    X(TexCoord3sv, (const GLshort *v), TexCoord3fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(TexCoord4d, (GLdouble s, GLdouble t, GLdouble r, GLdouble q), TexCoord4fv, ((GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q)) \
    X(TexCoord4dv, (const GLdouble *v), TexCoord4fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    X(TexCoord4f, (GLfloat s, GLfloat t, GLfloat r, GLfloat q), TexCoord4fv, (s, t, r, q)) \
    X(TexCoord4fv, (const GLfloat *v), TexCoord4fv, (v[0], v[1], v[2], v[3])) \
    X(TexCoord4i, (GLint s, GLint t, GLint r, GLint q), TexCoord4fv, ((GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q)) \
    X(TexCoord4iv, (const GLint *v), TexCoord4fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    X(TexCoord4s, (GLshort s, GLshort t, GLshort r, GLshort q), TexCoord4fv, ((GLfloat)s, (GLfloat)t, (GLfloat)r, (GLfloat)q)) \
    X(TexCoord4sv, (const GLshort *v), TexCoord4fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    X(Vertex2d, (GLdouble x, GLdouble y), Vertex3fv, ((GLfloat)x, (GLfloat)y, 0.0f)) \
    X(Vertex2dv, (const GLdouble *v), Vertex3fv, ((GLfloat)v[0], (GLfloat)v[1], 0.0f)) \
    X(Vertex2i, (GLint x, GLint y), Vertex3fv, ((GLfloat)x, (GLfloat)y, 0.0f)) \
    X(Vertex2iv, (const GLint *v), Vertex3fv, ((GLfloat)v[0], (GLfloat)v[1], 0.0f)) \
    X(Vertex2s, (GLshort x, GLshort y), Vertex3fv, ((GLfloat)x, (GLfloat)y, 0.0f)) \
    X(Vertex2sv, (const GLshort *v), Vertex3fv, ((GLfloat)v[0], (GLfloat)v[1], 0.0f)) \
    X(Vertex3d, (GLdouble x, GLdouble y, GLdouble z), Vertex3fv, ((GLfloat)x, (GLfloat)y, (GLfloat)z)) \
    X(Vertex3dv, (const GLdouble *v), Vertex3fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(Vertex3i, (GLint x, GLint y, GLint z), Vertex3fv, ((GLfloat)x, (GLfloat)y, (GLfloat)z)) \
    X(Vertex3iv, (const GLint *v), Vertex3fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(Vertex3s, (GLshort x, GLshort y, GLshort z), Vertex3fv, ((GLfloat)x, (GLfloat)y, (GLfloat)z)) \
    X(Vertex3sv, (const GLshort *v), Vertex3fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(Vertex4d, (GLdouble x, GLdouble y, GLdouble z, GLdouble w), Vertex4fv, ((GLfloat)x, (GLfloat)y, (GLfloat)z, (GLfloat)w)) \
    X(Vertex4dv, (const GLdouble *v), Vertex4fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    X(Vertex4f, (GLfloat x, GLfloat y, GLfloat z, GLfloat w), Vertex4fv, (x, y, z, w)) \
    X(Vertex4fv, (const GLfloat *v), Vertex4fv, (v[0], v[1], v[2], v[3])) \
    X(Vertex4i, (GLint x, GLint y, GLint z, GLint w), Vertex4fv, ((GLfloat)x, (GLfloat)y, (GLfloat)z, (GLfloat)w)) \
    X(Vertex4iv, (const GLint *v), Vertex4fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    X(Vertex4s, (GLshort x, GLshort y, GLshort z, GLshort w), Vertex4fv, ((GLfloat)x, (GLfloat)y, (GLfloat)z, (GLfloat)w)) \
    X(Vertex4sv, (const GLshort *v), Vertex4fv, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    __GL_WINDOW_POS_ENTRIES(X, ARB) __GL_WINDOW_POS_ENTRIES(X, ) \
    __GL_TRANSPOSE_ENTRIES(X, ARB) __GL_TRANSPOSE_ENTRIES(X, ) \
    X(PointParameterf, (GLenum pname, GLfloat param), PointParameterfARB, (pname, param)) \
    X(PointParameterfv, (GLenum pname, const GLfloat *params), PointParameterfvARB, (pname, params)) \
    __GL_SECONDARY_COLOR_ENTRIES(X, EXT) __GL_SECONDARY_COLOR_ENTRIES(X, ) \
    __GL_FOG_COORD_ENTRIES(X, EXT) __GL_FOG_COORD_ENTRIES(X, )

// The converting entries of one extension, under its suffix S or (S empty) the core name.
// A window position is given in window coordinates: the slot takes three floats.
#define __GL_WINDOW_POS_ENTRIES(X, S) \
    X(WindowPos2d##S, (GLdouble x, GLdouble y), WindowPos3fARB, ((GLfloat)x, (GLfloat)y, 0.0f)) \
    X(WindowPos2dv##S, (const GLdouble *v), WindowPos3fARB, ((GLfloat)v[0], (GLfloat)v[1], 0.0f)) \
    X(WindowPos2f##S, (GLfloat x, GLfloat y), WindowPos3fARB, (x, y, 0.0f)) \
    X(WindowPos2fv##S, (const GLfloat *v), WindowPos3fARB, (v[0], v[1], 0.0f)) \
    X(WindowPos2i##S, (GLint x, GLint y), WindowPos3fARB, ((GLfloat)x, (GLfloat)y, 0.0f)) \
    X(WindowPos2iv##S, (const GLint *v), WindowPos3fARB, ((GLfloat)v[0], (GLfloat)v[1], 0.0f)) \
    X(WindowPos2s##S, (GLshort x, GLshort y), WindowPos3fARB, ((GLfloat)x, (GLfloat)y, 0.0f)) \
    X(WindowPos2sv##S, (const GLshort *v), WindowPos3fARB, ((GLfloat)v[0], (GLfloat)v[1], 0.0f)) \
    X(WindowPos3d##S, (GLdouble x, GLdouble y, GLdouble z), WindowPos3fARB, ((GLfloat)x, (GLfloat)y, (GLfloat)z)) \
    X(WindowPos3dv##S, (const GLdouble *v), WindowPos3fARB, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(WindowPos3f##S, (GLfloat x, GLfloat y, GLfloat z), WindowPos3fARB, (x, y, z)) \
    X(WindowPos3fv##S, (const GLfloat *v), WindowPos3fARB, (v[0], v[1], v[2])) \
    X(WindowPos3i##S, (GLint x, GLint y, GLint z), WindowPos3fARB, ((GLfloat)x, (GLfloat)y, (GLfloat)z)) \
    X(WindowPos3iv##S, (const GLint *v), WindowPos3fARB, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(WindowPos3s##S, (GLshort x, GLshort y, GLshort z), WindowPos3fARB, ((GLfloat)x, (GLfloat)y, (GLfloat)z)) \
    X(WindowPos3sv##S, (const GLshort *v), WindowPos3fARB, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]))
// A transposed load or multiply is the plain one of the transposed matrix, and is recorded so.
#define __GL_TRANSPOSE_ENTRIES(X, S) \
    X(LoadTransposeMatrixf##S, (const GLfloat *m), LoadMatrixf, (__glTransposed(m).m)) \
    X(LoadTransposeMatrixd##S, (const GLdouble *m), LoadMatrixd, (__glTransposed(m).m)) \
    X(MultTransposeMatrixf##S, (const GLfloat *m), MultMatrixf, (__glTransposed(m).m)) \
    X(MultTransposeMatrixd##S, (const GLdouble *m), MultMatrixd, (__glTransposed(m).m))
// Secondary colours reach the slot as floats in [0, 1] terms (signed integers by (2c + 1) /
// (2^b - 1), unsigned ones by c / (2^b - 1)).
#define __GL_SECONDARY_COLOR_ENTRIES(X, S) \
    X(SecondaryColor3b##S, (GLbyte red, GLbyte green, GLbyte blue), SecondaryColor3fEXT, (__glNormalFromByte(red), __glNormalFromByte(green), __glNormalFromByte(blue))) \
    X(SecondaryColor3bv##S, (const GLbyte *v), SecondaryColor3fEXT, (__glNormalFromByte(v[0]), __glNormalFromByte(v[1]), __glNormalFromByte(v[2]))) \
    X(SecondaryColor3d##S, (GLdouble red, GLdouble green, GLdouble blue), SecondaryColor3fEXT, ((GLfloat)red, (GLfloat)green, (GLfloat)blue)) \
    X(SecondaryColor3dv##S, (const GLdouble *v), SecondaryColor3fEXT, ((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(SecondaryColor3f##S, (GLfloat red, GLfloat green, GLfloat blue), SecondaryColor3fEXT, (red, green, blue)) \
    X(SecondaryColor3fv##S, (const GLfloat *v), SecondaryColor3fEXT, (v[0], v[1], v[2])) \
    X(SecondaryColor3i##S, (GLint red, GLint green, GLint blue), SecondaryColor3fEXT, (__glNormalFromInt(red), __glNormalFromInt(green), __glNormalFromInt(blue))) \
    X(SecondaryColor3iv##S, (const GLint *v), SecondaryColor3fEXT, (__glNormalFromInt(v[0]), __glNormalFromInt(v[1]), __glNormalFromInt(v[2]))) \
    X(SecondaryColor3s##S, (GLshort red, GLshort green, GLshort blue), SecondaryColor3fEXT, (__glNormalFromShort(red), __glNormalFromShort(green), __glNormalFromShort(blue))) \
    X(SecondaryColor3sv##S, (const GLshort *v), SecondaryColor3fEXT, (__glNormalFromShort(v[0]), __glNormalFromShort(v[1]), __glNormalFromShort(v[2]))) \
    X(SecondaryColor3ub##S, (GLubyte red, GLubyte green, GLubyte blue), SecondaryColor3fEXT, (__glUnitFromUByte(red), __glUnitFromUByte(green), __glUnitFromUByte(blue))) \
    X(SecondaryColor3ubv##S, (const GLubyte *v), SecondaryColor3fEXT, (__glUnitFromUByte(v[0]), __glUnitFromUByte(v[1]), __glUnitFromUByte(v[2]))) \
    X(SecondaryColor3ui##S, (GLuint red, GLuint green, GLuint blue), SecondaryColor3fEXT, (__glUnitFromUInt(red), __glUnitFromUInt(green), __glUnitFromUInt(blue))) \
    X(SecondaryColor3uiv##S, (const GLuint *v), SecondaryColor3fEXT, (__glUnitFromUInt(v[0]), __glUnitFromUInt(v[1]), __glUnitFromUInt(v[2]))) \
    X(SecondaryColor3us##S, (GLushort red, GLushort green, GLushort blue), SecondaryColor3fEXT, (__glUnitFromUShort(red), __glUnitFromUShort(green), __glUnitFromUShort(blue))) \
    X(SecondaryColor3usv##S, (const GLushort *v), SecondaryColor3fEXT, (__glUnitFromUShort(v[0]), __glUnitFromUShort(v[1]), __glUnitFromUShort(v[2])))
// Expanded twice by __GL_CONVERTING_ENTRIES, with S as EXT and with S empty, so FogCoordd##S
// yields FogCoorddEXT and then FogCoordd; both feed the one slot, FogCoordfEXT. That slot has
// shape I, so its exported function of the same name comes from the FogCoordf row here and not
// from the slot list. Doubles are narrowed to float and, unlike the integer secondary colours
// above, nothing is rescaled. The vector forms read exactly one element, and the slot receives it
// by value, so a display list records the number and not the caller's pointer.
#define __GL_FOG_COORD_ENTRIES(X, S) \
    X(FogCoordd##S, (GLdouble coord), FogCoordfEXT, ((GLfloat)coord)) \
    X(FogCoorddv##S, (const GLdouble *coord), FogCoordfEXT, ((GLfloat)coord[0])) \
    X(FogCoordf##S, (GLfloat coord), FogCoordfEXT, (coord)) \
    X(FogCoordfv##S, (const GLfloat *coord), FogCoordfEXT, (coord[0]))

// The vector forms of glMultiTexCoord: they read their components only when the target
// names a unit (any other target is ignored). X(name, params, slot, args) as above.
#define __GL_UNIT_VECTOR_ENTRIES(X) \
    X(MultiTexCoord1fvARB, (GLenum target, const GLfloat *v), MultiTexCoord1fvARB, (target, v[0])) \
    X(MultiTexCoord2fvARB, (GLenum target, const GLfloat *v), MultiTexCoord2fvARB, (target, v[0], v[1])) \
    X(MultiTexCoord3fvARB, (GLenum target, const GLfloat *v), MultiTexCoord3fvARB, (target, v[0], v[1], v[2])) \
    X(MultiTexCoord4fvARB, (GLenum target, const GLfloat *v), MultiTexCoord4fvARB, (target, v[0], v[1], v[2], v[3])) \
    X(MultiTexCoord1dvARB, (GLenum target, const GLdouble *v), MultiTexCoord1fvARB, (target, (GLfloat)v[0])) \
    X(MultiTexCoord1ivARB, (GLenum target, const GLint *v), MultiTexCoord1fvARB, (target, (GLfloat)v[0])) \
    X(MultiTexCoord1svARB, (GLenum target, const GLshort *v), MultiTexCoord1fvARB, (target, (GLfloat)v[0])) \
    X(MultiTexCoord2dvARB, (GLenum target, const GLdouble *v), MultiTexCoord2fvARB, (target, (GLfloat)v[0], (GLfloat)v[1])) \
    X(MultiTexCoord2ivARB, (GLenum target, const GLint *v), MultiTexCoord2fvARB, (target, (GLfloat)v[0], (GLfloat)v[1])) \
    X(MultiTexCoord2svARB, (GLenum target, const GLshort *v), MultiTexCoord2fvARB, (target, (GLfloat)v[0], (GLfloat)v[1])) \
    X(MultiTexCoord3dvARB, (GLenum target, const GLdouble *v), MultiTexCoord3fvARB, (target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(MultiTexCoord3ivARB, (GLenum target, const GLint *v), MultiTexCoord3fvARB, (target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(MultiTexCoord3svARB, (GLenum target, const GLshort *v), MultiTexCoord3fvARB, (target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2])) \
    X(MultiTexCoord4dvARB, (GLenum target, const GLdouble *v), MultiTexCoord4fvARB, (target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    X(MultiTexCoord4ivARB, (GLenum target, const GLint *v), MultiTexCoord4fvARB, (target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3])) \
    X(MultiTexCoord4svARB, (GLenum target, const GLshort *v), MultiTexCoord4fvARB, (target, (GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2], (GLfloat)v[3]))

// The exported entry points written by hand in api/g_api.cpp. X(name, return, params).
#define __GL_OWN_ENTRIES(X) \
    X(BlendColorEXT, void, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)) \
    X(BlendEquationEXT, void, (GLenum mode)) \
    X(CallList, void, (GLuint list)) \
    X(ClientActiveTextureARB, void, (GLenum texture)) \
    X(CompressedTexImage1D, void, (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLint border, GLsizei imageSize, const GLvoid *data)) \
    X(CompressedTexImage2D, void, (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const GLvoid *data)) \
    X(CompressedTexImage3D, void, (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLsizei depth, GLint border, GLsizei imageSize, const GLvoid *data)) \
    X(CompressedTexSubImage1D, void, (GLenum target, GLint level, GLint xoffset, GLsizei width, GLenum format, GLsizei imageSize, const GLvoid *data)) \
    X(CompressedTexSubImage2D, void, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize, const GLvoid *data)) \
    X(CompressedTexSubImage3D, void, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLsizei imageSize, const GLvoid *data)) \
    X(DrawRangeElementsEXT, void, (GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const GLvoid *indices)) \
    X(SampleCoverageARB, void, (GLclampf value, GLboolean invert)) \
    X(BlendFuncSeparateEXT, void, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha)) \
    X(BlendEquationSeparateEXT, void, (GLenum modeRGB, GLenum modeAlpha)) \
    X(SecondaryColorPointer, void, (GLint size, GLenum type, GLsizei stride, const GLvoid *pointer)) \
    X(FogCoordPointer, void, (GLenum type, GLsizei stride, const GLvoid *pointer))

// clang-format on
