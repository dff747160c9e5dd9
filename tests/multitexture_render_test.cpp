// Two texture units through the whole pipeline: a base texture on one unit and a light map on
// another (GL_MODULATE on both; the light map's coordinates generated and moved by that unit's
// texture matrix) render like the product of the two single-unit renders, for every kind of
// primitive (pixel rectangles and bitmaps at the raster position's coordinates) and for units
// other than 0 and 1.
#include <string.h>

#include <functional>
#include <vector>

#include "raster_helpers.h"

namespace {

// The draw callbacks send their vertex coordinates through baseCoord, which reads baseUnit at the
// moment of drawing. render can therefore move the base texture to another unit without the
// callbacks knowing.
struct TwoUnits : RasterTest {
    GLuint base = 0, light = 0;
    GLenum baseUnit = GL_TEXTURE0_ARB, lightUnit = GL_TEXTURE1_ARB;

    void SetUp() override {
        RasterTest::SetUp();
        // The bitmap test passes eight rows of one byte each. With the default alignment of 4, GL
        // would step four bytes per row and read past the end of that array.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        std::vector<GLubyte> img;
        // Red and green run from 16 to 240 and blue stays at 200, so no texel is black or white.
        // expectProduct relies on both.
        for (int j = 0; j < 8; j++)
            for (int i = 0; i < 8; i++)
                img.insert(img.end(), {(GLubyte)(32 * i + 16), (GLubyte)(32 * j + 16), 200});
        glGenTextures(1, &base);
        glBindTexture(GL_TEXTURE_2D, base);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
        std::vector<GLubyte> lum;
        // Values run from 40 at (0, 0) to 250 at (3, 3), short of 255, so the light map has no
        // white texel either.
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 4; i++) lum.push_back((GLubyte)(50 * i + 20 * j + 40));
        glGenTextures(1, &light);
        glBindTexture(GL_TEXTURE_2D, light);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 4, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     lum.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }

    // The light map's unit: object-linear coordinates across the window, then its own texture
    // matrix (scaled, turned and shifted).
    void setUpLightUnit(GLenum unit) {
        // Generation state and the texture matrix both belong to the active unit, so this
        // selection has to come before the rest.
        glActiveTextureARB(unit);
        const GLfloat sPlane[4] = {1.0f / 64, 0, 0, 0}, tPlane[4] = {0, 1.0f / 64, 0, 0};
        for (GLenum c : {GL_S, GL_T}) glTexGeni(c, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glMatrixMode(GL_TEXTURE);
        // The last call acts on the coordinates first: scale, then turn, then shift. Object point
        // (64, 0) generates (1, 0), which becomes (1.5, 0), then about (1.30, 0.75), then about
        // (1.42, 1.0). The calls multiply onto the current matrix, so resetUnits must have loaded
        // the identity beforehand.
        glTranslatef(0.125f, 0.25f, 0);
        glRotatef(30, 0, 0, 1);
        glScalef(1.5f, 1.5f, 1);
        glMatrixMode(GL_MODELVIEW);
    }

    // Leaves the given unit active and its texture matrix and generation as they were; those come
    // from resetUnits or setUpLightUnit.
    void useUnit(GLenum unit, GLuint tex) {
        glActiveTextureARB(unit);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
    }

    void resetUnits() {
        // Counting down leaves unit 0 active at the end. Bindings stay in place, which does no
        // harm while texturing is disabled on the unit.
        for (int u = 3; u >= 0; u--) {
            glActiveTextureARB(GL_TEXTURE0_ARB + u);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
        }
    }

    // The base texture's coordinates of a vertex at window (x, y).
    void baseCoord(GLfloat x, GLfloat y) { glMultiTexCoord2fARB(baseUnit, x / 48.0f, y / 40.0f); }

    // Passing 0 for a unit leaves that texture out of the render. The result is a copy of the
    // colour buffer, because the next render clears and redraws the same memory.
    std::vector<GLuint> render(const std::function<void()> &draw, GLenum onBase, GLenum onLight) {
        glClear(GL_COLOR_BUFFER_BIT);
        resetUnits();
        // Without a base texture the callbacks still issue coordinates, so these go to unit 3,
        // away from the light map in the renders that leave the base out.
        baseUnit = onBase ? onBase : GL_TEXTURE3_ARB;
        if (onBase) useUnit(onBase, base);
        if (onLight) useUnit(onLight, light), setUpLightUnit(onLight);
        // With GL_MODULATE a white primitive takes on the texel colour itself, so a single-texture
        // render yields the plain factor that expectProduct multiplies.
        glColor3f(1, 1, 1);
        draw();
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        return std::vector<GLuint>(color(), color() + width() * height());
    }

    // Every pixel of the render with the base texture on one unit and the light map on another
    // against the product of the renders with each alone on unit 0; returns the number of
    // pixels the primitive covered.
    int expectProduct(const std::function<void()> &draw, GLenum onBase = GL_TEXTURE0_ARB,
                      GLenum onLight = GL_TEXTURE1_ARB) {
        const std::vector<GLuint> first = render(draw, GL_TEXTURE0_ARB, 0);
        const std::vector<GLuint> second = render(draw, 0, GL_TEXTURE0_ARB);
        const std::vector<GLuint> both = render(draw, onBase, onLight);
        int covered = 0, bad = 0, untextured = 0;
        for (size_t i = 0; i < both.size(); i++) {
            // Zero stands for a pixel that was not drawn. The base texture's blue of 200 keeps a
            // textured pixel from being mistaken for one.
            if (!first[i]) continue;
            covered++;
            // neither texture has a white texel: a white pixel was not textured
            untextured += (first[i] & 0xFFFFFF) == 0xFFFFFF || (second[i] & 0xFFFFFF) == 0xFFFFFF;
            // The three low bytes are compared as separate channels; the top byte is ignored.
            for (int shift : {0, 8, 16}) {
                // A difference of up to 1 allows for rounding to 8 bits. Factors 200 and 100 give
                // 78.43, so 78 and 79 pass while 77 fails.
                const double a = (both[i] >> shift) & 0xFF, b = (first[i] >> shift) & 0xFF,
                             c = (second[i] >> shift) & 0xFF;
                // bad counts channels, not pixels, and goes up on each mismatch because the
                // increment is evaluated whenever the first condition holds. Only the first five
                // are printed.
                if (fabs(a - b * c / 255.0) > 1.0 && bad++ < 5)
                    ADD_FAILURE() << "pixel " << i % width() << "," << i / width() << " got " << a
                                  << ", product " << b * c / 255.0;
            }
        }
        EXPECT_EQ(bad, 0);
        EXPECT_EQ(untextured, 0);
        // Callers compare this with a minimum; otherwise a primitive that drew nothing would pass
        // with no pixel compared.
        return covered;
    }
};

// The draw functions are lambdas without captures, so that they convert to plain function
// pointers, and they get the fixture as an argument. minCovered is set below the expected coverage
// to leave room for rasterization details.
const struct Primitive {
    const char *name;
    void (*draw)(TwoUnits *t);
    int minCovered;
} kPrimitives[] = {
    {"triangles",
     [](TwoUnits *t) {
         glBegin(GL_TRIANGLE_FAN);
         // The quadrilateral has an area of 3422 pixels, against the required 3000.
         const GLfloat v[4][2] = {{2, 3}, {62, 1}, {60, 61}, {1, 58}};
         // glVertex takes the coordinates current at that moment, so baseCoord has to come first.
         // At x = 62 the base coordinate is 62 / 48, about 1.29, so the texture also repeats.
         for (const auto &p : v) t->baseCoord(p[0], p[1]), glVertex2f(p[0], p[1]);
         glEnd();
     },
     3000},
    {"lines",
     [](TwoUnits *t) {
         glBegin(GL_LINES);
         // Eleven lines, each rising by 20. Those starting at y = 44 or higher end above 64, so
         // lines leaving the window are drawn too.
         for (int y = 2; y < 64; y += 6) {
             t->baseCoord(1, y), glVertex2f(1, y + 0.5f);
             t->baseCoord(63, y + 20), glVertex2f(63, y + 20.5f);
         }
         glEnd();
     },
     300},
    {"wide points",
     [](TwoUnits *t) {
         glPointSize(3);
         glBegin(GL_POINTS);
         // A 9 by 9 grid of points three pixels wide and seven apart, so they do not overlap: 81 *
         // 9 = 729 pixels.
         for (int y = 2; y < 64; y += 7)
             for (int x = 2; x < 64; x += 7) t->baseCoord(x, y), glVertex2f(x + 0.5f, y + 0.5f);
         glEnd();
         // Point size outlives the callback and resetUnits does not restore it.
         glPointSize(1);
     },
     400},
    {"pixel rectangles",
     [](TwoUnits *t) {
         static const std::vector<GLubyte> white(10 * 10 * 4, 255);
         // Five positions each way, 1 to 53, give 25 rectangles and 2500 pixels. The source is
         // white for the same reason as the vertex colour in render.
         for (int y = 1; y < 60; y += 13)
             for (int x = 1; x < 60; x += 13) {
                 // glRasterPos captures the current coordinates, so they must be set before it.
                 // The whole rectangle is then textured with that one coordinate.
                 t->baseCoord(x, y);
                 glRasterPos2f(x + 0.5f, y + 0.5f);
                 glDrawPixels(10, 10, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
             }
     },
     2000},
    {"bitmaps",
     [](TwoUnits *t) {
         static const GLubyte ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
         // Six positions each way, 3 to 58, make 36 bitmaps of 64 pixels. Those at 58 extend to
         // column or row 65.
         for (int y = 3; y < 60; y += 11)
             for (int x = 3; x < 60; x += 11) {
                 t->baseCoord(x, y);
                 glRasterPos2f(x + 0.5f, y + 0.5f);
                 glBitmap(8, 8, 0, 0, 0, 0, ones);
             }
     },
     1500},
};

TEST_F(TwoUnits, LightMapOverBaseTextureIsTheProductOfTheSingleRenders) {
    for (const Primitive &p : kPrimitives) {
        SCOPED_TRACE(p.name);
        EXPECT_GE(expectProduct([&] { p.draw(this); }), p.minCovered);
    }
}

TEST_F(TwoUnits, AnyPairOfUnitsCombinesTheSame) {
    // The first pair leaves unit 0 idle below both textures; the second puts the light map on a
    // lower unit than the base. Multiplication commutes, so the expected product is the same.
    const GLenum pairs[][2] = {{GL_TEXTURE1_ARB, GL_TEXTURE3_ARB},
                               {GL_TEXTURE2_ARB, GL_TEXTURE0_ARB}};
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair[0] - GL_TEXTURE0_ARB);
        EXPECT_GE(expectProduct([&] { kPrimitives[0].draw(this); }, pair[0], pair[1]), 3000);
    }
}

// Vertices beyond the window: the clipper must carry the coordinates of every unit.
TEST_F(TwoUnits, ClippedPolygonsCarryEveryUnitsCoordinates) {
    // Unit 1 stays disabled between the two textures. No vertex is inside the window, so the
    // visible corners all get their coordinates from clipping.
    EXPECT_GE(expectProduct(
                  [&] {
                      glBegin(GL_TRIANGLES);
                      baseCoord(-40, -30), glVertex2f(-40, -30);
                      baseCoord(100, 10), glVertex2f(100, 10);
                      baseCoord(20, 110), glVertex2f(20, 110);
                      glEnd();
                  },
                  GL_TEXTURE0_ARB, GL_TEXTURE2_ARB),
              3000);
}

// A line running out of the window is completed (coordinates generated) before it is cut:
// inside the window it draws the same pixels as the same line stopping short of the edge.
TEST_F(TwoUnits, ClippedLinesGenerateCoordinatesAtTheirEnds) {
    auto line = [&](GLfloat x1, GLfloat y1) {
        // Captures by value, since x1 and y1 are gone by the time render calls the returned
        // function.
        return [=] {
            glBegin(GL_LINES);
            glVertex2f(1, 40.5f);
            glVertex2f(x1, y1);
            glEnd();
        };
    };
    // Both lines rise by a quarter pixel per column, 10 over 40 and 50 over 200, so they lie on
    // the same path. No coordinates are given: s and t come entirely from generation.
    const std::vector<GLuint> inside = render(line(41, 50.5f), 0, GL_TEXTURE1_ARB);
    const std::vector<GLuint> cut = render(line(201, 90.5f), 0, GL_TEXTURE1_ARB);
    int compared = 0;
    // Columns from 40 on are left out, so the short line's own end point does not affect the
    // comparison.
    for (size_t i = 0; i < inside.size(); i++)
        if (inside[i] && i % width() < 40) {
            EXPECT_EQ(cut[i], inside[i]) << i % width() << "," << i / width();
            compared++;
        }
    EXPECT_GE(compared, 30);
}

// Coordinate arrays per unit through glClientActiveTextureARB draw what the same coordinates
// given by glMultiTexCoord draw, by every array call, interleaved, and from a display list.
struct UnitArrays : TwoUnits {
    GLfloat xyz[4][3] = {{3, 2, 0}, {61, 5, 0}, {4, 60, 0}, {59, 62, 0}};
    // The first set goes to the base texture's unit and the second to the light map's. They
    // differ, so swapped or shared arrays change the picture.
    GLfloat st[2][4][2] = {{{0, 0}, {1.5f, 0}, {0, 1.25f}, {1.5f, 1.25f}},
                           {{0.2f, 0.1f}, {0.9f, 0.3f}, {0.1f, 0.8f}, {1.1f, 0.9f}}};
    // A member rather than a local of pointArrays, because GL keeps only the pointer and reads the
    // data when drawing.
    GLfloat interleaved[4][5];  // T2F_V3F of the second unit

    // Unlike render, this does not call setUpLightUnit, so the light map uses the coordinates
    // supplied to its unit unchanged.
    void useUnits(GLenum a, GLenum b) {
        resetUnits();
        useUnit(a, base);
        useUnit(b, light);
    }
    // Draws the reference picture. It leaves the last vertex's coordinates current, so an array
    // call that failed to deliver a unit's array would draw with that constant instead.
    std::vector<GLuint> immediate(GLenum a, GLenum b) {
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLE_STRIP);
        for (int v = 0; v < 4; v++) {
            glMultiTexCoord2fvARB(a, st[0][v]);
            glMultiTexCoord2fvARB(b, st[1][v]);
            glVertex3fv(xyz[v]);
        }
        glEnd();
        return std::vector<GLuint>(color(), color() + width() * height());
    }
    void pointArrays(GLenum a, GLenum b, bool interleave) {
        glClientActiveTextureARB(a);
        glTexCoordPointer(2, GL_FLOAT, 0, st[0]);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTextureARB(b);
        if (interleave) {
            for (int v = 0; v < 4; v++) {
                // Two floats of coordinates, then three of position: 20 bytes per vertex with no
                // gap, which is what a stride of 0 means to glInterleavedArrays.
                memcpy(interleaved[v], st[1][v], 8);
                memcpy(interleaved[v] + 2, xyz[v], 12);
            }
            // This sets the coordinate array of the selected client unit only, so unit b must be
            // selected here and unit a's array stays enabled.
            glInterleavedArrays(GL_T2F_V3F, 0, interleaved);
        } else {
            glTexCoordPointer(2, GL_FLOAT, 0, st[1]);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glVertexPointer(3, GL_FLOAT, 0, xyz);
            glEnableClientState(GL_VERTEX_ARRAY);
        }
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
};

TEST_F(UnitArrays, EveryArrayCallDeliversEachUnitsCoordinates) {
    // Static, so the captureless lambda below can use it.
    static const GLubyte order[4] = {0, 1, 2, 3};
    const struct {
        const char *name;
        bool interleave, list;
        void (*draw)();
    } calls[] = {
        {"DrawArrays", false, false, [] { glDrawArrays(GL_TRIANGLE_STRIP, 0, 4); }},
        {"DrawElements", false, false,
         [] { glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_BYTE, order); }},
        {"ArrayElement", false, false,
         [] {
             glBegin(GL_TRIANGLE_STRIP);
             for (int v = 0; v < 4; v++) glArrayElement(v);
             glEnd();
         }},
        {"interleaved", true, false, [] { glDrawArrays(GL_TRIANGLE_STRIP, 0, 4); }},
        {"ArrayElement interleaved", true, false,
         [] {
             glBegin(GL_TRIANGLE_STRIP);
             for (int v = 0; v < 4; v++) glArrayElement(v);
             glEnd();
         }},
        {"DrawArrays in a list", false, true, [] { glDrawArrays(GL_TRIANGLE_STRIP, 0, 4); }},
        {"ArrayElement in a list", true, true,
         [] {
             glBegin(GL_TRIANGLE_STRIP);
             for (int v = 0; v < 4; v++) glArrayElement(v);
             glEnd();
         }},
    };
    const GLenum pairs[][2] = {{GL_TEXTURE0_ARB, GL_TEXTURE1_ARB},
                               {GL_TEXTURE2_ARB, GL_TEXTURE3_ARB},
                               {GL_TEXTURE3_ARB, GL_TEXTURE0_ARB}};
    for (const auto &pair : pairs)
        for (const auto &c : calls) {
            SCOPED_TRACE(testing::Message() << c.name << ", units " << pair[0] - GL_TEXTURE0_ARB
                                            << " and " << pair[1] - GL_TEXTURE0_ARB);
            useUnits(pair[0], pair[1]);
            const std::vector<GLuint> want = immediate(pair[0], pair[1]);
            // Saves the client state with no arrays set up by this case, so that the pop keeps one
            // case's arrays from reaching the next.
            glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
            pointArrays(pair[0], pair[1], c.interleave);
            glClear(GL_COLOR_BUFFER_BIT);
            if (c.list) {
                glNewList(1, GL_COMPILE);
                c.draw();
                glEndList();
                glPopClientAttrib();  // the list holds the elements, not the arrays
                // Balances the pop after the branch, which runs for both paths.
                glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
                glCallList(1);
            } else {
                c.draw();
            }
            glPopClientAttrib();
            EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
            int differ = 0;
            // The comparison is exact: identical coordinates must give identical pixels, however
            // they were submitted.
            for (size_t i = 0; i < want.size(); i++) differ += color()[i] != want[i];
            EXPECT_EQ(differ, 0);
        }
}

}  // namespace
