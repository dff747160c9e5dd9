// What the GLX layer reports: strings, configs chosen and sorted, procedure addresses, and the
// names it exports beyond what libVexa implements.
#include <dlfcn.h>
#include <string.h>

#include "glx_fixture.h"

// Checks what GLX tells a program before it draws: strings, config and visual selection, procedure
// addresses, and context state. Each test runs once on a server with GLX and once on a server
// without it, and expects the same answers from both. The two selection tests keep their requests
// in Choice tables and close each list with None just before the call. The tests that need a
// context make it current on a window or pbuffer, read state back through GL, then release and
// destroy it, and end by checking that no X error was raised.
extern "C" GLuint glCreateShader(GLenum type);  // GL 2.0: exported, not implemented

namespace {

using ConfigTest = GlxTest;

TEST_P(ConfigTest, VersionAndStrings) {
    int major = 0, minor = 0;
    ASSERT_TRUE(glXQueryVersion(x.dpy, &major, &minor));
    // Folds the pair into one number: 1.4 gives 1 * 10 + 4 = 14, so one check covers both parts.
    EXPECT_EQ(major * 10 + minor, 14);
    const char *ext = glXQueryExtensionsString(x.dpy, 0);
    ASSERT_NE(ext, nullptr);
    EXPECT_NE(strstr(ext, "GLX_ARB_get_proc_address"), nullptr);
    EXPECT_STREQ(glXGetClientString(x.dpy, GLX_VERSION), "1.4");
    EXPECT_STREQ(glXQueryServerString(x.dpy, 0, GLX_VENDOR), "Tarn");
    // Screen 5 does not exist here and 99 names no string. Both must answer null, and neither may
    // crash the caller.
    EXPECT_EQ(glXQueryServerString(x.dpy, 5, GLX_VENDOR), nullptr);
    EXPECT_EQ(glXGetClientString(x.dpy, 99), nullptr);
    // X error codes are one byte and 0 means success, so the GLX block must lie within 1 to 255.
    // The sum below is one past the last GLX code, which is why 256 is still allowed.
    EXPECT_GE(errorBase, 1);
    EXPECT_LE(errorBase + __GLX_NUMBER_ERRORS, 256);
}

// One row of a selection table, for configs and for visuals. When count is 0 the four values after
// it are not compared, and the rows leave them 0.
struct Choice {
    std::vector<int> attribs;
    int count;                                // configs matched
    int doubleBuffer, depth, stencil, accum;  // of the first one
};

TEST_P(ConfigTest, ChooseFBConfigMatchesAndSorts) {
    int n = 0;
    GLXFBConfig *all = glXGetFBConfigs(x.dpy, 0, &n);
    ASSERT_EQ(n, 12);  // the 24-bit and the 32-bit visual, six configs each
    XFree(all);
    // The counts fit a grid of 2 visuals, 2 buffer modes and 3 sets of extra buffers: 6 of the 12
    // are double-buffered, 4 of the 6 single-buffered ones have stencil, and 2 of the
    // double-buffered ones have both depth and accumulation.
    const Choice cases[] = {
        {{}, 12, 0, 32, 8, 32},  // single first, then the most depth and accumulation
        {{GLX_DOUBLEBUFFER, True}, 6, 1, 32, 8, 32},
        {{GLX_DOUBLEBUFFER, True, GLX_DEPTH_SIZE, 24, GLX_ACCUM_RED_SIZE, 1}, 2, 1, 32, 8, 32},
        {{GLX_DOUBLEBUFFER, False, GLX_STENCIL_SIZE, 8}, 4, 0, 32, 8, 32},
        {{GLX_DEPTH_SIZE, 33}, 0, 0, 0, 0, 0},
        {{GLX_ALPHA_SIZE, 8, GLX_RED_SIZE, 8, GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT},
         12,
         0,
         32,
         8,
         32},
        {{GLX_RENDER_TYPE, GLX_COLOR_INDEX_BIT}, 0, 0, 0, 0, 0},
        {{GLX_SAMPLE_BUFFERS, 1}, 0, 0, 0, 0, 0},
        {{GLX_FBCONFIG_ID, 5, GLX_DEPTH_SIZE, 99}, 1, 1, 32, 8, 0},  // the id alone counts
        {{GLX_X_VISUAL_TYPE, GLX_DIRECT_COLOR}, 0, 0, 0, 0, 0},
        {{GLX_DOUBLEBUFFER, (int)GLX_DONT_CARE, GLX_DEPTH_SIZE, (int)GLX_DONT_CARE},
         12,
         0,
         32,
         8,
         32},
    };
    for (const Choice &c : cases) {
        std::vector<int> a = c.attribs;
        // GLX reads the list until None, so without it the call would run past the end of the
        // vector. It goes on a copy because the rows are const.
        a.push_back(None);
        GLXFBConfig *list = glXChooseFBConfig(x.dpy, 0, a.data(), &n);
        ASSERT_EQ(n, c.count) << ::testing::PrintToString(c.attribs);
        // No match must give null as well as a count of 0, so there is no first config to read and
        // no list to free.
        if (!n) {
            EXPECT_EQ(list, nullptr);
            continue;
        }
        // Only the head of the list is read: the count above tests the filter, and the first
        // config tests the sort order.
        int db, depth, stencil, accum;
        glXGetFBConfigAttrib(x.dpy, list[0], GLX_DOUBLEBUFFER, &db);
        glXGetFBConfigAttrib(x.dpy, list[0], GLX_DEPTH_SIZE, &depth);
        glXGetFBConfigAttrib(x.dpy, list[0], GLX_STENCIL_SIZE, &stencil);
        glXGetFBConfigAttrib(x.dpy, list[0], GLX_ACCUM_GREEN_SIZE, &accum);
        EXPECT_EQ(db, c.doubleBuffer) << ::testing::PrintToString(c.attribs);
        EXPECT_EQ(depth, c.depth) << ::testing::PrintToString(c.attribs);
        EXPECT_EQ(stencil, c.stencil) << ::testing::PrintToString(c.attribs);
        EXPECT_EQ(accum, c.accum) << ::testing::PrintToString(c.attribs);
        XFree(list);
    }
    // GLX_RED_SIZE of 1 would match by itself; the unknown 0x7777 must void the whole list. n
    // still holds 12 from the last row, so the 0 checked below has to be written by this call.
    const int unknown[] = {GLX_RED_SIZE, 1, 0x7777, 1, None};
    EXPECT_EQ(glXChooseFBConfig(x.dpy, 0, unknown, &n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(glXChooseFBConfig(x.dpy, 3, nullptr, &n), nullptr);  // no such screen
    EXPECT_TRUE(takeErrors().empty());
}

// Tests the older call, whose lists name GLX_RGBA and GLX_DOUBLEBUFFER as bare flags with no value
// after them. A flag left out is a request too: no GLX_RGBA means colour index, and no
// GLX_DOUBLEBUFFER means a single buffer.
TEST_P(ConfigTest, ChooseVisualPrefersWhatTheListAsksFor) {
    // Unlike the config tables, extra buffers nobody asked for are avoided: GLX_RGBA alone expects
    // 0 bits of depth, stencil and accumulation, and a depth of 1 expects 32 with stencil 8 but no
    // accumulation. Here count is a yes or no: 1 when a visual is expected.
    const Choice cases[] = {
        {{GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 1}, 1, 1, 32, 8, 0},  // glxgears
        {{GLX_RGBA}, 1, 0, 0, 0, 0},
        {{GLX_RGBA, GLX_STENCIL_SIZE, 1}, 1, 0, 32, 8, 0},
        {{GLX_RGBA, GLX_ACCUM_RED_SIZE, 8, GLX_DOUBLEBUFFER}, 1, 1, 32, 8, 32},
        {{GLX_RGBA, GLX_RED_SIZE, 9}, 0, 0, 0, 0, 0},
        {{GLX_DOUBLEBUFFER}, 0, 0, 0, 0, 0},  // colour index
        {{GLX_RGBA, GLX_STEREO}, 0, 0, 0, 0, 0},
        {{GLX_RGBA, 0x7777, 1}, 0, 0, 0, 0, 0},
    };
    for (const Choice &c : cases) {
        std::vector<int> a = c.attribs;
        a.push_back(None);
        XVisualInfo *vi = glXChooseVisual(x.dpy, 0, a.data());
        ASSERT_EQ(vi != nullptr, c.count == 1) << ::testing::PrintToString(c.attribs);
        if (!vi) continue;
        // Each accepted row must name the default visual, though buffering and bit counts differ
        // from row to row. The visual id therefore cannot tell the choices apart, and the queries
        // below use the very XVisualInfo just returned, before it is freed.
        EXPECT_EQ(vi->visualid, XVisualIDFromVisual(DefaultVisual(x.dpy, 0)));
        int rgba, db, depth, stencil, accum;
        EXPECT_EQ(glXGetConfig(x.dpy, vi, GLX_RGBA, &rgba), Success);
        glXGetConfig(x.dpy, vi, GLX_DOUBLEBUFFER, &db);
        glXGetConfig(x.dpy, vi, GLX_DEPTH_SIZE, &depth);
        glXGetConfig(x.dpy, vi, GLX_STENCIL_SIZE, &stencil);
        glXGetConfig(x.dpy, vi, GLX_ACCUM_RED_SIZE, &accum);
        EXPECT_TRUE(rgba);
        EXPECT_EQ(db, c.doubleBuffer) << ::testing::PrintToString(c.attribs);
        EXPECT_EQ(depth, c.depth) << ::testing::PrintToString(c.attribs);
        EXPECT_EQ(stencil, c.stencil) << ::testing::PrintToString(c.attribs);
        EXPECT_EQ(accum, c.accum) << ::testing::PrintToString(c.attribs);
        int v;
        EXPECT_EQ(glXGetConfig(x.dpy, vi, 0x7777, &v), GLX_BAD_ATTRIBUTE);
        XFree(vi);
    }
}

TEST_P(ConfigTest, ContextsReportTheirConfigsBits) {
    // Accumulation is asked for so that the last pair below compares real bits and not 0 with 0.
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, True, GLX_ACCUM_RED_SIZE, 1});
    ASSERT_NE(c, nullptr);
    Window w = window(c, 8, 8);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeContextCurrent(x.dpy, w, w, ctx));
    const int pairs[][2] = {{GL_RED_BITS, GLX_RED_SIZE},
                            {GL_ALPHA_BITS, GLX_ALPHA_SIZE},
                            {GL_DEPTH_BITS, GLX_DEPTH_SIZE},
                            {GL_STENCIL_BITS, GLX_STENCIL_SIZE},
                            {GL_ACCUM_RED_BITS, GLX_ACCUM_RED_SIZE}};
    for (const auto &p : pairs) {
        // The two start values differ, so the comparison fails if neither query writes anything.
        // id and fbId below start apart for the same reason.
        GLint gl = -1;
        int glx = -2;
        glGetIntegerv(p[0], &gl);
        glXGetFBConfigAttrib(x.dpy, c, p[1], &glx);
        EXPECT_EQ(gl, glx) << std::hex << p[0];
    }
    GLboolean db = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &db);
    EXPECT_TRUE(db);
    int id = 0, fbId = -1;
    EXPECT_EQ(glXQueryContext(x.dpy, ctx, GLX_FBCONFIG_ID, &id), Success);
    glXGetFBConfigAttrib(x.dpy, c, GLX_FBCONFIG_ID, &fbId);
    EXPECT_EQ(id, fbId);
    EXPECT_TRUE(glXIsDirect(x.dpy, ctx));
    // Released before it is destroyed, because a context destroyed while current lives on until it
    // is let go.
    glXMakeContextCurrent(x.dpy, None, None, nullptr);
    glXDestroyContext(x.dpy, ctx);
    EXPECT_TRUE(takeErrors().empty());
}

// Compares addresses from glXGetProcAddress, from dlsym on each library and from the symbols this
// program links to. They must be equal, or a call through a pointer and a direct call could reach
// different code.
TEST_P(ConfigTest, ProcAddressesAndStubs) {
    // RTLD_NOLOAD finds a library only if the process already has it, so null means it is not in
    // use and no second copy is loaded. A handle found this way still holds a reference, which the
    // dlclose calls at the end give back.
    void *vexa = dlopen(VEXA_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    void *gl = dlopen(VEXA_GL_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(vexa, nullptr);
    ASSERT_NE(gl, nullptr);
    auto proc = [](const char *name) {
        return (void *)glXGetProcAddress(reinterpret_cast<const GLubyte *>(name));
    };
    // libVexa's own functions, by every way of asking.
    EXPECT_EQ(proc("glBegin"), dlsym(vexa, "glBegin"));
    EXPECT_EQ(dlsym(gl, "glBegin"), dlsym(vexa, "glBegin"));
    EXPECT_EQ((void *)&glBegin, dlsym(vexa, "glBegin"));
    EXPECT_EQ(proc("glActiveTexture"), dlsym(vexa, "glActiveTextureARB"));
    EXPECT_EQ(proc("glMultiTexCoord2fv"), dlsym(vexa, "glMultiTexCoord2fvARB"));
    EXPECT_EQ(proc("glXSwapBuffers"), (void *)&glXSwapBuffers);
    EXPECT_EQ((void *)glXGetProcAddressARB((const GLubyte *)"glXUseXFont"), (void *)&glXUseXFont);
    // Exported stubs and unknown names have no address.
    EXPECT_NE(dlsym(gl, "glCreateShader"), nullptr);
    // A program may take a non-null address as a sign that the call works, so even a stub that
    // dlsym can find must give null here.
    for (const char *name : {"glCreateShader", "glXSwapIntervalEXT", "glNoSuchCall", "glX",
                             "glMultiTexCoord5f", "eglGetDisplay", ""})
        EXPECT_EQ(proc(name), nullptr) << name;
    EXPECT_EQ(glXGetProcAddress(nullptr), nullptr);
    // A stub records GL_INVALID_OPERATION and does nothing else.
    GLXFBConfig c = config({});
    GLXPbuffer pb = glXCreatePbuffer(x.dpy, c, nullptr);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeContextCurrent(x.dpy, pb, pb, ctx));
    // glGetError returns the error and resets it. The sequence none, GL_INVALID_OPERATION, none
    // shows that the stub call itself raised the error, and raised it once.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(glCreateShader(0x8B31), 0u);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glXMakeContextCurrent(x.dpy, None, None, nullptr);
    glXDestroyContext(x.dpy, ctx);
    glXDestroyPbuffer(x.dpy, pb);
    dlclose(gl);
    dlclose(vexa);
    EXPECT_TRUE(takeErrors().empty());
}

// Sets state from two attribute groups in one context and copies one group to another. The clear
// colour belongs to GL_COLOR_BUFFER_BIT and must arrive; the line width does not, so the target
// keeps its default of 1 and not the source's 3.
TEST_P(ConfigTest, CopyContextCopiesTheGroupsOfTheMask) {
    GLXFBConfig c = config({});
    GLXPbuffer pb = glXCreatePbuffer(x.dpy, c, nullptr);
    GLXContext from = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    GLXContext to = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, pb, from));
    glClearColor(0.5f, 0.25f, 1, 1);
    glLineWidth(3);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, pb, to));
    // The target of a copy may not be current, so this first attempt must fail. takeErrors also
    // empties the list, so the same copy after the release is judged on its own.
    glXCopyContext(x.dpy, from, to, GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(takeErrors(), std::vector<int>{BadAccess});  // to is current
    ASSERT_TRUE(glXMakeCurrent(x.dpy, None, nullptr));
    glXCopyContext(x.dpy, from, to, GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(takeErrors().empty());
    ASSERT_TRUE(glXMakeCurrent(x.dpy, pb, to));
    // width starts at 0, so the 1 expected below has to come from the query.
    GLfloat clear[4], width = 0;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(clear[0], 0.5f);
    EXPECT_FLOAT_EQ(clear[1], 0.25f);
    EXPECT_FLOAT_EQ(width, 1);  // not in the mask
    glXMakeCurrent(x.dpy, None, nullptr);
    glXDestroyContext(x.dpy, from);
    glXDestroyContext(x.dpy, to);
    glXDestroyPbuffer(x.dpy, pb);
    EXPECT_TRUE(takeErrors().empty());
}

GLX_TEST_SUITE(ConfigTest);

}  // namespace
