// Direct frame-buffer access for windows. The display server calls DirectConnected on its own
// thread whenever the window is shown, moved, resized, covered, uncovered or hidden, and for
// the duration of the call the window may write into the described part of the screen buffer.
#pragma once
#include <host/Window.h>
#include <stdint.h>

// Pixel formats of a screen buffer (color-space codes).
enum color_space {
    Z_NO_COLOR_SPACE = 0x0000,
    Z_CMAP8 = 0x0004,   // 8-bit palette index
    Z_RGB16 = 0x0005,   // 5-6-5, 16 bits
    Z_RGB32 = 0x0008,   // 0x00RRGGBB in a little-endian 32-bit word
    Z_RGB15 = 0x0010,   // 5-5-5, top bit unused, 16 bits
    Z_RGBA15 = 0x2010,  // 5-5-5 with a 1-bit alpha
    Z_RGBA32 = 0x2008,  // 0xAARRGGBB
};

// buffer_state: the mode in the low four bits, then flags.
enum direct_buffer_state {
    Z_DIRECT_MODE_MASK = 15,
    Z_DIRECT_START = 0,   // the window may start drawing
    Z_DIRECT_STOP = 1,    // the window must stop drawing before returning
    Z_DIRECT_MODIFY = 2,  // something below changed
    Z_CLIPPING_MODIFIED = 0x10,
    Z_BUFFER_RESIZED = 0x20,  // the screen buffer itself changed size
    Z_BUFFER_MOVED = 0x40,    // the window moved on screen
    Z_BUFFER_RESET = 0x80,    // the screen buffer was replaced
    Z_BUFFER_FULLSCREEN = 0x100,
};

enum buffer_layout { Z_BUFFER_NONINTERLEAVED = 1 };
enum buffer_orientation { Z_BUFFER_TOP_TO_BOTTOM = 0 };

struct clipping_rect {
    int32_t left, top, right, bottom;
};

struct direct_buffer_info {
    uint32_t buffer_state;
    int32_t driver_state;
    void *bits;  // first byte of the screen buffer
    int32_t bytes_per_row;
    uint32_t bits_per_pixel;
    uint32_t pixel_format;  // a color_space code
    uint32_t layout;
    uint32_t orientation;
    uint32_t clip_list_count;
    // Window content in screen coordinates; right and bottom are one past the last pixel,
    // so the content is (right - left) x (bottom - top) pixels.
    clipping_rect window_bounds;
    // Bounding box of the clip list; the clip rectangles include their right and bottom edges.
    clipping_rect clip_bounds;
    clipping_rect clip_list[1];  // clip_list_count rectangles
};

class ZDirectWindow : public ZWindow {
public:
    ZDirectWindow(ZRect frame, const char *title, window_type type, uint32_t flags,
                  uint32_t workspaces = Z_CURRENT_WORKSPACE);
    ZDirectWindow(ZRect frame, const char *title, window_look look, window_feel feel,
                  uint32_t flags, uint32_t workspaces = Z_CURRENT_WORKSPACE);
    ~ZDirectWindow() override;

    status_t Perform(perform_code code, void *arg) override;
    void MessageReceived(ZMessage *message) override;
    ZHandler *ResolveSpecifier(ZMessage *message, int32_t index, ZMessage *specifier, int32_t form,
                               const char *property) override;
    status_t GetSupportedSuites(ZMessage *data) override;
    void DispatchMessage(ZMessage *message, ZHandler *target) override;
    void Quit() override;
    bool QuitRequested() override;
    void FrameMoved(ZPoint newPosition) override;
    void WorkspacesChanged(uint32_t oldWorkspaces, uint32_t newWorkspaces) override;
    void WorkspaceActivated(int32_t workspace, bool state) override;
    void FrameResized(float newWidth, float newHeight) override;
    void Minimize(bool minimize) override;
    void Zoom(ZPoint origin, float width, float height) override;
    void ScreenChanged(ZRect screenSize, uint32_t colorSpace) override;
    void MenusBeginning() override;
    void MenusEnded() override;
    void WindowActivated(bool active) override;
    void Show() override;
    void Hide() override;

    virtual void DirectConnected(direct_buffer_info *info);

private:
    virtual void _ReservedDirectWindow1();
    virtual void _ReservedDirectWindow2();
    virtual void _ReservedDirectWindow3();
    virtual void _ReservedDirectWindow4();
};
