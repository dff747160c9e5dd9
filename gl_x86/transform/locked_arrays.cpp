// Compiled vertex arrays. A record per locked element holds the batch words the primitive
// processors and the rasterizer read once a vertex is complete. Records are made the first
// time a draw reaches their element, in groups of four through the ordinary fetch entries,
// vertex processor and completion, and belong to a generation: any change the invalidation
// table marks as affecting them, other vertex needs, or a different current value for an
// attribute no array supplies starts a new one.
#include "transform/locked_arrays.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <initializer_list>

#include "context/context.h"

// The largest range kept: beyond it draws take the ordinary path.
#define __GL_LOCKED_MAX_ELEMENTS (1 << 20)

namespace {

#define OFF(a) (GLint) offsetof(__glVerticesMachine, a)
// Words every record starts with, at fixed places.
constexpr GLint kBase[] = {OFF(ClipX),      OFF(ClipY),       OFF(ClipZ),       OFF(ClipW),
                           OFF(ClipCode),   OFF(WindowX),     OFF(WindowY),     OFF(WindowZ),
                           OFF(WindowW),    OFF(FrontColorR), OFF(FrontColorG), OFF(FrontColorB),
                           OFF(FrontColorA)};
constexpr GLint kBaseWords = (GLint)(sizeof kBase / sizeof kBase[0]);
#undef OFF

// Moves one word between the batch and a record.
template <bool ToBatch>
inline void move(unsigned char *batch, GLuint *record) {
    if constexpr (ToBatch)
        memcpy(batch, record, sizeof(GLuint));
    else
        memcpy(record, batch, sizeof(GLuint));
}

// Copies the words of batch slot `slot` to or from a record: the base words, then the groups
// of neighbouring arrays the state adds.
template <bool ToBatch>
inline void copyRecord(const __glLockedVertices &c, unsigned char *batch, GLint slot, GLuint *r) {
    unsigned char *s = batch + sizeof(GLuint) * (size_t)slot;
#pragma GCC unroll 16
    for (GLint w = 0; w < kBaseWords; w++) move<ToBatch>(s + kBase[w], r + w);
    r += kBaseWords;
    // Counts read once: the moved words may alias anything. Groups are of one to four arrays.
    const GLint groups = c.groups;
    const size_t f = sizeof(__glBatchFloat);
    for (GLint g = 0; g < groups; g++) {
        unsigned char *d = s + c.group[g].offset;
        const GLint arrays = c.group[g].arrays;
        move<ToBatch>(d, r);
        if (arrays > 1) move<ToBatch>(d + f, r + 1);
        if (arrays > 2) move<ToBatch>(d + 2 * f, r + 2);
        if (arrays > 3) move<ToBatch>(d + 3 * f, r + 3);
        r += arrays;
    }
}

// Adds `arrays` neighbouring batch arrays from `first` on.
void addGroup(__glLockedVertices &c, const __glVerticesMachine &v, const void *first,
              GLint arrays) {
    const GLint offset = (GLint)((const unsigned char *)first - (const unsigned char *)&v);
    c.group[c.groups++] = {offset, arrays};
    c.words += arrays;
}

// The words of a record under the validated needs.
void chooseWords(__glContextRec *ctx, __glLockedVertices &c) {
    const GLuint needs = ctx->vertex.VapiNeeds;
    const __glVerticesMachine &v = ctx->vertices;
    c.words = kBaseWords;
    c.groups = 0;
    if ((ctx->primitive.CacheCurrentNeeds & __GL_PRIM_COMPLETION) || (needs & __GL_VAPI_USER_CLIP))
        addGroup(c, v, v.EyeX, 4);
    if (needs & __GL_VAPI_FRONT_MATERIAL) addGroup(c, v, v.BackColorR, 4);
    if (needs & (__GL_VAPI_FRONT_MATERIAL | __GL_VAPI_SECONDARY)) {
        addGroup(c, v, v.FrontSecondaryR, 3);
        addGroup(c, v, v.BackSecondaryR, 3);
    }
    if (needs & __GL_VAPI_FOG_COORD) addGroup(c, v, v.FogCoord, 1);
    if (needs & __GL_VAPI_EDGE) addGroup(c, v, v.Edge, 1);
    const GLuint units = __glTextureCoordUnits(ctx);
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
        if (units & (1u << u)) addGroup(c, v, v.*__glTextureArraysOf[u].s, 4);
}

void watch(__glLockedVertices &c, std::initializer_list<const GLfloat *> values) {
    for (const GLfloat *p : values) {
        c.watch[c.watchCount] = p;
        c.watched[c.watchCount++] = *p;
    }
}

// The current values the vertex processor copies for attributes no enabled array supplies,
// where the records keep what they give (texture units, secondary colour, fog coordinate).
void chooseWatch(__glContextRec *ctx, __glLockedVertices &c) {
    const rasState &s = ctx->state;
    const GLuint needs = ctx->vertex.VapiNeeds, units = __glTextureCoordUnits(ctx);
    c.watchCount = 0;
    if (!s.vertexArray_NormalArrayEnabled)
        watch(c, {&s.current_Normal_X, &s.current_Normal_Y, &s.current_Normal_Z});
    if (!s.vertexArray_ColorArrayEnabled)
        watch(c, {&s.current_Color_R, &s.current_Color_G, &s.current_Color_B, &s.current_Color_A,
                  &s.current_UserColor_R, &s.current_UserColor_G, &s.current_UserColor_B,
                  &s.current_UserColor_A});
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++) {
        const __glVec4 &t = s.current_Texture[u];
        if ((units & (1u << u)) && !s.vertexArray_TexCoordArrayEnabled[u])
            watch(c, {&t.X, &t.Y, &t.Z, &t.W});
    }
    if ((needs & __GL_VAPI_SECONDARY) && !s.vertexArray_SecondaryColorArrayEnabled)
        watch(c, {&s.current_Secondary_R, &s.current_Secondary_G, &s.current_Secondary_B});
    if ((needs & __GL_VAPI_FOG_COORD) && !s.vertexArray_FogCoordArrayEnabled)
        watch(c, {&s.current_FogCoord});
    c.edgeWatched = s.vertexArray_EdgeFlagArrayEnabled ? -1 : ctx->primitive.EdgeTag;
}

// The records of the generation still describe the vertices the pipeline would make now.
bool generationHolds(const __glContextRec *ctx, const __glLockedVertices &c) {
    if (c.stale || c.vapiNeeds != ctx->vertex.VapiNeeds) return false;
    for (GLint k = 0; k < c.watchCount; k++)
        if (memcmp(c.watch[k], &c.watched[k], sizeof(GLfloat)) != 0) return false;
    return c.edgeWatched < 0 || c.edgeWatched == ctx->primitive.EdgeTag;
}

void startGeneration(__glContextRec *ctx, __glLockedVertices &c) {
    c.stale = 0;
    if (++c.generation == 0) {
        memset(c.stamp, 0, sizeof(GLuint) * (size_t)c.capacity);
        c.generation = 1;
    }
    c.vapiNeeds = ctx->vertex.VapiNeeds;
    chooseWords(ctx, c);
    chooseWatch(ctx, c);
}

// The draw can use the records: they exist and the batch is written only by the vertex
// processor (no intake hint writes texture coordinates or colours into it directly).
bool usable(const __glContextRec *ctx) {
    const rasState &s = ctx->state;
    if (!ctx->vertexArray.locked.record || ctx->procTable != &ctx->immedTable) return false;
    if (s.opt_UseTempColor) return false;
    for (GLint u = 0; u < __GL_MAX_TEXTURE_UNITS; u++)
        if (s.opt_UseTempTex[u]) return false;
    return true;
}

// Makes the records of up to four elements (offsets in the locked range) in the clipper's
// first temporary group, which no primitive uses between vertices. Slots past the elements
// repeat the last one, so completion reads only real vertices.
void makeRecords(__glContextRec *ctx, const __glArrayStep *steps, GLint n, const GLint *elements,
                 GLint k) {
    __glLockedVertices &c = ctx->vertexArray.locked;
    __glPrimitiveMachine *pm = &ctx->primitive;
    const GLint slot = __GL_BATCH_FIRST_TEMP;
    const GLint savedVertex = pm->CurrentVertex, savedSize = pm->CallSize;
    pm->CurrentVertex = slot;
    pm->CallSize = slot + 5;  // never reached: no group processor runs
    const GLint first = ctx->vertexArray.lockFirst;
    for (GLint j = 0; j < 4; j++)
        __glRunArraySteps(ctx, steps, n, (int64_t)first + elements[j < k ? j : k - 1]);
    // Both faces, as the clipper completes them.
    if (pm->CacheCurrentNeeds & __GL_PRIM_COMPLETION) {
        ctx->asmProc_EWNT_Front(ctx, slot);
        ctx->asmProc_EWNT_Back(ctx, slot);
    }
    unsigned char *b = (unsigned char *)&ctx->vertices;
    for (GLint j = 0; j < k; j++)
        copyRecord<false>(c, b, slot + j, c.record + (size_t)elements[j] * (size_t)c.words);
    c.made += (GLuint)k;
    pm->CurrentVertex = savedVertex;
    pm->CallSize = savedSize;
}

// Makes the records the draw's elements lack; the current values are restored afterwards.
template <typename Elements>
void makeMissing(__glContextRec *ctx, const __glArrayStep *steps, GLint n, GLsizei count,
                 const Elements &element) {
    __glLockedVertices &c = ctx->vertexArray.locked;
    GLsizei v = 0;
    while (v < count && c.stamp[element(v)] == c.generation) v++;
    if (v == count) return;
    __glHeldCurrentValues held(ctx);
    GLint pending[4], k = 0;
    for (; v < count; v++) {
        const GLint e = element(v);
        if (c.stamp[e] == c.generation) continue;
        c.stamp[e] = c.generation;
        pending[k++] = e;
        if (k == 4) makeRecords(ctx, steps, n, pending, k), k = 0;
    }
    if (k) makeRecords(ctx, steps, n, pending, k);
}

// The vertex of element e (offset in the locked range) enters the batch as the vertex
// processor would leave it, complete.
inline void emitRecord(__glContextRec *ctx, const __glLockedVertices &c, GLint e) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    const GLint i = pm->CurrentVertex;
    copyRecord<true>(c, (unsigned char *)&ctx->vertices, i, c.record + (size_t)e * (size_t)c.words);
    ctx->vertices.Has[i] = __GL_HAS_FRONT | __GL_HAS_BACK | __GL_HAS_EYE;
    if (++pm->CurrentVertex >= pm->CallSize) pm->GroupProcessor(ctx);
}

// Elements [low, high] lie in the locked range and the draw may use the records.
bool drawsFromRecords(__glContextRec *ctx, int64_t low, int64_t high) {
    const __glVertexArrayMachine &m = ctx->vertexArray;
    if (!m.lockCount || low < m.lockFirst || high >= (int64_t)m.lockFirst + m.lockCount)
        return false;
    if (!usable(ctx)) return false;
    if (ctx->valid.All) validateAll(ctx);
    __glLockedVertices &c = ctx->vertexArray.locked;
    if (!generationHolds(ctx, c)) startGeneration(ctx, c);
    return true;
}

// Element v of the draw as an offset in the locked range.
template <typename Elements>
void drawRecords(__glContextRec *ctx, GLenum mode, const __glArrayStep *steps, GLint n,
                 GLsizei count, const Elements &element) {
    __glLockedVertices &c = ctx->vertexArray.locked;
    makeMissing(ctx, steps, n, count, element);
    ctx->procTable->Begin(ctx, mode);
    for (GLsizei v = 0; v < count; v++) emitRecord(ctx, c, element(v));
    ctx->procTable->End(ctx);
    c.reused += (GLuint)count;
}

template <typename T>
struct IndexList {
    const GLubyte *indices;
    int64_t first;
    GLint operator()(GLsizei v) const {
        T index;
        memcpy(&index, indices + sizeof(T) * (size_t)v, sizeof index);
        return (GLint)((int64_t)index - first);
    }
};

template <typename T>
bool drawIndexList(__glContextRec *ctx, GLenum mode, const __glArrayStep *steps, GLint n,
                   GLsizei count, const GLvoid *indices) {
    const IndexList<T> list = {(const GLubyte *)indices, 0};
    int64_t low = INT64_MAX, high = -1;
    for (GLsizei v = 0; v < count; v++) {
        const int64_t e = list(v);
        low = e < low ? e : low;
        high = e > high ? e : high;
    }
    if (!drawsFromRecords(ctx, low, high)) return false;
    drawRecords(ctx, mode, steps, n, count,
                IndexList<T>{(const GLubyte *)indices, ctx->vertexArray.lockFirst});
    return true;
}

struct Run {
    GLint start;
    GLint operator()(GLsizei v) const { return start + v; }
};

}  // namespace

bool __glDrawLockedElements(__glContextRec *ctx, GLenum mode, const __glArrayStep *steps, GLint n,
                            GLsizei count, GLenum type, const GLvoid *indices) {
    if (!ctx->vertexArray.lockCount || count == 0) return false;
    if (type == GL_UNSIGNED_BYTE)
        return drawIndexList<GLubyte>(ctx, mode, steps, n, count, indices);
    if (type == GL_UNSIGNED_SHORT)
        return drawIndexList<GLushort>(ctx, mode, steps, n, count, indices);
    return drawIndexList<GLuint>(ctx, mode, steps, n, count, indices);
}

bool __glDrawLockedRun(__glContextRec *ctx, GLenum mode, const __glArrayStep *steps, GLint n,
                       GLint first, GLsizei count) {
    if (!ctx->vertexArray.lockCount || count == 0) return false;
    if (!drawsFromRecords(ctx, first, (int64_t)first + count - 1)) return false;
    drawRecords(ctx, mode, steps, n, count, Run{first - ctx->vertexArray.lockFirst});
    return true;
}

// ---- locking --------------------------------------------------------------------------------

// Room for the records of count elements, kept for later locks; without it (too large a
// range, or no memory) draws take the ordinary path.
static void reserveRecords(__glContextRec *ctx, GLsizei count) {
    __glLockedVertices &c = ctx->vertexArray.locked;
    if (count <= c.capacity) return;
    __glFreeLockedVertices(ctx);
    if (count > __GL_LOCKED_MAX_ELEMENTS) return;
    c.stamp = (GLuint *)__glCalloc(ctx, (size_t)count, sizeof(GLuint));
    c.record = (GLuint *)__glMalloc(ctx, (size_t)count * __GL_LOCKED_MAX_WORDS * sizeof(GLuint));
    if (!c.stamp || !c.record) return __glFreeLockedVertices(ctx);
    c.capacity = count;
    c.generation = 0;
}

void __glFreeLockedVertices(__glContextRec *ctx) {
    __glLockedVertices &c = ctx->vertexArray.locked;
    __glFree(ctx, c.stamp);
    __glFree(ctx, c.record);
    c.stamp = nullptr, c.record = nullptr;
    c.capacity = 0;
}

void __glim_LockArraysEXT(__glContextRec *ctx, GLint first, GLsizei count) {
    __glVertexArrayMachine &m = ctx->vertexArray;
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (first < 0 || count <= 0) return __glSetError(ctx, GL_INVALID_VALUE);
    if (m.lockCount) return __glSetError(ctx, GL_INVALID_OPERATION);
    m.lockFirst = first;
    m.lockCount = count;
    reserveRecords(ctx, count);
    m.locked.stale = 1;
}

void __glim_UnlockArraysEXT(__glContextRec *ctx) {
    __glVertexArrayMachine &m = ctx->vertexArray;
    if (__glInsideBeginEnd(ctx) || !m.lockCount) return __glSetError(ctx, GL_INVALID_OPERATION);
    m.lockFirst = m.lockCount = 0;
    m.locked.stale = 1;
}
