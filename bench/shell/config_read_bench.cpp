// The settings file's reading passes at start-up (creation, then the first showing) and the
// closing's one write: on a file with a hundred favourites, and on a file of junk lines just under
// the largest size that is read at all.
#include "shell/config_ini.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zelmar;

QByteArray settingsWithFavourites(int count) {
    QByteArray out("[URL]\r\nValue=GoogleMap.html\r\n[Form]\r\nWidth=1100\r\nHeight=760\r\n"
                   "[MyFavorite]\r\nCount=" +
                   QByteArray::number(count) + "\r\n");
    // Sections are numbered from 0, so a count of 100 ends with [MyFavorite99].
    for (int i = 0; i < count; ++i)
        out += "[MyFavorite" + QByteArray::number(i) + "]\r\nTitle=" +
               QStringLiteral("東京都千代田区丸の内%1-Googleマップ").arg(i).toUtf8() +
               "\r\nMapNo=0\r\nURL=\r\nMapType=roadmap\r\nLat=35.68\r\nLng=139.76\r\nZoom=15\r\n";
    return out;
}

QByteArray junkUpToTheLimit() {
    QByteArray out = settingsWithFavourites(3);
    const QByteArray junk = QByteArray(78, 'x') + "\r\n";
    // Each junk line is 80 bytes. The loop stops when one more would pass the limit, so the file
    // ends at most 79 bytes short of it.
    while (out.size() + junk.size() <= platform::kMaxIniFileBytes)
        out += junk;
    return out;
}

// The file is written once, before the timed loop, and exists only until dir is destroyed on
// return.
void run(benchmark::State& state, const QByteArray& bytes, bool write) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Closing flushes the buffered bytes, so the code in the loop, which opens the file by its
    // path, finds all of them.
    f.close();
    for (auto _ : state) {
        if (write) {
            // A new IniFile in each pass keeps its construction in the timing. Later passes apply
            // the same edits to the file the earlier ones left.
            platform::IniFile ini(path);
            benchmark::DoNotOptimize(ini.apply(shell::closingEdits(shell::ClosingSettings{})));
        } else {
            benchmark::DoNotOptimize(shell::readCreationSettings(path));
            benchmark::DoNotOptimize(shell::readShowingSettings(path));
        }
    }
    // Counts the file once per pass, although the read case calls two readers, so compare rates
    // only between runs of the same kind.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_StartUpReads_HundredFavourites(benchmark::State& state) {
    run(state, settingsWithFavourites(100), false);
}
void BM_StartUpReads_JunkAtTheSizeLimit(benchmark::State& state) {
    run(state, junkUpToTheLimit(), false);
}
void BM_ClosingWrite_HundredFavourites(benchmark::State& state) {
    run(state, settingsWithFavourites(100), true);
}

BENCHMARK(BM_StartUpReads_HundredFavourites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpReads_JunkAtTheSizeLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosingWrite_HundredFavourites)->Unit(benchmark::kMillisecond);

} // namespace
