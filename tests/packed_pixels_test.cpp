// GL_BGR, GL_BGRA and the packed pixel types through glDrawPixels, glReadPixels and the texture
// image calls: component order, bit expansion, byte swapping, alignment and format errors.
#include <functional>
#include <string>
#include "pixel_helpers.h"

namespace {

// One packed pixel, the 8-bit RGBA it stands for (c / (2^b - 1) scaled to 255, rounded) and what
// a read of those bytes packs again (round(v / 255 * (2^b - 1))).
struct PackedCase {
    const char *name;
    GLenum format, type;
    GLuint packed;
    GLubyte rgba[4];
    GLuint readBack;
};

const PackedCase kPacked[] = {
    // R 7/7, G 2/7, B 1/3.
    {"332", GL_RGB, GL_UNSIGNED_BYTE_3_3_2, 0xE9, {255, 73, 85, 255}, 0xE9},
    {"233rev", GL_RGB, GL_UNSIGNED_BYTE_2_3_3_REV, 0x57, {255, 73, 85, 255}, 0x57},
    // R 31/31, G 32/63, B 1/31.
    {"565", GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0xFC01, {255, 130, 8, 255}, 0xFC01},
    {"565rev", GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, 0x0C1F, {255, 130, 8, 255}, 0x0C1F},
    // R 15, G 8, B 1, A 4 of 15.
    {"4444", GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0xF814, {255, 136, 17, 68}, 0xF814},
    {"4444rev", GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0x418F, {255, 136, 17, 68}, 0x418F},
    {"bgra4444", GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4, 0x18F4, {255, 136, 17, 68}, 0x18F4},
    {"bgra4444rev", GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0x4F81, {255, 136, 17, 68}, 0x4F81},
    // R 31, G 16, B 0 of 31, A 1.
    {"5551", GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 0xFC01, {255, 132, 0, 255}, 0xFC01},
    {"1555rev", GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x821F, {255, 132, 0, 255}, 0x821F},
    // ABGR takes its components in the order A, B, G, R: A 31, B 16, G 0 (5 bits), R 1 (1 bit).
    {"abgr5551", GL_ABGR_EXT, GL_UNSIGNED_SHORT_5_5_5_1, 0xFC01, {255, 0, 132, 255}, 0xFC01},
    {"8888", GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, 0x11223344, {0x11, 0x22, 0x33, 0x44}, 0x11223344},
    {"8888rev",
     GL_RGBA,
     GL_UNSIGNED_INT_8_8_8_8_REV,
     0x44332211,
     {0x11, 0x22, 0x33, 0x44},
     0x44332211},
    {"bgra8888",
     GL_BGRA,
     GL_UNSIGNED_INT_8_8_8_8,
     0x33221144,
     {0x11, 0x22, 0x33, 0x44},
     0x33221144},
    {"bgra8888rev",
     GL_BGRA,
     GL_UNSIGNED_INT_8_8_8_8_REV,
     0x44112233,
     {0x11, 0x22, 0x33, 0x44},
     0x44112233},
    {"abgr8888",
     GL_ABGR_EXT,
     GL_UNSIGNED_INT_8_8_8_8,
     0x44332211,
     {0x11, 0x22, 0x33, 0x44},
     0x44332211},
    // R 1023, G 512, B 0 of 1023, A 1 of 3; G is stored as 128, which packs to 514.
    {"1010102", GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, 0xFFE00001, {255, 128, 0, 85}, 0xFFE02001},
    {"2101010rev",
     GL_RGBA,
     GL_UNSIGNED_INT_2_10_10_10_REV,
     0x400803FF,
     {255, 128, 0, 85},
     0x40080BFF},
    {"bgra2101010rev",
     GL_BGRA,
     GL_UNSIGNED_INT_2_10_10_10_REV,
     0x7FF80000,
     {255, 128, 0, 85},
     0x7FF80800},
};

int packedBytes(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV: return 4;
    default: return 2;
    }
}

// n copies of one packed pixel in memory order (this machine's byte order).
std::vector<GLubyte> packedPixels(GLuint value, int bytes, int n) {
    std::vector<GLubyte> v((size_t)(bytes * n));
    for (int i = 0; i < n; i++) {
        if (bytes == 1) v[(size_t)i] = (GLubyte)value;
        if (bytes == 2) {
            const GLushort s = (GLushort)value;
            memcpy(&v[(size_t)i * 2], &s, 2);
        }
        if (bytes == 4) memcpy(&v[(size_t)i * 4], &value, 4);
    }
    return v;
}

GLuint packedAt(const std::vector<GLubyte> &v, int bytes, int i) {
    GLuint w = 0;
    if (bytes == 1) return v[(size_t)i];
    if (bytes == 2) {
        GLushort s;
        memcpy(&s, &v[(size_t)i * 2], 2);
        return s;
    }
    memcpy(&w, &v[(size_t)i * 4], 4);
    return w;
}

struct PackedPixels : PixelTest {};

TEST_F(PackedPixels, ApiContextsListTheExtensions) {
    ASSERT_TRUE(ctx->info.apiContext);
    const std::string ext = (const char *)glGetString(GL_EXTENSIONS);
    EXPECT_NE(ext.find("GL_EXT_bgra "), std::string::npos) << ext;
    EXPECT_NE(ext.find("GL_EXT_packed_pixels "), std::string::npos) << ext;
}

TEST_F(PackedPixels, DrawAndReadEveryPackedTypeInEachFormat) {
    for (const PackedCase &c : kPacked) {
        SCOPED_TRACE(c.name);
        const int bytes = packedBytes(c.type);
        std::vector<GLubyte> image = packedPixels(c.packed, bytes, 4);
        glRasterPos2i(2, 3);
        glDrawPixels(2, 2, c.format, c.type, image.data());
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        const std::vector<GLubyte> rgba = readRGBA(2, 3, 2, 2);
        for (int i = 0; i < 4; i++)
            for (int k = 0; k < 4; k++) EXPECT_EQ(rgba[(size_t)i * 4 + k], c.rgba[k]) << i << k;
        std::vector<GLubyte> back(image.size(), 0xEE);
        glReadPixels(2, 3, 2, 2, c.format, c.type, back.data());
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        for (int i = 0; i < 4; i++) EXPECT_EQ(packedAt(back, bytes, i), c.readBack) << i;
    }
}

TEST_F(PackedPixels, TextureUploadAndReadBackEveryPackedType) {
    for (const PackedCase &c : kPacked) {
        SCOPED_TRACE(c.name);
        const int bytes = packedBytes(c.type);
        std::vector<GLubyte> image = packedPixels(c.packed, bytes, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, c.format, c.type, image.data());
        // The sub-image call converts the same way: overwrite one texel with zeros.
        const GLubyte zero[4] = {0, 0, 0, 0};
        glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 1, 1, c.format, c.type, zero);
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        GLubyte rgba[16];
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 4; k++) EXPECT_EQ(rgba[i * 4 + k], c.rgba[k]) << i << k;
        std::vector<GLubyte> back(image.size(), 0xEE);
        glGetTexImage(GL_TEXTURE_2D, 0, c.format, c.type, back.data());
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        for (int i = 0; i < 3; i++) EXPECT_EQ(packedAt(back, bytes, i), c.readBack) << i;
        EXPECT_EQ(packedAt(back, bytes, 3), 0u);
    }
}

// BGR and BGRA with the plain types: the same colours as RGB and RGBA with red and blue swapped.
TEST_F(PackedPixels, BgrAndBgraWithPlainTypes) {
    const GLubyte bgr[] = {10, 20, 30, 11, 21, 31};
    const GLushort shorts[] = {0x1010, 0x2020, 0x3030, 0x4040};
    glRasterPos2i(0, 0);
    glDrawPixels(2, 1, GL_BGR, GL_UNSIGNED_BYTE, bgr);
    glRasterPos2i(0, 1);
    glDrawPixels(1, 1, GL_BGRA, GL_UNSIGNED_SHORT, shorts);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(pixel(0, 0), bgra(30, 20, 10, 255));
    EXPECT_EQ(pixel(1, 0), bgra(31, 21, 11, 255));
    EXPECT_EQ(pixel(0, 1), bgra(0x30, 0x20, 0x10, 0x40));
    GLfloat f[4];
    glReadPixels(0, 1, 1, 1, GL_BGRA, GL_FLOAT, f);
    EXPECT_FLOAT_EQ(f[0], 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(f[2], 0x30 / 255.0f);
    GLubyte b3[6];
    glReadPixels(0, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, b3);
    EXPECT_EQ(0, memcmp(b3, bgr, 6));
}

// A packed pixel is one element: swap bytes reverses all of it, alignment pads rows of them.
TEST_F(PackedPixels, SwapBytesAndAlignmentTreatAPixelAsOneElement) {
    // Three 5-6-5 pixels a row (6 bytes) padded to 8 by alignment 4; the bytes swapped.
    std::vector<GLubyte> image(16, 0xCD);
    for (int r = 0; r < 2; r++)
        for (int i = 0; i < 3; i++) {
            image[(size_t)(r * 8 + i * 2)] = 0xFC;  // 0xFC01 most significant byte first
            image[(size_t)(r * 8 + i * 2 + 1)] = 0x01;
        }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE);
    glRasterPos2i(0, 0);
    glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, image.data());
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) EXPECT_EQ(pixel(x, y), bgra(255, 130, 8, 255)) << x << y;
    std::vector<GLubyte> back(16, 0xEE);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_TRUE);
    glReadPixels(0, 0, 3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, back.data());
    for (int r = 0; r < 2; r++) {
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(back[(size_t)(r * 8 + i)], image[(size_t)(r * 8 + i)]);
        EXPECT_EQ(back[(size_t)(r * 8 + 6)], 0xEE) << "padding written";
    }
}

// The row paths take BGRA as bytes and as 8-8-8-8 words with the same bytes; an identity
// colour map forces the general path, which must agree.
TEST_F(PackedPixels, RowPathsAgreeWithTheGeneralPath) {
    const int w = 7;
    std::vector<GLubyte> image((size_t)w * 4);
    for (size_t i = 0; i < image.size(); i++) image[i] = (GLubyte)(i * 37 + 5);
    std::vector<GLfloat> identity(256);
    for (int i = 0; i < 256; i++) identity[(size_t)i] = (GLfloat)i / 255.0f;
    for (GLenum map :
         {GL_PIXEL_MAP_R_TO_R, GL_PIXEL_MAP_G_TO_G, GL_PIXEL_MAP_B_TO_B, GL_PIXEL_MAP_A_TO_A})
        glPixelMapfv(map, 256, identity.data());
    struct Layout {
        GLenum type;
        GLboolean swap;
    };
    const Layout layouts[] = {{GL_UNSIGNED_BYTE, GL_FALSE},
                              {GL_UNSIGNED_INT_8_8_8_8_REV, GL_FALSE},
                              {GL_UNSIGNED_INT_8_8_8_8, GL_TRUE}};
    for (const Layout &l : layouts)
        for (bool general : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << l.type << " swap " << (int)l.swap
                                            << " general " << general);
            glPixelTransferi(GL_MAP_COLOR, general);
            glPixelStorei(GL_UNPACK_SWAP_BYTES, l.swap);
            glPixelStorei(GL_PACK_SWAP_BYTES, l.swap);
            glClear(GL_COLOR_BUFFER_BIT);
            glRasterPos2i(1, 1);
            glDrawPixels(w, 1, GL_BGRA, l.type, image.data());
            for (int i = 0; i < w; i++) {
                const GLubyte *p = &image[(size_t)i * 4];
                EXPECT_EQ(pixel(1 + i, 1), bgra(p[2], p[1], p[0], p[3])) << i;
            }
            std::vector<GLubyte> back(image.size(), 0xEE);
            glReadPixels(1, 1, w, 1, GL_BGRA, l.type, back.data());
            EXPECT_EQ(back, image);
        }
    // The packed general path, the other byte order: each word's bytes reversed.
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    std::vector<GLubyte> reversed(image.size());
    for (size_t i = 0; i < image.size(); i++) reversed[i] = image[i / 4 * 4 + 3 - i % 4];
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_TRUE);
    std::vector<GLubyte> back(image.size(), 0xEE);
    glReadPixels(1, 1, w, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, back.data());
    EXPECT_EQ(back, reversed);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawPixels(w, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, reversed.data());
    for (int i = 0; i < w; i++) {
        const GLubyte *p = &image[(size_t)i * 4];
        EXPECT_EQ(pixel(1 + i, 1), bgra(p[2], p[1], p[0], p[3])) << i;
    }
}

// Texture images take the same row conversion for those layouts; the colour map forces the
// general one, and the 8-8-8-8 word with its bytes reversed takes the packed reader.
TEST_F(PackedPixels, TextureRowPathsAgreeWithTheGeneralPath) {
    const int w = 8, h = 2;
    std::vector<GLubyte> image((size_t)w * h * 4);
    for (size_t i = 0; i < image.size(); i++) image[i] = (GLubyte)(i * 53 + 9);
    std::vector<GLubyte> reversed(image.size());
    for (size_t i = 0; i < image.size(); i++) reversed[i] = image[i / 4 * 4 + 3 - i % 4];
    std::vector<GLubyte> rgba(image.size());
    for (size_t i = 0; i < image.size(); i += 4)
        rgba[i] = image[i + 2], rgba[i + 1] = image[i + 1], rgba[i + 2] = image[i],
        rgba[i + 3] = image[i + 3];
    std::vector<GLfloat> identity(256);
    for (int i = 0; i < 256; i++) identity[(size_t)i] = (GLfloat)i / 255.0f;
    for (GLenum map :
         {GL_PIXEL_MAP_R_TO_R, GL_PIXEL_MAP_G_TO_G, GL_PIXEL_MAP_B_TO_B, GL_PIXEL_MAP_A_TO_A})
        glPixelMapfv(map, 256, identity.data());
    const struct {
        GLenum type;
        GLboolean swap;
        const std::vector<GLubyte> *pixels;
    } layouts[] = {{GL_UNSIGNED_BYTE, GL_FALSE, &image},
                   {GL_UNSIGNED_INT_8_8_8_8_REV, GL_FALSE, &image},
                   {GL_UNSIGNED_INT_8_8_8_8, GL_TRUE, &image},
                   {GL_UNSIGNED_INT_8_8_8_8_REV, GL_TRUE, &reversed}};
    for (const auto &l : layouts)
        for (bool general : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << l.type << " swap " << (int)l.swap
                                            << " general " << general);
            glPixelTransferi(GL_MAP_COLOR, general);
            glPixelStorei(GL_UNPACK_SWAP_BYTES, l.swap);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, l.type, l.pixels->data());
            std::vector<GLubyte> back(image.size(), 0xEE);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
            EXPECT_EQ(back, rgba);
        }
}

struct FormatError {
    const char *name;
    std::function<void(GLenum format, GLenum type, void *pixels)> call;
};

// A packed type with a format of another component count, or with no format at all, is an
// invalid operation in every call, and nothing is drawn or stored.
TEST_F(PackedPixels, MismatchedFormatsAreInvalidOperations) {
    static GLubyte buf[64];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const FormatError calls[] = {
        {"draw", [](GLenum f, GLenum t, void *p) { glDrawPixels(1, 1, f, t, p); }},
        {"read", [](GLenum f, GLenum t, void *p) { glReadPixels(0, 0, 1, 1, f, t, p); }},
        {"teximage1d", [](GLenum f, GLenum t,
                          void *p) { glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 1, 0, f, t, p); }},
        {"teximage2d", [](GLenum f, GLenum t,
                          void *p) { glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, f, t, p); }},
        {"texsubimage2d", [](GLenum f, GLenum t,
                             void *p) { glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, f, t, p); }},
        {"getteximage",
         [](GLenum f, GLenum t, void *p) { glGetTexImage(GL_TEXTURE_2D, 0, f, t, p); }},
    };
    const struct {
        GLenum format, type;
    } pairs[] = {{GL_RGBA, GL_UNSIGNED_SHORT_5_6_5},
                 {GL_BGR, GL_UNSIGNED_BYTE_3_3_2},
                 {GL_RGB, GL_UNSIGNED_SHORT_4_4_4_4},
                 {GL_LUMINANCE, GL_UNSIGNED_INT_8_8_8_8},
                 {GL_ALPHA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
                 {GL_LUMINANCE_ALPHA, GL_UNSIGNED_INT_2_10_10_10_REV},
                 {0x8227 /* no format of this GL */, GL_UNSIGNED_SHORT_5_6_5}};
    glRasterPos2i(0, 0);
    for (const FormatError &c : calls)
        for (const auto &p : pairs) {
            SCOPED_TRACE(testing::Message()
                         << c.name << " " << std::hex << p.format << " " << p.type);
            memset(buf, 0x5A, sizeof buf);
            c.call(p.format, p.type, buf);
            EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
        }
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 0) << "a rejected draw drew";
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0) << "a rejected image was stored";
    // Unknown types stay invalid enums; BGRA is no internal format.
    glDrawPixels(1, 1, GL_BGRA, 0x8037, buf);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, buf);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
}

// Compiled into a list, a packed image is unpacked at compile time and draws the same.
TEST_F(PackedPixels, DisplayListsKeepPackedImages) {
    const std::vector<GLubyte> image = packedPixels(0x0C1F, 2, 3);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // rows of 6 bytes padded to 8
    std::vector<GLubyte> padded(16, 0);
    memcpy(&padded[0], image.data(), 6);
    memcpy(&padded[8], image.data(), 6);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glRasterPos2i(0, 0);
    glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, padded.data());
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_SHORT_5_6_5_REV, padded.data());
    glEndList();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    memset(padded.data(), 0, padded.size());
    glCallList(list);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) EXPECT_EQ(pixel(x, y), bgra(255, 130, 8, 255)) << x << y;
    glDeleteLists(list, 1);
}

}  // namespace
