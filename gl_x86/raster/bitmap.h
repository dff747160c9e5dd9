// Bitmaps: the entry point unpacks, the render-bitmap method draws and moves the raster position.
#pragma once
#include "api/glcore.h"

// A bitmap's geometry; its image travels beside it as a tight bitmap, bottom row first,
// (width + 7) / 8 bytes a row, leftmost pixel in the most significant bit.
struct __glBitmap {
    GLint width, height;
    GLfloat Xbo, Ybo;  // origin offset (xorig, yorig)
    GLfloat Xbi, Ybi;  // raster-position increment (xmove, ymove)
};

// A new record holding the six values (release with __glFree), or null when memory is out.
__glBitmap *__glAllocBitmap(__glContextRec *ctx, GLsizei width, GLsizei height, GLfloat xorig,
                            GLfloat yorig, GLfloat xmove, GLfloat ymove);
// The render-bitmap method (methods.renderBitmap).
void __glRenderBitmap(__glContextRec *ctx, const __glBitmap *bitmap, const GLubyte *image);
