// A saved memo drawing laid over a drawing area of another size: centred, cropped equally.
#include "overlay/memo_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelmar::overlay {
namespace {

TEST(MemoImage, CentreCropTable) {
    struct Case {
        const char* name;
        QSize picture, view;
        QRect source;
        QPoint destination;
    };
    const std::vector<Case> cases{
        {"smaller both ways", {600, 400}, {800, 600}, {0, 0, 600, 400}, {100, 100}},
        {"narrower, taller", {600, 700}, {800, 600}, {0, 50, 600, 600}, {100, 0}},
        {"wider, lower", {900, 400}, {800, 600}, {50, 0, 800, 400}, {0, 100}},
        {"larger both ways", {1000, 900}, {800, 600}, {100, 150, 800, 600}, {0, 0}},
        {"same size", {800, 600}, {800, 600}, {0, 0, 800, 600}, {0, 0}},
        // Odd differences: the extra pixel is lost on the right and bottom, or left there.
        {"larger by odd amounts", {801, 603}, {800, 600}, {0, 1, 800, 600}, {0, 0}},
        {"smaller by odd amounts", {797, 599}, {800, 600}, {0, 0, 797, 599}, {1, 0}},
    };
    for (const Case& c : cases) {
        const CenterCopy copy = centerCopy(c.picture, c.view);
        EXPECT_EQ(copy.source, c.source) << c.name;
        EXPECT_EQ(copy.destination, c.destination) << c.name;
    }
}

TEST(MemoImage, PlacedWithoutBlendingAndCopiedToTheRouteBitmap) {
    // A 5 × 3 picture with a marked corner and a half-transparent pixel on a 3 × 3 view.
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(kClearColor);
    picture.setPixel(1, 0, 0xFFFF0000u); // first column kept (source x 1)
    picture.setPixel(4, 2, 0xFF0000FFu); // last column dropped
    picture.setPixel(2, 1, 0x80008000u);
    OverlayBitmaps b;
    b.CreateView(QSize(10, 10));
    b.CreateRootBTM();
    b.GentenPos = {30, 40};
    PlaceMemoImage(b, picture, QSize(3, 3));
    ASSERT_EQ(b.View.size(), QSize(3, 3));
    EXPECT_EQ(b.View.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.View.pixel(1, 1), 0x80008000u); // as stored, not blended over white
    EXPECT_EQ(b.View.pixel(2, 2), kClearColor);
    EXPECT_EQ(b.RootBTM, b.View);
    EXPECT_EQ(b.GentenPos.x(), 0);
    EXPECT_EQ(b.GentenPos.y(), 0);
}

TEST(MemoImage, SmallerPictureLeavesTheRestCleared) {
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(0xFF00FF00u);
    OverlayBitmaps b;
    PlaceMemoImage(b, picture, QSize(5, 4));
    EXPECT_EQ(b.View.pixel(0, 0), kClearColor);
    EXPECT_EQ(b.View.pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(b.View.pixel(2, 2), 0xFF00FF00u);
    EXPECT_EQ(b.View.pixel(3, 2), kClearColor);
    EXPECT_EQ(b.View.pixel(4, 3), kClearColor);
}

} // namespace
} // namespace zelmar::overlay
