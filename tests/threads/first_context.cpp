// Many threads bind their first contexts at the same moment, in fresh processes (the slot that
// holds each thread's current context is made by the first bind in a process). Every thread
// must find its own context current and draw with it. Exits 0 when all runs pass.
#include <GL/gl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vexa/offscreen.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 12, kRuns = 40;

// One thread: bind a fresh context, then check that it is current and that drawing works.
bool threadRun(std::atomic<int> *ready) {
    const VexaConfig config = {VEXA_RGBA, 0, 0, 0, 0};
    VexaContext *c = vexaCreateContext(&config, nullptr);
    unsigned char pixels[4 * 4 * 4] = {};
    ready->fetch_add(1);
    while (ready->load() < kThreads) {}
    if (!c || !vexaMakeCurrent(c, pixels, GL_UNSIGNED_BYTE, 4, 4, 0, 1)) return false;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    const bool ok = vexaGetCurrentContext() == c && glGetError() == GL_NO_ERROR &&
                    pixels[0] == 255 && pixels[1] == 0;
    vexaDestroyContext(c);
    return ok;
}

int oneProcess() {
    std::atomic<int> ready{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([&] { failed += threadRun(&ready) ? 0 : 1; });
    for (std::thread &t : threads) t.join();
    return failed.load();
}

}  // namespace

int main() {
    int bad = 0;
    for (int run = 0; run < kRuns; run++) {
        const pid_t child = fork();
        if (child == 0) _exit(oneProcess() ? 1 : 0);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) bad++;
    }
    printf("%d passed, %d failed\n", kRuns - bad, bad);
    return bad ? 1 : 0;
}
