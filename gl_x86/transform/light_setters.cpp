// glLight, glLightModel, glMaterial, glColorMaterial and glShadeModel.
#include "context/context.h"
#include "api/handlers.h"
#include "state/setterutil.h"
#include "transform/vector.h"
#include <cstring>

// True means the error is recorded and the caller must return before it changes any state.
static bool refuseInsideBeginEnd(__glContextRec *ctx) {
    if (!__glInsideBeginEnd(ctx)) return false;
    __glSetError(ctx, GL_INVALID_OPERATION);
    return true;
}

// Called after the new values are stored; calls refused with an error return earlier and
// invalidate nothing.
static void lightingChanged(__glContextRec *ctx) { __glInvalidate(ctx, __GL_CHANGE_LIGHT_STATE); }

// Both pointers must reach four floats. The destinations are named by their first component, so
// this relies on the other three following it directly.
static void set4(GLfloat *dst, const GLfloat *src) { memcpy(dst, src, 4 * sizeof(GLfloat)); }

// Spot direction: the upper 3x3 of the modelview takes it to eye space, where it is normalised.
static void setSpotDirection(__glContextRec *ctx, __glPerLightState &l, const GLfloat *v) {
    const GLfloat *m = ctx->transform.modelView->matrix.m;
    GLfloat d[3];
    // The matrix is stored by columns, so v[0] scales m[0..2], v[1] m[4..6] and v[2] m[8..10]. The
    // translation in m[12..14] is left out because a direction must not move with the origin: (0,
    // 0, -1) gives minus m[8..10].
    for (int j = 0; j < 3; j++) d[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j];
    mathVectorNormalizeAprox1(d);
    l.Direction_X = d[0];
    l.Direction_Y = d[1];
    l.Direction_Z = d[2];
    l.Direction_W = 0.0f;
}

static void setPosition(__glContextRec *ctx, __glPerLightState &l, const GLfloat *v) {
    set4(&l.Position_X, v);
    // The modelview of this moment is applied, so later matrix changes do not move the light. The
    // position as given is kept beside the result.
    mathVector4XMatrix(&l.PositionEye_X, v, ctx->transform.modelView->matrix.m);
}

// Scalar parameters; false (with GL_INVALID_VALUE recorded) when out of range.
static bool setLightScalar(__glContextRec *ctx, __glPerLightState &l, GLenum pname, GLfloat v) {
    bool ok = true;
    switch (pname) {
    case GL_SPOT_EXPONENT:
        // Written as the accepted range, so that NaN, which fails each comparison, is refused. The
        // old value stays when the test fails; the cases below work the same way.
        ok = v >= 0.0f && v <= 128.0f;
        if (ok) l.Exponent = v;
        break;
    case GL_SPOT_CUTOFF:
        // 180 is the one value accepted above 90: 90 and 180 pass, 120 is refused.
        ok = v == 180.0f || (v >= 0.0f && v <= 90.0f);
        if (ok) l.CutOffAngle = v;
        break;
    case GL_CONSTANT_ATTENUATION:
        ok = v >= 0.0f;
        if (ok) l.ConstantAttenuation = v;
        break;
    case GL_LINEAR_ATTENUATION:
        ok = v >= 0.0f;
        if (ok) l.LinearAttenuation = v;
        break;
    // This is GL_QUADRATIC_ATTENUATION: lightv lets through only the names that isLightScalar
    // accepts, and the other four have their own cases.
    default:
        ok = v >= 0.0f;
        if (ok) l.QuadraticAttenuation = v;
        break;
    }
    if (!ok) __glSetError(ctx, GL_INVALID_VALUE);
    return ok;
}

static bool isLightScalar(GLenum pname) {
    // Relies on the five names having consecutive values, from GL_SPOT_EXPONENT (0x1205) to
    // GL_QUADRATIC_ATTENUATION (0x1209).
    return pname >= GL_SPOT_EXPONENT && pname <= GL_QUADRATIC_ATTENUATION;
}

// The float form after the Begin/End test; v holds the values already converted.
static bool isLight(GLenum light) {
    // Must hold before light - GL_LIGHT0 is used as an index into the light array.
    return light >= GL_LIGHT0 && light < GL_LIGHT0 + __GL_MAX_LIGHTS;
}

// Common end of the four glLight forms. How much of v is read depends on pname: four floats for
// colours and position, three for the spot direction, one for a scalar. The caller must supply at
// least that many.
static void lightv(__glContextRec *ctx, GLenum light, GLenum pname, const GLfloat *v) {
    if (!isLight(light)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    __glPerLightState &l = ctx->state.light_light[light - GL_LIGHT0];
    switch (pname) {
    case GL_AMBIENT: set4(&l.Ambient_R, v); break;
    case GL_DIFFUSE: set4(&l.Diffuse_R, v); break;
    case GL_SPECULAR: set4(&l.Specular_R, v); break;
    case GL_POSITION: setPosition(ctx, l, v); break;
    case GL_SPOT_DIRECTION: setSpotDirection(ctx, l, v); break;
    default:
        if (!isLightScalar(pname)) {
            __glSetError(ctx, GL_INVALID_ENUM);
            return;
        }
        // setLightScalar has already recorded the error, and nothing was stored that would need
        // invalidating.
        if (!setLightScalar(ctx, l, pname, v[0])) return;
    }
    lightingChanged(ctx);
}

void __glim_Lightfv(__glContextRec *ctx, GLenum light, GLenum pname, const GLfloat *params) {
    if (refuseInsideBeginEnd(ctx)) return;
    // A zero count ends the call before params is read.
    if (!__glVectorCount(ctx, isLight(light), __glLightfv_size(pname))) return;
    lightv(ctx, light, pname, params);
}

void __glim_Lightiv(__glContextRec *ctx, GLenum light, GLenum pname, const GLint *params) {
    if (refuseInsideBeginEnd(ctx)) return;
    // Only colours take the integer colour scaling; positions, directions and scalars are
    // converted as plain numbers, so a position of 5 becomes 5.0.
    const bool color = pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_SPECULAR;
    const GLint n = __glVectorCount(ctx, isLight(light), __glLightiv_size(pname));
    if (!n) return;
    // Room for the longest parameter; entries past n stay zero.
    GLfloat v[4] = {0, 0, 0, 0};
    for (GLint i = 0; i < n; i++) v[i] = color ? __glScaleColori(params[i]) : (GLfloat)params[i];
    lightv(ctx, light, pname, v);
}

void __glim_Lightf(__glContextRec *ctx, GLenum light, GLenum pname, GLfloat param) {
    if (refuseInsideBeginEnd(ctx)) return;
    // Vector names must stop here: lightv would read three or four floats from the address of the
    // single param. A bad light is left for lightv to refuse.
    if (!isLightScalar(pname)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    lightv(ctx, light, pname, &param);
}

void __glim_Lighti(__glContextRec *ctx, GLenum light, GLenum pname, GLint param) {
    __glim_Lightf(ctx, light, pname, (GLfloat)param);
}

// ---- light model

static void lightModelv(__glContextRec *ctx, GLenum pname, const GLfloat *v) {
    rasState &s = ctx->state;
    switch (pname) {
    // Any non-zero value switches the flag on, 0.5 included.
    case GL_LIGHT_MODEL_LOCAL_VIEWER: s.light_LocalViewerEnabled = v[0] != 0.0f; break;
    case GL_LIGHT_MODEL_TWO_SIDE: s.light_TwoSidedEnabled = v[0] != 0.0f; break;
    case GL_LIGHT_MODEL_AMBIENT: set4(&s.light_AmbientLightColor_R, v); break;
    case GL_LIGHT_MODEL_COLOR_CONTROL: {
        // The mode is checked before it is stored, so a bad value leaves the previous one in force
        // and skips the invalidation below.
        const GLint mode = __glEnumOfReal(v[0]);
        if (mode != GL_SINGLE_COLOR && mode != GL_SEPARATE_SPECULAR_COLOR)
            return __glSetError(ctx, GL_INVALID_ENUM);
        s.light_ColorControl = (GLenum)mode;
        break;
    }
    default: __glSetError(ctx, GL_INVALID_ENUM); return;
    }
    __glInvalidate(ctx, __GL_CHANGE_LIGHT_MODEL_STATE);
}

void __glim_LightModelfv(__glContextRec *ctx, GLenum pname, const GLfloat *params) {
    if (refuseInsideBeginEnd(ctx)) return;
    if (!__glVectorCount(ctx, true, __glLightModelfv_size(pname))) return;
    lightModelv(ctx, pname, params);
}

void __glim_LightModeliv(__glContextRec *ctx, GLenum pname, const GLint *params) {
    if (refuseInsideBeginEnd(ctx)) return;
    if (!__glVectorCount(ctx, true, __glLightModeliv_size(pname))) return;
    GLfloat v[4] = {0, 0, 0, 0};
    // Three conversions: ambient is scaled as a colour, the two flags become exactly 1 or 0, and
    // the remaining name carries an enum. That enum survives the float:
    // GL_SEPARATE_SPECULAR_COLOR, 0x81FA, is 33274.0.
    if (pname == GL_LIGHT_MODEL_AMBIENT)
        for (int i = 0; i < 4; i++) v[i] = __glScaleColori(params[i]);
    else if (pname == GL_LIGHT_MODEL_LOCAL_VIEWER || pname == GL_LIGHT_MODEL_TWO_SIDE)
        v[0] = params[0] != 0 ? 1.0f : 0.0f;
    else
        v[0] = (GLfloat)params[0];
    lightModelv(ctx, pname, v);
}

void __glim_LightModelf(__glContextRec *ctx, GLenum pname, GLfloat param) {
    if (refuseInsideBeginEnd(ctx)) return;
    // Turns away both the four-value ambient colour, which would be read past param, and unknown
    // names, whose size is negative.
    if (__glLightModelfv_size(pname) != 1) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    lightModelv(ctx, pname, &param);
}

void __glim_LightModeli(__glContextRec *ctx, GLenum pname, GLint param) {
    // Flags are reduced to 1 or 0 before the float form sees them, so 7 arrives as 1.0. The
    // Begin/End test and the check of pname are left to that form.
    const bool flag = pname == GL_LIGHT_MODEL_LOCAL_VIEWER || pname == GL_LIGHT_MODEL_TWO_SIDE;
    __glim_LightModelf(ctx, pname, flag ? (param != 0 ? 1.0f : 0.0f) : (GLfloat)param);
}

// ---- materials

static bool ApplyParameterF(__glContextRec *ctx, int face, GLenum pname, const GLfloat *v) {
    // Face 0 is the front and 1 the back, as in the getters. A false result means that an error
    // was recorded and this face was left as it was.
    __glMaterialState &m = ctx->state.light_material[face];
    switch (pname) {
    case GL_AMBIENT: set4(&m.Ambient_R, v); return true;
    case GL_DIFFUSE: set4(&m.Diffuse_R, v); return true;
    case GL_SPECULAR: set4(&m.Specular_R, v); return true;
    case GL_EMISSION: set4(&m.Emissive_R, v); return true;
    case GL_AMBIENT_AND_DIFFUSE:
        set4(&m.Ambient_R, v);
        set4(&m.Diffuse_R, v);
        return true;
    case GL_SHININESS:
        // The negated range also refuses NaN, which a test for v < 0 or v > 128 would let through.
        if (!(v[0] >= 0.0f && v[0] <= 128.0f)) {
            __glSetError(ctx, GL_INVALID_VALUE);
            return false;
        }
        // The table depends on the exponent alone, so it is rebuilt only when that changes. Code
        // that sets SpecExp elsewhere must rebuild the table too, or this test would keep a stale
        // one.
        if (v[0] != m.SpecExp) {
            m.SpecExp = v[0];
            __glBuildSpecularTable(m.SpecExpTable, v[0]);
        }
        return true;
    // Accepted without an error but not stored.
    case GL_COLOR_INDEXES: return true;
    default: __glSetError(ctx, GL_INVALID_ENUM); return false;
    }
}

static void materialv(__glContextRec *ctx, GLenum face, GLenum pname, const GLfloat *v) {
    // No Begin/End test here or in the callers, because glMaterial is allowed between glBegin and
    // glEnd.
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    // GL_FRONT_AND_BACK passes both this test and the next. Acceptance depends on pname and value,
    // not on the face, so the back cannot fail after the front has been stored.
    if (face != GL_BACK && !ApplyParameterF(ctx, 0, pname, v)) return;
    if (face != GL_FRONT && !ApplyParameterF(ctx, 1, pname, v)) return;
    lightingChanged(ctx);
    // Runs after the store because, with colour material enabled, the tracked parameters follow
    // the current colour rather than glMaterial.
    if (ctx->state.light_ColorMaterialEnabled) __glChangeMaterialColor(ctx);
}

static bool isFace(GLenum face) {
    return face == GL_FRONT || face == GL_BACK || face == GL_FRONT_AND_BACK;
}

void __glim_Materialfv(__glContextRec *ctx, GLenum face, GLenum pname, const GLfloat *params) {
    if (!__glVectorCount(ctx, isFace(face), __glMaterialfv_size(pname))) return;
    materialv(ctx, face, pname, params);
}

void __glim_Materialiv(__glContextRec *ctx, GLenum face, GLenum pname, const GLint *params) {
    GLfloat v[4] = {0, 0, 0, 0};
    const GLint n = __glVectorCount(ctx, isFace(face), __glMaterialiv_size(pname));
    if (!n) return;
    // The count tells colours apart: each four-value name is a colour, while shininess (1) and
    // colour indexes (3) are converted as plain numbers.
    const bool color = n == 4;
    for (GLint i = 0; i < n; i++) v[i] = color ? __glScaleColori(params[i]) : (GLfloat)params[i];
    materialv(ctx, face, pname, v);
}

void __glim_Materialf(__glContextRec *ctx, GLenum face, GLenum pname, GLfloat param) {
    // Shininess is the only material parameter with a single value; for a colour, materialv would
    // read four floats from the address of param.
    if (pname != GL_SHININESS) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    materialv(ctx, face, pname, &param);
}

void __glim_Materiali(__glContextRec *ctx, GLenum face, GLenum pname, GLint param) {
    __glim_Materialf(ctx, face, pname, (GLfloat)param);
}

// ---- colour material and shading

void __glim_ColorMaterial(__glContextRec *ctx, GLenum face, GLenum mode) {
    if (refuseInsideBeginEnd(ctx)) return;
    const bool faceOk = face == GL_FRONT || face == GL_BACK || face == GL_FRONT_AND_BACK;
    // Shininess and colour indexes cannot be tracked, so they are refused along with unknown
    // names.
    const bool modeOk = mode == GL_AMBIENT || mode == GL_DIFFUSE || mode == GL_SPECULAR ||
                        mode == GL_EMISSION || mode == GL_AMBIENT_AND_DIFFUSE;
    if (!faceOk || !modeOk) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    // Face and mode are stored together once both are known to be valid, so a refused call leaves
    // the old pair intact.
    ctx->state.light_ColorMaterialFace = face;
    ctx->state.light_ColorMaterialParam = mode;
    lightingChanged(ctx);
    // While tracking is enabled the new face and mode take effect at once, without waiting for the
    // next colour change.
    if (ctx->state.light_ColorMaterialEnabled) __glChangeMaterialColor(ctx);
}

void __glim_ShadeModel(__glContextRec *ctx, GLenum mode) {
    if (refuseInsideBeginEnd(ctx)) return;
    if (mode != GL_FLAT && mode != GL_SMOOTH) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    ctx->state.light_ShadingModel = mode;
    __glInvalidate(ctx, __GL_CHANGE_LIGHT_MODEL_STATE);
    // The hook is optional. It runs after the new mode is in the state, so it can read it from
    // there.
    if (ctx->procs.setShadeMode) ctx->procs.setShadeMode(ctx);
}

// ---- parameter counts for display lists

GLint __glLightfv_size(GLenum pname) {
    // GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR and GL_POSITION are consecutive (0x1200 to 0x1203), and
    // each takes four values.
    if (pname >= GL_AMBIENT && pname <= GL_POSITION) return 4;
    if (pname == GL_SPOT_DIRECTION) return 3;
    if (isLightScalar(pname)) return 1;
    // An unknown name gives the negated error code, -1280 for GL_INVALID_ENUM, which cannot be
    // mistaken for a count. The material and light model sizes do the same.
    return -(GLint)GL_INVALID_ENUM;
}
GLint __glLightiv_size(GLenum pname) { return __glLightfv_size(pname); }

GLint __glMaterialfv_size(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE: return 4;
    case GL_SHININESS: return 1;
    // The three indexes are counted, and so read and converted by the integer form, although
    // ApplyParameterF ignores them.
    case GL_COLOR_INDEXES: return 3;
    default: return -(GLint)GL_INVALID_ENUM;
    }
}
GLint __glMaterialiv_size(GLenum pname) { return __glMaterialfv_size(pname); }

// glLightModelf also uses this to tell single-value names from the rest, so a name added to
// lightModelv needs its count here as well.
GLint __glLightModelfv_size(GLenum pname) {
    if (pname == GL_LIGHT_MODEL_LOCAL_VIEWER || pname == GL_LIGHT_MODEL_TWO_SIDE ||
        pname == GL_LIGHT_MODEL_COLOR_CONTROL)
        return 1;
    if (pname == GL_LIGHT_MODEL_AMBIENT) return 4;
    return -(GLint)GL_INVALID_ENUM;
}
GLint __glLightModeliv_size(GLenum pname) { return __glLightModelfv_size(pname); }
