// Lit colours of a group of four batch slots for one face, the four lanes computed side by side:
// the fast path for directional lights under an infinite viewer and the general path for
// everything else.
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
            ctx->state.light_material[1].SpecExpTable,
            -1.0f};
}

const GLfloat kOver255 = 1.0f / 255.0f;

struct V3 {
    F4 x, y, z;
};

static inline F4 dot(const V3 &a, const V3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Unit length (zero vectors stay zero); len gets the lengths before.
static inline V3 normalize(const V3 &v, F4 *len) {
    const F4 d2 = dot(v, v), zero = splat4(0.0f);
    *len = sqrt4(d2);
    const F4 inv = select4(d2 > zero, splat4(1.0f) / *len, zero);
    return {v.x * inv, v.y * inv, v.z * inv};
}

// What the lights of a group share: normals (facing the face), eye points and view vectors.
struct Group {
    V3 n;
    V3 e;     // eye coordinates / w, or the direction of a vertex at infinity
    V3 view;  // unit vectors to the viewer
    bool infinite[4];
    bool anyInfinite;
    F4 r, g, b;  // accumulated colour
};

GLint tableIndex(GLfloat x) { return x > 0.0f ? (x < 255.0f ? (GLint)x : 255) : 0; }

// Specular factors from n.h; only a surface facing the light (dd > 0) has a highlight.
F4 specular(const FaceView &f, F4 dd, F4 nh, bool roundIndex) {
    GLfloat d[4], h[4], sp[4];
    store4(d, dd);
    store4(h, nh * splat4(255.0f) + splat4(roundIndex ? 0.5f : 0.0f));
    for (int k = 0; k < 4; k++) sp[k] = d[k] > 0.0f ? f.table[tableIndex(h[k])] * kOver255 : 0.0f;
    return load4(sp);
}

// Adds one light's ambient, diffuse (factor dd) and specular (factor sp) terms scaled by a.
void addTerms(Group &g, const FaceView &f, const __glLightSourceMachine &l, F4 a, F4 dd, F4 sp) {
    g.r = g.r +
          a * (load4(f.ambR) * splat4(l.AmbientR[0]) + dd * load4(f.difR) * splat4(l.DiffuseR[0]) +
               sp * load4(f.speR) * splat4(l.SpecularR[0]));
    g.g = g.g +
          a * (load4(f.ambG) * splat4(l.AmbientG[0]) + dd * load4(f.difG) * splat4(l.DiffuseG[0]) +
               sp * load4(f.speG) * splat4(l.SpecularG[0]));
    g.b = g.b +
          a * (load4(f.ambB) * splat4(l.AmbientB[0]) + dd * load4(f.difB) * splat4(l.DiffuseB[0]) +
               sp * load4(f.speB) * splat4(l.SpecularB[0]));
}

F4 positive(F4 v) { return select4(v > splat4(0.0f), v, splat4(0.0f)); }

void fastLight(const __glLightSourceMachine &l, const FaceView &f, Group &g) {
    const V3 L = {splat4(l.PpliHatX[0]), splat4(l.PpliHatY[0]), splat4(l.PpliHatZ[0])};
    const V3 H = {splat4(l.HatX[0]), splat4(l.HatY[0]), splat4(l.HatZ[0])};
    const F4 dd = positive(dot(g.n, L));
    addTerms(g, f, l, splat4(1.0f), dd, specular(f, dd, dot(g.n, H), true));
}

void startGroup(__glContextRec *ctx, const FaceView &f, GLint first, Group &g) {
    const __glVerticesMachine *v = &ctx->vertices;
    const F4 sign = splat4(f.sign);
    g.n = {sign * load4(v->NormalX + first), sign * load4(v->NormalY + first),
           sign * load4(v->NormalZ + first)};
    g.r = load4(f.scnR), g.g = load4(f.scnG), g.b = load4(f.scnB);
}

void eyePoints(__glContextRec *ctx, GLint first, Group &g) {
    const __glVerticesMachine *v = &ctx->vertices;
    GLfloat scale[4];
    g.anyInfinite = false;
    for (int k = 0; k < 4; k++) {
        const GLfloat w = v->EyeW[first + k];
        g.infinite[k] = fabsf(w) < __GL_LIGHT_W_EPSILON;
        g.anyInfinite = g.anyInfinite || g.infinite[k];
        scale[k] = g.infinite[k] ? 1.0f : 1.0f / w;
    }
    const F4 s = load4(scale);
    g.e = {load4(v->EyeX + first) * s, load4(v->EyeY + first) * s, load4(v->EyeZ + first) * s};
    g.view = {splat4(0.0f), splat4(0.0f), splat4(1.0f)};
    if (ctx->state.light_LocalViewerEnabled) {
        const F4 zero = splat4(0.0f);
        F4 len;
        g.view = normalize({zero - g.e.x, zero - g.e.y, zero - g.e.z}, &len);
    }
}

// Direction from each vertex to the light: between two points, or the one that is a direction.
V3 towardsLight(const __glLightSourceMachine &l, const Group &g) {
    const V3 P = {splat4(l.Point_X), splat4(l.Point_Y), splat4(l.Point_Z)};
    if (!g.anyInfinite) return l.Infinite ? P : V3{P.x - g.e.x, P.y - g.e.y, P.z - g.e.z};
    GLfloat px[4], py[4], pz[4], ex[4], ey[4], ez[4];
    store4(ex, g.e.x), store4(ey, g.e.y), store4(ez, g.e.z);
    const GLfloat p[3] = {l.Point_X, l.Point_Y, l.Point_Z};
    for (int k = 0; k < 4; k++) {
        const bool same = l.Infinite == g.infinite[k], light = l.Infinite;
        px[k] = same ? p[0] - ex[k] : light ? p[0] : -ex[k];
        py[k] = same ? p[1] - ey[k] : light ? p[1] : -ey[k];
        pz[k] = same ? p[2] - ez[k] : light ? p[2] : -ez[k];
    }
    return {load4(px), load4(py), load4(pz)};
}

F4 attenuation(const __glLightSourceMachine &l, F4 dist) {
    if (l.Position_W == 0.0f) return splat4(1.0f);
    if (l.LinearAttenuation == 0.0f && l.QuadraticAttenuation == 0.0f) return splat4(l.Attenuation);
    const F4 den = splat4(l.ConstantAttenuation) + splat4(l.LinearAttenuation) * dist +
                   splat4(l.QuadraticAttenuation) * dist * dist;
    // A vertex on a light without a constant term: no attenuation, not a division by 0.
    const F4 one = splat4(1.0f);
    return select4(den > splat4(0.0f), one / den, one);
}

F4 spotFactors(const __glLightSourceMachine &l, const V3 &L) {
    const V3 D = {splat4(l.Direction_X), splat4(l.Direction_Y), splat4(l.Direction_Z)};
    GLfloat c[4];
    store4(c, splat4(0.0f) - dot(L, D));
    for (int k = 0; k < 4; k++) {
        const GLfloat s = c[k] > 0.0f ? c[k] : 0.0f;
        c[k] = s < l.CosCutOffAngle ? 0.0f : (GLfloat)pow((double)s, (double)l.SpotLightExponent);
    }
    return load4(c);
}

void slowLight(const __glLightSourceMachine &l, const FaceView &f, Group &g) {
    F4 dist, hl;
    const V3 L = normalize(towardsLight(l, g), &dist);
    F4 a = attenuation(l, dist);
    if (!l.NoSpot) a = a * spotFactors(l, L);
    const F4 dd = positive(dot(g.n, L));
    const V3 h = normalize({L.x + g.view.x, L.y + g.view.y, L.z + g.view.z}, &hl);
    addTerms(g, f, l, a, dd, specular(f, dd, dot(g.n, h), false));
}

void lightGroup(__glContextRec *ctx, const FaceView &f, GLint first) {
    const __glLightMachine &lm = ctx->light;
    const __glBufferMachine &b = ctx->buffer;
    Group g;
    startGroup(ctx, f, first, g);
    if (lm.UseSlow) {
        eyePoints(ctx, first, g);
        for (GLint k = 0; k < lm.NumberActive; k++) slowLight(lm.source[lm.List[k]], f, g);
    } else {
        for (GLint k = lm.NumberActive - 1; k >= 0; k--) fastLight(lm.source[lm.List[k]], f, g);
    }
    // The fast path clamps to 255, the general path to the colour scale.
    const F4 zero = splat4(0.0f);
    store4(f.outR, clamp4(g.r, zero, splat4(lm.UseSlow ? b.ColorScale_R : 255.0f)));
    store4(f.outG, clamp4(g.g, zero, splat4(lm.UseSlow ? b.ColorScale_G : 255.0f)));
    store4(f.outB, clamp4(g.b, zero, splat4(lm.UseSlow ? b.ColorScale_B : 255.0f)));
    store4(f.outA, load4(f.scnA));
}

}  // namespace

void calcFrontLight(__glContextRec *ctx, GLint first) {
    lightGroup(ctx, frontView(ctx, first), first);
}
void calcBackLight(__glContextRec *ctx, GLint first) {
    lightGroup(ctx, backView(ctx, first), first);
}
