/*
 * Turns the two box texts into numbers and the numbers into metres per pixel. Both readers try the
 * default locale first and the C form second, and report failure as a negative value.
 * ShukushakuFrom turns that into 0, so a bad text needs no separate error path.
 */
#include "measure/shukushaku.h"

#include <QLocale>

#include <cmath>

namespace zelmar::measure {

long double ReadShukushakuM(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = t.toDouble(&ok); // the C form, e.g. typed by a test or a script
    // "inf" and "nan" parse, but no scale bar is that long.
    return ok && std::isfinite(v) ? static_cast<long double>(v) : kUnreadableBox;
}

long long ReadShukushakuP(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    long long v = QLocale().toLongLong(t, &ok);
    if (!ok)
        v = t.toLongLong(&ok);
    return ok ? v : static_cast<long long>(kUnreadableBox);
}

long double ShukushakuFrom(long double m, long long p, bool kmChecked) {
    if (!(m > 0) || p <= 0)
        return 0;
    // 0.5 with Km over 100 pixels gives 0.5 × 1000 / 100 = 5 metres per pixel.
    return m * (kmChecked ? 1000.0L : 1.0L) / static_cast<long double>(p);
}

long double ShukushakuFromBoxes(const QString& mText, const QString& pText, bool kmChecked) {
    return ShukushakuFrom(ReadShukushakuM(mText), ReadShukushakuP(pText), kmChecked);
}

QString ShukushakuCaption(const QString& mText, const QString& pText, bool kmChecked) {
    return mText + (kmChecked ? QStringLiteral("Km") : QStringLiteral("m")) + QLatin1Char('/') +
           pText + QStringLiteral("pixel");
}

std::optional<long double> ShukushakuAfterUnitChange(long double shukushaku, bool ownUrlProvider,
                                                     bool kmChecked) {
    if (!ownUrlProvider)
        return std::nullopt;
    if (shukushaku <= 0)
        return shukushaku;
    // The number in the M box stays and only its unit changes, so a scale of 5 becomes 5000 on
    // switching to Km and returns to 5 on switching to m.
    return kmChecked ? shukushaku * 1000.0L : shukushaku / 1000.0L;
}

} // namespace zelmar::measure
