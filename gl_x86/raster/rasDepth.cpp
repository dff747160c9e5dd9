// Depth tests of spans: one routine per function and write mode tests up to 64 pixels into a
// coverage mask of bits, four pixels at a time where SSE2 is there; the byte-mask routines of
// the general pipeline are built on it, so both pipelines compare and store the same values.
#include "context/context.h"
#include "raster/depth_bits.h"
#include <string.h>

namespace {

// Kept out of line: every caller runs the same instructions.
template <GLenum F, bool Write>
__attribute__((noinline)) uint64_t depthBits(GLfloat *row, GLfloat z0, GLfloat dz, GLint first,
                                             GLint n, uint64_t live) {
    return rasDepth::testBits<F, Write>(row, z0, dz, first, n, live);
}

uint64_t depthBitsNever(GLfloat *, GLfloat, GLfloat, GLint, GLint, uint64_t) { return 0; }

// The set mask bytes of n <= 64 as bits.
inline uint64_t maskBits(const GLubyte *mask, GLint n) {
    uint64_t bits = 0;
    for (GLint i = 0; i < n; i++) bits |= (uint64_t)(mask[i] != 0) << i;
    return bits;
}

template <GLenum F, bool Write>
void depthSpan(GLubyte *mask, GLfloat *depth, GLfloat z0, GLfloat dz, GLint n) {
    for (GLint k = 0; k < n; k += 64) {
        const GLint m = n - k < 64 ? n - k : 64;
        const uint64_t pass = depthBits<F, Write>(depth, z0, dz, k, m, maskBits(mask + k, m));
        for (GLint i = 0; i < m; i++) mask[k + i] = (GLubyte)(pass >> i & 1);
    }
}

}  // namespace

void scanlineDepthNeverNoWrite(GLubyte *mask, GLfloat *, GLfloat, GLfloat, GLint n) {
    memset(mask, 0, (size_t)n);
}
// Installed when the back end rounds depth values: rasScanlineDepth then tests by itself.
void scanlineDepthRound(GLubyte *, GLfloat *, GLfloat, GLfloat, GLint) {}

#define DEPTH_PAIR(name, f)                                                                   \
    void scanlineDepth##name##_CMOV(GLubyte *m, GLfloat *d, GLfloat z, GLfloat dz, GLint n) { \
        depthSpan<f, true>(m, d, z, dz, n);                                                   \
    }                                                                                         \
    void scanlineDepth##name##_NoWrite_CMOV(GLubyte *m, GLfloat *d, GLfloat z, GLfloat dz,    \
                                            GLint n) {                                        \
        depthSpan<f, false>(m, d, z, dz, n);                                                  \
    }
DEPTH_PAIR(Less, GL_LESS)
DEPTH_PAIR(Lequal, GL_LEQUAL)
DEPTH_PAIR(Equal, GL_EQUAL)
DEPTH_PAIR(Gequal, GL_GEQUAL)
DEPTH_PAIR(Greater, GL_GREATER)
DEPTH_PAIR(Notequal, GL_NOTEQUAL)
DEPTH_PAIR(Always, GL_ALWAYS)
#undef DEPTH_PAIR

// [function - GL_NEVER][write]
static const __glScanlineDepthProc depthProcs[8][2] = {
    {scanlineDepthNeverNoWrite, scanlineDepthNeverNoWrite},
    {scanlineDepthLess_NoWrite_CMOV, scanlineDepthLess_CMOV},
    {scanlineDepthEqual_NoWrite_CMOV, scanlineDepthEqual_CMOV},
    {scanlineDepthLequal_NoWrite_CMOV, scanlineDepthLequal_CMOV},
    {scanlineDepthGreater_NoWrite_CMOV, scanlineDepthGreater_CMOV},
    {scanlineDepthNotequal_NoWrite_CMOV, scanlineDepthNotequal_CMOV},
    {scanlineDepthGequal_NoWrite_CMOV, scanlineDepthGequal_CMOV},
    {scanlineDepthAlways_NoWrite_CMOV, scanlineDepthAlways_CMOV}};

#define DEPTH_BITS_PAIR(f) \
    { depthBits<f, false>, depthBits<f, true> }
static const __glDepthBitsProc depthBitsProcs[8][2] = {
    {depthBitsNever, depthBitsNever}, DEPTH_BITS_PAIR(GL_LESS),    DEPTH_BITS_PAIR(GL_EQUAL),
    DEPTH_BITS_PAIR(GL_LEQUAL),       DEPTH_BITS_PAIR(GL_GREATER), DEPTH_BITS_PAIR(GL_NOTEQUAL),
    DEPTH_BITS_PAIR(GL_GEQUAL),       DEPTH_BITS_PAIR(GL_ALWAYS)};
#undef DEPTH_BITS_PAIR

void rasPickDepthProcs(__glContextRec *ctx) {
    __glSoftScanProcs *p = &ctx->softScanProcs;
    const rasState *s = &ctx->state;
    const GLuint f = s->depth_TestFunction - GL_NEVER;
    const GLint write = s->depth_WriteEnabled ? 1 : 0;
    p->depthBits = depthBitsProcs[f < 8 ? f : 0][write];
    p->scanlineDepth =
        ctx->procs.roundZValue ? scanlineDepthRound : depthProcs[f < 8 ? f : 0][write];
}
