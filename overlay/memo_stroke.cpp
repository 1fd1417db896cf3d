#include "overlay/memo_stroke.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace zelmar::overlay {

int StrokeThreshold(int lineWidth) {
    return std::min(lineWidth, kMaxStrokeThreshold);
}

QRect EraserSquare(QPointF P) {
    const int half = kEraserSize / 2;
    return {NearestPixel(P.x()) - half, NearestPixel(P.y()) - half, kEraserSize, kEraserSize};
}

QRect MemoStrokeStep(OverlayBitmaps& b, QPointF& last, QPointF P, const MemoPen& pen, bool eraser,
                     bool joinsPrevious) {
    const int t = StrokeThreshold(pen.width);
    if (std::abs(P.x() - last.x()) < t && std::abs(P.y() - last.y()) < t)
        return {};
    QRect touched;
    if (eraser) {
        touched = EraserSquare(P);
        if (!b.RootBTM.isNull())
            ClearRect(b.RootBTM, touched.translated(NearestPixel(b.GentenPos.x()),
                                                    NearestPixel(b.GentenPos.y())));
        ClearRect(b.View, touched);
    } else {
        const QPen solid(QColor::fromRgba(pen.colour), pen.width, Qt::SolidLine, Qt::RoundCap,
                         Qt::RoundJoin);
        if (joinsPrevious && qAlpha(pen.colour) != 255) {
            // A translucent pen would darken where the round end of the previous step lies under
            // this one: that disc is left out, so a stroke keeps one even tint.
            QPainterPath line(last);
            line.lineTo(P);
            QPainterPathStroker stroker(solid);
            QPainterPath disc;
            disc.addEllipse(last, pen.width / 2.0, pen.width / 2.0);
            const QPainterPath shape = stroker.createStroke(line).subtracted(disc);
            b.DrawOnBoth([&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing);
                p.fillPath(shape, solid.color());
            });
        } else {
            b.DrawRoadSegment(last, P, solid);
        }
        const int margin = pen.width / 2 + 2;
        touched =
            QRectF(last, P).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    }
    last = P;
    return touched & b.View.rect();
}

} // namespace zelmar::overlay
