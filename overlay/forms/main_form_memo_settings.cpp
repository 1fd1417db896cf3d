// Memo mode and the memo settings on the main window: entering and leaving "メモ書き", the
// controls only memo mode may use, and colour, width, line style, tool and highlighter, each
// shown on the line sample and applied to a pending shape at once.
#include "overlay/highlighter.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace zelmar::shell {

// RadioButtonMemo and RadioButtonMemoFree report both turning on and turning off, since their
// handlers have controls to enable one way and disable the other. The memo pen and tool are not
// stored here; memoPen and memoTool read them from the controls whenever asked.
void TZelmar_MainForm::connectMemoSettings() {
    connect(RadioButtonMemo, &QRadioButton::toggled, this,
            &TZelmar_MainForm::RadioButtonMemoChange);
    connect(ColorPanelMemo, &TColorPanel::Change, this, &TZelmar_MainForm::ColorPanelMemoChange);
    connect(TrackBarLineWidth, &QSlider::valueChanged, this,
            &TZelmar_MainForm::TrackBarLineWidthChange);
    connect(RadioButtonMemoFree, &QRadioButton::toggled, this,
            &TZelmar_MainForm::RadioButtonMemoFreeChange);
    connect(CheckBoxMarker, &QCheckBox::toggled, this, &TZelmar_MainForm::CheckBoxMarkerChange);
    // A switch within a radio group emits toggled twice, from the button going off and from the
    // one coming on. These handlers run for the second only, so one choice leads to one re-render.
    const std::pair<QRadioButton*, void (TZelmar_MainForm::*)()> whenChecked[] = {
        {RadioButtonSolidLine, &TZelmar_MainForm::RadioButtonSolidLineChange},
        {RadioButtonDashLine, &TZelmar_MainForm::RadioButtonDashLineChange},
        {RadioButtonDotLine, &TZelmar_MainForm::RadioButtonDotLineChange},
        {RadioButtonMemoLine, &TZelmar_MainForm::RadioButtonMemoLineChange},
        {RadioButtonSingleArrow, &TZelmar_MainForm::RadioButtonSingleArrowChange},
        {RadioButtonBothArrow, &TZelmar_MainForm::RadioButtonBothArrowChange},
        {RadioButtonMemoEllipse, &TZelmar_MainForm::RadioButtonMemoEllipseChange},
        {RadioButtonMemoRectangle, &TZelmar_MainForm::RadioButtonMemoRectangleChange},
    };
    // The lambda copies the handler pointer, so it stays valid after this local table is gone.
    for (const auto& [button, handler] : whenChecked)
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
}

// With neither dash nor dot checked, the style stays the one a new MemoPen starts with; the solid
// button itself is not read.
overlay::MemoPen TZelmar_MainForm::memoPen() const {
    overlay::MemoPen pen;
    pen.colour = ColorPanelMemo->Color();
    pen.width = TrackBarLineWidth->value();
    if (RadioButtonDashLine->isChecked())
        pen.style = overlay::LineStyle::Dash;
    else if (RadioButtonDotLine->isChecked())
        pen.style = overlay::LineStyle::Dot;
    return pen;
}

// Free is the answer when none of the five shape buttons is checked, so RadioButtonMemoFree is not
// read here.
overlay::MemoTool TZelmar_MainForm::memoTool() const {
    using overlay::MemoTool;
    if (RadioButtonMemoLine->isChecked())
        return MemoTool::Line;
    if (RadioButtonSingleArrow->isChecked())
        return MemoTool::SingleArrow;
    if (RadioButtonBothArrow->isChecked())
        return MemoTool::BothArrow;
    if (RadioButtonMemoEllipse->isChecked())
        return MemoTool::Ellipse;
    if (RadioButtonMemoRectangle->isChecked())
        return MemoTool::Rectangle;
    return MemoTool::Free;
}

// Only enabling changes, and the check marks stay as they were; RadioButtonMemoChange clears
// CheckBoxMemoText itself when memo mode is left. The casts give the braced list one element type,
// which the loop needs.
void TZelmar_MainForm::EnableMemoControls() {
    const bool memo = RadioButtonMemo->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(CheckBoxGetColor), static_cast<QWidget*>(CheckBoxKeshigomu),
          static_cast<QWidget*>(CheckBoxFill), static_cast<QWidget*>(CheckBoxMarker),
          static_cast<QWidget*>(CheckBoxRenzokuLine), static_cast<QWidget*>(CheckBoxMemoText),
          static_cast<QWidget*>(CheckBoxRenzokuText), static_cast<QWidget*>(CheckBoxTextBackColor),
          static_cast<QWidget*>(BtnSetFont)})
        w->setEnabled(memo);
}

// Runs on entering and on leaving memo mode. The enabling at the top serves both directions; after
// it, entering returns early and the rest handles leaving. During start-up, or before the overlay
// exists, nothing is changed.
void TZelmar_MainForm::RadioButtonMemoChange() {
    if (IsStart || !Canvas2Form)
        return;
    TCanvas2Form* c = Canvas2Form;
    const bool memo = RadioButtonMemo->isChecked();
    const bool sokutei = RadioButtonSokutei->isChecked();
    // The memo colour stays available while measuring, so this box is not part of
    // EnableMemoControls.
    GroupBoxMemoColor->setEnabled(memo || sokutei);
    MenuSaveMemo->setEnabled(memo && !RadioButtonOther->isChecked());
    PanelShukushaku->setEnabled(sokutei && provider() == Provider::Other);
    EnableMemoControls();
    if (memo) {
        GroupBoxPath->setEnabled(true);
        const bool free = RadioButtonMemoFree->isChecked();
        // Freehand goes with a solid line only. The sample is set directly as well, because
        // checking a button that is already checked emits no toggled and would leave the sample
        // untouched.
        GroupBoxLineStyle->setEnabled(!free);
        if (free) {
            RadioButtonSolidLine->setChecked(true);
            LineSample->setDash(Qt::SolidLine);
        }
        StartGettingLength();
        // If the window has begun to close by the time StartGettingLength returns, no mode notice
        // or help is put up.
        if (IsEnding)
            return;
        ShowModeBlind(QStringLiteral("メモ書き中"));
        ShowHelp(kMemoHelpText);
        return;
    }
    // Memo mode left.
    c->RectAtEditMemoText->hide();
    // If the box was checked, this also runs CheckBoxMemoTextChange. The entry box is hidden
    // separately above because an unchecked box emits nothing.
    CheckBoxMemoText->setChecked(false);
    c->SelectionForCopy->hide();
    c->ListBoxMenu->hide();
    if (sokutei) {
        // Measuring keeps what was pending; map operation drops it.
        if (!c->SelectionMemo->isHidden())
            c->DrawTextOrShape(c->SelectionMemo);
        else if (!c->SelectionMemoShape->isHidden())
            c->DrawTextOrShape(c->SelectionMemoShape);
    } else if (RadioButtonMap->isChecked()) {
        // Both frames go without being drawn into the picture. In a mode that is neither measuring
        // nor map operation, they are left as they are.
        c->SelectionMemo->hide();
        c->SelectionMemoShape->hide();
    }
}

// The colour reaches three places: the line sample, the text entry box with any pending text memo,
// and the pending shape. ColorPanelMemoTextChange checks for the overlay itself, so the sample
// follows the colour even before there is one.
void TZelmar_MainForm::ColorPanelMemoChange() {
    LineSample->setColor(ColorPanelMemo->Color());
    ColorPanelMemoTextChange();
    if (Canvas2Form)
        Canvas2Form->RerenderPendingShape();
}

// The top edge comes from an integer division: a rectangle 41 high and a width of 10 give (41 -
// 10) / 2 = 15, leaving 15 pixels above the line and 16 below.
void TZelmar_MainForm::TrackBarLineWidthChange() {
    const int width = TrackBarLineWidth->value();
    // The sample line is as thick as the pen, centred in its white rectangle.
    LineSample->setGeometry(LineSample->x(), (RectSampleColor->height() - width) / 2,
                            LineSample->width(), width);
    LineSample->setThickness(width);
    if (Canvas2Form)
        Canvas2Form->RerenderPendingShape();
}

namespace {
// Qt emits toggled after the button's state has changed, so memoPen already returns the new style
// when the pending shape is rendered again.
void styleChosen(TZelmar_MainForm* m, Qt::PenStyle dash) {
    m->LineSample->setDash(dash);
    if (m->Canvas2Form)
        m->Canvas2Form->RerenderPendingShape();
}
// The line sample has no part in this, as it shows colour, width and dash but not the tool.
void shapeChosen(TZelmar_MainForm* m) {
    if (m->Canvas2Form)
        m->Canvas2Form->RerenderPendingShape();
}
} // namespace

void TZelmar_MainForm::RadioButtonSolidLineChange() {
    styleChosen(this, Qt::SolidLine);
}
void TZelmar_MainForm::RadioButtonDashLineChange() {
    styleChosen(this, Qt::DashLine);
}
void TZelmar_MainForm::RadioButtonDotLineChange() {
    styleChosen(this, Qt::DotLine);
}
void TZelmar_MainForm::RadioButtonMemoLineChange() {
    shapeChosen(this);
}
void TZelmar_MainForm::RadioButtonSingleArrowChange() {
    shapeChosen(this);
}
void TZelmar_MainForm::RadioButtonBothArrowChange() {
    shapeChosen(this);
}
void TZelmar_MainForm::RadioButtonMemoEllipseChange() {
    shapeChosen(this);
}
void TZelmar_MainForm::RadioButtonMemoRectangleChange() {
    shapeChosen(this);
}

// Choosing freehand forces the solid style. If another style was checked, that change runs
// RadioButtonSolidLineChange, which updates the sample and the pending shape; if solid was already
// checked, nothing more happens. Leaving freehand opens the style group again with solid still
// chosen.
void TZelmar_MainForm::RadioButtonMemoFreeChange() {
    const bool free = RadioButtonMemoFree->isChecked();
    GroupBoxLineStyle->setEnabled(!free);
    if (free)
        RadioButtonSolidLine->setChecked(true);
}

// The width goes through the slider, so a changed value runs TrackBarLineWidthChange and reaches
// the sample and the pending shape. HighlighterWidth is given only the on/off state, so a width
// set by hand is replaced both when the marker goes on and when it goes off. The colour, by
// contrast, is worked out from the current one.
void TZelmar_MainForm::CheckBoxMarkerChange() {
    const bool on = CheckBoxMarker->isChecked();
    TrackBarLineWidth->setValue(overlay::HighlighterWidth(on));
    ColorPanelMemo->setColor(overlay::HighlighterColour(ColorPanelMemo->Color(), on));
}

} // namespace zelmar::shell
