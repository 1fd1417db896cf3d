// The covers that come back after a map picture was saved or printed.
#include "output/capture_blinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelmar::output {
namespace {

// Runs a table of page states through blindsAfterCapture and compares the whole Blinds value each
// time, so a cover that comes back wrongly fails just as one that stays away does.
TEST(CaptureBlinds, RestoredAsThePageHasThem) {
    struct Case {
        const char* name;
        MapShown shown;
        Blinds expected;
    };
    MapShown google{.google = true};
    MapShown yahoo{};
    MapShown goo{.goo = true};
    MapShown gooLatlon{.goo = true, .gooLatlonAddress = true};
    MapShown own{.ownUrl = true};
    // With goo left false, the newer address alone brings back the second cover, while ownUrl
    // keeps the first one off.
    MapShown ownWithGooAddress{.ownUrl = true, .gooLatlonAddress = true};
    // google is set too, so the all-false result comes from mapOperationMode: without it the same
    // page gives {true, true, false}.
    MapShown googleMapMode{.mapOperationMode = true, .google = true};
    const std::vector<Case> cases{
        {"Google in memo mode", google, {true, true, false}},
        {"Yahoo!", yahoo, {true, false, false}},
        {"older goo page", goo, {true, false, true}},
        {"newer goo page", gooLatlon, {true, true, true}},
        {"own page", own, {false, false, false}},
        {"own page at a newer goo address", ownWithGooAddress, {false, true, false}},
        {"map operation mode: they stay hidden", googleMapMode, {false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blindsAfterCapture(c.shown), c.expected) << c.name;
}

} // namespace
} // namespace zelmar::output
