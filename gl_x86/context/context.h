// The context record: all GL state, working storage and procedure tables of one context.
//
// Names that mislead:
//  rasState (ctx->state)      the whole GL state record, not only rasterization state.
//  __glVerticesMachine        the vertex batch (ctx->vertices): per-slot coordinates and colours.
//  __glVertexMachine          the vertex processor cache (ctx->vertex): composed routines, needs.
//  list/listcomp.cpp          executes display lists (glCallList); list/g_lcomp.cpp compiles them.
//  ScanlineFB / ScanlineFBIN  incoming colours of the current row / the draw buffer's contents.
//  procs (__glDriverProcs)    the back-end table (triangles, lines, points, buffers), not GL calls.
//  procTable / immedTable     the GL call slots in use / the context's own immediate-mode copy.
//  softScanProcs              the software span pipeline chosen for the current state.
//  state/raster.cpp           colour-buffer state (draw buffer, masks, blend), not the raster pos.
//  vapi                       the vertex processor ("vertex API"); vapi.cpp is texcoord intake.
//  weaver*                    opaque blocks of the pixel conversion library (host/cv).
#pragma once
#include "api/glcore.h"
#include "api/g_tab.h"
#include "transform/vertex.h"
#include "transform/matrix.h"
#include "context/state.h"
#include "texture/texture2.h"
#include "raster/ScanlineRaster.h"
#include "primitive/prim_processor_generation.h"
#include "context/clipInfo.h"
#include "raster/rasBuffers.h"
#include "context/validate.h"
#include "context/attrib.h"
#include "transform/vapi_generation.h"
#include "list/list.h"
#include "eval/eval.h"
#include "select/feedback.h"
#include "select/select.h"
#include "raster/line.h"
#include "transform/lighting.h"
#include "transform/vertarr.h"
#include "transform/bufobj.h"
#include "raster/rasScanline.h"
#include "primitive/polyclip.h"

struct __glSoftwareFlags {
    GLboolean ProcsCurrent, PathColorEnable, PathDisable;
};

struct __glMethods {
    void (*ec1)(__glContextRec *ctx, GLfloat u);
    void (*ec2)(__glContextRec *ctx, GLfloat u, GLfloat v);
    void (*matValidate)(__glContextRec *ctx);
    void (*bitmap)(__glContextRec *ctx, GLsizei w, GLsizei h, GLfloat xorig, GLfloat yorig,
                   GLfloat xmove, GLfloat ymove, const GLubyte *bitmap);
    void (*renderBitmap)(__glContextRec *ctx, const struct __glBitmap *bitmap,
                         const GLubyte *image);
    __glClipParamProc lineClipParam;
    void (*readPixels)(__glContextRec *ctx, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                       GLenum type, GLvoid *pixels);
    void (*fogPoint)(__glContextRec *ctx);
    void (*error)(__glContextRec *ctx, GLenum code);
};

// Implementation information.
struct __glInfo {
    GLuint state_h_version;
    GLint textureMaxS, textureMaxT, textureMaxR;
    const char *vendor, *renderer, *version;
    char *extensions;
    const char *hwRenderer, *hwGeometry;
    char *comboStrings[3];
    GLubyte debugLock, debugDevices, debugDriver, debugModes, debugOther;
    // Made through GLX, EGL or the off-screen API rather than the window class: such contexts
    // list every extension built; the window class lists the three it always has.
    GLboolean apiContext;
};

struct __glWindowLink {
    int32_t UtilThreadSem;
    void *DirectWindow;
    __glCtxProc flushed;  // after glFlush and glFinish: the off-screen layer publishes the frame
};

#define __GL_STATE_VERSION 0x42527FE2u
// Storage of the two processor caches: their records and nothing more (x86-64: 1,408 and
// 3,584 bytes; i386: 704 and 2,048).
#define __GL_VERTEX_CACHE_BYTES    (sizeof(__glVapiProcessor) * __GL_VAPI_CACHE_SLOTS)
#define __GL_PRIMITIVE_CACHE_BYTES (sizeof(__glPrimProcessor) * __GL_PRIM_CACHE_SLOTS)
#define __GL_CV_STATE_BYTES        4896
#define __GL_CV_FORMAT_BYTES       64

struct __glContextRec {
    const __glProcTable *procTable;
    __glVerticesMachine vertices;
    __glExpandedMatrix mvp, model, invModel;
    // pipeline scalars
    GLint isRendering;
    __glClipParamProc polyClipParam;
    GLint nextClipTemp;
    void *asmProc_Light;
    __glCompletionProc asmProc_EWNT_Front;
    __glCompletionProc asmProc_EWNT_Back;
    GLenum renderMode;
    GLenum error;
    GLint auxBuffers;
    GLint stencilBufferBits;

    rasState state;
    __glTextureMachine texture;
    __glViewportMachine viewport;
    __glDriverProcs procs;
    __glPrimitiveMachine primitive;
    __glClipInfoStruct *clipInfo;
    __glSoftwareFlags software;
    __glBufferMachine buffer;
    __glValidFlags valid;
    __glMethods methods;
    __glAttributeMachine attributes;
    __glVertexMachine vertex;
    __glTransformMachine transform;
    __glListMachine list;
    __glEvaluatorMachine evaluator;
    __glFeedbackMachine feedback;
    __glLineMachine line;
    __glSelectMachine select;
    __glLightMachine light;
    __glVertexArrayMachine vertexArray;
    __glBufferObjectMachine bufferObjects;
    __glSoftScanProcs softScanProcs;
    __glInfo info;
    __glWindowLink window;
    struct __glRasterQueue *rasQueue;  // worker threads of the rasterizer; null: none
    __glProcTable immedTable;
    // pixel conversion (opaque blocks of the conversion library)
    void *weaverPixelState;
    void *weaverPixelFormatIn;
    void *weaverPixelFormatOut;
    void *weaverTextureState;
    void *weaverTextureFormat;
    void *weaverExtractorCurrent;
    // processor-cache storage owned by the context
    unsigned char *vertexTempProcessors;
    unsigned char *primitiveTempProcessors;
    // add-on words, never touched by the library
    void *usrVp1, *usrVp2, *usrVp3, *usrVp4;
};

// True between glBegin and glEnd.
static inline bool __glInsideBeginEnd(const __glContextRec *ctx) {
    return ctx->primitive.End != __glNop;
}

// Lifecycle (context.cpp)
void __glInitContext(__glContextRec *ctx);
void __glSetStrings(__glContextRec *ctx);
// GL_EXTENSIONS for this context, on the context's heap (context/extensions.cpp).
char *__glExtensionString(__glContextRec *ctx);
void __glSetRendererString(__glContextRec *ctx);
void __glDestroyContext(__glContextRec *ctx);
void __glFreeAttributeState(__glContextRec *ctx);
void __glFreeClientAttributeState(__glContextRec *ctx);
void __glFreeStrings(__glContextRec *ctx);
void __glInitAttributeState(__glContextRec *ctx);
void __glInitPolygonState(__glContextRec *ctx);
void __glInitRasterState(__glContextRec *ctx);
void __glSetDefaultDrawBuffer(__glContextRec *ctx);
[[noreturn]] void __glError(__glContextRec *ctx, const char *format, ...);
[[noreturn]] void __glImplementationError(__glContextRec *ctx, const char *format, ...);

// Memory services (memservices.cpp); the context is ignored.
void *__glMalloc(__glContextRec *ctx, size_t size);
void *__glCalloc(__glContextRec *ctx, size_t count, size_t size);
void *__glRealloc(__glContextRec *ctx, void *ptr, size_t size);
void __glFree(__glContextRec *ctx, void *ptr);

// Dispatch (g_tab.cpp; the current context is in g_api.h)
void __glSetToImmedTable(__glContextRec *ctx);
extern "C" VEXA_EXPORT int32_t __gl_tlIndex;
// The slot of the current context, -1 until a first context is bound (threads read it while
// another may be allocating it).
static inline int32_t __glThreadSlot(void) {
    return __atomic_load_n(&__gl_tlIndex, __ATOMIC_ACQUIRE);
}
// Allocates the slot, once for the whole process whichever threads get there at the same
// moment, and returns it (thread_slot.cpp). Call it before binding a context to a thread.
int32_t __glEnsureThreadSlot(void);
