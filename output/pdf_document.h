#pragma once
// A print job for a PDF file, made in memory: the whole document is there before a byte of the
// file is written, so that it can be saved by the atomic writer (whole or not at all) instead of
// being written into the file page by page, where a failed write goes unnoticed.
#include <QByteArray>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace zelmar::output {

// The document painted on pages of the given layout and resolution (as the printer settings give
// them), with the title as its document name; paint gets the printable area in pixels. Empty
// when the document could not be made.
QByteArray paintPdfDocument(const QPageLayout& layout, int dotsPerInch, const QString& title,
                            const std::function<void(QPainter&, QSize page)>& paint);

} // namespace zelmar::output
