#include "overlay/tategaki.h"

#include "overlay/memo_font.h"

#include <QFontMetricsF>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

namespace zelmar::overlay {
namespace {

constexpr QRgb kInk = 0xFF000000u;

QRect inkBox(const QImage& image, QRect within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64)
                box |= QRect(x, y, 1, 1);
    return box;
}

class TategakiDrawTest : public ::testing::Test {
protected:
    QFont font = DefaultMemoFont();
    // Width of one column: the glyph box's line height, less 7 % on each side, rounded half to
    // even (0.86 of it kept).
    int columnWidth() const {
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int line = static_cast<int>(std::ceil(QFontMetricsF(font, &probe).height()));
        return static_cast<int>(std::nearbyint(0.86 * line));
    }
    int advance(const QString& ch) const {
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        return static_cast<int>(std::ceil(QFontMetricsF(font, &probe).horizontalAdvance(ch)));
    }
    QImage strip(const QString& s) const { return TategakiDraw(s, font, kInk); }
    // The strip as the user sees it: turned a quarter clockwise, characters top to bottom.
    static QImage upright(const QImage& strip) {
        return strip.transformed(QTransform().rotate(90));
    }
};

TEST_F(TategakiDrawTest, RamenHasAVerticalStrokeForTheLongVowelMark) {
    const QImage s = strip(QStringLiteral("ラーメン"));
    const int cw = columnWidth();
    ASSERT_EQ(s.width(), 4 * cw);
    EXPECT_EQ(s.height(), advance(QStringLiteral("ラ")));
    const QImage u = upright(s);
    // The second character's cell, top to bottom: a stroke taller than it is wide.
    const QRect mark = inkBox(u, QRect(0, cw, u.width(), cw));
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_GT(mark.height(), 3 * mark.width()) << mark.width() << "x" << mark.height();
    // The same cell of a strip that keeps "ー" as it is would hold a lying stroke: the
    // replacement is what stands it up.
    const QRect lying = inkBox(upright(strip(QStringLiteral("ラ一"))), QRect(0, cw, u.width(), cw));
    EXPECT_GT(lying.width(), 3 * lying.height());
    // The katakana around it stand upright: "ラ" in the first cell is as in a strip of its own.
    EXPECT_EQ(inkBox(u, QRect(0, 0, u.width(), cw)),
              inkBox(upright(strip(QStringLiteral("ラ"))), QRect(0, 0, u.width(), cw)));
}

TEST_F(TategakiDrawTest, NarrowCharactersCentredEarlierColumnsKeptAtTheTop) {
    const int wide = advance(QStringLiteral("あ"));
    const int narrow = advance(QStringLiteral("A"));
    ASSERT_LT(narrow, wide - 2) << "the memo font's Latin letters are narrower";
    const int cw = columnWidth();
    // Rows (in the strip) holding the ink of "A" when it stands alone.
    const QImage alone = strip(QStringLiteral("A"));
    ASSERT_EQ(alone.height(), narrow);
    const QRect aloneInk = inkBox(alone, alone.rect());

    struct Case {
        const char* name;
        QString text;
        int columnOfA;
        double shift; // where the narrow glyph's ink sits relative to its own strip
    };
    const Case cases[] = {
        {"narrow after wide: centred", QStringLiteral("あA"), 1, (wide - narrow) / 2.0},
        {"narrow before wide: stays at the top", QStringLiteral("Aあ"), 0, 0.0},
        {"between wide ones: centred", QStringLiteral("あAい"), 1, (wide - narrow) / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage s = strip(c.text);
        EXPECT_EQ(s.height(), wide) << "as tall as the tallest turned glyph";
        EXPECT_EQ(s.width(), c.text.size() * cw);
        const QRect ink = inkBox(s, QRect(c.columnOfA * cw, 0, cw, s.height()));
        EXPECT_NEAR(ink.top(), aloneInk.top() + c.shift, 1.0);
        EXPECT_NEAR(ink.bottom(), aloneInk.bottom() + c.shift, 1.0);
    }
}

TEST_F(TategakiDrawTest, OneColumnPerCharacterAsTheUserSeesIt) {
    const int cw = columnWidth();
    // A character outside the basic plane (two UTF-16 units) and a base letter with a
    // combining mark are one column each.
    EXPECT_EQ(strip(QString::fromUtf8("𠮷野家")).width(), 3 * cw);
    EXPECT_EQ(strip(QString::fromUtf8("か\u3099")).width(), cw);
    EXPECT_TRUE(strip(QString()).isNull());
}

TEST_F(TategakiDrawTest, GroundFullyTransparentInkInTheGivenColour) {
    const QImage s = TategakiDraw(QStringLiteral("地図"), font, 0xFF87CEEBu);
    EXPECT_EQ(s.pixel(0, 0), 0u);
    bool exact = false;
    for (int y = 0; y < s.height() && !exact; ++y)
        for (int x = 0; x < s.width(); ++x)
            exact |= s.pixel(x, y) == 0xFF87CEEBu;
    EXPECT_TRUE(exact);
}

} // namespace
} // namespace zelmar::overlay
