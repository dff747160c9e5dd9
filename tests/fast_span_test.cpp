// The fused span procedure against the general pipeline: a table of states, each scene drawn
// through both, must leave the same colour and depth buffers bit for bit; states the fused span
// does not handle must not pick it. And the depth routines against a plain reference.
#include <stdlib.h>

#include <string>
#include <vector>

#include "raster/rasScanline.h"
#include "raster_helpers.h"

namespace {

struct FastSpanTest : RasterTest {
    int width() const override { return 150; }  // spans longer than one 64-pixel mask word
    int height() const override { return 40; }
};

void vertex(ScatterLcg &r, GLfloat x, GLfloat y, GLfloat depth) {
    glColor4f(r.next(-0.2f, 1.2f), r.next(0, 1), r.next(0, 1), r.next(0, 1));
    glTexCoord2f(r.next(-1, 2), r.next(-1, 2));
    glVertex3f(x, y, 1.0f - 2.0f * depth);
}

// Small triangles, a long thin fan and a sloped triangle across the whole buffer, drawn twice
// with other colours so that equal depths meet too.
void drawScene() {
    for (int pass = 0; pass < 2; pass++) {
        ScatterLcg r = {77u + (unsigned)pass};
        ScatterLcg at = {5u};
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 60; k++) {
            const GLfloat x = at.next(-4, 150), y = at.next(-4, 40), d = at.next(0.1f, 0.9f);
            vertex(r, x, y, d), vertex(r, x + at.next(0, 6), y, d + 0.05f);
            vertex(r, x + at.next(-3, 3), y + at.next(0.5f, 5), d - 0.05f);
        }
        vertex(r, -3.5f, 2.2f, 0.2f), vertex(r, 153.1f, 9.7f, 0.9f), vertex(r, 60.3f, 38.6f, 0.5f);
        glEnd();
        glBegin(GL_TRIANGLE_FAN);
        vertex(r, 1.3f, 20.1f, 0.3f);
        for (int k = 0; k <= 40; k++) vertex(r, 147.6f, 1.2f + 0.93f * (GLfloat)k, 0.7f);
        glEnd();
    }
}

std::vector<GLubyte> checker(int size) {
    std::vector<GLubyte> img((size_t)size * size * 4);
    for (size_t i = 0; i < img.size(); i++) img[i] = (GLubyte)(i * 37 + (i >> 6) * 11);
    return img;
}

void texture2D(GLenum filter) {
    const std::vector<GLubyte> img = checker(16);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLint)filter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
}

void texture1D() {
    const std::vector<GLubyte> img = checker(16);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_TEXTURE_1D);
}

void depthTest(GLenum f, GLboolean write) {
    glEnable(GL_DEPTH_TEST), glDepthFunc(f), glDepthMask(write);
}

struct State {
    const char *name;
    bool fast;  // whether the fused span must be picked
    void (*apply)();
};

const State states[] = {
    {"no test", true, [] {}},
    {"less", true, [] { depthTest(GL_LESS, GL_TRUE); }},
    {"lequal", true, [] { depthTest(GL_LEQUAL, GL_TRUE); }},
    {"equal", true, [] { depthTest(GL_EQUAL, GL_TRUE); }},
    {"gequal", true, [] { depthTest(GL_GEQUAL, GL_TRUE); }},
    {"greater", true, [] { depthTest(GL_GREATER, GL_TRUE); }},
    {"notequal", true, [] { depthTest(GL_NOTEQUAL, GL_TRUE); }},
    {"always", true, [] { depthTest(GL_ALWAYS, GL_TRUE); }},
    {"never", true, [] { depthTest(GL_NEVER, GL_TRUE); }},
    {"less, no write", true, [] { depthTest(GL_LESS, GL_FALSE); }},
    {"greater, no write", true, [] { depthTest(GL_GREATER, GL_FALSE); }},
    {"flat, lequal", true, [] { glShadeModel(GL_FLAT), depthTest(GL_LEQUAL, GL_TRUE); }},
    {"offset, less", true,
     [] {
         depthTest(GL_LESS, GL_TRUE);
         glEnable(GL_POLYGON_OFFSET_FILL), glPolygonOffset(1.5f, 3.0f);
     }},
    {"scissor, less", true,
     [] { depthTest(GL_LESS, GL_TRUE), glEnable(GL_SCISSOR_TEST), glScissor(7, 3, 97, 29); }},
    {"blend", true, [] { glEnable(GL_BLEND), glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }},
    {"additive blend, less", true,
     [] { glEnable(GL_BLEND), glBlendFunc(GL_ONE, GL_ONE), depthTest(GL_LESS, GL_TRUE); }},
    {"nearest texture", true, [] { texture2D(GL_NEAREST); }},
    {"linear texture, lequal, blend", true,
     [] {
         texture2D(GL_LINEAR), depthTest(GL_LEQUAL, GL_TRUE);
         glEnable(GL_BLEND), glBlendFunc(GL_DST_COLOR, GL_SRC_ALPHA);
     }},
    {"1D decal texture, greater", true, [] { texture1D(), depthTest(GL_GREATER, GL_TRUE); }},
    {"front buffer", true, [] { glDrawBuffer(GL_FRONT), depthTest(GL_LESS, GL_TRUE); }},
    // What the fused span leaves to the general pipeline.
    {"alpha test", false, [] { glEnable(GL_ALPHA_TEST), glAlphaFunc(GL_GREATER, 0.5f); }},
    {"stencil", false, [] { glEnable(GL_STENCIL_TEST), glStencilFunc(GL_ALWAYS, 1, 0xFF); }},
    {"colour mask", false, [] { glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE); }},
    {"fog", false, [] { glEnable(GL_FOG); }},
    {"logic op", false, [] { glEnable(GL_COLOR_LOGIC_OP), glLogicOp(GL_XOR); }},
    {"stipple", false, [] { glEnable(GL_POLYGON_STIPPLE); }},
    {"both buffers", false, [] { glDrawBuffer(GL_FRONT_AND_BACK); }},
};

struct Buffers {
    std::vector<GLuint> colour;
    std::vector<uint32_t> depth;
};

// Each state is drawn three ways: through the general pipeline, through the fused span
// procedure, and (where validation allows it) with the triangle walk handing rows straight to
// the fused span.
TEST_F(FastSpanTest, FusedSpansLeaveWhatTheGeneralPipelineLeaves) {
    for (const State &s : states) {
        Buffers result[3];
        for (int way = 0; way < 3; way++) {
            pushState(s.apply);
            __glSoftScanProcs &p = ctx->softScanProcs;
            ASSERT_EQ(p.fastScanline != 0, s.fast) << s.name;
            if (way == 0) p.processorFunc = rasProcessScanline;
            if (way == 1) p.directRows = nullptr;
            const __glSpanProc span = p.processorFunc;
            const __glTriangleRowsProc direct = p.directRows;
            drawScene();
            ASSERT_TRUE(p.processorFunc == span && p.directRows == direct)
                << s.name << ": validated again";
            const int n = width() * height();
            result[way] = {std::vector<GLuint>(color(), color() + n), depthBits()};
            glPopAttrib();
        }
        for (int way = 1; way < 3; way++) {
            EXPECT_TRUE(result[0].colour == result[way].colour) << s.name << ", way " << way;
            EXPECT_TRUE(result[0].depth == result[way].depth) << s.name << ", way " << way;
        }
    }
}

// The depth routines of every function and write mode against a plain reference: pixel j of
// the span has depth z0 + j dz rounded once to a float; pixels outside live are left alone.
TEST_F(FastSpanTest, DepthRoutinesMatchAPlainReference) {
    const GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    ScatterLcg r = {9u};
    for (GLenum f : functions)
        for (GLboolean write : {GL_FALSE, GL_TRUE})
            for (GLint n : {1, 2, 3, 4, 6, 7, 64}) {
                glDepthFunc(f), glDepthMask(write);
                validateSoftScanProcs(ctx);
                const GLint first = n == 64 ? 0 : 5;
                const GLfloat z0 = r.next(0, 1), dz = r.next(-0.01f, 0.01f);
                std::vector<GLfloat> row(80), want;
                for (size_t j = 0; j < row.size(); j++)
                    row[j] = j % 5 == 0 ? (GLfloat)((double)z0 + (double)j * dz) : r.next(0, 1);
                const uint64_t live = ((uint64_t)r.next(0, 65536) << 48) ^
                                      ((uint64_t)r.next(0, 65536) << 20) ^ 0xF0F3u;
                want = row;
                uint64_t pass = 0;
                for (GLint i = 0; i < n; i++) {
                    const GLint j = first + i;
                    volatile GLfloat rounded = (GLfloat)((double)z0 + (double)j * dz);
                    const GLfloat z = rounded, d = row[j];
                    const bool ok = f == GL_LESS       ? z < d
                                    : f == GL_EQUAL    ? z == d
                                    : f == GL_LEQUAL   ? z <= d
                                    : f == GL_GREATER  ? z > d
                                    : f == GL_NOTEQUAL ? z != d
                                    : f == GL_GEQUAL   ? z >= d
                                                       : f == GL_ALWAYS;
                    if (!(live >> i & 1) || !ok) continue;
                    pass |= (uint64_t)1 << i;
                    if (write) want[j] = z;
                }
                const uint64_t got =
                    ctx->softScanProcs.depthBits(row.data(), z0, dz, first, n, live);
                EXPECT_EQ(got, pass) << "function 0x" << std::hex << f << " n " << std::dec << n;
                EXPECT_TRUE(row == want) << "function 0x" << std::hex << f << " n " << n;
            }
}

// The colour walk of spans of every length up to the vector steps and past them, flat or not,
// against a plain reference: pixel k of a span starting at colour c with step d has channel
// trunc((c + 0.5) 65536) + k trunc(d 65536), shifted down 16 bits and clamped to 0..255.
TEST_F(FastSpanTest, ColourWalkMatchesAPlainReference) {
    ScatterLcg r = {31u};
    for (GLint n = 1; n <= 11; n++)
        for (int trial = 0; trial < 20; trial++) {
            GLfloat rgba[4];
            __glShade sh = {};
            GLfloat *step = &sh.drdx;
            // Every fourth span has a flat colour, and every fourth steps by less than the
            // walk's fraction.
            const GLfloat flat = trial % 4 == 0 ? 0.0f : trial % 4 == 1 ? 1e-6f : 1.0f;
            for (int c = 0; c < 4; c++)
                rgba[c] = r.next(-40, 300), step[c] = flat < 1.0f ? flat : r.next(-60, 60);
            std::vector<GLuint> got(n + 1, 0xDEADBEEFu);
            rasSpanColors(got.data(), rgba, &sh, 0.0f, n);
            for (GLint k = 0; k < n; k++) {
                GLuint want = 0;
                const int shift[4] = {16, 8, 0, 24};  // R, G, B, A into B, G, R, A bytes
                for (int c = 0; c < 4; c++) {
                    const int64_t v =
                        (int64_t)((rgba[c] + 0.5f) * 65536.0f) + k * (int64_t)(step[c] * 65536.0f);
                    const int64_t byte = v >> 16 < 0 ? 0 : (v >> 16 > 255 ? 255 : v >> 16);
                    want |= (GLuint)byte << shift[c];
                }
                EXPECT_EQ(got[k], want) << "n " << n << " pixel " << k;
            }
            EXPECT_EQ(got[n], 0xDEADBEEFu) << "n " << n << ": written past the span";
        }
}

}  // namespace
