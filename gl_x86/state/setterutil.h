// Small helpers shared by the state setters.
#pragma once
#include "context/context.h"

static inline GLfloat __glClamp01f(GLfloat v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
static inline bool __glIsCompareFunc(GLenum f) { return f >= GL_NEVER && f <= GL_ALWAYS; }
static inline GLboolean __glBool(GLboolean b) { return b ? GL_TRUE : GL_FALSE; }
