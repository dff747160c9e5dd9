// Selection render mode: the name stack and hit records.
#pragma once
#include "api/glcore.h"

#define __GL_NAME_STACK_DEPTH 128

struct __glSelectMachine {
    GLboolean hit;                        // a record is open for the current name stack
    GLuint stack[__GL_NAME_STACK_DEPTH];  // the name stack, bottom first
    GLuint *sp;                           // one past the top name
    GLboolean overFlowed;                 // a word did not fit; no more records are written
    GLuint *resultBase;                   // the application's buffer; null until one is given
    GLuint *result;                       // next free word
    GLint resultLength;                   // buffer size in words
    GLint hits;                           // records opened since the mode was entered
    GLuint *z;                            // minimum-depth word of the open record
};

// Installs the selection procedures over the 53 rasterization slots.
void rasSetSelectProcs(__glContextRec *ctx);

// Hits, by batch slot; each vertex's window depth widens the open record.
void __glSelectPoint(__glContextRec *ctx, GLint slot);
void __glSelectLine(__glContextRec *ctx, GLint a, GLint b);
void __glSelectTriangle(__glContextRec *ctx, GLint a, GLint b, GLint c);
// The hit operation for one depth already scaled to 0 ... 4294964992.
void __glSelectHit(__glContextRec *ctx, GLuint z);
// Window depth 0..1 scaled as hit records hold it.
GLuint __glSelectDepth(GLfloat windowZ);

// Render-mode switch helpers: restart on entry; the count glRenderMode returns on leaving.
void __glEnterSelectMode(__glContextRec *ctx);
GLint __glSelectResult(const __glContextRec *ctx);
