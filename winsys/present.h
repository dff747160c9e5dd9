// Showing libVexa's colour buffers in X drawables: shared-memory images where the server has
// them and the display is local, XPutImage otherwise.
#pragma once

struct _XDisplay;

namespace winsys {

struct Presenter;

enum class PresentPath { Auto, PutImage };

// A presenter for a window or pixmap of the given visual and depth (16, 24 or 32). Returns
// null when the visual's pixels are not 16- or 32-bit or the visual is unknown.
Presenter *presenterCreate(_XDisplay *dpy, unsigned long drawable, unsigned long visualId,
                           int depth, PresentPath path = PresentPath::Auto);
void presenterDestroy(Presenter *p);

// True when the presenter writes through shared memory.
bool presenterUsesShm(const Presenter *p);

// Shows width x height pixels (0xAARRGGBB, bottom row first, rowPixels apart) at the
// drawable's top-left corner, converted once to the visual's format, and waits until the
// server has drawn them. The drawable's current size comes back in *drawableWidth and
// *drawableHeight (either may be null). Returns false, with any X error trapped, when the
// drawable is gone.
bool presenterShow(Presenter *p, const unsigned *pixels, int width, int height, int rowPixels,
                   int *drawableWidth, int *drawableHeight);

// Like presenterShow, but returns once the frame is on its way: the server draws it while the
// caller renders the next one. A later call, or presenterWait, waits for it first. The size
// that comes back is the latest the server has told.
bool presenterQueue(Presenter *p, const unsigned *pixels, int width, int height, int rowPixels,
                    int *drawableWidth, int *drawableHeight);
// Waits until the server has drawn every frame queued.
void presenterWait(Presenter *p);

// The size of a drawable; false (the X error trapped) when there is no such drawable.
bool drawableSize(_XDisplay *dpy, unsigned long drawable, int *width, int *height);

}  // namespace winsys
