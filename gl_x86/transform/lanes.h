// Four floats computed side by side: one SSE register where the target has SSE2, a plain array
// elsewhere. Comparisons give lane masks; select() picks per lane. NaN compares false, as in
// scalar code.
#pragma once
#include <math.h>

#include "api/glcore.h"

#ifdef __SSE2__
#include <emmintrin.h>

struct F4 {
    __m128 v;
};
struct M4 {
    __m128 m;
};

static inline F4 load4(const GLfloat *p) { return {_mm_loadu_ps(p)}; }
static inline void store4(GLfloat *p, F4 a) { _mm_storeu_ps(p, a.v); }
static inline F4 splat4(GLfloat x) { return {_mm_set1_ps(x)}; }
static inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
static inline F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
static inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
static inline F4 operator/(F4 a, F4 b) { return {_mm_div_ps(a.v, b.v)}; }
static inline F4 sqrt4(F4 a) { return {_mm_sqrt_ps(a.v)}; }
static inline M4 operator>(F4 a, F4 b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
static inline M4 operator<(F4 a, F4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
static inline F4 select4(M4 m, F4 a, F4 b) {
    return {_mm_or_ps(_mm_and_ps(m.m, a.v), _mm_andnot_ps(m.m, b.v))};
}

#else

struct F4 {
    GLfloat v[4];
};
struct M4 {
    bool m[4];
};

#define F4_LANES(expr)                         \
    F4 r;                                      \
    for (int k = 0; k < 4; k++) r.v[k] = expr; \
    return r;

static inline F4 load4(const GLfloat *p) { F4_LANES(p[k]) }
static inline void store4(GLfloat *p, F4 a) {
    for (int k = 0; k < 4; k++) p[k] = a.v[k];
}
static inline F4 splat4(GLfloat x) { F4_LANES(x) }
static inline F4 operator+(F4 a, F4 b) { F4_LANES(a.v[k] + b.v[k]) }
static inline F4 operator-(F4 a, F4 b) { F4_LANES(a.v[k] - b.v[k]) }
static inline F4 operator*(F4 a, F4 b) { F4_LANES(a.v[k] * b.v[k]) }
static inline F4 operator/(F4 a, F4 b) { F4_LANES(a.v[k] / b.v[k]) }
static inline F4 sqrt4(F4 a) { F4_LANES(sqrtf(a.v[k])) }
static inline F4 select4(M4 m, F4 a, F4 b) { F4_LANES(m.m[k] ? a.v[k] : b.v[k]) }
#undef F4_LANES
static inline M4 operator>(F4 a, F4 b) {
    M4 r;
    for (int k = 0; k < 4; k++) r.m[k] = a.v[k] > b.v[k];
    return r;
}
static inline M4 operator<(F4 a, F4 b) { return b > a; }

#endif

// Lanes below lo or NaN become lo; lanes above hi become hi.
static inline F4 clamp4(F4 a, F4 lo, F4 hi) { return select4(a > lo, select4(a < hi, a, hi), lo); }
