// Textures as OpenGL 1.1 defines them: images read back per base format, colour-index images,
// incomplete textures and textured pixel rectangles.
#include <GL/gl.h>

#include <vector>

#include "texture_fixture.h"

namespace {

struct ConformanceTexture : TextureTest {};

}  // namespace

TEST_F(ConformanceTexture, GetTexImageFollowsTheBaseFormatTable) {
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
        GLubyte out[4] = {1, 1, 1, 1};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
        for (int k = 0; k < 4; k++) EXPECT_EQ(out[k], c.rgba[k]) << std::hex << c.internal << k;
        GLubyte la[2] = {1, 1};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, la);
        for (int k = 0; k < 2; k++)
            EXPECT_EQ(la[k], c.luminanceAlpha[k]) << std::hex << c.internal << " LA " << k;
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
