/*
 * Checks the text side of the centre address: reading position and map type from the page's
 * elements, deciding whether a point lies in Japan, and composing the label shown for the centre.
 * For the map pages ComposeCenterAddress takes the page's label and appends a kana reading in
 * parentheses; for goo ComposeGooCenterLabel starts from the page's title line. The reading is
 * passed in as a function, so fakes can stand in and count the calls, while one test uses the real
 * KanaReader.
 */
#include "mapview/center_address.h"
#include "mapview/kana_reading.h"

#include <gtest/gtest.h>

namespace zm = zelmar::mapview;

// Readable failure messages for Japanese texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Decodes the UTF-8 literals used here. The parentheses matter: u8("...") is this call, while u8
// directly before the quote would be a literal prefix.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

TEST(CenterAddress, CenterElementSplitsIntoLatitudeAndLongitude) {
    struct Row {
        const char* name;
        const char* inner;
        std::optional<std::pair<const char*, const char*>> latLng;
    };
    // Both halves are returned as the page wrote them, only trimmed, so no digits change through a
    // conversion. The limits of 90 and 180 degrees belong to the valid range. The very long
    // latitude is refused for its length, although its value would fit.
    const Row rows[] = {
        {"plain", "Center:35.681236,139.767125", std::pair{"35.681236", "139.767125"}},
        {"south-west", "Center:-33.5,-70.25", std::pair{"-33.5", "-70.25"}},
        {"spaces trimmed", "Center: 35.6 , 139.7 ", std::pair{"35.6", "139.7"}},
        {"empty", "", std::nullopt},
        {"no comma", "Center:35.6", std::nullopt},
        {"label only", "Center:,", std::nullopt},
        {"comma inside label", "Ce,ter:35.6", std::nullopt},
        // The page's answers are outside input: only a position is a centre.
        {"edges of the world", "Center:-90,180", std::pair{"-90", "180"}},
        {"latitude beyond the pole", "Center:90.5,139.7", std::nullopt},
        {"longitude beyond the antimeridian", "Center:35.6,-180.01", std::nullopt},
        {"too large", "Center:1e300,0", std::nullopt},
        {"no number", "Center:abc,def", std::nullopt},
        {"more digits than a number needs", "Center:35.60000000000000000000000000000001,139.7",
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto c = zm::ReadCenterLatLng(u8(row.inner));
        // Leaves the test at a mismatch, so row.latLng is surely set wherever c is.
        ASSERT_EQ(c.has_value(), row.latLng.has_value());
        if (c) {
            EXPECT_EQ(c->lat, u8(row.latLng->first));
            EXPECT_EQ(c->lng, u8(row.latLng->second));
        }
    }
}

TEST(CenterAddress, MapTypeFromZoomElement) {
    struct Row {
        const char* inner;
        const char* type;
    };
    // The type is what follows the semicolon up to " D =", trimmed and lower-cased: "; HYBRID "
    // gives hybrid. Nothing after the semicolon, or no semicolon, gives an empty text.
    const Row rows[] = {
        {"ZoomLevel:15;roadmap D = 1000", "roadmap"},
        {"ZoomLevel:15; HYBRID ", "hybrid"},
        {"ZoomLevel:9;航空写真 D = 30000.5", "航空写真"},
        {"ZoomLevel:9;", ""},
        {"ZoomLevel:9", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.inner);
        EXPECT_EQ(zm::MapTypeFromZoomLevel(u8(row.inner)), u8(row.type));
    }
}

TEST(CenterAddress, JapanBoxIncludesItsBounds) {
    struct Row {
        const char* lat;
        const char* lng;
        bool inside;
    };
    // The box runs from 20 to 46 degrees north and from 122 to 154 east. -35 shows that the sign
    // counts, and text that is no number lies outside.
    const Row rows[] = {
        {"35.681236", "139.767125", true},
        {"20", "122", true},
        {"46", "154", true},
        {"19.9999", "130", false},
        {"46.0001", "130", false},
        {"35", "121.9999", false},
        {"35", "154.0001", false},
        {"48.8566", "2.3522", false},
        {"-35", "139", false},
        {"", "139", false},
        {"abc", "139", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.lat) + "," + row.lng);
        EXPECT_EQ(zm::InJapanBox(u8(row.lat), u8(row.lng)), row.inside);
    }
}

TEST(CenterAddress, LabelHasAddressOnlyBeyondTheBareLabel) {
    EXPECT_FALSE(zm::LabelHasAddress(QString()));
    EXPECT_FALSE(zm::LabelHasAddress(u8("中心地:")));
    EXPECT_TRUE(zm::LabelHasAddress(u8("中心地: 東京都")));
}

TEST(CenterAddress, MapPageLabelWithReading) {
    const char* tokyo = "中心地: 東京都千代田区丸の内";
    struct Row {
        const char* name;
        // In order: display switched on, the page's label text, latitude, longitude, the centre
        // address composed before, and whether the page is Google's.
        zm::CenterAddressInput in;
        const char* label;
        const char* centerAddress;
        int readings; // how often the reading was asked for
    };
    // Without an address the previous one, "old", stays as centre address while the label falls
    // back to the bare 中心地:. A reading is asked for only in Japan and only for a text that differs
    // from the previous address, so the Paris and same-as-before rows expect 0 calls. The question
    // mark is replaced on Google pages alone.
    const Row rows[] = {
        {"display off", {false, u8(tokyo), "35.68", "139.76", "old", false}, "中心地:", "old", 0},
        {"no address", {true, "  ", "35.68", "139.76", "old", false}, "中心地:", "old", 0},
        {"abroad: no reading",
         {true, u8(" 中心地: Paris, France "), "48.85", "2.35", "old", false},
         "中心地: Paris, France",
         "中心地: Paris, France",
         0},
        {"Japan: reading appended",
         {true, u8(tokyo), "35.68", "139.76", "old", false},
         "中心地: 東京都千代田区丸の内(よみ)",
         "中心地: 東京都千代田区丸の内(よみ)",
         1},
        {"Japan: bare label",
         {true, u8("中心地:"), "35.68", "139.76", "old", false},
         "中心地:",
         "old",
         0},
        {"Japan: same as composed before",
         {true, u8(tokyo), "35.68", "139.76", u8(tokyo), false},
         tokyo,
         tokyo,
         0},
        {"Google: ? becomes －",
         {true, u8("中心地: 丸の内1?2"), "35.68", "139.76", "", true},
         "中心地: 丸の内1－2(よみ)",
         "中心地: 丸の内1－2(よみ)",
         1},
        {"Yahoo: ? stays",
         {true, u8("中心地: 丸の内1?2"), "35.68", "139.76", "", false},
         "中心地: 丸の内1?2(よみ)",
         "中心地: 丸の内1?2(よみ)",
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        // Counts the requests as well as answering them, so an unneeded reading fails the row even
        // if the label is right.
        const auto update = zm::ComposeCenterAddress(row.in, [&](const QString&) {
            ++calls;
            return u8("よみ");
        });
        EXPECT_EQ(update.label, u8(row.label));
        EXPECT_EQ(update.centerAddress, u8(row.centerAddress));
        EXPECT_EQ(calls, row.readings);
    }
}

TEST(CenterAddress, MapPageLabelWithoutReadingKeepsTheAddress) {
    const zm::CenterAddressInput in{true, u8("中心地: 東京都"), "35.68", "139.76", "", false};
    // An empty reading must not leave empty parentheses behind the address.
    const auto update = zm::ComposeCenterAddress(in, [](const QString&) { return QString(); });
    EXPECT_EQ(update.label, u8("中心地: 東京都"));
    EXPECT_EQ(update.centerAddress, u8("中心地: 東京都"));
}

TEST(CenterAddress, TokyoGetsItsRealReading) {
    const zm::KanaReader reader;
    ASSERT_TRUE(reader.isAvailable()) << reader.unavailableReason().toStdString();
    const zm::CenterAddressInput in{
        true, u8("中心地: 東京都千代田区丸の内"), "35.681236", "139.767125", "", true};
    const auto update = zm::ComposeCenterAddress(
        in, [&](const QString& s) { return zm::KanaAddressReading(reader, s); });
    // The reading covers the address only; the 中心地: in front is not read.
    EXPECT_EQ(update.label, u8("中心地: 東京都千代田区丸の内(とうきょうとちよだくまるのうち)"));
}

TEST(CenterAddress, GooAddressFromTheTitleLine) {
    const QString latlon = u8("https://map.goo.ne.jp/map/latlon/E139.45.42.2N35.40.40.45/zoom/9/");
    const QString link = u8("https://map.goo.ne.jp/link/map.php?MAP=E139.45.42.2N35.40.40.45&ZM=9");
    struct Row {
        const char* name;
        QStringList lines;
        QString url;
        const char* result;
    };
    // On a latlon address the name ends at の地図, and a 周辺 before it is dropped as well; on the link
    // form it ends at 周辺. A title without the marker its form needs, or the nationwide 全国, gives
    // 住所不明. The tag is found in upper or lower case, but the name is taken from the lower-cased
    // line, so JR comes back as jr.
    const Row rows[] = {
        {"latlon title",
         {u8("<head>"), u8("  <title>東京都千代田区周辺の地図 - goo地図</title>")},
         latlon,
         "中心地: 東京都千代田区"},
        {"nationwide", {u8("<title>全国の地図 - goo地図</title>")}, latlon, "中心地: 住所不明"},
        {"no title line", {u8("<html>"), u8("<body>")}, latlon, "中心地: 住所不明"},
        {"no lines", {}, latlon, "中心地: 住所不明"},
        {"older site title",
         {u8("<TITLE>大阪府大阪市北区周辺 - goo地図</TITLE>")},
         link,
         "中心地: 大阪府大阪市北区"},
        {"latlon URL, marker missing",
         {u8("<title>東京都千代田区 - goo地図</title>")},
         latlon,
         "中心地: 住所不明"},
        {"only the first title line counts",
         {u8("<title>goo地図</title>"), u8("<title>東京都港区の地図 - goo地図</title>")},
         latlon,
         "中心地: 住所不明"},
        {"text read from the lower-case line",
         {u8("<title>JR東京駅周辺の地図 - goo地図</title>")},
         latlon,
         "中心地: jr東京駅"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(zm::GetGooCenterAddress(row.lines, row.url), u8(row.result));
    }
}

TEST(CenterAddress, GooLabel) {
    const QString latlon = u8("https://map.goo.ne.jp/map/latlon/E139.45.42.2N35.40.40.45/zoom/9/");
    const QStringList tokyo{u8("<title>東京都千代田区周辺の地図 - goo地図</title>")};
    const QStringList nationwide{u8("<title>全国の地図 - goo地図</title>")};
    int calls = 0;
    // Answers for one label only, prefix included, and so checks which text is handed over; other
    // text gets an empty reading.
    const zm::AddressReadingFn reading = [&](const QString& s) {
        ++calls;
        return s == u8("中心地: 東京都千代田区") ? u8("とうきょうとちよだく") : QString();
    };
    EXPECT_EQ(zm::ComposeGooCenterLabel(tokyo, latlon, false, reading), u8("中心地:"));
    // The counter runs on through all the cases: 0 while the display is off, 1 after Tokyo, and
    // still 1 for the unknown address, which is not read.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(zm::ComposeGooCenterLabel(tokyo, latlon, true, reading),
              u8("中心地: 東京都千代田区(とうきょうとちよだく)"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(zm::ComposeGooCenterLabel(nationwide, latlon, true, reading), u8("中心地: 住所不明"));
    EXPECT_EQ(calls, 1);
    // The fake has no reading for this ward, so the label stays without parentheses.
    EXPECT_EQ(zm::ComposeGooCenterLabel({u8("<title>東京都港区の地図 - goo地図</title>")}, latlon,
                                        true, reading),
              u8("中心地: 東京都港区"));
}

} // namespace
