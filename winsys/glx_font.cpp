// glXUseXFont: one display list per glyph, each a glBitmap of the glyph drawn by the server.
#include <vector>

#include "glx_internal.h"
#include "xerror.h"

using namespace glx;

namespace {

// One scratch bitmap serves all the glyphs in turn. glXUseXFont() creates and frees the pixmap and
// GC; this struct only carries them.
struct GlyphCanvas {
    ::Display *dpy;
    Pixmap pixmap;
    GC gc;
    int width, height;
};

// The metrics of glyph ch; null when the font has no such glyph.
const XCharStruct *glyph(const XFontStruct *f, unsigned ch) {
    // Character 0x0141 is row 1, column 0x41. A negative code arrives as a huge unsigned number,
    // fails the row test and gives null.
    unsigned byte1 = ch >> 8, byte2 = ch & 0xFF;
    if (byte1 < f->min_byte1 || byte1 > f->max_byte1 || byte2 < f->min_char_or_byte2 ||
        byte2 > f->max_char_or_byte2)
        return nullptr;
    // Without a per_char table all glyphs share the same metrics.
    if (!f->per_char) return &f->max_bounds;
    // With columns 32 to 126 there are 95 per row, so column 65 of the second row is entry 95 + 33
    // = 128.
    unsigned columns = f->max_char_or_byte2 - f->min_char_or_byte2 + 1;
    const XCharStruct *cs =
        &f->per_char[(byte1 - f->min_byte1) * columns + (byte2 - f->min_char_or_byte2)];
    // X marks a missing glyph with all-zero metrics. A space has a width, so it is kept.
    bool empty = !cs->width && !cs->ascent && !cs->descent && !cs->lbearing && !cs->rbearing;
    return empty ? nullptr : cs;
}

// The glyph's bits, bottom row first, rows of whole bytes, the leftmost pixel in the top bit.
std::vector<GLubyte> glyphBits(GlyphCanvas &g, const XFontStruct *f, unsigned ch,
                               const XCharStruct *cs, int w, int h) {
    // The previous glyph is still on the canvas and must be wiped first.
    XSetForeground(g.dpy, g.gc, 0);
    XFillRectangle(g.dpy, g.pixmap, g.gc, 0, 0, g.width, g.height);
    XSetForeground(g.dpy, g.gc, 1);
    XChar2b c2 = {(unsigned char)(ch >> 8), (unsigned char)(ch & 0xFF)};
    char c1 = (char)ch;
    // Drawing at (-lbearing, ascent) puts the glyph's box at the canvas corner: an lbearing of -2
    // starts it at x = 2.
    if (f->min_byte1 == 0 && f->max_byte1 == 0)
        XDrawString(g.dpy, g.pixmap, g.gc, -cs->lbearing, cs->ascent, &c1, 1);
    else
        XDrawString16(g.dpy, g.pixmap, g.gc, -cs->lbearing, cs->ascent, &c2, 1);
    int rowBytes = (w + 7) / 8;
    std::vector<GLubyte> bits((size_t)rowBytes * h, 0);
    XImage *img = XGetImage(g.dpy, g.pixmap, 0, 0, w, h, 1, XYPixmap);
    if (!img) return bits;
    // For w = 10 and h = 12, the top row's pixel 10 goes to byte 11 * 2 + 1 = 23, mask 0x20.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (XGetPixel(img, x, y))
                bits[(size_t)(h - 1 - y) * rowBytes + x / 8] |= 0x80 >> (x % 8);
    XDestroyImage(img);
    return bits;
}

void makeLists(GlyphCanvas &g, const XFontStruct *f, int first, int count, int listBase) {
    for (int i = 0; i < count; i++) {
        unsigned ch = (unsigned)(first + i);
        const XCharStruct *cs = glyph(f, ch);
        // A missing glyph still gets an empty list, which replaces any old list of that name.
        glNewList((GLuint)(listBase + i), GL_COMPILE);
        if (cs) {
            int w = cs->rbearing - cs->lbearing, h = cs->ascent + cs->descent;
            std::vector<GLubyte> bits;
            if (w > 0 && h > 0) bits = glyphBits(g, f, ch, cs, w, h);
            // An empty box draws nothing but still advances the raster position by the glyph's
            // width, as a space needs.
            glBitmap(w > 0 ? w : 0, h > 0 ? h : 0, (GLfloat)-cs->lbearing, (GLfloat)cs->descent,
                     (GLfloat)cs->width, 0, bits.empty() ? nullptr : bits.data());
        }
        glEndList();
    }
}

}  // namespace

GLX_EXPORT void glXUseXFont(Font font, int first, int count, int listBase) {
    Current &cur = current();
    if (!cur.context || !cur.dpy) return;  // nothing to put the lists in
    DisplayRec *d = display(cur.dpy);
    XFontStruct *f;
    {
        // The block ends this trap before xError() reports to the program's handler.
        winsys::ErrorTrap trap(cur.dpy);
        f = XQueryFont(cur.dpy, font);
        trap.roundTripDone();
        if (trap.error() && f) {
            XFreeFontInfo(nullptr, f, 1);
            f = nullptr;
        }
    }
    if (!f) {
        xError(d, BadFont, kUseXFont, font);
        return;
    }
    if (count > 0) {
        GlyphCanvas g = {cur.dpy, 0, 0, 0, 0};
        // The extremes of all glyphs are combined: bearings from -2 to 11 need 13 columns.
        g.width = f->max_bounds.rbearing - f->min_bounds.lbearing;
        g.height = f->max_bounds.ascent + f->max_bounds.descent;
        // X refuses a pixmap with a zero side.
        g.width = g.width < 1 ? 1 : g.width;
        g.height = g.height < 1 ? 1 : g.height;
        winsys::ErrorTrap trap(cur.dpy);
        g.pixmap = XCreatePixmap(cur.dpy, DefaultRootWindow(cur.dpy), g.width, g.height, 1);
        g.gc = XCreateGC(cur.dpy, g.pixmap, 0, nullptr);
        XSetFont(cur.dpy, g.gc, font);
        // glBitmap reads its bits while the list is compiled, so the program's unpack settings
        // must be replaced now and restored afterwards. An alignment of 4 would misread two-byte
        // rows.
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        makeLists(g, f, first, count, listBase);
        glPopClientAttrib();
        XFreeGC(cur.dpy, g.gc);
        XFreePixmap(cur.dpy, g.pixmap);
    }
    // This frees only the client's copy of the metrics; XFreeFont would also close the program's
    // font.
    XFreeFontInfo(nullptr, f, 1);
}
