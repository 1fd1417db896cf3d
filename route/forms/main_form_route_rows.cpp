// The route table's rows and speeds on the window: the handlers of the twenty rows, the speed
// boxes and sliders, and the table's arithmetic (route/route_table.h) shown in the controls.
#include "measure/help_texts.h"
#include "measure/length_text.h"
#include "measure/road_rules.h"
#include "platform/message_box.h"
#include "route/route_table.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace zelmar::shell {

namespace {

// Opaque red; ColorDistanceBoxes gives it to the row in FocusedEditLengthNo and turns the others
// white.
constexpr QRgb kTargetRowColour = 0xFFFF0000u;

// Focus and clicks of the row controls that have no signal of their own.
class RowEvents : public QObject {
public:
    // One filter serves both watched controls of one row. The form is its parent and deletes it,
    // so connectRouteTable keeps no pointer to it.
    RowEvents(TZelmar_MainForm* m, int row) : QObject(m), m_(m), row_(row) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_->ComboBoxShudan[row_] && e->type() == QEvent::FocusIn) {
            m_->ComboBoxShudanEnter(row_);
        } else if (watched == m_->MemoPoint[row_]) {
            if (e->type() == QEvent::FocusIn)
                m_->MemoPointEnter(row_);
            else if (e->type() == QEvent::MouseButtonPress)
                m_->MemoPointClick(row_);
            else if (e->type() == QEvent::KeyPress) {
                // A leg name stays one line.
                const int key = static_cast<QKeyEvent*>(e)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    return true;
            }
        }
        // Events are watched, not taken: false lets the control handle them as usual. Enter and
        // Return in a leg name are the exception above.
        return false;
    }

private:
    TZelmar_MainForm* m_;
    int row_;
};

// The distance box shows this text; the program's own redraw of an unchanged number is no edit.
void showLengthText(TNumberBox* box, const QString& text) {
    // Compares as numbers, not as texts: "12" in the box and "12.0" coming in are equal, so the
    // text is set with signals blocked and NumberBoxLengthChange does not run. If the box holds no
    // number, ok is false and the text is set with signals on.
    bool ok = false;
    const double shown = box->text().toDouble(&ok);
    if (ok && shown == text.toDouble()) {
        const QSignalBlocker quiet(box);
        box->setTextByProgram(text);
    } else {
        box->setTextByProgram(text);
    }
}

} // namespace

void TZelmar_MainForm::connectRouteTable() {
    for (int i = 0; i < kRouteRows; ++i) {
        connect(NumberBoxLength[i], &TNumberBox::Click, this,
                [this, i] { NumberBoxLengthClick(i); });
        connect(NumberBoxLength[i], &TNumberBox::Change, this,
                [this, i] { NumberBoxLengthChange(i); });
        connect(ComboBoxShudan[i], &QComboBox::currentIndexChanged, this,
                [this, i] { ComboBoxShudanChange(i); });
        auto* events = new RowEvents(this, i);
        ComboBoxShudan[i]->installEventFilter(events);
        MemoPoint[i]->installEventFilter(events);
    }
    connectRouteEditing();
    connectRoadLengthFile();
    connectRouteExport();
    connectRouteImport();
    const std::array<TNumberBox*, 4> speeds = speedBoxes();
    // Entries 1 to 4 are also the indexes into TrackBar, while this array counts from 0: entry 1
    // is speeds[0].
    for (int entry = 1; entry <= 4; ++entry) {
        connect(speeds[entry - 1], &TNumberBox::Change, this,
                [this, entry] { NumberBoxSpeedChange(entry); });
        connect(speeds[entry - 1], &TNumberBox::Click, this,
                &TZelmar_MainForm::NumberBoxRoadSpeedClick);
    }
    connect(NumberBoxKyukeiHour, &TNumberBox::Click, this,
            &TZelmar_MainForm::NumberBoxRoadSpeedClick);
    connect(NumberBoxKyukeiMinit, &TNumberBox::Click, this,
            &TZelmar_MainForm::NumberBoxRoadSpeedClick);
}

// Copies the controls into Route, so that what was typed counts in the next calculation. It
// overwrites these five fields for all rows: a result worked out in Route has to be shown in the
// controls before the next sync, or it is lost. KakuteiRoadLength and the traces are not touched.
void TZelmar_MainForm::syncRouteFromRows() {
    for (int i = 0; i < kRouteRows; ++i) {
        Route.RowShudan[i] = ComboBoxShudan[i]->currentIndex();
        // A label that cannot be read as a unit counts as kilometres.
        Route.LengthTani[i] =
            measure::LengthUnitFromText(LblLengthTani[i]->text()).value_or(measure::LengthUnit::Km);
        Route.LegName[i] = MemoPoint[i]->text();
        Route.LengthBoxText[i] = NumberBoxLength[i]->text();
        Route.HourBoxText[i] = EditHour[i]->text();
    }
}

void TZelmar_MainForm::ShowRouteRows() {
    // The table has decided whether this is an unsaved change; redrawing the boxes is none.
    const bool hozon = Hozon;
    for (int i = 0; i < kRouteRows; ++i) {
        if (MemoPoint[i]->text() != Route.LegName[i])
            MemoPoint[i]->setText(Route.LegName[i]);
        if (ComboBoxShudan[i]->currentIndex() != Route.RowShudan[i]) {
            // The table already did what a mode change does.
            const QSignalBlocker quiet(ComboBoxShudan[i]);
            // Unblocked, this could run ComboBoxShudanChange, whose sync would read the rows not
            // yet redrawn back into Route in the middle of the loop.
            ComboBoxShudan[i]->setCurrentIndex(Route.RowShudan[i]);
        }
        showLengthText(NumberBoxLength[i], Route.LengthBoxText[i]);
        LblLengthTani[i]->setText(measure::LengthUnitText(Route.LengthTani[i]));
        EditHour[i]->setText(Route.HourBoxText[i]);
        EditArriveTime[i]->setText(Route.ArriveTimeText(i));
    }
    ColorDistanceBoxes();
    Hozon = hozon;
}

long long TZelmar_MainForm::RoundOff(long double X) const {
    return measure::RoundOff(X);
}

// When Route returns false, the total stays as shown. The row's time box is not written here;
// refreshLegTime does that afterwards.
void TZelmar_MainForm::GetHours(int N) {
    syncRouteFromRows();
    if (Route.GetHours(N))
        GetTotal();
}

// Because it syncs first, new lengths, units and modes must already be in the controls when this
// is called.
void TZelmar_MainForm::GetTotal() {
    syncRouteFromRows();
    ShowTotals(Route.GetTotal(Yard));
}

void TZelmar_MainForm::ShowTotals(const route::RouteTotals& t) {
    LblTotalLengthTani->setText(measure::LengthUnitText(t.unit));
    NumberBoxTotalLength->setTextByProgram(t.lengthText);
    JikanHyoji(t.hours, EditTotalHour);
}

void TZelmar_MainForm::JikanHyoji(long double HH, QLineEdit* Ed) {
    if (Ed)
        Ed->setText(route::JikanHyoji(HH));
}

// While StartTimeOK is false the arrival boxes keep their texts; otherwise all rows are redrawn,
// not just the one that changed.
void TZelmar_MainForm::ChangeArriveTime() {
    if (!StartTimeOK)
        return;
    Route.ChangeArriveTime();
    for (int i = 0; i < kRouteRows; ++i)
        EditArriveTime[i]->setText(Route.ArriveTimeText(i));
}

// Works from the slider's Value, not from the speed box, so both change handlers must have Value
// up to date before they call this.
void TZelmar_MainForm::ApplySpeed(int Entry) {
    if (Entry < 1 || Entry > 4)
        return;
    syncRouteFromRows();
    const std::vector<int> rows = Route.ApplySpeed(Entry, TrackBar[Entry].Value);
    // The time boxes are filled first, since GetTotal copies their texts back into Route.
    for (int r : rows)
        JikanHyoji(Hours[r], EditHour[r]);
    if (!rows.empty()) {
        GetTotal();
        ChangeArriveTime();
    }
}

// Turns any number outside the table into kNoRow, so a caller has one value to test before using
// the result as an index.
int TZelmar_MainForm::MeasuredLeg() const {
    const int n = FocusedEditLengthNo;
    return n >= 0 && n < kRouteRows ? n : route::kNoRow;
}

void TZelmar_MainForm::ResetLegLength(int n) {
    // Box, metres and trace describe the same leg and are emptied together, before the time is
    // worked out again. n is used as an index unchecked.
    NumberBoxLength[n]->setTextByProgram(QStringLiteral("0"));
    KakuteiRoadLength[n] = 0;
    Route.Trace[n].clear();
    refreshLegTime(n);
}

void TZelmar_MainForm::ShowLegLength(int n, long double metres) {
    // The metres are kept as given; the box gets the text made from them in the chosen unit.
    KakuteiRoadLength[n] = metres;
    const measure::LengthText shown =
        measure::LegLengthText(metres, Yard, RadioButtonKM->isChecked());
    // Label and number must both be in place before refreshLegTime, whose sync reads them back as
    // a pair. With an old "m" label left standing, a new 1.5 meant as kilometres would reach Route
    // as 1.5 m.
    LblLengthTani[n]->setText(shown.unitText());
    NumberBoxLength[n]->setTextByProgram(shown.number);
    refreshLegTime(n);
}

void TZelmar_MainForm::refreshLegTime(int n) {
    // GetHours comes first because the next line shows the Hours[n] it works out.
    GetHours(n);
    JikanHyoji(Hours[n], EditHour[n]);
    ChangeArriveTime();
}

void TZelmar_MainForm::SelectNextLeg(int n) {
    syncRouteFromRows();
    // The last row has none after it, so Route is not asked: with twenty rows, n = 19 gives kNoRow
    // at once.
    const int next = n >= kRouteRows - 1 ? route::kNoRow : Route.NextLegRow(n);
    if (next == route::kNoRow) {
        platform::showMessage(this, measure::AllRowsFilledMessage());
        // The three numbers change together, here and below, so that the red row and the selected
        // row agree.
        FocusedEditLengthNo = OldFocusedEditLengthNo = SelectedNo = route::kNoRow;
    } else {
        NumberBoxLength[next]->setFocus();
        FocusedEditLengthNo = OldFocusedEditLengthNo = SelectedNo = next;
    }
    ColorDistanceBoxes();
}

QString TZelmar_MainForm::DirectionCursorPath(int idoHoko, int n) const {
    if (n < 0 || n >= kRouteRows)
        return {};
    const QString file = measure::DirectionCursorFile(idoHoko, ComboBoxShudan[n]->currentIndex());
    // No separator is put between the two parts, so Folda has to end with its own. An empty result
    // means there is no cursor file for this direction and mode, or no such row.
    return file.isEmpty() ? QString() : Folda + file;
}

void TZelmar_MainForm::ColorDistanceBoxes() {
    // If FocusedEditLengthNo is no row, as after SelectNextLeg finds none, all boxes turn white.
    for (int i = 0; i < kRouteRows; ++i)
        NumberBoxLength[i]->setFontColor(
            i == FocusedEditLengthNo ? QColor::fromRgba(kTargetRowColour) : QColor(Qt::white));
}

void TZelmar_MainForm::NumberBoxLengthClick(int n) {
    syncRouteFromRows();
    if (Route.NumberBoxLengthClick(n, Shukushaku))
        ShowHelp(measure::HelpClick());
    // All rows are redrawn, not only the clicked one, with the texts Route now gives; those equal
    // in number go in without a change signal.
    for (int i = 0; i < kRouteRows; ++i)
        showLengthText(NumberBoxLength[i], Route.RowLengthText(i));
    ColorDistanceBoxes();
    NumberBoxShukushaku_P->setFontColor(Qt::white);
}

void TZelmar_MainForm::NumberBoxLengthChange(int) {
    Route.NumberBoxLengthChange();
}

void TZelmar_MainForm::MemoPointClick(int) {
    Route.MemoPointClick();
    ColorDistanceBoxes();
    NumberBoxShukushaku_P->setFontColor(Qt::white);
    // An empty text means that there is nothing to explain in this mode and scale.
    const QString help = route::MemoPointClickHelp(RadioButtonSokutei->isChecked(), Shukushaku);
    if (!help.isEmpty())
        ShowHelp(help);
}

void TZelmar_MainForm::MemoPointEnter(int) {
    // Japanese input for leg names is the input method's own default here; nothing to switch.
}

void TZelmar_MainForm::ComboBoxShudanChange(int n) {
    if (Yomikomi)
        return;
    // After this sync Route.RowShudan[n] already holds the new mode, so the old one can no longer
    // be read there.
    syncRouteFromRows();
    const route::ShudanChangeResult r = Route.ComboBoxShudanChange(
        n, ComboBoxShudan[n]->currentIndex(), NumberBoxLength[n]->text());
    switch (r) {
    case route::ShudanChangeResult::Recomputed:
        GetTotal();
        JikanHyoji(Hours[n], EditHour[n]);
        ChangeArriveTime();
        break;
    case route::ShudanChangeResult::Unselected:
        ColorDistanceBoxes();
        break;
    default:
        break;
    }
}

void TZelmar_MainForm::ComboBoxShudanEnter(int) {
    Route.ComboBoxShudanEnter();
}

void TZelmar_MainForm::NumberBoxSpeedChange(int Entry) {
    // Tested before the entry number, so the flag is used up by the one change it was set for.
    if (NumberBoxChangedByTrackBar) {
        NumberBoxChangedByTrackBar = false; // the slider put the value there
        return;
    }
    if (Entry < 1 || Entry > 4)
        return;
    TNumberBox* box = speedBoxes()[Entry - 1];
    TTrackBarItem& t = TrackBar[Entry];
    const route::TrackBarRange range{t.Min, t.Max};
    t.Value = route::SpeedFromText(box->text(), range);
    {
        // The box is rewritten with the value read from it, so box and slider agree. With signals
        // on, the rewrite could call this handler again.
        const QSignalBlocker quiet(box);
        box->setTextByProgram(QString::number(t.Value));
    }
    t.setKnobX(route::TrackBarThumbX(t.Img->width(), t.Value, range, t.Btn->width()));
    ApplySpeed(Entry);
}

void TZelmar_MainForm::SpeedTrackBarChanged(int Entry) {
    TTrackBarItem& t = TrackBar[Entry];
    if (Entry >= 1 && Entry <= 4) {
        TNumberBox* box = speedBoxes()[Entry - 1];
        // Setting the flag for an unchanged text would leave it standing, and the user's next
        // typed speed would be skipped.
        const QString text = QString::number(t.Value);
        // The box's change handler skips one change made here; only a real change raises one.
        if (box->text() != text) {
            NumberBoxChangedByTrackBar = true;
            box->setTextByProgram(text);
        }
        // Needed here because the skipped change handler does not get as far as its own
        // ApplySpeed.
        ApplySpeed(Entry);
    } else if (Entry == route::kTrackBarKyukei) {
        // As for the speeds: each box the slider changes skips its change handler once, so the
        // slider's value is not read back from half-written boxes.
        const route::KyukeiTime k = route::KyukeiTimeFromSlider(t.Value);
        for (const auto& [box, value] : {std::pair{NumberBoxKyukeiHour, k.hours},
                                         std::pair{NumberBoxKyukeiMinit, k.minutes}}) {
            // Moving from 1:30 to 1:45 changes the minute box alone: the hour box is passed over,
            // and the flag is set once and cleared once.
            if (box->text() == QString::number(value))
                continue;
            NumberBoxChangedByTrackBar = true;
            box->setValue(value);
        }
    }
}

void TZelmar_MainForm::NumberBoxRoadSpeedClick() {
    if (IsStart)
        return;
    activateWindow(); // numbers are typed half-width; the input method is not switched here
}

} // namespace zelmar::shell
