// The dispatch table: 209 slots, one per recordable GL call, in a fixed order.
// Every slot takes the context first. The per-vertex slots take their components as floats
// by value; the colour slots a pointer to components of their own type; the others the GL
// call's own arguments.
#pragma once
#include "api/glcore.h"

#define __GL_PROC_TABLE_SLOTS 209
#define __GL_LIST_OPCODES     185

struct __glProcTable {
    void (*Color3bv)(__glContextRec *, const GLbyte *);                         // 0
    void (*Color3dv)(__glContextRec *, const GLdouble *);                       // 1
    void (*Color3fv)(__glContextRec *, const GLfloat *);                        // 2
    void (*Color3iv)(__glContextRec *, const GLint *);                          // 3
    void (*Color3sv)(__glContextRec *, const GLshort *);                        // 4
    void (*Color3ubv)(__glContextRec *, const GLubyte *);                       // 5
    void (*Color3uiv)(__glContextRec *, const GLuint *);                        // 6
    void (*Color3usv)(__glContextRec *, const GLushort *);                      // 7
    void (*Color4bv)(__glContextRec *, const GLbyte *);                         // 8
    void (*Color4dv)(__glContextRec *, const GLdouble *);                       // 9
    void (*Color4fv)(__glContextRec *, const GLfloat *);                        // 10
    void (*Color4iv)(__glContextRec *, const GLint *);                          // 11
    void (*Color4sv)(__glContextRec *, const GLshort *);                        // 12
    void (*Color4ubv)(__glContextRec *, const GLubyte *);                       // 13
    void (*Color4uiv)(__glContextRec *, const GLuint *);                        // 14
    void (*Color4usv)(__glContextRec *, const GLushort *);                      // 15
    void (*Normal3fv)(__glContextRec *, GLfloat, GLfloat, GLfloat);             // 16
    void (*TexCoord1fv)(__glContextRec *, GLfloat);                             // 17
    void (*TexCoord2fv)(__glContextRec *, GLfloat, GLfloat);                    // 18
    void (*TexCoord3fv)(__glContextRec *, GLfloat, GLfloat, GLfloat);           // 19
    void (*TexCoord4fv)(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat);  // 20
    void (*Vertex2fv)(__glContextRec *, GLfloat, GLfloat);                      // 21
    void (*Vertex3fv)(__glContextRec *, GLfloat, GLfloat, GLfloat);             // 22
    void (*Vertex4fv)(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat);    // 23
    void (*Begin)(__glContextRec *, GLenum);                                    // 24
    void (*End)(__glContextRec *);                                              // 25
    void (*CallList)(__glContextRec *, GLuint);                                 // 26
    void (*CallLists)(__glContextRec *, GLsizei, GLenum, const GLvoid *);       // 27
    void (*ListBase)(__glContextRec *, GLuint);                                 // 28
    void (*Bitmap)(__glContextRec *, GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat,
                   const GLubyte *);                                                // 29
    void (*EdgeFlag)(__glContextRec *, GLboolean);                                  // 30
    void (*EdgeFlagv)(__glContextRec *, const GLboolean *);                         // 31
    void (*Indexd)(__glContextRec *, GLdouble);                                     // 32
    void (*Indexdv)(__glContextRec *, const GLdouble *);                            // 33
    void (*Indexf)(__glContextRec *, GLfloat);                                      // 34
    void (*Indexfv)(__glContextRec *, const GLfloat *);                             // 35
    void (*Indexi)(__glContextRec *, GLint);                                        // 36
    void (*Indexiv)(__glContextRec *, const GLint *);                               // 37
    void (*Indexs)(__glContextRec *, GLshort);                                      // 38
    void (*Indexsv)(__glContextRec *, const GLshort *);                             // 39
    void (*Indexub)(__glContextRec *, GLubyte);                                     // 40
    void (*Indexubv)(__glContextRec *, const GLubyte *);                            // 41
    void (*RasterPos2d)(__glContextRec *, GLdouble, GLdouble);                      // 42
    void (*RasterPos2dv)(__glContextRec *, const GLdouble *);                       // 43
    void (*RasterPos2f)(__glContextRec *, GLfloat, GLfloat);                        // 44
    void (*RasterPos2fv)(__glContextRec *, const GLfloat *);                        // 45
    void (*RasterPos2i)(__glContextRec *, GLint, GLint);                            // 46
    void (*RasterPos2iv)(__glContextRec *, const GLint *);                          // 47
    void (*RasterPos2s)(__glContextRec *, GLshort, GLshort);                        // 48
    void (*RasterPos2sv)(__glContextRec *, const GLshort *);                        // 49
    void (*RasterPos3d)(__glContextRec *, GLdouble, GLdouble, GLdouble);            // 50
    void (*RasterPos3dv)(__glContextRec *, const GLdouble *);                       // 51
    void (*RasterPos3f)(__glContextRec *, GLfloat, GLfloat, GLfloat);               // 52
    void (*RasterPos3fv)(__glContextRec *, const GLfloat *);                        // 53
    void (*RasterPos3i)(__glContextRec *, GLint, GLint, GLint);                     // 54
    void (*RasterPos3iv)(__glContextRec *, const GLint *);                          // 55
    void (*RasterPos3s)(__glContextRec *, GLshort, GLshort, GLshort);               // 56
    void (*RasterPos3sv)(__glContextRec *, const GLshort *);                        // 57
    void (*RasterPos4d)(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble);  // 58
    void (*RasterPos4dv)(__glContextRec *, const GLdouble *);                       // 59
    void (*RasterPos4f)(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat);      // 60
    void (*RasterPos4fv)(__glContextRec *, const GLfloat *);                        // 61
    void (*RasterPos4i)(__glContextRec *, GLint, GLint, GLint, GLint);              // 62
    void (*RasterPos4iv)(__glContextRec *, const GLint *);                          // 63
    void (*RasterPos4s)(__glContextRec *, GLshort, GLshort, GLshort, GLshort);      // 64
    void (*RasterPos4sv)(__glContextRec *, const GLshort *);                        // 65
    void (*Rectd)(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble);        // 66
    void (*Rectdv)(__glContextRec *, const GLdouble *, const GLdouble *);           // 67
    void (*Rectf)(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat);            // 68
    void (*Rectfv)(__glContextRec *, const GLfloat *, const GLfloat *);             // 69
    void (*Recti)(__glContextRec *, GLint, GLint, GLint, GLint);                    // 70
    void (*Rectiv)(__glContextRec *, const GLint *, const GLint *);                 // 71
    void (*Rects)(__glContextRec *, GLshort, GLshort, GLshort, GLshort);            // 72
    void (*Rectsv)(__glContextRec *, const GLshort *, const GLshort *);             // 73
    void (*ClipPlane)(__glContextRec *, GLenum, const GLdouble *);                  // 74
    void (*ColorMaterial)(__glContextRec *, GLenum, GLenum);                        // 75
    void (*CullFace)(__glContextRec *, GLenum);                                     // 76
    void (*Fogf)(__glContextRec *, GLenum, GLfloat);                                // 77
    void (*Fogfv)(__glContextRec *, GLenum, const GLfloat *);                       // 78
    void (*Fogi)(__glContextRec *, GLenum, GLint);                                  // 79
    void (*Fogiv)(__glContextRec *, GLenum, const GLint *);                         // 80
    void (*FrontFace)(__glContextRec *, GLenum);                                    // 81
    void (*Hint)(__glContextRec *, GLenum, GLenum);                                 // 82
    void (*Lightf)(__glContextRec *, GLenum, GLenum, GLfloat);                      // 83
    void (*Lightfv)(__glContextRec *, GLenum, GLenum, const GLfloat *);             // 84
    void (*Lighti)(__glContextRec *, GLenum, GLenum, GLint);                        // 85
    void (*Lightiv)(__glContextRec *, GLenum, GLenum, const GLint *);               // 86
    void (*LightModelf)(__glContextRec *, GLenum, GLfloat);                         // 87
    void (*LightModelfv)(__glContextRec *, GLenum, const GLfloat *);                // 88
    void (*LightModeli)(__glContextRec *, GLenum, GLint);                           // 89
    void (*LightModeliv)(__glContextRec *, GLenum, const GLint *);                  // 90
    void (*LineStipple)(__glContextRec *, GLint, GLushort);                         // 91
    void (*LineWidth)(__glContextRec *, GLfloat);                                   // 92
    void (*Materialf)(__glContextRec *, GLenum, GLenum, GLfloat);                   // 93
    void (*Materialfv)(__glContextRec *, GLenum, GLenum, const GLfloat *);          // 94
    void (*Materiali)(__glContextRec *, GLenum, GLenum, GLint);                     // 95
    void (*Materialiv)(__glContextRec *, GLenum, GLenum, const GLint *);            // 96
    void (*PointSize)(__glContextRec *, GLfloat);                                   // 97
    void (*PolygonMode)(__glContextRec *, GLenum, GLenum);                          // 98
    void (*PolygonStipple)(__glContextRec *, const GLubyte *);                      // 99
    void (*Scissor)(__glContextRec *, GLint, GLint, GLsizei, GLsizei);              // 100
    void (*ShadeModel)(__glContextRec *, GLenum);                                   // 101
    void (*TexParameterf)(__glContextRec *, GLenum, GLenum, GLfloat);               // 102
    void (*TexParameterfv)(__glContextRec *, GLenum, GLenum, const GLfloat *);      // 103
    void (*TexParameteri)(__glContextRec *, GLenum, GLenum, GLint);                 // 104
    void (*TexParameteriv)(__glContextRec *, GLenum, GLenum, const GLint *);        // 105
    void (*TexImage1D)(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum,
                       const GLvoid *);  // 106
    void (*TexImage2D)(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum,
                       GLenum, const GLvoid *);                                       // 107
    void (*TexEnvf)(__glContextRec *, GLenum, GLenum, GLfloat);                       // 108
    void (*TexEnvfv)(__glContextRec *, GLenum, GLenum, const GLfloat *);              // 109
    void (*TexEnvi)(__glContextRec *, GLenum, GLenum, GLint);                         // 110
    void (*TexEnviv)(__glContextRec *, GLenum, GLenum, const GLint *);                // 111
    void (*TexGend)(__glContextRec *, GLenum, GLenum, GLdouble);                      // 112
    void (*TexGendv)(__glContextRec *, GLenum, GLenum, const GLdouble *);             // 113
    void (*TexGenf)(__glContextRec *, GLenum, GLenum, GLfloat);                       // 114
    void (*TexGenfv)(__glContextRec *, GLenum, GLenum, const GLfloat *);              // 115
    void (*TexGeni)(__glContextRec *, GLenum, GLenum, GLint);                         // 116
    void (*TexGeniv)(__glContextRec *, GLenum, GLenum, const GLint *);                // 117
    void (*InitNames)(__glContextRec *);                                              // 118
    void (*LoadName)(__glContextRec *, GLuint);                                       // 119
    void (*PassThrough)(__glContextRec *, GLfloat);                                   // 120
    void (*PopName)(__glContextRec *);                                                // 121
    void (*PushName)(__glContextRec *, GLuint);                                       // 122
    void (*DrawBuffer)(__glContextRec *, GLenum);                                     // 123
    void (*Clear)(__glContextRec *, GLbitfield);                                      // 124
    void (*ClearAccum)(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat);         // 125
    void (*ClearIndex)(__glContextRec *, GLfloat);                                    // 126
    void (*ClearColor)(__glContextRec *, GLclampf, GLclampf, GLclampf, GLclampf);     // 127
    void (*ClearStencil)(__glContextRec *, GLint);                                    // 128
    void (*ClearDepth)(__glContextRec *, GLclampd);                                   // 129
    void (*StencilMask)(__glContextRec *, GLuint);                                    // 130
    void (*ColorMask)(__glContextRec *, GLboolean, GLboolean, GLboolean, GLboolean);  // 131
    void (*DepthMask)(__glContextRec *, GLboolean);                                   // 132
    void (*IndexMask)(__glContextRec *, GLuint);                                      // 133
    void (*Accum)(__glContextRec *, GLenum, GLfloat);                                 // 134
    void (*Disable)(__glContextRec *, GLenum);                                        // 135
    void (*Enable)(__glContextRec *, GLenum);                                         // 136
    void (*PopAttrib)(__glContextRec *);                                              // 137
    void (*PushAttrib)(__glContextRec *, GLbitfield);                                 // 138
    void (*Map1d)(__glContextRec *, GLenum, GLdouble, GLdouble, GLint, GLint,
                  const GLdouble *);  // 139
    void (*Map1f)(__glContextRec *, GLenum, GLfloat, GLfloat, GLint, GLint,
                  const GLfloat *);  // 140
    void (*Map2d)(__glContextRec *, GLenum, GLdouble, GLdouble, GLint, GLint, GLdouble, GLdouble,
                  GLint, GLint, const GLdouble *);  // 141
    void (*Map2f)(__glContextRec *, GLenum, GLfloat, GLfloat, GLint, GLint, GLfloat, GLfloat, GLint,
                  GLint, const GLfloat *);                           // 142
    void (*MapGrid1d)(__glContextRec *, GLint, GLdouble, GLdouble);  // 143
    void (*MapGrid1f)(__glContextRec *, GLint, GLfloat, GLfloat);    // 144
    void (*MapGrid2d)(__glContextRec *, GLint, GLdouble, GLdouble, GLint, GLdouble,
                      GLdouble);                                                             // 145
    void (*MapGrid2f)(__glContextRec *, GLint, GLfloat, GLfloat, GLint, GLfloat, GLfloat);   // 146
    void (*EvalCoord1d)(__glContextRec *, GLdouble);                                         // 147
    void (*EvalCoord1dv)(__glContextRec *, const GLdouble *);                                // 148
    void (*EvalCoord1f)(__glContextRec *, GLfloat);                                          // 149
    void (*EvalCoord1fv)(__glContextRec *, const GLfloat *);                                 // 150
    void (*EvalCoord2d)(__glContextRec *, GLdouble, GLdouble);                               // 151
    void (*EvalCoord2dv)(__glContextRec *, const GLdouble *);                                // 152
    void (*EvalCoord2f)(__glContextRec *, GLfloat, GLfloat);                                 // 153
    void (*EvalCoord2fv)(__glContextRec *, const GLfloat *);                                 // 154
    void (*EvalMesh1)(__glContextRec *, GLenum, GLint, GLint);                               // 155
    void (*EvalPoint1)(__glContextRec *, GLint);                                             // 156
    void (*EvalMesh2)(__glContextRec *, GLenum, GLint, GLint, GLint, GLint);                 // 157
    void (*EvalPoint2)(__glContextRec *, GLint, GLint);                                      // 158
    void (*AlphaFunc)(__glContextRec *, GLenum, GLclampf);                                   // 159
    void (*BlendFunc)(__glContextRec *, GLenum, GLenum);                                     // 160
    void (*LogicOp)(__glContextRec *, GLenum);                                               // 161
    void (*StencilFunc)(__glContextRec *, GLenum, GLint, GLuint);                            // 162
    void (*StencilOp)(__glContextRec *, GLenum, GLenum, GLenum);                             // 163
    void (*DepthFunc)(__glContextRec *, GLenum);                                             // 164
    void (*PixelZoom)(__glContextRec *, GLfloat, GLfloat);                                   // 165
    void (*PixelTransferf)(__glContextRec *, GLenum, GLfloat);                               // 166
    void (*PixelTransferi)(__glContextRec *, GLenum, GLint);                                 // 167
    void (*PixelMapfv)(__glContextRec *, GLenum, GLsizei, const GLfloat *);                  // 168
    void (*PixelMapuiv)(__glContextRec *, GLenum, GLsizei, const GLuint *);                  // 169
    void (*PixelMapusv)(__glContextRec *, GLenum, GLsizei, const GLushort *);                // 170
    void (*ReadBuffer)(__glContextRec *, GLenum);                                            // 171
    void (*CopyPixels)(__glContextRec *, GLint, GLint, GLsizei, GLsizei, GLenum);            // 172
    void (*DrawPixels)(__glContextRec *, GLsizei, GLsizei, GLenum, GLenum, const GLvoid *);  // 173
    void (*DepthRange)(__glContextRec *, GLclampd, GLclampd);                                // 174
    void (*Frustum)(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                    GLdouble);                                // 175
    void (*LoadIdentity)(__glContextRec *);                   // 176
    void (*LoadMatrixf)(__glContextRec *, const GLfloat *);   // 177
    void (*LoadMatrixd)(__glContextRec *, const GLdouble *);  // 178
    void (*MatrixMode)(__glContextRec *, GLenum);             // 179
    void (*MultMatrixf)(__glContextRec *, const GLfloat *);   // 180
    void (*MultMatrixd)(__glContextRec *, const GLdouble *);  // 181
    void (*Ortho)(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                  GLdouble);                                                          // 182
    void (*PopMatrix)(__glContextRec *);                                              // 183
    void (*PushMatrix)(__glContextRec *);                                             // 184
    void (*Rotated)(__glContextRec *, GLdouble, GLdouble, GLdouble, GLdouble);        // 185
    void (*Rotatef)(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat);            // 186
    void (*Scaled)(__glContextRec *, GLdouble, GLdouble, GLdouble);                   // 187
    void (*Scalef)(__glContextRec *, GLfloat, GLfloat, GLfloat);                      // 188
    void (*Translated)(__glContextRec *, GLdouble, GLdouble, GLdouble);               // 189
    void (*Translatef)(__glContextRec *, GLfloat, GLfloat, GLfloat);                  // 190
    void (*Viewport)(__glContextRec *, GLint, GLint, GLsizei, GLsizei);               // 191
    void (*PolygonOffset)(__glContextRec *, GLfloat, GLfloat);                        // 192
    void (*ArrayElement)(__glContextRec *, GLint);                                    // 193
    void (*DrawArrays)(__glContextRec *, GLenum, GLint, GLsizei);                     // 194
    void (*DrawElements)(__glContextRec *, GLenum, GLsizei, GLenum, const GLvoid *);  // 195
    void (*TexSubImage1D)(__glContextRec *, GLenum, GLint, GLint, GLsizei, GLenum, GLenum,
                          const GLvoid *);  // 196
    void (*TexSubImage2D)(__glContextRec *, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum,
                          GLenum, const GLvoid *);  // 197
    void (*CopyTexImage1D)(__glContextRec *, GLenum, GLint, GLenum, GLint, GLint, GLsizei,
                           GLint);  // 198
    void (*CopyTexImage2D)(__glContextRec *, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei,
                           GLint);  // 199
    void (*CopyTexSubImage1D)(__glContextRec *, GLenum, GLint, GLint, GLint, GLint,
                              GLsizei);  // 200
    void (*CopyTexSubImage2D)(__glContextRec *, GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei,
                              GLsizei);                                                       // 201
    void (*BindTexture)(__glContextRec *, GLenum, GLuint);                                    // 202
    void (*PrioritizeTextures)(__glContextRec *, GLsizei, const GLuint *, const GLclampf *);  // 203
    void (*MultiTexCoord1fvARB)(__glContextRec *, GLenum, GLfloat);                           // 204
    void (*MultiTexCoord2fvARB)(__glContextRec *, GLenum, GLfloat, GLfloat);                  // 205
    void (*MultiTexCoord3fvARB)(__glContextRec *, GLenum, GLfloat, GLfloat, GLfloat);         // 206
    void (*MultiTexCoord4fvARB)(__glContextRec *, GLenum, GLfloat, GLfloat, GLfloat,
                                GLfloat);                // 207
    void (*ActiveTextureARB)(__glContextRec *, GLenum);  // 208
};

static_assert(sizeof(__glProcTable) == __GL_PROC_TABLE_SLOTS * sizeof(__glCtxProc),
              "the dispatch table is 209 procedure pointers");

// The slots by index: X(index, name). Slots 0-203 are recorded into display lists;
// slots 204-208 (multitexture) always run at once.
#define __GL_RECORDED_SLOTS(X) \
    X(0, Color3bv)             \
    X(1, Color3dv)             \
    X(2, Color3fv)             \
    X(3, Color3iv)             \
    X(4, Color3sv)             \
    X(5, Color3ubv)            \
    X(6, Color3uiv)            \
    X(7, Color3usv)            \
    X(8, Color4bv)             \
    X(9, Color4dv)             \
    X(10, Color4fv)            \
    X(11, Color4iv)            \
    X(12, Color4sv)            \
    X(13, Color4ubv)           \
    X(14, Color4uiv)           \
    X(15, Color4usv)           \
    X(16, Normal3fv)           \
    X(17, TexCoord1fv)         \
    X(18, TexCoord2fv)         \
    X(19, TexCoord3fv)         \
    X(20, TexCoord4fv)         \
    X(21, Vertex2fv)           \
    X(22, Vertex3fv)           \
    X(23, Vertex4fv)           \
    X(24, Begin)               \
    X(25, End)                 \
    X(26, CallList)            \
    X(27, CallLists)           \
    X(28, ListBase)            \
    X(29, Bitmap)              \
    X(30, EdgeFlag)            \
    X(31, EdgeFlagv)           \
    X(32, Indexd)              \
    X(33, Indexdv)             \
    X(34, Indexf)              \
    X(35, Indexfv)             \
    X(36, Indexi)              \
    X(37, Indexiv)             \
    X(38, Indexs)              \
    X(39, Indexsv)             \
    X(40, Indexub)             \
    X(41, Indexubv)            \
    X(42, RasterPos2d)         \
    X(43, RasterPos2dv)        \
    X(44, RasterPos2f)         \
    X(45, RasterPos2fv)        \
    X(46, RasterPos2i)         \
    X(47, RasterPos2iv)        \
    X(48, RasterPos2s)         \
    X(49, RasterPos2sv)        \
    X(50, RasterPos3d)         \
    X(51, RasterPos3dv)        \
    X(52, RasterPos3f)         \
    X(53, RasterPos3fv)        \
    X(54, RasterPos3i)         \
    X(55, RasterPos3iv)        \
    X(56, RasterPos3s)         \
    X(57, RasterPos3sv)        \
    X(58, RasterPos4d)         \
    X(59, RasterPos4dv)        \
    X(60, RasterPos4f)         \
    X(61, RasterPos4fv)        \
    X(62, RasterPos4i)         \
    X(63, RasterPos4iv)        \
    X(64, RasterPos4s)         \
    X(65, RasterPos4sv)        \
    X(66, Rectd)               \
    X(67, Rectdv)              \
    X(68, Rectf)               \
    X(69, Rectfv)              \
    X(70, Recti)               \
    X(71, Rectiv)              \
    X(72, Rects)               \
    X(73, Rectsv)              \
    X(74, ClipPlane)           \
    X(75, ColorMaterial)       \
    X(76, CullFace)            \
    X(77, Fogf)                \
    X(78, Fogfv)               \
    X(79, Fogi)                \
    X(80, Fogiv)               \
    X(81, FrontFace)           \
    X(82, Hint)                \
    X(83, Lightf)              \
    X(84, Lightfv)             \
    X(85, Lighti)              \
    X(86, Lightiv)             \
    X(87, LightModelf)         \
    X(88, LightModelfv)        \
    X(89, LightModeli)         \
    X(90, LightModeliv)        \
    X(91, LineStipple)         \
    X(92, LineWidth)           \
    X(93, Materialf)           \
    X(94, Materialfv)          \
    X(95, Materiali)           \
    X(96, Materialiv)          \
    X(97, PointSize)           \
    X(98, PolygonMode)         \
    X(99, PolygonStipple)      \
    X(100, Scissor)            \
    X(101, ShadeModel)         \
    X(102, TexParameterf)      \
    X(103, TexParameterfv)     \
    X(104, TexParameteri)      \
    X(105, TexParameteriv)     \
    X(106, TexImage1D)         \
    X(107, TexImage2D)         \
    X(108, TexEnvf)            \
    X(109, TexEnvfv)           \
    X(110, TexEnvi)            \
    X(111, TexEnviv)           \
    X(112, TexGend)            \
    X(113, TexGendv)           \
    X(114, TexGenf)            \
    X(115, TexGenfv)           \
    X(116, TexGeni)            \
    X(117, TexGeniv)           \
    X(118, InitNames)          \
    X(119, LoadName)           \
    X(120, PassThrough)        \
    X(121, PopName)            \
    X(122, PushName)           \
    X(123, DrawBuffer)         \
    X(124, Clear)              \
    X(125, ClearAccum)         \
    X(126, ClearIndex)         \
    X(127, ClearColor)         \
    X(128, ClearStencil)       \
    X(129, ClearDepth)         \
    X(130, StencilMask)        \
    X(131, ColorMask)          \
    X(132, DepthMask)          \
    X(133, IndexMask)          \
    X(134, Accum)              \
    X(135, Disable)            \
    X(136, Enable)             \
    X(137, PopAttrib)          \
    X(138, PushAttrib)         \
    X(139, Map1d)              \
    X(140, Map1f)              \
    X(141, Map2d)              \
    X(142, Map2f)              \
    X(143, MapGrid1d)          \
    X(144, MapGrid1f)          \
    X(145, MapGrid2d)          \
    X(146, MapGrid2f)          \
    X(147, EvalCoord1d)        \
    X(148, EvalCoord1dv)       \
    X(149, EvalCoord1f)        \
    X(150, EvalCoord1fv)       \
    X(151, EvalCoord2d)        \
    X(152, EvalCoord2dv)       \
    X(153, EvalCoord2f)        \
    X(154, EvalCoord2fv)       \
    X(155, EvalMesh1)          \
    X(156, EvalPoint1)         \
    X(157, EvalMesh2)          \
    X(158, EvalPoint2)         \
    X(159, AlphaFunc)          \
    X(160, BlendFunc)          \
    X(161, LogicOp)            \
    X(162, StencilFunc)        \
    X(163, StencilOp)          \
    X(164, DepthFunc)          \
    X(165, PixelZoom)          \
    X(166, PixelTransferf)     \
    X(167, PixelTransferi)     \
    X(168, PixelMapfv)         \
    X(169, PixelMapuiv)        \
    X(170, PixelMapusv)        \
    X(171, ReadBuffer)         \
    X(172, CopyPixels)         \
    X(173, DrawPixels)         \
    X(174, DepthRange)         \
    X(175, Frustum)            \
    X(176, LoadIdentity)       \
    X(177, LoadMatrixf)        \
    X(178, LoadMatrixd)        \
    X(179, MatrixMode)         \
    X(180, MultMatrixf)        \
    X(181, MultMatrixd)        \
    X(182, Ortho)              \
    X(183, PopMatrix)          \
    X(184, PushMatrix)         \
    X(185, Rotated)            \
    X(186, Rotatef)            \
    X(187, Scaled)             \
    X(188, Scalef)             \
    X(189, Translated)         \
    X(190, Translatef)         \
    X(191, Viewport)           \
    X(192, PolygonOffset)      \
    X(193, ArrayElement)       \
    X(194, DrawArrays)         \
    X(195, DrawElements)       \
    X(196, TexSubImage1D)      \
    X(197, TexSubImage2D)      \
    X(198, CopyTexImage1D)     \
    X(199, CopyTexImage2D)     \
    X(200, CopyTexSubImage1D)  \
    X(201, CopyTexSubImage2D)  \
    X(202, BindTexture)        \
    X(203, PrioritizeTextures)

#define __GL_IMMEDIATE_ONLY_SLOTS(X) \
    X(204, MultiTexCoord1fvARB)      \
    X(205, MultiTexCoord2fvARB)      \
    X(206, MultiTexCoord3fvARB)      \
    X(207, MultiTexCoord4fvARB)      \
    X(208, ActiveTextureARB)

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
    X(184, ActiveTextureARB)

// Execute handler of one list record: performs it and returns the bytes of arguments it used.
typedef GLint (*__glListExecProc)(__glContextRec *ctx, const GLubyte *args);

// The static tables, shared by all contexts and never written.
extern const __glProcTable __glImmedTable;
extern const __glProcTable __glLCompTable;
extern const __glListExecProc __glListExecTable[__GL_LIST_OPCODES];
