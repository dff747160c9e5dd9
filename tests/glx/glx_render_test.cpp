// Rendering through GLX: swaps, front-buffer rendering, resizing, pixmaps, pbuffers, threads
// and fonts, read back from the X server.
#include <thread>

#include "glx_fixture.h"

namespace {

// Xlib from two threads needs this before anything else in the process.
const Status threadsReady = XInitThreads();

using RenderTest = GlxTest;

// These values are laid out as 0xRRGGBB, so one constant serves both for clearing and for
// comparing the pixels read back from the window.
const unsigned long kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Needs a current context, and clears whatever draw buffer that context has selected. Each byte is
// divided by 255, so 0xFF0000 becomes exactly 1, 0, 0 and reads back as the same number.
void clearTo(unsigned long rgb) {
    glClearColor((rgb >> 16 & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_P(RenderTest, SwapShowsTheFrameAndTheFrontKeepsIt) {
    ASSERT_TRUE(threadsReady);
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, True});
    Window w = window(c, 64, 48);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, w, ctx));
    EXPECT_EQ(glXGetCurrentContext(), ctx);
    EXPECT_EQ(glXGetCurrentDrawable(), w);
    EXPECT_EQ(glXGetCurrentReadDrawable(), w);
    EXPECT_EQ(glXGetCurrentDisplay(), x.dpy);
    GLint viewport[4];
    // A context's viewport takes the drawable's size the first time it is made current, so 64 by
    // 48 must come from the window, without any glViewport call.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 48);
    clearTo(kRed);
    glFlush();  // drawing the back buffer shows nothing yet
    EXPECT_TRUE(all(w, 64, 48, 0));
    glXSwapBuffers(x.dpy, w);
    EXPECT_TRUE(all(w, 64, 48, kRed));
    clearTo(kGreen);  // the next frame, not shown
    GLubyte px[4] = {};
    // The back buffer is green by now and the front still red, so red here shows that the read
    // really came from the front.
    glReadBuffer(GL_FRONT);
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_TRUE(all(w, 64, 48, kRed));
    // Selecting the front for reading left the draw buffer alone, so the green clear went to the
    // back and this swap brings it out.
    glXSwapBuffers(x.dpy, w);
    EXPECT_TRUE(all(w, 64, 48, kGreen));
    // The context is released first: destroying one that is still current would only be put off
    // until it is let go.
    ASSERT_TRUE(glXMakeCurrent(x.dpy, None, nullptr));
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    EXPECT_EQ(glXGetCurrentDrawable(), (GLXDrawable)None);
    glXDestroyContext(x.dpy, ctx);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_P(RenderTest, FrontBufferRenderingShowsAtFlush) {
    struct Case {
        int doubleBuffer;
        GLenum drawBuffer;
        bool finish;
    };
    // No case swaps, so blue can reach the window only through the flush or the finish.
    for (Case k : {Case{False, GL_FRONT, false}, Case{True, GL_FRONT, true},
                   Case{True, GL_FRONT_AND_BACK, false}}) {
        GLXFBConfig c = config({GLX_DOUBLEBUFFER, k.doubleBuffer});
        Window w = window(c, 40, 30);
        GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
        ASSERT_TRUE(glXMakeCurrent(x.dpy, w, ctx));
        // A double-buffered context draws to the back by default; without this call its clear
        // would stay hidden.
        glDrawBuffer(k.drawBuffer);
        clearTo(kBlue);
        if (k.finish)
            glFinish();
        else
            glFlush();
        EXPECT_TRUE(all(w, 40, 30, kBlue)) << k.doubleBuffer << " " << k.drawBuffer;
        glXMakeCurrent(x.dpy, None, nullptr);
        glXDestroyContext(x.dpy, ctx);
    }
    EXPECT_TRUE(takeErrors().empty());
}

TEST_P(RenderTest, BuffersFollowTheWindowsSize) {
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, True});
    Window w = window(c, 50, 40);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, w, ctx));
    clearTo(kRed);
    glXSwapBuffers(x.dpy, w);
    XResizeWindow(x.dpy, w, 120, 90);
    // The resize is only queued until the server has handled it. Waiting here makes sure the next
    // swap meets the new size.
    XSync(x.dpy, False);
    clearTo(kGreen);
    glXSwapBuffers(x.dpy, w);  // still the old size; the buffers grow after it
    glViewport(0, 0, 120, 90);
    // glClear is not limited by the viewport, so a fully blue 120 by 90 window speaks for the size
    // of the buffers themselves.
    clearTo(kBlue);
    glXSwapBuffers(x.dpy, w);
    EXPECT_TRUE(all(w, 120, 90, kBlue));
    unsigned width = 0, height = 0;
    glXQueryDrawable(x.dpy, w, GLX_WIDTH, &width);
    glXQueryDrawable(x.dpy, w, GLX_HEIGHT, &height);
    EXPECT_EQ(width, 120u);
    EXPECT_EQ(height, 90u);
    // Made current again on a smaller window, the buffers take its size at once.
    XResizeWindow(x.dpy, w, 20, 10);
    // Unlike the growth above, no swap comes between the resize and this call, so the new size has
    // to be picked up by making current.
    ASSERT_TRUE(glXMakeCurrent(x.dpy, w, ctx));
    glViewport(0, 0, 20, 10);
    clearTo(kRed);
    glXSwapBuffers(x.dpy, w);
    EXPECT_TRUE(all(w, 20, 10, kRed));
    glXMakeCurrent(x.dpy, None, nullptr);
    glXDestroyContext(x.dpy, ctx);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_P(RenderTest, PixmapsAndPbuffers) {
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, False, GLX_DRAWABLE_TYPE, GLX_PIXMAP_BIT});
    XVisualInfo *vi = glXGetVisualFromFBConfig(x.dpy, c);
    // The pixmap must have the depth of the config's visual, or the server refuses to pair the
    // two.
    Pixmap pm = XCreatePixmap(x.dpy, DefaultRootWindow(x.dpy), 32, 16, vi->depth);
    GLXPixmap gp = glXCreatePixmap(x.dpy, c, pm, nullptr);
    // A second GLX name for the same X pixmap, made the older way from a visual. Drawing through
    // either name must land in pm.
    GLXPixmap old = glXCreateGLXPixmap(x.dpy, vi, pm);
    XFree(vi);
    ASSERT_NE(gp, (GLXPixmap)None);
    ASSERT_NE(old, (GLXPixmap)None);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, gp, ctx));
    clearTo(kGreen);
    glFinish();
    EXPECT_TRUE(all(pm, 32, 16, kGreen));
    ASSERT_TRUE(glXMakeCurrent(x.dpy, old, ctx));
    clearTo(kBlue);
    glFlush();
    EXPECT_TRUE(all(pm, 32, 16, kBlue));

    const int attribs[] = {GLX_PBUFFER_WIDTH, 24, GLX_PBUFFER_HEIGHT, 12, None};
    GLXPbuffer pb = glXCreatePbuffer(x.dpy, c, attribs);
    ASSERT_NE(pb, (GLXPbuffer)None);
    unsigned v = 0;
    glXQueryDrawable(x.dpy, pb, GLX_WIDTH, &v);
    EXPECT_EQ(v, 24u);
    glXQueryDrawable(x.dpy, pb, GLX_HEIGHT, &v);
    EXPECT_EQ(v, 12u);
    int id = 0;
    glXGetFBConfigAttrib(x.dpy, c, GLX_FBCONFIG_ID, &id);
    glXQueryDrawable(x.dpy, pb, GLX_FBCONFIG_ID, &v);
    EXPECT_EQ((int)v, id);
    // Starts at a value other than the expected mask, so the query has to overwrite it.
    unsigned long mask = 1;
    glXSelectEvent(x.dpy, pb, GLX_PBUFFER_CLOBBER_MASK);
    glXGetSelectedEvent(x.dpy, pb, &mask);
    EXPECT_EQ(mask, (unsigned long)GLX_PBUFFER_CLOBBER_MASK);
    ASSERT_TRUE(glXMakeContextCurrent(x.dpy, pb, pb, ctx));
    clearTo(kRed);
    GLubyte px[4] = {};
    // The far corner of the 24 by 12 pbuffer: the clear must reach its last column and row.
    glReadPixels(23, 11, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
    EXPECT_TRUE(all(pm, 32, 16, kBlue));  // the pixmap keeps its picture
    // Teardown runs from user to used: the context lets go, the GLX drawables go next, and the X
    // pixmap beneath them is freed last.
    glXMakeCurrent(x.dpy, None, nullptr);
    glXDestroyPbuffer(x.dpy, pb);
    glXDestroyGLXPixmap(x.dpy, old);
    glXDestroyPixmap(x.dpy, gp);
    glXDestroyContext(x.dpy, ctx);
    XFreePixmap(x.dpy, pm);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_P(RenderTest, TwoThreadsRenderIndependently) {
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, True, GLX_DEPTH_SIZE, 1});
    Window w[2] = {window(c, 48, 32), window(c, 40, 24, 100)};
    GLXContext ctx[2] = {glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True),
                         glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True)};
    const unsigned long colour[2] = {kRed, kBlue};
    bool ok[2] = {false, false};
    // Each thread touches just its own window, context and element of ok, so no lock is needed. An
    // early return leaves ok[i] false and fails the test after the join.
    auto run = [&](int i) {
        if (!glXMakeCurrent(x.dpy, w[i], ctx[i])) return;
        bool good = true;
        // Frames run from 0 to 39. The last is odd, so the thread's own colour, not green, is what
        // stays on the window.
        for (int frame = 0; frame < 40; frame++) {
            clearTo(frame % 2 ? colour[i] : kGreen);
            GLubyte px[4];
            // Read before the swap, from the back buffer, so it sees this thread's clear even
            // while the other thread draws.
            glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
            unsigned long got = (unsigned long)px[0] << 16 | px[1] << 8 | px[2];
            good = good && got == (frame % 2 ? colour[i] : kGreen);
            glXSwapBuffers(x.dpy, w[i]);
        }
        ok[i] = good && glXGetCurrentContext() == ctx[i];
        // Released on the thread that holds it, so the main thread can destroy the context after
        // the join.
        glXMakeCurrent(x.dpy, None, nullptr);
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
    EXPECT_TRUE(all(w[0], 48, 32, kRed));
    EXPECT_TRUE(all(w[1], 40, 24, kBlue));
    glXDestroyContext(x.dpy, ctx[0]);
    glXDestroyContext(x.dpy, ctx[1]);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_P(RenderTest, UseXFontDrawsGlyphs) {
    Font font = XLoadFont(x.dpy, "fixed");
    GLXFBConfig c = config({GLX_DOUBLEBUFFER, True});
    Window w = window(c, 64, 32);
    GLXContext ctx = glXCreateNewContext(x.dpy, c, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_TRUE(glXMakeCurrent(x.dpy, w, ctx));
    GLuint base = glGenLists(96);
    // Makes lists for characters 32 to 127. 'A' is 65, so its list is base + 33.
    glXUseXFont(font, 32, 96, (int)base);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(glIsList(base + ('A' - 32)));
    clearTo(0);
    glMatrixMode(GL_PROJECTION);
    // One unit is one pixel of the 64 by 32 window, so the raster position below is in pixels.
    glOrtho(0, 64, 0, 32, -1, 1);
    glColor3f(1, 1, 1);
    glRasterPos2i(2, 10);
    // glCallLists adds the list base to each byte: 'A' gives base - 32 + 65, which is base + 33.
    glListBase(base - 32);
    glCallLists(3, GL_UNSIGNED_BYTE, "A A");
    GLint pos[4];
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, pos);
    EXPECT_GT(pos[0], 2 + 3 * 4);  // moved by three advances
    glXSwapBuffers(x.dpy, w);
    // Finishes the GL drawing before the X request below reads the window.
    glXWaitGL();
    std::vector<unsigned long> px = x.read(w, 64, 32);
    int lit = 0;
    for (unsigned long p : px) lit += (p & 0xFFFFFF) == 0xFFFFFF;
    // Between 10 and 512 of the 2048 pixels may be white: enough for two letters, too few for a
    // filled block.
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 64 * 32 / 4);
    glXMakeCurrent(x.dpy, None, nullptr);
    glXDestroyContext(x.dpy, ctx);
    XUnloadFont(x.dpy, font);
    EXPECT_TRUE(takeErrors().empty());
}

GLX_TEST_SUITE(RenderTest);

}  // namespace
