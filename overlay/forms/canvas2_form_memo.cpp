// The memo operations the overlay's mouse handling calls in memo mode: pen and eraser strokes,
// the pending shape's frame and picture, the area fill, and committing a pending shape into the
// drawings. The pictures and their arithmetic come from the overlay's window-free logic.
#include "overlay/area_fill.h"
#include "overlay/memo_commit.h"
#include "overlay/memo_frame.h"
#include "overlay/memo_shape.h"
#include "overlay/memo_stroke.h"
#include "platform/system_cursor.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/main_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

namespace zelmar::shell {

void TCanvas2Form::connectMemoFrames() {
    // Every press starts a new pen stroke: two strokes over each other tint twice.
    connect(ImgCanvas, &TImageControl::mouseDown, this, [this] { penStroke_.Reset(); });
    connect(SelectionMemoShape, &TSelectionFrame::mouseDown, this,
            [this](Qt::MouseButton button, QPointF, overlay::Corner grip) {
                SelectionMemoShapeMouseDown(button, grip);
            });
    connect(SelectionMemoShape, &TSelectionFrame::mouseUp, this,
            &TCanvas2Form::SelectionMemoShapeMouseUp);
    connect(SelectionForCopy, &TSelectionFrame::mouseDown, this,
            [this](Qt::MouseButton button, QPointF pos, overlay::Corner) {
                SelectionForCopyMouseDown(button, pos);
            });
    connect(SelectionForCopy, &TSelectionFrame::mouseUp, this,
            &TCanvas2Form::SelectionForCopyMouseUp);
    connectCopyMenu();
}

void TCanvas2Form::DrawSegment(QPointF P) {
    if (main_->RadioButtonSokutei->isChecked()) {
        DrawRoadLengthSegment(P);
        return;
    }
    const overlay::MemoPen pen = main_->memoPen();
    const bool eraser = main_->CheckBoxKeshigomu->isChecked();
    // A press sets OldMousePoint anew, so a step goes on with the stroke only when it starts
    // where the stroke's last step ended.
    const QRect touched =
        overlay::MemoStrokeStep(Bitmaps, OldMousePoint, P, pen, eraser, &penStroke_);
    if (!touched.isEmpty())
        ImgCanvas->update(touched);
}

void TCanvas2Form::SizeSelectionToDrag(QFrame* frame, QPointF P) {
    auto* selection = static_cast<TSelectionFrame*>(frame);
    TSelectionRect* rect = selection == SelectionMemoShape ? RectMemoShape : RectForCopy;
    selection->show();
    selection->setHitTest(false); // moves keep reaching the picture until the button is released
    rect->Thickness = 2;
    if (!rect->Blinking())
        rect->StartBlinking();
    selection->setFrame({overlay::FrameForDrag(PathStartPoint, P, ImgCanvas->y()), 0});
    // The shape bitmap takes the frame's size, cleared; the copy frame has none.
    if (selection == SelectionMemoShape)
        RectMemoShape->Bitmap =
            overlay::NewClearedBitmap(overlay::FrameBitmapSize(selection->Rect().size()));
    rect->update();
}

void TCanvas2Form::DrawRectMemoShape(QPointF P) {
    overlay::DrawRectMemoShape(RectMemoShape->Bitmap, main_->memoTool(), main_->memoPen(),
                               SelectionMemoShape->Rect().size(), PathStartPoint, P);
    RectMemoShape->update();
}

void TCanvas2Form::RerenderPendingShape() {
    if (!SelectionMemoShape->isHidden())
        DrawRectMemoShape(PathEndPoint);
}

void TCanvas2Form::FillArea(QImage& bitmap, QPointF P) {
    overlay::FillArea(bitmap, P, main_->ColorPanelMemo->Color());
}

void TCanvas2Form::DrawTextOrShape(QFrame* selection) {
    // Only a pending memo is committed. A hidden frame still holds the last picture, which is
    // already in the drawings or was dropped ([Delete], map operation), and its place on the
    // overlay no longer matches the map after a drag.
    if (!selection || selection->isHidden())
        return;
    QImage image;
    overlay::MemoFrame frame;
    if (selection == SelectionMemoShape) {
        frame = SelectionMemoShape->Frame();
        // A frame the user resized commits the shape stretched, not redrawn.
        image = overlay::StretchedMemoImage(RectMemoShape->Bitmap, frame.rect.size());
    } else if (selection == SelectionMemo) {
        frame = SelectionMemo->Frame();
        image = TextMemoPicture();
    }
    if (!image.isNull()) {
        const QRect touched = overlay::PasteMemoImage(
            Bitmaps, image, overlay::FrameInView(frame.rect, ImgCanvas->y()), frame.angle);
        ImgCanvas->update(touched);
    }
    selection->hide();
    main_->ShowHelp(kMemoHelpText);
}

void TCanvas2Form::SelectionMemoShapeMouseDown(Qt::MouseButton button, overlay::Corner grip) {
    if (button == Qt::LeftButton && grip == overlay::Corner::None)
        platform::setSystemCursorFromFile(main_->Folda + QStringLiteral("Data/Drag.cur"));
}

void TCanvas2Form::SelectionMemoShapeMouseUp() {
    platform::reloadSystemCursors();
}

} // namespace zelmar::shell
