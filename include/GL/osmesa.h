/* The OSMesa off-screen rendering interface of libOSMesa.so.8 (interface version 11.2):
 * render with OpenGL into a buffer in memory, with no window system. */
#ifndef OSMESA_H
#define OSMESA_H

#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OSMESA_MAJOR_VERSION 11
#define OSMESA_MINOR_VERSION 2
#define OSMESA_PATCH_VERSION 0

/* Pixel formats of the colour buffer. */
#define OSMESA_COLOR_INDEX GL_COLOR_INDEX
#define OSMESA_RGBA        GL_RGBA
#define OSMESA_BGRA        0x1
#define OSMESA_ARGB        0x2
#define OSMESA_RGB         GL_RGB
#define OSMESA_BGR         0x4
#define OSMESA_RGB_565     0x5

/* OSMesaPixelStore and OSMesaGetIntegerv names. */
#define OSMESA_ROW_LENGTH 0x10
#define OSMESA_Y_UP       0x11
#define OSMESA_WIDTH      0x20
#define OSMESA_HEIGHT     0x21
#define OSMESA_FORMAT     0x22
#define OSMESA_TYPE       0x23
#define OSMESA_MAX_WIDTH  0x24
#define OSMESA_MAX_HEIGHT 0x25

/* OSMesaCreateContextAttribs names and values. */
#define OSMESA_DEPTH_BITS            0x30
#define OSMESA_STENCIL_BITS          0x31
#define OSMESA_ACCUM_BITS            0x32
#define OSMESA_PROFILE               0x33
#define OSMESA_CORE_PROFILE          0x34
#define OSMESA_COMPAT_PROFILE        0x35
#define OSMESA_CONTEXT_MAJOR_VERSION 0x36
#define OSMESA_CONTEXT_MINOR_VERSION 0x37

#ifndef GL_UNSIGNED_SHORT_5_6_5
#define GL_UNSIGNED_SHORT_5_6_5 0x8363
#endif

#define OSMESA_API __attribute__((visibility("default")))

typedef struct osmesa_context *OSMesaContext;
typedef void (*OSMESAproc)(void);

/* A context for format with a depth buffer and 8 stencil bits; null on error. */
OSMESA_API OSMesaContext OSMesaCreateContext(GLenum format, OSMesaContext sharelist);
/* A context with the given buffer bits (0: none); null on error. */
OSMESA_API OSMesaContext OSMesaCreateContextExt(GLenum format, GLint depthBits, GLint stencilBits,
                                                GLint accumBits, OSMesaContext sharelist);
/* A context from name/value pairs ended by 0; null when a request cannot be met (index mode,
 * a core profile, or a GL version above 1.1). */
OSMESA_API OSMesaContext OSMesaCreateContextAttribs(const int *attribList, OSMesaContext sharelist);
OSMESA_API void OSMesaDestroyContext(OSMesaContext ctx);

/* Binds ctx to buffer (width x height pixels of the context's format and type) on the calling
 * thread. Rendering is in the buffer after glFinish or glFlush. OSMesaMakeCurrent(NULL, NULL,
 * 0, 0, 0) releases the current context. */
OSMESA_API GLboolean OSMesaMakeCurrent(OSMesaContext ctx, void *buffer, GLenum type, GLsizei width,
                                       GLsizei height);
OSMESA_API OSMesaContext OSMesaGetCurrentContext(void);

/* OSMESA_ROW_LENGTH (pixels, 0: the width) or OSMESA_Y_UP of the current context. */
OSMESA_API void OSMesaPixelStore(GLint pname, GLint value);
OSMESA_API void OSMesaGetIntegerv(GLint pname, GLint *value);

/* The depth buffer as unsigned integers of *bytesPerValue bytes, 0 nearest, rows bottom
 * first; valid until the next call. */
OSMESA_API GLboolean OSMesaGetDepthBuffer(OSMesaContext c, GLint *width, GLint *height,
                                          GLint *bytesPerValue, void **buffer);
/* The buffer ctx renders into, with its size and format. */
OSMESA_API GLboolean OSMesaGetColorBuffer(OSMesaContext c, GLint *width, GLint *height,
                                          GLint *format, void **buffer);

/* A gl* or OSMesa* function by name, or null. */
OSMESA_API OSMESAproc OSMesaGetProcAddress(const char *funcName);

/* Colours are always clamped; accepted for compatibility. */
OSMESA_API void OSMesaColorClamp(GLboolean enable);
/* No post-processing filters; accepted and ignored. */
OSMESA_API void OSMesaPostprocess(OSMesaContext osmesa, const char *filter, GLuint enable_value);

#ifdef __cplusplus
}
#endif

#endif
