// Per-group completion: eye coordinates, eye normals, texture coordinates and lit colours of
// four batch slots, run by the primitive processors only for groups a drawn primitive uses.
#include "context/context.h"
#include "transform/vector.h"
#include <cmath>

void __glCalcEyeGroup(__glContextRec *ctx, GLint first) {
    __glVerticesMachine *v = &ctx->vertices;
    const __glExpandedMatrix &m = ctx->model, &n = ctx->invModel;
    ctx->light.ProbeGroups++;
    for (GLint i = first; i < first + 4; i++) {
        const GLfloat x = v->ObjX[i], y = v->ObjY[i], z = v->ObjZ[i], w = v->ObjW[i];
        v->EyeX[i] = x * m.M00[0] + y * m.M10[0] + z * m.M20[0] + w * m.M30[0];
        v->EyeY[i] = x * m.M01[0] + y * m.M11[0] + z * m.M21[0] + w * m.M31[0];
        v->EyeZ[i] = x * m.M02[0] + y * m.M12[0] + z * m.M22[0] + w * m.M32[0];
        v->EyeW[i] = x * m.M03[0] + y * m.M13[0] + z * m.M23[0] + w * m.M33[0];
        const GLfloat a = v->NormalX[i], b = v->NormalY[i], c = v->NormalZ[i];
        GLfloat e[3] = {a * n.M00[0] + b * n.M10[0] + c * n.M20[0],
                        a * n.M01[0] + b * n.M11[0] + c * n.M21[0],
                        a * n.M02[0] + b * n.M12[0] + c * n.M22[0]};
        // Always, GL_NORMALIZE or not: scaled models light the same either way.
        mathVectorNormalize1(e);
        v->NormalX[i] = e[0];
        v->NormalY[i] = e[1];
        v->NormalZ[i] = e[2];
    }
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
