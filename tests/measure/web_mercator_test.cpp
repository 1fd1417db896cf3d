#include "measure/web_mercator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelmar::measure {
namespace {

using route::GeoPoint;

// Half the Web Mercator world in metres (pi × 6378137).
constexpr double kHalfWorldMetres = 20037508.342789244;

// World pixel at `zoom` of Web Mercator metres (x east, y north of the equator).
QPointF worldPixel(double zoom, double xMetres, double yMetres) {
    const double size = 256 * std::exp2(zoom);
    return {(xMetres + kHalfWorldMetres) / (2 * kHalfWorldMetres) * size,
            (kHalfWorldMetres - yMetres) / (2 * kHalfWorldMetres) * size};
}

TEST(WebMercator, ParsesThePagesViewText) {
    struct Row {
        const char* text;
        bool ok;
        double zoom, x, y;
    };
    const Row rows[] = {
        {"6;14312.5;6347", true, 6, 14312.5, 6347},
        {" 21 ; -0.25 ; 1e3 ", true, 21, -0.25, 1000},
        {"0;0;0", true, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"6;14312.5", false, 0, 0, 0},
        {"6;1;2;3", false, 0, 0, 0},
        {"6;x;2", false, 0, 0, 0},
        {"6;NaN;2", false, 0, 0, 0},
        {"6;inf;2", false, 0, 0, 0},
        {"-1;0;0", false, 0, 0, 0},
        // The page's answers are outside input: a zoom beyond the pages' deepest, a corner
        // beyond a million worlds (1.7e308 gave NaN longitudes and lengths).
        {"22;0;0", false, 0, 0, 0},
        {"6;1.7e308;0", false, 0, 0, 0},
        {"0;0;-1.7e308", false, 0, 0, 0},
        {"0;-372;-300", true, 0, -372, -300}, // a window taller than the world at zoom 0
        {"0;268435456;0", true, 0, 268435456, 0},
        {"0;268435457;0", false, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const std::optional<MercatorView> v = ParseMercatorView(QString::fromUtf8(r.text));
        ASSERT_EQ(v.has_value(), r.ok);
        if (!v)
            continue;
        EXPECT_EQ(v->zoom, r.zoom);
        EXPECT_EQ(v->origin, QPointF(r.x, r.y));
    }
}

// References from GDAL (gdaltransform -s_srs EPSG:4326 -t_srs EPSG:3857, longitude first), not
// from our formulas: each position's pixel in a view whose corner lies 300 and 200 pixels
// up-left of it, and back.
TEST(WebMercator, AgreesWithGdalBothWays) {
    struct Row {
        const char* name;
        GeoPoint p;
        double xMetres, yMetres;
    };
    const Row rows[] = {
        {"Tokyo station", {35.681236, 139.767125}, 15558805.1846398, 4256848.1202198},
        {"New York", {40.7128, -74.0060}, -8238310.235647, 4970071.57914243},
        {"the origin of longitude and latitude", {0, 0}, 0, 0},
        {"near the antimeridian, south", {-33.5, 179.9}, 20026376.3937099, -3961860.21744575},
    };
    for (const double zoom : {0.0, 6.0, 15.0, 21.0}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + " at zoom " + std::to_string(zoom));
            const QPointF world = worldPixel(zoom, r.xMetres, r.yMetres);
            const MercatorView view{zoom, world - QPointF(300, 200)};
            const QPointF px = GeoToPixel(view, r.p, QPointF(300, 200));
            EXPECT_NEAR(px.x(), 300, 1e-5);
            EXPECT_NEAR(px.y(), 200, 1e-5);
            const GeoPoint back = PixelToGeo(view, QPointF(300, 200));
            EXPECT_NEAR(back.lat, r.p.lat, 1e-9);
            EXPECT_NEAR(back.lon, r.p.lon, 1e-9);
        }
    }
}

TEST(WebMercator, WorldCornersAndCentre) {
    const MercatorView z0{0, QPointF(0, 0)};
    const GeoPoint topLeft = PixelToGeo(z0, QPointF(0, 0));
    EXPECT_NEAR(topLeft.lat, kMercatorMaxLat, 1e-12);
    EXPECT_NEAR(topLeft.lon, -180, 1e-12);
    const GeoPoint centre = PixelToGeo(z0, QPointF(128, 128));
    EXPECT_NEAR(centre.lat, 0, 1e-12);
    EXPECT_NEAR(centre.lon, 0, 1e-12);
    const GeoPoint bottom = PixelToGeo(z0, QPointF(64, 256));
    EXPECT_NEAR(bottom.lat, -kMercatorMaxLat, 1e-12);
    EXPECT_NEAR(bottom.lon, -90, 1e-12);
    // Beyond the limit a position stays on the world's edge.
    EXPECT_NEAR(GeoToPixel(z0, {89.9, 0}).y(), 0, 1e-9);
    EXPECT_NEAR(GeoToPixel(z0, {-90, 0}).y(), 256, 1e-9);
}

// Round trips over a view that shows the antimeridian (from zoom 3 on, where one world is wider
// than the view): the pixels right of it are the next copy of the world, their positions come
// back with longitudes within -180 to 180, and the positions go back to the same pixels.
TEST(WebMercator, RoundTripsAcrossTheAntimeridian) {
    for (int zoom = 3; zoom <= 21; zoom += 3) {
        const double size = 256 * std::exp2(zoom);
        // The antimeridian runs 400 pixels right of the element's left edge.
        const MercatorView view{static_cast<double>(zoom), QPointF(size - 400, size * 0.3)};
        for (const QPointF px : {QPointF(0, 0), QPointF(399.5, 17.25), QPointF(400, 300),
                                 QPointF(400.75, 512), QPointF(1023, 767)}) {
            SCOPED_TRACE(
                QStringLiteral("zoom %1 at %2,%3").arg(zoom).arg(px.x()).arg(px.y()).toStdString());
            const GeoPoint p = PixelToGeo(view, px);
            EXPECT_GE(p.lon, -180);
            EXPECT_LT(p.lon, 180);
            EXPECT_EQ(p.lon < 0, px.x() >= 400);
            const QPointF back = GeoToPixel(view, p, px);
            // Doubles hold about 16 digits of the world pixel.
            const double tolerance = std::max(1e-9, size * 1e-14);
            EXPECT_NEAR(back.x(), px.x(), tolerance);
            EXPECT_NEAR(back.y(), px.y(), tolerance);
        }
    }
}

TEST(WebMercator, WrapsLongitudes) {
    const struct {
        double in, out;
    } rows[] = {{0, 0},          {180, -180}, {-180, -180},    {180.1, -179.9},
                {-180.5, 179.5}, {540, -180}, {359.75, -0.25}, {-725, -5}};
    for (const auto& r : rows)
        EXPECT_NEAR(WrapLongitude(r.in), r.out, 1e-12) << r.in;
}

} // namespace
} // namespace zelmar::measure
