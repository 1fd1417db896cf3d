#pragma once
// Which of the overlay's covers come back after the map picture was taken for a file or the
// printer (they are all taken away for the capture).
namespace zelmar::output {

struct MapShown {
    bool mapOperationMode = false;                    // "地図操作"
    bool google = false, goo = false, ownUrl = false; // the provider selected
    bool gooLatlonAddress = false; // the address box holds a newer goo page ("latlon")
};

struct Blinds {
    bool blind = false, blind2 = false, blind3 = false;
    bool operator==(const Blinds&) const = default;
};

// In map operation mode none (they stay hidden); otherwise the mode banner unless the map is
// the user's own page, and the covers of the page's controls as that page has them.
Blinds blindsAfterCapture(const MapShown& shown);

} // namespace zelmar::output
