// KML 2.2: a Document with one Placemark per leg, its name the leg's name, its row, mode and
// length as ExtendedData, its way a LineString of "lon,lat" tuples.
#include "route/route_export.h"
#include "route/route_export_points.h"
#include "route/transport_modes.h"

#include <QXmlStreamWriter>

namespace zelmar::route {

namespace {

const QString kKmlNamespace = QStringLiteral("http://www.opengis.net/kml/2.2");

void writeData(QXmlStreamWriter& w, const QString& name, const QString& value) {
    w.writeStartElement(kKmlNamespace, QStringLiteral("Data"));
    w.writeAttribute(QStringLiteral("name"), name);
    w.writeTextElement(kKmlNamespace, QStringLiteral("value"), value);
    w.writeEndElement();
}

QString coordinates(const LegTrace& points) {
    QStringList tuples;
    tuples.reserve(static_cast<qsizetype>(points.size()));
    for (const GeoPoint& p : points)
        tuples << exporting::DegreesText(p.lon) + QLatin1Char(',') + exporting::DegreesText(p.lat);
    return tuples.join(QLatin1Char(' '));
}

} // namespace

QByteArray RouteKml(const std::vector<ExportLeg>& legs) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeDefaultNamespace(kKmlNamespace);
    w.writeStartElement(kKmlNamespace, QStringLiteral("kml"));
    w.writeStartElement(kKmlNamespace, QStringLiteral("Document"));
    for (const ExportLeg& leg : legs) {
        w.writeStartElement(kKmlNamespace, QStringLiteral("Placemark"));
        w.writeTextElement(kKmlNamespace, QStringLiteral("name"), exporting::XmlSafeText(leg.name));
        w.writeStartElement(kKmlNamespace, QStringLiteral("ExtendedData"));
        writeData(w, QStringLiteral("row"), QString::number(leg.row + 1));
        writeData(w, QStringLiteral("mode"), ShudanText(leg.shudan));
        writeData(w, QStringLiteral("length_m"), exporting::MetresText(leg.metres));
        w.writeEndElement(); // ExtendedData
        w.writeStartElement(kKmlNamespace, QStringLiteral("LineString"));
        // Drawn along the ground, as the leg was traced on the map.
        w.writeTextElement(kKmlNamespace, QStringLiteral("tessellate"), QStringLiteral("1"));
        w.writeTextElement(kKmlNamespace, QStringLiteral("coordinates"), coordinates(leg.points));
        w.writeEndElement(); // LineString
        w.writeEndElement(); // Placemark
    }
    w.writeEndElement(); // Document
    w.writeEndElement(); // kml
    w.writeEndDocument();
    return bytes;
}

} // namespace zelmar::route
