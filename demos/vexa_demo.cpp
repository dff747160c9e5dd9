// The libVexa demo: an animated, depth-tested, smooth-shaded spinning cube in a ZDirectGLWindow.
// By default it renders a number of frames on the off-screen screen, writes the last frame as a
// PNG file and prints the frame rate; with --x11 it opens an X11 window and runs until closed.
#include <GL/gl.h>
#include <host/Screen.h>
#include <png.h>

#include <ZDirectGLWindow.h>
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// The command line is parsed into Options, which picks one of two loops that share openWindow(),
// setupView() and drawFrame(). The off-screen loop draws a fixed number of frames, times them,
// reads the window's pixels back and passes them to writePng(). The X11 loop draws until the
// window is quitting and sets the view up again whenever its size changes. setupView() has to run
// with the context current before the first drawFrame(), which relies on the projection, depth
// test and matrix mode it leaves behind.
struct Options {
    long frames = 120;
    int width = 320, height = 240;
    std::string output = "vexa_demo.png";
    bool x11 = false;
    bool lit = false;
};

void usage(FILE *to) {
    fprintf(to,
            "usage: vexa_demo [options]\n"
            "  --frames N       frames to render off-screen (default 120)\n"
            "  --size WxH       window size in pixels (default 320x240, up to 2048x2048)\n"
            "  --output PATH    PNG file for the last frame (default vexa_demo.png)\n"
            "  --lit            light the cube\n"
            "  --x11            open a window on the X11 display (DISPLAY) and run until closed\n"
            "  --help           show this text\n");
}

bool parseLong(const char *s, long lo, long hi, long *out) {
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    long v = strtol(s, &end, 10);
    // Rejects overflow, text without digits, trailing characters and values out of range; "12a"
    // fails because *end is 'a'. The output is untouched on failure, so the default survives.
    if (errno || end == s || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parseSize(const char *s, int *w, int *h) {
    const char *x = strchr(s, 'x');
    if (!x) return false;
    // Splits at the first 'x': "320x240" gives "320" and "240". "x240" fails on its empty width,
    // and "320x240x1" on the tail of its height. Neither side is stored unless both parse.
    std::string ws(s, x - s);
    long lw, lh;
    if (!parseLong(ws.c_str(), 16, 2048, &lw) || !parseLong(x + 1, 16, 2048, &lh)) return false;
    *w = (int)lw, *h = (int)lh;
    return true;
}

// Returns 0 to go on, 1 after --help, 2 for a bad command line.
int parseOptions(int argc, char **argv, Options *o) {
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Null when the option is the last argument, which the options that take a value check
        // for.
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 1;
        } else if (a == "--x11") {
            o->x11 = true;
        } else if (a == "--lit") {
            o->lit = true;
        } else if (a == "--frames" || a == "--size" || a == "--output") {
            if (!value) {
                fprintf(stderr, "vexa_demo: %s needs a value\n", a.c_str());
                return 2;
            }
            // Steps over the value so that the loop does not read it as an option.
            i++;
            if (a == "--frames" && !parseLong(value, 1, 1000000, &o->frames)) {
                fprintf(stderr,
                        "vexa_demo: --frames wants a whole number from 1 to 1000000, not '%s'\n",
                        value);
                return 2;
            }
            if (a == "--size" && !parseSize(value, &o->width, &o->height)) {
                fprintf(stderr,
                        "vexa_demo: --size wants WxH with sides from 16 to 2048, not '%s'\n",
                        value);
                return 2;
            }
            if (a == "--output") o->output = value;
        } else {
            fprintf(stderr, "vexa_demo: unknown option '%s' (try --help)\n", a.c_str());
            return 2;
        }
    }
    return 0;
}

// The cube: six faces, a colour per corner.
const GLfloat kCorner[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
// Each colour is its corner moved from -1..1 to 0..1: corner 5 at (1, -1, 1) is (1, 0, 1).
// Neighbouring faces therefore agree on the colour at a shared corner.
const GLfloat kColor[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// Corners run counter-clockwise seen from outside, matching the outward normal: for 4, 5, 6 the
// edges +x and +y have the cross product +z. Keep that order if a face is edited, since GL's
// default front face depends on it.
const struct {
    int v[4];
    GLfloat n[3];
} kFace[6] = {{{0, 3, 2, 1}, {0, 0, -1}}, {{4, 5, 6, 7}, {0, 0, 1}},  {{0, 1, 5, 4}, {0, -1, 0}},
              {{3, 7, 6, 2}, {0, 1, 0}},  {{0, 4, 7, 3}, {-1, 0, 0}}, {{1, 2, 6, 5}, {1, 0, 0}}};

void setupView(int w, int h, bool lit) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GLdouble aspect = (GLdouble)w / h;
    // The height is fixed and the width follows the aspect, so the cube is not stretched: 320x240
    // gives about -0.667 to 0.667 across. The cube's corners lie 1.73 from its centre, which
    // drawFrame() puts at distance 5, so depths of 3.27 to 6.73 fit between 1 and 20.
    glFrustum(-0.5 * aspect, 0.5 * aspect, -0.5, 0.5, 1.0, 20.0);
    // Left on modelview because drawFrame() loads its matrix without choosing a mode.
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glShadeModel(GL_SMOOTH);
    if (lit) {
        // The last component, 0, makes this a direction rather than a point, so the light strikes
        // every part of the cube from the same side.
        const GLfloat position[4] = {2, 3, 4, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glEnable(GL_LIGHT0);
        // Lets glColor set the ambient and diffuse material; without it lighting would ignore the
        // corner colours.
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_LIGHTING);
    }
}

void drawFrame(long frame) {
    // Everything drawn follows from the frame number, not the clock, so a given frame has the same
    // pose and background on a fast or a slow machine.
    float t = frame * 0.04f;
    // The background pulses so that frames differ even where nothing else is drawn.
    glClearColor(0.10f + 0.08f * sinf(t), 0.12f, 0.20f + 0.08f * cosf(t * 0.7f), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // GL applies the last transform first, so the cube turns about its own centre and is then
    // moved away from the eye.
    glTranslatef(0, 0, -5);
    glRotatef(frame * 1.5f, 0.3f, 1.0f, 0.2f);
    glRotatef(frame * 0.7f, 1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    for (const auto &f : kFace) {
        // One normal serves all four corners. The modelview holds only rotations and a
        // translation, so it keeps unit length and needs no renormalising.
        glNormal3fv(f.n);
        for (int v : f.v) {
            glColor3fv(kColor[v]);
            glVertex3fv(kCorner[v]);
        }
    }
    glEnd();
}

bool writePng(const std::string &path, const std::vector<uint32_t> &px, int w, int h) {
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error in the later write calls by jumping back to this setjmp, which then
    // returns nonzero and leads into the same clean-up as a failed allocation.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row((size_t)w * 3);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            uint32_t p = px[(size_t)y * w + x];
            // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and the top
            // byte is dropped: 0xFF336699 becomes 0x33, 0x66, 0x99.
            row[x * 3] = (p >> 16) & 0xFF, row[x * 3 + 1] = (p >> 8) & 0xFF,
                    row[x * 3 + 2] = p & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only at fclose, so its result decides whether the picture
    // was written.
    return fclose(f) == 0;
}

int64_t now() { return system_time(); }

// A double-buffered, depth-buffered window of the requested size at (at, at); null on failure.
ZDirectGLWindow *openWindow(const Options &o, int at) {
    // The rectangle's right and bottom edges are inclusive, hence the -1: 320 pixels from 32 end
    // at 351.
    ZDirectGLWindow *win = new ZDirectGLWindow(ZRect(at, at, at + o.width - 1, at + o.height - 1),
                                               "libVexa demo", Z_TITLED_WINDOW, 0);
    if (win->InitializeGL(0, 0x20000 | 8, 1, 0, 0) != 0) {
        fprintf(stderr, "vexa_demo: InitializeGL failed\n");
        delete win;
        return nullptr;
    }
    return win;
}

int runOffscreen(const Options &o) {
    // Fail before rendering when the picture cannot be written.
    FILE *probe = fopen(o.output.c_str(), "wb");
    if (!probe) {
        fprintf(stderr, "vexa_demo: cannot write '%s': %s\n", o.output.c_str(), strerror(errno));
        return 1;
    }
    fclose(probe);
    // With the window at 32, the extra 64 pixels leave a margin of 32 on each side.
    if (!zhost_use_offscreen_screen(o.width + 64, o.height + 64, Z_RGB32)) {
        fprintf(stderr, "vexa_demo: cannot create the off-screen screen\n");
        return 1;
    }
    ZDirectGLWindow *win = openWindow(o, 32);
    if (!win) return 1;
    win->Show();
    win->Sync();
    win->MakeCurrent();
    setupView(o.width, o.height, o.lit);
    // The clock starts after the window and view are ready, so the rate covers only drawing and
    // swapping.
    int64_t start = now();
    for (long i = 0; i < o.frames; i++) {
        drawFrame(i);
        win->SwapBuffers(false);
    }
    int64_t elapsed = now() - start;
    win->ReleaseCurrent();
    // A run too short for the clock to register counts as one microsecond, which avoids dividing
    // by zero.
    double seconds = elapsed > 0 ? elapsed / 1e6 : 1e-6;
    printf("%ld frames of %dx%d in %.3f s: %.1f frames per second\n", o.frames, o.width, o.height,
           seconds, o.frames / seconds);
    std::vector<uint32_t> px((size_t)o.width * o.height);
    // The picture is written only if the read succeeds, and the window must still exist for that
    // read.
    bool ok = zhost_read_window(win, px.data(), o.width, o.height) &&
              writePng(o.output, px, o.width, o.height);
    delete win;
    if (!ok) {
        fprintf(stderr, "vexa_demo: writing '%s' failed\n", o.output.c_str());
        return 1;
    }
    printf("last frame written to %s\n", o.output.c_str());
    return 0;
}

int runX11(const Options &o) {
    if (!zhost_x11_available()) {
        fprintf(stderr, "vexa_demo: this build has no X11 support\n");
        return 1;
    }
    if (!zhost_use_x11_screen(nullptr)) {
        fprintf(stderr, "vexa_demo: cannot open the X11 display (is DISPLAY set?)\n");
        return 1;
    }
    ZDirectGLWindow *win = openWindow(o, 40);
    if (!win) return 1;
    win->Show();
    // No window has size 0, so the first pass always takes the branch that calls setupView().
    int w = 0, h = 0;
    long frames = 0, reported = 0;
    int64_t mark = now();
    while (!win->IsQuitting()) {
        ZRect b = win->Bounds();
        win->MakeCurrent();
        // Width() and Height() are one less than the pixel counts because the edges are inclusive.
        if ((int)b.Width() + 1 != w || (int)b.Height() + 1 != h) {
            w = (int)b.Width() + 1, h = (int)b.Height() + 1;
            setupView(w, h, o.lit);
        }
        drawFrame(frames++);
        win->SwapBuffers(false);
        win->ReleaseCurrent();
        int64_t t = now();
        // Times are in microseconds, so a rate is printed about every 2 seconds, over the frames
        // since the last report: 130 frames in 2.0 s print 65.0.
        if (t - mark >= 2000000) {
            printf("%.1f frames per second\n", (frames - reported) / ((t - mark) / 1e6));
            fflush(stdout);
            reported = frames, mark = t;
        }
        snooze(1000);
    }
    delete win;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    Options o;
    int status = parseOptions(argc, argv, &o);
    // The help text was asked for, so it exits with 0, while a bad command line exits with 2 and
    // stays distinct from the 1 of a failed run.
    if (status) return status == 1 ? 0 : 2;
    return o.x11 ? runX11(o) : runOffscreen(o);
}
