// EGL without an X server: the surfaceless platform, pbuffers and surfaceless contexts.
#include <dlfcn.h>
#include <string.h>

#include <string>
#include <thread>

#include "egl_test_support.h"

namespace {

// Exercises EGL on a surfaceless display, from its strings and configs to contexts, sharing,
// fences and function lookup. The SurfacelessTest cases take display and config from the fixture,
// make contexts and pbuffers from them, make these current, then draw or query and compare. The
// current context, the bound API and the last error belong to the calling thread, so several tests
// start a thread to get a second, fresh set of that state and join it before they go on. An error
// has to be read right after the call it belongs to.
bool hasWord(const char *list, const char *word) {
    // Both the list and the word get a space at each end, so names at the start and end of the
    // list are found and a mere prefix is not: "EGL_EXT_platform" does not match
    // "EGL_EXT_platform_base". A null list counts as empty.
    std::string padded = std::string(" ") + (list ? list : "") + " ";
    return padded.find(std::string(" ") + word + " ") != std::string::npos;
}

TEST_F(SurfacelessTest, StringsNameVersionApiAndExtensions) {
    EGLint major = 0, minor = 0;
    ASSERT_TRUE(eglInitialize(display, &major, &minor));
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 5);
    // Four characters are compared, space included, so "1.50" would not pass while any vendor text
    // after the space may.
    EXPECT_EQ(strncmp(eglQueryString(display, EGL_VERSION), "1.5 ", 4), 0);
    EXPECT_STREQ(eglQueryString(display, EGL_CLIENT_APIS), "OpenGL");
    EXPECT_STREQ(eglQueryString(display, EGL_VENDOR), "Tarn");
    const char *ext = eglQueryString(display, EGL_EXTENSIONS);
    EXPECT_TRUE(hasWord(ext, "EGL_KHR_surfaceless_context")) << ext;
    EXPECT_TRUE(hasWord(ext, "EGL_KHR_create_context")) << ext;
    // Without a display EGL answers for the client library: its extensions and its version can be
    // asked for, other strings need a display.
    const char *client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    for (const char *name :
         {"EGL_EXT_client_extensions", "EGL_EXT_platform_base", "EGL_MESA_platform_surfaceless"})
        EXPECT_TRUE(hasWord(client, name)) << name << " not in " << client;
    EXPECT_EQ(strncmp(eglQueryString(EGL_NO_DISPLAY, EGL_VERSION), "1.5 ", 4), 0);
}

TEST_F(SurfacelessTest, ConfigsArePbuffersForOpenGL) {
    EGLint n = 0;
    // With a null array the call just reports how many configs there are. The second call passes
    // that count as the capacity and gets back the number written.
    ASSERT_TRUE(eglGetConfigs(display, nullptr, 0, &n));
    ASSERT_GT(n, 0);
    std::vector<EGLConfig> all(n);
    ASSERT_TRUE(eglGetConfigs(display, all.data(), n, &n));
    for (EGLConfig c : all) {
        EXPECT_EQ(configAttrib(display, c, EGL_SURFACE_TYPE), EGL_PBUFFER_BIT);
        EXPECT_EQ(configAttrib(display, c, EGL_RENDERABLE_TYPE), EGL_OPENGL_BIT);
        EXPECT_EQ(configAttrib(display, c, EGL_RED_SIZE), 8);
        EXPECT_EQ(configAttrib(display, c, EGL_SAMPLES), 0);
    }
    // The default surface type is a window: none here.
    const EGLint defaults[] = {EGL_NONE};
    // Finding nothing is a success with a count of 0, not an error. The default renderable type,
    // EGL_OPENGL_ES_BIT, is not what rules the configs out, as the next test shows.
    ASSERT_TRUE(eglChooseConfig(display, defaults, nullptr, 0, &n));
    EXPECT_EQ(n, 0);
}

// Programs that bind OpenGL but ask for configs of OpenGL ES 1 find the OpenGL ones; other
// OpenGL ES versions and OpenVG find none.
TEST_F(SurfacelessTest, OpenGLESOneRequestFindsOpenGLConfigs) {
    // EGL_RENDERABLE_TYPE is a mask whose bits must normally all be present. The configs report
    // EGL_OPENGL_BIT alone, so the second row matches just because the OpenGL ES 1 bit is let
    // through.
    struct Case {
        EGLint renderable;
        bool found;
    } cases[] = {{EGL_OPENGL_ES_BIT, true},
                 {EGL_OPENGL_ES_BIT | EGL_OPENGL_BIT, true},
                 {EGL_OPENGL_ES2_BIT, false},
                 {EGL_OPENGL_ES3_BIT, false},
                 {EGL_OPENVG_BIT, false}};
    for (const Case &c : cases) {
        // The surface type has to be given, or the default of EGL_WINDOW_BIT would leave each row
        // without a match.
        const EGLint want[] = {EGL_RENDERABLE_TYPE, c.renderable, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                               EGL_NONE};
        EGLint n = -1;
        ASSERT_TRUE(eglChooseConfig(display, want, nullptr, 0, &n));
        EXPECT_EQ(n > 0, c.found) << "renderable type " << c.renderable;
    }
}

TEST_F(SurfacelessTest, ChooseConfigSortsSmallestAncillaryBuffersFirst) {
    const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                           EGL_NONE};
    EGLConfig found[8];
    EGLint n = 0;
    ASSERT_TRUE(eglChooseConfig(display, want, found, 8, &n));
    // found[1] is used below, and the first and last entries must be different configs for the
    // order to show.
    ASSERT_GE(n, 2);
    EXPECT_EQ(configAttrib(display, found[0], EGL_DEPTH_SIZE), 0);
    EXPECT_GT(configAttrib(display, found[n - 1], EGL_DEPTH_SIZE), 0);
    // When a config id is given EGL ignores the other attributes. EGL_WINDOW_BIT matches no config
    // here, so the result would be empty if it were still applied.
    const EGLint byId[] = {EGL_CONFIG_ID, configAttrib(display, found[1], EGL_CONFIG_ID),
                           EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_NONE};  // the id alone decides
    EGLConfig one;
    ASSERT_TRUE(eglChooseConfig(display, byId, &one, 1, &n));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(one, found[1]);
}

TEST_F(SurfacelessTest, PbufferRendersAndReadsBack) {
    // Unequal sides, so that a swapped width and height would show in the queries and the
    // viewport.
    const int w = 40, h = 30;
    EGLSurface pb = makePbuffer(display, config, w, h);
    ASSERT_NE(pb, EGL_NO_SURFACE);
    EGLint v = 0;
    ASSERT_TRUE(eglQuerySurface(display, pb, EGL_WIDTH, &v));
    EXPECT_EQ(v, w);
    ASSERT_TRUE(eglQuerySurface(display, pb, EGL_HEIGHT, &v));
    EXPECT_EQ(v, h);
    EGLContext ctx = makeContext(display, config);
    ASSERT_NE(ctx, EGL_NO_CONTEXT);
    ASSERT_TRUE(eglMakeCurrent(display, pb, pb, ctx));
    EXPECT_EQ(eglGetCurrentContext(), ctx);
    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), pb);
    EXPECT_EQ(eglGetCurrentDisplay(), display);
    EXPECT_STREQ((const char *)glGetString(GL_VERSION), "1.3");
    // A context takes its viewport from the surface the first time it is made current, so no
    // glViewport call is needed before this.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], w);
    EXPECT_EQ(viewport[3], h);
    const GLfloat red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    clearHalves(w, h, red, blue);
    EXPECT_TRUE(eglSwapBuffers(display, pb));  // no effect on a pbuffer
    std::vector<GLuint> px = readPixels(w, h);
    // Red sits in the low byte and alpha in the high one, so opaque red is 0xFF0000FF and opaque
    // blue 0xFFFF0000. The first pixel must come from the red half and the last, index 40 * 30 - 1
    // = 1199, from the blue half.
    EXPECT_EQ(px[0], 0xFF0000FFu);
    EXPECT_EQ(px[size_t(w) * h - 1], 0xFFFF0000u);
    ASSERT_TRUE(eglQueryContext(display, ctx, EGL_RENDER_BUFFER, &v));
    EXPECT_EQ(v, EGL_BACK_BUFFER);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SurfacelessTest, ContextIsCurrentWithoutASurface) {
    EGLContext ctx = makeContext(display, config);
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx));
    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE);
    EXPECT_STREQ((const char *)glGetString(GL_VENDOR), "Tarn");
    EGLint v = 0;
    ASSERT_TRUE(eglQueryContext(display, ctx, EGL_RENDER_BUFFER, &v));
    // There is no surface and so no buffer to render to; with the pbuffer of the test above the
    // same query gives EGL_BACK_BUFFER.
    EXPECT_EQ(v, EGL_NONE);
    ASSERT_TRUE(eglQueryContext(display, ctx, EGL_CONTEXT_CLIENT_TYPE, &v));
    EXPECT_EQ(v, EGL_OPENGL_API);
    // No context along with no surfaces means release. With a context, as above, the same two
    // arguments bind it without a surface.
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

// Which context versions are honoured: OpenGL 1.0 to 1.3, which get the library's version.
TEST_F(SurfacelessTest, ContextVersionsOfOpenGLOne) {
    // The rows tell two kinds of refusal apart. A request that is well formed but not offered,
    // such as version 1.4 or robust access, is a match error; an unknown name, an unknown flag bit
    // or a boolean of 7 is a bad attribute.
    struct Case {
        std::vector<EGLint> attribs;
        EGLint error;
    } cases[] = {
        {{}, EGL_SUCCESS},
        {{EGL_CONTEXT_MAJOR_VERSION, 1, EGL_CONTEXT_MINOR_VERSION, 1}, EGL_SUCCESS},
        {{EGL_CONTEXT_MAJOR_VERSION, 1, EGL_CONTEXT_OPENGL_PROFILE_MASK,
          EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT},
         EGL_SUCCESS},
        {{EGL_CONTEXT_OPENGL_DEBUG, EGL_TRUE}, EGL_SUCCESS},
        {{EGL_CONTEXT_MAJOR_VERSION, 1, EGL_CONTEXT_MINOR_VERSION, 0}, EGL_SUCCESS},
        {{EGL_CONTEXT_MAJOR_VERSION, 1, EGL_CONTEXT_MINOR_VERSION, 2}, EGL_SUCCESS},
        {{EGL_CONTEXT_MAJOR_VERSION, 1, EGL_CONTEXT_MINOR_VERSION, 3}, EGL_SUCCESS},
        {{EGL_CONTEXT_MAJOR_VERSION, 1, EGL_CONTEXT_MINOR_VERSION, 4}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_MAJOR_VERSION, 2}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_MAJOR_VERSION, 1, EGL_CONTEXT_MINOR_VERSION, 9}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_MAJOR_VERSION, 0}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE, EGL_TRUE}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_OPENGL_ROBUST_ACCESS, EGL_TRUE}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_FLAGS_KHR, EGL_CONTEXT_OPENGL_ROBUST_ACCESS_BIT_KHR}, EGL_BAD_MATCH},
        {{EGL_CONTEXT_FLAGS_KHR, 0x100}, EGL_BAD_ATTRIBUTE},
        {{EGL_CONTEXT_OPENGL_DEBUG, 7}, EGL_BAD_ATTRIBUTE},
        {{0x7777, 0}, EGL_BAD_ATTRIBUTE},
    };
    // Without a bound API each creation would end in EGL_BAD_MATCH, and rows that expect that
    // error would pass for the wrong reason.
    eglBindAPI(EGL_OPENGL_API);
    for (Case &c : cases) {
        // Added here so that the rows can leave it out. The empty row becomes a list of just
        // EGL_NONE, which also makes attribs[0] valid in the message below.
        c.attribs.push_back(EGL_NONE);
        EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, c.attribs.data());
        // Read before the context is destroyed, as that call would replace the error. A list of
        // two pairs has five entries, so attribs[3] is the second value, for example the minor
        // version.
        EXPECT_EQ(eglGetError(), c.error) << "attribute " << std::hex << c.attribs[0] << " "
                                          << (c.attribs.size() > 3 ? c.attribs[3] : 0);
        EXPECT_EQ(ctx == EGL_NO_CONTEXT, c.error != EGL_SUCCESS);
        if (ctx) eglDestroyContext(display, ctx);
    }
}

// The API bound is per thread; a new thread has none, and no OpenGL ES.
TEST_F(SurfacelessTest, OnlyOpenGLCanBeBound) {
    // A new thread is needed to see the initial state, since creating contexts on the main thread
    // requires an API to be bound there.
    std::thread([&] {
        EXPECT_EQ(eglQueryAPI(), EGLenum(EGL_NONE));
        EXPECT_EQ(eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr), EGL_NO_CONTEXT);
        EXPECT_EQ(eglGetError(), EGL_BAD_MATCH);
        EXPECT_FALSE(eglBindAPI(EGL_OPENGL_ES_API));
        EXPECT_EQ(eglGetError(), EGL_BAD_PARAMETER);
        EXPECT_FALSE(eglBindAPI(EGL_OPENVG_API));
        EXPECT_EQ(eglGetError(), EGL_BAD_PARAMETER);
        EXPECT_TRUE(eglBindAPI(EGL_OPENGL_API));
        EXPECT_EQ(eglQueryAPI(), EGLenum(EGL_OPENGL_API));
        // Releasing the thread puts its EGL state back to the start, so the binding made two lines
        // up is gone again.
        EXPECT_TRUE(eglReleaseThread());
        EXPECT_EQ(eglQueryAPI(), EGLenum(EGL_NONE));
    }).join();
}

TEST_F(SurfacelessTest, ContextsOnTwoThreadsRenderIndependently) {
    const int w = 16, h = 16;
    // An ASSERT that fails here leaves the lambda, not the test. The corner then stays 0, which
    // matches neither expected colour, so the checks after the joins fail as well.
    auto render = [&](GLfloat red, GLuint *corner) {
        EGLSurface pb = makePbuffer(display, config, w, h);
        EGLContext ctx = makeContext(display, config);
        ASSERT_TRUE(eglMakeCurrent(display, pb, pb, ctx));
        // Repeated frames give the two threads time to overlap, so that state shared by mistake
        // has a chance to mix the colours.
        for (int frame = 0; frame < 50; frame++) {
            glClearColor(red, 1, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glFinish();
        }
        *corner = readPixels(w, h)[0];
        // Released before being destroyed, because objects that are still current live on until
        // they are let go.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, ctx);
        eglDestroySurface(display, pb);
    };
    GLuint a = 0, b = 0;
    std::thread ta(render, 1.0f, &a), tb(render, 0.0f, &b);
    ta.join();
    tb.join();
    // Red 1 and green 1 give yellow, 0xFF00FFFF; red 0 gives plain green, 0xFF00FF00. The threads
    // differ in the red byte alone.
    EXPECT_EQ(a, 0xFF00FFFFu);
    EXPECT_EQ(b, 0xFF00FF00u);
}

TEST_F(SurfacelessTest, ContextCurrentOnAnotherThreadIsRefused) {
    EGLContext ctx = makeContext(display, config);
    // The second surface is current nowhere, so pairing it with ctx on the other thread can fail
    // on account of the context alone.
    EGLSurface pb = makePbuffer(display, config, 8, 8), other = makePbuffer(display, config, 8, 8);
    ASSERT_TRUE(eglMakeCurrent(display, pb, pb, ctx));
    // The main thread waits in join and keeps ctx and pb current all the while.
    std::thread([&] {
        EXPECT_FALSE(eglMakeCurrent(display, other, other, ctx));
        EXPECT_EQ(eglGetError(), EGL_BAD_ACCESS);
        eglBindAPI(EGL_OPENGL_API);
        EGLContext mine = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
        EXPECT_FALSE(eglMakeCurrent(display, pb, pb, mine));  // the surface is taken too
        EXPECT_EQ(eglGetError(), EGL_BAD_ACCESS);
        // The same context that was refused with pb is accepted with the free surface, so the
        // failed attempts have not spoiled either object.
        EXPECT_TRUE(eglMakeCurrent(display, other, other, mine));
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, mine);
    }).join();
}

// A thread that ends with a context current lets it go; a destroyed one is released then.
TEST_F(SurfacelessTest, ContextOfAnEndedThreadIsFree) {
    EGLContext kept = makeContext(display, config), dropped = makeContext(display, config);
    EGLSurface pb = makePbuffer(display, config, 8, 8);
    // The thread ends without releasing anything. If its hold outlived it, the later
    // eglMakeCurrent on the main thread would fail with EGL_BAD_ACCESS.
    std::thread([&] { ASSERT_TRUE(eglMakeCurrent(display, pb, pb, kept)); }).join();
    std::thread([&] {
        ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, dropped));
        ASSERT_TRUE(eglDestroyContext(display, dropped));
    }).join();
    EXPECT_TRUE(eglMakeCurrent(display, pb, pb, kept));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(readPixels(8, 8)[0], 0xFFFFFFFFu);
    // EGL_BAD_CONTEXT and not EGL_BAD_ACCESS: the handle stopped being valid when it was
    // destroyed, even though the context was still current then.
    EXPECT_FALSE(eglMakeCurrent(display, pb, pb, dropped));
    EXPECT_EQ(eglGetError(), EGL_BAD_CONTEXT);
}

// Destroyed objects live on while current; terminating releases the rest.
TEST_F(SurfacelessTest, DestroyedWhileCurrentLastsUntilReleased) {
    EGLContext ctx = makeContext(display, config);
    EGLSurface pb = makePbuffer(display, config, 8, 8);
    ASSERT_TRUE(eglMakeCurrent(display, pb, pb, ctx));
    ASSERT_TRUE(eglDestroySurface(display, pb));
    ASSERT_TRUE(eglDestroyContext(display, ctx));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(readPixels(8, 8)[0], 0xFF00FF00u);
    // Drawing still works, but eglWaitClient checks the current surface, whose handle has been
    // destroyed.
    EXPECT_FALSE(eglWaitClient());
    EXPECT_EQ(eglGetError(), EGL_BAD_CURRENT_SURFACE);
    EXPECT_FALSE(eglDestroyContext(display, ctx));  // the handle is gone for everything else
    EXPECT_EQ(eglGetError(), EGL_BAD_CONTEXT);
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
    // This one is not current when the display is terminated, so it goes at once. The error for
    // its handle changes from EGL_NOT_INITIALIZED to EGL_BAD_CONTEXT after the display is
    // initialised again, which shows it did not come back.
    EGLContext kept = makeContext(display, config);
    ASSERT_TRUE(eglTerminate(display));
    EXPECT_FALSE(eglDestroyContext(display, kept));
    EXPECT_EQ(eglGetError(), EGL_NOT_INITIALIZED);
    ASSERT_TRUE(eglInitialize(display, nullptr, nullptr));  // configs stay the same
    EXPECT_EQ(chooseConfig(display, EGL_PBUFFER_BIT, 1), config);
    EXPECT_FALSE(eglDestroyContext(display, kept));
    EXPECT_EQ(eglGetError(), EGL_BAD_CONTEXT);
}

TEST_F(SurfacelessTest, SharedContextsSeeTheSameTextures) {
    EGLContext a = makeContext(display, config), b = makeContext(display, config, a);
    ASSERT_NE(b, EGL_NO_CONTEXT);
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, a));
    GLuint tex = 0;
    glGenTextures(1, &tex);
    // glGenTextures just reserves the name. The texture exists from the first bind, and
    // glIsTexture would return false without it.
    glBindTexture(GL_TEXTURE_2D, tex);
    // Making b current also releases a on this thread. Nothing is bound in b, so it can know the
    // name only through sharing.
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, b));
    EXPECT_TRUE(glIsTexture(tex));
}

// A fence is signalled at once: rendering is done when each GL call returns.
TEST_F(SurfacelessTest, FencesAreSignalledAndWaitsReturnAtOnce) {
    // A fence belongs to the current context, so creating one without a context fails. No surface
    // is needed.
    ASSERT_TRUE(
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, makeContext(display, config)));
    // A fence accepts no attributes, so even names and values that EGL knows are refused.
    const EGLAttrib extra[] = {EGL_SYNC_STATUS, EGL_SIGNALED, EGL_NONE};
    EXPECT_EQ(eglCreateSync(display, EGL_SYNC_FENCE, extra), EGL_NO_SYNC);
    EXPECT_EQ(eglGetError(), EGL_BAD_ATTRIBUTE);
    EGLSync fence = eglCreateSync(display, EGL_SYNC_FENCE, nullptr);
    ASSERT_NE(fence, EGL_NO_SYNC);
    // With no time limit this would hang if the fence were left unsignalled.
    EXPECT_EQ(eglClientWaitSync(display, fence, EGL_SYNC_FLUSH_COMMANDS_BIT, EGL_FOREVER),
              EGL_CONDITION_SATISFIED);
    EXPECT_TRUE(eglWaitSync(display, fence, 0));
    // eglWaitSync has no flags defined, so anything but 0 is refused.
    EXPECT_FALSE(eglWaitSync(display, fence, 1));
    EXPECT_EQ(eglGetError(), EGL_BAD_PARAMETER);
    EGLAttrib v = 0;
    ASSERT_TRUE(eglGetSyncAttrib(display, fence, EGL_SYNC_STATUS, &v));
    EXPECT_EQ(v, EGL_SIGNALED);
    ASSERT_TRUE(eglGetSyncAttrib(display, fence, EGL_SYNC_TYPE, &v));
    EXPECT_EQ(v, EGL_SYNC_FENCE);
    EXPECT_FALSE(eglGetSyncAttrib(display, fence, 0x7777, &v));
    EXPECT_EQ(eglGetError(), EGL_BAD_ATTRIBUTE);
    ASSERT_TRUE(eglDestroySync(display, fence));
    // The pointer is stale now, so the library must check it against the syncs it knows before
    // using it.
    EXPECT_FALSE(eglDestroySync(display, fence));
    EXPECT_EQ(eglGetError(), EGL_BAD_PARAMETER);
    EXPECT_EQ(eglClientWaitSync(display, fence, 0, 0), EGL_FALSE);
    EXPECT_EQ(eglGetError(), EGL_BAD_PARAMETER);
}

TEST(EglProcAddress, GLAndEGLFunctionsButNoStubs) {
    // Finds the function this process is already linked to. eglGetProcAddress has to return the
    // same address, so that both routes reach one implementation.
    void *core = dlsym(RTLD_DEFAULT, "glClear");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(reinterpret_cast<void *>(eglGetProcAddress("glClear")), core);
    EXPECT_NE(eglGetProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_EQ(reinterpret_cast<void *>(eglGetProcAddress("eglMakeCurrent")),
              reinterpret_cast<void *>(eglMakeCurrent));
    EXPECT_NE(eglGetProcAddress("eglGetPlatformDisplayEXT"), nullptr);
    EXPECT_NE(eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"), nullptr);
    EXPECT_NE(eglGetProcAddress("eglCreateSync"), nullptr);
    // eglCreateImage can be linked against and called, yet it always fails here, so lookup does
    // not offer it. Programs that test the pointer then see that the feature is absent.
    for (const char *name : {"eglCreateImage", "glCreateShader", "glBindBuffer", "vexaMakeCurrent",
                             "eglNoSuchThing", ""})
        EXPECT_EQ(eglGetProcAddress(name), nullptr) << name;
    EXPECT_EQ(eglGetProcAddress(nullptr), nullptr);
}

TEST(EglProcAddress, PlatformDisplayExtensionGivesTheSameDisplay) {
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    ASSERT_NE(getDisplay, nullptr);
    // Asking again for the same platform and native display returns the same handle, so comparing
    // pointers is enough.
    EXPECT_EQ(getDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr), surfacelessDisplay());
}

}  // namespace
