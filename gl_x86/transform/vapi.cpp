// Texture-coordinate intake, the vertex-intake hints and the vertex slots of the table.
#include "context/context.h"

// ---- table slots ----------------------------------------------------------------------------

void __glSetVertex3Slot(__glContextRec *ctx, __glVertex3Proc proc) {
    ctx->immedTable.Vertex3fv = proc;
}
void __glSetVertex4Slot(__glContextRec *ctx, __glVertex4Proc proc) {
    ctx->immedTable.Vertex4fv = proc;
}
__glVertex3Proc __glGetVertex3Slot(__glContextRec *ctx) { return ctx->immedTable.Vertex3fv; }
__glVertex4Proc __glGetVertex4Slot(__glContextRec *ctx) { return ctx->immedTable.Vertex4fv; }

// ---- texture coordinates --------------------------------------------------------------------

static inline void storeTex(__glContextRec *ctx, GLint unit, GLfloat s, GLfloat t, GLfloat r,
                            GLfloat q) {
    __glVec4 *c = &ctx->state.current_Texture[unit];
    c->X = s, c->Y = t, c->Z = r, c->W = q;
}

void __glim_TexCoord1fv(__glContextRec *ctx, GLfloat s) { storeTex(ctx, 0, s, 0, 0, 1); }
void __glim_TexCoord2fv(__glContextRec *ctx, GLfloat s, GLfloat t) { storeTex(ctx, 0, s, t, 0, 1); }
void __glim_TexCoord3fv(__glContextRec *ctx, GLfloat s, GLfloat t, GLfloat r) {
    storeTex(ctx, 0, s, t, r, 1);
}
void __glim_TexCoord4fv(__glContextRec *ctx, GLfloat s, GLfloat t, GLfloat r, GLfloat q) {
    storeTex(ctx, 0, s, t, r, q);
}

// Direct writes into the batch slot of the next vertex (vertex-intake hints on unit 0).
void __glim_TexCoord2_4Temp(__glContextRec *ctx, GLfloat s, GLfloat t) {
    GLint i = ctx->primitive.CurrentVertex;
    __glVerticesMachine *v = &ctx->vertices;
    v->TextureX[i] = s, v->TextureY[i] = t, v->TextureZ[i] = 0.0f, v->TextureW[i] = 1.0f;
}
void __glim_TexCoord2_3Temp(__glContextRec *ctx, GLfloat s, GLfloat t) {
    GLint i = ctx->primitive.CurrentVertex;
    __glVerticesMachine *v = &ctx->vertices;
    v->TextureX[i] = s, v->TextureY[i] = t, v->TextureZ[i] = 0.0f;
}
void __glim_TexCoord2_2Temp(__glContextRec *ctx, GLfloat s, GLfloat t) {
    GLint i = ctx->primitive.CurrentVertex;
    ctx->vertices.TextureX[i] = s, ctx->vertices.TextureY[i] = t;
}

// Unit of a multitexture target, or -1 for a target outside the units: OpenGL names no error
// for it, and the call changes nothing.
static inline GLint unitOf(GLenum target) {
    return __glNamesTextureUnit(target) ? (GLint)(target - GL_TEXTURE0_ARB) : -1;
}

void __glim_MultiTexCoord1fvARB(__glContextRec *ctx, GLenum target, GLfloat s) {
    GLint u = unitOf(target);
    if (u >= 0) storeTex(ctx, u, s, 0, 0, 1);
}
void __glim_MultiTexCoord2fvARB(__glContextRec *ctx, GLenum target, GLfloat s, GLfloat t) {
    GLint u = unitOf(target);
    if (u >= 0) storeTex(ctx, u, s, t, 0, 1);
}
void __glim_MultiTexCoord3fvARB(__glContextRec *ctx, GLenum target, GLfloat s, GLfloat t,
                                GLfloat r) {
    GLint u = unitOf(target);
    if (u >= 0) storeTex(ctx, u, s, t, r, 1);
}
void __glim_MultiTexCoord4fvARB(__glContextRec *ctx, GLenum target, GLfloat s, GLfloat t, GLfloat r,
                                GLfloat q) {
    GLint u = unitOf(target);
    if (u >= 0) storeTex(ctx, u, s, t, r, q);
}

void __glSetVapiOptProcs(__glContextRec *ctx) {
    const rasState *s = &ctx->state;
    void (*proc)(__glContextRec *, GLfloat, GLfloat) = __glim_TexCoord2fv;
    if (s->opt_UseTempTex[0])
        proc = s->opt_Tex2[0] ? __glim_TexCoord2_2Temp
                              : (s->opt_Tex3[0] ? __glim_TexCoord2_3Temp : __glim_TexCoord2_4Temp);
    ctx->immedTable.TexCoord2fv = proc;
}

// ---- vertex slots ---------------------------------------------------------------------------

// Placeholders: validation installs the vertex processor before the first primitive. A vertex
// reaching them (only possible outside glBegin/glEnd, where OpenGL leaves the effect undefined)
// is ignored.
void __glim_Vertex2fv(__glContextRec *, GLfloat, GLfloat) {}
void __glim_Vertex3fv(__glContextRec *, GLfloat, GLfloat, GLfloat) {}
void __glim_Vertex4fv(__glContextRec *, GLfloat, GLfloat, GLfloat, GLfloat) {}

// Vertex4fv handler until the four-component processor for the current needs is built.
void __glim_SafeVertex4(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    vapi_MakeTransformer(ctx, 4);
    __glGetVertex4Slot(ctx)(ctx, x, y, z, w);
}
