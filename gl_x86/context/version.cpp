// The OpenGL version a context reports, and the ZGL_VERSION setting that overrides it.
#include "context/version.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Contexts made through GLX, EGL and the off-screen interface have every 1.3 feature.
const __glVersion __glApiContextVersion = {1, 3};

// The window class reports 1.1, as it always has.
static const __glVersion kWindowClassVersion = {1, 1};

static const char *const kVersionStrings[] = {"1.1", "1.2", "1.3"};

__glVersion __glParseVersionSetting(const char *text) {
    for (int i = 0; i < 3; ++i)
        if (strcmp(text, kVersionStrings[i]) == 0) return {1, i + 1};
    fprintf(stderr, "ZGL_VERSION=\"%s\" ignored: the versions are 1.1, 1.2 and 1.3\n", text);
    return {0, 0};
}

__glVersion __glVersionOverride() {
    static const __glVersion chosen = [] {
        const char *text = getenv("ZGL_VERSION");
        return text ? __glParseVersionSetting(text) : __glVersion{0, 0};
    }();
    return chosen;
}

__glVersion __glReportedVersion(bool apiContext) {
    __glVersion v = __glVersionOverride();
    if (v.major) return v;
    return apiContext ? __glApiContextVersion : kWindowClassVersion;
}

const char *__glVersionString(__glVersion v) {
    int i = v.minor - 1;
    return v.major == 1 && i >= 0 && i < 3 ? kVersionStrings[i] : kVersionStrings[0];
}
