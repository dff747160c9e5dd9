// Lighting state: defaults, derived light records, scene colours and colour material.
#include "context/context.h"
#include "context/context_init.h"
#include "transform/vector.h"
#include <cmath>
#include <cstring>

static const GLfloat kDefaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
static const GLfloat kDefaultDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};

GLfloat __glScaleColori(GLint c) { return (GLfloat)((2.0 * c + 1.0) / kColorRange); }
GLfloat __glClampColori(GLint c) {
    const GLfloat f = __glScaleColori(c);
    return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}
GLfloat __glClampAndScaleColori(GLint c) { return __glClampColori(c); }

// Entry i stands for f^s with f = i / 255, rounded to a byte; 0^0 counts as 1. Looking the
// power up by n.h in steps of 1/255 is kept for speed: at shininess 128 it widens and bands a
// highlight (255, 154, 56 at 3, 6 and 9 degrees where the exact power gives 214, 126, 52).
void __glBuildSpecularTable(GLubyte *table, GLfloat s) {
    for (int i = 0; i < 256; i++) {
        const double v = s == 0.0f ? 1.0 : pow(i / 255.0, (double)s);
        table[i] = (GLubyte)floor(255.0 * v + 0.5);
    }
}

static void set4(GLfloat *dst, const GLfloat *src) { memcpy(dst, src, 4 * sizeof(GLfloat)); }

static void initMaterial(__glMaterialState &m) {
    set4(&m.Ambient_R, kDefaultAmbient);
    set4(&m.Diffuse_R, kDefaultDiffuse);
    const GLfloat black[4] = {0, 0, 0, 1};
    set4(&m.Specular_R, black);
    set4(&m.Emissive_R, black);
    m.SpecExp = 0.0f;
    __glBuildSpecularTable(m.SpecExpTable, 0.0f);
}

static void initLight(__glPerLightState &l, bool first) {
    const GLfloat black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
    const GLfloat pos[4] = {0, 0, 1, 0}, dir[4] = {0, 0, -1, 0};
    l.Enabled = 0;
    set4(&l.Ambient_R, black);
    set4(&l.Diffuse_R, first ? white : black);
    set4(&l.Specular_R, first ? white : black);
    set4(&l.Position_X, pos);
    set4(&l.PositionEye_X, pos);
    set4(&l.Direction_X, dir);
    l.Exponent = 0.0f;
    l.CutOffAngle = 180.0f;
    l.ConstantAttenuation = 1.0f;
    l.LinearAttenuation = l.QuadraticAttenuation = 0.0f;
}

static void initSource(__glLightSourceMachine &m) {
    memset(&m, 0, sizeof(m));
    m.Position_Z = 1.0f;
    m.Direction_Z = -1.0f;
    m.ConstantAttenuation = m.Attenuation = 1.0f;
    m.CosCutOffAngle = -1.0f;
    m.NoSpot = 1;
}

void __glInitLightState(__glContextRec *ctx) {
    rasState &s = ctx->state;
    s.light_LightingEnabled = s.light_ColorMaterialEnabled = 0;
    s.light_ColorMaterialFace = GL_FRONT_AND_BACK;
    s.light_ColorMaterialParam = GL_AMBIENT_AND_DIFFUSE;
    s.light_ShadingModel = GL_SMOOTH;
    set4(&s.light_AmbientLightColor_R, kDefaultAmbient);
    s.light_LocalViewerEnabled = s.light_TwoSidedEnabled = 0;
    s.light_ColorControl = GL_SINGLE_COLOR;
    for (int f = 0; f < 2; f++) initMaterial(s.light_material[f]);
    for (int i = 0; i < __GL_MAX_LIGHTS; i++) {
        initLight(s.light_light[i], i == 0);
        initSource(ctx->light.source[i]);
    }
    __glComputeSceneColors(ctx);
    LinkLights(ctx);
}

void LinkLights(__glContextRec *ctx) {
    __glLightMachine &lm = ctx->light;
    lm.NumberActive = 0;
    for (int i = 0; i < __GL_MAX_LIGHTS; i++)
        if (ctx->state.light_light[i].Enabled) lm.List[lm.NumberActive++] = i;
}

static void computeSceneColor(__glContextRec *ctx, int face) {
    const rasState &s = ctx->state;
    const __glMaterialState &m = s.light_material[face];
    const __glBufferMachine &b = ctx->buffer;
    __glMaterialMachine &out = ctx->light.material[face];
    out.SceneColorR = (m.Ambient_R * s.light_AmbientLightColor_R + m.Emissive_R) * b.ColorScale_R;
    out.SceneColorG = (m.Ambient_G * s.light_AmbientLightColor_G + m.Emissive_G) * b.ColorScale_G;
    out.SceneColorB = (m.Ambient_B * s.light_AmbientLightColor_B + m.Emissive_B) * b.ColorScale_B;
    const GLfloat a = m.Diffuse_A < 0.0f ? 0.0f : m.Diffuse_A > 1.0f ? 1.0f : m.Diffuse_A;
    out.SceneColorA = a * b.ColorScale_A;
}

void __glComputeSceneColors(__glContextRec *ctx) {
    computeSceneColor(ctx, 0);
    computeSceneColor(ctx, 1);
}

static void quad(__glQuadFloat q, GLfloat v) { q[0] = q[1] = q[2] = q[3] = v; }

static void scaleColors(__glContextRec *ctx, const __glPerLightState &l,
                        __glLightSourceMachine &m) {
    const __glBufferMachine &b = ctx->buffer;
    quad(m.AmbientR, l.Ambient_R * b.ColorScale_R);
    quad(m.AmbientG, l.Ambient_G * b.ColorScale_G);
    quad(m.AmbientB, l.Ambient_B * b.ColorScale_B);
    quad(m.DiffuseR, l.Diffuse_R * b.ColorScale_R);
    quad(m.DiffuseG, l.Diffuse_G * b.ColorScale_G);
    quad(m.DiffuseB, l.Diffuse_B * b.ColorScale_B);
    quad(m.SpecularR, l.Specular_R * b.ColorScale_R);
    quad(m.SpecularG, l.Specular_G * b.ColorScale_G);
    quad(m.SpecularB, l.Specular_B * b.ColorScale_B);
}

// Unit vectors of a directional light under an infinite viewer.
static void computeFastVectors(const __glPerLightState &l, __glLightSourceMachine &m) {
    GLfloat L[3] = {l.PositionEye_X, l.PositionEye_Y, l.PositionEye_Z};
    mathVectorNormalizeAprox1(L);
    GLfloat h[3] = {L[0], L[1], L[2] + 1.0f};
    mathVectorNormalizeAprox1(h);
    quad(m.PpliHatX, L[0]);
    quad(m.PpliHatY, L[1]);
    quad(m.PpliHatZ, L[2]);
    quad(m.HatX, h[0]);
    quad(m.HatY, h[1]);
    quad(m.HatZ, h[2]);
}

// Returns whether the light qualifies for the fast path.
static bool computeSource(__glContextRec *ctx, int i) {
    const __glPerLightState &l = ctx->state.light_light[i];
    __glLightSourceMachine &m = ctx->light.source[i];
    m.Position_X = l.PositionEye_X;
    m.Position_Y = l.PositionEye_Y;
    m.Position_Z = l.PositionEye_Z;
    m.Position_W = l.PositionEye_W;
    m.Infinite = fabsf(l.PositionEye_W) < __GL_LIGHT_W_EPSILON;
    const GLfloat toPoint = m.Infinite ? 1.0f : 1.0f / l.PositionEye_W;
    m.Point_X = l.PositionEye_X * toPoint;
    m.Point_Y = l.PositionEye_Y * toPoint;
    m.Point_Z = l.PositionEye_Z * toPoint;
    m.Direction_X = l.Direction_X;
    m.Direction_Y = l.Direction_Y;
    m.Direction_Z = l.Direction_Z;
    m.Direction_W = 0.0f;
    m.CosCutOffAngle = (GLfloat)cos(l.CutOffAngle * 0.017453292);
    m.NoSpot = l.CutOffAngle == 180.0f;
    m.SpotLightExponent = l.Exponent;
    m.ConstantAttenuation = l.ConstantAttenuation;
    m.LinearAttenuation = l.LinearAttenuation;
    m.QuadraticAttenuation = l.QuadraticAttenuation;
    // All three factors zero: no attenuation rather than a value left from earlier settings.
    m.Attenuation = l.ConstantAttenuation != 0.0f ? 1.0f / l.ConstantAttenuation : 1.0f;
    scaleColors(ctx, l, m);
    const bool fast = !ctx->state.light_LocalViewerEnabled && m.NoSpot && l.PositionEye_W == 0.0f;
    if (fast) computeFastVectors(l, m);
    return fast;
}

void __glValidateLighting(__glContextRec *ctx) {
    LinkLights(ctx);
    __glLightMachine &lm = ctx->light;
    GLint slow = 0;
    for (int k = 0; k < lm.NumberActive; k++)
        if (!computeSource(ctx, lm.List[k])) slow = 1;
    lm.UseSlow = slow;
    lm.SeparateSpecular = ctx->state.light_ColorControl == GL_SEPARATE_SPECULAR_COLOR;
    __glComputeSceneColors(ctx);
}

// Stores c into the tracked property of one face; returns whether the scene colour changes.
static bool setFaceColor(__glMaterialState &m, GLenum param, const GLfloat *c) {
    switch (param) {
    case GL_AMBIENT: set4(&m.Ambient_R, c); return true;
    case GL_DIFFUSE: set4(&m.Diffuse_R, c); return true;
    case GL_EMISSION: set4(&m.Emissive_R, c); return true;
    case GL_SPECULAR: set4(&m.Specular_R, c); return false;
    case GL_AMBIENT_AND_DIFFUSE:
        set4(&m.Ambient_R, c);
        set4(&m.Diffuse_R, c);
        return true;
    default: return false;
    }
}

static void SetMaterialColor(__glContextRec *ctx, const GLfloat *c) {
    rasState &s = ctx->state;
    const GLenum face = s.light_ColorMaterialFace;
    for (int f = 0; f < 2; f++) {
        if (face != GL_FRONT_AND_BACK && face != (f == 0 ? GL_FRONT : GL_BACK)) continue;
        if (setFaceColor(s.light_material[f], s.light_ColorMaterialParam, c))
            computeSceneColor(ctx, f);
    }
}

static GLfloat clampTo(GLfloat v, GLfloat hi) { return v > 0.0f ? (v < hi ? v : hi) : 0.0f; }

void __glChangeMaterialColor(__glContextRec *ctx) {
    rasState &s = ctx->state;
    const __glBufferMachine &b = ctx->buffer;
    const GLfloat c[4] = {
        s.current_UserColor_R / b.ColorScale_R, s.current_UserColor_G / b.ColorScale_G,
        s.current_UserColor_B / b.ColorScale_B, s.current_UserColor_A / b.ColorScale_A};
    SetMaterialColor(ctx, c);
    if (s.light_LightingEnabled) return;
    s.current_Color_R = clampTo(s.current_Color_R, b.ColorScale_R);
    s.current_Color_G = clampTo(s.current_Color_G, b.ColorScale_G);
    s.current_Color_B = clampTo(s.current_Color_B, b.ColorScale_B);
    s.current_Color_A = clampTo(s.current_Color_A, b.ColorScale_A);
}
