// The scale set by hand: the distance written on the map's scale bar typed into the M box with
// its unit, the bar's length in pixels from two clicks on the map (or typed), and the scale
// Shukushaku = M × unit ÷ pixels kept in step with both boxes.
#include "measure/help_texts.h"
#include "measure/scale_bar.h"
#include "measure/shukushaku.h"
#include "route/route_table.h"
#include "shell/canvas2_form.h"
#include "shell/event_watcher.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace zelmar::shell {

namespace {
constexpr QRgb kPixelBoxWaiting = 0xFFFF0000; // the bar's ends are to be clicked
} // namespace

void TZelmar_MainForm::connectManualScale() {
    connect(NumberBoxShukushaku_M, &TNumberBox::Change, this,
            &TZelmar_MainForm::NumberBoxShukushaku_MChange);
    connect(NumberBoxShukushaku_M, &TNumberBox::Click, this,
            &TZelmar_MainForm::NumberBoxShukushaku_MClick);
    connect(NumberBoxShukushaku_P, &TNumberBox::Change, this,
            &TZelmar_MainForm::NumberBoxShukushaku_PChange);
    connect(NumberBoxShukushaku_P, &TNumberBox::Click, this,
            &TZelmar_MainForm::NumberBoxShukushaku_PClick);
    // One of the two buttons turning off comes with the other turning on: one change a switch.
    connect(RadioButtonM, &QRadioButton::toggled, this, &TZelmar_MainForm::RadioButtonMChange);
    for (TNumberBox* box :
         {NumberBoxShukushaku_M, NumberBoxShukushaku_P, NumberBoxStartHour, NumberBoxStartMinit,
          NumberBoxRoadSpeed, NumberBoxHighwaySpeed, NumberBoxWalkSpeed, NumberBoxBycSpeed,
          NumberBoxKyukeiHour, NumberBoxKyukeiMinit})
        onFocusIn(box, [this, box] { NumberBoxShukushaku_MEnter(box); });
}

void TZelmar_MainForm::RadioButtonMChange() {
    const std::optional<long double> s = measure::ShukushakuAfterUnitChange(
        Shukushaku, RadioButtonOther->isChecked(), RadioButtonKM->isChecked());
    if (!s)
        return; // the automatic scale set the unit together with its own scale
    Shukushaku = *s;
    ShowShukushakuCaption(measure::kCaptionMarginsManual.mx, measure::kCaptionMarginsManual.my);
}

void TZelmar_MainForm::NumberBoxShukushaku_MChange() {
    if (!RadioButtonOther->isChecked())
        return;
    Shukushaku = 0; // the bar is to be measured again for the new distance
    ShowHelp(measure::HelpAfterShukushakuM(NumberBoxShukushaku_M->text()));
}

void TZelmar_MainForm::NumberBoxShukushaku_MClick() {
    if (Canvas2Form)
        Canvas2Form->FormActivate();
    activateWindow();
}

void TZelmar_MainForm::NumberBoxShukushaku_MEnter(QWidget* Sender) {
    // Digits go straight into the box, not through a composing input method.
    if (!Sender || !Sender->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    Sender->setAttribute(Qt::WA_InputMethodEnabled, false);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void TZelmar_MainForm::NumberBoxShukushaku_PClick() {
    TCanvas2Form* c = Canvas2Form;
    if (c)
        c->FormActivate();
    activateWindow();
    // Not while a line is open or a road is traced (a paused road may take a new scale).
    if (!c || c->GettingLineLength || c->GettingRoadLength || !RadioButtonSokutei->isChecked())
        return;
    if (FocusedEditLengthNo >= 0)
        OldFocusedEditLengthNo = FocusedEditLengthNo;
    FocusedEditLengthNo = route::kScaleBoxFocus; // the next map clicks go to the scale bar
    NumberBoxShukushaku_P->setFontColor(QColor::fromRgba(kPixelBoxWaiting));
    ColorDistanceBoxes();
    SelectedNo = -1;
    ShowHelp(measure::HelpBar());
    c->GettingShukushaku = false;
}

void TZelmar_MainForm::NumberBoxShukushaku_PChange() {
    // While the automatic scale writes the box, the scale it computed is kept; the rest is the
    // same as for a scale set by hand (the box turns white, the row and the help follow), except
    // that only a scale set by hand brings the route table to the front: an automatic one comes
    // with a zoom or a pan, and the map stays where the user is working.
    const bool automatic = ShukushakuNoChange;
    const measure::PixelBoxChange r = measure::ShukushakuAfterPixelBoxChange(
        NumberBoxShukushaku_M->text(), NumberBoxShukushaku_P->text(), RadioButtonKM->isChecked(),
        ShukushakuNoChange, Shukushaku);
    Shukushaku = r.shukushaku;
    ShukushakuNoChange = r.shukushakuNoChange;
    if (Shukushaku > 0) {
        NumberBoxShukushaku_P->setFontColor(Qt::white);
        FocusedEditLengthNo = OldFocusedEditLengthNo;
        ColorDistanceBoxes();
        if (RadioButtonSokutei->isChecked()) {
            const TCanvas2Form* c = Canvas2Form;
            if (FocusedEditLengthNo < 0) {
                if (!automatic)
                    TabControl1->setCurrentWidget(TabItemResult);
                ShowHelp(measure::HelpRowNotRest());
            } else if (c && !c->Pause && !c->GettingLineLength && !c->GettingRoadLength) {
                ShowHelp(measure::HelpClick());
            }
        }
    }
    ShowShukushakuCaption(measure::kCaptionMarginsManual.mx, measure::kCaptionMarginsManual.my);
}

} // namespace zelmar::shell
