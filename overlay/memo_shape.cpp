#include "overlay/memo_shape.h"

#include "overlay/bitmap_ops.h"

#include <QPainter>

#include <cmath>

namespace zelmar::overlay {

QPen ShapePen(const MemoPen& pen) {
    QPen p(QColor::fromRgba(pen.colour), pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dash patterns in pen widths already.
    if (pen.style == LineStyle::Dash)
        p.setDashPattern({3, 1});
    else if (pen.style == LineStyle::Dot)
        p.setDashPattern({1, 1});
    return p;
}

std::optional<std::pair<QPointF, QPointF>> ArrowHeadPoints(QPointF A, QPointF B) {
    const float dx = static_cast<float>(B.x() - A.x());
    const float dy = static_cast<float>(B.y() - A.y());
    const float L = std::sqrt(dx * dx + dy * dy);
    if (L == 0)
        return std::nullopt;
    const double ux = dx / L;
    const double uy = dy / L;
    return std::pair{QPointF(B.x() - kArrowSide * uy - kArrowBack * ux,
                             B.y() + kArrowSide * ux - kArrowBack * uy),
                     QPointF(B.x() + kArrowSide * uy - kArrowBack * ux,
                             B.y() - kArrowSide * ux - kArrowBack * uy)};
}

std::pair<QPointF, QPointF> ShapeEndPoints(QPointF S, QPointF P, QSizeF frame) {
    const double m = kFrameMargin;
    const double left = m, right = frame.width() - m;
    const double top = m, bottom = frame.height() - m;
    const bool rightwards = P.x() >= S.x();
    const bool downwards = P.y() >= S.y();
    const QPointF A(rightwards ? left : right, downwards ? top : bottom);
    const QPointF B(rightwards ? right : left, downwards ? bottom : top);
    return {A, B};
}

void DrawRectMemoShape(QImage& bitmap, MemoTool tool, const MemoPen& pen, QSizeF frame, QPointF S,
                       QPointF P) {
    if (tool == MemoTool::Free)
        return;
    bitmap = NewClearedBitmap(FrameBitmapSize(frame));
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen shapePen = ShapePen(pen);
    p.setPen(shapePen);
    const double m = kFrameMargin;
    const QRectF inner(m, m, frame.width() - 2 * m, frame.height() - 2 * m);
    switch (tool) {
    case MemoTool::Line:
    case MemoTool::SingleArrow:
    case MemoTool::BothArrow: {
        const auto [A, B] = ShapeEndPoints(S, P, frame);
        p.drawLine(A, B);
        if (tool == MemoTool::Line ||
            !(frame.width() > kArrowMinFrame || frame.height() > kArrowMinFrame))
            break;
        shapePen.setStyle(Qt::SolidLine);
        p.setPen(shapePen);
        auto head = [&p](QPointF from, QPointF tip) {
            if (const auto wings = ArrowHeadPoints(from, tip)) {
                p.drawLine(tip, wings->first);
                p.drawLine(tip, wings->second);
            }
        };
        head(B, A); // where the drag began
        if (tool == MemoTool::BothArrow)
            head(A, B);
        break;
    }
    case MemoTool::Ellipse:
        p.drawEllipse(inner);
        break;
    case MemoTool::Rectangle:
        p.drawRect(inner);
        break;
    case MemoTool::Free:
        break;
    }
}

} // namespace zelmar::overlay
