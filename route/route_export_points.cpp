#include "route/route_export_points.h"

#include <QList>

#include <cmath>

namespace zelmar::route::exporting {

namespace {

double normalizedLon(double lon) {
    double l = std::fmod(lon + 180.0, 360.0);
    if (l < 0)
        l += 360.0;
    return l - 180.0;
}

bool xmlAllowed(char32_t c) {
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

bool samePoint(const GeoPoint& a, const GeoPoint& b) {
    return a.lat == b.lat && a.lon == b.lon;
}

// A cut point is not written twice where a point of the trace lies on the antimeridian itself.
void appendCut(LegTrace& piece, const GeoPoint& p) {
    if (piece.empty() || !samePoint(piece.back(), p))
        piece.push_back(p);
}

} // namespace

std::optional<GeoPoint> UsablePoint(const GeoPoint& p) {
    if (!std::isfinite(p.lat) || !std::isfinite(p.lon) || std::abs(p.lat) > 90.0)
        return std::nullopt;
    // Rounded to what is written, then wrapped: a longitude just short of 180° that rounds up to
    // it is written as -180°, never as 180.0000000 (GPX allows -180 ≤ lon < 180). Wrapped first
    // as well, so that a longitude many turns round stays exact enough to round.
    const double lon = RoundedDegrees(normalizedLon(p.lon));
    return GeoPoint{p.lat, lon >= 180.0 ? lon - 360.0 : lon};
}

double RoundedDegrees(double degrees) {
    const double r = std::round(degrees * 1e7) / 1e7;
    return r == 0 ? 0.0 : r;
}

QString DegreesText(double degrees) {
    return QString::number(RoundedDegrees(degrees), 'f', 7);
}

QString MetresText(double metres) {
    return QString::number(std::round(metres * 100) / 100, 'f', 2);
}

QString XmlSafeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // A lone surrogate comes out of toUcs4() as U+FFFD, which XML holds (and UTF-8 could not
    // hold the surrogate itself).
    for (const char32_t c : text.toUcs4())
        if (xmlAllowed(c))
            out += QString::fromUcs4(&c, 1);
    return out;
}

std::vector<LegTrace> SplitAtAntimeridian(const LegTrace& points) {
    std::vector<LegTrace> pieces(1);
    for (size_t i = 0; i < points.size(); ++i) {
        const GeoPoint& b = points[i];
        if (i > 0) {
            const GeoPoint& a = points[i - 1];
            const double step = b.lon - a.lon;
            // A step of more than half the earth is the short way round across ±180°.
            if (std::abs(step) > 180.0) {
                const double edge = step < 0 ? 180.0 : -180.0;
                const double bLon = b.lon + (step < 0 ? 360.0 : -360.0);
                const double t = (edge - a.lon) / (bLon - a.lon);
                const double lat = a.lat + t * (b.lat - a.lat);
                appendCut(pieces.back(), GeoPoint{lat, edge});
                pieces.emplace_back(1, GeoPoint{lat, -edge});
                appendCut(pieces.back(), b);
                continue;
            }
        }
        pieces.back().push_back(b);
    }
    std::erase_if(pieces, [](const LegTrace& piece) { return piece.size() < 2; });
    return pieces;
}

} // namespace zelmar::route::exporting
