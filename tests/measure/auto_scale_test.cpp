/*
 * Checks how a map page's zoom text and slider position become a scale caption such as
 * 500m/50pixel. The text is parsed for D, the ground distance that 100 pixels cover. D / 100 then
 * goes with the slider position to the provider's scale table, which yields the bar's length, its
 * unit and its pixel count. Goo zooms need no parsing and read a fixed table instead, but both
 * ways end in the same caption helper.
 */
#include "measure/auto_scale.h"
#include "measure/shukushaku.h"

#include <gtest/gtest.h>

namespace zelmar::measure {
namespace {

QString captionOf(const ScaleBar& bar, long long p) {
    return ShukushakuCaption(QString::number(bar.M), QString::number(p), bar.km);
}

struct PageRow {
    const char* name;
    bool yahoo;
    int slider;
    const char* zoomlevel;
    const char* caption;
};

TEST(AutoScale, PageScaleFromZoomlevelAndTable) {
    // At Google 14, 1000 / 100 is 10 m per pixel, so a 500 m bar is 50 pixels long. At Google 21,
    // 2 m / 0.03 is 66.67 and the fraction is dropped. The unit changes at different places:
    // Google turns to metres at 14, Yahoo at 15.
    const PageRow rows[] = {
        {"Google 14, D 1000", false, 14, "zoomlevel:14;roadmap D = 1000", "500m/50pixel"},
        {"Yahoo 14, D 2000", true, 14, "zoomlevel:14;地図 D = 2000", "1Km/50pixel"},
        {"Google 13 is the last Km row", false, 13, "zoomlevel:13;roadmap D = 400", "1Km/250pixel"},
        {"Yahoo 15 is the first m row", true, 15, "zoomlevel:15;地図 D = 300", "900m/300pixel"},
        {"Google 0", false, 0, "zoomlevel:0;roadmap D = 1000000", "20Km/2pixel"},
        {"Google 21, P truncated", false, 21, "zoomlevel:21;roadmap D = 3", "2m/66pixel"},
        {"Yahoo 21 has no bar", true, 21, "zoomlevel:21;地図 D = 3", "0m/0pixel"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto d = ZoomLevelD(QString::fromUtf8(r.zoomlevel));
        // Must stop here on failure, because the dereference of d below needs a value; the
        // remaining rows then go unchecked.
        ASSERT_TRUE(d.has_value());
        const ScaleBoxes boxes = PageScaleBoxes(r.yahoo, r.slider, *d / 100);
        EXPECT_EQ(captionOf(boxes.bar, boxes.P), QString::fromUtf8(r.caption));
    }
}

TEST(AutoScale, ValuesOutsideTheSliderGiveZeroWithTheUnitOfTheirSide) {
    EXPECT_EQ(GoogleScaleBar(-1).M, 0);
    EXPECT_TRUE(GoogleScaleBar(-1).km);
    EXPECT_FALSE(GoogleScaleBar(22).km);
    // 14 lies inside the slider: it is Yahoo's last Km row, where Google already uses metres.
    EXPECT_TRUE(YahooScaleBar(14).km);
    EXPECT_FALSE(YahooScaleBar(22).km);
}

TEST(AutoScale, ZoomlevelWithoutAUsableDistanceFails) {
    for (const char* text :
         {"zoomlevel:14;roadmap", "zoomlevel:14;roadmap D = ", "zoomlevel:14;roadmap D = abc",
          "zoomlevel:14;roadmap D = 0", "zoomlevel:14;roadmap D = -5",
          "zoomlevel:14;roadmap D = 12x", "",
          // Beyond what 100 pixels can cover: outside input, no answer.
          "zoomlevel:0;roadmap D = 40075018", "zoomlevel:0;roadmap D = 1e300",
          "zoomlevel:21;roadmap D = 0.0009", "zoomlevel:21;roadmap D = 1e-300"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZoomLevelD(QString::fromLatin1(text)).has_value());
    }
    EXPECT_EQ(*ZoomLevelD(QStringLiteral("zoomlevel:3;satellite D = 152.875")), 152.875L);
    // Exact equality on a number with no exact binary form: the text has to be read at long double
    // precision, as a double widened afterwards would differ wherever long double is wider.
    EXPECT_EQ(*ZoomLevelD(QStringLiteral("zoomlevel:0;roadmap D = 15654303.393")), 15654303.393L);
    EXPECT_EQ(*ZoomLevelD(QStringLiteral("zoomlevel:21;roadmap D = 0.644")), 0.644L);
}

TEST(AutoScale, ZoomTextSitsBetweenTheLabelAndTheFirstSemicolon) {
    EXPECT_EQ(ZoomLevelZoomText(QStringLiteral("zoomlevel:14;roadmap D = 1000")),
              QStringLiteral("14"));
    EXPECT_EQ(ZoomLevelZoomText(QStringLiteral("zoomlevel:7;hybrid D = 1")), QStringLiteral("7"));
    EXPECT_EQ(ZoomLevelZoomText(QStringLiteral("zoomlevel:14 roadmap")), QString());
    EXPECT_EQ(ZoomLevelZoomText(QStringLiteral("zoom;14")), QString());
}

struct GooRow {
    int zoom;
    const char* caption;
    long double shukushaku;
};

TEST(AutoScale, GooTableAtItsEndsAndUnitBoundary) {
    const GooRow rows[] = {
        {-4, "10000Km/126pixel", 10000000.0L / 126}, {7, "2Km/117pixel", 2000.0L / 117},
        {8, "700m/145pixel", 700.0L / 145},          {10, "100m/93pixel", 100.0L / 93},
        {12, "40m/140pixel", 40.0L / 140},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.zoom);
        const auto goo = SetGooShukushakuTable(r.zoom);
        ASSERT_TRUE(goo.has_value());
        EXPECT_EQ(captionOf(goo->bar, goo->P), QString::fromLatin1(r.caption));
        // Can be compared exactly, since the row holds the same long double division, metres over
        // pixels.
        EXPECT_EQ(goo->shukushaku(), r.shukushaku);
    }
    EXPECT_NEAR(static_cast<double>(SetGooShukushakuTable(10)->shukushaku()), 1.0753, 1e-4);
    EXPECT_FALSE(SetGooShukushakuTable(13).has_value());
    EXPECT_FALSE(SetGooShukushakuTable(-5).has_value());
}

} // namespace
} // namespace zelmar::measure
