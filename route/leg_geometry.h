#pragma once
// Where a leg ran on the earth. Legs traced on our own map pages keep their points as latitude
// and longitude (the page tells its projection); legs measured on other pages have none.
#include <vector>

namespace zelmar::route {

struct GeoPoint {
    double lat = 0; // degrees, north positive
    double lon = 0; // degrees, east positive
};

// One leg's trace in the order it was drawn; empty when its positions are not known.
using LegTrace = std::vector<GeoPoint>;

} // namespace zelmar::route
