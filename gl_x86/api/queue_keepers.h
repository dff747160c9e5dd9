// What each GL call does to queued rasterization (raster/rasThreads.h). Vertex and primitive
// intake, the matrices and the client arrays change nothing the rasterizer reads and leave the
// queue as it is, and so does glClear, which is queued itself or waits on its own. Calls that
// only set or read state the workers' snapshot holds (fragment operations, texture units and
// bindings, fog, scissor, draw buffer...) leave the queue running and have the next queued
// primitive take a new snapshot. Every other call waits for the worker threads first: those
// that reach the buffers, change texture objects or images, or that are not known here.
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

// Calls named prefix + anything: glFogf, glGetIntegerv, glIsEnabled.
constexpr const char *kStatePrefixes[] = {
    "Get",   "Is",      "Fog",     "Light",      "TexEnv",    "TexGen",
    "Blend", "Stencil", "Depth",   "PixelStore", "PixelMap",  "PixelTransfer",
    "Map1",  "Map2",    "MapGrid", "RasterPos",  "WindowPos", "PointParameter"};
constexpr const char *kStateNames[] = {"Enable",           "Disable",
                                       "AlphaFunc",        "ColorMask",
                                       "IndexMask",        "LogicOp",
                                       "ShadeModel",       "CullFace",
                                       "FrontFace",        "PolygonMode",
                                       "PolygonOffset",    "PolygonStipple",
                                       "LineWidth",        "LineStipple",
                                       "PointSize",        "Scissor",
                                       "Viewport",         "DepthRange",
                                       "DrawBuffer",       "ReadBuffer",
                                       "BindTexture",      "ActiveTexture",
                                       "ActiveTextureARB", "ClipPlane",
                                       "ColorMaterial",    "Hint",
                                       "ClearColor",       "ClearDepth",
                                       "ClearStencil",     "ClearIndex",
                                       "ClearAccum",       "PixelZoom",
                                       "PushAttrib",       "PushClientAttrib",
                                       "PopClientAttrib",  "NewList",
                                       "EndList",          "GenLists",
                                       "DeleteLists",      "ListBase",
                                       "GenTextures",      "AreTexturesResident",
                                       "SampleCoverage",   "FeedbackBuffer",
                                       "SelectBuffer",     "InitNames",
                                       "LoadName",         "PushName",
                                       "PopName",          "PassThrough"};

// Whether the call leaves the queue as it is (intake).
constexpr bool keeps(const char *name) {
    for (const char *f : kForms)
        if (startsWith(name, f, "0123456789bdfisuv")) return true;
    for (const char *n : kNames)
        if (same(name, n)) return true;
    return endsWith(name, "Pointer") || endsWith(name, "PointerEXT");
}

// Whether the call changes or reads only state the snapshot holds: the queue runs on.
constexpr bool restates(const char *name) {
    if (keeps(name)) return false;
    for (const char *p : kStatePrefixes)
        if (startsWith(name, p, nullptr)) return true;
    for (const char *n : kStateNames)
        if (same(name, n)) return true;
    return false;
}

// Whether the call waits for the workers first.
constexpr bool waits(const char *name) { return !keeps(name) && !restates(name); }

static_assert(keeps("Color3fv") && keeps("Vertex2f") && keeps("TexCoord2f") && keeps("End"));
static_assert(!keeps("ColorMask") && !keeps("ColorMaterial") && !keeps("IndexMask") &&
              !keeps("Scissor") && !keeps("ClearColor") && !keeps("BlendFunc") &&
              !keeps("GetPointerv") && !keeps("RenderMode"));
static_assert(restates("BlendFunc") && restates("Fogfv") && restates("GetIntegerv") &&
              restates("BindTexture") && restates("TexEnvi") && !restates("FogCoordfEXT") &&
              !restates("Vertex3f"));
// Texture objects and their images are read by queued work where they are: changing them waits.
static_assert(waits("TexParameteri") && waits("TexImage2D") && waits("TexSubImage2D") &&
              waits("CopyTexImage2D") && waits("DeleteTextures") && waits("PopAttrib") &&
              waits("PrioritizeTextures") && waits("ReadPixels") && waits("DrawPixels") &&
              waits("CopyPixels") && waits("Bitmap") && waits("Accum") && waits("Finish") &&
              waits("Flush") && waits("RenderMode") && waits(""));

}  // namespace __glQueueKeepers
