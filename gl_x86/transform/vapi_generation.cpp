// The vertex transform processor: needs, the 16-slot cache and the composed per-vertex routine.
// The routine is one instantiation of a template chosen by the needs when it is built, so it
// tests no state per vertex; the rarely needed copies run from a list fixed at build time.
#include "codegen/vertex_processor_x86.h"
#include "context/context.h"
#include "transform/lanes.h"
#include <stddef.h>
#include <stdio.h>
#include <utility>

// ---- needs ----------------------------------------------------------------------------------

static const GLuint texCopyBit[4] = {__GL_VAPI_TEXTURE1, __GL_VAPI_TEXTURE2, __GL_VAPI_TEXTURE3,
                                     __GL_VAPI_TEXTURE4};

// Turns the current state into the set of inputs a vertex routine must copy or compute. The result
// is also the cache key, so any state that changes the routine has to show up here.
GLuint calcVapiNeeds(__glContextRec *ctx) {
    const rasState *s = &ctx->state;
    // With the temporary-colour hint on, the routine copies no colour. The texture hint works the
    // same way for each unit below.
    GLuint needs = s->opt_UseTempColor ? __GL_VAPI_ALWAYS : (__GL_VAPI_ALWAYS | __GL_VAPI_COLOR);
    const GLuint units = __glTextureCoordUnits(ctx);
    for (int u = 0; u < 4; u++)
        if ((units & (1u << u)) && !s->opt_UseTempTex[u]) needs |= texCopyBit[u];
    if (s->light_LightingEnabled) {
        needs |= __GL_VAPI_NORMAL | __GL_VAPI_FRONT_MATERIAL;
        // Without two-sided lighting back faces take the front colours.
        if (s->light_TwoSidedEnabled) needs |= __GL_VAPI_BACK_MATERIAL;
        // Lit vertices take material copies in place of the current colour, and the secondary
        // colour is asked for only when lighting is off.
        needs &= ~__GL_VAPI_COLOR;
    } else if (s->fog_ColorSumEnabled) {
        needs |= __GL_VAPI_SECONDARY;
    }
    // Sphere, reflection and normal maps read the normal without lighting too.
    if (ctx->vertex.XformNeeds & __GL_XFORM_NORMAL) needs |= __GL_VAPI_NORMAL;
    if (s->fog_Enabled && s->fog_CoordSource == GL_FOG_COORDINATE_EXT) needs |= __GL_VAPI_FOG_COORD;
    // Edge flags matter only when at least one face is drawn as lines or points.
    if (s->poly_FrontMode != GL_FILL || s->poly_BackMode != GL_FILL) needs |= __GL_VAPI_EDGE;
    // Type 0 makes the three-component routine divide by w. Other types skip the division, so they
    // must guarantee that w comes out as 1.
    if (ctx->valid.MVPMatrixType == 0) needs |= __GL_VAPI_PROJECTIVE;
    if (s->xform_ClipPlanesMask != 0) needs |= __GL_VAPI_USER_CLIP;
    return needs;
}

// Reads the slot's eye coordinates, which must be written first. A mask of binary 101 tests planes
// 0 and 2 and stops after the highest set bit. Only a negative distance counts as outside, so a
// point on the plane is kept.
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
    // The current coordinates are indexed from 0 while the batch arrays are numbered from 1, hence
    // index 1 for the Texture2 arrays.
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

// Used by unlit routines that still need the normal, for example for texture generation.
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
    // Each choice is one bit, and together they index the routine tables. R_COUNT must stay at
    // twice the highest bit; adding a bit doubles the number of instantiations.
    R_SIZE4 = 1,
    R_TEX1 = 2,
    R_COLOR = 4,
    R_EDGE = 8,
    R_PROJ = 16,
    R_EXTRA = 32,
    R_USER = 64,
    R_LIGHT = 128,
    R_COUNT = 256
};

// Lanes 0..2 of c into element i of three batch arrays.
static inline void scatter(GLfloat *x, GLfloat *y, GLfloat *z, GLint i, F4 c) {
    x[i] = lane<0>(c), y[i] = lane<1>(c), z[i] = lane<2>(c);
}

// Clip coordinates ((x row0 + y row1) + z row2) + w row3, lane j the sum the scalar form makes.
template <bool Four>
static inline F4 clipCoordinates(const GLfloat *rows, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    const F4 c =
        splat4(x) * load4(rows) + splat4(y) * load4(rows + 4) + splat4(z) * load4(rows + 8);
    // A three-component vertex has w = 1, so the last row is added without a multiplication.
    return Four ? c + splat4(w) * load4(rows + 12) : c + load4(rows + 12);
}

// The six frustum bits of clip coordinates c: lanes x, y, z against -w and w.
static inline GLuint frustumCode(F4 c) {
#ifdef __SSE2__
    const __m128 w = _mm_shuffle_ps(c.v, c.v, 0xFF);
    const __m128 low = _mm_cmplt_ps(c.v, _mm_sub_ps(_mm_setzero_ps(), w));
    // The not-less-or-equal comparison is also true for NaN, so a NaN coordinate counts as outside
    // instead of slipping through.
    const __m128 high = _mm_cmpnle_ps(c.v, w);
    // Masking with 7 drops the w lane. For (2, 0, -3, 1), z is below -w and sets bit 2, and x is
    // above w and sets bit 3, giving 12.
    return ((GLuint)_mm_movemask_ps(low) & 7u) | ((GLuint)_mm_movemask_ps(high) & 7u) << 3;
#else
    return __glFrustumClipCode(c.v[0], c.v[1], c.v[2], c.v[3]);
#endif
}

// Window x, y, z := clip * r * scale + centre in lanes 0..2; without r the product is left out.
static inline F4 windowCoordinates(const __glViewportMachine &vp, F4 c, const GLfloat *r) {
    static_assert(
        offsetof(__glViewportMachine, ScaleZ) == offsetof(__glViewportMachine, CenterX) + 20,
        "centre x, y, z and scale x, y, z are consecutive floats");
    // centre x, y, z, scale x; centre z, scale x, y, z turned to scale x, y, z, x.
    const F4 center = load4(&vp.CenterX), scale = lanes1231(load4(&vp.CenterZ));
    if (r) c = c * splat4(*r);
    return c * scale + center;
}

template <unsigned B>
static inline void vertexBody(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    __glVerticesMachine *v = &ctx->vertices;
    __glPrimitiveMachine *pm = &ctx->primitive;
    const rasState *s = &ctx->state;
    // The slot is filled under this index throughout; the counter moves only when the vertex is
    // complete.
    const GLint i = pm->CurrentVertex;
    v->ObjX[i] = x, v->ObjY[i] = y, v->ObjZ[i] = z, v->ObjW[i] = w;
    if constexpr ((B & R_TEX1) != 0) {
        const __glVec4 &t = s->current_Texture[0];
        v->TextureX[i] = t.X, v->TextureY[i] = t.Y, v->TextureZ[i] = t.Z, v->TextureW[i] = t.W;
    }
    if constexpr ((B & R_COLOR) != 0) {
        v->FrontColorR[i] = s->current_Color_R, v->FrontColorG[i] = s->current_Color_G;
        v->FrontColorB[i] = s->current_Color_B, v->FrontColorA[i] = s->current_Color_A;
    }
    if constexpr ((B & R_LIGHT) != 0) {
        v->NormalX[i] = s->current_Normal_X, v->NormalY[i] = s->current_Normal_Y;
        v->NormalZ[i] = s->current_Normal_Z;
    }
    if constexpr ((B & R_EDGE) != 0) v->Edge[i] = (GLuint)pm->EdgeTag;

    const F4 c = clipCoordinates<(B & R_SIZE4) != 0>(ctx->vertex.mvpRows, x, y, z, w);
    scatter(v->ClipX, v->ClipY, v->ClipZ, i, c);
    v->ClipW[i] = lane<3>(c);
    v->ClipCode[i] = frustumCode(c);
    // Four-component vertices are divided whatever the matrix, because the application may supply
    // any w.
    constexpr bool divide = (B & (R_SIZE4 | R_PROJ)) != 0;
    const GLfloat r = divide ? 1.0f / lane<3>(c) : 1.0f;
    scatter(v->WindowX, v->WindowY, v->WindowZ, i,
            windowCoordinates(ctx->viewport, c, divide ? &r : nullptr));
    // Holds 1/w, or exactly 1 when the division was left out.
    v->WindowW[i] = r;

    if constexpr ((B & R_USER) != 0) {
        const __glExpandedMatrix &e = ctx->model;
        // The expanded matrix repeats each element four times, so entry 0 is enough for scalar
        // work.
        v->EyeX[i] = x * e.M00[0] + y * e.M10[0] + z * e.M20[0] + w * e.M30[0];
        v->EyeY[i] = x * e.M01[0] + y * e.M11[0] + z * e.M21[0] + w * e.M31[0];
        v->EyeZ[i] = x * e.M02[0] + y * e.M12[0] + z * e.M22[0] + w * e.M32[0];
        v->EyeW[i] = x * e.M03[0] + y * e.M13[0] + z * e.M23[0] + w * e.M33[0];
        // Has to follow the eye coordinates it reads and the frustum code it adds to; an
        // assignment here would lose the frustum bits.
        v->ClipCode[i] |= __glComputeUserClipCodes(ctx, i, (GLuint)s->xform_ClipPlanesMask);
    }
    // The calls last, so that only the context and the slot live across them.
    if constexpr ((B & R_LIGHT) != 0) ctx->light.CopyMaterial(ctx, i);
    if constexpr ((B & R_EXTRA) != 0) {
        // The list comes from the installed processor, not from the template, so the Installed
        // pointer and the table slot must change together. The loop relies on the null terminator.
        const __glVapiProcessor *p =
            (B & R_SIZE4) ? ctx->vertex.Installed4 : ctx->vertex.Installed3;
        for (const __glVapiPiece *piece = p->extra; *piece; ++piece) (*piece)(ctx, i);
    }

    v->Has[i] = 0;
    // Must come last: once the batch reaches CallSize the group processor takes over, and the slot
    // has to be complete by then.
    if (++pm->CurrentVertex >= pm->CallSize) pm->GroupProcessor(ctx);
}

// Clears the size bit, so table entries that differ only in that bit share one body. The
// four-component wrapper sets the bit instead.
template <unsigned B>
static void vertexProc3(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    vertexBody<B & ~R_SIZE4>(ctx, x, y, z, 1.0f);
}
template <unsigned B>
static void vertexProc4(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    vertexBody<B | R_SIZE4>(ctx, x, y, z, w);
}

// Expands to two tables of 256 routines, with the position equal to the bit pattern, so choosing a
// routine is a single lookup at build time.
template <unsigned... B>
static constexpr std::pair<__glVertex3Proc, __glVertex4Proc> pick(
    unsigned bits, std::integer_sequence<unsigned, B...>) {
    constexpr __glVertex3Proc t3[] = {vertexProc3<B>...};
    constexpr __glVertex4Proc t4[] = {vertexProc4<B>...};
    return {t3[bits], t4[bits]};
}

// The copy pieces the routine runs from its list, into `list` when given; returns how many.
// A lit routine copies the normal itself and the materials through the light record.
static GLint extraPieces(GLuint needs, __glVapiPiece *list) {
    // Up to six pieces can be collected: three texture units, normal, secondary colour and fog
    // coordinate. The array must hold them all, and a caller's list needs one more place for the
    // terminator.
    __glVapiPiece pieces[__GL_VAPI_MAX_EXTRA];
    GLint n = 0;
    if (needs & __GL_VAPI_TEXTURE2) pieces[n++] = vapi_CopyTexture2;
    if (needs & __GL_VAPI_TEXTURE3) pieces[n++] = vapi_CopyTexture3;
    if (needs & __GL_VAPI_TEXTURE4) pieces[n++] = vapi_CopyTexture4;
    const bool lit = (needs & __GL_VAPI_FRONT_MATERIAL) != 0;
    if ((needs & __GL_VAPI_NORMAL) && !lit) pieces[n++] = vapi_CopyNormal;
    if (needs & __GL_VAPI_SECONDARY) pieces[n++] = __glStoreSecondary;
    if (needs & __GL_VAPI_FOG_COORD) pieces[n++] = vapi_CopyFogCoord;
    for (GLint k = 0; k < n && list; k++) list[k] = pieces[k];
    return n;
}

static unsigned routineBits(GLuint needs, GLint size) {
    unsigned b = 0;
    if (size == 4) b |= R_SIZE4;
    if (needs & __GL_VAPI_TEXTURE1) b |= R_TEX1;
    if (needs & __GL_VAPI_COLOR) b |= R_COLOR;
    if (needs & __GL_VAPI_EDGE) b |= R_EDGE;
    // Set for three components only; the four-component routine divides anyway, so the bit would
    // make no difference there.
    if (size == 3 && (needs & __GL_VAPI_PROJECTIVE)) b |= R_PROJ;
    if (needs & __GL_VAPI_FRONT_MATERIAL) b |= R_LIGHT;
    // Calling with a null list only counts, which keeps this bit in step with the list actually
    // built.
    if (extraPieces(needs, nullptr) > 0) b |= R_EXTRA;
    if (needs & __GL_VAPI_USER_CLIP) b |= R_USER;
    return b;
}

// ---- cache ----------------------------------------------------------------------------------

static __glVapiProcessor *vapiStorage(__glContextRec *ctx) {
    // Allocated on first use and kept in the context, so later calls return the same block and
    // pointers to its entries stay usable.
    if (!ctx->vertex.CacheAllocation) {
        if (!ctx->vertexTempProcessors)
            ctx->vertexTempProcessors =
                (unsigned char *)__glCalloc(ctx, 1, __GL_VERTEX_CACHE_BYTES);
        ctx->vertex.CacheAllocation = ctx->vertexTempProcessors;
    }
    return (__glVapiProcessor *)ctx->vertex.CacheAllocation;
}

// Fills cache entry k. Only the procedure for the given size is set and the other is null, as the
// sizes have separate entries.
void vapi_makeTransform(__glContextRec *ctx, GLuint needs, GLint k, GLint size) {
    if (ctx->info.debugOther)
        fprintf(stderr, "GLDebug libVexa: vapi_makeTransform %i  needs=%x,  index=%i \n", size,
                needs, k);
    __glVapiProcessor *p = &vapiStorage(ctx)[k];
    // The call writes the pieces and returns their number, which is where the terminator goes. The
    // list is built before either kind of routine is chosen, so both find it in place.
    p->extra[extraPieces(needs, p->extra)] = nullptr;
    // A joined routine is preferred; a null result falls back to the template instance.
    if (const void *code = __glJoinVertexProcessor(ctx, needs, k, size)) {
        p->proc3 = size == 3 ? (__glVertex3Proc)code : nullptr;
        p->proc4 = size == 4 ? (__glVertex4Proc)code : nullptr;
        return;
    }
    auto procs = pick(routineBits(needs, size), std::make_integer_sequence<unsigned, R_COUNT>{});
    p->proc3 = size == 3 ? procs.first : nullptr;
    p->proc4 = size == 4 ? procs.second : nullptr;
}

// Finds or builds the processor for the current needs and installs it. VapiNeeds must be up to
// date, because it forms the lookup key.
void vapi_MakeTransformer(__glContextRec *ctx, GLint size) {
    __glVertexMachine *vm = &ctx->vertex;
    // The size bit keeps the three- and four-component routines for the same needs apart.
    GLuint key = vm->VapiNeeds | (size == 4 ? __GL_VAPI_SIZE4 : 0u);
    // Every entry ages by one per request and the chosen one returns to zero below, so the highest
    // age marks the least recently used entry.
    for (int s = 0; s < __GL_VAPI_CACHE_SLOTS; s++) vm->TransformerCacheAge[s]++;
    GLint k = -1;
    for (int s = 0; s < __GL_VAPI_CACHE_SLOTS && k < 0; s++)
        if (vm->TransformerCacheCode[s] == key) k = s;
    if (k < 0) {
        // Picks the oldest entry; on a tie the lowest index wins, so ages 4, 9, 9 give entry 1.
        // Its old processor is overwritten.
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
        // An earlier four-component routine may no longer fit the needs, so its slot goes back to
        // the handler that builds one on first use. Programs that send no such vertices don't pay
        // for it.
        __glSetVertex4Slot(ctx, __glim_SafeVertex4);
    } else {
        vm->Installed4 = p;
        // The three-component slot is left alone, so building this on demand doesn't disturb the
        // routine already installed there.
        __glSetVertex4Slot(ctx, p->proc4);
    }
}
