// Group initialisers and release routines the context lifecycle calls; each belongs to its group's
// unit.
#pragma once
#include "context/context.h"

void __glWriteStateDefaults(__glContextRec *ctx);
void __glInitVertexState(__glContextRec *ctx);
void __glInitLightState(__glContextRec *ctx);
void __glInitTextureState(__glContextRec *ctx);
void __glInitTransformState(__glContextRec *ctx);
void __glInitPixelState(__glContextRec *ctx);
void __glInitEvaluatorState(__glContextRec *ctx);
void __glInitFeedbackState(__glContextRec *ctx);
void __glInitSelectState(__glContextRec *ctx);
void __glInitVertexArrayState(__glContextRec *ctx);
void __glFreeEvaluatorState(__glContextRec *ctx);
void __glFreeListState(__glContextRec *ctx);
void __glFreePixelState(__glContextRec *ctx);
void *__glNewListShared(__glContextRec *ctx);

// Methods installed at creation.
void __glDoEvalCoord1(__glContextRec *ctx, GLfloat u);
void __glDoEvalCoord2(__glContextRec *ctx, GLfloat u, GLfloat v);
void __glDrawBitmap(__glContextRec *ctx, GLsizei w, GLsizei h, GLfloat xorig, GLfloat yorig,
                    GLfloat xmove, GLfloat ymove, const GLubyte *bitmap);
void __glDoReadPixels(__glContextRec *ctx, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                      GLenum type, GLvoid *pixels);

// Back-end pieces used at creation.
void rasPickTriangleProcs(__glContextRec *ctx);
GLfloat rasGetPolyOffset(__glContextRec *ctx, GLint a, GLint b, GLint c);
void rasDrawTriangleFillFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c);

// Host pixel-conversion library entry points used at creation.
extern "C" {
void cvInitConversionLib(void);
void cvInitState(void *state);
void cvInitPixelFormat(void *format);
}

// The static immediate table the context's private copy starts from.
extern const __glProcTable __glImmedTable;

// Used when an off-screen context is set up.
void __glim_Viewport(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height);
void rasResizeBuffers(__glContextRec *ctx, GLint width, GLint height);
