// The distance service's answer is outside input: any bytes are read as its XML body, and a
// distance read is shown as the straight line's label, in metres, kilometres or yards. Beyond
// "no crash, no undefined behaviour", these rules hold:
//  - a distance read is a finite number of kilometres, not negative;
//  - it is the number written between the first line's <Distance> and </Distance>;
//  - its label is a plain fixed-point number with two decimals, whatever its size.
#include "fuzz/fuzz_check.h"
#include "measure/length_text.h"
#include "measure/line_distance.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstdint>

namespace {

using namespace zelmar::measure;

using zelmar::fuzz::check;

// The text between the tags of the first tagged line, found without the reader's own code.
std::optional<QString> taggedText(const QByteArray& body) {
    const QString text = QString::fromUtf8(body);
    const qsizetype open = text.indexOf(QStringLiteral("<Distance>"));
    if (open < 0)
        return std::nullopt;
    const qsizetype from = open + 10;
    qsizetype lineEnd = text.size();
    for (QChar c : {QLatin1Char('\r'), QLatin1Char('\n')}) {
        const qsizetype at = text.indexOf(c, from);
        if (at >= 0 && at < lineEnd)
            lineEnd = at;
    }
    const qsizetype close = text.indexOf(QStringLiteral("</Distance>"), from);
    if (close < 0 || close > lineEnd)
        return std::nullopt;
    return text.mid(from, close - from);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Labels use the system's decimal separator; the rule below expects ".".
    QLocale::setDefault(QLocale::c());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536)
        return -1;
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<long double> km = DistanceKmFromAnswer(body);
    if (!km)
        return 0;
    check(std::isfinite(static_cast<double>(*km)) && *km >= 0, "a finite distance, not negative");
    if (const std::optional<QString> tagged = taggedText(body); tagged && *km != 0) {
        bool ok = false;
        const double written = QLocale::c().toDouble(tagged->trimmed(), &ok);
        check(ok && static_cast<long double>(written) == *km, "the distance is the one written");
    }

    static const QRegularExpression fixed2(QStringLiteral("^[0-9]+\\.[0-9]{2}$"));
    const long double metres = *km * 1000;
    for (bool yard : {false, true}) {
        const LengthText label = LineLengthText(metres, yard);
        check(fixed2.match(label.number).hasMatch(), "the label is a fixed-point number");
        check(yard ? label.unit == LengthUnit::Yard : label.unit != LengthUnit::Yard,
              "the unit follows the yard setting");
    }
    return 0;
}
