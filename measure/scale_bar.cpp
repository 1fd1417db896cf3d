/*
 * Handles the scale bar's boxes: it picks the help line, derives the scale through the readers and
 * formula of shukushaku.h, and places the caption panel.
 */
#include "measure/scale_bar.h"

#include "measure/help_texts.h"
#include "measure/shukushaku.h"

namespace zelmar::measure {

namespace {
constexpr int kCaptionGap = 30;
} // namespace

QString HelpAfterShukushakuM(const QString& mText) {
    return ReadShukushakuM(mText) > 0 ? HelpPixelBoxFirst() : HelpEnter();
}

PixelBoxChange ShukushakuAfterPixelBoxChange(const QString& mText, const QString& pText,
                                             bool kmChecked, bool shukushakuNoChange,
                                             long double current) {
    const long double m = ReadShukushakuM(mText);
    const long long p = ReadShukushakuP(pText);
    // Incomplete boxes hand the flag back untouched, so the one-time keep waits for the first
    // complete input.
    if (!(m > 0) || p <= 0)
        return {0, shukushakuNoChange};
    if (shukushakuNoChange)
        return {current, false};
    return {ShukushakuFrom(m, p, kmChecked), false};
}

QPointF ScaleCaptionPlace(QPointF p, QSizeF panel, QSizeF overlay) {
    // In an 800-wide overlay with a 200-wide panel, a pointer at x 600 is past the 570 limit and
    // the panel starts at 400, its right edge on the pointer.
    const double x = p.x() > overlay.width() - panel.width() - kCaptionGap ? p.x() - panel.width()
                                                                           : p.x() + kCaptionGap;
    const double y = p.y() > overlay.height() - panel.height() - kCaptionGap
                         ? p.y() - panel.height() - kCaptionGap
                         : p.y() + kCaptionGap;
    return {x, y};
}

} // namespace zelmar::measure
