/*
 * Keeps a list of earlier states of the overlay's pictures, and one more state while a pause is
 * marked, so that a live overlay can be put back to any of them. Follow and FollowClear repeat on
 * the copies what happens to the live bitmaps, which keeps sizes and origins comparable.
 * AbsorbPauseDrawings relies on this when it carries what was drawn since the pause into each
 * start. Images share their pixels until one side is written to, so a copy costs little at first.
 */
#include "overlay/trace_snapshots.h"

namespace zelmar::overlay {

// To be read before the live PaintRoot runs, because that call lowers the flags.
PaintRootRequest PendingRequest(const OverlayBitmaps& b) {
    return {b.MapScrooled, b.MapScrooledLengthX, b.MapScrooledLengthY, b.MapZoomed};
}

namespace {

// Only the pictures and their origin: the requests and sums belong to the live bitmaps.
OverlayBitmaps picturesOf(const OverlayBitmaps& b) {
    OverlayBitmaps copy;
    copy.View = b.View;
    copy.RootBTM = b.RootBTM;
    copy.GentenPos = b.GentenPos;
    return copy;
}

// The origin counts as well, since equal pixel positions mean the same place on the map only when
// it agrees.
bool sameSizes(const OverlayBitmaps& a, const OverlayBitmaps& b) {
    return a.View.size() == b.View.size() && a.RootBTM.size() == b.RootBTM.size() &&
           a.GentenPos == b.GentenPos;
}

} // namespace

// Changed pixels replace those in the target without blending, so erasing is carried over too;
// elsewhere the target keeps its own. Pixels are read as 32-bit values, so the images need such a
// format. On unequal sizes nothing is written.
bool CarryChanges(const QImage& before, const QImage& now, QImage& into) {
    if (before.size() != now.size() || now.size() != into.size())
        return false;
    if (before == now)
        return true; // nothing drawn: the copy keeps sharing its pixels
    for (int y = 0; y < now.height(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* n = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        QRgb* row = nullptr;
        for (int x = 0; x < now.width(); ++x) {
            if (b[x] == n[x])
                continue;
            // Asking for a writable row can detach the image from its shared pixels, so it is done
            // only for a row that has a change.
            if (!row)
                row = reinterpret_cast<QRgb*>(into.scanLine(y));
            row[x] = n[x];
        }
    }
    return true;
}

void TraceSnapshots::Push(const OverlayBitmaps& now) {
    starts_.push_back(picturesOf(now));
}

void TraceSnapshots::Truncate(int n) {
    // With five copies, 2 keeps the first two; a negative or too large count changes nothing.
    if (n >= 0 && n < Count())
        starts_.resize(static_cast<std::size_t>(n));
}

void TraceSnapshots::DropOldest() {
    if (!starts_.empty())
        starts_.erase(starts_.begin());
}

void TraceSnapshots::Clear() {
    starts_.clear();
    pause_ = OverlayBitmaps();
    paused_ = false;
}

// The number of copies stays the same, so indexes remain valid, but all now show the current
// picture.
void TraceSnapshots::Reset(const OverlayBitmaps& now) {
    for (OverlayBitmaps& s : starts_)
        s = picturesOf(now);
    if (paused_)
        pause_ = picturesOf(now);
}

void TraceSnapshots::MarkPause(const OverlayBitmaps& now) {
    pause_ = picturesOf(now);
    paused_ = true;
}

bool TraceSnapshots::AbsorbPauseDrawings(const OverlayBitmaps& now) {
    if (!paused_)
        return true;
    if (!sameSizes(pause_, now))
        return false;
    for (OverlayBitmaps& s : starts_) {
        // A copy that went another way than the pause (it cannot, but a wrong copy must not be
        // made worse) is left as it is.
        if (!sameSizes(s, now))
            continue;
        CarryChanges(pause_.View, now.View, s.View);
        if (!now.RootBTM.isNull())
            CarryChanges(pause_.RootBTM, now.RootBTM, s.RootBTM);
    }
    // The pause moves up to the present, so the next call carries only newer changes. This must
    // come after the loop, which still needs the old pause for comparison.
    pause_ = picturesOf(now);
    return true;
}

void TraceSnapshots::follow(OverlayBitmaps& b, const PaintRootRequest& r, long double OldShukushaku,
                            long double Shukushaku, QSize screen) {
    b.MapScrooled = r.MapScrooled;
    b.MapScrooledLengthX = r.MapScrooledLengthX;
    b.MapScrooledLengthY = r.MapScrooledLengthY;
    b.MapZoomed = r.MapZoomed;
    b.PaintRoot(OldShukushaku, Shukushaku, screen);
    // PaintRoot takes one request at a time, so a zoom that came with a drag may still be flagged
    // here; it is dropped from the copy and has to come with a later request.
    b.MapScrooled = false;
    b.MapZoomed = false;
}

void TraceSnapshots::Follow(const PaintRootRequest& request, long double OldShukushaku,
                            long double Shukushaku, QSize screen) {
    for (OverlayBitmaps& s : starts_)
        follow(s, request, OldShukushaku, Shukushaku, screen);
    if (paused_)
        follow(pause_, request, OldShukushaku, Shukushaku, screen);
}

void TraceSnapshots::FollowClear(QSize viewSize) {
    const auto clear = [viewSize](OverlayBitmaps& b) {
        // The size is set first because ImgCanvasClear gives RootBTM the size of the view.
        if (b.View.size() != viewSize)
            b.CreateView(viewSize);
        b.ImgCanvasClear();
    };
    for (OverlayBitmaps& s : starts_)
        clear(s);
    if (paused_)
        clear(pause_);
}

bool TraceSnapshots::AllFit(QSize viewSize) const {
    for (const OverlayBitmaps& s : starts_)
        if (s.View.size() != viewSize)
            return false;
    return true;
}

// Only pictures and origin are replaced; the live requests and drag sums stay. The copy remains in
// the list and can be restored again.
bool TraceSnapshots::RestoreInto(int i, OverlayBitmaps& live) const {
    if (i < 0 || i >= Count())
        return false;
    const OverlayBitmaps& s = starts_[static_cast<std::size_t>(i)];
    live.View = s.View;
    live.RootBTM = s.RootBTM;
    live.GentenPos = s.GentenPos;
    return true;
}

} // namespace zelmar::overlay
