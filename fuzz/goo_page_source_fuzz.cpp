// The goo site's page source is outside input: the position line, the title and anything around
// them are whatever the site sends. Any bytes are read as the page source by every reader the
// program has for it. Beyond "no crash, no undefined behaviour", these rules hold:
//  - a position read from the source is a finite number of degrees, or nothing;
//  - an address built from the source is a goo map-form address;
//  - the same source read again gives the same address and position (the unchanged page is
//    not parsed again, and that must not change what it says);
//  - the program's next steps with what was read stay defined.
#include "fuzz/fuzz_check.h"
#include "mapview/center_address.h"
#include "mapview/favourites.h"
#include "mapview/goo_url.h"
#include "mapview/providers.h"
#include "mapview/source_lines.h"
#include "mapview/trip_view.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>

namespace {

using namespace zelmar::mapview;

const QString kBase = QStringLiteral("https://map.goo.ne.jp/");

using zelmar::fuzz::check;

bool isDegrees(const QString& text) {
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v);
}

void checkPosition(const QStringList& lines, int slider) {
    GooNowState state;
    const GooNowResult r = GetGooNowURL(state, lines, QString(), kBase, slider);
    check(isDegrees(state.CurrentGooLat) && isDegrees(state.CurrentGooLng),
          "a position read is finite degrees or nothing");
    if (!r.url.isEmpty())
        check(r.url.startsWith(kBase + QStringLiteral("map/latlon/")) &&
                  r.url.endsWith(QLatin1Char('/')),
              "an address built from the source is a map-form address");
    if (!r.positionRead)
        check(state.CurrentGooLat.isEmpty() && state.CurrentGooZoom == slider - 6,
              "an unread position falls back to the slider");

    // The window keeps the address as OldGooURL; the next look at the same page is spared.
    state.OldGooURL = r.url;
    const GooNowState first = state;
    const GooNowResult again = GetGooNowURL(state, lines, QString(), kBase, slider);
    check(again.url == r.url && state.CurrentGooLat == first.CurrentGooLat &&
              state.CurrentGooLng == first.CurrentGooLng &&
              state.CurrentGooZoom == first.CurrentGooZoom,
          "the same source reads the same");

    // Leaving goo for a map page carries the position read.
    const GooPosition goo{state.CurrentGooLat, state.CurrentGooLng, state.CurrentGooZoom};
    const LastMapState last{MapProvider::Goo, {}, {}, QString::number(slider - 6), {}, r.url};
    for (MapProvider page : {MapProvider::Google, MapProvider::Yahoo})
        (void)CarryViewTo(page, last, goo, slider);
}

void checkTitles(const QStringList& lines) {
    const QString unknown = kCenterLabelUnknown.toString();
    for (const QString& url :
         {kBase + QStringLiteral("map/latlon/E139.45.47.5N35.40.40.45/zoom/9/"),
          kBase + QStringLiteral("map.php?MAP=E139.45.47.5N35.40.40.45&ZM=9")}) {
        const QString address = GetGooCenterAddress(lines, url);
        check(address == unknown || address.startsWith(QStringLiteral("中心地: ")),
              "the centre address is labelled");
        check(GooTripAddressFound(lines, url) == (address != unknown),
              "a trip finds the address the label shows");
        const QString label =
            ComposeGooCenterLabel(lines, url, true, [](const QString& a) { return a.right(3); });
        check(label.startsWith(address), "the label begins with the address");
        (void)GooFavoriteTitle(address);
    }
    (void)OwnPageFavoriteTitle(lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536)
        return -1;
    const QStringList lines = SourceLines(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const int slider = 2 + static_cast<int>(size % 17);
    checkPosition(lines, slider);
    checkTitles(lines);
    return 0;
}
