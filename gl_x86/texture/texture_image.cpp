// Texture images: glTexImage, glTexSubImage and glCopyTexImage/glCopyTexSubImage for 1D, 2D,
// 3D and cube-face targets, converted into the software levels through the pixel-conversion
// library.
#include "texture/texture_image.h"
#include "context/invalidate.h"
#include "api/handlers.h"
#include "pixel/pixel.h"
#include "transform/bufobj.h"
#include <host/cvlib.h>
#include <string.h>

// ---- formats --------------------------------------------------------------------------------

struct InternalFormat {
    GLenum base;
    GLint bytes;
};

// Base layout of a requested internal format; base 0 when not accepted. The generic compressed
// formats are stored uncompressed, as their base format.
static InternalFormat internalFormatOf(GLint f) {
    switch (f) {
    case 1:
    case GL_LUMINANCE:
    case GL_LUMINANCE4:
    case GL_LUMINANCE8:
    case GL_LUMINANCE12:
    case GL_LUMINANCE16:
    case GL_COMPRESSED_LUMINANCE: return {GL_LUMINANCE, 1};
    case 2:
    case GL_LUMINANCE_ALPHA:
    case GL_LUMINANCE4_ALPHA4:
    case GL_LUMINANCE6_ALPHA2:
    case GL_LUMINANCE8_ALPHA8:
    case GL_LUMINANCE12_ALPHA4:
    case GL_LUMINANCE12_ALPHA12:
    case GL_LUMINANCE16_ALPHA16:
    case GL_COMPRESSED_LUMINANCE_ALPHA: return {GL_LUMINANCE_ALPHA, 2};
    case 3:
    case GL_RGB:
    case GL_R3_G3_B2:
    case GL_RGB4:
    case GL_RGB5:
    case GL_RGB8:
    case GL_RGB10:
    case GL_RGB12:
    case GL_RGB16:
    case GL_COMPRESSED_RGB: return {GL_RGB, 3};
    case 4:
    case GL_RGBA:
    case GL_RGBA2:
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_RGBA12:
    case GL_RGBA16:
    case GL_COMPRESSED_RGBA: return {GL_RGBA, 4};
    case GL_ALPHA:
    case GL_ALPHA4:
    case GL_ALPHA8:
    case GL_ALPHA12:
    case GL_ALPHA16:
    case GL_COMPRESSED_ALPHA: return {GL_ALPHA, 1};
    case GL_INTENSITY:
    case GL_INTENSITY4:
    case GL_INTENSITY8:
    case GL_INTENSITY12:
    case GL_INTENSITY16:
    case GL_COMPRESSED_INTENSITY: return {GL_INTENSITY, 1};
    default: return {0, 0};
    }
}

GLint __glFormatElements(GLenum format) {
    switch (format) {
    case GL_COLOR_INDEX:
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

bool __glIsTexImageFormat(GLenum format) { return __glFormatElements(format) != 0; }

bool __glIsTexImageType(GLenum format, GLenum type) {
    if (type == GL_BITMAP) return format == GL_COLOR_INDEX;
    return __glIsPixelType(type);
}

void __glSetupPixelRecord(void *record, GLenum format, GLenum type, const __glPixelPackModes &m,
                          bool pack) {
    cvInitPixelFormat(record);
    cvGLSetFormatAndType(record, format, type);
    cvGLSetPacking(record, pack ? GL_PACK_SWAP_BYTES : GL_UNPACK_SWAP_BYTES, m.SwapEndian);
    cvGLSetPacking(record, pack ? GL_PACK_LSB_FIRST : GL_UNPACK_LSB_FIRST, m.LsbFirst);
    cvGLSetPacking(record, pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, m.LineLength);
    cvGLSetPacking(record, pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, m.SkipLines);
    cvGLSetPacking(record, pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, m.SkipPixels);
    cvGLSetPacking(record, pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, m.Alignment);
}

// The current pixel-transfer values, on a conversion state.
static void setTransfer(__glContextRec *ctx, void *state) {
    const __glPixelTransferMode &t = ctx->state.pixel_transferMode;
    const GLenum names[10] = {GL_RED_SCALE,   GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE,
                              GL_DEPTH_SCALE, GL_RED_BIAS,    GL_GREEN_BIAS, GL_BLUE_BIAS,
                              GL_ALPHA_BIAS,  GL_DEPTH_BIAS};
    const GLfloat values[10] = {t.ScaleR, t.ScaleG, t.ScaleB, t.ScaleA, t.ScaleD,
                                t.BiasR,  t.BiasG,  t.BiasB,  t.BiasA,  t.BiasD};
    for (int k = 0; k < 10; k++) cvGLSetScaleBias(state, names[k], values[k]);
    cvGLSetTransferParam(state, GL_INDEX_SHIFT, t.IndexShift);
    cvGLSetTransferParam(state, GL_INDEX_OFFSET, t.IndexOffset);
    cvGLSetTransferParam(state, GL_MAP_COLOR, t.MapColor);
    cvGLSetTransferParam(state, GL_MAP_STENCIL, t.MapStencil);
}

// The level's layout as the conversion's output.
static void setLevelOutput(void *state, const __glTextureLevel *l) {
    cvPixelFormat out;
    cvInitPixelFormat(&out);
    cvGLSetFormatAndType(&out, l->baseFormat, GL_UNSIGNED_BYTE);
    cvSetOutputFormat(state, &out);
}

// ---- conversion into a level ----------------------------------------------------------------

// Where the texels of an image call come from.
struct ImageSource {
    const GLvoid *pixels;  // client pixels, or null
    GLenum format, type;
    bool frame;  // read from the read buffer at (x, y) instead
    GLint x, y;
};

// Pixels that pass through the colour maps: colour indices always, colours with GL_MAP_COLOR.
// They are extracted one by one into w x h RGBA floats, already transferred and mapped;
// returns null when there is no memory.
static GLfloat *mappedPixels(__glContextRec *ctx, void *state, GLint w, GLint h,
                             const GLvoid *pixels, bool index) {
    GLfloat *rgba = (GLfloat *)__glMalloc(ctx, (size_t)w * (size_t)h * 4 * sizeof(GLfloat));
    if (!rgba) return nullptr;
    cvGLPickPixelExtractor(state, w, h);
    const cvPixelExtractorProc extract = cvStateExtractor(state);
    GLfloat *out = rgba;
    for (GLint y = 0; y < h; y++)
        for (GLint x = 0; x < w; x++, out += 4) {
            __glPixel p;
            extract(state, x, y, pixels, &p);
            __glMapPixelColor(ctx, index, p, out);
        }
    // The floats go on into the level as they are.
    cvInitState(state);
    cvPixelFormat in;
    cvInitPixelFormat(&in);
    cvGLSetFormatAndType(&in, GL_RGBA, GL_FLOAT);
    cvSetInputFormat(state, &in);
    return rgba;
}

// Converts a w x h image laid out by the modes m into the level at stored texel (dx, dy),
// through the pixel transfer and, where they apply, the colour maps.
static void convertImage(__glContextRec *ctx, __glTextureLevel *l, GLint dx, GLint dy, GLint w,
                         GLint h, const GLvoid *pixels, GLenum format, GLenum type,
                         const __glPixelPackModes &m) {
    void *state = ctx->weaverPixelState, *in = ctx->weaverPixelFormatIn;
    if (!state || !in || !pixels || !l->data) return;
    __glSetupPixelRecord(in, format, type, m, false);
    cvSetInputFormat(state, in);
    setTransfer(ctx, state);
    GLfloat *mapped = nullptr;
    if (format == GL_COLOR_INDEX || ctx->state.pixel_transferMode.MapColor) {
        mapped = mappedPixels(ctx, state, w, h, pixels, format == GL_COLOR_INDEX);
        if (!mapped) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    }
    setLevelOutput(state, l);
    // The unpack record addresses the source (row length, skips, alignment); level rows are
    // the level's width apart.
    cvGLPickConverter(state, w, l->width);
    if (cvPixelConverterProc convert = cvStateConverter(state))
        convert(state, w, h, mapped ? mapped : pixels, 0, 0, l->data, dx, dy);
    __glFree(ctx, mapped);
}

// The software colour buffer the read buffer names, or null; GL_BACK without a back buffer
// reads the front buffer, as the pixel path does.
static const GLuint *readColorBuffer(__glContextRec *ctx) {
    const __glBufferMachine *b = &ctx->buffer;
    const GLuint *front = b->ColorFrontHardware ? nullptr : b->ColorFront;
    const GLuint *back = b->ColorBackHardware ? nullptr : b->ColorBack;
    switch (ctx->state.pixel_ReadBuffer) {
    case GL_FRONT:
    case GL_FRONT_LEFT:
    case GL_LEFT: return front;
    case GL_BACK:
    case GL_BACK_LEFT: return b->ColorBackEnabled ? back : front;
    default: return nullptr;  // auxiliary buffers are not kept in software
    }
}

// Copies the read buffer's w x h rectangle at (x, y) into the level at stored texel (dx, dy);
// the part outside the buffer is left as it is. The visible part is gathered into a tight
// image first (buffer rows may be any pitch apart, even top down) and then converted as a
// client image would be.
static void convertFrame(__glContextRec *ctx, __glTextureLevel *l, GLint dx, GLint dy, GLint w,
                         GLint h, GLint x, GLint y) {
    const GLuint *fb = readColorBuffer(ctx);
    if (!fb || !l->data) return;
    const GLint W = ctx->buffer.Width, H = ctx->buffer.Height;
    int64_t x0 = x > 0 ? x : 0, y0 = y > 0 ? y : 0;
    int64_t x1 = (int64_t)x + w < W ? (int64_t)x + w : W,
            y1 = (int64_t)y + h < H ? (int64_t)y + h : H;
    if (x0 >= x1 || y0 >= y1) return;
    const GLint iw = (GLint)(x1 - x0), ih = (GLint)(y1 - y0);
    GLuint *image = (GLuint *)__glMalloc(ctx, (size_t)iw * (size_t)ih * sizeof(GLuint));
    if (!image) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    const __glBufferMachine *b = &ctx->buffer;
    for (GLint r = 0; r < ih; r++)
        memcpy(image + (size_t)r * iw, rasColorRow(b, (GLuint *)fb, (GLint)y0 + r) + x0,
               (size_t)iw * sizeof(GLuint));
    const __glPixelPackModes tight = {GL_FALSE, GL_FALSE, 0, 0, 0, 4, 0, 0};
    // B, G, R, A bytes per pixel.
    convertImage(ctx, l, dx + (GLint)(x0 - x), dy + (GLint)(y0 - y), iw, ih, image, GL_BGRA,
                 GL_UNSIGNED_BYTE, tight);
    __glFree(ctx, image);
}

// Image z of a level, as a level of one image.
static __glTextureLevel sliceOf(const __glTextureLevel *l, GLint z) {
    __glTextureLevel slice = *l;
    if (slice.data)
        slice.data += (size_t)z * (size_t)l->width * (size_t)l->height * l->bytesPerTexel;
    slice.depth = slice.depth2 = 1;
    return slice;
}

// Converts w x h x d texels into the level of a dim-dimensional texture at stored texel
// (dx, dy, dz), one image at a time; the image modes address the images of 3D ones only.
static void convertInto(__glContextRec *ctx, __glTextureLevel *l, GLint dim, GLint dx, GLint dy,
                        GLint dz, GLint w, GLint h, GLint d, const ImageSource &src) {
    if (src.frame) {
        __glTextureLevel slice = sliceOf(l, dz);
        return convertFrame(ctx, &slice, dx, dy, w, h, src.x, src.y);
    }
    const __glPixelPackModes &u = ctx->state.pixel_unpackModes;
    for (GLint z = 0; z < d; z++) {
        __glPixelPackModes mz = u;
        if (dim == 3 && !__glImageSliceModes(u, h, z, &mz)) return;
        __glTextureLevel slice = sliceOf(l, dz + z);
        convertImage(ctx, &slice, dx, dy, w, h, src.pixels, src.format, src.type, mz);
    }
}

// ---- argument checks ------------------------------------------------------------------------

// Any size for API contexts (non-power-of-two textures); powers of two for the window class.
static bool sizeOk(const __glContextRec *ctx, GLint size, GLint border) {
    const int64_t s = (int64_t)size - 2 * border;
    return s >= 0 && (ctx->info.apiContext || (s & (s - 1)) == 0);
}

bool __glIsProxyTarget(GLenum target) {
    return target == GL_PROXY_TEXTURE_1D || target == GL_PROXY_TEXTURE_2D ||
           target == GL_PROXY_TEXTURE_3D || target == GL_PROXY_TEXTURE_CUBE_MAP;
}

// Cube faces and the cube proxy take square images only.
bool __glIsCubeFaceTarget(GLenum target) {
    return target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
}

static bool isCubeImageTarget(GLenum target) {
    return target == GL_PROXY_TEXTURE_CUBE_MAP || __glIsCubeFaceTarget(target);
}

// The largest image side (border excluded) a target takes.
static GLint maxSide(const __glContextRec *ctx, GLint dim) {
    return dim == 3 ? __GL_MAX_3D_TEXTURE_SIZE : ctx->info.textureMaxS;
}

// Target, image format/type and level checks shared by the image and sub-image calls.
static bool checkTargetAndLevel(__glContextRec *ctx, const __glTexture *tex, GLint dim, GLint level,
                                GLenum format, GLenum type) {
    if (tex && tex->dim == dim && __glPackedFormatError(format, type)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return false;
    }
    if (!tex || tex->dim != dim || !__glIsTexImageType(format, type) ||
        !__glIsTexImageFormat(format)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return false;
    }
    const GLint levels = dim == 3 ? __GL_MAX_3D_TEXTURE_LEVELS : __glTextureLevelCount(ctx);
    if (level < 0 || level >= levels) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return false;
    }
    return true;
}

// The largest size of a level without its border. API contexts lower it by one halving per
// level, as OpenGL does; the window class checks every level against the largest size alone.
static GLint levelLimit(const __glContextRec *ctx, GLint max, GLint level) {
    return ctx->info.apiContext ? max >> level : max;
}

// The size of an image call, border included (height and depth 1 where the target has none).
struct ImageSize {
    GLsizei width, height, depth;
    GLint border;
};

static __glTexture *checkTexImage(__glContextRec *ctx, GLenum target, GLint dim, GLint level,
                                  GLint internalformat, const ImageSize &z, GLenum format,
                                  GLenum type) {
    __glTexture *tex = __glLookUpTexture(ctx, target);
    if (!checkTargetAndLevel(ctx, tex, dim, level, format, type)) return nullptr;
    const GLint border = z.border;
    bool badArgs = !internalFormatOf(internalformat).base || (border != 0 && border != 1);
    if (badArgs || !sizeOk(ctx, z.width, border) || (dim >= 2 && !sizeOk(ctx, z.height, border)) ||
        (dim == 3 && !sizeOk(ctx, z.depth, border)) ||
        (isCubeImageTarget(target) && z.width != z.height)) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return nullptr;
    }
    // Sizes are now at least 2 * border, so the differences cannot overflow.
    const GLint most = levelLimit(ctx, maxSide(ctx, dim), level);
    bool big = !__glIsProxyTarget(target) &&
               (z.width - 2 * border > most || (dim >= 2 && z.height - 2 * border > most) ||
                (dim == 3 && z.depth - 2 * border > most));
    if (big) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return nullptr;
    }
    return tex;
}

__glTexture *__glCheckTexImage1DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                     GLint internalformat, GLsizei width, GLint border,
                                     GLenum format, GLenum type) {
    return checkTexImage(ctx, target, 1, level, internalformat, {width, 1, 1, border}, format,
                         type);
}

__glTexture *__glCheckTexImage2DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                     GLint internalformat, GLsizei width, GLsizei height,
                                     GLint border, GLenum format, GLenum type) {
    return checkTexImage(ctx, target, 2, level, internalformat, {width, height, 1, border}, format,
                         type);
}

// A sub-image region: offsets and size (0 and 1 along the axes a target lacks).
struct Region {
    GLint x, y, z;
    GLsizei width, height, depth;
};

// Whether [offset, offset + size) lies within a level side of n texels with border b.
static bool insideSide(GLint offset, GLsizei size, GLint n, GLint b) {
    return offset >= -b && size >= 0 && (int64_t)offset + size <= (int64_t)n - b;
}

static __glTexture *checkSubImage(__glContextRec *ctx, GLenum target, GLint dim, GLint level,
                                  const Region &r, GLenum format, GLenum type) {
    __glTexture *tex = __glIsProxyTarget(target) ? nullptr : __glLookUpTexture(ctx, target);
    if (!checkTargetAndLevel(ctx, tex, dim, level, format, type)) return nullptr;
    const __glTextureLevel &l = tex->level[level];
    if (!l.data) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return nullptr;
    }
    const GLint b = l.border;
    bool ok = insideSide(r.x, r.width, l.width, b) &&
              (dim < 2 ? r.height >= 0 : insideSide(r.y, r.height, l.height, b)) &&
              (dim < 3 ? r.depth >= 0 : insideSide(r.z, r.depth, l.depth, b));
    if (!ok) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return nullptr;
    }
    return tex;
}

__glTexture *__glCheckTexSubImage1DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                        GLint xoffset, GLsizei width, GLenum format, GLenum type) {
    return checkSubImage(ctx, target, 1, level, {xoffset, 0, 0, width, 1, 1}, format, type);
}

__glTexture *__glCheckTexSubImage2DArgs(__glContextRec *ctx, GLenum target, GLint level,
                                        GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                                        GLenum format, GLenum type) {
    return checkSubImage(ctx, target, 2, level, {xoffset, yoffset, 0, width, height, 1}, format,
                         type);
}

// ---- level storage --------------------------------------------------------------------------

static void clearLevelSize(__glTextureLevel *l) {
    l->border = l->width = l->height = l->width2 = l->height2 = l->depth = l->depth2 = 0;
    l->allocationSize = 0;
    l->sizeR = l->sizeG = l->sizeB = l->sizeA = l->sizeL = l->sizeI = 0;
}

void __glDescribeLevel(__glTextureLevel *l, GLint internalformat, GLint width, GLint height,
                       GLint border) {
    const InternalFormat f = internalFormatOf(internalformat);
    l->requestedFormat = internalformat;
    l->width = width, l->height = height, l->border = border;
    l->width2 = width - 2 * border, l->height2 = height - 2 * border;
    l->depth = l->depth2 = 1;  // a 3D image sets its own
    l->baseFormat = l->internalFormat = f.base;
    l->internalType = GL_UNSIGNED_BYTE;
    l->bytesPerTexel = f.bytes;
    const GLenum b = f.base;
    const GLint lum = b == GL_LUMINANCE || b == GL_LUMINANCE_ALPHA ? 8 : 0;
    const GLint rgb = b == GL_RGB || b == GL_RGBA ? 8 : 0;
    l->sizeR = l->sizeG = l->sizeB = rgb;
    l->sizeA = b == GL_ALPHA || b == GL_LUMINANCE_ALPHA || b == GL_RGBA ? 8 : 0;
    l->sizeL = lum;
    l->sizeI = b == GL_INTENSITY ? 8 : 0;
}

// Gives the level a software block for its size; false after recording GL_OUT_OF_MEMORY. Sizes
// beyond what a level can record are refused before anything is allocated.
bool __glAllocateLevel(__glContextRec *ctx, __glTextureLevel *l, GLint dim) {
    const int64_t rows = dim >= 2 ? l->height : 1;
    const int64_t size = (int64_t)l->depth * rows * l->width * l->bytesPerTexel;
    if (size == l->allocationSize && (size == 0 || l->data)) return true;
    __glFree(ctx, l->data);
    l->data = nullptr;
    l->allocationSize = 0;
    if (size == 0) {
        clearLevelSize(l);
        return true;
    }
    if (size > 0x7FFFFFFF || (uint64_t)size > SIZE_MAX) {
        clearLevelSize(l);
        __glSetError(ctx, GL_OUT_OF_MEMORY);
        return false;
    }
    l->data = (GLubyte *)__glMalloc(ctx, (size_t)size);
    if (!l->data) {
        clearLevelSize(l);
        __glSetError(ctx, GL_OUT_OF_MEMORY);
        return false;
    }
    memset(l->data, 0, (size_t)size);
    l->allocationSize = (GLint)size;
    return true;
}

// The proxy answer: whether an image of this size could be stored.
static bool proxyAccepts(__glContextRec *ctx, __glTextureLevel *l, GLint dim, GLint level) {
    __glTextureTypeProc probe = dim == 3   ? ctx->procs.textureProxyGetType3D
                                : dim == 2 ? ctx->procs.textureProxyGetType2D
                                           : ctx->procs.textureProxyGetType1D;
    if (probe) return probe(ctx, l) != 0;
    if (dim == 3) {
        const GLint most = levelLimit(ctx, __GL_MAX_3D_TEXTURE_SIZE, level);
        return l->width2 <= most && l->height2 <= most && l->depth2 <= most;
    }
    if (ctx->info.apiContext)
        return levelLimit(ctx, ctx->info.textureMaxS, level) >= l->width2 &&
               (dim == 1 || levelLimit(ctx, ctx->info.textureMaxT, level) >= l->height2);
    return ctx->info.textureMaxS >= l->width && (dim == 1 || ctx->info.textureMaxT >= l->height);
}

static void textureChanged(__glContextRec *ctx, __glTexture *tex) {
    __glValidateTexture(ctx, tex);
    ctx->weaverExtractorCurrent = nullptr;
    __glPickActiveTexture(ctx);
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_STATE);
}

// After new texels in a level: the levels generated from the base level follow it.
static void baseLevelChanged(__glContextRec *ctx, __glTexture *tex, GLint level) {
    if (level != tex->baseLevel || !tex->generateMipmap) return;
    __glGenerateMipmaps(ctx, tex);
    textureChanged(ctx, tex);
}

static void texImage(__glContextRec *ctx, GLenum target, __glTexture *tex, GLint level,
                     GLint internalformat, const ImageSize &size, const ImageSource &src) {
    const GLint dim = tex->dim;
    __glTextureLevel *l = &tex->level[level];
    __glDescribeLevel(l, internalformat, size.width, size.height, size.border);
    if (dim == 3) l->depth = size.depth, l->depth2 = size.depth - 2 * size.border;
    if (__glIsProxyTarget(target)) {
        l->data = nullptr;
        if (!proxyAccepts(ctx, l, dim, level)) clearLevelSize(l), l->baseFormat = 0;
        return;
    }
    // A back-end takes 1D and 2D images; cube faces and 3D images stay in software.
    __glTextureTypeProc takes = tex->cube  ? nullptr
                                : dim == 2 ? ctx->procs.textureGetType2D
                                : dim == 1 ? ctx->procs.textureGetType1D
                                           : nullptr;
    if (takes && takes(ctx, l)) {
        __glFree(ctx, l->data);
        l->data = nullptr;
        l->allocationSize = 0;
    } else if (__glAllocateLevel(ctx, l, dim)) {
        convertInto(ctx, l, dim, 0, 0, 0, l->width, dim >= 2 ? l->height : 1, l->depth, src);
        if (level == tex->baseLevel) __glGenerateMipmaps(ctx, tex);
    }
    textureChanged(ctx, tex);
    if (!src.frame && !tex->cube) {
        if (dim == 2 && ctx->procs.textureImage2D)
            ctx->procs.textureImage2D(ctx, level, src.pixels);
        if (dim == 1 && ctx->procs.textureImage1D)
            ctx->procs.textureImage1D(ctx, level, src.pixels);
    }
    ctx->weaverExtractorCurrent = nullptr;
}

// ---- handlers -------------------------------------------------------------------------------

// Where the w x h (x d for a 3D target) client image of an image call is: the pointer, or its
// offset into the pixel unpack buffer (see __glUnpackAddress). Proxies read no image.
static bool sourceAddress(__glContextRec *ctx, GLenum target, GLint dim, GLsizei w, GLsizei h,
                          GLsizei d, GLenum format, GLenum type, const GLvoid **pixels) {
    if (__glIsProxyTarget(target)) return true;
    const __glPixelPackModes &u = ctx->state.pixel_unpackModes;
    const uint64_t bytes = dim == 3 ? __glClientImage3DBytes(u, w, h, d, format, type)
                                    : __glClientImageBytes(u, w, h, format, type);
    return __glUnpackAddress(ctx, bytes, pixels);
}

void __glim_TexImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glTexture *tex =
        __glCheckTexImage1DArgs(ctx, target, level, internalformat, width, border, format, type);
    if (!tex || !sourceAddress(ctx, target, 1, width, 1, 1, format, type, &pixels)) return;
    texImage(ctx, target, tex, level, internalformat, {width, 2 * border + 1, 1, border},
             ImageSource{pixels, format, type, false, 0, 0});
}

void __glim_TexImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type,
                       const GLvoid *pixels) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glTexture *tex = __glCheckTexImage2DArgs(ctx, target, level, internalformat, width, height,
                                               border, format, type);
    if (!tex || !sourceAddress(ctx, target, 2, width, height, 1, format, type, &pixels)) return;
    texImage(ctx, target, tex, level, internalformat, {width, height, 1, border},
             ImageSource{pixels, format, type, false, 0, 0});
}

void __glim_TexImage3D(__glContextRec *ctx, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLsizei height, GLsizei depth, GLint border, GLenum format,
                       GLenum type, const GLvoid *pixels) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    const ImageSize size = {width, height, depth, border};
    __glTexture *tex = checkTexImage(ctx, target, 3, level, internalformat, size, format, type);
    if (!tex || !sourceAddress(ctx, target, 3, width, height, depth, format, type, &pixels)) return;
    texImage(ctx, target, tex, level, internalformat, size,
             ImageSource{pixels, format, type, false, 0, 0});
}

void __glim_TexSubImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLsizei width, GLenum format, GLenum type, const GLvoid *pixels) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glTexture *tex = __glCheckTexSubImage1DArgs(ctx, target, level, xoffset, width, format, type);
    if (!tex || !sourceAddress(ctx, target, 1, width, 1, 1, format, type, &pixels)) return;
    __glTextureLevel *l = &tex->level[level];
    convertInto(ctx, l, 1, xoffset + l->border, 0, 0, width, 1, 1,
                ImageSource{pixels, format, type, false, 0, 0});
    baseLevelChanged(ctx, tex, level);
    if (ctx->procs.textureSubImage1D)
        ctx->procs.textureSubImage1D(ctx, level, xoffset, width, pixels);
}

void __glim_TexSubImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                          const GLvoid *pixels) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glTexture *tex = __glCheckTexSubImage2DArgs(ctx, target, level, xoffset, yoffset, width,
                                                  height, format, type);
    if (!tex || !sourceAddress(ctx, target, 2, width, height, 1, format, type, &pixels)) return;
    __glTextureLevel *l = &tex->level[level];
    convertInto(ctx, l, 2, xoffset + l->border, yoffset + l->border, 0, width, height, 1,
                ImageSource{pixels, format, type, false, 0, 0});
    baseLevelChanged(ctx, tex, level);
    if (ctx->procs.textureSubImage2D && !tex->cube)
        ctx->procs.textureSubImage2D(ctx, level, xoffset, yoffset, width, height, pixels);
}

void __glim_TexSubImage3D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                          GLint yoffset, GLint zoffset, GLsizei width, GLsizei height,
                          GLsizei depth, GLenum format, GLenum type, const GLvoid *pixels) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glTexture *tex = checkSubImage(
        ctx, target, 3, level, {xoffset, yoffset, zoffset, width, height, depth}, format, type);
    if (!tex || !sourceAddress(ctx, target, 3, width, height, depth, format, type, &pixels)) return;
    __glTextureLevel *l = &tex->level[level];
    const GLint b = l->border;
    convertInto(ctx, l, 3, xoffset + b, yoffset + b, zoffset + b, width, height, depth,
                ImageSource{pixels, format, type, false, 0, 0});
    baseLevelChanged(ctx, tex, level);
}

// The copy calls read the read buffer; proxies cannot be copied into.
static bool copyTargetOk(__glContextRec *ctx, GLenum target) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return false;
    }
    if (__glIsProxyTarget(target)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return false;
    }
    return true;
}

// The copy calls name their internal format; a bare component count (1 to 4) is not one.
static bool copyFormatOk(__glContextRec *ctx, GLenum internalformat) {
    if (internalformat < 1 || internalformat > 4) return true;
    __glSetError(ctx, GL_INVALID_VALUE);
    return false;
}

void __glim_CopyTexImage1D(__glContextRec *ctx, GLenum target, GLint level, GLenum internalformat,
                           GLint x, GLint y, GLsizei width, GLint border) {
    if (!copyTargetOk(ctx, target) || !copyFormatOk(ctx, internalformat)) return;
    __glTexture *tex = __glCheckTexImage1DArgs(ctx, target, level, (GLint)internalformat, width,
                                               border, GL_RGB, GL_FLOAT);
    if (!tex) return;
    texImage(ctx, target, tex, level, (GLint)internalformat, {width, 2 * border + 1, 1, border},
             ImageSource{nullptr, GL_RGBA, GL_UNSIGNED_BYTE, true, x, y});
}

void __glim_CopyTexImage2D(__glContextRec *ctx, GLenum target, GLint level, GLenum internalformat,
                           GLint x, GLint y, GLsizei width, GLsizei height, GLint border) {
    if (!copyTargetOk(ctx, target) || !copyFormatOk(ctx, internalformat)) return;
    __glTexture *tex = __glCheckTexImage2DArgs(ctx, target, level, (GLint)internalformat, width,
                                               height, border, GL_RGBA, GL_FLOAT);
    if (!tex) return;
    texImage(ctx, target, tex, level, (GLint)internalformat, {width, height, 1, border},
             ImageSource{nullptr, GL_RGBA, GL_UNSIGNED_BYTE, true, x, y});
}

void __glim_CopyTexSubImage1D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                              GLint x, GLint y, GLsizei width) {
    if (!copyTargetOk(ctx, target)) return;
    __glTexture *tex =
        __glCheckTexSubImage1DArgs(ctx, target, level, xoffset, width, GL_RGBA, GL_FLOAT);
    if (!tex) return;
    __glTextureLevel *l = &tex->level[level];
    convertFrame(ctx, l, xoffset + l->border, 0, width, 1, x, y);
    baseLevelChanged(ctx, tex, level);
}

void __glim_CopyTexSubImage2D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                              GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height) {
    if (!copyTargetOk(ctx, target)) return;
    __glTexture *tex = __glCheckTexSubImage2DArgs(ctx, target, level, xoffset, yoffset, width,
                                                  height, GL_RGBA, GL_FLOAT);
    if (!tex) return;
    __glTextureLevel *l = &tex->level[level];
    convertFrame(ctx, l, xoffset + l->border, yoffset + l->border, width, height, x, y);
    baseLevelChanged(ctx, tex, level);
}

void __glim_CopyTexSubImage3D(__glContextRec *ctx, GLenum target, GLint level, GLint xoffset,
                              GLint yoffset, GLint zoffset, GLint x, GLint y, GLsizei width,
                              GLsizei height) {
    if (!copyTargetOk(ctx, target)) return;
    __glTexture *tex = checkSubImage(
        ctx, target, 3, level, {xoffset, yoffset, zoffset, width, height, 1}, GL_RGBA, GL_FLOAT);
    if (!tex) return;
    __glTextureLevel *l = &tex->level[level];
    const GLint b = l->border;
    convertInto(ctx, l, 3, xoffset + b, yoffset + b, zoffset + b, width, height, 1,
                ImageSource{nullptr, GL_RGBA, GL_UNSIGNED_BYTE, true, x, y});
    baseLevelChanged(ctx, tex, level);
}
