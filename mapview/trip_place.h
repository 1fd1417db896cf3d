#pragma once
// Where a trip goes: a random row of the place files in Data/ (moved by a few hundred metres so
// that repeated trips to one row differ), or, with "show places without houses", a random
// position far enough from the last trip's latitude and, at home, inside the band of longitudes
// that holds Japan's islands.
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace zelmar::mapview {

enum class TripKind { Abroad, Home }; // "海外旅行" (BtnTrip), "国内旅行" (BtnTripJP)

// The trips' random numbers: seeded from the clock in the program, from a fixed seed in tests.
class TripRandom {
public:
    explicit TripRandom(quint32 seed) : gen_(seed) {}
    static TripRandom fromClock();
    // A whole number from 0 to n − 1.
    int below(int n) { return static_cast<int>(gen_.bounded(n)); }

private:
    QRandomGenerator gen_;
};

// A trip's place in decimal degrees, held as single-precision floats.
struct TripPosition {
    float lat = 0;
    float lng = 0;
};

// The shortest decimal text that reads back as the same float (what the pages are given).
QString TripDegreesText(float degrees);

// The place file of a trip, in the program folder's "Data" folder, and its position fields
// (1-based, decimal degrees).
struct TripDataFile {
    QStringView relativePath;
    int latField;
    int lngField;
};
TripDataFile TripDataFileFor(TripKind kind);

// The fields of one comma-separated line; a field may be quoted with double quotes (a doubled
// quote inside stands for one).
QStringList SplitCsvLine(const QString& line);

// How far one trip to a file row may land from the row's own position, in 1/10000 degree.
inline constexpr int kTripJitterSteps = 50;
inline constexpr int kTripJitterHalf = 25;

struct TripRowResult {
    TripPosition position; // 0, 0 when the file holds only its header
    QString error;         // the message for the user; empty when a position was read
    bool ok() const { return error.isEmpty(); }
};

// A random row after the header of the place file's lines, its position moved by up to
// ±0.0025° on each axis. fileLabel names the file in the messages.
TripRowResult PickTripRow(const QStringList& lines, TripKind kind, TripRandom& random,
                          const QString& fileLabel);
// The lines of a place file's bytes: UTF-8 (a byte-order mark is dropped), ending in LF or
// CR LF; the final line break ends the last line.
QStringList TripFileLines(QByteArray bytes);
// The same from the file at path; a missing or unreadable file gives the message.
TripRowResult PickTripRowFromFile(const QString& path, TripKind kind, TripRandom& random,
                                  const QString& fileLabel);

// Messages of a trip that cannot read its place file.
QString TripFileUnreadableMessage(const QString& fileLabel);
QString TripFieldNotNumberMessage(const QString& fileLabel, int lineNumber);

// ---- random positions ("show places without houses") ----

// Two trips in a row lie at least this many degrees of latitude apart.
inline constexpr int kAbroadLatitudeGap = 30;
inline constexpr int kHomeLatitudeGap = 5;
// Positions are drawn in thousandths of a degree.
inline constexpr int kHomeLatMinK = 25000; // 25° to 46° north
inline constexpr int kHomeLatSpanK = 21000;
inline constexpr int kHomeLngMinK = 122000; // 122° to 143° east
inline constexpr int kHomeLngSpanK = 21000;
// At home the longitude lies between latitude + 97 and latitude + 106 (inclusive), the band
// that follows the islands from south-west to north-east.
inline constexpr int kHomeBandLowK = 97000;
inline constexpr int kHomeBandHighK = 106000;
// How many positions are asked for an address before the last one is taken anyway.
inline constexpr int kTripAddressTries = 11;
inline constexpr int kGooHomeAddressTries = 5;

// The latitude rounded to whole degrees, halves to even (OldLatR, OldJpLatR).
int TripRoundedLatitude(float lat);

// One random position, drawn again until its rounded latitude is far enough from
// lastRoundedLat (and, at home, until the longitude lies in the band).
TripPosition DrawTripPosition(TripKind kind, TripRandom& random, int lastRoundedLat);

// The address check of one drawn position: true when the map service knows an address there
// (or when the search is to stop).
using TripAddressCheck = std::function<bool(const TripPosition&)>;

struct TripSearchResult {
    TripPosition position;
    int roundedLat = 0; // the new OldLatR or OldJpLatR
    int tries = 0;
};

// Positions are drawn and checked until one has an address, at most maxTries of them; the last
// one is used in any case.
TripSearchResult SearchTripPosition(TripKind kind, TripRandom& random, int lastRoundedLat,
                                    int maxTries, const TripAddressCheck& hasAddress);

} // namespace zelmar::mapview
