// Attribute stacks: glPushAttrib/glPopAttrib and glPushClientAttrib/glPopClientAttrib.
#pragma once
#include "api/glcore.h"
#include "context/state.h"
#include "texture/texture2.h"

#define __GL_ATTRIB_STACK_DEPTH 16
#define __GL_BATCH_ARRAYS       87

// The four stack fields; slots hold __glAttribute / __glClientAttribute entries.
struct __glAttributeMachine {
    void *stack[__GL_ATTRIB_STACK_DEPTH];
    void **stackPointer;
    void *clientStack[__GL_ATTRIB_STACK_DEPTH];
    void **clientStackPointer;
};

// A server entry: the groups of `mask` saved at their own places in a copy of the state.
// The current edge flag and the raster position (slot 32 of every batch array) travel with
// the current group, each unit's bindings with the texture group.
struct __glAttribute {
    GLuint mask;
    rasState state;
    GLint edgeTag;
    GLuint rasterPos[__GL_BATCH_ARRAYS];
    __glSavedBinding textureBinding[__GL_MAX_TEXTURE_UNITS][__GL_SAVED_TARGETS];  // texture group
};

// A client entry: the pixel-store and vertex-array groups, likewise at their own places.
struct __glClientAttribute {
    GLuint mask;
    rasState state;
};

// Copies the server groups of mask (glPushAttrib bits) from src's state to dst's.
void __glCopyAttributes(__glContextRec *dst, __glContextRec *src, GLbitfield mask);

// Number of occupied entries of each stack.
GLint __glAttribStackDepth(const __glContextRec *ctx);
GLint __glClientAttribStackDepth(const __glContextRec *ctx);
