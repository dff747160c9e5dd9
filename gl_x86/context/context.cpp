// Context lifecycle: initialisation, implementation strings, error recording, debug switches.
#include "context/context.h"
#include "raster/rasThreads.h"
#include "context/invalidate.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "codegen/array_element_x86.h"
#include "codegen/prim_processor_x86.h"
#include "codegen/vertex_processor_x86.h"
#include "context/context_init.h"
#include "context/version.h"
#include "raster/point.h"

// Fills proc slots that have nothing to do, such as primitive.End at creation, so callers need no
// null test.
void __glNop(__glContextRec *) {}

// Only the first error is kept: GL_INVALID_ENUM followed by GL_INVALID_OPERATION leaves
// GL_INVALID_ENUM until the field is cleared. The hook still receives every code. It is called
// without a null test, so setMethods must have run before an error is raised.
void __glSetError(__glContextRec *ctx, GLenum code) {
    if (ctx->error == 0) ctx->error = code;
    ctx->methods.error(ctx, code);
}

// Errors are only recorded; the window installs a hook that also reports them.
static void nopError(__glContextRec *, GLenum) {}

// Reads one debug level: "%i" syntax, clamped to 0..255, announced when non-zero.
static GLubyte readDebugLevel(const char *name) {
    const char *text = getenv(name);
    int level = 0;
    // An unset variable or text that does not start with a number counts as level 0. "%i" also
    // accepts other bases, so "0x10" reads as 16 and "010" as 8.
    if (!text || sscanf(text, "%i", &level) != 1) return 0;
    // Clamped before the narrowing cast: 300 becomes 255, where the cast alone would leave 44, and
    // -3 becomes 0.
    if (level < 0) level = 0;
    if (level > 255) level = 255;
    if (level) fprintf(stderr, "%s enabled at level %i \n", name, level);
    return (GLubyte)level;
}

// The environment is read once per context, at initialisation; later changes to these variables do
// not reach an existing context.
static void readDebugSwitches(__glContextRec *ctx) {
    ctx->info.debugLock = readDebugLevel("ZGL_DEBUG_LOCK");
    ctx->info.debugOther = readDebugLevel("ZGL_DEBUG_OTHER");
    ctx->info.debugDevices = readDebugLevel("ZGL_DEBUG_DEVICES");
    ctx->info.debugDriver = readDebugLevel("ZGL_DEBUG_DRIVER");
    ctx->info.debugModes = readDebugLevel("ZGL_DEBUG_MODES");
}

// Looks at the first character only, so "1" and "10" switch on while "true", an empty value or an
// unset variable leave the switch off.
static GLboolean switchIsOne(const char *name) {
    const char *text = getenv(name);
    return text && text[0] == '1';
}

static void setBufferDepths(__glContextRec *ctx) {
    __glBufferMachine &b = ctx->buffer;
    b.bitsRed = b.bitsGreen = b.bitsBlue = b.bitsAlpha = 8;
    b.bitsDepth = 32;
    b.bitsStencil = 8;
    b.bitsAccumRed = b.bitsAccumGreen = b.bitsAccumBlue = b.bitsAccumAlpha = 32;
}

// memset has left these slots null, so they are filled before anything can call through them. The
// error slot starts with nopError until the window replaces it.
static void setMethods(__glContextRec *ctx) {
    ctx->methods.ec1 = __glDoEvalCoord1;
    ctx->methods.ec2 = __glDoEvalCoord2;
    ctx->methods.bitmap = __glDrawBitmap;
    ctx->methods.readPixels = __glDoReadPixels;
    ctx->methods.error = nopError;
    ctx->primitive.End = __glNop;
}

static void markAllDirty(__glContextRec *ctx) {
    __glInvalidate(ctx, __GL_CHANGE_EVERY_FLAG);
    __glValidFlags &v = ctx->valid;
    // Set to -1 over the zero left by memset, so that a type of 0 can be told from one not yet
    // determined.
    v.ModelMatrixType = v.ProjectionMatrixType = v.MVPMatrixType = -1;
    ctx->isRendering = 1;
}

// The attribute state comes first and sets the stack pointers, which memset left null.
// __glInitRasterState also writes the draw buffer here, and __glInitContext sets it again
// afterwards.
static void initGroups(__glContextRec *ctx) {
    __glInitAttributeState(ctx);
    __glInitVertexState(ctx);
    __glInitLightState(ctx);
    __glInitTextureState(ctx);
    __glInitTransformState(ctx);
    __glInitPolygonState(ctx);
    __glInitPixelState(ctx);
    __glInitEvaluatorState(ctx);
    __glInitRasterState(ctx);
    __glInitFeedbackState(ctx);
    __glInitSelectState(ctx);
    __glInitVertexArrayState(ctx);
    __glInitBufferObjects(ctx);
}

// The conversion library is initialised before any state or format block is handed to it. All five
// blocks belong to the context and are released by freePixelConversion; a block added here must be
// added there too.
static void initPixelConversion(__glContextRec *ctx) {
    cvInitConversionLib();
    ctx->weaverPixelState = __glCalloc(ctx, 1, __GL_CV_STATE_BYTES);
    ctx->weaverTextureState = __glCalloc(ctx, 1, __GL_CV_STATE_BYTES);
    cvInitState(ctx->weaverPixelState);
    cvInitState(ctx->weaverTextureState);
    // Holds the addresses of the context's fields, so the loop stores each new block straight into
    // the context.
    void **formats[] = {&ctx->weaverPixelFormatIn, &ctx->weaverPixelFormatOut,
                        &ctx->weaverTextureFormat};
    for (void **f : formats) {
        *f = __glCalloc(ctx, 1, __GL_CV_FORMAT_BYTES);
        cvInitPixelFormat(*f);
    }
}

static void allocateClipInfo(__glContextRec *ctx) {
    // The record's rectangle array has room for one more than this: 33 rectangles of 16 bytes, 528
    // bytes after the header fields.
    const uint32_t clips = 32;
    __glClipInfoStruct *info = (__glClipInfoStruct *)__glCalloc(ctx, 1, __glClipInfoSize(clips));
    ctx->clipInfo = info;
    // A failed allocation is not reported and leaves ctx->clipInfo null.
    if (!info) return;
    info->clips_allocated = clips;
    info->width = 1;
    info->height = 1;
    info->connected = false;
}

// Builds a context in caller-provided memory. The order matters in several places: scales before
// state defaults, defaults before the group initialisers, and the triangle procs picked near the
// end, when the state they depend on is in place. __glDestroyContext undoes it.
void __glInitContext(__glContextRec *ctx) {
    // Wipes everything, pointers included, so a context that is already initialised must be
    // destroyed first or its allocations are lost.
    memset(ctx, 0, sizeof(*ctx));
    ctx->info.state_h_version = __GL_STATE_VERSION;
    ctx->primitiveTempProcessors = (unsigned char *)__glCalloc(ctx, 1, __GL_PRIMITIVE_CACHE_BYTES);
    ctx->vertexTempProcessors = (unsigned char *)__glCalloc(ctx, 1, __GL_VERTEX_CACHE_BYTES);
    // CacheAllocation is a second pointer to the same block and does not own it; destruction frees
    // the block through the TempProcessors pointer.
    ctx->primitive.CacheAllocation = ctx->primitiveTempProcessors;
    ctx->vertex.CacheAllocation = ctx->vertexTempProcessors;
    ctx->vertex.joinCode = GL_TRUE;
    ctx->primitive.joinCode = GL_TRUE;
    ctx->auxBuffers = 0;
    __glComputeClipBox(ctx);
    // Must precede __glWriteStateDefaults, which copies the scales into the current colour. Set
    // later, the initial colour would be 0 in every component instead of 255, that is white.
    ctx->buffer.ColorScale_R = ctx->buffer.ColorScale_G = 255.0f;
    ctx->buffer.ColorScale_B = ctx->buffer.ColorScale_A = 255.0f;
    __glWriteStateDefaults(ctx);
    __glSetToImmedTable(ctx);
    ctx->info.textureMaxS = ctx->info.textureMaxT = ctx->info.textureMaxR = 1024;
    readDebugSwitches(ctx);
    setBufferDepths(ctx);
    ctx->software.PathColorEnable = switchIsOne("ZGL_SHOW_SOFTWARE");
    ctx->software.PathDisable = switchIsOne("ZGL_NO_SOFTWARE");
    setMethods(ctx);
    markAllDirty(ctx);
    initGroups(ctx);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
    ctx->procs.callback_ProcChange = rasPickTriangleProcs;
    ctx->procs.callback_GetOffsetBias = rasGetPolyOffset;
    // Overrides the choice made by __glInitRasterState. For a context without a back buffer,
    // __glSetDefaultDrawBuffer turns it to GL_FRONT once the buffer flags are known.
    ctx->state.drawBuffer = GL_BACK;
    // Each context gets its own copy of the table, so replacing an entry in one leaves the shared
    // table and other contexts alone.
    memcpy(&ctx->immedTable, &__glImmedTable, sizeof(ctx->immedTable));
    __glInitRasterQueue(ctx);
    ctx->transform.maxWindowDimension = 2048;
    ctx->list.shared = __glNewListShared(ctx);
    initPixelConversion(ctx);
    // Called directly once, so the first choice of procs does not wait for the change callback
    // installed above.
    rasPickTriangleProcs(ctx);
    allocateClipInfo(ctx);
}

void __glInitPolygonState(__glContextRec *ctx) {
    ctx->stencilBufferBits = 8;
    ctx->primitive.EdgeTag = 1;
    // Matches the polygon defaults of culling off, GL_BACK and GL_CCW, as syncCullMasks would
    // compute them. If writePolygonDefaults changes, these must change with it.
    ctx->primitive.CullAndMask = 0;
    ctx->primitive.CullXorMask = 1;
    ctx->primitive.FacingXorMask = 0;
}

void __glInitRasterState(__glContextRec *ctx) {
    ctx->renderMode = GL_RENDER;
    GLenum buffer = ctx->buffer.ColorBackEnabled ? GL_BACK : GL_FRONT;
    ctx->state.drawBuffer = buffer;
    ctx->state.drawBufferReturn = buffer;
}

// Once the buffer flags are known: a context without a back buffer draws to and reads from
// the front one (the creation default GL_BACK would otherwise send every colour write nowhere).
void __glSetDefaultDrawBuffer(__glContextRec *ctx) {
    if (ctx->buffer.ColorBackEnabled) return;
    rasState &s = ctx->state;
    // The read buffer is handled on its own, before the early return below, so it moves to the
    // front even when the draw buffer is already something else.
    if (s.pixel_ReadBuffer == GL_BACK) s.pixel_ReadBuffer = s.pixel_ReadBufferReturn = GL_FRONT;
    // Only the GL_BACK default is replaced; any other choice stays, and nothing is invalidated for
    // it.
    if (s.drawBuffer != GL_BACK) return;
    s.drawBuffer = GL_FRONT;
    s.drawBufferReturn = GL_FRONT;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

// A pointer equal to its base means an empty stack. The slots themselves are null from memset, and
// nextEntry allocates them as they are first used.
void __glInitAttributeState(__glContextRec *ctx) {
    ctx->attributes.stackPointer = ctx->attributes.stack;
    ctx->attributes.clientStackPointer = ctx->attributes.clientStack;
}

// Frees the entries of one attribute stack, bottom first, up to the first empty slot.
static void freeStack(__glContextRec *ctx, void **stack) {
    // The bound must equal __GL_ATTRIB_STACK_DEPTH. Entries are allocated from the bottom up and
    // kept after a pop, so the first null slot ends the used part, and popped entries above the
    // stack pointer are freed as well.
    for (int i = 0; i < 16 && stack[i]; i++) {
        __glFree(ctx, stack[i]);
        stack[i] = NULL;
    }
}

// Resetting the pointer along with the slots leaves a valid empty stack: a later push allocates
// again from the bottom.
void __glFreeAttributeState(__glContextRec *ctx) {
    freeStack(ctx, ctx->attributes.stack);
    ctx->attributes.stackPointer = ctx->attributes.stack;
}

void __glFreeClientAttributeState(__glContextRec *ctx) {
    freeStack(ctx, ctx->attributes.clientStack);
    ctx->attributes.clientStackPointer = ctx->attributes.clientStack;
}

static void freePixelConversion(__glContextRec *ctx) {
    void **blocks[] = {&ctx->weaverPixelState, &ctx->weaverTextureState, &ctx->weaverPixelFormatIn,
                       &ctx->weaverPixelFormatOut, &ctx->weaverTextureFormat};
    // Goes through the fields' addresses so that each pointer is cleared as its block is freed.
    for (void **b : blocks) {
        __glFree(ctx, *b);
        *b = NULL;
    }
}

// Releases what the context owns but not the context structure itself, which stays with the
// caller. The raster queue is destroyed first, ahead of the textures, buffers and code released
// below it.
void __glDestroyContext(__glContextRec *ctx) {
    fprintf(stderr, "***** __glDestroyContext \n");
    rasDestroyQueue(ctx);
    __glFreeEvaluatorState(ctx);
    __glFreeListState(ctx);
    __glFreePixelState(ctx);
    __glFreeTextureState(ctx);
    __glFreeBufferObjects(ctx);
    __glFreeArrayElementCode(ctx);
    __glFreeLockedVertices(ctx);
    __glFreeVertexProcessorCode(ctx);
    __glFreePrimitiveProcessorCode(ctx);
    __glFreeAttributeState(ctx);
    __glFreeClientAttributeState(ctx);
    __glFreeStrings(ctx);
    rasFreeBuffers(ctx);
    freePixelConversion(ctx);
    __glFree(ctx, ctx->clipInfo);
    __glFree(ctx, ctx->vertexTempProcessors);
    __glFree(ctx, ctx->primitiveTempProcessors);
    // The CacheAllocation pointers still hold the old addresses after this, so the context must
    // pass through __glInitContext before it is used again.
    ctx->clipInfo = NULL;
    ctx->vertexTempProcessors = ctx->primitiveTempProcessors = NULL;
}

// Defaults of the fixed-function state written at creation (values as the library documents them).
static void writeFogDefaults(rasState &s) {
    s.fog_Color_R = s.fog_Color_G = s.fog_Color_B = s.fog_Color_A = 0.0f;
    s.fog_Density = 1.0f;
    s.fog_Start = 0.0f;
    s.fog_End = 1.0f;
    s.fog_Enabled = 0;
    s.fog_Mode = GL_EXP;
    s.fog_ColorSumEnabled = 0;
    s.fog_CoordSource = GL_FRAGMENT_DEPTH_EXT;
}

static void writePolygonDefaults(rasState &s) {
    s.poly_OffsetFactor = s.poly_OffsetUnit = 0.0f;
    // 16777215 is 2^24 - 1, which a float holds exactly. The volatile read keeps the compiler from
    // folding the division, and the result is about 1.19e-7.
    volatile float depthSteps = 16777215.0f;  // single precision at run time
    s.poly_OffsetR = 2.0f / depthSteps;
    s.poly_FrontFaceDirection = GL_CCW;
    s.poly_FrontMode = s.poly_BackMode = GL_FILL;
    // The culling and facing values here have derived masks in ctx->primitive, written separately
    // by __glInitPolygonState.
    s.poly_Cull = GL_BACK;
    s.poly_CullFaceEnabled = 0;
    s.poly_SmoothEnabled = 1;
    s.poly_OffsetPointEnabled = s.poly_OffsetLineEnabled = s.poly_OffsetFillEnabled = 0;
    s.poly_StippleEnabled = 0;
    memset(s.polyStippleMask, 0, sizeof(s.polyStippleMask));
}

static void writeLinePointDefaults(rasState &s) {
    // The width is kept as requested and in the forms used for smooth and aliased lines; all three
    // must start out equal. The point sizes below follow the same pattern.
    s.line_RequestedWidth = s.line_SmoothWidth = 1.0f;
    s.line_AliasedWidth = 1;
    s.line_SmoothEnabled = s.line_StippleEnabled = 0;
    s.line_StippleMask = 0xFFFF;
    s.line_StippleRepeat = 1;
    s.point_SmoothEnabled = 0;
    s.point_SizeRequested = s.point_SmoothSize = 1.0f;
    s.point_AliasedSize = 1;
    s.point_SizeMin = 0.0f;
    s.point_SizeMax = __GL_POINT_SIZE_MAX_DEFAULT;
    s.point_FadeThreshold = 1.0f;
    // Coefficients 1, 0, 0 give an attenuation factor of 1 at any distance, so points keep the
    // size requested.
    s.point_Attenuation[0] = 1.0f;
    s.point_Attenuation[1] = s.point_Attenuation[2] = 0.0f;
}

static void writeFragmentDefaults(rasState &s) {
    s.alpha_TestEnabled = 0;
    s.alpha_TestFunction = GL_ALWAYS;
    s.alpha_TestValue = 0.0f;
    s.depth_TestEnabled = 0;
    s.depth_TestFunction = GL_LESS;
    s.depth_ClearValue = 1.0f;
    s.depth_WriteEnabled = 1;
    s.color_RedWriteEnabled = s.color_GreenWriteEnabled = 1;
    s.color_BlueWriteEnabled = s.color_AlphaWriteEnabled = 1;
    s.color_ClearValue_R = s.color_ClearValue_G = s.color_ClearValue_B = 0.0f;
    s.color_ClearValue_A = 0.0f;
    s.color_BlendEnabled = 0;
    // GL_ONE, GL_ZERO and GL_FUNC_ADD give source * 1 + destination * 0, so enabling blending
    // without setting functions leaves the result equal to the source. GL_COPY does the same for
    // the logic op.
    s.color_BlendSrcFunction = GL_ONE;
    s.color_BlendDestFunction = GL_ZERO;
    s.color_BlendEquation = s.color_BlendEquationAlpha = GL_FUNC_ADD;
    s.color_BlendSrcAlpha = GL_ONE;
    s.color_BlendDestAlpha = GL_ZERO;
    s.color_BlendColor_R = s.color_BlendColor_G = s.color_BlendColor_B = 0.0f;
    s.color_BlendColor_A = 0.0f;
    s.color_LogicOp = GL_COPY;
    s.color_LogicOpEnabled = 0;
    s.color_DitherEnabled = 0;
    s.stencil_TestEnabled = 0;
    s.stencil_ClearValue = 0;
    // All bits set, so every stencil plane can be written; the cast is there because the field is
    // signed.
    s.stencil_WriteMask = (GLint)0xFFFFFFFF;
    s.stencil_Function = GL_ALWAYS;
    s.stencil_Refrence = 0;
    s.stencil_FunctionMask = (GLint)0xFFFFFFFF;
    s.stencil_FailOp = s.stencil_DepthFailOp = s.stencil_DepthPassOp = GL_KEEP;
    s.scissor_Enabled = 0;
    s.scissor_X = s.scissor_Y = s.scissor_Width = s.scissor_Height = 0;
    s.hint_PerspectiveCorrection = s.hint_PointSmooth = s.hint_LineSmooth = GL_DONT_CARE;
    s.hint_PolygonSmooth = s.hint_Fog = s.hint_GenerateMipmap = GL_DONT_CARE;
    s.hint_TextureCompression = GL_DONT_CARE;
    s.accum_ClearColor_R = s.accum_ClearColor_G = 0.0f;
    s.accum_ClearColor_B = s.accum_ClearColor_A = 0.0f;
    s.multisample_Enabled = 1;
    s.multisample_AlphaToCoverage = s.multisample_AlphaToOne = s.multisample_Coverage = 0;
    s.multisample_CoverageValue = 1.0f;
    s.multisample_CoverageInvert = 0;
}

static void writeTextureDefaults(rasState &s) {
    s.texture_SelectedUnit = 0;
    for (int u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        s.texture_EnvColor[u] = __glColor4{0, 0, 0, 0};
        s.texture_Enabled1D[u] = s.texture_Enabled2D[u] = s.texture_Enabled3D[u] = 0;
        s.texture_EnabledCube[u] = 0;
        s.texture_EnvMode[u] = GL_MODULATE;
        s.texture_LodBias[u] = 0.0f;
        // Initialised by position, so reordering the members of __glTextureCombine would put these
        // values in the wrong fields, often without a compile error.
        s.texture_Combine[u] = __glTextureCombine{GL_MODULATE,
                                                  GL_MODULATE,
                                                  {GL_TEXTURE, GL_PREVIOUS, GL_CONSTANT},
                                                  {GL_TEXTURE, GL_PREVIOUS, GL_CONSTANT},
                                                  {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                                                  {GL_SRC_ALPHA, GL_SRC_ALPHA, GL_SRC_ALPHA},
                                                  1.0f,
                                                  1.0f};
        __glTextureCoordState *coords[] = {&s.texture_s[u], &s.texture_t[u], &s.texture_r[u],
                                           &s.texture_q[u]};
        for (int c = 0; c < 4; c++) {
            __glTextureCoordState &tc = *coords[c];
            tc.mode = GL_EYE_LINEAR;
            // The plane for s is (1, 0, 0, 0) and for t (0, 1, 0, 0); r and q get all zeros. Eye
            // and object planes start out the same.
            GLfloat x = c == 0 ? 1.0f : 0.0f, y = c == 1 ? 1.0f : 0.0f;
            tc.eyePlaneEquation_X = tc.objectPlaneEquation_X = x;
            tc.eyePlaneEquation_Y = tc.objectPlaneEquation_Y = y;
            tc.eyePlaneEquation_Z = tc.objectPlaneEquation_Z = 0.0f;
            tc.eyePlaneEquation_W = tc.objectPlaneEquation_W = 0.0f;
        }
    }
    memset(s.texture_GenEnabled, 0, sizeof(s.texture_GenEnabled));
}

static void writeCurrentDefaults(__glContextRec *ctx) {
    rasState &s = ctx->state;
    s.current_Normal_X = s.current_Normal_Y = 0.0f;
    s.current_Normal_Z = 1.0f;
    s.current_Normal_W = 0.0f;
    const __glBufferMachine &b = ctx->buffer;
    // Colours are stored already scaled, so the initial white is 255 per component, not 1. This
    // reads ctx->buffer and needs the scales to be set before.
    s.current_UserColor_R = s.current_Color_R = b.ColorScale_R;
    s.current_UserColor_G = s.current_Color_G = b.ColorScale_G;
    s.current_UserColor_B = s.current_Color_B = b.ColorScale_B;
    s.current_UserColor_A = s.current_Color_A = b.ColorScale_A;
    for (int u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) s.current_Texture[u] = __glVec4{0, 0, 0, 1};
}

// Writes rasState only and marks nothing as changed; __glInitContext invalidates every flag
// afterwards.
void __glWriteStateDefaults(__glContextRec *ctx) {
    rasState &s = ctx->state;
    writeFogDefaults(s);
    writePolygonDefaults(s);
    writeLinePointDefaults(s);
    writeFragmentDefaults(s);
    writeTextureDefaults(s);
    writeCurrentDefaults(ctx);
}

// Implementation strings.
static char *heapCopy(__glContextRec *ctx, const char *text) {
    // One byte more for the terminating zero.
    size_t n = strlen(text) + 1;
    char *copy = (char *)__glMalloc(ctx, n);
    if (copy) memcpy(copy, text, n);
    return copy;
}

// The names programs have always seen from this library; kept.
static const char kSoftwareRenderer[] = "V4.1 Software Software";

// Entry 0 of comboStrings is the static software name; 1 and 2 are heap copies or aliases of a
// lower entry. With geometry "G" and renderer "R", entry 1 is "V4.1 G R" and entry 2 null; without
// geometry both are "V4.1 Software R". Old strings are freed first, so it can be called again when
// the names change.
void __glSetStrings(__glContextRec *ctx) {
    __glInfo &info = ctx->info;
    __glFreeStrings(ctx);
    info.vendor = "Tarn";
    info.version = __glVersionString(__glReportedVersion(info.apiContext));
    // The cast only satisfies the field's type: this string is constant and must be neither
    // written nor freed.
    info.comboStrings[0] = (char *)kSoftwareRenderer;
    if (info.hwRenderer) {
        char text[1024];
        snprintf(text, sizeof(text), "V4.1 Software %s", info.hwRenderer);
        info.comboStrings[1] = heapCopy(ctx, text);
        if (info.hwGeometry) {
            // The copy made just above is replaced by the combined name, so it is freed before the
            // pointer is overwritten.
            __glFree(ctx, info.comboStrings[1]);
            snprintf(text, sizeof(text), "V4.1 %s %s", info.hwGeometry, info.hwRenderer);
            info.comboStrings[1] = heapCopy(ctx, text);
            info.comboStrings[2] = NULL;
        } else {
            info.comboStrings[2] = info.comboStrings[1];
        }
    } else {
        // Without an accelerator name, entry 1 shares the static string; __glFreeStrings
        // recognises this by comparing the pointers.
        info.comboStrings[1] = info.comboStrings[0];
    }
    info.extensions = __glExtensionString(ctx);
    // Comes last because it chooses among the entries filled in above.
    __glSetRendererString(ctx);
}

// The accelerator's name when it drives the triangle slot itself, the software name otherwise.
void __glSetRendererString(__glContextRec *ctx) {
    // An empty triangle slot counts as software. The answer holds only for the procs installed at
    // the moment of the call, so it has to be asked again when the slot changes.
    bool software = ctx->procs.triangleFillFrontUnordered == rasDrawTriangleFillFrontUnordered ||
                    !ctx->procs.triangleFillFrontUnordered;
    ctx->info.renderer = ctx->info.comboStrings[software ? 0 : 1];
    // Covers entries that are null, either not yet set or left so by a failed copy, so the
    // renderer string is never null after this call.
    if (!ctx->info.renderer) ctx->info.renderer = kSoftwareRenderer;
}

void __glFreeStrings(__glContextRec *ctx) {
    char **combo = ctx->info.comboStrings;
    // Compares each entry with the one below before freeing, so a shared string is released once
    // and the static one not at all. Entry 2 must go first, while entry 1 is still there to
    // compare with.
    if (combo[2] && combo[2] != combo[1]) __glFree(ctx, combo[2]);
    if (combo[1] && combo[1] != combo[0]) __glFree(ctx, combo[1]);
    combo[0] = combo[1] = combo[2] = NULL;
    __glFree(ctx, ctx->info.extensions);
    ctx->info.extensions = NULL;
    // The renderer points into one of the strings just freed or at the static name; cleared so
    // that no dangling pointer remains.
    ctx->info.renderer = NULL;
}

// Fatal reports for internal inconsistencies.
[[noreturn]] static void fatal(const char *kind, const char *format, va_list args) {
    char text[2000];
    // Longer messages are cut to fit the buffer, always with a terminating zero. The abort
    // afterwards ends the whole process, so nothing is released or unwound.
    vsnprintf(text, sizeof(text), format, args);
    fprintf(stderr, "GL: %s: %s\n", kind, text);
    abort();
}

// Does not return to its caller, although only the helper is marked noreturn.
void __glError(__glContextRec *, const char *format, ...) {
    va_list args;
    va_start(args, format);
    fatal("error", format, args);
}

// Differs from __glError only in the label printed; it also ends the process.
void __glImplementationError(__glContextRec *, const char *format, ...) {
    va_list args;
    va_start(args, format);
    fatal("implementation error", format, args);
}
