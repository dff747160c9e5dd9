// Texture compression without compressed formats: generic formats stored uncompressed, the
// queries, the hint, and the compressed image calls refused.
#include <functional>
#include "gl_fixture.h"

namespace {

struct TextureCompression : GLContextTest {};

TEST_F(TextureCompression, GenericFormatsAreStoredAsTheirBaseFormat) {
    // The table pairs each generic format with the base format it must be stored as. A size of 0
    // means that base has no such component, so GL_COMPRESSED_LUMINANCE_ALPHA expects 8 bits each
    // of alpha and luminance but 0 of red and intensity.
    const struct {
        GLenum generic, base;
        GLint redSize, alphaSize, luminanceSize, intensitySize;
    } cases[] = {
        {GL_COMPRESSED_ALPHA, GL_ALPHA, 0, 8, 0, 0},
        {GL_COMPRESSED_LUMINANCE, GL_LUMINANCE, 0, 0, 8, 0},
        {GL_COMPRESSED_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, 0, 8, 8, 0},
        {GL_COMPRESSED_INTENSITY, GL_INTENSITY, 0, 0, 0, 8},
        {GL_COMPRESSED_RGB, GL_RGB, 8, 0, 0, 0},
        {GL_COMPRESSED_RGBA, GL_RGBA, 8, 8, 0, 0},
    };
    const GLubyte texels[16] = {10, 20,  30,  40,  50,  60,  70,  80,
                                90, 100, 110, 120, 130, 140, 150, 160};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.generic);
        glTexImage2D(GL_TEXTURE_2D, 0, (GLint)c.generic, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels);
        // Fatal on failure, because the queries below would otherwise describe the image left by
        // the previous case.
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        // No expected value is -1, so a query that writes nothing fails its comparison, even where
        // 0 or GL_FALSE is expected.
        GLint v[6] = {-1, -1, -1, -1, -1, -1};
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &v[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &v[1]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &v[2]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &v[3]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &v[4]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTENSITY_SIZE, &v[5]);
        EXPECT_EQ(v[0], (GLint)c.base);
        EXPECT_EQ(v[1], GL_FALSE);
        EXPECT_EQ(v[2], c.redSize);
        EXPECT_EQ(v[3], c.alphaSize);
        EXPECT_EQ(v[4], c.luminanceSize);
        EXPECT_EQ(v[5], c.intensitySize);
        // Only a compressed image has this size. The query must raise an error and leave the -1
        // untouched. Reading the error also clears it, so the next case starts with none pending.
        GLint size = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
        EXPECT_EQ(size, -1);
    }
    // The stored texels are the uncompressed ones.
    GLubyte back[16] = {};
    // Level 0 still holds the last case, GL_COMPRESSED_RGBA. That row has to stay last: it is the
    // only base format that keeps all four components, so with another one the 16 bytes would not
    // come back unchanged.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(0, memcmp(back, texels, sizeof texels));
    // The copy calls take them too.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB, 0, 0, 4, 4, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(TextureCompression, NoFormatIsOfferedAndTheHintIsState) {
    // The sentinels tell an untouched array from one filled with zeros.
    GLint n = -1, formats[4] = {-7, -7, -7, -7};
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &n);
    glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(formats[0], -7) << "an empty list was written to";
    GLint hint = 0;
    glGetIntegerv(GL_TEXTURE_COMPRESSION_HINT, &hint);
    EXPECT_EQ(hint, GL_DONT_CARE);
    // The hint belongs to the GL_HINT_BIT group, so the pop must bring back GL_DONT_CARE after
    // GL_NICEST was set.
    glPushAttrib(GL_HINT_BIT);
    glHint(GL_TEXTURE_COMPRESSION_HINT, GL_NICEST);
    glGetIntegerv(GL_TEXTURE_COMPRESSION_HINT, &hint);
    EXPECT_EQ(hint, GL_NICEST);
    glPopAttrib();
    glGetIntegerv(GL_TEXTURE_COMPRESSION_HINT, &hint);
    EXPECT_EQ(hint, GL_DONT_CARE);
    // GL_LINEAR is a real GL enum but not a hint mode.
    glHint(GL_TEXTURE_COMPRESSION_HINT, GL_LINEAR);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
}

// The target is a parameter so that the same six calls can be issued for a real texture and for a
// proxy. The image size of 8 matches the eight characters passed as data.
const std::function<void(GLenum target)> kImageCalls[] = {
    [](GLenum t) { glCompressedTexImage1D(t, 0, GL_COMPRESSED_RGB, 4, 0, 8, "12345678"); },
    [](GLenum t) { glCompressedTexImage2D(t, 0, GL_COMPRESSED_RGBA, 4, 4, 0, 8, "12345678"); },
    [](GLenum t) { glCompressedTexImage3D(t, 0, GL_RGBA, 4, 4, 1, 0, 8, "12345678"); },
    [](GLenum t) { glCompressedTexSubImage1D(t, 0, 0, 4, GL_RGB, 8, "12345678"); },
    [](GLenum t) { glCompressedTexSubImage2D(t, 0, 0, 0, 4, 4, GL_RGBA, 8, "12345678"); },
    [](GLenum t) { glCompressedTexSubImage3D(t, 0, 0, 0, 0, 4, 4, 1, GL_RGBA, 8, "12345678"); },
};

// Every compressed image names a format, and none is offered: the calls are refused and change
// nothing, at once, inside glBegin/glEnd, and from a display list when it runs.
TEST_F(TextureCompression, CompressedImageCallsAreRefused) {
    const GLubyte texel[4] = {1, 2, 3, 4};
    // A known 1 x 1 image, read back at the end to show that none of the refused calls replaced or
    // altered it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    for (size_t i = 0; i < sizeof kImageCalls / sizeof kImageCalls[0]; i++) {
        SCOPED_TRACE(i);
        kImageCalls[i](GL_TEXTURE_2D);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
        // Between glBegin and glEnd the misplaced call itself is the error, so
        // GL_INVALID_OPERATION is expected instead of GL_INVALID_ENUM. The error is read after
        // glEnd because glGetError is not allowed inside the pair either.
        glBegin(GL_POINTS);
        kImageCalls[i](GL_TEXTURE_2D);
        glEnd();
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
        const GLuint list = glGenLists(1);
        // GL_COMPILE records without executing, so the error has to wait for glCallList.
        glNewList(list, GL_COMPILE);
        kImageCalls[i](GL_TEXTURE_2D);
        glEndList();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << "refused while compiling";
        glCallList(list);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
        // A proxy target is not compiled: refused at once.
        glNewList(list, GL_COMPILE);
        kImageCalls[i](GL_PROXY_TEXTURE_2D);
        // glGetError is executed at once even while a list is being compiled, so the error can be
        // read before glEndList.
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
        glEndList();
        // Compiling under the same name replaced the earlier contents. Running the list without an
        // error shows that the proxy call was not recorded.
        glCallList(list);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        glDeleteLists(list, 1);
    }
    GLubyte back[4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(0, memcmp(back, texel, 4));
}

TEST_F(TextureCompression, GetCompressedTexImageErrors) {
    const GLubyte texel[4] = {1, 2, 3, 4};
    // The image is requested with a generic compressed format, yet reading it back as compressed
    // data must still fail.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    const struct {
        GLenum target;
        GLint level;
        GLenum error;
    } cases[] = {
        {GL_TEXTURE_2D, 0, GL_INVALID_OPERATION},  // stored uncompressed
        {GL_TEXTURE_1D, 0, GL_INVALID_OPERATION},  // no image either
        {GL_PROXY_TEXTURE_2D, 0, GL_INVALID_ENUM}, {GL_TEXTURE_ENV, 0, GL_INVALID_ENUM},
        {GL_TEXTURE_2D, -1, GL_INVALID_VALUE},     {GL_TEXTURE_2D, 99, GL_INVALID_VALUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.target << " level " << c.level);
        GLubyte out[8];
        // The fill differs from the texel's first byte, 1, so image data copied out despite the
        // error would show in out[0].
        memset(out, 0xEE, sizeof out);
        glGetCompressedTexImage(c.target, c.level, out);
        EXPECT_EQ(glGetError(), c.error);
        EXPECT_EQ(out[0], 0xEE);
    }
}

}  // namespace
