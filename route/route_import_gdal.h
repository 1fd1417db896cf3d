#pragma once
// The GDAL/OGR side of opening a track: the file's lines as GDAL reads them, in file order, in
// EPSG:4326, with the names and modes their fields carry. Points are taken as they stand (the
// caller decides which are on the earth). GDAL reads the bytes from memory only, with every way
// to the network shut.
#include "route/leg_geometry.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar::route::importing {

struct RawLine {
    QString name; // the line's own name, else its track's or placemark's
    QString mode; // the mode our own export wrote (text of the mode box), else empty
    LegTrace points;
};

struct RawRoute {
    std::vector<RawLine> lines;
    int waypoints = 0; // point features
    int areas = 0;     // polygon features
};

// Nothing when the bytes are no GPX, KML, KMZ or GeoJSON GDAL can read to their end.
std::optional<RawRoute> ReadLines(const QByteArray& bytes);

} // namespace zelmar::route::importing
