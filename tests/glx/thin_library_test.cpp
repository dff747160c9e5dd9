// The drop-in libraries export every name of their lists; a name libVexa defines is libVexa's
// own function, through the library and through dlsym alike.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>
#include <string>

namespace {

// Loads libVexa and the drop-in libraries, then walks each drop-in's list of names and compares
// the addresses dlsym gives on both sides. The other tests start the VEXA_RUN command through a
// shell and check its message, its exit status and the library path it hands on. This struct pairs
// a library's path with the file that lists its names.
struct ThinLibrary {
    const char *path, *names;
};

TEST(ThinLibraries, ExportEveryListedName) {
    void *vexa = dlopen(VEXA_LIBRARY_PATH, RTLD_NOW);
    ASSERT_NE(vexa, nullptr) << dlerror();
    for (ThinLibrary lib : {ThinLibrary{VEXA_GL_PATH, VEXA_GL_NAMES},
                            ThinLibrary{VEXA_OPENGL_PATH, VEXA_OPENGL_NAMES}}) {
        // RTLD_LOCAL keeps this library's names out of the global scope, so the two drop-ins
        // cannot answer for each other.
        void *h = dlopen(lib.path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr) << dlerror();
        std::ifstream in(lib.names);
        int names = 0, own = 0;
        for (std::string name; std::getline(in, name);) {
            if (name.empty()) continue;
            names++;
            void *p = dlsym(h, name.c_str());
            EXPECT_NE(p, nullptr) << lib.path << ": " << name;
            // Null only means that libVexa does not define the name; the drop-in must still export
            // it.
            void *mine = dlsym(vexa, name.c_str());
            if (mine) {
                own++;
                EXPECT_EQ(p, mine) << lib.path << ": " << name;
            }
        }
        EXPECT_GT(names, 1000) << lib.names;
        EXPECT_GT(own, 300) << lib.path;  // libVexa's GL 1.1 names among them
        dlclose(h);
    }
    // The core names of the multitexture calls are the ARB functions themselves.
    for (const char *core : {"glActiveTexture", "glClientActiveTexture", "glMultiTexCoord1d",
                             "glMultiTexCoord4sv", "glMultiTexCoord2fv"}) {
        std::string arb = std::string(core) + "ARB";
        EXPECT_NE(dlsym(vexa, core), nullptr) << core;
        EXPECT_EQ(dlsym(vexa, core), dlsym(vexa, arb.c_str())) << core;
    }
    dlclose(vexa);
}

TEST(VexaRun, AMissingProgramIsAClearFailure) {
    // Error output joins the pipe, and the echo adds the exit status as text, so one read gets
    // both.
    std::string cmd = std::string(VEXA_RUN) + " /no/such/program 2>&1; echo status=$?";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    EXPECT_NE(out.find("vexa-run: /no/such/program: no such program"), std::string::npos) << out;
    EXPECT_NE(out.find("status=127"), std::string::npos) << out;
}

TEST(VexaRun, PutsTheDropInsFirstOnTheLibraryPath) {
    std::string cmd =
        std::string("LD_LIBRARY_PATH=/before ") + VEXA_RUN + " sh -c 'echo \"$LD_LIBRARY_PATH\"'";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[1024] = {};
    ASSERT_NE(fgets(buf, sizeof buf, p), nullptr);
    pclose(p);
    std::string path(buf);
    std::string dir = VEXA_GL_PATH;
    dir = dir.substr(0, dir.rfind('/'));
    // The drop-in directory comes first and the caller's own path is kept behind it.
    EXPECT_EQ(path, dir + ":/before\n");
}

}  // namespace
