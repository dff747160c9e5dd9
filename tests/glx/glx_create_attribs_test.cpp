// glXCreateContextAttribsARB: compatibility contexts up to 1.3 (the version the library reports
// when that is higher), and the error GLX_ARB_create_context defines for every other request.
#include <string.h>

#include <functional>

#include "glx_fixture.h"

namespace {

using CreateAttribsTest = GlxTest;

// The minor number of the GL_VERSION a context of c reports ("1.m").
int reportedMinor(Display *dpy, GLXFBConfig c) {
    // A pbuffer lets the probe context become current without a window. The config passed in must
    // therefore support pbuffers, which the caller asks for.
    GLXPbuffer pb = glXCreatePbuffer(dpy, c, nullptr);
    GLXContext ctx = glXCreateNewContext(dpy, c, GLX_RGBA_TYPE, nullptr, True);
    // Stays -1 if the context cannot be made current or the version is not 1.x; the caller's lower
    // bound of 1 then stops the test.
    int minor = -1;
    if (glXMakeContextCurrent(dpy, pb, pb, ctx)) {
        const char *v = reinterpret_cast<const char *>(glGetString(GL_VERSION));
        // For "1.3" the character at index 2 is '3', and '3' - '0' = 3.
        if (v && strncmp(v, "1.", 2) == 0) minor = v[2] - '0';
    }
    glXMakeContextCurrent(dpy, None, None, nullptr);
    glXDestroyContext(dpy, ctx);
    glXDestroyPbuffer(dpy, pb);
    return minor;
}

// Measures the library's own version, then runs a table of requests: an error of 0 expects a
// context, any other value expects null and exactly that one X error. Bad handles and a null
// display come last.
TEST_P(CreateAttribsTest, OffersVersionsUpToItsOwnAndRefusesTheRest) {
    const char *ext = glXQueryExtensionsString(x.dpy, 0);
    // The trailing space in the search keeps the shorter name from matching inside
    // GLX_ARB_create_context_profile. It also means each of the two names must be followed by a
    // space in the string.
    EXPECT_NE(strstr(ext, "GLX_ARB_create_context "), nullptr);
    EXPECT_NE(strstr(ext, "GLX_ARB_create_context_profile "), nullptr);
    auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddress(reinterpret_cast<const GLubyte *>("glXCreateContextAttribsARB")));
    ASSERT_NE(create, nullptr);
    GLXFBConfig c = config({GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT});
    ASSERT_NE(c, nullptr);
    // Taken from a context made by glXCreateNewContext, which has no version argument, so it is a
    // reference independent of the call under test.
    const int top = reportedMinor(x.dpy, c);
    ASSERT_GE(top, 1);
    ASSERT_LE(top, 3);
    // An error left over from the probe would be counted against the first case.
    ASSERT_TRUE(takeErrors().empty());

    const int compat = GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
    const int core = GLX_CONTEXT_CORE_PROFILE_BIT_ARB;
    // GLX codes are offsets from the display's error base, so they are known only at run time:
    // with a base of 150, GLXBadFBConfig, which is 9, becomes 159. BadMatch and BadValue are core
    // X codes and need no base.
    const int badConfig = glxCode(GLXBadFBConfig), badProfile = glxCode(GLXBadProfileARB);
    struct Case {
        const char *what;
        std::vector<int> attribs;
        int error;  // 0: a context is made
    };
    // A version that exists but is not offered, such as 1.4, gets GLXBadFBConfig, while one that
    // was never defined, such as 1.6, gets BadMatch. An attribute left out takes its default, so a
    // row with only a flag or a profile asks for 1.0.
    std::vector<Case> cases = {
        {"no attributes", {}, 0},
        {"1.0", {GLX_CONTEXT_MAJOR_VERSION_ARB, 1, GLX_CONTEXT_MINOR_VERSION_ARB, 0}, 0},
        {"compatibility profile", {GLX_CONTEXT_PROFILE_MASK_ARB, compat}, 0},
        {"core profile, ignored below 3.2", {GLX_CONTEXT_PROFILE_MASK_ARB, core}, 0},
        {"debug flag", {GLX_CONTEXT_FLAGS_ARB, GLX_CONTEXT_DEBUG_BIT_ARB}, 0},
        {"RGBA", {GLX_RENDER_TYPE, GLX_RGBA_TYPE}, 0},
        {"1.4", {GLX_CONTEXT_MAJOR_VERSION_ARB, 1, GLX_CONTEXT_MINOR_VERSION_ARB, 4}, badConfig},
        {"2.1", {GLX_CONTEXT_MAJOR_VERSION_ARB, 2, GLX_CONTEXT_MINOR_VERSION_ARB, 1}, badConfig},
        {"3.2 core",
         {GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 2,
          GLX_CONTEXT_PROFILE_MASK_ARB, core},
         badConfig},
        {"1.6, no such version",
         {GLX_CONTEXT_MAJOR_VERSION_ARB, 1, GLX_CONTEXT_MINOR_VERSION_ARB, 6},
         BadMatch},
        {"0.9", {GLX_CONTEXT_MAJOR_VERSION_ARB, 0, GLX_CONTEXT_MINOR_VERSION_ARB, 9}, BadMatch},
        {"forward-compatible 1.0",
         {GLX_CONTEXT_FLAGS_ARB, GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB},
         BadMatch},
        {"colour index", {GLX_RENDER_TYPE, GLX_COLOR_INDEX_TYPE}, BadMatch},
        {"no profile bit", {GLX_CONTEXT_PROFILE_MASK_ARB, 0}, badProfile},
        {"both profile bits", {GLX_CONTEXT_PROFILE_MASK_ARB, core | compat}, badProfile},
        {"an unknown flag", {GLX_CONTEXT_FLAGS_ARB, 0x100}, BadValue},
        {"an unknown attribute", {0x7777, 1}, BadValue},
        {"a render type that is none", {GLX_RENDER_TYPE, 0x1234}, BadValue},
    };
    // These three rows do not depend on top: each version must be accepted.
    for (int minor = 1; minor <= 3; ++minor)
        cases.push_back({"each of 1.1 to 1.3",
                         {GLX_CONTEXT_MAJOR_VERSION_ARB, 1, GLX_CONTEXT_MINOR_VERSION_ARB, minor},
                         0});
    GLXPbuffer pb = glXCreatePbuffer(x.dpy, c, nullptr);
    for (Case &k : cases) {
        k.attribs.push_back(None);
        GLXContext ctx = create(x.dpy, c, nullptr, True, k.attribs.data());
        // Taken before any other GLX call, so whatever arrives belongs to this row.
        std::vector<int> got = takeErrors();
        if (k.error) {
            EXPECT_EQ(ctx, nullptr) << k.what;
            EXPECT_EQ(got, std::vector<int>{k.error}) << k.what;
            continue;
        }
        ASSERT_NE(ctx, nullptr) << k.what;
        EXPECT_TRUE(got.empty()) << k.what;
        // What is made is the library's own version, whatever less was asked.
        EXPECT_TRUE(glXMakeContextCurrent(x.dpy, pb, pb, ctx)) << k.what;
        EXPECT_EQ(reinterpret_cast<const char *>(glGetString(GL_VERSION))[2] - '0', top);
        glXMakeContextCurrent(x.dpy, None, None, nullptr);
        glXDestroyContext(x.dpy, ctx);
    }
    // The handles are checked as glXCreateNewContext checks them.
    const int none[] = {None};
    // Destroyed at once to get a handle that was valid before. Had this call returned null, the
    // next one would share with nothing and succeed, and its null check would fail.
    GLXContext gone = create(x.dpy, c, nullptr, True, nullptr);
    glXDestroyContext(x.dpy, gone);
    EXPECT_EQ(create(x.dpy, c, gone, True, none), nullptr);
    EXPECT_EQ(takeErrors(), std::vector<int>{glxCode(GLXBadContext)});
    // The address of a local variable is a pointer GLX never handed out as a config, and it must
    // be refused as one.
    EXPECT_EQ(create(x.dpy, reinterpret_cast<GLXFBConfig>(&pb), nullptr, True, none), nullptr);
    EXPECT_EQ(takeErrors(), std::vector<int>{badConfig});
    EXPECT_EQ(create(nullptr, c, nullptr, True, none), nullptr);
    glXDestroyPbuffer(x.dpy, pb);
}

GLX_TEST_SUITE(CreateAttribsTest);

}  // namespace
