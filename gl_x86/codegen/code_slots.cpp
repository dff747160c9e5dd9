// Code slots of generated routines on the platform's code areas.
#include "codegen/code_slots.h"

#include <host/OS.h>

// Only the i386 generators write machine code.
#if defined(__i386__)

GLubyte *__glOpenCodeSlot(__glCodeSlots *s, GLint slots, GLint slot) {
    if (s->area <= 0) {
        void *base;
        const area_id id = create_code_area((size_t)slots * __GL_CODE_SLOT_BYTES, &base);
        if (id <= 0) return nullptr;
        s->area = id;
        s->code = (GLubyte *)base;
    }
    if (protect_code_area(s->area, Z_CODE_WRITABLE) != Z_OK) return nullptr;
    return s->code + (size_t)slot * __GL_CODE_SLOT_BYTES;
}

bool __glCloseCodeSlots(__glCodeSlots *s) {
    return protect_code_area(s->area, Z_CODE_EXECUTABLE) == Z_OK;
}

void __glFreeCodeSlots(__glCodeSlots *s) {
    if (s->area > 0) delete_code_area(s->area);
    s->area = 0;
    s->code = nullptr;
}

#endif
