#include "overlay/memo_stroke.h"

#include <QPainter>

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

QRect MemoStrokeStep(OverlayBitmaps& b, QPointF& last, QPointF P, const MemoPen& pen, bool eraser) {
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
        b.DrawRoadSegment(last, P, solid);
        const int margin = pen.width / 2 + 2;
        touched =
            QRectF(last, P).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    }
    last = P;
    return touched & b.View.rect();
}

} // namespace zelmar::overlay
