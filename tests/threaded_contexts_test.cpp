// Contexts on several threads at once, and one context handed from thread to thread: each
// thread keeps its own current context and draws only into its own buffer.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <vexa/offscreen.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kSize = 16;

struct Target {
    VexaContext *context = nullptr;
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kSize * kSize * 4);
    Target() {
        const VexaConfig config = {VEXA_RGBA, 24, 0, 0, 0};
        context = vexaCreateContext(&config, nullptr);
    }
    ~Target() { vexaDestroyContext(context); }
    bool bind() {
        return vexaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, kSize, kSize, 0, 1) != 0;
    }
};

// A frame: a clear, then a triangle in the given shade over part of the buffer.
void drawFrame(int shade) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glColor3ub((GLubyte)shade, 255, 0);
    glBegin(GL_TRIANGLES);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(-1, 1);
    glEnd();
    glFinish();
}

}  // namespace

TEST(ThreadedContexts, ContextsRenderInSeveralThreadsAtOnce) {
    constexpr int kThreads = 6, kFrames = 60;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([t, &failures] {
            Target target;
            if (!target.context || !target.bind()) return void(failures++);
            for (int f = 0; f < kFrames; f++) {
                const int shade = (t * 40 + f) % 256;
                drawFrame(shade);
                const bool mine = vexaGetCurrentContext() == target.context;
                const bool drawn = target.pixels[0] == shade && target.pixels[1] == 255;
                if (!mine || !drawn || glGetError() != GL_NO_ERROR) failures++;
            }
            vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
        });
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
}

// Two threads take turns with one context: each binds it, checks the state the other left and
// draws, then releases it for the other. A thread cannot bind it while the other holds it.
TEST(ThreadedContexts, OneContextMovesBetweenThreads) {
    constexpr int kTurns = 40;
    Target target;
    ASSERT_NE(target.context, nullptr);
    std::mutex lock;
    std::condition_variable changed;
    int turn = 0;  // even: thread 0, odd: thread 1
    std::atomic<int> failures{0};
    auto player = [&](int me) {
        for (int k = me; k < kTurns; k += 2) {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [&] { return turn == k; });
            if (!target.bind()) failures++;
            GLfloat width = 0;
            glGetFloatv(GL_LINE_WIDTH, &width);
            if (k > 0 && width != (GLfloat)k) failures++;  // set by the other thread
            glLineWidth((GLfloat)(k + 1));
            drawFrame(k);
            if (target.pixels[0] != k) failures++;
            vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
            if (vexaGetCurrentContext() != nullptr) failures++;
            turn++;
            changed.notify_all();
        }
    };
    std::thread a(player, 0), b(player, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(ThreadedContexts, AContextCurrentElsewhereCannotBeBound) {
    Target target;
    ASSERT_TRUE(target.bind());
    int other = -1;
    std::thread([&] { other = target.bind() ? 1 : 0; }).join();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(vexaGetCurrentContext(), target.context);
    vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
}
