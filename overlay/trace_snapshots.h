#pragma once
// The drawings as they were at the start of each traced stretch of a road measurement, so that
// taking a stretch back leaves the bitmaps exactly as if it had never been traced. The copies
// share their pixels with the live bitmaps until either is drawn on, and go through every drag,
// zoom and wipe the live bitmaps go through, so they stay on the map with them.
//
// Drawings made during a pause (memos, after switching modes) are not part of any stretch: they
// are told apart from the bitmaps as the pause left them and carried into every copy, so taking
// back a stretch never takes them away.
#include "overlay/overlay_bitmaps.h"

#include <vector>

namespace zelmar::overlay {

// A drag or zoom request as PaintRoot took it from the live bitmaps.
struct PaintRootRequest {
    bool MapScrooled = false;
    long double MapScrooledLengthX = 0;
    long double MapScrooledLengthY = 0;
    bool MapZoomed = false;
};

PaintRootRequest PendingRequest(const OverlayBitmaps& b);

class TraceSnapshots {
public:
    // The bitmaps at the start of the next stretch (stretch index = Count() - 1).
    void Push(const OverlayBitmaps& now);
    // Keeps the first n.
    void Truncate(int n);
    // The first copy goes (its stretch can no longer be taken back); the others move down.
    void DropOldest();
    void Clear();
    // Every copy (and the pause's) becomes the live bitmaps: nothing before is taken back in
    // pixels any more, and the copies fit the bitmaps again.
    void Reset(const OverlayBitmaps& now);
    int Count() const { return static_cast<int>(starts_.size()); }

    // The bitmaps as a pause left them (or as taking back in a pause left them).
    void MarkPause(const OverlayBitmaps& now);
    // Carries what was drawn since the pause into every copy. False when the live bitmaps were
    // replaced in a way the copies did not follow (another size): the copies are then no use.
    bool AbsorbPauseDrawings(const OverlayBitmaps& now);

    // The live bitmaps went through PaintRoot with `request` (taken before the call).
    void Follow(const PaintRootRequest& request, long double OldShukushaku, long double Shukushaku,
                QSize screen);
    // The live bitmaps were wiped (ImgCanvasClear), with a view of `viewSize`.
    void FollowClear(QSize viewSize);

    // Whether every copy fits live bitmaps of this view size (a resize of the overlay is not
    // followed).
    bool AllFit(QSize viewSize) const;
    // The live bitmaps become stretch i's copy; the requests and drag sums stay the live ones.
    // False (and nothing changed) when there is no such copy.
    bool RestoreInto(int i, OverlayBitmaps& live) const;

private:
    static void follow(OverlayBitmaps& b, const PaintRootRequest& r, long double OldShukushaku,
                       long double Shukushaku, QSize screen);
    std::vector<OverlayBitmaps> starts_;
    OverlayBitmaps pause_;
    bool paused_ = false;
};

// Pixels of `now` that differ from `before` replace those of `into`; all three of one size.
// Returns false (and leaves `into` alone) when the sizes differ.
bool CarryChanges(const QImage& before, const QImage& now, QImage& into);

} // namespace zelmar::overlay
