// The windowing kit's class chain: ZArchivable -> ZHandler -> ZLooper -> ZWindow.
// Windows live on the display server's screen (see Screen.h); the server calls their hooks
// on its own thread.
#pragma once
#include <host/OS.h>
#include <host/Rect.h>
#include <stdint.h>

// Declares a message type and a four-level chain of classes in which a window is also a message
// handler and a looper. Messages go through the virtual DispatchMessage() and MessageReceived(),
// while the display server reports moves, resizes and activation through the window's own hooks.
// State is private to the level that declares it, so a derived class works through its base's
// methods. The virtual functions take their table slots in declaration order, which makes that
// order part of the binary interface.
class ZMessage;
class ZMessageFilter;
class ZList;
class ZHandler;

// A message: a code and nothing else in this kit.
class ZMessage {
public:
    explicit ZMessage(uint32_t code = 0) : what(code) {}
    uint32_t what;
};

enum {
    Z_QUIT_REQUESTED = 0x5f515254,  // '_QRT'
};

typedef int32_t perform_code;

enum window_type {
    Z_UNTYPED_WINDOW = 0,
    Z_TITLED_WINDOW = 1,
    Z_MODAL_WINDOW = 3,
    Z_DOCUMENT_WINDOW = 11,
    Z_BORDERED_WINDOW = 20,
    Z_FLOATING_WINDOW = 21,
};

// Titled, modal, document and bordered have the same numbers here as in window_type, but floating
// is 7 here and 21 there, and the untyped 0 has no look. A type therefore cannot simply be cast to
// a look.
enum window_look {
    Z_BORDERED_WINDOW_LOOK = 20,
    Z_NO_BORDER_WINDOW_LOOK = 19,
    Z_TITLED_WINDOW_LOOK = 1,
    Z_DOCUMENT_WINDOW_LOOK = 11,
    Z_MODAL_WINDOW_LOOK = 3,
    Z_FLOATING_WINDOW_LOOK = 7,
};

enum window_feel {
    Z_NORMAL_WINDOW_FEEL = 0,
    Z_MODAL_APP_WINDOW_FEEL = 1,
    Z_FLOATING_APP_WINDOW_FEEL = 4,
};

// Each flag is a single bit, so they combine with |: not resizable and not closable together give
// 0x22.
enum {
    Z_NOT_RESIZABLE = 0x00000002,
    Z_NOT_CLOSABLE = 0x00000020,
    Z_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

#define Z_CURRENT_WORKSPACE 0u
#define Z_ALL_WORKSPACES    0xffffffffu

class ZArchivable {
public:
    ZArchivable();
    virtual ~ZArchivable();
    virtual status_t Archive(ZMessage *into, bool deep = true) const;
    virtual status_t Perform(perform_code code, void *arg);

private:
    // A private virtual takes a table slot too. Adding, removing or reordering one shifts the
    // slots after it, so code built against this header must then be rebuilt.
    virtual void _ReservedArchivable1();
    virtual void _ReservedArchivable2();
    virtual void _ReservedArchivable3();
};

class ZHandler : public ZArchivable {
public:
    explicit ZHandler(const char *name = nullptr);
    ~ZHandler() override;
    virtual void MessageReceived(ZMessage *message);
    // The link is private to ZHandler and NextHandler() reads it without a virtual call, so an
    // override must call this version for the change to show there.
    virtual void SetNextHandler(ZHandler *handler);
    virtual void AddFilter(ZMessageFilter *filter);
    virtual bool RemoveFilter(ZMessageFilter *filter);
    virtual void SetFilterList(ZList *filters);
    virtual ZHandler *ResolveSpecifier(ZMessage *message, int32_t index, ZMessage *specifier,
                                       int32_t form, const char *property);
    virtual status_t GetSupportedSuites(ZMessage *data);
    virtual void SendNotices(uint32_t what, const ZMessage *message = nullptr);
    ZHandler *NextHandler() const { return fNext; }

private:
    virtual void _ReservedHandler1();
    virtual void _ReservedHandler2();
    virtual void _ReservedHandler3();
    ZHandler *fNext;
};

class ZLooper : public ZHandler {
public:
    explicit ZLooper(const char *name = nullptr);
    ~ZLooper() override;
    virtual void DispatchMessage(ZMessage *message, ZHandler *target);
    virtual thread_id Run();
    // Marks the looper as finished; IsQuitting() turns true.
    virtual void Quit();
    virtual bool QuitRequested();
    virtual void AddCommonFilter(ZMessageFilter *filter);
    virtual bool RemoveCommonFilter(ZMessageFilter *filter);
    virtual void SetCommonFilterList(ZList *filters);
    bool IsQuitting() const;

private:
    virtual void _ReservedLooper1();
    virtual void _ReservedLooper2();
    virtual void _ReservedLooper3();
    virtual void _ReservedLooper4();
    virtual void _ReservedLooper5();
    virtual void _ReservedLooper6();

protected:
    virtual ZMessage *ConvertToMessage(void *raw, int32_t code);
    virtual void task_looper();

private:
    // Private even to ZWindow, so an override of Quit() has to reach ZLooper::Quit() for
    // IsQuitting() to turn true.
    volatile int32_t fQuitting;
};

class ZWindow : public ZLooper {
public:
    // frame: the content area in screen coordinates (right and bottom included).
    ZWindow(ZRect frame, const char *title, window_type type, uint32_t flags,
            uint32_t workspaces = Z_CURRENT_WORKSPACE);
    // The enum types tell the two constructors apart. A plain integer converts to neither
    // window_type nor window_look, so callers pass the named values.
    ZWindow(ZRect frame, const char *title, window_look look, window_feel feel, uint32_t flags,
            uint32_t workspaces = Z_CURRENT_WORKSPACE);
    ~ZWindow() override;

    void DispatchMessage(ZMessage *message, ZHandler *target) override;
    void Quit() override;

    virtual void FrameMoved(ZPoint newPosition);
    virtual void WorkspacesChanged(uint32_t oldWorkspaces, uint32_t newWorkspaces);
    virtual void WorkspaceActivated(int32_t workspace, bool state);
    virtual void FrameResized(float newWidth, float newHeight);
    virtual void Minimize(bool minimize);
    virtual void Zoom(ZPoint origin, float width, float height);
    virtual void ScreenChanged(ZRect screenSize, uint32_t colorSpace);
    virtual void MenusBeginning();
    virtual void MenusEnded();
    virtual void WindowActivated(bool active);
    virtual void Show();
    virtual void Hide();

    // The content area: Bounds() starts at (0, 0), Frame() is in screen coordinates.
    ZRect Bounds() const;
    ZRect Frame() const;
    void MoveTo(float x, float y);
    // Right and bottom edges are included, so sizes are one less than the pixel count:
    // ResizeTo(99, 49) covers 100 columns and 50 rows.
    void ResizeTo(float width, float height);  // new Bounds() is (0, 0, width, height)
    void Activate();                           // brings the window to the front
    bool IsHidden() const;
    // The pointer leads into the window object and is valid only while the window exists.
    const char *Title() const { return fTitle; }
    uint32_t Flags() const { return fFlags; }
    // Returns once the server has delivered every change made so far.
    void Sync() const;

private:
    virtual void _ReservedWindow1();
    virtual void _ReservedWindow2();
    virtual void _ReservedWindow3();
    virtual void _ReservedWindow4();
    virtual void _ReservedWindow5();
    virtual void _ReservedWindow6();
    virtual void _ReservedWindow7();
    virtual void _ReservedWindow8();

    char fTitle[128];
    uint32_t fFlags;
};
