// The fused span: the depth test to a coverage mask of bits first, then, if any pixel is left,
// the colour walk (kept for combining units that read it), the texture units and blending, stored
// straight into the colour buffer with no row staging. Validation picks it only for the states it
// handles; it computes what rasProcessScanline computes, through the same routines.
#include "context/context.h"
#include "raster/color_walk.h"
#include "raster/depth_bits.h"
#include "raster/direct_rows.h"
#include "raster/span_clip.h"
#include "raster/triangle_walk.h"

namespace {

// Longer spans (wider buffers) take the general pipeline.
const GLint maxWords = 32;

// The rest of a span once its cover is known (all: every pixel passed): the colour walk, the
// texture units and blending, and the store of the covered pixels of row.
void finishSpan(__glContextRec *ctx, const __glFragment *frag, const __glShade *sh, GLint x0,
                GLint n, GLuint *row, const uint64_t *cover, bool all) {
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    const GLint st = p->processorNeeds;
    const GLfloat adv = (GLfloat)(x0 - frag->x);
    GLuint *dst = row + x0;
    if (all && !(st & (ST_TEXTURE | ST_BLEND)))
        return rasSpanColors(dst, &frag->color_R, sh, adv, n);
    __glBufferMachine *b = &ctx->buffer;
    GLuint *fb = b->ScanlineFB + x0;
    rasSpanColors(fb, &frag->color_R, sh, adv, n);
    if (st & ST_PRIMARY) memcpy(b->ScanlinePrimary + x0, fb, (size_t)n * sizeof(GLuint));
    for (GLint k = 0; k < p->textureUnits; k++)
        p->textureSpan[k](ctx, p->textureUnit[k], frag, sh, x0, n);
    if (st & ST_BLEND) {
        b->ScanlineFBIN = row;
        rasScanlineBlend(ctx, x0, n);
    }
    if (all)
        memcpy(dst, fb, (size_t)n * sizeof(GLuint));
    else
        rasDirect::storeCovered(dst, fb, cover, n);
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
            cover[w] =
                ctx->softScanProcs.depthBits(depth, z, sh->dzdx, k, m, rasDirect::wordOfAll(m));
            any |= cover[w];
            all = all && cover[w] == rasDirect::wordOfAll(m);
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
    uint64_t cover = rasDirect::wordOfAll(n);
    if (depth) {
        const GLfloat z = frag->z + (GLfloat)(x0 - frag->x) * sh->dzdx;
        cover = ctx->softScanProcs.depthBits(depth, z, sh->dzdx, 0, n, cover);
        if (!cover) return;
    }
    finishSpan(ctx, frag, sh, x0, n, row, &cover, cover == rasDirect::wordOfAll(n));
}

void rasDirectPipelineSpan(__glContextRec *ctx, const __glShade *sh, const GLfloat *rgbaz, GLint x0,
                           GLint y, GLint n) {
    __glFragment frag;
    frag.color_R = rgbaz[AR], frag.color_G = rgbaz[AG], frag.color_B = rgbaz[AB];
    frag.color_A = rgbaz[AA], frag.z = rgbaz[AZ], frag.x = x0, frag.y = y;
    ctx->buffer.ScanlineY = y;
    rasFastScanline(ctx, &frag, sh, n);
}
