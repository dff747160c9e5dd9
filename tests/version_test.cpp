// The version contexts report, and the ZGL_VERSION values that override it.
#include <gtest/gtest.h>
#include <vexa/offscreen.h>

#include <stdlib.h>

#include <string>

#include "context/version.h"

namespace {

// Only the exact texts 1.1, 1.2 and 1.3 are accepted, and they print nothing. A stray space or an
// extra digit is refused like any other text, giving version 0.0 and one message that quotes the
// input.
TEST(Version, SettingValues) {
    struct Case {
        const char *text;
        int minor;  // 0: ignored, with a message
    } cases[] = {
        {"1.1", 1}, {"1.2", 2}, {"1.3", 3},  {"1.0", 0},  {"1.4", 0}, {"2.0", 0},
        {"", 0},    {"1", 0},   {"1.3 ", 0}, {"1.30", 0}, {"abc", 0}, {" 1.2", 0},
    };
    for (const Case &k : cases) {
        // One capture is opened and closed for each case, since gtest allows a single stderr
        // capture at a time.
        testing::internal::CaptureStderr();
        __glVersion v = __glParseVersionSetting(k.text);
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(v.major, k.minor ? 1 : 0) << '"' << k.text << '"';
        EXPECT_EQ(v.minor, k.minor ? k.minor : 0) << '"' << k.text << '"';
        if (k.minor)
            EXPECT_EQ(message, "") << k.text;
        else
            EXPECT_EQ(message, "ZGL_VERSION=\"" + std::string(k.text) +
                                   "\" ignored: the versions are 1.1, 1.2 and 1.3\n");
    }
}

TEST(Version, EachKindOfContextReportsItsOwn) {
    const __glVersion override = __glVersionOverride();
    if (const char *set = getenv("ZGL_VERSION")) {
        // The third character is the minor digit, so "1.2" must give 2.
        EXPECT_EQ(override.minor, set[2] - '0') << set;
    }
    // An override applies to both kinds of context. Without one, window contexts report 1.1 and
    // the others __glApiContextVersion.
    const __glVersion api = override.major ? override : __glApiContextVersion;
    const __glVersion window = override.major ? override : __glVersion{1, 1};
    EXPECT_EQ(__glReportedVersion(true).minor, api.minor);
    EXPECT_EQ(__glReportedVersion(false).minor, window.minor);
    int major = 0, minor = 0;
    vexaGetVersion(&major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, api.minor);
    vexaGetVersion(nullptr, nullptr);

    VexaConfig config = {VEXA_RGBA, 0, 0, 0, 0};
    VexaContext *c = vexaCreateContext(&config, nullptr);
    // Bound with no pixel buffer, because glGetString only needs a current context.
    ASSERT_TRUE(vexaMakeCurrent(c, nullptr, 0, 4, 4, 0, 1));
    EXPECT_STREQ(reinterpret_cast<const char *>(glGetString(GL_VERSION)), __glVersionString(api));
    vexaMakeCurrent(nullptr, nullptr, 0, 0, 0, 0, 0);
    vexaDestroyContext(c);
    EXPECT_STREQ(__glVersionString({1, 2}), "1.2");
}

}  // namespace
