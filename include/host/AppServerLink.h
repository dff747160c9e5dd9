// The private link of an application to the display server: a session that writes a request
// as int32 values, sends it with sync() and reads the reply.
//
//   _ZAppServerLink_ link;
//   link.session->swrite_l(code); link.session->swrite_l(screen); link.session->sync();
//   int32_t status; link.session->sread(4, &status);
//
// Requests the server answers:
//   ZSERVER_GET_DRIVER_PATH (screen) -> int32 status; if 0: int32 length, length bytes of the
//                                      screen's graphics-driver accelerant path
//   ZSERVER_GET_CLONE_INFO (screen)  -> int32 status; if 0: int32 length, length bytes of
//                                      the driver's clone data
// Screens without a driver accelerant answer Z_ENTRY_NOT_FOUND.
#pragma once
#include <host/OS.h>
#include <stddef.h>
#include <stdint.h>

#include <vector>

enum {
    ZSERVER_GET_DRIVER_PATH = 3828,
    ZSERVER_GET_CLONE_INFO = 3829,
};

class _ZSession_ {
public:
    void swrite_l(int32_t value);
    void swrite(size_t size, const void *data);
    // Sends what was written since the last sync and takes the server's reply.
    void sync();
    // Reads the next size bytes of the reply; past its end the rest is zero filled. Returns
    // the bytes that came from the reply.
    size_t sread(size_t size, void *data);

private:
    std::vector<unsigned char> fRequest, fReply;
    size_t fReplyAt = 0;
};

class _ZAppServerLink_ {
public:
    _ZAppServerLink_();
    ~_ZAppServerLink_();
    _ZAppServerLink_(const _ZAppServerLink_ &) = delete;
    _ZAppServerLink_ &operator=(const _ZAppServerLink_ &) = delete;

    _ZSession_ *session;
};
