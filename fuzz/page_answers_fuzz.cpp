// The map page's answers are outside input: the page is whatever address the user set, and it
// writes what it likes into the elements the program reads. The input is read as each answer in
// turn (the Web Mercator view, a drag distance, a number of a position or distance, the zoom
// label and its zoom text, the centre, an element placement, the map state). Beyond "no crash,
// no undefined behaviour", these rules hold:
//  - every answer taken is within what it can be, and the rest is no answer;
//  - a view taken turns every pixel of a window into a finite position on the globe, and the
//    position back into a finite pixel;
//  - a scale taken gives a scale bar the program can draw.
#include "fuzz/fuzz_check.h"
#include "mapview/center_address.h"
#include "measure/auto_scale.h"
#include "measure/line_distance.h"
#include "measure/page_answers.h"
#include "measure/rounding.h"
#include "measure/web_mercator.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace zelmar;

// A large desktop and a large window on it.
constexpr double kScreenWidth = 7680;
constexpr double kScreenHeight = 4320;
constexpr int kWindowWidth = 3000;
constexpr int kWindowHeight = 2000;

using zelmar::fuzz::check;

bool finite(double v) {
    return std::isfinite(v);
}

void mercatorView(const QString& text) {
    const std::optional<measure::MercatorView> view = measure::ParseMercatorView(text);
    if (!view)
        return;
    check(view->zoom >= measure::kPageZoomMin && view->zoom <= measure::kPageZoomMax,
          "a view's zoom is one the pages show");
    for (const QPointF pixel : {QPointF(0, 0), QPointF(kWindowWidth, kWindowHeight),
                                QPointF(-kWindowWidth, kWindowHeight / 2.0)}) {
        const route::GeoPoint p = measure::PixelToGeo(*view, pixel);
        check(finite(p.lat) && finite(p.lon), "a pixel's position is finite");
        check(std::fabs(p.lat) <= 90 && p.lon >= -180 && p.lon < 180,
              "a pixel's position lies on the globe");
        const QPointF back = measure::GeoToPixel(*view, p, pixel);
        check(finite(back.x()) && finite(back.y()), "a position's pixel is finite");
    }
}

void dragDistance(const QString& text) {
    for (const double extent : {kScreenWidth, kScreenHeight}) {
        const std::optional<double> d = measure::PageDragDistance(text, extent);
        if (!d)
            continue;
        check(finite(*d) && std::fabs(*d) <= extent, "a drag is no longer than the screen");
        // The route picture grows by the rounded length.
        check(std::llabs(measure::Round(*d)) <= static_cast<long long>(extent),
              "the rounded drag is no longer than the screen");
    }
}

void pageNumbers(const QString& text) {
    for (const measure::PageRange range :
         {measure::kPageLatitude, measure::kPageLongitude, measure::kPageDistanceMetres}) {
        if (const std::optional<long double> v = measure::PageNumber(text, range))
            check(*v >= range.min && *v <= range.max, "a page number is within its range");
    }
}

void zoomLabel(const QString& text) {
    if (const std::optional<int> z = measure::PageZoomLevel(measure::ZoomLevelZoomText(text)))
        check(*z >= measure::kPageZoomMin && *z <= measure::kPageZoomMax,
              "a zoom level is one the pages show");
    if (const std::optional<int> z = measure::PageZoomLevel(text))
        check(*z >= measure::kPageZoomMin && *z <= measure::kPageZoomMax,
              "a zoom level is one the pages show");
    if (const std::optional<long double> d = measure::ZoomLevelD(text)) {
        check(*d >= measure::kMinZoomLevelD && *d <= measure::kMaxZoomLevelD,
              "100 pixels cover what they can");
        for (int slider = 0; slider <= measure::kPageZoomMax; ++slider) {
            for (const bool yahoo : {false, true}) {
                const measure::ScaleBoxes boxes = measure::PageScaleBoxes(yahoo, slider, *d / 100);
                check(boxes.P >= 0 && boxes.P < (1LL << 40), "the scale bar can be drawn");
            }
        }
    }
    (void)mapview::MapTypeFromZoomLevel(text);
}

void centre(const QString& text) {
    const std::optional<mapview::CenterLatLng> c = mapview::ReadCenterLatLng(text);
    if (!c)
        return;
    bool okLat = false, okLng = false;
    const double lat = c->lat.toDouble(&okLat);
    const double lng = c->lng.toDouble(&okLng);
    check(okLat && okLng && std::fabs(lat) <= 90 && std::fabs(lng) <= 180,
          "the centre is a position");
    (void)mapview::InJapanBox(c->lat, c->lng);
}

void placement(const QString& text) {
    for (const int extent : {kWindowWidth, kWindowHeight}) {
        if (const std::optional<int> v = measure::PageElementOffset(text, extent))
            check(*v >= 0 && *v <= extent, "the map element lies within the window");
    }
}

void state(const QString& text) {
    const measure::PageState s = measure::ReadPageState(text);
    check((s == measure::PageState::Settled) == (text == QLatin1String("settled")) &&
              (s == measure::PageState::Moving) == (text == QLatin1String("moving")),
          "only the two words are a state");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096)
        return -1;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    mercatorView(text);
    dragDistance(text);
    pageNumbers(text);
    zoomLabel(text);
    centre(text);
    placement(text);
    state(text);
    return 0;
}
