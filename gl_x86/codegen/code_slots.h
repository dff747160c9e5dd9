// A context's slots of generated machine code: one area of 4096-byte slots, writable while a
// routine is written, read + execute otherwise.
#pragma once
#include <stdint.h>

#include "api/glcore.h"

#define __GL_CODE_SLOT_BYTES 4096

struct __glCodeSlots {
    GLint area;     // 0 until the first routine is written
    GLubyte *code;  // slot k at code + 4096 k
};

// Makes the area (of `slots` slots) writable, creating it on first use; returns slot `slot`,
// or null when code memory cannot be had.
GLubyte *__glOpenCodeSlot(__glCodeSlots *s, GLint slots, GLint slot);
// Makes the area read + execute again; false if that fails (the code must not be used then).
bool __glCloseCodeSlots(__glCodeSlots *s);
void __glFreeCodeSlots(__glCodeSlots *s);

// Offset of a field from the context record, as the pieces address it.
inline int32_t __glContextOffset(const __glContextRec *ctx, const void *field) {
    return (int32_t)((const char *)field - (const char *)ctx);
}
