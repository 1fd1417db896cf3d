/*
 * Derives the three cover flags from the page state alone, with map operation mode overriding all
 * other inputs.
 */
#include "output/capture_blinds.h"

namespace zelmar::output {

Blinds blindsAfterCapture(const MapShown& s) {
    Blinds b;
    if (s.mapOperationMode)
        return b;
    b.blind = !s.ownUrl;
    if (s.gooLatlonAddress) {
        // Set here whichever provider is selected.
        b.blind2 = true;
        b.blind3 = s.goo;
        return b;
    }
    b.blind2 = s.google;
    b.blind3 = s.goo;
    return b;
}

} // namespace zelmar::output
