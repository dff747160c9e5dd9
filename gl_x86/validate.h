// Validation flags and the procedure pickers.
#pragma once
#include "glcore.h"

struct __glValidFlags {
    GLboolean All, ModelMatrix, ProjectionMatrix, VertexProcs, LightData, PrimProcessor,
        VapiProcessor;
    GLint ModelMatrixType, ProjectionMatrixType, MVPMatrixType;
};

void __glPickAllProcs(__glContextRec *ctx);
