#pragma once
// Positions on our own map pages without asking the page per point: the page tells its Web
// Mercator view once (zoom and the world pixel at its map element's top-left corner) and the
// program turns map-element pixels into latitude and longitude, and back, itself.
#include "route/leg_geometry.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace zelmar::measure {

// The world is 256 × 2^zoom pixels square at a zoom level.
inline constexpr double kMercatorTileSize = 256;
// Web Mercator's latitude limit: the world square's top and bottom edges.
inline constexpr double kMercatorMaxLat = 85.0511287798066;

struct MercatorView {
    double zoom = 0;
    QPointF origin; // world pixel of the map element's top-left corner
    double worldSize() const;
};

// The page's `map_view` text, "zoom;x;y"; nothing when it is empty or not three finite numbers
// with a zoom the pages can show (0 to 21) and a corner within a million worlds of the world
// square at that zoom (the page's answers are outside input).
std::optional<MercatorView> ParseMercatorView(const QString& text);

// A pixel of the map element to its position; longitudes come back within -180 to 180 whatever
// copy of the world the pixel lies in.
route::GeoPoint PixelToGeo(const MercatorView& view, QPointF pixel);
// A position to its pixel of the map element, in the copy of the world whose pixel lies within
// half a world of `near` across; latitudes beyond Web Mercator's limit stay on its edge.
QPointF GeoToPixel(const MercatorView& view, route::GeoPoint p, QPointF near = {});

// A longitude brought into -180 (inclusive) to 180 (exclusive).
double WrapLongitude(double lon);

} // namespace zelmar::measure
