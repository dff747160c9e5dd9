// Device enumeration, the display-server device requests, cloning the driver accelerant and
// loading the accelerator library into a window's context.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ZDeviceLoader.h>
#include <host/AppServerLink.h>

#include <string>
#include <vector>

#include "raster/ScanlineRaster.h"
#include "raster/line.h"
#include "raster/point.h"
#include "raster/rasTriangle.h"
#include "window.h"
#include "window_test_support.h"

namespace {

const std::string kAccelRoot = VEXA_TEST_ACCEL_ROOT;
// Each variant is a directory of its own, laid out the same way inside, so a test chooses a
// library's behaviour by its search path alone: "ok" gives kAccelRoot + "/accel-ok".
std::string accelDir(const char *variant) { return kAccelRoot + "/accel-" + variant; }
std::string accelFile(const char *variant) {
    return accelDir(variant) + "/accelerants/libVoodoo.3da";
}

// Sets environment variables for one test and puts the old values back.
struct ScopedEnv {
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::string> unset;
    void set(const char *name, const char *value) {
        // The old value is copied into a string before the variable changes, because setenv and
        // unsetenv may invalidate the pointer getenv returned. A null value removes the variable.
        const char *old = getenv(name);
        if (old)
            saved.emplace_back(name, old);
        else
            unset.emplace_back(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // Going backwards matters when one name was set twice: the older value is written last and
        // stays.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            setenv(it->first.c_str(), it->second.c_str(), 1);
        // Removal comes after the restores, so a variable that had no value at first and was then
        // set twice, and is therefore in both lists, ends up removed.
        for (auto &name : unset) unsetenv(name.c_str());
    }
};

// ---- EnumerateDevices -------------------------------------------------------------------

struct Report {
    // Only the name is filled in for a device and only the four numbers for a mode; the rest stay
    // 0 or empty.
    bool device;  // a DeviceInfo call, else a VideoModeInfo call
    uint32_t color, depth, stencil, accum;
    std::string name;
};

// Stores the callbacks in the order they arrive, so a test can check that the device comes before
// its modes.
class RecordingWindow : public ZDirectGLWindow {
public:
    RecordingWindow() : ZDirectGLWindow(ZRect(0, 0, 31, 31), "devices", Z_TITLED_WINDOW, 0) {}
    std::vector<Report> reports;
    void DeviceInfo(uint32_t device, uint32_t monitor, const char *name, bool d, bool s,
                    bool a) override {
        EXPECT_EQ(device, 0u);
        EXPECT_EQ(monitor, 0u);
        EXPECT_TRUE(d && s && a);
        reports.push_back({true, 0, 0, 0, 0, name});
    }
    void VideoModeInfo(uint32_t device, uint32_t monitor, uint32_t mode, uint32_t color,
                       uint32_t depth, uint32_t stencil, uint32_t accum) override {
        EXPECT_EQ(device + monitor + mode, 0u);
        reports.push_back({false, color, depth, stencil, accum, ""});
    }
};

// Row r (1..16) of the software renderer's mode table.
Report modeRow(int r) {
    // Rows 1 to 8 and 9 to 16 share one pattern, where the bits of i switch depth, stencil and
    // accumulation on. Row 8 has i = 7 and so all three; row 15 has i = 6, which is stencil and
    // accumulation without depth.
    int i = (r - 1) % 8;
    return {false,
            r <= 8 ? 0x10006u : 0x20006u,
            (i & 1) ? 6u : 0u,
            (i & 2) ? 2u : 0u,
            (i & 4) ? 9u : 0u,
            ""};
}

struct EnumerateCase {
    uint32_t device, color, depth, stencil, accum;
    std::vector<int> rows;  // reported mode rows; empty: nothing at all is reported
};

using Devices = WindowTest;

TEST_F(Devices, EnumerationReportsTheSoftwareDeviceAndMatchingModes) {
    // The sizes asked for are minimums: depth 1 and depth 6 both match the modes with 6, and 7
    // matches none. The upper half of color must equal that of the mode, so 0x30000 finds nothing,
    // and its lower half is a minimum too: 6 passes, 8 does not.
    const EnumerateCase cases[] = {
        {0, 0x20000, 0, 0, 0, {9, 10, 11, 12, 13, 14, 15, 16}},
        {0, 0x10000, 0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {0, 0x10000, 1, 1, 1, {8}},
        {0, 0x10000, 6, 0, 0, {2, 4, 6, 8}},
        {0, 0x20006, 0, 2, 9, {15, 16}},
        {0, 0x20000, 300, 0, 256, {9, 10, 11, 12, 13, 14, 15, 16}},  // above 255 asks nothing
        {0, 0x10000, 7, 0, 0, {}},
        {0, 0x10008, 0, 0, 0, {}},
        {0, 0x00006, 0, 0, 0, {}},
        {0, 0x30000, 0, 0, 0, {}},
        {1, 0x20000, 0, 0, 0, {}},
    };
    RecordingWindow win;
    for (const EnumerateCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "device " << c.device << " color 0x" << std::hex << c.color << std::dec
                     << " " << c.depth << "/" << c.stencil << "/" << c.accum);
        // One window serves all the cases, so reports of the previous request have to go first.
        win.reports.clear();
        win.EnumerateDevices(c.device, c.color, c.depth, c.stencil, c.accum);
        // When no mode fits, even the device itself goes unreported.
        if (c.rows.empty()) {
            EXPECT_TRUE(win.reports.empty());
            continue;
        }
        // One device report comes before the modes. This has to stop the test on failure, as the
        // lines below index into the list.
        ASSERT_EQ(win.reports.size(), c.rows.size() + 1);
        EXPECT_TRUE(win.reports[0].device);
        EXPECT_EQ(win.reports[0].name, "Software");
        for (size_t i = 0; i < c.rows.size(); i++) {
            Report want = modeRow(c.rows[i]), got = win.reports[i + 1];
            EXPECT_FALSE(got.device);
            EXPECT_EQ(got.color, want.color) << "row " << c.rows[i];
            EXPECT_EQ(got.depth, want.depth) << "row " << c.rows[i];
            EXPECT_EQ(got.stencil, want.stencil) << "row " << c.rows[i];
            EXPECT_EQ(got.accum, want.accum) << "row " << c.rows[i];
        }
    }
    // The global function of the same name is expected to report nothing to the window, even for
    // the request that yields eight modes through the method.
    win.reports.clear();
    ::EnumerateDevices(&win, 0, 0x20000, 0, 0, 0);
    EXPECT_TRUE(win.reports.empty());
}

TEST_F(Devices, DeviceListStartsWithTheSoftwareDevice) {
    RecordingWindow win;  // builds the list if no window did before
    ASSERT_GE(DeviceListCount(), 1);
    EXPECT_STREQ(DeviceListPath(0), "");
    // An index equal to the count is the first one out of range and must give null, so callers can
    // also walk the list up to null.
    EXPECT_EQ(DeviceListPath(DeviceListCount()), nullptr);
}

TEST_F(Devices, OffscreenScreenDescribesOneDeviceWithItsModes) {
    ASSERT_TRUE(zhost_use_offscreen_screen(200, 100, Z_RGB16));
    ZScreenDevice d = zhost_screen_device();
    EXPECT_STRNE(d.name, "");
    ASSERT_GE(d.mode_count, 2);
    ASSERT_LE(d.mode_count, ZHOST_MAX_SCREEN_MODES);
    // The first mode is the one the screen was opened with; the others keep its width and differ
    // in pixel format.
    EXPECT_EQ(d.modes[0].width, 200);
    EXPECT_EQ(d.modes[0].height, 100);
    EXPECT_EQ(d.modes[0].pixel_format, (uint32_t)Z_RGB16);
    for (int i = 1; i < d.mode_count; i++) {
        EXPECT_NE(d.modes[i].pixel_format, (uint32_t)Z_RGB16);
        EXPECT_EQ(d.modes[i].width, 200);
    }
}

// ---- Display-server device requests -----------------------------------------------------

struct Reply {
    int32_t status;
    std::string block;
};

// Sends one request and reads the full reply. On the wire a reply is a 4-byte status and, only
// when that is Z_OK, a 4-byte length and that many bytes. Reading a length after an error status
// would wait on or take data that isn't part of the reply.
Reply ask(int32_t code, int32_t screen) {
    _ZAppServerLink_ link;
    link.session->swrite_l(code);
    link.session->swrite_l(screen);
    // The request has to be sent off before the first read, or there is nothing to answer.
    link.session->sync();
    Reply r{};
    EXPECT_EQ(link.session->sread(4, &r.status), 4u);
    if (r.status == Z_OK) {
        int32_t length = -1;
        EXPECT_EQ(link.session->sread(4, &length), 4u);
        r.block.resize((size_t)length);
        EXPECT_EQ(link.session->sread((size_t)length, &r.block[0]), (size_t)length);
    }
    // Starting from 'x' shows that a read beyond the reply also clears the byte asked for, besides
    // returning 0.
    char extra = 'x';
    EXPECT_EQ(link.session->sread(1, &extra), 0u);  // nothing beyond the reply
    EXPECT_EQ(extra, 0);
    return r;
}

// InitClone leaves its results in globals that outlive a test, so they are put back here. Without
// this, a later test would find a driver already cloned, or pointers into an image that has been
// unloaded.
struct DriverInstalled : Devices {
    void TearDown() override {
        zhost_install_driver_accelerant(nullptr, nullptr, 0);
        if (addon_image > 0) unload_add_on(addon_image);
        addon_image = -1;
        // While this is 1, InitClone returns at once and loads nothing.
        isCloned = 0;
        m_gah = nullptr;
        acquireEngine = releaseEngine = fillRectangle = syncToToken = nullptr;
        memset(&info, 0, sizeof(info));
    }
};

TEST_F(DriverInstalled, ServerAnswersDeviceRequests) {
    EXPECT_EQ(ask(ZSERVER_GET_DRIVER_PATH, 0).status, Z_ENTRY_NOT_FOUND);
    EXPECT_EQ(ask(ZSERVER_GET_CLONE_INFO, 0).status, Z_ENTRY_NOT_FOUND);
    // The clone data has a zero byte in the middle, so its length is passed separately; treating
    // it as a C string would cut it to 3 bytes.
    zhost_install_driver_accelerant("/some/driver", "abc\0def", 7);
    Reply path = ask(ZSERVER_GET_DRIVER_PATH, 0);
    EXPECT_EQ(path.status, Z_OK);
    // The comparison includes the length, so the path must arrive as 12 bytes without a
    // terminating zero.
    EXPECT_EQ(path.block, "/some/driver");
    Reply clone = ask(ZSERVER_GET_CLONE_INFO, 0);
    EXPECT_EQ(clone.status, Z_OK);
    EXPECT_EQ(clone.block, std::string("abc\0def", 7));
    EXPECT_NE(ask(ZSERVER_GET_DRIVER_PATH, 1).status, Z_OK);
    EXPECT_NE(ask(1234, 0).status, Z_OK);
}

struct CloneCase {
    const char *what;
    std::string path;  // empty: no driver installed
    std::string data;
    bool cloned;
};

TEST_F(DriverInstalled, InitCloneLoadsOnlyADriverThatClones) {
    // Each failing row stops at a later or different step: nothing to load, a driver that rejects
    // the data, a missing hook, a failing hook lookup, a file that isn't there, and a path of 401
    // characters.
    const CloneCase cases[] = {
        {"no driver", "", "", false},
        {"clones", accelFile("ok"), "clone-me", true},
        {"refuses the data", accelFile("ok"), "wrong data", false},
        {"no clone hook", accelFile("nosymbol"), "clone-me", false},
        {"no hook lookup", accelFile("fails"), "clone-me", false},
        {"missing file", accelDir("ok") + "/none.3da", "clone-me", false},
        {"path too long", "/" + std::string(400, 'p'), "clone-me", false},
    };
    for (const CloneCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand so that each case starts with no driver, no image and isCloned at 0.
        TearDown();
        if (!c.path.empty())
            zhost_install_driver_accelerant(c.path.c_str(), c.data.data(), c.data.size());
        EXPECT_EQ(InitClone(), c.cloned);
        // The flag records that an attempt was made, not that it worked. After a refusal the first
        // call gives false and the next gives true, so success has to be read from addon_image or
        // m_gah.
        EXPECT_EQ(isCloned, 1);
        EXPECT_TRUE(InitClone());  // later calls answer at once
        if (c.cloned) {
            EXPECT_GT(addon_image, 0);
            EXPECT_STREQ(info.addon_path, c.path.c_str());
            EXPECT_NE(m_gah, nullptr);
            EXPECT_NE(acquireEngine, nullptr);
            EXPECT_NE(releaseEngine, nullptr);
            EXPECT_NE(fillRectangle, nullptr);
            EXPECT_NE(syncToToken, nullptr);
        } else {
            EXPECT_EQ(addon_image, -1);
            EXPECT_EQ(m_gah, nullptr);  // never left pointing into an unloaded image
            EXPECT_EQ(acquireEngine, nullptr);
            EXPECT_EQ(fillRectangle, nullptr);
        }
    }
}

TEST_F(DriverInstalled, InitCloneDebugMessages) {
    ScopedEnv env;
    // Set before InitClone runs, since the messages are only expected with this switch. env is a
    // local, so the old value is back before TearDown.
    env.set("ZGL_DEBUG_DEVICES", "1");
    std::string path = accelFile("ok");
    zhost_install_driver_accelerant(path.c_str(), "clone-me", 8);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(InitClone());
    std::string out = testing::internal::GetCapturedStderr();
    const std::string expected[] = {
        "ZWindowScreen::InitClone() begins...\n",
        "info.addon_path ->" + path + "<-\n",
        "got 8 bytes of clone data\n",
        "addon_image ok \n",
        "get_image_symbol ok \n",
        "clone_accelerant ok \n",
        "ZWindowScreen::InitClone() freeing clone info\n",
        "ZWindowScreen::InitClone() returns 0 (0x00000000)\n  ->",
        "acquireEngine = ",
        "syncToToken = ",
    };
    // Each text is searched for from the end of the previous match, which checks the order while
    // allowing other output in between. A missing text leaves the position alone, so the later
    // ones are still checked.
    size_t at = 0;
    for (const std::string &line : expected) {
        size_t found = out.find(line, at);
        EXPECT_NE(found, std::string::npos) << line;
        if (found != std::string::npos) at = found + line.size();
    }
}

// ---- InitializeAccelerator --------------------------------------------------------------

int32_t *accelCounter(const char *name) {
    // Looks up a data symbol in the loaded accelerator and gives null if no library is loaded or
    // the name isn't found. Callers dereference the result directly, so they first assert that
    // accelerator_image is positive. The address is good only while the image stays loaded.
    void *p = nullptr;
    if (accelerator_image <= 0 ||
        get_image_symbol(accelerator_image, name, Z_SYMBOL_TYPE_DATA, &p) != Z_OK)
        return nullptr;
    return (int32_t *)p;
}

// Opens a real window under a chosen environment and keeps what InitializeGL printed. Tests that
// open several windows in a loop call TearDown themselves and then set win to null.
struct Accelerator : Devices {
    ZDirectGLWindow *win = nullptr;
    __glContextRec *ctx = nullptr;
    TestColorBuffers buffers;
    ScopedEnv env;
    std::string out;

    // Opens a 32 x 32 window with the add-on directories set to `addonPath`.
    void open(const std::string &addonPath, const char *softwareOnly = nullptr) {
        // The environment comes before the window and InitializeGL, which act on it. A null
        // softwareOnly removes that variable instead of leaving an inherited value in force.
        env.set("ZHOST_ADDON_PATH", addonPath.c_str());
        env.set("ZGL_SOFTWARE_ONLY", softwareOnly);
        env.set("ZGL_DEBUG_DEVICES", "1");
        win = new ZDirectGLWindow(ZRect(0, 0, 31, 31), "accel", Z_TITLED_WINDOW, 0);
        testing::internal::CaptureStderr();
        status_t status = win->InitializeGL(0, 0x20000 | 8, 1, 0, 0);
        out = testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, 0);
        // The context must be current before currentContext can return it, and the buffers are
        // attached to that context.
        win->MakeCurrent();
        ctx = currentContext();
        buffers.attach(ctx);
    }
    void TearDown() override {
        // Makes the framework's own call harmless after a test has already torn down by hand and
        // cleared win.
        if (!win) return;
        // The buffers leave the context while it still exists; deleting the window comes last.
        buffers.detach(ctx);
        win->ReleaseCurrent();
        delete win;
    }
    std::string str(GLenum name) { return (const char *)glGetString(name); }
    bool printed(const char *text) { return out.find(text) != std::string::npos; }

    // Covers the lower-left half of the 32 x 32 window in white, so (4, 4) is inside and (28, 28)
    // keeps the clear value. The closing glFinish also exercises the finish slot.
    void drawTriangle() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(-1, 1);
        glEnd();
        glFinish();
    }
    GLuint pixel(int x, int y) {
        GLuint p = 0;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
        return p;
    }
    // The context is the software renderer's: names, slots and pixels.
    void expectSoftware() {
        // Names alone wouldn't prove it, so this checks the slots by address as well and then
        // draws. A slot still pointing into a failed library would show up in one of the two.
        EXPECT_EQ(str(GL_RENDERER), "V4.1 Software Software");
        EXPECT_EQ(str(GL_EXTENSIONS), "GL_EXT_abgr GL_EXT_ABGR GL_ARB_multitexture ");
        EXPECT_EQ(ctx->info.hwRenderer, nullptr);
        EXPECT_EQ(ctx->info.hwGeometry, nullptr);
        EXPECT_FALSE(ctx->buffer.ColorFrontHardware);
        EXPECT_EQ(ctx->procs.triangleFillFrontUnordered, rasDrawTriangleFillFrontUnordered);
        EXPECT_EQ(ctx->procs.pointUnordered, rasRenderPoint);
        EXPECT_EQ(ctx->procs.finish, nullptr);
        drawTriangle();
        EXPECT_EQ(pixel(4, 4), 0xFFFFFFFFu);
        EXPECT_EQ(pixel(28, 28), 0u);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
};

TEST_F(Accelerator, WithoutTheLibraryTheContextStaysSoftware) {
    open(kAccelRoot + "/no-such-dir");
    EXPECT_LT(accelerator_image, 0);
    EXPECT_TRUE(printed("Unable to load standalone accelerator library. \n"));
    EXPECT_FALSE(printed("Accelerator library loaded."));
    expectSoftware();
}

TEST_F(Accelerator, LibraryInTheWorkingDirectoryIsNotLoaded) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(accelDir("ok").c_str()), 0);  // holds accelerants/libVoodoo.3da
    open("");                                     // no add-on directories at all
    // Put back right after open. A failed ASSERT inside open leaves only open, so this still runs
    // and later tests keep their directory.
    EXPECT_EQ(chdir(cwd), 0);
    EXPECT_LT(accelerator_image, 0);
    expectSoftware();
}

TEST_F(Accelerator, SoftwareOnlySwitch) {
    // Setting the variable isn't what counts: "0" loads the library just as an unset variable
    // does, while "1" and "10" both prevent it.
    const struct {
        const char *value;
        bool loads;
    } cases[] = {{"1", false}, {"10", false}, {"0", true}, {nullptr, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        // The image number is a global that survives the window, so it is cleared to make the
        // check below speak for this round only.
        accelerator_image = 0;
        open(accelDir("ok"), c.value);
        EXPECT_EQ(accelerator_image > 0, c.loads);
        EXPECT_EQ(printed("Accelerator library loaded. \n"), c.loads);
        EXPECT_EQ(str(GL_RENDERER), c.loads ? "V4.1 Software TestBoard" : "V4.1 Software Software");
        TearDown();
        win = nullptr;
    }
}

TEST_F(Accelerator, LibraryTakesOverItsSlotsAndNamesTheRenderer) {
    env.set("ZGL_DEBUG_DRIVER", "3");
    // The list is separated by colons, and a directory that doesn't exist must not end the search.
    open("/nonexistent:" + accelDir("ok"));
    ASSERT_GT(accelerator_image, 0);
    EXPECT_EQ(*accelCounter("test_accel_debug_driver"), 3);  // levels are read before the call
    EXPECT_TRUE(printed("Accelerator library loaded. \n"));
    EXPECT_TRUE(printed("m_gah "));
    EXPECT_TRUE(printed("Accelerator initialized. \n"));
    EXPECT_EQ(*accelCounter("test_accel_flags"), 1);
    // This symbol holds a context pointer and not a number, hence the cast of the address before
    // reading it.
    EXPECT_EQ(*(__glContextRec **)accelCounter("test_accel_context"), ctx);
    EXPECT_EQ(str(GL_RENDERER), "V4.1 Software TestBoard");
    EXPECT_EQ(str(GL_EXTENSIONS), "GL_EXT_abgr GL_EXT_ABGR GL_ARB_multitexture ");

    // The software back end filled only the slots the library left empty.
    using TriProc = void (*)(__glContextRec *, GLint, GLint, GLint);
    using PtProc = void (*)(__glContextRec *, GLint);
    // The two symbols looked up are functions that return the library's drawing routines. Each is
    // called once to get the address that the slot is compared with.
    void *entry = nullptr;
    ASSERT_EQ(
        get_image_symbol(accelerator_image, "test_accel_triangle_proc", Z_SYMBOL_TYPE_TEXT, &entry),
        Z_OK);
    TriProc accelTriangle = (TriProc)((void *(*)())entry)();
    ASSERT_EQ(
        get_image_symbol(accelerator_image, "test_accel_point_proc", Z_SYMBOL_TYPE_TEXT, &entry),
        Z_OK);
    PtProc accelPoint = (PtProc)((void *(*)())entry)();
    EXPECT_EQ(ctx->procs.triangleFillFrontUnordered, accelTriangle);
    EXPECT_EQ(ctx->procs.pointUnordered, accelPoint);
    EXPECT_EQ(ctx->procs.triangleFillFront, rasTriangleFallbackFillFront);
    EXPECT_EQ(ctx->procs.triangleFillBackUnordered, rasDrawTriangleFillBackUnordered);
    EXPECT_EQ(ctx->procs.lineUnordered, __glRenderLineUnordered);
    EXPECT_EQ(ctx->procs.depthFunc, nullptr);  // not a rasterization slot

    // Its slots are the ones called.
    int32_t *triangles = accelCounter("test_accel_triangles");
    int32_t *points = accelCounter("test_accel_points");
    int32_t *finishes = accelCounter("test_accel_finishes");
    // The counts live in the library and may not start at 0, so only differences from these
    // readings are checked.
    int32_t t0 = *triangles, p0 = *points, f0 = *finishes;
    drawTriangle();
    EXPECT_EQ(*triangles, t0 + 1);
    EXPECT_EQ(*finishes, f0 + 1);
    EXPECT_EQ(pixel(4, 4), 0u);  // drawn by the library, not into the software buffer
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glVertex2f(0.5f, 0.5f);
    glEnd();
    EXPECT_EQ(*points, p0 + 2);

    // Leaving feedback mode gives the library its slots back.
    GLfloat fb[64];
    // Switching to feedback and back replaces the drawing slots for a while. The count then rises
    // by exactly one for the next triangle, so the library's routine is the one in use again.
    glFeedbackBuffer(64, GL_2D, fb);
    glRenderMode(GL_FEEDBACK);
    glRenderMode(GL_RENDER);
    EXPECT_EQ(ctx->procs.triangleFillFrontUnordered, accelTriangle);
    drawTriangle();
    EXPECT_EQ(*triangles, t0 + 2);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Accelerator, BrokenLibraryLeavesAWorkingSoftwareContext) {
    // Both libraries load, so the image number is positive, but one has no entry point and the
    // other's initialization reports failure. The context must then look exactly as if no library
    // had been found.
    const struct {
        const char *variant, *message;
    } cases[] = {
        {"nosymbol", "Error finding _AcceleratorInit entry point. \n"},
        {"fails", "Accelerator initization failed. \n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant);
        open(accelDir(c.variant));
        EXPECT_GT(accelerator_image, 0);
        EXPECT_TRUE(printed("Accelerator library loaded. \n"));
        EXPECT_TRUE(printed(c.message));
        EXPECT_FALSE(printed("Accelerator initialized."));
        expectSoftware();
        TearDown();
        win = nullptr;
    }
}

TEST_F(Accelerator, DriverAccelerantIsAskedForItsInitHookOnly) {
    std::string path = accelFile("ok");
    zhost_install_driver_accelerant(path.c_str(), "clone-me", 8);
    // Forces a real clone attempt, since an earlier call in the same process may have left the
    // flag at 1 and InitClone would return without loading.
    isCloned = 0;
    ASSERT_TRUE(InitClone());
    // No accelerator library can be found here, so the cloned driver is the only candidate. Its
    // hook is looked up and printed, and the context still stays with the software renderer.
    open(kAccelRoot + "/no-such-dir");
    EXPECT_TRUE(printed("Unable to load standalone accelerator library. \n"));
    EXPECT_TRUE(printed("Z_3D_INIT_ACCELERANT = "));
    expectSoftware();
    // This fixture's TearDown handles only the window, so the driver globals are reset here. The
    // pointers are cleared along with the image they point into, and isCloned goes back to 0 so
    // that the next InitClone does its work.
    zhost_install_driver_accelerant(nullptr, nullptr, 0);
    unload_add_on(addon_image);
    addon_image = -1;
    m_gah = nullptr;
    acquireEngine = releaseEngine = fillRectangle = syncToToken = nullptr;
    isCloned = 0;
}

}  // namespace
