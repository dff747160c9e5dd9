// Lighting: derived light records, setters' shared helpers and the lighting of vertex groups.
#pragma once
#include "api/glcore.h"
#include "transform/vertex.h"

// A point or vertex whose w is closer to 0 than this is at infinity (a direction).
#define __GL_LIGHT_W_EPSILON 0.001f

// Derived record of one light, computed at validation. Colours are on the colour scale; where
// the light's factor (attenuation times spot) is the same at every vertex, the diffuse and
// specular colours include it and the ambient one is summed into __glLightMachine.
struct __glLightSourceMachine {
    GLfloat AmbientR, AmbientG, AmbientB;
    GLfloat DiffuseR, DiffuseG, DiffuseB;
    GLfloat SpecularR, SpecularG, SpecularB;
    GLfloat UnitX, UnitY, UnitZ;  // unit vector towards a light at infinity (w == 0)
    GLfloat HatX, HatY, HatZ;     // its unit half vector under an infinite viewer
    GLfloat ConstantAttenuation, LinearAttenuation, QuadraticAttenuation;
    GLfloat SpotLightExponent;
    GLfloat Position_X, Position_Y, Position_Z, Position_W;
    GLfloat Point_X, Point_Y, Point_Z;  // position / w, or the direction of an infinite light
    GLboolean Infinite;                 // w is (nearly) 0
    GLfloat Direction_X, Direction_Y, Direction_Z, Direction_W;
    GLfloat CosCutOffAngle;
    GLfloat Attenuation;
    GLboolean NoSpot;
    GLboolean ConstantFactor;  // no spot, and a directional light or one of constant attenuation
    GLboolean AmbientBlack, SpecularBlack;  // the term adds nothing
    GLubyte Kind[2];  // how the general path lights slots without and with a specular material
};

// A light's vectors and colours with each value in four lanes, for lighting four slots at once.
struct __glLightLanes {
    alignas(16) GLfloat Point[3][4];  // Point_X, _Y, _Z
    alignas(16) GLfloat Unit[3][4];   // UnitX, Y, Z
    alignas(16) GLfloat Diffuse[3][4];
};

// Kinds of a light in the general path.
#define __GL_LIGHT_GENERAL             0  // every term at every vertex
#define __GL_LIGHT_DIRECTIONAL_DIFFUSE 1  // at infinity (w == 0): only the diffuse factor varies
#define __GL_LIGHT_POINT_DIFFUSE       2  // a point: only the diffuse factor varies

// What a colour given under GL_COLOR_MATERIAL changes, computed at validation: the tracked
// properties of the tracked faces become the colour times Unscale and, where the ambient or the
// emission is tracked, a face's scene colour becomes the colour times SceneFactor plus
// SceneBase.
#define __GL_TRACK_AMBIENT  0x1u
#define __GL_TRACK_DIFFUSE  0x2u
#define __GL_TRACK_SPECULAR 0x4u
#define __GL_TRACK_EMISSION 0x8u
struct __glColorMaterialMachine {
    void (*Track)(__glContextRec *ctx);  // applies the current colour
    GLfloat Unscale[4];
    GLfloat SceneFactor[2][4], SceneBase[2][4];
};

// Scene colour of one material face, on the colour scale.
struct __glMaterialMachine {
    GLfloat SceneColorR, SceneColorG, SceneColorB, SceneColorA;
};

struct __glLightMachine {
    __glLightSourceMachine source[8];
    __glLightLanes lanes[8];
    // The active lights of each kind, for slots without and with a specular material.
    GLint KindList[2][3][8];
    GLint KindCount[2][3];
    __glMaterialMachine material[2];
    __glColorMaterialMachine colorMaterial;
    GLfloat FoldedAmbientR, FoldedAmbientG, FoldedAmbientB;  // of the constant-factor lights
    GLint List[8];
    GLint NumberActive;
    GLint UseSlow;
    GLuint ProbeGroups;  // groups given eye coordinates and normals (counted, never read)
    // Raised whenever a face's material or scene colour may change other than by a colour
    // under colour material; a batch slot whose stamp is current already holds them but for
    // the tracked properties, which CopyMaterial gives every vertex.
    GLuint MaterialStamp;
    GLuint SlotMaterialStamp[2][__GL_BATCH_SLOTS];
    // Gives a lit vertex's batch slot the materials of the faces lit (chosen with the
    // colour-material record).
    void (*CopyMaterial)(__glContextRec *ctx, GLint slot);
    GLboolean SeparateSpecular;  // the specular term goes to the secondary colour
};

// Chooses CopyMaterial for the front and back faces' rows of tracked properties (0..4 as the
// colour-material modes ambient, diffuse, specular, emission, ambient and diffuse; 5 none).
void __glPickMaterialCopy(__glContextRec *ctx, GLint frontRow, GLint backRow);
// Stores the current colour into the colour-material property.
void __glChangeMaterialColor(__glContextRec *ctx);
// Rebuilds the colour-material record from the tracking mode, materials and light model.
void __glComputeColorMaterial(__glContextRec *ctx);
// Rebuilds the active-light list and the derived light state.
void __glValidateLighting(__glContextRec *ctx);
// Rebuilds KindList from the active lights' kinds.
void __glListLightKinds(__glLightMachine &lm);
// Rebuilds only the active-light list.
void LinkLights(__glContextRec *ctx);
// Scene colours of both faces from the stored materials and the light model.
void __glComputeSceneColors(__glContextRec *ctx);
// Specular lookup table for shininess s.
void __glBuildSpecularTable(GLubyte *table, GLfloat s);

// Integer colour conversion of the lighting, texture and fog setters.
GLfloat __glScaleColori(GLint c);
GLfloat __glClampColori(GLint c);
GLfloat __glClampAndScaleColori(GLint c);

// Parameter counts for display-list compilation; -GL_INVALID_ENUM for an unknown pname.
GLint __glLightfv_size(GLenum pname);
GLint __glLightiv_size(GLenum pname);
GLint __glMaterialfv_size(GLenum pname);
GLint __glMaterialiv_size(GLenum pname);
GLint __glLightModelfv_size(GLenum pname);
GLint __glLightModeliv_size(GLenum pname);
GLint __glTexGenfv_size(GLenum pname);
GLint __glTexGendv_size(GLenum pname);
GLint __glTexGeniv_size(GLenum pname);

// Lighting of the four batch slots of a group for the front or back face (writes FrontColor* /
// BackColor*).
void calcFrontLight(__glContextRec *ctx, GLint first);
void calcBackLight(__glContextRec *ctx, GLint first);
// Unit eye normals of the four slots of a group, and their eye coordinates where
// vertex.XformNeeds asks for them (no Has test).
void __glCalcEyeGroup(__glContextRec *ctx, GLint first);
// Sphere-map s and t of a slot.
void SphereGen(__glContextRec *ctx, GLint slot, GLfloat *st);

// Per-group completion procedures called by the primitive processors.
void calc_en(__glContextRec *ctx, GLint first);
void calc_ent(__glContextRec *ctx, GLint first);
void calc_enf(__glContextRec *ctx, GLint first);
void calc_enb(__glContextRec *ctx, GLint first);
void calc_enft(__glContextRec *ctx, GLint first);
void calc_enbt(__glContextRec *ctx, GLint first);
