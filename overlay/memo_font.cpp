/*
 * Converts font styles to and from bits, makes the default memo font, and builds the family list
 * by filtering, removing duplicates and sorting.
 */
#include "overlay/memo_font.h"

#include <QCollator>
#include <QFontDatabase>
#include <QSet>

#include <algorithm>

namespace zelmar::overlay {

int FontStyleBits(const QFont& font) {
    return (font.bold() ? kFontBold : 0) | (font.italic() ? kFontItalic : 0) |
           (font.underline() ? kFontUnderline : 0) | (font.strikeOut() ? kFontStrikeOut : 0);
}

// Writes all four attributes, so a bit that is absent switches its attribute off: 9 leaves bold
// and strike-out only.
void SetFontStyleBits(QFont& font, int bits) {
    font.setBold(bits & kFontBold);
    font.setItalic(bits & kFontItalic);
    font.setUnderline(bits & kFontUnderline);
    font.setStrikeOut(bits & kFontStrikeOut);
}

QFont DefaultMemoFont() {
    QFont font(kMemoFontFamily);
    font.setPixelSize(kMemoFontSize);
    return font;
}

QStringList FontFamilyList(const QStringList& enumerated, const QLocale& locale) {
    QStringList list;
    QSet<QString> taken;
    // The set answers whether a name was taken, while the list keeps the order of arrival for the
    // sort.
    for (const QString& name : enumerated) {
        if (name.contains(QLatin1Char('@')) || taken.contains(name))
            continue;
        taken.insert(name);
        list << name;
    }
    if (list.size() > 1) {
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Names that differ only in case are both kept and compare equal; the stable sort leaves
        // them in their enumerated order.
        std::stable_sort(list.begin(), list.end(), [&collator](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
    }
    return list;
}

QStringList InstalledFontFamilies() {
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            names << family;
    }
    return FontFamilyList(names);
}

} // namespace zelmar::overlay
