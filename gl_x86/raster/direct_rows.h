// The direct rows of a set-up triangle: where the fused span has colour and depth alone to do,
// each span of the walk is depth-tested and coloured straight in the buffers; and the pieces
// the narrow triangles' direct fill shares with them.
#pragma once
#include <string.h>

#include "context/context.h"
#include "raster/color_walk.h"
#include "raster/depth_bits.h"
#include "raster/triangle_walk.h"

// A span the direct rows leave to the fused span procedure (longer than one mask word, or no
// software colour buffer); rgbaz holds the colour and depth of its first pixel.
void rasDirectPipelineSpan(__glContextRec *ctx, const __glShade *sh, const GLfloat *rgbaz, GLint x0,
                           GLint y, GLint n);

namespace rasDirect {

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

// The colour steps of a triangle's spans of up to 64 pixels, worked out once.
#ifdef __SSE2__
typedef rasColor::TriangleSteps ColorSteps;
// From the differences of x to vertex c and the R, G, B, A steps per pixel.
inline ColorSteps colorSteps(GLfloat dxAC, GLfloat dxBC, const GLfloat *step) {
    const GLfloat left = dxAC < dxBC ? dxAC : dxBC;
    const GLfloat right = dxAC > dxBC ? dxAC : dxBC;
    const GLfloat width = (right > 0.0f ? right : 0.0f) - (left < 0.0f ? left : 0.0f) + 2.0f;
    return rasColor::triangleSteps(step, width < 64.0f ? width : 64.0f);
}
inline ColorSteps colorSteps(const __glShade *sh) {
    return colorSteps(sh->dxAC, sh->dxBC, &sh->drdx);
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

// The rows [lo, hi) of a triangle for one depth function and write mode (F 0: no depth test).
// With SSE2 the test is the storing routine's own code inline; without, the shared routine is
// called.
template <GLenum F, bool Write>
void rows(__glContextRec *ctx, const rasTriangleWalk *w, GLint lo, GLint hi) {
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
    rasForEachSpan(ctx, &w->rows, lo, hi, [&](GLint y, GLint x0, GLint n) {
        GLfloat rgbaz[NATTR];
        rasEvalPlanes(w, AS, x0, y, rgbaz);  // colour and depth alone
        if (n > 64 || !color) return rasDirectPipelineSpan(ctx, sh, rgbaz, x0, y, n);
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

}  // namespace rasDirect

// A triangle of the direct rows' state through a set-up record (rasTriangle.cpp).
void rasFillDirectRows(__glContextRec *ctx, const rasSortedTriangle *t);

// Whether the direct fill draws a triangle of the direct rows' state: one whose spans all fit
// one mask word, into a colour buffer in memory.
static inline bool rasDirectFillApplies(const __glContextRec *ctx, const rasSortedTriangle &t) {
    const GLfloat lo = t.xa < t.xb ? t.xa : t.xb, hi = t.xa < t.xb ? t.xb : t.xa;
    const GLfloat left = lo < t.xc ? lo : t.xc, right = hi > t.xc ? hi : t.xc;
    const __glBufferMachine *b = &ctx->buffer;
    return right - left < 62.0f &&
           (ctx->state.drawBuffer == GL_BACK ? b->ColorBack : b->ColorFront) != nullptr;
}
