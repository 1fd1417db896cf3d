/*
 * Runs a table of cases through shouldChooseXcb: each row pairs a platform setting, program
 * arguments and a display name with the expected answer, and only rows with a display and no
 * platform forced from either side expect true.
 */
#include "shell/platform_choice.h"

#include <gtest/gtest.h>

namespace {

using zelmar::shell::shouldChooseXcb;

TEST(PlatformChoice, XcbWhenADisplayIsNamedAndNothingIsForced) {
    struct Row {
        const char* name;
        QByteArray platformEnv;
        QStringList arguments;
        QByteArray display;
        bool xcb;
    };
    const Row rows[] = {
        {"X11 or XWayland session", "", {}, ":0", true},
        {"other arguments", "", {"-style", "fusion"}, ":1", true},
        {"forced by the environment", "wayland", {}, ":0", false},
        {"forced by an argument", "", {"-platform", "offscreen"}, ":0", false},
        {"forced by a double-dash argument", "", {"--platform=vnc"}, ":0", false},
        {"no X server", "", {}, "", false},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed name tells which
    // row failed.
    for (const Row& r : rows)
        EXPECT_EQ(shouldChooseXcb(r.platformEnv, r.arguments, r.display), r.xcb) << r.name;
}

} // namespace
