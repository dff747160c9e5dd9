// Lit colours of a group of four batch slots for one face, the slots computed side by side where
// the target has vector registers: the fast path for directional lights under an infinite viewer
// and the general path for everything else.
#include "context/context.h"
#include "transform/lanes.h"
#include <cmath>

namespace {

// The batch arrays and tables one face reads and writes, at the group's first slot.
struct FaceView {
    const GLfloat *ambR, *ambG, *ambB;
    const GLfloat *difR, *difG, *difB;
    const GLfloat *speR, *speG, *speB;
    const GLfloat *scnR, *scnG, *scnB, *scnA;
    GLfloat *outR, *outG, *outB, *outA;
    GLfloat *secR, *secG, *secB;  // the specular term under GL_SEPARATE_SPECULAR_COLOR
    const GLubyte *table;
    GLfloat sign;  // +1 front, -1 back (the normal is negated)
};

FaceView frontView(__glContextRec *ctx, GLint i) {
    __glVerticesMachine *v = &ctx->vertices;
    return {v->FrontAmbientR + i,
            v->FrontAmbientG + i,
            v->FrontAmbientB + i,
            v->FrontDiffuseR + i,
            v->FrontDiffuseG + i,
            v->FrontDiffuseB + i,
            v->FrontSpecularR + i,
            v->FrontSpecularG + i,
            v->FrontSpecularB + i,
            v->FrontSceneR + i,
            v->FrontSceneG + i,
            v->FrontSceneB + i,
            v->FrontSceneA + i,
            v->FrontColorR + i,
            v->FrontColorG + i,
            v->FrontColorB + i,
            v->FrontColorA + i,
            v->FrontSecondaryR + i,
            v->FrontSecondaryG + i,
            v->FrontSecondaryB + i,
            ctx->state.light_material[0].SpecExpTable,
            1.0f};
}

FaceView backView(__glContextRec *ctx, GLint i) {
    __glVerticesMachine *v = &ctx->vertices;
    return {v->BackAmbientR + i,
            v->BackAmbientG + i,
            v->BackAmbientB + i,
            v->BackDiffuseR + i,
            v->BackDiffuseG + i,
            v->BackDiffuseB + i,
            v->BackSpecularR + i,
            v->BackSpecularG + i,
            v->BackSpecularB + i,
            v->BackSceneR + i,
            v->BackSceneG + i,
            v->BackSceneB + i,
            v->BackSceneA + i,
            v->BackColorR + i,
            v->BackColorG + i,
            v->BackColorB + i,
            v->BackColorA + i,
            v->BackSecondaryR + i,
            v->BackSecondaryG + i,
            v->BackSecondaryB + i,
            ctx->state.light_material[1].SpecExpTable,
            -1.0f};
}

const GLfloat kOver255 = 1.0f / 255.0f;

// How many slots are lit side by side: four in one SSE register, or one at a time where the
// target has no vector registers. The lighting below is written once for either.
struct QuadLanes {
    typedef F4 F;
    static const int N = 4;
    static F load(const GLfloat *p) { return load4(p); }
    static void store(GLfloat *p, F v) { store4(p, v); }
    static F splat(GLfloat x) { return splat4(x); }
    static F sqrt(F v) { return sqrt4(v); }
    static F select(M4 m, F a, F b) { return select4(m, a, b); }
};
struct SingleLane {
    typedef GLfloat F;
    static const int N = 1;
    static F load(const GLfloat *p) { return *p; }
    static void store(GLfloat *p, F v) { *p = v; }
    static F splat(GLfloat x) { return x; }
    static F sqrt(F v) { return sqrtf(v); }
    static F select(bool m, F a, F b) { return m ? a : b; }
};
#ifdef __SSE2__
typedef QuadLanes Lanes;
#else
typedef SingleLane Lanes;
#endif
typedef Lanes::F LF;
const int N = Lanes::N;

LF splat(GLfloat x) { return Lanes::splat(x); }
LF load(const GLfloat *p) { return Lanes::load(p); }

struct V3 {
    LF x, y, z;
};

LF dot(const V3 &a, const V3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Unit length (zero vectors stay zero); len gets the lengths before.
V3 normalize(const V3 &v, LF *len) {
    const LF d2 = dot(v, v), zero = splat(0.0f);
    *len = Lanes::sqrt(d2);
    const LF inv = Lanes::select(d2 > zero, splat(1.0f) / *len, zero);
    return {v.x * inv, v.y * inv, v.z * inv};
}

LF positive(LF v) { return Lanes::select(v > splat(0.0f), v, splat(0.0f)); }

LF clampTo(LF v, GLfloat hi) {
    const LF zero = splat(0.0f), top = splat(hi);
    return Lanes::select(v > zero, Lanes::select(v < top, v, top), zero);
}

// What the lights of a run of slots share: normals (facing the face), eye points and views.
struct Group {
    V3 n;
    V3 e;     // eye coordinates / w, or the direction of a vertex at infinity
    V3 view;  // unit vectors to the viewer
    bool infinite[N];
    bool anyInfinite;
    LF r, g, b;     // accumulated colour
    LF sr, sg, sb;  // accumulated specular term, when it is kept apart
};

GLint tableIndex(GLfloat x) { return x > 0.0f ? (x < 255.0f ? (GLint)x : 255) : 0; }

// Specular factors from n.h; only a surface facing the light (dd > 0) has a highlight.
LF specular(const FaceView &f, LF dd, LF nh, bool roundIndex) {
    GLfloat d[N], h[N], sp[N];
    Lanes::store(d, dd);
    Lanes::store(h, nh * splat(255.0f) + splat(roundIndex ? 0.5f : 0.0f));
    for (int k = 0; k < N; k++) sp[k] = d[k] > 0.0f ? f.table[tableIndex(h[k])] * kOver255 : 0.0f;
    return load(sp);
}

// Adds one light's ambient, diffuse (factor dd) and specular (factor sp) terms scaled by a; the
// specular one to its own sum when Separate.
template <bool Separate>
void addTerms(Group &g, const FaceView &f, const __glLightSourceMachine &l, LF a, LF dd, LF sp) {
    const LF ar = load(f.ambR) * splat(l.AmbientR[0]) + dd * load(f.difR) * splat(l.DiffuseR[0]);
    const LF ag = load(f.ambG) * splat(l.AmbientG[0]) + dd * load(f.difG) * splat(l.DiffuseG[0]);
    const LF ab = load(f.ambB) * splat(l.AmbientB[0]) + dd * load(f.difB) * splat(l.DiffuseB[0]);
    const LF sr = sp * load(f.speR) * splat(l.SpecularR[0]);
    const LF sg = sp * load(f.speG) * splat(l.SpecularG[0]);
    const LF sb = sp * load(f.speB) * splat(l.SpecularB[0]);
    if constexpr (Separate) {
        g.r = g.r + a * ar, g.g = g.g + a * ag, g.b = g.b + a * ab;
        g.sr = g.sr + a * sr, g.sg = g.sg + a * sg, g.sb = g.sb + a * sb;
    } else {
        g.r = g.r + a * (ar + sr), g.g = g.g + a * (ag + sg), g.b = g.b + a * (ab + sb);
    }
}

template <bool Separate>
void fastLight(const __glLightSourceMachine &l, const FaceView &f, Group &g) {
    const V3 L = {splat(l.PpliHatX[0]), splat(l.PpliHatY[0]), splat(l.PpliHatZ[0])};
    const V3 H = {splat(l.HatX[0]), splat(l.HatY[0]), splat(l.HatZ[0])};
    const LF dd = positive(dot(g.n, L));
    addTerms<Separate>(g, f, l, splat(1.0f), dd, specular(f, dd, dot(g.n, H), true));
}

template <bool Separate>
void startGroup(__glContextRec *ctx, const FaceView &f, GLint first, Group &g) {
    const __glVerticesMachine *v = &ctx->vertices;
    const LF sign = splat(f.sign);
    g.n = {sign * load(v->NormalX + first), sign * load(v->NormalY + first),
           sign * load(v->NormalZ + first)};
    g.r = load(f.scnR), g.g = load(f.scnG), g.b = load(f.scnB);
    if constexpr (Separate) g.sr = g.sg = g.sb = splat(0.0f);
}

void eyePoints(__glContextRec *ctx, GLint first, Group &g) {
    const __glVerticesMachine *v = &ctx->vertices;
    GLfloat scale[N];
    g.anyInfinite = false;
    for (int k = 0; k < N; k++) {
        const GLfloat w = v->EyeW[first + k];
        g.infinite[k] = fabsf(w) < __GL_LIGHT_W_EPSILON;
        g.anyInfinite = g.anyInfinite || g.infinite[k];
        scale[k] = g.infinite[k] ? 1.0f : 1.0f / w;
    }
    const LF s = load(scale);
    g.e = {load(v->EyeX + first) * s, load(v->EyeY + first) * s, load(v->EyeZ + first) * s};
    g.view = {splat(0.0f), splat(0.0f), splat(1.0f)};
    if (ctx->state.light_LocalViewerEnabled) {
        const LF zero = splat(0.0f);
        LF len;
        g.view = normalize({zero - g.e.x, zero - g.e.y, zero - g.e.z}, &len);
    }
}

// Direction from each vertex to the light: between two points, or the one that is a direction.
V3 towardsLight(const __glLightSourceMachine &l, const Group &g) {
    const V3 P = {splat(l.Point_X), splat(l.Point_Y), splat(l.Point_Z)};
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
    return {load(px), load(py), load(pz)};
}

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
    const V3 D = {splat(l.Direction_X), splat(l.Direction_Y), splat(l.Direction_Z)};
    GLfloat c[N];
    Lanes::store(c, splat(0.0f) - dot(L, D));
    for (int k = 0; k < N; k++) {
        const GLfloat s = c[k] > 0.0f ? c[k] : 0.0f;
        c[k] = s < l.CosCutOffAngle ? 0.0f : (GLfloat)pow((double)s, (double)l.SpotLightExponent);
    }
    return load(c);
}

template <bool Separate>
void slowLight(const __glLightSourceMachine &l, const FaceView &f, Group &g) {
    LF dist, hl;
    const V3 L = normalize(towardsLight(l, g), &dist);
    LF a = attenuation(l, dist);
    if (!l.NoSpot) a = a * spotFactors(l, L);
    const LF dd = positive(dot(g.n, L));
    const V3 h = normalize({L.x + g.view.x, L.y + g.view.y, L.z + g.view.z}, &hl);
    addTerms<Separate>(g, f, l, a, dd, specular(f, dd, dot(g.n, h), false));
}

// Lights N slots from first; f addresses them.
template <bool Separate>
void lightLanes(__glContextRec *ctx, const FaceView &f, GLint first) {
    const __glLightMachine &lm = ctx->light;
    const __glBufferMachine &b = ctx->buffer;
    Group g;
    startGroup<Separate>(ctx, f, first, g);
    if (lm.UseSlow) {
        eyePoints(ctx, first, g);
        for (GLint k = 0; k < lm.NumberActive; k++)
            slowLight<Separate>(lm.source[lm.List[k]], f, g);
    } else {
        for (GLint k = lm.NumberActive - 1; k >= 0; k--)
            fastLight<Separate>(lm.source[lm.List[k]], f, g);
    }
    // The fast path clamps to 255, the general path to the colour scale.
    const GLfloat topR = lm.UseSlow ? b.ColorScale_R : 255.0f,
                  topG = lm.UseSlow ? b.ColorScale_G : 255.0f,
                  topB = lm.UseSlow ? b.ColorScale_B : 255.0f;
    Lanes::store(f.outR, clampTo(g.r, topR));
    Lanes::store(f.outG, clampTo(g.g, topG));
    Lanes::store(f.outB, clampTo(g.b, topB));
    Lanes::store(f.outA, load(f.scnA));
    if constexpr (Separate) {
        Lanes::store(f.secR, clampTo(g.sr, topR));
        Lanes::store(f.secG, clampTo(g.sg, topG));
        Lanes::store(f.secB, clampTo(g.sb, topB));
    }
}

// The view of the slots `by` further on.
FaceView advance(FaceView f, GLint by) {
    const GLfloat **in[] = {&f.ambR, &f.ambG, &f.ambB, &f.difR, &f.difG, &f.difB, &f.speR,
                            &f.speG, &f.speB, &f.scnR, &f.scnG, &f.scnB, &f.scnA};
    for (const GLfloat **p : in) *p += by;
    f.outR += by, f.outG += by, f.outB += by, f.outA += by;
    f.secR += by, f.secG += by, f.secB += by;
    return f;
}

void lightGroup(__glContextRec *ctx, const FaceView &f, GLint first) {
    const bool separate = ctx->light.SeparateSpecular;
    for (GLint k = 0; k < 4; k += N) {
        if (separate)
            lightLanes<true>(ctx, advance(f, k), first + k);
        else
            lightLanes<false>(ctx, advance(f, k), first + k);
    }
}

}  // namespace

void calcFrontLight(__glContextRec *ctx, GLint first) {
    lightGroup(ctx, frontView(ctx, first), first);
}
void calcBackLight(__glContextRec *ctx, GLint first) {
    lightGroup(ctx, backView(ctx, first), first);
}
