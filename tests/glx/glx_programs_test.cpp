// Debian's glxinfo and glxgears, unchanged, run against the drop-in through vexa-run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "glx_fixture.h"

namespace {

// Runs real GLX programs as child processes on the test's X server and judges them from outside,
// by exit status and printed text or by the pixels in their window. start forks and runs vexa-run
// with its output sent to a file, and slurp reads that file back. Each test then reaps its child
// and removes the file. With the address sanitizer the tests are skipped before a server is
// started.
struct ProgramTest : GlxTest {
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "programs built without the sanitizer cannot load the sanitized drop-in";
#endif
        GlxTest::SetUp();
    }
};

// Runs vexa-run with args on the test's server; its output goes to out.
pid_t start(const std::string &display, std::vector<const char *> args, const std::string &out) {
    // The runner's own path becomes argv[0], and execv needs the null pointer that marks the end.
    args.insert(args.begin(), VEXA_RUN);
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
    }
    setenv("DISPLAY", display.c_str(), 1);
#ifdef __SANITIZE_THREAD__
    // The thread sanitizer's library cannot follow threads started by an instrumented library
    // inside a programme that is not: the rasterizer stays on the programme's thread.
    setenv("ZGL_THREADS", "1", 1);
#endif
    execv(VEXA_RUN, const_cast<char *const *>(args.data()));
    // Reached only if execv fails. _exit ends the child without running the test program's exit
    // handlers, and 127 is the shell's status for a command not found.
    _exit(127);
}

// A file that cannot be opened reads as empty text, so a failure message can still be built from
// it.
std::string slurp(const std::string &path) {
    std::string s;
    FILE *f = fopen(path.c_str(), "r");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    return s;
}

TEST_P(ProgramTest, GlxinfoPrintsLibVexasStringsAndVisuals) {
    if (access("/usr/bin/glxinfo", X_OK) != 0) GTEST_SKIP() << "no glxinfo (package mesa-utils)";
    std::string out = "/tmp/vexa-glxinfo-" + std::to_string(getpid());
    pid_t pid = start(x.server.display, {"/usr/bin/glxinfo"}, out);
    int status = -1;
    // Waits before reading, so the file holds the program's whole output.
    waitpid(pid, &status, 0);
    std::string text = slurp(out);
    unlink(out.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    for (const char *line :
         {"direct rendering: Yes", "client glx vendor string: Tarn", "GLX version: 1.4",
          "OpenGL vendor string: Tarn", "OpenGL version string: 1.3", "GLX_ARB_get_proc_address",
          "2 GLX Visuals", "12 GLXFBConfigs"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;
}

TEST_P(ProgramTest, GlxgearsDrawsInItsWindow) {
    if (access("/usr/bin/glxgears", X_OK) != 0) GTEST_SKIP() << "no glxgears (package mesa-utils)";
    std::string out = "/tmp/vexa-glxgears-" + std::to_string(getpid());
    pid_t pid = start(x.server.display, {"/usr/bin/glxgears", "-geometry", "300x300"}, out);
    bool drawn = false;
    // Polls for up to 40 * 250 ms = 10 seconds, because the window appears and is drawn in the
    // program's own time.
    for (int tries = 0; tries < 40 && !drawn; tries++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(x.dpy, DefaultRootWindow(x.dpy), &root, &parent, &children, &n);
        for (unsigned i = 0; i < n && !drawn; i++) {
            XWindowAttributes a;
            // The width of 300 set by -geometry picks the program's window among the children of
            // the root.
            if (!XGetWindowAttributes(x.dpy, children[i], &a) || a.width != 300) continue;
            int red = 0;
            // A pixel of 0xCC1A00 has a red byte of 0xCC, above 0x80, and counts. More than 1000
            // of the 90000 pixels must.
            for (unsigned long p : x.read(children[i], 300, 300)) red += (p >> 16 & 0xFF) > 0x80;
            drawn = red > 1000;  // the red gear
        }
        if (children) XFree(children);
    }
    // With WNOHANG, 0 means the child is still running; if it had crashed after drawing, its pid
    // would come back and fail the check.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << slurp(out);  // still running
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    unlink(out.c_str());
    EXPECT_TRUE(drawn);
}

GLX_TEST_SUITE(ProgramTest);

}  // namespace
