/*
 * Keeps a scripted map page in step with a small model. A page call such as ChangeZoom or PanTo
 * runs a handler that changes the model and then publishes it, which rewrites the page's elements
 * as text. The page pointer is shared by the whole program, so one page is served at a time.
 */
#include "tests/widget_common/page_model.h"

#include "mapview/center_address.h"
#include "mapview/fake_map_browser.h"

#include <QVariantList>

#include <cmath>

namespace zelmar::widget_common {

namespace {
// Set by installPageModel(), which has to run before the first publish(), since that uses the
// pointer directly.
mapview::FakeMapBrowser* g_modelPage = nullptr;
} // namespace

double PageModel::D() const {
    // With the defaults (zoom 14, latitude 35.681236) the result is about 776 metres; a yahoo
    // model gives the same figure at zoom 15.
    const int mercatorZoom = yahoo ? zoom - 1 : zoom;
    return 100 * 40075016.686 * std::cos(lat * M_PI / 180) / (256 * std::pow(2.0, mercatorZoom));
}

void PageModel::publish() const {
    mapview::FakeMapBrowser* page = g_modelPage;
    QString label = QStringLiteral("ZoomLevel:%1;%2").arg(zoom).arg(type);
    if (reportD)
        label += QStringLiteral(" D = ") +
                 (mercatorScale ? QString::number(D(), 'f', 6) : QStringLiteral("100"));
    page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"), label);
    page->setTagValue(QStringLiteral("center"), QStringLiteral("innerHTML"),
                      QStringLiteral("Center:%1,%2").arg(lat, 0, 'g', 15).arg(lng, 0, 'g', 15));
    if (place) {
        const QString a = place(lat, lng);
        page->setTagValue(QStringLiteral("address"), QStringLiteral("value"),
                          a.isEmpty() ? QString() : mapview::kCenterLabelPrefix.toString() + a);
    }
}

AddressedPageModel::AddressedPageModel() {
    place = [](double, double) { return QStringLiteral("東京都千代田区丸の内"); };
}

void installPageModel(mapview::FakeMapBrowser* page, PageModel& model) {
    g_modelPage = page;
    PageModel* m = &model;
    page->onCall(QStringLiteral("ChangeZoom"), [m](const QVariantList& p) {
        m->zoom = p.value(0).toInt();
        m->publish();
    });
    page->onCall(QStringLiteral("SetMapType"), [m](const QVariantList& p) {
        m->type = p.value(0).toString();
        m->publish();
    });
    page->onCall(QStringLiteral("PanTo"), [m](const QVariantList& p) {
        m->lat = p.value(0).toDouble();
        m->lng = p.value(1).toDouble();
        m->publish();
    });
    // Answers for the coordinates in the call, not the model's centre, and leaves the model
    // unchanged, so nothing is published.
    page->onCall(QStringLiteral("GetAddressFromLatLng"), [m, page](const QVariantList& p) {
        if (m->place)
            page->setTagValue(QStringLiteral("LLaddress"), QStringLiteral("value"),
                              m->place(p.value(0).toDouble(), p.value(1).toDouble()));
    });
    model.publish();
}

} // namespace zelmar::widget_common
