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
    ctx->methods.bitmap(ctx, width, height, xorig, yorig, xmove, ymove, bitmap);
}

__glBitmap *__glAllocBitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig,
                            GLfloat yorig, GLfloat xmove, GLfloat ymove) {
    __glBitmap *b = static_cast<__glBitmap *>(__glMalloc(ctx, sizeof(__glBitmap)));
    if (!b) return nullptr;
    *b = {width, height, xorig, yorig, xmove, ymove};
    return b;
}

void __glDrawBitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig,
                    GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte *bitmap) {
    __glBitmap *record = __glAllocBitmap(ctx, width, height, xorig, yorig, xmove, ymove);
    const uint64_t bytes = __glImageSize(width, height, GL_COLOR_INDEX, GL_BITMAP);
    GLubyte *image = record && bytes <= (uint64_t)(PTRDIFF_MAX / 2)
                         ? static_cast<GLubyte *>(__glMalloc(ctx, (size_t)(bytes ? bytes : 1)))
                         : nullptr;
    if (image) {
        __glFillImage(ctx, width, height, GL_COLOR_INDEX, GL_BITMAP, bitmap, image);
        ctx->methods.renderBitmap(ctx, record, image);
    } else {
        __glSetError(ctx, GL_OUT_OF_MEMORY);
    }
    __glFree(ctx, image);
    __glFree(ctx, record);
}

// The part [first, last) of 0..n whose coordinates origin + k lie in [lo, hi).
static void clipRange(double origin, GLint n, double lo, double hi, GLint *first, GLint *last) {
    const double a = lo - origin > 0 ? lo - origin : 0, b = hi - origin < n ? hi - origin : n;
    *first = a < b ? (GLint)ceil(a) : 0;
    *last = a < b ? (GLint)ceil(b) : 0;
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
