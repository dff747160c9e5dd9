// Bad input gets the error GLX defines, through the program's X error handler; nothing crashes.
#include <thread>

#include "glx_fixture.h"

namespace {

using ErrorTest = GlxTest;

// Sets up good handles next to bad ones, then runs a table in which each call misuses one of them
// and must raise exactly one X error. The good handles stay alive through the table, so a row
// fails for its bad argument and not for another. Queries that answer with a return code follow,
// and those must raise no X error.
TEST_P(ErrorTest, BadContextsDrawablesAndAttributes) {
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, True});
    Window w = window(c, 16, 16);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_NE(ctx, nullptr);
    GLXContext gone = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    // The variable keeps the old handle value, so the rows below can pass a context that was valid
    // once.
    glXDestroyContext(x.dpy, gone);
    EXPECT_TRUE(takeErrors().empty());

    const int badMatch = BadMatch, badValue = BadValue;
    const int badContext = glxCode(GLXBadContext), badDrawable = glxCode(GLXBadDrawable);
    const int badConfig = glxCode(GLXBadFBConfig);
    // Points at readable memory that is not a config, so the library has to recognise its own
    // handles and not merely test for null.
    GLXFBConfig bogus = reinterpret_cast<GLXFBConfig>(&w);
    XVisualInfo noVisual = {};
    noVisual.visualid = 0x7777;
    const int badAttr[] = {0x7777, 1, None};
    // Both are plain X pixmaps, not yet wrapped by glXCreatePixmap, so they cannot be made current
    // as they are. The second has depth 1, which cannot match the config, for the wrong-depth row.
    Pixmap pm = XCreatePixmap(x.dpy, DefaultRootWindow(x.dpy), 8, 8, 24);
    Pixmap shallow = XCreatePixmap(x.dpy, DefaultRootWindow(x.dpy), 8, 8, 1);
    struct Case {
        const char *what;
        std::function<void()> call;
        int error;
    };
    // 0x3FFFFF serves as an id that names nothing on the server. The code depends on the call: as
    // a drawable it gives GLXBadDrawable, but as the source of a GLX pixmap it gives the core
    // BadPixmap. None with a null context is a legal release, so BadMatch is expected only when
    // one of the two is missing.
    const Case cases[] = {
        {"make current a destroyed context", [&] { glXMakeCurrent(x.dpy, w, gone); }, badContext},
        {"destroy a destroyed context", [&] { glXDestroyContext(x.dpy, gone); }, badContext},
        {"share with a destroyed context",
         [&] { glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, gone, True); }, badContext},
        {"copy from a destroyed context", [&] { glXCopyContext(x.dpy, gone, ctx, ~0ul); },
         badContext},
        {"query a destroyed context",
         [&] {
             int v;
             glXQueryContext(x.dpy, gone, GLX_FBCONFIG_ID, &v);
         },
         badContext},
        {"make current a window that is not there", [&] { glXMakeCurrent(x.dpy, 0x3FFFFF, ctx); },
         badDrawable},
        {"make current a plain pixmap", [&] { glXMakeCurrent(x.dpy, pm, ctx); }, badDrawable},
        {"a context without a drawable", [&] { glXMakeCurrent(x.dpy, None, ctx); }, badMatch},
        {"a drawable without a context", [&] { glXMakeCurrent(x.dpy, w, nullptr); }, badMatch},
        {"swap a window that is not there", [&] { glXSwapBuffers(x.dpy, 0x3FFFFF); }, badDrawable},
        {"a context of a bad config",
         [&] { glXCreateNewContext(x.dpy, bogus, GLX_RGBA_TYPE, nullptr, True); }, badConfig},
        {"colour-index contexts",
         [&] { glXCreateNewContext(x.dpy, c, GLX_COLOR_INDEX_TYPE, nullptr, True); }, badValue},
        {"a context of an unknown visual",
         [&] { glXCreateContext(x.dpy, &noVisual, nullptr, True); }, badValue},
        {"a pbuffer attribute that is not one", [&] { glXCreatePbuffer(x.dpy, c, badAttr); },
         badValue},
        {"a window attribute", [&] { glXCreateWindow(x.dpy, c, w, badAttr); }, badValue},
        {"a GLX pixmap of the wrong depth", [&] { glXCreatePixmap(x.dpy, c, shallow, nullptr); },
         badMatch},
        {"a GLX pixmap of no pixmap", [&] { glXCreatePixmap(x.dpy, c, 0x3FFFFF, nullptr); },
         BadPixmap},
        {"destroy a pbuffer that is not one", [&] { glXDestroyPbuffer(x.dpy, w); },
         glxCode(GLXBadPbuffer)},
        {"destroy a GLX window that is not one", [&] { glXDestroyWindow(x.dpy, w); },
         glxCode(GLXBadWindow)},
        {"query a drawable that is not there",
         [&] {
             unsigned v;
             glXQueryDrawable(x.dpy, 0x3FFFFF, GLX_WIDTH, &v);
         },
         badDrawable},
        {"select events on a plain window", [&] { glXSelectEvent(x.dpy, w, 0); }, badDrawable},
    };
    // Errors are taken after each call, so they are charged to the row that caused them. Comparing
    // whole vectors also fails a row that raises the right error twice.
    for (const Case &k : cases) {
        k.call();
        std::vector<int> got = takeErrors();
        EXPECT_EQ(got, std::vector<int>{k.error}) << k.what;
    }
    // Where the server has GLX, errors must carry its own base and major opcode, so that a handler
    // which decodes them by opcode finds the right extension. Without the extension there are no
    // server numbers to compare with.
    if (GetParam()) {  // the server's own GLX numbers
        int opcode, event, error;
        ASSERT_TRUE(XQueryExtension(x.dpy, "GLX", &opcode, &event, &error));
        EXPECT_EQ(errorBase, error);
        glXMakeCurrent(x.dpy, w, gone);
        // takeErrors keeps only the error codes, so this part syncs by hand and reads the whole
        // event for its request and minor codes.
        XSync(x.dpy, False);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].request_code, opcode);
        EXPECT_EQ(errors[0].minor_code, 5);  // X_GLXMakeCurrent
        // Emptied by hand, or the check for no errors further down would find this one.
        errors.clear();
    }
    // Queries that answer with a code instead.
    int v;
    // A config that is not one gets the same code here as an unknown attribute. glXGetConfig is
    // finer: an unknown visual gives GLX_BAD_VISUAL and a null one GLX_BAD_VALUE.
    EXPECT_EQ(glXGetFBConfigAttrib(x.dpy, c, 0x7777, &v), GLX_BAD_ATTRIBUTE);
    EXPECT_EQ(glXGetFBConfigAttrib(x.dpy, bogus, GLX_RED_SIZE, &v), GLX_BAD_ATTRIBUTE);
    EXPECT_EQ(glXQueryContext(x.dpy, ctx, 0x7777, &v), GLX_BAD_ATTRIBUTE);
    EXPECT_EQ(glXGetConfig(x.dpy, &noVisual, GLX_RGBA, &v), GLX_BAD_VISUAL);
    EXPECT_EQ(glXGetConfig(x.dpy, nullptr, GLX_RGBA, &v), GLX_BAD_VALUE);
    EXPECT_TRUE(takeErrors().empty());
    glXDestroyContext(x.dpy, ctx);
    XFreePixmap(x.dpy, pm);
    XFreePixmap(x.dpy, shallow);
}

// Follows one context through a second thread and its own destruction, then destroys the window
// under another context while it is current.
TEST_P(ErrorTest, AContextIsCurrentOnOneThreadAtATime) {
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, True});
    Window w = window(c, 16, 16);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, w, ctx));
    // Starts as True, so the False expected below has to come from the call in the other thread.
    Bool elsewhere = True;
    // Joined at once, so elsewhere and the error list are read after the thread has finished. The
    // context stays current on this thread all the while, which is what makes the other call fail
    // with BadAccess.
    std::thread([&] { elsewhere = glXMakeCurrent(x.dpy, w, ctx); }).join();
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(takeErrors(), std::vector<int>{BadAccess});
    // Destroyed while current: it stays usable until released.
    glXDestroyContext(x.dpy, ctx);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(glXGetCurrentContext(), ctx);
    // Letting go of the context completes the earlier destroy, so the same handle is refused from
    // here on.
    ASSERT_TRUE(glXMakeCurrent(x.dpy, None, nullptr));
    glXMakeCurrent(x.dpy, w, ctx);
    EXPECT_EQ(takeErrors(), std::vector<int>{glxCode(GLXBadContext)});
    // A window destroyed under a current context: frames go nowhere, nothing fails.
    GLXContext live = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, w, live));
    XDestroyWindow(x.dpy, w);
    // Ensures the server has destroyed the window before the next frame is drawn and swapped;
    // otherwise the swap might still find it.
    XSync(x.dpy, False);
    glClear(GL_COLOR_BUFFER_BIT);
    glXSwapBuffers(x.dpy, w);
    glFinish();
    EXPECT_TRUE(takeErrors().empty());
    glXMakeCurrent(x.dpy, None, nullptr);
    glXDestroyContext(x.dpy, live);
}

// With no display there is no connection to report an error on, so each call must give the failure
// value of its type. Those that return nothing are called to show that they come back at all. The
// final check looks at the fixture's own open display.
TEST_P(ErrorTest, NullDisplaysAnswerNothing) {
    // These only receive output and are not read, so calls that leave them unset do no harm.
    int a, b;
    unsigned u;
    unsigned long m;
    EXPECT_FALSE(glXQueryExtension(nullptr, &a, &b));
    EXPECT_FALSE(glXQueryVersion(nullptr, &a, &b));
    EXPECT_EQ(glXQueryExtensionsString(nullptr, 0), nullptr);
    EXPECT_EQ(glXQueryServerString(nullptr, 0, GLX_VENDOR), nullptr);
    EXPECT_EQ(glXChooseVisual(nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(glXGetFBConfigs(nullptr, 0, &a), nullptr);
    EXPECT_EQ(glXChooseFBConfig(nullptr, 0, nullptr, &a), nullptr);
    // The display is judged before the visual: both are null here and the answer is
    // GLX_NO_EXTENSION, while a null visual on an open display gives GLX_BAD_VALUE.
    EXPECT_EQ(glXGetConfig(nullptr, nullptr, GLX_RGBA, &a), GLX_NO_EXTENSION);
    EXPECT_EQ(glXCreateContext(nullptr, nullptr, nullptr, True), nullptr);
    EXPECT_EQ(glXCreateNewContext(nullptr, nullptr, GLX_RGBA_TYPE, nullptr, True), nullptr);
    EXPECT_FALSE(glXMakeCurrent(nullptr, 0, nullptr));
    EXPECT_FALSE(glXMakeContextCurrent(nullptr, 0, 0, nullptr));
    EXPECT_FALSE(glXIsDirect(nullptr, nullptr));
    EXPECT_EQ(glXCreatePbuffer(nullptr, nullptr, nullptr), (GLXPbuffer)None);
    EXPECT_EQ(glXCreateWindow(nullptr, nullptr, 0, nullptr), (GLXWindow)None);
    glXSwapBuffers(nullptr, 0);
    glXDestroyContext(nullptr, nullptr);
    glXCopyContext(nullptr, nullptr, nullptr, 0);
    glXQueryDrawable(nullptr, 0, GLX_WIDTH, &u);
    glXSelectEvent(nullptr, 0, 0);
    glXGetSelectedEvent(nullptr, 0, &m);
    glXDestroyPbuffer(nullptr, 0);
    // The last three calls take no display and work on the current context, of which this thread
    // has none.
    glXWaitGL();
    glXWaitX();
    glXUseXFont(0, 0, 1, 1);  // no current context
    EXPECT_TRUE(takeErrors().empty());
}

// Makes a context on a second connection to the same server and closes that connection, which must
// retire the context with it.
TEST_P(ErrorTest, ContextsOfAClosedDisplayAreGone) {
    Display *other = XOpenDisplay(x.server.display.c_str());
    ASSERT_NE(other, nullptr);
    int n = 0;
    GLXFBConfig *list = glXGetFBConfigs(other, 0, &n);
    ASSERT_GT(n, 0);
    GLXContext ctx = glXCreateNewContext(other, list[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(list);
    ASSERT_NE(ctx, nullptr);
    // The context is deliberately not destroyed first, since closing the display has to do that by
    // itself.
    XCloseDisplay(other);
    GLXFBConfig c = config({});
    Window w = window(c, 8, 8);
    // The stale handle is used with the fixture's display, which is still open, so the error has a
    // connection to arrive on and reaches the handler.
    EXPECT_FALSE(glXMakeCurrent(x.dpy, w, ctx));
    EXPECT_EQ(takeErrors(), std::vector<int>{glxCode(GLXBadContext)});
}

GLX_TEST_SUITE(ErrorTest);

}  // namespace
