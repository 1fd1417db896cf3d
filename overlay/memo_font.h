#pragma once
// The font of text memos: its style as the four bits the font dialog shows, the default family,
// and the list of installed families the dialog offers.
#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace zelmar::overlay {

enum FontStyleBit : int {
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};

int FontStyleBits(const QFont& font);
void SetFontStyleBits(QFont& font, int bits);

// The family of text memos and of the dialog's sample until the user picks another: a Japanese
// family from the fonts the program installs with.
inline const QString kMemoFontFamily = QStringLiteral("Noto Sans CJK JP");
// Size of text memos until the user picks another, in pixels.
inline constexpr int kMemoFontSize = 18;
// The memo font at start: kMemoFontFamily, kMemoFontSize pixels, no style.
QFont DefaultMemoFont();

// The families to offer, from the enumerated names in their order: names containing "@"
// (vertical-writing variants) are left out, a name already taken (exact, case-sensitive) is
// taken once, and the list is sorted case-insensitively in `locale`'s order.
QStringList FontFamilyList(const QStringList& enumerated, const QLocale& locale = QLocale());
// FontFamilyList of the families the font database reports (its private families left out).
QStringList InstalledFontFamilies();

} // namespace zelmar::overlay
