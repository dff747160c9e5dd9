// Line clipping: the endpoints are moved onto each crossed plane, user planes first.
#include "context/context.h"
#include "primitive/polyclip.h"

// A line is cut against the planes its end points' clip codes name, then handed to lineUnordered.
// Each cut puts a new vertex in a batch temporary and redirects the local end index to it, so the
// original vertices stay intact for other primitives. User planes run first because only those
// cuts carry full eye coordinates along. A plane makes at most one vertex, so twelve planes fill
// at most twelve temporaries.
static const GLfloat linePlanes[6][4] = {{1, 0, 0, 1},  {0, 1, 0, 1},  {0, 0, 1, 1},
                                         {-1, 0, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}};

static inline double distance(const __glVerticesMachine *v, GLint plane, bool eye,
                              const rasState *s, GLint slot) {
    if (eye) {
        const __glVec4 &p = s->xform_EyeClipPlanes[plane];
        return (double)p.X * v->EyeX[slot] + (double)p.Y * v->EyeY[slot] +
               (double)p.Z * v->EyeZ[slot] + (double)p.W * v->EyeW[slot];
    }
    const GLfloat *p = linePlanes[plane];
    return (double)p[0] * v->ClipX[slot] + (double)p[1] * v->ClipY[slot] +
           (double)p[2] * v->ClipZ[slot] + (double)p[3] * v->ClipW[slot];
}

static inline void eyeLerp(__glVerticesMachine *v, GLint o, GLint i, GLint n, GLfloat t) {
    v->EyeX[n] = v->EyeX[i] + t * (v->EyeX[o] - v->EyeX[i]);
    v->EyeY[n] = v->EyeY[i] + t * (v->EyeY[o] - v->EyeY[i]);
    v->EyeZ[n] = v->EyeZ[i] + t * (v->EyeZ[o] - v->EyeZ[i]);
    v->EyeW[n] = v->EyeW[i] + t * (v->EyeW[o] - v->EyeW[i]);
}

// Cuts the segment (a, b) at one plane; false when both ends are outside it.
static bool clipAgainst(__glContextRec *ctx, GLint plane, bool eye, GLint *a, GLint *b, GLint *r) {
    __glVerticesMachine *v = &ctx->vertices;
    double da = distance(v, plane, eye, &ctx->state, *a);
    double db = distance(v, plane, eye, &ctx->state, *b);
    bool aOut = da < 0.0, bOut = db < 0.0;
    if (aOut && bOut) return false;
    if (!aOut && !bOut) return true;
    GLint *moved = aOut ? a : b;
    GLint inside = aOut ? *b : *a;
    double din = aOut ? db : da, dout = aOut ? da : db;
    // Measured from the inside end: distances 3 and -1 give t = 3 / 4. The divisor is above zero
    // because din is not negative and dout is.
    GLfloat t = (GLfloat)(din / (din - dout));
    // This call must fill the new slot's clip coordinates, as later planes and windowOf read them.
    ctx->methods.lineClipParam(ctx, *moved, inside, *r, t);
    if (eye) eyeLerp(v, *moved, inside, *r, t);
    *moved = (*r)++;
    return true;
}

static inline void windowOf(__glContextRec *ctx, GLint s) {
    __glVerticesMachine *v = &ctx->vertices;
    const __glViewportMachine &vp = ctx->viewport;
    GLfloat q = 1.0f / v->ClipW[s];
    v->WindowX[s] = (v->ClipX[s] * q) * vp.ScaleX + vp.CenterX;
    v->WindowY[s] = (v->ClipY[s] * q) * vp.ScaleY + vp.CenterY;
    v->WindowZ[s] = (v->ClipZ[s] * q) * vp.ScaleZ + vp.CenterZ;
    v->WindowW[s] = q;
}

void __glClipLine(__glContextRec *ctx, GLint a, GLint b) {
    const __glVerticesMachine *v = &ctx->vertices;
    // The codes of the original ends suffice throughout, since a cut only shortens the segment and
    // cannot make it cross another plane.
    GLuint orCode = v->ClipCode[a] | v->ClipCode[b];
    if (orCode) {
        GLint r = __GL_BATCH_FIRST_TEMP;
        for (GLint p = 0; p < 6; p++)
            if ((orCode & (__GL_CLIP_USER0 << p)) && !clipAgainst(ctx, p, true, &a, &b, &r)) return;
        // Bit k of the code belongs to row k of linePlanes.
        for (GLint k = 0; k < 6; k++)
            if ((orCode & (1u << k)) && !clipAgainst(ctx, k, false, &a, &b, &r)) return;
        windowOf(ctx, a);
        windowOf(ctx, b);
    }
    // An unclipped line arrives with the window coordinates its vertices already hold.
    ctx->procs.lineUnordered(ctx, a, b);
}
