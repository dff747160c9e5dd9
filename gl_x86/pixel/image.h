// The pixel-rectangle operations: shared pieces used by glDrawPixels, glCopyPixels and glBitmap.
#pragma once
#include "api/glcore.h"

// True when the raster position is valid; false when it is not.
bool __glRasterPosValid(const __glContextRec *ctx);
// Fogs (when fog is on) and stores one pixel-rectangle fragment; colour in 0..255 units.
void __glDrawFragment(__glContextRec *ctx, GLint x, GLint y, GLfloat *colour, GLfloat z);
// The raster colour, 0..255 units.
void __glRasterColor(const __glContextRec *ctx, GLfloat colour[4]);
// Argument checks of glDrawPixels and glReadPixels: 1 when they pass, else 0 with the error
// recorded.
GLint __glCheckDrawPixelArgs(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                             GLenum type);
GLint __glCheckReadPixelArgs(__glContextRec *ctx, GLsizei width, GLsizei height, GLenum format,
                             GLenum type);
