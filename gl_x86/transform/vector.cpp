// Matrix and vector helpers.
#include "transform/vector.h"
#include <math.h>
#include <string.h>
#include "transform/matrix.h"

void mathIdentityMatrix(GLfloat *m) {
    for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// memmove lets src and dst overlap, or be the same matrix.
void mathCopyMatrix(const GLfloat *src, GLfloat *dst) { memmove(dst, src, 16 * sizeof(GLfloat)); }

void mathMultMatrix3(const GLfloat *a, const GLfloat *b, GLfloat *d) {
    // The product is built in t and copied at the end; written straight into d, it would destroy
    // elements of a or b that later sums still read when they share storage.
    GLfloat t[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            GLfloat s = a[4 * i] * b[j];
            for (int k = 1; k < 4; k++) s += a[4 * i + k] * b[4 * k + j];
            t[4 * i + j] = s;
        }
    memcpy(d, t, sizeof t);
}

// Works one column of b at a time. The four old values of column j are read first, because each
// new value of that column needs all of them. The matrix a must not overlap b: the results of
// column 0 would alter the factors used for column 1.
void mathMultMatrix2(const GLfloat *a, GLfloat *b) {
    for (int j = 0; j < 4; j++) {
        const GLfloat c0 = b[j], c1 = b[4 + j], c2 = b[8 + j], c3 = b[12 + j];
        for (int i = 0; i < 4; i++)
            b[4 * i + j] =
                a[4 * i] * c0 + a[4 * i + 1] * c1 + a[4 * i + 2] * c2 + a[4 * i + 3] * c3;
    }
}

void mathTransposeMatrix2(const GLfloat *src, GLfloat *dst) {
    GLfloat t[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) t[4 * j + i] = src[4 * i + j];
    memcpy(dst, t, sizeof t);
}

// Row operations of the elimination; every value is stored as a float.
static void swapRows(GLfloat *m, int r, int s) {
    for (int j = 0; j < 4; j++) {
        GLfloat t = m[4 * r + j];
        m[4 * r + j] = m[4 * s + j];
        m[4 * s + j] = t;
    }
}

static void scaleRow(GLfloat *m, int r, GLfloat f) {
    for (int j = 0; j < 4; j++) m[4 * r + j] = m[4 * r + j] * f;
}

static void subtractRow(GLfloat *m, int r, int k, GLfloat f) {
    for (int j = 0; j < 4; j++) m[4 * r + j] = m[4 * r + j] - f * m[4 * k + j];
}

// Reduces a to the identity while d, which starts as the identity, receives the same row
// operations and so ends as the inverse. Both are local copies, which allows dst to be src.
void mathInvertMatrix2(const GLfloat *src, GLfloat *dst) {
    GLfloat a[16], d[16];
    memcpy(a, src, sizeof a);
    mathIdentityMatrix(d);
    for (int k = 0; k < 4; k++) {
        int p = k;
        // Takes the largest magnitude at or below the diagonal as pivot, which limits rounding
        // error and passes over a zero on the diagonal. If row k already holds it, p stays k and
        // the swaps change nothing.
        for (int r = k + 1; r < 4; r++)
            if (fabsf(a[4 * r + k]) > fabsf(a[4 * p + k])) p = r;
        swapRows(a, k, p);
        swapRows(d, k, p);
        const GLfloat pivot = a[4 * k + k];
        if (pivot == 0.0f) break;
        const GLfloat inv = 1.0f / pivot;
        scaleRow(a, k, inv);
        scaleRow(d, k, inv);
        for (int i = 0; i < 4; i++) {
            if (i == k) continue;
            // The factor is saved before the first subtraction, which clears this very element of
            // a; the same factor is still needed for d.
            const GLfloat f = a[4 * i + k];
            subtractRow(a, i, k, f);
            subtractRow(d, i, k, f);
        }
    }
    memcpy(dst, d, sizeof d);
}

// The comparison is exact, with no tolerance: a matrix that is off by one rounding step counts as
// not identity.
bool mathMatrixIsIdent(const GLfloat *m) {
    for (int i = 0; i < 16; i++)
        if (m[i] != ((i % 5 == 0) ? 1.0f : 0.0f)) return false;
    return true;
}

typedef GLfloat (__glExpandedMatrix::*__glExpandedSlot)[4];
// Entry 4 * i + j must name Mij, since __expandMatrix pairs this table with the source by position
// and repeats each element across four lanes.
static const __glExpandedSlot expandedSlots[16] = {
    &__glExpandedMatrix::M00, &__glExpandedMatrix::M01, &__glExpandedMatrix::M02,
    &__glExpandedMatrix::M03, &__glExpandedMatrix::M10, &__glExpandedMatrix::M11,
    &__glExpandedMatrix::M12, &__glExpandedMatrix::M13, &__glExpandedMatrix::M20,
    &__glExpandedMatrix::M21, &__glExpandedMatrix::M22, &__glExpandedMatrix::M23,
    &__glExpandedMatrix::M30, &__glExpandedMatrix::M31, &__glExpandedMatrix::M32,
    &__glExpandedMatrix::M33};

void __expandMatrix(__glExpandedMatrix *dst, const GLfloat *src) {
    for (int i = 0; i < 16; i++)
        for (int k = 0; k < 4; k++) (dst->*expandedSlots[i])[k] = src[i];
}

// d = M.v over the given inputs; x, y, z, w default as each variant states.
static void vecTimesMatrix(GLfloat *d, GLfloat x, GLfloat y, GLfloat z, GLfloat w, const GLfloat *m,
                           bool fourth) {
    // All four sums are finished before d is written, so d may share storage with v or m.
    GLfloat t[4];
    for (int j = 0; j < 4; j++) t[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + w * m[12 + j];
    d[0] = t[0];
    d[1] = t[1];
    d[2] = t[2];
    d[3] = fourth ? t[3] : 1.0f;
}

void mathVector4XMatrix(GLfloat *d, const GLfloat *v, const GLfloat *m) {
    vecTimesMatrix(d, v[0], v[1], v[2], v[3], m, true);
}
void mathVector4XMatrixW(GLfloat *d, const GLfloat *v, const GLfloat *m) {
    vecTimesMatrix(d, v[0], v[1], v[2], 1.0f, m, true);
}
void mathVector3XMatrix(GLfloat *d, const GLfloat *v, const GLfloat *m) {
    vecTimesMatrix(d, v[0], v[1], v[2], v[3], m, false);
}
void mathVector3XMatrixW(GLfloat *d, const GLfloat *v, const GLfloat *m) {
    vecTimesMatrix(d, v[0], v[1], v[2], 1.0f, m, false);
}
void mathVector2XMatrix(GLfloat *d, const GLfloat *v, const GLfloat *m) {
    vecTimesMatrix(d, v[0], v[1], 0.0f, 1.0f, m, true);
}
// In the two-component pair the W suffix selects d[3] = 1; the input w is 1 in both. In the other
// pairs W means that the input w is taken as 1.
void mathVector2XMatrixW(GLfloat *d, const GLfloat *v, const GLfloat *m) {
    vecTimesMatrix(d, v[0], v[1], 0.0f, 1.0f, m, false);
}

// Summed in double, where the square of a tiny or huge float neither vanishes nor overflows.
static double lengthSquared(const GLfloat *v) {
    return (double)v[0] * v[0] + (double)v[1] * v[1] + (double)v[2] * v[2];
}

static GLfloat scaleVector(const GLfloat *src, GLfloat *dst, GLfloat f) {
    dst[0] = src[0] * f;
    dst[1] = src[1] * f;
    dst[2] = src[2] * f;
    return f;
}

// For (3, 0, 4) the squared length is 25, the factor 0.2 and the result (0.6, 0, 0.8).
GLfloat mathVectorNormalize2(const GLfloat *src, GLfloat *dst) {
    const double l = lengthSquared(src);
    if (l <= 0.0) return scaleVector(src, dst, 0.0f);
    if (l == 1.0) return scaleVector(src, dst, 1.0f);
    return scaleVector(src, dst, (GLfloat)(1.0 / sqrt(l)));
}

GLfloat mathVectorNormalize1(GLfloat *v) { return mathVectorNormalize2(v, v); }

GLfloat mathVectorNormalizeAprox2(const GLfloat *src, GLfloat *dst) {
    const double ld = lengthSquared(src);
    if (ld <= 0.0) return scaleVector(src, dst, 0.0f);
    if (ld == 1.0) return scaleVector(src, dst, 1.0f);
    const GLfloat l = (GLfloat)ld;
    uint32_t bits;
    memcpy(&bits, &l, sizeof bits);
    // Halving and negating the exponent through the float's bit pattern gives a first estimate g
    // of 1 / sqrt(l).
    bits = 0x5F375A00u - (bits >> 1);
    GLfloat g;
    memcpy(&g, &bits, sizeof g);
    // Two Newton steps folded into one expression. With r = l*g*g and a = 3 - r, the first step
    // gives g*a/2; putting that into the second gives g*a/16 * (12 - r*a*a).
    const GLfloat r = l * g * g;
    const GLfloat a = 3.0f - r;
    const GLfloat f = a * (g * (1.0f / 16.0f)) * (12.0f - r * a * a);
    return scaleVector(src, dst, f);
}

GLfloat mathVectorNormalizeAprox1(GLfloat *v) { return mathVectorNormalizeAprox2(v, v); }

// The components are computed before any store, so d may be a or b.
void mathVectorCross3(const GLfloat *a, const GLfloat *b, GLfloat *d) {
    const GLfloat x = a[1] * b[2] - a[2] * b[1];
    const GLfloat y = a[2] * b[0] - a[0] * b[2];
    const GLfloat z = a[0] * b[1] - a[1] * b[0];
    d[0] = x;
    d[1] = y;
    d[2] = z;
}
