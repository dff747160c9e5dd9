// State queries: glGetError, glGetString and the glGet* engine.
#include "context/get.h"

#include "pixel/pixel.h"
#include "texture/texture2.h"

#include <math.h>
#include <string.h>

#include <initializer_list>

// Saturating conversion: values beyond the integer range (and NaN) must not overflow.
static GLint toInt(double v) {
    // The negated test also catches NaN, which fails every comparison; v != v then tells it apart
    // from the values at or below -2^31 and gives 0 for it.
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    // The cast below is undefined for a double outside the GLint range, so both ends must be
    // caught first. 3e9 becomes 2147483647 here, while -2.9 passes on to the cast and is cut to
    // -2.
    if (v >= 2147483647.0) return INT32_MAX;
    return (GLint)v;
}

// Colours map linearly so that 1.0 reads back as 2^31 - 1 and -1.0 as -(2^31 - 1).
GLint __glUnScaleColori(GLfloat f) { return toInt((double)f * kColorRange * 0.5); }

// Returns the recorded error and resets it, so a second call with no failure in between returns 0.
// Between glBegin and glEnd the call is itself an error and returns 0.
GLenum __glim_GetError(__glContextRec *ctx) {
    GLenum code = ctx->error;
    // The reset has to come before the glBegin check; after it, it would wipe the
    // GL_INVALID_OPERATION recorded there.
    ctx->error = 0;
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return 0;
    }
    return code;
}

// Hands out the pointer held in ctx->info, not a copy, so the text stays the context's and the
// caller must not free it. A call inside glBegin/glEnd and an unknown name both record an error
// and return null.
const GLubyte *__glim_GetString(__glContextRec *ctx, GLenum name) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return NULL;
    }
    const char *text;
    switch (name) {
    case GL_VENDOR: text = ctx->info.vendor; break;
    case GL_RENDERER: text = ctx->info.renderer; break;
    case GL_VERSION: text = ctx->info.version; break;
    case GL_EXTENSIONS: text = ctx->info.extensions; break;
    default: __glSetError(ctx, GL_INVALID_ENUM); return NULL;
    }
    return (const GLubyte *)text;
}

// One converted element of the requested kind.
template <typename T>
static T convertOne(int valueClass, double v);

// The class plays no part here: a value that is not zero reads as GL_TRUE, so a fog density of
// 0.25 is true.
template <>
GLboolean convertOne<GLboolean>(int, double v) {
    return v != 0.0 ? GL_TRUE : GL_FALSE;
}
// A float holds consecutive integers exactly only up to 2^24, so a larger one can come back
// rounded: 16777217 reads as 16777216. The integer and double kinds keep it.
template <>
GLfloat convertOne<GLfloat>(int, double v) {
    return (GLfloat)v;
}
template <>
GLdouble convertOne<GLdouble>(int, double v) {
    return v;
}
// The integer kind is the one where the class matters: 1.0 gives 1 as a float, boolean or integer
// value but 2147483647 as a colour. A query filed under the wrong class therefore shows up only
// through glGetIntegerv.
template <>
GLint convertOne<GLint>(int valueClass, double v) {
    switch (valueClass) {
    // Halves go upward: 2.5 gives 3 and -2.5 gives -2. A value of -1.7 becomes floor(-1.2), which
    // is -2.
    case __GL_GET_FLOAT: return toInt(floor(v + 0.5));  // nearest, also for negative values
    case __GL_GET_BOOL: return v != 0.0 ? 1 : 0;
    // Both colour classes scale alike. 0.5 becomes 1073741823.5 and is cut to 1073741823; 2.0
    // would exceed the range and saturates in toInt.
    case __GL_GET_COLOR:
    case __GL_GET_PLAIN_COLOR: return toInt(v * kColorRange * 0.5);
    default: return toInt(v);
    }
}

// One class is applied to the whole array, so the elements of a query cannot be converted by
// different rules.
template <typename T>
static void convertAll(int valueClass, const double *values, T *out, int count) {
    for (int i = 0; i < count; i++) out[i] = convertOne<T>(valueClass, values[i]);
}

// Values arrive as doubles holding the class's element values exactly.
void __glConvertResult(__glContextRec *, int valueClass, const void *values, int kind, void *result,
                       int count) {
    // Both pointers are untyped: values must point to doubles, and result to elements of the type
    // that kind names, with room for count of them. A kind not listed below writes nothing.
    const double *v = (const double *)values;
    switch (kind) {
    case __GL_KIND_BOOL: convertAll(valueClass, v, (GLboolean *)result, count); break;
    case __GL_KIND_INT: convertAll(valueClass, v, (GLint *)result, count); break;
    case __GL_KIND_FLOAT: convertAll(valueClass, v, (GLfloat *)result, count); break;
    case __GL_KIND_DOUBLE: convertAll(valueClass, v, (GLdouble *)result, count); break;
    }
}

// The values of one query, gathered before conversion.
struct GetValues {
    // Has no meaning while count is 0; callers check count before they use the class.
    int valueClass = -1;
    int count = 0;
    // Sixteen elements hold the largest answer gathered here, a 4x4 matrix. Entries from count
    // onward are uninitialised and must not be read.
    double v[16];
    // Each call overwrites the class, so the last value added decides for all of them and a query
    // must not mix classes. Values past the sixteenth are dropped rather than written out of
    // bounds.
    void add(int cls, double value) {
        valueClass = cls;
        if (count < 16) v[count++] = value;
    }
    // Braced lists refuse the implicit conversion of a non-constant integer to double as
    // narrowing, which is why callers cast integer fields. Constants that fit and float fields
    // need no cast.
    void ints(std::initializer_list<double> list) {
        for (double d : list) add(__GL_GET_INT, d);
    }
    void floats(std::initializer_list<double> list) {
        for (double d : list) add(__GL_GET_FLOAT, d);
    }
    void bools(std::initializer_list<double> list) {
        for (double d : list) add(__GL_GET_BOOL, d);
    }
    void colors(std::initializer_list<double> list) {
        for (double d : list) add(__GL_GET_COLOR, d);
    }
    void plainColors(std::initializer_list<double> list) {
        for (double d : list) add(__GL_GET_PLAIN_COLOR, d);
    }
};

// Sets the contract shared by the query groups below: true means pname was recognised, even if no
// value was added, and false means g was left as it was, so the next group can try.
static bool getLimit(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const __glInfo &i = ctx->info;
    const __glBufferMachine &b = ctx->buffer;
    switch (pname) {
    case GL_MAX_LIST_NESTING: g.ints({64}); return true;
    case GL_MAX_EVAL_ORDER: g.ints({30}); return true;
    case GL_MAX_LIGHTS: g.ints({8}); return true;
    case GL_MAX_CLIP_PLANES: g.ints({6}); return true;
    case GL_MAX_TEXTURE_SIZE:
        // The smaller limit is reported so that a square texture of that size fits in both
        // directions: with S at 2048 and T at 1024 the answer is 1024.
        g.ints({(double)(i.textureMaxT < i.textureMaxS ? i.textureMaxT : i.textureMaxS)});
        return true;
    case GL_MAX_TEXTURE_LOD_BIAS_EXT: g.floats({__GL_MAX_TEXTURE_LOD_BIAS}); return true;
    case GL_MAX_3D_TEXTURE_SIZE: g.ints({__GL_MAX_3D_TEXTURE_SIZE}); return true;
    case GL_MAX_CUBE_MAP_TEXTURE_SIZE: g.ints({(double)i.textureMaxS}); return true;
    case GL_MAX_PIXEL_MAP_TABLE: g.ints({65536}); return true;
    case GL_NUM_COMPRESSED_TEXTURE_FORMATS: g.ints({0}); return true;
    // Recognised but empty: count stays 0, so __glDoGet neither raises an error nor writes to the
    // caller's memory. This agrees with the count of 0 reported just above.
    case GL_COMPRESSED_TEXTURE_FORMATS: return true;  // none are offered
    case GL_MAX_ATTRIB_STACK_DEPTH: g.ints({16}); return true;
    case GL_MAX_CLIENT_ATTRIB_STACK_DEPTH: g.ints({16}); return true;
    case GL_ATTRIB_STACK_DEPTH: g.ints({(double)__glAttribStackDepth(ctx)}); return true;
    case GL_CLIENT_ATTRIB_STACK_DEPTH:
        g.ints({(double)__glClientAttribStackDepth(ctx)});
        return true;
    case GL_MAX_MODELVIEW_STACK_DEPTH: g.ints({32}); return true;
    case GL_MAX_NAME_STACK_DEPTH: g.ints({128}); return true;
    case GL_MAX_PROJECTION_STACK_DEPTH: g.ints({10}); return true;
    case GL_MAX_TEXTURE_STACK_DEPTH: g.ints({10}); return true;
    case GL_MAX_TEXTURE_UNITS_ARB: g.ints({__GL_MAX_TEXTURE_UNITS}); return true;
    case GL_MAX_VIEWPORT_DIMS: {
        // The query returns a width and a height, and the one window limit serves for both.
        double d = ctx->transform.maxWindowDimension;
        g.ints({d, d});
        return true;
    }
    case GL_SUBPIXEL_BITS: g.ints({3}); return true;  // kept: the value this library reports
    case GL_INDEX_BITS: g.ints({0}); return true;
    case GL_RED_BITS: g.ints({(double)b.bitsRed}); return true;
    case GL_GREEN_BITS: g.ints({(double)b.bitsGreen}); return true;
    case GL_BLUE_BITS: g.ints({(double)b.bitsBlue}); return true;
    case GL_ALPHA_BITS: g.ints({(double)b.bitsAlpha}); return true;
    case GL_DEPTH_BITS: g.ints({(double)b.bitsDepth}); return true;
    case GL_STENCIL_BITS: g.ints({(double)b.bitsStencil}); return true;
    case GL_ACCUM_RED_BITS: g.ints({(double)b.bitsAccumRed}); return true;
    case GL_ACCUM_GREEN_BITS: g.ints({(double)b.bitsAccumGreen}); return true;
    case GL_ACCUM_BLUE_BITS: g.ints({(double)b.bitsAccumBlue}); return true;
    case GL_ACCUM_ALPHA_BITS: g.ints({(double)b.bitsAccumAlpha}); return true;
    case GL_AUX_BUFFERS: g.ints({(double)ctx->auxBuffers}); return true;
    case GL_SAMPLE_BUFFERS:
    case GL_SAMPLES: g.ints({0}); return true;
    case GL_POINT_SIZE_RANGE:
    // Read as integers, this range becomes 1 and 10, because 0.5 rounds up, and the granularity of
    // 0.125 below becomes 0. Only the float and double queries show the real figures.
    case GL_LINE_WIDTH_RANGE: g.floats({0.5, 10.0}); return true;
    case GL_POINT_SIZE_GRANULARITY:
    case GL_LINE_WIDTH_GRANULARITY: g.floats({0.125}); return true;
    case GL_ALIASED_POINT_SIZE_RANGE:
    case GL_ALIASED_LINE_WIDTH_RANGE: g.floats({1.0, __GL_MAX_ALIASED_WIDTH}); return true;
    // Colour-index queries here get fixed answers, with no state behind them, so programs that ask
    // receive a value instead of GL_INVALID_ENUM.
    case GL_RGBA_MODE: g.bools({1}); return true;
    case GL_INDEX_MODE:
    case GL_STEREO: g.bools({0}); return true;
    case GL_CURRENT_INDEX:
    case GL_FOG_INDEX:
    case GL_INDEX_CLEAR_VALUE: g.floats({0.0}); return true;
    case GL_INDEX_WRITEMASK: g.ints({0}); return true;
    case GL_DOUBLEBUFFER: g.bools({(double)b.ColorBackEnabled}); return true;
    }
    return false;
}

// Everything here uses a colour class, depth values and normals included, so integer queries
// spread the unit range over the whole integer range. A depth clear value of 1.0 reads as
// 2147483647 through glGetIntegerv and as 1.0 through glGetFloatv.
static bool getColorState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const rasState &s = ctx->state;
    const __glBufferMachine &b = ctx->buffer;
    switch (pname) {
    case GL_CURRENT_COLOR:
        g.colors({s.current_UserColor_R / b.ColorScale_R, s.current_UserColor_G / b.ColorScale_R,
                  s.current_UserColor_B / b.ColorScale_R, s.current_UserColor_A / b.ColorScale_R});
        return true;
    case GL_CURRENT_NORMAL:
        // Normals are signed, and the same scale covers them: a component of -1.0 reads as
        // -2147483647.
        g.colors({s.current_Normal_X, s.current_Normal_Y, s.current_Normal_Z});
        return true;
    case GL_DEPTH_RANGE: g.colors({s.viewport_ZNear, s.viewport_ZFar}); return true;
    case GL_DEPTH_CLEAR_VALUE: g.colors({s.depth_ClearValue}); return true;
    case GL_ACCUM_CLEAR_VALUE:
        g.colors({s.accum_ClearColor_R, s.accum_ClearColor_G, s.accum_ClearColor_B,
                  s.accum_ClearColor_A});
        return true;
    case GL_COLOR_CLEAR_VALUE:
        g.colors({s.color_ClearValue_R, s.color_ClearValue_G, s.color_ClearValue_B,
                  s.color_ClearValue_A});
        return true;
    case GL_ALPHA_TEST_REF: g.colors({s.alpha_TestValue}); return true;
    case GL_BLEND_COLOR:
        g.colors({s.color_BlendColor_R, s.color_BlendColor_G, s.color_BlendColor_B,
                  s.color_BlendColor_A});
        return true;
    case GL_LIGHT_MODEL_AMBIENT:
        // The plain class is a separate tag, but convertOne treats it just like the other colour
        // class.
        g.plainColors({s.light_AmbientLightColor_R, s.light_AmbientLightColor_G,
                       s.light_AmbientLightColor_B, s.light_AmbientLightColor_A});
        return true;
    case GL_FOG_COLOR:
        g.plainColors({s.fog_Color_R, s.fog_Color_G, s.fog_Color_B, s.fog_Color_A});
        return true;
    }
    return false;
}

// Values filed here are rounded to the nearest integer by glGetIntegerv, not scaled as colours
// are: a line width of 1.5 reads as 2.
static bool getFloatState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const rasState &s = ctx->state;
    const __glPixelTransferMode &t = s.pixel_transferMode;
    switch (pname) {
    case GL_CURRENT_TEXTURE_COORDS: {
        // The answer follows the selected texture unit, so the same query can give different
        // values after the active unit changes.
        const __glVec4 &tc = s.current_Texture[s.texture_SelectedUnit];
        g.floats({tc.X, tc.Y, tc.Z, tc.W});
        return true;
    }
    case GL_POINT_SIZE: g.floats({s.point_SizeRequested}); return true;
    case GL_LINE_WIDTH: g.floats({s.line_RequestedWidth}); return true;
    case GL_FOG_DENSITY: g.floats({s.fog_Density}); return true;
    case GL_FOG_START: g.floats({s.fog_Start}); return true;
    case GL_FOG_END: g.floats({s.fog_End}); return true;
    case GL_RED_SCALE: g.floats({t.ScaleR}); return true;
    case GL_GREEN_SCALE: g.floats({t.ScaleG}); return true;
    case GL_BLUE_SCALE: g.floats({t.ScaleB}); return true;
    case GL_ALPHA_SCALE: g.floats({t.ScaleA}); return true;
    case GL_DEPTH_SCALE: g.floats({t.ScaleD}); return true;
    case GL_RED_BIAS: g.floats({t.BiasR}); return true;
    case GL_GREEN_BIAS: g.floats({t.BiasG}); return true;
    case GL_BLUE_BIAS: g.floats({t.BiasB}); return true;
    case GL_ALPHA_BIAS: g.floats({t.BiasA}); return true;
    case GL_DEPTH_BIAS: g.floats({t.BiasD}); return true;
    case GL_ZOOM_X: g.floats({t.ZoomX}); return true;
    case GL_ZOOM_Y: g.floats({t.ZoomY}); return true;
    case GL_MAP1_GRID_DOMAIN: g.floats({s.evaluator_u1.start, s.evaluator_u1.finish}); return true;
    case GL_MAP2_GRID_DOMAIN:
        // The order is u start, u finish, v start, v finish, the order in which glMapGrid2 takes
        // them.
        g.floats({s.evaluator_u2.start, s.evaluator_u2.finish, s.evaluator_v2.start,
                  s.evaluator_v2.finish});
        return true;
    case GL_POLYGON_OFFSET_FACTOR: g.floats({s.poly_OffsetFactor}); return true;
    case GL_POLYGON_OFFSET_UNITS: g.floats({s.poly_OffsetUnit}); return true;
    case GL_SAMPLE_COVERAGE_VALUE: g.floats({s.multisample_CoverageValue}); return true;
    }
    return false;
}

// The boolean class makes glGetIntegerv return exactly 0 or 1, even if a stored flag holds some
// other non-zero value.
static bool getBoolState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const rasState &s = ctx->state;
    switch (pname) {
    // The edge flag is read from the primitive machine, not from the state record that supplies
    // the other flags here.
    case GL_EDGE_FLAG: g.bools({(double)ctx->primitive.EdgeTag}); return true;
    case GL_LIGHT_MODEL_LOCAL_VIEWER: g.bools({(double)s.light_LocalViewerEnabled}); return true;
    case GL_LIGHT_MODEL_TWO_SIDE: g.bools({(double)s.light_TwoSidedEnabled}); return true;
    case GL_DEPTH_WRITEMASK: g.bools({(double)s.depth_WriteEnabled}); return true;
    case GL_COLOR_WRITEMASK:
        g.bools({(double)s.color_RedWriteEnabled, (double)s.color_GreenWriteEnabled,
                 (double)s.color_BlueWriteEnabled, (double)s.color_AlphaWriteEnabled});
        return true;
    case GL_PACK_SWAP_BYTES: g.bools({(double)s.pixel_packModes.SwapEndian}); return true;
    case GL_PACK_LSB_FIRST: g.bools({(double)s.pixel_packModes.LsbFirst}); return true;
    case GL_UNPACK_SWAP_BYTES: g.bools({(double)s.pixel_unpackModes.SwapEndian}); return true;
    case GL_UNPACK_LSB_FIRST: g.bools({(double)s.pixel_unpackModes.LsbFirst}); return true;
    case GL_MAP_COLOR: g.bools({(double)s.pixel_transferMode.MapColor}); return true;
    case GL_MAP_STENCIL: g.bools({(double)s.pixel_transferMode.MapStencil}); return true;
    case GL_SAMPLE_COVERAGE_INVERT: g.bools({(double)s.multisample_CoverageInvert}); return true;
    }
    return false;
}

// One routine serves both directions. The caller must pair m with the right base, since base alone
// decides which set of names is matched and nothing checks that m belongs to it.
static bool getPackModes(const __glPixelPackModes &m, GLenum pname, GLenum base, GetValues &g) {
    // base is GL_PACK_ROW_LENGTH or GL_UNPACK_ROW_LENGTH; skips and alignment follow it, the
    // image modes are elsewhere.
    const bool pack = base == GL_PACK_ROW_LENGTH;
    if (pname == (pack ? GL_PACK_SKIP_IMAGES : GL_UNPACK_SKIP_IMAGES))
        g.ints({(double)m.SkipImages});
    else if (pname == (pack ? GL_PACK_IMAGE_HEIGHT : GL_UNPACK_IMAGE_HEIGHT))
        g.ints({(double)m.ImageHeight});
    else if (pname == base)
        g.ints({(double)m.LineLength});
    else if (pname == base + 1)
        g.ints({(double)m.SkipLines});
    else if (pname == base + 2)
        g.ints({(double)m.SkipPixels});
    else if (pname == base + 3)
        g.ints({(double)m.Alignment});
    else
        return false;
    return true;
}

// Maps a client array query to its array and to a field number: 0 for size, 1 for type, 2 for
// stride. *which is written only when an array is returned, so the caller must not read it after a
// null result.
static const __glClientArray *clientArray(const rasState &s, GLenum pname, int *which) {
    struct Row {
        GLenum size;
        const __glClientArray *array;
    };
    // Normals and colour indices have no size name, so their rows start one below the type name.
    // That keeps type at offset 1 and stride at offset 2, as in the other rows.
    const Row rows[] = {
        {GL_VERTEX_ARRAY_SIZE, &s.vertexArray_Vertex},
        {GL_NORMAL_ARRAY_TYPE - 1, &s.vertexArray_Normal},
        {GL_COLOR_ARRAY_SIZE, &s.vertexArray_Color},
        {GL_INDEX_ARRAY_TYPE - 1, &s.vertexArray_Index},
        {GL_TEXTURE_COORD_ARRAY_SIZE,
         &s.vertexArray_TexCoord[s.vertexArray_SelectedTextureUnit & 3]},
    };
    // The names of one array are consecutive, so the distance from the row's start is the field
    // number: GL_COLOR_ARRAY_STRIDE lies 2 above GL_COLOR_ARRAY_SIZE and selects the stride.
    for (const Row &r : rows) {
        if (pname >= r.size && pname <= r.size + 2) {
            *which = (int)(pname - r.size);
            return r.array;
        }
    }
    // Edge flags have neither a size nor a type to query, so they get no row and the stride field
    // is chosen directly.
    if (pname == GL_EDGE_FLAG_ARRAY_STRIDE) {
        *which = 2;
        return &s.vertexArray_EdgeFlag;
    }
    return NULL;
}

// Single names are tried first in the switch; the families of consecutive names follow as range
// checks, so that each family needs no case per member.
static bool getIntState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const rasState &s = ctx->state;
    switch (pname) {
    case GL_LINE_STIPPLE_PATTERN: g.ints({(double)s.line_StippleMask}); return true;
    case GL_LINE_STIPPLE_REPEAT: g.ints({(double)s.line_StippleRepeat}); return true;
    case GL_POLYGON_MODE: g.ints({(double)s.poly_FrontMode, (double)s.poly_BackMode}); return true;
    case GL_CULL_FACE_MODE: g.ints({(double)s.poly_Cull}); return true;
    case GL_FRONT_FACE: g.ints({(double)s.poly_FrontFaceDirection}); return true;
    case GL_COLOR_MATERIAL_FACE: g.ints({(double)s.light_ColorMaterialFace}); return true;
    case GL_COLOR_MATERIAL_PARAMETER: g.ints({(double)s.light_ColorMaterialParam}); return true;
    case GL_SHADE_MODEL: g.ints({(double)s.light_ShadingModel}); return true;
    case GL_FOG_MODE: g.ints({(double)s.fog_Mode}); return true;
    case GL_DEPTH_FUNC: g.ints({(double)s.depth_TestFunction}); return true;
    case GL_STENCIL_CLEAR_VALUE: g.ints({(double)s.stencil_ClearValue}); return true;
    case GL_STENCIL_FUNC: g.ints({(double)s.stencil_Function}); return true;
    case GL_STENCIL_VALUE_MASK: g.ints({(double)s.stencil_FunctionMask}); return true;
    case GL_STENCIL_REF: g.ints({(double)s.stencil_Refrence}); return true;
    case GL_STENCIL_FAIL: g.ints({(double)s.stencil_FailOp}); return true;
    case GL_STENCIL_PASS_DEPTH_FAIL: g.ints({(double)s.stencil_DepthFailOp}); return true;
    case GL_STENCIL_PASS_DEPTH_PASS: g.ints({(double)s.stencil_DepthPassOp}); return true;
    case GL_STENCIL_WRITEMASK: g.ints({(double)s.stencil_WriteMask}); return true;
    case GL_MATRIX_MODE: g.ints({(double)s.xform_MatrixMode}); return true;
    case GL_VIEWPORT:
        g.ints({(double)s.viewport_X, (double)s.viewport_Y, (double)s.viewport_Width,
                (double)s.viewport_Height});
        return true;
    case GL_ALPHA_TEST_FUNC: g.ints({(double)s.alpha_TestFunction}); return true;
    // The older names that know a single blend factor share their fields with the RGB names
    // further down. The alpha factors are stored separately and appear only under their own names.
    case GL_BLEND_SRC: g.ints({(double)s.color_BlendSrcFunction}); return true;
    case GL_BLEND_DST: g.ints({(double)s.color_BlendDestFunction}); return true;
    case GL_BLEND_EQUATION: g.ints({(double)s.color_BlendEquation}); return true;
    case GL_BLEND_EQUATION_ALPHA_EXT: g.ints({(double)s.color_BlendEquationAlpha}); return true;
    case GL_BLEND_SRC_RGB_EXT: g.ints({(double)s.color_BlendSrcFunction}); return true;
    case GL_BLEND_DST_RGB_EXT: g.ints({(double)s.color_BlendDestFunction}); return true;
    case GL_BLEND_SRC_ALPHA_EXT: g.ints({(double)s.color_BlendSrcAlpha}); return true;
    case GL_BLEND_DST_ALPHA_EXT: g.ints({(double)s.color_BlendDestAlpha}); return true;
    case GL_LOGIC_OP_MODE: g.ints({(double)s.color_LogicOp}); return true;
    case GL_DRAW_BUFFER: g.ints({(double)s.drawBufferReturn}); return true;
    case GL_READ_BUFFER: g.ints({(double)s.pixel_ReadBufferReturn}); return true;
    case GL_SCISSOR_BOX:
        g.ints({(double)s.scissor_X, (double)s.scissor_Y, (double)s.scissor_Width,
                (double)s.scissor_Height});
        return true;
    case GL_RENDER_MODE: g.ints({(double)ctx->renderMode}); return true;
    case GL_PERSPECTIVE_CORRECTION_HINT:
        g.ints({(double)s.hint_PerspectiveCorrection});
        return true;
    case GL_POINT_SMOOTH_HINT: g.ints({(double)s.hint_PointSmooth}); return true;
    case GL_LINE_SMOOTH_HINT: g.ints({(double)s.hint_LineSmooth}); return true;
    case GL_POLYGON_SMOOTH_HINT: g.ints({(double)s.hint_PolygonSmooth}); return true;
    case GL_FOG_HINT: g.ints({(double)s.hint_Fog}); return true;
    case GL_GENERATE_MIPMAP_HINT_SGIS: g.ints({(double)s.hint_GenerateMipmap}); return true;
    case GL_TEXTURE_COMPRESSION_HINT: g.ints({(double)s.hint_TextureCompression}); return true;
    case GL_LIST_BASE: g.ints({(double)s.list_ListBase}); return true;
    case GL_ACTIVE_TEXTURE_ARB:
        // The state keeps a unit index counted from 0, while the API deals in names, so index 2 is
        // reported as GL_TEXTURE2_ARB. The client-side unit below is a separate selection and can
        // differ.
        g.ints({(double)(GL_TEXTURE0_ARB + s.texture_SelectedUnit)});
        return true;
    case GL_CLIENT_ACTIVE_TEXTURE_ARB:
        g.ints({(double)(GL_TEXTURE0_ARB + s.vertexArray_SelectedTextureUnit)});
        return true;
    case GL_LIST_INDEX:
        // openList is null when no list is being compiled, and the index then reads as 0. The mode
        // below makes the same test, so a value left in ctx->list.mode is not reported once the
        // list is closed.
        g.ints({ctx->list.openList ? (double)ctx->list.openList->index : 0.0});
        return true;
    case GL_LIST_MODE: g.ints({ctx->list.openList ? (double)ctx->list.mode : 0.0}); return true;
    case GL_INDEX_SHIFT: g.ints({(double)s.pixel_transferMode.IndexShift}); return true;
    case GL_INDEX_OFFSET: g.ints({(double)s.pixel_transferMode.IndexOffset}); return true;
    case GL_MAP1_GRID_SEGMENTS: g.ints({(double)s.evaluator_u1.n}); return true;
    case GL_MAP2_GRID_SEGMENTS:
        g.ints({(double)s.evaluator_u2.n, (double)s.evaluator_v2.n});
        return true;
    }
    // The ten size names are consecutive, and their offset is used directly as the index:
    // GL_PIXEL_MAP_I_TO_R_SIZE lies 2 above the first and reads entry 2. pixel_pixelMap must
    // therefore keep the order of the names.
    if (pname >= GL_PIXEL_MAP_I_TO_I_SIZE && pname <= GL_PIXEL_MAP_A_TO_A_SIZE) {
        g.ints({(double)s.pixel_pixelMap[pname - GL_PIXEL_MAP_I_TO_I_SIZE].size});
        return true;
    }
    if (getPackModes(s.pixel_packModes, pname, GL_PACK_ROW_LENGTH, g)) return true;
    if (getPackModes(s.pixel_unpackModes, pname, GL_UNPACK_ROW_LENGTH, g)) return true;
    int which;
    if (const __glClientArray *a = clientArray(s, pname, &which)) {
        // which picks the one field asked for; it is set here because clientArray returned an
        // array.
        double field[3] = {(double)a->size, (double)a->type, (double)a->stride};
        g.ints({field[which]});
        return true;
    }
    return false;
}

// Matrix tops and stack depths.
static bool getTransformState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const __glTransformMachine &t = ctx->transform;
    const GLint unit = ctx->state.texture_SelectedUnit;
    const __glTransform *top;
    bool transposed = false;
    switch (pname) {
    // A transposed name only sets the flag and falls through to the ordinary name, so both read
    // the same stack top and differ only in the order of the copy below.
    case GL_TRANSPOSE_MODELVIEW_MATRIX_ARB: transposed = true; [[fallthrough]];
    case GL_MODELVIEW_MATRIX: top = t.modelView; break;
    case GL_TRANSPOSE_PROJECTION_MATRIX_ARB: transposed = true; [[fallthrough]];
    case GL_PROJECTION_MATRIX: top = t.projection; break;
    case GL_TRANSPOSE_TEXTURE_MATRIX_ARB: transposed = true; [[fallthrough]];
    case GL_TEXTURE_MATRIX: top = t.texture[unit]; break;
    case GL_MODELVIEW_STACK_DEPTH:
        // The pointer stands on the current entry, not past it, so the distance from the stack's
        // base needs one more: with just the initial matrix the depth is 1.
        g.ints({(double)(t.modelView - t.modelViewStack + 1)});
        return true;
    case GL_PROJECTION_STACK_DEPTH:
        g.ints({(double)(t.projection - t.projectionStack + 1)});
        return true;
    case GL_TEXTURE_STACK_DEPTH:
        // Each texture unit has its own matrix stack, so depth and matrix both follow the selected
        // unit.
        g.ints({(double)(t.texture[unit] - t.textureStack[unit] + 1)});
        return true;
    default: return false;
    }
    // k counts in output order. The transposed index swaps row and column: output 1 reads element
    // 4, output 4 reads element 1, and output 7 reads 4 * 3 + 1 = 13.
    for (int k = 0; k < 16; k++)
        g.add(__GL_GET_FLOAT, top->matrix.m[transposed ? 4 * (k % 4) + k / 4 : k]);
    return true;
}

// The raster position lives in the batch's raster-position slot.
static bool getRasterState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const __glVerticesMachine &v = ctx->vertices;
    const int i = __GL_BATCH_RASTERPOS;
    const __glBufferMachine &b = ctx->buffer;
    switch (pname) {
    case GL_CURRENT_RASTER_POSITION:
        // The first three values are window coordinates, but the fourth is the clip-space w of the
        // same slot.
        g.floats({v.WindowX[i], v.WindowY[i], v.WindowZ[i], v.ClipW[i]});
        return true;
    // The position is valid when its clip code has no bit set.
    case GL_CURRENT_RASTER_POSITION_VALID: g.bools({v.ClipCode[i] == 0 ? 1.0 : 0.0}); return true;
    case GL_CURRENT_RASTER_COLOR:
        // The batch holds colours multiplied by the buffer's scale for each channel. Dividing
        // brings them back to the unit range that the colour class expects; with a scale of 255, a
        // stored 51 becomes 0.2.
        g.colors({v.FrontColorR[i] / b.ColorScale_R, v.FrontColorG[i] / b.ColorScale_G,
                  v.FrontColorB[i] / b.ColorScale_B, v.FrontColorA[i] / b.ColorScale_A});
        return true;
    case GL_CURRENT_RASTER_TEXTURE_COORDS: {
        // The table holds pointers to members that name the four coordinate arrays of a unit, so
        // v.*a.s picks the array and i the raster-position slot in it.
        const __glTextureArrays &a = __glTextureArraysOf[ctx->state.texture_SelectedUnit];
        g.floats({(v.*a.s)[i], (v.*a.t)[i], (v.*a.r)[i], (v.*a.q)[i]});
        return true;
    }
    case GL_CURRENT_RASTER_DISTANCE: {
        // The distance is the length of the eye-space position: (3, 4, 0) gives 5. Widening to
        // double first keeps the squares of large floats from overflowing.
        double x = v.EyeX[i], y = v.EyeY[i], z = v.EyeZ[i];
        g.floats({sqrt(x * x + y * y + z * z)});
        return true;
    }
    case GL_CURRENT_RASTER_INDEX: g.floats({0.0}); return true;
    }
    return false;
}

// The name bound to a texture target of the selected unit (0: the default texture).
static bool getTextureBinding(__glContextRec *ctx, GLenum pname, GetValues &g) {
    GLenum target;
    switch (pname) {
    case GL_TEXTURE_BINDING_1D: target = GL_TEXTURE_1D; break;
    case GL_TEXTURE_BINDING_2D: target = GL_TEXTURE_2D; break;
    case GL_TEXTURE_BINDING_3D: target = GL_TEXTURE_3D; break;
    case GL_TEXTURE_BINDING_CUBE_MAP: target = GL_TEXTURE_CUBE_MAP; break;
    default: return false;
    }
    // A null result from the lookup reads as 0, the same answer the default texture gives.
    const __glTexture *tex = __glLookUpTexture(ctx, target);
    g.ints({tex ? (double)tex->name : 0.0});
    return true;
}

// Secondary colour, fog coordinate, colour control and point parameters.
static bool getVertexAttributeState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    const rasState &s = ctx->state;
    const __glClientArray &sc = s.vertexArray_SecondaryColor, &fc = s.vertexArray_FogCoord;
    switch (pname) {
    case GL_LIGHT_MODEL_COLOR_CONTROL: g.ints({(double)s.light_ColorControl}); return true;
    case GL_CURRENT_SECONDARY_COLOR_EXT: {
        // The secondary colour is stored on a scale of 0 to 255, so 51 becomes 0.2. The alpha of
        // 1.0 is a constant added to complete the four values of the answer.
        const double k = 1.0 / 255.0;
        g.colors(
            {s.current_Secondary_R * k, s.current_Secondary_G * k, s.current_Secondary_B * k, 1.0});
        return true;
    }
    case GL_CURRENT_FOG_COORDINATE_EXT: g.floats({s.current_FogCoord}); return true;
    case GL_FOG_COORDINATE_SOURCE_EXT: g.ints({(double)s.fog_CoordSource}); return true;
    case GL_SECONDARY_COLOR_ARRAY_SIZE_EXT: g.ints({(double)sc.size}); return true;
    case GL_SECONDARY_COLOR_ARRAY_TYPE_EXT: g.ints({(double)sc.type}); return true;
    case GL_SECONDARY_COLOR_ARRAY_STRIDE_EXT: g.ints({(double)sc.stride}); return true;
    case GL_FOG_COORDINATE_ARRAY_TYPE_EXT: g.ints({(double)fc.type}); return true;
    case GL_FOG_COORDINATE_ARRAY_STRIDE_EXT: g.ints({(double)fc.stride}); return true;
    case GL_POINT_SIZE_MIN_ARB: g.floats({s.point_SizeMin}); return true;
    case GL_POINT_SIZE_MAX_ARB: g.floats({s.point_SizeMax}); return true;
    case GL_POINT_FADE_THRESHOLD_SIZE_ARB: g.floats({s.point_FadeThreshold}); return true;
    case GL_POINT_DISTANCE_ATTENUATION_ARB:
        g.floats({s.point_Attenuation[0], s.point_Attenuation[1], s.point_Attenuation[2]});
        return true;
    }
    return false;
}

// Caps answered through glIsEnabled, probed without recording an error.
static bool getEnable(__glContextRec *ctx, GLenum pname, GetValues &g) {
    // Names in this range are turned away before __glim_IsEnabled sees them, so this group reports
    // them as unknown.
    if (pname >= __GL_OPT_USE_TEMP_COLOR && pname <= __GL_OPT_TEX3) return false;
    // The probe uses the ordinary error path, so the pending error and the hook are both set
    // aside. With the error at 0 beforehand, a non-zero code afterwards can only come from the
    // probe.
    GLenum saved = ctx->error;
    void (*savedHook)(__glContextRec *, GLenum) = ctx->methods.error;
    ctx->error = 0;
    // The empty hook keeps a failed probe from being announced through the context's own hook.
    ctx->methods.error = [](__glContextRec *, GLenum) {};
    GLboolean on = __glim_IsEnabled(ctx, pname);
    bool known = ctx->error == 0;
    // Both are put back whether or not the name was known. An early return placed before these
    // lines would lose the application's pending error and leave the hook silenced.
    ctx->error = saved;
    ctx->methods.error = savedHook;
    if (known) g.bools({(double)on});
    return known;
}

// Name stack and the feedback and selection buffers.
static bool getRenderModeState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    switch (pname) {
    // Unlike the matrix stacks, no 1 is added: sp equals the base when the name stack is empty,
    // and the depth is then 0.
    case GL_NAME_STACK_DEPTH: g.ints({(double)(ctx->select.sp - ctx->select.stack)}); return true;
    case GL_FEEDBACK_BUFFER_SIZE: g.ints({(double)ctx->feedback.resultLength}); return true;
    case GL_FEEDBACK_BUFFER_TYPE: g.ints({(double)ctx->feedback.type}); return true;
    case GL_SELECTION_BUFFER_SIZE: g.ints({(double)ctx->select.resultLength}); return true;
    }
    return false;
}

// Buffer bindings, the locked array range and the element limits.
static bool getArrayBufferState(const __glContextRec *ctx, GLenum pname, GetValues &g) {
    GLint name;
    // __glGetBufferBinding both decides whether pname is a buffer binding and fills in name, so
    // name may be read only when it returns true. The comma expression adds the value and then
    // returns true.
    if (__glGetBufferBinding(ctx, pname, &name)) return g.ints({(double)name}), true;
    const __glVertexArrayMachine &m = ctx->vertexArray;
    switch (pname) {
    case GL_ARRAY_ELEMENT_LOCK_FIRST_EXT: g.ints({(double)m.lockFirst}); return true;
    case GL_ARRAY_ELEMENT_LOCK_COUNT_EXT: g.ints({(double)m.lockCount}); return true;
    case GL_MAX_ELEMENTS_VERTICES:
    case GL_MAX_ELEMENTS_INDICES: g.ints({65536}); return true;  // any count is drawn
    }
    return false;
}

// The engine behind the four typed queries: it gathers the values as doubles with a class, then
// converts them to the caller's kind. On an error result is left untouched. The caller must supply
// enough room for the answer, up to 16 elements for a matrix, as no size is passed.
void __glDoGet(__glContextRec *ctx, GLenum pname, void *result, int kind) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return;
    }
    GetValues g;
    // Evaluation stops at the first group that claims pname, so g holds the answer of one group
    // only. getEnable stands late because it has to disturb the error state to find its answer,
    // and most table lookups before it make that needless.
    bool found = getLimit(ctx, pname, g) || getColorState(ctx, pname, g) ||
                 getFloatState(ctx, pname, g) || getTransformState(ctx, pname, g) ||
                 getRasterState(ctx, pname, g) || getTextureBinding(ctx, pname, g) ||
                 getRenderModeState(ctx, pname, g) || getBoolState(ctx, pname, g) ||
                 getIntState(ctx, pname, g) || getVertexAttributeState(ctx, pname, g) ||
                 getEnable(ctx, pname, g) || getArrayBufferState(ctx, pname, g);
    // An unknown name ends here after each group has declined it; the probe in getEnable has
    // already restored the error state, so this error goes through the real hook.
    if (!found) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    if (g.count) __glConvertResult(ctx, g.valueClass, g.v, kind, result, g.count);
}

// result travels as an untyped pointer from here on, so the kind passed must match the pointer's
// type; in this and the three wrappers below a mismatch would compile and write elements of the
// wrong size.
void __glim_GetBooleanv(__glContextRec *ctx, GLenum pname, GLboolean *result) {
    __glDoGet(ctx, pname, result, __GL_KIND_BOOL);
}
void __glim_GetIntegerv(__glContextRec *ctx, GLenum pname, GLint *result) {
    __glDoGet(ctx, pname, result, __GL_KIND_INT);
}
void __glim_GetFloatv(__glContextRec *ctx, GLenum pname, GLfloat *result) {
    __glDoGet(ctx, pname, result, __GL_KIND_FLOAT);
}
void __glim_GetDoublev(__glContextRec *ctx, GLenum pname, GLdouble *result) {
    __glDoGet(ctx, pname, result, __GL_KIND_DOUBLE);
}

// Returns the plane as it is stored, in eye coordinates, so it need not equal what the application
// passed to glClipPlane. equation is not written on an error.
void __glim_GetClipPlane(__glContextRec *ctx, GLenum plane, GLdouble *equation) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // This range check must precede the subtraction below, which indexes the array: GL_CLIP_PLANE0
    // + 3 reads entry 3, and a name below GL_CLIP_PLANE0 would wrap to a huge index.
    if (plane < GL_CLIP_PLANE0 || plane >= GL_CLIP_PLANE0 + __GL_MAX_CLIP_PLANES)
        return __glSetError(ctx, GL_INVALID_ENUM);
    const __glVec4 &p = ctx->state.xform_EyeClipPlanes[plane - GL_CLIP_PLANE0];
    equation[0] = p.X, equation[1] = p.Y, equation[2] = p.Z, equation[3] = p.W;
}

// The stored bitmap written under the pack modes, the mirror of glPolygonStipple.
void __glim_GetPolygonStipple(__glContextRec *ctx, GLubyte *mask) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // The size depends on the pack modes, not just on the bitmap. With the default modes a row of
    // 32 bits takes 4 bytes, and 32 rows take 128.
    const uint64_t bytes =
        __glClientImageBytes(ctx->state.pixel_packModes, 32, 32, GL_COLOR_INDEX, GL_BITMAP);
    // mask is passed by address, so the call can replace it before the image is written; the write
    // below must use the updated pointer. When the call returns false, nothing is written.
    if (!__glPackAddress(ctx, bytes, &mask)) return;
    __glEmptyImage(ctx, 32, 32, GL_COLOR_INDEX, GL_BITMAP, ctx->state.polyStippleMask, mask);
}
