// 3D textures through the GL API: images and sub-images with the image unpack modes, proxies,
// queries, bad arguments, sampling at and between slices, wrapping in r, mipmaps, enable
// precedence, display lists and the attribute stack.
#include <vector>
#include "texture_fixture.h"

namespace {

struct Tex3D : TextureTest {
    void SetUp() override {
        TextureTest::SetUp();
        // A row of two RGB texels is 6 bytes; the GL's default alignment of 4 would pad it to 8
        // and misread the tightly packed arrays used here. Both directions are set, as the images
        // are also read back.
        ctx->state.pixel_unpackModes.Alignment = 1;
        ctx->state.pixel_packModes.Alignment = 1;
        // With GL_REPLACE an RGB texel reaches the screen unmixed with the current colour, so
        // pixels can be compared with texel values.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    // A window-aligned quad at texture coordinates (s, t) corners and one r.
    void quad(GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, GLfloat r, GLfloat s1 = 1,
              GLfloat t1 = 1) {
        // r is the same at all four corners, so the whole quad samples the volume at a single
        // depth. s1 and t1 above 1 repeat the image and so shrink the texels on screen.
        glBegin(GL_QUADS);
        glTexCoord3f(0, 0, r), glVertex2f(x0, y0);
        glTexCoord3f(s1, 0, r), glVertex2f(x1, y0);
        glTexCoord3f(s1, t1, r), glVertex2f(x1, y1);
        glTexCoord3f(0, t1, r), glVertex2f(x0, y1);
        glEnd();
    }
    // A 2 x 2 x n RGB image whose slice k has red 40 k + 20 in every texel.
    static std::vector<GLubyte> slices(int n) {
        // Four texels of 3 bytes make 12 bytes a slice; four slices have reds of 20, 60, 100 and
        // 140. Up to 6 slices fit, as a seventh would need 260 and wrap. Green and blue are
        // constant, so just red tells slices apart.
        std::vector<GLubyte> v;
        for (int k = 0; k < n; k++)
            for (int i = 0; i < 4; i++) v.insert(v.end(), {(GLubyte)(40 * k + 20), 7, 9});
        return v;
    }
    GLint levelInt(GLenum target, GLint level, GLenum pname) {
        // Starts at -1, so a query that writes nothing isn't mistaken for an answer of 0.
        GLint v = -1;
        glGetTexLevelParameteriv(target, level, pname, &v);
        return v;
    }
};

TEST_F(Tex3D, ImageIsStoredSliceBySliceAndReadBack) {
    const std::vector<GLubyte> img = slices(4);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB, 2, 2, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(levelInt(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(levelInt(GL_TEXTURE_3D, 0, GL_TEXTURE_HEIGHT), 2);
    EXPECT_EQ(levelInt(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH), 4);
    EXPECT_EQ(levelInt(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH), 0);  // no image there
    std::vector<GLubyte> back(img.size());
    glGetTexImage(GL_TEXTURE_3D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, img);
}

// Image z of the client image starts skip images + z images of image-height rows (of the row
// length) in, each row after skip pixels; the same modes place images on readback.
TEST_F(Tex3D, ImageModesAddressTheClientImages) {
    const int rowLength = 3, imageHeight = 3, skipImages = 1, skipRows = 1, skipPixels = 1;
    // 3 * 3 * 3 = 27 bytes, just enough. The first texel lands at ((1 * 3) + 1) * 3 + 1 = 13 and
    // the last at ((2 * 3) + 2) * 3 + 2 = 26. The rest stays 0, so reading from the gaps shows.
    std::vector<GLubyte> client((size_t)rowLength * imageHeight * (skipImages + 2), 0);
    for (int z = 0; z < 2; z++)
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 2; x++)
                client[((size_t)(skipImages + z) * imageHeight + skipRows + y) * rowLength +
                       skipPixels + x] = (GLubyte)(100 + 10 * z + 2 * y + x);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, imageHeight);
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, skipImages);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_LUMINANCE, 2, 2, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 client.data());
    GLint v = -1;
    glGetIntegerv(GL_UNPACK_IMAGE_HEIGHT, &v);
    EXPECT_EQ(v, imageHeight);
    glGetIntegerv(GL_UNPACK_SKIP_IMAGES, &v);
    EXPECT_EQ(v, skipImages);
    // The values are 100 + 10 z + 2 y + x, so each texel names its own place. The pack modes are
    // still at their defaults, which gives the images back without gaps.
    const std::vector<GLubyte> tight = {100, 101, 102, 103, 110, 111, 112, 113};
    std::vector<GLubyte> back(8);
    glGetTexImage(GL_TEXTURE_3D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, tight);
    // Packed with an image height of 3 and one image skipped: the second image lands 6 rows on.
    glPixelStorei(GL_PACK_IMAGE_HEIGHT, 3);
    glPixelStorei(GL_PACK_SKIP_IMAGES, 1);
    // No pack row length is set, so a row is 2 bytes and an image of 3 rows is 6. One skipped
    // image and two written ones take 18 bytes: the first starts at 6, the second at 12, and its
    // last texel is at 12 + 2 + 1 = 15.
    std::vector<GLubyte> packed(2 * 3 * 3, 0);
    glGetTexImage(GL_TEXTURE_3D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, packed.data());
    EXPECT_EQ(packed[6], 100);
    EXPECT_EQ(packed[15], 113);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Tex3D, SubImageReplacesABoxAndCopyFillsASlice) {
    std::vector<GLubyte> zero(4 * 4 * 4, 0);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_LUMINANCE, 4, 4, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 zero.data());
    const GLubyte box[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Offset (1, 2, 1) and size 2 x 2 x 2: the first byte goes to (1, 2, 1) and the eighth to (2,
    // 3, 2). The checks after the readback also look just outside the box.
    glTexSubImage3D(GL_TEXTURE_3D, 0, 1, 2, 1, 2, 2, 2, GL_LUMINANCE, GL_UNSIGNED_BYTE, box);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Copies the lower left 4 x 4 pixels of the cleared buffer into slice 3, which the box above
    // doesn't reach.
    glCopyTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, 3, 0, 0, 4, 4);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<GLubyte> back(64);
    glGetTexImage(GL_TEXTURE_3D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, back.data());
    auto at = [&](int x, int y, int z) { return back[(size_t)(z * 4 + y) * 4 + x]; };
    EXPECT_EQ(at(1, 2, 1), 1);
    EXPECT_EQ(at(2, 3, 2), 8);
    EXPECT_EQ(at(0, 2, 1), 0);
    EXPECT_EQ(at(1, 2, 0), 0);
    // A slice is 16 bytes, so slice 3 starts at 48. Grey 0.5 is 127.5 of 255 and may be rounded
    // either way, hence the tolerance of 1.
    for (int i = 0; i < 16; i++) EXPECT_NEAR(back[48 + i], 128, 1) << i;  // slice 3 copied
    EXPECT_EQ(at(0, 0, 2), 0);
}

// Bad arguments record their error and leave the stored level as it was.
TEST_F(Tex3D, BadArgumentsChangeNothing) {
    const std::vector<GLubyte> img = slices(2);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB, 2, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    // Large enough for the biggest request below, 1 x 1 x 512 texels of 3 bytes, so the pointer is
    // good even if a call went on to read the data.
    const std::vector<GLubyte> big(3 * 512, 0);
    struct Case {
        const char *what;
        GLenum target;
        GLint level, w, h, d, border;
        GLenum error;
    } cases[] = {
        {"2D target", GL_TEXTURE_2D, 0, 2, 2, 2, 0, GL_INVALID_ENUM},
        {"cube target", GL_TEXTURE_CUBE_MAP, 0, 2, 2, 2, 0, GL_INVALID_ENUM},
        {"level beyond the last", GL_TEXTURE_3D, 9, 2, 2, 2, 0, GL_INVALID_VALUE},
        {"negative level", GL_TEXTURE_3D, -1, 2, 2, 2, 0, GL_INVALID_VALUE},
        {"depth above the limit", GL_TEXTURE_3D, 0, 1, 1, 512, 0, GL_INVALID_VALUE},
        {"negative depth", GL_TEXTURE_3D, 0, 2, 2, -2, 0, GL_INVALID_VALUE},
        {"border 2", GL_TEXTURE_3D, 0, 6, 6, 6, 2, GL_INVALID_VALUE},
    };
    for (const Case &c : cases) {
        glTexImage3D(c.target, c.level, GL_RGB, c.w, c.h, c.d, c.border, GL_RGB, GL_UNSIGNED_BYTE,
                     big.data());
        EXPECT_EQ(glGetError(), c.error) << c.what;
        // Asks for the 3D level even when another target was passed: whichever target was refused,
        // this image must keep its depth of 2.
        EXPECT_EQ(levelInt(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH), 2) << c.what;
    }
    const GLubyte one[3] = {1, 2, 3};
    // Slice offset 2 plus depth 1 ends at 3, one past the 2 slices that exist.
    glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, 2, 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, one);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << "sub-image past the last slice";
    // Level 1 was never given an image, and that is an error of state and not of value, hence the
    // different code.
    glTexSubImage3D(GL_TEXTURE_3D, 1, 0, 0, 0, 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, one);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << "sub-image of a missing level";
    glTexSubImage3D(GL_PROXY_TEXTURE_3D, 0, 0, 0, 0, 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, one);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << "sub-image of a proxy";
    glCopyTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, -1, 0, 0, 1, 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << "copy before the first slice";
    std::vector<GLubyte> back(img.size());
    glGetTexImage(GL_TEXTURE_3D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    // The depth check in the loop can't notice changed texels, so the contents are compared once
    // all the refused calls are done.
    EXPECT_EQ(back, img);
}

TEST_F(Tex3D, ProxiesAnswerWithTheSizeOrZero) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &most);
    // The last case asks for a width of 16 and would be refused for its size under a smaller
    // limit.
    ASSERT_GE(most, 16);
    struct Case {
        GLint w, h, d;
        bool accepted;
    } cases[] = {{most, most, most, true},
                 {2 * most, 1, 1, false},
                 {1, 1, 2 * most, false},
                 {16, 8, 4, true}};
    for (const Case &c : cases) {
        // A proxy checks the request without storing an image, so no pixels are passed. A size
        // that is too large is not an error: it is reported by the level's dimensions reading 0.
        glTexImage3D(GL_PROXY_TEXTURE_3D, 0, GL_RGBA, c.w, c.h, c.d, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        EXPECT_EQ(levelInt(GL_PROXY_TEXTURE_3D, 0, GL_TEXTURE_WIDTH), c.accepted ? c.w : 0);
        EXPECT_EQ(levelInt(GL_PROXY_TEXTURE_3D, 0, GL_TEXTURE_DEPTH), c.accepted ? c.d : 0);
    }
}

TEST_F(Tex3D, BindingWrapRAndEnableAreQueriedAndRestoredByTheAttributeStack) {
    GLuint names[2];
    glGenTextures(2, names);
    glBindTexture(GL_TEXTURE_3D, names[0]);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP);
    // What is saved here: names[0] bound, its r wrap at GL_CLAMP, and 3D texturing off. Each is
    // changed before the pop.
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_3D);
    glBindTexture(GL_TEXTURE_3D, names[1]);
    GLint v = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_3D, &v);
    EXPECT_EQ(v, (GLint)names[1]);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_3D));
    glGetTexParameteriv(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, &v);
    // Wrap modes belong to the texture object, so the newly bound one still has the initial
    // GL_REPEAT.
    EXPECT_EQ(v, GL_REPEAT);
    glBindTexture(GL_TEXTURE_3D, names[0]);
    // Changes the saved texture and then binds the other again. The pop therefore has to restore
    // both the binding and the parameters inside that object.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glBindTexture(GL_TEXTURE_3D, names[1]);
    glPopAttrib();
    glGetIntegerv(GL_TEXTURE_BINDING_3D, &v);
    EXPECT_EQ(v, (GLint)names[0]);
    glGetTexParameteriv(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, &v);
    EXPECT_EQ(v, GL_CLAMP);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_3D));
    // A name takes on the target of its first bind, and this one was first bound as 3D.
    glBindTexture(GL_TEXTURE_2D, names[0]);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << "a 3D name bound as 2D";
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_LINEAR);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
}

// Slice k has red 40 k + 20 (4 slices): r picks the slice under it, or blends the two nearest.
TEST_F(Tex3D, SamplingInRPicksOrBlendsSlices) {
    // Nearest takes slice floor(4 r): 0.625 gives 2.5, slice 2, red 100. Linear works from 4 r -
    // 0.5: 0.4375 gives 1.25, so 0.75 * 60 + 0.25 * 100 = 70. With GL_REPEAT, r = 0 gives -0.5,
    // which blends slices 3 and 0: (140 + 20) / 2 = 80. For nearest sampling, 1.125 wraps to 0.125
    // under GL_REPEAT but stops at the last slice under GL_CLAMP.
    const std::vector<GLubyte> img = slices(4);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB, 2, 2, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    glEnable(GL_TEXTURE_3D);
    struct Case {
        GLenum filter, wrap;
        GLfloat r;
        double red;
    } cases[] = {
        {GL_NEAREST, GL_REPEAT, 0.125f, 20}, {GL_NEAREST, GL_REPEAT, 0.625f, 100},
        {GL_NEAREST, GL_REPEAT, 0.99f, 140}, {GL_NEAREST, GL_REPEAT, 1.125f, 20},
        {GL_NEAREST, GL_CLAMP, 1.125f, 140}, {GL_LINEAR, GL_CLAMP, 0.375f, 60},
        {GL_LINEAR, GL_CLAMP, 0.5f, 80},     {GL_LINEAR, GL_CLAMP, 0.4375f, 70},
        {GL_LINEAR, GL_REPEAT, 0.0f, 80},  // halfway between the first and the last slice
    };
    for (const Case &c : cases) {
        // The initial minifying filter uses mipmaps, and with level 0 alone the texture would be
        // incomplete and not be applied at all.
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, (GLint)c.filter);
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, (GLint)c.filter);
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, (GLint)c.wrap);
        glClear(GL_COLOR_BUFFER_BIT);
        quad(0, 0, 32, 32, c.r);
        EXPECT_NEAR(red(pixel(16, 16)), c.red, 1.5) << c.r << " filter " << c.filter;
        // Green is the same in each slice, so blending must leave it at exactly 7.
        EXPECT_EQ(green(pixel(16, 16)), 7);
    }
}

// Levels of 8^3, 4^3, 2^3, 1 with distinct reds; a quad minifying 4 times samples level 2.
TEST_F(Tex3D, MipmapsAreChosenByTheScaleFactor) {
    // The loop ends after n = 1, so the chain is complete; levels 0 to 3 have reds of 10, 60, 110
    // and 160.
    for (int level = 0, n = 8; n >= 1; level++, n /= 2) {
        std::vector<GLubyte> v((size_t)n * n * n * 3, 0);
        for (size_t i = 0; i < v.size(); i += 3) v[i] = (GLubyte)(50 * level + 10);
        glTexImage3D(GL_TEXTURE_3D, level, GL_RGB, n, n, n, 0, GL_RGB, GL_UNSIGNED_BYTE, v.data());
    }
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glEnable(GL_TEXTURE_3D);
    // That is 4 texels a pixel, and log2(4) = 2 picks level 2, whose red is 110.
    quad(0, 0, 16, 16, 0.5f, 8, 8);  // 64 texels over 16 pixels
    EXPECT_EQ(red(pixel(8, 8)), 110);
    glClear(GL_COLOR_BUFFER_BIT);
    // 8 texels over 32 pixels need no mipmap, so level 0 supplies the red of 10.
    quad(0, 0, 32, 32, 0.5f);  // magnified
    EXPECT_EQ(red(pixel(8, 8)), 10);
    // A missing level makes the texture incomplete: no texturing.
    glTexImage3D(GL_TEXTURE_3D, 2, GL_RGB, 4, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    // With texturing off the quad shows the current colour, so a red of 5 proves that no level was
    // sampled.
    glColor3ub(5, 6, 7);
    quad(0, 0, 32, 32, 0.5f);
    EXPECT_EQ(red(pixel(8, 8)), 5);
}

// A 3D texture takes precedence over a 2D one on its unit, a cube map over both.
TEST_F(Tex3D, EnabledTargetsTakePrecedenceCubeMap3D2D) {
    const std::vector<GLubyte> img = slices(1);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB, 2, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    const GLubyte blue[3] = {0, 0, 200};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, blue);
    const GLubyte green[3] = {0, 150, 0};
    // The six face enums are consecutive. All faces get the same green, so the result doesn't
    // depend on which face the coordinates hit.
    for (GLenum f = GL_TEXTURE_CUBE_MAP_POSITIVE_X; f <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; f++)
        glTexImage2D(f, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, green);
    struct Case {
        bool cube, threeD, twoD;
        // Red, green, blue from the high byte down: 0x140709 is the 3D texel 20, 7, 9; 0x0000C8 is
        // the 2D blue of 200; 0x009600 is the cube's green of 150.
        GLuint rgb;
    } cases[] = {{false, false, true, 0x0000C8},
                 {false, true, true, 0x140709},
                 {true, true, true, 0x009600},
                 {true, false, false, 0x009600}};
    for (const Case &c : cases) {
        // Each target is set explicitly on or off, because the enables of the previous case are
        // still in force.
        c.cube ? glEnable(GL_TEXTURE_CUBE_MAP) : glDisable(GL_TEXTURE_CUBE_MAP);
        c.threeD ? glEnable(GL_TEXTURE_3D) : glDisable(GL_TEXTURE_3D);
        c.twoD ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        glClear(GL_COLOR_BUFFER_BIT);
        quad(0, 0, 32, 32, 0.5f);
        // The mask drops the top byte, which is not part of the colour under test.
        EXPECT_EQ(pixel(16, 16) & 0xFFFFFF, c.rgb) << c.cube << c.threeD << c.twoD;
    }
}

// A list records the image as it was at compile time, unpacked under the modes of then.
TEST_F(Tex3D, DisplayListsRecordImagesAndSubImages) {
    std::vector<GLubyte> client(2 * 2 * 3, 0);
    // Byte i holds 10 + i. An image is 2 x 1 bytes, so skipping one image starts at byte 2, and
    // the two images read are 12, 13 and 14, 15.
    for (size_t i = 0; i < client.size(); i++) client[i] = (GLubyte)(10 + i);
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 1);
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_LUMINANCE, 2, 1, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 client.data());  // images 1 and 2 of the client's
    // glPixelStorei is carried out at once and never compiled into a list. It has to be reset
    // here, or the sub-image below would skip past its single byte.
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 0);
    const GLubyte one = 99;
    glTexSubImage3D(GL_TEXTURE_3D, 0, 1, 0, 1, 1, 1, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, &one);
    glEndList();
    EXPECT_EQ(levelInt(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH), 0) << "compiled only";
    // The client memory is wiped before the list runs, so the values read back must come from a
    // copy made while compiling.
    client.assign(client.size(), 0);
    glCallList(list);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<GLubyte> back(4);
    glGetTexImage(GL_TEXTURE_3D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, back.data());
    // The sub-image at x = 1, slice 1 replaces the last texel, turning 12, 13, 14, 15 into 12, 13,
    // 14, 99.
    EXPECT_EQ(back, (std::vector<GLubyte>{12, 13, 14, 99}));
}

}  // namespace
