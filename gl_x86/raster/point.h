// Software point rasterization.
#pragma once
#include "api/glcore.h"

struct rasState;

// Draws the point at batch vertex v (the pointUnordered slot).
void rasRenderPoint(__glContextRec *ctx, GLint v);
void __glRenderAliasedPoint1(__glContextRec *ctx, GLint v);
// An n x n square, or a disc of diameter `size`; the alpha is multiplied by `fade`.
void __glRenderAliasedPointN(__glContextRec *ctx, GLint v, GLint n, GLfloat fade);
void __glRenderSmoothPoint(__glContextRec *ctx, GLint v, GLfloat size, GLfloat fade);

// Point parameters (point_params.cpp).
GLint __glPointParameterfv_size(GLenum pname);
// Whether the distance attenuation differs from (1, 0, 0).
bool __glPointAttenuated(const rasState *s);
// The size vertex v is drawn with under the attenuation, size limits and fade threshold; *fade
// gets the factor of its alpha.
GLfloat __glDerivedPointSize(__glContextRec *ctx, GLint v, GLfloat *fade);
