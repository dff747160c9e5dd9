// Fog: the factor computations, the span fog and the fog setters.
#include "context/context.h"
#include "state/setterutil.h"
#include <math.h>

// Blends colours towards the fog colour by a factor in 0..1, where 1 leaves the colour alone and 0
// replaces it. The setters check their arguments, store the fog parameters in ctx->state and then
// announce the change through fogChanged. The factor computation reads that state afresh at each
// call, and both the fragment and the scanline blends build on it.
static const GLfloat fogE = 2.7182817459106445f;

// The sign of eyeZ is dropped, so depths in front of the eye may come in negative. In linear mode
// with start 10 and end 50, a distance of 20 gives (50 - 20) / 40 = 0.75.
static GLfloat fogFactor(const rasState *s, GLfloat eyeZ) {
    GLfloat z = fabsf(eyeZ), f;
    switch (s->fog_Mode) {
    case GL_EXP: f = (GLfloat)pow((double)fogE, -(double)(s->fog_Density * z)); break;
    case GL_EXP2: {
        double dz = (double)(s->fog_Density * z);
        f = (GLfloat)pow((double)fogE, -(dz * dz));
        break;
    }
    // Equal start and end would divide by zero; the factor is then 0, which is full fog at every
    // distance.
    default: f = s->fog_End == s->fog_Start ? 0.0f : (s->fog_End - z) / (s->fog_End - s->fog_Start);
    }
    // The comparisons are ordered so that a NaN fails the first one and yields 0.
    return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
}

GLfloat calcFog(__glContextRec *ctx, GLfloat eyeZ) { return fogFactor(&ctx->state, eyeZ); }

// The source is chosen at the time of the call, so a pointer kept across a change of
// GL_FOG_COORDINATE_SOURCE_EXT may refer to the wrong distances.
const GLfloat *__glFogDistances(const __glContextRec *ctx) {
    const __glVerticesMachine &v = ctx->vertices;
    return ctx->state.fog_CoordSource == GL_FOG_COORDINATE_EXT ? v.FogCoord : v.EyeZ;
}

// Channels of colour are on a 0..255 scale while the stored fog colour is 0..1, hence the factor
// 255. Alpha is not fogged.
void __glFogFragmentSlow(__glContextRec *ctx, GLfloat *colour, GLfloat eyeZ) {
    const rasState *s = &ctx->state;
    GLfloat f = fogFactor(s, eyeZ), g = 1.0f - f;
    colour[0] = f * colour[0] + g * 255.0f * s->fog_Color_R;
    colour[1] = f * colour[1] + g * 255.0f * s->fog_Color_G;
    colour[2] = f * colour[2] + g * 255.0f * s->fog_Color_B;
}

void rasScanlineFog(__glContextRec *ctx, const __glFragment *frag, const __glShade *sh, GLint x0,
                    GLint n) {
    const rasState *s = &ctx->state;
    // The fog colour is cut to whole byte values once per span: 0.5 becomes 127, not 127.5.
    const GLfloat cr = (GLfloat)(GLint)(s->fog_Color_R * 255.0f);
    const GLfloat cg = (GLfloat)(GLint)(s->fog_Color_G * 255.0f);
    const GLfloat cb = (GLfloat)(GLint)(s->fog_Color_B * 255.0f);
    const bool nicest = s->hint_Fog == GL_NICEST;
    // frag describes the pixel at frag->x, so the start value is moved along to x0. With nicest
    // fog the interpolated f is a distance, turned into a factor at each pixel; otherwise it
    // already is the factor and only needs clamping.
    GLfloat f = frag->f + (GLfloat)(x0 - frag->x) * sh->dfdx;
    GLuint *fb = ctx->buffer.ScanlineFB;
    for (GLint x = x0; x < x0 + n; x++, f += sh->dfdx) {
        GLfloat k = nicest ? fogFactor(s, f) : (f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f);
        GLfloat g = 1.0f - k;
        GLuint p = fb[x];
        // The sum is truncated: red 200 with k 0.75 and cr 127 gives 150 + 31.75, stored as 181.
        GLuint r = (GLuint)(k * (GLfloat)((p >> 16) & 0xFF) + g * cr);
        GLuint gg = (GLuint)(k * (GLfloat)((p >> 8) & 0xFF) + g * cg);
        GLuint b = (GLuint)(k * (GLfloat)(p & 0xFF) + g * cb);
        // Alpha is carried over unchanged, and the caps keep a channel from spilling into its
        // neighbour's bits.
        fb[x] = (p & 0xFF000000u) | (r > 255 ? 255 : r) << 16 | (gg > 255 ? 255 : gg) << 8 |
                (b > 255 ? 255 : b);
    }
}

// ---- setters --------------------------------------------------------------------------------

static inline GLfloat clamp01(GLfloat v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// One scalar parameter; false (with the error recorded) when it is rejected.
static bool setFogScalar(__glContextRec *ctx, GLenum pname, GLfloat value, GLint ivalue) {
    // Callers pass the same parameter twice, as a real and as an integer; numeric parameters use
    // value and enumerated ones use ivalue.
    rasState *s = &ctx->state;
    switch (pname) {
    // Ignored without an error; returning false also keeps the caller from announcing a change.
    case GL_FOG_INDEX: return false;
    case GL_FOG_DENSITY:
        if (value < 0.0f) return __glSetError(ctx, GL_INVALID_VALUE), false;
        s->fog_Density = value;
        return true;
    case GL_FOG_START: s->fog_Start = value; return true;
    case GL_FOG_END: s->fog_End = value; return true;
    case GL_FOG_MODE:
        if (ivalue != GL_EXP && ivalue != GL_EXP2 && ivalue != GL_LINEAR)
            return __glSetError(ctx, GL_INVALID_ENUM), false;
        s->fog_Mode = (GLenum)ivalue;
        return true;
    case GL_FOG_COORDINATE_SOURCE_EXT:
        if (ivalue != GL_FOG_COORDINATE_EXT && ivalue != GL_FRAGMENT_DEPTH_EXT)
            return __glSetError(ctx, GL_INVALID_ENUM), false;
        s->fog_CoordSource = (GLenum)ivalue;
        // The vertex routine copies the coordinate only while it is the source.
        __glInvalidate(ctx, __GL_CHANGE_PICKED_PROCESSOR_STATE);
        return true;
    default: return __glSetError(ctx, GL_INVALID_ENUM), false;
    }
}

// Call this after the new values are in ctx->state. A colour change also passes the fogColor hook
// along, while other parameters involve setFogState alone, if it is installed.
static void fogChanged(__glContextRec *ctx, bool colour) {
    if (colour)
        rasNotify(ctx, ctx->procs.fogColor, ctx->procs.setFogState);
    else if (ctx->procs.setFogState)
        ctx->procs.setFogState(ctx);
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

void __glim_Fogfv(__glContextRec *ctx, GLenum pname, const GLfloat *params) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // The size is negative for an unknown pname, and params is not read unless this check
    // succeeds.
    if (!__glVectorCount(ctx, true, __glFogfv_size(pname))) return;
    if (pname == GL_FOG_COLOR) {
        rasState *s = &ctx->state;
        s->fog_Color_R = clamp01(params[0]), s->fog_Color_G = clamp01(params[1]);
        s->fog_Color_B = clamp01(params[2]), s->fog_Color_A = clamp01(params[3]);
        return fogChanged(ctx, true);
    }
    if (setFogScalar(ctx, pname, params[0], __glEnumOfReal(params[0]))) fogChanged(ctx, false);
}

void __glim_Fogiv(__glContextRec *ctx, GLenum pname, const GLint *params) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!__glVectorCount(ctx, true, __glFogiv_size(pname))) return;
    if (pname == GL_FOG_COLOR) {
        // integer colours map the full range onto [-1, 1]
        GLfloat c[4];
        // The arithmetic is in double, so doubling cannot overflow: 2147483647 maps to exactly 1,
        // and negative inputs end up as 0 after the clamp.
        for (int k = 0; k < 4; k++)
            c[k] = clamp01((GLfloat)((2.0 * params[k] + 1.0) / 4294967295.0));
        rasState *s = &ctx->state;
        s->fog_Color_R = c[0], s->fog_Color_G = c[1], s->fog_Color_B = c[2], s->fog_Color_A = c[3];
        return fogChanged(ctx, true);
    }
    if (setFogScalar(ctx, pname, (GLfloat)params[0], params[0])) fogChanged(ctx, false);
}

void __glim_Fogf(__glContextRec *ctx, GLenum pname, GLfloat param) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // A colour needs four components, so the scalar forms reject it.
    if (pname == GL_FOG_COLOR) return __glSetError(ctx, GL_INVALID_ENUM);
    if (setFogScalar(ctx, pname, param, __glEnumOfReal(param))) fogChanged(ctx, false);
}

void __glim_Fogi(__glContextRec *ctx, GLenum pname, GLint param) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (pname == GL_FOG_COLOR) return __glSetError(ctx, GL_INVALID_ENUM);
    if (setFogScalar(ctx, pname, (GLfloat)param, param)) fogChanged(ctx, false);
}

// The range test relies on the enum values from GL_FOG_INDEX to GL_FOG_MODE being consecutive,
// with GL_FOG_COLOR just after them. An unknown name returns the negated error code in place of a
// count.
GLint __glFogfv_size(GLenum pname) {
    if ((pname >= GL_FOG_INDEX && pname <= GL_FOG_MODE) || pname == GL_FOG_COORDINATE_SOURCE_EXT)
        return 1;
    if (pname == GL_FOG_COLOR) return 4;
    return -(GLint)GL_INVALID_ENUM;
}
GLint __glFogiv_size(GLenum pname) { return __glFogfv_size(pname); }
