// Mipmap generation: with GL_GENERATE_MIPMAP_SGIS set, every change to the base level's image
// rebuilds the levels below it, each a box-filtered halving of the one above.
#include "texture/texture_image.h"
#include <string.h>

namespace {

// The two source texels (along one axis) that destination texel i of a halved level covers;
// the border (-1 and n) reduces to the border.
struct Pair {
    GLint a, b;
};

Pair sourcePair(GLint i, GLint dn, GLint sn) {
    if (i < 0) return {-1, -1};
    if (i >= dn) return {sn, sn};
    const GLint a = sn > 1 ? 2 * i : 0;
    return {a, a + 1 < sn ? a + 1 : a};
}

// Level `to` becomes the reduction of level `from`: the average of the (up to) 2 x 2 texels each
// texel covers, border texels included.
void reduceLevel(const __glTextureLevel &from, __glTextureLevel *to, GLint dim) {
    const GLint bytes = from.bytesPerTexel, b = from.border;
    const GLint rows = dim == 2 ? to->height : 1, fromRows = dim == 2 ? from.height2 : 1;
    const GLint toRows = dim == 2 ? to->height2 : 1;
    for (GLint y = 0; y < rows; y++) {
        const Pair py = dim == 2 ? sourcePair(y - b, toRows, fromRows) : Pair{-b, -b};
        for (GLint x = 0; x < to->width; x++) {
            const Pair px = sourcePair(x - b, to->width2, from.width2);
            const GLubyte *t[4] = {
                from.data + ((size_t)(py.a + b) * from.width + (px.a + b)) * bytes,
                from.data + ((size_t)(py.a + b) * from.width + (px.b + b)) * bytes,
                from.data + ((size_t)(py.b + b) * from.width + (px.a + b)) * bytes,
                from.data + ((size_t)(py.b + b) * from.width + (px.b + b)) * bytes};
            GLubyte *out = to->data + ((size_t)y * to->width + x) * bytes;
            for (GLint c = 0; c < bytes; c++)
                out[c] = (GLubyte)((t[0][c] + t[1][c] + t[2][c] + t[3][c] + 2) / 4);
        }
    }
}

}  // namespace

void __glGenerateMipmaps(__glContextRec *ctx, __glTexture *tex) {
    // 3D levels are not generated: their images stay as the program gives them.
    if (!tex->generateMipmap || tex->baseLevel >= __GL_MAX_TEXTURE_LEVELS || tex->dim == 3) return;
    const GLint dim = tex->dim, base = tex->baseLevel;
    const __glTextureLevel &lb = tex->level[base];
    if (!lb.data) return;  // kept by a back-end, or empty
    const int64_t last = __glLastMipmapLevel(tex);
    const GLint q = last < __GL_MAX_TEXTURE_LEVELS ? (GLint)last : __GL_MAX_TEXTURE_LEVELS - 1;
    for (GLint k = base + 1; k <= q; k++) {
        const __glTextureLevel &from = tex->level[k - 1];
        __glTextureLevel *to = &tex->level[k];
        const GLint b = from.border;
        const GLint w = from.width2 > 1 ? from.width2 / 2 : 1;
        const GLint h = dim == 2 ? (from.height2 > 1 ? from.height2 / 2 : 1) : 1;
        __glDescribeLevel(to, lb.requestedFormat, w + 2 * b, h + 2 * b, b);
        if (!__glAllocateLevel(ctx, to, dim)) return;
        reduceLevel(from, to, dim);
    }
}
