#include "measure/geodesic_length.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelmar::measure {
namespace {

using route::GeoPoint;
using route::LegTrace;

// References from GeographicLib's own tool, not from our code:
//   GeodSolve -i -e 6378137 1/298.257222101 -p 9 (input: lat1 lon1 lat2 lon2; s12 in metres).
struct Reference {
    const char* name;
    GeoPoint a, b;
    double s12;
};
const Reference kReferences[] = {
    {"Tokyo station to Shinjuku", {35.681236, 139.767125}, {35.690921, 139.700258}, 6147.426547805},
    {"100 km north from 35 N", {35, 139}, {35.9, 139}, 99853.961291774},
    {"1000 km north from 35 N", {35, 139}, {44, 139}, 999229.468006980},
    {"a quarter of the equator", {0, 0}, {0, 90}, 10018754.171394622},
    {"pole to pole", {-90, 0}, {90, 0}, 20003931.458460927},
    {"nearly antipodal on the equator", {0, 0}, {0.5, 179.5}, 19936288.578833293},
    {"nearly antipodal across the equator", {-30, 0}, {29.9, 179.8}, 19989832.827457160},
    {"nearly antipodal, west to east", {41.8, -87.6}, {-41.7, 92.3}, 19992113.808953546},
    {"across the antimeridian eastwards", {35, 179.9}, {35.1, -179.9}, 21354.515870262},
    {"across the antimeridian, longitude past 180", {35, 179.9}, {35.1, 180.1}, 21354.515870262},
    {"across the antimeridian westwards, south",
     {-16.5, -179.95},
     {-16.6, 179.95},
     15375.087837779},
    {"Tokyo to Los Angeles", {35.681236, 139.767125}, {33.9425, -118.408056}, 8824307.017201899},
    {"one point twice", {51.4778, -0.0015}, {51.4778, -0.0015}, 0},
};
// GeodSolve prints to the nanometre; a micrometre leaves room for the last digit of the
// longest lines.
constexpr double kAgreementMetres = 1e-6;

TEST(GeodesicLength, AgreesWithGeodSolveOnGrs80) {
    double worst = 0;
    for (const Reference& r : kReferences) {
        SCOPED_TRACE(r.name);
        const double s = GeodesicMetres(r.a, r.b);
        EXPECT_NEAR(s, r.s12, kAgreementMetres);
        // The way back is as long.
        EXPECT_NEAR(GeodesicMetres(r.b, r.a), r.s12, kAgreementMetres);
        worst = std::max(worst, std::abs(s - r.s12));
    }
    RecordProperty("worst_difference_metres", std::to_string(worst));
}

TEST(GeodesicLength, TraceIsTheSumOfItsSegments) {
    struct Row {
        const char* name;
        LegTrace trace;
        double metres;
    };
    // The segments' references above, joined end to end.
    const Row rows[] = {
        {"no point", {}, 0},
        {"one point", {{35, 139}}, 0},
        {"1000 km north in one segment", {{35, 139}, {44, 139}}, 999229.468006980},
        {"there and back across the antimeridian",
         {{35, 179.9}, {35.1, -179.9}, {35, 179.9}},
         2 * 21354.515870262},
        {"a point repeated adds nothing",
         {{35, 139}, {35, 139}, {35.9, 139}, {35.9, 139}},
         99853.961291774},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(TraceMetres(r.trace), r.metres, 2 * kAgreementMetres);
        TraceLength running;
        EXPECT_NEAR(running.metres(r.trace), r.metres, 2 * kAgreementMetres);
    }
}

// The running length follows a trace that grows, is cut back to an earlier size (a part taken
// back) and grows again along another way, and a trace begun anew: each time it equals the
// whole sum of the trace as it stands.
TEST(GeodesicLength, RunningLengthFollowsGrowthCutsAndNewTraces) {
    LegTrace trace;
    TraceLength running;
    for (int i = 0; i <= 90; ++i) {
        trace.push_back({35 + i * 0.1, 139 + (i % 2) * 0.01});
        ASSERT_DOUBLE_EQ(running.metres(trace), TraceMetres(trace)) << "after point " << i;
    }
    trace.resize(40); // taken back to a click
    EXPECT_DOUBLE_EQ(running.metres(trace), TraceMetres(trace));
    for (int i = 0; i < 20; ++i)
        trace.push_back({38.9 - i * 0.05, 139.5});
    EXPECT_DOUBLE_EQ(running.metres(trace), TraceMetres(trace));
    // Taken back and then as many other points as were taken: same size, other points.
    trace.resize(50);
    for (int i = 0; i < 10; ++i)
        trace.push_back({36 + i * 0.2, 140});
    EXPECT_DOUBLE_EQ(running.metres(trace), TraceMetres(trace));
    // A new leg.
    trace = {{-16.5, -179.95}, {-16.6, 179.95}};
    EXPECT_NEAR(running.metres(trace), 15375.087837779, kAgreementMetres);
    trace.clear();
    EXPECT_EQ(running.metres(trace), 0);
}

} // namespace
} // namespace zelmar::measure
