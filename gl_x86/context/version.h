// The OpenGL version a context reports.
#pragma once

struct __glContextRec;

// A version as its two numbers.
struct __glVersion {
    int major, minor;
};

// What contexts made through GLX, EGL and the off-screen API report unless ZGL_VERSION says
// otherwise.
extern const __glVersion __glApiContextVersion;

// The version a context made through vexaCreateContext (apiContext) or the window class
// reports: ZGL_VERSION ("1.1", "1.2" or "1.3") when it is set to one of those, else the
// context kind's own version.
__glVersion __glReportedVersion(bool apiContext);

// The GL_VERSION string of a version this library reports ("1.1", "1.2" or "1.3").
const char *__glVersionString(__glVersion v);

// The version a ZGL_VERSION value names, or {0, 0} with a message on standard error.
__glVersion __glParseVersionSetting(const char *text);

// The version ZGL_VERSION names, read once; {0, 0} when it is unset or names no version this
// library offers (then one message on standard error says so).
__glVersion __glVersionOverride();
