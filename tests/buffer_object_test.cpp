// Buffer objects for vertex arrays and element indices, compiled vertex arrays and
// glDrawRangeElements, through the GL API.
#include <vexa/offscreen.h>

#include <functional>
#include <vector>

#include "raster_helpers.h"

namespace {

// One vertex of the scene: position, colour, texture coordinate and normal, interleaved.
struct Vert {
    // Position, colour, texture coordinate and normal start at bytes 0, 12, 16 and 24, and pad
    // rounds the record up to 32 bytes, so vertex i begins at byte 32 * i.
    GLfloat x, y, z;
    GLubyte r, g, b, a;
    GLfloat s, t;
    GLshort nx, ny, nz, pad;
};

// Five vertices, numbered 0 to 4, 160 bytes in all. Each has its own colour, so fetching the wrong
// vertex changes the picture and not just an outline.
const Vert kVerts[] = {
    {4, 4, 0, 255, 0, 0, 255, 0, 0, 0, 0, 32767, 0},
    {60, 6, 0, 0, 255, 0, 255, 1, 0, 0, 0, 32767, 0},
    {30, 58, 0, 0, 0, 255, 255, 0, 1, 0, 0, 32767, 0},
    {8, 40, 0, 255, 255, 0, 255, 1, 1, 0, 0, 32767, 0},
    {50, 50, 0, 0, 255, 255, 255, 0, 0, 0, 0, 32767, 0},
};
// Two triangles that share vertex 2, in three index widths. The highest index is 4, which is also
// the end passed to glDrawRangeElements below.
const GLubyte kIndices8[] = {0, 1, 2, 2, 3, 4};
const GLushort kIndices16[] = {0, 1, 2, 2, 3, 4};
const GLuint kIndices32[] = {0, 1, 2, 2, 3, 4};

// The ways vertices can reach the rasteriser. Strip, triangle list and fan cover different pixels,
// so a picture is only comparable with one drawn by the same route.
enum class Draw { Arrays, Elements8, Elements16, Elements32, Range16, ArrayElement, List };

// Gives each test two fresh buffer names. The names are generated but hold no storage until a test
// binds them and calls glBufferDataARB.
struct BufferObjectTest : RasterTest {
    GLuint buffers[2] = {0, 0};
    void SetUp() override {
        RasterTest::SetUp();
        glGenBuffersARB(2, buffers);
    }
    void TearDown() override {
        // Runs while the base fixture is still up, since deleting needs a current context. A test
        // may already have deleted a name itself: GL ignores names that are no longer in use.
        glDeleteBuffersARB(2, buffers);
        RasterTest::TearDown();
    }

    // Points the arrays at base (client memory, or offset 0 of a buffer), interleaved or with
    // the normal array left out.
    void specify(const GLubyte *base, bool normals) {
        // Each pointer call records the buffer bound to GL_ARRAY_BUFFER_ARB at that moment, so
        // callers bind first and then call this. With a null base, the sums below are plain byte
        // offsets, such as 12 for the colour.
        const GLsizei stride = sizeof(Vert);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, stride, base + offsetof(Vert, x));
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(Vert, r));
        // Texture coordinates go to unit 1, so an array outside the default unit is covered too.
        // The client unit is set back to 0 afterwards, because it is state that later pointer
        // calls would inherit.
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(Vert, s));
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        // The normal array is only ever switched on here. A caller that goes on to draw without
        // normals has to disable it itself.
        if (normals) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_SHORT, stride, base + offsetof(Vert, nx));
        }
    }

    // Draws the scene by one route; indices is client memory or an offset into the element
    // buffer.
    void draw(Draw how, const void *i8, const void *i16, const void *i32) {
        // Only the index argument of the matching width is used. Arrays and ArrayElement ignore
        // all three and take the vertices in order.
        switch (how) {
        case Draw::Arrays: glDrawArrays(GL_TRIANGLE_STRIP, 0, 5); break;
        case Draw::Elements8: glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, i8); break;
        case Draw::Elements16: glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, i16); break;
        case Draw::Elements32: glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, i32); break;
        case Draw::Range16:
            glDrawRangeElements(GL_TRIANGLES, 0, 4, 6, GL_UNSIGNED_SHORT, i16);
            break;
        case Draw::ArrayElement:
            // A fan over all five vertices gives three triangles around vertex 0.
            glBegin(GL_TRIANGLE_FAN);
            for (int k = 0; k < 5; k++) glArrayElement(k);
            glEnd();
            break;
        // GL_COMPILE records without drawing. The clear between compiling and calling makes sure
        // that the final pixels come from glCallList alone.
        case Draw::List: {
            GLuint list = glGenLists(1);
            glNewList(list, GL_COMPILE);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, i16);
            glEndList();
            glClear(GL_COLOR_BUFFER_BIT);
            glCallList(list);
            glDeleteLists(list, 1);
            break;
        }
        }
    }

    // Returns a copy, so a picture taken earlier stays as it was while later draws overwrite the
    // colour buffer.
    std::vector<GLuint> picture() const {
        return std::vector<GLuint>(color(), color() + width() * height());
    }
};

// Every layout and route reads the same vertices from a buffer as from client memory.
TEST_F(BufferObjectTest, ArraysInBuffersDrawAsClientArrays) {
    // Smooth shading lets all the vertex colours of a triangle show in its pixels. Flat shading
    // would hide a wrong colour on the vertices that do not supply the face colour.
    glShadeModel(GL_SMOOTH);
    const Draw routes[] = {Draw::Arrays,  Draw::Elements8,    Draw::Elements16, Draw::Elements32,
                           Draw::Range16, Draw::ArrayElement, Draw::List};
    // The element buffer holds the three index arrays one after another.
    std::vector<GLubyte> indices(sizeof kIndices8 + sizeof kIndices16 + sizeof kIndices32);
    // The order keeps each array aligned to its own width: 16-bit indices at byte 0, 32-bit at 12,
    // 8-bit at 36, 42 bytes in total. With the six single bytes first, the wider indices would
    // start at byte 6, which is not a multiple of 4.
    memcpy(indices.data(), kIndices16, sizeof kIndices16);
    memcpy(indices.data() + sizeof kIndices16, kIndices32, sizeof kIndices32);
    memcpy(indices.data() + sizeof kIndices16 + sizeof kIndices32, kIndices8, sizeof kIndices8);
    // With an element buffer bound, GL reads the index pointer as a byte offset, so these pointers
    // stand for 0, 12 and 36.
    const GLubyte *at16 = nullptr, *at32 = at16 + sizeof kIndices16,
                  *at8 = at32 + sizeof kIndices32;
    for (bool normals : {false, true})
        for (Draw how : routes)
            for (bool elementBuffer : {false, true}) {
                SCOPED_TRACE(testing::Message() << "route " << int(how) << " normals " << normals
                                                << " element buffer " << elementBuffer);
                // The previous pass may have left the element buffer bound. Without these two
                // calls, the client addresses below would be taken for offsets into a buffer.
                glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
                glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
                glClear(GL_COLOR_BUFFER_BIT);
                specify(reinterpret_cast<const GLubyte *>(kVerts), normals);
                draw(how, kIndices8, kIndices16, kIndices32);
                const std::vector<GLuint> expected = picture();
                // Guards the comparison below: if the client memory draw were blank, a blank
                // buffer draw would match it and prove nothing.
                EXPECT_NE(expected, std::vector<GLuint>(expected.size(), 0u));

                glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[0]);
                glBufferDataARB(GL_ARRAY_BUFFER_ARB, sizeof kVerts, kVerts, GL_STATIC_DRAW_ARB);
                specify(nullptr, normals);
                glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);  // the arrays keep their buffer
                // Otherwise the element binding is still 0 from the start of the pass, so vertices
                // come from a buffer while indices come from client memory.
                if (elementBuffer) {
                    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, buffers[1]);
                    glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indices.size(), indices.data(),
                                    GL_STREAM_DRAW_ARB);
                }
                glClear(GL_COLOR_BUFFER_BIT);
                if (elementBuffer)
                    draw(how, at8, at16, at32);
                else
                    draw(how, kIndices8, kIndices16, kIndices32);
                EXPECT_EQ(picture(), expected);
                EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
                // Undoes what specify may have enabled, so each pass starts without a normal
                // array.
                glDisableClientState(GL_NORMAL_ARRAY);
            }
}

// Follows one buffer from creation to deletion. The steps build on each other: each read expects
// the bytes left by the writes before it.
TEST_F(BufferObjectTest, StorageSubDataAndMapping) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[0]);
    // A generated name counts as a buffer only once it has been bound, so this check has to follow
    // the bind.
    EXPECT_TRUE(glIsBufferARB(buffers[0]));
    const GLubyte bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, 8, bytes, GL_DYNAMIC_DRAW_ARB);
    GLint v = -1;
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &v);
    EXPECT_EQ(v, 8);
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_USAGE_ARB, &v);
    EXPECT_EQ(v, GL_DYNAMIC_DRAW_ARB);
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_MAPPED_ARB, &v);
    EXPECT_EQ(v, GL_FALSE);
    const GLubyte patch[3] = {90, 91, 92};
    // Bytes 5, 6 and 7 are replaced, which ends exactly at the size: 5 + 3 = 8 is still in range.
    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 5, 3, patch);
    GLubyte back[8] = {};
    glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, 8, back);
    const GLubyte patched[8] = {1, 2, 3, 4, 5, 90, 91, 92};
    EXPECT_EQ(memcmp(back, patched, 8), 0);

    GLubyte *p = static_cast<GLubyte *>(glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_READ_WRITE_ARB));
    ASSERT_NE(p, nullptr);
    // Offset 6 holds the second patch byte, so the mapping shows the sub-data write. The write to
    // p[0] then tests the other direction and is read back once the buffer is unmapped.
    EXPECT_EQ(p[6], 91);
    p[0] = 77;
    void *mapped = nullptr;
    glGetBufferPointervARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_MAP_POINTER_ARB, &mapped);
    EXPECT_EQ(mapped, p);
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_ACCESS_ARB, &v);
    EXPECT_EQ(v, GL_READ_WRITE_ARB);
    EXPECT_TRUE(glUnmapBufferARB(GL_ARRAY_BUFFER_ARB));
    glGetBufferPointervARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_MAP_POINTER_ARB, &mapped);
    EXPECT_EQ(mapped, nullptr);
    glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, 1, back);
    EXPECT_EQ(back[0], 77);
    // New storage without data is zeroed; the old mapping ends with it.
    glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, 4, nullptr, GL_STREAM_READ_ARB);
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_MAPPED_ARB, &v);
    EXPECT_EQ(v, GL_FALSE);
    glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, 4, back);
    // The OR is zero only if all four bytes are.
    EXPECT_EQ(back[0] | back[1] | back[2] | back[3], 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Bindings as queries see them, and a deleted buffer leaves none behind.
    glVertexPointer(2, GL_FLOAT, 0, nullptr);
    // The vertex array took the bound buffer when its pointer was set. No colour pointer was set
    // in this test, so that array still reports 0.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &v);
    EXPECT_EQ(v, (GLint)buffers[0]);
    glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING_ARB, &v);
    EXPECT_EQ(v, (GLint)buffers[0]);
    glGetIntegerv(GL_COLOR_ARRAY_BUFFER_BINDING_ARB, &v);
    EXPECT_EQ(v, 0);
    // Deleting a bound buffer resets the bindings to it in the current context, both the array
    // target and the one held by the vertex array.
    glDeleteBuffersARB(1, buffers);
    EXPECT_FALSE(glIsBufferARB(buffers[0]));
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &v);
    EXPECT_EQ(v, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING_ARB, &v);
    EXPECT_EQ(v, 0);
}

// Bad calls get their error and change nothing.
TEST_F(BufferObjectTest, BadCallsGetTheirErrors) {
    GLubyte data[16] = {};
    GLint v;
    struct Case {
        const char *what;
        std::function<void()> call;
        GLenum error;
    };
    // Only the element target gets a buffer, of 16 bytes. The array target stays at 0, and the
    // cases that need a target with no buffer use that one.
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, buffers[1]);
    glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 16, data, GL_STATIC_DRAW_ARB);
    // Each call breaks one rule. The sub-data case writes 7 bytes at offset 10, ending at 17, one
    // past the 16 available. The bad usage is a valid access value and the bad access a valid
    // usage value, so each enum must be checked against its own set.
    const Case cases[] = {
        {"bind a texture target", [] { glBindBufferARB(GL_TEXTURE_2D, 1); }, GL_INVALID_ENUM},
        {"data for no buffer",
         [&] { glBufferDataARB(GL_ARRAY_BUFFER_ARB, 4, data, GL_STATIC_DRAW_ARB); },
         GL_INVALID_OPERATION},
        {"a bad usage",
         [&] { glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 4, data, GL_READ_ONLY_ARB); },
         GL_INVALID_ENUM},
        {"a negative size",
         [&] { glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, -1, data, GL_STATIC_DRAW_ARB); },
         GL_INVALID_VALUE},
        {"sub-data past the end",
         [&] { glBufferSubDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 10, 7, data); }, GL_INVALID_VALUE},
        {"a negative offset",
         [&] { glGetBufferSubDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, -1, 2, data); },
         GL_INVALID_VALUE},
        {"map with a bad access",
         [] { glMapBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_STATIC_DRAW_ARB); }, GL_INVALID_ENUM},
        {"unmap what is not mapped", [] { glUnmapBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB); },
         GL_INVALID_OPERATION},
        {"query a bad name",
         [&] { glGetBufferParameterivARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_TEXTURE_2D, &v); },
         GL_INVALID_ENUM},
        {"query no buffer",
         [&] { glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &v); },
         GL_INVALID_OPERATION},
        {"generate -1 names", [&] { glGenBuffersARB(-1, nullptr); }, GL_INVALID_VALUE},
        {"delete -1 names", [&] { glDeleteBuffersARB(-1, nullptr); }, GL_INVALID_VALUE},
        {"bind between begin and end",
         [] {
             // The bind fails inside the pair, and glEnd closes it before the loop asks for the
             // error, because glGetError is itself not allowed between glBegin and glEnd.
             glBegin(GL_POINTS);
             glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
             glEnd();
         },
         GL_INVALID_OPERATION},
        {"range end below start",
         [&] { glDrawRangeElements(GL_POINTS, 3, 2, 1, GL_UNSIGNED_BYTE, nullptr); },
         GL_INVALID_VALUE},
        {"range of negative count",
         [&] { glDrawRangeElements(GL_POINTS, 0, 2, -1, GL_UNSIGNED_BYTE, nullptr); },
         GL_INVALID_VALUE},
        {"range of a bad type", [&] { glDrawRangeElements(GL_POINTS, 0, 2, 1, GL_FLOAT, nullptr); },
         GL_INVALID_ENUM},
        {"lock from -1", [] { glLockArraysEXT(-1, 4); }, GL_INVALID_VALUE},
        {"lock nothing", [] { glLockArraysEXT(0, 0); }, GL_INVALID_VALUE},
        {"unlock what is not locked", [] { glUnlockArraysEXT(); }, GL_INVALID_OPERATION},
    };
    // glGetError also clears the error, so each case is judged alone.
    for (const Case &k : cases) {
        k.call();
        EXPECT_EQ(glGetError(), k.error) << k.what;
    }
    // Mapped twice; a draw from a mapped buffer draws nothing.
    ASSERT_NE(glMapBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_READ_ONLY_ARB), nullptr);
    EXPECT_EQ(glMapBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_READ_ONLY_ARB), nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    glBufferSubDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0, 1, data);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    // The vertices come from client memory here, so the mapped element buffer is the only reason
    // for the draw to fail.
    specify(reinterpret_cast<const GLubyte *>(kVerts), false);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    // Unmapped again so that the next failure can only come from the mapped vertex buffer;
    // glDrawArrays reads no indices in any case.
    EXPECT_TRUE(glUnmapBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB));
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[0]);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, sizeof kVerts, kVerts, GL_STATIC_DRAW_ARB);
    specify(nullptr, false);
    glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    EXPECT_EQ(picture(), std::vector<GLuint>(width() * height(), 0u));
}

// Indices and arrays that reach past a buffer's end read nothing and draw nothing.
TEST_F(BufferObjectTest, ReachingPastTheEndDrawsNothing) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[0]);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, sizeof kVerts, kVerts, GL_STATIC_DRAW_ARB);
    specify(nullptr, false);
    // Index 5 is the first one past the five vertices. Index 0x7FFFFFFF times the 32-byte stride
    // does not fit in 32 bits, so it also tests the range arithmetic for wrapping.
    const GLubyte far8[] = {0, 1, 5};
    const GLuint far32[] = {0, 1, 0x7FFFFFFF};
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, buffers[1]);
    glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, sizeof kIndices16, kIndices16, GL_STATIC_DRAW_ARB);
    // The element buffer holds six 16-bit indices, 12 bytes. Seven indices need 14 bytes, and
    // three indices from offset 8 also end at 14. From offset UINTPTR_MAX, adding the 2 bytes of
    // one index wraps round to 1, which a plain end comparison would accept.
    const std::function<void()> cases[] = {
        [] { glDrawArrays(GL_TRIANGLES, 0, 6); },
        [] { glDrawArrays(GL_TRIANGLES, 3, 3); },
        [] { glDrawElements(GL_TRIANGLES, 7, GL_UNSIGNED_SHORT, nullptr); },
        [] { glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, (const void *)(uintptr_t)8); },
        [] { glDrawElements(GL_TRIANGLES, 1, GL_UNSIGNED_SHORT, (const void *)UINTPTR_MAX); },
        [&] {
            // This unbinding also serves the cases after it, which pass far32 as a client address,
            // so the order of the list matters.
            glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, far8);
        },
        [&] { glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, far32); },
        [&] { glDrawRangeElements(GL_TRIANGLES, 0, 1, 3, GL_UNSIGNED_INT, far32); },
        [&] {
            // The error is read only after the list has been compiled, called and deleted, so the
            // case does not say which of these steps raises it.
            GLuint list = glGenLists(1);
            glNewList(list, GL_COMPILE);
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, far32);
            glEndList();
            glCallList(list);
            glDeleteLists(list, 1);
        },
        [] {  // an array whose offset lies past the end
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 1);
            glVertexPointer(3, GL_FLOAT, 0, (const void *)(uintptr_t)(sizeof kVerts + 64));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        },
    };
    int k = 0;
    for (const auto &call : cases) {
        call();
        EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION)) << "case " << k++;
    }
    EXPECT_EQ(picture(), std::vector<GLuint>(width() * height(), 0u));
    glBegin(GL_TRIANGLES);  // out of range elements are skipped between begin and end
    glArrayElement(-1);
    // In 32-bit arithmetic, 1 << 30 times a stride of 12 or 32 wraps to 0 and would look like
    // element 0. Unlike the draw calls above, these skipped elements raise no error.
    glArrayElement(1 << 30);
    glEnd();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The bindings are client state; a list holds the vertices the buffer had at compile time.
TEST_F(BufferObjectTest, ClientStackAndListsKeepWhatTheyHad) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[0]);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, sizeof kVerts, kVerts, GL_STATIC_DRAW_ARB);
    specify(nullptr, false);
    // Saves the array pointers together with their buffer bindings. Both the target binding and
    // the vertex array are then changed, so the pop has two things to restore.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glVertexPointer(3, GL_FLOAT, sizeof(Vert), kVerts);
    glPopClientAttrib();
    GLint v;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &v);
    EXPECT_EQ(v, (GLint)buffers[0]);
    glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING_ARB, &v);
    EXPECT_EQ(v, (GLint)buffers[0]);

    glDrawArrays(GL_TRIANGLE_STRIP, 0, 5);
    const std::vector<GLuint> expected = picture();
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 5);
    glEndList();
    std::vector<Vert> moved(kVerts, kVerts + 5);
    for (Vert &m : moved) m.x += 100;  // off the window
    // The buffer changes after the list was compiled. A list that read the buffer again when
    // called would draw outside the window and leave a blank picture instead of the expected one.
    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, sizeof kVerts, moved.data());
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(list);
    EXPECT_EQ(picture(), expected);
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Locking promises that a range of vertices stays unchanged; it must not alter what is drawn. The
// same strip is therefore drawn locked and unlocked, and the pictures compared.
TEST_F(BufferObjectTest, LockedRangeAndLimits) {
    GLint v[2] = {-1, -1};
    // The limits are the implementation's choice, so the test asks only for positive values.
    // Starting from -1 makes a query that writes nothing fail.
    glGetIntegerv(GL_MAX_ELEMENTS_VERTICES, v);
    glGetIntegerv(GL_MAX_ELEMENTS_INDICES, v + 1);
    EXPECT_GT(v[0], 0);
    EXPECT_GT(v[1], 0);
    specify(reinterpret_cast<const GLubyte *>(kVerts), false);
    // The arguments are first and count: vertices 1 to 4, exactly the range the strip below uses.
    glLockArraysEXT(1, 4);
    glGetIntegerv(GL_ARRAY_ELEMENT_LOCK_FIRST_EXT, v);
    glGetIntegerv(GL_ARRAY_ELEMENT_LOCK_COUNT_EXT, v + 1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 4);
    // Locks do not nest, so a second lock is an error even though its own range is valid.
    glLockArraysEXT(0, 2);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    glDrawArrays(GL_TRIANGLE_STRIP, 1, 4);
    std::vector<GLuint> locked = picture();
    glUnlockArraysEXT();
    glGetIntegerv(GL_ARRAY_ELEMENT_LOCK_COUNT_EXT, v + 1);
    EXPECT_EQ(v[1], 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 1, 4);
    EXPECT_EQ(picture(), locked);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Contexts that share lists and textures share buffers too.
TEST(BufferObjectSharing, SharedContextsSeeOneNamespace) {
    VexaConfig config = {VEXA_RGBA, 0, 0, 0, 0};
    // b shares the objects of a, while c is created without a partner and serves as the
    // counterexample.
    VexaContext *a = vexaCreateContext(&config, nullptr);
    VexaContext *b = vexaCreateContext(&config, a);
    VexaContext *c = vexaCreateContext(&config, nullptr);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(vexaMakeCurrent(a, nullptr, 0, 4, 4, 0, 1));
    GLuint name = 0;
    glGenBuffersARB(1, &name);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, name);
    const GLint word = 0x12345678;
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, 4, &word, GL_STATIC_DRAW_ARB);
    ASSERT_TRUE(vexaMakeCurrent(b, nullptr, 0, 4, 4, 0, 1));
    EXPECT_TRUE(glIsBufferARB(name));
    // The name is shared but the binding belongs to each context, so b has to bind the buffer
    // before reading it.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, name);
    GLint back = 0;
    glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, 4, &back);
    EXPECT_EQ(back, word);
    ASSERT_TRUE(vexaMakeCurrent(c, nullptr, 0, 4, 4, 0, 1));
    // The same number means nothing in c, whose names are separate.
    EXPECT_FALSE(glIsBufferARB(name));
    // Releases the current context first, so that none of the three is destroyed while in use.
    vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
    vexaDestroyContext(a);
    vexaDestroyContext(b);
    vexaDestroyContext(c);
}

}  // namespace
