// libOSMesa.so.8 as its clients use it: linked against it alone, GL names looked up in it.
#include <GL/osmesa.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Checks libOSMesa through its public calls: context creation, make-current, pixel store, queries,
// depth readback, sharing, threads and name lookup. Several tests rely on Current, which creates a
// context together with a zeroed pixel buffer and makes it current on the calling thread for the
// length of a scope. Its destructor destroys the context before the pixels are freed, so the
// context does not outlive its memory. Tests of refused input create their contexts directly,
// because Current expects creation and make-current to succeed.
struct Current {
    OSMesaContext ctx;
    std::vector<unsigned char> pixels;
    // The 64 spare bytes give room for a longer row length set later. A 4 by 3 RGBA picture needs
    // 48 bytes, but 60 once PixelStoreAndQueries makes rows five pixels long.
    Current(GLenum format, int w, int h, int bytes = 4)
        : ctx(OSMesaCreateContext(format, nullptr)), pixels((size_t)w * h * bytes + 64, 0) {
        EXPECT_NE(ctx, nullptr);
        EXPECT_TRUE(OSMesaMakeCurrent(ctx, pixels.data(), GL_UNSIGNED_BYTE, w, h));
    }
    ~Current() { OSMesaDestroyContext(ctx); }
};

TEST(OSMesa, CreateAcceptsWhatItCanHonourAndRefusesTheRest) {
    // Attributes come as name and value pairs, and a 0 in place of a name ends the list.
    const int compat11[] = {OSMESA_FORMAT,
                            OSMESA_BGRA,
                            OSMESA_DEPTH_BITS,
                            24,
                            OSMESA_PROFILE,
                            OSMESA_COMPAT_PROFILE,
                            OSMESA_CONTEXT_MAJOR_VERSION,
                            1,
                            OSMESA_CONTEXT_MINOR_VERSION,
                            1,
                            0};
    OSMesaContext ok = OSMesaCreateContextAttribs(compat11, nullptr);
    EXPECT_NE(ok, nullptr);
    OSMesaDestroyContext(ok);
    struct {
        const char *what;
        std::vector<int> attribs;
    } refused[] = {
        {"GL 2.1", {OSMESA_CONTEXT_MAJOR_VERSION, 2, OSMESA_CONTEXT_MINOR_VERSION, 1, 0}},
        {"GL 1.4", {OSMESA_CONTEXT_MAJOR_VERSION, 1, OSMESA_CONTEXT_MINOR_VERSION, 4, 0}},
        {"core profile", {OSMESA_PROFILE, OSMESA_CORE_PROFILE, 0}},
        {"index mode", {OSMESA_FORMAT, OSMESA_COLOR_INDEX, 0}},
        {"unknown name", {0x7777, 1, 0}},
    };
    for (const auto &r : refused)
        EXPECT_EQ(OSMesaCreateContextAttribs(r.attribs.data(), nullptr), nullptr) << r.what;
    // Versions up to the one the contexts report are given, the next one refused.
    int top = 0;
    {
        Current c(OSMESA_RGBA, 4, 4);
        // Takes the minor digit from a version string of the form "1.x". If it starts with "1.3",
        // top is 3 and the loop below expects minors 0 to 3 to be granted and 4 to be refused.
        top = reinterpret_cast<const char *>(glGetString(GL_VERSION))[2] - '0';
    }
    for (int minor = 0; minor <= top + 1; ++minor) {
        const int attribs[] = {OSMESA_CONTEXT_MAJOR_VERSION, 1, OSMESA_CONTEXT_MINOR_VERSION, minor,
                               0};
        OSMesaContext c = OSMesaCreateContextAttribs(attribs, nullptr);
        EXPECT_EQ(c != nullptr, minor <= top) << "1." << minor;
        // In the last round the context is null, so this also relies on destroy accepting null.
        OSMesaDestroyContext(c);
    }
    EXPECT_EQ(OSMesaCreateContext(OSMESA_COLOR_INDEX, nullptr), nullptr);
    EXPECT_EQ(OSMesaCreateContextExt(0x1234, 16, 0, 0, nullptr), nullptr);
    for (GLenum f :
         {OSMESA_RGBA, OSMESA_BGRA, OSMESA_ARGB, OSMESA_RGB, OSMESA_BGR, OSMESA_RGB_565}) {
        OSMesaContext c = OSMesaCreateContextExt(f, 0, 0, 0, nullptr);
        EXPECT_NE(c, nullptr) << f;
        OSMesaDestroyContext(c);
    }
}

TEST(OSMesa, MakeCurrentChecksItsArguments) {
    OSMesaContext c = OSMesaCreateContext(OSMESA_RGB_565, nullptr);
    std::vector<unsigned short> pixels(16 * 16);
    EXPECT_FALSE(OSMesaMakeCurrent(c, pixels.data(), GL_UNSIGNED_BYTE, 16, 16));
    // A null buffer is refused here, whereas vexaMakeCurrent answers one by allocating its own.
    EXPECT_FALSE(OSMesaMakeCurrent(c, nullptr, GL_UNSIGNED_SHORT_5_6_5, 16, 16));
    EXPECT_FALSE(OSMesaMakeCurrent(c, pixels.data(), GL_UNSIGNED_SHORT_5_6_5, 0, 16));
    GLint max = 0;
    OSMesaGetIntegerv(OSMESA_MAX_WIDTH, &max);
    // One pixel past the reported maximum. The width has to be refused before anything is drawn,
    // as the vector holds only 16 * 16 pixels.
    EXPECT_FALSE(OSMesaMakeCurrent(c, pixels.data(), GL_UNSIGNED_SHORT_5_6_5, max + 1, 1));
    EXPECT_EQ(OSMesaGetCurrentContext(), nullptr);
    ASSERT_TRUE(OSMesaMakeCurrent(c, pixels.data(), GL_UNSIGNED_SHORT_5_6_5, 16, 16));
    EXPECT_EQ(OSMesaGetCurrentContext(), c);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    // Full red in 5-6-5 is 31 << 11 = 0xF800, with green and blue zero.
    EXPECT_EQ(pixels[0], 0xF800);
    GLint type = 0;
    OSMesaGetIntegerv(OSMESA_TYPE, &type);
    EXPECT_EQ(type, GL_UNSIGNED_SHORT_5_6_5);
    OSMesaDestroyContext(c);
    EXPECT_EQ(OSMesaGetCurrentContext(), nullptr);
    EXPECT_FALSE(OSMesaMakeCurrent(c, pixels.data(), GL_UNSIGNED_SHORT_5_6_5, 16, 16)) << "stale";
    EXPECT_TRUE(OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0));
}

TEST(OSMesa, PixelStoreAndQueries) {
    Current c(OSMESA_RGBA, 4, 3);
    GLint v = -1;
    OSMesaGetIntegerv(OSMESA_Y_UP, &v);
    EXPECT_EQ(v, 1);
    // Pixel store settings apply to the buffer that is already current; no new make-current
    // follows before the drawing.
    OSMesaPixelStore(OSMESA_ROW_LENGTH, 5);
    OSMesaPixelStore(OSMESA_Y_UP, 0);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    // With the top row first, the bottom row is memory row 2 and starts at byte 2 * 5 * 4 = 40.
    const unsigned char *bottomLeft = &c.pixels[2 * 5 * 4];  // top row first, 5 pixels a row
    EXPECT_EQ(bottomLeft[1], 255);
    EXPECT_EQ(c.pixels[2], 255) << "top-left is blue";
    EXPECT_EQ(c.pixels[4 * 4 + 2], 0) << "the fifth pixel of a row is padding";
    struct {
        GLint name, value;
    } expected[] = {
        {OSMESA_WIDTH, 4},         {OSMESA_HEIGHT, 3},     {OSMESA_FORMAT, OSMESA_RGBA},
        {OSMESA_Y_UP, 0},          {OSMESA_ROW_LENGTH, 5}, {OSMESA_TYPE, GL_UNSIGNED_BYTE},
        {OSMESA_MAX_HEIGHT, 16384}};
    for (const auto &e : expected) {
        OSMesaGetIntegerv(e.name, &v);
        EXPECT_EQ(v, e.value) << std::hex << e.name;
    }
    // A refused value leaves the earlier setting in place, so the query still answers 5.
    OSMesaPixelStore(OSMESA_ROW_LENGTH, 2);  // shorter than the width: refused
    OSMesaGetIntegerv(OSMESA_ROW_LENGTH, &v);
    EXPECT_EQ(v, 5);
    GLint w, h, format;
    void *buffer = nullptr;
    ASSERT_TRUE(OSMesaGetColorBuffer(c.ctx, &w, &h, &format, &buffer));
    EXPECT_EQ(buffer, c.pixels.data());
    EXPECT_EQ(format, OSMESA_RGBA);
}

TEST(OSMesa, DepthBufferHoldsUnsignedValues) {
    Current c(OSMESA_BGRA, 3, 2);
    glClearDepth(0.5);
    glClear(GL_DEPTH_BUFFER_BIT);
    GLint w = 0, h = 0, bytes = 0;
    void *depth = nullptr;
    ASSERT_TRUE(OSMesaGetDepthBuffer(c.ctx, &w, &h, &bytes, &depth));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ASSERT_EQ(bytes, 4);
    // Depth covers the full unsigned 32-bit range, so 0.5 maps to 4294967295 / 2 = 2147483647.5.
    // The tolerance admits rounding on the way, for example to 2147483648.
    EXPECT_NEAR((double)static_cast<GLuint *>(depth)[5], 2147483647.5, 256.0);
    OSMesaContext none = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    EXPECT_FALSE(OSMesaGetDepthBuffer(none, &w, &h, &bytes, &depth));
    // depth still held the pointer from the successful call, so a failing call must reset it to
    // null.
    EXPECT_EQ(depth, nullptr);
    OSMesaDestroyContext(none);
}

TEST(OSMesa, SharedListsAndThreads) {
    Current a(OSMESA_RGBA, 2, 2);
    GLuint list = glGenLists(1);
    // An empty list is enough, as glIsList only asks whether the name is in use.
    glNewList(list, GL_COMPILE);
    glEndList();
    OSMesaContext b = OSMesaCreateContext(OSMESA_RGBA, a.ctx);
    ASSERT_NE(b, nullptr);
    // Both start at the value that would fail the test, so it passes only if the thread really
    // stored its results.
    GLboolean seen = GL_FALSE, taken = GL_TRUE;
    std::vector<unsigned char> mine(16);
    std::thread([&] {
        taken = OSMesaMakeCurrent(a.ctx, mine.data(), GL_UNSIGNED_BYTE, 2, 2);
        OSMesaMakeCurrent(b, mine.data(), GL_UNSIGNED_BYTE, 2, 2);
        seen = glIsList(list);
        // Releases b before the thread ends, so that it is current nowhere when the main thread
        // destroys it.
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    }).join();
    EXPECT_FALSE(taken) << "a is current on the main thread";
    EXPECT_TRUE(seen);
    OSMesaDestroyContext(b);
}

TEST(OSMesa, ProcAddressesAndGLNamesAreLibVexas) {
    EXPECT_EQ(OSMesaGetProcAddress("OSMesaMakeCurrent"),
              reinterpret_cast<OSMESAproc>(OSMesaMakeCurrent));
    EXPECT_EQ(OSMesaGetProcAddress("glClear"), reinterpret_cast<OSMESAproc>(glClear));
    for (const char *name : {"glCreateShader", "vexaMakeCurrent", "OSMesaNothing", ""})
        EXPECT_EQ(OSMesaGetProcAddress(name), nullptr) << name;
    // RTLD_NOLOAD returns a handle only if the library is already in the process. It still takes a
    // reference, which the dlclose calls at the end give back.
    void *self = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_NOLOAD);
    void *vexa = dlopen("libVexa.so.1", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(self, nullptr);
    ASSERT_NE(vexa, nullptr);
    EXPECT_EQ(dlsym(self, "glBegin"), dlsym(vexa, "glBegin")) << "the same function as libVexa's";
    void *stub = dlsym(self, "glCreateShader");
    ASSERT_NE(stub, nullptr) << "names libVexa lacks are still exported";
    // The stub reports through the GL error of the current context, so one has to be current
    // before it is called.
    Current c(OSMESA_RGBA, 2, 2);
    reinterpret_cast<void (*)(void)>(stub)();
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    OSMesaColorClamp(GL_TRUE);
    OSMesaPostprocess(c.ctx, "pp_jimenezmlaa", 1);
    dlclose(self);
    dlclose(vexa);
}

}  // namespace
