// GLX 1.4: OpenGL contexts and drawables for the X Window System, as libVexa's libGL.so.1
// offers them. Rendering is in the program's process; presentation goes through Xlib.
#ifndef __glx_h__
#define __glx_h__

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif

// These five names are aliases of one integer type, so the compiler cannot tell a GLXPixmap from a
// GLXWindow, a context ID or a plain X Window. Passing the wrong kind of ID compiles cleanly and
// shows up only at run time.
typedef XID GLXDrawable;
typedef XID GLXPixmap;
typedef XID GLXWindow;
typedef XID GLXPbuffer;
typedef XID GLXContextID;
// Contexts and configs are pointers to structs left incomplete here, so callers can hold, compare
// and pass them but not look inside. Unlike the XIDs above, they are addresses and mean nothing in
// another process.
typedef struct __GLXcontextRec *GLXContext;
typedef struct __GLXFBConfigRec *GLXFBConfig;
// A placeholder signature for looked-up functions. Cast it to the function's real type before
// calling, since a call through a mismatched type is undefined behaviour.
typedef void (*__GLXextFuncPtr)(void);

// Tokens.
#define GLX_ACCUM_ALPHA_SIZE                                   17
// Small token values are reused across separate number spaces, and only the receiving parameter
// tells them apart. For example, 2 is GLX_BUFFER_SIZE as an attribute, GLX_BAD_ATTRIBUTE as a
// return code and GLX_VERSION as a string name.
#define GLX_ACCUM_BLUE_SIZE                                    16
// The names ending in BUFFER_BIT or BUFFERS_BIT are single bits meant to be ORed into a buffer
// mask. Front left plus depth, for instance, is 0x01 | 0x20 = 0x21.
#define GLX_ACCUM_BUFFER_BIT                                   0x00000080
#define GLX_ACCUM_GREEN_SIZE                                   15
#define GLX_ACCUM_RED_SIZE                                     14
#define GLX_ALPHA_SIZE                                         11
#define GLX_ARB_get_proc_address                               1
// The auxiliary buffer tokens are consecutive, so buffer n is GLX_AUX0_EXT + n for n from 0 to 9;
// n = 3 gives 0x20E5.
#define GLX_AUX0_EXT                                           0x20E2
#define GLX_AUX1_EXT                                           0x20E3
#define GLX_AUX2_EXT                                           0x20E4
#define GLX_AUX3_EXT                                           0x20E5
#define GLX_AUX4_EXT                                           0x20E6
#define GLX_AUX5_EXT                                           0x20E7
#define GLX_AUX6_EXT                                           0x20E8
#define GLX_AUX7_EXT                                           0x20E9
#define GLX_AUX8_EXT                                           0x20EA
#define GLX_AUX9_EXT                                           0x20EB
#define GLX_AUX_BUFFERS                                        7
#define GLX_AUX_BUFFERS_BIT                                    0x00000010
#define GLX_BACK_LEFT_BUFFER_BIT                               0x00000004
#define GLX_BACK_LEFT_EXT                                      0x20E0
#define GLX_BACK_RIGHT_BUFFER_BIT                              0x00000008
#define GLX_BACK_RIGHT_EXT                                     0x20E1
// The GLX_BAD_ names and GLX_NO_EXTENSION are direct return codes, with 0 left for success. They
// are unrelated to the GLXBad names further down, which arrive through the X error handler.
#define GLX_BAD_ATTRIBUTE                                      2
#define GLX_BAD_CONTEXT                                        5
#define GLX_BAD_ENUM                                           7
#define GLX_BAD_SCREEN                                         1
#define GLX_BAD_VALUE                                          6
#define GLX_BAD_VISUAL                                         4
#define GLX_BIND_TO_MIPMAP_TEXTURE_EXT                         0x20D2
#define GLX_BIND_TO_TEXTURE_RGBA_EXT                           0x20D1
#define GLX_BIND_TO_TEXTURE_RGB_EXT                            0x20D0
#define GLX_BIND_TO_TEXTURE_TARGETS_EXT                        0x20D3
#define GLX_BLUE_SIZE                                          10
#define GLX_BUFFER_SIZE                                        2
// The BIT form belongs in a GLX_RENDER_TYPE mask, while the TYPE form is a single choice passed as
// renderType. They are not interchangeable: 0x2 against 0x8015 here, and 0x1 against 0x8014 for
// RGBA.
#define GLX_COLOR_INDEX_BIT                                    0x00000002
#define GLX_COLOR_INDEX_TYPE                                   0x8015
#define GLX_CONFIG_CAVEAT                                      0x20
#define GLX_CONTEXT_ALLOW_BUFFER_BYTE_ORDER_MISMATCH_ARB       0x2095
#define GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB              0x00000002
// Profile bits and context flag bits overlap: 1 means core profile under
// GLX_CONTEXT_PROFILE_MASK_ARB but debug under GLX_CONTEXT_FLAGS_ARB. A bit placed under the wrong
// attribute is therefore read as something else.
#define GLX_CONTEXT_CORE_PROFILE_BIT_ARB                       0x00000001
#define GLX_CONTEXT_DEBUG_BIT_ARB                              0x00000001
// Shares its value with GLX_CONTEXT_ES_PROFILE_BIT_EXT, so the bit alone does not say which ES
// version is wanted; the major and minor version attributes do.
#define GLX_CONTEXT_ES2_PROFILE_BIT_EXT                        0x00000004
#define GLX_CONTEXT_ES_PROFILE_BIT_EXT                         0x00000004
#define GLX_CONTEXT_FLAGS_ARB                                  0x2094
#define GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB                 0x00000002
#define GLX_CONTEXT_MAJOR_VERSION_ARB                          0x2091
#define GLX_CONTEXT_MINOR_VERSION_ARB                          0x2092
#define GLX_CONTEXT_MULTIGPU_ATTRIB_AFR_NV                     0x20AC
#define GLX_CONTEXT_MULTIGPU_ATTRIB_MULTICAST_NV               0x20AD
#define GLX_CONTEXT_MULTIGPU_ATTRIB_MULTI_DISPLAY_MULTICAST_NV 0x20AE
#define GLX_CONTEXT_MULTIGPU_ATTRIB_NV                         0x20AA
#define GLX_CONTEXT_MULTIGPU_ATTRIB_SINGLE_NV                  0x20AB
#define GLX_CONTEXT_OPENGL_NO_ERROR_ARB                        0x31B3
#define GLX_CONTEXT_PRIORITY_HIGH_EXT                          0x3101
#define GLX_CONTEXT_PRIORITY_LEVEL_EXT                         0x3100
#define GLX_CONTEXT_PRIORITY_LOW_EXT                           0x3103
#define GLX_CONTEXT_PRIORITY_MEDIUM_EXT                        0x3102
#define GLX_CONTEXT_PROFILE_MASK_ARB                           0x9126
#define GLX_CONTEXT_RELEASE_BEHAVIOR_ARB                       0x2097
#define GLX_CONTEXT_RELEASE_BEHAVIOR_FLUSH_ARB                 0x2098
// Zero is a value here, not a list terminator. Lists are read in pairs, so in {0x2097, 0, 0} the
// first 0 belongs to the release behaviour attribute and the second ends the list.
#define GLX_CONTEXT_RELEASE_BEHAVIOR_NONE_ARB                  0
#define GLX_CONTEXT_RESET_ISOLATION_BIT_ARB                    0x00000008
#define GLX_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB            0x8256
#define GLX_CONTEXT_ROBUST_ACCESS_BIT_ARB                      0x00000004
#define GLX_DAMAGED                                            0x8020
#define GLX_DEPTH_BUFFER_BIT                                   0x00000020
#define GLX_DEPTH_SIZE                                         12
#define GLX_DIRECT_COLOR                                       0x8003
// As a 32-bit pattern this is -1 in an int attribute list. The literal itself is unsigned, so C++
// list initialisation of an int array needs a cast to avoid a narrowing error.
#define GLX_DONT_CARE                                          0xFFFFFFFF
// In a glXChooseVisual list this stands alone, but in a glXChooseFBConfig list it needs a value
// after it. Writing True after it in the former would make that 1 be read as a new attribute,
// GLX_USE_GL.
#define GLX_DOUBLEBUFFER                                       5
// Its value is a mask of the window, pixmap and pbuffer bits; a config usable for all three has 1
// | 2 | 4 = 7.
#define GLX_DRAWABLE_TYPE                                      0x8010
#define GLX_EVENT_MASK                                         0x801F
#define GLX_EXTENSIONS                                         3
#define GLX_FBCONFIG_ID                                        0x8013
#define GLX_FLOAT_COMPONENTS_NV                                0x20B0
#define GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB                       0x20B2
#define GLX_FRAMEBUFFER_SRGB_CAPABLE_EXT                       0x20B2
#define GLX_FRONT_LEFT_BUFFER_BIT                              0x00000001
#define GLX_FRONT_LEFT_EXT                                     0x20DE
#define GLX_FRONT_RIGHT_BUFFER_BIT                             0x00000002
#define GLX_FRONT_RIGHT_EXT                                    0x20DF
#define GLX_GRAY_SCALE                                         0x8006
#define GLX_GREEN_SIZE                                         9
#define GLX_HEIGHT                                             0x801E
#define GLX_LARGEST_PBUFFER                                    0x801C
#define GLX_LEVEL                                              3
#define GLX_MAX_PBUFFER_HEIGHT                                 0x8017
#define GLX_MAX_PBUFFER_PIXELS                                 0x8018
#define GLX_MAX_PBUFFER_WIDTH                                  0x8016
#define GLX_MAX_SWAP_INTERVAL_EXT                              0x20F2
#define GLX_MIPMAP_TEXTURE_EXT                                 0x20D7
// A nonzero token used as an attribute value. It is not X's None, which is 0 and ends attribute
// lists.
#define GLX_NONE                                               0x8000
#define GLX_NON_CONFORMANT_CONFIG                              0x800D
#define GLX_NO_EXTENSION                                       3
#define GLX_PBUFFER                                            0x8023
#define GLX_PBUFFER_BIT                                        0x00000004
// An event selection bit for glXSelectEvent, not one of the buffer bits.
#define GLX_PBUFFER_CLOBBER_MASK                               0x08000000
// Requests a size when a pbuffer is created. Reading the size of an existing drawable uses
// GLX_HEIGHT instead, and a config's upper limit is GLX_MAX_PBUFFER_HEIGHT.
#define GLX_PBUFFER_HEIGHT                                     0x8040
#define GLX_PBUFFER_WIDTH                                      0x8041
#define GLX_PIXMAP_BIT                                         0x00000002
#define GLX_PRESERVED_CONTENTS                                 0x801B
#define GLX_PSEUDO_COLOR                                       0x8004
#define GLX_RED_SIZE                                           8
#define GLX_RENDER_TYPE                                        0x8011
#define GLX_RGBA                                               4
#define GLX_RGBA_BIT                                           0x00000001
#define GLX_RGBA_TYPE                                          0x8014
// Hexadecimal 0x186a1 is 100001, the same number as the ARB and SGIS names, so they can be mixed
// freely. The 3DFX token has a different value and cannot.
#define GLX_SAMPLES                                            0x186a1
#define GLX_SAMPLES_3DFX                                       0x8051
#define GLX_SAMPLES_ARB                                        100001
#define GLX_SAMPLES_SGIS                                       100001
#define GLX_SAMPLE_BUFFERS                                     0x186a0
#define GLX_SAMPLE_BUFFERS_3DFX                                0x8050
#define GLX_SAMPLE_BUFFERS_ARB                                 100000
#define GLX_SAMPLE_BUFFERS_BIT_SGIX                            0x00000100
#define GLX_SAMPLE_BUFFERS_SGIS                                100000
#define GLX_SAVED                                              0x8021
#define GLX_SCREEN                                             0x800C
#define GLX_SLOW_CONFIG                                        0x8001
#define GLX_STATIC_COLOR                                       0x8005
#define GLX_STATIC_GRAY                                        0x8007
#define GLX_STENCIL_BUFFER_BIT                                 0x00000040
#define GLX_STENCIL_SIZE                                       13
#define GLX_STEREO                                             6
#define GLX_SWAP_INTERVAL_EXT                                  0x20F1
// The texture BIT names form the mask reported for GLX_BIND_TO_TEXTURE_TARGETS_EXT, whereas
// GLX_TEXTURE_TARGET_EXT takes one of the full tokens such as GLX_TEXTURE_1D_EXT.
#define GLX_TEXTURE_1D_BIT_EXT                                 0x00000001
#define GLX_TEXTURE_1D_EXT                                     0x20DB
#define GLX_TEXTURE_2D_BIT_EXT                                 0x00000002
#define GLX_TEXTURE_2D_EXT                                     0x20DC
#define GLX_TEXTURE_FORMAT_EXT                                 0x20D5
#define GLX_TEXTURE_FORMAT_NONE_EXT                            0x20D8
#define GLX_TEXTURE_FORMAT_RGBA_EXT                            0x20DA
#define GLX_TEXTURE_FORMAT_RGB_EXT                             0x20D9
#define GLX_TEXTURE_RECTANGLE_BIT_EXT                          0x00000004
#define GLX_TEXTURE_RECTANGLE_EXT                              0x20DD
#define GLX_TEXTURE_TARGET_EXT                                 0x20D6
#define GLX_TRANSPARENT_ALPHA_VALUE                            0x28
#define GLX_TRANSPARENT_BLUE_VALUE                             0x27
#define GLX_TRANSPARENT_GREEN_VALUE                            0x26
#define GLX_TRANSPARENT_INDEX                                  0x8009
#define GLX_TRANSPARENT_INDEX_VALUE                            0x24
#define GLX_TRANSPARENT_RED_VALUE                              0x25
#define GLX_TRANSPARENT_RGB                                    0x8008
#define GLX_TRANSPARENT_TYPE                                   0x23
#define GLX_TRUE_COLOR                                         0x8002
#define GLX_USE_GL                                             1
#define GLX_VENDOR                                             1
#define GLX_VERSION                                            2
// The version macros say only what this header declares. What the display supports must be asked
// at run time with glXQueryVersion.
#define GLX_VERSION_1_1                                        1
#define GLX_VERSION_1_2                                        1
#define GLX_VERSION_1_3                                        1
#define GLX_VERSION_1_4                                        1
#define GLX_VISUAL_ID                                          0x800B
#define GLX_WIDTH                                              0x801D
#define GLX_WINDOW                                             0x8022
#define GLX_WINDOW_BIT                                         0x00000001
#define GLX_X_RENDERABLE                                       0x8012
#define GLX_X_VISUAL_TYPE                                      0x22
#define GLX_Y_INVERTED_EXT                                     0x20D4

// Error numbers, added to the error base that glXQueryExtension reports.
#define GLXBadContext                0
#define GLXBadContextState           1
#define GLXBadDrawable               2
#define GLXBadPixmap                 3
#define GLXBadContextTag             4
#define GLXBadCurrentWindow          5
#define GLXBadRenderRequest          6
#define GLXBadLargeRequest           7
#define GLXUnsupportedPrivateRequest 8
#define GLXBadFBConfig               9
#define GLXBadPbuffer                10
#define GLXBadCurrentDrawable        11
#define GLXBadWindow                 12
#define GLXBadProfileARB             13
// One more than the highest error number, so GLX errors span base to base + 13. With a base of
// 150, GLXBadFBConfig arrives as 159. Adding an error means raising this count too.
#define __GLX_NUMBER_ERRORS          14

// Events, added to the event base.
#define GLX_PbufferClobber     0
#define GLX_BufferSwapComplete 1
// This is the size of the reserved event range, base to base + 16, and not a count of the two
// events named above.
#define __GLX_NUMBER_EVENTS    17

// Field order and types are part of the binary interface with compiled programs, so inserting or
// reordering members breaks them.
typedef struct {
    int event_type;  // GLX_DAMAGED or GLX_SAVED
    int draw_type;   // GLX_WINDOW or GLX_PBUFFER
    unsigned long serial;
    Bool send_event;
    Display *display;
    GLXDrawable drawable;
    // Mask of the affected buffers, built from the buffer bits above.
    unsigned int buffer_mask;
    // Meaningful only when GLX_AUX_BUFFERS_BIT is set in buffer_mask.
    unsigned int aux_buffer;
    int x, y;
    int width, height;
    // Number of further clobber events still to follow for the same change; 0 marks the last, as
    // with Expose events.
    int count;
} GLXPbufferClobberEvent;

typedef union __GLXEvent {
    GLXPbufferClobberEvent glxpbufferclobber;
    // Pads the union to 24 longs, the padding XEvent also uses, so an XEvent buffer can be viewed
    // as a GLXEvent. With 8-byte longs that is 192 bytes.
    long pad[24];
} GLXEvent;

// GLX 1.0 - 1.2.
XVisualInfo *glXChooseVisual(Display *dpy, int screen, int *attribList);
GLXContext glXCreateContext(Display *dpy, XVisualInfo *vis, GLXContext shareList, Bool direct);
// A context that is still current to a thread stays alive until it is released there, although its
// handle should not be used again.
void glXDestroyContext(Display *dpy, GLXContext ctx);
// Binds per thread, with one drawable for both drawing and reading. To release the current
// context, pass None and NULL together; giving only one of them is an error.
Bool glXMakeCurrent(Display *dpy, GLXDrawable drawable, GLXContext ctx);
void glXCopyContext(Display *dpy, GLXContext src, GLXContext dst, unsigned long mask);
void glXSwapBuffers(Display *dpy, GLXDrawable drawable);
GLXPixmap glXCreateGLXPixmap(Display *dpy, XVisualInfo *visual, Pixmap pixmap);
void glXDestroyGLXPixmap(Display *dpy, GLXPixmap pixmap);
// The error base comes first, the reverse of XQueryExtension, which reports the event base before
// it. Both are int pointers, so swapped arguments compile silently.
Bool glXQueryExtension(Display *dpy, int *errorBase, int *eventBase);
Bool glXQueryVersion(Display *dpy, int *major, int *minor);
Bool glXIsDirect(Display *dpy, GLXContext ctx);
// Returns 0 on success or a GLX_BAD_ style code; the answer itself comes back through value.
int glXGetConfig(Display *dpy, XVisualInfo *visual, int attrib, int *value);
GLXContext glXGetCurrentContext(void);
GLXDrawable glXGetCurrentDrawable(void);
void glXWaitGL(void);
void glXWaitX(void);
// Builds count display lists, one per glyph. With first 32, count 96 and listBase 1000, glyph 65
// lands in list 1000 + (65 - 32) = 1033.
void glXUseXFont(Font font, int first, int count, int listBase);
// The names are separated by spaces and must be matched whole. A plain substring search for
// GLX_ARB_create_context would also succeed on GLX_ARB_create_context_profile.
const char *glXQueryExtensionsString(Display *dpy, int screen);
const char *glXQueryServerString(Display *dpy, int screen, int name);
const char *glXGetClientString(Display *dpy, int name);
Display *glXGetCurrentDisplay(void);

// GLX 1.3.
GLXFBConfig *glXGetFBConfigs(Display *dpy, int screen, int *nelements);
// The caller frees the returned array with XFree. That releases only the array, so config handles
// copied out of it stay usable.
GLXFBConfig *glXChooseFBConfig(Display *dpy, int screen, const int *attribList, int *nitems);
int glXGetFBConfigAttrib(Display *dpy, GLXFBConfig config, int attribute, int *value);
// The result belongs to the caller and is freed with XFree; it is NULL when the config has no
// associated visual.
XVisualInfo *glXGetVisualFromFBConfig(Display *dpy, GLXFBConfig config);
GLXWindow glXCreateWindow(Display *dpy, GLXFBConfig config, Window win, const int *attribList);
// Ends only the GLX side; the X window given to glXCreateWindow remains and is destroyed
// separately.
void glXDestroyWindow(Display *dpy, GLXWindow win);
GLXPixmap glXCreatePixmap(Display *dpy, GLXFBConfig config, Pixmap pixmap, const int *attribList);
void glXDestroyPixmap(Display *dpy, GLXPixmap pixmap);
GLXPbuffer glXCreatePbuffer(Display *dpy, GLXFBConfig config, const int *attribList);
void glXDestroyPbuffer(Display *dpy, GLXPbuffer pbuf);
// Returns no status, unlike glXGetFBConfigAttrib, so a bad drawable or attribute is reported as an
// X error.
void glXQueryDrawable(Display *dpy, GLXDrawable draw, int attribute, unsigned int *value);
GLXContext glXCreateNewContext(Display *dpy, GLXFBConfig config, int renderType,
                               GLXContext shareList, Bool direct);
// The general form of glXMakeCurrent: pixel reads and copies can come from a different drawable
// than the one drawn to.
Bool glXMakeContextCurrent(Display *dpy, GLXDrawable draw, GLXDrawable read, GLXContext ctx);
GLXDrawable glXGetCurrentReadDrawable(void);
int glXQueryContext(Display *dpy, GLXContext ctx, int attribute, int *value);
// Replaces the client's earlier mask for this drawable, so keep existing bits by fetching them
// with glXGetSelectedEvent and ORing in the new one.
void glXSelectEvent(Display *dpy, GLXDrawable draw, unsigned long eventMask);
void glXGetSelectedEvent(Display *dpy, GLXDrawable draw, unsigned long *eventMask);

// GLX 1.4 and GLX_ARB_get_proc_address.
__GLXextFuncPtr glXGetProcAddress(const GLubyte *procName);
// A non-NULL result does not prove that the function is supported; check the version or extension
// string as well.
__GLXextFuncPtr glXGetProcAddressARB(const GLubyte *procName);

typedef __GLXextFuncPtr (*PFNGLXGETPROCADDRESSPROC)(const GLubyte *procName);
typedef __GLXextFuncPtr (*PFNGLXGETPROCADDRESSARBPROC)(const GLubyte *procName);

// GLX_ARB_create_context and GLX_ARB_create_context_profile (their tokens are above).
#define GLX_ARB_create_context         1
#define GLX_ARB_create_context_profile 1
// Use this type to cast the pointer obtained from glXGetProcAddressARB. An attribute list for a
// 4.5 core context is {0x2091, 4, 0x2092, 5, 0x9126, 1, 0}.
typedef GLXContext (*PFNGLXCREATECONTEXTATTRIBSARBPROC)(Display *dpy, GLXFBConfig config,
                                                        GLXContext shareContext, Bool direct,
                                                        const int *attribList);
#ifdef GLX_GLXEXT_PROTOTYPES
// Declared only if GLX_GLXEXT_PROTOTYPES is defined before the header is first included; later
// definitions have no effect because of the include guard.
GLXContext glXCreateContextAttribsARB(Display *dpy, GLXFBConfig config, GLXContext shareContext,
                                      Bool direct, const int *attribList);
#endif

#ifdef __cplusplus
}
#endif

#endif
