// Cube-map textures through the GL API: the face a direction selects and the (s, t) on it,
// square faces and cube completeness, proxies and queries, filtering within one face, and the
// reflection- and normal-map coordinate generation.
#include <math.h>
#include <vector>
#include "texture_fixture.h"

namespace {

const GLenum kFaces[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                          GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                          GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};

struct Cube : TextureTest {
    void SetUp() override {
        TextureTest::SetUp();
        ctx->state.pixel_unpackModes.Alignment = 1;
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_CUBE_MAP);
    }
    // Face f as 2 x 2 RGB texels: red 40 f + 10, green 60 i + 30 and blue 60 j + 30 at (i, j).
    static std::vector<GLubyte> faceImage(int f) {
        std::vector<GLubyte> v;
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++)
                v.insert(v.end(),
                         {(GLubyte)(40 * f + 10), (GLubyte)(60 * i + 30), (GLubyte)(60 * j + 30)});
        return v;
    }
    void loadFaces(int size = 2) {
        for (int f = 0; f < 6; f++) {
            std::vector<GLubyte> img = faceImage(f);
            img.resize((size_t)size * size * 3, 0);
            glTexImage2D(kFaces[f], 0, GL_RGB, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
        }
    }
    // A small quad whose every corner has the direction (x, y, z).
    void quadAt(GLfloat x, GLfloat y, GLfloat z) {
        glTexCoord3f(x, y, z);
        glBegin(GL_QUADS);
        glVertex2f(0, 0), glVertex2f(8, 0), glVertex2f(8, 8), glVertex2f(0, 8);
        glEnd();
    }
    GLint levelInt(GLenum target, GLenum pname) {
        GLint v = -1;
        glGetTexLevelParameteriv(target, 0, pname, &v);
        return v;
    }
};

// The direction of face f at face coordinates (sc, tc) in -1..1, inverting the per-face
// assignment of OpenGL 1.3: +X (-z, -y), -X (z, -y), +Y (x, z), -Y (x, -z), +Z (x, -y),
// -Z (-x, -y).
static void direction(int f, GLfloat sc, GLfloat tc, GLfloat *d) {
    switch (f) {
    case 0: d[0] = 1, d[1] = -tc, d[2] = -sc; return;
    case 1: d[0] = -1, d[1] = -tc, d[2] = sc; return;
    case 2: d[0] = sc, d[1] = 1, d[2] = tc; return;
    case 3: d[0] = sc, d[1] = -1, d[2] = -tc; return;
    case 4: d[0] = sc, d[1] = -tc, d[2] = 1; return;
    default: d[0] = -sc, d[1] = -tc, d[2] = -1; return;
    }
}

// Every face and every texel of it: the major axis picks the face, the other two components
// the texel, oriented as OpenGL 1.3 defines.
TEST_F(Cube, DirectionsSelectTheFaceAndTheTexelOnIt) {
    loadFaces();
    for (int f = 0; f < 6; f++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                GLfloat d[3];
                direction(f, i ? 0.5f : -0.5f, j ? 0.5f : -0.5f, d);
                for (GLfloat scale : {1.0f, 7.5f}) {  // the length does not matter
                    glClear(GL_COLOR_BUFFER_BIT);
                    quadAt(d[0] * scale, d[1] * scale, d[2] * scale);
                    const GLuint p = pixel(4, 4);
                    EXPECT_EQ(red(p), 40 * f + 10) << "face " << f;
                    EXPECT_EQ(green(p), 60 * i + 30) << "face " << f << " texel " << i << j;
                    EXPECT_EQ(blue(p), 60 * j + 30) << "face " << f << " texel " << i << j;
                }
            }
}

// OpenGL 1.3 cube maps are not seamless: a linear sample at a face's edge wraps within that face
// by its own wrap modes.
TEST_F(Cube, LinearFilteringStaysWithinTheFace) {
    loadFaces();
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLfloat d[3];
    direction(0, 0.99f, 0.0f, d);  // next to the +X face's right edge, halfway up
    struct Case {
        GLenum wrap;
        double green;
    } cases[] = {{GL_REPEAT, 60}, {GL_CLAMP, 45}};  // wrapped to column 0; half border colour
    for (const Case &c : cases) {
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, (GLint)c.wrap);
        glClear(GL_COLOR_BUFFER_BIT);
        quadAt(d[0], d[1], d[2]);
        EXPECT_NEAR(green(pixel(4, 4)), c.green, 1.5) << c.wrap;
        EXPECT_NEAR(red(pixel(4, 4)), c.wrap == GL_REPEAT ? 10 : 5, 1.5) << c.wrap;
    }
}

// Texturing needs six complete square faces of one size and format.
TEST_F(Cube, IncompleteCubeMapsDoNotTexture) {
    struct Case {
        const char *what;
        int faces, lastSize;
        GLenum lastFormat;
        bool textures;
    } cases[] = {{"six faces", 6, 2, GL_RGB, true},
                 {"five faces", 5, 2, GL_RGB, false},
                 {"one face of another size", 6, 4, GL_RGB, false},
                 {"one face of another format", 6, 2, GL_RGBA, false}};
    const std::vector<GLubyte> img(4 * 4 * 4, 200);
    for (const Case &c : cases) {
        GLuint name;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
        for (int f = 0; f < c.faces; f++) {
            const bool last = f == 5;
            const int n = last ? c.lastSize : 2;
            glTexImage2D(kFaces[f], 0, (GLint)(last ? c.lastFormat : GL_RGB), n, n, 0, GL_RGB,
                         GL_UNSIGNED_BYTE, img.data());
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3ub(1, 2, 3);
        quadAt(1, 0, 0);
        EXPECT_EQ(red(pixel(4, 4)), c.textures ? 200 : 1) << c.what;
    }
}

// With a base level set, the faces' images at that level decide completeness and are sampled.
TEST_F(Cube, TheBaseLevelOfEveryFaceIsSampled) {
    const std::vector<GLubyte> img(8 * 8 * 3, 150);
    for (int f = 0; f < 6; f++) {
        const int n = f == 5 ? 8 : 4;  // level 0 of one face is of another size
        glTexImage2D(kFaces[f], 0, GL_RGB, n, n, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
        glTexImage2D(kFaces[f], 1, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    }
    glColor3ub(1, 2, 3);
    quadAt(0, 0, 1);
    EXPECT_EQ(red(pixel(4, 4)), 1) << "level 0 differs: incomplete";
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BASE_LEVEL, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    quadAt(0, 0, 1);
    EXPECT_EQ(red(pixel(4, 4)), 150) << "the faces agree at level 1";
}

TEST_F(Cube, BadImagesChangeNothing) {
    loadFaces();
    const std::vector<GLubyte> img(8 * 8 * 3, 0);
    struct Case {
        const char *what;
        GLenum target;
        GLint level, w, h;
        GLenum error;
    } cases[] = {
        {"non-square face", GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0, 4, 2, GL_INVALID_VALUE},
        {"non-square proxy", GL_PROXY_TEXTURE_CUBE_MAP, 0, 4, 2, GL_INVALID_VALUE},
        {"the cube target", GL_TEXTURE_CUBE_MAP, 0, 2, 2, GL_INVALID_ENUM},
        {"level beyond the last", GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 14, 2, 2, GL_INVALID_VALUE},
    };
    for (const Case &c : cases) {
        glTexImage2D(c.target, c.level, GL_RGB, c.w, c.h, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
        EXPECT_EQ(glGetError(), c.error) << c.what;
    }
    glCopyTexImage2D(GL_TEXTURE_CUBE_MAP_NEGATIVE_X, 0, GL_RGB, 0, 0, 4, 2, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE) << "non-square copy";
    for (GLenum f : kFaces) EXPECT_EQ(levelInt(f, GL_TEXTURE_WIDTH), 2);
    quadAt(0, 1, 0);
    EXPECT_EQ(red(pixel(4, 4)), 90) << "still the +Y face";
    GLint v = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP, 0, GL_TEXTURE_WIDTH, &v);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << "levels belong to the faces";
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_WRAP_S, &v);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << "parameters belong to the cube";
}

TEST_F(Cube, QueriesProxiesBindingAndTheAttributeStack) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &most);
    EXPECT_GE(most, 16);
    struct Proxy {
        GLint size;
        bool accepted;
    } proxies[] = {{most, true}, {2 * most, false}, {16, true}};
    for (const Proxy &p : proxies) {
        glTexImage2D(GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_RGBA, p.size, p.size, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        EXPECT_EQ(levelInt(GL_PROXY_TEXTURE_CUBE_MAP, GL_TEXTURE_WIDTH), p.accepted ? p.size : 0);
    }
    GLuint names[2];
    glGenTextures(2, names);
    glBindTexture(GL_TEXTURE_CUBE_MAP, names[0]);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPushAttrib(GL_TEXTURE_BIT);
    glBindTexture(GL_TEXTURE_CUBE_MAP, names[1]);
    GLint v = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &v);
    EXPECT_EQ(v, (GLint)names[1]);
    glPopAttrib();
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &v);
    EXPECT_EQ(v, (GLint)names[0]);
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, &v);
    EXPECT_EQ(v, GL_CLAMP);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_CUBE_MAP));
    glBindTexture(GL_TEXTURE_2D, names[0]);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << "a cube-map name bound as 2D";
    // A face's image and its level queries.
    const std::vector<GLubyte> img = faceImage(3);
    glTexImage2D(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 img.data());
    EXPECT_EQ(levelInt(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(levelInt(GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_WIDTH), 0);
    std::vector<GLubyte> back(img.size());
    ctx->state.pixel_packModes.Alignment = 1;
    glGetTexImage(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, img);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Face images are recorded into display lists like 2D images; cube proxies are answered at once.
TEST_F(Cube, ListsRecordFaceImagesAndAnswerProxiesAtOnce) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    loadFaces();
    glTexImage2D(GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glEndList();
    EXPECT_EQ(levelInt(GL_PROXY_TEXTURE_CUBE_MAP, GL_TEXTURE_WIDTH), 4);
    for (GLenum f : kFaces) EXPECT_EQ(levelInt(f, GL_TEXTURE_WIDTH), 0);
    glCallList(list);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (GLenum f : kFaces) EXPECT_EQ(levelInt(f, GL_TEXTURE_WIDTH), 2);
    quadAt(0, 1, 0);
    EXPECT_EQ(red(pixel(4, 4)), 90) << "the +Y face";
    glDeleteLists(list, 1);
}

// Generated coordinates as feedback reports them: the normal map is the eye-space normal, the
// reflection map u - 2 n (n . u) for the unit vector u towards the vertex.
TEST_F(Cube, ReflectionAndNormalMapsGenerateDirections) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    struct Case {
        GLenum mode;
        GLfloat pos[3], normal[3], want[3];
    } cases[] = {
        {GL_NORMAL_MAP, {0, 0, -0.5f}, {0, 1, 0}, {0, 1, 0}},
        {GL_NORMAL_MAP, {0.3f, 0, -0.5f}, {-1, 0, 0}, {-1, 0, 0}},
        {GL_REFLECTION_MAP, {0, 0, -0.5f}, {0, 0, 1}, {0, 0, 1}},
        {GL_REFLECTION_MAP, {0, 0, -0.5f}, {0, 1, 0}, {0, 0, -1}},
        {GL_REFLECTION_MAP, {0.3f, 0, -0.4f}, {0, 0, 1}, {0.6f, 0, 0.8f}},
    };
    for (const Case &c : cases) {
        for (GLenum coord : {GL_S, GL_T, GL_R})
            glTexGeni(coord, GL_TEXTURE_GEN_MODE, (GLint)c.mode);
        glEnable(GL_TEXTURE_GEN_S), glEnable(GL_TEXTURE_GEN_T), glEnable(GL_TEXTURE_GEN_R);
        GLfloat buf[16] = {};
        glFeedbackBuffer(16, GL_4D_COLOR_TEXTURE, buf);
        glRenderMode(GL_FEEDBACK);
        glBegin(GL_POINTS);
        glNormal3fv(c.normal);
        glVertex3fv(c.pos);
        glEnd();
        ASSERT_GT(glRenderMode(GL_RENDER), 0);
        const GLfloat *tex = buf + 1 + 4 + 4;  // token, window position, colour
        for (int k = 0; k < 3; k++) EXPECT_NEAR(tex[k], c.want[k], 1e-5) << c.mode << " " << k;
        EXPECT_FLOAT_EQ(tex[3], 1.0f);
    }
    glTexGeni(GL_Q, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM) << "q has no reflection map";
    GLint v = 0;
    glGetTexGeniv(GL_R, GL_TEXTURE_GEN_MODE, &v);
    EXPECT_EQ(v, GL_REFLECTION_MAP);
}

// Drawn: a normal-mapped quad whose normal points down samples the -Y face.
TEST_F(Cube, NormalMapSamplesTheFaceTheNormalPointsAt) {
    loadFaces();
    for (GLenum coord : {GL_S, GL_T, GL_R}) glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
    glEnable(GL_TEXTURE_GEN_S), glEnable(GL_TEXTURE_GEN_T), glEnable(GL_TEXTURE_GEN_R);
    for (int f = 0; f < 6; f++) {
        GLfloat d[3];
        direction(f, -0.5f, -0.5f, d);
        glNormal3fv(d);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glVertex2f(0, 0), glVertex2f(8, 0), glVertex2f(8, 8), glVertex2f(0, 8);
        glEnd();
        EXPECT_EQ(red(pixel(4, 4)), 40 * f + 10) << f;
    }
}

}  // namespace
