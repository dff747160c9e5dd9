// Every entry point that takes an enum, called with each constant value its parameter does not
// accept, and every size parameter given -1: each call must record the error OpenGL 1.1 names
// and leave every state glGet reports as it was.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "fuzz/gl_calls.h"
#include "gl_fixture.h"

using namespace glcalls;

namespace {

// Values glGet* reports for every constant used as a name, and the per-object queries.
std::vector<GLfloat> snapshot(const std::vector<uint32_t> &names) {
    // The same names always give the same length and order, which lets callers compare two
    // snapshots as raw bytes.
    std::vector<GLfloat> s;
    GLfloat v[16];
    auto take = [&](int n) { s.insert(s.end(), v, v + n); };
    for (uint32_t name : names) {
        // Zeroing first gives entries that a query leaves unwritten, or a name it rejects, the
        // same value in both snapshots.
        memset(v, 0, sizeof v);
        glGetFloatv(name, v);
        take(16);
    }
    for (GLenum light = GL_LIGHT0; light < GL_LIGHT0 + 8; light++)
        for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION, GL_SPOT_DIRECTION,
                         GL_SPOT_EXPONENT, GL_SPOT_CUTOFF, GL_CONSTANT_ATTENUATION})
            memset(v, 0, sizeof v), glGetLightfv(light, p, v), take(4);
    for (GLenum face : {GL_FRONT, GL_BACK})
        for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS})
            memset(v, 0, sizeof v), glGetMaterialfv(face, p, v), take(4);
    for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D})
        for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                         GL_TEXTURE_WRAP_T, GL_TEXTURE_BORDER_COLOR, GL_TEXTURE_PRIORITY})
            memset(v, 0, sizeof v), glGetTexParameterfv(target, p, v), take(4);
    for (GLenum p : {GL_TEXTURE_ENV_MODE, GL_TEXTURE_ENV_COLOR})
        memset(v, 0, sizeof v), glGetTexEnvfv(GL_TEXTURE_ENV, p, v), take(4);
    for (GLenum coord : {GL_S, GL_T, GL_R, GL_Q})
        for (GLenum p : {GL_TEXTURE_GEN_MODE, GL_OBJECT_PLANE, GL_EYE_PLANE})
            memset(v, 0, sizeof v), glGetTexGenfv(coord, p, v), take(4);
    // Many of the names are not valid for glGetFloatv and record an error. It is drained here so
    // that the next glGetError reports on the call being tested.
    while (glGetError() != GL_NO_ERROR) {}
    return s;
}

// Calls whose accepted default would start a mode the sweep must not enter.
const std::set<std::string> kModal = {"glBegin", "glNewList", "glRenderMode", "glEnd", "glEndList"};

struct BadArgumentSweep : GLContextTest {
    std::vector<uint32_t> allValues;
    // One buffer of 1,048,576 bytes stands in for any pointer argument, whether the call reads or
    // writes through it.
    std::vector<unsigned char> scratch = std::vector<unsigned char>(1 << 20);
    void SetUp() override {
        GLContextTest::SetUp();
        // The set drops constants that belong to several groups, so each value is tried once per
        // parameter.
        std::set<uint32_t> seen;
        for (int c = 0; c < callCount(); c++)
            for (int k = 0; k < calls()[c].paramCount; k++)
                if (const GroupSpec *g = calls()[c].params[k].group)
                    if (g->values) seen.insert(g->values, g->values + g->count);
        allValues.assign(seen.begin(), seen.end());
    }

    // Arguments OpenGL accepts: the first value of each group, small sizes, a big buffer.
    void defaults(const CallSpec &entry, Arg *a) {
        for (int k = 0; k < entry.paramCount; k++) {
            const ParamSpec &p = entry.params[k];
            const std::string name = p.name;
            // All three members are reset, so kinds without a case below are still passed defined
            // values.
            a[k] = Arg{0, 1.0, nullptr};
            switch (p.kind) {
            // A group without a value list has no first value to take, so GL_LINE_WIDTH is used.
            case kEnum: a[k].i = p.group->values ? p.group->values[0] : GL_LINE_WIDTH; break;
            case kBits: a[k].i = GL_COLOR_BUFFER_BIT; break;
            case kBool: a[k].i = GL_TRUE; break;
            case kSize: a[k].i = 1; break;
            // A component count of 4 is accepted by the vertex, colour and texture coordinate
            // pointer calls alike.
            case kSmall: a[k].i = name == "size" ? 4 : 0; break;
            case kInt:
                // Zero is not a valid display list name, hence 1. An evaluator needs a positive
                // order and a stride no smaller than its component count, which 4 covers for up to
                // four components.
                a[k].i = name == "list"                             ? 1
                         : name.find("stride") != std::string::npos ? 4
                         : name.find("order") != std::string::npos  ? 2
                                                                    : 0;
                break;
            // The upper bounds must differ from the lower ones, which stay at 1.0: glMap1 and
            // glMap2 reject an empty domain, and glFrustum rejects equal near and far planes.
            case kReal: a[k].r = name == "u2" || name == "v2" || name == "zFar" ? 2.0 : 1.0; break;
            case kPointer: a[k].p = scratch.data(); break;
            default: break;
            }
        }
    }

    // Runs the accepted call (unless modal) and returns the error it records.
    GLenum accepted(const CallSpec &entry, const Arg *a) {
        // Modal calls are not run here, and reporting no error makes failuresOf insist on the
        // expected error alone.
        if (kModal.count(entry.name)) return GL_NO_ERROR;
        entry.invoke(a);
        return glGetError();
    }
};

// One parameter swept: every value the call gives an unexpected answer to.
std::string failuresOf(const CallSpec &entry, int k, GLenum allowedToo, GLenum expected,
                       const std::vector<int64_t> &values, Arg *a) {
    std::string out;
    int count = 0;
    // The swept argument is put back at the end, so the caller's array leaves as it came.
    const int64_t keep = a[k].i;
    for (int64_t v : values) {
        a[k].i = v;
        entry.invoke(a);
        const GLenum e = glGetError();
        // Only the first error is judged. Anything still recorded is dropped so that it cannot be
        // blamed on the next value.
        while (glGetError() != GL_NO_ERROR) {}
        // If the accepted arguments already raise an error, that error is allowed too, since it
        // may be found before the bad value. The counter moves only on a failure, so all failures
        // are counted but three are printed: ten give three lines and "7 more".
        if (e != expected && (allowedToo == GL_NO_ERROR || e != allowedToo) && count++ < 3) {
            char line[160];
            snprintf(line, sizeof line, "%s %s=0x%llx: error 0x%x, wanted 0x%x\n", entry.name,
                     entry.params[k].name, (unsigned long long)v, e, expected);
            out += line;
        }
    }
    a[k].i = keep;
    if (count > 3) out += "  ... " + std::to_string(count - 3) + " more\n";
    return out;
}

}  // namespace

TEST_F(BadArgumentSweep, EveryEnumParameterRejectsEveryOtherValue) {
    const std::vector<uint32_t> names = allValues;
    std::string failures;
    for (int c = 0; c < callCount(); c++) {
        const CallSpec &entry = calls()[c];
        for (int k = 0; k < entry.paramCount; k++) {
            const ParamSpec &p = entry.params[k];
            // Without a value list there is nothing to tell good values from bad, so the parameter
            // is skipped.
            if (p.kind != kEnum || !p.group->values) continue;
            Arg a[kMaxParams];
            defaults(entry, a);
            // The accepted call must run before the first snapshot. It may change state, and
            // afterwards that would look like damage done by a rejected call.
            const GLenum plain = accepted(entry, a);
            std::vector<int64_t> bad;
            for (uint32_t v : allValues)
                if (!inGroup(p.group, v)) bad.push_back(v);
            // One large value is added to those collected from the groups.
            bad.push_back(0x7FFFFFFF);
            // OpenGL 1.1 names GL_INVALID_VALUE for a bad internal format; the multitexture
            // extension names no error for a glMultiTexCoord target outside the units.
            const GLenum expected = !strcmp(p.name, "internalformat")             ? GL_INVALID_VALUE
                                    : !strncmp(entry.name, "glMultiTexCoord", 15) ? GL_NO_ERROR
                                                                                  : GL_INVALID_ENUM;
            const std::vector<GLfloat> before = snapshot(names);
            failures += failuresOf(entry, k, plain, expected, bad, a);
            const std::vector<GLfloat> after = snapshot(names);
            if (memcmp(before.data(), after.data(), before.size() * sizeof(GLfloat)))
                failures += std::string(entry.name) + " " + p.name + ": the state changed\n";
        }
    }
    // Failures are gathered into one string so that a single run lists them for all entry points.
    EXPECT_EQ(failures, "");
}

TEST_F(BadArgumentSweep, EverySizeParameterRejectsMinusOne) {
    const std::vector<uint32_t> names = allValues;
    std::string failures;
    for (int c = 0; c < callCount(); c++) {
        const CallSpec &entry = calls()[c];
        for (int k = 0; k < entry.paramCount; k++) {
            const ParamSpec &p = entry.params[k];
            // Every kSize parameter counts. Of the kSmall ones, "first", "size" and names starting
            // with i or j are left out; the last kind includes the grid indices of glEvalMesh,
            // which may be negative.
            const bool size =
                p.kind == kSize || (p.kind == kSmall && strcmp(p.name, "first") &&
                                    strcmp(p.name, "size") && p.name[0] != 'i' && p.name[0] != 'j');
            // Modal calls are skipped altogether here, whereas the enum sweep still passes them
            // bad values and leaves out only the accepted call.
            if (!size || kModal.count(entry.name)) continue;
            Arg a[kMaxParams];
            defaults(entry, a);
            const GLenum plain = accepted(entry, a);
            const std::vector<GLfloat> before = snapshot(names);
            // As in the enum sweep, an error that the accepted arguments already raise is allowed
            // in place of GL_INVALID_VALUE.
            failures += failuresOf(entry, k, plain, GL_INVALID_VALUE, {-1}, a);
            const std::vector<GLfloat> after = snapshot(names);
            if (memcmp(before.data(), after.data(), before.size() * sizeof(GLfloat)))
                failures += std::string(entry.name) + " " + p.name + ": the state changed\n";
        }
    }
    EXPECT_EQ(failures, "");
}

// The fuzzer passes glGet*v a buffer of exactly getCount values: a name that writes more would
// be reported as an overrun of the library, one that writes fewer goes unchecked.
TEST_F(BadArgumentSweep, EveryQueryWritesTheCountTheFuzzerAllows) {
    ASSERT_TRUE(ctx->info.apiContext);  // the 1.2 and 1.3 names answer too
    std::string failures;
    for (uint32_t name = 0; name < 0x10000; name++) {
        // Each slot starts with a marker value, so the slots that still hold it after the query
        // show what was not written.
        const double unset = -12345.5;
        double v[64];
        for (double &x : v) x = unset;
        glGetDoublev(name, v);
        // Names that the library rejects have no count to check.
        if (glGetError() != GL_NO_ERROR) continue;
        // The scan runs down from the end and stops at the last changed slot, so a query that
        // writes four values leaves 4 here.
        int written = 64;
        while (written > 0 && v[written - 1] == unset) written--;
        // A difference either way is reported, whether the query wrote more or fewer values than
        // getCount gives.
        if (written != getCount(name)) {
            char line[48];
            snprintf(line, sizeof line, "0x%04X: %d values\n", (unsigned)name, written);
            failures += line;
        }
    }
    EXPECT_EQ(failures, "");
}

// The fuzzer sizes a glReadPixels buffer with imageBytes: every format and type the library
// accepts, the packed ones included, must write no byte past that size.
TEST_F(BadArgumentSweep, EveryImageWriteStaysInsideTheFuzzersImageSize) {
    const GLenum formats[] = {GL_RED,          GL_GREEN, GL_BLUE,      GL_ALPHA,
                              GL_RGB,          GL_RGBA,  GL_LUMINANCE, GL_LUMINANCE_ALPHA,
                              GL_BGR,          GL_BGRA,  GL_ABGR_EXT,  GL_DEPTH_COMPONENT,
                              GL_STENCIL_INDEX};
    std::vector<GLenum> types = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT,
                                 GL_INT,  GL_UNSIGNED_INT,  GL_FLOAT, GL_BITMAP};
    // The packed types have consecutive enum values in two runs, five here and seven in the next
    // loop. With the eight plain types that makes 20, tried with 13 formats under two pack
    // settings, or 520 reads.
    for (GLenum t = GL_UNSIGNED_BYTE_3_3_2; t <= GL_UNSIGNED_INT_10_10_10_2; t++)
        types.push_back(t);
    for (GLenum t = GL_UNSIGNED_BYTE_2_3_3_REV; t <= GL_UNSIGNED_INT_2_10_10_10_REV; t++)
        types.push_back(t);
    // The first entry packs rows tightly, and the second gives every setting a nonzero value so
    // that the row length, the skips and the padding enter the size together.
    const PixelStore modes[] = {{0, 0, 0, 1}, {7, 1, 2, 8}};
    std::string failures;
    for (const PixelStore &m : modes)
        for (GLenum format : formats)
            for (GLenum type : types) {
                glPixelStorei(GL_PACK_ROW_LENGTH, m.rowLength);
                glPixelStorei(GL_PACK_SKIP_ROWS, m.skipRows);
                glPixelStorei(GL_PACK_SKIP_PIXELS, m.skipPixels);
                glPixelStorei(GL_PACK_ALIGNMENT, m.alignment);
                // A tightly packed 5 by 3 image of RGBA floats takes 5 * 16 * 3 = 240 bytes, so
                // 4096 leaves room for an overrun to land inside the buffer, where the fill byte
                // reveals it.
                std::vector<unsigned char> out(4096, 0xCD);
                glReadPixels(0, 0, 5, 3, format, type, out.data());
                // A format and type that do not go together record an error. If nothing was
                // written, the scan below ends at 0 and the pair passes.
                while (glGetError() != GL_NO_ERROR) {}
                const int64_t allowed = imageBytes(5, 3, format, type, m);
                int64_t last = (int64_t)out.size();
                while (last > 0 && out[last - 1] == 0xCD) last--;
                // Writing less than the computed size is accepted; only a byte beyond it counts as
                // a failure.
                if (last > allowed) {
                    char line[80];
                    snprintf(line, sizeof line, "0x%04X 0x%04X: %lld bytes, %lld allowed\n",
                             (unsigned)format, (unsigned)type, (long long)last, (long long)allowed);
                    failures += line;
                }
            }
    EXPECT_EQ(failures, "");
}
