#pragma once
// The highlighter ("マーカー") setting: a translucent, wide pen, and back.
#include <QRgb>

namespace zelmar::overlay {

inline constexpr QRgb kHighlighterAlpha = 0x30;
inline constexpr int kHighlighterWidth = 15;
inline constexpr int kDefaultLineWidth = 3;

// The memo colour's red, green and blue with the highlighter's alpha $30, or opaque when off.
constexpr QRgb HighlighterColour(QRgb colour, bool on) {
    return (colour & 0x00FFFFFFu) | ((on ? kHighlighterAlpha : 0xFFu) << 24);
}

// The line width the setting switches to.
constexpr int HighlighterWidth(bool on) {
    return on ? kHighlighterWidth : kDefaultLineWidth;
}

} // namespace zelmar::overlay
