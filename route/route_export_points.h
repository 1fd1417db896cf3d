#pragma once
// Positions and texts as the route export writes them: longitudes brought into [-180, 180), the
// degrees at 7 decimals (about a centimetre), names freed of what XML 1.0 cannot hold, and a
// leg cut where it crosses the antimeridian (RFC 7946 asks this of GeoJSON lines).
#include "route/leg_geometry.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelmar::route::exporting {

// The point with its longitude rounded to the 7 decimals written and then brought into
// [-180, 180); nothing when it is not a position on the earth (not finite, or latitude beyond
// ±90°).
std::optional<GeoPoint> UsablePoint(const GeoPoint& p);

// Degrees rounded to 7 decimals, without a negative zero.
double RoundedDegrees(double degrees);
// The same as text: "139.7671250".
QString DegreesText(double degrees);
// Metres at centimetres: "8200.00".
QString MetresText(double metres);

// The text without the characters XML 1.0 forbids (controls other than tab, line feed and
// carriage return, U+FFFE and U+FFFF); a lone surrogate becomes U+FFFD.
QString XmlSafeText(const QString& text);

// The leg as one piece, or as several where it crosses the antimeridian: each crossing ends a
// piece at ±180° and starts the next at ∓180° on the latitude where the step between the two
// points crosses it. Pieces of fewer than two points are dropped.
std::vector<LegTrace> SplitAtAntimeridian(const LegTrace& points);

} // namespace zelmar::route::exporting
