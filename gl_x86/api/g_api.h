// The calling thread's current context, and the argument conversions shared by the entry points.
#pragma once
#include <host/OS.h>

#include "context/context.h"

// The context current on the calling thread, or null when there is none (also before the
// thread slot has been allocated).
inline __glContextRec *__glGetCurrentContext(void) {
    int32_t index = __gl_tlIndex;
    return index < 0 ? nullptr : static_cast<__glContextRec *>(tls_get_inline(index));
}

// Signed integer component c of b bits to [-1, 1]: (2c + 1) / (2^b - 1).
inline GLfloat __glNormalFromByte(GLbyte c) { return (2.0f * c + 1.0f) / 255.0f; }
inline GLfloat __glNormalFromShort(GLshort c) { return (2.0f * c + 1.0f) / 65535.0f; }
inline GLfloat __glNormalFromInt(GLint c) {
    return static_cast<GLfloat>((2.0 * c + 1.0) / 4294967295.0);
}

// A texture-unit enum to a unit index, clamped to the units there are.
inline GLint __glTextureUnitIndex(GLenum unit) {
    int64_t index = static_cast<int64_t>(unit) - GL_TEXTURE0_ARB;
    if (index < 0) return 0;
    if (index >= __GL_MAX_TEXTURE_UNITS) return __GL_MAX_TEXTURE_UNITS - 1;
    return static_cast<GLint>(index);
}
