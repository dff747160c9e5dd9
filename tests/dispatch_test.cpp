// Entry points reach the right slot or handler with the right arguments.
#include <gtest/gtest.h>
#include <limits.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "api/g_api.h"
#include "gl_fixture.h"
#include "api/handlers.h"

namespace {

// What the recording table saw last.
struct Recorded {
    // Adds up over calls until a test assigns a fresh Recorded, unlike the other fields, which
    // hold the last call alone. A value of 1 therefore shows that an entry reached the table once,
    // not twice.
    int calls = 0;
    // -1 is outside the slot numbers, so "nothing reached the table" can't be mistaken for slot 0,
    // the slot of glColor3b.
    int slot = -1;
    __glContextRec *ctx = nullptr;
    // A double holds each 32-bit integer and each float exactly, so 4000000000 and INT_MIN are
    // kept without rounding, and one vector serves all arithmetic argument types.
    std::vector<double> values;          // arithmetic arguments; the components of a colour
    // Addresses only; what they point to is not read. Pointers keep their order among themselves,
    // but their position relative to the arithmetic arguments is not recorded.
    std::vector<const void *> pointers;  // other pointer arguments, as passed
};
// The slots are plain function pointers without state of their own, so they all report here. It
// outlives each test and must be reset before a count or an untouched slot is checked.
Recorded rec;

// Sorts one argument into the matching vector by its static type, at compile time. Enums, booleans
// and sizes count as arithmetic.
template <typename T>
void note(T arg) {
    // The choice has to be if constexpr: the branch not taken is discarded, and a static_cast from
    // a pointer to double would not compile.
    if constexpr (std::is_pointer_v<T>)
        rec.pointers.push_back(static_cast<const void *>(arg));
    else
        rec.values.push_back(static_cast<double>(arg));
}

// The colour slots get a pointer to 3 (slots 0-7) or 4 (slots 8-15) components.
template <typename T>
void noteComponents(int count, const T *v) {
    // Reads the components while the call is still running. The expected rows list numbers, so a
    // colour passed by value and one passed by pointer can be checked alike, wherever the
    // components are stored.
    for (int i = 0; i < count; i++) rec.values.push_back(static_cast<double>(v[i]));
}

// Each slot gets its own instantiation, with its number baked in as a template argument. That is
// how a function called through the table knows which slot it sits in.
template <int Slot, typename... A>
void record(__glContextRec *ctx, A... args) {
    rec.calls++;
    rec.slot = Slot;
    rec.ctx = ctx;
    // note() and noteComponents() append, so without clearing, a second call without a reset in
    // between would leave both calls' arguments in one list.
    rec.values.clear();
    rec.pointers.clear();
    // Below 16 the pack is a single component pointer: slot 7 reads 3 values, slot 8 reads 4. From
    // 16 on, the comma fold notes the arguments from left to right, so the vectors keep argument
    // order; for a call without arguments, such as glEnd, the fold is empty and does nothing.
    if constexpr (Slot < 16)
        noteComponents(Slot < 8 ? 3 : 4, args...);
    else
        (note(args), ...);
}

// A is deduced from the table field itself, so the recorder always has exactly the signature of
// the slot it fills. Only the slot number is given by the caller, and the compiler can't check
// that it is the right one.
template <int Slot, typename... A>
void install(void (*&slot)(__glContextRec *, A...)) {
    slot = &record<Slot, A...>;
}

__glProcTable makeRecordingTable() {
    // Value-initialised, so a slot that the list below doesn't name stays null instead of holding
    // a stray address.
    __glProcTable t{};
// The index becomes a template argument and must be a constant expression. Whatever else a list
// row carries is swallowed by the variadic part, since the signature comes from the field.
#define VEXA_INSTALL(index, name, ...) install<index>(t.name);
    __GL_RECORDED_SLOTS(VEXA_INSTALL)
#undef VEXA_INSTALL
    return t;
}
// Built once before main and const after that. Contexts hold only a pointer to it, so a test that
// installs another table in its context leaves this one as it is.
const __glProcTable recordingTable = makeRecordingTable();

// A current context whose dispatch goes to the recording table.
struct DispatchTest : GLContextTest {
    // The base SetUp has to come first, because ctx is dereferenced right after it. The record is
    // cleared last, which also drops what an earlier test left behind.
    void SetUp() override {
        GLContextTest::SetUp();
        ctx->procTable = &recordingTable;
        rec = Recorded();
    }
};

// The two ends of the range check the normal mapping: (2 * 127 + 1) / 255 = 1 and (2 * -128 + 1) /
// 255 = -1. Components differ from each other, so a swapped pair shows up.
const GLbyte kBytes[4] = {127, -128, 0, 1};
const GLshort kShorts[4] = {32767, -32768, 0, 7};
// INT_MAX has no exact float; it rounds to 2147483648. The route test narrows both sides to float,
// so the row for it still matches.
const GLint kInts[4] = {INT_MAX, INT_MIN, 0, -3};
// The four set values are exact in binary, and the rest are zero. Passing them through float or
// double changes nothing.
const GLfloat kFloats[16] = {1.5f, -2.0f, 0.25f, 4.0f};
// Exact in float as well, so narrowing by an entry point loses nothing. Sixteen elements because
// glLoadMatrixd takes a whole matrix.
const GLdouble kDoubles[16] = {0.5, -1.25, 3.0, 8.0};
// 128 bytes is the size of a 32 by 32 bit polygon stipple. 200 and 255 lie above the signed byte
// range, so a sign mistake would show as -56 and -1.
const GLubyte kUbytes[128] = {200, 1, 255, 9};
const GLushort kUshorts[4] = {65535, 2, 3, 4};
// 4000000000 is above INT_MAX; taken as a signed int it would arrive as -294967296.
const GLuint kUints[4] = {4000000000u, 5, 6, 7};
const GLboolean kBools[1] = {GL_FALSE};

// This mapping has no input that gives exactly zero: integer 0 lands half a step above it, which
// is why the expected values use this constant and not 0.
constexpr double kB0 = 1.0 / 255.0;    // (2 * 0 + 1) / (2^8 - 1)
constexpr double kS0 = 1.0 / 65535.0;  // (2 * 0 + 1) / (2^16 - 1)
// The enum is expected as passed, not reduced to the unit index 1.
constexpr double kTex1 = GL_TEXTURE1_ARB;

// One expected route: running call must reach slot once with these values and pointers, each list
// in argument order.
struct Route {
    const char *name;
    // A plain function pointer, so only lambdas without captures fit. The rows therefore take
    // their data from literals and from the arrays at namespace scope.
    void (*call)();
    int slot;
    std::vector<double> values;
    std::vector<const void *> pointers;
    // Leaving out p means that no pointer may be recorded, which the test does check. For the
    // colour slots that is the normal case, as their pointer is unpacked into values. The name is
    // kept as a pointer and must outlive the row, as a string literal does.
    Route(const char *n, void (*c)(), int s, std::vector<double> v,
          std::vector<const void *> p = {})
        : name(n), call(c), slot(s), values(std::move(v)), pointers(std::move(p)) {}
};

// clang-format off
const Route kRoutes[] = {
    // colours: own-type components through a pointer; doubles become floats
    {"glColor3b", [] { glColor3b(1, -2, 3); }, 0, {1, -2, 3}},
    {"glColor3bv", [] { glColor3bv(kBytes); }, 0, {127, -128, 0}},
    {"glColor3d", [] { glColor3d(1.0, 0.5, 0.0); }, 2, {1.0, 0.5, 0.0}},
    {"glColor3dv", [] { glColor3dv(kDoubles); }, 2, {0.5, -1.25, 3.0}},
    {"glColor3f", [] { glColor3f(1.0f, 0.5f, 0.0f); }, 2, {1.0, 0.5, 0.0}},
    {"glColor3fv", [] { glColor3fv(kFloats); }, 2, {1.5, -2.0, 0.25}},
    {"glColor3i", [] { glColor3i(INT_MAX, 0, -1); }, 3, {INT_MAX, 0, -1}},
    {"glColor3s", [] { glColor3s(-32768, 1, 2); }, 4, {-32768, 1, 2}},
    {"glColor3ub", [] { glColor3ub(255, 128, 0); }, 5, {255, 128, 0}},
    {"glColor3uiv", [] { glColor3uiv(kUints); }, 6, {4000000000.0, 5, 6}},
    {"glColor3us", [] { glColor3us(65535, 1, 2); }, 7, {65535, 1, 2}},
    {"glColor4b", [] { glColor4b(1, 2, 3, -4); }, 8, {1, 2, 3, -4}},
    {"glColor4d", [] { glColor4d(0.25, 0.5, 0.75, 1.0); }, 10, {0.25, 0.5, 0.75, 1.0}},
    {"glColor4dv", [] { glColor4dv(kDoubles); }, 10, {0.5, -1.25, 3.0, 8.0}},
    {"glColor4f", [] { glColor4f(1, 2, 3, 4); }, 10, {1, 2, 3, 4}},
    {"glColor4iv", [] { glColor4iv(kInts); }, 11, {INT_MAX, INT_MIN, 0, -3}},
    {"glColor4s", [] { glColor4s(1, 2, 3, 4); }, 12, {1, 2, 3, 4}},
    {"glColor4ubv", [] { glColor4ubv(kUbytes); }, 13, {200, 1, 255, 9}},
    {"glColor4ui", [] { glColor4ui(1, 2, 3, 4000000000u); }, 14, {1, 2, 3, 4000000000.0}},
    {"glColor4usv", [] { glColor4usv(kUshorts); }, 15, {65535, 2, 3, 4}},
    // normals: signed integers mapped to [-1, 1] by (2c + 1) / (2^b - 1)
    {"glNormal3f", [] { glNormal3f(0.0f, 0.5f, -1.0f); }, 16, {0.0, 0.5, -1.0}},
    {"glNormal3fv", [] { glNormal3fv(kFloats); }, 16, {1.5, -2.0, 0.25}},
    {"glNormal3d", [] { glNormal3d(0.5, 0.25, -0.125); }, 16, {0.5, 0.25, -0.125}},
    {"glNormal3b", [] { glNormal3b(127, 0, -128); }, 16, {1.0, kB0, -1.0}},
    {"glNormal3bv", [] { glNormal3bv(kBytes); }, 16, {1.0, -1.0, kB0}},
    {"glNormal3s", [] { glNormal3s(32767, -32768, 0); }, 16, {1.0, -1.0, kS0}},
    {"glNormal3sv", [] { glNormal3sv(kShorts); }, 16, {1.0, -1.0, kS0}},
    {"glNormal3i", [] { glNormal3i(INT_MAX, INT_MIN, INT_MAX); }, 16, {1.0, -1.0, 1.0}},
    {"glNormal3iv", [] { glNormal3iv(kInts); }, 16, {1.0, -1.0, static_cast<double>(1.0f / 4294967295.0f)}},
    // texture coordinates by value as floats
    {"glTexCoord1d", [] { glTexCoord1d(0.5); }, 17, {0.5}},
    {"glTexCoord1f", [] { glTexCoord1f(2.0f); }, 17, {2.0}},
    {"glTexCoord1iv", [] { glTexCoord1iv(kInts + 3); }, 17, {-3}},
    {"glTexCoord2f", [] { glTexCoord2f(1.0f, 2.0f); }, 18, {1.0, 2.0}},
    {"glTexCoord2fv", [] { glTexCoord2fv(kFloats); }, 18, {1.5, -2.0}},
    {"glTexCoord2d", [] { glTexCoord2d(0.5, 0.25); }, 18, {0.5, 0.25}},
    {"glTexCoord2i", [] { glTexCoord2i(3, -4); }, 18, {3, -4}},
    {"glTexCoord2sv", [] { glTexCoord2sv(kShorts); }, 18, {32767, -32768}},
    {"glTexCoord3s", [] { glTexCoord3s(1, 2, 3); }, 19, {1, 2, 3}},
    {"glTexCoord3fv", [] { glTexCoord3fv(kFloats); }, 19, {1.5, -2.0, 0.25}},
    {"glTexCoord4d", [] { glTexCoord4d(1, 2, 3, 4); }, 20, {1, 2, 3, 4}},
    {"glTexCoord4iv", [] { glTexCoord4iv(kInts); }, 20, {INT_MAX, INT_MIN, 0, -3}},
    // vertices: two components reach the three-component slot with z = 0
    {"glVertex2f", [] { glVertex2f(1.0f, 2.0f); }, 22, {1.0, 2.0, 0.0}},
    {"glVertex2fv", [] { glVertex2fv(kFloats); }, 22, {1.5, -2.0, 0.0}},
    {"glVertex2i", [] { glVertex2i(1, 2); }, 22, {1.0, 2.0, 0.0}},
    {"glVertex2d", [] { glVertex2d(0.5, -0.5); }, 22, {0.5, -0.5, 0.0}},
    {"glVertex2sv", [] { glVertex2sv(kShorts); }, 22, {32767, -32768, 0.0}},
    {"glVertex3f", [] { glVertex3f(1.0f, 2.0f, 3.0f); }, 22, {1.0, 2.0, 3.0}},
    {"glVertex3fv", [] { glVertex3fv(kFloats); }, 22, {1.5, -2.0, 0.25}},
    {"glVertex3d", [] { glVertex3d(1.0, 2.0, 3.0); }, 22, {1.0, 2.0, 3.0}},
    {"glVertex3i", [] { glVertex3i(-1, 0, 1); }, 22, {-1, 0, 1}},
    {"glVertex3s", [] { glVertex3s(4, 5, 6); }, 22, {4, 5, 6}},
    {"glVertex4f", [] { glVertex4f(1, 2, 3, 4); }, 23, {1, 2, 3, 4}},
    {"glVertex4fv", [] { glVertex4fv(kFloats); }, 23, {1.5, -2.0, 0.25, 4.0}},
    {"glVertex4d", [] { glVertex4d(1, 2, 3, 0.5); }, 23, {1, 2, 3, 0.5}},
    {"glVertex4sv", [] { glVertex4sv(kShorts); }, 23, {32767, -32768, 0, 7}},
    {"glBegin", [] { glBegin(GL_TRIANGLES); }, 24, {GL_TRIANGLES}},
    {"glEnd", [] { glEnd(); }, 25, {}},
    {"glArrayElement", [] { glArrayElement(7); }, 193, {7}},
    // multitexture: unit enum, then floats by value
    {"glMultiTexCoord1fARB", [] { glMultiTexCoord1fARB(GL_TEXTURE1_ARB, 0.5f); }, 204, {kTex1, 0.5}},
    {"glMultiTexCoord1sARB", [] { glMultiTexCoord1sARB(GL_TEXTURE1_ARB, 3); }, 204, {kTex1, 3}},
    {"glMultiTexCoord2fARB", [] { glMultiTexCoord2fARB(GL_TEXTURE1_ARB, 1, 2); }, 205, {kTex1, 1, 2}},
    {"glMultiTexCoord2fvARB", [] { glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, kFloats); }, 205, {kTex1, 1.5, -2.0}},
    {"glMultiTexCoord2dvARB", [] { glMultiTexCoord2dvARB(GL_TEXTURE1_ARB, kDoubles); }, 205, {kTex1, 0.5, -1.25}},
    {"glMultiTexCoord2iARB", [] { glMultiTexCoord2iARB(GL_TEXTURE1_ARB, 5, 6); }, 205, {kTex1, 5, 6}},
    {"glMultiTexCoord3dARB", [] { glMultiTexCoord3dARB(GL_TEXTURE1_ARB, 1, 2, 3); }, 206, {kTex1, 1, 2, 3}},
    {"glMultiTexCoord3ivARB", [] { glMultiTexCoord3ivARB(GL_TEXTURE1_ARB, kInts + 1); }, 206, {kTex1, INT_MIN, 0, -3}},
    {"glMultiTexCoord4fvARB", [] { glMultiTexCoord4fvARB(GL_TEXTURE1_ARB, kFloats); }, 207, {kTex1, 1.5, -2.0, 0.25, 4.0}},
    {"glMultiTexCoord4sARB", [] { glMultiTexCoord4sARB(GL_TEXTURE1_ARB, 1, 2, 3, 4); }, 207, {kTex1, 1, 2, 3, 4}},
    {"glActiveTextureARB", [] { glActiveTextureARB(GL_TEXTURE1_ARB); }, 208, {kTex1}},
    // table dispatch with the call's own arguments
    {"glCallLists", [] { glCallLists(2, GL_UNSIGNED_BYTE, kUbytes); }, 27, {2, GL_UNSIGNED_BYTE}, {kUbytes}},
    {"glListBase", [] { glListBase(5); }, 28, {5}},
    {"glBitmap", [] { glBitmap(8, 2, 0.5f, 1.5f, 9, 0, kUbytes); }, 29, {8, 2, 0.5, 1.5, 9, 0}, {kUbytes}},
    {"glEdgeFlag", [] { glEdgeFlag(GL_FALSE); }, 30, {GL_FALSE}},
    {"glEdgeFlagv", [] { glEdgeFlagv(kBools); }, 31, {}, {kBools}},
    {"glIndexd", [] { glIndexd(2.5); }, 32, {2.5}},
    {"glIndexsv", [] { glIndexsv(kShorts); }, 39, {}, {kShorts}},
    {"glIndexub", [] { glIndexub(200); }, 40, {200}},
    {"glRasterPos2d", [] { glRasterPos2d(1.5, 2.5); }, 42, {1.5, 2.5}},
    {"glRasterPos3i", [] { glRasterPos3i(1, 2, 3); }, 54, {1, 2, 3}},
    {"glRasterPos4sv", [] { glRasterPos4sv(kShorts); }, 65, {}, {kShorts}},
    {"glRectd", [] { glRectd(1, 2, 3, 4); }, 66, {1, 2, 3, 4}},
    {"glRectsv", [] { glRectsv(kShorts, kShorts + 2); }, 73, {}, {kShorts, kShorts + 2}},
    {"glClipPlane", [] { glClipPlane(GL_CLIP_PLANE0, kDoubles); }, 74, {GL_CLIP_PLANE0}, {kDoubles}},
    {"glCullFace", [] { glCullFace(GL_FRONT); }, 76, {GL_FRONT}},
    {"glFogiv", [] { glFogiv(GL_FOG_MODE, kInts); }, 80, {GL_FOG_MODE}, {kInts}},
    {"glLightf", [] { glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, 2.0f); }, 83, {GL_LIGHT1, GL_SPOT_EXPONENT, 2.0}},
    {"glLineStipple", [] { glLineStipple(3, 0xF0F0); }, 91, {3, 0xF0F0}},
    {"glMaterialiv", [] { glMaterialiv(GL_FRONT, GL_SHININESS, kInts); }, 96, {GL_FRONT, GL_SHININESS}, {kInts}},
    {"glPolygonStipple", [] { glPolygonStipple(kUbytes); }, 99, {}, {kUbytes}},
    {"glTexImage2D", [] { glTexImage2D(GL_TEXTURE_2D, 1, 3, 4, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, kUbytes); }, 107,
     {GL_TEXTURE_2D, 1, 3, 4, 2, 0, GL_RGB, GL_UNSIGNED_BYTE}, {kUbytes}},
    {"glTexGend", [] { glTexGend(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP); }, 112, {GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP}},
    {"glPushName", [] { glPushName(9); }, 122, {9}},
    {"glClearColor", [] { glClearColor(0.25f, 0.5f, 0.75f, 1.0f); }, 127, {0.25, 0.5, 0.75, 1.0}},
    {"glClearDepth", [] { glClearDepth(0.5); }, 129, {0.5}},
    {"glColorMask", [] { glColorMask(1, 0, 1, 0); }, 131, {1, 0, 1, 0}},
    {"glEnable", [] { glEnable(GL_DEPTH_TEST); }, 136, {GL_DEPTH_TEST}},
    {"glPopAttrib", [] { glPopAttrib(); }, 137, {}},
    {"glMap2d", [] { glMap2d(GL_MAP2_VERTEX_3, 0, 1, 3, 2, 0.5, 1, 6, 2, kDoubles); }, 141,
     {GL_MAP2_VERTEX_3, 0, 1, 3, 2, 0.5, 1, 6, 2}, {kDoubles}},
    {"glMapGrid2f", [] { glMapGrid2f(4, 0, 1, 5, 0.5f, 1); }, 146, {4, 0, 1, 5, 0.5, 1}},
    {"glEvalCoord1d", [] { glEvalCoord1d(0.75); }, 147, {0.75}},
    {"glEvalCoord2fv", [] { glEvalCoord2fv(kFloats); }, 154, {}, {kFloats}},
    {"glEvalMesh2", [] { glEvalMesh2(GL_FILL, 0, 4, 1, 5); }, 157, {GL_FILL, 0, 4, 1, 5}},
    {"glEvalPoint2", [] { glEvalPoint2(3, 4); }, 158, {3, 4}},
    {"glStencilFunc", [] { glStencilFunc(GL_EQUAL, 3, 0xFFu); }, 162, {GL_EQUAL, 3, 0xFF}},
    {"glPixelMapusv", [] { glPixelMapusv(GL_PIXEL_MAP_I_TO_R, 4, kUshorts); }, 170, {GL_PIXEL_MAP_I_TO_R, 4}, {kUshorts}},
    {"glDrawPixels", [] { glDrawPixels(2, 3, GL_RGBA, GL_UNSIGNED_BYTE, kUbytes); }, 173, {2, 3, GL_RGBA, GL_UNSIGNED_BYTE}, {kUbytes}},
    {"glFrustum", [] { glFrustum(-1, 1, -2, 2, 0.5, 10); }, 175, {-1, 1, -2, 2, 0.5, 10}},
    {"glLoadMatrixd", [] { glLoadMatrixd(kDoubles); }, 178, {}, {kDoubles}},
    {"glRotated", [] { glRotated(90, 0, 0, 1); }, 185, {90, 0, 0, 1}},
    {"glTranslatef", [] { glTranslatef(1, 2, 3); }, 190, {1, 2, 3}},
    {"glViewport", [] { glViewport(1, 2, 30, 40); }, 191, {1, 2, 30, 40}},
    {"glPolygonOffset", [] { glPolygonOffset(1.5f, 2.0f); }, 192, {1.5, 2.0}},
    {"glDrawArrays", [] { glDrawArrays(GL_LINES, 2, 6); }, 194, {GL_LINES, 2, 6}},
    {"glDrawElements", [] { glDrawElements(GL_POINTS, 3, GL_UNSIGNED_SHORT, kUshorts); }, 195,
     {GL_POINTS, 3, GL_UNSIGNED_SHORT}, {kUshorts}},
    {"glCopyTexSubImage2D", [] { glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, 2, 3, 4, 5, 6); }, 201, {GL_TEXTURE_2D, 0, 1, 2, 3, 4, 5, 6}},
    {"glBindTexture", [] { glBindTexture(GL_TEXTURE_2D, 12); }, 202, {GL_TEXTURE_2D, 12}},
    {"glPrioritizeTextures", [] { glPrioritizeTextures(1, kUints, kFloats); }, 203, {1}, {kUints, kFloats}},
    {"glBlendColorEXT", [] { glBlendColorEXT(0.1f, 0.2f, 0.3f, 0.4f); }, 209, {0.1, 0.2, 0.3, 0.4}},
    {"glBlendEquation", [] { glBlendEquation(GL_MAX); }, 210, {GL_MAX}},
    {"glSampleCoverageARB", [] { glSampleCoverageARB(0.5f, GL_TRUE); }, 211, {0.5, 1}},
    {"glBlendFuncSeparateEXT", [] { glBlendFuncSeparateEXT(GL_ONE, GL_ZERO, GL_DST_ALPHA, GL_ONE); }, 215,
     {GL_ONE, GL_ZERO, GL_DST_ALPHA, GL_ONE}},
    {"glBlendEquationSeparate", [] { glBlendEquationSeparate(GL_MIN, GL_MAX); }, 216, {GL_MIN, GL_MAX}},
};
// clang-format on

TEST_F(DispatchTest, EntriesReachTheirSlotWithConvertedArguments) {
    for (const Route &r : kRoutes) {
        SCOPED_TRACE(r.name);
        // Without a fresh record the call count would run on, and the second row would already see
        // 2. It also keeps a row that reaches nothing from passing on its predecessor's slot and
        // arguments.
        rec = Recorded();
        r.call();
        EXPECT_EQ(rec.calls, 1);
        EXPECT_EQ(rec.slot, r.slot);
        EXPECT_EQ(rec.ctx, ctx);
        // Has to be an ASSERT: the loop below indexes both vectors by the expected size. A
        // mismatch ends the whole test here, so later rows are not run.
        ASSERT_EQ(rec.values.size(), r.values.size());
        // Both sides are narrowed to float first, so that an expected 0.1 matches a recorded 0.1f.
        // The price is precision: EXPECT_FLOAT_EQ allows 4 units in the last place, and large
        // integers are compared only as closely as a float can hold them.
        for (size_t i = 0; i < r.values.size(); i++)
            EXPECT_FLOAT_EQ(static_cast<float>(rec.values[i]), static_cast<float>(r.values[i]))
                << "argument " << i;
        // Compares addresses, so the slot must get the caller's own pointer, such as kShorts + 2
        // for the second corner of glRectsv, and not one to a converted copy.
        EXPECT_EQ(rec.pointers, r.pointers);
    }
}

// Compares with plain equality, without the tolerance of the route test, so that both forms must
// deliver identical bits for these nonzero components.
TEST_F(DispatchTest, DoubleColourIsExactlyTheFloatColour) {
    glColor3d(1.0, 0.5, 0.0);
    // A copy, because the next colour call overwrites the record.
    const std::vector<double> fromDouble = rec.values;
    glColor3f(1.0f, 0.5f, 0.0f);
    EXPECT_EQ(rec.slot, 2);
    EXPECT_EQ(rec.values, fromDouble);
    // 0.1 is where the types part: as a double it differs from 0.1f, by about 1.5e-9. The vectors
    // can be equal only if the entry narrows to float before it reaches the slot. The values of
    // the first pair are exact in both types and would not tell.
    glColor4d(0.1, 0.2, 0.3, 0.4);
    const std::vector<double> fromDouble4 = rec.values;
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(rec.values, fromDouble4);
}

// Takes the recording of a three-component call with z = 0 as the reference and holds the
// two-component forms to it exactly.
TEST_F(DispatchTest, TwoComponentVertexIsThreeComponentWithZeroZ) {
    glVertex3f(3.0f, -4.0f, 0.0f);
    const std::vector<double> three = rec.values;
    const GLint iv[2] = {3, -4};
    // The unary plus turns each lambda into a function pointer. Closures have distinct types, and
    // the braced list needs a single one for the loop to compile.
    for (void (*call)() : {+[] { glVertex2f(3.0f, -4.0f); }, +[] { glVertex2i(3, -4); },
                           +[] { glVertex2s(3, -4); }, +[] { glVertex2d(3.0, -4.0); }}) {
        // Needed here because the reference has the same values: a call that reached nothing would
        // otherwise pass on the leftovers.
        rec = Recorded();
        call();
        EXPECT_EQ(rec.slot, 22);
        EXPECT_EQ(rec.values, three);
    }
    glVertex2iv(iv);
    EXPECT_EQ(rec.values, three);
}

// Calls that are never recorded must not touch the table.
TEST_F(DispatchTest, DirectCallsBypassTheTable) {
    // Static storage lets the lambdas below use the buffers without capturing them. It also keeps
    // the memory valid after the test, since calls such as glVertexPointer and glFeedbackBuffer
    // leave their pointer with the context.
    static GLfloat fbuf[256];
    static GLdouble dbuf[256];
    static GLint ibuf[256];
    static GLuint ubuf[256];
    static GLushort usbuf[256];
    static GLubyte bbuf[1024];
    static GLboolean boolbuf[256];
    static GLvoid *pbuf[4];
    static const GLuint names[1] = {1};
    // Each call only has to stay away from the table; GL errors it may raise are not checked. The
    // calls share one context, so order counts: glPushClientAttrib stands right before
    // glPopClientAttrib to give the pop something to restore.
    void (*const direct[])() = {
        [] { glAreTexturesResident(1, names, boolbuf); },
        [] { glColorPointer(4, GL_FLOAT, 0, fbuf); },
        [] { glDeleteLists(1, 1); },
        [] { glDeleteTextures(1, names); },
        [] { glDisableClientState(GL_COLOR_ARRAY); },
        [] { glEdgeFlagPointer(0, boolbuf); },
        [] { glEnableClientState(GL_COLOR_ARRAY); },
        [] { glFinish(); },
        [] { glFlush(); },
        [] { glGenLists(1); },
        [] { glGenTextures(1, ubuf); },
        [] { glGetBooleanv(GL_DEPTH_TEST, boolbuf); },
        [] { glGetClipPlane(GL_CLIP_PLANE0, dbuf); },
        [] { glGetDoublev(GL_LINE_WIDTH, dbuf); },
        [] { glGetError(); },
        [] { glGetFloatv(GL_LINE_WIDTH, fbuf); },
        [] { glGetIntegerv(GL_MAX_TEXTURE_SIZE, ibuf); },
        [] { glGetLightfv(GL_LIGHT0, GL_AMBIENT, fbuf); },
        [] { glGetLightiv(GL_LIGHT0, GL_AMBIENT, ibuf); },
        [] { glGetMapdv(GL_MAP1_VERTEX_3, GL_ORDER, dbuf); },
        [] { glGetMapfv(GL_MAP1_VERTEX_3, GL_ORDER, fbuf); },
        [] { glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, ibuf); },
        [] { glGetMaterialfv(GL_FRONT, GL_AMBIENT, fbuf); },
        [] { glGetMaterialiv(GL_FRONT, GL_AMBIENT, ibuf); },
        [] { glGetPixelMapfv(GL_PIXEL_MAP_R_TO_R, fbuf); },
        [] { glGetPixelMapuiv(GL_PIXEL_MAP_R_TO_R, ubuf); },
        [] { glGetPixelMapusv(GL_PIXEL_MAP_R_TO_R, usbuf); },
        [] { glGetPointerv(GL_COLOR_ARRAY_POINTER, pbuf); },
        [] { glGetPolygonStipple(bbuf); },
        [] { glGetString(GL_VERSION); },
        [] { glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, fbuf); },
        [] { glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, ibuf); },
        [] { glGetTexGendv(GL_S, GL_EYE_PLANE, dbuf); },
        [] { glGetTexGenfv(GL_S, GL_EYE_PLANE, fbuf); },
        [] { glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, ibuf); },
        [] { glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bbuf); },
        [] { glGetTexLevelParameterfv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, fbuf); },
        [] { glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, ibuf); },
        [] { glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, fbuf); },
        [] { glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ibuf); },
        [] { glIndexPointer(GL_FLOAT, 0, fbuf); },
        [] { glInterleavedArrays(GL_V3F, 0, fbuf); },
        [] { glIsEnabled(GL_DITHER); },
        [] { glIsList(1); },
        [] { glIsTexture(1); },
        [] { glNormalPointer(GL_FLOAT, 0, fbuf); },
        [] { glPixelStoref(GL_UNPACK_ALIGNMENT, 4.0f); },
        [] { glPixelStorei(GL_PACK_ALIGNMENT, 4); },
        [] { glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT); },
        [] { glPopClientAttrib(); },
        [] { glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bbuf); },
        [] { glRenderMode(GL_RENDER); },
        [] { glFeedbackBuffer(256, GL_3D, fbuf); },
        [] { glSelectBuffer(256, ubuf); },
        [] { glTexCoordPointer(2, GL_FLOAT, 0, fbuf); },
        [] { glVertexPointer(3, GL_FLOAT, 0, fbuf); },
        [] { glCallList(1); },
        [] { glClientActiveTextureARB(GL_TEXTURE1_ARB); },
    };
    // The count comes from the array, so a row added above is covered without further change.
    for (size_t i = 0; i < sizeof(direct) / sizeof(direct[0]); i++) {
        // Put back before each call, so that one which swaps the context's table can't hide the
        // calls after it from the recorder.
        ctx->procTable = &recordingTable;
        direct[i]();
        // The count is not reset inside the loop. Once a call reaches the table, all later rows
        // fail too, so the first failure names the culprit.
        EXPECT_EQ(rec.calls, 0) << "direct call " << i << " reached slot " << rec.slot;
    }
}

// While a list is compiled the compile table is installed; direct routes still act at once.
TEST_F(DispatchTest, DirectRoutesActWhileCompiling) {
    // Sets up the compiling state by hand, without glNewList, so no list is actually open. The
    // table and the flag go together, as the switch back at the end of the test shows.
    ctx->procTable = &__glLCompTable;
    ctx->isRendering = 0;
    glClientActiveTextureARB(GL_TEXTURE1_ARB);
    // The enum is stored as a unit index: GL_TEXTURE1_ARB becomes 1.
    EXPECT_EQ(ctx->state.vertexArray_SelectedTextureUnit, 1);
    // Written straight into the context so that the test doesn't depend on some other call to
    // raise an error. The first read must return it and the second must find it cleared.
    ctx->error = GL_INVALID_ENUM;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_STREQ(reinterpret_cast<const char *>(glGetString(GL_VERSION)), ctx->info.version);
    // None of the direct calls above may have ended the compiling state on the way.
    EXPECT_EQ(ctx->procTable, &__glLCompTable);
    __glSetToImmedTable(ctx);
    // The immediate table in use is the context's own copy, not the shared __glImmedTable.
    EXPECT_EQ(ctx->procTable, &ctx->immedTable);
    EXPECT_EQ(ctx->isRendering, 1);
}

// Needs no context, since it only compares function addresses in the static tables. An entry left
// out or put in the wrong place shows up here without any call being made.
TEST(DispatchTables, MultitextureSlotsAreRecorded) {
    EXPECT_EQ(__glLCompTable.MultiTexCoord1fvARB, &__gllc_MultiTexCoord1fvARB);
    EXPECT_EQ(__glLCompTable.MultiTexCoord2fvARB, &__gllc_MultiTexCoord2fvARB);
    EXPECT_EQ(__glLCompTable.MultiTexCoord3fvARB, &__gllc_MultiTexCoord3fvARB);
    EXPECT_EQ(__glLCompTable.MultiTexCoord4fvARB, &__gllc_MultiTexCoord4fvARB);
    EXPECT_EQ(__glLCompTable.ActiveTextureARB, &__gllc_ActiveTextureARB);
    EXPECT_EQ(__glLCompTable.Begin, &__gllc_Begin);
    EXPECT_EQ(__glLCompTable.PrioritizeTextures, &__gllc_PrioritizeTextures);
    EXPECT_EQ(__glImmedTable.Begin, &__glim_Begin);
    // The execution table is indexed by number, so an entry inserted or removed further up shifts
    // all that follow. These two fixed positions catch such a shift.
    EXPECT_EQ(__glListExecTable[179], &__glle_Nop);
    EXPECT_EQ(__glListExecTable[184], &__glle_ActiveTextureARB);
}

// A thread without a current context: calls do nothing and answer zero.
TEST_F(DispatchTest, NoCurrentContextDoesNothing) {
    // Only the thread's binding is dropped. The fixture's ctx still points to the context, so its
    // fields can be set and inspected directly.
    vexaTestMakeCurrent(nullptr);
    // Marker values that a stray call would change: glActiveTextureARB(GL_TEXTURE3_ARB) would make
    // the unit 3, and glGetError would clear the error.
    ctx->state.texture_SelectedUnit = 1;
    ctx->error = GL_INVALID_VALUE;
    glVertex3f(1, 2, 3);
    glColor3d(1, 1, 1);
    glActiveTextureARB(GL_TEXTURE3_ARB);
    // 0 although the detached context holds GL_INVALID_VALUE, so the answer does not come from
    // that context.
    EXPECT_EQ(glGetError(), 0u);
    EXPECT_EQ(glIsEnabled(GL_DITHER), GL_FALSE);
    EXPECT_EQ(glGetString(GL_VERSION), nullptr);
    EXPECT_EQ(glRenderMode(GL_RENDER), 0);
    EXPECT_EQ(glGenLists(1), 0u);
    // The detached context still has the recording table installed, so a vertex or colour call
    // that slipped through to it would have been counted.
    EXPECT_EQ(rec.calls, 0);
    EXPECT_EQ(ctx->state.texture_SelectedUnit, 1);
    EXPECT_EQ(ctx->error, static_cast<GLenum>(GL_INVALID_VALUE));
    EXPECT_EQ(__glGetCurrentContext(), nullptr);
    // Binds the context again before the test ends, so the fixture's own cleanup finds it current
    // as in the other tests.
    vexaTestMakeCurrent(ctx);
    EXPECT_EQ(__glGetCurrentContext(), ctx);
}

}  // namespace
