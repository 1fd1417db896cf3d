#include "overlay/memo_stroke.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelmar::overlay {

namespace {

// The pixels around a step's line that its round ends and smoothed edges can reach.
QRect stepArea(QPointF from, QPointF to, int width) {
    const int margin = width / 2 + 2;
    return QRectF(from, to).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

// The pixels of srcRect (which may reach beyond src) as an image of its size; what lies beyond
// src is left fully transparent.
QImage pixelsOf(const QImage& src, const QRect& srcRect) {
    QImage out(srcRect.size(), kBitmapFormat);
    out.fill(0u);
    CopyPixels(out, QPoint(0, 0), src, srcRect);
    return out;
}

} // namespace

int StrokeThreshold(int lineWidth) {
    return std::min(lineWidth, kMaxStrokeThreshold);
}

QRect EraserSquare(QPointF P) {
    const int half = kEraserSize / 2;
    return {NearestPixel(P.x()) - half, NearestPixel(P.y()) - half, kEraserSize, kEraserSize};
}

void StrokeCover::Reset() {
    active_ = false;
    area_ = QRect();
    mask_ = QImage();
    viewUnder_ = QImage();
    rootUnder_ = QImage();
}

bool StrokeCover::continues(const OverlayBitmaps& b, QPointF from, const MemoPen& pen) const {
    // The bitmaps' keys change whenever anything writes to them: the pixels kept from beneath
    // are then no longer what lies beneath.
    return active_ && from == end_ && pen.colour == pen_.colour && pen.width == pen_.width &&
           b.GentenPixel() == genten_ && b.View.cacheKey() == viewKey_ &&
           b.RootBTM.cacheKey() == rootKey_;
}

void StrokeCover::cover(const OverlayBitmaps& b, const QRect& area) {
    if (area_.contains(area))
        return;
    // Grown generously, so that a long stroke is not copied again at every step.
    QRect grown = area_.isNull() ? area : (area_ | area);
    const int mx = std::max(64, grown.width() / 2);
    const int my = std::max(64, grown.height() / 2);
    grown.adjust(-mx, -my, mx, my);

    QImage mask(grown.size(), QImage::Format_Alpha8);
    mask.fill(0);
    // Beneath the new part: the bitmaps as they are now, as the stroke has not reached it yet.
    QImage viewUnder = pixelsOf(b.View, grown);
    QImage rootUnder = pixelsOf(b.RootBTM, grown.translated(genten_));
    if (!area_.isNull()) {
        const QPoint at = area_.topLeft() - grown.topLeft();
        CopyPixels(viewUnder, at, viewUnder_);
        CopyPixels(rootUnder, at, rootUnder_);
        for (int y = 0; y < mask_.height(); ++y)
            std::memcpy(mask.scanLine(at.y() + y) + at.x(), mask_.constScanLine(y),
                        static_cast<std::size_t>(mask_.width()));
    }
    area_ = grown;
    mask_ = std::move(mask);
    viewUnder_ = std::move(viewUnder);
    rootUnder_ = std::move(rootUnder);
}

void StrokeCover::Step(OverlayBitmaps& b, QPointF from, QPointF to, const MemoPen& pen) {
    if (!continues(b, from, pen)) {
        Reset();
        active_ = true;
        pen_ = pen;
        genten_ = b.GentenPixel();
    }
    const QRect seg = stepArea(from, to, pen.width);
    cover(b, seg);

    // The step's own cover, opaque; the stroke's cover is the larger of the two at each pixel.
    QImage layer(seg.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(0u);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.translate(-seg.topLeft());
        p.drawLine(from, to);
    }
    const QRect view = b.View.rect();
    const QRect root = b.RootBTM.rect();
    const int alpha = qAlpha(pen.colour);
    for (int y = 0; y < seg.height(); ++y) {
        const int vy = seg.top() + y;
        const int ay = vy - area_.top();
        const QRgb* step = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        uchar* covered = mask_.scanLine(ay) + (seg.left() - area_.left());
        const QRgb* viewUnder = reinterpret_cast<const QRgb*>(viewUnder_.constScanLine(ay));
        const QRgb* rootUnder = reinterpret_cast<const QRgb*>(rootUnder_.constScanLine(ay));
        for (int x = 0; x < seg.width(); ++x) {
            const int c = qAlpha(step[x]);
            if (c <= covered[x])
                continue; // covered as much already: tinted once
            covered[x] = static_cast<uchar>(c);
            const QRgb tint = (pen.colour & 0x00FFFFFFu) | (QRgb((alpha * c + 127) / 255) << 24);
            const QPoint v(seg.left() + x, vy);
            const int ax = v.x() - area_.left();
            if (view.contains(v))
                reinterpret_cast<QRgb*>(b.View.scanLine(v.y()))[v.x()] =
                    BlendOver(tint, viewUnder[ax]);
            const QPoint r = v + genten_;
            if (root.contains(r))
                reinterpret_cast<QRgb*>(b.RootBTM.scanLine(r.y()))[r.x()] =
                    BlendOver(tint, rootUnder[ax]);
        }
    }
    end_ = to;
    viewKey_ = b.View.cacheKey();
    rootKey_ = b.RootBTM.cacheKey();
}

QRect MemoStrokeStep(OverlayBitmaps& b, QPointF& last, QPointF P, const MemoPen& pen, bool eraser,
                     StrokeCover* cover) {
    const int t = StrokeThreshold(pen.width);
    if (std::abs(P.x() - last.x()) < t && std::abs(P.y() - last.y()) < t)
        return {};
    QRect touched;
    if (eraser) {
        if (cover)
            cover->Reset();
        touched = EraserSquare(P);
        if (!b.RootBTM.isNull())
            ClearRect(b.RootBTM, touched.translated(b.GentenPixel()));
        ClearRect(b.View, touched);
    } else {
        if (cover && qAlpha(pen.colour) != 255) {
            cover->Step(b, last, P, pen);
        } else {
            if (cover)
                cover->Reset();
            b.DrawRoadSegment(last, P,
                              QPen(QColor::fromRgba(pen.colour), pen.width, Qt::SolidLine,
                                   Qt::RoundCap, Qt::RoundJoin));
        }
        touched = stepArea(last, P, pen.width);
    }
    last = P;
    return touched & b.View.rect();
}

} // namespace zelmar::overlay
