// glRect: an axis-aligned rectangle drawn as a polygon through the current dispatch table.
#include "context/context.h"
#include "api/handlers.h"

// Every entry point below converts its two opposite corners to GLfloat and passes them here, where
// they become one four-vertex polygon; inside an open glBegin the call only records an error.
static void drawRect(__glContextRec *ctx, GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return;
    }
    // The order walks the perimeter, so (0,0)-(2,1) gives (0,0), (2,0), (2,1), (0,1),
    // counter-clockwise; swapping just one coordinate pair reverses the winding and so which face
    // is front.
    const GLfloat corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    glBegin(GL_POLYGON);
    for (const GLfloat *c : corners) glVertex2fv(c);
    glEnd();
}

// Narrowing can round: the GLint 16777217 becomes 16777216.0f.
#define F(a) ((GLfloat)(a))
void __glim_Rectd(__glContextRec *c, GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) {
    drawRect(c, F(x1), F(y1), F(x2), F(y2));
}
void __glim_Rectf(__glContextRec *c, GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
    drawRect(c, x1, y1, x2, y2);
}
void __glim_Recti(__glContextRec *c, GLint x1, GLint y1, GLint x2, GLint y2) {
    drawRect(c, F(x1), F(y1), F(x2), F(y2));
}
void __glim_Rects(__glContextRec *c, GLshort x1, GLshort y1, GLshort x2, GLshort y2) {
    drawRect(c, F(x1), F(y1), F(x2), F(y2));
}
// In the vector forms a and b each hold one corner as x, y.
void __glim_Rectdv(__glContextRec *c, const GLdouble *a, const GLdouble *b) {
    drawRect(c, F(a[0]), F(a[1]), F(b[0]), F(b[1]));
}
void __glim_Rectfv(__glContextRec *c, const GLfloat *a, const GLfloat *b) {
    drawRect(c, a[0], a[1], b[0], b[1]);
}
void __glim_Rectiv(__glContextRec *c, const GLint *a, const GLint *b) {
    drawRect(c, F(a[0]), F(a[1]), F(b[0]), F(b[1]));
}
void __glim_Rectsv(__glContextRec *c, const GLshort *a, const GLshort *b) {
    drawRect(c, F(a[0]), F(a[1]), F(b[0]), F(b[1]));
}
#undef F
