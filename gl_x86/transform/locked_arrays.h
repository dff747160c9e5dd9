// Compiled vertex arrays: while arrays are locked, the vertices of the locked range are kept
// as the pipeline finished them (clip and window coordinates, clip codes, lit colours and
// generated texture coordinates), and later draws of the range copy them into the batch
// instead of fetching, transforming and lighting them again.
#pragma once
#include "api/glcore.h"

struct __glArrayStep;

// Batch words kept per vertex at most: clip, window and eye coordinates, clip code, both
// colours, both secondary colours, fog coordinate, edge flag and four texture units.
#define __GL_LOCKED_MAX_WORDS 45
// Groups of neighbouring arrays beyond the base words: eye coordinates, back colour, the two
// secondary colours, fog coordinate, edge flag and four texture units.
#define __GL_LOCKED_MAX_GROUPS 10
// Current values a record may depend on: normal, both colours, four units, secondary, fog.
#define __GL_LOCKED_MAX_WATCH 31

struct __glLockedVertices {
    GLint capacity;  // elements the storage holds (kept, and grown, across locks)
    GLuint *stamp;   // per element: the generation its record was made in
    GLuint *record;  // per element: `words` batch words
    GLuint generation;
    GLboolean stale;   // raised by __glInvalidate: the next draw starts a new generation
    GLuint vapiNeeds;  // the vertex needs the generation was made under
    GLint words;       // per record: fixed base words, then the groups' words
    GLint groups;      // runs of neighbouring batch arrays the state adds to the base
    struct {
        GLint offset, arrays;  // byte offset of the first array in the batch; how many
    } group[__GL_LOCKED_MAX_GROUPS];
    GLint watchCount;  // current values not supplied by an array, and the values they held
    const GLfloat *watch[__GL_LOCKED_MAX_WATCH];
    GLfloat watched[__GL_LOCKED_MAX_WATCH];
    GLint edgeWatched;    // the current edge flag, when no edge-flag array supplies it (else -1)
    GLuint made, reused;  // vertices put into records and copied from them (diagnostics)
};

// glDrawElements / glDrawArrays of a locked range: true when the draw was made from the
// records (the caller has checked the call and the arrays' limits and found the steps).
bool __glDrawLockedElements(__glContextRec *ctx, GLenum mode, const __glArrayStep *steps,
                            GLint steps_n, GLsizei count, GLenum type, const GLvoid *indices);
bool __glDrawLockedRun(__glContextRec *ctx, GLenum mode, const __glArrayStep *steps, GLint steps_n,
                       GLint first, GLsizei count);
void __glFreeLockedVertices(__glContextRec *ctx);
