// Which rows become legs of the exported route, where a leg is cut at the antimeridian, and what
// the user is told about the rows left out.
#include "route/route_export.h"
#include "route/route_export_points.h"
#include "route/route_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelmar::route {
namespace {

using exporting::SplitAtAntimeridian;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Reduces the plan to its row numbers, in leg order, so that one comparison shows both which rows
// were taken and their order.
std::vector<int> exportedRows(const RouteExportPlan& plan) {
    std::vector<int> rows;
    for (const ExportLeg& leg : plan.legs)
        rows.push_back(leg.row);
    return rows;
}

// A row needs a length to count at all, and then at least two usable points that are not all the
// same spot to be written. Rows with a length that fail the second condition are reported; rows
// without a length, such as a rest, appear in neither list.
TEST(RouteExportPlan, RowsWithALengthAreLegsAndOnlyTracedOnesAreWritten) {
    RouteTable t;
    const LegTrace tokyo{{35.681236, 139.767125}, {35.6895, 139.6917}};
    struct Row {
        int row;
        long double metres;
        int shudan;
        LegTrace trace;
    };
    const Row rows[] = {
        {0, 8200.5, kShudanRoad, tokyo},                       // traced on our page
        {1, 640, kShudanWalk, {}},                             // other page or a file
        {2, 0, kShudanKyukei, {}},                             // rest: no leg
        {3, 0, kShudanRoad, tokyo},                            // cleared length: no leg
        {4, 1200, kShudanBicycle, {{35.0, 139.0}}},            // one point makes no line
        {5, 900, kShudanRoad, {{35.0, 139.0}, {35.0, 139.0}}}, // all on one spot
        {6, 300, kShudanRoad, {{kNaN, 139.0}, {91.0, 139.0}, {35.0, 139.0}}}, // one usable
        {19, 5000, kShudanHighway, {{35.0, 139.0}, {kNaN, 1.0}, {35.1, 139.1}}},
    };
    // Rows 7 to 18 are left as the table creates them, and the expected lists below require that
    // they count as neither legs nor rows left out.
    for (const Row& r : rows) {
        t.KakuteiRoadLength[r.row] = r.metres;
        t.RowShudan[r.row] = r.shudan;
        t.LegName[r.row] = QStringLiteral("leg %1").arg(r.row + 1);
        t.Trace[r.row] = r.trace;
    }
    const RouteExportPlan plan = PlanRouteExport(t);
    EXPECT_EQ(exportedRows(plan), (std::vector<int>{0, 19}));
    EXPECT_EQ(plan.rowsWithoutPositions, (std::vector<int>{1, 4, 5, 6}));
    // The checks below index into legs, so a wrong count has to stop the test here.
    ASSERT_EQ(plan.legs.size(), 2u);
    const ExportLeg& first = plan.legs[0];
    EXPECT_EQ(first.name, QStringLiteral("leg 1"));
    EXPECT_EQ(first.shudan, kShudanRoad);
    EXPECT_DOUBLE_EQ(first.metres, 8200.5);
    EXPECT_EQ(first.points.size(), 2u);
    // The unusable point of the last leg is dropped, the others kept in order.
    ASSERT_EQ(plan.legs[1].points.size(), 2u);
    // 35.1 was the third point of the trace and is now the second, because the NaN point between
    // them is gone.
    EXPECT_DOUBLE_EQ(plan.legs[1].points[1].lat, 35.1);
}

TEST(RouteExportPlan, LongitudesComeIntoTheRangeTheFormatsAllow) {
    // Map pages that scroll past ±180° give longitudes beyond it; GPX allows [-180, 180).
    struct Row {
        const char* name;
        double lon;
        double expected;
    };
    const Row rows[] = {
        {"inside", 139.5, 139.5},
        {"east edge", 180.0, -180.0},
        {"west edge", -180.0, -180.0},
        {"one turn east", 499.5, 139.5},
        {"one turn west", -220.5, 139.5},
        {"two turns west", -540.0, -180.0},
        // Rounded to the 7 decimals written, then wrapped: what rounds up to 180° is -180°.
        {"rounds up to the east edge", 179.99999996, -180.0},
        {"rounds down short of it", 179.99999994, 179.9999999},
        {"a turn east, rounds up to the edge", 539.99999996, -180.0},
        {"just west of the west edge", -180.00000004, -180.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Longitude is brought into range by whole turns: 499.5 − 360 = 139.5 and −540 + 360 =
        // −180. The result is tested before it is dereferenced, since an unusable point gives
        // none.
        const auto p = exporting::UsablePoint({35.0, r.lon});
        ASSERT_TRUE(p);
        // The tolerance is far below the seventh decimal, so a value left unrounded is caught:
        // 179.99999994 differs from 179.9999999 by 4e-8.
        EXPECT_NEAR(p->lon, r.expected, 1e-9);
        // Checked without tolerance, because a longitude a hair outside the half-open range would
        // still pass the comparison above.
        EXPECT_GE(p->lon, -180.0);
        EXPECT_LT(p->lon, 180.0);
    }
    // Latitude is not wrapped as longitude is: beyond a pole the point is refused, as is one with
    // a coordinate that is not finite. The pole itself, 90, is accepted.
    for (const GeoPoint bad : {GeoPoint{90.5, 0}, GeoPoint{-90.5, 0}, GeoPoint{kNaN, 0},
                               GeoPoint{0, std::numeric_limits<double>::infinity()}})
        EXPECT_FALSE(exporting::UsablePoint(bad));
    EXPECT_TRUE(exporting::UsablePoint({90.0, 0}));
}

TEST(RouteExportPlan, DegreesAndMetresAreWrittenAtFixedPrecision) {
    EXPECT_EQ(exporting::DegreesText(139.76712549), QStringLiteral("139.7671255"));
    // The value rounds to zero, and its minus sign must go with it, so that "-0.0000000" is not
    // written.
    EXPECT_EQ(exporting::DegreesText(-0.00000001), QStringLiteral("0.0000000"));
    EXPECT_EQ(exporting::DegreesText(-33.8), QStringLiteral("-33.8000000"));
    EXPECT_EQ(exporting::MetresText(8200.506), QStringLiteral("8200.51"));
    EXPECT_EQ(exporting::MetresText(640), QStringLiteral("640.00"));
}

TEST(RouteExportPlan, NamesLoseOnlyWhatXmlCannotHold) {
    // U+0001, U+001F, U+FFFE and U+FFFF vanish, while the lone surrogate U+D800 becomes U+FFFD.
    // The tram is a surrogate pair in UTF-16 and has to survive right after that lone one. Markup
    // characters, tab and newline pass through unchanged, so escaping is not this function's work.
    const QString name = QString::fromUtf8("東京駅 <丸の内> & \"八重洲\"\t'A'\n") + QChar(0x0001) +
                         QChar(0x001F) + QChar(0xFFFE) + QChar(0xD800) + QString::fromUtf8("🚃") +
                         QChar(0xFFFF);
    EXPECT_EQ(exporting::XmlSafeText(name),
              QString::fromUtf8("東京駅 <丸の内> & \"八重洲\"\t'A'\n") + QChar(0xFFFD) +
                  QString::fromUtf8("🚃"));
}

// One trace and the pieces expected from it, in travel order.
struct SplitCase {
    const char* name;
    LegTrace points;
    std::vector<LegTrace> pieces;
};

TEST(RouteExportPlan, LegsAreCutWhereTheyCrossTheAntimeridian) {
    // At a crossing, one piece ends on the edge it reaches and the next starts on the opposite
    // edge, at the same interpolated latitude. From -179.5 to 178.5 the short way is 2° and the
    // edge comes after 0.5°, so the latitude is 50 + 4 / 4 = 51. A point already on the
    // antimeridian takes the sign of its neighbour's side, which avoids a piece of one point. From
    // 170 to -9 is 179°, under half a turn, so nothing is cut.
    const SplitCase cases[] = {
        {"no crossing", {{35, 139}, {36, 140}, {37, 141}}, {{{35, 139}, {36, 140}, {37, 141}}}},
        {"eastward, halfway",
         {{-17, 179}, {-18, -179}},
         {{{-17, 179}, {-17.5, 180}}, {{-17.5, -180}, {-18, -179}}}},
        {"westward, a quarter of the step",
         {{50, -179.5}, {54, 178.5}},
         {{{50, -179.5}, {51, -180}}, {{51, 180}, {54, 178.5}}}},
        {"there and back",
         {{0, 179}, {0, -179}, {1, 179}},
         {{{0, 179}, {0, 180}}, {{0, -180}, {0, -179}, {0.5, -180}}, {{0.5, 180}, {1, 179}}}},
        {"starting on the antimeridian, going west",
         {{10, -180}, {10, 179}},
         {{{10, 180}, {10, 179}}}},
        {"ending on the antimeridian, coming from the east",
         {{10, 179}, {11, -180}},
         {{{10, 179}, {11, 180}}}},
        {"a long step west that is not a crossing", {{0, 170}, {0, -9}}, {{{0, 170}, {0, -9}}}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LegTrace> pieces = SplitAtAntimeridian(c.points);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i].size(), c.pieces[i].size()) << "piece " << i;
            for (size_t j = 0; j < pieces[i].size(); ++j) {
                EXPECT_NEAR(pieces[i][j].lat, c.pieces[i][j].lat, 1e-9) << i << ',' << j;
                // 180 and -180 are the same meridian but not the same number, so this also checks
                // which side of the edge a piece lies on.
                EXPECT_DOUBLE_EQ(pieces[i][j].lon, c.pieces[i][j].lon) << i << ',' << j;
            }
        }
    }
}

TEST(RouteExportPlan, TheFormatFollowsTheExtensionElseTheChosenType) {
    struct Row {
        const char* file;
        int filter;
        RouteExportFormat expected;
    };
    // The extension is matched without regard to case and wins over the chosen type. An unknown or
    // absent one falls back to the filter's index, and an index out of range, such as 7, gives
    // GPX.
    const Row rows[] = {
        {"a.gpx", 2, RouteExportFormat::Gpx},         {"a.KML", 0, RouteExportFormat::Kml},
        {"a.GeoJSON", 0, RouteExportFormat::GeoJson}, {"a.json", 1, RouteExportFormat::GeoJson},
        {"a.txt", 1, RouteExportFormat::Kml},         {"a", 2, RouteExportFormat::GeoJson},
        {"a.b", 0, RouteExportFormat::Gpx},           {"a", 7, RouteExportFormat::Gpx},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        EXPECT_EQ(RouteExportFormatFor(QString::fromLatin1(r.file), r.filter), r.expected);
    }
    // The dialog's types and the extensions it adds line up.
    EXPECT_EQ(kRouteExportFilter.count(QLatin1Char('|')) + 1, 2 * RouteExportSuffixes().size());
    // The filter text holds two fields for each suffix, as counted above. Here each suffix must
    // lead to the same format as choosing the type at its index, so the two lists have to keep one
    // order.
    for (int i = 0; i < RouteExportSuffixes().size(); ++i)
        EXPECT_EQ(RouteExportFormatFor(QStringLiteral("a.") + RouteExportSuffixes()[i], 0),
                  RouteExportFormatFor(QStringLiteral("a"), i));
}

// Rows are stored from 0 and shown from 1, so {1, 4} reads as rows 2 and 5. The flag says whether
// anything was written and picks the first sentence; with no rows left out and something written,
// there is no message.
TEST(RouteExportPlan, TheMessageNamesTheRowsLeftOutAsTheUserNumbersThem) {
    EXPECT_EQ(RouteExportLeftOutMessage({}, true), QString());
    EXPECT_EQ(
        RouteExportLeftOutMessage({1, 4}, true),
        QString::fromUtf8("位置の分からない区間は書き出していません。\r\n"
                          "位置の分からない区間: 2行目、5行目\r\n"
                          "位置が分かるのは、Google・Yahoo!の地図ページで測定した区間だけです。"));
    EXPECT_TRUE(
        RouteExportLeftOutMessage({19}, false)
            .startsWith(QString::fromUtf8("位置の分かる区間がないため、何も書き出していません。\r\n"
                                          "位置の分からない区間: 20行目\r\n")));
}

} // namespace
} // namespace zelmar::route
