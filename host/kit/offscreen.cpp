// The off-screen screen: a frame buffer in memory shared by all windows.
#include "server.h"

#include <cstdio>
#include <cstring>

namespace zkit {

// Provides a screen that is a single block of memory, and forwards the public screen calls to the
// one Server object. Each window is given the same buffer, starting at the screen's first pixel,
// so a window's position has to be added when its pixels are addressed, as readWindow does.
// Reading a window back converts the direct-colour formats to 0x00RRGGBB.
static uint32_t bitsPerPixel(uint32_t format) {
    switch (format) {
    case Z_CMAP8: return 8;
    case Z_RGB16:
    case Z_RGB15:
    case Z_RGBA15: return 16;
    case Z_RGB32:
    case Z_RGBA32: return 32;
    // 0 marks an unknown format, which newOffscreenScreen refuses.
    default: return 0;
    }
}

class OffscreenScreen : public KitScreen {
public:
    OffscreenScreen(int32_t width, int32_t height, uint32_t format)
        : fWidth(width), fHeight(height), fFormat(format), fBpp(bitsPerPixel(format)) {
        // Rows are rounded up to a multiple of 4 bytes: 5 pixels of 16 bits take 10 bytes and get
        // 12.
        fBytesPerRow = ((width * (int32_t)fBpp / 8) + 3) & ~3;
        fBits.assign((size_t)fBytesPerRow * (size_t)height, 0);
    }

    ZScreenInfo info() override {
        return {fWidth, fHeight, fBytesPerRow, (int32_t)fBpp, fFormat, false};
    }

    // One device; it shows its size in each format it knows, the current one first.
    ZScreenDevice device() override {
        ZScreenDevice d = {};
        snprintf(d.name, sizeof(d.name), "Off-screen");
        static const uint32_t kFormats[] = {Z_RGB32, Z_RGBA32, Z_RGB16, Z_RGB15, Z_RGBA15, Z_CMAP8};
        // The current format is one of the six below and is skipped there, so the list ends up
        // with six modes.
        d.modes[d.mode_count++] = {fWidth, fHeight, fFormat};
        for (uint32_t format : kFormats)
            if (format != fFormat) d.modes[d.mode_count++] = {fWidth, fHeight, format};
        return d;
    }

    KitBuffer buffer(KitWindow &) override {
        KitBuffer b;
        // The vector is sized once in the constructor, so this pointer holds for as long as the
        // screen exists.
        b.bits = fBits.data();
        b.bytes_per_row = fBytesPerRow;
        b.bits_per_pixel = fBpp;
        b.pixel_format = fFormat;
        return b;
    }

    void idle(Server &server, std::unique_lock<std::mutex> &lock) override {
        server.waitForWork(lock, -1);
    }

    bool readWindow(KitWindow &w, uint32_t *dst, int32_t width, int32_t height) override {
        // The destination has no padding: rows are width pixels apart. Parts of the window beyond
        // the screen's edge read as 0.
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++)
                dst[(size_t)y * width + x] = pixelAt(w.x + x, w.y + y);
        return true;
    }

    void *offscreenBits() override { return fBits.data(); }

private:
    // The screen pixel at (x, y) as 0x00RRGGBB; 0 outside the screen.
    uint32_t pixelAt(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= fWidth || y >= fHeight) return 0;
        const unsigned char *p = fBits.data() + (size_t)y * fBytesPerRow + (size_t)x * (fBpp / 8);
        uint32_t v = 0;
        // Only the pixel's own bytes are copied, so the rest of v stays 0 and the last pixel is
        // not read past its end.
        memcpy(&v, p, fBpp / 8);
        switch (fFormat) {
        // Each field moves to the top of its byte and the low bits stay 0, so full white 0xFFFF
        // gives 0xF8FCF8.
        case Z_RGB16: return ((v & 0xF800) << 8) | ((v & 0x07E0) << 5) | ((v & 0x001F) << 3);
        case Z_RGB15:
        // The masks leave out the top bit, so both 15-bit formats decode alike: 0x7FFF gives
        // 0xF8F8F8.
        case Z_RGBA15: return ((v & 0x7C00) << 9) | ((v & 0x03E0) << 6) | ((v & 0x001F) << 3);
        case Z_RGB32:
        case Z_RGBA32: return v & 0xFFFFFF;
        default: return v;
        }
    }

    int32_t fWidth, fHeight, fBytesPerRow;
    uint32_t fFormat, fBpp;
    std::vector<unsigned char> fBits;
};

KitScreen *newOffscreenScreen(int32_t width, int32_t height, uint32_t format) {
    // The upper limit also keeps the row size small: 8192 pixels of 32 bits are 262144 bits, well
    // within int32_t.
    if (width < 1 || height < 1 || width > 8192 || height > 8192 || bitsPerPixel(format) == 0)
        return nullptr;
    return new OffscreenScreen(width, height, format);
}

}  // namespace zkit

bool zhost_use_offscreen_screen(int32_t width, int32_t height, uint32_t pixel_format) {
    // A refused size or format arrives here as a null screen, and the caller gets whatever
    // useScreen returns for it.
    return zkit::Server::get().useScreen(zkit::newOffscreenScreen(width, height, pixel_format));
}

bool zhost_use_x11_screen(const char *display) {
    return zkit::Server::get().useScreen(zkit::newX11Screen(display));
}

bool zhost_x11_available(void) { return zkit::x11Built(); }

ZScreenInfo zhost_screen_info(void) { return zkit::Server::get().screenInfo(); }

ZScreenDevice zhost_screen_device(void) { return zkit::Server::get().screenDevice(); }

bool zhost_read_screen(void *dst, int32_t dst_bytes_per_row) {
    return zkit::Server::get().readScreen(dst, dst_bytes_per_row);
}

void zhost_fill_screen(uint32_t pixel) { zkit::Server::get().fillScreen(pixel); }

bool zhost_read_window(const ZWindow *window, uint32_t *dst, int32_t width, int32_t height) {
    return zkit::Server::get().readWindow(window, dst, width, height);
}
