#pragma once
#include "glcore.h"

struct __glFeedbackMachine {
    GLint reserved;
};

// Installs the feedback procedures over the 53 rasterization slots.
void rasSetFeedbackProcs(__glContextRec *ctx);

// Feedback tokens of the pixel operations; `vertex` is the batch slot of the raster position.
void __glFeedbackBitmap(__glContextRec *ctx, GLint vertex);
void __glFeedbackDrawPixels(__glContextRec *ctx, GLint vertex);
void __glFeedbackCopyPixels(__glContextRec *ctx, GLint vertex);
