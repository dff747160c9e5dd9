// The three matrix stacks and the matrix calls.
#include <math.h>
#include "context/context.h"
#include "context/invalidate.h"
#include "transform/vector.h"

// Keeps the modelview, projection and per-unit texture stacks and applies the matrix calls to the
// top entry of the stack that the matrix mode selects. The API handlers refuse calls between
// glBegin and glEnd, bring their arguments to floats and hand over to shared helpers, which change
// the top entry and then report it through matrixChanged. That step marks dependent state stale
// instead of rebuilding it. Projection changes receive a fresh stamp, and modelview entries
// remember the projection stamp they were matched with, so a pop can tell whether its combined
// matrix still applies.
static void initEntry(__glTransform *t) {
    mathIdentityMatrix(t->matrix.m);
    mathIdentityMatrix(t->inverseTranspose.m);
    mathIdentityMatrix(t->mvp.m);
}

// Only the bottom entry of each stack is set up here; a higher entry gets its contents when a push
// copies the one below it.
void __glInitTransformState(__glContextRec *ctx) {
    __glTransformMachine *tm = &ctx->transform;
    ctx->state.viewport_ZNear = 0.0f;
    ctx->state.viewport_ZFar = 1.0f;
    ctx->state.xform_MatrixMode = GL_MODELVIEW;
    ctx->state.xform_Normalize = GL_FALSE;
    // The depth range has to be stored before this call, because the viewport transform is derived
    // from it.
    __glCalcViewport(ctx);
    tm->modelView = &tm->modelViewStack[0];
    tm->projection = &tm->projectionStack[0];
    initEntry(tm->modelView);
    initEntry(tm->projection);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        tm->texture[u] = &tm->textureStack[u][0];
        initEntry(tm->texture[u]);
        // This flag must agree with the identity just stored: calcTexture skips the multiplication
        // on the strength of it.
        tm->matrixIsIdent[u] = GL_TRUE;
    }
}

// Projection changed: hand out a new stamp, renumbering everything when the counter wraps.
static void stampProjection(__glTransformMachine *tm) {
    // The unsigned addition makes stepping past the largest value a defined wrap. Stamps may
    // become negative, which is harmless because they are compared only for equality; zero signals
    // that the counter has gone all the way round.
    tm->projectionSequence = (GLint)((uint32_t)tm->projectionSequence + 1u);
    if (tm->projectionSequence != 0) {
        tm->projection->sequence = tm->projectionSequence;
        return;
    }
    // After a full round an old stamp could equal a new one by accident. Modelview entries
    // therefore get 0, which no projection entry holds, and the projection entries get 1 to 10;
    // the counter rests at 11, so the next change hands out 12.
    for (__glTransform &t : tm->modelViewStack) t.sequence = 0;
    for (int i = 0; i < __GL_PROJECTION_STACK_DEPTH; i++) tm->projectionStack[i].sequence = i + 1;
    tm->projectionSequence = __GL_PROJECTION_STACK_DEPTH + 1;
}

// The texture stack that GL_TEXTURE addresses: the selected unit's.
static GLint textureUnit(const __glContextRec *ctx) { return ctx->state.texture_SelectedUnit; }

// Records a change of the selected unit's texture matrix and whether it is the identity.
static void setTextureIdent(__glContextRec *ctx, bool ident) {
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_VALUES);  // the generated coordinates follow it
    GLboolean &flag = ctx->transform.matrixIsIdent[textureUnit(ctx)];
    // The type change is reported only when the flag flips, so replacing one non-identity matrix
    // with another invalidates just the vertex values.
    if ((bool)flag == ident) return;
    flag = ident;
    __glInvalidate(ctx, __GL_CHANGE_TEXTURE_MATRIX_TYPE);
}

// Marks what a change of the current matrix affects; knownIdent (texture stack only) skips
// the identity test after a load of the identity.
static void matrixChanged(__glContextRec *ctx, bool knownIdent) {
    __glTransformMachine *tm = &ctx->transform;
    switch (ctx->state.xform_MatrixMode) {
    case GL_MODELVIEW:
        // The top entry is matched with the current projection here, while the combined matrix
        // itself is left to the invalidation.
        tm->modelView->sequence = tm->projection->sequence;
        __glInvalidate(ctx, __GL_CHANGE_MODELVIEW);
        break;
    case GL_PROJECTION:
        // The new stamp must exist before the modelview top copies it. Modelview entries further
        // down keep their old stamps, which is how a later pop notices that the projection has
        // changed.
        stampProjection(tm);
        tm->modelView->sequence = tm->projection->sequence;
        __glInvalidate(ctx, __GL_CHANGE_PROJECTION);
        break;
    default:
        setTextureIdent(ctx,
                        knownIdent || mathMatrixIsIdent(tm->texture[textureUnit(ctx)]->matrix.m));
        break;
    }
}

// The default case means GL_TEXTURE, as __glim_MatrixMode stores no mode other than the three it
// accepts.
static __glTransform *currentEntry(__glContextRec *ctx) {
    switch (ctx->state.xform_MatrixMode) {
    case GL_MODELVIEW: return ctx->transform.modelView;
    case GL_PROJECTION: return ctx->transform.projection;
    default: return ctx->transform.texture[textureUnit(ctx)];
    }
}

// Multiplies in place on the top entry. The product is tested for identity on a texture stack,
// since a multiplication can also bring a matrix back to the identity.
static void multCurrent(__glContextRec *ctx, const GLfloat *operand) {
    mathMultMatrix2(operand, currentEntry(ctx)->matrix.m);
    matrixChanged(ctx, false);
}

void __glim_MatrixMode(__glContextRec *ctx, GLenum mode) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE)
        return __glSetError(ctx, GL_INVALID_ENUM);
    // Nothing is invalidated: the mode only decides which stack later calls address.
    ctx->state.xform_MatrixMode = mode;
}

void __glim_LoadIdentity(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    mathIdentityMatrix(currentEntry(ctx)->matrix.m);
    matrixChanged(ctx, true);
}

// Does no glBegin test of its own, like the other __glDo helpers; the caller must have made it.
void __glDoLoadMatrix(__glContextRec *ctx, const GLfloat *m) {
    mathCopyMatrix(m, currentEntry(ctx)->matrix.m);
    matrixChanged(ctx, false);
}

void __glDoMultMatrix(__glContextRec *ctx, const GLfloat *m) { multCurrent(ctx, m); }

static void roundMatrix(const GLdouble *src, GLfloat *dst) {
    for (int i = 0; i < 16; i++) dst[i] = (GLfloat)src[i];
}

void __glim_LoadMatrixf(__glContextRec *ctx, const GLfloat *m) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    GLfloat t[16];
    // The caller's array is read completely into a local copy before the stack entry is written.
    mathCopyMatrix(m, t);
    __glDoLoadMatrix(ctx, t);
}

void __glim_LoadMatrixd(__glContextRec *ctx, const GLdouble *m) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    GLfloat t[16];
    roundMatrix(m, t);
    __glDoLoadMatrix(ctx, t);
}

void __glim_MultMatrixf(__glContextRec *ctx, const GLfloat *m) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoMultMatrix(ctx, m);
}

void __glim_MultMatrixd(__glContextRec *ctx, const GLdouble *m) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    GLfloat t[16];
    // The doubles are rounded to float before multiplying, so the product is formed from the same
    // precision as in the float call.
    roundMatrix(m, t);
    __glDoMultMatrix(ctx, t);
}

void __glDoRotate(__glContextRec *ctx, GLfloat angle, GLfloat ax, GLfloat ay, GLfloat az) {
    GLfloat axis[4] = {ax, ay, az, 0.0f};
    // The formula below holds for a unit axis only, so the axis is normalized first, and
    // approximately at that.
    mathVectorNormalizeAprox2(axis, axis);
    const GLfloat rad = angle * 0.017453292f;
    const GLfloat s = (GLfloat)sin(rad), c = (GLfloat)cos(rad), k = 1.0f - c;
    const GLfloat x = axis[0], y = axis[1], z = axis[2];
    GLfloat r[16];
    mathIdentityMatrix(r);
    // Elements are stored by column. For 90 degrees about z, c is about 0 and s is 1, giving r[0]
    // = 0, r[1] = 1, r[4] = -1 and r[5] = 0, so the x axis turns onto the y axis.
    r[0] = x * x + c * (1.0f - x * x);
    r[1] = x * y * k + z * s;
    r[2] = x * z * k - y * s;
    r[4] = x * y * k - z * s;
    r[5] = y * y + c * (1.0f - y * y);
    r[6] = y * z * k + x * s;
    r[8] = x * z * k + y * s;
    r[9] = y * z * k - x * s;
    r[10] = z * z + c * (1.0f - z * z);
    multCurrent(ctx, r);
}

void __glDoScale(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    GLfloat m[16];
    mathIdentityMatrix(m);
    m[0] = x;
    m[5] = y;
    m[10] = z;
    multCurrent(ctx, m);
}

void __glDoTranslate(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    GLfloat m[16];
    mathIdentityMatrix(m);
    // Elements 12 to 14 are the fourth column, which is added to a point whose w is 1.
    m[12] = x;
    m[13] = y;
    m[14] = z;
    multCurrent(ctx, m);
}

void __glim_Rotatef(__glContextRec *ctx, GLfloat a, GLfloat x, GLfloat y, GLfloat z) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoRotate(ctx, a, x, y, z);
}
void __glim_Rotated(__glContextRec *ctx, GLdouble a, GLdouble x, GLdouble y, GLdouble z) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoRotate(ctx, (GLfloat)a, (GLfloat)x, (GLfloat)y, (GLfloat)z);
}
void __glim_Scalef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoScale(ctx, x, y, z);
}
void __glim_Scaled(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoScale(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z);
}
void __glim_Translatef(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoTranslate(ctx, x, y, z);
}
void __glim_Translated(__glContextRec *ctx, GLdouble x, GLdouble y, GLdouble z) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoTranslate(ctx, (GLfloat)x, (GLfloat)y, (GLfloat)z);
}

void __glim_Frustum(__glContextRec *ctx, GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n,
                    GLdouble f) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // The extents are narrowed to float before the zero test, so a difference too small for a
    // float is refused too instead of becoming a zero divisor.
    const GLfloat dx = (GLfloat)(r - l), dy = (GLfloat)(t - b), dz = (GLfloat)(f - n);
    if (n <= 0.0 || f <= 0.0 || dx == 0.0f || dy == 0.0f || dz == 0.0f)
        return __glSetError(ctx, GL_INVALID_VALUE);
    GLfloat m[16];
    mathIdentityMatrix(m);
    // With l = b = -1, r = t = 1, n = 1 and f = 3, m[10] is -2 and m[14] is -3. A point at z = -1
    // gets clip z -1 and w 1, one at z = -3 gets 3 and 3, so depth runs from -1 to 1 after
    // division.
    m[0] = (GLfloat)(2.0 * n / dx);
    m[5] = (GLfloat)(2.0 * n / dy);
    m[8] = (GLfloat)((r + l) / dx);
    m[9] = (GLfloat)((t + b) / dy);
    m[10] = (GLfloat)(-(f + n) / dz);
    m[11] = -1.0f;
    m[14] = (GLfloat)(-2.0 * f * n / dz);
    m[15] = 0.0f;
    multCurrent(ctx, m);
}

void __glim_Ortho(__glContextRec *ctx, GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n,
                  GLdouble f) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // Near and far may be zero or negative here, unlike in a frustum; only empty extents are
    // refused.
    const GLdouble dx = r - l, dy = t - b, dz = f - n;
    if (dx == 0.0 || dy == 0.0 || dz == 0.0) return __glSetError(ctx, GL_INVALID_VALUE);
    GLfloat m[16];
    mathIdentityMatrix(m);
    m[0] = (GLfloat)(2.0 / dx);
    m[5] = (GLfloat)(2.0 / dy);
    m[10] = (GLfloat)(-2.0 / dz);
    // For l = 0 and r = 640 the scale is 2/640 and this offset is -1, so x = 0 maps to -1 and x =
    // 640 to 1.
    m[12] = (GLfloat)(-(r + l) / dx);
    m[13] = (GLfloat)(-(t + b) / dy);
    m[14] = (GLfloat)(-(f + n) / dz);
    multCurrent(ctx, m);
}

// The current stack as (bottom, top pointer, depth).
struct __glStackRef {
    __glTransform *bottom;
    // Points at the machine's own top pointer, so that push and pop move the real stack and not a
    // copy.
    __glTransform **top;
    int depth;
};

static __glStackRef currentStack(__glContextRec *ctx) {
    __glTransformMachine *tm = &ctx->transform;
    switch (ctx->state.xform_MatrixMode) {
    case GL_MODELVIEW: return {tm->modelViewStack, &tm->modelView, __GL_MODELVIEW_STACK_DEPTH};
    case GL_PROJECTION: return {tm->projectionStack, &tm->projection, __GL_PROJECTION_STACK_DEPTH};
    default: {
        const GLint u = textureUnit(ctx);
        return {tm->textureStack[u], &tm->texture[u], __GL_TEXTURE_STACK_DEPTH};
    }
    }
}

void __glDoPushMatrix(__glContextRec *ctx) {
    __glStackRef s = currentStack(ctx);
    // The last usable entry is bottom + depth - 1: the 32-entry modelview stack takes 31 pushes
    // and refuses the next, leaving the stack unchanged.
    if (*s.top == s.bottom + s.depth - 1) return __glSetError(ctx, GL_STACK_OVERFLOW);
    (*s.top)[1] = **s.top;
    // No invalidation follows, because the new top is a full copy, stamp and derived matrices
    // included.
    ++*s.top;
}

void __glDoPopMatrix(__glContextRec *ctx) {
    __glStackRef s = currentStack(ctx);
    if (*s.top == s.bottom) return __glSetError(ctx, GL_STACK_UNDERFLOW);
    --*s.top;
    __glTransformMachine *tm = &ctx->transform;
    // Suppose a modelview entry stamped 5 lies below the top while the projection moves to stamp
    // 6. Popping back to it finds 5 against 6 and rebuilds the product. Popping the projection is
    // caught the same way, and equal stamps skip the work.
    if (tm->modelView->sequence != tm->projection->sequence) {
        tm->modelView->sequence = tm->projection->sequence;
        mathMultMatrix3(tm->modelView->matrix.m, tm->projection->matrix.m, tm->modelView->mvp.m);
    }
    switch (ctx->state.xform_MatrixMode) {
    case GL_MODELVIEW: __glInvalidate(ctx, __GL_CHANGE_MODELVIEW); break;
    case GL_PROJECTION: __glInvalidate(ctx, __GL_CHANGE_PROJECTION); break;
    // The restored matrix may differ in kind from the popped one, so it is tested afresh.
    default: setTextureIdent(ctx, mathMatrixIsIdent((*s.top)->matrix.m)); break;
    }
}

void __glim_PushMatrix(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoPushMatrix(ctx);
}

void __glim_PopMatrix(__glContextRec *ctx) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glDoPopMatrix(ctx);
}

// Recomputed on each call, with no caching. The result points into the top modelview entry, so a
// later call on that entry overwrites it.
const GLfloat *__glModelViewInverseTranspose(__glContextRec *ctx) {
    __glTransform *mv = ctx->transform.modelView;
    GLfloat inv[16];
    mathInvertMatrix2(mv->matrix.m, inv);
    mathTransposeMatrix2(inv, mv->inverseTranspose.m);
    return mv->inverseTranspose.m;
}
