/*
 * Builds titles for favourite places and moves the records between memory and the ini file.
 * Reading starts from the stored count but trusts it only as far as matching sections exist, then
 * loads one record per index through readFavorite. Saving goes the other way: favoriteEdits turns
 * a record into edits, and the add and delete paths collect these with the new count into one
 * apply call. A favourite's position in the vector is its section number, so callers must keep the
 * order in memory equal to the order in the file.
 */
#include "mapview/favourites.h"

#include "mapview/center_address.h"

#include <algorithm>

namespace zelmar::mapview {

using platform::IniEdit;
using platform::IniFile;
using platform::IniSnapshot;

namespace {

// The place starts after the page's "中心地:" label.
constexpr qsizetype kAfterLabel = kCenterLabel.size();
// "〒" and the 8-character postal code before the place on the Google page.
constexpr qsizetype kAfterPostalCode = 9;

// An empty place becomes the unknown-place text, so a title never consists of the suffix alone.
QString withSuffix(const QString& place, QStringView suffix) {
    return (place.isEmpty() ? kUnknownPlaceTitle.toString() : place) + suffix.toString();
}

// Reading and writing share these key names; changing one would orphan the values already stored
// under it.
const QString kTitle = QStringLiteral("Title");
const QString kMapNo = QStringLiteral("MapNo");
const QString kURL = QStringLiteral("URL");
const QString kMapType = QStringLiteral("MapType");
const QString kLat = QStringLiteral("Lat");
const QString kLng = QStringLiteral("Lng");
const QString kZoom = QStringLiteral("Zoom");

IniEdit countEdit(size_t count) {
    return IniEdit::write(QString::fromLatin1(kFavoriteCountSection),
                          QString::fromLatin1(kFavoriteCountKey), QString::number(count));
}

} // namespace

QString GoogleTitleAsShown(QString title) {
    return title.replace(QLatin1Char('?'), QStringLiteral("－"));
}

QString PageFavoriteTitle(MapProvider provider, const QString& addressValue) {
    const QString a = addressValue.trimmed();
    QString place;
    if (provider == MapProvider::Yahoo) {
        // The cut comes before the trim, so the space after the label uses one of the 30
        // characters. "中心地: 東京都" gives "東京都-Yahoo!地図".
        place = a.mid(kAfterLabel, kFavoriteTitleLength);
        return withSuffix(place.trimmed(), kYahooTitleSuffix);
    }
    const qsizetype postal = a.indexOf(QStringLiteral("〒"));
    // With "〒" at index 5 the place starts at index 14, behind the mark and its 8 characters.
    // Without "〒" the rest after the label is kept at full length.
    place =
        postal >= 0 ? a.mid(postal + kAfterPostalCode, kFavoriteTitleLength) : a.mid(kAfterLabel);
    return withSuffix(GoogleTitleAsShown(place).trimmed(), kGoogleTitleSuffix);
}

QString GooFavoriteTitle(const QString& gooCenterAddress) {
    // Skips the prefix with its space, so the unknown goo label gives "住所不明-goo地図".
    return gooCenterAddress.mid(kCenterLabelPrefix.size()) + kGooTitleSuffix.toString();
}

QString OwnPageFavoriteTitle(const QStringList& sourceLines) {
    static const QString open = QStringLiteral("<title>");
    static const QString close = QStringLiteral("</title>");
    QString title;
    for (const QString& line : sourceLines) {
        // The tags are matched in lower case only, and both must stand on the same line. The first
        // line with an opening tag ends the search, so a title closed on a later line leaves the
        // unknown-place text.
        const qsizetype start = line.indexOf(open);
        if (start < 0)
            continue;
        const qsizetype end = line.indexOf(close, start + open.size());
        if (end >= 0)
            title = line.mid(start + open.size(), end - start - open.size());
        break;
    }
    return withSuffix(title, kOwnTitleSuffix);
}

// The bounds follow the provider numbers 0 to 3, so the -1 that readFavorite gives for a missing
// MapNo is refused.
bool CanOpenFavorite(const FOkiniiri& f) {
    return f.MapNo >= static_cast<int>(MapProvider::Google) &&
           f.MapNo <= static_cast<int>(MapProvider::Own);
}

QString favoriteSection(int index) {
    return QString::fromLatin1(kFavoriteCountSection) + QString::number(index);
}

FOkiniiri readFavorite(const IniSnapshot& ini, int index) {
    const QString s = favoriteSection(index);
    FOkiniiri f;
    f.Title = ini.readString(s, kTitle, kUnknownPlaceTitle.toString());
    f.MapNo = ini.readInteger(s, kMapNo, -1);
    f.URL = ini.readString(s, kURL, QString());
    f.MapType = ini.readString(s, kMapType, QString());
    f.Lat = ini.readString(s, kLat, QString());
    f.Lng = ini.readString(s, kLng, QString());
    f.Zoom = ini.readString(s, kZoom, QString());
    // Runs after MapNo is read, because the title's form depends on the provider.
    if (f.MapNo == static_cast<int>(MapProvider::Google))
        f.Title = GoogleTitleAsShown(f.Title);
    return f;
}

std::vector<FOkiniiri> readFavorites(const IniSnapshot& ini, bool* cut) {
    const int count = ini.readInteger(QString::fromLatin1(kFavoriteCountSection),
                                      QString::fromLatin1(kFavoriteCountKey), 0);
    // The highest index below the count whose section is there, within the bound: the count
    // is a number from the file and sizes nothing.
    const QString prefix = QString::fromLatin1(kFavoriteCountSection);
    int records = 0;
    bool beyond = false;
    for (const QString& name : ini.readSections()) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // The bare count section leaves no digits here, so toInt fails and the section is skipped
        // below.
        const QStringView digits = QStringView(name).sliced(prefix.size());
        bool ok = false;
        const int index = digits.toInt(&ok);
        // Only the exact spelling favoriteSection gives ("MyFavorite" + decimal index).
        if (!ok || index < 0 || index >= count || digits != QString::number(index))
            continue;
        // Index 999 is the last one kept. A higher one sets the flag without raising the number of
        // records.
        if (index >= kMaxFavorites)
            beyond = true;
        else
            records = std::max(records, index + 1);
    }
    if (cut)
        *cut = beyond;
    std::vector<FOkiniiri> out;
    out.reserve(static_cast<size_t>(records));
    // Gaps are kept so that positions still match section numbers: with count 5 and sections 0 and
    // 2, three records result, and the middle one has default values.
    for (int i = 0; i < records; ++i)
        out.push_back(readFavorite(ini, i));
    return out;
}

QString FavoritesCutMessage() {
    return QStringLiteral("お気に入り地点が多すぎるため、最初の%1件だけを読み込みました。")
        .arg(kMaxFavorites);
}

QString FavoritesFullMessage() {
    return QStringLiteral("お気に入り地点は%1件までしか登録できません。"
                          "不要なものを削除してから追加してください。")
        .arg(kMaxFavorites);
}

QString FavoriteSaveFailedMessage(const QString& reason) {
    QString m = kFavoriteSaveFailedMessage.toString();
    if (!reason.isEmpty())
        m += QLatin1Char('\n') + reason;
    return m;
}

// Builds the edits without touching the file. Empty fields are written too, so a value left by the
// section's former record is overwritten.
std::vector<IniEdit> favoriteEdits(int index, const FOkiniiri& f) {
    const QString s = favoriteSection(index);
    return {IniEdit::write(s, kTitle, f.Title), IniEdit::write(s, kMapNo, QString::number(f.MapNo)),
            IniEdit::write(s, kURL, f.URL),     IniEdit::write(s, kMapType, f.MapType),
            IniEdit::write(s, kLat, f.Lat),     IniEdit::write(s, kLng, f.Lng),
            IniEdit::write(s, kZoom, f.Zoom)};
}

bool saveAddedFavorite(IniFile& ini, const std::vector<FOkiniiri>& all) {
    // An empty list counts as success and leaves the file alone, including its count.
    if (all.empty())
        return true;
    // Three favourites make 22 edits: the count and seven keys for each record.
    std::vector<IniEdit> edits{countEdit(all.size())};
    for (size_t i = 0; i < all.size(); ++i) {
        const std::vector<IniEdit> record = favoriteEdits(static_cast<int>(i), all[i]);
        edits.insert(edits.end(), record.begin(), record.end());
    }
    return ini.apply(edits);
}

// Writes one key and leaves the count alone, so index must name a record that is already saved.
bool saveFavoriteTitle(IniFile& ini, int index, const QString& title) {
    return ini.writeString(favoriteSection(index), kTitle, title);
}

bool saveFavoritesAfterDelete(IniFile& ini, const std::vector<FOkiniiri>& remaining) {
    std::vector<IniEdit> edits{countEdit(remaining.size())};
    for (size_t i = 0; i < remaining.size(); ++i) {
        const std::vector<IniEdit> record = favoriteEdits(static_cast<int>(i), remaining[i]);
        edits.insert(edits.end(), record.begin(), record.end());
    }
    // Records after the deleted one move down by one, which leaves the old last section over.
    // Deleting the middle of three rewrites sections 0 and 1 and erases 2. One section is erased
    // per call, so save after each single deletion. With nothing remaining, the count becomes 0
    // and section 0 goes.
    edits.push_back(IniEdit::erase(favoriteSection(static_cast<int>(remaining.size()))));
    return ini.apply(edits);
}

} // namespace zelmar::mapview
