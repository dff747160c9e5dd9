// The GL calls that leave queued rasterization running: vertex and primitive intake, the
// matrices and the client arrays, which change nothing the rasterizer reads, and glClear,
// which is queued itself or waits on its own. Every other call waits for the rasterizer's
// worker threads first (raster/rasThreads.h).
#pragma once

namespace __glQueueKeepers {

// Whether name is prefix followed by one of the characters of tails (any, for a null tails).
constexpr bool startsWith(const char *name, const char *prefix, const char *tails) {
    for (; *prefix; prefix++, name++)
        if (*name != *prefix) return false;
    if (!tails) return true;
    for (; *tails; tails++)
        if (*name == *tails) return true;
    return false;
}

constexpr bool same(const char *a, const char *b) {
    for (; *a && *a == *b; a++, b++) {}
    return *a == *b;
}

constexpr bool endsWith(const char *name, const char *suffix) {
    const char *n = name, *s = suffix;
    while (*n) n++;
    while (*s) s++;
    for (; s != suffix; s--, n--)
        if (n == name || n[-1] != s[-1]) return false;
    return true;
}

// Calls named prefix + a form letter or digit: glColor3f but not glColorMask.
constexpr const char *kForms[] = {"Color",
                                  "Normal",
                                  "TexCoord",
                                  "Vertex",
                                  "Index",
                                  "MultiTexCoord",
                                  "EdgeFlag",
                                  "Rect",
                                  "SecondaryColor",
                                  "FogCoord",
                                  "Material",
                                  "Rotate",
                                  "Scale",
                                  "Translate",
                                  "LoadMatrix",
                                  "MultMatrix",
                                  "LoadTransposeMatrix",
                                  "MultTransposeMatrix",
                                  "ArrayElement"};
constexpr const char *kNames[] = {"Clear",
                                  "Begin",
                                  "End",
                                  "CallList",
                                  "CallLists",
                                  "DrawArrays",
                                  "DrawElements",
                                  "DrawRangeElements",
                                  "DrawRangeElementsEXT",
                                  "MatrixMode",
                                  "LoadIdentity",
                                  "PushMatrix",
                                  "PopMatrix",
                                  "Ortho",
                                  "Frustum",
                                  "EnableClientState",
                                  "DisableClientState",
                                  "ClientActiveTextureARB",
                                  "ClientActiveTexture",
                                  "InterleavedArrays",
                                  "LockArraysEXT",
                                  "UnlockArraysEXT",
                                  "EdgeFlag",
                                  "ArrayElement"};

constexpr bool keeps(const char *name) {
    for (const char *f : kForms)
        if (startsWith(name, f, "0123456789bdfisuv")) return true;
    for (const char *n : kNames)
        if (same(name, n)) return true;
    return endsWith(name, "Pointer") || endsWith(name, "PointerEXT");
}

static_assert(keeps("Color3fv") && keeps("Vertex2f") && keeps("TexCoord2f") && keeps("End"));
static_assert(!keeps("ColorMask") && !keeps("ColorMaterial") && !keeps("IndexMask") &&
              !keeps("Scissor") && !keeps("ClearColor") && !keeps("BlendFunc") &&
              !keeps("GetPointerv") && !keeps("RenderMode"));

}  // namespace __glQueueKeepers
