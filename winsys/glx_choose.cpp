// Config attributes, and the matching and sorting of glXChooseFBConfig and glXChooseVisual.
#include <algorithm>

#include "glx_internal.h"

namespace glx {

// Answers attribute queries on configs and picks configs for the two GLX choosing calls. Both
// searches run over the configs of one screen and return pointers into that list, not copies.
// chooseConfigs turns its attribute list into one wanted value per table row, tests configs
// through configAttrib, so that queries and matching agree, and sorts what is left.
// chooseVisualConfigFor parses a differently shaped list and keeps a single best config by
// comparing scores. An attribute configAttrib does not know returns false and leaves the value
// untouched.
bool configAttrib(DisplayRec *d, const winsys::Config &c, int attribute, int *value) {
    switch (attribute) {
    case GLX_FBCONFIG_ID: *value = c.id; break;
    case GLX_BUFFER_SIZE: *value = c.bufferBits; break;
    case GLX_RED_SIZE: *value = c.redBits; break;
    case GLX_GREEN_SIZE: *value = c.greenBits; break;
    case GLX_BLUE_SIZE: *value = c.blueBits; break;
    case GLX_ALPHA_SIZE: *value = c.alphaBits; break;
    case GLX_DEPTH_SIZE: *value = c.depthBits; break;
    case GLX_STENCIL_SIZE: *value = c.stencilBits; break;
    case GLX_ACCUM_RED_SIZE:
    case GLX_ACCUM_GREEN_SIZE:
    case GLX_ACCUM_BLUE_SIZE:
    case GLX_ACCUM_ALPHA_SIZE: *value = c.accumBits; break;
    case GLX_DOUBLEBUFFER: *value = c.doubleBuffer; break;
    case GLX_USE_GL:
    case GLX_RGBA:
    case GLX_X_RENDERABLE: *value = True; break;
    case GLX_LEVEL:
    case GLX_STEREO:
    case GLX_AUX_BUFFERS:
    case GLX_SAMPLE_BUFFERS:
    case GLX_SAMPLES:
    case GLX_TRANSPARENT_INDEX_VALUE:
    case GLX_TRANSPARENT_RED_VALUE:
    case GLX_TRANSPARENT_GREEN_VALUE:
    case GLX_TRANSPARENT_BLUE_VALUE:
    case GLX_TRANSPARENT_ALPHA_VALUE: *value = 0; break;
    case GLX_RENDER_TYPE: *value = GLX_RGBA_BIT; break;
    case GLX_DRAWABLE_TYPE: *value = GLX_WINDOW_BIT | GLX_PIXMAP_BIT | GLX_PBUFFER_BIT; break;
    case GLX_VISUAL_ID: *value = (int)c.visualId; break;
    case GLX_X_VISUAL_TYPE: *value = GLX_TRUE_COLOR; break;
    case GLX_CONFIG_CAVEAT:
    case GLX_TRANSPARENT_TYPE: *value = GLX_NONE; break;
    case GLX_MAX_PBUFFER_WIDTH:
    case GLX_MAX_PBUFFER_HEIGHT: *value = VEXA_MAX_BUFFER_SIZE; break;
    case GLX_MAX_PBUFFER_PIXELS: *value = VEXA_MAX_BUFFER_SIZE * VEXA_MAX_BUFFER_SIZE; break;
    case GLX_SCREEN: *value = screenOf(d, &c); break;
    default: return false;
    }
    return true;
}

namespace {

// How a config's value is held against the wanted one: at least as large, equal, or containing all
// the wanted bits.
enum class Rule { AtLeast, Exact, Mask };

struct Criterion {
    int attribute;
    int initial;  // the value when the list does not name the attribute
    Rule rule;
};

// The GLX constant is 0xFFFFFFFF, so as an int it is -1. The cast lets it be compared with the int
// values of attribute lists.
const int kDontCare = (int)GLX_DONT_CARE;

// glXChooseFBConfig's attributes with their defaults.
const Criterion kCriteria[] = {
    {GLX_FBCONFIG_ID, kDontCare, Rule::Exact},
    {GLX_BUFFER_SIZE, 0, Rule::AtLeast},
    {GLX_LEVEL, 0, Rule::Exact},
    {GLX_DOUBLEBUFFER, kDontCare, Rule::Exact},
    {GLX_STEREO, False, Rule::Exact},
    {GLX_AUX_BUFFERS, 0, Rule::AtLeast},
    {GLX_RED_SIZE, 0, Rule::AtLeast},
    {GLX_GREEN_SIZE, 0, Rule::AtLeast},
    {GLX_BLUE_SIZE, 0, Rule::AtLeast},
    {GLX_ALPHA_SIZE, 0, Rule::AtLeast},
    {GLX_DEPTH_SIZE, 0, Rule::AtLeast},
    {GLX_STENCIL_SIZE, 0, Rule::AtLeast},
    {GLX_ACCUM_RED_SIZE, 0, Rule::AtLeast},
    {GLX_ACCUM_GREEN_SIZE, 0, Rule::AtLeast},
    {GLX_ACCUM_BLUE_SIZE, 0, Rule::AtLeast},
    {GLX_ACCUM_ALPHA_SIZE, 0, Rule::AtLeast},
    {GLX_SAMPLE_BUFFERS, 0, Rule::AtLeast},
    {GLX_SAMPLES, 0, Rule::AtLeast},
    {GLX_RENDER_TYPE, GLX_RGBA_BIT, Rule::Mask},
    {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, Rule::Mask},
    {GLX_X_RENDERABLE, kDontCare, Rule::Exact},
    {GLX_X_VISUAL_TYPE, kDontCare, Rule::Exact},
    {GLX_CONFIG_CAVEAT, kDontCare, Rule::Exact},
    {GLX_TRANSPARENT_TYPE, GLX_NONE, Rule::Exact},
    {GLX_TRANSPARENT_INDEX_VALUE, kDontCare, Rule::Exact},
    {GLX_TRANSPARENT_RED_VALUE, kDontCare, Rule::Exact},
    {GLX_TRANSPARENT_GREEN_VALUE, kDontCare, Rule::Exact},
    {GLX_TRANSPARENT_BLUE_VALUE, kDontCare, Rule::Exact},
    {GLX_TRANSPARENT_ALPHA_VALUE, kDontCare, Rule::Exact},
};
constexpr size_t kCriterionCount = sizeof(kCriteria) / sizeof(kCriteria[0]);

// The position found here is also the index into the wanted array of chooseConfigs, which runs
// parallel to kCriteria. -1 means the attribute cannot be asked for in glXChooseFBConfig, even if
// configAttrib can report it, as with GLX_SCREEN.
int criterionIndex(int attribute) {
    for (size_t i = 0; i < kCriterionCount; i++)
        if (kCriteria[i].attribute == attribute) return (int)i;
    return -1;
}

// The don't-care test comes before the rule, so it works for all three rules. Otherwise an Exact
// row would look for the value -1 and match nothing.
bool satisfies(DisplayRec *d, const winsys::Config &c, const Criterion &k, int wanted) {
    if (wanted == kDontCare) return true;
    int have = 0;
    // The result is not checked, because configAttrib has a case for every attribute in kCriteria.
    // A row added to the table needs a case there too, or it would be compared as 0.
    configAttrib(d, c, k.attribute, &have);
    switch (k.rule) {
    case Rule::AtLeast: return have >= wanted;
    case Rule::Exact: return have == wanted;
    // Extra bits in the config do no harm: wanting only GLX_WINDOW_BIT accepts a config that also
    // offers pixmaps and pbuffers.
    case Rule::Mask: return (have & wanted) == wanted;
    }
    return false;
}

// The sort of GLX 1.4: caveat, then more of the requested colour bits, smaller buffer,
// single before double, fewer aux buffers, more depth, less stencil, more accumulation.
struct FbSortKey {
    // Borrowed from chooseConfigs, with one entry per row of kCriteria; it has to outlive the
    // sort.
    const int *wanted;
    bool operator()(const winsys::Config *a, const winsys::Config *b) const {
        // Adds up only the components asked for with a positive size. With red, green and blue at
        // 8 and alpha at 0, configs of 8/8/8/0 and 8/8/8/8 both score 24, and the smaller buffer
        // then decides.
        auto colour = [&](const winsys::Config *c) {
            int sum = 0;
            const int bits[] = {c->redBits, c->greenBits, c->blueBits, c->alphaBits};
            const int idx[] = {criterionIndex(GLX_RED_SIZE), criterionIndex(GLX_GREEN_SIZE),
                               criterionIndex(GLX_BLUE_SIZE), criterionIndex(GLX_ALPHA_SIZE)};
            for (int i = 0; i < 4; i++)
                if (wanted[idx[i]] > 0 && wanted[idx[i]] != kDontCare) sum += bits[i];
            return sum;
        };
        // Caveat needs no comparison, since configAttrib reports GLX_NONE for every config; the
        // same holds for aux buffers, which are always 0. Each later line is reached only on a tie
        // in those before it.
        if (colour(a) != colour(b)) return colour(a) > colour(b);
        if (a->bufferBits != b->bufferBits) return a->bufferBits < b->bufferBits;
        if (a->doubleBuffer != b->doubleBuffer) return !a->doubleBuffer;
        if (a->depthBits != b->depthBits) return a->depthBits > b->depthBits;
        if (a->stencilBits != b->stencilBits) return a->stencilBits < b->stencilBits;
        return a->accumBits > b->accumBits;
    }
};

}  // namespace

// An empty result has two meanings, told apart by valid: false for an attribute outside the table,
// true when the screen is unknown or no config fits.
std::vector<const winsys::Config *> chooseConfigs(DisplayRec *d, int screenNumber,
                                                  const int *attribs, bool *valid) {
    std::vector<const winsys::Config *> out;
    *valid = true;
    const ScreenRec *s = screen(d, screenNumber);
    if (!s) return out;
    int wanted[kCriterionCount];
    for (size_t i = 0; i < kCriterionCount; i++) wanted[i] = kCriteria[i].initial;
    // The list is pairs of attribute and value ended by None, and a null list leaves all defaults
    // in force. If an attribute is repeated, its last value counts.
    for (const int *a = attribs; a && a[0] != None; a += 2) {
        int i = criterionIndex(a[0]);
        if (i < 0) {
            *valid = false;
            return out;
        }
        wanted[i] = a[1];
    }
    // Asking for an id overrides the other attributes: the config is taken even if it fails their
    // values or defaults. They still have to be known names, as the list was checked above.
    int byId = wanted[criterionIndex(GLX_FBCONFIG_ID)];
    for (const winsys::Config &c : s->configs) {
        if (byId != kDontCare) {
            if (c.id == byId) out.push_back(&c);
            continue;
        }
        bool ok = true;
        for (size_t i = 0; i < kCriterionCount && ok; i++)
            ok = satisfies(d, c, kCriteria[i], wanted[i]);
        if (ok) out.push_back(&c);
    }
    // Configs that tie on every key keep the order they have in the screen's list, so the result
    // is repeatable.
    std::stable_sort(out.begin(), out.end(), FbSortKey{wanted});
    return out;
}

namespace {

// glXChooseVisual's request: the booleans stand alone, the rest take a value.
struct VisualRequest {
    bool rgba = false, doubleBuffer = false, stereo = false;
    int level = 0, aux = 0, colour[4] = {0, 0, 0, 0}, depth = 0, stencil = 0,
        accum[4] = {0, 0, 0, 0};
    int samples = 0;
};

// Returns false for an unknown attribute or a value no config can meet. A null list parses as an
// empty request, which visualMatches then rejects because GLX_RGBA is missing.
bool parseVisualRequest(const int *a, VisualRequest *r) {
    for (; a && *a != None; a++) {
        switch (a[0]) {
        // These attributes have no value, so continue moves on by one entry. In {GLX_RGBA,
        // GLX_DEPTH_SIZE, 24, None} the first takes one step, and the depth takes two through the
        // extra increment at the end of the loop.
        case GLX_USE_GL: continue;
        case GLX_RGBA: r->rgba = true; continue;
        case GLX_DOUBLEBUFFER: r->doubleBuffer = true; continue;
        case GLX_STEREO: r->stereo = true; continue;
        default: break;
        }
        int v = a[1];
        switch (a[0]) {
        case GLX_BUFFER_SIZE: break;  // colour-index buffers only
        case GLX_LEVEL: r->level = v; break;
        case GLX_AUX_BUFFERS: r->aux = v; break;
        case GLX_RED_SIZE: r->colour[0] = v; break;
        case GLX_GREEN_SIZE: r->colour[1] = v; break;
        case GLX_BLUE_SIZE: r->colour[2] = v; break;
        case GLX_ALPHA_SIZE: r->colour[3] = v; break;
        case GLX_DEPTH_SIZE: r->depth = v; break;
        case GLX_STENCIL_SIZE: r->stencil = v; break;
        case GLX_ACCUM_RED_SIZE: r->accum[0] = v; break;
        case GLX_ACCUM_GREEN_SIZE: r->accum[1] = v; break;
        case GLX_ACCUM_BLUE_SIZE: r->accum[2] = v; break;
        case GLX_ACCUM_ALPHA_SIZE: r->accum[3] = v; break;
        case GLX_SAMPLE_BUFFERS:
        // Both attributes land in one field, because a positive request for either rules out every
        // config in visualMatches.
        case GLX_SAMPLES: r->samples = std::max(r->samples, v); break;
        case GLX_X_VISUAL_TYPE:
            if (v != GLX_TRUE_COLOR && v != kDontCare) return false;
            break;
        case GLX_CONFIG_CAVEAT:
        case GLX_TRANSPARENT_TYPE:
            if (v != GLX_NONE && v != kDontCare) return false;
            break;
        default: return false;  // not an attribute of this call
        }
        a++;
    }
    return true;
}

// Sizes are minimums, but double buffering has to be equal: a request without GLX_DOUBLEBUFFER
// gets only single-buffered configs. Stereo, other levels, aux buffers and samples match nothing,
// as configAttrib reports none of them.
bool visualMatches(const VisualRequest &r, const winsys::Config &c) {
    const int colour[4] = {c.redBits, c.greenBits, c.blueBits, c.alphaBits};
    for (int i = 0; i < 4; i++)
        if (colour[i] < r.colour[i] || c.accumBits < r.accum[i]) return false;
    return r.rgba && !r.stereo && r.level == 0 && r.aux <= 0 && r.samples <= 0 &&
           r.doubleBuffer == c.doubleBuffer && c.depthBits >= r.depth && c.stencilBits >= r.stencil;
}

// Order of preference: a component asked for with 0 wants the smallest, otherwise the
// largest; no depth or accumulation buffer when asked for 0, the smallest stencil buffer.
int visualScore(const VisualRequest &r, const winsys::Config &c, int step) {
    switch (step) {
    case 0: {
        int score = 0;
        const int colour[4] = {c.redBits, c.greenBits, c.blueBits, c.alphaBits};
        // A component not asked for counts against the config. For red, green and blue at 1 and
        // alpha at 0, 8/8/8/0 scores 24 and 8/8/8/8 scores 16, so the one without alpha wins.
        for (int i = 0; i < 4; i++) score += r.colour[i] > 0 ? colour[i] : -colour[i];
        return score;
    }
    case 1: return r.depth > 0 ? c.depthBits : -c.depthBits;
    case 2: return -c.stencilBits;
    default:
        return r.accum[0] + r.accum[1] + r.accum[2] + r.accum[3] > 0 ? c.accumBits : -c.accumBits;
    }
}

}  // namespace

const winsys::Config *chooseVisualConfigFor(DisplayRec *d, int screenNumber, const int *attribs) {
    VisualRequest r;
    const ScreenRec *s = screen(d, screenNumber);
    if (!s || !parseVisualRequest(attribs, &r)) return nullptr;
    const winsys::Config *best = nullptr;
    for (const winsys::Config &c : s->configs) {
        if (!visualMatches(r, c)) continue;
        bool better = !best;
        // The first step where the scores differ settles it, so a later step cannot outweigh an
        // earlier one. On a full tie the config found first stays.
        for (int step = 0; step < 4 && !better; step++) {
            int mine = visualScore(r, c, step), theirs = visualScore(r, *best, step);
            if (mine != theirs) {
                better = mine > theirs;
                break;
            }
        }
        if (better) best = &c;
    }
    return best;
}

}  // namespace glx
