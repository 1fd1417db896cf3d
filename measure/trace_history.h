#pragma once
// What a road measurement can take back while it is traced. Each click that lets the line go on
// (the start and every resume) opens a stretch; the points traced after it belong to that
// stretch until the next pause closes it. Taking back empties the last stretch that holds
// points and says where the measurement then stands: the click's press point, the metres
// committed at the click and how many positions the leg's trace held then.
//
// Points are overlay (view) pixels and follow the map the way the drawings do: a drag moves
// them by its offset, a zoom scales them about the view's centre.
#include <QPointF>
#include <QSizeF>

#include <cstddef>
#include <optional>
#include <vector>

namespace zelmar::measure {

struct TraceCheckpoint {
    QPointF point;              // the click's press point, where the line goes on from
    long double roadLength = 0; // metres committed at the click
    std::size_t traceSize = 0;  // positions in the leg's trace at the click
    int pauseCount = 0;         // pauses so far (their via marks are numbered up to it)
};

struct TraceStretch {
    TraceCheckpoint start;
    std::vector<QPointF> points; // traced points since the click, in order
    bool paused = false;         // a pause ended it
};

// Where taking back left the measurement: the stretch now last (emptied), whose start is the
// state to return to.
struct TraceUndo {
    int stretch = 0;
    TraceCheckpoint at;
};

class TraceHistory {
public:
    // A new measurement: the history holds the one open stretch from the start click.
    void Start(const TraceCheckpoint& at);
    // The measurement goes on after a pause: a new open stretch.
    void Resume(const TraceCheckpoint& at);
    // The first stretch is no longer kept (taking back then reaches down to the next click);
    // nothing happens when only the open stretch is left.
    void DropOldest();
    // A pause closes the open stretch.
    void Pause();
    // A traced point of the open stretch (the end of a counted segment).
    void AddPoint(QPointF p);
    // The measurement ended or was dropped.
    void Clear();

    bool Active() const { return !stretches_.empty(); }
    // Whether anything traced can still be taken back.
    bool CanUndo() const;
    // Takes back the last stretch that holds points, and every empty one after it. The emptied
    // stretch stays open when the measurement is running, closed when it is paused. Nothing
    // happens (and nothing is returned) when nothing can be taken back.
    std::optional<TraceUndo> Undo(bool paused);
    // What lies before the open stretch can no longer be taken back (its pixels could not be
    // kept): taking back stops at the stretches from here on.
    void Freeze();

    // The map moved by (dx, dy) view pixels under the drawing.
    void Shift(QPointF d);
    // The map zoomed by k about the centre of a view of the given size.
    void Zoom(long double k, QSizeF view);

    int StretchCount() const { return static_cast<int>(stretches_.size()); }
    const TraceStretch& Stretch(int i) const { return stretches_[static_cast<std::size_t>(i)]; }

private:
    void forEachPoint(const auto& move);
    std::vector<TraceStretch> stretches_;
    int floor_ = 0; // first stretch that can be taken back
};

} // namespace zelmar::measure
