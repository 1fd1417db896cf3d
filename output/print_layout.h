#pragma once
// Where the printed route table's lines and the printed map picture go on the page, in printer
// pixels, and the painting of both onto any paint device (a printer, a PDF writer).
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

class QPainter;

namespace zelmar::output {

inline constexpr int kRouteLineLeft = 200;
inline constexpr int kRouteLineTop = 200;
inline constexpr int kRouteLineStep = 150;
inline constexpr int kRouteFontPoints = 12;
// Installed with the program's Japanese fonts; fixed pitch, so that the columns padded with
// spaces line up (each kana or kanji is two Latin widths).
inline const QString kRouteFontFamily = QStringLiteral("Noto Sans Mono CJK JP");
// Printer pixels: the pages are laid out for a 600 dots-per-inch printer, so that 150 pixels
// between lines leave room for a 12-point line.
inline constexpr int kPrinterDotsPerInch = 600;

// The extra entry of the printer list that prints into a PDF file, and that file's type.
inline const QString kPrintToPdfEntry = QStringLiteral("PDFファイルに出力");
inline const QString kPdfFilter = QStringLiteral("PDFファイル(*.pdf)|*.pdf");

// Top-left corner of line i (from 0): (200, 200 + 150 i).
QPoint routeLinePosition(int i);

// The picture scaled into the page keeping its proportions, anchored top-left: full width
// unless that makes it taller than the page, then full height (Round: halves to even).
QRect fitPictureToPage(QSize picture, QSize page);

QFont routeTableFont();

// Every line on the first page, each with its text cell's top-left at its position.
void paintRouteLines(QPainter& painter, const QStringList& lines);
// The picture stretched into its fitted rectangle of a page of pageSize.
void paintMapPicture(QPainter& painter, const QImage& picture, QSize pageSize);

} // namespace zelmar::output
