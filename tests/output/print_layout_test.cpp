// Where the printed lines and the printed map picture land, in printer pixels.
#include "output/print_layout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zelmar::output {
namespace {

TEST(PrintLayout, PictureFitsThePageKeepingItsProportions) {
    struct Case {
        QSize picture, page;
        QRect expected;
    };
    const std::vector<Case> cases{
        {{800, 600}, {4800, 6800}, {0, 0, 4800, 3600}}, // full width
        {{600, 900}, {4800, 6000}, {0, 0, 4000, 6000}}, // too tall: full height
        {{1000, 1000}, {4800, 4800}, {0, 0, 4800, 4800}},
        // h' = Round(3 × 10 / 4) = Round(7.5) = 8 > 7: full height, width Round(4 × 7 / 3) = 9.
        {{4, 3}, {10, 7}, {0, 0, 9, 7}},
        // h' = Round(5 × 9 / 2) = Round(22.5) = 22 (halves to even) <= 22: full width.
        {{2, 5}, {9, 22}, {0, 0, 9, 22}},
        {{0, 600}, {4800, 6800}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitPictureToPage(c.picture, c.page), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " on " << c.page.width() << "x"
            << c.page.height();
}

TEST(PrintLayout, LinesGoDownFromTwoHundredInStepsOf150) {
    // 20 legs: start line, 20 leg lines, total = 22 lines; with the map index and address 24.
    EXPECT_EQ(routeLinePosition(0), QPoint(200, 200));
    EXPECT_EQ(routeLinePosition(21), QPoint(200, 200 + 150 * 21));
    EXPECT_EQ(routeLinePosition(23), QPoint(200, 3650));
    // A printer set to another resolution: the same places on paper.
    EXPECT_EQ(routeLinePosition(0, 300), QPoint(100, 100));
    EXPECT_EQ(routeLinePosition(23, 300), QPoint(100, 1825));
    EXPECT_EQ(routeLinePosition(23, 1200), QPoint(400, 7300));
    EXPECT_EQ(routeLinePosition(1, 360), QPoint(120, 210));
    EXPECT_EQ(routeLinePosition(1, 72), QPoint(24, 42));
}

// Rows of a painted page that hold ink.
std::vector<bool> inkRows(const QImage& page, int fromX) {
    std::vector<bool> rows(static_cast<size_t>(page.height()));
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = fromX; x < page.width(); ++x)
            if (qGray(line[x]) < 128) {
                rows[static_cast<size_t>(y)] = true;
                break;
            }
    }
    return rows;
}

// The upper left of an A4 page at 600 dots per inch, and at the resolutions a printer's settings
// may give instead: each line in its band of the 600-dpi layout, scaled to the page's resolution.
TEST(PrintLayout, TwentyFourLinesEachInItsBandOnThePage) {
    QStringList lines;
    for (int i = 0; i < 24; ++i)
        lines << QStringLiteral("%1,東京駅,自動車(一般道),  8.20Km,12分,09:17").arg(i + 1);
    for (const int dpi : {600, 300, 1200}) {
        SCOPED_TRACE(dpi);
        const auto px = [dpi](int printerPixels) { return printerPixels * dpi / 600; };
        QImage page(px(1800), px(7016), QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        page.fill(Qt::white);
        {
            QPainter p(&page);
            paintRouteLines(p, lines);
        }
        // Nothing left of x = 200.
        const std::vector<bool> all = inkRows(page.copy(0, 0, px(200), page.height()), 0);
        EXPECT_EQ(std::count(all.begin(), all.end(), true), 0);
        // Line i has ink within its band [200 + 150 i, 200 + 150 (i + 1)) and none above 200.
        const std::vector<bool> rows = inkRows(page, px(200));
        for (int y = 0; y < px(200); ++y)
            ASSERT_FALSE(rows[static_cast<size_t>(y)]) << y;
        for (int i = 0; i < 24; ++i) {
            bool ink = false;
            for (int y = px(200 + 150 * i); y < px(200 + 150 * (i + 1)); ++y)
                ink = ink || rows[static_cast<size_t>(y)];
            EXPECT_TRUE(ink) << "line " << i;
        }
        // The last line ends within its band: nothing below it.
        for (int y = px(200 + 150 * 24); y < page.height(); ++y)
            ASSERT_FALSE(rows[static_cast<size_t>(y)]) << y;
    }
}

// The route table's own font where it is installed, else the program's monospaced Japanese font.
TEST(PrintLayout, TheRouteTablesFontWhereInstalledElseTheSubstitute) {
    const QString msGothic = QStringLiteral("ＭＳ　ゴシック");
    const QString noto = QStringLiteral("Noto Sans Mono CJK JP");
    EXPECT_EQ(routeTableFontFamily({noto, msGothic, QStringLiteral("DejaVu Sans")}), msGothic);
    EXPECT_EQ(routeTableFontFamily({noto, QStringLiteral("ＭＳ Ｐゴシック")}), noto);
    // The same font listed by its English name or with a half-width space.
    EXPECT_EQ(routeTableFontFamily({noto, QStringLiteral("MS Gothic")}),
              QStringLiteral("MS Gothic"));
    EXPECT_EQ(routeTableFontFamily({QStringLiteral("ＭＳ ゴシック")}),
              QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(routeTableFontFamily({QStringLiteral("MS PGothic"), noto}), noto);
    EXPECT_EQ(routeTableFontFamily({}), noto);
    EXPECT_EQ(routeTableFont().family(), routeTableFontFamily(QFontDatabase::families()));
}

TEST(PrintLayout, TheFontIsInstalledAndItsColumnsLineUp) {
    const QFont font = routeTableFont();
    EXPECT_EQ(QFontInfo(font).family(), routeTableFontFamily(QFontDatabase::families()));
    // Every Latin character one width, every kana and kanji two: padded columns line up.
    const QFontMetrics m(font);
    const int w = m.horizontalAdvance(QLatin1Char('W'));
    for (const QChar c : QStringLiteral("il.,: 0189mW"))
        EXPECT_EQ(m.horizontalAdvance(c), w) << QString(c).toStdString();
    for (const QChar c : QStringLiteral("東京駅自動車般道分ヤード"))
        EXPECT_EQ(m.horizontalAdvance(c), 2 * w) << QString(c).toStdString();
}

TEST(PrintLayout, PictureIsStretchedIntoItsRectangle) {
    QImage picture(60, 90, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QImage page(480, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        paintMapPicture(p, picture, page.size());
    }
    // Into (0, 0, 400, 600): red inside, white to its right.
    EXPECT_EQ(page.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(398, 598), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(402, 300), qRgb(255, 255, 255));
}

} // namespace
} // namespace zelmar::output
