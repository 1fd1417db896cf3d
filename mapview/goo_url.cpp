/*
 * Builds goo map addresses, swaps the zoom in one, and works out where the map stands from now_url
 * or, when that is empty, from the page source. Both ways of reading cut the joined coordinates at
 * the N or S that starts the latitude, convert them to decimal degrees and leave them in the
 * caller's GooNowState. That state is also the cache, so the same object has to be passed from
 * call to call. OldGooURL is only read here; keeping it up to date is the caller's part.
 */
#include "mapview/goo_url.h"

#include "mapview/goo_coordinates.h"

namespace zelmar::mapview {

namespace {

// Has to equal the default of CurrentGooZoom in GooNowState, since GetGooNowURL takes this value
// as "not read".
constexpr int kZoomUnknown = -5;
constexpr QStringView kListItemMarker = u"<li class=\"italian\">";
constexpr QStringView kAnchorMarker = u"<a href=\"/map/search/latlon/";

// The text after `from` up to `stop` among the next `window` characters; empty without `stop`.
QString upTo(const QString& s, qsizetype from, qsizetype window, QChar stop) {
    const QString part = s.mid(from, window);
    const qsizetype at = part.indexOf(stop);
    return at < 0 ? QString() : part.left(at);
}

qsizetype firstHemisphere(QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'N' || s[i] == u'S')
            return i;
    }
    return -1;
}

void clearPosition(GooNowState& state) {
    state.CurrentGooLat.clear();
    state.CurrentGooLng.clear();
    state.CurrentGooZoom = kZoomUnknown;
}

// Each half is converted on its own; one that does not parse is left empty while the other is
// kept.
void setPosition(GooNowState& state, const QString& lngText, const QString& latText) {
    state.CurrentGooLng = GooLatLngDegreesText(false, lngText).value_or(QString());
    state.CurrentGooLat = GooLatLngDegreesText(true, latText).value_or(QString());
}

int zoomOf(const QString& text) {
    bool ok = false;
    const int z = text.toInt(&ok);
    return ok ? z : kZoomUnknown;
}

// now_url holds the link form: MAP=<lng><lat>&…&ZM=<zoom>[&…].
void parseLinkForm(GooNowState& state, const QString& url) {
    const qsizetype map = url.indexOf(QStringLiteral("MAP="));
    if (map >= 0) {
        const qsizetype start = map + 4;
        const qsizetype ns = firstHemisphere(QStringView(url).mid(start, 201));
        if (ns >= 0)
            setPosition(state, url.mid(start, ns), upTo(url, start + ns, 101, u'&'));
    }
    // ZM may be the last parameter, as in the addresses GooLinkFormURL builds. upTo then finds no
    // "&" and gives nothing, so the rest of the address is taken.
    const qsizetype zm = url.indexOf(QStringLiteral("ZM="));
    if (zm >= 0) {
        QString zoomText = upTo(url, zm + 3, 101, u'&');
        if (zoomText.isEmpty())
            zoomText = url.mid(zm + 3);
        // A zoom that is no integer leaves the zoom unread; the slider stands in for it.
        state.CurrentGooZoom = zoomOf(zoomText);
    }
}

} // namespace

QString GooMapFormURL(const QString& gooBase, const QString& lngText, const QString& latText,
                      int zoom) {
    return gooBase + QStringLiteral("map/latlon/") + lngText + latText + QStringLiteral("/zoom/") +
           QString::number(zoom) + QLatin1Char('/');
}

QString GooLinkFormURL(const QString& gooLinkBase, const QString& lngText, const QString& latText,
                       int zoom) {
    return gooLinkBase + QStringLiteral("map.php?MAP=") + lngText + latText +
           QStringLiteral("&ZM=") + QString::number(zoom);
}

bool IsGooLatLonURL(const QString& url, const QString& gooBase) {
    // Every string starts with an empty one, so without the first test an unset base would match
    // any address holding "latlon".
    return !gooBase.isEmpty() && url.startsWith(gooBase) && url.contains(u"latlon");
}

QString GooURLWithZoom(const QString& url, int zoom, const QString& gooBase) {
    const bool mapForm = url.startsWith(gooBase) && url.contains(QStringLiteral("latlon"));
    if (!mapForm) {
        const qsizetype at = url.indexOf(QStringLiteral("ZM="));
        if (at < 0)
            return url;
        // Cutting after "ZM=" also removes an earlier "&W=1": "ZM=1&W=1" with zoom 3 becomes
        // "ZM=3".
        QString result = url.left(at + 3) + QString::number(zoom);
        if (zoom <= 1)
            result += QStringLiteral("&W=1");
        return result;
    }
    const qsizetype at = url.indexOf(QStringLiteral("zoom/"));
    if (at < 0)
        return url;
    return url.left(at + 5) + QString::number(zoom) + QLatin1Char('/');
}

GooNowResult GetGooNowURL(GooNowState& state, const QStringList& sourceLines, const QString& nowUrl,
                          const QString& gooBase, int zoomSliderValue) {
    GooNowResult result;
    if (nowUrl.isEmpty()) {
        for (const QString& line : sourceLines) {
            if (!line.contains(kListItemMarker, Qt::CaseInsensitive))
                continue;
            // The position and zoom in the state still belong to this line, so only the address
            // has to be handed back.
            if (line == state.OldGooURLText) {
                result.url = state.OldGooURL; // unchanged page: not parsed again
                break;
            }
            // The line is remembered and the old position cleared before parsing, so a line
            // without the anchor cannot leave the previous page's position behind.
            state.OldGooURLText = line;
            clearPosition(state);
            const qsizetype anchor = line.indexOf(kAnchorMarker, 0, Qt::CaseInsensitive);
            if (anchor < 0)
                break;
            const QString position = upTo(line, anchor + kAnchorMarker.size(), 301, u'/');
            const qsizetype ns = firstHemisphere(position);
            if (ns >= 0)
                setPosition(state, position.left(ns), position.mid(ns));
            const qsizetype zoomAt = line.indexOf(QStringLiteral("zoom/"), 0, Qt::CaseInsensitive);
            const QString zoomText = zoomAt < 0 ? QString() : upTo(line, zoomAt + 5, 101, u'/');
            state.CurrentGooZoom = zoomOf(zoomText);
            if (!position.isEmpty() && !zoomText.isEmpty())
                result.url = gooBase + QStringLiteral("map/latlon/") + position +
                             QStringLiteral("/zoom/") + zoomText + QLatin1Char('/');
            break;
        }
    } else {
        result.url = nowUrl;
        // The same address is parsed again while either coordinate is empty; otherwise the
        // position and zoom already in the state stand.
        if (nowUrl != state.OldGooURL || state.CurrentGooLat.isEmpty() ||
            state.CurrentGooLng.isEmpty()) {
            clearPosition(state);
            parseLinkForm(state, nowUrl);
        }
    }
    // An unread zoom discards the coordinates too, even if they parsed, while result.url is kept.
    // A slider at 14 gives zoom 8.
    if (result.url.isEmpty() || state.CurrentGooZoom == kZoomUnknown) {
        state.CurrentGooZoom = zoomSliderValue - 6;
        state.CurrentGooLat.clear();
        state.CurrentGooLng.clear();
        result.positionRead = false;
    }
    return result;
}

// With the position emptied, the second line reads ",,8" for zoom 8.
QString GooNowSummary(const QString& url, const GooNowState& state) {
    return url + QStringLiteral("\r\n") + state.CurrentGooLat + QLatin1Char(',') +
           state.CurrentGooLng + QLatin1Char(',') + QString::number(state.CurrentGooZoom);
}

} // namespace zelmar::mapview
