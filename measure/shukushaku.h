#pragma once
// The scale: metres covered by one screen pixel at the map's current zoom, and the two boxes
// (distance on the scale bar, its length in pixels) that describe it. 0 means unknown.
#include <QString>

#include <optional>

namespace zelmar::measure {

// Unparsable box texts read as this, which counts as not positive.
inline constexpr long double kUnreadableBox = -1;

// The real value of the M box / the integer of the P box, read in the system's number format;
// kUnreadableBox when the text is not such a number or not a finite one.
long double ReadShukushakuM(const QString& text);
long long ReadShukushakuP(const QString& text);

// Shukushaku = M × (1000 with "Km", 1 with "m") ÷ P; 0 when M or P is not positive.
long double ShukushakuFrom(long double m, long long p, bool kmChecked);
// The same from the two boxes' texts (what the pixel box's change handler computes).
long double ShukushakuFromBoxes(const QString& mText, const QString& pText, bool kmChecked);

// Extra room around the caption in the overlay's scale panel.
struct CaptionMargins {
    int mx;
    int my;
};
// After an automatic scale or scale-bar clicks.
inline constexpr CaptionMargins kCaptionMarginsAuto{20, 5};
// After the pixel box or the unit was changed by hand.
inline constexpr CaptionMargins kCaptionMarginsManual{10, 10};

// The caption ShowShukushakuCaption puts into LblShukushaku, e.g. "500m/136pixel". The panel is
// then sized to the caption's extent in the label's font plus the margins.
QString ShukushakuCaption(const QString& mText, const QString& pText, bool kmChecked);

// The unit buttons changed (RadioButtonMChange). With the own-URL provider the scale follows the
// unit by a factor of 1000 (an unknown scale stays 0) and the caption is shown again with
// kCaptionMarginsManual; with any other provider nothing happens (nullopt), because there the
// buttons are set together with a freshly computed scale.
std::optional<long double> ShukushakuAfterUnitChange(long double shukushaku, bool ownUrlProvider,
                                                     bool kmChecked);

} // namespace zelmar::measure
