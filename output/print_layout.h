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
// Fixed pitch, so that the columns padded with spaces line up (each kana or kanji is two Latin
// widths): the route table's own font where it is installed, else the monospaced Japanese font
// installed with the program.
inline const QString kRouteFontFamily = QStringLiteral("ＭＳ　ゴシック");
// The names that font is listed under, by the writing of its space or in English.
inline const QStringList kRouteFontNames{kRouteFontFamily, QStringLiteral("ＭＳ ゴシック"),
                                         QStringLiteral("MS Gothic")};
inline const QString kRouteFontSubstitute = QStringLiteral("Noto Sans Mono CJK JP");
// Printer pixels: the pages are laid out for a 600 dots-per-inch printer, so that 150 pixels
// between lines leave room for a 12-point line; a printer set to another resolution gets the
// same places on paper.
inline constexpr int kPrinterDotsPerInch = 600;

// The extra entry of the printer list that prints into a PDF file, and that file's type.
inline const QString kPrintToPdfEntry = QStringLiteral("PDFファイルに出力");
inline const QString kPdfFilter = QStringLiteral("PDFファイル(*.pdf)|*.pdf");

// Top-left corner of line i (from 0): (200, 200 + 150 i) at 600 dots per inch, scaled to
// dotsPerInch.
QPoint routeLinePosition(int i, int dotsPerInch = kPrinterDotsPerInch);

// The picture scaled into the page keeping its proportions, anchored top-left: full width
// unless that makes it taller than the page, then full height (Round: halves to even).
QRect fitPictureToPage(QSize picture, QSize page);

// The first of kRouteFontNames among the installed families, else kRouteFontSubstitute.
QString routeTableFontFamily(const QStringList& installed);
// 12 points of routeTableFontFamily of the installed families.
QFont routeTableFont();

// Every line on the first page, each with its text cell's top-left at its position for the
// painter's device resolution.
void paintRouteLines(QPainter& painter, const QStringList& lines);
// The picture stretched into its fitted rectangle of a page of pageSize.
void paintMapPicture(QPainter& painter, const QImage& picture, QSize pageSize);

} // namespace zelmar::output
