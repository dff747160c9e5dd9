// The calling thread's current context, and the argument conversions shared by the entry points.
#pragma once
#include <host/OS.h>

#include "context/context.h"

// The context current on the calling thread, or null when there is none (also before the
// thread slot has been allocated).
inline __glContextRec *__glGetCurrentContext(void) {
    int32_t index = __glThreadSlot();
    return index < 0 ? nullptr : static_cast<__glContextRec *>(tls_get_inline(index));
}

// Signed integer component c of b bits to [-1, 1]: (2c + 1) / (2^b - 1).
inline GLfloat __glNormalFromByte(GLbyte c) { return (2.0f * c + 1.0f) / 255.0f; }
inline GLfloat __glNormalFromShort(GLshort c) { return (2.0f * c + 1.0f) / 65535.0f; }
inline GLfloat __glNormalFromInt(GLint c) {
    return static_cast<GLfloat>((2.0 * c + 1.0) / 4294967295.0);
}
// Unsigned integer component c of b bits to [0, 1]: c / (2^b - 1).
inline GLfloat __glUnitFromUByte(GLubyte c) { return c / 255.0f; }
inline GLfloat __glUnitFromUShort(GLushort c) { return c / 65535.0f; }
inline GLfloat __glUnitFromUInt(GLuint c) { return static_cast<GLfloat>(c / 4294967295.0); }

// A 4 x 4 matrix given row by row, in the column order glLoadMatrix takes.
template <typename T>
struct __glMatrixOf {
    T m[16];
};
template <typename T>
inline __glMatrixOf<T> __glTransposed(const T *rows) {
    __glMatrixOf<T> t;
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) t.m[4 * c + r] = rows[4 * r + c];
    return t;
}
