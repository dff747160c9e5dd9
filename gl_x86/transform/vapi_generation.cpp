// The vertex transform processor: needs, the 16-slot cache and the composed per-vertex routine.
// The routine is one instantiation of a template chosen by the needs when it is built, so it
// tests no state per vertex; the rarely needed copies run from a list fixed at build time.
#include "codegen/vertex_processor_x86.h"
#include "context/context.h"
#include <stdio.h>
#include <utility>

// ---- needs ----------------------------------------------------------------------------------

static const GLuint texCopyBit[4] = {__GL_VAPI_TEXTURE1, __GL_VAPI_TEXTURE2, __GL_VAPI_TEXTURE3,
                                     __GL_VAPI_TEXTURE4};

GLuint calcVapiNeeds(__glContextRec *ctx) {
    const rasState *s = &ctx->state;
    GLuint needs = s->opt_UseTempColor ? __GL_VAPI_ALWAYS : (__GL_VAPI_ALWAYS | __GL_VAPI_COLOR);
    const GLuint units = __glTextureCoordUnits(ctx);
    for (int u = 0; u < 4; u++)
        if ((units & (1u << u)) && !s->opt_UseTempTex[u]) needs |= texCopyBit[u];
    if (s->light_LightingEnabled) {
        needs |= __GL_VAPI_NORMAL | __GL_VAPI_FRONT_MATERIAL;
        // Without two-sided lighting back faces take the front colours.
        if (s->light_TwoSidedEnabled) needs |= __GL_VAPI_BACK_MATERIAL;
        needs &= ~__GL_VAPI_COLOR;
    } else if (s->fog_ColorSumEnabled) {
        needs |= __GL_VAPI_SECONDARY;
    }
    // Sphere, reflection and normal maps read the normal without lighting too.
    if (ctx->vertex.XformNeeds & __GL_XFORM_NORMAL) needs |= __GL_VAPI_NORMAL;
    if (s->fog_Enabled && s->fog_CoordSource == GL_FOG_COORDINATE_EXT) needs |= __GL_VAPI_FOG_COORD;
    if (s->poly_FrontMode != GL_FILL || s->poly_BackMode != GL_FILL) needs |= __GL_VAPI_EDGE;
    if (ctx->valid.MVPMatrixType == 0) needs |= __GL_VAPI_PROJECTIVE;
    if (s->xform_ClipPlanesMask != 0) needs |= __GL_VAPI_USER_CLIP;
    return needs;
}

GLuint __glComputeUserClipCodes(__glContextRec *ctx, GLint i, GLuint mask) {
    const __glVerticesMachine *v = &ctx->vertices;
    GLuint bits = 0;
    for (GLuint k = 0; mask; k++, mask >>= 1) {
        if (!(mask & 1)) continue;
        const __glVec4 &p = ctx->state.xform_EyeClipPlanes[k];
        GLfloat d = v->EyeX[i] * p.X + v->EyeY[i] * p.Y + v->EyeZ[i] * p.Z + v->EyeW[i] * p.W;
        if (d < 0.0f) bits |= __GL_CLIP_USER0 << k;
    }
    return bits;
}

// ---- copy pieces run from the list ----------------------------------------------------------

static void vapi_CopyTexture2(__glContextRec *ctx, GLint i) {
    const __glVec4 &t = ctx->state.current_Texture[1];
    __glVerticesMachine *v = &ctx->vertices;
    v->Texture2X[i] = t.X, v->Texture2Y[i] = t.Y, v->Texture2Z[i] = t.Z, v->Texture2W[i] = t.W;
}
static void vapi_CopyTexture3(__glContextRec *ctx, GLint i) {
    const __glVec4 &t = ctx->state.current_Texture[2];
    __glVerticesMachine *v = &ctx->vertices;
    v->Texture3X[i] = t.X, v->Texture3Y[i] = t.Y, v->Texture3Z[i] = t.Z, v->Texture3W[i] = t.W;
}
static void vapi_CopyTexture4(__glContextRec *ctx, GLint i) {
    const __glVec4 &t = ctx->state.current_Texture[3];
    __glVerticesMachine *v = &ctx->vertices;
    v->Texture4X[i] = t.X, v->Texture4Y[i] = t.Y, v->Texture4Z[i] = t.Z, v->Texture4W[i] = t.W;
}

#define __GL_COPY_MATERIAL(name, face, m)                                           \
    static void name(__glContextRec *ctx, GLint i) {                                \
        GLuint &stamp = ctx->light.SlotMaterialStamp[m][i];                         \
        if (stamp == ctx->light.MaterialStamp) return;                              \
        stamp = ctx->light.MaterialStamp;                                           \
        const __glMaterialState &s = ctx->state.light_material[m];                  \
        __glVerticesMachine *v = &ctx->vertices;                                    \
        v->face##AmbientR[i] = s.Ambient_R, v->face##AmbientG[i] = s.Ambient_G;     \
        v->face##AmbientB[i] = s.Ambient_B, v->face##AmbientA[i] = s.Ambient_A;     \
        v->face##DiffuseR[i] = s.Diffuse_R, v->face##DiffuseG[i] = s.Diffuse_G;     \
        v->face##DiffuseB[i] = s.Diffuse_B, v->face##DiffuseA[i] = s.Diffuse_A;     \
        v->face##SpecularR[i] = s.Specular_R, v->face##SpecularG[i] = s.Specular_G; \
        v->face##SpecularB[i] = s.Specular_B, v->face##SpecularA[i] = s.Specular_A; \
        const __glMaterialMachine &sc = ctx->light.material[m];                     \
        v->face##SceneR[i] = sc.SceneColorR, v->face##SceneG[i] = sc.SceneColorG;   \
        v->face##SceneB[i] = sc.SceneColorB, v->face##SceneA[i] = sc.SceneColorA;   \
        v->face##SpecExp[i] = s.SpecExp;                                            \
    }
__GL_COPY_MATERIAL(vapi_CopyFrontMaterial, Front, 0)
__GL_COPY_MATERIAL(vapi_CopyBackMaterial, Back, 1)
#undef __GL_COPY_MATERIAL

static void vapi_CopyNormal(__glContextRec *ctx, GLint i) {
    const rasState *s = &ctx->state;
    __glVerticesMachine *v = &ctx->vertices;
    v->NormalX[i] = s->current_Normal_X;
    v->NormalY[i] = s->current_Normal_Y;
    v->NormalZ[i] = s->current_Normal_Z;
}

static void vapi_CopyFogCoord(__glContextRec *ctx, GLint i) {
    ctx->vertices.FogCoord[i] = ctx->state.current_FogCoord;
}

// ---- the composed routine -------------------------------------------------------------------

// Template bits of a routine.
enum : unsigned {
    R_SIZE4 = 1,
    R_TEX1 = 2,
    R_COLOR = 4,
    R_EDGE = 8,
    R_PROJ = 16,
    R_EXTRA = 32,
    R_USER = 64,
    R_COUNT = 128
};

template <unsigned B>
static inline void vertexBody(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    __glVerticesMachine *v = &ctx->vertices;
    __glPrimitiveMachine *pm = &ctx->primitive;
    const GLint i = pm->CurrentVertex;
    v->ObjX[i] = x, v->ObjY[i] = y, v->ObjZ[i] = z, v->ObjW[i] = w;
    if constexpr ((B & R_TEX1) != 0) {
        const __glVec4 &t = ctx->state.current_Texture[0];
        v->TextureX[i] = t.X, v->TextureY[i] = t.Y, v->TextureZ[i] = t.Z, v->TextureW[i] = t.W;
    }
    if constexpr ((B & R_EXTRA) != 0) {
        const __glVapiProcessor *p =
            (B & R_SIZE4) ? ctx->vertex.Installed4 : ctx->vertex.Installed3;
        for (const __glVapiPiece *piece = p->extra; *piece; ++piece) (*piece)(ctx, i);
    }
    if constexpr ((B & R_COLOR) != 0) {
        const rasState *s = &ctx->state;
        v->FrontColorR[i] = s->current_Color_R, v->FrontColorG[i] = s->current_Color_G;
        v->FrontColorB[i] = s->current_Color_B, v->FrontColorA[i] = s->current_Color_A;
    }
    if constexpr ((B & R_EDGE) != 0) v->Edge[i] = (GLuint)pm->EdgeTag;

    const __glExpandedMatrix &m = ctx->mvp;
    const bool four = (B & R_SIZE4) != 0;
    GLfloat cx = x * m.M00[0] + y * m.M10[0] + z * m.M20[0] + (four ? w * m.M30[0] : m.M30[0]);
    GLfloat cy = x * m.M01[0] + y * m.M11[0] + z * m.M21[0] + (four ? w * m.M31[0] : m.M31[0]);
    GLfloat cz = x * m.M02[0] + y * m.M12[0] + z * m.M22[0] + (four ? w * m.M32[0] : m.M32[0]);
    GLfloat cw = x * m.M03[0] + y * m.M13[0] + z * m.M23[0] + (four ? w * m.M33[0] : m.M33[0]);
    GLfloat r = 1.0f;
    if constexpr ((B & (R_SIZE4 | R_PROJ)) != 0) r = 1.0f / cw;

    v->ClipX[i] = cx, v->ClipY[i] = cy, v->ClipZ[i] = cz, v->ClipW[i] = cw;
    v->ClipCode[i] = __glFrustumClipCode(cx, cy, cz, cw);
    const __glViewportMachine &vp = ctx->viewport;
    v->WindowX[i] = cx * r * vp.ScaleX + vp.CenterX;
    v->WindowY[i] = cy * r * vp.ScaleY + vp.CenterY;
    v->WindowZ[i] = cz * r * vp.ScaleZ + vp.CenterZ;
    v->WindowW[i] = r;

    if constexpr ((B & R_USER) != 0) {
        const __glExpandedMatrix &e = ctx->model;
        v->EyeX[i] = x * e.M00[0] + y * e.M10[0] + z * e.M20[0] + w * e.M30[0];
        v->EyeY[i] = x * e.M01[0] + y * e.M11[0] + z * e.M21[0] + w * e.M31[0];
        v->EyeZ[i] = x * e.M02[0] + y * e.M12[0] + z * e.M22[0] + w * e.M32[0];
        v->EyeW[i] = x * e.M03[0] + y * e.M13[0] + z * e.M23[0] + w * e.M33[0];
        v->ClipCode[i] |= __glComputeUserClipCodes(ctx, i, (GLuint)ctx->state.xform_ClipPlanesMask);
    }

    v->Has[i] = 0;
    if (++pm->CurrentVertex >= pm->CallSize) pm->GroupProcessor(ctx);
}

template <unsigned B>
static void vertexProc3(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    vertexBody<B & ~R_SIZE4>(ctx, x, y, z, 1.0f);
}
template <unsigned B>
static void vertexProc4(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    vertexBody<B | R_SIZE4>(ctx, x, y, z, w);
}

template <unsigned... B>
static constexpr std::pair<__glVertex3Proc, __glVertex4Proc> pick(
    unsigned bits, std::integer_sequence<unsigned, B...>) {
    constexpr __glVertex3Proc t3[] = {vertexProc3<B>...};
    constexpr __glVertex4Proc t4[] = {vertexProc4<B>...};
    return {t3[bits], t4[bits]};
}

static unsigned routineBits(GLuint needs, GLint size) {
    unsigned b = 0;
    if (size == 4) b |= R_SIZE4;
    if (needs & __GL_VAPI_TEXTURE1) b |= R_TEX1;
    if (needs & __GL_VAPI_COLOR) b |= R_COLOR;
    if (needs & __GL_VAPI_EDGE) b |= R_EDGE;
    if (size == 3 && (needs & __GL_VAPI_PROJECTIVE)) b |= R_PROJ;
    if (needs &
        (__GL_VAPI_TEXTURE2 | __GL_VAPI_TEXTURE3 | __GL_VAPI_TEXTURE4 | __GL_VAPI_FRONT_MATERIAL |
         __GL_VAPI_BACK_MATERIAL | __GL_VAPI_NORMAL | __GL_VAPI_SECONDARY | __GL_VAPI_FOG_COORD))
        b |= R_EXTRA;
    if (needs & __GL_VAPI_USER_CLIP) b |= R_USER;
    return b;
}

// ---- cache ----------------------------------------------------------------------------------

static __glVapiProcessor *vapiStorage(__glContextRec *ctx) {
    if (!ctx->vertex.CacheAllocation) {
        if (!ctx->vertexTempProcessors)
            ctx->vertexTempProcessors =
                (unsigned char *)__glCalloc(ctx, 1, __GL_VERTEX_CACHE_BYTES);
        ctx->vertex.CacheAllocation = ctx->vertexTempProcessors;
    }
    return (__glVapiProcessor *)ctx->vertex.CacheAllocation;
}

void vapi_makeTransform(__glContextRec *ctx, GLuint needs, GLint k, GLint size) {
    if (ctx->info.debugOther)
        fprintf(stderr, "GLDebug libVexa: vapi_makeTransform %i  needs=%x,  index=%i \n", size,
                needs, k);
    __glVapiProcessor *p = &vapiStorage(ctx)[k];
    GLint n = 0;
    if (needs & __GL_VAPI_TEXTURE2) p->extra[n++] = vapi_CopyTexture2;
    if (needs & __GL_VAPI_TEXTURE3) p->extra[n++] = vapi_CopyTexture3;
    if (needs & __GL_VAPI_TEXTURE4) p->extra[n++] = vapi_CopyTexture4;
    if (needs & __GL_VAPI_FRONT_MATERIAL) p->extra[n++] = vapi_CopyFrontMaterial;
    if (needs & __GL_VAPI_BACK_MATERIAL) p->extra[n++] = vapi_CopyBackMaterial;
    if (needs & __GL_VAPI_NORMAL) p->extra[n++] = vapi_CopyNormal;
    if (needs & __GL_VAPI_SECONDARY) p->extra[n++] = __glStoreSecondary;
    if (needs & __GL_VAPI_FOG_COORD) p->extra[n++] = vapi_CopyFogCoord;
    p->extra[n] = nullptr;
    if (const void *code = __glJoinVertexProcessor(ctx, needs, k, size)) {
        p->proc3 = size == 3 ? (__glVertex3Proc)code : nullptr;
        p->proc4 = size == 4 ? (__glVertex4Proc)code : nullptr;
        return;
    }
    auto procs = pick(routineBits(needs, size), std::make_integer_sequence<unsigned, R_COUNT>{});
    p->proc3 = size == 3 ? procs.first : nullptr;
    p->proc4 = size == 4 ? procs.second : nullptr;
}

void vapi_MakeTransformer(__glContextRec *ctx, GLint size) {
    __glVertexMachine *vm = &ctx->vertex;
    GLuint key = vm->VapiNeeds | (size == 4 ? __GL_VAPI_SIZE4 : 0u);
    for (int s = 0; s < __GL_VAPI_CACHE_SLOTS; s++) vm->TransformerCacheAge[s]++;
    GLint k = -1;
    for (int s = 0; s < __GL_VAPI_CACHE_SLOTS && k < 0; s++)
        if (vm->TransformerCacheCode[s] == key) k = s;
    if (k < 0) {
        k = 0;
        for (int s = 1; s < __GL_VAPI_CACHE_SLOTS; s++)
            if (vm->TransformerCacheAge[s] > vm->TransformerCacheAge[k]) k = s;
        vm->TransformerCacheCode[k] = key;
        vapi_makeTransform(ctx, vm->VapiNeeds, k, size);
    }
    vm->TransformerCacheAge[k] = 0;
    const __glVapiProcessor *p = &vapiStorage(ctx)[k];
    if (size == 3) {
        vm->Installed3 = p;
        __glSetVertex3Slot(ctx, p->proc3);
        __glSetVertex4Slot(ctx, __glim_SafeVertex4);
    } else {
        vm->Installed4 = p;
        __glSetVertex4Slot(ctx, p->proc4);
    }
}
