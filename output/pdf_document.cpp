/*
 * Paints a one-off PDF into a memory buffer through a caller's callback and hands back the bytes,
 * or an empty array if opening, beginning or ending fails.
 */
#include "output/pdf_document.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace zelmar::output {

QByteArray paintPdfDocument(const QPageLayout& layout, int dotsPerInch, const QString& title,
                            const std::function<void(QPainter&, QSize page)>& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    bool ended = false;
    {
        // The inner block destroys the painter, then the writer, before bytes is returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(dotsPerInch);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        // Uses the writer's resolution, so the size matches the painter's pixels.
        paint(painter, layout.paintRectPixels(dotsPerInch).size());
        ended = painter.end();
    }
    return ended ? bytes : QByteArray();
}

} // namespace zelmar::output
