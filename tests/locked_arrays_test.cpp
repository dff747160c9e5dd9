// Compiled vertex arrays: draws of a locked range reuse the vertices the first draw finished, and
// give what the same draws give unlocked, pixel for pixel and in feedback; glArrayElement
// between glBegin and glEnd makes its vertices afresh, as unlocked.
#include <functional>
#include <vector>

#include "raster_helpers.h"

namespace {

// Draws the same scene unlocked and then inside glLockArraysEXT, and demands identical bits from
// both, once as pixels and once as feedback values. The fixture owns two interleaved vertex sets
// and points the client arrays at one of them; a table of render states and a table of scenes are
// crossed by the single test at the end. Each capture saves the attributes and the matrix stacks,
// clears, draws and restores, so the locked run starts from the state the unlocked one had. The
// reuse counter in the context is read around the locked run, so a scene cannot pass by quietly
// skipping the path it is meant to cover.
const int kGrid = 9;  // kGrid x kGrid vertices

// Interleaved layout: the arrays are set with sizeof(Vert) as stride and the address of a member
// as start, so fields may move but their types must match the gl*Pointer calls in point().
struct Vert {
    GLfloat x, y, z;
    GLfloat nx, ny, nz;
    GLubyte r, g, b, a;
    GLfloat s, t;
};

// A bumpy sheet over most of the window, with coloured, textured, tilted vertices.
std::vector<Vert> sheet() {
    std::vector<Vert> v;
    for (int r = 0; r < kGrid; r++)
        for (int c = 0; c < kGrid; c++) {
            // u and w run from 0 to 1 inclusive because the divisor is kGrid - 1: column 8 gives 8
            // / 8 = 1, so the last column lands on x = 60 plus its bump.
            const GLfloat u = c / (GLfloat)(kGrid - 1), w = r / (GLfloat)(kGrid - 1);
            const GLfloat bump = sinf(u * 6.0f) * cosf(w * 5.0f);
            const GLfloat n[3] = {-0.5f * bump, 0.4f * (1.0f - bump), 1.0f};
            const GLfloat len = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // With bump in -1..1 the blue value stays within 1..255 and alpha within 200..255, so
            // the GLubyte casts do not wrap. Texture coordinates reach 2, so the 2 x 2 texture
            // repeats across the sheet.
            v.push_back({4 + 56 * u + 2 * bump, 4 + 56 * w, 0.4f * bump, n[0] / len, n[1] / len,
                         n[2] / len, (GLubyte)(255 * u), (GLubyte)(255 * w),
                         (GLubyte)(128 + 127 * bump), (GLubyte)(200 + 55 * u), 2 * u, 2 * w});
        }
    return v;
}

// Triangles of row band b (two rows of cells per band).
std::vector<GLushort> band(int b) {
    std::vector<GLushort> idx;
    // Band b spans vertex rows 2b to 2b + 2, that is indices 18b to 18b + 26, and yields 2 * 8 * 6
    // = 96 indices. Neighbouring bands share a vertex row: bands 0 and 1 both use 18..26.
    for (int r = 2 * b; r < 2 * b + 2 && r < kGrid - 1; r++)
        for (int c = 0; c < kGrid - 1; c++) {
            const GLushort i = (GLushort)(r * kGrid + c);
            const GLushort quad[6] = {i,
                                      (GLushort)(i + 1),
                                      (GLushort)(i + kGrid),
                                      (GLushort)(i + 1),
                                      (GLushort)(i + kGrid + 1),
                                      (GLushort)(i + kGrid)};
            idx.insert(idx.end(), quad, quad + 6);
        }
    return idx;
}

// The client arrays hold raw addresses into these vectors, so verts and moved must keep their size
// while they are pointed at. Scenes may edit moved in place but have to put it back for the next
// capture.
struct LockedArraysTest : RasterTest {
    std::vector<Vert> verts = sheet(), moved = sheet();
    GLuint texture = 0;

    void SetUp() override {
        RasterTest::SetUp();
        // The second set differs in position from the first, so a draw that kept vertices from the
        // old pointer shows up in the picture.
        for (Vert &m : moved) m.x += 3, m.y -= 2;
        point(verts.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        const GLubyte texels[4][4] = {
            {255, 255, 255, 255}, {40, 90, 200, 255}, {200, 60, 30, 255}, {255, 255, 255, 255}};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // Only level 0 is supplied, and the default minifying filter wants mipmaps; without this
        // line the texture would be incomplete and the textured states would draw untextured.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glEnable(GL_DEPTH_TEST);
    }
    void TearDown() override {
        glDeleteTextures(1, &texture);
        RasterTest::TearDown();
    }
    void point(const Vert *v) {
        glVertexPointer(3, GL_FLOAT, sizeof(Vert), &v->x);
        glNormalPointer(GL_FLOAT, sizeof(Vert), &v->nx);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vert), &v->r);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vert), &v->s);
    }
    // The band's triangle indices through glArrayElement between glBegin and glEnd.
    static void arrayElements(int b, GLenum mode = GL_TRIANGLES) {
        glBegin(mode);
        for (GLushort i : band(b)) glArrayElement(i);
        glEnd();
    }
    static void elements(int b, GLenum mode = GL_TRIANGLES) {
        const std::vector<GLushort> idx = band(b);
        glDrawElements(mode, (GLsizei)idx.size(), GL_UNSIGNED_SHORT, idx.data());
    }
    std::vector<GLuint> picture() const {
        return std::vector<GLuint>(color(), color() + width() * height());
    }
    // The scene drawn with the whole sheet locked (or the range given), or unlocked.
    void draw(const std::function<void()> &scene, bool lock, GLint first, GLsizei count) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (lock) glLockArraysEXT(first, count);
        scene();
        if (lock) glUnlockArraysEXT();
    }
    // The buffer has to be registered before feedback mode is entered, and the switch back to
    // GL_RENDER returns how many values were written. A scene must fit in the 65536 floats, since
    // an overflow returns -1. An unclipped triangle takes 2 + 3 * 12 = 38 values, so the 256
    // triangles of the twice-drawn bands need 9728.
    std::vector<GLfloat> feedback(const std::function<void()> &scene, bool lock, GLint first,
                                  GLsizei count) {
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer((GLsizei)buffer.size(), GL_4D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw(scene, lock, first, count);
        buffer.resize((size_t)glRenderMode(GL_RENDER));
        return buffer;
    }
};

// set runs once per scene inside the test's outer push, so it may change attributes, client state
// and the modelview matrix without undoing them.
struct RenderState {
    const char *name;
    std::function<void()> set;
};

// reuses is checked in both directions: true demands that the counter rises during the locked run,
// false demands that it stays put. The draw function gets the fixture because some scenes move the
// array pointers.
struct Scene {
    const char *name;
    GLint first, count;  // the locked range
    bool reuses;         // some vertex comes from the records
    std::function<void(LockedArraysTest &)> draw;
};

void lights() {
    const GLfloat position[4] = {0.3f, 0.5f, 1.0f, 0.0f}, diffuse[4] = {0.9f, 0.8f, 0.6f, 1};
    const GLfloat specular[4] = {1, 1, 1, 1};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // A w of 0 makes the light directional, and the position is transformed by the modelview
    // matrix current at this call.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20);
    // The default specular material is black, so without this the highlight would not appear.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
}

const RenderState kStates[] = {
    {"unlit", [] {}},
    {"lit",
     [] {
         lights();
         // Without colour material the vertex colours do not enter the lighting, so this state
         // also covers draws with the colour array off.
         glDisableClientState(GL_COLOR_ARRAY);
     }},
    {"lit two-sided with colour material",
     [] {
         lights();
         glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
         glEnable(GL_COLOR_MATERIAL);
     }},
    {"textured", [] { glEnable(GL_TEXTURE_2D); }},
    {"sphere map on a lit sheet",
     [] {
         lights();
         glEnable(GL_TEXTURE_2D);
         // Sphere mapping replaces s and t with values made from the eye-space position and
         // normal, so here the texture coordinates depend on the modelview matrix as well.
         glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
         glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
         glEnable(GL_TEXTURE_GEN_S);
         glEnable(GL_TEXTURE_GEN_T);
     }},
    {"clipped by the frustum and a user plane",
     [] {
         const GLdouble plane[4] = {1, 0.3, 0, -20};
         // The plane is fixed in eye space by the modelview matrix of this moment, so the
         // translation below moves the sheet and not the plane. A vertex survives if (x - 15) +
         // 0.3 * (y + 10) >= 20, that is x + 0.3y >= 32: a corner near (4, 4) is cut, one near
         // (60, 60) stays.
         glClipPlane(GL_CLIP_PLANE0, plane);
         glEnable(GL_CLIP_PLANE0);
         glTranslatef(-15, 10, 0);
     }},
    {"flat outlines",
     [] {
         glShadeModel(GL_FLAT);
         glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
     }},
    {"fog",
     [] {
         glEnable(GL_FOG);
         glFogi(GL_FOG_MODE, GL_LINEAR);
         // The linear factor is (0.5 - d) / 1, so distance 0.1 gives 0.4. Sheet depths stay within
         // 0.4 of zero, which keeps the factor between 0.1 and 0.9, unclamped, as long as the
         // modelview leaves z alone.
         glFogf(GL_FOG_START, -0.5f);
         glFogf(GL_FOG_END, 0.5f);
     }},
};

const GLsizei kAll = kGrid * kGrid;

const Scene kScenes[] = {
    {"bands drawn twice", 0, kAll, true,
     [](LockedArraysTest &) {
         for (int pass = 0; pass < 2; pass++)
             for (int b = 0; b < 4; b++) LockedArraysTest::elements(b);
     }},
    {"strips, fans, lines and points", 0, kAll, true,
     [](LockedArraysTest &) {
         glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * kGrid);
         glDrawArrays(GL_TRIANGLE_FAN, kGrid, 7);
         glDrawArrays(GL_LINE_LOOP, 3 * kGrid, kGrid);
         // The points revisit the vertices of the strip, fan and loop above, so records made for
         // one primitive type serve another.
         glDrawArrays(GL_POINTS, 0, kAll);
         LockedArraysTest::elements(1, GL_QUADS);
         LockedArraysTest::elements(2, GL_POLYGON);
         LockedArraysTest::elements(3, GL_LINES);
     }},
    {"glArrayElement", 0, kAll, false,
     [](LockedArraysTest &) {
         for (int pass = 0; pass < 2; pass++) LockedArraysTest::arrayElements(1);
     }},
    {"glArrayElement outside the locked range, and glVertex after it", kGrid * 2, kGrid * 2, false,
     [](LockedArraysTest &) {
         // The lock covers 18..35 while band 1 uses 18..44, so this call crosses the end of the
         // range; band 2, at 36..62, lies wholly outside it.
         LockedArraysTest::arrayElements(1);
         LockedArraysTest::arrayElements(2, GL_TRIANGLE_STRIP);
         glBegin(GL_TRIANGLES);  // the current values of the last element, then a vertex
         glArrayElement(kGrid * 2 + 3);
         glArrayElement(kGrid * 3 + 5);
         glVertex3f(50, 30, 0.1f);
         glEnd();
     }},
    {"current values between glArrayElement calls", 0, kAll, false,
     [](LockedArraysTest &) {
         glDisableClientState(GL_NORMAL_ARRAY);
         glDisableClientState(GL_COLOR_ARRAY);
         const std::vector<GLushort> idx = band(2);
         glBegin(GL_TRIANGLES);
         // Both values are set at k = 0, so nothing from before glBegin leaks in. Afterwards they
         // change at different steps: the normal set at k = 10 has x = 0.3 and holds to k = 14,
         // where the colour changes.
         for (size_t k = 0; k < idx.size(); k++) {
             if (k % 5 == 0) glNormal3f(0.1f * (GLfloat)(k % 7), 0.2f, 1);
             if (k % 7 == 0) glColor4f(0.2f, 0.9f, (GLfloat)(k % 3) / 3, 1);
             glArrayElement(idx[k]);
         }
         glEnd();
     }},
    {"glArrayElement after changes of an array's pointer and contents", 0, kAll, false,
     [](LockedArraysTest &t) {
         LockedArraysTest::arrayElements(3);
         t.point(t.moved.data());
         LockedArraysTest::arrayElements(3);
         // New contents between an unlock and a lock of the same range.
         GLint first = 0, count = 0;
         // The scene is not told whether it runs locked, so it asks; a count of 0 means unlocked,
         // and the unlock and relock below are skipped.
         glGetIntegerv(GL_ARRAY_ELEMENT_LOCK_FIRST_EXT, &first);
         glGetIntegerv(GL_ARRAY_ELEMENT_LOCK_COUNT_EXT, &count);
         if (count) glUnlockArraysEXT();
         const std::vector<Vert> kept = t.moved;
         // Edited in place and while unlocked: the array pointers stay valid, and the lock
         // promises that contents do not change while it holds.
         for (Vert &v : t.moved) v.y += 5, v.r = (GLubyte)(255 - v.r);
         if (count) glLockArraysEXT(first, count);
         LockedArraysTest::arrayElements(3);
         t.moved = kept;
         t.point(t.verts.data());
     }},
    {"indices outside the locked range", kGrid * 3, kGrid * 2, true,
     [](LockedArraysTest &) {
         // With 27..44 locked, bands 0 (0..26) and 3 (54..80) lie outside, while bands 1 and 2 mix
         // indices from both sides. The second strip below, 36..53, is also half in and half out.
         for (int b = 0; b < 4; b++) LockedArraysTest::elements(b);
         glDrawArrays(GL_TRIANGLE_STRIP, kGrid * 3, kGrid * 2);
         glDrawArrays(GL_TRIANGLE_STRIP, kGrid * 4, kGrid * 2);
     }},
    {"modelview change between draws", 0, kAll, true,
     [](LockedArraysTest &) {
         LockedArraysTest::elements(0);
         glRotatef(4, 0, 0, 1);
         // The same indices under a new matrix: any position kept from the first draw would show
         // unrotated.
         LockedArraysTest::elements(0);
         LockedArraysTest::elements(1);
     }},
    {"projection and viewport change between draws", 0, kAll, true,
     [](LockedArraysTest &) {
         LockedArraysTest::elements(1);
         glMatrixMode(GL_PROJECTION);
         glTranslatef(0.1f, 0, 0);
         glMatrixMode(GL_MODELVIEW);
         LockedArraysTest::elements(1);
         glViewport(8, 0, 48, 60);
         LockedArraysTest::elements(2);
     }},
    {"current values between draws", 0, kAll, true,
     [](LockedArraysTest &) {
         glDisableClientState(GL_NORMAL_ARRAY);
         glNormal3f(0, 0, 1);
         LockedArraysTest::elements(0);
         glNormal3f(0.6f, 0, 0.8f);
         // The colour and texture coordinate arrays are still on and supply these values per
         // vertex, so only the new normal may change the next draw. The colour starts to count
         // once its array is disabled below.
         glColor4f(0.2f, 0.9f, 0.4f, 1);
         glMultiTexCoord2fARB(GL_TEXTURE0_ARB, 0.3f, 0.7f);
         LockedArraysTest::elements(0);
         glDisableClientState(GL_COLOR_ARRAY);
         LockedArraysTest::elements(1);
         glColor4f(0.9f, 0.1f, 0.4f, 1);
         LockedArraysTest::elements(1);
     }},
    {"lights, materials and texture matrix between draws", 0, kAll, true,
     [](LockedArraysTest &) {
         LockedArraysTest::elements(2);
         const GLfloat position[4] = {-0.6f, 0.2f, 1.0f, 0.0f}, red[4] = {1, 0, 0, 1};
         glLightfv(GL_LIGHT0, GL_POSITION, position);
         glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, red);
         glMatrixMode(GL_TEXTURE);
         glScalef(2, 1, 1);
         glMatrixMode(GL_MODELVIEW);
         LockedArraysTest::elements(2);
     }},
    {"array pointer and enable changes between draws", 0, kAll, true,
     [](LockedArraysTest &t) {
         LockedArraysTest::elements(3);
         t.point(t.moved.data());
         LockedArraysTest::elements(3);
         // With the array off the texture coordinate comes from the current value, so band 2 is
         // drawn once that way and once more from the array, with positions from different vertex
         // sets.
         glDisableClientState(GL_TEXTURE_COORD_ARRAY);
         LockedArraysTest::elements(2);
         glEnableClientState(GL_TEXTURE_COORD_ARRAY);
         t.point(t.verts.data());
         LockedArraysTest::elements(2);
     }},
};

TEST_F(LockedArraysTest, LockedDrawsMatchUnlockedOnes) {
    for (const RenderState &state : kStates) {
        for (const Scene &scene : kScenes) {
            SCOPED_TRACE(std::string(state.name) + ", " + scene.name);
            auto run = [&] { scene.draw(*this); };
            const GLint first = scene.first;
            const GLsizei count = scene.count;
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
            // glPushAttrib does not save matrices, so the translation of the clipping state needs
            // its own push.
            glPushMatrix();
            state.set();
            // The picture, or the feedback as bit patterns.
            auto capture = [&](bool lock, bool inFeedback) {
                glPushAttrib(GL_ALL_ATTRIB_BITS);
                glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
                glMatrixMode(GL_TEXTURE);
                glPushMatrix();
                glMatrixMode(GL_PROJECTION);
                glPushMatrix();
                glMatrixMode(GL_MODELVIEW);
                glPushMatrix();
                std::vector<GLuint> out;
                if (inFeedback) {
                    const std::vector<GLfloat> f = feedback(run, lock, first, count);
                    out.resize(f.size());
                    // Comparing bits is stricter than comparing floats: 0.0 and -0.0 differ, and
                    // equal NaN patterns match.
                    memcpy(out.data(), f.data(), f.size() * sizeof(GLfloat));
                } else {
                    draw(run, lock, first, count);
                    out = picture();
                }
                glPopMatrix();
                glMatrixMode(GL_PROJECTION);
                glPopMatrix();
                glMatrixMode(GL_TEXTURE);
                glPopMatrix();
                glMatrixMode(GL_MODELVIEW);
                glPopClientAttrib();
                glPopAttrib();
                return out;
            };
            for (bool inFeedback : {false, true}) {
                const std::vector<GLuint> expected = capture(false, inFeedback);
                // Guards against a comparison of two blank results; an empty feedback result fails
                // too, as it equals the empty vector built here.
                EXPECT_NE(expected, std::vector<GLuint>(expected.size(), 0u));
                // Read after the unlocked capture, so the difference counts only what the locked
                // capture reused.
                const GLuint reusedBefore = ctx->vertexArray.locked.reused;
                EXPECT_EQ(capture(true, inFeedback), expected) << (inFeedback ? "feedback" : "");
                EXPECT_EQ(ctx->vertexArray.locked.reused > reusedBefore, scene.reuses);
            }
            glPopMatrix();
            glPopClientAttrib();
            glPopAttrib();
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
    }
}

}  // namespace
