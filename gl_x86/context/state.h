// The GL state record (rasState), embedded in the context as `state`.
// Field order follows the record's groups; the attribute stacks copy it whole.
#pragma once
#include "api/glcore.h"

// One light's stored parameters.
struct __glPerLightState {
    GLboolean Enabled;
    GLfloat Ambient_R, Ambient_G, Ambient_B, Ambient_A;
    GLfloat Diffuse_R, Diffuse_G, Diffuse_B, Diffuse_A;
    GLfloat Specular_R, Specular_G, Specular_B, Specular_A;
    GLfloat Position_X, Position_Y, Position_Z, Position_W;
    GLfloat PositionEye_X, PositionEye_Y, PositionEye_Z, PositionEye_W;
    GLfloat Direction_X, Direction_Y, Direction_Z, Direction_W;
    GLfloat Exponent;
    GLfloat CutOffAngle;
    GLfloat ConstantAttenuation, LinearAttenuation, QuadraticAttenuation;
};

// One face's material.
struct __glMaterialState {
    GLfloat Ambient_R, Ambient_G, Ambient_B, Ambient_A;
    GLfloat Diffuse_R, Diffuse_G, Diffuse_B, Diffuse_A;
    GLfloat Specular_R, Specular_G, Specular_B, Specular_A;
    GLfloat Emissive_R, Emissive_G, Emissive_B, Emissive_A;
    GLfloat SpecExp;
    GLubyte SpecExpTable[256];
};

// Texture-coordinate generation for one coordinate of one unit.
struct __glTextureCoordState {
    GLenum mode;
    GLfloat eyePlaneEquation_X, eyePlaneEquation_Y, eyePlaneEquation_Z, eyePlaneEquation_W;
    GLfloat objectPlaneEquation_X, objectPlaneEquation_Y, objectPlaneEquation_Z,
        objectPlaneEquation_W;
};

// The combiner of one unit (texture environment GL_COMBINE): a function each for RGB and
// alpha over three arguments, each a source and an operand, and a scale for each result.
struct __glTextureCombine {
    GLenum rgbFunction, alphaFunction;
    GLenum rgbSource[3], alphaSource[3];
    GLenum rgbOperand[3], alphaOperand[3];
    GLfloat rgbScale, alphaScale;
};

struct __glPixelTransferMode {
    GLfloat ScaleR, ScaleG, ScaleB, ScaleA, ScaleD;
    GLfloat BiasR, BiasG, BiasB, BiasA, BiasD;
    GLfloat ZoomX, ZoomY;
    GLint IndexShift, IndexOffset;
    GLboolean MapColor, MapStencil;
};

struct __glPixelPackModes {
    GLboolean SwapEndian, LsbFirst;
    GLint LineLength, SkipLines, SkipPixels, Alignment;
    GLint SkipImages, ImageHeight;  // 3D images
};

struct __glPixelMapHead {
    GLint size;
    GLfloat *base;
};

// Evaluator grid of one axis.
struct __glEvalGrid {
    GLint n;
    GLfloat start, finish;
};

// One client array (pointer, size, type, stride as given).
struct __glClientArray {
    GLint size;
    GLenum type;
    GLsizei stride;
    const GLvoid *pointer;  // an offset into the buffer when buffer is not 0
    GLuint buffer;          // the array buffer bound when the pointer was given
};

#define __GL_MAX_TEXTURE_UNITS 4
#define __GL_MAX_LIGHTS        8
#define __GL_MAX_CLIP_PLANES   6

// Whether a GL_TEXTUREi_ARB enum names one of the units.
static inline bool __glNamesTextureUnit(GLenum target) {
    return target - GL_TEXTURE0_ARB < (GLenum)__GL_MAX_TEXTURE_UNITS;
}

// The library's own vertex-intake hints, set with glEnable/glDisable (the opt_* fields);
// glIsEnabled and glGet do not know them.
#define __GL_OPT_USE_TEMP_COLOR  0x8500
#define __GL_OPT_USE_TEMP_TEX    0x8501
#define __GL_OPT_USE_TEMP_NORMAL 0x8502
#define __GL_OPT_TEX2            0x8503
#define __GL_OPT_TEX3            0x8504

struct rasState {
    // poly
    GLenum poly_FrontFaceDirection, poly_FrontMode, poly_BackMode, poly_Cull;
    GLfloat poly_OffsetFactor, poly_OffsetUnit, poly_OffsetR;
    GLboolean poly_CullFaceEnabled, poly_SmoothEnabled, poly_OffsetPointEnabled,
        poly_OffsetLineEnabled, poly_OffsetFillEnabled, poly_StippleEnabled;
    // light
    GLboolean light_LightingEnabled, light_ColorMaterialEnabled;
    GLenum light_ColorMaterialFace, light_ColorMaterialParam, light_ShadingModel;
    GLfloat light_AmbientLightColor_R, light_AmbientLightColor_G, light_AmbientLightColor_B,
        light_AmbientLightColor_A;
    GLboolean light_LocalViewerEnabled, light_TwoSidedEnabled;
    GLenum light_ColorControl;  // GL_SINGLE_COLOR or GL_SEPARATE_SPECULAR_COLOR
    __glMaterialState light_material[2];
    __glPerLightState light_light[__GL_MAX_LIGHTS];
    // depth
    GLboolean depth_TestEnabled;
    GLenum depth_TestFunction;
    GLfloat depth_ClearValue;
    GLboolean depth_WriteEnabled;
    // color
    GLboolean color_RedWriteEnabled, color_GreenWriteEnabled, color_BlueWriteEnabled,
        color_AlphaWriteEnabled;
    GLfloat color_ClearValue_R, color_ClearValue_G, color_ClearValue_B, color_ClearValue_A;
    GLboolean color_BlendEnabled;
    GLenum color_BlendSrcFunction, color_BlendDestFunction, color_LogicOp;
    GLenum color_BlendEquation;
    GLfloat color_BlendColor_R, color_BlendColor_G, color_BlendColor_B, color_BlendColor_A;
    // the alpha channel's own factors and equation (the ones above are those of R, G and B)
    GLenum color_BlendSrcAlpha, color_BlendDestAlpha, color_BlendEquationAlpha;
    GLboolean color_LogicOpEnabled, color_DitherEnabled;
    // stencil (8-bit values in 32-bit fields)
    GLboolean stencil_TestEnabled;
    GLint stencil_ClearValue, stencil_WriteMask, stencil_Function, stencil_Refrence,
        stencil_FunctionMask, stencil_FailOp, stencil_DepthFailOp, stencil_DepthPassOp;
    // texture
    __glTextureCoordState texture_s[__GL_MAX_TEXTURE_UNITS], texture_t[__GL_MAX_TEXTURE_UNITS],
        texture_r[__GL_MAX_TEXTURE_UNITS], texture_q[__GL_MAX_TEXTURE_UNITS];
    GLint texture_SelectedUnit;
    GLboolean texture_Enabled1D[__GL_MAX_TEXTURE_UNITS], texture_Enabled2D[__GL_MAX_TEXTURE_UNITS],
        texture_Enabled3D[__GL_MAX_TEXTURE_UNITS], texture_EnabledCube[__GL_MAX_TEXTURE_UNITS];
    GLenum texture_EnvMode[__GL_MAX_TEXTURE_UNITS];
    __glColor4 texture_EnvColor[__GL_MAX_TEXTURE_UNITS];
    GLfloat texture_LodBias[__GL_MAX_TEXTURE_UNITS];  // as given; clamped where it is used
    __glTextureCombine texture_Combine[__GL_MAX_TEXTURE_UNITS];
    GLboolean texture_GenEnabled[16];  // unit * 4 + coordinate (S, T, R, Q)
    // xform
    GLboolean xform_Normalize;
    GLboolean xform_RescaleNormal;  // state only: eye normals are always made unit length
    GLint xform_ClipPlanesMask;
    GLenum xform_MatrixMode;
    __glVec4 xform_EyeClipPlanes[__GL_MAX_CLIP_PLANES];
    // viewport, scissor
    GLint viewport_X, viewport_Y, viewport_Width, viewport_Height;
    GLfloat viewport_ZNear, viewport_ZFar;
    GLboolean scissor_Enabled;
    GLint scissor_X, scissor_Y, scissor_Width, scissor_Height;
    // hint
    GLenum hint_PerspectiveCorrection, hint_PointSmooth, hint_LineSmooth, hint_PolygonSmooth,
        hint_Fog, hint_GenerateMipmap, hint_TextureCompression;
    // accum
    GLfloat accum_ClearColor_R, accum_ClearColor_G, accum_ClearColor_B, accum_ClearColor_A;
    // fog
    GLfloat fog_Color_R, fog_Color_G, fog_Color_B, fog_Color_A;
    GLboolean fog_Enabled;
    GLboolean fog_ColorSumEnabled;  // GL_COLOR_SUM_EXT
    GLenum fog_Mode;
    GLenum fog_CoordSource;  // GL_FRAGMENT_DEPTH_EXT or GL_FOG_COORDINATE_EXT
    GLfloat fog_Density, fog_Start, fog_End;
    // line, point
    GLboolean line_SmoothEnabled;
    GLfloat line_RequestedWidth, line_SmoothWidth;
    GLint line_AliasedWidth;
    GLboolean line_StippleEnabled;
    GLushort line_StippleMask;
    GLint line_StippleRepeat;
    GLboolean point_SmoothEnabled;
    GLfloat point_SizeRequested, point_SmoothSize;
    // Size attenuation: the derived size of a point at eye distance d is the size over
    // sqrt(a + b d + c d^2), clamped to [min, max]; below the threshold alpha fades instead.
    GLfloat point_SizeMin, point_SizeMax, point_FadeThreshold;
    GLfloat point_Attenuation[3];
    GLint point_AliasedSize;
    // alpha
    GLboolean alpha_TestEnabled;
    GLenum alpha_TestFunction;
    GLfloat alpha_TestValue;
    // current (colours on the 0..255 scale)
    GLfloat current_Normal_X, current_Normal_Y, current_Normal_Z, current_Normal_W;
    GLfloat current_UserColor_R, current_UserColor_G, current_UserColor_B, current_UserColor_A;
    GLfloat current_Color_R, current_Color_G, current_Color_B, current_Color_A;
    __glVec4 current_Texture[__GL_MAX_TEXTURE_UNITS];
    GLfloat current_Secondary_R, current_Secondary_G, current_Secondary_B;  // as given
    GLfloat current_FogCoord;
    GLint current_Edge;
    // pixel
    __glPixelTransferMode pixel_transferMode;
    __glPixelPackModes pixel_packModes;
    __glPixelPackModes pixel_unpackModes;
    GLuint pixel_PackBuffer, pixel_UnpackBuffer;  // the bound buffer names
    __glPixelMapHead pixel_pixelMap[10];
    GLenum pixel_ReadBuffer, pixel_ReadBufferReturn;
    // evaluator, list
    __glEvalGrid evaluator_u1, evaluator_u2, evaluator_v2;
    GLboolean evaluator_Map1Enabled[9], evaluator_Map2Enabled[9];
    GLboolean evaluator_AutonormalEnabled;
    GLuint list_ListBase;
    // vertexArray (client state), opt
    __glClientArray vertexArray_Vertex, vertexArray_Normal, vertexArray_Color, vertexArray_Index,
        vertexArray_EdgeFlag;
    __glClientArray vertexArray_TexCoord[__GL_MAX_TEXTURE_UNITS];
    GLboolean vertexArray_VertexArrayEnabled, vertexArray_NormalArrayEnabled,
        vertexArray_ColorArrayEnabled, vertexArray_IndexArrayEnabled,
        vertexArray_EdgeFlagArrayEnabled;
    GLboolean vertexArray_TexCoordArrayEnabled[__GL_MAX_TEXTURE_UNITS];
    GLuint vertexArray_ArrayBuffer, vertexArray_ElementBuffer;  // the bound buffer names
    __glClientArray vertexArray_SecondaryColor, vertexArray_FogCoord;
    GLboolean vertexArray_SecondaryColorArrayEnabled, vertexArray_FogCoordArrayEnabled;
    GLint vertexArray_SelectedTextureUnit;
    GLboolean opt_UseTempColor, opt_UseTempTex[__GL_MAX_TEXTURE_UNITS], opt_UseTempNormal,
        opt_UseTempEdge, opt_Tex2[__GL_MAX_TEXTURE_UNITS], opt_Tex3[__GL_MAX_TEXTURE_UNITS];
    // multisample (no sample buffers: stored and reported only)
    GLboolean multisample_Enabled, multisample_AlphaToCoverage, multisample_AlphaToOne,
        multisample_Coverage;
    GLfloat multisample_CoverageValue;
    GLboolean multisample_CoverageInvert;
    // raster
    GLubyte polyStippleMask[128];
    GLenum drawBuffer, drawBufferReturn;
    GLint transformClipY0, transformClipY1, transformClipX0, transformClipX1;
};
