// Placeholders for procedures whose real versions are not built yet.
// Each is weak: the real definition elsewhere in the core replaces it at link time.
// Remove an entry here when its real version lands.
#include "context_init.h"
#include "get.h"

#include <host/OS.h>

// Gives the linker an empty or constant-returning body for procedures of the GL core, so that the
// core links before all of them are written. The groups follow the path of a call: state setup and
// teardown, the __glim_ handlers, the __gllc_ handlers for compiling lists, the __glle_ handlers
// that take a record's argument bytes, and last the raster and lighting helpers. Apart from the
// map component count at the end, no body reads its arguments or touches the context. A strong
// definition of the same symbol takes over with no edit here.
#define VEXA_PENDING __attribute__((weak))

// Weak only ranks definitions: one strong definition beats it, two strong ones are a
// duplicate-symbol error, and with none this empty body is linked. On ELF targets a static archive
// member is not pulled in merely to replace a weak definition, so a real version kept in an
// archive has to be brought in by some other reference or linked directly.
VEXA_PENDING void __glInitLightState(__glContextRec *) {}
VEXA_PENDING void __glInitTextureState(__glContextRec *) {}
VEXA_PENDING void __glInitPixelState(__glContextRec *) {}
VEXA_PENDING void __glInitEvaluatorState(__glContextRec *) {}
VEXA_PENDING void __glInitFeedbackState(__glContextRec *) {}
VEXA_PENDING void __glInitSelectState(__glContextRec *) {}
VEXA_PENDING void __glInitVertexArrayState(__glContextRec *) {}
// These frees have nothing to release as long as the matching setup calls above are the empty ones
// too. Setup and free are separate symbols and are replaced separately, so when one half gets a
// strong definition that allocates, check that the other half has one as well.
VEXA_PENDING void __glFreeEvaluatorState(__glContextRec *) {}
VEXA_PENDING void __glFreeListState(__glContextRec *) {}
VEXA_PENDING void __glFreePixelState(__glContextRec *) {}
// Returns null rather than an object. __glListShared only casts ctx->list.shared with a
// static_cast, which keeps null as null and checks nothing, so code that reads shared list state
// through it must cope with null if this result is what was stored there.
VEXA_PENDING void *__glNewListShared(__glContextRec *) { return nullptr; }
VEXA_PENDING void __glDoEvalCoord1(__glContextRec *, GLfloat) {}
VEXA_PENDING void __glDoEvalCoord2(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __glDrawBitmap(__glContextRec *, GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte *) {}
VEXA_PENDING void __glDoReadPixels(__glContextRec *, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid *) {}
// GL call handlers not built yet.
#include "handlers.h"
// listcomp.cpp defines this one and __glim_CallLists without the weak attribute and with the same
// parameter types, so in a link that contains that object these two bodies drop out. The
// definitions there reset ctx->list.nesting before they run anything; here the count is not
// touched.
VEXA_PENDING void __glim_CallList(__glContextRec *, GLuint) {}
VEXA_PENDING void __glim_CallLists(__glContextRec *, GLsizei, GLenum, const GLvoid *) {}
// DoCallLists adds ctx->state.list_ListBase to each element it reads. This body stores nothing, so
// the base keeps the value it already had: with base 0 the unsigned byte 5 names list 5, with base
// 100 it names list 105.
VEXA_PENDING void __glim_ListBase(__glContextRec *, GLuint) {}
VEXA_PENDING void __glim_Bitmap(__glContextRec *, GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte *) {}
// The eight rectangle handlers come in pairs, four values or two pointers, for doubles, floats,
// ints and shorts. Where the header gives C++ linkage, parameter types are part of the symbol, so
// a strong version has to repeat them exactly; one with floats where doubles stand here would be
// another overload and leave this body in place.
VEXA_PENDING void __glim_Rectd(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __glim_Rectdv(__glContextRec *, const GLdouble *, const GLdouble *) {}
VEXA_PENDING void __glim_Rectf(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __glim_Rectfv(__glContextRec *, const GLfloat *, const GLfloat *) {}
VEXA_PENDING void __glim_Recti(__glContextRec *, GLint, GLint, GLint, GLint) {}
VEXA_PENDING void __glim_Rectiv(__glContextRec *, const GLint *, const GLint *) {}
VEXA_PENDING void __glim_Rects(__glContextRec *, GLshort, GLshort, GLshort, GLshort) {}
VEXA_PENDING void __glim_Rectsv(__glContextRec *, const GLshort *, const GLshort *) {}
VEXA_PENDING void __glim_ColorMaterial(__glContextRec *, GLenum, GLenum) {}
VEXA_PENDING void __glim_Lightf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __glim_Lightfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __glim_Lighti(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __glim_Lightiv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __glim_LightModelf(__glContextRec *, GLenum, GLfloat) {}
VEXA_PENDING void __glim_LightModelfv(__glContextRec *, GLenum, const GLfloat *) {}
VEXA_PENDING void __glim_LightModeli(__glContextRec *, GLenum, GLint) {}
VEXA_PENDING void __glim_LightModeliv(__glContextRec *, GLenum, const GLint *) {}
VEXA_PENDING void __glim_Materialf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __glim_Materialfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __glim_Materiali(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __glim_Materialiv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __glim_ShadeModel(__glContextRec *, GLenum) {}
VEXA_PENDING void __glim_TexParameterf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __glim_TexParameterfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __glim_TexParameteri(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __glim_TexParameteriv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __glim_TexImage1D(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __glim_TexImage2D(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __glim_TexEnvf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __glim_TexEnvfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __glim_TexEnvi(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __glim_TexEnviv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __glim_TexGend(__glContextRec *, GLenum, GLenum, GLdouble) {}
VEXA_PENDING void __glim_TexGendv(__glContextRec *, GLenum, GLenum, const GLdouble *) {}
VEXA_PENDING void __glim_TexGenf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __glim_TexGenfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __glim_TexGeni(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __glim_TexGeniv(__glContextRec *, GLenum, GLenum, const GLint *) {}
// The name calls work on one stack in GL, so replace InitNames, LoadName, PushName and PopName
// together. A strong PushName beside an empty PopName would let the stack only grow.
VEXA_PENDING void __glim_InitNames(__glContextRec *) {}
VEXA_PENDING void __glim_LoadName(__glContextRec *, GLuint) {}
VEXA_PENDING void __glim_PassThrough(__glContextRec *, GLfloat) {}
VEXA_PENDING void __glim_PopName(__glContextRec *) {}
VEXA_PENDING void __glim_PushName(__glContextRec *, GLuint) {}
VEXA_PENDING void __glim_ClearAccum(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __glim_Accum(__glContextRec *, GLenum, GLfloat) {}
// Push and pop are separate symbols but one mechanism: with both empty, a pair leaves the state
// exactly as the calls in between set it. A strong pop needs the strong push that saved something
// for it.
VEXA_PENDING void __glim_PopAttrib(__glContextRec *) {}
VEXA_PENDING void __glim_PushAttrib(__glContextRec *, GLbitfield) {}
// The pointer comes without a length. The extent follows from the other arguments: components per
// point from __glEvalComputeK, the number of points from the order, the distance between points
// from the stride. GL_MAP1_VERTEX_3 with stride 3 and order 4 covers 3 * 3 + 3 = 12 values.
VEXA_PENDING void __glim_Map1d(__glContextRec *, GLenum, GLdouble, GLdouble, GLint, GLint, const GLdouble *) {}
VEXA_PENDING void __glim_Map1f(__glContextRec *, GLenum, GLfloat, GLfloat, GLint, GLint, const GLfloat *) {}
VEXA_PENDING void __glim_Map2d(__glContextRec *, GLenum, GLdouble, GLdouble, GLint, GLint, GLdouble, GLdouble, GLint, GLint, const GLdouble *) {}
VEXA_PENDING void __glim_Map2f(__glContextRec *, GLenum, GLfloat, GLfloat, GLint, GLint, GLfloat, GLfloat, GLint, GLint, const GLfloat *) {}
VEXA_PENDING void __glim_MapGrid1d(__glContextRec *, GLint, GLdouble, GLdouble) {}
VEXA_PENDING void __glim_MapGrid1f(__glContextRec *, GLint, GLfloat, GLfloat) {}
VEXA_PENDING void __glim_MapGrid2d(__glContextRec *, GLint, GLdouble, GLdouble, GLint, GLdouble, GLdouble) {}
VEXA_PENDING void __glim_MapGrid2f(__glContextRec *, GLint, GLfloat, GLfloat, GLint, GLfloat, GLfloat) {}
VEXA_PENDING void __glim_EvalCoord1d(__glContextRec *, GLdouble) {}
VEXA_PENDING void __glim_EvalCoord1dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __glim_EvalCoord1f(__glContextRec *, GLfloat) {}
VEXA_PENDING void __glim_EvalCoord1fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __glim_EvalCoord2d(__glContextRec *, GLdouble, GLdouble) {}
VEXA_PENDING void __glim_EvalCoord2dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __glim_EvalCoord2f(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __glim_EvalCoord2fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __glim_EvalMesh1(__glContextRec *, GLenum, GLint, GLint) {}
VEXA_PENDING void __glim_EvalPoint1(__glContextRec *, GLint) {}
VEXA_PENDING void __glim_EvalMesh2(__glContextRec *, GLenum, GLint, GLint, GLint, GLint) {}
VEXA_PENDING void __glim_EvalPoint2(__glContextRec *, GLint, GLint) {}
VEXA_PENDING void __glim_PixelZoom(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __glim_PixelTransferf(__glContextRec *, GLenum, GLfloat) {}
VEXA_PENDING void __glim_PixelTransferi(__glContextRec *, GLenum, GLint) {}
VEXA_PENDING void __glim_PixelMapfv(__glContextRec *, GLenum, GLsizei, const GLfloat *) {}
VEXA_PENDING void __glim_PixelMapuiv(__glContextRec *, GLenum, GLsizei, const GLuint *) {}
VEXA_PENDING void __glim_PixelMapusv(__glContextRec *, GLenum, GLsizei, const GLushort *) {}
VEXA_PENDING void __glim_ReadBuffer(__glContextRec *, GLenum) {}
VEXA_PENDING void __glim_CopyPixels(__glContextRec *, GLint, GLint, GLsizei, GLsizei, GLenum) {}
VEXA_PENDING void __glim_DrawPixels(__glContextRec *, GLsizei, GLsizei, GLenum, GLenum, const GLvoid *) {}
// The three vertex-array handlers get indices, not vertex data. In GL the data lies behind
// pointers set earlier through calls such as __glim_VertexPointer and __glim_ColorPointer, so
// those have to be replaced along with these for a draw to find anything.
VEXA_PENDING void __glim_ArrayElement(__glContextRec *, GLint) {}
VEXA_PENDING void __glim_DrawArrays(__glContextRec *, GLenum, GLint, GLsizei) {}
VEXA_PENDING void __glim_DrawElements(__glContextRec *, GLenum, GLsizei, GLenum, const GLvoid *) {}
VEXA_PENDING void __glim_TexSubImage1D(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __glim_TexSubImage2D(__glContextRec *, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __glim_CopyTexImage1D(__glContextRec *, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint) {}
VEXA_PENDING void __glim_CopyTexImage2D(__glContextRec *, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint) {}
VEXA_PENDING void __glim_CopyTexSubImage1D(__glContextRec *, GLenum, GLint, GLint, GLint, GLint, GLsizei) {}
VEXA_PENDING void __glim_CopyTexSubImage2D(__glContextRec *, GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) {}
VEXA_PENDING void __glim_BindTexture(__glContextRec *, GLenum, GLuint) {}
VEXA_PENDING void __glim_PrioritizeTextures(__glContextRec *, GLsizei, const GLuint *, const GLclampf *) {}
// GL_FALSE comes back without a write to the array in the last argument, so the caller's flags
// keep their old contents. From here to __glim_VertexPointer the commands have no __gllc_ or
// __glle_ twin in this file: GL executes them at once even while a list is being compiled.
VEXA_PENDING GLboolean __glim_AreTexturesResident(__glContextRec *, GLsizei, const GLuint *, GLboolean *) { return GL_FALSE; }
VEXA_PENDING void __glim_ColorPointer(__glContextRec *, GLint, GLenum, GLsizei, const GLvoid *) {}
VEXA_PENDING void __glim_DeleteLists(__glContextRec *, GLuint, GLsizei) {}
VEXA_PENDING void __glim_DeleteTextures(__glContextRec *, GLsizei, const GLuint *) {}
VEXA_PENDING void __glim_EdgeFlagPointer(__glContextRec *, GLsizei, const GLvoid *) {}
VEXA_PENDING void __glim_EndList(__glContextRec *) {}
VEXA_PENDING void __glim_FeedbackBuffer(__glContextRec *, GLsizei, GLenum, GLfloat *) {}
// Zero is the answer GL uses when no names could be reserved, so a caller that checks the result
// takes it as a failure and not as list 0. __glim_GenTextures, next in line, has no result and
// leaves the caller's name array unwritten.
VEXA_PENDING GLuint __glim_GenLists(__glContextRec *, GLsizei) { return 0; }
VEXA_PENDING void __glim_GenTextures(__glContextRec *, GLsizei, GLuint *) {}
// The query handlers that return void leave the caller's output as it was. A strong version has to
// know how many values each name writes: GL_MATRIX_MODE gives one, GL_VIEWPORT four,
// GL_MODELVIEW_MATRIX sixteen.
VEXA_PENDING void __glim_GetBooleanv(__glContextRec *, GLenum, GLboolean *) {}
VEXA_PENDING void __glim_GetClipPlane(__glContextRec *, GLenum, GLdouble *) {}
VEXA_PENDING void __glim_GetDoublev(__glContextRec *, GLenum, GLdouble *) {}
// Zero is GL_NO_ERROR, so a loop that calls glGetError until it sees that value ends on its first
// turn. Codes passed to __glSetError, as listcomp.cpp does, are neither read nor cleared here.
VEXA_PENDING GLenum __glim_GetError(__glContextRec *) { return 0; }
VEXA_PENDING void __glim_GetFloatv(__glContextRec *, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetIntegerv(__glContextRec *, GLenum, GLint *) {}
VEXA_PENDING void __glim_GetLightfv(__glContextRec *, GLenum, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetLightiv(__glContextRec *, GLenum, GLenum, GLint *) {}
VEXA_PENDING void __glim_GetMapdv(__glContextRec *, GLenum, GLenum, GLdouble *) {}
VEXA_PENDING void __glim_GetMapfv(__glContextRec *, GLenum, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetMapiv(__glContextRec *, GLenum, GLenum, GLint *) {}
VEXA_PENDING void __glim_GetMaterialfv(__glContextRec *, GLenum, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetMaterialiv(__glContextRec *, GLenum, GLenum, GLint *) {}
VEXA_PENDING void __glim_GetPixelMapfv(__glContextRec *, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetPixelMapuiv(__glContextRec *, GLenum, GLuint *) {}
VEXA_PENDING void __glim_GetPixelMapusv(__glContextRec *, GLenum, GLushort *) {}
VEXA_PENDING void __glim_GetPointerv(__glContextRec *, GLenum, GLvoid **) {}
VEXA_PENDING void __glim_GetPolygonStipple(__glContextRec *, GLubyte *) {}
// Code that compares or copies the string has to test for null first. GL also returns null from
// GetString on an error, so a caller that handles that case handles this one.
VEXA_PENDING const GLubyte *__glim_GetString(__glContextRec *, GLenum) { return nullptr; }
VEXA_PENDING void __glim_GetTexEnvfv(__glContextRec *, GLenum, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetTexEnviv(__glContextRec *, GLenum, GLenum, GLint *) {}
VEXA_PENDING void __glim_GetTexGendv(__glContextRec *, GLenum, GLenum, GLdouble *) {}
VEXA_PENDING void __glim_GetTexGenfv(__glContextRec *, GLenum, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetTexGeniv(__glContextRec *, GLenum, GLenum, GLint *) {}
VEXA_PENDING void __glim_GetTexImage(__glContextRec *, GLenum, GLint, GLenum, GLenum, GLvoid *) {}
VEXA_PENDING void __glim_GetTexLevelParameterfv(__glContextRec *, GLenum, GLint, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetTexLevelParameteriv(__glContextRec *, GLenum, GLint, GLenum, GLint *) {}
VEXA_PENDING void __glim_GetTexParameterfv(__glContextRec *, GLenum, GLenum, GLfloat *) {}
VEXA_PENDING void __glim_GetTexParameteriv(__glContextRec *, GLenum, GLenum, GLint *) {}
VEXA_PENDING void __glim_IndexPointer(__glContextRec *, GLenum, GLsizei, const GLvoid *) {}
VEXA_PENDING void __glim_InterleavedArrays(__glContextRec *, GLenum, GLsizei, const GLvoid *) {}
VEXA_PENDING GLboolean __glim_IsList(__glContextRec *, GLuint) { return GL_FALSE; }
VEXA_PENDING GLboolean __glim_IsTexture(__glContextRec *, GLuint) { return GL_FALSE; }
// Replace this together with __glim_EndList. A strong EndList would find no list started by this
// body, and a strong NewList beside the empty EndList would have nothing to close what it opened.
VEXA_PENDING void __glim_NewList(__glContextRec *, GLuint, GLenum) {}
VEXA_PENDING void __glim_NormalPointer(__glContextRec *, GLenum, GLsizei, const GLvoid *) {}
VEXA_PENDING void __glim_PixelStoref(__glContextRec *, GLenum, GLfloat) {}
VEXA_PENDING void __glim_PixelStorei(__glContextRec *, GLenum, GLint) {}
VEXA_PENDING void __glim_PopClientAttrib(__glContextRec *) {}
VEXA_PENDING void __glim_PushClientAttrib(__glContextRec *, GLbitfield) {}
VEXA_PENDING void __glim_ReadPixels(__glContextRec *, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid *) {}
// Zero is also what GL returns when the mode being left is GL_RENDER. GL wants the buffer set
// before the switch, so __glim_SelectBuffer and __glim_FeedbackBuffer need strong versions before
// a strong RenderMode can accept GL_SELECT or GL_FEEDBACK.
VEXA_PENDING GLint __glim_RenderMode(__glContextRec *, GLenum) { return 0; }
VEXA_PENDING void __glim_SelectBuffer(__glContextRec *, GLsizei, GLuint *) {}
VEXA_PENDING void __glim_TexCoordPointer(__glContextRec *, GLint, GLenum, GLsizei, const GLvoid *) {}
VEXA_PENDING void __glim_VertexPointer(__glContextRec *, GLint, GLenum, GLsizei, const GLvoid *) {}
// The compile handlers start here. Colours have only pointer forms in this group, from three bytes
// up to four doubles. A strong version has to copy the values into the record, because the
// caller's array may be changed or gone by the time the list is run.
VEXA_PENDING void __gllc_Color3bv(__glContextRec *, const GLbyte *) {}
VEXA_PENDING void __gllc_Color3dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_Color3fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_Color3iv(__glContextRec *, const GLint *) {}
VEXA_PENDING void __gllc_Color3sv(__glContextRec *, const GLshort *) {}
VEXA_PENDING void __gllc_Color3ubv(__glContextRec *, const GLubyte *) {}
VEXA_PENDING void __gllc_Color3uiv(__glContextRec *, const GLuint *) {}
VEXA_PENDING void __gllc_Color3usv(__glContextRec *, const GLushort *) {}
VEXA_PENDING void __gllc_Color4bv(__glContextRec *, const GLbyte *) {}
VEXA_PENDING void __gllc_Color4dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_Color4fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_Color4iv(__glContextRec *, const GLint *) {}
VEXA_PENDING void __gllc_Color4sv(__glContextRec *, const GLshort *) {}
VEXA_PENDING void __gllc_Color4ubv(__glContextRec *, const GLubyte *) {}
VEXA_PENDING void __gllc_Color4uiv(__glContextRec *, const GLuint *) {}
VEXA_PENDING void __gllc_Color4usv(__glContextRec *, const GLushort *) {}
// Despite the v in their names, this handler and the TexCoord and Vertex ones after it take floats
// by value, unlike __gllc_Color3fv, which takes a pointer. Their arguments are therefore scalars
// that __gllist::record can write directly: Normal3fv needs 4 + 3 * 4 = 16 bytes with its opcode,
// Vertex4fv 20.
VEXA_PENDING void __gllc_Normal3fv(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_TexCoord1fv(__glContextRec *, GLfloat) {}
VEXA_PENDING void __gllc_TexCoord2fv(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_TexCoord3fv(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_TexCoord4fv(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Vertex2fv(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Vertex3fv(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Vertex4fv(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Begin(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_End(__glContextRec *) {}
VEXA_PENDING void __gllc_CallList(__glContextRec *, GLuint) {}
// The names behind the pointer have to be captured while compiling. __glCallLists_size gives their
// bytes and __glPad4 rounds them up: three GL_UNSIGNED_SHORT names are 6 bytes, stored in 8. Its
// negative results are GL errors, not sizes, so test the sign before reserving space.
VEXA_PENDING void __gllc_CallLists(__glContextRec *, GLsizei, GLenum, const GLvoid *) {}
VEXA_PENDING void __gllc_ListBase(__glContextRec *, GLuint) {}
VEXA_PENDING void __gllc_Bitmap(__glContextRec *, GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte *) {}
// A GLboolean is narrower than 4 bytes, so put widens it to a GLint and get casts it back; a
// scalar flag takes 4 argument bytes, not 1.
VEXA_PENDING void __gllc_EdgeFlag(__glContextRec *, GLboolean) {}
VEXA_PENDING void __gllc_EdgeFlagv(__glContextRec *, const GLboolean *) {}
// Each type has a value form and a pointer form here, but the __glle_ section has only the pointer
// names: __glle_Indexdv and no __glle_Indexd. The same holds for the edge flag, raster position,
// rectangle and evaluator coordinate groups.
VEXA_PENDING void __gllc_Indexd(__glContextRec *, GLdouble) {}
VEXA_PENDING void __gllc_Indexdv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_Indexf(__glContextRec *, GLfloat) {}
VEXA_PENDING void __gllc_Indexfv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_Indexi(__glContextRec *, GLint) {}
VEXA_PENDING void __gllc_Indexiv(__glContextRec *, const GLint *) {}
VEXA_PENDING void __gllc_Indexs(__glContextRec *, GLshort) {}
VEXA_PENDING void __gllc_Indexsv(__glContextRec *, const GLshort *) {}
VEXA_PENDING void __gllc_Indexub(__glContextRec *, GLubyte) {}
VEXA_PENDING void __gllc_Indexubv(__glContextRec *, const GLubyte *) {}
// Doubles need more than room: __glBeginRecord is told about them and starts the record at 4 mod
// 8, so that the first double is 8-aligned after the 4-byte opcode. Two doubles make a record of 4
// + 16 = 20 bytes.
VEXA_PENDING void __gllc_RasterPos2d(__glContextRec *, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_RasterPos2dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_RasterPos2f(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_RasterPos2fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_RasterPos2i(__glContextRec *, GLint, GLint) {}
VEXA_PENDING void __gllc_RasterPos2iv(__glContextRec *, const GLint *) {}
VEXA_PENDING void __gllc_RasterPos2s(__glContextRec *, GLshort, GLshort) {}
VEXA_PENDING void __gllc_RasterPos2sv(__glContextRec *, const GLshort *) {}
VEXA_PENDING void __gllc_RasterPos3d(__glContextRec *, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_RasterPos3dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_RasterPos3f(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_RasterPos3fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_RasterPos3i(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void __gllc_RasterPos3iv(__glContextRec *, const GLint *) {}
VEXA_PENDING void __gllc_RasterPos3s(__glContextRec *, GLshort, GLshort, GLshort) {}
VEXA_PENDING void __gllc_RasterPos3sv(__glContextRec *, const GLshort *) {}
VEXA_PENDING void __gllc_RasterPos4d(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_RasterPos4dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_RasterPos4f(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_RasterPos4fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_RasterPos4i(__glContextRec *, GLint, GLint, GLint, GLint) {}
VEXA_PENDING void __gllc_RasterPos4iv(__glContextRec *, const GLint *) {}
VEXA_PENDING void __gllc_RasterPos4s(__glContextRec *, GLshort, GLshort, GLshort, GLshort) {}
VEXA_PENDING void __gllc_RasterPos4sv(__glContextRec *, const GLshort *) {}
// Four doubles fill 32 argument bytes, while four floats, ints or shorts fill 16, because each
// short is widened to 4. The pointer forms take two corners, so a strong version must read two
// values from each array at compile time.
VEXA_PENDING void __gllc_Rectd(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_Rectdv(__glContextRec *, const GLdouble *, const GLdouble *) {}
VEXA_PENDING void __gllc_Rectf(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Rectfv(__glContextRec *, const GLfloat *, const GLfloat *) {}
VEXA_PENDING void __gllc_Recti(__glContextRec *, GLint, GLint, GLint, GLint) {}
VEXA_PENDING void __gllc_Rectiv(__glContextRec *, const GLint *, const GLint *) {}
VEXA_PENDING void __gllc_Rects(__glContextRec *, GLshort, GLshort, GLshort, GLshort) {}
VEXA_PENDING void __gllc_Rectsv(__glContextRec *, const GLshort *, const GLshort *) {}
// The plane is four doubles, and by the record rule they go ahead of the GLenum: offsets 0, 8, 16
// and 24, then the enum at 32, 36 argument bytes in all.
VEXA_PENDING void __gllc_ClipPlane(__glContextRec *, GLenum, const GLdouble *) {}
VEXA_PENDING void __gllc_ColorMaterial(__glContextRec *, GLenum, GLenum) {}
VEXA_PENDING void __gllc_CullFace(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_Fogf(__glContextRec *, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_Fogfv(__glContextRec *, GLenum, const GLfloat *) {}
VEXA_PENDING void __gllc_Fogi(__glContextRec *, GLenum, GLint) {}
VEXA_PENDING void __gllc_Fogiv(__glContextRec *, GLenum, const GLint *) {}
VEXA_PENDING void __gllc_FrontFace(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_Hint(__glContextRec *, GLenum, GLenum) {}
VEXA_PENDING void __gllc_Lightf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_Lightfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __gllc_Lighti(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __gllc_Lightiv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __gllc_LightModelf(__glContextRec *, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_LightModelfv(__glContextRec *, GLenum, const GLfloat *) {}
VEXA_PENDING void __gllc_LightModeli(__glContextRec *, GLenum, GLint) {}
VEXA_PENDING void __gllc_LightModeliv(__glContextRec *, GLenum, const GLint *) {}
// The GLushort pattern is widened without loss: 0xFFFF is stored as 65535 and get casts it back to
// the same 16 bits. With the GLint factor that makes 8 argument bytes.
VEXA_PENDING void __gllc_LineStipple(__glContextRec *, GLint, GLushort) {}
VEXA_PENDING void __gllc_LineWidth(__glContextRec *, GLfloat) {}
VEXA_PENDING void __gllc_Materialf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_Materialfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __gllc_Materiali(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __gllc_Materialiv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __gllc_PointSize(__glContextRec *, GLfloat) {}
VEXA_PENDING void __gllc_PolygonMode(__glContextRec *, GLenum, GLenum) {}
VEXA_PENDING void __gllc_PolygonStipple(__glContextRec *, const GLubyte *) {}
VEXA_PENDING void __gllc_Scissor(__glContextRec *, GLint, GLint, GLsizei, GLsizei) {}
VEXA_PENDING void __gllc_ShadeModel(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_TexParameterf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_TexParameterfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __gllc_TexParameteri(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __gllc_TexParameteriv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __gllc_TexImage1D(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __gllc_TexImage2D(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __gllc_TexEnvf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_TexEnvfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __gllc_TexEnvi(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __gllc_TexEnviv(__glContextRec *, GLenum, GLenum, const GLint *) {}
// The stored order is not the parameter order, since doubles come first. For GLenum, GLenum,
// GLdouble argOffset gives 8, 12 and 0, so the double leads and the enums follow, 16 argument
// bytes in total. The float and int forms keep their order at 0, 4 and 8.
VEXA_PENDING void __gllc_TexGend(__glContextRec *, GLenum, GLenum, GLdouble) {}
VEXA_PENDING void __gllc_TexGendv(__glContextRec *, GLenum, GLenum, const GLdouble *) {}
VEXA_PENDING void __gllc_TexGenf(__glContextRec *, GLenum, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_TexGenfv(__glContextRec *, GLenum, GLenum, const GLfloat *) {}
VEXA_PENDING void __gllc_TexGeni(__glContextRec *, GLenum, GLenum, GLint) {}
VEXA_PENDING void __gllc_TexGeniv(__glContextRec *, GLenum, GLenum, const GLint *) {}
VEXA_PENDING void __gllc_InitNames(__glContextRec *) {}
VEXA_PENDING void __gllc_LoadName(__glContextRec *, GLuint) {}
VEXA_PENDING void __gllc_PassThrough(__glContextRec *, GLfloat) {}
VEXA_PENDING void __gllc_PopName(__glContextRec *) {}
VEXA_PENDING void __gllc_PushName(__glContextRec *, GLuint) {}
VEXA_PENDING void __gllc_DrawBuffer(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_Clear(__glContextRec *, GLbitfield) {}
VEXA_PENDING void __gllc_ClearAccum(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_ClearIndex(__glContextRec *, GLfloat) {}
VEXA_PENDING void __gllc_ClearColor(__glContextRec *, GLclampf, GLclampf, GLclampf, GLclampf) {}
VEXA_PENDING void __gllc_ClearStencil(__glContextRec *, GLint) {}
// GLclampd is a typedef of double, and is_same compares types rather than names, so isDouble holds
// for it and slotBytes gives 8. The record is 12 bytes with its opcode and falls under the
// alignment rule for doubles.
VEXA_PENDING void __gllc_ClearDepth(__glContextRec *, GLclampd) {}
VEXA_PENDING void __gllc_StencilMask(__glContextRec *, GLuint) {}
VEXA_PENDING void __gllc_ColorMask(__glContextRec *, GLboolean, GLboolean, GLboolean, GLboolean) {}
VEXA_PENDING void __gllc_DepthMask(__glContextRec *, GLboolean) {}
VEXA_PENDING void __gllc_IndexMask(__glContextRec *, GLuint) {}
VEXA_PENDING void __gllc_Accum(__glContextRec *, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_Disable(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_Enable(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_PopAttrib(__glContextRec *) {}
VEXA_PENDING void __gllc_PushAttrib(__glContextRec *, GLbitfield) {}
VEXA_PENDING void __gllc_Map1d(__glContextRec *, GLenum, GLdouble, GLdouble, GLint, GLint, const GLdouble *) {}
VEXA_PENDING void __gllc_Map1f(__glContextRec *, GLenum, GLfloat, GLfloat, GLint, GLint, const GLfloat *) {}
VEXA_PENDING void __gllc_Map2d(__glContextRec *, GLenum, GLdouble, GLdouble, GLint, GLint, GLdouble, GLdouble, GLint, GLint, const GLdouble *) {}
VEXA_PENDING void __gllc_Map2f(__glContextRec *, GLenum, GLfloat, GLfloat, GLint, GLint, GLfloat, GLfloat, GLint, GLint, const GLfloat *) {}
VEXA_PENDING void __gllc_MapGrid1d(__glContextRec *, GLint, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_MapGrid1f(__glContextRec *, GLint, GLfloat, GLfloat) {}
// Two kinds of argument interleave here: int, double, double, int, double, double. argOffset puts
// the doubles at 0, 8, 16 and 24 and the ints at 32 and 36, 40 argument bytes. Decode through
// argOffset; walking along the parameter list would read a double where an int is expected.
VEXA_PENDING void __gllc_MapGrid2d(__glContextRec *, GLint, GLdouble, GLdouble, GLint, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_MapGrid2f(__glContextRec *, GLint, GLfloat, GLfloat, GLint, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_EvalCoord1d(__glContextRec *, GLdouble) {}
VEXA_PENDING void __gllc_EvalCoord1dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_EvalCoord1f(__glContextRec *, GLfloat) {}
VEXA_PENDING void __gllc_EvalCoord1fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_EvalCoord2d(__glContextRec *, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_EvalCoord2dv(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_EvalCoord2f(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_EvalCoord2fv(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_EvalMesh1(__glContextRec *, GLenum, GLint, GLint) {}
VEXA_PENDING void __gllc_EvalPoint1(__glContextRec *, GLint) {}
VEXA_PENDING void __gllc_EvalMesh2(__glContextRec *, GLenum, GLint, GLint, GLint, GLint) {}
VEXA_PENDING void __gllc_EvalPoint2(__glContextRec *, GLint, GLint) {}
VEXA_PENDING void __gllc_AlphaFunc(__glContextRec *, GLenum, GLclampf) {}
VEXA_PENDING void __gllc_BlendFunc(__glContextRec *, GLenum, GLenum) {}
VEXA_PENDING void __gllc_LogicOp(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_StencilFunc(__glContextRec *, GLenum, GLint, GLuint) {}
VEXA_PENDING void __gllc_StencilOp(__glContextRec *, GLenum, GLenum, GLenum) {}
VEXA_PENDING void __gllc_DepthFunc(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_PixelZoom(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_PixelTransferf(__glContextRec *, GLenum, GLfloat) {}
VEXA_PENDING void __gllc_PixelTransferi(__glContextRec *, GLenum, GLint) {}
// Only the GLushort form can need padding: five entries are 10 bytes, which __glPad4 makes 12,
// while float and GLuint entries are 4 bytes each already. Without the padding the next opcode
// would not start on a multiple of 4.
VEXA_PENDING void __gllc_PixelMapfv(__glContextRec *, GLenum, GLsizei, const GLfloat *) {}
VEXA_PENDING void __gllc_PixelMapuiv(__glContextRec *, GLenum, GLsizei, const GLuint *) {}
VEXA_PENDING void __gllc_PixelMapusv(__glContextRec *, GLenum, GLsizei, const GLushort *) {}
VEXA_PENDING void __gllc_ReadBuffer(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_CopyPixels(__glContextRec *, GLint, GLint, GLsizei, GLsizei, GLenum) {}
// An image size can pass 32 bits: 32768 by 32768 pixels of 4 bytes are 4294967296 bytes.
// __glBeginRecord accepts an int64_t, but __glEndRecord takes a GLint, so compute the size in 64
// bits and bound it before it is narrowed.
VEXA_PENDING void __gllc_DrawPixels(__glContextRec *, GLsizei, GLsizei, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __gllc_DepthRange(__glContextRec *, GLclampd, GLclampd) {}
// Six doubles make 48 argument bytes, 52 with the opcode, the same as for __gllc_Ortho. With no
// other kind of argument present, argOffset keeps the parameter order, from 0 to 40.
VEXA_PENDING void __gllc_Frustum(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_LoadIdentity(__glContextRec *) {}
VEXA_PENDING void __gllc_LoadMatrixf(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_LoadMatrixd(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_MatrixMode(__glContextRec *, GLenum) {}
VEXA_PENDING void __gllc_MultMatrixf(__glContextRec *, const GLfloat *) {}
VEXA_PENDING void __gllc_MultMatrixd(__glContextRec *, const GLdouble *) {}
VEXA_PENDING void __gllc_Ortho(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_PopMatrix(__glContextRec *) {}
VEXA_PENDING void __gllc_PushMatrix(__glContextRec *) {}
VEXA_PENDING void __gllc_Rotated(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_Rotatef(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Scaled(__glContextRec *, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_Scalef(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Translated(__glContextRec *, GLdouble, GLdouble, GLdouble) {}
VEXA_PENDING void __gllc_Translatef(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
VEXA_PENDING void __gllc_Viewport(__glContextRec *, GLint, GLint, GLsizei, GLsizei) {}
VEXA_PENDING void __gllc_PolygonOffset(__glContextRec *, GLfloat, GLfloat) {}
// The layout for the three vertex-array records is given in listrec.h. Client memory has to be
// read while compiling, which is when GL dereferences the arrays for a list. Five elements with
// elementBytes 3 take 15 bytes, padded to 16.
VEXA_PENDING void __gllc_ArrayElement(__glContextRec *, GLint) {}
VEXA_PENDING void __gllc_DrawArrays(__glContextRec *, GLenum, GLint, GLsizei) {}
VEXA_PENDING void __gllc_DrawElements(__glContextRec *, GLenum, GLsizei, GLenum, const GLvoid *) {}
VEXA_PENDING void __gllc_TexSubImage1D(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __gllc_TexSubImage2D(__glContextRec *, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const GLvoid *) {}
VEXA_PENDING void __gllc_CopyTexImage1D(__glContextRec *, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint) {}
VEXA_PENDING void __gllc_CopyTexImage2D(__glContextRec *, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint) {}
VEXA_PENDING void __gllc_CopyTexSubImage1D(__glContextRec *, GLenum, GLint, GLint, GLint, GLint, GLsizei) {}
VEXA_PENDING void __gllc_CopyTexSubImage2D(__glContextRec *, GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) {}
VEXA_PENDING void __gllc_BindTexture(__glContextRec *, GLenum, GLuint) {}
VEXA_PENDING void __gllc_PrioritizeTextures(__glContextRec *, GLsizei, const GLuint *, const GLclampf *) {}
// The execute handlers start here. runRecords has already stepped over the 4-byte opcode and
// passes a pointer to the first argument byte; it then adds the returned count to reach the next
// opcode. Zero is the count of a record without arguments, as argBytes gives for an empty list. A
// definition for a command with arguments has to return exactly what its compile handler wrote
// after the opcode, padding included, or the next opcode is read from the wrong place.
VEXA_PENDING GLint __glle_CallList(__glContextRec *, const GLubyte *) { return 0; }
// A strong version has to go through DoCallLists, not __glim_CallLists. The latter sets
// ctx->list.nesting to 0, which would defeat the nesting limit for a list that calls itself.
// DoCallList and __glim_CallList differ in the same way for the handler above.
VEXA_PENDING GLint __glle_CallLists(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ListBase(__glContextRec *, const GLubyte *) { return 0; }
// A record of scalars can be run with replay<Slot>, which takes the argument types from the slot
// in ctx->immedTable, decodes each at its argOffset, makes the call and returns argBytes. For one
// GLenum that count is 4.
VEXA_PENDING GLint __glle_Begin(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Bitmap(__glContextRec *, const GLubyte *) { return 0; }
// Narrow components can be stored in two ways: three GLbytes recorded as scalars take 12 bytes,
// copied as a block they take 3, padded to 4. The compile and execute handlers of one opcode have
// to agree on the choice.
VEXA_PENDING GLint __glle_Color3bv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color3dv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color3fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color3iv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color3sv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color3ubv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color3uiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color3usv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4bv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4dv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4iv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4sv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4ubv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4uiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Color4usv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EdgeFlagv(__glContextRec *, const GLubyte *) { return 0; }
// An End record is its opcode alone, so 0 is its full argument size and the walk moves on by 4.
// InitNames, PopName, PopAttrib, LoadIdentity, PushMatrix and PopMatrix take no arguments either.
VEXA_PENDING GLint __glle_End(__glContextRec *, const GLubyte *) { return 0; }
// get copies with memcpy and so works at any alignment. A handler that passes the record on as a
// const GLdouble * instead relies on the record having started at 4 mod 8.
VEXA_PENDING GLint __glle_Indexdv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Indexfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Indexiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Indexsv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Indexubv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Normal3fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos2dv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos2fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos2iv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos2sv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos3dv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos3fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos3iv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos3sv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos4dv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos4fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos4iv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_RasterPos4sv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Rectdv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Rectfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Rectiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Rectsv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexCoord1fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexCoord2fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexCoord3fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexCoord4fv(__glContextRec *, const GLubyte *) { return 0; }
// For the float lists that the compile handlers take, the argument size grows by 4 per component:
// 8 bytes for two, 12 for three, 16 for four.
VEXA_PENDING GLint __glle_Vertex2fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Vertex3fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Vertex4fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ClipPlane(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ColorMaterial(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_CullFace(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Fogf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Fogfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Fogi(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Fogiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_FrontFace(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Hint(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Lightf(__glContextRec *, const GLubyte *) { return 0; }
// If the compile handler stores only the values a parameter name uses, the count cannot be a
// constant. It has to be worked out from the enum in the record, by the same rule that was used to
// write it.
VEXA_PENDING GLint __glle_Lightfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Lighti(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Lightiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LightModelf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LightModelfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LightModeli(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LightModeliv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LineStipple(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LineWidth(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Materialf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Materialfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Materiali(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Materialiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PointSize(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PolygonMode(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PolygonStipple(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Scissor(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ShadeModel(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexParameterf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexParameterfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexParameteri(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexParameteriv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexImage1D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexImage2D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexEnvf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexEnvfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexEnvi(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexEnviv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexGend(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexGendv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexGenf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexGenfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexGeni(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexGeniv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_InitNames(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LoadName(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PassThrough(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PopName(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PushName(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_DrawBuffer(__glContextRec *, const GLubyte *) { return 0; }
// By the time a handler runs, runRecords may have called rasRestate or rasSync for its opcode.
// Those flags come from the command name, not from the function that was linked, so a handler that
// starts to affect the raster queue differently needs its entry in __glQueueKeepers looked at.
VEXA_PENDING GLint __glle_Clear(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ClearAccum(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ClearIndex(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ClearColor(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ClearStencil(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ClearDepth(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_StencilMask(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ColorMask(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_DepthMask(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_IndexMask(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Accum(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Disable(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Enable(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PopAttrib(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PushAttrib(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Map1d(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Map1f(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Map2d(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Map2f(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MapGrid1d(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MapGrid1f(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MapGrid2d(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MapGrid2f(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalCoord1dv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalCoord1fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalCoord2dv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalCoord2fv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalMesh1(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalPoint1(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalMesh2(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_EvalPoint2(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_AlphaFunc(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_BlendFunc(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LogicOp(__glContextRec *, const GLubyte *) { return 0; }
// Three 4-byte arguments, 12 bytes, as for StencilOp below. Handlers of equal size that were
// swapped in __glListExecTable would still keep the walk in step and show only as wrong state, so
// check table entries by name.
VEXA_PENDING GLint __glle_StencilFunc(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_StencilOp(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_DepthFunc(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PixelZoom(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PixelTransferf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PixelTransferi(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PixelMapfv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PixelMapuiv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PixelMapusv(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ReadBuffer(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_CopyPixels(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_DrawPixels(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_DepthRange(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Frustum(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LoadIdentity(__glContextRec *, const GLubyte *) { return 0; }
// A strong version may pass the record's own floats on as the matrix. DoCallList raises
// list->running while the block is walked, so a pointer into the record stays good for the length
// of the call, but it must not be kept after that.
VEXA_PENDING GLint __glle_LoadMatrixf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_LoadMatrixd(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MatrixMode(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MultMatrixf(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MultMatrixd(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Ortho(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PopMatrix(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PushMatrix(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Rotated(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Rotatef(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Scaled(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Scalef(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Translated(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Translatef(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Viewport(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PolygonOffset(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ArrayElement(__glContextRec *, const GLubyte *) { return 0; }
// Element i of an array lies i * elementBytes past the start of that array, and the next array
// starts __glPad4(count * elementBytes) further on. With count 5 and 3 bytes each, element 4 is at
// 12 and the next array at 16. Other attributes have to be delivered before the position of the
// same element, since in GL the position completes the vertex.
VEXA_PENDING GLint __glle_DrawArrays(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_DrawElements(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexSubImage1D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_TexSubImage2D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_CopyTexImage1D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_CopyTexImage2D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_CopyTexSubImage1D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_CopyTexSubImage2D(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_BindTexture(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_PrioritizeTextures(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_Error(__glContextRec *, const GLubyte *) { return 0; }
// Here 0 is what the record format needs. __glBeginRecord puts a Nop before a record with doubles
// that would start 8-aligned; the Nop's 4 opcode bytes alone move the start to 4 mod 8. From
// offset 16, for example, the record goes to 20 and its doubles begin at 24. Argument bytes in a
// Nop would have to come in multiples of 8.
VEXA_PENDING GLint __glle_Nop(__glContextRec *, const GLubyte *) { return 0; }
// For the multitexture commands only the execute side stands in this file, with no __glim_ or
// __gllc_ body of the same names above. References to those handlers need strong definitions, or
// the link fails.
VEXA_PENDING GLint __glle_MultiTexCoord1fvARB(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MultiTexCoord2fvARB(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MultiTexCoord3fvARB(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_MultiTexCoord4fvARB(__glContextRec *, const GLubyte *) { return 0; }
VEXA_PENDING GLint __glle_ActiveTextureARB(__glContextRec *, const GLubyte *) { return 0; }
#include "bitmap.h"
#include "point.h"
#include "rasTriangle.h"
// Both setters get nothing but the context, so a strong version has to deliver its choice by
// storing into it. These bodies store nothing, and whatever procedures the context holds stay in
// force.
VEXA_PENDING void rasSetFeedbackProcs(__glContextRec *) {}
VEXA_PENDING void rasSetSelectProcs(__glContextRec *) {}
VEXA_PENDING void __glPickActiveTexture(__glContextRec *) {}
// This and the next four functions share the type void (__glContextRec *, GLint), so one function
// pointer type can hold each of them. Keep the second parameter even where a version has no use
// for it, or such an assignment stops compiling.
VEXA_PENDING void __glCalcTexture(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcEyeLinear(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcObjectLinear(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcSphereMap(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcMixedTexture(__glContextRec *, GLint) {}
VEXA_PENDING void __glChangeMaterialColor(__glContextRec *) {}
VEXA_PENDING void __glValidateLighting(__glContextRec *) {}
// This name and the calc_ names below have no __gl prefix, but they are global symbols all the
// same. Marking them static would hide them from the linker, and a strong definition in another
// file could no longer take their place.
VEXA_PENDING void LinkLights(__glContextRec *) {}
// The spelling of the name is part of the symbol. Changing it here alone would leave references to
// the present name without this body, so declaration, callers and definition have to change
// together.
VEXA_PENDING void __gl_MakeArrawElement_Slow(__glContextRec *) {}
VEXA_PENDING void __glRenderBitmap(__glContextRec *) {}
VEXA_PENDING void __glSelectPoint(__glContextRec *, GLint) {}
// Each of the six calc_ functions is replaced on its own: a strong calc_en does not affect
// calc_ent. A link that mixes strong versions with empty ones builds without a message.
VEXA_PENDING void calc_en(__glContextRec *, GLint) {}
VEXA_PENDING void calc_ent(__glContextRec *, GLint) {}
VEXA_PENDING void calc_enf(__glContextRec *, GLint) {}
VEXA_PENDING void calc_enb(__glContextRec *, GLint) {}
VEXA_PENDING void calc_enft(__glContextRec *, GLint) {}
VEXA_PENDING void calc_enbt(__glContextRec *, GLint) {}
#include "feedback.h"
VEXA_PENDING void __glFeedbackBitmap(__glContextRec *, GLint) {}
VEXA_PENDING void __glFeedbackDrawPixels(__glContextRec *, GLint) {}
VEXA_PENDING void __glFeedbackCopyPixels(__glContextRec *, GLint) {}
// Map component counts until the evaluators land (used by list capture of maps).
#include "eval.h"
// Weak like the rest, though its body does real work: it gives the number of components per
// control point for an evaluator target. The one- and two-dimensional targets run in the same
// order, so both index one table. GL_MAP2_TEXTURE_COORD_2, for instance, lies 4 past
// GL_MAP2_COLOR_4 and yields 2.
VEXA_PENDING GLint __glEvalComputeK(GLenum target) {
    // Nine entries in enum order, from COLOR_4 to VERTEX_4; the table relies on GL giving these
    // targets consecutive values. VERTEX_3 is entry 7, which holds 3, and VERTEX_4 is entry 8,
    // which holds 4.
    static const GLint k[9] = {4, 1, 3, 1, 2, 3, 4, 3, 4};
    // Both ends are inclusive, so the index runs from 0 to 8. The lower test has to come before
    // the subtraction: GLenum is unsigned, and a smaller target would wrap to a huge index.
    if (target >= GL_MAP1_COLOR_4 && target <= GL_MAP1_VERTEX_4) return k[target - GL_MAP1_COLOR_4];
    if (target >= GL_MAP2_COLOR_4 && target <= GL_MAP2_VERTEX_4) return k[target - GL_MAP2_COLOR_4];
    // Other values, such as GL_MAP1_GRID_DOMAIN, give -1. Test the sign before multiplying by an
    // order, since -1 * 4 would pass on a size of -4.
    return -1;
}
