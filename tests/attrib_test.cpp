// Attribute stacks: each group restores its state and its effect on rendering, nested masks,
// overflow and underflow, and the client stack.
#include <string.h>

#include "api/handlers.h"
#include "raster_helpers.h"

namespace {

// Drives the attribute stacks through public GL calls and judges the result from ctx->state, from
// values kept elsewhere in the context, from drawn pixels and from the recorded GL error. The
// table kGroups pairs a change with a predicate, and the first test walks it, pushing, changing
// and popping once with the group's own bit and once with an unrelated one. The tests after it
// take single effects that a field comparison would miss, such as what is drawn after a pop. Some
// changes write ctx->state directly, so only the saved copy is exercised there.
struct AttribStack : RasterTest {
    GLint depth(GLenum pname) {
        // Starting from -1 keeps a query that writes nothing from passing as an empty stack.
        GLint d = -1;
        glGetIntegerv(pname, &d);
        return d;
    }
};

// This is a global because the predicates in kGroups are plain function pointers and so cannot
// capture a local copy.
rasState g_before;  // the state before each group's push

// One group: a change made after the push, and a check that the pop undid it.
struct GroupCase {
    const char *name;
    GLbitfield bit;
    // The context is passed in because some groups are changed by writing ctx->state instead of
    // calling GL.
    void (*change)(__glContextRec *ctx);
    // This has to be true after the group's own pop and false while the change stands, so it must
    // read at least one value that change really alters.
    bool (*restored)(const rasState &s, const __glContextRec *ctx);
};

const GroupCase kGroups[] = {
    {"current", GL_CURRENT_BIT,
     [](__glContextRec *) {
         glColor4f(0.5f, 0, 0, 1);
         glNormal3f(1, 0, 0);
         glTexCoord2f(3, 4);
         glEdgeFlag(GL_FALSE);
     },
     [](const rasState &s, const __glContextRec *c) {
         // Colours are held scaled by 255, so the initial red of 1 reads as 255. EdgeTag lives
         // outside rasState, which makes this check that the pop also brings that copy back.
         return s.current_Color_R == 255.0f && s.current_Normal_Z == 1.0f &&
                s.current_Texture[0].X == 0.0f && c->primitive.EdgeTag == 1;
     }},
    {"point", GL_POINT_BIT, [](__glContextRec *) { glEnable(GL_POINT_SMOOTH); },
     [](const rasState &s, const __glContextRec *) { return !s.point_SmoothEnabled; }},
    {"line", GL_LINE_BIT, [](__glContextRec *) { glEnable(GL_LINE_STIPPLE); },
     [](const rasState &s, const __glContextRec *) { return !s.line_StippleEnabled; }},
    {"polygon", GL_POLYGON_BIT,
     [](__glContextRec *) {
         glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
         glFrontFace(GL_CW);
         glCullFace(GL_FRONT);
     },
     [](const rasState &s, const __glContextRec *c) {
         // The two masks are kept in ctx->primitive, not in rasState. Counter-clockwise front
         // faces give a facing mask of 0 and culling of back faces gives a cull mask of 1, so
         // restoring the enums alone would not satisfy this.
         return s.poly_FrontMode == GL_FILL && s.poly_BackMode == GL_FILL &&
                s.poly_FrontFaceDirection == GL_CCW && c->primitive.FacingXorMask == 0 &&
                c->primitive.CullXorMask == 1;
     }},
    {"polygon stipple", GL_POLYGON_STIPPLE_BIT,
     [](__glContextRec *) {
         GLubyte m[128];
         memset(m, 0x55, sizeof m);
         glPolygonStipple(m);
     },
     [](const rasState &s, const __glContextRec *) {
         // The change fills the whole pattern with one repeated byte, so comparing a single
         // element is enough to tell it from the saved pattern.
         return s.polyStippleMask[7] == g_before.polyStippleMask[7];
     }},
    {"pixel mode", GL_PIXEL_MODE_BIT,
     [](__glContextRec *c) { c->state.pixel_transferMode.ZoomX = 2; },
     [](const rasState &s, const __glContextRec *) {
         return s.pixel_transferMode.ZoomX == g_before.pixel_transferMode.ZoomX;
     }},
    {"lighting", GL_LIGHTING_BIT,
     [](__glContextRec *) {
         glEnable(GL_LIGHTING);
         glShadeModel(GL_FLAT);
         glEnable(GL_LIGHT3);
     },
     [](const rasState &s, const __glContextRec *) {
         return !s.light_LightingEnabled && s.light_ShadingModel == GL_SMOOTH &&
                !s.light_light[3].Enabled;
     }},
    {"fog", GL_FOG_BIT,
     [](__glContextRec *) {
         glEnable(GL_FOG);
         glFogf(GL_FOG_DENSITY, 3);
     },
     [](const rasState &s, const __glContextRec *) {
         return !s.fog_Enabled && s.fog_Density == 1.0f;
     }},
    {"depth", GL_DEPTH_BUFFER_BIT,
     [](__glContextRec *) {
         glDepthFunc(GL_ALWAYS);
         glDepthMask(GL_FALSE);
         glClearDepth(0.25);
     },
     [](const rasState &s, const __glContextRec *) {
         return s.depth_TestFunction == GL_LESS && s.depth_WriteEnabled &&
                s.depth_ClearValue == 1.0f;
     }},
    {"accum", GL_ACCUM_BUFFER_BIT, [](__glContextRec *c) { c->state.accum_ClearColor_R = 0.5f; },
     [](const rasState &s, const __glContextRec *) {
         return s.accum_ClearColor_R == g_before.accum_ClearColor_R;
     }},
    {"stencil", GL_STENCIL_BUFFER_BIT,
     [](__glContextRec *) {
         glEnable(GL_STENCIL_TEST);
         glStencilFunc(GL_NEVER, 3, 7);
     },
     [](const rasState &s, const __glContextRec *) {
         return !s.stencil_TestEnabled && s.stencil_Function == GL_ALWAYS;
     }},
    {"viewport", GL_VIEWPORT_BIT,
     [](__glContextRec *) {
         glViewport(1, 2, 3, 4);
         glDepthRange(0.5, 0.75);
     },
     [](const rasState &s, const __glContextRec *c) {
         // ScaleX is half the viewport width: the restored 64 gives 32, whereas the changed width
         // of 3 would give 1.5. It lies outside rasState, so the pop has to bring it back as well.
         return s.viewport_X == 0 && s.viewport_Width == 64 && s.viewport_ZFar == 1.0f &&
                c->viewport.ScaleX == 32.0f;
     }},
    {"transform", GL_TRANSFORM_BIT,
     [](__glContextRec *) {
         glMatrixMode(GL_TEXTURE);
         glEnable(GL_NORMALIZE);
         glEnable(GL_CLIP_PLANE2);
     },
     [](const rasState &s, const __glContextRec *) {
         return s.xform_MatrixMode == GL_MODELVIEW && !s.xform_Normalize &&
                s.xform_ClipPlanesMask == 0;
     }},
    {"enable", GL_ENABLE_BIT,
     [](__glContextRec *) {
         glEnable(GL_FOG);
         glEnable(GL_CULL_FACE);
         glEnable(GL_LIGHTING);
         glEnable(GL_BLEND);
     },
     [](const rasState &s, const __glContextRec *c) {
         // Culling has a second copy in ctx->primitive, and its mask must be 0 again once the
         // enable is off.
         return !s.fog_Enabled && !s.poly_CullFaceEnabled && c->primitive.CullAndMask == 0 &&
                !s.light_LightingEnabled && !s.color_BlendEnabled;
     }},
    {"colour buffer", GL_COLOR_BUFFER_BIT,
     [](__glContextRec *) {
         glColorMask(0, 1, 1, 1);
         glDrawBuffer(GL_FRONT);
         glAlphaFunc(GL_LESS, 0.5f);
     },
     [](const rasState &s, const __glContextRec *) {
         return s.color_RedWriteEnabled && s.drawBuffer == GL_BACK &&
                s.alpha_TestFunction == GL_ALWAYS;
     }},
    {"hint", GL_HINT_BIT, [](__glContextRec *) { glHint(GL_FOG_HINT, GL_NICEST); },
     [](const rasState &s, const __glContextRec *) { return s.hint_Fog == GL_DONT_CARE; }},
    {"scissor", GL_SCISSOR_BIT,
     [](__glContextRec *) {
         glEnable(GL_SCISSOR_TEST);
         glScissor(1, 1, 2, 2);
     },
     [](const rasState &s, const __glContextRec *) {
         return !s.scissor_Enabled && s.scissor_Width == g_before.scissor_Width;
     }},
    {"texture", GL_TEXTURE_BIT,
     [](__glContextRec *) {
         glEnable(GL_TEXTURE_GEN_S);
         glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
     },
     [](const rasState &s, const __glContextRec *) {
         return !s.texture_GenEnabled[0] && s.texture_s[0].mode != GL_SPHERE_MAP;
     }},
};

TEST_F(AttribStack, EachGroupRestoresItsStateAndLeavesOthersAlone) {
    for (const GroupCase &g : kGroups) {
        SCOPED_TRACE(g.name);
        // The local copy is used to reset the context at the end of the pass, and the global one
        // serves the predicates. Both are taken again for each group.
        const rasState before = g_before = ctx->state;
        glPushAttrib(g.bit);
        g.change(ctx);
        glPopAttrib();
        // This also catches an error raised by the change itself, because nothing has read the
        // error since before the push.
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        EXPECT_TRUE(g.restored(ctx->state, ctx));
        EXPECT_EQ(depth(GL_ATTRIB_STACK_DEPTH), 0);
        // Popping another group's bit leaves this change in place.
        const GLbitfield other = g.bit == GL_HINT_BIT ? GL_LIST_BIT : GL_HINT_BIT;
        // The hint group cannot use its own bit as the unrelated one, so it gets GL_LIST_BIT while
        // the other groups get GL_HINT_BIT.
        glPushAttrib(other);
        g.change(ctx);
        glPopAttrib();
        EXPECT_FALSE(g.restored(ctx->state, ctx)) << "restored by an unrelated bit";
        glPushAttrib(g.bit);  // put everything back for the next group
        memcpy(&ctx->state, &before, sizeof before);
        glPopAttrib();
        // The pop has just written back the values pushed above, which are the changed ones, so
        // the starting state must be copied in once more after it.
        memcpy(&ctx->state, &before, sizeof before);
        // This comes after the copy so that it acts on the matrix mode put back by it, not on
        // GL_TEXTURE left by the transform case.
        glLoadIdentity();
    }
}

TEST_F(AttribStack, PoppingPolygonModeDrawsFilledAgain) {
    glPushAttrib(GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPopAttrib();
    glColor3f(1, 1, 1);
    rect(10, 10, 40, 40);
    // The point (25, 25) is well away from the edges, so an outline left by GL_LINE would not
    // touch it.
    EXPECT_NE(pixel(25, 25), 0u) << "the interior is filled";
}

TEST_F(AttribStack, PoppingCullingRestoresFacingAndCullMasks) {
    glEnable(GL_CULL_FACE);
    // Both groups save the cull enable, but the front-face direction belongs to the polygon group
    // only.
    glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glPopAttrib();
    rect(10, 10, 40, 40);  // counter-clockwise: front-facing again, so drawn
    EXPECT_NE(pixel(25, 25), 0u);
    // Without this clear, the square drawn above would still cover the pixel that must stay empty.
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);  // clockwise: back-facing and culled again
    glVertex2f(10, 10);
    glVertex2f(10, 40);
    glVertex2f(40, 10);
    glEnd();
    // The triangle covers points with x + y below 50, and 15 + 15 is 30, so the pixel is empty
    // only if culling took effect.
    EXPECT_EQ(pixel(15, 15), 0u);
}

TEST_F(AttribStack, PoppingTransformRemovesTheUserClipPlane) {
    const GLdouble keepLeft[4] = {-1, 0, 0, 20};  // x <= 20
    // The plane is set before the push, so only its enable changes under the mask. At x = 30 the
    // equation gives -30 + 20 = -10, which is clipped.
    glClipPlane(GL_CLIP_PLANE0, keepLeft);
    glPushAttrib(GL_TRANSFORM_BIT);
    glEnable(GL_CLIP_PLANE0);
    rect(10, 10, 40, 40);
    EXPECT_EQ(pixel(30, 25), 0u) << "clipped while enabled";
    glPopAttrib();
    // No clear is needed, since the check above showed the pixel empty and only this second draw
    // can fill it.
    rect(10, 10, 40, 40);
    EXPECT_NE(pixel(30, 25), 0u) << "not clipped after the pop";
}

TEST_F(AttribStack, PoppingEnableTurnsFogAndLightingOffAgain) {
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_FOG);
    glEnable(GL_LIGHTING);
    glPopAttrib();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    glColor3f(0, 1, 0);
    rect(10, 10, 40, 40);
    // The mask drops the top byte and compares the three colour bytes. Lighting or fog left on in
    // the drawing path could change them even if glIsEnabled reported both as off.
    EXPECT_EQ(pixel(25, 25) & 0xFFFFFFu, 0x00FF00u) << "unlit, unfogged colour";
}

TEST_F(AttribStack, DepthAndEnableShareTheDepthTestCopy) {
    // The depth-test enable belongs to both groups, so one pop restores it twice and the result
    // must agree. The depth function is saved by the depth group alone.
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_NEVER);
    glPopAttrib();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(ctx->state.depth_TestFunction, (GLenum)GL_LESS);
}

TEST_F(AttribStack, CurrentBitRestoresTheRasterPosition) {
    glRasterPos2f(5, 6);
    glPushAttrib(GL_CURRENT_BIT);
    glRasterPos2f(30, 40);
    glPopAttrib();
    // The raster position is kept in a vertex slot outside ctx->state, so copying the state back
    // would not be enough to restore it.
    EXPECT_FLOAT_EQ(ctx->vertices.WindowX[__GL_BATCH_RASTERPOS], 5.0f);
    EXPECT_FLOAT_EQ(ctx->vertices.WindowY[__GL_BATCH_RASTERPOS], 6.0f);
}

TEST_F(AttribStack, NestedMasksRestoreInnerThenOuter) {
    glPushAttrib(GL_FOG_BIT | GL_HINT_BIT);
    glFogf(GL_FOG_START, 2);
    glHint(GL_FOG_HINT, GL_FASTEST);
    glPushAttrib(GL_FOG_BIT);
    glFogf(GL_FOG_START, 5);
    glHint(GL_FOG_HINT, GL_NICEST);
    glPopAttrib();
    // The fog start goes 0, 2, 5 and then back to 2 here, since the inner entry was saved after
    // the outer change. The outer pop returns it to 0.
    EXPECT_EQ(ctx->state.fog_Start, 2.0f);
    EXPECT_EQ(ctx->state.hint_Fog, (GLenum)GL_NICEST) << "the inner push did not save hints";
    glPopAttrib();
    EXPECT_EQ(ctx->state.fog_Start, 0.0f);
    EXPECT_EQ(ctx->state.hint_Fog, (GLenum)GL_DONT_CARE);
}

TEST_F(AttribStack, PixelModeDoesNotSavePixelStore) {
    glPushAttrib(GL_PIXEL_MODE_BIT);
    // Pixel store is client state, so this 1 must survive the server pop. It is then the value
    // that the client push below saves and brings back in place of 8.
    ctx->state.pixel_unpackModes.Alignment = 1;
    glPopAttrib();
    EXPECT_EQ(ctx->state.pixel_unpackModes.Alignment, 1);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    ctx->state.pixel_unpackModes.Alignment = 8;
    ctx->state.pixel_packModes.SkipLines = 3;
    glPopClientAttrib();
    EXPECT_EQ(ctx->state.pixel_unpackModes.Alignment, 1);
    EXPECT_EQ(ctx->state.pixel_packModes.SkipLines, 0);
}

// Both stacks: sixteen pushes, the seventeenth overflows; pops to empty, then underflow.
TEST_F(AttribStack, OverflowAndUnderflowLeaveTheStackAlone) {
    struct Stack {
        const char *name;
        void (*push)();
        void (*pop)();
        GLenum depthName;
    };
    const Stack stacks[] = {
        {"server", [] { glPushAttrib(GL_ALL_ATTRIB_BITS); }, [] { glPopAttrib(); },
         GL_ATTRIB_STACK_DEPTH},
        {"client", [] { glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS); },
         [] { glPopClientAttrib(); }, GL_CLIENT_ATTRIB_STACK_DEPTH},
    };
    for (const Stack &s : stacks) {
        SCOPED_TRACE(s.name);
        for (int k = 0; k < 16; k++) s.push();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        // The failed push must leave the depth at 16. The sixteen clean pops that follow confirm
        // that no extra entry was added and none was lost.
        s.push();
        EXPECT_EQ(glGetError(), (GLenum)GL_STACK_OVERFLOW);
        EXPECT_EQ(depth(s.depthName), 16);
        for (int k = 0; k < 16; k++) s.pop();
        // Reading the error here separates the last valid pop from the next one, which finds the
        // stack empty.
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        s.pop();
        EXPECT_EQ(glGetError(), (GLenum)GL_STACK_UNDERFLOW);
        EXPECT_EQ(depth(s.depthName), 0);
    }
}

TEST_F(AttribStack, InsideBeginEndIsAnInvalidOperation) {
    // One entry on each stack makes a wrongly executed call visible: a push would give depth 2 and
    // a pop depth 0. It also rules out an underflow error from the pops.
    glPushAttrib(0);
    glPushClientAttrib(0);
    const struct {
        const char *name;
        void (*call)();
    } calls[] = {
        {"PushAttrib", [] { glPushAttrib(GL_ALL_ATTRIB_BITS); }},
        {"PopAttrib", [] { glPopAttrib(); }},
        {"PushClientAttrib", [] { glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS); }},
        {"PopClientAttrib", [] { glPopClientAttrib(); }},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.name);
        glBegin(GL_POINTS);
        c.call();
        glEnd();
        // The error and the depths are read after glEnd because queries between glBegin and glEnd
        // are themselves invalid operations.
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
        EXPECT_EQ(depth(GL_ATTRIB_STACK_DEPTH), 1);
        EXPECT_EQ(depth(GL_CLIENT_ATTRIB_STACK_DEPTH), 1);
    }
}

TEST_F(AttribStack, EmptyMaskOccupiesAnEntryAndStillRepicks) {
    glPushAttrib(0);
    EXPECT_EQ(depth(GL_ATTRIB_STACK_DEPTH), 1);
    // Clearing the flags first means that the 1 seen after the pop can only have come from the
    // pop.
    ctx->valid.All = 0;
    glPopAttrib();
    EXPECT_EQ(depth(GL_ATTRIB_STACK_DEPTH), 0);
    EXPECT_EQ(ctx->valid.All, 1);
}

TEST_F(AttribStack, EntriesAreReusedWithoutNewStorage) {
    glPushAttrib(GL_FOG_BIT);
    void *entry = ctx->attributes.stack[0];
    glPopAttrib();
    // A different mask is pushed on purpose, to show that the storage belongs to the stack
    // position and not to the groups saved in it.
    glPushAttrib(GL_LINE_BIT);
    EXPECT_EQ(ctx->attributes.stack[0], entry);
    glPopAttrib();
}

// ---- the client vertex-array group ---------------------------------------------------------

TEST_F(AttribStack, PoppedColourArrayIsNoLongerFetched) {
    const GLfloat colors[4] = {0, 0, 1, 1};
    // The pointer is set before the push, so only the enable has to be undone.
    glColorPointer(4, GL_FLOAT, 0, colors);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_COLOR_ARRAY);
    glPopClientAttrib();
    glColor4f(1, 0, 0, 1);
    // An enabled colour array would replace the current red with the blue in colors, so red 255
    // and blue 0 show that the array was skipped.
    glArrayElement(0);
    EXPECT_EQ(ctx->state.current_Color_R, 255.0f);
    EXPECT_EQ(ctx->state.current_Color_B, 0.0f);
}

TEST_F(AttribStack, PoppedArrayTypeIsReadWithItsOwnType) {
    // The bytes hold green and the floats hold red, so going on with the floats, or reading the
    // bytes as floats, would not give green 255.
    const GLubyte bytes[4] = {0, 255, 0, 255};
    const GLfloat floats[4] = {1, 0, 0, 1};
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, bytes);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glColorPointer(4, GL_FLOAT, 0, floats);
    glPopClientAttrib();
    glDrawArrays(GL_POINTS, 0, 1);  // the loop route uses the array's fetch entry
    EXPECT_EQ(ctx->state.current_Color_G, 255.0f);
    // Black is set so that the next check cannot pass on the green left by glDrawArrays.
    glColor3f(0, 0, 0);
    glArrayElement(0);  // the array-element routine
    EXPECT_EQ(ctx->state.current_Color_G, 255.0f);
    // The cached value is compared with a fresh computation, so the pop must leave it in step with
    // the restored arrays.
    EXPECT_EQ(ctx->vertexArray.drawElementCurrentNeeds, __gl_GetMakeArrayNeeds(ctx));
}

}  // namespace
