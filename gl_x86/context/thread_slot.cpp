// The thread-local slot that holds each thread's current context, shared by every kind of
// context (windows, off-screen contexts and the window systems built on them).
#include <host/OS.h>

#include <mutex>

#include "context/context.h"

int32_t __glEnsureThreadSlot(void) {
    static std::once_flag once;
    std::call_once(once, [] { __atomic_store_n(&__gl_tlIndex, tls_allocate(), __ATOMIC_RELEASE); });
    return __glThreadSlot();
}
