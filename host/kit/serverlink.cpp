// The application's private link to the display server and the server's answers to the
// device requests.
#include <host/AppServerLink.h>
#include <host/Screen.h>

#include <cstring>
#include <mutex>
#include <string>

namespace {

// Plays both ends of a request to the display server inside one process: a session gathers request
// bytes, sync has them answered on the spot, and sread takes the reply apart. The answers come
// from a process-wide record of the installed driver's path and clone data, guarded by its own
// lock. A caller writes the code and the screen number, calls sync, then reads a status followed,
// on success, by a size and that many bytes.
struct DriverAccelerant {
    std::mutex lock;
    bool installed = false;
    std::string path;
    std::vector<unsigned char> clone;
};

DriverAccelerant &driver() {
    static DriverAccelerant *d = new DriverAccelerant;  // lives until exit
    return *d;
}

// Uses the machine's own byte order, which suits a reader in the same process.
void put32(std::vector<unsigned char> &out, int32_t v) {
    unsigned char b[4];
    memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

// A five-byte path makes a 13-byte reply: status, size, then the bytes with no terminator. Errors
// send the status alone.
void putBlock(std::vector<unsigned char> &out, const void *data, size_t size) {
    put32(out, Z_OK);
    put32(out, (int32_t)size);
    const unsigned char *p = (const unsigned char *)data;
    out.insert(out.end(), p, p + size);
}

// Answers one request: int32 code, int32 screen.
void answer(const std::vector<unsigned char> &request, std::vector<unsigned char> &reply) {
    // A request under 8 bytes keeps screen at -1 and so is refused whatever the code.
    int32_t code = 0, screen = -1;
    if (request.size() >= 8) {
        memcpy(&code, request.data(), 4);
        memcpy(&screen, request.data() + 4, 4);
    }
    if (code != ZSERVER_GET_DRIVER_PATH && code != ZSERVER_GET_CLONE_INFO) {
        put32(reply, Z_BAD_VALUE);
        return;
    }
    if (screen != 0) {  // one screen
        put32(reply, Z_BAD_VALUE);
        return;
    }
    DriverAccelerant &d = driver();
    std::lock_guard<std::mutex> hold(d.lock);
    if (!d.installed)
        put32(reply, Z_ENTRY_NOT_FOUND);
    else if (code == ZSERVER_GET_DRIVER_PATH)
        putBlock(reply, d.path.data(), d.path.size());
    else
        putBlock(reply, d.clone.data(), d.clone.size());
}

}  // namespace

void _ZSession_::swrite_l(int32_t value) { put32(fRequest, value); }

void _ZSession_::swrite(size_t size, const void *data) {
    const unsigned char *p = (const unsigned char *)data;
    fRequest.insert(fRequest.end(), p, p + size);
}

// One sync answers one request: only the first 8 bytes are looked at and the rest is cleared with
// them.
void _ZSession_::sync() {
    if (fRequest.empty()) return;
    // Drops what was already read and keeps the rest in front of the new answer, so replies are
    // read in order.
    fReply.erase(fReply.begin(), fReply.begin() + (std::ptrdiff_t)fReplyAt);
    fReplyAt = 0;
    answer(fRequest, fReply);
    fRequest.clear();
}

size_t _ZSession_::sread(size_t size, void *data) {
    size_t have = fReply.size() - fReplyAt;
    size_t n = size < have ? size : have;
    if (n) memcpy(data, fReply.data() + fReplyAt, n);
    // Missing bytes read as zero, so a size read after an error status comes out as 0; the return
    // value tells how many were real.
    if (n < size) memset((unsigned char *)data + n, 0, size - n);
    fReplyAt += n;
    return n;
}

_ZAppServerLink_::_ZAppServerLink_() : session(new _ZSession_) {}
_ZAppServerLink_::~_ZAppServerLink_() { delete session; }

// Copies both inputs, so the caller may free them afterwards. A null path marks the driver as not
// installed, and null clone data counts as empty whatever its size.
void zhost_install_driver_accelerant(const char *path, const void *clone_data, size_t clone_size) {
    DriverAccelerant &d = driver();
    std::lock_guard<std::mutex> hold(d.lock);
    d.installed = path != nullptr;
    d.path = path ? path : "";
    const unsigned char *p = (const unsigned char *)clone_data;
    d.clone.assign(p, p + (clone_data ? clone_size : 0));
}
