// The back-end table: software fallbacks, picking around an accelerator's slots, the
// polygon offset.
#include <string.h>

#include <tuple>
#include <vector>

#include "gl_fixture.h"
#include "raster/rasTriangle.h"

namespace {

// Checks how the software rasterizer fills the table of drawing procedures in ctx->procs. A test
// puts stubs into some slots, runs rasPickTriangleProcs and then calls the slots or compares their
// pointers. The stubs append to the shared gTris, which is emptied before each test and before
// each recorded call. Slots must be supplied before picking, because the picker works around what
// it finds there.
typedef std::tuple<char, GLint, GLint, GLint> Tri;  // kind, a, b, c
std::vector<Tri> gTris;
// The stubs keep the vertices in the order received, so a swapped pair shows up as a mismatch.
void fillFront(__glContextRec *, GLint a, GLint b, GLint c) { gTris.push_back({'F', a, b, c}); }
void fillBack(__glContextRec *, GLint a, GLint b, GLint c) { gTris.push_back({'B', a, b, c}); }
void lineFront(__glContextRec *, GLint a, GLint b, GLint c) { gTris.push_back({'L', a, b, c}); }
void lineBack(__glContextRec *, GLint a, GLint b, GLint c) { gTris.push_back({'l', a, b, c}); }
void lineSeg(__glContextRec *, GLint a, GLint b) { gTris.push_back({'-', a, b, -1}); }
void accelFill(__glContextRec *, GLint v) { gTris.push_back({'A', v, -1, -1}); }

struct BackendTest : GLContextTest {
    void SetUp() override {
        GLContextTest::SetUp();
        // Starting from cleared slots means that a test's own stubs are the only ones present when
        // it picks.
        rasClearTriangleProcs(ctx);
        gTris.clear();
    }
};

TEST_F(BackendTest, OrderedSlotsForwardToTheUnorderedOnesInStripAndFanOrder) {
    __glDriverProcs &p = ctx->procs;
    p.triangleFillFrontUnordered = fillFront;
    p.triangleFillBackUnordered = fillBack;
    p.triangleLineFrontUnordered = lineFront;
    p.triangleLineBackUnordered = lineBack;
    p.lineUnordered = lineSeg;
    rasPickTriangleProcs(ctx);
    // Strip slots wrap after vertex 15, so 14 gives 14, 15, 0. Fan slots keep vertex 0 and step
    // from 11 back to 4, as the line loop does. Even line slots swap the last two vertices, so 3
    // gives 3, 5, 4, while even fill slots keep them ascending.
    const struct {
        __glTriangleProc __glDriverProcs::*slot;
        GLint v;
        Tri want;
    } cases[] = {
        {&__glDriverProcs::triangleFillFront, 0, {'F', 0, 1, 2}},
        {&__glDriverProcs::triangleFillFrontOdd3, 14, {'F', 14, 15, 0}},
        {&__glDriverProcs::triangleFillFrontEven1, 15, {'F', 15, 0, 1}},
        {&__glDriverProcs::triangleFillBackEven3, 5, {'B', 5, 6, 7}},
        {&__glDriverProcs::triangleFillFrontFan3, 4, {'F', 0, 4, 5}},
        {&__glDriverProcs::triangleFillBackFan1, 11, {'B', 0, 11, 4}},
        {&__glDriverProcs::triangleLineFrontOdd1, 3, {'L', 3, 4, 5}},
        {&__glDriverProcs::triangleLineFrontEven3, 3, {'L', 3, 5, 4}},
        {&__glDriverProcs::triangleLineBackEven1, 15, {'l', 15, 1, 0}},
        {&__glDriverProcs::triangleLineBackFan3, 11, {'l', 0, 11, 4}},
        {&__glDriverProcs::line, 15, {'-', 15, 0, -1}},
        {&__glDriverProcs::lineLoop, 11, {'-', 11, 4, -1}},
    };
    for (const auto &c : cases) {
        gTris.clear();
        (p.*c.slot)(ctx, c.v);
        // This is an ASSERT because the next line reads the first element.
        ASSERT_EQ(gTris.size(), 1u);
        EXPECT_EQ(gTris[0], c.want) << "v=" << c.v;
    }
    EXPECT_EQ(ctx->info.renderer, ctx->info.comboStrings[1])
        << "fill slot supplied by the back end";
}

TEST_F(BackendTest, AGroupWithItsBaseSlotFilledIsLeftAlone) {
    __glDriverProcs &p = ctx->procs;
    p.triangleFillFront = p.triangleFillFrontOdd3 = p.triangleFillFrontOdd1 = accelFill;
    p.triangleFillFrontEven3 = p.triangleFillFrontEven1 = accelFill;
    p.triangleFillFrontFan3 = p.triangleFillFrontFan1 = accelFill;
    rasPickTriangleProcs(ctx);
    EXPECT_EQ(p.triangleFillFrontFan1, accelFill);
    EXPECT_EQ(p.triangleFillBack, rasTriangleFallbackFillBack);
    EXPECT_EQ(p.triangleFillFrontUnordered, rasDrawTriangleFillFrontUnordered);
    // The ordered stubs alone leave the renderer string at entry 0; the unordered fill stubs of
    // the previous test gave entry 1.
    EXPECT_EQ(ctx->info.renderer, ctx->info.comboStrings[0]);
}

TEST_F(BackendTest, ClearingAndRepickingRestoresTheSameTable) {
    rasPickTriangleProcs(ctx);
    const __glDriverProcs before = ctx->procs;
    rasClearTriangleProcs(ctx);
    EXPECT_EQ(ctx->procs.pointUnordered, nullptr);
    EXPECT_EQ(ctx->procs.triangleFillFront, nullptr);
    EXPECT_EQ(ctx->procs.callback_ProcChange, before.callback_ProcChange) << "callbacks kept";
    rasPickTriangleProcs(ctx);
    // Comparing the bytes of the whole table covers every slot, not just the few named here.
    EXPECT_EQ(memcmp(&ctx->procs, &before, sizeof before), 0);
    // A software-only context has no notification, texture or buffer slots.
    EXPECT_EQ(before.setColorState, nullptr);
    EXPECT_EQ(before.bufferClear, nullptr);
    EXPECT_EQ(before.textureSelect, nullptr);
}

TEST_F(BackendTest, PolygonOffsetFromTheDepthSlope) {
    __glVerticesMachine &v = ctx->vertices;
    // z rises by 0.5 per pixel in x, not in y.
    const GLfloat xs[3] = {0, 10, 0}, ys[3] = {0, 0, 10}, zs[3] = {0.1f, 5.1f, 0.1f};
    for (int i = 0; i < 3; i++) v.WindowX[i] = xs[i], v.WindowY[i] = ys[i], v.WindowZ[i] = zs[i];
    // Factor and unit differ, so mixing them up would change the result.
    ctx->state.poly_OffsetFactor = 2;
    ctx->state.poly_OffsetUnit = 3;
    // The steepest slope is (5.1 - 0.1) / 10 = 0.5 in x and 0 in y. Times 2 and divided by 2 to
    // the 24th, the first term is about 6e-8, far above the tolerance of 1e-12.
    const GLfloat want = 0.5f * (1.0f / 16777216.0f) * 2 + ctx->state.poly_OffsetR * 3;
    EXPECT_NEAR(rasGetPolyOffset(ctx, 0, 1, 2), want, 1e-12);
    EXPECT_EQ(ctx->procs.callback_GetOffsetBias, rasGetPolyOffset);
}

}  // namespace
