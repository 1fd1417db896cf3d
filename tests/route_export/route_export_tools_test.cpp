// The exported files as programs from the wild read them: GDAL's ogrinfo opens all three and
// finds each leg with its name, mode, length and points; gpsbabel converts the GPX and the KML;
// xmllint finds the XML well-formed, in the formats' namespaces. No Debian package ships the
// GPX 1.1 or KML 2.2 schema files, so these checks stand in for schema validation. Each test
// skips itself when its program is not installed.
#include "outside_tools.h"
#include "route/route_export.h"
#include "route/route_table.h"
#include "route/transport_modes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

using tools::findTool;
using tools::Line;
using tools::OgrLayer;
using tools::runTool;
using tools::wktLines;

// Names with what XML and JSON must escape, and Japanese text.
const QString kStationName = QString::fromUtf8("東京駅 <丸の内口> & \"八重洲\"");
// Backslash, both quotes, comma and braces would end a JSON string early or change its structure
// if they were pasted in without escaping.
const QString kWalkName = QString::fromUtf8("新宿\\西口, 'ルミネ' {\"a\":1}");

// The rows are 0 and 2, not 0 and 1, so a writer that numbers legs by their position instead of
// their row is caught. The three and two points give the total of five that the GPX test expects.
std::vector<ExportLeg> twoLegs() {
    return {
        {0,
         kStationName,
         kShudanRoad,
         8200.5,
         {{35.681236, 139.767125}, {35.6852, 139.7633}, {35.6895, 139.6917}}},
        {2, kWalkName, kShudanWalk, 640, {{35.6896, 139.7006}, {35.6909, 139.6995}}},
    };
}

// A leg across the antimeridian near Fiji.
std::vector<ExportLeg> fijiLeg() {
    // The step from 179 to -179 is 2° across the edge, which it meets halfway, at latitude -17.5.
    return {{0, QString::fromUtf8("スバ"), kShudanHighway, 220000, {{-17, 179}, {-18, -179}}}};
}

// GeoPoint is written latitude first, while WKT and Line put x, the longitude, first. Expected
// points go through here so that both sides are compared in the same order.
Line lonLat(const LegTrace& points) {
    Line line;
    for (const GeoPoint& p : points)
        line.emplace_back(p.lon, p.lat);
    return line;
}

// A failed ASSERT leaves just this helper, not the calling test, and is reported at a line in
// here; the callers' SCOPED_TRACE tells which file was being checked. The tolerance is one unit of
// the seventh decimal, the precision at which degrees are written.
void expectSameLine(const Line& got, const Line& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-7) << "point " << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-7) << "point " << i;
    }
}

// Writes legs to a file in a temporary directory and reads the file back through ogrinfo.
// googletest builds a new fixture for each test, so tests do not see one another's files, and the
// directory goes away with the fixture.
class ExportFiles : public ::testing::Test {
protected:
    QString write(const QString& name, RouteExportFormat format,
                  const std::vector<ExportLeg>& legs) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RouteExportBytes(format, legs));
        // f is closed as it goes out of scope here, which flushes the bytes to disk before the
        // caller hands the path to another program.
        return path;
    }
    // ogrinfo's view of the file; a failed run fails the test.
    std::vector<OgrLayer> ogrinfo(const QString& path, QString* out = nullptr) {
        // The result of findTool is dereferenced unchecked, so a test has to pass
        // REQUIRE_TOOL("ogrinfo") before it calls this.
        const tools::Run run = runTool(*findTool(QStringLiteral("ogrinfo")),
                                       {QStringLiteral("-ro"), QStringLiteral("-al"), path});
        // The test goes on after a failed run, possibly with no layers, so callers check the
        // number of layers or the pointer before they use one.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (out)
            *out = run.out;
        return tools::parseOgrinfo(run.out);
    }
    QTemporaryDir dir;
};

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in and
// must end the test itself. The name has to be a string literal, both for QStringLiteral and for
// joining it to the message.
#define REQUIRE_TOOL(name)                                                                         \
    if (!findTool(QStringLiteral(name)))                                                           \
    GTEST_SKIP() << name " is not installed"

// GeoJSON and KML: one feature per leg, a line each, with the leg's fields. GDAL names a
// Placemark's name "Name", and a KML layer, which declares no geometry type, "Unknown (any)".
TEST_F(ExportFiles, OgrinfoFindsEveryLegAsALineFeatureInGeoJsonAndKml) {
    REQUIRE_TOOL("ogrinfo");
    const std::vector<ExportLeg> legs = twoLegs();
    struct Row {
        const char* file;
        RouteExportFormat format;
        const char* layerGeometry;
        const char* nameField;
    };
    // The two formats share their expectations except for how GDAL names the geometry type and the
    // name field, which is what the last two members hold.
    for (const Row& r : {Row{"route.geojson", RouteExportFormat::GeoJson, "Line String", "name"},
                         Row{"route.kml", RouteExportFormat::Kml, "Unknown (any)", "Name"}}) {
        SCOPED_TRACE(r.file);
        const std::vector<OgrLayer> layers =
            ogrinfo(write(QString::fromLatin1(r.file), r.format, legs));
        ASSERT_EQ(layers.size(), 1u);
        const OgrLayer& layer = layers[0];
        EXPECT_EQ(layer.featureCount, 2);
        EXPECT_EQ(layer.geometry, QString::fromLatin1(r.layerGeometry));
        // Guards the indexing of features by leg number in the loop below.
        ASSERT_EQ(layer.features.size(), legs.size());
        for (size_t i = 0; i < legs.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& fields = layer.features[i].fields;
            EXPECT_EQ(fields.value(QString::fromLatin1(r.nameField)), legs[i].name);
            EXPECT_EQ(fields.value(QStringLiteral("mode")), ShudanText(legs[i].shudan));
            // The file holds the row as the user counts it, from 1, so the second leg, on row 2,
            // reads as 3.
            EXPECT_EQ(fields.value(QStringLiteral("row")).toInt(), legs[i].row + 1);
            EXPECT_DOUBLE_EQ(fields.value(QStringLiteral("length_m")).toDouble(), legs[i].metres);
            EXPECT_TRUE(layer.features[i].wkt.startsWith(QLatin1String("LINESTRING (")))
                << layer.features[i].wkt.toStdString();
            // A plain LINESTRING has one pair of parentheses and so gives one line; anything else
            // is stopped before lines[0] is read.
            const std::vector<Line> lines = wktLines(layer.features[i].wkt);
            ASSERT_EQ(lines.size(), 1u);
            expectSameLine(lines[0], lonLat(legs[i].points));
        }
    }
}

// GPX: one track whose segments are the legs, and every point in the track points.
TEST_F(ExportFiles, OgrinfoFindsOneTrackWithASegmentPerLegInGpx) {
    REQUIRE_TOOL("ogrinfo");
    const std::vector<ExportLeg> legs = twoLegs();
    // The raw output is kept for the description check at the end. parseOgrinfo works line by
    // line, so of a value that runs over several lines it would hold just the first.
    QString out;
    const std::vector<OgrLayer> layers =
        ogrinfo(write(QStringLiteral("route.gpx"), RouteExportFormat::Gpx, legs), &out);
    const OgrLayer* tracks = tools::findLayer(layers, QStringLiteral("tracks"));
    ASSERT_TRUE(tracks);
    EXPECT_EQ(tracks->featureCount, 1);
    EXPECT_EQ(tracks->geometry, QStringLiteral("Multi Line String"));
    ASSERT_EQ(tracks->features.size(), 1u);
    // The track is a MULTILINESTRING, and wktLines gives one line per segment in the order
    // written, so segment i belongs to leg i.
    const std::vector<Line> segments = wktLines(tracks->features[0].wkt);
    ASSERT_EQ(segments.size(), legs.size());
    for (size_t i = 0; i < legs.size(); ++i)
        expectSameLine(segments[i], lonLat(legs[i].points));
    const OgrLayer* points = tools::findLayer(layers, QStringLiteral("track_points"));
    ASSERT_TRUE(points);
    // Three points of the first leg and two of the second; a point written twice or lost at a
    // joint between segments would change this.
    EXPECT_EQ(points->featureCount, 5);
    // GDAL lists these layers even when the file has nothing for them. They must be present and
    // empty, which shows that legs are not also written as waypoints or routes.
    for (const char* empty : {"waypoints", "routes", "route_points"}) {
        const OgrLayer* layer = tools::findLayer(layers, QString::fromLatin1(empty));
        ASSERT_TRUE(layer) << empty;
        EXPECT_EQ(layer->featureCount, 0) << empty;
    }
    // The track's description names each leg, escaped and read back whole.
    EXPECT_TRUE(out.contains(QStringLiteral("1行目: ") + kStationName +
                             QStringLiteral(" / 自動車(一般道) / 8200.50 m")))
        << out.toStdString();
    // The second leg is on row 2, shown as 3, and its length has two decimals even though it is a
    // whole number.
    EXPECT_TRUE(
        out.contains(QStringLiteral("3行目: ") + kWalkName + QStringLiteral(" / 徒歩 / 640.00 m")));
}

// RFC 7946: a line across the antimeridian is cut there; GPX and KML keep the leg whole, with
// longitudes inside [-180, 180).
TEST_F(ExportFiles, ALegAcrossTheAntimeridianIsCutOnlyInGeoJson) {
    REQUIRE_TOOL("ogrinfo");
    const std::vector<ExportLeg> legs = fijiLeg();
    const std::vector<OgrLayer> geojson =
        ogrinfo(write(QStringLiteral("fiji.geojson"), RouteExportFormat::GeoJson, legs));
    ASSERT_EQ(geojson.size(), 1u);
    ASSERT_EQ(geojson[0].features.size(), 1u);
    EXPECT_TRUE(geojson[0].features[0].wkt.startsWith(QLatin1String("MULTILINESTRING")));
    // Two pieces in one feature: the leg stays a single feature with its fields, and the cut shows
    // in the geometry alone.
    const std::vector<Line> pieces = wktLines(geojson[0].features[0].wkt);
    ASSERT_EQ(pieces.size(), 2u);
    // Pairs are (lon, lat) here. The pieces meet at latitude -17.5, at 180 on one side and -180 on
    // the other.
    expectSameLine(pieces[0], {{179, -17}, {180, -17.5}});
    expectSameLine(pieces[1], {{-180, -17.5}, {-179, -18}});
    for (const auto format : {RouteExportFormat::Gpx, RouteExportFormat::Kml}) {
        const QString name = format == RouteExportFormat::Gpx ? QStringLiteral("fiji.gpx")
                                                              : QStringLiteral("fiji.kml");
        SCOPED_TRACE(name.toStdString());
        const std::vector<OgrLayer> layers = ogrinfo(write(name, format, legs));
        // GPX has several layers, so the track layer is looked up by name; for KML the first one
        // is taken, or null if there is none, which the ASSERT below turns into a failure.
        const OgrLayer* layer = format == RouteExportFormat::Gpx
                                    ? tools::findLayer(layers, QStringLiteral("tracks"))
                                    : (layers.empty() ? nullptr : &layers[0]);
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->features.size(), 1u);
        const std::vector<Line> lines = wktLines(layer->features[0].wkt);
        ASSERT_EQ(lines.size(), 1u);
        // The longitude jumps straight from 179 to -179, with no point added at the edge.
        expectSameLine(lines[0], {{179, -17}, {-179, -18}});
    }
}

// The GPX 1.1 schema's ranges (latitudeType -90 ≤ lat ≤ 90, longitudeType -180 ≤ lon < 180)
// hold for the text written, as xmllint's XPath reads the numbers, for positions that round to
// the edges from a traced row.
TEST_F(ExportFiles, GpxPositionsAreWithinTheSchemasRangesAsWritten) {
    REQUIRE_TOOL("xmllint");
    RouteTable t;
    t.KakuteiRoadLength[0] = 1000;
    // At seven decimals 89.99999996 becomes 90, which the latitude range includes, but
    // 179.99999996 becomes 180, which the longitude range excludes, so it has to turn into -180.
    // The last point rounds down to 179.9999999 and stays in the east.
    t.Trace[0] = {{89.99999996, 179.99999996},
                  {-89.99999996, 179.99999999},
                  {0, -180.00000004},
                  {10, 539.99999996},
                  {20, 180.0},
                  {30, 179.99999994}};
    // The legs come from the planner, not from a hand-made list, because rounding and wrapping of
    // the points is part of what is tested.
    const RouteExportPlan plan = PlanRouteExport(t);
    const QString path = write(QStringLiteral("edges.gpx"), RouteExportFormat::Gpx, plan.legs);
    const QString xmllint = *findTool(QStringLiteral("xmllint"));
    // Evaluates one expression on the file and returns the printed result without its closing
    // newline. A failed run is reported but still returns its output.
    const auto xpath = [&](const char* expression) {
        const tools::Run run =
            runTool(xmllint, {QStringLiteral("--xpath"), QString::fromLatin1(expression), path});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.trimmed();
    };
    // GPX elements are in a namespace, and an unprefixed name in XPath 1.0 matches elements in
    // none, so they are found by local-name(). The six points show that the planner dropped none,
    // without which the zero below would prove little.
    EXPECT_EQ(xpath("count(//*[local-name()='trkpt'])"), QStringLiteral("6"));
    // Counts the points that break a range. The test is negated as a whole because a missing or
    // unreadable attribute gives NaN, for which a comparison is false, and so it is counted as
    // well.
    EXPECT_EQ(xpath("count(//*[local-name()='trkpt'][not(number(@lat) >= -90 and number(@lat) <= "
                    "90 and number(@lon) >= -180 and number(@lon) < 180)])"),
              QStringLiteral("0"));
    // Each attribute on a line of its own, as xmllint prints them.
    QStringList lons;
    for (const QString& line : xpath("//*[local-name()='trkpt']/@lon").split(QLatin1Char('\n')))
        lons << line.trimmed();
    const QString edge = QStringLiteral("lon=\"-180.0000000\"");
    // Compares the text, not the number, so the seven decimals are checked too. The first five
    // longitudes land on the west edge.
    EXPECT_EQ(lons,
              (QStringList{edge, edge, edge, edge, edge, QStringLiteral("lon=\"179.9999999\"")}));
    // Rounded up to the pole and kept, since the latitude range is closed at both ends.
    EXPECT_EQ(xpath("string(//*[local-name()='trkpt'][1]/@lat)"), QStringLiteral("90.0000000"));
}

TEST_F(ExportFiles, GeoJsonIsAFeatureCollectionWithoutACrsMember) {
    // Parses the bytes in memory with Qt, so this test needs no outside program and has nothing to
    // skip for.
    const QJsonDocument doc =
        QJsonDocument::fromJson(RouteExportBytes(RouteExportFormat::GeoJson, twoLegs()));
    ASSERT_TRUE(doc.isObject());
    // QJsonObject returns its keys sorted, so the order in the file does not matter. Comparing the
    // whole list also rules out a crs member at the top level; the loop below does so for the
    // features.
    EXPECT_EQ(doc.object().keys(),
              (QStringList{QStringLiteral("features"), QStringLiteral("type")}));
    EXPECT_EQ(doc.object().value(QStringLiteral("type")).toString(),
              QStringLiteral("FeatureCollection"));
    for (const QJsonValue feature : doc.object().value(QStringLiteral("features")).toArray())
        EXPECT_FALSE(feature.toObject().contains(QStringLiteral("crs")));
}

// gpsbabel's unicsv output: one line per point, with the columns named in its header.
std::vector<std::pair<double, double>> unicsvPoints(const QString& out) {
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<std::pair<double, double>> points;
    if (lines.isEmpty())
        return points;
    // Taking the header out of the list leaves just the point lines for the loop.
    const QStringList header = lines.takeFirst().trimmed().split(QLatin1Char(','));
    const qsizetype lat = header.indexOf(QStringLiteral("Latitude"));
    const qsizetype lon = header.indexOf(QStringLiteral("Longitude"));
    // Without both columns the result is empty, and the caller's comparison then fails on the
    // number of points.
    if (lat < 0 || lon < 0)
        return points;
    for (const QString& line : lines) {
        const QStringList cells = line.trimmed().split(QLatin1Char(','));
        // value() gives an empty string for a missing cell, which reads as 0, so a short line
        // shows up as a wrong position rather than a read past the end. Longitude goes first, as
        // in Line.
        points.emplace_back(cells.value(lon).toDouble(), cells.value(lat).toDouble());
    }
    return points;
}

TEST_F(ExportFiles, GpsbabelConvertsTheGpxAndTheKmlPointForPoint) {
    REQUIRE_TOOL("gpsbabel");
    const std::vector<ExportLeg> legs = twoLegs();
    // The output is a flat list of points, so the legs are joined end to end in the same order:
    // five points, with no mark where the second leg starts.
    Line all;
    for (const ExportLeg& leg : legs)
        for (const GeoPoint& p : leg.points)
            all.emplace_back(p.lon, p.lat);
    struct Row {
        const char* type;
        const char* file;
        RouteExportFormat format;
    };
    for (const Row& r : {Row{"gpx", "route.gpx", RouteExportFormat::Gpx},
                         Row{"kml", "route.kml", RouteExportFormat::Kml}}) {
        SCOPED_TRACE(r.type);
        const QString path = write(QString::fromLatin1(r.file), r.format, legs);
        // Reads the file as tracks (-t) and writes to standard output, which the last "-" stands
        // for, so no second file is needed.
        const tools::Run run =
            runTool(*findTool(QStringLiteral("gpsbabel")),
                    {QStringLiteral("-t"), QStringLiteral("-i"), QString::fromLatin1(r.type),
                     QStringLiteral("-f"), path, QStringLiteral("-o"), QStringLiteral("unicsv"),
                     QStringLiteral("-F"), QStringLiteral("-")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Warnings count as failures too, even when gpsbabel converts the file and exits with 0.
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const auto points = unicsvPoints(run.out);
        expectSameLine(points, all);
    }
}

TEST_F(ExportFiles, XmllintFindsTheXmlWellFormedInTheFormatsNamespaces) {
    REQUIRE_TOOL("xmllint");
    // Characters XML cannot hold are left out of the names rather than breaking the file.
    std::vector<ExportLeg> legs = twoLegs();
    // Of the three characters added, 末 must come through and the two around it must be dropped.
    // With either of those in the file, xmllint would refuse it as not well-formed.
    legs[1].name += QChar(0x0001) + QString::fromUtf8("末") + QChar(0xFFFF);
    struct Row {
        const char* file;
        RouteExportFormat format;
        const char* countPath;
        const char* namePath;
    };
    // Each count path walks down from the root, so it gives 2 only if the root is in the right
    // namespace and the legs are nested where the format wants them. The name path picks the
    // second leg, whose name was changed above; in GPX it sits in the segment's extensions, in KML
    // directly in the Placemark.
    const Row rows[] = {
        {"route.gpx", RouteExportFormat::Gpx,
         "count(/*[local-name()='gpx' and namespace-uri()='http://www.topografix.com/GPX/1/1']"
         "/*[local-name()='trk']/*[local-name()='trkseg'])",
         "string(//*[local-name()='trkseg'][2]/*[local-name()='extensions']"
         "/*[local-name()='leg']/*[local-name()='name'])"},
        {"route.kml", RouteExportFormat::Kml,
         "count(/*[local-name()='kml' and namespace-uri()='http://www.opengis.net/kml/2.2']"
         "/*[local-name()='Document']/*[local-name()='Placemark'])",
         "string(//*[local-name()='Placemark'][2]/*[local-name()='name'])"},
    };
    const QString xmllint = *findTool(QStringLiteral("xmllint"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const QString path = write(QString::fromLatin1(r.file), r.format, legs);
        // --noout suppresses the copy of the document, leaving the exit code and the error text as
        // the result. Both are checked, so a warning fails the test as well.
        const tools::Run check = runTool(xmllint, {QStringLiteral("--noout"), path});
        EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
        EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();
        const tools::Run count =
            runTool(xmllint, {QStringLiteral("--xpath"), QString::fromLatin1(r.countPath), path});
        EXPECT_EQ(count.out.trimmed(), QStringLiteral("2")) << count.err.toStdString();
        const tools::Run name =
            runTool(xmllint, {QStringLiteral("--xpath"), QString::fromLatin1(r.namePath), path});
        // string() returns the text with its entities resolved, so it is compared with the plain
        // name, not the escaped one.
        EXPECT_EQ(name.out.trimmed(), kWalkName + QString::fromUtf8("末"));
    }
}

} // namespace
} // namespace zelmar::route
