// The display server's screen, for applications, tests and tools.
// Two screens exist: an off-screen screen in memory (the default, 1024x768, 32-bit) and a real
// X11 display, chosen by the setting ZHOST_SCREEN=x11 (display from DISPLAY) or by
// zhost_use_x11_screen(). Nothing opens a display unless asked.
#pragma once
#include <host/DirectWindow.h>
#include <stddef.h>
#include <stdint.h>

struct ZScreenInfo {
    int32_t width, height;
    int32_t bytes_per_row;
    int32_t bits_per_pixel;
    uint32_t pixel_format;  // color_space
    bool is_x11;
};

// Replaces the screen by an off-screen one. Windows that are shown are reconnected to it
// (their DirectConnected sees Z_BUFFER_RESET). Bits per pixel follow from the format:
// Z_CMAP8 8, Z_RGB16/Z_RGB15/Z_RGBA15 16, Z_RGB32/Z_RGBA32 32. Returns false for other formats
// or sizes outside 1..8192.
bool zhost_use_offscreen_screen(int32_t width, int32_t height, uint32_t pixel_format);

// Opens an X11 display (null: DISPLAY) as the screen. Each window becomes an X window. Returns
// false, leaving the screen as it was, when X11 is not built in or the display cannot be opened.
bool zhost_use_x11_screen(const char *display);
bool zhost_x11_available(void);

ZScreenInfo zhost_screen_info(void);

// What the screen tells about its device: a name and the modes it can show, the current one
// first.
#define ZHOST_MAX_SCREEN_MODES 8
struct ZScreenMode {
    int32_t width, height;
    uint32_t pixel_format;
};
struct ZScreenDevice {
    char name[32];
    int32_t mode_count;
    ZScreenMode modes[ZHOST_MAX_SCREEN_MODES];
};
ZScreenDevice zhost_screen_device(void);

// The graphics-driver accelerant the display server names for the screen (add-on path and
// clone data). There is none unless one is installed here, by a test or a tool; a null path
// removes it. The data is copied.
void zhost_install_driver_accelerant(const char *path, const void *clone_data, size_t clone_size);

// Copies the off-screen screen's pixels, rows top to bottom, into dst (rows of dst_bytes_per_row
// bytes, at least width * bits_per_pixel / 8). Returns false on the X11 screen.
bool zhost_read_screen(void *dst, int32_t dst_bytes_per_row);

// Fills the whole off-screen screen with one pixel value (written in the screen's own format).
void zhost_fill_screen(uint32_t pixel);

// Reads a window's content as 0x00RRGGBB words, rows top to bottom, width x height as the
// window's Bounds(); from the screen buffer or, on X11, back from the X server. Returns false
// when the window is not shown.
bool zhost_read_window(const ZWindow *window, uint32_t *dst, int32_t width, int32_t height);
