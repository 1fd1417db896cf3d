/*
 * Checks that switching the highlighter replaces only the alpha byte, 0x30 on and 0xFF off, and
 * picks the matching pen width.
 */
#include "overlay/highlighter.h"

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

TEST(Highlighter, TurnsTheMemoColourTranslucentAndWideAndBack) {
    struct Case {
        QRgb colour;
        bool on;
        QRgb want;
        int width;
    };
    const Case cases[] = {
        {0xFF87CEEBu, true, 0x3087CEEBu, 15},
        {0x3087CEEBu, false, 0xFF87CEEBu, 3},
        {0x3087CEEBu, true, 0x3087CEEBu, 15},
        {0x12000000u, false, 0xFF000000u, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HighlighterColour(c.colour, c.on), c.want) << std::hex << c.colour;
        EXPECT_EQ(HighlighterWidth(c.on), c.width);
    }
}

} // namespace
} // namespace zelmar::overlay
