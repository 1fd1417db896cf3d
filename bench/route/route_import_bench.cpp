// Opening a long recorded track: a GPX of N track points (a day's logging at one point a second
// is about 90 000; the long case is a million, 44 MB) read, checked and measured on the ellipsoid,
// and the line the page gets made from it. Compare the sizes as ratios: the read should grow
// in step with the points.
#include "route/route_import.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace zelmar::route;

QByteArray longGpx(int points) {
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>long</name><trkseg>\n";
    gpx.reserve(points * 44 + 200);
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / points;
        gpx += "<trkpt lat=\"" +
               QByteArray::number(35 + t * 0.5 + 0.001 * std::sin(i / 50.0), 'f', 7) + "\" lon=\"" +
               QByteArray::number(139 + t * 0.8, 'f', 7) + "\"/>\n";
    }
    return gpx + "</trkseg></trk></gpx>\n";
}

void BM_OpenTrack(benchmark::State& state) {
    const QByteArray gpx = longGpx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const RouteImportResult r = ReadRouteBytes(gpx, QStringLiteral("long.gpx"));
        if (!r.ok() || r.route.legs.size() != 1)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(r.route.legs.front().metres);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenTrack)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DrawnLine(benchmark::State& state) {
    const RouteImportResult r =
        ReadRouteBytes(longGpx(static_cast<int>(state.range(0))), QStringLiteral("long.gpx"));
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawnLine(r.route.legs.front().points).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawnLine)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
