// Evaluators: evaluated maps against de Casteljau evaluation, the attributes each target feeds,
// mesh primitives, the automatic normal, map errors and queries.
#include <GL/gl.h>
#include <limits.h>
#include <math.h>

#include <vector>

#include "gl_fixture.h"
#include "raster_helpers.h"

namespace {

// ---- reference evaluation -------------------------------------------------------------------

// Deterministic control values in [lo, hi].
std::vector<float> points(int count, float lo, float hi, unsigned seed) {
    std::vector<float> p(count);
    for (float &v : p) {
        // A linear congruential step that wraps modulo 2^32, so one seed gives the same points on
        // each run. Bits 8 to 23 are used because the lowest bits of such a generator repeat
        // quickly; dividing by 65535 lets both lo and hi occur.
        seed = seed * 1103515245u + 12345u;
        v = lo + (hi - lo) * (float)((seed >> 8) & 0xFFFF) / 65535.0f;
    }
    return p;
}

// de Casteljau on `order` points of k components (point i at p[i * stride]).
void casteljau(const double *p, int k, int order, int stride, double t, double *out) {
    // A packed working copy: the stride of the input is gone from here on, and the caller's points
    // stay as they are.
    std::vector<double> w(order * k);
    for (int i = 0; i < order; i++)
        for (int c = 0; c < k; c++) w[i * k + c] = p[i * stride + c];
    // Each pass blends neighbours and leaves one point fewer. Working upwards in place is fine
    // because point i + 1 is read before it is overwritten. With values 0, 1, 4 at t 0.5 the
    // passes give 0.5, 2.5 and then 1.5. Order 1 makes no pass and returns its single point.
    for (int level = order - 1; level > 0; level--)
        for (int i = 0; i < level; i++)
            for (int c = 0; c < k; c++)
                w[i * k + c] = (1 - t) * w[i * k + c] + t * w[(i + 1) * k + c];
    for (int c = 0; c < k; c++) out[c] = w[c];
}

// Moves u from the domain to 0..1 and evaluates there: on [-1, 3] the parameter 0.1 becomes 0.275.
// Parameters outside the domain extrapolate. It writes k components and leaves the rest of out
// alone, so callers can fill in defaults beforehand.
void reference1(const std::vector<float> &p, int k, int order, int stride, double u1, double u2,
                double u, double *out) {
    std::vector<double> d(p.begin(), p.end());
    casteljau(d.data(), k, order, stride, (u - u1) / (u2 - u1), out);
}

// 2D map: point (i, j) at p[i * ustride + j * vstride].
void reference2(const std::vector<float> &p, int k, int uorder, int vorder, int ustride,
                int vstride, const double dom[4], double u, double v, double *out) {
    std::vector<double> rows(uorder * k);
    std::vector<double> col(vorder * k);
    for (int i = 0; i < uorder; i++) {
        // Collapses the v direction for this u index, which leaves one point per i in rows. The
        // final call then treats those as the control points of a curve in u.
        for (int j = 0; j < vorder; j++)
            for (int c = 0; c < k; c++) col[j * k + c] = p[i * ustride + j * vstride + c];
        casteljau(col.data(), k, vorder, k, (v - dom[2]) / (dom[3] - dom[2]), &rows[i * k]);
    }
    casteljau(rows.data(), k, uorder, k, (u - dom[0]) / (dom[1] - dom[0]), out);
}

// ---- recording what evaluation sends --------------------------------------------------------

struct Event {
    char kind;  // 'B' begin, 'E' end, 'V' vertex
    // Set for 'B' events; 0 in the others.
    GLenum mode;
    // 3 or 4 for a vertex, by the slot it came through, and 0 for begin and end.
    int size;
    // Apart from v these are the context's current values at the moment of the call. Colours are
    // on the context's 0..255 scale.
    GLfloat v[4], color[4], normal[3], tex[4];
};
// Global because the recording functions are plain table entries that get no argument but the
// context and the coordinates. SetUp empties it, and a test that compares two runs clears it in
// between.
std::vector<Event> g_events;

// Copies the current values inside the callback. Evaluation sets them for the vertex and puts the
// old ones back afterwards, so reading the context later would miss them.
Event snapshot(__glContextRec *ctx, char kind) {
    const rasState &s = ctx->state;
    Event e{kind,
            0,
            0,
            {0, 0, 0, 0},
            {s.current_Color_R, s.current_Color_G, s.current_Color_B, s.current_Color_A},
            {s.current_Normal_X, s.current_Normal_Y, s.current_Normal_Z},
            {s.current_Texture[0].X, s.current_Texture[0].Y, s.current_Texture[0].Z,
             s.current_Texture[0].W}};
    return e;
}
void recBegin(__glContextRec *ctx, GLenum mode) {
    Event e = snapshot(ctx, 'B');
    e.mode = mode;
    g_events.push_back(e);
}
void recEnd(__glContextRec *ctx) { g_events.push_back(snapshot(ctx, 'E')); }
void rec3(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z) {
    Event e = snapshot(ctx, 'V');
    // The w of 1 makes a three-component vertex comparable with a four-component one.
    e.size = 3, e.v[0] = x, e.v[1] = y, e.v[2] = z, e.v[3] = 1;
    g_events.push_back(e);
}
void rec4(__glContextRec *ctx, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    Event e = snapshot(ctx, 'V');
    e.size = 4, e.v[0] = x, e.v[1] = y, e.v[2] = z, e.v[3] = w;
    g_events.push_back(e);
}

std::vector<Event> vertices() {
    std::vector<Event> out;
    for (const Event &e : g_events)
        if (e.kind == 'V') out.push_back(e);
    return out;
}

// Begin/End and the vertex slots record instead of drawing.
struct EvalTest : GLContextTest {
    void SetUp() override {
        // Has to come first, since the lines below need the context the base class sets up.
        GLContextTest::SetUp();
        ctx->immedTable.Begin = recBegin;
        ctx->immedTable.End = recEnd;
        ctx->immedTable.Vertex3fv = rec3;
        ctx->immedTable.Vertex4fv = rec4;
        // The list is global and still holds the events of the previous test in this process.
        g_events.clear();
    }
    // glGetError also clears the flag, so a second call reports only what happened since the
    // first.
    GLenum error() { return glGetError(); }
    // A straight 1D vertex map x = u on [0, 1] (order 2), so a vertex shows its parameter.
    void identityLine() {
        // Two points three floats apart, (0, 0, 0) and (1, 0, 0), blend to x = u.
        const GLfloat p[6] = {0, 0, 0, 1, 0, 0};
        glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 2, p);
        glEnable(GL_MAP1_VERTEX_3);
    }
    // A flat 2D vertex map x = u, y = v on [0, 1]^2.
    void identityPatch() {
        // Neighbours in v are 3 floats apart and neighbours in u 6, so the order is (0,0), (0,1),
        // (1,0), (1,1).
        const GLfloat p[12] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0};
        glMap2f(GL_MAP2_VERTEX_3, 0, 1, 6, 2, 0, 1, 3, 2, p);
        glEnable(GL_MAP2_VERTEX_3);
    }
    void insideBeginEnd(bool on) {
        // GL calls take themselves to be between glBegin and glEnd when this slot holds something
        // other than __glNop. Swapping it directly gives that state without recording a 'B' event.
        // Switch it back before error(), because glGetError is itself not allowed inside a
        // primitive.
        ctx->primitive.End = on ? [](__glContextRec *) {} : __glNop;
    }
};

// What a target feeds into a recorded vertex.
void attributeOf(const Event &e, int index, double *out) {
    // index is the target's distance from GL_MAP1_COLOR_4 or GL_MAP2_COLOR_4: 0 is colour, 1
    // index, 2 normal, 3 to 6 the texture targets with one to four components, 7 and 8 the vertex
    // targets.
    switch (index) {
    case 0:
        // Brings the context's 0..255 colours back to the 0..1 scale of the control points.
        for (int c = 0; c < 4; c++) out[c] = e.color[c] / 255.0;
        break;
    case 2:
        for (int c = 0; c < 3; c++) out[c] = e.normal[c];
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        for (int c = 0; c < 4; c++) out[c] = e.tex[c];
        break;
    default:
        for (int c = 0; c < 4; c++) out[c] = e.v[c];
        break;
    }
}

// Components per control point, in the order of the GL_MAP1_ and GL_MAP2_ targets, so the same
// index serves here and in attributeOf.
const int kK[9] = {4, 1, 3, 1, 2, 3, 4, 3, 4};

// ---- evaluated values -----------------------------------------------------------------------

TEST_F(EvalTest, Map1TargetsAndOrdersMatchDeCasteljau) {
    // 30 is the highest order accepted; MapErrorsLeaveThePreviousMap shows 31 being refused.
    const int orders[] = {1, 2, 3, 5, 8, 30};
    const int targets[] = {0, 2, 3, 4, 5, 6, 7, 8};  // index is never evaluated
    const double u1 = -1.0, u2 = 3.0;
    // Both ends of the domain and two points inside it.
    const double params[] = {-1.0, 0.1, 1.3, 3.0};
    for (int index : targets)
        for (int order : orders) {
            SCOPED_TRACE(::testing::Message() << "target " << index << " order " << order);
            // One float of padding after each point shows that the stride is honoured and not
            // taken to be k.
            const int k = kK[index], stride = k + 1;
            // colours stay inside 0..1 so that clamping does not hide the value
            const std::vector<float> p = points(order * stride, index == 0 ? 0.0f : -2.0f,
                                                index == 0 ? 1.0f : 2.0f, 7u * order + index);
            // Switches off what the previous round enabled; a leftover vertex or texture map could
            // otherwise take the place of the one under test.
            for (int t = 0; t < 9; t++) glDisable(GL_MAP1_COLOR_4 + t);
            glMap1f(GL_MAP1_COLOR_4 + index, (GLfloat)u1, (GLfloat)u2, stride, order, p.data());
            glEnable(GL_MAP1_COLOR_4 + index);
            // Colours, normals and texture coordinates show up only on a vertex, so those targets
            // need a vertex map as carrier. Its domain is 0..1 while u runs from -1 to 3; the
            // extrapolated position does not matter here.
            if (index != 7 && index != 8) {
                const GLfloat line[6] = {0, 0, 0, 1, 1, 1};
                glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 2, line);
                glEnable(GL_MAP1_VERTEX_3);
            }
            ASSERT_EQ(error(), (GLenum)GL_NO_ERROR);
            g_events.clear();
            for (double u : params) glEvalCoord1d(u);
            const std::vector<Event> vs = vertices();
            ASSERT_EQ(vs.size(), 4u);
            EXPECT_EQ(vs[0].size, index == 8 ? 4 : 3);
            for (int n = 0; n < 4; n++) {
                // The start values are what a texture map with fewer than four components must
                // fill in. reference1 overwrites the first k of them.
                double want[4] = {0, 0, 0, 1}, got[4];
                reference1(p, k, order, stride, u1, u2, params[n], want);
                attributeOf(vs[n], index, got);
                // Texture targets are compared in all four components, so the filled-in ones are
                // checked too; the others have just k to compare.
                const int shown = (index >= 3 && index <= 6) ? 4 : k;
                for (int c = 0; c < shown; c++)
                    EXPECT_NEAR(got[c], want[c], 2e-4) << "u " << params[n] << " c " << c;
            }
        }
}

TEST_F(EvalTest, Map2TargetsAndOrdersMatchDeCasteljau) {
    struct Case {
        int uorder, vorder;
        bool vMajor;  // points laid out with v as the outer index
    };
    const Case cases[] = {{1, 1, false}, {2, 3, false}, {4, 2, true}, {5, 5, false}, {3, 7, true}};
    const int targets[] = {0, 2, 4, 6, 7, 8};
    const double dom[4] = {0.5, 2.5, -1.0, 1.0};
    // Two opposite corners of the domain and two points inside it.
    const double params[][2] = {{0.5, -1.0}, {1.1, 0.3}, {2.5, 1.0}, {1.9, -0.6}};
    for (int index : targets)
        for (const Case &cs : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "target " << index << " orders " << cs.uorder << "x" << cs.vorder);
            const int k = kK[index];
            // Two layouts of the same grid. With k 4, orders 2x3 give ustride 15 and vstride 5,
            // with a float of padding per point; orders 4x2 with v outermost give ustride 4 and
            // vstride 16, packed.
            const int ustride = cs.vMajor ? k : cs.vorder * (k + 1);
            const int vstride = cs.vMajor ? cs.uorder * k : k + 1;
            // Sized for the padded layout, which is the larger one, so the packed layout fits as
            // well.
            const std::vector<float> p =
                points(cs.uorder * cs.vorder * (k + 1) + 8, index == 0 ? 0.0f : -2.0f,
                       index == 0 ? 1.0f : 2.0f, 31u * cs.uorder + cs.vorder + index);
            // As in the 1D test, maps enabled in earlier rounds must not take part in this one.
            for (int t = 0; t < 9; t++) glDisable(GL_MAP2_COLOR_4 + t);
            glMap2f(GL_MAP2_COLOR_4 + index, (GLfloat)dom[0], (GLfloat)dom[1], ustride, cs.uorder,
                    (GLfloat)dom[2], (GLfloat)dom[3], vstride, cs.vorder, p.data());
            glEnable(GL_MAP2_COLOR_4 + index);
            if (index != 7 && index != 8) {
                const GLfloat flat[12] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0};
                glMap2f(GL_MAP2_VERTEX_3, 0, 1, 6, 2, 0, 1, 3, 2, flat);
                glEnable(GL_MAP2_VERTEX_3);
            }
            ASSERT_EQ(error(), (GLenum)GL_NO_ERROR);
            g_events.clear();
            for (const auto &uv : params) glEvalCoord2d(uv[0], uv[1]);
            const std::vector<Event> vs = vertices();
            ASSERT_EQ(vs.size(), 4u);
            for (int n = 0; n < 4; n++) {
                double want[4] = {0, 0, 0, 1}, got[4];
                // Fed with the same strides as glMap2f, so the reference picks the same control
                // points in either layout.
                reference2(p, k, cs.uorder, cs.vorder, ustride, vstride, dom, params[n][0],
                           params[n][1], want);
                attributeOf(vs[n], index, got);
                const int shown = (index >= 3 && index <= 6) ? 4 : k;
                for (int c = 0; c < shown; c++)
                    EXPECT_NEAR(got[c], want[c], 2e-4) << "point " << n << " c " << c;
            }
        }
}

TEST_F(EvalTest, MapsOfDifferentOrdersAtOneParameter) {
    // colour of order 3, normal of order 2, vertex of order 5: each uses its own coefficients
    const std::vector<float> col = points(12, 0, 1, 1), nor = points(6, -1, 1, 2),
                             ver = points(15, -3, 3, 3);
    glMap1f(GL_MAP1_COLOR_4, 0, 1, 4, 3, col.data());
    glMap1f(GL_MAP1_NORMAL, 0, 1, 3, 2, nor.data());
    glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 5, ver.data());
    glEnable(GL_MAP1_COLOR_4);
    glEnable(GL_MAP1_NORMAL);
    glEnable(GL_MAP1_VERTEX_3);
    // The same parameter twice and then another: a value kept from the previous evaluation must be
    // right when the parameter repeats and must be replaced when it changes.
    for (double u : {0.3, 0.3, 0.7}) glEvalCoord1d(u);
    const std::vector<Event> vs = vertices();
    ASSERT_EQ(vs.size(), 3u);
    const double us[3] = {0.3, 0.3, 0.7};
    for (int n = 0; n < 3; n++) {
        double c[4], nm[3], v[3];
        // The strides equal the component counts here, as these maps are packed.
        reference1(col, 4, 3, 4, 0, 1, us[n], c);
        reference1(nor, 3, 2, 3, 0, 1, us[n], nm);
        reference1(ver, 3, 5, 3, 0, 1, us[n], v);
        // Recorded colours are 0..255, so the reference is scaled up, and the tolerance is wider
        // to match.
        for (int i = 0; i < 4; i++) EXPECT_NEAR(vs[n].color[i], c[i] * 255, 0.02);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(vs[n].normal[i], nm[i], 1e-5);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(vs[n].v[i], v[i], 1e-5);
    }
}

TEST_F(EvalTest, EvaluationLeavesCurrentValuesUnchanged) {
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glNormal3f(0.6f, 0.0f, 0.8f);
    glTexCoord4f(5, 6, 7, 8);
    // A copy of the whole state, taken before the maps are used; after, further down, is a
    // reference to the live state.
    const rasState before = ctx->state;
    const GLfloat c[8] = {0, 0, 0, 1, 1, 1, 1, 1}, n[6] = {1, 0, 0, 0, 1, 0}, t[2] = {3, 4};
    glMap1f(GL_MAP1_COLOR_4, 0, 1, 4, 2, c);
    glMap1f(GL_MAP1_NORMAL, 0, 1, 3, 2, n);
    glMap1f(GL_MAP1_TEXTURE_COORD_1, 0, 1, 1, 2, t);
    glEnable(GL_MAP1_COLOR_4);
    glEnable(GL_MAP1_NORMAL);
    glEnable(GL_MAP1_TEXTURE_COORD_1);
    identityLine();
    glEvalCoord1f(0.25f);
    const std::vector<Event> vs = vertices();
    ASSERT_EQ(vs.size(), 1u);
    EXPECT_FLOAT_EQ(vs[0].v[0], 0.25f);
    EXPECT_FLOAT_EQ(vs[0].v[1], 0.0f);
    // The map runs from 3 to 4, so a quarter of the way gives 3.25, while the current coordinate
    // stays 5.
    EXPECT_FLOAT_EQ(vs[0].tex[0], 3.25f);
    const rasState &after = ctx->state;
    EXPECT_EQ(after.current_Color_R, before.current_Color_R);
    EXPECT_EQ(after.current_UserColor_A, before.current_UserColor_A);
    EXPECT_EQ(after.current_Normal_X, before.current_Normal_X);
    EXPECT_EQ(after.current_Normal_Z, before.current_Normal_Z);
    EXPECT_EQ(after.current_Texture[0].X, 5.0f);
    EXPECT_EQ(after.current_Texture[0].W, 8.0f);
    // the same for 2D evaluation
    glDisable(GL_MAP1_VERTEX_3);
    // One control point, white, taken from the second half of c. A map of order 1 in both
    // directions is constant.
    glMap2f(GL_MAP2_COLOR_4, 0, 1, 4, 1, 0, 1, 4, 1, c + 4);
    glEnable(GL_MAP2_COLOR_4);
    identityPatch();
    glEvalCoord2f(0.5f, 0.5f);
    // One vertex from the 1D evaluation above and one from this: the list was not cleared.
    EXPECT_EQ(vertices().size(), 2u);
    EXPECT_EQ(after.current_Color_G, before.current_Color_G);
}

TEST_F(EvalTest, ColourIsClampedOnlyWithoutLighting) {
    const GLfloat c[4] = {2.0f, 0.5f, -1.0f, 1.0f};
    glMap1f(GL_MAP1_COLOR_4, 0, 1, 4, 1, c);
    glEnable(GL_MAP1_COLOR_4);
    identityLine();
    glEvalCoord1f(0.5f);
    glEnable(GL_LIGHTING);
    glEvalCoord1f(0.5f);
    const std::vector<Event> vs = vertices();
    ASSERT_EQ(vs.size(), 2u);
    // The map has order 1 and so gives its point at every parameter. Scaled by 255 that is 510,
    // 127.5, -255, 255; without lighting the first becomes 255 and the third 0.
    const GLfloat clamped[4] = {255, 127.5f, 0, 255}, raw[4] = {510, 127.5f, -255, 255};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(vs[0].color[i], clamped[i]);
        EXPECT_FLOAT_EQ(vs[1].color[i], raw[i]);
    }
}

TEST_F(EvalTest, TextureMapFillsMissingComponentsAndLargestWins) {
    // Both points of each map are equal, so the result does not depend on the parameter.
    const GLfloat s[2] = {0.5f, 0.5f}, stuv[8] = {1, 2, 3, 4, 1, 2, 3, 4};
    glMap1f(GL_MAP1_TEXTURE_COORD_1, 0, 1, 1, 2, s);
    glEnable(GL_MAP1_TEXTURE_COORD_1);
    identityLine();
    // These nines must not show through: the components the map lacks come from 0, 0, 1 and not
    // from the current coordinate.
    glTexCoord4f(9, 9, 9, 9);
    glEvalCoord1f(0.3f);
    // The one-component map stays enabled, so from here on two texture maps compete.
    glMap1f(GL_MAP1_TEXTURE_COORD_4, 0, 1, 4, 2, stuv);
    glEnable(GL_MAP1_TEXTURE_COORD_4);
    glEvalCoord1f(0.3f);
    const std::vector<Event> vs = vertices();
    ASSERT_EQ(vs.size(), 2u);
    const GLfloat one[4] = {0.5f, 0, 0, 1}, four[4] = {1, 2, 3, 4};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(vs[0].tex[i], one[i]);
        EXPECT_FLOAT_EQ(vs[1].tex[i], four[i]);
    }
}

TEST_F(EvalTest, IndexMapIsStoredButFeedsNothing) {
    const GLfloat idx[2] = {4, 8};
    glMap1f(GL_MAP1_INDEX, 0, 1, 1, 2, idx);
    glEnable(GL_MAP1_INDEX);
    glEvalCoord1f(0.5f);
    EXPECT_TRUE(g_events.empty());
    GLfloat got[2];
    // The coefficients can still be queried, which shows that the map was accepted and not
    // dropped.
    glGetMapfv(GL_MAP1_INDEX, GL_COEFF, got);
    EXPECT_EQ(got[1], 8.0f);
}

TEST_F(EvalTest, NoVertexMapIssuesNoVertex) {
    const GLfloat n[3] = {1, 0, 0};
    glMap1f(GL_MAP1_NORMAL, 0, 1, 3, 1, n);
    glEnable(GL_MAP1_NORMAL);
    glEvalCoord1f(0.5f);
    // The grid form has to hold back the vertex just as glEvalCoord1f does.
    glEvalPoint1(0);
    EXPECT_TRUE(g_events.empty());
    // The map gives x = 1 and the initial normal has x = 0, so 0 here means the evaluated value
    // did not stay behind.
    EXPECT_EQ(ctx->state.current_Normal_X, 0.0f) << "restored";
}

// ---- grids and meshes -----------------------------------------------------------------------

// The recorded primitives: their modes, and x, y of each vertex.
std::vector<std::vector<GLfloat>> primitives(std::vector<GLenum> *modes) {
    std::vector<std::vector<GLfloat>> out;
    for (const Event &e : g_events) {
        if (e.kind == 'B') {
            modes->push_back(e.mode);
            // Each begin opens a new list, so entry n of modes belongs to entry n of the result.
            // Vertices recorded before the first begin are left out.
            out.emplace_back();
        } else if (e.kind == 'V' && !out.empty()) {
            out.back().push_back(e.v[0]);
            out.back().push_back(e.v[1]);
        }
    }
    return out;
}

TEST_F(EvalTest, Mesh1LineAndPointPrimitives) {
    identityLine();
    // Four segments make five grid points, 0 to 4, at u = i / 4.
    glMapGrid1f(4, 0, 1);
    glEvalMesh1(GL_LINE, 0, 4);
    glEvalMesh1(GL_POINT, 1, 3);
    std::vector<GLenum> modes;
    auto prims = primitives(&modes);
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(modes[0], (GLenum)GL_LINE_STRIP);
    EXPECT_EQ(modes[1], (GLenum)GL_POINTS);
    const GLfloat line[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    ASSERT_EQ(prims[0].size(), 10u);
    // Quarters are exact in binary, so the comparison needs no tolerance. Index 2 * i skips the y
    // values in between.
    for (int i = 0; i < 5; i++) EXPECT_EQ(prims[0][2 * i], line[i]) << "exact parameters";
    ASSERT_EQ(prims[1].size(), 6u);
    EXPECT_EQ(prims[1][0], 0.25f);
    // The third point's x; the points 1 to 3 lie at 0.25, 0.5 and 0.75.
    EXPECT_EQ(prims[1][4], 0.75f);
    EXPECT_EQ(g_events.back().kind, 'E');
}

TEST_F(EvalTest, EvalPointMatchesTheMeshParameters) {
    identityLine();
    // A step of 2.2 / 7 is not exact in binary, so the equality below holds only if mesh and
    // single points compute u the same way.
    glMapGrid1f(7, -0.3f, 1.9f);
    glEvalMesh1(GL_POINT, 0, 7);
    std::vector<Event> mesh = vertices();
    g_events.clear();
    for (int i = 0; i <= 7; i++) glEvalPoint1(i);
    std::vector<Event> single = vertices();
    ASSERT_EQ(mesh.size(), 8u);
    ASSERT_EQ(single.size(), 8u);
    for (int i = 0; i < 8; i++) EXPECT_EQ(mesh[i].v[0], single[i].v[0]);
    // The last grid point must be exactly the end of the grid, not a sum of rounded steps.
    EXPECT_EQ(single[7].v[0], 1.9f);
    EXPECT_NEAR(single[3].v[0], -0.3 + 3 * 2.2 / 7, 1e-6);
}

// The primitives OpenGL defines for glEvalMesh2 on the grid points (i, j), i along u.
std::vector<std::vector<std::pair<int, int>>> expectedMesh2(GLenum mode, int i1, int i2, int j1,
                                                            int j2, std::vector<GLenum> *modes) {
    std::vector<std::vector<std::pair<int, int>>> out;
    if (mode == GL_POINT) {
        modes->push_back(GL_POINTS);
        out.emplace_back();
        for (int j = j1; j <= j2; j++)
            for (int i = i1; i <= i2; i++) out.back().push_back({i, j});
    } else if (mode == GL_LINE) {
        // First a strip along u for each row, then one along v for each column: 0..2 by 0..3 gives
        // 4 + 3 = 7 strips.
        for (int j = j1; j <= j2; j++) {
            modes->push_back(GL_LINE_STRIP);
            out.emplace_back();
            for (int i = i1; i <= i2; i++) out.back().push_back({i, j});
        }
        for (int i = i1; i <= i2; i++) {
            modes->push_back(GL_LINE_STRIP);
            out.emplace_back();
            for (int j = j1; j <= j2; j++) out.back().push_back({i, j});
        }
    } else {
        // One quad strip per pair of neighbouring rows, hence j < j2. Ranges 0..2 by 0..3 give 3
        // strips of 6 vertices, and equal j1 and j2 give none.
        for (int j = j1; j < j2; j++) {
            modes->push_back(GL_QUAD_STRIP);
            out.emplace_back();
            for (int i = i1; i <= i2; i++) {
                // The vertex on row j comes before its partner on row j + 1; this order decides
                // which way the quads wind.
                out.back().push_back({i, j});
                out.back().push_back({i, j + 1});
            }
        }
    }
    return out;
}

TEST_F(EvalTest, Mesh2PrimitivesForEachMode) {
    struct Case {
        GLenum mode;
        int i1, i2, j1, j2;
    };
    // The last two cases are degenerate. A line mesh over one column gives two strips of one point
    // and one strip of two; a fill mesh over a single row gives nothing and raises no error.
    const Case cases[] = {{GL_POINT, 0, 2, 0, 3}, {GL_LINE, 0, 2, 0, 3}, {GL_FILL, 0, 2, 0, 3},
                          {GL_FILL, 1, 4, 2, 4},  {GL_LINE, 3, 3, 0, 1}, {GL_FILL, 0, 3, 2, 2}};
    identityPatch();
    glMapGrid2f(4, 0, 1, 5, 0, 2);  // v runs past the map's domain: extrapolation is fine
    for (const Case &cs : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode 0x" << std::hex << cs.mode << std::dec << " " << cs.i1 << ".."
                     << cs.i2 << " x " << cs.j1 << ".." << cs.j2);
        g_events.clear();
        glEvalMesh2(cs.mode, cs.i1, cs.i2, cs.j1, cs.j2);
        EXPECT_EQ(error(), (GLenum)GL_NO_ERROR);
        std::vector<GLenum> modes, wantModes;
        auto prims = primitives(&modes);
        auto want = expectedMesh2(cs.mode, cs.i1, cs.i2, cs.j1, cs.j2, &wantModes);
        EXPECT_EQ(modes, wantModes);
        ASSERT_EQ(prims.size(), want.size());
        for (size_t p = 0; p < want.size(); p++) {
            ASSERT_EQ(prims[p].size(), want[p].size() * 2);
            for (size_t n = 0; n < want[p].size(); n++) {
                // The patch shows its parameters as x and y: u = i / 4 and v = 2 * j / 5, so j = 4
                // lies at 1.6, past the map's end at 1.
                EXPECT_FLOAT_EQ(prims[p][2 * n], want[p][n].first / 4.0f);
                EXPECT_FLOAT_EQ(prims[p][2 * n + 1], want[p][n].second * 2 / 5.0f);
            }
        }
    }
}

TEST_F(EvalTest, FillMeshReplaysRowsWithTheirAttributes) {
    // a colour and a normal map on a bumpy vertex map; replayed points (all but the first row)
    // must carry exactly the values a fresh evaluation gives, also past the cached columns
    const std::vector<float> col = points(3 * 2 * 4, 0, 1, 5), ver = points(3 * 3 * 3, -1, 1, 6);
    const std::vector<float> nor = points(2 * 2 * 3, -1, 1, 9);
    // The three maps differ in order and stride, so a mix-up between their coefficients would
    // show.
    glMap2f(GL_MAP2_COLOR_4, 0, 1, 8, 3, 0, 1, 4, 2, col.data());
    glMap2f(GL_MAP2_NORMAL, 0, 1, 6, 2, 0, 1, 3, 2, nor.data());
    glMap2f(GL_MAP2_VERTEX_3, 0, 1, 9, 3, 0, 1, 3, 3, ver.data());
    glEnable(GL_MAP2_COLOR_4);
    glEnable(GL_MAP2_NORMAL);
    glEnable(GL_MAP2_VERTEX_3);
    const int columns = 300;
    glMapGrid2f(columns, 0, 1, 3, 0, 1);
    glEvalMesh2(GL_FILL, 0, columns, 0, 3);
    const std::vector<Event> mesh = vertices();
    // Three strips with two vertices for each of the 301 columns: 1806.
    ASSERT_EQ(mesh.size(), (size_t)(3 * (columns + 1) * 2));
    g_events.clear();
    // Visits the points in the order of the strips, so vertex n of one list corresponds to vertex
    // n of the other.
    for (int j = 0; j < 3; j++)
        for (int i = 0; i <= columns; i++) {
            glEvalPoint2(i, j);
            glEvalPoint2(i, j + 1);
        }
    const std::vector<Event> single = vertices();
    ASSERT_EQ(single.size(), mesh.size());
    for (size_t n = 0; n < mesh.size(); n++) {
        // Exact equality: a replayed vertex has to repeat the evaluated value bit for bit, as tiny
        // differences between strips could open cracks.
        for (int c = 0; c < 3; c++) ASSERT_EQ(mesh[n].v[c], single[n].v[c]) << n;
        for (int c = 0; c < 4; c++) ASSERT_EQ(mesh[n].color[c], single[n].color[c]) << n;
        for (int c = 0; c < 3; c++) ASSERT_EQ(mesh[n].normal[c], single[n].normal[c]) << n;
    }
}

TEST_F(EvalTest, MeshRestoresCurrentValuesAndSkipsNothingElse) {
    const GLfloat c[4] = {1, 0, 0, 1};
    glMap2f(GL_MAP2_COLOR_4, 0, 1, 4, 1, 0, 1, 4, 1, c);
    glEnable(GL_MAP2_COLOR_4);
    identityPatch();
    glColor4f(0, 1, 0, 1);
    glEvalMesh2(GL_FILL, 0, 1, 0, 1);
    // Red was fed to the vertices during the mesh, and the current colour must be the green set
    // before it.
    EXPECT_EQ(ctx->state.current_Color_R, 0.0f);
    EXPECT_EQ(ctx->state.current_Color_G, 255.0f);
    ASSERT_FALSE(vertices().empty());
    EXPECT_EQ(vertices()[0].color[0], 255.0f);
}

TEST_F(EvalTest, MeshRangesEndingAtTheLargestIndexTerminate) {
    identityLine();
    glMapGrid1f(1, 0, 1);
    // The range includes its end, so a plain int loop up to i2 would have to count past INT_MAX to
    // finish. Three points are expected: INT_MAX - 2, INT_MAX - 1 and INT_MAX.
    glEvalMesh1(GL_POINT, INT_MAX - 2, INT_MAX);
    EXPECT_EQ(vertices().size(), 3u);
    identityPatch();
    g_events.clear();
    // Both directions end at the limit: one strip of two columns with two vertices each.
    glEvalMesh2(GL_FILL, INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX);
    EXPECT_EQ(vertices().size(), 4u);
    g_events.clear();
    // Two rows of one point plus one column of two points make four vertices.
    glEvalMesh2(GL_LINE, 0, 0, INT_MAX - 1, INT_MAX);
    EXPECT_EQ(vertices().size(), 4u);
}

// ---- automatic normal -----------------------------------------------------------------------

// Unit normal of the projected surface by central differences of the reference evaluation.
void numericNormal(const std::vector<float> &p, int k, int uo, int vo, const double dom[4],
                   double u, double v, double *n) {
    // Small enough for the surface to be nearly straight over 2h, yet large enough that the
    // difference of two doubles keeps its digits.
    const double h = 1e-4;
    double a[4], b[4], c[4], d[4];
    reference2(p, k, uo, vo, vo * k, k, dom, u + h, v, a);
    reference2(p, k, uo, vo, vo * k, k, dom, u - h, v, b);
    reference2(p, k, uo, vo, vo * k, k, dom, u, v + h, c);
    reference2(p, k, uo, vo, vo * k, k, dom, u, v - h, d);
    double du[3], dv[3];
    for (int i = 0; i < 3; i++) {
        // For four-component points the normal belongs to the surface after division by w, so each
        // sample is divided before the differences are taken.
        const double wa = k == 4 ? a[3] : 1, wb = k == 4 ? b[3] : 1, wc = k == 4 ? c[3] : 1,
                     wd = k == 4 ? d[3] : 1;
        // The division by 2h is left out because the normal is scaled to unit length at the end.
        // The sign does count: the steps are taken in u and v themselves, so a reversed domain
        // turns the normal round.
        du[i] = a[i] / wa - b[i] / wb;
        dv[i] = c[i] / wc - d[i] / wd;
    }
    // The cross product of the u and v differences, in that order; swapping them would flip the
    // normal.
    n[0] = du[1] * dv[2] - du[2] * dv[1];
    n[1] = du[2] * dv[0] - du[0] * dv[2];
    n[2] = du[0] * dv[1] - du[1] * dv[0];
    const double l = sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int i = 0; i < 3; i++) n[i] /= l;
}

TEST_F(EvalTest, AutoNormalOfAFlatPatchPointsAlongZ) {
    const GLfloat other[3] = {1, 0, 0};
    // Points along x, so if this map were used, the x component below would be 1 and not 0.
    glMap2f(GL_MAP2_NORMAL, 0, 1, 3, 1, 0, 1, 3, 1, other);
    glEnable(GL_MAP2_NORMAL);  // ignored while the normal is computed
    identityPatch();
    glEnable(GL_AUTO_NORMAL);
    glEvalCoord2f(0.3f, 0.6f);
    ASSERT_EQ(vertices().size(), 1u);
    const Event e = vertices()[0];
    EXPECT_NEAR(e.normal[0], 0, 1e-6);
    EXPECT_NEAR(e.normal[1], 0, 1e-6);
    // With x = u and y = v the tangents are (1, 0, 0) and (0, 1, 0), whose cross product is (0, 0,
    // 1).
    EXPECT_NEAR(e.normal[2], 1, 1e-3);
}

TEST_F(EvalTest, AutoNormalMatchesTheSurface) {
    struct Case {
        int k;
        double dom[4];
    };
    // Domains that run backwards in u, in v and in both. One reversal flips the normal, two cancel
    // out. The last two cases repeat this with four components.
    const Case cases[] = {{3, {0, 1, 0, 1}}, {3, {2, -1, 0, 1}}, {3, {0, 1, 3, 1}},
                          {3, {1, 0, 1, 0}}, {4, {0, 1, 0, 1}},  {4, {1, -1, 0, 2}}};
    glEnable(GL_AUTO_NORMAL);
    for (const Case &cs : cases) {
        SCOPED_TRACE(::testing::Message() << "k " << cs.k << " domain " << cs.dom[0] << ".."
                                          << cs.dom[1] << " x " << cs.dom[2] << ".." << cs.dom[3]);
        const int uo = 3, vo = 4;
        // a curved patch over the unit square, z bumped, w in 1..2
        std::vector<float> p(uo * vo * cs.k);
        const std::vector<float> bump = points(uo * vo * 2, 0, 1, 11);
        for (int i = 0; i < uo; i++)
            for (int j = 0; j < vo; j++) {
                // v is the inner index, matching the strides vo * cs.k and cs.k that are passed to
                // glMap2f.
                float *q = &p[(i * vo + j) * cs.k];
                // x, y and z are multiplied by this w, so that after division the control point is
                // back on the even grid; only the blending between points differs.
                const float w = cs.k == 4 ? 1 + bump[(i * vo + j) * 2 + 1] : 1;
                q[0] = (float)i / (uo - 1) * w, q[1] = (float)j / (vo - 1) * w,
                q[2] = bump[(i * vo + j) * 2] * w;
                if (cs.k == 4) q[3] = w;
            }
        const GLenum target = cs.k == 4 ? GL_MAP2_VERTEX_4 : GL_MAP2_VERTEX_3;
        // An earlier case may have left the other vertex target enabled.
        glDisable(GL_MAP2_VERTEX_3);
        glDisable(GL_MAP2_VERTEX_4);
        glMap2f(target, (GLfloat)cs.dom[0], (GLfloat)cs.dom[1], vo * cs.k, uo, (GLfloat)cs.dom[2],
                (GLfloat)cs.dom[3], cs.k, vo, p.data());
        glEnable(target);
        g_events.clear();
        // A fraction of the domain that also works backwards: for 2 to -1 the u is 2 - 0.37 * 3 =
        // 0.89.
        const double u = cs.dom[0] + 0.37 * (cs.dom[1] - cs.dom[0]),
                     v = cs.dom[2] + 0.61 * (cs.dom[3] - cs.dom[2]);
        glEvalCoord2d(u, v);
        ASSERT_EQ(vertices().size(), 1u);
        const Event e = vertices()[0];
        EXPECT_EQ(e.size, cs.k);
        double n[3];
        numericNormal(p, cs.k, uo, vo, cs.dom, u, v, n);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(e.normal[i], n[i], 5e-3) << i;
    }
}

// ---- errors and queries ---------------------------------------------------------------------

TEST_F(EvalTest, MapErrorsLeaveThePreviousMap) {
    const GLfloat good[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 2, good);
    glMap2f(GL_MAP2_VERTEX_3, 0, 1, 3, 1, 0, 1, 3, 2, good);
    ASSERT_EQ(error(), (GLenum)GL_NO_ERROR);
    // Its first value is 9 and the rest are 0, so a call that wrongly went through would change
    // the stored points. 200 floats cover the strides and orders used below.
    const GLfloat bad[200] = {9};
    struct Case {
        const char *what;
        GLenum error;
        // A plain function pointer suffices because the lambdas capture nothing; the points arrive
        // as the argument.
        void (*call)(const GLfloat *);
    };
    const Case cases[] = {
        {"stride below k", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap1f(GL_MAP1_VERTEX_3, 0, 1, 2, 4, p); }},
        {"order 0", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 0, p); }},
        {"order 31", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 31, p); }},
        {"empty domain", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap1f(GL_MAP1_VERTEX_3, 2, 2, 3, 2, p); }},
        {"double domain", GL_INVALID_VALUE,
         [](const GLfloat *) {
             // The two ends differ as doubles, but 1 + 1e-12 rounds to 1 as a float. The domain is
             // empty once stored, so the call must be refused.
             const GLdouble d[6] = {0};
             glMap1d(GL_MAP1_VERTEX_3, 1.0, 1.0 + 1e-12, 3, 2, d);
         }},
        {"2D target", GL_INVALID_ENUM,
         [](const GLfloat *p) { glMap1f(GL_MAP2_VERTEX_3, 0, 1, 3, 2, p); }},
        {"1D target", GL_INVALID_ENUM,
         [](const GLfloat *p) { glMap2f(GL_MAP1_VERTEX_3, 0, 1, 3, 2, 0, 1, 6, 2, p); }},
        {"bad target before bad order", GL_INVALID_ENUM,
         [](const GLfloat *p) { glMap1f(GL_TEXTURE_2D, 0, 1, 3, 40, p); }},
        {"vorder 31", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap2f(GL_MAP2_VERTEX_3, 0, 1, 3, 2, 0, 1, 6, 31, p); }},
        {"uorder 0", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap2f(GL_MAP2_VERTEX_3, 0, 1, 3, 0, 0, 1, 6, 2, p); }},
        {"v domain", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap2f(GL_MAP2_VERTEX_3, 0, 1, 3, 2, 1, 1, 6, 2, p); }},
        {"vstride", GL_INVALID_VALUE,
         [](const GLfloat *p) { glMap2f(GL_MAP2_VERTEX_3, 0, 1, 6, 2, 0, 1, 2, 2, p); }},
    };
    for (const Case &cs : cases) {
        cs.call(bad);
        EXPECT_EQ(error(), cs.error) << cs.what;
    }
    // GL keeps the first error until it is read, so the single check after these two calls covers
    // the pair; the queries below show that neither map changed.
    insideBeginEnd(true);
    glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 2, bad);
    glMap2f(GL_MAP2_VERTEX_3, 0, 1, 3, 2, 0, 1, 6, 2, bad);
    insideBeginEnd(false);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_OPERATION);
    GLint order[2];
    GLfloat coeff[6], domain[4];
    glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, order);
    glGetMapfv(GL_MAP1_VERTEX_3, GL_COEFF, coeff);
    EXPECT_EQ(order[0], 2);
    // The last component of the second point in good, which is 6.
    EXPECT_EQ(coeff[5], 6.0f);
    glGetMapiv(GL_MAP2_VERTEX_3, GL_ORDER, order);
    glGetMapfv(GL_MAP2_VERTEX_3, GL_DOMAIN, domain);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    // The domain comes as u1, u2, v1, v2, so index 3 is the end of v.
    EXPECT_EQ(domain[3], 1.0f);
}

TEST_F(EvalTest, GridAndMeshErrors) {
    struct Case {
        const char *what;
        GLenum error;
        void (*call)();
    };
    const Case cases[] = {
        {"1D fill mesh", GL_INVALID_ENUM, [] { glEvalMesh1(GL_FILL, 0, 1); }},
        {"2D mesh mode", GL_INVALID_ENUM, [] { glEvalMesh2(GL_POINTS, 0, 1, 0, 1); }},
        {"grid of no segments", GL_INVALID_VALUE, [] { glMapGrid1f(0, 0, 1); }},
        {"negative grid", GL_INVALID_VALUE, [] { glMapGrid2d(3, 0, 1, -1, 0, 1); }},
    };
    identityLine();
    for (const Case &cs : cases) {
        cs.call();
        EXPECT_EQ(error(), cs.error) << cs.what;
    }
    // An identity line is enabled, so a mesh call that ignored its bad mode would have left
    // vertices here.
    EXPECT_TRUE(g_events.empty());
    // A refused grid keeps the initial single segment. In the 2D case the u count was valid, but v
    // must stay at 1.
    EXPECT_EQ(ctx->state.evaluator_u1.n, 1);
    EXPECT_EQ(ctx->state.evaluator_v2.n, 1);
    insideBeginEnd(true);
    // None of these four calls may record a vertex or change the grid. The error is read once for
    // them together.
    glEvalMesh1(GL_POINT, 0, 1);
    glEvalMesh2(GL_FILL, 0, 1, 0, 1);
    glMapGrid1f(3, 0, 1);
    glMapGrid2f(3, 0, 1, 3, 0, 1);
    insideBeginEnd(false);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(ctx->state.evaluator_u1.n, 1);
    // A valid grid at the end shows that the members read here do follow an accepted call.
    glMapGrid2d(2, 0.5, 1.5, 3, -1, 1);
    EXPECT_EQ(ctx->state.evaluator_u2.n, 2);
    EXPECT_EQ(ctx->state.evaluator_v2.start, -1.0f);
}

TEST_F(EvalTest, DefaultMapsAndQueries) {
    // One row per target, in the same order as kK; values not listed are 0 and lie past the
    // target's components.
    const GLfloat defaults[9][4] = {{1, 1, 1, 1}, {1},          {0, 0, 1}, {0},         {0, 0},
                                    {0, 0, 0},    {0, 0, 0, 1}, {0, 0, 0}, {0, 0, 0, 1}};
    for (int dim = 1; dim <= 2; dim++)
        for (int t = 0; t < 9; t++) {
            const GLenum target = (dim == 1 ? GL_MAP1_COLOR_4 : GL_MAP2_COLOR_4) + t;
            // The -5 marks places a query must not write. None of the defaults is negative, so it
            // cannot be mistaken for a result.
            GLdouble coeff[4] = {-5, -5, -5, -5}, domain[4];
            GLint order[2] = {0, 0};
            glGetMapdv(target, GL_COEFF, coeff);
            glGetMapdv(target, GL_DOMAIN, domain);
            glGetMapiv(target, GL_ORDER, order);
            for (int c = 0; c < kK[t]; c++) EXPECT_EQ(coeff[c], defaults[t][c]) << dim << " " << t;
            // Four-component targets fill coeff, so there is no place past the end to look at.
            if (kK[t] < 4) {
                EXPECT_EQ(coeff[kK[t]], -5.0) << "nothing past k values";
            }
            EXPECT_EQ(domain[0], 0.0);
            EXPECT_EQ(domain[1], 1.0);
            EXPECT_EQ(order[0], 1);
            if (dim == 2) {
                EXPECT_EQ(order[1], 1);
            }
            EXPECT_FALSE(glIsEnabled(target));
        }
    EXPECT_EQ(error(), (GLenum)GL_NO_ERROR);
    GLint grid[2];
    glGetIntegerv(GL_MAP2_GRID_SEGMENTS, grid);
    EXPECT_EQ(grid[0], 1);
    EXPECT_FALSE(glIsEnabled(GL_AUTO_NORMAL));
}

TEST_F(EvalTest, QueriesReturnCompactedPointsInEachType) {
    // 2 x 3 points of two components with padding in the caller's layout
    const GLdouble src[2][3][3] = {{{0.4, -0.6, 99}, {1.6, 2.4, 99}, {-2.6, 3, 99}},
                                   {{10, 11, 99}, {12, 13, 99}, {14, 15.25, 99}}};
    // Points are 3 doubles apart along v and 9 along u, but the target has two components, so the
    // 99s are padding that must not come back.
    glMap2d(GL_MAP2_TEXTURE_COORD_2, -2, 2, 9, 2, 0.5, 1.75, 3, 3, &src[0][0][0]);
    ASSERT_EQ(error(), (GLenum)GL_NO_ERROR);
    GLfloat f[12];
    GLint n[12];
    GLdouble d[4];
    glGetMapfv(GL_MAP2_TEXTURE_COORD_2, GL_COEFF, f);
    glGetMapiv(GL_MAP2_TEXTURE_COORD_2, GL_COEFF, n);
    glGetMapdv(GL_MAP2_TEXTURE_COORD_2, GL_DOMAIN, d);
    const GLfloat want[12] = {0.4f, -0.6f, 1.6f, 2.4f, -2.6f, 3, 10, 11, 12, 13, 14, 15.25f};
    // Integer queries round to the nearest value and do not cut off: -0.6 becomes -1, 1.6 becomes
    // 2 and 15.25 becomes 15.
    const GLint rounded[12] = {0, -1, 2, 2, -3, 3, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(f[i], want[i]) << i;
        EXPECT_EQ(n[i], rounded[i]) << i;
    }
    EXPECT_EQ(d[0], -2.0);
    EXPECT_EQ(d[3], 1.75);
    GLint order[2];
    glGetMapiv(GL_MAP2_TEXTURE_COORD_2, GL_ORDER, order);
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 3);
    // The sevens show that a refused query writes nothing.
    GLint untouched[2] = {7, 7};
    // A valid GL name, but not one that glGetMap accepts. The call after it has a valid query and
    // a wrong target.
    glGetMapiv(GL_MAP2_TEXTURE_COORD_2, GL_MAP2_GRID_DOMAIN, untouched);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    glGetMapiv(GL_TEXTURE_2D, GL_ORDER, untouched);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_ENUM);
    EXPECT_EQ(untouched[0], 7);
    insideBeginEnd(true);
    glGetMapiv(GL_MAP2_TEXTURE_COORD_2, GL_ORDER, untouched);
    insideBeginEnd(false);
    EXPECT_EQ(error(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(untouched[0], 7);
}

// ---- through the real pipeline --------------------------------------------------------------

struct EvalRenderTest : RasterTest {};

TEST_F(EvalRenderTest, FillMeshCoversThePatchWithItsColours) {
    // the patch spans window x 8..56 along u and y 8..56 along v; red rises with u
    const GLfloat patch[12] = {8, 8, 0, 8, 56, 0, 56, 8, 0, 56, 56, 0};
    // Blue at u = 0 and magenta at u = 1, the same for both v, so red follows x while blue stays
    // full.
    const GLfloat colour[16] = {0, 0, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1};
    glMap2f(GL_MAP2_VERTEX_3, 0, 1, 6, 2, 0, 1, 3, 2, patch);
    glMap2f(GL_MAP2_COLOR_4, 0, 1, 8, 2, 0, 1, 4, 2, colour);
    glEnable(GL_MAP2_VERTEX_3);
    glEnable(GL_MAP2_COLOR_4);
    glMapGrid2f(6, 0, 1, 6, 0, 1);
    glEvalMesh2(GL_FILL, 0, 6, 0, 6);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(pixel(4, 32), 0u) << "outside the patch";
    EXPECT_EQ(pixel(60, 32), 0u);
    for (int x : {10, 20, 32, 44, 54}) {
        const GLuint p = pixel(x, 30);
        // Taken at the pixel's centre on a patch 48 wide: x = 32 gives 24.5 / 48 * 255, about 130.
        const double wantRed = (x + 0.5 - 8) / 48.0 * 255;
        // Red sits in bits 16 to 23 of the pixel and blue in the lowest byte.
        EXPECT_NEAR((double)((p >> 16) & 0xFF), wantRed, 3.0) << x;
        EXPECT_EQ(p & 0xFF, 255u) << x;
    }
    // with u along x and v along y the strips wind clockwise, as OpenGL's mesh order gives
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    // Counter-clockwise is GL's default front, so the clockwise strips are back faces: they vanish
    // here and appear when the front is culled instead.
    glCullFace(GL_BACK);
    glEvalMesh2(GL_FILL, 0, 6, 0, 6);
    EXPECT_EQ(pixel(32, 32), 0u);
    glCullFace(GL_FRONT);
    glEvalMesh2(GL_FILL, 0, 6, 0, 6);
    EXPECT_NE(pixel(32, 32), 0u);
}

TEST_F(EvalRenderTest, LineMeshFeedsTheFeedbackBuffer) {
    // window x = 10 + 40 u, y = 20: a three-point strip gives one reset segment and one more
    const GLfloat line[6] = {10, 20, 0, 50, 20, 0};
    glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 2, line);
    glEnable(GL_MAP1_VERTEX_3);
    // Two segments put the points at u 0, 0.5 and 1, so at x 10, 30 and 50.
    glMapGrid1f(2, 0, 1);
    GLfloat buf[32];
    // GL wants the buffer before it enters feedback mode; without one glRenderMode raises an
    // error.
    glFeedbackBuffer(32, GL_2D, buf);
    glRenderMode(GL_FEEDBACK);
    glEvalMesh1(GL_LINE, 0, 2);
    // Leaving feedback mode returns the number of values written: two segments, each a token and
    // two points of x and y, make 10.
    const GLint n = glRenderMode(GL_RENDER);
    ASSERT_EQ(n, 10);
    const GLfloat want[10] = {GL_LINE_RESET_TOKEN, 10, 20, 30, 20, GL_LINE_TOKEN, 30, 20, 50, 20};
    for (int i = 0; i < 10; i++) EXPECT_NEAR(buf[i], want[i], 1e-4) << i;
}

}  // namespace
