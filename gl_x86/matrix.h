// Matrix stacks, expanded matrices and the transform and viewport machines.
#pragma once
#include "glcore.h"

// Each element of a 4x4 matrix stored four times side by side.
struct __glExpandedMatrix {
    GLfloat M00[4], M01[4], M02[4], M03[4];
    GLfloat M10[4], M11[4], M12[4], M13[4];
    GLfloat M20[4], M21[4], M22[4], M23[4];
    GLfloat M30[4], M31[4], M32[4], M33[4];
};

struct __glTransformMachine {
    GLint maxWindowDimension;
};

struct __glViewportMachine {
    GLfloat CenterX, CenterY, CenterZ;
    GLfloat ScaleX, ScaleY, ScaleZ;
};

// Recomputes the clip box from viewport, scissor and buffer size.
void __glComputeClipBox(__glContextRec *ctx);
