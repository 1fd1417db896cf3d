#include "overlay/bitmap_memory.h"
#include "overlay/bitmap_ops.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelmar::overlay {
namespace {

// Large enough to come from recycled memory.
constexpr int kW = 1237;
constexpr int kH = 1013;

TEST(BitmapMemory, NotHandedOutAgainWhileACopyLives) {
    // Take every fitting block the recycler may hold, so that the next one given back is the
    // only candidate.
    std::vector<QImage> held;
    for (std::size_t i = 0; i < kKeptBitmapBlocks; ++i)
        held.push_back(NewUninitialisedBitmap(kW, kH, kBitmapFormat));

    QImage a = NewClearedBitmap(kW, kH);
    const uchar* memory = a.constBits();
    QImage copy = a;
    a = QImage();
    const QImage other = NewClearedBitmap(kW, kH);
    EXPECT_NE(other.constBits(), memory) << "memory reused while a copy still shows it";
    EXPECT_EQ(copy.pixel(kW - 1, kH - 1), kClearColor);

    copy = QImage();
    const QImage next = NewClearedBitmap(kW, kH);
    EXPECT_EQ(next.constBits(), memory) << "memory given up was not reused";
    EXPECT_EQ(next.pixel(kW - 1, kH - 1), kClearColor);
    EXPECT_LE(KeptBitmapBlocks(), kKeptBitmapBlocks);
}

TEST(BitmapMemory, CopiesOfARecycledBitmapAreIndependentOnceWritten) {
    QImage a = NewClearedBitmap(kW, kH);
    QImage b = a;
    b.setPixel(5, 7, 0xFFFF0000u);
    EXPECT_EQ(a.pixel(5, 7), kClearColor);
    EXPECT_EQ(b.pixel(5, 7), 0xFFFF0000u);
    a.setPixel(0, 0, 0xFF0000FFu); // the one holder writes in place
    EXPECT_EQ(b.pixel(0, 0), kClearColor);
}

} // namespace
} // namespace zelmar::overlay
