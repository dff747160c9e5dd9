// The direct-connection record: where the window is on screen and which parts are visible.
#pragma once
#include "api/glcore.h"

struct __glClipRect {
    int32_t Left, Top, Right, Bottom;  // screen coordinates, inclusive
};

struct __glClipInfoStruct {
    bool connected;  // on screen in a format the blit can write
    void *frameBuffer;
    int32_t bytes_per_row;
    int32_t bits_per_pixel;
    int32_t width, height;
    uint32_t clip_count;
    uint32_t clips_allocated;
    uint32_t pixel_format;
    __glClipRect crl[1];  // clips_allocated + 1 rectangles follow
};

// Bytes needed for a record with room for `clips` rectangles.
static inline size_t __glClipInfoSize(uint32_t clips) {
    return offsetof(__glClipInfoStruct, crl) + (clips + 1) * sizeof(__glClipRect);
}
