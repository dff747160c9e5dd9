// glBitmap: unpacking the application's bitmap and drawing it at the raster position.
#include <math.h>

#include <cmath>
#include "raster/bitmap.h"
#include "context/context.h"
#include "context/context_init.h"
#include "select/feedback.h"
#include "api/handlers.h"
#include "pixel/image.h"
#include "pixel/pixel.h"
#include "transform/bufobj.h"

void __glim_Bitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                   GLfloat xmove, GLfloat ymove, const GLubyte *bitmap) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return;
    }
    if (width < 0 || height < 0) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return;
    }
    const uint64_t bytes = __glClientImageBytes(ctx->state.pixel_unpackModes, width, height,
                                                GL_COLOR_INDEX, GL_BITMAP);
    if (!__glUnpackAddress(ctx, bytes, &bitmap)) return;
    ctx->methods.bitmap(ctx, width, height, xorig, yorig, xmove, ymove, bitmap);
}

__glBitmap *__glAllocBitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig,
                            GLfloat yorig, GLfloat xmove, GLfloat ymove) {
    __glBitmap *b = static_cast<__glBitmap *>(__glMalloc(ctx, sizeof(__glBitmap)));
    if (!b) return nullptr;
    *b = {width, height, xorig, yorig, xmove, ymove};
    return b;
}

// The part [first, last) of 0..n whose coordinates origin + k lie in [lo, hi).
static void clipRange(double origin, GLint n, double lo, double hi, GLint *first, GLint *last) {
    const double a = lo - origin > 0 ? lo - origin : 0, b = hi - origin < n ? hi - origin : n;
    *first = a < b ? (GLint)ceil(a) : 0;
    *last = a < b ? (GLint)ceil(b) : 0;
}

// The rows and columns of a width x height bitmap at the raster position that land inside the
// window; none unless it is drawn (render mode, valid raster position, finite coordinates).
struct __glBitmapPart {
    GLint c0, c1, r0, r1;
};

static __glBitmapPart visiblePart(const __glContextRec *ctx, GLsizei width, GLsizei height,
                                  GLfloat xorig, GLfloat yorig) {
    __glBitmapPart p = {0, 0, 0, 0};
    if (ctx->renderMode != GL_RENDER || !__glRasterPosValid(ctx)) return p;
    const rasState *s = &ctx->state;
    const GLint i = __GL_BATCH_RASTERPOS;
    const double x0 = floor((double)ctx->vertices.WindowX[i] - xorig);
    const double y0 = floor((double)ctx->vertices.WindowY[i] - yorig);
    if (!std::isfinite(x0) || !std::isfinite(y0)) return p;
    clipRange(x0, width, s->transformClipX0, s->transformClipX1, &p.c0, &p.c1);
    clipRange(y0, height, s->transformClipY0, s->transformClipY1, &p.r0, &p.r1);
    if (p.c0 >= p.c1 || p.r0 >= p.r1) p = {0, 0, 0, 0};
    return p;
}

// Only the visible part is unpacked (a bitmap may be far larger than the window); the origin
// moves with it, so its pixels land where the whole bitmap's would.
void __glDrawBitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig,
                    GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte *bitmap) {
    __glBitmapPart part = visiblePart(ctx, width, height, xorig, yorig);
    const __glPixelPackModes &u = ctx->state.pixel_unpackModes;
    if ((int64_t)u.SkipLines + part.r0 > INT32_MAX || (int64_t)u.SkipPixels + part.c0 > INT32_MAX)
        part = {0, 0, 0, 0};  // no client buffer reaches that far
    const GLsizei w = part.c1 - part.c0, h = part.r1 - part.r0;
    __glBitmap *record = __glAllocBitmap(ctx, w, h, xorig - (GLfloat)part.c0,
                                         yorig - (GLfloat)part.r0, xmove, ymove);
    const uint64_t bytes = __glImageSize(w, h, GL_COLOR_INDEX, GL_BITMAP);
    GLubyte *image =
        record ? static_cast<GLubyte *>(__glMalloc(ctx, (size_t)(bytes ? bytes : 1))) : nullptr;
    if (image) {
        __glPixelPackModes &m = ctx->state.pixel_unpackModes;
        const __glPixelPackModes whole = m;
        if (m.LineLength == 0) m.LineLength = width;
        m.SkipLines += part.r0, m.SkipPixels += part.c0;
        __glFillImage(ctx, w, h, GL_COLOR_INDEX, GL_BITMAP, bitmap, image);
        m = whole;
        ctx->methods.renderBitmap(ctx, record, image);
    } else {
        __glSetError(ctx, GL_OUT_OF_MEMORY);
    }
    __glFree(ctx, image);
    __glFree(ctx, record);
}

// Draws the set bits of the image with the raster colour and depth; rows and columns outside
// the window are skipped without being visited.
static void drawBits(__glContextRec *ctx, const __glBitmap *b, const GLubyte *image) {
    const __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    const GLint i = __GL_BATCH_RASTERPOS;
    const double x0 = floor((double)v->WindowX[i] - b->Xbo);
    const double y0 = floor((double)v->WindowY[i] - b->Ybo);
    const GLfloat z = v->WindowZ[i];
    if (!std::isfinite(x0) || !std::isfinite(y0)) return;
    const size_t rowBytes = ((size_t)b->width + 7) / 8;
    GLint r0, r1, c0, c1;
    clipRange(y0, b->height, s->transformClipY0, s->transformClipY1, &r0, &r1);
    clipRange(x0, b->width, s->transformClipX0, s->transformClipX1, &c0, &c1);
    for (GLint r = r0; r < r1; r++) {
        const GLubyte *row = image + (size_t)r * rowBytes;
        for (GLint c = c0; c < c1; c++) {
            if (!(row[c >> 3] & (0x80u >> (c & 7)))) continue;
            GLfloat colour[4];
            __glRasterColor(ctx, colour);
            __glDrawFragment(ctx, (GLint)(x0 + c), (GLint)(y0 + r), colour, z);
        }
    }
}

void __glRenderBitmap(__glContextRec *ctx, const __glBitmap *b, const GLubyte *image) {
    if (!__glRasterPosValid(ctx)) return;
    if (ctx->renderMode == GL_FEEDBACK) __glFeedbackBitmap(ctx, __GL_BATCH_RASTERPOS);
    if (ctx->renderMode == GL_RENDER) {
        if (ctx->procs.bufferLock) ctx->procs.bufferLock(ctx);
        drawBits(ctx, b, image);
        if (ctx->procs.bufferUnlock) ctx->procs.bufferUnlock(ctx);
    }
    ctx->vertices.WindowX[__GL_BATCH_RASTERPOS] += b->Xbi;
    ctx->vertices.WindowY[__GL_BATCH_RASTERPOS] += b->Ybi;
}
