#include "overlay/bitmap_ops.h"
#include "overlay/pause_snapshot.h"

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

TEST(MarkPauseSnapshot, RedFrameOnTheEdgesAndCircleAroundTheCentreOnly) {
    QImage shot(131, 106, QImage::Format_RGB32); // a screen grab has no alpha
    shot.fill(QColor(0, 128, 0));
    MarkPauseSnapshot(shot);
    ASSERT_EQ(shot.format(), kBitmapFormat);
    const QRgb red = 0xFFFF0000u;
    // The frame: all three outer pixel rows and columns.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shot.pixel(60, i), red) << i;
        EXPECT_EQ(shot.pixel(60, 105 - i), red) << i;
        EXPECT_EQ(shot.pixel(i, 50), red) << i;
        EXPECT_EQ(shot.pixel(130 - i, 50), red) << i;
    }
    EXPECT_EQ(shot.pixel(4, 50), 0xFF008000u); // inside the frame the screen shows
    // The circle passes 5 pixels from the centre; the centre itself stays visible.
    EXPECT_EQ(qRed(shot.pixel(65 + 5, 53)), 255);
    EXPECT_EQ(shot.pixel(65, 53), 0xFF008000u);
}

} // namespace
} // namespace zelmar::overlay
