// Per-group completion: eye coordinates, eye normals, texture coordinates and lit colours of
// four batch slots, run by the primitive processors only for groups a drawn primitive uses.
#include "context/context.h"
#include "transform/lanes.h"
#include "transform/vector.h"
#include <cfloat>
#include <cmath>

// One entry of an expanded matrix in all four lanes.
static F4 entry(const GLfloat *e) { return load4(e); }

// Scales the slots' eye normals to unit length (zero ones stay zero). Always, GL_NORMALIZE or
// not: scaled models light the same either way.
static void normalizeNormals(__glVerticesMachine *v, GLint first, F4 x, F4 y, F4 z) {
    const F4 d2 = x * x + y * y + z * z, zero = splat4(0.0f);
    if (all4(((d2 >= splat4(FLT_MIN)) & (d2 <= splat4(FLT_MAX))) | (d2 <= zero))) {
        const F4 inv = select4(d2 > zero, splat4(1.0f) / sqrt4(d2), zero);
        store4(v->NormalX + first, x * inv);
        store4(v->NormalY + first, y * inv);
        store4(v->NormalZ + first, z * inv);
        return;
    }
    // Lengths whose squares leave the float range: in double precision.
    store4(v->NormalX + first, x), store4(v->NormalY + first, y), store4(v->NormalZ + first, z);
    for (GLint i = first; i < first + 4; i++) {
        GLfloat e[3] = {v->NormalX[i], v->NormalY[i], v->NormalZ[i]};
        mathVectorNormalize1(e);
        v->NormalX[i] = e[0], v->NormalY[i] = e[1], v->NormalZ[i] = e[2];
    }
}

// Eye coordinates of the four slots.
static void calcEyePoints(__glContextRec *ctx, GLint first) {
    __glVerticesMachine *v = &ctx->vertices;
    const __glExpandedMatrix &m = ctx->model;
    const F4 x = load4(v->ObjX + first), y = load4(v->ObjY + first), z = load4(v->ObjZ + first),
             w = load4(v->ObjW + first);
    store4(v->EyeX + first,
           x * entry(m.M00) + y * entry(m.M10) + z * entry(m.M20) + w * entry(m.M30));
    store4(v->EyeY + first,
           x * entry(m.M01) + y * entry(m.M11) + z * entry(m.M21) + w * entry(m.M31));
    store4(v->EyeZ + first,
           x * entry(m.M02) + y * entry(m.M12) + z * entry(m.M22) + w * entry(m.M32));
    store4(v->EyeW + first,
           x * entry(m.M03) + y * entry(m.M13) + z * entry(m.M23) + w * entry(m.M33));
}

void __glCalcEyeGroup(__glContextRec *ctx, GLint first) {
    __glVerticesMachine *v = &ctx->vertices;
    const __glExpandedMatrix &n = ctx->invModel;
    ctx->light.ProbeGroups++;
    if (ctx->vertex.XformNeeds & __GL_XFORM_EYE) calcEyePoints(ctx, first);
    const F4 a = load4(v->NormalX + first), b = load4(v->NormalY + first),
             c = load4(v->NormalZ + first);
    normalizeNormals(v, first, a * entry(n.M00) + b * entry(n.M10) + c * entry(n.M20),
                     a * entry(n.M01) + b * entry(n.M11) + c * entry(n.M21),
                     a * entry(n.M02) + b * entry(n.M12) + c * entry(n.M22));
}

static void calcTextureGroup(__glContextRec *ctx, GLint first) {
    const __glTextureMachine &tm = ctx->texture;
    for (GLint k = 0; k < tm.GenCount; k++) {
        const __glTexGenProc gen = tm.GenProc[tm.GenUnits[k]];
        for (GLint i = first; i < first + 4; i++) gen(ctx, i);
    }
}

// Eye data (and texture coordinates) once per group; returns at once when already done.
static void completeGroup(__glContextRec *ctx, GLint first, bool texture) {
    GLuint &has = ctx->vertices.Has[first];
    if (has & __GL_HAS_EYE) return;
    has |= __GL_HAS_EYE;
    __glCalcEyeGroup(ctx, first);
    if (texture) calcTextureGroup(ctx, first);
}

void calc_en(__glContextRec *ctx, GLint first) { completeGroup(ctx, first, false); }
void calc_ent(__glContextRec *ctx, GLint first) { completeGroup(ctx, first, true); }

void calc_enf(__glContextRec *ctx, GLint first) {
    completeGroup(ctx, first, false);
    calcFrontLight(ctx, first);
}

void calc_enft(__glContextRec *ctx, GLint first) {
    completeGroup(ctx, first, true);
    calcFrontLight(ctx, first);
}

void calc_enb(__glContextRec *ctx, GLint first) {
    completeGroup(ctx, first, false);
    calcBackLight(ctx, first);
}

void calc_enbt(__glContextRec *ctx, GLint first) {
    completeGroup(ctx, first, true);
    calcBackLight(ctx, first);
}
