// ZDirectGLWindow and its threads: the current lock, YieldCurrent, deferred resizing, refresh
// repaints and shutdown.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "window_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls cond until it holds; gives up after a long time so a fault fails instead of hanging.
template <class F>
bool eventually(F cond) {
    // A steady clock keeps the limit independent of changes to the system time.
    auto end = Clock::now() + std::chrono::seconds(20);
    // The condition is tested before the deadline, so it runs at least once. It runs on the
    // calling thread, under any lock that thread holds.
    while (!cond()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct WindowThreads : WindowTest {
    ZDirectGLWindow *win = nullptr;
    __glContextRec *ctx = nullptr;
    void open(bool show = true) {
        win = new ZDirectGLWindow(ZRect(8, 8, 71, 55), "threads", Z_TITLED_WINDOW, 0);
        ASSERT_EQ(win->InitializeGL(0, 0x20000, 0, 0, 0), 0);
        win->MakeCurrent();
        ctx = currentContext();
        win->ReleaseCurrent();
        if (show) {
            win->Show();
            win->Sync();
        }
    }
    // Deleting null does nothing, so a test that destroys the window itself only has to clear win.
    void TearDown() override { delete win; }
};

TEST_F(WindowThreads, CurrentLockAdmitsOneThreadAtATime) {
    open(false);
    std::atomic<int> inside{0}, maxInside{0};
    std::atomic<bool> wrongContext{false};
    auto worker = [&] {
        for (int i = 0; i < 300; i++) {
            win->MakeCurrent();
            int now = ++inside;
            if (now > maxInside) maxInside = now;
            if (!win->IsCurrent() || currentContext() != ctx) wrongContext = true;
            // Giving up the processor while holding the lock invites other threads in, which a
            // broken lock would let through.
            if (i % 7 == 0) std::this_thread::yield();
            --inside;
            win->ReleaseCurrent();
            // Another thread may own the lock by now; IsCurrent must answer for the calling thread
            // only.
            if (win->IsCurrent()) wrongContext = true;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) threads.emplace_back(worker);
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(maxInside.load(), 1);
    EXPECT_FALSE(wrongContext.load());
}

TEST_F(WindowThreads, SecondMakeCurrentWaitsForRelease) {
    open(false);
    win->MakeCurrent();
    std::atomic<bool> entered{false};
    std::thread second([&] {
        win->MakeCurrent();
        entered = true;
        win->ReleaseCurrent();
    });
    // This gives the second thread time to reach the lock. If it starts late, the check still
    // passes, so a slow machine cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load());  // must still be waiting
    win->ReleaseCurrent();
    second.join();
    EXPECT_TRUE(entered.load());
}

TEST_F(WindowThreads, YieldCurrentWithoutTheLockDoesNothing) {
    open(false);
    win->YieldCurrent();
    EXPECT_FALSE(win->IsCurrent());
    // Had YieldCurrent left the lock taken, this call would not get through.
    win->MakeCurrent();  // the lock is still free
    EXPECT_TRUE(win->IsCurrent());
    win->ReleaseCurrent();
}

TEST_F(WindowThreads, YieldCurrentLetsDirectConnectedThrough) {
    open();
    std::atomic<bool> moved{false};
    std::thread drawing([&] {
        win->MakeCurrent();
        // The thread keeps the lock except inside YieldCurrent, so the new position, 30 instead of
        // 8, can only arrive during that call.
        moved = eventually([&] {
            win->YieldCurrent();
            return ctx->buffer.LocX == 30;  // read under the lock
        });
        // YieldCurrent must come back holding the lock again.
        EXPECT_TRUE(win->IsCurrent());
        win->ReleaseCurrent();
    });
    win->MoveTo(30, 20);
    drawing.join();
    EXPECT_TRUE(moved.load());
}

// DirectConnected only records the size; the drawing thread resizes at its next lock.
TEST_F(WindowThreads, ResizeDuringDrawingWaitsForTheDrawingThread) {
    open();
    // A lambda that becomes a plain function pointer cannot capture, so the value is static. It is
    // reset below because statics outlive one run of the test.
    static std::atomic<int> widthSeenByConnection;
    widthSeenByConnection = -1;
    win->MakeCurrent();
    ctx->procs.unlockClipList = [](__glContextRec *c) {
        if (widthSeenByConnection < 0) widthSeenByConnection = c->buffer.Width;
    };
    EXPECT_EQ(ctx->buffer.Width, 64);
    std::thread resizer([&] {
        win->ResizeTo(99, 29);
        win->Sync();
    });
    // Still holding the lock: nothing can have resized the buffers.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ctx->buffer.Width, 64);
    win->ReleaseCurrent();
    resizer.join();
    // The hook keeps the first width it sees. 64 shows that the buffers still had their old size
    // then; the next MakeCurrent makes them 100 x 30.
    EXPECT_EQ(widthSeenByConnection.load(), 64);
    win->MakeCurrent();
    EXPECT_EQ(ctx->buffer.Width, 100);
    EXPECT_EQ(ctx->buffer.Height, 30);
    ctx->procs.unlockClipList = nullptr;
    win->ReleaseCurrent();
}

TEST_F(WindowThreads, RefreshThreadRepaintsAfterAMove) {
    open();
    TestColorBuffers buffers;
    win->MakeCurrent();
    buffers.attach(ctx);
    // The low byte counts pixels, so neighbours differ and a wrong row flip shows: the top screen
    // row must start with 47 * 64 & 0xFF = 0xC0, not 0.
    for (int i = 0; i < ctx->buffer.Width * ctx->buffer.Height; i++)
        ctx->buffer.ColorFront[i] = 0x0000FF00 | (uint32_t)(i & 0xFF);
    win->ReleaseCurrent();
    win->MoveTo(80, 60);
    win->Sync();
    auto painted = [&] {
        std::vector<uint32_t> px = readWindow(win, 64, 48);
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++)
                if (px[y * 64 + x] != (0x0000FF00u | (uint32_t)(((47 - y) * 64 + x) & 0xFF)))
                    return false;
        return true;
    };
    // The repaint comes from another thread at an unknown time, so the test polls for it.
    EXPECT_TRUE(eventually(painted));
    win->MakeCurrent();
    // buffers dies with the test body, before TearDown deletes the window, so it is detached here.
    buffers.detach(ctx);
    win->ReleaseCurrent();
}

TEST_F(WindowThreads, ShutdownWhileRefreshThreadWaits) {
    open();
    win->ShutdownGL();
    EXPECT_FALSE(win->IsCurrent());
    // Connections after shutdown are ignored; InitializeGL may run again.
    win->MoveTo(12, 12);
    win->Sync();
    ASSERT_EQ(win->InitializeGL(0, 0x20000, 0, 0, 0), 0);
    win->MakeCurrent();
    // ctx still holds the pointer from before the shutdown, so the new context is looked up
    // instead.
    EXPECT_NE(currentContext(), nullptr);
    win->ReleaseCurrent();
}

TEST_F(WindowThreads, DestroyShownWindowWithoutShutdown) {
    open();
    delete win;
    // Without this, TearDown would delete the window a second time.
    win = nullptr;
}

}  // namespace
