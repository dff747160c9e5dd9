// ZDirectGLWindow: context creation, the current lock, deferred resizing, the direct
// connection, the refresh thread, presentation and shutdown.
#include <ZDirectGLWindow.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "blit.h"
#include "context/context.h"
#include "raster/rasBuffers.h"
#include "raster/rasThreads.h"
#include "context/invalidate.h"
#include "window.h"

// Ties a GL context to a window and decides which thread may use it. InitializeGL builds the
// record and starts the refresh thread; callers then draw between MakeCurrent and ReleaseCurrent,
// which take a counted lock and set the thread's context slot. DirectConnected takes the same lock
// to store the frame buffer, clip list and position, but leaves a change of buffer size to the
// next MakeCurrent or YieldCurrent. SwapBuffers presents the back buffer, and StopGL ends the
// refresh thread before it frees the record.
ZDirectGLWindow::ZDirectGLWindow(ZRect frame, const char *title, window_type type, uint32_t flags,
                                 uint32_t workspaces)
    : ZDirectWindow(frame, title, type, flags, workspaces) {
    Construct();
}

ZDirectGLWindow::ZDirectGLWindow(ZRect frame, const char *title, window_look look, window_feel feel,
                                 uint32_t flags, uint32_t workspaces)
    : ZDirectWindow(frame, title, look, feel, flags, workspaces) {
    Construct();
}

void ZDirectGLWindow::Construct() {
    m_gcMemory = nullptr;
    m_gc = nullptr;
    m_connectPending = false;
    m_resizePending = false;
    m_initialized = false;
    m_currentCount = 0;
    m_quit = false;
    m_newWidth = m_newHeight = 0;
    m_refreshThread = -1;
    // Starts at zero because a free lock is taken through the count alone; the semaphore only
    // hands it over to a waiter.
    m_currentSem = create_sem(0, "DirectGLWindow_Current_Sem");
    m_refreshSem = create_sem(0, "DirectGLWindow_Refresh_Sem");
    InitDeviceList();
}

ZDirectGLWindow::~ZDirectGLWindow() {
    Hide();
    Sync();
    if (m_initialized)
        StopGL();
    else if (m_gcMemory)
        free(m_gcMemory);  // InitializeGL stopped early: nothing else was started
    m_gcMemory = nullptr;
    release_sem(m_currentSem);
    release_sem(m_refreshSem);
    delete_sem(m_currentSem);
    delete_sem(m_refreshSem);
}

// GL size of a rectangle whose right and bottom edges are included.
static GLint extent(float from, float to) { return (GLint)ceilf(to - from) + 1; }

status_t ZDirectGLWindow::InitializeGL(uint32_t, uint32_t color, uint32_t depth, uint32_t stencil,
                                       uint32_t accum) {
    __glEnsureThreadSlot();
    // Other threads load this pointer, so it stays null until the new record is filled in.
    __atomic_store_n(&m_gc, (__glContextRec *)nullptr, __ATOMIC_RELEASE);
    ZRect bounds = Bounds();
    // The 31 spare bytes let the record start on a multiple of 32: an address ending in 0x10 moves
    // up to 0x20. m_gcMemory keeps the unrounded address, which is the one free() needs.
    m_gcMemory = malloc(sizeof(__glContextRec) + 31);
    if (!m_gcMemory) return -1;
    __glContextRec *gc = (__glContextRec *)(((uintptr_t)m_gcMemory + 31) & ~(uintptr_t)31);
    __glInitContext(gc);
    gc->procs.callback_StoreFrontScanline = scanlineHandler;
    gc->methods.error = gl_error;
    gc->buffer.ColorBackEnabled = (color >> 17) & 1;
    if (gc->info.debugOther)
        fprintf(stderr, "m_gc->buffer.ColorBackEnabled = %i   color = %x \n",
                (int)gc->buffer.ColorBackEnabled, color);
    gc->buffer.DepthEnabled = depth != 0;
    gc->buffer.StencilEnabled = stencil != 0;
    gc->buffer.AccumEnabled = accum != 0;
    __glSetDefaultDrawBuffer(gc);
    gc->window.DirectWindow = this;
    __atomic_store_n(&m_quit, false, __ATOMIC_RELEASE);
    // Release order makes the fields set above visible to a thread that loads the pointer with
    // acquire. It also has to precede the refresh thread, which uses m_gc.
    __atomic_store_n(&m_gc, gc, __ATOMIC_RELEASE);

    m_refreshThread = spawn_thread(refresh_thread, "DirectGLWindow refresh thread", 15, this);
    if (m_refreshThread < 0) return -1;
    resume_thread(m_refreshThread);
    gc->window.UtilThreadSem = m_refreshSem;

    InitializeAccelerator();
    __glSetStrings(gc);

    // glViewport works on the calling thread's current context, so the slot must be set first.
    MakeCurrent();
    GLint w = extent(bounds.left, bounds.right), h = extent(bounds.top, bounds.bottom);
    glViewport(0, 0, w, h);
    rasResizeBuffers(gc, w, h);
    // From here on ApplyPendingResize takes effect and the destructor goes through StopGL.
    m_initialized = true;
    SetGLRect();
    ReleaseCurrent();
    fprintf(stderr, "Init done \n");
    return 0;
}

// The count covers the holder and those waiting. atomic_add returns the old value: 0 means the
// lock was free, anything higher means sleeping until Unlock passes it on. It does not nest: a
// thread that locks twice waits for itself.
void ZDirectGLWindow::Lock() {
    if (atomic_add(&m_currentCount, 1) > 0) acquire_sem(m_currentSem);
}

// An old value of 1 means nobody waits, so the semaphore is left alone; with 3, two threads wait
// and one is woken.
void ZDirectGLWindow::Unlock() {
    if (atomic_add(&m_currentCount, -1) > 1) release_sem(m_currentSem);
}

// Must run with the current lock held, since it replaces buffers that drawing uses.
void ZDirectGLWindow::ApplyPendingResize() {
    // A connection still waiting for the lock may bring yet another size, so the resize is put off
    // until that has been stored.
    if (!m_resizePending || __atomic_load_n(&m_connectPending, __ATOMIC_ACQUIRE) || !m_initialized)
        return;
    rasResizeBuffers(m_gc, m_newWidth, m_newHeight);
    __glInvalidate(m_gc, __GL_CHANGE_PICKED_STATE);
    __glComputeClipBox(m_gc);
    m_resizePending = false;
    if (m_gc->procs.lockClipList) m_gc->procs.lockClipList(m_gc);
    if (m_gc->procs.unlockClipList) m_gc->procs.unlockClipList(m_gc);
}

void ZDirectGLWindow::MakeCurrent() {
    Lock();
    tls_set(__glThreadSlot(), m_gc);
    ApplyPendingResize();
}

// The order matters: raster work ends and the slot is cleared while the lock is still held. Call
// it once for each MakeCurrent, because Unlock lowers the count without checking who holds it.
void ZDirectGLWindow::ReleaseCurrent() {
    if (m_gc) rasSync(m_gc);  // another thread may take the context next
    tls_set(__glThreadSlot(), nullptr);
    Unlock();
}

// Gives waiters such as the refresh thread or DirectConnected a turn, then takes the lock again.
// The buffers may have another size on return.
void ZDirectGLWindow::YieldCurrent() {
    // Adding 0 reads the count atomically; at 0 nobody holds the lock and there is nothing to
    // yield.
    if (atomic_add(&m_currentCount, 0) == 0) return;
    if (m_gc) rasSync(m_gc);
    tls_set(__glThreadSlot(), nullptr);
    Unlock();
    Lock();
    tls_set(__glThreadSlot(), m_gc);
    ApplyPendingResize();
}

// Answers for the calling thread only. The slot is tested first because it may not have been
// allocated yet.
bool ZDirectGLWindow::IsCurrent() {
    __glContextRec *gc = __atomic_load_n(&m_gc, __ATOMIC_ACQUIRE);
    return __glThreadSlot() >= 0 && gc && tls_get(__glThreadSlot()) == gc;
}

// Resizes at once instead of leaving it pending, so the context must exist. Edges are included: 0
// to 95 gives 96 pixels.
void ZDirectGLWindow::ResizeGL(ZRect r) {
    rasResizeBuffers(m_gc, extent(r.left, r.right), extent(r.top, r.bottom));
    __glInvalidate(m_gc, __GL_CHANGE_PICKED_STATE);
    __glComputeClipBox(m_gc);
    m_resizePending = false;
}

void ZDirectGLWindow::SetGLRect() { ResizeGL(UpdateGLRect(Bounds())); }

// SetGLRect and DirectConnected both pass their rectangle through here, so the drawing area is
// decided in one place; this default keeps the whole window.
ZRect ZDirectGLWindow::UpdateGLRect(ZRect bounds) { return bounds; }

void ZDirectGLWindow::SwapBuffers(bool sync) {
    __glContextRec *gc = m_gc;
    if (!gc || !gc->buffer.ColorBackEnabled) return;
    // Raster work still under way must land in the back buffer before the buffers change places.
    rasSync(gc);
    if (gc->buffer.ColorFrontHardware || gc->buffer.ColorBackHardware) {
        if (gc->procs.bufferSwap) gc->procs.bufferSwap(gc, sync);
        return;
    }
    // Only the pointers are exchanged, so afterwards the back buffer holds the older front
    // picture, not a copy of the new frame.
    GLuint *front = gc->buffer.ColorFront;
    gc->buffer.ColorFront = gc->buffer.ColorBack;
    gc->buffer.ColorBack = front;
    SoftwareBlit();
}

void ZDirectGLWindow::SoftwareBlit() { __glSoftwareBlit(m_gc); }

// Each release of m_refreshSem gives one pass: a repaint for software buffers, then the back end's
// event hook if it has one.
int32_t ZDirectGLWindow::refresh_thread(void *data) {
    ZDirectGLWindow *w = (ZDirectGLWindow *)data;
    for (;;) {
        if (__atomic_load_n(&w->m_quit, __ATOMIC_ACQUIRE)) return 0;
        acquire_sem(w->m_refreshSem);
        // StopGL sets the flag and then releases the semaphore, so it has to be tested again after
        // waking.
        if (__atomic_load_n(&w->m_quit, __ATOMIC_ACQUIRE)) return 0;
        // The buffer flags and back-end slots are read under the current lock: a drawing
        // thread may be resizing the buffers meanwhile.
        __glContextRec *gc = w->m_gc;
        w->MakeCurrent();
        if (!gc->buffer.ColorFrontHardware && !gc->buffer.ColorBackHardware) w->SoftwareBlit();
        if (gc->procs.processThreadEvent) gc->procs.processThreadEvent(gc);
        w->ReleaseCurrent();
    }
}

// Stops the refresh thread, shuts the back end down and releases the record.
void ZDirectGLWindow::StopGL() {
    __atomic_store_n(&m_quit, true, __ATOMIC_RELEASE);
    release_sem(m_refreshSem);
    status_t ignored;
    // Waits before taking the current lock: the thread may itself be blocked in MakeCurrent, and
    // waiting with the lock held would never end.
    wait_for_thread(m_refreshThread, &ignored);
    MakeCurrent();
    __glContextRec *gc = m_gc;
    if (gc->buffer.Width && gc->buffer.Height && gc->procs.viewportDestroy)
        gc->procs.viewportDestroy(gc);
    if (gc->procs.shutdown) gc->procs.shutdown(gc);
    __glDestroyContext(gc);
    // With the pointer null, ReleaseCurrent below skips rasSync on the freed record, and
    // DirectConnected calls that start later return at once.
    __atomic_store_n(&m_gc, (__glContextRec *)nullptr, __ATOMIC_RELEASE);
    free(m_gcMemory);
    ReleaseCurrent();
    m_gcMemory = nullptr;
    m_connectPending = false;
    m_resizePending = false;
    m_initialized = false;
}

void ZDirectGLWindow::ShutdownGL() {
    // A second call does nothing, and the destructor then finds no memory left to free.
    if (m_initialized) StopGL();
}

// Bits 16 to 19 of the colour word must match exactly; the sizes are minimums. Asking for 0x20008
// against 0x20006 fails because 6 is less than 8. A size of 0 or above 255 asks for nothing.
bool ZDirectGLWindow::CompareInfo(uint32_t color, uint32_t depth, uint32_t stencil, uint32_t accum,
                                  uint32_t availColor, uint32_t availDepth, uint32_t availStencil,
                                  uint32_t availAccum) {
    if (((color >> 16) & 0xF) != ((availColor >> 16) & 0xF)) return false;
    const uint32_t want[4] = {color & 0xFF, depth, stencil, accum};
    const uint32_t have[4] = {availColor & 0xFF, availDepth, availStencil, availAccum};
    for (int i = 0; i < 4; i++)
        if (want[i] >= 1 && want[i] <= 255 && have[i] < want[i]) return false;
    return true;
}

// Writes four version bytes, then the raw record with its pointers as they are in memory; without
// a context the file is empty.
void ZDirectGLWindow::SaveDebuggingInfo(const char *path) {
    FILE *f = fopen(path, "wb");
    if (!f) return;
    if (m_gc) {
        fwrite(&m_gc->info.state_h_version, 4, 1, f);
        fwrite(m_gc, sizeof(__glContextRec), 1, f);
    }
    fclose(f);
}

void ZDirectGLWindow::gl_error(__glContextRec *, uint32_t code) {
    fprintf(stderr, "\nGLDebug libVexa: OpenGL error code=0x%x \n\n", code);
}

void ZDirectGLWindow::ErrorCallback(uint32_t code) { gl_error(m_gc, code); }

// Copies the connection into the context's clip record, growing it when the list is longer.
static __glClipInfoStruct *storeConnection(__glContextRec *gc, const direct_buffer_info *info) {
    __glClipInfoStruct *ci = gc->clipInfo;
    ci->frameBuffer = info->bits;
    ci->bytes_per_row = info->bytes_per_row;
    ci->bits_per_pixel = (int32_t)info->bits_per_pixel;
    ci->pixel_format = info->pixel_format;
    if (info->clip_list_count > ci->clips_allocated) {
        // Spare room saves an allocation when the list grows a little: 20 clips make room for 36.
        uint32_t room = info->clip_list_count + 16;
        __glClipInfoStruct *grown = (__glClipInfoStruct *)__glCalloc(gc, 1, __glClipInfoSize(room));
        if (!grown) return ci;  // keep the old list; the blit stays within it
        // Copies only the fields in front of the clips, as the loop below writes all the clips
        // anew.
        memcpy(grown, ci, offsetof(__glClipInfoStruct, crl));
        // Has to follow the copy, which brought the old capacity along.
        grown->clips_allocated = room;
        __glFree(gc, ci);
        gc->clipInfo = ci = grown;
    }
    uint32_t n = info->clip_list_count <= ci->clips_allocated ? info->clip_list_count : 0;
    ci->clip_count = n;
    for (uint32_t i = 0; i < n; i++) {
        const clipping_rect &c = info->clip_list[i];
        ci->crl[i] = {c.left, c.top, c.right, c.bottom};
    }
    return ci;
}

void ZDirectGLWindow::DirectConnected(direct_buffer_info *info) {
    __glContextRec *gc = __atomic_load_n(&m_gc, __ATOMIC_ACQUIRE);
    if (!gc) return;
    const bool debugLock = gc->info.debugLock != 0;
    if (debugLock) fprintf(stderr, "GLDebug libVexa: DirectConnected Lock Requested\n");
    // Raised before waiting, so that the current holder, if it yields or another thread gets in
    // first, does not resize to a size about to be replaced.
    __atomic_store_n(&m_connectPending, true, __ATOMIC_RELEASE);
    Lock();
    tls_set(__glThreadSlot(), gc);
    __atomic_store_n(&m_connectPending, false, __ATOMIC_RELEASE);
    if (debugLock) fprintf(stderr, "GLDebug libVexa: DirectConnected Lock Granted\n");

    const clipping_rect &wb = info->window_bounds;
    // Window bounds exclude their far edges while ZRect includes them: 10 to 106 becomes 0 to 95,
    // which extent() turns back into 96.
    ZRect r = UpdateGLRect(ZRect(0, 0, wb.right - wb.left - 1, wb.bottom - wb.top - 1));
    if (gc->clipInfo) {
        if (gc->procs.finish) gc->procs.finish(gc);
        const clipping_rect &cb = info->clip_bounds;
        gc->buffer.FullScreen = (info->buffer_state & Z_BUFFER_FULLSCREEN) &&
                                info->clip_list_count == 1 &&
                                (float)(cb.right - cb.left) * (float)(cb.bottom - cb.top) > 0.5f;
        if (gc->procs.lockClipList) gc->procs.lockClipList(gc);
        // Stays false while the record changes, and for good on a stop, which returns before it is
        // set again.
        gc->clipInfo->connected = false;

        if ((info->buffer_state & Z_DIRECT_MODE_MASK) == Z_DIRECT_STOP) {
            if (gc->procs.abort) gc->procs.abort(gc);
            if (gc->procs.unlockClipList) gc->procs.unlockClipList(gc);
            // This early return has to undo the slot and the lock itself.
            tls_set(__glThreadSlot(), nullptr);
            Unlock();
            if (debugLock) fprintf(stderr, "GLDebug libVexa: DirectConnected Lock Released \n");
            return;
        }

        GLint w = extent(r.left, r.right), h = extent(r.top, r.bottom);
        // Compares with the size last announced, which starts at 0, so the first connection
        // normally asks for a resize.
        if (w != m_newWidth || h != m_newHeight) {
            m_resizePending = true;
            m_newWidth = w;
            m_newHeight = h;
            if (gc->info.debugOther) fprintf(stderr, "GLDebug libVexa: Need resize %i %i \n", w, h);
        }
        if (info->buffer_state & (Z_BUFFER_RESIZED | Z_BUFFER_RESET)) {
            if (gc->procs.abort) gc->procs.abort(gc);
        } else {
            // The refresh thread wakes now but repaints only once the lock is released below.
            release_sem(m_refreshSem);
        }
        // The record may have moved to a larger block, so the returned pointer is used from here
        // on.
        __glClipInfoStruct *ci = storeConnection(gc, info);
        gc->buffer.LocX = (GLint)(wb.left + r.left);
        gc->buffer.LocY = (GLint)(wb.top + r.top);
        // The window bounds exclude their right and bottom edges.
        ci->width = wb.right - wb.left;
        ci->height = wb.bottom - wb.top;
        // Frame buffers of 14 bits or fewer, such as 8-bit ones, count as not connected.
        ci->connected = ci->bits_per_pixel > 14;
        if (gc->procs.unlockClipList) gc->procs.unlockClipList(gc);
    }
    tls_set(__glThreadSlot(), nullptr);
    Unlock();
    if (debugLock) fprintf(stderr, "GLDebug libVexa: DirectConnected Lock Released\n");
}
