/*
 * Turns the bytes of a track file into legs, fills the route table with them and thins a leg for
 * drawing. ReadRouteFile checks the path and size, then hands the bytes to ReadRouteBytes, which
 * filters the raw lines from importing::ReadLines and counts what it leaves out. PutRouteIntoTable
 * and RouteImportNotes both work from the resulting RouteImport. Test ok() first, as a failed
 * result can still carry counts.
 */
#include "route/route_import.h"

#include "measure/geodesic_length.h"
#include "platform/regular_file.h"
#include "route/route_import_gdal.h"
#include "route/route_table.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zelmar::route {

namespace {

QString quoted(const QString& fileName) {
    return QStringLiteral("「%1」").arg(QFileInfo(fileName).fileName());
}

// Points on the earth only; longitudes brought into [-180, 180).
LegTrace keptPoints(const importing::RawLine& line, int& dropped) {
    LegTrace kept;
    kept.reserve(line.points.size());
    for (const GeoPoint& p : line.points) {
        // The finite tests are needed beside the range tests: every comparison with NaN is false,
        // so a NaN would pass the limits.
        if (!std::isfinite(p.lat) || !std::isfinite(p.lon) || std::abs(p.lat) > 90.0 ||
            std::abs(p.lon) > 180.0) {
            // The line is not split here: the points on either side of a dropped one become
            // neighbours.
            ++dropped;
            continue;
        }
        // The file's own numbers, but 180° written as -180° (the same meridian).
        kept.push_back(GeoPoint{p.lat, p.lon == 180.0 ? -180.0 : p.lon});
    }
    return kept;
}

// Comparing with the first point is enough, since if none differs from it all are equal. An empty
// line gives false.
bool hasTwoPlaces(const LegTrace& points) {
    for (const GeoPoint& p : points)
        if (p.lat != points.front().lat || p.lon != points.front().lon)
            return true;
    return false;
}

// Matches the exact text ShudanText gives for a mode; empty or unknown text counts as road. The
// loop needs the mode numbers to run without gaps from kShudanRoad to kShudanBicycle.
int modeFromText(const QString& text) {
    const QString t = text.trimmed();
    for (int shudan = kShudanRoad; shudan <= kShudanBicycle; ++shudan)
        if (t == ShudanText(shudan))
            return shudan;
    return kShudanRoad;
}

} // namespace

RouteImportResult ReadRouteFile(const QString& path) {
    RouteImportResult out;
    const QFileInfo info(path);
    if (!info.exists()) {
        out.error = quoted(path) + QStringLiteral("が見つかりません。");
        return out;
    }
    // Only files of the disk: no folder, device or pipe, and no name GDAL would take for a
    // place on the network.
    if (!info.isFile() || path.startsWith(QLatin1String("/vsi"))) {
        out.error = quoted(path) + QStringLiteral("はファイルではないため、読み込めません。");
        return out;
    }
    // Checked before reading, so that an oversized file is not loaded; the read gets the same
    // limit in case the file grows meanwhile.
    if (info.size() > kMaxRouteImportBytes) {
        out.error = quoted(path) + QStringLiteral("は大きすぎるため(64MBまで)、読み込めません。");
        return out;
    }
    const std::optional<QByteArray> bytes = platform::readRegularFile(path, kMaxRouteImportBytes);
    if (!bytes) {
        out.error = quoted(path) + QStringLiteral("を読み込めませんでした。");
        return out;
    }
    return ReadRouteBytes(*bytes, path);
}

RouteImportResult ReadRouteBytes(const QByteArray& bytes, const QString& fileName) {
    RouteImportResult out;
    // A file of nothing but whitespace counts as empty too.
    if (bytes.trimmed().isEmpty()) {
        out.error = quoted(fileName) + QStringLiteral("は空のファイルです。");
        return out;
    }
    if (bytes.size() > kMaxRouteImportBytes) {
        out.error =
            quoted(fileName) + QStringLiteral("は大きすぎるため(64MBまで)、読み込めません。");
        return out;
    }
    const std::optional<importing::RawRoute> raw = importing::ReadLines(bytes);
    if (!raw) {
        out.error = quoted(fileName) +
                    QStringLiteral("はGPX・KML・GeoJSONのファイルとして読めませんでした。"
                                   "形式が違うか、ファイルが壊れているか途中で切れています。");
        return out;
    }
    RouteImport& route = out.route;
    route.waypoints = raw->waypoints;
    route.areas = raw->areas;
    // Counts usable lines, named or not, and numbers the unnamed ones: if the first line is too
    // short, an unnamed second becomes "ルート1".
    int lines = 0;
    for (const importing::RawLine& line : raw->lines) {
        LegTrace points = keptPoints(line, route.droppedPoints);
        // A line whose points all lie on one spot has no length, so it counts as short however
        // many points it has.
        if (points.size() < 2 || !hasTwoPlaces(points)) {
            ++route.shortLines;
            continue;
        }
        ++lines;
        // Goes on instead of stopping, so that the counts cover the whole file.
        if (route.legs.size() >= static_cast<std::size_t>(kRowCount)) {
            ++route.leftOut;
            continue;
        }
        ImportedLeg leg;
        leg.name = line.name.trimmed();
        if (leg.name.isEmpty())
            leg.name = QStringLiteral("ルート%1").arg(lines);
        leg.shudan = modeFromText(line.mode);
        // Measured before the points are moved into the leg, which leaves `points` without them.
        leg.metres = measure::TraceMetres(points);
        leg.points = std::move(points);
        route.legs.push_back(std::move(leg));
    }
    if (route.legs.empty())
        out.error =
            quoted(fileName) + QStringLiteral("には読み込める線(ルート・トラック)がありません。");
    return out;
}

QString RouteImportNotes(const RouteImport& route, const QString& fileName) {
    QStringList notes;
    if (route.leftOut > 0)
        notes << QStringLiteral("ルート表は%1区間までのため、残りの線%2本は読み込んでいません。")
                     .arg(kRowCount)
                     .arg(route.leftOut);
    if (route.shortLines > 0)
        notes << QStringLiteral("点が2つに満たない線%1本は読み込んでいません。")
                     .arg(route.shortLines);
    if (route.droppedPoints > 0)
        notes << QStringLiteral("緯度・経度が正しくない点%1個は除きました。")
                     .arg(route.droppedPoints);
    if (route.waypoints > 0)
        notes << QStringLiteral("線でない地点%1個は読み込んでいません。").arg(route.waypoints);
    if (route.areas > 0)
        notes << QStringLiteral("面(ポリゴン)%1個は読み込んでいません。").arg(route.areas);
    if (notes.isEmpty())
        return {};
    return quoted(fileName) + QStringLiteral("を読み込みました。\r\n") +
           notes.join(QStringLiteral("\r\n"));
}

int PutRouteIntoTable(RouteTable& table, const RouteImport& route, bool yard, bool kmChecked) {
    table.BtnAllClear(yard);
    int row = 0;
    for (const ImportedLeg& leg : route.legs) {
        if (!RouteTable::isRow(row))
            break;
        table.LegName[row] = leg.name;
        table.RowShudan[row] = leg.shudan;
        table.Trace[row] = leg.points;
        const measure::LengthText shown = table.SetLegLength(row, leg.metres, yard, kmChecked);
        table.LengthBoxText[row] = shown.number;
        // HourText gets only the row number, so it comes after the row's mode and length are set.
        table.HourBoxText[row] = table.HourText(row);
        ++row;
    }
    table.ChangeArriveTime();
    table.FocusedEditLengthNo = kNoRow;
    // True only when no leg was filled in.
    table.Hozon = row == 0;
    return row;
}

namespace {

// Distance in plain degrees from p to the endless line through a and b. With a at 0,0, b at lat 0,
// lon 4 and p at lat 3, lon 2 it is 12 / 4 = 3.
double perpendicular(const GeoPoint& p, const GeoPoint& a, const GeoPoint& b) {
    const double dx = b.lon - a.lon;
    const double dy = b.lat - a.lat;
    const double len2 = dx * dx + dy * dy;
    // The ends coincide, as in a round trip; without this the division would be 0 / 0.
    if (len2 == 0)
        return std::hypot(p.lon - a.lon, p.lat - a.lat);
    return std::abs(dy * p.lon - dx * p.lat + b.lon * a.lat - b.lat * a.lon) / std::sqrt(len2);
}

// Douglas-Peucker with a tolerance: the points kept, marked.
void markKept(const LegTrace& line, double tolerance, std::vector<char>& keep) {
    // A stack of index spans instead of recursion, so a long line cannot exhaust the call stack.
    // The line must not be empty, or size() - 1 wraps round.
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, line.size() - 1}};
    while (!stack.empty()) {
        const auto [first, last] = stack.back();
        stack.pop_back();
        // Below any tolerance, so a span without inner points is not split.
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = perpendicular(line[i], line[first], line[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = 1;
            stack.emplace_back(first, at);
            stack.emplace_back(at, last);
        }
    }
}

} // namespace

LegTrace DrawnLine(const LegTrace& points, std::size_t maxPoints) {
    LegTrace line = points;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // Each step goes the short way round.
        double lon = line[i].lon;
        // Compared with the point before as already shifted, so turns add up: 179, -179, -178
        // becomes 179, 181, 182. Longitudes must be finite for these loops to end.
        while (lon - line[i - 1].lon > 180)
            lon -= 360;
        while (lon - line[i - 1].lon < -180)
            lon += 360;
        line[i].lon = lon;
    }
    // Both ends are kept regardless, so a limit below 2 could never be met. An empty line also
    // returns here, before line[0] is read.
    maxPoints = std::max<std::size_t>(maxPoints, 2);
    if (line.size() <= maxPoints)
        return line;
    // A tolerance that keeps few enough points: from a small part of the line's extent, doubled
    // until the points fit.
    double south = line[0].lat, north = south, west = line[0].lon, east = west;
    for (const GeoPoint& p : line) {
        south = std::min(south, p.lat);
        north = std::max(north, p.lat);
        west = std::min(west, p.lon);
        east = std::max(east, p.lon);
    }
    const double extent = std::hypot(north - south, east - west);
    // An extent of 10° and 5000 points start at 0.0001°. The floor matters when the extent is
    // zero, as doubling zero gets nowhere. The loop ends because no point is farther off than the
    // extent, leaving just the two ends.
    for (double tolerance = std::max(extent / (static_cast<double>(maxPoints) * 20), 1e-9);;
         tolerance *= 2) {
        std::vector<char> keep(line.size(), 0);
        keep.front() = keep.back() = 1;
        markKept(line, tolerance, keep);
        if (static_cast<std::size_t>(std::count(keep.begin(), keep.end(), 1)) > maxPoints)
            continue;
        LegTrace out;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (keep[i])
                out.push_back(line[i]);
        return out;
    }
}

} // namespace zelmar::route
