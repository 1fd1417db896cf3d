/*
 * Checks how goo map addresses are built, recognised, given another zoom and read back. Two forms
 * run through the tests: the map form keeps position and zoom in the path, the link form in the
 * MAP and ZM parameters. GetGooNowURL reads the position from the page source or from the current
 * address and leaves latitude, longitude and zoom in a GooNowState that the caller keeps between
 * calls. When no position can be read, the zoom comes from the slider value less 6.
 */
#include "mapview/goo_url.h"

#include <gtest/gtest.h>

namespace zelmar::mapview {
namespace {

const QString kBase = QStringLiteral("https://map.goo.ne.jp/");
const QString kLinkBase = QStringLiteral("https://map.goo.ne.jp/link/");

TEST(GooURL, BothFormsAreBuiltAsTheSiteExpects) {
    // Longitude comes before latitude in both forms, and a negative zoom is written as it is.
    EXPECT_EQ(
        GooMapFormURL(kBase, QStringLiteral("E139.45.47.5"), QStringLiteral("N35.40.40.45"), 9),
        QStringLiteral("https://map.goo.ne.jp/map/latlon/E139.45.47.5N35.40.40.45/zoom/9/"));
    EXPECT_EQ(
        GooLinkFormURL(kLinkBase, QStringLiteral("E139.45.47.5"), QStringLiteral("N35.40.40.45"),
                       -2),
        QStringLiteral("https://map.goo.ne.jp/link/map.php?MAP=E139.45.47.5N35.40.40.45&ZM=-2"));
}

// The newer goo site (its header bar above the map): a map-form address under the goo root.
TEST(GooURL, LatLonAddressesAreTheNewerSite) {
    // Both conditions must hold: the address starts with the goo root and has latlon in it. Every
    // string starts with an empty one, so an unset root needs its own refusal.
    EXPECT_TRUE(IsGooLatLonURL(kBase + QStringLiteral("map/latlon/E139/zoom/9/"), kBase));
    EXPECT_FALSE(IsGooLatLonURL(kBase + QStringLiteral("map/zoom/9/"), kBase));
    EXPECT_FALSE(IsGooLatLonURL(QStringLiteral("https://example.org/latlon"), kBase));
    // An unset goo root makes no address a goo address.
    EXPECT_FALSE(IsGooLatLonURL(QStringLiteral("https://x.example/latlon/"), QString()));
}

struct ZoomRow {
    const char* name;
    const char* url;
    int zoom;
    const char* expected;
};

TEST(GooURLWithZoom, ZoomReplacedAndTheRestDropped) {
    // W=1 follows ZM for zooms 1 and -4 but not for 2. In the link form the parameters after ZM
    // go, here T and X; in the map form the query behind the zoom goes. Without a zoom part the
    // address comes back unchanged.
    const ZoomRow rows[] = {
        {"link form with further parameters, zoom 1",
         "https://map.goo.ne.jp/link/map.php?MAP=E139.45.47.5N35.40.40.45&ZM=9&T=1&X=2", 1,
         "https://map.goo.ne.jp/link/map.php?MAP=E139.45.47.5N35.40.40.45&ZM=1&W=1"},
        {"link form, zoom 2 has no W", "https://map.goo.ne.jp/link/map.php?MAP=E1.0.0N1.0.0&ZM=9",
         2, "https://map.goo.ne.jp/link/map.php?MAP=E1.0.0N1.0.0&ZM=2"},
        {"link form, negative zoom", "https://map.goo.ne.jp/link/map.php?MAP=E1.0.0N1.0.0&ZM=3", -4,
         "https://map.goo.ne.jp/link/map.php?MAP=E1.0.0N1.0.0&ZM=-4&W=1"},
        {"map form", "https://map.goo.ne.jp/map/latlon/E139.45.47.5N35.40.40.45/zoom/9/?x=1", 12,
         "https://map.goo.ne.jp/map/latlon/E139.45.47.5N35.40.40.45/zoom/12/"},
        {"no marker stays", "https://map.goo.ne.jp/map/latlon/E1.0.0N1.0.0/", 5,
         "https://map.goo.ne.jp/map/latlon/E1.0.0N1.0.0/"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GooURLWithZoom(QString::fromLatin1(r.url), r.zoom, kBase),
                  QString::fromLatin1(r.expected));
    }
}

// The mixed-case tags and class name must not keep the line from being recognised.
QStringList pageWithPosition(const QString& position, const QString& zoom) {
    return {QStringLiteral("<html><body><ul>"),
            QStringLiteral(
                "<LI CLASS=\"Italian\"><A HREF=\"/map/search/latlon/%1/zoom/%2/\">here</a></li>")
                .arg(position, zoom),
            QStringLiteral("</ul></body></html>")};
}

TEST(GetGooNowURL, PositionFromThePageSource) {
    GooNowState state;
    const GooNowResult r = GetGooNowURL(
        state, pageWithPosition(QStringLiteral("E139.45.47.5N35.40.40.45"), QStringLiteral("9")),
        QString(), kBase, 12);
    EXPECT_TRUE(r.positionRead);
    EXPECT_EQ(r.url,
              QStringLiteral("https://map.goo.ne.jp/map/latlon/E139.45.47.5N35.40.40.45/zoom/9/"));
    // 9 is the page's own zoom; the slider's 12 would have given 6.
    EXPECT_EQ(state.CurrentGooZoom, 9);
    EXPECT_NEAR(state.CurrentGooLat.toDouble(), 35.681236, 1e-6);
    EXPECT_NEAR(state.CurrentGooLng.toDouble(), 139.76, 1e-6);
    EXPECT_EQ(GooNowSummary(r.url, state), r.url + QStringLiteral("\r\n") + state.CurrentGooLat +
                                               QLatin1Char(',') + state.CurrentGooLng +
                                               QStringLiteral(",9"));
}

TEST(GetGooNowURL, UnchangedSourceLineIsNotParsedAgain) {
    GooNowState state;
    const QStringList page =
        pageWithPosition(QStringLiteral("E139.45.47.5N35.40.40.45"), QStringLiteral("9"));
    GetGooNowURL(state, page, QString(), kBase, 12);
    // This address and the latitude below are markers: the second call sees the same source line,
    // so it must return the stored address and leave the latitude alone.
    state.OldGooURL = QStringLiteral("stored");
    state.CurrentGooLat = QStringLiteral("1.5"); // would be overwritten by a new parse
    const GooNowResult r = GetGooNowURL(state, page, QString(), kBase, 12);
    EXPECT_EQ(r.url, QStringLiteral("stored"));
    EXPECT_EQ(state.CurrentGooLat, QStringLiteral("1.5"));
}

TEST(GetGooNowURL, PageWithoutPositionFallsBackToTheSlider) {
    GooNowState state;
    state.CurrentGooLat = QStringLiteral("35");
    const GooNowResult r =
        GetGooNowURL(state, {QStringLiteral("<html></html>")}, QString(), kBase, 14);
    EXPECT_FALSE(r.positionRead);
    EXPECT_TRUE(r.url.isEmpty());
    // 14 - 6. The latitude set above is cleared as well, so an old position is not left beside the
    // new zoom.
    EXPECT_EQ(state.CurrentGooZoom, 8);
    EXPECT_TRUE(state.CurrentGooLat.isEmpty());
}

TEST(GetGooNowURL, PositionLineWithoutZoomFallsBackToTheSlider) {
    GooNowState state;
    const GooNowResult r = GetGooNowURL(
        state,
        {QStringLiteral("<li class=\"italian\"><a href=\"/map/search/latlon/E1.0.0N1.0.0/\">")},
        QString(), kBase, 10);
    // The position is there but has no zoom, and the two are accepted only together; the slider
    // gives 10 - 6.
    EXPECT_FALSE(r.positionRead);
    EXPECT_EQ(state.CurrentGooZoom, 4);
}

TEST(GetGooNowURL, LinkFormFromNowUrl) {
    GooNowState state;
    const QString now =
        QStringLiteral("https://map.goo.ne.jp/link/map.php?MAP=E139.45.47.5N35.40.40.45&ZM=7&T=x");
    // There are no page lines, so the current address is read, and it comes back whole, with its T
    // parameter.
    GooNowResult r = GetGooNowURL(state, {}, now, kBase, 12);
    EXPECT_TRUE(r.positionRead);
    EXPECT_EQ(r.url, now);
    EXPECT_EQ(state.CurrentGooZoom, 7);
    EXPECT_NEAR(state.CurrentGooLat.toDouble(), 35.681236, 1e-6);
    // Zoom at the end of the address.
    state = {};
    // ZM ends the address here, with no & to stop at. The state was emptied above, so the values
    // checked can only come from this call.
    r = GetGooNowURL(state, {},
                     QStringLiteral("https://map.goo.ne.jp/link/map.php?MAP=E1.0.0N1.0.0&ZM=-3"),
                     kBase, 12);
    EXPECT_EQ(state.CurrentGooZoom, -3);
    // E1.0.0 less the 11.5 seconds that goo longitudes carry.
    EXPECT_NEAR(state.CurrentGooLng.toDouble(), 1 - 11.5 / 3600, 1e-9);
}

TEST(GetGooNowURL, LinkFormWithAZoomThatIsNoNumberFallsBackInsteadOfFailing) {
    GooNowState state;
    const GooNowResult r = GetGooNowURL(
        state, {}, QStringLiteral("https://map.goo.ne.jp/link/map.php?MAP=E1.0.0N1.0.0&ZM=abc"),
        kBase, 9);
    // The position in MAP does not count once ZM is no number; the zoom becomes 9 - 6.
    EXPECT_FALSE(r.positionRead);
    EXPECT_EQ(state.CurrentGooZoom, 3);
}

} // namespace
} // namespace zelmar::mapview
