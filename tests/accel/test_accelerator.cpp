// A small accelerator library for the device tests. Built three ways:
//   TEST_ACCEL_MODE 0: initialises: fills some back-end slots, names itself, offers 2 units
//   TEST_ACCEL_MODE 1: has no entry point
//   TEST_ACCEL_MODE 2: scribbles over the context, then reports failure
// Modes 0 and 1 also act as a graphics-driver accelerant (get_accelerant_hook): mode 0 clones
// when given the data "clone-me" and offers the engine hooks, mode 1 offers no hooks.
#include <stdint.h>
#include <string.h>

#include "context/context.h"

#define EXPORT __attribute__((visibility("default")))

extern "C" {

EXPORT int32_t test_accel_triangles = 0;
EXPORT int32_t test_accel_points = 0;
EXPORT int32_t test_accel_finishes = 0;
EXPORT int32_t test_accel_flags = 0;
EXPORT int32_t test_accel_debug_driver = -1;
EXPORT __glContextRec *test_accel_context = nullptr;

#if TEST_ACCEL_MODE != 1
static void triangle(__glContextRec *, GLint, GLint, GLint) { test_accel_triangles++; }
static void point(__glContextRec *, GLint) { test_accel_points++; }
static void finish(__glContextRec *) { test_accel_finishes++; }

static void fillSlots(__glContextRec *ctx) {
    ctx->procs.triangleFillFrontUnordered = triangle;
    ctx->procs.pointUnordered = point;
}

EXPORT void *test_accel_triangle_proc() { return (void *)triangle; }
EXPORT void *test_accel_point_proc() { return (void *)point; }

EXPORT bool _AcceleratorInit(__glContextRec *ctx, int32_t flags) {
    test_accel_flags = flags;
    test_accel_context = ctx;
    test_accel_debug_driver = ctx->info.debugDriver;
    fillSlots(ctx);
    ctx->procs.resetRasterProcs = fillSlots;
    ctx->procs.finish = finish;
    ctx->info.hwRenderer = "TestBoard";
    ctx->texture.ActiveUnits = 2;
#if TEST_ACCEL_MODE == 2
    ctx->info.hwGeometry = "Broken";
    ctx->buffer.ColorFrontHardware = 1;
    return false;
#else
    return true;
#endif
}
#endif

#if TEST_ACCEL_MODE == 0
EXPORT int32_t test_driver_clones = 0;
static int32_t cloneAccelerant(void *data) {
    test_driver_clones++;
    return data && memcmp(data, "clone-me", 8) == 0 ? 0 : -1;
}
static void engineHook() {}
static void initHook() {}
EXPORT void *get_accelerant_hook(uint32_t feature, void *) {
    switch (feature) {
    case 0: return (void *)initHook;
    case 3: return (void *)cloneAccelerant;
    case 0x301:
    case 0x302:
    case 0x401:
    case 0x305: return (void *)engineHook;
    default: return nullptr;
    }
}
#elif TEST_ACCEL_MODE == 1
EXPORT void *get_accelerant_hook(uint32_t, void *) { return nullptr; }
#endif
}  // extern "C"
