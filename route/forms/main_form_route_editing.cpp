// The buttons and boxes above and beside the route table: insert, clear, clear all, the rest
// time with its boxes and slider, and the start time with its "更新" button. The table's
// arithmetic is route/route_table.h; these handlers hand the rows over and show the result.
#include "measure/help_texts.h"
#include "platform/message_box.h"
#include "route/route_table.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zelmar::shell {

void TZelmar_MainForm::connectRouteEditing() {
    connect(BtnInsurt, &QPushButton::clicked, this, &TZelmar_MainForm::BtnInsurtClick);
    connect(BtnClear, &QPushButton::clicked, this, &TZelmar_MainForm::BtnClearClick);
    connect(BtnAllClear, &QPushButton::clicked, this, &TZelmar_MainForm::BtnAllClearClick);
    connect(BtnKyukeiOK, &QPushButton::clicked, this, &TZelmar_MainForm::BtnKyukeiOKClick);
    connect(NumberBoxKyukeiHour, &TNumberBox::Change, this,
            &TZelmar_MainForm::NumberBoxKyukeiHourChange);
    connect(NumberBoxKyukeiMinit, &TNumberBox::Change, this,
            &TZelmar_MainForm::NumberBoxKyukeiHourChange);
    connect(NumberBoxStartHour, &TNumberBox::Change, this,
            &TZelmar_MainForm::NumberBoxStartHourChange);
    connect(NumberBoxStartMinit, &TNumberBox::Change, this,
            &TZelmar_MainForm::NumberBoxStartHourChange);
    connect(NumberBoxStartHour, &TNumberBox::Click, this,
            &TZelmar_MainForm::NumberBoxStartHourClick);
    connect(NumberBoxStartMinit, &TNumberBox::Click, this,
            &TZelmar_MainForm::NumberBoxStartMinitClick);
    connect(BtnArriveTimeChange, &QPushButton::clicked, this,
            &TZelmar_MainForm::BtnArriveTimeChangeClick);
}

void TZelmar_MainForm::BtnInsurtClick() {
    syncRouteFromRows();
    const int at = SelectedNo;
    if (!Route.BtnInsurt(Yard))
        return;
    // A leg being traced keeps its positions in the row they moved to.
    if (Canvas2Form)
        Canvas2Form->TracedRowInserted(at);
    ShowRouteRows();
    GetTotal();
}

void TZelmar_MainForm::BtnClearClick() {
    syncRouteFromRows();
    const int row = Route.SelectedNo;
    if (!Route.BtnClear())
        return;
    ClearRouteLine(row);
    ShowRouteRows();
    GetTotal();
}

void TZelmar_MainForm::BtnAllClearClick() {
    syncRouteFromRows();
    Route.BtnAllClear(Yard);
    ClearRouteLine(-1);
    ShowRouteRows();
    // The total's unit label stays as it was.
    NumberBoxTotalLength->setTextByProgram(QString(route::kEmptyLengthText));
    JikanHyoji(0, EditTotalHour);
}

void TZelmar_MainForm::NumberBoxKyukeiHourChange() {
    if (NumberBoxChangedByTrackBar) {
        NumberBoxChangedByTrackBar = false; // the rest slider filled the boxes
        return;
    }
    TTrackBarItem& t = TrackBar[route::kTrackBarKyukei];
    t.Value =
        route::KyukeiMinutesFromBoxes(NumberBoxKyukeiHour->text(), NumberBoxKyukeiMinit->text());
    t.setKnobX(route::TrackBarThumbX(t.Img->width(), t.Value, {t.Min, t.Max}, t.Btn->width()));
}

void TZelmar_MainForm::BtnKyukeiOKClick() {
    syncRouteFromRows();
    switch (Route.BtnKyukeiOK(TrackBar[route::kTrackBarKyukei].Value)) {
    case route::KyukeiResult::TooShort:
        platform::showMessage(this, route::kKyukeiRangeMessage.toString());
        return;
    case route::KyukeiResult::NoRestRow:
        platform::showMessage(this, route::kNoRestRowMessage.toString());
        return;
    case route::KyukeiResult::TargetDropped:
        if (RadioButtonSokutei->isChecked() && Shukushaku > 0)
            ShowHelp(measure::HelpKyukeiTargetDropped());
        break;
    case route::KyukeiResult::Applied:
        break;
    }
    ShowRouteRows();
    GetTotal();
}

void TZelmar_MainForm::NumberBoxStartHourChange() {
    switch (
        Route.NumberBoxStartHourChange(NumberBoxStartHour->text(), NumberBoxStartMinit->text())) {
    case route::StartTimeResult::Incomplete:
        return;
    case route::StartTimeResult::Set:
        BtnArriveTimeChange->setEnabled(true);
        return;
    case route::StartTimeResult::Refused:
        platform::showMessage(this, route::kStartTimeMessage.toString());
        BtnArriveTimeChange->setEnabled(false);
        return;
    }
}

void TZelmar_MainForm::NumberBoxStartHourClick() {
    // Numbers are typed half-width; the input method is not switched here.
    SelectedNo = -1;
}

void TZelmar_MainForm::NumberBoxStartMinitClick() {
    SelectedNo = -1;
}

void TZelmar_MainForm::BtnArriveTimeChangeClick() {
    ChangeArriveTime();
    Hozon = false;
}

} // namespace zelmar::shell
