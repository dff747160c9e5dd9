// Thread-local slots: a per-thread array indexed by the slot number. Indices are checked when
// they are handed out, so the lookup on every GL call is a single load.
#include <host/OS.h>
#include <atomic>

namespace {

// The initial-exec model makes the lookup one thread-pointer-relative load instead of a call
// into the loader. It needs static TLS room, which the loader keeps a little of even for
// libraries opened later, so the array stays small.
const int32_t kSlotCount = ZHOST_TLS_SLOTS;
std::atomic<int32_t> g_allocated{0};

}  // namespace

extern "C" {
__attribute__((tls_model("initial-exec"))) __thread void *zhost_tls_slots[ZHOST_TLS_SLOTS];
}

int32_t tls_allocate(void) {
    int32_t index = g_allocated.load();
    do {
        if (index >= kSlotCount) return Z_NO_MORE_TLS;
    } while (!g_allocated.compare_exchange_weak(index, index + 1));
    return index;
}

void *tls_get(int32_t index) { return zhost_tls_slots[index]; }

void tls_set(int32_t index, void *value) {
    if (index >= 0 && index < kSlotCount) zhost_tls_slots[index] = value;
}
