// Code areas for generated machine code: writable while code is written, then read + execute.
#include <host/OS.h>
#include "id_table.h"
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Hands out page-sized anonymous mappings, each owned by a record in an id table. An area starts
// writable, and protect_code_area switches it between writable and executable, never both, so code
// is written first and made executable before it runs. Deleting an id drops the table's reference;
// the mapping goes with the last holder, so a protect call in progress keeps its memory.
struct CodeArea {
    void *base = MAP_FAILED;
    size_t size = 0;
    ~CodeArea() {
        if (base != MAP_FAILED) munmap(base, size);
    }
};

IdTable<CodeArea> &areas() {
    static IdTable<CodeArea> *table = new IdTable<CodeArea>(4096);  // lives until exit
    return *table;
}

}  // namespace

area_id create_code_area(size_t size, void **address) {
    if (!address || size == 0) return Z_BAD_VALUE;
    size_t page = (size_t)sysconf(_SC_PAGESIZE);
    // Rounding up adds page - 1, which would wrap for sizes near SIZE_MAX.
    if (size > SIZE_MAX - (page - 1)) return Z_NO_MEMORY;
    auto area = std::make_shared<CodeArea>();
    // With 4096-byte pages, 5000 becomes 8192.
    area->size = (size + page - 1) / page * page;
    area->base =
        mmap(nullptr, area->size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area->base == MAP_FAILED) return Z_NO_MEMORY;
    // Read before the move below, which leaves area empty.
    void *base = area->base;
    area_id id = areas().insert(std::move(area));  // a full table drops and unmaps it
    if (!id) return Z_NO_MEMORY;
    *address = base;
    return id;
}

status_t protect_code_area(area_id id, int32_t protection) {
    int prot;
    if (protection == Z_CODE_WRITABLE)
        prot = PROT_READ | PROT_WRITE;
    else if (protection == Z_CODE_EXECUTABLE)
        prot = PROT_READ | PROT_EXEC;
    else
        return Z_BAD_VALUE;
    std::shared_ptr<CodeArea> area = areas().find(id);
    if (!area) return Z_BAD_AREA_ID;
    if (mprotect(area->base, area->size, prot) != 0) return Z_ERROR;
    // Some processors could otherwise run stale instructions from their cache.
    if (protection == Z_CODE_EXECUTABLE)
        __builtin___clear_cache((char *)area->base, (char *)area->base + area->size);
    return Z_OK;
}

status_t delete_code_area(area_id id) {
    std::shared_ptr<CodeArea> area = areas().remove(id);
    return area ? Z_OK : Z_BAD_AREA_ID;
}
