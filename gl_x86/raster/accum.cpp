// glAccum and glClearAccum: colours move between the colour buffers (bytes) and the
// accumulation buffer (four floats per pixel, 0..1 units), row by row through the row staging.
#include "context/context.h"
#include "api/handlers.h"

#include <stdint.h>
#include <string.h>

void __accumMult(__glContextRec *ctx, GLfloat value);

namespace {

GLfloat clampSigned(GLfloat v) { return v < -1.0f ? -1.0f : v > 1.0f ? 1.0f : v; }

// The pixels an operation touches: the scissor box when scissoring, else the whole buffer.
struct AccumBox {
    GLint x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

GLint clampTo(int64_t v, GLint hi) { return v < 0 ? 0 : v > hi ? hi : (GLint)v; }

AccumBox accumBox(const __glContextRec *ctx) {
    const rasState &s = ctx->state;
    const GLint W = ctx->buffer.Width, H = ctx->buffer.Height;
    if (!s.scissor_Enabled) return {0, 0, W, H};
    const int64_t x = s.scissor_X, y = s.scissor_Y;
    return {clampTo(x, W), clampTo(y, H), clampTo(x + s.scissor_Width, W),
            clampTo(y + s.scissor_Height, H)};
}

// The colour buffer GL_ACCUM and GL_LOAD read: the read buffer, or the front one without a
// back buffer.
GLenum readSource(const __glContextRec *ctx) {
    const bool back = ctx->state.pixel_ReadBuffer == GL_BACK && ctx->buffer.ColorBackEnabled;
    return back ? GL_BACK : GL_FRONT;
}

// Loads row y of box with the colour row taken from `colorBuffer` (GL_FRONT or GL_BACK).
void loadRow(__glContextRec *ctx, GLenum colorBuffer, GLbitfield bits, GLint y,
             const AccumBox &box) {
    __glBufferMachine *b = &ctx->buffer;
    const GLenum drawBuffer = ctx->state.drawBuffer;
    ctx->state.drawBuffer = colorBuffer;
    b->ScanlineY = y;
    rasLoadScanline(ctx, bits, box.x0, box.x1);
    memset(b->ScanlineV + box.x0, 1, (size_t)(box.x1 - box.x0));
    ctx->state.drawBuffer = drawBuffer;
}

// GL_ACCUM (load false) and GL_LOAD (load true): accum (+)= k * colour bytes.
void accumulate(__glContextRec *ctx, const AccumBox &box, GLfloat value, bool load) {
    __glBufferMachine *b = &ctx->buffer;
    const GLfloat k = value / 255.0f;
    const GLenum source = readSource(ctx);
    for (GLint y = box.y0; y < box.y1; y++) {
        loadRow(ctx, source, GL_COLOR_BUFFER_BIT | GL_ACCUM_BUFFER_BIT, y, box);
        for (GLint x = box.x0; x < box.x1; x++) {
            const GLuint w = b->ScanlineFBIN[x];
            GLfloat *a = b->ScanlineA + (size_t)x * 4;
            const GLfloat c[4] = {k * (GLfloat)((w >> 16) & 0xFFu), k * (GLfloat)((w >> 8) & 0xFFu),
                                  k * (GLfloat)(w & 0xFFu), k * (GLfloat)(w >> 24)};
            for (int i = 0; i < 4; i++) a[i] = load ? c[i] : a[i] + c[i];
        }
        rasStoreScanline(ctx, GL_ACCUM_BUFFER_BIT, box.x0, box.x1);
    }
}

// GL_MULT and GL_ADD: accum = accum * mul + add.
void scaleAndAdd(__glContextRec *ctx, const AccumBox &box, GLfloat mul, GLfloat add) {
    __glBufferMachine *b = &ctx->buffer;
    for (GLint y = box.y0; y < box.y1; y++) {
        loadRow(ctx, ctx->state.drawBuffer, GL_ACCUM_BUFFER_BIT, y, box);
        GLfloat *a = b->ScanlineA + (size_t)box.x0 * 4;
        for (GLint x = box.x0; x < box.x1; x++, a += 4)
            for (int i = 0; i < 4; i++) a[i] = a[i] * mul + add;
        rasStoreScanline(ctx, GL_ACCUM_BUFFER_BIT, box.x0, box.x1);
    }
}

// Nearest colour byte of f, clamped to 0..255.
GLuint toByte(GLfloat f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 255.0f) return 255;
    return (GLuint)(f + 0.5f);
}

GLuint colorWriteMask(const rasState &s) {
    return (s.color_BlueWriteEnabled ? 0x000000FFu : 0u) |
           (s.color_GreenWriteEnabled ? 0x0000FF00u : 0u) |
           (s.color_RedWriteEnabled ? 0x00FF0000u : 0u) |
           (s.color_AlphaWriteEnabled ? 0xFF000000u : 0u);
}

// GL_RETURN into one colour buffer: bytes = accum * value * 255 under the colour write mask.
void returnTo(__glContextRec *ctx, GLenum colorBuffer, const AccumBox &box, GLfloat value,
              GLuint mask) {
    __glBufferMachine *b = &ctx->buffer;
    const GLfloat c = value * 255.0f;
    const GLenum drawBuffer = ctx->state.drawBuffer;
    for (GLint y = box.y0; y < box.y1; y++) {
        loadRow(ctx, colorBuffer, GL_COLOR_BUFFER_BIT | GL_ACCUM_BUFFER_BIT, y, box);
        const GLfloat *a = b->ScanlineA + (size_t)box.x0 * 4;
        for (GLint x = box.x0; x < box.x1; x++, a += 4) {
            const GLuint w = toByte(a[2] * c) | toByte(a[1] * c) << 8 | toByte(a[0] * c) << 16 |
                             toByte(a[3] * c) << 24;
            b->ScanlineFB[x] = (b->ScanlineFBIN[x] & ~mask) | (w & mask);
        }
        ctx->state.drawBuffer = colorBuffer;
        rasStoreScanline(ctx, GL_COLOR_BUFFER_BIT, box.x0, box.x1);
        ctx->state.drawBuffer = drawBuffer;
    }
}

// Each colour buffer of the draw buffer is written on its own, so the mask merges with its own
// old contents.
void returnAccum(__glContextRec *ctx, const AccumBox &box, GLfloat value) {
    const GLuint mask = colorWriteMask(ctx->state);
    if (!mask) return;
    switch (ctx->state.drawBuffer) {
    case GL_NONE: return;
    case GL_FRONT_AND_BACK:
        returnTo(ctx, GL_FRONT, box, value, mask);
        if (ctx->buffer.ColorBackEnabled) returnTo(ctx, GL_BACK, box, value, mask);
        return;
    case GL_BACK: returnTo(ctx, GL_BACK, box, value, mask); return;
    default: returnTo(ctx, GL_FRONT, box, value, mask); return;
    }
}

}  // namespace

void __accumMult(__glContextRec *ctx, GLfloat value) {
    const AccumBox box = accumBox(ctx);
    if (!box.empty()) scaleAndAdd(ctx, box, value, 0.0f);
}

void __glim_ClearAccum(__glContextRec *ctx, GLfloat red, GLfloat green, GLfloat blue,
                       GLfloat alpha) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    rasState *s = &ctx->state;
    s->accum_ClearColor_R = clampSigned(red);
    s->accum_ClearColor_G = clampSigned(green);
    s->accum_ClearColor_B = clampSigned(blue);
    s->accum_ClearColor_A = clampSigned(alpha);
}

void __glim_Accum(__glContextRec *ctx, GLenum op, GLfloat value) {
    if (__glInsideBeginEnd(ctx) || !ctx->buffer.AccumEnabled)
        return __glSetError(ctx, GL_INVALID_OPERATION);
    if (op < GL_ACCUM || op > GL_ADD) return __glSetError(ctx, GL_INVALID_ENUM);
    if (ctx->renderMode != GL_RENDER) return;
    if (op == GL_MULT) return __accumMult(ctx, value);
    const AccumBox box = accumBox(ctx);
    if (box.empty()) return;
    switch (op) {
    case GL_ACCUM: accumulate(ctx, box, value, false); return;
    case GL_LOAD: accumulate(ctx, box, value, true); return;
    case GL_RETURN: returnAccum(ctx, box, value); return;
    default: scaleAndAdd(ctx, box, 1.0f, value); return;
    }
}
