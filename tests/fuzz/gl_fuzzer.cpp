// libFuzzer target: the input bytes are a context configuration and then a sequence of GL
// calls, each an entry point and its arguments. After every call the invariants that must
// always hold are checked; the sanitizers check every memory access.
//
// Input layout (read front to back; reading past the end gives zeros):
//   flags byte (back, depth, stencil, accumulation buffers), width byte, height byte,
//   then per step a 16-bit little-endian operation and its arguments (see Session::argument).
// Operations below the number of entry points call that entry point; the few above it change
// contexts (kOpRecreate ... kOpNoContext).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fuzz_context.h"
#include "gl_calls.h"

using namespace glcalls;

namespace {

constexpr int kMaxSteps = 400;
constexpr int kArrayVertices = 64;                        // draw calls never reach past this vertex
constexpr size_t kArenaBytes = 8192;                      // vertex arrays point into it
constexpr size_t kArrayReach = kArrayVertices * 66 + 64;  // stride at most 64, element at most 64
constexpr int64_t kMaxKeptElements = 1 << 16;
// Work one input may ask for, in units of about one drawn vertex (some 30 us under the
// sanitizers): element counts, images and list calls multiply the work of one call, and a call
// that would go past the budget is skipped. A program asking for that much is slow, not hung.
constexpr int64_t kWorkBudget = 1 << 16;

class Reader {
public:
    Reader(const uint8_t *d, size_t n) : data_(d), size_(n) {}
    bool done() const { return pos_ >= size_; }
    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t u16() { return (uint16_t)(u8() | u8() << 8); }
    uint32_t u32() { return (uint32_t)u16() | (uint32_t)u16() << 16; }
    float f32() {
        uint32_t bits = u32();
        float f;
        memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    const uint8_t *data_;
    size_t size_, pos_ = 0;
};

// Every constant name in the tables, for enum parameters drawn outside their group (gathered
// once: every input draws from it).
const std::vector<uint32_t> &allEnums() {
    static const std::vector<uint32_t> all = [] {
        std::vector<uint32_t> v;
        for (int c = 0; c < callCount(); c++)
            for (int k = 0; k < calls()[c].paramCount; k++) {
                const GroupSpec *g = calls()[c].params[k].group;
                if (g && g->values) v.insert(v.end(), g->values, g->values + g->count);
            }
        return v;
    }();
    return all;
}

const int64_t kInts[] = {0,
                         1,
                         2,
                         3,
                         4,
                         5,
                         7,
                         8,
                         15,
                         16,
                         31,
                         32,
                         33,
                         63,
                         64,
                         65,
                         127,
                         128,
                         255,
                         256,
                         1023,
                         1024,
                         1025,
                         4096,
                         65535,
                         65536,
                         -1,
                         -2,
                         -1000,
                         INT32_MAX,
                         INT32_MIN,
                         INT32_MAX - 1,
                         INT32_MIN + 1,
                         0xFFFF,
                         0x10000};
const double kReals[] = {0.0,
                         1.0,
                         -1.0,
                         0.5,
                         2.0,
                         10.0,
                         100.0,
                         64.0,
                         0.25,
                         1e30,
                         -1e30,
                         1e-30,
                         1e-45,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         3.0e38,
                         1e300};

enum { kOpRecreate, kOpSwitch, kOpResize, kOpNoContext, kOpCount };

const GLenum kErrors[] = {GL_NO_ERROR,          GL_INVALID_ENUM,   GL_INVALID_VALUE,
                          GL_INVALID_OPERATION, GL_STACK_OVERFLOW, GL_STACK_UNDERFLOW,
                          GL_OUT_OF_MEMORY};

// Stack depths that must stay within their maxima.
const GLenum kDepths[][2] = {{GL_ATTRIB_STACK_DEPTH, GL_MAX_ATTRIB_STACK_DEPTH},
                             {GL_CLIENT_ATTRIB_STACK_DEPTH, GL_MAX_CLIENT_ATTRIB_STACK_DEPTH},
                             {GL_MODELVIEW_STACK_DEPTH, GL_MAX_MODELVIEW_STACK_DEPTH},
                             {GL_PROJECTION_STACK_DEPTH, GL_MAX_PROJECTION_STACK_DEPTH},
                             {GL_TEXTURE_STACK_DEPTH, GL_MAX_TEXTURE_STACK_DEPTH},
                             {GL_NAME_STACK_DEPTH, GL_MAX_NAME_STACK_DEPTH}};

[[noreturn]] void fail(const char *what, const char *call, long value) {
    fprintf(stderr, "invariant broken after %s: %s (%ld)\n", call, what, value);
    abort();
}

// One context and the client memory it may still read: arrays and feedback/select buffers.
struct FuzzContext {
    FuzzHandle handle = nullptr;
    uint8_t *arena = nullptr;
    std::vector<void *> kept;
    StoreCache store;
};

class Session {
public:
    Session(const uint8_t *data, size_t size) : in_(data, size), enums_(allEnums()) {}
    ~Session() {
        storeCache() = nullptr;
        for (FuzzContext &c : contexts_) drop(c);
        fuzzMakeCurrent(nullptr);
    }

    void run() {
        const uint8_t flags = in_.u8();
        width_ = 1 + in_.u8() % 64, height_ = 1 + in_.u8() % 64;
        open(contexts_[0], flags);
        for (int step = 0; step < kMaxSteps && !in_.done(); step++) {
            const int op = in_.u16() % (callCount() + kOpCount);
            if (op < callCount())
                call(calls()[op]);
            else
                contextOp(op - callCount());
        }
    }

private:
    Reader in_;
    const std::vector<uint32_t> &enums_;
    FuzzContext contexts_[2];
    int current_ = 0;
    bool haveContext_ = true;
    int width_ = 1, height_ = 1;
    std::vector<void *> temporary_;
    int listCalls_ = 0, compiledList_ = 0;
    int64_t work_ = 0;          // spent of kWorkBudget
    int64_t wideFactor_ = 1;    // work of a vertex, from the widest line or point asked for
    int64_t compiledWork_ = 0;  // of every call compiled so far: above any one list's
    int64_t clientBytes_ = 0;   // given to the call being made
    bool chained_ = false;      // a list calls a list: a chain of up to 64 runs per call
    const bool trace_ = getenv("VEXA_FUZZ_TRACE") != nullptr;

    void open(FuzzContext &c, uint8_t flags) {
        c.handle = fuzzCreateContext(width_, height_, flags);
        c.store = StoreCache();
        c.arena = (uint8_t *)malloc(kArenaBytes);
        for (size_t k = 0; k < kArenaBytes; k++) c.arena[k] = (uint8_t)(k * 37 + flags);
        // Small floats make most array elements sensible coordinates.
        for (size_t k = 0; k + 4 <= kArenaBytes / 2; k += 4) {
            const float f = (float)((k / 4) % 17) / 4.0f - 2.0f;
            memcpy(c.arena + k, &f, 4);
        }
        // An enabled array must have a pointer (reading null is the caller's fault): every
        // array starts in the arena.
        glVertexPointer(4, GL_FLOAT, 0, c.arena);
        glNormalPointer(GL_FLOAT, 0, c.arena);
        glColorPointer(4, GL_FLOAT, 0, c.arena);
        glIndexPointer(GL_FLOAT, 0, c.arena);
        glEdgeFlagPointer(0, c.arena);
        glSecondaryColorPointer(3, GL_FLOAT, 0, c.arena);
        glFogCoordPointer(GL_FLOAT, 0, c.arena);
        for (GLenum unit = GL_TEXTURE0_ARB; unit <= GL_TEXTURE3_ARB; unit++) {
            glClientActiveTextureARB(unit);
            glTexCoordPointer(4, GL_FLOAT, 0, c.arena);
        }
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }

    void drop(FuzzContext &c) {
        if (!c.handle) return;
        fuzzDestroyContext(c.handle);
        c.handle = nullptr;
        for (void *p : c.kept) free(p);
        c.kept.clear();
        free(c.arena);
        c.arena = nullptr;
    }

    void contextOp(int op) {
        switch (op) {
        case kOpRecreate: {
            if (trace_) fprintf(stderr, "-- new context\n");
            const uint8_t flags = in_.u8();
            FuzzContext &c = contexts_[in_.u8() & 1];
            drop(c);
            open(c, flags);
            current_ = (int)(&c - contexts_);
            haveContext_ = true;
            break;
        }
        case kOpSwitch: {
            if (trace_) fprintf(stderr, "-- switch context\n");
            const int other = current_ ^ 1;
            if (!contexts_[other].handle) open(contexts_[other], in_.u8());
            current_ = other;
            fuzzMakeCurrent(contexts_[current_].handle);
            haveContext_ = true;
            break;
        }
        case kOpResize:
            if (trace_) fprintf(stderr, "-- resize\n");
            width_ = 1 + in_.u8() % 64, height_ = 1 + in_.u8() % 64;
            if (haveContext_) fuzzResize(contexts_[current_].handle, width_, height_);
            break;
        case kOpNoContext:
            if (trace_) fprintf(stderr, "-- no context\n");
            // A call with no current context must do nothing.
            fuzzMakeCurrent(nullptr);
            haveContext_ = false;
            break;
        }
    }

    int64_t integer() {
        switch (in_.u8() % 3) {
        case 0: return (int8_t)in_.u8();
        case 1: return kInts[in_.u8() % (sizeof kInts / sizeof kInts[0])];
        default: return (int32_t)in_.u32();
        }
    }

    double real() {
        switch (in_.u8() % 3) {
        case 0: return kReals[in_.u8() % (sizeof kReals / sizeof kReals[0])];
        case 1: return in_.f32();
        default: return (int8_t)in_.u8();
        }
    }

    // An enum argument; `bad` tells whether it lies outside the group and every constant.
    uint32_t enumeration(const GroupSpec *g, bool *bad) {
        const uint8_t sel = in_.u8();
        uint32_t v;
        if (g->values && sel % 4 < 2)
            v = g->values[in_.u8() % g->count];
        else if (sel % 4 == 2)
            v = enums_[in_.u16() % enums_.size()];
        else
            v = in_.u32();
        // Only a value outside every constant's range counts: one the tables do not list may
        // still name what a later version accepts, and then its pointer is read.
        *bad = g->values && !inGroup(g, v) && v > 0xFFFF;
        return v;
    }

    static uint32_t validBits(const char *which) {
        if (!strcmp(which, "clear"))
            return GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                   GL_ACCUM_BUFFER_BIT;
        if (!strcmp(which, "client")) return GL_CLIENT_PIXEL_STORE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT;
        if (!strcmp(which, "map")) return 0x3F;  // the glMapBufferRange access bits
        return 0x000FFFFF;
    }

    void scalar(const ParamSpec &p, Arg *a, bool *bad) {
        a->r = 0, a->p = nullptr;
        switch (p.kind) {
        case kEnum: {
            bool b = false;
            a->i = enumeration(p.group, &b);
            *bad = *bad || b;
            break;
        }
        case kBits: a->i = in_.u8() & 1 ? in_.u32() : (in_.u32() & validBits(p.bits)); break;
        case kBool: a->i = in_.u8() % 5 == 4 ? 2 : in_.u8() & 1; break;
        case kInt:
        case kSize: a->i = integer(); break;
        case kReal: a->r = real(), a->i = (int64_t)0; break;
        case kSmall: {
            const uint8_t b = in_.u8();
            a->i = b < 128 ? b % 5 : (int64_t)(b % 67) - 2;
            break;
        }
        case kVertex: a->i = in_.u8() % kArrayVertices; break;
        case kPointer: break;
        }
    }

    void *temporary(size_t bytes, uint8_t fill) {
        void *p = malloc(bytes);
        if (bytes) memset(p, fill, bytes);
        temporary_.push_back(p);
        return p;
    }

    // Index buffers hold vertex numbers inside the arrays; list names stay small.
    static void fillIndices(void *p, int64_t count, uint32_t type, uint8_t seed) {
        const auto fill = [&](auto *indices) {
            for (int64_t k = 0; k < count; k++)
                indices[k] = (uint8_t)((k * 7 + seed) % kArrayVertices);
        };
        if (type == GL_UNSIGNED_SHORT) fill((uint16_t *)p);
        if (type == GL_UNSIGNED_INT) fill((uint32_t *)p);
        if (type == GL_UNSIGNED_BYTE) fill((uint8_t *)p);
    }

    bool keptBuffer(const ParamSpec &p, const Arg *args, Arg *a) {
        const int64_t n = depValue(p, 0, args);
        if (n > kMaxKeptElements || !haveContext_) return false;
        const size_t bytes = (size_t)(n > 0 ? n : 0) * p.elementSize;
        void *buf = malloc(bytes);
        if (bytes) memset(buf, 0xA5, bytes);
        contexts_[current_].kept.push_back(buf);
        a->p = buf;
        return true;
    }

    // Fills a pointer argument; false when the call is to be skipped.
    bool clientBuffer(const ParamSpec &p, const Arg *args, Arg *a, bool bad, bool nullOk) {
        const uint8_t sel = in_.u8();
        a->p = nullptr;
        FuzzContext &c = contexts_[current_];
        if (p.rule == ptrArray) {
            if (!c.arena) return false;
            a->p = c.arena + (sel * 16u) % (kArenaBytes - kArrayReach);
            return true;
        }
        if (p.rule == ptrFeedback || p.rule == ptrSelect) return keptBuffer(p, args, a);
        // Null: a call with a bad name must record the error without touching the pointer.
        if (((bad && !compiling()) || nullOk) && sel % 4 == 3) return true;
        const int64_t n = haveContext_ ? pointerElements(p, args) : 1;
        const int64_t bytes = n * (int64_t)p.elementSize;
        if (n < 0 || bytes > kMaxClientBytes) return false;
        // A draw past the work budget is skipped before its indices are made.
        if (p.rule == ptrElements && depValue(p, 0, args) > kWorkBudget - work_) return false;
        a->p = temporary((size_t)bytes, p.out ? 0xCD : sel);
        clientBytes_ += bytes;
        if (p.rule == ptrElements && haveContext_ && bytes > 0)
            fillIndices(a->p, depValue(p, 0, args), (uint32_t)depValue(p, 1, args), sel);
        if (p.rule == ptrCallLists)
            for (int64_t k = 0; k < bytes; k++) ((uint8_t *)a->p)[k] = (uint8_t)((k + sel) % 5);
        return true;
    }

    // While a list is compiled, calls store their client data whatever their names (the errors
    // come when the list runs), so a null pointer there is the caller's fault.
    // A failed query (inside glBegin/glEnd of a list compiled and executed) counts as compiling.
    bool compiling() { return listIndex() != 0; }

    static GLint listIndex() {
        GLint list = -1;
        glGetIntegerv(GL_LIST_INDEX, &list);
        glGetError();
        return list;
    }

    // A list that calls lists more than once makes a tree of calls up to 64 deep: a program
    // that asks for 2^64 list executions is the program's fault. While a list is compiled it
    // may call one list; outside, any number.
    bool listCallAllowed(const CallSpec &entry, const Arg *a) {
        const bool one = !strcmp(entry.name, "glCallList");
        const bool many = !strcmp(entry.name, "glCallLists");
        if (many && a[0].i > 64) return false;  // each name may run a chain of 64 lists
        if ((!one && !many) || !haveContext_) return true;
        const GLint compiling = listIndex();
        if (!compiling) return true;
        // A failed query (-1, inside glBegin/glEnd) is the list already being compiled: starting
        // the count again there let a list call lists twice.
        if (compiling != compiledList_ && compiling != -1)
            compiledList_ = compiling, listCalls_ = 0;
        if (listCalls_ > 0 || (many && a[0].i > 1)) return false;
        listCalls_++;
        return true;
    }

    // Vertices a call draws (element counts and evaluator meshes; other draws are small).
    static int64_t vertexWork(const CallSpec &entry, const Arg *a) {
        const auto span = [](int64_t from, int64_t to) { return to > from ? to - from + 1 : 1; };
        if (!strcmp(entry.name, "glDrawElements")) return a[1].i > 0 ? a[1].i : 0;
        if (!strcmp(entry.name, "glEvalMesh1")) return span(a[1].i, a[2].i);
        if (!strcmp(entry.name, "glEvalMesh2"))
            return 2 * span(a[1].i, a[2].i) * span(a[3].i, a[4].i);
        return 0;
    }

    // Work of one run of a call: calls on whole rectangles of pixels may cover the window (64 x
    // 64), any other about a vertex; and the vertices and image bytes it names.
    int64_t callWork(const CallSpec &entry, const Arg *a) const {
        static const char *const kPixelCalls[] = {"glClear",      "glAccum",      "glCopyPixels",
                                                  "glReadPixels", "glDrawPixels", "glBitmap",
                                                  "glCopyTex",    "glGetTexImage"};
        const int64_t image = imagePixels(entry, a) / 64 + clientBytes_ / 1024;
        for (const char *prefix : kPixelCalls)
            if (!strncmp(entry.name, prefix, strlen(prefix))) return 64 + image;
        return (4 + vertexWork(entry, a)) * wideFactor_ + image;
    }

    // Pixels of the image a call names by width, height and depth: row lengths shorter than
    // the width let a small client buffer stand for a huge image that a list still stores.
    static int64_t imagePixels(const CallSpec &entry, const Arg *a) {
        if (!strcmp(entry.name, "glViewport") || !strcmp(entry.name, "glScissor")) return 0;
        int64_t pixels = 1;
        bool sized = false;
        for (int k = 0; k < entry.paramCount; k++) {
            const char *name = entry.params[k].name;
            if (entry.params[k].kind != kSize ||
                (strcmp(name, "width") && strcmp(name, "height") && strcmp(name, "depth")))
                continue;
            const int64_t n = a[k].i < 0 ? 0 : a[k].i > 65536 ? 65536 : a[k].i;
            pixels *= n, sized = true;
        }
        return sized ? pixels : 0;
    }

    // A wide line or point covers up to its width in pixels across: once one was asked for,
    // every vertex may cost that much more.
    void noteWidth(const CallSpec &entry, const Arg *a) {
        if (strcmp(entry.name, "glLineWidth") && strcmp(entry.name, "glPointSize")) return;
        const double w = a[0].r;
        const int64_t factor = !(w <= 1024.0) ? 65 : w < 16.0 ? 1 : 1 + (int64_t)(w / 16.0);
        if (factor > wideFactor_) wideFactor_ = factor;
    }

    // Charges the call's work to the budget; false when it does not fit. A list call runs every
    // list it names, each maybe the head of a chain, and no list is longer than all compiled
    // calls together.
    bool chargeWork(const CallSpec &entry, const Arg *a) {
        if (!haveContext_) return true;
        const bool one = !strcmp(entry.name, "glCallList");
        const bool many = !strcmp(entry.name, "glCallLists");
        const bool compiling = listIndex() != 0;
        noteWidth(entry, a);
        const int64_t own = callWork(entry, a);
        int64_t work = own;
        if (one || many)
            work += (many ? (a[0].i > 0 ? a[0].i : 0) : 1) * (chained_ ? 64 : 1) * compiledWork_;
        if (work > kWorkBudget - work_) return false;
        work_ += work;
        if (compiling) {
            compiledWork_ += own;
            chained_ = chained_ || one || many;
        }
        return true;
    }

    // The vertex range of glDrawArrays stays inside the arrays.
    static void boundDraw(const CallSpec &entry, Arg *a) {
        if (strcmp(entry.name, "glDrawArrays")) return;
        if (a[1].i >= 0 && a[2].i > 0 && a[1].i + a[2].i > kArrayVertices)
            a[2].i = kArrayVertices - a[1].i;
    }

    void call(const CallSpec &entry) {
        storeCache() = &contexts_[current_].store;
        Arg a[kMaxParams] = {};
        bool bad = false;
        for (int k = 0; k < entry.paramCount; k++)
            if (entry.params[k].kind != kPointer) scalar(entry.params[k], &a[k], &bad);
        boundDraw(entry, a);
        if (!listCallAllowed(entry, a)) return;
        const bool nullOk =
            !strcmp(entry.name, "glTexImage1D") || !strcmp(entry.name, "glTexImage2D");
        bool skip = false;
        clientBytes_ = 0;
        for (int k = 0; k < entry.paramCount && !skip; k++)
            if (entry.params[k].kind == kPointer)
                skip = !clientBuffer(entry.params[k], a, &a[k], bad, nullOk);
        skip = skip || !chargeWork(entry, a);
        if (trace_) traceCall(entry, a, skip);
        if (!skip) entry.invoke(a);
        // Keeps the store modes of the context current for calls inside glBegin/glEnd.
        if (haveContext_ &&
            (!strncmp(entry.name, "glPixelStore", 12) || !strcmp(entry.name, "glPopClientAttrib")))
            currentStore(false), currentStore(true);
        for (void *p : temporary_) free(p);
        temporary_.clear();
        if (haveContext_) check(entry.name);
    }

    // With VEXA_FUZZ_TRACE set, each call is printed: the way to read a crashing input.
    static void traceCall(const CallSpec &entry, const Arg *a, bool skipped) {
        fprintf(stderr, "%s%s(", skipped ? "(skipped) " : "", entry.name);
        for (int k = 0; k < entry.paramCount; k++) {
            const ParamSpec &p = entry.params[k];
            if (k) fprintf(stderr, ", ");
            if (p.kind == kPointer)
                fprintf(stderr, "%p", a[k].p);
            else if (p.kind == kReal)
                fprintf(stderr, "%g", a[k].r);
            else if (p.kind == kEnum || p.kind == kBits)
                fprintf(stderr, "0x%llx", (unsigned long long)(uint32_t)a[k].i);
            else
                fprintf(stderr, "%lld", (long long)a[k].i);
        }
        fprintf(stderr, ")\n");
    }

    static void check(const char *name) {
        const GLenum e = glGetError();
        bool known = false;
        for (GLenum k : kErrors) known = known || e == k;
        if (!known) fail("glGetError returned an undefined code", name, (long)e);
        for (const auto &d : kDepths) {
            GLint depth = 0, max = 0;
            glGetIntegerv(d[0], &depth);
            glGetIntegerv(d[1], &max);
            if (depth < 0 || depth > max) fail("a stack depth is outside its limits", name, depth);
        }
        glGetError();  // the queries fail inside glBegin/glEnd
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Session(data, size).run();
    return 0;
}
