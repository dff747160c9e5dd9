// Validation flags and the procedure pickers.
#pragma once
#include "api/glcore.h"

// For the first seven, 1 means the item must be recomputed; only __glInvalidate raises them
// (context/invalidate.h). VertexProcs has no recomputation of its own: it marks that the
// vertex procedures may have changed (a re-pick, a new MVP type) until the next validation,
// for accelerator add-ons, which see this record.
struct __glValidFlags {
    GLint All, ModelMatrix, ProjectionMatrix, VertexProcs, LightData, PrimProcessor, VapiProcessor;
    // -1 from creation on and never read; kept so the record's layout, which accelerator
    // add-ons are built against, stays put.
    GLint ModelMatrixType, ProjectionMatrixType;
    GLint MVPMatrixType;  // 1: the MVP's last row is (0, 0, 0, 1); 0 otherwise; -1 unknown
};

// vertex.XformNeeds bits: what per-vertex data the primitive stage must compute.
#define __GL_XFORM_EYE     0x01
#define __GL_XFORM_NORMAL  0x02
#define __GL_XFORM_TEXTURE 0x04
#define __GL_XFORM_FOG     0x20
#define __GL_XFORM_ALWAYS  0x40

// Deferred validation, run by glBegin and friends when valid.All is set.
void validateAll(__glContextRec *ctx);
void validateModelMatrix(__glContextRec *ctx);
void validateProjectionMatrix(__glContextRec *ctx);
void validateMVPMatrix(__glContextRec *ctx);

// Bit u set when texture unit u's coordinates are carried: the unit is enabled (unit 0 also
// when feedback reports texture coordinates).
GLuint __glTextureCoordUnits(const __glContextRec *ctx);
void __glPickTextureProcs(__glContextRec *ctx);
void __glPickRenderBitmapProcs(__glContextRec *ctx);
void __glPickParameterClipProcs(__glContextRec *ctx);
