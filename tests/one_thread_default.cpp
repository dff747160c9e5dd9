// The tests of this programme read and write the buffers and the state record directly, which
// only a context drawing on the calling thread allows: unless ZGL_THREADS says otherwise, its
// contexts start no rasterizer threads. The threading tests set the count per context.
#include <stdlib.h>

namespace {
const bool oneThread = setenv("ZGL_THREADS", "1", 0) == 0;
}
