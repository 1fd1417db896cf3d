// Where our map pages come from: pages under a local base go through the program's own scheme
// and come back as the address asked for; the scheme serves the two pages and the folders beside
// them, nothing else; and only those two pages count as ours, by origin and path.
#include "mapview/map_page_scheme.h"

#include <gtest/gtest.h>

using namespace zelmar::mapview;

namespace {

const QString kLocalBase = QStringLiteral("file:///opt/zelmar/Data/");
const QString kWebBase = QStringLiteral("http://127.0.0.1:8080/pages/");

TEST(MapPageScheme, LocalPagesGoThroughTheSchemeAndComeBackAsAsked) {
    struct Row {
        QString address, base, loaded;
    };
    const Row rows[] = {
        {kLocalBase + QStringLiteral("GoogleMap.html?offline=1"), kLocalBase,
         QStringLiteral("zelmar://map-pages/GoogleMap.html?offline=1")},
        {kLocalBase + QStringLiteral("YahooMap.html"), kLocalBase,
         QStringLiteral("zelmar://map-pages/YahooMap.html")},
        // A user's own local page, a page of a web base and a web page stay as they are.
        {QStringLiteral("file:///home/u/Downloads/map.html"), kLocalBase,
         QStringLiteral("file:///home/u/Downloads/map.html")},
        {kWebBase + QStringLiteral("GoogleMap.html"), kWebBase,
         kWebBase + QStringLiteral("GoogleMap.html")},
        {QStringLiteral("https://map.goo.ne.jp/"), kLocalBase,
         QStringLiteral("https://map.goo.ne.jp/")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.address.toStdString());
        const QUrl loaded = mapPageLoadUrl(r.address, r.base);
        EXPECT_EQ(loaded.toString(), r.loaded);
        EXPECT_EQ(mapPageAddressOf(loaded, r.base), r.address);
    }
}

TEST(MapPageScheme, ServesThePagesAndTheFoldersBesideThemOnly) {
    const QString folder = QStringLiteral("/opt/zelmar/Data/");
    struct Row {
        const char* url;
        const char* file; // empty: refused
    };
    const Row rows[] = {
        {"zelmar://map-pages/GoogleMap.html?offline=1", "/opt/zelmar/Data/GoogleMap.html"},
        {"zelmar://map-pages/leaflet/leaflet.js", "/opt/zelmar/Data/leaflet/leaflet.js"},
        {"zelmar://map-pages/mappage/a%20b.js", "/opt/zelmar/Data/mappage/a b.js"},
        // The settings and data beside the pages are no page's business.
        {"zelmar://map-pages/Settings.ini", ""},
        {"zelmar://map-pages/h2704world.csv", ""},
        {"zelmar://map-pages/", ""},
        // Nothing outside the folder, nothing hidden, no other host or scheme.
        {"zelmar://map-pages/mappage/..%2F..%2F..%2Fetc%2Fpasswd", ""},
        {"zelmar://map-pages/mappage/%2E%2E/Settings.ini", ""},
        {"zelmar://map-pages/mappage/.hidden/x.js", ""},
        {"zelmar://other/GoogleMap.html", ""},
        {"file:///opt/zelmar/Data/GoogleMap.html", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        EXPECT_EQ(mapPageFile(QUrl(QString::fromUtf8(r.url)), folder), QString::fromUtf8(r.file));
    }
}

TEST(MapPageScheme, OnlyOurTwoPagesAreOurs) {
    struct Row {
        const char* loaded;
        QString base;
        bool ours;
    };
    const Row rows[] = {
        {"zelmar://map-pages/GoogleMap.html?offline=1", kLocalBase, true},
        {"zelmar://map-pages/YahooMap.html#x", kLocalBase, true},
        {"zelmar://map-pages/mappage/geo.js", kLocalBase, false},
        {"file:///opt/zelmar/Data/GoogleMap.html", kLocalBase, false},
        {"http://127.0.0.1:8080/pages/GoogleMap.html", kWebBase, true},
        {"http://127.0.0.1:8080/other/GoogleMap.html", kWebBase, false},
        {"http://127.0.0.1:8081/pages/GoogleMap.html", kWebBase, false},
        {"https://127.0.0.1:8080/pages/GoogleMap.html", kWebBase, false},
        {"http://evil.example/pages/GoogleMap.html", kWebBase, false},
        {"http://127.0.0.1:8080/pages/GoogleMap.html", kLocalBase, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.loaded);
        EXPECT_EQ(isOwnMapPage(QUrl(QString::fromUtf8(r.loaded)), r.base), r.ours);
    }
}

} // namespace
