// Add-on images over the dynamic loader.
#include <host/OS.h>
#include "id_table.h"
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <string>

namespace {

// Closed when the last holder lets go, so a lookup racing an unload stays valid.
struct Image {
    void *handle = nullptr;
    std::string path;
    ~Image() {
        if (handle) dlclose(handle);
    }
};

IdTable<Image> &images() {
    static IdTable<Image> *table = new IdTable<Image>(1024);  // lives until exit
    return *table;
}

const char kDefaultAddOnPath[] = "/usr/local/lib/vexa/add-ons:/usr/lib/vexa/add-ons";

// Paths that name their file themselves: absolute, or explicitly relative to the working
// directory. Any other path is looked up in the add-on directories.
bool is_explicit(const char *path) {
    return path[0] == '/' || strncmp(path, "./", 2) == 0 || strncmp(path, "../", 3) == 0;
}

// The first existing file for `path` in the add-on directories; empty when there is none.
// Empty entries in the list are skipped, never taken as the working directory.
std::string search(const char *path) {
    // Like the loader's own library path, the setting is ignored in set-id programs.
    const char *list = secure_getenv("ZHOST_ADDON_PATH");
    if (!list) list = kDefaultAddOnPath;
    for (const char *dir = list; *dir;) {
        const char *end = strchr(dir, ':');
        size_t length = end ? (size_t)(end - dir) : strlen(dir);
        if (length > 0) {
            std::string candidate(dir, length);
            candidate += '/';
            candidate += path;
            if (access(candidate.c_str(), F_OK) == 0) return candidate;
        }
        dir += length;
        if (*dir == ':') dir++;
    }
    return std::string();
}

}  // namespace

image_id load_add_on(const char *path) {
    if (!path || !*path) return Z_BAD_VALUE;
    std::string file = is_explicit(path) ? std::string(path) : search(path);
    if (file.empty() || access(file.c_str(), F_OK) != 0) return Z_ENTRY_NOT_FOUND;
    void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return Z_ERROR;  // present but not loadable
    auto image = std::make_shared<Image>();
    image->handle = handle;
    image->path = file;
    image_id id = images().insert(std::move(image));  // a full table drops and closes it
    if (!id) return Z_NO_MEMORY;
    return id;
}

status_t unload_add_on(image_id id) {
    std::shared_ptr<Image> image = images().remove(id);
    return image ? Z_OK : Z_BAD_IMAGE_ID;
}

// The loader does not tell code from data, so every symbol class finds every symbol.
status_t get_image_symbol(image_id id, const char *name, int32_t symbol_class, void **location) {
    (void)symbol_class;
    std::shared_ptr<Image> image = images().find(id);
    if (!image) return Z_BAD_IMAGE_ID;
    if (!name || !location) return Z_BAD_VALUE;
    dlerror();
    void *symbol = dlsym(image->handle, name);
    if (dlerror() != nullptr) return Z_ENTRY_NOT_FOUND;
    *location = symbol;
    return Z_OK;
}
