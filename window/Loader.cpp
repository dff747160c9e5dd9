// The device list, the software renderer's video modes and the cloning of the display
// driver's accelerant.
#include <ZDeviceLoader.h>
#include <ZDirectGLWindow.h>
#include <host/AppServerLink.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>

#include "window.h"

image_id accelerator_image = 0;
GetAccelerantHook m_gah = nullptr;
image_id addon_image = 0;
int32_t isCloned = 0;
int32_t screen_index = 0;
accelerant_clone_info info = {};
void *acquireEngine = nullptr, *releaseEngine = nullptr, *fillRectangle = nullptr,
     *syncToToken = nullptr;

static_assert(sizeof(accelerant_clone_info) == 328, "clone info record is 328 bytes");

namespace {

struct DeviceEntry {
    uint32_t reserved[2];
    char path[38];
    uint8_t flag;
    void *cloneData;  // null for the software device
};

struct DeviceList {
    DeviceEntry entries[16];
    int32_t count;
};
DeviceList gDevices;

// Clone data longer than this is not taken.
const int32_t kMaxCloneData = 1 << 20;

}  // namespace

static bool DebugDevices() {
    const char *text = getenv("ZGL_DEBUG_DEVICES");
    int level = 0;
    return text && sscanf(text, "%i", &level) == 1 && level > 0;
}

#define DEVICE_DEBUG(...)                                 \
    do {                                                  \
        if (DebugDevices()) fprintf(stderr, __VA_ARGS__); \
    } while (0)

// Sends a request for the screen and reads its status; on status 0 also the block's length.
static status_t Request(_ZSession_ *s, int32_t code, int32_t screen, int32_t *length) {
    s->swrite_l(code);
    s->swrite_l(screen);
    s->sync();
    status_t status = Z_ERROR;
    if (s->sread(4, &status) != 4) return Z_ERROR;
    if (status != Z_OK) return status;
    *length = 0;
    if (s->sread(4, length) != 4 || *length < 0) return Z_BAD_VALUE;
    return Z_OK;
}

static void Discard(_ZSession_ *s, int32_t length) {
    char scrap[256];
    while (length > 0) {
        int32_t n = length < 256 ? length : 256;
        s->sread((size_t)n, scrap);
        length -= n;
    }
}

// Reads a path block of `length` bytes into dst (capacity bytes with its NUL). A path that
// does not fit is discarded: cut short it would name another file.
static bool ReadPath(_ZSession_ *s, int32_t length, char *dst, size_t capacity) {
    if ((size_t)length >= capacity) {
        Discard(s, length);
        dst[0] = 0;
        return false;
    }
    s->sread((size_t)length, dst);
    dst[length] = 0;
    return strlen(dst) == (size_t)length;  // no NUL inside the path
}

// Reads a clone-data block into a new buffer; null (data discarded) when it cannot be had.
static void *ReadCloneData(_ZSession_ *s, int32_t length) {
    void *data = length <= kMaxCloneData ? malloc(length ? (size_t)length : 1) : nullptr;
    if (!data) {
        Discard(s, length);
        return nullptr;
    }
    s->sread((size_t)length, data);
    return data;
}

static void AddDevice(const char *path, void *cloneData) {
    DeviceEntry &e = gDevices.entries[gDevices.count++];
    memset(&e, 0, sizeof(e));
    snprintf(e.path, sizeof(e.path), "%s", path);
    e.flag = 1;
    e.cloneData = cloneData;
}

static void AddDisplayDevice() {
    _ZAppServerLink_ link;
    _ZSession_ *s = link.session;
    char path[sizeof(((DeviceEntry *)nullptr)->path)];
    int32_t length = 0;
    DEVICE_DEBUG("ZWindowScreen::InitClone() begins...\n");
    if (Request(s, ZSERVER_GET_DRIVER_PATH, 0, &length) != Z_OK) return;
    bool pathFits = ReadPath(s, length, path, sizeof(path));
    DEVICE_DEBUG("info.addon_path ->%s<-\n", path);
    if (Request(s, ZSERVER_GET_CLONE_INFO, 0, &length) != Z_OK) return;
    void *data = ReadCloneData(s, length);
    if (data && pathFits)
        AddDevice(path, data);
    else
        free(data);
}

void InitDeviceList() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (gDevices.count) return;
        memset(&gDevices, 0, sizeof(gDevices));
        AddDevice("", nullptr);
        AddDisplayDevice();
    });
}

int32_t DeviceListCount() { return gDevices.count; }
const char *DeviceListPath(int32_t index) {
    return index >= 0 && index < gDevices.count ? gDevices.entries[index].path : nullptr;
}

// The software renderer's modes, in report order: single then double buffered, each over
// (depth, stencil, accum) in {0, 6} x {0, 2} x {0, 9}.
struct VideoMode {
    uint32_t color, depth, stencil, accum;
};
static const VideoMode kModes[16] = {
    {0x10006, 0, 0, 0}, {0x10006, 6, 0, 0}, {0x10006, 0, 2, 0}, {0x10006, 6, 2, 0},
    {0x10006, 0, 0, 9}, {0x10006, 6, 0, 9}, {0x10006, 0, 2, 9}, {0x10006, 6, 2, 9},
    {0x20006, 0, 0, 0}, {0x20006, 6, 0, 0}, {0x20006, 0, 2, 0}, {0x20006, 6, 2, 0},
    {0x20006, 0, 0, 9}, {0x20006, 6, 0, 9}, {0x20006, 0, 2, 9}, {0x20006, 6, 2, 9},
};

void ZDirectGLWindow::EnumerateDevices(uint32_t device, uint32_t color, uint32_t depth,
                                       uint32_t stencil, uint32_t accum) {
    if (device != 0) return;
    auto fits = [&](const VideoMode &m) {
        return CompareInfo(color, depth, stencil, accum, m.color, m.depth, m.stencil, m.accum);
    };
    if (!fits(kModes[7]) && !fits(kModes[15])) return;
    DeviceInfo(0, 0, "Software", true, true, true);
    for (const VideoMode &m : kModes)
        if (fits(m)) VideoModeInfo(0, 0, 0, m.color, m.depth, m.stencil, m.accum);
}

void EnumerateDevices(ZDirectGLWindow *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

// Drops the cloned driver add-on; its hook lookup goes with it.
static void UnloadDriver() {
    DEVICE_DEBUG("unload_image \n");
    DEVICE_DEBUG("ZWindowScreen::InitClone() unloading add-on\n");
    unload_add_on(addon_image);
    addon_image = -1;
    m_gah = nullptr;
}

// Loads the driver add-on named in `info` and clones its accelerant with the data.
static status_t CloneDriver(void *cloneData) {
    addon_image = load_add_on(info.addon_path);
    if (addon_image < 0) {
        status_t status = addon_image;
        addon_image = -1;
        return status;
    }
    DEVICE_DEBUG("addon_image ok \n");
    void *hook = nullptr;
    status_t status =
        get_image_symbol(addon_image, "get_accelerant_hook", Z_SYMBOL_TYPE_ANY, &hook);
    if (status != Z_OK || !hook) {
        UnloadDriver();
        return status != Z_OK ? status : Z_ENTRY_NOT_FOUND;
    }
    m_gah = (GetAccelerantHook)hook;
    DEVICE_DEBUG("get_image_symbol ok \n");
    CloneAccelerant clone = (CloneAccelerant)m_gah(Z_CLONE_ACCELERANT, nullptr);
    if (!clone) {
        UnloadDriver();
        return Z_ENTRY_NOT_FOUND;
    }
    DEVICE_DEBUG("clone_accelerant ok \n");
    status = clone(cloneData);
    if (status != Z_OK) UnloadDriver();
    return status;
}

// Asks the server for the driver's path and clone data and clones it.
static status_t CloneFromServer() {
    _ZAppServerLink_ link;
    _ZSession_ *s = link.session;
    int32_t length = 0;
    status_t status = Request(s, ZSERVER_GET_DRIVER_PATH, screen_index, &length);
    if (status != Z_OK) return status;
    bool pathFits = ReadPath(s, length, info.addon_path, sizeof(info.addon_path));
    DEVICE_DEBUG("info.addon_path ->%s<-\n", info.addon_path);
    status = Request(s, ZSERVER_GET_CLONE_INFO, screen_index, &length);
    if (status != Z_OK) return status;
    void *data = ReadCloneData(s, length);
    if (!data) return Z_NO_MEMORY;
    DEVICE_DEBUG("got %i bytes of clone data\n", (int)length);
    status = pathFits ? CloneDriver(data) : Z_BAD_VALUE;
    DEVICE_DEBUG("ZWindowScreen::InitClone() freeing clone info\n");
    free(data);
    return status;
}

bool InitClone() {
    if (isCloned) return true;
    DEVICE_DEBUG("ZWindowScreen::InitClone() begins...\n");
    addon_image = -1;
    status_t status = CloneFromServer();
    DEVICE_DEBUG("ZWindowScreen::InitClone() returns %d (0x%08x)\n  ->%s\n", (int)status,
                 (unsigned)status, strerror(status));
    isCloned = 1;
    if (status != Z_OK || !m_gah) return false;
    acquireEngine = m_gah(Z_ACQUIRE_ENGINE, nullptr);
    DEVICE_DEBUG("acquireEngine = %p \n", acquireEngine);
    releaseEngine = m_gah(Z_RELEASE_ENGINE, nullptr);
    DEVICE_DEBUG("releaseEngine = %p \n", releaseEngine);
    fillRectangle = m_gah(Z_FILL_RECTANGLE, nullptr);
    DEVICE_DEBUG("fillRectangle = %p \n", fillRectangle);
    syncToToken = m_gah(Z_SYNC_TO_TOKEN, nullptr);
    DEVICE_DEBUG("syncToToken = %p \n", syncToToken);
    return true;
}
