// Draw buffer, clears, colour masks, alpha test, blending and logic op.
#include "state/setterutil.h"
#include "api/handlers.h"

// GL_NONE, GL_FRONT, GL_BACK or GL_FRONT_AND_BACK for an accepted mode; 0 otherwise, with
// *error set to the GL error the mode deserves.
static GLenum mapDrawBuffer(const __glContextRec *ctx, GLenum mode, GLenum *error) {
    // The left names are aliases, so GL_BACK_LEFT maps to GL_BACK. The right ones are valid enums
    // without a buffer here, which is why they give GL_INVALID_OPERATION and not GL_INVALID_ENUM.
    switch (mode) {
    case GL_NONE: return GL_NONE;
    case GL_FRONT_LEFT:
    case GL_FRONT: return GL_FRONT;
    case GL_BACK_LEFT:
    case GL_BACK: return GL_BACK;
    case GL_LEFT:
    case GL_FRONT_AND_BACK: return GL_FRONT_AND_BACK;
    case GL_FRONT_RIGHT:
    case GL_BACK_RIGHT:
    case GL_RIGHT: *error = GL_INVALID_OPERATION; return 0;
    default:
        if (mode >= GL_AUX0 && mode <= GL_AUX3) {
            // With auxBuffers at 2, GL_AUX1 passes (1 < 2) and GL_AUX2 is refused (2 < 2 fails).
            if ((GLint)(mode - GL_AUX0) < ctx->auxBuffers) return mode;
            *error = GL_INVALID_OPERATION;
            return 0;
        }
        *error = GL_INVALID_ENUM;
        return 0;
    }
}

void __glim_DrawBuffer(__glContextRec *ctx, GLenum mode) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    GLenum error = 0;
    const GLenum mapped = mapDrawBuffer(ctx, mode, &error);
    // The error decides, not the result: GL_NONE is 0 too, so a mapped value of 0 may be a valid
    // request to draw nowhere.
    if (error) return __glSetError(ctx, error);
    ctx->state.drawBuffer = mapped;
    // Keeps the mode as the caller gave it beside the mapped one: GL_FRONT_LEFT stores GL_FRONT in
    // drawBuffer and GL_FRONT_LEFT here.
    ctx->state.drawBufferReturn = mode;
    rasNotify(ctx, ctx->procs.colorDrawBuffer, ctx->procs.setColorState);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

void __glim_Clear(__glContextRec *ctx, GLbitfield mask) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    const GLbitfield known =
        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;
    // One unknown bit refuses the whole call, so no buffer is cleared in part. A mask of 0 passes
    // this test.
    if (mask & ~known) return __glSetError(ctx, GL_INVALID_VALUE);
    if (ctx->renderMode != GL_RENDER) return;  // feedback and selection leave every buffer as is
    rasClearBuffers(ctx, mask);
}

// No colour-index mode: these only check where they are called from.
void __glim_ClearIndex(__glContextRec *ctx, GLfloat) {
    if (__glInsideBeginEnd(ctx)) __glSetError(ctx, GL_INVALID_OPERATION);
}

void __glim_IndexMask(__glContextRec *ctx, GLuint) {
    if (__glInsideBeginEnd(ctx)) __glSetError(ctx, GL_INVALID_OPERATION);
}

void __glim_ClearColor(__glContextRec *ctx, GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    rasState *s = &ctx->state;
    // Clear values are kept within [0, 1]: 1.5 is stored as 1, and a negative number or NaN as 0.
    s->color_ClearValue_R = __glClamp01f(r);
    s->color_ClearValue_G = __glClamp01f(g);
    s->color_ClearValue_B = __glClamp01f(b);
    s->color_ClearValue_A = __glClamp01f(a);
    rasNotify(ctx, ctx->procs.colorClear, ctx->procs.setColorState);
}

void __glim_ColorMask(__glContextRec *ctx, GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    rasState *s = &ctx->state;
    // Any non-zero byte becomes GL_TRUE, so a caller's 0x40 is stored as 1 and the flags can be
    // compared directly.
    s->color_RedWriteEnabled = __glBool(r);
    s->color_GreenWriteEnabled = __glBool(g);
    s->color_BlueWriteEnabled = __glBool(b);
    s->color_AlphaWriteEnabled = __glBool(a);
    rasNotify(ctx, ctx->procs.colorMask, ctx->procs.setColorState);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

void __glim_AlphaFunc(__glContextRec *ctx, GLenum func, GLclampf ref) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // The function is checked before either field changes, so function and reference value stay a
    // matching pair after a refused call.
    if (!__glIsCompareFunc(func)) return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.alpha_TestFunction = func;
    ctx->state.alpha_TestValue = __glClamp01f(ref);
    rasNotify(ctx, ctx->procs.alphaFunc, ctx->procs.setColorState);
}

// The factors of the blend colour, accepted on either side.
static bool isConstantFactor(GLenum f) {
    // The four constant-colour and constant-alpha enums are consecutive, so a range test covers
    // them.
    return f >= GL_CONSTANT_COLOR && f <= GL_ONE_MINUS_CONSTANT_ALPHA;
}

// Accepts the destination colour factors and GL_SRC_ALPHA_SATURATE but not GL_SRC_COLOR, so
// glBlendFunc(GL_SRC_COLOR, GL_ZERO) ends in GL_INVALID_ENUM.
static bool isBlendSource(GLenum f) {
    switch (f) {
    case GL_ZERO:
    case GL_ONE:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
    case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
    case GL_SRC_ALPHA_SATURATE: return true;
    default: return isConstantFactor(f);
    }
}

// The counterpart of isBlendSource: here the source colour factors are accepted, while the
// destination colour ones and GL_SRC_ALPHA_SATURATE are not.
static bool isBlendDest(GLenum f) {
    switch (f) {
    case GL_ZERO:
    case GL_ONE:
    case GL_SRC_COLOR:
    case GL_ONE_MINUS_SRC_COLOR:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA: return true;
    default: return isConstantFactor(f);
    }
}

void __glim_BlendFuncSeparate(__glContextRec *ctx, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha,
                              GLenum dstAlpha) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // All four factors are checked before the first store, so one bad factor leaves the previous
    // set whole.
    if (!isBlendSource(srcRGB) || !isBlendDest(dstRGB) || !isBlendSource(srcAlpha) ||
        !isBlendDest(dstAlpha))
        return __glSetError(ctx, GL_INVALID_ENUM);
    rasState *s = &ctx->state;
    s->color_BlendSrcFunction = srcRGB;
    s->color_BlendDestFunction = dstRGB;
    s->color_BlendSrcAlpha = srcAlpha;
    s->color_BlendDestAlpha = dstAlpha;
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);  // the span blend routine follows the factors
    rasNotify(ctx, ctx->procs.blendFunc, ctx->procs.setColorState);
}

void __glim_BlendFunc(__glContextRec *ctx, GLenum sfactor, GLenum dfactor) {
    // Uses one pair for both colour and alpha; the begin/end check and the validation happen in
    // the separate form.
    __glim_BlendFuncSeparate(ctx, sfactor, dfactor, sfactor, dfactor);
}

void __glim_BlendColor(__glContextRec *ctx, GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    rasState *s = &ctx->state;
    s->color_BlendColor_R = __glClamp01f(r);
    s->color_BlendColor_G = __glClamp01f(g);
    s->color_BlendColor_B = __glClamp01f(b);
    s->color_BlendColor_A = __glClamp01f(a);
    // There is no hook of its own for the blend colour, so null is passed in its place beside the
    // general colour hook.
    rasNotify(ctx, nullptr, ctx->procs.setColorState);
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);  // the blend plan holds the colour
}

static bool isBlendEquation(GLenum mode) {
    switch (mode) {
    case GL_FUNC_ADD:
    case GL_FUNC_SUBTRACT:
    case GL_FUNC_REVERSE_SUBTRACT:
    case GL_MIN:
    case GL_MAX: return true;
    default: return false;
    }
}

void __glim_BlendEquationSeparate(__glContextRec *ctx, GLenum modeRGB, GLenum modeAlpha) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Either equation being bad refuses both. GL_MIN with GL_FUNC_ADD is accepted, since the two
    // need not match.
    if (!isBlendEquation(modeRGB) || !isBlendEquation(modeAlpha))
        return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.color_BlendEquation = modeRGB;
    ctx->state.color_BlendEquationAlpha = modeAlpha;
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);  // the span blend routine follows the equation
    rasNotify(ctx, nullptr, ctx->procs.setColorState);
}

void __glim_BlendEquation(__glContextRec *ctx, GLenum mode) {
    // Colour and alpha get the same equation, and a bad mode is reported by the separate form.
    __glim_BlendEquationSeparate(ctx, mode, mode);
}

void __glim_LogicOp(__glContextRec *ctx, GLenum opcode) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // The sixteen logic operations are consecutive enums from GL_CLEAR to GL_SET, so the two
    // bounds are a full check.
    if (opcode < GL_CLEAR || opcode > GL_SET) return __glSetError(ctx, GL_INVALID_ENUM);
    ctx->state.color_LogicOp = opcode;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}
