/*
 * Checks the rules for switching between the Google, Yahoo and goo maps and an address of the
 * user's own: which provider the URL box means, what is loaded and where it is shown, which view
 * is carried over and which controls are usable. A LastMapState describes the view being left and
 * a GooPosition the one read from goo; GooURLForSwitch leads to goo, CarryViewTo to the two map
 * pages. The zoom scales differ by constants: Google is goo plus 6 and Yahoo is goo plus 7, so
 * Yahoo is Google plus 1.
 */
#include "mapview/providers.h"

#include <gtest/gtest.h>

#include <limits>

namespace zm = zelmar::mapview;
using zm::MapProvider;

// Readable failure messages for Japanese texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The map root comes first, then the link root, which lies below it.
const zm::GooSites kGoo{QStringLiteral("https://map.goo.ne.jp/"),
                        QStringLiteral("https://map.goo.ne.jp/link/")};

TEST(Providers, DetectedFromTheUrlBox) {
    struct Row {
        const char* text;
        MapProvider provider;
    };
    // The two page names must match exactly, in case and without surrounding spaces; a query
    // already makes the text an own address. goo is matched by prefix, scheme included, so http
    // gives Own.
    const Row rows[] = {
        {"GoogleMap.html", MapProvider::Google},
        {"YahooMap.html", MapProvider::Yahoo},
        {"googlemap.html", MapProvider::Own},
        {"GoogleMap.html?x=1", MapProvider::Own},
        {" YahooMap.html", MapProvider::Own},
        {"https://map.goo.ne.jp/", MapProvider::Goo},
        {"https://map.goo.ne.jp/map/latlon/E139.45.42.2N35.40.40.45/zoom/9/", MapProvider::Goo},
        {"https://map.goo.ne.jp/link/map.php?MAP=E139.45.42.2N35.40.40.45&ZM=9", MapProvider::Goo},
        {"http://map.goo.ne.jp/", MapProvider::Own},
        {"https://www.openstreetmap.org/", MapProvider::Own},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(zm::DetectProvider(QString::fromUtf8(row.text), kGoo), row.provider);
    }
}

// Unset goo roots must not make every address a goo address.
TEST(Providers, EmptyGooRootsMatchNothing) {
    // Every string starts with an empty one, so a plain prefix test would answer Goo here.
    EXPECT_EQ(zm::DetectProvider(QStringLiteral("https://x.example/"), {}), MapProvider::Own);
}

TEST(Providers, PageAddressAndCanvasFollowTheProvider) {
    const QString base = QStringLiteral("file:///opt/zelmar/Data/");
    // The page name is appended to the base as it stands, which is why the base ends in a slash.
    EXPECT_EQ(zm::ProviderPageAddress(MapProvider::Google, QStringLiteral("GoogleMap.html"), base),
              QStringLiteral("file:///opt/zelmar/Data/GoogleMap.html"));
    EXPECT_EQ(zm::ProviderPageAddress(MapProvider::Yahoo, QStringLiteral("YahooMap.html"), base),
              QStringLiteral("file:///opt/zelmar/Data/YahooMap.html"));
    EXPECT_EQ(zm::ProviderPageAddress(MapProvider::Own, QStringLiteral("https://x.example/"), base),
              QStringLiteral("https://x.example/"));

    const QSize overlay(800, 600);
    // The newer goo site gives up the top 40 pixels to its header: y = 40, height 600 - 40 = 560.
    // The link form, and a latlon address outside the goo root, get the whole overlay. The
    // rectangle is relative to the overlay, not to the window.
    EXPECT_EQ(zm::CanvasRectForURL(QStringLiteral("https://map.goo.ne.jp/map/latlon/E1N2/zoom/3/"),
                                   kGoo.base, overlay),
              QRect(0, 40, 800, 560));
    EXPECT_EQ(zm::CanvasRectForURL(QStringLiteral("https://map.goo.ne.jp/link/map.php?MAP=E1N2"),
                                   kGoo.base, overlay),
              QRect(0, 0, 800, 600));
    EXPECT_EQ(zm::CanvasRectForURL(QStringLiteral("https://x.example/latlon/"), kGoo.base, overlay),
              QRect(0, 0, 800, 600));
}

// The own URL box is an address bar: what a browser would complete is completed, what has a
// scheme is left to the browser as typed (and refused there when it cannot be opened).
TEST(Providers, OwnAddressIsCompletedLikeAnAddressBar) {
    struct Row {
        const char* typed;
        const char* loaded;
    };
    // localhost:8080 has to be seen as host and port, although the text before the colon could
    // pass for a scheme. A path starting with a slash becomes a file address with its space
    // encoded as %20. gopher already has a scheme and passes unchanged.
    const Row rows[] = {
        {"www.example.com", "http://www.example.com"},
        {"example.com/map.html?z=3", "http://example.com/map.html?z=3"},
        {"localhost:8080/map.html", "http://localhost:8080/map.html"},
        {" www.example.com ", "http://www.example.com"},
        {"/srv/maps/my map.html", "file:///srv/maps/my%20map.html"},
        {"https://x.example/", "https://x.example/"},
        {"file:///srv/maps/a.html", "file:///srv/maps/a.html"},
        {"gopher://nowhere/", "gopher://nowhere/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(zm::ProviderPageAddress(MapProvider::Own, QString::fromUtf8(row.typed),
                                          QStringLiteral("file:///opt/zelmar/Data/")),
                  QString::fromUtf8(row.loaded));
    }
}

TEST(Providers, GooZoomFromPageZoomIsOffsetAndClamped) {
    struct Row {
        const char* name;
        MapProvider previous;
        const char* zoom;
        std::optional<int> goo;
    };
    // The goo zoom is the Google zoom less 6 or the Yahoo zoom less 7, held within -4 to 12:
    // Google 20 gives 14 and is cut to 12, Yahoo 2 gives -5 and is raised to -4. Coming from goo
    // there is no page zoom to convert, so even a valid 10 gives nothing.
    const Row rows[] = {
        {"Google 20 clamps to 12", MapProvider::Google, "20", 12},
        {"Google 18 is the top", MapProvider::Google, "18", 12},
        {"Google 10", MapProvider::Google, "10", 4},
        {"Yahoo 2 clamps to -4", MapProvider::Yahoo, "2", -4},
        {"Yahoo 3 is the bottom", MapProvider::Yahoo, "3", -4},
        {"Yahoo 12", MapProvider::Yahoo, "12", 5},
        {"zoom no number", MapProvider::Google, "abc", std::nullopt},
        {"zoom empty", MapProvider::Yahoo, "", std::nullopt},
        {"previous goo", MapProvider::Goo, "10", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(zm::GooZoomFromPageZoom(row.previous, QString::fromUtf8(row.zoom)), row.goo);
    }
}

TEST(Providers, GooUrlForSwitchCarriesThePagePosition) {
    // Stand-in for the goo coordinate text: marks the values so the order is visible, and
    // fails for "bad".
    const zm::GooCoordinateTextFn gooText = [](bool isLat, const QString& deg) {
        if (deg == QLatin1String("bad"))
            return QString();
        return (isLat ? QStringLiteral("N") : QStringLiteral("E")) + deg;
    };
    const QString oldMap = QStringLiteral("https://map.goo.ne.jp/map/latlon/E1N2/zoom/3/");
    const QString oldLink = QStringLiteral("https://map.goo.ne.jp/link/map.php?MAP=E1N2&ZM=3");
    struct Row {
        const char* name;
        // In order: provider being left, latitude, longitude, zoom as text, map type word, last
        // goo address.
        zm::LastMapState last;
        QString url;
    };
    // The new address takes the form of the last goo one, link or map, and the map form when there
    // is none. Zoom 15 from Google becomes 9; 2 from Yahoo becomes -5 and is raised to -4. If
    // position, coordinate text or zoom cannot be used, or the page left is goo or the user's own,
    // the last goo address is returned as it was, or the goo root if that is empty.
    const Row rows[] = {
        {"from Google, map form",
         {MapProvider::Google, "35", "139", "15", "roadmap", oldMap},
         "https://map.goo.ne.jp/map/latlon/E139N35/zoom/9/"},
        {"from Yahoo, link form kept",
         {MapProvider::Yahoo, "35", "139", "2", "地図", oldLink},
         "https://map.goo.ne.jp/link/map.php?MAP=E139N35&ZM=-4"},
        {"from Google at zoom 20",
         {MapProvider::Google, "35", "139", "20", "roadmap", QString()},
         "https://map.goo.ne.jp/map/latlon/E139N35/zoom/12/"},
        {"no position: last goo URL", {MapProvider::Google, "", "139", "15", "", oldLink}, oldLink},
        {"no position, no goo URL: root",
         {MapProvider::Yahoo, "", "", "15", "", QString()},
         "https://map.goo.ne.jp/"},
        {"text fails: last goo URL", {MapProvider::Google, "bad", "139", "15", "", oldMap}, oldMap},
        {"zoom no number: last goo URL",
         {MapProvider::Google, "35", "139", "x", "", oldMap},
         oldMap},
        {"from goo", {MapProvider::Goo, "35", "139", "15", "", oldLink}, oldLink},
        {"from own URL",
         {MapProvider::Own, "35", "139", "15", "", QString()},
         "https://map.goo.ne.jp/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(zm::GooURLForSwitch(row.last, kGoo, gooText), row.url);
    }
}

// With the program's own coordinate text (datum shift included).
TEST(Providers, GooUrlForSwitchUsesTheGooCoordinateText) {
    const zm::LastMapState last{MapProvider::Google,          QStringLiteral("35.681236"),
                                QStringLiteral("139.767125"), QStringLiteral("15"),
                                QStringLiteral("roadmap"),    QString()};
    // Called without a text function, so the default conversion runs: the latitude's seconds go
    // from 52.45 to 40.45, and zoom 15 becomes 9.
    const QString url = zm::GooURLForSwitch(last, kGoo);
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://map.goo.ne.jp/map/latlon/E139.")))
        << url.toStdString();
    EXPECT_TRUE(url.endsWith(QStringLiteral("N35.40.40.45/zoom/9/"))) << url.toStdString();
}

TEST(Providers, ZoomAndMapTypeCarriedToTheMapPages) {
    // The 4 is on goo's scale and means 10 on Google and 11 on Yahoo.
    const zm::GooPosition gooSet{QStringLiteral("35.68"), QStringLiteral("139.76"), 4};
    // Empty coordinates mean that no goo position is known.
    const zm::GooPosition gooUnset;
    // Used only when the last zoom is no number and no goo position applies; no other row expects
    // 7, so a wrong fallback shows.
    constexpr int slider = 7;
    struct Row {
        const char* name;
        MapProvider target;
        zm::LastMapState last;
        zm::GooPosition goo;
        int zoom;
        const char* type;
        bool takeGoo;
    };
    // A goo position counts only when goo is the page being left: then its zoom is converted and
    // takeGooPosition is set. Otherwise the last zoom moves by one between Google and Yahoo, 15 to
    // 14 and 10 to 11, while Google's 20 stays 20. Type words are translated for the target: for
    // Google 航空写真 becomes hybrid, for Yahoo satellite, hybrid and 航空写真 become 写真, and a word
    // without a match becomes roadmap or 地図.
    const Row rows[] = {
        {"G<-G",
         MapProvider::Google,
         {MapProvider::Google, {}, {}, "15", "terrain", {}},
         gooUnset,
         15,
         "terrain",
         false},
        {"G<-Y photo is no hybrid",
         MapProvider::Google,
         {MapProvider::Yahoo, {}, {}, "15", "写真", {}},
         gooUnset,
         14,
         "roadmap",
         false},
        {"G<-Y aerial is hybrid",
         MapProvider::Google,
         {MapProvider::Yahoo, {}, {}, "15", "航空写真", {}},
         gooUnset,
         14,
         "hybrid",
         false},
        {"G<-goo with position",
         MapProvider::Google,
         {MapProvider::Goo, {}, {}, "15", "地下街", {}},
         gooSet,
         10,
         "roadmap",
         true},
        {"G<-goo without position",
         MapProvider::Google,
         {MapProvider::Goo, {}, {}, "15", "satellite", {}},
         gooUnset,
         15,
         "satellite",
         false},
        {"G<-goo zoom no number",
         MapProvider::Google,
         {MapProvider::Goo, {}, {}, "", "写真", {}},
         gooUnset,
         slider,
         "roadmap",
         false},
        {"G<-own ignores goo position",
         MapProvider::Google,
         {MapProvider::Own, {}, {}, "12", "航空写真", {}},
         gooSet,
         12,
         "hybrid",
         false},
        {"Y<-G zoom 20 stays 20",
         MapProvider::Yahoo,
         {MapProvider::Google, {}, {}, "20", "hybrid", {}},
         gooUnset,
         20,
         "写真",
         false},
        {"Y<-G satellite",
         MapProvider::Yahoo,
         {MapProvider::Google, {}, {}, "10", "satellite", {}},
         gooUnset,
         11,
         "写真",
         false},
        {"Y<-G terrain",
         MapProvider::Yahoo,
         {MapProvider::Google, {}, {}, "10", "terrain", {}},
         gooUnset,
         11,
         "地図",
         false},
        {"Y<-Y aerial",
         MapProvider::Yahoo,
         {MapProvider::Yahoo, {}, {}, "9", "航空写真", {}},
         gooUnset,
         9,
         "写真",
         false},
        {"Y<-Y underground",
         MapProvider::Yahoo,
         {MapProvider::Yahoo, {}, {}, "9", "地下街", {}},
         gooUnset,
         9,
         "地下街",
         false},
        {"Y<-Y foreign word",
         MapProvider::Yahoo,
         {MapProvider::Yahoo, {}, {}, "9", "roadmap", {}},
         gooUnset,
         9,
         "地図",
         false},
        {"Y<-goo with position",
         MapProvider::Yahoo,
         {MapProvider::Goo, {}, {}, "9", "hybrid", {}},
         gooSet,
         11,
         "写真",
         true},
        {"Y<-goo terrain",
         MapProvider::Yahoo,
         {MapProvider::Goo, {}, {}, "9", "terrain", {}},
         gooUnset,
         9,
         "地図",
         false},
        {"Y<-own aerial",
         MapProvider::Yahoo,
         {MapProvider::Own, {}, {}, "x", "航空写真", {}},
         gooSet,
         slider,
         "写真",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const zm::CarriedView v = zm::CarryViewTo(row.target, row.last, row.goo, slider);
        EXPECT_EQ(v.zoom, row.zoom);
        EXPECT_EQ(v.mapType, QString::fromUtf8(row.type));
        EXPECT_EQ(v.takeGooPosition, row.takeGoo);
    }
}

// A goo address with "ZM=2147483647" made the carried zoom overflow (the goo URL fuzz target).
// Zooms at the ends of int are carried as far as int goes; the pages clamp them.
TEST(Providers, ExtremeZoomsCarriedWithoutOverflow) {
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    const zm::GooPosition far{QStringLiteral("35.6"), QStringLiteral("139.7"), top};
    const zm::LastMapState fromGoo{MapProvider::Goo, {}, {}, QStringLiteral("3"), {}, {}};
    // Adding 6 or 7 to the largest int would overflow, which is undefined for signed numbers, so
    // the sum has to stop at the limit.
    EXPECT_EQ(zm::CarryViewTo(MapProvider::Google, fromGoo, far, 10).zoom, top);
    EXPECT_EQ(zm::CarryViewTo(MapProvider::Yahoo, fromGoo, far, 10).zoom, top);
    const zm::LastMapState lowYahoo{MapProvider::Yahoo, {}, {}, QString::number(bottom), {}, {}};
    // From Yahoo to Google the zoom drops by 1, which would pass the lower end of int.
    EXPECT_EQ(zm::CarryViewTo(MapProvider::Google, lowYahoo, {}, 10).zoom, bottom);
    const zm::LastMapState highGoogle{MapProvider::Google, {}, {}, QString::number(top), {}, {}};
    // On this route Yahoo's own upper limit applies; a zoom coming from goo, checked above, is not
    // cut to it.
    EXPECT_EQ(zm::CarryViewTo(MapProvider::Yahoo, highGoogle, {}, 10).zoom, zm::kYahooZoomMax);
    // A subtraction of 7 that wrapped round would give a huge positive zoom and end at the highest
    // goo zoom, not the lowest.
    EXPECT_EQ(zm::GooZoomFromPageZoom(MapProvider::Yahoo, QString::number(bottom)),
              zm::kGooZoomMin);
}

TEST(Providers, ViewRestoredOnlyWithPositionAndUsableZoom) {
    // 0 is a usable zoom and -1 is not; a position needs both coordinates.
    EXPECT_TRUE(zm::ShouldRestoreView(QStringLiteral("35"), QStringLiteral("139"), 0));
    EXPECT_FALSE(zm::ShouldRestoreView(QStringLiteral("35"), QStringLiteral("139"), -1));
    EXPECT_FALSE(zm::ShouldRestoreView(QString(), QStringLiteral("139"), 10));
    EXPECT_FALSE(zm::ShouldRestoreView(QStringLiteral("35"), QString(), 10));
}

TEST(Providers, MapTypeWords) {
    // The two vocabularies share no word, so a type word alone tells which page it belongs to. The
    // match is case-sensitive.
    for (const char* t : {"roadmap", "satellite", "hybrid", "terrain"}) {
        EXPECT_TRUE(zm::IsGoogleMapType(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(zm::IsYahooMapType(QString::fromUtf8(t))) << t;
    }
    for (const char* t : {"地図", "写真", "航空写真", "地下街"}) {
        EXPECT_TRUE(zm::IsYahooMapType(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(zm::IsGoogleMapType(QString::fromUtf8(t))) << t;
    }
    EXPECT_FALSE(zm::IsGoogleMapType(QStringLiteral("Roadmap")));
}

TEST(Providers, ControlStates) {
    struct Row {
        MapProvider provider;
        bool mapMode;
        // The columns follow the order of the checks below, so a new control needs its place in
        // both.
        bool trip, tripJP, marker, centerVisible, clear, hidePanel, centerMark;
    };
    // mapMode touches only the trip buttons: Google offers both in map mode and neither otherwise,
    // goo only the JP one in map mode. Markers and the panel button belong to Google and Yahoo,
    // the centre mark to Google alone. The own page switches everything off and is the only one to
    // clear the centre address.
    const Row rows[] = {
        {MapProvider::Google, true, true, true, true, true, false, true, true},
        {MapProvider::Google, false, false, false, true, true, false, true, true},
        {MapProvider::Yahoo, true, true, true, true, true, false, true, false},
        {MapProvider::Goo, true, false, true, false, true, false, false, false},
        {MapProvider::Goo, false, false, false, false, true, false, false, false},
        {MapProvider::Own, true, false, false, false, false, true, false, false},
    };
    for (const Row& r : rows) {
        // The tens give the provider's enum value, the last digit the map mode.
        SCOPED_TRACE(static_cast<int>(r.provider) * 10 + r.mapMode);
        const zm::ProviderControls c = zm::ControlsForProvider(r.provider, r.mapMode);
        EXPECT_EQ(c.btnTripEnabled, r.trip);
        EXPECT_EQ(c.btnTripJPEnabled, r.tripJP);
        EXPECT_EQ(c.markerAndSearchEnabled, r.marker);
        EXPECT_EQ(c.centerAddressVisible, r.centerVisible);
        EXPECT_EQ(c.clearCenterAddress, r.clear);
        EXPECT_EQ(c.btnHidePanelSettingEnabled, r.hidePanel);
        EXPECT_EQ(c.imgCenterMarkVisible, r.centerMark);
    }
    // Yahoo's captions speak of labels (ラベル), Google's of markers (マーカー).
    EXPECT_EQ(zm::MarkerCaptionsFor(MapProvider::Yahoo).setMarker, u"ラベル設置");
    EXPECT_EQ(zm::MarkerCaptionsFor(MapProvider::Google).deleteMarker, u"マーカー消去");
}

TEST(Providers, GooPopupClicks) {
    // An origin away from 0,0 makes a forgotten overlay offset show up in the expected points.
    const QRect overlay(100, 50, 800, 600);
    const QString latlon = QStringLiteral("https://map.goo.ne.jp/map/latlon/E1N3/zoom/9/");
    const QString link = QStringLiteral("https://map.goo.ne.jp/link/map.php?MAP=E1N3&ZM=9");

    // The last two arguments are the canvas's top within the overlay and its height, 40 and 560 as
    // CanvasRectForURL gives them for this form.
    zm::GooPopupClickPlan p = zm::PlanGooPopupClicks(latlon, kGoo.base, overlay, 40, 560);
    // x is 50 left of the overlay's middle, 100 + 400 - 50; y adds overlay top, canvas top and
    // half the canvas height. An empty optional would compare unequal, so this checks presence
    // too.
    EXPECT_EQ(p.first, QPoint(450, 50 + 40 + 280));
    // 165 left of the overlay's right edge and 45 above the canvas middle, 280 - 45 = 235.
    EXPECT_EQ(p.second, QPoint(100 + 800 - 165, 50 + 40 + 235));
    EXPECT_FALSE(p.remindLater);

    p = zm::PlanGooPopupClicks(link, kGoo.base, overlay, 0, 600);
    // The link form aims 70 left of the middle, 100 + 400 - 70, at half the height of 600, and
    // asks for a later reminder where the map form has a second click.
    EXPECT_EQ(p.first, QPoint(430, 350));
    EXPECT_FALSE(p.second);
    EXPECT_TRUE(p.remindLater);

    // Half an odd height rounds to the even neighbour.
    EXPECT_EQ(zm::PlanGooPopupClicks(link, kGoo.base, overlay, 0, 1001).first->y(), 50 + 500);
    // 501.5 goes up to 502, while the 500.5 above goes down to 500; adding a half and cutting off
    // would give 501 there.
    EXPECT_EQ(zm::PlanGooPopupClicks(link, kGoo.base, overlay, 0, 1003).first->y(), 50 + 502);

    // The goo root has no zoom at all, and the addresses with zooms 2 and 12 get no clicks either,
    // unlike the 9 used above.
    for (const QString& none :
         {kGoo.base, QStringLiteral("https://map.goo.ne.jp/map/latlon/E1N3/zoom/2"),
          QStringLiteral("https://map.goo.ne.jp/map/latlon/E1N3/zoom/12/")}) {
        SCOPED_TRACE(none.toStdString());
        p = zm::PlanGooPopupClicks(none, kGoo.base, overlay, 40, 560);
        EXPECT_FALSE(p.first);
        EXPECT_FALSE(p.second);
        EXPECT_FALSE(p.remindLater);
    }
}

} // namespace
