/*
 * Computes where a slider's knob stands relative to its track image.
 */
#include "shell/track_bar.h"

#include "measure/rounding.h"

namespace zelmar::shell {

double creationKnobX(double imgWidth, double btnWidth, int min, int max, int value) {
    // An empty range would divide by zero; the knob's centre goes to the image's left edge.
    if (max == min)
        return -btnWidth / 2;
    return (imgWidth - btnWidth) / (max - min) * (value - min) - btnWidth / 2;
}

double zoomKnobX(double imgWidth, double btnWidth, int min, int max, int value) {
    if (max == min)
        return -btnWidth / 2;
    return imgWidth / (max - min) * value - btnWidth / 2;
}

} // namespace zelmar::shell
