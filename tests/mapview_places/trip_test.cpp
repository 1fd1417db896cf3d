/*
 * Checks how a random trip finds its destination and how the map then shows it. A position comes
 * either from a row of a place file, moved by a small random offset, or from a free draw that
 * keeps away from the previous latitude and is repeated until a callback reports an address. The
 * view tests then cover the zoom, the test for a usable address and the goo addresses built from a
 * position. Random numbers come from a TripRandom with a fixed seed, so a failing run can be
 * repeated exactly.
 */
#include "mapview/trip_place.h"
#include "mapview/trip_view.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace zm = zelmar::mapview;
using zm::MapProvider;
using zm::TripKind;

// Readable failure messages for Japanese texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Thousandths of a degree of a drawn position (drawn on that grid, held as floats).
int thousandths(float degrees) {
    // Rounding is needed because a float may lie just below its grid value: 35.1f is about
    // 35.0999985, which would be cut to 35099 instead of giving 35100.
    return static_cast<int>(std::lround(degrees * 1000.0));
}

TEST(TripRows, CsvFieldsMayBeQuoted) {
    EXPECT_EQ(zm::SplitCsvLine(u8("1,\"a,b\",\"say \"\"hi\"\"\",,35.5")),
              QStringList({"1", "a,b", "say \"hi\"", "", "35.5"}));
    // An empty line still gives one empty field, not an empty list.
    EXPECT_EQ(zm::SplitCsvLine(QString()), QStringList({""}));
}

TEST(TripRows, ARowLandsWithinTwoAndAHalfThousandthsOfADegree) {
    // With a single row under the header every draw must take that row; drawing the header would
    // fail, as its fields are not numbers. Trips abroad read latitude and longitude from the 8th
    // and 9th fields, and the latitude is quoted here to take it through the CSV splitting.
    const QStringList lines{u8("h1,h2,h3,h4,h5,h6,h7,緯度,経度"),
                            u8("1,JP,日本,東京,Tokyo,PPLC,1,\"35.6895\",139.69171")};
    zm::TripRandom random(7);
    float minLat = 99, maxLat = -99, minLng = 999, maxLng = -999;
    // There are only 50 possible offsets for each coordinate, so 3000 draws are ample to reach
    // both ends of the range.
    for (int i = 0; i < 3000; ++i) {
        const zm::TripRowResult r = zm::PickTripRow(lines, TripKind::Abroad, random, "w.csv");
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        minLat = std::min(minLat, r.position.lat);
        maxLat = std::max(maxLat, r.position.lat);
        minLng = std::min(minLng, r.position.lng);
        maxLng = std::max(maxLng, r.position.lng);
    }
    // (25 − 0…49) / 10000 is subtracted: −0.0025 … +0.0024, every step reached.
    EXPECT_NEAR(minLat, 35.6895 - 0.0025, 1e-5);
    EXPECT_NEAR(maxLat, 35.6895 + 0.0024, 1e-5);
    // Floats near 139.7 lie about 1.5e-5 apart, near 35.7 only about 4e-6, hence the wider
    // tolerance for longitudes. Both tolerances stay well below one step of 1e-4, so an end step
    // that was never reached would show.
    EXPECT_NEAR(minLng, 139.69171 - 0.0025, 2e-5);
    EXPECT_NEAR(maxLng, 139.69171 + 0.0024, 2e-5);
}

TEST(TripRows, HeaderOnlyGoesToZeroAndBadFieldsAreReported) {
    zm::TripRandom random(1);
    // Having no row to choose from is not an error: the result is ok and the position stays at
    // 0/0, both for a lone header and for an empty list.
    for (const QStringList& lines : {QStringList{"header"}, QStringList{}}) {
        const zm::TripRowResult r = zm::PickTripRow(lines, TripKind::Home, random, "p.csv");
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.position.lat, 0.0f);
        EXPECT_EQ(r.position.lng, 0.0f);
    }
    struct Row {
        const char* name;
        const char* line;
    };
    const Row rows[] = {
        {"text", "1,2,3,4,5,6,7,8,north,135.5"},
        {"empty", "1,2,3,4,5,6,7,8,,135.5"},
        {"missing field", "1,2,3,4,5,6,7,8,35.5"},
        {"not finite", "1,2,3,4,5,6,7,8,35.5,inf"},
        {"latitude beyond the pole", "1,2,3,4,5,6,7,8,999.5,135.5"},
        {"latitude below the pole", "1,2,3,4,5,6,7,8,-90.5,135.5"},
        {"longitude beyond the date line", "1,2,3,4,5,6,7,8,35.5,1e308"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const zm::TripRowResult r =
            zm::PickTripRow({"header", row.line}, TripKind::Home, random, "Data/p.csv");
        EXPECT_EQ(
            r.error,
            u8("旅行先のデータファイル「Data/p.csv」の2行目の緯度・経度が数値ではありません。"));
    }
}

TEST(TripRows, MissingFileIsReported) {
    QTemporaryDir dir;
    zm::TripRandom random(1);
    // The path that is opened and the name in the message are separate arguments: the user reads
    // the relative name, not the full path.
    const zm::TripRowResult r = zm::PickTripRowFromFile(dir.filePath("none.csv"), TripKind::Abroad,
                                                        random, "Data/h2704world.csv");
    EXPECT_EQ(r.error, u8("旅行先のデータファイル「Data/h2704world.csv」を読み込めませんでした。"));

    // A header and a final line break: no row to choose.
    const QString path = dir.filePath("header.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBFid,a,b,c,d,e,f,lat,lng\r\n");
    // Closing writes out the buffered bytes before the file is read by its path.
    f.close();
    const zm::TripRowResult h = zm::PickTripRowFromFile(path, TripKind::Abroad, random, "h.csv");
    EXPECT_TRUE(h.ok());
    EXPECT_EQ(h.position.lat, 0.0f);
}

// Every row of the two shipped place files has its position where the trips read it, and the
// places at home lie in Japan with Japanese names.
TEST(TripRows, ShippedPlaceFilesHoldPositionsInTheirFields) {
    // The second range covers accented Latin letters, such as the ō (U+014D) of a romanised name.
    const QRegularExpression latinLetter(QStringLiteral("[A-Za-z\\x{00C0}-\\x{024F}]"));
    for (TripKind kind : {TripKind::Abroad, TripKind::Home}) {
        const zm::TripDataFile file = zm::TripDataFileFor(kind);
        QFile f(QStringLiteral(ZELMAR_SOURCE_DIR "/data/") + file.relativePath.toString());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        // Without this an empty or truncated file would pass, since the loop would check next to
        // nothing.
        ASSERT_GT(lines.size(), 100);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = zm::SplitCsvLine(lines[i].trimmed());
            bool okLat = false, okLng = false;
            // The field numbers count from 1 and the list from 0. For a field that is not there,
            // value() gives an empty string, so the conversion reports failure instead of reading
            // past the end.
            const double lat = fields.value(file.latField - 1).toDouble(&okLat);
            const double lng = fields.value(file.lngField - 1).toDouble(&okLng);
            ASSERT_TRUE(okLat && okLng) << "line " << i + 1;
            ASSERT_LE(std::abs(lat), 90.0);
            ASSERT_LE(std::abs(lng), 180.0);
            if (kind == TripKind::Home) {
                EXPECT_TRUE(lat >= 20 && lat <= 46 && lng >= 122 && lng <= 154) << "line " << i + 1;
                // The municipality (4th field) and the address (8th) are written in Japanese,
                // never a romanisation such as "Kōchi-shi" for 高知市.
                for (int field : {3, 7})
                    EXPECT_FALSE(fields.value(field).contains(latinLetter))
                        << "line " << i + 1 << ": " << fields.value(field).toStdString();
            }
        }
    }
}

TEST(TripPositions, TripsInARowStayFarApartInLatitude) {
    struct Row {
        TripKind kind;
        int gap;
    };
    for (const Row& row : {Row{TripKind::Abroad, 30}, Row{TripKind::Home, 5}}) {
        zm::TripRandom random(42);
        // Each draw gets the rounded latitude of the trip before, and the gap is measured between
        // rounded values. After 10 a trip abroad must land at -20 or below, or at 40 or above. The
        // start value 0 counts as a previous trip too.
        int last = 0;
        for (int i = 0; i < 2000; ++i) {
            const zm::TripPosition p = zm::DrawTripPosition(row.kind, random, last);
            const int rounded = zm::TripRoundedLatitude(p.lat);
            ASSERT_GE(std::abs(rounded - last), row.gap) << "trip " << i;
            last = rounded;
            if (row.kind == TripKind::Abroad) {
                ASSERT_TRUE(p.lat >= -90 && p.lat < 90 && p.lng >= -180 && p.lng < 180);
            }
        }
    }
}

TEST(TripPositions, HomeLongitudesFollowTheBandOfTheIslands) {
    zm::TripRandom random(3);
    int last = 0;
    int atLatitude25 = 0;
    for (int i = 0; i < 20000; ++i) {
        const zm::TripPosition p = zm::DrawTripPosition(TripKind::Home, random, last);
        last = zm::TripRoundedLatitude(p.lat);
        const int latK = thousandths(p.lat), lngK = thousandths(p.lng);
        ASSERT_TRUE(latK >= 25000 && latK <= 45999) << latK;
        ASSERT_TRUE(lngK >= 122000 && lngK <= 142999) << lngK;
        // The longitude lies 97 to 106 degrees above the latitude, which makes a slanting band:
        // latitude 25 allows 122 to 131, latitude 35 allows 132 to 141. The upper limit of 142.999
        // cuts the band in the north, so at 45.999 only 142.999 is left.
        ASSERT_TRUE(lngK - latK >= 97000 && lngK - latK <= 106000) << latK << " " << lngK;
        if (latK < 26000) {
            ++atLatitude25;
            ASSERT_LE(lngK, 132000) << "at latitude 25 the band ends at 131";
        }
    }
    // Makes sure that the check for the southern end has really run on a fair number of draws.
    EXPECT_GT(atLatitude25, 100);
}

TEST(TripPositions, SearchStopsAtTheFirstAddressOrTakesTheLastDrawn) {
    zm::TripRandom random(11);
    int asked = 0;
    zm::TripPosition lastAsked;
    // The callback accepts the fourth position, well before the limit of 11. The search must
    // return just that position, with its latitude already rounded, the form in which a draw takes
    // the previous one.
    zm::TripSearchResult r =
        zm::SearchTripPosition(TripKind::Abroad, random, 0, 11, [&](const zm::TripPosition& p) {
            lastAsked = p;
            return ++asked == 4;
        });
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(r.tries, 4);
    EXPECT_EQ(r.position.lat, lastAsked.lat);
    EXPECT_EQ(r.roundedLat, zm::TripRoundedLatitude(lastAsked.lat));

    for (int maxTries : {zm::kTripAddressTries, zm::kGooHomeAddressTries}) {
        // The lambda counts into the same variable as the first search, so the count starts again
        // for each limit.
        asked = 0;
        r = zm::SearchTripPosition(TripKind::Home, random, 30, maxTries,
                                   [&](const zm::TripPosition& p) {
                                       lastAsked = p;
                                       ++asked;
                                       return false;
                                   });
        EXPECT_EQ(asked, maxTries);
        EXPECT_EQ(r.position.lng, lastAsked.lng) << "the last one is used in any case";
    }
}

TEST(TripPositions, SameSeedSameTrips) {
    // The previous latitude is 0 in every draw, so the results depend on the generators alone and
    // can be compared exactly. The seeded trip in page_waits_compare_test.cpp needs this as well,
    // since its two runs must end in equal states.
    zm::TripRandom a(99), b(99);
    for (int i = 0; i < 20; ++i) {
        const zm::TripPosition p = zm::DrawTripPosition(TripKind::Abroad, a, 0);
        const zm::TripPosition q = zm::DrawTripPosition(TripKind::Abroad, b, 0);
        EXPECT_EQ(p.lat, q.lat);
        EXPECT_EQ(p.lng, q.lng);
    }
}

TEST(TripView, StartAndFinalZooms) {
    struct Row {
        TripKind kind;
        bool showAll;
        const char* address;
        int google;
        int yahoo;
    };
    // With showAll set, an address zooms in (9 abroad, 14 at home for Google), while a missing
    // address or a mere region name keeps the start zoom of 5 or 8. 日本 is a place for a trip
    // abroad but says nothing for one at home. Yahoo's levels are one higher, except abroad
    // without showAll, where it has 10 against 18.
    const Row rows[] = {
        {TripKind::Abroad, true, "中心地: フランス パリ", 9, 10},
        {TripKind::Abroad, true, "中心地: 南極大陸", 5, 6},
        {TripKind::Abroad, true, "中心地: ", 5, 6},
        {TripKind::Abroad, true, "中心地: 日本", 9, 10},
        {TripKind::Abroad, false, "", 18, 10},
        {TripKind::Home, true, "中心地: 東京都千代田区", 14, 15},
        {TripKind::Home, true, "中心地: 日本", 8, 9},
        {TripKind::Home, true, "", 8, 9},
        {TripKind::Home, false, "中心地: 日本", 18, 19},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(zm::TripFinalZoom(MapProvider::Google, row.kind, row.showAll, u8(row.address)),
                  row.google);
        EXPECT_EQ(zm::TripFinalZoom(MapProvider::Yahoo, row.kind, row.showAll, u8(row.address)),
                  row.yahoo);
    }
    EXPECT_EQ(zm::TripStartZoom(MapProvider::Google, TripKind::Abroad), 5);
    EXPECT_EQ(zm::TripStartZoom(MapProvider::Yahoo, TripKind::Abroad), 6);
    EXPECT_EQ(zm::TripStartZoom(MapProvider::Google, TripKind::Home), 8);
    EXPECT_EQ(zm::TripStartZoom(MapProvider::Yahoo, TripKind::Home), 9);
    EXPECT_EQ(zm::TripMapType(MapProvider::Google), "hybrid");
    EXPECT_EQ(zm::TripMapType(MapProvider::Yahoo), u8("写真"));
    EXPECT_EQ(zm::GooTripFinalZoom(true), 9);
    EXPECT_EQ(zm::GooTripFinalZoom(false), 11);
}

TEST(TripView, RegionNamesAloneAreNoAddress) {
    // The address is passed without its "中心地:" label here, unlike in the zoom table above.
    EXPECT_FALSE(zm::PageTripAddressFound(TripKind::Abroad, u8("南極大陸")));
    EXPECT_FALSE(zm::PageTripAddressFound(TripKind::Abroad, ""));
    EXPECT_TRUE(zm::PageTripAddressFound(TripKind::Abroad, u8("日本")));
    EXPECT_FALSE(zm::PageTripAddressFound(TripKind::Home, u8("日本")));
    EXPECT_TRUE(zm::PageTripAddressFound(TripKind::Home, u8("東京都千代田区")));

    const QString url = "http://127.0.0.1:1/map/latlon/E139.45.42.2N35.40.40.45/zoom/2/";
    // The page address is the same in all three calls, so the title alone decides: the
    // surroundings of a named place count, the map of the whole country or a page without a title
    // does not.
    EXPECT_TRUE(zm::GooTripAddressFound(
        {"<html>", u8("<title>東京都千代田区周辺の地図 - goo地図</title>")}, url));
    EXPECT_FALSE(zm::GooTripAddressFound({u8("<title>全国の地図 - goo地図</title>")}, url));
    EXPECT_FALSE(zm::GooTripAddressFound({"<html>"}, url));
}

TEST(TripView, GooAddressesOfAPlace) {
    const zm::GooSites goo{"http://goo.test/", "http://link.goo.test/"};
    // The text has to be the short decimal form; the float's exact value would add a tail of
    // further digits.
    EXPECT_EQ(zm::TripDegreesText(35.68f), "35.68");
    EXPECT_EQ(zm::TripDegreesText(-0.0025f), "-0.0025");
    const zm::TripPosition p{35.5f, 139.75f};
    const QString pos = "E139.45.11.5N35.29.48";
    // The address passed in decides the form of the new one: its position and zoom are replaced
    // and the rest is kept. Mere conversion of 139.75 and 35.5 would give 139°45′0″ and 35°30′0″;
    // the expected text lies 11.5″ further east and 12″ further south, so an offset is added as
    // well.
    EXPECT_EQ(zm::GooTripURL(p, 2, "http://goo.test/map/latlon/x/zoom/5/", goo),
              "http://goo.test/map/latlon/" + pos + "/zoom/2/");
    EXPECT_EQ(zm::GooTripURL(p, 11, "http://link.goo.test/map.php?MAP=x&ZM=5", goo),
              "http://link.goo.test/map.php?MAP=" + pos + "&ZM=11");
    // With no address to follow, the path form on the main site is used.
    EXPECT_EQ(zm::GooTripURL(p, 9, "", goo), "http://goo.test/map/latlon/" + pos + "/zoom/9/");
    EXPECT_EQ(zm::GooTripCheckURL(p, goo.base), "http://goo.test/map/latlon/" + pos + "/zoom/2/");
}

} // namespace
