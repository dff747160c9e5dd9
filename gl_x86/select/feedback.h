// Feedback render mode and the render-mode switch.
#pragma once
#include "api/glcore.h"

struct __glFeedbackMachine {
    GLboolean overFlowed;  // a value did not fit; nothing more is written until restarted
    GLfloat *resultBase;   // the application's buffer; null until one is given
    GLfloat *result;       // next free word
    GLint resultLength;    // buffer size in floats
    GLenum type;           // GL_2D ... GL_4D_COLOR_TEXTURE
};

// Unordered procedures a render mode puts behind the 53 rasterization slots.
struct __glRenderModeProcs {
    void (*triangleFillFront)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*triangleFillBack)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*triangleLineFront)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*triangleLineBack)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*trianglePointFront)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*trianglePointBack)(__glContextRec *ctx, GLint a, GLint b, GLint c);
    void (*line)(__glContextRec *ctx, GLint a, GLint b);
    void (*point)(__glContextRec *ctx, GLint v);
};

// Overwrites all 53 rasterization slots: the ordered slots get the software fallbacks, the
// Unordered, line and point slots the given procedures.
void __glInstallRenderModeProcs(__glContextRec *ctx, const __glRenderModeProcs *procs);

// Installs the feedback procedures over the 53 rasterization slots.
void rasSetFeedbackProcs(__glContextRec *ctx);

// Feedback procedures, by batch slot. The Back forms serve back faces under two-sided
// lighting and report the back colour.
void __glFeedbackPoint(__glContextRec *ctx, GLint v);
void __glFeedbackLine(__glContextRec *ctx, GLint a, GLint b);
void __glFeedbackTriangleFill(__glContextRec *ctx, GLint a, GLint b, GLint c);
void __glFeedbackTriangleLine(__glContextRec *ctx, GLint a, GLint b, GLint c);
void __glFeedbackTrianglePoint(__glContextRec *ctx, GLint a, GLint b, GLint c);
void __glFeedbackTriangleFillBack(__glContextRec *ctx, GLint a, GLint b, GLint c);
void __glFeedbackTriangleLineBack(__glContextRec *ctx, GLint a, GLint b, GLint c);
void __glFeedbackTrianglePointBack(__glContextRec *ctx, GLint a, GLint b, GLint c);

// Feedback tokens of the pixel operations; `vertex` is the batch slot of the raster position.
void __glFeedbackBitmap(__glContextRec *ctx, GLint vertex);
void __glFeedbackDrawPixels(__glContextRec *ctx, GLint vertex);
void __glFeedbackCopyPixels(__glContextRec *ctx, GLint vertex);

// Appends one float to the feedback buffer.
void __glFeedbackTag(__glContextRec *ctx, GLfloat value);

// True when the feedback type reports texture coordinates and feedback mode is on.
bool __glFeedbackWantsTexture(const __glContextRec *ctx);
