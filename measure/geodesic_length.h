#pragma once
// True lengths on the GRS80 ellipsoid (the one Japanese surveying uses) for legs whose positions
// are known: the geodesic between two positions and a trace's length as the sum of its
// segments, with GeographicLib doing the geodesy.
#include "route/leg_geometry.h"

#include <cstddef>
#include <vector>

namespace zelmar::measure {

// GRS80: equatorial radius and flattening.
inline constexpr double kGrs80A = 6378137.0;
inline constexpr double kGrs80F = 1 / 298.257222101;

// Metres along the shortest path on the ellipsoid from a to b (any longitudes; nearly antipodal
// points included).
double GeodesicMetres(route::GeoPoint a, route::GeoPoint b);

// Metres along a trace: the geodesics between its points in order; 0 for fewer than two.
double TraceMetres(const route::LegTrace& trace);

// The length of a trace that grows one point at a time and may be cut back to an earlier size
// (a taken-back part) or begun anew: only what changed since the last call is computed, so that
// the running length can be shown on every pointer move.
class TraceLength {
public:
    double metres(const route::LegTrace& trace);

private:
    route::LegTrace points_;   // the trace as last seen
    std::vector<double> sums_; // sums_[i]: metres from the first point to point i
};

} // namespace zelmar::measure
