// Common types and forward declarations of the GL core.
#pragma once
#include <GL/gl.h>
#include <stddef.h>
#include <stdint.h>

struct __glContextRec;
typedef struct __glContextRec __glContext;

// A 4-component RGBA colour or XYZW vector of floats.
struct __glColor4 {
    GLfloat R, G, B, A;
};
struct __glVec4 {
    GLfloat X, Y, Z, W;
};

// Procedure with only the context; the shape of most hooks and back-end slots.
typedef void (*__glCtxProc)(__glContextRec *ctx);

// Does nothing; also the marker for "not inside Begin/End" in primitive.End.
void __glNop(__glContextRec *ctx);

// Records a GL error (first since the last glGetError is kept) and calls the error hook.
void __glSetError(__glContextRec *ctx, GLenum code);

// Integer colours map to floats as (2c + 1) / kColorRange and back as f * kColorRange / 2
// truncated, so that 1.0 reads back as 2^31 - 1.
static constexpr double kColorRange = 4294967295.0;

#define VEXA_EXPORT __attribute__((visibility("default")))
