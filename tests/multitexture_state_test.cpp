// Texture units through the GL API: unit selection and its errors, the state each unit keeps
// (bindings, enables, environment, current coordinates, texture matrix stack, generation,
// coordinate arrays) and the queries that read the selected unit's.
#include <GL/gl.h>
#include <string.h>

#include <array>

#include "gl_fixture.h"

namespace {

struct MultitextureState : GLContextTest {
    void SetUp() override {
        GLContextTest::SetUp();
        // Discards an error left over from the base setup, so that the first check in a test sees
        // only its own.
        glGetError();
    }
    static GLenum unitEnum(int u) { return (GLenum)(GL_TEXTURE0_ARB + u); }
    static GLint getInt(GLenum pname) {
        // An unlikely starting value: a query that fails and writes nothing then shows up as a
        // mismatch.
        GLint v = -12345;
        glGetIntegerv(pname, &v);
        return v;
    }
};

// A unit beyond the four is GL_INVALID_ENUM and selects nothing.
TEST_F(MultitextureState, SelectingAUnitChecksIt) {
    // Besides units just past the last one, the table has values below GL_TEXTURE0_ARB, where
    // subtracting the base from an unsigned enum wraps around.
    const struct {
        GLenum unit;
        GLint index;  // -1: rejected
    } cases[] = {
        {GL_TEXTURE0_ARB, 0},      {GL_TEXTURE2_ARB, 2},      {GL_TEXTURE3_ARB, 3},
        {GL_TEXTURE0_ARB + 4, -1}, {GL_TEXTURE15_ARB, -1},    {GL_TEXTURE31_ARB, -1},
        {0xFFFFFFFFu, -1},         {GL_TEXTURE0_ARB - 1, -1}, {0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.unit);
        // Both selectors start on unit 1, which no accepted case uses. A successful call therefore
        // changes the selection visibly, and a rejected one must leave it at 1.
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        const GLenum want = c.index < 0 ? (GLenum)GL_INVALID_ENUM : (GLenum)GL_NO_ERROR;
        glActiveTextureARB(c.unit);
        EXPECT_EQ(glGetError(), want);
        glClientActiveTextureARB(c.unit);
        EXPECT_EQ(glGetError(), want);
        const GLint selected = (GLint)GL_TEXTURE0_ARB + (c.index < 0 ? 1 : c.index);
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), selected);
        EXPECT_EQ(getInt(GL_CLIENT_ACTIVE_TEXTURE_ARB), selected);
    }
    // Selecting a unit between glBegin and glEnd is an error too. The checks wait until after
    // glEnd because queries are not allowed inside the pair either. The last case was rejected, so
    // unit 1 is still selected.
    glBegin(GL_POINTS);
    glActiveTextureARB(GL_TEXTURE2_ARB);
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE1_ARB);
}

TEST_F(MultitextureState, LimitsInitialSelectionAndTheExtensionName) {
    EXPECT_EQ(getInt(GL_MAX_TEXTURE_UNITS_ARB), 4);
    GLfloat f = 0;
    glGetFloatv(GL_MAX_TEXTURE_UNITS_ARB, &f);
    EXPECT_EQ(f, 4.0f);
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE0_ARB);
    EXPECT_EQ(getInt(GL_CLIENT_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE0_ARB);
    const char *ext = (const char *)glGetString(GL_EXTENSIONS);
    ASSERT_NE(ext, nullptr);
    // The trailing space keeps a longer name with this prefix from matching, and requires a space
    // after the name even at the end of the string.
    const char *name = strstr(ext, "GL_ARB_multitexture ");
    ASSERT_NE(name, nullptr) << ext;
    // The name must also start a word. The character before it is read only when the match is not
    // at the start of the string.
    EXPECT_TRUE(name == ext || name[-1] == ' ') << ext;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Each unit is given its own values, then every unit reads back its own and only its own.
TEST_F(MultitextureState, EveryUnitKeepsItsOwnState) {
    // Nothing is drawn from these arrays; their addresses just serve as a distinct pointer for
    // each unit.
    static GLfloat arrays[4][8];
    for (int u = 0; u < 4; u++) {
        glActiveTextureARB(unitEnum(u));
        glBindTexture(GL_TEXTURE_2D, 10 + u);
        glBindTexture(GL_TEXTURE_1D, 20 + u);
        // The two enables cover all combinations: unit 0 has neither, unit 1 has 2D, unit 2 has 1D
        // and unit 3 has both.
        if (u & 1) glEnable(GL_TEXTURE_2D);
        if (u >= 2) glEnable(GL_TEXTURE_1D);
        const GLint modes[4] = {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE};
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modes[u]);
        const GLfloat envColour[4] = {0.25f * u, 0.5f, 1.0f, 0.0f};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
        // The target unit is named in the call, so this does not depend on the selected unit.
        glMultiTexCoord4fARB(unitEnum(u), 1.0f + u, 2.0f, 3.0f, 4.0f);
        glMatrixMode(GL_TEXTURE);
        // u pushes bring the depth to u + 1, and the translation that follows changes only the top
        // matrix.
        for (int k = 0; k < u; k++) glPushMatrix();
        glTranslatef(0.5f * u, 0, 0);
        glMatrixMode(GL_MODELVIEW);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, u == 3 ? GL_SPHERE_MAP : GL_OBJECT_LINEAR);
        const GLfloat plane[4] = {1.0f * u, 0, 0, 1};
        glTexGenfv(GL_T, GL_OBJECT_PLANE, plane);
        if (u != 1) glEnable(GL_TEXTURE_GEN_T);
        glClientActiveTextureARB(unitEnum(u));
        // Size and stride both vary, from 1 and 0 on unit 0 to 4 and 12 on unit 3. The stride must
        // read back as given, including the 0.
        glTexCoordPointer(1 + u, GL_FLOAT, 4 * u, arrays[u]);
        if (u >= 1) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Reading starts only after all units are written. State wrongly shared between units would
    // show unit 3's values everywhere.
    for (int u = 0; u < 4; u++) {
        SCOPED_TRACE(u);
        glActiveTextureARB(unitEnum(u));
        glClientActiveTextureARB(unitEnum(u));
        EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), 10 + u);
        EXPECT_EQ(getInt(GL_TEXTURE_BINDING_1D), 20 + u);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), (u & 1) ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_1D), u >= 2 ? GL_TRUE : GL_FALSE);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        const GLint modes[4] = {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE};
        EXPECT_EQ(mode, modes[u]);
        GLfloat c[4];
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
        EXPECT_EQ(c[0], 0.25f * u);
        GLfloat tc[4];
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, tc);
        EXPECT_EQ(tc[0], 1.0f + u);
        EXPECT_EQ(tc[3], 4.0f);
        GLfloat m[16];
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        // Matrices are returned by column, so element 12 is the x translation: 1.5 on unit 3.
        EXPECT_EQ(m[12], 0.5f * u);
        EXPECT_EQ(getInt(GL_TEXTURE_STACK_DEPTH), u + 1);
        EXPECT_EQ(getInt(GL_MAX_TEXTURE_STACK_DEPTH), 10);
        GLint gen = 0;
        glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &gen);
        EXPECT_EQ(gen, u == 3 ? GL_SPHERE_MAP : GL_OBJECT_LINEAR);
        GLfloat plane[4];
        glGetTexGenfv(GL_T, GL_OBJECT_PLANE, plane);
        EXPECT_EQ(plane[0], 1.0f * u);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_T), u != 1 ? GL_TRUE : GL_FALSE);
        // Generation was enabled for T alone, so S must still be off on every unit.
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_S), GL_FALSE);
        EXPECT_EQ(getInt(GL_TEXTURE_COORD_ARRAY_SIZE), 1 + u);
        EXPECT_EQ(getInt(GL_TEXTURE_COORD_ARRAY_STRIDE), 4 * u);
        GLvoid *p = nullptr;
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &p);
        EXPECT_EQ(p, (GLvoid *)arrays[u]);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_COORD_ARRAY), u >= 1 ? GL_TRUE : GL_FALSE);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// GL_TEXTURE addresses the selected unit's stack: each overflows and underflows on its own.
TEST_F(MultitextureState, TextureStacksArePerUnit) {
    // The matrix mode is set once. It names the texture stack in general, and each later matrix
    // call goes to the stack of whichever unit is selected then.
    glMatrixMode(GL_TEXTURE);
    glActiveTextureARB(GL_TEXTURE2_ARB);
    // A stack starts at depth 1, so nine pushes fill it to 10 and the next one has to fail.
    for (int k = 1; k < 10; k++) glPushMatrix();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glPushMatrix();
    EXPECT_EQ(glGetError(), (GLenum)GL_STACK_OVERFLOW);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    EXPECT_EQ(getInt(GL_TEXTURE_STACK_DEPTH), 1);
    glPushMatrix();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glPopMatrix();
    // The first pop undoes the push and returns to depth 1; this second one has nothing left to
    // remove.
    glPopMatrix();
    EXPECT_EQ(glGetError(), (GLenum)GL_STACK_UNDERFLOW);
    glActiveTextureARB(GL_TEXTURE2_ARB);
    // Still full: neither the failed push nor the work on unit 1 changed it.
    EXPECT_EQ(getInt(GL_TEXTURE_STACK_DEPTH), 10);
    glScalef(2, 2, 2);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    EXPECT_EQ(m[0], 1.0f) << "unit 0's matrix is untouched";
}

// The raster position carries every unit's coordinates, generated and transformed per unit.
TEST_F(MultitextureState, RasterPositionCoordinatesPerUnit) {
    // Units 0 to 3 get s = 0, 0.1, 0.2 and 0.3, all with t = 0.5. Units 0 and 2 keep theirs as a
    // control.
    for (int u = 0; u < 4; u++) glMultiTexCoord4fARB(unitEnum(u), 0.1f * u, 0.5f, 0, 1);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glMatrixMode(GL_TEXTURE);
    glScalef(2, 2, 2);
    glMatrixMode(GL_MODELVIEW);
    glActiveTextureARB(GL_TEXTURE3_ARB);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glEnable(GL_TEXTURE_GEN_S);
    // Coordinates are captured here, so the loop below only chooses which unit's result to read.
    // The x of 0.25 becomes unit 3's s through the default object plane.
    glRasterPos3f(0.25f, 0.5f, 0);
    // Unit 1 is doubled by its matrix from (0.1, 0.5) to (0.2, 1.0). Unit 3 has its given s of 0.3
    // replaced by 0.25 and keeps its t.
    const GLfloat want[4][2] = {{0.0f, 0.5f}, {0.2f, 1.0f}, {0.2f, 0.5f}, {0.25f, 0.5f}};
    for (int u = 0; u < 4; u++) {
        SCOPED_TRACE(u);
        glActiveTextureARB(unitEnum(u));
        GLfloat t[4];
        glGetFloatv(GL_CURRENT_RASTER_TEXTURE_COORDS, t);
        EXPECT_FLOAT_EQ(t[0], want[u][0]);
        EXPECT_FLOAT_EQ(t[1], want[u][1]);
        EXPECT_FLOAT_EQ(t[3], 1.0f);
    }
}

}  // namespace

namespace {

// Values given to unit u, distinct per unit and per call of `set`.
void setUnit(int u, int k) {
    glActiveTextureARB(GL_TEXTURE0_ARB + u);
    // Names are 100 to 103 for set 0 and 110 to 113 for set 1.
    glBindTexture(GL_TEXTURE_2D, 100 + 10 * k + u);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, k ? GL_DECAL : GL_BLEND);
    const GLfloat c[4] = {0.125f * u, 0.25f * k, 0, 1};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, k ? GL_SPHERE_MAP : GL_OBJECT_LINEAR);
    const GLfloat plane[4] = {(GLfloat)u, (GLfloat)k, 0, 0};
    glTexGenfv(GL_S, GL_OBJECT_PLANE, plane);
    (k + u) & 1 ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
    (k + u) & 1 ? glDisable(GL_TEXTURE_GEN_S) : glEnable(GL_TEXTURE_GEN_S);
    // No 1D texture is bound, so this changes the default one, which the units share. Its
    // parameters therefore depend on k and not on u.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, k ? GL_CLAMP : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, k ? GL_LINEAR : GL_NEAREST);
}

// Also leaves its unit active, so a test that cares about the selected unit must query it before
// calling this.
void expectUnit(int u, int k) {
    SCOPED_TRACE(u);
    glActiveTextureARB(GL_TEXTURE0_ARB + u);
    GLint v = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    EXPECT_EQ(v, 100 + 10 * k + u);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
    EXPECT_EQ(v, k ? GL_DECAL : GL_BLEND);
    GLfloat c[4];
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
    EXPECT_EQ(c[0], 0.125f * u);
    EXPECT_EQ(c[1], 0.25f * k);
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &v);
    EXPECT_EQ(v, k ? GL_SPHERE_MAP : GL_OBJECT_LINEAR);
    GLfloat plane[4];
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, plane);
    EXPECT_EQ(plane[1], (GLfloat)k);
    // Texturing is on where k + u is odd and generation where it is even, so both flip on each
    // unit between the sets.
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), (k + u) & 1 ? GL_TRUE : GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_S), (k + u) & 1 ? GL_FALSE : GL_TRUE);
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, &v);
    EXPECT_EQ(v, k ? GL_CLAMP : GL_REPEAT) << "the default 1D texture's parameters";
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, &v);
    EXPECT_EQ(v, k ? GL_LINEAR : GL_NEAREST);
}

// GL_TEXTURE_BIT saves the selected unit and every unit's bindings (with the bound textures'
// parameters), environment and generation; GL_ENABLE_BIT every unit's texture and generation
// enables.
TEST_F(MultitextureState, AttributeStacksSaveEveryUnit) {
    for (int u = 0; u < 4; u++) setUnit(u, 0);
    // setUnit left unit 3 selected. Choosing 2 before the push gives the pop a selection that
    // differs from the one left by the later loops.
    glActiveTextureARB(GL_TEXTURE2_ARB);
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT);
    for (int u = 0; u < 4; u++) setUnit(u, 1);
    // Confirms that the second set took effect; otherwise finding the first set after the pop
    // would prove nothing.
    for (int u = 0; u < 4; u++) expectUnit(u, 1);
    glPopAttrib();
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, (GLint)GL_TEXTURE2_ARB);
    for (int u = 0; u < 4; u++) expectUnit(u, 0);
    // a texture deleted while saved comes back as the default texture
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glPushAttrib(GL_TEXTURE_BIT);
    // The texture that set 0 bound to unit 1, bound again since the pop above.
    const GLuint name = 101;
    glDeleteTextures(1, &name);
    glPopAttrib();
    GLint v = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// GL_CLIENT_VERTEX_ARRAY_BIT saves the client unit and every unit's coordinate array.
TEST_F(MultitextureState, ClientAttributeStackSavesEveryUnitsArray) {
    static GLfloat data[8];
    for (int u = 0; u < 4; u++) {
        glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
        glTexCoordPointer(u + 1, GL_FLOAT, 0, data + u);
        if (u & 1) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glClientActiveTextureARB(GL_TEXTURE3_ARB);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    for (int u = 0; u < 4; u++) {
        glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
        // Changing the type to GL_SHORT alters every unit's array, even where the size (unit 1) or
        // the pointer (unit 0) matches the saved one.
        glTexCoordPointer(2, GL_SHORT, 8, data);
        (u & 1) ? glDisableClientState(GL_TEXTURE_COORD_ARRAY)
                : glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glPopClientAttrib();
    EXPECT_EQ(MultitextureState::getInt(GL_CLIENT_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE3_ARB);
    for (int u = 0; u < 4; u++) {
        SCOPED_TRACE(u);
        glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
        EXPECT_EQ(MultitextureState::getInt(GL_TEXTURE_COORD_ARRAY_SIZE), u + 1);
        EXPECT_EQ(MultitextureState::getInt(GL_TEXTURE_COORD_ARRAY_TYPE), GL_FLOAT);
        GLvoid *p = nullptr;
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &p);
        EXPECT_EQ(p, (GLvoid *)(data + u));
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_COORD_ARRAY), (u & 1) ? GL_TRUE : GL_FALSE);
    }
}

}  // namespace

namespace {

// glActiveTextureARB and glMultiTexCoord are recorded and act when the list runs (and at once
// as well in GL_COMPILE_AND_EXECUTE); glClientActiveTextureARB is client state, never recorded.
TEST_F(MultitextureState, DisplayListsRecordUnitSelectionAndCoordinates) {
    for (GLenum mode : {GL_COMPILE, GL_COMPILE_AND_EXECUTE}) {
        SCOPED_TRACE(mode);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        // Gives every unit a known starting coordinate, so values from an earlier pass of the loop
        // cannot satisfy the checks.
        for (int u = 0; u < 4; u++) glMultiTexCoord4fARB(unitEnum(u), 0, 0, 0, 1);
        glNewList(1, mode);
        glActiveTextureARB(GL_TEXTURE2_ARB);
        glMultiTexCoord1fARB(GL_TEXTURE1_ARB, 0.5f);
        glMultiTexCoord2dARB(GL_TEXTURE2_ARB, 1.5, 2.5);
        glMultiTexCoord3sARB(GL_TEXTURE3_ARB, 3, 4, 5);
        // The array is a temporary that is gone after this statement, so the list has to hold the
        // four values rather than the pointer.
        glMultiTexCoord4fvARB(GL_TEXTURE0_ARB, std::array<GLfloat, 4>{6, 7, 8, 9}.data());
        glClientActiveTextureARB(GL_TEXTURE3_ARB);
        glEndList();
        // Compiling alone must leave unit 0 selected, while compiling and executing must already
        // have moved to unit 2. The client selection changes in both modes.
        const bool ran = mode == GL_COMPILE_AND_EXECUTE;
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), (GLint)(ran ? GL_TEXTURE2_ARB : GL_TEXTURE0_ARB));
        EXPECT_EQ(getInt(GL_CLIENT_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE3_ARB);
        // Undoes whatever the immediate execution did, so that the results below can only come
        // from glCallList. The client unit goes back to 0 to show that the list does not move it.
        glActiveTextureARB(GL_TEXTURE0_ARB);
        for (int u = 0; u < 4; u++) glMultiTexCoord4fARB(unitEnum(u), 0, 0, 0, 1);
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        glCallList(1);
        EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE2_ARB);
        EXPECT_EQ(getInt(GL_CLIENT_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE0_ARB);
        // Components that a call leaves out become 0 for t and r and 1 for q, so the single 0.5
        // reads back as (0.5, 0, 0, 1).
        const GLfloat want[4][4] = {
            {6, 7, 8, 9}, {0.5f, 0, 0, 1}, {1.5f, 2.5f, 0, 1}, {3, 4, 5, 1}};
        for (int u = 0; u < 4; u++) {
            glActiveTextureARB(unitEnum(u));
            GLfloat t[4];
            glGetFloatv(GL_CURRENT_TEXTURE_COORDS, t);
            for (int k = 0; k < 4; k++) EXPECT_EQ(t[k], want[u][k]) << u << " " << k;
        }
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
    // a bad unit is reported when the list runs, and selects nothing
    glNewList(2, GL_COMPILE);
    glActiveTextureARB(GL_TEXTURE0_ARB + 9);
    glEndList();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Selected outside the list, so that there is a known unit for the failing call to leave
    // alone.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glCallList(2);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE_ARB), (GLint)GL_TEXTURE1_ARB);
}

}  // namespace
