/*
 * Sorts measured rows into legs that can be drawn and rows that cannot, and turns legs into bytes.
 * PlanRouteExport passes the trace of each measured row through usableLine; its legs are input for
 * RouteExportBytes, its leftover rows for RouteExportLeftOutMessage. The format comes from
 * RouteExportFormatFor, whose filter index follows the same order as RouteExportSuffixes. The
 * table is only read.
 */
#include "route/route_export.h"

#include "route/route_export_points.h"
#include "route/route_table.h"

#include <QFileInfo>

namespace zelmar::route {

namespace {

// The leg's usable positions; empty when they do not make a line (fewer than two, or all on one
// spot).
LegTrace usableLine(const LegTrace& trace) {
    LegTrace line;
    line.reserve(trace.size());
    for (const GeoPoint& p : trace)
        if (const std::optional<GeoPoint> usable = exporting::UsablePoint(p))
            line.push_back(*usable);
    // A trace that returns to its start still passes: in A, B, A the middle point differs from the
    // front. With one point or none nothing differs, and the result is empty.
    for (const GeoPoint& p : line)
        if (p.lat != line.front().lat || p.lon != line.front().lon)
            return line;
    return {};
}

QString rowList(const std::vector<int>& rows) {
    QStringList texts;
    for (const int row : rows)
        texts << QStringLiteral("%1行目").arg(row + 1);
    return texts.join(QStringLiteral("、"));
}

} // namespace

RouteExportPlan PlanRouteExport(const RouteTable& table) {
    RouteExportPlan plan;
    for (int row = 0; row < kRowCount; ++row) {
        // Negated so that a NaN length is skipped too; a row skipped here lands in neither list.
        if (!(table.KakuteiRoadLength[row] > 0))
            continue;
        LegTrace line = usableLine(table.Trace[row]);
        if (line.empty()) {
            plan.rowsWithoutPositions.push_back(row);
            continue;
        }
        plan.legs.push_back(ExportLeg{row, table.LegName[row], table.RowShudan[row],
                                      static_cast<double>(table.KakuteiRoadLength[row]),
                                      std::move(line)});
    }
    return plan;
}

QByteArray RouteExportBytes(RouteExportFormat format, const std::vector<ExportLeg>& legs) {
    switch (format) {
    case RouteExportFormat::Gpx:
        return RouteGpx(legs);
    case RouteExportFormat::Kml:
        return RouteKml(legs);
    case RouteExportFormat::GeoJson:
        // Leaves the switch so that the function returns bytes on every path.
        break;
    }
    return RouteGeoJson(legs);
}

QStringList RouteExportSuffixes() {
    return {QStringLiteral("gpx"), QStringLiteral("kml"), QStringLiteral("geojson")};
}

RouteExportFormat RouteExportFormatFor(const QString& fileName, int filterIndex) {
    // Only the part after the last dot counts: "trip.v2.KML" is KML whatever the filter, while
    // "trip.txt" is decided by the index below.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("gpx"))
        return RouteExportFormat::Gpx;
    if (ext == QLatin1String("kml"))
        return RouteExportFormat::Kml;
    if (ext == QLatin1String("geojson") || ext == QLatin1String("json"))
        return RouteExportFormat::GeoJson;
    switch (filterIndex) {
    case 1:
        return RouteExportFormat::Kml;
    case 2:
        return RouteExportFormat::GeoJson;
    // Index 0 and any unexpected one, such as -1, give GPX.
    default:
        return RouteExportFormat::Gpx;
    }
}

QString RouteExportLeftOutMessage(const std::vector<int>& rowsWithoutPositions, bool written) {
    if (rowsWithoutPositions.empty())
        return {};
    const QString head =
        written ? QStringLiteral("位置の分からない区間は書き出していません。")
                : QStringLiteral("位置の分かる区間がないため、何も書き出していません。");
    return head + QStringLiteral("\r\n位置の分からない区間: ") + rowList(rowsWithoutPositions) +
           QStringLiteral(
               "\r\n位置が分かるのは、Google・Yahoo!の地図ページで測定した区間だけです。");
}

} // namespace zelmar::route
