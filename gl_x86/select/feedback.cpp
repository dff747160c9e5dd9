// Feedback render mode: tokens and vertex data written into the application's float buffer,
// and the switch between the three render modes.
#include "context/context.h"
#include "context/invalidate.h"
#include "context/context_init.h"
#include "api/handlers.h"
#include "select/feedback.h"
#include "select/select.h"

// Feedback output passes through one bounded writer: record helpers emit a token, then the vertex
// values the current feedback type asks for, and each float is checked against the application's
// buffer length. Drawing reaches those helpers through the context's procedure slots, which are
// replaced when feedback mode is entered. The mode switch takes the result of the mode being left
// before setting up the new one, because entering feedback rewinds the write position. Buffer,
// write position and overflow flag live in the context, so a buffer has to be supplied before
// feedback mode can be entered.
void __glInitFeedbackState(__glContextRec *ctx) { ctx->feedback.overFlowed = GL_FALSE; }

// The overflow flag latches: after the first value that does not fit, later ones are dropped until
// a new buffer is given or feedback mode is entered again. With a length of 2, two values are
// stored and the third sets the flag; a buffer filled exactly has not overflowed.
void __glFeedbackTag(__glContextRec *ctx, GLfloat value) {
    __glFeedbackMachine *f = &ctx->feedback;
    if (f->overFlowed) return;
    if (f->result - f->resultBase < f->resultLength) {
        *f->result++ = value;
    } else {
        f->overFlowed = GL_TRUE;
    }
}

bool __glFeedbackWantsTexture(const __glContextRec *ctx) {
    // Relies on the two texture types having the highest values of the feedback type enumerants.
    return ctx->renderMode == GL_FEEDBACK && ctx->feedback.type >= GL_3D_COLOR_TEXTURE;
}

// ---- vertex data --------------------------------------------------------------------------

// What each feedback type reports beyond x and y.
struct FeedbackLayout {
    // With x and y included, a vertex takes 2, 3, 7, 11 or 12 floats for the five types in order.
    bool z, w, color, texture;
};

// Indexed by type - GL_2D, so the rows must keep the order of the consecutive GL enumerants.
static const FeedbackLayout layouts[5] = {
    {false, false, false, false},  // GL_2D
    {true, false, false, false},   // GL_3D
    {true, false, true, false},    // GL_3D_COLOR
    {true, false, true, true},     // GL_3D_COLOR_TEXTURE
    {true, true, true, true},      // GL_4D_COLOR_TEXTURE
};

// Slot whose colour a line or polygon vertex reports: the provoking vertex when flat.
static inline GLint colorSlot(const __glContextRec *ctx, GLint v) {
    // Under flat shading every vertex of a primitive reports the same colour, so
    // primitive.Provoking must be current before a line or filled triangle is recorded.
    return ctx->state.light_ShadingModel == GL_FLAT ? ctx->primitive.Provoking : v;
}

// Position and texture coordinates come from slot v, colour from slot c; the two differ under flat
// shading. The order of the writes is the layout the application parses.
static void feedbackVertex(__glContextRec *ctx, GLint v, GLint c, bool back) {
    const __glVerticesMachine *vx = &ctx->vertices;
    // The index stays within the table because __glim_FeedbackBuffer rejects other types before
    // storing one.
    const FeedbackLayout &l = layouts[ctx->feedback.type - GL_2D];
    __glFeedbackTag(ctx, vx->WindowX[v]);
    __glFeedbackTag(ctx, vx->WindowY[v]);
    if (l.z) __glFeedbackTag(ctx, vx->WindowZ[v]);
    // x, y and z are window coordinates, but w is the clip coordinate.
    if (l.w) __glFeedbackTag(ctx, vx->ClipW[v]);
    if (l.color) {
        const __glBufferMachine *b = &ctx->buffer;
        // The vertex colours are held multiplied by the buffer's colour scale; dividing undoes
        // that. With a scale of 255, a stored 127.5 is reported as 0.5.
        __glFeedbackTag(ctx, (back ? vx->BackColorR[c] : vx->FrontColorR[c]) / b->ColorScale_R);
        __glFeedbackTag(ctx, (back ? vx->BackColorG[c] : vx->FrontColorG[c]) / b->ColorScale_G);
        __glFeedbackTag(ctx, (back ? vx->BackColorB[c] : vx->FrontColorB[c]) / b->ColorScale_B);
        __glFeedbackTag(ctx, (back ? vx->BackColorA[c] : vx->FrontColorA[c]) / b->ColorScale_A);
    }
    if (l.texture) {
        __glFeedbackTag(ctx, vx->TextureX[v]);
        __glFeedbackTag(ctx, vx->TextureY[v]);
        __glFeedbackTag(ctx, vx->TextureZ[v]);
        __glFeedbackTag(ctx, vx->TextureW[v]);
    }
}

// A token followed by one vertex with its own colour (points and raster positions).
static void tokenAndVertex(__glContextRec *ctx, GLenum token, GLint v, bool back) {
    __glFeedbackTag(ctx, (GLfloat)token);
    feedbackVertex(ctx, v, v, back);
}

// ---- feedback procedures ------------------------------------------------------------------

static void lineRecord(__glContextRec *ctx, GLenum token, GLint a, GLint b, bool back) {
    __glFeedbackTag(ctx, (GLfloat)token);
    feedbackVertex(ctx, a, colorSlot(ctx, a), back);
    feedbackVertex(ctx, b, colorSlot(ctx, b), back);
}

void __glFeedbackPoint(__glContextRec *ctx, GLint v) {
    tokenAndVertex(ctx, GL_POINT_TOKEN, v, false);
}

void __glFeedbackLine(__glContextRec *ctx, GLint a, GLint b) {
    GLenum token = GL_LINE_TOKEN;
    // Position 0 marks a restarted stipple. Setting it to 1 makes the following segments plain
    // line tokens until something sets it back to 0.
    if (ctx->line.stipplePosition == 0) {
        token = GL_LINE_RESET_TOKEN;
        ctx->line.stipplePosition = 1;
    }
    lineRecord(ctx, token, a, b, false);
}

static void triangleFill(__glContextRec *ctx, GLint a, GLint b, GLint c, bool back) {
    __glFeedbackTag(ctx, (GLfloat)GL_POLYGON_TOKEN);
    // The vertex count follows the polygon token. A GL_3D_COLOR triangle therefore takes 2 + 3 * 7
    // = 23 floats.
    __glFeedbackTag(ctx, 3.0f);
    feedbackVertex(ctx, a, colorSlot(ctx, a), back);
    feedbackVertex(ctx, b, colorSlot(ctx, b), back);
    feedbackVertex(ctx, c, colorSlot(ctx, c), back);
}

// Edges a->b, b->c, c->a, each when its first vertex carries the edge flag.
static void triangleLine(__glContextRec *ctx, GLint a, GLint b, GLint c, bool back) {
    const GLuint *edge = ctx->vertices.Edge;
    const GLint from[3] = {a, b, c}, to[3] = {b, c, a};
    // The reset token goes to the first edge actually recorded, not to a->b as such: if a has no
    // edge flag, b->c carries it. The line stipple position is neither read nor changed here.
    GLenum token = GL_LINE_RESET_TOKEN;
    for (int k = 0; k < 3; k++) {
        if (!edge[from[k]]) continue;
        lineRecord(ctx, token, from[k], to[k], back);
        token = GL_LINE_TOKEN;
    }
}

static void trianglePoint(__glContextRec *ctx, GLint a, GLint b, GLint c, bool back) {
    const GLuint *edge = ctx->vertices.Edge;
    const GLint slots[3] = {a, b, c};
    // Each point reports its own slot's colour, even under flat shading.
    for (GLint v : slots)
        if (edge[v]) tokenAndVertex(ctx, GL_POINT_TOKEN, v, back);
}

void __glFeedbackTriangleFill(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    triangleFill(ctx, a, b, c, false);
}
void __glFeedbackTriangleLine(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    triangleLine(ctx, a, b, c, false);
}
void __glFeedbackTrianglePoint(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    trianglePoint(ctx, a, b, c, false);
}
// The back variants keep the vertex order and differ in reading the back colours.
void __glFeedbackTriangleFillBack(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    triangleFill(ctx, a, b, c, true);
}
void __glFeedbackTriangleLineBack(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    triangleLine(ctx, a, b, c, true);
}
void __glFeedbackTrianglePointBack(__glContextRec *ctx, GLint a, GLint b, GLint c) {
    trianglePoint(ctx, a, b, c, true);
}

void __glFeedbackBitmap(__glContextRec *ctx, GLint v) {
    tokenAndVertex(ctx, GL_BITMAP_TOKEN, v, false);
}
void __glFeedbackDrawPixels(__glContextRec *ctx, GLint v) {
    tokenAndVertex(ctx, GL_DRAW_PIXEL_TOKEN, v, false);
}
void __glFeedbackCopyPixels(__glContextRec *ctx, GLint v) {
    tokenAndVertex(ctx, GL_COPY_PIXEL_TOKEN, v, false);
}

// ---- slot installation --------------------------------------------------------------------

#define ORDERED(p, name, odd, even, fan)           \
    p->name = p->name##Odd3 = p->name##Odd1 = odd; \
    p->name##Even3 = p->name##Even1 = even;        \
    p->name##Fan3 = p->name##Fan1 = fan

// Feedback and selection share this: the ordered slots get the same fallbacks for both, and the
// mode's own procedures go into the unordered slots. Six ORDERED groups of 7 slots, 6 unordered
// triangle slots and 5 line and point slots make 53.
void __glInstallRenderModeProcs(__glContextRec *ctx, const __glRenderModeProcs *m) {
    __glDriverProcs *p = &ctx->procs;
    ORDERED(p, triangleFillFront, rasTriangleFallbackFillFront, rasTriangleFallbackFillFront,
            rasTriangleFallbackFillFrontFan);
    ORDERED(p, triangleFillBack, rasTriangleFallbackFillBack, rasTriangleFallbackFillBack,
            rasTriangleFallbackFillBackFan);
    // Outlines take separate odd and even procedures, where fills and points use one for both.
    ORDERED(p, triangleLineFront, rasTriangleFallbackLineFrontOdd, rasTriangleFallbackLineFrontEven,
            rasTriangleFallbackLineFrontFan);
    ORDERED(p, triangleLineBack, rasTriangleFallbackLineBackOdd, rasTriangleFallbackLineBackEven,
            rasTriangleFallbackLineBackFan);
    ORDERED(p, trianglePointFront, rasTriangleFallbackPointFront, rasTriangleFallbackPointFront,
            rasTriangleFallbackPointFrontFan);
    ORDERED(p, trianglePointBack, rasTriangleFallbackPointBack, rasTriangleFallbackPointBack,
            rasTriangleFallbackPointBackFan);
    p->triangleFillFrontUnordered = m->triangleFillFront;
    p->triangleFillBackUnordered = m->triangleFillBack;
    p->triangleLineFrontUnordered = m->triangleLineFront;
    p->triangleLineBackUnordered = m->triangleLineBack;
    p->trianglePointFrontUnordered = m->trianglePointFront;
    p->trianglePointBackUnordered = m->trianglePointBack;
    p->line = rasLineFallback;
    p->lineLoop = rasLineFallbackLoop;
    p->lineUnordered = m->line;
    p->point = rasPointFallback;
    p->pointUnordered = m->point;
}
#undef ORDERED

void rasSetFeedbackProcs(__glContextRec *ctx) {
    // Initialised by position, so the order must match the fields of __glRenderModeProcs.
    static const __glRenderModeProcs procs = {
        __glFeedbackTriangleFill,  __glFeedbackTriangleFillBack,
        __glFeedbackTriangleLine,  __glFeedbackTriangleLineBack,
        __glFeedbackTrianglePoint, __glFeedbackTrianglePointBack,
        __glFeedbackLine,          __glFeedbackPoint,
    };
    __glInstallRenderModeProcs(ctx, &procs);
}

// ---- GL calls -----------------------------------------------------------------------------

void __glim_FeedbackBuffer(__glContextRec *ctx, GLsizei size, GLenum type, GLfloat *buffer) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (type < GL_2D || type > GL_4D_COLOR_TEXTURE) return __glSetError(ctx, GL_INVALID_ENUM);
    if (size < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    // Replacing the buffer during feedback would lose the count of values already written, which
    // is result - resultBase.
    if (ctx->renderMode == GL_FEEDBACK) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glFeedbackMachine *f = &ctx->feedback;
    // The pointer is kept, not the contents, so the application's buffer must stay valid while
    // feedback writes to it.
    f->resultBase = f->result = buffer;
    f->resultLength = size;
    f->overFlowed = GL_FALSE;
    f->type = type;
}

void __glim_PassThrough(__glContextRec *ctx, GLfloat token) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Outside feedback mode the call is ignored without an error.
    if (ctx->renderMode != GL_FEEDBACK) return;
    __glFeedbackTag(ctx, (GLfloat)GL_PASS_THROUGH_TOKEN);
    __glFeedbackTag(ctx, token);
}

// Value glRenderMode returns for the mode being left.
static GLint leaveResult(const __glContextRec *ctx) {
    const __glFeedbackMachine *f = &ctx->feedback;
    switch (ctx->renderMode) {
    // Counts floats, not records: one GL_2D point gives 3 (token, x, y).
    case GL_FEEDBACK: return f->overFlowed ? -1 : (GLint)(f->result - f->resultBase);
    case GL_SELECT: return __glSelectResult(ctx);
    default: return 0;
    }
}

static void enterMode(__glContextRec *ctx, GLenum mode) {
    switch (mode) {
    case GL_RENDER:
        // The render procedures are picked last, after the slots are cleared and the optional
        // reset hook has run.
        rasClearTriangleProcs(ctx);
        if (ctx->procs.resetRasterProcs) ctx->procs.resetRasterProcs(ctx);
        rasPickTriangleProcs(ctx);
        break;
    case GL_FEEDBACK:
        // Rewinding here lets the same buffer be reused, also when feedback mode is selected while
        // already active.
        ctx->feedback.result = ctx->feedback.resultBase;
        ctx->feedback.overFlowed = GL_FALSE;
        rasSetFeedbackProcs(ctx);
        break;
    case GL_SELECT:
        __glEnterSelectMode(ctx);
        rasSetSelectProcs(ctx);
        break;
    }
}

GLint __glim_RenderMode(__glContextRec *ctx, GLenum mode) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return 0;
    }
    // The three modes are consecutive enumerants, so a range check is enough.
    if (mode < GL_RENDER || mode > GL_SELECT) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return 0;
    }
    // A mode without its buffer is refused before anything changes, leaving the current mode and
    // its results intact.
    if ((mode == GL_FEEDBACK && !ctx->feedback.resultBase) ||
        (mode == GL_SELECT && !ctx->select.resultBase)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return 0;
    }
    // Must come before renderMode is assigned, since the result depends on the old mode, and
    // before enterMode, which resets the feedback position and overflow flag.
    const GLint result = leaveResult(ctx);
    ctx->renderMode = mode;
    // Feedback of texture coordinates changes the vertex and primitive needs.
    __glInvalidate(ctx, __GL_CHANGE_PICKED_PROCESSOR_STATE);
    enterMode(ctx, mode);
    return result;
}
