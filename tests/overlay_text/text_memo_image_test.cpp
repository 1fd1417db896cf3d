/*
 * Checks the pictures made of a text memo, from the box colour through the horizontal and vertical
 * images to the final choice between them. Horizontal text is measured first, and the resulting
 * frame size sets the image size; vertical text starts as a strip from TategakiDraw, which is then
 * laid on a box or left bare. Expected values come from pixels read back, with the corners
 * standing for the ground because no glyph reaches them. The last tests lay the result on a map
 * colour and add the margin of the pending picture.
 */
#include "overlay/text_memo_image.h"

#include "overlay/bitmap_ops.h"

#include "overlay/memo_font.h"
#include "overlay/tategaki.h"

#include <QPainter>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

TEST(GetBackColor, InvertsTheColourUnderAlphaC8) {
    struct Case {
        const char* name;
        QRgb col;
        QRgb back;
    };
    // Each colour channel becomes 255 minus itself and the input alpha is dropped: in sky blue
    // 0x87 gives 0x78, 0xCE gives 0x31 and 0xEB gives 0x14. The last row has channels below 0x10,
    // where a lost leading zero would shift the digits.
    const Case cases[] = {
        {"sky blue", 0xFF87CEEBu, 0xC8783114u},
        {"highlighter alpha ignored", 0x3087CEEBu, 0xC8783114u},
        {"black", 0xFF000000u, 0xC8FFFFFFu},
        {"white", 0xFFFFFFFFu, 0xC8000000u},
        {"clear colour", 0x01FFFFFFu, 0xC8000000u},
        {"zero", 0x00000000u, 0xC8FFFFFFu},
        {"single digits", 0xFF010A0Fu, 0xC8FEF5F0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBackColor(c.col), c.back) << c.name;
}

// Ink = pixels with some alpha that differ from the ground colour.
QRect inkBox(const QImage& image, QRgb ground) {
    // Starts as a null rectangle, which a union ignores, so the box fits the ink tightly and stays
    // empty when there is none.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground && qAlpha(image.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(HorizontalTextImage, TextCentredOnTheBoxOrOnATransparentGround) {
    const QFont font = DefaultMemoFont();
    const QString text = QStringLiteral("地図メモ Abc");
    const QSizeF frame = TextMemoFrameSize(MeasureMemoText(text, font));
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "no background");
        const QRgb ground = background ? GetBackColor(0xFF87CEEBu) : 0u;
        // The box colour is optional: without it the ground is fully transparent, which is why the
        // expected ground above is 0.
        const QImage image =
            HorizontalTextImage(text, font, 0xFF87CEEBu, frame,
                                background ? std::optional<QRgb>(ground) : std::nullopt);
        EXPECT_EQ(image.size(), QSize(qRound(frame.width()), qRound(frame.height())));
        EXPECT_EQ(image.pixel(0, 0), ground);
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), ground);
        const QRect ink = inkBox(image, ground);
        ASSERT_FALSE(ink.isEmpty());
        // The text spans the width less the 5-pixel margins, centred.
        EXPECT_NEAR(ink.center().x(), image.width() / 2.0, 3);
        // Two margins of 5 take 10 pixels off the width; the other 10 leave room for the blank
        // sides of the first and last glyphs.
        EXPECT_GT(ink.width(), image.width() - 20);
        // Ink in the memo colour (opaque sky blue somewhere in the strokes).
        bool opaqueBlue = false;
        for (int y = ink.top(); y <= ink.bottom() && !opaqueBlue; ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                if (image.pixel(x, y) == 0xFF87CEEBu)
                    opaqueBlue = true;
        EXPECT_TRUE(opaqueBlue);
    }
}

TEST(VerticalTextImage, BoxColourWhereNoGlyphIs) {
    const QImage strip = TategakiDraw(QStringLiteral("あい"), DefaultMemoFont(), 0xFF000000u);
    const QRgb back = GetBackColor(0xFF87CEEBu);
    const QImage boxed = VerticalTextImage(strip, back);
    const QImage bare = VerticalTextImage(strip, std::nullopt);
    // Must stop here on a mismatch, since the loops below read both images at the strip's
    // coordinates.
    ASSERT_EQ(boxed.size(), strip.size());
    int glyphPixels = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb s = strip.pixel(x, y);
            // Boxed pixels are compared only at the two ends of the alpha range. A half-covered
            // edge pixel mixes ink and box, so its value is left open there, while the bare image
            // must match the strip at every pixel.
            if (qAlpha(s) == 0) {
                ASSERT_EQ(boxed.pixel(x, y), back) << x << "," << y;
            } else if (qAlpha(s) == 255) {
                ASSERT_EQ(boxed.pixel(x, y), s);
                ++glyphPixels;
            }
            ASSERT_EQ(bare.pixel(x, y), s);
        }
    }
    // Guards against a strip without solid ink, for which the glyph branch above would never have
    // run.
    EXPECT_GT(glyphPixels, 20);
    EXPECT_TRUE(VerticalTextImage(QImage(), back).isNull());
}

TEST(TextMemoImage, FourImagesByDirectionAndBackground) {
    TextMemoLook look{QStringLiteral("ラーメン"), DefaultMemoFont(), 0xFF87CEEBu};
    const QSizeF label = TextMemoFrameSize(MeasureMemoText(look.text, look.font));
    const QImage strip = TategakiDraw(look.text, look.font, look.color);
    const QSize labelSize(qRound(label.width()), qRound(label.height()));
    struct Case {
        const char* name;
        bool vertical, background;
        QSize size;
        QRgb corner;
    };
    // The same label size and strip are passed for all four rows, so the image size shows which
    // direction was taken and the corner pixel shows whether the box was drawn.
    const Case cases[] = {
        {"vertical with box", true, true, strip.size(), 0xC8783114u},
        {"vertical bare", true, false, strip.size(), 0u},
        {"horizontal with box", false, true, labelSize, 0xC8783114u},
        {"horizontal bare", false, false, labelSize, 0u},
    };
    for (const Case& c : cases) {
        look.vertical = c.vertical;
        look.background = c.background;
        const QImage image = TextMemoImage(look, label, strip);
        EXPECT_EQ(image.size(), c.size) << c.name;
        EXPECT_EQ(image.pixel(0, 0), c.corner) << c.name;
        EXPECT_EQ(image.format(), kBitmapFormat) << c.name;
    }
    // The vertical strip is taller than wide once turned, the horizontal text wider than tall.
    EXPECT_GT(strip.width(), strip.height());
}

// Laid on the map, a text memo's smoothed edges blend the memo colour with what lies beneath:
// no pixel comes out darker or lighter than both (a dark fringe round the strokes is the fault
// this catches: premultiplied edge pixels kept in a non-premultiplied image).
TEST(TextMemoImage, EdgesOnTheMapBlendBetweenTheGroundAndTheMemoColour) {
    const QRgb memo = 0xFF87CEEBu;
    const QRgb sea = 0xFFAAD3DFu;
    TextMemoLook look{QStringLiteral("東京タワー Abc"), DefaultMemoFont(), memo};
    const QSizeF label = TextMemoFrameSize(MeasureMemoText(look.text, look.font));
    const QImage strip = TategakiDraw(look.text, look.font, look.color);
    for (const bool vertical : {false, true}) {
        for (const bool background : {false, true}) {
            SCOPED_TRACE(std::string(vertical ? "vertical" : "horizontal") +
                         (background ? " with box" : " bare"));
            look.vertical = vertical;
            look.background = background;
            const QImage memoImage = TextMemoImage(look, label, strip);
            // An opaque map keeps alpha at 0xFF after drawing, so its pixels can be compared
            // directly with the opaque memo colour.
            QImage map(memoImage.size(), QImage::Format_RGB32);
            map.fill(sea);
            // The painter is a temporary that ends with this statement, so drawing is finished
            // before the pixels are read.
            QPainter(&map).drawImage(QPoint(0, 0), memoImage);
            // Where no glyph is: the map, or the box over it.
            const QRgb ground = map.pixel(0, 0);
            int blended = 0;
            for (int y = 0; y < map.height(); ++y) {
                for (int x = 0; x < map.width(); ++x) {
                    const QRgb c = map.pixel(x, y);
                    if (c == ground || c == memo)
                        continue;
                    ++blended;
                    for (const int shift : {16, 8, 0}) { // red, green, blue
                        const auto channel = [shift](QRgb v) { return int(v >> shift) & 0xFF; };
                        // The slack of 2 absorbs rounding in the blend. For bare text the red
                        // channel runs from 0x87 (135) in the memo to 0xAA (170) in the sea, so
                        // 133 to 172 passes; a dark fringe would fall below that.
                        const int lo = std::min(channel(ground), channel(memo)) - 2;
                        const int hi = std::max(channel(ground), channel(memo)) + 2;
                        ASSERT_TRUE(channel(c) >= lo && channel(c) <= hi)
                            << std::hex << c << " at " << std::dec << x << "," << y;
                    }
                }
            }
            // Without this count the range check could pass on an image that has no edge pixels at
            // all.
            EXPECT_GT(blended, 20); // smoothed edges there are
        }
    }
}

TEST(PendingVerticalPicture, StripWithAFivePixelMargin) {
    // The strip gets a box so that its corners are not transparent and can be told from the
    // margin.
    const QImage strip = VerticalTextImage(
        TategakiDraw(QStringLiteral("縦"), DefaultMemoFont(), 0xFF000000u), 0xC8783114u);
    const QImage picture = PendingVerticalPicture(strip);
    ASSERT_EQ(picture.size(), strip.size() + QSize(10, 10));
    // These four pixels straddle the strip's corners. With a strip 20 wide the picture is 30 wide
    // and the strip fills columns 5 to 24, so width - 6 is its last column and width - 5 the first
    // of the right margin.
    EXPECT_EQ(picture.pixel(4, 4), 0u);
    EXPECT_EQ(picture.pixel(5, 5), 0xC8783114u);
    EXPECT_EQ(picture.pixel(picture.width() - 5, picture.height() - 5), 0u);
    EXPECT_EQ(picture.pixel(picture.width() - 6, picture.height() - 6), 0xC8783114u);
}

} // namespace
} // namespace zelmar::overlay
