// Taking back what was traced of a road since the last click: [Backspace] or [Ctrl]+[Z] while a
// road is measured (running or paused), again and again down to the leg's start. The metres
// leave the running length, the positions leave the leg's trace, and both bitmaps return to
// what they were at the click, moved along with every drag and zoom since.
#include "mapview/map_browser.h"
#include "measure/length_text.h"
#include "measure/road_rules.h"
#include "overlay/pause_snapshot.h"
#include "platform/system_cursor.h"
#include "shell/canvas2_form.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace zelmar::shell {

namespace {

// Clicks that can be taken back: the last four, whatever came before. Each keeps a copy of the
// bitmaps (the route bitmap alone can be three screens), so with the pause's copy a measurement
// holds five copies at most.
constexpr int kMaxUndoStretches = 4;

} // namespace

std::size_t TCanvas2Form::tracedLegSize() const {
    return tracedRow_ < 0 ? 0 : main_->Route.Trace[static_cast<std::size_t>(tracedRow_)].size();
}

bool TCanvas2Form::RoadTraceOpen() const {
    return (GettingRoadLength || Pause) && TraceHist.Active();
}

bool TCanvas2Form::IsTraceUndoKey(int key, Qt::KeyboardModifiers shift) {
    const Qt::KeyboardModifiers held =
        shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    return (key == Qt::Key_Backspace && held == Qt::NoModifier) ||
           (key == Qt::Key_Z && held == Qt::ControlModifier);
}

void TCanvas2Form::TraceCheckpointAtStart() {
    TraceHist.Start({OldMousePoint, RoadLength, tracedLegSize(), PauseCount});
    TraceSnaps.Clear();
    TraceSnaps.Push(Bitmaps);
}

void TCanvas2Form::TraceCheckpointAtResume() {
    // Memos drawn in the pause stay whatever is taken back later; when the bitmaps were made
    // anew in the pause (the overlay resized), what came before can no longer be taken back.
    if (!TraceHist.Active())
        return;
    if (!TraceSnaps.AbsorbPauseDrawings(Bitmaps))
        freezeTrace();
    // Each stretch keeps a copy of the bitmaps that follows every drag and zoom: the oldest click
    // is let go as a new one comes, so a long measurement with many pauses keeps its memory
    // bounded and can still take back its last clicks.
    while (TraceHist.StretchCount() >= kMaxUndoStretches)
        TraceHist.DropOldest();
    while (TraceSnaps.Count() >= kMaxUndoStretches)
        TraceSnaps.DropOldest();
    TraceHist.Resume({OldMousePoint, RoadLength, tracedLegSize(), PauseCount});
    TraceSnaps.Push(Bitmaps);
}

void TCanvas2Form::TraceCheckpointAtPause() {
    TraceHist.Pause();
    TraceSnaps.MarkPause(Bitmaps);
}

void TCanvas2Form::TraceCheckpointAtEnd() {
    TraceHist.Clear();
    TraceSnaps.Clear();
}

void TCanvas2Form::freezeTrace() {
    TraceHist.Freeze();
    TraceSnaps.Reset(Bitmaps);
}

void TCanvas2Form::TracePointAdded(QPointF P) {
    TraceHist.AddPoint(P);
}

void TCanvas2Form::UndoRoadTrace() {
    TZelmar_MainForm* m = main_;
    if (!RoadTraceOpen()) {
        if (TraceHist.Active() && !GettingRoadLength && !Pause)
            TraceCheckpointAtEnd(); // a dropped measurement keeps nothing to take back
        return;
    }
    if (!m->RadioButtonSokutei->isChecked() || m->MeasuredLeg() == route::kNoRow || MapDragging ||
        m->MapLoading)
        return;
    if (Pause && !TraceSnaps.AbsorbPauseDrawings(Bitmaps))
        freezeTrace();
    if (!TraceSnaps.AllFit(Bitmaps.View.size()) || TraceSnaps.Count() != TraceHist.StretchCount())
        freezeTrace(); // the copies did not follow the overlay
    const std::optional<measure::TraceUndo> u = TraceHist.Undo(Pause);
    if (!u)
        return;

    // The metres and positions as they were at the click. The positions are the traced leg's,
    // wherever the target row moved in a pause (they follow it at the resume).
    RoadLength = u->at.roadLength;
    MoveLength = 0;
    if (tracedRow_ >= 0) {
        route::LegTrace& trace = m->Route.Trace[static_cast<std::size_t>(tracedRow_)];
        if (trace.size() > u->at.traceSize)
            trace.resize(u->at.traceSize);
    }
    // The via marks of the pauses taken back leave the page, by the titles they were set with
    // (the row number in them is the target's at that pause; a pause on another page set none).
    if (const Provider p = m->provider();
        (p == Provider::Google || p == Provider::Yahoo) && m->WebBrowser1) {
        for (auto k = std::min<qsizetype>(PauseCount, viaMarks_.size()); k > u->at.pauseCount; --k)
            if (const QString& mark = viaMarks_[k - 1]; !mark.isEmpty())
                m->WebBrowser1->CallJS(QStringLiteral("RemoveRouteMark"), {mark});
    }
    if (viaMarks_.size() > u->at.pauseCount)
        viaMarks_.resize(u->at.pauseCount);
    PauseCount = u->at.pauseCount;
    // The pixels as they were at the click.
    if (TraceSnaps.RestoreInto(u->stretch, Bitmaps))
        TraceSnaps.Truncate(u->stretch + 1);
    ImgCanvas->update();

    // The figure the row will get: on the ellipsoid, the length along the positions kept.
    LblLength->setText(
        measure::RunningLengthText(LegMetres(), m->Yard, m->RadioButtonKM->isChecked()).text());
    sizePanelToText(PanelLength, LblLength, 20, 5);
    const QPoint stop = u->at.point.toPoint();
    const bool stopShown = ImgCanvas->rect().contains(stop);
    if (Pause) {
        // The stop point is now where the stretch began.
        TraceSnaps.MarkPause(Bitmaps);
        // The snapshot is taken of the screen as it is now, without the old one over it.
        ImgCapture->hide();
        PanelLength->hide();
        PanelShukushaku2->hide();
        repaint();
        processPendingEvents();
        if (stopShown)
            ShowPauseSnapshot(ImgCanvas->mapToGlobal(stop));
        ShowRoadLength(mapFromGlobal(QCursor::pos()));
        return;
    }
    if (!stopShown) {
        // The line goes on from a point off the view: a pause, so that the map can be moved to
        // it and the measurement resumed there.
        Timer1->stop();
        Pause = true;
        GettingRoadLength = false;
        TraceCheckpointAtPause();
        m->LockMapForTracing(false, true);
        if (m->IsChangeCursor)
            platform::reloadSystemCursors();
        ImgCapture->hide();
        m->ShowHelp(
            measure::WithMapOpHelp(measure::HelpPaused(), m->provider() == Provider::Goo ||
                                                              m->provider() == Provider::Other));
        Timer1->start();
        return;
    }
    // The line goes on from the click's press point: the pointer is put there, so that the next
    // move does not draw (and count) a jump across the map.
    OldMousePoint = u->at.point;
    const QPoint screenStop = ImgCanvas->mapToGlobal(stop);
    QCursor::setPos(screenStop);
    CursorPos = screenStop;
    ShowRoadLength(u->at.point + ImgCanvas->pos());
}

} // namespace zelmar::shell
