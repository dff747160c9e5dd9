// Memory services: the standard allocator behind the context-first interface.
#include <stdlib.h>

#include "context/context.h"

void *__glMalloc(__glContextRec *, size_t size) { return malloc(size); }
void *__glCalloc(__glContextRec *, size_t count, size_t size) { return calloc(count, size); }
void *__glRealloc(__glContextRec *, void *ptr, size_t size) { return realloc(ptr, size); }
void __glFree(__glContextRec *, void *ptr) { free(ptr); }
