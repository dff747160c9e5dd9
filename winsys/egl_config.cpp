// Config attributes, eglGetConfigs and eglChooseConfig's matching and sorting.
#include <algorithm>

#include "egl_internal.h"

namespace egl {

// Answers EGL's questions about framebuffer configs: listing them, reading one attribute, and
// choosing those that fit a request. configAttrib is the single source of attribute values, used
// by both the query and the matching. For a choice, parseRequest fills a Request with one value
// per kCriteria row, matches filters the display's configs against it, sortsBefore ranks the rest
// and handOut copies out the handles. Handles are pointers to the elements of the display's config
// vector, so that vector must not grow or be rebuilt while callers hold them. The public entry
// points take the global lock before they touch the display.
bool configAttrib(const Config &c, EGLint name, EGLint *value) {
    switch (name) {
    case EGL_CONFIG_ID: *value = c.base.id; break;
    case EGL_BUFFER_SIZE: *value = c.base.bufferBits; break;
    case EGL_RED_SIZE: *value = c.base.redBits; break;
    case EGL_GREEN_SIZE: *value = c.base.greenBits; break;
    case EGL_BLUE_SIZE: *value = c.base.blueBits; break;
    case EGL_ALPHA_SIZE: *value = c.base.alphaBits; break;
    case EGL_DEPTH_SIZE: *value = c.base.depthBits; break;
    case EGL_STENCIL_SIZE: *value = c.base.stencilBits; break;
    case EGL_SURFACE_TYPE: *value = c.surfaceType; break;
    case EGL_NATIVE_VISUAL_ID: *value = static_cast<EGLint>(c.base.visualId); break;
    case EGL_NATIVE_VISUAL_TYPE: *value = c.nativeVisualType; break;
    case EGL_NATIVE_RENDERABLE: *value = c.nativeRenderable; break;
    case EGL_RENDERABLE_TYPE:
    case EGL_CONFORMANT: *value = EGL_OPENGL_BIT; break;
    case EGL_COLOR_BUFFER_TYPE: *value = EGL_RGB_BUFFER; break;
    case EGL_CONFIG_CAVEAT:
    case EGL_TRANSPARENT_TYPE: *value = EGL_NONE; break;
    case EGL_BIND_TO_TEXTURE_RGB:
    case EGL_BIND_TO_TEXTURE_RGBA: *value = EGL_FALSE; break;
    case EGL_MAX_PBUFFER_WIDTH:
    case EGL_MAX_PBUFFER_HEIGHT: *value = VEXA_MAX_BUFFER_SIZE; break;
    case EGL_MAX_PBUFFER_PIXELS: *value = VEXA_MAX_BUFFER_SIZE * VEXA_MAX_BUFFER_SIZE; break;
    case EGL_MAX_SWAP_INTERVAL: *value = 1; break;
    case EGL_ALPHA_MASK_SIZE:
    case EGL_LUMINANCE_SIZE:
    case EGL_LEVEL:
    case EGL_SAMPLES:
    case EGL_SAMPLE_BUFFERS:
    case EGL_MIN_SWAP_INTERVAL:
    case EGL_TRANSPARENT_RED_VALUE:
    case EGL_TRANSPARENT_GREEN_VALUE:
    case EGL_TRANSPARENT_BLUE_VALUE: *value = 0; break;
    default: return false;
    }
    return true;
}

namespace {

// How a requested value is compared with the config's: a minimum, equality, all requested bits
// present, or accepted without any comparison.
enum class Rule { AtLeast, Exact, Mask, Ignored };

struct Criterion {
    EGLint name;
    EGLint initial;  // the value when the list does not name the attribute
    Rule rule;
};

// Programs written for EGLs whose configs serve every API ask for EGL_OPENGL_ES_BIT and then
// bind OpenGL (Debian 12's screen savers do; it is also the default of EGL_RENDERABLE_TYPE).
// So that they find a config, eglChooseConfig takes the OpenGL ES 1 bit as met by OpenGL
// configs; the configs do not report it, and OpenGL ES cannot be bound.
//
// What eglChooseConfig matches, with EGL's defaults.
const Criterion kCriteria[] = {
    {EGL_BUFFER_SIZE, 0, Rule::AtLeast},
    {EGL_RED_SIZE, 0, Rule::AtLeast},
    {EGL_GREEN_SIZE, 0, Rule::AtLeast},
    {EGL_BLUE_SIZE, 0, Rule::AtLeast},
    {EGL_ALPHA_SIZE, 0, Rule::AtLeast},
    {EGL_LUMINANCE_SIZE, 0, Rule::AtLeast},
    {EGL_ALPHA_MASK_SIZE, 0, Rule::AtLeast},
    {EGL_DEPTH_SIZE, 0, Rule::AtLeast},
    {EGL_STENCIL_SIZE, 0, Rule::AtLeast},
    {EGL_SAMPLE_BUFFERS, 0, Rule::AtLeast},
    {EGL_SAMPLES, 0, Rule::AtLeast},
    {EGL_BIND_TO_TEXTURE_RGB, EGL_DONT_CARE, Rule::Exact},
    {EGL_BIND_TO_TEXTURE_RGBA, EGL_DONT_CARE, Rule::Exact},
    {EGL_COLOR_BUFFER_TYPE, EGL_RGB_BUFFER, Rule::Exact},
    {EGL_CONFIG_CAVEAT, EGL_DONT_CARE, Rule::Exact},
    {EGL_CONFIG_ID, EGL_DONT_CARE, Rule::Exact},
    {EGL_LEVEL, 0, Rule::Exact},
    {EGL_MAX_SWAP_INTERVAL, EGL_DONT_CARE, Rule::Exact},
    {EGL_MIN_SWAP_INTERVAL, EGL_DONT_CARE, Rule::Exact},
    {EGL_NATIVE_RENDERABLE, EGL_DONT_CARE, Rule::Exact},
    {EGL_NATIVE_VISUAL_TYPE, EGL_DONT_CARE, Rule::Exact},
    {EGL_TRANSPARENT_TYPE, EGL_NONE, Rule::Exact},
    {EGL_TRANSPARENT_RED_VALUE, EGL_DONT_CARE, Rule::Exact},
    {EGL_TRANSPARENT_GREEN_VALUE, EGL_DONT_CARE, Rule::Exact},
    {EGL_TRANSPARENT_BLUE_VALUE, EGL_DONT_CARE, Rule::Exact},
    {EGL_CONFORMANT, 0, Rule::Mask},
    {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, Rule::Mask},
    {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, Rule::Mask},
    {EGL_MATCH_NATIVE_PIXMAP, EGL_NONE, Rule::Exact},
    {EGL_MAX_PBUFFER_WIDTH, 0, Rule::Ignored},
    {EGL_MAX_PBUFFER_HEIGHT, 0, Rule::Ignored},
    {EGL_MAX_PBUFFER_PIXELS, 0, Rule::Ignored},
    {EGL_NATIVE_VISUAL_ID, 0, Rule::Ignored},
};
// Also sizes Request, so adding a row to kCriteria extends both together.
constexpr int kCriterionCount = sizeof(kCriteria) / sizeof(kCriteria[0]);

// Linear search that gives -1 for an unknown name. The lookups with fixed names in meets, matches
// and colourBits use the result unchecked, so their rows must stay in kCriteria.
int criterionIndex(EGLint name) {
    for (int i = 0; i < kCriterionCount; i++)
        if (kCriteria[i].name == name) return i;
    return -1;
}

bool isBoolean(EGLint name) {
    return name == EGL_BIND_TO_TEXTURE_RGB || name == EGL_BIND_TO_TEXTURE_RGBA ||
           name == EGL_NATIVE_RENDERABLE;
}

// Values EGL defines for an attribute of eglChooseConfig.
bool validRequest(const Criterion &c, EGLint v) {
    // Must come first: EGL_DONT_CARE is -1, which the boolean and minimum checks below would
    // refuse.
    if (v == EGL_DONT_CARE) return c.name != EGL_LEVEL && c.name != EGL_MATCH_NATIVE_PIXMAP;
    if (isBoolean(c.name)) return v == EGL_TRUE || v == EGL_FALSE;
    switch (c.name) {
    case EGL_COLOR_BUFFER_TYPE: return v == EGL_RGB_BUFFER || v == EGL_LUMINANCE_BUFFER;
    case EGL_CONFIG_CAVEAT:
        return v == EGL_NONE || v == EGL_SLOW_CONFIG || v == EGL_NON_CONFORMANT_CONFIG;
    case EGL_TRANSPARENT_TYPE: return v == EGL_NONE || v == EGL_TRANSPARENT_RGB;
    // Any handle is accepted as a request here; meets then rejects every config for it, so the
    // caller gets an empty result and not an error.
    case EGL_MATCH_NATIVE_PIXMAP: return true;
    // Only minimums refuse negative numbers; exact and mask values pass here and may simply match
    // nothing.
    default: return c.rule != Rule::AtLeast || v >= 0;
    }
}

// value[i] belongs to kCriteria[i]; the two arrays are read with the same index.
struct Request {
    EGLint value[kCriterionCount];
};

// Defaults go in first and the list overwrites them, so the last mention of a repeated attribute
// wins. On false, r is only partly updated and must not be used.
bool parseRequest(const EGLint *list, Request *r) {
    for (int i = 0; i < kCriterionCount; i++) r->value[i] = kCriteria[i].initial;
    for (const Attrib &a : attribList(list)) {
        int i = criterionIndex(a.name);
        EGLint v = static_cast<EGLint>(a.value);
        // The i < 0 test has to precede the table access.
        if (i < 0 || !validRequest(kCriteria[i], v)) return false;
        r->value[i] = v;
    }
    return true;
}

bool meets(const Config &c, const Request &r, int i) {
    const Criterion &k = kCriteria[i];
    EGLint want = r.value[i], have = 0;
    if (k.rule == Rule::Ignored || want == EGL_DONT_CARE) return true;
    // Settled before the configAttrib call, which does not know this attribute.
    if (k.name == EGL_MATCH_NATIVE_PIXMAP) return want == EGL_NONE;  // no pixmap configs
    bool transparentValue = k.name == EGL_TRANSPARENT_RED_VALUE ||
                            k.name == EGL_TRANSPARENT_GREEN_VALUE ||
                            k.name == EGL_TRANSPARENT_BLUE_VALUE;
    // The transparent colour matters only when the request asks for EGL_TRANSPARENT_RGB.
    if (transparentValue && r.value[criterionIndex(EGL_TRANSPARENT_TYPE)] != EGL_TRANSPARENT_RGB)
        return true;
    // The result can be ignored because every criterion that gets this far is one configAttrib
    // handles; a new row in kCriteria needs a case there as well.
    configAttrib(c, k.name, &have);
    // A request for the ES bit alone becomes 0, which any config meets; ES together with OpenGL
    // still requires the OpenGL bit.
    if (k.name == EGL_RENDERABLE_TYPE) want &= ~EGL_OPENGL_ES_BIT;  // see kCriteria
    switch (k.rule) {
    case Rule::AtLeast: return have >= want;
    case Rule::Exact: return have == want;
    // All wanted bits must be present: asking for window and pbuffer fails on a config that offers
    // pbuffer only.
    case Rule::Mask: return (have & want) == want;
    default: return true;
    }
}

bool matches(const Config &c, const Request &r) {
    EGLint id = r.value[criterionIndex(EGL_CONFIG_ID)];
    // The other attributes are not compared at all, though parseRequest has already checked that
    // their values are valid.
    if (id != EGL_DONT_CARE) return c.base.id == id;  // an id alone decides
    for (int i = 0; i < kCriterionCount; i++)
        if (!meets(c, r, i)) return false;
    return true;
}

// The colour bits that count for sorting: those of the components asked for.
EGLint colourBits(const Config &c, const Request &r) {
    const EGLint names[] = {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE};
    EGLint sum = 0;
    for (EGLint n : names) {
        EGLint want = r.value[criterionIndex(n)], have = 0;
        // Components not asked for add nothing. A request for at least 1 bit of red, green and
        // blue scores 24 for 8-8-8 and 16 for 5-6-5, so the deeper config leads; with no colour
        // request both score 0 and the smaller buffer leads.
        if (want == 0 || want == EGL_DONT_CARE) continue;
        configAttrib(c, n, &have);
        sum += have;
    }
    return sum;
}

// EGL's order: more colour bits first, then smaller buffers, then the lower id.
bool sortsBefore(const Config *a, const Config *b, const Request &r) {
    EGLint ca = colourBits(*a, r), cb = colourBits(*b, r);
    if (ca != cb) return ca > cb;
    if (a->base.bufferBits != b->base.bufferBits) return a->base.bufferBits < b->base.bufferBits;
    if (a->base.depthBits != b->base.depthBits) return a->base.depthBits < b->base.depthBits;
    if (a->base.stencilBits != b->base.stencilBits)
        return a->base.stencilBits < b->base.stencilBits;
    // Ids are unique within a display, so two different configs never tie.
    return a->base.id < b->base.id;
}

// Hands out up to size configs (all when configs is null, counting only).
EGLBoolean handOut(const std::vector<const Config *> &list, EGLConfig *configs, EGLint size,
                   EGLint *count) {
    EGLint n = static_cast<EGLint>(list.size());
    if (configs) {
        // A negative size counts as 0. With five matches and size 2, two handles are written and
        // the count is 2.
        n = std::min(n, std::max(size, 0));
        // The cast drops const only because EGLConfig is a plain void pointer.
        for (EGLint i = 0; i < n; i++) configs[i] = const_cast<Config *>(list[i]);
    }
    *count = n;
    // An empty result is still a success, with a count of 0.
    return succeed(EGL_TRUE);
}

}  // namespace

// EGL's configs: the double-buffered entries without accumulation, which EGL cannot ask for.
// Without X, one stand-in visual gives the pbuffer configs.
void buildConfigs(Display *d) {
    // Entries are appended to d->configs without clearing it, so a second run on the same display
    // would list each config twice.
    const int trueColor = 4;  // the X visual class
    bool x11 = d->platform == Platform::X11;
    std::vector<winsys::VisualDesc> visuals =
        x11 ? x11Visuals(d)
            : std::vector<winsys::VisualDesc>{{0, 24, trueColor, 0xFF0000, 0xFF00, 0xFF}};
    for (const winsys::Config &c : winsys::buildConfigs(visuals)) {
        // Ids keep their numbering from the full list and so have gaps: of a visual's six configs
        // only the fifth and the one before it stay, giving ids 4 and 5, then 10 and 11 for a
        // second visual. An id is therefore no index into d->configs.
        if (!c.doubleBuffer || c.accumBits) continue;
        // Without X only the pbuffer bit is set. The default for EGL_SURFACE_TYPE is the window
        // bit, so a request there must name a surface type that these configs have, or it finds
        // nothing.
        d->configs.push_back({c, x11 ? EGL_WINDOW_BIT | EGL_PBUFFER_BIT : EGL_PBUFFER_BIT,
                              x11 ? trueColor : EGL_NONE, EGLBoolean(x11 ? EGL_TRUE : EGL_FALSE)});
    }
}

}  // namespace egl

using namespace egl;

EGLBoolean eglGetConfigs(EGLDisplay dpy, EGLConfig *configs, EGLint size, EGLint *count) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_FALSE;
    if (!count) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    std::vector<const Config *> all;
    // Iterates by reference, because the addresses collected become the caller's handles.
    for (const Config &c : d->configs) all.push_back(&c);
    return handOut(all, configs, size, count);
}

EGLBoolean eglChooseConfig(EGLDisplay dpy, const EGLint *attribs, EGLConfig *configs, EGLint size,
                           EGLint *count) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_FALSE;
    if (!count) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    // Uninitialised until parseRequest succeeds.
    Request r;
    if (!parseRequest(attribs, &r)) return fail(EGL_BAD_ATTRIBUTE, EGL_FALSE);
    std::vector<const Config *> found;
    for (const Config &c : d->configs)
        if (matches(c, r)) found.push_back(&c);
    // The ranking depends on the request through colourBits, which is why the comparison captures
    // r.
    std::stable_sort(found.begin(), found.end(),
                     [&](const Config *a, const Config *b) { return sortsBefore(a, b, r); });
    return handOut(found, configs, size, count);
}

EGLBoolean eglGetConfigAttrib(EGLDisplay dpy, EGLConfig config, EGLint name, EGLint *value) {
    std::lock_guard<std::mutex> hold(lock());
    Display *d = readyDisplay(dpy);
    if (!d) return EGL_FALSE;
    const Config *c = findConfig(d, config);
    if (!c) return fail(EGL_BAD_CONFIG, EGL_FALSE);
    // Read into a local first, so the caller's variable is written only on success. An unknown
    // attribute is reported ahead of a null value pointer.
    EGLint v;
    if (!configAttrib(*c, name, &v)) return fail(EGL_BAD_ATTRIBUTE, EGL_FALSE);
    if (!value) return fail(EGL_BAD_PARAMETER, EGL_FALSE);
    *value = v;
    return succeed(EGL_TRUE);
}
