// Texture queries: parameters, level parameters, environment and the stored image.
#include "texture/texture_image.h"
#include "pixel/pixel.h"
#include "transform/bufobj.h"
#include "context/get.h"
#include "api/handlers.h"
#include <host/cvlib.h>
#include <math.h>

// Up to four values of one query and whether they are colours (integer form mapped).
struct TexQuery {
    // The query functions zero the entries they do not use; only the first n reach the caller, so
    // a one-value query never writes past params[0].
    GLfloat v[4];
    GLint n;
    bool colour;
};

// Copies q.n values as they are. The caller's array needs four elements only for the colour
// queries; every other query here sets n to 1.
static void writeFloats(const TexQuery &q, GLfloat *out) {
    for (GLint k = 0; k < q.n; k++) out[k] = q.v[k];
}

// Colours go through __glUnScaleColori, other values are rounded with lrintf in the current
// rounding mode. In the default mode a LOD of 1.5 is returned as 2 and 0.5 as 0. Enum values stay
// exact, since a float holds whole numbers up to 2^24.
static void writeInts(const TexQuery &q, GLint *out) {
    for (GLint k = 0; k < q.n; k++)
        out[k] = q.colour ? __glUnScaleColori(q.v[k]) : (GLint)lrintf(q.v[k]);
}

// Targets whose parameters can be read: the 1D, 2D, 3D and cube-map objects of the selected
// unit.
static __glTexture *queriedTexture(__glContextRec *ctx, GLenum target) {
    // The target is tested before the lookup because the lookup alone accepts more: imageTexture
    // relies on it for targets that have no parameters to read.
    return __glIsParameterTarget(target) ? __glLookUpTexture(ctx, target) : nullptr;
}

// Targets with images: the parameter targets but the cube map, their proxies and the cube faces.
static __glTexture *imageTexture(__glContextRec *ctx, GLenum target) {
    // The cube map as a whole is turned away because a level query needs one face. Proxies do
    // pass, so their level parameters can be read; __glim_GetTexImage excludes them itself.
    __glTexture *t = __glLookUpTexture(ctx, target);
    return t && t->dim != __GL_DIM_CUBE ? t : nullptr;
}

// Starts from one plain value of 0, so that a case has only v[0] to fill. The border colour
// replaces the whole record, because it also changes the count and the colour flag.
static bool texParameterValues(const __glTexture *t, GLenum pname, TexQuery *q) {
    *q = TexQuery{{0, 0, 0, 0}, 1, false};
    switch (pname) {
    case GL_TEXTURE_MAG_FILTER: q->v[0] = (GLfloat)t->magFilter; return true;
    case GL_TEXTURE_MIN_FILTER: q->v[0] = (GLfloat)t->minFilter; return true;
    case GL_TEXTURE_WRAP_S: q->v[0] = (GLfloat)t->sWrapMode; return true;
    case GL_TEXTURE_WRAP_T: q->v[0] = (GLfloat)t->tWrapMode; return true;
    case GL_TEXTURE_WRAP_R: q->v[0] = (GLfloat)t->rWrapMode; return true;
    case GL_TEXTURE_PRIORITY: q->v[0] = t->priority; return true;
    case GL_TEXTURE_RESIDENT: q->v[0] = 1.0f; return true;
    case GL_TEXTURE_MIN_LOD: q->v[0] = t->minLod; return true;
    case GL_TEXTURE_MAX_LOD: q->v[0] = t->maxLod; return true;
    case GL_TEXTURE_BASE_LEVEL: q->v[0] = (GLfloat)t->baseLevel; return true;
    case GL_TEXTURE_MAX_LEVEL: q->v[0] = (GLfloat)t->maxLevel; return true;
    case GL_GENERATE_MIPMAP_SGIS: q->v[0] = t->generateMipmap ? 1.0f : 0.0f; return true;
    case GL_TEXTURE_LOD_BIAS_EXT: q->v[0] = t->lodBias; return true;
    case GL_TEXTURE_BORDER_COLOR:
        *q = TexQuery{
            {t->borderColor_R, t->borderColor_G, t->borderColor_B, t->borderColor_A}, 4, true};
        return true;
    default: return false;
    }
}

// Shared front of every texture query: false after recording an error.
static bool texParameterQuery(__glContextRec *ctx, GLenum target, GLenum pname, TexQuery *q) {
    // This test comes before the lookup, so between glBegin and glEnd a bad target also reports
    // GL_INVALID_OPERATION.
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return false;
    }
    // A bad target and an unknown name end in the same GL_INVALID_ENUM. The entry points write
    // only after true, so params keeps its contents on any error.
    const __glTexture *t = queriedTexture(ctx, target);
    if (!t || !texParameterValues(t, pname, q)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return false;
    }
    return true;
}

void __glim_GetTexParameterfv(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat *params) {
    TexQuery q;
    if (texParameterQuery(ctx, target, pname, &q)) writeFloats(q, params);
}

void __glim_GetTexParameteriv(__glContextRec *ctx, GLenum target, GLenum pname, GLint *params) {
    TexQuery q;
    if (texParameterQuery(ctx, target, pname, &q)) writeInts(q, params);
}

// ---- level parameters -----------------------------------------------------------------------

static bool levelValue(const __glTexture *t, const __glTextureLevel &l, GLenum pname, GLint *out) {
    switch (pname) {
    case GL_TEXTURE_WIDTH: *out = l.width; return true;
    // A 1D level's stored height counts the border on both sides, which the reported height must
    // not: a stored height of 3 with border 1 gives 3 - 2 * 1 = 1.
    case GL_TEXTURE_HEIGHT: *out = t->dim == 1 ? l.height - 2 * l.border : l.height; return true;
    case GL_TEXTURE_DEPTH: *out = t->dim == 3 ? l.depth : l.depth2; return true;
    // Answers with the format that readbackTexel switches on, so this value tells which components
    // the stored texels have.
    case GL_TEXTURE_COMPONENTS: *out = (GLint)l.baseFormat; return true;
    case GL_TEXTURE_BORDER: *out = l.border; return true;
    case GL_TEXTURE_RED_SIZE: *out = l.sizeR; return true;
    case GL_TEXTURE_GREEN_SIZE: *out = l.sizeG; return true;
    case GL_TEXTURE_BLUE_SIZE: *out = l.sizeB; return true;
    case GL_TEXTURE_ALPHA_SIZE: *out = l.sizeA; return true;
    case GL_TEXTURE_LUMINANCE_SIZE: *out = l.sizeL; return true;
    case GL_TEXTURE_INTENSITY_SIZE: *out = l.sizeI; return true;
    case GL_TEXTURE_COMPRESSED: *out = GL_FALSE; return true;
    default: return false;
    }
}

// The checks run in the order begin/end, target, level, name, and the first that fails decides the
// error. *out is set only when the result is true.
static bool levelQuery(__glContextRec *ctx, GLenum target, GLint level, GLenum pname, GLint *out) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return false;
    }
    const __glTexture *t = imageTexture(ctx, target);
    if (!t) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return false;
    }
    // Must come before t->level is indexed below. The highest level accepted is one less than the
    // count.
    if (level < 0 || level >= __glTextureLevelCount(ctx)) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return false;
    }
    // This is a known name, so it needs its own error; left to levelValue it would fall to the
    // default and give GL_INVALID_ENUM.
    if (pname == GL_TEXTURE_COMPRESSED_IMAGE_SIZE) {  // no image is ever stored compressed
        __glSetError(ctx, GL_INVALID_OPERATION);
        return false;
    }
    if (!levelValue(t, t->level[level], pname, out)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return false;
    }
    return true;
}

void __glim_GetTexLevelParameteriv(__glContextRec *ctx, GLenum target, GLint level, GLenum pname,
                                   GLint *params) {
    GLint v;
    // v has no value when the query fails, so it may be read only after true.
    if (levelQuery(ctx, target, level, pname, &v)) params[0] = v;
}

void __glim_GetTexLevelParameterfv(__glContextRec *ctx, GLenum target, GLint level, GLenum pname,
                                   GLfloat *params) {
    GLint v;
    if (levelQuery(ctx, target, level, pname, &v)) params[0] = (GLfloat)v;
}

// ---- environment ----------------------------------------------------------------------------

// One value of the unit's combiner; false for another name.
static bool combineValue(const __glTextureCombine &c, GLenum pname, GLfloat *out) {
    // The names of each group are consecutive, so the distance from the first is the array index:
    // GL_SOURCE1_RGB reads rgbSource[1]. The range test keeps the index within 0 to 2, and the
    // comma expression stores the value and then returns true.
    if (pname >= GL_SOURCE0_RGB && pname <= GL_SOURCE2_RGB)
        return *out = (GLfloat)c.rgbSource[pname - GL_SOURCE0_RGB], true;
    if (pname >= GL_SOURCE0_ALPHA && pname <= GL_SOURCE2_ALPHA)
        return *out = (GLfloat)c.alphaSource[pname - GL_SOURCE0_ALPHA], true;
    if (pname >= GL_OPERAND0_RGB && pname <= GL_OPERAND2_RGB)
        return *out = (GLfloat)c.rgbOperand[pname - GL_OPERAND0_RGB], true;
    if (pname >= GL_OPERAND0_ALPHA && pname <= GL_OPERAND2_ALPHA)
        return *out = (GLfloat)c.alphaOperand[pname - GL_OPERAND0_ALPHA], true;
    switch (pname) {
    case GL_COMBINE_RGB: *out = (GLfloat)c.rgbFunction; return true;
    case GL_COMBINE_ALPHA: *out = (GLfloat)c.alphaFunction; return true;
    case GL_RGB_SCALE: *out = c.rgbScale; return true;
    case GL_ALPHA_SCALE: *out = c.alphaScale; return true;
    default: return false;
    }
}

// Each name is accepted only with its own target: the LOD bias with the filter control target, the
// others with GL_TEXTURE_ENV. Any other pair falls through to GL_INVALID_ENUM at the end.
static bool texEnvQuery(__glContextRec *ctx, GLenum target, GLenum pname, TexQuery *q) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return false;
    }
    const GLint unit = ctx->state.texture_SelectedUnit;
    if (target == GL_TEXTURE_ENV && pname == GL_TEXTURE_ENV_MODE) {
        *q = TexQuery{{(GLfloat)ctx->state.texture_EnvMode[unit], 0, 0, 0}, 1, false};
        return true;
    }
    if (target == GL_TEXTURE_ENV && pname == GL_TEXTURE_ENV_COLOR) {
        const __glColor4 &c = ctx->state.texture_EnvColor[unit];
        *q = TexQuery{{c.R, c.G, c.B, c.A}, 4, true};
        return true;
    }
    // This bias belongs to the texture unit; the one that texParameterValues returns under the
    // same name belongs to the texture object.
    if (target == GL_TEXTURE_FILTER_CONTROL_EXT && pname == GL_TEXTURE_LOD_BIAS_EXT) {
        *q = TexQuery{{ctx->state.texture_LodBias[unit], 0, 0, 0}, 1, false};
        return true;
    }
    *q = TexQuery{{0, 0, 0, 0}, 1, false};
    // combineValue receives the array as a pointer to its first element and sets only that one,
    // which matches the count of 1 stored just above.
    if (target == GL_TEXTURE_ENV && combineValue(ctx->state.texture_Combine[unit], pname, q->v))
        return true;
    __glSetError(ctx, GL_INVALID_ENUM);
    return false;
}

void __glim_GetTexEnvfv(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat *params) {
    TexQuery q;
    if (texEnvQuery(ctx, target, pname, &q)) writeFloats(q, params);
}

void __glim_GetTexEnviv(__glContextRec *ctx, GLenum target, GLenum pname, GLint *params) {
    TexQuery q;
    if (texEnvQuery(ctx, target, pname, &q)) writeInts(q, params);
}

// ---- the stored image -----------------------------------------------------------------------

static bool isReadbackFormat(GLenum format) {
    // Colour index is refused first, whatever the upload test says of it, because readbackTexel
    // yields RGBA and no indices.
    return format != GL_COLOR_INDEX && __glIsTexImageFormat(format);
}

// One stored texel as the RGBA that glGetTexImage reports: luminance and intensity in red
// with green and blue 0, a missing alpha 1, missing colours 0.
static void readbackTexel(GLenum base, const GLubyte *t, GLubyte *out) {
    // The defaults go in first, so a case writes only the components its format stores. A
    // luminance-alpha texel (200, 64) becomes (200, 0, 0, 64), and an intensity of 200 becomes
    // (200, 0, 0, 255). An unlisted format stays opaque black.
    out[0] = out[1] = out[2] = 0;
    out[3] = 255;
    switch (base) {
    case GL_ALPHA: out[3] = t[0]; break;
    case GL_LUMINANCE:
    case GL_INTENSITY: out[0] = t[0]; break;
    case GL_LUMINANCE_ALPHA: out[0] = t[0], out[3] = t[1]; break;
    case GL_RGB: out[0] = t[0], out[1] = t[1], out[2] = t[2]; break;
    case GL_RGBA: out[0] = t[0], out[1] = t[1], out[2] = t[2], out[3] = t[3]; break;
    }
}

// Writes the level, border included, in (format, type) under the pack modes. No pixel
// transfer is applied: the texture conversion state keeps identity transfer values.
void __glim_GetTexImage(__glContextRec *ctx, GLenum target, GLint level, GLenum format, GLenum type,
                        GLvoid *pixels) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // A proxy has no image to return, so it is treated like an unknown target and ends in
    // GL_INVALID_ENUM below.
    const __glTexture *t = __glIsProxyTarget(target) ? nullptr : imageTexture(ctx, target);
    // Tested before the enum checks, so that a packed type paired with the wrong format reports
    // GL_INVALID_OPERATION, but only for a good target.
    if (t && __glPackedFormatError(format, type)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!t || !isReadbackFormat(format) || type == GL_BITMAP || !__glIsTexImageType(format, type))
        return __glSetError(ctx, GL_INVALID_ENUM);
    if (level < 0 || level >= __glTextureLevelCount(ctx))
        return __glSetError(ctx, GL_INVALID_VALUE);
    const __glTextureLevel &l = t->level[level];
    // Dimensions the texture lacks count as 1, so the one loop below serves 1D, 2D and 3D levels.
    // For 1D the stored height is ignored, as it may include border rows.
    const GLint w = l.width, h = t->dim >= 2 ? l.height : 1, d = t->dim == 3 ? l.depth : 1;
    const __glPixelPackModes &pack = ctx->state.pixel_packModes;
    const uint64_t bytes = t->dim == 3 ? __glClientImage3DBytes(pack, w, h, d, format, type)
                                       : __glClientImageBytes(pack, w, h, format, type);
    // Takes the address of pixels because it may replace it: with a pack buffer bound, the caller
    // passes an offset. The null test therefore has to follow this call.
    if (!__glPackAddress(ctx, bytes, &pixels)) return;
    void *state = ctx->weaverTextureState;
    // A level without an image, a null destination or a missing conversion state ends the call
    // with no error and nothing written.
    if (!l.data || !pixels || !state) return;
    const size_t texels = (size_t)w * (size_t)h * (size_t)d;
    // A tightly packed copy with 4 bytes per texel whatever the stored format: a 4 x 4 x 3 level
    // takes 48 * 4 = 192 bytes, and its slice 2 starts at byte 2 * 4 * 4 * 4 = 128.
    GLubyte *rgba = (GLubyte *)__glMalloc(ctx, texels * 4);
    if (!rgba) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    for (size_t i = 0; i < texels; i++)
        readbackTexel(l.baseFormat, l.data + i * l.bytesPerTexel, rgba + i * 4);
    cvPixelFormat in, out;
    cvInitPixelFormat(&in);
    cvGLSetFormatAndType(&in, GL_RGBA, GL_UNSIGNED_BYTE);
    // The input layout is the same for every slice, so it is set once; only the output record
    // changes inside the loop.
    cvSetInputFormat(state, &in);
    // The pack record addresses the destination (row length, skips, alignment), image z of a 3D
    // level as a 2D image further on.
    for (GLint z = 0; z < d; z++) {
        // Each slice starts again from the caller's modes, so the adjustment for one z does not
        // add to that of the slice before.
        __glPixelPackModes m = pack;
        if (t->dim == 3 && !__glImageSliceModes(pack, h, z, &m)) break;
        __glSetupPixelRecord(&out, format, type, m, true);
        cvSetOutputFormat(state, &out);
        // Has to follow the output format, since the converter is chosen from what the state holds
        // at this point. If none is found, the slice is left unwritten and no error is recorded.
        cvGLPickConverter(state, w, w);
        if (cvPixelConverterProc convert = cvStateConverter(state))
            convert(state, w, h, rgba + (size_t)z * w * h * 4, 0, 0, pixels, 0, 0);
    }
    // The loop leaves by break and not by return, so the copy is released on that path too.
    __glFree(ctx, rgba);
}
