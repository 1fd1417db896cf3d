// The scale taken from the map itself: from the map page's zoomlevel element ("D = " metres per
// 100 pixels) or from the goo site's zoom table, written back into the scale boxes as a round
// scale bar; and the zoom change the zoom slider starts.
#include "mapview/goo_url.h"
#include "mapview/map_browser.h"
#include "measure/auto_scale.h"
#include "measure/page_answers.h"
#include "measure/shukushaku.h"
#include "measure/zoom_slider.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "shell/wait.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace zelmar::shell {

namespace {
constexpr int kScaleReads = 6;
constexpr unsigned kScaleReadPauseMs = 200;
constexpr unsigned kZoomSettleMs = 500;
constexpr unsigned kGooReloadSettleMs = 1000;
constexpr int kCaptionMarginX = measure::kCaptionMarginsAuto.mx;
constexpr int kCaptionMarginY = measure::kCaptionMarginsAuto.my;

void timerOnUnlessDragging(TCanvas2Form* c) {
    if (c && !c->MapDragging)
        c->Timer1->start();
}
} // namespace

void TZelmar_MainForm::ShowShukushakuCaption(int mx, int my) {
    if (!Canvas2Form)
        return;
    TCanvas2Form* c = Canvas2Form;
    const QString caption = measure::ShukushakuCaption(
        NumberBoxShukushaku_M->text(), NumberBoxShukushaku_P->text(), RadioButtonKM->isChecked());
    c->LblShukushaku->setText(caption);
    sizePanelToText(c->PanelShukushaku2, c->LblShukushaku, mx, my);
}

namespace {
// The remembered row is the measurement target again (after an automatic scale).
void markFocusedRow(TZelmar_MainForm* m) {
    m->FocusedEditLengthNo = m->OldFocusedEditLengthNo;
    m->ColorDistanceBoxes();
}

void writeScaleBar(TZelmar_MainForm* m, const measure::ScaleBar& bar) {
    // The round number as the user would type it (the caption shows the box's text).
    m->NumberBoxShukushaku_M->setTextByProgram(QString::number(bar.M));
    (bar.km ? m->RadioButtonKM : m->RadioButtonM)->setChecked(true);
}
} // namespace

void TZelmar_MainForm::SetShukushaku() {
    // 1.
    if (MapLoading || !WebBrowser1)
        return;
    TCanvas2Form* c = Canvas2Form;
    // 2.
    if (c)
        c->Timer1->stop();
    OldShukushaku = Shukushaku;
    // 3. The page may still report the scale of the zoom it is leaving.
    for (int i = 0; Shukushaku == OldShukushaku && i < kScaleReads; ++i) {
        const std::optional<long double> D = measure::ZoomLevelD(
            WebBrowser1->GetTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML")));
        if (!D) {
            // 6. No usable scale: the user sets it by hand.
            platform::showMessage(this, measure::kScaleNotSetMessage.toString());
            Shukushaku = 0;
            PanelShukushaku->setEnabled(true);
            timerOnUnlessDragging(c);
            return;
        }
        Shukushaku = *D / 100;
        WaitForPage(kScaleReadPauseMs);
        if (IsEnding)
            return;
    }
    // 4.
    if (Shukushaku == OldShukushaku) {
        timerOnUnlessDragging(c);
        return;
    }
    // 5.1 The first known scale rescales nothing.
    if (OldShukushaku == 0)
        OldShukushaku = Shukushaku;
    if (c && c->GettingLineLength) {
        const long double k = OldShukushaku / Shukushaku;
        const long double w2 = c->width() / 2.0L;
        const long double h2 = c->height() / 2.0L;
        c->LineStartPoint = QPointF(static_cast<double>(w2 - (w2 - c->LineStartPoint.x()) * k),
                                    static_cast<double>(h2 - (h2 - c->LineStartPoint.y()) * k));
    }
    // 5.2-5.3
    const measure::ScaleBoxes boxes =
        measure::PageScaleBoxes(provider() == Provider::Yahoo, TrackBar[0].Value, Shukushaku);
    ShukushakuNoChange = true;
    writeScaleBar(this, boxes.bar);
    ShukushakuNoChange = true;
    NumberBoxShukushaku_P->setTextByProgram(QString::number(boxes.P));
    // 5.4
    markFocusedRow(this);
    processPendingEvents();
    // 5.5
    ShowShukushakuCaption(kCaptionMarginX, kCaptionMarginY);
    ShukushakuNoChange = false;
    // 5.6
    timerOnUnlessDragging(c);
}

void TZelmar_MainForm::SetGooShukushaku() {
    // 1.
    const std::optional<measure::GooScaleBar> goo = measure::SetGooShukushakuTable(CurrentGooZoom);
    if (!goo) {
        platform::showMessage(this, measure::kScaleNotSetMessage.toString());
        Shukushaku = 0;
        PanelShukushaku->setEnabled(true);
        return;
    }
    // 2-4.
    OldShukushaku = Shukushaku;
    NumberBoxShukushaku_M->setTextByProgram(QString::number(goo->bar.M));
    // The boxes follow the table's scale; the pixel box's own handler is to leave it alone.
    ShukushakuNoChange = true;
    NumberBoxShukushaku_P->setTextByProgram(QString::number(goo->P));
    ShukushakuNoChange = false;
    (goo->bar.km ? RadioButtonKM : RadioButtonM)->setChecked(true);
    Shukushaku = goo->shukushaku();
    // 5.
    if (OldShukushaku == 0)
        OldShukushaku = Shukushaku;
    // 6.
    markFocusedRow(this);
    processPendingEvents();
    ShowShukushakuCaption(kCaptionMarginX, kCaptionMarginY);
}

void TZelmar_MainForm::SetShukushakuByTrackBar() {
    TCanvas2Form* c = Canvas2Form;
    if (!c || !WebBrowser1)
        return;
    TTrackBarItem& t = TrackBar[0];
    // 1. A text being typed is dropped; pending memos are drawn before the map changes under them.
    c->Timer1->stop();
    c->RectAtEditMemoText->hide();
    CheckBoxMemoText->setChecked(false);
    for (QFrame* pending :
         std::initializer_list<QFrame*>{c->SelectionMemo, c->SelectionMemoShape}) {
        if (!pending->isHidden()) {
            c->DrawTextOrShape(pending);
            processPendingEvents();
        }
    }

    const Provider p = provider();
    if (p == Provider::Google || p == Provider::Yahoo) {
        // 2.
        OldZoom = QString::number(t.Value);
        WebBrowser1->CallJS(QStringLiteral("ChangeZoom"), {t.Value});
        WaitForPage(kZoomSettleMs);
        if (IsEnding)
            return;
        if (!mapOperationMode()) {
            const QString label =
                WebBrowser1->GetTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"));
            // A level no page shows is no answer.
            if (const std::optional<int> zoom =
                    measure::PageZoomLevel(measure::ZoomLevelZoomText(label))) {
                OldZoom = QString::number(*zoom);
                if (*zoom != t.Value) { // the page refused that zoom level
                    t.Value = *zoom;
                    t.setKnobX(zoomKnobX(t.Img->width(), t.Btn->width(), t.Min, t.Max, t.Value));
                }
            }
        }
    } else if (p == Provider::Goo) {
        // 3.
        QString url = c->TrackBarChangedByWheel ? EditURL->text() : GetGooNow_URL(false);
        if (url.isEmpty()) {
            c->Timer1->start();
            return;
        }
        const int z = measure::GooZoomOfSlider(t.Value);
        url = mapview::GooURLWithZoom(url, z, settings.gooBaseURL);
        EditURL->setText(url);
        OldGooURL = url;
        CurrentGooZoom = z;
        if (!c->TrackBarChangedByWheel) {
            // The site has no script interface: it is reloaded at the new zoom.
            c->ImgCanvas->hide();
            MapLoading = true;
            ShukushakuChangedByTrackbar = true;
            BtnNavigateClick(t.Img);
            // Until the load has ended, however long it takes, in the event loop.
            while (MapLoading && !IsEnding)
                WaitFor(kGooReloadSettleMs, IsEnding, [this] { return !MapLoading; });
            Wait(kGooReloadSettleMs);
            if (IsEnding)
                return;
            ShukushakuChangedByTrackbar = false;
        }
    }
    // 4.
    if (mapOperationMode()) {
        c->Timer1->start();
        return;
    }
    // 5.
    if (p == Provider::Google || p == Provider::Yahoo)
        SetShukushaku();
    else if (p == Provider::Goo)
        SetGooShukushaku();
    if (IsEnding)
        return;
    if (Shukushaku != 0) {
        c->ImgCanvas->hide();
        c->Bitmaps.MapZoomed = true;
        c->PaintRoot();
    }
    c->ImgCanvas->show();
    c->Timer1->start();
}

} // namespace zelmar::shell
