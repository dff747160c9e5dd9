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

}  // namespace

void rasFastScanline(__glContextRec *ctx, __glFragment *frag, const __glShade *sh, GLint count) {
    GLint x0, x1;
    if (!rasClipSpan(ctx, frag, count, &x0, &x1)) return;
    const GLint n = x1 - x0;
    __glBufferMachine *b = &ctx->buffer;
    const rasState *s = &ctx->state;
    GLuint *row = s->drawBuffer == GL_BACK ? b->ColorBack : b->ColorFront;
    if (n > 64 * maxWords || !row) return rasProcessScanline(ctx, frag, sh, count);
    row = rasColorRow(b, row, b->ScanlineY);
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    const GLint st = p->processorNeeds;
    const GLfloat adv = (GLfloat)(x0 - frag->x);

    uint64_t cover[maxWords];
    bool all = true;
    if (st & ST_DEPTH) {
        GLfloat *depth = b->Depth + (size_t)b->ScanlineY * (size_t)b->Width + x0;
        const GLfloat z = frag->z + adv * sh->dzdx;
        uint64_t any = 0;
        for (GLint w = 0, k = 0; k < n; w++, k += 64) {
            const GLint m = n - k < 64 ? n - k : 64;
            cover[w] = p->depthBits(depth, z, sh->dzdx, k, m, wordOfAll(m));
            any |= cover[w];
            all = all && cover[w] == wordOfAll(m);
        }
        if (!any) return;
    }
    GLuint *dst = row + x0;
    if (all && !(st & (ST_TEXTURE | ST_BLEND))) return rasSpanColors(dst, frag, sh, adv, n);
    if (all)
        for (GLint w = 0, k = 0; k < n; w++, k += 64) cover[w] = wordOfAll(n - k);
    GLuint *fb = b->ScanlineFB + x0;
    rasSpanColors(fb, frag, sh, adv, n);
    for (GLint k = 0; k < p->textureUnits; k++)
        p->textureSpan[k](ctx, p->textureUnit[k], frag, sh, x0, n);
    if (st & ST_BLEND) {
        b->ScanlineFBIN = row;
        rasScanlineBlend(ctx, x0, n);
    }
    storeCovered(dst, fb, cover, n);
}
