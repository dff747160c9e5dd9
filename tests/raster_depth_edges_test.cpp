// Depth along silhouettes and across large triangles: interpolated depth is the plane value at
// each pixel centre, so a surface that is in front everywhere inside wins everywhere inside.
#include "raster_helpers.h"
#include <vector>

namespace {

struct Vtx {
    double x, y, d;  // window x, y and depth
};

// Window-space plane of a triangle, evaluated in double precision.
struct Plane {
    double x0, y0, z0, dzdx, dzdy;
    explicit Plane(const Vtx t[3]) {
        double ax = t[0].x - t[2].x, ay = t[0].y - t[2].y, bx = t[1].x - t[2].x,
               by = t[1].y - t[2].y;
        double az = t[0].d - t[2].d, bz = t[1].d - t[2].d, area = ax * by - bx * ay;
        x0 = t[2].x, y0 = t[2].y, z0 = t[2].d;
        dzdx = (az * by - bz * ay) / area;
        dzdy = (ax * bz - bx * az) / area;
    }
    double at(double x, double y) const { return z0 + (x - x0) * dzdx + (y - y0) * dzdy; }
};

// Vertex values as the test hands them to GL, so that the reference plane goes through the
// values the rasterizer sees (the projection maps x, y and depth exactly for these sizes).
static Vtx asFloat(Vtx v) {
    return {(double)(GLfloat)v.x, (double)(GLfloat)v.y, (double)(GLfloat)v.d};
}

struct DepthEdges : RasterTest {
    int width() const override { return 1024; }
    int height() const override { return 1024; }
    unsigned flags() const override { return VEXA_TEST_BACK | VEXA_TEST_DEPTH; }
    void SetUp() override {
        RasterTest::SetUp();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    void triangle(const Vtx t[3], GLubyte r, GLubyte g, GLubyte b) {
        glColor3ub(r, g, b);
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 3; k++)
            glVertex3f((GLfloat)t[k].x, (GLfloat)t[k].y, objZ((GLfloat)t[k].d));
        glEnd();
    }
};

// Depth ties closer than this (a few units in the last place of values below 1) may go either
// way; everything farther apart must be decided by the plane values.
const double kTie = 4.0e-7;

// Two triangles share the edge p-q and lie on the same side of it; the front one is nearer at
// every interior point, and the depth gap shrinks to zero at the shared edge.
struct Fold {
    const char *name;
    Vtx p, q, front, back;
};

const Fold kFolds[] = {
    {"tall, edge on the left",
     {100.25, 3.5, 0.3},
     {131.75, 1019.5, 0.7},
     {700.5, 600.25, 0.2},
     {700.5, 600.25, 0.2004}},
    {"tall, edge on the right",
     {900.75, 2.25, 0.6},
     {870.5, 1021.75, 0.35},
     {250.25, 400.5, 0.5},
     {250.25, 400.5, 0.5003}},
    {"wide, edge at the bottom",
     {2.5, 100.25, 0.45},
     {1021.5, 140.75, 0.8},
     {500.25, 990.5, 0.15},
     {500.25, 990.5, 0.1504}},
    {"wide, edge at the top",
     {3.25, 920.5, 0.8},
     {1020.75, 880.25, 0.3},
     {480.5, 30.75, 0.6},
     {480.5, 30.75, 0.6002}},
    {"long edge of one, short of the other",
     {40.5, 10.25, 0.5},
     {980.25, 1010.75, 0.5},
     {1000.5, 20.5, 0.2},
     {1010.25, 2.5, 0.1919}},
};

TEST_F(DepthEdges, HiddenSurfaceNeverShowsAlongASharedSilhouette) {
    for (const Fold &f : kFolds)
        for (bool backFirst : {true, false}) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const Vtx front[3] = {asFloat(f.p), asFloat(f.q), asFloat(f.front)};
            const Vtx back[3] = {asFloat(f.p), asFloat(f.q), asFloat(f.back)};
            if (backFirst) triangle(back, 255, 0, 0);
            triangle(front, 0, 255, 0);
            if (!backFirst) triangle(back, 255, 0, 0);
            const Plane pf(front), pb(back);
            double cover[3][2];
            for (int k = 0; k < 3; k++) cover[k][0] = front[k].x, cover[k][1] = front[k].y;
            int leaks = 0, green = 0;
            for (int y = 0; y < 1024; y++)
                for (int x = 0; x < 1024; x++) {
                    GLuint c = pixel(x, y);
                    green += c == 0xFF00FF00u || (c & 0xFFFFFF) == 0x00FF00u;
                    if (red(c) != 255 || centreCoverage(cover, x, y) != 1) continue;
                    double gap = pb.at(x + 0.5, y + 0.5) - pf.at(x + 0.5, y + 0.5);
                    if (gap > kTie && leaks++ < 5)
                        ADD_FAILURE()
                            << f.name << (backFirst ? ", back first" : ", front first")
                            << ": hidden colour at " << x << "," << y << " with depth gap " << gap;
                }
            EXPECT_EQ(leaks, 0) << f.name << (backFirst ? ", back first" : ", front first");
            EXPECT_GT(green, 10000) << f.name;
        }
}

// Stored depth is the plane value at the pixel centre within float precision, however many
// rows or columns lie between the pixel and the vertices.
TEST_F(DepthEdges, DepthIsThePlaneValueAtEveryPixelCentre) {
    const Vtx cases[][3] = {
        {{500.25, 0.5, 0.05}, {530.75, 1023.5, 0.95}, {470.5, 1010.25, 0.6}},  // tall and thin
        {{0.5, 500.25, 0.9}, {1023.5, 530.75, 0.1}, {1010.25, 470.5, 0.45}},   // wide and flat
        {{3.5, 2.25, 0.0}, {1020.75, 40.5, 0.5}, {60.25, 1021.5, 1.0}},        // large, steep
        {{10.5, 1000.25, 0.7}, {1015.25, 990.5, 0.69}, {512.75, 5.5, 0.71}},   // large, shallow
    };
    glDepthFunc(GL_ALWAYS);
    for (const auto &c : cases) {
        glClear(GL_DEPTH_BUFFER_BIT);
        const Vtx t[3] = {asFloat(c[0]), asFloat(c[1]), asFloat(c[2])};
        triangle(t, 255, 255, 255);
        const Plane pl(t);
        double t2[3][2];
        for (int k = 0; k < 3; k++) t2[k][0] = t[k].x, t2[k][1] = t[k].y;
        double worst = 0;
        int wx = 0, wy = 0, checked = 0;
        for (int y = 0; y < 1024; y++)
            for (int x = 0; x < 1024; x++) {
                if (centreCoverage(t2, x, y) != 1) continue;
                double e = fabs(depth(x, y) - pl.at(x + 0.5, y + 0.5));
                if (e > worst) worst = e, wx = x, wy = y;
                checked++;
            }
        EXPECT_GT(checked, 10000);
        EXPECT_LT(worst, 2.5e-7) << "triangle from " << t[0].x << "," << t[0].y << ": worst at "
                                 << wx << "," << wy;
    }
}

// Rows below the scissor box are skipped, and the half after them goes on from the right edge
// positions: a scissored triangle draws exactly the unscissored pixels inside the box.
TEST_F(DepthEdges, ScissorKeepsThePixelsOfTheUnscissoredTriangle) {
    const Vtx tris[][3] = {
        {{600.5, 10.25, 0.5},
         {100.75, 700.5, 0.5},
         {900.25, 1000.75, 0.5}},  // long edge on the right
        {{300.5, 10.25, 0.5},
         {950.75, 600.5, 0.5},
         {150.25, 1010.75, 0.5}},  // long edge on the left
    };
    const GLint boxes[][4] = {{0, 800, 1024, 224}, {0, 650, 1024, 100}, {200, 300, 600, 300}};
    glDisable(GL_DEPTH_TEST);
    for (const auto &t : tris) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        triangle(t, 255, 255, 255);
        std::vector<GLuint> full(color(), color() + 1024 * 1024);
        for (const auto &b : boxes) {
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_COLOR_BUFFER_BIT);
            glScissor(b[0], b[1], b[2], b[3]);
            glEnable(GL_SCISSOR_TEST);
            triangle(t, 255, 255, 255);
            int wrong = 0;
            for (int y = b[1]; y < b[1] + b[3]; y++)
                for (int x = b[0]; x < b[0] + b[2]; x++) wrong += pixel(x, y) != full[y * 1024 + x];
            EXPECT_EQ(wrong, 0) << "triangle from " << t[0].x << "," << t[0].y << ", box at "
                                << b[1];
        }
    }
}

}  // namespace
