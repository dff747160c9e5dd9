// Placeholders for procedures whose real versions are not built yet.
// Each is weak: the real definition elsewhere in the core replaces it at link time.
// Remove an entry here when its real version lands.
#include "context.h"

#define VEXA_PENDING __attribute__((weak))

VEXA_PENDING void __glComputeClipBox(__glContextRec *) {}
VEXA_PENDING void __glPickAllProcs(__glContextRec *) {}
