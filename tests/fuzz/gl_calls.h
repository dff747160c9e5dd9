// Every exported GL entry point as data: the role of each parameter, and a call that takes the
// arguments as an array. Shared by the fuzzer and the bad-argument sweep. The client buffer a
// pointer parameter needs is computed here from the call's other arguments and the context's
// current state, the way OpenGL 1.1 defines what each call reads or writes.
#pragma once
#include <GL/gl.h>
#include <stddef.h>
#include <stdint.h>

namespace glcalls {

struct GroupSpec {
    const char *name;
    const uint32_t *values;  // null: too many to list (any value may be drawn)
    int count;
};

enum Kind { kEnum, kBits, kBool, kInt, kSize, kReal, kSmall, kVertex, kPointer };

enum PtrRule {
    ptrNone,
    ptrFixed1,
    ptrFixed2,
    ptrFixed3,
    ptrFixed4,
    ptrFixed16,
    ptrVector,       // by the parameter name (deps: pname)
    ptrGet,          // glGet*v (deps: pname)
    ptrGetMap,       // (deps: target, query)
    ptrGetPixelMap,  // (deps: map)
    ptrCount,        // n elements (deps: n)
    ptrCallLists,    // (deps: n, type)
    ptrElements,     // (deps: count, type)
    ptrMap1,         // (deps: target, stride, order)
    ptrMap2,         // (deps: target, ustride, uorder, vstride, vorder)
    ptrUnpack,    // a client image read under the unpack modes (deps: width, height, format, type)
    ptrUnpack3D,  // a 3D client image (deps: width, height, depth, format, type)
    ptrPack,      // a client image written under the pack modes (same deps)
    ptrTexImage,  // glGetTexImage (deps: target, level, format, type)
    ptrArray,     // a vertex array: a pointer into the context's arena
    ptrFeedback,  // kept until the context goes (deps: size)
    ptrSelect,    // kept until the context goes (deps: size)
};

struct ParamSpec {
    Kind kind;
    const char *name;
    const GroupSpec *group;  // kEnum
    const char *bits;        // kBits: "clear", "attrib", "client" or "map"
    PtrRule rule;            // kPointer
    size_t elementSize;      // kPointer: bytes of one element (1 for GLvoid)
    int out;                 // kPointer: the call writes through it
    int deps[5];             // parameters the size depends on; -1000 - v stands for constant v
};

struct Arg {
    int64_t i;
    double r;
    void *p;
};

// The most parameters an entry point has (glCompressedTexSubImage3D).
enum { kMaxParams = 11 };

struct CallSpec {
    const char *name;
    int paramCount;
    ParamSpec params[kMaxParams];
    int64_t (*invoke)(const Arg *a);
};

#include "gl_call_table.inc"

inline const CallSpec *calls() { return kCalls; }
inline int callCount() { return (int)(sizeof kCalls / sizeof kCalls[0]); }

inline bool inGroup(const GroupSpec *g, uint32_t v) {
    for (int k = 0; k < g->count; k++)
        if (g->values[k] == v) return true;
    return false;
}

// The value of dependency d of parameter p: another argument or a constant.
inline int64_t depValue(const ParamSpec &p, int d, const Arg *a) {
    const int idx = p.deps[d];
    return idx <= -1000 ? -1000 - idx : a[idx].i;
}

// ---- element counts of the pname-dependent forms -------------------------------------------

inline int64_t vectorCount(uint32_t pname) {
    switch (pname) {
    case GL_FOG_COLOR:
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_POSITION:
    case GL_AMBIENT_AND_DIFFUSE:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_OBJECT_PLANE:
    case GL_EYE_PLANE:
    case GL_TEXTURE_BORDER_COLOR:
    case GL_TEXTURE_ENV_COLOR: return 4;
    case GL_SPOT_DIRECTION:
    case GL_COLOR_INDEXES: return 3;
    default: return 1;
    }
}

// Values glGet*v writes for pname (names that are not queries write nothing).
inline int64_t getCount(uint32_t pname) {
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
    case 0x84E3:  // GL_TRANSPOSE_MODELVIEW_MATRIX
    case 0x84E4:  // GL_TRANSPOSE_PROJECTION_MATRIX
    case 0x84E5:  // GL_TRANSPOSE_TEXTURE_MATRIX
        return 16;
    case GL_ACCUM_CLEAR_VALUE:
    case GL_COLOR_CLEAR_VALUE:
    case GL_COLOR_WRITEMASK:
    case GL_CURRENT_COLOR:
    case GL_CURRENT_RASTER_COLOR:
    case GL_CURRENT_RASTER_POSITION:
    case GL_CURRENT_RASTER_TEXTURE_COORDS:
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_FOG_COLOR:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_MAP2_GRID_DOMAIN:
    case GL_SCISSOR_BOX:
    case GL_VIEWPORT:
    case 0x8005:  // GL_BLEND_COLOR_EXT
    case 0x8459:  // GL_CURRENT_SECONDARY_COLOR
        return 4;
    case GL_CURRENT_NORMAL:
    case 0x8129:  // GL_POINT_DISTANCE_ATTENUATION
        return 3;
    case GL_DEPTH_RANGE:
    case GL_LINE_WIDTH_RANGE:
    case GL_MAP1_GRID_DOMAIN:
    case GL_MAP2_GRID_SEGMENTS:
    case GL_MAX_VIEWPORT_DIMS:
    case GL_POINT_SIZE_RANGE:
    case GL_POLYGON_MODE:
    case 0x846D:  // GL_ALIASED_POINT_SIZE_RANGE
    case 0x846E:  // GL_ALIASED_LINE_WIDTH_RANGE
        return 2;
    case 0x86A3: return 0;  // GL_COMPRESSED_TEXTURE_FORMATS: none are offered
    default: return 1;
    }
}

// Components of one evaluator point of a map target, 0 for a bad target.
inline int64_t mapComponents(uint32_t target) {
    const uint32_t base = target >= GL_MAP2_COLOR_4 ? GL_MAP2_COLOR_4 : GL_MAP1_COLOR_4;
    static const int64_t k[9] = {4, 1, 3, 1, 2, 3, 4, 3, 4};
    const uint32_t i = target - base;
    return i < 9 ? k[i] : 0;
}

inline int64_t listTypeBytes(uint32_t type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_2_BYTES: return 2;
    case GL_3_BYTES: return 3;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_4_BYTES: return 4;
    default: return 0;
    }
}

// ---- client images --------------------------------------------------------------------------

struct PixelStore {
    GLint rowLength, skipRows, skipPixels, alignment;
};

// The modes last read in the current context. Inside glBegin/glEnd the queries fail, but the
// modes cannot change there, so those read before hold (a call compiled and executed there still
// reads its image). The fuzzer points this at the current context's record.
struct StoreCache {
    PixelStore modes[2] = {{0, 0, 0, 4}, {0, 0, 0, 4}};  // unpack, pack
};
inline StoreCache *&storeCache() {
    static StoreCache *cache = nullptr;
    return cache;
}

inline PixelStore currentStore(bool pack) {
    PixelStore s = {-1, 0, 0, 4};
    glGetIntegerv(pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, &s.rowLength);
    glGetIntegerv(pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, &s.skipRows);
    glGetIntegerv(pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, &s.skipPixels);
    glGetIntegerv(pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, &s.alignment);
    StoreCache *cache = storeCache();
    if (s.rowLength < 0)  // the queries failed
        return cache ? cache->modes[pack] : PixelStore{0, 0, 0, 4};
    if (s.alignment != 1 && s.alignment != 2 && s.alignment != 4 && s.alignment != 8)
        s.alignment = 4;
    if (cache) cache->modes[pack] = s;
    return s;
}

inline int64_t formatElements(uint32_t format) {
    switch (format) {
    case GL_COLOR_INDEX:
    case GL_STENCIL_INDEX:
    case GL_DEPTH_COMPONENT:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE: return 1;
    case GL_LUMINANCE_ALPHA: return 2;
    case GL_RGB:
    case GL_BGR: return 3;
    case GL_RGBA:
    case GL_BGRA:
    case GL_ABGR_EXT: return 4;
    default: return 0;
    }
}

// A packed type holds a whole group in one element: its bytes and its component count.
struct PackedType {
    int64_t bytes, components;
};
inline PackedType packedType(uint32_t type) {
    switch (type) {
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV: return {1, 3};
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV: return {2, 3};
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV: return {2, 4};
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV: return {4, 4};
    default: return {0, 0};
    }
}

// Bytes of one element; 0 for GL_BITMAP (one bit), -1 for a bad type.
inline int64_t typeBytes(uint32_t type) {
    switch (type) {
    case GL_BITMAP: return 0;
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT: return 4;
    default: return -1;
    }
}

// Bytes from the image's address to the end of its last element under the store modes;
// 0 when the call must not touch the image (bad size, format or type).
inline int64_t imageBytes(int64_t w, int64_t h, uint32_t format, uint32_t type,
                          const PixelStore &s) {
    const PackedType packed = packedType(type);
    if (packed.bytes && packed.components != formatElements(format)) return 0;
    const int64_t n = packed.bytes ? 1 : formatElements(format);
    const int64_t size = packed.bytes ? packed.bytes : typeBytes(type);
    if (w <= 0 || h <= 0 || n == 0 || size < 0) return 0;
    const int64_t huge = 1 << 24;  // any image this large is skipped (see kMaxClientBytes)
    if (w > huge || h > huge || s.rowLength > huge || s.skipRows > huge || s.skipPixels > huge)
        return INT64_MAX / 2;
    const int64_t a = s.alignment, l = s.rowLength > 0 ? s.rowLength : w;
    if (size == 0) {
        const int64_t stride = ((n * l + 7) / 8 + a - 1) / a * a;
        const int64_t lastBit = (s.skipRows + h - 1) * stride * 8 + s.skipPixels * n + w * n;
        return (lastBit + 7) / 8;
    }
    const int64_t row = n * l * size;
    const int64_t stride = size >= a ? row : (row + a - 1) / a * a;
    return (s.skipRows + h - 1) * stride + (s.skipPixels + w) * n * size;
}

// A 3D image under the pack or unpack modes: its last image is a 2D image that many images of
// image-height rows further on.
inline int64_t image3DBytes(int64_t w, int64_t h, int64_t d, uint32_t format, uint32_t type,
                            bool pack = false) {
    if (d <= 0) return 0;
    PixelStore s = currentStore(pack);
    GLint imageHeight = 0, skipImages = 0;
    glGetIntegerv(pack ? GL_PACK_IMAGE_HEIGHT : GL_UNPACK_IMAGE_HEIGHT, &imageHeight);
    glGetIntegerv(pack ? GL_PACK_SKIP_IMAGES : GL_UNPACK_SKIP_IMAGES, &skipImages);
    const int64_t huge = 1 << 24, rows = imageHeight > 0 ? imageHeight : h;
    if (d > huge || rows > huge || skipImages > huge) return INT64_MAX / 2;
    const int64_t skip = s.skipRows + (skipImages + d - 1) * rows;
    if (skip > huge) return INT64_MAX / 2;
    s.skipRows = (GLint)skip;
    return imageBytes(w, h, format, type, s);
}

// ---- the size of a pointer parameter --------------------------------------------------------

// Largest client buffer a call is given; calls that would need more are skipped.
constexpr int64_t kMaxClientBytes = 4 << 20;

// Elements (bytes for GLvoid images) the call reads or writes through parameter p, -1 when
// the rule is decided elsewhere (arrays, kept buffers). The current context answers queries.
inline int64_t pointerElements(const ParamSpec &p, const Arg *a) {
    auto dep = [&](int d) { return depValue(p, d, a); };
    switch (p.rule) {
    case ptrFixed1: return 1;
    case ptrFixed2: return 2;
    case ptrFixed3: return 3;
    case ptrFixed4: return 4;
    case ptrFixed16: return 16;
    case ptrVector: return vectorCount((uint32_t)dep(0));
    case ptrGet: return getCount((uint32_t)dep(0));
    case ptrGetMap: {
        const uint32_t target = (uint32_t)dep(0), query = (uint32_t)dep(1);
        const int64_t two = target >= GL_MAP2_COLOR_4 ? 2 : 1, k = mapComponents(target);
        if (k == 0) return 1;
        if (query == GL_ORDER) return two;
        if (query == GL_DOMAIN) return 2 * two;
        GLint order[2] = {0, 0};
        glGetMapiv(target, GL_ORDER, order);
        return k * (order[0] > 0 ? order[0] : 0) * (two == 2 ? (order[1] > 0 ? order[1] : 0) : 1);
    }
    case ptrGetPixelMap: {
        const uint32_t map = (uint32_t)dep(0);
        if (map < GL_PIXEL_MAP_I_TO_I || map > GL_PIXEL_MAP_A_TO_A) return 1;
        GLint size = 0;
        glGetIntegerv(map - GL_PIXEL_MAP_I_TO_I + GL_PIXEL_MAP_I_TO_I_SIZE, &size);
        return size > 0 ? size : 0;
    }
    case ptrCount: return dep(0) > 0 ? dep(0) : 0;
    case ptrCallLists: return dep(0) > 0 ? dep(0) * listTypeBytes((uint32_t)dep(1)) : 0;
    case ptrElements: return dep(0) > 0 ? dep(0) * listTypeBytes((uint32_t)dep(1)) : 0;
    // Orders beyond the maximum are refused before anything is read; up to 64 they get room
    // (no query: inside glBegin/glEnd it would fail, and a compiled map is read even there).
    case ptrMap1: {
        const int64_t k = mapComponents((uint32_t)dep(0)), stride = dep(1), order = dep(2);
        if (k == 0 || order < 1 || order > 64 || stride < k) return 0;
        return (order - 1) * stride + k;
    }
    case ptrMap2: {
        const int64_t k = mapComponents((uint32_t)dep(0));
        const int64_t us = dep(1), uo = dep(2), vs = dep(3), vo = dep(4);
        if (k == 0 || uo < 1 || vo < 1 || uo > 64 || vo > 64 || us < k || vs < k) return 0;
        return (uo - 1) * us + (vo - 1) * vs + k;
    }
    case ptrUnpack:
    case ptrPack:
        return imageBytes(dep(0), dep(1), (uint32_t)dep(2), (uint32_t)dep(3),
                          currentStore(p.rule == ptrPack));
    case ptrUnpack3D:
        return image3DBytes(dep(0), dep(1), dep(2), (uint32_t)dep(3), (uint32_t)dep(4));
    case ptrTexImage: {
        GLint w = 0, h = 0, d = 1;
        const uint32_t target = (uint32_t)dep(0);
        const GLint level = (GLint)dep(1);
        const bool cubeFace =
            target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
        if ((target != GL_TEXTURE_1D && target != GL_TEXTURE_2D && target != GL_TEXTURE_3D &&
             !cubeFace) ||
            level < 0 || level > 31)
            return 0;
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &h);
        if (target == GL_TEXTURE_3D) glGetTexLevelParameteriv(target, level, GL_TEXTURE_DEPTH, &d);
        if (target == GL_TEXTURE_1D) h = 1;
        const PixelStore s = currentStore(true);
        return d == 1 ? imageBytes(w, h, (uint32_t)dep(2), (uint32_t)dep(3), s)
                      : image3DBytes(w, h, d, (uint32_t)dep(2), (uint32_t)dep(3), true);
    }
    default: return -1;
    }
}

}  // namespace glcalls
