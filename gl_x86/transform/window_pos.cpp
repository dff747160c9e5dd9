// glWindowPos: the raster position given in window coordinates. Nothing is transformed, lit or
// clipped: the position is always valid and takes the current colour and texture coordinates.
#include "state/setterutil.h"

static inline GLfloat clamp255(GLfloat v) { return v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f; }

void __glim_WindowPos3fARB(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    const GLint i = __GL_BATCH_RASTERPOS;
    __glVerticesMachine *v = &ctx->vertices;
    const rasState *s = &ctx->state;
    v->WindowX[i] = x, v->WindowY[i] = y;
    v->WindowZ[i] = s->viewport_ZNear + __glClamp01f(z) * (s->viewport_ZFar - s->viewport_ZNear);
    v->WindowW[i] = 1.0f;
    v->ClipW[i] = 1.0f;
    v->ClipCode[i] = 0;
    // The raster distance is zero: the fog of the position's fragments is that of the eye.
    v->EyeX[i] = v->EyeY[i] = v->EyeZ[i] = 0.0f, v->EyeW[i] = 1.0f;
    v->FrontColorR[i] = clamp255(s->current_Color_R);
    v->FrontColorG[i] = clamp255(s->current_Color_G);
    v->FrontColorB[i] = clamp255(s->current_Color_B);
    v->FrontColorA[i] = clamp255(s->current_Color_A);
    __glRasterPosSecondary(ctx);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        const __glTextureArrays &a = __glTextureArraysOf[u];
        const __glVec4 &t = s->current_Texture[u];
        (v->*a.s)[i] = t.X, (v->*a.t)[i] = t.Y, (v->*a.r)[i] = t.Z, (v->*a.q)[i] = t.W;
    }
    if (ctx->renderMode == GL_SELECT) __glSelectPoint(ctx, i);
}
