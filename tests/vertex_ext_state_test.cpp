// The vertex-stage state of OpenGL 1.2 to 1.4 and its extensions: transposed matrix loads,
// window positions, point parameters, the secondary colour and fog coordinate, the colour
// control and GL_RESCALE_NORMAL; their queries, attribute stacks, lists and errors.
#include <GL/gl.h>
#include <math.h>
#include <string.h>
#include <vexa/offscreen.h>

#include <string>
#include <vector>

#include "raster_helpers.h"

namespace {

// Drives the GL through plain API calls and reads the effect back, either with the state queries
// or by counting and sampling drawn pixels. The tests share the GL state of the fixture's context,
// so where a call under test might do nothing unnoticed, a different value is set first. Variants
// of a call sit in tables of captureless lambdas, run by one loop with the expected value or error
// beside them. Expected errors are taken with glGetError straight after the call, which clears the
// flag for the next check. A derived fixture swaps in its own matrices for the point-size tests,
// and the last test makes and destroys a context of its own.
struct VertexExtState : RasterTest {
    // Queries into 16 floats, room for a matrix, the longest state read here, because glGetFloatv
    // writes as many values as pname has, whatever n says. The result is then cut to n, so asking
    // for 3 values of a colour drops its alpha. The fill of -99 makes a refused query show up as a
    // mismatch. Keep n at 16 or less.
    std::vector<GLfloat> getf(GLenum pname, int n) {
        std::vector<GLfloat> v(16, -99.0f);
        glGetFloatv(pname, v.data());
        v.resize(n);
        return v;
    }
};

// Sixteen different values, so that a swapped pair of elements cannot go unnoticed. They are small
// integers, which floats hold exactly, so results can be compared without a tolerance.
const GLfloat kRows[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Moves the element at row r, column c from index 4r + c to 4c + r: the 2 at index 1 of kRows
// lands at index 4. Applying it twice gives the input back, so it serves both to build the
// column-order matrix and to predict a transposed query. The pointer must lead to 16 floats.
std::vector<GLfloat> transposed(const GLfloat *m) {
    std::vector<GLfloat> t(16);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) t[4 * c + r] = m[4 * r + c];
    return t;
}

// Every transposed load and multiply, in its extension and core name, equals the plain call on
// the transposed matrix, on each matrix; the transposed queries read the matrix back by rows.
TEST_F(VertexExtState, TransposedLoadsEqualPlainLoadsOfTheTranspose) {
    // Static storage lets the captureless lambdas below name the array; a lambda with a capture
    // would not convert to the plain function pointer in the table.
    static GLdouble rowsD[16];
    for (int k = 0; k < 16; k++) rowsD[k] = kRows[k];
    // The mult flag says whether the call multiplies onto the current matrix or replaces it, which
    // decides how the expected matrix is built.
    struct Case {
        const char *name;
        void (*call)();
        bool mult;
    } cases[] = {
        {"glLoadTransposeMatrixfARB", [] { glLoadTransposeMatrixfARB(kRows); }, false},
        {"glLoadTransposeMatrixf", [] { glLoadTransposeMatrixf(kRows); }, false},
        {"glLoadTransposeMatrixdARB", [] { glLoadTransposeMatrixdARB(rowsD); }, false},
        {"glLoadTransposeMatrixd", [] { glLoadTransposeMatrixd(rowsD); }, false},
        {"glMultTransposeMatrixfARB", [] { glMultTransposeMatrixfARB(kRows); }, true},
        {"glMultTransposeMatrixf", [] { glMultTransposeMatrixf(kRows); }, true},
        {"glMultTransposeMatrixdARB", [] { glMultTransposeMatrixdARB(rowsD); }, true},
        {"glMultTransposeMatrixd", [] { glMultTransposeMatrixd(rowsD); }, true},
    };
    // Ties each matrix mode to its two queries, the column-order one and the transposed one.
    const struct {
        GLenum mode, plain, transpose;
    } matrices[] = {
        {GL_MODELVIEW, GL_MODELVIEW_MATRIX, GL_TRANSPOSE_MODELVIEW_MATRIX_ARB},
        {GL_PROJECTION, GL_PROJECTION_MATRIX, GL_TRANSPOSE_PROJECTION_MATRIX_ARB},
        {GL_TEXTURE, GL_TEXTURE_MATRIX, GL_TRANSPOSE_TEXTURE_MATRIX_ARB},
    };
    const std::vector<GLfloat> t = transposed(kRows);
    for (const auto &m : matrices)
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            glMatrixMode(m.mode);
            glLoadIdentity();
            // A rotation as the starting matrix tells the two kinds of call apart: a load must
            // wipe it out, a multiply must keep it as the left factor. From the identity both
            // would give the same result.
            glRotatef(30, 0, 0, 1);
            // For a load the rotation is dropped again, so the expected matrix is the transpose
            // alone; for a multiply it is the rotation times the transpose.
            if (!c.mult) glLoadIdentity();
            glMultMatrixf(t.data());
            const std::vector<GLfloat> want = getf(m.plain, 16);
            // Sets up the same rotation again for the call under test, this time also for the
            // loads, which have to discard it themselves.
            glLoadIdentity();
            glRotatef(30, 0, 0, 1);
            c.call();
            // The comparison is exact, so the transposed calls have to end in the same float
            // results as glMultMatrixf, the double forms included.
            EXPECT_EQ(getf(m.plain, 16), want);
            EXPECT_EQ(getf(m.transpose, 16), transposed(want.data()));
            EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        }
    glMatrixMode(GL_MODELVIEW);
}

// GL_COMPILE records without executing, and the identity is loaded before glCallList, so the
// expected matrix can only come from replaying the list.
TEST_F(VertexExtState, TransposedLoadIsRecordedInLists) {
    glMatrixMode(GL_MODELVIEW);
    glNewList(1, GL_COMPILE);
    glLoadTransposeMatrixfARB(kRows);
    glEndList();
    glLoadIdentity();
    glCallList(1);
    EXPECT_EQ(getf(GL_MODELVIEW_MATRIX, 16), transposed(kRows));
    glLoadIdentity();
}

// glWindowPos puts the raster position where glRasterPos puts it under a pixel-aligned
// projection, with the current colour and texture coordinates; every form takes its values.
TEST_F(VertexExtState, WindowPosMatchesRasterPosUnderPixelAlignedMatrices) {
    // The colour and the texture coordinates have components that differ from each other, so a
    // mixed-up order would show in the comparisons below.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glTexCoord4f(0.5f, 0.25f, 2.0f, 1.0f);
    // The reference result: the object z is chosen so that the raster position comes out at window
    // depth 0.25, the value later given directly to glWindowPos3fARB.
    glRasterPos3f(12.0f, 20.0f, objZ(0.25f));
    const std::vector<GLfloat> pos = getf(GL_CURRENT_RASTER_POSITION, 4);
    const std::vector<GLfloat> col = getf(GL_CURRENT_RASTER_COLOR, 4);
    const std::vector<GLfloat> tex = getf(GL_CURRENT_RASTER_TEXTURE_COORDS, 4);
    // With the position invalid beforehand, the valid flag checked below must have been set by
    // glWindowPos itself.
    glRasterPos2f(-500.0f, 0.0f);  // outside: invalid
    glWindowPos3fARB(12.0f, 20.0f, 0.25f);
    EXPECT_EQ(getf(GL_CURRENT_RASTER_POSITION_VALID, 1)[0], 1.0f);
    const std::vector<GLfloat> got = getf(GL_CURRENT_RASTER_POSITION, 4);
    // The reference position went through the matrices and the viewport and may carry rounding,
    // hence the tolerance. Colour and texture coordinates are compared exactly.
    for (int k = 0; k < 4; k++) EXPECT_NEAR(got[k], pos[k], 1e-6) << k;
    EXPECT_EQ(getf(GL_CURRENT_RASTER_COLOR, 4), col);
    EXPECT_EQ(getf(GL_CURRENT_RASTER_TEXTURE_COORDS, 4), tex);
    EXPECT_EQ(getf(GL_CURRENT_RASTER_DISTANCE, 1)[0], 0.0f);

    // The vectors hold a third component that the two-component forms must not read: 2dv is given
    // 0.5 as its third element and still has to yield depth 0.
    static const GLdouble d[3] = {3, 4, 0.5};
    static const GLfloat f[3] = {3, 4, 0.5f};
    // Integer coordinates are taken as plain numbers and not scaled to the type's range, so a
    // depth of 1 stays 1.
    static const GLint i[3] = {3, 4, 1};
    static const GLshort s[3] = {3, 4, 1};
    // Each form is to arrive at x = 3, y = 4; z is the depth expected from it.
    const struct {
        const char *name;
        void (*call)();
        GLfloat z;
    } forms[] = {
        {"2d", [] { glWindowPos2dARB(3, 4); }, 0},
        {"2dv", [] { glWindowPos2dvARB(d); }, 0},
        {"2f", [] { glWindowPos2fARB(3, 4); }, 0},
        {"2fv", [] { glWindowPos2fvARB(f); }, 0},
        {"2i", [] { glWindowPos2iARB(3, 4); }, 0},
        {"2iv", [] { glWindowPos2ivARB(i); }, 0},
        {"2s", [] { glWindowPos2sARB(3, 4); }, 0},
        {"2sv", [] { glWindowPos2svARB(s); }, 0},
        {"3d", [] { glWindowPos3dARB(3, 4, 0.5); }, 0.5f},
        {"3dv", [] { glWindowPos3dvARB(d); }, 0.5f},
        {"3f", [] { glWindowPos3fARB(3, 4, 0.5f); }, 0.5f},
        {"3fv", [] { glWindowPos3fvARB(f); }, 0.5f},
        {"3i", [] { glWindowPos3iARB(3, 4, 1); }, 1},
        {"3iv", [] { glWindowPos3ivARB(i); }, 1},
        {"3s", [] { glWindowPos3sARB(3, 4, 1); }, 1},
        {"3sv", [] { glWindowPos3svARB(s); }, 1},
        {"core 2f", [] { glWindowPos2f(3, 4); }, 0},
        {"core 3iv", [] { glWindowPos3iv(i); }, 1},
        // depth is clamped to [0, 1] before the depth range
        {"3f far", [] { glWindowPos3f(3, 4, 7.0f); }, 1},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        // Moves the position away first, so that a form which does nothing fails instead of
        // passing on its predecessor's result.
        glWindowPos2f(0, 0);
        form.call();
        EXPECT_EQ(getf(GL_CURRENT_RASTER_POSITION, 4), (std::vector<GLfloat>{3, 4, form.z, 1}));
    }
}

// glRasterPos would run the colour through lighting; glWindowPos has to take the current colour as
// it is, even with GL_LIGHTING on.
TEST_F(VertexExtState, WindowPosIsNotLitAndDrawsWhereItSays) {
    glEnable(GL_LIGHTING);
    glColor3f(0.0f, 1.0f, 0.0f);
    glWindowPos2i(5, 6);
    EXPECT_EQ(getf(GL_CURRENT_RASTER_COLOR, 4), (std::vector<GLfloat>{0, 1, 0, 1}));
    glDisable(GL_LIGHTING);
    // Bitmap rows are read from the highest bit down by default, so 0x80 sets the single pixel of
    // this 1 by 1 bitmap.
    const GLubyte one = 0x80;
    // Origin and move are zero, so the pixel lands exactly at the raster position (5, 6). The
    // count below also proves that nothing else was touched, which relies on an image that starts
    // as zeros.
    glBitmap(1, 1, 0, 0, 0, 0, &one);
    EXPECT_EQ(green(pixel(5, 6)), 255);
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 1);
}

TEST_F(VertexExtState, WindowPosInListsAndInsideBeginEnd) {
    glNewList(1, GL_COMPILE);
    glWindowPos2fARB(7, 9);
    glEndList();
    // Leaves a position other than (7, 9), so the next query shows the list's work.
    glWindowPos2f(0, 0);
    glCallList(1);
    EXPECT_EQ(getf(GL_CURRENT_RASTER_POSITION, 2), (std::vector<GLfloat>{7, 9}));
    glBegin(GL_POINTS);
    // Not allowed between glBegin and glEnd: the call must raise the error and leave the position
    // from the list alone. The error is read after glEnd because glGetError is itself not
    // permitted inside the pair.
    glWindowPos2f(1, 1);
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(getf(GL_CURRENT_RASTER_POSITION, 2), (std::vector<GLfloat>{7, 9}));
}

// The maximum of 10 is this implementation's own limit; the other initial values are those the GL
// prescribes. Attenuation (1, 0, 0) gives the factor 1 / sqrt(1) = 1 at any distance, so points
// keep their size.
TEST_F(VertexExtState, PointParametersDefaultsSettersAndErrors) {
    EXPECT_EQ(getf(GL_POINT_SIZE_MIN_ARB, 1)[0], 0.0f);
    EXPECT_EQ(getf(GL_POINT_SIZE_MAX_ARB, 1)[0], 10.0f);
    EXPECT_EQ(getf(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 1)[0], 1.0f);
    EXPECT_EQ(getf(GL_POINT_DISTANCE_ATTENUATION_ARB, 3), (std::vector<GLfloat>{1, 0, 0}));
    glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 2.0f);
    glPointParameterf(GL_POINT_SIZE_MAX_ARB, 6.0f);
    // These values are exact in binary, so they can be compared for equality. Extension and core
    // names are mixed on purpose of coverage: both must write the same state.
    const GLfloat threshold = 3.0f, att[3] = {0.5f, 0.25f, 0.125f};
    glPointParameterfvARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, &threshold);
    glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION_ARB, att);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const std::vector<GLfloat> set = {2, 6, 3, 0.5f, 0.25f, 0.125f};
    // Collects the six values in the order of the set vector: minimum, maximum, threshold, then
    // the three attenuation factors.
    auto all = [&] {
        std::vector<GLfloat> v = getf(GL_POINT_SIZE_MIN_ARB, 1);
        v.push_back(getf(GL_POINT_SIZE_MAX_ARB, 1)[0]);
        v.push_back(getf(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 1)[0]);
        for (GLfloat a : getf(GL_POINT_DISTANCE_ATTENUATION_ARB, 3)) v.push_back(a);
        return v;
    };
    EXPECT_EQ(all(), set);
    // Refused calls with their errors. Attenuation has three components and so exists only in the
    // vector form, while GL_POINT_SIZE and GL_FOG_COLOR are real GL names that are not point
    // parameters.
    const struct {
        const char *name;
        void (*call)();
        GLenum error;
    } bad[] = {
        {"negative min", [] { glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, -1.0f); },
         GL_INVALID_VALUE},
        {"NaN max", [] { glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, NAN); }, GL_INVALID_VALUE},
        {"scalar attenuation",
         [] { glPointParameterfARB(GL_POINT_DISTANCE_ATTENUATION_ARB, 2.0f); }, GL_INVALID_ENUM},
        {"bad name", [] { glPointParameterfARB(GL_POINT_SIZE, 2.0f); }, GL_INVALID_ENUM},
        {"bad vector name", [] { glPointParameterfvARB(GL_FOG_COLOR, kRows); }, GL_INVALID_ENUM},
        {"inside begin",
         [] {
             // The pair is closed inside the lambda, so that the loop can call glGetError and the
             // queries legally.
             glBegin(GL_POINTS);
             glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 1.0f);
             glEnd();
         },
         GL_INVALID_OPERATION},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.name);
        b.call();
        EXPECT_EQ(glGetError(), b.error);
        // After each refusal the whole group is compared, which also catches a bad call that wrote
        // to a neighbouring parameter.
        EXPECT_EQ(all(), set);
    }
    // The point group of the attribute stack must cover these parameters: the minimum goes from 2
    // to 0 and has to be 2 again after the pop.
    glPushAttrib(GL_POINT_BIT);
    glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 0.0f);
    glPopAttrib();
    EXPECT_EQ(all(), set);
}

// A point at eye depth D under attenuation (0, 0, 1) has size S / D, limited to
// [min, max]; below the fade threshold it is drawn at the threshold with its alpha faded by
// (size / threshold)^2.
struct AttenuatedPoints : VertexExtState {
    // The base set-up runs first, since its matrices are replaced here. The parallel projection
    // keeps a point's place and scale the same at any depth, so only attenuation can change its
    // size. The 64 units across make one unit a pixel on a 64 by 64 viewport, with the origin at
    // (32, 32). Depths must stay between 0.1 and 100 or the point is clipped.
    void SetUp() override {
        VertexExtState::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-32, 32, -32, 32, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Clears the colour first, so pixel counts cover this point alone. The modelview matrix is the
    // identity, so z = -distance makes distance the eye depth.
    void drawAt(GLfloat distance, GLfloat x = 0.0f, GLfloat y = 0.0f) {
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_POINTS);
        glVertex3f(x, y, -distance);
        glEnd();
    }
};

TEST_F(AttenuatedPoints, SizesFollowTheDistanceWithinTheLimits) {
    const GLfloat att[3] = {0, 0, 1};
    glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, att);
    // No size lies below a threshold of 0, which keeps fading out of this test.
    glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 0.0f);
    glPointSize(8.0f);
    glColor3f(1, 1, 1);
    // With size 8, depth 4 gives 8 / 4 = 2, raised to 3 where the minimum is 3; depth 0.5 gives
    // 16, cut to the maximum of 10.
    const struct {
        GLfloat distance, min, max;
        int side;
        // For (20, -12) at depth 2 the straight-line distance is about 23.4, which would shrink
        // the point to about 0.34; the expected side of 4 comes from 8 / 2.
        GLfloat x, y;  // off the view axis: the depth alone counts
    } cases[] = {{1, 0, 10, 8, 0, 0},     {2, 0, 10, 4, 0, 0},  {4, 0, 10, 2, 0, 0},
                 {0.5f, 0, 10, 10, 0, 0}, {4, 3, 10, 3, 0, 0},  {1, 0, 5, 5, 0, 0},
                 {2, 0, 10, 4, 20, -12},  {4, 0, 10, 2, -4, 24}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "distance " << c.distance << " min " << c.min << " max " << c.max);
        glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, c.min);
        glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, c.max);
        drawAt(c.distance, c.x, c.y);
        // Points without smoothing are squares, so a side of 3 means 9 pixels.
        EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), c.side * c.side);
    }
}

// Without attenuation the size limits still apply, and a point given small does not fade.
TEST_F(AttenuatedPoints, LimitsApplyWithoutAttenuation) {
    // The default attenuation is in force, so the depth of 6 has no influence and the sizes follow
    // from glPointSize and the limits: 9 is cut to 1, then 1 is raised to 3 and covers 9 pixels.
    glColor4f(1, 1, 1, 1);
    glPointSize(9.0f);
    glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, 1.0f);
    drawAt(6.0f);
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 1);
    glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, 10.0f);
    glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 3.0f);
    glPointSize(1.0f);
    drawAt(6.0f);
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 9);
    glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 0.0f);
    // The size of 1 is below this threshold, yet the point must stay one pixel with full alpha: it
    // is neither enlarged to 4 nor faded while attenuation is off.
    glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 4.0f);
    drawAt(6.0f);
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 1);
    EXPECT_EQ(alpha(pixel(32, 32)), 255);
}

TEST_F(AttenuatedPoints, SmallPointsFadeAtTheThreshold) {
    const GLfloat att[3] = {0, 0, 1};
    glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, att);
    glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 4.0f);
    glPointSize(8.0f);
    glColor4f(1, 1, 1, 1);
    drawAt(4.0f);  // size 2: drawn at 4, alpha (2 / 4)^2
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 16);
    // (2 / 4)^2 = 0.25, and 0.25 * 255 = 63.75, so 64 is expected with one step of leeway for
    // rounding.
    EXPECT_NEAR(alpha(pixel(32, 32)), 64, 1);
    drawAt(1.0f);  // size 8: no fade
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 64);
    EXPECT_EQ(alpha(pixel(32, 32)), 255);
}

TEST_F(VertexExtState, SecondaryColourAndFogCoordinateForms) {
    // Signed integers map by (2c + 1) / (2^bits - 1): 127 gives 1, -128 gives -1 and 0 gives 1 /
    // 255, not zero. Unsigned ones are divided by their maximum, and the third elements are a
    // fifth of it in each type: 51 / 255 = 13107 / 65535 = 0.2.
    static const GLbyte b[3] = {127, -128, 0};
    static const GLubyte ub[3] = {255, 0, 51};
    static const GLushort us[3] = {65535, 0, 13107};
    static const GLuint ui[3] = {4294967295u, 0, 858993459u};
    static const GLfloat f[3] = {0.25f, 0.5f, 1.0f};
    static const GLdouble d[3] = {0.25, 0.5, 1.0};
    const struct {
        const char *name;
        void (*call)();
        GLfloat r, g, b;
    } colours[] = {
        {"3bEXT", [] { glSecondaryColor3bEXT(127, -128, 0); }, 1, -1, 1.0f / 255},
        {"3bvEXT", [] { glSecondaryColor3bvEXT(b); }, 1, -1, 1.0f / 255},
        {"3ubEXT", [] { glSecondaryColor3ubEXT(255, 0, 51); }, 1, 0, 0.2f},
        {"3ubv", [] { glSecondaryColor3ubv(ub); }, 1, 0, 0.2f},
        {"3usvEXT", [] { glSecondaryColor3usvEXT(us); }, 1, 0, 0.2f},
        {"3uivEXT", [] { glSecondaryColor3uivEXT(ui); }, 1, 0, 0.2f},
        {"3sEXT", [] { glSecondaryColor3sEXT(32767, -32768, 0); }, 1, -1, 1.0f / 65535},
        {"3iEXT", [] { glSecondaryColor3iEXT(2147483647, 0, 0); }, 1, 0, 0},
        {"3fEXT", [] { glSecondaryColor3fEXT(0.25f, 0.5f, 1.0f); }, 0.25f, 0.5f, 1},
        {"3fv", [] { glSecondaryColor3fv(f); }, 0.25f, 0.5f, 1},
        {"3dvEXT", [] { glSecondaryColor3dvEXT(d); }, 0.25f, 0.5f, 1},
        {"3d", [] { glSecondaryColor3d(0.25, 0.5, 1.0); }, 0.25f, 0.5f, 1},
    };
    for (const auto &c : colours) {
        SCOPED_TRACE(c.name);
        // None of the expected components is near 0.9, so a component the call fails to set is
        // noticed.
        glSecondaryColor3f(0.9f, 0.9f, 0.9f);
        c.call();
        const std::vector<GLfloat> got = getf(GL_CURRENT_SECONDARY_COLOR_EXT, 4);
        // The tolerance of 0.001 still separates 1 / 255, about 0.0039, from zero; for the wider
        // signed types the offset is smaller than the tolerance.
        EXPECT_NEAR(got[0], c.r, 1e-3);
        EXPECT_NEAR(got[1], c.g, 1e-3);
        EXPECT_NEAR(got[2], c.b, 1e-3);
    }
    static const GLdouble fd = 2.5;
    static const GLfloat ff = 3.5f;
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and the braced list could not be deduced.
    for (void (*call)() : {+[] { glFogCoordfEXT(1.5f); }, +[] { glFogCoordd(1.5); }}) {
        glFogCoordf(0.0f);
        call();
        EXPECT_EQ(getf(GL_CURRENT_FOG_COORDINATE_EXT, 1)[0], 1.5f);
    }
    glFogCoorddvEXT(&fd);
    EXPECT_EQ(getf(GL_CURRENT_FOG_COORDINATE_EXT, 1)[0], 2.5f);
    glFogCoordfv(&ff);
    EXPECT_EQ(getf(GL_CURRENT_FOG_COORDINATE_EXT, 1)[0], 3.5f);
    // Current values are recorded in lists and kept by the current-attribute stack.
    glNewList(1, GL_COMPILE);
    // Recorded only, so the fog coordinate is still 3.5 when glPushAttrib saves it. The list then
    // sets 7, and the pop must bring 3.5 back.
    glSecondaryColor3fEXT(0.5f, 0.25f, 0.0f);
    glFogCoordfEXT(7.0f);
    glEndList();
    glPushAttrib(GL_CURRENT_BIT);
    glCallList(1);
    EXPECT_EQ(getf(GL_CURRENT_SECONDARY_COLOR_EXT, 3), (std::vector<GLfloat>{0.5f, 0.25f, 0}));
    EXPECT_EQ(getf(GL_CURRENT_FOG_COORDINATE_EXT, 1)[0], 7.0f);
    glPopAttrib();
    EXPECT_EQ(getf(GL_CURRENT_FOG_COORDINATE_EXT, 1)[0], 3.5f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Enums and enables: each good value is stored and queried back, each bad one is refused with
// GL_INVALID_ENUM and changes nothing; the enables follow the attribute stacks.
TEST_F(VertexExtState, ColourControlFogSourceAndEnables) {
    GLint v = 0;
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &v);
    EXPECT_EQ(v, GL_SINGLE_COLOR);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &v);
    EXPECT_EQ(v, GL_SEPARATE_SPECULAR_COLOR);
    // The float form carries the enum as a number; values of this size are exact in a float, so it
    // converts back unchanged.
    glLightModelf(GL_LIGHT_MODEL_COLOR_CONTROL, (GLfloat)GL_SINGLE_COLOR);
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &v);
    EXPECT_EQ(v, GL_SINGLE_COLOR);
    // GL_FOG is a valid enum elsewhere but no colour control, so it must be refused with the
    // stored mode kept.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_FOG);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &v);
    EXPECT_EQ(v, GL_SINGLE_COLOR);

    glGetIntegerv(GL_FOG_COORDINATE_SOURCE_EXT, &v);
    EXPECT_EQ(v, GL_FRAGMENT_DEPTH_EXT);
    glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FOG_COORDINATE_EXT);
    glGetIntegerv(GL_FOG_COORDINATE_SOURCE_EXT, &v);
    EXPECT_EQ(v, GL_FOG_COORDINATE_EXT);
    // The source is GL_FOG_COORDINATE_EXT when pushed and is changed before the pop. The query at
    // the end of this block checks two things at once: that the pop restored it and that the
    // refused GL_LINEAR did not replace it.
    glPushAttrib(GL_FOG_BIT);
    glFogf(GL_FOG_COORDINATE_SOURCE_EXT, (GLfloat)GL_FRAGMENT_DEPTH_EXT);
    glGetIntegerv(GL_FOG_COORDINATE_SOURCE_EXT, &v);
    EXPECT_EQ(v, GL_FRAGMENT_DEPTH_EXT);
    glPopAttrib();
    glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_LINEAR);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glGetIntegerv(GL_FOG_COORDINATE_SOURCE_EXT, &v);
    EXPECT_EQ(v, GL_FOG_COORDINATE_EXT);

    // Both capabilities start disabled, must answer glIsEnabled and glGetBooleanv alike, and must
    // come back on after being disabled inside a GL_ENABLE_BIT push.
    for (GLenum cap : {GL_RESCALE_NORMAL, GL_COLOR_SUM_EXT}) {
        SCOPED_TRACE(cap);
        EXPECT_FALSE(glIsEnabled(cap));
        glEnable(cap);
        EXPECT_TRUE(glIsEnabled(cap));
        GLboolean b = GL_FALSE;
        glGetBooleanv(cap, &b);
        EXPECT_EQ(b, GL_TRUE);
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(cap);
        glPopAttrib();
        EXPECT_TRUE(glIsEnabled(cap));
        glDisable(cap);
    }
    // Array enables are client state, so they are saved by the client attribute stack and not by
    // glPushAttrib.
    for (GLenum array : {GL_SECONDARY_COLOR_ARRAY_EXT, GL_FOG_COORDINATE_ARRAY_EXT}) {
        SCOPED_TRACE(array);
        glEnableClientState(array);
        EXPECT_TRUE(glIsEnabled(array));
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glDisableClientState(array);
        glPopClientAttrib();
        EXPECT_TRUE(glIsEnabled(array));
        glDisableClientState(array);
    }
    // The two deliberate errors above were already taken, so this covers the enables and the stack
    // calls.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(VertexExtState, ArrayPointersAndTheirErrors) {
    // Only the address matters: nothing is drawn, so the arrays are not read. It is static so that
    // the lambdas below can use it without a capture.
    static GLubyte data[64];
    glSecondaryColorPointerEXT(3, GL_UNSIGNED_BYTE, 4, data);
    glFogCoordPointer(GL_DOUBLE, 16, data + 8);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Filled in the order size, type and stride of the colour array, then type and stride of the
    // fog array, which has no size query because its elements are single values.
    GLint v[5];
    glGetIntegerv(GL_SECONDARY_COLOR_ARRAY_SIZE_EXT, v);
    glGetIntegerv(GL_SECONDARY_COLOR_ARRAY_TYPE_EXT, v + 1);
    glGetIntegerv(GL_SECONDARY_COLOR_ARRAY_STRIDE_EXT, v + 2);
    glGetIntegerv(GL_FOG_COORDINATE_ARRAY_TYPE_EXT, v + 3);
    glGetIntegerv(GL_FOG_COORDINATE_ARRAY_STRIDE_EXT, v + 4);
    EXPECT_EQ(std::vector<GLint>(v, v + 5),
              (std::vector<GLint>{3, GL_UNSIGNED_BYTE, 4, GL_DOUBLE, 16}));
    GLvoid *p = nullptr;
    glGetPointerv(GL_SECONDARY_COLOR_ARRAY_POINTER_EXT, &p);
    EXPECT_EQ(p, data);
    glGetPointerv(GL_FOG_COORDINATE_ARRAY_POINTER_EXT, &p);
    EXPECT_EQ(p, data + 8);
    // One argument is wrong in each row, so the expected error is unambiguous: a size other than 3
    // or a negative stride is a bad value, an unsupported type a bad enum.
    const struct {
        void (*call)();
        GLenum error;
    } bad[] = {
        {[] { glSecondaryColorPointerEXT(4, GL_FLOAT, 0, data); }, GL_INVALID_VALUE},
        {[] { glSecondaryColorPointerEXT(3, GL_FLOAT, -1, data); }, GL_INVALID_VALUE},
        {[] { glSecondaryColorPointerEXT(3, GL_BITMAP, 0, data); }, GL_INVALID_ENUM},
        {[] { glFogCoordPointerEXT(GL_INT, 0, data); }, GL_INVALID_ENUM},
        {[] { glFogCoordPointerEXT(GL_FLOAT, -4, data); }, GL_INVALID_VALUE},
    };
    for (const auto &b : bad) {
        b.call();
        EXPECT_EQ(glGetError(), b.error);
    }
    // The refused calls named other types, so finding the original ones shows that a failed call
    // did not overwrite the type.
    glGetIntegerv(GL_SECONDARY_COLOR_ARRAY_TYPE_EXT, v);
    glGetIntegerv(GL_FOG_COORDINATE_ARRAY_TYPE_EXT, v + 1);
    EXPECT_EQ(v[0], GL_UNSIGNED_BYTE);
    EXPECT_EQ(v[1], GL_DOUBLE);
}

// Contexts made through the off-screen interface list the extensions and find every entry
// point by name; window-class contexts keep their three names.
TEST(VertexExtNames, ApiContextsListTheExtensionsAndFindTheirCalls) {
    const VexaConfig config = {VEXA_BGRA, 0, 0, 0, 0};
    VexaContext *c = vexaCreateContext(&config, nullptr);
    // The assertions end the test here on failure, because the GL calls below need a current
    // context.
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(vexaMakeCurrent(c, nullptr, 0, 8, 8, 0, 1));
    const std::string ext = (const char *)glGetString(GL_EXTENSIONS);
    // The trailing space keeps a name from matching as the beginning of a longer one. It also
    // means that the extension string must have a space after each of these names, even the last
    // in the list.
    for (const char *name : {"GL_ARB_point_parameters", "GL_ARB_transpose_matrix",
                             "GL_ARB_window_pos", "GL_EXT_fog_coord", "GL_EXT_rescale_normal",
                             "GL_EXT_secondary_color", "GL_EXT_separate_specular_color"})
        EXPECT_NE(ext.find(std::string(name) + " "), std::string::npos) << name;
    // Casting to one procedure type lets functions of different signatures share a table. The
    // addresses are compared, so the lookup must return the very functions the program links to.
    const struct {
        const char *name;
        VexaProc proc;
    } procs[] = {
        {"glWindowPos2iARB", reinterpret_cast<VexaProc>(glWindowPos2iARB)},
        {"glWindowPos3fv", reinterpret_cast<VexaProc>(glWindowPos3fv)},
        {"glLoadTransposeMatrixfARB", reinterpret_cast<VexaProc>(glLoadTransposeMatrixfARB)},
        {"glMultTransposeMatrixd", reinterpret_cast<VexaProc>(glMultTransposeMatrixd)},
        {"glPointParameterfvARB", reinterpret_cast<VexaProc>(glPointParameterfvARB)},
        {"glSecondaryColor3ubEXT", reinterpret_cast<VexaProc>(glSecondaryColor3ubEXT)},
        {"glSecondaryColorPointerEXT", reinterpret_cast<VexaProc>(glSecondaryColorPointerEXT)},
        {"glFogCoordfEXT", reinterpret_cast<VexaProc>(glFogCoordfEXT)},
        {"glFogCoordPointer", reinterpret_cast<VexaProc>(glFogCoordPointer)},
    };
    for (const auto &p : procs) EXPECT_EQ(vexaGetProcAddress(p.name), p.proc) << p.name;
    // Releases the context before destroying it, so that no destroyed context stays current.
    vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
    vexaDestroyContext(c);
}

}  // namespace
