// Lit colours of a group of four batch slots for one face, the slots computed side by side where
// the target has vector registers: the fast path for directional lights under an infinite viewer
// and the general path for everything else. The lights' terms are summed per colour component
// and multiplied by the slots' material colours once at the end.
#include "context/context.h"
#include "transform/lanes.h"
#include <cfloat>
#include <cmath>

#define __GL_LIGHT_INLINE inline __attribute__((always_inline))

namespace {

// The batch arrays one face reads and writes; sec takes the specular term under
// GL_SEPARATE_SPECULAR_COLOR.
typedef __glBatchFloat __glVM::*Array;
struct FaceArrays {
    Array amb[3], dif[3], spe[3], scn[4], out[4], sec[3];
};
#define __GL_FACE_ARRAYS(F)                                                                   \
    {                                                                                         \
        {&__glVM::F##AmbientR, &__glVM::F##AmbientG, &__glVM::F##AmbientB},                   \
            {&__glVM::F##DiffuseR, &__glVM::F##DiffuseG, &__glVM::F##DiffuseB},               \
            {&__glVM::F##SpecularR, &__glVM::F##SpecularG, &__glVM::F##SpecularB},            \
            {&__glVM::F##SceneR, &__glVM::F##SceneG, &__glVM::F##SceneB, &__glVM::F##SceneA}, \
            {&__glVM::F##ColorR, &__glVM::F##ColorG, &__glVM::F##ColorB, &__glVM::F##ColorA}, \
            {&__glVM::F##SecondaryR, &__glVM::F##SecondaryG, &__glVM::F##SecondaryB},         \
    }
constexpr FaceArrays kFaces[2] = {__GL_FACE_ARRAYS(Front), __GL_FACE_ARRAYS(Back)};
#undef __GL_FACE_ARRAYS

const GLfloat kOver255 = 1.0f / 255.0f;

// How many slots are lit side by side: four in one SSE register, or one at a time where the
// target has no vector registers. The lighting below is written once for either.
struct QuadLanes {
    typedef F4 F;
    typedef M4 M;
    static const int N = 4;
    static F load(const GLfloat *p) { return load4(p); }
    static void store(GLfloat *p, F v) { store4(p, v); }
    static F splat(GLfloat x) { return splat4(x); }
    static F sqrt(F v) { return sqrt4(v); }
    static F rsqrtEstimate(F v) { return rsqrtEstimate4(v); }
    static F select(M m, F a, F b) { return select4(m, a, b); }
    static F max(F a, F b) { return max4(a, b); }
    static F min(F a, F b) { return min4(a, b); }
    static F lookup(const GLubyte *t, F x) { return lookup4(t, x); }
    static F pow(F s, GLfloat e) { return pow4(s, e); }
    static bool any(M m) { return any4(m); }
    static bool all(M m) { return all4(m); }
};
struct SingleLane {
    typedef GLfloat F;
    typedef bool M;
    static const int N = 1;
    static F load(const GLfloat *p) { return *p; }
    static void store(GLfloat *p, F v) { *p = v; }
    static F splat(GLfloat x) { return x; }
    static F sqrt(F v) { return sqrtf(v); }
    static F rsqrtEstimate(F v) { return 1.0f / sqrtf(v); }
    static F select(bool m, F a, F b) { return m ? a : b; }
    static F max(F a, F b) { return a > b ? a : b; }
    static F min(F a, F b) { return a < b ? a : b; }
    static F lookup(const GLubyte *t, F x) {
        return t[x > 0.0f ? (x < 255.0f ? (GLint)x : 255) : 0];
    }
    static F pow(F s, GLfloat e) { return lane<0>(pow4(splat4(s), e)); }
    static bool any(bool m) { return m; }
    static bool all(bool m) { return m; }
};
#ifdef __SSE2__
typedef QuadLanes Lanes;
#else
typedef SingleLane Lanes;
#endif
typedef Lanes::F LF;
const int N = Lanes::N;

LF splat(GLfloat x) { return Lanes::splat(x); }

struct V3 {
    LF x, y, z;
};

LF dot(const V3 &a, const V3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 scaled(const V3 &v, LF s) { return {v.x * s, v.y * s, v.z * s}; }
V3 splat3(GLfloat x, GLfloat y, GLfloat z) { return {splat(x), splat(y), splat(z)}; }

// 1 / sqrt(d2), and 0 where d2 is 0, by a square root and a division.
LF exactInverseLength(LF d2) {
    const LF zero = splat(0.0f);
    return Lanes::select(d2 > zero, splat(1.0f) / Lanes::sqrt(d2), zero);
}

// The same by the estimate with one Newton step where every d2 is a normal positive number.
inline LF inverseLength(LF d2) {
    if (!Lanes::all((d2 >= splat(FLT_MIN)) & (d2 <= splat(FLT_MAX)))) return exactInverseLength(d2);
    const LF y = Lanes::rsqrtEstimate(d2);
    return y * (splat(1.5f) - splat(0.5f) * d2 * y * y);
}

// Lanes below 0 or NaN become 0.
LF positive(LF v) { return Lanes::max(v, splat(0.0f)); }
LF clampTo(LF v, GLfloat hi) { return Lanes::min(positive(v), splat(hi)); }

// What the lights of a run of slots share, and the sums of the light terms per colour component:
// ambient, diffuse and specular factors, each multiplied by the slots' material colour at the
// end.
struct Group {
    V3 n;     // normals, facing the face
    V3 e;     // eye coordinates / w, or the direction of a vertex at infinity
    V3 view;  // unit vectors to the viewer
    bool infinite[N];
    bool anyInfinite;
    bool specular;  // some slot's material has a specular colour
    const GLubyte *table;
    LF a[3], d[3], s[3];
};

// Specular factors from n.h; only a surface facing the light (dd > 0) has a highlight.
LF specular(const Group &g, LF dd, LF nh, bool roundIndex) {
    const LF x = nh * splat(255.0f) + splat(roundIndex ? 0.5f : 0.0f);
    const LF sp = Lanes::lookup(g.table, x) * splat(kOver255);
    return Lanes::select(dd > splat(0.0f), sp, splat(0.0f));
}

// sum += f times the three components of c.
inline void addTerm(LF *sum, const GLfloat *c, LF f) {
    sum[0] = sum[0] + f * splat(c[0]);
    sum[1] = sum[1] + f * splat(c[1]);
    sum[2] = sum[2] + f * splat(c[2]);
}

bool wantsSpecular(const Group &g, const __glLightSourceMachine &l) {
    return g.specular && !l.SpecularBlack;
}

V3 unit(const __glLightSourceMachine &l) { return splat3(l.UnitX, l.UnitY, l.UnitZ); }

// A directional light under an infinite viewer: both vectors fixed at validation.
void fastLight(const __glLightSourceMachine &l, Group &g) {
    const LF dd = positive(dot(g.n, unit(l)));
    addTerm(g.d, &l.DiffuseR, dd);
    if (wantsSpecular(g, l))
        addTerm(g.s, &l.SpecularR, specular(g, dd, dot(g.n, splat3(l.HatX, l.HatY, l.HatZ)), true));
}

void eyePoints(__glContextRec *ctx, GLint first, Group &g) {
    const __glVerticesMachine *v = &ctx->vertices;
    const LF w = Lanes::load(v->EyeW + first), one = splat(1.0f);
    const LF eps = splat(__GL_LIGHT_W_EPSILON), minusEps = splat(-__GL_LIGHT_W_EPSILON);
    g.anyInfinite = Lanes::any((w < eps) & (w > minusEps));
    LF s = one;
    if (!Lanes::all(w == one)) s = one / w;
    if (g.anyInfinite) {
        GLfloat scale[N];
        for (int k = 0; k < N; k++) {
            g.infinite[k] = fabsf(v->EyeW[first + k]) < __GL_LIGHT_W_EPSILON;
            scale[k] = g.infinite[k] ? 1.0f : 1.0f / v->EyeW[first + k];
        }
        s = Lanes::load(scale);
    }
    g.e = {Lanes::load(v->EyeX + first), Lanes::load(v->EyeY + first),
           Lanes::load(v->EyeZ + first)};
    if (!Lanes::all(s == one)) g.e = scaled(g.e, s);
    g.view = splat3(0.0f, 0.0f, 1.0f);
    if (ctx->state.light_LocalViewerEnabled) {
        const LF zero = splat(0.0f);
        const V3 toViewer = {zero - g.e.x, zero - g.e.y, zero - g.e.z};
        g.view = scaled(toViewer, inverseLength(dot(toViewer, toViewer)));
    }
}

// Direction from each vertex to the light: between two points, or the one that is a direction.
V3 towardsLight(const __glLightSourceMachine &l, const Group &g) {
    const V3 P = splat3(l.Point_X, l.Point_Y, l.Point_Z);
    if (!g.anyInfinite) return l.Infinite ? P : V3{P.x - g.e.x, P.y - g.e.y, P.z - g.e.z};
    GLfloat px[N], py[N], pz[N], ex[N], ey[N], ez[N];
    Lanes::store(ex, g.e.x), Lanes::store(ey, g.e.y), Lanes::store(ez, g.e.z);
    const GLfloat p[3] = {l.Point_X, l.Point_Y, l.Point_Z};
    for (int k = 0; k < N; k++) {
        const bool same = l.Infinite == g.infinite[k], light = l.Infinite;
        px[k] = same ? p[0] - ex[k] : light ? p[0] : -ex[k];
        py[k] = same ? p[1] - ey[k] : light ? p[1] : -ey[k];
        pz[k] = same ? p[2] - ez[k] : light ? p[2] : -ez[k];
    }
    return {Lanes::load(px), Lanes::load(py), Lanes::load(pz)};
}

// The attenuation of a light whose factor varies: a point light with a distance term.
LF attenuation(const __glLightSourceMachine &l, LF dist) {
    if (l.Position_W == 0.0f) return splat(1.0f);
    if (l.LinearAttenuation == 0.0f && l.QuadraticAttenuation == 0.0f) return splat(l.Attenuation);
    const LF den = splat(l.ConstantAttenuation) + splat(l.LinearAttenuation) * dist +
                   splat(l.QuadraticAttenuation) * dist * dist;
    // A vertex on a light without a constant term: no attenuation, not a division by 0.
    const LF one = splat(1.0f);
    return Lanes::select(den > splat(0.0f), one / den, one);
}

LF spotFactors(const __glLightSourceMachine &l, const V3 &L) {
    const V3 D = splat3(l.Direction_X, l.Direction_Y, l.Direction_Z);
    const LF s = positive(splat(0.0f) - dot(L, D));
    return Lanes::select(s < splat(l.CosCutOffAngle), splat(0.0f),
                         Lanes::pow(s, l.SpotLightExponent));
}

// Any light for any viewer; a light of constant factor has it in its colours already and its
// ambient term in the group's starting sum.
void slowLight(const __glLightSourceMachine &l, Group &g) {
    const V3 v = towardsLight(l, g);
    const LF d2 = dot(v, v), inv = inverseLength(d2);
    const V3 L = scaled(v, inv);
    const LF dd = positive(dot(g.n, L));
    LF a = splat(1.0f);
    if (!l.ConstantFactor) {
        a = attenuation(l, d2 * inv);
        if (!l.NoSpot) a = a * spotFactors(l, L);
        if (!l.AmbientBlack) addTerm(g.a, &l.AmbientR, a);
        addTerm(g.d, &l.DiffuseR, a * dd);
    } else {
        addTerm(g.d, &l.DiffuseR, dd);
    }
    if (!wantsSpecular(g, l)) return;
    const V3 h = {L.x + g.view.x, L.y + g.view.y, L.z + g.view.z};
    const LF sp = specular(g, dd, dot(g.n, h) * inverseLength(dot(h, h)), false);
    addTerm(g.s, &l.SpecularR, l.ConstantFactor ? sp : a * sp);
}

V3 lanes3(const GLfloat (*a)[4]) {
    return {Lanes::load(a[0]), Lanes::load(a[1]), Lanes::load(a[2])};
}

// Lights of constant factor without a highlight to compute: only the diffuse factor varies, n.L
// for a light at infinity, n.v / |v| for v from the vertex to a point light.
template <int Kind>
__GL_LIGHT_INLINE void diffuseLights(const __glLightMachine &lm, const GLint *list, GLint count,
                                     Group &g) {
    const V3 n = g.n;
    LF d0 = g.d[0], d1 = g.d[1], d2 = g.d[2];
    for (GLint k = 0; k < count; k++) {
        const __glLightLanes &l = lm.lanes[list[k]];
        LF dd;
        if constexpr (Kind == __GL_LIGHT_DIRECTIONAL_DIFFUSE) {
            dd = positive(dot(n, lanes3(l.Unit)));
        } else {
            const V3 P = lanes3(l.Point), v = {P.x - g.e.x, P.y - g.e.y, P.z - g.e.z};
            dd = positive(dot(n, v) * inverseLength(dot(v, v)));
        }
        d0 = d0 + dd * Lanes::load(l.Diffuse[0]);
        d1 = d1 + dd * Lanes::load(l.Diffuse[1]);
        d2 = d2 + dd * Lanes::load(l.Diffuse[2]);
    }
    g.d[0] = d0, g.d[1] = d1, g.d[2] = d2;
}

// The general path's lights, each by the cheapest procedure that gives its terms: the kinds
// chosen at validation for slots with or without a specular material.
void generalLights(const __glLightMachine &lm, Group &g) {
    if (g.anyInfinite) {
        for (GLint k = 0; k < lm.NumberActive; k++) slowLight(lm.source[lm.List[k]], g);
        return;
    }
    const GLint *list[3] = {lm.KindList[g.specular][0], lm.KindList[g.specular][1],
                            lm.KindList[g.specular][2]};
    const GLint *count = lm.KindCount[g.specular];
    for (GLint k = 0; k < count[__GL_LIGHT_GENERAL]; k++)
        slowLight(lm.source[list[__GL_LIGHT_GENERAL][k]], g);
    diffuseLights<__GL_LIGHT_DIRECTIONAL_DIFFUSE>(lm, list[__GL_LIGHT_DIRECTIONAL_DIFFUSE],
                                                  count[__GL_LIGHT_DIRECTIONAL_DIFFUSE], g);
    diffuseLights<__GL_LIGHT_POINT_DIFFUSE>(lm, list[__GL_LIGHT_POINT_DIFFUSE],
                                            count[__GL_LIGHT_POINT_DIFFUSE], g);
}

// The slots' value of one batch array.
LF at(__glContextRec *ctx, Array a, GLint first) { return Lanes::load(ctx->vertices.*a + first); }

template <int Face>
__GL_LIGHT_INLINE void startGroup(__glContextRec *ctx, GLint first, Group &g) {
    const FaceArrays &f = kFaces[Face];
    const __glLightMachine &lm = ctx->light;
    const LF zero = splat(0.0f);
    g.n = {at(ctx, &__glVM::NormalX, first), at(ctx, &__glVM::NormalY, first),
           at(ctx, &__glVM::NormalZ, first)};
    if (Face == 1) g.n = {zero - g.n.x, zero - g.n.y, zero - g.n.z};
    g.specular =
        Lanes::any((at(ctx, f.spe[0], first) != zero) | (at(ctx, f.spe[1], first) != zero) |
                   (at(ctx, f.spe[2], first) != zero));
    g.table = ctx->state.light_material[Face].SpecExpTable;
    const GLfloat *folded = &lm.FoldedAmbientR;
#pragma GCC unroll 3
    for (int k = 0; k < 3; k++) g.a[k] = splat(folded[k]), g.d[k] = g.s[k] = zero;
}

// Lights N slots from first.
template <int Face, bool Separate>
void lightLanes(__glContextRec *ctx, GLint first) {
    const FaceArrays &f = kFaces[Face];
    const __glLightMachine &lm = ctx->light;
    Group g;
    startGroup<Face>(ctx, first, g);
    if (lm.UseSlow) {
        eyePoints(ctx, first, g);
        generalLights(lm, g);
    } else if (!g.specular) {
        diffuseLights<__GL_LIGHT_DIRECTIONAL_DIFFUSE>(lm, lm.List, lm.NumberActive, g);
    } else {
        for (GLint k = lm.NumberActive - 1; k >= 0; k--) fastLight(lm.source[lm.List[k]], g);
    }
    // The fast path clamps to 255, the general path to the colour scale.
    const GLfloat *scale = &ctx->buffer.ColorScale_R;
    const bool slow = lm.UseSlow;
#pragma GCC unroll 3
    for (int k = 0; k < 3; k++) {
        const GLfloat top = slow ? scale[k] : 255.0f;
        const LF c = at(ctx, f.scn[k], first) + at(ctx, f.amb[k], first) * g.a[k] +
                     at(ctx, f.dif[k], first) * g.d[k];
        // Without a specular material every term is 0.
        const LF s = g.specular ? at(ctx, f.spe[k], first) * g.s[k] : splat(0.0f);
        if constexpr (Separate) {
            Lanes::store(ctx->vertices.*f.out[k] + first, clampTo(c, top));
            Lanes::store(ctx->vertices.*f.sec[k] + first, clampTo(s, top));
        } else {
            Lanes::store(ctx->vertices.*f.out[k] + first, clampTo(c + s, top));
        }
    }
    Lanes::store(ctx->vertices.*f.out[3] + first, at(ctx, f.scn[3], first));
}

template <int Face>
void lightGroup(__glContextRec *ctx, GLint first) {
    const bool separate = ctx->light.SeparateSpecular;
    for (GLint k = 0; k < 4; k += N) {
        if (separate)
            lightLanes<Face, true>(ctx, first + k);
        else
            lightLanes<Face, false>(ctx, first + k);
    }
}

}  // namespace

void calcFrontLight(__glContextRec *ctx, GLint first) { lightGroup<0>(ctx, first); }
void calcBackLight(__glContextRec *ctx, GLint first) { lightGroup<1>(ctx, first); }
