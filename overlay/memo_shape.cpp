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

namespace {

// The line with its arrow heads (solid whatever the line's style), drawn by `p` with `linePen`.
void drawLineShape(QPainter& p, MemoTool tool, QPen linePen, QSizeF frame, QPointF S, QPointF P) {
    p.setPen(linePen);
    const auto [A, B] = ShapeEndPoints(S, P, frame);
    p.drawLine(A, B);
    if (tool == MemoTool::Line ||
        !(frame.width() > kArrowMinFrame || frame.height() > kArrowMinFrame))
        return;
    linePen.setStyle(Qt::SolidLine);
    p.setPen(linePen);
    auto head = [&p](QPointF from, QPointF tip) {
        if (const auto wings = ArrowHeadPoints(from, tip)) {
            p.drawLine(tip, wings->first);
            p.drawLine(tip, wings->second);
        }
    };
    head(B, A); // where the drag began
    if (tool == MemoTool::BothArrow)
        head(A, B);
}

} // namespace

void DrawRectMemoShape(QImage& bitmap, MemoTool tool, const MemoPen& pen, QSizeF frame, QPointF S,
                       QPointF P) {
    if (tool == MemoTool::Free)
        return;
    bitmap = NewClearedBitmap(FrameBitmapSize(frame));
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen shapePen = ShapePen(pen);
    p.setPen(shapePen);
    const double m = kFrameMargin;
    const QRectF inner(m, m, frame.width() - 2 * m, frame.height() - 2 * m);
    switch (tool) {
    case MemoTool::Line:
    case MemoTool::SingleArrow:
    case MemoTool::BothArrow: {
        const int alpha = qAlpha(pen.colour);
        if (alpha == 0xFF) {
            drawLineShape(p, tool, shapePen, frame, S, P);
            break;
        }
        // A translucent pen (the highlighter) tints each pixel once: the line and its heads are
        // drawn opaque into a layer of their own, laid on with the pen's alpha. Drawn one over
        // the other, the heads darkened where they meet the line.
        QImage layer(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            QPen opaque = shapePen;
            opaque.setColor(QColor::fromRgb(pen.colour | 0xFF000000u));
            drawLineShape(lp, tool, opaque, frame, S, P);
        }
        p.setOpacity(alpha / 255.0);
        p.drawImage(0, 0, layer);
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
