// The memo operations the overlay's mouse handling calls in memo mode (pen and eraser strokes,
// shapes, the area fill, text entry, committing a pending text or shape). The memo work gives
// them their bodies; until then they leave the drawings as they are, except the measuring part
// of DrawSegment, which the road measurement needs.
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QFrame>
#include <QRadioButton>

namespace zelmar::shell {

void TCanvas2Form::DrawSegment(QPointF P) {
    if (main_->RadioButtonSokutei->isChecked())
        DrawRoadLengthSegment(P);
}

void TCanvas2Form::SizeSelectionToDrag(QFrame*, QPointF) {}

void TCanvas2Form::DrawRectMemoShape(QPointF) {}

void TCanvas2Form::FillArea(QImage&, QPointF) {}

void TCanvas2Form::DrawTextOrShape(QFrame* selection) {
    // Nothing is pasted yet; the pending frame at least goes away as a commit would take it.
    if (selection)
        selection->hide();
}

void TCanvas2Form::StartTextEntry(QPointF) {}

} // namespace zelmar::shell
