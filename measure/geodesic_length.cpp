#include "measure/geodesic_length.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>

namespace zelmar::measure {

namespace {

const GeographicLib::Geodesic& grs80() {
    static const GeographicLib::Geodesic g(kGrs80A, kGrs80F);
    return g;
}

bool samePoint(route::GeoPoint a, route::GeoPoint b) {
    return a.lat == b.lat && a.lon == b.lon;
}

} // namespace

double GeodesicMetres(route::GeoPoint a, route::GeoPoint b) {
    double s12 = 0;
    grs80().Inverse(a.lat, a.lon, b.lat, b.lon, s12);
    return s12;
}

double TraceMetres(const route::LegTrace& trace) {
    double sum = 0;
    for (size_t i = 1; i < trace.size(); ++i)
        sum += GeodesicMetres(trace[i - 1], trace[i]);
    return sum;
}

double TraceLength::metres(const route::LegTrace& trace) {
    // The sums hold for the beginning the trace still shares with the one last seen (all of it
    // after a point was added, less after a part was taken back or the trace begun anew).
    const size_t common = std::min(points_.size(), trace.size());
    size_t kept = 0;
    while (kept < common && samePoint(points_[kept], trace[kept]))
        ++kept;
    points_.resize(kept);
    sums_.resize(kept);
    for (size_t i = kept; i < trace.size(); ++i) {
        points_.push_back(trace[i]);
        sums_.push_back(i == 0 ? 0 : sums_[i - 1] + GeodesicMetres(trace[i - 1], trace[i]));
    }
    return sums_.empty() ? 0 : sums_.back();
}

} // namespace zelmar::measure
