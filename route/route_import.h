#pragma once
// Tracks recorded elsewhere opened as legs of the route table: GPX (track segments and routes),
// KML and KMZ (LineStrings, also inside MultiGeometry, and gx:Track) and GeoJSON (LineStrings and
// the parts of MultiLineStrings), read with GDAL/OGR. Each line becomes one leg in file order,
// with its name, the transport mode our own export wrote into it, and its length on the GRS80
// ellipsoid over every point. GDAL never reaches the network here: it reads the file's bytes
// from memory and nothing the file points to.
#include "route/leg_geometry.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

namespace zelmar::route {

class RouteTable;

// Larger files are refused, as the other readers refuse theirs.
inline constexpr qint64 kMaxRouteImportBytes = qint64{64} << 20;
// The page gets at most this many points of a leg for drawing; the length uses all of them.
inline constexpr std::size_t kMaxDrawnPoints = 5000;

struct ImportedLeg {
    QString name; // the line's name, else its track's, else "ルートN" (N counts the lines)
    int shudan = 0;
    double metres = 0; // GRS80, along every kept point
    LegTrace points;   // the kept points, longitudes in [-180, 180)
};

struct RouteImport {
    std::vector<ImportedLeg> legs; // at most the table's rows, in file order
    int leftOut = 0;               // lines beyond the table's rows
    int shortLines = 0;            // lines left with fewer than two points
    int droppedPoints = 0;         // points not on the earth (beyond ±90°/±180°, NaN, infinite)
    int waypoints = 0;             // points of the file that are no line (skipped)
    int areas = 0;                 // polygons (skipped)
};

struct RouteImportResult {
    RouteImport route;
    QString error; // the message naming the file; empty when the route was read
    bool ok() const { return error.isEmpty(); }
};

// The file at `path`: read only when it is a regular file of at most kMaxRouteImportBytes.
RouteImportResult ReadRouteFile(const QString& path);
// The same from bytes already read; `fileName` names the file in messages and its extension
// tells a KMZ from the rest.
RouteImportResult ReadRouteBytes(const QByteArray& bytes, const QString& fileName);

// What the user is told besides the filled rows (lines left out, skipped, points dropped);
// empty when everything was taken.
QString RouteImportNotes(const RouteImport& route, const QString& fileName);

// The legs into the table from its first row: every row is emptied first (the start time, the
// speeds and the units settings stay), then each leg gets its name, mode, length, time and
// positions. Returns the rows filled.
int PutRouteIntoTable(RouteTable& table, const RouteImport& route, bool yard, bool kmChecked);

// A leg as the page draws it: longitudes made continuous (a leg crossing the antimeridian goes
// the short way, past ±180°) and at most `maxPoints` points, the shape kept (Douglas-Peucker on
// the degrees, first and last point always kept).
LegTrace DrawnLine(const LegTrace& points, std::size_t maxPoints = kMaxDrawnPoints);

inline constexpr QStringView kRouteImportFilter =
    u"ルート (*.gpx *.kml *.kmz *.geojson *.json)|*.gpx;*.kml;*.kmz;*.geojson;*.json|"
    u"すべてのファイル (*)|*";
// On goo and own-URL pages the rows fill but no line can be drawn.
inline constexpr QStringView kRouteImportNoLinesMessage =
    u"この地図にはルートの線を表示できません。線はGoogle・Yahoo!の地図ページで表示されます。";

} // namespace zelmar::route
