// Lit colours of a group of four batch slots for one face, the four lanes computed side by side:
// the fast path for directional lights under an infinite viewer and the general path for
// everything else. Loops over the four lanes have a fixed count, so the compiler can keep each
// quantity in one vector register.
#include "context/context.h"
#include "transform/vector.h"
#include <cmath>

namespace {

const int N = 4;  // lanes: the slots of one group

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

// What the lights of a group share: normals (facing the face), eye points and view vectors.
struct Group {
    GLfloat n[3][N];
    GLfloat e[3][N];     // eye coordinates / w, or the direction of a vertex at infinity
    GLfloat view[3][N];  // unit vectors to the viewer
    bool infinite[N];
    GLfloat r[N], g[N], b[N];  // accumulated colour
};

GLint tableIndex(GLfloat x) { return x > 0.0f ? (x < 255.0f ? (GLint)x : 255) : 0; }

GLfloat clampTo(GLfloat v, GLfloat hi) { return v > 0.0f ? (v < hi ? v : hi) : 0.0f; }

// Scales the lane vectors v to unit length (zero vectors stay zero); len gets the lengths.
void normalize(GLfloat v[3][N], GLfloat len[N]) {
    for (int k = 0; k < N; k++) {
        const GLfloat d2 = v[0][k] * v[0][k] + v[1][k] * v[1][k] + v[2][k] * v[2][k];
        len[k] = sqrtf(d2);
        const GLfloat inv = d2 > 0.0f ? 1.0f / len[k] : 0.0f;
        v[0][k] *= inv, v[1][k] *= inv, v[2][k] *= inv;
    }
}

void dot(const GLfloat a[3][N], const GLfloat b[3][N], GLfloat out[N]) {
    for (int k = 0; k < N; k++) out[k] = a[0][k] * b[0][k] + a[1][k] * b[1][k] + a[2][k] * b[2][k];
}

// Specular factors from n.h; only a surface facing the light (dd > 0) has a highlight.
void specular(const FaceView &f, const GLfloat dd[N], const GLfloat nh[N], bool roundIndex,
              GLfloat sp[N]) {
    const GLfloat half = roundIndex ? 0.5f : 0.0f;
    for (int k = 0; k < N; k++)
        sp[k] = dd[k] > 0.0f ? f.table[tableIndex(nh[k] * 255.0f + half)] * kOver255 : 0.0f;
}

// Adds one light's ambient, diffuse (factor dd) and specular (factor sp) terms scaled by a.
void addTerms(Group &g, const FaceView &f, const __glLightSourceMachine &l, const GLfloat a[N],
              const GLfloat dd[N], const GLfloat sp[N]) {
    for (int k = 0; k < N; k++) {
        g.r[k] += a[k] * (f.ambR[k] * l.AmbientR[0] + dd[k] * f.difR[k] * l.DiffuseR[0] +
                          sp[k] * f.speR[k] * l.SpecularR[0]);
        g.g[k] += a[k] * (f.ambG[k] * l.AmbientG[0] + dd[k] * f.difG[k] * l.DiffuseG[0] +
                          sp[k] * f.speG[k] * l.SpecularG[0]);
        g.b[k] += a[k] * (f.ambB[k] * l.AmbientB[0] + dd[k] * f.difB[k] * l.DiffuseB[0] +
                          sp[k] * f.speB[k] * l.SpecularB[0]);
    }
}

void fastLight(const __glLightSourceMachine &l, const FaceView &f, Group &g) {
    const GLfloat *n[3] = {g.n[0], g.n[1], g.n[2]};
    GLfloat dd[N], nh[N], sp[N];
    const GLfloat one[N] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int k = 0; k < N; k++) {
        const GLfloat nl =
            n[0][k] * l.PpliHatX[0] + n[1][k] * l.PpliHatY[0] + n[2][k] * l.PpliHatZ[0];
        dd[k] = nl > 0.0f ? nl : 0.0f;
        nh[k] = n[0][k] * l.HatX[0] + n[1][k] * l.HatY[0] + n[2][k] * l.HatZ[0];
    }
    specular(f, dd, nh, true, sp);
    addTerms(g, f, l, one, dd, sp);
}

void startGroup(__glContextRec *ctx, const FaceView &f, GLint first, Group &g) {
    const __glVerticesMachine *v = &ctx->vertices;
    for (int k = 0; k < N; k++) {
        g.n[0][k] = f.sign * v->NormalX[first + k];
        g.n[1][k] = f.sign * v->NormalY[first + k];
        g.n[2][k] = f.sign * v->NormalZ[first + k];
        g.r[k] = f.scnR[k], g.g[k] = f.scnG[k], g.b[k] = f.scnB[k];
    }
}

void eyePoints(__glContextRec *ctx, GLint first, Group &g) {
    const __glVerticesMachine *v = &ctx->vertices;
    const bool local = ctx->state.light_LocalViewerEnabled != 0;
    for (int k = 0; k < N; k++) {
        const GLfloat w = v->EyeW[first + k];
        g.infinite[k] = fabsf(w) < __GL_LIGHT_W_EPSILON;
        const GLfloat scale = g.infinite[k] ? 1.0f : 1.0f / w;
        g.e[0][k] = v->EyeX[first + k] * scale;
        g.e[1][k] = v->EyeY[first + k] * scale;
        g.e[2][k] = v->EyeZ[first + k] * scale;
        g.view[0][k] = local ? -g.e[0][k] : 0.0f;
        g.view[1][k] = local ? -g.e[1][k] : 0.0f;
        g.view[2][k] = local ? -g.e[2][k] : 1.0f;
    }
    GLfloat len[N];
    normalize(g.view, len);
}

// Direction from each vertex to the light: between two points, or the one that is a direction.
void towardsLight(const __glLightSourceMachine &l, const Group &g, GLfloat L[3][N]) {
    const GLfloat P[3] = {l.Point_X, l.Point_Y, l.Point_Z};
    for (int c = 0; c < 3; c++)
        for (int k = 0; k < N; k++)
            L[c][k] = l.Infinite == g.infinite[k] ? P[c] - g.e[c][k]
                      : l.Infinite                ? P[c]
                                                  : -g.e[c][k];
}

void attenuation(const __glLightSourceMachine &l, const GLfloat dist[N], GLfloat a[N]) {
    const bool constant = l.LinearAttenuation == 0.0f && l.QuadraticAttenuation == 0.0f;
    for (int k = 0; k < N; k++) {
        const GLfloat den = l.ConstantAttenuation + l.LinearAttenuation * dist[k] +
                            l.QuadraticAttenuation * dist[k] * dist[k];
        // A vertex on a light without a constant term: no attenuation, not a division by 0.
        a[k] = l.Position_W == 0.0f ? 1.0f
               : constant           ? l.Attenuation
               : den > 0.0f         ? 1.0f / den
                                    : 1.0f;
    }
}

void spotFactors(const __glLightSourceMachine &l, const GLfloat L[3][N], GLfloat a[N]) {
    for (int k = 0; k < N; k++) {
        const GLfloat c =
            -(L[0][k] * l.Direction_X + L[1][k] * l.Direction_Y + L[2][k] * l.Direction_Z);
        const GLfloat s = c > 0.0f ? c : 0.0f;
        a[k] *= s < l.CosCutOffAngle ? 0.0f : (GLfloat)pow((double)s, (double)l.SpotLightExponent);
    }
}

void slowLight(const __glLightSourceMachine &l, const FaceView &f, Group &g) {
    GLfloat L[3][N], dist[N], a[N], dd[N], nh[N], sp[N], h[3][N], hl[N];
    towardsLight(l, g, L);
    normalize(L, dist);
    attenuation(l, dist, a);
    if (!l.NoSpot) spotFactors(l, L, a);
    dot(g.n, L, dd);
    for (int k = 0; k < N; k++) dd[k] = dd[k] > 0.0f ? dd[k] : 0.0f;
    for (int c = 0; c < 3; c++)
        for (int k = 0; k < N; k++) h[c][k] = L[c][k] + g.view[c][k];
    normalize(h, hl);
    dot(g.n, h, nh);
    specular(f, dd, nh, false, sp);
    addTerms(g, f, l, a, dd, sp);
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
    // The fast path sees only light colours on the 0..255 scale of the colour buffer.
    const GLfloat hi[3] = {lm.UseSlow ? b.ColorScale_R : 255.0f,
                           lm.UseSlow ? b.ColorScale_G : 255.0f,
                           lm.UseSlow ? b.ColorScale_B : 255.0f};
    for (int k = 0; k < N; k++) {
        f.outR[k] = clampTo(g.r[k], hi[0]);
        f.outG[k] = clampTo(g.g[k], hi[1]);
        f.outB[k] = clampTo(g.b[k], hi[2]);
        f.outA[k] = f.scnA[k];
    }
}

}  // namespace

void calcFrontLight(__glContextRec *ctx, GLint first) {
    lightGroup(ctx, frontView(ctx, first), first);
}
void calcBackLight(__glContextRec *ctx, GLint first) {
    lightGroup(ctx, backView(ctx, first), first);
}
