// Display lists: replay against immediate mode over a table of scenes, compile modes, nesting,
// glCallLists name types, names and ranges, calls that are never recorded, storage growth.
#include <GL/gl.h>
#include <string.h>

#include <string>
#include <vector>

#include "gl_fixture.h"
#include "api/handlers.h"
#include "list/listrec.h"

namespace {

// Runs the same OpenGL calls directly and through display lists, then compares the pixels and
// state that result. Each scene in the table is a plain function that runScene executes in a fresh
// context by one Route; snapshot then copies the buffers and queried state, and the ListReplay
// tests compare two such copies. The remaining tests use one fixture context and look at the
// recorded bytes, the name table, glCallLists decoding and error timing. Scenes share gScratch for
// client data, which is overwritten between compiling and calling, so a list passes only if it
// took its own copy.
const int kSize = 32;

// ---- scenes: sequences of recordable calls ---------------------------------------------------

GLubyte gScratch[4096];  // client data of the scenes; clobbered after compiling

// Mixes argument types and vector forms so that converted values can be compared with immediate
// mode. Six vertices make two triangles. The calls after glEnd draw nothing but leave current
// values that the snapshot reads back; glTexCoord4i overwrites the glTexCoord2f before it, so (1,
// 2, 3, 4) is what remains.
void sceneColoursAndVertices() {
    glShadeModel(GL_SMOOTH);
    glBegin(GL_TRIANGLES);
    glColor3ub(255, 0, 0);
    glVertex2f(-1, -1);
    glColor4f(0, 1, 0, 1);
    glVertex3f(1, -1, 0);
    glColor3d(0, 0, 1);
    glVertex2i(0, 1);
    // Signed shorts map linearly to colour, so 32767 becomes 1.0 and 16000 about 0.49.
    glColor3s(32767, 0, 16000);
    glVertex4f(-1, 1, 0, 1);
    static const GLubyte c4[4] = {10, 200, 30, 255};
    static const GLushort c3[3] = {0, 65535, 65535};
    glColor4ubv(c4);
    glVertex3d(-0.5, 0.2, 0.1);
    glColor3usv(c3);
    glVertex2s(0, 0);
    glEnd();
    glNormal3f(0.3f, 0.4f, 0.5f);
    glTexCoord2f(0.25f, 0.75f);
    glTexCoord4i(1, 2, 3, 4);
    glEdgeFlag(GL_FALSE);
    glIndexf(3.0f);
}

void sceneFragmentState() {
    glClearColor(0.2f, 0.3f, 0.4f, 0.5f);
    glClearDepth(0.75);
    glClearStencil(3);
    // The clear comes before the scissor and the write masks are set, because glClear obeys them
    // and would otherwise leave parts of the buffers unchanged.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.1f);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 7, 0xFF);
    // With the stencil cleared to 3 and reference 7, a pixel that passes the depth test is set to
    // 7; the write mask 0x0F keeps the low four bits, so 7 is stored whole.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(0x0F);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(4, 4, 20, 20);
    glColor4f(1, 1, 1, 0.5f);
    glRectf(-1, -1, 0.5f, 0.5f);
    // From here rectangles are still depth tested but leave the depth buffer as it was. Replaying
    // this call out of order would show up in the depth comparison.
    glDepthMask(GL_FALSE);
    glRecti(0, 0, 1, 1);
    glDisable(GL_SCISSOR_TEST);
    glRects(-1, 0, 0, 1);
    static const GLdouble corner1[2] = {-0.25, -0.25}, corner2[2] = {0.75, 0.1};
    glRectdv(corner1, corner2);
    glHint(GL_FOG_HINT, GL_NICEST);
    glLogicOp(GL_XOR);
    glIndexMask(5);
    glClearIndex(2);
    glClearAccum(0.1f, 0.2f, 0.3f, 0.4f);
}

// Covers matrix calls in float and double forms, then filled, line and point primitives. It ends
// with GL_PROJECTION as the matrix mode and a frustum loaded, so the snapshot checks the final
// matrices and mode as well as the pixels.
void sceneMatricesAndPrimitives() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(0.5, 0.25, 0);
    glRotatef(30, 0, 0, 1);
    glScaled(1.5, 1.25, 1);
    glBegin(GL_QUADS);
    glColor3f(1, 0.5f, 0);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glPopMatrix();
    // These arrays are locals and are gone when the scene returns, so a list called later must
    // hold the sixteen values themselves, not the pointer.
    const GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1f, 0.2f, 0, 1};
    const GLdouble md[16] = {0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Replaces the modelview matrix outright, so the drawing below depends on this matrix and what
    // follows it, not on the transforms popped above.
    glLoadMatrixf(m);
    glMultMatrixd(md);
    glRotated(10, 0, 0, 1);
    glScalef(1, 2, 1);
    glTranslatef(0.1f, 0, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(2);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0xF0F0);
    glBegin(GL_TRIANGLES);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(0, 1);
    glEnd();
    glPointSize(3);
    glBegin(GL_POINTS);
    glVertex2f(0.2f, 0.2f);
    glEnd();
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glViewport(2, 2, 28, 28);
    glDepthRange(0.1, 0.9);
    glPolygonOffset(1, 2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 10);
}

void sceneLightingAndFog() {
    const GLfloat diffuse[4] = {0.8f, 0.6f, 0.4f, 1}, pos[4] = {0, 0, 1, 0};
    // Integer colour components map linearly to floats: 0x7FFFFFFF is 1.0, 0x20000000 about 0.25
    // and 0x10000000 about 0.125. The recorded call must give the same result as the direct one.
    const GLint ambient[4] = {0x20000000, 0x10000000, 0, 0x7FFFFFFF};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // The position is transformed by the modelview matrix current when the call executes. A fourth
    // component of 0 makes the light directional.
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.5f);
    glLightModeliv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glMaterialfv(GL_FRONT, GL_SPECULAR, diffuse);
    glMaterialf(GL_FRONT, GL_SHININESS, 20);
    // Set before GL_COLOR_MATERIAL is enabled, since the default mode tracks ambient and diffuse
    // on both faces, and enabling it first would let the current colour overwrite those too.
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat fog[4] = {0.5f, 0.5f, 1, 1};
    glFogfv(GL_FOG_COLOR, fog);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.5f);
    glFogf(GL_FOG_END, 1.5f);
    glEnable(GL_FOG);
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3f(0, 0, 1);
    glColor3f(1, 0, 0);
    glVertex3f(-1, -1, 0.5f);
    glNormal3f(0, 0.6f, 0.8f);
    glColor3f(0, 1, 0);
    glVertex3f(1, -1, -0.5f);
    glVertex3f(-1, 1, 0);
    glColor3f(0, 0, 1);
    glVertex3f(1, 1, 0.9f);
    glEnd();
    glDisable(GL_LIGHTING);
}

// Draws images and bitmaps under changing zoom, scale and map settings. Pixel transfer, zoom and
// raster position are recorded state, whereas glPixelStorei takes effect at once even while a list
// is open, so the list must unpack the images while it is being compiled.
void scenePixels() {
    // A 3 x 3 RGB image with 9-byte rows, given with alignment 1.
    for (int i = 0; i < 27; i++) gScratch[i] = (GLubyte)(i * 9);
    // Nine-byte rows need alignment 1; with the default of 4 each row would be taken to start 12
    // bytes after the last and the image would be read wrongly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2f(-0.5f, -0.5f);
    // With this zoom the 3 x 3 image covers 6 x 9 pixels.
    glPixelZoom(2, 3);
    glDrawPixels(3, 3, GL_RGB, GL_UNSIGNED_BYTE, gScratch);
    glPixelZoom(1, 1);
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glRasterPos3d(0.2, 0.2, 0);
    glDrawPixels(3, 3, GL_RGB, GL_UNSIGNED_BYTE, gScratch);
    glPixelTransferf(GL_RED_SCALE, 1);
    // An 8 x 4 bitmap, rows of 1 byte.
    static const GLubyte bits[4] = {0xF0, 0x0F, 0xAA, 0x55};
    // Copied into the scratch buffer so that the later overwrite reaches the bitmap too; the
    // static array itself is left untouched.
    memcpy(gScratch + 100, bits, 4);
    // The colour must be set before glRasterPos, because glBitmap draws with the raster colour
    // captured at that call, not with the current colour.
    glColor3f(0, 1, 1);
    glRasterPos2i(0, 0);
    glBitmap(8, 4, 0, 0, 9, 1, gScratch + 100);
    // The first bitmap starts at window position (16, 16) and advances the raster position by (9,
    // 1) to (25, 17). The origin (1, 2) is subtracted, so this one starts at (24, 15) and ends at
    // the right edge of the 32-pixel window.
    glBitmap(8, 4, 1, 2, 9, 1, gScratch + 100);
    const GLfloat map[4] = {0, 0.25f, 0.5f, 1};
    glPixelMapfv(GL_PIXEL_MAP_G_TO_G, 4, map);
    // Mapping is switched on just for the next image and off before glCopyPixels, which goes
    // through the same pixel transfer path.
    glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
    glRasterPos2f(-0.9f, 0.5f);
    glDrawPixels(3, 3, GL_RGB, GL_UNSIGNED_BYTE, gScratch);
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    glCopyPixels(0, 0, 8, 8, GL_COLOR);
}

void sceneStippleAndClip() {
    // 128 bytes are the 32 x 32 bits of a polygon stipple. Every third byte differs from its
    // neighbours, so a shifted or wrongly unpacked pattern would change the result.
    for (int i = 0; i < 128; i++) gScratch[i] = (GLubyte)(i % 3 ? 0xCC : 0x33);
    glPolygonStipple(gScratch);
    glEnable(GL_POLYGON_STIPPLE);
    // Keeps points where x + 0.5y + 0.1 >= 0: corner (1, 1) gives 1.6 and stays, corner (-1, -1)
    // gives -1.4 and is cut, so the rectangle is clipped along a slanted line.
    const GLdouble plane[4] = {1, 0.5, 0, 0.1};
    glClipPlane(GL_CLIP_PLANE0, plane);
    glEnable(GL_CLIP_PLANE0);
    glColor3f(1, 1, 0);
    glRectf(-1, -1, 1, 1);
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_POLYGON_STIPPLE);
}

void sceneTextures() {
    // Fills the 64 bytes of a 4 x 4 RGBA image. Products wrap at 256, for instance 7 * 37 = 259 is
    // stored as 3.
    for (int i = 0; i < 64; i++) gScratch[i] = (GLubyte)(i * 37);
    glBindTexture(GL_TEXTURE_2D, 3);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, gScratch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, gScratch + 40);
    // The default minification filter needs mipmaps, and with just level 0 loaded the texture
    // would be incomplete and not applied. GL_NEAREST makes it usable for the quad below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const GLfloat border[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, border);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glColor3f(1, 1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    const GLdouble sPlane[4] = {0.5, 0, 0, 0.5};
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGendv(GL_S, GL_OBJECT_PLANE, sPlane);
    glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    // Generation is enabled for S alone, so S comes from the object plane as 0.5x + 0.5 while T
    // keeps the current coordinate, whatever mode was set for it.
    glEnable(GL_TEXTURE_GEN_S);
    glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
    glDisable(GL_TEXTURE_GEN_S);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, gScratch);
    glTexSubImage1D(GL_TEXTURE_1D, 0, 1, 2, GL_RGB, GL_UNSIGNED_BYTE, gScratch + 20);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 4, 4, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, 2, 2);
    glDisable(GL_TEXTURE_2D);
}

// Checks that attribute pushes and pops replay as a balanced pair and that drawing between them
// uses the temporary values. The stack depth is among the queried state, so a lost pop would be
// seen. The draw buffer is switched to the front and back again to put pixels in both.
void sceneAttributes() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_CULL_FACE);
    glColor3f(0, 0, 1);
    glLineWidth(4);
    glPopAttrib();
    glPushAttrib(GL_CURRENT_BIT);
    glColor3f(1, 0, 1);
    glRectf(-1, -1, 0, 0);
    glPopAttrib();
    glListBase(7);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(0.5f, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    glDrawBuffer(GL_FRONT);
    glRectf(0, 0, 1, 1);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_FRONT);
    // Outside feedback and selection modes this call and the name stack calls below have no
    // visible effect; they are here to show that recording and replaying them raises no error.
    glPassThrough(1);
    glInitNames();
    glPushName(3);
    glLoadName(4);
    glPopName();
    glEvalCoord1f(0.5f);
    glMapGrid1f(4, 0, 1);
    glMapGrid2d(3, 0, 1, 5, 0, 2);
}

// Client arrays live in gScratch: vertices at 0, colours at 1024, indices at 2048.
void sceneVertexArrays() {
    GLfloat *v = reinterpret_cast<GLfloat *>(gScratch);
    GLubyte *c = gScratch + 1024;
    GLushort *index = reinterpret_cast<GLushort *>(gScratch + 2048);
    const GLfloat verts[12] = {-1, -1, 1, -1, 0, 1, -1, 1, 1, 1, 0, -1};
    memcpy(v, verts, sizeof verts);
    // Values wrap at 256, so the colours are not a simple ramp: index 7 gives 280, stored as 24.
    for (int i = 0; i < 24; i++) c[i] = (GLubyte)(40 * i);
    const GLushort order[6] = {5, 4, 3, 2, 1, 0};
    memcpy(index, order, sizeof order);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, c);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Line mode makes the second pair of triangles differ from the filled first pair, which uses
    // the same vertices in the opposite order.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, index);
    glBegin(GL_POINTS);
    glArrayElement(2);
    glArrayElement(4);
    glEnd();
    // With the colour array off, the line loop takes the current colour, which is the one
    // glArrayElement(4) left behind.
    glDisableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_LINE_LOOP, 1, 3);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Enough records to grow the list block several times.
void sceneManyPoints() {
    glBegin(GL_POINTS);
    for (int i = 0; i < 3000; i++) {
        // Periods 7, 11 and 13 keep neighbouring colours different. Positions repeat after 31 * 31
        // = 961 points, so later points overwrite earlier ones and a record lost or moved during
        // growth can change the picture.
        glColor3f((GLfloat)(i % 7) / 7, (GLfloat)(i % 11) / 11, (GLfloat)(i % 13) / 13);
        glVertex2f((GLfloat)(i % 31) / 16 - 1, (GLfloat)(i / 31 % 31) / 16 - 1);
    }
    glEnd();
}

struct Scene {
    const char *name;
    void (*run)();
};

// Each entry runs through all the ListReplay tests. A new scene must put its changing client data
// in gScratch, or in locals, for the copy check to mean anything, and must alter something the
// snapshot reads.
const Scene kScenes[] = {
    {"ColoursAndVertices", sceneColoursAndVertices},
    {"FragmentState", sceneFragmentState},
    {"MatricesAndPrimitives", sceneMatricesAndPrimitives},
    {"LightingAndFog", sceneLightingAndFog},
    {"Pixels", scenePixels},
    {"StippleAndClip", sceneStippleAndClip},
    {"Textures", sceneTextures},
    {"Attributes", sceneAttributes},
    {"VertexArrays", sceneVertexArrays},
    {"ManyPoints", sceneManyPoints},
};

// ---- what a scene leaves behind ---------------------------------------------------------------

const GLenum kQueries[] = {
    GL_CURRENT_COLOR,
    GL_CURRENT_NORMAL,
    GL_CURRENT_TEXTURE_COORDS,
    GL_CURRENT_INDEX,
    GL_CURRENT_RASTER_POSITION,
    GL_CURRENT_RASTER_COLOR,
    GL_CURRENT_RASTER_POSITION_VALID,
    GL_EDGE_FLAG,
    GL_MODELVIEW_MATRIX,
    GL_PROJECTION_MATRIX,
    GL_TEXTURE_MATRIX,
    GL_MATRIX_MODE,
    GL_VIEWPORT,
    GL_DEPTH_RANGE,
    GL_DEPTH_FUNC,
    GL_DEPTH_WRITEMASK,
    GL_BLEND_SRC,
    GL_BLEND_DST,
    GL_ALPHA_TEST_FUNC,
    GL_ALPHA_TEST_REF,
    GL_STENCIL_FUNC,
    GL_STENCIL_REF,
    GL_STENCIL_VALUE_MASK,
    GL_STENCIL_FAIL,
    GL_STENCIL_PASS_DEPTH_PASS,
    GL_STENCIL_WRITEMASK,
    GL_COLOR_WRITEMASK,
    GL_SCISSOR_BOX,
    GL_COLOR_CLEAR_VALUE,
    GL_DEPTH_CLEAR_VALUE,
    GL_STENCIL_CLEAR_VALUE,
    GL_ACCUM_CLEAR_VALUE,
    GL_INDEX_CLEAR_VALUE,
    GL_INDEX_WRITEMASK,
    GL_LOGIC_OP_MODE,
    GL_CULL_FACE_MODE,
    GL_FRONT_FACE,
    GL_POLYGON_MODE,
    GL_SHADE_MODEL,
    GL_LINE_WIDTH,
    GL_POINT_SIZE,
    GL_LINE_STIPPLE_PATTERN,
    GL_LINE_STIPPLE_REPEAT,
    GL_POLYGON_OFFSET_FACTOR,
    GL_POLYGON_OFFSET_UNITS,
    GL_FOG_COLOR,
    GL_FOG_MODE,
    GL_FOG_START,
    GL_FOG_END,
    GL_FOG_HINT,
    GL_LIGHT_MODEL_AMBIENT,
    GL_LIGHT_MODEL_TWO_SIDE,
    GL_COLOR_MATERIAL_FACE,
    GL_COLOR_MATERIAL_PARAMETER,
    GL_LIST_BASE,
    GL_ZOOM_X,
    GL_ZOOM_Y,
    GL_RED_SCALE,
    GL_MAP_COLOR,
    GL_DRAW_BUFFER,
    GL_READ_BUFFER,
    GL_TEXTURE_BINDING_2D,
    GL_MAP1_GRID_DOMAIN,
    GL_MAP1_GRID_SEGMENTS,
    GL_MAP2_GRID_DOMAIN,
    GL_MAP2_GRID_SEGMENTS,
    GL_ATTRIB_STACK_DEPTH,
    GL_MODELVIEW_STACK_DEPTH,
};

// Capabilities checked with glIsEnabled. A scene that toggles a capability not listed here is
// compared on its pixels and queried values alone.
const GLenum kCaps[] = {
    GL_DEPTH_TEST,      GL_BLEND,     GL_ALPHA_TEST,     GL_STENCIL_TEST, GL_SCISSOR_TEST,
    GL_LIGHTING,        GL_LIGHT0,    GL_COLOR_MATERIAL, GL_FOG,          GL_LINE_STIPPLE,
    GL_POLYGON_STIPPLE, GL_CULL_FACE, GL_CLIP_PLANE0,    GL_TEXTURE_2D,   GL_TEXTURE_GEN_S,
};

// The comparable result of one run. Buffers and queried state are copied out, so it outlives the
// context it came from. State holds the queries in a fixed order, which makes equal indices in two
// snapshots mean the same thing.
struct Snapshot {
    std::vector<GLuint> front, back;
    std::vector<GLfloat> depth, state;
    std::vector<GLubyte> stencil;
    GLenum error;
};

// Equality is exact, without a tolerance: a list must reproduce the immediate result bit for bit
// in the buffers, not merely come close.
bool operator==(const Snapshot &a, const Snapshot &b) {
    return a.front == b.front && a.back == b.back && a.depth == b.depth && a.stencil == b.stencil &&
           a.state == b.state && a.error == b.error;
}

// Names the first difference, for failure messages.
std::string firstDifference(const Snapshot &a, const Snapshot &b) {
    if (a.error != b.error)
        return "error " + std::to_string(a.error) + " vs " + std::to_string(b.error);
    if (a.front != b.front) return "front buffer";
    if (a.back != b.back) return "back buffer";
    if (a.depth != b.depth) return "depth buffer";
    if (a.stencil != b.stencil) return "stencil buffer";
    // Words are grouped by 16 per query, so word 35 is value 3 of kQueries[2], the current texture
    // coordinates. Words past the queries are capabilities, then light, material, texture
    // environment, clip plane and stipple values. Both vectors must have the same length, as
    // snapshot guarantees.
    for (size_t i = 0; i < a.state.size(); i++)
        if (a.state[i] != b.state[i])
            return "state word " + std::to_string(i) + ": " + std::to_string(a.state[i]) + " vs " +
                   std::to_string(b.state[i]);
    return "";
}

void addFloats(std::vector<GLfloat> &out, const GLfloat *v, int n) {
    out.insert(out.end(), v, v + n);
}

// Needs ctx to be current, since it reads the buffers through the pointer but the state through GL
// calls. Buffers are taken as kSize * kSize packed entries, so the context must have been created
// at that size.
Snapshot snapshot(__glContextRec *ctx) {
    Snapshot s;
    const size_t n = (size_t)kSize * kSize;
    const __glBufferMachine &b = ctx->buffer;
    s.front.assign(b.ColorFront, b.ColorFront + n);
    s.back.assign(b.ColorBack, b.ColorBack + n);
    s.depth.assign(b.Depth, b.Depth + n);
    s.stencil.assign(b.Stencil, b.Stencil + n);
    // Read before the queries below, so that an error raised by the scene is kept apart from one
    // raised by a query; the latter goes into the last state word.
    s.error = glGetError();
    for (GLenum q : kQueries) {
        GLfloat v[16];
        // Many queries write fewer than 16 values. The filler makes the unused rest equal in both
        // snapshots; without it, leftover stack contents would be compared.
        for (GLfloat &x : v) x = -12345.0f;
        glGetFloatv(q, v);
        addFloats(s.state, v, 16);
    }
    for (GLenum cap : kCaps) s.state.push_back(glIsEnabled(cap));
    GLfloat v[4] = {0};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
    addFloats(s.state, v, 4);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, v);
    addFloats(s.state, v, 4);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, v);
    addFloats(s.state, v, 4);
    GLdouble plane[4] = {0};
    glGetClipPlane(GL_CLIP_PLANE0, plane);
    for (GLdouble d : plane) s.state.push_back((GLfloat)d);
    GLubyte stipple[128] = {0};
    glGetPolygonStipple(stipple);
    s.state.insert(s.state.end(), stipple, stipple + 128);
    s.state.push_back((GLfloat)glGetError());
    return s;
}

// Scratch data as a later draw would find it: overwritten and client state moved.
void disturbClientState() {
    memset(gScratch, 0xA5, sizeof gScratch);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 2);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 5);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    glVertexPointer(3, GL_SHORT, 0, gScratch);
}

// Ways to run a scene. Immediate is the reference for the two routes that execute a list's calls;
// Untouched, which skips the scene, is the reference for CompileOnly.
enum class Route { Immediate, CompileThenCall, CompileAndExecute, CompileOnly, Untouched };

// Creates and destroys a context per call, so no state passes from one run to the next. The
// snapshot has to be taken before the context is destroyed.
Snapshot runScene(const Scene &scene, Route route) {
    __glContextRec *ctx = (__glContextRec *)vexaTestCreateContext(kSize, kSize, VEXA_TEST_ALL);
    // Both colour buffers are cleared so that comparisons start from the same contents, then
    // drawing returns to the back buffer, where the scenes expect it.
    glDrawBuffer(GL_FRONT_AND_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDrawBuffer(GL_BACK);
    switch (route) {
    case Route::Immediate: scene.run(); break;
    case Route::CompileThenCall:
    case Route::CompileOnly:
        glNewList(5, GL_COMPILE);
        scene.run();
        glEndList();
        disturbClientState();
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        // The two compile routes differ just here, so CompileOnly shows that neither compiling nor
        // the disturbance itself is visible in a snapshot.
        if (route == Route::CompileThenCall) glCallList(5);
        break;
    case Route::CompileAndExecute:
        glNewList(5, GL_COMPILE_AND_EXECUTE);
        scene.run();
        glEndList();
        break;
    case Route::Untouched: break;
    }
    Snapshot s = snapshot(ctx);
    vexaTestDestroyContext(ctx);
    return s;
}

class ListReplay : public ::testing::TestWithParam<Scene> {};

TEST_P(ListReplay, CalledListMatchesImmediateCalls) {
    const Snapshot a = runScene(GetParam(), Route::Immediate),
                   b = runScene(GetParam(), Route::CompileThenCall);
    EXPECT_TRUE(a == b) << firstDifference(a, b);
}

TEST_P(ListReplay, CompileAndExecuteMatchesImmediateCalls) {
    const Snapshot a = runScene(GetParam(), Route::Immediate),
                   b = runScene(GetParam(), Route::CompileAndExecute);
    EXPECT_TRUE(a == b) << firstDifference(a, b);
}

TEST_P(ListReplay, CompilingChangesNothing) {
    const Snapshot a = runScene(GetParam(), Route::Untouched),
                   b = runScene(GetParam(), Route::CompileOnly);
    EXPECT_TRUE(a == b) << firstDifference(a, b);
}

TEST_P(ListReplay, SceneDrawsSomething) {
    // Guards the table: a scene that leaves the context untouched proves nothing.
    EXPECT_FALSE(runScene(GetParam(), Route::Untouched) == runScene(GetParam(), Route::Immediate));
}

// The scene name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, ListReplay, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene> &i) {
                             return std::string(i.param.name);
                         });

// ---- compile modes and records -------------------------------------------------------------

struct ListTest : GLContextTest {
    // Returns the size of the recorded data in bytes, or -1 if no list is installed under the
    // name. An empty list gives 0, which is a different answer.
    GLint listBytes(GLuint name) {
        __glList *l = __glLookupList(ctx, name);
        return l ? l->listdata->size : -1;
    }
    // The name must belong to an installed list, as the lookup result is used without a check. The
    // pointer is into the list's own storage and is valid while that list lives.
    const GLubyte *records(GLuint name) {
        return __glListRecords(__glLookupList(ctx, name)->listdata);
    }
    GLint opcodeAt(GLuint name, GLint offset) {
        GLint op;
        // The offset is in bytes and must point at the start of a record; any other position
        // yields argument data instead of an opcode.
        memcpy(&op, records(name) + offset, 4);
        return op;
    }
    GLfloat currentRed() {
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        return c[0];
    }
    GLfloat modelviewX() {
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        // Matrices are column-major, so element 12 is the x translation. The tests use it to count
        // how often, and in what order, translating lists ran.
        return m[12];
    }
};

TEST_F(ListTest, CompileRecordsWithoutExecutingAndCompileAndExecuteDoesBoth) {
    glColor3f(0, 0, 0);
    glNewList(1, GL_COMPILE);
    glColor3f(1, 0, 0);
    glEndList();
    EXPECT_EQ(currentRed(), 0.0f);
    // A record is a 4-byte opcode followed by its arguments: 4 + 3 * 4 = 16 bytes for three
    // floats.
    EXPECT_EQ(listBytes(1), 16);
    EXPECT_EQ(opcodeAt(1, 0), (GLint)__GL_OP_Color3fv);

    glNewList(2, GL_COMPILE_AND_EXECUTE);
    glColor3f(0.5f, 0, 0);
    EXPECT_EQ(currentRed(), 0.5f);
    glEndList();
    EXPECT_EQ(listBytes(2), 16);
    glColor3f(0, 0, 0);
    glCallList(2);
    EXPECT_EQ(currentRed(), 0.5f);
    glCallList(1);
    EXPECT_EQ(currentRed(), 1.0f);
}

TEST_F(ListTest, ParameterVectorsRecordTheirValuesOrAnError) {
    const GLfloat c[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    glNewList(1, GL_COMPILE);
    glFogfv(GL_FOG_COLOR, c);
    glEndList();
    // Opcode 4, parameter name 4 and four colour floats 16 make 24 bytes. The parameter name
    // decides how many values are copied.
    EXPECT_EQ(listBytes(1), 24);

    struct Case {
        const char *what;
        void (*compile)();
        GLenum expected;
    };
    // Static storage lets the lambdas use these arrays without capturing them, which is required
    // for conversion to plain function pointers.
    static const GLfloat kValues[4] = {1, 2, 3, 4};
    static const GLubyte kBytes[4] = {0};
    static const GLint kInts[4] = {0};
    const Case cases[] = {
        {"unknown fog parameter", [] { glFogfv(0x1234, kValues); }, GL_INVALID_ENUM},
        {"negative pixel map", [] { glPixelMapfv(GL_PIXEL_MAP_R_TO_R, -1, kValues); },
         GL_INVALID_VALUE},
        {"negative bitmap", [] { glBitmap(-1, 8, 0, 0, 0, 0, kBytes); }, GL_INVALID_VALUE},
        {"bad draw-pixels type", [] { glDrawPixels(1, 1, GL_RGB, GL_BITMAP, kBytes); },
         GL_INVALID_ENUM},
        {"bad call-lists type", [] { glCallLists(1, GL_DOUBLE, kBytes); }, GL_INVALID_ENUM},
        {"bad draw-elements type", [] { glDrawElements(GL_POINTS, 1, GL_INT, kInts); },
         GL_INVALID_ENUM},
        {"light parameter", [] { glLightiv(GL_LIGHT0, 0x9999, kInts); }, GL_INVALID_ENUM},
    };
    for (const Case &k : cases) {
        glNewList(3, GL_COMPILE);
        k.compile();
        glEndList();
        // A bad argument found while compiling is stored as an error record and stays silent until
        // the list runs.
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << k.what;
        EXPECT_EQ(opcodeAt(3, 0), (GLint)__GL_OP_Error) << k.what;
        glCallList(3);
        EXPECT_EQ(glGetError(), k.expected) << k.what;
        // glGetError cleared the flag above, so the second call must raise the error again from
        // the record.
        glCallList(3);
        EXPECT_EQ(glGetError(), k.expected) << k.what << " (each time the list runs)";
    }
}

TEST_F(ListTest, DoubleRecordsAreAlignedByNops) {
    const GLdouble eq[4] = {1, 0, 0, 0}, m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glNewList(1, GL_COMPILE);
    glColor3f(1, 0, 0);
    glClipPlane(GL_CLIP_PLANE0, eq);
    glColor3f(1, 0, 0);
    glLoadMatrixd(m);
    glRotated(10, 0, 0, 1);
    glEndList();
    struct {
        GLint opcode, bytes;
    } sizes[] = {{__GL_OP_Nop, 4},
                 {__GL_OP_Color3fv, 16},
                 {__GL_OP_ClipPlane, 40},
                 {__GL_OP_LoadMatrixd, 132},
                 {__GL_OP_Rotated, 36}};
    // Walks the records by their sizes. With 8-byte aligned storage the first colour ends at 16,
    // so a Nop moves ClipPlane to 20 and its payload to 24. It ends at 60, the next colour at 76,
    // and LoadMatrixd then has its payload at 80 without padding. It ends at 208, where Rotated
    // needs another Nop.
    const GLubyte *p = records(1), *end = p + listBytes(1);
    int nops = 0, doubles = 0;
    while (p < end) {
        GLint op;
        memcpy(&op, p, 4);
        GLint bytes = 0;
        for (auto &s : sizes)
            if (s.opcode == op) bytes = s.bytes;
        // Must abort rather than merely report: with a size of 0 the pointer would not advance and
        // the loop would not end.
        ASSERT_NE(bytes, 0) << "unexpected opcode " << op;
        if (op == __GL_OP_Nop) nops++;
        if (op == __GL_OP_ClipPlane || op == __GL_OP_LoadMatrixd || op == __GL_OP_Rotated) {
            EXPECT_EQ(((uintptr_t)(p + 4)) % 8, 0u) << "opcode " << op;
            doubles++;
        }
        p += bytes;
    }
    EXPECT_EQ(doubles, 3);
    EXPECT_GE(nops, 1);
}

TEST_F(ListTest, CallListInsideAListIsRecordedNotInlined) {
    glNewList(1, GL_COMPILE);
    glTranslatef(1, 0, 0);
    glEndList();
    glNewList(2, GL_COMPILE_AND_EXECUTE);
    glCallList(1);
    glEndList();
    EXPECT_EQ(modelviewX(), 1.0f);  // ran once while compiling
    // Opcode plus list name, 8 bytes, shows that the translation of list 1 was not copied in.
    EXPECT_EQ(listBytes(2), 8);
    EXPECT_EQ(opcodeAt(2, 0), (GLint)__GL_OP_CallList);
    // The nested call sees list 1 as it is when list 2 runs.
    glNewList(1, GL_COMPILE);
    glTranslatef(10, 0, 0);
    glEndList();
    glCallList(2);
    EXPECT_EQ(modelviewX(), 11.0f);
}

TEST_F(ListTest, SelfCallingListStopsAtDepth64) {
    glNewList(1, GL_COMPILE);
    glTranslatef(1, 0, 0);
    glCallList(1);
    glEndList();
    glCallList(1);
    EXPECT_EQ(modelviewX(), 64.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glCallList(1);  // the depth starts again at each direct call
    EXPECT_EQ(modelviewX(), 128.0f);
    glCallList(77);  // no such list
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(ListTest, RedefinitionReplacesTheListOnlyAtEndList) {
    glNewList(1, GL_COMPILE);
    glTranslatef(1, 0, 0);
    glEndList();
    glNewList(1, GL_COMPILE_AND_EXECUTE);
    glCallList(1);  // the old contents
    glTranslatef(100, 0, 0);
    EXPECT_EQ(modelviewX(), 101.0f);
    glEndList();
    // The new list calls itself: 64 levels of its own translation.
    glLoadIdentity();
    // The new contents call list 1 before translating, so the 64 nested levels each add their 100
    // on the way out, giving 6400.
    glCallList(1);
    EXPECT_EQ(modelviewX(), 6400.0f);
}

// ---- glCallLists ----------------------------------------------------------------------------

// List n applies translate(n) then scale(2): calling a, b, c moves x by a + 2b + 4c.
struct CallListsCase {
    const char *name;
    GLenum type;
    std::vector<GLubyte> data;
    GLuint base;
    std::vector<GLuint> names;
};

template <typename T>
std::vector<GLubyte> bytesOf(std::initializer_list<T> values) {
    std::vector<GLubyte> out(values.size() * sizeof(T));
    memcpy(out.data(), values.begin(), out.size());
    return out;
}

const CallListsCase kCallListsCases[] = {
    {"Byte", GL_BYTE, bytesOf<GLbyte>({1, -1, 2}), 10, {11, 9, 12}},
    {"UnsignedByte", GL_UNSIGNED_BYTE, bytesOf<GLubyte>({200, 1}), 0, {200, 1}},
    {"Short", GL_SHORT, bytesOf<GLshort>({-5, 3}), 20, {15, 23}},
    {"UnsignedShort", GL_UNSIGNED_SHORT, bytesOf<GLushort>({300, 7}), 0, {300, 7}},
    {"Int", GL_INT, bytesOf<GLint>({5, -2}), 10, {15, 8}},
    {"UnsignedInt", GL_UNSIGNED_INT, bytesOf<GLuint>({400, 3}), 1, {401, 4}},
    {"Float", GL_FLOAT, bytesOf<GLfloat>({2.7f, -1.5f}), 10, {12, 8}},
    {"TwoBytes", GL_2_BYTES, {0, 1, 0, 2, 1, 0}, 10, {11, 12, 266}},
    {"ThreeBytes", GL_3_BYTES, {0, 1, 44, 0, 0, 5}, 0, {300, 5}},
    {"FourBytes", GL_4_BYTES, {0, 0, 1, 2, 0, 0, 0, 9}, 3, {261, 12}},
};

class CallListsTypes : public ListTest, public ::testing::WithParamInterface<CallListsCase> {
protected:
    void defineLists() {
        for (GLuint n : GetParam().names) {
            glNewList(n, GL_COMPILE);
            glTranslatef((GLfloat)n, 0, 0);
            glScalef(2, 2, 2);
            glEndList();
        }
    }
    // Repeats the matrix arithmetic in list order. For the Byte case 11, 9, 12 this is 11 + 2 * 9
    // + 4 * 12 = 77; the doubling weights make a swapped order give a different sum.
    GLfloat expectedX() {
        GLfloat x = 0, scale = 1;
        for (GLuint n : GetParam().names) x += scale * n, scale *= 2;
        return x;
    }
};

TEST_P(CallListsTypes, CallsListBasePlusEachElementInOrder) {
    const CallListsCase &c = GetParam();
    defineLists();
    glListBase(c.base);
    std::vector<GLubyte> data = c.data;
    glCallLists((GLsizei)c.names.size(), c.type, data.data());
    EXPECT_EQ(modelviewX(), expectedX());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_P(CallListsTypes, RecordedCallKeepsACopyOfTheNames) {
    const CallListsCase &c = GetParam();
    defineLists();
    std::vector<GLubyte> data = c.data;
    glNewList(1000, GL_COMPILE);
    glCallLists((GLsizei)c.names.size(), c.type, data.data());
    glEndList();
    memset(data.data(), 0x7F, data.size());
    // Set after compiling on purpose: the base is added when the list runs, not stored with the
    // names.
    glListBase(c.base);
    glCallList(1000);
    EXPECT_EQ(modelviewX(), expectedX());
}

INSTANTIATE_TEST_SUITE_P(Types, CallListsTypes, ::testing::ValuesIn(kCallListsCases),
                         [](const ::testing::TestParamInfo<CallListsCase> &i) {
                             return std::string(i.param.name);
                         });

TEST_F(ListTest, CallListsErrors) {
    glCallLists(-1, GL_BYTE, nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    const GLubyte one[1] = {1};
    glCallLists(1, GL_DOUBLE, one);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glCallLists(0, GL_BYTE, nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// ---- names ----------------------------------------------------------------------------------

TEST_F(ListTest, NewListAndEndListErrors) {
    glNewList(0, GL_COMPILE);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glNewList(1, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    // With no list open this is an error, which also shows that the two rejected glNewList calls
    // did not open one.
    glEndList();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    GLint v;
    glGetIntegerv(GL_LIST_INDEX, &v);
    EXPECT_EQ(v, 0);

    glNewList(3, GL_COMPILE_AND_EXECUTE);
    glNewList(4, GL_COMPILE);
    // The rejected call leaves list 3 open with its own mode, and the glEndList below installs it
    // under that name.
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glGetIntegerv(GL_LIST_INDEX, &v);
    EXPECT_EQ(v, 3);
    glGetIntegerv(GL_LIST_MODE, &v);
    EXPECT_EQ(v, GL_COMPILE_AND_EXECUTE);
    glEndList();
    EXPECT_TRUE(glIsList(3));
    EXPECT_FALSE(glIsList(4));

    glBegin(GL_POINTS);
    glNewList(5, GL_COMPILE);
    glEnd();
    // Read after glEnd because glGetError is itself not allowed between glBegin and glEnd.
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    glGetIntegerv(GL_LIST_INDEX, &v);
    EXPECT_EQ(v, 0);
}

TEST_F(ListTest, GenListsHandsOutRunsAndDeleteListsFreesRanges) {
    EXPECT_EQ(glGenLists(3), 1u);
    EXPECT_EQ(glGenLists(2), 4u);
    glDeleteLists(1, 3);
    EXPECT_EQ(glGenLists(2), 6u);  // names below the first run are not handed out again
    // A reserved name counts as a list even though nothing was compiled under it.
    EXPECT_TRUE(glIsList(4));
    EXPECT_FALSE(glIsList(2));
    EXPECT_EQ(glGenLists(0), 0u);
    EXPECT_EQ(glGenLists(-1), 0u);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
}

TEST_F(ListTest, DeleteListsSplitsRunsAndRemovesCompiledLists) {
    const GLuint first = glGenLists(10);
    ASSERT_EQ(first, 1u);
    for (GLuint n = 1; n <= 10; n++) {
        glNewList(n, GL_COMPILE);
        glTranslatef(1, 0, 0);
        glEndList();
    }
    // Removes 4, 5 and 6 from the middle of 1 to 10, leaving the runs 1 to 3 and 7 to 10 and their
    // compiled lists.
    glDeleteLists(4, 3);
    struct {
        GLuint name;
        bool used;
    } expect[] = {{1, true},  {3, true}, {4, false}, {5, false},
                  {6, false}, {7, true}, {10, true}, {11, false}};
    for (auto &e : expect) EXPECT_EQ(glIsList(e.name) == GL_TRUE, e.used) << e.name;
    glCallList(5);
    EXPECT_EQ(modelviewX(), 0.0f);
    glCallList(7);
    EXPECT_EQ(modelviewX(), 1.0f);
    // A gap of exactly the asked size is filled and the runs merge.
    EXPECT_EQ(glGenLists(3), 4u);
    // The range may include 0 and names that are not in use; whatever exists within it is freed.
    glDeleteLists(0, 100000);
    for (GLuint n = 1; n <= 10; n++) EXPECT_FALSE(glIsList(n)) << n;
    glDeleteLists(1, -1);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    // An installed list marks its name used without glGenLists.
    glNewList(50, GL_COMPILE);
    glEndList();
    EXPECT_TRUE(glIsList(50));
    EXPECT_FALSE(glIsList(49));
}

TEST_F(ListTest, NameCallsInsideBeginEndAreErrors) {
    struct Case {
        const char *what;
        void (*call)();
    } cases[] = {
        {"GenLists", [] { glGenLists(1); }}, {"DeleteLists", [] { glDeleteLists(1, 1); }},
        {"IsList", [] { glIsList(1); }},     {"ListBase", [] { glListBase(3); }},
        {"EndList", [] { glEndList(); }},
    };
    for (const Case &c : cases) {
        glBegin(GL_POINTS);
        c.call();
        glEnd();
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << c.what;
    }
}

// ---- calls that are never recorded ------------------------------------------------------------

TEST_F(ListTest, DirectCallsRunAtOnceAndAreNotRecorded) {
    glNewList(1, GL_COMPILE);
    glEnable(0x7777);  // recorded, not executed: no error now
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    GLint v = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &v);
    EXPECT_EQ(v, 2);
    GLfloat vertices[6] = {0};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glEnableClientState(GL_VERTEX_ARRAY);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
    glFlush();
    glClientActiveTextureARB(GL_TEXTURE1_ARB);
    // The stored unit is a zero-based index, so it must change while the list is still open. It is
    // set back to 0 below.
    EXPECT_EQ(ctx->state.vertexArray_SelectedTextureUnit, 1);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_EQ(glGenLists(2), 1u);  // the open list's name is marked used only at glEndList
    glEndList();
    EXPECT_EQ(listBytes(1), 8);  // only the Enable
    EXPECT_EQ(opcodeAt(1, 0), (GLint)__GL_OP_Enable);
    glCallList(1);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
}

TEST_F(ListTest, ProxyTextureImagesRunAtOnceAndAreNotRecorded) {
    GLint w = -1;
    glNewList(1, GL_COMPILE);
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glEndList();
    EXPECT_EQ(w, 8);
    // 0 rather than -1: the list is installed but holds no records.
    EXPECT_EQ(listBytes(1), 0);
}

// ---- storage --------------------------------------------------------------------------------

TEST_F(ListTest, LargeListGrowsAndIsTrimmedToItsSize) {
    glNewList(1, GL_COMPILE);
    glBegin(GL_POINTS);
    for (int i = 0; i < 2000; i++) glVertex3f((GLfloat)i, 0, 0);
    glEnd();
    glEndList();
    __glListItem *item = __glLookupList(ctx, 1)->listdata;
    // glBegin takes 8 bytes, each glVertex3f 16 and glEnd 4, 32012 in total. Equal space and size
    // mean that growth reserve is given back at glEndList.
    EXPECT_EQ(item->size, 8 + 2000 * 16 + 4);
    EXPECT_EQ(item->space, item->size);
    EXPECT_EQ(((uintptr_t)__glListRecords(item)) % 8, 0u);
    GLfloat pos[4];
    glCallList(1);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);  // the list ran to its end without errors
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(ListTest, RecordTooLargeForStorageEndsTheList) {
    const GLubyte pixel[4] = {0};
    glNewList(1, GL_COMPILE);
    glColor3f(0.5f, 0, 0);
    // 65536 * 65536 pixels of 16 bytes is 2^36, which would wrap to 0 in 32 bits. The size has to
    // be rejected before any copying, as the source holds just 4 bytes.
    glDrawPixels(1 << 16, 1 << 16, GL_RGBA, GL_FLOAT, pixel);  // 64 GB: cannot be recorded
    EXPECT_EQ(glGetError(), (GLenum)GL_OUT_OF_MEMORY);
    GLint v = -1;
    glGetIntegerv(GL_LIST_INDEX, &v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(ctx->isRendering, 1);
    glColor3f(0, 1, 0);  // executes at once now
    EXPECT_EQ(currentRed(), 0.0f);
    glEndList();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    // The records made before the failure were kept and installed, so the first colour is still
    // set.
    glCallList(1);
    EXPECT_EQ(currentRed(), 0.5f);
}

// A list whose own execution deletes it keeps running from storage that stays alive.
void deleteListOnError(__glContextRec *, GLenum) {
    glDeleteLists(1, 1);
    glNewList(1, GL_COMPILE);  // and redefines it
    glEndList();
}

TEST_F(ListTest, ListDeletedWhileRunningFinishesSafely) {
    glNewList(1, GL_COMPILE);
    glEnable(0x7777);
    glColor3f(0.25f, 0, 0);
    glTranslatef(3, 0, 0);
    glEndList();
    auto saved = ctx->methods.error;
    ctx->methods.error = deleteListOnError;
    glCallList(1);
    // Restored before the checks so that later errors take the normal path again.
    ctx->methods.error = saved;
    // The colour and translation follow the failing record, so both values show that the old list
    // ran to its end after its name was deleted and reused.
    EXPECT_EQ(currentRed(), 0.25f);
    EXPECT_EQ(modelviewX(), 3.0f);
    EXPECT_TRUE(glIsList(1));
    EXPECT_EQ(listBytes(1), 0);
    glCallList(1);
    EXPECT_EQ(modelviewX(), 3.0f);
}

TEST_F(ListTest, ListsAreFreedWithTheContext) {
    // Checked by the sanitizer build: lists, runs and the table are released.
    for (GLuint n = 1; n < 40; n += 3) {
        // Multiplying by 977 spreads the names, 2931 apart, so they form separate runs instead of
        // one merged run.
        glNewList(n * 977, GL_COMPILE);
        glColor3f(1, 0, 0);
        glEndList();
    }
    glNewList(2, GL_COMPILE);
    glColor3f(1, 0, 0);  // left open at destruction
}

}  // namespace
