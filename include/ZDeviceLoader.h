// The device loader's exported state: the accelerator library's image and the graphics
// driver's accelerant cloned into this process with its drawing-engine hooks.
//
//   if (InitClone() && fillRectangle) ...   // hooks of the cloned driver accelerant
#pragma once
#include <host/OS.h>
#include <stdint.h>

class ZDirectGLWindow;

#define ZDL_EXPORT __attribute__((visibility("default")))

// The driver's hook lookup: feature code (and data) to hook, null when it has none.
typedef void *(*GetAccelerantHook)(uint32_t feature, void *data);
// The clone hook (feature 3): takes the clone data, returns 0 on success.
typedef status_t (*CloneAccelerant)(void *data);

enum {
    Z_3D_INIT_ACCELERANT = 0,
    Z_CLONE_ACCELERANT = 3,
    Z_ACQUIRE_ENGINE = 0x301,
    Z_RELEASE_ENGINE = 0x302,
    Z_SYNC_TO_TOKEN = 0x305,
    Z_FILL_RECTANGLE = 0x401,
};

// 328 bytes: the driver add-on's path from the ninth byte on.
struct accelerant_clone_info {
    int32_t reserved[2];
    char addon_path[320];
};

ZDL_EXPORT extern image_id accelerator_image;  // last load of the accelerator library
ZDL_EXPORT extern GetAccelerantHook m_gah;     // set only by InitClone
ZDL_EXPORT extern image_id addon_image;        // cloned driver add-on, -1 when none
ZDL_EXPORT extern int32_t isCloned;
ZDL_EXPORT extern int32_t screen_index;
ZDL_EXPORT extern accelerant_clone_info info;
ZDL_EXPORT extern void *acquireEngine, *releaseEngine, *fillRectangle, *syncToToken;

// Clones the display driver's accelerant once per process and fetches the engine hooks.
ZDL_EXPORT bool InitClone();
// Does nothing; the window's EnumerateDevices reports the devices.
ZDL_EXPORT void EnumerateDevices(ZDirectGLWindow *window, uint32_t device, uint32_t color,
                                 uint32_t depth, uint32_t stencil, uint32_t accum);
