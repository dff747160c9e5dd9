// A context on 32-byte aligned storage, initialised but not made current.
#pragma once
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "context/context.h"

struct BareContext {
    std::unique_ptr<unsigned char[]> storage{new unsigned char[sizeof(__glContextRec) + 31]};
    __glContextRec *ctx;
    BareContext() {
        uintptr_t p = ((uintptr_t)storage.get() + 31) & ~(uintptr_t)31;
        ctx = (__glContextRec *)p;
        __glInitContext(ctx);
    }
    ~BareContext() { __glDestroyContext(ctx); }
    BareContext(const BareContext &) = delete;
    BareContext &operator=(const BareContext &) = delete;
};

// The 32-bit words of a record, for comparing batches word by word.
inline std::vector<GLuint> contextWords(const void *p, size_t bytes) {
    std::vector<GLuint> w(bytes / 4);
    memcpy(w.data(), p, bytes);
    return w;
}
