// Loading the road-length file's lines into the table.
#include "route/road_length_file.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace zelmar::route {

namespace {

using measure::LengthUnit;

const QString kAddressPrefix = QStringLiteral("住所/地名");
const QString kHourWord = QStringLiteral("時間");
const QString kMinuteWord = QStringLiteral("分");
const QString kYardSuffix = QStringLiteral("ヤード");
const QString kKmSuffix = QStringLiteral("Km");

// No road leg is longer (a million kilometres); a hand-made file's larger number is held at
// this, like a box at its maximum, so that every later sum and text stays in range.
constexpr long double kMaxLegMetres = 1e9L;

enum LegField { kFieldRow, kFieldName, kFieldShudan, kFieldLength, kFieldHour, kLegFieldsRead };

// Blanks and control characters around a field go; anything else (an ideographic space, say)
// belongs to the text.
QString trimBlanks(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= ' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= ' ')
        --e;
    return s.mid(b, e - b);
}

std::optional<int> wholeNumber(const QString& s) {
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<int> countOf(const QString& s) {
    const std::optional<int> v = wholeNumber(trimBlanks(s));
    if (!v || *v < 0)
        return std::nullopt;
    return v;
}

// The distance as written: a plain decimal number, "." for the point.
std::optional<long double> distanceValue(const QString& s) {
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]*)?$|^\\.[0-9]+$"));
    if (!decimal.match(s).hasMatch())
        return std::nullopt;
    const QByteArray digits = s.toLatin1();
    long double v = 0;
    const auto [end, error] =
        std::from_chars(digits.constData(), digits.constData() + digits.size(), v);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<long double>::infinity(); // held at the maximum below
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return v;
}

std::optional<int> modeOfText(const QString& s) {
    for (int m = kShudanRoad; m < kShudanCount; ++m) {
        if (s == ShudanText(m))
            return m;
    }
    // Older files name the two car modes without "自動".
    if (s == QStringLiteral("車(一般道)"))
        return kShudanRoad;
    if (s == QStringLiteral("車(高速道)"))
        return kShudanHighway;
    return std::nullopt;
}

// A rest time as written: "N分", "N時間" or "N時間M分".
std::optional<long double> restHours(const QString& s) {
    const qsizetype h = s.indexOf(kHourWord);
    const qsizetype m = s.indexOf(kMinuteWord);
    if (h < 0) {
        const std::optional<int> minutes = m < 0 ? std::nullopt : countOf(s.left(m));
        if (!minutes)
            return std::nullopt;
        return *minutes / 60.0L;
    }
    const std::optional<int> hours = countOf(s.left(h));
    if (!hours)
        return std::nullopt;
    if (m < 0)
        return static_cast<long double>(*hours);
    const qsizetype from = h + kHourWord.size();
    const std::optional<int> minutes = m < from ? std::nullopt : countOf(s.mid(from, m - from));
    if (!minutes)
        return std::nullopt;
    return *hours + *minutes / 60.0L;
}

} // namespace

std::optional<StartLine> TakeStartLine(QStringList& lines) {
    if (lines.isEmpty())
        return std::nullopt;
    const QString line = lines.takeFirst();
    StartLine start{line.mid(5, 2), line.mid(8, 2), std::nullopt};
    static const QRegularExpression hhnn(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})$"));
    const QRegularExpressionMatch match = hhnn.match(trimBlanks(line.mid(5, 5)));
    if (!match.hasMatch())
        return start;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return start;
    // A hand-written "9:5" puts its digits into the boxes, never a ":".
    start.hourText = match.captured(1);
    start.minuteText = match.captured(2);
    start.time = TimeOfDay(hour, minute);
    return start;
}

std::optional<MapPart> TakeMapPart(QStringList& lines) {
    if (lines.isEmpty() || !lines.last().startsWith(kAddressPrefix))
        return std::nullopt;
    MapPart part;
    // The text after "住所/地名," (the prefix and its comma).
    part.address = lines.takeLast().mid(kAddressPrefix.size() + 1);
    if (!lines.isEmpty()) {
        // The text after "MapIndex,".
        if (const std::optional<int> n = wholeNumber(trimBlanks(lines.last().mid(9)))) {
            part.mapNo = *n;
            lines.removeLast();
        }
    }
    return part;
}

std::optional<int> LoadLegLine(RouteTable& t, const QString& line) {
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < kLegFieldsRead)
        return std::nullopt;
    for (QString& f : fields)
        f = trimBlanks(f);
    const std::optional<int> number = wholeNumber(fields[kFieldRow]);
    if (!number || *number < 1 || *number > kRowCount)
        return std::nullopt;
    const int n = *number - 1;

    t.LegName[n] = fields[kFieldName];
    if (const std::optional<int> mode = modeOfText(fields[kFieldShudan]))
        t.RowShudan[n] = *mode;

    QString number4 = fields[kFieldLength];
    LengthUnit unit = LengthUnit::M;
    long double metresPerUnit = 1;
    if (number4.endsWith(kYardSuffix)) {
        number4.chop(kYardSuffix.size());
        unit = LengthUnit::Yard;
        metresPerUnit = measure::kMetresPerYard;
    } else if (number4.endsWith(kKmSuffix)) {
        number4.chop(kKmSuffix.size());
        unit = LengthUnit::Km;
        metresPerUnit = measure::kMetresPerKm;
    } else {
        number4.chop(1);
    }
    const std::optional<long double> value = distanceValue(number4);
    if (!value)
        return std::nullopt;
    t.LengthBoxText[n] = number4;
    t.LengthTani[n] = unit;
    t.KakuteiRoadLength[n] = std::min(*value * metresPerUnit, kMaxLegMetres);
    t.Trace[n].clear(); // the file holds lengths, not positions

    t.HourBoxText[n] = fields[kFieldHour];
    if (t.RowShudan[n] == kShudanKyukei) {
        const std::optional<long double> hours = restHours(fields[kFieldHour]);
        if (!hours)
            return std::nullopt;
        t.Hours[n] = *hours;
    } else if (t.GetHours(n)) {
        t.HourBoxText[n] = t.HourText(n);
    }
    return n;
}

LegLinesResult LoadLegLines(RouteTable& t, const QStringList& lines) {
    // Into a copy: a bad line (which may come after good ones, or fail half way through its
    // own row) leaves the table as it was.
    RouteTable loaded = t;
    LegLinesResult result;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const std::optional<int> row = LoadLegLine(loaded, lines[i]);
        if (!row)
            return {false, {}, -1};
        result.named[*row] = true;
        result.lastRow = *row;
    }
    t = std::move(loaded);
    return result;
}

RouteTotals FinishLoad(RouteTable& t, const LegLinesResult& legs, bool yard, bool kmChecked) {
    for (int i = 0; i < kRowCount; ++i) {
        if (legs.named[i])
            continue;
        t.ClearRow(i, true);
        t.LengthTani[i] = LengthUnit::Km;
    }
    t.ChangeArriveTime();
    const RouteTotals totals = t.GetTotal(yard);
    for (int i = 0; i < kRowCount; ++i) {
        if (t.KakuteiRoadLength[i] > 0) {
            const measure::LengthText shown =
                measure::LegLengthText(t.KakuteiRoadLength[i], yard, kmChecked);
            t.LengthBoxText[i] = shown.number;
            t.LengthTani[i] = shown.unit;
        } else {
            t.LengthTani[i] = yard ? LengthUnit::Yard : LengthUnit::Km;
        }
    }
    // The next road measurement goes into the row after the last one loaded.
    const int next = legs.lastRow == kRowCount - 1 ? kNoRow : std::max(legs.lastRow, 0) + 1;
    t.FocusedEditLengthNo = next;
    t.OldFocusedEditLengthNo = next;
    t.SelectedNo = next;
    return totals;
}

} // namespace zelmar::route
