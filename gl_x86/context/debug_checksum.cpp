// Debug checksums of the current context, for applications hunting stray writes.
#include "context/context.h"

#include <stdio.h>
#include <string.h>

#include "api/g_api.h"

extern "C" {
VEXA_EXPORT int32_t _chksum = 0;
VEXA_EXPORT uint8_t _chkinit = 1;
VEXA_EXPORT int32_t _count = 0;

VEXA_EXPORT int32_t _calcChk(void) {
    const __glContextRec *ctx = __glGetCurrentContext();
    if (!ctx) return 0;
    const unsigned char *bytes = (const unsigned char *)ctx;
    uint32_t sum = 0;
    // memcpy reads each word without breaking aliasing rules, and the unsigned sum wraps instead
    // of overflowing.
    for (size_t i = 0; i + 4 <= sizeof(*ctx); i += 4) {
        uint32_t word;
        memcpy(&word, bytes + i, 4);
        sum += word;
    }
    return (int32_t)sum;
}

// Stores the reference sum that later _Validate calls compare with. _count falls here and rises
// there, so paired calls bring it back to its start.
VEXA_EXPORT void _SetValidate(void) {
    _count--;
    _chksum = _calcChk();
}

VEXA_EXPORT void _Validate(void) {
    _count++;
    // The first call just clears the flag and compares nothing, whatever _SetValidate has stored.
    if (_chkinit == 1) {
        _chkinit = 0;
        return;
    }
    if (_calcChk() == _chksum) return;
    const __glContextRec *ctx = __glGetCurrentContext();
    fprintf(stderr, "\n********** Context corrupton detected ****** \n");
    fprintf(stderr, "Range used %lx to %lx \n", (unsigned long)(uintptr_t)ctx,
            (unsigned long)((uintptr_t)ctx + sizeof(*ctx)));
}
}
