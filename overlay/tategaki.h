#pragma once
// Vertical writing ("縦書き") as a horizontal strip of quarter-turned glyphs: each character is
// drawn alone, turned a quarter counter-clockwise, trimmed by 7 % of its line box at both ends
// and appended on the right. Turning the finished strip a quarter clockwise (the pending memo's
// frame stands at 90 degrees) shows the characters upright, top to bottom.
#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

namespace zelmar::overlay {

// The strip for `str` in `font` and `color` (alpha as given) on a fully transparent ground, in
// the overlay bitmap format. The long-vowel mark "ー" is written as "｜" so that it stands
// vertical once the strip is turned. A character narrower than the tallest one is centred in
// the strip's height as it stood when the character was added, so later, taller glyphs leave
// the earlier columns at the top. An empty string gives a null image.
QImage TategakiDraw(const QString& str, const QFont& font, QRgb color);

// The share of a turned glyph's width that is kept; the rest is trimmed, half on each side.
inline constexpr double kTategakiKeep = 0.86;

} // namespace zelmar::overlay
