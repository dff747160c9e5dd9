// glEnable, glDisable, glIsEnabled and the client-array enables.
#include <stdio.h>
#include "state/setterutil.h"
#include "api/handlers.h"

// Caps that only store a flag, notify the back end and re-pick (or not).
struct __glSimpleCap {
    GLenum cap;
    // A pointer to member, so one static table serves every context.
    GLboolean rasState::*flag;
    __glCtxProc __glDriverProcs::*specific;  // null: no notification
    // Passed to rasNotify beside `specific`; the rows set both or neither.
    __glCtxProc __glDriverProcs::*group;
    // True when a change must also raise __GL_CHANGE_PICKED_STATE; setCap has raised the span
    // change by then in either case.
    bool repick;
};

typedef __glDriverProcs P;
// Both setCap and glIsEnabled search this table before their switches, so a row added here is
// settable and queryable at once, and it hides any case for the same cap further down.
static const __glSimpleCap simpleCaps[] = {
    {GL_ALPHA_TEST, &rasState::alpha_TestEnabled, &P::alphaTestEnable, &P::setColorState, false},
    {GL_AUTO_NORMAL, &rasState::evaluator_AutonormalEnabled, nullptr, nullptr, true},
    {GL_BLEND, &rasState::color_BlendEnabled, &P::blendEnable, &P::setColorState, false},
    {GL_COLOR_LOGIC_OP, &rasState::color_LogicOpEnabled, nullptr, nullptr, true},
    {GL_DITHER, &rasState::color_DitherEnabled, nullptr, nullptr, true},
    {GL_LINE_SMOOTH, &rasState::line_SmoothEnabled, nullptr, nullptr, false},
    {GL_LINE_STIPPLE, &rasState::line_StippleEnabled, nullptr, nullptr, true},
    {GL_POINT_SMOOTH, &rasState::point_SmoothEnabled, nullptr, nullptr, false},
    {GL_POLYGON_OFFSET_POINT, &rasState::poly_OffsetPointEnabled, &P::polyOffsetPointEnable,
     &P::SetPolyState, true},
    {GL_POLYGON_OFFSET_LINE, &rasState::poly_OffsetLineEnabled, &P::polyOffsetLineEnable,
     &P::SetPolyState, true},
    {GL_POLYGON_OFFSET_FILL, &rasState::poly_OffsetFillEnabled, &P::polyOffsetFillEnable,
     &P::SetPolyState, true},
    {GL_POLYGON_SMOOTH, &rasState::poly_SmoothEnabled, nullptr, nullptr, false},
    {GL_RESCALE_NORMAL, &rasState::xform_RescaleNormal, nullptr, nullptr, false},
    {GL_POLYGON_STIPPLE, &rasState::poly_StippleEnabled, &P::polyStippleEnable,
     &P::setPolyStippleState, true},
    {GL_STENCIL_TEST, &rasState::stencil_TestEnabled, &P::stencilTestEnable, &P::setStencilState,
     true},
    // stored only: without sample buffers they change nothing
    {GL_MULTISAMPLE, &rasState::multisample_Enabled, nullptr, nullptr, false},
    {GL_SAMPLE_ALPHA_TO_COVERAGE, &rasState::multisample_AlphaToCoverage, nullptr, nullptr, false},
    {GL_SAMPLE_ALPHA_TO_ONE, &rasState::multisample_AlphaToOne, nullptr, nullptr, false},
    {GL_SAMPLE_COVERAGE, &rasState::multisample_Coverage, nullptr, nullptr, false},
};

// Null is not an error yet: the callers go on to the caps that need code of their own.
static const __glSimpleCap *findSimpleCap(GLenum cap) {
    for (const __glSimpleCap &c : simpleCaps)
        if (c.cap == cap) return &c;
    return nullptr;
}

// The member pointer has to be tested before use, since applying a null one is undefined. The
// procedure is read from the context at each call, so a replaced driver procedure is picked up
// without touching the table.
static __glCtxProc capProc(__glContextRec *ctx, __glCtxProc __glDriverProcs::*slot) {
    return slot ? ctx->procs.*slot : nullptr;
}

static void setSimpleCap(__glContextRec *ctx, const __glSimpleCap *c, GLboolean on) {
    // Stored before the notification, so a back-end procedure that reads the state finds the new
    // value. GL_BLEND, for example, sets color_BlendEnabled, hands over blendEnable and
    // setColorState, and stops there because its `repick` is false.
    ctx->state.*(c->flag) = on;
    rasNotify(ctx, capProc(ctx, c->specific), capProc(ctx, c->group));
    if (c->repick) __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

static void notifyTexture(__glContextRec *ctx) {
    rasNotify(ctx, ctx->procs.textureEnable, ctx->procs.setTextureState);
}

static void setTexture1D(__glContextRec *ctx, GLboolean on) {
    // Texture enables are kept per unit, and the call acts on the selected unit only.
    ctx->state.texture_Enabled1D[ctx->state.texture_SelectedUnit] = on;
    __glPickActiveTexture(ctx);
    // The order depends on the direction: enabling notifies the back end before the texture
    // procedures are picked, disabling picks them first. The active texture is settled ahead of
    // both.
    if (on) {
        notifyTexture(ctx);
        __glPickTextureProcs(ctx);
    } else {
        __glPickTextureProcs(ctx);
        notifyTexture(ctx);
    }
    __glInvalidate(ctx, __GL_CHANGE_PROCESSOR_STATE);
}

static void setTexture2D(__glContextRec *ctx, GLboolean on) {
    ctx->state.texture_Enabled2D[ctx->state.texture_SelectedUnit] = on;
    // Here it is the two picks that swap places: enabling picks the procedures and then the active
    // texture, disabling the reverse. The notification comes last either way, unlike in
    // setTexture1D.
    if (on) {
        __glPickTextureProcs(ctx);
        __glPickActiveTexture(ctx);
    } else {
        __glPickActiveTexture(ctx);
        __glPickTextureProcs(ctx);
    }
    notifyTexture(ctx);
    __glInvalidate(ctx, __GL_CHANGE_PROCESSOR_STATE);
}

// The 3D and cube-map enables: the unit's active texture and its coordinates.
static void setTextureTarget(__glContextRec *ctx, GLboolean *enabled, GLboolean on) {
    // `enabled` is the whole per-unit array, so the caller passes it unindexed and the unit is
    // applied here.
    enabled[ctx->state.texture_SelectedUnit] = on;
    __glPickActiveTexture(ctx);
    __glPickTextureProcs(ctx);
    notifyTexture(ctx);
    __glInvalidate(ctx, __GL_CHANGE_PROCESSOR_STATE);
}

static void setLighting(__glContextRec *ctx, GLboolean on) {
    ctx->state.light_LightingEnabled = on;
    // Raised only when lighting comes on, and ahead of __glValidateLighting, which runs in both
    // directions with the new flag already stored.
    if (on) __glInvalidate(ctx, __GL_CHANGE_MODELVIEW);
    __glValidateLighting(ctx);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_PROCESSOR_STATE);
}

static void setDepthTest(__glContextRec *ctx, GLboolean on) {
    // OpenGL accepts this silently; the library reports it so a missing depth buffer is noticed.
    if (on && !ctx->buffer.DepthEnabled) {
        fprintf(stderr, "enabling depth buffer when not present \n");
        __glSetError(ctx, GL_INVALID_OPERATION);
    }
    // The error above does not end the call: the flag is stored and the back end notified even
    // without a depth buffer, and glIsEnabled then reports GL_TRUE.
    ctx->state.depth_TestEnabled = on;
    rasNotify(ctx, ctx->procs.depthTestEnable, ctx->procs.setDepthState);
}

static void setFog(__glContextRec *ctx, GLboolean on) {
    ctx->state.fog_Enabled = on;
    rasNotify(ctx, ctx->procs.fogEnable, ctx->procs.setFogState);
    // Disabling keeps the procedures picked for fog.
    __glInvalidate(ctx, on ? __GL_CHANGE_PICKED_PRIMITIVE_STATE : __GL_CHANGE_PRIMITIVE_STATE);
}

static void setScissorTest(__glContextRec *ctx, GLboolean on) {
    ctx->state.scissor_Enabled = on;
    // Runs after the flag is stored and before the back end is notified, so the notification finds
    // the recomputed clip box.
    __glComputeClipBox(ctx);
    rasNotify(ctx, ctx->procs.scissorTestEnable, ctx->procs.setScissorState);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

static void setCullFace(__glContextRec *ctx, GLboolean on) {
    ctx->state.poly_CullFaceEnabled = on;
    // Mirrors the flag as 0xFF or 0; the two must change together.
    ctx->primitive.CullAndMask = on ? 0xFF : 0;
    __glInvalidate(ctx, __GL_CHANGE_PRIMITIVE_STATE);
}

static void setColorMaterial(__glContextRec *ctx, GLboolean on) {
    // Called while the old flag is still in place, and only when enabling; disabling leaves the
    // material as it stands.
    if (on) __glChangeMaterialColor(ctx);
    ctx->state.light_ColorMaterialEnabled = on;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_PRIMITIVE_STATE);
}

static void setClipPlane(__glContextRec *ctx, GLuint plane, GLboolean on) {
    // Each plane owns one bit: plane 2 is bit value 4, so enabling it turns a mask of 1 into 5,
    // and disabling it gives 1 again. The other planes' bits are kept.
    const GLint bit = 1 << plane;
    GLint &mask = ctx->state.xform_ClipPlanesMask;
    mask = on ? (mask | bit) : (mask & ~bit);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_PROCESSOR_STATE);
}

// The vertex-intake hints __GL_OPT_*; false for any other cap.
static bool setIntakeHint(__glContextRec *ctx, GLenum cap, GLboolean on) {
    rasState *s = &ctx->state;
    const GLint unit = s->texture_SelectedUnit;
    switch (cap) {
    case __GL_OPT_USE_TEMP_COLOR: s->opt_UseTempColor = on; break;
    case __GL_OPT_USE_TEMP_TEX: s->opt_UseTempTex[unit] = on; break;
    case __GL_OPT_USE_TEMP_NORMAL: s->opt_UseTempNormal = on; break;
    case __GL_OPT_TEX2: s->opt_Tex2[unit] = on; break;
    case __GL_OPT_TEX3: s->opt_Tex3[unit] = on; break;
    // Leaves before the invalidation below, so a cap that is no hint has no effect and can be
    // offered to the next helper.
    default: return false;
    }
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_STATE);
    // Reached only for a recognised hint, after its flag has been stored.
    __glSetVapiOptProcs(ctx);
    return true;
}

// The client-array flag for `array`, or null.
static GLboolean *clientFlag(__glContextRec *ctx, GLenum array) {
    rasState *s = &ctx->state;
    switch (array) {
    case GL_VERTEX_ARRAY: return &s->vertexArray_VertexArrayEnabled;
    case GL_NORMAL_ARRAY: return &s->vertexArray_NormalArrayEnabled;
    case GL_COLOR_ARRAY: return &s->vertexArray_ColorArrayEnabled;
    case GL_INDEX_ARRAY: return &s->vertexArray_IndexArrayEnabled;
    case GL_TEXTURE_COORD_ARRAY:
        // Indexed by the unit selected for vertex arrays, which is held apart from the
        // texture_SelectedUnit used by the texture enables.
        return &s->vertexArray_TexCoordArrayEnabled[s->vertexArray_SelectedTextureUnit];
    case GL_EDGE_FLAG_ARRAY: return &s->vertexArray_EdgeFlagArrayEnabled;
    case GL_SECONDARY_COLOR_ARRAY_EXT: return &s->vertexArray_SecondaryColorArrayEnabled;
    case GL_FOG_COORDINATE_ARRAY_EXT: return &s->vertexArray_FogCoordArrayEnabled;
    default: return nullptr;
    }
}

// A client array's flag; glEnable and glDisable accept the array caps too, as programs
// written for the vertex array extension use them.
static bool setArrayCap(__glContextRec *ctx, GLenum array, GLboolean on) {
    GLboolean *flag = clientFlag(ctx, array);
    if (!flag) return false;
    // Setting the value already held skips the invalidation and the rebuild call below. The result
    // is still true, because the cap was recognised and must not raise an error.
    if (*flag == on) return true;
    *flag = on;
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_VALUES);
    __gl_MakeArrawElement_Slow(ctx);
    return true;
}

// Caps indexed by a range of enums (lights, maps, texture generation); false if not one.
static bool setRangeCap(__glContextRec *ctx, GLenum cap, GLboolean on) {
    rasState *s = &ctx->state;
    __glChange change = __GL_CHANGE_PICKED_STATE;
    if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + __GL_MAX_LIGHTS) {
        s->light_light[cap - GL_LIGHT0].Enabled = on;
    } else if (cap >= GL_MAP1_COLOR_4 && cap <= GL_MAP1_VERTEX_4) {
        s->evaluator_Map1Enabled[cap - GL_MAP1_COLOR_4] = on;
    } else if (cap >= GL_MAP2_COLOR_4 && cap <= GL_MAP2_VERTEX_4) {
        s->evaluator_Map2Enabled[cap - GL_MAP2_COLOR_4] = on;
    } else if (cap >= GL_TEXTURE_GEN_S && cap <= GL_TEXTURE_GEN_Q) {
        // Four flags per unit, in the order S, T, R, Q: on unit 1, GL_TEXTURE_GEN_T is entry 1 * 4
        // + 1 = 5.
        s->texture_GenEnabled[s->texture_SelectedUnit * 4 + (cap - GL_TEXTURE_GEN_S)] = on;
        change = __GL_CHANGE_PICKED_PROCESSOR_STATE;
    } else if (cap >= GL_CLIP_PLANE0 && cap < GL_CLIP_PLANE0 + __GL_MAX_CLIP_PLANES) {
        setClipPlane(ctx, cap - GL_CLIP_PLANE0, on);
        // Returns at once because setClipPlane raises its own invalidation; falling through would
        // add the default one.
        return true;
    } else {
        return false;
    }
    __glInvalidate(ctx, change);
    return true;
}

// The result says whether the cap was recognised, not whether it succeeded: setDepthTest may have
// raised an error and the answer is still true.
static bool setSpecialCap(__glContextRec *ctx, GLenum cap, GLboolean on) {
    switch (cap) {
    case GL_COLOR_MATERIAL: setColorMaterial(ctx, on); return true;
    case GL_COLOR_SUM_EXT:
        // The vertex routine copies the secondary colour only while it is summed.
        ctx->state.fog_ColorSumEnabled = on;
        __glInvalidate(ctx, __GL_CHANGE_PICKED_PROCESSOR_STATE);
        return true;
    case GL_CULL_FACE: setCullFace(ctx, on); return true;
    case GL_DEPTH_TEST: setDepthTest(ctx, on); return true;
    case GL_FOG: setFog(ctx, on); return true;
    // No flag is stored for this cap, and glIsEnabled reports GL_FALSE for it.
    case GL_INDEX_LOGIC_OP: __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE); return true;
    case GL_LIGHTING: setLighting(ctx, on); return true;
    case GL_NORMALIZE:
        ctx->state.xform_Normalize = on;
        __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
        return true;
    case GL_SCISSOR_TEST: setScissorTest(ctx, on); return true;
    case GL_TEXTURE_1D: setTexture1D(ctx, on); return true;
    case GL_TEXTURE_2D: setTexture2D(ctx, on); return true;
    case GL_TEXTURE_3D: setTextureTarget(ctx, ctx->state.texture_Enabled3D, on); return true;
    case GL_TEXTURE_CUBE_MAP:
        setTextureTarget(ctx, ctx->state.texture_EnabledCube, on);
        return true;
    default:
        // The first helper that recognises the cap ends the chain. That works because each one
        // returns false without side effects for a cap it does not own; a helper added here has to
        // do the same.
        return setRangeCap(ctx, cap, on) || setIntakeHint(ctx, cap, on) ||
               setArrayCap(ctx, cap, on);
    }
}

static void setCap(__glContextRec *ctx, GLenum cap, GLboolean on) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Comes before the cap is looked up, so every enable or disable outside glBegin/glEnd raises
    // it, including one rejected as unknown.
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);
    if (const __glSimpleCap *c = findSimpleCap(cap)) return setSimpleCap(ctx, c, on);
    // GL_INVALID_ENUM is raised in this one place, after the table and all the helpers have
    // declined the cap.
    if (!setSpecialCap(ctx, cap, on)) __glSetError(ctx, GL_INVALID_ENUM);
}

void __glim_Enable(__glContextRec *ctx, GLenum cap) { setCap(ctx, cap, GL_TRUE); }
void __glim_Disable(__glContextRec *ctx, GLenum cap) { setCap(ctx, cap, GL_FALSE); }

// Client state may not change inside glBegin/glEnd.
static void setClientState(__glContextRec *ctx, GLenum array, GLboolean on) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Goes straight to the array helper, so other caps such as GL_BLEND are errors here, and the
    // span invalidation of setCap is not raised.
    if (!setArrayCap(ctx, array, on)) __glSetError(ctx, GL_INVALID_ENUM);
}

void __glim_EnableClientState(__glContextRec *ctx, GLenum array) {
    setClientState(ctx, array, GL_TRUE);
}
void __glim_DisableClientState(__glContextRec *ctx, GLenum array) {
    setClientState(ctx, array, GL_FALSE);
}

// The flag glIsEnabled reports for a cap outside the simple table; false if not a cap.
static bool queryCap(__glContextRec *ctx, GLenum cap, GLboolean *out) {
    rasState *s = &ctx->state;
    const GLint unit = s->texture_SelectedUnit;
    // The comma expression copies the flag and then yields true. `*out` is written only when the
    // cap is recognised.
    if (GLboolean *f = clientFlag(ctx, cap)) return *out = *f, true;
    if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + __GL_MAX_LIGHTS)
        return *out = s->light_light[cap - GL_LIGHT0].Enabled, true;
    if (cap >= GL_MAP1_COLOR_4 && cap <= GL_MAP1_VERTEX_4)
        return *out = s->evaluator_Map1Enabled[cap - GL_MAP1_COLOR_4], true;
    if (cap >= GL_MAP2_COLOR_4 && cap <= GL_MAP2_VERTEX_4)
        return *out = s->evaluator_Map2Enabled[cap - GL_MAP2_COLOR_4], true;
    // Uses the same index formula as setRangeCap; the two have to stay in step or a query would
    // read another coordinate's flag.
    if (cap >= GL_TEXTURE_GEN_S && cap <= GL_TEXTURE_GEN_Q)
        return *out = s->texture_GenEnabled[unit * 4 + (cap - GL_TEXTURE_GEN_S)], true;
    if (cap >= GL_CLIP_PLANE0 && cap < GL_CLIP_PLANE0 + __GL_MAX_CLIP_PLANES)
        return *out = (s->xform_ClipPlanesMask >> (cap - GL_CLIP_PLANE0)) & 1, true;
    switch (cap) {
    case GL_COLOR_MATERIAL: *out = s->light_ColorMaterialEnabled; return true;
    case GL_COLOR_SUM_EXT: *out = s->fog_ColorSumEnabled; return true;
    case GL_CULL_FACE: *out = s->poly_CullFaceEnabled; return true;
    case GL_DEPTH_TEST: *out = s->depth_TestEnabled; return true;
    case GL_FOG: *out = s->fog_Enabled; return true;
    // A constant answer, since enabling this cap stores no flag.
    case GL_INDEX_LOGIC_OP: *out = GL_FALSE; return true;
    case GL_LIGHTING: *out = s->light_LightingEnabled; return true;
    case GL_NORMALIZE: *out = s->xform_Normalize; return true;
    case GL_SCISSOR_TEST: *out = s->scissor_Enabled; return true;
    case GL_TEXTURE_1D: *out = s->texture_Enabled1D[unit]; return true;
    case GL_TEXTURE_2D: *out = s->texture_Enabled2D[unit]; return true;
    case GL_TEXTURE_3D: *out = s->texture_Enabled3D[unit]; return true;
    case GL_TEXTURE_CUBE_MAP: *out = s->texture_EnabledCube[unit]; return true;
    default: return false;
    }
}

GLboolean __glim_IsEnabled(__glContextRec *ctx, GLenum cap) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return GL_FALSE;
    }
    // Same lookup order as setCap, so a cap is read from the flag that enabling it wrote.
    if (const __glSimpleCap *c = findSimpleCap(cap))
        return ctx->state.*(c->flag) ? GL_TRUE : GL_FALSE;
    GLboolean on = GL_FALSE;
    if (!queryCap(ctx, cap, &on)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return GL_FALSE;
    }
    // Any nonzero flag is reported as exactly GL_TRUE, whatever value is stored.
    return on ? GL_TRUE : GL_FALSE;
}
