// Lighting state: defaults, derived light records, scene colours and colour material.
#include "context/context.h"
#include "context/context_init.h"
#include "transform/lanes.h"
#include "transform/vector.h"
#include <cmath>
#include <cstring>

// Turns the lighting settings into records the vertex lighting loops can read without further
// derivation. __glInitLightState sets the defaults; later __glValidateLighting lists the enabled
// lights, derives each one's vectors, colours and kind, and decides between the fast and the
// general path. Colour material runs beside this: __glComputeColorMaterial picks a tracking
// procedure and prepares its factors, and __glChangeMaterialColor calls that procedure to carry
// the current colour into the materials and scene colours. All of it shares ctx->light and
// multiplies by the colour scale in ctx->buffer, so that scale has to be set first.
static const GLfloat kDefaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
static const GLfloat kDefaultDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};

// The 2.0 makes the sum a double, so c near the integer limits does not overflow. Zero maps to 1 /
// kColorRange, not to exactly 0.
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
        // At s = 2, entry 128 is (128 / 255)^2 = 0.252, stored as 64. Entry 255 is 255 for any
        // finite s.
        const double v = s == 0.0f ? 1.0 : pow(i / 255.0, (double)s);
        table[i] = (GLubyte)floor(255.0 * v + 0.5);
    }
}

// Copies four consecutive floats, so a field passed by address, such as Ambient_R, must be
// followed directly by its G, B and A.
static void set4(GLfloat *dst, const GLfloat *src) { memcpy(dst, src, 4 * sizeof(GLfloat)); }

static void initMaterial(__glMaterialState &m) {
    set4(&m.Ambient_R, kDefaultAmbient);
    set4(&m.Diffuse_R, kDefaultDiffuse);
    const GLfloat black[4] = {0, 0, 0, 1};
    set4(&m.Specular_R, black);
    set4(&m.Emissive_R, black);
    m.SpecExp = 0.0f;
    // The table has to match SpecExp; exponent 0 fills it with 255.
    __glBuildSpecularTable(m.SpecExpTable, 0.0f);
}

// Only the first light starts with white diffuse and specular colours. The position has w = 0, so
// it is a direction along +z, and the cutoff of 180 means no spot cone.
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

// The derived form of initLight's defaults: the cosine of 180 degrees is -1 and a constant
// attenuation of 1 gives a factor of 1. Colours stay 0 until the light is enabled and validated.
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
    // The slot stamps restart at 0 and __glComputeSceneColors below raises MaterialStamp to 1, so
    // the cleared stamps do not match it.
    memset(ctx->light.SlotMaterialStamp, 0, sizeof ctx->light.SlotMaterialStamp);
    ctx->light.MaterialStamp = 0;
    // These calls read the materials, ambient light and tracking mode set above, so they come
    // last.
    __glComputeSceneColors(ctx);
    LinkLights(ctx);
    __glComputeColorMaterial(ctx);
}

// Keeps the active lights in ascending order. The kinds listed here are those of each light's last
// validation, which is why __glValidateLighting lists them again after renewing them.
void LinkLights(__glContextRec *ctx) {
    __glLightMachine &lm = ctx->light;
    lm.NumberActive = 0;
    for (int i = 0; i < __GL_MAX_LIGHTS; i++)
        if (ctx->state.light_light[i].Enabled) lm.List[lm.NumberActive++] = i;
    __glListLightKinds(lm);
}

// With the default ambient colours and no emission, a component is 0.2 * 0.2 = 0.04, or 10.2 on a
// scale of 255. The colour components may exceed the scale, since the lighting loops clamp the
// final sum.
static void computeSceneColor(__glContextRec *ctx, int face) {
    const rasState &s = ctx->state;
    const __glMaterialState &m = s.light_material[face];
    const __glBufferMachine &b = ctx->buffer;
    __glMaterialMachine &out = ctx->light.material[face];
    out.SceneColorR = (m.Ambient_R * s.light_AmbientLightColor_R + m.Emissive_R) * b.ColorScale_R;
    out.SceneColorG = (m.Ambient_G * s.light_AmbientLightColor_G + m.Emissive_G) * b.ColorScale_G;
    out.SceneColorB = (m.Ambient_B * s.light_AmbientLightColor_B + m.Emissive_B) * b.ColorScale_B;
    // Alpha comes from the diffuse colour alone and is clamped here because the lighting loops
    // pass it through without a clamp.
    const GLfloat a = m.Diffuse_A < 0.0f ? 0.0f : m.Diffuse_A > 1.0f ? 1.0f : m.Diffuse_A;
    out.SceneColorA = a * b.ColorScale_A;
}

void __glComputeSceneColors(__glContextRec *ctx) {
    computeSceneColor(ctx, 0);
    computeSceneColor(ctx, 1);
    // The new stamp tells copies of the material made before this call from current ones.
    ctx->light.MaterialStamp++;
}

// Colours of one light on the colour scale; diffuse and specular times the constant factor.
static void scaleColors(__glContextRec *ctx, const __glPerLightState &l, __glLightSourceMachine &m,
                        GLfloat factor) {
    const __glBufferMachine &b = ctx->buffer;
    // Ambient leaves the factor out: foldAmbient applies it for constant lights and slowLight
    // applies the varying one for the rest. Multiplying it in here would attenuate twice.
    m.AmbientR = l.Ambient_R * b.ColorScale_R;
    m.AmbientG = l.Ambient_G * b.ColorScale_G;
    m.AmbientB = l.Ambient_B * b.ColorScale_B;
    m.DiffuseR = l.Diffuse_R * b.ColorScale_R * factor;
    m.DiffuseG = l.Diffuse_G * b.ColorScale_G * factor;
    m.DiffuseB = l.Diffuse_B * b.ColorScale_B * factor;
    m.SpecularR = l.Specular_R * b.ColorScale_R * factor;
    m.SpecularG = l.Specular_G * b.ColorScale_G * factor;
    m.SpecularB = l.Specular_B * b.ColorScale_B * factor;
    // Tested after scaling, so a colour also counts as black when the scale or the factor reduces
    // it to 0.
    m.AmbientBlack = m.AmbientR == 0.0f && m.AmbientG == 0.0f && m.AmbientB == 0.0f;
    m.SpecularBlack = m.SpecularR == 0.0f && m.SpecularG == 0.0f && m.SpecularB == 0.0f;
}

// Unit vector towards a light at infinity and its half vector under an infinite viewer.
static void computeUnitVectors(const __glPerLightState &l, __glLightSourceMachine &m) {
    // Doubles keep the squares of large float coordinates from overflowing. A zero vector gives a
    // zero unit vector instead of a division by 0.
    const double x = l.PositionEye_X, y = l.PositionEye_Y, z = l.PositionEye_Z;
    const double len = sqrt(x * x + y * y + z * z), inv = len > 0.0 ? 1.0 / len : 0.0;
    // The viewer's direction (0, 0, 1) is added before normalizing. A light along +x gives (1, 0,
    // 1) and a half vector of (0.707, 0, 0.707); one along -z cancels to length 0 and a zero half
    // vector.
    const double ux = x * inv, uy = y * inv, uz = z * inv + 1.0;
    const double hl = sqrt(ux * ux + uy * uy + uz * uz), hinv = hl > 0.0 ? 1.0 / hl : 0.0;
    m.UnitX = (GLfloat)(x * inv), m.UnitY = (GLfloat)(y * inv), m.UnitZ = (GLfloat)(z * inv);
    m.HatX = (GLfloat)(ux * hinv), m.HatY = (GLfloat)(uy * hinv), m.HatZ = (GLfloat)(uz * hinv);
}

static void computeGeometry(const __glPerLightState &l, __glLightSourceMachine &m) {
    m.Position_X = l.PositionEye_X;
    m.Position_Y = l.PositionEye_Y;
    m.Position_Z = l.PositionEye_Z;
    m.Position_W = l.PositionEye_W;
    m.Infinite = fabsf(l.PositionEye_W) < __GL_LIGHT_W_EPSILON;
    // A position (4, 0, 0, 2) becomes the point (2, 0, 0). Where w is within the epsilon of 0,
    // Point holds the undivided direction, so readers must check Infinite.
    const GLfloat toPoint = m.Infinite ? 1.0f : 1.0f / l.PositionEye_W;
    m.Point_X = l.PositionEye_X * toPoint;
    m.Point_Y = l.PositionEye_Y * toPoint;
    m.Point_Z = l.PositionEye_Z * toPoint;
    m.Direction_X = l.Direction_X;
    m.Direction_Y = l.Direction_Y;
    m.Direction_Z = l.Direction_Z;
    m.Direction_W = 0.0f;
    // Degrees to radians: a cutoff of 60 gives 0.5, which spotFactors compares with the cosine of
    // the vertex's angle.
    m.CosCutOffAngle = (GLfloat)cos(l.CutOffAngle * 0.017453292);
    m.NoSpot = l.CutOffAngle == 180.0f;
    m.SpotLightExponent = l.Exponent;
    // Unit and Hat are renewed only for w exactly 0, a stricter test than Infinite. For other
    // lights they keep old values and must not be read.
    if (l.PositionEye_W == 0.0f) computeUnitVectors(l, m);
}

// Returns whether the light qualifies for the fast path.
static bool computeSource(__glContextRec *ctx, int i) {
    const __glPerLightState &l = ctx->state.light_light[i];
    __glLightSourceMachine &m = ctx->light.source[i];
    // Comes first because NoSpot and Infinite are used below.
    computeGeometry(l, m);
    m.ConstantAttenuation = l.ConstantAttenuation;
    m.LinearAttenuation = l.LinearAttenuation;
    m.QuadraticAttenuation = l.QuadraticAttenuation;
    // All three factors zero: no attenuation rather than a value left from earlier settings.
    m.Attenuation = l.ConstantAttenuation != 0.0f ? 1.0f / l.ConstantAttenuation : 1.0f;
    const bool directional = l.PositionEye_W == 0.0f;
    // Constant means the same for every vertex: no spot cone, and either a directional light,
    // whose attenuation is ignored, or no distance terms.
    m.ConstantFactor =
        m.NoSpot &&
        (directional || (m.LinearAttenuation == 0.0f && m.QuadraticAttenuation == 0.0f));
    // A point light with constant attenuation 2 has its diffuse and specular colours halved here.
    // A varying light gets 1, as slowLight applies its whole attenuation per vertex.
    const GLfloat factor = m.ConstantFactor && !directional ? m.Attenuation : 1.0f;
    scaleColors(ctx, l, m, factor);
    // A light with w tiny but not 0 goes to the general kind: it has no valid Unit vector, and its
    // Point is a direction, so neither diffuse loop fits it.
    const GLubyte diffuse = !m.ConstantFactor ? __GL_LIGHT_GENERAL
                            : directional     ? __GL_LIGHT_DIRECTIONAL_DIFFUSE
                            : m.Infinite      ? __GL_LIGHT_GENERAL
                                              : __GL_LIGHT_POINT_DIFFUSE;
    m.Kind[0] = diffuse;
    // Kind is indexed by whether the slots have a specular material. With one, a light that can
    // make a highlight needs slowLight; a light with black specular keeps its cheaper kind.
    m.Kind[1] = m.SpecularBlack ? diffuse : __GL_LIGHT_GENERAL;
    return !ctx->state.light_LocalViewerEnabled && m.NoSpot && directional;
}

// The light's vectors and diffuse colour, each value in four lanes.
static void spreadLanes(const __glLightSourceMachine &m, __glLightLanes &l) {
    const GLfloat point[3] = {m.Point_X, m.Point_Y, m.Point_Z};
    const GLfloat unit[3] = {m.UnitX, m.UnitY, m.UnitZ};
    const GLfloat diffuse[3] = {m.DiffuseR, m.DiffuseG, m.DiffuseB};
    // Repeating each value four times lets diffuseLights load a register directly instead of
    // spreading a scalar for each light and group.
    for (int j = 0; j < 3; j++)
        for (int k = 0; k < 4; k++)
            l.Point[j][k] = point[j], l.Unit[j][k] = unit[j], l.Diffuse[j][k] = diffuse[j];
}

void __glListLightKinds(__glLightMachine &lm) {
    // The counts double as write positions, so they must restart at 0.
    memset(lm.KindCount, 0, sizeof lm.KindCount);
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < lm.NumberActive; k++) {
            const GLint i = lm.List[k], kind = lm.source[i].Kind[s];
            // Each active light lands in exactly one list per s, in List order, so the three lists
            // together cover the active lights without repeats.
            lm.KindList[s][kind][lm.KindCount[s][kind]++] = i;
        }
}

// The ambient terms of the lights whose factor is constant, summed once.
static void foldAmbient(__glLightMachine &lm) {
    lm.FoldedAmbientR = lm.FoldedAmbientG = lm.FoldedAmbientB = 0.0f;
    for (int k = 0; k < lm.NumberActive; k++) {
        const __glLightSourceMachine &m = lm.source[lm.List[k]];
        // slowLight adds the ambient term of a varying light itself; including it here would count
        // it twice.
        if (!m.ConstantFactor) continue;
        // The same choice of factor as in computeSource: a directional light ignores its
        // attenuation settings.
        const GLfloat f = m.Position_W == 0.0f ? 1.0f : m.Attenuation;
        lm.FoldedAmbientR += m.AmbientR * f;
        lm.FoldedAmbientG += m.AmbientG * f;
        lm.FoldedAmbientB += m.AmbientB * f;
    }
}

void __glValidateLighting(__glContextRec *ctx) {
    LinkLights(ctx);
    __glLightMachine &lm = ctx->light;
    GLint slow = 0;
    for (int k = 0; k < lm.NumberActive; k++) {
        // One light that does not qualify sends all of them down the general path.
        if (!computeSource(ctx, lm.List[k])) slow = 1;
        // Must follow computeSource, whose results it copies.
        spreadLanes(lm.source[lm.List[k]], lm.lanes[lm.List[k]]);
    }
    // LinkLights listed the lights by their old kinds; computeSource has just replaced them.
    __glListLightKinds(lm);
    lm.UseSlow = slow;
    lm.SeparateSpecular = ctx->state.light_ColorControl == GL_SEPARATE_SPECULAR_COLOR;
    foldAmbient(lm);
    __glComputeSceneColors(ctx);
}

// Row of kTrackColor and the tracked properties of a colour-material mode.
static int trackedRow(GLenum param) {
    switch (param) {
    case GL_AMBIENT: return 0;
    case GL_DIFFUSE: return 1;
    case GL_SPECULAR: return 2;
    case GL_EMISSION: return 3;
    // Takes GL_AMBIENT_AND_DIFFUSE, the last row.
    default: return 4;
    }
}
// Indexed by trackedRow; the order must agree with its return values and with the rows of
// kTrackColor.
static const GLuint kTrackedProperties[5] = {__GL_TRACK_AMBIENT, __GL_TRACK_DIFFUSE,
                                             __GL_TRACK_SPECULAR, __GL_TRACK_EMISSION,
                                             __GL_TRACK_AMBIENT | __GL_TRACK_DIFFUSE};

// Scene colour of one face as the colour times a factor plus a base: the ambient term when the
// ambient colour is tracked, else the emission (used only when it is tracked).
static void sceneTerms(__glContextRec *ctx, int face, GLuint props) {
    const rasState &s = ctx->state;
    const __glMaterialState &m = s.light_material[face];
    const GLfloat *scale = &ctx->buffer.ColorScale_R, *light = &s.light_AmbientLightColor_R;
    const GLfloat *amb = &m.Ambient_R, *emi = &m.Emissive_R;
    __glColorMaterialMachine &cm = ctx->light.colorMaterial;
    for (int k = 0; k < 3; k++) {
        const bool ambient = (props & __GL_TRACK_AMBIENT) != 0;
        // A tracked ambient colour is u / scale, and times light times scale the scale cancels,
        // leaving u * light: u = 100 under a light of 0.2 adds 20. Tracked emission is u itself,
        // hence the factor 1.
        cm.SceneFactor[face][k] = ambient ? light[k] : 1.0f;
        // The base holds the part that is not tracked, so it goes stale when that material colour,
        // the ambient light or the scale changes.
        cm.SceneBase[face][k] = ambient ? emi[k] * scale[k] : amb[k] * light[k] * scale[k];
    }
    // The fourth lane is loaded with the others but its result is discarded, as trackFace restores
    // alpha.
    cm.SceneFactor[face][3] = cm.SceneBase[face][3] = 0.0f;
}

// NaN fails the first comparison and becomes 0.
static GLfloat clampTo(GLfloat v, GLfloat hi) { return v > 0.0f ? (v < hi ? v : hi) : 0.0f; }

// The tracked properties P and the scene colour of face f from the colour u (colour scale) and
// c, the colour u on the 0..1 scale of materials.
template <GLuint P>
static void trackFace(__glContextRec *ctx, int f, F4 u, F4 c) {
    const __glColorMaterialMachine &cm = ctx->light.colorMaterial;
    __glMaterialState &m = ctx->state.light_material[f];
    if constexpr ((P & __GL_TRACK_AMBIENT) != 0) store4(&m.Ambient_R, c);
    if constexpr ((P & __GL_TRACK_DIFFUSE) != 0) store4(&m.Diffuse_R, c);
    if constexpr ((P & __GL_TRACK_SPECULAR) != 0) store4(&m.Specular_R, c);
    if constexpr ((P & __GL_TRACK_EMISSION) != 0) store4(&m.Emissive_R, c);
    __glMaterialMachine &out = ctx->light.material[f];
    if constexpr ((P & (__GL_TRACK_AMBIENT | __GL_TRACK_EMISSION)) != 0) {
        // The four-lane store below also overwrites SceneColorA, so alpha is saved and put back.
        // When diffuse is tracked as well, the step after this sets the new alpha and must stay
        // last.
        const GLfloat alpha = out.SceneColorA;
        store4(&out.SceneColorR, u * load4(cm.SceneFactor[f]) + load4(cm.SceneBase[f]));
        out.SceneColorA = alpha;
    }
    if constexpr ((P & __GL_TRACK_DIFFUSE) != 0)
        out.SceneColorA = clampTo(ctx->state.current_UserColor_A, ctx->buffer.ColorScale_A);
}

template <GLuint P, GLuint Faces>
static void trackColor(__glContextRec *ctx) {
    const F4 u = load4(&ctx->state.current_UserColor_R);
    // Unscale is the inverse of the colour scale: 51 on a scale of 255 becomes 0.2.
    const F4 c = u * load4(ctx->light.colorMaterial.Unscale);
    // Bit 0 of Faces selects the front face and bit 1 the back; the tests are resolved at compile
    // time, so tracking runs without branches on the mode.
    if constexpr ((Faces & 1u) != 0) trackFace<P>(ctx, 0, u, c);
    if constexpr ((Faces & 2u) != 0) trackFace<P>(ctx, 1, u, c);
}

#define __GL_TRACK_FACES(p) \
    { trackColor<p, 1u>, trackColor<p, 2u>, trackColor<p, 3u> }
// Rows follow trackedRow; columns are front, back and both, matching the face masks 1, 2 and 3.
static void (*const kTrackColor[5][3])(__glContextRec *) = {
    __GL_TRACK_FACES(__GL_TRACK_AMBIENT), __GL_TRACK_FACES(__GL_TRACK_DIFFUSE),
    __GL_TRACK_FACES(__GL_TRACK_SPECULAR), __GL_TRACK_FACES(__GL_TRACK_EMISSION),
    __GL_TRACK_FACES(__GL_TRACK_AMBIENT | __GL_TRACK_DIFFUSE)};
#undef __GL_TRACK_FACES

void __glComputeColorMaterial(__glContextRec *ctx) {
    const rasState &s = ctx->state;
    __glColorMaterialMachine &cm = ctx->light.colorMaterial;
    const GLenum face = s.light_ColorMaterialFace;
    const int row = trackedRow(s.light_ColorMaterialParam);
    cm.Track = kTrackColor[row][face == GL_FRONT ? 0 : face == GL_BACK ? 1 : 2];
    const GLfloat *scale = &ctx->buffer.ColorScale_R;
    // A zero scale gives 0 instead of an infinite factor.
    for (int k = 0; k < 4; k++) cm.Unscale[k] = scale[k] != 0.0f ? 1.0f / scale[k] : 0.0f;
    for (int f = 0; f < 2; f++) sceneTerms(ctx, f, kTrackedProperties[row]);
    const bool on = s.light_ColorMaterialEnabled;
    // Row 5 lies past the five tracking rows and marks a face that is not tracked. Diffuse
    // tracking on GL_BACK passes 5 for the front and 1 for the back; with colour material disabled
    // both are 5.
    __glPickMaterialCopy(ctx, on && face != GL_BACK ? row : 5, on && face != GL_FRONT ? row : 5);
}

void __glChangeMaterialColor(__glContextRec *ctx) {
    rasState &s = ctx->state;
    // Track is set by __glComputeColorMaterial, which must have run before. The materials take the
    // user colour, which the clamping below does not touch.
    ctx->light.colorMaterial.Track(ctx);
    // With lighting on, the current colour is left unclamped; otherwise it is limited in place to
    // 0 up to the colour scale.
    if (s.light_LightingEnabled) return;
    const __glBufferMachine &b = ctx->buffer;
    s.current_Color_R = clampTo(s.current_Color_R, b.ColorScale_R);
    s.current_Color_G = clampTo(s.current_Color_G, b.ColorScale_G);
    s.current_Color_B = clampTo(s.current_Color_B, b.ColorScale_B);
    s.current_Color_A = clampTo(s.current_Color_A, b.ColorScale_A);
}
