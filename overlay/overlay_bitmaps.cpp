/*
 * Keeps drawings in two images, View and the larger RootBTM, where view pixel p lies at p plus the
 * rounded GentenPos. Drawing goes to both through DrawOnBoth; PaintRoot takes one pending request,
 * lets scrollStep or zoomStep rebuild RootBTM and the origin, and then overwrites View from
 * RootBTM. Whatever is drawn on View alone is therefore lost at the next step unless
 * CopyViewToRoot or SetRootFromView stores it first. A null RootBTM means that there is nothing to
 * keep, and the steps are skipped.
 */
#include "overlay/overlay_bitmaps.h"

#include "measure/rounding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zelmar::overlay {

using measure::Round;
using measure::RoundOff;

namespace {

// Brings a computed side into the range of an image size before the cast to int: 0 or -5 becomes
// 1, so a bitmap is not empty.
int toSize(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 1, std::numeric_limits<int>::max() / 8));
}

// An infinite or NaN drag length counts as no drag on that axis, since it could not be rounded to
// a pixel count.
long double finiteOrZero(long double v) {
    return std::isfinite(v) ? v : 0;
}

} // namespace

QPoint OverlayBitmaps::GentenPixel() const {
    return {NearestPixel(GentenPos.x()), NearestPixel(GentenPos.y())};
}

// Point and origin are rounded apart, as the drawings are. With 10.4 and an origin of 2.4 this
// gives 10 + 2 = 12, whereas rounding the sum 12.8 would start the fill one pixel off.
QPoint OverlayBitmaps::RootFillStart(QPointF viewPoint) const {
    return QPoint(RoundedPixel(viewPoint.x()), RoundedPixel(viewPoint.y())) + GentenPixel();
}

void OverlayBitmaps::CreateView(QSize size) {
    View = NewClearedBitmap(size);
}

void OverlayBitmaps::CreateRootBTM() {
    // An existing bitmap keeps its drawings and its origin, so this can be called again at no risk
    // to them.
    if (!RootBTM.isNull())
        return;
    RootBTM = NewClearedBitmap(View.size());
    GentenPos = {};
}

void OverlayBitmaps::CopyViewToRoot() {
    if (RootBTM.isNull())
        return;
    CopyPixels(RootBTM, GentenPixel(), View);
}

void OverlayBitmaps::SetRootFromView() {
    RootBTM = View.copy();
    GentenPos = {};
}

// The callback runs once per bitmap, each time with a new painter in its default state. It must
// set up the pen and hints itself and must not change state that the second run depends on.
void OverlayBitmaps::DrawOnBoth(const std::function<void(QPainter&)>& draw) {
    {
        QPainter p(&View);
        draw(p);
    }
    if (RootBTM.isNull())
        return;
    QPainter p(&RootBTM);
    p.translate(GentenPixel());
    draw(p);
}

void OverlayBitmaps::DrawRoadSegment(QPointF from, QPointF to, const QPen& pen) {
    DrawOnBoth([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        p.drawLine(from, to);
    });
}

PaintRootStep OverlayBitmaps::PaintRoot(long double OldShukushaku, long double Shukushaku,
                                        QSize screen, const std::function<void()>& letEventsRun) {
    // A drag returns before the zoom is looked at, so when both are pending the zoom waits for the
    // next call. The flag goes down even without a RootBTM; otherwise an old drag would shift a
    // bitmap created later.
    if (MapScrooled) {
        MapScrooled = false;
        // Without a route bitmap there is nothing drawn to keep on the map.
        if (RootBTM.isNull())
            return PaintRootStep::None;
        scrollStep(screen);
        return PaintRootStep::Scroll;
    }
    if (MapZoomed) {
        MapZoomed = false;
        if (RootBTM.isNull())
            return PaintRootStep::None;
        return zoomStep(OldShukushaku, Shukushaku, screen, letEventsRun);
    }
    return PaintRootStep::None;
}

void OverlayBitmaps::scrollStep(QSize screen) {
    const long double dx = finiteOrZero(MapScrooledLengthX);
    const long double dy = finiteOrZero(MapScrooledLengthY);
    const int W = RootBTM.width();
    const int H = RootBTM.height();

    // Content moved right/down lands further into a larger bitmap; content moved left/up stays
    // where it is and the origin moves instead.
    long double left = 0;
    long double top = 0;
    long double gx = GentenPos.x();
    long double gy = GentenPos.y();
    // A drag of +30 on a width of 1000 gives 1030 with the old content pasted at 30 and the origin
    // unchanged; -30 also gives 1030, with the content at 0 and the origin 30 further right.
    // Either way the view shows the content moved by 30.
    if (dx > 0)
        left = dx;
    else
        gx -= dx;
    if (dy > 0)
        top = dy;
    else
        gy -= dy;
    std::int64_t newW = W + std::llabs(Round(dx));
    std::int64_t newH = H + std::llabs(Round(dy));

    // Keep memory bounded: beyond the cap, crop around the view.
    const std::int64_t capW =
        std::int64_t{kMaxRouteScreens} * std::max(screen.width(), View.width());
    const std::int64_t capH =
        std::int64_t{kMaxRouteScreens} * std::max(screen.height(), View.height());
    std::int64_t cropX = 0;
    std::int64_t cropY = 0;
    // With a view of 1000, a cap of 3000, a new width of 3600 and an origin of 1300, the crop
    // starts at 1300 - 1000 = 300, which leaves 1000 pixels on both sides of the view. The clamp
    // keeps the crop inside the bitmap when the view is near an edge.
    if (newW > capW) {
        cropX = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::floor(gx + (View.width() - capW) / 2.0L)), 0,
            newW - capW);
        newW = capW;
    }
    if (newH > capH) {
        cropY = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::floor(gy + (View.height() - capH) / 2.0L)), 0,
            newH - capH);
        newH = capH;
    }

    // Growing and cropping are one paste: the crop is taken off the paste position, which may
    // become negative, and off the origin below, so both stay in step.
    RootBTM =
        NewBitmapAround(toSize(newW), toSize(newH),
                        QPoint(NearestPixel(left - cropX), NearestPixel(top - cropY)), RootBTM);
    GentenPos = QPointF(static_cast<double>(gx - cropX), static_cast<double>(gy - cropY));
    redrawView();
}

PaintRootStep OverlayBitmaps::zoomStep(long double OldShukushaku, long double Shukushaku,
                                       QSize screen, const std::function<void()>& letEventsRun) {
    const long double k = ZoomFactor(OldShukushaku, Shukushaku);
    const long double Wv = View.width();
    const long double Hv = View.height();
    const long double maxW = 2.0L * screen.width();
    const long double maxH = 2.0L * screen.height();

    // Too far in to follow (or a zero factor, which would shrink everything to nothing).
    if (Wv * k > maxW || Hv * k > maxH || k == 0) {
        ImgCanvasClear();
        return PaintRootStep::ZoomDropped;
    }

    long double gx = GentenPos.x();
    long double gy = GentenPos.y();
    // For a scale that is not positive, the bitmap and origin are left unscaled and only the
    // coverage checks below apply.
    if (Shukushaku > 0) {
        const double Wr = RootBTM.width() * static_cast<double>(k);
        const double Hr = RootBTM.height() * static_cast<double>(k);
        if (Wr <= maxW && Hr <= maxH) {
            // The whole route bitmap is rescaled.
            const QImage copy = RootBTM;
            const int newW = toSize(RoundOff(Wr));
            const int newH = toSize(RoundOff(Hr));
            QRectF target(0, 0, newW, newH);
            if (copy.width() >= newW && copy.height() >= newH) {
                // Shrinking: fitted into the new size keeping its aspect ratio, centred.
                const double s =
                    std::min(double(newW) / copy.width(), double(newH) / copy.height());
                const double w = copy.width() * s;
                const double h = copy.height() * s;
                target = QRectF((newW - w) / 2, (newH - h) / 2, w, h);
            }
            RootBTM = ScaledBitmap(QSize(newW, newH), target, copy);
            // Scale about the view centre.
            gx = (Wv * k - Wv) / 2 + k * gx;
            // The view centre stays put: with a view of 1000, k = 2 and an origin of 100, the
            // centre 600 moves to 1200, and the new origin is 500 + 200 = 700, again 500 before
            // it.
            gy = (Hv * k - Hv) / 2 + k * gy;
        } else {
            // Too large as a whole: only what is visible is kept.
            const QSize size(toSize(RoundOff(Wv * k)), toSize(RoundOff(Hv * k)));
            if (letEventsRun)
                letEventsRun();
            QImage fresh = ScaledBitmap(size, QRectF(QPointF(0, 0), size), View);
            if (letEventsRun)
                letEventsRun();
            // RootBTM is replaced only after the second event run, so the old bitmap is still
            // whole while events are handled. The new one holds the scaled view alone, hence an
            // origin without the old offset.
            RootBTM = std::move(fresh);
            gx = (Wv * k - Wv) / 2;
            gy = (Hv * k - Hv) / 2;
        }
    }

    // The origin must not be negative: grow on the left and/or top.
    if (gx < 0 || gy < 0) {
        const long double w = RootBTM.width();
        const long double h = RootBTM.height();
        const int newW = gx < 0 ? toSize(Round(w - gx)) : RootBTM.width();
        const int newH = gy < 0 ? toSize(Round(h - gy)) : RootBTM.height();
        RootBTM = NewBitmapAround(
            newW, newH, QPoint(gx < 0 ? NearestPixel(-gx) : 0, gy < 0 ? NearestPixel(-gy) : 0),
            RootBTM);
        gx = std::max(gx, 0.0L);
        gy = std::max(gy, 0.0L);
    }

    // RootBTM must cover the view.
    const bool narrow = RootBTM.width() - gx < Wv;
    const bool low = RootBTM.height() - gy < Hv;
    if (narrow || low) {
        // The extra pixel covers an origin that is rounded up: at 0.5 the view of 1000 starts at
        // pixel 1 and needs a width of 1001.
        const int newW = narrow ? toSize(Round(Wv + gx) + 1) : RootBTM.width();
        const int newH = low ? toSize(Round(Hv + gy) + 1) : RootBTM.height();
        RootBTM = NewBitmapAround(newW, newH, QPoint(0, 0), RootBTM);
    }

    GentenPos = QPointF(static_cast<double>(gx), static_cast<double>(gy));
    redrawView();
    return PaintRootStep::Zoom;
}

void OverlayBitmaps::redrawView() {
    const QRect from(GentenPixel(), View.size());
    // View pixels outside RootBTM have no source to be copied from, so the old picture is wiped
    // first.
    if (!RootBTM.rect().contains(from))
        ClearBitmap(View);
    CopyPixels(View, QPoint(0, 0), RootBTM, from);
}

void OverlayBitmaps::ImgCanvasClear() {
    ClearBitmap(View);
    // A null RootBTM stays null, so clearing does not create the route bitmap early.
    if (!RootBTM.isNull())
        RootBTM = NewClearedBitmap(View.size());
    GentenPos = {};
    TotalMapScrooledLengthX = 0;
    TotalMapScrooledLengthY = 0;
}

} // namespace zelmar::overlay
