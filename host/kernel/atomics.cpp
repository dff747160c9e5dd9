// Atomic arithmetic on plain 32-bit words.
#include <host/OS.h>

int32_t atomic_add(volatile int32_t *value, int32_t delta) {
    return __atomic_fetch_add(value, delta, __ATOMIC_SEQ_CST);
}
