#pragma once
// Running the programs from the wild that read our exported files (GDAL's ogrinfo, gpsbabel,
// xmllint), and what ogrinfo prints, taken apart: layers, their geometry type and feature count,
// and each feature's fields and geometry as coordinate lists.
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace zelmar::route::tools {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program's full path, or nothing when it is not installed.
std::optional<QString> findTool(const QString& name);
// Runs it to its end (at most a minute).
Run runTool(const QString& program, const QStringList& args);

using Line = std::vector<std::pair<double, double>>; // (x, y) = (lon, lat)

// The lines of a WKT LINESTRING or MULTILINESTRING (a POINT gives one line of one point).
std::vector<Line> wktLines(const QString& wkt);

struct OgrFeature {
    QMap<QString, QString> fields; // "name (String) = value" lines, by field name
    QString wkt;
};

struct OgrLayer {
    QString name;
    QString geometry; // "Line String", "Multi Line String", …
    int featureCount = -1;
    std::vector<OgrFeature> features;
};

// What `ogrinfo -ro -al` printed, by layer in its order.
std::vector<OgrLayer> parseOgrinfo(const QString& out);
const OgrLayer* findLayer(const std::vector<OgrLayer>& layers, const QString& name);

} // namespace zelmar::route::tools
