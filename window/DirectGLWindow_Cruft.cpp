// Window operations ZDirectGLWindow forwards unchanged, its reserved slots and default hooks.
#include <ZDirectGLWindow.h>

#include <stdio.h>

#include "context/context.h"
#include "window.h"

// Hands window events and requests to ZDirectWindow with the same arguments and returns its
// results unchanged. These forwarders touch neither the GL context nor the current lock, so a
// thread can call them without making the context current. The remaining methods have empty
// bodies: two reporting hooks that EnumerateDevices calls, and a row of reserved ones.
status_t ZDirectGLWindow::Perform(perform_code code, void *arg) {
    return ZDirectWindow::Perform(code, arg);
}
void ZDirectGLWindow::MessageReceived(ZMessage *message) {
    ZDirectWindow::MessageReceived(message);
}
ZHandler *ZDirectGLWindow::ResolveSpecifier(ZMessage *message, int32_t index, ZMessage *specifier,
                                            int32_t form, const char *property) {
    return ZDirectWindow::ResolveSpecifier(message, index, specifier, form, property);
}
status_t ZDirectGLWindow::GetSupportedSuites(ZMessage *data) {
    return ZDirectWindow::GetSupportedSuites(data);
}
void ZDirectGLWindow::DispatchMessage(ZMessage *message, ZHandler *target) {
    ZDirectWindow::DispatchMessage(message, target);
}
void ZDirectGLWindow::Quit() { ZDirectWindow::Quit(); }
bool ZDirectGLWindow::QuitRequested() { return ZDirectWindow::QuitRequested(); }
void ZDirectGLWindow::FrameMoved(ZPoint p) { ZDirectWindow::FrameMoved(p); }
void ZDirectGLWindow::WorkspacesChanged(uint32_t o, uint32_t n) {
    ZDirectWindow::WorkspacesChanged(o, n);
}
void ZDirectGLWindow::WorkspaceActivated(int32_t w, bool s) {
    ZDirectWindow::WorkspaceActivated(w, s);
}
void ZDirectGLWindow::FrameResized(float w, float h) { ZDirectWindow::FrameResized(w, h); }
void ZDirectGLWindow::Minimize(bool m) { ZDirectWindow::Minimize(m); }
void ZDirectGLWindow::Zoom(ZPoint o, float w, float h) { ZDirectWindow::Zoom(o, w, h); }
void ZDirectGLWindow::ScreenChanged(ZRect r, uint32_t c) { ZDirectWindow::ScreenChanged(r, c); }
void ZDirectGLWindow::MenusBeginning() { ZDirectWindow::MenusBeginning(); }
void ZDirectGLWindow::MenusEnded() { ZDirectWindow::MenusEnded(); }
void ZDirectGLWindow::WindowActivated(bool a) { ZDirectWindow::WindowActivated(a); }
void ZDirectGLWindow::Show() { ZDirectWindow::Show(); }
void ZDirectGLWindow::Hide() { ZDirectWindow::Hide(); }

// EnumerateDevices calls this once, before the modes, when the request can be met. The default
// drops the report, so a subclass that wants the list overrides it together with VideoModeInfo.
void ZDirectGLWindow::DeviceInfo(uint32_t, uint32_t, const char *, bool, bool, bool) {}
// Called once for each mode that passes CompareInfo, single buffered modes before double buffered
// ones.
void ZDirectGLWindow::VideoModeInfo(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                    uint32_t) {}

// The reserved methods do nothing, so calling one has no effect.
void ZDirectGLWindow::_ReservedDirectGLWindow1() {}
void ZDirectGLWindow::_ReservedDirectGLWindow2() {}
void ZDirectGLWindow::_ReservedDirectGLWindow3() {}
void ZDirectGLWindow::_ReservedDirectGLWindow4() {}
void ZDirectGLWindow::_ReservedDirectGLWindow5() {}
void ZDirectGLWindow::_ReservedDirectGLWindow6() {}
void ZDirectGLWindow::_ReservedDirectGLWindow7() {}
void ZDirectGLWindow::_ReservedDirectGLWindow8() {}
