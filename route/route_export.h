#pragma once
// The route written for other map programs: the legs whose positions are known (traced on our
// own map pages) as GPX 1.1, KML 2.2 or GeoJSON (RFC 7946), each leg with its name, transport
// mode and length. Legs measured on other pages or loaded from a road-length file have no
// positions and are left out; the form tells the user which rows.
#include "route/leg_geometry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace zelmar::route {

class RouteTable;

enum class RouteExportFormat { Gpx, Kml, GeoJson };

// One leg as it is written.
struct ExportLeg {
    int row = 0;  // 0-based; shown to the user as row + 1
    QString name; // the row's leg name (MemoPoint)
    int shudan = 0;
    double metres = 0; // KakuteiRoadLength
    LegTrace points;   // at least two valid positions, longitudes within [-180, 180)
};

struct RouteExportPlan {
    std::vector<ExportLeg> legs;
    // Rows with a measured length but no positions (0-based, in row order).
    std::vector<int> rowsWithoutPositions;
};

// Every row with a positive length is a leg. A leg goes into the file when its trace holds at
// least two usable positions (finite, latitude within ±90°; others are dropped); otherwise its
// row is listed as without positions.
RouteExportPlan PlanRouteExport(const RouteTable& table);

// The file's bytes (UTF-8).
QByteArray RouteGpx(const std::vector<ExportLeg>& legs);
QByteArray RouteKml(const std::vector<ExportLeg>& legs);
QByteArray RouteGeoJson(const std::vector<ExportLeg>& legs);
QByteArray RouteExportBytes(RouteExportFormat format, const std::vector<ExportLeg>& legs);

// The save dialog's file types, as "label|patterns" pairs; index 0 is GPX, 1 KML, 2 GeoJSON.
inline const QString kRouteExportFilter =
    QStringLiteral("GPXファイル(*.gpx)|*.gpx|KMLファイル(*.kml)|*.kml|"
                   "GeoJSONファイル(*.geojson;*.json)|*.geojson;*.json");
// The extension (without its dot) a name typed without one gets, by filter index.
QStringList RouteExportSuffixes();
// The format a file name asks for by its extension (any letter case); a name with no known
// extension is written in the chosen file type's format.
RouteExportFormat RouteExportFormatFor(const QString& fileName, int filterIndex);

inline constexpr QStringView kRouteExportNothingMessage = u"書き出す区間がありません。";
inline constexpr QStringView kRouteExportFailedMessage = u"ルートを書き出せませんでした。";

// What the user is told about the rows left out: empty when none was. `written` tells whether
// the other legs went into the file.
QString RouteExportLeftOutMessage(const std::vector<int>& rowsWithoutPositions, bool written);

} // namespace zelmar::route
