// goo addresses come from outside: the site's now_url element holds whatever the site put there,
// and the degree texts turned into goo coordinates come from the map pages and Config.ini. The
// input's first line is read as now_url, its second as a degree text. Beyond "no crash, no
// undefined behaviour", these rules hold:
//  - a position read from the address is a finite number of degrees, or nothing;
//  - the program's next steps with what was read (carrying the goo position to a map page,
//    building the goo address to switch to) stay defined;
//  - an address whose zoom was replaced reads back with that zoom;
//  - a plain decimal degree text turned into goo text reads back as the same degrees.
#include "fuzz/fuzz_check.h"
#include "mapview/goo_coordinates.h"
#include "mapview/goo_url.h"
#include "mapview/providers.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>

namespace {

using namespace zelmar::mapview;

const QString kBase = QStringLiteral("https://map.goo.ne.jp/");
const QString kLinkBase = QStringLiteral("https://map.goo.ne.jp/link/");

using zelmar::fuzz::check;

// A degree text as the program writes it back: finite, "." only, nothing else around it.
bool isDegrees(const QString& text) {
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v);
}

void checkNowURL(const QString& nowUrl, int slider) {
    GooNowState state;
    const GooNowResult r = GetGooNowURL(state, {}, nowUrl, kBase, slider);
    check(r.url == nowUrl, "now_url is the address of the map");
    check(isDegrees(state.CurrentGooLat) && isDegrees(state.CurrentGooLng),
          "a position read is finite degrees or nothing");
    if (!r.positionRead)
        check(state.CurrentGooLat.isEmpty() && state.CurrentGooLng.isEmpty() &&
                  state.CurrentGooZoom == slider - 6,
              "an unread position falls back to the slider");
    (void)GooNowSummary(r.url, state);

    // What leaving goo for a map page does with the position read.
    const GooPosition goo{state.CurrentGooLat, state.CurrentGooLng, state.CurrentGooZoom};
    const LastMapState last{MapProvider::Goo, {}, {}, QString::number(slider - 6), {}, r.url};
    for (MapProvider page : {MapProvider::Google, MapProvider::Yahoo}) {
        const CarriedView v = CarryViewTo(page, last, goo, slider);
        (void)ShouldRestoreView(state.CurrentGooLat, state.CurrentGooLng, v.zoom);
    }
    (void)CanvasRectForURL(nowUrl, kBase, QSize(800, 600));
    (void)PlanGooPopupClicks(nowUrl, kBase, QRect(0, 0, 800, 600), 20, 560);

    // The automatic scale rewrites the zoom of the address shown; the link form reads it back.
    for (int z : {kGooZoomMin, 1, kGooZoomMax}) {
        const QString rewritten = GooURLWithZoom(nowUrl, z, kBase);
        if (rewritten == nowUrl || IsGooLatLonURL(nowUrl, kBase))
            continue;
        GooNowState again;
        (void)GetGooNowURL(again, {}, rewritten, kBase, slider);
        check(again.CurrentGooZoom == z, "a rewritten zoom reads back");
    }
}

// Only plain decimal texts ("-35.681236"), the form the map pages write, are held to the
// round trip; near zero the datum shift crosses the hemisphere and the text is the site's own.
std::optional<long double> plainDecimal(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 30)
        return std::nullopt;
    int dots = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.')
            ++dots;
        else if (!(c.unicode() >= '0' && c.unicode() <= '9') && !(i == 0 && c == u'-'))
            return std::nullopt;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || dots > 1)
        return std::nullopt;
    return v;
}

void checkDegrees(const QString& degrees, int zoom) {
    for (bool isLat : {true, false}) {
        const QString goo = GetGooLatLngText(isLat, degrees);
        if (goo.isEmpty())
            continue;
        const std::optional<QString> back = GooLatLngDegreesText(isLat, goo);
        const std::optional<long double> v = plainDecimal(degrees);
        if (!v || std::fabs(*v) < 0.01L || std::fabs(*v) > 360)
            continue;
        check(back.has_value(), "goo text of plain degrees reads back");
        // Seconds are kept to three decimals: half a millisecond of arc.
        check(std::fabs(back->toDouble() - static_cast<double>(*v)) <= 0.0005 / 3600 + 1e-9,
              "goo text reads back as the same degrees");
    }
    // Switching from a map page to goo builds the goo address from the page's position.
    for (MapProvider page : {MapProvider::Google, MapProvider::Yahoo}) {
        const LastMapState last{page, degrees, degrees, QString::number(zoom), {}, kLinkBase};
        (void)GooURLForSwitch(last, GooSites{kBase, kLinkBase});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536)
        return -1;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    const QString nowUrl = nl < 0 ? text : text.left(nl);
    const QString degrees = nl < 0 ? QString() : text.mid(nl + 1);
    // The zoom slider runs from 2 to 18 (goo zooms −4 to 12).
    const int slider = 2 + static_cast<int>(size % 17);
    checkNowURL(nowUrl, slider);
    checkDegrees(degrees, slider);
    return 0;
}
