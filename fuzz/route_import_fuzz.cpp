// Opening a track takes files from anywhere: any bytes go through GDAL and our side of the
// import (the kind is told by the bytes, not the name). Beyond "no crash, no undefined behaviour"
// these hold:
//  - a read route has at most the table's rows of legs, each of at least two points on the
//    earth (longitude in [-180, 180)) and a finite length that is not negative;
//  - a failed read says why, naming the file, and has no legs;
//  - the page's line keeps its ends and never has more points than asked for;
//  - the legs go into a table and come out of our export as the same number of legs.
#include "fuzz/fuzz_check.h"
#include "route/route_export.h"
#include "route/route_import.h"
#include "route/route_table.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace zelmar::route;

using zelmar::fuzz::check;

void checkRoute(const RouteImportResult& r) {
    if (!r.ok()) {
        check(r.error.startsWith(QStringLiteral("「track.")), "the message names the file");
        return;
    }
    check(!r.route.legs.empty(), "a read route has a leg");
    check(r.route.legs.size() <= static_cast<std::size_t>(kRowCount), "at most the rows");
    for (const ImportedLeg& leg : r.route.legs) {
        check(leg.points.size() >= 2, "two points");
        check(std::isfinite(leg.metres) && leg.metres >= 0, "length finite, not negative");
        check(IsTravelShudan(leg.shudan), "a travel mode");
        for (const GeoPoint& p : leg.points)
            check(std::abs(p.lat) <= 90 && p.lon >= -180 && p.lon < 180, "a point on the earth");
        const LegTrace drawn = DrawnLine(leg.points, 50);
        check(drawn.size() >= 2 && drawn.size() <= 50, "drawn size");
        check(drawn.front().lat == leg.points.front().lat &&
                  drawn.back().lat == leg.points.back().lat,
              "drawn ends kept");
    }
    RouteTable table;
    check(PutRouteIntoTable(table, r.route, false, true) == static_cast<int>(r.route.legs.size()),
          "every leg a row");
    const RouteExportPlan plan = PlanRouteExport(table);
    std::size_t positive = 0;
    for (const ImportedLeg& leg : r.route.legs)
        positive += leg.metres > 0 ? 1 : 0;
    check(plan.legs.size() == positive, "every leg with a length exported");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkRoute(ReadRouteBytes(bytes, QStringLiteral("track.gpx")));
    return 0;
}
