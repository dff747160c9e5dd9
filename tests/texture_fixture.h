// Fixture of the texture tests: a current context with the pixel-store and pixel-transfer
// values OpenGL starts with, and a few readers of the texture state.
#pragma once
#include <GL/gl.h>
#include "raster_helpers.h"

struct TextureTest : RasterTest {
    void SetUp() override {
        RasterTest::SetUp();
        __glPixelTransferMode &t = ctx->state.pixel_transferMode;
        t = __glPixelTransferMode{};
        t.ScaleR = t.ScaleG = t.ScaleB = t.ScaleA = t.ScaleD = 1.0f;
        t.ZoomX = t.ZoomY = 1.0f;
        ctx->state.pixel_unpackModes = __glPixelPackModes{0, 0, 0, 0, 0, 4, 0, 0};
        ctx->state.pixel_packModes = __glPixelPackModes{0, 0, 0, 0, 0, 4, 0, 0};
        glGetError();
    }
    // The texture limits of window-class contexts: 1024 texels a side, powers of two.
    void useWindowClassLimits() {
        ctx->info.apiContext = GL_FALSE;
        ctx->info.textureMaxS = ctx->info.textureMaxT = 1024;
    }
    __glTexture *bound(GLenum target) { return __glLookUpTexture(ctx, target); }
    // A window-aligned quad with texture coordinates (s0, t0) .. (s1, t1).
    void quad(GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, GLfloat s0 = 0, GLfloat t0 = 0,
              GLfloat s1 = 1, GLfloat t1 = 1) {
        glBegin(GL_QUADS);
        glTexCoord2f(s0, t0), glVertex2f(x0, y0);
        glTexCoord2f(s1, t0), glVertex2f(x1, y0);
        glTexCoord2f(s1, t1), glVertex2f(x1, y1);
        glTexCoord2f(s0, t1), glVertex2f(x0, y1);
        glEnd();
    }
    const __glTextureLevel &level(GLenum target, int l) { return bound(target)->level[l]; }
    // A w x h RGBA image whose every texel is `rgba`.
    static std::vector<GLubyte> solid(int w, int h, GLuint rgba) {
        std::vector<GLubyte> v((size_t)w * h * 4);
        for (size_t i = 0; i < v.size(); i += 4)
            v[i] = rgba >> 24, v[i + 1] = (rgba >> 16) & 0xFF, v[i + 2] = (rgba >> 8) & 0xFF,
            v[i + 3] = rgba & 0xFF;
        return v;
    }
};
