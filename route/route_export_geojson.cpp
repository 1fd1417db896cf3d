// GeoJSON (RFC 7946): a FeatureCollection with one Feature per leg, its properties the leg's
// row, name, mode and length, its geometry a LineString of [lon, lat] positions in WGS 84 (no
// "crs" member). A leg that crosses the antimeridian is cut there into a MultiLineString, as
// the RFC asks, so that readers do not draw it round the world.
#include "route/route_export.h"
#include "route/route_export_points.h"
#include "route/transport_modes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace zelmar::route {

namespace {

QJsonArray positions(const LegTrace& points) {
    QJsonArray out;
    for (const GeoPoint& p : points)
        out.append(QJsonArray{exporting::RoundedDegrees(p.lon), exporting::RoundedDegrees(p.lat)});
    return out;
}

QJsonObject geometry(const LegTrace& points) {
    const std::vector<LegTrace> pieces = exporting::SplitAtAntimeridian(points);
    if (pieces.size() <= 1)
        return {{QStringLiteral("type"), QStringLiteral("LineString")},
                {QStringLiteral("coordinates"), positions(pieces.empty() ? points : pieces[0])}};
    QJsonArray lines;
    for (const LegTrace& piece : pieces)
        lines.append(positions(piece));
    return {{QStringLiteral("type"), QStringLiteral("MultiLineString")},
            {QStringLiteral("coordinates"), lines}};
}

} // namespace

QByteArray RouteGeoJson(const std::vector<ExportLeg>& legs) {
    QJsonArray features;
    for (const ExportLeg& leg : legs) {
        const QJsonObject properties{
            {QStringLiteral("row"), leg.row + 1},
            {QStringLiteral("name"), leg.name},
            {QStringLiteral("mode"), ShudanText(leg.shudan)},
            {QStringLiteral("length_m"), std::round(leg.metres * 100) / 100},
        };
        features.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("Feature")},
                                    {QStringLiteral("properties"), properties},
                                    {QStringLiteral("geometry"), geometry(leg.points)}});
    }
    const QJsonObject collection{{QStringLiteral("type"), QStringLiteral("FeatureCollection")},
                                 {QStringLiteral("features"), features}};
    // Compact: a long trace has thousands of positions.
    return QJsonDocument(collection).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace zelmar::route
