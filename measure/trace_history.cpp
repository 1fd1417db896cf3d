/*
 * Keeps a measurement as a list of stretches, the last being the one that takes new points. Start
 * opens the list, Pause and Resume close one stretch and open the next, and Undo empties the
 * latest one with points. floor_ is the lowest index Undo may reach, so whatever removes or
 * freezes stretches must keep it in step.
 */
#include "measure/trace_history.h"

namespace zelmar::measure {

void TraceHistory::Start(const TraceCheckpoint& at) {
    stretches_.clear();
    stretches_.push_back({at, {}, false});
    floor_ = 0;
}

void TraceHistory::Resume(const TraceCheckpoint& at) {
    if (!Active())
        return; // no measurement to go on with
    stretches_.back().paused = true;
    stretches_.push_back({at, {}, false});
}

void TraceHistory::DropOldest() {
    if (StretchCount() < 2)
        return;
    // Erasing shifts the indexes down by one, so floor_ follows: 2 of three stretches becomes 1 of
    // two.
    stretches_.erase(stretches_.begin());
    if (floor_ > 0)
        --floor_;
}

void TraceHistory::Pause() {
    if (Active())
        stretches_.back().paused = true;
}

void TraceHistory::AddPoint(QPointF p) {
    if (Active())
        stretches_.back().points.push_back(p);
}

void TraceHistory::Clear() {
    stretches_.clear();
    floor_ = 0;
}

bool TraceHistory::CanUndo() const {
    for (int i = StretchCount() - 1; i >= floor_; --i)
        if (!Stretch(i).points.empty())
            return true;
    return false;
}

std::optional<TraceUndo> TraceHistory::Undo(bool paused) {
    if (!CanUndo())
        return std::nullopt;
    // Stretches with nothing traced (a resume not yet moved from, or one already taken back)
    // go with the click that opened them.
    while (stretches_.back().points.empty())
        stretches_.pop_back();
    TraceStretch& last = stretches_.back();
    last.points.clear();
    last.paused = paused;
    return TraceUndo{StretchCount() - 1, last.start};
}

void TraceHistory::Freeze() {
    floor_ = StretchCount() == 0 ? 0 : StretchCount() - 1;
    if (Active())
        stretches_.back().points.clear(); // its pixels were not kept either
}

void TraceHistory::forEachPoint(const auto& move) {
    for (TraceStretch& s : stretches_) {
        // Start points move with the traced ones, so the point Undo returns still matches the map.
        s.start.point = move(s.start.point);
        for (QPointF& p : s.points)
            p = move(p);
    }
}

void TraceHistory::Shift(QPointF d) {
    forEachPoint([d](QPointF p) { return p + d; });
}

void TraceHistory::Zoom(long double k, QSizeF view) {
    // In an 800 × 600 view with k 2, the centre (400, 300) stays put and (500, 300) moves to (600,
    // 300).
    const QPointF c(view.width() / 2, view.height() / 2);
    const double f = static_cast<double>(k);
    forEachPoint([c, f](QPointF p) { return c + (p - c) * f; });
}

} // namespace zelmar::measure
