// Lit colour of one batch slot for one face: the fast path for directional lights under an
// infinite viewer and the general path for everything else.
#include "context/context.h"
#include "transform/vector.h"
#include <cmath>

namespace {

// The batch arrays and tables one face reads and writes.
struct FaceView {
    const GLfloat *ambR, *ambG, *ambB;
    const GLfloat *difR, *difG, *difB;
    const GLfloat *speR, *speG, *speB;
    const GLfloat *scnR, *scnG, *scnB, *scnA;
    GLfloat *outR, *outG, *outB, *outA;
    const GLubyte *table;
    GLfloat sign;  // +1 front, -1 back (the normal is negated)
};

struct Rgb {
    GLfloat r, g, b;
};

const GLfloat kEps = 0.001f;
const GLfloat kOver255 = 1.0f / 255.0f;

FaceView frontView(__glContextRec *ctx) {
    __glVerticesMachine *v = &ctx->vertices;
    return {v->FrontAmbientR,
            v->FrontAmbientG,
            v->FrontAmbientB,
            v->FrontDiffuseR,
            v->FrontDiffuseG,
            v->FrontDiffuseB,
            v->FrontSpecularR,
            v->FrontSpecularG,
            v->FrontSpecularB,
            v->FrontSceneR,
            v->FrontSceneG,
            v->FrontSceneB,
            v->FrontSceneA,
            v->FrontColorR,
            v->FrontColorG,
            v->FrontColorB,
            v->FrontColorA,
            ctx->state.light_material[0].SpecExpTable,
            1.0f};
}

FaceView backView(__glContextRec *ctx) {
    __glVerticesMachine *v = &ctx->vertices;
    return {v->BackAmbientR,
            v->BackAmbientG,
            v->BackAmbientB,
            v->BackDiffuseR,
            v->BackDiffuseG,
            v->BackDiffuseB,
            v->BackSpecularR,
            v->BackSpecularG,
            v->BackSpecularB,
            v->BackSceneR,
            v->BackSceneG,
            v->BackSceneB,
            v->BackSceneA,
            v->BackColorR,
            v->BackColorG,
            v->BackColorB,
            v->BackColorA,
            ctx->state.light_material[1].SpecExpTable,
            -1.0f};
}

// Adds one light's ambient, diffuse (factor dd) and specular (factor sp) terms scaled by a.
void addTerms(Rgb &acc, const FaceView &f, GLint i, const __glLightSourceMachine &l, GLfloat a,
              GLfloat dd, GLfloat sp) {
    acc.r += a * (f.ambR[i] * l.AmbientR[0] + dd * f.difR[i] * l.DiffuseR[0] +
                  sp * f.speR[i] * l.SpecularR[0]);
    acc.g += a * (f.ambG[i] * l.AmbientG[0] + dd * f.difG[i] * l.DiffuseG[0] +
                  sp * f.speG[i] * l.SpecularG[0]);
    acc.b += a * (f.ambB[i] * l.AmbientB[0] + dd * f.difB[i] * l.DiffuseB[0] +
                  sp * f.speB[i] * l.SpecularB[0]);
}

GLint tableIndex(GLfloat x) { return x > 0.0f ? (x < 255.0f ? (GLint)x : 255) : 0; }

GLfloat clampTo(GLfloat v, GLfloat hi) { return v > 0.0f ? (v < hi ? v : hi) : 0.0f; }

// Specular factor from n.h; only a surface facing the light (dd > 0) has a highlight.
GLfloat specular(const FaceView &f, GLfloat dd, GLfloat nh, bool roundIndex) {
    if (dd <= 0.0f) return 0.0f;
    const GLfloat k = nh * 255.0f + (roundIndex ? 0.5f : 0.0f);
    return f.table[tableIndex(k)] * kOver255;
}

void fastLight(__glContextRec *ctx, const FaceView &f, GLint i, const GLfloat *n) {
    const __glLightMachine &lm = ctx->light;
    Rgb acc = {f.scnR[i], f.scnG[i], f.scnB[i]};
    for (GLint k = lm.NumberActive - 1; k >= 0; k--) {
        const __glLightSourceMachine &l = lm.source[lm.List[k]];
        const GLfloat nl = n[0] * l.PpliHatX[0] + n[1] * l.PpliHatY[0] + n[2] * l.PpliHatZ[0];
        const GLfloat dd = nl > 0.0f ? nl : 0.0f;
        const GLfloat nh = n[0] * l.HatX[0] + n[1] * l.HatY[0] + n[2] * l.HatZ[0];
        addTerms(acc, f, i, l, 1.0f, dd, specular(f, dd, nh, true));
    }
    f.outR[i] = clampTo(acc.r, 255.0f);
    f.outG[i] = clampTo(acc.g, 255.0f);
    f.outB[i] = clampTo(acc.b, 255.0f);
    f.outA[i] = f.scnA[i];
}

// Direction from a vertex at e (eye space, w = ew) to a point p (w = pw), not normalised.
void towards(GLfloat *d, const GLfloat *p, GLfloat pw, const GLfloat *e, GLfloat ew) {
    const bool pInf = fabsf(pw) < kEps, eInf = fabsf(ew) < kEps;
    for (int c = 0; c < 3; c++) {
        if (pInf)
            d[c] = eInf ? p[c] - e[c] : p[c];
        else
            d[c] = eInf ? -e[c] : p[c] / pw - e[c] / ew;
    }
}

GLfloat attenuation(const __glLightSourceMachine &l, const GLfloat *L) {
    if (l.Position_W == 0.0f) return 1.0f;
    if (l.LinearAttenuation == 0.0f && l.QuadraticAttenuation == 0.0f) return l.Attenuation;
    const GLfloat dist = sqrtf(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
    const GLfloat den =
        l.ConstantAttenuation + l.LinearAttenuation * dist + l.QuadraticAttenuation * dist * dist;
    // A vertex on a light without a constant term: no attenuation instead of a division by 0.
    return den > 0.0f ? 1.0f / den : 1.0f;
}

GLfloat spotFactor(const __glLightSourceMachine &l, const GLfloat *Lhat) {
    if (l.NoSpot) return 1.0f;
    const GLfloat c =
        -(Lhat[0] * l.Direction_X + Lhat[1] * l.Direction_Y + Lhat[2] * l.Direction_Z);
    const GLfloat s = c > 0.0f ? c : 0.0f;
    if (s < l.CosCutOffAngle) return 0.0f;
    return (GLfloat)pow((double)s, (double)l.SpotLightExponent);
}

void halfVector(__glContextRec *ctx, GLfloat *h, const GLfloat *Lhat, const GLfloat *e,
                GLfloat ew) {
    GLfloat V[3] = {0.0f, 0.0f, 1.0f};
    if (ctx->state.light_LocalViewerEnabled) {
        const GLfloat eye[3] = {0.0f, 0.0f, 0.0f};
        towards(V, eye, 1.0f, e, ew);
        mathVectorNormalizeAprox1(V);
    }
    h[0] = Lhat[0] + V[0];
    h[1] = Lhat[1] + V[1];
    h[2] = Lhat[2] + V[2];
    mathVectorNormalizeAprox1(h);
}

void SlowRGBLight(__glContextRec *ctx, const FaceView &f, GLint i, const GLfloat *n,
                  const __glLightSourceMachine &l, Rgb &acc) {
    const __glVerticesMachine *v = &ctx->vertices;
    const GLfloat e[3] = {v->EyeX[i], v->EyeY[i], v->EyeZ[i]}, ew = v->EyeW[i];
    const GLfloat p[3] = {l.Position_X, l.Position_Y, l.Position_Z};
    GLfloat L[3], Lhat[3], h[3];
    towards(L, p, l.Position_W, e, ew);
    mathVectorNormalizeAprox2(L, Lhat);
    GLfloat a = attenuation(l, L);
    a *= spotFactor(l, Lhat);
    if (a == 0.0f) return;
    halfVector(ctx, h, Lhat, e, ew);
    const GLfloat nl = n[0] * Lhat[0] + n[1] * Lhat[1] + n[2] * Lhat[2];
    const GLfloat dd = nl > 0.0f ? nl : 0.0f;
    const GLfloat nh = n[0] * h[0] + n[1] * h[1] + n[2] * h[2];
    addTerms(acc, f, i, l, a, dd, specular(f, dd, nh, false));
}

void __glLightOneVertex(__glContextRec *ctx, const FaceView &f, GLint i, const GLfloat *n) {
    const __glLightMachine &lm = ctx->light;
    const __glBufferMachine &b = ctx->buffer;
    Rgb acc = {f.scnR[i], f.scnG[i], f.scnB[i]};
    for (GLint k = 0; k < lm.NumberActive; k++)
        SlowRGBLight(ctx, f, i, n, lm.source[lm.List[k]], acc);
    f.outR[i] = clampTo(acc.r, b.ColorScale_R);
    f.outG[i] = clampTo(acc.g, b.ColorScale_G);
    f.outB[i] = clampTo(acc.b, b.ColorScale_B);
    f.outA[i] = f.scnA[i];
}

void lightSlot(__glContextRec *ctx, const FaceView &f, GLint i) {
    const __glVerticesMachine *v = &ctx->vertices;
    const GLfloat n[3] = {f.sign * v->NormalX[i], f.sign * v->NormalY[i], f.sign * v->NormalZ[i]};
    if (ctx->light.UseSlow)
        __glLightOneVertex(ctx, f, i, n);
    else
        fastLight(ctx, f, i, n);
}

}  // namespace

void calcFrontLight(__glContextRec *ctx, GLint slot) { lightSlot(ctx, frontView(ctx), slot); }
void calcBackLight(__glContextRec *ctx, GLint slot) { lightSlot(ctx, backView(ctx), slot); }
