// Choosing the map provider and loading a map: the one navigation routine every map load goes
// through, carrying position, zoom and map type from provider to provider, the provider buttons
// and the URL box, and the synthetic clicks that close the goo site's panel and pop-ups.
#include "mapview/address_search.h"
#include "mapview/map_browser.h"
#include "mapview/providers.h"
#include "measure/help_texts.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/event_watcher.h"
#include "shell/main_form.h"
#include "shell/wait.h"
#include "shell/wait_trace.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace zelmar::shell {

namespace {

using mapview::MapProvider;

constexpr unsigned kNavigateSettleMs = 3000;
constexpr int kPageReadyPolls = 50;
constexpr unsigned kPageReadyPauseMs = 200;

mapview::GooSites gooSites(const platform::AppSettings& s) {
    return {s.gooBaseURL, s.gooLinkBaseURL};
}

bool isPage(MapProvider p) {
    return p == MapProvider::Google || p == MapProvider::Yahoo;
}

// A page position as a bare number when it is one (so the page reads it back as the same text),
// else as text, which the page ignores.
QVariant positionArgument(const QString& degrees) {
    bool ok = false;
    const double v = degrees.toDouble(&ok);
    return ok ? QVariant(v) : QVariant(degrees);
}

} // namespace

void TZelmar_MainForm::connectMapView() {
    connect(RadioButtonGoogle, &QRadioButton::clicked, this, [this] { RadioButtonGoogleClick(); });
    connect(RadioButtonYahoo, &QRadioButton::clicked, this, [this] { RadioButtonYahooClick(); });
    connect(RadioButtonGoo, &QRadioButton::clicked, this, [this] { RadioButtonGooClick(); });
    connect(RadioButtonGoogle, &QRadioButton::toggled, this, [this] { RadioButtonGoogleChange(); });
    connect(RadioButtonYahoo, &QRadioButton::toggled, this, [this] { RadioButtonYahooChange(); });
    connect(RadioButtonGoo, &QRadioButton::toggled, this, [this] { RadioButtonGooChange(); });
    connect(RadioButtonOther, &QRadioButton::toggled, this, [this] { RadioButtonOtherChange(); });
    connect(BtnNavigate, &QPushButton::clicked, this, [this] { BtnNavigateClick(BtnNavigate); });
    connect(EditURL, &QLineEdit::returnPressed, this, [this] {
        int key = Qt::Key_Return;
        EditURLKeyDown(key);
    });
    onFocusIn(EditURL, [this] { EditURLEnter(); });
}

QString TZelmar_MainForm::mapPageAddress(const QString& urlBoxText) const {
    const MapProvider p = mapview::DetectProvider(urlBoxText, gooSites(settings));
    QString address = mapview::ProviderPageAddress(p, urlBoxText, settings.mapPageBaseURL);
    if (isPage(p) && !settings.mapPageParameters.isEmpty())
        address += QLatin1Char('?') + settings.mapPageParameters;
    return address;
}

void TZelmar_MainForm::BtnNavigateClick(QObject* Sender) {
    traceStep(QStringLiteral("navigation started"));
    // 1. Nothing to load. A caller that set MapLoading to wait for this navigation's end is
    // told at once that there is none (the flag would otherwise stay set until the program ends).
    if (EditURL->text().isEmpty() || !WebBrowser1) {
        MapLoading = false;
        return;
    }
    TCanvas2Form* c = Canvas2Form;
    if (c)
        c->Timer1->stop();
    GroupBoxMap->setEnabled(false);
    GroupBoxSosa->setEnabled(false);
    MapLoading = true;
    const bool byTimer = c && Sender == c->Timer1;

    // 2. A reload by the overlay's timer or for a goo zoom keeps the drawn route.
    if (c && !byTimer && !ShukushakuChangedByTrackbar) {
        const QRect r = mapview::CanvasRectForURL(EditURL->text(), settings.gooBaseURL, c->size());
        c->ImgCanvas->setGeometry(r);
        if (!c->Bitmaps.View.isNull())
            c->ImgCanvasClear(); // at the new size; the drawings belonged to the map replaced
    }

    // 3. Provider from the URL box; checking its button runs its change handler.
    const mapview::GooSites goo = gooSites(settings);
    const MapProvider p = mapview::DetectProvider(EditURL->text(), goo);
    switch (p) {
    case MapProvider::Google:
        RadioButtonGoogle->setChecked(true);
        break;
    case MapProvider::Yahoo:
        RadioButtonYahoo->setChecked(true);
        break;
    case MapProvider::Goo:
        RadioButtonGoo->setChecked(true);
        break;
    case MapProvider::Own:
        RadioButtonOther->setChecked(true);
        Shukushaku = 0;
        ShowHelp(measure::HelpMode());
        break;
    }
    if (c)
        c->Timer1->stop(); // a change handler may have started it; the load is not done
    // The goo site gets a right click before each synthetic click (PointClick); the browser's
    // own context menu would catch the left click that follows.
    if (QWidget* view = WebBrowser1->view())
        view->setContextMenuPolicy(p == MapProvider::Goo ? Qt::NoContextMenu
                                                         : Qt::DefaultContextMenu);

    // 4.
    const mapview::ProviderControls controls = mapview::ControlsForProvider(p, mapOperationMode());
    BtnTrip->setEnabled(controls.btnTripEnabled);
    BtnTripJP->setEnabled(controls.btnTripJPEnabled);
    BtnSetMarker->setEnabled(controls.markerAndSearchEnabled);
    BtnMoveAddress->setEnabled(controls.markerAndSearchEnabled);
    MemoMarkerTitle->setVisible(controls.markerAndSearchEnabled);
    MemoAddress->setVisible(controls.markerAndSearchEnabled);
    BtnDelMarker->setEnabled(false);
    LblCenterAddress->setVisible(controls.centerAddressVisible);
    PanelZoom->setVisible(controls.centerAddressVisible);
    if (controls.clearCenterAddress)
        LblCenterAddress->clear();

    // 5.
    WebBrowser1->Navigate(QStringLiteral("about:blank"));

    // 6. From here a failure ends the load with the message.
    auto fail = [this, c] {
        platform::showMessage(this, mapview::kNavigateFailedMessage.toString());
        MapLoading = false;
        if (c && !ChangedByOkiniiri)
            c->Timer1->start();
    };
    const MapProvider previous = static_cast<MapProvider>(OldMapNo);
    mapview::LastMapState last{previous, OldLat, OldLng, OldZoom, OldMapType, OldGooURL};

    // 7. goo: the place of the previous map page in the goo form last used.
    if (p == MapProvider::Goo) {
        EditURL->setText(settings.gooBaseURL);
        EditURL->setText(mapview::GooURLForSwitch(last, goo));
    }

    // 8.
    if (!WebBrowser1->Navigate(mapPageAddress(EditURL->text())).isEmpty()) {
        fail();
        return;
    }
    WaitForNavigation(kNavigateSettleMs, static_cast<Provider>(p));
    if (IsEnding)
        return;
    // Our map pages draw an embedded base map and may take longer than that on a slow machine;
    // they are ready to take calls once they report their zoom.
    if (isPage(p)) {
        auto reportsZoom = [this] {
            return !WebBrowser1
                        ->GetTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"))
                        .isEmpty();
        };
        int reads = kPageReadyPolls;
        if (!settings.fixedPageWaits && !WebBrowser1->pageLoaded()) {
            // Still loading after the navigation's time: the page is asked every round instead
            // of every 200 ms until it reports its zoom or its load ends; the reads left of the
            // same total time follow.
            QElapsedTimer loading;
            loading.start();
            WaitFor(kPageReadyPolls * kPageReadyPauseMs, IsEnding,
                    [this, &reportsZoom] { return WebBrowser1->pageLoaded() || reportsZoom(); });
            reads -= static_cast<int>(loading.elapsed() / kPageReadyPauseMs);
        }
        if (IsEnding)
            return;
        if (reads > 0)
            PollPage(reads, kPageReadyPauseMs, reportsZoom);
        if (IsEnding)
            return;
    }

    // 9-10. The map pages: zoom, type and place carried over.
    if (isPage(p)) {
        const mapview::GooPosition gooPos{CurrentGooLat, CurrentGooLng, CurrentGooZoom};
        const mapview::CarriedView view = mapview::CarryViewTo(p, last, gooPos, TrackBar[0].Value);
        if (view.takeGooPosition) {
            OldLat = CurrentGooLat;
            OldLng = CurrentGooLng;
        }
        if (mapview::ShouldRestoreView(OldLat, OldLng, view.zoom)) {
            WebBrowser1->CallJS(QStringLiteral("SetMapType"), {view.mapType});
            WaitForPage(200);
            if (IsEnding)
                return;
            WebBrowser1->CallJS(QStringLiteral("ChangeZoom"), {view.zoom});
            // The zoom now shown is the one the next provider switch and the slider start from.
            OldZoom = QString::number(view.zoom);
            WaitForPage(200);
            if (IsEnding)
                return;
            WebBrowser1->CallJS(QStringLiteral("PanTo"),
                                {positionArgument(OldLat), positionArgument(OldLng)});
            WaitForPage(1500);
            if (IsEnding)
                return;
        }
        traceStep(QStringLiteral("view carried over"));
        BtnDelMarker->setEnabled(false);
        AddressSearchCount = 0;
        BtnMoveAddress->setText(mapview::kMoveAddressCaption.toString());
    }

    // 11.
    OldMapNo = static_cast<int>(p);

    // 12.
    if (isPage(p)) {
        GetCenter();
        if (IsEnding)
            return;
    }

    // 13.
    traceStep(QStringLiteral("centre read"));
    MapLoading = false;

    // 14.
    if (isPage(p)) {
        if (mapOperationMode()) {
            bool ok = false;
            const int zoom = OldZoom.toInt(&ok);
            if (ok)
                TrackBar[0].setZoomValue(std::clamp(zoom, TrackBar[0].Min, TrackBar[0].Max));
        } else {
            WebBrowser1->CallJS(QStringLiteral("SetGettingLength"), {QStringLiteral("true")});
            if (!byTimer)
                SetShukushaku();
            if (IsEnding)
                return;
        }
    }

    // 15. goo: where the map stands, its address, then the clicks that close its pop-ups.
    if (p == MapProvider::Goo) {
        Wait(1000);
        if (IsEnding)
            return;
        if (c)
            c->ShowGooURLAndZoom();
        if (!CheckBoxNotShowAddress->isChecked() && EditURL->text() != settings.gooBaseURL)
            ShowGooCenterAddress();
        HideGooNaviPanelAndPopup();
        if (IsEnding)
            return;
    }

    // 16.
    GroupBoxSosa->setEnabled(true);
    if (mapOperationMode())
        GroupBoxMap->setEnabled(true);
    if (c && !ChangedByOkiniiri)
        c->Timer1->start();
    traceStep(QStringLiteral("navigation done"));
}

void TZelmar_MainForm::HideGooNaviPanelAndPopup() {
    TCanvas2Form* c = Canvas2Form;
    if (!c)
        return;
    const QRect overlay(c->screenPos(), c->size());
    const mapview::GooPopupClickPlan plan = mapview::PlanGooPopupClicks(
        EditURL->text(), settings.gooBaseURL, overlay, c->ImgCanvas->y(), c->ImgCanvas->height());
    if (!plan.first)
        return;
    c->VertualMouseUp = true;
    PointClick(*plan.first);
    c->VertualMouseUp = false;
    Wait(200);
    if (IsEnding)
        return;
    if (plan.remindLater) {
        GooOldVersionNavigateTime = QTime::currentTime(); // the overlay's timer clicks again
    } else if (plan.second) {
        c->VertualMouseUp = true;
        PointClick(*plan.second);
        c->VertualMouseUp = false;
    }
}

// ---- the provider buttons and the URL box ----

void TZelmar_MainForm::RadioButtonGoogleClick() {
    if (Canvas2Form)
        Canvas2Form->ImgCenterMark->show();
    const mapview::MarkerCaptions captions = mapview::MarkerCaptionsFor(MapProvider::Google);
    BtnDelMarker->setText(captions.deleteMarker.toString());
    BtnSetMarker->setText(captions.setMarker.toString());
    BtnMoveAddress->setText(captions.moveAddress.toString());
    AddressSearchCount = 0;
    ShowHelp(measure::HelpModeOnPage(true));
    EditURL->setText(mapview::kGoogleMapPage.toString());
    BtnNavigateClick(RadioButtonGoogle);
}

void TZelmar_MainForm::RadioButtonYahooClick() {
    const mapview::MarkerCaptions captions = mapview::MarkerCaptionsFor(MapProvider::Yahoo);
    BtnDelMarker->setText(captions.deleteMarker.toString());
    BtnSetMarker->setText(captions.setMarker.toString());
    BtnMoveAddress->setText(captions.moveAddress.toString());
    AddressSearchCount = 0;
    ShowHelp(measure::HelpModeOnPage(true));
    EditURL->setText(mapview::kYahooMapPage.toString());
    BtnNavigateClick(RadioButtonYahoo);
}

void TZelmar_MainForm::RadioButtonGooClick() {
    if (MapLoading)
        return;
    Shukushaku = 0;
    ShowHelp(measure::HelpMode());
    EditURL->setText(OldGooURL.isEmpty() ? settings.gooBaseURL : OldGooURL);
    BtnNavigateClick(RadioButtonGoo);
}

namespace {
// What every provider button's change handler does first.
void followProviderButtons(TZelmar_MainForm* m) {
    m->PanelZoom->setVisible(!m->RadioButtonOther->isChecked());
    m->BtnHidePanelSetting->setEnabled(m->RadioButtonGoogle->isChecked() ||
                                       m->RadioButtonYahoo->isChecked());
}
} // namespace

void TZelmar_MainForm::RadioButtonGoogleChange() {
    followProviderButtons(this);
    if (Canvas2Form)
        Canvas2Form->ImgCenterMark->setVisible(RadioButtonGoogle->isChecked());
}

void TZelmar_MainForm::RadioButtonYahooChange() {
    followProviderButtons(this);
}

void TZelmar_MainForm::RadioButtonGooChange() {
    followProviderButtons(this);
    if (!RadioButtonGoo->isChecked()) {
        // Leaving goo: remember where its map stands, for the next provider.
        GetGooNow_URL(false);
    } else if (!PanelSetting->isHidden()) {
        BtnHidePanelSettingClick();
    }
}

void TZelmar_MainForm::RadioButtonOtherChange() {
    followProviderButtons(this);
    if (RadioButtonOther->isChecked())
        MenuSaveMemo->setEnabled(false);
}

void TZelmar_MainForm::EditURLEnter() {
    if (Canvas2Form)
        Canvas2Form->bringToTop();
    activateWindow();
}

void TZelmar_MainForm::EditURLKeyDown(int& Key) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    Key = 0;
    const QString text = EditURL->text();
    if (text == mapview::kGoogleMapPage) {
        RadioButtonGoogleClick();
    } else if (text == mapview::kYahooMapPage) {
        RadioButtonYahooClick();
    } else {
        BtnNavigate->setFocus();
        if (Canvas2Form)
            Canvas2Form->EditURLFocusTime = 0;
        Shukushaku = 0;
        ShowHelp(measure::HelpMode());
        BtnNavigateClick(EditURL);
    }
}

} // namespace zelmar::shell
