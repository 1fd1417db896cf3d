// GPX 1.1: one track, one segment per leg. A segment has no name of its own in GPX, so each
// carries its leg's row, name, mode and length in the segment's extensions (our own namespace,
// which readers that do not know it skip); the track's description lists the legs for readers
// that show only standard fields.
#include "route/route_export.h"
#include "route/route_export_points.h"
#include "route/transport_modes.h"

#include <QXmlStreamWriter>

namespace zelmar::route {

namespace {

const QString kGpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kLegNamespace = QStringLiteral("urn:x-zelmar:route:1");

QString legLine(const ExportLeg& leg) {
    return QStringLiteral("%1行目: %2 / %3 / %4 m")
        .arg(leg.row + 1)
        .arg(leg.name, ShudanText(leg.shudan), exporting::MetresText(leg.metres));
}

void writeLegExtension(QXmlStreamWriter& w, const ExportLeg& leg) {
    w.writeStartElement(kGpxNamespace, QStringLiteral("extensions"));
    w.writeStartElement(kLegNamespace, QStringLiteral("leg"));
    w.writeTextElement(kLegNamespace, QStringLiteral("row"), QString::number(leg.row + 1));
    w.writeTextElement(kLegNamespace, QStringLiteral("name"), exporting::XmlSafeText(leg.name));
    w.writeTextElement(kLegNamespace, QStringLiteral("mode"), ShudanText(leg.shudan));
    w.writeTextElement(kLegNamespace, QStringLiteral("length_m"),
                       exporting::MetresText(leg.metres));
    w.writeEndElement(); // leg
    w.writeEndElement(); // extensions
}

} // namespace

QByteArray RouteGpx(const std::vector<ExportLeg>& legs) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeDefaultNamespace(kGpxNamespace);
    w.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    w.writeNamespace(kLegNamespace, QStringLiteral("zelmar"));
    w.writeStartElement(kGpxNamespace, QStringLiteral("gpx"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    w.writeAttribute(QStringLiteral("creator"), QStringLiteral("ゼルマー2"));
    w.writeAttribute(kXsiNamespace, QStringLiteral("schemaLocation"),
                     kGpxNamespace + QStringLiteral(" http://www.topografix.com/GPX/1/1/gpx.xsd"));
    w.writeStartElement(kGpxNamespace, QStringLiteral("trk"));
    QStringList lines;
    for (const ExportLeg& leg : legs)
        lines << legLine(leg);
    w.writeTextElement(kGpxNamespace, QStringLiteral("desc"),
                       exporting::XmlSafeText(lines.join(QLatin1Char('\n'))));
    for (const ExportLeg& leg : legs) {
        w.writeStartElement(kGpxNamespace, QStringLiteral("trkseg"));
        for (const GeoPoint& p : leg.points) {
            w.writeEmptyElement(kGpxNamespace, QStringLiteral("trkpt"));
            w.writeAttribute(QStringLiteral("lat"), exporting::DegreesText(p.lat));
            w.writeAttribute(QStringLiteral("lon"), exporting::DegreesText(p.lon));
        }
        writeLegExtension(w, leg);
        w.writeEndElement(); // trkseg
    }
    w.writeEndElement(); // trk
    w.writeEndElement(); // gpx
    w.writeEndDocument();
    return bytes;
}

} // namespace zelmar::route
