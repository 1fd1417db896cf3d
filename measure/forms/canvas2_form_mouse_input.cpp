// The overlay picture's mouse: a left drag hands the map over to the page below, left clicks
// measure, the right button pauses a road measurement or draws memos, and the pointer shape
// follows the tool.
#include "measure/help_texts.h"
#include "measure/road_rules.h"
#include "platform/system_cursor.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

// Xlib last: its macros clash with Qt names.
#include "platform/synthetic_input.h"

namespace zelmar::shell {

namespace {

bool movedAtLeast3(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) >= 3 || std::abs(a.y() - b.y()) >= 3;
}
} // namespace

void TCanvas2Form::connectCanvasMouse() {
    ImgCanvas->setFocusPolicy(Qt::ClickFocus);
    connect(ImgCanvas, &TImageControl::mouseDown, this, [this](QMouseEvent* e) {
        ImgCanvasMouseDown(e->button(), e->modifiers(), e->position());
    });
    connect(ImgCanvas, &TImageControl::mouseMove, this, [this](QMouseEvent* e) {
        ImgCanvasMouseMove(e->buttons(), e->modifiers(), e->position());
    });
    connect(ImgCanvas, &TImageControl::mouseUp, this, [this](QMouseEvent* e) {
        const Qt::MouseButton button = e->button();
        ImgCanvasMouseUp(button, e->modifiers(), e->position());
        // A left press and release on the picture is its click.
        if (button == Qt::LeftButton && !ImgCanvas->isHidden())
            ImgCanvasClick();
    });
    connect(ImgCanvas, &TImageControl::mouseEnter, this, &TCanvas2Form::ImgCanvasMouseEnter);
    connect(ImgCanvas, &TImageControl::mouseLeave, this, &TCanvas2Form::ImgCanvasMouseLeave);
}

void TCanvas2Form::ImgCanvasMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                      QPointF pos) {
    TZelmar_MainForm* m = main_;
    FormActivate();
    if (m->RadioButtonMemo->isChecked()) {
        if (m->CheckBoxGetColor->isChecked())
            return; // the timer picks the colour
        OldMousePoint = pos;
        if (!SelectionForCopy->isHidden()) {
            SelectionForCopy->hide();
            ListBoxMenu->hide();
            ListBoxMenu->setCurrentRow(-1);
            m->ShowHelp(kMemoHelpText);
            if (m->CheckBoxFill->isChecked())
                return;
        }
        bool committed = false;
        if (!SelectionMemo->isHidden()) {
            DrawTextOrShape(SelectionMemo);
            committed = true;
        } else if (!SelectionMemoShape->isHidden()) {
            DrawTextOrShape(SelectionMemoShape);
            committed = true;
        }
        if (committed && m->CheckBoxFill->isChecked())
            return;
        const bool eraser = m->CheckBoxKeshigomu->isChecked();
        if (button == Qt::RightButton) {
            PathStartPoint = pos;
            if (m->IsChangeCursor && !(shift & Qt::ControlModifier))
                platform::setSystemCursorFromFile(m->Folda +
                                                  (eraser ? QStringLiteral("Data/keshigomu.cur")
                                                          : QStringLiteral("Data/pen.cur")));
            if (eraser) {
                processPendingEvents();
                ImgCanvas->update();
            }
        } else if (button == Qt::LeftButton) {
            if (m->CheckBoxFill->isChecked()) {
                FillArea(Bitmaps.View, pos);
                processPendingEvents();
                // The route bitmap holds the same drawing at the view pixel shifted by the origin.
                if (!Bitmaps.RootBTM.isNull())
                    FillArea(Bitmaps.RootBTM, Bitmaps.RootFillStart(pos));
                processPendingEvents();
                ImgCanvas->update();
                m->CheckBoxFill->setChecked(false);
                return;
            }
            if (m->CheckBoxMemoText->isChecked())
                StartTextEntry(pos);
        }
        return;
    }
    if (m->RadioButtonSokutei->isChecked()) {
        if (button == Qt::LeftButton)
            OldMousePoint = pos;
        else if (button == Qt::RightButton && GettingRoadLength && !Pause &&
                 m->FocusedEditLengthNo >= 0) {
            PauseRoadLength();
            TraceCheckpointAtPause();
        }
    }
}

void TCanvas2Form::ImgCanvasMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift,
                                      QPointF pos) {
    TZelmar_MainForm* m = main_;
    const Provider provider = m->provider();
    // 1. A left drag goes on in the page: the press is released and made again once the picture
    // is out of the way, so that the page under the overlay receives it.
    const bool gooOrOwnLine =
        (provider == Provider::Goo || provider == Provider::Other) && GettingLineLength;
    if (!GettingRoadLength && !gooOrOwnLine && (buttons & Qt::LeftButton) &&
        ((!MapDragging && std::abs(pos.x() - OldMousePoint.x()) > 5) ||
         std::abs(pos.y() - OldMousePoint.y()) > 5)) {
        MapDraggingStartPos = QCursor::pos();
        RectAtEditMemoText->hide();
        m->CheckBoxMemoText->setChecked(false);
        if (!SelectionMemo->isHidden()) {
            DrawTextOrShape(SelectionMemo);
            processPendingEvents();
        }
        if (!SelectionMemoShape->isHidden()) {
            DrawTextOrShape(SelectionMemoShape);
            processPendingEvents();
        }
        if (!ImgCapture->isHidden()) {
            ImgCapture->hide();
            PanelLength->hide();
            PanelShukushaku2->hide();
        }
        ImgCanvas->hide();
        MapDragging = true;
        Timer1->stop();
        VertualMouseUp = true;
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            platform::buttonUp(x11->display(), platform::MouseButton::Left);
            platform::buttonDown(x11->display(), platform::MouseButton::Left);
        }
        VertualMouseUp = false;
    }
    // 2.
    if (m->MapLoading || MapDragging)
        return;
    const bool sokutei = m->RadioButtonSokutei->isChecked();
    // 3. Tracing.
    if (sokutei && GettingRoadLength && m->FocusedEditLengthNo >= 0 && !(buttons & Qt::LeftButton))
        RoadTrackingStep(pos);
    // 4. The running length (and while paused, the snapshot) beside the pointer.
    if (sokutei) {
        if (Pause)
            ImgCapturePos = measure::ChooseImgCapturePos(pos, size(), ImgCapture->size());
        ShowRoadLength(pos + ImgCanvas->pos());
    }
    // 5. Memo drawing with the right button.
    if (m->RadioButtonMemo->isChecked() && (buttons & Qt::RightButton)) {
        if (shift & Qt::ControlModifier) {
            if (movedAtLeast3(pos, PathStartPoint))
                SizeSelectionToDrag(SelectionForCopy, pos);
            return;
        }
        if (m->CheckBoxKeshigomu->isChecked()) {
            DrawSegment(pos);
            return;
        }
        if (m->RadioButtonMemoFree->isChecked()) {
            DrawSegment(pos);
        } else if (movedAtLeast3(pos, PathStartPoint)) {
            SizeSelectionToDrag(SelectionMemoShape, pos);
            DrawRectMemoShape(pos);
        }
    }
}

void TCanvas2Form::ImgCanvasMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPointF pos) {
    TZelmar_MainForm* m = main_;
    if (!m->RadioButtonMemo->isChecked() || button != Qt::RightButton)
        return;
    if (!SelectionForCopy->isHidden()) {
        SelectionForCopy->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        m->ShowHelp(measure::HelpSelection());
        return;
    }
    if (m->IsChangeCursor)
        platform::reloadSystemCursors();
    if (m->RadioButtonMemoFree->isChecked() || m->CheckBoxKeshigomu->isChecked())
        return;
    const bool lineTool = m->RadioButtonMemoLine->isChecked() ||
                          m->RadioButtonSingleArrow->isChecked() ||
                          m->RadioButtonBothArrow->isChecked();
    if (m->CheckBoxRenzokuLine->isChecked() && lineTool) {
        DrawTextOrShape(SelectionMemoShape); // each line is committed at once
    } else {
        PathEndPoint = pos;
        if (movedAtLeast3(pos, PathStartPoint))
            m->ShowHelp(measure::HelpShape());
    }
    SelectionMemoShape->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TCanvas2Form::ImgCanvasClick() {
    TZelmar_MainForm* m = main_;
    // A button that moved too far since the press was a drag, not a click.
    const QPointF Q = mapFromGlobal(QCursor::pos());
    if (std::abs(Q.x() - OldMousePoint.x()) > 5 ||
        std::abs(Q.y() - ImgCanvas->y() - OldMousePoint.y()) > 5)
        return;
    if (m->RadioButtonMemo->isChecked() || m->RadioButtonMap->isChecked())
        return;
    if (m->FocusedEditLengthNo == -1 || m->Shukushaku == 0) {
        // The click is on the scale bar.
        if (GettingShukushaku)
            GetShukushakuEndPoint();
        else
            GetShukushakuStartPoint();
        return;
    }
    if (m->FocusedEditLengthNo < 0)
        return; // no row takes a result
    if (m->RadioButtonLine->isChecked()) {
        if (GettingLineLength) {
            m->PanelZoom->setEnabled(true);
            Timer1->stop();
            EndLineLength();
        } else {
            // goo cannot follow a zoom while the first point waits for the second.
            if (m->provider() == Provider::Goo)
                m->PanelZoom->setEnabled(false);
            Timer1->stop();
            StartLineLength();
        }
        if (!m->IsEnding)
            Timer1->start();
        return;
    }
    if (GettingRoadLength) {
        if (m->IsChangeCursor)
            platform::reloadSystemCursors();
        EndRoadLength();
        GettingRoadLength = false;
        TraceCheckpointAtEnd();
    } else {
        // The click is where the line goes on from, and where taking back returns to.
        if (Pause) {
            ResumeRoadLength();
            TraceCheckpointAtResume();
        } else {
            StartRoadLength();
            TraceCheckpointAtStart();
        }
        GettingRoadLength = true;
    }
}

void TCanvas2Form::ImgCanvasMouseEnter() {
    main_->activateWindow();
    FormActivate();
    ImgCanvas->setFocus();
}

void TCanvas2Form::ImgCanvasMouseLeave() {}

} // namespace zelmar::shell
