// Host kernel services: thread-local slots, counted semaphores, threads, atomics, add-on images.
// Calls return Z_OK (0) or a negative error code; ids are positive on success.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t status_t;
typedef int32_t sem_id;
typedef int32_t thread_id;
typedef int32_t image_id;
typedef int32_t area_id;

enum {
    Z_OK = 0,
    Z_ERROR = -1,
    Z_NO_MEMORY = -2147483647,
    Z_BAD_VALUE,
    Z_BAD_SEM_ID,
    Z_BAD_THREAD_ID,
    Z_BAD_IMAGE_ID,
    Z_NAME_NOT_FOUND,
    Z_ENTRY_NOT_FOUND,
    Z_NO_MORE_SEMS,
    Z_NO_MORE_THREADS,
    Z_NO_MORE_TLS,
    Z_INTERRUPTED,
    Z_TIMED_OUT,
    Z_BAD_AREA_ID,
};

// Thread-local slots: one pointer per thread per slot, null until set. tls_allocate hands out
// up to 16 slots (then Z_NO_MORE_TLS); tls_get takes only an index it handed out, unchecked.
int32_t tls_allocate(void);
void *tls_get(int32_t index);
void tls_set(int32_t index, void *value);

// The slots themselves, for callers that read a slot on every call without a function call.
// Only indices returned by tls_allocate may be read.
#define ZHOST_TLS_SLOTS 16
extern __thread void *zhost_tls_slots[ZHOST_TLS_SLOTS] __attribute__((tls_model("initial-exec")));
static inline void *tls_get_inline(int32_t index) { return zhost_tls_slots[index]; }

// Counted semaphores. A semaphore created with count n lets n acquirers through.
sem_id create_sem(int32_t count, const char *name);
status_t delete_sem(sem_id sem);
status_t acquire_sem(sem_id sem);                                // waits; Z_BAD_SEM_ID once deleted
status_t acquire_sem_timeout(sem_id sem, int64_t microseconds);  // Z_TIMED_OUT; 0 only tries
status_t release_sem(sem_id sem);
status_t release_sem_count(sem_id sem, int32_t count);
status_t get_sem_count(sem_id sem, int32_t *count);  // count less waiters: negative while waited on

// Threads start suspended; resume_thread runs them.
typedef int32_t (*thread_func)(void *data);
#define Z_NORMAL_PRIORITY  10
#define Z_DISPLAY_PRIORITY 15
thread_id spawn_thread(thread_func func, const char *name, int32_t priority, void *data);
status_t resume_thread(thread_id thread);
status_t wait_for_thread(thread_id thread, status_t *exit_value);  // resumes it if need be
thread_id find_thread(const char *name);                           // null name: the calling thread
// The processors the calling thread may run on (at least 1).
int32_t available_cpus(void);

// Adds delta and returns the previous value.
int32_t atomic_add(volatile int32_t *value, int32_t delta);

// Add-on images over the dynamic loader. A path starting with '/', "./" or "../" is used as
// given; any other path (a bare name or a relative path such as "accelerants/x") is looked up
// in the directories of the setting ZHOST_ADDON_PATH (colon separated; default
// "/usr/local/lib/vexa/add-ons:/usr/lib/vexa/add-ons"). No file: Z_ENTRY_NOT_FOUND; not loadable:
// Z_ERROR. The loader does not tell code from data: every symbol class finds every symbol.
image_id load_add_on(const char *path);
status_t unload_add_on(image_id image);
status_t get_image_symbol(image_id image, const char *name, int32_t symbol_class, void **location);
#define Z_SYMBOL_TYPE_DATA 1
#define Z_SYMBOL_TYPE_TEXT 2
#define Z_SYMBOL_TYPE_ANY  5

// Code areas: page-rounded private mappings for machine code generated at run time. An area is
// writable or executable, never both: it starts writable (read + write); Z_CODE_EXECUTABLE
// makes it read + execute, Z_CODE_WRITABLE makes it writable again (and not executable).
// create_code_area stores the start of the area in *address.
#define Z_CODE_WRITABLE   1
#define Z_CODE_EXECUTABLE 2
area_id create_code_area(size_t size, void **address);
status_t protect_code_area(area_id area, int32_t protection);
status_t delete_code_area(area_id area);

// Prints the message on standard error and stops the process so that a debugger catches it.
void debugger(const char *message);

// Microseconds since an arbitrary start; for frame timing.
int64_t system_time(void);
void snooze(int64_t microseconds);

#ifdef __cplusplus
}
#endif
