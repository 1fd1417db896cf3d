// Building the road-length file's lines from the table.
#include "route/road_length_file.h"

#include <QLocale>

#include <algorithm>

namespace zelmar::route {

namespace {

constexpr int kPaddedFields = 4; // leg name, mode, distance, time
constexpr int kDistanceField = 2;

// Characters, not bytes or UTF-16 units: the columns line up for a reader of the text.
qsizetype charCount(const QString& s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!(s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()))
            ++n;
    }
    return n;
}

QString padRight(const QString& s, qsizetype width) {
    return s + QString(std::max<qsizetype>(0, width - charCount(s)), QLatin1Char(' '));
}

QString padLeft(const QString& s, qsizetype width) {
    return QString(std::max<qsizetype>(0, width - charCount(s)), QLatin1Char(' ')) + s;
}

// Numbers in the file always have "." for the decimal point: "," separates the fields.
QString fileNumber(QString text) {
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(point, QLatin1String("."));
    return text;
}

QString twoDigits(const QString& box) {
    const QString t = box.trimmed();
    return t.size() < 2 ? QLatin1Char('0') + t : t;
}

} // namespace

bool IsRowSaved(const RouteTable& t, int n) {
    // A named leg whose box was drawn (a measured 0.00) keeps its name in the file; the empty
    // rows every box click redraws as 0.00 stay out.
    return t.RowShudan[n] == kShudanKyukei || t.KakuteiRoadLength[n] > 0 ||
           (t.LengthBoxText[n] != kEmptyLengthText && !t.LegName[n].isEmpty());
}

RoadLengthLines BuildRoadLengthLines(const RouteTable& t, const RoadLengthSheet& sheet) {
    struct Leg {
        int row;
        std::array<QString, kPaddedFields> fields;
        QString arrival;
    };
    std::vector<Leg> legs;
    std::array<qsizetype, kPaddedFields> width{};
    for (int i = 0; i < kRowCount; ++i) {
        if (!IsRowSaved(t, i))
            continue;
        QString name = t.LegName[i];
        name.replace(QLatin1Char(','), QLatin1Char('.'));
        Leg leg{i,
                {name, ShudanText(t.RowShudan[i]),
                 fileNumber(t.LengthBoxText[i]) + measure::LengthUnitText(t.LengthTani[i]),
                 t.HourBoxText[i]},
                t.ArriveTimeText(i)};
        for (int f = 0; f < kPaddedFields; ++f)
            width[f] = std::max(width[f], charCount(leg.fields[f]));
        legs.push_back(std::move(leg));
    }

    RoadLengthLines out;
    out.startHour = twoDigits(sheet.startHour);
    out.startMinute = twoDigits(sheet.startMinute);
    out.lines << QStringLiteral("出発時刻,%1:%2").arg(out.startHour, out.startMinute);
    for (const Leg& leg : legs) {
        QStringList fields{QString::number(leg.row + 1)};
        for (int f = 0; f < kPaddedFields; ++f)
            fields << (f == kDistanceField ? padLeft(leg.fields[f], width[f])
                                           : padRight(leg.fields[f], width[f]));
        fields << leg.arrival;
        out.lines << fields.join(QLatin1Char(','));
    }
    out.lines << QStringLiteral("合計,%1%2,%3")
                     .arg(fileNumber(sheet.totalLength), sheet.totalUnit, sheet.totalHour);
    if (sheet.mapNo == kMapNoGoogle || sheet.mapNo == kMapNoYahoo) {
        out.lines << QStringLiteral("MapIndex,%1").arg(sheet.mapNo);
        out.lines << QStringLiteral("住所/地名,") + sheet.address;
    }
    return out;
}

} // namespace zelmar::route
