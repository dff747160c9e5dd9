// Vertex arrays: drawing from arrays against the same elements issued in immediate mode,
// the array-element routine cache, pointer and drawing errors.
#include <string.h>

#include <vector>

#include "api/handlers.h"
#include "raster_helpers.h"

namespace {

// ---- immediate-mode calls per attribute type -------------------------------------------------

typedef void (*ImmCall)(const void *);
// Wraps a typed entry point in a lambda without captures, which converts to a plain function
// pointer. Calls that take different pointer types can then share one table.
#define CALL(fn, T) [](const void *p) { fn((const T *)p); }

// One row per component type. Sizes that GL has no call for hold nullptr, and so does index 0, so
// a size must be checked for zero before it is looked up.
struct TypedCalls {
    GLenum type;
    ImmCall bySize[5];  // index = component count
};

// Vertices have two to four components, and GL has no vertex calls for bytes or unsigned types.
const TypedCalls kVertexCalls[] = {
    {GL_SHORT,
     {nullptr, nullptr, CALL(glVertex2sv, GLshort), CALL(glVertex3sv, GLshort),
      CALL(glVertex4sv, GLshort)}},
    {GL_INT,
     {nullptr, nullptr, CALL(glVertex2iv, GLint), CALL(glVertex3iv, GLint),
      CALL(glVertex4iv, GLint)}},
    {GL_FLOAT,
     {nullptr, nullptr, CALL(glVertex2fv, GLfloat), CALL(glVertex3fv, GLfloat),
      CALL(glVertex4fv, GLfloat)}},
    {GL_DOUBLE,
     {nullptr, nullptr, CALL(glVertex2dv, GLdouble), CALL(glVertex3dv, GLdouble),
      CALL(glVertex4dv, GLdouble)}},
};
// Colours accept every integer type, signed and unsigned, but only three or four components.
const TypedCalls kColorCalls[] = {
    {GL_BYTE, {nullptr, nullptr, nullptr, CALL(glColor3bv, GLbyte), CALL(glColor4bv, GLbyte)}},
    {GL_UNSIGNED_BYTE,
     {nullptr, nullptr, nullptr, CALL(glColor3ubv, GLubyte), CALL(glColor4ubv, GLubyte)}},
    {GL_SHORT, {nullptr, nullptr, nullptr, CALL(glColor3sv, GLshort), CALL(glColor4sv, GLshort)}},
    {GL_UNSIGNED_SHORT,
     {nullptr, nullptr, nullptr, CALL(glColor3usv, GLushort), CALL(glColor4usv, GLushort)}},
    {GL_INT, {nullptr, nullptr, nullptr, CALL(glColor3iv, GLint), CALL(glColor4iv, GLint)}},
    {GL_UNSIGNED_INT,
     {nullptr, nullptr, nullptr, CALL(glColor3uiv, GLuint), CALL(glColor4uiv, GLuint)}},
    {GL_FLOAT, {nullptr, nullptr, nullptr, CALL(glColor3fv, GLfloat), CALL(glColor4fv, GLfloat)}},
    {GL_DOUBLE,
     {nullptr, nullptr, nullptr, CALL(glColor3dv, GLdouble), CALL(glColor4dv, GLdouble)}},
};
// Normals have exactly three components, so only index 3 is filled.
const TypedCalls kNormalCalls[] = {
    {GL_BYTE, {nullptr, nullptr, nullptr, CALL(glNormal3bv, GLbyte), nullptr}},
    {GL_SHORT, {nullptr, nullptr, nullptr, CALL(glNormal3sv, GLshort), nullptr}},
    {GL_INT, {nullptr, nullptr, nullptr, CALL(glNormal3iv, GLint), nullptr}},
    {GL_FLOAT, {nullptr, nullptr, nullptr, CALL(glNormal3fv, GLfloat), nullptr}},
    {GL_DOUBLE, {nullptr, nullptr, nullptr, CALL(glNormal3dv, GLdouble), nullptr}},
};
// These calls set unit 0 only. Coordinates for unit 1 go through immTex1.
const TypedCalls kTexCalls[] = {
    {GL_SHORT,
     {nullptr, CALL(glTexCoord1sv, GLshort), CALL(glTexCoord2sv, GLshort),
      CALL(glTexCoord3sv, GLshort), CALL(glTexCoord4sv, GLshort)}},
    {GL_INT,
     {nullptr, CALL(glTexCoord1iv, GLint), CALL(glTexCoord2iv, GLint), CALL(glTexCoord3iv, GLint),
      CALL(glTexCoord4iv, GLint)}},
    {GL_FLOAT,
     {nullptr, CALL(glTexCoord1fv, GLfloat), CALL(glTexCoord2fv, GLfloat),
      CALL(glTexCoord3fv, GLfloat), CALL(glTexCoord4fv, GLfloat)}},
    {GL_DOUBLE,
     {nullptr, CALL(glTexCoord1dv, GLdouble), CALL(glTexCoord2dv, GLdouble),
      CALL(glTexCoord3dv, GLdouble), CALL(glTexCoord4dv, GLdouble)}},
};

// Takes the table by reference so that its length is deduced. The result is null both for a type
// that is not listed and for a size without a call, and immediateElement calls it unchecked, so
// each configuration must name a pair that exists.
template <size_t N>
ImmCall callFor(const TypedCalls (&calls)[N], GLenum type, int size) {
    for (const TypedCalls &c : calls)
        if (c.type == type) return c.bySize[size];
    return nullptr;
}

// Unit-1 coordinates in immediate mode, converted as the entry points do.
void immTex1(GLenum type, int size, const void *p) {
    // Components that are not supplied keep GL's defaults, so a two-component (3, 4) becomes (3,
    // 4, 0, 1).
    GLfloat v[4] = {0, 0, 0, 1};
    for (int k = 0; k < size; k++) {
        switch (type) {
        case GL_SHORT: v[k] = ((const GLshort *)p)[k]; break;
        case GL_INT: v[k] = (GLfloat)((const GLint *)p)[k]; break;
        case GL_FLOAT: v[k] = ((const GLfloat *)p)[k]; break;
        default: v[k] = (GLfloat)((const GLdouble *)p)[k]; break;
        }
    }
    glMultiTexCoord4fvARB(GL_TEXTURE1_ARB, v);
}

// The default covers the four-byte types: GL_INT, GL_UNSIGNED_INT and GL_FLOAT. Offsets and
// strides are computed from these sizes while storeValue writes the bytes, so a new type has to be
// added to both.
int typeBytes(GLenum type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return 2;
    case GL_DOUBLE: return 8;
    default: return 4;
    }
}

// Converts the double to the array's own type and copies the bytes, which puts no alignment demand
// on dst. The value must fit the type, because an out-of-range conversion from floating point is
// undefined.
void storeValue(GLenum type, void *dst, double v) {
    switch (type) {
    case GL_BYTE: {
        GLbyte x = (GLbyte)v;
        memcpy(dst, &x, 1);
        break;
    }
    case GL_UNSIGNED_BYTE: {
        GLubyte x = (GLubyte)v;
        memcpy(dst, &x, 1);
        break;
    }
    case GL_SHORT: {
        GLshort x = (GLshort)v;
        memcpy(dst, &x, 2);
        break;
    }
    case GL_UNSIGNED_SHORT: {
        GLushort x = (GLushort)v;
        memcpy(dst, &x, 2);
        break;
    }
    case GL_INT: {
        GLint x = (GLint)v;
        memcpy(dst, &x, 4);
        break;
    }
    case GL_UNSIGNED_INT: {
        GLuint x = (GLuint)v;
        memcpy(dst, &x, 4);
        break;
    }
    case GL_FLOAT: {
        GLfloat x = (GLfloat)v;
        memcpy(dst, &x, 4);
        break;
    }
    // Anything not listed above is written as an eight-byte double.
    default: memcpy(dst, &v, 8); break;
    }
}

// A value of the full range of an integer type, or a float around [-0.5, 1.5].
double sample(GLenum type, unsigned h) {
    // Scrambles the input with arithmetic that wraps at 32 bits, so neighbouring elements get
    // unrelated values while every run gets the same ones.
    h = h * 2654435761u + 12345u;
    switch (type) {
    case GL_BYTE: return (double)(h % 256) - 128;
    case GL_UNSIGNED_BYTE: return h % 256;
    case GL_SHORT: return (double)(h % 65536) - 32768;
    case GL_UNSIGNED_SHORT: return h % 65536;
    // Reinterprets the 32 bits as signed, which reaches the negative half of the range as well.
    case GL_INT: return (double)(GLint)h;
    case GL_UNSIGNED_INT: return h;
    // The remainder runs from 0 to 2000, which gives -0.5 to 1.5 in steps of 0.001. Float and
    // double colours therefore also fall outside 0 to 1 and exercise the clamping.
    default: return (double)(h % 2001) / 1000.0 - 0.5;
    }
}

// ---- configurations --------------------------------------------------------------------------

struct Attr {
    int size;  // 0: array not used
    GLenum type;
};

// SEPARATE_PACKED gives each attribute its own buffer and passes stride 0. SHARED_STRIDE puts them
// all in one block with a stride larger than the data. INTERLEAVED_FORMAT packs them without gaps
// and leaves the pointers to glInterleavedArrays.
enum Layout { SEPARATE_PACKED, SHARED_STRIDE, INTERLEAVED_FORMAT };

// For INTERLEAVED_FORMAT the sizes and types must describe exactly what format implies. makeData
// lays out the bytes from the attributes, while GL derives its pointers from the format alone.
struct Config {
    const char *name;
    Attr vertex, color, tex0, tex1;
    GLenum normalType;  // 0: none
    bool edge;
    Layout layout;
    GLenum format;  // for INTERLEAVED_FORMAT
    bool lit, lines, colorMaterial;
};

// Size 0 is what marks an attribute as unused. The type beside it is never looked at.
const Attr NONE = {0, 0};

// The first rows mix component types, sizes and layouts through the separate pointer calls, and
// the rows named after GL formats cover all fourteen interleaved formats. A new row must use type
// and size pairs that have an entry in the call tables above, with a vertex size from 2 to 4.
const Config kConfigs[] = {
    {"v2f", {2, GL_FLOAT}, NONE, NONE, NONE, 0, false, SEPARATE_PACKED, 0, false, false, false},
    {"v3s_c4ub",
     {3, GL_SHORT},
     {4, GL_UNSIGNED_BYTE},
     NONE,
     NONE,
     0,
     false,
     SEPARATE_PACKED,
     0,
     false,
     false,
     false},
    {"v4d_c3b",
     {4, GL_DOUBLE},
     {3, GL_BYTE},
     NONE,
     NONE,
     0,
     false,
     SHARED_STRIDE,
     0,
     false,
     false,
     false},
    {"v3i_c4us",
     {3, GL_INT},
     {4, GL_UNSIGNED_SHORT},
     NONE,
     NONE,
     0,
     false,
     SHARED_STRIDE,
     0,
     false,
     false,
     false},
    {"v2s_c3s",
     {2, GL_SHORT},
     {3, GL_SHORT},
     NONE,
     NONE,
     0,
     false,
     SEPARATE_PACKED,
     0,
     false,
     false,
     false},
    {"v3f_c4i",
     {3, GL_FLOAT},
     {4, GL_INT},
     NONE,
     NONE,
     0,
     false,
     SHARED_STRIDE,
     0,
     false,
     false,
     false},
    {"v3f_c3ui",
     {3, GL_FLOAT},
     {3, GL_UNSIGNED_INT},
     NONE,
     NONE,
     0,
     false,
     SEPARATE_PACKED,
     0,
     false,
     false,
     false},
    {"v3f_c4f_out_of_range",
     {3, GL_FLOAT},
     {4, GL_FLOAT},
     NONE,
     NONE,
     0,
     false,
     SHARED_STRIDE,
     0,
     false,
     false,
     false},
    {"v3d_c3d_t1s",
     {3, GL_DOUBLE},
     {3, GL_DOUBLE},
     {1, GL_SHORT},
     NONE,
     0,
     false,
     SEPARATE_PACKED,
     0,
     false,
     false,
     false},
    {"v3f_t2f_t3i_unit1",
     {3, GL_FLOAT},
     NONE,
     {2, GL_FLOAT},
     {3, GL_INT},
     0,
     false,
     SHARED_STRIDE,
     0,
     false,
     false,
     false},
    {"v3f_t4d_t1f_unit1",
     {3, GL_FLOAT},
     NONE,
     {4, GL_DOUBLE},
     {1, GL_FLOAT},
     0,
     false,
     SEPARATE_PACKED,
     0,
     false,
     false,
     false},
    {"v3f_t1f_t3f",
     {3, GL_FLOAT},
     NONE,
     {1, GL_FLOAT},
     {2, GL_SHORT},
     0,
     false,
     SHARED_STRIDE,
     0,
     false,
     false,
     false},
    {"lit_nb",
     {3, GL_FLOAT},
     NONE,
     NONE,
     NONE,
     GL_BYTE,
     false,
     SEPARATE_PACKED,
     0,
     true,
     false,
     false},
    {"lit_ns",
     {3, GL_SHORT},
     NONE,
     NONE,
     NONE,
     GL_SHORT,
     false,
     SHARED_STRIDE,
     0,
     true,
     false,
     false},
    {"lit_ni",
     {3, GL_FLOAT},
     NONE,
     NONE,
     NONE,
     GL_INT,
     false,
     SEPARATE_PACKED,
     0,
     true,
     false,
     false},
    {"lit_nd_colour_material",
     {3, GL_FLOAT},
     {4, GL_UNSIGNED_BYTE},
     NONE,
     NONE,
     GL_DOUBLE,
     false,
     SHARED_STRIDE,
     0,
     true,
     false,
     true},
    {"lit_nf_c3f",
     {3, GL_FLOAT},
     {3, GL_FLOAT},
     NONE,
     NONE,
     GL_FLOAT,
     false,
     SEPARATE_PACKED,
     0,
     true,
     false,
     false},
    {"edge_flags_lines",
     {3, GL_FLOAT},
     {4, GL_UNSIGNED_BYTE},
     NONE,
     NONE,
     0,
     true,
     SHARED_STRIDE,
     0,
     false,
     true,
     false},
    {"GL_V2F",
     {2, GL_FLOAT},
     NONE,
     NONE,
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_V2F,
     false,
     false,
     false},
    {"GL_V3F",
     {3, GL_FLOAT},
     NONE,
     NONE,
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_V3F,
     false,
     false,
     false},
    {"GL_C4UB_V2F",
     {2, GL_FLOAT},
     {4, GL_UNSIGNED_BYTE},
     NONE,
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_C4UB_V2F,
     false,
     false,
     false},
    {"GL_C4UB_V3F",
     {3, GL_FLOAT},
     {4, GL_UNSIGNED_BYTE},
     NONE,
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_C4UB_V3F,
     false,
     false,
     false},
    {"GL_C3F_V3F",
     {3, GL_FLOAT},
     {3, GL_FLOAT},
     NONE,
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_C3F_V3F,
     false,
     false,
     false},
    {"GL_N3F_V3F",
     {3, GL_FLOAT},
     NONE,
     NONE,
     NONE,
     GL_FLOAT,
     false,
     INTERLEAVED_FORMAT,
     GL_N3F_V3F,
     true,
     false,
     false},
    {"GL_C4F_N3F_V3F",
     {3, GL_FLOAT},
     {4, GL_FLOAT},
     NONE,
     NONE,
     GL_FLOAT,
     false,
     INTERLEAVED_FORMAT,
     GL_C4F_N3F_V3F,
     true,
     false,
     true},
    {"GL_T2F_V3F",
     {3, GL_FLOAT},
     NONE,
     {2, GL_FLOAT},
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_T2F_V3F,
     false,
     false,
     false},
    {"GL_T4F_V4F",
     {4, GL_FLOAT},
     NONE,
     {4, GL_FLOAT},
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_T4F_V4F,
     false,
     false,
     false},
    {"GL_T2F_C4UB_V3F",
     {3, GL_FLOAT},
     {4, GL_UNSIGNED_BYTE},
     {2, GL_FLOAT},
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_T2F_C4UB_V3F,
     false,
     false,
     false},
    {"GL_T2F_C3F_V3F",
     {3, GL_FLOAT},
     {3, GL_FLOAT},
     {2, GL_FLOAT},
     NONE,
     0,
     false,
     INTERLEAVED_FORMAT,
     GL_T2F_C3F_V3F,
     false,
     false,
     false},
    {"GL_T2F_N3F_V3F",
     {3, GL_FLOAT},
     NONE,
     {2, GL_FLOAT},
     NONE,
     GL_FLOAT,
     false,
     INTERLEAVED_FORMAT,
     GL_T2F_N3F_V3F,
     true,
     false,
     false},
    {"GL_T2F_C4F_N3F_V3F",
     {3, GL_FLOAT},
     {4, GL_FLOAT},
     {2, GL_FLOAT},
     NONE,
     GL_FLOAT,
     false,
     INTERLEAVED_FORMAT,
     GL_T2F_C4F_N3F_V3F,
     true,
     false,
     true},
    {"GL_T4F_C4F_N3F_V4F",
     {4, GL_FLOAT},
     {4, GL_FLOAT},
     {4, GL_FLOAT},
     NONE,
     GL_FLOAT,
     false,
     INTERLEAVED_FORMAT,
     GL_T4F_C4F_N3F_V4F,
     true,
     false,
     true},
};

// The values index kRouteNames, so the two lists must keep the same order.
enum Route { DRAW_ARRAYS, ELEMENTS_UBYTE, ELEMENTS_USHORT, ELEMENTS_UINT, ARRAY_ELEMENT };
const Route kRoutes[] = {DRAW_ARRAYS, ELEMENTS_UBYTE, ELEMENTS_USHORT, ELEMENTS_UINT,
                         ARRAY_ELEMENT};
const char *kRouteNames[] = {"DrawArrays", "DrawElements/ubyte", "DrawElements/ushort",
                             "DrawElements/uint", "ArrayElement"};

// Twelve elements; 3..11 are three on-screen triangles, 0..2 a far-off one never drawn.
const int kElements = 12;
const double kPositions[kElements][2] = {{500, 500}, {520, 500}, {500, 520}, {4, 4},
                                         {30, 6},    {10, 28},   {34, 4},    {60, 10},
                                         {40, 30},   {6, 34},    {28, 60},   {58, 40}};
// Draws the last triangle first and then the other two. Each triangle keeps its own three elements
// in order, so the same shapes appear as on the sequential routes, but only if the indices are
// followed.
const int kIndexed[9] = {9, 10, 11, 3, 4, 5, 6, 7, 8};

// Where one attribute lives: its own packed buffer or a block of the shared one.
struct Placed {
    Attr a;
    // Filled only when the stride is 0. Otherwise the values live in the shared block.
    std::vector<unsigned char> own;
    // Bytes from the start of one element's record in the shared block to this attribute.
    size_t offset = 0;
};

// Owns the bytes that GL reads through client pointers, so it has to stay alive and unresized for
// as long as those arrays may be drawn from.
struct ArrayData {
    Placed vertex, color, normal, tex0, tex1, edge;
    std::vector<unsigned char> shared;
    // Zero has two uses: it selects the separate buffers here, and it tells GL that the elements
    // are tightly packed.
    int stride = 0;
    // Finds the bytes of element i. Packed elements follow each other directly, so element 4 of a
    // three-short attribute is at 4 * 3 * 2 = 24. In a shared block with stride 48 and offset 8,
    // element 2 is at 104.
    const unsigned char *at(const Placed &p, int i) const {
        if (stride == 0) return p.own.data() + (size_t)i * p.a.size * typeBytes(p.a.type);
        return shared.data() + (size_t)i * stride + p.offset;
    }
    // The address of element 0, which is what the gl*Pointer calls are given. GL steps on from
    // there by the stride.
    const unsigned char *base(const Placed &p) const {
        return stride ? shared.data() + p.offset : p.own.data();
    }
};

// Depends only on its arguments, so the data is the same in every run. The kind letter enters the
// hash and gives colours, normals and coordinates different values at the same element.
double componentValue(const char kind, const Attr &a, int element, int k) {
    unsigned h = (unsigned)(element * 31 + k * 7 + kind);
    if (kind == 'v') {
        // Z is 0 and w is 1. With four components everything is doubled, so (4, 4, 0, 1) is stored
        // as (8, 8, 0, 2) and still lands on the same point after the division by w.
        double c = k < 2 ? kPositions[element][k] : k == 2 ? 0.0 : 1.0;
        return a.size == 4 ? 2.0 * c : c;  // w = 2 for four components
    }
    // Clears the flag on the middle vertex of each triangle, which is elements 4, 7 and 10. In
    // line mode one edge of every triangle is then left out.
    if (kind == 'e') return element % 3 == 1 ? 0 : 1;
    // Integer texture coordinates are not normalised, so unit 0 gets small values from -8 to 8.
    // Unit 1 has its own kind letter and takes the full range from sample.
    if (kind == 't' && (a.type == GL_SHORT || a.type == GL_INT)) return (double)(h % 17) - 8;
    return sample(a.type, h);
}

// Writes all twelve elements, including the three that are never drawn. The buffer must already
// have its full size and p.offset its final value, because the writes go straight through data().
void fill(ArrayData &d, Placed &p, char kind, int stride) {
    const int bytes = typeBytes(p.a.type);
    for (int i = 0; i < kElements; i++) {
        for (int k = 0; k < p.a.size; k++) {
            // With stride 0 the components are counted through the packed buffer: component 2 of
            // element 2 in a three-short attribute is at (2 * 3 + 2) * 2 = 16.
            unsigned char *dst = stride
                                     ? d.shared.data() + (size_t)i * stride + p.offset + k * bytes
                                     : p.own.data() + ((size_t)i * p.a.size + k) * bytes;
            storeValue(p.a.type, dst, componentValue(kind, p.a, i, k));
        }
    }
}

// Works in three passes: give each attribute an offset, derive the stride from the end of the last
// one, then size the buffers and fill them. The offsets are computed for separate buffers too,
// where nothing reads them.
ArrayData makeData(const Config &c) {
    ArrayData d;
    d.vertex.a = c.vertex, d.color.a = c.color, d.tex0.a = c.tex0, d.tex1.a = c.tex1;
    // A configuration names only the type of its normals, and the size of 3 is supplied here.
    d.normal.a = {c.normalType ? 3 : 0, c.normalType};
    d.edge.a = {c.edge ? 1 : 0, GL_UNSIGNED_BYTE};
    // Sequential blocks in the order of the interleaved formats: texture, colour, normal, vertex.
    Placed *order[] = {&d.tex0, &d.color, &d.normal, &d.vertex, &d.tex1, &d.edge};
    size_t end = 0;
    for (Placed *p : order) {
        if (!p->a.size) continue;
        const size_t bytes = typeBytes(p->a.type);
        // Interleaved formats have no gaps, hence alignment 1. In the shared layout each attribute
        // starts at a multiple of its component size.
        const size_t align = c.layout == INTERLEAVED_FORMAT ? 1 : bytes;
        // Rounds up to the alignment. For three byte colours followed by four doubles, the colour
        // ends at 3, the vertex starts at (3 + 7) / 8 * 8 = 8, and end becomes 40.
        p->offset = (end + align - 1) / align * align;
        end = p->offset + bytes * p->a.size;
    }
    if (c.layout == SEPARATE_PACKED) {
        d.stride = 0;
    } else {
        // The interleaved stride is the exact record size, 8 + 4 + 12 = 24 for GL_T2F_C4UB_V3F.
        // The shared one is rounded up to 8 and widened by 8 more, so an end of 40 gives 48, and a
        // routine that assumed packed elements would read the wrong bytes.
        d.stride = (int)(c.layout == INTERLEAVED_FORMAT ? end : (end + 7) / 8 * 8 + 8);
        // The gaps keep the 0xCD pattern, so a read from the wrong place picks up something other
        // than convenient zeros.
        d.shared.assign((size_t)d.stride * kElements, 0xCD);
    }
    // Runs parallel to order: the letter at each index belongs to the attribute at the same index,
    // so both lists have to change together.
    const char kinds[] = {'t', 'c', 'n', 'v', 'u', 'e'};
    for (int k = 0; k < 6; k++) {
        Placed &p = *order[k];
        if (!p.a.size) continue;
        // Separate buffers are sized here, before fill writes into them.
        if (!d.stride) p.own.assign((size_t)kElements * p.a.size * typeBytes(p.a.type), 0);
        fill(d, p, kinds[k], d.stride);
    }
    return d;
}

// What a drawing route can leave behind: the picture, the current values and the edge flag.
// Comparing two of these shows whether a route drew the same and whether it disturbed the current
// state.
struct Snapshot {
    std::vector<GLuint> pixels;
    // Twelve floats that start at the current normal, followed by four components for each of four
    // texture units, 28 in all.
    GLfloat current[12 + 4 * 4];
    GLint edge;
};

// Draws the same elements once by immediate calls and once from arrays. Each configuration needs
// setUpState and setArrays once, and resetCurrent before every drawing, so that no values carry
// over from one route to the next.
struct VertexArrayRender : RasterTest {
    void setUpState(const Config &c) {
        if (c.lit) {
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            // W is 0, so this is a direction and not a position. Its length is very nearly 1.
            const GLfloat dir[4] = {0.3f, 0.4f, 0.866f, 0};
            glLightfv(GL_LIGHT0, GL_POSITION, dir);
        }
        if (c.colorMaterial) glEnable(GL_COLOR_MATERIAL);
        if (c.lines) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }
    // Clears the picture and sets every current value that a configuration can change to a known
    // default. Units 2 and 3 are not reset, because no configuration supplies coordinates for
    // them.
    void resetCurrent() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        glNormal3f(0, 0, 1);
        glTexCoord4f(0, 0, 0, 1);
        glMultiTexCoord4fARB(GL_TEXTURE1_ARB, 0, 0, 0, 1);
        glEdgeFlag(GL_TRUE);
    }
    Snapshot snapshot() {
        Snapshot s;
        s.pixels.assign(color(), color() + width() * height());
        const rasState &st = ctx->state;
        // Reads twelve floats in a row from the current normal onwards, so it relies on those
        // fields of rasState lying next to each other. Moving one changes what the test compares.
        const GLfloat *c = &st.current_Normal_X;
        for (int k = 0; k < 12; k++) s.current[k] = c[k];
        for (int u = 0; u < 4; u++) {
            const __glVec4 &t = st.current_Texture[u];
            // Unit u takes entries 12 + 4u to 15 + 4u, so unit 1 fills 16 to 19 and unit 3 ends at
            // 27.
            s.current[12 + 4 * u] = t.X, s.current[13 + 4 * u] = t.Y;
            s.current[14 + 4 * u] = t.Z, s.current[15 + 4 * u] = t.W;
        }
        s.edge = ctx->primitive.EdgeTag;
        return s;
    }
    // Issues one element the way the arrays should deliver it. The vertex call has to come last,
    // because it emits the vertex with whatever attributes are current at that moment.
    void immediateElement(const Config &c, const ArrayData &d, int i) {
        if (c.edge) glEdgeFlagv(d.at(d.edge, i));
        if (c.tex0.size) callFor(kTexCalls, c.tex0.type, c.tex0.size)(d.at(d.tex0, i));
        if (c.tex1.size) immTex1(c.tex1.type, c.tex1.size, d.at(d.tex1, i));
        if (c.color.size) callFor(kColorCalls, c.color.type, c.color.size)(d.at(d.color, i));
        if (c.normalType) callFor(kNormalCalls, c.normalType, 3)(d.at(d.normal, i));
        callFor(kVertexCalls, c.vertex.type, c.vertex.size)(d.at(d.vertex, i));
    }
    // Leaves an unused attribute's array disabled. The setter converts to a plain function
    // pointer, so it gets all it needs through its parameters.
    void enableArray(GLenum array, const Placed &p, const ArrayData &d,
                     void (*set)(const Placed &, int, const void *)) {
        if (!p.a.size) return;
        glEnableClientState(array);
        set(p, d.stride, d.base(p));
    }
    void setArrays(const Config &c, const ArrayData &d) {
        if (c.layout == INTERLEAVED_FORMAT) {
            // Passing stride 0 makes GL work out the record size from the format. The check below
            // compares that with the size makeData packed, since a mismatch would make every later
            // element wrong.
            glInterleavedArrays(c.format, 0, d.shared.data());
            ASSERT_EQ(ctx->state.vertexArray_Vertex.stride, d.stride) << "natural stride";
            return;
        }
        enableArray(GL_VERTEX_ARRAY, d.vertex, d, [](const Placed &p, int s, const void *b) {
            glVertexPointer(p.a.size, p.a.type, s, b);
        });
        enableArray(GL_COLOR_ARRAY, d.color, d, [](const Placed &p, int s, const void *b) {
            glColorPointer(p.a.size, p.a.type, s, b);
        });
        enableArray(GL_NORMAL_ARRAY, d.normal, d,
                    [](const Placed &p, int s, const void *b) { glNormalPointer(p.a.type, s, b); });
        enableArray(GL_EDGE_FLAG_ARRAY, d.edge, d,
                    [](const Placed &, int s, const void *b) { glEdgeFlagPointer(s, b); });
        enableArray(GL_TEXTURE_COORD_ARRAY, d.tex0, d, [](const Placed &p, int s, const void *b) {
            glTexCoordPointer(p.a.size, p.a.type, s, b);
        });
        // The client active unit decides which coordinate array the enable and the pointer call
        // refer to. It is put back to unit 0 afterwards, or the first coordinate array of the next
        // configuration would go to unit 1.
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        enableArray(GL_TEXTURE_COORD_ARRAY, d.tex1, d, [](const Placed &p, int s, const void *b) {
            glTexCoordPointer(p.a.size, p.a.type, s, b);
        });
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
    // Draws elements 3 to 11 by the given route. The element routes hold the same nine indices in
    // three widths, so only the decoding of the index type differs between them.
    void drawArrays(Route r) {
        GLubyte ub[9];
        GLushort us[9];
        GLuint ui[9];
        for (int k = 0; k < 9; k++)
            ub[k] = (GLubyte)kIndexed[k], us[k] = (GLushort)kIndexed[k], ui[k] = kIndexed[k];
        switch (r) {
        // Starts at element 3, so a route that ignored the first index would draw the far-off
        // triangle and miss the last one.
        case DRAW_ARRAYS: glDrawArrays(GL_TRIANGLES, 3, 9); break;
        case ELEMENTS_UBYTE: glDrawElements(GL_TRIANGLES, 9, GL_UNSIGNED_BYTE, ub); break;
        case ELEMENTS_USHORT: glDrawElements(GL_TRIANGLES, 9, GL_UNSIGNED_SHORT, us); break;
        case ELEMENTS_UINT: glDrawElements(GL_TRIANGLES, 9, GL_UNSIGNED_INT, ui); break;
        case ARRAY_ELEMENT:
            glBegin(GL_TRIANGLES);
            for (int i = 3; i < 12; i++) glArrayElement(i);
            glEnd();
            break;
        }
    }
    // Gives the order in which a route visits the elements, so the immediate reference can follow
    // it. The order matters for the current values too, because they end up as those of the last
    // element.
    static std::vector<int> sequence(Route r) {
        if (r == DRAW_ARRAYS || r == ARRAY_ELEMENT) return {3, 4, 5, 6, 7, 8, 9, 10, 11};
        return std::vector<int>(kIndexed, kIndexed + 9);
    }
};

TEST_F(VertexArrayRender, ArraysMatchImmediateModeForEveryConfigurationAndRoute) {
    for (const Config &c : kConfigs) {
        // Lives through all five routes, since GL keeps only pointers into it.
        const ArrayData d = makeData(c);
        setUpState(c);
        setArrays(c, d);
        for (Route r : kRoutes) {
            SCOPED_TRACE(std::string(c.name) + " via " + kRouteNames[r]);
            resetCurrent();
            glBegin(GL_TRIANGLES);
            for (int i : sequence(r)) immediateElement(c, d, i);
            glEnd();
            const Snapshot expected = snapshot();
            // Reset a second time, so that the array drawing inherits neither the picture nor the
            // current values of the reference.
            resetCurrent();
            const Snapshot before = snapshot();
            drawArrays(r);
            const Snapshot got = snapshot();
            EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
            // Differences are counted first, so a wrong picture gives one failure with a number
            // and not one for each pixel.
            int differing = 0;
            for (size_t p = 0; p < got.pixels.size(); p++)
                differing += got.pixels[p] != expected.pixels[p];
            EXPECT_EQ(differing, 0);
            // glArrayElement sets the current values as the immediate calls do; glDrawArrays
            // and glDrawElements leave them as they were.
            const Snapshot &current = r == ARRAY_ELEMENT ? expected : before;
            for (int k = 0; k < 28; k++)
                EXPECT_EQ(got.current[k], current.current[k]) << "current value " << k;
            EXPECT_EQ(got.edge, current.edge);
            // Guards against an empty pass, in which both pictures match because neither shows
            // anything. Line drawings cover few pixels and are exempt.
            int lit = 0;
            for (GLuint p : got.pixels) lit += p != 0;
            if (!c.lines) {
                EXPECT_GT(lit, 100) << "something was drawn";
            }
        }
        // Leave the next configuration a clean slate.
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        // Runs with unit 0 active, so it turns off only that unit's coordinate array. Unit 1 needs
        // the separate calls below.
        for (GLenum a : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_EDGE_FLAG_ARRAY,
                         GL_TEXTURE_COORD_ARRAY})
            glDisableClientState(a);
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
}

// ---- the array-element routine and its cache ------------------------------------------------

struct ArrayElementCache : GLContextTest {
    GLfloat verts[8][4] = {};
    GLubyte colors[8][4] = {};
    // Shortcut to the cache: the key of the current configuration, the keys held in its slots and
    // a count of the routines built.
    const __glVertexArrayMachine &m() const { return ctx->vertexArray; }
};

// The needs value is the key under which a built routine is cached, so anything the routine
// depends on must change it. Each step enables one more array and the expected key gains bits:
// 0x5000 for the colour, then 0x14 for the texture coordinates.
TEST_F(ArrayElementCache, NeedsFollowEnablesTypesAndSizes) {
    EXPECT_EQ(__gl_GetMakeArrayNeeds(ctx), 0u);
    glVertexPointer(3, GL_FLOAT, 0, verts);
    glEnableClientState(GL_VERTEX_ARRAY);
    EXPECT_EQ(m().drawElementCurrentNeeds, 0x380000u);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
    glEnableClientState(GL_COLOR_ARRAY);
    EXPECT_EQ(m().drawElementCurrentNeeds, 0x385000u);
    glTexCoordPointer(2, GL_FLOAT, 0, verts);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    EXPECT_EQ(m().drawElementCurrentNeeds, 0x385014u);
    // The colour-index array does not enter the key; units 2 and 3 by their enables alone.
    glIndexPointer(GL_SHORT, 0, verts);
    glEnableClientState(GL_INDEX_ARRAY);
    EXPECT_EQ(m().drawElementCurrentNeeds, 0x385014u);
    glClientActiveTextureARB(GL_TEXTURE2_ARB);
    // Four doubles on unit 2 add the single bit 0x800000, and enabling unit 3 adds 0x1000000 with
    // no pointer set at all.
    glTexCoordPointer(4, GL_DOUBLE, 0, verts);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    EXPECT_EQ(m().drawElementCurrentNeeds, 0xB85014u);
    glClientActiveTextureARB(GL_TEXTURE3_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    EXPECT_EQ(m().drawElementCurrentNeeds, 0x1B85014u);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
}

TEST_F(ArrayElementCache, RebuildsOnlyWhenTheNeedsChange) {
    EXPECT_EQ(ctx->immedTable.ArrayElement, &__glim_ArrayElement) << "before any array is used";
    glVertexPointer(3, GL_FLOAT, 0, verts);
    EXPECT_EQ(m().drawElementBuilds, 0u) << "a pointer alone builds nothing while disabled";
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    EXPECT_EQ(m().drawElementBuilds, 1u) << "enable twice, one build";
    // Neither the address nor the stride is part of the key, so the routine already built must
    // cope with changes to either. Only size, type and enables lead to another routine.
    glVertexPointer(3, GL_FLOAT, 0, verts[4]);
    EXPECT_EQ(m().drawElementBuilds, 1u) << "a moved pointer builds nothing";
    glVertexPointer(3, GL_FLOAT, 16, verts);
    EXPECT_EQ(m().drawElementBuilds, 1u) << "a new stride keeps the needs";
    glVertexPointer(4, GL_FLOAT, 0, verts);
    EXPECT_EQ(m().drawElementBuilds, 2u);
    // The three-component routine built earlier is still in the cache, so going back to it leaves
    // the count at 2.
    glVertexPointer(3, GL_FLOAT, 0, verts);
    EXPECT_EQ(m().drawElementBuilds, 2u) << "back to a cached configuration";
    EXPECT_NE(ctx->immedTable.ArrayElement, &__glim_ArrayElement);
}

TEST_F(ArrayElementCache, NinthConfigurationReplacesTheOldest) {
    // Nine different keys: vertex sizes 2..4 times types short, int, float.
    const GLenum types[3] = {GL_SHORT, GL_INT, GL_FLOAT};
    GLuint keys[9];
    int n = 0;
    for (GLenum t : types)
        for (int size = 2; size <= 4; size++) {
            glVertexPointer(size, t, 0, verts);
            // Enabled only after the first pointer call. Enabling earlier would build a routine
            // for the default vertex format and upset both the count and the slot order.
            if (n == 0) glEnableClientState(GL_VERTEX_ARRAY);
            keys[n++] = m().drawElementCurrentNeeds;
        }
    EXPECT_EQ(m().drawElementBuilds, 9u);
    // The cache has eight slots, filled in turn. The ninth key wraps round to slot 0 and pushes
    // out keys[0].
    EXPECT_EQ(m().drawElementNeeds[0], keys[8]) << "the ninth went into the first slot";
    // Its routine was the one just replaced, so this is a tenth build. It takes slot 1 and pushes
    // out keys[1], which shows that replacement goes by age and not by use.
    glVertexPointer(2, GL_SHORT, 0, verts);  // the first configuration again
    EXPECT_EQ(m().drawElementBuilds, 10u);
    EXPECT_EQ(m().drawElementNeeds[1], keys[0]) << "rebuilt into the slot of the second";
}

// Records what reaches the vertex slots.
struct Recorded {
    // Tells which table entry was called, 3 for Vertex3fv and 4 for Vertex4fv.
    int slot;
    GLfloat v[4];
};
// Global because the table entries are plain function pointers and have no place for a pointer to
// the test.
std::vector<Recorded> g_recorded;
// Stores w as 1, so records from both entries can be compared component by component.
void record3(__glContextRec *, GLfloat x, GLfloat y, GLfloat z) {
    g_recorded.push_back({3, {x, y, z, 1}});
}
void record4(__glContextRec *, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    g_recorded.push_back({4, {x, y, z, w}});
}

// Replaces the two vertex entries of the immediate table with recorders, so a test sees the exact
// floats that the array routine passes on and the order in which they arrive.
struct ArrayDelivery : GLContextTest {
    void SetUp() override {
        GLContextTest::SetUp();
        glBegin(GL_POINTS);  // validate once so the recording slots stay in place
        glEnd();
        ctx->immedTable.Vertex3fv = record3;
        ctx->immedTable.Vertex4fv = record4;
        // The recording outlives each test, so it has to be emptied before the next one.
        g_recorded.clear();
    }
};

// Two-component vertices arrive through the three-component entry with z filled in as 0, so
// element 1 is recorded as (3, 4, 0). Four components have an entry of their own, which keeps w.
TEST_F(ArrayDelivery, VertexSizesUseTheirSlots) {
    const GLfloat two[2][2] = {{1, 2}, {3, 4}}, four[1][4] = {{5, 6, 7, 8}};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, two);
    glArrayElement(1);
    glVertexPointer(4, GL_FLOAT, 0, four);
    glArrayElement(0);
    ASSERT_EQ(g_recorded.size(), 2u);
    EXPECT_EQ(g_recorded[0].slot, 3);
    EXPECT_EQ(g_recorded[0].v[0], 3.0f);
    EXPECT_EQ(g_recorded[0].v[1], 4.0f);
    EXPECT_EQ(g_recorded[0].v[2], 0.0f);
    EXPECT_EQ(g_recorded[1].slot, 4);
    EXPECT_EQ(g_recorded[1].v[3], 8.0f);
}

TEST_F(ArrayDelivery, MovedPointerIsReadWithoutRebuild) {
    const GLfloat p[3] = {1, 1, 1}, q[3] = {9, 8, 7};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, p);
    // Taken after the first pointer is in place, so the comparison covers only the move from p to
    // q. Reading 9 afterwards shows that the address is fetched at call time and not built into
    // the routine.
    const GLuint builds = ctx->vertexArray.drawElementBuilds;
    glVertexPointer(3, GL_FLOAT, 0, q);
    glArrayElement(0);
    EXPECT_EQ(ctx->vertexArray.drawElementBuilds, builds);
    ASSERT_EQ(g_recorded.size(), 1u);
    EXPECT_EQ(g_recorded[0].v[0], 9.0f);
}

TEST_F(ArrayDelivery, DrawElementsDeliversInIndexOrder) {
    // X equals the element number, so the recorded x values spell out the order of delivery: 2, 0,
    // 1.
    const GLshort v[3][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const GLushort order[3] = {2, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, v);
    glDrawElements(GL_POINTS, 3, GL_UNSIGNED_SHORT, order);
    ASSERT_EQ(g_recorded.size(), 3u);
    for (int k = 0; k < 3; k++) EXPECT_EQ(g_recorded[k].v[0], (GLfloat)order[k]);
}

TEST_F(ArrayDelivery, ShortVerticesAreTheSameOnEveryRoute) {
    const GLshort v[2][3] = {{-7, 300, 32767}, {-32768, 1, 2}};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, v);
    glArrayElement(1);
    glDrawArrays(GL_POINTS, 1, 1);
    ASSERT_EQ(g_recorded.size(), 2u);
    // Compared byte for byte, so the two routes must convert identically, not just closely. Short
    // vertices are not normalised: -32768 arrives as -32768.0.
    EXPECT_EQ(memcmp(g_recorded[0].v, g_recorded[1].v, sizeof g_recorded[0].v), 0);
    EXPECT_EQ(g_recorded[0].v[0], -32768.0f);
}

TEST_F(ArrayDelivery, EmptyDrawRunsBeginAndEndOnly) {
    glEnableClientState(GL_VERTEX_ARRAY);
    const GLfloat v[3] = {0, 0, 0};
    glVertexPointer(3, GL_FLOAT, 0, v);
    // A count of 0 is valid. No vertex may be delivered, no error raised, and End must be back at
    // its no-op, which means that no primitive is left open.
    glDrawArrays(GL_TRIANGLES, 0, 0);
    EXPECT_TRUE(g_recorded.empty());
    EXPECT_EQ(ctx->primitive.End, &__glNop);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// ---- colours and texture coordinates through the routine -----------------------------------

struct ArrayCurrentState : GLContextTest {
    const rasState &s() const { return ctx->state; }
};

// Colours are kept scaled by 255, once as given and once clamped. So 1.5 is stored as 382.5 and
// 255, and -0.5 as -127.5 and 0. The missing alpha counts as 1 and becomes 255.
TEST_F(ArrayCurrentState, FloatColourKeepsUnclampedAndClampedValues) {
    const GLfloat c[3] = {1.5f, -0.5f, 0.5f};
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, 0, c);
    glArrayElement(0);
    EXPECT_FLOAT_EQ(s().current_UserColor_R, 382.5f);
    EXPECT_FLOAT_EQ(s().current_UserColor_G, -127.5f);
    EXPECT_FLOAT_EQ(s().current_UserColor_B, 127.5f);
    EXPECT_FLOAT_EQ(s().current_UserColor_A, 255.0f);
    EXPECT_FLOAT_EQ(s().current_Color_R, 255.0f);
    EXPECT_FLOAT_EQ(s().current_Color_G, 0.0f);
    EXPECT_FLOAT_EQ(s().current_Color_B, 127.5f);
    EXPECT_FLOAT_EQ(s().current_Color_A, 255.0f);
}

TEST_F(ArrayCurrentState, IntegerColourExtremes) {
    // The largest signed value maps to full intensity. The smallest maps to the negative end and
    // is clamped to 0.
    const GLint ints[4] = {2147483647, (GLint)0x80000000u, 0, 0};
    const GLuint uints[4] = {0xFFFFFFFFu, 0, 0x80000000u, 0xFFFFFFFFu};
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_INT, 0, ints);
    glArrayElement(0);
    EXPECT_EQ(s().current_Color_R, 255.0f);
    EXPECT_EQ(s().current_Color_G, 0.0f);
    glColorPointer(4, GL_UNSIGNED_INT, 0, uints);
    glArrayElement(0);
    EXPECT_EQ(s().current_Color_R, 255.0f);
    // The expected value is 128, the top byte 0x80 of the input, and not the 127.5 that plain
    // scaling to 255 would give.
    EXPECT_EQ(s().current_Color_B, 128.0f);
}

TEST_F(ArrayCurrentState, OneComponentShortTextureLeavesDefaultsForTheRest) {
    const GLshort t[1] = {5};
    // Stale values for all four components. Any that the one-component array failed to reset would
    // still read 9.
    glTexCoord4f(9, 9, 9, 9);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(1, GL_SHORT, 0, t);
    glArrayElement(0);
    const __glVec4 &c = s().current_Texture[0];
    EXPECT_EQ(c.X, 5.0f);
    EXPECT_EQ(c.Y, 0.0f);
    EXPECT_EQ(c.Z, 0.0f);
    EXPECT_EQ(c.W, 1.0f);
}

TEST_F(ArrayCurrentState, DirectWriteHintsStoreOnlySAndTIntoTheBatch) {
    const GLfloat t[2] = {0.25f, 0.75f};
    glEnable(0x8501);  // per-vertex texture coordinates written straight into the batch
    glEnable(0x8503);  // only s and t supplied
    glTexCoord4f(9, 9, 9, 9);
    // The batch position that the next vertex will take, read beforehand because the direct write
    // goes there.
    const GLint slot = ctx->primitive.CurrentVertex;
    // A marker that must survive, since only s and t may be written. The current coordinate has to
    // stay at 9 as well, because the direct write bypasses it.
    ctx->vertices.TextureZ[slot] = 42.0f;
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, t);
    glArrayElement(0);
    EXPECT_EQ(ctx->vertices.TextureX[slot], 0.25f);
    EXPECT_EQ(ctx->vertices.TextureY[slot], 0.75f);
    EXPECT_EQ(ctx->vertices.TextureZ[slot], 42.0f);
    EXPECT_EQ(s().current_Texture[0].X, 9.0f);
}

TEST_F(ArrayCurrentState, InterleavedC4UBV3FLayout) {
    unsigned char buffer[32] = {};
    // These four arrays are switched on first so that glInterleavedArrays has something to turn
    // off. It must disable every array that the format does not contain.
    glEnableClientState(GL_EDGE_FLAG_ARRAY);
    glEnableClientState(GL_INDEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glInterleavedArrays(GL_C4UB_V3F, 0, buffer);
    EXPECT_EQ(s().vertexArray_Color.pointer, buffer);
    EXPECT_EQ(s().vertexArray_Color.size, 4);
    EXPECT_EQ(s().vertexArray_Color.type, (GLenum)GL_UNSIGNED_BYTE);
    EXPECT_EQ(s().vertexArray_Color.stride, 16);
    // The four colour bytes come first, so the vertex starts at byte 4 and one record takes 4 + 12
    // = 16 bytes.
    EXPECT_EQ(s().vertexArray_Vertex.pointer, buffer + 4);
    EXPECT_EQ(s().vertexArray_Vertex.size, 3);
    EXPECT_EQ(s().vertexArray_Vertex.stride, 16);
    for (GLenum a : {GL_EDGE_FLAG_ARRAY, GL_INDEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
        EXPECT_FALSE(glIsEnabled(a)) << std::hex << a;
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(ArrayCurrentState, GetPointervReportsEachArray) {
    char buf[64] = {};
    // Each array gets a different address, so a query that answers for the wrong array is caught.
    glVertexPointer(3, GL_FLOAT, 0, buf + 1);
    glNormalPointer(GL_FLOAT, 0, buf + 2);
    glColorPointer(4, GL_FLOAT, 0, buf + 3);
    glIndexPointer(GL_INT, 0, buf + 4);
    glEdgeFlagPointer(0, buf + 5);
    // Left at unit 1 for the queries below, because the texture coordinate pointer is reported for
    // the client active unit.
    glClientActiveTextureARB(GL_TEXTURE1_ARB);
    glTexCoordPointer(2, GL_FLOAT, 0, buf + 6);
    const struct {
        GLenum pname;
        void *expected;
    } rows[] = {
        {GL_VERTEX_ARRAY_POINTER, buf + 1},    {GL_NORMAL_ARRAY_POINTER, buf + 2},
        {GL_COLOR_ARRAY_POINTER, buf + 3},     {GL_INDEX_ARRAY_POINTER, buf + 4},
        {GL_EDGE_FLAG_ARRAY_POINTER, buf + 5}, {GL_TEXTURE_COORD_ARRAY_POINTER, buf + 6},
    };
    for (const auto &r : rows) {
        void *got = nullptr;
        glGetPointerv(r.pname, &got);
        EXPECT_EQ(got, r.expected) << std::hex << r.pname;
    }
    // Starts out pointing at buf, so a refused query that wrote to its output anyway would be
    // noticed.
    void *got = buf;
    glGetPointerv(GL_VERTEX_ARRAY_SIZE, &got);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(got, (void *)buf);
}

// ---- errors --------------------------------------------------------------------------------

struct ArrayErrors : GLContextTest {};

// Each case is one bad call that must raise its error and leave no trace. A call with both a bad
// size and a bad type must report the size, and the interleaved formats are tried one below the
// first and one above the last.
TEST_F(ArrayErrors, PointerCallsRejectBadArgumentsAndChangeNothing) {
    char buf[16];
    const struct {
        const char *what;
        void (*call)(const void *);
        GLenum error;
    } cases[] = {
        {"vertex size 1", [](const void *p) { glVertexPointer(1, GL_FLOAT, 0, p); },
         GL_INVALID_VALUE},
        {"vertex size 5", [](const void *p) { glVertexPointer(5, GL_FLOAT, 0, p); },
         GL_INVALID_VALUE},
        {"vertex stride", [](const void *p) { glVertexPointer(3, GL_FLOAT, -4, p); },
         GL_INVALID_VALUE},
        {"vertex type", [](const void *p) { glVertexPointer(3, GL_UNSIGNED_BYTE, 0, p); },
         GL_INVALID_ENUM},
        {"size before type", [](const void *p) { glVertexPointer(7, GL_BYTE, 0, p); },
         GL_INVALID_VALUE},
        {"normal stride", [](const void *p) { glNormalPointer(GL_FLOAT, -1, p); },
         GL_INVALID_VALUE},
        {"normal type", [](const void *p) { glNormalPointer(GL_UNSIGNED_BYTE, 0, p); },
         GL_INVALID_ENUM},
        {"colour size", [](const void *p) { glColorPointer(2, GL_FLOAT, 0, p); }, GL_INVALID_VALUE},
        {"colour stride", [](const void *p) { glColorPointer(4, GL_FLOAT, -1, p); },
         GL_INVALID_VALUE},
        {"colour type", [](const void *p) { glColorPointer(4, GL_BITMAP, 0, p); }, GL_INVALID_ENUM},
        {"index stride", [](const void *p) { glIndexPointer(GL_INT, -2, p); }, GL_INVALID_VALUE},
        {"index type", [](const void *p) { glIndexPointer(GL_BYTE, 0, p); }, GL_INVALID_ENUM},
        {"texture size 0", [](const void *p) { glTexCoordPointer(0, GL_FLOAT, 0, p); },
         GL_INVALID_VALUE},
        {"texture size 5", [](const void *p) { glTexCoordPointer(5, GL_FLOAT, 0, p); },
         GL_INVALID_VALUE},
        {"texture type", [](const void *p) { glTexCoordPointer(2, GL_UNSIGNED_SHORT, 0, p); },
         GL_INVALID_ENUM},
        {"edge stride", [](const void *p) { glEdgeFlagPointer(-1, p); }, GL_INVALID_VALUE},
        {"interleaved format", [](const void *p) { glInterleavedArrays(GL_V2F - 1, 0, p); },
         GL_INVALID_ENUM},
        {"interleaved format past the end",
         [](const void *p) { glInterleavedArrays(GL_T4F_C4F_N3F_V4F + 1, 0, p); }, GL_INVALID_ENUM},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const rasState before = ctx->state;
        // The cache is compared too, so a refused call may not build a routine or change the key
        // either.
        const __glVertexArrayMachine machine = ctx->vertexArray;
        c.call(buf);
        EXPECT_EQ(glGetError(), c.error);
        EXPECT_EQ(memcmp(&before, &ctx->state, sizeof before), 0);
        EXPECT_EQ(memcmp(&machine, &ctx->vertexArray, sizeof machine), 0);
    }
}

TEST_F(ArrayErrors, DrawingCallsCheckModeCountTypeAndBeginEnd) {
    // Static, because the lambdas below become plain function pointers and cannot capture locals.
    static const GLubyte idx[1] = {0};
    static const GLfloat v[3] = {0, 0, 0};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, v);
    // Two cases fix the order of the checks: a bad mode is reported ahead of a bad count, and a
    // bad count ahead of a bad index type.
    const struct {
        const char *what;
        void (*call)();
        GLenum error;
    } cases[] = {
        {"arrays mode", [] { glDrawArrays(GL_POLYGON + 1, 0, 1); }, GL_INVALID_ENUM},
        {"arrays count", [] { glDrawArrays(GL_POINTS, 0, -1); }, GL_INVALID_VALUE},
        {"mode before count", [] { glDrawArrays(10, 0, -1); }, GL_INVALID_ENUM},
        {"elements mode", [] { glDrawElements(GL_POLYGON + 1, 1, GL_UNSIGNED_BYTE, idx); },
         GL_INVALID_ENUM},
        {"elements count", [] { glDrawElements(GL_POINTS, -1, GL_UNSIGNED_BYTE, idx); },
         GL_INVALID_VALUE},
        {"elements type", [] { glDrawElements(GL_POINTS, 1, GL_BYTE, idx); }, GL_INVALID_ENUM},
        {"count before type", [] { glDrawElements(GL_POINTS, -1, GL_FLOAT, idx); },
         GL_INVALID_VALUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(glGetError(), c.error);
        EXPECT_EQ(ctx->primitive.End, &__glNop) << "no Begin was left open";
    }
    const struct {
        const char *what;
        void (*call)();
    } inside[] = {
        {"DrawArrays", [] { glDrawArrays(GL_POINTS, 0, 1); }},
        {"DrawElements", [] { glDrawElements(GL_POINTS, 1, GL_UNSIGNED_BYTE, idx); }},
        {"InterleavedArrays",
         [] {
             static char b[64];
             glInterleavedArrays(GL_C3F_V3F, 0, b);
         }},
    };
    for (const auto &c : inside) {
        SCOPED_TRACE(c.what);
        glBegin(GL_POINTS);
        // Copied after glBegin, so the comparison covers only what the refused call did.
        const rasState before = ctx->state;
        c.call();
        glEnd();
        // Asked only after glEnd, since glGetError is itself not allowed between glBegin and
        // glEnd.
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
        EXPECT_EQ(memcmp(&before.vertexArray_Vertex, &ctx->state.vertexArray_Vertex,
                         sizeof before.vertexArray_Vertex),
                  0);
        // GL_C3F_V3F would have enabled the colour array, so a disabled one shows that the refused
        // call stopped before changing anything.
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    }
}

TEST_F(ArrayErrors, ClientStateCallsAreRefusedInsideBeginEnd) {
    static const GLfloat c[4] = {0, 1, 0, 1};
    // Enabled beforehand so that the refused glDisableClientState has something it could have
    // switched off.
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, c);
    struct Case {
        const char *what;
        void (*call)();
    };
    const Case cases[] = {
        {"glEnableClientState", [] { glEnableClientState(GL_NORMAL_ARRAY); }},
        {"glDisableClientState", [] { glDisableClientState(GL_COLOR_ARRAY); }},
        {"glVertexPointer", [] { glVertexPointer(3, GL_FLOAT, 0, c); }},
        {"glNormalPointer", [] { glNormalPointer(GL_FLOAT, 0, c); }},
        {"glColorPointer", [] { glColorPointer(3, GL_FLOAT, 0, c); }},
        {"glIndexPointer", [] { glIndexPointer(GL_FLOAT, 0, c); }},
        {"glTexCoordPointer", [] { glTexCoordPointer(2, GL_FLOAT, 0, c); }},
        {"glEdgeFlagPointer", [] { glEdgeFlagPointer(0, c); }},
        {"glInterleavedArrays", [] { glInterleavedArrays(GL_V2F, 0, c); }},
    };
    for (const Case &k : cases) {
        glBegin(GL_POINTS);
        k.call();
        glEnd();
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << k.what;
    }
    // Each check matches a refused call that would have changed it: the disable, the enable,
    // glColorPointer with size 3 and glVertexPointer.
    EXPECT_TRUE(ctx->state.vertexArray_ColorArrayEnabled);
    EXPECT_FALSE(ctx->state.vertexArray_NormalArrayEnabled);
    EXPECT_EQ(ctx->state.vertexArray_Color.size, 4);
    EXPECT_EQ(ctx->state.vertexArray_Vertex.pointer, nullptr);
    // glArrayElement is a vertex call and works there.
    glBegin(GL_POINTS);
    // Only the colour array is enabled, so this sets the current colour, and the green of 1 is
    // stored as 255.
    glArrayElement(0);
    glEnd();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(ctx->state.current_Color_G, 255.0f);
}

}  // namespace

// A list made of glDrawArrays leaves the current normal and colour as they were, as a direct
// call does: a lit scene drawn after it keeps its own normal.
TEST_F(ArrayErrors, ListedDrawCallsKeepTheCurrentValues) {
    // Static arrays with values far from those set before the list runs. If the list left its own
    // behind, the normal would read (1, 0, 0) and red would be 9 / 255, about 0.035.
    static const GLfloat verts[] = {0, 0, 1, 0, 1, 1};
    static const GLfloat normals[] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
    static const GLubyte colours[] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    static const GLubyte indices[] = {0, 1, 2};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, verts);
    glNormalPointer(GL_FLOAT, 0, normals);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours);
    for (bool elements : {false, true}) {
        // GL_COMPILE records without drawing. The second pass uses list 1 again, which replaces
        // the first recording.
        glNewList(1, GL_COMPILE);
        if (elements)
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, indices);
        else
            glDrawArrays(GL_TRIANGLES, 0, 3);
        glEndList();
        // Set between compiling and calling, so only the execution of the list could change them
        // before they are read back.
        glNormal3f(0, 0, 1);
        glColor4f(0.5f, 0.25f, 1, 1);
        glCallList(1);
        GLfloat n[3], c[4];
        glGetFloatv(GL_CURRENT_NORMAL, n);
        glGetFloatv(GL_CURRENT_COLOR, c);
        EXPECT_EQ(n[0], 0.0f) << elements;
        EXPECT_EQ(n[2], 1.0f) << elements;
        EXPECT_FLOAT_EQ(c[0], 0.5f) << elements;
        EXPECT_FLOAT_EQ(c[1], 0.25f) << elements;
    }
}
