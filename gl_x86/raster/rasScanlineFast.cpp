// The fused span: the depth test to a coverage mask of bits first, then, if any pixel is left,
// the colour walk (kept for combining units that read it), the texture units and blending, stored
// straight into the colour buffer with no row staging. Validation picks it only for the states it
// handles; it computes what rasProcessScanline computes, through the same routines.
#include "context/context.h"
#include "raster/color_walk.h"
#include "raster/depth_bits.h"
#include "raster/span_clip.h"
#include "raster/triangle_walk.h"
#include <string.h>

namespace {

// Longer spans (wider buffers) take the general pipeline.
const GLint maxWords = 32;

// v is not 0. Where registers have 32 bits, one scan per half instead of a library call.
inline GLint countTrailingZeros(uint64_t v) {
    if constexpr (sizeof(size_t) >= sizeof(uint64_t)) return __builtin_ctzll(v);
    const GLuint low = (GLuint)v;
    return low ? __builtin_ctz(low) : 32 + __builtin_ctz((GLuint)(v >> 32));
}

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
    if (st & ST_PRIMARY) memcpy(b->ScanlinePrimary + x0, fb, (size_t)n * sizeof(GLuint));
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

// The colour steps of a triangle's spans of up to 64 pixels, worked out once.
#ifdef __SSE2__
typedef rasColor::TriangleSteps ColorSteps;
inline ColorSteps colorSteps(const __glShade *sh) {
    const GLfloat left = sh->dxAC < sh->dxBC ? sh->dxAC : sh->dxBC;
    const GLfloat right = sh->dxAC > sh->dxBC ? sh->dxAC : sh->dxBC;
    const GLfloat width = (right > 0.0f ? right : 0.0f) - (left < 0.0f ? left : 0.0f) + 2.0f;
    return rasColor::triangleSteps(&sh->drdx, width < 64.0f ? width : 64.0f);
}
inline bool walkColors(GLuint *dst, const GLfloat *rgba, const ColorSteps &steps, GLint n) {
    return rasColor::walkSpan(dst, rgba, steps, n);
}
#else
struct ColorSteps {};
inline ColorSteps colorSteps(const __glShade *) { return {}; }
inline bool walkColors(GLuint *, const GLfloat *, const ColorSteps &, GLint) { return false; }
#endif

// The colours of a span of a triangle straight into dst.
inline void colorsInto(GLuint *dst, const GLfloat *rgba, const __glShade *sh, GLint n,
                       const ColorSteps &steps) {
    if (!walkColors(dst, rgba, steps, n)) rasSpanColors(dst, rgba, sh, 0.0f, n);
}

// A span the direct rows leave to the fused span procedure (longer than one mask word, or no
// software colour buffer).
void pipelineSpan(__glContextRec *ctx, const __glShade *sh, const GLfloat *rgbaz, GLint x0, GLint y,
                  GLint n) {
    __glFragment frag;
    frag.color_R = rgbaz[AR], frag.color_G = rgbaz[AG], frag.color_B = rgbaz[AB];
    frag.color_A = rgbaz[AA], frag.z = rgbaz[AZ], frag.x = x0, frag.y = y;
    ctx->buffer.ScanlineY = y;
    rasFastScanline(ctx, &frag, sh, n);
}

// The rows of a triangle for one depth function and write mode (F 0: no depth test), each span
// tested and coloured straight in the buffers. With SSE2 the test is the storing routine's own
// code inline; without, the shared routine is called.
template <GLenum F, bool Write>
void directRows(__glContextRec *ctx, const rasTriangleWalk *w, GLint lo, GLint hi) {
    const __glBufferMachine *b = &ctx->buffer;
    // The buffers, read once: the stores below could otherwise be taken to change them.
    GLuint *const color = ctx->state.drawBuffer == GL_BACK ? b->ColorBack : b->ColorFront;
    GLfloat *const depths = b->Depth;
    GLuint *const scratch = b->ScanlineFB;
    const ptrdiff_t pitch = b->ColorPitch, depthPitch = b->Width;
    const __glShade *sh = &w->sh;
    const ColorSteps steps = colorSteps(sh);
    const GLfloat dz = sh->dzdx, zeroStep = 0.0f * dz;  // as the span procedures start the depth
    if (lo < 0) lo = 0;                                 // rows outside the buffer draw nothing
    if (hi > b->Height) hi = b->Height;
    rasForEachSpan(ctx, w, lo, hi, [&](GLint y, GLint x0, GLint n) {
        GLfloat rgbaz[NATTR];
        rasEvalPlanes(w, AS, x0, y, rgbaz);  // colour and depth alone
        if (n > 64 || !color) return pipelineSpan(ctx, sh, rgbaz, x0, y, n);
        GLuint *dst = color + y * pitch + x0;
        uint64_t cover = wordOfAll(n);
        if constexpr (F != 0) {
            GLfloat *depth = depths + y * depthPitch + x0;
            const GLfloat z = rgbaz[AZ] + zeroStep;
#ifdef __SSE2__
            cover = n <= 4 ? rasDepth::testQuadBits<F, Write>(depth, z, dz, n)
                           : rasDepth::testBits<F, Write>(depth, z, dz, 0, n, cover);
#else
            cover = ctx->softScanProcs.depthBits(depth, z, dz, 0, n, cover);
#endif
            if (!cover) return;
        }
        if (cover == wordOfAll(n)) return colorsInto(dst, rgbaz, sh, n, steps);
        GLuint *fb = scratch + x0;
        colorsInto(fb, rgbaz, sh, n, steps);
        storeCovered(dst, fb, &cover, n);
    });
}

#define DIRECT_PAIR(f) \
    { directRows<f, false>, directRows<f, true> }
// [no test, then function - GL_NEVER + 1][write]
const __glTriangleRowsProc directRowProcs[9][2] = {
    DIRECT_PAIR(0),           DIRECT_PAIR(GL_NEVER),  DIRECT_PAIR(GL_LESS),
    DIRECT_PAIR(GL_EQUAL),    DIRECT_PAIR(GL_LEQUAL), DIRECT_PAIR(GL_GREATER),
    DIRECT_PAIR(GL_NOTEQUAL), DIRECT_PAIR(GL_GEQUAL), DIRECT_PAIR(GL_ALWAYS)};
#undef DIRECT_PAIR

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

__glTriangleRowsProc rasPickDirectRows(const __glContextRec *ctx) {
    const __glSoftScanProcs *p = &ctx->softScanProcs;
    if (!p->fastScanline || (p->processorNeeds & (ST_TEXTURE | ST_BLEND))) return nullptr;
    if (!(p->processorNeeds & ST_DEPTH)) return directRowProcs[0][0];
    const GLuint f = ctx->state.depth_TestFunction - GL_NEVER;
    return directRowProcs[f < 8 ? f + 1 : 1][ctx->state.depth_WriteEnabled ? 1 : 0];
}
