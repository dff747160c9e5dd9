// glGetLight, glGetMaterial and glGetTexGen.
#include "context/context.h"
#include "context/get.h"
#include "api/handlers.h"
#include <cmath>

namespace {

// Up to four values and whether they are colours (integer form through __glUnScaleColori).
struct Values {
    // Entries from n on are not handed to the caller: one() fills them with zero, and a spot
    // direction leaves a fourth component here.
    GLfloat v[4];
    GLint n;
    // Matters to toInts alone; the float and double forms copy the values as stored.
    bool color;
};

// True means GL_INVALID_OPERATION has been recorded and the query must stop without writing to the
// caller's array.
bool refused(__glContextRec *ctx) {
    if (!__glInsideBeginEnd(ctx)) return false;
    __glSetError(ctx, GL_INVALID_OPERATION);
    return true;
}

// Reads four consecutive floats from p. Callers pass the address of a first component such as
// Ambient_R, so the four components must stay adjacent and in order in the state structures.
Values four(const GLfloat *p, bool color) { return {{p[0], p[1], p[2], p[3]}, 4, color}; }
Values one(GLfloat f) { return {{f, 0, 0, 0}, 1, false}; }

// Returns false for an unknown light or pname and records nothing itself; fetch() turns that into
// GL_INVALID_ENUM. The same holds for materialValues and texGenValues.
bool lightValues(__glContextRec *ctx, GLenum light, GLenum pname, Values &out) {
    if (light < GL_LIGHT0 || light >= GL_LIGHT0 + __GL_MAX_LIGHTS) return false;
    const __glPerLightState &l = ctx->state.light_light[light - GL_LIGHT0];
    switch (pname) {
    case GL_AMBIENT: out = four(&l.Ambient_R, true); return true;
    case GL_DIFFUSE: out = four(&l.Diffuse_R, true); return true;
    case GL_SPECULAR: out = four(&l.Specular_R, true); return true;
    // The answer is the position in eye coordinates, as transformed when it was set, not the one
    // the application passed in.
    case GL_POSITION: out = four(&l.PositionEye_X, false); return true;
    // four() copies four components, then the count is cut to 3 so that a caller's array of three
    // is not overrun.
    case GL_SPOT_DIRECTION: out = four(&l.Direction_X, false), out.n = 3; return true;
    case GL_SPOT_EXPONENT: out = one(l.Exponent); return true;
    case GL_SPOT_CUTOFF: out = one(l.CutOffAngle); return true;
    case GL_CONSTANT_ATTENUATION: out = one(l.ConstantAttenuation); return true;
    case GL_LINEAR_ATTENUATION: out = one(l.LinearAttenuation); return true;
    case GL_QUADRATIC_ATTENUATION: out = one(l.QuadraticAttenuation); return true;
    default: return false;
    }
}

bool materialValues(__glContextRec *ctx, GLenum face, GLenum pname, Values &out) {
    // GL_FRONT_AND_BACK is refused here, since the two faces can hold different values and a query
    // returns one set.
    if (face != GL_FRONT && face != GL_BACK) return false;
    const __glMaterialState &m = ctx->state.light_material[face == GL_FRONT ? 0 : 1];
    switch (pname) {
    case GL_AMBIENT: out = four(&m.Ambient_R, true); return true;
    case GL_DIFFUSE: out = four(&m.Diffuse_R, true); return true;
    case GL_SPECULAR: out = four(&m.Specular_R, true); return true;
    case GL_EMISSION: out = four(&m.Emissive_R, true); return true;
    case GL_SHININESS: out = one(m.SpecExp); return true;
    // Fixed values: the setters accept GL_COLOR_INDEXES but store nothing for it.
    case GL_COLOR_INDEXES: out = {{0, 1, 1, 0}, 3, false}; return true;
    default: return false;
    }
}

bool texGenValues(__glContextRec *ctx, GLenum coord, GLenum pname, Values &out) {
    rasState &s = ctx->state;
    const GLint u = s.texture_SelectedUnit;
    // Picks the coordinate's state in the selected texture unit; any other coord gives null and so
    // ends as GL_INVALID_ENUM.
    const __glTextureCoordState *tc = coord == GL_S   ? &s.texture_s[u]
                                      : coord == GL_T ? &s.texture_t[u]
                                      : coord == GL_R ? &s.texture_r[u]
                                      : coord == GL_Q ? &s.texture_q[u]
                                                      : nullptr;
    if (!tc) return false;
    switch (pname) {
    // The mode passes through a float without loss, being far below 2^24: GL_SPHERE_MAP, 0x2402,
    // becomes 9218.0 and toInts rounds it back to 9218.
    case GL_TEXTURE_GEN_MODE: out = one((GLfloat)tc->mode); return true;
    case GL_OBJECT_PLANE: out = four(&tc->objectPlaneEquation_X, false); return true;
    case GL_EYE_PLANE: out = four(&tc->eyePlaneEquation_X, false); return true;
    default: return false;
    }
}

typedef bool (*Fetch)(__glContextRec *, GLenum, GLenum, Values &);

// The Begin/End test comes first, so inside glBegin/glEnd the error is GL_INVALID_OPERATION even
// when the enums are bad too. Only a true result means that out has been filled.
bool fetch(__glContextRec *ctx, Fetch f, GLenum a, GLenum pname, Values &out) {
    if (refused(ctx)) return false;
    if (f(ctx, a, pname, out)) return true;
    __glSetError(ctx, GL_INVALID_ENUM);
    return false;
}

void toFloats(const Values &v, GLfloat *p) {
    for (GLint i = 0; i < v.n; i++) p[i] = v.v[i];
}
void toDoubles(const Values &v, GLdouble *p) {
    for (GLint i = 0; i < v.n; i++) p[i] = v.v[i];
}
void toInts(const Values &v, GLint *p) {
    for (GLint i = 0; i < v.n; i++)
        p[i] = v.color ? __glUnScaleColori(v.v[i]) : (GLint)lround((double)v.v[i]);
}

}  // namespace

void __glim_GetLightfv(__glContextRec *ctx, GLenum light, GLenum pname, GLfloat *params) {
    // Left uninitialised on purpose of the call order: v is read only after fetch() succeeds, and
    // on failure params keeps its contents. The other getters follow the same pattern.
    Values v;
    if (fetch(ctx, lightValues, light, pname, v)) toFloats(v, params);
}
void __glim_GetLightiv(__glContextRec *ctx, GLenum light, GLenum pname, GLint *params) {
    Values v;
    if (fetch(ctx, lightValues, light, pname, v)) toInts(v, params);
}
void __glim_GetMaterialfv(__glContextRec *ctx, GLenum face, GLenum pname, GLfloat *params) {
    Values v;
    if (fetch(ctx, materialValues, face, pname, v)) toFloats(v, params);
}
void __glim_GetMaterialiv(__glContextRec *ctx, GLenum face, GLenum pname, GLint *params) {
    Values v;
    if (fetch(ctx, materialValues, face, pname, v)) toInts(v, params);
}
void __glim_GetTexGenfv(__glContextRec *ctx, GLenum coord, GLenum pname, GLfloat *params) {
    Values v;
    if (fetch(ctx, texGenValues, coord, pname, v)) toFloats(v, params);
}
void __glim_GetTexGendv(__glContextRec *ctx, GLenum coord, GLenum pname, GLdouble *params) {
    Values v;
    if (fetch(ctx, texGenValues, coord, pname, v)) toDoubles(v, params);
}
void __glim_GetTexGeniv(__glContextRec *ctx, GLenum coord, GLenum pname, GLint *params) {
    Values v;
    if (fetch(ctx, texGenValues, coord, pname, v)) toInts(v, params);
}
