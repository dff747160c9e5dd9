// Placeholders for procedures whose real versions are not built yet.
// Each is weak: the real definition elsewhere in the core replaces it at link time.
// Remove an entry here when its real version lands.
#include "context_init.h"
#include "get.h"

#define VEXA_PENDING __attribute__((weak))

VEXA_PENDING void __glComputeClipBox(__glContextRec *) {}
VEXA_PENDING void __glPickAllProcs(__glContextRec *) {}
VEXA_PENDING void __glInitVertexState(__glContextRec *) {}
VEXA_PENDING void __glInitLightState(__glContextRec *) {}
VEXA_PENDING void __glInitTextureState(__glContextRec *) {}
VEXA_PENDING void __glInitTransformState(__glContextRec *) {}
VEXA_PENDING void __glInitPixelState(__glContextRec *) {}
VEXA_PENDING void __glInitEvaluatorState(__glContextRec *) {}
VEXA_PENDING void __glInitFeedbackState(__glContextRec *) {}
VEXA_PENDING void __glInitSelectState(__glContextRec *) {}
VEXA_PENDING void __glInitVertexArrayState(__glContextRec *) {}
VEXA_PENDING void __glFreeEvaluatorState(__glContextRec *) {}
VEXA_PENDING void __glFreeListState(__glContextRec *) {}
VEXA_PENDING void __glFreePixelState(__glContextRec *) {}
VEXA_PENDING void *__glNewListShared(__glContextRec *) { return nullptr; }
VEXA_PENDING void __glDoEvalCoord1(__glContextRec *, GLfloat) {}
VEXA_PENDING void __glDoEvalCoord2(__glContextRec *, GLfloat, GLfloat) {}
VEXA_PENDING void __glDrawBitmap(__glContextRec *, GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte *) {}
VEXA_PENDING void __glDoReadPixels(__glContextRec *, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid *) {}
VEXA_PENDING void rasPickTriangleProcs(__glContextRec *) {}
VEXA_PENDING void rasGetPolyOffset(__glContextRec *) {}
VEXA_PENDING void rasDrawTriangleFillFrontUnordered(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void __glSetToImmedTable(__glContextRec *ctx) { ctx->procTable = &ctx->immedTable; ctx->isRendering = 1; }
VEXA_PENDING __glContextRec *__glGetCurrentContext(void) { return nullptr; }
// Conversion library calls: removed once the host library provides them.
extern "C" VEXA_PENDING void cvInitConversionLib(void) {}
extern "C" VEXA_PENDING void cvInitState(void *) {}
extern "C" VEXA_PENDING void cvInitPixelFormat(void *) {}
VEXA_PENDING extern const __glProcTable __glImmedTable = {};
VEXA_PENDING GLboolean __glim_IsEnabled(__glContextRec *ctx, GLenum) { __glSetError(ctx, GL_INVALID_ENUM); return 0; }
// Needed by the window class.
extern "C" { VEXA_PENDING int32_t __gl_tlIndex = -1; }
extern "C" VEXA_PENDING void glViewport(GLint, GLint, GLsizei, GLsizei) {}
VEXA_PENDING void rasResizeBuffers(__glContextRec *ctx, GLint w, GLint h) { ctx->buffer.Width = w; ctx->buffer.Height = h; }
VEXA_PENDING void rasFreeBuffers(__glContextRec *) {}
VEXA_PENDING GLfloat rasGetPolyOffset(__glContextRec *, GLint, GLint, GLint) { return 0; }
