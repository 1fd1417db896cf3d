// The trips' place files (Data/h2704world.csv, Data/h2604puboffice.csv) can be replaced by the
// user, so any bytes are read as one: split into lines and comma-separated fields, a random row
// picked and its position moved a little. Beyond "no crash, no undefined behaviour", these rules
// hold:
//  - a position read lies on the earth (beyond ±90° and ±180° only by the small move) and the
//    text the map pages are given reads back as the same number;
//  - a row that cannot be read gives a message naming the file; a file of only its header
//    sends the trip to 0, 0;
//  - fields quoted the CSV way split back into the same fields.
#include "fuzz/fuzz_check.h"
#include "mapview/trip_place.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>

namespace {

using namespace zelmar::mapview;

using zelmar::fuzz::check;

// The most a trip moves a row's position, with room for the float it is held in.
constexpr double kMove = kTripJitterHalf / 10000.0 + 1e-4;

void checkPick(const QStringList& lines, std::uint32_t seed) {
    const QString label = QStringLiteral("places.csv");
    for (TripKind kind : {TripKind::Abroad, TripKind::Home}) {
        TripRandom random(seed);
        const TripRowResult r = PickTripRow(lines, kind, random, label);
        if (lines.size() <= 1) {
            check(r.ok() && r.position.lat == 0 && r.position.lng == 0,
                  "a header alone sends the trip to 0, 0");
            continue;
        }
        if (!r.ok()) {
            check(r.error.contains(label), "the message names the file");
            continue;
        }
        const float lat = r.position.lat;
        const float lng = r.position.lng;
        check(std::isfinite(lat) && std::isfinite(lng), "a finite position");
        check(std::fabs(lat) <= 90 + kMove && std::fabs(lng) <= 180 + kMove,
              "a position on the earth");
        for (float v : {lat, lng}) {
            bool ok = false;
            check(TripDegreesText(v).toFloat(&ok) == v && ok,
                  "the page is given the position's own number");
        }
    }
}

QString quoted(QString field) {
    return QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

void checkFields(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        const QStringList fields = SplitCsvLine(lines[i]);
        check(!fields.isEmpty(), "a line has a field");
        if (!lines[i].contains(QLatin1Char('"')))
            check(fields.join(QLatin1Char(',')) == lines[i], "plain fields are the line's parts");
        QStringList written;
        for (const QString& f : fields)
            written << quoted(f);
        check(SplitCsvLine(written.join(QLatin1Char(','))) == fields,
              "quoted fields split back as they were");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536)
        return -1;
    const QStringList lines = TripFileLines(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
        checkPick(lines, seed * 7919 + static_cast<std::uint32_t>(size));
    checkFields(lines);
    return 0;
}
