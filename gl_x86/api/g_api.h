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
