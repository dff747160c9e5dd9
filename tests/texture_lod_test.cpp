// OpenGL 1.2 and 1.3 texturing through the GL API: the four wrap modes with both filters at the
// edges and beyond, level-of-detail clamps, base and maximum levels, the level-of-detail bias,
// completeness, mipmap generation, sizes that are not powers of two and the 8192 limit.
#include <math.h>

#include <vector>

#include "texture_fixture.h"

namespace {

// These tests set texture state through GL calls, draw a window-aligned quad and compare the
// resulting pixels with hand-worked texel values; where drawing would say too little they read
// levels back or look at the texture's isValid flag. Levels are often one solid grey, so the
// colour of a pixel names the level it was sampled from. The set-up makes the fragment white and
// the environment GL_REPLACE, so a pixel is the bare texel, or 255 when texturing drops out.
// Parameters stick to the bound texture and the bias to the texture unit, so loops set again what
// the previous case changed.
struct TexLod : TextureTest {
    void SetUp() override {
        TextureTest::SetUp();
        // Many images here are luminance or RGB with odd row lengths, such as 9 bytes for three
        // RGB texels, and are stored without padding.
        ctx->state.pixel_unpackModes.Alignment = 1;
        ctx->state.pixel_packModes.Alignment = 1;
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glColor3f(1, 1, 1);
    }
    void param(GLenum pname, GLint v) { glTexParameteri(GL_TEXTURE_2D, pname, v); }
    void paramf(GLenum pname, GLfloat v) { glTexParameterf(GL_TEXTURE_2D, pname, v); }
    // The float query also serves integer and enum parameters. The odd starting value matches no
    // expected result, so a query that writes nothing fails the comparison.
    GLfloat getParam(GLenum pname) {
        GLfloat v = -12345;
        glGetTexParameterfv(GL_TEXTURE_2D, pname, &v);
        return v;
    }
    // A w x h luminance level of one value.
    void solidLevel(GLint level, int w, int h, GLubyte value) {
        // The level may have a size that does not fit its neighbours; tests use this to break a
        // chain on purpose.
        const std::vector<GLubyte> img((size_t)w * h, value);
        glTexImage2D(GL_TEXTURE_2D, level, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     img.data());
    }
};

// ---- wrap modes -----------------------------------------------------------------------------

// A 4 x 1 luminance texture 40, 80, 120, 160 with border colour 200 drawn along a 64-pixel row
// with s from -1 to 3: pixel x samples u = 4 s = (x + 0.5) / 4 - 4 texels. The same as a 1D
// texture.
struct WrapCase {
    GLenum wrap, filter;
    int expect[6];  // at u = -1.875, 0.125, 1.875, 3.875, 5.125, 4.125
};

TEST_F(TexLod, EveryWrapModeWithEveryFilterAtTheEdgesAndBeyond) {
    // The pixels are listed in the order of the expected values, not from left to right: x = 8
    // gives u = 8.5 / 4 - 4 = -1.875 and x = 32 gives 4.125.
    const int xs[6] = {8, 16, 23, 31, 36, 32};
    // Linear filtering blends the texels around u - 0.5. At u = -1.875, repeat mixes 3/8 of 80 and
    // 5/8 of 120 into 105. GL_CLAMP first limits u to 0, so half border and half texel give (200 +
    // 40) / 2 = 120, while clamping to the border reads 200 alone. With the nearest filter
    // GL_CLAMP does not reach the border colour and equals clamping to the edge.
    const WrapCase cases[] = {
        {GL_REPEAT, GL_NEAREST, {120, 40, 80, 160, 80, 40}},
        {GL_CLAMP, GL_NEAREST, {40, 40, 80, 160, 160, 160}},
        {GL_CLAMP_TO_EDGE, GL_NEAREST, {40, 40, 80, 160, 160, 160}},
        {GL_CLAMP_TO_BORDER, GL_NEAREST, {200, 40, 80, 160, 200, 200}},
        {GL_REPEAT, GL_LINEAR, {105, 85, 95, 115, 65, 85}},
        {GL_CLAMP, GL_LINEAR, {120, 100, 95, 175, 180, 180}},
        {GL_CLAMP_TO_EDGE, GL_LINEAR, {40, 40, 95, 160, 160, 160}},
        {GL_CLAMP_TO_BORDER, GL_LINEAR, {200, 100, 95, 175, 200, 185}},
    };
    const GLubyte texels[4] = {40, 80, 120, 160};
    const GLfloat border[4] = {200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    for (GLenum target : {GL_TEXTURE_2D, GL_TEXTURE_1D}) {
        // An enabled 2D texture takes precedence over a 1D one, so it has to be off before the 1D
        // pass.
        glDisable(GL_TEXTURE_2D);
        glEnable(target);
        for (const WrapCase &c : cases) {
            if (target == GL_TEXTURE_2D)
                glTexImage2D(target, 0, GL_LUMINANCE, 4, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                             texels);
            else
                glTexImage1D(target, 0, GL_LUMINANCE, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels);
            // The two targets have separate textures, so the border colour, wrap modes and filters
            // are set on whichever one is under test.
            glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, border);
            glTexParameteri(target, GL_TEXTURE_WRAP_S, (GLint)c.wrap);
            glTexParameteri(target, GL_TEXTURE_WRAP_T, (GLint)c.wrap);
            glTexParameteri(target, GL_TEXTURE_MIN_FILTER, (GLint)c.filter);
            glTexParameteri(target, GL_TEXTURE_MAG_FILTER, (GLint)c.filter);
            GLint wrap = 0;
            glGetTexParameteriv(target, GL_TEXTURE_WRAP_S, &wrap);
            EXPECT_EQ(wrap, (GLint)c.wrap);
            // Clearing removes the previous case's row, so a quad that fails to draw cannot pass
            // on old pixels.
            glClear(GL_COLOR_BUFFER_BIT);
            // The coordinate t = 0.5 is the centre of the single row of texels, so the T wrap mode
            // adds no blending of its own.
            quad(0, 0, 64, 2, -1, 0.5f, 3, 0.5f);
            for (int k = 0; k < 6; k++)
                EXPECT_NEAR(red(pixel(xs[k], 0)), c.expect[k], 1)
                    << std::hex << target << " " << c.wrap << " " << c.filter << std::dec << " x "
                    << xs[k];
        }
        glDisable(target);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The border colour is a texel of the texture's base format: components the format lacks
// read as its texels' do, on the 2D path and the general (1D) one alike.
TEST_F(TexLod, BorderColourReadsAsTheBaseFormat) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Under GL_REPLACE a component that the format lacks comes from the fragment. White with alpha
    // 1 makes those 255, as in the colour of GL_ALPHA and the alpha of GL_RGB.
    glColor4f(1, 1, 1, 1);
    // Four different values, 51, 153, 102 and 204 as bytes, show which border component ended up
    // where.
    const GLfloat border[4] = {0.2f, 0.6f, 0.4f, 0.8f};
    // Luminance and intensity take the border's red, 51. Intensity puts it in alpha too, while
    // plain luminance leaves alpha to the fragment.
    const struct {
        GLenum format;
        int rgba[4];  // the border under GL_REPLACE with a white fragment
    } cases[] = {
        {GL_ALPHA, {255, 255, 255, 204}},        {GL_LUMINANCE, {51, 51, 51, 255}},
        {GL_LUMINANCE_ALPHA, {51, 51, 51, 204}}, {GL_INTENSITY, {51, 51, 51, 51}},
        {GL_RGB, {51, 153, 102, 255}},           {GL_RGBA, {51, 153, 102, 204}},
    };
    // The texels are white, so a sample taken from the image instead of the border shows as 255.
    const GLubyte white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                               255, 255, 255, 255, 255, 255, 255, 255};
    for (GLenum target : {GL_TEXTURE_2D, GL_TEXTURE_1D}) {
        glDisable(GL_TEXTURE_2D);
        glEnable(target);
        for (const auto &c : cases) {
            if (target == GL_TEXTURE_2D)
                glTexImage2D(target, 0, (GLint)c.format, 4, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            else
                glTexImage1D(target, 0, (GLint)c.format, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, border);
            glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
            glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
            glClear(GL_COLOR_BUFFER_BIT);
            quad(0, 0, 64, 2, -1, 0.5f, 3, 0.5f);
            // Pixel 8 lies at u = -1.875, more than a texel outside the image, so the border is
            // the sole contributor under nearest and linear filtering alike.
            const GLuint p = pixel(8, 0);
            const int got[4] = {red(p), green(p), blue(p), alpha(p)};
            for (int k = 0; k < 4; k++)
                EXPECT_NEAR(got[k], c.rgba[k], 1)
                    << std::hex << target << " " << c.format << std::dec << " component " << k;
        }
        glDisable(target);
    }
}

// With a border of texels, clamping to the border reads them instead of the border colour,
// and clamping to the edge never reads them.
TEST_F(TexLod, BorderTexelsUnderTheClampModes) {
    // Three rows of border, four texels, border.
    const GLubyte rows[18] = {250, 40,  80,  120, 160, 230, 250, 40,  80,
                              120, 160, 230, 250, 40,  80,  120, 160, 230};
    // Sizes include the border: 6 x 3 holds an interior of 4 x 1, matching the texture of the wrap
    // test.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 6, 3, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, rows);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // The test sets no filter, but 40 under GL_CLAMP requires nearest sampling: linear would blend
    // border texel 250 and texel 40 into 145.
    const struct {
        GLenum wrap;
        int left, right;  // at u = -1.875 and 5.125
    } cases[] = {{GL_CLAMP_TO_BORDER, 250, 230}, {GL_CLAMP_TO_EDGE, 40, 160}, {GL_CLAMP, 40, 160}};
    for (auto c : cases) {
        param(GL_TEXTURE_WRAP_S, (GLint)c.wrap);
        quad(0, 0, 64, 2, -1, 0.5f, 3, 0.5f);
        EXPECT_EQ(red(pixel(8, 0)), c.left) << std::hex << c.wrap;
        EXPECT_EQ(red(pixel(36, 0)), c.right) << std::hex << c.wrap;
    }
}

// ---- level of detail ------------------------------------------------------------------------

// A 16 x 16 chain whose level k is the solid luminance 10 + 40 k, drawn on a 16 x 16 square;
// `repeat` copies of the texture across it give lambda = log2(repeat) at level 0.
struct LodCase {
    const char *what;
    GLenum minFilter;
    // The base is the level that lambda counts from. 1000 is the initial maximum level and in
    // effect sets no limit.
    GLint base, maxLevel;
    // The range -1000 to 1000 is the initial one and clamps nothing here. The bias is the texture
    // unit's, added before the clamp.
    GLfloat minLod, maxLod, bias, repeat;
    int expect;
};

TEST_F(TexLod, LevelOfDetailClampsBiasAndLevelRange) {
    // Two rows traced: base 1 is 8 x 8, so 8 copies over 16 pixels give 4 texels a pixel, lambda 2
    // and level 1 + 2 = 3, which is 130. A level of detail fixed at 1.5 blends levels 1 and 2 into
    // (50 + 90) / 2 = 70. Filters without mipmaps stay on the base level whatever the limits say.
    const LodCase cases[] = {
        {"magnified", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, -1000, 1000, 0, 1, 10},
        {"minified twice", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, -1000, 1000, 0, 4, 90},
        {"min lod forces level 2", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, 2, 1000, 0, 1, 90},
        {"max lod stops at level 1", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, -1000, 1, 0, 8, 50},
        {"max lod 0 keeps level 0", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, -1000, 0, 0, 8, 10},
        {"bias up one", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, -1000, 1000, 1, 1, 50},
        {"bias down one", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, -1000, 1000, -1, 4, 50},
        {"bias is clamped", GL_NEAREST_MIPMAP_NEAREST, 0, 1000, -1000, 1000, 100, 1, 170},
        {"base level 1 magnified", GL_NEAREST_MIPMAP_NEAREST, 1, 1000, -1000, 1000, 0, 1, 50},
        {"base 1 counts lambda from itself", GL_NEAREST_MIPMAP_NEAREST, 1, 1000, -1000, 1000, 0, 8,
         130},
        {"max level 2 is the last", GL_NEAREST_MIPMAP_NEAREST, 1, 2, -1000, 1000, 0, 8, 90},
        {"linear between levels 1 and 2", GL_NEAREST_MIPMAP_LINEAR, 0, 1000, 1.5f, 1.5f, 0, 1, 70},
        {"linear at max level", GL_LINEAR_MIPMAP_LINEAR, 0, 3, 3.5f, 1000, 0, 1, 130},
        {"no mipmap filter reads the base", GL_LINEAR, 2, 1000, 3, 1000, 0, 16, 90},
        {"non-mipmap min filter under min lod", GL_NEAREST, 0, 1000, 2, 1000, 0, 1, 10},
    };
    // This builds five levels, 16 x 16 down to 1 x 1, with values 10, 50, 90, 130 and 170. They
    // are uploaded once, since the cases change parameters but not texels.
    for (int k = 0, size = 16; size >= 1; k++, size /= 2) solidLevel(k, size, size, 10 + 40 * k);
    for (const LodCase &c : cases) {
        // All the parameters are written for each case because the texture keeps them; a limit
        // left from the row before would change the level chosen.
        param(GL_TEXTURE_MIN_FILTER, (GLint)c.minFilter);
        param(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        param(GL_TEXTURE_BASE_LEVEL, c.base);
        param(GL_TEXTURE_MAX_LEVEL, c.maxLevel);
        paramf(GL_TEXTURE_MIN_LOD, c.minLod);
        paramf(GL_TEXTURE_MAX_LOD, c.maxLod);
        // This bias lives in the texture unit's environment and not in the texture object, so it
        // is set through glTexEnvf.
        glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, c.bias);
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.what;
        glClear(GL_COLOR_BUFFER_BIT);
        quad(0, 0, 16, 16, 0, 0, c.repeat, c.repeat);
        // Solid levels must give the same value across the square, so two distant pixels are
        // checked.
        EXPECT_NEAR(red(pixel(5, 6)), c.expect, 1) << c.what;
        EXPECT_NEAR(red(pixel(12, 13)), c.expect, 1) << c.what;
    }
    // The texture's own bias (OpenGL 1.4) adds to the unit's.
    param(GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    // The last table row left a minimum level of detail of 2, which would hide the small biases
    // below, so range and limits return to their initial values.
    param(GL_TEXTURE_BASE_LEVEL, 0);
    param(GL_TEXTURE_MAX_LEVEL, 1000);
    paramf(GL_TEXTURE_MIN_LOD, -1000);
    paramf(GL_TEXTURE_MAX_LOD, 1000);
    // With one copy of the texture lambda is 0, and the sum of the two biases picks the level: 0.5
    // + 0.5 gives level 1 (50), 3 - 1 gives level 2 (90), and -20 + 20 stays at level 0 (10).
    const struct {
        GLfloat unit, object;
        int expect;
    } biases[] = {{0.5f, 0.5f, 50}, {0, 2, 90}, {3, -1, 90}, {-20, 20, 10}};
    for (auto b : biases) {
        glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, b.unit);
        paramf(GL_TEXTURE_LOD_BIAS_EXT, b.object);
        quad(0, 0, 16, 16, 0, 0, 1, 1);
        EXPECT_NEAR(red(pixel(5, 6)), b.expect, 1) << b.unit << " + " << b.object;
    }
}

// Which levels must be there: from the base level to the maximum level or 1 x 1, halving.
struct CompleteCase {
    const char *what;
    int levels;   // levels 0 .. levels-1 of the 8 x 8 chain are given
    int badSize;  // this level is given twice as wide as it should be (-1: none)
    GLenum minFilter;
    GLint base, maxLevel;
    // Completeness is judged by drawing, not by reading a flag: a complete texture shows its 200,
    // an incomplete one 255.
    bool complete;
};

TEST_F(TexLod, CompletenessNeedsOnlyTheLevelsFromBaseToMax) {
    // The full chain is 8, 4, 2, 1, levels 0 to 3. Without a mipmap filter just the base level
    // must exist, so a base above the maximum is accepted with GL_NEAREST but not with a mipmap
    // filter. A base of 20 names a level that was not given and fails with either kind.
    const CompleteCase cases[] = {
        {"full chain", 4, -1, GL_LINEAR_MIPMAP_LINEAR, 0, 1000, true},
        {"level 3 missing", 3, -1, GL_LINEAR_MIPMAP_LINEAR, 0, 1000, false},
        {"level 3 missing, max level 2", 3, -1, GL_LINEAR_MIPMAP_LINEAR, 0, 2, true},
        {"only level 0, max level 0", 1, -1, GL_NEAREST_MIPMAP_NEAREST, 0, 0, true},
        {"no mipmap filter needs the base alone", 1, -1, GL_LINEAR, 0, 1000, true},
        {"base 2 without level 2", 2, -1, GL_LINEAR, 2, 1000, false},
        {"base 2 of a full chain", 4, -1, GL_NEAREST_MIPMAP_LINEAR, 2, 1000, true},
        {"bad level below the base is ignored", 4, 1, GL_LINEAR_MIPMAP_LINEAR, 2, 1000, true},
        {"bad level above max is ignored", 4, 3, GL_LINEAR_MIPMAP_LINEAR, 0, 2, true},
        {"bad level inside the range", 4, 2, GL_LINEAR_MIPMAP_LINEAR, 1, 1000, false},
        {"base above max", 4, -1, GL_LINEAR_MIPMAP_LINEAR, 2, 1, false},
        {"base above max without mipmaps", 4, -1, GL_NEAREST, 2, 1, true},
        {"base beyond the levels", 4, -1, GL_NEAREST, 20, 1000, false},
    };
    for (const CompleteCase &c : cases) {
        // A new name per case starts with no levels; reusing a texture would let levels from an
        // earlier row fill the gap under test.
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // The size keeps halving even after a bad level, so one level alone is wrong: with badSize
        // 2, level 2 is 4 x 2 between 4 x 4 and 1 x 1.
        for (int k = 0, size = 8; k < c.levels; k++, size /= 2)
            solidLevel(k, k == c.badSize ? size * 2 : size, size, 200);
        param(GL_TEXTURE_MIN_FILTER, (GLint)c.minFilter);
        param(GL_TEXTURE_BASE_LEVEL, c.base);
        param(GL_TEXTURE_MAX_LEVEL, c.maxLevel);
        glClear(GL_COLOR_BUFFER_BIT);
        quad(0, 0, 8, 8, 0, 0, 1, 1);
        // An incomplete texture turns texturing off: the white fragment colour shows.
        EXPECT_EQ(red(pixel(3, 3)), c.complete ? 200 : 255) << c.what;
        // Deleting the bound texture returns the binding to the default texture, and the
        // parameters set above go away with the name.
        glDeleteTextures(1, &name);
    }
    // Incomplete textures, and base levels beyond the given ones, are legal states: they switch
    // texturing off but raise no error.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// ---- parameters -----------------------------------------------------------------------------

TEST_F(TexLod, NewParametersStartAsOpenGLSaysAndRejectBadValues) {
    // The test has not touched the texture yet, so these are initial values. The later part
    // depends on this order, as it moves the parameters away from them.
    EXPECT_EQ(getParam(GL_TEXTURE_MIN_LOD), -1000.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LOD), 1000.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_BASE_LEVEL), 0.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LEVEL), 1000.0f);
    EXPECT_EQ(getParam(GL_GENERATE_MIPMAP_SGIS), 0.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_LOD_BIAS_EXT), 0.0f);
    GLfloat f = -1;
    glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, &f);
    EXPECT_EQ(f, 0.0f);
    glGetFloatv(GL_MAX_TEXTURE_LOD_BIAS_EXT, &f);
    // The unit's bias may reach 16 either way, which covers the 14 levels of the largest texture.
    EXPECT_EQ(f, 16.0f);
    GLint hint = 0;
    glGetIntegerv(GL_GENERATE_MIPMAP_HINT_SGIS, &hint);
    EXPECT_EQ(hint, GL_DONT_CARE);
    glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
    glGetIntegerv(GL_GENERATE_MIPMAP_HINT_SGIS, &hint);
    EXPECT_EQ(hint, GL_NICEST);

    // Values other than the initial ones are stored first, so that a rejected call which resets a
    // parameter is caught as well as one which stores the bad value.
    param(GL_TEXTURE_BASE_LEVEL, 2);
    param(GL_TEXTURE_MAX_LEVEL, 5);
    paramf(GL_TEXTURE_MIN_LOD, -2.5f);
    paramf(GL_TEXTURE_MAX_LOD, 7.25f);
    param(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    param(GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, 1.5f);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // NaN compares false with everything, so a plain range test can let it through, yet it must be
    // refused. GL_LINEAR is a valid enum but a filter, not a wrap mode, hence GL_INVALID_ENUM.
    struct {
        GLenum pname;
        GLfloat value;
        GLenum error;
    } bad[] = {
        {GL_TEXTURE_BASE_LEVEL, -1, GL_INVALID_VALUE},
        {GL_TEXTURE_MAX_LEVEL, -3, GL_INVALID_VALUE},
        {GL_TEXTURE_MIN_LOD, NAN, GL_INVALID_VALUE},
        {GL_TEXTURE_MAX_LOD, NAN, GL_INVALID_VALUE},
        {GL_TEXTURE_LOD_BIAS_EXT, NAN, GL_INVALID_VALUE},
        {GL_TEXTURE_WRAP_S, GL_LINEAR, GL_INVALID_ENUM},
        {GL_TEXTURE_WRAP_T, 0x812E, GL_INVALID_ENUM},
    };
    for (auto b : bad) {
        // The enum values go through the float entry point too; they are small enough to be exact
        // as floats.
        paramf(b.pname, b.value);
        // Reading the error after each call clears it, so an error from one row cannot be taken
        // for the next one's.
        EXPECT_EQ(glGetError(), b.error) << std::hex << b.pname;
    }
    GLint i = 0;
    // The integer vector form must refuse negative levels as the scalar float form does. The
    // assignment inside the argument yields `i` itself, so its address can be passed.
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &(i = -1));
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    // The two environment targets do not share parameter names: the mode is refused on the
    // filter-control target, and the bias on GL_TEXTURE_ENV below, in the query as well as in the
    // setter.
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_LOD_BIAS_EXT, 3);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, NAN);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_LOD_BIAS_EXT, &f);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    // Nothing changed.
    EXPECT_EQ(getParam(GL_TEXTURE_BASE_LEVEL), 2.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LEVEL), 5.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MIN_LOD), -2.5f);
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LOD), 7.25f);
    EXPECT_EQ(getParam(GL_TEXTURE_WRAP_S), (GLfloat)GL_CLAMP_TO_EDGE);
    EXPECT_EQ(getParam(GL_TEXTURE_WRAP_T), (GLfloat)GL_CLAMP_TO_BORDER);
    // The three refused glTexEnvf calls, NaN included, must have left the unit's bias at 1.5.
    glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, &f);
    EXPECT_EQ(f, 1.5f);
}

// The texture attribute group saves the new parameters with the bound texture and the bias
// with the unit's environment; display lists record them.
TEST_F(TexLod, AttributeStackAndDisplayListsKeepTheNewState) {
    // A value other than the initial 0 is set before the push, so getting 1 back proves a restore
    // and not a reset to defaults.
    param(GL_TEXTURE_BASE_LEVEL, 1);
    glPushAttrib(GL_TEXTURE_BIT);
    param(GL_TEXTURE_BASE_LEVEL, 3);
    param(GL_TEXTURE_MAX_LEVEL, 4);
    paramf(GL_TEXTURE_MIN_LOD, 1);
    paramf(GL_TEXTURE_MAX_LOD, 2);
    param(GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    param(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    paramf(GL_TEXTURE_LOD_BIAS_EXT, -1.5f);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, 2);
    glPopAttrib();
    // The texture's bias and the unit's bias are saved by the same push but live in different
    // places, so both are checked.
    EXPECT_EQ(getParam(GL_TEXTURE_LOD_BIAS_EXT), 0.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_BASE_LEVEL), 1.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LEVEL), 1000.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MIN_LOD), -1000.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LOD), 1000.0f);
    EXPECT_EQ(getParam(GL_GENERATE_MIPMAP_SGIS), 0.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_WRAP_S), (GLfloat)GL_REPEAT);
    GLfloat bias = -1;
    glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, &bias);
    EXPECT_EQ(bias, 0.0f);

    // The mipmap hint belongs to the hint group and not to the texture group, so it needs a push
    // of its own.
    glPushAttrib(GL_HINT_BIT);
    glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_FASTEST);
    glPopAttrib();
    GLint hint = 0;
    glGetIntegerv(GL_GENERATE_MIPMAP_HINT_SGIS, &hint);
    EXPECT_EQ(hint, GL_DONT_CARE);

    // GL_COMPILE records the calls without running them.
    glNewList(1, GL_COMPILE);
    param(GL_TEXTURE_MAX_LEVEL, 6);
    paramf(GL_TEXTURE_MIN_LOD, 0.5f);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, -2);
    glEndList();
    // The maximum level is still 1000 here, which shows that compiling changed nothing; the values
    // arrive when the list is called.
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LEVEL), 1000.0f);
    glCallList(1);
    EXPECT_EQ(getParam(GL_TEXTURE_MAX_LEVEL), 6.0f);
    EXPECT_EQ(getParam(GL_TEXTURE_MIN_LOD), 0.5f);
    glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, &bias);
    EXPECT_EQ(bias, -2.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// ---- mipmap generation ----------------------------------------------------------------------

std::vector<GLubyte> levelImage(GLint level, int texels) {
    // `texels` must be at least the level's width times height, because glGetTexImage writes the
    // whole level. The 0xEE filler makes a refused read visible, since no level checked through
    // this function expects that value.
    std::vector<GLubyte> v((size_t)texels * 4, 0xEE);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
}

TEST_F(TexLod, GeneratedLevelsFollowEveryUploadOfTheBaseLevel) {
    // 4 x 2 RGBA: red = 10 * texel index, green 0 .. 7 * 30, blue 100, alpha 255.
    std::vector<GLubyte> img;
    for (int k = 0; k < 8; k++)
        img.insert(img.end(), {(GLubyte)(10 * k), (GLubyte)(30 * k), 100, 255});
    // Generation is switched on before the upload because the upload of the base level is what
    // builds the other levels.
    param(GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    // The sizes halve down to 1 x 1, and a side that has reached 1 stays there: 4 x 2, 2 x 1, 1 x
    // 1.
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    // Level 1 texel 0 averages texels 0, 1, 4, 5; texel 1 averages 2, 3, 6, 7.
    std::vector<GLubyte> l1 = levelImage(1, 2);
    // Red of texel 0 is (0 + 10 + 40 + 50) / 4 = 25 and of texel 1 (20 + 30 + 60 + 70) / 4 = 45.
    // The indexes step by 4 bytes a texel, so 4 to 6 are the second texel's red, green and blue.
    EXPECT_EQ(l1[0], 25);
    EXPECT_EQ(l1[1], 75);
    EXPECT_EQ(l1[4], 45);
    EXPECT_EQ(l1[5], 135);
    EXPECT_EQ(l1[6], 100);
    std::vector<GLubyte> l2 = levelImage(2, 1);
    // Level 2 averages the two texels of level 1: (25 + 45) / 2 = 35 in red and (75 + 135) / 2 =
    // 105 in green.
    EXPECT_EQ(l2[0], 35);
    EXPECT_EQ(l2[1], 105);
    // The chain is complete at once.
    param(GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_TRUE(bound(GL_TEXTURE_2D)->isValid);
    // A sub-image of the base level rebuilds them.
    const GLubyte white[4] = {250, 250, 250, 255};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    l1 = levelImage(1, 2);
    // Texel 0 went from 0 to 250. Adding 2 before dividing rounds to nearest: 352 / 4 = 88.
    EXPECT_EQ(l1[0], (250 + 10 + 40 + 50 + 2) / 4);
    // Uploads to other levels, and uploads with generation off, leave the levels alone.
    glTexSubImage2D(GL_TEXTURE_2D, 1, 1, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Level 1 texel 1 is now 250, but level 2 keeps the average of 88 and the old 45, which is 67.
    // A rebuild from level 1 would have given 169.
    EXPECT_EQ(levelImage(2, 1)[0], (88 + 45 + 1) / 2);
    param(GL_GENERATE_MIPMAP_SGIS, GL_FALSE);
    // This puts the original texel 0 back. With generation on, level 1 would return to 25, so the
    // 88 that remains shows that it was not rebuilt.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_EQ(levelImage(1, 2)[0], 88);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(TexLod, GenerationStartsAtTheBaseLevelAndStopsAtTheMaxLevel) {
    solidLevel(0, 16, 16, 10);
    solidLevel(1, 5, 3, 60);  // not of the chain: replaced from level 2 down only
    // The range is set before generation is enabled, so that the upload below already finds base
    // level 1 and maximum level 2.
    param(GL_TEXTURE_BASE_LEVEL, 1);
    param(GL_TEXTURE_MAX_LEVEL, 2);
    param(GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    // Now level 1 is the base, so this upload triggers generation. Odd sizes halve rounding down:
    // 5 x 3 becomes 2 x 1.
    solidLevel(1, 5, 3, 80);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(levelImage(2, 2)[0], 80);
    // A level that was not built reports width 0; generation must not go past the maximum level.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 0);
    // Level 0 lies below the base and keeps its own size.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 16);
    param(GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glClear(GL_COLOR_BUFFER_BIT);
    // Eight copies of 5 texels over 8 pixels ask for a level beyond 2, and the maximum level holds
    // it there. Level 0 would show as 10.
    quad(0, 0, 8, 8, 0, 0, 8, 8);  // far minified: the last level, 2
    EXPECT_NEAR(red(pixel(4, 4)), 80, 1);
}

// 3D levels average the 2 x 2 x 2 texels they cover; a sub-image or a copy into the base level
// rebuilds them.
TEST_F(TexLod, GeneratedLevelsOf3DTextures) {
    // 4 x 2 x 2 luminance 8 i + 40 j + 100 k.
    std::vector<GLubyte> img;
    // The slice index runs outermost because glTexImage3D takes slices one after another, rows
    // within them. The largest value, 24 + 40 + 100 = 164, fits a byte.
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 4; i++) img.push_back((GLubyte)(8 * i + 40 * j + 100 * k));
    glTexParameteri(GL_TEXTURE_3D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_LUMINANCE, 4, 2, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 img.data());
    // Returns width, height and depth together; a level that does not exist gives three zeros.
    const auto size = [](GLint level) {
        GLint w = 0, h = 0, d = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_3D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_3D, level, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(GL_TEXTURE_3D, level, GL_TEXTURE_DEPTH, &d);
        return std::vector<GLint>{w, h, d};
    };
    // Reads the level as RGBA and keeps the first byte of each texel, since luminance is returned
    // in red. `texels` must cover the whole level.
    const auto reds = [](GLint level, int texels) {
        std::vector<GLubyte> v((size_t)texels * 4);
        glGetTexImage(GL_TEXTURE_3D, level, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
        std::vector<int> r;
        for (int t = 0; t < texels; t++) r.push_back(v[4 * t]);
        return r;
    };
    EXPECT_EQ(size(1), (std::vector<GLint>{2, 1, 1}));
    EXPECT_EQ(size(2), (std::vector<GLint>{1, 1, 1}));
    EXPECT_EQ(size(3), (std::vector<GLint>{0, 0, 0}));
    // The eight texels under the first one sum to 4 * 8 + 4 * 40 + 4 * 100 = 592, giving 74 after
    // rounding; under the second the sum is 720, giving 90.
    EXPECT_EQ(reds(1, 2), (std::vector<int>{(592 + 4) / 8, (720 + 4) / 8}));
    // Height and depth are already 1, so the two texels count four times each in the average of
    // eight: 660 / 8 = 82 in integer division.
    EXPECT_EQ(reds(2, 1), (std::vector<int>{(4 * (74 + 90) + 4) / 8}));
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_TRUE(bound(GL_TEXTURE_3D)->isValid);

    const GLubyte white = 255;
    glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, 0, 1, 1, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, &white);
    // The replaced texel was 0, so the sum simply grows by 255: 851 / 8 = 106.
    EXPECT_EQ(reds(1, 2)[0], (592 + 255 + 4) / 8);
    // A copy of a cleared (black) frame buffer into the whole base level.
    glClear(GL_COLOR_BUFFER_BIT);
    // glCopyTexSubImage3D writes a single slice, so both have to be copied before the base level
    // is black throughout.
    for (int k = 0; k < 2; k++) glCopyTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, k, 0, 0, 4, 2);
    EXPECT_EQ(reds(1, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// ---- sizes ----------------------------------------------------------------------------------

// A 3 x 5 texture whose texel (i, j) has red 40 i + 20 and green 40 j + 20, drawn over 6 x 10
// pixels: each texel covers 2 x 2 pixels.
TEST_F(TexLod, SizesThatAreNotPowersOfTwoWorkWithEveryFilterAndWrap) {
    std::vector<GLubyte> img;
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 3; i++)
            img.insert(img.end(), {(GLubyte)(40 * i + 20), (GLubyte)(40 * j + 20), 0});
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 3, 5, 0, GL_RGB, GL_UNSIGNED_BYTE, img.data());
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Coordinates inside 0 to 1 with nearest sampling do not reach past an edge, so the four wrap
    // modes must give the same picture.
    for (GLenum wrap : {GL_REPEAT, GL_CLAMP, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER}) {
        param(GL_TEXTURE_WRAP_S, (GLint)wrap);
        param(GL_TEXTURE_WRAP_T, (GLint)wrap);
        glClear(GL_COLOR_BUFFER_BIT);
        quad(0, 0, 6, 10, 0, 0, 1, 1);
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 6; x++) {
                // The test is exact, so it also relies on nearest sampling being in effect before
                // a filter is set below.
                ASSERT_EQ(red(pixel(x, y)), 40 * (x / 2) + 20) << std::hex << wrap;
                ASSERT_EQ(green(pixel(x, y)), 40 * (y / 2) + 20) << std::hex << wrap;
            }
    }
    // Repeating: the second copy is the first, with either filter.
    param(GL_TEXTURE_WRAP_S, GL_REPEAT);
    param(GL_TEXTURE_WRAP_T, GL_REPEAT);
    for (GLenum filter : {GL_NEAREST, GL_LINEAR}) {
        param(GL_TEXTURE_MAG_FILTER, (GLint)filter);
        param(GL_TEXTURE_MIN_FILTER, (GLint)filter);
        // Two copies in each direction fill 12 x 20 pixels, so a pixel and the one 6 to the right
        // and 10 up have the same texture position.
        quad(0, 0, 12, 20, 0, 0, 2, 2);
        // The outer pixels of a copy are left out here; the seam gets its own check below.
        for (int y = 1; y < 9; y++)
            for (int x = 1; x < 5; x++) {
                ASSERT_NEAR(red(pixel(x, y)), red(pixel(x + 6, y + 10)), 1) << filter;
                ASSERT_NEAR(green(pixel(x, y)), green(pixel(x + 6, y + 10)), 1) << filter;
            }
        // Linear at the seam blends the last and first texels.
        const int r = red(pixel(6, 3));
        // Pixel 6 lies at u = 3.25. Nearest takes texel 0, exactly 20; linear mixes a quarter of
        // the last texel, 100, with three quarters of the first, giving about 40.
        EXPECT_GT(r, filter == GL_LINEAR ? 20 : 19);
        EXPECT_LT(r, filter == GL_LINEAR ? 100 : 21);
    }
    // The chain below 3 x 5 is 1 x 2 and 1 x 1; with it the mipmap filters work.
    param(GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    // With a mipmap filter the 3 x 5 level alone is not enough until the two smaller levels are
    // given.
    EXPECT_FALSE(bound(GL_TEXTURE_2D)->isValid);
    const GLubyte level1[6] = {130, 0, 0, 130, 0, 0}, level2[3] = {170, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGB, 1, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, level1);
    glTexImage2D(GL_TEXTURE_2D, 2, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, level2);
    for (GLenum f : {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR,
                     GL_LINEAR_MIPMAP_LINEAR}) {
        param(GL_TEXTURE_MIN_FILTER, (GLint)f);
        EXPECT_TRUE(bound(GL_TEXTURE_2D)->isValid) << f;
        glClear(GL_COLOR_BUFFER_BIT);
        // Sixteen copies over 4 pixels are at least 12 texels a pixel, far beyond level 2. Even
        // the filters that blend two levels therefore end on the last one and give exactly 170.
        quad(0, 0, 4, 4, 0, 0, 16, 16);  // far minified: level 2
        EXPECT_EQ(red(pixel(2, 2)), 170) << std::hex << f;
    }
}

TEST_F(TexLod, ApiContextsTakeTexturesOf8192AndLevelsToMatch) {
    GLint max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
    EXPECT_EQ(max, 8192);
    // A proxy request that is too large raises no error; it reports width 0 instead. 185 x 185
    // shows that sizes other than powers of two are accepted here.
    struct {
        GLint w, h, expectW;
    } proxies[] = {{8192, 8192, 8192}, {8193, 1, 0}, {2048, 1024, 2048}, {185, 185, 185}};
    for (auto p : proxies) {
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, p.w, p.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        GLint w = -1;
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        EXPECT_EQ(w, p.expectW) << p.w << "x" << p.h;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 8192, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 nullptr);
    // Level 13 is the last one because 8192 is 2 to the 13th; level 14 is refused below even for a
    // single texel.
    glTexImage2D(GL_TEXTURE_2D, 13, GL_LUMINANCE, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    glTexImage2D(GL_TEXTURE_2D, 14, GL_LUMINANCE, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 8193, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    // The refused 8193 upload must leave the existing level 0 as it was.
    EXPECT_EQ(level(GL_TEXTURE_2D, 0).width, 8192);
    // Each level halves the largest size.
    glTexImage2D(GL_TEXTURE_2D, 1, GL_LUMINANCE, 8192, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    // The limit at level 3 is 8192 / 8 = 1024, and it applies to the height as well, so 1025 is
    // refused.
    glTexImage2D(GL_TEXTURE_2D, 3, GL_LUMINANCE, 1, 1025, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    // The proxy follows the same limit per level: 4096 fits level 1, and 4097 is answered with
    // width 0.
    for (GLint w : {4096, 4097}) {
        glTexImage2D(GL_PROXY_TEXTURE_2D, 1, GL_RGBA, w, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        GLint got = -1;
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &got);
        EXPECT_EQ(got, w == 4096 ? 4096 : 0);
    }
    // A full 8192 chain to 1 x 1 is complete.
    for (int k = 1, w = 4096; k <= 13; k++, w /= 2)
        glTexImage2D(GL_TEXTURE_2D, k, GL_LUMINANCE, w, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     nullptr);
    param(GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_TRUE(bound(GL_TEXTURE_2D)->isValid);
    // Widths run from 8192 at level 0 to 1 at level 13, which makes 14 levels.
    EXPECT_EQ(bound(GL_TEXTURE_2D)->activeLevels, 14);
}

TEST_F(TexLod, WindowClassContextsKeep1024AndPowersOfTwo) {
    useWindowClassLimits();
    GLint max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
    EXPECT_EQ(max, 1024);
    // A width of 3 is within the size limit and fails solely for not being a power of two.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 3, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    // Since 1024 is 2 to the 10th, level 10 is the last one accepted and 11 is out of range.
    glTexImage2D(GL_TEXTURE_2D, 11, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glTexImage2D(GL_TEXTURE_2D, 10, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// An image too big for memory records GL_OUT_OF_MEMORY before anything is allocated and leaves
// the level empty.
TEST_F(TexLod, ImagesTooBigForMemoryAreRefused) {
    // The limits are raised so that the request passes the size checks and reaches the memory
    // check.
    ctx->info.textureMaxS = ctx->info.textureMaxT = 1 << 16;
    // The level gets texels first, so the checks at the end show that the refused upload emptied
    // it and did not merely find it empty.
    solidLevel(0, 2, 2, 9);
    // The image would need 65536 * 65536 * 4 bytes, which is 2 to the 34th and does not fit in 32
    // bits.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1 << 16, 1 << 16, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_OUT_OF_MEMORY);
    EXPECT_EQ(level(GL_TEXTURE_2D, 0).data, nullptr);
    // This differs from a size over the limit, where GL_INVALID_VALUE leaves the old level in
    // place: here the old image is gone.
    EXPECT_EQ(level(GL_TEXTURE_2D, 0).width, 0);
    EXPECT_FALSE(bound(GL_TEXTURE_2D)->isValid);
}

}  // namespace
