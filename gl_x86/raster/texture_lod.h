// Level of detail of texturing: the squared scale factor at a pixel and lambda from it, shared
// by every texturing path so that all choose the same levels.
#pragma once
#include <string.h>

#include "raster/rasScanline.h"
#include "texture/texture2.h"

// log2 of a positive normal float: the exponent and a quintic in the mantissa (error < 3e-5).
static inline GLfloat rasFastLog2(GLfloat x) {
    GLuint bits;
    memcpy(&bits, &x, 4);
    const GLfloat e = (GLfloat)((GLint)(bits >> 23) - 127);
    bits = (bits & 0x007FFFFFu) | 0x3F800000u;
    GLfloat m;
    memcpy(&m, &bits, 4);  // 1 <= m < 2
    const GLfloat f = m - 1.0f;
    return e + f * (1.44182550f +
                    f * (-0.70867891f + f * (0.41541119f + f * (-0.19440832f + f * 0.04587895f))));
}

// lambda = log2 of the scale factor, for the squared scale factor rho2; -1000 for none (or NaN),
// at most 1000.
static inline GLfloat rasTextureLambda(GLfloat rho2) {
    if (!(rho2 > 1e-30f)) return -1000.0f;
    if (rho2 > 1e30f) return 1000.0f;
    return 0.5f * rasFastLog2(rho2);
}

// Squared scale factor from the derivatives of u = W s / q and v = H t / q at a pixel where
// s / q = sq, t / q = tq and 1 / q = iq; H is 0 for one-dimensional textures.
static inline GLfloat rasTextureScale2(GLfloat sq, GLfloat tq, GLfloat iq,
                                       const __glTextureGradient &g, GLfloat W, GLfloat H) {
    const GLfloat dudx = W * iq * (g.dsdx - sq * g.dqwdx), dvdx = H * iq * (g.dtdx - tq * g.dqwdx);
    const GLfloat dudy = W * iq * (g.dsdy - sq * g.dqwdy), dvdy = H * iq * (g.dtdy - tq * g.dqwdy);
    const GLfloat ax = dudx * dudx + dvdx * dvdx, ay = dudy * dudy + dvdy * dvdy;
    return ax > ay ? ax : ay;
}

// The level-of-detail adjustments of one texture on one unit: the bias of the unit and the
// texture (their sum clamped to the largest bias) and the texture's range of lambda (within the
// range rasTextureLambda gives, so that any parameter values keep lambda finite).
struct __glLodRange {
    GLfloat bias, lo, hi;
};

static inline GLfloat rasClampf(GLfloat v, GLfloat lo, GLfloat hi) {
    return v > lo ? (v < hi ? v : hi) : lo;
}

static inline __glLodRange rasLodRange(GLfloat bias, GLfloat minLod, GLfloat maxLod) {
    const GLfloat m = __GL_MAX_TEXTURE_LOD_BIAS;
    return {rasClampf(bias, -m, m), rasClampf(minLod, -1000.0f, 1000.0f),
            rasClampf(maxLod, -1000.0f, 1000.0f)};
}

// lambda biased and clamped to the texture's range.
static inline GLfloat rasAdjustLambda(GLfloat lambda, const __glLodRange &r) {
    const GLfloat l = lambda + r.bias;
    const GLfloat low = l > r.lo ? l : r.lo;
    return low < r.hi ? low : r.hi;
}
