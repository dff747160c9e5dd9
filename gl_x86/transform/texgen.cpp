// Texture-coordinate generation: glTexGen state and the per-slot procedures that produce the
// final coordinates of each texture unit (generation, then the unit's texture matrix).
#include "context/context.h"
#include "api/handlers.h"
#include "state/setterutil.h"
#include "transform/vector.h"
#include <cmath>

// ---- setters

static __glTextureCoordState *coordRecord(__glContextRec *ctx, GLenum coord) {
    rasState &s = ctx->state;
    // The setters address the selected unit only; each coordinate has its own array with one
    // record per unit.
    const GLint u = s.texture_SelectedUnit;
    switch (coord) {
    case GL_S: return &s.texture_s[u];
    case GL_T: return &s.texture_t[u];
    case GL_R: return &s.texture_r[u];
    case GL_Q: return &s.texture_q[u];
    default: return nullptr;
    }
}

// Sphere maps yield two values and so serve s and t only; reflection and normal maps yield three
// and exclude q; the two linear modes suit all four coordinates.
static bool modeAllowed(GLenum coord, GLint mode) {
    if (mode == GL_EYE_LINEAR || mode == GL_OBJECT_LINEAR) return true;
    if (mode == GL_REFLECTION_MAP || mode == GL_NORMAL_MAP) return coord != GL_Q;
    return mode == GL_SPHERE_MAP && (coord == GL_S || coord == GL_T);
}

// Values already converted to float; mode is the integer form of the mode value.
static void texGen(__glContextRec *ctx, GLenum coord, GLenum pname, const GLfloat *v, GLint mode) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return;
    }
    __glTextureCoordState *tc = coordRecord(ctx, coord);
    if (!tc) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    switch (pname) {
    case GL_TEXTURE_GEN_MODE:
        // The test comes before the store, so a refused mode leaves the previous one in force.
        if (!modeAllowed(coord, mode)) {
            __glSetError(ctx, GL_INVALID_ENUM);
            return;
        }
        tc->mode = (GLenum)mode;
        // The mode decides which generation procedure fits, whereas the planes below are plain
        // data read per vertex, so they invalidate vertex values only.
        __glInvalidate(ctx, __GL_CHANGE_PICKED_PROCESSOR_STATE);
        return;
    case GL_OBJECT_PLANE:
        tc->objectPlaneEquation_X = v[0], tc->objectPlaneEquation_Y = v[1];
        tc->objectPlaneEquation_Z = v[2], tc->objectPlaneEquation_W = v[3];
        __glInvalidate(ctx, __GL_CHANGE_VERTEX_VALUES);
        return;
    case GL_EYE_PLANE:
        // The plane is moved to eye space with the modelview matrix in force now, and later matrix
        // changes don't touch it. With a translation of -5 along z, plane (0, 0, 1, 0) is stored
        // as (0, 0, 1, 5), which gives back the object z. The result is written from the X field
        // onwards, so the four fields must stay consecutive.
        mathVector4XMatrix(&tc->eyePlaneEquation_X, v, __glModelViewInverseTranspose(ctx));
        __glInvalidate(ctx, __GL_CHANGE_VERTEX_VALUES);
        return;
    default: __glSetError(ctx, GL_INVALID_ENUM); return;
    }
}

// Values the vector forms read; 0 when the call is refused (the error is recorded).
static GLint texGenCount(__glContextRec *ctx, GLenum coord, GLenum pname) {
    // The glBegin test comes first, so that its error wins over a bad coordinate or name.
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), 0;
    return __glVectorCount(ctx, coordRecord(ctx, coord) != nullptr, __glTexGenfv_size(pname));
}

void __glim_TexGenfv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLfloat *params) {
    GLfloat v[4] = {0, 0, 0, 0};
    const GLint n = texGenCount(ctx, coord, pname);
    if (!n) return;
    // Only n values are read, because a mode call supplies just one and the scalar forms pass the
    // address of a single variable. The rest of v stays zero.
    for (GLint i = 0; i < n; i++) v[i] = params[i];
    texGen(ctx, coord, pname, v, __glEnumOfReal(params[0]));
}

void __glim_TexGendv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLdouble *params) {
    GLfloat v[4] = {0, 0, 0, 0};
    const GLint n = texGenCount(ctx, coord, pname);
    if (!n) return;
    for (GLint i = 0; i < n; i++) v[i] = (GLfloat)params[i];
    texGen(ctx, coord, pname, v, __glEnumOfReal(params[0]));
}

void __glim_TexGeniv(__glContextRec *ctx, GLenum coord, GLenum pname, const GLint *params) {
    GLfloat v[4] = {0, 0, 0, 0};
    const GLint n = texGenCount(ctx, coord, pname);
    if (!n) return;
    for (GLint i = 0; i < n; i++) v[i] = (GLfloat)params[i];
    // The mode is passed on as the original integer, without a trip through float.
    texGen(ctx, coord, pname, v, params[0]);
}

// Returns true once the error is recorded. Plane names are refused because they need four values,
// and the vector form would read past the scalar's single one.
static bool scalarFormRefused(__glContextRec *ctx, GLenum pname) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return true;
    }
    if (pname == GL_TEXTURE_GEN_MODE) return false;
    __glSetError(ctx, GL_INVALID_ENUM);
    return true;
}

void __glim_TexGenf(__glContextRec *ctx, GLenum coord, GLenum pname, GLfloat param) {
    if (!scalarFormRefused(ctx, pname)) __glim_TexGenfv(ctx, coord, pname, &param);
}
void __glim_TexGend(__glContextRec *ctx, GLenum coord, GLenum pname, GLdouble param) {
    if (!scalarFormRefused(ctx, pname)) __glim_TexGendv(ctx, coord, pname, &param);
}
void __glim_TexGeni(__glContextRec *ctx, GLenum coord, GLenum pname, GLint param) {
    if (!scalarFormRefused(ctx, pname)) __glim_TexGeniv(ctx, coord, pname, &param);
}

GLint __glTexGenfv_size(GLenum pname) {
    if (pname == GL_TEXTURE_GEN_MODE) return 1;
    if (pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE) return 4;
    // The negated error code can't be mistaken for a count, so one return value carries both.
    return -(GLint)GL_INVALID_ENUM;
}
GLint __glTexGendv_size(GLenum pname) { return __glTexGenfv_size(pname); }
GLint __glTexGeniv_size(GLenum pname) { return __glTexGenfv_size(pname); }

// ---- per-slot procedures, one set per unit U (its batch arrays, planes, enables and matrix)

static GLfloat dot4(GLfloat px, GLfloat py, GLfloat pz, GLfloat pw, GLfloat x, GLfloat y, GLfloat z,
                    GLfloat w) {
    // Widening the plane coefficients makes the products and sums double, with a single rounding
    // to float at the end.
    return (GLfloat)((double)px * x + (double)py * y + (double)pz * z + (double)pw * w);
}

// The slot's eye coordinates must already be filled in when this runs.
static GLfloat eyeDot(const __glVerticesMachine *v, GLint i, const __glTextureCoordState &c) {
    return dot4(c.eyePlaneEquation_X, c.eyePlaneEquation_Y, c.eyePlaneEquation_Z,
                c.eyePlaneEquation_W, v->EyeX[i], v->EyeY[i], v->EyeZ[i], v->EyeW[i]);
}

static GLfloat objectDot(const __glVerticesMachine *v, GLint i, const __glTextureCoordState &c) {
    return dot4(c.objectPlaneEquation_X, c.objectPlaneEquation_Y, c.objectPlaneEquation_Z,
                c.objectPlaneEquation_W, v->ObjX[i], v->ObjY[i], v->ObjZ[i], v->ObjW[i]);
}

// The slot's own coordinates of unit U.
template <int U>
static inline void loadCoords(const __glVerticesMachine *v, GLint i, GLfloat *t) {
    // The table holds pointers to members, which lets one template body serve the differently
    // named arrays of each unit.
    const __glTextureArrays &a = __glTextureArraysOf[U];
    t[0] = (v->*a.s)[i], t[1] = (v->*a.t)[i], t[2] = (v->*a.r)[i], t[3] = (v->*a.q)[i];
}

// Replaces the slot's coordinates with the transformed ones, so it must run once per vertex: a
// second run would apply the matrix again. The result is built in d first, since each output needs
// all four inputs.
template <int U>
static void storeThroughMatrix(__glContextRec *ctx, GLint i, const GLfloat *str) {
    GLfloat d[4];
    mathVector4XMatrix(d, str, ctx->transform.texture[U]->matrix.m);
    __glVerticesMachine *v = &ctx->vertices;
    const __glTextureArrays &a = __glTextureArraysOf[U];
    (v->*a.s)[i] = d[0], (v->*a.t)[i] = d[1], (v->*a.r)[i] = d[2], (v->*a.q)[i] = d[3];
}

// With an identity matrix the coordinates already in the slot are final and nothing is written.
template <int U>
static void calcTexture(__glContextRec *ctx, GLint i) {
    if (ctx->transform.matrixIsIdent[U]) return;
    GLfloat t[4];
    loadCoords<U>(&ctx->vertices, i, t);
    storeThroughMatrix<U>(ctx, i, t);
}

// Generates s and t without looking at modes or enables, so it fits only units where exactly those
// two are eye-linear. The slot's r and q still pass through the matrix.
template <int U>
static void calcEyeLinear(__glContextRec *ctx, GLint i) {
    const rasState &s = ctx->state;
    const __glVerticesMachine *v = &ctx->vertices;
    GLfloat t[4];
    loadCoords<U>(v, i, t);
    t[0] = eyeDot(v, i, s.texture_s[U]), t[1] = eyeDot(v, i, s.texture_t[U]);
    storeThroughMatrix<U>(ctx, i, t);
}

template <int U>
static void calcObjectLinear(__glContextRec *ctx, GLint i) {
    const rasState &s = ctx->state;
    const __glVerticesMachine *v = &ctx->vertices;
    GLfloat t[4];
    loadCoords<U>(v, i, t);
    // Only s and t are replaced, from the untransformed position; r and q keep the values just
    // loaded.
    t[0] = objectDot(v, i, s.texture_s[U]), t[1] = objectDot(v, i, s.texture_t[U]);
    storeThroughMatrix<U>(ctx, i, t);
}

// The eye-space reflection vector of the slot: u - 2 n (n . u) for the unit vector u from the
// eye to the vertex and the normal n.
static void reflection(const __glVerticesMachine *v, GLint i, GLfloat *r) {
    GLfloat u[3] = {v->EyeX[i], v->EyeY[i], v->EyeZ[i]};
    // The formula needs a unit view vector, and it takes the normal as stored, so that must have
    // unit length already. With u = (0, 0, -1) and n = (0, 0, 1), d is -1 and r becomes (0, 0, 1),
    // straight back to the eye.
    mathVectorNormalize1(u);
    const GLfloat n[3] = {v->NormalX[i], v->NormalY[i], v->NormalZ[i]};
    const GLfloat d = u[0] * n[0] + u[1] * n[1] + u[2] * n[2];
    for (int k = 0; k < 3; k++) r[k] = u[k] - 2.0f * d * n[k];
}

void SphereGen(__glContextRec *ctx, GLint i, GLfloat *st) {
    GLfloat r[3];
    reflection(&ctx->vertices, i, r);
    const GLfloat m = (GLfloat)(2.0 * sqrt((double)r[0] * r[0] + (double)r[1] * r[1] +
                                           ((double)r[2] + 1.0) * (r[2] + 1.0)));
    // r = (0, 0, -1) makes the divisor zero, as when the normal is at right angles to a view
    // straight down the z axis; the centre of the map is used instead. For r = (0, 0, 1), m is 4
    // and both coordinates are also 0.5.
    if (m == 0.0f) {
        st[0] = st[1] = 0.5f;
        return;
    }
    st[0] = r[0] / m + 0.5f;
    st[1] = r[1] / m + 0.5f;
}

template <int U>
static void calcSphereMap(__glContextRec *ctx, GLint i) {
    GLfloat t[4];
    loadCoords<U>(&ctx->vertices, i, t);
    // Writes the first two elements only, so the loaded r and q survive.
    SphereGen(ctx, i, t);
    storeThroughMatrix<U>(ctx, i, t);
}

template <int U>
static void calcMixedTexture(__glContextRec *ctx, GLint i) {
    const rasState &s = ctx->state;
    const __glVerticesMachine *v = &ctx->vertices;
    const __glTextureCoordState *coords[4] = {&s.texture_s[U], &s.texture_t[U], &s.texture_r[U],
                                              &s.texture_q[U]};
    // The enables lie in s, t, r, q order, four per unit: unit 2 uses entries 8 to 11.
    const GLboolean *enabled = &s.texture_GenEnabled[U * 4];
    GLfloat t[4];
    loadCoords<U>(v, i, t);
    GLfloat st[2], r[3];
    // Sphere and reflection results are worked out at most once per vertex, however many
    // coordinates use them.
    bool sphereDone = false, reflectionDone = false;
    const GLfloat n[3] = {v->NormalX[i], v->NormalY[i], v->NormalZ[i]};
    for (int c = 0; c < 4; c++) {
        // A disabled coordinate keeps the value loaded from the slot, but it still goes through
        // the matrix.
        if (!enabled[c]) continue;
        switch (coords[c]->mode) {
        case GL_EYE_LINEAR: t[c] = eyeDot(v, i, *coords[c]); break;
        case GL_OBJECT_LINEAR: t[c] = objectDot(v, i, *coords[c]); break;
        case GL_SPHERE_MAP:
            // This break leaves the switch and not the loop. It keeps the index inside st, and the
            // coordinate keeps its loaded value.
            if (c > 1) break;
            if (!sphereDone) SphereGen(ctx, i, st);
            sphereDone = true;
            t[c] = st[c];
            break;
        case GL_REFLECTION_MAP:
            if (c > 2) break;
            if (!reflectionDone) reflection(v, i, r);
            reflectionDone = true;
            t[c] = r[c];
            break;
        case GL_NORMAL_MAP:
            if (c <= 2) t[c] = n[c];
            break;
        default: break;
        }
    }
    storeThroughMatrix<U>(ctx, i, t);
}

// Lists four instances, one per unit; a larger unit count would leave null procedures at the end
// of each row.
#define __GL_PER_UNIT(proc) \
    { proc<0>, proc<1>, proc<2>, proc<3> }
// The first index is the generation kind and the second the unit, so the order of the rows must
// match the numbering of the kinds.
const __glTexGenProc __glTexGenProcs[__GL_TEXGEN_KINDS][__GL_MAX_TEXTURE_UNITS] = {
    __GL_PER_UNIT(calcTexture), __GL_PER_UNIT(calcEyeLinear), __GL_PER_UNIT(calcObjectLinear),
    __GL_PER_UNIT(calcSphereMap), __GL_PER_UNIT(calcMixedTexture)};
#undef __GL_PER_UNIT
