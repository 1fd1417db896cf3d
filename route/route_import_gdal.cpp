#include "route/route_import_gdal.h"

#include "route/route_import.h"

#include <QXmlStreamReader>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_http.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace zelmar::route::importing {

namespace {

// Our own GPX export keeps each segment's name and mode in an extension GDAL does not read.
const QString kLegNamespace = QStringLiteral("urn:x-zelmar:route:1");

// Every HTTP request GDAL would make (a GeoJSON "crs" link, a remote style) fails here, before
// any connection is made.
CPLHTTPResult* refuseFetch(const char*, CSLConstList, GDALProgressFunc, void*,
                           CPLHTTPFetchWriteFunc, void*, void*) {
    auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
    result->nStatus = 1;
    result->pszErrBuf = CPLStrdup("network access is off");
    return result;
}

void setUpGdal() {
    static std::once_flag once;
    std::call_once(once, [] {
        // GDAL only ever gets an in-memory file from us; should anything in a file still point
        // it elsewhere, it may not follow: no remote files, no styles or links resolved, no
        // PROJ grids fetched, no folder listing beside the file.
        CPLSetConfigOption("CPL_VSIL_CURL_ALLOWED_EXTENSIONS", ".zelmar-no-network");
        CPLSetConfigOption("GDAL_HTTP_MAX_RETRY", "0");
        CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
        CPLSetConfigOption("GDAL_HTTP_CONNECTTIMEOUT", "1");
        CPLSetConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "EMPTY_DIR");
        CPLSetConfigOption("LIBKML_RESOLVE_STYLE", "NO");
        CPLSetConfigOption("LIBKML_EXTERNAL_STYLE", "NO");
        CPLSetConfigOption("PROJ_NETWORK", "OFF");
        OSRSetPROJEnableNetwork(FALSE);
        CPLHTTPSetFetchCallback(&refuseFetch, nullptr);
        GDALAllRegister();
    });
}

// GDAL's complaints while one file is read: kept from the terminal, and a failure remembered
// (a truncated or broken file reads partly and then fails).
class ErrorWatch {
public:
    ErrorWatch() {
        CPLPushErrorHandlerEx(&ErrorWatch::handler, this);
        CPLErrorReset();
    }
    ~ErrorWatch() { CPLPopErrorHandler(); }
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;
    bool failed() const { return failed_; }

private:
    static void CPL_STDCALL handler(CPLErr level, CPLErrorNum, const char*) {
        if (level >= CE_Failure)
            static_cast<ErrorWatch*>(CPLGetErrorHandlerUserData())->failed_ = true;
    }
    bool failed_ = false;
};

// The bytes as a GDAL file in memory (not copied; they outlive it).
class MemoryFile {
public:
    MemoryFile(const QByteArray& bytes, const char* extension) {
        static std::atomic<unsigned> serial{0};
        path_ = "/vsimem/zelmar_import_" + std::to_string(serial++) + extension;
        VSIFCloseL(VSIFileFromMemBuffer(path_.c_str(),
                                        reinterpret_cast<GByte*>(const_cast<char*>(bytes.data())),
                                        static_cast<vsi_l_offset>(bytes.size()), FALSE));
    }
    ~MemoryFile() { VSIUnlink(path_.c_str()); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

bool isZip(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

// The KML inside a KMZ: "doc.kml" when there is one, else its first .kml. Read with a bound, so
// that a small archive that unpacks into gigabytes is refused instead of filling the memory.
std::optional<QByteArray> kmlOfKmz(const QByteArray& kmz) {
    const MemoryFile archive(kmz, ".kmz");
    const std::string root = "/vsizip/" + archive.path();
    char** names = VSIReadDirRecursive(root.c_str());
    std::string chosen;
    for (int i = 0; names && names[i]; ++i) {
        const QString name = QString::fromUtf8(names[i]);
        if (!name.endsWith(QLatin1String(".kml"), Qt::CaseInsensitive))
            continue;
        if (chosen.empty() || name.compare(QLatin1String("doc.kml"), Qt::CaseInsensitive) == 0)
            chosen = names[i];
        if (name.compare(QLatin1String("doc.kml"), Qt::CaseInsensitive) == 0)
            break;
    }
    CSLDestroy(names);
    if (chosen.empty())
        return std::nullopt;
    VSILFILE* f = VSIFOpenL((root + "/" + chosen).c_str(), "rb");
    if (!f)
        return std::nullopt;
    QByteArray kml;
    char chunk[65536];
    bool tooLarge = false;
    for (;;) {
        const size_t n = VSIFReadL(chunk, 1, sizeof chunk, f);
        if (n == 0)
            break;
        kml.append(chunk, static_cast<qsizetype>(n));
        if (kml.size() > kMaxRouteImportBytes) {
            tooLarge = true;
            break;
        }
    }
    VSIFCloseL(f);
    if (tooLarge)
        return std::nullopt;
    return kml;
}

struct SegmentLeg {
    QString name;
    QString mode;
};

// Names and modes our GPX export wrote into its segments, one entry per trkseg in file order.
std::vector<SegmentLeg> ourSegmentLegs(const QByteArray& gpx) {
    std::vector<SegmentLeg> legs;
    if (!gpx.contains(kLegNamespace.toUtf8()))
        return legs;
    QXmlStreamReader r(gpx);
    QString field;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("trkseg"))
                legs.emplace_back();
            else if (r.namespaceUri() == kLegNamespace && !legs.empty())
                field = r.name().toString();
        } else if (r.isEndElement()) {
            field.clear();
        } else if (r.isCharacters() && !legs.empty()) {
            if (field == QLatin1String("name"))
                legs.back().name += r.text();
            else if (field == QLatin1String("mode"))
                legs.back().mode += r.text();
        }
    }
    if (r.hasError())
        return {};
    return legs;
}

QString fieldText(const OGRFeature& f, const char* name) {
    const int i = f.GetFieldIndex(name);
    if (i < 0 || !f.IsFieldSetAndNotNull(i))
        return {};
    return QString::fromUtf8(f.GetFieldAsString(i));
}

LegTrace lineOf(const OGRLineString& line) {
    LegTrace points;
    points.reserve(static_cast<std::size_t>(std::max(line.getNumPoints(), 0)));
    for (int i = 0; i < line.getNumPoints(); ++i)
        points.push_back(GeoPoint{line.getY(i), line.getX(i)});
    return points;
}

// Lines, points and areas of one geometry, parts in order.
void collect(const OGRGeometry& g, const QString& name, const QString& mode, RawRoute& out) {
    switch (wkbFlatten(g.getGeometryType())) {
    case wkbLineString:
        out.lines.push_back(RawLine{name, mode, lineOf(*g.toLineString())});
        return;
    case wkbPoint:
        ++out.waypoints;
        return;
    case wkbPolygon:
    case wkbCurvePolygon:
    case wkbTriangle:
    case wkbPolyhedralSurface: // a surface of its own, no collection of parts
    case wkbTIN:
        ++out.areas;
        return;
    case wkbMultiLineString:
    case wkbMultiPoint:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
    case wkbMultiSurface:
    case wkbMultiCurve:
        for (const OGRGeometry* part : *g.toGeometryCollection())
            if (part)
                collect(*part, name, mode, out);
        return;
    case wkbCircularString:
    case wkbCompoundCurve: {
        const std::unique_ptr<OGRGeometry> linear(g.getLinearGeometry());
        if (linear)
            collect(*linear, name, mode, out);
        return;
    }
    default:
        return;
    }
}

const OGRSpatialReference& wgs84() {
    static const OGRSpatialReference srs = [] {
        OGRSpatialReference s;
        s.importFromEPSG(4326);
        s.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        return s;
    }();
    return srs;
}

// Nothing to do for a layer in WGS 84 (or saying nothing); otherwise the way there. Fails
// (false) when the layer's system cannot be brought to WGS 84.
bool transformFor(OGRLayer& layer, std::unique_ptr<OGRCoordinateTransformation>& ct) {
    const OGRSpatialReference* srs = layer.GetSpatialRef();
    if (!srs)
        return true;
    const char* options[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", nullptr};
    if (srs->IsSame(&wgs84(), options))
        return true;
    OGRSpatialReference source(*srs);
    source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    ct.reset(OGRCreateCoordinateTransformation(&source, &wgs84()));
    return ct != nullptr;
}

} // namespace

std::optional<RawRoute> ReadLines(const QByteArray& input) {
    setUpGdal();
    const ErrorWatch watch;
    QByteArray bytes = input;
    if (isZip(bytes)) {
        std::optional<QByteArray> kml = kmlOfKmz(bytes);
        if (!kml)
            return std::nullopt;
        bytes = std::move(*kml);
    }
    const MemoryFile file(bytes, "");
    static const char* const drivers[] = {"GPX", "LIBKML", "KML", "GeoJSON", nullptr};
    const GDALDatasetUniquePtr ds(GDALDataset::Open(
        file.path().c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    if (!ds || watch.failed())
        return std::nullopt;
    const bool gpx = EQUAL(ds->GetDriverName(), "GPX");
    const std::vector<SegmentLeg> segmentLegs =
        gpx ? ourSegmentLegs(bytes) : std::vector<SegmentLeg>{};

    RawRoute out;
    std::size_t trackSegments = 0;
    std::size_t firstTrackLine = 0;
    for (OGRLayer* layer : ds->GetLayers()) {
        const QString layerName = QString::fromUtf8(layer->GetName());
        // The GPX reader also lists every route and track point on its own: they are the
        // lines' points, not places of their own.
        if (gpx && (layerName == QLatin1String("route_points") ||
                    layerName == QLatin1String("track_points")))
            continue;
        const bool tracks = gpx && layerName == QLatin1String("tracks");
        if (tracks)
            firstTrackLine = out.lines.size();
        std::unique_ptr<OGRCoordinateTransformation> ct;
        if (!transformFor(*layer, ct))
            return std::nullopt;
        layer->ResetReading();
        for (const OGRFeatureUniquePtr& f : *layer) {
            const OGRGeometry* g = f->GetGeometryRef();
            if (!g)
                continue;
            std::unique_ptr<OGRGeometry> moved;
            if (ct) {
                moved.reset(g->clone());
                if (moved->transform(ct.get()) != OGRERR_NONE)
                    return std::nullopt;
                g = moved.get();
            }
            collect(*g, fieldText(*f, "name"), fieldText(*f, "mode"), out);
        }
        if (tracks)
            trackSegments = out.lines.size() - firstTrackLine;
        if (watch.failed())
            return std::nullopt;
    }
    // Our own GPX: each segment's name and mode from its extension, when they match one to one.
    if (!segmentLegs.empty() && segmentLegs.size() == trackSegments) {
        for (std::size_t i = 0; i < trackSegments; ++i) {
            RawLine& line = out.lines[firstTrackLine + i];
            if (!segmentLegs[i].name.isEmpty())
                line.name = segmentLegs[i].name;
            line.mode = segmentLegs[i].mode;
        }
    }
    return out;
}

} // namespace zelmar::route::importing
