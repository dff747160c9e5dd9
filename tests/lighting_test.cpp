// Lighting: setter checks and stored state, and lit vertex colours of the batch against an
// independent double-precision evaluation of the OpenGL lighting equation.
#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "context/get.h"
#include "api/handlers.h"
#include "transform/lanes.h"

namespace {

// Checks lighting from its setters to the lit colours: setter cases compare the error and the
// stored state, equation cases compare the library with a reference in double precision. A Config
// describes one scene for both sides: configure gives it to the context, lightGroup fills and
// lights a group of four slots and slotColor reads them, while referenceColor works from the same
// numbers through forSlot. Order matters: lights are given while the modelview is the identity,
// state is validated before the slots are filled, and the group's Has flags are cleared before it
// is lit again.
struct LightingTest : GLContextTest {
    // Reading the error also clears it, so each setter case starts without the error of the one
    // before.
    GLenum error() { return __glim_GetError(ctx); }
};

// ---- setters

struct SetterCase {
    const char *name;
    // Takes the context as an argument, so a table can be built from lambdas that capture nothing.
    std::function<void(__glContextRec *)> call;
    GLenum error;
};

TEST_F(LightingTest, SettersCheckTheirArguments) {
    // Limits are tested from both sides: a cutoff may be 0 to 90 or exactly 180, and exponents and
    // shininess go up to 128, so 128 passes and 128.5 does not.
    const SetterCase cases[] = {
        {"cutoff 90", [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT1, GL_SPOT_CUTOFF, 90); },
         GL_NO_ERROR},
        {"cutoff 180", [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT1, GL_SPOT_CUTOFF, 180); },
         GL_NO_ERROR},
        {"cutoff 90.5",
         [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT1, GL_SPOT_CUTOFF, 90.5f); },
         GL_INVALID_VALUE},
        {"cutoff -1 int",
         [](__glContextRec *c) { __glim_Lighti(c, GL_LIGHT1, GL_SPOT_CUTOFF, -1); },
         GL_INVALID_VALUE},
        {"exponent 128",
         [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT0, GL_SPOT_EXPONENT, 128); },
         GL_NO_ERROR},
        {"exponent 128.5",
         [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT0, GL_SPOT_EXPONENT, 128.5f); },
         GL_INVALID_VALUE},
        {"attenuation -1",
         [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT0, GL_LINEAR_ATTENUATION, -1); },
         GL_INVALID_VALUE},
        {"light 8", [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT0 + 8, GL_SPOT_EXPONENT, 1); },
         GL_INVALID_ENUM},
        {"Lightf colour", [](__glContextRec *c) { __glim_Lightf(c, GL_LIGHT0, GL_AMBIENT, 1); },
         GL_INVALID_ENUM},
        {"Lightfv bad pname",
         [](__glContextRec *c) {
             GLfloat v[4] = {};
             __glim_Lightfv(c, GL_LIGHT0, GL_SHININESS, v);
         },
         GL_INVALID_ENUM},
        {"LightModelf ambient",
         [](__glContextRec *c) { __glim_LightModelf(c, GL_LIGHT_MODEL_AMBIENT, 1); },
         GL_INVALID_ENUM},
        {"LightModelfv bad",
         [](__glContextRec *c) {
             GLfloat v[4] = {};
             __glim_LightModelfv(c, GL_LIGHT0, v);
         },
         GL_INVALID_ENUM},
        {"shininess 128",
         [](__glContextRec *c) { __glim_Materialf(c, GL_FRONT, GL_SHININESS, 128); }, GL_NO_ERROR},
        {"shininess 128.5",
         [](__glContextRec *c) { __glim_Materialf(c, GL_FRONT, GL_SHININESS, 128.5f); },
         GL_INVALID_VALUE},
        {"shininess -1", [](__glContextRec *c) { __glim_Materiali(c, GL_BACK, GL_SHININESS, -1); },
         GL_INVALID_VALUE},
        {"Materialf colour",
         [](__glContextRec *c) { __glim_Materialf(c, GL_FRONT, GL_AMBIENT, 1); }, GL_INVALID_ENUM},
        {"material face",
         [](__glContextRec *c) {
             GLfloat v[4] = {};
             __glim_Materialfv(c, GL_LEFT, GL_AMBIENT, v);
         },
         GL_INVALID_ENUM},
        {"colour indexes",
         [](__glContextRec *c) {
             GLfloat v[4] = {};
             __glim_Materialfv(c, GL_FRONT, GL_COLOR_INDEXES, v);
         },
         GL_NO_ERROR},
        {"ColorMaterial mode",
         [](__glContextRec *c) { __glim_ColorMaterial(c, GL_FRONT, GL_SHININESS); },
         GL_INVALID_ENUM},
        {"ColorMaterial face",
         [](__glContextRec *c) { __glim_ColorMaterial(c, GL_LEFT, GL_AMBIENT); }, GL_INVALID_ENUM},
        {"ShadeModel", [](__glContextRec *c) { __glim_ShadeModel(c, GL_LINE); }, GL_INVALID_ENUM},
    };
    for (const SetterCase &k : cases) {
        k.call(ctx);
        EXPECT_EQ(error(), k.error) << k.name;
    }
    // What is stored must be the last accepted value: 180 came after 90, and the refused 90.5 and
    // -1 left no trace.
    const __glPerLightState &l1 = ctx->state.light_light[1];
    EXPECT_EQ(l1.CutOffAngle, 180.0f);
    EXPECT_EQ(ctx->state.light_light[0].Exponent, 128.0f);
    // The refused -1 left the default, as did the refused shininess of the back material and the
    // refused shade model below.
    EXPECT_EQ(ctx->state.light_light[0].LinearAttenuation, 0.0f);
    EXPECT_EQ(ctx->state.light_material[0].SpecExp, 128.0f);
    EXPECT_EQ(ctx->state.light_material[1].SpecExp, 0.0f);
    EXPECT_EQ(ctx->state.light_ShadingModel, (GLenum)GL_SMOOTH);
}

TEST_F(LightingTest, SettersInsideBeginEndAreRefusedButMaterialIsAccepted) {
    const GLfloat red[4] = {1, 0, 0, 1};
    const SetterCase cases[] = {
        {"Lightfv", [&](__glContextRec *c) { __glim_Lightfv(c, GL_LIGHT0, GL_AMBIENT, red); },
         GL_INVALID_OPERATION},
        {"LightModeli",
         [](__glContextRec *c) { __glim_LightModeli(c, GL_LIGHT_MODEL_TWO_SIDE, 1); },
         GL_INVALID_OPERATION},
        {"ShadeModel", [](__glContextRec *c) { __glim_ShadeModel(c, GL_FLAT); },
         GL_INVALID_OPERATION},
        {"ColorMaterial", [](__glContextRec *c) { __glim_ColorMaterial(c, GL_BACK, GL_AMBIENT); },
         GL_INVALID_OPERATION},
        {"Materialfv",
         [&](__glContextRec *c) { __glim_Materialfv(c, GL_FRONT_AND_BACK, GL_EMISSION, red); },
         GL_NO_ERROR},
    };
    for (const SetterCase &k : cases) {
        // A primitive.End other than __glNop makes the context look as if it were between glBegin
        // and glEnd, without starting a primitive.
        ctx->primitive.End = [](__glContextRec *) {};
        k.call(ctx);
        // Put back before the error is read, because glGetError is itself not allowed between
        // glBegin and glEnd.
        ctx->primitive.End = __glNop;
        EXPECT_EQ(error(), k.error) << k.name;
    }
    // The refused setters left the defaults in place.
    EXPECT_EQ(ctx->state.light_light[0].Ambient_R, 0.0f);
    EXPECT_FALSE(ctx->state.light_TwoSidedEnabled);
    EXPECT_EQ(ctx->state.light_ShadingModel, (GLenum)GL_SMOOTH);
    EXPECT_EQ(ctx->state.light_ColorMaterialFace, (GLenum)GL_FRONT_AND_BACK);
    // Material is the one setter here that is legal inside a primitive, and with both faces named
    // it reaches the back material too.
    EXPECT_EQ(ctx->state.light_material[1].Emissive_R, 1.0f);
}

TEST_F(LightingTest, DefaultsAndSpecularTableOfShininessZero) {
    const rasState &s = ctx->state;
    // Light 0 starts with a white diffuse colour; the other lights start black.
    EXPECT_EQ(s.light_light[0].Diffuse_G, 1.0f);
    EXPECT_EQ(s.light_light[3].Diffuse_G, 0.0f);
    EXPECT_EQ(s.light_light[3].Position_Z, 1.0f);
    EXPECT_EQ(s.light_light[3].Direction_Z, -1.0f);
    EXPECT_EQ(s.light_material[1].Diffuse_R, 0.8f);
    EXPECT_EQ(s.light_ColorMaterialParam, (GLenum)GL_AMBIENT_AND_DIFFUSE);
    // Anything to the power 0 is 1, so with shininess 0 the whole table holds full scale.
    for (int i = 0; i < 256; i++) ASSERT_EQ(s.light_material[0].SpecExpTable[i], 255) << i;
    // Scene colour is emission plus material ambient times the light model's ambient, on the 0 to
    // 255 scale: 0 + 0.2 * 0.2 * 255 = 10.2. Its alpha is that of the diffuse material.
    EXPECT_FLOAT_EQ(ctx->light.material[0].SceneColorR, 0.2f * 0.2f * 255.0f);
    EXPECT_FLOAT_EQ(ctx->light.material[0].SceneColorA, 255.0f);
}

TEST_F(LightingTest, PositionAndSpotDirectionGoToEyeSpaceSeparately) {
    // The modelview scales first and translates after. The point (1, 1, 1) becomes (1 + 1, 4 + 2,
    // 1 + 3), which is (2, 6, 4).
    __glim_Translatef(ctx, 1, 2, 3);
    __glim_Scalef(ctx, 1, 4, 1);
    const GLfloat pos[4] = {1, 1, 1, 1}, dir[3] = {0, 1, 0};
    __glim_Lightfv(ctx, GL_LIGHT2, GL_POSITION, pos);
    __glim_Lightfv(ctx, GL_LIGHT2, GL_SPOT_DIRECTION, dir);
    const __glPerLightState &l = ctx->state.light_light[2];
    EXPECT_EQ(l.Position_X, 1.0f);  // as given
    EXPECT_FLOAT_EQ(l.PositionEye_X, 2.0f);
    EXPECT_FLOAT_EQ(l.PositionEye_Y, 6.0f);
    EXPECT_FLOAT_EQ(l.PositionEye_Z, 4.0f);
    EXPECT_FLOAT_EQ(l.PositionEye_W, 1.0f);
    // A direction takes no translation and is stored at unit length, so it stays (0, 1, 0) even
    // though y is stretched by 4.
    EXPECT_NEAR(l.Direction_Y, 1.0f, 1e-5);
    EXPECT_NEAR(l.Direction_X, 0.0f, 1e-6);
    const GLint ipos[4] = {0, 0, 0, 1};
    // The origin moves to the translation (1, 2, 3). Treating the integer 1 in w as a colour would
    // have made it almost 0.
    __glim_Lightiv(ctx, GL_LIGHT2, GL_POSITION, ipos);  // positions are not colour-scaled
    EXPECT_FLOAT_EQ(l.PositionEye_X, 1.0f);
}

TEST_F(LightingTest, IntegerColoursAreScaledAndColorMaterialOverridesMaterial) {
    // The integer range maps onto -1 to 1, so 0x7FFFFFFF is full and 0x3FFFFFFF is half.
    const GLint half[4] = {0x3FFFFFFF, 0, 0x7FFFFFFF, 0x7FFFFFFF};
    __glim_Materialiv(ctx, GL_FRONT, GL_SPECULAR, half);
    EXPECT_NEAR(ctx->state.light_material[0].Specular_R, 0.5f, 1e-6);
    EXPECT_NEAR(ctx->state.light_material[0].Specular_B, 1.0f, 1e-6);
    // The current colour is kept on the 0 to 255 scale: 51, 102 and 153 stand for 0.2, 0.4 and
    // 0.6.
    ctx->state.current_UserColor_R = 51.0f, ctx->state.current_UserColor_G = 102.0f;
    ctx->state.current_UserColor_B = 153.0f, ctx->state.current_UserColor_A = 255.0f;
    __glim_ColorMaterial(ctx, GL_FRONT, GL_AMBIENT);
    __glim_Enable(ctx, GL_COLOR_MATERIAL);
    const GLfloat green[4] = {0, 1, 0, 1};
    // While ambient is tracked it belongs to the current colour, so this green must not be stored.
    __glim_Materialfv(ctx, GL_FRONT, GL_AMBIENT, green);
    const __glMaterialState &f = ctx->state.light_material[0], &b = ctx->state.light_material[1];
    EXPECT_FLOAT_EQ(f.Ambient_R, 0.2f);
    EXPECT_FLOAT_EQ(f.Ambient_B, 0.6f);
    EXPECT_FLOAT_EQ(b.Ambient_R, 0.2f);  // back face untracked, default ambient
    EXPECT_FLOAT_EQ(b.Ambient_G, 0.2f);
    // The scene colour follows the tracked ambient: 0.6 * 0.2 * 255 = 30.6.
    EXPECT_FLOAT_EQ(ctx->light.material[0].SceneColorB, 0.6f * 0.2f * 255.0f);
}

// ---- the lighting equation

struct Light {
    // A w of 0 makes the light directional: the first three values then point toward it, here
    // along +z.
    double pos[4] = {0, 0, 1, 0};
    // Specular is black by default, so a case has a highlight only if it sets both the light's and
    // the material's specular colour.
    double amb[4] = {0, 0, 0, 1}, dif[4] = {1, 1, 1, 1}, spe[4] = {0, 0, 0, 1};
    double dir[3] = {0, 0, -1};
    // A cutoff of 180 means no cone, and the exponent is then not looked at.
    double cutoff = 180, exponent = 0;
    // Constant, linear and quadratic factor, in that order.
    double att[3] = {1, 0, 0};
};

// The defaults are those of an OpenGL material, which lets a case state just what it changes.
struct Material {
    double amb[4] = {0.2, 0.2, 0.2, 1}, dif[4] = {0.8, 0.8, 0.8, 1}, spe[4] = {0, 0, 0, 1};
    double emi[4] = {0, 0, 0, 1};
    double shininess = 0;
};

// One scene, read by configure and fillSlot for the library and by referenceColor for the expected
// values. A new member has to reach both sides, or the comparison says nothing about it.
struct Config {
    std::vector<Light> lights = {Light()};
    Material front, back;
    double sceneAmbient[4] = {0.2, 0.2, 0.2, 1};
    // backFace selects which face is lit and compared; it does not turn two-sided lighting on, so
    // cases that need both set both.
    bool localViewer = false, twoSided = false, backFace = false, normalize = false;
    bool rescaleNormal = false, separateSpecular = false;
    double scale = 1;                 // uniform modelview scale
    double translate[3] = {0, 0, 0};  // modelview translation (applied first)
    double obj[3] = {0.2, -0.1, -3};  // of slot 0; the other slots of the group lie beside it
    double normal[3] = {0.3, 0.4, 1};
    GLenum colorMaterial = 0;  // tracked parameter, 0 for off
    GLenum colorMaterialFace = GL_FRONT_AND_BACK;
    // On the 0 to 1 scale; configure multiplies by 255 where the context keeps its current colour.
    double color[4] = {0.9, 0.5, 0.1, 0.7};
    int blackSpecularSlots = 0;  // slots below this one carry a black specular material
};

// The position and normal of slot i of the group, each slot lit on its own.
Config forSlot(const Config &c, int i) {
    Config s = c;
    // Slot 0 stays as configured. Slot 2 moves from (0.2, -0.1, -3) to (0.9, -0.5, -2.7), and its
    // normal from (0.3, 0.4, 1) to (-0.2, 0.6, 1). Mixed-up slots therefore show as wrong colours.
    s.obj[0] += 0.35 * i, s.obj[1] -= 0.2 * i, s.obj[2] += 0.15 * i;
    s.normal[0] -= 0.25 * i, s.normal[1] += 0.1 * i;
    // Mirrors what fillSlot does to the specular values of these slots, so both sides agree on who
    // has a highlight.
    if (i < c.blackSpecularSlots)
        for (Material *m : {&s.front, &s.back}) m->spe[0] = m->spe[1] = m->spe[2] = 0;
    return s;
}

struct V3 {
    double x, y, z;
};
V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not be zero, since its length is the divisor.
V3 unit(V3 a) {
    const double l = sqrt(dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// Modelview M = T(translate) * S(scale): eye = scale * obj + translate.
V3 toEye(const Config &c, V3 p) {
    // With a scale of 3 and no translation, slot 0's z of -3 becomes -9.
    return {c.scale * p.x + c.translate[0], c.scale * p.y + c.translate[1],
            c.scale * p.z + c.translate[2]};
}

// Tells whether the current colour replaces a material property of the face being compared. With
// tracking on GL_FRONT and the back face lit it is false, and the back material counts as given.
bool tracksFace(const Config &c) {
    const GLenum face = c.backFace ? GL_BACK : GL_FRONT;
    return c.colorMaterial &&
           (c.colorMaterialFace == GL_FRONT_AND_BACK || c.colorMaterialFace == face);
}

// Lights are given while the modelview is the identity, so their values are eye-space values.
// sec gets the specular term under separate specular colour (else it is in out).
void referenceColor(const Config &c, double out[4], double sec[3], double *specBound) {
    // A copy, so putting the tracked colour in below does not change the config.
    Material m = c.backFace ? c.back : c.front;
    if (tracksFace(c)) {
        // Two targets, because GL_AMBIENT_AND_DIFFUSE replaces two properties; the other modes
        // leave the second one null.
        double *dst[2] = {nullptr, nullptr};
        switch (c.colorMaterial) {
        case GL_AMBIENT: dst[0] = m.amb; break;
        case GL_DIFFUSE: dst[0] = m.dif; break;
        case GL_SPECULAR: dst[0] = m.spe; break;
        case GL_EMISSION: dst[0] = m.emi; break;
        default: dst[0] = m.amb, dst[1] = m.dif; break;
        }
        // All four components are replaced. Under diffuse tracking the colour's alpha thus becomes
        // the alpha of the result.
        for (double *d : dst)
            if (d)
                for (int k = 0; k < 4; k++) d[k] = c.color[k];
    }
    const V3 E = toEye(c, {c.obj[0], c.obj[1], c.obj[2]});
    // Normalising takes the scale out again, so the reference needs neither the normalize nor the
    // rescale flag.
    V3 n = unit({c.normal[0], c.normal[1], c.normal[2]});  // uniform scale: direction kept
    // The back face is lit with the normal turned round.
    if (c.backFace) n = {-n.x, -n.y, -n.z};
    double col[3], highlight[3] = {0, 0, 0};
    // This part does not depend on any light and is there even when every light is dark.
    for (int k = 0; k < 3; k++) col[k] = m.emi[k] + m.amb[k] * c.sceneAmbient[k];
    *specBound = 0;
    for (const Light &l : c.lights) {
        const V3 P = {l.pos[0], l.pos[1], l.pos[2]};
        // A directional light's position is already its direction. For a positional one w is
        // divided out and the vector runs from the vertex to the light.
        const V3 Lv = l.pos[3] == 0 ? P : sub({P.x / l.pos[3], P.y / l.pos[3], P.z / l.pos[3]}, E);
        const V3 L = unit(Lv);
        double a = 1;
        // Distance weakens positional lights alone; a directional light has no distance to
        // measure.
        if (l.pos[3] != 0) {
            const double d = sqrt(dot(Lv, Lv));
            a = 1 / (l.att[0] + l.att[1] * d + l.att[2] * d * d);
        }
        if (l.cutoff != 180) {
            // L points to the light and the spot's axis away from it, hence the minus sign: s is 1
            // for a vertex right on the axis.
            const double s = -dot(L, unit({l.dir[0], l.dir[1], l.dir[2]}));
            // Outside the cone the factor is 0 and takes the light's ambient part along. Inside, a
            // negative cosine is raised as 0, which keeps the power defined.
            a *= s >= cos(l.cutoff * M_PI / 180) ? pow(s > 0 ? s : 0, l.exponent) : 0;
        }
        // Without a local viewer the eye is infinitely far along +z. With one, the view vector
        // runs from the vertex to the eye-space origin.
        const V3 V = c.localViewer ? unit({-E.x, -E.y, -E.z}) : V3{0, 0, 1};
        const V3 h = unit(add(L, V));
        const double nl = dot(n, L) > 0 ? dot(n, L) : 0;
        const double nh = dot(n, h) > 0 ? dot(n, h) : 0;
        // The test on nl is needed on its own: with shininess 0 the power is 1 even for nh = 0,
        // and a light behind the surface would still give a full highlight.
        const double sp = nl > 0 ? pow(nh, m.shininess) : 0;
        for (int k = 0; k < 3; k++) {
            col[k] += a * (m.amb[k] * l.amb[k] + nl * m.dif[k] * l.dif[k]);
            highlight[k] += a * sp * m.spe[k] * l.spe[k];
            // the specular factor comes from a 256-entry table indexed by n.h
            if (nl > 0)
                *specBound = fmax(*specBound, a * (m.shininess + 0.5) * m.spe[k] * l.spe[k]);
        }
    }
    // Without a separate specular colour the highlight is added before clamping, and the secondary
    // colour is 0. With it, the two sums are clamped apart, so a full primary colour cannot
    // swallow the highlight.
    for (int k = 0; k < 3; k++) {
        if (!c.separateSpecular) col[k] += highlight[k], highlight[k] = 0;
        out[k] = 255 * fmin(fmax(col[k], 0), 1);
        sec[k] = 255 * fmin(fmax(highlight[k], 0), 1);
    }
    // Alpha is the diffuse material's own and takes no part in the sums over the lights.
    out[3] = 255 * fmin(fmax(m.dif[3], 0), 1);
}

// Writes the first n values and leaves the rest of d as they were, so a four-element buffer also
// serves for a direction of three.
void toFloat(GLfloat *d, const double *s, int n) {
    for (int i = 0; i < n; i++) d[i] = (GLfloat)s[i];
}

// One buffer serves all the parameters, which relies on each setter having read its values before
// it returns.
void setMaterial(__glContextRec *ctx, GLenum face, const Material &m) {
    GLfloat v[4];
    toFloat(v, m.amb, 4), __glim_Materialfv(ctx, face, GL_AMBIENT, v);
    toFloat(v, m.dif, 4), __glim_Materialfv(ctx, face, GL_DIFFUSE, v);
    toFloat(v, m.spe, 4), __glim_Materialfv(ctx, face, GL_SPECULAR, v);
    toFloat(v, m.emi, 4), __glim_Materialfv(ctx, face, GL_EMISSION, v);
    __glim_Materialf(ctx, face, GL_SHININESS, (GLfloat)m.shininess);
}

// The position and the spot direction go through the modelview in force at the call, so the caller
// has to set lights before it changes that matrix.
void setLight(__glContextRec *ctx, GLenum id, const Light &l) {
    GLfloat v[4];
    toFloat(v, l.pos, 4), __glim_Lightfv(ctx, id, GL_POSITION, v);
    toFloat(v, l.amb, 4), __glim_Lightfv(ctx, id, GL_AMBIENT, v);
    toFloat(v, l.dif, 4), __glim_Lightfv(ctx, id, GL_DIFFUSE, v);
    toFloat(v, l.spe, 4), __glim_Lightfv(ctx, id, GL_SPECULAR, v);
    toFloat(v, l.dir, 3), __glim_Lightfv(ctx, id, GL_SPOT_DIRECTION, v);
    __glim_Lightf(ctx, id, GL_SPOT_CUTOFF, (GLfloat)l.cutoff);
    __glim_Lightf(ctx, id, GL_SPOT_EXPONENT, (GLfloat)l.exponent);
    __glim_Lightf(ctx, id, GL_CONSTANT_ATTENUATION, (GLfloat)l.att[0]);
    __glim_Lightf(ctx, id, GL_LINEAR_ATTENUATION, (GLfloat)l.att[1]);
    __glim_Lightf(ctx, id, GL_QUADRATIC_ATTENUATION, (GLfloat)l.att[2]);
    __glim_Enable(ctx, id);
}

// What the vertex processor stores for a lit vertex in slot i.
void fillSlot(__glContextRec *ctx, GLint i, const Config &c) {
    // Takes material and scene colours from the context, so configure must have set them before
    // this is of use.
    __glVerticesMachine &v = ctx->vertices;
    v.ObjX[i] = (GLfloat)c.obj[0], v.ObjY[i] = (GLfloat)c.obj[1], v.ObjZ[i] = (GLfloat)c.obj[2];
    v.ObjW[i] = 1;
    v.NormalX[i] = (GLfloat)c.normal[0], v.NormalY[i] = (GLfloat)c.normal[1];
    v.NormalZ[i] = (GLfloat)c.normal[2];
    const __glMaterialState &f = ctx->state.light_material[0], &b = ctx->state.light_material[1];
    // Index 0 is the front material and 1 the back. The scene colours are already on the 0 to 255
    // scale, the other material colours on 0 to 1.
    const __glMaterialMachine &fs = ctx->light.material[0], &bs = ctx->light.material[1];
    v.FrontAmbientR[i] = f.Ambient_R, v.FrontAmbientG[i] = f.Ambient_G,
    v.FrontAmbientB[i] = f.Ambient_B;
    v.FrontDiffuseR[i] = f.Diffuse_R, v.FrontDiffuseG[i] = f.Diffuse_G,
    v.FrontDiffuseB[i] = f.Diffuse_B;
    v.FrontSpecularR[i] = f.Specular_R, v.FrontSpecularG[i] = f.Specular_G;
    v.FrontSpecularB[i] = f.Specular_B;
    v.FrontSceneR[i] = fs.SceneColorR, v.FrontSceneG[i] = fs.SceneColorG;
    v.FrontSceneB[i] = fs.SceneColorB, v.FrontSceneA[i] = fs.SceneColorA;
    v.BackAmbientR[i] = b.Ambient_R, v.BackAmbientG[i] = b.Ambient_G,
    v.BackAmbientB[i] = b.Ambient_B;
    v.BackDiffuseR[i] = b.Diffuse_R, v.BackDiffuseG[i] = b.Diffuse_G,
    v.BackDiffuseB[i] = b.Diffuse_B;
    v.BackSpecularR[i] = b.Specular_R, v.BackSpecularG[i] = b.Specular_G;
    v.BackSpecularB[i] = b.Specular_B;
    v.BackSceneR[i] = bs.SceneColorR, v.BackSceneG[i] = bs.SceneColorG;
    v.BackSceneB[i] = bs.SceneColorB, v.BackSceneA[i] = bs.SceneColorA;
    // With blackSpecularSlots at 3, slots 0 to 2 lose their specular colour and slot 3 keeps what
    // was just stored.
    if (i >= c.blackSpecularSlots) return;
    v.FrontSpecularR[i] = v.FrontSpecularG[i] = v.FrontSpecularB[i] = 0;
    v.BackSpecularR[i] = v.BackSpecularG[i] = v.BackSpecularB[i] = 0;
}

void configure(__glContextRec *ctx, const Config &c) {
    // Comes first, while the modelview is still the identity, so the given positions count as
    // eye-space positions, just as in referenceColor. GL_LIGHT0 + k also bounds the list at the
    // eight lights the API names.
    for (size_t k = 0; k < c.lights.size(); k++) setLight(ctx, GL_LIGHT0 + (GLenum)k, c.lights[k]);
    setMaterial(ctx, GL_FRONT, c.front);
    setMaterial(ctx, GL_BACK, c.back);
    GLfloat v[4];
    toFloat(v, c.sceneAmbient, 4), __glim_LightModelfv(ctx, GL_LIGHT_MODEL_AMBIENT, v);
    __glim_LightModeli(ctx, GL_LIGHT_MODEL_LOCAL_VIEWER, c.localViewer);
    __glim_LightModeli(ctx, GL_LIGHT_MODEL_TWO_SIDE, c.twoSided);
    if (c.normalize) __glim_Enable(ctx, GL_NORMALIZE);
    if (c.rescaleNormal) __glim_Enable(ctx, GL_RESCALE_NORMAL);
    if (c.separateSpecular)
        __glim_LightModeli(ctx, GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    if (c.colorMaterial) {
        rasState &s = ctx->state;
        // The colour is put in place before tracking is set up, so that the material already takes
        // this colour when tracking starts. 0.9 is stored as 229.5.
        s.current_UserColor_R = (GLfloat)(255 * c.color[0]),
        s.current_UserColor_G = (GLfloat)(255 * c.color[1]);
        s.current_UserColor_B = (GLfloat)(255 * c.color[2]),
        s.current_UserColor_A = (GLfloat)(255 * c.color[3]);
        __glim_ColorMaterial(ctx, c.colorMaterialFace, c.colorMaterial);
        __glim_Enable(ctx, GL_COLOR_MATERIAL);
    }
    __glim_Enable(ctx, GL_LIGHTING);
    // The translation is multiplied in before the scale, so a vertex is scaled first and moved
    // afterwards, as in toEye.
    __glim_Translatef(ctx, (GLfloat)c.translate[0], (GLfloat)c.translate[1],
                      (GLfloat)c.translate[2]);
    __glim_Scalef(ctx, (GLfloat)c.scale, (GLfloat)c.scale, (GLfloat)c.scale);
    // Runs after the last state call and before the slots are filled, because fillSlot copies
    // scene colours derived from that state.
    validateAll(ctx);
    if (c.colorMaterial) {
        // Once more as a vertex colour: the tracked material and scene colour of the intake.
        GLfloat v[4];
        toFloat(v, c.color, 4), ctx->immedTable.Color4fv(ctx, v);
    }
    for (GLint i = 0; i < 4; i++) fillSlot(ctx, i, c);
    // The flags tell which values of the group are already computed. Left set, they would make
    // lighting use eye data from the group's former contents.
    ctx->vertices.Has[0] = 0;
}

// Lit colour of slot i for the config's face, on the 0..255 scale, after lighting the group;
// sec gets the secondary colour.
void slotColor(__glContextRec *ctx, const Config &c, GLint i, double out[4], double sec[3]) {
    const __glVerticesMachine &v = ctx->vertices;
    // Lighting writes each face to its own arrays, so the face read here must be the one
    // lightGroup lit.
    if (c.backFace) {
        out[0] = v.BackColorR[i], out[1] = v.BackColorG[i], out[2] = v.BackColorB[i],
        out[3] = v.BackColorA[i];
        sec[0] = v.BackSecondaryR[i], sec[1] = v.BackSecondaryG[i], sec[2] = v.BackSecondaryB[i];
    } else {
        out[0] = v.FrontColorR[i], out[1] = v.FrontColorG[i], out[2] = v.FrontColorB[i],
        out[3] = v.FrontColorA[i];
        sec[0] = v.FrontSecondaryR[i], sec[1] = v.FrontSecondaryG[i], sec[2] = v.FrontSecondaryB[i];
    }
}

// Fills the group's slots from the config and lights them.
void lightGroup(__glContextRec *ctx, const Config &c) {
    // Refilled before each lighting pass, since lighting normalises the normals in place and a
    // second pass should start from the given ones.
    for (GLint i = 0; i < 4; i++) fillSlot(ctx, i, forSlot(c, i));
    ctx->vertices.Has[0] = 0;
    // calc_enb lights the back face of group 0 and calc_enf its front.
    if (c.backFace)
        calc_enb(ctx, 0);
    else
        calc_enf(ctx, 0);
}

// Lit colour of slot 0.
void libraryColor(__glContextRec *ctx, const Config &c, double out[4]) {
    // Needed for the call, but its values are dropped: callers of this helper compare the primary
    // colour.
    double sec[3];
    lightGroup(ctx, c);
    slotColor(ctx, c, 0, out, sec);
}

// The edit is applied to a fresh default Config, so a row lists just what sets it apart.
struct EquationCase {
    const char *name;
    std::function<void(Config &)> edit;
};

Light positional(double x, double y, double z) {
    // Only the position changes. The w of 1 makes the light positional, while colours, cone and
    // attenuation keep their defaults.
    Light l;
    l.pos[0] = x, l.pos[1] = y, l.pos[2] = z, l.pos[3] = 1;
    return l;
}

// Rows are addressed by index through the parameterised test below, so a row added here is run
// without further changes.
const EquationCase kEquationCases[] = {
    {"directional default", [](Config &) {}},
    {"directional oblique coloured",
     [](Config &c) {
         Light &l = c.lights[0];
         // This vector has length 3, so a light direction used without normalising would be three
         // times too bright.
         l.pos[0] = 1, l.pos[1] = 2, l.pos[2] = 2;
         l.dif[0] = 0.5, l.dif[1] = 0.9, l.dif[2] = 0.2;
         l.amb[0] = 0.3, l.amb[2] = 0.6;
     }},
    {"directional specular",
     [](Config &c) {
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.5;
         c.front.spe[0] = 0.6, c.front.spe[1] = 0.3, c.front.spe[2] = 0.9;
         c.front.shininess = 1;
     }},
    {"light behind the surface has no highlight",
     [](Config &c) {
         // The normals keep a z of 1 in all slots, so the light is behind each of them: neither
         // diffuse nor highlight may appear, though the shininess of 0 would give a full one.
         c.lights[0].pos[2] = -1;
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 1;
         c.front.spe[0] = c.front.spe[1] = c.front.spe[2] = 1;
     }},
    {"positional", [](Config &c) { c.lights[0] = positional(1, 2, 0); }},
    {"constant attenuation",
     [](Config &c) { c.lights[0] = positional(1, 2, 0), c.lights[0].att[0] = 2; }},
    {"linear attenuation",
     [](Config &c) { c.lights[0] = positional(1, 2, 0), c.lights[0].att[1] = 0.25; }},
    {"quadratic attenuation",
     [](Config &c) {
         // Slot 0 lies at a squared distance of 0.64 + 4.41 + 9 = 14.05 from the light, so its
         // factor is 1 / (0.5 + 1.405), about 0.525.
         c.lights[0] = positional(1, 2, 0), c.lights[0].att[0] = 0.5, c.lights[0].att[2] = 0.1;
     }},
    {"spot inside cone with exponent",
     [](Config &c) {
         c.lights[0] = positional(0, 0, 0);
         // Slot 0 is near the axis: its cosine squared is 9 / 9.05, so the exponent 4 gives about
         // 0.989. Slot 3 is just inside the cone, with a cosine of 0.872 against 0.866 for 30
         // degrees.
         c.lights[0].cutoff = 30, c.lights[0].exponent = 4;
         c.lights[0].amb[1] = 0.5;
     }},
    {"spot outside cone loses its ambient too",
     [](Config &c) {
         c.lights[0] = positional(0, 0, 0);
         // The axis is turned to +x while the vertices lie mostly along -z. Slot 0's cosine is
         // about 0.07, far below the 0.94 of a 20 degree cone.
         c.lights[0].dir[0] = 1, c.lights[0].dir[2] = 0;
         c.lights[0].cutoff = 20, c.lights[0].amb[0] = 1;
     }},
    {"local viewer with specular",
     [](Config &c) {
         c.localViewer = true;
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.4;
         c.front.spe[0] = c.front.spe[1] = c.front.spe[2] = 0.5;
         c.front.shininess = 2;
     }},
    {"two-sided back face",
     [](Config &c) {
         c.twoSided = c.backFace = true;
         // The light lies behind, so the front would stay dark; the turned normal of the back face
         // is what meets it.
         c.lights[0].pos[2] = -1;
         // The back's alpha of 0.5 must come out as 127.5, which shows whose diffuse material was
         // used.
         c.back.dif[0] = 0.1, c.back.dif[1] = 0.9, c.back.dif[3] = 0.5;
         c.back.emi[2] = 0.3;
     }},
    {"colour material ambient",
     [](Config &c) {
         c.colorMaterial = GL_AMBIENT;
         // With some light ambient, the tracked colour has to reach the light's own sum as well as
         // the scene colour.
         c.lights[0].amb[0] = 0.5;
     }},
    {"colour material diffuse", [](Config &c) { c.colorMaterial = GL_DIFFUSE; }},
    {"colour material specular",
     [](Config &c) {
         c.colorMaterial = GL_SPECULAR;
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.3;
     }},
    {"colour material emission", [](Config &c) { c.colorMaterial = GL_EMISSION; }},
    {"colour material ambient and diffuse",
     [](Config &c) { c.colorMaterial = GL_AMBIENT_AND_DIFFUSE; }},
    {"normalize with scaled modelview",
     [](Config &c) {
         // Scaling by 3 changes the length of transformed normals, which must not change the
         // brightness.
         c.normalize = true, c.scale = 3;
         c.lights[0].pos[0] = 1;
     }},
    {"emission and scene colour",
     [](Config &c) {
         c.front.emi[0] = 0.4, c.front.emi[1] = 0.1;
         // Emission and scene ambient are raised in different channels, so a missing term shows up
         // by its channel.
         c.sceneAmbient[1] = 0.9;
         c.lights[0].dif[0] = c.lights[0].dif[1] = c.lights[0].dif[2] = 0.3;
     }},
    {"translated positional, directional second",
     [](Config &c) {
         // The light was given before the translation and stays at (-1, 1, 1), while slot 0 moves
         // to (1.2, -0.1, -5). A light moved along with the vertices would give other colours.
         c.translate[0] = 1, c.translate[2] = -2;
         c.lights[0] = positional(-1, 1, 1);
         Light d;
         d.pos[0] = -1, d.dif[1] = 0.4;
         c.lights.push_back(d);
     }},
    {"clamped to full", [](Config &c) { c.front.emi[0] = 2, c.front.emi[1] = -1; }},
    {"separate specular, directional",
     [](Config &c) {
         c.separateSpecular = true;
         // The light leans toward the normals, so the primary colour and the highlight are both
         // well above 0 and can be told apart.
         c.lights[0].pos[0] = 0.5, c.lights[0].pos[1] = 1;
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.6;
         c.front.spe[0] = 0.9, c.front.spe[1] = 0.4, c.front.spe[2] = 0.7;
     }},
    {"separate specular, attenuated positional, local viewer",
     [](Config &c) {
         c.separateSpecular = c.localViewer = true;
         // Attenuation has to weaken the secondary colour just as it does the primary one.
         c.lights[0] = positional(0.5, 1, 1), c.lights[0].att[1] = 0.3;
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.8;
         c.front.spe[0] = c.front.spe[1] = c.front.spe[2] = 0.7;
         c.front.shininess = 3;
     }},
    {"directional light under a local viewer",
     [](Config &c) {
         // The light's direction is the same for all vertices, but the half vector is not, because
         // the view vector changes with the position.
         c.localViewer = true;
         c.lights[0].pos[0] = -0.5, c.lights[0].amb[2] = 0.3;
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.5;
         c.front.spe[0] = c.front.spe[1] = c.front.spe[2] = 0.6;
         c.front.shininess = 5;
     }},
    {"constant-attenuated ambient, varying attenuation and a spot together",
     [](Config &c) {
         // Four lights that differ in what varies over the group: a fixed factor, a factor by
         // distance, a cone together with distance, and none at all.
         c.lights[0] = positional(1, 1, 0), c.lights[0].att[0] = 2, c.lights[0].amb[0] = 0.6;
         Light v = positional(-1, 0, 0);
         v.att[1] = 0.4, v.amb[1] = 0.5, v.dif[0] = 0.3;
         Light s = positional(0, 0, 0);
         s.cutoff = 40, s.exponent = 2, s.amb[2] = 0.7, s.att[2] = 0.05;
         Light d;
         d.pos[0] = 1, d.pos[2] = 0.5, d.amb[0] = d.amb[1] = 0.2;
         c.lights.push_back(v), c.lights.push_back(s), c.lights.push_back(d);
     }},
    {"specular in one slot of the group only",
     [](Config &c) {
         // Just slot 3 has a highlight. Deciding for the whole group from its first slot would
         // lose it.
         c.blackSpecularSlots = 3;
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 1;
         c.front.spe[0] = 0.5, c.front.spe[1] = 0.8, c.front.spe[2] = 0.2;
         c.front.shininess = 2;
     }},
    {"two-sided back face with specular, positional",
     [](Config &c) {
         c.twoSided = c.backFace = true;
         // Placed beyond the vertices, which lie at z from -3 to -2.55, so it shines on their
         // backs.
         c.lights[0] = positional(0, 0, -6);
         c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.9;
         c.back.spe[0] = c.back.spe[1] = c.back.spe[2] = 0.6;
         c.back.shininess = 4;
     }},
    {"rescale normal with scaled modelview",
     [](Config &c) {
         c.rescaleNormal = true, c.scale = 0.5;
         c.lights[0] = positional(1, 0, 0);
     }},
    {"colour material ambient and diffuse of the front only, back face lit",
     [](Config &c) {
         // The front tracks the colour while the back is compared, so the colour must not leak
         // into the back material.
         c.colorMaterial = GL_AMBIENT_AND_DIFFUSE, c.colorMaterialFace = GL_FRONT;
         c.twoSided = c.backFace = true;
         c.lights[0].pos[2] = -1;
     }},
    {"colour material emission of the back, two-sided",
     [](Config &c) {
         // The tracked emission is part of the back's scene colour: red is 0.9 + 0.2 * 0.5 there,
         // which reaches full even before the light is added.
         c.colorMaterial = GL_EMISSION, c.colorMaterialFace = GL_BACK;
         c.twoSided = c.backFace = true;
         c.lights[0].pos[2] = -1, c.sceneAmbient[0] = 0.5;
     }},
    {"colour material ambient over an emission",
     [](Config &c) {
         c.colorMaterial = GL_AMBIENT;
         // Tracking replaces the ambient and must leave the emission in the sum. The scene's red
         // is 0.3 + 0.9 * 0.2 = 0.48, its blue 0.1 + 0.1 * 0.6 = 0.16.
         c.front.emi[0] = 0.3, c.front.emi[2] = 0.1, c.sceneAmbient[2] = 0.6;
     }},
    {"colour material diffuse with positional light",
     [](Config &c) {
         c.colorMaterial = GL_DIFFUSE;
         c.lights[0] = positional(0, 2, 0);
     }},
};

// Configures and lights a group, then compares each slot with the independent evaluation.
void expectIndependentEvaluation(__glContextRec *ctx, const Config &c, const std::string &name) {
    configure(ctx, c);
    lightGroup(ctx, c);
    for (GLint i = 0; i < 4; i++) {
        double want[4], wantSec[3], got[4], gotSec[3], specBound;
        // forSlot gives the same position, normal and specular colour that lightGroup stored for
        // this slot.
        referenceColor(forSlot(c, i), want, wantSec, &specBound);
        slotColor(ctx, c, i, got, gotSec);
        // One step of 255 is allowed for single precision, plus what the specular table can add. A
        // neighbouring table entry moves the power by about shininess steps and the entry's
        // rounding by half a step, scaled by the largest single highlight.
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(got[j], want[j], 1.0 + specBound)
                << name << " slot " << i << " component " << j;
        // Skipped unless the specular colour is separate, when the highlight is already part of
        // the first comparison.
        for (int j = 0; j < 3 && c.separateSpecular; j++)
            EXPECT_NEAR(gotSec[j], wantSec[j], 1.0 + specBound)
                << name << " slot " << i << " secondary " << j;
    }
}

// The parameter is an index into kEquationCases, so a failing run can be traced to its row.
struct LightingEquationTest : LightingTest, ::testing::WithParamInterface<int> {};

TEST_P(LightingEquationTest, MatchesIndependentEvaluation) {
    const EquationCase &k = kEquationCases[GetParam()];
    Config c;
    k.edit(c);
    expectIndependentEvaluation(ctx, c, k.name);
    EXPECT_EQ(error(), (GLenum)GL_NO_ERROR) << k.name;
}

// The upper end of the range is exclusive, so the number of rows covers the last one, and the
// tests grow with the table.
INSTANTIATE_TEST_SUITE_P(Configurations, LightingEquationTest,
                         ::testing::Range(0, (int)(sizeof(kEquationCases) /
                                                   sizeof(kEquationCases[0]))));

// Spot factors come from a single-precision power: every exponent the light takes, on vertices
// from near the spot's axis (factors near 1) to far off it (near 0).
TEST_F(LightingTest, SpotExponentsUpTo128MatchTheIndependentEvaluation) {
    // Half steps from 0 to 128. The one context is configured again each time; that works because
    // these configs neither move nor scale, so the modelview is still the identity when the next
    // light is given.
    for (GLint k = 0; k <= 256; k++) {
        Config c;
        c.lights[0] = positional(0, 0, 0);
        // A cutoff of 90 keeps everything in front of the light inside the cone, so the exponent
        // alone shapes the factor.
        c.lights[0].cutoff = 90, c.lights[0].exponent = k / 2.0, c.lights[0].amb[0] = 0.5;
        expectIndependentEvaluation(ctx, c, "exponent " + std::to_string(k / 2.0));
    }
}

// The power on its own, far inside what the lighting comparison allows.
TEST(SpotPower, FollowsThePowerInDoublePrecision) {
    double worst = 0;
    for (GLint k = 0; k <= 512; k++)
        for (GLint j = 0; j <= 4096; j++) {
            // Exponents go up to 128 in quarters. Bases run up to just below 1 in steps of 1/4000,
            // then from 1 - 0.000096 to 1 in steps of a millionth, where a large exponent makes
            // the power steepest.
            const GLfloat e = (GLfloat)k / 4,
                          s = j < 4000 ? (GLfloat)j / 4000 : 1 - (GLfloat)(4096 - j) * 1e-6f;
            // All four lanes hold the same base, so one of them is enough to read.
            const double got = lane<0>(pow4(splat4(s), e));
            // The reference starts from the same single-precision values, so rounding of the
            // inputs is not counted as an error of the power.
            worst = fmax(worst, fabs(got - pow((double)s, (double)e)));
        }
    EXPECT_LT(worst, 1e-6);
}

TEST_F(LightingTest, FastAndGeneralPathsAgreeForDirectionalLights) {
    Config c;
    c.lights[0].pos[0] = -1, c.lights[0].pos[1] = 3, c.lights[0].pos[2] = 2;
    c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 0.7;
    c.front.spe[0] = c.front.spe[1] = c.front.spe[2] = 0.8;
    Light second;
    second.pos[0] = 2, second.pos[2] = 1, second.amb[2] = 0.4;
    c.lights.push_back(second);
    configure(ctx, c);
    // Makes sure the first result really comes from the fast path; otherwise the test would
    // compare the general path with itself.
    ASSERT_EQ(ctx->light.UseSlow, 0);
    ASSERT_EQ(ctx->light.NumberActive, 2);
    double fast[4], general[4];
    libraryColor(ctx, c, fast);
    // Set by hand after validation, which chose the fast path for these two directional lights.
    ctx->light.UseSlow = 1;
    ctx->vertex.XformNeeds |= __GL_XFORM_EYE;  // as validation gives the general path
    // Fills the slots again and clears the flags, so nothing computed for the fast pass is carried
    // over.
    libraryColor(ctx, c, general);
    for (int j = 0; j < 4; j++) EXPECT_NEAR(fast[j], general[j], 1.0) << j;
}

// The diffuse-only procedures of directional and point lights against the general one.
TEST_F(LightingTest, DiffuseOnlyLightsAgreeWithTheGeneralProcedure) {
    Config c;
    c.localViewer = true;  // the general path for every light
    c.lights[0] = positional(1, 2, 0), c.lights[0].att[0] = 2, c.lights[0].amb[1] = 0.3;
    Light d;
    d.pos[0] = -1, d.pos[1] = 0.5, d.pos[2] = 0;  // behind some of the slots
    d.dif[2] = 0.6, d.spe[0] = d.spe[1] = d.spe[2] = 1;
    c.lights.push_back(d);
    c.front.spe[0] = c.front.spe[1] = c.front.spe[2] = 0.5, c.front.shininess = 3;
    c.blackSpecularSlots = 4;  // black material: no highlight, the diffuse-only kinds apply
    configure(ctx, c);
    __glLightMachine &lm = ctx->light;
    // Confirms that the specialised procedures are in use before they are compared, one for each
    // of the two lights.
    ASSERT_EQ(lm.source[0].Kind[0], __GL_LIGHT_POINT_DIFFUSE);
    ASSERT_EQ(lm.source[1].Kind[0], __GL_LIGHT_DIRECTIONAL_DIFFUSE);
    ASSERT_EQ(lm.source[1].Kind[1], __GL_LIGHT_GENERAL);  // a highlight needs the half vector
    double fast[4][4], general[4][4], sec[3];
    lightGroup(ctx, c);
    for (GLint i = 0; i < 4; i++) slotColor(ctx, c, i, fast[i], sec);
    // Forces both lights onto the general procedure for the second pass.
    lm.source[0].Kind[0] = lm.source[1].Kind[0] = __GL_LIGHT_GENERAL;
    // The list made from the kinds has to be rebuilt after they are changed by hand, or lighting
    // would go on with the old choice.
    __glListLightKinds(lm);
    lightGroup(ctx, c);
    for (GLint i = 0; i < 4; i++) slotColor(ctx, c, i, general[i], sec);
    for (GLint i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) EXPECT_NEAR(fast[i][j], general[i][j], 1e-3) << i << " " << j;
}

// A colour through the colour-material record gives the scene colours the materials give.
TEST_F(LightingTest, TrackedColourGivesTheSceneColourOfTheMaterials) {
    const GLenum modes[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION,
                            GL_AMBIENT_AND_DIFFUSE};
    const GLenum faces[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
    for (GLenum mode : modes)
        for (GLenum face : faces) {
            Config c;
            c.colorMaterial = mode, c.colorMaterialFace = face;
            // Front and back get different emissions, and one scene ambient channel differs from
            // the rest, so an exchanged face or channel shows.
            c.front.emi[0] = 0.3, c.back.emi[2] = 0.2, c.sceneAmbient[1] = 0.7;
            configure(ctx, c);
            // Copied by value: the recomputation below overwrites the very scene colours that came
            // from the tracked colour.
            const __glMaterialMachine tracked[2] = {ctx->light.material[0], ctx->light.material[1]};
            // Works the scene colours out anew from the stored materials, giving the second result
            // to compare with.
            __glComputeSceneColors(ctx);
            for (int f = 0; f < 2; f++) {
                // The loop below steps from the red member to the other three, so red, green, blue
                // and alpha must stay next to each other in that order.
                const GLfloat *a = &tracked[f].SceneColorR,
                              *b = &ctx->light.material[f].SceneColorR;
                for (int k = 0; k < 4; k++)
                    EXPECT_NEAR(a[k], b[k], 1e-3)
                        << std::hex << mode << " " << face << " " << f << " " << k;
            }
        }
}

// Lit vertices copy a face's whole material only when a material changed, and under colour
// material the tracked properties at every vertex: each slot holds what the materials and scene
// colours were when its vertex was given.
TEST_F(LightingTest, LitVerticesHoldTheMaterialsOfTheirTime) {
    const GLenum modes[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION,
                            GL_AMBIENT_AND_DIFFUSE};
    const GLenum faces[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
    const GLfloat emission[4] = {0.1f, 0.2f, 0.3f, 1}, specular[4] = {0.5f, 0.4f, 0.3f, 1};
    __glim_Enable(ctx, GL_LIGHTING);
    __glim_Enable(ctx, GL_COLOR_MATERIAL);
    // Thirty combinations of sides, mode and face on one context, so each starts with whatever the
    // one before left in the materials.
    for (GLint twoSided = 0; twoSided < 2; twoSided++)
        for (GLenum mode : modes)
            for (GLenum face : faces) {
                __glim_LightModeli(ctx, GL_LIGHT_MODEL_TWO_SIDE, twoSided);
                __glim_ColorMaterial(ctx, face, mode);
                // Points: a slot is used again after four vertices.
                __glim_Begin(ctx, GL_POINTS);
                // Twelve vertices use each of the four slots three times, so a slot that was not
                // refilled would still hold an older colour.
                for (GLint k = 0; k < 12; k++) {
                    // A material given between the vertices: the next copies are whole ones.
                    if (k == 6) __glim_Materialfv(ctx, GL_FRONT_AND_BACK, GL_EMISSION, emission);
                    if (k == 9) __glim_Materialfv(ctx, GL_FRONT_AND_BACK, GL_SPECULAR, specular);
                    // A different colour for each vertex, so tracked properties differ between
                    // neighbouring slots.
                    const GLfloat c = (GLfloat)k / 12;
                    const GLfloat color[4] = {c, 1 - c, 0.5f, 0.3f + c / 2};
                    ctx->immedTable.Color4fv(ctx, color);
                    // Read before the vertex is given, since that moves on to the next slot.
                    const GLint i = ctx->primitive.CurrentVertex;
                    // The procedure is looked up again for each vertex, so a choice that changed
                    // with the material is followed.
                    __glGetVertex3Slot(ctx)(ctx, (GLfloat)k, 0, 0);
                    const __glVerticesMachine &v = ctx->vertices;
                    // The back face is checked only under two-sided lighting; with one side its
                    // slots are not looked at.
                    for (GLint f = 0; f <= twoSided; f++) {
                        const __glMaterialState &m = ctx->state.light_material[f];
                        const __glMaterialMachine &sc = ctx->light.material[f];
                        // The order must match the order of the batch's arrays, because the
                        // comparison below walks through those from the ambient red onward.
                        const GLfloat want[16] = {
                            m.Ambient_R,    m.Ambient_G,    m.Ambient_B,    m.Ambient_A,
                            m.Diffuse_R,    m.Diffuse_G,    m.Diffuse_B,    m.Diffuse_A,
                            m.Specular_R,   m.Specular_G,   m.Specular_B,   m.Specular_A,
                            sc.SceneColorR, sc.SceneColorG, sc.SceneColorB, sc.SceneColorA};
                        // The arrays of one face lie one after another, so got[j][i] is property j
                        // of slot i.
                        const __glBatchFloat *got = f ? &v.BackAmbientR : &v.FrontAmbientR;
                        // Compared exactly: these values are copied, not computed.
                        for (GLint j = 0; j < 16; j++)
                            EXPECT_EQ(got[j][i], want[j])
                                << std::hex << mode << " " << face << std::dec << " two-sided "
                                << twoSided << " vertex " << k << " face " << f << " value " << j;
                    }
                }
                __glim_End(ctx);
            }
    EXPECT_EQ(error(), (GLenum)GL_NO_ERROR);
}

TEST_F(LightingTest, OnePositionalLightSendsAllLightsThroughTheGeneralPath) {
    Config c;
    // Joins the default directional light 0, so a single positional light is what decides the
    // path.
    Light p = positional(0, 1, 0);
    c.lights.push_back(p);
    configure(ctx, c);
    EXPECT_EQ(ctx->light.UseSlow, 1);
    // With the positional light off, the path and the count follow at once, without another
    // validation by the test.
    __glim_Disable(ctx, GL_LIGHT1);
    EXPECT_EQ(ctx->light.UseSlow, 0);
    EXPECT_EQ(ctx->light.NumberActive, 1);
}

TEST_F(LightingTest, AllAttenuationTermsZeroDoNotKeepAStaleFactor) {
    Config c;
    c.lights[0] = positional(0, 0, 0);
    // Validated with a factor of 1/4 first, so a factor that was wrongly kept would leave the
    // light at a quarter of its strength.
    c.lights[0].att[0] = 4;
    configure(ctx, c);
    // Now all three terms are zero and the usual formula would divide by zero.
    __glim_Lightf(ctx, GL_LIGHT0, GL_CONSTANT_ATTENUATION, 0);
    ctx->vertices.Has[0] = 0;
    double got[4];
    libraryColor(ctx, c, got);
    c.lights[0].att[0] = 1;  // the library treats all-zero factors as no attenuation
    double want[4], sec[3], bound;
    referenceColor(c, want, sec, &bound);
    // Alpha is left out, as attenuation has no part in it.
    for (int j = 0; j < 3; j++) EXPECT_NEAR(got[j], want[j], 1.0) << j;
}

TEST_F(LightingTest, PerVertexMaterialAndBackShininessTable) {
    Config c;
    c.twoSided = true;
    c.lights[0].spe[0] = c.lights[0].spe[1] = c.lights[0].spe[2] = 1;
    c.back.spe[0] = c.back.spe[1] = c.back.spe[2] = 1;
    // The front keeps shininess 0, so using the wrong face's table turns a faint highlight into a
    // full one.
    c.back.shininess = 128;
    c.back.dif[0] = c.back.dif[1] = c.back.dif[2] = 0.2;
    // Faces away from the light, so the back is lit: n.h is about 0.98, and its 128th power about
    // 0.08. Red is then 0.04 + 0.196 + 0.08, about 81 of 255. With the front's shininess it would
    // be clamped to 255.
    c.normal[0] = 0.2, c.normal[1] = 0, c.normal[2] = -1;
    configure(ctx, c);
    // slot 1 carries its own material: only diffuse red
    __glVerticesMachine &v = ctx->vertices;
    v.FrontDiffuseG[1] = v.FrontDiffuseB[1] = 0;
    v.FrontSceneR[1] = v.FrontSceneG[1] = v.FrontSceneB[1] = 0;
    v.FrontAmbientR[1] = v.FrontAmbientG[1] = v.FrontAmbientB[1] = 0;
    // Slot 1 faces the light squarely, so its red is the full diffuse 0.8 and nothing else adds to
    // it.
    v.NormalX[1] = 0, v.NormalY[1] = 0, v.NormalZ[1] = 1;
    // Called directly: lightGroup would refill the slots and undo the changes to slot 1.
    calc_enf(ctx, 0);
    EXPECT_NEAR(v.FrontColorR[1], 0.8 * 255, 1.0);
    EXPECT_EQ(v.FrontColorG[1], 0.0f);
    Config back = c;
    back.backFace = true;
    double want[4], sec[3], got[4], bound;
    referenceColor(back, want, sec, &bound);
    // Lights the back of the same group without a refill, from the eye data the front pass left.
    calc_enb(ctx, 0);
    got[0] = v.BackColorR[0];
    // with shininess 128 and n.h short of 1 the highlight is nearly gone, unlike shininess 0
    EXPECT_LT(got[0], 128);
    // The table bound is 128.5 here, which makes this a wide comparison; the limit of 128 above is
    // the sharper one.
    EXPECT_NEAR(got[0], want[0], 1.0 + bound);
}

TEST_F(LightingTest, GroupEyeDataIsComputedOnceForBothFaces) {
    Config c;
    c.twoSided = true;
    configure(ctx, c);
    // The counter goes up when a group's eye data is worked out, not once for each face lit.
    const GLuint before = ctx->light.ProbeGroups;
    calc_enf(ctx, 0);
    // Finds the eye data marked as present and reuses it, which is why the count rises by one and
    // not two.
    calc_enb(ctx, 0);
    EXPECT_EQ(ctx->light.ProbeGroups - before, 1u);
    EXPECT_NE(ctx->vertices.Has[0] & __GL_HAS_EYE, 0u);
    const GLfloat nz = ctx->vertices.NormalZ[0];
    // The normal (0.3, 0.4, 1) has a squared length of 1.25, giving a z of about 0.894. It is
    // still positive after the back pass, so the turned normal was not written back.
    EXPECT_NEAR(nz, 1 / sqrt(0.09 + 0.16 + 1), 1e-6);  // normalised once, not twice negated
}

}  // namespace

namespace {

TEST_F(LightingTest, QueriesReturnStoredValues) {
    const GLfloat specular[4] = {0.25f, 0.5f, 1.0f, 1.0f}, pos[4] = {1, 2, 3, 1};
    // Comes before the position is given, so the stored eye position has x = 1 + 10.
    __glim_Translatef(ctx, 10, 0, 0);
    __glim_Lightfv(ctx, GL_LIGHT3, GL_SPECULAR, specular);
    __glim_Lightfv(ctx, GL_LIGHT3, GL_POSITION, pos);
    __glim_Materialf(ctx, GL_BACK, GL_SHININESS, 17);
    GLfloat f[4] = {};
    GLint i[4] = {};
    __glim_GetLightfv(ctx, GL_LIGHT3, GL_POSITION, f);
    EXPECT_EQ(f[0], 11.0f);  // eye coordinates
    __glim_GetLightiv(ctx, GL_LIGHT3, GL_SPECULAR, i);
    // Integer queries of colours use the inverse of the scaling on input, so 1.0 comes back as a
    // large integer, not as 1.
    EXPECT_EQ(i[2], __glUnScaleColori(1.0f));
    __glim_GetMaterialiv(ctx, GL_BACK, GL_SHININESS, i);
    // Shininess is not a colour and comes back as the plain number.
    EXPECT_EQ(i[0], 17);
    __glim_GetTexGeniv(ctx, GL_T, GL_TEXTURE_GEN_MODE, i);
    EXPECT_EQ(i[0], GL_EYE_LINEAR);
    // A marker value: the refused query below must leave the caller's array untouched.
    f[0] = -3;
    // A query has to name one face; both together are valid for setting but not for asking.
    __glim_GetMaterialfv(ctx, GL_FRONT_AND_BACK, GL_SHININESS, f);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(f[0], -3.0f);
    // Shininess belongs to materials, so asking a light for it is refused.
    __glim_GetLightfv(ctx, GL_LIGHT0, GL_SHININESS, f);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
}

}  // namespace
