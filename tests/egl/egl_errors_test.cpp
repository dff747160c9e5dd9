// Every bad input gets the error EGL defines, and the call fails without side effects.
#include <functional>

#include "egl_test_support.h"

namespace {

// Runs a table of wrong EGL calls and checks that each reports failure and leaves the expected
// error code. The test builds one set of real objects and hands it to the call of each Case, so a
// row can spoil one argument and keep the others good. Small helpers finish the attribute lists
// and turn a returned handle into success or failure. The rows run in order on one thread with
// nothing current, and some depend on that: a row that did make a context current would change the
// answer of later ones.
struct Objects {
    EGLDisplay d, uninitialised;
    EGLConfig config;
    EGLContext ctx;
    EGLSurface pb;
};

struct Case {
    const char *what;
    // The lambdas may return what the call gives, and std::function converts it to bool: EGL_FALSE
    // and a null string become false. Calls that return a handle are compared with their EGL_NO_
    // value first. The objects come in as an argument because the table is built before the test
    // has made any.
    std::function<bool(const Objects &)> call;  // true when the call reports success
    EGLint error;
};

// Non-null on purpose. Null handles can have a meaning of their own, as EGL_NO_CONTEXT does for a
// share context, while these get past a null check and must be looked up before the library
// follows them.
const EGLDisplay kBogusDisplay = reinterpret_cast<EGLDisplay>(0x1234);
const EGLConfig kBogusConfig = reinterpret_cast<EGLConfig>(0x5678);
const EGLContext kBogusContext = reinterpret_cast<EGLContext>(0x9abc);
const EGLSurface kBogusSurface = reinterpret_cast<EGLSurface>(0xdef0);

// Outputs that no row reads back. At namespace scope the lambdas can use them without a capture,
// and a valid output pointer keeps it from being the cause of the failure.
EGLint n;
EGLint value;
EGLConfig found;

// Takes the list by value so that it can append EGL_NONE. Rows give just the name and value pairs;
// without the terminator EGL would read past the end of the vector.
bool choose(const Objects &o, std::vector<EGLint> attribs) {
    attribs.push_back(EGL_NONE);
    return eglChooseConfig(o.d, attribs.data(), &found, 1, &n);
}

bool pbuffer(const Objects &o, std::vector<EGLint> attribs) {
    attribs.push_back(EGL_NONE);
    return eglCreatePbufferSurface(o.d, o.config, attribs.data()) != EGL_NO_SURFACE;
}

// The config and share context are arguments too, so a row can spoil one of them and leave the
// list empty. The calling thread needs OpenGL bound, so these rows rely on the failed eglBindAPI
// rows leaving the binding as it was.
bool context(const Objects &o, EGLConfig c, EGLContext share, std::vector<EGLint> attribs) {
    attribs.push_back(EGL_NONE);
    return eglCreateContext(o.d, c, share, attribs.data()) != EGL_NO_CONTEXT;
}

const Case kCases[] = {
    // Displays.
    {"initialise a bogus display", [](auto &) { return eglInitialize(kBogusDisplay, 0, 0); },
     EGL_BAD_DISPLAY},
    {"terminate a bogus display", [](auto &) { return eglTerminate(kBogusDisplay); },
     EGL_BAD_DISPLAY},
    {"configs of an uninitialised display",
     [](auto &o) { return eglGetConfigs(o.uninitialised, nullptr, 0, &n); }, EGL_NOT_INITIALIZED},
    {"context on an uninitialised display",
     [](auto &o) { return eglCreateContext(o.uninitialised, o.config, 0, 0) != EGL_NO_CONTEXT; },
     EGL_NOT_INITIALIZED},
    {"unknown platform",
     [](auto &) { return eglGetPlatformDisplay(0x1234, nullptr, nullptr) != EGL_NO_DISPLAY; },
     EGL_BAD_PARAMETER},
    {"surfaceless platform with a native display",
     [](auto &o) {
         // The surfaceless platform has no native display, so this argument has to be null. o.d is
         // merely a pointer at hand that is not.
         return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, o.d, nullptr) !=
                EGL_NO_DISPLAY;
     },
     EGL_BAD_PARAMETER},
    {"surfaceless platform with an attribute",
     [](auto &) {
         // This list is of EGLAttrib, which is wide enough for a pointer, unlike the EGLint lists
         // elsewhere in the table. The attribute exists, but belongs to the X11 platform.
         const EGLAttrib a[] = {EGL_PLATFORM_X11_SCREEN_KHR, 0, EGL_NONE};
         return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, a) != EGL_NO_DISPLAY;
     },
     EGL_BAD_ATTRIBUTE},
    {"string of no display", [](auto &) { return eglQueryString(EGL_NO_DISPLAY, EGL_VENDOR); },
     EGL_BAD_DISPLAY},
    {"unknown string", [](auto &o) { return eglQueryString(o.d, 0x7777); }, EGL_BAD_PARAMETER},
    // Configs.
    {"config count without a place for it",
     [](auto &o) { return eglGetConfigs(o.d, nullptr, 0, nullptr); }, EGL_BAD_PARAMETER},
    {"choose with no place for the count",
     [](auto &o) { return eglChooseConfig(o.d, nullptr, nullptr, 0, nullptr); }, EGL_BAD_PARAMETER},
    {"choose by an unknown attribute",
     [](auto &o) {
         return choose(o, {0x7777, 1});
     },
     EGL_BAD_ATTRIBUTE},
    {"choose a bad colour buffer type",
     [](auto &o) {
         return choose(o, {EGL_COLOR_BUFFER_TYPE, 5});
     },
     EGL_BAD_ATTRIBUTE},
    {"choose any level",
     [](auto &o) {
         // EGL_DONT_CARE is accepted for most config attributes; EGL_LEVEL is an exception and
         // needs a definite value.
         return choose(o, {EGL_LEVEL, EGL_DONT_CARE});
     },
     EGL_BAD_ATTRIBUTE},
    {"choose negative red bits",
     [](auto &o) {
         // -3 and not -1, because EGL_DONT_CARE is -1 and would make the request valid.
         return choose(o, {EGL_RED_SIZE, -3});
     },
     EGL_BAD_ATTRIBUTE},
    {"attribute of a bogus config",
     [](auto &o) { return eglGetConfigAttrib(o.d, kBogusConfig, EGL_RED_SIZE, &value); },
     EGL_BAD_CONFIG},
    {"unknown config attribute",
     [](auto &o) { return eglGetConfigAttrib(o.d, o.config, 0x7777, &value); }, EGL_BAD_ATTRIBUTE},
    // Contexts.
    {"bind OpenGL ES", [](auto &) { return eglBindAPI(EGL_OPENGL_ES_API); }, EGL_BAD_PARAMETER},
    {"bind an unknown API", [](auto &) { return eglBindAPI(0x1234); }, EGL_BAD_PARAMETER},
    {"context of a bogus config", [](auto &o) { return context(o, kBogusConfig, 0, {}); },
     EGL_BAD_CONFIG},
    {"share a bogus context", [](auto &o) { return context(o, o.config, kBogusContext, {}); },
     EGL_BAD_CONTEXT},
    {"an OpenGL ES 2 style request",
     [](auto &o) {
         // EGL_CONTEXT_CLIENT_VERSION has the same value as EGL_CONTEXT_MAJOR_VERSION. With OpenGL
         // bound this therefore asks for OpenGL 2, a known attribute with a version that is not
         // offered, hence a match error and not a bad attribute.
         return context(o, o.config, 0, {EGL_CONTEXT_CLIENT_VERSION, 2});
     },
     EGL_BAD_MATCH},
    {"destroy a bogus context", [](auto &o) { return eglDestroyContext(o.d, kBogusContext); },
     EGL_BAD_CONTEXT},
    {"query a bogus context",
     [](auto &o) { return eglQueryContext(o.d, kBogusContext, EGL_CONFIG_ID, &value); },
     EGL_BAD_CONTEXT},
    {"unknown context attribute",
     [](auto &o) { return eglQueryContext(o.d, o.ctx, 0x7777, &value); }, EGL_BAD_ATTRIBUTE},
    // Surfaces.
    {"pbuffer of negative width",
     [](auto &o) {
         return pbuffer(o, {EGL_WIDTH, -1});
     },
     EGL_BAD_PARAMETER},
    {"pbuffer too large",
     [](auto &o) {
         // A width of 20000 is a legal number, unlike -1 above, so the error is about allocation.
         // With EGL_LARGEST_PBUFFER in the list EGL would offer a smaller surface instead.
         return pbuffer(o, {EGL_WIDTH, 20000, EGL_HEIGHT, 4});
     },
     EGL_BAD_ALLOC},
    {"pbuffer as a texture",
     [](auto &o) {
         return pbuffer(o, {EGL_TEXTURE_FORMAT, EGL_TEXTURE_RGBA});
     },
     EGL_BAD_ATTRIBUTE},
    {"pbuffer in sRGB",
     [](auto &o) {
         // The attribute is recognised but the value cannot be met, so this is a match error,
         // while the texture format above is refused as an attribute.
         return pbuffer(o, {EGL_GL_COLORSPACE, EGL_GL_COLORSPACE_SRGB});
     },
     EGL_BAD_MATCH},
    {"pbuffer of an unknown attribute",
     [](auto &o) {
         return pbuffer(o, {0x7777, 0});
     },
     EGL_BAD_ATTRIBUTE},
    {"pbuffer of a bogus config",
     [](auto &o) { return eglCreatePbufferSurface(o.d, kBogusConfig, nullptr) != EGL_NO_SURFACE; },
     EGL_BAD_CONFIG},
    {"window of a pbuffer config",
     [](auto &o) { return eglCreateWindowSurface(o.d, o.config, 1, nullptr) != EGL_NO_SURFACE; },
     EGL_BAD_MATCH},
    {"pixmap surface",
     [](auto &o) { return eglCreatePixmapSurface(o.d, o.config, 1, nullptr) != EGL_NO_SURFACE; },
     EGL_BAD_MATCH},
    {"platform pixmap surface",
     [](auto &o) {
         // The address of value is just a non-null pointer to pass as the pixmap. The error
         // expected is about the config, which supports pbuffers alone.
         return eglCreatePlatformPixmapSurface(o.d, o.config, &value, nullptr) != EGL_NO_SURFACE;
     },
     EGL_BAD_MATCH},
    {"pbuffer from a client buffer",
     [](auto &o) {
         return eglCreatePbufferFromClientBuffer(o.d, EGL_OPENVG_IMAGE, nullptr, o.config,
                                                 nullptr) != EGL_NO_SURFACE;
     },
     EGL_BAD_PARAMETER},
    {"destroy a bogus surface", [](auto &o) { return eglDestroySurface(o.d, kBogusSurface); },
     EGL_BAD_SURFACE},
    {"unknown surface attribute",
     [](auto &o) { return eglQuerySurface(o.d, o.pb, 0x7777, &value); }, EGL_BAD_ATTRIBUTE},
    {"preserve on swap",
     [](auto &o) { return eglSurfaceAttrib(o.d, o.pb, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED); },
     EGL_BAD_MATCH},
    {"box-filter resolve",
     [](auto &o) {
         // Box resolve, like preserving on swap, needs its own bit in the config's
         // EGL_SURFACE_TYPE. The configs here have EGL_PBUFFER_BIT and nothing else, so both are
         // match errors.
         return eglSurfaceAttrib(o.d, o.pb, EGL_MULTISAMPLE_RESOLVE, EGL_MULTISAMPLE_RESOLVE_BOX);
     },
     EGL_BAD_MATCH},
    {"set an unknown surface attribute",
     [](auto &o) { return eglSurfaceAttrib(o.d, o.pb, 0x7777, 0); }, EGL_BAD_ATTRIBUTE},
    {"bind a pbuffer as a texture",
     [](auto &o) { return eglBindTexImage(o.d, o.pb, EGL_BACK_BUFFER); }, EGL_BAD_MATCH},
    {"release a pbuffer texture",
     [](auto &o) { return eglReleaseTexImage(o.d, o.pb, EGL_BACK_BUFFER); }, EGL_BAD_MATCH},
    {"copy to a pixmap", [](auto &o) { return eglCopyBuffers(o.d, o.pb, 0); },
     EGL_BAD_NATIVE_PIXMAP},
    {"swap a surface not current", [](auto &o) { return eglSwapBuffers(o.d, o.pb); },
     EGL_BAD_SURFACE},
    {"swap a bogus surface", [](auto &o) { return eglSwapBuffers(o.d, kBogusSurface); },
     EGL_BAD_SURFACE},
    {"swap interval without a context", [](auto &o) { return eglSwapInterval(o.d, 1); },
     EGL_BAD_CONTEXT},
    // Making current.
    {"draw surface without a read surface",
     [](auto &o) { return eglMakeCurrent(o.d, o.pb, EGL_NO_SURFACE, o.ctx); }, EGL_BAD_MATCH},
    {"surfaces without a context",
     [](auto &o) { return eglMakeCurrent(o.d, o.pb, o.pb, EGL_NO_CONTEXT); }, EGL_BAD_MATCH},
    {"a bogus surface",
     [](auto &o) { return eglMakeCurrent(o.d, kBogusSurface, kBogusSurface, o.ctx); },
     EGL_BAD_SURFACE},
    {"a bogus context",
     [](auto &o) { return eglMakeCurrent(o.d, EGL_NO_SURFACE, EGL_NO_SURFACE, kBogusContext); },
     EGL_BAD_CONTEXT},
    {"current on a bogus display",
     [](auto &) {
         // With no surfaces and no context this would be an ordinary release, which leaves the
         // display as the one thing wrong.
         return eglMakeCurrent(kBogusDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
     },
     EGL_BAD_DISPLAY},
    {"current on an uninitialised display",
     [](auto &o) { return eglMakeCurrent(o.uninitialised, o.pb, o.pb, o.ctx); },
     EGL_NOT_INITIALIZED},
    {"current surface of neither kind",
     [](auto &) { return eglGetCurrentSurface(0x7777) != EGL_NO_SURFACE; }, EGL_BAD_PARAMETER},
    {"wait for an unknown engine", [](auto &) { return eglWaitNative(0x7777); }, EGL_BAD_PARAMETER},
    // Sync objects, and images, which are not supported.
    {"fence without a current context",
     [](auto &o) { return eglCreateSync(o.d, EGL_SYNC_FENCE, nullptr) != EGL_NO_SYNC; },
     EGL_BAD_MATCH},
    {"sync of an unknown type",
     [](auto &o) { return eglCreateSync(o.d, 0x7777, nullptr) != EGL_NO_SYNC; }, EGL_BAD_PARAMETER},
    {"fence on a bogus display",
     [](auto &) { return eglCreateSync(kBogusDisplay, EGL_SYNC_FENCE, nullptr) != EGL_NO_SYNC; },
     EGL_BAD_DISPLAY},
    {"wait on a bogus sync",
     [](auto &o) { return eglClientWaitSync(o.d, nullptr, 0, 0) != EGL_FALSE; }, EGL_BAD_PARAMETER},
    {"destroy a bogus sync", [](auto &o) { return eglDestroySync(o.d, nullptr); },
     EGL_BAD_PARAMETER},
    {"image",
     [](auto &o) {
         // The context and target are good, so it is the lack of image support that makes the call
         // fail.
         return eglCreateImage(o.d, o.ctx, EGL_GL_TEXTURE_2D, nullptr, nullptr) != EGL_NO_IMAGE;
     },
     EGL_BAD_PARAMETER},
    {"destroy a bogus image", [](auto &o) { return eglDestroyImage(o.d, nullptr); },
     EGL_BAD_PARAMETER},
};

TEST_F(SurfacelessTest, EveryBadInputGetsItsError) {
    // The values follow the member order of Objects. eglGetDisplay returns a handle without
    // initialising it, which the uninitialised rows need, and the context is created but not made
    // current.
    Objects o{display, eglGetDisplay(EGL_DEFAULT_DISPLAY), config, makeContext(display, config),
              makePbuffer(display, config, 8, 8)};
    // These stop the test at once: with a null context or surface, rows would fail for reasons
    // other than the one they name.
    ASSERT_NE(o.ctx, EGL_NO_CONTEXT);
    ASSERT_NE(o.pb, EGL_NO_SURFACE);
    for (const Case &c : kCases) {
        EXPECT_FALSE(c.call(o)) << c.what;
        // The error is that of the last EGL call on this thread, so nothing may call EGL between
        // c.call and this line. Reading it also resets it, which the next line checks and which
        // gives the next row a fresh start.
        EXPECT_EQ(eglGetError(), c.error) << c.what;
        EXPECT_EQ(eglGetError(), EGL_SUCCESS) << c.what << ": eglGetError resets";
    }
    // The failed calls made nothing current and left the objects usable.
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_TRUE(eglMakeCurrent(display, o.pb, o.pb, o.ctx));
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
}

TEST_F(SurfacelessTest, ASucceedingCallClearsTheError) {
    // The error is left unread between the two calls, since eglGetError would clear it and hide
    // whether the successful bind does.
    EXPECT_FALSE(eglBindAPI(EGL_OPENGL_ES_API));
    EXPECT_TRUE(eglBindAPI(EGL_OPENGL_API));
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
}

}  // namespace
