// glDrawPixels, glCopyPixels and glReadPixels.
#include <host/cvlib.h>
#include <math.h>
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cmath>

#include "context/context.h"
#include "api/handlers.h"
#include "pixel/image.h"
#include "pixel/pixel.h"
#include "raster/rasScanline.h"
#include "transform/bufobj.h"

// ---- shared pieces ---------------------------------------------------------------------------

bool __glRasterPosValid(const __glContextRec *ctx) {
    return ctx->vertices.ClipCode[__GL_BATCH_RASTERPOS] == 0;
}

void __glRasterColor(const __glContextRec *ctx, GLfloat colour[4]) {
    const __glVerticesMachine *v = &ctx->vertices;
    const GLint i = __GL_BATCH_RASTERPOS;
    colour[0] = v->FrontColorR[i];
    colour[1] = v->FrontColorG[i];
    colour[2] = v->FrontColorB[i];
    colour[3] = v->FrontColorA[i];
}

// Pixel-rectangle and bitmap fragments are textured by every enabled unit at the raster
// position's coordinates, then fogged, as a point's would be.
void __glDrawFragment(__glContextRec *ctx, GLint x, GLint y, GLfloat *colour, GLfloat z) {
    if (!ctx->softScanProcs.valid) validateSoftScanProcs(ctx);
    textureSlotColour(ctx, __GL_BATCH_RASTERPOS, colour);
    if (ctx->state.fog_Enabled)
        __glFogFragmentSlow(ctx, colour, __glFogDistances(ctx)[__GL_BATCH_RASTERPOS]);
    rasStorePixel(ctx, x, y, colour, z);
}

static bool outsideBeginEnd(__glContextRec *ctx) {
    if (!__glInsideBeginEnd(ctx)) return true;
    __glSetError(ctx, GL_INVALID_OPERATION);
    return false;
}

static void lockBuffers(__glContextRec *ctx) {
    if (ctx->procs.bufferLock) ctx->procs.bufferLock(ctx);
}

static void unlockBuffers(__glContextRec *ctx) {
    if (ctx->procs.bufferUnlock) ctx->procs.bufferUnlock(ctx);
}

// Hands the pixel-transfer state to the conversion state (before every use: the texture image
// calls share it).
static void setupConverter(__glContextRec *ctx) {
    void *state = ctx->weaverPixelState;
    const __glPixelTransferMode &t = ctx->state.pixel_transferMode;
    const struct {
        GLenum name;
        GLfloat value;
    } scaleBias[] = {{GL_RED_SCALE, t.ScaleR},   {GL_GREEN_SCALE, t.ScaleG},
                     {GL_BLUE_SCALE, t.ScaleB},  {GL_ALPHA_SCALE, t.ScaleA},
                     {GL_RED_BIAS, t.BiasR},     {GL_GREEN_BIAS, t.BiasG},
                     {GL_BLUE_BIAS, t.BiasB},    {GL_ALPHA_BIAS, t.BiasA},
                     {GL_DEPTH_SCALE, t.ScaleD}, {GL_DEPTH_BIAS, t.BiasD}};
    for (const auto &e : scaleBias) cvGLSetScaleBias(state, e.name, e.value);
    cvGLSetTransferParam(state, GL_INDEX_SHIFT, t.IndexShift);
    cvGLSetTransferParam(state, GL_INDEX_OFFSET, t.IndexOffset);
    cvGLSetTransferParam(state, GL_MAP_COLOR, t.MapColor ? 1 : 0);
    cvGLSetTransferParam(state, GL_MAP_STENCIL, t.MapStencil ? 1 : 0);
}

// Describes the input image to the conversion state with the given packing.
static void setInput(__glContextRec *ctx, const __glPixelPackModes &m, GLenum format, GLenum type) {
    cvPixelFormat in;
    cvInitPixelFormat(&in);
    cvGLSetPacking(&in, GL_UNPACK_SWAP_BYTES, m.SwapEndian ? 1 : 0);
    cvGLSetPacking(&in, GL_UNPACK_LSB_FIRST, m.LsbFirst ? 1 : 0);
    cvGLSetPacking(&in, GL_UNPACK_ROW_LENGTH, m.LineLength);
    cvGLSetPacking(&in, GL_UNPACK_SKIP_ROWS, m.SkipLines);
    cvGLSetPacking(&in, GL_UNPACK_SKIP_PIXELS, m.SkipPixels);
    cvGLSetPacking(&in, GL_UNPACK_ALIGNMENT, m.Alignment);
    cvGLSetFormatAndType(&in, format, type);
    cvSetInputFormat(ctx->weaverPixelState, &in);
    cvPixelFormat out;
    cvInitPixelFormat(&out);
    cvGLSetFormatAndType(&out, GL_RGBA, GL_UNSIGNED_BYTE);
    cvSetOutputFormat(ctx->weaverPixelState, &out);
}

// ---- destination rectangle -------------------------------------------------------------------

// Where a drawn image lands: raster origin and the clipped destination columns and rows.
struct __glPixelRect {
    double rx, ry;
    GLint x0, x1, y0, y1;
    GLint skipX, skipY;
};

// One axis: [lo, hi) of the zoomed image starting `skip` source pixels in, clipped to [c0, c1).
static bool destinationSpan(double r, GLint skip, GLsizei size, GLfloat zoom, GLint c0, GLint c1,
                            GLint *lo, GLint *hi) {
    const double a = trunc(r + skip * (double)zoom), b = trunc(a + size * (double)zoom);
    if (a == b || !std::isfinite(a) || !std::isfinite(b)) return false;  // NaN: a raster w of 0
    double first = a < b ? a : b + 1, last = a < b ? b : a + 1;
    if (first < c0) first = c0;
    if (last > c1) last = c1;
    if (first >= last) return false;
    *lo = (GLint)first;
    *hi = (GLint)last;
    return true;
}

static bool destinationRect(__glContextRec *ctx, GLint skipX, GLint skipY, GLsizei w, GLsizei h,
                            __glPixelRect *d) {
    const rasState *s = &ctx->state;
    const __glPixelTransferMode &t = s->pixel_transferMode;
    d->rx = ceil((double)ctx->vertices.WindowX[__GL_BATCH_RASTERPOS] + 0.5) - 1.0;
    d->ry = ceil((double)ctx->vertices.WindowY[__GL_BATCH_RASTERPOS] + 0.5) - 1.0;
    d->skipX = skipX;
    d->skipY = skipY;
    return destinationSpan(d->rx, skipX, w, t.ZoomX, s->transformClipX0, s->transformClipX1, &d->x0,
                           &d->x1) &&
           destinationSpan(d->ry, skipY, h, t.ZoomY, s->transformClipY0, s->transformClipY1, &d->y0,
                           &d->y1);
}

// Source pixel of destination coordinate i; kept within -1..size so that it stays an integer.
// Truncation, kept as designed: with a fractional or negative zoom it may differ from the
// pixel-centre rule by a column or row at the rectangle's edges.
static GLint sourceIndex(GLint i, double r, GLfloat zoom, GLint skip, GLsizei size) {
    double c = trunc((i - r) / (double)zoom) - skip;
    return c < -1.0 ? -1 : c > (double)size ? size : (GLint)c;
}

// ---- fragments from extracted pixels ---------------------------------------------------------

enum __glPixelKind { kindColor, kindColorIndex, kindDepth, kindStencil };

static __glPixelKind kindOfFormat(GLenum format) {
    switch (format) {
    case GL_STENCIL_INDEX: return kindStencil;
    case GL_DEPTH_COMPONENT: return kindDepth;
    case GL_COLOR_INDEX: return kindColorIndex;
    default: return kindColor;
    }
}

// Writes a stencil value the way drawn stencil images do: scissor and write mask apply.
static void writeStencil(__glContextRec *ctx, GLint x, GLint y, GLint value) {
    const rasState *s = &ctx->state;
    if (x < s->transformClipX0 || x >= s->transformClipX1 || y < s->transformClipY0 ||
        y >= s->transformClipY1)
        return;
    __glBufferMachine *b = &ctx->buffer;
    const GLubyte mask = (GLubyte)s->stencil_WriteMask;
    b->ScanlineY = y;
    rasLoadScanline(ctx, GL_STENCIL_BUFFER_BIT, x, x + 1);
    b->ScanlineS[x] = (GLubyte)(((GLubyte)value & mask) | (b->ScanlineS[x] & ~mask));
    b->ScanlineV[x] = 1;
    rasStoreScanline(ctx, GL_STENCIL_BUFFER_BIT, x, x + 1);
}

static GLfloat clamp01(GLfloat v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

static void pixelColor(__glContextRec *ctx, __glPixelKind kind, const __glPixel &p, GLfloat c[4]) {
    const __glBufferMachine *b = &ctx->buffer;
    const GLfloat scale[4] = {b->ColorScale_R, b->ColorScale_G, b->ColorScale_B, b->ColorScale_A};
    GLfloat v[4];
    __glMapPixelColor(ctx, kind == kindColorIndex, p, v);
    for (int k = 0; k < 4; k++) c[k] = v[k] * scale[k];
}

// Turns one extracted pixel into a fragment (or a stencil write) at (x, y).
static void emitPixel(__glContextRec *ctx, __glPixelKind kind, const __glPixel &p, GLint x,
                      GLint y) {
    GLfloat colour[4];
    switch (kind) {
    case kindStencil: {
        GLint index = p.Index;
        if (ctx->state.pixel_transferMode.MapStencil)
            index = __glMapIndex(ctx, GL_PIXEL_MAP_S_TO_S, p.Index, p.Fraction);
        writeStencil(ctx, x, y, index);
        return;
    }
    case kindDepth:
        __glRasterColor(ctx, colour);
        __glDrawFragment(ctx, x, y, colour, p.D);
        return;
    default:
        pixelColor(ctx, kind, p, colour);
        __glDrawFragment(ctx, x, y, colour, ctx->vertices.WindowZ[__GL_BATCH_RASTERPOS]);
    }
}

// Draws an image already described to the conversion state over the destination rectangle.
static void drawImage(__glContextRec *ctx, __glPixelKind kind, const __glPixelRect &d, GLsizei w,
                      GLsizei h, const GLvoid *image) {
    if (kind == kindStencil && !ctx->buffer.StencilEnabled) return;
    const __glPixelTransferMode &t = ctx->state.pixel_transferMode;
    void *state = ctx->weaverPixelState;
    cvGLPickPixelExtractor(state, w, h);
    const cvPixelExtractorProc extract = cvStateExtractor(state);
    lockBuffers(ctx);
    for (GLint y = d.y0; y < d.y1; y++) {
        const GLint r = sourceIndex(y, d.ry, t.ZoomY, d.skipY, h);
        for (GLint x = d.x0; x < d.x1; x++) {
            __glPixel p;
            extract(state, sourceIndex(x, d.rx, t.ZoomX, d.skipX, w), r, image, &p);
            emitPixel(ctx, kind, p, x, y);
        }
    }
    unlockBuffers(ctx);
}

// Raster position and render mode decide whether a pixel operation draws.
static bool drawsPixels(__glContextRec *ctx, void (*feedback)(__glContextRec *, GLint)) {
    if (!__glRasterPosValid(ctx)) return false;
    if (ctx->renderMode == GL_FEEDBACK) feedback(ctx, __GL_BATCH_RASTERPOS);
    return ctx->renderMode == GL_RENDER;
}

// ---- 8-bit colour rows ----------------------------------------------------------------------

// Buffer pixels are 0xAARRGGBB words. Client GL_RGBA bytes read as a little-endian word are
// 0xAABBGGRR (red and blue swapped), GL_ABGR_EXT bytes 0xRRGGBBAA (rotated by a byte). Each
// swizzle is given for one word and, where SSE2 is available, for four.
struct SwapRedBlue {
    static GLuint one(GLuint v) {
        return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    }
#ifdef __SSE2__
    static __m128i four(__m128i v) {
        const __m128i ag = _mm_set1_epi32((int)0xFF00FF00u), low = _mm_set1_epi32(0xFF);
        return _mm_or_si128(_mm_and_si128(v, ag),
                            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                         _mm_slli_epi32(_mm_and_si128(v, low), 16)));
    }
#endif
};

template <int Left>
struct RotateBytes {
    static GLuint one(GLuint v) { return (v << Left) | (v >> (32 - Left)); }
#ifdef __SSE2__
    static __m128i four(__m128i v) {
        return _mm_or_si128(_mm_slli_epi32(v, Left), _mm_srli_epi32(v, 32 - Left));
    }
#endif
};

// n words of src swizzled into dst; either side may be unaligned.
template <typename Swizzle>
static void swizzleRow(void *dst, const void *src, GLint n) {
    GLubyte *out = static_cast<GLubyte *>(dst);
    const GLubyte *in = static_cast<const GLubyte *>(src);
    GLint i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + (size_t)i * 4));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + (size_t)i * 4), Swizzle::four(v));
    }
#endif
    for (; i < n; i++) {
        GLuint v;
        memcpy(&v, in + (size_t)i * 4, 4);
        v = Swizzle::one(v);
        memcpy(out + (size_t)i * 4, &v, 4);
    }
}

// Client GL_BGRA bytes are the buffer's own words.
static void rowToClient(GLubyte *dst, const GLuint *src, GLint n, GLenum format) {
    if (format == GL_RGBA)
        swizzleRow<SwapRedBlue>(dst, src, n);
    else if (format == GL_BGRA)
        memcpy(dst, src, (size_t)n * 4);
    else
        swizzleRow<RotateBytes<8>>(dst, src, n);
}

static void rowFromClient(GLuint *dst, const GLubyte *src, GLint n, GLenum format) {
    if (format == GL_RGBA)
        swizzleRow<SwapRedBlue>(dst, src, n);
    else if (format == GL_BGRA)
        memcpy(dst, src, (size_t)n * 4);
    else
        swizzleRow<RotateBytes<24>>(dst, src, n);
}

static bool identityTransfer(const __glPixelTransferMode &t);

// Images that move as whole rows: 8-bit RGBA, BGRA or ABGR (as bytes, or as the 8-8-8-8 type
// with the same bytes under the modes m) with no transfer operation.
static bool byteColorRows(const __glContextRec *ctx, const __glPixelPackModes &m, GLenum format,
                          GLenum type) {
    return __glByteLayoutType(type, m.SwapEndian) == GL_UNSIGNED_BYTE &&
           (format == GL_RGBA || format == GL_BGRA || format == GL_ABGR_EXT) &&
           identityTransfer(ctx->state.pixel_transferMode);
}

// glDrawPixels at zoom 1 with nothing between the image and the colour buffer: each row is
// swizzled into the span row and stored as a span. False when the general path must draw.
static bool drawColorRows(__glContextRec *ctx, const __glPixelRect &d, GLsizei w, GLenum format,
                          GLenum type, const GLvoid *pixels) {
    const __glPixelTransferMode &t = ctx->state.pixel_transferMode;
    if (!byteColorRows(ctx, ctx->state.pixel_unpackModes, format, type) || t.ZoomX != 1.0f ||
        t.ZoomY != 1.0f || !rasColorOnlySpans(ctx))
        return false;
    __glBufferMachine *b = &ctx->buffer;
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    const GLubyte *image = static_cast<const GLubyte *>(pixels);
    const GLint n = d.x1 - d.x0;
    const int64_t column = (int64_t)d.x0 - (int64_t)d.rx;  // zoom 1: source column x - rx
    lockBuffers(ctx);
    for (GLint y = d.y0; y < d.y1; y++) {
        const GLint row = (GLint)((int64_t)y - (int64_t)d.ry);
        const GLubyte *src =
            image + __glClientRowOffset(ctx->state.pixel_unpackModes, w, format, type, row) +
            column * 4;
        b->ScanlineY = y;
        rasLoadScanline(ctx, p->loadBits, d.x0, d.x1);
        rowFromClient(b->ScanlineFB + d.x0, src, n, format);
        memset(b->ScanlineV + d.x0, 1, (size_t)n);
        rasStoreScanline(ctx, p->storeBits, d.x0, d.x1);
    }
    unlockBuffers(ctx);
    return true;
}

// ---- glDrawPixels ----------------------------------------------------------------------------

static bool isDrawFormat(GLenum format) {
    return __glIsColorFormat(format) || __glIsIndex(format) || format == GL_DEPTH_COMPONENT;
}

GLint __glCheckDrawPixelArgs(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                             GLenum type) {
    GLenum error = GL_NO_ERROR;
    if (width < 0 || height < 0)
        error = GL_INVALID_VALUE;
    else if (__glPackedFormatError(format, type))
        error = GL_INVALID_OPERATION;
    else if (!isDrawFormat(format))
        error = GL_INVALID_ENUM;
    else if (format == GL_STENCIL_INDEX && !ctx->buffer.StencilEnabled)
        error = GL_INVALID_OPERATION;
    else if (!__glIsPixelType(type) && !(type == GL_BITMAP && __glIsIndex(format)))
        error = GL_INVALID_ENUM;
    if (error != GL_NO_ERROR) __glSetError(ctx, error);
    return error == GL_NO_ERROR;
}

void __glim_DrawPixels(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                       GLenum type, const GLvoid *pixels) {
    if (!outsideBeginEnd(ctx) || !__glCheckDrawPixelArgs(ctx, width, height, format, type)) return;
    const __glPixelPackModes &u = ctx->state.pixel_unpackModes;
    if (!__glUnpackAddress(ctx, __glClientImageBytes(u, width, height, format, type), &pixels))
        return;
    if (!drawsPixels(ctx, __glFeedbackDrawPixels)) return;
    __glPixelRect d;
    if (!destinationRect(ctx, 0, 0, width, height, &d)) return;
    if (drawColorRows(ctx, d, width, format, type, pixels)) return;
    setupConverter(ctx);
    setInput(ctx, ctx->state.pixel_unpackModes, format, type);
    drawImage(ctx, kindOfFormat(format), d, width, height, pixels);
}

// ---- reading the frame buffer ----------------------------------------------------------------

// The colour buffer reads come from: the read buffer, or the front one without a back buffer.
static GLenum readSource(const __glContextRec *ctx) {
    const bool back = ctx->state.pixel_ReadBuffer == GL_BACK && ctx->buffer.ColorBackEnabled;
    return back ? GL_BACK : GL_FRONT;
}

// Loads row y [x1, x2) of the buffers in `bits`, colour from the read buffer; false when the
// row is outside the frame buffer (nothing was loaded).
static bool loadReadRow(__glContextRec *ctx, GLbitfield bits, GLint y, GLint x1, GLint x2) {
    __glBufferMachine *b = &ctx->buffer;
    if (y < 0 || y >= b->Height || x2 <= 0 || x1 >= b->Width) return false;
    const GLenum drawBuffer = ctx->state.drawBuffer;
    ctx->state.drawBuffer = readSource(ctx);
    b->ScanlineY = y;
    rasLoadScanline(ctx, bits, x1, x2);
    ctx->state.drawBuffer = drawBuffer;
    return true;
}

static GLbitfield bitsOfKind(__glPixelKind kind) {
    return kind == kindDepth     ? GL_DEPTH_BUFFER_BIT
           : kind == kindStencil ? GL_STENCIL_BUFFER_BIT
                                 : GL_COLOR_BUFFER_BIT;
}

// One pixel of the loaded row (x inside the buffer), or zero outside it.
static void getPixel(__glContextRec *ctx, __glPixelKind kind, GLint x, bool rowLoaded,
                     __glPixel *p) {
    const __glBufferMachine *b = &ctx->buffer;
    memset(p, 0, sizeof *p);
    p->Format = kind == kindDepth     ? GL_DEPTH_COMPONENT
                : kind == kindStencil ? GL_STENCIL_INDEX
                                      : GL_RGBA;
    if (!rowLoaded || x < 0 || x >= b->Width) return;
    if (kind == kindDepth) {
        p->D = b->ScanlineZ[x];
    } else if (kind == kindStencil) {
        p->Index = b->ScanlineS[x];
    } else {
        const GLuint c = b->ScanlineFBIN[x];
        p->R = (GLfloat)((c >> 16) & 0xFF) / 255.0f;
        p->G = (GLfloat)((c >> 8) & 0xFF) / 255.0f;
        p->B = (GLfloat)(c & 0xFF) / 255.0f;
        p->A = (GLfloat)(c >> 24) / 255.0f;
    }
}

// Index shift and offset on the fixed-point index, then the stencil map.
static void modifyIndex(__glContextRec *ctx, __glPixel *p) {
    const __glPixelTransferMode &t = ctx->state.pixel_transferMode;
    int64_t v = (int64_t)p->Index * 65536 + p->Fraction;
    if (t.IndexShift > 0) v *= (int64_t)1 << (t.IndexShift < 31 ? t.IndexShift : 31);
    if (t.IndexShift < 0) v >>= (-t.IndexShift < 62 ? -t.IndexShift : 62);
    p->Fraction = (GLint)(v & 0xFFFF);
    p->Index = (GLint)((GLuint)(uint64_t)(v >> 16) + (GLuint)t.IndexOffset);
    if (t.MapStencil) p->Index = __glMapIndex(ctx, GL_PIXEL_MAP_S_TO_S, p->Index, p->Fraction);
}

// True when the read transfer leaves colour and depth values as they are.
static bool identityTransfer(const __glPixelTransferMode &t) {
    return t.ScaleR == 1.0f && t.ScaleG == 1.0f && t.ScaleB == 1.0f && t.ScaleA == 1.0f &&
           t.ScaleD == 1.0f && t.BiasR == 0.0f && t.BiasG == 0.0f && t.BiasB == 0.0f &&
           t.BiasA == 0.0f && t.BiasD == 0.0f && !t.MapColor;
}

// The pixel-transfer operations of reads.
static void modifyPixel(__glContextRec *ctx, __glPixelKind kind, __glPixel *p) {
    const __glPixelTransferMode &t = ctx->state.pixel_transferMode;
    if (kind == kindStencil) {
        modifyIndex(ctx, p);
    } else if (kind == kindDepth) {
        p->D = clamp01(p->D * t.ScaleD + t.BiasD);
    } else {
        GLfloat *c[4] = {&p->R, &p->G, &p->B, &p->A};
        const GLfloat scale[4] = {t.ScaleR, t.ScaleG, t.ScaleB, t.ScaleA};
        const GLfloat bias[4] = {t.BiasR, t.BiasG, t.BiasB, t.BiasA};
        for (int k = 0; k < 4; k++) {
            GLfloat v = *c[k] * scale[k] + bias[k];
            if (t.MapColor) v = __glMapComponent(ctx, GL_PIXEL_MAP_R_TO_R + k, clamp01(v));
            *c[k] = clamp01(v);
        }
    }
}

// Luminance reads as the clamped sum of red, green and blue; the writer takes it from red.
static void foldLuminance(GLenum format, __glPixel *p) {
    if (format == GL_LUMINANCE || format == GL_LUMINANCE_ALPHA) p->R = clamp01(p->R + p->G + p->B);
}

// origin + offset, saturated: rectangles reaching past the integer range lie outside the window
// there anyway.
static GLint windowCoord(GLint origin, GLint offset) {
    const int64_t v = (int64_t)origin + offset;
    return v > INT32_MAX ? INT32_MAX : (GLint)v;
}

// Fills a tight image of (format, type): pixels are read, transferred and handed to the
// conversion library's writer a chunk at a time.
void __glDoReadPixels(__glContextRec *ctx, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                      GLenum type, GLvoid *pixels) {
    enum { chunk = 64 };
    const __glPixelKind kind = kindOfFormat(format);
    const bool modify = kind == kindStencil || !identityTransfer(ctx->state.pixel_transferMode);
    void *state = ctx->weaverPixelState;
    cvPixelFormat out;
    cvInitPixelFormat(&out);
    cvGLSetFormatAndType(&out, format, type);
    cvSetOutputFormat(state, &out);
    const size_t rowBytes = (size_t)__glImageSize(w, 1, format, type);
    const size_t groupBytes =
        (size_t)(__glBytesPerElement(type) * __glElementsPerGroup(format, type));
    GLubyte *image = static_cast<GLubyte *>(pixels);
    lockBuffers(ctx);
    for (GLint l = 0; l < h; l++) {
        const bool loaded =
            loadReadRow(ctx, bitsOfKind(kind), windowCoord(y, l), x, windowCoord(x, w));
        GLubyte *row = image + (size_t)l * rowBytes;
        for (GLint i = 0; i < w; i += chunk) {
            const GLint n = w - i < chunk ? w - i : chunk;
            __glPixel p[chunk];
            for (GLint k = 0; k < n; k++) {
                getPixel(ctx, kind, windowCoord(x, i + k), loaded, &p[k]);
                if (modify) modifyPixel(ctx, kind, &p[k]);
                foldLuminance(format, &p[k]);
            }
            cvGLWritePixelRow(state, p, n, row + (size_t)i * groupBytes);
        }
    }
    unlockBuffers(ctx);
}

GLint __glCheckReadPixelArgs(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                             GLenum type) {
    GLenum error = GL_NO_ERROR;
    const bool colorFormat = __glIsColorFormat(format);
    if (width < 0 || height < 0)
        error = GL_INVALID_VALUE;
    else if (__glPackedFormatError(format, type))
        error = GL_INVALID_OPERATION;
    else if ((format == GL_STENCIL_INDEX && !ctx->buffer.StencilEnabled) ||
             format == GL_COLOR_INDEX ||
             (format == GL_DEPTH_COMPONENT && !ctx->buffer.DepthEnabled))
        error = GL_INVALID_OPERATION;
    else if (!colorFormat && format != GL_STENCIL_INDEX && format != GL_DEPTH_COMPONENT)
        error = GL_INVALID_ENUM;
    else if (type == GL_BITMAP)
        error = GL_INVALID_OPERATION;
    else if (!__glIsPixelType(type))
        error = GL_INVALID_ENUM;
    if (error != GL_NO_ERROR) __glSetError(ctx, error);
    return error == GL_NO_ERROR;
}

// A temporary block of `bytes`; null (with GL_OUT_OF_MEMORY recorded) when it cannot be had.
static GLubyte *allocImage(__glContextRec *ctx, uint64_t bytes) {
    GLubyte *p = bytes <= (uint64_t)(PTRDIFF_MAX / 2)
                     ? static_cast<GLubyte *>(__glMalloc(ctx, (size_t)(bytes ? bytes : 1)))
                     : nullptr;
    if (!p) __glSetError(ctx, GL_OUT_OF_MEMORY);
    return p;
}

// glReadPixels of 8-bit colour from the software read path: rows swizzled straight into the
// application's memory. Pixels outside the frame buffer read as zero, as in the general path.
static bool readColorRows(__glContextRec *ctx, GLint x, GLint y, GLsizei w, GLsizei h,
                          GLenum format, GLenum type, GLvoid *pixels) {
    if (!byteColorRows(ctx, ctx->state.pixel_packModes, format, type) ||
        ctx->methods.readPixels != __glDoReadPixels)
        return false;
    const __glBufferMachine *b = &ctx->buffer;
    const int64_t end = (int64_t)x + w;
    const GLint lo = x < 0 ? 0 : x, hi = end > b->Width ? b->Width : (GLint)end;
    GLubyte *image = static_cast<GLubyte *>(pixels);
    lockBuffers(ctx);
    for (GLint l = 0; l < h; l++) {
        GLubyte *row = image + __glClientRowOffset(ctx->state.pixel_packModes, w, format, type, l);
        const int64_t line = (int64_t)y + l;
        const bool inside = line >= 0 && line < b->Height && lo < hi;
        if (!inside || !loadReadRow(ctx, GL_COLOR_BUFFER_BIT, (GLint)line, lo, hi)) {
            memset(row, 0, (size_t)w * 4);
            continue;
        }
        memset(row, 0, (size_t)(lo - x) * 4);
        rowToClient(row + (size_t)(lo - x) * 4, b->ScanlineFBIN + lo, hi - lo, format);
        memset(row + (size_t)(hi - x) * 4, 0, (size_t)(end - hi) * 4);
    }
    unlockBuffers(ctx);
    return true;
}

void __glim_ReadPixels(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height,
                       GLenum format, GLenum type, GLvoid *pixels) {
    if (!outsideBeginEnd(ctx) || !__glCheckReadPixelArgs(ctx, width, height, format, type)) return;
    const __glPixelPackModes &m = ctx->state.pixel_packModes;
    if (!__glPackAddress(ctx, __glClientImageBytes(m, width, height, format, type), &pixels))
        return;
    if (width == 0 || height == 0) return;
    if (readColorRows(ctx, x, y, width, height, format, type, pixels)) return;
    GLubyte *image = allocImage(ctx, __glImageSize(width, height, format, type));
    if (!image) return;
    ctx->methods.readPixels(ctx, x, y, width, height, format, type, image);
    __glEmptyImage(ctx, width, height, format, type, image, pixels);
    __glFree(ctx, image);
}

// ---- glCopyPixels ----------------------------------------------------------------------------

// The source rectangle clipped to the frame buffer; the skips say how much was cut at the start.
struct __glCopySource {
    GLint x, y, width, height, skipX, skipY;
};

// One axis of the source: the part of [origin, origin + size) inside [0, limit).
static bool clipAxis(GLint origin, GLsizei size, GLint limit, GLint *at, GLint *count,
                     GLint *skip) {
    const int64_t lo = origin < 0 ? 0 : origin, hi = (int64_t)origin + size;
    const int64_t end = hi < limit ? hi : limit;
    if (lo >= end) return false;
    *at = (GLint)lo, *count = (GLint)(end - lo), *skip = (GLint)(lo - origin);
    return true;
}

static bool clipSource(const __glContextRec *ctx, GLint x, GLint y, GLsizei w, GLsizei h,
                       __glCopySource *s) {
    return clipAxis(x, w, ctx->buffer.Width, &s->x, &s->width, &s->skipX) &&
           clipAxis(y, h, ctx->buffer.Height, &s->y, &s->height, &s->skipY);
}

// How each copy type is staged: buffer bits, bytes per pixel and the layout given to the library.
struct __glCopyLayout {
    GLbitfield bits;
    GLint bytes;
    GLenum format, type;
    __glPixelKind kind;
};

static __glCopyLayout copyLayout(GLenum type) {
    switch (type) {
    case GL_DEPTH: return {GL_DEPTH_BUFFER_BIT, 4, GL_DEPTH_COMPONENT, GL_FLOAT, kindDepth};
    case GL_STENCIL:
        return {GL_STENCIL_BUFFER_BIT, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, kindStencil};
    default: return {GL_COLOR_BUFFER_BIT, 4, GL_BGRA, GL_UNSIGNED_BYTE, kindColor};
    }
}

// Reads the whole source into a tight image, rows bottom to top.
static void readSourceImage(__glContextRec *ctx, const __glCopySource &s, const __glCopyLayout &l,
                            GLubyte *image) {
    const __glBufferMachine *b = &ctx->buffer;
    const size_t rowBytes = (size_t)s.width * (size_t)l.bytes;
    for (GLint r = 0; r < s.height; r++) {
        loadReadRow(ctx, l.bits, s.y + r, s.x, s.x + s.width);
        const void *row = l.kind == kindDepth     ? (const void *)(b->ScanlineZ + s.x)
                          : l.kind == kindStencil ? (const void *)(b->ScanlineS + s.x)
                                                  : (const void *)(b->ScanlineFBIN + s.x);
        memcpy(image + (size_t)r * rowBytes, row, rowBytes);
    }
}

static bool checkCopyArgs(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum type) {
    GLenum error = GL_NO_ERROR;
    if (width < 0 || height < 0)
        error = GL_INVALID_VALUE;
    else if ((type == GL_DEPTH && !ctx->buffer.DepthEnabled) ||
             (type == GL_STENCIL && !ctx->buffer.StencilEnabled))
        error = GL_INVALID_OPERATION;
    else if (type != GL_COLOR && type != GL_DEPTH && type != GL_STENCIL)
        error = GL_INVALID_ENUM;
    if (error != GL_NO_ERROR) __glSetError(ctx, error);
    return error == GL_NO_ERROR;
}

void __glim_CopyPixels(__glContextRec *ctx, GLint x, GLint y, GLsizei width, GLsizei height,
                       GLenum type) {
    if (!outsideBeginEnd(ctx) || !checkCopyArgs(ctx, width, height, type)) return;
    if (!drawsPixels(ctx, __glFeedbackCopyPixels)) return;
    __glCopySource s;
    __glPixelRect d;
    if (!clipSource(ctx, x, y, width, height, &s)) return;
    if (!destinationRect(ctx, s.skipX, s.skipY, s.width, s.height, &d)) return;
    const __glCopyLayout l = copyLayout(type);
    GLubyte *image = allocImage(ctx, (uint64_t)s.width * (uint64_t)s.height * (uint64_t)l.bytes);
    if (!image) return;
    readSourceImage(ctx, s, l, image);
    __glPixelPackModes tight = {GL_FALSE, GL_FALSE, 0, 0, 0, 1, 0, 0};
    setupConverter(ctx);
    setInput(ctx, tight, l.format, l.type);
    drawImage(ctx, l.kind, d, s.width, s.height, image);
    __glFree(ctx, image);
}
