// ZDirectGLWindow: a direct-access window with an OpenGL context drawn in software.
//
//   ZDirectGLWindow *w = new ZDirectGLWindow(ZRect(50, 50, 689, 529), "demo", Z_TITLED_WINDOW, 0);
//   w->Show();
//   w->InitializeGL(0, 0x20000 | 8, 1, 0, 0);   // double-buffered, with a depth buffer
//   w->MakeCurrent();  ... gl calls ...  w->SwapBuffers(false);  w->ReleaseCurrent();
#pragma once
#include <host/DirectWindow.h>
#include <host/OS.h>
#include <stdint.h>

struct __glContextRec;

#define ZDGL_EXPORT __attribute__((visibility("default")))

class ZDGL_EXPORT ZDirectGLWindow : public ZDirectWindow {
public:
    ZDirectGLWindow(ZRect frame, const char *title, window_type type, uint32_t flags,
                    uint32_t workspaces = Z_CURRENT_WORKSPACE);
    ZDirectGLWindow(ZRect frame, const char *title, window_look look, window_feel feel,
                    uint32_t flags, uint32_t workspaces = Z_CURRENT_WORKSPACE);
    ~ZDirectGLWindow() override;

    // color: bit 17 (0x20000) asks for a back buffer; depth, stencil, accum: non-zero asks for
    // that buffer. Returns 0, or -1 when the refresh thread cannot be started.
    status_t InitializeGL(uint32_t device, uint32_t color, uint32_t depth, uint32_t stencil,
                          uint32_t accum);
    void ShutdownGL();

    // The context is current on at most one thread at a time. MakeCurrent waits for the
    // lock and is not reentrant.
    void MakeCurrent();
    void ReleaseCurrent();
    // Lets a waiting DirectConnected (or another thread) through; nothing without the lock.
    void YieldCurrent();
    bool IsCurrent();

    void SwapBuffers(bool sync);
    // Resizes the GL buffers to UpdateGLRect(Bounds()); the context must be current.
    void SetGLRect();
    virtual ZRect UpdateGLRect(ZRect bounds);

    void DirectConnected(direct_buffer_info *info) override;

    void EnumerateDevices(uint32_t device, uint32_t color, uint32_t depth, uint32_t stencil,
                          uint32_t accum);
    virtual void DeviceInfo(uint32_t device, uint32_t monitor, const char *name, bool depth,
                            bool stencil, bool accum);
    virtual void VideoModeInfo(uint32_t device, uint32_t monitor, uint32_t mode, uint32_t color,
                               uint32_t depth, uint32_t stencil, uint32_t accum);
    bool CompareInfo(uint32_t color, uint32_t depth, uint32_t stencil, uint32_t accum,
                     uint32_t availColor, uint32_t availDepth, uint32_t availStencil,
                     uint32_t availAccum);
    void SaveDebuggingInfo(const char *path);
    void ErrorCallback(uint32_t code);

    // Forwarded window operations.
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

    static void gl_error(__glContextRec *ctx, uint32_t code);
    static int32_t refresh_thread(void *window);

private:
    virtual void _ReservedDirectGLWindow1();
    virtual void _ReservedDirectGLWindow2();
    virtual void _ReservedDirectGLWindow3();
    virtual void _ReservedDirectGLWindow4();
    virtual void _ReservedDirectGLWindow5();
    virtual void _ReservedDirectGLWindow6();
    virtual void _ReservedDirectGLWindow7();
    virtual void _ReservedDirectGLWindow8();

    void Construct();
    void Lock();
    void Unlock();
    void ApplyPendingResize();
    void ResizeGL(ZRect r);
    void StopGL();
    bool InitializeAccelerator();
    void SoftwareBlit();

    sem_id m_currentSem;
    int32_t m_currentCount;  // changed only through atomic_add
    void *m_gcMemory;
    __glContextRec *m_gc;
    bool m_initialized;
    bool m_connectPending;  // read and written atomically
    bool m_resizePending;
    int32_t m_newWidth, m_newHeight;
    thread_id m_refreshThread;
    sem_id m_refreshSem;
    bool m_quit;  // read and written atomically
};

// Rectangle converters from a bottom-up 32-bit buffer (0x00RRGGBB, srcWidth pixels a row,
// srcHeight rows) to a top-down buffer: destination row dstY + j gets source row
// srcHeight - 1 - srcY - j.
extern "C" {
ZDGL_EXPORT void Convert32to16(void *dst, void *src, long srcX, long srcY, long srcWidth, long dstX,
                               long dstY, long dstBytesPerRow, long width, long height,
                               long srcHeight);
ZDGL_EXPORT void Convert32to15(void *dst, void *src, long srcX, long srcY, long srcWidth, long dstX,
                               long dstY, long dstBytesPerRow, long width, long height,
                               long srcHeight);
ZDGL_EXPORT void Convert32to32(void *dst, void *src, long srcX, long srcY, long srcWidth, long dstX,
                               long dstY, long dstBytesPerRow, long width, long height,
                               long srcHeight);
}
