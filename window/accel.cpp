// Loading the stand-alone accelerator library into a new context.
#include <ZDeviceLoader.h>
#include <ZDirectGLWindow.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "context/context.h"

typedef bool (*AcceleratorInitProc)(__glContextRec *ctx, int32_t flags);

static const char kAcceleratorPath[] = "accelerants/libVoodoo.3da";

static bool SoftwareOnly() {
    const char *text = getenv("ZGL_SOFTWARE_ONLY");
    return text && text[0] == '1';
}

// Without the library, only reports what the driver's accelerant offers.
static void ReportDriverAccelerant(__glContextRec *gc) {
    if (!m_gah) return;
    void *hook = m_gah(Z_3D_INIT_ACCELERANT, nullptr);
    if (!gc->info.debugDevices) return;
    if (hook)
        fprintf(stderr, "Z_3D_INIT_ACCELERANT = %x \n", (unsigned)(uintptr_t)hook);
    else
        fprintf(stderr, "Unable to find hook Z_3D_INIT_ACCELERANT in accelerant.\n");
}

// Runs the entry point; a failed initialisation leaves the context as it was before the call.
static bool RunAcceleratorInit(__glContextRec *gc, AcceleratorInitProc init) {
    void *saved = malloc(sizeof(__glContextRec));
    if (!saved) return false;
    memcpy(saved, (void *)gc, sizeof(__glContextRec));
    bool ok = init(gc, 1);
    if (!ok) memcpy((void *)gc, saved, sizeof(__glContextRec));
    free(saved);
    return ok;
}

bool ZDirectGLWindow::InitializeAccelerator() {
    __glContextRec *gc = m_gc;
    if (!gc || SoftwareOnly()) return false;
    const bool debug = gc->info.debugDevices != 0;
    // The library is looked up only in the host's add-on directories.
    accelerator_image = load_add_on(kAcceleratorPath);
    if (accelerator_image < 0) {
        if (debug) fprintf(stderr, "Unable to load standalone accelerator library. \n");
        ReportDriverAccelerant(gc);
        return false;
    }
    if (debug) fprintf(stderr, "Accelerator library loaded. \n");
    void *entry = nullptr;
    if (get_image_symbol(accelerator_image, "_AcceleratorInit", Z_SYMBOL_TYPE_TEXT, &entry) !=
            Z_OK ||
        !entry) {
        if (debug) fprintf(stderr, "Error finding _AcceleratorInit entry point. \n");
        return false;
    }
    if (debug) fprintf(stderr, "m_gah %p \n", (void *)m_gah);
    bool ok = RunAcceleratorInit(gc, (AcceleratorInitProc)entry);
    if (debug)
        fprintf(stderr, ok ? "Accelerator initialized. \n" : "Accelerator initization failed. \n");
    return true;
}
