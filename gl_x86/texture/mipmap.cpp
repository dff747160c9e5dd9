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

// The extent of a level along each axis: stored texels (border included) and texels inside the
// border; 1 and 1 along the axes the texture lacks, which then always read the first texel.
struct Axes {
    GLint stored[3], inner[3];
};

Axes axesOf(const __glTextureLevel &l, GLint dim) {
    Axes a = {{l.width, 1, 1}, {l.width2, 1, 1}};
    if (dim >= 2) a.stored[1] = l.height, a.inner[1] = l.height2;
    if (dim == 3) a.stored[2] = l.depth, a.inner[2] = l.depth2;
    return a;
}

// Level `to` becomes the reduction of level `from`: the average of the (up to) 2 x 2 x 2 texels
// each texel covers, border texels included. Along an axis the texture lacks both texels of a
// pair are the same, which leaves the average of the others.
void reduceLevel(const __glTextureLevel &from, __glTextureLevel *to, GLint dim) {
    const GLint bytes = from.bytesPerTexel, b = from.border;
    const Axes f = axesOf(from, dim), t = axesOf(*to, dim);
    const GLint lb = dim >= 2 ? b : 0, ib = dim == 3 ? b : 0;  // borders along t and r
    for (GLint z = 0; z < t.stored[2]; z++) {
        const Pair pz = sourcePair(z - ib, t.inner[2], f.inner[2]);
        for (GLint y = 0; y < t.stored[1]; y++) {
            const Pair py = sourcePair(y - lb, t.inner[1], f.inner[1]);
            for (GLint x = 0; x < t.stored[0]; x++) {
                const Pair px = sourcePair(x - b, t.inner[0], f.inner[0]);
                const GLubyte *src[8];
                for (int k = 0; k < 8; k++) {
                    const size_t i = (size_t)((k & 1) ? px.b : px.a) + b,
                                 j = (size_t)((k & 2) ? py.b : py.a) + lb,
                                 m = (size_t)((k & 4) ? pz.b : pz.a) + ib;
                    src[k] = from.data + ((m * f.stored[1] + j) * f.stored[0] + i) * bytes;
                }
                GLubyte *out = to->data + (((size_t)z * t.stored[1] + y) * t.stored[0] + x) * bytes;
                for (GLint c = 0; c < bytes; c++) {
                    GLint sum = 4;
                    for (const GLubyte *p : src) sum += p[c];
                    out[c] = (GLubyte)(sum / 8);
                }
            }
        }
    }
}

}  // namespace

void __glGenerateMipmaps(__glContextRec *ctx, __glTexture *tex) {
    if (!tex->generateMipmap || tex->baseLevel >= __GL_MAX_TEXTURE_LEVELS) return;
    const GLint dim = tex->dim, base = tex->baseLevel;
    const __glTextureLevel &lb = tex->level[base];
    if (!lb.data) return;  // kept by a back-end, or empty
    const int64_t last = __glLastMipmapLevel(tex);
    const GLint q = last < __GL_MAX_TEXTURE_LEVELS ? (GLint)last : __GL_MAX_TEXTURE_LEVELS - 1;
    for (GLint k = base + 1; k <= q; k++) {
        const __glTextureLevel &from = tex->level[k - 1];
        __glTextureLevel *to = &tex->level[k];
        const GLint b = from.border;
        const auto halved = [](GLint n) { return n > 1 ? n / 2 : 1; };
        const GLint w = halved(from.width2), h = dim >= 2 ? halved(from.height2) : 1;
        __glDescribeLevel(to, lb.requestedFormat, w + 2 * b, h + 2 * b, b);
        if (dim == 3) to->depth2 = halved(from.depth2), to->depth = to->depth2 + 2 * b;
        if (!__glAllocateLevel(ctx, to, dim)) return;
        reduceLevel(from, to, dim);
    }
}
