// The kit's class chain. Default hooks do nothing; window operations go to the display server.
#include "server.h"

#include <cmath>
#include <cstdio>

using zkit::Server;

// Gives applications a chain of handler, looper, window and direct window whose hooks mostly do
// nothing, so a program overrides just what it needs. Window calls hold no geometry of their own:
// they convert float coordinates to pixels and pass them to the display server, which later calls
// the frame and connection hooks from its own thread. Constructors register the window and
// destructors take it out again. Messages go through DispatchMessage to a handler and from there
// along the chain of next handlers.
ZArchivable::ZArchivable() {}
ZArchivable::~ZArchivable() {}
status_t ZArchivable::Archive(ZMessage *, bool) const { return Z_ERROR; }
status_t ZArchivable::Perform(perform_code, void *) { return Z_ERROR; }
void ZArchivable::_ReservedArchivable1() {}
void ZArchivable::_ReservedArchivable2() {}
void ZArchivable::_ReservedArchivable3() {}

ZHandler::ZHandler(const char *) : fNext(nullptr) {}
ZHandler::~ZHandler() {}
// Passes the message along the chain until a handler has no successor, where it is dropped. A
// chain that loops back on itself would never end.
void ZHandler::MessageReceived(ZMessage *message) {
    if (fNext && message) fNext->MessageReceived(message);
}
void ZHandler::SetNextHandler(ZHandler *handler) { fNext = handler; }
void ZHandler::AddFilter(ZMessageFilter *) {}
bool ZHandler::RemoveFilter(ZMessageFilter *) { return false; }
void ZHandler::SetFilterList(ZList *) {}
// Each handler answers for itself; an override must do any lookup by index or property.
ZHandler *ZHandler::ResolveSpecifier(ZMessage *, int32_t, ZMessage *, int32_t, const char *) {
    return this;
}
status_t ZHandler::GetSupportedSuites(ZMessage *) { return Z_OK; }
void ZHandler::SendNotices(uint32_t, const ZMessage *) {}
void ZHandler::_ReservedHandler1() {}
void ZHandler::_ReservedHandler2() {}
void ZHandler::_ReservedHandler3() {}

ZLooper::ZLooper(const char *name) : ZHandler(name), fQuitting(0) {}
ZLooper::~ZLooper() {}
// A quit request is settled here and never reaches the target: Quit follows only if QuitRequested
// agrees. Other messages go to the target, or to the looper itself when that is null.
void ZLooper::DispatchMessage(ZMessage *message, ZHandler *target) {
    if (!message) return;
    if (message->what == Z_QUIT_REQUESTED) {
        if (QuitRequested()) Quit();
        return;
    }
    (target ? target : this)->MessageReceived(message);
}
// Starts no thread and no message loop.
thread_id ZLooper::Run() { return find_thread(nullptr); }
// Only raises a count; it neither deletes the object nor ends a thread. Code that cares has to ask
// IsQuitting.
void ZLooper::Quit() { atomic_add(&fQuitting, 1); }
bool ZLooper::QuitRequested() { return true; }
void ZLooper::AddCommonFilter(ZMessageFilter *) {}
bool ZLooper::RemoveCommonFilter(ZMessageFilter *) { return false; }
void ZLooper::SetCommonFilterList(ZList *) {}
bool ZLooper::IsQuitting() const {
    // Adding 0 returns the current value, which makes this an atomic read; the cast is needed
    // because the method is const.
    return atomic_add(const_cast<volatile int32_t *>(&fQuitting), 0) > 0;
}
void ZLooper::_ReservedLooper1() {}
void ZLooper::_ReservedLooper2() {}
void ZLooper::_ReservedLooper3() {}
void ZLooper::_ReservedLooper4() {}
void ZLooper::_ReservedLooper5() {}
void ZLooper::_ReservedLooper6() {}
ZMessage *ZLooper::ConvertToMessage(void *, int32_t) { return nullptr; }
void ZLooper::task_looper() {}

// A title too long for the buffer is cut and still terminated, and a null title becomes an empty
// string.
static void copyTitle(char *dst, size_t size, const char *title) {
    snprintf(dst, size, "%s", title ? title : "");
}

// Hands out this before derived constructors have run. The server calls no hook for a window that
// is hidden and unconnected, so nothing arrives until Show. Type and workspaces are not used.
ZWindow::ZWindow(ZRect frame, const char *title, window_type, uint32_t flags, uint32_t)
    : ZLooper(title), fFlags(flags) {
    copyTitle(fTitle, sizeof fTitle, title);
    Server::get().add(this, frame);
}

ZWindow::ZWindow(ZRect frame, const char *title, window_look, window_feel, uint32_t flags, uint32_t)
    : ZLooper(title), fFlags(flags) {
    copyTitle(fTitle, sizeof fTitle, title);
    Server::get().add(this, frame);
}

// For a direct window the record is already marked removed by then, and this call returns without
// waiting.
ZWindow::~ZWindow() { Server::get().remove(this); }

void ZWindow::DispatchMessage(ZMessage *message, ZHandler *target) {
    ZLooper::DispatchMessage(message, target);
}

// Hides and marks the window only; the object and its server record remain until the destructor
// runs.
void ZWindow::Quit() {
    Hide();
    ZLooper::Quit();
}

// Called on the server thread from a pass, as FrameResized is, so overrides must guard data they
// share with other threads.
void ZWindow::FrameMoved(ZPoint) {}
void ZWindow::WorkspacesChanged(uint32_t, uint32_t) {}
void ZWindow::WorkspaceActivated(int32_t, bool) {}
void ZWindow::FrameResized(float, float) {}
// Minimizing is plain hiding, so restoring a window also brings it to the front.
void ZWindow::Minimize(bool minimize) {
    if (minimize)
        Hide();
    else
        Show();
}
void ZWindow::Zoom(ZPoint, float, float) {}
void ZWindow::ScreenChanged(ZRect, uint32_t) {}
void ZWindow::MenusBeginning() {}
void ZWindow::MenusEnded() {}
void ZWindow::WindowActivated(bool) {}
void ZWindow::Show() { Server::get().show(this, true); }
void ZWindow::Hide() { Server::get().show(this, false); }

// The frame moved to the origin: (10, 20, 109, 69) becomes (0, 0, 99, 49).
ZRect ZWindow::Bounds() const {
    ZRect f = Frame();
    return ZRect(0, 0, f.Width(), f.Height());
}
ZRect ZWindow::Frame() const { return Server::get().frame(this); }
void ZWindow::MoveTo(float x, float y) {
    // Floor keeps rounding in one direction across zero: -0.5 becomes -1, where a bare cast would
    // give 0. The move is only requested here; Sync waits for it.
    Server::get().moveTo(this, (int32_t)std::floor(x), (int32_t)std::floor(y));
}
void ZWindow::ResizeTo(float width, float height) {
    // Width and height are inclusive extents, as in a frame, so 99 asks for 100 pixels.
    Server::get().resizeTo(this, (int32_t)std::ceil(width) + 1, (int32_t)std::ceil(height) + 1);
}
// Changes only the stacking order; it does not show a hidden window or call WindowActivated.
void ZWindow::Activate() { Server::get().activate(this); }
// Also true for a window the server has no record of.
bool ZWindow::IsHidden() const { return Server::get().hidden(this); }
void ZWindow::Sync() const { Server::get().sync(); }
void ZWindow::_ReservedWindow1() {}
void ZWindow::_ReservedWindow2() {}
void ZWindow::_ReservedWindow3() {}
void ZWindow::_ReservedWindow4() {}
void ZWindow::_ReservedWindow5() {}
void ZWindow::_ReservedWindow6() {}
void ZWindow::_ReservedWindow7() {}
void ZWindow::_ReservedWindow8() {}

// The base constructor must have added the record first, since setDirect looks it up. It is marked
// before anyone can call Show, so the first visible pass already includes a connection.
ZDirectWindow::ZDirectWindow(ZRect frame, const char *title, window_type type, uint32_t flags,
                             uint32_t workspaces)
    : ZWindow(frame, title, type, flags, workspaces) {
    Server::get().setDirect(this);
}

ZDirectWindow::ZDirectWindow(ZRect frame, const char *title, window_look look, window_feel feel,
                             uint32_t flags, uint32_t workspaces)
    : ZWindow(frame, title, look, feel, flags, workspaces) {
    Server::get().setDirect(this);
}

// The connection must end while this object is still a direct window.
ZDirectWindow::~ZDirectWindow() {
    ZWindow::Hide();
    // The base destructor asks for removal again and finds nothing left to do.
    Server::get().remove(this);
}

// This override and those after it only forward to ZWindow, so a direct window behaves like a
// plain one except for its connection.
status_t ZDirectWindow::Perform(perform_code code, void *arg) {
    return ZWindow::Perform(code, arg);
}
void ZDirectWindow::MessageReceived(ZMessage *message) { ZWindow::MessageReceived(message); }
ZHandler *ZDirectWindow::ResolveSpecifier(ZMessage *message, int32_t index, ZMessage *specifier,
                                          int32_t form, const char *property) {
    return ZWindow::ResolveSpecifier(message, index, specifier, form, property);
}
status_t ZDirectWindow::GetSupportedSuites(ZMessage *data) {
    return ZWindow::GetSupportedSuites(data);
}
void ZDirectWindow::DispatchMessage(ZMessage *message, ZHandler *target) {
    ZWindow::DispatchMessage(message, target);
}
void ZDirectWindow::Quit() { ZWindow::Quit(); }
bool ZDirectWindow::QuitRequested() { return ZWindow::QuitRequested(); }
void ZDirectWindow::FrameMoved(ZPoint p) { ZWindow::FrameMoved(p); }
void ZDirectWindow::WorkspacesChanged(uint32_t o, uint32_t n) { ZWindow::WorkspacesChanged(o, n); }
void ZDirectWindow::WorkspaceActivated(int32_t w, bool s) { ZWindow::WorkspaceActivated(w, s); }
void ZDirectWindow::FrameResized(float w, float h) { ZWindow::FrameResized(w, h); }
void ZDirectWindow::Minimize(bool m) { ZWindow::Minimize(m); }
void ZDirectWindow::Zoom(ZPoint o, float w, float h) { ZWindow::Zoom(o, w, h); }
void ZDirectWindow::ScreenChanged(ZRect r, uint32_t c) { ZWindow::ScreenChanged(r, c); }
void ZDirectWindow::MenusBeginning() { ZWindow::MenusBeginning(); }
void ZDirectWindow::MenusEnded() { ZWindow::MenusEnded(); }
void ZDirectWindow::WindowActivated(bool a) { ZWindow::WindowActivated(a); }
void ZDirectWindow::Show() { ZWindow::Show(); }
void ZDirectWindow::Hide() { ZWindow::Hide(); }
// Runs on the server thread. The info belongs to the server and is replaced by later deliveries,
// so an override copies what it wants to keep.
void ZDirectWindow::DirectConnected(direct_buffer_info *) {}
void ZDirectWindow::_ReservedDirectWindow1() {}
void ZDirectWindow::_ReservedDirectWindow2() {}
void ZDirectWindow::_ReservedDirectWindow3() {}
void ZDirectWindow::_ReservedDirectWindow4() {}
