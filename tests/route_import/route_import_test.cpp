// Tracks as users bring them: a logger's GPX, a web map's KML (and the same as KMZ), a GeoJSON
// from a map site. Lengths against GeographicLib's own GeodSolve over the same points
// (GeodSolve -i -e 6378137 1/298.257222101, segments summed). Then the bad inputs, each a
// message that names the file, and the round trip through our own export.
#include "route/route_export.h"
#include "route/route_import.h"
#include "route/route_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

namespace zelmar::route {
namespace {

// ZELMAR_IMPORT_FIXTURES has to be a string literal set by the build, since it is joined to "/" by
// literal concatenation before QStringLiteral sees it.
QString fixture(const char* name) {
    return QStringLiteral(ZELMAR_IMPORT_FIXTURES "/") + QString::fromUtf8(name);
}

// One leg as the reader should give it. Legs are compared by index, so the order of these entries
// is the order of the lines in the file.
struct ExpectedLeg {
    const char* name;
    int shudan;
    std::size_t points;
    double geodSolveMetres;
};

// One fixture file with its legs, and the counts of what the reader meets in it but doesn't turn
// into legs: single places and polygons.
struct FixtureCase {
    const char* file;
    std::vector<ExpectedLeg> legs;
    int waypoints;
    int areas;
};

// Shared by places.kml and places.kmz, so that the packed file has to give the same legs as the
// plain one.
const std::vector<ExpectedLeg> kKmlLegs = {
    {"鴨川沿い", kShudanRoad, 3, 1990.620208},
    {"二つの道", kShudanRoad, 2, 522.653159}, // MultiGeometry: each line a leg
    {"二つの道", kShudanRoad, 3, 628.942492},
    {"記録", kShudanRoad, 3, 840.749907}, // gx:Track
};

// Each fixture goes through ReadRouteFile and is compared leg by leg: name, mode, point count and
// length. The point counts catch a reader that joins segments: logger.gpx has to give legs of 4
// and 3 points, not one leg of 7.
TEST(RouteImportFixtures, LegsNamesAndLengthsAsGeodSolve) {
    const std::vector<FixtureCase> cases = {
        // Two segments of one track: both named after the track; the waypoint skipped.
        {"logger.gpx",
         {{"皇居一周", kShudanRoad, 4, 2056.956950}, {"皇居一周", kShudanRoad, 3, 1868.967455}},
         1,
         0},
        {"places.kml", kKmlLegs, 1, 1},
        {"places.kmz", kKmlLegs, 1, 1},
        // A MultiLineString's parts are legs; a feature without a name is "ルートN".
        {"features.geojson",
         {{"大通", kShudanRoad, 3, 1078.348583},
          {"創成川", kShudanRoad, 2, 1111.206889},
          {"創成川", kShudanRoad, 3, 2223.433838},
          {"ルート4", kShudanRoad, 2, 422.215388}},
         1,
         0},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const RouteImportResult r = ReadRouteFile(fixture(c.file));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // Stops here on a mismatch, because the loop below indexes both lists by the expected size
        // and would run past the end of a shorter result.
        ASSERT_EQ(r.route.legs.size(), c.legs.size());
        for (std::size_t i = 0; i < c.legs.size(); ++i) {
            const ImportedLeg& got = r.route.legs[i];
            EXPECT_EQ(got.name, QString::fromUtf8(c.legs[i].name)) << "leg " << i;
            EXPECT_EQ(got.shudan, c.legs[i].shudan) << "leg " << i;
            EXPECT_EQ(got.points.size(), c.legs[i].points) << "leg " << i;
            // A millimetre of room: enough for rounding over a few segments, too little for a
            // sphere or another ellipsoid to pass at these lengths.
            EXPECT_NEAR(got.metres, c.legs[i].geodSolveMetres, 0.001) << "leg " << i;
        }
        EXPECT_EQ(r.route.waypoints, c.waypoints);
        EXPECT_EQ(r.route.areas, c.areas);
        // The fixtures hold good lines alone, so a count above zero means the reader threw away
        // something it should have kept.
        EXPECT_EQ(r.route.shortLines, 0);
        EXPECT_EQ(r.route.droppedPoints, 0);
    }
}

// The first and last points of the first leg are enough to catch a reversed line or exchanged
// latitude and longitude. Elevation and time stand in the file but have no place in the points
// compared here.
TEST(RouteImportFixtures, GpxPointsInFileOrderWithElevationAndTimeIgnored) {
    const RouteImportResult r = ReadRouteFile(fixture("logger.gpx"));
    ASSERT_TRUE(r.ok());
    const LegTrace& first = r.route.legs.at(0).points;
    EXPECT_DOUBLE_EQ(first.front().lat, 35.6852);
    EXPECT_DOUBLE_EQ(first.front().lon, 139.7528);
    EXPECT_DOUBLE_EQ(first.back().lat, 35.68684);
    EXPECT_DOUBLE_EQ(first.back().lon, 139.76326);
}

// ---- bad input: one table ----

struct BadCase {
    // Used twice: as the last part of the path handed to the reader, and as the name its message
    // must quote.
    const char* name;
    // A QByteArray rather than a C string, because the PNG and zip beginnings contain NUL bytes.
    // Those two give their length explicitly (16 and 10); built from the bare literal, they would
    // end at the first NUL.
    QByteArray bytes;
    const char* messagePart; // besides the file's name
};

// Wraps the body in a valid GPX 1.1 root element, so a case built with it is judged by its content
// and not by its frame. The body goes in unescaped and must be well-formed XML itself.
QByteArray gpxWith(const QByteArray& body) {
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">" +
           body + "</gpx>\n";
}

// A small file that grows enormously if its entities are expanded. Entity a is 64 bytes, and each
// of the nine from b to j names the one before it 16 times, so &j; stands for 16^9 * 64 = 2^42
// bytes, which is 4 TiB. The test can finish only if the reader gives up on the expansion.
QByteArray entityBomb() {
    QByteArray dtd =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n <!ENTITY a \"" + QByteArray(64, 'a') + "\">\n";
    // The entity declared last: b refers to a, c to b, and so on up to j, so no entity refers to
    // itself, which XML would reject for another reason.
    char prev = 'a';
    for (char e = 'b'; e <= 'j'; ++e) {
        dtd += QByteArray(" <!ENTITY ") + e + " \"";
        for (int i = 0; i < 16; ++i)
            dtd += QByteArray("&") + prev + ";";
        dtd += "\">\n";
        prev = e;
    }
    // The track has two good points, so without the entity in its name the file would open. The
    // refusal therefore comes from the entity.
    return dtd +
           "]>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
           "<trk><name>&j;</name><trkseg><trkpt lat=\"35\" lon=\"139\"/>"
           "<trkpt lat=\"35.1\" lon=\"139.1\"/></trkseg></trk></gpx>\n";
}

// Two kinds of failure are kept apart by their message: bytes that can't be read as a route
// format, and files that read well but hold no line with two usable points. A truncated file
// belongs to the first kind even when whole points stand before the cut; it isn't opened in part.
TEST(RouteImportBadInput, EachToldWithTheFileNameAndNothingTaken) {
    QFile logger(fixture("logger.gpx"));
    ASSERT_TRUE(logger.open(QIODevice::ReadOnly));
    const QByteArray gpx = logger.readAll();
    const char* unreadable = "GPX・KML・GeoJSONのファイルとして読めませんでした";
    const char* noLine = "には読み込める線";
    // In the second kind, same_spot.gpx has two points at one place, which don't make a line. In
    // all_off_earth.gpx latitude 91, longitude 181 and "nan" are each dropped, so nothing is left.
    // The polygon is well-formed GeoJSON, but an area isn't a leg.
    const std::vector<BadCase> cases = {
        {"text.gpx", "2026-05-03 21:10 走った\n", unreadable},
        {"picture.kml", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), unreadable},
        {"empty.gpx", "", "は空のファイルです"},
        {"blank.geojson", " \n\t\n", "は空のファイルです"},
        {"truncated.gpx", gpx.left(gpx.size() * 2 / 3), unreadable},
        {"truncated.geojson",
         "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"geometry\":"
         "{\"type\":\"LineString\",\"coordinates\":[[139.1,35.1],[139.",
         unreadable},
        {"truncated.kmz", QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10), unreadable},
        {"waypoints.gpx", gpxWith("<wpt lat=\"35\" lon=\"139\"/><wpt lat=\"36\" lon=\"139\"/>"),
         noLine},
        {"one_point.gpx", gpxWith("<trk><trkseg><trkpt lat=\"35\" lon=\"139\"/></trkseg></trk>"),
         noLine},
        {"same_spot.gpx",
         gpxWith("<trk><trkseg><trkpt lat=\"35\" lon=\"139\"/><trkpt lat=\"35\" lon=\"139\"/>"
                 "</trkseg></trk>"),
         noLine},
        {"all_off_earth.gpx",
         gpxWith("<trk><trkseg><trkpt lat=\"91\" lon=\"139\"/><trkpt lat=\"35\" lon=\"181\"/>"
                 "<trkpt lat=\"nan\" lon=\"139\"/></trkseg></trk>"),
         noLine},
        {"polygon.geojson",
         "{\"type\":\"Polygon\",\"coordinates\":[[[139,35],[139.1,35],[139.1,35.1],[139,35]]]}",
         noLine},
        {"bomb.gpx", entityBomb(), unreadable},
        {"not_geojson.json", "{\"routes\": [[1, 2], [3, 4]]}", unreadable},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder in front of the name is there for the check below: the message must begin
        // with the bare file name in 「」, not with the path.
        const RouteImportResult r = ReadRouteBytes(c.bytes, QStringLiteral("/home/u/") + c.name);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("「%1」").arg(QString::fromUtf8(c.name))))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.messagePart))) << r.error.toStdString();
    }
}

// These paths go through ReadRouteFile, which has to look at what the path is before reading it.
// Each refusal has its own wording and still names the file.
TEST(RouteImportBadInput, FilesThatAreNoFilesOrTooLargeAreRefusedUnread) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("big.gpx"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that has to be refused.
        ASSERT_TRUE(f.resize(kMaxRouteImportBytes + 1)); // sparse: nothing is written
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe.gpx"));
    // Opening a pipe for reading blocks until somebody opens it for writing, and nobody does here.
    // A reader that opened it before checking its kind would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.kml"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The /vsicurl/ path is GDAL's notation for a file fetched over HTTP. It must be taken as an
    // ordinary local path, which doesn't exist, and so gets the same message as missing.gpx.
    const struct {
        QString path;
        const char* messagePart;
    } cases[] = {
        {big, "大きすぎる"},
        {fifo, "ファイルではない"}, // a named pipe would hold the window
        {folder, "ファイルではない"},
        {dir.filePath(QStringLiteral("missing.gpx")), "見つかりません"},
        {QStringLiteral("/vsicurl/http://127.0.0.1:9/a.gpx"), "見つかりません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const RouteImportResult r = ReadRouteFile(c.path);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QFileInfo(c.path).fileName())) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.messagePart))) << r.error.toStdString();
    }
}

// One file with each kind of loss, so the counts can be traced. The first segment has six points
// and loses four (latitude 90.5, longitude -180.2, NaN, inf), which leaves a leg of two. The
// second has a single point. The third loses longitude 200 and is left with one. That makes 5
// dropped points, 2 short lines and 1 leg.
TEST(RouteImportBadInput, BadPointsDroppedShortLinesSkippedAndCounted) {
    const QByteArray file =
        gpxWith("<wpt lat=\"35\" lon=\"139\"/>"
                "<trk><name>t</name>"
                "<trkseg><trkpt lat=\"90.5\" lon=\"139\"/><trkpt lat=\"35\" lon=\"139\"/>"
                "<trkpt lat=\"35\" lon=\"-180.2\"/><trkpt lat=\"NaN\" lon=\"139\"/>"
                "<trkpt lat=\"35\" lon=\"inf\"/><trkpt lat=\"35.1\" lon=\"180\"/></trkseg>"
                "<trkseg><trkpt lat=\"36\" lon=\"139\"/></trkseg>"
                "<trkseg><trkpt lat=\"36\" lon=\"139\"/><trkpt lat=\"36\" lon=\"200\"/></trkseg>"
                "</trk>");
    const RouteImportResult r = ReadRouteBytes(file, QStringLiteral("log.gpx"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.route.legs.size(), 1u);
    const LegTrace& kept = r.route.legs[0].points;
    // Must hold before kept[1] is read below.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_DOUBLE_EQ(kept[1].lon, -180.0); // 180° is kept as -180°, the same meridian
    EXPECT_EQ(r.route.droppedPoints, 5);
    EXPECT_EQ(r.route.shortLines, 2);
    EXPECT_EQ(r.route.waypoints, 1);
    // The notes tell the user what was left out, with the same three counts. They too quote the
    // file name without its folder.
    const QString notes = RouteImportNotes(r.route, QStringLiteral("/tmp/log.gpx"));
    EXPECT_TRUE(notes.startsWith(QStringLiteral("「log.gpx」"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("点が2つに満たない線2本")));
    EXPECT_TRUE(notes.contains(QStringLiteral("点5個")));
    EXPECT_TRUE(notes.contains(QStringLiteral("地点1個")));
}

TEST(RouteImportTable, MoreThanTwentyLinesFirstTwentyTakenRestCounted) {
    QByteArray segments;
    // Each segment is a line of its own, 0.01° east of the one before. %1 stands twice in the text
    // and a single arg() fills both places, so both ends share a longitude.
    for (int i = 0; i < 23; ++i)
        segments += QStringLiteral("<trkseg><trkpt lat=\"35\" lon=\"%1\"/><trkpt lat=\"35.01\" "
                                   "lon=\"%1\"/></trkseg>")
                        .arg(139 + i * 0.01)
                        .toUtf8();
    const RouteImportResult r =
        ReadRouteBytes(gpxWith("<trk>" + segments + "</trk>"), QStringLiteral("many.gpx"));
    ASSERT_TRUE(r.ok());
    // The table has twenty rows, so 23 lines leave 3 over. They are counted in leftOut for the
    // notes and aren't an error.
    EXPECT_EQ(r.route.legs.size(), static_cast<std::size_t>(kRowCount));
    EXPECT_EQ(r.route.leftOut, 3);
    // The track has no name, so a leg is called after its position counted from 1: index 19 is
    // ルート20. Its longitude, 139 + 19 * 0.01 = 139.19, shows that the first twenty were taken in
    // file order.
    EXPECT_EQ(r.route.legs[19].name, QStringLiteral("ルート20"));
    EXPECT_DOUBLE_EQ(r.route.legs[19].points[0].lon, 139.19);
    EXPECT_TRUE(RouteImportNotes(r.route, QStringLiteral("many.gpx"))
                    .contains(QStringLiteral("残りの線3本")));
}

// The table starts with leftovers in rows 5 and 7, past the four rows the file fills. They show
// that putting in a route replaces the whole table except the start time, so no old leg is added
// to the new trip.
TEST(RouteImportTable, RowsFilledFromTheFirstWithLengthsTimesAndStartTimeKept) {
    RouteTable table;
    table.StartTime = 9 * 3600;
    table.LegName[5] = QStringLiteral("前の区間");
    table.KakuteiRoadLength[5] = 1234;
    table.Trace[5] = {{1, 1}, {2, 2}};
    table.RowShudan[7] = kShudanKyukei;
    table.Hours[7] = 0.5;
    const RouteImportResult r = ReadRouteFile(fixture("features.geojson"));
    ASSERT_TRUE(r.ok());
    // The return value is the number of rows filled, one for each leg in features.geojson.
    EXPECT_EQ(PutRouteIntoTable(table, r.route, false, true), 4);
    EXPECT_EQ(table.LegName[0], QStringLiteral("大通"));
    EXPECT_NEAR(static_cast<double>(table.KakuteiRoadLength[0]), 1078.348583, 0.001);
    EXPECT_EQ(table.LengthBoxText[0], QStringLiteral("1.08")); // Km by the leg rule
    EXPECT_EQ(table.Trace[3].size(), 2u);
    // 40 km/h on ordinary roads: 1078 m is 1.6 minutes; arrivals run from the start time kept.
    EXPECT_NEAR(static_cast<double>(table.Hours[0]), 1.078348583 / 40, 1e-9);
    EXPECT_EQ(table.StartTime, 9 * 3600);
    // Arrival times add up along the rows, so a later leg has to arrive later than the first.
    EXPECT_GT(table.ArriveTime[3], table.ArriveTime[0]);
    // Rows of the table before are emptied, a rest row too.
    EXPECT_TRUE(table.LegName[5].isEmpty());
    EXPECT_EQ(table.KakuteiRoadLength[5], 0);
    EXPECT_TRUE(table.Trace[5].empty());
    // An emptied row goes back to the ordinary road mode. If the rest mode and its half hour
    // stayed, they would still count in the times.
    EXPECT_EQ(table.RowShudan[7], kShudanRoad);
    EXPECT_EQ(table.Hours[7], 0);
    EXPECT_FALSE(table.Hozon);
}

// ---- drawing ----

TEST(RouteImportDrawing, AntimeridianCrossedTheShortWay) {
    // Each longitude is moved by 360° where that brings it within 180° of the point before. -179.5
    // after 179.5 becomes 180.5, and -179 becomes 181. From 181, 179.8 is only 1.2° away and stays
    // as it is. Drawn longitudes may therefore lie outside ±180; without this the line would run
    // right round the map.
    const LegTrace drawn = DrawnLine({{-17, 179.5}, {-17.5, -179.5}, {-18, -179}, {-18.2, 179.8}});
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_DOUBLE_EQ(drawn[1].lon, 180.5);
    EXPECT_DOUBLE_EQ(drawn[2].lon, 181);
    EXPECT_DOUBLE_EQ(drawn[3].lon, 179.8);
}

TEST(RouteImportDrawing, LongLineSimplifiedForThePageEndsAndShapeKept) {
    // A zig-zag of 40001 points along 0.4° with one sharp spike in the middle.
    LegTrace line;
    // The zig-zag of 1e-7° is about a centimetre, far below what a page can show, so these points
    // may go.
    for (int i = 0; i <= 40000; ++i)
        line.push_back({35 + (i % 2) * 1e-7, 139 + i * 1e-5});
    // 0.05° of latitude is over 5 km, so the spike is part of the shape and has to survive the
    // simplification.
    line[20000].lat = 35.05;
    const LegTrace drawn = DrawnLine(line, 1000);
    EXPECT_LE(drawn.size(), 1000u);
    // At least the two ends and the spike have to remain.
    EXPECT_GE(drawn.size(), 3u);
    EXPECT_DOUBLE_EQ(drawn.front().lon, line.front().lon);
    EXPECT_DOUBLE_EQ(drawn.back().lon, line.back().lon);
    bool spike = false;
    // Comparing doubles with == works because simplifying picks points out of the line and doesn't
    // compute new ones. An averaged or resampled spike would fail here.
    for (const GeoPoint& p : drawn)
        spike = spike || p.lat == 35.05;
    EXPECT_TRUE(spike);
    // A line already under the limit keeps all its points.
    EXPECT_EQ(DrawnLine(LegTrace(line.begin(), line.begin() + 10), 1000).size(), 10u);
}

// ---- round trip through our own export ----

TEST(RouteImportRoundTrip, ExportOpenExportKeepsPointsNamesAndModes) {
    RouteTable measured;
    measured.LegName[0] = QString::fromUtf8("東京駅 <丸の内口> & \"八重洲\"");
    measured.RowShudan[0] = kShudanWalk;
    measured.KakuteiRoadLength[0] = 8200.5; // as traced on the page, not the ellipsoid's
    measured.Trace[0] = {{35.681236, 139.767125}, {35.6852, 139.7633}, {35.6895, 139.6917}};
    // The rest row and the empty row 2 have no line to export, so the plan below has three legs
    // out of five rows. After opening, the legs stand in rows without gaps.
    measured.LegName[1] = QStringLiteral("休む");
    measured.RowShudan[1] = kShudanKyukei;
    measured.Hours[1] = 0.25;
    measured.LegName[3] = QString::fromUtf8("スバ 'Suva'");
    measured.RowShudan[3] = kShudanHighway;
    measured.KakuteiRoadLength[3] = 220000;
    measured.Trace[3] = {{-17, 179}, {-18, -179}}; // over the antimeridian
    measured.LegName[4] = QStringLiteral("自転車");
    measured.RowShudan[4] = kShudanBicycle;
    measured.KakuteiRoadLength[4] = 640;
    // The latitude has more decimals than are written, so this point goes through the rounding
    // that the tolerance below allows for.
    measured.Trace[4] = {{35.6896123456789, 139.70061}, {35.6909, 139.6995}};

    for (const RouteExportFormat format :
         {RouteExportFormat::Gpx, RouteExportFormat::Kml, RouteExportFormat::GeoJson}) {
        SCOPED_TRACE(static_cast<int>(format));
        const RouteExportPlan first = PlanRouteExport(measured);
        ASSERT_EQ(first.legs.size(), 3u);
        const QByteArray written = RouteExportBytes(format, first.legs);

        // The extension says nothing about the format, so the reader has to recognise all three
        // from their content.
        const RouteImportResult opened = ReadRouteBytes(written, QStringLiteral("route.x"));
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        RouteTable table;
        PutRouteIntoTable(table, opened.route, false, true);
        const RouteExportPlan second = PlanRouteExport(table);

        // GeoJSON cuts the Fiji leg at ±180° into a MultiLineString: it opens as two legs.
        const bool cut = format == RouteExportFormat::GeoJson;
        ASSERT_EQ(second.legs.size(), cut ? 4u : 3u);
        // Returns nothing, as ASSERT_EQ needs: on a different point count it leaves this lambda
        // before the loop could index past the shorter list, and the test itself goes on.
        const auto sameLeg = [](const ExportLeg& a, const ExportLeg& b) {
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.shudan, b.shudan);
            ASSERT_EQ(a.points.size(), b.points.size());
            for (std::size_t i = 0; i < a.points.size(); ++i) {
                // Half a unit of the seventh decimal, the most that rounding to seven places can
                // move a coordinate; about 5 mm of latitude.
                EXPECT_NEAR(a.points[i].lat, b.points[i].lat, 0.5e-7);
                EXPECT_NEAR(a.points[i].lon, b.points[i].lon, 0.5e-7);
            }
        };
        sameLeg(second.legs[0], first.legs[0]);
        // Taken with back() because the last leg is at index 3 in GeoJSON, where the cut adds a
        // leg, and at index 2 otherwise.
        sameLeg(second.legs.back(), first.legs.back());
        if (!cut)
            sameLeg(second.legs[1], first.legs[1]);
        // The lengths are the ellipsoid's over the points written.
        EXPECT_NEAR(second.legs[0].metres, 7058.400, 0.001); // GeodSolve: 559.758 + 6498.642

        // Opened and written once more, the file is the same.
        const QByteArray again = RouteExportBytes(format, second.legs);
        const RouteImportResult reopened = ReadRouteBytes(again, QStringLiteral("route.x"));
        ASSERT_TRUE(reopened.ok());
        RouteTable table2;
        PutRouteIntoTable(table2, reopened.route, false, true);
        // Compared with the second file, not the first: in GeoJSON the first was written from
        // three legs and the second from four, so the bytes can be expected to settle only after
        // one pass.
        EXPECT_EQ(RouteExportBytes(format, PlanRouteExport(table2).legs), again);
    }
}

} // namespace
} // namespace zelmar::route
