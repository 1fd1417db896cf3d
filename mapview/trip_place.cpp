/*
 * Chooses where a trip lands, in one of two ways. PickTripRowFromFile reads a place file,
 * TripFileLines cuts it into lines, and PickTripRow takes one row, parses its two degree fields
 * and shifts them slightly. SearchTripPosition instead draws random positions until the caller's
 * check accepts one or the tries run out. Both ways take their numbers from the caller's
 * TripRandom, so the order of the draws decides which place a given seed leads to.
 */
#include "mapview/trip_place.h"

#include "measure/rounding.h"
#include "platform/regular_file.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zelmar::mapview {

namespace {

constexpr double kMaxLatitude = 90;
constexpr double kMaxLongitude = 180;
// The place files hold a few thousand short rows.
constexpr qint64 kMaxTripFileBytes = qint64{64} << 20;

// A position field as a number of degrees within ±limit; empty text, "nan", "inf" and numbers
// beyond the limit (no place on the earth) are none.
std::optional<double> degreesField(const QStringList& fields, int oneBased, double limit) {
    // A row with too few fields counts as having no position instead of being indexed past its
    // end.
    if (oneBased < 1 || oneBased > fields.size())
        return std::nullopt;
    bool ok = false;
    const double v = fields[oneBased - 1].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > limit)
        return std::nullopt;
    return v;
}

float jittered(double degrees, TripRandom& random) {
    // below gives 0 to 49, so steps runs from 25 down to -24 and the shift from -0.0025 to +0.0024
    // degrees; 35 becomes 34.9975 at one end and 35.0024 at the other.
    const int steps = kTripJitterHalf - random.below(kTripJitterSteps);
    return static_cast<float>(degrees - steps / 10000.0);
}

} // namespace

TripRandom TripRandom::fromClock() {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Folds the upper half of the millisecond count into the lower, as the seed holds only 32
    // bits.
    return TripRandom(static_cast<quint32>(ms ^ (ms >> 32)));
}

QString TripDegreesText(float degrees) {
    char buf[32];
    // to_chars ignores the locale and writes no terminating zero, so the length has to come from
    // res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, degrees);
    return QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
}

TripDataFile TripDataFileFor(TripKind kind) {
    if (kind == TripKind::Abroad)
        return {u"Data/h2704world.csv", 8, 9};
    return {u"Data/h2604puboffice.csv", 9, 10};
}

QStringList SplitCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    // Commas count as separators only outside quotes: a,"b,""c""" gives the two fields a and
    // b,"c".
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; an empty line thus gives one empty
    // field.
    fields << field;
    return fields;
}

QString TripFileUnreadableMessage(const QString& fileLabel) {
    return QStringLiteral("旅行先のデータファイル「%1」を読み込めませんでした。").arg(fileLabel);
}

QString TripFieldNotNumberMessage(const QString& fileLabel, int lineNumber) {
    return QStringLiteral("旅行先のデータファイル「%1」の%2行目の緯度・経度が数値ではありません。")
        .arg(fileLabel)
        .arg(lineNumber);
}

TripRowResult PickTripRow(const QStringList& lines, TripKind kind, TripRandom& random,
                          const QString& fileLabel) {
    TripRowResult r;
    if (lines.size() <= 1)
        return r; // only the header: the trip goes to 0, 0
    // Skips the header at index 0: with 4 lines, below(3) gives 0 to 2 and row is 1 to 3. The size
    // check above keeps the argument of below at 1 or more.
    const int row = 1 + random.below(static_cast<int>(lines.size()) - 1);
    const TripDataFile file = TripDataFileFor(kind);
    const QStringList fields = SplitCsvLine(lines[row]);
    const std::optional<double> lat = degreesField(fields, file.latField, kMaxLatitude);
    const std::optional<double> lng = degreesField(fields, file.lngField, kMaxLongitude);
    if (!lat || !lng) {
        // row counts from 0 with the header included, so the message adds 1 to give the line
        // number an editor shows.
        r.error = TripFieldNotNumberMessage(fileLabel, row + 1);
        return r;
    }
    r.position.lat = jittered(*lat, random);
    r.position.lng = jittered(*lng, random);
    return r;
}

TripRowResult PickTripRowFromFile(const QString& path, TripKind kind, TripRandom& random,
                                  const QString& fileLabel) {
    std::optional<QByteArray> read = platform::readRegularFile(path, kMaxTripFileBytes);
    if (!read) {
        TripRowResult r;
        r.error = TripFileUnreadableMessage(fileLabel);
        return r;
    }
    return PickTripRow(TripFileLines(std::move(*read)), kind, random, fileLabel);
}

QStringList TripFileLines(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // Only one empty piece is dropped. Empty bytes split into a single empty piece, so they end up
    // as no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break ends the last line
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

int TripRoundedLatitude(float lat) {
    return static_cast<int>(measure::Round(static_cast<long double>(lat)));
}

TripPosition DrawTripPosition(TripKind kind, TripRandom& random, int lastRoundedLat) {
    // Thousandths of a degree, so the rules compare whole numbers.
    if (kind == TripKind::Abroad) {
        int latK = 0;
        // Rounds as TripRoundedLatitude does, so both sides of the gap are whole degrees. After a
        // trip at 10, only latitudes rounding to -20 or less, or to 40 or more, end the loop.
        do {
            latK = random.below(180000) - 90000;
        } while (std::abs(static_cast<int>(measure::Round(latK / 1000.0L)) - lastRoundedLat) <
                 kAbroadLatitudeGap);
        const int lngK = random.below(360000) - 180000;
        return {static_cast<float>(latK / 1000.0), static_cast<float>(lngK / 1000.0)};
    }
    int latK = 0;
    do {
        latK = random.below(kHomeLatSpanK) + kHomeLatMinK;
    } while (std::abs(static_cast<int>(measure::Round(latK / 1000.0L)) - lastRoundedLat) <
             kHomeLatitudeGap);
    int lngK = 0;
    // Latitude 35000 allows longitudes 132000 to 141000. The largest latitude, 45999, still leaves
    // one fit, 142999; spans or band limits changed so that a latitude has none would make this
    // loop endless.
    do {
        lngK = random.below(kHomeLngSpanK) + kHomeLngMinK;
    } while (lngK < latK + kHomeBandLowK || lngK > latK + kHomeBandHighK);
    return {static_cast<float>(latK / 1000.0), static_cast<float>(lngK / 1000.0)};
}

TripSearchResult SearchTripPosition(TripKind kind, TripRandom& random, int lastRoundedLat,
                                    int maxTries, const TripAddressCheck& hasAddress) {
    TripSearchResult r;
    // At least one position is drawn whatever maxTries is. The check runs before the count is
    // compared, so the last position is checked too, though it is kept either way.
    do {
        r.position = DrawTripPosition(kind, random, lastRoundedLat);
        ++r.tries;
    } while (!hasAddress(r.position) && r.tries < maxTries);
    r.roundedLat = TripRoundedLatitude(r.position.lat);
    return r;
}

} // namespace zelmar::mapview
