// Eager procedure picking: texture generation, colour intake, clip procedures, needs.
#include "context/context.h"
#include "context/invalidate.h"
#include "raster/bitmap.h"
#include "raster/point.h"
#include "primitive/polyclip.h"

// Turns the current GL state into choices the drawing code can use directly: procedure pointers, a
// list of texture units and a mask of per-vertex needs. The set of texture units from
// __glTextureCoordUnits feeds the generation list, the clip procedures and the needs mask, so the
// three agree on which units carry coordinates. __glPickAllProcs redoes every choice from
// ctx->state; nothing is updated piecemeal.
static const GLboolean *genEnables(const rasState *s, GLint unit) {
    return &s->texture_GenEnabled[unit * 4];
}

// The coordinate procedure of one unit for its generation modes and enables.
static __glTexGenProc unitTexGenProc(const rasState *s, GLint u) {
    const GLboolean *en = genEnables(s, u);
    const bool S = en[0], T = en[1], R = en[2], Q = en[3];
    GLint kind = (S || T || R || Q) ? __GL_TEXGEN_MIXED : __GL_TEXGEN_MATRIX;
    // The single-mode procedures apply only when exactly S and T are generated, in the same mode.
    // S and T both on GL_SPHERE_MAP give __GL_TEXGEN_SPHERE; enabling R as well, or giving T
    // another mode, leaves __GL_TEXGEN_MIXED.
    if (S && T && !R && !Q && s->texture_s[u].mode == s->texture_t[u].mode) {
        switch (s->texture_s[u].mode) {
        case GL_EYE_LINEAR: kind = __GL_TEXGEN_EYE; break;
        case GL_OBJECT_LINEAR: kind = __GL_TEXGEN_OBJECT; break;
        case GL_SPHERE_MAP: kind = __GL_TEXGEN_SPHERE; break;
        default: break;
        }
    }
    return __glTexGenProcs[kind][u];
}

GLuint __glTextureCoordUnits(const __glContextRec *ctx) {
    const rasState *s = &ctx->state;
    // Feedback that returns texture coordinates keeps unit 0 in the mask even with no texture
    // enabled.
    GLuint units = __glFeedbackWantsTexture(ctx) ? 1u : 0u;
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
        if (s->texture_Enabled1D[u] || s->texture_Enabled2D[u] || s->texture_Enabled3D[u] ||
            s->texture_EnabledCube[u])
            units |= 1u << u;
    return units;
}

void __glPickTextureProcs(__glContextRec *ctx) {
    __glTextureMachine *tm = &ctx->texture;
    const GLuint units = __glTextureCoordUnits(ctx);
    tm->GenCount = 0;
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        tm->GenProc[u] = unitTexGenProc(&ctx->state, u);
        // GenUnits is packed in ascending order: mask 0b101 gives {0, 2} with GenCount 2. GenProc
        // is set for units outside the list too.
        if (units & (1u << u)) tm->GenUnits[tm->GenCount++] = (GLubyte)u;
    }
}

void __glPickRenderBitmapProcs(__glContextRec *ctx) {
    ctx->methods.renderBitmap = __glRenderBitmap;
}

// Texture units whose coordinates the clipper carries: up to the highest carried unit.
static GLint clippedUnits(const __glContextRec *ctx) {
    GLint n = 0;
    // Counts up to the top set bit, not the set bits: mask 0b100 gives 3, mask 0 gives 0.
    for (GLuint units = __glTextureCoordUnits(ctx); units; units >>= 1) n++;
    return n;
}

void __glPickParameterClipProcs(__glContextRec *ctx) {
    const rasState *s = &ctx->state;
    const bool fog = s->fog_Enabled;
    const GLint line = fog ? __GL_CLIP_CF : __GL_CLIP_C;
    GLint poly = s->light_LightingEnabled && s->light_TwoSidedEnabled ? __GL_CLIP_BC : __GL_CLIP_C;
    // The sum is a table index, so each fogged entry must sit __GL_CLIP_F places after its plain
    // one.
    if (fog) poly += __GL_CLIP_F;
    const GLint units = clippedUnits(ctx);
    const auto &procs = __glColorSumActive(s) ? __glClipParamSumProcs : __glClipParamProcs;
    ctx->methods.lineClipParam = procs[line][units];
    ctx->polyClipParam = procs[poly][units];
}

// Eye-space needs of one generated coordinate.
static GLuint genNeeds(const __glTextureCoordState &c, bool enabled) {
    if (!enabled) return 0;
    if (c.mode == GL_EYE_LINEAR) return __GL_XFORM_EYE;
    if (c.mode == GL_SPHERE_MAP || c.mode == GL_REFLECTION_MAP || c.mode == GL_NORMAL_MAP)
        return __GL_XFORM_EYE | __GL_XFORM_NORMAL;
    return 0;
}

static GLuint xformNeeds(const __glContextRec *ctx) {
    const rasState *s = &ctx->state;
    GLuint needs = __GL_XFORM_ALWAYS;
    const GLuint units = __glTextureCoordUnits(ctx);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        // Generation enabled on a unit outside the mask adds no needs.
        if (!(units & (1u << u))) continue;
        const GLboolean *en = genEnables(s, u);
        needs |= __GL_XFORM_TEXTURE;
        needs |= genNeeds(s->texture_s[u], en[0]) | genNeeds(s->texture_t[u], en[1]) |
                 genNeeds(s->texture_r[u], en[2]) | genNeeds(s->texture_q[u], en[3]);
    }
    // Lights at infinity under an infinite viewer need no eye coordinates.
    if (s->light_LightingEnabled)
        needs |= __GL_XFORM_NORMAL | (ctx->light.UseSlow ? __GL_XFORM_EYE : 0u);
    if (s->fog_Enabled) needs |= __GL_XFORM_FOG | __GL_XFORM_EYE;
    if (s->xform_ClipPlanesMask) needs |= __GL_XFORM_EYE;
    if (__glPointAttenuated(s)) needs |= __GL_XFORM_EYE;  // the distance of each point
    return needs;
}

void __glPickAllProcs(__glContextRec *ctx) {
    __glPickTextureProcs(ctx);
    if (ctx->state.light_LightingEnabled) __glValidateLighting(ctx);
    __glPickColorMaterialProcs(ctx);
    __glPickParameterClipProcs(ctx);
    __glPickRenderBitmapProcs(ctx);
    __glComputeClipBox(ctx);
    // Assigned rather than merged, so a need that no longer applies is dropped.
    ctx->vertex.XformNeeds = xformNeeds(ctx);
}
