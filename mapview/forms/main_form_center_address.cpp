// The address of the map centre under the URL box, with its kana reading: read from the map
// pages after every move (keeping the last centre and map type in step), and from the goo page's
// title.
#include "mapview/center_address.h"
#include "mapview/kana_reading.h"
#include "mapview/map_browser.h"
#include "mapview/source_lines.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zelmar::shell {

namespace {
constexpr int kCenterReads = 11;
constexpr unsigned kCenterReadPauseMs = 200;
constexpr unsigned kCenterSettleMs = 500;
constexpr int kCenterLoopZoomMax = 15; // above it a pan hardly changes the scale

} // namespace

void TZelmar_MainForm::ReadCenterLatLng(QString& Lat, QString& Lng) {
    if (!WebBrowser1)
        return;
    const std::optional<mapview::CenterLatLng> c = mapview::ReadCenterLatLng(
        WebBrowser1->GetTagValue(QStringLiteral("center"), QStringLiteral("innerHTML")));
    if (!c)
        return; // nothing usable: the texts stay as they were
    Lat = c->lat;
    Lng = c->lng;
}

void TZelmar_MainForm::GetCenter() {
    if (!WebBrowser1)
        return;
    // 1.
    WaitForPage(kCenterSettleMs);
    if (IsEnding)
        return;
    QString lat, lng;
    // 2.
    PollPage(kCenterReads, kCenterReadPauseMs, [&] {
        ReadCenterLatLng(lat, lng);
        return !lat.isEmpty() && !lng.isEmpty();
    });
    if (IsEnding)
        return;
    if (lat.isEmpty() || lng.isEmpty())
        return;
    // 3. A map still moving gets the chance to report its new centre; once our page has
    // settled, the centre it reports is the one it keeps.
    if (!MapLoading && lat == OldLat && lng == OldLng) {
        if (pageAnswersWaits()) {
            WaitFor(kCenterReads * kCenterReadPauseMs, IsEnding, [&] {
                const bool settled = pageSettled();
                ReadCenterLatLng(lat, lng);
                return settled || lat != OldLat || lng != OldLng;
            });
        } else {
            for (int i = 0; i < kCenterReads && lat == OldLat && lng == OldLng; ++i) {
                Wait(kCenterReadPauseMs);
                if (IsEnding)
                    return;
                ReadCenterLatLng(lat, lng);
            }
        }
        if (IsEnding)
            return;
    }
    // 4. (A page that does not answer leaves the type as it was.)
    const QString type = mapview::MapTypeFromZoomLevel(
        WebBrowser1->GetTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML")));
    if (!type.isEmpty())
        OldMapType = type;
    // 5.
    const bool moved = lat != OldLat || lng != OldLng;
    if (mapview::LabelHasAddress(LblCenterAddress->text()) && !moved) {
        if (Canvas2Form)
            Canvas2Form->MapDragging = false;
        if (!ChangedByOkiniiri && !NotShowAddressChanged)
            return;
    }
    NotShowAddressChanged = false;
    // 6.
    if (moved && !mapOperationMode() && TrackBar[0].Value <= kCenterLoopZoomMax) {
        SetShukushaku();
        if (IsEnding)
            return;
    }
    // 7.
    OldLat = lat;
    OldLng = lng;
    // 8.
    mapview::CenterAddressInput in;
    in.showAddress = !CheckBoxNotShowAddress->isChecked();
    in.addressValue =
        WebBrowser1->GetTagValue(QStringLiteral("address"), QStringLiteral("value")).trimmed();
    in.lat = lat;
    in.lng = lng;
    in.centerAddress = CenterAddress;
    in.googlePage = provider() == Provider::Google;
    if (in.showAddress && !in.addressValue.isEmpty())
        LblCenterAddress->setText(in.addressValue); // shown at once; the reading follows
    const mapview::CenterAddressUpdate update = mapview::ComposeCenterAddress(
        in, [this](const QString& label) { return GetKanaAddress(label); });
    CenterAddress = update.centerAddress;
    LblCenterAddress->setText(update.label);
}

QString TZelmar_MainForm::GetGooCenterAddress(const QStringList& ASL) const {
    return mapview::GetGooCenterAddress(ASL, EditURL->text());
}

void TZelmar_MainForm::ShowGooCenterAddress() {
    if (CheckBoxNotShowAddress->isChecked()) {
        LblCenterAddress->setText(mapview::kCenterLabel.toString());
        return;
    }
    const QStringList lines =
        WebBrowser1 ? mapview::SourceLines(WebBrowser1->GetHTMLSource()) : QStringList();
    const QString label = mapview::ComposeGooCenterLabel(
        lines, EditURL->text(), true, [this](const QString& text) { return GetKanaAddress(text); });
    processPendingEvents();
    if (!label.isEmpty())
        LblCenterAddress->setText(label);
}

QString TZelmar_MainForm::GetKanaAddress(const QString& S) const {
    return mapview::GetKanaAddress(S);
}

} // namespace zelmar::shell
