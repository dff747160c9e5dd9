// The drawing scenes. Each setup leaves a pixel-aligned or perspective projection and the state
// the scene measures; each frame clears, draws and finishes.
#include "scenes.h"

#include <math.h>
#include <string.h>
#include <time.h>

#include <vector>

namespace {

// Draws a list of synthetic workloads through a table of GL function pointers and measures their
// frame times. A scene pairs a setup, run once to put state into the context, with a frame
// function run many times that ends in Finish, so the elapsed time includes the drawing. Several
// scenes share one of the two functions and differ only in the other. The setups turn features on
// and none turns them off again, so a scene run later in the same context inherits what earlier
// ones enabled. Images and the mesh are computed in memory, and timeScene drives one scene from
// setup to result.
const GLfloat S = (GLfloat)kSceneSize;
const int kSmallTriangles = 20000;

void pixelProjection(const SceneGL &gl) {
    gl.Viewport(0, 0, kSceneSize, kSceneSize);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // One unit is one pixel, with the origin at the lower left. Depth is reversed against z: z =
    // 0.9 lands at window depth (1 - 0.9) / 2 = 0.05, and z = -0.5 at 0.75.
    gl.Ortho(0, S, 0, S, -1, 1);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
}

// A size x size RGBA image of smooth gradients and a checker, so filtering has work to do.
std::vector<GLubyte> testImage(int size) {
    std::vector<GLubyte> img((size_t)size * size * 4);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            GLubyte *p = &img[((size_t)y * size + x) * 4];
            // The ramps divide by size - 1 so that the last texel reaches 255, which means size
            // must be at least 2. At size 128, x = 64 gives 64 * 255 / 127 = 128.
            p[0] = (GLubyte)(x * 255 / (size - 1));
            p[1] = (GLubyte)(y * 255 / (size - 1));
            // Bit 3 of x and y makes checks of 8x8 texels: (8, 0) gives 255 and (8, 8) gives 40.
            // Images of 8 texels or fewer a side stay at 40.
            p[2] = (GLubyte)((((x >> 3) ^ (y >> 3)) & 1) ? 255 : 40);
            p[3] = 255;
        }
    return img;
}

// Each coordinate is set before its vertex because glVertex takes the current one. A repeat above
// 1 relies on GL_REPEAT, the default wrap mode.
void texturedQuad(const SceneGL &gl, GLfloat repeat) {
    gl.Begin(GL_QUADS);
    gl.TexCoord2f(0, 0), gl.Vertex2f(0, 0);
    gl.TexCoord2f(repeat, 0), gl.Vertex2f(S, 0);
    gl.TexCoord2f(repeat, repeat), gl.Vertex2f(S, S);
    gl.TexCoord2f(0, repeat), gl.Vertex2f(0, S);
    gl.End();
}

// Bilinear filters, modulating a white colour.
void linearFilters(const SceneGL &gl, GLenum target) {
    // The default minification filter needs a full chain of mipmaps. The callers give level 0
    // alone, so without this line the texture would be incomplete and texturing would not take
    // place.
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.Enable(target);
    gl.Color3f(1, 1, 1);
}

void setupBilinear(const SceneGL &gl) {
    pixelProjection(gl);
    // The image may die with this function, as glTexImage2D copies it. 256 texels across 512
    // pixels magnify the texture twice.
    std::vector<GLubyte> img = testImage(256);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    linearFilters(gl, GL_TEXTURE_2D);
}

void frameBilinear(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // Neither blending nor a depth test is enabled by the setups of this frame, so each layer
    // overwrites the one before and the work is four full windows.
    for (int layer = 0; layer < 4; layer++) texturedQuad(gl, 1);
    gl.Finish();
}

// The bilinear layers through the combiner: the texel interpolated with the primary colour by
// the texel's alpha, the alphas multiplied.
void setupCombine(const SceneGL &gl) {
    setupBilinear(gl);
    // This follows setupBilinear because linearFilters sets the colour to white and the
    // environment to GL_MODULATE, and both are replaced here.
    gl.Color3f(0.8f, 0.5f, 0.3f);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_TEXTURE);
    // The third argument is the weight: texel * a + primary * (1 - a). testImage stores alpha 255,
    // so a = 1 and the sum comes out as the texel's own colour.
    gl.TexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
    // The alpha sources keep their defaults, the texture and the previous stage, which on unit 0
    // is the primary colour.
    gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
}

// Smooth layers blended by an equation other than the sum: the larger of source and
// destination, or the destination less the source weighted by its alpha.
void setupBlendMax(const SceneGL &gl) {
    pixelProjection(gl);
    gl.Enable(GL_BLEND);
    // GL_MAX ignores the blend factors, so none are set here.
    gl.BlendEquation(GL_MAX);
}
void setupBlendSubtract(const SceneGL &gl) {
    // Taken for its projection and GL_BLEND; the equation is then replaced. Reverse subtraction
    // does use the factors, so they have to be set as well.
    setupBlendMax(gl);
    gl.BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// A base texture on unit 0 and a light map on unit 1, both bilinear and modulating: each unit
// has its own coordinates, the light map's stretched over the window.
void setupTwoUnits(const SceneGL &gl) {
    setupBilinear(gl);  // unit 0, texture object 0
    std::vector<GLubyte> lum((size_t)64 * 64 * 4);
    // The sine keeps the bytes within 1 to 255. One period is about 628 bytes, or 157 texels, and
    // alpha varies along with the colours.
    for (size_t i = 0; i < lum.size(); i++) lum[i] = (GLubyte)(128 + 127 * sin((double)i * 0.01));
    gl.ActiveTextureARB(GL_TEXTURE1_ARB);
    // Texture object 0 is shared by the units, so uploading without binding another object would
    // replace the base image that setupBilinear loaded.
    gl.BindTexture(GL_TEXTURE_2D, 7);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, lum.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The environment and the enable belong to the active unit, so what setupBilinear did for unit
    // 0 does not carry over. The filters above belong to texture object 7.
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.Enable(GL_TEXTURE_2D);
    gl.ActiveTextureARB(GL_TEXTURE0_ARB);
}

void frameTwoUnits(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    const GLfloat corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int layer = 0; layer < 4; layer++) {
        gl.Begin(GL_QUADS);
        for (const auto &c : corner) {
            gl.MultiTexCoord2fARB(GL_TEXTURE0_ARB, c[0], c[1]);
            // The light map's coordinates run from 0.25 to 0.75, so 32 of its 64 texels span 512
            // pixels, a magnification of 16.
            gl.MultiTexCoord2fARB(GL_TEXTURE1_ARB, 0.25f + 0.5f * c[0], 0.25f + 0.5f * c[1]);
            gl.Vertex2f(c[0] * S, c[1] * S);
        }
        gl.End();
    }
    gl.Finish();
}

// Every level of a mipmapped 512x512 texture, each built from the pattern at its size.
void setupTrilinear(const SceneGL &gl) {
    pixelProjection(gl);
    // Sizes run from 512 at level 0 down to 1 at level 9. The mipmap filter needs this whole
    // chain, and the loop stops when 1 / 2 gives 0.
    for (int level = 0, size = 512; size >= 1; level++, size /= 2) {
        // testImage would divide by zero at size 1, so the last level is a single texel of four
        // bytes of 128.
        std::vector<GLubyte> img = size >= 2 ? testImage(size) : std::vector<GLubyte>(4, 128);
        gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      img.data());
    }
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.Enable(GL_TEXTURE_2D);
    gl.Color3f(1, 1, 1);
}

void frameTrilinear(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // Three repeats of 512 texels over 512 pixels are 3 texels a pixel, and log2(3) is about 1.58,
    // which weights level 2 a little more than level 1.
    texturedQuad(gl, 3);  // minified about 3x: between levels 1 and 2
    gl.Finish();
}

// A textured quad over the window whose corners carry the texture coordinates c.
void quad3(const SceneGL &gl, const GLfloat (&c)[4][3]) {
    // The corners go round counter-clockwise from the lower left, and c must list its coordinates
    // in the same order.
    const GLfloat corner[4][2] = {{0, 0}, {S, 0}, {S, S}, {0, S}};
    gl.Begin(GL_QUADS);
    for (int k = 0; k < 4; k++)
        gl.TexCoord3f(c[k][0], c[k][1], c[k][2]), gl.Vertex2f(corner[k][0], corner[k][1]);
    gl.End();
}

// A 64x64x16 volume of the pattern, shifted from image to image, sampled trilinearly.
void setupVolume(const SceneGL &gl) {
    pixelProjection(gl);
    const int side = 64, depth = 16;
    const std::vector<GLubyte> img = testImage(side);
    std::vector<GLubyte> volume;
    for (int k = 0; k < depth; k++)
        for (int y = 0; y < side; y++) {
            // Image k starts 3 * k rows further into the pattern and wraps round: for k = 15 and y
            // = 63 the row is 108 % 64 = 44. Rows are appended in the order glTexImage3D reads
            // them, x first, then y, then image.
            const GLubyte *row = &img[(size_t)((y + 3 * k) % side) * side * 4];
            volume.insert(volume.end(), row, row + side * 4);
        }
    gl.TexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, side, side, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  volume.data());
    linearFilters(gl, GL_TEXTURE_3D);
}

// Four layers, each a slice through the volume that crosses all its images.
void frameVolume(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    for (int layer = 0; layer < 4; layer++) {
        const GLfloat r = 0.1f * (GLfloat)layer;
        // The third coordinate at the corners is 0, 0.5, 1, 0.5 in layer 0 and 0.3, 0.8, 0.7, 0.2
        // in layer 3, so the layers cut the volume along different surfaces.
        const GLfloat c[4][3] = {{0, 0, r}, {1, 0, r + 0.5f}, {1, 1, 1 - r}, {0, 1, 0.5f - r}};
        quad3(gl, c);
    }
    gl.Finish();
}

// A cube map of six 128x128 faces, bilinear and clamped to their edges.
void setupCube(const SceneGL &gl) {
    pixelProjection(gl);
    const std::vector<GLubyte> img = testImage(128);
    // The six face targets have consecutive values, so adding f steps through them. All six need
    // the same size and format for the cube map to be complete.
    for (GLenum f = 0; f < 6; f++)
        gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA, 128, 128, 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, img.data());
    // Wrap modes and filters are set on the cube map target as a whole, not on a face.
    gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    linearFilters(gl, GL_TEXTURE_CUBE_MAP);
}

// Four layers looking along -z with a wide view: -Z in the middle, +-X and +-Y at the sides.
void frameCube(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // The component of largest magnitude picks the face, and the directions need not have unit
    // length. With x from -1.4 to 1.4 and z at -1, the -Z face takes the middle 1 / 1.4, or about
    // 71%, of the width.
    const GLfloat c[4][3] = {
        {-1.4f, -1.3f, -1}, {1.4f, -1.3f, -1}, {1.4f, 1.3f, -1}, {-1.4f, 1.3f, -1}};
    for (int layer = 0; layer < 4; layer++) quad3(gl, c);
    gl.Finish();
}

void setupDepthLayers(const SceneGL &gl) {
    pixelProjection(gl);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
}

// Eight smooth full-window layers, nearest first: seven fail the depth test.
void frameDepthLayers(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int layer = 0; layer < 8; layer++) {
        // Layer 0 is at z = 0.9, window depth 0.05, and layer 7 at z = -0.5, depth 0.75. Under
        // GL_LESS the first beats the cleared depth and the later ones lose to it; drawing them in
        // the opposite order would let all eight pass.
        const GLfloat z = 0.9f - 0.2f * (GLfloat)layer;  // with this glOrtho a larger z is nearer
        gl.Begin(GL_QUADS);
        gl.Color3f(1, 0, 0), gl.Vertex3f(0, 0, z);
        gl.Color3f(0, 1, 0), gl.Vertex3f(S, 0, z);
        gl.Color3f(0, 0, 1), gl.Vertex3f(S, S, z);
        gl.Color3f(1, 1, 0), gl.Vertex3f(0, S, z);
        gl.End();
    }
    gl.Finish();
}

// Four smooth full-window layers of half-transparent colour, each blended over the last.
void setupBlended(const SceneGL &gl) {
    pixelProjection(gl);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Three scenes use this frame, and only the blend state left by their setups differs. The corner
// alphas differ too, so the source weight varies from pixel to pixel where the factors use it.
void frameBlended(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    for (int layer = 0; layer < 4; layer++) {
        gl.Begin(GL_QUADS);
        gl.Color4f(1, 0, 0, 0.5f), gl.Vertex2f(0, 0);
        gl.Color4f(0, 1, 0, 0.6f), gl.Vertex2f(S, 0);
        gl.Color4f(0, 0, 1, 0.7f), gl.Vertex2f(S, S);
        gl.Color4f(1, 1, 0, 0.4f), gl.Vertex2f(0, S);
        gl.End();
    }
    gl.Finish();
}

void setupSmallTriangles(const SceneGL &gl) {
    pixelProjection(gl);
    gl.Enable(GL_DEPTH_TEST);
    // The small triangles and strips lie at z = 0. GL_LEQUAL lets a triangle draw over an earlier
    // one at equal depth, where GL_LESS would reject it.
    gl.DepthFunc(GL_LEQUAL);
}

// Triangles with legs of 3 pixels spread over the frame, a colour per vertex.
void frameSmallTriangles(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Begin(GL_TRIANGLES);
    for (int k = 0; k < kSmallTriangles; k++) {
        // 509 is prime, so the positions repeat only after 509 triangles, and 20,000 triangles
        // visit each one 39 or 40 times. For k = 73 the corner is (2, 440). The largest corner is
        // 508, and 508 + 3 = 511 stays inside the window.
        const GLfloat x = (GLfloat)((k * 7) % 509), y = (GLfloat)((k * 13) % 509);
        gl.Color3f(1, 0, 0), gl.Vertex3f(x, y, 0);
        gl.Color3f(0, 1, 0), gl.Vertex3f(x + 3, y, 0);
        gl.Color3f(0, 0, 1), gl.Vertex3f(x, y + 3, 0);
    }
    gl.End();
    gl.Finish();
}

// 20,000 triangles as 100 strips of 200 across the frame.
void frameStrip(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int r = 0; r < 100; r++) {
        gl.Begin(GL_TRIANGLE_STRIP);
        // 101 columns of two vertices give 202, hence 200 triangles a strip. The total of 20,000
        // must match kSmallTriangles, which the scene table uses for the rate. The grid reaches
        // 500 in x and y.
        for (int k = 0; k <= 100; k++) {
            const GLfloat x = (GLfloat)k * 5.0f, y = (GLfloat)r * 5.0f;
            gl.Color3f(1, 0, 0), gl.Vertex3f(x, y, 0);
            gl.Color3f(0, 0, 1), gl.Vertex3f(x, y + 5, 0);
        }
        gl.End();
    }
    gl.Finish();
}

void setupLitOne(const SceneGL &gl) {
    setupSmallTriangles(gl);
    gl.Enable(GL_LIGHTING);
    // Light 0 keeps its GL defaults: white diffuse light, directional, shining along -z onto the
    // triangles.
    gl.Enable(GL_LIGHT0);
    gl.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    gl.Enable(GL_COLOR_MATERIAL);
}

// Small lit triangles: a colour (through colour material) and a normal per vertex.
void frameLit(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Begin(GL_TRIANGLES);
    for (int k = 0; k < kSmallTriangles; k++) {
        const GLfloat x = (GLfloat)((k * 7) % 509), y = (GLfloat)((k * 13) % 509);
        gl.Color3f(1, 0.5f, 0), gl.Normal3f(0, 0, 1), gl.Vertex3f(x, y, 0);
        gl.Color3f(0, 1, 0.5f), gl.Normal3f(0.2f, 0, 1), gl.Vertex3f(x + 3, y, 0);
        gl.Color3f(0.5f, 0, 1), gl.Normal3f(0, 0.2f, 1), gl.Vertex3f(x, y + 3, 0);
    }
    gl.End();
    gl.Finish();
}

// Colour material stays off here, so the colours that frameLit sends do not reach the lit result
// and the default material is used.
void setupLitEight(const SceneGL &gl) {
    setupSmallTriangles(gl);
    gl.Enable(GL_LIGHTING);
    gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    for (int i = 0; i < 8; i++) {
        // A fourth component of 1 makes the light positional. Positions go through the modelview
        // matrix current at the glLightfv call, which is the identity, so they are in pixel units:
        // x from 0 to 448, at y = 256 and 50 above the triangles.
        const GLfloat pos[4] = {(GLfloat)(64 * i), 256, 50, 1}, dif[4] = {0.2f, 0.2f, 0.2f, 1};
        gl.Lightfv(GL_LIGHT0 + i, GL_POSITION, pos);
        gl.Lightfv(GL_LIGHT0 + i, GL_DIFFUSE, dif);
        gl.Enable(GL_LIGHT0 + i);
    }
}

void setupSphere(const SceneGL &gl) {
    gl.Viewport(0, 0, kSceneSize, kSceneSize);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // The sphere of radius 1.5 is centred 4 in front of the eye, so it spans distances 2.5 to 5.5,
    // within the planes at 2 and 10. The half-width of the view at distance 4 is 2, so the outline
    // also fits.
    gl.Frustum(-1, 1, -1, 1, 2, 10);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Translatef(0, 0, -4);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
}

// A smooth-coloured sphere of 100 x 100 quads as 20,000 triangles; the back half is culled.
void frameSphere(const SceneGL &gl) {
    const int n = 100;
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < n; i++) {
        // Band i lies between latitudes a0 and a1, running from pole to pole over the loop. At the
        // poles one edge of each quad shrinks to a point, yet its triangles still count towards
        // the 20,000.
        const double a0 = M_PI * i / n - M_PI / 2, a1 = M_PI * (i + 1) / n - M_PI / 2;
        gl.Begin(GL_TRIANGLE_STRIP);
        // j runs up to and including n, so the strip returns to its first two points and closes
        // the ring.
        for (int j = 0; j <= n; j++) {
            const double b = 2 * M_PI * j / n;
            for (double a : {a1, a0}) {
                const GLfloat x = (GLfloat)(cos(a) * cos(b)), y = (GLfloat)sin(a),
                              z = (GLfloat)(cos(a) * sin(b));
                gl.Color3f(0.5f + 0.5f * x, 0.5f + 0.5f * y, 0.5f + 0.5f * z);
                gl.Vertex3f(1.5f * x, 1.5f * y, 1.5f * z);
            }
        }
        gl.End();
    }
    gl.Finish();
}

// A lit, colour-materialled mesh of 128 x 128 shared vertices (32k triangles) in eight bands.
struct Mesh {
    // 128 * 128 = 16,384 vertices, so GLushort indices reach them all; a side above 256 would
    // overflow the indices.
    static const int side = 128, bands = 8;
    std::vector<GLfloat> xyz, normal;
    std::vector<GLubyte> rgba;
    std::vector<GLushort> index[bands];
    Mesh() {
        for (int r = 0; r < side; r++)
            for (int c = 0; c < side; c++) {
                const GLfloat u = c / (GLfloat)(side - 1), w = r / (GLfloat)(side - 1);
                const GLfloat bump = sinf(9 * u) * cosf(7 * w);
                // x and y stay within 4 to 508 and z within -0.3 to 0.3, so the mesh is clipped
                // neither by the window nor by the depth range.
                xyz.insert(xyz.end(), {4 + 504 * u, 4 + 504 * w, 0.3f * bump});
                const GLfloat n[3] = {-0.4f * bump, 0.3f, 1.0f};
                const GLfloat len = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                // The normals are stored at unit length, since the setups do not enable
                // GL_NORMALIZE.
                normal.insert(normal.end(), {n[0] / len, n[1] / len, n[2] / len});
                rgba.insert(rgba.end(), {(GLubyte)(255 * u), (GLubyte)(255 * w), 128, 255});
            }
        for (int r = 0; r < side - 1; r++)
            for (int c = 0; c < side - 1; c++) {
                const GLushort i = (GLushort)(r * side + c);
                // Maps 127 rows of quads to 8 bands: r = 15 gives 120 / 127 = 0, r = 16 gives 128
                // / 127 = 1, and r = 126 gives 7. Seven bands get 16 rows and the last gets 15. A
                // quad becomes two triangles sharing a diagonal; for i = 0 they are 0, 1, 128 and
                // 1, 129, 128.
                index[r * bands / (side - 1)].insert(
                    index[r * bands / (side - 1)].end(),
                    {i, (GLushort)(i + 1), (GLushort)(i + side), (GLushort)(i + 1),
                     (GLushort)(i + side + 1), (GLushort)(i + side)});
            }
    }
};

const Mesh &mesh() {
    // Built on the first call, which setupMesh makes before a frame is drawn. The object must
    // outlive the setup because GL keeps the array pointers and reads through them at draw time.
    static const Mesh m;
    return m;
}

void setupMesh(const SceneGL &gl) {
    pixelProjection(gl);
    const Mesh &m = mesh();
    gl.VertexPointer(3, GL_FLOAT, 0, m.xyz.data());
    gl.NormalPointer(GL_FLOAT, 0, m.normal.data());
    gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, m.rgba.data());
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_NORMAL_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.Enable(GL_LIGHTING);
    gl.Enable(GL_LIGHT0);
    gl.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    gl.Enable(GL_COLOR_MATERIAL);
    gl.Enable(GL_DEPTH_TEST);
    // The second pass repeats the same geometry at the same depths, so GL_LESS would reject it
    // entirely.
    gl.DepthFunc(GL_LEQUAL);
}

// Two passes over the bands, each band one glDrawElements; locked for the frame or not.
void frameMesh(const SceneGL &gl, bool lock) {
    const Mesh &m = mesh();
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The lock covers vertices 0 to 16,383, the whole range the indices use, and promises that the
    // arrays will not change until the unlock.
    if (lock) gl.LockArraysEXT(0, Mesh::side * Mesh::side);
    for (int pass = 0; pass < 2; pass++)
        for (const std::vector<GLushort> &b : m.index)
            gl.DrawElements(GL_TRIANGLES, (GLsizei)b.size(), GL_UNSIGNED_SHORT, b.data());
    if (lock) gl.UnlockArraysEXT();
    gl.Finish();
}
// Every triangle culled: the vertex work alone.
void setupMeshCulled(const SceneGL &gl) {
    setupMesh(gl);
    gl.Enable(GL_CULL_FACE);
    // Both facings are discarded after the vertices have been processed, so no fragments are
    // produced, though the table still counts the triangles.
    gl.CullFace(GL_FRONT_AND_BACK);
}
// The same passes through glArrayElement between glBegin and glEnd, a band each.
void frameElementMesh(const SceneGL &gl, bool lock) {
    const Mesh &m = mesh();
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (lock) gl.LockArraysEXT(0, Mesh::side * Mesh::side);
    for (int pass = 0; pass < 2; pass++)
        for (const std::vector<GLushort> &b : m.index) {
            gl.Begin(GL_TRIANGLES);
            // One call per index: 2 passes * 127 * 127 quads * 6 = 193,548 calls a frame.
            for (GLushort i : b) gl.ArrayElement(i);
            gl.End();
        }
    if (lock) gl.UnlockArraysEXT();
    gl.Finish();
}
// Scene::frame takes nothing but the table, so these wrappers fix the lock argument.
void frameLockedElements(const SceneGL &gl) { frameElementMesh(gl, true); }
void frameUnlockedElements(const SceneGL &gl) { frameElementMesh(gl, false); }
void frameLockedMesh(const SceneGL &gl) { frameMesh(gl, true); }
void frameUnlockedMesh(const SceneGL &gl) { frameMesh(gl, false); }

std::vector<GLubyte> &pixelBuffer() {
    // One buffer of 512 * 512 * 4 bytes serves both pixel scenes. glReadPixels overwrites it, so a
    // glDrawPixels scene run afterwards in the same process draws what was read instead of the
    // pattern.
    static std::vector<GLubyte> pixels = testImage(kSceneSize);
    return pixels;
}

void setupPixels(const SceneGL &gl) {
    pixelProjection(gl);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    // A row is 512 * 4 = 2048 bytes, already a multiple of 4, so this alignment adds no padding
    // and the buffer fits exactly.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The position passes through the current matrices, so it comes after the projection.
    // glDrawPixels does not move it, so setting it once serves all the frames.
    gl.RasterPos2i(0, 0);
}

void frameReadPixels(const SceneGL &gl) {
    gl.ReadPixels(0, 0, kSceneSize, kSceneSize, GL_RGBA, GL_UNSIGNED_BYTE, pixelBuffer().data());
    gl.Finish();
}

void frameDrawPixels(const SceneGL &gl) {
    gl.DrawPixels(kSceneSize, kSceneSize, GL_RGBA, GL_UNSIGNED_BYTE, pixelBuffer().data());
    gl.Finish();
}

// Clearing does not depend on the matrices, so no projection is set.
void setupClear(const SceneGL &gl) { gl.ClearColor(0.25f, 0.5f, 0.75f, 1.0f); }

// Only a clear and the finish: what handing a frame to the caller costs beside it.
void frameClear(const SceneGL &gl) {
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Finish();
}

// The cast comes first, so the product 262,144 is computed in double.
const double kFrame = (double)kSceneSize * kSceneSize;

}  // namespace

// The amounts of work are written by hand and must follow the frame functions, since the reported
// rates come from them. They count what is submitted, hidden or culled work included: 4 * 127 *
// 127 = 64,516 is two passes of two triangles a quad. The last entry's null name ends loops over
// the table.
const Scene kScenes[] = {
    {"bilinear", "bilinear-textured fill, 4 layers", 4 * kFrame, "px", setupBilinear,
     frameBilinear},
    {"two-units", "bilinear base texture x bilinear light map, 4 layers", 4 * kFrame, "px",
     setupTwoUnits, frameTwoUnits},
    {"combine", "bilinear fill through GL_COMBINE, 4 layers", 4 * kFrame, "px", setupCombine,
     frameBilinear},
    {"blend-max", "smooth fill blended by GL_MAX, 4 layers", 4 * kFrame, "px", setupBlendMax,
     frameBlended},
    {"blend-subtract", "smooth fill, reverse-subtracted by alpha, 4 layers", 4 * kFrame, "px",
     setupBlendSubtract, frameBlended},
    {"trilinear", "trilinear-textured fill, minified 3x", kFrame, "px", setupTrilinear,
     frameTrilinear},
    {"tex3d", "3D-textured fill, trilinear across 16 images, 4 layers", 4 * kFrame, "px",
     setupVolume, frameVolume},
    {"cube", "cube-mapped fill across five faces, bilinear, 4 layers", 4 * kFrame, "px", setupCube,
     frameCube},
    {"depth-layers", "smooth fill, 8 depth-tested layers, 7 hidden", 8 * kFrame, "px",
     setupDepthLayers, frameDepthLayers},
    {"blended", "smooth fill blended over the frame, 4 layers", 4 * kFrame, "px", setupBlended,
     frameBlended},
    {"small-triangles", "20k small triangles, immediate mode", kSmallTriangles, "tri",
     setupSmallTriangles, frameSmallTriangles},
    {"strip", "20k-triangle strips", kSmallTriangles, "tri", setupSmallTriangles, frameStrip},
    {"lit-one", "lit small triangles, one light, colour material", kSmallTriangles, "tri",
     setupLitOne, frameLit},
    {"lit-eight", "lit small triangles, eight positional lights, two-sided", kSmallTriangles, "tri",
     setupLitEight, frameLit},
    {"sphere", "sphere of 20k triangles, half culled", kSmallTriangles, "tri", setupSphere,
     frameSphere},
    {"locked-mesh", "lit 128x128-vertex mesh, 16 glDrawElements over one locked range",
     4 * 127 * 127, "tri", setupMesh, frameLockedMesh},
    {"unlocked-mesh", "the same mesh with the arrays not locked", 4 * 127 * 127, "tri", setupMesh,
     frameUnlockedMesh},
    {"locked-mesh-culled", "the locked mesh with every triangle culled", 4 * 127 * 127, "tri",
     setupMeshCulled, frameLockedMesh},
    {"unlocked-mesh-culled", "the unlocked mesh with every triangle culled", 4 * 127 * 127, "tri",
     setupMeshCulled, frameUnlockedMesh},
    {"arrayelement-locked", "the lit mesh through glArrayElement over one locked range",
     4 * 127 * 127, "tri", setupMesh, frameLockedElements},
    {"arrayelement-unlocked", "the same glArrayElement mesh with the arrays not locked",
     4 * 127 * 127, "tri", setupMesh, frameUnlockedElements},
    {"arrayelement-locked-culled", "the locked glArrayElement mesh with every triangle culled",
     4 * 127 * 127, "tri", setupMeshCulled, frameLockedElements},
    {"arrayelement-unlocked-culled", "the unlocked glArrayElement mesh, every triangle culled",
     4 * 127 * 127, "tri", setupMeshCulled, frameUnlockedElements},
    {"readpixels", "glReadPixels RGBA8 512x512", kFrame, "px", setupPixels, frameReadPixels},
    {"drawpixels", "glDrawPixels RGBA8 512x512", kFrame, "px", setupPixels, frameDrawPixels},
    {"clear", "colour and depth clear, then glFinish", kFrame, "px", setupClear, frameClear},
    {nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

static double now() {
    timespec t;
    // The monotonic clock is unaffected by changes to the system time, so differences cannot go
    // negative.
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

double timeScene(const SceneGL &gl, const Scene &scene, void (*present)(void *), void *user) {
    scene.setup(gl);
    // Three untimed frames absorb work done on first use, such as building the shared pixel
    // buffer.
    for (int i = 0; i < 3; i++) {
        scene.frame(gl);
        if (present) present(user);
    }
    double best = 1e30;
    for (int run = 0; run < 5; run++) {
        int frames = 0;
        const double start = now();
        double elapsed = 0;
        // The body runs before the test, so frames is at least 1 at the division below. Frames of
        // 40 ms stop after the eighth, at 0.32 s, and dividing by the real time gives 0.32 / 8 =
        // 40 ms. Time spent in present counts too.
        do {
            scene.frame(gl);
            if (present) present(user);
            frames++;
            elapsed = now() - start;
        } while (elapsed < 0.3);
        // The minimum is kept because interference from other processes mostly adds time.
        if (elapsed / frames < best) best = elapsed / frames;
    }
    return best * 1e3;
}

bool sceneWanted(const char *name, int count, char **names) {
    // Returning here means names is not read when count is zero, so it may then be null. Otherwise
    // a name has to match exactly, case included.
    if (count <= 0) return true;
    for (int i = 0; i < count; i++)
        if (strcmp(names[i], name) == 0) return true;
    return false;
}
