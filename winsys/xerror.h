// Trapping the X errors of the library's own requests, so that none reaches the program's
// handler (whose default ends the process).
#pragma once

struct _XDisplay;

namespace winsys {

// While a trap lives, X errors on its display for requests sent after its construction are
// recorded in it; any other error goes on to the handler the program installed. Traps may be
// used from several threads and nested.
class ErrorTrap {
public:
    explicit ErrorTrap(_XDisplay *dpy);
    ~ErrorTrap();  // waits for the server's answers first unless roundTripDone() was called
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    // Waits for the server to answer every request so far; returns the first error code seen
    // (0: none).
    int sync();
    // The caller just made a request with a reply, so every earlier error has arrived.
    void roundTripDone() { synced_ = true; }
    int error() const { return error_; }

private:
    friend struct TrapRegistry;
    _XDisplay *dpy_;
    unsigned long firstSerial_;
    int error_ = 0;
    bool synced_ = false;
};

// Hands an error to the program's X error handler, as if the server had sent it.
void raiseError(_XDisplay *dpy, int code, int majorOpcode, int minorOpcode, unsigned long resource);

}  // namespace winsys
