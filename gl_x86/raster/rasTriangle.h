// Software triangle setup and span walking.
#pragma once
#include "api/glcore.h"

// Window coordinates beyond this are not rasterized: no window reaches them, and the edge
// arithmetic of triangles and walks of smooth lines would overflow.
static const GLfloat rasMaxCoordinate = 16777216.0f;

void rasDrawTriangleFill(__glContextRec *ctx, GLint a, GLint b, GLint c, GLboolean back);
void rasDrawTriangleFillFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c);
void rasDrawTriangleFillBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c);
void rasDrawTriangleLineFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c);
void rasDrawTriangleLineBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c);
void rasDrawTrianglePointFrontUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c);
void rasDrawTrianglePointBackUnordered(__glContextRec *ctx, GLint a, GLint b, GLint c);
