// Primitive processors. Each processor is composed when it is fetched: a loop for the type,
// instantiated for the needs bits the loop tests (flat, facing, completion), and a record of
// the mode pieces for each facing class. Inside the loop nothing tests GL state.
#include "codegen/prim_processor_x86.h"
#include "context/context.h"
#include "context/invalidate.h"
#include "primitive/polyclip.h"
#include <stdio.h>

// Turns vertex batches into back-end draw calls for the ten GL primitive types.
// calcPrimitiveProcessorNeeds reduces the current state to needs bits, and makePrimitiveProcessor
// looks those bits and the mode up in a small aged cache, filling a record on a miss. The chosen
// loop then walks the vertex slots, and each triangle or quad passes through primitive, which
// rejects it, sends it to the clipper or calls the mode piece of its facing class. Loops resume
// between batches through CurrentVertex, Count and CallSize in ctx->primitive, and they read
// pm->Current, which must point at the matching record before a loop runs.
enum { KIND_FILL = 0, KIND_LINE = 1, KIND_POINT = 2 };

// Steps through the ring used by fans, polygons and line loops. Slots 0 to 3 are passed once and 4
// to 11 repeat, so 3 goes to 4 and 11 goes back to 4, and the first vertex stays in slot 0 until
// the primitive ends.
static inline GLint succ(GLint i) { return i == 11 ? 4 : i + 1; }
// Strips need no lasting first vertex, so they use all 16 slots as a ring: 15 + 1 becomes 0.
static inline GLint mod16(GLint i) { return i & 15; }
// Completion works on aligned groups of four slots, named by their first slot: slots 4 to 7 all
// give 4.
static inline GLint groupOf(GLint slot) { return slot & ~3; }

// Completion for groups that need no eye coordinates, normals, texture coordinates or lighting.
void calc_(__glContextRec *, GLint) {}
// glEnd of GL_QUADS: each quad is drawn as its fourth vertex arrives; a partial one is dropped.
void popNop(__glContextRec *) {}

// ---- back-end slots by kind and face --------------------------------------------------------

struct TriGroup {
    // Member pointers rather than procs, so the tables stay constant while ctx->procs can be
    // refilled with other routines. The 3 variants are called where a run of triangles starts, the
    // 1 variants where a triangle follows one already drawn.
    __glTriangleProc __glDriverProcs::*base, __glDriverProcs::*odd3, __glDriverProcs::*odd1,
        __glDriverProcs::*even3, __glDriverProcs::*even1, __glDriverProcs::*fan3,
        __glDriverProcs::*fan1;
    // Kept apart because its type differs; clippedPrimitive hands it to the clipper, whose output
    // no longer follows slot order.
    __glTriangleUnorderedProc __glDriverProcs::*unordered;
};
#define G(p)                                                                                   \
    {                                                                                          \
        &__glDriverProcs::p, &__glDriverProcs::p##Odd3, &__glDriverProcs::p##Odd1,             \
            &__glDriverProcs::p##Even3, &__glDriverProcs::p##Even1, &__glDriverProcs::p##Fan3, \
            &__glDriverProcs::p##Fan1, &__glDriverProcs::p##Unordered                          \
    }
// Indexed by kind, then face, so the order of the rows must match KIND_FILL, KIND_LINE and
// KIND_POINT.
static constexpr TriGroup triGroups[3][2] = {{G(triangleFillFront), G(triangleFillBack)},
                                             {G(triangleLineFront), G(triangleLineBack)},
                                             {G(trianglePointFront), G(trianglePointBack)}};
#undef G

#define CALL(K, B, which, v)     (ctx->procs.*triGroups[K][B].which)(ctx, v)
// s is 3 at the start of a batch and after a clipped or rejected primitive, when the back end
// cannot build on the previous triangle. Once a triangle has been drawn it becomes 1, and the next
// one takes the shorter routine.
#define INDEXED(K, B, v3, v1, v) ((*s == 3) ? CALL(K, B, v3, v) : CALL(K, B, v1, v)), *s = 1

// ---- mode pieces ----------------------------------------------------------------------------

template <int K, bool B>
static void pieceTriangles(__glContextRec *ctx, GLint i, GLint, GLint, GLint, GLint *) {
    CALL(K, B, base, i);
}

// Draws strip triangles (i, j, k) whose order is already right. An edge belongs to the flag of the
// vertex it starts from, so the line and point forms rewrite flags to keep shared edges and
// corners from being drawn twice.
template <int K, bool B>
static void pieceStripOdd(__glContextRec *ctx, GLint i, GLint j, GLint k, GLint, GLint *s) {
    GLuint *e = ctx->vertices.Edge;
    if constexpr (K == KIND_FILL) {
        INDEXED(K, B, odd3, odd1, i);
    } else if constexpr (K == KIND_LINE) {
        // Only j -> k and k -> i are switched on. Edge i -> j is left to e[i], which is 1 on the
        // first triangle and 0 later, when the preceding even triangle has already drawn that
        // edge.
        e[j] = 1, e[k] = 1;
        CALL(K, B, odd3, i);
    } else {
        // On the first triangle e[i] is 1, so all three corners are drawn. Later e[i] is 0, and
        // copying it to j leaves only the new corner k.
        e[j] = e[i], e[k] = 1;
        CALL(K, B, odd3, i);
    }
}

// Draws the alternate strip triangles, whose corners run (i, k, j) to keep the winding of their
// neighbours.
template <int K, bool B>
static void pieceStripEven(__glContextRec *ctx, GLint i, GLint j, GLint k, GLint, GLint *s) {
    GLuint *e = ctx->vertices.Edge;
    if constexpr (K == KIND_FILL) {
        INDEXED(K, B, even3, even1, i);
    } else if constexpr (K == KIND_LINE) {
        // The edges here are i -> k, k -> j and j -> i. The last one is shared with the preceding
        // odd triangle, which has drawn it, so e[j] is 0.
        e[i] = 1, e[k] = 1, e[j] = 0;
        CALL(K, B, even3, i);
        // Vertex j becomes i of the next odd triangle, whose first edge is the k -> j edge just
        // drawn, so its flag has to be 0 on leaving.
        e[j] = 0;
    } else {
        e[i] = 0, e[j] = 0, e[k] = 1;
        CALL(K, B, even3, i);
    }
}

// Draws the fan triangle (0, i, j). The flag of slot 0 doubles as a marker for the first triangle:
// ignoreFirstEdgeFlag sets it once and this piece clears it, so it carries over between batches.
template <int K, bool B>
static void pieceFan(__glContextRec *ctx, GLint i, GLint j, GLint, GLint, GLint *s) {
    GLuint *e = ctx->vertices.Edge;
    if constexpr (K == KIND_LINE) e[i] = 1, e[j] = 1;
    // The first triangle draws the hub, i and j. After that e[0] is 0, and only the new corner j
    // is drawn.
    if constexpr (K == KIND_POINT) e[i] = e[0], e[j] = 1;
    INDEXED(K, B, fan3, fan1, i);
    // The next triangle's 0 -> i edge is this one's j -> 0 edge, so it must not be drawn again.
    if constexpr (K != KIND_FILL) e[0] = 0;
}

// Polygon fan triangles draw with the edge flags their loop has set.
template <int K, bool B>
static void piecePolygon(__glContextRec *ctx, GLint i, GLint, GLint, GLint, GLint *s) {
    INDEXED(K, B, fan3, fan1, i);
}

// Draws the quad in slots 0 to 3 as the fan triangles (0, 1, 2) and (0, 2, 3), ignoring the slot
// arguments because procQuads draws one quad at a time from slot 0.
template <int K, bool B>
static void pieceQuads(__glContextRec *ctx, GLint, GLint, GLint, GLint, GLint *) {
    GLuint *e = ctx->vertices.Edge;
    if constexpr (K == KIND_FILL) {
        CALL(K, B, fan3, 1);
        CALL(K, B, fan1, 2);
    } else {
        // The diagonal must stay invisible. It is 2 -> 0 in the first triangle, so e[2] is cleared
        // for that call. In the second it is 0 -> 2, so e[0] is cleared and e[2] gets its saved
        // value back for the real edge 2 -> 3.
        GLuint f = e[2];
        e[2] = 0;
        CALL(K, B, fan3, 1);
        e[0] = 0;
        e[2] = f;
        CALL(K, B, fan1, 2);
    }
}

// Splits the quad i, i + 1, m, k into an odd triangle (i, i + 1, k) and an even one on i + 1, k
// and m. The sum i + 1 needs no wrapping because procQuadStrip moves i in steps of two, so from an
// even start it is at most 14.
template <int K, bool B>
static void pieceQuadStrip(__glContextRec *ctx, GLint i, GLint, GLint k, GLint m, GLint *) {
    GLuint *e = ctx->vertices.Edge;
    if constexpr (K == KIND_LINE) {
        // Hides the diagonal i + 1 -> k. Edge i -> i + 1 follows e[i], which is 1 only for the
        // first quad, since later quads share that edge with the one before.
        e[i + 1] = 0, e[k] = 1;
        CALL(K, B, odd3, i);
        // Now the diagonal runs k -> i + 1, so k is the hidden start, while i + 1 -> m and m -> k
        // are outer edges.
        e[i + 1] = 1, e[m] = 1, e[k] = 0;
        CALL(K, B, even1, i + 1);
        // Vertex k is i of the next quad, and its edge k -> m has just been drawn.
        e[k] = 0;
    } else if constexpr (K == KIND_POINT) {
        // The first quad draws both i and i + 1 here; later quads have e[i] at 0 and draw neither.
        // The second call adds the new corners k and m.
        e[i + 1] = e[i], e[k] = 0;
        CALL(K, B, odd3, i);
        e[i + 1] = 0, e[k] = 1, e[m] = 1;
        CALL(K, B, even1, i + 1);
        e[k] = 0;
    } else {
        CALL(K, B, odd3, i);
        CALL(K, B, even1, i + 1);
    }
}
#undef INDEXED

#define PIECES(fn)                                                                              \
    {                                                                                           \
        {fn<0, false>, fn<0, true>}, {fn<1, false>, fn<1, true>}, { fn<2, false>, fn<2, true> } \
    }
// Indexed by kind and then by face, with the same order as triGroups.
typedef __glPrimModeProc PieceTable[3][2];
static const PieceTable piecesTriangles = PIECES(pieceTriangles);
static const PieceTable piecesStripOdd = PIECES(pieceStripOdd);
static const PieceTable piecesStripEven = PIECES(pieceStripEven);
static const PieceTable piecesFan = PIECES(pieceFan);
static const PieceTable piecesPolygon = PIECES(piecePolygon);
static const PieceTable piecesQuads = PIECES(pieceQuads);
static const PieceTable piecesQuadStrip = PIECES(pieceQuadStrip);
#undef PIECES

// ---- shared per-primitive steps -------------------------------------------------------------

static inline void complete(__glContextRec *ctx, GLint back, GLint slot) {
    // The Has bit makes completion run once per group and face, however many primitives share the
    // group. Repeating it would process results as if they were inputs, or at best waste the work,
    // so every caller goes through here.
    GLint g = groupOf(slot);
    GLuint bit = back ? __GL_HAS_BACK : __GL_HAS_FRONT;
    if (ctx->vertices.Has[g] & bit) return;
    ctx->vertices.Has[g] |= bit;
    (back ? ctx->asmProc_EWNT_Back : ctx->asmProc_EWNT_Front)(ctx, g);
}

// Facing class from the sign of the area: 0 positive, 1 negative, 2 zero (or not a number).
static inline GLint classOf(GLfloat p1, GLfloat p2) { return p1 > p2 ? 0 : (p1 < p2 ? 1 : 2); }

// Compares the two products of the cross product of b - a and c - a instead of subtracting them.
// For a = (0, 0), b = (1, 0), c = (0, 1) they are 1 and 0, giving class 0, counterclockwise with y
// upwards.
static inline GLint triangleClass(const __glVerticesMachine *v, GLint a, GLint b, GLint c) {
    GLfloat xa = v->WindowX[a], ya = v->WindowY[a];
    return classOf((v->WindowX[b] - xa) * (v->WindowY[c] - ya),
                   (v->WindowX[c] - xa) * (v->WindowY[b] - ya));
}

// Uses the cross product of the diagonals a-c and b-d, so the four corners must be given in order
// around the quad. The unit square taken counterclockwise gives 1 against -1, which is class 0.
static inline GLint quadClass(const __glVerticesMachine *v, GLint a, GLint b, GLint c, GLint d) {
    return classOf((v->WindowX[c] - v->WindowX[a]) * (v->WindowY[d] - v->WindowY[b]),
                   (v->WindowY[c] - v->WindowY[a]) * (v->WindowX[d] - v->WindowX[b]));
}

static void clippedPrimitive(__glContextRec *ctx, const __glPrimProcessor *rec, const GLint *list,
                             GLint n, GLuint orCode, bool compl_, const GLint *groups, GLint ng) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    // Both procs are set because facing is not decided before clipping. The back one uses the
    // front-face routines unless lighting is two-sided.
    pm->ClippedPolyProcFront = ctx->procs.*triGroups[rec->clipFrontKind][0].unordered;
    pm->ClippedPolyProcBack = ctx->procs.*triGroups[rec->clipBackKind][rec->clipBackFace].unordered;
    // For the same reason both faces are completed, and it must happen before the clipper
    // interpolates between the vertices.
    if (compl_)
        for (GLint g = 0; g < ng; g++) complete(ctx, 0, groups[g]), complete(ctx, 1, groups[g]);
    __glDoPolygonClip(ctx, list, n, orCode);
}

// One triangle or quad: trivial reject, clipping, facing, completion, the mode piece.
// `list` is the clip list; facing uses it in the same order.
template <bool Facing, bool Compl>
static inline void primitive(__glContextRec *ctx, const __glPrimProcessor *rec, const GLint *list,
                             GLint n, const GLint *groups, GLint ng, GLint piece, GLint i, GLint j,
                             GLint k, GLint m, GLint *s) {
    // orCode collects every plane that some vertex is outside of, andCode the planes that all of
    // them are outside of. Zero in orCode means nothing to clip; a bit left in andCode means
    // nothing can be visible.
    const __glVerticesMachine *v = &ctx->vertices;
    GLuint orCode = 0, andCode = ~0u;
    for (GLint q = 0; q < n; q++) orCode |= v->ClipCode[list[q]], andCode &= v->ClipCode[list[q]];
    if (orCode) {
        *s = 3;
        // Tested before facing because window positions are used only for primitives that lie
        // wholly inside.
        if (!andCode) clippedPrimitive(ctx, rec, list, n, orCode, Compl, groups, ng);
        return;
    }
    // Without Facing every primitive uses block 0. That is correct because the facing bit is left
    // out only when both faces have the same mode, neither is culled alone and lighting is off, so
    // the blocks are alike.
    GLint cls = 0;
    if constexpr (Facing)
        cls = n == 3 ? triangleClass(v, list[0], list[1], list[2])
                     : quadClass(v, list[0], list[1], list[2], list[3]);
    const __glPrimBlock &b = rec->block[cls];
    // A null piece marks a culled class. Returning here also saves the completion work, which is
    // done just for the face that is drawn.
    if (!b.draw[piece]) return;
    if constexpr (Compl)
        for (GLint g = 0; g < ng; g++) complete(ctx, b.back, groups[g]);
    b.draw[piece](ctx, i, j, k, m, s);
}

// ---- triangle-type loops --------------------------------------------------------------------

template <bool Flat, bool Facing, bool Compl>
static void procTriangles(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    const __glPrimProcessor *rec = pm->Current;
    GLint s = 3;
    // Three consecutive slots touch at most two groups, so completing those of i and i + 2 is
    // enough: for i = 3 they are groups 0 and 4. With 7 vertices, triangles start at 0 and 3 and
    // the seventh vertex is dropped.
    for (GLint i = 0; i + 2 < pm->CurrentVertex; i += 3) {
        if constexpr (Flat) pm->Provoking = i + 2;
        const GLint list[3] = {i, i + 1, i + 2}, groups[2] = {i, i + 2};
        primitive<Facing, Compl>(ctx, rec, list, 3, groups, 2, 0, i, i + 1, i + 2, 0, &s);
    }
    pm->CurrentVertex = 0;
}

// Strip bookkeeping on entry; false when the strip is still too short to draw.
static inline bool stripEnter(__glPrimitiveMachine *pm, GLint minimum) {
    // CurrentVertex is the next free slot, so 16 wraps to 0. The loops therefore test for equality
    // with it and not for less-than.
    pm->CurrentVertex = mod16(pm->CurrentVertex);
    pm->CallSize = pm->CurrentVertex + 4;
    return !(pm->Count == 0 && pm->CurrentVertex < minimum);
}

// Edge flags do not apply to strips and fans: the first vertex's flag is set once they draw
// (the pieces keep the flags of the later vertices).
static inline void ignoreFirstEdgeFlag(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    if (pm->Starting) ctx->vertices.Edge[0] = 1, pm->Starting = 0;
}

template <bool Flat, bool Facing, bool Compl>
static void procTriangleStrip(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    if (!stripEnter(pm, 3)) return;
    ignoreFirstEdgeFlag(ctx);
    const __glPrimProcessor *rec = pm->Current;
    // Count is the first slot of the next triangle to draw. With Count 0 and 8 vertices, triangles
    // 0 to 5 are drawn and Count becomes 6, where the next batch resumes.
    GLint s = 3, e = pm->Count - 1;
    // Parity restarts at 0 on each call, which gives the right winding only if the call resumes on
    // an even triangle, as it does when batches grow by an even number of vertices.
    for (GLint parity = 0;; parity ^= 1) {
        GLint i = mod16(e + 1), j = mod16(e + 2), k = mod16(e + 3);
        e = i;
        if (k == pm->CurrentVertex) break;
        if constexpr (Flat) pm->Provoking = k;
        const GLint groups[2] = {i, k};
        // The even list swaps j and k so that facing sees the same winding for the whole strip.
        const GLint odd[3] = {i, j, k}, even[3] = {i, k, j};
        primitive<Facing, Compl>(ctx, rec, parity ? even : odd, 3, groups, 2, parity, i, j, k, 0,
                                 &s);
    }
    pm->Count = e;
}

template <bool Flat, bool Facing, bool Compl>
static void procFan(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    if (pm->CurrentVertex <= 2) return;
    // Slot 12 does not exist in this ring, so new vertices go on from slot 4. By then the vertices
    // there have been used.
    if (pm->CurrentVertex == 12) pm->CurrentVertex = 4;
    pm->CallSize = pm->CurrentVertex + 4;
    ignoreFirstEdgeFlag(ctx);
    const __glPrimProcessor *rec = pm->Current;
    GLint s = 3, i = pm->Count;
    for (;;) {
        i = succ(i);
        GLint j = succ(i);
        if (j == pm->CurrentVertex) break;
        if constexpr (Flat) pm->Provoking = j;
        const GLint list[3] = {0, i, j}, groups[3] = {j, i, 0};
        primitive<Facing, Compl>(ctx, rec, list, 3, groups, 3, 0, i, j, 0, 0, &s);
    }
    // Stores one less than i because the loop begins with succ. Count 0 and 8 vertices draw (0, 1,
    // 2) to (0, 6, 7) and stop at i = 7, so Count is 6 and the next batch starts with (0, 7, 8).
    pm->Count = i - 1;
}

// A polygon is drawn as the fan (0, i, j), one triangle behind the newest vertex so that the
// last one is known: its edges are the polygon's boundary edges only (0 -> i on the first
// triangle, j -> 0 on the last, i -> j always), each under its starting vertex's flag. Flat
// shading takes the first vertex's colour.
template <bool Flat, bool Facing, bool Compl, bool AtEnd>
static void procPolygon(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    if (pm->CurrentVertex <= 2) return;
    if (pm->CurrentVertex == 12) pm->CurrentVertex = 4;
    pm->CallSize = pm->CurrentVertex + 4;
    const __glPrimProcessor *rec = pm->Current;
    GLuint *e = ctx->vertices.Edge;
    if constexpr (Flat) pm->Provoking = 0;
    GLint s = 3, i = pm->Count;
    for (;;) {
        i = succ(i);
        const GLint j = succ(i);
        if (j == pm->CurrentVertex) break;
        // Looks one vertex further than the fan loop. In a batch the triangle on the newest vertex
        // is held back, since more vertices may follow; only the end handler draws it, with its
        // closing edge.
        const bool last = succ(j) == pm->CurrentVertex;
        if (last && !AtEnd) break;
        // e[j] is cleared to hide the inner edge j -> 0 and then restored, because j is the next i
        // and its flag governs the boundary edge that starts there. In a pentagon the middle
        // triangle (0, 2, 3) thus draws only 2 -> 3.
        const GLuint closing = e[j];
        if (!last) e[j] = 0;
        if (i != 1) e[0] = 0;  // slot 1 holds the second vertex only
        const GLint list[3] = {0, i, j}, groups[3] = {j, i, 0};
        primitive<Facing, Compl>(ctx, rec, list, 3, groups, 3, 0, i, j, 0, 0, &s);
        e[j] = closing;
    }
    pm->Count = i - 1;
}

template <bool Flat, bool Facing, bool Compl>
static void procQuads(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    // Four vertices fill exactly one group, so a single completion covers the quad. CurrentVertex
    // is reset on either path, so the next quad starts at slot 0 again.
    if (pm->CurrentVertex >= 4) {
        GLint s = 3;
        if constexpr (Flat) pm->Provoking = 3;
        const GLint list[4] = {0, 1, 2, 3}, groups[1] = {0};
        primitive<Facing, Compl>(ctx, pm->Current, list, 4, groups, 1, 0, 0, 1, 2, 3, &s);
    }
    pm->CurrentVertex = 0;
}

template <bool Flat, bool Facing, bool Compl>
static void procQuadStrip(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    if (!stripEnter(pm, 4)) return;
    ignoreFirstEdgeFlag(ctx);
    const __glPrimProcessor *rec = pm->Current;
    // Each step moves two slots on, sharing k and m with the next quad. Count holds the first slot
    // of the next undrawn quad.
    GLint s = 3, e = pm->Count - 2;
    for (;;) {
        GLint i = mod16(e + 2), k = mod16(e + 4), m = mod16(e + 5);
        e = i;
        // Either comparison can end the loop: after 4 vertices k reaches CurrentVertex, and after
        // 5 it is m, so an odd last vertex is not drawn.
        if (m == pm->CurrentVertex || k == pm->CurrentVertex) break;
        if constexpr (Flat) pm->Provoking = m;
        // Vertices arrive in zigzag order, so m comes before k to run around the quad, as
        // quadClass and the clipper need.
        const GLint list[4] = {i, i + 1, m, k}, groups[2] = {i, m};
        primitive<Facing, Compl>(ctx, rec, list, 4, groups, 2, 0, i, i + 1, k, m, &s);
    }
    pm->Count = e;
}

// Cull-all processors keep only the batch bookkeeping.
static void cullAllReset(__glContextRec *ctx) { ctx->primitive.CurrentVertex = 0; }
// A minimum of 0 makes the length test irrelevant; the call is made only for its wrapping and
// CallSize update.
static void cullAllStrip(__glContextRec *ctx) { stripEnter(&ctx->primitive, 0); }
static void cullAllFan(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    if (pm->CurrentVertex == 12) pm->CurrentVertex = 4;
    pm->CallSize = pm->CurrentVertex + 4;
}

// ---- line and point loops -------------------------------------------------------------------

static inline void segment(__glContextRec *ctx, GLint later, GLint earlier, bool loop) {
    // line and lineLoop receive just the earlier slot, so the later one must be its successor in
    // the ring: mod16 for strips, succ for loops. A pair outside that order needs lineUnordered.
    const GLuint *code = ctx->vertices.ClipCode;
    GLuint orCode = code[later] | code[earlier];
    if (orCode) {
        // Clipped segments keep their direction, so joints and stipple match unclipped ones.
        if (!(code[later] & code[earlier])) __glClipLine(ctx, earlier, later);
        return;
    }
    if (loop)
        ctx->procs.lineLoop(ctx, earlier);
    else
        ctx->procs.line(ctx, earlier);
}

// A segment that is not wholly outside one plane is completed before it is drawn or clipped,
// so that clipped ends interpolate lit colours and generated coordinates.
template <bool Flat, bool Compl>
static void procLines(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    for (GLint i = 0; i + 1 < pm->CurrentVertex; i += 2) {
        if constexpr (Flat) pm->Provoking = i + 1;
        // i is even, so i and i + 1 share a group and one completion covers both ends.
        if constexpr (Compl)
            if (!(ctx->vertices.ClipCode[i] & ctx->vertices.ClipCode[i + 1])) complete(ctx, 0, i);
        __glResetLineStipple(&ctx->line);  // independent segments each restart the pattern
        segment(ctx, i + 1, i, false);
    }
    pm->CurrentVertex = 0;
}

template <bool Flat, bool Compl>
static void procLineStrip(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    if (!stripEnter(pm, 2)) return;
    // Count is the last vertex already reached, which also starts the next segment. With 8
    // vertices the segments 0-1 to 6-7 are drawn and Count becomes 7.
    GLint e = pm->Count, i = e;
    for (;;) {
        i = e;
        e = mod16(e + 1);
        if (e == pm->CurrentVertex) break;
        if constexpr (Flat) pm->Provoking = e;
        if constexpr (Compl)
            if (!(ctx->vertices.ClipCode[i] & ctx->vertices.ClipCode[e]))
                complete(ctx, 0, i), complete(ctx, 0, mod16(i + 1));
        segment(ctx, e, i, false);
    }
    pm->Count = i;
}

template <bool Flat, bool Compl>
static void procLineLoop(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    // Loops wrap to slot 4 where strips wrap to 0, because endLineLoop still needs the first
    // vertex in slot 0.
    if (pm->CurrentVertex == 12) pm->CurrentVertex = 4;
    pm->CallSize = pm->CurrentVertex + 4;
    GLint e = pm->Count, i = e;
    for (;;) {
        i = e;
        e = succ(i);
        if (e == pm->CurrentVertex) break;
        if constexpr (Flat) pm->Provoking = e;
        if constexpr (Compl)
            if (!(ctx->vertices.ClipCode[i] & ctx->vertices.ClipCode[e]))
                complete(ctx, 0, e), complete(ctx, 0, i);
        segment(ctx, e, i, true);
    }
    pm->Count = i;
}

template <bool Flat, bool Compl>
static void endLineLoop(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    GLint n = pm->CurrentVertex;
    // After a wrap, CurrentVertex 4 with Count 11 means the last vertex is in slot 11, so n
    // becomes 12. In a loop of only four vertices Count is at most 3 and n stays 4.
    if (n == 4 && n < pm->Count) n = 12;
    if (n <= 1) return;
    // Must be worked out before the call to procLineLoop, which can change CurrentVertex from 12
    // to 4.
    GLint last = n - 1;
    const GLuint *code = ctx->vertices.ClipCode;
    if constexpr (Compl)
        if (!(code[0] & code[last])) complete(ctx, 0, 0), complete(ctx, 0, last);
    // The pending segments first, then the closing one from the last vertex back to the first:
    // the stipple runs on around the loop and each joint pixel is drawn once.
    procLineLoop<Flat, Compl>(ctx);
    // The closing segment ends at the first vertex and takes its colour. This has to follow
    // procLineLoop, which sets Provoking for its own segments.
    if constexpr (Flat) pm->Provoking = 0;
    if (!(code[0] | code[last]))
        ctx->procs.lineUnordered(ctx, last, 0);
    else if (!(code[0] & code[last]))
        __glClipLine(ctx, last, 0);
}

template <bool Compl>
static void procPoints(__glContextRec *ctx) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    for (GLint i = 0; i < pm->CurrentVertex; i++) {
        // A point has no part left to clip: it is either inside all planes or skipped, and a
        // skipped one is not completed.
        if (ctx->vertices.ClipCode[i]) continue;
        if constexpr (Compl) complete(ctx, 0, i);
        ctx->procs.point(ctx, i);
    }
    pm->CurrentVertex = 0;
}

// ---- loop tables ----------------------------------------------------------------------------

typedef __glCtxProc LoopTable[2][2][2];  // [flat][facing][completion]
#define LOOPS(fn)                                              \
    {                                                          \
        {{fn<false, false, false>, fn<false, false, true>},    \
         {fn<false, true, false>, fn<false, true, true>}},     \
        {                                                      \
            {fn<true, false, false>, fn<true, false, true>}, { \
                fn<true, true, false>, fn<true, true, true>    \
            }                                                  \
        }                                                      \
    }
static const LoopTable loopsTriangles = LOOPS(procTriangles);
static const LoopTable loopsTriangleStrip = LOOPS(procTriangleStrip);
static const LoopTable loopsFan = LOOPS(procFan);
static const LoopTable loopsQuads = LOOPS(procQuads);
static const LoopTable loopsQuadStrip = LOOPS(procQuadStrip);
// The table macro needs templates with three flags, so these two wrappers fix AtEnd for the batch
// and end tables.
template <bool Flat, bool Facing, bool Compl>
static void procPolygonBatch(__glContextRec *ctx) {
    procPolygon<Flat, Facing, Compl, false>(ctx);
}
template <bool Flat, bool Facing, bool Compl>
static void procPolygonEnd(__glContextRec *ctx) {
    procPolygon<Flat, Facing, Compl, true>(ctx);
}
static const LoopTable loopsPolygon = LOOPS(procPolygonBatch);
static const LoopTable endsPolygon = LOOPS(procPolygonEnd);
#undef LOOPS

typedef __glCtxProc LineTable[2][2];  // [flat][completion]
#define LINES(fn)                                                                \
    {                                                                            \
        {fn<false, false>, fn<false, true>}, { fn<true, false>, fn<true, true> } \
    }
static const LineTable loopsLines = LINES(procLines);
static const LineTable loopsLineStrip = LINES(procLineStrip);
static const LineTable loopsLineLoop = LINES(procLineLoop);
static const LineTable endsLineLoop = LINES(endLineLoop);
#undef LINES

// ---- generators -----------------------------------------------------------------------------

static __glPrimProcessor *primStorage(__glContextRec *ctx) {
    // The block is allocated on first use and then shared by all slots. Records are rewritten in
    // place when a slot is reused.
    if (!ctx->primitive.CacheAllocation) {
        if (!ctx->primitiveTempProcessors)
            ctx->primitiveTempProcessors =
                (unsigned char *)__glCalloc(ctx, 1, __GL_PRIMITIVE_CACHE_BYTES);
        ctx->primitive.CacheAllocation = ctx->primitiveTempProcessors;
    }
    return (__glPrimProcessor *)ctx->primitive.CacheAllocation;
}

// Point is what remains when neither the fill nor the line bit of that face is set.
static GLint kindOf(GLuint needs, GLuint fill, GLuint line) {
    return (needs & fill) ? KIND_FILL : ((needs & line) ? KIND_LINE : KIND_POINT);
}

// Fills the facing blocks of a triangle-type processor from the needs.
static void composeBlocks(__glPrimProcessor *rec, GLuint needs, const PieceTable &first,
                          const PieceTable &second) {
    GLint fk = kindOf(needs, __GL_PRIM_FRONT_FILL, __GL_PRIM_FRONT_LINE);
    GLint bk = kindOf(needs, __GL_PRIM_BACK_FILL, __GL_PRIM_BACK_LINE);
    // The back block uses back-face routines and back completion only under two-sided lighting.
    // Otherwise it keeps its own polygon mode but draws with the front-face routines.
    GLint twoSided = (needs & __GL_PRIM_TWO_SIDED) ? 1 : 0;
    __glPrimBlock front = {{first[fk][0], second[fk][0]}, 0};
    __glPrimBlock back = {{first[bk][twoSided], second[bk][twoSided]}, twoSided};
    __glPrimBlock culled = {{nullptr, nullptr}, 0};
    if (needs & __GL_PRIM_CULL_FRONT) front = culled;
    if (needs & __GL_PRIM_CULL_BACK) back = culled;
    // Blocks are indexed by the sign of the area, so the front-face direction is resolved here
    // once. With counterclockwise fronts and back culling, block 0 is the front block and blocks 1
    // and 2 are culled.
    bool ccw = (needs & __GL_PRIM_CCW) != 0;
    rec->block[0] = ccw ? front : back;
    rec->block[1] = ccw ? back : front;
    // Zero area has no usable facing: it is dropped if either face is culled and otherwise drawn
    // as a back face.
    rec->block[2] = (needs & (__GL_PRIM_CULL_FRONT | __GL_PRIM_CULL_BACK)) ? culled : back;
    rec->clipFrontKind = fk;
    rec->clipBackKind = bk;
    rec->clipBackFace = twoSided;
}

// `ends` is the end handler's table when it differs from the loop's.
static GLint makeTriangleType(__glContextRec *ctx, GLuint needs, GLint slot, GLint mode,
                              const LoopTable &loops, __glCtxProc cullAll, const PieceTable &first,
                              const PieceTable &second, const LoopTable *ends = nullptr) {
    __glPrimProcessor *rec = &primStorage(ctx)[slot];
    rec->needs = needs;
    rec->mode = mode;
    composeBlocks(rec, needs, first, second);
    const GLint flat = (needs & __GL_PRIM_FLAT) ? 1 : 0,
                facing = (needs & __GL_PRIM_FACING) ? 1 : 0,
                compl_ = (needs & __GL_PRIM_COMPLETION) ? 1 : 0;
    // Culling both faces leaves just slot bookkeeping. Otherwise a joined processor supplies both
    // entry and end if there is one, and the loop tables supply them if the join returns zero.
    if (needs & __GL_PRIM_CULL_ALL)
        rec->entry = rec->end = cullAll;
    else if (!__glJoinPrimitiveProcessor(ctx, needs, mode, slot, &rec->entry, &rec->end))
        rec->entry = loops[flat][facing][compl_],
        rec->end = ends ? (*ends)[flat][facing][compl_] : rec->entry;
    ctx->primitive.CacheProcessPtrs[slot] = rec->entry;
    return (GLint)sizeof(*rec);
}

static GLint makeLineType(__glContextRec *ctx, GLuint needs, GLint slot, GLint mode,
                          const LineTable &loops, const LineTable *ends) {
    __glPrimProcessor *rec = &primStorage(ctx)[slot];
    rec->needs = needs;
    rec->mode = mode;
    GLint flat = (needs & __GL_PRIM_FLAT) ? 1 : 0, compl_ = (needs & __GL_PRIM_COMPLETION) ? 1 : 0;
    rec->entry = loops[flat][compl_];
    rec->end = ends ? (*ends)[flat][compl_] : rec->entry;
    ctx->primitive.CacheProcessPtrs[slot] = rec->entry;
    return (GLint)sizeof(*rec);
}

// The format must take exactly one unsigned value.
static void announce(__glContextRec *ctx, const char *format, GLuint needs) {
    if (ctx->info.debugOther) fprintf(stderr, format, needs);
}

GLint makePointsProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_POINTS Processor Needs = %x \n", needs);
    __glPrimProcessor *rec = &primStorage(ctx)[slot];
    rec->needs = needs;
    rec->mode = GL_POINTS;
    rec->entry = rec->end = (needs & __GL_PRIM_COMPLETION) ? procPoints<true> : procPoints<false>;
    ctx->primitive.CacheProcessPtrs[slot] = rec->entry;
    return (GLint)sizeof(*rec);
}
GLint makeLinesProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_LINES Processor Needs = %x \n", needs);
    return makeLineType(ctx, needs, slot, GL_LINES, loopsLines, nullptr);
}
GLint makeLineLoopProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_LINE_LOOP Processor Needs = %x \n", needs);
    return makeLineType(ctx, needs, slot, GL_LINE_LOOP, loopsLineLoop, &endsLineLoop);
}
GLint makeLineStripProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_LINE_STRIP Processor Needs = %x \n", needs);
    return makeLineType(ctx, needs, slot, GL_LINE_STRIP, loopsLineStrip, nullptr);
}
GLint makeTrianglesProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_TRIANGLES Needs = %x \n", needs);
    return makeTriangleType(ctx, needs, slot, GL_TRIANGLES, loopsTriangles, cullAllReset,
                            piecesTriangles, piecesTriangles);
}
GLint makeTriangleStripProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_TRIANGLE_STRIP Needs = %x \n", needs);
    return makeTriangleType(ctx, needs, slot, GL_TRIANGLE_STRIP, loopsTriangleStrip, cullAllStrip,
                            piecesStripOdd, piecesStripEven);
}
GLint makeFanProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_TRIANGLE_FAN Needs = %x \n", needs);
    return makeTriangleType(ctx, needs, slot, GL_TRIANGLE_FAN, loopsFan, cullAllFan, piecesFan,
                            piecesFan);
}
GLint makePolygonProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_POLYGON Needs = %x \n", needs);
    return makeTriangleType(ctx, needs, slot, GL_POLYGON, loopsPolygon, cullAllFan, piecesPolygon,
                            piecesPolygon, &endsPolygon);
}
GLint makeQuadsProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_QUADS Needs = %x \n", needs);
    return makeTriangleType(ctx, needs, slot, GL_QUADS, loopsQuads, cullAllReset, piecesQuads,
                            piecesQuads);
}
GLint makeQuadStripProcessor(__glContextRec *ctx, GLuint needs, GLint slot) {
    announce(ctx, "GLDebug libVexa: GL_QUAD_STRIP Needs = %x \n", needs);
    return makeTriangleType(ctx, needs, slot, GL_QUAD_STRIP, loopsQuadStrip, cullAllStrip,
                            piecesQuadStrip, piecesQuadStrip);
}

typedef GLint (*Generator)(__glContextRec *ctx, GLuint needs, GLint slot);
// Indexed directly by the GL mode, so the order must follow GL_POINTS = 0 to GL_POLYGON = 9, and
// mode must lie in that range.
static const Generator generators[10] = {makePointsProcessor,    makeLinesProcessor,
                                         makeLineLoopProcessor,  makeLineStripProcessor,
                                         makeTrianglesProcessor, makeTriangleStripProcessor,
                                         makeFanProcessor,       makeQuadsProcessor,
                                         makeQuadStripProcessor, makePolygonProcessor};

void makePrimitiveProcessor(__glContextRec *ctx, GLint mode) {
    __glPrimitiveMachine *pm = &ctx->primitive;
    // Every slot ages by one per call and the slot used goes back to 0, so the highest age marks
    // the least recently used one.
    for (int s = 0; s < __GL_PRIM_CACHE_SLOTS; s++) pm->CacheAge[s]++;
    // The mode sits in the top eight bits, so needs must stay below bit 24. GL_TRIANGLES, mode 4,
    // adds 0x04000000.
    GLuint key = pm->CacheCurrentNeeds | ((GLuint)mode << 24);
    GLint hit = -1;
    for (int s = 0; s < __GL_PRIM_CACHE_SLOTS && hit < 0; s++)
        if (pm->CacheCode[s] == key) hit = s;
    if (hit < 0) {
        // On a miss the oldest slot is replaced, the lowest one on a tie, and its record is
        // refilled before it is read below.
        hit = 0;
        for (int s = 1; s < __GL_PRIM_CACHE_SLOTS; s++)
            if (pm->CacheAge[s] > pm->CacheAge[hit]) hit = s;
        pm->CacheCode[hit] = key;
        generators[mode](ctx, pm->CacheCurrentNeeds, hit);
    }
    pm->CacheAge[hit] = 0;
    __glPrimProcessor *rec = &primStorage(ctx)[hit];
    pm->CacheRecord[mode] = rec;
    pm->CacheProcess[mode] = pm->CacheProcessPtrs[hit];
    // Quads alone need nothing at the end, because procQuads draws each one as soon as it is
    // complete.
    pm->CacheEnd[mode] = mode == GL_QUADS ? popNop : rec->end;
}

// ---- needs ----------------------------------------------------------------------------------

GLuint calcPrimitiveProcessorNeeds(__glContextRec *ctx) {
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
    const rasState *s = &ctx->state;
    GLuint needs = 0;
    bool cull = s->poly_CullFaceEnabled;
    bool lighting = s->light_LightingEnabled;
    if (cull && s->poly_Cull == GL_FRONT_AND_BACK) needs |= __GL_PRIM_CULL_ALL;
    // Facing is needed when the two faces can be treated differently. Culling both is left out,
    // since its processors never look at a triangle.
    bool facing = (cull && (s->poly_Cull == GL_FRONT || s->poly_Cull == GL_BACK)) ||
                  s->poly_FrontMode != s->poly_BackMode || lighting;
    if (facing) {
        needs |= __GL_PRIM_FACING;
        if (cull && s->poly_Cull == GL_FRONT) needs |= __GL_PRIM_CULL_FRONT;
        if (cull && s->poly_Cull == GL_BACK) needs |= __GL_PRIM_CULL_BACK;
    }
    if (s->poly_FrontFaceDirection == GL_CCW) needs |= __GL_PRIM_CCW;
    needs |= s->poly_FrontMode == GL_FILL   ? __GL_PRIM_FRONT_FILL
             : s->poly_FrontMode == GL_LINE ? __GL_PRIM_FRONT_LINE
                                            : __GL_PRIM_FRONT_POINT;
    needs |= s->poly_BackMode == GL_FILL   ? __GL_PRIM_BACK_FILL
             : s->poly_BackMode == GL_LINE ? __GL_PRIM_BACK_LINE
                                           : __GL_PRIM_BACK_POINT;
    if (s->light_ShadingModel == GL_FLAT) needs |= __GL_PRIM_FLAT;
    if (lighting && s->light_TwoSidedEnabled) needs |= __GL_PRIM_TWO_SIDED;

    // The completion routines are chosen by the same call that sets the completion bit, so loops
    // and routines stay in step. Only lighting gives the two faces different routines.
    GLuint x = ctx->vertex.XformNeeds;
    __glCompletionProc front = calc_, back = calc_;
    if (lighting) {
        front = (x & 0x04) ? calc_enft : calc_enf;
        back = (x & 0x04) ? calc_enbt : calc_enb;
    } else if (x & 0x03) {
        front = back = (x & 0x04) ? calc_ent : calc_en;
    } else if (x & 0x04) {
        front = back = calc_ent;
    }
    ctx->asmProc_EWNT_Front = front;
    ctx->asmProc_EWNT_Back = back;
    // Testing front is enough: front and back are either both calc_ or both real routines. Without
    // the bit the loops are instantiated with no completion calls at all.
    if (front != calc_) needs |= __GL_PRIM_COMPLETION;
    return needs;
}
