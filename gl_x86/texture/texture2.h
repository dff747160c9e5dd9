// Texture objects, their image levels, and the context's texture group.
#pragma once
#include "api/glcore.h"
#include "texture/hashMap.h"

// Computes the final texture coordinates of one batch slot.
typedef void (*__glTexGenProc)(__glContextRec *ctx, GLint slot);

#define __GL_MAX_TEXTURE_LEVELS 14  // 8192 texels a side
// The largest texture side of API contexts; the window class keeps 1024.
#define __GL_API_TEXTURE_SIZE 8192
// The largest level of detail bias glTexEnv accepts without clamping.
#define __GL_MAX_TEXTURE_LOD_BIAS 16.0f
// 1D, 2D, 3D, proxy 1D, proxy 2D, proxy 3D, cube map, proxy cube map
#define __GL_TEXTURE_TARGETS 8
#define __GL_TARGET_CUBE     6
#define __GL_CUBE_FACES      6
// The largest side of a 3D image, border excluded (GL_MAX_3D_TEXTURE_SIZE).
#define __GL_MAX_3D_TEXTURE_SIZE   256
#define __GL_MAX_3D_TEXTURE_LEVELS 9  // levels 0 .. log2 of that
// dim of a cube-map object (its faces are two-dimensional objects of their own)
#define __GL_DIM_CUBE 6

// One image level. data holds `depth` images of `height` rows of `width` texels (one row for
// 1D, one image below 3D), row 0 of image 0 first.
struct __glTextureLevel {
    GLint requestedFormat;
    GLint border;
    GLubyte *data;
    GLint width, height;    // including the border
    GLint width2, height2;  // without the border
    GLint depth, depth2;    // images with and without the border (1 and 1 below 3D)
    GLenum baseFormat, internalFormat;
    GLenum internalType;
    GLint allocationSize;
    GLint bytesPerTexel;
    GLint sizeR, sizeG, sizeB, sizeA, sizeL, sizeI;
    void *usr_vp1, *usr_vp2;
    GLint usr_i1, usr_i2;
};

struct __glTexture {
    GLfloat borderColor_R, borderColor_G, borderColor_B, borderColor_A;
    GLenum sWrapMode, tWrapMode, rWrapMode;
    GLenum minFilter, magFilter;
    GLint name;
    GLfloat priority;
    GLubyte hasMipmaps;
    GLubyte isValid;
    __glTextureLevel level[__GL_MAX_TEXTURE_LEVELS];
    GLint activeLevels;  // levels sampled, from baseLevel on (1 without mipmaps)
    GLint dim;
    void *textureFunc;
    void *usr_vp1, *usr_vp2;
    GLint usr_i1, usr_i2;
    // Level-of-detail control: the levels and the range of lambda that sampling uses.
    GLfloat minLod, maxLod;
    GLint baseLevel, maxLevel;
    GLboolean generateMipmap;  // uploads to the base level rebuild the levels below it
    GLfloat lodBias;           // added to the unit's bias (OpenGL 1.4's object bias)
    // A cube map's six faces (+X, -X, +Y, -Y, +Z, -Z), each a 2D object holding that face's
    // levels and a copy of the cube's parameters; a face's `cube` names its cube map.
    __glTexture *faces;
    __glTexture *cube;
};

// The texture objects by name, shared by every context in the list of users.
struct __glTextureShared {
    GLint refcount;
    GLint lastName;
    __glHashMap Objects;
    __glContextRec *users;  // linked through texture.nextUser
};

struct __glTextureMachine {
    GLint ActiveUnits;
    GLubyte Enabled[4];         // per unit: the unit has an active texture
    __glTexGenProc GenProc[4];  // per unit: its coordinate procedure
    GLubyte GenUnits[4];        // the units whose coordinates are computed, in order
    GLint GenCount;
    __glTextureShared *shared;
    __glContextRec *nextUser;
    __glTexture Defaults[__GL_TEXTURE_TARGETS];
    __glTexture *Bound[4 * __GL_TEXTURE_TARGETS];  // slot unit * 6 + target index
    __glTexture *Active[4];
};

// Re-chooses each unit's active texture object.
void __glPickActiveTexture(__glContextRec *ctx);
void __glInitTextureState(__glContextRec *ctx);
// Leaves the object namespace, freeing every texture object when it was the last user
// (context destruction).
void __glFreeTextureState(__glContextRec *ctx);
// Makes ctx use the texture objects of other instead of its own (right after creation).
void __glShareTextures(__glContextRec *ctx, __glContextRec *other);
void __glBindTexture(__glContextRec *ctx, GLint targetIndex, GLuint name);
// A unit's binding of one target as the texture attribute group saves it: the name (0 for
// the default texture) and the bound texture's parameters.
struct __glSavedBinding {
    GLuint name;
    GLfloat borderColor[4];
    GLenum sWrapMode, tWrapMode, rWrapMode, minFilter, magFilter;
    GLfloat priority;
    GLfloat minLod, maxLod;
    GLint baseLevel, maxLevel;
    GLboolean generateMipmap;
    GLfloat lodBias;
};
// The target indices whose bindings the texture attribute group saves: 1D, 2D, 3D, cube map.
#define __GL_SAVED_TARGETS 4
extern const GLint __glSavedTargets[__GL_SAVED_TARGETS];
// The binding of target index t of a unit.
void __glSaveBinding(const __glContextRec *ctx, GLint unit, GLint t, __glSavedBinding *out);
// Binds the saved name again to target index t of a unit and gives the texture the saved
// parameters; the default texture, left as it is, when the name no longer names a texture of
// that target.
void __glRestoreBinding(__glContextRec *ctx, GLint unit, GLint t, const __glSavedBinding *b);
// Index of a texture-unit enum; -1 after recording GL_INVALID_ENUM when it names no unit.
GLint __glTextureUnitOf(__glContextRec *ctx, GLenum texture);
// The object bound to target on the selected unit, or null for an unknown target; a cube
// face target gives that face of the bound cube map.
__glTexture *__glLookUpTexture(__glContextRec *ctx, GLenum target);
// Index of a binding target (GL_TEXTURE_1D ... GL_PROXY_TEXTURE_CUBE_MAP), or -1.
GLint __glTextureTargetIndex(GLenum target);
// Whether a target names a texture object's parameters: 1D, 2D, 3D or cube map.
bool __glIsParameterTarget(GLenum target);
// Gives a cube map's faces the cube's current parameters.
void __glSyncCubeFaces(__glContextRec *ctx, __glTexture *cube);
void __glValidateTexture(__glContextRec *ctx, __glTexture *tex);
// Number of levels a texture of this context may have (from its largest size).
GLint __glTextureLevelCount(const __glContextRec *ctx);
// The last level of the mipmap chain from the base level (a base level below 1 x 1, bounded by
// the maximum level); may lie beyond the levels there are. The base level must be one of them.
int64_t __glLastMipmapLevel(const __glTexture *tex);
// Rebuilds the levels below the base level from it, when the texture asks for that.
void __glGenerateMipmaps(__glContextRec *ctx, __glTexture *tex);
void __initTextureObject(__glTexture *tex);
GLfloat Log2(GLfloat x);
GLint __glTexParameterfv_size(GLenum pname);
GLint __glTexParameteriv_size(GLenum pname);
GLint __glTexEnvfv_size(GLenum pname);
GLint __glTexEnviv_size(GLenum pname);
void printTexture(const __glTexture *tex);
void printTextureLevel(const __glTextureLevel *level);

// Image argument checks: the target's object, or null after recording an error.
__glTexture *__glCheckTexImage1DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                     GLint internalformat, GLsizei width, GLint border,
                                     GLenum format, GLenum type);
__glTexture *__glCheckTexImage2DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                     GLint internalformat, GLsizei width, GLsizei height,
                                     GLint border, GLenum format, GLenum type);
__glTexture *__glCheckTexSubImage1DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                        GLint xoffset, GLsizei width, GLenum format, GLenum type);
__glTexture *__glCheckTexSubImage2DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                        GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                                        GLenum format, GLenum type);

// Sampling (rasTexture.cpp), per texture unit: the unit's active texture and environment.
struct __glFragment;
struct __glShade;
struct __glTextureCombine;
void rasScanlineRasterTexture_2D(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                 const __glShade *shade, GLint x0, GLint count);
void rasScanlineRasterTexture_1D(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                 const __glShade *shade, GLint x0, GLint count);
// Units in GL_COMBINE mode, 1D or 2D: they read the span's colours from before texturing
// (rasPrimaryRow).
void rasScanlineRasterTexture_Combine(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                      const __glShade *shade, GLint x0, GLint count);
// 3D and cube-map textures, which read the r coordinate, in every environment.
void rasScanlineRasterTexture_R(__glContextRec *ctx, GLint unit, const __glFragment *frag,
                                const __glShade *shade, GLint x0, GLint count);
// Textures one colour (four floats, 0..255) in place with one unit at projected coordinates
// (s, t, r); rho2 is the squared scale factor. `primary` is the colour before any unit textured
// it.
void textureFragment(__glContextRec *ctx, GLint unit, GLfloat rho2, GLfloat s, GLfloat t, GLfloat r,
                     GLfloat *colour, const GLfloat *primary);
// Applies a unit's combiner to a colour (0..255) with texel T and environment colour (0..1).
void rasCombineEnvironment(const __glTextureCombine &combine, const GLfloat *texel,
                           const __glColor4 &env, const GLfloat *primary, GLfloat *colour);
// The base level of a texture (of its first face for a cube map): the size the level of detail
// uses.
const __glTextureLevel &__glBaseLevel(const __glTexture *tex);
// Textures one colour with every texturing unit in order at the batch coordinates of `slot`,
// never minified (points, pixel rectangles and bitmaps).
void textureSlotColour(__glContextRec *ctx, GLint slot, GLfloat *colour);
void extractNearestTexel(__glContextRec *ctx, const __glTexture *tex, GLint level, GLfloat s,
                         GLfloat t, GLfloat r, GLfloat *out);
void extractLinearTexel(__glContextRec *ctx, const __glTexture *tex, GLint level, GLfloat s,
                        GLfloat t, GLfloat r, GLfloat *out);
void extractTexel(__glContextRec *ctx, const __glTexture *tex, GLint level, GLint i, GLint j,
                  GLint k, GLfloat *out);

// Texture-coordinate procedures (texture generation and the texture matrix) by kind and unit:
// the matrix alone, S and T eye linear, S and T object linear, S and T sphere map, and each
// coordinate by its own enable and mode.
enum {
    __GL_TEXGEN_MATRIX,
    __GL_TEXGEN_EYE,
    __GL_TEXGEN_OBJECT,
    __GL_TEXGEN_SPHERE,
    __GL_TEXGEN_MIXED,
    __GL_TEXGEN_KINDS
};
extern const __glTexGenProc __glTexGenProcs[__GL_TEXGEN_KINDS][4];
