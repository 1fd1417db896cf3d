// Measuring a road by tracing it: start, the tracking step with the direction cursors, the
// running length beside the pointer, pause with a snapshot of the stop point, resume, and the
// end that writes the leg into the route table and selects the next leg.
#include "mapview/map_browser.h"
#include "measure/help_texts.h"
#include "measure/length_text.h"
#include "measure/move_length.h"
#include "measure/road_rules.h"
#include "measure/rounding.h"
#include "overlay/bitmap_ops.h"
#include "overlay/pause_snapshot.h"
#include "platform/message_box.h"
#include "platform/screen_capture.h"
#include "platform/system_cursor.h"
#include "shell/canvas2_form.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "shell/wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zelmar::shell {

namespace {

// Pixel lengths beyond this are taken as a broken count and started again.
constexpr long double kMaxMoveLength = 3.4e37L;

// The page's time to take the title and then the click: 20 rounds of 10 ms, in the event loop.
constexpr unsigned kYahooTitleSettleMs = 200;

QString withMapOpHelp(const QString& help, Provider p) {
    return measure::WithMapOpHelp(help, p == Provider::Goo || p == Provider::Other);
}

} // namespace

void TCanvas2Form::SetDirectionCursor() {
    if (!main_->IsChangeCursor)
        return;
    const QString file = main_->DirectionCursorPath(IdoHoko, main_->MeasuredLeg());
    if (!file.isEmpty())
        platform::setSystemCursorFromFile(file);
}

void TCanvas2Form::SetRouteMarker(int kind) {
    TZelmar_MainForm* m = main_;
    const Provider p = m->provider();
    if ((p != Provider::Google && p != Provider::Yahoo) || !m->WebBrowser1)
        return;
    const QString t = measure::RouteMarkerText(static_cast<measure::RouteMarker>(kind),
                                               m->FocusedEditLengthNo, PauseCount);
    if (static_cast<measure::RouteMarker>(kind) == measure::RouteMarker::Via) {
        // Taking the pause back removes this very mark, whatever row is the target by then.
        viaMarks_.resize(std::max(PauseCount - 1, 0));
        viaMarks_.append(t);
    }
    const QPoint pointer = QCursor::pos();
    if (p == Provider::Google) {
        // The pointer in pixels of the page's map element.
        const QPoint overlay = screenPos();
        const auto x =
            measure::Round(static_cast<long double>(pointer.x()) - overlay.x() - Map_Left);
        const auto y =
            measure::Round(static_cast<long double>(pointer.y()) - overlay.y() - Map_Top);
        m->WebBrowser1->CallJS(QStringLiteral("SetStart_EndMarker"),
                               {t, static_cast<qlonglong>(x), static_cast<qlonglong>(y)});
    } else {
        // The Yahoo page puts the titled label where it is clicked next.
        m->WebBrowser1->CallJS(QStringLiteral("SetTitle"), {t});
        shell::Wait(kYahooTitleSettleMs, m->IsEnding);
        VartualClick = true;
        ImgCanvas->hide();
        m->PointClick(pointer);
        shell::Wait(kYahooTitleSettleMs, m->IsEnding);
        ImgCanvas->show();
        VartualClick = false;
        FormActivate();
    }
    m->BtnDelMarker->setEnabled(true);
}

void TCanvas2Form::StartRoadLength() {
    TZelmar_MainForm* m = main_;
    if (m->CheckBoxShowRoadLine->isChecked())
        ImgCanvasClear(); // the previous route goes
    m->LockMapForTracing(true, true);
    SetDirectionCursor();
    CursorPos = QCursor::pos();
    MoveLength = 0;
    if (!BtnHide->isHidden())
        BtnHide->click(); // closes a straight-line result
    LblLength->setText(QStringLiteral("0"));
    sizePanelToText(PanelLength, LblLength, 20, 5);
    PanelLength->show();
    PanelLength->raise();
    PanelShukushaku2->hide();
    if (const int n = m->MeasuredLeg(); n != route::kNoRow)
        m->ResetLegLength(n);
    viaMarks_.clear();
    BeginLegTrace(OldMousePoint); // the press point starts the leg
    m->ShowHelp(measure::HelpRunning());
    SetRouteMarker(0);
}

void TCanvas2Form::RoadTrackingStep(QPointF P) {
    TZelmar_MainForm* m = main_;
    PanelLength->show();
    PanelShukushaku2->hide();
    const QPoint pointer = QCursor::pos();
    if (m->IsChangeCursor && measure::MovedEnoughToJudge(CursorPos, pointer)) {
        const measure::DirectionJudgement j = measure::JudgeDirection(CursorPos, pointer, IdoHoko);
        IdoHoko = j.idoHoko;
        if (j.changed) {
            const QString file = m->DirectionCursorPath(IdoHoko, m->MeasuredLeg());
            if (!file.isEmpty())
                platform::setSystemCursorFromFile(file);
        }
        CursorPos = pointer;
    }
    DrawSegment(P);
}

void TCanvas2Form::DrawRoadLengthSegment(QPointF P) {
    if (std::abs(P.x() - OldMousePoint.x()) < 3 && std::abs(P.y() - OldMousePoint.y()) < 3)
        return;
    if (main_->CheckBoxShowRoadLine->isChecked())
        DrawRoadSegment(OldMousePoint, P);
    MoveLength += measure::GetMoveLength(P, OldMousePoint);
    if (MoveLength > kMaxMoveLength)
        MoveLength = 0;
    OldMousePoint = P;
    AddTracePoint(P);
    TracePointAdded(P);
}

void TCanvas2Form::ShowRoadLength(QPointF xy) {
    TZelmar_MainForm* m = main_;
    if (GettingRoadLength) {
        LblLength->setText(
            measure::RunningLengthText(LegMetres(), m->Yard, m->RadioButtonKM->isChecked()).text());
        if (!Pause) {
            sizePanelToText(PanelLength, LblLength, 20, 5);
            PanelLength->show();
            PanelShukushaku2->hide();
            PanelLength->move(
                measure::RunningLengthPlace(xy, PanelLength->size(), size()).toPoint());
            PanelLength->raise();
        }
    }
    if (Pause) {
        const QPointF at = measure::ImgCapturePlace(ImgCapturePos, xy, ImgCapture->size());
        ImgCapture->move(at.toPoint());
        const int right = ImgCapture->x() + ImgCapture->width();
        PanelLength->move(right - PanelLength->width(), ImgCapture->y());
        PanelShukushaku2->move(right - PanelShukushaku2->width(),
                               ImgCapture->y() + ImgCapture->height() - PanelShukushaku2->height());
        PanelLength->show();
        PanelShukushaku2->show();
        PanelLength->raise();
        PanelShukushaku2->raise();
    }
}

void TCanvas2Form::PauseRoadLength() {
    TZelmar_MainForm* m = main_;
    Timer1->stop();
    Pause = true;
    PauseCount += 1;
    GettingRoadLength = false;
    m->LockMapForTracing(false, true); // the map may be operated in the pause
    if (m->IsChangeCursor)
        platform::reloadSystemCursors();
    RoadLength += MoveLength * m->Shukushaku;
    MoveLength = 0;
    SetRouteMarker(1);

    ShowPauseSnapshot(QCursor::pos());

    Bitmaps.CopyViewToRoot(); // the line drawn so far becomes part of the route
    m->ShowHelp(withMapOpHelp(measure::HelpPaused(), m->provider()));
    ImgCanvas->setFocus();
    Timer1->start();
}

void TCanvas2Form::ShowPauseSnapshot(QPoint centre) {
    // The screen around the stop point, to find it again after the map moved.
    const QSize s = measure::PauseSnapshotSize(PanelLength->size());
    const QRect from = measure::PauseSnapshotRect(centre, s);
    QImage snapshot = overlay::NewClearedBitmap(s);
    const QImage screen = platform::captureScreen(from);
    if (!screen.isNull())
        overlay::CopyPixels(snapshot, QPoint(0, 0), screen.convertToFormat(overlay::kBitmapFormat));
    overlay::MarkPauseSnapshot(snapshot);
    ImgCapture->Bitmap = snapshot;
    ImgCapture->resize(s);
    ImgCapture->show();
    ImgCapture->raise();
}

void TCanvas2Form::ResumeRoadLength() {
    TZelmar_MainForm* m = main_;
    m->LockMapForTracing(true, true);
    SetDirectionCursor();
    CursorPos = QCursor::pos();
    Pause = false;
    MoveLength = 0;
    // The map may have moved in the pause; the traced positions stay where they were.
    MapViewChanged();
    FollowTracedRow();
    LblLength->setText(
        measure::ResumeLengthText(LegMetres(), m->Yard, m->RadioButtonKM->isChecked()));
    sizePanelToText(PanelLength, LblLength, 20, 5);
    PanelLength->show();
    PanelShukushaku2->hide();
    ImgCapture->hide();
    if (ImgCanvas->isHidden()) {
        ImgCanvasClear();
        ImgCanvas->show();
    }
    m->ShowHelp(measure::HelpRunning());
}

void TCanvas2Form::EndRoadLength() {
    TZelmar_MainForm* m = main_;
    PauseCount = 0;
    if (m->IsChangeCursor)
        platform::reloadSystemCursors();
    m->LockMapForTracing(false, false);
    ImgCapture->hide();
    const Provider p = m->provider();
    if (p == Provider::Google || p == Provider::Yahoo)
        Bitmaps.CopyViewToRoot();
    SetRouteMarker(2);

    FollowTracedRow();
    const long double total = LegMetres();
    EndLegTrace(true);
    const int n = m->MeasuredLeg();
    if (n != route::kNoRow)
        m->ShowLegLength(n, total);
    m->Wait(300);
    if (m->IsEnding)
        return;
    m->TabControl1->setCurrentWidget(m->TabItemResult);
    m->SelectNextLeg(n);

    RoadLength = 0;
    MoveLength = 0;
    LblLength->setText(QStringLiteral("0"));
    PanelLength->hide();
    PanelShukushaku2->hide();
    m->ShowHelp(withMapOpHelp(measure::HelpClick(), p));
}

} // namespace zelmar::shell
