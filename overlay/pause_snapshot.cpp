#include "overlay/pause_snapshot.h"

#include "overlay/bitmap_ops.h"

#include <QPainter>

namespace zelmar::overlay {

void MarkPauseSnapshot(QImage& snapshot) {
    if (snapshot.isNull())
        return;
    if (snapshot.format() != kBitmapFormat)
        snapshot = snapshot.convertToFormat(kBitmapFormat);
    QPainter p(&snapshot);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(0xFF, 0, 0);
    const QPointF centre(snapshot.width() / 2.0, snapshot.height() / 2.0);
    p.setPen(QPen(red, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 5, 5);
    // A stroke of 3 centred on the edge would lose half of it outside: keep it inside.
    p.setPen(QPen(red, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(1.5, 1.5, snapshot.width() - 3.0, snapshot.height() - 3.0));
}

} // namespace zelmar::overlay
