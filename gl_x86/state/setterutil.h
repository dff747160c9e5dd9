// Small helpers shared by the state setters.
#pragma once
#include "context/context.h"
#include "context/invalidate.h"

// Clamps to [0, 1]; NaN gives 0 (values converted to integers later must be numbers).
static inline GLfloat __glClamp01f(GLfloat v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
static inline bool __glIsCompareFunc(GLenum f) { return f >= GL_NEVER && f <= GL_ALWAYS; }
static inline GLboolean __glBool(GLboolean b) { return b ? GL_TRUE : GL_FALSE; }

// The integer an enum-valued float or double parameter names, truncated toward zero; values
// outside the integer range (and NaN) give -1, which names nothing.
static inline GLint __glEnumOfReal(double v) {
    return v > -2147483649.0 && v < 2147483648.0 ? (GLint)v : -1;
}

// How many values a vector setter reads from its pointer: `size`, the count the *_size function
// gives for the name (negative for a bad name), once the call is accepted; otherwise 0, with the
// error recorded. `namesOk` tells whether the other enum arguments (target, light, face,
// coordinate) are good. Vector setters call this before they touch the pointer.
static inline GLint __glVectorCount(__glContextRec *ctx, bool namesOk, GLint size) {
    if (namesOk && size > 0) return size;
    __glSetError(ctx, GL_INVALID_ENUM);
    return 0;
}
