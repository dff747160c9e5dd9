// Materials of lit vertices: a batch slot takes a face's material and scene colour whenever they
// changed since the slot last did, and under GL_COLOR_MATERIAL the properties the colour sets at
// every vertex. The procedure is chosen with the colour-material record.
#include "context/context.h"
#include <utility>

namespace {

// Property p (Ambient, Diffuse, Specular, Scene) of face f (Front, Back): red, green and blue,
// or all four components, of src into slot i.
#define __GL_PUT3(f, p, src) \
    v.f##p##R[i] = (src)[0], v.f##p##G[i] = (src)[1], v.f##p##B[i] = (src)[2]
#define __GL_PUT4(f, p, src) __GL_PUT3(f, p, src), v.f##p##A[i] = (src)[3]

// The face's whole material, or what the colour-material record tracks of it: P (__GL_TRACK_*),
// 0 for nothing.
#define __GL_COPY_FACE(name, f, F)                                                           \
    template <GLuint P>                                                                      \
    inline void name(__glContextRec *ctx, GLint i) {                                         \
        const __glMaterialState &m = ctx->state.light_material[F];                           \
        const GLfloat *scene = &ctx->light.material[F].SceneColorR;                          \
        __glVerticesMachine &v = ctx->vertices;                                              \
        GLuint &stamp = ctx->light.SlotMaterialStamp[F][i];                                  \
        if (stamp != ctx->light.MaterialStamp) {                                             \
            stamp = ctx->light.MaterialStamp;                                                \
            __GL_PUT4(f, Ambient, &m.Ambient_R);                                             \
            __GL_PUT4(f, Diffuse, &m.Diffuse_R);                                             \
            __GL_PUT4(f, Specular, &m.Specular_R);                                           \
            __GL_PUT4(f, Scene, scene);                                                      \
            v.f##SpecExp[i] = m.SpecExp;                                                     \
            return;                                                                          \
        }                                                                                    \
        if constexpr ((P & __GL_TRACK_AMBIENT) != 0) __GL_PUT4(f, Ambient, &m.Ambient_R);    \
        if constexpr ((P & __GL_TRACK_DIFFUSE) != 0) __GL_PUT4(f, Diffuse, &m.Diffuse_R);    \
        if constexpr ((P & __GL_TRACK_SPECULAR) != 0) __GL_PUT4(f, Specular, &m.Specular_R); \
        if constexpr ((P & (__GL_TRACK_AMBIENT | __GL_TRACK_EMISSION)) != 0)                 \
            __GL_PUT3(f, Scene, scene);                                                      \
        if constexpr ((P & __GL_TRACK_DIFFUSE) != 0) v.f##SceneA[i] = scene[3];              \
    }
// The scene colour follows a tracked ambient or emission, its alpha a tracked diffuse.
__GL_COPY_FACE(copyFront, Front, 0)
__GL_COPY_FACE(copyBack, Back, 1)
#undef __GL_COPY_FACE
#undef __GL_PUT4
#undef __GL_PUT3

template <GLuint Front, GLuint Back, bool TwoSided>
void copyMaterial(__glContextRec *ctx, GLint i) {
    copyFront<Front>(ctx, i);
    if constexpr (TwoSided) copyBack<Back>(ctx, i);
}

// The tracked properties of the five colour-material modes, and none.
constexpr GLuint kTracked[6] = {__GL_TRACK_AMBIENT,
                                __GL_TRACK_DIFFUSE,
                                __GL_TRACK_SPECULAR,
                                __GL_TRACK_EMISSION,
                                __GL_TRACK_AMBIENT | __GL_TRACK_DIFFUSE,
                                0u};

typedef void (*CopyProc)(__glContextRec *, GLint);
struct CopyTable {
    CopyProc proc[36];  // front row * 6 + back row
};
template <bool TwoSided, size_t... K>
constexpr CopyTable copyTable(std::index_sequence<K...>) {
    return {{copyMaterial<kTracked[K / 6], kTracked[K % 6], TwoSided>...}};
}
constexpr CopyTable kCopy[2] = {copyTable<false>(std::make_index_sequence<36>{}),
                                copyTable<true>(std::make_index_sequence<36>{})};

}  // namespace

void __glPickMaterialCopy(__glContextRec *ctx, GLint frontRow, GLint backRow) {
    ctx->light.CopyMaterial =
        kCopy[ctx->state.light_TwoSidedEnabled ? 1 : 0].proc[frontRow * 6 + backRow];
}
