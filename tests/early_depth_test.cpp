// Spans test depth and stencil before colour when no alpha test can discard fragments first.
// An alpha test that passes everything keeps the late order, so both orders must leave the
// same colour, depth and stencil buffers.
#include <vector>

#include "raster_helpers.h"

namespace {

// Draws one fixed scene twice for each of five fragment states, the second time with the alpha
// test on, and compares copies of the buffers taken after each run. A State supplies the setup,
// drawLayers the geometry, and Buffers holds a snapshot that is compared exactly, depth values
// included. Each run saves, clears and restores what it changes, so the states do not depend on
// their order in the table.
struct EarlyDepthTest : RasterTest {
    int width() const override { return 32; }
    int height() const override { return 24; }
};

struct Buffers {
    std::vector<GLuint> colour;
    std::vector<GLfloat> depth;
    std::vector<GLubyte> stencil;
    bool operator==(const Buffers &o) const {
        return colour == o.colour && depth == o.depth && stencil == o.stencil;
    }
};

// Overlapping smooth triangles at several depths, some hidden, some in front.
void drawLayers() {
    for (int k = 0; k < 6; k++) {
        // (k * 5) % 6 runs 0, 5, 4, 3, 2, 1, so d goes 0.2, 0.85, 0.72, 0.59, 0.46, 0.33 and the
        // layers are not drawn in one steady depth order.
        const GLfloat d = 0.2f + 0.13f * (GLfloat)((k * 5) % 6), o = 2.0f * (GLfloat)k;
        glBegin(GL_TRIANGLES);
        glColor4f(1.0f, 0.1f * k, 0.0f, 0.5f), glVertex3f(o, 1.0f, 1.0f - 2.0f * d);
        glColor4f(0.0f, 1.0f, 0.2f * k, 0.8f), glVertex3f(30.0f - o, 3.0f + o, 1.0f - 2.0f * d);
        glColor4f(0.3f, 0.0f, 1.0f, 1.0f), glVertex3f(4.0f + o, 23.0f, 0.8f - 2.0f * d);
        glEnd();
    }
}

TEST_F(EarlyDepthTest, EarlyAndLateOrdersLeaveTheSameBuffers) {
    struct State {
        const char *name;
        void (*apply)();
    };
    static const GLubyte stipple[128] = {0x55, 0xF0, 0x0F, 0xAA, 0x33, 0xCC, 0x99, 0x66};
    const State states[] = {
        {"depth less", [] { glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LESS); }},
        {"depth greater, no write",
         [] { glEnable(GL_DEPTH_TEST), glDepthFunc(GL_GREATER), glDepthMask(GL_FALSE); }},
        {"stencil only",
         [] {
             // The stencil starts at 1. The first layer on a pixel passes (1 is not 2) and raises
             // it to 2, the second fails but still raises it to 3, and the third passes again, so
             // an update missed by either order changes later colours too.
             glEnable(GL_STENCIL_TEST), glStencilFunc(GL_NOTEQUAL, 2, 0xFF);
             glStencilOp(GL_INCR, GL_KEEP, GL_INCR);
         }},
        {"stencil and depth",
         [] {
             glEnable(GL_DEPTH_TEST), glEnable(GL_STENCIL_TEST);
             glStencilFunc(GL_ALWAYS, 0, 0xFF), glStencilOp(GL_KEEP, GL_INVERT, GL_INCR);
         }},
        {"depth, stipple and blend",
         [] {
             glEnable(GL_DEPTH_TEST), glEnable(GL_POLYGON_STIPPLE), glPolygonStipple(stipple);
             glEnable(GL_BLEND), glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
         }},
    };
    for (const State &s : states) {
        Buffers result[2];
        for (int late = 0; late < 2; late++) {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            // Depth starts at 0.6 because GL_GREATER could pass nothing against the usual 1.0. The
            // clear comes before apply, as a depth mask of GL_FALSE would block it.
            glClearDepth(0.6);
            glClearStencil(1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            s.apply();
            if (late) glEnable(GL_ALPHA_TEST), glAlphaFunc(GL_ALWAYS, 0.0f);
            drawLayers();
            const int n = width() * height();
            result[late] = {std::vector<GLuint>(color(), color() + n),
                            std::vector<GLfloat>(ctx->buffer.Depth, ctx->buffer.Depth + n),
                            std::vector<GLubyte>(ctx->buffer.Stencil, ctx->buffer.Stencil + n)};
            glPopAttrib();
        }
        EXPECT_TRUE(result[0] == result[1]) << s.name;
    }
}

}  // namespace
