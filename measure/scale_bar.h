#pragma once
// Setting the scale by hand from the scale bar printed on the map: the distance written on the
// bar is typed into the M box, both ends of the bar are clicked, and the pixel distance between
// the clicks goes into the pixel box. The rules here need no window.
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace zelmar::measure {

// The help line after the M box changed with the own-URL provider: ask for the bar's ends when
// the box holds a positive distance, else ask for the distance.
QString HelpAfterShukushakuM(const QString& mText);

// What the pixel box's change does to the scale. Incomplete inputs (M or P not positive, or not
// a number) give 0; complete inputs while `shukushakuNoChange` is set keep `current` once and
// clear the flag; otherwise Shukushaku = M × (1000 with "Km", 1 with "m") ÷ P.
struct PixelBoxChange {
    long double shukushaku = 0;
    bool shukushakuNoChange = false;
};
PixelBoxChange ShukushakuAfterPixelBoxChange(const QString& mText, const QString& pText,
                                             bool kmChecked, bool shukushakuNoChange,
                                             long double current);

// Where the scale caption panel goes beside the pointer (overlay coordinates): right of and
// below it with 30 pixels room, else left of it (flush) or above it (30 pixels off).
QPointF ScaleCaptionPlace(QPointF pointer, QSizeF panel, QSizeF overlay);

} // namespace zelmar::measure
