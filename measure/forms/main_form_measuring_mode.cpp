// Entering and leaving distance measuring mode: the route bitmap, the page told that measuring
// is on, the scale taken from the page, the controls that may be used, and the help line.
#include "mapview/map_browser.h"
#include "measure/help_texts.h"
#include "measure/page_answers.h"
#include "measure/road_rules.h"
#include "measure/shukushaku.h"
#include "overlay/bitmap_ops.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/hook_gates.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "shell/wait.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace zelmar::shell {

namespace {
// The page's time to take "getting length" before its zoom is read: 20 rounds of 10 ms.
constexpr unsigned kGettingLengthSettleMs = 200;

// True for the two providers whose page is driven by script here: it takes SetGettingLength calls
// and its zoomlevel element is read for the scale. goo and Other take their own branches.
bool pageProvider(Provider p) {
    return p == Provider::Google || p == Provider::Yahoo;
}
} // namespace

// A radio button's toggled signal comes on switching off as well as on, so each handler reads
// isChecked() itself and does the work of both entering and leaving its mode.
void TZelmar_MainForm::connectMeasuring() {
    connect(RadioButtonSokutei, &QRadioButton::toggled, this,
            [this] { RadioButtonSokuteiChange(); });
    // Nothing is passed as Sender on this path, so a plain switch of the button does not count as
    // a choice from the favourites menu.
    connect(RadioButtonMap, &QRadioButton::toggled, this,
            [this] { RadioButtonMapChange(nullptr); });
    connect(RadioButtonRoad, &QRadioButton::toggled, this, [this] { RadioButtonRoadChange(); });
}

void TZelmar_MainForm::RadioButtonSokuteiChange() {
    if (IsStart || !Canvas2Form)
        return;
    TCanvas2Form* c = Canvas2Form;
    const bool sokutei = RadioButtonSokutei->isChecked();
    const Provider p = provider();
    // This must come before StartGettingLength(): when the automatic scale finds no answer it
    // enables the panel again for typing, and setting it afterwards would undo that.
    PanelShukushaku->setEnabled(sokutei && p == Provider::Other);
    GroupBoxSokuteiMode->setEnabled(sokutei);
    GroupBoxMemoColor->setEnabled(RadioButtonMemo->isChecked() || sokutei);
    EnableMemoControls();
    if (!sokutei)
        return;
    // The route is always drawn solid.
    GroupBoxPath->setEnabled(false);
    GroupBoxLineStyle->setEnabled(false);
    RadioButtonSolidLine->setChecked(true);
    LineSample->setDash(Qt::SolidLine);
    // This waits in the event loop, so the program may be closing when it returns; hence the
    // IsEnding test before more controls are touched.
    StartGettingLength();
    if (IsEnding)
        return;
    ShowModeBlind(QStringLiteral("距離測定中"));
    const bool mBoxPositive = measure::ReadShukushakuM(NumberBoxShukushaku_M->text()) > 0;
    // StartGettingLength() makes the same test before it reads the scale. It is repeated here
    // because that reading can fail and leave Shukushaku at 0. A paused road is left out, so its
    // target row stays as it is.
    if (mBoxPositive && !c->Pause && Shukushaku == 0) {
        // The scale bar is to be clicked first.
        FocusedEditLengthNo = route::kScaleBoxFocus;
        ColorDistanceBoxes();
        NumberBoxShukushaku_P->setTextByProgram(QStringLiteral("0"));
        NumberBoxShukushaku_P->setFocus();
    }
    QString help;
    // With a known scale the help asks for a row, or for clicks if one is the target. With scale 0
    // it depends on the M box: 100 in it leads to HelpBar(), 0 to HelpEnter().
    if (Shukushaku > 0)
        help = FocusedEditLengthNo < 0 ? measure::HelpRow() : measure::HelpClick();
    else
        help = mBoxPositive ? measure::HelpBar() : measure::HelpEnter();
    if (p == Provider::Other) {
        PanelShukushaku->setEnabled(true);
        if (Shukushaku > 0)
            help = measure::WithMapOpHelp(measure::HelpCheck() + help, true);
    }
    ShowHelp(help);
}

// Shows the overlay, makes the root bitmap, locks the address and trip controls, then takes the
// scale by provider: from the page's zoomlevel element, or from goo's zoom table. For Other no
// scale is read, so Shukushaku keeps the value it had.
void TZelmar_MainForm::StartGettingLength() {
    TCanvas2Form* c = Canvas2Form;
    if (!c)
        return;
    const Provider p = provider();
    // 1.
    if (p == Provider::Goo) {
        c->ImgCanvas->hide();
        HideGooNaviPanelAndPopup();
    }
    c->ImgCanvas->show();
    // 2.
    c->Bitmaps.CreateRootBTM();
    // 3.
    if (measure::ReadShukushakuM(NumberBoxShukushaku_M->text()) > 0 && !c->Pause &&
        Shukushaku == 0) {
        FocusedEditLengthNo = route::kScaleBoxFocus;
        ColorDistanceBoxes();
        NumberBoxShukushaku_P->setTextByProgram(QStringLiteral("0"));
        NumberBoxShukushaku_P->setFocus();
    }
    // 4.
    EditURL->setEnabled(false);
    BtnTrip->setEnabled(false);
    BtnTripJP->setEnabled(false);
    // 5. The page stops its own double-click zoom and keys; the scale comes from its zoom.
    if (pageProvider(p) && WebBrowser1) {
        WebBrowser1->CallJS(QStringLiteral("SetGettingLength"), {QStringLiteral("true")});
        Wait(kGettingLengthSettleMs);
        const QString label =
            WebBrowser1->GetTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"));
        // A level no page shows is no answer: the slider stays.
        if (const std::optional<int> zoom = measure::PageZoomLevel(zoomTextFromZoomLabel(label))) {
            OldZoom = QString::number(*zoom);
            // The slider is set before SetShukushaku() because PageScaleBoxes() takes the slider's
            // value there.
            TrackBar[0].Value = *zoom;
            TrackBar[0].setKnobX(zoomKnobX(TrackBar[0].Img->width(), TrackBar[0].Btn->width(),
                                           TrackBar[0].Min, TrackBar[0].Max, TrackBar[0].Value));
        }
        // If the page reports the scale already held, all six reads are made, 200 ms apart, so
        // this takes about 1.2 seconds and then leaves the boxes as they are.
        SetShukushaku();
    }
    // 6. goo: its zoom comes from its address.
    if (p == Provider::Goo) {
        // The address is read up to five times, 200 ms apart, about a second in all, ending at the
        // first zoom from -4 to 12.
        for (int i = 0; i < 5; ++i) {
            Wait(200);
            if (IsEnding)
                return;
            EditURL->setText(GetGooNow_URL(false));
            if (CurrentGooZoom >= -4 && CurrentGooZoom <= 12)
                break;
        }
        if (CurrentGooZoom < -4 || CurrentGooZoom > 12) {
            platform::showMessage(this, QStringLiteral("現在の縮尺を取得できませんでした。"));
            // Scale 0 makes the caller turn to the scale bar if the M box holds a positive
            // distance and no road is paused.
            Shukushaku = 0;
        } else {
            c->ImgCanvas->setGeometry(canvasRect(c->size(), urlIsGooLatlon()));
            SetGooShukushaku();
            // goo's zoom is shifted by 6 for the slider: -4 becomes 2 and 12 becomes 18.
            TrackBar[0].Value = CurrentGooZoom + 6;
            TrackBar[0].setKnobX(zoomKnobX(TrackBar[0].Img->width(), TrackBar[0].Btn->width(),
                                           TrackBar[0].Min, TrackBar[0].Max, TrackBar[0].Value));
        }
    }
}

// Runs on entering and on leaving map mode. A running road is dropped, but a paused one survives,
// so that the map can be moved and the road resumed, unless ChangedByOkiniiri is set.
void TZelmar_MainForm::RadioButtonMapChange(QObject* Sender) {
    if (IsStart || !Canvas2Form)
        return;
    TCanvas2Form* c = Canvas2Form;
    c->Timer1->stop();
    if (!c->Pause) {
        // The flag is tested here, so it may be cleared only after the trace has been ended.
        if (c->GettingRoadLength)
            c->EndLegTrace(false);
        c->GettingRoadLength = false; // a running measurement is dropped; its row keeps 0
    } else if (ChangedByOkiniiri) {
        c->EndLegTrace(false);
        c->Pause = false;
        c->RoadLength = 0;
        c->GettingRoadLength = false;
        c->ImgCapture->hide();
        c->PanelLength->hide();
        c->PanelShukushaku2->hide();
    }
    const bool mapop = RadioButtonMap->isChecked();
    const bool sokutei = RadioButtonSokutei->isChecked();
    const Provider p = provider();
    // An open line keeps the map controls locked even in map mode. An unpaused road no longer
    // counts, its flag having been cleared above.
    const bool mapFree = mapop && !c->GettingRoadLength && !c->GettingLineLength;
    GroupBoxMap->setEnabled(mapFree);
    BtnNavigate->setEnabled(mapFree);
    GroupBoxMemoColor->setEnabled(RadioButtonMemo->isChecked() || sokutei);
    PanelShukushaku->setEnabled(sokutei && p == Provider::Other);
    EnableMemoControls();
    if (mapop) {
        c->RectAtEditMemoText->hide();
        CheckBoxMemoText->setChecked(false);
        // A pending text or shape is dropped.
        c->SelectionMemo->hide();
        c->SelectionMemoShape->hide();
        c->ImgCanvas->setGeometry(canvasRect(c->size(), urlIsGooLatlon()));
        c->ImgCanvasClear();
        c->ImgCanvas->hide();
        c->PanelBlind->hide();
        c->PanelBlind2->hide();
        c->PanelBlind3->hide();
        if (!c->BtnHide->isHidden())
            c->BtnHide->click();
        EditURL->setEnabled(true);
        const bool fromFavourite =
            Sender && Sender->parent() == static_cast<QObject*>(MenuOkiniiri);
        // A paused road keeps its scale caption on the screen in map mode, except when a favourite
        // was chosen.
        if (!c->Pause || fromFavourite)
            c->PanelShukushaku2->hide();
        if (pageProvider(p)) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{PanelZoom, MemoAddress, BtnMoveAddress, BtnTrip,
                                                 BtnTripJP, BtnSetMarker, MemoMarkerTitle})
                w->setEnabled(true);
        } else if (p == Provider::Goo) {
            BtnTripJP->setEnabled(true);
            PanelZoom->setEnabled(true);
        }
        ShowHelp(measure::HelpModeOnPage(pageProvider(p)));
        if (pageProvider(p) && WebBrowser1) {
            // The program's own click: the hook handling must not take it for the user's.
            c->VertualMouseUp = true;
            PointClick(c->screenPos() + QPoint(5, 5));
            c->VertualMouseUp = false;
            // Takes back the "true" sent by StartGettingLength(), which had stopped the page's own
            // double-click zoom and keys.
            WebBrowser1->CallJS(QStringLiteral("SetGettingLength"), {QStringLiteral("false")});
        }
        activateWindow();
    }
    c->ImgCenterMark->setVisible(p == Provider::Google);
    // With ChangedByOkiniiri set, the timer stopped at the top is still stopped on return.
    if (!ChangedByOkiniiri)
        c->Timer1->start();
}

void TZelmar_MainForm::RadioButtonRoadChange() {
    if (Canvas2Form)
        Canvas2Form->FormActivate();
}

// The two locks are independent. UndoRoadTrace() passes (false, true) when it turns to a pause:
// the map can be moved, but the measuring mode cannot be switched.
void TZelmar_MainForm::LockMapForTracing(bool mapLocked, bool modeLocked) {
    GroupBoxSosa->setEnabled(!mapLocked);
    GroupBoxSokuteiMode->setEnabled(!modeLocked);
}

} // namespace zelmar::shell
