// Texture objects and names, the default objects, binding, completeness, the active texture
// of each unit, and the texture parameter and environment setters.
#include "context/context.h"
#include "api/handlers.h"
#include "state/setterutil.h"
#include <math.h>
#include <stdio.h>
#include <string.h>

// Keeps texture objects and answers the GL calls that name, bind and configure them. Named objects
// live in a hash map shared by the contexts of one namespace, while the default objects and the
// table of bindings belong to a single context. A change to levels or filters is validated into
// isValid, and __glPickActiveTexture then chooses what a unit samples, so the steps must run in
// that order. A cube map keeps its images in separate 2D face objects that take their parameters
// from it. Vector setters settle how many values to read before touching the caller's pointer.
static const GLint kUnits = __GL_MAX_TEXTURE_UNITS;

// ---- objects --------------------------------------------------------------------------------

void __initTextureObject(__glTexture *tex) {
    // Name, dim, faces, cube and several level fields are not set here, so the callers pass zeroed
    // memory and fill in dim and name themselves.
    tex->borderColor_R = tex->borderColor_G = tex->borderColor_B = tex->borderColor_A = 0.0f;
    tex->sWrapMode = tex->tWrapMode = tex->rWrapMode = GL_REPEAT;
    // libVexa's defaults (OpenGL starts with NEAREST_MIPMAP_LINEAR and LINEAR): a single
    // level draws at once and at the fastest filter.
    tex->minFilter = tex->magFilter = GL_NEAREST;
    tex->priority = 1.0f;
    tex->minLod = -1000.0f, tex->maxLod = 1000.0f;
    // The default maximum lies far above the level array. validateObject limits the level it
    // computes before using it as an index.
    tex->baseLevel = 0, tex->maxLevel = 1000;
    tex->generateMipmap = GL_FALSE;
    tex->lodBias = 0.0f;
    tex->hasMipmaps = tex->isValid = 0;
    tex->activeLevels = 0;
    tex->usr_vp1 = tex->usr_vp2 = nullptr;
    tex->usr_i1 = tex->usr_i2 = 0;
    // Data pointers are overwritten without being freed, so running this on an object that owns
    // images would leak them.
    for (__glTextureLevel &l : tex->level) {
        l.border = 0, l.data = nullptr, l.width = l.height = 0;
        l.usr_vp1 = l.usr_vp2 = nullptr, l.usr_i1 = l.usr_i2 = 0;
    }
}

// Frees the levels of an object and of its faces, and the faces.
static void freeLevels(__glContextRec *ctx, __glTexture *tex) {
    for (__glTextureLevel &l : tex->level) {
        __glFree(ctx, l.data);
        // Cleared so that a second pass over the same object does not free the image again.
        l.data = nullptr;
    }
    if (!tex->faces) return;
    // The faces have no faces of their own, so the recursion ends one step down. It must come
    // before the array that holds them is freed.
    for (GLint f = 0; f < __GL_CUBE_FACES; f++) freeLevels(ctx, &tex->faces[f]);
    __glFree(ctx, tex->faces);
    tex->faces = nullptr;
}

// Leaves the name map and the bindings alone. __glim_DeleteTextures clears both beforehand, and
// leaveShared empties the map right after freeing the objects.
static void freeTextureObject(__glContextRec *ctx, __glTexture *tex) {
    freeLevels(ctx, tex);
    __glFree(ctx, tex);
}

// The dimensionality of the objects each target index binds.
static const GLint kTargetDims[__GL_TEXTURE_TARGETS] = {1, 2, 3, 1, 2, 3, __GL_DIM_CUBE, 2};

// The result indexes Defaults, kTargetDims and a unit's part of Bound, so the numbering must stay
// in step with those tables. Cube face targets give -1; __glLookUpTexture handles them before it
// calls this.
GLint __glTextureTargetIndex(GLenum target) {
    switch (target) {
    case GL_TEXTURE_1D: return 0;
    case GL_TEXTURE_2D: return 1;
    case GL_TEXTURE_3D: return 2;
    case GL_PROXY_TEXTURE_1D: return 3;
    case GL_PROXY_TEXTURE_2D: return 4;
    case GL_PROXY_TEXTURE_3D: return 5;
    case GL_TEXTURE_CUBE_MAP: return __GL_TARGET_CUBE;
    case GL_PROXY_TEXTURE_CUBE_MAP: return 7;
    default: return -1;
    }
}

// Proxies and single cube faces are left out: they can be neither bound by name nor given
// parameters.
bool __glIsParameterTarget(GLenum target) {
    return target == GL_TEXTURE_1D || target == GL_TEXTURE_2D || target == GL_TEXTURE_3D ||
           target == GL_TEXTURE_CUBE_MAP;
}

// Target indices, not enums: the three plain targets and the cube map, without the proxies.
const GLint __glSavedTargets[__GL_SAVED_TARGETS] = {0, 1, 2, __GL_TARGET_CUBE};

// Gives a cube map its six faces; false when there is no memory.
static bool makeFaces(__glContextRec *ctx, __glTexture *cube) {
    cube->faces = (__glTexture *)__glCalloc(ctx, __GL_CUBE_FACES, sizeof(__glTexture));
    if (!cube->faces) return false;
    for (GLint f = 0; f < __GL_CUBE_FACES; f++) {
        __glTexture *face = &cube->faces[f];
        __initTextureObject(face);
        face->dim = 2;
        // Copied now, so the cube must already have its name when its faces are made;
        // objectForBinding sets it first.
        face->name = cube->name;
        // This back pointer lets __glValidateTexture go from a changed face to the cube.
        face->cube = cube;
    }
    return true;
}

// Scales the natural logarithm by about 1 / ln 2: for 8 it is 2.0794 x 1.442695, about 3. An
// argument of 0 gives minus infinity and a negative one NaN.
GLfloat Log2(GLfloat x) { return (GLfloat)(log(x) * 1.442695); }

static bool isMipmapFilter(GLenum f) {
    return f == GL_NEAREST_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_NEAREST ||
           f == GL_NEAREST_MIPMAP_LINEAR || f == GL_LINEAR_MIPMAP_LINEAR;
}

// Number of halving steps until the value reaches 0, which is also the number of mipmap levels for
// that side: 1 gives 1, 5 gives 3, 256 gives 9, and 0 or less gives 0.
static GLint bitLength(GLint v) {
    GLint n = 0;
    for (; v > 0; v >>= 1) n++;
    return n;
}

GLint __glTextureLevelCount(const __glContextRec *ctx) {
    // The larger of the two limits counts, as a chain runs until its longest side is 1. A limit of
    // 2048 gives 12 levels before the cap.
    const GLint m = ctx->info.textureMaxS > ctx->info.textureMaxT ? ctx->info.textureMaxS
                                                                  : ctx->info.textureMaxT;
    const GLint n = bitLength(m);
    return n < __GL_MAX_TEXTURE_LEVELS ? n : __GL_MAX_TEXTURE_LEVELS;
}

// Stops at 1, as sides of unequal length reach the end at different levels: 5 goes to 2, then 1,
// and stays there.
static inline GLint halved(GLint n) { return n > 1 ? n / 2 : 1; }

int64_t __glLastMipmapLevel(const __glTexture *tex) {
    // Indexes the level array without a check, so callers must first make sure that baseLevel is
    // below __GL_MAX_TEXTURE_LEVELS.
    const __glTextureLevel &lb = tex->level[tex->baseLevel];
    GLint side = lb.width2 > lb.height2 ? lb.width2 : lb.height2;
    if (lb.depth2 > side) side = lb.depth2;  // 3D images halve in depth too
    // A 64 x 16 base at level 0 gives 0 - 1 + 7 = 6, the 1 x 1 level. The sum is 64-bit because
    // baseLevel can be any non-negative GLint as far as the setter is concerned, and the addition
    // could overflow.
    const int64_t p = (int64_t)tex->baseLevel - 1 + bitLength(side);
    return p < tex->maxLevel ? p : tex->maxLevel;
}

// Whether the levels after the base level up to q halve its size one step each, with its border
// and format.
static bool chainComplete(const __glTexture *tex, GLint q) {
    const __glTextureLevel &lb = tex->level[tex->baseLevel];
    GLint w = lb.width2, h = lb.height2, d = lb.depth2;
    for (GLint i = tex->baseLevel + 1; i <= q; i++) {
        // The expected size is derived from the base, not from the level before: 16 x 4 requires 8
        // x 2, 4 x 1, 2 x 1 and 1 x 1. With q equal to the base level the loop does not run and
        // the chain counts as complete.
        w = halved(w), h = halved(h), d = halved(d);
        const __glTextureLevel &l = tex->level[i];
        if (l.width2 != w || l.height2 != h || l.depth2 != d || l.width == 0 ||
            l.border != lb.border || l.baseFormat != lb.baseFormat)
            return false;
    }
    return true;
}

// Completeness as OpenGL 1.2 defines it. The base level must exist; without a mipmap
// minification filter it is all that is sampled; with one, the levels from it to the maximum
// level (or to 1 x 1) must form its chain.
static void validateObject(__glTexture *tex) {
    tex->hasMipmaps = 0;
    // Looks at the levels from 1 up whatever baseLevel is, so it tells that further images exist,
    // not that they fit together.
    for (GLint i = 1; i < __GL_MAX_TEXTURE_LEVELS; i++)
        if (tex->level[i].width || tex->level[i].height) tex->hasMipmaps = 1;
    tex->isValid = 0;
    // These are the values left behind by the early returns below: not valid, with one level.
    tex->activeLevels = 1;
    if (tex->baseLevel >= __GL_MAX_TEXTURE_LEVELS) return;
    const __glTextureLevel &lb = tex->level[tex->baseLevel];
    // The plain sizes include the border and the ones ending in 2 do not, so an image that is
    // nothing but border is refused as well.
    if (lb.width == 0 || lb.height == 0 || lb.width2 == 0 || lb.height2 == 0) return;
    const int64_t q = __glLastMipmapLevel(tex);
    // The bound on q is tested before chainComplete, which keeps its indices inside the level
    // array and makes the cast to GLint lossless.
    const bool complete = tex->baseLevel <= tex->maxLevel && q < __GL_MAX_TEXTURE_LEVELS &&
                          chainComplete(tex, (GLint)q);
    // Counts both ends: base 2 and q 6 give 5 levels. It is recorded for a filter without mipmaps
    // too.
    if (complete) tex->activeLevels = (GLint)q - tex->baseLevel + 1;
    // The minification filter takes part in the result, so a change of filter needs a new
    // validation just as a change of image does.
    tex->isValid = isMipmapFilter(tex->minFilter) ? complete : 1;
}

// A cube map is complete when every face is, with square base-level images of one size, border
// and format.
static void validateCube(__glTexture *cube) {
    const __glTexture *faces = cube->faces;
    cube->isValid = 0;
    if (!faces || cube->baseLevel >= __GL_MAX_TEXTURE_LEVELS) return;
    const GLint base = cube->baseLevel;
    const __glTextureLevel &l0 = faces[0].level[base];
    // Testing face 0 for being square is enough, since the loop requires the other faces to have
    // the same width and height.
    bool ok = l0.width == l0.height;
    for (GLint f = 0; f < __GL_CUBE_FACES; f++) {
        // Called outside the && chain, so the faces after a bad one are still validated and their
        // own flags stay current.
        validateObject(&cube->faces[f]);
        const __glTextureLevel &l = faces[f].level[base];
        ok = ok && faces[f].isValid && l.width == l0.width && l.height == l0.height &&
             l.border == l0.border && l.baseFormat == l0.baseFormat;
    }
    cube->isValid = ok;
    // Taken from face 0 to stand for the cube.
    cube->hasMipmaps = faces[0].hasMipmaps;
    cube->activeLevels = faces[0].activeLevels;
}

// An image of a face changes the whole cube map's completeness.
void __glValidateTexture(__glContextRec *, __glTexture *tex) {
    if (tex->cube) tex = tex->cube;
    if (tex->faces)
        validateCube(tex);
    else
        validateObject(tex);
}

// Every field but the face's own levels and identity comes from the cube.
void __glSyncCubeFaces(__glContextRec *ctx, __glTexture *cube) {
    // Objects without faces are left untouched and not validated, so a caller may pass any object
    // but must validate the others itself.
    if (!cube->faces) return;
    for (GLint f = 0; f < __GL_CUBE_FACES; f++) {
        __glTexture *face = &cube->faces[f];
        // Copies the whole cube and then puts back what belongs to the face, so a field added to
        // the structure reaches the faces by itself unless it is excluded below.
        __glTexture copy = *cube;
        // Without this the face would lose its image pointers and take over those of the cube.
        memcpy(copy.level, face->level, sizeof copy.level);
        // faces has to be cleared, or the face would look like a cube that owns the same array,
        // and freeing it would recurse into itself.
        copy.dim = 2, copy.faces = nullptr, copy.cube = cube;
        *face = copy;
    }
    // The copy also overwrote the validity fields of the faces with the cube's, so they are worked
    // out again here.
    __glValidateTexture(ctx, cube);
}

// ---- active textures and binding ------------------------------------------------------------

static __glTexture *&slotOf(__glContextRec *ctx, GLint unit, GLint targetIndex) {
    // One row of targets per unit: the 3D binding of unit 1 is at __GL_TEXTURE_TARGETS + 2. A
    // reference is returned so that callers can assign to the slot.
    return ctx->texture.Bound[unit * __GL_TEXTURE_TARGETS + targetIndex];
}

// Each unit samples the first complete texture of its enabled targets, in the order cube map,
// 3D, 2D, 1D.
void __glPickActiveTexture(__glContextRec *ctx) {
    __glTextureMachine *tm = &ctx->texture;
    const rasState *s = &ctx->state;
    // Runs in parallel with the targets array below; the order of the two together is the sampling
    // priority.
    const GLboolean *enables[4] = {s->texture_EnabledCube, s->texture_Enabled3D,
                                   s->texture_Enabled2D, s->texture_Enabled1D};
    const GLint targets[4] = {__GL_TARGET_CUBE, 2, 1, 0};
    ctx->weaverExtractorCurrent = nullptr;
    for (GLint u = 0; u < kUnits; u++) {
        __glTexture *active = nullptr;
        for (GLint k = 0; k < 4 && !active; k++) {
            __glTexture *t = slotOf(ctx, u, targets[k]);
            // An incomplete texture is passed over, not sampled: with an incomplete 2D and a
            // complete 1D texture both enabled, the 1D one is used. With no match the unit gets
            // null and counts as disabled.
            if (enables[k][u] && t && t->isValid) active = t;
        }
        tm->Active[u] = active;
        GLubyte on = active != nullptr;
        // Vertex state is invalidated here only when a unit turns on or off. Replacing one active
        // texture by another leaves that to the caller.
        if (tm->Enabled[u] != on) {
            tm->Enabled[u] = on;
            __glInvalidate(ctx, __GL_CHANGE_VERTEX_STATE);
        }
    }
    __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);
}

// The users form a list linked through the contexts themselves, so a context can be in one
// namespace at a time and must leave the old one before it joins another.
static void joinShared(__glContextRec *ctx, __glTextureShared *shared) {
    shared->refcount++;
    ctx->texture.shared = shared;
    ctx->texture.nextUser = shared->users;
    shared->users = ctx;
}

static void newShared(__glContextRec *ctx) {
    __glTextureShared *shared = (__glTextureShared *)__glCalloc(ctx, 1, sizeof(*shared));
    if (!shared) return;
    __hmap_Init(&shared->Objects);
    joinShared(ctx, shared);
}

void __glInitTextureState(__glContextRec *ctx) {
    __glTextureMachine *tm = &ctx->texture;
    newShared(ctx);
    for (GLint i = 0; i < __GL_TEXTURE_TARGETS; i++) {
        // __initTextureObject does not set every field, so the rest has to be zero beforehand.
        memset(&tm->Defaults[i], 0, sizeof(__glTexture));
        __initTextureObject(&tm->Defaults[i]);
        tm->Defaults[i].dim = kTargetDims[i];
    }
    makeFaces(ctx, &tm->Defaults[__GL_TARGET_CUBE]);  // without memory its faces are unknown
    // Every slot gets a default object, which lets code such as __glSaveBinding read a binding
    // without a null test.
    for (GLint u = 0; u < kUnits; u++)
        for (GLint i = 0; i < __GL_TEXTURE_TARGETS; i++) slotOf(ctx, u, i) = &tm->Defaults[i];
    __glPickActiveTexture(ctx);
}

// Adapts freeTextureObject to the callback form of __hmap_ForEach; data carries the context.
static void freeObjectEntry(void *value, void *data) {
    freeTextureObject((__glContextRec *)data, (__glTexture *)value);
}

// Drops ctx from the users of its namespace; the last user frees the objects.
static void leaveShared(__glContextRec *ctx) {
    __glTextureShared *shared = ctx->texture.shared;
    if (!shared) return;
    // p points at the link that leads to a context, so the head of the list and a later member are
    // unlinked in the same way.
    for (__glContextRec **p = &shared->users; *p; p = &(*p)->texture.nextUser)
        if (*p == ctx) {
            *p = ctx->texture.nextUser;
            break;
        }
    ctx->texture.shared = nullptr;
    ctx->texture.nextUser = nullptr;
    // While other contexts use the namespace, its objects stay alive.
    if (--shared->refcount > 0) return;
    // The objects go first, because the map is the only list of them and __hmap_RemoveAll does not
    // free values.
    __hmap_ForEach(&shared->Objects, freeObjectEntry, ctx);
    __hmap_RemoveAll(&shared->Objects);
    __glFree(ctx, shared);
}

void __glShareTextures(__glContextRec *ctx, __glContextRec *other) {
    // Contexts that already share, including a context and itself, must stop here, or leaving
    // could free the namespace that is about to be joined.
    if (!other->texture.shared || ctx->texture.shared == other->texture.shared) return;
    // Must precede joinShared, which overwrites the shared and nextUser links needed to leave.
    leaveShared(ctx);
    joinShared(ctx, other->texture.shared);
}

void __glFreeTextureState(__glContextRec *ctx) {
    __glTextureMachine *tm = &ctx->texture;
    leaveShared(ctx);
    // The default objects are embedded in the machine, so their images and faces are freed but not
    // the objects themselves.
    for (__glTexture &d : tm->Defaults) freeLevels(ctx, &d);
    for (GLint i = 0; i < kUnits * __GL_TEXTURE_TARGETS; i++) tm->Bound[i] = nullptr;
    for (GLint u = 0; u < kUnits; u++) tm->Active[u] = nullptr;
}

// The object named `name` for a target, created on first use; null after an error.
static __glTexture *objectForBinding(__glContextRec *ctx, GLint targetIndex, GLuint name) {
    __glTextureMachine *tm = &ctx->texture;
    if (name == 0) return &tm->Defaults[targetIndex];  // name 0 is the default object
    __glTexture *tex = (__glTexture *)__hmap_Lookup(&tm->shared->Objects, name);
    if (tex) {
        // An object keeps the dimensionality of its first binding: a name first bound as 2D cannot
        // later be bound as 3D.
        if (tex->dim != kTargetDims[targetIndex]) {
            __glSetError(ctx, GL_INVALID_OPERATION);
            return nullptr;
        }
        // A consistency check between the map key and the stored name. It only prints, and the
        // object is returned all the same.
        if ((GLuint)tex->name != name)
            fprintf(stderr, "GLDebug libVexa: Texture Lookup error !!!!!  Tell Orrin \n");
        return tex;
    }
    tex = (__glTexture *)__glCalloc(ctx, 1, sizeof(__glTexture));
    if (!tex) {
        __glSetError(ctx, GL_OUT_OF_MEMORY);
        return nullptr;
    }
    // The lookup above found nothing, which meets the map's rule that only absent keys are added.
    if (!__hmap_Add(&tm->shared->Objects, name, tex)) {
        __glFree(ctx, tex);
        __glSetError(ctx, GL_OUT_OF_MEMORY);
        return nullptr;
    }
    __initTextureObject(tex);
    tex->dim = kTargetDims[targetIndex];
    tex->name = (GLint)name;
    if (tex->dim == __GL_DIM_CUBE && !makeFaces(ctx, tex)) {
        // The entry has to leave the map before the object is freed, or a later lookup of the name
        // would return freed memory.
        __hmap_Remove(&tm->shared->Objects, name);
        __glFree(ctx, tex);
        __glSetError(ctx, GL_OUT_OF_MEMORY);
        return nullptr;
    }
    return tex;
}

void __glBindTexture(__glContextRec *ctx, GLint targetIndex, GLuint name) {
    __glTexture *tex = objectForBinding(ctx, targetIndex, name);
    // The error is already recorded, and the previous binding stays in place.
    if (!tex) return;
    ctx->software.ProcsCurrent = 0;
    // Binding affects the selected unit only; the other units keep theirs.
    slotOf(ctx, ctx->state.texture_SelectedUnit, targetIndex) = tex;
    __glPickActiveTexture(ctx);
    // Needed in addition to the pick, which skips the vertex state when the unit was textured
    // before and still is.
    __glInvalidate(ctx, __GL_CHANGE_VERTEX_STATE);
    rasNotify(ctx, ctx->procs.textureSelect, ctx->procs.setTextureState);
}

void __glSaveBinding(const __glContextRec *ctx, GLint unit, GLint t, __glSavedBinding *out) {
    // The object is remembered by name, not by pointer, so a texture deleted in the meantime can
    // be detected on restore. Images are not part of the snapshot.
    const __glTexture *tex = ctx->texture.Bound[unit * __GL_TEXTURE_TARGETS + t];
    *out = {(GLuint)tex->name,
            {tex->borderColor_R, tex->borderColor_G, tex->borderColor_B, tex->borderColor_A},
            tex->sWrapMode,
            tex->tWrapMode,
            tex->rWrapMode,
            tex->minFilter,
            tex->magFilter,
            tex->priority,
            tex->minLod,
            tex->maxLod,
            tex->baseLevel,
            tex->maxLevel,
            tex->generateMipmap,
            tex->lodBias};
}

void __glRestoreBinding(__glContextRec *ctx, GLint unit, GLint t, const __glSavedBinding *b) {
    __glTextureMachine *tm = &ctx->texture;
    __glTexture *tex =
        b->name ? (__glTexture *)__hmap_Lookup(&tm->shared->Objects, b->name) : &tm->Defaults[t];
    if (!tex || tex->dim != kTargetDims[t]) {
        // The saved parameters belonged to another object, so they are dropped and the default
        // keeps its own.
        tex = &tm->Defaults[t];  // deleted (or renamed to another target) while saved
    } else {
        tex->borderColor_R = b->borderColor[0], tex->borderColor_G = b->borderColor[1];
        tex->borderColor_B = b->borderColor[2], tex->borderColor_A = b->borderColor[3];
        tex->sWrapMode = b->sWrapMode, tex->tWrapMode = b->tWrapMode;
        tex->rWrapMode = b->rWrapMode;
        tex->minFilter = b->minFilter, tex->magFilter = b->magFilter;
        tex->priority = b->priority;
        tex->minLod = b->minLod, tex->maxLod = b->maxLod;
        tex->baseLevel = b->baseLevel, tex->maxLevel = b->maxLevel;
        tex->generateMipmap = b->generateMipmap;
        tex->lodBias = b->lodBias;
        // Passes the restored values on to the faces of a cube. For other objects it does nothing,
        // which is why validation is called separately below.
        __glSyncCubeFaces(ctx, tex);
        __glValidateTexture(ctx, tex);  // the filter and the levels decide completeness
    }
    slotOf(ctx, unit, t) = tex;
    __glPickActiveTexture(ctx);
    rasNotify(ctx, ctx->procs.textureSelect, ctx->procs.setTextureState);
}

void __glim_BindTexture(__glContextRec *ctx, GLenum target, GLuint name) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    // After this test __glTextureTargetIndex cannot return -1, so the index passed on is a real
    // one.
    if (!__glIsParameterTarget(target)) return __glSetError(ctx, GL_INVALID_ENUM);
    __glBindTexture(ctx, __glTextureTargetIndex(target), name);
}

__glTexture *__glLookUpTexture(__glContextRec *ctx, GLenum target) {
    const GLint unit = ctx->state.texture_SelectedUnit;
    // Unsigned arithmetic makes one comparison enough: a target below the first face wraps to a
    // huge number, and the sixth face gives 5.
    const GLuint face = target - GL_TEXTURE_CUBE_MAP_POSITIVE_X;
    if (face < __GL_CUBE_FACES) {
        __glTexture *cube = slotOf(ctx, unit, __GL_TARGET_CUBE);
        // A cube whose faces could not be allocated yields null, like an unknown target, and
        // callers must test for it.
        return cube->faces ? &cube->faces[face] : nullptr;
    }
    const GLint index = __glTextureTargetIndex(target);
    return index < 0 ? nullptr : slotOf(ctx, unit, index);
}

// ---- unit selection -------------------------------------------------------------------------

// Index of a texture-unit enum, or -1 (after recording GL_INVALID_ENUM) for one beyond the units.
GLint __glTextureUnitOf(__glContextRec *ctx, GLenum texture) {
    // Enums below GL_TEXTURE0_ARB wrap to large values and fail the same comparison;
    // GL_TEXTURE0_ARB + 2 gives 2.
    const GLuint u = texture - GL_TEXTURE0_ARB;
    if (u < (GLuint)kUnits) return (GLint)u;
    __glSetError(ctx, GL_INVALID_ENUM);
    return -1;
}

void __glim_ActiveTextureARB(__glContextRec *ctx, GLenum texture) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    const GLint u = __glTextureUnitOf(ctx, texture);
    // A bad enum has been reported already and leaves the selected unit unchanged.
    if (u >= 0) ctx->state.texture_SelectedUnit = u;
}

// ---- names ----------------------------------------------------------------------------------

void __glim_GenTextures(__glContextRec *ctx, GLsizei n, GLuint *names) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (n < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    __glTextureMachine *tm = &ctx->texture;
    // Names are handed out but not entered in the map; the object appears on first binding. The
    // running counter keeps the next call from giving out the same unbound names.
    for (GLsizei i = 0; i < n; i++) {
        GLuint name;
        do name = (GLuint)++tm->shared->lastName;  // skip names the application bound on its own
        while (name == 0 || __hmap_Lookup(&tm->shared->Objects, name));
        names[i] = name;
    }
}

// Every binding that refers to tex reverts to the default object of its target.
static void unbindEverywhere(__glContextRec *ctx, const __glTexture *tex) {
    __glTextureMachine *tm = &ctx->texture;
    for (GLint u = 0; u < kUnits; u++)
        for (GLint i = 0; i < __GL_TEXTURE_TARGETS; i++)
            if (slotOf(ctx, u, i) == tex) slotOf(ctx, u, i) = &tm->Defaults[i];
    for (GLint u = 0; u < kUnits; u++)
        if (tm->Active[u] == tex) tm->Active[u] = nullptr;
    // The unit may now fall through to another enabled target, so the choice is made again instead
    // of just being cleared.
    __glPickActiveTexture(ctx);
}

void __glim_DeleteTextures(__glContextRec *ctx, GLsizei n, const GLuint *names) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (n < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    __glTextureMachine *tm = &ctx->texture;
    for (GLsizei i = 0; i < n; i++) {
        // Name 0 and unknown names are ignored without an error. A name listed twice is harmless,
        // since its second lookup finds nothing.
        if (names[i] == 0) continue;
        __glTexture *tex = (__glTexture *)__hmap_Lookup(&tm->shared->Objects, names[i]);
        if (!tex) continue;
        // The driver is told while the object and its images still exist.
        if (ctx->procs.textureDelete) ctx->procs.textureDelete(ctx, tex);
        // Other contexts of the namespace may have the object bound, so their slots must be
        // cleared as well before it is freed.
        for (__glContextRec *user = tm->shared->users; user; user = user->texture.nextUser)
            unbindEverywhere(user, tex);
        __hmap_Remove(&tm->shared->Objects, names[i]);
        freeTextureObject(ctx, tex);
    }
}

GLboolean __glim_IsTexture(__glContextRec *ctx, GLuint name) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return GL_FALSE;
    }
    // A name from glGenTextures that was never bound has no object yet and gives GL_FALSE.
    return name != 0 && __hmap_Lookup(&ctx->texture.shared->Objects, name) ? GL_TRUE : GL_FALSE;
}

// Every software texture is resident: GL_TRUE with the result array untouched, as for
// all-resident sets; names that are not textures are an error.
GLboolean __glim_AreTexturesResident(__glContextRec *ctx, GLsizei n, const GLuint *names,
                                     GLboolean *) {
    if (__glInsideBeginEnd(ctx)) {
        __glSetError(ctx, GL_INVALID_OPERATION);
        return GL_FALSE;
    }
    if (n < 0) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return GL_FALSE;
    }
    // With n equal to 0 nothing is looked up and the answer is GL_TRUE.
    for (GLsizei i = 0; i < n; i++)
        if (names[i] == 0 || !__hmap_Lookup(&ctx->texture.shared->Objects, names[i])) {
            __glSetError(ctx, GL_INVALID_VALUE);
            return GL_FALSE;
        }
    return GL_TRUE;
}

void __glim_PrioritizeTextures(__glContextRec *ctx, GLsizei n, const GLuint *names,
                               const GLclampf *priorities) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (n < 0) return __glSetError(ctx, GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; i++) {
        __glTexture *tex =
            names[i] ? (__glTexture *)__hmap_Lookup(&ctx->texture.shared->Objects, names[i])
                     : nullptr;
        // Names without an object are skipped silently, but their entry in priorities still
        // counts, as both arrays share the index.
        if (tex) tex->priority = __glClamp01f(priorities[i]);
    }
}

// ---- parameters -----------------------------------------------------------------------------

// Parameter values as given: floats and integers are both kept, so that each parameter
// converts the way its form requires.
struct TexValues {
    GLfloat f[4];
    GLint i[4];
    // Tells which array is the original: a large integer loses low bits in f, and a fraction is
    // cut off in i.
    bool isInt;
};

static bool isWrap(GLint v) {
    return v == GL_CLAMP || v == GL_REPEAT || v == GL_CLAMP_TO_EDGE || v == GL_CLAMP_TO_BORDER;
}
static bool isMagFilter(GLint v) { return v == GL_NEAREST || v == GL_LINEAR; }

// Integer colours go through their own conversion and float colours are clamped to [0, 1], so the
// form of the call matters.
static GLfloat colourOf(const TexValues &v, int k) {
    return v.isInt ? __glClampColori(v.i[k]) : __glClamp01f(v.f[k]);
}

// A level number given as a float is rounded; one beyond the integers is clamped.
static GLint levelOf(const TexValues &v) {
    if (v.isInt) return v.i[0];
    // Written as a negation so that NaN enters too. NaN gives 0, while minus infinity and other
    // values too low give -1, which the caller refuses.
    if (!(v.f[0] > -2147483648.0f)) return v.f[0] != v.f[0] ? 0 : -1;
    // 2.6 gives 3 and 3e9 gives 0x7FFFFFFF. The bound keeps lrintf's result inside GLint.
    return v.f[0] < 2147483520.0f ? (GLint)lrintf(v.f[0]) : 0x7FFFFFFF;
}

// Stores one parameter; the error when the name or value is not accepted.
static GLenum storeTexParameter(__glContextRec *ctx, __glTexture *tex, GLenum pname,
                                const TexValues &v) {
    // For a float outside the integer range this is -1, which matches no enum below and ends in an
    // error.
    const GLint e = v.i[0];
    __glDriverProcs &p = ctx->procs;
    switch (pname) {
    case GL_TEXTURE_MAG_FILTER:
        if (!isMagFilter(e)) return GL_INVALID_ENUM;
        tex->magFilter = (GLenum)e;
        rasNotify(ctx, p.textureMagFilter, p.setTextureState);
        return GL_NO_ERROR;
    case GL_TEXTURE_MIN_FILTER:
        // Minification takes the two plain filters and the four mipmap ones; magnification takes
        // the plain ones only.
        if (!isMagFilter(e) && !isMipmapFilter((GLenum)e)) return GL_INVALID_ENUM;
        tex->minFilter = (GLenum)e;
        // Validation has to come before the pick, which reads isValid. Going from GL_LINEAR to a
        // mipmap filter can make a texture with a single image incomplete.
        __glValidateTexture(ctx, tex);
        __glPickActiveTexture(ctx);
        rasNotify(ctx, p.textureMinFilter, p.setTextureState);
        return GL_NO_ERROR;
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T:
        if (!isWrap(e)) return GL_INVALID_ENUM;
        (pname == GL_TEXTURE_WRAP_S ? tex->sWrapMode : tex->tWrapMode) = (GLenum)e;
        rasNotify(ctx, pname == GL_TEXTURE_WRAP_S ? p.textureSWrapMode : p.textureTWrapMode,
                  p.setTextureState);
        return GL_NO_ERROR;
    case GL_TEXTURE_WRAP_R:
        if (!isWrap(e)) return GL_INVALID_ENUM;
        tex->rWrapMode = (GLenum)e;
        rasNotify(ctx, nullptr, p.setTextureState);
        return GL_NO_ERROR;
    case GL_TEXTURE_BORDER_COLOR:
        tex->borderColor_R = colourOf(v, 0), tex->borderColor_G = colourOf(v, 1);
        tex->borderColor_B = colourOf(v, 2), tex->borderColor_A = colourOf(v, 3);
        return GL_NO_ERROR;
    case GL_TEXTURE_PRIORITY:
        // Spreads the integer range over [-1, 1] before clamping: 0 gives about 2.3e-10, the
        // largest integer comes out just above 1 and is clamped to 1, and negative integers give
        // 0.
        tex->priority = __glClamp01f(v.isInt ? (GLfloat)((2.0 * e + 1.0) / 4.294965e9) : v.f[0]);
        return GL_NO_ERROR;
    case GL_TEXTURE_MIN_LOD:
    case GL_TEXTURE_MAX_LOD:
    case GL_TEXTURE_LOD_BIAS_EXT:
        // Only NaN differs from itself. Infinite values pass.
        if (v.f[0] != v.f[0]) return GL_INVALID_VALUE;
        (pname == GL_TEXTURE_MIN_LOD   ? tex->minLod
         : pname == GL_TEXTURE_MAX_LOD ? tex->maxLod
                                       : tex->lodBias) = v.f[0];
        rasNotify(ctx, nullptr, p.setTextureState);
        return GL_NO_ERROR;
    case GL_TEXTURE_BASE_LEVEL:
    case GL_TEXTURE_MAX_LEVEL: {
        const GLint level = levelOf(v);
        // There is no upper limit here: a base level beyond the level array is stored, and
        // validation then marks the texture as not valid.
        if (level < 0) return GL_INVALID_VALUE;
        (pname == GL_TEXTURE_BASE_LEVEL ? tex->baseLevel : tex->maxLevel) = level;
        __glValidateTexture(ctx, tex);
        __glPickActiveTexture(ctx);
        rasNotify(ctx, nullptr, p.setTextureState);
        return GL_NO_ERROR;
    }
    case GL_GENERATE_MIPMAP_SGIS:
        // A float is tested as a float, since 0.5 counts as true but would be 0 after truncation.
        // Setting the flag builds no levels by itself.
        tex->generateMipmap = v.isInt ? e != 0 : v.f[0] != 0.0f;
        return GL_NO_ERROR;
    default: return GL_INVALID_ENUM;
    }
}

static void texParameter(__glContextRec *ctx, GLenum target, GLenum pname, const TexValues &v) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    __glTexture *tex = __glLookUpTexture(ctx, target);
    if (!tex) return __glSetError(ctx, GL_INVALID_ENUM);
    if (GLenum error = storeTexParameter(ctx, tex, pname, v)) return __glSetError(ctx, error);
    // A cube is validated from its faces, which still held the old parameters inside
    // storeTexParameter. Syncing hands them the new ones and validates again, so the pick has to
    // be repeated as well.
    if (tex->faces) {
        __glSyncCubeFaces(ctx, tex);
        __glPickActiveTexture(ctx);
    }
}

static TexValues fromFloats(const GLfloat *params, GLint n) {
    TexValues v = {};
    // n is 1 or 4, from the size function, so the arrays of four are never overrun. Entries that
    // are not read stay 0, and isInt stays false.
    for (GLint k = 0; k < n; k++) v.f[k] = params[k], v.i[k] = __glEnumOfReal(params[k]);
    return v;
}

static TexValues fromInts(const GLint *params, GLint n) {
    TexValues v = {};
    v.isInt = true;
    for (GLint k = 0; k < n; k++) v.i[k] = params[k], v.f[k] = (GLfloat)params[k];
    return v;
}

// The count of values each name takes. A bad name gives a negative number, which __glVectorCount
// turns into GL_INVALID_ENUM.
GLint __glTexParameterfv_size(GLenum pname) {
    switch (pname) {
    case GL_TEXTURE_BORDER_COLOR: return 4;
    case GL_TEXTURE_MAG_FILTER:
    case GL_TEXTURE_MIN_FILTER:
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T:
    case GL_TEXTURE_WRAP_R:
    case GL_TEXTURE_PRIORITY:
    case GL_TEXTURE_MIN_LOD:
    case GL_TEXTURE_MAX_LOD:
    case GL_TEXTURE_BASE_LEVEL:
    case GL_TEXTURE_MAX_LEVEL:
    case GL_GENERATE_MIPMAP_SGIS:
    case GL_TEXTURE_LOD_BIAS_EXT: return 1;
    default: return -(GLint)GL_INVALID_ENUM;
    }
}
GLint __glTexParameteriv_size(GLenum pname) { return __glTexParameterfv_size(pname); }

// Values the vector forms read; 0 when the call is refused (the error is recorded).
static GLint texParameterCount(__glContextRec *ctx, GLenum target, GLenum pname) {
    // The comma returns 0 after recording the error, and a count of 0 keeps the callers from
    // reading params.
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), 0;
    const bool object = __glIsParameterTarget(target);  // not the proxies nor the faces
    return __glVectorCount(ctx, object && __glLookUpTexture(ctx, target),
                           __glTexParameterfv_size(pname));
}

void __glim_TexParameterfv(__glContextRec *ctx, GLenum target, GLenum pname,
                           const GLfloat *params) {
    if (GLint n = texParameterCount(ctx, target, pname))
        texParameter(ctx, target, pname, fromFloats(params, n));
}
void __glim_TexParameteriv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params) {
    if (GLint n = texParameterCount(ctx, target, pname))
        texParameter(ctx, target, pname, fromInts(params, n));
}
void __glim_TexParameterf(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat param) {
    // Refuses unknown names and GL_TEXTURE_BORDER_COLOR, whose four values would be read past the
    // single param. Inside glBegin/glEnd the operation error takes precedence over the enum error.
    if (__glTexParameterfv_size(pname) != 1) {
        if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
        return __glSetError(ctx, GL_INVALID_ENUM);
    }
    __glim_TexParameterfv(ctx, target, pname, &param);
}
void __glim_TexParameteri(__glContextRec *ctx, GLenum target, GLenum pname, GLint param) {
    if (__glTexParameteriv_size(pname) != 1) {
        if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
        return __glSetError(ctx, GL_INVALID_ENUM);
    }
    __glim_TexParameteriv(ctx, target, pname, &param);
}

// ---- environment ----------------------------------------------------------------------------

GLint __glTexEnvfv_size(GLenum pname) {
    switch (pname) {
    case GL_TEXTURE_ENV_COLOR: return 4;
    case GL_TEXTURE_ENV_MODE:
    case GL_TEXTURE_LOD_BIAS_EXT:
    case GL_COMBINE_RGB:
    case GL_COMBINE_ALPHA:
    case GL_RGB_SCALE:
    case GL_ALPHA_SCALE: return 1;
    default:
        // Sources and operands are runs of three consecutive enums. The four runs are tested one
        // by one because other values lie between the RGB and alpha names.
        return (pname >= GL_SOURCE0_RGB && pname <= GL_SOURCE2_RGB) ||
                       (pname >= GL_SOURCE0_ALPHA && pname <= GL_SOURCE2_ALPHA) ||
                       (pname >= GL_OPERAND0_RGB && pname <= GL_OPERAND2_RGB) ||
                       (pname >= GL_OPERAND0_ALPHA && pname <= GL_OPERAND2_ALPHA)
                   ? 1
                   : -(GLint)GL_INVALID_ENUM;
    }
}
GLint __glTexEnviv_size(GLenum pname) { return __glTexEnvfv_size(pname); }

static bool isEnvMode(GLint m) {
    return m == GL_MODULATE || m == GL_DECAL || m == GL_BLEND || m == GL_REPLACE || m == GL_ADD ||
           m == GL_COMBINE;
}

// The combiner functions; the dot products for RGB only.
static bool isCombineFunction(GLint f, bool rgb) {
    switch (f) {
    case GL_REPLACE:
    case GL_MODULATE:
    case GL_ADD:
    case GL_ADD_SIGNED:
    case GL_INTERPOLATE:
    case GL_SUBTRACT: return true;
    case GL_DOT3_RGB:
    case GL_DOT3_RGBA: return rgb;
    default: return false;
    }
}

static bool isCombineSource(GLint v) {
    return v == GL_TEXTURE || v == GL_CONSTANT || v == GL_PRIMARY_COLOR || v == GL_PREVIOUS;
}

// Colour operands for RGB arguments; alpha arguments take the alpha ones only.
static bool isCombineOperand(GLint v, bool rgb) {
    if (v == GL_SRC_ALPHA || v == GL_ONE_MINUS_SRC_ALPHA) return true;
    return rgb && (v == GL_SRC_COLOR || v == GL_ONE_MINUS_SRC_COLOR);
}

// Stores one combiner parameter; the GL error it deserves otherwise, 0 when stored.
static GLenum storeCombine(__glTextureCombine &c, GLenum pname, const TexValues &v) {
    const GLint e = v.i[0];
    if (pname == GL_COMBINE_RGB || pname == GL_COMBINE_ALPHA) {
        const bool rgb = pname == GL_COMBINE_RGB;
        // GL_DOT3_RGB is thus accepted for GL_COMBINE_RGB and refused for GL_COMBINE_ALPHA.
        if (!isCombineFunction(e, rgb)) return GL_INVALID_ENUM;
        (rgb ? c.rgbFunction : c.alphaFunction) = (GLenum)e;
    } else if (pname == GL_RGB_SCALE || pname == GL_ALPHA_SCALE) {
        // Reads the original float, because 2.5 would be truncated to 2 in v.i and wrongly pass as
        // a scale.
        const GLfloat f = v.isInt ? (GLfloat)e : v.f[0];
        if (f != 1.0f && f != 2.0f && f != 4.0f) return GL_INVALID_VALUE;
        (pname == GL_RGB_SCALE ? c.rgbScale : c.alphaScale) = f;
    } else if (pname >= GL_SOURCE0_RGB && pname <= GL_SOURCE2_ALPHA) {
        if (!isCombineSource(e)) return GL_INVALID_ENUM;
        // The range tested above also spans the enums between the RGB and alpha names, but
        // __glTexEnvfv_size has refused those before, so the index stays within 0 to 2.
        // GL_SOURCE1_ALPHA selects entry 1 of alphaSource.
        const bool rgb = pname <= GL_SOURCE2_RGB;
        (rgb ? c.rgbSource : c.alphaSource)[pname - (rgb ? GL_SOURCE0_RGB : GL_SOURCE0_ALPHA)] =
            (GLenum)e;
    } else if (pname >= GL_OPERAND0_RGB && pname <= GL_OPERAND2_ALPHA) {
        const bool rgb = pname <= GL_OPERAND2_RGB;
        if (!isCombineOperand(e, rgb)) return GL_INVALID_ENUM;
        (rgb ? c.rgbOperand : c.alphaOperand)[pname - (rgb ? GL_OPERAND0_RGB : GL_OPERAND0_ALPHA)] =
            (GLenum)e;
    } else {
        return GL_INVALID_ENUM;  // the names of other targets
    }
    return 0;
}

// The level-of-detail bias of the selected unit (its only filter control).
static void texFilterControl(__glContextRec *ctx, GLenum pname, const TexValues &v) {
    // The size function knows names of both targets, so GL_TEXTURE_ENV_MODE gets this far with the
    // filter control target and is refused here.
    if (pname != GL_TEXTURE_LOD_BIAS_EXT) return __glSetError(ctx, GL_INVALID_ENUM);
    if (v.f[0] != v.f[0]) return __glSetError(ctx, GL_INVALID_VALUE);
    // This bias belongs to the unit and is stored apart from the lodBias of the texture object.
    ctx->state.texture_LodBias[ctx->state.texture_SelectedUnit] = v.f[0];
    rasNotify(ctx, nullptr, ctx->procs.setTextureState);
}

static void texEnv(__glContextRec *ctx, GLenum target, GLenum pname, const TexValues &v) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
    if (target == GL_TEXTURE_FILTER_CONTROL_EXT) return texFilterControl(ctx, pname, v);
    if (target != GL_TEXTURE_ENV) return __glSetError(ctx, GL_INVALID_ENUM);
    const GLint unit = ctx->state.texture_SelectedUnit;
    __glDriverProcs &p = ctx->procs;
    if (pname == GL_TEXTURE_ENV_MODE) {
        if (!isEnvMode(v.i[0])) return __glSetError(ctx, GL_INVALID_ENUM);
        ctx->state.texture_EnvMode[unit] = (GLenum)v.i[0];
        // The mode takes effect in vertex and span processing alike, so both are invalidated.
        __glInvalidate(ctx, __GL_CHANGE_VERTEX_STATE);
        __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);  // the span routines follow the mode
        rasNotify(ctx, p.textureEnvMode, p.setTextureState);
    } else if (pname == GL_TEXTURE_ENV_COLOR) {
        GLfloat c[4];
        for (int k = 0; k < 4; k++)
            c[k] = v.isInt ? __glClampAndScaleColori(v.i[k]) : __glClamp01f(v.f[k]);
        ctx->state.texture_EnvColor[unit] = __glColor4{c[0], c[1], c[2], c[3]};
        rasNotify(ctx, p.textureEnvColor, p.setTextureState);
    } else if (GLenum error = storeCombine(ctx->state.texture_Combine[unit], pname, v)) {
        // storeCombine writes nothing when it returns an error, so the combiner keeps its previous
        // setup.
        __glSetError(ctx, error);
    } else {
        __glInvalidate(ctx, __GL_CHANGE_SPAN_STATE);  // whether spans keep their first colours
        rasNotify(ctx, nullptr, p.setTextureState);
    }
}

static GLint texEnvCount(__glContextRec *ctx, GLenum target, GLenum pname) {
    if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION), 0;
    // Checks target and name separately; whether the two belong together is decided in texEnv.
    return __glVectorCount(ctx, target == GL_TEXTURE_ENV || target == GL_TEXTURE_FILTER_CONTROL_EXT,
                           __glTexEnvfv_size(pname));
}

void __glim_TexEnvfv(__glContextRec *ctx, GLenum target, GLenum pname, const GLfloat *params) {
    if (GLint n = texEnvCount(ctx, target, pname))
        texEnv(ctx, target, pname, fromFloats(params, n));
}
void __glim_TexEnviv(__glContextRec *ctx, GLenum target, GLenum pname, const GLint *params) {
    if (GLint n = texEnvCount(ctx, target, pname)) texEnv(ctx, target, pname, fromInts(params, n));
}
void __glim_TexEnvf(__glContextRec *ctx, GLenum target, GLenum pname, GLfloat param) {
    // Keeps GL_TEXTURE_ENV_COLOR out of the scalar form, as param holds one value and not four.
    if (__glTexEnvfv_size(pname) != 1) {
        if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
        return __glSetError(ctx, GL_INVALID_ENUM);
    }
    __glim_TexEnvfv(ctx, target, pname, &param);
}
void __glim_TexEnvi(__glContextRec *ctx, GLenum target, GLenum pname, GLint param) {
    if (__glTexEnvfv_size(pname) != 1) {
        if (__glInsideBeginEnd(ctx)) return __glSetError(ctx, GL_INVALID_OPERATION);
        return __glSetError(ctx, GL_INVALID_ENUM);
    }
    __glim_TexEnviv(ctx, target, pname, &param);
}

// ---- debug dumps ----------------------------------------------------------------------------

void printTexture(const __glTexture *t) {
    fprintf(stderr, "Tex %p \n", (const void *)t);
    // The address has been printed by now, so a null texture still shows up in the dump.
    if (!t) return;
    fprintf(stderr, "    name=%i \n", t->name);
    fprintf(stderr, "    sWrapMode = %x\n", t->sWrapMode);
    fprintf(stderr, "    tWrapMode = %x\n", t->tWrapMode);
    fprintf(stderr, "    rWrapMode = %x\n", t->rWrapMode);
    fprintf(stderr, "    minFilter = %x\n", t->minFilter);
    fprintf(stderr, "    magFilter = %x\n", t->magFilter);
    fprintf(stderr, "    name=%i \n", t->name);
    fprintf(stderr, "    priority=%f \n", (double)t->priority);
    fprintf(stderr, "    hasMipmaps=%i \n", t->hasMipmaps);
    fprintf(stderr, "    isValid=%i \n", t->isValid);
    fprintf(stderr, "    activeLevels=%i \n", t->activeLevels);
    fprintf(stderr, "    dim=%i \n", t->dim);
}

void printTextureLevel(const __glTextureLevel *l) {
    fprintf(stderr, "TexLevel %p\n", (const void *)l);
    // As in printTexture, a null level leaves its address line and nothing more.
    if (!l) return;
    fprintf(stderr, "    requestedFormat=%x\n", l->requestedFormat);
    fprintf(stderr, "    border=%x\n", l->border);
    fprintf(stderr, "    width=%i\n", l->width);
    fprintf(stderr, "    height=%i\n", l->height);
    fprintf(stderr, "    width2=%i\n", l->width2);
    fprintf(stderr, "    height2=%i\n", l->height2);
    fprintf(stderr, "    baseFormat=%x\n", l->baseFormat);
    fprintf(stderr, "    internalFormat=%x\n", l->internalFormat);
    fprintf(stderr, "    internalType=%x\n", l->internalType);
    fprintf(stderr, "    allocationSize=%i\n", l->allocationSize);
    fprintf(stderr, "    bytesPerTexel=%i\n", l->bytesPerTexel);
    fprintf(stderr, "    sizeR=%i\n", l->sizeR);
    fprintf(stderr, "    sizeG=%i\n", l->sizeG);
    fprintf(stderr, "    sizeB=%i\n", l->sizeB);
    fprintf(stderr, "    sizeA=%i\n", l->sizeA);
    fprintf(stderr, "    sizeL=%i\n", l->sizeL);
    fprintf(stderr, "    sizeI=%i\n", l->sizeI);
}
