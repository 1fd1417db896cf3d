// Trips to random places: "国内旅行" and "海外旅行" move the map to a random row of the place
// files, or to a random position the map service knows an address for, and zoom in on it.
#include "mapview/center_address.h"
#include "mapview/map_browser.h"
#include "mapview/source_lines.h"
#include "mapview/trip_place.h"
#include "mapview/trip_view.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelmar::shell {

namespace {

using mapview::MapProvider;
using mapview::TripKind;
using mapview::TripPosition;

constexpr unsigned kStartZoomSettleMs = 500;
constexpr unsigned kPanSettleMs = 1500;
constexpr unsigned kMapTypeSettleMs = 1000;
constexpr unsigned kGooSettleMs = 1000;
constexpr unsigned kGooZoomInDelayMs = 5000;
constexpr int kLLAddressReads = 6;
constexpr unsigned kLLAddressPauseMs = 100;

bool isPage(MapProvider p) {
    return p == MapProvider::Google || p == MapProvider::Yahoo;
}

// The place check fetches one small page; the user waits for it, so it may not hang.
platform::HttpGetOptions gooCheckOptions() {
    platform::HttpGetOptions o;
    o.connectTimeoutMs = 5000;
    o.timeoutMs = 10000;
    return o;
}

} // namespace

void TZelmar_MainForm::connectTrips() {
    connect(BtnTrip, &QPushButton::clicked, this, [this] { BtnTripClick(); });
    connect(BtnTripJP, &QPushButton::clicked, this, [this] { BtnTripJPClick(); });
}

void TZelmar_MainForm::BtnTripClick() {
    StartTrip(BtnTrip);
}

void TZelmar_MainForm::BtnTripJPClick() {
    StartTrip(BtnTripJP);
}

QString TZelmar_MainForm::GetTripPlaceAddress(const TripPosition& place, TripKind kind) {
    const auto p = static_cast<MapProvider>(OldMapNo);
    if (isPage(p)) {
        if (!WebBrowser1)
            return {};
        WebBrowser1->CallJS(QStringLiteral("GetAddressFromLatLng"), {place.lat, place.lng});
        QString a;
        // Up to six reads, the last one not followed by a pause; on our pages the address is
        // final once the page has settled after the call.
        PollPage(
            kLLAddressReads - 1, kLLAddressPauseMs,
            [&] {
                a = WebBrowser1->GetTagValue(QStringLiteral("LLaddress"), QStringLiteral("value"));
                return !a.isEmpty();
            },
            true);
        if (IsEnding)
            return {};
        if (a.isEmpty())
            a = WebBrowser1->GetTagValue(QStringLiteral("LLaddress"), QStringLiteral("value"));
        return mapview::PageTripAddressFound(kind, a) ? a : QString();
    }
    const QString url = mapview::GooTripCheckURL(place, settings.gooBaseURL);
    if (url.isEmpty())
        return {};
    const platform::HttpResponse r = platform::httpGet(url, gooCheckOptions());
    if (!r.isSuccess())
        return {};
    const QStringList lines = mapview::SourceLines(QString::fromUtf8(r.body));
    return mapview::GooTripAddressFound(lines, url) ? mapview::GetGooCenterAddress(lines, url)
                                                    : QString();
}

void TZelmar_MainForm::StartTrip(QObject* Sender) {
    if (MapLoading)
        return;
    TCanvas2Form* c = Canvas2Form;
    const TripKind kind = Sender == BtnTripJP ? TripKind::Home : TripKind::Abroad;
    const auto p = static_cast<MapProvider>(OldMapNo);
    const bool showAll = CheckBoxShowAllPlaceOnTrip->isChecked();

    // The address is shown during the trip even when the user switched it off; the program's
    // own switching is not a change of the setting.
    LblCenterAddress->setText(mapview::kCenterLabel.toString());
    BtnTrip->setEnabled(false);
    BtnTripJP->setEnabled(false);
    if (c)
        c->ImgCanvas->hide();
    const bool addressHidden = CheckBoxNotShowAddress->isChecked();
    auto setAddressDisplay = [this](bool off) {
        ChangedByBtnATrip = true;
        CheckBoxNotShowAddress->setChecked(off);
        ChangedByBtnATrip = false; // also when the box was already so
    };
    if (addressHidden)
        setAddressDisplay(false);

    // The page starts from a wide view.
    if (isPage(p) && WebBrowser1) {
        const int z = mapview::TripStartZoom(p, kind);
        if (OldZoom != QString::number(z)) {
            WebBrowser1->CallJS(QStringLiteral("ChangeZoom"), {z});
            WaitForPage(kStartZoomSettleMs);
            if (IsEnding)
                return;
        }
    }

    // Where to go.
    TripPosition place;
    if (showAll) {
        if (c) {
            c->LblShorichu->setText(mapview::kBusyLabel.toString());
            c->LblShorichu->show();
            c->LblShorichu->raise();
        }
        const int tries = p == MapProvider::Goo && kind == TripKind::Home
                              ? mapview::kGooHomeAddressTries
                              : mapview::kTripAddressTries;
        int& lastRounded = kind == TripKind::Abroad ? OldLatR : OldJpLatR;
        const mapview::TripSearchResult found = mapview::SearchTripPosition(
            kind, TripRandomSource, lastRounded, tries, [&](const TripPosition& q) {
                return IsEnding || !GetTripPlaceAddress(q, kind).isEmpty();
            });
        if (IsEnding)
            return;
        place = found.position;
        lastRounded = found.roundedLat;
    } else {
        const mapview::TripDataFile file = mapview::TripDataFileFor(kind);
        const mapview::TripRowResult row =
            mapview::PickTripRowFromFile(Folda + file.relativePath.toString(), kind,
                                         TripRandomSource, file.relativePath.toString());
        if (!row.ok()) {
            // The trip ends here; its buttons wait for the next navigation.
            if (addressHidden)
                setAddressDisplay(true);
            platform::showMessage(this, row.error);
            return;
        }
        place = row.position;
    }
    if (c)
        c->LblShorichu->hide();

    // goo: the place from far away first, then closer when the site names it.
    if (p == MapProvider::Goo) {
        const mapview::GooSites goo{settings.gooBaseURL, settings.gooLinkBaseURL};
        const QString form = OldGooURL; // the goo form the user last used
        const QString first = mapview::GooTripURL(place, mapview::kGooTripFirstZoom, form, goo);
        EditURL->setText(first);
        OldGooURL = first;
        BtnNavigateClick(Sender);
        if (IsEnding)
            return;
        Wait(kGooSettleMs);
        if (IsEnding)
            return;
        if (LblCenterAddress->text() != mapview::kCenterLabelUnknown) {
            if (c) {
                c->LblShorichu->setText(mapview::kTripZoomingIn.toString());
                c->LblShorichu->show();
                c->LblShorichu->raise();
            }
            Wait(kGooZoomInDelayMs);
            if (IsEnding)
                return;
            const QString closer =
                mapview::GooTripURL(place, mapview::GooTripFinalZoom(showAll), form, goo);
            EditURL->setText(closer);
            OldGooURL = closer;
            BtnNavigateClick(Sender);
            if (IsEnding)
                return;
            if (c) {
                c->LblShorichu->setText(mapview::kBusyLabel.toString());
                c->LblShorichu->hide();
            }
        }
    }

    // Map pages: there, on the photo map, zoomed in as far as the place deserves.
    if (isPage(p) && WebBrowser1) {
        WebBrowser1->CallJS(QStringLiteral("PanTo"), {place.lat, place.lng});
        WaitForPage(kPanSettleMs);
        if (IsEnding)
            return;
        OldMapType = mapview::TripMapType(p);
        WebBrowser1->CallJS(QStringLiteral("SetMapType"), {OldMapType});
        WaitForPage(kMapTypeSettleMs);
        if (IsEnding)
            return;
        const QString a =
            WebBrowser1->GetTagValue(QStringLiteral("address"), QStringLiteral("value"));
        const int z = mapview::TripFinalZoom(p, kind, showAll, a);
        WebBrowser1->CallJS(QStringLiteral("ChangeZoom"), {z});
        OldZoom = QString::number(z);
        TrackBar[0].setZoomValue(z);
        GetCenter();
        if (IsEnding)
            return;
    }

    // Back as the user had it.
    if (addressHidden)
        setAddressDisplay(true);
    BtnNavigate->setFocus();
    BtnTrip->setEnabled(isPage(p));
    BtnTripJP->setEnabled(true);
}

} // namespace zelmar::shell
