// Attribute stacks. A push copies the field ranges of each requested group from the state
// into the same place of the entry's state copy; a pop copies them back and then does what
// the restored groups need so the pipeline applies them.
#include <stddef.h>
#include <string.h>

#include "api/handlers.h"
#include "state/setterutil.h"

namespace {

// A byte range of rasState.
struct Range {
    // Counted from the start of rasState, so one pair addresses both the source and the
    // destination of a copy.
    size_t offset, bytes;
};

// The size is that of the whole member, so a per-unit array such as texture_Enabled1D is covered
// for every unit by one entry.
#define FIELD(f) \
    { offsetof(rasState, f), sizeof(rasState::f) }
// Runs from the first byte of `first` through the last byte of `last`, taking in every member
// declared between them. With `first` at offset 100 and a 4-byte `last` at 120 the range is 100
// for 24 bytes. The groups therefore depend on the declaration order in rasState: a field moved
// into or out of a span changes what is saved, and a `last` declared before `first` makes the
// unsigned size wrap.
#define SPAN(first, last)                                                                 \
    {                                                                                     \
        offsetof(rasState, first),                                                        \
            offsetof(rasState, last) + sizeof(rasState::last) - offsetof(rasState, first) \
    }
// The Enabled flags lie apart inside the light records, so each needs a range of its own; a span
// over them would drag the colours and positions between them into the enable group.
#define LIGHT_ENABLE(i) FIELD(light_light[i].Enabled)

// Covers only the part of the current group that lives in rasState. The edge tag and the raster
// position are kept elsewhere in the context and are copied by the push, pop and copy functions.
const Range kCurrent[] = {SPAN(current_Normal_X, current_Edge)};
const Range kPoint[] = {SPAN(point_SmoothEnabled, point_AliasedSize)};
const Range kLine[] = {SPAN(line_SmoothEnabled, line_StippleRepeat)};
const Range kPolygon[] = {SPAN(poly_FrontFaceDirection, poly_StippleEnabled)};
const Range kStipple[] = {FIELD(polyStippleMask)};
// Two ranges, because the transfer modes and the read buffer are saved without whatever is
// declared between them.
const Range kPixelMode[] = {FIELD(pixel_transferMode),
                            SPAN(pixel_ReadBuffer, pixel_ReadBufferReturn)};
// The span ends with the whole light_light array, so all lights are saved with all their
// parameters, not only their enables.
const Range kLighting[] = {SPAN(light_LightingEnabled, light_light)};
const Range kFog[] = {SPAN(fog_Color_R, fog_End)};
const Range kDepth[] = {SPAN(depth_TestEnabled, depth_WriteEnabled)};
const Range kAccum[] = {SPAN(accum_ClearColor_R, accum_ClearColor_A)};
const Range kStencil[] = {SPAN(stencil_TestEnabled, stencil_DepthPassOp)};
const Range kViewport[] = {SPAN(viewport_X, viewport_ZFar)};
const Range kScissor[] = {SPAN(scissor_Enabled, scissor_Height)};
const Range kTransform[] = {SPAN(xform_Normalize, xform_EyeClipPlanes)};
// Every enable flag of the GL state.
const Range kEnable[] = {
    FIELD(alpha_TestEnabled),
    FIELD(evaluator_AutonormalEnabled),
    FIELD(color_BlendEnabled),
    FIELD(xform_ClipPlanesMask),
    FIELD(light_ColorMaterialEnabled),
    FIELD(poly_CullFaceEnabled),
    FIELD(depth_TestEnabled),
    FIELD(color_DitherEnabled),
    FIELD(fog_Enabled),
    FIELD(fog_ColorSumEnabled),
    FIELD(xform_RescaleNormal),
    LIGHT_ENABLE(0),
    LIGHT_ENABLE(1),
    LIGHT_ENABLE(2),
    LIGHT_ENABLE(3),
    LIGHT_ENABLE(4),
    LIGHT_ENABLE(5),
    LIGHT_ENABLE(6),
    LIGHT_ENABLE(7),
    FIELD(light_LightingEnabled),
    FIELD(line_SmoothEnabled),
    FIELD(line_StippleEnabled),
    FIELD(color_LogicOpEnabled),
    FIELD(evaluator_Map1Enabled),
    FIELD(evaluator_Map2Enabled),
    FIELD(xform_Normalize),
    FIELD(point_SmoothEnabled),
    FIELD(poly_OffsetPointEnabled),
    FIELD(poly_OffsetLineEnabled),
    FIELD(poly_OffsetFillEnabled),
    FIELD(poly_SmoothEnabled),
    FIELD(poly_StippleEnabled),
    FIELD(scissor_Enabled),
    FIELD(stencil_TestEnabled),
    FIELD(texture_Enabled1D),
    FIELD(texture_Enabled2D),
    FIELD(texture_Enabled3D),
    FIELD(texture_EnabledCube),
    FIELD(texture_GenEnabled),
    SPAN(multisample_Enabled, multisample_Coverage),
};
// Three separate ranges. The alpha test and colour enables also appear in kEnable, so either bit
// alone brings them back.
const Range kColorBuffer[] = {SPAN(alpha_TestEnabled, alpha_TestValue),
                              SPAN(color_RedWriteEnabled, color_DitherEnabled),
                              SPAN(drawBuffer, drawBufferReturn)};
const Range kHint[] = {SPAN(hint_PerspectiveCorrection, hint_TextureCompression)};
const Range kEval[] = {SPAN(evaluator_u1, evaluator_AutonormalEnabled)};
const Range kList[] = {FIELD(list_ListBase)};
const Range kTexture[] = {SPAN(texture_s, texture_GenEnabled)};
const Range kPixelStore[] = {SPAN(pixel_packModes, pixel_UnpackBuffer)};
const Range kMultisample[] = {SPAN(multisample_Enabled, multisample_CoverageInvert)};
const Range kVertexArray[] = {SPAN(vertexArray_Vertex, vertexArray_SelectedTextureUnit)};

// Culling and facing masks of the primitive stage follow the polygon state.
void syncCullMasks(__glContextRec *ctx) {
    const rasState &s = ctx->state;
    __glPrimitiveMachine &p = ctx->primitive;
    // These masks live in ctx->primitive, outside rasState, so a range copy leaves them stale
    // until they are derived again. Culling off, GL_BACK and counter-clockwise fronts give 0, 1
    // and 0, the same values __glInitPolygonState writes; the two places must agree. The last arm
    // of the cull choice serves GL_FRONT_AND_BACK.
    p.CullAndMask = s.poly_CullFaceEnabled ? 0xFF : 0;
    p.CullXorMask = s.poly_Cull == GL_FRONT ? 0 : s.poly_Cull == GL_BACK ? 1 : 0x10;
    p.FacingXorMask = s.poly_FrontFaceDirection == GL_CW ? 1 : 0;
}

// Driver slots may be empty; a null one is skipped.
void notifyIfPresent(__glContextRec *ctx, __glCtxProc proc) {
    if (proc) proc(ctx);
}

void afterPolygon(__glContextRec *ctx) {
    syncCullMasks(ctx);
    __glInvalidate(ctx, __GL_CHANGE_PROCESSOR_STATE);
}
void afterLighting(__glContextRec *ctx) { __glInvalidate(ctx, __GL_CHANGE_EVERY_FLAG); }
// The fog coordinate source and the point attenuation decide what the vertex stages compute.
void afterFog(__glContextRec *ctx) {
    // The driver hook runs first, then the vertex processor is marked for a new choice.
    notifyIfPresent(ctx, ctx->procs.setFogState);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_PROCESSOR_STATE);
}
void afterPoint(__glContextRec *ctx) { __glInvalidate(ctx, __GL_CHANGE_PICKED_PRIMITIVE_STATE); }
void afterDepth(__glContextRec *ctx) { notifyIfPresent(ctx, ctx->procs.setDepthState); }
void afterStencil(__glContextRec *ctx) { notifyIfPresent(ctx, ctx->procs.setStencilState); }
void afterViewport(__glContextRec *ctx) { __glCalcViewport(ctx); }
void afterScissor(__glContextRec *ctx) { notifyIfPresent(ctx, ctx->procs.setScissorState); }
void afterTransform(__glContextRec *ctx) { __glInvalidate(ctx, __GL_CHANGE_PROCESSOR_STATE); }
// The enable group cuts across nearly all other groups, so its hook repeats their follow-up work:
// every flag is invalidated, the depth, stencil, alpha and fog procs are notified, the cull masks
// follow poly_CullFaceEnabled, and the active texture is picked again because the texture enables
// may have changed.
void afterEnable(__glContextRec *ctx) {
    __glInvalidate(ctx, __GL_CHANGE_EVERY_FLAG);
    const __glDriverProcs &p = ctx->procs;
    rasNotify(ctx, p.depthTestEnable, p.setDepthState);
    rasNotify(ctx, p.stencilTestEnable, p.setStencilState);
    rasNotify(ctx, p.alphaTestEnable, p.setColorState);
    rasNotify(ctx, p.fogEnable, p.setFogState);
    syncCullMasks(ctx);
    __glPickActiveTexture(ctx);
}
void afterTexture(__glContextRec *ctx) {
    __glInvalidate(ctx, __GL_CHANGE_TEXTURE_GROUP);
    __glPickActiveTexture(ctx);
}

// One row of the tables below: the mask bit that selects a group, the ranges to copy, and the work
// due after a restore. A null `after` means that the copy and the caller's closing invalidation
// are enough.
struct Group {
    GLbitfield bit;
    const Range *ranges;
    size_t count;
    void (*after)(__glContextRec *ctx);
};

// The count comes from sizeof, so `ranges` must name the array itself; a pointer would compile and
// give a wrong count.
#define GROUP(bit, ranges, after) \
    { bit, ranges, sizeof(ranges) / sizeof(ranges[0]), after }

// Server groups in the order a pop restores them.
const Group kServerGroups[] = {
    GROUP(GL_CURRENT_BIT, kCurrent, nullptr),
    GROUP(GL_POINT_BIT, kPoint, afterPoint),
    GROUP(GL_LINE_BIT, kLine, nullptr),
    GROUP(GL_POLYGON_BIT, kPolygon, afterPolygon),
    GROUP(GL_POLYGON_STIPPLE_BIT, kStipple, nullptr),
    GROUP(GL_PIXEL_MODE_BIT, kPixelMode, nullptr),
    GROUP(GL_LIGHTING_BIT, kLighting, afterLighting),
    GROUP(GL_FOG_BIT, kFog, afterFog),
    GROUP(GL_DEPTH_BUFFER_BIT, kDepth, afterDepth),
    GROUP(GL_ACCUM_BUFFER_BIT, kAccum, nullptr),
    GROUP(GL_STENCIL_BUFFER_BIT, kStencil, afterStencil),
    GROUP(GL_VIEWPORT_BIT, kViewport, afterViewport),
    GROUP(GL_SCISSOR_BIT, kScissor, afterScissor),
    GROUP(GL_TRANSFORM_BIT, kTransform, afterTransform),
    GROUP(GL_ENABLE_BIT, kEnable, afterEnable),
    GROUP(GL_COLOR_BUFFER_BIT, kColorBuffer, nullptr),
    GROUP(GL_HINT_BIT, kHint, nullptr),
    GROUP(GL_EVAL_BIT, kEval, nullptr),
    GROUP(GL_LIST_BIT, kList, nullptr),
    GROUP(GL_TEXTURE_BIT, kTexture, afterTexture),
    GROUP(GL_MULTISAMPLE_BIT, kMultisample, nullptr),
};

// Kept apart from the server table because the client bits reuse the same numbers:
// GL_CLIENT_PIXEL_STORE_BIT has the value of GL_CURRENT_BIT, and GL_CLIENT_VERTEX_ARRAY_BIT that
// of GL_POINT_BIT.
const Group kClientGroups[] = {
    GROUP(GL_CLIENT_PIXEL_STORE_BIT, kPixelStore, nullptr),
    GROUP(GL_CLIENT_VERTEX_ARRAY_BIT, kVertexArray, nullptr),
};

// The two states must be different objects, since memcpy does not allow its source and destination
// to overlap.
void copyRanges(rasState *to, const rasState *from, const Range *ranges, size_t count) {
    for (size_t k = 0; k < count; k++)
        memcpy((char *)to + ranges[k].offset, (const char *)from + ranges[k].offset,
               ranges[k].bytes);
}

// Groups outside the mask are not touched, so an entry that is used again still holds old bytes
// for them. Only the mask stored with the entry tells which parts are valid.
template <size_t N>
void saveGroups(const Group (&groups)[N], rasState *to, const rasState *from, GLbitfield mask) {
    for (const Group &g : groups)
        if (mask & g.bit) copyRanges(to, from, g.ranges, g.count);
}

template <size_t N>
void restoreGroups(__glContextRec *ctx, const Group (&groups)[N], const rasState *from,
                   GLbitfield mask) {
    // Each hook runs directly after its own group is copied, so it sees groups later in the table
    // still unrestored and should read only its own fields or earlier ones. Groups may overlap:
    // with GL_POLYGON_BIT and GL_ENABLE_BIT both set, poly_CullFaceEnabled is copied twice, both
    // times with the same value.
    for (const Group &g : groups) {
        if (!(mask & g.bit)) continue;
        copyRanges(&ctx->state, from, g.ranges, g.count);
        if (g.after) g.after(ctx);
    }
}

// Slot k of every batch array: the raster position of the current group.
void copyRasterPos(GLuint *to, GLint toStride, const GLuint *from, GLint fromStride) {
    // A stride of 1 packs the values tightly as in a stack entry; a stride of __GL_BATCH_SLOTS
    // steps from one batch array to the same slot of the next. Values move as raw 32-bit words, so
    // floats keep their exact bits.
    for (GLint a = 0; a < __GL_BATCH_ARRAYS; a++) to[a * toStride] = from[a * fromStride];
}

// Views ctx->vertices as one flat run of words, which requires its arrays to lie back to back from
// the start, each __GL_BATCH_SLOTS words long.
GLuint *batchRasterSlot(__glContextRec *ctx) {
    return (GLuint *)(void *)&ctx->vertices + __GL_BATCH_RASTERPOS;
}

// The next free entry of a stack, allocated on first use; null (error recorded) when the
// stack is full or storage cannot be had.
template <typename Entry>
Entry *nextEntry(__glContextRec *ctx, void **stack, void **&pointer) {
    // The pointer names the next free slot, so base plus 16 means 16 entries are in use and the
    // 17th push fails.
    if (pointer == stack + __GL_ATTRIB_STACK_DEPTH)
        return __glSetError(ctx, GL_STACK_OVERFLOW), nullptr;
    // A pop keeps its entry allocated, so a slot that was used before is taken again without a new
    // allocation. freeStack releases the entries when the context is destroyed.
    if (!*pointer) *pointer = __glCalloc(ctx, 1, sizeof(Entry));
    if (!*pointer) return __glSetError(ctx, GL_OUT_OF_MEMORY), nullptr;
    // The pointer is a reference into the context and advances only here, so a failed push leaves
    // the depth unchanged.
    return (Entry *)*pointer++;
}

}  // namespace

void __glim_PushAttrib(__glContextRec *ctx, GLbitfield mask) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glAttributeMachine &m = ctx->attributes;
    __glAttribute *e = nextEntry<__glAttribute>(ctx, m.stack, m.stackPointer);
    if (!e) return;
    e->mask = mask;
    saveGroups(kServerGroups, &e->state, &ctx->state, mask);
    // Neither value is part of rasState, so saveGroups cannot reach them.
    if (mask & GL_CURRENT_BIT) {
        e->edgeTag = ctx->primitive.EdgeTag;
        copyRasterPos(e->rasterPos, 1, batchRasterSlot(ctx), __GL_BATCH_SLOTS);
    }
    if (mask & GL_TEXTURE_BIT)
        for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
            for (GLint k = 0; k < __GL_SAVED_TARGETS; k++)
                __glSaveBinding(ctx, u, __glSavedTargets[k], &e->textureBinding[u][k]);
}

void __glim_PopAttrib(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Comes before the underflow test, so this flag is raised even when the stack turns out to be
    // empty.
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);
    __glAttributeMachine &m = ctx->attributes;
    if (m.stackPointer == m.stack) return __glSetError(ctx, GL_STACK_UNDERFLOW);
    // The pointer is stepped back first because it rests one past the newest entry. The mask given
    // at the push, not the caller, decides what comes back.
    __glAttribute *e = (__glAttribute *)*--m.stackPointer;
    restoreGroups(ctx, kServerGroups, &e->state, e->mask);
    if (e->mask & GL_CURRENT_BIT) {
        ctx->primitive.EdgeTag = e->edgeTag;
        copyRasterPos(batchRasterSlot(ctx), __GL_BATCH_SLOTS, e->rasterPos, 1);
    }
    if (e->mask & GL_TEXTURE_BIT)
        for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
            for (GLint k = 0; k < __GL_SAVED_TARGETS; k++)
                __glRestoreBinding(ctx, u, __glSavedTargets[k], &e->textureBinding[u][k]);
    // The entry stays in its slot for the next push; an empty mask marks its contents as no longer
    // valid.
    e->mask = 0;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

// Works like a push on src and a pop on dst without a stack entry: src's live state is the source,
// and the hooks run on dst so that its driver and derived values follow. dst and src must be
// different contexts.
void __glCopyAttributes(__glContextRec *dst, __glContextRec *src, GLbitfield mask) {
    restoreGroups(dst, kServerGroups, &src->state, mask);
    if (mask & GL_CURRENT_BIT) {
        dst->primitive.EdgeTag = src->primitive.EdgeTag;
        copyRasterPos(batchRasterSlot(dst), __GL_BATCH_SLOTS, batchRasterSlot(src),
                      __GL_BATCH_SLOTS);
    }
    if (mask & GL_TEXTURE_BIT)  // the bound names, found again in dst's objects
        for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
            for (GLint k = 0; k < __GL_SAVED_TARGETS; k++) {
                // Passes through a temporary because save and restore each work on a single
                // context.
                __glSavedBinding b;
                __glSaveBinding(src, u, __glSavedTargets[k], &b);
                __glRestoreBinding(dst, u, __glSavedTargets[k], &b);
            }
    __glInvalidate(dst, __GL_CHANGE_PICKED_STATE);
}

// Same scheme as the server push, on its own stack and pointer, so the two depths do not affect
// each other.
void __glim_PushClientAttrib(__glContextRec *ctx, GLbitfield mask) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glAttributeMachine &m = ctx->attributes;
    __glClientAttribute *e =
        nextEntry<__glClientAttribute>(ctx, m.clientStack, m.clientStackPointer);
    if (!e) return;
    e->mask = mask;
    saveGroups(kClientGroups, &e->state, &ctx->state, mask);
}

void __glim_PopClientAttrib(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glAttributeMachine &m = ctx->attributes;
    if (m.clientStackPointer == m.clientStack) return __glSetError(ctx, GL_STACK_UNDERFLOW);
    __glClientAttribute *e = (__glClientAttribute *)*--m.clientStackPointer;
    restoreGroups(ctx, kClientGroups, &e->state, e->mask);
    // Array fetches depend on the vertex-array fields alone, so a pop of pixel-store state skips
    // this; the array element routine below is made again after every successful pop.
    if (e->mask & GL_CLIENT_VERTEX_ARRAY_BIT) __glRecomputeArrayFetches(ctx);
    __gl_MakeArrawElement_Slow(ctx);
    e->mask = 0;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

// The distance from the base is the depth, 0 for an empty stack up to 16 for a full one.
GLint __glAttribStackDepth(const __glContextRec *ctx) {
    return (GLint)(ctx->attributes.stackPointer - ctx->attributes.stack);
}

GLint __glClientAttribStackDepth(const __glContextRec *ctx) {
    return (GLint)(ctx->attributes.clientStackPointer - ctx->attributes.clientStack);
}
