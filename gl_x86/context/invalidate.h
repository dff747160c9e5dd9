// Invalidation: every state change names its kind, and the table below says which derived
// state and which generated routines that kind invalidates. Nothing else writes the valid.*
// flags, clears softScanProcs.valid or re-picks the procedures.
#pragma once
#include "context/context.h"

// What a change can invalidate. Each of the first six raises its valid.* flag and valid.All.
#define __GL_DIRTY_MODELVIEW   0x001u  // valid.ModelMatrix: re-expand the modelview, re-form the MVP
#define __GL_DIRTY_PROJECTION  0x002u  // valid.ProjectionMatrix: re-form the MVP
#define __GL_DIRTY_VERTEXPROCS 0x004u  // valid.VertexProcs: a mark for add-ons, see validate.h
#define __GL_DIRTY_LIGHTS      0x008u  // valid.LightData: relink the active lights
#define __GL_DIRTY_PRIMITIVE   0x010u  // valid.PrimProcessor: primitive needs, processor cache
#define __GL_DIRTY_VERTEX      0x020u  // valid.VapiProcessor: vertex needs, vertex routine
#define __GL_DIRTY_VALIDATE    0x040u  // valid.All alone: validate at the next glBegin
#define __GL_DIRTY_SPANS       0x080u  // softScanProcs.valid: re-choose the span routines
#define __GL_DIRTY_PICKS \
    0x100u                        // re-pick now: texture, colour-intake, clip, bitmap
                                  // procedures, the clip box and vertex.XformNeeds
#define __GL_DIRTY_LOCKED 0x200u  // vertexArray.locked.stale: the locked range's vertices
#define __GL_DIRTY_FLAGS  0x03Fu

// A re-pick also marks the vertex procedures, validation and the span routines.
#define __GL_REPICK                                                                       \
    (__GL_DIRTY_PICKS | __GL_DIRTY_VERTEXPROCS | __GL_DIRTY_VALIDATE | __GL_DIRTY_SPANS | \
     __GL_DIRTY_LOCKED)

// The kinds of change: X(kind, what it invalidates). The comment names the changes of the kind.
// clang-format off
#define __GL_CHANGE_TABLE(X) \
    /* load, multiply, rotate, scale, translate or pop of the modelview; lighting enabled */ \
    X(MODELVIEW, __GL_DIRTY_MODELVIEW | __GL_DIRTY_LOCKED) \
    /* the same on the projection matrix */ \
    X(PROJECTION, __GL_DIRTY_PROJECTION | __GL_DIRTY_LOCKED) \
    /* a texture matrix became or stopped being the identity */ \
    X(TEXTURE_MATRIX_TYPE, __GL_DIRTY_PRIMITIVE | __GL_DIRTY_LOCKED) \
    /* the MVP's last row became or stopped being (0, 0, 0, 1) (found by validation) */ \
    X(MVP_TYPE, __GL_DIRTY_VERTEXPROCS | __GL_DIRTY_VERTEX | __GL_DIRTY_LOCKED) \
    /* culling enable, glCullFace, glFrontFace, fog disabled */ \
    X(PRIMITIVE_STATE, __GL_DIRTY_PRIMITIVE) \
    /* glPolygonMode, 1D and 2D texture enables; polygon and transform groups popped */ \
    X(PROCESSOR_STATE, __GL_DIRTY_PRIMITIVE | __GL_DIRTY_VERTEX | __GL_DIRTY_LOCKED) \
    /* a unit's effective texture, binding, image, environment mode; the intake hints */ \
    X(VERTEX_STATE, __GL_DIRTY_VERTEX) \
    /* any glEnable/glDisable, depth and stencil state, blend factors, active textures, pops */ \
    X(SPAN_STATE, __GL_DIRTY_SPANS) \
    /* pixel modes, fog parameters, hints, scissor, draw and read buffer, the re-picking caps, \
       normalize, buffer resize, context creation, client pops, attribute pops, primitive needs */ \
    X(PICKED_STATE, __GL_REPICK) \
    /* fog enabled, colour material enable */ \
    X(PICKED_PRIMITIVE_STATE, __GL_DIRTY_PRIMITIVE | __GL_REPICK) \
    /* lighting enable, clip plane enables, render mode, texture generation modes and enables \
       (the generation procedures and whether vertices keep their normals) */ \
    X(PICKED_PROCESSOR_STATE, __GL_DIRTY_PRIMITIVE | __GL_DIRTY_VERTEX | __GL_REPICK) \
    /* glLight, glMaterial, glColorMaterial */ \
    X(LIGHT_STATE, __GL_DIRTY_LIGHTS | __GL_REPICK) \
    /* glLightModel (two-sided lighting decides the back material copy), glShadeModel */ \
    X(LIGHT_MODEL_STATE, __GL_DIRTY_LIGHTS | __GL_DIRTY_PRIMITIVE | __GL_DIRTY_VERTEX | \
                         __GL_REPICK) \
    /* lighting or enable group popped: every flag */ \
    X(EVERY_FLAG, __GL_DIRTY_FLAGS | __GL_DIRTY_LOCKED) \
    /* texture group popped */ \
    X(TEXTURE_GROUP, __GL_DIRTY_VERTEXPROCS | __GL_DIRTY_PRIMITIVE | __GL_DIRTY_VERTEX | \
                    __GL_DIRTY_LOCKED) \
    /* viewport, depth range, clip plane and texture generation plane values, texture matrix \
       values, array pointers and enables */ \
    X(VERTEX_VALUES, __GL_DIRTY_LOCKED)
// clang-format on

enum __glChange {
#define __GL_CHANGE_KIND(kind, dirty) __GL_CHANGE_##kind,
    __GL_CHANGE_TABLE(__GL_CHANGE_KIND)
#undef __GL_CHANGE_KIND
};

inline constexpr GLuint __glChangeDirties[] = {
#define __GL_CHANGE_DIRTY(kind, dirty) (dirty),
    __GL_CHANGE_TABLE(__GL_CHANGE_DIRTY)
#undef __GL_CHANGE_DIRTY
};

// Texture, colour-intake, clip and bitmap procedures, clip box and XformNeeds (pick.cpp);
// reached only through __glInvalidate.
void __glPickAllProcs(__glContextRec *ctx);

// Invalidates what a change of this kind affects. Inline, so a constant kind costs only its
// own writes.
inline void __glInvalidate(__glContextRec *ctx, __glChange what) {
    const GLuint d = __glChangeDirties[what];
    __glValidFlags &v = ctx->valid;
    if (d & __GL_DIRTY_MODELVIEW) v.ModelMatrix = 1;
    if (d & __GL_DIRTY_PROJECTION) v.ProjectionMatrix = 1;
    if (d & __GL_DIRTY_VERTEXPROCS) v.VertexProcs = 1;
    if (d & __GL_DIRTY_LIGHTS) v.LightData = 1;
    if (d & __GL_DIRTY_PRIMITIVE) v.PrimProcessor = 1;
    if (d & __GL_DIRTY_VERTEX) v.VapiProcessor = 1;
    if (d & (__GL_DIRTY_FLAGS | __GL_DIRTY_VALIDATE)) v.All = 1;
    if (d & __GL_DIRTY_SPANS) ctx->softScanProcs.valid = 0;
    if (d & __GL_DIRTY_LOCKED) ctx->vertexArray.locked.stale = 1;
    if (d & __GL_DIRTY_PICKS) __glPickAllProcs(ctx);
}
