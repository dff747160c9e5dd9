// Eager procedure picking: texture generation, colour intake, clip procedures, needs.
#include "context/context.h"
#include "raster/bitmap.h"
#include "primitive/polyclip.h"

static bool genEnabled(const rasState *s, int coord) { return s->texture_GenEnabled[coord]; }

void __glPickTextureProcs(__glContextRec *ctx) {
    const rasState *s = &ctx->state;
    __glTexGenProc &proc = ctx->texture.GenProc[0];
    const bool S = genEnabled(s, 0), T = genEnabled(s, 1), R = genEnabled(s, 2),
               Q = genEnabled(s, 3);
    if (S && T && !R && !Q && s->texture_s[0].mode == s->texture_t[0].mode) {
        switch (s->texture_s[0].mode) {
        case GL_EYE_LINEAR: proc = __glCalcEyeLinear; break;
        case GL_OBJECT_LINEAR: proc = __glCalcObjectLinear; break;
        case GL_SPHERE_MAP: proc = __glCalcSphereMap; break;
        default: break;
        }
    } else {
        proc = (S || T || R || Q) ? __glCalcMixedTexture : __glCalcTexture;
    }
}

void __glPickRenderBitmapProcs(__glContextRec *ctx) {
    ctx->methods.renderBitmap = __glRenderBitmap;
}

// Texture coordinates are carried when a unit textures or feedback reports them.
static bool texturing(const __glContextRec *ctx) {
    const rasState *s = &ctx->state;
    for (int u = 0; u < 2; u++)
        if (s->texture_Enabled1D[u] || s->texture_Enabled2D[u]) return true;
    return __glFeedbackWantsTexture(ctx);
}

void __glPickParameterClipProcs(__glContextRec *ctx) {
    static const __glClipParamProc table[12] = {Clip,  ClipC,  ClipBC,  ClipF,  ClipCF,  ClipBCF,
                                                ClipT, ClipCT, ClipBCT, ClipFT, ClipCFT, ClipBCFT};
    const rasState *s = &ctx->state;
    int line = 1, poly = s->light_LightingEnabled && s->light_TwoSidedEnabled ? 2 : 1;
    if (s->fog_Enabled) {
        line = 4;
        poly += 3;
    }
    if (texturing(ctx)) {
        line += 6;
        poly += 6;
    }
    ctx->methods.lineClipParam = table[line];
    ctx->polyClipParam = table[poly];
}

// Eye-space needs of one generated coordinate of unit 0.
static GLuint genNeeds(const __glTextureCoordState &c, bool enabled) {
    if (!enabled) return 0;
    if (c.mode == GL_EYE_LINEAR) return __GL_XFORM_EYE;
    if (c.mode == GL_SPHERE_MAP) return __GL_XFORM_EYE | __GL_XFORM_NORMAL;
    return 0;
}

static GLuint xformNeeds(const __glContextRec *ctx) {
    const rasState *s = &ctx->state;
    GLuint needs = __GL_XFORM_ALWAYS;
    if (texturing(ctx)) {
        needs |= __GL_XFORM_TEXTURE;
        needs |= genNeeds(s->texture_s[0], genEnabled(s, 0));
        needs |= genNeeds(s->texture_t[0], genEnabled(s, 1));
    }
    if (s->light_LightingEnabled) needs |= __GL_XFORM_EYE | __GL_XFORM_NORMAL;
    if (s->fog_Enabled) needs |= __GL_XFORM_FOG | __GL_XFORM_EYE;
    if (s->xform_ClipPlanesMask) needs |= __GL_XFORM_EYE;
    return needs;
}

void __glPickAllProcs(__glContextRec *ctx) {
    __glPickTextureProcs(ctx);
    if (ctx->state.light_LightingEnabled) __glValidateLighting(ctx);
    __glPickColorMaterialProcs(ctx);
    __glPickParameterClipProcs(ctx);
    __glPickRenderBitmapProcs(ctx);
    __glComputeClipBox(ctx);
    ctx->vertex.XformNeeds = xformNeeds(ctx);
    ctx->valid.All = ctx->valid.VertexProcs = 1;
    ctx->softScanProcs.valid = 0;
}
