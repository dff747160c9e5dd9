// Stopping into the debugger, the clock and sleeping.
#include <host/OS.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <time.h>

// Prints a message and raises SIGTRAP, reads the monotonic clock in microseconds, and sleeps for a
// given number of microseconds.
void debugger(const char *message) {
    fprintf(stderr, "%s\n", message ? message : "");
    fflush(stderr);
    raise(SIGTRAP);
}

int64_t system_time(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

void snooze(int64_t microseconds) {
    if (microseconds <= 0) return;
    const int64_t longest = (int64_t)INT32_MAX * 1000000;  // fits a 32-bit time_t
    if (microseconds > longest) microseconds = longest;
    struct timespec wait;
    wait.tv_sec = (time_t)(microseconds / 1000000);
    wait.tv_nsec = (long)(microseconds % 1000000) * 1000;
    // On EINTR nanosleep stores the time left in wait, so the retry sleeps only for the remainder.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}
