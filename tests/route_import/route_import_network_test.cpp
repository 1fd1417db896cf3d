// Files that point elsewhere open with what they hold and nothing else: a loopback listener
// stands where each reference points and must not be connected to (a connection is counted
// even when nobody accepts it, as the kernel completes it).
#include "route/route_import.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

struct PointingCase {
    const char* name;
    const char* text; // "@" stands for the listener's http://127.0.0.1:port
    bool opens;       // the file's own line is read
};

const PointingCase kCases[] = {
    {"network_link.kml",
     "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
     "<NetworkLink><name>遠く</name><Link><href>@/remote.kml</href>"
     "<refreshMode>onInterval</refreshMode></Link></NetworkLink>"
     "<Style id=\"s\"><IconStyle><Icon><href>@/icon.png</href></Icon></IconStyle></Style>"
     "<Placemark><name>ここ</name><styleUrl>@/styles.kml#red</styleUrl>"
     "<LineString><coordinates>139.70,35.60 139.71,35.61</coordinates></LineString></Placemark>"
     "</Document></kml>",
     true},
    {"external_entity.gpx",
     "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY far SYSTEM \"@/entity.xml\">"
     "<!ENTITY % dtd SYSTEM \"@/more.dtd\"> %dtd;]>"
     "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
     "<trk><name>&far;</name><trkseg><trkpt lat=\"35\" lon=\"139\"/>"
     "<trkpt lat=\"35.1\" lon=\"139.1\"/></trkseg></trk></gpx>",
     true},
    {"schema.gpx",
     "<?xml version=\"1.0\"?><!DOCTYPE gpx SYSTEM \"@/gpx.dtd\">"
     "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
     "xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"@/more.gpx\"/>"
     "<rte><name>r</name><rtept lat=\"35\" lon=\"139\"/><rtept lat=\"35.1\" lon=\"139\"/>"
     "</rte></gpx>",
     true},
    // An old GeoJSON whose coordinate system is a link: GDAL would fetch it; it may not, and
    // the file is refused rather than read in a system it cannot know.
    {"crs_link.geojson",
     "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"link\",\"properties\":"
     "{\"href\":\"@/crs.prj\",\"type\":\"proj4\"}},\"features\":[{\"type\":\"Feature\","
     "\"properties\":{},\"geometry\":{\"type\":\"LineString\","
     "\"coordinates\":[[139,35],[139.1,35.1]]}}]}",
     false},
    {"remote_kmz_inside.kml",
     "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
     "<NetworkLink><Link><href>/vsicurl/@/x.kml</href></Link></NetworkLink>"
     "<Placemark><name>p</name><LineString><coordinates>1,1 2,2</coordinates></LineString>"
     "</Placemark></Document></kml>",
     true},
};

TEST(RouteImportNetwork, FilesPointingElsewhereReachNothing) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(listener.serverPort());
    for (const PointingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = QByteArray(c.text).replace('@', url);
        const RouteImportResult r = ReadRouteBytes(bytes, QString::fromUtf8(c.name));
        EXPECT_EQ(r.ok(), c.opens) << r.error.toStdString();
        if (c.opens)
            EXPECT_EQ(r.route.legs.size(), 1u);
        EXPECT_FALSE(listener.waitForNewConnection(300)) << "something connected";
    }
    // The listener does hear a connection: the check above can fail.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(probe.waitForConnected(2000));
    EXPECT_TRUE(listener.waitForNewConnection(2000));
}

} // namespace
} // namespace zelmar::route
