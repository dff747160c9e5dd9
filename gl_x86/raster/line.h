// Software line rasterization: aliased and smooth lines, the stipple machine.
#pragma once
#include "api/glcore.h"
#include "context/state.h"  // __GL_MAX_TEXTURE_UNITS

// The line stipple machine, carried from one line to the next within a primitive, and the
// face of the polygon whose outline is being drawn.
struct __glLineMachine {
    GLint stipplePosition;  // current bit of the pattern, 0..15
    GLint repeat;           // pixels already drawn with the current bit
    GLboolean backFace;     // lines and points take the back colours (back-face outlines)
};

// Attributes carried along a line with their per-step changes.
struct LineAttributes {
    GLfloat dR, dG, dB, dA;
    GLfloat dz;
    GLfloat dfog;
    GLfloat R, G, B, A;  // 0..255 units
    GLfloat z;
    GLfloat f;                          // eye-space z for fog
    GLfloat coverage;                   // 0..1; 1 for aliased lines
    GLfloat SR, SG, SB, dSR, dSG, dSB;  // secondary colour, while the colour sum applies
    // texture coordinates times w' (interpolated linearly in window space) of units
    // 0 .. units - 1, and their steps
    GLint units;
    GLfloat s[__GL_MAX_TEXTURE_UNITS], t[__GL_MAX_TEXTURE_UNITS], q[__GL_MAX_TEXTURE_UNITS];
    GLfloat ds[__GL_MAX_TEXTURE_UNITS], dt[__GL_MAX_TEXTURE_UNITS], dq[__GL_MAX_TEXTURE_UNITS];
    GLfloat r[__GL_MAX_TEXTURE_UNITS], dr[__GL_MAX_TEXTURE_UNITS];
    GLint a, b;  // the line's vertex numbers
};

// One aliased pass: 16.16 fixed-point position and steps.
struct FastLineWalk {
    GLboolean yMajor;
    int32_t x, y;
    int32_t xStep, yStep;
    GLint count;
    LineAttributes attr;
};

// One smooth pass over a band of sub-sampled pixels.
struct SlowLineWalk {
    GLboolean yMajor;
    GLfloat halfWidth;
    GLfloat x, y;        // pass start, window units
    GLfloat sx, sy;      // +1 or -1 by the direction of the line
    GLfloat minorStep;   // minor-axis change per major step
    GLfloat steps;       // major steps of one pass
    GLfloat Xa, Ya;      // first vertex
    GLfloat dirx, diry;  // unit direction
    GLfloat length;
    GLboolean started;
    LineAttributes attr;
};

// Draws the line between batch vertices a and b (the lineUnordered slot).
void __glRenderLineUnordered(__glContextRec *ctx, GLint a, GLint b);
void __glRenderAliasLine(__glContextRec *ctx, GLint a, GLint b);
void __glRenderAntiAliasLine(__glContextRec *ctx, GLint a, GLint b);

// Walks and the per-pixel store (linedraw.cpp).
// The R, G, B, A colour arrays of the batch that lines and points take.
void lineColourArrays(const __glContextRec *ctx, const GLfloat *rgba[4]);
void lineSecondaryArrays(const __glContextRec *ctx, const GLfloat *rgb[3]);
void lineAttributesSetup(__glContextRec *ctx, GLint a, GLint b, GLfloat majorLength,
                         LineAttributes *attr);
void RenderFastLine(__glContextRec *ctx, FastLineWalk *walk);
// Moves the stipple on by n pixels.
void SkipLineStipple(__glContextRec *ctx, GLint n);
// Moves the walk n pixels on without drawing them: position, attributes and stipple.
void SkipFastLine(__glContextRec *ctx, FastLineWalk *walk, GLint n);
void RenderSlowLine(__glContextRec *ctx, SlowLineWalk *walk);
void LinePixel(__glContextRec *ctx, GLint x, GLint y, const LineAttributes *attr);

// Width and size rounding shared by lines and points (line.cpp).
#define __GL_MAX_ALIASED_WIDTH 1024.0f
GLfloat __glQuantizeSmoothWidth(GLfloat w);
GLint __glRoundAliasedWidth(GLfloat w);

// Restarts the stipple pattern: at glBegin and before each independent segment.
static inline void __glResetLineStipple(__glLineMachine *line) {
    line->stipplePosition = 0;
    line->repeat = 0;
}
