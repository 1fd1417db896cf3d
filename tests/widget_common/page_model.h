#pragma once
// A model of the map page for the scripted page: its elements follow the calls the program
// makes (zoom, map type, pan, address look-up), so that every read finds what a page would show.
#include <QString>

#include <functional>

namespace zelmar::mapview {
class FakeMapBrowser;
}

namespace zelmar::widget_common {

struct PageModel {
    bool yahoo = false; // the Yahoo! page: its zoom is one above the tiles' own
    int zoom = 14;
    QString type = QStringLiteral("roadmap");
    double lat = 35.681236;
    double lng = 139.767125;
    // The scale the page reports (D, metres that 100 pixels cover): 100, or with mercatorScale
    // the true one at the centre; none at all without reportD.
    bool mercatorScale = false;
    bool reportD = true;
    // The centre's address, shown as "中心地: …" (nothing when empty) and answered to an address
    // look-up; without it the address element is left as it is.
    std::function<QString(double lat, double lng)> place;

    // Metres that 100 pixels cover at the centre (spherical Mercator, 256-pixel tiles).
    double D() const;
    // Shows the model on the page it was installed on.
    void publish() const;
};

// The model with the address of Tokyo Station's district wherever the centre is.
struct AddressedPageModel : PageModel {
    AddressedPageModel();
};

// The page follows `model` from now on (kept by reference) and shows it at once.
void installPageModel(mapview::FakeMapBrowser* page, PageModel& model);

} // namespace zelmar::widget_common
