// Favourite places: adding the place shown, opening a favourite from the menu, and renaming or
// deleting favourites on the settings tab. Each change is in Config.ini at once.
#include "mapview/center_address.h"
#include "mapview/favourites.h"
#include "mapview/map_browser.h"
#include "mapview/source_lines.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace zelmar::shell {

namespace {

using mapview::MapProvider;

// A menu caption shows "&" as itself, not as a shortcut mark.
QString menuCaption(const QString& title) {
    QString caption = title;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The combo box signal also fires when code changes the selection, for instance when the first
// item goes into an empty list, so ComboBoxOkiniiriChange must stay harmless outside user input.
void TZelmar_MainForm::connectFavourites() {
    connect(MenuAddOkiniiri, &QAction::triggered, this, [this] { MenuAddOkiniiriClick(); });
    connect(MenuOkiniiriDeleteItemOrChangeName, &QAction::triggered, this,
            [this] { MenuOkiniiriDeleteItemOrChangeNameClick(); });
    connect(ComboBoxOkiniiri, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxOkiniiriChange(); });
    connect(BtnOkiniiriChangeName, &QPushButton::clicked, this,
            [this] { BtnOkiniiriChangeNameClick(); });
    connect(BtnOkiniiriDeleteItem, &QPushButton::clicked, this,
            [this] { BtnOkiniiriDeleteItemClick(); });
    // The handler takes its key by reference and sets it to 0 once used; here that result is
    // dropped, since the line edit has already dealt with the key.
    connect(EditOkiniiriItemName, &QLineEdit::returnPressed, this, [this] {
        int key = Qt::Key_Return;
        EditOkiniiriItemNameKeyDown(key);
    });
}

// Okiniiri[index] must be filled before this is called. MenuOkiniiri becomes the item's parent and
// so owns it, but the caller still has to add it to the menu. Tag holds the position in Okiniiri
// and is read at click time.
QAction* TZelmar_MainForm::makeFavoriteMenuItem(int index) {
    auto* item = new QAction(menuCaption(Okiniiri[index].Title), MenuOkiniiri);
    item->setObjectName(QStringLiteral("MenuOkiniiriItem%1").arg(index));
    item->setProperty("Tag", index);
    connect(item, &QAction::triggered, this,
            [this, item] { MenuOkiniiriItemClick(item->property("Tag").toInt()); });
    return item;
}

// The favourite at index has to be the newest one, so that the item's place in MenuOkiniiriItem
// equals its Tag.
void TZelmar_MainForm::addFavoriteMenuItem(int index) {
    QAction* item = makeFavoriteMenuItem(index);
    MenuOkiniiri->addAction(item);
    MenuOkiniiriItem.push_back(item);
}

// Tags count from 0, so this belongs to a still empty menu list. The combo box gets the plain
// titles, because only menu captions treat "&" as a mark.
void TZelmar_MainForm::addFavoriteMenuItems() {
    QList<QAction*> items;
    QStringList titles;
    items.reserve(OkiniiriCount);
    titles.reserve(OkiniiriCount);
    for (int i = 0; i < OkiniiriCount; ++i) {
        items << makeFavoriteMenuItem(i);
        titles << Okiniiri[i].Title;
    }
    MenuOkiniiri->addActions(items);
    MenuOkiniiriItem.insert(MenuOkiniiriItem.end(), items.cbegin(), items.cend());
    ComboBoxOkiniiri->addItems(titles);
}

// Memory, menu and combo box are updated before the file is written, so after a failed save the
// favourite is still usable until the program ends.
void TZelmar_MainForm::MenuAddOkiniiriClick() {
    if (!WebBrowser1)
        return;
    if (OkiniiriCount >= mapview::kMaxFavorites) {
        platform::showMessage(this, mapview::FavoritesFullMessage());
        return;
    }
    FOkiniiri f;
    f.MapNo = OldMapNo;
    // OldMapNo is set by a navigation only after its page has loaded, so it tells which map the
    // Old... fields describe, whichever button is checked.
    const auto shown = static_cast<MapProvider>(OldMapNo);
    switch (shown) {
    case MapProvider::Google:
    case MapProvider::Yahoo:
        f.Title = mapview::PageFavoriteTitle(
            shown, WebBrowser1->GetTagValue(QStringLiteral("address"), QStringLiteral("value")));
        f.MapType = OldMapType;
        f.Lat = OldLat;
        f.Lng = OldLng;
        f.Zoom = OldZoom;
        break;
    case MapProvider::Goo:
        f.Title = mapview::GooFavoriteTitle(
            GetGooCenterAddress(mapview::SourceLines(WebBrowser1->GetHTMLSource())));
        // The argument false keeps the message boxes away. The call still refreshes the
        // CurrentGoo... fields, and resets the centre label if no position could be read.
        f.URL = GetGooNow_URL(false);
        break;
    case MapProvider::Own:
        f.Title = mapview::OwnPageFavoriteTitle(mapview::SourceLines(WebBrowser1->GetHTMLSource()));
        f.URL = EditURL->text();
        break;
    }
    Okiniiri.push_back(f);
    OkiniiriCount = static_cast<int>(Okiniiri.size());
    // The count is raised first: with four favourites present, the new one becomes number five and
    // gets index and Tag 4.
    addFavoriteMenuItem(OkiniiriCount - 1);
    ComboBoxOkiniiri->addItem(f.Title);
    platform::IniFile ini(ConfigIni);
    if (!mapview::saveAddedFavorite(ini, Okiniiri))
        platform::showMessage(this, mapview::FavoriteSaveFailedMessage(ini.lastError()));
}

void TZelmar_MainForm::MenuOkiniiriItemClick(int index) {
    if (IsStart || index < 0 || index >= OkiniiriCount)
        return;
    const FOkiniiri f = Okiniiri[index];
    if (!mapview::CanOpenFavorite(f))
        return;
    TCanvas2Form* c = Canvas2Form;
    // While this is set, GetCenter reads the address even if the centre has not moved, and
    // BtnNavigateClick leaves the overlay's timer stopped when it finishes.
    ChangedByOkiniiri = true;
    if (c)
        c->Timer1->stop();
    LblCenterAddress->setText(mapview::kCenterLabel.toString());
    TabControl1->setCurrentWidget(TabItemMain);
    // BtnNavigateClick takes OldMapNo and the Old... fields as the previous map, so they must hold
    // the favourite's values before it is called.
    OldMapNo = f.MapNo;
    // The navigation carries the favourite's centre, zoom and type to the page.
    switch (static_cast<MapProvider>(f.MapNo)) {
    case MapProvider::Google:
    case MapProvider::Yahoo: {
        const bool google = f.MapNo == static_cast<int>(MapProvider::Google);
        // setChecked raises toggled but not clicked, so the button's click handler does not start
        // a navigation of its own.
        EditURL->setText((google ? mapview::kGoogleMapPage : mapview::kYahooMapPage).toString());
        (google ? RadioButtonGoogle : RadioButtonYahoo)->setChecked(true);
        OldLat = f.Lat;
        OldLng = f.Lng;
        OldZoom = f.Zoom;
        OldMapType = f.MapType;
        break;
    }
    case MapProvider::Goo:
        EditURL->setText(f.URL);
        RadioButtonGoo->setChecked(true);
        // For goo the navigation overwrites the URL box with an address built from the last map
        // state, so the favourite's URL has to be there as well.
        OldGooURL = f.URL;
        break;
    case MapProvider::Own:
        EditURL->setText(f.URL);
        RadioButtonOther->setChecked(true);
        break;
    }
    // Map operation mode, told that a favourite switched it on.
    if (!RadioButtonMap->isChecked()) {
        {
            // With the signals blocked, setChecked announces nothing, and the direct call below
            // can pass the menu item as the sender.
            const QSignalBlocker block(RadioButtonMap);
            RadioButtonMap->setChecked(true);
        }
        RadioButtonMapChange(MenuOkiniiriItem[index]);
    }
    BtnNavigateClick(MenuOkiniiriItem[index]);
    if (IsEnding)
        return;
    // Cleared only after the load, which reads it up to its last step; the timer it kept stopped
    // is then started here.
    ChangedByOkiniiri = false;
    if (c)
        c->Timer1->start();
}

void TZelmar_MainForm::MenuOkiniiriDeleteItemOrChangeNameClick() {
    TabControl1->setCurrentWidget(TabItemConfig);
    ComboBoxOkiniiri->setFocus();
    ComboBoxOkiniiri->setCurrentIndex(-1);
    // Needed even after the index change: if nothing was selected before, no signal comes and the
    // box would keep its text.
    EditOkiniiriItemName->clear();
}

// A title typed for one favourite is dropped when the selection changes, so it cannot be given to
// another.
void TZelmar_MainForm::ComboBoxOkiniiriChange() {
    EditOkiniiriItemName->clear();
}

// Only fills the edit box with the present title; the new one is stored when Return is pressed
// there.
void TZelmar_MainForm::BtnOkiniiriChangeNameClick() {
    const int i = ComboBoxOkiniiri->currentIndex();
    if (i >= 0 && i < OkiniiriCount)
        EditOkiniiriItemName->setText(Okiniiri[i].Title);
}

void TZelmar_MainForm::EditOkiniiriItemNameKeyDown(int& Key) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    Key = 0;
    const int i = ComboBoxOkiniiri->currentIndex();
    if (i < 0 || i >= OkiniiriCount)
        return;
    const QString title = EditOkiniiriItemName->text();
    // Changing an item's text leaves the current index alone, so the edit box is not cleared and
    // the same favourite stays selected.
    ComboBoxOkiniiri->setItemText(i, title);
    MenuOkiniiriItem[i]->setText(menuCaption(title));
    Okiniiri[i].Title = title;
    platform::IniFile ini(ConfigIni);
    if (!mapview::saveFavoriteTitle(ini, i, title))
        platform::showMessage(this, mapview::FavoriteSaveFailedMessage(ini.lastError()));
}

void TZelmar_MainForm::BtnOkiniiriDeleteItemClick() {
    const int i = ComboBoxOkiniiri->currentIndex();
    if (i < 0 || i >= OkiniiriCount)
        return;
    // Later favourites move up; the menu items keep their places and tags, the last one goes.
    Okiniiri.erase(Okiniiri.begin() + i);
    OkiniiriCount = static_cast<int>(Okiniiri.size());
    // Deleting index 1 of five: items 1 to 3 take the titles of the former 2 to 4, and item 4 is
    // removed. Tags therefore still match positions in Okiniiri.
    for (int k = i; k < OkiniiriCount; ++k)
        MenuOkiniiriItem[k]->setText(menuCaption(Okiniiri[k].Title));
    QAction* last = MenuOkiniiriItem.back();
    MenuOkiniiriItem.pop_back();
    MenuOkiniiri->removeAction(last);
    last->deleteLater();
    ComboBoxOkiniiri->removeItem(i);
    // Removing an item can leave a neighbour selected; with no selection, another press of the
    // button deletes nothing.
    ComboBoxOkiniiri->setCurrentIndex(-1);
    platform::IniFile ini(ConfigIni);
    // The whole list is passed, as each favourite after the deleted one now has a lower index.
    if (!mapview::saveFavoritesAfterDelete(ini, Okiniiri))
        platform::showMessage(this, mapview::FavoriteSaveFailedMessage(ini.lastError()));
}

} // namespace zelmar::shell
