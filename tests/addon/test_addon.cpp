// A tiny add-on image for the kernel tests: one function and one datum.
#include <stdint.h>

extern "C" {
__attribute__((visibility("default"))) int32_t test_addon_datum = 1234;

__attribute__((visibility("default"))) int32_t test_addon_add(int32_t a, int32_t b) {
    return a + b;
}
}
