// Kernel services of the platform layer.
#include <host/OS.h>
