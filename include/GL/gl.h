/* libVexa: OpenGL 1.1 interface with GL_ARB_multitexture and GL_EXT_abgr. */
#ifndef VEXA_GL_GL_H
#define VEXA_GL_GL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Feature macros are defined as 1 so that both #ifdef and #if tests work on them. They describe
   only what can be compiled. A program still has to read GL_VERSION and GL_EXTENSIONS through
   glGetString with a current context before it relies on a feature at run time. */
#define GL_VERSION_1_1      1
#define GL_ARB_multitexture 1
#define GL_EXT_abgr         1

/* Enumerants are macros passed as plain unsigned integers, not members of a C enum, so the
   compiler accepts the wrong group of constants without a warning. The mistake shows up only at
   run time, usually as GL_INVALID_ENUM from glGetError. */
typedef unsigned int GLenum;
/* One byte wide. Array results such as those of glGetBooleanv and glAreTexturesResident are packed
   one byte per element, so an int array passed through a cast would receive four results in its
   first element. */
typedef unsigned char GLboolean;
/* Must keep at least 32 bits: GL_MULTISAMPLE_BIT sits at bit 29, and GL_ALL_ATTRIB_BITS sets the
   whole range 0xFFFFFFFF. */
typedef unsigned int GLbitfield;
typedef void GLvoid;
/* Spelled with an explicit signed because the signedness of plain char is left to the
   implementation. On a target where char is unsigned, a component of -1 would otherwise arrive as
   255. */
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
/* Signed although it holds counts and sizes. A negative result from a caller's arithmetic
   therefore stays recognisable as negative, which GL reports as GL_INVALID_VALUE, instead of
   turning into a huge unsigned count. */
typedef int GLsizei;
typedef float GLfloat;
/* An ordinary float: the type itself clamps nothing. The name marks parameters that GL brings into
   the range 0 to 1 when the call is made, so 1.5 given to glClearColor acts as 1.0. GLclampd does
   the same job for double. */
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;

/* Constants */
#define GL_ARB_imaging                   1
/* Zero is shared by GL_FALSE, GL_ZERO, GL_NONE, GL_NO_ERROR and GL_POINTS, and one by GL_TRUE,
   GL_ONE and GL_LINES. A value has meaning only together with the parameter it is passed to, so a
   number alone cannot be mapped back to one name. */
#define GL_FALSE                         0
#define GL_TRUE                          1
/* The type tokens are consecutive, but their order does not give the element size: 0x1405 and
   0x1406 are 4 bytes wide, 0x1407 is 2 and 0x140A is 8. Code that needs a size has to switch on
   the token. */
#define GL_BYTE                          0x1400
#define GL_UNSIGNED_BYTE                 0x1401
#define GL_SHORT                         0x1402
#define GL_UNSIGNED_SHORT                0x1403
#define GL_INT                           0x1404
#define GL_UNSIGNED_INT                  0x1405
#define GL_FLOAT                         0x1406
/* These three are for glCallLists only. Each list offset is assembled from unsigned bytes with the
   most significant first, whatever the byte order of the machine: with GL_2_BYTES the bytes 1, 2
   give 1 * 256 + 2 = 258, to which the list base is then added. */
#define GL_2_BYTES                       0x1407
#define GL_3_BYTES                       0x1408
#define GL_4_BYTES                       0x1409
#define GL_DOUBLE                        0x140A
/* Primitive modes run without gaps from 0 to 9, so they can index a table. Strips and fans share
   vertices: 6 vertices make 2 separate triangles but 4 in a strip or fan (n - 2). Vertices left
   over at the end that do not complete a primitive are ignored. */
#define GL_POINTS                        0x0000
#define GL_LINES                         0x0001
#define GL_LINE_LOOP                     0x0002
#define GL_LINE_STRIP                    0x0003
#define GL_TRIANGLES                     0x0004
#define GL_TRIANGLE_STRIP                0x0005
#define GL_TRIANGLE_FAN                  0x0006
#define GL_QUADS                         0x0007
#define GL_QUAD_STRIP                    0x0008
#define GL_POLYGON                       0x0009
/* Array names from here to GL_EDGE_FLAG_ARRAY are client state. They are switched with
   glEnableClientState and glDisableClientState; glEnable does not take them. */
#define GL_VERTEX_ARRAY                  0x8074
#define GL_NORMAL_ARRAY                  0x8075
#define GL_COLOR_ARRAY                   0x8076
#define GL_INDEX_ARRAY                   0x8077
#define GL_TEXTURE_COORD_ARRAY           0x8078
#define GL_EDGE_FLAG_ARRAY               0x8079
#define GL_VERTEX_ARRAY_SIZE             0x807A
#define GL_VERTEX_ARRAY_TYPE             0x807B
#define GL_VERTEX_ARRAY_STRIDE           0x807C
/* There is no size query for normals because a normal has three components by definition, and
   glNormalPointer accordingly has no size parameter. The index array lacks one too, and edge flags
   have neither size nor type. */
#define GL_NORMAL_ARRAY_TYPE             0x807E
#define GL_NORMAL_ARRAY_STRIDE           0x807F
#define GL_COLOR_ARRAY_SIZE              0x8081
#define GL_COLOR_ARRAY_TYPE              0x8082
#define GL_COLOR_ARRAY_STRIDE            0x8083
#define GL_INDEX_ARRAY_TYPE              0x8085
#define GL_INDEX_ARRAY_STRIDE            0x8086
#define GL_TEXTURE_COORD_ARRAY_SIZE      0x8088
#define GL_TEXTURE_COORD_ARRAY_TYPE      0x8089
#define GL_TEXTURE_COORD_ARRAY_STRIDE    0x808A
#define GL_EDGE_FLAG_ARRAY_STRIDE        0x808C
/* The pointer names are read with glGetPointerv. The integer queries could not return them whole,
   since a GLint has 32 bits and an address on a 64-bit target has 64. */
#define GL_VERTEX_ARRAY_POINTER          0x808E
#define GL_NORMAL_ARRAY_POINTER          0x808F
#define GL_COLOR_ARRAY_POINTER           0x8090
#define GL_INDEX_ARRAY_POINTER           0x8091
#define GL_TEXTURE_COORD_ARRAY_POINTER   0x8092
#define GL_EDGE_FLAG_ARRAY_POINTER       0x8093
/* Each name lists the fields in memory order. A stride of 0 means tightly packed: GL_C4UB_V3F is 4
   colour bytes plus 3 floats, 4 + 12 = 16 bytes per vertex, and GL_T2F_C4F_N3F_V3F is 2 + 4 + 3 +
   3 = 12 floats, 48 bytes. */
#define GL_V2F                           0x2A20
#define GL_V3F                           0x2A21
#define GL_C4UB_V2F                      0x2A22
#define GL_C4UB_V3F                      0x2A23
#define GL_C3F_V3F                       0x2A24
#define GL_N3F_V3F                       0x2A25
#define GL_C4F_N3F_V3F                   0x2A26
#define GL_T2F_V3F                       0x2A27
#define GL_T4F_V4F                       0x2A28
#define GL_T2F_C4UB_V3F                  0x2A29
#define GL_T2F_C3F_V3F                   0x2A2A
#define GL_T2F_N3F_V3F                   0x2A2B
#define GL_T2F_C4F_N3F_V3F               0x2A2C
#define GL_T4F_C4F_N3F_V4F               0x2A2D
/* The mode selects which matrix stack later matrix calls change, and it stays selected until the
   next glMatrixMode. Code that leaves it on GL_PROJECTION makes the next glTranslatef alter the
   projection. */
#define GL_MATRIX_MODE                   0x0BA0
#define GL_MODELVIEW                     0x1700
#define GL_PROJECTION                    0x1701
#define GL_TEXTURE                       0x1702
#define GL_POINT_SMOOTH                  0x0B10
#define GL_POINT_SIZE                    0x0B11
#define GL_POINT_SIZE_GRANULARITY        0x0B13
/* Returns two values, smallest and largest, so the destination needs room for two elements.
   GL_LINE_WIDTH_RANGE works the same way, while the granularity queries return one. */
#define GL_POINT_SIZE_RANGE              0x0B12
#define GL_LINE_SMOOTH                   0x0B20
#define GL_LINE_STIPPLE                  0x0B24
#define GL_LINE_STIPPLE_PATTERN          0x0B25
#define GL_LINE_STIPPLE_REPEAT           0x0B26
#define GL_LINE_WIDTH                    0x0B21
#define GL_LINE_WIDTH_GRANULARITY        0x0B23
#define GL_LINE_WIDTH_RANGE              0x0B22
/* Not to be confused with GL_POINTS and GL_LINES. These singular names are fill modes for
   glPolygonMode, and the plural ones are primitives for glBegin and the draw calls. */
#define GL_POINT                         0x1B00
#define GL_LINE                          0x1B01
#define GL_FILL                          0x1B02
#define GL_CW                            0x0900
#define GL_CCW                           0x0901
/* Used in two roles: as a polygon face for culling and materials, and as a colour buffer for
   glDrawBuffer and glReadBuffer. The third member of the set, GL_FRONT_AND_BACK, stands with the
   lighting names. */
#define GL_FRONT                         0x0404
#define GL_BACK                          0x0405
#define GL_POLYGON_MODE                  0x0B40
#define GL_POLYGON_SMOOTH                0x0B41
#define GL_POLYGON_STIPPLE               0x0B42
#define GL_EDGE_FLAG                     0x0B43
#define GL_CULL_FACE                     0x0B44
#define GL_CULL_FACE_MODE                0x0B45
#define GL_FRONT_FACE                    0x0B46
#define GL_POLYGON_OFFSET_FACTOR         0x8038
#define GL_POLYGON_OFFSET_UNITS          0x2A00
/* Offset is enabled separately for each fill mode, so a polygon drawn in GL_LINE mode is shifted
   only when GL_POLYGON_OFFSET_LINE is on; GL_POLYGON_OFFSET_FILL has no effect on it. */
#define GL_POLYGON_OFFSET_POINT          0x2A01
#define GL_POLYGON_OFFSET_LINE           0x2A02
#define GL_POLYGON_OFFSET_FILL           0x8037
#define GL_COMPILE                       0x1300
#define GL_COMPILE_AND_EXECUTE           0x1301
#define GL_LIST_BASE                     0x0B32
#define GL_LIST_INDEX                    0x0B33
#define GL_LIST_MODE                     0x0B30
/* The low three bits form a truth table: 1 passes on less, 2 on equal, 4 on greater. GL_LEQUAL is
   1 + 2 = 3, GL_NOTEQUAL is 1 + 4 = 5 and GL_ALWAYS is 7. The depth, alpha and stencil tests share
   these names. */
#define GL_NEVER                         0x0200
#define GL_LESS                          0x0201
#define GL_EQUAL                         0x0202
#define GL_LEQUAL                        0x0203
#define GL_GREATER                       0x0204
#define GL_NOTEQUAL                      0x0205
#define GL_GEQUAL                        0x0206
#define GL_ALWAYS                        0x0207
#define GL_DEPTH_TEST                    0x0B71
#define GL_DEPTH_BITS                    0x0D56
#define GL_DEPTH_CLEAR_VALUE             0x0B73
#define GL_DEPTH_FUNC                    0x0B74
#define GL_DEPTH_RANGE                   0x0B70
#define GL_DEPTH_WRITEMASK               0x0B72
#define GL_DEPTH_COMPONENT               0x1902
#define GL_LIGHTING                      0x0B50
/* Light i is GL_LIGHT0 + i, so loops can compute the name. The bound at run time is GL_MAX_LIGHTS,
   which GL guarantees to be at least the 8 named here. */
#define GL_LIGHT0                        0x4000
#define GL_LIGHT1                        0x4001
#define GL_LIGHT2                        0x4002
#define GL_LIGHT3                        0x4003
#define GL_LIGHT4                        0x4004
#define GL_LIGHT5                        0x4005
#define GL_LIGHT6                        0x4006
#define GL_LIGHT7                        0x4007
#define GL_SPOT_EXPONENT                 0x1205
/* Valid cutoffs are 0 to 90 degrees, plus the special value 180, which turns the spot cone off and
   is the initial value. It measures from the axis to the edge, so 30 describes a cone 60 degrees
   wide. */
#define GL_SPOT_CUTOFF                   0x1206
#define GL_CONSTANT_ATTENUATION          0x1207
#define GL_LINEAR_ATTENUATION            0x1208
#define GL_QUADRATIC_ATTENUATION         0x1209
#define GL_AMBIENT                       0x1200
#define GL_DIFFUSE                       0x1201
#define GL_SPECULAR                      0x1202
#define GL_SHININESS                     0x1601
#define GL_EMISSION                      0x1600
#define GL_POSITION                      0x1203
#define GL_SPOT_DIRECTION                0x1204
/* A shorthand for setting two material colours with one call. It cannot be used to read them back,
   because a query must name either GL_AMBIENT or GL_DIFFUSE. */
#define GL_AMBIENT_AND_DIFFUSE           0x1602
#define GL_COLOR_INDEXES                 0x1603
#define GL_LIGHT_MODEL_TWO_SIDE          0x0B52
#define GL_LIGHT_MODEL_LOCAL_VIEWER      0x0B51
/* Takes four colour components, so it has to go through glLightModelfv or glLightModeliv. The
   forms without v pass a single number and suit only the one-valued light model settings. */
#define GL_LIGHT_MODEL_AMBIENT           0x0B53
#define GL_FRONT_AND_BACK                0x0408
#define GL_SHADE_MODEL                   0x0B54
#define GL_FLAT                          0x1D00
#define GL_SMOOTH                        0x1D01
#define GL_COLOR_MATERIAL                0x0B57
#define GL_COLOR_MATERIAL_FACE           0x0B55
#define GL_COLOR_MATERIAL_PARAMETER      0x0B56
/* Rescales normals to unit length after the modelview transform. Without it, a modelview matrix
   that scales also scales the normals, and the lighting becomes too bright or too dark. */
#define GL_NORMALIZE                     0x0BA1
#define GL_CLIP_PLANE0                   0x3000
#define GL_CLIP_PLANE1                   0x3001
#define GL_CLIP_PLANE2                   0x3002
#define GL_CLIP_PLANE3                   0x3003
#define GL_CLIP_PLANE4                   0x3004
#define GL_CLIP_PLANE5                   0x3005
#define GL_ACCUM_RED_BITS                0x0D58
#define GL_ACCUM_GREEN_BITS              0x0D59
#define GL_ACCUM_BLUE_BITS               0x0D5A
#define GL_ACCUM_ALPHA_BITS              0x0D5B
#define GL_ACCUM_CLEAR_VALUE             0x0B80
#define GL_ACCUM                         0x0100
/* Has two uses: an accumulation buffer operation, and the texture environment mode that
   GL_ARB_texture_env_add brings. The additive blend equation is a different constant, GL_FUNC_ADD. */
#define GL_ADD                           0x0104
#define GL_LOAD                          0x0101
#define GL_MULT                          0x0103
#define GL_RETURN                        0x0102
#define GL_ALPHA_TEST                    0x0BC0
#define GL_ALPHA_TEST_REF                0x0BC2
#define GL_ALPHA_TEST_FUNC               0x0BC1
#define GL_BLEND                         0x0BE2
#define GL_BLEND_SRC                     0x0BE1
#define GL_BLEND_DST                     0x0BE0
#define GL_ZERO                          0
#define GL_ONE                           1
/* From 0x0300 to 0x0307 the factors come in pairs, where the odd value is one minus the even one
   before it. With GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, a source of 1.0 with alpha 0.25 over
   0.4 gives 0.25 * 1.0 + 0.75 * 0.4 = 0.55. */
#define GL_SRC_COLOR                     0x0300
#define GL_ONE_MINUS_SRC_COLOR           0x0301
#define GL_SRC_ALPHA                     0x0302
#define GL_ONE_MINUS_SRC_ALPHA           0x0303
#define GL_DST_ALPHA                     0x0304
#define GL_ONE_MINUS_DST_ALPHA           0x0305
#define GL_DST_COLOR                     0x0306
#define GL_ONE_MINUS_DST_COLOR           0x0307
/* The colour factor is min(source alpha, 1 - destination alpha), so it needs a colour buffer that
   stores alpha. With source alpha 0.5 and destination alpha 0.8 the factor is 0.2. The alpha
   component itself uses a factor of 1. */
#define GL_SRC_ALPHA_SATURATE            0x0308
#define GL_FEEDBACK                      0x1C01
#define GL_RENDER                        0x1C00
#define GL_SELECT                        0x1C02
/* The type fixes how many floats each vertex takes in the feedback buffer. In RGBA mode these are
   2, 3, 3 + 4 = 7, 3 + 4 + 4 = 11 and 4 + 4 + 4 = 12, in the order of the five names. A parser
   must use the same type that was given to glFeedbackBuffer. */
#define GL_2D                            0x0600
#define GL_3D                            0x0601
#define GL_3D_COLOR                      0x0602
#define GL_3D_COLOR_TEXTURE              0x0603
#define GL_4D_COLOR_TEXTURE              0x0604
/* Tokens are stored in the feedback buffer as floats between the vertex data. A polygon token is
   followed by its vertex count, so a triangle in GL_3D layout takes 1 + 1 + 3 * 3 = 11 floats. */
#define GL_POINT_TOKEN                   0x0701
#define GL_LINE_TOKEN                    0x0702
#define GL_LINE_RESET_TOKEN              0x0707
#define GL_POLYGON_TOKEN                 0x0703
#define GL_BITMAP_TOKEN                  0x0704
#define GL_DRAW_PIXEL_TOKEN              0x0705
#define GL_COPY_PIXEL_TOKEN              0x0706
#define GL_PASS_THROUGH_TOKEN            0x0700
#define GL_FEEDBACK_BUFFER_POINTER       0x0DF0
#define GL_FEEDBACK_BUFFER_SIZE          0x0DF1
#define GL_FEEDBACK_BUFFER_TYPE          0x0DF2
#define GL_SELECTION_BUFFER_POINTER      0x0DF3
#define GL_SELECTION_BUFFER_SIZE         0x0DF4
#define GL_FOG                           0x0B60
#define GL_FOG_MODE                      0x0B65
#define GL_FOG_DENSITY                   0x0B62
#define GL_FOG_COLOR                     0x0B66
#define GL_FOG_INDEX                     0x0B61
#define GL_FOG_START                     0x0B63
#define GL_FOG_END                       0x0B64
/* Serves both as a fog mode and as a texture filter. As a fog mode the factor is (end - z) / (end
   - start): with start 10, end 50 and z 30 it is 20 / 40 = 0.5, an even mix of fragment and fog
   colour. */
#define GL_LINEAR                        0x2601
#define GL_EXP                           0x0800
#define GL_EXP2                          0x0801
#define GL_LOGIC_OP                      0x0BF1
/* Same value as GL_LOGIC_OP, the older name, so enabling either one switches the colour index
   operation. RGBA rendering needs GL_COLOR_LOGIC_OP. */
#define GL_INDEX_LOGIC_OP                0x0BF1
#define GL_COLOR_LOGIC_OP                0x0BF2
#define GL_LOGIC_OP_MODE                 0x0BF0
/* The low four bits are the truth table of the operation: 1 for source and destination both set, 2
   for source only, 4 for destination only, 8 for neither. GL_XOR is 2 + 4 = 6 and GL_COPY is 1 + 2
   = 3. While the colour logic operation is enabled it takes the place of blending. */
#define GL_CLEAR                         0x1500
#define GL_SET                           0x150F
#define GL_COPY                          0x1503
#define GL_COPY_INVERTED                 0x150C
#define GL_NOOP                          0x1505
#define GL_INVERT                        0x150A
#define GL_AND                           0x1501
#define GL_NAND                          0x150E
#define GL_OR                            0x1507
#define GL_NOR                           0x1508
#define GL_XOR                           0x1506
#define GL_EQUIV                         0x1509
#define GL_AND_REVERSE                   0x1502
#define GL_AND_INVERTED                  0x1504
#define GL_OR_REVERSE                    0x150B
#define GL_OR_INVERTED                   0x150D
#define GL_STENCIL_BITS                  0x0D57
#define GL_STENCIL_TEST                  0x0B90
#define GL_STENCIL_CLEAR_VALUE           0x0B91
#define GL_STENCIL_FUNC                  0x0B92
#define GL_STENCIL_VALUE_MASK            0x0B93
#define GL_STENCIL_FAIL                  0x0B94
#define GL_STENCIL_PASS_DEPTH_FAIL       0x0B95
#define GL_STENCIL_PASS_DEPTH_PASS       0x0B96
#define GL_STENCIL_REF                   0x0B97
#define GL_STENCIL_WRITEMASK             0x0B98
#define GL_STENCIL_INDEX                 0x1901
#define GL_KEEP                          0x1E00
#define GL_REPLACE                       0x1E01
/* Stops at the largest stencil value instead of wrapping, and GL_DECR likewise stops at 0.
   Counting algorithms that may pass these ends need GL_INCR_WRAP and GL_DECR_WRAP. GL_ZERO and
   GL_INVERT complete the set that glStencilOp accepts. */
#define GL_INCR                          0x1E02
#define GL_DECR                          0x1E03
#define GL_NONE                          0
#define GL_LEFT                          0x0406
#define GL_RIGHT                         0x0407
#define GL_FRONT_LEFT                    0x0400
#define GL_FRONT_RIGHT                   0x0401
#define GL_BACK_LEFT                     0x0402
#define GL_BACK_RIGHT                    0x0403
#define GL_AUX0                          0x0409
#define GL_AUX1                          0x040A
#define GL_AUX2                          0x040B
#define GL_AUX3                          0x040C
#define GL_COLOR_INDEX                   0x1900
#define GL_RED                           0x1903
#define GL_GREEN                         0x1904
#define GL_BLUE                          0x1905
#define GL_ALPHA                         0x1906
/* Reading pixels back in this format adds red, green and blue and clamps the sum, without
   weighting them: 0.2, 0.3 and 0.1 give 0.6, and a white pixel gives 1.0 instead of 3.0. */
#define GL_LUMINANCE                     0x1909
#define GL_LUMINANCE_ALPHA               0x190A
#define GL_ALPHA_BITS                    0x0D55
#define GL_RED_BITS                      0x0D52
#define GL_GREEN_BITS                    0x0D53
#define GL_BLUE_BITS                     0x0D54
#define GL_INDEX_BITS                    0x0D51
#define GL_SUBPIXEL_BITS                 0x0D50
#define GL_AUX_BUFFERS                   0x0C00
#define GL_READ_BUFFER                   0x0C02
#define GL_DRAW_BUFFER                   0x0C01
#define GL_DOUBLEBUFFER                  0x0C32
#define GL_STEREO                        0x0C33
/* A data type with one bit per pixel, valid only together with GL_COLOR_INDEX or GL_STENCIL_INDEX
   as the format. Rows still follow the alignment set by glPixelStorei. */
#define GL_BITMAP                        0x1A00
/* These three name whole buffers for glCopyPixels. Calls that transfer pixels to or from client
   memory use format names instead, such as GL_DEPTH_COMPONENT or GL_STENCIL_INDEX. */
#define GL_COLOR                         0x1800
#define GL_DEPTH                         0x1801
#define GL_STENCIL                       0x1802
#define GL_DITHER                        0x0BD0
#define GL_RGB                           0x1907
#define GL_RGBA                          0x1908
#define GL_MAX_LIST_NESTING              0x0B31
#define GL_MAX_EVAL_ORDER                0x0D30
#define GL_MAX_LIGHTS                    0x0D31
#define GL_MAX_CLIP_PLANES               0x0D32
#define GL_MAX_TEXTURE_SIZE              0x0D33
#define GL_MAX_PIXEL_MAP_TABLE           0x0D34
#define GL_MAX_ATTRIB_STACK_DEPTH        0x0D35
#define GL_MAX_MODELVIEW_STACK_DEPTH     0x0D36
#define GL_MAX_NAME_STACK_DEPTH          0x0D37
#define GL_MAX_PROJECTION_STACK_DEPTH    0x0D38
#define GL_MAX_TEXTURE_STACK_DEPTH       0x0D39
/* Returns two values, the largest width and the largest height. The other GL_MAX limits in this
   run return one. */
#define GL_MAX_VIEWPORT_DIMS             0x0D3A
#define GL_MAX_CLIENT_ATTRIB_STACK_DEPTH 0x0D3B
#define GL_ATTRIB_STACK_DEPTH            0x0BB0
#define GL_CLIENT_ATTRIB_STACK_DEPTH     0x0BB1
#define GL_COLOR_CLEAR_VALUE             0x0C22
#define GL_COLOR_WRITEMASK               0x0C23
#define GL_CURRENT_INDEX                 0x0B01
#define GL_CURRENT_COLOR                 0x0B00
#define GL_CURRENT_NORMAL                0x0B02
#define GL_CURRENT_RASTER_COLOR          0x0B04
#define GL_CURRENT_RASTER_DISTANCE       0x0B09
#define GL_CURRENT_RASTER_INDEX          0x0B05
#define GL_CURRENT_RASTER_POSITION       0x0B07
#define GL_CURRENT_RASTER_TEXTURE_COORDS 0x0B06
#define GL_CURRENT_RASTER_POSITION_VALID 0x0B08
#define GL_CURRENT_TEXTURE_COORDS        0x0B03
#define GL_INDEX_CLEAR_VALUE             0x0C20
#define GL_INDEX_MODE                    0x0C30
#define GL_INDEX_WRITEMASK               0x0C21
/* Returns 16 values in column-major order, so the translation of an ordinary transform is in
   elements 12, 13 and 14, not in 3, 7 and 11. GL_PROJECTION_MATRIX and GL_TEXTURE_MATRIX use the
   same layout. */
#define GL_MODELVIEW_MATRIX              0x0BA6
#define GL_MODELVIEW_STACK_DEPTH         0x0BA3
#define GL_NAME_STACK_DEPTH              0x0D70
#define GL_PROJECTION_MATRIX             0x0BA7
#define GL_PROJECTION_STACK_DEPTH        0x0BA4
#define GL_RENDER_MODE                   0x0C40
#define GL_RGBA_MODE                     0x0C31
#define GL_TEXTURE_MATRIX                0x0BA8
#define GL_TEXTURE_STACK_DEPTH           0x0BA5
#define GL_VIEWPORT                      0x0BA2
#define GL_AUTO_NORMAL                   0x0D80
/* The final digit is the number of components per control point, which is also the smallest stride
   that keeps points apart. The two-dimensional names are these plus 0x20: GL_MAP1_VERTEX_3 is
   0x0D97 and GL_MAP2_VERTEX_3 is 0x0DB7. */
#define GL_MAP1_COLOR_4                  0x0D90
#define GL_MAP1_INDEX                    0x0D91
#define GL_MAP1_NORMAL                   0x0D92
#define GL_MAP1_TEXTURE_COORD_1          0x0D93
#define GL_MAP1_TEXTURE_COORD_2          0x0D94
#define GL_MAP1_TEXTURE_COORD_3          0x0D95
#define GL_MAP1_TEXTURE_COORD_4          0x0D96
#define GL_MAP1_VERTEX_3                 0x0D97
#define GL_MAP1_VERTEX_4                 0x0D98
#define GL_MAP2_COLOR_4                  0x0DB0
#define GL_MAP2_INDEX                    0x0DB1
#define GL_MAP2_NORMAL                   0x0DB2
#define GL_MAP2_TEXTURE_COORD_1          0x0DB3
#define GL_MAP2_TEXTURE_COORD_2          0x0DB4
#define GL_MAP2_TEXTURE_COORD_3          0x0DB5
#define GL_MAP2_TEXTURE_COORD_4          0x0DB6
#define GL_MAP2_VERTEX_3                 0x0DB7
#define GL_MAP2_VERTEX_4                 0x0DB8
#define GL_MAP1_GRID_DOMAIN              0x0DD0
#define GL_MAP1_GRID_SEGMENTS            0x0DD1
#define GL_MAP2_GRID_DOMAIN              0x0DD2
#define GL_MAP2_GRID_SEGMENTS            0x0DD3
/* The result size depends on the map: order times components for one dimension, and the product of
   both orders times components for two. A 4 by 4 GL_MAP2_VERTEX_3 patch writes 4 * 4 * 3 = 48
   values, so query GL_ORDER before allocating. */
#define GL_COEFF                         0x0A00
#define GL_ORDER                         0x0A01
#define GL_DOMAIN                        0x0A02
#define GL_PERSPECTIVE_CORRECTION_HINT   0x0C50
#define GL_POINT_SMOOTH_HINT             0x0C51
#define GL_LINE_SMOOTH_HINT              0x0C52
#define GL_POLYGON_SMOOTH_HINT           0x0C53
#define GL_FOG_HINT                      0x0C54
#define GL_DONT_CARE                     0x1100
#define GL_FASTEST                       0x1101
#define GL_NICEST                        0x1102
#define GL_SCISSOR_BOX                   0x0C10
#define GL_SCISSOR_TEST                  0x0C11
#define GL_MAP_COLOR                     0x0D10
#define GL_MAP_STENCIL                   0x0D11
#define GL_INDEX_SHIFT                   0x0D12
#define GL_INDEX_OFFSET                  0x0D13
/* Pixel transfer multiplies by the scale first and adds the bias afterwards: 0.8 with scale 0.5
   and bias 0.25 becomes 0.65. The defaults of 1 and 0 leave colours unchanged. */
#define GL_RED_SCALE                     0x0D14
#define GL_RED_BIAS                      0x0D15
#define GL_GREEN_SCALE                   0x0D18
#define GL_GREEN_BIAS                    0x0D19
#define GL_BLUE_SCALE                    0x0D1A
#define GL_BLUE_BIAS                     0x0D1B
#define GL_ALPHA_SCALE                   0x0D1C
#define GL_ALPHA_BIAS                    0x0D1D
#define GL_DEPTH_SCALE                   0x0D1E
#define GL_DEPTH_BIAS                    0x0D1F
/* Each size query is the name of its table plus 0x40, as in 0x0C71 and 0x0CB1. Read the size
   before calling glGetPixelMapfv, because that call writes as many entries as the table holds. */
#define GL_PIXEL_MAP_S_TO_S_SIZE         0x0CB1
#define GL_PIXEL_MAP_I_TO_I_SIZE         0x0CB0
#define GL_PIXEL_MAP_I_TO_R_SIZE         0x0CB2
#define GL_PIXEL_MAP_I_TO_G_SIZE         0x0CB3
#define GL_PIXEL_MAP_I_TO_B_SIZE         0x0CB4
#define GL_PIXEL_MAP_I_TO_A_SIZE         0x0CB5
#define GL_PIXEL_MAP_R_TO_R_SIZE         0x0CB6
#define GL_PIXEL_MAP_G_TO_G_SIZE         0x0CB7
#define GL_PIXEL_MAP_B_TO_B_SIZE         0x0CB8
#define GL_PIXEL_MAP_A_TO_A_SIZE         0x0CB9
#define GL_PIXEL_MAP_S_TO_S              0x0C71
#define GL_PIXEL_MAP_I_TO_I              0x0C70
#define GL_PIXEL_MAP_I_TO_R              0x0C72
#define GL_PIXEL_MAP_I_TO_G              0x0C73
#define GL_PIXEL_MAP_I_TO_B              0x0C74
#define GL_PIXEL_MAP_I_TO_A              0x0C75
#define GL_PIXEL_MAP_R_TO_R              0x0C76
#define GL_PIXEL_MAP_G_TO_G              0x0C77
#define GL_PIXEL_MAP_B_TO_B              0x0C78
#define GL_PIXEL_MAP_A_TO_A              0x0C79
/* Pack settings apply when GL writes to client memory, unpack settings when it reads from it. The
   alignment is 1, 2, 4 or 8 and starts at 4, so an RGB byte row 5 pixels wide takes 15 bytes
   rounded up to 16. Tightly packed data of such widths needs an alignment of 1. */
#define GL_PACK_ALIGNMENT                0x0D05
#define GL_PACK_LSB_FIRST                0x0D01
#define GL_PACK_ROW_LENGTH               0x0D02
#define GL_PACK_SKIP_PIXELS              0x0D04
#define GL_PACK_SKIP_ROWS                0x0D03
#define GL_PACK_SWAP_BYTES               0x0D00
#define GL_UNPACK_ALIGNMENT              0x0CF5
#define GL_UNPACK_LSB_FIRST              0x0CF1
/* A row length of 0 means that the rows are as wide as the image being transferred. To upload a
   16-pixel-wide part of a 64-pixel-wide picture, set this to 64 and choose the corner with the two
   skip values. */
#define GL_UNPACK_ROW_LENGTH             0x0CF2
#define GL_UNPACK_SKIP_PIXELS            0x0CF4
#define GL_UNPACK_SKIP_ROWS              0x0CF3
#define GL_UNPACK_SWAP_BYTES             0x0CF0
#define GL_ZOOM_X                        0x0D16
#define GL_ZOOM_Y                        0x0D17
#define GL_TEXTURE_ENV                   0x2300
#define GL_TEXTURE_ENV_MODE              0x2200
#define GL_TEXTURE_1D                    0x0DE0
#define GL_TEXTURE_2D                    0x0DE1
#define GL_TEXTURE_WRAP_S                0x2802
#define GL_TEXTURE_WRAP_T                0x2803
#define GL_TEXTURE_MAG_FILTER            0x2800
/* Accepts the mipmap filters as well as GL_NEAREST and GL_LINEAR; the magnification filter accepts
   only those two. The initial value, GL_NEAREST_MIPMAP_LINEAR, needs a full set of levels, so a
   texture with only level 0 acts as if texturing were off until this is changed. */
#define GL_TEXTURE_MIN_FILTER            0x2801
#define GL_TEXTURE_ENV_COLOR             0x2201
#define GL_TEXTURE_GEN_S                 0x0C60
#define GL_TEXTURE_GEN_T                 0x0C61
#define GL_TEXTURE_GEN_R                 0x0C62
#define GL_TEXTURE_GEN_Q                 0x0C63
#define GL_TEXTURE_GEN_MODE              0x2500
#define GL_TEXTURE_BORDER_COLOR          0x1004
/* Width, height, border and the component sizes belong to a single mipmap level. They are read
   with glGetTexLevelParameteriv, not with glGetTexParameteriv. */
#define GL_TEXTURE_WIDTH                 0x1000
#define GL_TEXTURE_HEIGHT                0x1001
#define GL_TEXTURE_BORDER                0x1005
#define GL_TEXTURE_COMPONENTS            0x1003
#define GL_TEXTURE_RED_SIZE              0x805C
#define GL_TEXTURE_GREEN_SIZE            0x805D
#define GL_TEXTURE_BLUE_SIZE             0x805E
#define GL_TEXTURE_ALPHA_SIZE            0x805F
#define GL_TEXTURE_LUMINANCE_SIZE        0x8060
#define GL_TEXTURE_INTENSITY_SIZE        0x8061
/* The word before MIPMAP is the filter inside a level, the word after it the choice between
   levels. The low two bits say the same: bit 0 is linear within a level, bit 1 linear between
   levels, so GL_LINEAR_MIPMAP_LINEAR is 0x2703. */
#define GL_NEAREST_MIPMAP_NEAREST        0x2700
#define GL_NEAREST_MIPMAP_LINEAR         0x2702
#define GL_LINEAR_MIPMAP_NEAREST         0x2701
#define GL_LINEAR_MIPMAP_LINEAR          0x2703
#define GL_OBJECT_LINEAR                 0x2401
#define GL_OBJECT_PLANE                  0x2501
#define GL_EYE_LINEAR                    0x2400
/* An eye plane is multiplied by the inverse of the modelview matrix in force when glTexGenfv is
   called. It has to be set again if it should follow a later camera; an object plane is used as
   given. */
#define GL_EYE_PLANE                     0x2502
#define GL_SPHERE_MAP                    0x2402
#define GL_DECAL                         0x2101
#define GL_MODULATE                      0x2100
#define GL_NEAREST                       0x2600
#define GL_REPEAT                        0x2901
/* Limits coordinates to 0 to 1, so linear filtering at the edge can still take in the border
   colour. GL_CLAMP_TO_EDGE avoids that seam. */
#define GL_CLAMP                         0x2900
#define GL_S                             0x2000
#define GL_T                             0x2001
#define GL_R                             0x2002
#define GL_Q                             0x2003
#define GL_VENDOR                        0x1F00
#define GL_RENDERER                      0x1F01
#define GL_VERSION                       0x1F02
#define GL_EXTENSIONS                    0x1F03
#define GL_NO_ERROR                      0
/* Errors are recorded and do not interrupt the program. Apart from GL_OUT_OF_MEMORY, whose effects
   are undefined, the offending call is ignored and changes no state, so a failure often shows up
   as something missing in the picture. */
#define GL_INVALID_ENUM                  0x0500
#define GL_INVALID_VALUE                 0x0501
#define GL_INVALID_OPERATION             0x0502
#define GL_STACK_OVERFLOW                0x0503
#define GL_STACK_UNDERFLOW               0x0504
#define GL_OUT_OF_MEMORY                 0x0505
/* Attribute groups are single bits to be combined with OR for glPushAttrib. Four of them, for the
   colour, depth, accumulation and stencil buffers, are also the masks of glClear: colour and depth
   together are 0x4000 + 0x0100 = 0x4100. */
#define GL_CURRENT_BIT                   0x00000001
#define GL_POINT_BIT                     0x00000002
#define GL_LINE_BIT                      0x00000004
#define GL_POLYGON_BIT                   0x00000008
#define GL_POLYGON_STIPPLE_BIT           0x00000010
#define GL_PIXEL_MODE_BIT                0x00000020
#define GL_LIGHTING_BIT                  0x00000040
#define GL_FOG_BIT                       0x00000080
#define GL_DEPTH_BUFFER_BIT              0x00000100
#define GL_ACCUM_BUFFER_BIT              0x00000200
#define GL_STENCIL_BUFFER_BIT            0x00000400
#define GL_VIEWPORT_BIT                  0x00000800
#define GL_TRANSFORM_BIT                 0x00001000
#define GL_ENABLE_BIT                    0x00002000
#define GL_COLOR_BUFFER_BIT              0x00004000
#define GL_HINT_BIT                      0x00008000
#define GL_EVAL_BIT                      0x00010000
#define GL_LIST_BIT                      0x00020000
#define GL_TEXTURE_BIT                   0x00040000
#define GL_SCISSOR_BIT                   0x00080000
#define GL_ALL_ATTRIB_BITS               0xFFFFFFFF
/* A proxy target runs the size and format checks of a texture image without storing pixels. If the
   image would not be accepted, the proxy's GL_TEXTURE_WIDTH reads back as 0, and no error is
   raised for it. */
#define GL_PROXY_TEXTURE_1D              0x8063
#define GL_PROXY_TEXTURE_2D              0x8064
#define GL_TEXTURE_PRIORITY              0x8066
#define GL_TEXTURE_RESIDENT              0x8067
#define GL_TEXTURE_BINDING_1D            0x8068
#define GL_TEXTURE_BINDING_2D            0x8069
/* The same value as GL_TEXTURE_COMPONENTS, its older name, so a switch statement cannot contain
   both as case labels. That holds for the other aliased names in this header too. */
#define GL_TEXTURE_INTERNAL_FORMAT       0x1003
/* A sized format is a request, and GL may store another precision. The GL_TEXTURE_ALPHA_SIZE
   family of level queries tells how many bits were really given. */
#define GL_ALPHA4                        0x803B
#define GL_ALPHA8                        0x803C
#define GL_ALPHA12                       0x803D
#define GL_ALPHA16                       0x803E
#define GL_LUMINANCE4                    0x803F
#define GL_LUMINANCE8                    0x8040
#define GL_LUMINANCE12                   0x8041
#define GL_LUMINANCE16                   0x8042
#define GL_LUMINANCE4_ALPHA4             0x8043
#define GL_LUMINANCE6_ALPHA2             0x8044
#define GL_LUMINANCE8_ALPHA8             0x8045
#define GL_LUMINANCE12_ALPHA4            0x8046
#define GL_LUMINANCE12_ALPHA12           0x8047
#define GL_LUMINANCE16_ALPHA16           0x8048
#define GL_INTENSITY                     0x8049
#define GL_INTENSITY4                    0x804A
#define GL_INTENSITY8                    0x804B
#define GL_INTENSITY12                   0x804C
#define GL_INTENSITY16                   0x804D
#define GL_R3_G3_B2                      0x2A10
#define GL_RGB4                          0x804F
#define GL_RGB5                          0x8050
#define GL_RGB8                          0x8051
#define GL_RGB10                         0x8052
#define GL_RGB12                         0x8053
#define GL_RGB16                         0x8054
#define GL_RGBA2                         0x8055
#define GL_RGBA4                         0x8056
#define GL_RGB5_A1                       0x8057
#define GL_RGBA8                         0x8058
#define GL_RGB10_A2                      0x8059
#define GL_RGBA12                        0x805A
#define GL_RGBA16                        0x805B
/* Describes the order of components in client memory, so it goes into the format argument. The
   internal format for such data is still GL_RGB or GL_RGBA. */
#define GL_BGR                           0x80E0
#define GL_BGRA                          0x80E1
#define GL_BGR_EXT                       0x80E0
#define GL_BGRA_EXT                      0x80E1
#define GL_UNSIGNED_BYTE_3_3_2           0x8032
/* Packed types keep a whole pixel in one integer, with the first component in the highest bits.
   RGBA components 15, 8, 4, 0 make 0xF840. Byte order matters only through the machine's own
   storage of that 16-bit integer. */
#define GL_UNSIGNED_SHORT_4_4_4_4        0x8033
#define GL_UNSIGNED_SHORT_5_5_5_1        0x8034
#define GL_UNSIGNED_INT_8_8_8_8          0x8035
#define GL_UNSIGNED_INT_10_10_10_2       0x8036
#define GL_UNSIGNED_BYTE_3_3_2_EXT       0x8032
#define GL_UNSIGNED_SHORT_4_4_4_4_EXT    0x8033
#define GL_UNSIGNED_SHORT_5_5_5_1_EXT    0x8034
#define GL_UNSIGNED_INT_8_8_8_8_EXT      0x8035
#define GL_UNSIGNED_INT_10_10_10_2_EXT   0x8036
#define GL_UNSIGNED_BYTE_2_3_3_REV       0x8362
#define GL_UNSIGNED_SHORT_5_6_5          0x8363
#define GL_UNSIGNED_SHORT_5_6_5_REV      0x8364
/* The REV types put the first component in the lowest bits. The RGBA components 15, 8, 4, 0 that
   make 0xF840 in the plain type make 0x048F here. Mixing up the two swaps red with alpha and green
   with blue. */
#define GL_UNSIGNED_SHORT_4_4_4_4_REV    0x8365
#define GL_UNSIGNED_SHORT_1_5_5_5_REV    0x8366
#define GL_UNSIGNED_INT_8_8_8_8_REV      0x8367
#define GL_UNSIGNED_INT_2_10_10_10_REV   0x8368
#define GL_COMPRESSED_ALPHA              0x84E9
#define GL_COMPRESSED_LUMINANCE          0x84EA
#define GL_COMPRESSED_LUMINANCE_ALPHA    0x84EB
#define GL_COMPRESSED_INTENSITY          0x84EC
#define GL_COMPRESSED_RGB                0x84ED
#define GL_COMPRESSED_RGBA               0x84EE
#define GL_TEXTURE_COMPRESSION_HINT      0x84EF
#define GL_TEXTURE_COMPRESSED_IMAGE_SIZE 0x86A0
#define GL_TEXTURE_COMPRESSED            0x86A1
/* Writes as many integers as GL_NUM_COMPRESSED_TEXTURE_FORMATS reports. Query that count first and
   size the destination from it, allowing for a count of zero. */
#define GL_COMPRESSED_TEXTURE_FORMATS    0x86A3
/* The client groups reuse low bit values, and this one equals GL_CURRENT_BIT. They belong only to
   glPushClientAttrib; given to glPushAttrib they would save unrelated server state without an
   error. */
#define GL_CLIENT_PIXEL_STORE_BIT        0x00000001
#define GL_CLIENT_VERTEX_ARRAY_BIT       0x00000002
#define GL_ALL_CLIENT_ATTRIB_BITS        0xFFFFFFFF
#define GL_CLIENT_ALL_ATTRIB_BITS        0xFFFFFFFF
/* Unit i is GL_TEXTURE0_ARB + i, up to 0x84C0 + 31 = 0x84DF. That 32 names exist says nothing
   about the number of units available, which GL_MAX_TEXTURE_UNITS_ARB reports. */
#define GL_TEXTURE0_ARB                  0x84C0
#define GL_TEXTURE1_ARB                  0x84C1
#define GL_TEXTURE2_ARB                  0x84C2
#define GL_TEXTURE3_ARB                  0x84C3
#define GL_TEXTURE4_ARB                  0x84C4
#define GL_TEXTURE5_ARB                  0x84C5
#define GL_TEXTURE6_ARB                  0x84C6
#define GL_TEXTURE7_ARB                  0x84C7
#define GL_TEXTURE8_ARB                  0x84C8
#define GL_TEXTURE9_ARB                  0x84C9
#define GL_TEXTURE10_ARB                 0x84CA
#define GL_TEXTURE11_ARB                 0x84CB
#define GL_TEXTURE12_ARB                 0x84CC
#define GL_TEXTURE13_ARB                 0x84CD
#define GL_TEXTURE14_ARB                 0x84CE
#define GL_TEXTURE15_ARB                 0x84CF
#define GL_TEXTURE16_ARB                 0x84D0
#define GL_TEXTURE17_ARB                 0x84D1
#define GL_TEXTURE18_ARB                 0x84D2
#define GL_TEXTURE19_ARB                 0x84D3
#define GL_TEXTURE20_ARB                 0x84D4
#define GL_TEXTURE21_ARB                 0x84D5
#define GL_TEXTURE22_ARB                 0x84D6
#define GL_TEXTURE23_ARB                 0x84D7
#define GL_TEXTURE24_ARB                 0x84D8
#define GL_TEXTURE25_ARB                 0x84D9
#define GL_TEXTURE26_ARB                 0x84DA
#define GL_TEXTURE27_ARB                 0x84DB
#define GL_TEXTURE28_ARB                 0x84DC
#define GL_TEXTURE29_ARB                 0x84DD
#define GL_TEXTURE30_ARB                 0x84DE
#define GL_TEXTURE31_ARB                 0x84DF
/* The query returns the full token, not an index: with unit 2 selected it gives 0x84C2. Subtract
   GL_TEXTURE0_ARB to get 2. The client-side selector below is separate state and behaves the same
   way. */
#define GL_ACTIVE_TEXTURE_ARB            0x84E0
#define GL_CLIENT_ACTIVE_TEXTURE_ARB     0x84E1
#define GL_MAX_TEXTURE_UNITS_ARB         0x84E2
/* With GL_UNSIGNED_BYTE the bytes in memory are alpha, blue, green, red. On a little-endian
   machine that matches a 32-bit integer holding red in its highest byte and alpha in its lowest. */
#define GL_ABGR_EXT                      0x8000
#define GL_CLAMP_TO_BORDER               0x812D
/* Keeps the sample point half a texel inside the image so that the border is not touched. For a
   level 4 texels wide, coordinates are limited to 0.125 through 0.875. */
#define GL_CLAMP_TO_EDGE                 0x812F
#define GL_TEXTURE_MIN_LOD               0x813A
#define GL_TEXTURE_MAX_LOD               0x813B
/* Base and maximum level bound the mipmaps that take part in sampling and in the completeness
   check. Setting the maximum to the last level supplied lets a partial chain be used with a mipmap
   filter. */
#define GL_TEXTURE_BASE_LEVEL            0x813C
#define GL_TEXTURE_MAX_LEVEL             0x813D
#define GL_CLAMP_TO_EDGE_EXT             0x812F
#define GL_CLAMP_TO_BORDER_ARB           0x812D
#define GL_MAX_TEXTURE_LOD_BIAS_EXT      0x84FD
#define GL_TEXTURE_FILTER_CONTROL_EXT    0x8500
/* Set with glTexEnvf on the target GL_TEXTURE_FILTER_CONTROL_EXT, so it belongs to the texture
   unit and not to the texture object. The bias is added to the level of detail: +1 picks a level
   half as wide, and negative values sharpen. */
#define GL_TEXTURE_LOD_BIAS_EXT          0x8501
/* Set this to GL_TRUE on the texture before loading its base level. The smaller levels are rebuilt
   when the base level changes, so turning it on after the upload does nothing until the next
   change. */
#define GL_GENERATE_MIPMAP_SGIS          0x8191
#define GL_GENERATE_MIPMAP_HINT_SGIS     0x8192
#define GL_EXT_texture_edge_clamp        1
#define GL_ARB_texture_border_clamp      1
#define GL_EXT_texture_lod_bias          1
#define GL_SGIS_generate_mipmap          1
#define GL_ARB_texture_non_power_of_two  1

/* OpenGL 1.3: texture compression offers no formats */
#define GL_NUM_COMPRESSED_TEXTURE_FORMATS 0x86A2

/* OpenGL 1.2: point and line size ranges (the SMOOTH names are the 1.1 ones) */
#define GL_SMOOTH_POINT_SIZE_RANGE       0x0B12
/* These values repeat the older point and line names, for instance 0x0B13 for
   GL_POINT_SIZE_GRANULARITY. They describe antialiased drawing; the two ALIASED ranges that follow
   are distinct queries with values of their own. */
#define GL_SMOOTH_POINT_SIZE_GRANULARITY 0x0B13
#define GL_SMOOTH_LINE_WIDTH_RANGE       0x0B22
#define GL_SMOOTH_LINE_WIDTH_GRANULARITY 0x0B23
#define GL_ALIASED_POINT_SIZE_RANGE      0x846D
#define GL_ALIASED_LINE_WIDTH_RANGE      0x846E

/* OpenGL 1.2 and GL_EXT_draw_range_elements */
#define GL_EXT_draw_range_elements   1
/* Recommended sizes for one glDrawRangeElements call, not hard limits. Larger batches remain valid
   but may be drawn more slowly. */
#define GL_MAX_ELEMENTS_VERTICES     0x80E8
#define GL_MAX_ELEMENTS_INDICES      0x80E9
#define GL_MAX_ELEMENTS_VERTICES_EXT 0x80E8
#define GL_MAX_ELEMENTS_INDICES_EXT  0x80E9

/* OpenGL 1.3 names of GL_ARB_multitexture */
#define GL_TEXTURE0              0x84C0
/* Core and ARB spellings have equal values, so a token from one set can be passed to a function of
   the other. */
#define GL_TEXTURE1              0x84C1
#define GL_TEXTURE2              0x84C2
#define GL_TEXTURE3              0x84C3
#define GL_TEXTURE4              0x84C4
#define GL_TEXTURE5              0x84C5
#define GL_TEXTURE6              0x84C6
#define GL_TEXTURE7              0x84C7
#define GL_TEXTURE8              0x84C8
#define GL_TEXTURE9              0x84C9
#define GL_TEXTURE10             0x84CA
#define GL_TEXTURE11             0x84CB
#define GL_TEXTURE12             0x84CC
#define GL_TEXTURE13             0x84CD
#define GL_TEXTURE14             0x84CE
#define GL_TEXTURE15             0x84CF
#define GL_TEXTURE16             0x84D0
#define GL_TEXTURE17             0x84D1
#define GL_TEXTURE18             0x84D2
#define GL_TEXTURE19             0x84D3
#define GL_TEXTURE20             0x84D4
#define GL_TEXTURE21             0x84D5
#define GL_TEXTURE22             0x84D6
#define GL_TEXTURE23             0x84D7
#define GL_TEXTURE24             0x84D8
#define GL_TEXTURE25             0x84D9
#define GL_TEXTURE26             0x84DA
#define GL_TEXTURE27             0x84DB
#define GL_TEXTURE28             0x84DC
#define GL_TEXTURE29             0x84DD
#define GL_TEXTURE30             0x84DE
#define GL_TEXTURE31             0x84DF
#define GL_ACTIVE_TEXTURE        0x84E0
#define GL_CLIENT_ACTIVE_TEXTURE 0x84E1
#define GL_MAX_TEXTURE_UNITS     0x84E2

/* GL_EXT_compiled_vertex_array */
#define GL_EXT_compiled_vertex_array    1
#define GL_ARRAY_ELEMENT_LOCK_FIRST_EXT 0x81A8
#define GL_ARRAY_ELEMENT_LOCK_COUNT_EXT 0x81A9

/* GL_ARB_vertex_buffer_object */
#define GL_ARB_vertex_buffer_object                 1
#define GL_BUFFER_SIZE_ARB                          0x8764
#define GL_BUFFER_USAGE_ARB                         0x8765
#define GL_ARRAY_BUFFER_ARB                         0x8892
#define GL_ELEMENT_ARRAY_BUFFER_ARB                 0x8893
/* Binding names are for glGetIntegerv, which returns the bound buffer's number, or 0 for none. The
   two target names just above are what glBindBufferARB takes. */
#define GL_ARRAY_BUFFER_BINDING_ARB                 0x8894
#define GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB         0x8895
/* Each vertex array remembers the buffer that was bound to GL_ARRAY_BUFFER_ARB when its pointer
   call was made. Binding another buffer later leaves the array on the earlier one, so the order
   has to be bind first, then set the pointer. */
#define GL_VERTEX_ARRAY_BUFFER_BINDING_ARB          0x8896
#define GL_NORMAL_ARRAY_BUFFER_BINDING_ARB          0x8897
#define GL_COLOR_ARRAY_BUFFER_BINDING_ARB           0x8898
#define GL_INDEX_ARRAY_BUFFER_BINDING_ARB           0x8899
#define GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING_ARB   0x889A
#define GL_EDGE_FLAG_ARRAY_BUFFER_BINDING_ARB       0x889B
#define GL_SECONDARY_COLOR_ARRAY_BUFFER_BINDING_ARB 0x889C
#define GL_FOG_COORDINATE_ARRAY_BUFFER_BINDING_ARB  0x889D
#define GL_WEIGHT_ARRAY_BUFFER_BINDING_ARB          0x889E
#define GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING_ARB   0x889F
/* Access tokens for glMapBufferARB. They are enumerants, not flags, and must not be combined or
   exchanged with the GL_MAP bits of glMapBufferRange. */
#define GL_READ_ONLY_ARB                            0x88B8
#define GL_WRITE_ONLY_ARB                           0x88B9
#define GL_READ_WRITE_ARB                           0x88BA
#define GL_BUFFER_ACCESS_ARB                        0x88BB
#define GL_BUFFER_MAPPED_ARB                        0x88BC
#define GL_BUFFER_MAP_POINTER_ARB                   0x88BD
/* Usage is a hint that does not restrict what may be done with the buffer. The first word tells
   how often the data changes; the second says who uses it: DRAW goes from program to GL, READ from
   GL to program, COPY from GL to GL. */
#define GL_STREAM_DRAW_ARB                          0x88E0
#define GL_STREAM_READ_ARB                          0x88E1
#define GL_STREAM_COPY_ARB                          0x88E2
#define GL_STATIC_DRAW_ARB                          0x88E4
#define GL_STATIC_READ_ARB                          0x88E5
#define GL_STATIC_COPY_ARB                          0x88E6
#define GL_DYNAMIC_DRAW_ARB                         0x88E8
#define GL_DYNAMIC_READ_ARB                         0x88E9
#define GL_DYNAMIC_COPY_ARB                         0x88EA
#include <stddef.h>
/* Offsets and sizes follow the pointer width, so buffers beyond 2 GiB can be addressed on 64-bit
   targets, where a GLint could not hold the number. */
typedef ptrdiff_t GLintptrARB;
typedef ptrdiff_t GLsizeiptrARB;

/* GL_ARB_pixel_buffer_object */
#define GL_ARB_pixel_buffer_object         1
/* While a buffer is bound to the pack or unpack target, the pixel pointer of transfer calls is
   read as a byte offset into that buffer. A leftover binding therefore turns a real address into a
   huge offset, so bind 0 before using client memory again. */
#define GL_PIXEL_PACK_BUFFER_ARB           0x88EB
#define GL_PIXEL_UNPACK_BUFFER_ARB         0x88EC
#define GL_PIXEL_PACK_BUFFER_BINDING_ARB   0x88ED
#define GL_PIXEL_UNPACK_BUFFER_BINDING_ARB 0x88EF

/* GL_ARB_map_buffer_range */
#define GL_ARB_map_buffer_range      1
/* Flags for glMapBufferRange, of which at least read or write must be present. The two invalidate
   bits and the unsynchronized bit are not allowed together with read, since the old contents would
   be undefined, and explicit flushing requires write. */
#define GL_MAP_READ_BIT              0x0001
#define GL_MAP_WRITE_BIT             0x0002
#define GL_MAP_INVALIDATE_RANGE_BIT  0x0004
#define GL_MAP_INVALIDATE_BUFFER_BIT 0x0008
#define GL_MAP_FLUSH_EXPLICIT_BIT    0x0010
/* Skips waiting for drawing that still uses the buffer. The program must then make sure that it
   does not overwrite a range GL has yet to read. */
#define GL_MAP_UNSYNCHRONIZED_BIT    0x0020
/* long, as the Khronos headers have them on every Linux target */
typedef signed long int GLintptr;
typedef signed long int GLsizeiptr;

/* 3D textures (OpenGL 1.2, GL_EXT_texture3D) */
#define GL_TEXTURE_BINDING_3D      0x806A
#define GL_PACK_SKIP_IMAGES        0x806B
#define GL_PACK_IMAGE_HEIGHT       0x806C
#define GL_UNPACK_SKIP_IMAGES      0x806D
/* The number of rows from one slice to the next in client memory, with 0 meaning the height of the
   transferred image. With 4-byte pixels, a row length of 64 and an image height of 32, slice 2
   begins at 2 * 64 * 32 * 4 = 16384 bytes. */
#define GL_UNPACK_IMAGE_HEIGHT     0x806E
#define GL_TEXTURE_3D              0x806F
#define GL_PROXY_TEXTURE_3D        0x8070
#define GL_TEXTURE_DEPTH           0x8071
#define GL_TEXTURE_WRAP_R          0x8072
#define GL_MAX_3D_TEXTURE_SIZE     0x8073
#define GL_PACK_SKIP_IMAGES_EXT    0x806B
#define GL_PACK_IMAGE_HEIGHT_EXT   0x806C
#define GL_UNPACK_SKIP_IMAGES_EXT  0x806D
#define GL_UNPACK_IMAGE_HEIGHT_EXT 0x806E
#define GL_TEXTURE_3D_EXT          0x806F
#define GL_PROXY_TEXTURE_3D_EXT    0x8070
#define GL_TEXTURE_DEPTH_EXT       0x8071
#define GL_TEXTURE_WRAP_R_EXT      0x8072
#define GL_MAX_3D_TEXTURE_SIZE_EXT 0x8073

/* Cube-map textures (OpenGL 1.3, GL_ARB_texture_cube_map) */
#define GL_NORMAL_MAP                      0x8511
#define GL_REFLECTION_MAP                  0x8512
/* The target for binding, enabling and setting parameters. Images are loaded one face at a time
   through the six face targets, which glBindTexture does not accept. */
#define GL_TEXTURE_CUBE_MAP                0x8513
#define GL_TEXTURE_BINDING_CUBE_MAP        0x8514
/* Faces are consecutive in the order +X, -X, +Y, -Y, +Z, -Z, so a loop can use this value plus 0
   to 5. The faces must be square and agree in size and format, or the cube map is incomplete. */
#define GL_TEXTURE_CUBE_MAP_POSITIVE_X     0x8515
#define GL_TEXTURE_CUBE_MAP_NEGATIVE_X     0x8516
#define GL_TEXTURE_CUBE_MAP_POSITIVE_Y     0x8517
#define GL_TEXTURE_CUBE_MAP_NEGATIVE_Y     0x8518
#define GL_TEXTURE_CUBE_MAP_POSITIVE_Z     0x8519
#define GL_TEXTURE_CUBE_MAP_NEGATIVE_Z     0x851A
#define GL_PROXY_TEXTURE_CUBE_MAP          0x851B
#define GL_MAX_CUBE_MAP_TEXTURE_SIZE       0x851C
#define GL_NORMAL_MAP_ARB                  0x8511
#define GL_REFLECTION_MAP_ARB              0x8512
#define GL_TEXTURE_CUBE_MAP_ARB            0x8513
#define GL_TEXTURE_BINDING_CUBE_MAP_ARB    0x8514
#define GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB 0x8515
#define GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB 0x8516
#define GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB 0x8517
#define GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB 0x8518
#define GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB 0x8519
#define GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB 0x851A
#define GL_PROXY_TEXTURE_CUBE_MAP_ARB      0x851B
#define GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB   0x851C

/* OpenGL 1.2 and 1.3 vertex and lighting state; GL_EXT_rescale_normal,
   GL_EXT_separate_specular_color, GL_EXT_secondary_color, GL_EXT_fog_coord,
   GL_ARB_point_parameters, GL_ARB_window_pos and GL_ARB_transpose_matrix */
#define GL_RESCALE_NORMAL                    0x803A
/* Multiplies normals by one factor taken from the modelview matrix. It corrects uniform scaling at
   less cost than GL_NORMALIZE, but only if the normals supplied already have unit length. */
#define GL_RESCALE_NORMAL_EXT                0x803A
#define GL_LIGHT_MODEL_COLOR_CONTROL         0x81F8
#define GL_LIGHT_MODEL_COLOR_CONTROL_EXT     0x81F8
#define GL_SINGLE_COLOR                      0x81F9
#define GL_SINGLE_COLOR_EXT                  0x81F9
/* Keeps the specular part out of texturing and adds it afterwards, so highlights stay white on a
   dark texture. With GL_SINGLE_COLOR the texture would darken them as well. */
#define GL_SEPARATE_SPECULAR_COLOR           0x81FA
#define GL_SEPARATE_SPECULAR_COLOR_EXT       0x81FA
/* Adds the secondary colour after texturing when lighting is off. With lighting on,
   GL_LIGHT_MODEL_COLOR_CONTROL decides about the separate specular sum instead. */
#define GL_COLOR_SUM_EXT                     0x8458
#define GL_CURRENT_SECONDARY_COLOR_EXT       0x8459
#define GL_SECONDARY_COLOR_ARRAY_SIZE_EXT    0x845A
#define GL_SECONDARY_COLOR_ARRAY_TYPE_EXT    0x845B
#define GL_SECONDARY_COLOR_ARRAY_STRIDE_EXT  0x845C
#define GL_SECONDARY_COLOR_ARRAY_POINTER_EXT 0x845D
#define GL_SECONDARY_COLOR_ARRAY_EXT         0x845E
/* Chooses what fog is computed from: GL_FRAGMENT_DEPTH_EXT, the initial setting, or
   GL_FOG_COORDINATE_EXT. Until it is switched to the latter, values given through glFogCoordf have
   no visible effect. */
#define GL_FOG_COORDINATE_SOURCE_EXT         0x8450
#define GL_FOG_COORDINATE_EXT                0x8451
#define GL_FRAGMENT_DEPTH_EXT                0x8452
#define GL_CURRENT_FOG_COORDINATE_EXT        0x8453
#define GL_FOG_COORDINATE_ARRAY_TYPE_EXT     0x8454
#define GL_FOG_COORDINATE_ARRAY_STRIDE_EXT   0x8455
#define GL_FOG_COORDINATE_ARRAY_POINTER_EXT  0x8456
#define GL_FOG_COORDINATE_ARRAY_EXT          0x8457
#define GL_POINT_SIZE_MIN_ARB                0x8126
#define GL_POINT_SIZE_MAX_ARB                0x8127
#define GL_POINT_FADE_THRESHOLD_SIZE_ARB     0x8128
/* Three coefficients a, b, c scale the point size by the square root of 1 / (a + b*d + c*d*d),
   where d is the eye distance. For size 10 with 0, 0, 1 at distance 5 the result is 10 * sqrt(1 /
   25) = 2, which is then held between the minimum and maximum sizes. */
#define GL_POINT_DISTANCE_ATTENUATION_ARB    0x8129
#define GL_TRANSPOSE_MODELVIEW_MATRIX_ARB    0x84E3
#define GL_TRANSPOSE_PROJECTION_MATRIX_ARB   0x84E4
#define GL_TRANSPOSE_TEXTURE_MATRIX_ARB      0x84E5
#define GL_TRANSPOSE_COLOR_MATRIX_ARB        0x84E6
#define GL_TRANSPOSE_MODELVIEW_MATRIX        0x84E3
#define GL_TRANSPOSE_PROJECTION_MATRIX       0x84E4
#define GL_TRANSPOSE_TEXTURE_MATRIX          0x84E5
#define GL_TRANSPOSE_COLOR_MATRIX            0x84E6

/* Entry points */
#ifndef VEXA_GLAPI
#if defined(__GNUC__)
#define VEXA_GLAPI __attribute__((visibility("default")))
#else
#define VEXA_GLAPI
#endif
#endif

/* Under GCC-compatible compilers VEXA_GLAPI keeps these symbols exported even when the library is
   built with hidden visibility, and a build may define the macro beforehand. With C linkage there
   is no overloading, hence the suffixes for count and type. To average 4 frames, call this with
   GL_ACCUM and 0.25 after each one, then GL_RETURN with 1.0. */
VEXA_GLAPI void glAccum(GLenum op, GLfloat value);
VEXA_GLAPI void glActiveTextureARB(GLenum texture);
VEXA_GLAPI void glAlphaFunc(GLenum func, GLclampf ref);
/* The residences array is written only when the answer is GL_FALSE. If all textures are resident,
   the call returns GL_TRUE and leaves the array untouched, so its contents must not be read in
   that case. */
VEXA_GLAPI GLboolean glAreTexturesResident(GLsizei n, const GLuint *textures,
                                           GLboolean *residences);
VEXA_GLAPI void glArrayElement(GLint i);
/* Only vertex data, material changes, evaluators and display list calls are allowed before the
   matching glEnd. State changes such as glBindTexture in between raise GL_INVALID_OPERATION and do
   nothing, and so does a nested glBegin. */
VEXA_GLAPI void glBegin(GLenum mode);
/* The first bind of a name fixes its dimension; binding it later to another target is an error.
   Name 0 is the default texture of the target, not the absence of one. */
VEXA_GLAPI void glBindTexture(GLenum target, GLuint texture);
/* After drawing, the raster position moves by xmove and ymove, which is how a row of glyphs
   advances. A zero-sized bitmap can therefore be used just to move the position in window units. */
VEXA_GLAPI void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
                         GLfloat ymove, const GLubyte *bitmap);
VEXA_GLAPI void glBlendColorEXT(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
VEXA_GLAPI void glBlendEquationEXT(GLenum mode);
VEXA_GLAPI void glBlendFunc(GLenum sfactor, GLenum dfactor);
VEXA_GLAPI void glCallList(GLuint list);
/* Each entry of lists is added to the value set by glListBase. With lists for characters made from
   number 1000 upwards and the base at 1000, a string passed as GL_UNSIGNED_BYTE draws its text:
   'A' (65) calls list 1065. */
VEXA_GLAPI void glCallLists(GLsizei n, GLenum type, const GLvoid *lists);
/* Obeys the scissor box and the write masks. A depth mask left at GL_FALSE after drawing
   transparent objects makes the depth clear do nothing. */
VEXA_GLAPI void glClear(GLbitfield mask);
VEXA_GLAPI void glClearAccum(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
VEXA_GLAPI void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
VEXA_GLAPI void glClearDepth(GLclampd depth);
VEXA_GLAPI void glClearIndex(GLfloat c);
VEXA_GLAPI void glClearStencil(GLint s);
VEXA_GLAPI void glClientActiveTextureARB(GLenum texture);
/* The four coefficients are transformed by the inverse of the current modelview matrix and stored
   in eye space. Points with a*x + b*y + c*z + d*w >= 0 are kept, so later matrix changes do not
   move the plane. */
VEXA_GLAPI void glClipPlane(GLenum plane, const GLdouble *equation);
VEXA_GLAPI void glColor3b(GLbyte red, GLbyte green, GLbyte blue);
VEXA_GLAPI void glColor3bv(const GLbyte *v);
VEXA_GLAPI void glColor3d(GLdouble red, GLdouble green, GLdouble blue);
VEXA_GLAPI void glColor3dv(const GLdouble *v);
VEXA_GLAPI void glColor3f(GLfloat red, GLfloat green, GLfloat blue);
VEXA_GLAPI void glColor3fv(const GLfloat *v);
/* Integer colours span the whole range of their type, so 1 is almost black and full intensity is
   2147483647. For unsigned bytes full intensity is 255. Passing 0 or 1 as a colour works only in
   the float and double forms. */
VEXA_GLAPI void glColor3i(GLint red, GLint green, GLint blue);
VEXA_GLAPI void glColor3iv(const GLint *v);
VEXA_GLAPI void glColor3s(GLshort red, GLshort green, GLshort blue);
VEXA_GLAPI void glColor3sv(const GLshort *v);
VEXA_GLAPI void glColor3ub(GLubyte red, GLubyte green, GLubyte blue);
VEXA_GLAPI void glColor3ubv(const GLubyte *v);
VEXA_GLAPI void glColor3ui(GLuint red, GLuint green, GLuint blue);
VEXA_GLAPI void glColor3uiv(const GLuint *v);
VEXA_GLAPI void glColor3us(GLushort red, GLushort green, GLushort blue);
VEXA_GLAPI void glColor3usv(const GLushort *v);
VEXA_GLAPI void glColor4b(GLbyte red, GLbyte green, GLbyte blue, GLbyte alpha);
VEXA_GLAPI void glColor4bv(const GLbyte *v);
VEXA_GLAPI void glColor4d(GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha);
VEXA_GLAPI void glColor4dv(const GLdouble *v);
VEXA_GLAPI void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
VEXA_GLAPI void glColor4fv(const GLfloat *v);
VEXA_GLAPI void glColor4i(GLint red, GLint green, GLint blue, GLint alpha);
VEXA_GLAPI void glColor4iv(const GLint *v);
VEXA_GLAPI void glColor4s(GLshort red, GLshort green, GLshort blue, GLshort alpha);
VEXA_GLAPI void glColor4sv(const GLshort *v);
VEXA_GLAPI void glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha);
VEXA_GLAPI void glColor4ubv(const GLubyte *v);
VEXA_GLAPI void glColor4ui(GLuint red, GLuint green, GLuint blue, GLuint alpha);
VEXA_GLAPI void glColor4uiv(const GLuint *v);
VEXA_GLAPI void glColor4us(GLushort red, GLushort green, GLushort blue, GLushort alpha);
VEXA_GLAPI void glColor4usv(const GLushort *v);
VEXA_GLAPI void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
VEXA_GLAPI void glColorMaterial(GLenum face, GLenum mode);
/* A stride of 0 means tightly packed; any other value is the distance in bytes from the start of
   one element to the start of the next. Without a bound array buffer the memory is read when
   drawing, so it has to stay valid until then. */
VEXA_GLAPI void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer);
/* imageSize must equal the byte size that the format implies for the given dimensions, otherwise
   GL reports GL_INVALID_VALUE. Pixel transfer settings such as scale and bias do not act on
   compressed data. */
VEXA_GLAPI void glCompressedTexImage1D(GLenum target, GLint level, GLenum internalformat,
                                       GLsizei width, GLint border, GLsizei imageSize,
                                       const GLvoid *data);
VEXA_GLAPI void glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat,
                                       GLsizei width, GLsizei height, GLint border,
                                       GLsizei imageSize, const GLvoid *data);
VEXA_GLAPI void glCompressedTexImage3D(GLenum target, GLint level, GLenum internalformat,
                                       GLsizei width, GLsizei height, GLsizei depth, GLint border,
                                       GLsizei imageSize, const GLvoid *data);
VEXA_GLAPI void glCompressedTexSubImage1D(GLenum target, GLint level, GLint xoffset, GLsizei width,
                                          GLenum format, GLsizei imageSize, const GLvoid *data);
VEXA_GLAPI void glCompressedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                          GLsizei width, GLsizei height, GLenum format,
                                          GLsizei imageSize, const GLvoid *data);
VEXA_GLAPI void glCompressedTexSubImage3D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                          GLint zoffset, GLsizei width, GLsizei height,
                                          GLsizei depth, GLenum format, GLsizei imageSize,
                                          const GLvoid *data);
VEXA_GLAPI void glCopyPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum type);
VEXA_GLAPI void glCopyTexImage1D(GLenum target, GLint level, GLenum internalformat, GLint x,
                                 GLint y, GLsizei width, GLint border);
VEXA_GLAPI void glCopyTexImage2D(GLenum target, GLint level, GLenum internalformat, GLint x,
                                 GLint y, GLsizei width, GLsizei height, GLint border);
VEXA_GLAPI void glCopyTexSubImage1D(GLenum target, GLint level, GLint xoffset, GLint x, GLint y,
                                    GLsizei width);
VEXA_GLAPI void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                    GLint x, GLint y, GLsizei width, GLsizei height);
VEXA_GLAPI void glCullFace(GLenum mode);
/* Removes the contiguous block from list to list + range - 1, matching what glGenLists returned.
   Numbers in the block without a list are ignored. */
VEXA_GLAPI void glDeleteLists(GLuint list, GLsizei range);
/* If a deleted texture is bound, the binding falls back to texture 0. Zeros and unused names in
   the array are ignored, so clearing the variable to 0 after deletion makes a repeated call
   harmless. */
VEXA_GLAPI void glDeleteTextures(GLsizei n, const GLuint *textures);
VEXA_GLAPI void glDepthFunc(GLenum func);
VEXA_GLAPI void glDepthMask(GLboolean flag);
/* Maps normalised depth -1 to zNear and 1 to zFar. The near value may be the larger one:
   glDepthRange(1, 0) reverses the direction and calls for the opposite depth function. */
VEXA_GLAPI void glDepthRange(GLclampd zNear, GLclampd zFar);
VEXA_GLAPI void glDisable(GLenum cap);
VEXA_GLAPI void glDisableClientState(GLenum array);
VEXA_GLAPI void glDrawArrays(GLenum mode, GLint first, GLsizei count);
VEXA_GLAPI void glDrawBuffer(GLenum mode);
/* Indices refer to elements in all enabled arrays at once, so a corner with two different normals
   needs two vertices. With a buffer bound to GL_ELEMENT_ARRAY_BUFFER_ARB, the last argument is a
   byte offset instead of an address. */
VEXA_GLAPI void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid *indices);
VEXA_GLAPI void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type,
                             const GLvoid *pixels);
VEXA_GLAPI void glEdgeFlag(GLboolean flag);
VEXA_GLAPI void glEdgeFlagPointer(GLsizei stride, const GLvoid *pointer);
VEXA_GLAPI void glEdgeFlagv(const GLboolean *flag);
VEXA_GLAPI void glEnable(GLenum cap);
VEXA_GLAPI void glEnableClientState(GLenum array);
VEXA_GLAPI void glEnd(void);
VEXA_GLAPI void glEndList(void);
VEXA_GLAPI void glEvalCoord1d(GLdouble u);
VEXA_GLAPI void glEvalCoord1dv(const GLdouble *u);
VEXA_GLAPI void glEvalCoord1f(GLfloat u);
VEXA_GLAPI void glEvalCoord1fv(const GLfloat *u);
VEXA_GLAPI void glEvalCoord2d(GLdouble u, GLdouble v);
/* One pointer serves both coordinates, despite being named u: u is read from element 0 and v from
   element 1. */
VEXA_GLAPI void glEvalCoord2dv(const GLdouble *u);
VEXA_GLAPI void glEvalCoord2f(GLfloat u, GLfloat v);
VEXA_GLAPI void glEvalCoord2fv(const GLfloat *u);
VEXA_GLAPI void glEvalMesh1(GLenum mode, GLint i1, GLint i2);
VEXA_GLAPI void glEvalMesh2(GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2);
VEXA_GLAPI void glEvalPoint1(GLint i);
VEXA_GLAPI void glEvalPoint2(GLint i, GLint j);
/* Must be called before glRenderMode(GL_FEEDBACK), and not while feedback is active. GL keeps the
   pointer and fills the memory later, so the buffer has to outlive the feedback pass. */
VEXA_GLAPI void glFeedbackBuffer(GLsizei size, GLenum type, GLfloat *buffer);
VEXA_GLAPI void glFinish(void);
VEXA_GLAPI void glFlush(void);
VEXA_GLAPI void glFogf(GLenum pname, GLfloat param);
VEXA_GLAPI void glFogfv(GLenum pname, const GLfloat *params);
VEXA_GLAPI void glFogi(GLenum pname, GLint param);
VEXA_GLAPI void glFogiv(GLenum pname, const GLint *params);
VEXA_GLAPI void glFrontFace(GLenum mode);
/* zNear and zFar are positive distances and must differ, as must left and right, and bottom and
   top. A near value close to 0 wastes depth precision. The result is multiplied onto the current
   matrix, so glLoadIdentity normally comes first. */
VEXA_GLAPI void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                          GLdouble zNear, GLdouble zFar);
/* Returns the first number of an unused contiguous block, or 0 when no block is available. Check
   for 0 before adding offsets to it. */
VEXA_GLAPI GLuint glGenLists(GLsizei range);
VEXA_GLAPI void glGenTextures(GLsizei n, GLuint *textures);
VEXA_GLAPI void glGetBooleanv(GLenum pname, GLboolean *params);
VEXA_GLAPI void glGetClipPlane(GLenum plane, GLdouble *equation);
VEXA_GLAPI void glGetCompressedTexImage(GLenum target, GLint level, GLvoid *img);
VEXA_GLAPI void glGetDoublev(GLenum pname, GLdouble *params);
/* Returns one recorded error and clears it. Call it repeatedly until it yields GL_NO_ERROR,
   otherwise an older error may be blamed on a later call. */
VEXA_GLAPI GLenum glGetError(void);
/* How many values are written depends on pname: one for a limit, two for a range, four for a
   colour or viewport, sixteen for a matrix. The call has no size argument, so the caller must
   provide enough room. */
VEXA_GLAPI void glGetFloatv(GLenum pname, GLfloat *params);
VEXA_GLAPI void glGetIntegerv(GLenum pname, GLint *params);
VEXA_GLAPI void glGetLightfv(GLenum light, GLenum pname, GLfloat *params);
VEXA_GLAPI void glGetLightiv(GLenum light, GLenum pname, GLint *params);
VEXA_GLAPI void glGetMapdv(GLenum target, GLenum query, GLdouble *v);
VEXA_GLAPI void glGetMapfv(GLenum target, GLenum query, GLfloat *v);
VEXA_GLAPI void glGetMapiv(GLenum target, GLenum query, GLint *v);
VEXA_GLAPI void glGetMaterialfv(GLenum face, GLenum pname, GLfloat *params);
VEXA_GLAPI void glGetMaterialiv(GLenum face, GLenum pname, GLint *params);
VEXA_GLAPI void glGetPixelMapfv(GLenum map, GLfloat *values);
VEXA_GLAPI void glGetPixelMapuiv(GLenum map, GLuint *values);
VEXA_GLAPI void glGetPixelMapusv(GLenum map, GLushort *values);
VEXA_GLAPI void glGetPointerv(GLenum pname, GLvoid **params);
VEXA_GLAPI void glGetPolygonStipple(GLubyte *mask);
/* The returned string belongs to the library and must not be freed or modified. When searching the
   extension list, compare whole words: GL_EXT_texture is also found inside longer names such as
   GL_EXT_texture3D. */
VEXA_GLAPI const GLubyte *glGetString(GLenum name);
VEXA_GLAPI void glGetTexEnvfv(GLenum target, GLenum pname, GLfloat *params);
VEXA_GLAPI void glGetTexEnviv(GLenum target, GLenum pname, GLint *params);
VEXA_GLAPI void glGetTexGendv(GLenum coord, GLenum pname, GLdouble *params);
VEXA_GLAPI void glGetTexGenfv(GLenum coord, GLenum pname, GLfloat *params);
VEXA_GLAPI void glGetTexGeniv(GLenum coord, GLenum pname, GLint *params);
/* Writes the complete level under the current pack settings, so the buffer size follows from the
   level's dimensions, the format, the type and the row alignment. */
VEXA_GLAPI void glGetTexImage(GLenum target, GLint level, GLenum format, GLenum type,
                              GLvoid *pixels);
VEXA_GLAPI void glGetTexLevelParameterfv(GLenum target, GLint level, GLenum pname, GLfloat *params);
VEXA_GLAPI void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint *params);
VEXA_GLAPI void glGetTexParameterfv(GLenum target, GLenum pname, GLfloat *params);
VEXA_GLAPI void glGetTexParameteriv(GLenum target, GLenum pname, GLint *params);
VEXA_GLAPI void glHint(GLenum target, GLenum mode);
VEXA_GLAPI void glIndexMask(GLuint mask);
VEXA_GLAPI void glIndexPointer(GLenum type, GLsizei stride, const GLvoid *pointer);
VEXA_GLAPI void glIndexd(GLdouble c);
VEXA_GLAPI void glIndexdv(const GLdouble *c);
VEXA_GLAPI void glIndexf(GLfloat c);
VEXA_GLAPI void glIndexfv(const GLfloat *c);
VEXA_GLAPI void glIndexi(GLint c);
VEXA_GLAPI void glIndexiv(const GLint *c);
VEXA_GLAPI void glIndexs(GLshort c);
VEXA_GLAPI void glIndexsv(const GLshort *c);
VEXA_GLAPI void glIndexub(GLubyte c);
VEXA_GLAPI void glIndexubv(const GLubyte *c);
VEXA_GLAPI void glInitNames(void);
/* Sets several array pointers and also enables the arrays in the format and disables the others it
   governs. It can therefore undo earlier glEnableClientState calls. Texture coordinates go to the
   active client texture unit. */
VEXA_GLAPI void glInterleavedArrays(GLenum format, GLsizei stride, const GLvoid *pointer);
VEXA_GLAPI GLboolean glIsEnabled(GLenum cap);
VEXA_GLAPI GLboolean glIsList(GLuint list);
VEXA_GLAPI GLboolean glIsTexture(GLuint texture);
VEXA_GLAPI void glLightModelf(GLenum pname, GLfloat param);
VEXA_GLAPI void glLightModelfv(GLenum pname, const GLfloat *params);
VEXA_GLAPI void glLightModeli(GLenum pname, GLint param);
VEXA_GLAPI void glLightModeliv(GLenum pname, const GLint *params);
VEXA_GLAPI void glLightf(GLenum light, GLenum pname, GLfloat param);
/* A GL_POSITION is transformed by the modelview matrix at the time of this call. Set it after the
   camera transform for a light fixed in the world. A fourth component of 0 makes it a direction,
   any other value a point. */
VEXA_GLAPI void glLightfv(GLenum light, GLenum pname, const GLfloat *params);
VEXA_GLAPI void glLighti(GLenum light, GLenum pname, GLint param);
VEXA_GLAPI void glLightiv(GLenum light, GLenum pname, const GLint *params);
/* Pattern bits are used from the lowest upwards, each repeated factor times. Factor 2 with pattern
   0x00FF draws 16 fragments and skips 16. It takes effect only while GL_LINE_STIPPLE is enabled. */
VEXA_GLAPI void glLineStipple(GLint factor, GLushort pattern);
VEXA_GLAPI void glLineWidth(GLfloat width);
VEXA_GLAPI void glListBase(GLuint base);
VEXA_GLAPI void glLoadIdentity(void);
VEXA_GLAPI void glLoadMatrixd(const GLdouble *m);
/* Reads 16 values in column-major order. Matrices stored by rows must be transposed first or
   passed to glLoadTransposeMatrixf. */
VEXA_GLAPI void glLoadMatrixf(const GLfloat *m);
VEXA_GLAPI void glLoadName(GLuint name);
VEXA_GLAPI void glLogicOp(GLenum opcode);
/* The order is the number of control points, one more than the degree, so a cubic curve has order
   4. The stride counts doubles, not bytes: 3 for tightly packed GL_MAP1_VERTEX_3 points. Points
   are copied during the call. */
VEXA_GLAPI void glMap1d(GLenum target, GLdouble u1, GLdouble u2, GLint stride, GLint order,
                        const GLdouble *points);
VEXA_GLAPI void glMap1f(GLenum target, GLfloat u1, GLfloat u2, GLint stride, GLint order,
                        const GLfloat *points);
VEXA_GLAPI void glMap2d(GLenum target, GLdouble u1, GLdouble u2, GLint ustride, GLint uorder,
                        GLdouble v1, GLdouble v2, GLint vstride, GLint vorder,
                        const GLdouble *points);
VEXA_GLAPI void glMap2f(GLenum target, GLfloat u1, GLfloat u2, GLint ustride, GLint uorder,
                        GLfloat v1, GLfloat v2, GLint vstride, GLint vorder, const GLfloat *points);
VEXA_GLAPI void glMapGrid1d(GLint un, GLdouble u1, GLdouble u2);
VEXA_GLAPI void glMapGrid1f(GLint un, GLfloat u1, GLfloat u2);
VEXA_GLAPI void glMapGrid2d(GLint un, GLdouble u1, GLdouble u2, GLint vn, GLdouble v1, GLdouble v2);
VEXA_GLAPI void glMapGrid2f(GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2);
VEXA_GLAPI void glMaterialf(GLenum face, GLenum pname, GLfloat param);
VEXA_GLAPI void glMaterialfv(GLenum face, GLenum pname, const GLfloat *params);
VEXA_GLAPI void glMateriali(GLenum face, GLenum pname, GLint param);
VEXA_GLAPI void glMaterialiv(GLenum face, GLenum pname, const GLint *params);
VEXA_GLAPI void glMatrixMode(GLenum mode);
VEXA_GLAPI void glMultMatrixd(const GLdouble *m);
/* Multiplies on the right of the current matrix, so the transform given last is applied to
   vertices first. To rotate an object about its own origin and then move it, call glTranslatef
   before glRotatef. */
VEXA_GLAPI void glMultMatrixf(const GLfloat *m);
VEXA_GLAPI void glMultiTexCoord1dARB(GLenum target, GLdouble s);
VEXA_GLAPI void glMultiTexCoord1dvARB(GLenum target, const GLdouble *v);
VEXA_GLAPI void glMultiTexCoord1fARB(GLenum target, GLfloat s);
VEXA_GLAPI void glMultiTexCoord1fvARB(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord1iARB(GLenum target, GLint s);
VEXA_GLAPI void glMultiTexCoord1ivARB(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord1sARB(GLenum target, GLshort s);
VEXA_GLAPI void glMultiTexCoord1svARB(GLenum target, const GLshort *v);
VEXA_GLAPI void glMultiTexCoord2dARB(GLenum target, GLdouble s, GLdouble t);
VEXA_GLAPI void glMultiTexCoord2dvARB(GLenum target, const GLdouble *v);
VEXA_GLAPI void glMultiTexCoord2fARB(GLenum target, GLfloat s, GLfloat t);
VEXA_GLAPI void glMultiTexCoord2fvARB(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord2iARB(GLenum target, GLint s, GLint t);
VEXA_GLAPI void glMultiTexCoord2ivARB(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord2sARB(GLenum target, GLshort s, GLshort t);
VEXA_GLAPI void glMultiTexCoord2svARB(GLenum target, const GLshort *v);
VEXA_GLAPI void glMultiTexCoord3dARB(GLenum target, GLdouble s, GLdouble t, GLdouble r);
VEXA_GLAPI void glMultiTexCoord3dvARB(GLenum target, const GLdouble *v);
VEXA_GLAPI void glMultiTexCoord3fARB(GLenum target, GLfloat s, GLfloat t, GLfloat r);
VEXA_GLAPI void glMultiTexCoord3fvARB(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord3iARB(GLenum target, GLint s, GLint t, GLint r);
VEXA_GLAPI void glMultiTexCoord3ivARB(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord3sARB(GLenum target, GLshort s, GLshort t, GLshort r);
VEXA_GLAPI void glMultiTexCoord3svARB(GLenum target, const GLshort *v);
VEXA_GLAPI void glMultiTexCoord4dARB(GLenum target, GLdouble s, GLdouble t, GLdouble r, GLdouble q);
VEXA_GLAPI void glMultiTexCoord4dvARB(GLenum target, const GLdouble *v);
VEXA_GLAPI void glMultiTexCoord4fARB(GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q);
VEXA_GLAPI void glMultiTexCoord4fvARB(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord4iARB(GLenum target, GLint s, GLint t, GLint r, GLint q);
VEXA_GLAPI void glMultiTexCoord4ivARB(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord4sARB(GLenum target, GLshort s, GLshort t, GLshort r, GLshort q);
VEXA_GLAPI void glMultiTexCoord4svARB(GLenum target, const GLshort *v);
/* Pointers in commands such as glTexImage2D are resolved while compiling, so the memory can be
   reused afterwards. Calls that return values, and client state such as glVertexPointer, are
   executed at once and not stored in the list. */
VEXA_GLAPI void glNewList(GLuint list, GLenum mode);
VEXA_GLAPI void glNormal3b(GLbyte nx, GLbyte ny, GLbyte nz);
VEXA_GLAPI void glNormal3bv(const GLbyte *v);
VEXA_GLAPI void glNormal3d(GLdouble nx, GLdouble ny, GLdouble nz);
VEXA_GLAPI void glNormal3dv(const GLdouble *v);
VEXA_GLAPI void glNormal3f(GLfloat nx, GLfloat ny, GLfloat nz);
VEXA_GLAPI void glNormal3fv(const GLfloat *v);
VEXA_GLAPI void glNormal3i(GLint nx, GLint ny, GLint nz);
VEXA_GLAPI void glNormal3iv(const GLint *v);
VEXA_GLAPI void glNormal3s(GLshort nx, GLshort ny, GLshort nz);
VEXA_GLAPI void glNormal3sv(const GLshort *v);
VEXA_GLAPI void glNormalPointer(GLenum type, GLsizei stride, const GLvoid *pointer);
VEXA_GLAPI void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                        GLdouble zNear, GLdouble zFar);
VEXA_GLAPI void glPassThrough(GLfloat token);
VEXA_GLAPI void glPixelMapfv(GLenum map, GLsizei mapsize, const GLfloat *values);
VEXA_GLAPI void glPixelMapuiv(GLenum map, GLsizei mapsize, const GLuint *values);
VEXA_GLAPI void glPixelMapusv(GLenum map, GLsizei mapsize, const GLushort *values);
VEXA_GLAPI void glPixelStoref(GLenum pname, GLfloat param);
VEXA_GLAPI void glPixelStorei(GLenum pname, GLint param);
VEXA_GLAPI void glPixelTransferf(GLenum pname, GLfloat param);
VEXA_GLAPI void glPixelTransferi(GLenum pname, GLint param);
VEXA_GLAPI void glPixelZoom(GLfloat xfactor, GLfloat yfactor);
VEXA_GLAPI void glPointSize(GLfloat size);
VEXA_GLAPI void glPolygonMode(GLenum face, GLenum mode);
/* The depth offset is factor times the polygon's depth slope plus units times the smallest
   resolvable depth step r. Factor 2 with slope 0.5 and units 4 gives 1 + 4r. Negative values pull
   a polygon towards the viewer, as decals need. */
VEXA_GLAPI void glPolygonOffset(GLfloat factor, GLfloat units);
VEXA_GLAPI void glPolygonStipple(const GLubyte *mask);
VEXA_GLAPI void glPopAttrib(void);
VEXA_GLAPI void glPopClientAttrib(void);
VEXA_GLAPI void glPopMatrix(void);
VEXA_GLAPI void glPopName(void);
VEXA_GLAPI void glPrioritizeTextures(GLsizei n, const GLuint *textures, const GLclampf *priorities);
/* Saves the groups named in mask until the matching glPopAttrib. The stack is limited by
   GL_MAX_ATTRIB_STACK_DEPTH, and a push beyond it raises GL_STACK_OVERFLOW and saves nothing, so
   the pairs must balance. */
VEXA_GLAPI void glPushAttrib(GLbitfield mask);
VEXA_GLAPI void glPushClientAttrib(GLbitfield mask);
VEXA_GLAPI void glPushMatrix(void);
VEXA_GLAPI void glPushName(GLuint name);
VEXA_GLAPI void glRasterPos2d(GLdouble x, GLdouble y);
VEXA_GLAPI void glRasterPos2dv(const GLdouble *v);
/* The point passes through the modelview and projection matrices and clipping. If it falls outside
   the view volume the raster position becomes invalid, and glBitmap and glDrawPixels draw nothing
   until a valid one is set. The glWindowPos calls avoid this. */
VEXA_GLAPI void glRasterPos2f(GLfloat x, GLfloat y);
VEXA_GLAPI void glRasterPos2fv(const GLfloat *v);
VEXA_GLAPI void glRasterPos2i(GLint x, GLint y);
VEXA_GLAPI void glRasterPos2iv(const GLint *v);
VEXA_GLAPI void glRasterPos2s(GLshort x, GLshort y);
VEXA_GLAPI void glRasterPos2sv(const GLshort *v);
VEXA_GLAPI void glRasterPos3d(GLdouble x, GLdouble y, GLdouble z);
VEXA_GLAPI void glRasterPos3dv(const GLdouble *v);
VEXA_GLAPI void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z);
VEXA_GLAPI void glRasterPos3fv(const GLfloat *v);
VEXA_GLAPI void glRasterPos3i(GLint x, GLint y, GLint z);
VEXA_GLAPI void glRasterPos3iv(const GLint *v);
VEXA_GLAPI void glRasterPos3s(GLshort x, GLshort y, GLshort z);
VEXA_GLAPI void glRasterPos3sv(const GLshort *v);
VEXA_GLAPI void glRasterPos4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w);
VEXA_GLAPI void glRasterPos4dv(const GLdouble *v);
VEXA_GLAPI void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w);
VEXA_GLAPI void glRasterPos4fv(const GLfloat *v);
VEXA_GLAPI void glRasterPos4i(GLint x, GLint y, GLint z, GLint w);
VEXA_GLAPI void glRasterPos4iv(const GLint *v);
VEXA_GLAPI void glRasterPos4s(GLshort x, GLshort y, GLshort z, GLshort w);
VEXA_GLAPI void glRasterPos4sv(const GLshort *v);
VEXA_GLAPI void glReadBuffer(GLenum mode);
VEXA_GLAPI void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                             GLenum type, GLvoid *pixels);
VEXA_GLAPI void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2);
VEXA_GLAPI void glRectdv(const GLdouble *v1, const GLdouble *v2);
VEXA_GLAPI void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2);
VEXA_GLAPI void glRectfv(const GLfloat *v1, const GLfloat *v2);
VEXA_GLAPI void glRecti(GLint x1, GLint y1, GLint x2, GLint y2);
VEXA_GLAPI void glRectiv(const GLint *v1, const GLint *v2);
VEXA_GLAPI void glRects(GLshort x1, GLshort y1, GLshort x2, GLshort y2);
VEXA_GLAPI void glRectsv(const GLshort *v1, const GLshort *v2);
/* Returns the result of the mode being left, not the one entered: the number of hits after
   GL_SELECT, the number of values after GL_FEEDBACK, and a negative number if the buffer was too
   small. The buffer contents are ready only after this call. */
VEXA_GLAPI GLint glRenderMode(GLenum mode);
VEXA_GLAPI void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
/* The angle is in degrees, counterclockwise when looking from the axis tip towards the origin. The
   axis need not have unit length. */
VEXA_GLAPI void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
VEXA_GLAPI void glScaled(GLdouble x, GLdouble y, GLdouble z);
VEXA_GLAPI void glScalef(GLfloat x, GLfloat y, GLfloat z);
VEXA_GLAPI void glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
/* Each hit record holds the number of names, the smallest and largest depth, then the names. With
   one name on the stack that is 4 integers, so a buffer of 64 has room for 16 such hits. */
VEXA_GLAPI void glSelectBuffer(GLsizei size, GLuint *buffer);
VEXA_GLAPI void glShadeModel(GLenum mode);
/* The mask is applied to both the reference and the stored value before they are compared:
   reference 5 and stored value 7 are equal under mask 4. The reference stands on the left, so
   GL_LESS passes when it is smaller than the stored value. */
VEXA_GLAPI void glStencilFunc(GLenum func, GLint ref, GLuint mask);
VEXA_GLAPI void glStencilMask(GLuint mask);
/* The three operations cover a failed stencil test, a passed stencil test with failed depth test,
   and both passed. When depth testing is off, the third is used for fragments that pass the
   stencil test. */
VEXA_GLAPI void glStencilOp(GLenum fail, GLenum zfail, GLenum zpass);
VEXA_GLAPI void glTexCoord1d(GLdouble s);
VEXA_GLAPI void glTexCoord1dv(const GLdouble *v);
VEXA_GLAPI void glTexCoord1f(GLfloat s);
VEXA_GLAPI void glTexCoord1fv(const GLfloat *v);
VEXA_GLAPI void glTexCoord1i(GLint s);
VEXA_GLAPI void glTexCoord1iv(const GLint *v);
VEXA_GLAPI void glTexCoord1s(GLshort s);
VEXA_GLAPI void glTexCoord1sv(const GLshort *v);
VEXA_GLAPI void glTexCoord2d(GLdouble s, GLdouble t);
VEXA_GLAPI void glTexCoord2dv(const GLdouble *v);
VEXA_GLAPI void glTexCoord2f(GLfloat s, GLfloat t);
VEXA_GLAPI void glTexCoord2fv(const GLfloat *v);
VEXA_GLAPI void glTexCoord2i(GLint s, GLint t);
VEXA_GLAPI void glTexCoord2iv(const GLint *v);
VEXA_GLAPI void glTexCoord2s(GLshort s, GLshort t);
VEXA_GLAPI void glTexCoord2sv(const GLshort *v);
VEXA_GLAPI void glTexCoord3d(GLdouble s, GLdouble t, GLdouble r);
VEXA_GLAPI void glTexCoord3dv(const GLdouble *v);
VEXA_GLAPI void glTexCoord3f(GLfloat s, GLfloat t, GLfloat r);
VEXA_GLAPI void glTexCoord3fv(const GLfloat *v);
VEXA_GLAPI void glTexCoord3i(GLint s, GLint t, GLint r);
VEXA_GLAPI void glTexCoord3iv(const GLint *v);
VEXA_GLAPI void glTexCoord3s(GLshort s, GLshort t, GLshort r);
VEXA_GLAPI void glTexCoord3sv(const GLshort *v);
VEXA_GLAPI void glTexCoord4d(GLdouble s, GLdouble t, GLdouble r, GLdouble q);
VEXA_GLAPI void glTexCoord4dv(const GLdouble *v);
VEXA_GLAPI void glTexCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q);
VEXA_GLAPI void glTexCoord4fv(const GLfloat *v);
VEXA_GLAPI void glTexCoord4i(GLint s, GLint t, GLint r, GLint q);
VEXA_GLAPI void glTexCoord4iv(const GLint *v);
VEXA_GLAPI void glTexCoord4s(GLshort s, GLshort t, GLshort r, GLshort q);
VEXA_GLAPI void glTexCoord4sv(const GLshort *v);
/* Applies to the unit chosen by glClientActiveTexture, not by glActiveTexture. For several units,
   select, set the pointer and enable the array for each in turn. */
VEXA_GLAPI void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer);
VEXA_GLAPI void glTexEnvf(GLenum target, GLenum pname, GLfloat param);
VEXA_GLAPI void glTexEnvfv(GLenum target, GLenum pname, const GLfloat *params);
VEXA_GLAPI void glTexEnvi(GLenum target, GLenum pname, GLint param);
VEXA_GLAPI void glTexEnviv(GLenum target, GLenum pname, const GLint *params);
VEXA_GLAPI void glTexGend(GLenum coord, GLenum pname, GLdouble param);
VEXA_GLAPI void glTexGendv(GLenum coord, GLenum pname, const GLdouble *params);
VEXA_GLAPI void glTexGenf(GLenum coord, GLenum pname, GLfloat param);
VEXA_GLAPI void glTexGenfv(GLenum coord, GLenum pname, const GLfloat *params);
VEXA_GLAPI void glTexGeni(GLenum coord, GLenum pname, GLint param);
VEXA_GLAPI void glTexGeniv(GLenum coord, GLenum pname, const GLint *params);
/* internalformat is a GLint because the old component counts 1 to 4 are accepted next to the
   symbolic names. A null pixel pointer reserves the level with undefined contents, to be filled
   later with glTexSubImage1D. */
VEXA_GLAPI void glTexImage1D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                             GLint border, GLenum format, GLenum type, const GLvoid *pixels);
VEXA_GLAPI void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                             GLsizei height, GLint border, GLenum format, GLenum type,
                             const GLvoid *pixels);
VEXA_GLAPI void glTexParameterf(GLenum target, GLenum pname, GLfloat param);
VEXA_GLAPI void glTexParameterfv(GLenum target, GLenum pname, const GLfloat *params);
VEXA_GLAPI void glTexParameteri(GLenum target, GLenum pname, GLint param);
VEXA_GLAPI void glTexParameteriv(GLenum target, GLenum pname, const GLint *params);
VEXA_GLAPI void glTexSubImage1D(GLenum target, GLint level, GLint xoffset, GLsizei width,
                                GLenum format, GLenum type, const GLvoid *pixels);
/* Replaces part of an existing level without reallocating it. The level must have been defined
   before, and the region must lie inside it, or the call fails with an error and changes nothing. */
VEXA_GLAPI void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                GLsizei width, GLsizei height, GLenum format, GLenum type,
                                const GLvoid *pixels);
VEXA_GLAPI void glTranslated(GLdouble x, GLdouble y, GLdouble z);
VEXA_GLAPI void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
VEXA_GLAPI void glVertex2d(GLdouble x, GLdouble y);
VEXA_GLAPI void glVertex2dv(const GLdouble *v);
/* Emits a vertex with the colour, normal and texture coordinates current at that moment, so those
   must be set beforehand. Missing components are filled in as z = 0 and w = 1. */
VEXA_GLAPI void glVertex2f(GLfloat x, GLfloat y);
VEXA_GLAPI void glVertex2fv(const GLfloat *v);
VEXA_GLAPI void glVertex2i(GLint x, GLint y);
VEXA_GLAPI void glVertex2iv(const GLint *v);
VEXA_GLAPI void glVertex2s(GLshort x, GLshort y);
VEXA_GLAPI void glVertex2sv(const GLshort *v);
VEXA_GLAPI void glVertex3d(GLdouble x, GLdouble y, GLdouble z);
VEXA_GLAPI void glVertex3dv(const GLdouble *v);
VEXA_GLAPI void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
VEXA_GLAPI void glVertex3fv(const GLfloat *v);
VEXA_GLAPI void glVertex3i(GLint x, GLint y, GLint z);
VEXA_GLAPI void glVertex3iv(const GLint *v);
VEXA_GLAPI void glVertex3s(GLshort x, GLshort y, GLshort z);
VEXA_GLAPI void glVertex3sv(const GLshort *v);
VEXA_GLAPI void glVertex4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w);
VEXA_GLAPI void glVertex4dv(const GLdouble *v);
VEXA_GLAPI void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w);
VEXA_GLAPI void glVertex4fv(const GLfloat *v);
VEXA_GLAPI void glVertex4i(GLint x, GLint y, GLint z, GLint w);
VEXA_GLAPI void glVertex4iv(const GLint *v);
VEXA_GLAPI void glVertex4s(GLshort x, GLshort y, GLshort z, GLshort w);
VEXA_GLAPI void glVertex4sv(const GLshort *v);
VEXA_GLAPI void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer);
/* x and y name the lower left corner, measured from the lower left of the window. Toolkits that
   count from the top need a conversion: a 100-high area starting 20 below the top of a 480-high
   window has y = 480 - 20 - 100 = 360. */
VEXA_GLAPI void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);

/* OpenGL 1.2, 1.3 core names, GL_EXT_compiled_vertex_array, GL_ARB_vertex_buffer_object */
VEXA_GLAPI void glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count,
                                    GLenum type, const GLvoid *indices);
/* The end is inclusive: a batch using vertices 4 to 7 passes start 4 and end 7. Indices outside
   the stated range break the caller's promise, and the result is then up to the implementation. */
VEXA_GLAPI void glDrawRangeElementsEXT(GLenum mode, GLuint start, GLuint end, GLsizei count,
                                       GLenum type, const GLvoid *indices);
/* Selects the unit that later texture binds, environments, enables and texture matrix calls refer
   to. Helpers that change it should set it back, or the caller's next glBindTexture lands on the
   wrong unit. */
VEXA_GLAPI void glActiveTexture(GLenum texture);
VEXA_GLAPI void glClientActiveTexture(GLenum texture);
VEXA_GLAPI void glMultiTexCoord1d(GLenum target, GLdouble s);
VEXA_GLAPI void glMultiTexCoord1dv(GLenum target, const GLdouble *v);
/* Takes the unit as a token such as GL_TEXTURE1 and does not depend on the active unit.
   glTexCoord1f always addresses unit 0. */
VEXA_GLAPI void glMultiTexCoord1f(GLenum target, GLfloat s);
VEXA_GLAPI void glMultiTexCoord1fv(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord1i(GLenum target, GLint s);
VEXA_GLAPI void glMultiTexCoord1iv(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord1s(GLenum target, GLshort s);
VEXA_GLAPI void glMultiTexCoord1sv(GLenum target, const GLshort *v);
VEXA_GLAPI void glMultiTexCoord2d(GLenum target, GLdouble s, GLdouble t);
VEXA_GLAPI void glMultiTexCoord2dv(GLenum target, const GLdouble *v);
VEXA_GLAPI void glMultiTexCoord2f(GLenum target, GLfloat s, GLfloat t);
VEXA_GLAPI void glMultiTexCoord2fv(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord2i(GLenum target, GLint s, GLint t);
VEXA_GLAPI void glMultiTexCoord2iv(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord2s(GLenum target, GLshort s, GLshort t);
VEXA_GLAPI void glMultiTexCoord2sv(GLenum target, const GLshort *v);
VEXA_GLAPI void glMultiTexCoord3d(GLenum target, GLdouble s, GLdouble t, GLdouble r);
VEXA_GLAPI void glMultiTexCoord3dv(GLenum target, const GLdouble *v);
VEXA_GLAPI void glMultiTexCoord3f(GLenum target, GLfloat s, GLfloat t, GLfloat r);
VEXA_GLAPI void glMultiTexCoord3fv(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord3i(GLenum target, GLint s, GLint t, GLint r);
VEXA_GLAPI void glMultiTexCoord3iv(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord3s(GLenum target, GLshort s, GLshort t, GLshort r);
VEXA_GLAPI void glMultiTexCoord3sv(GLenum target, const GLshort *v);
VEXA_GLAPI void glMultiTexCoord4d(GLenum target, GLdouble s, GLdouble t, GLdouble r, GLdouble q);
VEXA_GLAPI void glMultiTexCoord4dv(GLenum target, const GLdouble *v);
VEXA_GLAPI void glMultiTexCoord4f(GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q);
VEXA_GLAPI void glMultiTexCoord4fv(GLenum target, const GLfloat *v);
VEXA_GLAPI void glMultiTexCoord4i(GLenum target, GLint s, GLint t, GLint r, GLint q);
VEXA_GLAPI void glMultiTexCoord4iv(GLenum target, const GLint *v);
VEXA_GLAPI void glMultiTexCoord4s(GLenum target, GLshort s, GLshort t, GLshort r, GLshort q);
VEXA_GLAPI void glMultiTexCoord4sv(GLenum target, const GLshort *v);
/* Promises that the array elements first to first + count - 1 stay unchanged until
   glUnlockArraysEXT, so that transformed vertices may be reused between draws. Locks do not nest:
   a second call before unlocking is an error. */
VEXA_GLAPI void glLockArraysEXT(GLint first, GLsizei count);
VEXA_GLAPI void glUnlockArraysEXT(void);
VEXA_GLAPI void glBindBufferARB(GLenum target, GLuint buffer);
VEXA_GLAPI void glDeleteBuffersARB(GLsizei n, const GLuint *buffers);
VEXA_GLAPI void glGenBuffersARB(GLsizei n, GLuint *buffers);
VEXA_GLAPI GLboolean glIsBufferARB(GLuint buffer);
/* Creates a new store for the bound buffer and discards the old contents. Null data leaves the
   store undefined, a common way to get fresh memory without waiting for drawing that still uses
   the old one. */
VEXA_GLAPI void glBufferDataARB(GLenum target, GLsizeiptrARB size, const GLvoid *data,
                                GLenum usage);
VEXA_GLAPI void glBufferSubDataARB(GLenum target, GLintptrARB offset, GLsizeiptrARB size,
                                   const GLvoid *data);
VEXA_GLAPI void glGetBufferSubDataARB(GLenum target, GLintptrARB offset, GLsizeiptrARB size,
                                      GLvoid *data);
/* Returns null on failure. Until glUnmapBufferARB is called, the buffer must not be used for
   drawing, and the pointer is invalid after that. */
VEXA_GLAPI GLvoid *glMapBufferARB(GLenum target, GLenum access);
/* GL_FALSE means that the contents were lost while mapped, for example through a display mode
   change. The data then has to be written again. */
VEXA_GLAPI GLboolean glUnmapBufferARB(GLenum target);
VEXA_GLAPI void glGetBufferParameterivARB(GLenum target, GLenum pname, GLint *params);
VEXA_GLAPI void glGetBufferPointervARB(GLenum target, GLenum pname, GLvoid **params);
VEXA_GLAPI GLvoid *glMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length,
                                    GLbitfield access);
/* Needed only for ranges mapped with GL_MAP_FLUSH_EXPLICIT_BIT. The offset counts from the start
   of the mapping, not of the buffer: for a range mapped at 256, flushing buffer bytes 300 onwards
   uses offset 44. */
VEXA_GLAPI void glFlushMappedBufferRange(GLenum target, GLintptr offset, GLsizeiptr length);

/* Blend colour and equations (OpenGL 1.4, GL_EXT_blend_color, _minmax, _subtract) */
#define GL_EXT_blend_color              1
#define GL_EXT_blend_minmax             1
#define GL_EXT_blend_subtract           1
/* The constant factors take their value from glBlendColor, which starts as 0, 0, 0, 0. With that
   initial value GL_CONSTANT_ALPHA removes its term entirely. */
#define GL_CONSTANT_COLOR               0x8001
#define GL_ONE_MINUS_CONSTANT_COLOR     0x8002
#define GL_CONSTANT_ALPHA               0x8003
#define GL_ONE_MINUS_CONSTANT_ALPHA     0x8004
#define GL_BLEND_COLOR                  0x8005
#define GL_FUNC_ADD                     0x8006
/* The minimum and maximum equations ignore the blend factors and compare the plain source and
   destination components. */
#define GL_MIN                          0x8007
#define GL_MAX                          0x8008
#define GL_BLEND_EQUATION               0x8009
/* Source term minus destination term; the reverse form swaps the two. With terms 0.7 and 0.2,
   subtract gives 0.5, while reverse subtract gives -0.5, which a fixed-point buffer stores as 0. */
#define GL_FUNC_SUBTRACT                0x800A
#define GL_FUNC_REVERSE_SUBTRACT        0x800B
#define GL_CONSTANT_COLOR_EXT           0x8001
#define GL_ONE_MINUS_CONSTANT_COLOR_EXT 0x8002
#define GL_CONSTANT_ALPHA_EXT           0x8003
#define GL_ONE_MINUS_CONSTANT_ALPHA_EXT 0x8004
#define GL_BLEND_COLOR_EXT              0x8005
#define GL_FUNC_ADD_EXT                 0x8006
#define GL_MIN_EXT                      0x8007
#define GL_MAX_EXT                      0x8008
#define GL_BLEND_EQUATION_EXT           0x8009
#define GL_FUNC_SUBTRACT_EXT            0x800A
#define GL_FUNC_REVERSE_SUBTRACT_EXT    0x800B
VEXA_GLAPI void glBlendColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
VEXA_GLAPI void glBlendEquation(GLenum mode);

/* Blend factors and equations of their own for alpha (OpenGL 1.4 and 2.0,
   GL_EXT_blend_func_separate, GL_EXT_blend_equation_separate) */
#define GL_EXT_blend_func_separate     1
#define GL_EXT_blend_equation_separate 1
/* The separate factor queries have values of their own, unlike GL_BLEND_EQUATION_RGB, which equals
   GL_BLEND_EQUATION. State-saving code should read all four factors, since GL_BLEND_SRC and
   GL_BLEND_DST cannot describe a separate alpha setting. */
#define GL_BLEND_DST_RGB               0x80C8
#define GL_BLEND_SRC_RGB               0x80C9
#define GL_BLEND_DST_ALPHA             0x80CA
#define GL_BLEND_SRC_ALPHA             0x80CB
#define GL_BLEND_EQUATION_RGB          0x8009
#define GL_BLEND_EQUATION_ALPHA        0x883D
#define GL_BLEND_DST_RGB_EXT           0x80C8
#define GL_BLEND_SRC_RGB_EXT           0x80C9
#define GL_BLEND_DST_ALPHA_EXT         0x80CA
#define GL_BLEND_SRC_ALPHA_EXT         0x80CB
#define GL_BLEND_EQUATION_RGB_EXT      0x8009
#define GL_BLEND_EQUATION_ALPHA_EXT    0x883D
/* The argument order is source and destination for RGB, then source and destination for alpha.
   glBlendFunc(s, d) amounts to passing s, d, s, d. */
VEXA_GLAPI void glBlendFuncSeparate(GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha);
VEXA_GLAPI void glBlendFuncSeparateEXT(GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha,
                                       GLenum dstAlpha);
VEXA_GLAPI void glBlendEquationSeparate(GLenum modeRGB, GLenum modeAlpha);
VEXA_GLAPI void glBlendEquationSeparateEXT(GLenum modeRGB, GLenum modeAlpha);

/* Stencil operations that wrap (OpenGL 1.4, GL_EXT_stencil_wrap) */
#define GL_EXT_stencil_wrap 1
/* Wraps around at the ends: in an 8-bit stencil buffer 255 + 1 becomes 0 and 0 - 1 becomes 255.
   Shadow volumes rely on this, since increments and decrements may arrive in any order and must
   still cancel out. */
#define GL_INCR_WRAP        0x8507
#define GL_DECR_WRAP        0x8508
#define GL_INCR_WRAP_EXT    0x8507
#define GL_DECR_WRAP_EXT    0x8508

/* Multisampling (OpenGL 1.3, GL_ARB_multisample names) */
#define GL_MULTISAMPLE                  0x809D
/* Turns fragment alpha into a sample mask, giving cut-out edges without sorting. It matters only
   with multisampling active and a framebuffer for which GL_SAMPLE_BUFFERS is 1. */
#define GL_SAMPLE_ALPHA_TO_COVERAGE     0x809E
#define GL_SAMPLE_ALPHA_TO_ONE          0x809F
#define GL_SAMPLE_COVERAGE              0x80A0
#define GL_SAMPLE_BUFFERS               0x80A8
#define GL_SAMPLES                      0x80A9
#define GL_SAMPLE_COVERAGE_VALUE        0x80AA
#define GL_SAMPLE_COVERAGE_INVERT       0x80AB
/* Bit 29, far from the other attribute groups, so a narrower mask type would lose it. */
#define GL_MULTISAMPLE_BIT              0x20000000
#define GL_MULTISAMPLE_ARB              0x809D
#define GL_SAMPLE_ALPHA_TO_COVERAGE_ARB 0x809E
#define GL_SAMPLE_ALPHA_TO_ONE_ARB      0x809F
#define GL_SAMPLE_COVERAGE_ARB          0x80A0
#define GL_SAMPLE_BUFFERS_ARB           0x80A8
#define GL_SAMPLES_ARB                  0x80A9
#define GL_SAMPLE_COVERAGE_VALUE_ARB    0x80AA
#define GL_SAMPLE_COVERAGE_INVERT_ARB   0x80AB
#define GL_MULTISAMPLE_BIT_ARB          0x20000000
/* With value 0.5 and 4 samples per pixel about 2 samples are kept. Drawing a second object with
   the same value and invert set to GL_TRUE fills the complementary samples, which gives a
   cross-fade. GL_SAMPLE_COVERAGE must be enabled. */
VEXA_GLAPI void glSampleCoverage(GLclampf value, GLboolean invert);
VEXA_GLAPI void glSampleCoverageARB(GLclampf value, GLboolean invert);

/* Texture environments ADD and COMBINE (OpenGL 1.3, GL_ARB_texture_env_add, _combine, _dot3) */
#define GL_ARB_texture_env_add     1
#define GL_ARB_texture_env_combine 1
#define GL_ARB_texture_env_dot3    1
/* The names below act only when GL_TEXTURE_ENV_MODE is set to this value. GL_COMBINE_RGB and
   GL_COMBINE_ALPHA then choose the functions, the SOURCE names their arguments, and the OPERAND
   names which part of an argument is used. */
#define GL_COMBINE                 0x8570
#define GL_COMBINE_RGB             0x8571
#define GL_COMBINE_ALPHA           0x8572
/* Multiplies the combined colour before clamping and accepts only 1.0, 2.0 and 4.0. The matching
   factor for alpha is GL_ALPHA_SCALE, which is shared with pixel transfer but set through
   glTexEnvf here. */
#define GL_RGB_SCALE               0x8573
/* Adds two arguments and subtracts 0.5, so that 0.5 is neutral: 0.75 with 0.5 stays 0.75, and
   smaller second values darken. */
#define GL_ADD_SIGNED              0x8574
/* Computes arg0 * arg2 + arg1 * (1 - arg2), so the third argument is the weight of the first. With
   1.0, 0.2 and weight 0.25 the result is 0.25 + 0.15 = 0.4. */
#define GL_INTERPOLATE             0x8575
#define GL_CONSTANT                0x8576
#define GL_PRIMARY_COLOR           0x8577
/* Stands for the result of the preceding texture unit. On unit 0 there is none, and it means the
   primary colour. */
#define GL_PREVIOUS                0x8578
/* Argument n is this value plus n, and the alpha names are 8 higher than the RGB ones, as in
   0x8580 and 0x8588. The operand names follow the same pattern. */
#define GL_SOURCE0_RGB             0x8580
#define GL_SOURCE1_RGB             0x8581
#define GL_SOURCE2_RGB             0x8582
#define GL_SOURCE0_ALPHA           0x8588
#define GL_SOURCE1_ALPHA           0x8589
#define GL_SOURCE2_ALPHA           0x858A
#define GL_OPERAND0_RGB            0x8590
#define GL_OPERAND1_RGB            0x8591
#define GL_OPERAND2_RGB            0x8592
#define GL_OPERAND0_ALPHA          0x8598
#define GL_OPERAND1_ALPHA          0x8599
#define GL_OPERAND2_ALPHA          0x859A
#define GL_SUBTRACT                0x84E7
/* Expands both arguments from 0..1 to -1..1 and takes the dot product, 4 times the sum of (a -
   0.5) * (b - 0.5). A normal stored as 0.5, 0.5, 1.0 against the same light vector gives 4 * 0.25
   = 1. The RGBA form writes the result to alpha too. */
#define GL_DOT3_RGB                0x86AE
#define GL_DOT3_RGBA               0x86AF
#define GL_COMBINE_ARB             0x8570
#define GL_COMBINE_RGB_ARB         0x8571
#define GL_COMBINE_ALPHA_ARB       0x8572
#define GL_RGB_SCALE_ARB           0x8573
#define GL_ADD_SIGNED_ARB          0x8574
#define GL_INTERPOLATE_ARB         0x8575
#define GL_CONSTANT_ARB            0x8576
#define GL_PRIMARY_COLOR_ARB       0x8577
#define GL_PREVIOUS_ARB            0x8578
#define GL_SOURCE0_RGB_ARB         0x8580
#define GL_SOURCE1_RGB_ARB         0x8581
#define GL_SOURCE2_RGB_ARB         0x8582
#define GL_SOURCE0_ALPHA_ARB       0x8588
#define GL_SOURCE1_ALPHA_ARB       0x8589
#define GL_SOURCE2_ALPHA_ARB       0x858A
#define GL_OPERAND0_RGB_ARB        0x8590
#define GL_OPERAND1_RGB_ARB        0x8591
#define GL_OPERAND2_RGB_ARB        0x8592
#define GL_OPERAND0_ALPHA_ARB      0x8598
#define GL_OPERAND1_ALPHA_ARB      0x8599
#define GL_OPERAND2_ALPHA_ARB      0x859A
#define GL_SUBTRACT_ARB            0x84E7
#define GL_DOT3_RGB_ARB            0x86AE
#define GL_DOT3_RGBA_ARB           0x86AF

/* 3D textures */
VEXA_GLAPI void glTexImage3D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                             GLsizei height, GLsizei depth, GLint border, GLenum format,
                             GLenum type, const GLvoid *pixels);
VEXA_GLAPI void glTexSubImage3D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                GLint zoffset, GLsizei width, GLsizei height, GLsizei depth,
                                GLenum format, GLenum type, const GLvoid *pixels);
/* Copies one two-dimensional rectangle from the read buffer into the slice given by zoffset.
   Filling a volume from rendered pictures takes one call per slice, into storage that glTexImage3D
   created before. */
VEXA_GLAPI void glCopyTexSubImage3D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                    GLint zoffset, GLint x, GLint y, GLsizei width, GLsizei height);
/* internalformat is a GLenum here but a GLint in glTexImage3D. The two therefore have different
   function pointer types, and C++ rejects assigning one to a pointer declared for the other
   without a cast. */
VEXA_GLAPI void glTexImage3DEXT(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                GLsizei height, GLsizei depth, GLint border, GLenum format,
                                GLenum type, const GLvoid *pixels);
VEXA_GLAPI void glTexSubImage3DEXT(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                   GLint zoffset, GLsizei width, GLsizei height, GLsizei depth,
                                   GLenum format, GLenum type, const GLvoid *pixels);

/* OpenGL 1.2 to 1.4 vertex state: the extension names and their core names */
VEXA_GLAPI void glWindowPos2dARB(GLdouble x, GLdouble y);
VEXA_GLAPI void glWindowPos2dvARB(const GLdouble *v);
/* Sets the raster position directly in window pixels, bypassing the matrices and clipping, so the
   position is always valid afterwards. A z value, where given, is clamped to 0 to 1 and mapped
   through the depth range. */
VEXA_GLAPI void glWindowPos2fARB(GLfloat x, GLfloat y);
VEXA_GLAPI void glWindowPos2fvARB(const GLfloat *v);
VEXA_GLAPI void glWindowPos2iARB(GLint x, GLint y);
VEXA_GLAPI void glWindowPos2ivARB(const GLint *v);
VEXA_GLAPI void glWindowPos2sARB(GLshort x, GLshort y);
VEXA_GLAPI void glWindowPos2svARB(const GLshort *v);
VEXA_GLAPI void glWindowPos3dARB(GLdouble x, GLdouble y, GLdouble z);
VEXA_GLAPI void glWindowPos3dvARB(const GLdouble *v);
VEXA_GLAPI void glWindowPos3fARB(GLfloat x, GLfloat y, GLfloat z);
VEXA_GLAPI void glWindowPos3fvARB(const GLfloat *v);
VEXA_GLAPI void glWindowPos3iARB(GLint x, GLint y, GLint z);
VEXA_GLAPI void glWindowPos3ivARB(const GLint *v);
VEXA_GLAPI void glWindowPos3sARB(GLshort x, GLshort y, GLshort z);
VEXA_GLAPI void glWindowPos3svARB(const GLshort *v);
VEXA_GLAPI void glWindowPos2d(GLdouble x, GLdouble y);
VEXA_GLAPI void glWindowPos2dv(const GLdouble *v);
VEXA_GLAPI void glWindowPos2f(GLfloat x, GLfloat y);
VEXA_GLAPI void glWindowPos2fv(const GLfloat *v);
VEXA_GLAPI void glWindowPos2i(GLint x, GLint y);
VEXA_GLAPI void glWindowPos2iv(const GLint *v);
VEXA_GLAPI void glWindowPos2s(GLshort x, GLshort y);
VEXA_GLAPI void glWindowPos2sv(const GLshort *v);
VEXA_GLAPI void glWindowPos3d(GLdouble x, GLdouble y, GLdouble z);
VEXA_GLAPI void glWindowPos3dv(const GLdouble *v);
VEXA_GLAPI void glWindowPos3f(GLfloat x, GLfloat y, GLfloat z);
VEXA_GLAPI void glWindowPos3fv(const GLfloat *v);
VEXA_GLAPI void glWindowPos3i(GLint x, GLint y, GLint z);
VEXA_GLAPI void glWindowPos3iv(const GLint *v);
VEXA_GLAPI void glWindowPos3s(GLshort x, GLshort y, GLshort z);
VEXA_GLAPI void glWindowPos3sv(const GLshort *v);
/* Takes the 16 values by rows, with the translation in elements 3, 7 and 11. GL stores the
   transposed matrix, so GL_MODELVIEW_MATRIX still reads back by columns. */
VEXA_GLAPI void glLoadTransposeMatrixfARB(const GLfloat *m);
VEXA_GLAPI void glLoadTransposeMatrixdARB(const GLdouble *m);
VEXA_GLAPI void glMultTransposeMatrixfARB(const GLfloat *m);
VEXA_GLAPI void glMultTransposeMatrixdARB(const GLdouble *m);
VEXA_GLAPI void glLoadTransposeMatrixf(const GLfloat *m);
VEXA_GLAPI void glLoadTransposeMatrixd(const GLdouble *m);
VEXA_GLAPI void glMultTransposeMatrixf(const GLfloat *m);
VEXA_GLAPI void glMultTransposeMatrixd(const GLdouble *m);
/* Suits the single-valued settings, namely the minimum, maximum and fade threshold sizes.
   GL_POINT_DISTANCE_ATTENUATION_ARB has three coefficients and needs the fv form. */
VEXA_GLAPI void glPointParameterfARB(GLenum pname, GLfloat param);
VEXA_GLAPI void glPointParameterfvARB(GLenum pname, const GLfloat *params);
VEXA_GLAPI void glPointParameterf(GLenum pname, GLfloat param);
VEXA_GLAPI void glPointParameterfv(GLenum pname, const GLfloat *params);
VEXA_GLAPI void glSecondaryColor3bEXT(GLbyte red, GLbyte green, GLbyte blue);
VEXA_GLAPI void glSecondaryColor3bvEXT(const GLbyte *v);
VEXA_GLAPI void glSecondaryColor3dEXT(GLdouble red, GLdouble green, GLdouble blue);
VEXA_GLAPI void glSecondaryColor3dvEXT(const GLdouble *v);
VEXA_GLAPI void glSecondaryColor3fEXT(GLfloat red, GLfloat green, GLfloat blue);
VEXA_GLAPI void glSecondaryColor3fvEXT(const GLfloat *v);
VEXA_GLAPI void glSecondaryColor3iEXT(GLint red, GLint green, GLint blue);
VEXA_GLAPI void glSecondaryColor3ivEXT(const GLint *v);
VEXA_GLAPI void glSecondaryColor3sEXT(GLshort red, GLshort green, GLshort blue);
VEXA_GLAPI void glSecondaryColor3svEXT(const GLshort *v);
VEXA_GLAPI void glSecondaryColor3ubEXT(GLubyte red, GLubyte green, GLubyte blue);
VEXA_GLAPI void glSecondaryColor3ubvEXT(const GLubyte *v);
VEXA_GLAPI void glSecondaryColor3uiEXT(GLuint red, GLuint green, GLuint blue);
VEXA_GLAPI void glSecondaryColor3uivEXT(const GLuint *v);
VEXA_GLAPI void glSecondaryColor3usEXT(GLushort red, GLushort green, GLushort blue);
VEXA_GLAPI void glSecondaryColor3usvEXT(const GLushort *v);
/* The size must be 3, since the secondary colour has no alpha that a program can set. The
   parameter is there to match glColorPointer. */
VEXA_GLAPI void glSecondaryColorPointerEXT(GLint size, GLenum type, GLsizei stride,
                                           const GLvoid *pointer);
VEXA_GLAPI void glSecondaryColor3b(GLbyte red, GLbyte green, GLbyte blue);
VEXA_GLAPI void glSecondaryColor3bv(const GLbyte *v);
VEXA_GLAPI void glSecondaryColor3d(GLdouble red, GLdouble green, GLdouble blue);
VEXA_GLAPI void glSecondaryColor3dv(const GLdouble *v);
VEXA_GLAPI void glSecondaryColor3f(GLfloat red, GLfloat green, GLfloat blue);
VEXA_GLAPI void glSecondaryColor3fv(const GLfloat *v);
VEXA_GLAPI void glSecondaryColor3i(GLint red, GLint green, GLint blue);
VEXA_GLAPI void glSecondaryColor3iv(const GLint *v);
VEXA_GLAPI void glSecondaryColor3s(GLshort red, GLshort green, GLshort blue);
VEXA_GLAPI void glSecondaryColor3sv(const GLshort *v);
VEXA_GLAPI void glSecondaryColor3ub(GLubyte red, GLubyte green, GLubyte blue);
VEXA_GLAPI void glSecondaryColor3ubv(const GLubyte *v);
VEXA_GLAPI void glSecondaryColor3ui(GLuint red, GLuint green, GLuint blue);
VEXA_GLAPI void glSecondaryColor3uiv(const GLuint *v);
VEXA_GLAPI void glSecondaryColor3us(GLushort red, GLushort green, GLushort blue);
VEXA_GLAPI void glSecondaryColor3usv(const GLushort *v);
VEXA_GLAPI void glSecondaryColorPointer(GLint size, GLenum type, GLsizei stride,
                                        const GLvoid *pointer);
/* Sets the current fog coordinate, which the next vertices carry and which is interpolated across
   the primitive. It replaces the eye distance in the fog formula, so it uses the same units as
   GL_FOG_START and GL_FOG_END. */
VEXA_GLAPI void glFogCoordfEXT(GLfloat coord);
VEXA_GLAPI void glFogCoordfvEXT(const GLfloat *coord);
VEXA_GLAPI void glFogCoorddEXT(GLdouble coord);
VEXA_GLAPI void glFogCoorddvEXT(const GLdouble *coord);
VEXA_GLAPI void glFogCoordPointerEXT(GLenum type, GLsizei stride, const GLvoid *pointer);
VEXA_GLAPI void glFogCoordf(GLfloat coord);
VEXA_GLAPI void glFogCoordfv(const GLfloat *coord);
VEXA_GLAPI void glFogCoordd(GLdouble coord);
VEXA_GLAPI void glFogCoorddv(const GLdouble *coord);
VEXA_GLAPI void glFogCoordPointer(GLenum type, GLsizei stride, const GLvoid *pointer);

#ifdef __cplusplus
}
#endif

#endif
