#pragma once
// Favourite places: the record kept per favourite, the titles made from the map shown when one
// is added, and how the favourites stand in Config.ini ("MyFavorite" with the count, then one
// section per favourite). Each change reaches the file as one replacement, so a crash never
// leaves a count that disagrees with the sections.
#include "mapview/providers.h"
#include "platform/ini_file.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace zelmar::mapview {

// One favourite place.
struct FOkiniiri {
    QString Title;
    int MapNo = -1;  // 0 Google, 1 Yahoo, 2 goo, 3 own URL; -1 when missing
    QString URL;     // goo or own URL
    QString MapType; // map pages: the centre, zoom and map type
    QString Lat;
    QString Lng;
    QString Zoom;
};

inline constexpr const char* kFavoriteCountSection = "MyFavorite";
inline constexpr const char* kFavoriteCountKey = "Count";
inline constexpr QStringView kUnknownPlaceTitle = u"住所不明";
inline constexpr QStringView kGoogleTitleSuffix = u"-Googleマップ";
inline constexpr QStringView kYahooTitleSuffix = u"-Yahoo!地図";
inline constexpr QStringView kGooTitleSuffix = u"-goo地図";
inline constexpr QStringView kOwnTitleSuffix = u"-その他地図";
inline constexpr QStringView kFavoriteSaveFailedMessage = u"お気に入り地点を保存できませんでした。";
// The message with the reason on its own line.
QString FavoriteSaveFailedMessage(const QString& reason);
// Characters of a map page's address kept in a title (after the postal code on Google).
inline constexpr int kFavoriteTitleLength = 30;

// The Google page writes "?" where its address has "－".
QString GoogleTitleAsShown(QString title);

// Title of a favourite on the Google or Yahoo page from the value of its `address` element
// (label "中心地:" first; Google may put "〒" and an 8-character postal code before the place).
QString PageFavoriteTitle(MapProvider provider, const QString& addressValue);
// Title on the goo site from its centre address ("中心地: " + place).
QString GooFavoriteTitle(const QString& gooCenterAddress);
// Title on the user's own page from its source lines: the text of the first <title> line.
QString OwnPageFavoriteTitle(const QStringList& sourceLines);

// The favourite a menu item opens; a record without its provider opens nothing.
bool CanOpenFavorite(const FOkiniiri& f);

// The most favourites the program keeps: far more than anyone picks from a menu, and few enough
// that the menu and the list are built in a blink. A file that holds more is read up to this.
inline constexpr int kMaxFavorites = 1000;
// Told at start-up when the file holds more favourites than are kept.
QString FavoritesCutMessage();
// Told when a favourite is to be added beyond the bound.
QString FavoritesFullMessage();

// "MyFavorite" + index.
QString favoriteSection(int index);
// One record as stored (Google titles get "?" turned back into "－").
FOkiniiri readFavorite(const platform::IniSnapshot& ini, int index);
// The count, then that many records, but never beyond the last favourite section the file
// holds (a count that the sections do not bear out makes no empty favourites) nor beyond
// kMaxFavorites. `cut`, when given, tells whether the file holds favourites beyond that bound.
std::vector<FOkiniiri> readFavorites(const platform::IniSnapshot& ini, bool* cut = nullptr);

// The seven keys of section "MyFavorite" + index.
std::vector<platform::IniEdit> favoriteEdits(int index, const FOkiniiri& f);
// Each returns false (the ini's lastError says why) when the file could not be written; the
// file is then as it was.
// The last of `all` was just added: the new count and every section, so that a favourite whose
// own save failed (a full disk) is in the file again once a save succeeds.
bool saveAddedFavorite(platform::IniFile& ini, const std::vector<FOkiniiri>& all);
bool saveFavoriteTitle(platform::IniFile& ini, int index, const QString& title);
// After a deletion: the new count, every remaining record in order, and the section that was
// the last one erased.
bool saveFavoritesAfterDelete(platform::IniFile& ini, const std::vector<FOkiniiri>& remaining);

} // namespace zelmar::mapview
