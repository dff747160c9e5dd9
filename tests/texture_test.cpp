// Texture objects and names, the name map, argument checks, completeness, and the parameter,
// environment and level queries.
#include <vector>
#include "texture_fixture.h"

namespace {

// ---- name map -------------------------------------------------------------------------------

TEST(HashMap, FindsEveryKeyOfAnOverflowingChainAfterRemovals) {
    static __glHashMap map;
    __hmap_Init(&map);
    int values[20];
    // The keys 7, 307, ... 5707 all leave 7 when divided by 300. The stored values are addresses
    // into values, whose contents are never read.
    for (int k = 0; k < 20; k++) ASSERT_EQ(__hmap_Add(&map, 7 + 300u * k, &values[k]), 1);
    // Key 6007 was never added, so the lookup has to run out of entries and give null.
    EXPECT_EQ(__hmap_Lookup(&map, 7 + 300u * 20), nullptr);
    // The removed keys include the first and last added and a neighbouring pair, so the entries
    // left between them must stay reachable across the gaps.
    for (int k : {0, 5, 6, 13, 19}) __hmap_Remove(&map, 7 + 300u * k);
    for (int k = 0; k < 20; k++) {
        bool removed = k == 0 || k == 5 || k == 6 || k == 13 || k == 19;
        EXPECT_EQ(__hmap_Lookup(&map, 7 + 300u * k), removed ? nullptr : &values[k]) << k;
    }
    ASSERT_EQ(__hmap_Add(&map, 7, &values[0]), 1);  // a freed place is used again
    EXPECT_EQ(__hmap_Lookup(&map, 7), &values[0]);
    __hmap_RemoveAll(&map);
    EXPECT_EQ(__hmap_Lookup(&map, 307), nullptr);
}

// ---- names and binding ----------------------------------------------------------------------

TEST_F(TextureTest, GeneratedNamesAreFreshAndSkipNamesInUse) {
    // Binding an unused name creates its object without glGenTextures, which takes 2 out of the
    // names on offer: the three fresh ones are 1, 3 and 4.
    glBindTexture(GL_TEXTURE_2D, 2);
    GLuint names[3];
    glGenTextures(3, names);
    EXPECT_EQ(names[0], 1u);
    EXPECT_EQ(names[1], 3u);
    EXPECT_EQ(names[2], 4u);
    EXPECT_FALSE(glIsTexture(names[0]));  // not an object until bound
    glBindTexture(GL_TEXTURE_1D, names[0]);
    EXPECT_TRUE(glIsTexture(names[0]));
    EXPECT_FALSE(glIsTexture(0));
    glGenTextures(-1, names);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
}

TEST_F(TextureTest, DefaultsAreBoundPerUnitAndBindingIsPerUnit) {
    __glTexture *d2 = bound(GL_TEXTURE_2D);
    // Defaults is indexed by target: 0 is 1D, 1 is 2D, 3 is proxy 1D and 4 is proxy 2D.
    EXPECT_EQ(d2, &ctx->texture.Defaults[1]);
    EXPECT_EQ(bound(GL_PROXY_TEXTURE_1D), &ctx->texture.Defaults[3]);
    EXPECT_EQ(d2->dim, 2);
    EXPECT_EQ(d2->minFilter, (GLenum)GL_NEAREST);
    EXPECT_EQ(d2->sWrapMode, (GLenum)GL_REPEAT);
    // Binding acts on the active unit only, so name 5 goes to unit 1 and unit 0 must still show
    // its default.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, 5);
    EXPECT_EQ(bound(GL_TEXTURE_2D)->name, 5);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_EQ(bound(GL_TEXTURE_2D), d2);
    EXPECT_EQ(bound(GL_PROXY_TEXTURE_2D), &ctx->texture.Defaults[4]);
}

TEST_F(TextureTest, BindingANameOfTheOtherDimensionFailsAndZeroIsTheDefault) {
    // The first bind fixes an object's dimension: 3 becomes 1D and 4 becomes 2D. The later attempt
    // to bind 3 as 2D fails and has to leave 4 in place.
    glBindTexture(GL_TEXTURE_1D, 3);
    glBindTexture(GL_TEXTURE_2D, 4);
    __glTexture *four = bound(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 3);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(bound(GL_TEXTURE_2D), four);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_1D, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(bound(GL_TEXTURE_2D), &ctx->texture.Defaults[1]);
    EXPECT_EQ(bound(GL_TEXTURE_1D), &ctx->texture.Defaults[0]);
    glBindTexture(GL_PROXY_TEXTURE_2D, 6);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
}

TEST_F(TextureTest, DeletingABoundTextureRevertsEveryUnitToTheDefault) {
    const std::vector<GLubyte> img = solid(2, 2, 0xFF0000FF);
    // Object 9 is bound on units 0 and 2, and the loop leaves unit 2 active, so the upload below
    // goes through unit 2.
    for (GLenum unit : {GL_TEXTURE0_ARB, GL_TEXTURE2_ARB}) {
        glActiveTextureARB(unit);
        glBindTexture(GL_TEXTURE_2D, 9);
        glEnable(GL_TEXTURE_2D);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_TRUE(ctx->texture.Enabled[2]);
    // The image arrived through unit 2, yet unit 0 must become usable too, because both units
    // share the object.
    EXPECT_NE(ctx->texture.Active[0], nullptr);
    // Names without an object, here 77, and the name 0 are skipped without an error.
    const GLuint names[] = {9, 77, 0};
    glDeleteTextures(3, names);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_FALSE(glIsTexture(9));
    EXPECT_EQ(ctx->texture.Active[0], nullptr);
    EXPECT_FALSE(ctx->texture.Enabled[2]);
    EXPECT_EQ(bound(GL_TEXTURE_2D), &ctx->texture.Defaults[1]);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_EQ(bound(GL_TEXTURE_2D), &ctx->texture.Defaults[1]);
    rect(0, 0, 8, 8);  // draws untextured; nothing reads the freed object
    EXPECT_EQ(pixel(4, 4), 0xFFFFFFFFu);
}

TEST_F(TextureTest, ResidencyAndPriorities) {
    glBindTexture(GL_TEXTURE_2D, 1);
    glBindTexture(GL_TEXTURE_2D, 2);
    GLuint names[] = {1, 2};
    // 7 is neither GL_TRUE nor GL_FALSE, so a write to the array would show.
    GLboolean res[2] = {7, 7};
    EXPECT_TRUE(glAreTexturesResident(2, names, res));
    EXPECT_EQ(res[0], 7);  // untouched when all are resident
    GLuint bad[] = {1, 40};
    EXPECT_FALSE(glAreTexturesResident(2, bad, res));
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    const GLclampf pr[] = {0.25f, 3.0f};
    glPrioritizeTextures(2, names, pr);
    // Name 2 is still the bound one, so the first query reads back the second priority, given as
    // 3.0.
    GLfloat p = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, &p);
    EXPECT_FLOAT_EQ(p, 1.0f);  // clamped
    glBindTexture(GL_TEXTURE_2D, 1);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, &p);
    EXPECT_FLOAT_EQ(p, 0.25f);
}

// ---- image argument checks ------------------------------------------------------------------

struct ImageCase {
    GLenum target;
    GLint level, internal, w, h, border;
    GLenum format, type, error;
};

TEST_F(TextureTest, TexImage2DArgumentErrors) {
    // The table rests on the limits set here: 2048 is too large and level 11 is out of range,
    // which fits a maximum size of 1024 = 2^10 with levels 0 to 10.
    useWindowClassLimits();
    // Each size minus twice the border must be 0 or a power of two: 6 with border 1 leaves 4 and
    // passes, 5 leaves 3 and fails, and 1 leaves -1 and fails. An oversized proxy request raises
    // no error; the refusal shows in its level size instead.
    const ImageCase cases[] = {
        {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_NO_ERROR},
        {GL_TEXTURE_2D, 0, GL_RGBA, 6, 6, 1, GL_RGBA, GL_UNSIGNED_BYTE, GL_NO_ERROR},
        {GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_NO_ERROR},
        {GL_TEXTURE_1D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_ENUM},
        {0x806F /* 3D */, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_ENUM},
        {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, GL_INVALID_ENUM},
        {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_BITMAP, GL_INVALID_ENUM},
        {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_DOUBLE, GL_INVALID_ENUM},
        {GL_TEXTURE_2D, 11, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, -1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, 5, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 2, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, GL_RGBA, 3, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, GL_RGBA, 4, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, GL_RGBA, 5, 5, 1, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, GL_RGBA, -4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, GL_RGBA, 1, 0, 1, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, GL_RGBA, 2048, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_INVALID_VALUE},
        {GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, GL_NO_ERROR},
    };
    for (const ImageCase &c : cases) {
        // The null pointer defines a level without supplying texels, so only the arguments are
        // tested. glGetError clears what it returns, so one case does not spill into the next.
        glTexImage2D(c.target, c.level, c.internal, c.w, c.h, c.border, c.format, c.type, nullptr);
        EXPECT_EQ(glGetError(), c.error) << std::hex << c.target << " level " << c.level << " "
                                         << c.w << "x" << c.h << " border " << c.border;
    }
}

TEST_F(TextureTest, ImageCallsInsideBeginEndAreRejected) {
    GLubyte px[4] = {};
    glBegin(GL_TRIANGLES);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glEnd();
    // The error is read after glEnd because glGetError is itself not allowed between glBegin and
    // glEnd.
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    EXPECT_EQ(level(GL_TEXTURE_2D, 0).width, 0);
}

TEST_F(TextureTest, ProxyKeepsOrClearsTheLevelSize) {
    useWindowClassLimits();
    // A refused size reads back as 0. The limit covers the border: 1026 has an interior of 1024
    // and is still refused, while 18 = 16 + 2 is kept and reported whole.
    struct {
        GLint size, border, expect;
    } cases[] = {{1024, 0, 1024}, {2048, 0, 0}, {1026, 1, 0}, {18, 1, 18}};
    for (auto c : cases) {
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGB, c.size, c.size, c.border, GL_RGB,
                     GL_UNSIGNED_BYTE, nullptr);
        GLint w = -1, h = -1;
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, c.expect);
        EXPECT_EQ(h, c.expect);
        // A proxy only answers whether an image would be accepted; it holds no texels even when
        // the size is kept.
        EXPECT_EQ(level(GL_PROXY_TEXTURE_2D, 0).data, nullptr);
    }
    glTexImage1D(GL_PROXY_TEXTURE_1D, 0, GL_RGB, 512, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    GLint w = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(TextureTest, SubImageErrors) {
    useWindowClassLimits();
    GLubyte px[64] = {};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);  // no image yet
    // From here level 0 has an image and level 1 has none, which separates two errors: level 1 is
    // a valid number without an image and gives GL_INVALID_OPERATION, while level 12 is out of
    // range and gives GL_INVALID_VALUE.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A region must lie wholly inside the 4 x 4 image: 3 + 1 = 4 passes, 3 + 2 = 5 does not.
    struct {
        GLenum target;
        GLint level, x, y, w, h;
        GLenum error;
    } cases[] = {
        {GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_NO_ERROR},
        {GL_TEXTURE_2D, 0, 3, 3, 1, 1, GL_NO_ERROR},
        {GL_TEXTURE_2D, 0, 3, 0, 2, 1, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, -1, 0, 1, 1, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, 0, 4, 1, 1, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 0, 0, 0, -1, 1, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 12, 0, 0, 1, 1, GL_INVALID_VALUE},
        {GL_TEXTURE_2D, 1, 0, 0, 1, 1, GL_INVALID_OPERATION},
        {GL_PROXY_TEXTURE_2D, 0, 0, 0, 1, 1, GL_INVALID_ENUM},
        {GL_TEXTURE_1D, 0, 0, 0, 1, 1, GL_INVALID_ENUM},
    };
    for (auto c : cases) {
        glTexSubImage2D(c.target, c.level, c.x, c.y, c.w, c.h, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(glGetError(), c.error)
            << c.level << " " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

// ---- completeness ---------------------------------------------------------------------------

TEST_F(TextureTest, CompletenessFollowsTheMipmapChainAndTheFilter) {
    // The 8 x 8 buffer also feeds the smaller levels, which read only its first bytes.
    std::vector<GLubyte> img = solid(8, 8, 0x102030FF);
    glEnable(GL_TEXTURE_2D);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    __glTexture *t = bound(GL_TEXTURE_2D);
    // GL_NEAREST minification reads only level 0, so a single level makes the texture complete.
    EXPECT_TRUE(t->isValid);
    EXPECT_EQ(t->activeLevels, 1);
    EXPECT_TRUE(ctx->texture.Enabled[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_FALSE(t->isValid);  // the chain is missing
    EXPECT_FALSE(ctx->texture.Enabled[0]);
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_FALSE(t->isValid);  // wrong size
    // With level 1 corrected to 4 x 4 and level 2 added, the chain 8, 4, 2 still lacks its 1 x 1
    // end.
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_FALSE(t->isValid);
    glTexImage2D(GL_TEXTURE_2D, 3, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_TRUE(t->isValid);
    EXPECT_TRUE(t->hasMipmaps);
    EXPECT_EQ(t->activeLevels, 4);
    EXPECT_TRUE(ctx->texture.Enabled[0]);
    // Redefining a middle level at the wrong size breaks a complete chain, and the unit drops out
    // at once, without a draw in between.
    glTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_FALSE(ctx->texture.Enabled[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);  // level 0 alone suffices
    EXPECT_TRUE(ctx->texture.Enabled[0]);
}

TEST_F(TextureTest, TwoDimensionalWinsOverOneAndOnlyValidObjectsAreActive) {
    GLubyte px[16] = {};
    glEnable(GL_TEXTURE_1D);
    glEnable(GL_TEXTURE_2D);
    // Both targets are enabled, but neither has an image, so the unit has nothing to sample.
    EXPECT_EQ(ctx->texture.Active[0], nullptr);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The 2D target is enabled but incomplete, so it does not block the 1D texture; it takes over
    // once its own image arrives.
    EXPECT_EQ(ctx->texture.Active[0], bound(GL_TEXTURE_1D));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(ctx->texture.Active[0], bound(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(ctx->texture.Active[0], bound(GL_TEXTURE_1D));
}

// ---- parameters and environment -------------------------------------------------------------

TEST_F(TextureTest, ParameterSettersAndQueries) {
    struct {
        GLenum pname;
        GLint value;
        GLenum error;
    } cases[] = {
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR, GL_NO_ERROR},
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR_MIPMAP_LINEAR, GL_INVALID_ENUM},
        {GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR, GL_NO_ERROR},
        {GL_TEXTURE_MIN_FILTER, GL_REPEAT, GL_INVALID_ENUM},
        {GL_TEXTURE_WRAP_S, GL_CLAMP, GL_NO_ERROR},
        {GL_TEXTURE_WRAP_T, GL_CLAMP, GL_NO_ERROR},
        {GL_TEXTURE_WRAP_T, GL_LINEAR, GL_INVALID_ENUM},
        {GL_TEXTURE_BORDER_COLOR, 0, GL_INVALID_ENUM},  // not a single-value name
        {GL_TEXTURE_ENV_MODE, GL_MODULATE, GL_INVALID_ENUM},
    };
    for (auto c : cases) {
        GLint before = -1, after = -1;
        // Two names are left out of the queries: the border colour would write four values into
        // one GLint, and the environment mode is not a texture parameter, so asking for it would
        // itself raise an error.
        bool known = c.pname != GL_TEXTURE_BORDER_COLOR && c.pname != GL_TEXTURE_ENV_MODE;
        if (known) glGetTexParameteriv(GL_TEXTURE_2D, c.pname, &before);
        glTexParameteri(GL_TEXTURE_2D, c.pname, c.value);
        EXPECT_EQ(glGetError(), c.error) << std::hex << c.pname << " " << c.value;
        if (!known) continue;
        glGetTexParameteriv(GL_TEXTURE_2D, c.pname, &after);
        // A rejected value must leave the old one: the second row is refused after the first set
        // GL_LINEAR, so GL_LINEAR is read back.
        EXPECT_EQ(after, c.error == GL_NO_ERROR ? c.value : before) << std::hex << c.pname;
        GLfloat f = 0;
        glGetTexParameterfv(GL_TEXTURE_2D, c.pname, &f);
        EXPECT_EQ((GLint)f, after);
    }
    glTexParameteri(0x8070 /* proxy 3D */, GL_TEXTURE_WRAP_S, GL_CLAMP);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
}

TEST_F(TextureTest, BorderColourIsClampedInBothForms) {
    const GLfloat f[4] = {-1.0f, 0.25f, 0.5f, 2.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, f);
    GLfloat got[4];
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, got);
    EXPECT_FLOAT_EQ(got[0], 0.0f);
    EXPECT_FLOAT_EQ(got[1], 0.25f);
    EXPECT_FLOAT_EQ(got[3], 1.0f);
    // Signed integers map linearly onto -1 to 1 before clamping: the largest gives 1, its negative
    // gives -1 and so 0, and 0x3FFFFFFF gives about 0.5.
    const GLint i[4] = {0x7FFFFFFF, 0, -0x7FFFFFFF, 0x3FFFFFFF};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, i);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, got);
    EXPECT_NEAR(got[0], 1.0f, 1e-6);
    EXPECT_NEAR(got[2], 0.0f, 1e-6);
    EXPECT_NEAR(got[3], 0.5f, 1e-6);
    GLint gi[4];
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, gi);
    // A float cannot hold every 31-bit integer exactly, so the trip back from 1.0 is only required
    // to land close to the maximum.
    EXPECT_GT(gi[0], 0x7FFFF000);
    EXPECT_EQ(gi[1], 0);
}

TEST_F(TextureTest, EnvironmentPerUnit) {
    const GLenum modes[] = {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE};
    for (GLenum m : modes) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)m);
        GLint got = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &got);
        EXPECT_EQ(got, (GLint)m);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD_SIGNED);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, 1.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glTexEnvi(GL_TEXTURE_2D, GL_TEXTURE_ENV_MODE, GL_DECAL);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    const GLfloat c[4] = {0.5f, 2.0f, -1.0f, 0.25f};
    // Unit 1 gets its own colour and mode; further down, unit 0 must still have a red of 0 and
    // GL_REPLACE, the last mode the loop set.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    GLfloat got[4];
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, got);
    EXPECT_FLOAT_EQ(got[0], 0.5f);
    EXPECT_FLOAT_EQ(got[1], 1.0f);
    EXPECT_FLOAT_EQ(got[2], 0.0f);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, got);
    EXPECT_FLOAT_EQ(got[0], 0.0f);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(TextureTest, LevelParametersReportTheStoredLayout) {
    useWindowClassLimits();
    // base is what GL_TEXTURE_COMPONENTS must return, and r, a, l, i are component sizes in bits.
    // Stored components have 8 bits whatever was asked for: GL_ALPHA16 and the 4-bit alpha of
    // GL_LUMINANCE12_ALPHA4 both report 8.
    struct {
        GLint internal;
        GLenum base;
        GLint r, a, l, i;
    } cases[] = {
        {3, GL_RGB, 8, 0, 0, 0},
        {GL_RGBA4, GL_RGBA, 8, 8, 0, 0},
        {GL_LUMINANCE12_ALPHA4, GL_LUMINANCE_ALPHA, 0, 8, 8, 0},
        {GL_ALPHA16, GL_ALPHA, 0, 8, 0, 0},
        {GL_INTENSITY8, GL_INTENSITY, 0, 0, 0, 8},
        {1, GL_LUMINANCE, 0, 0, 8, 0},
    };
    for (auto c : cases) {
        // 6 x 10 with border 1 leaves 4 x 8, both powers of two. Level 2 can be queried although
        // levels 0 and 1 were never defined, since queries do not need a complete chain.
        glTexImage2D(GL_TEXTURE_2D, 2, c.internal, 6, 10, 1, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        const GLenum names[] = {GL_TEXTURE_WIDTH,          GL_TEXTURE_HEIGHT,
                                GL_TEXTURE_BORDER,         GL_TEXTURE_COMPONENTS,
                                GL_TEXTURE_RED_SIZE,       GL_TEXTURE_ALPHA_SIZE,
                                GL_TEXTURE_LUMINANCE_SIZE, GL_TEXTURE_INTENSITY_SIZE};
        // Entry k answers names[k], so the two arrays must keep the same order.
        const GLint expect[] = {6, 10, 1, (GLint)c.base, c.r, c.a, c.l, c.i};
        for (int k = 0; k < 8; k++) {
            GLint v = -1;
            GLfloat f = -1;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, names[k], &v);
            glGetTexLevelParameterfv(GL_TEXTURE_2D, 2, names[k], &f);
            EXPECT_EQ(v, expect[k]) << std::hex << c.internal << " " << names[k];
            EXPECT_EQ(f, (GLfloat)expect[k]);
        }
    }
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, 6, 1, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    GLint h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(h, 1);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 11, GL_TEXTURE_WIDTH, &h);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    glGetTexLevelParameteriv(GL_TEXTURE_ENV, 0, GL_TEXTURE_WIDTH, &h);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
}

TEST_F(TextureTest, ParameterCountsForListCompilation) {
    EXPECT_EQ(__glTexParameterfv_size(GL_TEXTURE_BORDER_COLOR), 4);
    EXPECT_EQ(__glTexParameteriv_size(GL_TEXTURE_PRIORITY), 1);
    // -1280 is the negated GL_INVALID_ENUM (0x0500), so one return value carries either a count or
    // an error. GL_TEXTURE_WRAP_S is a texture parameter, so the environment variant refuses it in
    // the same way.
    EXPECT_EQ(__glTexParameterfv_size(GL_TEXTURE_ENV_MODE), -1280);
    EXPECT_EQ(__glTexEnvfv_size(GL_TEXTURE_ENV_COLOR), 4);
    EXPECT_EQ(__glTexEnviv_size(GL_TEXTURE_ENV_MODE), 1);
    EXPECT_EQ(__glTexEnviv_size(GL_TEXTURE_WRAP_S), -1280);
}

}  // namespace
