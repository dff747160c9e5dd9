// Point parameters: the size limits, the fade threshold and the distance attenuation, and the
// size a point is drawn with once they apply.
#include "context/context.h"
#include "api/handlers.h"
#include "raster/point.h"
#include "state/setterutil.h"

#include <math.h>

GLint __glPointParameterfv_size(GLenum pname) {
    switch (pname) {
    case GL_POINT_SIZE_MIN_ARB:
    case GL_POINT_SIZE_MAX_ARB:
    case GL_POINT_FADE_THRESHOLD_SIZE_ARB: return 1;
    case GL_POINT_DISTANCE_ATTENUATION_ARB: return 3;
    default: return -(GLint)GL_INVALID_ENUM;
    }
}

static void pointParameters(__glContextRec *ctx, GLenum pname, const GLfloat *v) {
    rasState *s = &ctx->state;
    if (pname == GL_POINT_DISTANCE_ATTENUATION_ARB) {
        for (int k = 0; k < 3; k++) s->point_Attenuation[k] = v[k];
        // Eye coordinates are computed for points only while the attenuation needs them.
        return __glInvalidate(ctx, __GL_CHANGE_PICKED_PRIMITIVE_STATE);
    }
    if (!(v[0] >= 0.0f)) return __glSetError(ctx, GL_INVALID_VALUE);
    if (pname == GL_POINT_SIZE_MIN_ARB) s->point_SizeMin = v[0];
    if (pname == GL_POINT_SIZE_MAX_ARB) s->point_SizeMax = v[0];
    if (pname == GL_POINT_FADE_THRESHOLD_SIZE_ARB) s->point_FadeThreshold = v[0];
}

void __glim_PointParameterfvARB(__glContextRec *ctx, GLenum pname, const GLfloat *params) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (!__glVectorCount(ctx, true, __glPointParameterfv_size(pname))) return;
    pointParameters(ctx, pname, params);
}

void __glim_PointParameterfARB(__glContextRec *ctx, GLenum pname, GLfloat param) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (__glPointParameterfv_size(pname) != 1) return __glSetError(ctx, GL_INVALID_ENUM);
    pointParameters(ctx, pname, &param);
}

bool __glPointAttenuated(const rasState *s) {
    return s->point_Attenuation[0] != 1.0f || s->point_Attenuation[1] != 0.0f ||
           s->point_Attenuation[2] != 0.0f;
}

bool __glPointSizeDerived(const rasState *s) {
    return __glPointAttenuated(s) || s->point_SizeMin != 0.0f ||
           s->point_SizeMax != __GL_POINT_SIZE_MAX_DEFAULT;
}

GLfloat __glDerivedPointSize(__glContextRec *ctx, GLint v, GLfloat *fade) {
    const rasState *s = &ctx->state;
    const __glVerticesMachine *vm = &ctx->vertices;
    const bool attenuated = __glPointAttenuated(s);
    double size = s->point_SizeRequested;
    if (attenuated) {
        // The distance is taken along the view axis, the eye-space depth, as programs and
        // other implementations expect: points across the view at one depth are one size.
        const double d = fabs((double)vm->EyeZ[v]);
        const GLfloat *a = s->point_Attenuation;
        const double den = a[0] + a[1] * d + a[2] * d * d;
        size = den > 0.0 ? size / sqrt(den) : s->point_SizeMax;
    }
    if (!(size <= s->point_SizeMax)) size = s->point_SizeMax;  // NaN too
    if (size < s->point_SizeMin) size = s->point_SizeMin;
    *fade = 1.0f;
    // Only points made small by their distance fade: a size given small stays as in OpenGL 1.1.
    if (attenuated && size < s->point_FadeThreshold) {
        const double f = size / s->point_FadeThreshold;
        *fade = (GLfloat)(f * f);
        size = s->point_FadeThreshold;
    }
    return (GLfloat)size;
}
