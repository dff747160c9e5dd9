// Frame buffers: colour (front/back), depth, stencil and accumulation, rows bottom to top,
// and the per-row staging through which the scanline pipeline reads and writes.
#pragma once
#include "api/glcore.h"

struct __glBufferMachine {
    GLuint *ScanlineFB;    // colours computed for the current row
    GLuint *ScanlineFBIN;  // current contents of the draw buffer's row
    GLfloat *ScanlineA;    // accumulation row, 4 floats per pixel
    GLfloat *ScanlineZ;    // depth row
    GLubyte *ScanlineS;    // stencil row
    GLubyte *ScanlineV;    // valid mask: non-zero = the pixel is written
    GLint ScanlineY;
    GLint ScanlineX1, ScanlineX2;  // unused; kept for the layout add-ons are built against
    GLint LocX, LocY;
    GLint Height, Width;
    GLuint *ColorFront, *ColorBack;  // row 0 (the bottom row) of each colour buffer
    GLint ColorPitch;                // pixels from one colour row to the next (negative: top down)
    GLint ColorFrontExternal;        // the front buffer is the caller's memory, never freed
    GLfloat *Depth, *Accum;
    GLubyte *Stencil;
    GLint FullScreen;
    GLint ColorFrontHardware;
    GLint ColorBackEnabled, ColorBackHardware;
    GLint DepthEnabled, DepthHardware;
    GLint AccumEnabled, AccumHardware;
    GLint StencilEnabled, StencilHardware;
    GLfloat ColorScale_R, ColorScale_G, ColorScale_B, ColorScale_A;
    GLubyte OverridesDesktop;  // unused; kept for the layout add-ons are built against
    GLint bitsRed, bitsGreen, bitsBlue, bitsAlpha, bitsDepth, bitsStencil;
    GLint bitsAccumRed, bitsAccumGreen, bitsAccumBlue, bitsAccumAlpha;
    GLint Sized;              // set once the buffers have first taken a non-empty size
    GLuint *ScanlinePrimary;  // the row's colours before texturing, for units that combine them
};

// Sizes every buffer to width x height. If memory runs out the buffers are left empty
// (0 x 0, all pointers null) and GL_OUT_OF_MEMORY is recorded.
// Software colour buffers the draw buffer writes to (0, 1 or 2 of them).
int rasColorTargets(__glContextRec *ctx, GLuint *targets[2]);
// True when colour writes reach the front buffer (which the window shows row by row).
bool rasDrawsToFront(const __glContextRec *ctx);
void rasResizeBuffers(__glContextRec *ctx, GLint width, GLint height);
// Makes the caller's memory the front colour buffer (rowZero: the bottom row, pitch pixels to
// the next row up) and sizes the other buffers to width x height; a null rowZero returns to a
// front buffer the library owns. False when memory runs out (the buffers are then empty).
bool rasSetColorTarget(__glContextRec *ctx, GLuint *rowZero, GLint pitch, GLint width,
                       GLint height);
// The first pixel of row y of a colour buffer.
static inline GLuint *rasColorRow(const __glBufferMachine *b, GLuint *buffer, GLint y) {
    return buffer + (ptrdiff_t)y * b->ColorPitch;
}
// Frees every buffer the library owns and leaves a 0 x 0 size.
void rasFreeBuffers(__glContextRec *ctx);
// Prepares row buffer.ScanlineY for pixels [x1, x2); bits: the buffers the caller reads.
void rasLoadScanline(__glContextRec *ctx, GLbitfield bits, GLint x1, GLint x2);
// Writes row buffer.ScanlineY back; bits: the buffers the caller changed.
void rasStoreScanline(__glContextRec *ctx, GLbitfield bits, GLint x1, GLint x2);
// glClear's work.
void rasClearBuffers(__glContextRec *ctx, GLbitfield mask);
// Clears the rows [y0, y1) of the clear box.
void rasClearRows(__glContextRec *ctx, GLbitfield mask, GLint y0, GLint y1);
// The software colour buffer drawn into, or null.
GLuint *rasDrawColorBuffer(__glContextRec *ctx);
// Stores value into count consecutive 32-bit words at dst.
void memset_dword_f(void *dst, GLuint value, size_t count);
