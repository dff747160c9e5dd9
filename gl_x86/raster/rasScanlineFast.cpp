// The fused span: the depth test to a coverage mask of bits first, then, if any pixel is left,
// the colour walk, the texture units and blending, stored straight into the colour buffer with
// no row staging. Validation picks it only for the states it handles; it computes what
// rasProcessScanline computes, through the same routines.
#include "context/context.h"
#include "raster/span_clip.h"
#include <string.h>

namespace {

// Longer spans (wider buffers) take the general pipeline.
const GLint maxWords = 32;

inline GLint countTrailingZeros(uint64_t v) { return __builtin_ctzll(v); }

// Copies the covered pixels of fb to dst, 64 pixels a word of cover.
inline void storeCovered(GLuint *dst, const GLuint *fb, const uint64_t *cover, GLint n) {
    for (GLint w = 0, k = 0; k < n; w++, k += 64) {
        uint64_t bits = cover[w];
        if (~bits == 0) {
            memcpy(dst + k, fb + k, 64 * sizeof(GLuint));
            continue;
        }
        for (; bits; bits &= bits - 1) {
            const GLint i = k + countTrailingZeros(bits);
            dst[i] = fb[i];
        }
    }
}

// All n pixels covered, from bit 0 up.
inline uint64_t wordOfAll(GLint n) { return n >= 64 ? ~(uint64_t)0 : ((uint64_t)1 << n) - 1; }

// The rest of a span once its cover is known (all: every pixel passed): the colour walk, the
// texture units and blending, and the store of the covered pixels of row.
void finishSpan(__glContextRec *ctx, const __glFragment *frag, const __glShade *sh, GLint x0,
                GLint n, GLuint *row, uint64_t *cover, bool all) {
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    const GLint st = p->processorNeeds;
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    GLuint *dst = row + x0;
    if (all && !(st & (ST_TEXTURE | ST_BLEND)))
        return rasSpanColors(dst, &frag->color_R, sh, adv, n);
    if (all)
        for (GLint w = 0, k = 0; k < n; w++, k += 64) cover[w] = wordOfAll(n - k);
    __glBufferMachine *b = &ctx->buffer;
    GLuint *fb = b->ScanlineFB + x0;
    rasSpanColors(fb, &frag->color_R, sh, adv, n);
    for (GLint k = 0; k < p->textureUnits; k++)
        p->textureSpan[k](ctx, p->textureUnit[k], frag, sh, x0, n);
    if (st & ST_BLEND) {
        b->ScanlineFBIN = row;
        rasScanlineBlend(ctx, x0, n);
    }
    storeCovered(dst, fb, cover, n);
}

// A span longer than one mask word, depth-tested a word at a time.
void longSpan(__glContextRec *ctx, const __glFragment *frag, const __glShade *sh, GLint x0, GLint n,
              GLuint *row, GLfloat *depth) {
    uint64_t cover[maxWords];
    bool all = true;
    if (depth) {
        const GLfloat z = frag->z + (GLfloat)(x0 - frag->x) * sh->dzdx;
        uint64_t any = 0;
        for (GLint w = 0, k = 0; k < n; w++, k += 64) {
            const GLint m = n - k < 64 ? n - k : 64;
            cover[w] = ctx->softScanProcs.depthBits(depth, z, sh->dzdx, k, m, wordOfAll(m));
            any |= cover[w];
            all = all && cover[w] == wordOfAll(m);
        }
        if (!any) return;
    }
    finishSpan(ctx, frag, sh, x0, n, row, cover, all);
}

}  // namespace

void rasFastScanline(__glContextRec *ctx, __glFragment *frag, const __glShade *sh, GLint count) {
    GLint x0, x1;
    if (!rasClipSpan(ctx, frag, count, &x0, &x1)) return;
    const GLint n = x1 - x0;
    __glBufferMachine *b = &ctx->buffer;
    GLuint *row = ctx->state.drawBuffer == GL_BACK ? b->ColorBack : b->ColorFront;
    if (n > 64 * maxWords || !row) return rasProcessScanline(ctx, frag, sh, count);
    const GLint y = b->ScanlineY;
    row = rasColorRow(b, row, y);
    GLfloat *depth = ctx->softScanProcs.processorNeeds & ST_DEPTH
                         ? b->Depth + (size_t)y * (size_t)b->Width + x0
                         : nullptr;
    if (n > 64) return longSpan(ctx, frag, sh, x0, n, row, depth);
    uint64_t cover = wordOfAll(n);
    if (depth) {
        const GLfloat z = frag->z + (GLfloat)(x0 - frag->x) * sh->dzdx;
        cover = ctx->softScanProcs.depthBits(depth, z, sh->dzdx, 0, n, cover);
        if (!cover) return;
    }
    finishSpan(ctx, frag, sh, x0, n, row, &cover, cover == wordOfAll(n));
}

void rasDirectSpan(__glContextRec *ctx, const __glShade *sh, const GLfloat *rgbaz, GLint x0,
                   GLint y, GLint n) {
    __glBufferMachine *b = &ctx->buffer;
    GLuint *row = ctx->state.drawBuffer == GL_BACK ? b->ColorBack : b->ColorFront;
    if (n > 64 || !row || y < 0 || y >= b->Height) {
        __glFragment frag;
        frag.color_R = rgbaz[0], frag.color_G = rgbaz[1], frag.color_B = rgbaz[2];
        frag.color_A = rgbaz[3], frag.z = rgbaz[4], frag.x = x0, frag.y = y;
        b->ScanlineY = y;
        return rasFastScanline(ctx, &frag, sh, n);
    }
    GLuint *dst = rasColorRow(b, row, y) + x0;
    uint64_t cover = wordOfAll(n);
    if (ctx->softScanProcs.processorNeeds & ST_DEPTH) {
        GLfloat *depth = b->Depth + (size_t)y * (size_t)b->Width + x0;
        cover =
            ctx->softScanProcs.depthBits(depth, rgbaz[4] + 0.0f * sh->dzdx, sh->dzdx, 0, n, cover);
        if (!cover) return;
    }
    if (cover == wordOfAll(n)) return rasSpanColors(dst, rgbaz, sh, 0.0f, n);
    GLuint *fb = b->ScanlineFB + x0;
    rasSpanColors(fb, rgbaz, sh, 0.0f, n);
    storeCovered(dst, fb, &cover, n);
}
