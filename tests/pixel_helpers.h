// Helpers of the pixel-path tests: encoding 8-bit levels in every pixel type.
#pragma once
#include <string.h>
#include <vector>
#include "raster_helpers.h"

// Bytes of one element of a pixel type.
static inline int elementBytes(GLenum type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return 2;
    default: return 4;
    }
}

// An odd 8-bit level k (colour k / 255) as an element of `type` that extracts to exactly k / 255
// and that a read of the stored level k gives back (within tolerance(type)).
static inline double encodeLevel(GLenum type, int k) {
    switch (type) {
    case GL_UNSIGNED_BYTE: return k;
    case GL_BYTE: return (k - 1) / 2;
    case GL_UNSIGNED_SHORT: return k * 257.0;
    case GL_SHORT: return (257.0 * k - 1) / 2;
    case GL_UNSIGNED_INT: return k * 16843009.0;
    case GL_INT: return (16843009.0 * k - 1) / 2;
    default: return k / 255.0;
    }
}

// Read-back precision: 32-bit integers go through single-precision colour values.
static inline double tolerance(GLenum type) {
    return type == GL_INT || type == GL_UNSIGNED_INT ? 1024.0 : type == GL_FLOAT ? 1e-7 : 0.0;
}

static inline void putElement(std::vector<unsigned char> &buf, size_t offset, GLenum type,
                              double v) {
    union {
        GLbyte b;
        GLubyte ub;
        GLshort s;
        GLushort us;
        GLint i;
        GLuint ui;
        GLfloat f;
    } u;
    switch (type) {
    case GL_BYTE: u.b = (GLbyte)v; break;
    case GL_UNSIGNED_BYTE: u.ub = (GLubyte)v; break;
    case GL_SHORT: u.s = (GLshort)v; break;
    case GL_UNSIGNED_SHORT: u.us = (GLushort)v; break;
    case GL_INT: u.i = (GLint)v; break;
    case GL_UNSIGNED_INT: u.ui = (GLuint)v; break;
    default: u.f = (GLfloat)v; break;
    }
    memcpy(&buf[offset], &u, (size_t)elementBytes(type));
}

static inline double getElement(const std::vector<unsigned char> &buf, size_t offset, GLenum type) {
    union {
        GLbyte b;
        GLubyte ub;
        GLshort s;
        GLushort us;
        GLint i;
        GLuint ui;
        GLfloat f;
    } u;
    memcpy(&u, &buf[offset], (size_t)elementBytes(type));
    switch (type) {
    case GL_BYTE: return u.b;
    case GL_UNSIGNED_BYTE: return u.ub;
    case GL_SHORT: return u.s;
    case GL_UNSIGNED_SHORT: return u.us;
    case GL_INT: return u.i;
    case GL_UNSIGNED_INT: return u.ui;
    default: return u.f;
    }
}

// Client-memory layout of an image under OpenGL's pack/unpack rules, computed independently.
struct Packing {
    int alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0;
    bool swap = false;
};

static inline size_t elementOffset(const Packing &p, int width, int groupSize, GLenum type, int col,
                                   int row, int element) {
    const int s = elementBytes(type);
    const int rowElems = groupSize * (p.rowLength > 0 ? p.rowLength : width);
    size_t stride = (size_t)rowElems * s;
    if (s < p.alignment) stride = (stride + p.alignment - 1) / p.alignment * p.alignment;
    return (size_t)(p.skipRows + row) * stride +
           (size_t)((p.skipPixels + col) * groupSize + element) * s;
}

static inline void swapElement(std::vector<unsigned char> &buf, size_t offset, GLenum type) {
    const int s = elementBytes(type);
    for (int k = 0; k < s / 2; k++) std::swap(buf[offset + k], buf[offset + s - 1 - k]);
}

static inline void setPacking(const Packing &p, bool pack) {
    glPixelStorei(pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, p.alignment);
    glPixelStorei(pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, p.rowLength);
    glPixelStorei(pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, p.skipRows);
    glPixelStorei(pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, p.skipPixels);
    glPixelStorei(pack ? GL_PACK_SWAP_BYTES : GL_UNPACK_SWAP_BYTES, p.swap);
}

// Raster-position tests draw with the identity-mapped projection of RasterTest.
struct PixelTest : RasterTest {
    void SetUp() override {
        RasterTest::SetUp();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    // Writes one colour into the draw buffer at (x, y).
    void put(int x, int y, GLuint bgra) { color()[y * width() + x] = bgra; }
    static GLuint bgra(int r, int g, int b, int a) {
        return (GLuint)b | ((GLuint)g << 8) | ((GLuint)r << 16) | ((GLuint)a << 24);
    }
    // RGBA bytes read back with glReadPixels.
    std::vector<GLubyte> readRGBA(int x, int y, int w, int h) {
        std::vector<GLubyte> v((size_t)w * h * 4, 0xEE);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
        return v;
    }
};
