#include "measure/web_mercator.h"

#include "measure/page_answers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelmar::measure {

namespace {
constexpr double kDegrees = 180 / std::numbers::pi;
// How far from the world square the view's corner can lie, in worlds at its zoom: the map keeps
// no bound on how many world copies a drag crosses, and within this many a double still holds
// the corner to a fraction of a pixel at the deepest zoom.
constexpr double kMaxOriginWorlds = 1 << 20;
} // namespace

double MercatorView::worldSize() const {
    return kMercatorTileSize * std::exp2(zoom);
}

std::optional<MercatorView> ParseMercatorView(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(';'));
    if (parts.size() != 3)
        return std::nullopt;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return std::nullopt;
    }
    if (v[0] < kPageZoomMin || v[0] > kPageZoomMax)
        return std::nullopt;
    const MercatorView view{v[0], QPointF(v[1], v[2])};
    const double reach = kMaxOriginWorlds * view.worldSize();
    if (std::fabs(v[1]) > reach || std::fabs(v[2]) > reach)
        return std::nullopt;
    return view;
}

double WrapLongitude(double lon) {
    const double w = std::fmod(lon + 180, 360);
    return (w < 0 ? w + 360 : w) - 180;
}

route::GeoPoint PixelToGeo(const MercatorView& view, QPointF pixel) {
    const double size = view.worldSize();
    const double x = (view.origin.x() + pixel.x()) / size; // 0 to 1 across one world
    const double y = (view.origin.y() + pixel.y()) / size;
    const double lat =
        (2 * std::atan(std::exp((0.5 - y) * 2 * std::numbers::pi)) - std::numbers::pi / 2) *
        kDegrees;
    return {lat, WrapLongitude(x * 360 - 180)};
}

QPointF GeoToPixel(const MercatorView& view, route::GeoPoint p, QPointF near) {
    const double size = view.worldSize();
    const double lat = std::clamp(p.lat, -kMercatorMaxLat, kMercatorMaxLat) / kDegrees;
    double x = (p.lon + 180) / 360 * size;
    x += std::round((view.origin.x() + near.x() - x) / size) * size;
    const double y =
        (0.5 - std::log(std::tan(std::numbers::pi / 4 + lat / 2)) / (2 * std::numbers::pi)) * size;
    return {x - view.origin.x(), y - view.origin.y()};
}

} // namespace zelmar::measure
