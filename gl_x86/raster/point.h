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
// The initial GL_POINT_SIZE_MAX_ARB: the top of GL_POINT_SIZE_RANGE.
#define __GL_POINT_SIZE_MAX_DEFAULT 10.0f
// Whether the distance attenuation differs from (1, 0, 0).
bool __glPointAttenuated(const rasState *s);
// Whether points take the derived size: attenuated, or limited by the size range.
bool __glPointSizeDerived(const rasState *s);
// The size vertex v is drawn with under the attenuation, size limits and fade threshold; *fade
// gets the factor of its alpha.
GLfloat __glDerivedPointSize(__glContextRec *ctx, GLint v, GLfloat *fade);
