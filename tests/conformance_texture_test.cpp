// Textures as OpenGL 1.1 defines them: images read back per base format, colour-index images,
// incomplete textures and textured pixel rectangles.
#include <GL/gl.h>

#include <vector>

#include "texture_fixture.h"

namespace {

struct ConformanceTexture : TextureTest {};

}  // namespace

TEST_F(ConformanceTexture, GetTexImageFollowsTheBaseFormatTable) {
    // Four different values show which source component landed in each result; luminance and
    // intensity take theirs from red.
    const GLubyte src[4] = {10, 20, 30, 40};
    struct Case {
        GLenum internal;
        GLubyte rgba[4];
        GLubyte luminanceAlpha[2];
    };
    // Luminance and intensity come back in red with green and blue 0; missing alpha is 1.
    const Case cases[] = {
        {GL_ALPHA, {0, 0, 0, 40}, {0, 40}},
        {GL_LUMINANCE, {10, 0, 0, 255}, {10, 255}},
        {GL_LUMINANCE_ALPHA, {10, 0, 0, 40}, {10, 40}},
        {GL_INTENSITY, {10, 0, 0, 255}, {10, 255}},
        {GL_RGB, {10, 20, 30, 255}, {10, 255}},
        {GL_RGBA, {10, 20, 30, 40}, {10, 40}},
    };
    for (const Case &c : cases) {
        glTexImage2D(GL_TEXTURE_2D, 0, c.internal, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, src);
        // 1 appears in no expected result, so a byte the readback leaves untouched is noticed.
        GLubyte out[4] = {1, 1, 1, 1};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
        for (int k = 0; k < 4; k++) EXPECT_EQ(out[k], c.rgba[k]) << std::hex << c.internal << k;
        GLubyte la[2] = {1, 1};
        // Luminance is read from red alone: the GL_RGB case expects 10, not the sum 60.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, la);
        for (int k = 0; k < 2; k++)
            EXPECT_EQ(la[k], c.luminanceAlpha[k]) << std::hex << c.internal << " LA " << k;
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(ConformanceTexture, IncompleteTextureActsAsTexturingDisabled) {
    // These constants list red first and alpha last, while pixel() values have alpha on top: red
    // is 0xFF0000FF here and 0xFFFF0000 in the expected results.
    const std::vector<GLubyte> red = solid(8, 8, 0xFF0000FFu), blue = solid(4, 4, 0x0000FFFFu);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // A mipmap filter needs the full chain, which for an 8 by 8 image means 4 by 4, 2 by 2 and 1
    // by 1 at levels 1 to 3.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue.data());
    struct Step {
        const char *what;
        void (*change)();
        GLuint expect;
    };
    // Levels 2 and 3 are missing: the quad keeps its own colour until they are given.
    const Step steps[] = {
        {"levels missing", [] {}, 0xFF00FF00u},
        {"chain completed",
         [] {
             const GLubyte px[16 * 4] = {};
             glTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
             glTexImage2D(GL_TEXTURE_2D, 3, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
             // Without a mipmap filter only level 0 is sampled, so the quad turns red and the
             // all-zero levels do not show.
             glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
         },
         0xFFFF0000u},
        {"level 1 of the wrong size",
         [] {
             const GLubyte px[16 * 4] = {};
             glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
             // Level 1 of an 8 by 8 image must be 4 by 4. A 2 by 2 image there breaks the chain,
             // though all four levels exist.
             glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
         },
         0xFF00FF00u},
        {"levels of another format",
         [] {
             const GLubyte px[4 * 4 * 4] = {};
             // Level 1 gets its proper size back first, so the luminance image at level 2 is the
             // only mismatch left.
             glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
             glTexImage2D(GL_TEXTURE_2D, 2, GL_LUMINANCE, 2, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                          px);
         },
         0xFF00FF00u},
    };
    // Steps build on each other: each change applies to the texture left by the previous one, so
    // their order cannot be altered freely.
    for (const Step &s : steps) {
        s.change();
        // GL_REPLACE would discard this green, so seeing it in the pixel means that no texture was
        // applied.
        glColor3f(0, 1, 0);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(0, 0);
        glTexCoord2f(1, 0), glVertex2f(8, 0);
        glTexCoord2f(1, 1), glVertex2f(8, 8);
        glTexCoord2f(0, 1), glVertex2f(0, 8);
        glEnd();
        EXPECT_EQ(pixel(4, 4), s.expect) << s.what;
    }
}

TEST_F(ConformanceTexture, ColourIndexImagesGoThroughTheIndexMaps) {
    const GLfloat toR[4] = {0, 1, 0, 1}, toG[4] = {0, 0, 1, 1}, toB[4] = {1, 0, 0, 0.5f},
                  toA[4] = {1, 1, 0.5f, 0};
    // Index images always pass through these four maps, so GL_MAP_COLOR is not needed. Index map
    // sizes must be powers of two, and the four entries cover indices 0 to 3.
    glPixelMapfv(GL_PIXEL_MAP_I_TO_R, 4, toR);
    glPixelMapfv(GL_PIXEL_MAP_I_TO_G, 4, toG);
    glPixelMapfv(GL_PIXEL_MAP_I_TO_B, 4, toB);
    glPixelMapfv(GL_PIXEL_MAP_I_TO_A, 4, toA);
    // Rows are 2 bytes long for the byte image and 1 for the bitmap. The default alignment of 4
    // would look for the second row 4 bytes in, past the end of both arrays.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLubyte indices[4] = {0, 1, 2, 3};
    const GLubyte bits[2] = {0x80, 0x80};  // rows of 1, 0 from the most significant bit
    struct Case {
        const char *what;
        GLenum type;
        const void *data;
        int expect[4];  // index of each texel
        bool inList;
    };
    const Case cases[] = {
        {"bytes", GL_UNSIGNED_BYTE, indices, {0, 1, 2, 3}, false},
        {"bitmap", GL_BITMAP, bits, {1, 0, 1, 0}, false},
        {"bytes from a display list", GL_UNSIGNED_BYTE, indices, {0, 1, 2, 3}, true},
    };
    for (const Case &c : cases) {
        // In the list case the upload is only recorded here and takes effect at glCallList, so the
        // indices have to survive compilation and still be mapped.
        if (c.inList) glNewList(1, GL_COMPILE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_COLOR_INDEX, c.type, c.data);
        if (c.inList) glEndList(), glCallList(1);
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.what;
        GLubyte out[16] = {};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
        for (int t = 0; t < 4; t++) {
            const int i = c.expect[t];
            // Index 3 becomes (1, 1, 0.5, 0), or 255, 255, 127.5 and 0 in bytes; the tolerance of
            // 1 lets the half round either way.
            const GLfloat want[4] = {toR[i], toG[i], toB[i], toA[i]};
            for (int k = 0; k < 4; k++)
                EXPECT_NEAR(out[4 * t + k], want[k] * 255, 1) << c.what << " texel " << t << k;
        }
    }
}

TEST_F(ConformanceTexture, ColourMapsApplyToRGBAImagesWhenEnabled) {
    const GLfloat invert[2] = {1, 0};
    // A component is scaled by the map size less one to pick an entry. Red 255 is 1.0, which picks
    // entry 1 and becomes 0.
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, invert);
    glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
    const GLubyte px[4] = {255, 10, 20, 30};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // Reading a texture back also goes through pixel transfer. Left on, the maps would run a
    // second time and turn the stored red 0 into 255.
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    GLubyte out[4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);  // the default one-entry maps send every component to 0
    EXPECT_EQ(out[3], 0);
}

TEST_F(ConformanceTexture, PixelRectanglesAndBitmapsAreTexturedAtTheRasterPosition) {
    // Two texels: red on the left half, blue on the right.
    const GLubyte tex[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex);
    // Modulating by white leaves the texel colour unchanged, so the results can be compared with
    // pure red and blue.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLubyte white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                  255, 255, 255, 255, 255, 255, 255, 255};
    // The top two bits of each row are set, so the bitmap covers the same 2 by 2 pixels as the
    // drawn rectangle.
    const GLubyte bits[2] = {0xC0, 0xC0};
    struct Case {
        const char *what;
        // 0.25 and 0.75 are the centres of the two texels, where even linear filtering returns one
        // colour unmixed.
        GLfloat s;
        void (*draw)(const GLubyte *, const GLubyte *);
        GLuint expect;
    };
    const Case cases[] = {
        {"glDrawPixels, left texel", 0.25f,
         [](const GLubyte *w, const GLubyte *) {
             glDrawPixels(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, w);
         },
         0xFFFF0000u},
        {"glDrawPixels, right texel", 0.75f,
         [](const GLubyte *w, const GLubyte *) {
             glDrawPixels(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, w);
         },
         0xFF0000FFu},
        {"glBitmap, right texel", 0.75f,
         [](const GLubyte *, const GLubyte *b) { glBitmap(2, 2, 0, 0, 0, 0, b); }, 0xFF0000FFu},
    };
    for (const Case &c : cases) {
        // The last two cases expect the same blue, so without a clear the bitmap could pass on
        // pixels left by glDrawPixels.
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        // glRasterPos captures the current colour and texture coordinates, so both must be set
        // before it. Changing them afterwards would not affect the draw.
        glTexCoord2f(c.s, 0.5f);
        glRasterPos2i(10, 10);
        c.draw(white, bits);
        // The whole rectangle uses the one captured coordinate, so its opposite corners have the
        // same colour instead of stepping across the texture.
        EXPECT_EQ(pixel(10, 10), c.expect) << c.what;
        EXPECT_EQ(pixel(11, 11), c.expect) << c.what;
    }
}

TEST_F(ConformanceTexture, CopiedImagesGoThroughTheColourMaps) {
    const GLfloat invert[2] = {1, 0}, identity[2] = {0, 1};
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, invert);
    // The other components need maps of their own, because the default one-entry maps would send
    // them to 0. Two entries are enough here, as the cleared colour holds only 0 and 1.
    glPixelMapfv(GL_PIXEL_MAP_G_TO_G, 2, identity);
    glPixelMapfv(GL_PIXEL_MAP_B_TO_B, 2, identity);
    glPixelMapfv(GL_PIXEL_MAP_A_TO_A, 2, identity);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 2, 2, 0);
    // Turned off before the readback, which would otherwise invert red again and return 255.
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    GLubyte out[16] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
    for (int t = 0; t < 4; t++) {
        // The source pixels are (1, 0, 1, 1). Red is inverted to 0, and the identity maps keep
        // green at 0 and blue and alpha at 255.
        EXPECT_EQ(out[4 * t], 0) << t;
        EXPECT_EQ(out[4 * t + 1], 0) << t;
        EXPECT_EQ(out[4 * t + 2], 255) << t;
        EXPECT_EQ(out[4 * t + 3], 255) << t;
    }
}
