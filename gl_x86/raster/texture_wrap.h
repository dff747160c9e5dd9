// Texel addressing along one axis of a level: each wrap mode is a function of a coordinate and
// the level's size along the axis, for nearest filtering (one texel) and for linear filtering
// (two texels and the weight of the second). Indices -1 and n name the border: the stored
// border texels, or the border colour when the level has none. Any size works, powers of two or
// not.
#pragma once
#include "api/glcore.h"

// Coordinates far outside the image (or not numbers) are pulled in so that integer conversions
// stay defined; every wrap mode gives the same texels there.
static inline GLfloat rasTameCoord(GLfloat s) {
    if (!(s > -65536.0f)) return s != s ? 0.0f : -65536.0f;
    return s < 65536.0f ? s : 65536.0f;
}

// floor() of a tamed coordinate times a level size (well inside the integer range).
static inline GLint rasFloor(GLfloat v) {
    const GLint i = (GLint)v;
    return i - (v < (GLfloat)i ? 1 : 0);
}

static inline GLint rasClampIndex(GLint i, GLint lo, GLint hi) {
    return i < lo ? lo : (i > hi ? hi : i);
}

// i modulo n, in 0..n-1 for negative i too.
static inline GLint rasRepeatIndex(GLint i, GLint n) {
    if ((n & (n - 1)) == 0) return i & (n - 1);
    const GLint r = i % n;
    return r < 0 ? r + n : r;
}

// The two texels a linear sample reads along one axis and the weight of the second.
struct __glAxisTexels {
    GLint i0, i1;
    GLfloat a;
};

// The texel pair below and above u - 1/2 (u = s * n in texels).
static inline __glAxisTexels rasAxisPair(GLfloat u) {
    const GLint i = rasFloor(u - 0.5f);
    return {i, i + 1, u - 0.5f - (GLfloat)i};
}

// GL_REPEAT: the image tiles the plane.
static inline GLint rasNearestRepeat(GLfloat s, GLint n) {
    return rasRepeatIndex(rasFloor(s * (GLfloat)n), n);
}
static inline __glAxisTexels rasLinearRepeat(GLfloat s, GLint n) {
    __glAxisTexels x = rasAxisPair(s * (GLfloat)n);
    x.i0 = rasRepeatIndex(x.i0, n), x.i1 = rasRepeatIndex(x.i1, n);
    return x;
}

// GL_CLAMP: s is clamped to 0..1, so a linear sample at the edge is half border.
static inline GLint rasNearestClamp(GLfloat s, GLint n) {
    return rasClampIndex(rasFloor(s * (GLfloat)n), 0, n - 1);
}
static inline __glAxisTexels rasLinearClamp(GLfloat s, GLint n) {
    const GLfloat u = s * (GLfloat)n;
    return rasAxisPair(u < 0.0f ? 0.0f : (u > (GLfloat)n ? (GLfloat)n : u));
}

// GL_CLAMP_TO_EDGE: the edge texels continue outward; the border is never read.
static inline GLint rasNearestClampToEdge(GLfloat s, GLint n) { return rasNearestClamp(s, n); }
static inline __glAxisTexels rasLinearClampToEdge(GLfloat s, GLint n) {
    __glAxisTexels x = rasAxisPair(s * (GLfloat)n);
    x.i0 = rasClampIndex(x.i0, 0, n - 1), x.i1 = rasClampIndex(x.i1, 0, n - 1);
    return x;
}

// GL_CLAMP_TO_BORDER: the border continues outward.
static inline GLint rasNearestClampToBorder(GLfloat s, GLint n) {
    return rasClampIndex(rasFloor(s * (GLfloat)n), -1, n);
}
static inline __glAxisTexels rasLinearClampToBorder(GLfloat s, GLint n) {
    __glAxisTexels x = rasAxisPair(s * (GLfloat)n);
    x.i0 = rasClampIndex(x.i0, -1, n), x.i1 = rasClampIndex(x.i1, -1, n);
    return x;
}

// The same by the wrap mode of the axis (a tamed coordinate).
static inline GLint rasWrapNearest(GLenum mode, GLfloat s, GLint n) {
    switch (mode) {
    case GL_REPEAT: return rasNearestRepeat(s, n);
    case GL_CLAMP_TO_EDGE: return rasNearestClampToEdge(s, n);
    case GL_CLAMP_TO_BORDER: return rasNearestClampToBorder(s, n);
    default: return rasNearestClamp(s, n);
    }
}
static inline __glAxisTexels rasWrapLinear(GLenum mode, GLfloat s, GLint n) {
    switch (mode) {
    case GL_REPEAT: return rasLinearRepeat(s, n);
    case GL_CLAMP_TO_EDGE: return rasLinearClampToEdge(s, n);
    case GL_CLAMP_TO_BORDER: return rasLinearClampToBorder(s, n);
    default: return rasLinearClamp(s, n);
    }
}

struct __glTexture;
// The border colour as a texel of the base format `base` reads: the components the format lacks
// come out as its stored texels' do (luminance and intensity from red, alpha 1 where there is
// none), so the border matches the texels it is filtered with.
void rasBorderTexel(const __glTexture *tex, GLenum base, GLfloat out[4]);
