// State setters and enables: accepted and rejected arguments, clamping, what is stored,
// which back-end slot is told and which validation flags rise.
#include <string.h>

#include <functional>

#include "gl_fixture.h"
#include "api/handlers.h"
#include "recording_backend.h"

namespace {

// The context comes in as an argument, not a capture, so the cases can sit in tables that are
// built before a fixture has made its context.
typedef std::function<void(__glContextRec *)> Call;

// Base setup comes first because it provides ctx, which the recording back end is then installed
// into. The error is cleared last, so a test sees just the errors of its own calls.
struct SettersTest : GLContextTest {
    void SetUp() override {
        GLContextTest::SetUp();
        installRecordingBackend(ctx);
        ctx->error = 0;
    }
    // The log is reached through a static function, not through ctx, and comes back by reference
    // so that a test can empty it in place.
    std::vector<std::string> &calls() { return RecordingBackend::calls(); }
};

// Byte i is i * 7 + 1 cut to 8 bits: byte 0 is 1, byte 36 is 253, byte 37 wraps from 260 to 4. As
// 7 is odd, the 128 values are all different, so a swapped, shifted or inverted byte shows up in
// memcmp. The array is static, so the pointer stays valid after the return, and each call refills
// it with the same values.
const GLubyte *stipplePattern() {
    static GLubyte p[128];
    for (int i = 0; i < 128; i++) p[i] = (GLubyte)(i * 7 + 1);
    return p;
}

// One row of the table: call is run on the context, stored then inspects what it left there, and
// notified names the one back-end slot that must have been told.
struct Accepted {
    const char *name;
    Call call;
    const char *notified;  // "" when the back end is not told
    // Reads the context after the call, so it also sees what the rows before it left behind.
    std::function<bool(const __glContextRec *)> stored;
};

// The rows run in order on one context with no reset between them, and a row may count on an
// earlier one, as the back-face PolygonMode row does; keep such rows in order. The Begin/End test
// replays the same table, so a call added here must also be one that is refused with
// GL_INVALID_OPERATION there.
const Accepted kAccepted[] = {
    {"ClearColor clamps", [](__glContextRec *c) { __glim_ClearColor(c, -1, 2, 0.5f, 1); },
     "colorClear",
     [](const __glContextRec *c) {
         // Red -1 is raised to 0 and green 2 is lowered to 1; 0.5 and 1 are in range and must come
         // through exactly.
         const rasState &s = c->state;
         return s.color_ClearValue_R == 0 && s.color_ClearValue_G == 1 &&
                s.color_ClearValue_B == 0.5f && s.color_ClearValue_A == 1;
     }},
    {"ClearDepth clamps", [](__glContextRec *c) { __glim_ClearDepth(c, 3.0); }, "setDepthState",
     [](const __glContextRec *c) { return c->state.depth_ClearValue == 1.0f; }},
    {"DepthFunc", [](__glContextRec *c) { __glim_DepthFunc(c, GL_GREATER); }, "depthFunc",
     [](const __glContextRec *c) { return c->state.depth_TestFunction == GL_GREATER; }},
    {"DepthMask", [](__glContextRec *c) { __glim_DepthMask(c, 7); }, "setDepthState",
     [](const __glContextRec *c) { return c->state.depth_WriteEnabled == 1; }},
    {"StencilFunc clamps high",
     [](__glContextRec *c) { __glim_StencilFunc(c, GL_LESS, 300, 0x1FF); }, "stencilFunc",
     [](const __glContextRec *c) {
         // The reference must be clamped and not masked: 300 & 0xFF would give 44, while clamping
         // gives 255. The mask 0x1FF loses its ninth bit and becomes 0xFF.
         return c->state.stencil_Function == GL_LESS && c->state.stencil_Refrence == 255 &&
                c->state.stencil_FunctionMask == 0xFF;
     }},
    {"StencilFunc clamps low", [](__glContextRec *c) { __glim_StencilFunc(c, GL_EQUAL, -4, 3); },
     "stencilFunc",
     [](const __glContextRec *c) {
         // Clamping turns -4 into 0, where keeping the low byte would give 252. The mask 3 already
         // fits and is stored unchanged.
         return c->state.stencil_Refrence == 0 && c->state.stencil_FunctionMask == 3;
     }},
    {"ClearStencil keeps the low byte", [](__glContextRec *c) { __glim_ClearStencil(c, 0x1234); },
     "setStencilState",
     [](const __glContextRec *c) { return c->state.stencil_ClearValue == 0x34; }},
    {"StencilMask keeps the low byte", [](__glContextRec *c) { __glim_StencilMask(c, 0x1F3); },
     "setStencilState", [](const __glContextRec *c) { return c->state.stencil_WriteMask == 0xF3; }},
    {"StencilOp", [](__glContextRec *c) { __glim_StencilOp(c, GL_INCR, GL_DECR, GL_INVERT); },
     "setStencilState",
     [](const __glContextRec *c) {
         // Three different operations are passed, so a setter that swapped two of the fields would
         // fail.
         return c->state.stencil_FailOp == GL_INCR && c->state.stencil_DepthFailOp == GL_DECR &&
                c->state.stencil_DepthPassOp == GL_INVERT;
     }},
    {"AlphaFunc clamps", [](__glContextRec *c) { __glim_AlphaFunc(c, GL_GEQUAL, 1.5f); },
     "setColorState",
     [](const __glContextRec *c) {
         // A reference of 1.5 is above the range and is stored as 1.0.
         return c->state.alpha_TestFunction == GL_GEQUAL && c->state.alpha_TestValue == 1.0f;
     }},
    {"BlendFunc",
     [](__glContextRec *c) { __glim_BlendFunc(c, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_COLOR); },
     "setColorState",
     [](const __glContextRec *c) {
         // The saturate factor is valid for the source alone. The rejected cases further down
         // cover the reverse: GL_SRC_COLOR as a source and GL_DST_COLOR as a destination are
         // refused.
         return c->state.color_BlendSrcFunction == GL_SRC_ALPHA_SATURATE &&
                c->state.color_BlendDestFunction == GL_ONE_MINUS_SRC_COLOR;
     }},
    {"ColorMask", [](__glContextRec *c) { __glim_ColorMask(c, 1, 0, 9, 0); }, "setColorState",
     [](const __glContextRec *c) {
         // Blue is passed as 9 and must be stored as exactly 1, so later code can compare or
         // combine the flags without normalising them again.
         const rasState &s = c->state;
         return s.color_RedWriteEnabled == 1 && !s.color_GreenWriteEnabled &&
                s.color_BlueWriteEnabled == 1 && !s.color_AlphaWriteEnabled;
     }},
    {"DrawBuffer GL_LEFT", [](__glContextRec *c) { __glim_DrawBuffer(c, GL_LEFT); },
     "setColorState",
     [](const __glContextRec *c) {
         // Two values are kept: drawBuffer holds the reduced form, here GL_FRONT_AND_BACK, and
         // drawBufferReturn holds the enum just as the caller gave it.
         return c->state.drawBuffer == GL_FRONT_AND_BACK && c->state.drawBufferReturn == GL_LEFT;
     }},
    {"DrawBuffer GL_FRONT_LEFT", [](__glContextRec *c) { __glim_DrawBuffer(c, GL_FRONT_LEFT); },
     "setColorState",
     [](const __glContextRec *c) {
         // The left buffer is the only front one here, since the right-hand names are refused, so
         // GL_FRONT_LEFT reduces to GL_FRONT.
         return c->state.drawBuffer == GL_FRONT && c->state.drawBufferReturn == GL_FRONT_LEFT;
     }},
    {"DrawBuffer GL_NONE", [](__glContextRec *c) { __glim_DrawBuffer(c, GL_NONE); },
     "setColorState", [](const __glContextRec *c) { return c->state.drawBuffer == GL_NONE; }},
    {"LogicOp", [](__glContextRec *c) { __glim_LogicOp(c, GL_XOR); }, "",
     [](const __glContextRec *c) { return c->state.color_LogicOp == GL_XOR; }},
    {"PolygonStipple copies as is",
     [](__glContextRec *c) { __glim_PolygonStipple(c, stipplePattern()); }, "polyStippleMask",
     [](const __glContextRec *c) {
         // A stipple is 32 rows of 32 bits, which makes 128 bytes. The pattern is compared byte
         // for byte, so the bit order within a byte must not be changed on the way in.
         return memcmp(c->state.polyStippleMask, stipplePattern(), 128) == 0;
     }},
    {"PolygonMode both faces",
     [](__glContextRec *c) { __glim_PolygonMode(c, GL_FRONT_AND_BACK, GL_LINE); }, "",
     [](const __glContextRec *c) {
         // Both modes are set by the one call, and the GL_LINE left in the front mode is what the
         // next row relies on.
         return c->state.poly_FrontMode == GL_LINE && c->state.poly_BackMode == GL_LINE;
     }},
    {"PolygonMode back face", [](__glContextRec *c) { __glim_PolygonMode(c, GL_BACK, GL_POINT); },
     "",
     [](const __glContextRec *c) {  // the front keeps GL_LINE from the case above
         return c->state.poly_FrontMode == GL_LINE && c->state.poly_BackMode == GL_POINT;
     }},
    {"CullFace", [](__glContextRec *c) { __glim_CullFace(c, GL_FRONT_AND_BACK); }, "",
     [](const __glContextRec *c) {
         // Besides the API value the setter keeps a derived mask in the primitive state, and the
         // two have to change together.
         return c->state.poly_Cull == GL_FRONT_AND_BACK && c->primitive.CullXorMask == 0x10;
     }},
    {"FrontFace", [](__glContextRec *c) { __glim_FrontFace(c, GL_CW); }, "",
     [](const __glContextRec *c) {
         // As with culling, the direction is stored twice: as the enum and as a value derived for
         // the primitive code.
         return c->state.poly_FrontFaceDirection == GL_CW && c->primitive.FacingXorMask == 1;
     }},
    {"PolygonOffset", [](__glContextRec *c) { __glim_PolygonOffset(c, 2, -3); }, "",
     [](const __glContextRec *c) {
         // A negative unit must survive: neither argument is clamped.
         return c->state.poly_OffsetFactor == 2 && c->state.poly_OffsetUnit == -3;
     }},
    {"Hint", [](__glContextRec *c) { __glim_Hint(c, GL_FOG_HINT, GL_NICEST); }, "",
     [](const __glContextRec *c) { return c->state.hint_Fog == GL_NICEST; }},
    {"Scissor", [](__glContextRec *c) { __glim_Scissor(c, 1, 2, 3, 4); }, "scissorRect",
     [](const __glContextRec *c) {
         // The four arguments differ, and checking the first and the last is enough to notice a
         // reversed order.
         return c->state.scissor_X == 1 && c->state.scissor_Height == 4;
     }},
    {"Enable GL_BLEND", [](__glContextRec *c) { __glim_Enable(c, GL_BLEND); }, "blendEnable",
     [](const __glContextRec *c) { return c->state.color_BlendEnabled == 1; }},
    {"Enable GL_ALPHA_TEST", [](__glContextRec *c) { __glim_Enable(c, GL_ALPHA_TEST); },
     "setColorState", [](const __glContextRec *c) { return c->state.alpha_TestEnabled == 1; }},
    {"Enable GL_POLYGON_OFFSET_FILL",
     [](__glContextRec *c) { __glim_Enable(c, GL_POLYGON_OFFSET_FILL); }, "SetPolyState",
     [](const __glContextRec *c) { return c->state.poly_OffsetFillEnabled == 1; }},
    {"Enable GL_POLYGON_STIPPLE", [](__glContextRec *c) { __glim_Enable(c, GL_POLYGON_STIPPLE); },
     "setPolyStippleState",
     [](const __glContextRec *c) { return c->state.poly_StippleEnabled == 1; }},
    {"Enable GL_STENCIL_TEST", [](__glContextRec *c) { __glim_Enable(c, GL_STENCIL_TEST); },
     "setStencilState", [](const __glContextRec *c) { return c->state.stencil_TestEnabled == 1; }},
    {"Enable GL_DEPTH_TEST", [](__glContextRec *c) { __glim_Enable(c, GL_DEPTH_TEST); },
     "setDepthState", [](const __glContextRec *c) { return c->state.depth_TestEnabled == 1; }},
    {"Enable GL_SCISSOR_TEST", [](__glContextRec *c) { __glim_Enable(c, GL_SCISSOR_TEST); },
     "setScissorState", [](const __glContextRec *c) { return c->state.scissor_Enabled == 1; }},
    {"Enable GL_FOG", [](__glContextRec *c) { __glim_Enable(c, GL_FOG); }, "setFogState",
     [](const __glContextRec *c) { return c->state.fog_Enabled == 1; }},
    {"Enable GL_TEXTURE_1D", [](__glContextRec *c) { __glim_Enable(c, GL_TEXTURE_1D); },
     "setTextureState", [](const __glContextRec *c) { return c->state.texture_Enabled1D[0] == 1; }},
    {"Disable GL_DITHER", [](__glContextRec *c) { __glim_Disable(c, GL_DITHER); }, "",
     [](const __glContextRec *c) { return c->state.color_DitherEnabled == 0; }},
    {"Finish", [](__glContextRec *c) { __glim_Finish(c); }, "finish",
     [](const __glContextRec *) { return true; }},
    {"Flush", [](__glContextRec *c) { __glim_Flush(c); }, "flush",
     [](const __glContextRec *) { return true; }},
};

// The log is emptied before each row, but ctx->error is not, so an error raised by one row also
// fails the rows after it; the first failure is the one to look at.
TEST_F(SettersTest, AcceptedCallsStoreThenNotifyTheSpecificSlotElseTheGroupSlot) {
    for (const Accepted &tc : kAccepted) {
        calls().clear();
        tc.call(ctx);
        EXPECT_EQ(ctx->error, 0u) << tc.name;
        EXPECT_TRUE(tc.stored(ctx)) << tc.name;
        // An empty name gives an empty list and a slot name gives a list of one. Comparing whole
        // lists means that a second notification, or one sent to the group slot as well as the
        // specific one, fails the row.
        const std::vector<std::string> want =
            *tc.notified ? std::vector<std::string>{tc.notified} : std::vector<std::string>{};
        EXPECT_EQ(calls(), want) << tc.name;
    }
}

// Snapshot of everything a setter may write.
struct Snapshot {
    // Held by value, so later writes to the context can't reach the copy.
    rasState state;
    __glPrimitiveMachine primitive;
    explicit Snapshot(const __glContextRec *c) : state(c->state), primitive(c->primitive) {}
    // Bytes are compared, so a change in any field counts, including one that == on the values
    // would miss, such as 0.0f turning into -0.0f.
    bool operator==(const Snapshot &o) const {
        return memcmp(&state, &o.state, sizeof state) == 0 &&
               memcmp(&primitive, &o.primitive, sizeof primitive) == 0;
    }
};

TEST_F(SettersTest, EveryHandlerInsideBeginEndRecordsAnErrorAndChangesNothing) {
    // An End pointer other than __glNop is how the handlers can tell that a primitive is open, so
    // a do-nothing lambda stands for a glBegin without drawing anything.
    ctx->primitive.End = [](__glContextRec *) {};
    // Taken after End is replaced, because primitive is part of the snapshot; taken earlier, it
    // would differ by that pointer alone.
    const Snapshot before(ctx);
    for (const Accepted &tc : kAccepted) {
        // Cleared per row, so each handler has to raise the error itself and can't pass on the one
        // before it.
        ctx->error = 0;
        tc.call(ctx);
        EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_OPERATION) << tc.name;
    }
    // This must come before End is put back, for the same reason the snapshot was taken after it
    // was replaced.
    EXPECT_TRUE(Snapshot(ctx) == before);
    EXPECT_TRUE(calls().empty());
    ctx->error = 0;
    // This capability is on in a new context, as DocumentedEnableCornerCases checks, so the false
    // here comes from the refusal and not from the stored state.
    EXPECT_FALSE(__glim_IsEnabled(ctx, GL_POLYGON_SMOOTH));
    EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_OPERATION);
    // Back to the idle pointer, so that teardown finds the context outside Begin/End.
    ctx->primitive.End = __glNop;
}

TEST_F(SettersTest, RejectedCallsRecordTheirErrorAndChangeNothing) {
    // Several arguments sit one step outside a valid range: GL_NEVER - 1, GL_ALWAYS + 1 and GL_SET
    // + 1. Others are real enums used in the wrong place. DrawBuffer tells two failures apart: a
    // legal name for a buffer this context lacks gives GL_INVALID_OPERATION, while GL_COLOR, which
    // names no draw buffer, gives GL_INVALID_ENUM.
    const struct {
        const char *name;
        Call call;
        GLenum error;
    } cases[] = {
        {"DrawBuffer GL_AUX0", [](__glContextRec *c) { __glim_DrawBuffer(c, GL_AUX0); },
         GL_INVALID_OPERATION},
        {"DrawBuffer GL_FRONT_RIGHT",
         [](__glContextRec *c) { __glim_DrawBuffer(c, GL_FRONT_RIGHT); }, GL_INVALID_OPERATION},
        {"DrawBuffer GL_RIGHT", [](__glContextRec *c) { __glim_DrawBuffer(c, GL_RIGHT); },
         GL_INVALID_OPERATION},
        {"DrawBuffer GL_COLOR", [](__glContextRec *c) { __glim_DrawBuffer(c, GL_COLOR); },
         GL_INVALID_ENUM},
        {"Clear bad bit", [](__glContextRec *c) { __glim_Clear(c, GL_COLOR_BUFFER_BIT | 0x8000); },
         GL_INVALID_VALUE},
        {"AlphaFunc", [](__glContextRec *c) { __glim_AlphaFunc(c, GL_NEVER - 1, 0.5f); },
         GL_INVALID_ENUM},
        {"BlendFunc source", [](__glContextRec *c) { __glim_BlendFunc(c, GL_SRC_COLOR, GL_ZERO); },
         GL_INVALID_ENUM},
        {"BlendFunc dest", [](__glContextRec *c) { __glim_BlendFunc(c, GL_ONE, GL_DST_COLOR); },
         GL_INVALID_ENUM},
        {"LogicOp", [](__glContextRec *c) { __glim_LogicOp(c, GL_SET + 1); }, GL_INVALID_ENUM},
        {"DepthFunc", [](__glContextRec *c) { __glim_DepthFunc(c, GL_ALWAYS + 1); },
         GL_INVALID_ENUM},
        {"StencilFunc", [](__glContextRec *c) { __glim_StencilFunc(c, GL_KEEP, 3, 3); },
         GL_INVALID_ENUM},
        {"StencilOp", [](__glContextRec *c) { __glim_StencilOp(c, GL_KEEP, GL_KEEP, GL_ONE); },
         GL_INVALID_ENUM},
        {"CullFace", [](__glContextRec *c) { __glim_CullFace(c, GL_LEFT); }, GL_INVALID_ENUM},
        {"FrontFace", [](__glContextRec *c) { __glim_FrontFace(c, GL_FRONT); }, GL_INVALID_ENUM},
        {"PolygonMode mode", [](__glContextRec *c) { __glim_PolygonMode(c, GL_FRONT, 0); },
         GL_INVALID_ENUM},
        {"PolygonMode face", [](__glContextRec *c) { __glim_PolygonMode(c, GL_LEFT, GL_LINE); },
         GL_INVALID_ENUM},
        {"Hint mode", [](__glContextRec *c) { __glim_Hint(c, GL_FOG_HINT, 0x1234); },
         GL_INVALID_ENUM},
        {"Hint target", [](__glContextRec *c) { __glim_Hint(c, 0x1234, GL_NICEST); },
         GL_INVALID_ENUM},
        {"Enable unknown", [](__glContextRec *c) { __glim_Enable(c, 0x1234); }, GL_INVALID_ENUM},
        {"Disable unknown", [](__glContextRec *c) { __glim_Disable(c, 0x1235); }, GL_INVALID_ENUM},
        {"IsEnabled private hint", [](__glContextRec *c) { __glim_IsEnabled(c, 0x8500); },
         GL_INVALID_ENUM},
        {"EnableClientState", [](__glContextRec *c) { __glim_EnableClientState(c, GL_TEXTURE_2D); },
         GL_INVALID_ENUM},
        {"Scissor", [](__glContextRec *c) { __glim_Scissor(c, 0, 0, -1, 1); }, GL_INVALID_VALUE},
    };
    // One snapshot serves all the cases and is compared after the loop, so a difference shows that
    // some call wrote state but not which one.
    const Snapshot before(ctx);
    for (const auto &tc : cases) {
        ctx->error = 0;
        tc.call(ctx);
        EXPECT_EQ(ctx->error, tc.error) << tc.name;
    }
    // A handler has to check its arguments before it stores any of them: for example, the bad
    // third operation of StencilOp must not leave the first two behind.
    EXPECT_TRUE(Snapshot(ctx) == before);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SettersTest, EnableDisableAndIsEnabledAgree) {
    // Numbered families are tested at their ends, such as GL_CLIP_PLANE0 and GL_CLIP_PLANE5 or
    // GL_LIGHT0 and GL_LIGHT7. GL_INDEX_LOGIC_OP is left out because it is accepted but never
    // reads back as enabled.
    const GLenum caps[] = {GL_ALPHA_TEST,
                           GL_AUTO_NORMAL,
                           GL_BLEND,
                           GL_CLIP_PLANE0,
                           GL_CLIP_PLANE5,
                           GL_COLOR_LOGIC_OP,
                           GL_COLOR_MATERIAL,
                           GL_CULL_FACE,
                           GL_DEPTH_TEST,
                           GL_DITHER,
                           GL_FOG,
                           GL_LIGHT0,
                           GL_LIGHT7,
                           GL_LIGHTING,
                           GL_LINE_SMOOTH,
                           GL_LINE_STIPPLE,
                           GL_MAP1_COLOR_4,
                           GL_MAP1_VERTEX_4,
                           GL_MAP2_INDEX,
                           GL_MAP2_VERTEX_4,
                           GL_NORMALIZE,
                           GL_POINT_SMOOTH,
                           GL_POLYGON_OFFSET_POINT,
                           GL_POLYGON_OFFSET_LINE,
                           GL_POLYGON_OFFSET_FILL,
                           GL_POLYGON_SMOOTH,
                           GL_POLYGON_STIPPLE,
                           GL_SCISSOR_TEST,
                           GL_STENCIL_TEST,
                           GL_TEXTURE_1D,
                           GL_TEXTURE_2D,
                           GL_TEXTURE_3D,
                           GL_TEXTURE_CUBE_MAP,
                           GL_TEXTURE_GEN_S,
                           GL_TEXTURE_GEN_Q};
    // Each capability is switched on and then off, so both answers are checked whatever its
    // initial value was, and the loop leaves all of them off.
    for (GLenum cap : caps) {
        __glim_Enable(ctx, cap);
        EXPECT_TRUE(__glim_IsEnabled(ctx, cap)) << std::hex << cap;
        __glim_Disable(ctx, cap);
        EXPECT_FALSE(__glim_IsEnabled(ctx, cap)) << std::hex << cap;
    }
    EXPECT_EQ(ctx->error, 0u);
    __glim_Enable(ctx, GL_CLIP_PLANE3);
    // The loop turned planes 0 and 5 off again, so enabling plane 3 leaves the whole mask at 1 <<
    // 3, which is 8.
    EXPECT_EQ(ctx->state.xform_ClipPlanesMask, 1 << 3);
}

TEST_F(SettersTest, EnablesRaiseTheirValidationFlags) {
    // One bit per validation flag, so the expected set of a row can be written as a single number.
    enum { ALL = 1, MODEL = 2, PRIM = 4, VAPI = 8 };
    const struct {
        GLenum cap;
        GLboolean on;
        // The exact set, not a minimum: a flag raised without need fails the row too. Lighting
        // shows the difference, as turning it on raises MODEL and turning it off does not.
        int flags;
    } cases[] = {
        {GL_LIGHTING, 1, ALL | MODEL | PRIM | VAPI},
        {GL_LIGHTING, 0, ALL | PRIM | VAPI},
        {GL_CULL_FACE, 1, ALL | PRIM},
        {GL_CLIP_PLANE1, 1, ALL | PRIM | VAPI},
        {GL_TEXTURE_2D, 1, ALL | PRIM | VAPI},
        {GL_TEXTURE_1D, 1, ALL | PRIM | VAPI},  // the vertex routine copies the unit's coordinates
        {GL_FOG, 0, ALL | PRIM},
        {GL_NORMALIZE, 1, ALL},
        {GL_TEXTURE_GEN_T, 1, ALL | PRIM | VAPI},  // the map modes keep the vertex normals
        {GL_TEXTURE_3D, 1, ALL | PRIM | VAPI},
        {GL_COLOR_MATERIAL, 1, ALL | PRIM},
        {0x8502, 1, ALL | VAPI},
        {GL_BLEND, 1, 0},
    };
    for (const auto &tc : cases) {
        // The flags stay up until something lowers them, so all four are cleared to make the row
        // show the effect of its own call.
        ctx->valid.All = ctx->valid.ModelMatrix = ctx->valid.PrimProcessor =
            ctx->valid.VapiProcessor = 0;
        tc.on ? __glim_Enable(ctx, tc.cap) : __glim_Disable(ctx, tc.cap);
        const int got = (ctx->valid.All ? ALL : 0) | (ctx->valid.ModelMatrix ? MODEL : 0) |
                        (ctx->valid.PrimProcessor ? PRIM : 0) |
                        (ctx->valid.VapiProcessor ? VAPI : 0);
        EXPECT_EQ(got, tc.flags) << std::hex << tc.cap << " on=" << (int)tc.on;
    }
    EXPECT_EQ(ctx->state.opt_UseTempNormal, 1);
    // The GL_CULL_FACE row switched culling on and no later row switches it off, so the mask is
    // still the full one.
    EXPECT_EQ(ctx->primitive.CullAndMask, 0xFF);
}

TEST_F(SettersTest, DocumentedEnableCornerCases) {
    // These two start out the opposite way from the GL specification, where dithering is on and
    // polygon smoothing is off. The tests here depend on these starting values.
    EXPECT_FALSE(__glim_IsEnabled(ctx, GL_DITHER));
    EXPECT_TRUE(__glim_IsEnabled(ctx, GL_POLYGON_SMOOTH));
    // Accepted without an error, yet the query still answers false: enabling it has no effect that
    // can be seen through the API.
    __glim_Enable(ctx, GL_INDEX_LOGIC_OP);
    EXPECT_EQ(ctx->error, 0u);
    EXPECT_FALSE(__glim_IsEnabled(ctx, GL_INDEX_LOGIC_OP));
    // Raised by hand first, so that the zero found below must have been written by the Enable
    // call.
    ctx->softScanProcs.valid = 1;
    __glim_Enable(ctx, 0x1234);
    EXPECT_EQ(ctx->softScanProcs.valid, 0) << "marked for re-choice even for a bad cap";
    // Texture enables are kept per unit. With unit 1 selected the write goes to element 1 and
    // leaves element 0 alone, and IsEnabled reads through the same selection.
    ctx->state.texture_SelectedUnit = 1;
    __glim_Enable(ctx, GL_TEXTURE_2D);
    EXPECT_FALSE(ctx->state.texture_Enabled2D[0]);
    EXPECT_TRUE(ctx->state.texture_Enabled2D[1]);
    EXPECT_TRUE(__glim_IsEnabled(ctx, GL_TEXTURE_2D));
}

TEST_F(SettersTest, ClientArraysFollowTheClientUnit) {
    // The client unit is a selection of its own, separate from texture_SelectedUnit; it picks the
    // element for both the enable and the query of the coordinate array.
    ctx->state.vertexArray_SelectedTextureUnit = 2;
    __glim_EnableClientState(ctx, GL_TEXTURE_COORD_ARRAY);
    __glim_Enable(ctx, GL_EDGE_FLAG_ARRAY);  // the array caps are accepted by glEnable too
    EXPECT_EQ(ctx->error, 0u);
    EXPECT_TRUE(ctx->state.vertexArray_TexCoordArrayEnabled[2]);
    EXPECT_FALSE(ctx->state.vertexArray_TexCoordArrayEnabled[0]);
    EXPECT_TRUE(__glim_IsEnabled(ctx, GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(__glim_IsEnabled(ctx, GL_EDGE_FLAG_ARRAY));
    __glim_DisableClientState(ctx, GL_EDGE_FLAG_ARRAY);
    EXPECT_FALSE(__glim_IsEnabled(ctx, GL_EDGE_FLAG_ARRAY));
}

// A plain TEST, because it needs a context created without a depth buffer in place of the
// fixture's; it therefore has to destroy that context itself.
TEST(SettersNoDepth, DepthTestWithoutADepthBufferIsEnabledButReported) {
    auto *ctx = (__glContextRec *)vexaTestCreateContext(8, 8, VEXA_TEST_BACK);
    ASSERT_NE(ctx, nullptr);
    // Capture has to start before the call, as the message is written to stderr while Enable runs.
    testing::internal::CaptureStderr();
    __glim_Enable(ctx, GL_DEPTH_TEST);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("enabling depth buffer when not present \n"), std::string::npos);
    // Unlike the other refusals, this one records an error and still sets the flag, so callers
    // that ignore the error read the capability back as enabled.
    EXPECT_EQ(ctx->error, (GLenum)GL_INVALID_OPERATION);
    EXPECT_TRUE(__glim_IsEnabled(ctx, GL_DEPTH_TEST));
    vexaTestDestroyContext(ctx);
}

}  // namespace
