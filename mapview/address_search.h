#pragma once
// Address search and markers on the two map pages: the search button steps through the matches
// of one address text; a marker without a title gets a default one.
#include <QString>
#include <QStringView>

namespace zelmar::mapview {

// BtnMoveAddress before a search of the present text, and after one: the next press asks for the
// next match.
inline constexpr QStringView kMoveAddressCaption = u"移動";
inline constexpr QStringView kNextPlaceCaption = u"次の場所";
inline constexpr QStringView kDefaultMarkerTitle = u"目的地1";

inline QString MarkerTitle(const QString& typed) {
    return typed.isEmpty() ? kDefaultMarkerTitle.toString() : typed;
}

} // namespace zelmar::mapview
