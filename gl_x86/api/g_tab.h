// The dispatch table: one slot per recordable GL call, in a fixed order.
// Every slot takes the context first. The per-vertex slots take their components as floats
// by value; the colour slots a pointer to components of their own type; the others the GL
// call's own arguments.
#pragma once
#include "api/glcore.h"
#include "api/calls.h"

// Has to equal the number of rows in __GL_RECORDED_SLOTS. The rows alone decide how many fields
// __glProcTable gets; this number is only compared with the result, so adding or removing a row
// without changing it stops the build.
#define __GL_PROC_TABLE_SLOTS 222
// One more than the highest opcode below: 197 + 1 = 198. It is the declared length of
// __glListExecTable, so a new opcode at the end needs this raised too. With too small a value the
// table has excess initializers and does not compile; with too large a value it compiles and the
// tail entries are null pointers. Opcodes are numbered apart from the dispatch slots, so an opcode
// can't be used as a slot index, nor the reverse.
#define __GL_LIST_OPCODES     198

// Turns one row of the slot list into a function pointer field. params brings its own parentheses,
// which is why none appear here, and __GL_CTX_PARAMS puts the context in front of them. index is
// not used: a field lands wherever its row stands in the list, and g_tab.cpp then checks that this
// place agrees with the index written in the row.
#define __GL_SLOT_FIELD(index, name, ret, params, args, shape, record) \
    ret(*name) __GL_CTX_PARAMS params;

// Entry points call through ctx->procTable, so one pointer change switches all the calls that go
// through a slot from one set of handlers to another. The fields here and the initializers of
// __glImmedTable and __glLCompTable expand from the same list, which keeps them in the same order.
// A new row therefore needs both a __glim_ and a __gllc_ handler whose signature matches the
// field, or the tables do not compile.
struct __glProcTable {
    // Row order is the memory layout. A row inserted in the middle moves each later field up by
    // one pointer, so the indices of the later rows must be renumbered as well. With 4-byte
    // pointers, for example, the row of index 5 has to start at byte 20.
    __GL_RECORDED_SLOTS(__GL_SLOT_FIELD)
};
#undef __GL_SLOT_FIELD

// Complements the per-slot index checks in g_tab.cpp. If the last row were lost, the remaining
// rows would still sit at their own indices and pass those checks; only the total size shows the
// loss. With 4-byte pointers the table has to be 222 * 4 = 888 bytes.
static_assert(sizeof(__glProcTable) == __GL_PROC_TABLE_SLOTS * sizeof(__glCtxProc),
              "one procedure pointer per slot");

// List opcodes by value: X(opcode, name). The execute handler of an opcode is __glle_<name>.
#define __GL_LIST_OPCODE_NAMES(X) \
    X(0, CallList)                \
    X(1, CallLists)               \
    X(2, ListBase)                \
    X(3, Begin)                   \
    X(4, Bitmap)                  \
    X(5, Color3bv)                \
    X(6, Color3dv)                \
    X(7, Color3fv)                \
    X(8, Color3iv)                \
    X(9, Color3sv)                \
    X(10, Color3ubv)              \
    X(11, Color3uiv)              \
    X(12, Color3usv)              \
    X(13, Color4bv)               \
    X(14, Color4dv)               \
    X(15, Color4fv)               \
    X(16, Color4iv)               \
    X(17, Color4sv)               \
    X(18, Color4ubv)              \
    X(19, Color4uiv)              \
    X(20, Color4usv)              \
    X(21, EdgeFlagv)              \
    X(22, End)                    \
    X(23, Indexdv)                \
    X(24, Indexfv)                \
    X(25, Indexiv)                \
    X(26, Indexsv)                \
    X(27, Indexubv)               \
    X(28, Normal3fv)              \
    X(29, RasterPos2dv)           \
    X(30, RasterPos2fv)           \
    X(31, RasterPos2iv)           \
    X(32, RasterPos2sv)           \
    X(33, RasterPos3dv)           \
    X(34, RasterPos3fv)           \
    X(35, RasterPos3iv)           \
    X(36, RasterPos3sv)           \
    X(37, RasterPos4dv)           \
    X(38, RasterPos4fv)           \
    X(39, RasterPos4iv)           \
    X(40, RasterPos4sv)           \
    X(41, Rectdv)                 \
    X(42, Rectfv)                 \
    X(43, Rectiv)                 \
    X(44, Rectsv)                 \
    X(45, TexCoord1fv)            \
    X(46, TexCoord2fv)            \
    X(47, TexCoord3fv)            \
    X(48, TexCoord4fv)            \
    X(49, Vertex2fv)              \
    X(50, Vertex3fv)              \
    X(51, Vertex4fv)              \
    X(52, ClipPlane)              \
    X(53, ColorMaterial)          \
    X(54, CullFace)               \
    X(55, Fogf)                   \
    X(56, Fogfv)                  \
    X(57, Fogi)                   \
    X(58, Fogiv)                  \
    X(59, FrontFace)              \
    X(60, Hint)                   \
    X(61, Lightf)                 \
    X(62, Lightfv)                \
    X(63, Lighti)                 \
    X(64, Lightiv)                \
    X(65, LightModelf)            \
    X(66, LightModelfv)           \
    X(67, LightModeli)            \
    X(68, LightModeliv)           \
    X(69, LineStipple)            \
    X(70, LineWidth)              \
    X(71, Materialf)              \
    X(72, Materialfv)             \
    X(73, Materiali)              \
    X(74, Materialiv)             \
    X(75, PointSize)              \
    X(76, PolygonMode)            \
    X(77, PolygonStipple)         \
    X(78, Scissor)                \
    X(79, ShadeModel)             \
    X(80, TexParameterf)          \
    X(81, TexParameterfv)         \
    X(82, TexParameteri)          \
    X(83, TexParameteriv)         \
    X(84, TexImage1D)             \
    X(85, TexImage2D)             \
    X(86, TexEnvf)                \
    X(87, TexEnvfv)               \
    X(88, TexEnvi)                \
    X(89, TexEnviv)               \
    X(90, TexGend)                \
    X(91, TexGendv)               \
    X(92, TexGenf)                \
    X(93, TexGenfv)               \
    X(94, TexGeni)                \
    X(95, TexGeniv)               \
    X(96, InitNames)              \
    X(97, LoadName)               \
    X(98, PassThrough)            \
    X(99, PopName)                \
    X(100, PushName)              \
    X(101, DrawBuffer)            \
    X(102, Clear)                 \
    X(103, ClearAccum)            \
    X(104, ClearIndex)            \
    X(105, ClearColor)            \
    X(106, ClearStencil)          \
    X(107, ClearDepth)            \
    X(108, StencilMask)           \
    X(109, ColorMask)             \
    X(110, DepthMask)             \
    X(111, IndexMask)             \
    X(112, Accum)                 \
    X(113, Disable)               \
    X(114, Enable)                \
    X(115, PopAttrib)             \
    X(116, PushAttrib)            \
    X(117, Map1d)                 \
    X(118, Map1f)                 \
    X(119, Map2d)                 \
    X(120, Map2f)                 \
    X(121, MapGrid1d)             \
    X(122, MapGrid1f)             \
    X(123, MapGrid2d)             \
    X(124, MapGrid2f)             \
    X(125, EvalCoord1dv)          \
    X(126, EvalCoord1fv)          \
    X(127, EvalCoord2dv)          \
    X(128, EvalCoord2fv)          \
    X(129, EvalMesh1)             \
    X(130, EvalPoint1)            \
    X(131, EvalMesh2)             \
    X(132, EvalPoint2)            \
    X(133, AlphaFunc)             \
    X(134, BlendFunc)             \
    X(135, LogicOp)               \
    X(136, StencilFunc)           \
    X(137, StencilOp)             \
    X(138, DepthFunc)             \
    X(139, PixelZoom)             \
    X(140, PixelTransferf)        \
    X(141, PixelTransferi)        \
    X(142, PixelMapfv)            \
    X(143, PixelMapuiv)           \
    X(144, PixelMapusv)           \
    X(145, ReadBuffer)            \
    X(146, CopyPixels)            \
    X(147, DrawPixels)            \
    X(148, DepthRange)            \
    X(149, Frustum)               \
    X(150, LoadIdentity)          \
    X(151, LoadMatrixf)           \
    X(152, LoadMatrixd)           \
    X(153, MatrixMode)            \
    X(154, MultMatrixf)           \
    X(155, MultMatrixd)           \
    X(156, Ortho)                 \
    X(157, PopMatrix)             \
    X(158, PushMatrix)            \
    X(159, Rotated)               \
    X(160, Rotatef)               \
    X(161, Scaled)                \
    X(162, Scalef)                \
    X(163, Translated)            \
    X(164, Translatef)            \
    X(165, Viewport)              \
    X(166, PolygonOffset)         \
    X(167, ArrayElement)          \
    X(168, DrawArrays)            \
    X(169, DrawElements)          \
    X(170, TexSubImage1D)         \
    X(171, TexSubImage2D)         \
    X(172, CopyTexImage1D)        \
    X(173, CopyTexImage2D)        \
    X(174, CopyTexSubImage1D)     \
    X(175, CopyTexSubImage2D)     \
    X(176, BindTexture)           \
    X(177, PrioritizeTextures)    \
    X(178, Error)                 \
    X(179, Nop)                   \
    X(180, MultiTexCoord1fvARB)   \
    X(181, MultiTexCoord2fvARB)   \
    X(182, MultiTexCoord3fvARB)   \
    X(183, MultiTexCoord4fvARB)   \
    X(184, ActiveTextureARB)      \
    X(185, BlendColor)            \
    X(186, BlendEquation)         \
    X(187, SampleCoverage)        \
    X(188, TexImage3D)            \
    X(189, TexSubImage3D)         \
    X(190, CopyTexSubImage3D)     \
    X(191, BlendFuncSeparate)     \
    X(192, BlendEquationSeparate) \
    X(193, WindowPos3fARB)        \
    X(194, PointParameterfARB)    \
    X(195, PointParameterfvARB)   \
    X(196, SecondaryColor3fEXT)   \
    X(197, FogCoordfEXT)

// Execute handler of one list record: performs it and returns the bytes of arguments it used.
typedef GLint (*__glListExecProc)(__glContextRec *ctx, const GLubyte *args);

// The static tables, shared by all contexts and never written.
extern const __glProcTable __glImmedTable;
// The extern declarations matter for the definitions too: a const object at namespace scope has
// internal linkage in C++ unless it was declared extern before, so g_tab.cpp must see these lines
// ahead of its tables or other files could not link to them. This table holds the __gllc_ handler
// at the same slot where __glImmedTable holds the __glim_ one.
extern const __glProcTable __glLCompTable;
// Indexed directly by opcode: entry 102, for example, is __glle_Clear. This holds only while the
// rows of __GL_LIST_OPCODE_NAMES stay in ascending order without gaps, because the table is filled
// by position and nothing compares the written opcode with it. Two swapped rows would still
// compile and run each other's handler on arguments laid out for a different call. The array has
// no bounds check of its own, so an index must lie in 0 to 197.
extern const __glListExecProc __glListExecTable[__GL_LIST_OPCODES];
